// The one-line text field every screen uses: the Basic style's field with its hint
// (`placeholderText`) shown as written; the style's own hint would read a string that looks
// like HTML as markup, and a hint may carry a site's name.
// A right press, the Menu key or Shift+F10 open the desktop's context menu (MenuDoCampo).
import QtQuick
import QtQuick.Templates as T

T.TextField {
    id: campo

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, dica.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             dica.implicitHeight + topPadding + bottomPadding)

    // Whether the field shows a secret: its text then never leaves through the context menu's
    // Recortar or Copiar. By default a field that keeps its text from the mouse (no selection
    // by drag, so nothing reaches the primary selection) holds one.
    property bool secreto: !campo.selectByMouse
    // The context menu, made on its first opening.
    property MenuDoCampo menuDeContexto: null

    // Opens the context menu at (x, y) of the field.
    function abrirMenuDeContexto(x: real, y: real) {
        if (campo.menuDeContexto === null)
            campo.menuDeContexto = fabricaDoMenu.createObject(campo, { editor: campo }) as MenuDoCampo;
        campo.menuDeContexto.popup(x, y);
    }

    padding: 6
    leftPadding: padding + 4

    color: campo.palette.text
    selectionColor: campo.palette.highlight
    selectedTextColor: campo.palette.highlightedText
    placeholderTextColor: campo.palette.placeholderText
    verticalAlignment: TextInput.AlignVCenter

    // A right press opens the menu (the control leaves that button to its user and keeps the
    // selection the menu acts on); so do the Menu key and Shift+F10, at the cursor.
    onPressed: function (evento) {
        if (evento.button === Qt.RightButton)
            campo.abrirMenuDeContexto(evento.x, evento.y);
    }
    Keys.onPressed: function (evento) {
        if (evento.key === Qt.Key_Menu || (evento.key === Qt.Key_F10 && (evento.modifiers & Qt.ShiftModifier))) {
            campo.abrirMenuDeContexto(campo.cursorRectangle.x, campo.cursorRectangle.y + campo.cursorRectangle.height);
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
                const foco = campo.Window.activeFocusItem;
                if (foco === null || !foco.activeFocusOnTab)
                    campo.forceActiveFocus();
            }
        }
    }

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
