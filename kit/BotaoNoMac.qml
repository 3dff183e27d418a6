// The frame's push button in three looks: "padrao" (white, outlined), "destacado" (filled blue,
// white text) and "semBorda" (text only, in `corDoTexto`). Return and Enter press it while it
// has the focus; with `padrao` it is the screen's default button, which they press from a field.
import QtQuick
import QtQuick.Controls.Basic
import Corvane.App

Button {
    id: botao

    property string estilo: "padrao"
    property bool padrao: false
    property color corDoTexto: estilo === "destacado" ? "#ffffff" : (estilo === "semBorda" ? Paleta.textoSecundario : Paleta.texto)

    font: Tipo.fonte(Tipo.Callout, Font.Medium)
    leftPadding: estilo === "semBorda" ? 4 : 12
    rightPadding: leftPadding
    topPadding: 5
    bottomPadding: 5
    hoverEnabled: true

    // Tab gives it the focus, a click does not (the focus stays where the user typed).
    focusPolicy: Qt.TabFocus
    Accessible.name: botao.text

    contentItem: Text {
        text: botao.text
        textFormat: Text.PlainText
        font: botao.font
        color: botao.corDoTexto
        opacity: botao.enabled ? 1 : 0.45
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitHeight: 24
        radius: 6
        visible: botao.estilo !== "semBorda"
        color: botao.estilo === "destacado"
               ? (botao.down ? Qt.darker(Paleta.azul, 1.15) : Paleta.azul)
               : (botao.down ? Paleta.fundo : Paleta.superficie)
        border.width: botao.estilo === "destacado" ? 0 : 1
        border.color: Paleta.borda
    }

    TeclasDoBotao {
        padrao: botao.padrao
    }

    AnelDeFoco {
        controle: botao
        raio: 6
    }
}
