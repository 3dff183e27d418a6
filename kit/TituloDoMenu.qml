// A menu's title in a window's menu bar: the Basic style's entry with its title shown plain,
// without the "&" that marks its mnemonic (Alt and the letter open the menu), highlighted while
// its menu is open or the pointer is on it (the bar's own current entry outlives its menu while
// the pointer rests on the title, and until the pointer leaves the bar).
import QtQuick
import QtQuick.Controls.Basic

MenuBarItem {
    id: titulo

    readonly property string textoSemMarca: titulo.text.replace(/&(.)/g, "$1")

    // The menu is being closed by a click on this title (the bar then leaves its open mode).
    property bool fechadoPeloTitulo: false
    // The bar stayed in its open mode after the menu closed: closed by Escape, a click elsewhere
    // or an entry while the pointer rested on this title, the bar keeps it as its open entry. The
    // next click on it or F10 would then only "close" it, and passing over another title would
    // open that menu unasked.
    property bool barraPresa: false

    // A screen reader says the title as it is shown, without the mark.
    Accessible.name: titulo.textoSemMarca

    // Runs before the bar's own handlers of the same signals (QML handlers are called first).
    onTriggered: titulo.fechadoPeloTitulo = titulo.menu?.visible ?? false

    Connections {
        target: titulo.menu

        function onAboutToHide() {
            titulo.barraPresa = !titulo.fechadoPeloTitulo && titulo.hovered && titulo.highlighted;
            titulo.fechadoPeloTitulo = false;
        }
        // Pressed once more, the bar leaves its open mode; it gives this title the keyboard
        // meanwhile, which goes back where the closed menu left it.
        function onClosed() {
            if (!titulo.barraPresa)
                return;
            titulo.barraPresa = false;
            const foco = titulo.Window.activeFocusItem;
            titulo.triggered();
            if (titulo.menuBar)
                titulo.menuBar.focus = false;
            foco?.forceActiveFocus();
        }
    }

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
