/*
 * Checks how the configuration accessors read package values: the fixture swaps in a dictionary
 * per case through com() and undoes the swap in TearDown, so each later test reads the compiled
 * values again. GrupoDoApp falls back to a default, GrupoDoChaveiro is returned verbatim, and each
 * address is accepted, dropped to a fallback, or refused.
 */
#include "core/Configuracao.h"
#include "plataforma/InfoDoPacote.h"

#include <gtest/gtest.h>

namespace {

struct Configuracao : ::testing::Test {
    void TearDown() override { InfoDoPacote::substituir(std::nullopt); }
    static void com(const QVariantMap &dicionario) { InfoDoPacote::substituir(dicionario); }
};

TEST_F(Configuracao, ProgramaTrazOsQuatroValoresCompilados)
{
    // Nothing is replaced yet, so this reads the dictionary compiled into the program.
    const auto info = InfoDoPacote::dicionario();
    EXPECT_TRUE(info.contains("URLDaAPI"));
    EXPECT_TRUE(info.contains("GrupoDoApp"));
    EXPECT_TRUE(urlDaAPI().isValid());
}

TEST_F(Configuracao, GrupoDoAppCaiNoPadraoQuandoAusenteVazioNaoTextoOuComCifrao)
{
    // Missing, empty, non-text and an unexpanded build variable all fall back to the same default.
    const QList<QVariantMap> casos = {
        {},
        {{"GrupoDoApp", ""}},
        {{"GrupoDoApp", 42}},
        {{"GrupoDoApp", "$(GRUPO)"}},
    };
    for (const auto &caso : casos) {
        com(caso);
        EXPECT_EQ(grupoDoApp(), "group.app.corvane");
    }
    com({{"GrupoDoApp", "group.exemplo"}});
    EXPECT_EQ(grupoDoApp(), "group.exemplo");
}

TEST_F(Configuracao, GrupoDoChaveiroDevolveOTextoComoEsta)
{
    com({});
    // No default here: missing or non-text gives empty text, while a '$(' placeholder and
    // surrounding spaces are kept as they are.
    EXPECT_EQ(grupoDoChaveiro(), "");
    com({{"GrupoDoChaveiro", 7}});
    EXPECT_EQ(grupoDoChaveiro(), "");
    com({{"GrupoDoChaveiro", "$(AppIdentifierPrefix)x"}});
    EXPECT_EQ(grupoDoChaveiro(), "$(AppIdentifierPrefix)x");
    com({{"GrupoDoChaveiro", " EQ.app "}});
    EXPECT_EQ(grupoDoChaveiro(), " EQ.app ");
}

TEST_F(Configuracao, EnderecosInvalidosCaemNoPadraoOuNaAusencia)
{
    const QList<QVariant> ruins = {QVariant(),          QVariant(3),
                                   QVariant(""),        QVariant("não é url"),
                                   QVariant("http://"), QVariant("http://exemplo.com"),
                                   QVariant("http://10.0.0.1:8787"), QVariant("ftp://127.0.0.1")};
    for (const auto &ruim : ruins) {
        QVariantMap d;
        if (ruim.isValid()) {
            d.insert("URLDaAPI", ruim);
            d.insert("URLDoSite", ruim);
        }
        com(d);
        EXPECT_EQ(urlDaAPI(), QUrl(urlDaAPIDeDesenvolvimento)) << ruim.toString().toStdString();
        EXPECT_FALSE(urlDoSite().has_value()) << ruim.toString().toStdString();
        // A plain http address elsewhere stops the program; an unusable one only falls back.
        EXPECT_EQ(recusaDosEnderecos().has_value(), ruim.toString().startsWith("http://") && ruim.toString().size() > 7)
            << ruim.toString().toStdString();
    }
    // Plain http is accepted on loopback hosts, by name or as IPv6, with a port.
    com({{"URLDaAPI", "http://localhost:9000"}, {"URLDoSite", "http://[::1]:9000"}});
    EXPECT_EQ(urlDaAPI(), QUrl("http://localhost:9000"));
    EXPECT_EQ(urlDoSite(), QUrl("http://[::1]:9000"));
    EXPECT_FALSE(recusaDosEnderecos().has_value());
    com({{"URLDaAPI", "https://api.exemplo.com/base"}, {"URLDoSite", "https://exemplo.com"}});
    EXPECT_EQ(urlDaAPI(), QUrl("https://api.exemplo.com/base"));
    EXPECT_EQ(urlDoSite(), QUrl("https://exemplo.com"));
}

} // namespace
