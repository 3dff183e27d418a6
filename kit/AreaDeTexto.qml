// The multi-line text editor every screen uses: the Basic style's editor with its hint
// (`placeholderText`) shown as written, as CampoDeTexto does for one line. The text itself is
// plain (TextArea's own default).
import QtQuick
import QtQuick.Templates as T

T.TextArea {
    id: area

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            dica.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset,
                             dica.implicitHeight + topPadding + bottomPadding)

    padding: 6
    leftPadding: padding + 4

    textFormat: TextEdit.PlainText
    color: area.palette.text
    placeholderTextColor: area.palette.placeholderText
    selectionColor: area.palette.highlight
    selectedTextColor: area.palette.highlightedText

    Text {
        id: dica

        x: area.leftPadding
        y: area.topPadding
        width: area.width - (area.leftPadding + area.rightPadding)
        height: area.height - (area.topPadding + area.bottomPadding)
        text: area.placeholderText
        textFormat: Text.PlainText
        font: area.font
        color: area.placeholderTextColor
        horizontalAlignment: area.horizontalAlignment
        verticalAlignment: area.verticalAlignment
        visible: !area.length && !area.preeditText
                 && (!area.activeFocus || area.horizontalAlignment !== Qt.AlignHCenter)
        elide: Text.ElideRight
        renderType: area.renderType
    }
}
