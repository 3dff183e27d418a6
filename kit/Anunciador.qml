// A value a screen reader speaks when it changes (a choice made in a closed list, say): an
// invisible notification that comes into view, or comes again, with each `anunciar`.
import QtQuick
import Corvane.App

Item {
    id: anunciador

    property string texto

    function anunciar(novo: string) {
        anunciador.texto = novo;
        if (anunciador.visible)
            Anuncio.anunciar(anunciador);
        else
            anunciador.visible = true;
    }

    visible: false
    // Hidden with what holds it, it stays hidden: shown again, it would repeat an old message.
    onVisibleChanged: if (!anunciador.visible) anunciador.visible = false
    Accessible.role: Accessible.Notification
    Accessible.name: anunciador.texto
}
