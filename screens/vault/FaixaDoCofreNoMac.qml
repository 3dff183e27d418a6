// The vault window's banner: the ended session's, the unreadable items' or the refused items',
// as `tipo` says ("entrarDeNovo", "itensIlegiveis" or "itensRecusados"); the first two's button
// asks for the re-sign-in sheet.
import QtQuick
import Corvane.Cofre

Item {
    id: faixa

    property string tipo
    property int total: 0
    property int mantidos: 0 // of the refused items, those whose copy here was kept

    signal entrarDeNovo()

    implicitHeight: faixa.tipo === "itensIlegiveis" ? ilegiveis.implicitHeight
                  : faixa.tipo === "itensRecusados" ? recusados.implicitHeight : sessao.implicitHeight
    height: implicitHeight

    FaixaDeEntrarDeNovoNoMac {
        id: sessao

        objectName: "faixaDeEntrarDeNovo"
        width: parent.width
        visible: faixa.tipo === "entrarDeNovo"
        onEntrarDeNovo: faixa.entrarDeNovo()
    }
    FaixaDeItensIlegiveisNoMac {
        id: ilegiveis

        objectName: "faixaDeItensIlegiveis"
        width: parent.width
        visible: faixa.tipo === "itensIlegiveis"
        total: faixa.total
        onEntrarDeNovo: faixa.entrarDeNovo()
    }
    FaixaDeItensRecusadosNoMac {
        id: recusados

        objectName: "faixaDeItensRecusados"
        width: parent.width
        visible: faixa.tipo === "itensRecusados"
        total: faixa.total
        mantidos: faixa.mantidos
    }
}
