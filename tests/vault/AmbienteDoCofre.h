// What the vault store's tests share: temporary data folders, an in-memory keychain, a recording
// AutoFill identity store, the development server with one signed-in account, and helpers to
// seal contents, write items as another device would, and read back the local copy.
#pragma once

#include "api/ClienteDaAPI.h"
#include "servicos/FilaDeIdentidades.h"
#include "servicos/Preferencias.h"
#include "core/CopiaDoCofre.h"
#include "core/Envelope.h"
#include "plataforma/RepositorioDeIdentidades.h"
#include "servidor/ServidorDeDesenvolvimento.h"
#include "support/CofreDeSegredosEmMemoria.h"
#include "support/ContaNoServidor.h"
#include "support/DiretorioTemporario.h"
#include "support/Executar.h"
#include "vault/Cofre.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageLogContext>
#include <QStringList>

#include <memory>
#include <mutex>

// Records every replacement of the identities; always switched on.
class RepositorioGravador final : public RepositorioDeIdentidades {
public:
    // Always reports success, so the store treats every replacement as done and the test sees all
    // of them in order; the lock keeps this append and the reads in substituicoes from
    // overlapping.
    bool ligado() override { return true; }
    bool substituirTodas(const QList<IdentidadeDoPreenchimento> &identidades) override
    {
        const std::lock_guard trava(guarda_);
        substituicoes_.append(identidades);
        return true;
    }
    bool adicionar(const IdentidadeDoPreenchimento &) override { return true; }
    bool removerTodas() override { return true; }

    // Hands back a copy taken under the lock, so the caller's list does not grow if more
    // replacements arrive; tests read its last entry only after aguardarIdentidades, so the list
    // is complete by then.
    [[nodiscard]] QList<QList<IdentidadeDoPreenchimento>> substituicoes() const
    {
        const std::lock_guard trava(guarda_);
        return substituicoes_;
    }

private:
    mutable std::mutex guarda_;
    QList<QList<IdentidadeDoPreenchimento>> substituicoes_;
};

// Collects the lines of the store's log category while alive.
class CapturaDoLog {
public:
    // Keeps the handler it replaces so the destructor can put it back.
    CapturaDoLog() { anterior_ = qInstallMessageHandler(&CapturaDoLog::receber); }
    // Clearing the shared list here lets the next capture start empty; two captures alive at once
    // would share the same lines.
    ~CapturaDoLog() { qInstallMessageHandler(anterior_); linhas().clear(); }

    // A function-local static: one list for every instance, which the static handler below can
    // reach without an object.
    static QStringList &linhas()
    {
        static QStringList todas;
        return todas;
    }

private:
    // Keeps only critical messages of the "app.corvane.cofre" category; every other message is
    // dropped while the capture is installed, not passed to the previous handler.
    static void receber(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
    {
        if (tipo == QtCriticalMsg && contexto.category && QByteArray(contexto.category) == "app.corvane.cofre")
            linhas().append(mensagem);
    }

    QtMessageHandler anterior_ = nullptr;
};

class AmbienteDoCofre : public ::testing::Test {
public:
    // Encodes the content as UTF-8 JSON and seals it with `comChave`, labelled from the item id,
    // so the envelope belongs to that one id.
    [[nodiscard]] static QString selar(const ObjetoJSON &conteudo, const QString &id, const QByteArray &comChave)
    {
        return Cripto::selarEnvelope(ValorJSON::objeto(conteudo).escritoEmUTF8(), comChave, Cripto::rotuloDoItem(id));
    }
    [[nodiscard]] static ObjetoJSON nota(const QString &titulo) { return DadosDeNota(titulo, QStringLiteral("texto"), false).json; }

protected:
    // The in-memory keychain and the recording repository are installed before anything can reach
    // them. The account is created and signed in, the client keeps that session, and each test
    // gets a fresh 32-byte key. The requests this set-up made are cleared, so a test counts only
    // its own requests.
    void SetUp() override
    {
        segredos = CofreDeSegredosEmMemoria::instalar();
        identidades = std::make_shared<RepositorioGravador>();
        RepositorioDeIdentidades::usar(identidades);
        servidor.iniciar();

        servidor.estado().criarConta(Testes::novaConta(email));
        const RespostaDeSessao sessao = Testes::sessaoDe(servidor.estado(), email);
        conta = sessao.conta;

        api = std::make_unique<ClienteDaAPI>(servidor.endereco());
        api->guardarSessao(sessao);
        preferencias = std::make_unique<Preferencias>(Padroes(pasta.arquivo(QStringLiteral("padroes.json"))));
        chave = Cripto::bytesAleatorios(32);
        servidor.limparPedidos();
    }

    // Waits for the identity queue first, so no late replacement reaches the repository after it
    // is unset.
    void TearDown() override
    {
        aguardarIdentidades();
        RepositorioDeIdentidades::usar(nullptr);
        CofreDeSegredos::usar(nullptr);
    }

    [[nodiscard]] std::unique_ptr<Cofre> novoCofre()
    {
        return std::make_unique<Cofre>(conta, chave, api.get(), preferencias.get());
    }

    // Runs the event loop until the process-wide identity queue is idle; call it before reading
    // substituicoes.
    void aguardarIdentidades() { Testes::executar(FilaDeIdentidades::doProcesso().ociosa()); }

    // An item written by another device of the account (sealed with `outraChave` when given).
    ItemCifrado gravarNoServidor(const QString &id, TipoDeItem tipo, const ObjetoJSON &conteudo,
                                 std::optional<QByteArray> outraChave = std::nullopt)
    {
        // Without `outraChave` it seals with the test's own key, so the store opens it; with
        // another key it stays unreadable to the store.
        return gravarNoServidor(id, tipo, selar(conteudo, id, outraChave.value_or(chave)));
    }
    // The same with the envelope's text as given.
    ItemCifrado gravarNoServidor(const QString &id, TipoDeItem tipo, const QString &envelope)
    {
        // Writes straight into the server's state, bypassing the client. The answer is parsed the
        // way the client parses one. A second write of the same id gives revision 2.
        const QJsonObject json = servidor.estado().gravarItem(email, id, valorBruto(tipo), envelope);
        return ItemCifrado::deJSON(CodificacaoJSON::lerDocumento(QJsonDocument(json).toJson()));
    }

    [[nodiscard]] static ObjetoJSON senha(const QString &titulo, const QString &site = QStringLiteral("exemplo.com"),
                                          bool favorito = false)
    {
        return DadosDeSenha::novo(titulo, QStringLiteral("ana"), QStringLiteral("s3nh4"), {site}, {}, favorito).json;
    }
    [[nodiscard]] static ObjetoJSON codigo(const QString &emissor, bool favorito = false)
    {
        // A fixed TOTP secret with SHA-1, 6 digits and a 30-second step.
        DadosDeCodigo dados = DadosDeCodigo::novo(emissor, QStringLiteral("ana"), QStringLiteral("JBSWY3DPEHPK3PXP"),
                                                  AlgoritmoTotp::sha1, 6, 30);
        dados.json.definir(QStringLiteral("favorito"), ValorJSON::booleano(favorito));
        return dados.json;
    }
    // The local copy on disk holds exactly what the store holds.
    static void conferirCopia(const Cofre &cofre)
    {
        const std::optional<CopiaDoCofre> copia = CopiaDoCofre::ler();
        ASSERT_TRUE(copia.has_value()) << "a cópia local não pôde ser lida";
        EXPECT_EQ(copia->versao, 1);
        EXPECT_EQ(copia->conta, cofre.conta());
        EXPECT_EQ(copia->revisao, cofre.revisao());
        // Re-keying by id collapses any repeated id, so the size check below catches duplicates in
        // the file.
        ItensCifrados noDisco;
        for (const ItemCifrado &item : copia->itens)
            noDisco.insert(item.id, item);
        EXPECT_EQ(noDisco.size(), copia->itens.size()) << "a cópia repete um id";
        EXPECT_EQ(noDisco, cofre.cifrados());
    }

    [[nodiscard]] QList<Servidor::PedidoRegistrado> pedidos(const char *metodo, const char *caminho) const
    {
        // The path is matched as a prefix: "/v1/cofre/itens/" finds
        // "/v1/cofre/itens/a?revisaoEsperada=1".
        return servidor.pedidos(QString::fromLatin1(metodo), QString::fromLatin1(caminho));
    }

    [[nodiscard]] static QStringList titulos(const QList<ItemAberto> &itens)
    {
        QStringList lista;
        for (const ItemAberto &item : itens)
            lista.append(item.titulo());
        return lista;
    }

    const QString email = QStringLiteral("ana@exemplo.com");
    DiretorioTemporario pasta;
    std::shared_ptr<CofreDeSegredosEmMemoria> segredos;
    std::shared_ptr<RepositorioGravador> identidades;
    Servidor::ServidorDeDesenvolvimento servidor;
    std::unique_ptr<ClienteDaAPI> api;
    std::unique_ptr<Preferencias> preferencias;
    Conta conta;
    QByteArray chave;
};
