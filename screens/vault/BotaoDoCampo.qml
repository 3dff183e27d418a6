// A borderless symbol button of a field row, with its help text on hover.
import QtQuick
import QtQuick.Controls.Basic
import Corvane.App

AbstractButton {
    id: botao

    property string simbolo
    property string dica
    // What a screen reader says: the help text unless the row names what the button acts on.
    property string nomeAcessivel: botao.dica

    implicitWidth: 26
    implicitHeight: 26
    hoverEnabled: true
    Accessible.name: botao.nomeAcessivel

    // Tab gives it the focus, a click does not (the focus stays where the user typed).
    focusPolicy: Qt.TabFocus

    background: Rectangle {
        radius: 6
        color: botao.pressed ? Paleta.trilho : (botao.hovered && botao.enabled ? Paleta.fundo : "transparent")
    }
    contentItem: Item {
        Simbolo {
            anchors.centerIn: parent
            width: 15
            height: 15
            nome: botao.simbolo
            cor: botao.enabled ? Paleta.textoSecundario : Paleta.trilho
        }
    }

    TeclasDoBotao {}

    AnelDeFoco {
        controle: botao
        raio: 6
    }

    Dica {
        visible: botao.hovered
        delay: 1000
        text: botao.dica
    }
}
