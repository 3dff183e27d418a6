// In front of the password and note sections: until the owner confirms, a centred panel asks for
// the computer's password instead of the content; once released, the content shows. The panel is
// spoken as it shows, with the keyboard on its button (unless it is walking the sidebar's rows);
// released from there, the keyboard goes on to the content's first control (the section's list).
import QtQuick
import Corvane.App
import Corvane.Comum
import Corvane.Conta
import Corvane.Cofre

Item {
    id: portao

    required property EstadoDoApp estado
    property Component conteudo
    readonly property bool liberado: estado.secoesLiberadas

    signal liberar()

    onLiberadoChanged: if (!portao.liberado) aoMostrar.restart()
    Component.onCompleted: if (!portao.liberado) aoMostrar.restart()

    // Once the view is built and placed: what is spoken while it is being built is lost. Not
    // while the vault locks (the lock closes the sections first), nor behind a sheet.
    Timer {
        id: aoMostrar

        interval: 0
        onTriggered: {
            if (portao.liberado || !portao.visible || !portao.enabled || portao.estado.nomeDaFase !== "aberto")
                return;
            // Reached by the sidebar's arrows, the keyboard stays on the row that chose it (the
            // walk through the sections goes on); from anywhere else, a click on a row included,
            // it comes to the button.
            const linha = portao.Window.activeFocusItem as LinhaDaSecaoNoMac;
            if (!(linha?.escolhida ?? false) || linha.focusReason === Qt.MouseFocusReason)
                botao.forceActiveFocus(Qt.TabFocusReason);
            anuncio.anunciar(titulo.text + ". " + texto.text);
        }
    }

    Anunciador {
        id: anuncio

        objectName: "anuncioDoPortao"
    }

    Loader {
        id: conteudo

        objectName: "conteudoDoPortao"
        anchors.fill: parent
        active: portao.liberado
        sourceComponent: portao.conteudo
        // The button had the keyboard (it keeps it, hidden, while the owner's prompt is up).
        onLoaded: {
            if (!botao.focus)
                return;
            const primeiro = conteudo.item.nextItemInFocusChain(true);
            // Only one inside the content (the chain goes on past it).
            let dentro = primeiro;
            while (dentro && dentro !== conteudo.item)
                dentro = dentro.parent;
            if (dentro)
                primeiro.forceActiveFocus(Qt.TabFocusReason);
        }
    }

    Column {
        objectName: "painelDoPortao"
        anchors.centerIn: parent
        width: Math.min(parent.width - 56, 420)
        spacing: 14
        visible: !portao.liberado

        Simbolo {
            objectName: "simboloDoPortao"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 34
            height: 34
            nome: portao.visible ? RegrasDoCofre.simboloDoPortao() : ""
            cor: Paleta.azul
        }
        Text {
            id: titulo

            objectName: "tituloDoPortao"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Confirme que é você"
            textFormat: Text.PlainText
            font: Tipo.fonte(Tipo.Title3, Font.DemiBold)
            color: Paleta.texto
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            id: texto

            objectName: "textoDoPortao"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: portao.visible ? RegrasDoCofre.textoDoPortao() : ""
            textFormat: Text.PlainText
            font: Tipo.callout
            color: Paleta.textoSecundario
        }
        BotaoPrincipalNoMac {
            id: botao

            objectName: "botaoDoPortao"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 260
            text: portao.visible ? RegrasDoCofre.botaoDoPortao() : ""
            ocupado: false
            onClicked: portao.liberar()
        }
    }
}
