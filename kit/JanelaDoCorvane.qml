// A window of the application: light appearance whatever the desktop's theme, tinted blue, on
// the Basic style that the kit styles.
import QtQuick
import QtQuick.Controls.Basic
import Corvane.App

ApplicationWindow {
    id: janela

    // A sheet covers the window's content: its menu commands and shortcuts wait.
    readonly property bool folhaAberta: Folha.aberta

    // The menu's "Buscar": the window's search field takes the focus.
    signal buscaPedida()

    color: Paleta.fundo
    font: Tipo.body

    palette.window: Paleta.fundo
    palette.windowText: Paleta.texto
    palette.base: Paleta.superficie
    palette.alternateBase: Paleta.fundo
    palette.text: Paleta.texto
    palette.button: Paleta.superficie
    palette.buttonText: Paleta.texto
    palette.brightText: "#ffffff"
    palette.highlight: Paleta.azul
    palette.highlightedText: "#ffffff"
    palette.light: "#ffffff"
    palette.midlight: Paleta.fundo
    palette.mid: Paleta.borda
    palette.dark: Paleta.textoApagado
    palette.shadow: Paleta.textoSecundario
    palette.placeholderText: Paleta.textoApagado
    palette.toolTipBase: Paleta.superficie
    palette.toolTipText: Paleta.texto
    palette.link: Paleta.azul

    // Brought to the front (opened again, say), its focused control is named once the window's
    // own name has been said.
    onActiveChanged: if (janela.active) aoAtivar.restart()
    Timer {
        id: aoAtivar

        interval: 0
        onTriggered: Anuncio.repetirFoco(janela)
    }
}
