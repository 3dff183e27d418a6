// The settings window, 480 by 640, with the toasts over it. Each time it is shown (or comes to
// the front) the AutoFill status and the owner check's availability are read again. It opens with
// the keyboard on its first control that is not destructive; Escape and Ctrl+W close it, Ctrl+Q
// quits.
import QtQuick
import Corvane.App
import Corvane.Comum
import Corvane.Cofre
import Corvane.Barra

JanelaDoCorvane {
    id: janela

    required property EstadoDoApp estado
    required property VerificadorDeAtualizacao atualizacao
    required property SituacaoDoPreenchimento preenchimento
    // Set by the application where the desktop has no tray.
    property bool semBandeja: false

    signal painelPedido()
    // Ctrl+Q: the application ends, as from the main window.
    signal sairPedido()

    objectName: "ajustes"
    title: "Ajustes"
    width: 480
    height: 640
    minimumWidth: 480
    maximumWidth: 480
    minimumHeight: 640
    maximumHeight: 640

    onVisibleChanged: {
        if (janela.visible) {
            conteudo.aparecer();
            conteudo.focarPrimeiro();
        }
    }
    onActiveChanged: {
        if (janela.active)
            conteudo.conferirDisponibilidade();
    }

    AjustesNoMac {
        id: conteudo

        objectName: "ajustesNoMac"
        anchors.fill: parent
        estado: janela.estado
        atualizacao: janela.atualizacao
        preenchimento: janela.preenchimento
        semBandeja: janela.semBandeja
        onPainelPedido: janela.painelPedido()
        // Escape here, not as a shortcut: an open menu or question takes it first and closes.
        focus: true
        Keys.onEscapePressed: janela.close()
    }

    // The toasts over this window too, such as an address the browser did not open.
    AvisosNoMac {
        objectName: "avisosNosAjustes"
        anchors.fill: parent
        z: 10
        avisos: janela.estado.avisos
    }

    Shortcut {
        sequence: "Ctrl+W"
        onActivated: janela.close()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: janela.sairPedido()
    }
}
