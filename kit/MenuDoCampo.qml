// The context menu of the kit's text fields (CampoDeTexto, AreaDeTexto): the desktop's usual
// entries in Qt's own words, each acting on the field it was opened on and enabled only when it
// can act. A masked field (echo mode not Normal) offers only "Colar" and "Selecionar tudo": its
// text never leaves it in clear. A field that shows a secret (its `secreto`) offers neither
// "Recortar" nor "Copiar": the kit has no concealed clipboard, and a plain copy would hand the
// secret to every reader of the clipboard.
import QtQuick
import QtQuick.Controls.Basic
import Corvane.App

MenuSuspenso {
    id: menu

    // The field: a CampoDeTexto or an AreaDeTexto, which share no QML type but the calls used here.
    required property var editor
    readonly property bool mascarado: menu.editor.echoMode !== undefined
                                      && menu.editor.echoMode !== TextInput.Normal
    // Whether the text may leave the field through the clipboard.
    readonly property bool emClaro: !menu.mascarado && !menu.editor.secreto
    readonly property bool editavel: !menu.editor.readOnly
    readonly property bool comSelecao: menu.editor.selectionStart !== menu.editor.selectionEnd

    // Qt's own text of an entry (its catalogue for the desktop's text controls) without the
    // mnemonic mark; `reserva`, the same words, where Qt's catalogue is not installed.
    function textoDoQt(fonte: string, reserva: string): string {
        const traduzido = qsTranslate("QWidgetTextControl", fonte);
        return traduzido === fonte ? reserva : traduzido.replace("&", "");
    }

    larguraMinima: 220

    OpcaoDoMenu {
        objectName: "menuDesfazer"
        text: menu.textoDoQt("&Undo", "Desfazer")
        atalho: "Ctrl+Z"
        visible: !menu.mascarado
        height: menu.mascarado ? 0 : implicitHeight
        enabled: !menu.mascarado && menu.editavel && menu.editor.canUndo
        onTriggered: menu.editor.undo()
    }

    OpcaoDoMenu {
        objectName: "menuRefazer"
        text: menu.textoDoQt("&Redo", "Refazer")
        atalho: "Ctrl+Shift+Z"
        visible: !menu.mascarado
        height: menu.mascarado ? 0 : implicitHeight
        enabled: !menu.mascarado && menu.editavel && menu.editor.canRedo
        onTriggered: menu.editor.redo()
    }

    MenuSeparator {
        visible: !menu.mascarado
        height: menu.mascarado ? 0 : implicitHeight
    }

    OpcaoDoMenu {
        objectName: "menuRecortar"
        text: menu.textoDoQt("Cu&t", "Recortar")
        atalho: "Ctrl+X"
        visible: menu.emClaro
        height: menu.emClaro ? implicitHeight : 0
        enabled: menu.emClaro && menu.editavel && menu.comSelecao
        onTriggered: menu.editor.cut()
    }

    OpcaoDoMenu {
        objectName: "menuCopiar"
        text: menu.textoDoQt("&Copy", "Copiar")
        atalho: "Ctrl+C"
        visible: menu.emClaro
        height: menu.emClaro ? implicitHeight : 0
        enabled: menu.emClaro && menu.comSelecao
        onTriggered: menu.editor.copy()
    }

    OpcaoDoMenu {
        objectName: "menuColar"
        text: menu.textoDoQt("&Paste", "Colar")
        atalho: "Ctrl+V"
        enabled: menu.editavel && menu.editor.canPaste
        onTriggered: menu.editor.paste()
    }

    OpcaoDoMenu {
        objectName: "menuExcluir"
        text: menu.textoDoQt("Delete", "Excluir")
        atalho: "Del"
        visible: !menu.mascarado
        height: menu.mascarado ? 0 : implicitHeight
        enabled: !menu.mascarado && menu.editavel && menu.comSelecao
        onTriggered: menu.editor.remove(menu.editor.selectionStart, menu.editor.selectionEnd)
    }

    MenuSeparator {}

    OpcaoDoMenu {
        objectName: "menuSelecionarTudo"
        text: menu.textoDoQt("Select All", "Selecionar tudo")
        atalho: "Ctrl+A"
        enabled: menu.editor.length > 0
        onTriggered: menu.editor.selectAll()
    }
}
