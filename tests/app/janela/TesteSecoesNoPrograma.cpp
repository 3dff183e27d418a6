// The program's vault window puts the real password and note sections behind the gate: a new
// account, once the owner releases them, shows each section's own empty state.
#include "ProgramaNaTela.h"

#include "screens/vault/JanelaDoCofre.h"
#include "support/Executar.h"
#include "support/quick/BuscaVisual.h"

#include <QQuickItem>
#include <QTest>

namespace {

using SecoesNoPrograma = ProgramaNaTela;

// The test follows a new owner's whole path: wait for the no-account phase, request and confirm
// the email code, create the account with the returned receipt, open the new vault and release the
// sections; only then does it look for the vault view.
TEST_F(SecoesNoPrograma, SenhasENotasAtrasDoPortao)
{
    const QString email = QStringLiteral("nova@exemplo.com");
    CorvaneMacApp programa({QStringLiteral("corvane")});
    ASSERT_TRUE(programa.mostrar());
    EstadoDoApp &estado = programa.estado();
    // The program starts asynchronously, so the phase is polled for up to 10000 ms before any
    // account step is taken.
    ASSERT_TRUE(QTest::qWaitFor([&] { return estado.fase() == EstadoDoApp::Fase::semConta; }, 10000));
    (void)Testes::executar(estado.pedirCodigoDeEmail(email));
    // The code fed back is the one the test server recorded for this address, and the receipt it
    // returns is what criarConta takes as its last argument.
    const QString comprovante =
        Testes::executar(estado.conferirCodigoDeEmail(email, *servidor.estado().codigoDeEmail(email)));
    (void)Testes::executar(estado.criarConta(QStringLiteral("Nova"), email,
                                             QStringLiteral("cavalo correto bateria grampo"), std::nullopt, comprovante));
    // The phase is asserted right after this call, with no wait in between.
    estado.abrirCofreNovo();
    ASSERT_EQ(estado.fase(), EstadoDoApp::Fase::aberto);
    // The sections stay behind the gate until liberarSecoes completes with true.
    ASSERT_TRUE(Testes::executar(estado.liberarSecoes()));

    QQuickItem *raiz = programa.principal()->contentItem();
    JanelaDoCofre *vista = nullptr;
    // The vault view is whatever item carries a valid "vista" property; QML builds it later, so
    // the search is retried and vista stays null until it appears.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *cofre = itemQue(raiz, [](QQuickItem *i) { return i->property("vista").isValid(); });
            vista = cofre ? cofre->property("vista").value<JanelaDoCofre *>() : nullptr;
            return vista != nullptr;
        },
        10000));
    // Each case pairs the section name given to definirSecao with the objectName of that section's
    // empty-state item and the title it must show.
    const struct {
        const char *secao;
        const char *vazio;
        const char *titulo;
    } casos[] = {{"senhas", "vazioSemSenhas", "Nenhuma senha ainda"}, {"notas", "vazioSemNotas", "Nenhuma nota ainda"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.secao);
        vista->definirSecao(QString::fromLatin1(caso.secao));
        QQuickItem *titulo = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // The empty state and its title can appear after the section switch, so both
                // lookups are repeated inside the wait.
                QQuickItem *vazio = itemChamado(raiz, QLatin1String(caso.vazio));
                titulo = itemChamado(vazio, QStringLiteral("tituloDoVazio"));
                return titulo != nullptr;
            },
            10000));
        // If the wait timed out, titulo is null, and the EXPECT above has already reported it.
        if (titulo) {
            EXPECT_EQ(titulo->property("text").toString(), QString::fromUtf8(caso.titulo));
        }
    }

    // The keyboard on "Códigos", a click on "Senhas": only the chosen row is marked.
    vista->definirSecao(QStringLiteral("codigos"));
    // Gives the switch to the codes section time to settle before the rows are looked up.
    avancar(1000);
    // Only visible items count, so a hidden item with the same objectName is not picked up instead
    // of the row on screen.
    const auto linha = [&](const char *nome) {
        return itemQue(raiz, [nome](QQuickItem *i) { return i->objectName() == QLatin1String(nome) && i->isVisible(); });
    };
    QQuickItem *codigos = linha("linha-codigos");
    QQuickItem *senhas = linha("linha-senhas");
    ASSERT_TRUE(codigos && senhas);
    programa.principal()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(programa.principal()));
    // Focus is given with TabFocusReason, as the keyboard would, so the codes row shows its ring;
    // the next line asserts this as the starting state for the checks after the click.
    codigos->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(itemChamado(codigos, QStringLiteral("anelDeFoco"))->isVisible());
    // The point (20, 17) is inside the passwords row and is mapped to scene coordinates, so the
    // click lands on that row.
    QTest::mouseClick(programa.principal(), Qt::LeftButton, {}, senhas->mapToScene(QPointF(20, 17)).toPoint());
    EXPECT_EQ(vista->secao(), QStringLiteral("senhas"));
    // After the click, the ring must leave the keyboard-focused codes row, or two rows would look
    // chosen.
    EXPECT_FALSE(itemChamado(codigos, QStringLiteral("anelDeFoco"))->isVisible()) << "two rows marked";
    EXPECT_FALSE(itemChamado(senhas, QStringLiteral("anelDeFoco"))->isVisible());
}

} // namespace
