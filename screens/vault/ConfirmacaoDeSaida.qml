// The sign-out confirmation: "Sair desta conta?", what signing out does to this computer's
// data, "Cancelar" and the destructive "Sair". Modal over the whole window.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Corvane.App
import Corvane.Cofre

Popup {
    id: confirmacao

    property bool aberta: false

    signal sair()
    signal fechada()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 320
    modal: true
    // Up, it is the window's sheet: what is behind waits, and the keyboard stays in it.
    Folha.ativa: confirmacao.visible
    focus: true
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: confirmacao.fechada()
    // It opens on the safe answer: Return never signs out unasked, and a screen reader speaks
    // the question with the choice the keyboard is on.
    onOpened: cancelar.forceActiveFocus(Qt.TabFocusReason)
    onAbertaChanged: {
        if (confirmacao.aberta)
            confirmacao.open();
        else
            confirmacao.close();
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(Paleta.tinta.r, Paleta.tinta.g, Paleta.tinta.b, 0.25)
    }

    background: Rectangle {
        radius: 14
        color: Paleta.superficie
        border.width: 1
        border.color: Paleta.borda
    }

    // qmllint disable deferred-property-id
    // (the safe answer's id is used when the question opens; building the content at once is intended)
    contentItem: Column {
        // A screen reader meets the question and what it means as the dialog's own words.
        Accessible.role: Accessible.Dialog
        Accessible.name: "Sair desta conta?"
        Accessible.description: RegrasDoCofre.mensagemDeSaida
        spacing: 10

        Text {
            objectName: "tituloDaConfirmacao"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Sair desta conta?"
            textFormat: Text.PlainText
            font: Tipo.fonte(Tipo.Headline, Font.DemiBold)
            color: Paleta.texto
        }
        Text {
            objectName: "mensagemDaConfirmacao"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: RegrasDoCofre.mensagemDeSaida
            textFormat: Text.PlainText
            font: Tipo.callout
            color: Paleta.textoSecundario
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            topPadding: 6

            BotaoNoMac {
                id: cancelar

                objectName: "cancelarSaida"
                width: 120
                text: "Cancelar"
                onClicked: confirmacao.close()
            }
            BotaoNoMac {
                objectName: "confirmarSaida"
                width: 120
                text: "Sair"
                corDoTexto: Paleta.vermelho
                onClicked: {
                    confirmacao.sair();
                    confirmacao.close();
                }
            }
        }
    }
    // qmllint enable deferred-property-id
}
