// The run's server option: which values are taken, what is left of the arguments, and that the
// bundle's API and site addresses follow it.
#include "app/CorvaneMacApp.h"
#include "core/Configuracao.h"
#include "plataforma/InfoDoPacote.h"

#include <gtest/gtest.h>

TEST(ServidorDaLinhaDeComando, ValoresAceitosERecusados)
{
    const struct {
        QStringList argumentos;
        const char *base; // nullptr: none
        bool erro;
        QStringList resto;
    } casos[] = {
        {{"corvane"}, nullptr, false, {"corvane"}},
        {{"corvane", "--servidor", "http://127.0.0.1:8123"}, "http://127.0.0.1:8123", false, {"corvane"}},
        {{"corvane", "--servidor=http://127.0.0.1:8123/", "corvane://social?x=1"},
         "http://127.0.0.1:8123",
         false,
         {"corvane", "corvane://social?x=1"}},
        {{"corvane", "--servidor", "https://exemplo.app/base"}, "https://exemplo.app/base", false, {"corvane"}},
        {{"corvane", "--servidor"}, nullptr, true, {}},
        {{"corvane", "--servidor", "ftp://127.0.0.1"}, nullptr, true, {}},
        {{"corvane", "--servidor", "127.0.0.1:8123"}, nullptr, true, {}},
        {{"corvane", "--servidor", "http://"}, nullptr, true, {}},
        {{"corvane", "--servidor", "http://eu:senha@127.0.0.1"}, nullptr, true, {}},
        {{"corvane", "--servidor", "http://127.0.0.1/?a=1"}, nullptr, true, {}},
        // Plain http only to this computer.
        {{"corvane", "--servidor", "http://localhost:8123"}, "http://localhost:8123", false, {"corvane"}},
        {{"corvane", "--servidor", "http://[::1]:8123"}, "http://[::1]:8123", false, {"corvane"}},
        {{"corvane", "--servidor", "http://127.9.8.7"}, "http://127.9.8.7", false, {"corvane"}},
        {{"corvane", "--servidor", "http://exemplo.app"}, nullptr, true, {}},
        {{"corvane", "--servidor", "http://192.168.0.2:8787"}, nullptr, true, {}},
        {{"corvane", "--servidor", "http://128.0.0.1"}, nullptr, true, {}},
        {{"corvane", "--servidor", "http://127.0.0.1.exemplo.app"}, nullptr, true, {}},
        {{"corvane", "--servidor", "http://[::2]"}, nullptr, true, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
        QStringList argumentos = caso.argumentos;
        const CorvaneMacApp::Servidor servidor = CorvaneMacApp::lerServidor(argumentos);
        EXPECT_EQ(!servidor.erro.isEmpty(), caso.erro);
        EXPECT_EQ(servidor.base.has_value(), caso.base != nullptr);
        if (caso.base && servidor.base) {
            EXPECT_EQ(*servidor.base, QString::fromLatin1(caso.base));
        }
        if (!caso.erro) {
            EXPECT_EQ(argumentos, caso.resto);
        }
    }
    // The refusal of plain http elsewhere says what to use.
    QStringList argumentos{"corvane", "--servidor", "http://exemplo.app"};
    EXPECT_TRUE(CorvaneMacApp::lerServidor(argumentos).erro.contains("use https"));
}

TEST(ServidorDaLinhaDeComando, ApiESiteDaExecucao)
{
    CorvaneMacApp::usarServidor(QStringLiteral("http://127.0.0.1:8123"));
    EXPECT_EQ(urlDaAPI(), QUrl(QStringLiteral("http://127.0.0.1:8123")));
    EXPECT_EQ(urlDoSite(), QUrl(QStringLiteral("http://127.0.0.1:8123")));
    // The rest of the dictionary stays.
    EXPECT_FALSE(InfoDoPacote::dicionario().value(QStringLiteral("CFBundleShortVersionString")).toString().isEmpty());
    InfoDoPacote::substituir(std::nullopt);
}
