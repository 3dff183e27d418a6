// A menu's title in a window's menu bar: the Basic style's entry with its title shown plain,
// without the "&" that marks its mnemonic (Alt and the letter open the menu).
import QtQuick
import QtQuick.Controls.Basic

MenuBarItem {
    id: titulo

    contentItem: Text {
        text: titulo.text.replace(/&(.)/g, "$1")
        textFormat: Text.PlainText
        font: titulo.font
        color: titulo.palette.buttonText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
