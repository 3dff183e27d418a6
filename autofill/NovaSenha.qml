// The new-password form: a generated strong password (shown, hideable, regenerable), the entry's
// name and user, and "Salvar e preencher" (Return), which stores the password for the
// application to upload and fills it. A failed save keeps everything typed and shows a red line.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvane.App
import Corvane.Preenchimento

Item {
    id: formulario

    required property ModeloDoPreenchimento modelo
    property bool visivel: true
    property bool falhou: false

    signal voltar()

    function salvarEPreencher() {
        if (campoDaSenha.text === "")
            return
        falhou = !modelo.salvarEPreencher(campoDoNome.texto, campoDoUsuario.texto, campoDaSenha.text)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 18
        spacing: 16

        Text {
            Layout.fillWidth: true
            text: "A senha fica salva no seu cofre e já é preenchida no site."
            textFormat: Text.PlainText
            font: Tipo.callout
            color: Paleta.textoSecundario
            wrapMode: Text.WordWrap
        }

        CampoDoFormulario {
            id: campoDoNome

            objectName: "campoDoNome"
            Layout.fillWidth: true
            rotulo: "Nome"
            dica: formulario.modelo.dicaDoNome()
        }

        CampoDoFormulario {
            id: campoDoUsuario

            objectName: "campoDoUsuario"
            Layout.fillWidth: true
            rotulo: "Usuário ou e-mail"
            dica: "voce@exemplo.com"
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            Text {
                text: "Senha"
                textFormat: Text.PlainText
                font: Tipo.fonte(Tipo.Caption, Font.DemiBold)
                color: Paleta.textoSecundario
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 38
                radius: 10
                color: Paleta.superficie
                border.color: campoDaSenha.activeFocus ? Paleta.azul : Paleta.borda
                border.width: 1

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 8

                    CampoDeTexto {
                        id: campoDaSenha

                        objectName: "campoDaSenha"
                        Layout.fillWidth: true
                        Accessible.name: "Senha"
                        text: formulario.modelo.gerarSenhaForte()
                        echoMode: formulario.visivel ? TextInput.Normal : TextInput.Password
                        // The password keeps no selection at all, so nothing of it reaches the
                        // X11/Wayland primary selection.
                        selectByMouse: false
                        persistentSelection: false
                        onSelectedTextChanged: if (selectedText !== "") deselect()
                        color: Paleta.texto
                        font.family: "monospace"
                        font.pixelSize: 13
                        background: null
                        leftPadding: 0
                        rightPadding: 0
                    }

                    AbstractButton {
                        id: mostrar

                        objectName: "botaoMostrar"
                        // Tab gives it the focus, a click does not (the password field keeps it).
                        focusPolicy: Qt.TabFocus
                        Accessible.name: formulario.visivel ? "Esconder" : "Mostrar"
                        implicitWidth: 18
                        implicitHeight: 18
                        hoverEnabled: true
                        onClicked: formulario.visivel = !formulario.visivel

                        contentItem: Simbolo {
                            nome: formulario.visivel ? "eye.slash" : "eye"
                            cor: Paleta.azul
                        }

                        TeclasDoBotao {}

                        AnelDeFoco {
                            controle: mostrar
                            raio: 5
                        }

                        Dica {
                            visible: mostrar.hovered
                            text: formulario.visivel ? "Esconder" : "Mostrar"
                        }
                    }

                    AbstractButton {
                        id: gerarOutra

                        objectName: "botaoGerarOutra"
                        // Tab gives it the focus, a click does not (the password field keeps it).
                        focusPolicy: Qt.TabFocus
                        Accessible.name: "Gerar outra senha forte"
                        implicitWidth: 18
                        implicitHeight: 18
                        hoverEnabled: true
                        onClicked: campoDaSenha.text = formulario.modelo.gerarSenhaForte()

                        contentItem: Simbolo {
                            nome: "arrow.triangle.2.circlepath"
                            cor: Paleta.azul
                        }

                        TeclasDoBotao {}

                        AnelDeFoco {
                            controle: gerarOutra
                            raio: 5
                        }

                        Dica {
                            visible: gerarOutra.hovered
                            text: "Gerar outra senha forte"
                        }
                    }
                }
            }

            Text {
                text: "Gerada pelo Corvane: forte e única para este site."
                textFormat: Text.PlainText
                font: Tipo.caption
                color: Paleta.textoApagado
            }
        }

        Text {
            objectName: "erroDoFormulario"
            Layout.fillWidth: true
            visible: formulario.falhou
            text: "Não deu para salvar. Abra o Corvane e tente de novo."
            // Spoken when it appears.
            Accessible.role: Accessible.Notification
            Accessible.name: text
            textFormat: Text.PlainText
            font: Tipo.callout
            color: Paleta.vermelho
            wrapMode: Text.WordWrap
        }

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.fillWidth: true

            BotaoNoMac {
                objectName: "botaoVoltar"
                text: "Voltar"
                onClicked: formulario.voltar()
            }

            Item { Layout.fillWidth: true }

            BotaoNoMac {
                objectName: "botaoSalvarEPreencher"
                implicitHeight: 34
                leftPadding: 14
                rightPadding: 14
                estilo: "destacado"
                text: "Salvar e preencher"
                font: Tipo.fonte(Tipo.Callout, Font.DemiBold)
                enabled: campoDaSenha.text !== ""
                padrao: true
                onClicked: formulario.salvarEPreencher()
            }
        }
    }
}
