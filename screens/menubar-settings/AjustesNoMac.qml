// The settings form: the account with signing out, the protection and the lock delay, the
// AutoFill section, the generator's defaults, the installed version with the update check, and
// the help links. Every value is read from the shared objects; changes are stored at once.
import QtQuick
import QtQuick.Controls.Basic
import Corvane.App
import Corvane.Comum
import Corvane.Cofre
import Corvane.Barra

ScrollView {
    id: ajustes

    required property EstadoDoApp estado
    required property VerificadorDeAtualizacao atualizacao
    required property SituacaoDoPreenchimento preenchimento
    property bool confirmandoSaida: false
    // Where the desktop shows no tray icon, the panel is reached from here.
    property bool semBandeja: false

    signal painelPedido()
    readonly property bool semVersaoNova: ajustes.atualizacao.disponivel === undefined

    // The window came into view: the AutoFill card and the owner check are read again.
    function aparecer() {
        ajustes.preenchimento.comecarAtualizacao();
        modelo.conferirDisponibilidade();
    }

    function conferirDisponibilidade() {
        modelo.conferirDisponibilidade();
    }

    // The keyboard on the form's first control that is not destructive: never on signing out.
    function focarPrimeiro() {
        let primeiro = ajustes.nextItemInFocusChain(true);
        if (primeiro === sairDaConta)
            primeiro = sairDaConta.nextItemInFocusChain(true);
        primeiro?.forceActiveFocus(Qt.TabFocusReason);
    }

    contentWidth: availableWidth
    contentHeight: formulario.implicitHeight
    clip: true

    // The control Tab reaches is scrolled into view: one out of view is not shown to a screen
    // reader either, which then says nothing of it.
    RolagemAteOFoco {
        id: rolagem

        area: ajustes.contentItem
    }

    ModeloDosAjustes {
        id: modelo

        objectName: "modeloDosAjustes"
        estado: ajustes.estado
        // Signed out here: the account's rows go, and the keyboard with them; it moves to the
        // first control that remains, once the question has closed, and the sign-out is spoken
        // (the focus move alone says only that control).
        onContaMudou: {
            if (!modelo.temConta)
                depoisDaSaida.start();
        }
    }
    Timer {
        id: depoisDaSaida

        interval: 0
        onTriggered: {
            const foco = ajustes.Window.activeFocusItem;
            if (!foco || !foco.visible || foco === ajustes.Window.contentItem)
                ajustes.focarPrimeiro();
            // The account's rows are gone from above it: shown where it now lies.
            formulario.forceLayout();
            rolagem.mostrarOFoco();
            // Said wherever the keyboard stayed, but only in the window in use: a sign-out made
            // elsewhere leaves this one unseen.
            if (ajustes.Window.active)
                contaEncerrada.anunciar("Você saiu da conta.");
        }
    }
    Anunciador {
        id: contaEncerrada

        objectName: "anuncioDaSaida"
    }

    Column {
        id: formulario

        x: 20
        width: ajustes.availableWidth - 40
        topPadding: 20
        bottomPadding: 20
        spacing: 20

        SecaoDosAjustes {
            objectName: "secaoDaConta"
            visible: modelo.temConta
            width: parent.width
            titulo: "Conta"

            LinhaDosAjustes {
                primeira: true
                rotulo: "Nome"

                Text {
                    objectName: "nomeDaConta"
                    text: modelo.nome
                    textFormat: Text.PlainText
                    font: Tipo.body
                    color: Paleta.textoSecundario
                }
            }
            LinhaDosAjustes {
                rotulo: "E-mail"

                Text {
                    objectName: "emailDaConta"
                    text: modelo.email
                    textFormat: Text.PlainText
                    font: Tipo.body
                    color: Paleta.textoSecundario
                }
            }
            LinhaDosAjustes {
                BotaoNoMac {
                    id: sairDaConta

                    objectName: "sairDaConta"
                    text: "Sair desta conta"
                    corDoTexto: Paleta.vermelho
                    onClicked: ajustes.confirmandoSaida = true
                }
            }
        }

        SecaoDosAjustes {
            objectName: "secaoDaSeguranca"
            width: parent.width
            titulo: "Segurança"

            LinhaDosAjustes {
                id: linhaDaProtecao

                primeira: true
                rotulo: modelo.rotuloDaProtecao

                ChaveDosAjustes {
                    objectName: "protegerApp"
                    text: linhaDaProtecao.rotulo
                    valor: modelo.protegerApp
                    enabled: modelo.protecaoDisponivel && !modelo.pedindoDono
                    onClicked: modelo.alternarProtecao(!modelo.protegerApp)
                }
            }
            LinhaDosAjustes {
                id: linhaDoBloqueio

                rotulo: "Bloquear depois de"
                corDoRotulo: modelo.bloqueioHabilitado ? Paleta.texto : Paleta.textoApagado

                ComboBox {
                    id: bloqueio

                    objectName: "bloqueio"
                    width: 150
                    model: modelo.opcoesDeBloqueio
                    currentIndex: modelo.indiceDoBloqueio
                    enabled: modelo.bloqueioHabilitado
                    font: Tipo.body
                    // A choice among fixed options, labelled by its row (not "editável"); the
                    // chosen one is its description, which a screen reader speaks with it.
                    Accessible.name: linhaDoBloqueio.rotulo
                    Accessible.description: bloqueio.displayText
                    Accessible.editable: false
                    // The new value is spoken: a change of the combo's own value is not.
                    onActivated: indice => {
                        modelo.escolherBloqueio(indice);
                        valorDoBloqueio.anunciar(bloqueio.displayText);
                    }

                    Anunciador {
                        id: valorDoBloqueio

                        objectName: "anuncioDoBloqueio"
                    }

                    // The chosen entry as plain text: the style's own is a text field, which a
                    // screen reader announces as editable.
                    contentItem: Text {
                        leftPadding: 12
                        rightPadding: 1
                        text: bloqueio.displayText
                        textFormat: Text.PlainText
                        font: bloqueio.font
                        color: bloqueio.enabled ? Paleta.texto : Paleta.textoApagado
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    background: Rectangle {
                        implicitHeight: 28
                        radius: 6
                        color: Paleta.superficie
                        border.width: 1
                        border.color: Paleta.borda

                        AnelDeFoco {
                            controle: bloqueio
                            raio: 6
                        }
                    }

                    // The kit's colours for the entries: the style's own highlight draws its
                    // text in the light palette's colour over a light fill, so the entry under
                    // the pointer (the current one when the menu opens) showed blank.
                    // qmllint disable unqualified
                    // (6.4's qmllint takes the document's ids for unqualified names inside a
                    // delegate; they resolve in the document's context as intended)
                    delegate: ItemDelegate {
                        id: entrada

                        required property string modelData
                        required property int index

                        objectName: "opcaoDoBloqueio-" + entrada.index
                        width: ListView.view ? ListView.view.width : implicitWidth
                        text: entrada.modelData
                        highlighted: bloqueio.highlightedIndex === entrada.index
                        hoverEnabled: bloqueio.hoverEnabled

                        contentItem: Text {
                            text: entrada.text
                            textFormat: Text.PlainText
                            font.family: Tipo.body.family
                            font.pixelSize: Tipo.body.pixelSize
                            font.weight: bloqueio.currentIndex === entrada.index ? Font.DemiBold : Font.Normal
                            color: entrada.highlighted ? "#ffffff" : Paleta.texto
                            elide: Text.ElideRight
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            radius: 4
                            color: entrada.highlighted ? Paleta.azul : "transparent"
                        }
                    }
                    // qmllint enable unqualified
                }
            }
            Text {
                objectName: "notaDaSeguranca"
                width: parent.width
                topPadding: 2
                bottomPadding: 8
                text: modelo.notaDaSeguranca
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Tipo.caption
                color: Paleta.textoApagado
            }
        }

        SecaoDoPreenchimento {
            objectName: "secaoDoPreenchimento"
            width: parent.width
            situacao: ajustes.preenchimento
        }

        SecaoDosAjustes {
            objectName: "secaoDoGerador"
            width: parent.width
            titulo: "Gerador de senhas"

            LinhaDosAjustes {
                primeira: true
                rotulo: modelo.textoDoTamanho

                BotaoNoMac {
                    objectName: "menosTamanho"
                    text: "−"
                    // The size they change, which their row's label shows; a new size is spoken
                    // (a change of the description is not).
                    Accessible.description: modelo.textoDoTamanho
                    enabled: modelo.podeDiminuir
                    onClicked: {
                        modelo.definirTamanho(modelo.tamanho - 1);
                        novoTamanho.anunciar(modelo.textoDoTamanho);
                    }

                    Anunciador {
                        id: novoTamanho

                        objectName: "anuncioDoTamanho"
                    }
                }
                BotaoNoMac {
                    objectName: "maisTamanho"
                    text: "+"
                    Accessible.description: modelo.textoDoTamanho
                    enabled: modelo.podeAumentar
                    onClicked: {
                        modelo.definirTamanho(modelo.tamanho + 1);
                        novoTamanho.anunciar(modelo.textoDoTamanho);
                    }
                }
            }
            LinhaDosAjustes {
                id: linhaDasMaiusculas

                rotulo: "Letras maiúsculas"

                ChaveDosAjustes {
                    objectName: "maiusculas"
                    text: linhaDasMaiusculas.rotulo
                    valor: modelo.maiusculas
                    onClicked: modelo.definirMaiusculas(!modelo.maiusculas)
                }
            }
        }

        SecaoDosAjustes {
            objectName: "secaoDeAtualizacoes"
            width: parent.width
            titulo: "Atualizações"

            LinhaDosAjustes {
                primeira: true
                rotulo: "Versão instalada"

                Text {
                    objectName: "versaoInstalada"
                    text: modelo.versaoInstalada
                    textFormat: Text.PlainText
                    font: Tipo.body
                    color: Paleta.textoSecundario
                }
            }
            LinhaDosAjustes {
                visible: ajustes.semVersaoNova
                rotulo: modelo.textoDaConferencia(ajustes.atualizacao.conferidoAgora)
                corDoRotulo: Paleta.textoSecundario

                BotaoNoMac {
                    id: procurarAtualizacao

                    // A check asked for here, and whether the keyboard was on this button then
                    // (it leaves it while the check runs, the button being disabled).
                    property bool procurando: false
                    property bool comTeclado: false

                    objectName: "procurarAtualizacao"
                    text: modelo.tituloDaProcura(ajustes.atualizacao.conferindo)
                    enabled: !ajustes.atualizacao.conferindo
                    onClicked: {
                        procurando = true;
                        comTeclado = activeFocus;
                        ajustes.atualizacao.comecarProcura();
                    }

                    // The result is heard, not only drawn: a newer version puts the keyboard on
                    // its download, which is spoken; the installed one being the latest is said.
                    Connections {
                        target: ajustes.atualizacao

                        function onConferindoChanged() {
                            if (ajustes.atualizacao.conferindo || !procurarAtualizacao.procurando)
                                return;
                            procurarAtualizacao.procurando = false;
                            if (!ajustes.semVersaoNova) {
                                baixarVersao.forceActiveFocus(Qt.TabFocusReason);
                                return;
                            }
                            if (procurarAtualizacao.comTeclado)
                                procurarAtualizacao.forceActiveFocus(Qt.TabFocusReason);
                            if (ajustes.atualizacao.conferidoAgora)
                                resultadoDaProcura.anunciar(modelo.textoDaConferencia(true));
                        }
                    }
                    Anunciador {
                        id: resultadoDaProcura

                        objectName: "anuncioDaProcura"
                    }
                }
            }
            LinhaDosAjustes {
                visible: !ajustes.semVersaoNova
                rotulo: "Versão nova"

                Text {
                    objectName: "versaoNova"
                    text: ajustes.semVersaoNova ? "" : ajustes.atualizacao.disponivel.versao
                    textFormat: Text.PlainText
                    font: Tipo.body
                    color: Paleta.textoSecundario
                }
            }
            LinhaDosAjustes {
                visible: !ajustes.semVersaoNova

                BotaoNoMac {
                    id: baixarVersao

                    objectName: "baixarVersao"
                    estilo: "destacado"
                    text: ajustes.semVersaoNova ? "" : modelo.textoDoDownload(ajustes.atualizacao.disponivel.versao)
                    onClicked: ajustes.atualizacao.abrirDownload()
                }
            }
        }

        SecaoDosAjustes {
            objectName: "secaoDeAjuda"
            visible: modelo.linksDeAjuda.length > 0
            width: parent.width
            titulo: "Ajuda"

            Repeater {
                model: modelo.linksDeAjuda

                // qmllint disable unqualified
                // (6.4's qmllint takes the document's ids for unqualified names inside a
                // delegate; they resolve in the document's context as intended)
                delegate: LinhaDosAjustes {
                    id: linhaDoLink

                    required property var modelData
                    required property int index

                    objectName: "link-" + linhaDoLink.index
                    primeira: linhaDoLink.index === 0
                    rotulo: linhaDoLink.modelData.texto
                    corDoRotulo: Paleta.azul
                    clicavel: true
                    onClicado: modelo.abrirLink(linhaDoLink.modelData.url)
                }
                // qmllint enable unqualified
            }
        }

        BotaoNoMac {
            objectName: "abrirPainel"
            visible: ajustes.semBandeja
            anchors.right: parent.right
            estilo: "semBorda"
            corDoTexto: Paleta.azul
            text: "Mostrar o painel de códigos"
            onClicked: ajustes.painelPedido()
        }
    }

    ConfirmacaoDeSaida {
        aberta: ajustes.confirmandoSaida
        onFechada: ajustes.confirmandoSaida = false
        // The keyboard leaves the button that goes with the account before the question closes
        // (closing gives the keyboard back to that button, which a screen reader would name).
        onSair: {
            ajustes.focarPrimeiro();
            modelo.sair();
        }
    }
}
