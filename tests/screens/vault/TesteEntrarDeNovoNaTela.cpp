// The re-sign-in sheet over the vault window, against the development server: the password
// step, the authenticator step, a passkey-only account and the browser wait.
#include "SincroniaNaTela.h"

#include "state/EntradaPeloSafari.h"
#include "support/Executar.h"

#include <QAccessible>
#include <QEventLoop>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

class EntrarDeNovoNaTela : public SincroniaNaTela {
protected:
    void SetUp() override
    {
        SincroniaNaTela::SetUp();
        // The opener is replaced for every test in this fixture, so a passkey click records its
        // URL in `abertos` and opens no browser. The tests count these entries and read the page's
        // `chave` from the last one.
        EntradaPeloSafari::compartilhada().definirAbridor([this](const QUrl &url) { abertos.append(url); });
    }

    // The vault window with an ended session and the sheet up (asked for from the keyboard on
    // the banner's button `pelaFaixa`).
    void abrirFolhaComSessaoEncerrada(bool pelaFaixa = false)
    {
        abrirComSincronia();
        esperarOciosoELimpar();
        estado->aoIrParaSegundoPlano(); // the loop stays out of the way
        estado->sessaoFoiEncerrada();
        // The 800 ms advance runs between ending the session and looking up the banner's button,
        // so the banner item is queried only after that time has passed.
        avancar(800);
        // Focusing the banner's button before asking for the sheet lets the password test check,
        // at its end, where the keyboard lands once that button is gone.
        if (pelaFaixa)
            item(QStringLiteral("faixaDeEntrarDeNovo"))->findChild<QQuickItem *>(QStringLiteral("botaoDaFaixa"))->forceActiveFocus();
        pedirFolha();
        // An ASSERT inside a void helper only returns from the helper. The calling test still runs
        // its next lines, so its own checks must tolerate a sheet that never opened.
        ASSERT_TRUE(visivel(QStringLiteral("cartaoDeEntrarDeNovo")));
    }
    // The sheet's model is looked up by name on each call. Its properties `enviando`, `erro`,
    // `pedeCodigo` and `noSafari` are what the waits and checks below read.
    QObject *modelo() { return acharObjeto(QStringLiteral("modeloDeEntrarDeNovo")); }
    bool entrarHabilitado() { return item(QStringLiteral("botaoEntrar"))->isEnabled(); }
    void entrar()
    {
        clicar(item(QStringLiteral("botaoEntrar")));
        // Either condition ends the wait: a success closes the sheet, while a refusal leaves it
        // open with `enviando` back to false. The events and the 400 ms that follow let the result
        // reach the items before anything is checked.
        EXPECT_TRUE(esperarAte([this] { return !folhaAberta() || !modelo()->property("enviando").toBool(); }));
        QCoreApplication::processEvents();
        avancar(400);
    }
    QString erro() { return modelo()->property("erro").toString(); }
    // What the development site answers when the person confirms the passkey of `email` for
    // the page last opened: the callback address it redirects to.
    QUrl confirmarPasskey()
    {
        // `abertos.last()` must exist, so this is only called after "Usar passkey" opened a page.
        // The `chave` taken from that page ties the confirmation to the wait that is pending.
        QUrl continuar = servidor.endereco().resolved(QUrl(QStringLiteral("/entrar/mac/continuar")));
        QUrlQuery consulta;
        consulta.addQueryItem(QStringLiteral("chave"), QUrlQuery(abertos.last()).queryItemValue(QStringLiteral("chave")));
        consulta.addQueryItem(QStringLiteral("email"), email);
        continuar.setQuery(consulta);
        QNetworkAccessManager rede;
        QNetworkRequest pedido(continuar);
        pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // Declared after `rede`, the reply is destroyed first, before the manager that made it.
        std::unique_ptr<QNetworkReply> resposta(rede.get(pedido));
        QEventLoop laco;
        QObject::connect(resposta.get(), &QNetworkReply::finished, &laco, &QEventLoop::quit);
        // The ten-second timer bounds the loop. If it fires first, the 303 check fails and the
        // returned URL comes from whatever Location the unfinished reply holds.
        QTimer::singleShot(10000, &laco, &QEventLoop::quit);
        laco.exec();
        EXPECT_EQ(resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 303);
        return QUrl::fromEncoded(resposta->rawHeader("Location"));
    }

    // Every URL the opener was asked for, in order. It is cleared when a test needs to count
    // clicks afresh.
    QList<QUrl> abertos;
};

TEST_F(EntrarDeNovoNaTela, SenhaErradaRecomecaESenhaCertaSincronizaEFecha)
{
    // Opened from the banner, so the final focus check has a button that leaves with the banner.
    abrirFolhaComSessaoEncerrada(true);
    EXPECT_EQ(texto(QStringLiteral("tituloDaFolha")), QStringLiteral("Entre de novo"));
    EXPECT_EQ(texto(QStringLiteral("emailDaFolha")), email);
    EXPECT_EQ(texto(QStringLiteral("explicacaoDaFolha")),
              QStringLiteral("Digite a senha do Corvane ou use a passkey para o computador abrir e sincronizar tudo o "
                             "que está na sua conta."));
    EXPECT_TRUE(visivel(QStringLiteral("campoDaSenha")));
    EXPECT_TRUE(visivel(QStringLiteral("divisorOu")));
    EXPECT_TRUE(visivel(QStringLiteral("botaoUsarPasskey")));
    EXPECT_FALSE(entrarHabilitado()) << "Return with an empty password does nothing";
    capturar(QStringLiteral("entrar-de-novo-senha"));

    preencher(QStringLiteral("campoDaSenha"), QStringLiteral("senha errada"));
    EXPECT_TRUE(entrarHabilitado());
    // With "Entrar" ready, the keyboard stays in the sheet and Return on "Usar passkey" or "Agora
    // não" presses that button only.
    conferirTab(QStringLiteral("na folha"), {QStringLiteral("Senha do Corvane"), QStringLiteral("Usar passkey"), QStringLiteral("Agora não"), QStringLiteral("Entrar")});
    conferirReturn(QStringLiteral("na folha"));
    entrar();
    // A refused password keeps the sheet open with a non-empty error and sends the person back to
    // an empty password field rather than on to the code step.
    EXPECT_TRUE(folhaAberta());
    EXPECT_FALSE(erro().isEmpty());
    EXPECT_TRUE(visivel(QStringLiteral("erroDaFolha")));
    // Spoken as the window's notification: within the sheet, a screen reader names the sheet first.
    if (qEnvironmentVariableIsSet("CORVANE_ACESSIBILIDADE")) { // the programs' accessible items, as ctest runs it
        // The loop walks from the error label's interface up through `parent()` until it reaches
        // null, so any Dialog ancestor fails the test.
        for (auto *acima = QAccessible::queryAccessibleInterface(item(QStringLiteral("erroDaFolha"))); acima; acima = acima->parent())
            EXPECT_NE(acima->role(), QAccessible::Dialog);
    }
    EXPECT_EQ(textoDoCampo(QStringLiteral("campoDaSenha")), QString());
    EXPECT_FALSE(modelo()->property("pedeCodigo").toBool());
    // The button that was clicked does not keep the keyboard: the emptied field has it, with
    // its caret, and what the user types next lands there.
    auto *entrada = item(QStringLiteral("campoDaSenha"))->findChild<QQuickItem *>(QStringLiteral("entrada"));
    ASSERT_NE(entrada, nullptr);
    EXPECT_TRUE(entrada->hasActiveFocus());
    // The global blink time is saved and set back after the capture; otherwise the zero would stay
    // in force for the rest of the process.
    const int piscar = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0); // a caret that does not blink, for the picture
    avancar(50);
    capturar(QStringLiteral("entrar-de-novo-senha-errada"));
    QGuiApplication::styleHints()->setCursorFlashTime(piscar);
    digitar(QStringLiteral("abc"));
    EXPECT_EQ(textoDoCampo(QStringLiteral("campoDaSenha")), QStringLiteral("abc"));

    // What failed while the session was over is not shown as a failed sync once signed in again.
    servidor.falharProximas(1, Servidor::Falha::erro(500, QStringLiteral("erro-interno")), QStringLiteral("GET"),
                            QStringLiteral("/v1/cofre"));
    // One sync is made to fail while the session is over, so `falhouAoSincronizar` is true before
    // the correct password goes in.
    Testes::executar(cofre().sincronizar());
    ASSERT_TRUE(cofre().falhouAoSincronizar());
    // The spy counts any change of the failure line's visibility during sign-in. Zero means the
    // line neither appeared nor flickered.
    QSignalSpy mostrada(item(QStringLiteral("linhaDaFalha")), &QQuickItem::visibleChanged);
    preencher(QStringLiteral("campoDaSenha"), senhaDaConta);
    entrar();
    EXPECT_EQ(mostrada.size(), 0);
    EXPECT_FALSE(folhaAberta());
    EXPECT_FALSE(estado->precisaEntrarDeNovo());
    EXPECT_EQ(avisoAtual(), QStringLiteral("Sincronizado"));
    EXPECT_EQ(estado->avisos()->atual()->simbolo, QStringLiteral("checkmark.icloud.fill"));
    // The banner's button that opened it went with the banner: the keyboard is in the section.
    avancar(800);
    QQuickItem *foco = janela()->activeFocusItem();
    // The focused item must be reachable by Tab and lie inside `conteudoDaSecao`. The message
    // prints its object name, or "nenhum" when nothing has focus.
    EXPECT_TRUE(foco && foco->activeFocusOnTab() && item(QStringLiteral("conteudoDaSecao"))->isAncestorOf(foco))
        << (foco ? foco->objectName().toStdString() : "nenhum");
}

TEST_F(EntrarDeNovoNaTela, SemSincroniaDepoisDeEntrarOAvisoEhNeutro)
{
    abrirFolhaComSessaoEncerrada();
    // Here the sync after sign-in fails as well. So the notice is the neutral "Você entrou de
    // novo." rather than "Sincronizado", and the failure line does show.
    servidor.falharProximas(-1, Servidor::Falha::erro(500, QStringLiteral("erro-interno")), QStringLiteral("GET"),
                            QStringLiteral("/v1/cofre"));
    preencher(QStringLiteral("campoDaSenha"), senhaDaConta);
    entrar();
    EXPECT_FALSE(folhaAberta());
    EXPECT_FALSE(estado->precisaEntrarDeNovo());
    EXPECT_EQ(avisoAtual(), QStringLiteral("Você entrou de novo."));
    EXPECT_TRUE(cofre().falhouAoSincronizar());
    EXPECT_TRUE(visivel(QStringLiteral("linhaDaFalha"))) << "the status line reports the failure";
}

TEST_F(EntrarDeNovoNaTela, EtapaDoCodigoPedeSeisDigitosERecusaOCodigoErradoSemPedirASenha)
{
    // With the authenticator on for `email`, a correct password leads to the code step instead of
    // closing the sheet.
    servidor.estado().ligarAutenticador(email);
    abrirFolhaComSessaoEncerrada();
    preencher(QStringLiteral("campoDaSenha"), senhaDaConta);
    entrar();
    ASSERT_TRUE(modelo()->property("pedeCodigo").toBool());
    EXPECT_EQ(texto(QStringLiteral("tituloDaFolha")), QStringLiteral("Código do autenticador"));
    EXPECT_EQ(texto(QStringLiteral("explicacaoDaFolha")), QStringLiteral("Digite os seis números do seu app autenticador."));
    EXPECT_TRUE(visivel(QStringLiteral("campoDoCodigo")));
    EXPECT_FALSE(visivel(QStringLiteral("campoDaSenha")));
    EXPECT_FALSE(visivel(QStringLiteral("blocoDaPasskey")));
    EXPECT_EQ(textoDoCampo(QStringLiteral("campoDoCodigo")), QString());
    EXPECT_EQ(erro(), QString());
    capturar(QStringLiteral("entrar-de-novo-codigo"));

    // Only six digits enable "Entrar", whatever separator sits between them. "12345" and "1234567"
    // have five and seven digits, and "12 34 5" still has five. "12 34 56" and "123-456" have six.
    const std::pair<const char *, bool> digitados[] = {
        {"12345", false}, {"1234567", false}, {"12 34 5", false}, {"12 34 56", true}, {"123-456", true},
    };
    for (const auto &[digitado, pronto] : digitados) {
        preencher(QStringLiteral("campoDoCodigo"), QString::fromLatin1(digitado));
        EXPECT_EQ(entrarHabilitado(), pronto) << digitado;
    }

    const QString certo = servidor.estado().codigoDoAutenticador(email);
    // The wrong code must differ from the right one: "000000" unless that is the current code, in
    // which case "111111".
    const QString errado = certo == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    // The request log is cleared so the pre-sign-in check below sees only what the wrong-code
    // attempt sent.
    servidor.limparPedidos();
    preencher(QStringLiteral("campoDoCodigo"), errado);
    entrar();
    EXPECT_TRUE(folhaAberta());
    EXPECT_TRUE(modelo()->property("pedeCodigo").toBool()) << "still on the code step";
    EXPECT_FALSE(erro().isEmpty()) << "the server's message is shown";
    EXPECT_EQ(textoDoCampo(QStringLiteral("campoDoCodigo")), QString());
    EXPECT_TRUE(servidor.pedidos(QStringLiteral("POST"), QStringLiteral("/v1/conta/pre-entrada")).isEmpty())
        << "the password is not stretched again";
    capturar(QStringLiteral("entrar-de-novo-codigo-errado"));

    // Typed with a space between the halves: only the digits are sent.
    preencher(QStringLiteral("campoDoCodigo"), certo.left(3) + QLatin1Char(' ') + certo.mid(3));
    entrar();
    EXPECT_FALSE(folhaAberta());
    EXPECT_FALSE(estado->precisaEntrarDeNovo());
    const auto sessoes = servidor.pedidos(QStringLiteral("POST"), QStringLiteral("/v1/sessao"));
    ASSERT_FALSE(sessoes.isEmpty());
    // The last session request must hold the six digits as one quoted JSON string, for example
    // "123456" in quotes, so neither the typed space nor the halves reach the server.
    EXPECT_TRUE(sessoes.last().corpo.contains(("\"" + certo + "\"").toUtf8()));
}

TEST_F(EntrarDeNovoNaTela, ContaSoComPasskeyNaoTemSenhaNemEntrar)
{
    // The steps are built by hand instead of calling the helper, because `somentePasskey()` has to
    // take effect before the session ends.
    abrirComSincronia();
    esperarOciosoELimpar();
    estado->aoIrParaSegundoPlano();
    somentePasskey();
    estado->sessaoFoiEncerrada();
    pedirFolha();
    EXPECT_EQ(texto(QStringLiteral("explicacaoDaFolha")),
              QStringLiteral("Confirme com a sua passkey no navegador para o computador abrir e sincronizar tudo o que "
                             "está na sua conta."));
    EXPECT_FALSE(visivel(QStringLiteral("campoDaSenha")));
    EXPECT_FALSE(visivel(QStringLiteral("divisorOu")));
    EXPECT_FALSE(visivel(QStringLiteral("botaoEntrar")));
    EXPECT_TRUE(visivel(QStringLiteral("botaoUsarPasskey")));
    capturar(QStringLiteral("entrar-de-novo-so-passkey"));
}

TEST_F(EntrarDeNovoNaTela, EsperaNoNavegadorReabreECancelaSemErro)
{
    abrirFolhaComSessaoEncerrada();
    clicar(item(QStringLiteral("botaoUsarPasskey")));
    avancar(300);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.first().path(), QStringLiteral("/entrar/mac"));
    EXPECT_TRUE(visivel(QStringLiteral("esperaDaPasskey")));
    EXPECT_FALSE(visivel(QStringLiteral("botaoUsarPasskey")));
    EXPECT_EQ(texto(QStringLiteral("textoDaEspera")), QStringLiteral("Confirme com a sua passkey no navegador"));
    capturar(QStringLiteral("entrar-de-novo-no-navegador"));

    clicar(item(QStringLiteral("botaoAbrirDeNovo")));
    ASSERT_EQ(abertos.size(), 2);
    // "Abrir de novo" opens the same address again, with the same key, instead of starting a new
    // wait.
    EXPECT_EQ(abertos.at(1), abertos.at(0));
    // With a password typed, Return on "Abrir de novo" does not sign in with it.
    preencher(QStringLiteral("campoDaSenha"), QStringLiteral("senha"));
    conferirReturn(QStringLiteral("na espera"));

    // `retorno` is the callback address handed to `receber`. `erro` is the error the sheet must
    // then show; it is empty for a cancel.
    struct Caso {
        const char *retorno;
        QString erro;
    };
    const Caso casos[] = {
        {"corvane://passkey?erro=cancelado", QString()},
        {"corvane://passkey?envelope=nada", QStringLiteral("Não foi possível usar a passkey. Tente de novo.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.retorno);
        // The first case finds the wait still on from the earlier clicks. Each case ends the wait,
        // so the second case starts it again with the button.
        if (!modelo()->property("noSafari").toBool())
            clicar(item(QStringLiteral("botaoUsarPasskey")));
        // `receber` accepts both addresses: the cancel and the envelope the sheet cannot use. Only
        // the resulting error differs.
        EXPECT_TRUE(EntradaPeloSafari::compartilhada().receber(QUrl(QString::fromLatin1(caso.retorno))));
        EXPECT_TRUE(esperarAte([this] { return !modelo()->property("noSafari").toBool(); }));
        EXPECT_EQ(erro(), caso.erro);
        EXPECT_TRUE(folhaAberta());
    }
    capturar(QStringLiteral("entrar-de-novo-passkey-falhou"));

    // "Agora não" while waiting: the wait ends quietly and the sheet closes.
    clicar(item(QStringLiteral("botaoUsarPasskey")));
    ASSERT_TRUE(modelo()->property("noSafari").toBool());
    clicar(item(QStringLiteral("botaoAgoraNao")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(folhaAberta());
    // "Agora não" clears the pending wait on the shared object, yet the account still needs to
    // sign in again.
    EXPECT_FALSE(EntradaPeloSafari::compartilhada().aguardando().has_value());
    EXPECT_TRUE(estado->precisaEntrarDeNovo());
}

TEST_F(EntrarDeNovoNaTela, PasskeyConfirmadaNoNavegadorSincronizaEFecha)
{
    abrirFolhaComSessaoEncerrada();
    // The vault pointer is kept to show that a refused key leaves the same vault object in place.
    Cofre *const cofre = estado->cofre();
    // The page hands back another key for this vault: refused in words, the sheet stays.
    servidor.estado().registrarPasskey(email, Cripto::bytesAleatorios(32));
    clicar(item(QStringLiteral("botaoUsarPasskey")));
    EXPECT_TRUE(EntradaPeloSafari::compartilhada().receber(confirmarPasskey()));
    EXPECT_TRUE(esperarAte([this] { return !modelo()->property("noSafari").toBool(); }));
    EXPECT_EQ(erro(), QStringLiteral("Essa passkey entregou outra chave para este cofre. Nada foi mudado."));
    EXPECT_TRUE(folhaAberta());
    EXPECT_EQ(estado->cofre(), cofre);

    // Registering the vault's own key makes the next confirmation succeed.
    servidor.estado().registrarPasskey(email, chave);
    // Cleared so that the count of one refers to this click, and so that `confirmarPasskey` reads
    // this page's key.
    abertos.clear();
    clicar(item(QStringLiteral("botaoUsarPasskey")));
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(EntradaPeloSafari::compartilhada().receber(confirmarPasskey()));
    // A successful confirmation closes the sheet by itself; no "Entrar" press is involved.
    EXPECT_TRUE(esperarAte([this] { return !folhaAberta(); }));
    EXPECT_FALSE(estado->precisaEntrarDeNovo());
    EXPECT_EQ(avisoAtual(), QStringLiteral("Sincronizado"));
}
