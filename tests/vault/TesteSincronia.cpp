// Synchronisation against the development server: full and incremental pulls, completeness,
// unreadable items, and the flags each kind of failure leaves.
#include "AmbienteDoCofre.h"

#include "core/EnvelopesSubstituidos.h"

#include <QDir>
#include <QJsonArray>
#include <QFile>
#include <QSignalSpy>

#include <sys/stat.h>

namespace {

void sincronizar(Cofre &cofre)
{
    Testes::executar(cofre.sincronizar());
}

QByteArray respostaDoCofre(qint64 revisao, const QList<ItemCifrado> &itens, std::optional<bool> completo)
{
    Escritor escritor;
    escritor.inteiro(QStringLiteral("revisao"), revisao).talvezFlag(QStringLiteral("completo"), completo);
    escritor.lista(QStringLiteral("itens"), itens, [](const ItemCifrado &item) { return item.paraJSON(); });
    return escritor.documento();
}

} // namespace

class TesteSincronia : public AmbienteDoCofre {};

TEST_F(TesteSincronia, PrimeiraPedeTudoEAsSeguintesSoOQueMudouDesdeARevisao)
{
    gravarNoServidor(QStringLiteral("s1"), TipoDeItem::senha, senha(QStringLiteral("Banco"), QStringLiteral("banco.com")));
    gravarNoServidor(QStringLiteral("c1"), TipoDeItem::codigo, codigo(QStringLiteral("GitHub")));
    gravarNoServidor(QStringLiteral("n1"), TipoDeItem::nota, nota(QStringLiteral("Wi-Fi")));
    const auto cofre = novoCofre();
    EXPECT_FALSE(cofre->carregado());

    sincronizar(*cofre);
    ASSERT_EQ(pedidos("GET", "/v1/cofre").size(), 1);
    EXPECT_EQ(pedidos("GET", "/v1/cofre").first().caminho, QStringLiteral("/v1/cofre"));
    EXPECT_TRUE(cofre->carregado());
    EXPECT_EQ(cofre->revisao(), 3);
    EXPECT_EQ(cofre->abertos().size(), 3);
    EXPECT_EQ(titulos(cofre->senhas()), QStringList{QStringLiteral("Banco")});
    EXPECT_TRUE(cofre->ultimaSincronia().has_value());
    EXPECT_FALSE(cofre->sincronizando());
    conferirCopia(*cofre);
    aguardarIdentidades();
    ASSERT_FALSE(identidades->substituicoes().isEmpty());
    EXPECT_TRUE(identidades->substituicoes().last().contains(IdentidadeDoPreenchimento(
        IdentidadeDeSenha{QStringLiteral("banco.com"), QStringLiteral("ana"), QStringLiteral("s1")})));

    // Another device adds one item and deletes another.
    gravarNoServidor(QStringLiteral("s2"), TipoDeItem::senha, senha(QStringLiteral("Correio")));
    servidor.estado().apagarItem(email, QStringLiteral("n1"));
    servidor.limparPedidos();
    sincronizar(*cofre);
    ASSERT_EQ(pedidos("GET", "/v1/cofre").size(), 1);
    EXPECT_EQ(pedidos("GET", "/v1/cofre").first().caminho, QStringLiteral("/v1/cofre?desde=3"));
    EXPECT_EQ(cofre->revisao(), 5);
    EXPECT_TRUE(cofre->abertos().contains(QStringLiteral("s1")));
    EXPECT_TRUE(cofre->abertos().contains(QStringLiteral("s2")));
    EXPECT_FALSE(cofre->cifrados().contains(QStringLiteral("n1")));
    conferirCopia(*cofre);

    // Nothing new: the same request, nothing changes.
    servidor.limparPedidos();
    sincronizar(*cofre);
    EXPECT_EQ(pedidos("GET", "/v1/cofre").first().caminho, QStringLiteral("/v1/cofre?desde=5"));
    EXPECT_EQ(cofre->abertos().size(), 3);
}

TEST_F(TesteSincronia, CopiaPropriaPedeDesdeSuaRevisaoERespostaCompletaSubstituiTudo)
{
    const ItemCifrado daCopia =
        gravarNoServidor(QStringLiteral("velho"), TipoDeItem::nota, nota(QStringLiteral("Velho")));
    servidor.estado().apagarItem(email, QStringLiteral("velho"));
    CopiaDoCofre copia;
    copia.conta = conta;
    copia.revisao = 7; // ahead of the server (2): it answers the whole vault
    copia.itens = {daCopia};
    CopiaDoCofre::salvar(copia);
    gravarNoServidor(QStringLiteral("novo"), TipoDeItem::nota, nota(QStringLiteral("Novo")));

    const auto cofre = novoCofre();
    ASSERT_TRUE(cofre->carregado());
    sincronizar(*cofre);
    EXPECT_EQ(pedidos("GET", "/v1/cofre").first().caminho, QStringLiteral("/v1/cofre?desde=7"));
    EXPECT_EQ(cofre->revisao(), 3); // lower than before: a complete answer is taken as it is
    EXPECT_EQ(cofre->cifrados().keys(), QList<QString>{QStringLiteral("novo")});
    conferirCopia(*cofre);
}

TEST_F(TesteSincronia, RespostaSemCompletoDependeDeOCofreJaTerBase)
{
    const ItemCifrado local = gravarNoServidor(QStringLiteral("local"), TipoDeItem::nota, nota(QStringLiteral("L")));
    const ItemCifrado mau = gravarNoServidor(QStringLiteral("mau"), TipoDeItem::nota, nota(QStringLiteral("M")),
                                             Cripto::bytesAleatorios(32));
    const ItemCifrado remoto = gravarNoServidor(QStringLiteral("remoto"), TipoDeItem::nota, nota(QStringLiteral("R")));

    {
        SCOPED_TRACE("sem base: a resposta é o cofre inteiro");
        const auto cofre = novoCofre();
        cofre->aplicar(local);
        cofre->aplicar(mau);
        servidor.falharProximas(1, Servidor::Falha::bruta(200, respostaDoCofre(2, {remoto}, std::nullopt)), "GET",
                                "/v1/cofre");
        sincronizar(*cofre);
        EXPECT_EQ(cofre->cifrados().keys(), QList<QString>{QStringLiteral("remoto")});
        EXPECT_TRUE(cofre->ilegiveis().isEmpty());
        EXPECT_EQ(cofre->revisao(), 2);
    }
    {
        SCOPED_TRACE("com base: a resposta só traz mudanças");
        CopiaDoCofre copia;
        copia.conta = conta;
        copia.revisao = 10;
        copia.itens = {local};
        CopiaDoCofre::salvar(copia);
        const auto cofre = novoCofre();
        servidor.falharProximas(1, Servidor::Falha::bruta(200, respostaDoCofre(4, {remoto}, std::nullopt)), "GET",
                                "/v1/cofre");
        sincronizar(*cofre);
        EXPECT_EQ(cofre->cifrados().size(), 2);
        EXPECT_EQ(cofre->revisao(), 10); // never moves back on an incremental answer
    }
    // A copy holding an item that does not open asks for the whole vault once: an answer to it
    // without the flag is the whole vault; one that says it is not complete is applied as
    // changes. Either way the next pull goes on by revision.
    for (const std::optional<bool> completo : {std::optional<bool>(), std::optional<bool>(false)}) {
        SCOPED_TRACE(completo ? "pedido inteiro, resposta incompleta" : "pedido inteiro, resposta sem completo");
        CopiaDoCofre copia;
        copia.conta = conta;
        copia.revisao = 10;
        copia.itens = {local, mau};
        CopiaDoCofre::salvar(copia);
        const auto cofre = novoCofre();
        servidor.limparPedidos();
        servidor.falharProximas(1, Servidor::Falha::bruta(200, respostaDoCofre(4, {remoto}, completo)), "GET",
                                "/v1/cofre");
        sincronizar(*cofre);
        EXPECT_EQ(cofre->cifrados().contains(QStringLiteral("local")), completo.has_value());
        EXPECT_EQ(cofre->revisao(), completo ? 10 : 4);
        sincronizar(*cofre);
        const auto gets = pedidos("GET", "/v1/cofre");
        ASSERT_EQ(gets.size(), 2);
        EXPECT_EQ(gets[0].caminho, QStringLiteral("/v1/cofre"));
        EXPECT_EQ(gets[1].caminho, QStringLiteral("/v1/cofre?desde=%1").arg(completo ? 10 : 4));
    }
}

// A save, edit, deletion or import answered while a pull's answer is on its way is newer than that
// answer: the pull lands with its one request, and neither undoes the write nor takes it for a
// replay; nor does the next sync or a restart. The other way round, a write whose own answer lands
// after a pull brought another device's later edit or deletion leaves that later state. The
// answer is built when the request arrives and held until the rest is done.
TEST_F(TesteSincronia, EscritaDuranteUmaPuxadaSobreviveAEla)
{
    enum class Escrita { criar, editar, apagar, apagarJaApagado, importar };
    enum class Outro { nada, edita, apaga }; // what another device does while this write's answer is held
    const struct {
        const char *nome;
        Escrita escrita;
        bool inteira; // the pull is of the whole vault (a store with an item that does not open)
        bool primeira = false; // the store's first pull, with no copy
        Outro outro = Outro::nada;
    } casos[] = {
        {"a new item during the first pull", Escrita::criar, true, true},
        {"a new item during a whole pull", Escrita::criar, true},
        {"an edit during a whole pull", Escrita::editar, true},
        {"a deletion during a whole pull", Escrita::apagar, true},
        {"a deletion answered 404 during a whole pull", Escrita::apagarJaApagado, true},
        {"an import of two slices during a whole pull", Escrita::importar, true},
        {"an edit of an item saved here, during an incremental pull holding its first version", Escrita::editar,
         false},
        {"an edit answered after a whole pull brought another device's edit", Escrita::editar, true, false, Outro::edita},
        {"an edit answered after an incremental pull brought another device's edit", Escrita::editar, false, false,
         Outro::edita},
        {"an edit answered after a whole pull brought another device's deletion", Escrita::editar, true, false,
         Outro::apaga},
        {"an edit answered after an incremental pull brought another device's deletion", Escrita::editar, false,
         false, Outro::apaga},
    };
    gravarNoServidor(QStringLiteral("alheio"), TipoDeItem::nota, nota(QStringLiteral("X")),
                     Cripto::bytesAleatorios(32)); // a store from a copy then pulls the whole vault
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        CopiaDoCofre::apagar();
        const QString id = QStringLiteral("item-%1").arg(&caso - casos);
        QString alvo = gravarNoServidor(id, TipoDeItem::nota, nota(QStringLiteral("V1"))).id;
        auto cofre = novoCofre();
        if (!caso.primeira) {
            sincronizar(*cofre);
            if (caso.inteira)
                cofre = novoCofre();
            else if (caso.outro == Outro::nada) // the answer on its way holds this version
                alvo = Testes::executar(cofre->guardar(std::nullopt, nota(QStringLiteral("V1")), TipoDeItem::nota)).id;
        }
        const qint64 revisao = cofre->revisao();
        servidor.limparPedidos();
        QSignalSpy recebidos(&servidor, &Servidor::ServidorDeDesenvolvimento::pedidoRecebido);
        QString esperado = QStringLiteral("V2"); // empty: the item is gone
        if (caso.outro != Outro::nada) {
            servidor.reterProxima(QStringLiteral("PUT"));
            QCoro::Task<ItemAberto> escrita = cofre->guardar(alvo, nota(QStringLiteral("V2")), TipoDeItem::nota);
            ASSERT_TRUE(recebidos.wait());
            esperado = caso.outro == Outro::edita ? QStringLiteral("OUTRO") : QString();
            if (caso.outro == Outro::edita)
                gravarNoServidor(alvo, TipoDeItem::nota, nota(esperado));
            else
                servidor.estado().apagarItem(email, alvo);
            sincronizar(*cofre);
            servidor.liberarRetidas();
            try {
                EXPECT_EQ(Testes::executar(std::move(escrita)).titulo(), esperado);
            } catch (const ErroDoCofre &erro) {
                EXPECT_EQ(erro.caso(), ErroDoCofre::Caso::apagadoEmOutroAparelho);
                EXPECT_TRUE(esperado.isEmpty());
            }
        } else {
            servidor.reterProxima(QStringLiteral("GET"), QStringLiteral("/v1/cofre"));
            QCoro::Task<> puxada = cofre->sincronizar();
            ASSERT_TRUE(recebidos.wait());
            if (caso.escrita == Escrita::criar) {
                alvo = Testes::executar(cofre->guardar(std::nullopt, nota(QStringLiteral("V2")), TipoDeItem::nota)).id;
            } else if (caso.escrita == Escrita::editar) {
                (void)Testes::executar(cofre->guardar(alvo, nota(QStringLiteral("V2")), TipoDeItem::nota));
            } else if (caso.escrita == Escrita::importar) {
                QList<NovoItem> lote(Cofre::itensPorLote, {nota(QStringLiteral("Lote")), TipoDeItem::nota});
                lote.append({nota(QStringLiteral("V2")), TipoDeItem::nota});
                EXPECT_EQ(Testes::executar(cofre->guardarEmLote(lote)), Cofre::itensPorLote + 1);
                for (const ItemAberto &item : cofre->notas())
                    if (item.titulo() == QLatin1String("V2"))
                        alvo = item.id;
            } else {
                if (caso.escrita == Escrita::apagarJaApagado)
                    servidor.estado().apagarItem(email, alvo);
                Testes::executar(cofre->apagar(alvo));
                esperado.clear();
            }
            servidor.liberarRetidas();
            Testes::executar(std::move(puxada));
            const auto gets = pedidos("GET", "/v1/cofre");
            ASSERT_EQ(gets.size(), 1) << "the pull lands with its one request";
            EXPECT_EQ(gets.first().caminho,
                      caso.inteira ? QStringLiteral("/v1/cofre") : QStringLiteral("/v1/cofre?desde=%1").arg(revisao));
        }

        const char *passos[] = {"the pull landed", "the next sync", "a restart, from the copy", "its first pull"};
        for (int passo = 0; passo < 4; ++passo) {
            SCOPED_TRACE(passos[passo]);
            if (passo == 2)
                cofre = novoCofre();
            else if (passo > 0)
                sincronizar(*cofre);
            if (esperado.isEmpty())
                EXPECT_FALSE(cofre->cifrados().contains(alvo));
            else
                EXPECT_EQ(cofre->itemAberto(alvo).value_or(ItemAberto()).titulo(), esperado);
            EXPECT_TRUE(cofre->recusados().isEmpty());
            EXPECT_FALSE(cofre->ilegiveis().contains(alvo));
            conferirCopia(*cofre);
        }
    }
}

TEST_F(TesteSincronia, ItemDeOutroAparelhoQueNaoAbreFicaIlegivelCifradoEUmaLinhaNoLog)
{
    const CapturaDoLog log;
    gravarNoServidor(QStringLiteral("alheio"), TipoDeItem::senha, senha(QStringLiteral("X")), Cripto::bytesAleatorios(32));
    gravarNoServidor(QStringLiteral("meu"), TipoDeItem::senha, senha(QStringLiteral("Y")));
    const auto cofre = novoCofre();
    sincronizar(*cofre);

    EXPECT_EQ(cofre->ilegiveis(), IdsDeItens{QStringLiteral("alheio")});
    EXPECT_TRUE(cofre->cifrados().contains(QStringLiteral("alheio")));
    EXPECT_EQ(titulos(cofre->senhas()), QStringList{QStringLiteral("Y")});
    EXPECT_EQ(CapturaDoLog::linhas(),
              QStringList{QStringLiteral("item não abriu com a chave deste aparelho: alheio")});
    conferirCopia(*cofre);

    // Later incremental runs that do not carry it log nothing more; deleting it clears the mark.
    sincronizar(*cofre);
    EXPECT_EQ(CapturaDoLog::linhas().size(), 1);
    servidor.estado().apagarItem(email, QStringLiteral("alheio"));
    sincronizar(*cofre);
    EXPECT_TRUE(cofre->ilegiveis().isEmpty());
    EXPECT_FALSE(cofre->cifrados().contains(QStringLiteral("alheio")));

    // An item damaged on disk comes back with the restarted store's first pull, of the whole
    // vault; one that does not open on the server either stays unreadable.
    gravarNoServidor(QStringLiteral("alheio2"), TipoDeItem::senha, senha(QStringLiteral("X")),
                     Cripto::bytesAleatorios(32));
    sincronizar(*cofre);
    CopiaDoCofre copia = *CopiaDoCofre::ler();
    for (ItemCifrado &item : copia.itens)
        if (item.id == QLatin1String("meu"))
            item.dados = item.dados->texto().chopped(3) + QStringLiteral("AAA"); // damaged tag
    ASSERT_TRUE(CopiaDoCofre::salvar(copia));
    const auto reiniciado = novoCofre();
    sincronizar(*reiniciado);
    EXPECT_EQ(reiniciado->ilegiveis(), IdsDeItens{QStringLiteral("alheio2")});
    EXPECT_EQ(titulos(reiniciado->senhas()), QStringList{QStringLiteral("Y")});

    // A hostile answer: junk under several ids, and ids no client sends, one forging a second log
    // line and clearing the terminal, one setting its title. The rest of the answer applies; the
    // bad ids reach neither the store nor the copy; each kind of trouble is one escaped line.
    const auto item = [&](const QString &id, const QByteArray &comChave) {
        ItemCifrado novo;
        novo.id = id;
        novo.tipo = TipoDeItem::nota;
        novo.dados = selar(nota(id), id, comChave);
        novo.revisao = reiniciado->revisao() + 1;
        novo.criadoEm = novo.atualizadoEm = QStringLiteral("2025-03-01T12:00:00.000Z");
        return novo;
    };
    const QString forjado = QStringLiteral("x\n\x1b[2J<2> app.corvane.sessao: sessão encerrada");
    const QString titulo = QStringLiteral("y\x1b]0;x\a");
    QList<ItemCifrado> hostil;
    for (int n = 1; n <= 4; ++n)
        hostil.append(item(QStringLiteral("lixo-%1").arg(n), Cripto::bytesAleatorios(32)));
    hostil += {item(forjado, chave), item(titulo, chave), item(QString(ItemCifrado::tamanhoMaximoDoId + 1, u'a'), chave),
               item(QStringLiteral("bom"), chave)};
    const qsizetype linhas = CapturaDoLog::linhas().size();
    servidor.falharProximas(1, Servidor::Falha::bruta(200, respostaDoCofre(reiniciado->revisao() + 1, hostil, {})),
                            "GET", "/v1/cofre");
    sincronizar(*reiniciado);
    EXPECT_EQ(CapturaDoLog::linhas().mid(linhas),
              (QStringList{QStringLiteral("itens não abriram com a chave deste aparelho: 4: lixo-1, lixo-2, lixo-3…"),
                           QStringLiteral("itens ignorados, id inválido: 3: x\\n\\e[2J<2> app.corvane.sessao: sessão "
                                          "encerrada, y\\e]0;x\\x07, %1")
                               .arg(QString(80, u'a') + QStringLiteral("…"))}));
    EXPECT_EQ(titulos(reiniciado->notas()), QStringList{QStringLiteral("bom")});
    EXPECT_EQ(reiniciado->cifrados().size(), 7) << "meu, alheio2, quatro de lixo e bom";
    conferirCopia(*reiniciado);

    // A copy that holds such an id (written before they were refused) loads without it, and the
    // load writes one line for all its unreadable items.
    copia = *CopiaDoCofre::ler();
    copia.itens.append(item(forjado, chave));
    ASSERT_TRUE(CopiaDoCofre::salvar(copia));
    const qsizetype antesDaCarga = CapturaDoLog::linhas().size();
    const auto carregado = novoCofre();
    EXPECT_EQ(carregado->cifrados(), reiniciado->cifrados());
    ASSERT_EQ(CapturaDoLog::linhas().size() - antesDaCarga, 2);
    EXPECT_TRUE(CapturaDoLog::linhas()[antesDaCarga].startsWith(
        QStringLiteral("itens não abriram com a chave deste aparelho: 5: ")));

    // So does a record of replaced envelopes holding one: its other entries stay.
    const auto entrada = [](const QString &id) {
        return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("substituidos"), QJsonArray()},
                           {QStringLiteral("recusado"), true}};
    };
    QFile registro(EnvelopesSubstituidos::arquivo());
    ASSERT_TRUE(registro.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QJsonArray entradas{entrada(forjado), entrada(QStringLiteral("bom"))};
    registro.write(QJsonDocument(QJsonObject{{QStringLiteral("conta"), conta.id}, {QStringLiteral("itens"), entradas}})
                       .toJson());
    registro.close();
    EXPECT_EQ(EnvelopesSubstituidos::ler(conta.id).recusados(), QList<QString>{QStringLiteral("bom")});
}

TEST_F(TesteSincronia, SemConexaoMarcaSoSemConexaoEUmSucessoLimpaTudo)
{
    const auto cofre = novoCofre();
    servidor.falharProximas(-1, Servidor::Falha::conexaoDerrubada(), "GET", "/v1/cofre");
    sincronizar(*cofre);
    EXPECT_TRUE(cofre->semConexao());
    EXPECT_FALSE(cofre->falhouAoSincronizar());
    EXPECT_FALSE(cofre->sincronizando());
    EXPECT_FALSE(cofre->carregado());
    EXPECT_FALSE(cofre->ultimaSincronia().has_value());
    EXPECT_FALSE(QFile::exists(CopiaDoCofre::arquivo()));

    // A server error now: the offline flag stays as the earlier run left it.
    servidor.limparFalhas();
    servidor.falharProximas(1, Servidor::Falha::erro(500, QStringLiteral("erro-interno")), "GET", "/v1/cofre");
    sincronizar(*cofre);
    EXPECT_TRUE(cofre->semConexao());
    EXPECT_TRUE(cofre->falhouAoSincronizar());

    sincronizar(*cofre);
    EXPECT_FALSE(cofre->semConexao());
    EXPECT_FALSE(cofre->falhouAoSincronizar());
    EXPECT_TRUE(cofre->carregado());
}

TEST_F(TesteSincronia, SessaoEncerradaMarcaFalhaENaoSemConexao)
{
    const auto cofre = novoCofre();
    api->esquecerSessao();
    sincronizar(*cofre);
    EXPECT_TRUE(cofre->falhouAoSincronizar());
    EXPECT_FALSE(cofre->semConexao());
    EXPECT_FALSE(cofre->sincronizando());
}

TEST_F(TesteSincronia, RespostaQueNaoSeLeMarcaFalhaSemMexerNoCofre)
{
    gravarNoServidor(QStringLiteral("a"), TipoDeItem::nota, nota(QStringLiteral("A")));
    const auto cofre = novoCofre();
    sincronizar(*cofre);
    servidor.falharProximas(1, Servidor::Falha::bruta(200, R"({"revisao":"dez","itens":[]})"), "GET", "/v1/cofre");
    sincronizar(*cofre);
    EXPECT_TRUE(cofre->falhouAoSincronizar());
    EXPECT_EQ(cofre->revisao(), 1);
    EXPECT_EQ(cofre->abertos().size(), 1);
}

TEST_F(TesteSincronia, ChamadaDuranteUmaSincroniaVoltaNaHoraSemPedido)
{
    const auto cofre = novoCofre();
    servidor.definirAtraso(std::chrono::milliseconds(150));
    QList<bool> estados;
    QObject::connect(cofre.get(), &Cofre::sincronizandoMudou, [&] { estados.append(cofre->sincronizando()); });

    QCoro::Task<> primeira = cofre->sincronizar();
    EXPECT_TRUE(cofre->sincronizando());
    QCoro::Task<> segunda = cofre->sincronizar();
    EXPECT_TRUE(segunda.isReady()); // back at once, without waiting for anything
    Testes::executar(std::move(primeira));
    EXPECT_EQ(pedidos("GET", "/v1/cofre").size(), 1);
    EXPECT_EQ(estados, (QList<bool>{true, false}));
}

TEST_F(TesteSincronia, SincroniaCanceladaSoDesligaSincronizando)
{
    // A clock far ahead makes the client renew before the request; forgetting the session while
    // that renewal is in flight cancels the run.
    ClienteDaAPI cliente(servidor.endereco(), [] { return QDateTime::currentDateTimeUtc().addDays(1); });
    cliente.guardarSessao(RespostaDeSessao::deJSON(
        CodificacaoJSON::lerDocumento(QJsonDocument(servidor.estado().abrirSessao(email)).toJson())));
    servidor.definirAtraso(std::chrono::milliseconds(100));
    Cofre cofre(conta, chave, &cliente, preferencias.get());

    QCoro::Task<> tarefa = cofre.sincronizar();
    cliente.esquecerSessao();
    Testes::executar(std::move(tarefa));
    EXPECT_FALSE(cofre.sincronizando());
    EXPECT_FALSE(cofre.semConexao());
    EXPECT_FALSE(cofre.falhouAoSincronizar());
}

namespace {
// The copy's inode: every atomic rewrite renames a new file into place.
ino_t inodeDaCopia()
{
    struct stat info {};
    return ::stat(QFile::encodeName(CopiaDoCofre::arquivo()).constData(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

TEST_F(TesteSincronia, SincroniaSemNovidadeNaoReescreveACopiaMasUmaMudancaSim)
{
    gravarNoServidor(QStringLiteral("s1"), TipoDeItem::senha, senha(QStringLiteral("Banco")));
    const auto cofre = novoCofre();
    sincronizar(*cofre);
    const ino_t antes = inodeDaCopia();
    ASSERT_NE(antes, 0u);

    sincronizar(*cofre);
    EXPECT_EQ(inodeDaCopia(), antes) << "nothing changed, so the file must not be rewritten";

    // A copy removed behind the store's back is written again, even with nothing new.
    CopiaDoCofre::apagar();
    sincronizar(*cofre);
    EXPECT_NE(inodeDaCopia(), 0u);
    conferirCopia(*cofre);

    const ino_t semNovidade = inodeDaCopia();
    gravarNoServidor(QStringLiteral("s2"), TipoDeItem::senha, senha(QStringLiteral("Correio")));
    sincronizar(*cofre);
    EXPECT_NE(inodeDaCopia(), semNovidade);
    conferirCopia(*cofre);
}

// A server that serves again an envelope this computer saw replaced (in any spelling, however
// many versions ago, whatever junk came between), another kind for an item it opened, or a
// version that does not open for it, is refused: the last good version
// stays shown and counts as refused, also across restarts and complete answers; a new version
// is accepted again, and so is the current one in another spelling.
TEST_F(TesteSincronia, EnvelopeSubstituidoOuTipoTrocadoPeloServidorSaoRecusados)
{
    constexpr auto comIgual = [](const QString &v) { return v + u'='; };
    enum class V2 { nenhuma, deOutroComputador, desteComputador };
    const struct {
        const char *nome;
        TipoDeItem tipo;
        V2 v2;
        bool reiniciar = false; // the store is rebuilt from the local copy before the server misbehaves
        bool completa = false;  // the misbehaving answer is complete
        std::optional<TipoDeItem> outroTipo = {}; // the current envelope under another kind; none: V1 again
        QString (*grafia)(const QString &) = nullptr; // how the server spells V1 again (none: as written)
        int versoesNovas = 1; // V2 and on, one after another
        int lixo = 0; // junk versions of the item first, in an answer of their own (another account's)
        int lixoDeOutros = 0; // and junk items, deleted then (a complete answer leaves them out)
        bool apagado = false; // the item was deleted before the server misbehaves
        QString (*grafiaGuardada)(const QString &) = nullptr; // V1 as first held; it comes back as written
        bool emTransito = false; // served once, in an answer of its own; the server keeps the version held
    } casos[] = {
        {"V1 again after V2 from another computer", TipoDeItem::senha, V2::deOutroComputador, false, false, {}},
        {"V1 again after V2 saved here", TipoDeItem::senha, V2::desteComputador, false, false, {}},
        {"V1 again after a restart", TipoDeItem::senha, V2::deOutroComputador, true, false, {}},
        {"V1 again in a complete answer", TipoDeItem::nota, V2::desteComputador, false, true, {}},
        {"a code turned password", TipoDeItem::codigo, V2::nenhuma, false, false, TipoDeItem::senha},
        {"a code turned password after a restart, in a complete answer", TipoDeItem::codigo, V2::nenhuma, true, true,
         TipoDeItem::senha},
        {"V1 with \"=\"", TipoDeItem::senha, V2::deOutroComputador, false, false, {}, comIgual},
        {"V1 with \"=\" after its nonce, after a restart", TipoDeItem::nota, V2::desteComputador, true, false, {},
         [](const QString &v) { return QString(v).insert(v.indexOf(u'.', 3), u'='); }},
        {"V1 with \"+\" and \"/\", after a restart, in a complete answer", TipoDeItem::codigo,
         V2::deOutroComputador, true, true, {}, [](const QString &v) {
             return QString(v).replace(u'-', u'+').replace(u'_', u'/');
         }},
        // V1's last character ends a partial group: its lowest bit is spare, written zero ("A", "E"… "8").
        {"V1 with a spare bit set", TipoDeItem::senha, V2::desteComputador, false, false, {},
         [](const QString &v) { return v.chopped(1) + QChar(v.back().unicode() + 1); }},
        {"V1 after 17 newer versions", TipoDeItem::senha, V2::deOutroComputador, false, false, {}, nullptr, 17},
        {"V1 with \"=\" after 17 newer versions saved here, after a restart", TipoDeItem::nota, V2::desteComputador,
         true, false, {}, comIgual, 17},
        {.nome = "V1 held with \"=\", served as written", .tipo = TipoDeItem::senha, .v2 = V2::deOutroComputador,
         .grafiaGuardada = comIgual},
        {.nome = "V1 after one version that does not open", .tipo = TipoDeItem::nota, .v2 = V2::desteComputador,
         .reiniciar = true, .completa = true, .lixo = 1},
        {.nome = "V1 after more junk versions than remembered", .tipo = TipoDeItem::senha,
         .v2 = V2::deOutroComputador, .lixo = EnvelopesSubstituidos::resumosPorItem + 8},
        {.nome = "a deleted item after more junk versions of it than remembered", .tipo = TipoDeItem::nota,
         .v2 = V2::desteComputador, .lixo = EnvelopesSubstituidos::resumosPorItem + 8, .apagado = true},
        {.nome = "a deleted item after more junk items deleted than remembered", .tipo = TipoDeItem::codigo,
         .v2 = V2::nenhuma, .lixoDeOutros = EnvelopesSubstituidos::removidosGuardados + 6, .apagado = true},
        {.nome = "a deleted item after more junk items than remembered left out of a complete answer",
         .tipo = TipoDeItem::senha, .v2 = V2::deOutroComputador, .completa = true,
         .lixoDeOutros = EnvelopesSubstituidos::removidosGuardados + 6, .apagado = true},
        {.nome = "V1 served once in transit", .tipo = TipoDeItem::senha, .v2 = V2::deOutroComputador,
         .reiniciar = true, .emTransito = true},
        {.nome = "a code turned password once in transit", .tipo = TipoDeItem::codigo, .v2 = V2::nenhuma,
         .outroTipo = TipoDeItem::senha, .emTransito = true},
    };
    const CapturaDoLog log; // per answer, one line for refused versions and one for items that stop opening
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        CopiaDoCofre::apagar();
        const QString id = QStringLiteral("item-%1").arg(&caso - casos);
        const auto conteudo = [&](const QString &titulo) {
            return caso.tipo == TipoDeItem::codigo ? codigo(titulo) : caso.tipo == TipoDeItem::nota ? nota(titulo)
                                                                                                   : senha(titulo);
        };
        // V1's nonce is written with "-" and "_" ("----____" and then random).
        const QString selado = Cripto::selarEnvelope(
            ValorJSON::objeto(conteudo(QStringLiteral("V1"))).escritoEmUTF8(), chave, Cripto::rotuloDoItem(id),
            QByteArray::fromHex("fbefbeffffff") + Cripto::bytesAleatorios(6));
        const ItemCifrado v1 =
            gravarNoServidor(id, caso.tipo, caso.grafiaGuardada ? caso.grafiaGuardada(selado) : selado);
        auto cofre = novoCofre();
        sincronizar(*cofre);
        QString esperado = QStringLiteral("V1");
        for (int v = 2; caso.v2 != V2::nenhuma && v < 2 + caso.versoesNovas; ++v) {
            esperado = QStringLiteral("V%1").arg(v);
            if (caso.v2 == V2::deOutroComputador) {
                gravarNoServidor(id, caso.tipo, conteudo(esperado));
                sincronizar(*cofre);
            } else {
                Testes::executar(cofre->guardar(id, conteudo(esperado), caso.tipo));
            }
        }
        ASSERT_EQ(cofre->itemAberto(id)->titulo(), esperado);
        const std::optional<TextoSelado> guardado = cofre->cifrados().value(id).dados;
        if (caso.apagado) {
            (void)servidor.estado().apagarItem(email, id);
            sincronizar(*cofre);
        }
        if (caso.reiniciar)
            cofre = novoCofre();
        QList<ItemCifrado> lixo, apagados;
        for (int n = 0; n < caso.lixo + caso.lixoDeOutros; ++n) {
            ItemCifrado versao = v1;
            versao.id = n < caso.lixo ? id : id + QString::number(n);
            versao.dados = selar(conteudo(QStringLiteral("lixo")), versao.id, Cripto::bytesAleatorios(32));
            lixo.append(versao);
            versao.dados.reset();
            versao.apagadoEm = versao.criadoEm;
            if (n >= caso.lixo && !caso.completa)
                apagados.append(versao);
        }
        if (!lixo.isEmpty()) {
            const qsizetype linhas = CapturaDoLog::linhas().size();
            servidor.falharProximas(1, Servidor::Falha::bruta(200, respostaDoCofre(v1.revisao, lixo, false)));
            sincronizar(*cofre);
            EXPECT_EQ(CapturaDoLog::linhas().size() - linhas, (caso.lixo > 0) + (caso.lixoDeOutros > 0));
            const QString linha = QStringLiteral("versões recusadas: %1 (não abriu: %1) em 1 item: %2");
            EXPECT_TRUE(caso.lixo == 0 || caso.apagado || CapturaDoLog::linhas().last() == linha.arg(caso.lixo).arg(id));
        }

        QString envelope = caso.outroTipo ? guardado->texto() : selado;
        if (caso.grafia) {
            envelope = caso.grafia(envelope);
            ASSERT_NE(envelope, v1.dados->texto());
            ASSERT_EQ(ItemCifrado::abrir(envelope, id, chave), conteudo(QStringLiteral("V1"))) << "not V1 any more";
        }
        ItemCifrado servido = cofre->cifrados().value(id); // in transit: the item held, altered
        servido.tipo = caso.outroTipo.value_or(caso.tipo);
        servido.dados = envelope;
        if (!caso.emTransito)
            servido = gravarNoServidor(id, servido.tipo, envelope);
        if (caso.completa || !apagados.isEmpty() || caso.emTransito)
            servidor.falharProximas(1, Servidor::Falha::bruta(
                                           200, respostaDoCofre(servido.revisao, apagados << servido, caso.completa)),
                                    "GET", "/v1/cofre");
        sincronizar(*cofre);
        for (const bool reiniciado : {false, true}) {
            SCOPED_TRACE(reiniciado);
            if (reiniciado)
                cofre = novoCofre();
            // In transit: the restarted store's first pull is of the whole vault, where the server
            // holds the version kept here, so the refusal clears; the next goes on by revision.
            const bool acertado = reiniciado && caso.emTransito;
            if (acertado) {
                servidor.limparPedidos();
                sincronizar(*cofre);
                sincronizar(*cofre);
                EXPECT_EQ(pedidos("GET", "/v1/cofre").first().caminho, QStringLiteral("/v1/cofre"));
                EXPECT_EQ(pedidos("GET", "/v1/cofre?desde=").size(), 1);
            }
            ASSERT_EQ(cofre->itemAberto(id).has_value(), !caso.apagado);
            if (!caso.apagado) {
                EXPECT_EQ(cofre->itemAberto(id)->titulo(), esperado);
                EXPECT_EQ(cofre->itemAberto(id)->conteudo.tipo(), caso.tipo);
                EXPECT_EQ(cofre->cifrados().value(id).dados, guardado);
            }
            EXPECT_EQ(cofre->ilegiveis(), acertado ? IdsDeItens() : IdsDeItens{id});
            EXPECT_EQ(cofre->recusados(), acertado ? IdsDeItens() : IdsDeItens{id});
            conferirCopia(*cofre);
        }

        // Another account's store is not bound by this account's record.
        Conta outra = conta;
        outra.id = QStringLiteral("outra-conta");
        Cofre deOutra(outra, chave, std::nullopt, api.get(), preferencias.get());
        deOutra.aplicar(servido);
        EXPECT_TRUE(deOutra.ilegiveis().isEmpty());

        // A new version, then the same one spelled otherwise, then as written: all accepted (only
        // this row's item: a complete answer above removed earlier rows' items, which a whole pull
        // brings back refused).
        // The restarted store's one whole pull goes first, so the new version comes by revision;
        // its acceptance holds across a restart.
        sincronizar(*cofre);
        const ItemCifrado nova = gravarNoServidor(id, caso.tipo, conteudo(QStringLiteral("nova")));
        sincronizar(*cofre);
        EXPECT_FALSE(cofre->recusados().contains(id));
        EXPECT_FALSE(novoCofre()->recusados().contains(id)) << "the refusal came back with a restart";
        for (const QString &grafia : {comIgual(nova.dados->texto()), nova.dados->texto()}) {
            gravarNoServidor(id, caso.tipo, grafia);
            sincronizar(*cofre);
            EXPECT_EQ(cofre->itemAberto(id)->titulo(), QStringLiteral("nova"));
            EXPECT_FALSE(cofre->ilegiveis().contains(id));
        }
    }
}

TEST_F(TesteSincronia, CopiaSoGuardaUmEnvelopeNovoDepoisDoRegistroDoQueEleSubstituiu)
{
    const ItemCifrado v1 = gravarNoServidor(QStringLiteral("s"), TipoDeItem::senha, senha(QStringLiteral("V1")));
    const auto cofre = novoCofre();
    sincronizar(*cofre);
    ASSERT_TRUE(QDir().mkpath(EnvelopesSubstituidos::arquivo())); // a folder there: the record cannot be written
    gravarNoServidor(QStringLiteral("s"), TipoDeItem::senha, senha(QStringLiteral("V2")));
    sincronizar(*cofre);
    EXPECT_EQ(cofre->itemAberto(QStringLiteral("s"))->titulo(), QStringLiteral("V2"));
    EXPECT_EQ(CopiaDoCofre::ler()->itens, QList<ItemCifrado>{v1});

    ASSERT_TRUE(QDir(EnvelopesSubstituidos::arquivo()).removeRecursively());
    sincronizar(*cofre);
    conferirCopia(*cofre);
    EXPECT_TRUE(QFileInfo::exists(EnvelopesSubstituidos::arquivo()));
}
