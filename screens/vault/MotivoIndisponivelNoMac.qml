// Why a button shown as unavailable did nothing when pressed: a small balloon with the reason, for
// a few seconds, which a screen reader hears as it shows (the button's name, then the reason).
// Pressed again while it shows, it stays longer and is heard again. The caller places it by the
// button.
import QtQuick
import Corvane.App

Rectangle {
    id: balao

    // The button's name and why it is unavailable.
    required property string nome
    required property string motivo
    // What a screen reader hears.
    readonly property string texto: balao.nome + ". " + balao.motivo

    function mostrar() {
        if (balao.motivo === "")
            return;
        tempo.restart();
        if (balao.visible)
            Anuncio.anunciar(balao);
        else
            balao.visible = true;
    }

    visible: false
    // Hidden with what holds it, it stays hidden: shown again, it would repeat an old message.
    onVisibleChanged: if (!balao.visible) balao.visible = false
    // Available again, or for another reason: what it said no longer holds.
    onTextoChanged: balao.visible = false
    width: Math.min(rotulo.implicitWidth, 300) + 20
    height: rotulo.implicitHeight + 12
    radius: 8
    color: Paleta.tinta
    Accessible.role: Accessible.Notification
    Accessible.name: balao.texto

    Text {
        id: rotulo

        objectName: "textoDoMotivo"
        x: 10
        y: 6
        width: balao.width - 20
        text: balao.motivo
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Tipo.caption
        color: "white"
        Accessible.ignored: true
    }

    Timer {
        id: tempo

        interval: 4000
        onTriggered: balao.visible = false
    }
}
