// Synchronisation by revision: one run at a time, full while the store has never held a complete
// vault (or must have the server settle items its copy could not vouch for), incremental
// afterwards; every failure ends in the store's flags.
#include "vault/Cofre.h"

#include "api/ClienteDaAPI.h"
#include "api/ErroDaAPI.h"
#include "api/Respostas.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

QCoro::Task<> Cofre::sincronizar()
{
    // Checked and set before the first wait, so two callers cannot both start a run.
    if (sincronizando_ || aposentado_)
        co_return;
    definirSincronizando(true);

    const QPointer<Cofre> vivo(this);
    bool inteiro = false;
    RespostaDoCofre resposta;
    quint64 escritas = 0;
    do {
        // An answer describes the server as it was when its request left: a write answered since
        // is newer, and applying the answer would undo it (a complete one drops a new item and
        // reverts an edit) or take it for a replay. Such an answer is dropped and asked again.
        escritas = escritasAplicadas_;
        inteiro = !carregado_ || pedirTudo_;
        const std::optional<qint64> desde = inteiro ? std::nullopt : std::optional<qint64>(revisao_);
        std::exception_ptr falha;
        try {
            // Named, so no argument temporary lives across the wait: GCC 12 destroys those twice
            // when the awaited task throws.
            QCoro::Task<RespostaDoCofre> pedido = api_->lerCofre(desde);
            resposta = co_await std::move(pedido);
        } catch (...) {
            // Classified right below; every kind of failure ends in a flag.
            falha = std::current_exception();
        }
        if (!vivo)
            co_return;
        if (aposentado_) {
            definirSincronizando(false);
            co_return;
        }
        if (falha) {
            registrarFalhaDeSincronia(falha);
            definirSincronizando(false);
            co_return;
        }
    } while (escritas != escritasAplicadas_);

    adotarPuxada(resposta, inteiro);

    co_await importarNovasSenhas();
    if (!vivo)
        co_return;
    co_await aplicarVinculosDeCodigos();
    if (!vivo)
        co_return;
    definirSincronizando(false);
}

void Cofre::adotarPuxada(const RespostaDoCofre &resposta)
{
    adotarPuxada(resposta, !carregado_);
}

void Cofre::adotarPuxada(const RespostaDoCofre &resposta, bool pedidoInteiro)
{
    // An answer without the flag is complete exactly when the request asked for the whole vault.
    const bool completa = resposta.completo.value_or(pedidoInteiro);
    aplicarResposta(resposta, completa);
    // Every item was settled against what the server holds now; and one whole pull per store is
    // enough: an item that still does not open, or a whole answer that says it is not complete,
    // would otherwise pull the whole vault at every run.
    if (completa || pedidoInteiro)
        pedirTudo_ = false;
    definirRevisao(completa ? resposta.revisao : std::max(resposta.revisao, revisao_));
    definirCarregado(true);
    definirUltimaSincronia(QDateTime::currentDateTimeUtc());
    definirSemConexao(false);
    definirFalhouAoSincronizar(false);
    gravarEAtualizarIdentidades();
    if (completa)
        devolverMemoriaLivre(resposta.itens.size());
}

void Cofre::aplicarResposta(const RespostaDoCofre &resposta, bool completa)
{
    const AvisosAgrupados agrupados(*this);
    // A complete answer rebuilds the tables; what they held stays at hand while it is applied, so
    // each item is still checked against (and a refused one keeps) what this computer had.
    std::optional<TabelasAnteriores> antes;
    if (completa) {
        antes.emplace(TabelasAnteriores{std::exchange(cifrados_, {}), std::exchange(abertos_, {})});
        if (!antes->cifrados.isEmpty()) {
            copiaInteiraMudou_ = true;
            mudadosNaCopia_.clear();
            avisarCifrados();
        }
        if (!antes->abertos.isEmpty()) {
            todosOsAbertosMudaram_ = true;
            abertosMudados_.clear();
            avisarAbertos();
        }
        if (!ilegiveis_.isEmpty()) {
            ilegiveis_.clear();
            recusados_.clear();
            avisarIlegiveis();
        }
        // A whole vault arrives at once: grow the tables once, not item by item.
        cifrados_.reserve(resposta.itens.size());
        abertos_.reserve(resposta.itens.size());
    }
    const TextosCompartilhados compartilhados;
    for (const ItemCifrado &item : resposta.itens)
        aplicar(item, antes ? &*antes : nullptr);
    if (antes)
        anotarRemovidos(*antes);
}

void Cofre::registrarFalhaDeSincronia(const std::exception_ptr &erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const ErroDaAPI &e) {
        if (e.caso() == ErroDaAPI::Caso::semConexao)
            definirSemConexao(true);
        else
            definirFalhouAoSincronizar(true);
    } catch (const ErroDeCancelamento &) {
        // Nobody wants the answer any more: not a failure to show.
    } catch (const std::exception &e) {
        qCWarning(categoriaDoCofre, "sincronização falhou: %s", textoParaRegistro(e.what()).constData());
        definirFalhouAoSincronizar(true);
    }
}
