// The program's sheets are modal for the keyboard too: with the real editor, the real re-sign-in
// sheet or a confirmation up, no window shortcut acts behind it, Tab stays in the sheet and
// Escape closes it from wherever the focus is in it (a menu open over it first). With none up,
// the window's commands act, Ctrl+W closing the window as leaving the foreground.
#include "ProgramaNaTela.h"

#include "app/VigiaDoMac.h"
#include "core/ConteudoDoItem.h"
#include "screens/vault/JanelaDoCofre.h"
#include "support/Executar.h"
#include "support/quick/BuscaVisual.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class FolhasNoPrograma : public ProgramaNaTela {
protected:
    // A new account's vault, open in the program's window, with app protection accepted; unless
    // `aparecido` is false, once the window shows it.
    void abrirCofre(bool aparecido = true)
    {
        const QString email = QStringLiteral("nova@exemplo.com");
        programa = std::make_unique<CorvaneMacApp>(QStringList{QStringLiteral("corvane")});
        ASSERT_TRUE(programa->mostrar());
        EstadoDoApp &estado = programa->estado();
        ASSERT_TRUE(QTest::qWaitFor([&] { return estado.fase() == EstadoDoApp::Fase::semConta; }, 10000));
        (void)Testes::executar(estado.pedirCodigoDeEmail(email));
        const QString comprovante =
            Testes::executar(estado.conferirCodigoDeEmail(email, *servidor.estado().codigoDeEmail(email)));
        (void)Testes::executar(estado.criarConta(QStringLiteral("Nova"), email,
                                                 QStringLiteral("cavalo correto bateria grampo"), std::nullopt,
                                                 comprovante));
        estado.abrirCofreNovo();
        ASSERT_EQ(estado.fase(), EstadoDoApp::Fase::aberto);
        // The protection offer follows the first opening; the owner accepts it, so the lock
        // command works.
        ASSERT_TRUE(QTest::qWaitFor([&] { return estado.preferencias()->protegerApp(); }, 10000));
        janela = programa->principal();
        janela->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        if (!aparecido)
            return;
        acharVista();
    }
    // The vault window's view, once it shows (a new one after each unlock).
    void acharVista()
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *cofre =
                    itemQue(janela->contentItem(), [](QQuickItem *i) { return i->property("vista").isValid(); });
                vista = cofre ? cofre->property("vista").value<JanelaDoCofre *>() : nullptr;
                return vista != nullptr && itemChamado(janela->contentItem(), QStringLiteral("entradaDaBusca"));
            },
            10000));
    }
    QQuickItem *item(const QString &nome) { return itemChamado(janela->contentItem(), nome); }
    QObject *acao(const QString &nome) { return janela->findChild<QObject *>(nome); }
    // Lets events run (what was released is deleted, as the event loop does) and moves the
    // stepped animations on.
    void esperar(int ms)
    {
        QCoreApplication::processEvents();
        avancar(ms);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<CorvaneMacApp> programa;
    QQuickWindow *janela = nullptr;
    JanelaDoCofre *vista = nullptr;
};

TEST_F(FolhasNoPrograma, AtalhosDaJanelaNaoAgemAtrasDeUmaFolha)
{
    ASSERT_NO_FATAL_FAILURE(abrirCofre());
    EstadoDoApp &estado = programa->estado();
    // The search field shows only over items: one code is put in the codes' section.
    (void)Testes::executar(estado.cofre()->guardar(
        std::nullopt,
        DadosDeCodigo::novo(QStringLiteral("GitHub"), QStringLiteral("ana"), QStringLiteral("JBSWY3DPEHPK3PXP"),
                            AlgoritmoTotp::sha1, 6, 30)
            .json,
        TipoDeItem::codigo, std::nullopt));
    // The stepping animation driver moves only when told: the open phase fades in.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            avancar(100);
            return item(QStringLiteral("campoDeBusca"))->isVisible();
        },
        10000));

    const QString nota = Testes::executar(estado.cofre()->guardar(
        std::nullopt, DadosDeNota(QStringLiteral("Wi-Fi"), QStringLiteral("rede"), false).json, TipoDeItem::nota,
        std::nullopt)).id;
    const QString senha = Testes::executar(estado.cofre()->guardar(
        std::nullopt,
        DadosDeSenha::novo(QStringLiteral("Banco"), QStringLiteral("ana"), QStringLiteral("senha do banco"),
                           {QStringLiteral("banco.com.br")}, {}, false)
            .json,
        TipoDeItem::senha, std::nullopt)).id;
    segredosDoTeste << QStringLiteral("senha do banco");

    struct Folha {
        const char *nome;
        std::function<void()> abrir;
        std::function<void()> fechar;
        std::function<bool()> aberta;
        QStringList paradas; // of Tab, where it opens
        bool sobAMenu = true; // the window's menus open over it (a question's popup holds them off)
    };
    const Folha folhas[] = {
        {"editor com texto digitado",
         [&] {
             vista->novoItemDoTipo(QStringLiteral("nota"));
             // The first field has the keyboard; what the user types goes there.
             ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("campoTitulo")) != nullptr; }, 5000));
             esperar(100);
             for (const char tecla : {'W', 'i', 'f', 'i'})
                 QTest::keyClick(janela, tecla);
         },
         [&] { estado.fecharEdicao(); }, [&] { return estado.edicao().has_value(); },
         {QStringLiteral("Título"), QStringLiteral("Texto"), QStringLiteral("Favorito"), QStringLiteral("Cancelar"), QStringLiteral("Salvar")}},
        {"editor de senha",
         [&] {
             vista->editar(QStringLiteral("senha"), senha);
             ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("campoNome")) != nullptr; }, 5000));
         },
         [&] { estado.fecharEdicao(); }, [&] { return estado.edicao().has_value(); },
         {QStringLiteral("Nome"), QStringLiteral("Site"), QStringLiteral("Usuário ou e-mail"), QStringLiteral("Senha"),
          QStringLiteral("Mostrar"), QStringLiteral("Gerar senha forte"), QStringLiteral("Notas"), QStringLiteral("Favorito"),
          QStringLiteral("Apagar"), QStringLiteral("Cancelar"), QStringLiteral("Salvar")}},
        {"entrar de novo", [&] { vista->definirEntrandoDeNovo(true); },
         [&] { vista->definirEntrandoDeNovo(false); }, [&] { return vista->entrandoDeNovo(); },
         {QStringLiteral("Senha do Corvane"), QStringLiteral("Usar passkey"), QStringLiteral("Agora não")}},
        {"confirmação de saída",
         [&] { item(QStringLiteral("cartaoDaConta"))->setProperty("confirmandoSaida", true); },
         [&] { item(QStringLiteral("cartaoDaConta"))->setProperty("confirmandoSaida", false); },
         [&] { return item(QStringLiteral("cartaoDaConta"))->property("confirmandoSaida").toBool(); },
         {QStringLiteral("Cancelar"), QStringLiteral("Sair")}, false},
        {"confirmação de apagar",
         [&] {
             vista->editar(QStringLiteral("nota"), nota);
             ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("botaoApagar")) != nullptr; }, 5000));
             esperar(100);
             QTest::mouseClick(janela, Qt::LeftButton, {}, centro(item(QStringLiteral("botaoApagar"))));
         },
         [&] { estado.fecharEdicao(); },
         [&] { return acao(QStringLiteral("confirmacaoDeApagar"))->property("visible").toBool(); },
         {QStringLiteral("Cancelar"), QStringLiteral("Apagar")}, false},
    };
    QObject *menuDaJanela = acao(QStringLiteral("menuDoAplicativo"));
    ASSERT_TRUE(menuDaJanela);
    // Tab goes round the sheet alone, Escape closes it from wherever the keyboard went, Shift+Tab
    // from its first control included, and Return on a button presses only that button.
    for (const Folha &folha : folhas) {
        SCOPED_TRACE(folha.nome);
        folha.abrir();
        esperar(300);
        // A named dialog, spoken with the control it opens on.
        conferirAcessibilidade(QString::fromUtf8(folha.nome));
        conferirTab(QString::fromUtf8(folha.nome), folha.paradas, janela);
        // A window menu opened over it takes the keyboard: Escape closes that menu alone.
        if (folha.sobAMenu) {
            QTest::keyClick(janela, Qt::Key_F10);
            ASSERT_TRUE(QTest::qWaitFor([&] { esperar(50); return menuDaJanela->property("opened").toBool(); }, 2000));
            QTest::keyClick(janela, Qt::Key_Escape);
            esperar(300);
            EXPECT_FALSE(menuDaJanela->property("visible").toBool());
            EXPECT_TRUE(folha.aberta()) << "the menu closes first";
        }
        QTest::keyClick(janela, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(janela, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(janela, Qt::Key_Escape);
        esperar(300);
        EXPECT_FALSE(folha.aberta()) << "Escape closes it";
        folha.fechar();
        esperar(300);
        // Opened again: Return where it opens acts there (a confirmation's choice closes it).
        folha.abrir();
        esperar(300);
        conferirReturn(QString::fromUtf8(folha.nome), janela);
        esperar(300);
        folha.fechar();
        esperar(300);
    }
    const struct {
        const char *nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
    } atalhos[] = {
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier},
        {"Ctrl+F", Qt::Key_F, Qt::ControlModifier},
        {"Ctrl+R", Qt::Key_R, Qt::ControlModifier},
        {"Ctrl+Shift+L", Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+,", Qt::Key_Comma, Qt::ControlModifier},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier},
        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier},
    };
    QSignalSpy sincronizar(acao(QStringLiteral("sincronizar")), SIGNAL(triggered(QObject *)));
    QSignalSpy ajustes(janela, SIGNAL(ajustesPedidos()));
    QSignalSpy sair(janela, SIGNAL(sairPedido()));
    QQuickItem *busca = item(QStringLiteral("entradaDaBusca"));
    for (const Folha &folha : folhas) {
        for (const auto &atalho : atalhos) {
            SCOPED_TRACE(std::string(folha.nome) + " / " + atalho.nome);
            folha.abrir();
            esperar(100);
            const QVariant edicao = vista->edicao();
            const auto titulo = [&]() -> QString {
                QQuickItem *campo = item(QStringLiteral("campoTitulo"));
                QQuickItem *entrada = campo ? campo->findChild<QQuickItem *>(QStringLiteral("entrada")) : nullptr;
                return entrada ? entrada->property("text").toString() : QString();
            };
            const QString digitado = titulo();

            QTest::keyClick(janela, atalho.tecla, atalho.modificadores);
            esperar(100);
            EXPECT_EQ(vista->edicao(), edicao) << "o editor não é trocado nem aberto";
            EXPECT_EQ(titulo(), digitado) << "o que foi digitado fica";
            EXPECT_FALSE(busca->hasActiveFocus()) << "o foco não vai para trás da folha";
            EXPECT_EQ(estado.fase(), EstadoDoApp::Fase::aberto);
            EXPECT_EQ(sincronizar.count(), 0);
            EXPECT_EQ(ajustes.count(), 0);
            EXPECT_EQ(programa->ajustes(), nullptr);
            EXPECT_TRUE(janela->isVisible()) << "a janela não fecha atrás da folha";
            EXPECT_EQ(sair.count(), 0) << "o programa não sai atrás da folha";
            folha.fechar();
            esperar(100);
            // Closed, as after "Salvar", it gives the keyboard back to a control of the window.
            QQuickItem *focado = janela->activeFocusItem();
            EXPECT_TRUE(focado && focado->activeFocusOnTab() && focado->isVisible()) << "o teclado volta à janela";
        }
    }
    EXPECT_FALSE(estado.edicao());

    // With no sheet up, the same commands work; the menu's "Buscar" does what Ctrl+F does.
    QMetaObject::invokeMethod(acao(QStringLiteral("buscar")), "trigger");
    EXPECT_TRUE(busca->hasActiveFocus());
    busca->setFocus(false);
    QTest::keyClick(janela, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(busca->hasActiveFocus());
    QTest::keyClick(janela, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(sincronizar.count(), 1);
    QTest::keyClick(janela, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(estado.edicao());
    estado.fecharEdicao();
    esperar(100);
    // A click outside an open menu, the window's or the card's own, only closes it: the code's
    // card under the pointer copies nothing.
    QQuickItem *cartao = item(QStringLiteral("cartao-") + estado.cofre()->codigos().first().id);
    ASSERT_TRUE(cartao);
    for (const bool doCartao : {false, true}) {
        SCOPED_TRACE(doCartao ? "the card's menu" : "the window's menu");
        const auto menu = [&] { return doCartao ? cartao->property("menu").value<QObject *>() : menuDaJanela; };
        if (doCartao)
            QTest::mouseClick(janela, Qt::RightButton, {}, centro(cartao));
        else
            QTest::keyClick(janela, Qt::Key_F10);
        ASSERT_TRUE(QTest::qWaitFor([&] { esperar(50); return menu() && menu()->property("opened").toBool(); }, 2000));
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(janela, Qt::LeftButton, {}, cartao->mapToScene(QPointF(6, 6)).toPoint());
        esperar(300);
        EXPECT_FALSE(menu()->property("visible").toBool());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString()) << "the click went through to the card";
    }
    // Sair is only asked for here (the program's quit would end the test's event loop).
    sair.clear();
    QObject::disconnect(janela, SIGNAL(sairPedido()), programa.get(), nullptr);
    QTest::keyClick(janela, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(sair.count(), 1);
    // Hidden, the window holds no card (each is named with its live code); shown again, the
    // cards are back, the keyboard on the one (not the first) that had it.
    (void)Testes::executar(estado.cofre()->guardar(
        std::nullopt,
        DadosDeCodigo::novo(QStringLiteral("Banco"), {}, QStringLiteral("JBSWY3DP"), AlgoritmoTotp::sha1, 6, 30).json,
        TipoDeItem::codigo, std::nullopt));
    const QString focado = QStringLiteral("cartao-") + estado.cofre()->codigos().last().id;
    ASSERT_TRUE(QTest::qWaitFor([&] { esperar(50); return item(focado); }, 5000));
    item(focado)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(janela, Qt::Key_W, Qt::ControlModifier);
    esperar(100);
    EXPECT_FALSE(janela->isVisible());
    const auto eCartao = [](QQuickItem *i) { return i->objectName().startsWith(u"cartao-"); };
    EXPECT_EQ(itemQue(janela->contentItem(), eCartao), nullptr) << "a code in a hidden window";
    programa->abrirJanela();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    EXPECT_TRUE(QTest::qWaitFor([&] { esperar(50); return item(focado) && item(focado)->hasActiveFocus(); }, 5000));
    QTest::keyClick(janela, Qt::Key_W, Qt::ControlModifier);

    // Closing the last window is leaving the foreground: with "Imediato" the vault locks, a
    // password shown in it gone with its content; with a delay the moment is noted, and the
    // window shown again finds it open.
    ASSERT_TRUE(Testes::executar(estado.liberarSecoes()));
    for (const OpcaoDeBloqueio bloqueio : {OpcaoDeBloqueio::imediato, OpcaoDeBloqueio::umMinuto}) {
        SCOPED_TRACE(valorBruto(bloqueio));
        const bool imediato = bloqueio == OpcaoDeBloqueio::imediato;
        estado.preferencias()->definirBloqueio(bloqueio);
        programa->abrirJanela();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        ASSERT_EQ(estado.fase(), EstadoDoApp::Fase::aberto);
        vista->definirSecao(QStringLiteral("senhas"));
        QQuickItem *senhaNaTela = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { esperar(100); return (senhaNaTela = item(QStringLiteral("campoSenha"))); }, 10000));
        QTest::mouseClick(janela, Qt::LeftButton, {}, centro(itemChamado(senhaNaTela, QStringLiteral("botaoMostrar"))));
        ASSERT_TRUE(senhaNaTela->property("mostrar").toBool());

        QTest::keyClick(janela, Qt::Key_W, Qt::ControlModifier);
        QTest::qWait(int(3 * VigiaDoMac::tolerancia.count()));
        EXPECT_FALSE(janela->isVisible());
        EXPECT_EQ(estado.fase(), imediato ? EstadoDoApp::Fase::bloqueado : EstadoDoApp::Fase::aberto);
        EXPECT_TRUE(estado.momentoDoSegundoPlano().has_value()) << "leaving notes its moment";
        programa->abrirJanela();
        ASSERT_TRUE(QTest::qWaitFor([&] { return estado.fase() == EstadoDoApp::Fase::aberto; }, 10000));
        ASSERT_NO_FATAL_FAILURE(acharVista());
        vista->definirSecao(QStringLiteral("senhas"));
        ASSERT_TRUE(QTest::qWaitFor([&] { esperar(100); return (senhaNaTela = item(QStringLiteral("campoSenha"))); }, 10000));
        EXPECT_EQ(senhaNaTela->property("mostrar").toBool(), !imediato);
        EXPECT_FALSE(estado.momentoDoSegundoPlano().has_value()) << "the return consumes the moment";
    }
}

// Right after the vault appears (the signed-out screen still fading out), a code sheet opened by
// keyboard has the keyboard in its first field, and keeps it once the old screen is gone.
TEST_F(FolhasNoPrograma, FolhaAbertaPeloTecladoLogoQueOCofreApareceTemOFoco)
{
    ASSERT_NO_FATAL_FAILURE(abrirCofre(false));
    esperar(50);
    QTest::keyClick(janela, Qt::Key_N, Qt::ControlModifier);
    esperar(50);
    ASSERT_TRUE(programa->estado().edicao().has_value());
    esperar(1000);
    QQuickItem *servico = item(QStringLiteral("campoServico"));
    ASSERT_TRUE(servico);
    EXPECT_TRUE(servico->findChild<QQuickItem *>(QStringLiteral("entrada"))->hasActiveFocus());
    conferirTab(QStringLiteral("no código novo"),
                {QStringLiteral("Serviço"), QStringLiteral("Conta"), QStringLiteral("Site"), QStringLiteral("Chave secreta"), QStringLiteral("Opções avançadas"), QStringLiteral("Favorito"), QStringLiteral("Cancelar"), QStringLiteral("Ler da tela"), QStringLiteral("Colar"), QStringLiteral("De uma imagem"), QStringLiteral("ou cole o link otpauth://")},
                janela);
}

// Where the keyboard goes when a code sheet has done its work: "Usar" on a pasted link moves it
// to the filled form, where Return saves; the first code saved and a code's editor, opened from
// the card by keyboard and closed, leave it on that code's card, never lost to the start of the
// window.
TEST_F(FolhasNoPrograma, TecladoSegueOCodigoDaFolha)
{
    ASSERT_NO_FATAL_FAILURE(abrirCofre());
    EstadoDoApp &estado = programa->estado();
    const auto focadoEm = [&](const QString &nome) {
        for (QQuickItem *focado = janela->activeFocusItem(); focado; focado = focado->parentItem()) {
            if (focado->objectName() == nome)
                return true;
        }
        return false;
    };
    vista->novoItemDoTipo(QStringLiteral("codigo"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("campoDoLink")) != nullptr; }, 5000));
    esperar(300);
    item(QStringLiteral("campoDoLink"))->forceActiveFocus(Qt::TabFocusReason);
    for (const QChar tecla : QStringLiteral("otpauth://totp/GitHub:ana?secret=JBSWY3DPEHPK3PXP&issuer=GitHub"))
        QTest::keyClick(janela, tecla.toLatin1());
    QTest::keyClick(janela, Qt::Key_Return);
    esperar(600);
    EXPECT_TRUE(focadoEm(QStringLiteral("campoServico"))) << "after Usar, the form's first field";
    // What was read is spoken: the service, the account and the code.
    QQuickItem *anuncio = item(QStringLiteral("anuncioDaLeitura"));
    ASSERT_TRUE(anuncio);
    EXPECT_TRUE(anuncio->isVisible());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^GitHub, ana, \\d{3} \\d{3}$"))
                    .match(QAccessible::queryAccessibleInterface(anuncio)->text(QAccessible::Name)).hasMatch());
    QTest::keyClick(janela, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !estado.edicao().has_value(); }, 10000)) << "Return there saves";
    ASSERT_EQ(estado.cofre()->codigos().size(), 1);
    const QString id = estado.cofre()->codigos().first().id;
    esperar(600);
    EXPECT_TRUE(focadoEm(QStringLiteral("cartao-") + id)) << "the first code saved has the keyboard";

    // Its edit button, one Tab on, opens "Editar código" on its first field, spoken in the dialog.
    QTest::keyClick(janela, Qt::Key_Tab);
    QTest::keyClick(janela, Qt::Key_Return);
    esperar(300);
    ASSERT_TRUE(estado.edicao().has_value());
    EXPECT_TRUE(focadoEm(QStringLiteral("campoServico")));
    conferirAcessibilidade(QStringLiteral("in \"Editar código\""));
    QTest::keyClick(janela, Qt::Key_Escape);
    esperar(600);
    EXPECT_FALSE(estado.edicao().has_value());
    EXPECT_TRUE(focadoEm(QStringLiteral("cartao-") + id)) << "a code's editor closed gives it back to the card";

    // A site password or a note saved is chosen, and the keyboard goes to its list; the second
    // too, where the first stays chosen by itself.
    const struct {
        const char *tipo, *secao, *lista;
    } tipos[] = {{"senha", "senhas", "listaDeSenhas"}, {"nota", "notas", "listaDeNotas"}};
    for (const auto &tipo : tipos) {
        vista->definirSecao(QString::fromLatin1(tipo.secao));
        for (const QString &titulo : {QStringLiteral("Banco"), QStringLiteral("Academia")}) {
            SCOPED_TRACE((QLatin1String(tipo.tipo) + QLatin1Char(' ') + titulo).toStdString());
            vista->novoItemDoTipo(QString::fromLatin1(tipo.tipo));
            ASSERT_TRUE(QTest::qWaitFor([&] { return estado.edicao().has_value(); }, 5000));
            esperar(300);
            for (const QChar tecla : titulo)
                QTest::keyClick(janela, tecla.toLatin1());
            QTest::keyClick(janela, Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !estado.edicao().has_value(); }, 10000));
            esperar(600);
            const QList<ItemAberto> itens = tipo.tipo == QByteArray("senha") ? estado.cofre()->senhas() : estado.cofre()->notas();
            const auto novo = std::find_if(itens.begin(), itens.end(), [&](const ItemAberto &i) { return i.titulo() == titulo; });
            ASSERT_NE(novo, itens.end());
            QQuickItem *lista = item(QString::fromLatin1(tipo.lista));
            ASSERT_TRUE(lista);
            EXPECT_EQ(lista->property("escolhida").toString(), novo->id);
            EXPECT_TRUE(focadoEm(QStringLiteral("linha-") + novo->id)) << "on its own row of the list";
        }
    }
    // A note's "Editar" pressed from the keyboard, and Escape: the keyboard is back on it, drawn.
    QQuickItem *editar = item(QStringLiteral("botaoEditarNota"));
    ASSERT_TRUE(editar);
    editar->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(janela, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return estado.edicao().has_value(); }, 5000));
    esperar(300);
    QTest::keyClick(janela, Qt::Key_Escape);
    esperar(600);
    ASSERT_FALSE(estado.edicao().has_value());
    EXPECT_TRUE(focadoEm(QStringLiteral("botaoEditarNota")));
    EXPECT_TRUE(itemChamado(editar, QStringLiteral("anelDeFoco"))->isVisible());
    // Deleting a note gives the keyboard to the row that took its place; deleting the section's
    // last item, to the section's "Nova nota".
    const QList<ItemAberto> notas = estado.cofre()->notas();
    for (const ItemAberto &nota : notas) {
        if (nota.id != notas.constFirst().id) {
            EXPECT_TRUE(focadoEm(QStringLiteral("linha-") + nota.id)) << "the row after the deleted one";
        }
        vista->editar(QStringLiteral("nota"), nota.id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("botaoApagar")) != nullptr; }, 5000));
        esperar(300);
        QTest::mouseClick(janela, Qt::LeftButton, {}, centro(item(QStringLiteral("botaoApagar"))));
        esperar(300);
        QTest::mouseClick(janela, Qt::LeftButton, {}, centro(item(QStringLiteral("respostaApagar"))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !estado.edicao().has_value(); }, 10000));
        esperar(600);
    }
    ASSERT_TRUE(estado.cofre()->notas().isEmpty());
    EXPECT_TRUE(focadoEm(QStringLiteral("botaoAdicionar")));
}

} // namespace

