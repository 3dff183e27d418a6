// The program end to end around the lock screen: an account created on this computer with
// protection accepted, the program quit and started again into the lock screen, which asks the
// owner by itself and opens the vault; locked from the tray, it asks once the window is back.
#include "ProgramaNaTela.h"

#include "support/Executar.h"
#include "support/quick/BuscaVisual.h"

#include <QQuickItem>
#include <QQuickWindow>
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
}

} // namespace
