#include "core/EnvelopesSubstituidos.h"

#include "core/Codecs.h"
#include "core/CodificacaoJSON.h"
#include "core/CopiaDoCofre.h"
#include "plataforma/ArquivoAtomico.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

const QString nomeDoArquivo = QStringLiteral("cofre-substituidos.json");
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

QByteArray EnvelopesSubstituidos::resumo(const TextoSelado &envelope)
{
    return QCryptographicHash::hash(envelope.utf8(), QCryptographicHash::Sha256).left(bytesDoResumo);
}

EnvelopesSubstituidos EnvelopesSubstituidos::ler(const QString &idDaConta)
{
    EnvelopesSubstituidos lidos(idDaConta);
    const std::optional<QByteArray> bytes = ArquivoAtomico::ler(arquivo());
    if (!bytes)
        return lidos;
    try {
        const Leitor leitor(CodificacaoJSON::lerDocumento(*bytes));
        if (leitor.exigirTexto(QStringLiteral("conta")) != idDaConta)
            return lidos;
        const auto itens = leitor.exigirLista(QStringLiteral("itens"), [](const Leitor &item) {
            Entrada entrada;
            entrada.tipo = tipoDeItem(item.talvezTexto(QStringLiteral("tipo")).value_or(QString()));
            for (const QString &texto : item.exigirListaDeTextos(QStringLiteral("substituidos")))
                entrada.resumos.append(Cripto::decodificarBase64URL(texto));
            entrada.recusado = item.talvezFlag(QStringLiteral("recusado")).value_or(false);
            entrada.removido = item.talvezFlag(QStringLiteral("removido")).value_or(false);
            return std::pair(item.exigirTexto(QStringLiteral("id")), entrada);
        });
        for (const auto &[id, entrada] : itens) {
            lidos.entradas_.insert(id, entrada);
            if (entrada.removido)
                lidos.removidos_.append(id); // written in the order of deletion
        }
    } catch (const ErroDeDecodificacao &) {
        return EnvelopesSubstituidos(idDaConta);
    } catch (const ErroDeCripto &) {
        return EnvelopesSubstituidos(idDaConta);
    }
    return lidos;
}

bool EnvelopesSubstituidos::salvar(bool seFaltar) const
{
    if (!mudou_ && (!seFaltar || entradas_.isEmpty() || QFileInfo::exists(arquivo())))
        return true;
    const auto emJSON = [this](const QString &id) {
        const Entrada &entrada = *entradas_.constFind(id);
        QList<QString> resumos;
        for (const QByteArray &resumo : entrada.resumos)
            resumos.append(Cripto::codificarBase64URL(resumo));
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
    std::sort(ids.begin(), ids.end());
    ids.append(removidos_);
    const QByteArray bytes = Escritor()
                                 .inteiro(QStringLiteral("versao"), 1)
                                 .texto(QStringLiteral("conta"), conta_)
                                 .lista(QStringLiteral("itens"), ids, emJSON)
                                 .documento();
    if (!ArquivoAtomico::criarPastaProtegida(CopiaDoCofre::pasta()) || !ArquivoAtomico::gravar(arquivo(), bytes))
        return false;
    mudou_ = false;
    return true;
}

bool EnvelopesSubstituidos::substituido(const QString &id, const TextoSelado &envelope) const
{
    const auto entrada = entradas_.constFind(id);
    return entrada != entradas_.cend() && entrada->resumos.contains(resumo(envelope));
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
    Entrada &entrada = entradas_[id];
    if (const QByteArray novo = resumo(envelope); !entrada.resumos.contains(novo)) {
        entrada.resumos.append(novo);
        if (entrada.resumos.size() > resumosPorItem)
            entrada.resumos.removeFirst();
        mudou_ = true;
    }
    if (tipo && entrada.tipo != tipo) {
        entrada.tipo = tipo;
        mudou_ = true;
    }
    if (removido)
        marcarRemovido(id, entrada); // last: it may drop the oldest deleted entries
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
    entrada.removido = true;
    removidos_.append(id);
    mudou_ = true;
    while (removidos_.size() > removidosGuardados)
        entradas_.remove(removidos_.takeFirst());
}

void EnvelopesSubstituidos::aceitar(const QString &id, std::optional<TipoDeItem> tipo)
{
    const auto entrada = entradas_.find(id);
    if (entrada == entradas_.end())
        return;
    if (entrada->removido) {
        entrada->removido = false; // written again after its deletion: held once more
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
    Entrada &entrada = entradas_[id];
    if (!entrada.recusado) {
        entrada.recusado = true;
        mudou_ = true;
    }
    if (tipo && !entrada.tipo) {
        entrada.tipo = tipo;
        mudou_ = true;
    }
}
