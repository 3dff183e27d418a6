// The tray panel, 340 points wide: the brand and the lock, the face for the phase (locked with
// its unlock button, signed out with a way in, open with the codes), the update row while a
// newer version is known, and the footer. Toasts show over its top.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvane.App
import Corvane.Comum
import Corvane.Conta
import Corvane.Cofre
import Corvane.Barra

Rectangle {
    id: barra

    required property EstadoDoApp estado
    required property VerificadorDeAtualizacao atualizacao
    property string busca
    // Whether the panel is on the screen. Hidden, it holds no codes (its accessibility tree would
    // still show them, live) and takes no keyboard (a screen reader would follow the focus into
    // it).
    readonly property bool mostrado: barra.Window.visibility !== Window.Hidden
    readonly property string face: RegrasDaBarra.face(barra.estado.nomeDaFase)
    readonly property string textoDoDownload: RegrasDaBarra.textoDoDownload(barra.atualizacao.disponivel)

    // What the panel asks of the application: the main window in front, the settings, quitting.
    signal abrirJanelaPedida()
    signal ajustesPedidos()
    signal sairPedido()

    // Gives the keyboard to where each face starts: the search field, the unlock button or the
    // way in (never the lock). The window calls it as it opens; a new face (unlocked, locked
    // from the panel) takes it at once, since the control that had it may be gone.
    function focarInicio() {
        if (!barra.mostrado)
            return;
        const inicio = barra.face === "aberto" ? (faceAberta.item as CodigosDaBarra)?.campoDeBusca
            : barra.face === "bloqueado" ? desbloquearNaBarra
            : barra.face === "semConta" ? entrarNaBarra : null;
        inicio?.forceActiveFocus(Qt.TabFocusReason);
    }

    onFaceChanged: focoDaFace.restart()

    width: 340
    implicitWidth: 340
    implicitHeight: coluna.implicitHeight
    color: "white"

    // Once the events of the change have run (the open face's codes are loaded).
    Timer {
        id: focoDaFace

        interval: 0
        onTriggered: barra.focarInicio()
    }

    AcoesDoCofre {
        id: acoes

        estado: barra.estado
    }

    Desbloqueio {
        id: desbloqueio

        estado: barra.estado
    }

    ColumnLayout {
        id: coluna

        width: barra.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 8

            IconeDaMarca {
                tamanho: 22
                estilo: EstiloDaMarca.Azul
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
            }
            Text {
                text: "Corvane"
                textFormat: Text.PlainText
                font: Tipo.headline
                color: Paleta.texto
            }
            Item {
                Layout.fillWidth: true
            }
            ToolButton {
                id: cadeado

                focusPolicy: Qt.TabFocus
                objectName: "bloquearNaBarra"
                visible: barra.face === "aberto"
                enabled: acoes.podeBloquear
                flat: true
                padding: 2
                onClicked: acoes.bloquear()
                Accessible.name: "Bloquear"
                contentItem: Simbolo {
                    implicitWidth: 15
                    implicitHeight: 15
                    nome: "lock"
                    cor: Paleta.textoSecundario
                    opacity: cadeado.enabled ? 1 : 0.4
                }
                background: null

                TeclasDoBotao {}

                AnelDeFoco {
                    controle: cadeado
                    raio: 6
                }

                Dica {
                    visible: cadeado.hovered
                    delay: 800
                    text: "Bloquear"
                }
            }
        }

        Divisoria {}

        ColumnLayout {
            objectName: "faceBloqueada"
            visible: barra.face === "bloqueado"
            Layout.fillWidth: true
            Layout.margins: 20
            spacing: 12

            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Bloqueado"
                textFormat: Text.PlainText
                font: Tipo.headline
                color: Paleta.texto
            }
            BotaoPrincipalNoMac {
                id: desbloquearNaBarra

                objectName: "desbloquearNaBarra"
                text: desbloqueio.textoDoBotao
                simbolo: desbloqueio.simboloDoBotao
                onClicked: desbloqueio.desbloquear()
            }
        }

        ColumnLayout {
            objectName: "faceSemConta"
            visible: barra.face === "semConta"
            Layout.fillWidth: true
            Layout.margins: 20
            spacing: 10

            Text {
                Layout.fillWidth: true
                text: "Entre na sua conta para ver seus códigos aqui."
                textFormat: Text.PlainText
                font: Tipo.callout
                color: Paleta.textoSecundario
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            BotaoPrincipalNoMac {
                id: entrarNaBarra

                objectName: "entrarNaBarra"
                text: "Entrar"
                onClicked: barra.abrirJanelaPedida()
            }
        }

        Loader {
            id: faceAberta

            objectName: "faceAberta"
            active: barra.mostrado && barra.face === "aberto" && barra.estado.cofre !== null
            visible: active
            Layout.fillWidth: true
            // qmllint disable unqualified
            // (6.4's qmllint takes the document's ids for unqualified names inside an inline
            // component; they resolve in the document's context as intended)
            sourceComponent: CodigosDaBarra {
                width: barra.width
                cofre: barra.estado.cofre
                avisos: barra.estado.avisos
                busca: barra.busca
                onBuscaEditada: texto => barra.busca = texto
            }
            // qmllint enable unqualified
        }

        Divisoria {
            visible: barra.textoDoDownload !== ""
        }
        AbstractButton {
            id: download

            focusPolicy: Qt.TabFocus
            objectName: "baixarNaBarra"
            visible: barra.textoDoDownload !== ""
            Layout.fillWidth: true
            leftPadding: 14
            rightPadding: 14
            topPadding: 8
            bottomPadding: 8
            onClicked: barra.atualizacao.abrirDownload()
            Accessible.name: barra.textoDoDownload
            contentItem: Row {
                spacing: 6

                Simbolo {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    nome: "arrow.down.circle"
                    cor: Paleta.azul
                }
                Text {
                    objectName: "textoDoDownloadNaBarra"
                    anchors.verticalCenter: parent.verticalCenter
                    text: barra.textoDoDownload
                    textFormat: Text.PlainText
                    font: Tipo.body
                    color: Paleta.azul
                }
            }

            TeclasDoBotao {}

            AnelDeFoco {
                controle: download
                raio: 0
            }
        }

        Divisoria {}

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 10
            Layout.bottomMargin: 10

            BotaoNoMac {
                objectName: "abrirNaBarra"
                estilo: "semBorda"
                corDoTexto: Paleta.azul
                font: Tipo.callout
                text: "Abrir o Corvane"
                onClicked: barra.abrirJanelaPedida()
            }
            Item {
                Layout.fillWidth: true
            }
            BotaoNoMac {
                objectName: "ajustesNaBarra"
                estilo: "semBorda"
                corDoTexto: Paleta.azul
                font: Tipo.callout
                text: "Ajustes"
                onClicked: barra.ajustesPedidos()
            }
            BotaoNoMac {
                objectName: "sairNaBarra"
                estilo: "semBorda"
                font: Tipo.callout
                text: "Sair"
                onClicked: barra.sairPedido()
            }
        }
    }

    AvisosNoMac {
        objectName: "avisosNaBarra"
        anchors.fill: parent
        z: 10
        avisos: barra.estado.avisos
    }
}
