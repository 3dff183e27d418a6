// The reading block at the top of a new code's form: read the screen, paste, pick an image
// file (the desktop's chooser, or ours), drop an image, or paste a link; while a slow screen
// capture keeps the desktop busy, a way to give it up; and, after a refused screen capture, the
// permission notice with the desktop's settings where it has them.
import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Corvane.App
import Corvane.Editores

Rectangle {
    id: bloco

    required property ModeloDoEditorDeCodigo editor

    objectName: "blocoDeLeitura"
    Layout.fillWidth: true
    implicitHeight: coluna.implicitHeight + 24
    radius: 12
    color: Paleta.fundo

    DropArea {
        objectName: "areaDeSoltura"
        anchors.fill: parent
        keys: ["text/uri-list", "image/png", "image/jpeg", "image/bmp", "image/gif", "image/webp"]
        onDropped: drop => {
            // A browser gives a web image as its address and, often, its bytes: both go to the
            // editor, which picks what it can read.
            let imagem = new ArrayBuffer(0);
            for (const formato of drop.formats) {
                if (formato.startsWith("image/")) {
                    imagem = drop.getDataAsArrayBuffer(formato);
                    break;
                }
            }
            if (bloco.editor.receberSoltura(drop.urls, imagem))
                drop.accept(Qt.CopyAction);
        }
    }

    ColumnLayout {
        id: coluna

        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        Text {
            text: "Mostre o QR Code do site e escolha como trazer"
            textFormat: Text.PlainText
            font: Tipo.fonte(Tipo.Caption, Font.Medium)
            color: Paleta.textoApagado
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            OpcaoDeLeituraNoMac {
                objectName: "lerDaTela"
                simbolo: "qrcode.viewfinder"
                titulo: "Ler da tela"
                ocupado: bloco.editor.lendoATela
                onClicked: bloco.editor.lerATela()
            }

            OpcaoDeLeituraNoMac {
                objectName: "colar"
                simbolo: "doc.on.clipboard"
                titulo: "Colar"
                onClicked: bloco.editor.colar()
            }

            OpcaoDeLeituraNoMac {
                objectName: "deUmaImagem"
                simbolo: "photo"
                titulo: "De uma imagem"
                onClicked: bloco.editor.escolherImagem(bloco.Window.window)
            }
        }

        // The desktop is slow to capture the screen: the windows came back meanwhile.
        RowLayout {
            objectName: "leituraDemorada"
            visible: bloco.editor.leituraDemorada
            Layout.fillWidth: true
            spacing: 6
            // Spoken when it appears.
            Accessible.role: Accessible.Notification
            Accessible.name: textoDaLeitura.text

            IndicadorDeAtividade {
                ativo: bloco.editor.leituraDemorada
            }

            Text {
                id: textoDaLeitura

                Layout.fillWidth: true
                text: "Lendo a tela…"
                textFormat: Text.PlainText
                font: Tipo.caption
                color: Paleta.textoSecundario
                elide: Text.ElideRight
            }

            BotaoNoMac {
                objectName: "cancelarLeitura"
                text: "Cancelar"
                estilo: "semBorda"
                corDoTexto: Paleta.azul
                font: Tipo.fonte(Tipo.Caption, Font.DemiBold)
                onClicked: bloco.editor.cancelarLeitura()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            CampoDeTexto {
                id: campoDoLink

                objectName: "campoDoLink"
                Layout.fillWidth: true
                Layout.preferredHeight: 30
                leftPadding: 10
                rightPadding: 10
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                placeholderText: "ou cole o link otpauth://"
                placeholderTextColor: Paleta.textoApagado
                // No label beside it: its hint says what it is.
                Accessible.name: campoDoLink.placeholderText
                font: Tipo.callout
                color: Paleta.texto
                // The link carries the code's secret: no mouse selection, so a drag never puts
                // it in the primary selection; the keyboard still selects.
                selectByMouse: false
                text: bloco.editor.link
                onTextEdited: bloco.editor.link = text
                // Return here uses the link; it must not also save the sheet.
                Keys.onReturnPressed: bloco.editor.usarLink()
                Keys.onEnterPressed: bloco.editor.usarLink()

                background: Rectangle {
                    radius: 7
                    color: Paleta.superficie
                    border.width: 1
                    border.color: campoDoLink.activeFocus ? Paleta.azul : Paleta.borda
                }
            }

            BotaoNoMac {
                objectName: "botaoUsar"
                text: "Usar"
                enabled: bloco.editor.podeUsarLink
                onClicked: bloco.editor.usarLink()
            }
        }

        RowLayout {
            objectName: "avisoDePermissao"
            visible: bloco.editor.permissaoDaTelaNegada
            Layout.fillWidth: true
            spacing: 6
            // Spoken when it appears.
            Accessible.role: Accessible.Notification
            Accessible.name: bloco.editor.avisoDePermissao

            Text {
                Layout.fillWidth: true
                objectName: "textoDoAvisoDePermissao"
                text: bloco.editor.avisoDePermissao
                textFormat: Text.PlainText
                font: Tipo.caption
                color: Paleta.textoSecundario
                wrapMode: Text.Wrap
            }

            BotaoNoMac {
                objectName: "abrirAjustes"
                visible: bloco.editor.temAjustes
                text: bloco.editor.botaoDosAjustes
                estilo: "semBorda"
                corDoTexto: Paleta.azul
                font: Tipo.fonte(Tipo.Caption, Font.DemiBold)
                onClicked: bloco.editor.abrirAjustes()
            }
        }
    }

    // Ours, when the desktop offers no file chooser of its own.
    SeletorDeImagemNoMac {
        id: seletorDeImagem

        editor: bloco.editor
    }

    Connections {
        function onPedeSeletorProprio() {
            seletorDeImagem.open();
        }

        // What was read is spoken as the preview shows it, after the form it fills has taken the
        // keyboard.
        function onPreenchido() {
            const codigo = bloco.editor.codigoDaPrevia(Relogio.agora);
            anuncioDaLeitura.anunciar(bloco.editor.tituloDaPrevia
                                      + (bloco.editor.conta !== "" ? ", " + bloco.editor.conta : "")
                                      + (codigo !== "" ? ", " + codigo : ""));
        }

        target: bloco.editor
    }

    Anunciador {
        id: anuncioDaLeitura

        objectName: "anuncioDaLeitura"
    }
}
