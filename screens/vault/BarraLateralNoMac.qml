// The vault window's left column: the wordmark, one row per section with its count (the chosen
// row wears a white card that slides from row to row), the sync status line and the account
// card.
import QtQuick
import Corvane.App
import Corvane.Comum
import Corvane.Cofre

Rectangle {
    id: barra

    required property EstadoDoApp estado
    required property JanelaDoCofre janela
    required property ContagemDoCofre contagem
    required property AcoesDoCofre acoes
    // The sync status line (a later part of the window fills it).
    property Component situacaoDaSincronia
    // The sign-out confirmation is up.

    signal ajustesPedidos()

    // The arrows' move to the row at `indice`: it is chosen and takes the keyboard; none past
    // either end.
    function escolherPeloTeclado(indice: int) {
        const linha = linhas.itemAt(indice) as LinhaDaSecaoNoMac;
        if (!linha)
            return;
        barra.janela.secao = linha.secao;
        linha.forceActiveFocus(Qt.TabFocusReason);
    }

    // Gives the keyboard to the chosen row.
    function focarEscolhida() {
        for (let i = 0; i < linhas.count; ++i) {
            const linha = linhas.itemAt(i) as LinhaDaSecaoNoMac;
            if (linha?.escolhida) {
                linha.forceActiveFocus(Qt.TabFocusReason);
                return;
            }
        }
    }

    color: Paleta.fundo

    Row {
        id: marca

        objectName: "marcaDaBarra"
        x: 20
        y: 16
        spacing: 10

        IconeDaMarca {
            anchors.verticalCenter: parent.verticalCenter
            tamanho: 28
            estilo: EstiloDaMarca.Azul
            animando: false
            abrindoEFechando: false
        }
        // The wordmark, "Cor" in bold: the one text here read as markup, a fixed string.
        Text {
            objectName: "palavraDaMarca"
            anchors.verticalCenter: parent.verticalCenter
            text: "<b>Cor</b>vane"
            textFormat: Text.StyledText
            font.family: Tipo.familia
            font.pixelSize: 16
            color: Paleta.texto
        }
    }

    Item {
        id: secoes

        anchors.top: marca.bottom
        anchors.topMargin: 22
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        height: colunaDeLinhas.height

        // The chosen row's card, one element that moves to the new row on a spring.
        Rectangle {
            id: selecao

            objectName: "cartaoDaSelecao"
            readonly property int posicao: barra.janela.posicaoMostrada

            width: parent.width
            height: 34
            y: posicao * 36
            radius: 10
            color: Paleta.superficie
            border.width: 1
            border.color: Paleta.borda
            visible: barra.janela.secao !== ""

            // Ink at 5 %, radius 4, 2 points down; painted once, then moved with the card.
            SombraSuave {
                objectName: "sombraDaSelecao"
                anchors.fill: parent
                anchors.margins: -margem
                z: -1
                margem: 10
                raio: 10
                desfoque: 4
                deslocamentoY: 2
                cor: Qt.rgba(Paleta.tinta.r, Paleta.tinta.g, Paleta.tinta.b, 0.05)
            }

            Behavior on y {
                NumberAnimation {
                    duration: Mola.duracao(0.35, 0.82)
                    // qmllint disable type
                    // (6.4's qmllint cannot type a C++ QEasingCurve; the assignment is valid)
                    easing: Mola.curva(0.35, 0.82)
                    // qmllint enable type
                }
            }
        }

        Column {
            id: colunaDeLinhas

            width: parent.width
            spacing: 2

            // qmllint disable unqualified
            // (6.4's qmllint takes the document's ids for unqualified names inside a delegate;
            // they resolve in the document's context as intended)
            Repeater {
                id: linhas

                model: RegrasDoCofre.secoes

                LinhaDaSecaoNoMac {
                    required property string modelData
                    required property int index

                    objectName: "linha-" + modelData
                    width: colunaDeLinhas.width
                    secao: modelData
                    total: barra.contagem.totais[modelData]
                    escolhida: barra.janela.secao === modelData
                    onClicked: {
                        // A click leaves the keyboard where the user typed, but not on another
                        // row: its ring would mark a second row beside the chosen one.
                        if (barra.Window.activeFocusItem?.parent === colunaDeLinhas)
                            forceActiveFocus(Qt.MouseFocusReason);
                        barra.janela.secao = modelData;
                    }
                    // A list: the arrows walk its rows and choose the row they reach, so the
                    // section shown is always the one the keyboard is on (Space chooses too).
                    Keys.onUpPressed: barra.escolherPeloTeclado(index - 1)
                    Keys.onDownPressed: barra.escolherPeloTeclado(index + 1)
                }
            }
            // qmllint enable unqualified
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 8

        Loader {
            objectName: "situacaoDaSincronia"
            width: parent.width
            sourceComponent: barra.situacaoDaSincronia
        }

        CartaoDaContaNoMac {
            id: cartaoDaConta

            objectName: "cartaoDaConta"
            width: parent.width
            estado: barra.estado
            acoes: barra.acoes
            onAjustesPedidos: barra.ajustesPedidos()
        }
    }
}
