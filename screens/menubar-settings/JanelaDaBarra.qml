// The tray panel's window: frameless, on top, sized to the panel, placed by the application
// under the tray icon. It closes when the keyboard goes to another window, or on Escape;
// Ctrl+Q quits.
import QtQuick
import QtQuick.Window
import Corvane.Comum
import Corvane.Barra

Window {
    id: janela

    required property EstadoDoApp estado
    required property VerificadorDeAtualizacao atualizacao

    signal abrirJanelaPedida()
    signal ajustesPedidos()
    signal sairPedido()

    objectName: "janelaDaBarra"
    title: "Corvane"
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "white"
    // Opened, the keyboard starts in the panel, on its face's first control.
    onActiveChanged: {
        if (janela.active)
            painel.focarInicio();
    }

    // Sized to the panel as it grows and shrinks; closed once the keyboard is elsewhere.
    ComportamentoDoPainel {
        janela: janela
        largura: painel.width
        altura: painel.implicitHeight
    }

    BarraDeMenus {
        id: painel

        objectName: "barraDeMenus"
        focus: true
        estado: janela.estado
        atualizacao: janela.atualizacao
        onAbrirJanelaPedida: {
            janela.close();
            janela.abrirJanelaPedida();
        }
        onAjustesPedidos: {
            janela.close();
            janela.ajustesPedidos();
        }
        onSairPedido: janela.sairPedido()
    }

    Shortcut {
        sequence: "Escape"
        onActivated: janela.close()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: janela.sairPedido()
    }
}
