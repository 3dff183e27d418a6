// An entry of a popup menu (the account's, a card's, a row's, a text field's): the Basic style's
// entry with its text shown as written; the style's own label would read a string that looks
// like HTML as markup. `atalho`, when given, shows the entry's keyboard shortcut on the right.
import QtQuick
import QtQuick.Controls.Basic
import Corvane.App

MenuItem {
    id: opcao

    property string atalho
    // Room kept right of the text for the shortcut.
    readonly property real larguraDoAtalho: opcao.atalho !== "" ? 24 + medida.advanceWidth(opcao.atalho) : 0

    FontMetrics {
        id: medida

        font: opcao.font
    }

    contentItem: Text {
        leftPadding: opcao.checkable && opcao.indicator ? opcao.indicator.width + opcao.spacing : 0
        rightPadding: opcao.larguraDoAtalho
        text: opcao.text
        textFormat: Text.PlainText
        font: opcao.font
        color: opcao.palette.windowText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter

        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: opcao.atalho !== ""
            text: opcao.atalho
            textFormat: Text.PlainText
            font: opcao.font
            color: opcao.enabled ? Paleta.textoSecundario : Paleta.textoApagado
        }
    }
}
