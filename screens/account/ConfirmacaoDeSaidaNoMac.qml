// "Sair desta conta?": a modal card over the window with what signing out does, "Cancelar"
// (also Escape or a click outside) and the destructive "Sair".
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.App
import Corvane.Conta

Popup {
    id: dialogo

    required property Desbloqueio modelo

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 300
    modal: true
    // Up, it is the window's sheet: what is behind waits, and the keyboard stays in it.
    Folha.ativa: dialogo.visible
    focus: true
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onClosed: dialogo.modelo.confirmandoSaida = false
    // It opens on the safe answer: Return never signs out unasked, and a screen reader speaks
    // the question with the choice the keyboard is on.
    onOpened: cancelar.forceActiveFocus(Qt.TabFocusReason)

    Connections {
        target: dialogo.modelo
        function onConfirmandoSaidaChanged() {
            if (dialogo.modelo.confirmandoSaida)
                dialogo.open();
            else
                dialogo.close();
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(Paleta.tinta.r, Paleta.tinta.g, Paleta.tinta.b, 0.2)
    }

    background: Rectangle {
        radius: 14
        color: Paleta.superficie
        border.width: 1
        border.color: Paleta.borda
    }

    // qmllint disable deferred-property-id
    // (the safe answer's id is used when the question opens; building the content at once is intended)
    contentItem: ColumnLayout {
        // A screen reader meets the question and what it means as the dialog's own words.
        Accessible.role: Accessible.Dialog
        Accessible.name: "Sair desta conta?"
        Accessible.description: dialogo.modelo.mensagemDaSaida
        spacing: 8

        Text {
            objectName: "tituloDaConfirmacao"
            Layout.fillWidth: true
            text: "Sair desta conta?"
            textFormat: Text.PlainText
            font: Tipo.headline
            color: Paleta.texto
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "mensagemDaConfirmacao"
            Layout.fillWidth: true
            text: dialogo.modelo.mensagemDaSaida
            textFormat: Text.PlainText
            font: Tipo.callout
            color: Paleta.textoSecundario
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 10
            spacing: 10

            BotaoSecundarioNoMac {
                id: cancelar

                objectName: "botaoCancelarSaida"
                text: "Cancelar"
                onClicked: dialogo.close()
            }

            BotaoDestrutivoNoMac {
                objectName: "botaoConfirmarSaida"
                text: "Sair"
                onClicked: dialogo.modelo.sair()
            }
        }
    }
    // qmllint enable deferred-property-id
}
