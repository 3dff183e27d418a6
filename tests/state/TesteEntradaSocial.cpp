// Sign-in through the browser: an Apple or Google identity checked with the server, and a
// passkey whose session and vault key come back in an envelope built here exactly as the sign-in
// page builds it (P-256 key agreement, HKDF-SHA256, AES-256-GCM).
#include "AmbienteDoEstado.h"

#include "plataforma/Primitivas.h"
#include "state/EntradaPeloSafari.h"

#include <QFile>
#include <QSignalSpy>
#include <QUrlQuery>

namespace {

using Fase = EstadoDoApp::Fase;

// The page's half of the exchange: its own key pair, the key agreed with the application's
// public key, and the content sealed under the label.
QString envelopeDaPagina(const QByteArray &chavePublicaDoApp, const QByteArray &conteudo)
{
    // The one label serves both as the HKDF info and as the AES-GCM associated data, so both
    // halves of the exchange must use the application's constant.
    const QByteArray rotulo(EntradaPeloSafari::rotuloDoEnvelope);
    // A fresh P-256 pair for each envelope; its public half travels as the envelope's first part
    // so the application can agree on the same secret.
    const Primitivas::ParP256 daPagina;
    const std::optional<QByteArray> segredo = daPagina.acordo(chavePublicaDoApp);
    // When the application's key is refused, an empty envelope is returned and the callback
    // carries nothing to open.
    if (!segredo)
        return {};
    // HKDF with an empty salt yields 32 bytes, the key size of AES-256.
    const QByteArray chave = Primitivas::hkdfSha256(*segredo, {}, rotulo, 32);
    // 12 random bytes, the usual GCM nonce length; a new one for each seal.
    const QByteArray nonce = Cripto::bytesAleatorios(12);
    // Envelope format: page public key, nonce and sealed content, each base64url, joined by dots.
    return Cripto::codificarBase64URL(daPagina.chavePublica()) + QLatin1Char('.') + Cripto::codificarBase64URL(nonce) +
           QLatin1Char('.') + Cripto::codificarBase64URL(Primitivas::selarAesGcm(conteudo, chave, nonce, rotulo));
}

} // namespace

// Each test starts with one account seeded on the test server, kept in `semeada` for its email,
// password and vault key.
class EntradaSocial : public TesteDoEstado {
protected:
    void SetUp() override
    {
        TesteDoEstado::SetUp();
        semeada = semearConta();
    }

    // A passkey sign-in of `email` through the browser exchange: the page opened, the envelope
    // sent back on the callback, and the result read.
    EntradaPeloSafari::Resultado::Cofre passkey(const QString &email, const QByteArray &chave)
    {
        EntradaPeloSafari safari;
        QList<QUrl> abertos;
        // No browser is opened: the opener only records each URL it is handed.
        safari.definirAbridor([&abertos](const QUrl &url) { abertos.append(url); });
        // The task opens the page before it first suspends, which is why the opened URL can be
        // checked on the next lines; it finishes only after `receber` takes the callback.
        QCoro::Task<EntradaPeloSafari::Resultado> espera =
            safari.esperar(QStringLiteral("passkey"), QStringLiteral("entrar/mac"));
        EXPECT_EQ(abertos.size(), 1);
        if (abertos.isEmpty())
            return {};
        const QUrlQuery consulta(abertos.first());
        EXPECT_EQ(abertos.first().path(), QStringLiteral("/entrar/mac"));
        // The page URL must carry exactly one query item, the application's public key under
        // "chave".
        EXPECT_EQ(consulta.queryItems().size(), 1) << "só a chave";

        // What the page would send back: a fresh server session for this email and the vault key
        // in base64url.
        const QJsonObject conteudo{{QStringLiteral("sessao"), servidor.estado().abrirSessao(email)},
                                   {QStringLiteral("chaveDoCofre"), Cripto::codificarBase64URL(chave)}};
        const QString envelope = envelopeDaPagina(
            Cripto::decodificarBase64URL(consulta.queryItemValue(QStringLiteral("chave"))),
            QJsonDocument(conteudo).toJson(QJsonDocument::Compact));
        // The envelope comes back on the application's own URL scheme, as the page's redirect
        // would bring it.
        EXPECT_TRUE(safari.receber(QUrl(QStringLiteral("corvane://passkey?envelope=") + envelope)));
        const EntradaPeloSafari::Resultado resultado = Testes::executar(std::move(espera));
        EXPECT_TRUE(resultado.cofre());
        // On failure an empty Cofre is returned, so the caller's checks fail rather than
        // dereference nothing.
        return resultado.cofre() ? *resultado.cofre() : EntradaPeloSafari::Resultado::Cofre{};
    }

    ContaSemeada semeada;
};

// A new Apple identity with no name passed comes back as "nova", with no suggested name; the
// overlay shows "Conferindo" then clears, and the request body holds only provider, token and
// nonce.
TEST_F(EntradaSocial, IdentidadeNovaVaiParaOCadastroSemNomeQuandoOCallbackNaoTraz)
{
    EstadoDoApp &iniciado = estadoIniciado();
    QStringList titulos;
    // Records every change of the working overlay: its title, or an empty string when it clears.
    QObject::connect(&iniciado, &EstadoDoApp::trabalhandoMudou, &iniciado, [&] {
        titulos.append(iniciado.trabalhando() ? iniciado.trabalhando()->titulo : QString());
    });
    // The token is bound to nonce "n", the same nonce then passed to the sign-in.
    const QString token = servidor.estado().cunharTokenDeIdentidade(
        QStringLiteral("apple"), QStringLiteral("nova@exemplo.com"), QStringLiteral("n"));
    const RespostaSocial resposta =
        Testes::executar(iniciado.entrarComProvedor(QStringLiteral("apple"), token, QStringLiteral("n"), std::nullopt));
    EXPECT_EQ(resposta.situacao, QStringLiteral("nova"));
    EXPECT_EQ(resposta.email, QStringLiteral("nova@exemplo.com"));
    EXPECT_FALSE(resposta.nomeSugerido);
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Conferindo"), QString()}));
    EXPECT_EQ(corpoDoPedido("POST", "/v1/conta/social"),
              QJsonObject({{QStringLiteral("provedor"), QStringLiteral("apple")},
                           {QStringLiteral("tokenDeIdentidade"), token},
                           {QStringLiteral("nonce"), QStringLiteral("n")}}));
}

// A token the server never minted ends in a server error, and the overlay must not be left up.
TEST_F(EntradaSocial, IdentidadeRecusadaLimpaASobreposicao)
{
    EstadoDoApp &iniciado = estadoIniciado();
    const auto erro = erroDe<ErroDaAPI>(iniciado.entrarComProvedor(
        QStringLiteral("google"), QStringLiteral("inventado"), QStringLiteral("n"), std::nullopt));
    ASSERT_TRUE(erro);
    EXPECT_TRUE(erro->ehServidor());
    EXPECT_FALSE(iniciado.trabalhando());
}

// An existing account: the name given comes back as suggested, the vault password prepares a
// pending sign-in carrying the social token, and the session request then sends that token instead
// of an email.
TEST_F(EntradaSocial, ContaExistentePedeASenhaDoCofreEEntraComOTokenSocial)
{
    EstadoDoApp &iniciado = estadoIniciado();
    const QString token =
        servidor.estado().cunharTokenDeIdentidade(QStringLiteral("google"), semeada.email, QStringLiteral("n2"));
    const RespostaSocial resposta = Testes::executar(
        iniciado.entrarComProvedor(QStringLiteral("google"), token, QStringLiteral("n2"), QStringLiteral("Ana")));
    ASSERT_NE(resposta.situacao, QStringLiteral("nova"));
    EXPECT_EQ(resposta.nomeSugerido, std::optional<QString>(QStringLiteral("Ana")));

    const EntradaPendente pendente = Testes::executar(iniciado.prepararEntradaSocial(resposta, semeada.senha));
    EXPECT_EQ(pendente.email, semeada.email);
    EXPECT_EQ(pendente.tokenSocial, std::optional<QString>(resposta.tokenSocial));

    Testes::executar(iniciado.concluirEntrada(pendente));
    const QJsonObject corpo = corpoDoPedido("POST", "/v1/sessao");
    EXPECT_FALSE(corpo.contains(QStringLiteral("email")));
    EXPECT_EQ(corpo.value(QStringLiteral("tokenSocial")).toString(), resposta.tokenSocial);
    EXPECT_EQ(iniciado.fase(), Fase::aberto);
    // The vault opens with the seeded key, so the password was derived against the server's salt
    // and KDF parameters.
    EXPECT_EQ(iniciado.cofre()->chave(), semeada.chave);
    esperarSincronia();
}

TEST_F(EntradaSocial, RespostaSemSalOuSemKdfEhSenhaIncorretaSemSobreposicao)
{
    EstadoDoApp &iniciado = estadoIniciado();
    QSignalSpy sobreposicoes(&iniciado, &EstadoDoApp::trabalhandoMudou);
    // semKdf carries a salt but no KDF parameters; semSal below gets default parameters but loses
    // its salt.
    RespostaSocial semKdf{QStringLiteral("existente"), semeada.email, QStringLiteral("c2Fs"), std::nullopt,
                          QStringLiteral("t"), std::nullopt};
    RespostaSocial semSal = semKdf;
    semSal.sal.reset();
    semSal.kdf = ParametrosKdf::padrao();
    for (const RespostaSocial &resposta : {semKdf, semSal}) {
        const auto erro = erroDe<ErroDeEntrada>(iniciado.prepararEntradaSocial(resposta, semeada.senha));
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->errorDescription(), QStringLiteral("Senha incorreta."));
    }
    // Both refusals happen before any overlay is raised.
    EXPECT_EQ(sobreposicoes.count(), 0);
}

// The seeded vault is empty: no item can prove or disprove the key, so whichever key the page
// delivers is taken.
TEST_F(EntradaSocial, PasskeySemContaAbreOCofreEOfereceProtecaoUmaVez)
{
    EstadoDoApp &iniciado = estadoIniciado();
    const QByteArray entregue = Cripto::bytesAleatorios(32);
    const EntradaPeloSafari::Resultado::Cofre resultado = passkey(semeada.email, entregue);
    // The seeded vault holds no item, so this random key is taken as is.
    Testes::executar(iniciado.entrarComPasskey(resultado.sessao, resultado.chave));

    EXPECT_EQ(iniciado.fase(), Fase::aberto);
    EXPECT_TRUE(iniciado.secoesLiberadas());
    EXPECT_FALSE(iniciado.precisaEntrarDeNovo());
    EXPECT_EQ(iniciado.cofre()->chave(), entregue);
    EXPECT_EQ(chaveNoChaveiro(), entregue);
    EXPECT_TRUE(iniciado.api()->temSessao());
    // The protection offer lands in `motivos` after the sign-in returns; after sync settles it
    // must still hold exactly one entry.
    EXPECT_TRUE(esperarAte([this] { return !motivos.isEmpty(); }));
    esperarSincronia();
    EXPECT_EQ(motivos.size(), 1);
}

// An open vault whose session was ended: a passkey with the same key keeps the same Cofre object,
// takes the new account, and the sign-in awaits one vault pull.
TEST_F(EntradaSocial, PasskeyDoCofreAbertoComAMesmaChaveMantemOCofre)
{
    EstadoDoApp &aberto = estadoAberto(semeada);
    // Ending the session leaves the vault open but needing a new sign-in.
    aberto.sessaoFoiEncerrada();
    Cofre *const cofre = aberto.cofre();
    const EntradaPeloSafari::Resultado::Cofre resultado = passkey(semeada.email, semeada.chave);
    // Cleared so the pull count below covers only this sign-in.
    servidor.limparPedidos();

    Testes::executar(aberto.entrarComPasskey(resultado.sessao, resultado.chave));
    EXPECT_EQ(aberto.cofre(), cofre);
    EXPECT_FALSE(aberto.precisaEntrarDeNovo());
    EXPECT_EQ(aberto.conta(), ContaOpcional(resultado.sessao.conta));
    EXPECT_EQ(pedidos("GET", "/v1/cofre").size(), 1) << "a sincronia foi aguardada";
    // Pending events run so that a late protection offer would show up in `motivos`.
    QCoreApplication::processEvents();
    EXPECT_TRUE(motivos.isEmpty()) << "sem oferta de proteção fora do semConta";
}

// The page is the server's: for a vault this computer holds, open or locked (no store then, only
// the keychain's key), another key is refused and nothing of the sign-in is kept.
TEST_F(EntradaSocial, PasskeyComOutraChaveParaOCofreDesteComputadorEhRecusado)
{
    // Locked, the state holds no Cofre, so the key can only be checked in the keychain; open, both
    // are checked.
    for (const bool bloqueado : {false, true}) {
        SCOPED_TRACE(bloqueado ? "bloqueado" : "aberto");
        if (bloqueado) {
            deixarEntrado(semeada);
            suite().definirLogico(QString::fromLatin1(chaveDeProtegerApp), true);
            ASSERT_EQ(estadoIniciado().fase(), Fase::bloqueado);
        } else {
            estadoAberto(semeada).sessaoFoiEncerrada();
        }
        // Snapshots of the vault, tokens and stored copy, each compared after the refusal to show
        // nothing changed.
        Cofre *const cofre = estado->cofre();
        const std::optional<TokensGuardados> tokens = estado->api()->tokens();
        const std::optional<CopiaDoCofre> copia = CopiaDoCofre::ler();
        const EntradaPeloSafari::Resultado::Cofre resultado = passkey(semeada.email, Cripto::bytesAleatorios(32));

        // `estado` is the fixture's current state, set up by either branch above.
        const auto erro = erroDe<ErroDeEntrada>(estado->entrarComPasskey(resultado.sessao, resultado.chave));
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->errorDescription(),
                  QStringLiteral("Essa passkey entregou outra chave para este cofre. Nada foi mudado."));
        EXPECT_EQ(estado->fase(), bloqueado ? Fase::bloqueado : Fase::aberto);
        EXPECT_EQ(estado->cofre(), cofre);
        if (cofre) {
            EXPECT_EQ(cofre->chave(), semeada.chave);
        }
        EXPECT_EQ(chaveNoChaveiro(), semeada.chave);
        EXPECT_EQ(estado->api()->tokens(), tokens);
        EXPECT_EQ(CopiaDoCofre::ler(), copia);
    }
}

// With no vault here to compare with, the key must open an item the server holds before anything
// is kept; the proof's pull then becomes the new store's first.
TEST_F(EntradaSocial, PasskeySemCofreNesteComputadorSoFicaComUmaChaveQueAbreOsItens)
{
    const QString id = QStringLiteral("nota-1");
    // One item sealed with the seeded key gives the server something a wrong key cannot open.
    servidor.estado().gravarItem(
        semeada.email, id, QStringLiteral("nota"),
        Cripto::selarEnvelope(QByteArrayLiteral(R"({"titulo":"Wi-Fi"})"), semeada.chave, Cripto::rotuloDoItem(id)));
    EstadoDoApp &iniciado = estadoIniciado();

    // A random key fails the proof: nothing of the session, key or copy is kept, and the state
    // stays without account.
    EntradaPeloSafari::Resultado::Cofre resultado = passkey(semeada.email, Cripto::bytesAleatorios(32));
    const auto erro = erroDe<ErroDeEntrada>(iniciado.entrarComPasskey(resultado.sessao, resultado.chave));
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->errorDescription(),
              QStringLiteral("A chave dessa passkey não abre os itens do seu cofre. Entre com a sua senha."));
    EXPECT_EQ(iniciado.fase(), Fase::semConta);
    EXPECT_FALSE(iniciado.api()->temSessao());
    EXPECT_FALSE(sessaoNoChaveiro());
    EXPECT_FALSE(chaveNoChaveiro());
    EXPECT_FALSE(CopiaDoCofre::ler());
    EXPECT_FALSE(iniciado.trabalhando());

    // Cleared so the counts below cover only the second, successful sign-in.
    servidor.limparPedidos();
    resultado = passkey(semeada.email, semeada.chave);
    Testes::executar(iniciado.entrarComPasskey(resultado.sessao, resultado.chave));
    EXPECT_EQ(iniciado.fase(), Fase::aberto);
    EXPECT_TRUE(iniciado.cofre()->itemAberto(id));
    EXPECT_EQ(chaveNoChaveiro(), semeada.chave);
    esperarSincronia();
    EXPECT_EQ(pedidos("GET", "/v1/cofre").size(), 2);
    // One incremental pull with `desde=`: sync continued from the proof's pull instead of starting
    // over.
    EXPECT_EQ(pedidos("GET", "/v1/cofre?desde=").size(), 1) << "a sincronia segue da puxada da prova";
}

// Signing in again from an open vault must bring back the same account; another account's
// session and key are refused and nothing of them is kept.
TEST_F(EntradaSocial, PasskeyDeOutraContaComCofreAbertoEhRecusado)
{
    // A second account on the server, with its own email and vault key.
    const ContaSemeada outra = semearConta(QStringLiteral("bia@exemplo.com"));
    EstadoDoApp &aberto = estadoAberto(semeada);
    aberto.sessaoFoiEncerrada();
    Cofre *const cofre = aberto.cofre();
    const ContaOpcional conta = aberto.conta();
    const std::optional<TokensGuardados> tokens = aberto.api()->tokens();
    // The page delivers the other account's session and key to this computer's open vault.
    const EntradaPeloSafari::Resultado::Cofre resultado = passkey(outra.email, outra.chave);

    const auto erro = erroDe<ErroDeEntrada>(aberto.entrarComPasskey(resultado.sessao, resultado.chave));
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->caso(), ErroDeEntrada::Caso::contaDiferente);
    EXPECT_EQ(erro->errorDescription(), QStringLiteral("Essa entrada é de outra conta. Entre com a conta deste cofre."));
    // `what()` carries the same text as the error description.
    EXPECT_STREQ(erro->what(), "Essa entrada é de outra conta. Entre com a conta deste cofre.");
    EXPECT_EQ(aberto.cofre(), cofre);
    EXPECT_EQ(aberto.conta(), conta);
    // The ended session is not replaced, so a new sign-in is still needed.
    EXPECT_TRUE(aberto.precisaEntrarDeNovo());
    EXPECT_EQ(aberto.api()->tokens(), tokens);
    EXPECT_EQ(chaveNoChaveiro(), semeada.chave);
    ASSERT_TRUE(CopiaDoCofre::ler());
    // The stored copy still belongs to the first account.
    EXPECT_EQ(CopiaDoCofre::ler()->conta.id, conta->id);
}
