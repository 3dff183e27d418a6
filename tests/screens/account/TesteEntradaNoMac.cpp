// The signed-out window over the development server: its two layouts, the opening, sign-in
// with a password and with the authenticator step, Apple/Google sign-in of a new and of an
// existing account, the passkey path, and the browser wait's reopen and cancel. Every screen is
// reached through the window's navigation only.
#include "EntradaNaTela.h"

#include "core/Envelope.h"
#include "kit/MovimentoReduzido.h"
#include "screens/comum/TiposNaTela.h"
#include "servidor/Totp.h"
#include "state/EntradaPeloSafari.h"

#include <QJSValue>
#include <QQuickItem>
#include <QWindow>
#include <QTest>

#include <functional>
#include <QUrlQuery>

namespace {

// Every test here signs in with, seeds or expects this address; semearConta pairs it with senha,
// and later checks compare screen texts and server records against it.
const QString email = QStringLiteral("ana@exemplo.com");
// The seeded account's password; tests that must reach the open phase type it unchanged, while
// refusal cases type any other text.
const QString senha = QStringLiteral("cavalo correto bateria grampo");

// Each helper looks its item up again on every call, so its answer reflects whichever screen the
// window shows at that moment, not the one shown when the test started.
class Entrada : public EntradaNaTela {
protected:
    // Returns the object held in the "modelo" property of the item named tela, or nullptr when no
    // such item exists; tests read form state such as email, senha, erro and enviando from it
    // rather than from the drawn items.
    QObject *modelo(const char *tela)
    {
        QObject *objeto = acharObjeto(QString::fromLatin1(tela));
        return objeto ? objeto->property("modelo").value<QObject *>() : nullptr;
    }
    // True only for an item that exists, is visible and has finished fading in: an item at opacity
    // 0.5 mid-fade counts as not shown, so callers often advance time before asking.
    bool visivel(const QString &nome)
    {
        auto *item = achar<QQuickItem>(nome);
        return item && item->isVisible() && item->opacity() > 0.99;
    }
    // Processing pending events right after the key lets the bindings and handlers the key set off
    // run before the caller inspects the form.
    void tecla(Qt::Key tecla)
    {
        QTest::keyClick(janela(), tecla);
        QCoreApplication::processEvents();
    }
    // Whether the input of the CampoNoMac `nome` has the keyboard.
    bool entradaFocada(const QString &nome)
    {
        auto *campo = achar<QQuickItem>(nome);
        // A missing field, or one without a child named "entrada", gives false instead of
        // dereferencing null.
        auto *entrada = campo ? campo->findChild<QQuickItem *>(QStringLiteral("entrada")) : nullptr;
        return entrada && entrada->hasActiveFocus();
    }
};

// Below 900 points the panel takes the whole width with a 360-point area centred in it; from 900
// on the panel is fixed at 460 and the showcase column appears beside it.
TEST_F(Entrada, LeiauteEstreitoELargoPelaRegraDos900Pontos)
{
    ASSERT_TRUE(mostrarEntrada(QSize(899, 680)));
    auto *painel = achar<QQuickItem>(QStringLiteral("painelDaConta"));
    auto *area = achar<QQuickItem>(QStringLiteral("areaDaTela"));
    EXPECT_DOUBLE_EQ(painel->width(), 899);
    EXPECT_FALSE(achar<QQuickItem>(QStringLiteral("colunaDaVitrine"))->isVisible());
    EXPECT_DOUBLE_EQ(area->width(), 360);
    // Centred: (899 - 360) / 2 = 269.5, allowed half a point of rounding.
    EXPECT_NEAR(area->mapToScene(QPointF()).x(), (899 - 360) / 2.0, 0.5);
    EXPECT_EQ(chave(), QStringLiteral("entrar"));
    EXPECT_TRUE(visivel(QStringLiteral("formularioDeEntradaNoMac")));
    capturar(QStringLiteral("entrada-estreita"));
    // Half a screen on a tiling desktop, under the main window's minimum: the panel still fits.
    janela()->resize(680, 680);
    avancar(1000);
    EXPECT_DOUBLE_EQ(painel->width(), 680);
    EXPECT_NEAR(area->mapToScene(QPointF()).x(), (680 - 360) / 2.0, 0.5);
    capturar(QStringLiteral("entrada-680"));

    janela()->resize(900, 680);
    avancar(1000);
    // Exactly 900 already counts as wide: a 460-point panel, its area at (460 - 360) / 2 = 50.
    EXPECT_DOUBLE_EQ(painel->width(), 460);
    EXPECT_DOUBLE_EQ(area->width(), 360);
    EXPECT_NEAR(area->mapToScene(QPointF()).x(), 50, 0.5);
    auto *vitrine = achar<QQuickItem>(QStringLiteral("vitrine"));
    ASSERT_TRUE(vitrine->isVisible());
    // The showcase starts 16 points after the panel and keeps 16 on each side: 900 - 460 - 32 =
    // 408 wide and 680 - 32 = 648 high.
    EXPECT_NEAR(vitrine->mapToScene(QPointF()).x(), 460 + 16, 0.5);
    EXPECT_DOUBLE_EQ(vitrine->width(), 900 - 460 - 32);
    EXPECT_DOUBLE_EQ(vitrine->height(), 680 - 32);
    janela()->resize(1040, 680);
    avancar(1000);
    capturar(QStringLiteral("entrada-larga"));
}

// The real window's showcase: it stops while another window has the focus (the browser of a social
// sign-in) and goes on from where it was; only a column inserted afresh (the window widened again
// past 900 points) starts from the first card and phrase.
TEST_F(Entrada, VitrineParaQuandoNaoEhVistaEContinuaDeOndeParou)
{
    // Shown with the opening, which is skipped by a click so the showcase's timers start from a
    // known point.
    ASSERT_TRUE(mostrarEntrada(QSize(1040, 680), true));
    avancar(200);
    clicar(QStringLiteral("pularAbertura"));
    assentar(1000);
    QObject *presenca = acharObjeto(QStringLiteral("presencaDaVitrine"));
    ASSERT_TRUE(presenca);
    // Reads the loaded item afresh on each call, because the column is replaced when the width
    // crosses 900 and an old pointer would refer to the previous one.
    const auto vitrine = [this] {
        return achar<QQuickItem>(QStringLiteral("vitrine"))->property("item").value<QQuickItem *>();
    };
    // A QML array can arrive wrapped as a QJSValue; it is converted to a variant list first so
    // toList yields the card indices.
    const auto ordem = [&] {
        QVariant valor = vitrine()->property("ordem");
        if (valor.metaType() == QMetaType::fromType<QJSValue>())
            valor = valor.value<QJSValue>().toVariant();
        QList<int> lista;
        for (const QVariant &k : valor.toList())
            lista << k.toInt();
        return lista;
    };
    // True while any of the three loops is still counting; the inactive-window check needs all
    // three stopped.
    const auto contando = [&] {
        bool algum = false;
        for (const char *nome : {"lacoDaPilha", "lacoDaFrase", "lacoDaCifra"})
            algum = algum || vitrine()->findChild<QObject *>(QString::fromLatin1(nome))->property("contando").toBool();
        return algum;
    };
    ASSERT_TRUE(vitrine());
    EXPECT_TRUE(presenca->property("ativa").toBool());
    EXPECT_TRUE(contando());
    avancar(4600); // 5.6 s in: one turn of the stack, one phrase
    // After this wait the stack has turned once, from the initial {0, 1, 2} to {2, 0, 1}, and the
    // phrase index moved from 0 to 1.
    ASSERT_EQ(ordem(), (QList<int>{2, 0, 1}));
    ASSERT_EQ(vitrine()->property("frase").toInt(), 1);

    // The browser comes to the front.
    QWindow navegador;
    navegador.resize(300, 300);
    navegador.show();
    navegador.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&navegador));
    // Activation reaches the window asynchronously through the window system, so the test polls
    // for up to 5 s instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !presenca->property("ativa").toBool(); }, 5000));
    EXPECT_FALSE(vitrine()->property("ativa").toBool());
    EXPECT_FALSE(contando());
    // Ten seconds with the window inactive change neither the order nor the phrase.
    avancar(10000);
    EXPECT_EQ(ordem(), (QList<int>{2, 0, 1}));
    EXPECT_EQ(vitrine()->property("frase").toInt(), 1);

    // Ours again: the same cards, and the stack's sleep goes on (1 s of it had passed).
    navegador.hide();
    janela()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return presenca->property("ativa").toBool(); }, 5000));
    EXPECT_EQ(ordem(), (QList<int>{2, 0, 1})) << "resumed, not back to GitHub";
    EXPECT_EQ(vitrine()->property("frase").toInt(), 1);
    // 3.5 s more leaves the order unchanged and 0.2 s after that it turns to {1, 2, 0}: the
    // stack's wait went on from where it paused rather than starting over.
    avancar(3500);
    EXPECT_EQ(ordem(), (QList<int>{2, 0, 1}));
    avancar(200);
    EXPECT_EQ(ordem(), (QList<int>{1, 2, 0}));

    // Narrowed and widened again: a new column, from the start.
    janela()->resize(899, 680);
    // A resize is applied asynchronously; the test waits for the root item to report the new width
    // before advancing time.
    ASSERT_TRUE(QTest::qWaitFor([this] { return qobject_cast<QQuickItem *>(raiz())->width() == 899; }, 10000));
    avancar(1000);
    EXPECT_FALSE(presenca->property("ativa").toBool());
    janela()->resize(1040, 680);
    ASSERT_TRUE(QTest::qWaitFor([this] { return qobject_cast<QQuickItem *>(raiz())->width() == 1040; }, 10000));
    avancar(1000);
    ASSERT_TRUE(vitrine());
    EXPECT_TRUE(presenca->property("ativa").toBool());
    // The column created afresh begins at order {0, 1, 2} and phrase 0, unlike the resumed one
    // above.
    EXPECT_EQ(ordem(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(vitrine()->property("frase").toInt(), 0);
}

// Each row gives an absolute time, the stage expected then and the picture to capture; the layout
// must stay hidden throughout the opening.
TEST_F(Entrada, AberturaEmVariosTemposEDepoisOPainel)
{
    ASSERT_TRUE(mostrarEntrada(QSize(1040, 680), true));
    QObject *abertura = acharObjeto(QStringLiteral("aberturaNoMac"));
    ASSERT_TRUE(abertura);
    const struct {
        int ate;
        int etapa;
        const char *captura;
    } tempos[] = {{120, 1, "abertura-0120ms"}, {700, 2, "abertura-0700ms"}, {1100, 3, "abertura-1100ms"},
                  {2600, 3, "abertura-2600ms"}};
    int agora = 0;
    for (const auto &tempo : tempos) {
        SCOPED_TRACE(tempo.captura);
        // Only the difference from the previous row is advanced, e.g. 1100 - 700 = 400 ms for the
        // third row.
        avancar(tempo.ate - agora);
        agora = tempo.ate;
        EXPECT_EQ(abertura->property("etapa").toInt(), tempo.etapa);
        EXPECT_FALSE(visivel(QStringLiteral("leiauteDaEntrada")));
        capturar(QString::fromLatin1(tempo.captura));
    }
    EXPECT_DOUBLE_EQ(achar<QQuickItem>(QStringLiteral("pontoDaAbertura2"))->width(), 22);
    // By 2.9 s the layout is visible while the opening still exists; the opening is removed only
    // after the later settle.
    avancar(300); // 2.9 s: handed over
    EXPECT_TRUE(achar<QQuickItem>(QStringLiteral("leiauteDaEntrada"))->isVisible());
    assentar(1500);
    EXPECT_FALSE(existe(QStringLiteral("aberturaNoMac")));
    EXPECT_TRUE(visivel(QStringLiteral("painelDaConta")));
}

TEST_F(Entrada, CliqueNaAberturaPulaEMovimentoReduzidoNemAMostra)
{
    ASSERT_TRUE(mostrarEntrada(QSize(1040, 680), true));
    avancar(200);
    // A click on the opening skips it and shows the layout at once; the opening disappears after
    // settling.
    clicar(QStringLiteral("pularAbertura"));
    EXPECT_TRUE(achar<QQuickItem>(QStringLiteral("leiauteDaEntrada"))->isVisible());
    assentar(1500);
    EXPECT_FALSE(existe(QStringLiteral("aberturaNoMac")));
    EXPECT_TRUE(visivel(QStringLiteral("formularioDeEntradaNoMac")));

    // Shown again without the opening: it is never created and the layout is visible immediately.
    ASSERT_TRUE(mostrarEntrada(QSize(1040, 680), false));
    EXPECT_FALSE(existe(QStringLiteral("aberturaNoMac")));
    EXPECT_TRUE(achar<QQuickItem>(QStringLiteral("leiauteDaEntrada"))->isVisible());
}

TEST_F(Entrada, CliqueLogoDepoisDePularAAberturaChegaAoFormulario)
{
    ASSERT_TRUE(mostrarEntrada(QSize(1040, 680), true));
    avancar(200);
    clicar(QStringLiteral("pularAbertura"));
    // 100 ms later the opening is still fading out over the form, and takes no click.
    avancar(100);
    EXPECT_TRUE(existe(QStringLiteral("aberturaNoMac")));
    auto *campo = achar<QQuickItem>(QStringLiteral("campoDoEmail"));
    ASSERT_TRUE(campo);
    // Clicking the field's centre must give its input the keyboard, and the typed text proves keys
    // actually arrive there.
    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(campo));
    auto *entrada = campo->findChild<QQuickItem *>(QStringLiteral("entrada"));
    ASSERT_TRUE(entrada);
    EXPECT_TRUE(entrada->hasActiveFocus());
    digitar(QStringLiteral("ana"));
    EXPECT_EQ(entrada->property("text").toString(), QStringLiteral("ana"));
}

TEST_F(Entrada, MovimentoReduzidoNuncaCriaAAbertura)
{
    // Set before the screen is built, so the loader never instantiates the opening at all.
    MovimentoReduzido::instancia().definir(true);
    // Shown without a single frame in between: the opening was never built, and the layout is
    // there at once, not fading in.
    ASSERT_TRUE(mostrar(importacoesDaConta + QStringLiteral("EntradaNoMac { anchors.fill: parent; estado: estadoDeTeste }"),
                        QSize(1040, 680)));
    auto *carregador = achar<QQuickItem>(QStringLiteral("carregadorDaAbertura"));
    auto *leiaute = achar<QQuickItem>(QStringLiteral("leiauteDaEntrada"));
    ASSERT_TRUE(carregador && leiaute);
    // The loader's item stays null, showing the opening was never built, not built and hidden.
    EXPECT_EQ(carregador->property("item").value<QObject *>(), nullptr);
    EXPECT_FALSE(existe(QStringLiteral("aberturaNoMac")));
    EXPECT_TRUE(leiaute->isVisible());
    EXPECT_DOUBLE_EQ(leiaute->opacity(), 1);
    EXPECT_DOUBLE_EQ(carregador->opacity(), 0);
    // Nothing of the form is still to fade in at that first frame: every item shown in the
    // panel is fully opaque, so what is seen is what takes clicks, and nothing flashes in later.
    auto *painel = achar<QQuickItem>(QStringLiteral("painelDaConta"));
    ASSERT_TRUE(painel);
    // Walks the panel's tree depth first collecting partly transparent items; a std::function is
    // used because a lambda cannot call itself by name. An invisible item returns early, so its
    // whole subtree is skipped.
    const std::function<void(QQuickItem *, QStringList &)> transparentes = [&](QQuickItem *item, QStringList &achados) {
        // (The scroll bar's handle shows only while the area scrolls.)
        if (!item->isVisible() || item->objectName() == QLatin1String("alcaDaRolagem"))
            return;
        // (A dimmed, disabled control is meant to be half seen.)
        if (item->opacity() < 1 && (item->isEnabled() || item->opacity() == 0))
            achados << QStringLiteral("%1 (%2) at opacity %3")
                           .arg(item->objectName(), QString::fromLatin1(item->metaObject()->className()))
                           .arg(item->opacity());
        for (QQuickItem *filho : item->childItems())
            transparentes(filho, achados);
    };
    QStringList achados;
    transparentes(painel, achados);
    EXPECT_TRUE(achados.isEmpty()) << achados.join('\n').toStdString();
    capturar(QStringLiteral("entrada-movimento-reduzido-primeiro-quadro"));
    // Sixty 16 ms frames, 960 ms in all, during which the opening must never appear.
    for (int i = 0; i < 60; ++i) {
        avancar(16);
        EXPECT_FALSE(existe(QStringLiteral("aberturaNoMac"))) << i;
    }
    capturar(QStringLiteral("entrada-movimento-reduzido"));
    // Turning the setting off afterwards does not bring the opening back.
    MovimentoReduzido::instancia().definir(false);
    avancar(500);
    EXPECT_FALSE(existe(QStringLiteral("aberturaNoMac")));
    EXPECT_EQ(carregador->property("item").value<QObject *>(), nullptr);
}

TEST_F(Entrada, SenhaErradaMostraAMensagemEEsvaziaASenha)
{
    semearConta(email, senha);
    // A stored address different from any typed later, so the prefill can be told apart from the
    // test's own typing.
    estado->preferencias()->definirUltimoEmail(QStringLiteral("guardado@exemplo.com"));
    ASSERT_TRUE(mostrarEntrada());
    QObject *entrada = modelo("formularioDeEntradaNoMac");
    auto *botao = achar<QQuickItem>(QStringLiteral("botaoEntrar"));
    // The last e-mail used here fills the empty field as the form is shown.
    EXPECT_EQ(entrada->property("email").toString(), QStringLiteral("guardado@exemplo.com"));

    // Not ready: Return does nothing and the button is dimmed.
    preencher(QStringLiteral("campoDoEmail"), QStringLiteral("ana.exemplo.com"));
    preencher(QStringLiteral("campoDaSenha"), QStringLiteral("errada"));
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_DOUBLE_EQ(botao->opacity(), 0.5);
    tecla(Qt::Key_Return);
    EXPECT_FALSE(entrada->property("enviando").toBool());
    // Return on a form that is not ready sends no pre-entrada request.
    EXPECT_TRUE(servidor.pedidos(QStringLiteral("POST"), QStringLiteral("/v1/conta/pre-entrada")).isEmpty());
    capturar(QStringLiteral("entrada-vazia"));

    // Surrounding spaces and capitals still make the address acceptable; the field keeps the text
    // exactly as typed, as checked after the refusal.
    preencher(QStringLiteral("campoDoEmail"), QStringLiteral(" Ana@Exemplo.com "));
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_DOUBLE_EQ(botao->opacity(), 1);
    // Return on a button presses that button, not "Entrar"; in a field it signs in.
    conferirTab(QStringLiteral("no formulário"), {QStringLiteral("E-mail"), QStringLiteral("Senha"), QStringLiteral("Entrar"), QStringLiteral("Continuar com a Apple"), QStringLiteral("Continuar com o Google"), QStringLiteral("Entrar com passkey"), QStringLiteral("Criar conta grátis")});
    conferirReturn(QStringLiteral("no formulário"));
    // Focus is moved into the password input so Return signs in instead of pressing whatever
    // button conferirReturn left focused.
    achar<QQuickItem>(QStringLiteral("campoDaSenha"))->findChild<QQuickItem *>(QStringLiteral("entrada"))->forceActiveFocus();
    tecla(Qt::Key_Return);
    EXPECT_TRUE(entrada->property("enviando").toBool());
    EXPECT_FALSE(botao->isEnabled()) << "busy";
    capturar(QStringLiteral("entrada-ocupada"));
    // A second Return while sending must not start another attempt; the count of exactly one
    // pre-entrada request confirms it.
    tecla(Qt::Key_Return); // while it runs: nothing
    ASSERT_TRUE(esperarAte([&] { return !entrada->property("enviando").toBool(); }));
    EXPECT_EQ(servidor.pedidos(QStringLiteral("POST"), QStringLiteral("/v1/conta/pre-entrada")).size(), 1);
    EXPECT_FALSE(entrada->property("erro").toString().isEmpty());
    assentar(); // the line's fade-in
    EXPECT_TRUE(visivel(QStringLiteral("erroDaEntrada")));
    // After a refusal only the password is emptied; the e-mail keeps its spaces and capitals.
    EXPECT_EQ(entrada->property("senha").toString(), QString());
    EXPECT_EQ(entrada->property("email").toString(), QStringLiteral(" Ana@Exemplo.com "));
    EXPECT_EQ(estado->fase(), EstadoDoApp::Fase::semConta);
    capturar(QStringLiteral("entrada-senha-errada"));

    // Refused by Return or by a click on "Entrar", the emptied password field has the keyboard.
    for (const bool peloBotao : {false, true}) {
        SCOPED_TRACE(peloBotao ? "clique" : "Return");
        preencher(QStringLiteral("campoDaSenha"), QStringLiteral("errada de novo"));
        if (peloBotao)
            clicar(QStringLiteral("botaoEntrar"));
        else
            tecla(Qt::Key_Return);
        ASSERT_TRUE(esperarAte([&] { return !entrada->property("enviando").toBool(); }));
        EXPECT_TRUE(entradaFocada(QStringLiteral("campoDaSenha")));
    }
}

TEST_F(Entrada, AutenticadorPedeSeisDigitosEEnviaSoOsAlgarismos)
{
    semearConta(email, senha);
    const QByteArray segredo = servidor.estado().ligarAutenticador(email);
    ASSERT_TRUE(mostrarEntrada());
    QObject *entrada = modelo("formularioDeEntradaNoMac");
    QStringList sobreposicoes;
    // Records every overlay change, its title when one is up and "-" when none, so the test can
    // check "Entrando" appeared and that the last state was cleared.
    QObject::connect(estado.get(), &EstadoDoApp::trabalhandoMudou, estado.get(), [&] {
        sobreposicoes.append(estado->trabalhando() ? estado->trabalhando()->titulo : QStringLiteral("-"));
    });

    preencher(QStringLiteral("campoDoEmail"), email);
    preencher(QStringLiteral("campoDaSenha"), senha);
    clicar(QStringLiteral("botaoEntrar"));
    // Two separate waits: first for the code step to appear, then for the send to finish.
    ASSERT_TRUE(esperarAte([&] { return entrada->property("pedeCodigo").toBool(); }));
    ASSERT_TRUE(esperarAte([&] { return !entrada->property("enviando").toBool(); }));
    EXPECT_EQ(entrada->property("erro").toString(), QString()) << "no message for the second factor";
    EXPECT_EQ(entrada->property("titulo").toString(), QStringLiteral("Código do autenticador"));
    EXPECT_EQ(entrada->property("tituloDoBotao").toString(), QStringLiteral("Confirmar"));
    EXPECT_TRUE(visivel(QStringLiteral("campoDoCodigo")));
    EXPECT_FALSE(achar<QQuickItem>(QStringLiteral("campoDaSenha"))->isVisible());
    EXPECT_FALSE(achar<QQuickItem>(QStringLiteral("botoesSociais"))->isVisible());
    EXPECT_EQ(chave(), QStringLiteral("entrar"));
    assentar(1500);
    EXPECT_NEAR(achar<QQuickItem>(QStringLiteral("campoDoCodigo"))->parentItem()->opacity(), 1, 0.001);
    capturar(QStringLiteral("entrada-codigo"));

    auto *botao = achar<QQuickItem>(QStringLiteral("botaoEntrar"));
    // Five digits and seven digits: neither is six, so the button stays disabled.
    for (const char *quase : {"123 45", "1234-567"}) {
        preencher(QStringLiteral("campoDoCodigo"), QString::fromLatin1(quase));
        EXPECT_FALSE(botao->isEnabled()) << quase;
    }
    // A wrong code: only the code is emptied, the step stays.
    const QString certo = servidor.estado().codigoDoAutenticador(email);
    QString errado = certo;
    // Moves the first digit by 5 modulo 10, e.g. 3 becomes 8 and 7 becomes 2, so the code always
    // differs from the right one; typed with a hyphen after three digits, which still enables the
    // button.
    errado[0] = QChar(u'0' + (certo[0].digitValue() + 5) % 10);
    preencher(QStringLiteral("campoDoCodigo"), errado.left(3) + QStringLiteral("-") + errado.mid(3));
    ASSERT_TRUE(botao->isEnabled());
    clicar(QStringLiteral("botaoEntrar"));
    ASSERT_TRUE(esperarAte([&] { return !entrada->property("erro").toString().isEmpty(); }));
    // A wrong code empties only the code field; the step and the typed password remain.
    EXPECT_EQ(entrada->property("codigo").toString(), QString());
    EXPECT_TRUE(entrada->property("pedeCodigo").toBool());
    EXPECT_EQ(entrada->property("senha").toString(), senha);
    assentar(); // the line's fade-in
    capturar(QStringLiteral("entrada-codigo-errado"));

    // The right code in Arabic-Indic digits with a space: sent as six ASCII digits.
    QString arabe;
    // Each ASCII digit d becomes U+0660 + d, the Arabic-Indic digit of the same value, e.g. 4
    // becomes U+0664; a space is put after the third.
    for (const QChar c : servidor.estado().codigoDoAutenticador(email))
        arabe += QChar(0x0660 + c.digitValue());
    preencher(QStringLiteral("campoDoCodigo"), arabe.left(3) + QLatin1Char(' ') + arabe.mid(3));
    clicar(QStringLiteral("botaoEntrar"));
    ASSERT_TRUE(esperarAte([&] { return estado->fase() == EstadoDoApp::Fase::aberto; }));
    const auto sessoes = servidor.pedidos(QStringLiteral("POST"), QStringLiteral("/v1/sessao"));
    // The last session request carries the code as the server expects it: six ASCII digits, no
    // space.
    EXPECT_EQ(sessoes.last().json().value(QStringLiteral("codigoDoAutenticador")).toString(),
              servidor.estado().codigoDoAutenticador(email));
    // One pre-entrada request across both code attempts: the code step reuses the work done for
    // the password.
    EXPECT_EQ(servidor.pedidos(QStringLiteral("POST"), QStringLiteral("/v1/conta/pre-entrada")).size(), 1)
        << "the password was stretched once";
    EXPECT_TRUE(sobreposicoes.contains(QStringLiteral("Entrando")));
    EXPECT_EQ(sobreposicoes.last(), QStringLiteral("-"));
    (void)segredo;
}

TEST_F(Entrada, GoogleDeContaNovaVaiParaACriacaoComAResposta)
{
    ASSERT_TRUE(mostrarEntrada());
    clicar(QStringLiteral("botaoGoogle"));
    // abertos collects the URLs the window asked to open; one click opens exactly one, with path
    // and app=mac checked.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.first().path(), QStringLiteral("/entrar/social/google"));
    EXPECT_EQ(QUrlQuery(abertos.first()).queryItemValue(QStringLiteral("app")), QStringLiteral("mac"));
    avancar(500);
    EXPECT_TRUE(visivel(QStringLiteral("aguardandoNoSafari")));
    EXPECT_FALSE(achar<QQuickItem>(QStringLiteral("botaoGoogle"))->isVisible());
    EXPECT_EQ(achar(QStringLiteral("tituloDoAguardo"))->property("text").toString(),
              QStringLiteral("Continue no navegador"));
    EXPECT_EQ(achar(QStringLiteral("explicacaoDoAguardo"))->property("text").toString(),
              QStringLiteral("Escolha a sua conta Google para continuar."));
    capturar(QStringLiteral("entrada-aguardando-google"));

    // The callback built for the given address uses the app's own scheme and is handed to the
    // shared receiver, as an incoming link would be.
    const QUrl retorno = retornoDaPagina(QStringLiteral("nova@exemplo.com"));
    EXPECT_EQ(retorno.scheme(), QStringLiteral("corvane"));
    EXPECT_TRUE(EntradaPeloSafari::compartilhada().receber(retorno));
    // A new-account answer moves to the key "criar-" followed by the e-mail, i.e. the creation
    // wizard for that address.
    ASSERT_TRUE(esperarAte([&] { return chave() == QStringLiteral("criar-nova@exemplo.com"); }));
    assentar();
    QObject *navegacao = acharObjeto(QStringLiteral("navegacaoDaConta"));
    EXPECT_EQ(navegacao->property("caso").toString(), QStringLiteral("criar"));
    // The wizard is made with the answer (its e-mail needs no confirmation) and the navigation.
    QObject *criacao = telaAtual();
    ASSERT_TRUE(criacao);
    // The real wizard, on its data step with the provider's e-mail (no e-mail step to come).
    auto *modeloDaCriacao = acharObjeto(QStringLiteral("modeloDaCriacao"));
    ASSERT_TRUE(modeloDaCriacao);
    EXPECT_TRUE(modeloDaCriacao->property("temSocial").toBool());
    EXPECT_EQ(modeloDaCriacao->property("nomeDaEtapa").toString(), QStringLiteral("dados"));
    EXPECT_EQ(modeloDaCriacao->property("email").toString(), QStringLiteral("nova@exemplo.com"));
    // The wizard holds the answer as RespostaSocialNaTela, carrying status, e-mail, suggested name
    // and a non-empty social token.
    const auto social = criacao->property("social").value<RespostaSocialNaTela>();
    EXPECT_EQ(social.situacao(), QStringLiteral("nova"));
    EXPECT_EQ(social.email(), QStringLiteral("nova@exemplo.com"));
    EXPECT_EQ(social.nomeSugerido(), QStringLiteral("Ana Souza"));
    EXPECT_FALSE(social.resposta.tokenSocial.isEmpty());
    // The wizard's tela is the same navigation object, and the sign-in form no longer exists.
    EXPECT_EQ(criacao->property("tela").value<QObject *>(), navegacao);
    EXPECT_FALSE(existe(QStringLiteral("formularioDeEntradaNoMac"))) << "the form was replaced";
    // The last social request to the server named the provider whose button was clicked.
    const auto corpo = servidor.pedidos(QStringLiteral("POST"), QStringLiteral("/v1/conta/social")).last().json();
    EXPECT_EQ(corpo.value(QStringLiteral("provedor")).toString(), QStringLiteral("google"));
}

TEST_F(Entrada, CartaoDoAguardoSaiComOTextoDoSeuProvedor)
{
    ASSERT_TRUE(mostrarEntrada());
    const struct {
        const char *botao;
        QString texto;
    } casos[] = {
        {"botaoApple", QStringLiteral("Entre com a sua conta Apple. Se o computador pedir, use a senha do computador.")},
        {"botaoPasskey", QStringLiteral("Confirme com a sua passkey e volte para o Corvane.")},
        {"botaoGoogle", QStringLiteral("Escolha a sua conta Google para continuar.")},
    };
    // For each provider: open the wait, check its text, cancel, and check the text does not change
    // while the card fades out.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.botao);
        clicar(QString::fromLatin1(caso.botao));
        avancar(500);
        auto *cartao = achar<QQuickItem>(QStringLiteral("aguardandoNoSafari"));
        QObject *explicacao = achar(QStringLiteral("explicacaoDoAguardo"));
        EXPECT_EQ(explicacao->property("text").toString(), caso.texto);
        clicar(QStringLiteral("botaoCancelarAguardo"));
        // While it fades out, the card still reads as it did.
        for (int i = 0; i < 12; ++i) {
            avancar(16);
            if (cartao->isVisible()) {
                EXPECT_EQ(explicacao->property("text").toString(), caso.texto) << i;
            }
        }
        EXPECT_TRUE(cartao->isVisible()) << "still leaving after 192 ms";
        if (QString::fromLatin1(caso.botao) == QLatin1String("botaoApple"))
            capturar(QStringLiteral("entrada-aguardo-saindo"));
        assentar();
        EXPECT_FALSE(cartao->isVisible());
    }
}

TEST_F(Entrada, RespostaComAMesmaChaveChegaAoAssistenteNaTela)
{
    ASSERT_TRUE(mostrarEntrada(QSize(899, 900)));
    clicar(QStringLiteral("botaoCriarConta"));
    assentar();
    ASSERT_EQ(chave(), QStringLiteral("criar-"));
    QObject *assistente = telaAtual();
    QObject *modeloDaCriacao = acharObjeto(QStringLiteral("modeloDaCriacao"));
    ASSERT_TRUE(assistente && modeloDaCriacao);
    EXPECT_FALSE(modeloDaCriacao->property("temSocial").toBool());

    // An answer for a new account whose e-mail is empty: the key stays "criar-", so the wizard
    // on display takes it in place, with no transition.
    RespostaSocial resposta;
    resposta.situacao = QStringLiteral("nova");
    resposta.tokenSocial = QStringLiteral("token");
    // Delivered straight to the navigation's aoIdentificar as a QVariant, bypassing the browser
    // callback.
    QMetaObject::invokeMethod(acharObjeto(QStringLiteral("navegacaoDaConta")), "aoIdentificar",
                              Q_ARG(QVariant, QVariant::fromValue(RespostaSocialNaTela{resposta})));
    // With an empty e-mail the key stays "criar-", so the wizard already shown takes the answer
    // instead of a new one being made.
    EXPECT_EQ(chave(), QStringLiteral("criar-"));
    EXPECT_EQ(telaAtual(), assistente) << "the same wizard, not a new one";
    EXPECT_TRUE(modeloDaCriacao->property("temSocial").toBool());
    EXPECT_EQ(assistente->property("social").value<RespostaSocialNaTela>().situacao(), QStringLiteral("nova"));
    EXPECT_FALSE(visivel(QStringLiteral("campoDoEmail"))) << "the answer's account needs no e-mail field";
    assentar();
    capturar(QStringLiteral("criar-conta-resposta-na-mesma-tela"));
}

TEST_F(Entrada, AppleDeContaExistentePedeASenhaDoCofre)
{
    semearConta(email, senha);
    ASSERT_TRUE(mostrarEntrada());
    clicar(QStringLiteral("botaoApple"));
    avancar(500);
    EXPECT_EQ(achar(QStringLiteral("explicacaoDoAguardo"))->property("text").toString(),
              QStringLiteral("Entre com a sua conta Apple. Se o computador pedir, use a senha do computador."));
    capturar(QStringLiteral("entrada-aguardando-apple"));
    ASSERT_TRUE(EntradaPeloSafari::compartilhada().receber(retornoDaPagina(email)));
    // An existing account's answer goes to the key "social-" followed by its e-mail: the
    // vault-password screen.
    ASSERT_TRUE(esperarAte([&] { return chave() == QStringLiteral("social-") + email; }));
    assentar();
    QObject *senhaSocial = modelo("senhaDaContaSocialNoMac");
    ASSERT_TRUE(senhaSocial);
    EXPECT_EQ(senhaSocial->property("titulo").toString(), QStringLiteral("Sua senha do Corvane"));
    EXPECT_EQ(senhaSocial->property("texto").toString(),
              QStringLiteral("Você está entrando como ana@exemplo.com. A senha do Corvane é a que abre o seu cofre."));
    auto *botao = achar<QQuickItem>(QStringLiteral("botaoEntrar"));
    EXPECT_FALSE(botao->isEnabled());
    // Disabled yet drawn at full opacity here, unlike the sign-in form, where a disabled button
    // drops to 0.5.
    EXPECT_DOUBLE_EQ(botao->opacity(), 1) << "not dimmed on this screen";
    capturar(QStringLiteral("senha-social-vazia"));

    preencher(QStringLiteral("campoDaSenha"), QStringLiteral("outra senha"));
    conferirReturn(QStringLiteral("na senha social"));
    clicar(QStringLiteral("botaoEntrar"));
    ASSERT_TRUE(esperarAte([&] { return !senhaSocial->property("erro").toString().isEmpty(); }));
    EXPECT_EQ(senhaSocial->property("senha").toString(), QString());
    // After a refusal by click, the keyboard goes back to the emptied password field.
    EXPECT_TRUE(entradaFocada(QStringLiteral("campoDaSenha"))) << "the clicked button does not keep the keyboard";
    assentar(); // the line's fade-in
    capturar(QStringLiteral("senha-social-erro"));

    preencher(QStringLiteral("campoDaSenha"), senha);
    tecla(Qt::Key_Return);
    ASSERT_TRUE(esperarAte([&] { return estado->fase() == EstadoDoApp::Fase::aberto; }));
    const auto corpo = servidor.pedidos(QStringLiteral("POST"), QStringLiteral("/v1/sessao")).last().json();
    // The session request for this path carries the social token along with the password.
    EXPECT_TRUE(corpo.contains(QStringLiteral("tokenSocial")));
}

TEST_F(Entrada, VoltarDaSenhaSocialLevaAoFormularioVazio)
{
    semearConta(email, senha);
    ASSERT_TRUE(mostrarEntrada(QSize(899, 780)));
    // Text typed before the social path is not restored on coming back: the form returns empty.
    preencher(QStringLiteral("campoDoEmail"), QStringLiteral("digitado@exemplo.com"));
    clicar(QStringLiteral("botaoApple"));
    ASSERT_TRUE(EntradaPeloSafari::compartilhada().receber(retornoDaPagina(email)));
    ASSERT_TRUE(esperarAte([&] { return chave() == QStringLiteral("social-") + email; }));
    assentar();
    clicar(QStringLiteral("botaoVoltar"));
    assentar();
    EXPECT_EQ(chave(), QStringLiteral("entrar"));
    QObject *entrada = modelo("formularioDeEntradaNoMac");
    ASSERT_TRUE(entrada);
    EXPECT_EQ(entrada->property("email").toString(), QString());
    EXPECT_FALSE(existe(QStringLiteral("senhaDaContaSocialNoMac")));

    clicar(QStringLiteral("botaoCriarConta"));
    assentar();
    EXPECT_EQ(chave(), QStringLiteral("criar-"));
    // The wizard opened from the button gets no answer: its social property is an invalid
    // QVariant.
    EXPECT_FALSE(telaAtual()->property("social").isValid());
}

TEST_F(Entrada, PasskeyAbreOCofre)
{
    const QByteArray chaveDoCofre = semearConta(email, senha);
    const QString id = QStringLiteral("nota-1");
    // A sealed item gives the vault something a passkey's key can be checked against.
    servidor.estado().gravarItem(email, id, QStringLiteral("nota"),
                                 Cripto::selarEnvelope("{}", chaveDoCofre, Cripto::rotuloDoItem(id)));
    ASSERT_TRUE(mostrarEntrada());
    QObject *botoes = acharObjeto(QStringLiteral("botoesSociais"))->property("modelo").value<QObject *>();

    // A key that opens none of the vault's items: refused in words, and the buttons stay.
    servidor.estado().registrarPasskey(email, Cripto::bytesAleatorios(32));
    clicar(QStringLiteral("botaoPasskey"));
    ASSERT_TRUE(EntradaPeloSafari::compartilhada().receber(retornoDaPagina(email)));
    ASSERT_TRUE(esperarAte([&] { return !botoes->property("erro").toString().isEmpty(); }));
    avancar(600);
    EXPECT_TRUE(visivel(QStringLiteral("erroDosBotoesSociais")));
    EXPECT_EQ(botoes->property("erro").toString(),
              QStringLiteral("A chave dessa passkey não abre os itens do seu cofre. Entre com a sua senha."));
    EXPECT_TRUE(visivel(QStringLiteral("botaoPasskey")));

    // Registered again with the real vault key, so the next attempt opens the vault.
    servidor.estado().registrarPasskey(email, chaveDoCofre);
    // Cleared so the count below covers only this click's URL.
    abertos.clear();
    clicar(QStringLiteral("botaoPasskey"));
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.first().path(), QStringLiteral("/entrar/mac"));
    // The URL carries exactly one query item.
    EXPECT_EQ(QUrlQuery(abertos.first()).queryItems().size(), 1) << "only the key";
    avancar(500);
    capturar(QStringLiteral("entrada-aguardando-passkey"));
    const QUrl retorno = retornoDaPagina(email);
    EXPECT_EQ(retorno.host(), QStringLiteral("passkey"));
    ASSERT_TRUE(EntradaPeloSafari::compartilhada().receber(retorno));
    ASSERT_TRUE(esperarAte([&] { return estado->fase() == EstadoDoApp::Fase::aberto; }));
    ASSERT_TRUE(estado->conta());
    EXPECT_EQ(estado->conta()->email, email);
}

TEST_F(Entrada, CancelarEAbrirDeNovoAEspera)
{
    ASSERT_TRUE(mostrarEntrada());
    QObject *botoes = acharObjeto(QStringLiteral("botoesSociais"))->property("modelo").value<QObject *>();
    clicar(QStringLiteral("botaoApple"));
    avancar(500);
    ASSERT_TRUE(visivel(QStringLiteral("aguardandoNoSafari")));
    clicar(QStringLiteral("botaoAbrirDeNovo"));
    ASSERT_EQ(abertos.size(), 2);
    // Reopening opens the very same URL again while the wait stays shown.
    EXPECT_EQ(abertos[1], abertos[0]);
    EXPECT_TRUE(visivel(QStringLiteral("aguardandoNoSafari")));

    clicar(QStringLiteral("botaoCancelarAguardo"));
    avancar(600);
    EXPECT_FALSE(achar<QQuickItem>(QStringLiteral("aguardandoNoSafari"))->isVisible());
    EXPECT_TRUE(visivel(QStringLiteral("botaoApple")));
    EXPECT_EQ(botoes->property("erro").toString(), QString());

    // The page reports that the person gave up: silent as well.
    clicar(QStringLiteral("botaoGoogle"));
    avancar(500);
    // A callback reporting cancellation hides the wait and shows no error line.
    ASSERT_TRUE(EntradaPeloSafari::compartilhada().receber(QUrl(QStringLiteral("corvane://social?erro=cancelado"))));
    avancar(600);
    EXPECT_TRUE(visivel(QStringLiteral("botaoGoogle")));
    EXPECT_EQ(botoes->property("erro").toString(), QString());

    // A callback the application cannot use: the one line.
    clicar(QStringLiteral("botaoGoogle"));
    // A callback with only a token cannot be used: the buttons show the error line and the screen
    // stays on "entrar".
    ASSERT_TRUE(EntradaPeloSafari::compartilhada().receber(QUrl(QStringLiteral("corvane://social?token=t"))));
    avancar(600);
    EXPECT_EQ(botoes->property("erro").toString(),
              QStringLiteral("Não foi possível continuar com essa conta. Tente de novo."));
    capturar(QStringLiteral("entrada-erro-social"));
    EXPECT_EQ(chave(), QStringLiteral("entrar"));
}

} // namespace

namespace {

// The person cancelled the wait, then finished on the page anyway: the callback arrives with
// nothing waiting, and the buttons on screen finish it.
TEST_F(Entrada, PasskeyQueChegaDepoisDeCancelarAindaAbreOCofre)
{
    const QByteArray chaveDoCofre = semearConta(email, senha);
    // Registered with the vault key so the callback arriving after the cancel can still open the
    // vault.
    servidor.estado().registrarPasskey(email, chaveDoCofre);
    ASSERT_TRUE(mostrarEntrada());
    clicar(QStringLiteral("botaoPasskey"));
    avancar(500);
    clicar(QStringLiteral("botaoCancelarAguardo"));
    avancar(600);
    ASSERT_TRUE(visivel(QStringLiteral("botaoPasskey")));
    // Delivered after the wait was cancelled, when nothing is waiting for it.
    ASSERT_TRUE(EntradaPeloSafari::compartilhada().receber(retornoDaPagina(email)));
    ASSERT_TRUE(esperarAte([&] { return estado->fase() == EstadoDoApp::Fase::aberto; }));
    // Afterwards the stored stray callback is empty: the buttons consumed it.
    EXPECT_FALSE(EntradaPeloSafari::compartilhada().retornoAvulso()) << "taken";
}

} // namespace
