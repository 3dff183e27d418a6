// The editors' small controls: each choice of the advanced options' pickers and each tile of
// the reading block is a control that Tab reaches (showing its ring) and Space or Return press,
// and a click presses it without taking the focus.
#include "support/quick/TesteQuick.h"

namespace {

class SeletorNoMac : public TesteQuick {};

TEST_F(SeletorNoMac, CadaOpcaoTemFocoSoPorTabEEscolheComEspacoEReturn)
{
    const struct {
        const char *nome;
        const char *captura;
        const char *qml;
    } casos[] = {
        {"opcao-Dígitos-6", "", R"(
RowLayout {
    width: 300
    SeletorNoMac {
        rotulo: "Dígitos"
        opcoes: [{ "valor": 6, "texto": "6" }, { "valor": 8, "texto": "8" }]
        valor: 6
        onEscolhido: acionado++
    }
})"},
        {"controle", "foco-opcao-de-leitura", R"(
RowLayout {
    width: 300
    OpcaoDeLeituraNoMac { objectName: "controle"; simbolo: "photo"; titulo: "De uma imagem"; onClicked: acionado++ }
})"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        conferirFocoPorTab(QStringLiteral("import QtQuick.Layouts\nimport Corvane.Editores\n"), QString::fromUtf8(caso.qml),
                           QString::fromLatin1(caso.captura), QString::fromUtf8(caso.nome));
    }
}

} // namespace
