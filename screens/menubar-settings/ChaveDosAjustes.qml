// The settings' switch: blue when on, faded while disabled. It never flips itself: `clicked`
// asks, and `checked` follows `valor`, the stored value, so a screen reader hears one change,
// the stored one (the kit's accessible face still gives it as a check box). `text` is its row's
// label: drawn by the row, read by a screen reader as the check box's name.
import QtQuick
import QtQuick.Controls.Basic
import Corvane.App

Switch {
    id: chave

    property bool valor

    focusPolicy: Qt.TabFocus
    checkable: false
    checked: chave.valor
    padding: 0
    implicitWidth: 34
    implicitHeight: 20
    opacity: chave.enabled ? 1 : 0.45
    Accessible.name: chave.text

    indicator: Rectangle {
        implicitWidth: 34
        implicitHeight: 20
        radius: 10
        color: chave.checked ? Paleta.azul : Paleta.borda

        Rectangle {
            x: chave.checked ? parent.width - width - 2 : 2
            y: 2
            width: 16
            height: 16
            radius: 8
            color: "white"
        }
    }
    contentItem: null

    // Around the switch itself, not its label.
    AnelDeFoco {
        parent: chave.indicator
        controle: chave
        raio: 10
    }
}
