// A menu's title in a window's menu bar: the Basic style's entry with its title shown plain,
// without the "&" that marks its mnemonic (Alt and the letter open the menu), highlighted while
// its menu is open or the pointer is on it (the bar's own current entry outlived its menu).
import QtQuick
import QtQuick.Controls.Basic

MenuBarItem {
    id: titulo

    readonly property string textoSemMarca: titulo.text.replace(/&(.)/g, "$1")

    // A screen reader says the title as it is shown, without the mark.
    Accessible.name: titulo.textoSemMarca

    contentItem: Text {
        text: titulo.textoSemMarca
        textFormat: Text.PlainText
        font: titulo.font
        color: titulo.palette.buttonText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        color: (titulo.menu?.visible ?? false) || titulo.hovered ? titulo.palette.midlight : "transparent"
    }
}
