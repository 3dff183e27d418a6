// The request pipeline against the development server: addresses, headers, error bodies,
// decoding, the resend after "nao-autenticado" and the refusal of item ids that could redirect.
#include "Ambiente.h"

#include <QTcpServer>

namespace {

// The account most tests sign in as. Its address must appear byte for byte in the pre-entry body
// checked below.
const QString ana = QStringLiteral("ana@exemplo.com");

} // namespace

using EnvioDoCliente = ClienteComServidor;

TEST_F(EnvioDoCliente, CabecalhosDeCadaPedido)
{
    auto cliente = clienteComSessao();
    // Only the requests the server logged matter here, so the results are thrown away. That log
    // holds two requests in order: the account read, then the pre-entry.
    static_cast<void>(Testes::executar(cliente->lerConta()));
    static_cast<void>(Testes::executar(cliente->preEntrada(ana)));
    const auto pedidos = servidor.pedidos();
    ASSERT_EQ(pedidos.size(), 2);
    for (const auto &pedido : pedidos) {
        SCOPED_TRACE(pedido.caminho.toStdString());
        EXPECT_EQ(pedido.cabecalho("Accept"), QByteArray("application/json"));
        // No request carries cookies. The token travels only in the Authorization header.
        EXPECT_TRUE(pedido.cabecalho("Cookie").isEmpty());
    }
    // Without a body there is no content type; without a session no token.
    EXPECT_TRUE(pedidos[0].cabecalho("Content-Type").isEmpty());
    EXPECT_TRUE(pedidos[0].corpo.isEmpty());
    // The account read is authorized, so it carries the access token the client holds right now.
    EXPECT_EQ(pedidos[0].cabecalho("Authorization"), "Bearer " + cliente->tokens()->tokenDeAcesso.toUtf8());
    EXPECT_EQ(pedidos[1].cabecalho("Content-Type"), QByteArray("application/json"));
    // Pre-entry goes out without a token even though this client holds a session.
    EXPECT_TRUE(pedidos[1].cabecalho("Authorization").isEmpty());
    EXPECT_EQ(pedidos[1].corpo, QByteArray(R"({"email":"ana@exemplo.com"})"));
}

// Whatever path the base URL has, the client builds request paths from the server root. With base
// paths /api/v2/, /api and /, the vault read still lands on /v1/cofre?desde=0.
TEST_F(EnvioDoCliente, BaseComCaminhoProprioVaiParaARaiz)
{
    criarConta(ana);
    for (const QString &sufixo : {QStringLiteral("/api/v2/"), QStringLiteral("/api"), QStringLiteral("/")}) {
        SCOPED_TRACE(sufixo.toStdString());
        // Clearing the log each round makes the count of exactly one request hold for that round
        // alone.
        servidor.limparPedidos();
        QUrl base = servidor.endereco();
        base.setPath(sufixo);
        auto cliente = novoCliente(base);
        cliente->guardarSessao(sessaoDe(ana));
        EXPECT_TRUE(Testes::executar(cliente->lerCofre(0)).completo.has_value());
        ASSERT_EQ(servidor.pedidos().size(), 1);
        EXPECT_EQ(servidor.pedidos()[0].caminho, QStringLiteral("/v1/cofre?desde=0"));
    }
}

TEST_F(EnvioDoCliente, ConflitoGuardaOCorpoDoServidor)
{
    auto cliente = clienteComSessao();
    const QByteArray corpo = R"({"erro": "conflito-de-revisao", "mensagem": "", "item": {"id": "x"}})";
    // Only the next PUT fails, and it gets this exact raw body with status 409.
    servidor.falharProximas(1, Servidor::Falha::bruta(409, corpo), QStringLiteral("PUT"));
    const auto erro =
        erroDe<ErroDaAPI>(cliente->guardarItem(QStringLiteral("x"), CorpoDoItem{TipoDeItem::nota, QStringLiteral("d"), 3}));
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->caso(), ErroDaAPI::Caso::servidor);
    EXPECT_EQ(erro->status, 409);
    EXPECT_EQ(erro->codigo, QStringLiteral("conflito-de-revisao"));
    EXPECT_EQ(erro->mensagem, QString());
    // The error keeps the server's body unchanged alongside the fields parsed from it.
    EXPECT_EQ(erro->corpo, corpo);
    // The message is empty, so the description is the text tied to the code conflito-de-revisao.
    EXPECT_EQ(erro->errorDescription(), QStringLiteral("Este item mudou em outro aparelho."));
    // A conflict is not an authentication failure, so no renewal is attempted.
    EXPECT_EQ(quantosPedidos("POST", "/v1/sessao/renovar"), 0);
}

// Each row gives a failure, the expected code, the message and the description. A body that is not
// a JSON object falls back to erro-<status> and an empty message. A non-string erro or mensagem is
// dropped on its own while the other field is kept, so {"erro":7,"mensagem":"Veja."} gives
// erro-400 with Veja. The 429 row expects tenteNovamenteEm 61 to read as "2 minutos", which takes
// the place of the server's Espere.
TEST_F(EnvioDoCliente, CorposDeErroSemJSONUsamOStatus)
{
    auto cliente = novoCliente();
    const struct {
        const char *nome;
        Servidor::Falha falha;
        const char *codigo;
        const char *mensagem;
        const char *frase;
    } casos[] = {
        {"HTML 502", Servidor::Falha::paginaHtml(502), "erro-502", "",
         "Algo deu errado do nosso lado. Tente de novo em instantes."},
        {"vazio 404", Servidor::Falha::bruta(404, ""), "erro-404", "", "Não deu certo. Tente de novo."},
        {"lista", Servidor::Falha::bruta(400, R"(["erro"])"), "erro-400", "", "Não deu certo. Tente de novo."},
        {"erro não texto", Servidor::Falha::bruta(400, R"({"erro":7,"mensagem":"Veja."})"), "erro-400", "Veja.",
         "Veja."},
        {"mensagem não texto", Servidor::Falha::bruta(400, R"({"erro":"x","mensagem":false})"), "x", "",
         "Não deu certo. Tente de novo."},
        {"com mensagem",
         Servidor::Falha::erro(401, QStringLiteral("credenciais-invalidas"), QStringLiteral("Confira.")),
         "credenciais-invalidas", "Confira.", "Confira."},
        {"muitas tentativas",
         Servidor::Falha::bruta(429, R"({"erro":"muitas-tentativas","mensagem":"Espere.","tenteNovamenteEm":61})"),
         "muitas-tentativas", "Espere.", "Muitas tentativas seguidas. Tente de novo em 2 minutos."},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // One failure per round, used up by the single pre-entry request.
        servidor.falharProximas(1, caso.falha);
        const auto erro = erroDe<ErroDaAPI>(cliente->preEntrada(ana));
        ASSERT_TRUE(erro);
        // Status and body come from the Falha itself, so the error must keep both exactly as sent.
        EXPECT_EQ(erro->status, caso.falha.status);
        EXPECT_EQ(erro->codigo, QString::fromUtf8(caso.codigo));
        EXPECT_EQ(erro->mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(erro->corpo, caso.falha.corpo);
        EXPECT_EQ(erro->errorDescription(), QString::fromUtf8(caso.frase));
    }
}

// A 200 whose body is not the expected shape is respostaInesperada, not a success. That covers a
// wrong field, HTML, an empty body and JSON null.
TEST_F(EnvioDoCliente, RespostaDeSucessoIlegivelEInesperada)
{
    auto cliente = clienteComSessao();
    for (const QByteArray &corpo :
         {QByteArray(R"({"sal":"s"})"), QByteArray("<html/>"), QByteArray(), QByteArray("null")}) {
        SCOPED_TRACE(corpo.toStdString());
        servidor.falharProximas(1, Servidor::Falha::bruta(200, corpo));
        const auto erro = erroDe<ErroDaAPI>(cliente->preEntrada(ana));
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->caso(), ErroDaAPI::Caso::respostaInesperada);
    }
}

// A call whose result is an item rejects an empty 204. A call whose result is Vazio, here sign-out
// over DELETE, accepts any 200 body, whether non-JSON, an empty object or an array.
TEST_F(EnvioDoCliente, VazioAceitaQualquerCorpoMasItemNao)
{
    auto cliente = clienteComSessao();
    servidor.falharProximas(1, Servidor::Falha::bruta(204, ""), QStringLiteral("PUT"));
    const auto erro =
        erroDe<ErroDaAPI>(cliente->guardarItem(QStringLiteral("a"), CorpoDoItem{TipoDeItem::nota, QStringLiteral("d"), {}}));
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->caso(), ErroDaAPI::Caso::respostaInesperada);

    for (const QByteArray &corpo : {QByteArray("não é json"), QByteArray("{}"), QByteArray("[1]")}) {
        servidor.falharProximas(1, Servidor::Falha::bruta(200, corpo), QStringLiteral("DELETE"));
        EXPECT_EQ(Testes::executar(cliente->sair()), Vazio{});
    }
}

// For the account read, JSON null is a valid answer meaning no account. It comes back as nullopt,
// and the session is not ended.
TEST_F(EnvioDoCliente, ContaNulaNaoEErro)
{
    auto cliente = clienteComSessao();
    servidor.falharProximas(1, Servidor::Falha::bruta(200, "null"), QStringLiteral("GET"), QStringLiteral("/v1/conta"));
    EXPECT_EQ(Testes::executar(cliente->lerConta()), std::nullopt);
    EXPECT_EQ(encerramentos, 0);
}

// The server now refuses the token although the local clock still trusts it. The client renews
// once and resends, which gives exactly three requests: the old token, the renewal, then the new
// token.
TEST_F(EnvioDoCliente, NaoAutenticadoRenovaEReenviaUmaVez)
{
    auto cliente = clienteComSessao();
    const QString antigo = cliente->tokens()->tokenDeAcesso;
    // The server no longer takes the token although this Mac's clock says it has minutes left.
    servidor.estado().expirarTokensDeAcesso();
    const auto conta = Testes::executar(cliente->lerConta());
    ASSERT_TRUE(conta);
    EXPECT_EQ(conta->email, ana);
    const auto pedidos = servidor.pedidos();
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos[0].cabecalho("Authorization"), "Bearer " + antigo.toUtf8());
    EXPECT_EQ(pedidos[1].caminho, QStringLiteral("/v1/sessao/renovar"));
    EXPECT_EQ(pedidos[2].cabecalho("Authorization"), "Bearer " + cliente->tokens()->tokenDeAcesso.toUtf8());
    EXPECT_NE(cliente->tokens()->tokenDeAcesso, antigo);
    EXPECT_EQ(encerramentos, 0);
}

// The PUT that is refused triggers a renewal. The resend must carry the same serialized body,
// where an empty third field of CorpoDoItem is written as "revisaoEsperada":null.
TEST_F(EnvioDoCliente, ReenvioLevaOMesmoCorpo)
{
    auto cliente = clienteComSessao();
    servidor.falharProximas(1, Servidor::Falha::erro(401, QStringLiteral("nao-autenticado")), QStringLiteral("PUT"));
    const auto item = Testes::executar(
        cliente->guardarItem(QStringLiteral("i-1"), CorpoDoItem{TipoDeItem::senha, QStringLiteral("v1.a.b"), {}}));
    EXPECT_EQ(item.revisao, 1);
    const auto envios = servidor.pedidos("PUT", QStringLiteral("/v1/cofre/itens/i-1"));
    ASSERT_EQ(envios.size(), 2);
    EXPECT_EQ(envios[0].corpo, envios[1].corpo);
    EXPECT_EQ(envios[1].corpo, QByteArray(R"({"tipo":"senha","dados":"v1.a.b","revisaoEsperada":null})"));
}

// Two nao-autenticado answers to the same read mean one renewal and two sends. After that, the
// session is dropped from the client and from sessaoNoChaveiro, and encerramentos counts it once.
TEST_F(EnvioDoCliente, NaoAutenticadoDuasVezesEncerraASessao)
{
    auto cliente = clienteComSessao();
    servidor.falharProximas(2, Servidor::Falha::erro(401, QStringLiteral("nao-autenticado")), QStringLiteral("GET"));
    const auto erro = erroDe<ErroDaAPI>(cliente->lerCofre());
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->caso(), ErroDaAPI::Caso::sessaoEncerrada);
    EXPECT_EQ(quantosPedidos("GET", "/v1/cofre"), 2);
    EXPECT_EQ(quantosPedidos("POST", "/v1/sessao/renovar"), 1);
    EXPECT_EQ(encerramentos, 1);
    EXPECT_FALSE(cliente->temSessao());
    EXPECT_FALSE(sessaoNoChaveiro());
}

TEST_F(EnvioDoCliente, RecusaDeUmaSessaoJaTrocadaNaoRenovaNemEncerraANova)
{
    // The user signs out and in again while the first send, or the resend, is on its way.
    for (const int trocaNoEnvio : {1, 2}) {
        SCOPED_TRACE(trocaNoEnvio);
        const QString email = QStringLiteral("troca%1@exemplo.com").arg(trocaNoEnvio);
        auto cliente = clienteComSessao(email);
        // Both queued failures are nao-autenticado, so without the swap this would be the case of
        // two refusals that ends the session.
        servidor.falharProximas(2, Servidor::Falha::erro(401, QStringLiteral("nao-autenticado")),
                                QStringLiteral("GET"));
        const RespostaDeSessao novaEntrada = sessaoDe(email);
        // Counts the /v1/cofre requests the server has received, across the first send and the
        // resend.
        int envios = 0;
        const auto conexao = QObject::connect(
            &servidor, &Servidor::ServidorDeDesenvolvimento::pedidoRecebido, cliente.get(),
            [&](const Servidor::PedidoRegistrado &pedido) {
                // On the n-th vault request the session is replaced from inside the server's
                // pedidoRecebido signal. The refusal that answers that request therefore belongs
                // to a session that is no longer current.
                if (pedido.caminho == QLatin1String("/v1/cofre") && ++envios == trocaNoEnvio) {
                    cliente->esquecerSessao();
                    cliente->guardarSessao(novaEntrada);
                }
            });
        // The client drops that answer as a cancellation. It neither renews for the new session
        // nor ends it.
        EXPECT_THROW(Testes::executar(cliente->lerCofre()), ErroDeCancelamento);
        QObject::disconnect(conexao);
        EXPECT_EQ(envios, trocaNoEnvio);
        // A swap on send 1 leaves no renewal, and a swap on send 2 comes after the one renewal, so
        // trocaNoEnvio - 1 gives 0 and 1.
        EXPECT_EQ(quantosPedidos("POST", "/v1/sessao/renovar"), trocaNoEnvio - 1);
        ASSERT_TRUE(cliente->tokens());
        EXPECT_EQ(cliente->tokens()->tokenDeAcesso, novaEntrada.tokenDeAcesso);
        // What is stored is exactly the new session's data.
        EXPECT_EQ(sessaoNoChaveiro(), cliente->tokens()->paraDados());
        EXPECT_EQ(encerramentos, 0);
        // A swap on the first send leaves the second queued failure unused, so it is cleared with
        // the log before the next round.
        servidor.limparFalhas();
        servidor.limparPedidos();
    }
}

// Only a 401 with code nao-autenticado triggers a renewal. Other codes, a 403 and a 401 with no
// body pass through unchanged. A resend refused in another way returns that second error after one
// renewal. The session survives in every row.
TEST_F(EnvioDoCliente, OutrasRecusasPassamSemRenovarNemEncerrar)
{
    auto cliente = clienteComSessao();
    const struct {
        const char *nome;
        Servidor::Falha primeira;
        std::optional<Servidor::Falha> segunda; // the answer to the resend, when there is one
        int status;
        const char *codigo;
        int renovacoes;
    } casos[] = {
        {"401 credenciais",
         Servidor::Falha::erro(401, QStringLiteral("credenciais-invalidas")),
         {},
         401,
         "credenciais-invalidas",
         0},
        {"403", Servidor::Falha::erro(403, QStringLiteral("nao-autenticado")), {}, 403, "nao-autenticado", 0},
        {"401 sem corpo", Servidor::Falha::bruta(401, ""), {}, 401, "erro-401", 0},
        {"reenvio com 403", Servidor::Falha::erro(401, QStringLiteral("nao-autenticado")),
         Servidor::Falha::erro(403, QStringLiteral("proibido")), 403, "proibido", 1},
        {"reenvio com outro 401", Servidor::Falha::erro(401, QStringLiteral("nao-autenticado")),
         Servidor::Falha::erro(401, QStringLiteral("token-invalido")), 401, "token-invalido", 1},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        servidor.limparPedidos();
        // The first queued failure answers the first GET. When segunda is set, it answers the
        // resend.
        servidor.falharProximas(1, caso.primeira, QStringLiteral("GET"));
        if (caso.segunda)
            servidor.falharProximas(1, *caso.segunda, QStringLiteral("GET"));
        const auto erro = erroDe<ErroDaAPI>(cliente->lerConta());
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->status, caso.status);
        EXPECT_EQ(erro->codigo, QString::fromUtf8(caso.codigo));
        EXPECT_EQ(quantosPedidos("POST", "/v1/sessao/renovar"), caso.renovacoes);
        EXPECT_TRUE(cliente->temSessao());
        EXPECT_EQ(encerramentos, 0);
    }
}

TEST_F(EnvioDoCliente, SemRedeESemConexao)
{
    quint16 portaFechada = 0;
    {
        // The listener exists only in this scope: it picks a free local port and then closes,
        // leaving a port nothing answers on.
        QTcpServer temporario;
        ASSERT_TRUE(temporario.listen(QHostAddress::LocalHost));
        portaFechada = temporario.serverPort();
    }
    auto longe = novoCliente(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(portaFechada)));
    auto erro = erroDe<ErroDaAPI>(longe->preEntrada(ana));
    ASSERT_TRUE(erro);
    // A refused connection and a connection the server drops both map to semConexao.
    EXPECT_EQ(erro->caso(), ErroDaAPI::Caso::semConexao);

    auto cliente = novoCliente();
    servidor.falharProximas(-1, Servidor::Falha::conexaoDerrubada());
    erro = erroDe<ErroDaAPI>(cliente->preEntrada(ana));
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->caso(), ErroDaAPI::Caso::semConexao);
}

// Each request below is refused before sending and reported as respostaInesperada. The paths are
// one without a leading slash, two that would name a host, one with a space and an empty one. The
// base URLs are an empty one and a relative one.
TEST_F(EnvioDoCliente, EnderecoQueNaoSeFormaNadaEnvia)
{
    auto cliente = clienteComSessao();
    const char *caminhos[] = {
        "v1/conta", "//127.0.0.1:1/v1/conta", "//outro.exemplo/v1/conta", "/v1/conta com espaço", "",
    };
    for (const char *caminho : caminhos) {
        SCOPED_TRACE(caminho);
        const auto erro = erroDe<ErroDaAPI>(cliente->enviarAutorizado<Vazio>(QStringLiteral("GET"), QString::fromUtf8(caminho)));
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->caso(), ErroDaAPI::Caso::respostaInesperada);
    }
    for (const QUrl &base : {QUrl(), QUrl(QStringLiteral("relativa/api"))}) {
        auto semBase = novoCliente(base);
        const auto erro = erroDe<ErroDaAPI>(semBase->preEntrada(ana));
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->caso(), ErroDaAPI::Caso::respostaInesperada);
    }
    // Nothing at all reached the server.
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

// Item ids may hold only ASCII letters, digits and hyphens, and must not be empty. A lone hyphen
// passes. Dots, slashes, query and fragment marks, percent escapes, spaces, newlines and non-ASCII
// letters or digits all fail.
TEST_F(EnvioDoCliente, IdDeItemSoComLetrasDigitosEHifen)
{
    const struct {
        const char *id;
        bool valido;
    } casos[] = {
        {"4f1c2a9e-0b7d-4c3e-9a51-2f6d8e0c1b3a", true},
        {"ABC-xyz-09", true},
        {"-", true},
        {"", false},
        {"../sessao", false},
        {"a/b", false},
        {"a?revisaoEsperada=1", false},
        {"a#b", false},
        {"a%2Fb", false},
        {"a b", false},
        {"a.b", false},
        {"a_b", false},
        {"é", false},
        {"ａ", false},
        {"a\nb", false},
        {"١", false},
    };
    auto cliente = clienteComSessao();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.id);
        const QString id = QString::fromUtf8(caso.id);
        EXPECT_EQ(ClienteDaAPI::idDeItemValido(id), caso.valido);
        // Valid ids are only checked through the predicate. Invalid ones must also be refused by
        // both save and delete before anything is sent.
        if (caso.valido)
            continue;
        servidor.limparPedidos();
        auto erro = erroDe<ErroDaAPI>(cliente->guardarItem(id, CorpoDoItem{TipoDeItem::nota, QStringLiteral("d"), {}}));
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->caso(), ErroDaAPI::Caso::respostaInesperada);
        erro = erroDe<ErroDaAPI>(cliente->apagarItem(id, 1));
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->caso(), ErroDaAPI::Caso::respostaInesperada);
        EXPECT_TRUE(servidor.pedidos().isEmpty());
    }
    // The bound is inclusive: tamanhoMaximoDoId characters pass, and one more fails.
    EXPECT_TRUE(ClienteDaAPI::idDeItemValido(QString(ItemCifrado::tamanhoMaximoDoId, QLatin1Char('a'))));
    EXPECT_FALSE(ClienteDaAPI::idDeItemValido(QString(ItemCifrado::tamanhoMaximoDoId + 1, QLatin1Char('a'))));
}

// A path the caller builds is checked as well. Dot segments, plain or percent-encoded, are
// refused. So are an empty id, extra query parameters, an empty revisaoEsperada and a fragment.
TEST_F(EnvioDoCliente, CaminhoDeItemMontadoPeloChamadorTambemEConferido)
{
    auto cliente = clienteComSessao();
    const char *recusados[] = {
        "/v1/cofre/itens/../../sessao",
        "/v1/cofre/itens/a/../../../v1/sessao",
        "/v1/cofre/itens/",
        "/v1/cofre/itens/a?x=1",
        "/v1/cofre/itens/a?revisaoEsperada=1&x=2",
        "/v1/cofre/itens/a?revisaoEsperada=",
        "/v1/cofre/itens/%2E%2E%2Fsessao",
        "/v1/cofre/itens/a#b",
    };
    for (const char *caminho : recusados) {
        SCOPED_TRACE(caminho);
        const auto erro =
            erroDe<ErroDaAPI>(cliente->enviarAutorizado<ItemCifrado>(QStringLiteral("DELETE"), QString::fromUtf8(caminho)));
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->caso(), ErroDaAPI::Caso::respostaInesperada);
    }
    EXPECT_TRUE(servidor.pedidos().isEmpty());

    // The two forms the application builds still go out.
    servidor.estado().gravarItem(ana, QStringLiteral("a-1"), QStringLiteral("nota"), QStringLiteral("d"));
    // The form with revisaoEsperada is accepted for the item just stored, and the answer carries
    // apagadoEm.
    const auto apagado = Testes::executar(cliente->enviarAutorizado<ItemCifrado>(
        QStringLiteral("DELETE"), QStringLiteral("/v1/cofre/itens/a-1?revisaoEsperada=1")));
    EXPECT_TRUE(apagado.apagadoEm);
}

// Both reads are refused at once after the server expires the token. They share a single renewal,
// and each is then sent again, so each path is requested twice.
TEST_F(EnvioDoCliente, PedidosSimultaneosComNaoAutenticadoDividemARenovacao)
{
    auto cliente = clienteComSessao();
    servidor.estado().expirarTokensDeAcesso();
    // ambos runs the two requests together and returns both results.
    const auto [conta, cofreDoServidor] = Testes::executar(ambos(cliente->lerConta(), cliente->lerCofre()));
    EXPECT_TRUE(conta);
    EXPECT_EQ(cofreDoServidor.itens.size(), 0);
    EXPECT_EQ(quantosPedidos("POST", "/v1/sessao/renovar"), 1);
    EXPECT_EQ(quantosPedidos("GET", "/v1/conta"), 2);
    EXPECT_EQ(quantosPedidos("GET", "/v1/cofre"), 2);
}
