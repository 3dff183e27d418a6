// The site's pages, the read deadline, the bounded request log and the field a "dados-invalidos"
// answer names.
#include "Comum.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpSocket>

using Servidor::ServidorDeDesenvolvimento;

// Checks the manifest's default and changed version, its derived URL and each HTML page. A POST to
// a site path, or an unknown site path, falls through to other handlers, which answer 404 here.
TEST_F(ServidorEmTeste, ManifestoComVersaoAjustavelEPaginasDoSite)
{
    RespostaHttp manifesto = pedir("GET", QStringLiteral("/downloads/mac.json"));
    ASSERT_EQ(manifesto.status, 200);
    EXPECT_EQ(manifesto.json().value(QStringLiteral("versao")).toString(), QStringLiteral(CORVANE_VERSAO));
    // endereco has no trailing slash, so the expected URL is the base plus /downloads/.
    EXPECT_EQ(manifesto.json().value(QStringLiteral("url")).toString(),
              servidor.endereco().toString() + QStringLiteral("/downloads/"));

    servidor.site().definirVersaoPublicada(QStringLiteral("9.8.7"));
    manifesto = pedir("GET", QStringLiteral("/downloads/mac.json"));
    EXPECT_EQ(manifesto.json().value(QStringLiteral("versao")).toString(), QStringLiteral("9.8.7"));

    for (const char *caminho : {"/downloads/", "/termos", "/privacidade", "/suporte"}) {
        SCOPED_TRACE(caminho);
        const RespostaHttp pagina = pedir("GET", QString::fromLatin1(caminho));
        EXPECT_EQ(pagina.status, 200);
        EXPECT_TRUE(pagina.tipoDoConteudo.startsWith("text/html"));
        EXPECT_TRUE(pagina.corpo.contains("<h1>"));
    }
    // A POST is never a site request, so /termos passes on beyond the site pages.
    EXPECT_EQ(pedir("POST", QStringLiteral("/termos"), QJsonObject{}).status, 404);
    EXPECT_EQ(pedir("GET", QStringLiteral("/downloads/windows.json")).status, 404);
}

// The headers promise 4096 bytes but only a fragment of the body follows, so no complete request
// reaches handleRequest and the 300 ms timer aborts the socket.
TEST_F(ServidorEmTeste, PedidoCujoCorpoNuncaChegaEFechado)
{
    servidor.definirPrazoDeLeitura(std::chrono::milliseconds(300));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, servidor.porta());
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write("POST /v1/conta/pre-entrada HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                 "Content-Length: 4096\r\n\r\n{\"email\":");
    QSignalSpy fechado(&socket, &QTcpSocket::disconnected);
    // Generous: the point is that it closes at all.
    EXPECT_TRUE(fechado.wait(10000));
    // Nothing is logged, because a request is recorded only once it is complete.
    EXPECT_TRUE(servidor.pedidos().isEmpty());

    // A connection in use keeps working: each answer gives the next request a fresh deadline.
    servidor.definirPrazoDeLeitura(ServidorDeDesenvolvimento::prazoDeLeituraPadrao);
    // These requests reach the server after the default deadline is restored, and succeed one
    // after another.
    EXPECT_EQ(pedir("GET", QStringLiteral("/downloads/mac.json")).status, 200);
    EXPECT_EQ(pedir("GET", QStringLiteral("/termos")).status, 200);
}

// Three parts: a refused 4 MiB PUT keeps only 1 MiB of its body but its full size; 21 such
// requests stay within the 16 MiB budget; 1005 requests leave exactly the latest 1000 in arrival
// order.
TEST_F(ServidorEmTeste, RegistroDePedidosTemLimite)
{
    // Large refused requests keep only the start of their bodies.
    const QByteArray grande(4 * 1024 * 1024, 'x');
    const QJsonObject corpo{{QStringLiteral("tipo"), QStringLiteral("nota")},
                            {QStringLiteral("dados"), QString::fromLatin1(grande)},
                            {QStringLiteral("revisaoEsperada"), QJsonValue::Null}};
    // The session is created before limparPedidos, so its requests do not count in the log.
    const QString token = tokenDe(contaComSessao(QStringLiteral("rui@exemplo.com")));
    servidor.limparPedidos();
    const RespostaHttp recusada = pedir("PUT", QStringLiteral("/v1/cofre/itens/a"), corpo, token);
    // The refused request is still logged, because registrar runs before any answer is built.
    EXPECT_EQ(recusada.status, 413);
    ASSERT_EQ(servidor.pedidos().size(), 1);
    EXPECT_EQ(servidor.pedidos().first().corpo.size(), ServidorDeDesenvolvimento::limiteDoCorpoRegistrado);
    // The JSON keys and quotes add bytes, so the sent body is larger than the 4 MiB of x
    // characters.
    EXPECT_GT(servidor.pedidos().first().tamanhoDoCorpo, grande.size());
    EXPECT_TRUE(servidor.pedidos().first().corpoCortado());
    // However many come, the bodies kept stay within their budget.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(pedir("PUT", QStringLiteral("/v1/cofre/itens/a"), corpo, token).status, 413);
    qsizetype guardados = 0;
    for (const Servidor::PedidoRegistrado &pedido : servidor.pedidos())
        guardados += pedido.corpo.size();
    // 21 bodies of 1 MiB would make 21 MiB; eviction keeps at most 16 MiB of bodies.
    EXPECT_LE(guardados, ServidorDeDesenvolvimento::limiteDosCorposRegistrados);
    EXPECT_EQ(servidor.pedidos().last().tamanhoDoCorpo, servidor.pedidos().first().tamanhoDoCorpo);

    // Only the latest requests stay.
    servidor.limparPedidos();
    // A permanent 503 rule answers every request without any state handling.
    servidor.falharProximas(-1, Servidor::Falha::erro(503, QStringLiteral("ocupado")));
    // 1005 requests, five more than the log keeps.
    const qsizetype total = ServidorDeDesenvolvimento::limiteDoRegistro + 5;
    // The client sends over several connections, so requests arrive in no fixed order: the log
    // must keep the latest arrivals.
    QStringList chegadas;
    // Records the order in which the server saw arrivals, the same order registrar appends in.
    QObject::connect(&servidor, &ServidorDeDesenvolvimento::pedidoRecebido, &servidor,
                     [&](const Servidor::PedidoRegistrado &pedido) { chegadas.append(pedido.caminho); });
    QNetworkAccessManager rede;
    int respondidos = 0;
    QEventLoop laco;
    for (qsizetype i = 0; i < total; ++i) {
        QNetworkReply *resposta =
            rede.get(QNetworkRequest(servidor.endereco().resolved(QUrl(QStringLiteral("/v1/conta?n=%1").arg(i)))));
        QObject::connect(resposta, &QNetworkReply::finished, &laco, [&, resposta] {
            resposta->deleteLater();
            if (++respondidos == total)
                laco.quit();
        });
    }
    // A 60 s guard ends the loop if some replies never finish, and the ASSERT below then fails.
    QTimer::singleShot(60000, &laco, &QEventLoop::quit);
    laco.exec();
    ASSERT_EQ(respondidos, total);
    ASSERT_EQ(servidor.pedidos().size(), ServidorDeDesenvolvimento::limiteDoRegistro);
    ASSERT_EQ(chegadas.size(), total);
    QStringList guardadas;
    for (const Servidor::PedidoRegistrado &pedido : servidor.pedidos())
        guardadas.append(pedido.caminho);
    // The kept entries must equal the last 1000 arrivals, which shows eviction drops the oldest
    // first.
    EXPECT_EQ(guardadas, chegadas.mid(total - ServidorDeDesenvolvimento::limiteDoRegistro));
}

// Each case breaks one field and expects 400 with the code dados-invalidos, the field's path in
// campo (dotted for nested keys, indexed for array items) and an empty mensagem.
TEST_F(ServidorEmTeste, DadosInvalidosDizemQualCampo)
{
    const QString token = tokenDe(contaComSessao(QStringLiteral("sara@exemplo.com")));
    struct Caso {
        const char *metodo;
        QString caminho;
        std::optional<QJsonObject> corpo;
        bool autenticado;
        const char *campo;
    };
    // Cases cover a missing key, a malformed email, a nested key, a non-integer count, an unknown
    // type, a missing revision, a negative query value and a missing key in the second batch item.
    const Caso casos[] = {
        {"POST", QStringLiteral("/v1/conta/pre-entrada"), QJsonObject{}, false, "email"},
        {"POST", QStringLiteral("/v1/conta/pre-entrada"), QJsonObject{{QStringLiteral("email"), QStringLiteral("sem-arroba")}},
         false, "email"},
        {"POST", QStringLiteral("/v1/sessao"), QJsonObject{{QStringLiteral("email"), QStringLiteral("a@b.c")}}, false,
         "prova"},
        {"POST", QStringLiteral("/v1/sessao"),
         QJsonObject{{QStringLiteral("email"), QStringLiteral("a@b.c")},
                     {QStringLiteral("prova"), QStringLiteral("p")},
                     {QStringLiteral("dispositivo"), QJsonObject{{QStringLiteral("nome"), QStringLiteral("n")}}}},
         false, "dispositivo.tipo"},
        {"POST", QStringLiteral("/v1/conta"),
         QJsonObject{{QStringLiteral("nome"), QStringLiteral("n")},
                     {QStringLiteral("sal"), QStringLiteral("s")},
                     {QStringLiteral("kdf"), QJsonObject{{QStringLiteral("algoritmo"), QStringLiteral("argon2id")},
                                                         {QStringLiteral("iteracoes"), 1.5}}}},
         false, "kdf.iteracoes"},
        {"PUT", QStringLiteral("/v1/cofre/itens/x"), QJsonObject{{QStringLiteral("tipo"), QStringLiteral("foto")}}, true,
         "tipo"},
        {"PUT", QStringLiteral("/v1/cofre/itens/x"),
         QJsonObject{{QStringLiteral("tipo"), QStringLiteral("nota")}, {QStringLiteral("dados"), QStringLiteral("d")}},
         true, "revisaoEsperada"},
        {"GET", QStringLiteral("/v1/cofre?desde=-1"), std::nullopt, true, "desde"},
        {"POST", QStringLiteral("/v1/cofre/lote"),
         QJsonObject{{QStringLiteral("itens"),
                      QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("a")},
                                             {QStringLiteral("tipo"), QStringLiteral("nota")},
                                             {QStringLiteral("dados"), QStringLiteral("d")}},
                                 QJsonObject{{QStringLiteral("id"), QStringLiteral("b")},
                                             {QStringLiteral("tipo"), QStringLiteral("nota")}}}}},
         true, "itens[1].dados"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caminho.toStdString() + " " + caso.campo);
        // Cases that are not authenticated send an empty token.
        const RespostaHttp resposta =
            pedir(caso.metodo, caso.caminho, caso.corpo, caso.autenticado ? token : QString());
        EXPECT_EQ(resposta.status, 400);
        EXPECT_EQ(resposta.erroDoCorpo(), QStringLiteral("dados-invalidos"));
        EXPECT_EQ(resposta.json().value(QStringLiteral("campo")).toString(), QString::fromLatin1(caso.campo));
        // The client words this code itself.
        EXPECT_TRUE(resposta.json().value(QStringLiteral("mensagem")).toString().isEmpty());
    }
}
