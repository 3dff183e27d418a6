// The one step by which the server's items enter the store, and the refusal of versions that no
// honest device sends: an envelope this computer saw replaced for the item (the server replaying
// an older version), another kind for an item it opened (the kind travels outside the envelope),
// or a version that does not open for an item that did. Only what opened here goes on record
// (an envelope replaced by a version that opened, the deletion of an item that had opened), so
// a server without the key cannot fill the bounded record with junk and push out what it holds.
// Only items that changed reach the checks, and an envelope is hashed only when its item has
// replaced envelopes on record or it replaces one itself.
#include "vault/Cofre.h"

#include "vault/AberturaDosItens.h"

#include "core/Envelope.h"

#include <QByteArrayList>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <utility>

void Cofre::aplicar(const ItemCifrado &item)
{
    aplicar(item, nullptr);
}

std::optional<TipoDeItem> Cofre::tipoConhecido(const QString &id, const ItemAberto *aberto) const
{
    return aberto ? std::optional(aberto->conteudo.tipo()) : envelopes_.tipo(id);
}

namespace {

// The items a line of refusals names at most.
constexpr qsizetype exemplosDeRecusas = 3;

// What a table held under `id` before this item: during a complete answer, taken out of the
// table the answer replaces (`antes`), unless an earlier entry of the answer put the id in the new
// one. The store's own table is only read, never detached: the identities' worker may share it.
template <typename Tabela>
std::optional<typename Tabela::mapped_type> anteriorEm(Tabela *antes, const Tabela &atual, const QString &id)
{
    if (antes) {
        if (const auto encontrada = antes->find(id); encontrada != antes->end()) {
            std::optional entrada(std::move(*encontrada));
            antes->erase(encontrada);
            return entrada;
        }
    }
    const auto encontrada = atual.constFind(id);
    return encontrada != atual.cend() ? std::optional(*encontrada) : std::nullopt;
}

} // namespace

void Cofre::aplicar(const ItemCifrado &item, TabelasAnteriores *antes)
{
    if (!idAceito(item))
        return;
    const QString &id = item.id;
    // An unchanged item that opened before (most of an incremental answer): nothing to do.
    if (!antes) {
        const auto guardado = cifrados_.constFind(id);
        if (guardado != cifrados_.cend() && *guardado == item && abertos_.contains(id) && !ilegiveis_.contains(id))
            return;
    }
    std::optional<ItemCifrado> anterior = anteriorEm(antes ? &antes->cifrados : nullptr, cifrados_, id);
    std::optional<ItemAberto> aberto = anteriorEm(antes ? &antes->abertos : nullptr, abertos_, id);
    const std::optional<TipoDeItem> tipo = tipoConhecido(id, aberto ? &*aberto : nullptr);

    if (item.apagadoEm || !item.dados) {
        // A deletion is accepted; the envelope it replaces never comes back when it opened here.
        if (anterior && anterior->dados && aberto)
            envelopes_.substituir(id, *anterior->dados, tipo, true);
        else
            envelopes_.remover(id);
        (void)guardarCifrado(item);
        return;
    }

    // The held envelope in another spelling is the same version, not one that replaces it.
    const bool mesmoEnvelope = anterior && anterior->dados && Cripto::mesmoEnvelope(*anterior->dados, *item.dados);
    const char *recusa = nullptr;
    if (tipo && item.tipo != *tipo)
        recusa = "tipo mudou";
    else if (!mesmoEnvelope && envelopes_.substituido(id, *item.dados))
        recusa = "envelope já substituído";
    if (recusa) {
        recusar(item, std::move(anterior), std::move(aberto), recusa);
        return;
    }

    std::optional<ItemAberto> novo;
    if (anterior == item && aberto)
        novo = std::move(aberto); // the same sealed item opened before: opening it again gives the same
    else
        novo = AberturaDosItens::abrir(item, chave_);
    if (!novo && aberto) {
        recusar(item, std::move(anterior), std::move(aberto), "não abriu");
        return;
    }
    const std::optional<TipoDeItem> tipoNovo = novo ? std::optional(novo->conteudo.tipo()) : std::nullopt;
    if (novo && anterior && !mesmoEnvelope)
        envelopes_.substituir(id, *anterior->dados, tipoNovo);
    envelopes_.aceitar(id, tipoNovo);
    (void)guardarCifrado(item);
    guardarAbertura(id, std::move(novo));
}

void Cofre::recusar(const ItemCifrado &item, std::optional<ItemCifrado> anterior, std::optional<ItemAberto> aberto,
                    const char *motivo)
{
    const QString &id = item.id;
    envelopes_.recusar(id, tipoConhecido(id, aberto ? &*aberto : nullptr));
    if (anterior) {
        anterior->revisao = item.revisao;
        if (const auto atual = cifrados_.constFind(id); atual == cifrados_.cend() || *atual != *anterior) {
            cifrados_.insert(id, std::move(*anterior));
            avisarCifrados(id);
        }
    }
    if (aberto) {
        aberto->revisao = item.revisao;
        if (const auto atual = abertos_.constFind(id); atual == abertos_.cend() || *atual != *aberto) {
            abertos_.insert(id, std::move(*aberto));
            abertoMudou(id);
        }
    }
    if (!ilegiveis_.contains(id) || !recusados_.contains(id)) {
        ilegiveis_.insert(id);
        recusados_.insert(id);
        avisarIlegiveis();
    }
    // One line for the answer, however many versions it refused: a server sending thousands of
    // junk versions must not write thousands of lines.
    ++recusas_.total;
    const auto doMotivo =
        std::find_if(recusas_.porMotivo.begin(), recusas_.porMotivo.end(),
                     [motivo](const auto &contagem) { return std::strcmp(contagem.first, motivo) == 0; });
    if (doMotivo != recusas_.porMotivo.end())
        ++doMotivo->second;
    else
        recusas_.porMotivo.append({motivo, 1});
    if (!recusas_.itens.contains(id)) {
        recusas_.itens.insert(id);
        if (recusas_.exemplos.size() < exemplosDeRecusas)
            recusas_.exemplos.append(id);
    }
    if (agrupamento_ == 0)
        registrarRecusas();
}

bool Cofre::idAceito(const ItemCifrado &item)
{
    if (ItemCifrado::idValido(item.id))
        return true;
    // The id names the item in request paths, the sealing label, the copy and log lines: one the
    // client could not send back is no item of this vault.
    idsInvalidos_.anotar(item.id);
    if (agrupamento_ == 0)
        registrarIdsAnotados();
    return false;
}

void Cofre::IdsAnotados::anotar(const QString &id)
{
    ++total;
    if (exemplos.size() < exemplosDeRecusas)
        exemplos.append(id);
}

namespace {

// The few ids a line names, each escaped, and "…" when there were more.
QByteArray idsParaRegistro(const QList<QString> &ids, qsizetype total)
{
    QByteArrayList escritos;
    for (const QString &id : ids)
        escritos.append(textoParaRegistro(id, 80));
    QByteArray linha = escritos.join(", ");
    if (total > ids.size())
        linha += "…";
    return linha;
}

} // namespace

void Cofre::registrarIdsAnotados()
{
    // One line for a whole answer or load: the count and a few ids, whatever the number of ids.
    const auto registrar = [](IdsAnotados &anotados, const char *umItem, const char *variosItens) {
        if (anotados.total == 0)
            return;
        const IdsAnotados lidos = std::exchange(anotados, {});
        const QByteArray ids = idsParaRegistro(lidos.exemplos, lidos.total);
        if (lidos.total == 1)
            qCCritical(categoriaDoCofre, "%s: %s", umItem, ids.constData());
        else
            qCCritical(categoriaDoCofre, "%s: %lld: %s", variosItens, static_cast<long long>(lidos.total),
                       ids.constData());
    };
    registrar(naoAbriram_, "item não abriu com a chave deste aparelho", "itens não abriram com a chave deste aparelho");
    registrar(idsInvalidos_, "item ignorado, id inválido", "itens ignorados, id inválido");
}

void Cofre::registrarRecusas()
{
    if (recusas_.total == 0)
        return;
    const RecusasAnotadas recusas = std::exchange(recusas_, {});
    QStringList motivos;
    for (const auto &[motivo, quantas] : recusas.porMotivo)
        motivos.append(QStringLiteral("%1: %2").arg(QString::fromUtf8(motivo)).arg(quantas));
    qCCritical(categoriaDoCofre, "versões recusadas: %lld (%s) em %lld %s: %s", static_cast<long long>(recusas.total),
               qUtf8Printable(motivos.join(QStringLiteral(", "))), static_cast<long long>(recusas.itens.size()),
               recusas.itens.size() == 1 ? "item" : "itens",
               idsParaRegistro(recusas.exemplos, recusas.itens.size()).constData());
}

void Cofre::anotarRemovidos(const TabelasAnteriores &antes)
{
    // Remembered only for the items that had opened here, as an incremental deletion is.
    for (auto item = antes.cifrados.cbegin(); item != antes.cifrados.cend(); ++item) {
        if (const auto aberto = antes.abertos.constFind(item.key()); aberto != antes.abertos.cend())
            envelopes_.substituir(item.key(), *item->dados, aberto->conteudo.tipo(), true);
        else
            envelopes_.remover(item.key());
    }
    // A refused item the answer no longer holds is deleted too.
    for (const QString &id : envelopes_.recusados())
        if (!ilegiveis_.contains(id))
            envelopes_.remover(id);
}
