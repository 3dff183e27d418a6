/*
 * Exercises the local copy of the vault and the record of replaced envelopes kept beside it: round
 * trip and key order, owner-only permissions, a version written but not checked, rejection of
 * incomplete files, what deletion removes, the bounds on recorded digests, digests in an older
 * form, the fallback folder, and whole-file replacement under a concurrent reader. Each test first
 * creates a DiretorioTemporario, under whose data folder all paths resolve. The helpers build one
 * fixed account and numbered items, and gravarBytes writes raw bytes to stand for files written
 * elsewhere.
 */
#include "core/ArquivosDoPreenchimento.h"
#include "core/Configuracao.h"
#include "core/CopiaDoCofre.h"
#include "core/Envelope.h"
#include "core/EnvelopesSubstituidos.h"
#include "plataforma/ArquivoAtomico.h"
#include "support/DiretorioTemporario.h"
#include "support/Permissoes.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <thread>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Complete account JSON, parsed for conta() and spliced raw into the damaged files below.
const QByteArray contaJSON =
    R"({"id":"c1","email":"ana@exemplo.com","nome":"Ana","sal":"c2Fs",)"
    R"("kdf":{"algoritmo":"argon2id","iteracoes":3,"memoriaKiB":65536,"paralelismo":1},)"
    R"("chaveDoCofreProtegida":"v1.AAA.BBB","autenticadorLigado":false,"criadaEm":"2024-01-02T03:04:05Z"})";

Conta conta()
{
    return Conta::deJSON(CodificacaoJSON::lerDocumento(contaJSON));
}

ItemCifrado item(int n)
{
    // Item n has revision n, a type cycling over the first three types, and update day n % 9 + 1,
    // which stays one digit so the date keeps its form: n = 9 gives day 1.
    return {u"id-%1"_s.arg(n), todosOsTiposDeItem[n % 3], u"v1.nonce%1.dados"_s.arg(n), n, u"2024-01-01T00:00:00Z"_s,
            u"2024-01-0%1T00:00:00Z"_s.arg(n % 9 + 1), std::nullopt};
}

CopiaDoCofre copiaCom(int itens, qint64 revisao)
{
    CopiaDoCofre copia{1, conta(), revisao, {}, {}};
    for (int n = 0; n < itens; ++n)
        copia.itens.append(item(n));
    return copia;
}

QString pastaEsperada(const DiretorioTemporario &tmp)
{
    // The copy's folder when the group container exists: inside the app group's container under
    // the temporary data folder.
    return tmp.dados() + u"/Group Containers/"_s + grupoDoApp() + u"/Library/Application Support"_s;
}

void gravarBytes(const QString &caminho, const QByteArray &bytes)
{
    // Writes in place, not atomically; an ASSERT failure here ends only this helper, not the
    // calling test.
    ASSERT_TRUE(ArquivoAtomico::criarPastaProtegida(QFileInfo(caminho).path()));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    ASSERT_EQ(arquivo.write(bytes), bytes.size());
}

} // namespace

TEST(CopiaDoCofre, GravadaELidaDeVoltaDaOMesmoConteudoNaMesmaOrdem)
{
    const DiretorioTemporario tmp;
    CopiaDoCofre copia = copiaCom(5, 42);
    // Item 2 becomes a deleted item, with no data and a deletion time, so the round trip covers
    // both shapes.
    copia.itens[2].dados.reset();
    copia.itens[2].apagadoEm = u"2024-02-02T00:00:00Z"_s;
    CopiaDoCofre::salvar(copia);

    EXPECT_EQ(CopiaDoCofre::arquivo(), pastaEsperada(tmp) + u"/cofre.json"_s);
    const auto lida = CopiaDoCofre::ler();
    ASSERT_TRUE(lida);
    EXPECT_EQ(*lida, copia);

    const QByteArray bytes = *ArquivoAtomico::ler(CopiaDoCofre::arquivo());
    // The writer puts versao first and then the account, in that key order.
    EXPECT_TRUE(bytes.startsWith(R"({"versao":1,"conta":{"id":"c1",)")) << bytes.left(60).toStdString();
}

TEST(CopiaDoCofre, ArquivoSoDoDonoEPastaFechada)
{
    const DiretorioTemporario tmp;
    CopiaDoCofre::salvar(copiaCom(1, 1));
    EXPECT_EQ(Testes::permissoes(CopiaDoCofre::arquivo()), 0600u);
    EXPECT_EQ(Testes::permissoes(CopiaDoCofre::pasta()), 0700u);
    // Nothing but the file itself is left behind (no temporary file of the atomic write).
    EXPECT_EQ(QDir(CopiaDoCofre::pasta()).entryList(QDir::Files | QDir::Hidden), QStringList{u"cofre.json"_s});
}

TEST(CopiaDoCofre, VersaoNaoEhConferidaMasSempreSeEscreveUm)
{
    const DiretorioTemporario tmp;
    CopiaDoCofre copia = copiaCom(1, 7);
    QByteArray bytes = copia.paraJSON().escritoEmUTF8();
    // A file claiming version 2 is still read and keeps 2 in memory, but is written back as
    // version 1.
    bytes.replace(R"("versao":1)", R"("versao":2)");
    gravarBytes(CopiaDoCofre::arquivo(), bytes);

    const auto lida = CopiaDoCofre::ler();
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->versao, 2);
    EXPECT_EQ(lida->itens, copia.itens);
    EXPECT_TRUE(lida->paraJSON().escritoEmUTF8().startsWith(R"({"versao":1,)"));
}

TEST(CopiaDoCofre, ArquivoIncompletoOuDanificadoNaoEhCopia)
{
    const DiretorioTemporario tmp;
    const QByteArray conta = contaJSON;
    const QByteArray item = R"({"id":"i","tipo":"nota","revisao":1,"criadoEm":"c","atualizadoEm":"a"})";
    // Each case breaks one thing: no versao, no conta, no revisao, no itens, null itens, an
    // account without its fields, an item with only an id, a truncated file, empty text, and a
    // top-level array.
    const QByteArray casos[] = {
        R"({"conta":)" + conta + R"(,"revisao":1,"itens":[]})",
        R"({"versao":1,"revisao":1,"itens":[]})",
        R"({"versao":1,"conta":)" + conta + R"(,"itens":[]})",
        R"({"versao":1,"conta":)" + conta + R"(,"revisao":1})",
        R"({"versao":1,"conta":)" + conta + R"(,"revisao":1,"itens":null})",
        R"({"versao":1,"conta":{"id":"c1"},"revisao":1,"itens":[]})",
        R"({"versao":1,"conta":)" + conta + R"(,"revisao":1,"itens":[)" + item + R"(,{"id":"j"}]})",
        R"({"versao":1,"conta":)" + conta + R"(,"revisao":1,"itens":[)" + item.left(40),
        "",
        "[]",
    };
    // The well-formed control, so the cases above fail for the reason they show.
    gravarBytes(CopiaDoCofre::arquivo(), R"({"versao":1,"conta":)" + conta + R"(,"revisao":1,"itens":[)" + item + "]}");
    ASSERT_TRUE(CopiaDoCofre::ler());
    for (const QByteArray &bytes : casos) {
        SCOPED_TRACE(bytes.toStdString());
        gravarBytes(CopiaDoCofre::arquivo(), bytes);
        EXPECT_FALSE(CopiaDoCofre::ler());
    }
}

TEST(CopiaDoCofre, ApagarRemoveSoOArquivoDaCopia)
{
    const DiretorioTemporario tmp;
    CopiaDoCofre::apagar(); // nothing there: nothing happens
    EXPECT_FALSE(CopiaDoCofre::ler());

    CopiaDoCofre::salvar(copiaCom(2, 3));
    gravarBytes(EnvelopesSubstituidos::arquivo(), "{}"); // what this computer noted of the items goes too
    ASSERT_TRUE(NovaDoPreenchimento::acrescentar({u"n1"_s, u"v1.a.b"_s, QDateTime::currentDateTimeUtc()}));
    // Deletion takes the copy and the envelope record but keeps the folder and what
    // NovaDoPreenchimento holds.
    CopiaDoCofre::apagar();
    EXPECT_FALSE(QFileInfo::exists(CopiaDoCofre::arquivo()));
    EXPECT_FALSE(QFileInfo::exists(EnvelopesSubstituidos::arquivo()));
    EXPECT_TRUE(QFileInfo(CopiaDoCofre::pasta()).isDir());
    EXPECT_EQ(NovaDoPreenchimento::ler().size(), 1);
}

TEST(CopiaDoCofre, EnvelopesSubstituidosGuardamCadaItemAteOsLimitesSoParaSuaConta)
{
    const DiretorioTemporario tmp;
    const auto envelope = [](int n) { return TextoSelado(u"v1.envelope.%1"_s.arg(n)); };
    EnvelopesSubstituidos envelopes(u"c1"_s);
    // One more than resumosPorItem for item a, so its oldest envelope, 0, is dropped.
    for (int n = 0; n <= EnvelopesSubstituidos::resumosPorItem; ++n)
        envelopes.substituir(u"a"_s, envelope(n), TipoDeItem::codigo);
    // One more than removidosGuardados deleted items, so the earliest, r0, is dropped.
    for (int n = 0; n <= EnvelopesSubstituidos::removidosGuardados; ++n)
        envelopes.substituir(u"r%1"_s.arg(n), envelope(n), std::nullopt, true);
    // Past the whole file's bound, the item holding the most loses its oldest.
    for (qsizetype n = 0, total = EnvelopesSubstituidos::resumosPorItem + EnvelopesSubstituidos::removidosGuardados;
         total <= EnvelopesSubstituidos::resumosGuardados; ++n, ++total)
        envelopes.substituir(u"b%1"_s.arg(n / (EnvelopesSubstituidos::resumosPorItem - 1)), envelope(int(n)), {});
    // The loop above adds entries from a total of resumosPorItem + removidosGuardados until it
    // passes resumosGuardados, ending one over the file's bound; each b item gets resumosPorItem -
    // 1 entries, fewer than a holds, so a is the fullest and loses envelope 1.
    ASSERT_TRUE(envelopes.salvar());
    EXPECT_EQ(Testes::permissoes(EnvelopesSubstituidos::arquivo()), 0600u);

    const EnvelopesSubstituidos lidos = EnvelopesSubstituidos::ler(u"c1"_s);
    EXPECT_FALSE(lidos.substituido(u"a"_s, envelope(0))); // past the item's bound its oldest goes
    EXPECT_FALSE(lidos.substituido(u"a"_s, envelope(1))); // past the file's, the fullest item's
    EXPECT_TRUE(lidos.substituido(u"a"_s, envelope(2)));
    EXPECT_TRUE(lidos.substituido(u"a"_s, envelope(EnvelopesSubstituidos::resumosPorItem)));
    EXPECT_TRUE(lidos.substituido(u"b0"_s, envelope(0)));
    EXPECT_EQ(lidos.tipo(u"a"_s), TipoDeItem::codigo);
    EXPECT_FALSE(lidos.substituido(u"r0"_s, envelope(0))); // so does the earliest deleted item
    EXPECT_TRUE(lidos.substituido(u"r1"_s, envelope(1)));
    // Records belong to one account: reading for another id finds nothing.
    EXPECT_FALSE(EnvelopesSubstituidos::ler(u"outra"_s).substituido(u"a"_s, envelope(1)));

    // One that does not decode is read as empty too, and one log line says so.
    static int linhas = 0;
    // The handler must convert to a plain function pointer, so the counter is static rather than
    // captured.
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                                                const QString &texto) { linhas += texto.contains(u"não decodifica"_s); });
    // Setting the length to 1000 bytes pads or cuts the JSON so it no longer decodes.
    ASSERT_TRUE(QFile(EnvelopesSubstituidos::arquivo()).resize(1000));
    EXPECT_FALSE(EnvelopesSubstituidos::ler(u"c1"_s).substituido(u"a"_s, envelope(2)));
    // The previous handler is restored before the count is checked, so later messages no longer
    // reach this counter.
    qInstallMessageHandler(anterior);
    EXPECT_EQ(linhas, 1);
}

// A file written before digests were taken of what an envelope decodes to holds digests of the
// texts seen: the sealer's spelling (the same digest), or another one, which still matches itself.
TEST(CopiaDoCofre, EnvelopesSubstituidosDeUmArquivoAntigoValemEmQualquerGrafia)
{
    const DiretorioTemporario tmp;
    const QString escrito = Cripto::selarEnvelope("V1", QByteArray(32, 'k'), u"corvane/v1/item:x"_s,
                                                  QByteArray::fromHex("fbefbeffffff000000000000")); // "----____"
    // The same text with padding added: another spelling, and so another digest.
    const QString outra = escrito + u"=="_s;
    // The older digest: the first 16 bytes of the SHA-256 of the text's UTF-8, in unpadded
    // Base64URL.
    const auto resumo = [](const QString &texto) {
        return Cripto::codificarBase64URL(
            QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256).left(16));
    };
    const char *arquivo = R"({"versao":1,"conta":"c1","itens":[{"id":"x","substituidos":["%1"]},)"
                          R"({"id":"y","substituidos":["%2"]}]})";
    gravarBytes(EnvelopesSubstituidos::arquivo(),
                QString::fromLatin1(arquivo).arg(resumo(escrito), resumo(outra)).toUtf8());
    const EnvelopesSubstituidos lidos = EnvelopesSubstituidos::ler(u"c1"_s);
    EXPECT_TRUE(lidos.substituido(u"x"_s, outra));
    // Item x stored the digest of the sealed spelling, yet the padded and the standard-alphabet
    // spellings both match it.
    EXPECT_TRUE(lidos.substituido(u"x"_s, QString(escrito).replace(u'-', u'+').replace(u'_', u'/')));
    // Item y stored the digest of the padded spelling itself, which matches it directly.
    EXPECT_TRUE(lidos.substituido(u"y"_s, outra));
}

TEST(CopiaDoCofre, SemConteinerDoGrupoFicaNaPastaDeDadosDoUsuario)
{
    const DiretorioTemporario tmp;
    // A plain file where the containers should be: the group gets no container.
    gravarBytes(tmp.dados() + u"/Group Containers"_s, "x");
    // With no usable container the copy lives directly in the data folder.
    EXPECT_EQ(CopiaDoCofre::pasta(), tmp.dados());
    CopiaDoCofre::salvar(copiaCom(1, 5));
    EXPECT_TRUE(QFileInfo::exists(tmp.dados() + u"/cofre.json"_s));
    ASSERT_TRUE(CopiaDoCofre::ler());
    EXPECT_EQ(CopiaDoCofre::ler()->revisao, 5);
}

TEST(CopiaDoCofre, NovaGravacaoSubstituiOArquivoInteiro)
{
    const DiretorioTemporario tmp;
    CopiaDoCofre::salvar(copiaCom(50, 1));
    // A one-item copy after a 50-item one must leave nothing of the first behind.
    CopiaDoCofre::salvar(copiaCom(1, 2));
    const auto lida = CopiaDoCofre::ler();
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->revisao, 2);
    EXPECT_EQ(lida->itens.size(), 1);
}

// The extension reads the file at any moment while the application rewrites it: every read must
// see one whole copy, old or new, never a truncated or mixed one.
TEST(CopiaDoCofre, LeitorConcorrenteNuncaVeArquivoPelaMetade)
{
    const DiretorioTemporario tmp;
    // Revision equals item count in both copies, so a reader can spot a mixed or truncated file:
    // any read that fails or whose revision differs from its item count counts as a failure.
    const CopiaDoCofre grande = copiaCom(2000, 2000);
    const CopiaDoCofre pequena = copiaCom(3, 3);
    CopiaDoCofre::salvar(pequena);

    std::atomic<bool> fim{false};
    std::atomic<int> leituras{0};
    std::atomic<int> falhas{0};
    std::thread leitor([&] {
        while (!fim.load()) {
            const auto lida = CopiaDoCofre::ler();
            if (!lida || lida->revisao != lida->itens.size())
                ++falhas;
            ++leituras;
        }
    });
    // Sixty alternating saves, starting with the large copy, while the reader loops.
    for (int i = 0; i < 60; ++i)
        CopiaDoCofre::salvar(i % 2 ? pequena : grande);
    fim = true;
    leitor.join();

    // At least one read must have happened, or zero failures would prove nothing.
    EXPECT_GT(leituras.load(), 0);
    EXPECT_EQ(falhas.load(), 0);
}
