// One labelled field of a password: the label over the value, a reveal button for a hidden value
// and the copy button. A secret is drawn as text the mouse cannot select, so it never reaches the
// primary selection; it leaves only through the concealed copy. A field with nothing to copy has
// its copy button disabled.
import QtQuick
import Corvane.App
import Corvane.Comum
import Corvane.Cofre

Item {
    id: linha

    property string rotulo
    property string valor
    // What a copy puts on the clipboard: the value itself unless a row says otherwise (the code
    // row copies its bare digits).
    property string copia: linha.valor
    property bool oculto: false
    // A plain value the mouse may select (the user name); secrets never are.
    property bool selecionavel: false
    property string aviso
    property CentralDeAvisos avisos
    property bool mostrar: false
    readonly property string mostrado: linha.oculto && !linha.mostrar ? RegrasDasSenhas.mascara(linha.valor) : linha.valor

    implicitHeight: Math.max(textos.implicitHeight, 28) + 20

    Column {
        id: textos

        anchors.left: parent.left
        anchors.right: botoes.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            objectName: "rotuloDoCampo"
            width: parent.width
            text: linha.rotulo
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Tipo.fonte(Tipo.Caption, Font.Medium)
            color: Paleta.textoApagado
        }
        // Read as its label and value ("Senha: …"): a screen reader speaks a focused text's name,
        // never its description. A hidden one reads as the bullets it shows; a revealed one is a
        // stop of Tab, read whole as the recovery code is.
        Text {
            id: valorDoCampo

            objectName: "valorDoCampo"
            width: parent.width
            activeFocusOnTab: linha.oculto && linha.mostrar
            visible: !linha.selecionavel
            text: linha.selecionavel ? "" : linha.mostrado
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font.family: linha.oculto ? "DejaVu Sans Mono" : Tipo.familia
            font.pixelSize: Tipo.body.pixelSize
            color: Paleta.texto
            Accessible.role: Accessible.StaticText
            Accessible.name: linha.rotulo + ": " + valorDoCampo.text

            AnelDeFoco {
                anchors.fill: parent
                anchors.margins: -3
                mostrado: valorDoCampo.activeFocus
                raio: 4
            }
        }
        // Hidden items stay in the accessible tree: the one of the two that does not show holds no
        // value, so a secret never sits in clear behind its bullets.
        TextEdit {
            id: valorSelecionavel

            objectName: "valorSelecionavel"
            width: parent.width
            visible: linha.selecionavel
            text: linha.selecionavel ? linha.valor : ""
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.WrapAnywhere
            readOnly: true
            selectByMouse: true
            font: Tipo.body
            color: Paleta.texto
            selectionColor: Paleta.azulClaro
            selectedTextColor: Paleta.texto
            Accessible.role: Accessible.StaticText
            Accessible.name: valorSelecionavel.text
            Accessible.description: linha.rotulo
        }
    }

    Row {
        id: botoes

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        BotaoDoCampo {
            id: botaoMostrar

            objectName: "botaoMostrar"
            visible: linha.oculto
            simbolo: linha.mostrar ? "eye.slash" : "eye"
            dica: linha.mostrar ? "Esconder" : "Mostrar"
            nomeAcessivel: dica + " " + linha.rotulo.toLowerCase()
            onClicked: {
                linha.mostrar = !linha.mostrar;
                // Revealed from the keyboard, the value takes it, to be read at once; otherwise
                // the button is named anew aloud (a screen reader never speaks a name's change).
                if (linha.mostrar && botaoMostrar.activeFocus)
                    valorDoCampo.forceActiveFocus();
                else
                    novoNomeDoMostrar.anunciar(botaoMostrar.nomeAcessivel);
            }

            Anunciador {
                id: novoNomeDoMostrar

                objectName: "anuncioDoMostrar"
            }
        }
        BotaoDoCampo {
            objectName: "botaoCopiar"
            enabled: linha.copia !== ""
            simbolo: "doc.on.doc"
            dica: "Copiar"
            nomeAcessivel: "Copiar " + linha.rotulo.toLowerCase()
            onClicked: RegrasDasSenhas.copiar(linha.copia, linha.aviso, linha.avisos)
        }
    }
}
