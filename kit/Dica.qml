// A control's help text on hover: the style's tooltip, its text shown as written. Declared
// inside the control it explains (`visible: controle.hovered`), instead of the attached ToolTip,
// whose shared text would read a string that looks like HTML as markup.
import QtQuick
import QtQuick.Controls.Basic

ToolTip {
    id: dica

    contentItem: Text {
        text: dica.text
        textFormat: Text.PlainText
        font: dica.font
        wrapMode: Text.Wrap
        color: dica.palette.toolTipText
    }
}
