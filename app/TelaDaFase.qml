// The screen of one application phase inside the root view: created anew when its phase
// begins, so its view state starts fresh, faded in; faded out and released when the phase ends.
// Leaving, it takes no input and gives up the keyboard (and a sheet on it stops holding it); a
// new screen gives the keyboard to its first control, unless it has placed it itself.
import QtQuick
import Corvane.App

Item {
    id: tela

    required property string fase
    required property string faseAtual
    property Component conteudo
    readonly property bool ativa: fase === faseAtual
    readonly property QtObject item: carregador.item

    // Once the new screen shows and has laid out, and only if the keyboard is not in it already.
    function focarPrimeiroControle() {
        const conteudo = carregador.item as Item;
        if (!tela.ativa || !conteudo)
            return;
        const dentro = item => {
            for (let acima = item; acima; acima = acima.parent) {
                if (acima === conteudo)
                    return true;
            }
            return false;
        };
        const focado = tela.Window.activeFocusItem;
        if (focado && focado.activeFocusOnTab && dentro(focado))
            return;
        const primeiro = conteudo.nextItemInFocusChain(true);
        if (dentro(primeiro))
            primeiro.forceActiveFocus(Qt.TabFocusReason);
    }

    opacity: ativa ? 1 : 0
    visible: opacity > 0
    Presenca.saindo: !tela.ativa
    // Hidden items take no focus: the new screen is focused as it starts to fade in.
    onVisibleChanged: if (tela.visible)
        focoAdiado.restart()

    Behavior on opacity {
        NumberAnimation {
            duration: Mola.duracao(0.35, 1)
            // qmllint disable type
            // (6.4's qmllint cannot type a C++ QEasingCurve; the assignment is valid)
            easing: Mola.curva(0.35, 1)
            // qmllint enable type
        }
    }

    // Once the events of the change have run.
    Timer {
        id: focoAdiado

        interval: 0
        onTriggered: tela.focarPrimeiroControle()
    }

    Loader {
        id: carregador

        anchors.fill: parent
        active: tela.ativa || tela.opacity > 0
        sourceComponent: tela.conteudo
        onLoaded: focoAdiado.restart()
    }
}
