// A settings row that acts (the help links) is a control that Tab reaches and Space or Return
// press; a plain row is not reached.
#include "support/quick/TesteQuick.h"

#include <QTest>

namespace {

class LinhaDosAjustes : public TesteQuick {};

// The rows that act, here and in the tray panel: a settings row with a link, a code row.
TEST_F(LinhaDosAjustes, LinhaClicavelTemFocoSoPorTabComAnel)
{
    const struct {
        const char *captura;
        const char *qml;
    } casos[] = {
        {"foco-linha-dos-ajustes", R"(
Item {
    width: 360
    height: 40
    LinhaDosAjustes { objectName: "controle"; rotulo: "Suporte"; clicavel: true; onClicado: acionado++ }
})"},
        {"foco-linha-de-codigo-da-barra", R"(
LinhaDeCodigoDaBarra {
    objectName: "controle"
    width: 320
    titulo: "GitHub"; conta: "ana@exemplo.com"; icone: ""; periodo: 30; codigoExibido: "123 456"
    agora: new Date(2026, 0, 1)
    onClicked: acionado++
})"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.captura);
        conferirFocoPorTab(QStringLiteral("import Corvane.Barra\n"), QString::fromUtf8(caso.qml),
                           QString::fromLatin1(caso.captura));
    }
}

TEST_F(LinhaDosAjustes, LinhaSemAcaoNaoRecebeOFoco)
{
    ASSERT_TRUE(mostrar(importacoes + QStringLiteral(R"(
import Corvane.Barra
Column {
    width: 360
    TextInput { objectName: "campoAntes"; width: 200; height: 22; activeFocusOnTab: true; Accessible.name: "campo" }
    LinhaDosAjustes { objectName: "linha"; rotulo: "Versão" }
})"),
                        QSize(400, 120)));
    achar<QQuickItem>(QStringLiteral("campoAntes"))->forceActiveFocus();
    QTest::keyClick(janela(), Qt::Key_Tab);
    EXPECT_FALSE(achar<QQuickItem>(QStringLiteral("linha"))->hasActiveFocus());
}

} // namespace
