// A menu's title in a window's menu bar: the Basic style's entry with its title shown as
// written (menu titles here carry no mnemonic).
import QtQuick
import QtQuick.Controls.Basic

MenuBarItem {
    id: titulo

    contentItem: Text {
        text: titulo.text
        textFormat: Text.PlainText
        font: titulo.font
        color: titulo.palette.buttonText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
