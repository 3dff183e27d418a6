// A control's help text on hover: the style's tooltip, its text shown as written. Declared
// inside the control it explains (`visible: controle.hovered`), instead of the attached ToolTip,
// whose shared text would read a string that looks like HTML as markup.
//
// It comes up only once the pointer has moved over the control: a control that comes under a
// resting pointer (a window opened, or opened again, a card that slides there) gets a hover the
// user never made, and the tooltip would cover what they came to read.
import QtQuick
import QtQuick.Controls.Basic

Item {
    id: dica

    property alias text: balao.text
    property alias delay: balao.delay
    // Where it goes above the control: centred, or from the control's left edge (Qt.AlignLeft)
    // where the middle of what lies above holds something it must not cover.
    property int alinhamento: Qt.AlignHCenter
    // Where the pointer was when it came over the control, once it has been seen there.
    property point primeiroPonto
    property bool comPrimeiroPonto: false
    readonly property bool movido: dica.comPrimeiroPonto && ponteiro.hovered
        && (ponteiro.point.scenePosition.x !== dica.primeiroPonto.x
            || ponteiro.point.scenePosition.y !== dica.primeiroPonto.y)

    readonly property bool janelaMostrada: dica.Window.visibility !== Window.Hidden

    onJanelaMostradaChanged: dica.comPrimeiroPonto = false

    HoverHandler {
        id: ponteiro

        parent: dica.parent
        onHoveredChanged: if (!ponteiro.hovered) dica.comPrimeiroPonto = false
        onPointChanged: {
            if (!ponteiro.hovered || dica.comPrimeiroPonto)
                return;
            dica.primeiroPonto = ponteiro.point.scenePosition;
            dica.comPrimeiroPonto = true;
        }
    }

    ToolTip {
        id: balao

        parent: dica.parent
        x: dica.alinhamento === Qt.AlignLeft || !balao.parent ? 0 : (balao.parent.width - balao.implicitWidth) / 2
        visible: dica.visible && dica.movido

        contentItem: Text {
            text: balao.text
            textFormat: Text.PlainText
            font: balao.font
            wrapMode: Text.Wrap
            color: balao.palette.toolTipText
        }
    }
}
