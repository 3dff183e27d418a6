// Presents one sheet of the vault window while `aberta`: the sheet's component over a dimmed
// window that takes every click, handed the edit, the store and the state; its `fechar()`
// dismisses it. While up it is the window's sheet: the keyboard stays in it.
import QtQuick
import Corvane.App
import Corvane.Comum
import Corvane.Cofre

FocusScope {
    id: fundo

    property bool aberta: false
    property Component componente
    property var edicao
    property Cofre cofre
    property EstadoDoApp estado

    // Where the keyboard was when the sheet came up (cleared if that item goes away).
    property Item focoAnterior: null

    signal fechada()
    // The control that asked for the sheet is gone or cannot take the keyboard (a banner's
    // button leaving with its banner): the window puts it somewhere a person finds again.
    signal semRetorno()

    // Closed, it gives the keyboard back at once, before a popup of the sheet that goes (a delete
    // confirmation) hands it to an item of the sheet.
    onAbertaChanged: {
        if (fundo.aberta) {
            fundo.focoAnterior = fundo.Window.activeFocusItem;
            return;
        }
        const anterior = fundo.focoAnterior;
        fundo.focoAnterior = null;
        if (anterior && anterior.visible && anterior.activeFocusOnTab)
            anterior.forceActiveFocus(Qt.TabFocusReason);
        conferirRetorno.restart();
    }

    // Once the closing's events have run: a control that took the keyboard holds it; otherwise
    // (the one that asked left, or was disabled as it leaves) it goes to the window's place.
    Timer {
        id: conferirRetorno

        interval: 0
        onTriggered: {
            if (fundo.aberta || fundo.Folha.aberta)
                return;
            const foco = fundo.Window.activeFocusItem;
            const noLugar = foco !== null && foco.visible && foco.enabled
                            && (foco.activeFocusOnTab || foco instanceof TextInput || foco instanceof TextEdit);
            if (!noLugar)
                fundo.semRetorno();
        }
    }

    visible: fundo.aberta
    Folha.ativa: fundo.aberta

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(Paleta.tinta.r, Paleta.tinta.g, Paleta.tinta.b, 0.18)
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
    }

    Loader {
        id: carregador

        anchors.fill: parent
        focus: true
        active: fundo.aberta
        sourceComponent: fundo.componente
        onLoaded: (carregador.item as Item)?.forceActiveFocus()

        Binding {
            target: carregador.item
            property: "edicao"
            value: fundo.edicao
            when: carregador.item !== null
        }
        Binding {
            target: carregador.item
            property: "cofre"
            value: fundo.cofre
            when: carregador.item !== null
        }
        Binding {
            target: carregador.item
            property: "estado"
            value: fundo.estado
            when: carregador.item !== null
        }
        Connections {
            target: carregador.item
            ignoreUnknownSignals: true
            function onFechar() {
                fundo.fechada();
            }
        }
    }
}
