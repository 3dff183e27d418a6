// The program end to end around the lock screen: an account created on this computer with
// protection accepted, the program quit and started again into the lock screen, which asks the
// owner by itself and opens the vault; locked from the tray, it asks once the window is back;
// where focus follows the mouse, a pointer passing over another program does not lock.
#include "ProgramaNaTela.h"

#include "support/Executar.h"
#include "support/quick/BuscaVisual.h"

#include <QCursor>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

namespace {

using BloqueioNoPrograma = ProgramaNaTela;

TEST_F(BloqueioNoPrograma, ContaCriadaSaiEVoltaNaTelaDeBloqueio)
{
    // Each screen that appears has the keyboard on one of its controls.
    const auto focoNumControle = [this](QQuickWindow *janela) {
        janela->requestActivate();
        avancar(600);
        QQuickItem *focado = janela->activeFocusItem();
        return focado && focado->activeFocusOnTab() && focado->isVisible();
    };
    const QString email = QStringLiteral("nova@exemplo.com");
    {
        CorvaneMacApp programa({QStringLiteral("corvane")});
        ASSERT_TRUE(programa.mostrar());
        EstadoDoApp &estado = programa.estado();
        ASSERT_TRUE(QTest::qWaitFor([&] { return estado.fase() == EstadoDoApp::Fase::semConta; }, 10000));
        avancar(5000); // the opening
        EXPECT_TRUE(focoNumControle(programa.principal())) << "at start";
        (void)Testes::executar(estado.pedirCodigoDeEmail(email));
        const QString comprovante =
            Testes::executar(estado.conferirCodigoDeEmail(email, *servidor.estado().codigoDeEmail(email)));
        (void)Testes::executar(estado.criarConta(QStringLiteral("Nova"), email,
                                                 QStringLiteral("cavalo correto bateria grampo"), std::nullopt,
                                                 comprovante));
        estado.abrirCofreNovo();
        ASSERT_EQ(estado.fase(), EstadoDoApp::Fase::aberto);
        EXPECT_TRUE(focoNumControle(programa.principal())) << "after the wizard";
        // The protection offer follows the first opening; the owner accepts it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return estado.preferencias()->protegerApp() && !motivos.isEmpty(); }, 10000));
    }

    motivos.clear();
    CorvaneMacApp programa({QStringLiteral("corvane")});
    programa.usarJanelas(CorvaneMacApp::TipoDeJanela{QStringLiteral("Corvane.Barra"), QStringLiteral("JanelaDaBarra")},
                         {QStringLiteral("Corvane.Barra"), QStringLiteral("JanelaDosAjustes")});
    ASSERT_TRUE(programa.mostrar());
    EstadoDoApp &estado = programa.estado();
    ASSERT_TRUE(QTest::qWaitFor([&] { return estado.fase() == EstadoDoApp::Fase::bloqueado; }, 10000));
    QQuickItem *botao = itemChamado(programa.principal()->contentItem(), QStringLiteral("botaoDesbloquear"));
    ASSERT_TRUE(botao) << "the lock screen is the locked phase's screen";
    EXPECT_EQ(botao->property("text").toString(), QStringLiteral("Desbloquear com senha do computador"));

    // Its one automatic attempt asks the owner and opens the vault.
    ASSERT_TRUE(QTest::qWaitFor([&] { return estado.fase() == EstadoDoApp::Fase::aberto; }, 10000));
    EXPECT_EQ(motivos, QStringList{QStringLiteral("Abrir o Corvane")});
    EXPECT_TRUE(focoNumControle(programa.principal())) << "after unlocking";
    ASSERT_TRUE(estado.conta());
    EXPECT_EQ(estado.conta()->email, email);

    // Locked from the tray with the window closed into it: the automatic attempt waits for the
    // window, rather than asking for a lock screen nobody sees. Going from the window (Ctrl+W)
    // to the tray panel is no leaving, even with "Imediato".
    motivos.clear();
    ASSERT_EQ(estado.preferencias()->bloqueio(), OpcaoDeBloqueio::imediato);
    QTest::keyClick(programa.principal(), Qt::Key_W, Qt::ControlModifier);
    ASSERT_FALSE(programa.principal()->isVisible());
    programa.abrirPainel();
    QTest::qWait(1000);
    ASSERT_EQ(estado.fase(), EstadoDoApp::Fase::aberto);
    programa.bloquear();
    ASSERT_EQ(estado.fase(), EstadoDoApp::Fase::bloqueado);
    QTest::qWait(1000);
    EXPECT_TRUE(motivos.isEmpty());
    programa.abrirJanela();
    ASSERT_TRUE(QTest::qWaitFor([&] { return estado.fase() == EstadoDoApp::Fase::aberto; }, 10000));
    EXPECT_EQ(motivos, QStringList{QStringLiteral("Abrir o Corvane")});

    // Where focus follows the mouse (openbox's followMouse), the pointer crossing another
    // program's window is not leaving; the keyboard staying there is, and coming back asks.
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "precisa do openbox";
    QProcess gerenciador, outro;
    ASSERT_TRUE(iniciarOpenbox(gerenciador, true));
    outro.start(QStringLiteral("xmessage"), {"-geometry", "200x100-0-0", "outro programa"});
    const QPoint nossa = programa.principal()->geometry().center();
    const QPoint la = programa.principal()->screen()->geometry().bottomRight() - QPoint(50, 50);
    QCursor::setPos(nossa);
    programa.principal()->requestActivate();
    QTest::qWait(3000); // whatever the other program's start did is over
    ASSERT_TRUE(QTest::qWaitFor([&] { return estado.fase() == EstadoDoApp::Fase::aberto; }, 10000));
    motivos.clear();
    for (const int fora : {800, 3000}) {
        QCursor::setPos(la);
        EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 3000));
        QTest::qWait(fora);
        QCursor::setPos(nossa);
        QTest::qWait(1000);
        EXPECT_EQ(estado.fase(), EstadoDoApp::Fase::aberto) << fora;
        EXPECT_EQ(motivos.size(), fora / 2000) << fora;
    }
    outro.kill();
    gerenciador.terminate();
    outro.waitForFinished();
    gerenciador.waitForFinished();
}

} // namespace
