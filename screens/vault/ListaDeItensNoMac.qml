// The left pane of the password and note sections: one row per listed item, the chosen one
// highlighted, a click chooses it and the context menu's "Editar" opens its editor. Password
// rows carry the service's logo; note rows are text only.
import QtQuick
import QtQuick.Controls.Basic
import Corvane.App
import Corvane.Cofre

Rectangle {
    id: painel

    required property ItensDaLista itens
    property string escolhida
    property bool comIcone: false
    // The list took the focus from a click, not the keyboard: no ring then.
    property bool focoPorClique: false
    // What a screen reader calls the list (the section it lists).
    property string nome
    // The window whose edit sheets add items here.
    property JanelaDoCofre vista: null

    signal escolher(string id)
    signal editar(string id)

    // The arrow keys choose the row above or below and keep it in view.
    function mover(passo) {
        const id = painel.itens.vizinho(painel.escolhida, passo);
        if (id === "")
            return;
        painel.escolher(id);
        lista.positionViewAtIndex(painel.itens.posicao(id), ListView.Contain);
    }

    // A search that leaves no row changes nothing else on screen, with the keyboard still in
    // the search field: the empty list is heard by its count, once.
    readonly property bool vaziaPelaBusca: painel.itens.quantidade === 0 && !painel.itens.semItens

    onVaziaPelaBuscaChanged: {
        if (painel.vaziaPelaBusca)
            anuncioDaContagem.anunciar(RegrasDoCofre.contagemDaLista(0));
        else
            anuncioDaContagem.visible = false;
    }

    color: Paleta.superficie

    Anunciador {
        id: anuncioDaContagem

        objectName: "anuncioDaContagem"
    }

    // After an edit sheet: an item it added is chosen and the keyboard goes to the list, on it
    // (as a new code's card takes it), and so does the neighbour of an item it deleted. An edit
    // or a cancel leaves the keyboard where it was.
    EdicaoAcompanhada {
        janela: painel.vista
        itens: painel.itens
        onTerminada: (id, novo) => {
            if (!novo || id === "" || !painel.visible)
                return;
            painel.escolher(id);
            lista.positionViewAtIndex(painel.itens.posicao(id), ListView.Contain);
            lista.forceActiveFocus(Qt.TabFocusReason);
        }
        // A deleted item leaves the keyboard on nothing: it goes to the row that took its place.
        onApagada: vizinho => {
            if (!painel.visible)
                return;
            painel.escolher(vizinho);
            lista.positionViewAtIndex(painel.itens.posicao(vizinho), ListView.Contain);
            lista.forceActiveFocus(Qt.TabFocusReason);
        }
    }

    ListView {
        id: lista

        objectName: "listaDeItens"
        anchors.fill: parent
        anchors.margins: 8
        model: painel.itens
        spacing: 2
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        activeFocusOnTab: true
        Accessible.role: Accessible.List
        Accessible.name: painel.nome
        keyNavigationEnabled: false
        // The current row is the chosen item: the view gives it the keyboard inside the list, so
        // a screen reader names the chosen row, and each arrow is heard as the row it reaches.
        // (Re-read as the rows change: the view moves its current row with the rows it loses.)
        currentIndex: painel.itens.quantidade >= 0 ? painel.itens.posicao(painel.escolhida) : -1
        Keys.onUpPressed: painel.mover(-1)
        Keys.onDownPressed: painel.mover(1)
        onActiveFocusChanged: if (!activeFocus)
            painel.focoPorClique = false
        ScrollBar.vertical: ScrollBar {}

        // qmllint disable unqualified
        // (6.4's qmllint takes the document's ids for unqualified names inside a delegate or an
        // inline component; they resolve in the document's context as intended)
        delegate: Rectangle {
            id: linha

            required property string idDoItem
            required property string titulo
            required property string subtitulo
            required property var dominios
            readonly property bool escolhida: linha.idDoItem === painel.escolhida

            objectName: "linha-" + linha.idDoItem
            Accessible.role: Accessible.ListItem
            Accessible.name: linha.subtitulo !== "" ? linha.titulo + ", " + linha.subtitulo.split("\n")[0] : linha.titulo
            Accessible.selectable: true
            Accessible.selected: linha.escolhida
            Accessible.focusable: true
            width: ListView.view.width
            height: conteudo.implicitHeight + 6 + 12
            radius: 7
            color: linha.escolhida ? Paleta.azul : (area.containsMouse ? Paleta.fundo : "transparent")

            Row {
                id: conteudo

                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: painel.comIcone ? 10 : 0

                IconeDoServico {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: painel.comIcone
                    nome: linha.titulo
                    dicas: linha.dominios
                    tamanho: 30
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (painel.comIcone ? 40 : 0)
                    spacing: painel.comIcone ? 1 : 2

                    Text {
                        objectName: "tituloDaLinha"
                        width: parent.width
                        text: linha.titulo
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Tipo.fonte(Tipo.Body, Font.Medium)
                        color: linha.escolhida ? "#ffffff" : Paleta.texto
                    }
                    Text {
                        objectName: "subtituloDaLinha"
                        width: parent.width
                        // One line: a note's text is cut at its first line break.
                        text: linha.subtitulo.split("\n")[0]
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Tipo.caption
                        color: linha.escolhida ? Qt.rgba(1, 1, 1, 0.8) : Paleta.textoApagado
                    }
                }
            }

            MouseArea {
                id: area

                objectName: "areaDaLinha"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: function (evento) {
                    if (evento.button === Qt.RightButton) {
                        menu.idDoItem = linha.idDoItem;
                        menu.popup();
                    } else {
                        painel.focoPorClique = painel.focoPorClique || !lista.activeFocus;
                        lista.forceActiveFocus();
                        painel.escolher(linha.idDoItem);
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    AnelDeFoco {
        anchors.fill: lista
        mostrado: lista.activeFocus && !painel.focoPorClique
        raio: 7
    }

    MenuSuspenso {
        id: menu

        property string idDoItem

        objectName: "menuDaLinha"

        OpcaoDoMenu {
            objectName: "menuEditarItem"
            text: "Editar"
            onTriggered: painel.editar(menu.idDoItem)
        }
    }
}
