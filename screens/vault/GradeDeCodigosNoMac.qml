// The codes section: the user's codes as a grid of cards that follows the screens' clock each
// second, filtered by the window's search; the illustrated empty state without codes and a plain
// one when the search finds nothing.
import QtQuick
import QtQuick.Controls.Basic
import Corvane.App
import Corvane.Comum
import Corvane.Cofre

Item {
    id: grade

    required property EstadoDoApp estado
    required property JanelaDoCofre janela
    property Cofre cofre: estado.cofre
    property string busca: janela.busca
    readonly property alias codigos: lista
    readonly property int colunas: RegrasDoCofre.colunas(grade.width - 56)
    readonly property real larguraDaColuna: RegrasDoCofre.larguraDaColuna(grade.width - 56)
    // Whether the window is on the screen. Hidden (closed into the tray, stepped aside for a
    // capture), the grid holds no card: each is named with its live code, and a hidden window's
    // accessibility tree still shows it.
    readonly property bool mostrada: grade.Window.visibility !== Window.Hidden
    // The card that last had the keyboard. Shown again with the keyboard in the grid, the window
    // gives it to the view's current cell (the card it had is gone), which hands it to that card.
    property string idDoFocado

    // The keyboard's walk through the cards, which the grid builds only in view: Tab goes from a
    // card to its edit button and on to the next card, Backtab back; the card reached is built
    // and scrolled into view first. False at either end, where the window's own order goes on.
    function focarCartao(indice, noBotao) {
        if (indice < 0 || indice >= cartoes.count)
            return false;
        cartoes.positionViewAtIndex(indice, GridView.Contain);
        const celula = cartoes.itemAtIndex(indice);
        if (!celula)
            return false;
        // The card first: only while it holds the keyboard does its edit button show and take it.
        celula.cartao.forceActiveFocus(Qt.TabFocusReason);
        if (noBotao)
            celula.cartao.botaoDeEditar.forceActiveFocus(Qt.TabFocusReason);
        return true;
    }

    // After an edit sheet over the grid: the keyboard goes back to the card it edited, or on to
    // the card it added (the card itself: its edit button, where it may have been, hides as the
    // card settles).
    EdicaoAcompanhada {
        janela: grade.janela
        itens: lista
        onTerminada: id => {
            if (grade.visible && id !== "")
                grade.focarCartao(lista.ids().indexOf(id), false);
        }
        // A deleted code's card gives the keyboard to the card that took its place.
        onApagada: vizinho => {
            if (grade.visible)
                grade.focarCartao(lista.ids().indexOf(vizinho), false);
        }
    }

    // The grid itself does not clip, so the cards' shadows and hover keep their room at its
    // sides; the section's area does, so scrolled cards never cover what lies above it.
    clip: true

    CodigosDaGrade {
        id: lista

        cofre: grade.cofre
        busca: grade.busca
        agora: Relogio.agora
    }

    // qmllint disable unqualified
    // (6.4's qmllint takes the document's ids for unqualified names inside a delegate or an
    // inline component; they resolve in the document's context as intended)
    Loader {
        objectName: "vazioSemCodigos"
        anchors.fill: parent
        active: lista.semCodigos
        sourceComponent: VazioIlustradoNoMac {
            simbolo: "number"
            titulo: "Nenhum código ainda"
            texto: "Abra o QR Code do site que você quer proteger e use Ler da tela. O código aparece aqui e no iPhone."
            acao: "Adicionar código"
            disponivel: grade.janela.podeAdicionar
            motivo: grade.janela.motivoSemAdicionar
            onAgir: grade.janela.novoItemDoTipo("codigo")
        }
    }

    VazioNoMac {
        id: nadaEncontrado

        objectName: "nadaEncontrado"
        anchors.fill: parent
        visible: !lista.semCodigos && lista.quantidade === 0
        simbolo: "magnifyingglass"
        titulo: "Nada encontrado"
        texto: RegrasDoCofre.nadaEncontrado(grade.busca)
        // The keyboard stays in the search field: the empty result is spoken as it appears.
        onVisibleChanged: {
            if (nadaEncontrado.visible)
                anuncioDoVazio.anunciar(nadaEncontrado.titulo + ". " + RegrasDoCofre.nadaEncontrado(grade.busca));
            else
                anuncioDoVazio.visible = false;
        }
    }
    Anunciador {
        id: anuncioDoVazio

        objectName: "anuncioNadaEncontrado"
    }

    GridView {
        id: cartoes

        objectName: "gradeDeCodigos"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        // The cards and the gaps between them, centred; the last column's gap hangs outside.
        width: grade.colunas * (grade.larguraDaColuna + 16)
        anchors.horizontalCenterOffset: 8
        visible: lista.quantidade > 0
        model: grade.mostrada ? lista : null
        cellWidth: grade.larguraDaColuna + 16
        cellHeight: 149 + 16
        topMargin: 14
        bottomMargin: 28 - 16
        clip: false
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: false

        ScrollBar.vertical: ScrollBar {
            parent: grade
            x: grade.width - width
            y: 0
            height: grade.height
        }

        delegate: EntradaEmCascata {
            id: celula

            required property int index
            required property string idDoItem
            required property string titulo
            required property string conta
            required property bool favorito
            required property string icone
            required property var dominios
            required property int periodo
            required property string codigo
            required property string codigoExibido
            required property string proximo
            required property string proximoExibido
            required property real fracao
            required property bool acabando

            readonly property CartaoDeCodigoNoMac cartao: cartao

            objectName: "celula-" + celula.idDoItem
            width: cartoes.cellWidth
            height: cartoes.cellHeight
            indice: celula.index
            onActiveFocusChanged: if (celula.activeFocus)
                grade.focarCartao(Math.max(0, lista.ids().indexOf(grade.idDoFocado)), false)

            CartaoDeCodigoNoMac {
                id: cartao

                objectName: "cartao-" + celula.idDoItem
                width: grade.larguraDaColuna
                height: cartao.alturaDoCartao
                titulo: celula.titulo
                conta: celula.conta
                favorito: celula.favorito
                icone: celula.icone
                dominios: celula.dominios
                periodo: celula.periodo
                codigo: celula.codigo
                codigoExibido: celula.codigoExibido
                proximo: celula.proximo
                proximoExibido: celula.proximoExibido
                fracao: celula.fracao
                acabando: celula.acabando
                onClicado: {
                    if (lista.copiarAoClicar(celula.index, grade.estado.avisos))
                        cartao.pulso += 1;
                }
                onCopiarDoMenu: lista.copiarDoMenu(celula.index, grade.estado.avisos)
                onEditar: grade.janela.editar("codigo", celula.idDoItem)
                onActiveFocusChanged: {
                    if (cartao.activeFocus) {
                        grade.idDoFocado = celula.idDoItem;
                        cartoes.positionViewAtIndex(celula.index, GridView.Contain);
                    }
                }
                // The edit button's Tab and the card's Backtab come here unhandled.
                Keys.onTabPressed: evento => {
                    evento.accepted = cartao.botaoDeEditar.activeFocus
                            ? grade.focarCartao(celula.index + 1, false)
                            : grade.focarCartao(celula.index, true);
                }
                Keys.onBacktabPressed: evento => {
                    evento.accepted = cartao.botaoDeEditar.activeFocus
                            ? grade.focarCartao(celula.index, false)
                            : grade.focarCartao(celula.index - 1, true);
                }
            }
        }
    }
    // qmllint enable unqualified
}
