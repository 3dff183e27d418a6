// The multi-line text editor every screen uses: the Basic style's editor with its hint
// (`placeholderText`) shown as written, as CampoDeTexto does for one line. The text itself is
// plain (TextArea's own default).
// A right press, the Menu key or Shift+F10 open the desktop's context menu (MenuDoCampo).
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

    // Whether the field shows a secret: its text then never leaves through the context menu's
    // Recortar or Copiar. By default a field that keeps its text from the mouse (no selection
    // by drag, so nothing reaches the primary selection) holds one.
    property bool secreto: !area.selectByMouse
    // The context menu, made on its first opening.
    property MenuDoCampo menuDeContexto: null

    // Opens the context menu at (x, y) of the field.
    function abrirMenuDeContexto(x: real, y: real) {
        if (area.menuDeContexto === null)
            area.menuDeContexto = fabricaDoMenu.createObject(area, { editor: area }) as MenuDoCampo;
        area.menuDeContexto.popup(x, y);
    }

    padding: 6
    leftPadding: padding + 4

    textFormat: TextEdit.PlainText
    color: area.palette.text
    placeholderTextColor: area.palette.placeholderText
    selectionColor: area.palette.highlight
    selectedTextColor: area.palette.highlightedText

    // A right click opens the menu, on release: the editor takes the keyboard on the press (it
    // keeps its selection, which the menu acts on), and the menu must take it after. So do the
    // Menu key and Shift+F10, at the cursor.
    onReleased: function (evento) {
        if (evento.button === Qt.RightButton)
            area.abrirMenuDeContexto(evento.x, evento.y);
    }
    Keys.onPressed: function (evento) {
        if (evento.key === Qt.Key_Menu || (evento.key === Qt.Key_F10 && (evento.modifiers & Qt.ShiftModifier))) {
            area.abrirMenuDeContexto(area.cursorRectangle.x, area.cursorRectangle.y + area.cursorRectangle.height);
            evento.accepted = true;
        }
    }

    Component {
        id: fabricaDoMenu

        MenuDoCampo {
            objectName: "menuDoCampo"
            // Closing gives the keyboard back to the field, unless a press on another control
            // took it.
            onClosed: {
                const foco = area.Window.activeFocusItem;
                if (foco === null || !foco.activeFocusOnTab)
                    area.forceActiveFocus();
            }
        }
    }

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
