// The question asked before an item is deleted: "Apagar <title>?", with "Apagar" and "Cancelar"
// (also Escape, or closing it any other way), which changes nothing. It opens on "Cancelar", so
// Return deletes nothing unasked. Modal, inside the program's own window.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvane.App
import Corvane.Editores

Popup {
    id: confirmacao

    property string titulo

    signal confirmado

    function perguntar(tituloDoItem) {
        titulo = tituloDoItem;
        open();
    }

    function responder(apagar) {
        close();
        if (apagar)
            confirmado();
    }

    objectName: "confirmacaoDeApagar"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 300
    modal: true
    // Up, it is the window's sheet: what is behind waits, and the keyboard stays in it.
    Folha.ativa: confirmacao.visible
    focus: true
    padding: 20
    closePolicy: Popup.CloseOnEscape
    onOpened: cancelar.forceActiveFocus(Qt.TabFocusReason)

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.18)
    }

    background: Rectangle {
        radius: 12
        color: Paleta.superficie
        border.width: 1
        border.color: Paleta.borda
    }

    // qmllint disable deferred-property-id
    // (the safe answer's id is used when the question opens; building the content at once is intended)
    contentItem: FocusScope {
        implicitHeight: childrenRect.height
        focus: true
        // A screen reader meets the question as the dialog's own words.
        Accessible.role: Accessible.Dialog
        Accessible.name: "Apagar " + confirmacao.titulo + "?"
        Accessible.description: "O item sai de todos os seus aparelhos."

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 8

            Text {
                objectName: "mensagemDeApagar"
                Layout.fillWidth: true
                text: "Apagar " + confirmacao.titulo + "?"
                textFormat: Text.PlainText
                font: Tipo.fonte(Tipo.Headline, Font.DemiBold)
                color: Paleta.tinta
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Text {
                Layout.fillWidth: true
                text: "O item sai de todos os seus aparelhos."
                textFormat: Text.PlainText
                font: Tipo.callout
                color: Paleta.textoSecundario
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            BotaoNoMac {
                objectName: "respostaApagar"
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: "Apagar"
                estilo: "destacado"
                onClicked: confirmacao.responder(true)
            }

            BotaoNoMac {
                id: cancelar

                objectName: "respostaCancelar"
                Layout.fillWidth: true
                text: "Cancelar"
                onClicked: confirmacao.responder(false)
            }
        }
    }
    // qmllint enable deferred-property-id
}
