// An entry of a popup menu (the account's, a card's, a row's): the Basic style's entry with its
// text shown as written; the style's own label would read a string that looks like HTML as
// markup.
import QtQuick
import QtQuick.Controls.Basic

MenuItem {
    id: opcao

    contentItem: Text {
        leftPadding: opcao.checkable && opcao.indicator ? opcao.indicator.width + opcao.spacing : 0
        text: opcao.text
        textFormat: Text.PlainText
        font: opcao.font
        color: opcao.palette.windowText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
