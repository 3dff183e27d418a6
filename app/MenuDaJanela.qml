// A menu of a window's menu bar: its entries show their shortcuts, and it is as wide as its
// widest entry needs. Not modal, so the bar's titles under the pointer still switch menus and
// close their own; the window keeps clicks on its content from passing under it.
import QtQuick
import Corvane.App

MenuSuspenso {
    id: menu

    modal: false

    width: {
        let largura = 200;
        for (let i = 0; i < menu.count; ++i) {
            const entrada = menu.itemAt(i);
            if (entrada !== null)
                largura = Math.max(largura, entrada.implicitWidth);
        }
        return largura + menu.leftPadding + menu.rightPadding;
    }
    delegate: ItemDoMenu {}
}
