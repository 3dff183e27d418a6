/*
 * Keeps, per account and beside the vault copy, a record of envelopes each item has replaced, plus
 * whether the item was refused or removed and its type. An envelope is recorded by a short digest
 * of its canonical spelling, so any spelling of a replaced envelope is recognised by substituido.
 * The record is loaded with ler, changed in memory by substituir, aceitar, recusar and remover,
 * and written by salvar only when something changed. Three caps bound its size: digests per item,
 * digests in all, and deleted items kept.
 */
#include "core/EnvelopesSubstituidos.h"

#include "core/Codecs.h"
#include "core/CodificacaoJSON.h"
#include "core/CopiaDoCofre.h"
#include "core/Envelope.h"
#include "core/ItemCifrado.h"
#include "core/TextoParaRegistro.h"
#include "plataforma/ArquivoAtomico.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(categoriaDoRegistro, "app.corvane.cofre")

const QString nomeDoArquivo = QStringLiteral("cofre-substituidos.json");
// Each digest is the first 16 bytes of a SHA-256. An entry's digests sit back to back in one
// QByteArray, so three digests take 48 bytes.
constexpr qsizetype bytesDoResumo = 16;

} // namespace

QString EnvelopesSubstituidos::arquivo()
{
    return CopiaDoCofre::pasta() + QLatin1Char('/') + nomeDoArquivo;
}

void EnvelopesSubstituidos::apagar()
{
    QFile::remove(arquivo());
}

namespace {

QByteArray resumoDoTexto(const QByteArray &texto)
{
    return QCryptographicHash::hash(texto, QCryptographicHash::Sha256).left(bytesDoResumo);
}

} // namespace

QByteArray EnvelopesSubstituidos::resumo(const TextoSelado &envelope)
{
    // Canonical first, so two spellings of one envelope give one digest.
    return resumoDoTexto(Cripto::envelopeCanonico(envelope).utf8());
}

bool EnvelopesSubstituidos::contem(const QByteArray &resumos, const QByteArray &resumo)
{
    // Steps 16 bytes at a time, e.g. offsets 0, 16 and 32 for 48 bytes. This relies on every
    // stored list being whole digests and on `resumo` being 16 bytes, which ler and substituir
    // keep.
    for (qsizetype i = 0; i < resumos.size(); i += bytesDoResumo)
        if (std::memcmp(resumos.constData() + i, resumo.constData(), bytesDoResumo) == 0)
            return true;
    return false;
}

namespace {

// A record that does not decode is read as empty, so the copy still works; but what it held is
// gone, and one line says so.
EnvelopesSubstituidos lidoComoVazio(const QString &idDaConta, const std::exception &erro)
{
    qCWarning(categoriaDoRegistro, "%s não decodifica e foi lido como vazio: %s", qUtf8Printable(nomeDoArquivo),
              textoParaRegistro(erro.what()).constData());
    return EnvelopesSubstituidos(idDaConta);
}

} // namespace

EnvelopesSubstituidos EnvelopesSubstituidos::ler(const QString &idDaConta)
{
    EnvelopesSubstituidos lidos(idDaConta);
    const std::optional<QByteArray> bytes = ArquivoAtomico::ler(arquivo());
    if (!bytes)
        return lidos;
    try {
        const Leitor leitor(CodificacaoJSON::lerDocumento(*bytes));
        // A record left by another account reads as empty rather than as an error.
        if (leitor.exigirTexto(QStringLiteral("conta")) != idDaConta)
            return lidos;
        const auto itens = leitor.exigirLista(QStringLiteral("itens"), [](const Leitor &item) {
            Entrada entrada;
            entrada.tipo = tipoDeItem(item.talvezTexto(QStringLiteral("tipo")).value_or(QString()));
            for (const QString &texto : item.exigirListaDeTextos(QStringLiteral("substituidos"))) {
                // One of another length was written by no build and matches nothing: left out.
                if (const QByteArray resumo = Cripto::decodificarBase64URL(texto); resumo.size() == bytesDoResumo)
                    entrada.resumos.append(resumo);
            }
            entrada.recusado = item.talvezFlag(QStringLiteral("recusado")).value_or(false);
            entrada.removido = item.talvezFlag(QStringLiteral("removido")).value_or(false);
            return std::pair(item.exigirTexto(QStringLiteral("id")), entrada);
        });
        for (const auto &[id, entrada] : itens) {
            if (!ItemCifrado::idValido(id))
                continue; // no item of the store: only an older build could have put it here
            lidos.entradas_.insert(id, entrada);
            // The running total counts bytes, not digests, as aparar and marcarRemovido also do.
            lidos.bytesDosResumos_ += entrada.resumos.size();
            if (entrada.removido)
                lidos.removidos_.append(id); // written in the order of deletion
        }
    } catch (const ErroDeDecodificacao &erro) {
        return lidoComoVazio(idDaConta, erro);
    } catch (const ErroDeCripto &erro) {
        // Either decoding error drops the whole record, not only the entry that failed.
        return lidoComoVazio(idDaConta, erro);
    }
    return lidos;
}

bool EnvelopesSubstituidos::salvar(bool seFaltar) const
{
    // Nothing changed: no write, unless seFaltar asks for a file that is missing while there are
    // entries to put in it.
    if (!mudou_ && (!seFaltar || entradas_.isEmpty() || QFileInfo::exists(arquivo())))
        return true;
    const auto emJSON = [this](const QString &id) {
        // Every id comes from entradas_, so the lookup always finds its entry.
        const Entrada &entrada = *entradas_.constFind(id);
        QList<QString> resumos;
        resumos.reserve(entrada.resumos.size() / bytesDoResumo);
        for (qsizetype i = 0; i < entrada.resumos.size(); i += bytesDoResumo)
            resumos.append(Cripto::codificarBase64URL(entrada.resumos.mid(i, bytesDoResumo)));
        Escritor escritor;
        escritor.texto(QStringLiteral("id"), id);
        if (entrada.tipo)
            escritor.texto(QStringLiteral("tipo"), valorBruto(*entrada.tipo));
        escritor.listaDeTextos(QStringLiteral("substituidos"), resumos);
        if (entrada.recusado)
            escritor.flag(QStringLiteral("recusado"), true);
        if (entrada.removido)
            escritor.flag(QStringLiteral("removido"), true);
        return escritor.valorPronto();
    };
    // Items still held first, then the deleted ones in the order they were deleted, which says
    // which go first when there are too many.
    QList<QString> ids;
    for (auto entrada = entradas_.cbegin(); entrada != entradas_.cend(); ++entrada)
        if (!entrada->removido)
            ids.append(entrada.key());
    // Sorting gives held items one fixed order in the file whatever order the map yields.
    std::sort(ids.begin(), ids.end());
    ids.append(removidos_);
    const QByteArray bytes = Escritor()
                                 .inteiro(QStringLiteral("versao"), 1)
                                 .texto(QStringLiteral("conta"), conta_)
                                 .lista(QStringLiteral("itens"), ids, emJSON)
                                 .documento();
    if (!ArquivoAtomico::criarPastaProtegida(CopiaDoCofre::pasta()) || !ArquivoAtomico::gravar(arquivo(), bytes))
        return false;
    // Cleared only after the file is written, so a failed write leaves mudou_ set and the next
    // salvar tries again.
    mudou_ = false;
    return true;
}

bool EnvelopesSubstituidos::substituido(const QString &id, const TextoSelado &envelope) const
{
    const auto entrada = entradas_.constFind(id);
    if (entrada == entradas_.cend())
        return false;
    const TextoSelado canonico = Cripto::envelopeCanonico(envelope);
    const QByteArray texto = canonico.utf8();
    if (contem(entrada->resumos, resumoDoTexto(texto)))
        return true;
    const QByteArray comoVeio = envelope.utf8();
    // A match is either the digest of the canonical spelling or, when the text arrived spelled
    // differently, the digest of the text as it came.
    return comoVeio != texto && contem(entrada->resumos, resumoDoTexto(comoVeio));
}

std::optional<TipoDeItem> EnvelopesSubstituidos::tipo(const QString &id) const
{
    const auto entrada = entradas_.constFind(id);
    return entrada != entradas_.cend() ? entrada->tipo : std::nullopt;
}

QList<QString> EnvelopesSubstituidos::recusados() const
{
    QList<QString> ids;
    for (auto entrada = entradas_.cbegin(); entrada != entradas_.cend(); ++entrada)
        if (entrada->recusado)
            ids.append(entrada.key());
    return ids;
}

void EnvelopesSubstituidos::substituir(const QString &id, const TextoSelado &envelope, std::optional<TipoDeItem> tipo,
                                       bool removido)
{
    // Creates an empty entry for an unknown id.
    Entrada &entrada = entradas_[id];
    // A digest already held changes nothing and leaves mudou_ as it was.
    if (const QByteArray novo = resumo(envelope); !contem(entrada.resumos, novo)) {
        entrada.resumos.append(novo);
        bytesDosResumos_ += bytesDoResumo;
        aparar(entrada);
        mudou_ = true;
    }
    // No type given keeps the one recorded.
    if (tipo && entrada.tipo != tipo) {
        entrada.tipo = tipo;
        mudou_ = true;
    }
    if (removido)
        marcarRemovido(id, entrada); // last: it may drop the oldest deleted entries
}

void EnvelopesSubstituidos::aparar(Entrada &entrada)
{
    // Past the per-item cap, this item's oldest digest (at the front) goes first.
    if (entrada.resumos.size() > resumosPorItem * bytesDoResumo) {
        entrada.resumos.remove(0, bytesDoResumo);
        bytesDosResumos_ -= bytesDoResumo;
    }
    // Each call follows one added digest, so dropping one keeps the total at its cap. A record
    // read from disk already over the cap shrinks by one digest per later addition.
    if (bytesDosResumos_ <= resumosGuardados * bytesDoResumo)
        return;
    // The entry with the most digests loses its oldest. Ties go to the first one the iteration
    // meets.
    auto maior = entradas_.begin();
    for (auto e = entradas_.begin(); e != entradas_.end(); ++e)
        if (e->resumos.size() > maior->resumos.size())
            maior = e;
    maior->resumos.remove(0, bytesDoResumo);
    bytesDosResumos_ -= bytesDoResumo;
}

void EnvelopesSubstituidos::remover(const QString &id)
{
    if (const auto entrada = entradas_.find(id); entrada != entradas_.end())
        marcarRemovido(id, *entrada);
}

void EnvelopesSubstituidos::marcarRemovido(const QString &id, Entrada &entrada)
{
    if (entrada.recusado) {
        entrada.recusado = false; // the server's current version is the deletion, and that is accepted
        mudou_ = true;
    }
    if (entrada.removido)
        return;
    // An item already marked removed keeps its place in the deletion order.
    entrada.removido = true;
    removidos_.append(id);
    mudou_ = true;
    while (removidos_.size() > removidosGuardados)
        bytesDosResumos_ -= entradas_.take(removidos_.takeFirst()).resumos.size();
}

void EnvelopesSubstituidos::aceitar(const QString &id, std::optional<TipoDeItem> tipo)
{
    const auto entrada = entradas_.find(id);
    // An id never recorded stays unrecorded: accepting creates nothing.
    if (entrada == entradas_.end())
        return;
    if (entrada->removido) {
        entrada->removido = false; // written again after its deletion: held once more
        // Taken out of the deletion order too, so the removidosGuardados cap cannot later drop it
        // as deleted.
        removidos_.removeOne(id);
        mudou_ = true;
    }
    if (entrada->recusado) {
        entrada->recusado = false;
        mudou_ = true;
    }
    if (tipo && entrada->tipo != tipo) {
        entrada->tipo = tipo;
        mudou_ = true;
    }
}

void EnvelopesSubstituidos::recusar(const QString &id, std::optional<TipoDeItem> tipo)
{
    // Unlike aceitar and remover, refusing records an id that was not there, with no digests.
    Entrada &entrada = entradas_[id];
    if (!entrada.recusado) {
        entrada.recusado = true;
        mudou_ = true;
    }
    // Only fills a missing type, where aceitar replaces a different one.
    if (tipo && !entrada.tipo) {
        entrada.tipo = tipo;
        mudou_ = true;
    }
}
