// The one-line text field every screen uses: the Basic style's field with its hint
// (`placeholderText`) shown as written; the style's own hint would read a string that looks
// like HTML as markup, and a hint may carry a site's name.
import QtQuick
import QtQuick.Templates as T

T.TextField {
    id: campo

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, dica.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             dica.implicitHeight + topPadding + bottomPadding)

    padding: 6
    leftPadding: padding + 4

    color: campo.palette.text
    selectionColor: campo.palette.highlight
    selectedTextColor: campo.palette.highlightedText
    placeholderTextColor: campo.palette.placeholderText
    verticalAlignment: TextInput.AlignVCenter

    Text {
        id: dica

        x: campo.leftPadding
        y: campo.topPadding
        width: campo.width - (campo.leftPadding + campo.rightPadding)
        height: campo.height - (campo.topPadding + campo.bottomPadding)
        text: campo.placeholderText
        textFormat: Text.PlainText
        font: campo.font
        color: campo.placeholderTextColor
        horizontalAlignment: campo.horizontalAlignment
        verticalAlignment: campo.verticalAlignment
        visible: !campo.length && !campo.preeditText
                 && (!campo.activeFocus || campo.horizontalAlignment !== Qt.AlignHCenter)
        elide: Text.ElideRight
        renderType: campo.renderType
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 40
        border.width: campo.activeFocus ? 2 : 1
        color: campo.palette.base
        border.color: campo.activeFocus ? campo.palette.highlight : campo.palette.mid
    }
}
