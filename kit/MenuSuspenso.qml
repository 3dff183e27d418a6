// A popup menu of the program (a card's, a row's, the account's, a text field's): the kit's white
// card, opened on its first entry that can act, so that the keyboard goes on from there and a
// screen reader says where it is as it opens. A click outside it only closes it, as desktop menus
// do: it never reaches what lies under the pointer.
import QtQuick
import QtQuick.Controls.Basic
import Corvane.App

Menu {
    id: menu

    // The card's width when no entry asks for more.
    property real larguraMinima: 200

    modal: true
    dim: false
    topPadding: 4
    bottomPadding: 4

    onOpened: {
        for (let i = 0; i < menu.count; ++i) {
            const entrada = menu.itemAt(i) as MenuItem;
            if (entrada !== null && entrada.enabled) {
                menu.currentIndex = i;
                return;
            }
        }
    }

    background: Rectangle {
        implicitWidth: menu.larguraMinima
        radius: 10
        color: Paleta.superficie
        border.width: 1
        border.color: Paleta.borda
    }
}
