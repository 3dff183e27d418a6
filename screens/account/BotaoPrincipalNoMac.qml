// The primary button of every form: full width, 40 points high, white semibold label on the
// accent blue (85 % while pressed); while `ocupado` a white spinner sits 8 points before the
// label. It does not disable itself while busy: the caller decides. With `padrao` it is the
// screen's default button: Return or Enter in a field press it, only while it is enabled.
// Disabled, it keeps its look (a caller may dim it). Not `disponivel`, it is drawn at half
// opacity yet stays on the Tab path (a disabled one leaves it), so a screen reader reaches it and
// says it is unavailable; its presses still reach the caller, whose action obeys the same rule.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvane.App

Button {
    id: botao

    property bool ocupado: false
    property string simbolo
    property bool padrao: false
    property bool disponivel: true

    Layout.fillWidth: true
    implicitWidth: contentItem.implicitWidth + 32
    implicitHeight: 40
    padding: 0
    font: Tipo.fonte(Tipo.Body, Font.DemiBold)
    opacity: botao.disponivel ? 1 : 0.5

    // Tab gives it the focus, a click does not (the focus stays where the user typed).
    focusPolicy: Qt.TabFocus
    Accessible.name: botao.text

    contentItem: RotuloDeBotao {
        texto: botao.text
        simbolo: botao.simbolo
        fonte: botao.font
        cor: "white"
        ocupado: botao.ocupado
    }

    background: Rectangle {
        objectName: "fundoDoBotao"
        radius: 12
        color: Qt.rgba(Paleta.azul.r, Paleta.azul.g, Paleta.azul.b, botao.down && botao.disponivel ? 0.85 : 1)
    }

    TeclasDoBotao {
        padrao: botao.padrao
    }

    AnelDeFoco {
        controle: botao
        raio: 12
    }
}
