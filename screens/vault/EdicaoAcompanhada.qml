// Follows the window's edit sheets for a view that lists items (`itens`, with `ids()`): once a
// sheet has gone and the list holds what it saved, `terminada` gives the item it edited, or the
// one it added (`novo`); an empty id when it left none (cancelled, or deleted). A sheet that
// deleted its item while others stay listed gives, with `apagada`, the item listed after it (or
// before it, at the end): where the keyboard goes.
import QtQuick
import Corvane.Cofre

Item {
    id: acompanhada

    required property JanelaDoCofre janela
    required property var itens

    signal terminada(string id, bool novo)
    signal apagada(string vizinho)

    Connections {
        // What the sheet edits ("" for a new item) and what was listed when it came up.
        property string idEditado
        property list<string> idsAntes

        id: aberta

        target: acompanhada.janela
        function onEdicaoMudou() {
            const edicao = acompanhada.janela.edicao;
            if (edicao !== undefined) {
                aberta.idEditado = edicao.id ?? "";
                aberta.idsAntes = acompanhada.itens.ids();
                return;
            }
            depois.restart();
        }
    }
    // Once the events of the sheet's going have run.
    Timer {
        id: depois

        interval: 0
        onTriggered: {
            const ids = acompanhada.itens.ids();
            const novo = aberta.idEditado === "";
            let achado = "";
            for (let i = 0; i < ids.length && achado === ""; ++i) {
                if (novo ? !aberta.idsAntes.includes(ids[i]) : ids[i] === aberta.idEditado)
                    achado = ids[i];
            }
            acompanhada.terminada(achado, novo);
            const onde = aberta.idsAntes.indexOf(aberta.idEditado);
            if (novo || achado !== "" || onde < 0)
                return;
            for (const vizinho of [aberta.idsAntes[onde + 1], aberta.idsAntes[onde - 1]]) {
                if (vizinho !== undefined && ids.includes(vizinho)) {
                    acompanhada.apagada(vizinho);
                    return;
                }
            }
        }
    }
}
