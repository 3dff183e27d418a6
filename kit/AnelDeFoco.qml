// The ring a control shows while it holds the keyboard focus: a translucent accent outline
// just outside the control's shape. Placed inside the control (its background or content), it
// follows `controle`: drawn whenever the keyboard is on it, however it got there (Tab, a
// shortcut, a sheet or a prompt giving it back, the window coming to the front), except by a
// click, which puts no ring where the pointer already is.
import QtQuick
import QtQuick.Templates as T
import Corvane.App

Rectangle {
    id: anel

    // The control it marks.
    property T.Control controle: null
    // Whether to draw it; by default the rule above, for `controle`.
    property bool mostrado: anel.controle !== null && anel.controle.activeFocus
                            && anel.controle.focusReason !== Qt.MouseFocusReason
    // The corner radius of the shape it surrounds.
    property real raio: 6

    objectName: "anelDeFoco"
    anchors.fill: parent
    anchors.margins: -3
    radius: anel.raio + 3
    color: "transparent"
    border.width: 3
    border.color: Qt.rgba(Paleta.azul.r, Paleta.azul.g, Paleta.azul.b, 0.5)
    visible: anel.mostrado
    z: 100
}
