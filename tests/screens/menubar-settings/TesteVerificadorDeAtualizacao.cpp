// The update check against the development server's site, the version comparison and the
// download page's address rule.
#include "plataforma/InfoDoPacote.h"
#include "screens/menubar-settings/VerificadorDeAtualizacao.h"
#include "servidor/ServidorDeDesenvolvimento.h"
#include "support/Executar.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using Servidor::Falha;

// Each row asks whether versaoMaisNova calls the published version newer than the installed one.
// Parts compare as numbers, so "1.10" beats "1.9" and "10" beats "9.99". Missing parts count as
// equal to zeros, so "1.2" and "1.2.0" are never newer than each other. A malformed published
// string ("1..2", "2b", " 2", "+2", "-1", "", 20 digits) is never newer. A malformed installed one
// ("1..2", "") still loses to a good published version. The 32-character row is newer; the
// 33-character one is not.
TEST(VersaoMaisNova, Tabela)
{
    struct Caso {
        const char *publicada;
        const char *instalada;
        bool maisNova;
    };
    const Caso casos[] = {
        {"1.10", "1.9", true},     {"1.9", "1.10", false},   {"1.2", "1.2.0", false}, {"1.2.0", "1.2", false},
        {"2", "1.9.9", true},      {"1.0.1", "0", true},      {"0.0.0", "0", false},   {"1..2", "1.2", false},
        {".1.2.", "1.2", false},   {"1.2.1", "1..2", true},   {"2b", "1", false},      {"2b", "0", false},
        {" 2", "1", false},        {"+2", "1", false},        {"-1", "0", false},      {"abc", "0.0.1", false},
        {"", "", false},           {"", "0", false},          {"1.0", "", true},       {"99999999999999999999", "1", false},
        {"1.4.2", "1.4.10", false}, {"10", "9.99", true},
        // A published version is digits and single dots only, at most 32 characters.
        {"2.", "1", false},        {R"(99.<img src="http://127.0.0.1:9/x.png"><b>x</b>)", "1", false},
        {"1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.12", "1", true}, {"1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.2", "1", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.publicada) + " vs " + caso.instalada);
        EXPECT_EQ(versaoMaisNova(QString::fromLatin1(caso.publicada), QString::fromLatin1(caso.instalada)), caso.maisNova);
    }
}

// ler needs a JSON object with string "versao" and "url". It ignores extra keys and allows
// "novidades" to be absent or null. A non-string "novidades" rejects the whole manifest, as do a
// number version, an array or non-JSON.
TEST(VersaoPublicada, LeituraDoManifesto)
{
    struct Caso {
        const char *corpo;
        bool legivel;
    };
    const Caso casos[] = {
        {R"({"versao":"1.2","url":"https://x/"})", true},
        {R"({"versao":"1.2","url":"https://x/","novidades":"n","outra":1})", true},
        {R"({"versao":"1.2","url":"https://x/","novidades":null})", true},
        {R"({"url":"https://x/"})", false},
        {R"({"versao":"1.2"})", false},
        {R"({"versao":1.2,"url":"https://x/"})", false},
        {R"({"versao":"1.2","url":"https://x/","novidades":3})", false},
        {R"(["1.2"])", false},
        {"<html>", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.corpo);
        EXPECT_EQ(VersaoPublicada::ler(caso.corpo).has_value(), caso.legivel);
    }
    // ler does not judge the address: "u" parses here, and the address rule is
    // enderecoDeDownloadAceito's, tested below.
    EXPECT_EQ(VersaoPublicada::ler(R"({"versao":"1.2","url":"u","novidades":"n"})")->novidades, QStringLiteral("n"));
}

// versaoInstalada reads CFBundleShortVersionString from the package info and gives "0" both when
// the value is not a string (the int 3) and when the key is absent.
TEST(VersaoInstalada, DoPacoteOuZero)
{
    QVariantMap info = InfoDoPacote::dicionario();
    info.insert(QStringLiteral("CFBundleShortVersionString"), QStringLiteral("3.1"));
    InfoDoPacote::substituir(info);
    EXPECT_EQ(versaoInstalada(), QStringLiteral("3.1"));
    info.insert(QStringLiteral("CFBundleShortVersionString"), 3);
    InfoDoPacote::substituir(info);
    EXPECT_EQ(versaoInstalada(), QStringLiteral("0"));
    info.remove(QStringLiteral("CFBundleShortVersionString"));
    InfoDoPacote::substituir(info);
    EXPECT_EQ(versaoInstalada(), QStringLiteral("0"));
    // Handing back nullopt, as TearDown does, keeps this replaced dictionary out of later tests.
    InfoDoPacote::substituir(std::nullopt);
}

TEST(EnderecoDeDownload, SoHttpsOuHttpNesteComputador)
{
    struct Caso {
        const char *url;
        bool aceito;
    };
    const Caso casos[] = {
        {"https://corvane.app/baixar", true},   {"http://127.0.0.1:8787/downloads/", true},
        {"http://localhost/x", true},           {"http://[::1]:9/x", true},
        {"http://corvane.app/baixar", false},   {"http://10.0.0.1/x", false},
        {"file:///etc/passwd", false},          {"javascript:alert(1)", false},
        {"smb://servidor/pasta", false},        {"corvane://social", false},
        {"https:///sem-host", false},           {"", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.url);
        // StrictMode makes QUrl refuse malformed input instead of correcting it, so the rule sees
        // each string as written.
        EXPECT_EQ(enderecoDeDownloadAceito(QUrl(QString::fromLatin1(caso.url), QUrl::StrictMode)), caso.aceito);
    }
}

// Runs against a local development server whose address becomes URLDoSite, with installed version
// 1.4. The opener is replaced by a recorder, so abrirDownload only appends to abertos.
class VerificadorNoServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        servidor.iniciar();
        QVariantMap info = InfoDoPacote::dicionario();
        info.insert(QStringLiteral("URLDoSite"), servidor.endereco().toString());
        info.insert(QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4"));
        InfoDoPacote::substituir(info);
        verificador.definirAbridor([this](const QUrl &url) { abertos.append(url); });
    }
    void TearDown() override { InfoDoPacote::substituir(std::nullopt); }

    void publicar(const char *versao) { servidor.site().definirVersaoPublicada(QString::fromLatin1(versao)); }
    void procurar() { Testes::executar(verificador.procurar()); }
    qsizetype pedidosDoManifesto() const
    {
        // The manifest path the checker asks for; tests count these requests to see whether a
        // search reached the network.
        return servidor.pedidos(QStringLiteral("GET"), QStringLiteral("/downloads/mac.json")).size();
    }

    Servidor::ServidorDeDesenvolvimento servidor;
    VerificadorDeAtualizacao verificador;
    QList<QUrl> abertos;
};

TEST_F(VerificadorNoServidor, VersaoNovaAparecePorUmaVersaoIgualOuMaisVelhaSome)
{
    QSignalSpy conferindo(&verificador, &VerificadorDeAtualizacao::conferindoMudou);
    publicar("1.5");
    procurar();
    ASSERT_TRUE(verificador.disponivel());
    EXPECT_EQ(verificador.disponivel()->versao, QStringLiteral("1.5"));
    EXPECT_EQ(verificador.textoDaFaixa(), QStringLiteral("A versão 1.5 do Corvane está disponível."));
    EXPECT_TRUE(verificador.conferidoAgora());
    EXPECT_FALSE(verificador.conferindo());
    // Two changes per search: conferindo turns on when it starts and off when it ends.
    EXPECT_EQ(conferindo.count(), 2);

    verificador.abrirDownload();
    ASSERT_EQ(abertos.size(), 1);
    // The manifest the site publishes points at /downloads/ on the same server, and that address
    // passes the rule because it is http to 127.0.0.1.
    EXPECT_EQ(abertos.first(), servidor.endereco().resolved(QUrl(QStringLiteral("/downloads/"))));

    // Each round republishes 1.5 first so an offer is present. It then shows that an equal version
    // ("1.4.0" against installed "1.4", equal under the trailing-zero rule) or an older one clears
    // the offer and the banner.
    for (const char *versao : {"1.4.0", "1.3.9"}) {
        SCOPED_TRACE(versao);
        publicar("1.5");
        procurar();
        ASSERT_TRUE(verificador.disponivel());
        publicar(versao);
        procurar();
        EXPECT_FALSE(verificador.disponivel());
        EXPECT_TRUE(verificador.textoDaFaixa().isEmpty());
        EXPECT_TRUE(verificador.conferidoAgora());
    }
    // With no offer, abrirDownload opens nothing, so the count stays at the one open above.
    verificador.abrirDownload();
    EXPECT_EQ(abertos.size(), 1);
}

TEST_F(VerificadorNoServidor, FalhasSoTerminamAProcura)
{
    publicar("2.0");
    procurar();
    ASSERT_TRUE(verificador.disponivel());
    const VersaoPublicada antes = *verificador.disponivel();

    struct Caso {
        const char *nome;
        Falha falha;
    };
    const Caso casos[] = {
        {"304", Falha::bruta(304, {})},
        {"500", Falha::erro(500, QStringLiteral("x"))},
        {"200 sem url", Falha::bruta(200, R"({"versao":"1.0"})")},
        {"200 sem versao", Falha::bruta(200, R"({"url":"https://x/"})")},
        {"200 html", Falha::paginaHtml(200)},
        {"conexão derrubada", Falha::conexaoDerrubada()},
    };
    // Each failure is set for the manifest only and cleared after the search, so the next case
    // starts on a working server. Each must keep the earlier 2.0 offer unchanged and still end the
    // search.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        servidor.falharProximas(-1, caso.falha, QStringLiteral("GET"), QStringLiteral("/downloads/mac.json"));
        procurar();
        servidor.limparFalhas();
        EXPECT_EQ(verificador.disponivel(), antes);
        EXPECT_FALSE(verificador.conferindo());
    }
}

TEST_F(VerificadorNoServidor, PrimeiraProcuraQueFalhaNaoMarcaConferido)
{
    servidor.falharProximas(1, Falha::erro(500, QStringLiteral("x")));
    procurar();
    // conferidoAgora is set only by a search that got a readable answer; a first search that
    // failed leaves it false.
    EXPECT_FALSE(verificador.conferidoAgora());
    EXPECT_FALSE(verificador.disponivel());
}

TEST_F(VerificadorNoServidor, VersaoSemDigitosNuncaENova)
{
    // "beta" is a string, so the manifest reads, and the search counts as done. But a version
    // without digits is never newer, so no offer appears.
    publicar("beta");
    procurar();
    EXPECT_FALSE(verificador.disponivel());
    EXPECT_TRUE(verificador.conferidoAgora());
}

TEST_F(VerificadorNoServidor, DuasChamadasSeguidasMandamUmPedido)
{
    publicar("1.5");
    // The 100 ms delay keeps the first request open while the second call is made. That second
    // call sees conferindo set and returns without a request, so the server counts exactly one
    // GET.
    servidor.definirAtraso(std::chrono::milliseconds(100));
    auto primeira = verificador.procurar();
    EXPECT_TRUE(verificador.conferindo());
    Testes::executar(verificador.procurar()); // returns at once
    EXPECT_TRUE(verificador.conferindo());
    Testes::executar(std::move(primeira));
    EXPECT_EQ(pedidosDoManifesto(), 1);
    EXPECT_TRUE(verificador.disponivel());
}

TEST_F(VerificadorNoServidor, SemEnderecoDoSiteNadaMuda)
{
    // Without URLDoSite, procurar does nothing: conferindo never changes and the manifest is never
    // asked for.
    QVariantMap info = InfoDoPacote::dicionario();
    info.remove(QStringLiteral("URLDoSite"));
    InfoDoPacote::substituir(info);
    QSignalSpy conferindo(&verificador, &VerificadorDeAtualizacao::conferindoMudou);
    procurar();
    EXPECT_EQ(conferindo.count(), 0);
    EXPECT_EQ(pedidosDoManifesto(), 0);
}

TEST_F(VerificadorNoServidor, EnderecoDeDownloadRecusadoNaoAbre)
{
    for (const char *url : {"file:///etc/passwd", "http://corvane.app/baixar", "nao e endereco"}) {
        SCOPED_TRACE(url);
        // Each case serves once a manifest whose version 9.0 is newer, so an offer appears, but
        // whose url fails the address rule. abrirDownload must then open nothing.
        servidor.falharProximas(1, Falha::bruta(200, QByteArray(R"({"versao":"9.0","url":")") + url + R"("})"),
                                QStringLiteral("GET"), QStringLiteral("/downloads/mac.json"));
        procurar();
        ASSERT_TRUE(verificador.disponivel());
        verificador.abrirDownload();
        EXPECT_TRUE(abertos.isEmpty());
    }
}
