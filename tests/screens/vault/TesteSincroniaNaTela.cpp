// The automatic sync loop, the sidebar's status line and the banners, over the vault window's
// object tree against the development server, on the screens' clock.
#include "SincroniaNaTela.h"

#include "servidor/ServidorDeDesenvolvimento.h"
#include "support/Executar.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTest>
#include <QWindow>

namespace {

// Each status state's row (by objectName) and text.
QString textoDe(QQuickItem *linha)
{
    auto *texto = linha->findChild<QQuickItem *>(QStringLiteral("textoDaLinha"));
    return texto ? texto->property("text").toString() : QString();
}

} // namespace

TEST_F(SincroniaNaTela, LacoEsperaVinteSegundosESoSincronizaEmPrimeiroPlano)
{
    abrirComSincronia();
    esperarOciosoELimpar();
    const qint64 inicio = agoraDaTela.toSecsSinceEpoch();

    irPara(inicio + 19);
    EXPECT_EQ(sincronias(), 0) << "nothing before 20 seconds";
    irPara(inicio + 20);
    EXPECT_TRUE(esperarAte([this] { return sincronias() == 1 && !cofre().sincronizando(); }));

    // In the background the loop keeps waking and sends nothing.
    estado->aoIrParaSegundoPlano();
    servidor.limparPedidos();
    irPara(inicio + 40);
    irPara(inicio + 60);
    QCoreApplication::processEvents();
    EXPECT_EQ(sincronias(), 0);

    // A failed pass does not stop the loop: the next one tries again.
    estado->aoVoltarAoPrimeiroPlano(); // the state syncs by itself on return
    esperarOciosoELimpar();
    servidor.falharProximas(-1, Servidor::Falha::conexaoDerrubada(), QStringLiteral("GET"), QStringLiteral("/v1/cofre"));
    irPara(inicio + 80);
    EXPECT_TRUE(esperarAte([this] { return cofre().semConexao() && !cofre().sincronizando(); }));
    servidor.limparFalhas();
    servidor.limparPedidos();
    irPara(inicio + 99);
    EXPECT_EQ(sincronias(), 0);
    irPara(inicio + 100);
    EXPECT_TRUE(esperarAte([this] { return sincronias() >= 1 && !cofre().semConexao(); }));
}

TEST_F(SincroniaNaTela, QualquerJanelaNossaQueGanhaFocoSincroniza)
{
    abrirComSincronia();
    esperarOciosoELimpar();

    QQuickWindow outra;
    outra.resize(200, 120);
    outra.show();
    outra.requestActivate();
    ASSERT_TRUE(esperarAte([&] { return QGuiApplication::focusWindow() == &outra; }));
    EXPECT_TRUE(esperarAte([this] { return sincronias() == 1; }));
}

TEST_F(SincroniaNaTela, LacoCanceladoDuranteOSonoNaoSincronizaMais)
{
    abrirComSincronia();
    esperarOciosoELimpar();
    const qint64 inicio = agoraDaTela.toSecsSinceEpoch();
    QObject *laco = acharObjeto(QStringLiteral("sincroniaAutomatica"));
    ASSERT_TRUE(laco->property("ativa").toBool());

    irPara(inicio + 10);
    QMetaObject::invokeMethod(laco, "cancelar");
    irPara(inicio + 25);
    QQuickWindow outra;
    outra.show();
    outra.requestActivate();
    EXPECT_TRUE(esperarAte([&] { return QGuiApplication::focusWindow() == &outra; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(sincronias(), 0);
    EXPECT_FALSE(laco->property("ativa").toBool());
}

TEST_F(SincroniaNaTela, LacoNaoSincronizaDepoisQueOCofreFechou)
{
    abrirComSincronia();
    esperarOciosoELimpar();
    const qint64 inicio = agoraDaTela.toSecsSinceEpoch();
    QObject *laco = acharObjeto(QStringLiteral("sincroniaAutomatica"));

    // Locked during the sleep: the window is still up here, the vault is not open any more.
    irPara(inicio + 10);
    estado->travar();
    irPara(inicio + 25);
    QCoreApplication::processEvents();
    EXPECT_EQ(sincronias(), 0);
    EXPECT_FALSE(laco->property("ativa").toBool());
}

TEST_F(SincroniaNaTela, LacoSegueUmCofreNovoAbertoSemTrocarDeJanela)
{
    abrirComSincronia();
    esperarOciosoELimpar();
    const qint64 inicio = agoraDaTela.toSecsSinceEpoch();
    QPointer<Cofre> antigo = estado->cofre();

    irPara(inicio + 10);
    estado->abrirCofre(*estado->conta(), chave, false); // as a sign-in again with a fresh store does
    ASSERT_NE(estado->cofre(), antigo.data());
    esperarOciosoELimpar(); // its first sync, the state's own

    irPara(inicio + 29);
    EXPECT_EQ(sincronias(), 0) << "the new store gets a full sleep first";
    irPara(inicio + 30);
    EXPECT_TRUE(esperarAte([this] { return sincronias() == 1 && !cofre().sincronizando(); }));
    EXPECT_TRUE(acharObjeto(QStringLiteral("sincroniaAutomatica"))->property("ativa").toBool());
}

TEST_F(SincroniaNaTela, LinhaOciosaContaOTempoDesdeAUltimaSincronia)
{
    abrirComSincronia(QSize(1040, 680));
    esperarOciosoELimpar();
    estado->aoIrParaSegundoPlano(); // no loop pass in between
    const QDateTime ultima = cofre().ultimaSincronia()->toLocalTime();
    const QDateTime amanha(ultima.date().addDays(1), QTime(10, 0));
    const QString dataDeOntem = ultima.toString(ultima.date().year() == amanha.date().year() ? QStringLiteral("dd/MM")
                                                                                             : QStringLiteral("dd/MM/yyyy"));

    struct Caso {
        qint64 depois;
        QString texto;
        const char *captura;
    };
    const Caso casos[] = {
        {10, QStringLiteral("Sincronizado agora"), "sincronia-agora"},
        {5 * 60 + 3, QStringLiteral("Sincronizado há 5 min"), "sincronia-minutos"},
        {ultima.secsTo(amanha), QStringLiteral("Sincronizado em %1 às %2").arg(dataDeOntem, ultima.toString(QStringLiteral("HH:mm"))),
         "sincronia-ontem"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.captura);
        irParaDepoisDaSincronia(caso.depois);
        EXPECT_TRUE(visivel(QStringLiteral("linhaOciosa")));
        EXPECT_TRUE(visivel(QStringLiteral("nuvemDaSincronia")));
        EXPECT_EQ(texto(QStringLiteral("textoOcioso")), caso.texto);
        capturar(QString::fromLatin1(caso.captura));
    }

    // A click anywhere on the line, not only on its text, syncs; the spinner shows meanwhile.
    servidor.definirAtraso(std::chrono::milliseconds(300));
    QQuickItem *linha = item(QStringLiteral("linhaOciosa"));
    QTest::mouseClick(janela(), Qt::LeftButton, {}, ponto(linha, linha->width() - 4, linha->height() / 2));
    EXPECT_TRUE(esperarAte([this] { return cofre().sincronizando(); }));
    EXPECT_EQ(texto(QStringLiteral("textoOcioso")), QStringLiteral("Sincronizando…"));
    EXPECT_TRUE(visivel(QStringLiteral("indicadorDaSincronia")));
    capturar(QStringLiteral("sincronia-sincronizando"));
    EXPECT_TRUE(esperarAte([this] { return !cofre().sincronizando(); }));
    EXPECT_EQ(sincronias(), 1);
}

TEST_F(SincroniaNaTela, LinhaMostraSemConexaoFalhaESessaoEncerradaComSuasAcoes)
{
    abrirComSincronia();
    esperarOciosoELimpar();
    estado->aoIrParaSegundoPlano();

    const auto falhar = [this](const Servidor::Falha &falha) {
        servidor.falharProximas(-1, falha, QStringLiteral("GET"), QStringLiteral("/v1/cofre"));
        Testes::executar(cofre().sincronizar());
        servidor.limparFalhas();
        QCoreApplication::processEvents();
        avancar(500); // the line's spring
    };

    // Each move of the line is spoken (its rows are plain text): what the line says once it moved.
    QQuickItem *anuncio = item(QStringLiteral("anuncioDaSituacao"));
    const auto dito = [&] {
        const QString fala = anuncio->isVisible() ? anuncio->property("texto").toString() : QString();
        anuncio->setVisible(false);
        return fala;
    };
    EXPECT_EQ(dito(), QString()) << "nothing as the window opens";

    falhar(Servidor::Falha::conexaoDerrubada());
    ASSERT_TRUE(cofre().semConexao());
    EXPECT_FALSE(visivel(QStringLiteral("linhaOciosa")));
    EXPECT_FALSE(visivel(QStringLiteral("botaoTentarDeNovo")));
    EXPECT_EQ(textoDe(item(QStringLiteral("linhaSemConexao"))),
              QStringLiteral("Sem internet. Mostrando a cópia deste computador."));
    EXPECT_EQ(dito(), QStringLiteral("Sem internet. Mostrando a cópia deste computador."));
    // Adding waits for the connection: the button stays on the Tab path, heard as unavailable;
    // it and Ctrl+N say why, and open nothing.
    QQuickItem *adicionar = item(QStringLiteral("botaoAdicionar"));
    EXPECT_TRUE(adicionar->activeFocusOnTab() && adicionar->isEnabled());
    if (qEnvironmentVariableIsSet("CORVANE_ACESSIBILIDADE")) { // the programs' accessible items, as ctest runs it
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(adicionar)->state().disabled);
    }
    QQuickItem *indisponivel = item(QStringLiteral("anuncioDoAdicionar"));
    const QString porque = adicionar->property("text").toString() + QStringLiteral(". Sem internet. Mostrando a cópia deste computador.");
    QTest::keyClick(janela(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(indisponivel->isVisible() && indisponivel->property("texto").toString() == porque);
    indisponivel->setVisible(false);
    clicar(adicionar);
    EXPECT_TRUE(indisponivel->isVisible() && indisponivel->property("texto").toString() == porque);
    EXPECT_FALSE(folhaAberta());
    capturar(QStringLiteral("sincronia-sem-internet"));

    Testes::executar(cofre().sincronizar());
    falhar(Servidor::Falha::erro(500, QStringLiteral("erro-interno")));
    ASSERT_TRUE(cofre().falhouAoSincronizar());
    EXPECT_EQ(dito(), QStringLiteral("Não deu para sincronizar"));
    EXPECT_EQ(item(QStringLiteral("colunaDaSituacao"))->opacity(), 1.0);
    EXPECT_FALSE(visivel(QStringLiteral("linhaSemConexao")));
    EXPECT_EQ(textoDe(item(QStringLiteral("linhaDaFalha"))), QStringLiteral("Não deu para sincronizar"));
    EXPECT_TRUE(visivel(QStringLiteral("botaoTentarDeNovo")));
    capturar(QStringLiteral("sincronia-falhou"));
    servidor.limparPedidos();
    clicar(item(QStringLiteral("botaoTentarDeNovo")));
    EXPECT_TRUE(esperarAte([this] { return sincronias() == 1 && !cofre().sincronizando(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(visivel(QStringLiteral("linhaOciosa")));
    EXPECT_EQ(dito(), QStringLiteral("Sincronizado agora")) << "back in sync";

    // The session ends while offline: signing in again is offered first (the banner says so).
    falhar(Servidor::Falha::conexaoDerrubada());
    dito();
    estado->sessaoFoiEncerrada();
    QCoreApplication::processEvents();
    avancar(600);
    EXPECT_EQ(dito(), QString());
    EXPECT_TRUE(visivel(QStringLiteral("linhaDaSessaoEncerrada")));
    EXPECT_FALSE(visivel(QStringLiteral("linhaSemConexao")));
    EXPECT_EQ(textoDe(item(QStringLiteral("linhaDaSessaoEncerrada"))), QStringLiteral("Sessão encerrada neste computador"));
    capturar(QStringLiteral("sincronia-sessao-encerrada"));
    clicar(item(QStringLiteral("botaoEntrarDeNovo")));
    EXPECT_TRUE(folhaAberta());
}

TEST_F(SincroniaNaTela, FaixasNoSingularNoPluralEAPrecedenciaDaSessao)
{
    const ObjetoJSON nota = DadosDeNota(QStringLiteral("Wi-Fi"), QStringLiteral("x"), false).json;
    const QString ids[] = {semear(TipoDeItem::nota, nota), semear(TipoDeItem::nota, nota)};
    abrirComSincronia();
    esperarOciosoELimpar();
    estado->aoIrParaSegundoPlano();
    const auto texto = [this](const QString &faixa, const char *nome) {
        return item(faixa)->findChild<QQuickItem *>(QString::fromLatin1(nome))->property("text").toString();
    };
    const auto titulo = [&](const QString &faixa) { return texto(faixa, "tituloDaFaixa"); };
    const QString recusados = QStringLiteral("faixaDeItensRecusados");
    const auto sincronizarEMostrar = [this] {
        Testes::executar(cofre().sincronizar());
        avancar(600);
    };

    // The server sends items again under another kind: refused, and said so, with nothing to do.
    const char *esperados[][3] = {
        {"O servidor mandou uma versão antiga ou alterada de 1 item",
         "O Corvane recusou essa versão e manteve a cópia deste computador.", "faixa-um-recusado"},
        {"O servidor mandou versões antigas ou alteradas de 2 itens",
         "O Corvane recusou essas versões e manteve as cópias deste computador.", "faixa-recusados"}};
    // A screen reader meets each banner as a group named by its title and body, spoken as it
    // shows and again as its words change; one with no button is a text that Tab reaches.
    const auto ouvida = [&](const QString &faixa) {
        QAccessibleInterface *grupo = QAccessible::queryAccessibleInterface(item(faixa));
        auto *anuncio = item(faixa)->findChild<QQuickItem *>(QStringLiteral("anuncioDaFaixa"));
        const QString falado = titulo(faixa) + QStringLiteral(". ") + texto(faixa, "corpoDaFaixa");
        const bool semBotao = faixa == QLatin1String("faixaDeItensRecusados");
        EXPECT_TRUE(grupo && grupo->role() == (semBotao ? QAccessible::StaticText : QAccessible::Grouping)
                    && grupo->text(QAccessible::Name) == falado);
        EXPECT_EQ(item(faixa)->activeFocusOnTab(), semBotao);
        // Spoken once the window has settled with it.
        avancar(2000);
        EXPECT_TRUE(anuncio && anuncio->isVisible() && anuncio->property("texto").toString() == falado);
    };
    for (int i = 0; i < 2; ++i) {
        (void)servidor.estado().gravarItem(email, ids[i], valorBruto(TipoDeItem::senha),
                                           cofre().cifrados().value(ids[i]).dados->texto());
        sincronizarEMostrar();
        EXPECT_TRUE(visivel(recusados) && !visivel(QStringLiteral("faixaDeItensIlegiveis")));
        EXPECT_EQ(titulo(recusados), QString::fromUtf8(esperados[i][0]));
        EXPECT_EQ(texto(recusados, "corpoDaFaixa"), QString::fromUtf8(esperados[i][1]));
        ouvida(recusados);
        EXPECT_FALSE(item(recusados)->findChild<QQuickItem *>(QStringLiteral("botaoDaFaixa"))->isVisible());
        // Tab reaches it from the sidebar, and it shows its ring.
        QQuickItem *antes = item(recusados)->nextItemInFocusChain(false);
        ASSERT_TRUE(antes && item(QStringLiteral("barraLateral"))->isAncestorOf(antes));
        antes->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(janela(), Qt::Key_Tab);
        EXPECT_TRUE(item(recusados)->hasActiveFocus());
        capturar(QString::fromLatin1(esperados[i][2]));
    }
    // An old version of an item deleted since is refused with nothing here to keep: not said to be kept.
    const QString apagado = cofre().cifrados().value(ids[0]).dados->texto();
    (void)servidor.estado().apagarItem(email, ids[0]);
    Testes::executar(cofre().sincronizar());
    (void)servidor.estado().gravarItem(email, ids[0], valorBruto(TipoDeItem::nota), apagado);
    sincronizarEMostrar();
    EXPECT_EQ(texto(recusados, "corpoDaFaixa"), QStringLiteral("O Corvane recusou essas versões."));
    // A version that does not open, of an item shown here, is refused too: the password would not open it.
    semear(TipoDeItem::nota, nota, true, ids[1]);
    sincronizarEMostrar();
    EXPECT_TRUE(visivel(recusados) && !visivel(QStringLiteral("faixaDeItensIlegiveis")));

    // With an item that does not open too, the refused banner stays: what the server did is told
    // first. New versions settle the refusals, and the unreadable one shows.
    semear(TipoDeItem::nota, ObjetoJSON(), true);
    sincronizarEMostrar();
    EXPECT_TRUE(visivel(recusados) && !visivel(QStringLiteral("faixaDeItensIlegiveis")));
    for (const QString &id : ids)
        semear(TipoDeItem::nota, nota, false, id);
    sincronizarEMostrar();
    EXPECT_TRUE(visivel(QStringLiteral("faixaDeItensIlegiveis")) && !visivel(recusados));
    EXPECT_FALSE(visivel(QStringLiteral("faixaDeEntrarDeNovo")));
    EXPECT_EQ(titulo(QStringLiteral("faixaDeItensIlegiveis")), QStringLiteral("1 item ainda não abriu neste computador"));
    capturar(QStringLiteral("faixa-um-ilegivel"));

    // Changed while another window has the keyboard (a prompt), it is spoken once this one is back.
    QWindow outra;
    outra.show();
    outra.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    EXPECT_TRUE(esperarAte([this] { return !cofre().sincronizando(); })); // the one a window's focus starts
    semear(TipoDeItem::senha, ObjetoJSON(), true);
    Testes::executar(cofre().sincronizar());
    QCoreApplication::processEvents();
    EXPECT_EQ(titulo(QStringLiteral("faixaDeItensIlegiveis")), QStringLiteral("2 itens ainda não abriram neste computador"));
    avancar(1500);
    EXPECT_FALSE(item(QStringLiteral("faixaDeItensIlegiveis"))->findChild<QQuickItem *>(QStringLiteral("anuncioDaFaixa"))
                     ->property("texto").toString().startsWith(QStringLiteral("2 itens")));
    outra.hide();
    janela()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela()));
    EXPECT_TRUE(esperarAte([this] { return !cofre().sincronizando(); }));
    ouvida(QStringLiteral("faixaDeItensIlegiveis"));
    capturar(QStringLiteral("faixa-ilegiveis"));
    clicar(item(QStringLiteral("faixaDeItensIlegiveis"))->findChild<QQuickItem *>(QStringLiteral("botaoDaFaixa")));
    EXPECT_TRUE(folhaAberta());
    // The password typed there pulls the whole vault: only the server's current versions settle these.
    servidor.limparPedidos();
    preencher(QStringLiteral("campoDaSenha"), senhaDaConta);
    clicar(item(QStringLiteral("botaoEntrar")));
    EXPECT_TRUE(esperarAte([this] { return !folhaAberta() && !cofre().sincronizando(); }));
    ASSERT_EQ(sincronias(), 1);
    EXPECT_EQ(servidor.pedidos(QStringLiteral("GET"), QStringLiteral("/v1/cofre")).first().caminho,
              QStringLiteral("/v1/cofre"));

    estado->sessaoFoiEncerrada();
    QCoreApplication::processEvents();
    avancar(800);
    EXPECT_TRUE(visivel(QStringLiteral("faixaDeEntrarDeNovo")));
    EXPECT_FALSE(visivel(QStringLiteral("faixaDeItensIlegiveis")));
    EXPECT_EQ(titulo(QStringLiteral("faixaDeEntrarDeNovo")), QStringLiteral("Entre de novo para sincronizar"));
    capturar(QStringLiteral("faixa-entrar-de-novo"));
    ouvida(QStringLiteral("faixaDeEntrarDeNovo"));
    // Tab meets its button where it shows: after the sidebar, before the column below it.
    QQuickItem *botao = item(QStringLiteral("faixaDeEntrarDeNovo"))->findChild<QQuickItem *>(QStringLiteral("botaoDaFaixa"));
    EXPECT_TRUE(item(QStringLiteral("barraLateral"))->isAncestorOf(botao->nextItemInFocusChain(false)));
    EXPECT_TRUE(item(QStringLiteral("colunaDeDetalhe"))->isAncestorOf(botao->nextItemInFocusChain(true)));
    clicar(botao);
    EXPECT_TRUE(folhaAberta());
}
