// The card the banners share: the symbol in blue, the title over the body, and one prominent
// button on the right (none without a label), on white with a thin blue outline. Heard as it
// shows and when its words change. Without a button the card itself is a stop of Tab, read as
// its words, so they can be heard again.
import QtQuick
import QtQuick.Layouts
import Corvane.App

Rectangle {
    id: cartao

    required property string simbolo
    required property string titulo
    required property string corpo
    required property string rotuloDoBotao

    // What a screen reader hears of it: its title, then its body.
    readonly property string falado: cartao.titulo + ". " + cartao.corpo

    signal acionado()

    implicitHeight: linha.implicitHeight + 28
    radius: 14
    color: Paleta.superficie
    border.width: 1
    border.color: Qt.rgba(Paleta.azul.r, Paleta.azul.g, Paleta.azul.b, 0.35)
    // A group named by its words (a screen reader says them as Tab enters it, on its button);
    // spoken once as it shows and again when its words change. With no button, a text of its own.
    activeFocusOnTab: cartao.rotuloDoBotao === ""
    Accessible.role: cartao.rotuloDoBotao === "" ? Accessible.StaticText : Accessible.Grouping
    Accessible.name: cartao.falado

    AnelDeFoco {
        mostrado: cartao.activeFocus
        raio: 14
    }

    onVisibleChanged: aoMudar.restart()
    onFaladoChanged: aoMudar.restart()

    // Once the window has settled with the banner in it: what is spoken while a window is being
    // built (the whole vault window at sign-in), or while the keyboard is elsewhere, is lost in the
    // screen reader's flood of events. Behind a sheet or a prompt it waits, and is spoken once the
    // window has had the keyboard back for a second.
    Timer {
        id: aoMudar

        // The window was in reach, with the keyboard, at the last look.
        property bool pronta: false

        interval: 1000
        repeat: true
        onRunningChanged: aoMudar.pronta = false
        onTriggered: {
            const agora = cartao.enabled && Anuncio.comOTeclado(cartao);
            if (!cartao.visible || (agora && aoMudar.pronta)) {
                aoMudar.stop();
                if (cartao.visible)
                    anuncio.anunciar(cartao.falado);
            }
            aoMudar.pronta = agora;
        }
    }
    Anunciador {
        id: anuncio

        objectName: "anuncioDaFaixa"
    }

    RowLayout {
        id: linha

        x: 14
        y: 14
        width: parent.width - 28
        spacing: 12

        Simbolo {
            objectName: "simboloDaFaixa"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            nome: cartao.simbolo
            cor: Paleta.azul
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            Text {
                objectName: "tituloDaFaixa"
                Layout.fillWidth: true
                text: cartao.titulo
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Tipo.fonte(Tipo.Callout, Font.DemiBold)
                color: Paleta.texto
            }
            Text {
                objectName: "corpoDaFaixa"
                Layout.fillWidth: true
                text: cartao.corpo
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Tipo.caption
                color: Paleta.textoSecundario
            }
        }
        Item {
            Layout.minimumWidth: 8
            Layout.preferredWidth: 8
            visible: cartao.rotuloDoBotao !== ""
        }
        BotaoNoMac {
            objectName: "botaoDaFaixa"
            visible: cartao.rotuloDoBotao !== ""
            Layout.alignment: Qt.AlignVCenter
            text: cartao.rotuloDoBotao
            estilo: "destacado"
            onClicked: cartao.acionado()
        }
    }
}
