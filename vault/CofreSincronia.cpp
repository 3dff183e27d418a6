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
    const bool inteiro = !carregado_ || pedirTudo_;
    const std::optional<qint64> desde = inteiro ? std::nullopt : std::optional<qint64>(revisao_);
    const quint64 puxada = ++puxadasEnviadas_;
    RespostaDoCofre resposta;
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

    adotarPuxada(resposta, inteiro, puxada);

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
    adotarPuxada(resposta, !carregado_, 0);
}

void Cofre::adotarPuxada(const RespostaDoCofre &resposta, bool pedidoInteiro, quint64 puxada)
{
    // An answer describes the server as it was when its request left. A write applied since, whose
    // revision the answer does not reach, is newer than what the answer holds for that item:
    // applying it would undo the write, or take it for a replay. Those items stay as the writes
    // left them; the entries of writes applied before the request left are settled by it.
    IdsDeItens protegidos;
    for (auto escrita = escritasRecentes_.begin(); escrita != escritasRecentes_.end();) {
        if (escrita->puxadas < puxada) {
            escrita = escritasRecentes_.erase(escrita);
            continue;
        }
        if (!escrita->revisao || *escrita->revisao > resposta.revisao)
            protegidos.insert(escrita.key());
        ++escrita;
    }
    // An answer without the flag is complete exactly when the request asked for the whole vault.
    const bool completa = resposta.completo.value_or(pedidoInteiro);
    aplicarResposta(resposta, completa, protegidos);
    revisaoPuxada_ = resposta.revisao;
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

void Cofre::aplicarResposta(const RespostaDoCofre &resposta, bool completa, const IdsDeItens &protegidos)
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
            ilegiveis_.removeIf([&](const QString &id) { return !protegidos.contains(id); });
            recusados_.removeIf([&](const QString &id) { return !protegidos.contains(id); });
            avisarIlegiveis();
        }
        // A whole vault arrives at once: grow the tables once, not item by item.
        cifrados_.reserve(resposta.itens.size());
        abertos_.reserve(resposta.itens.size());
        // What writes left after the request left stays, present or not in the answer.
        for (const QString &id : protegidos) {
            if (const auto cifrado = antes->cifrados.find(id); cifrado != antes->cifrados.end()) {
                cifrados_.insert(id, std::move(*cifrado));
                antes->cifrados.erase(cifrado);
            }
            if (const auto aberto = antes->abertos.find(id); aberto != antes->abertos.end()) {
                abertos_.insert(id, std::move(*aberto));
                antes->abertos.erase(aberto);
            }
        }
    }
    const TextosCompartilhados compartilhados;
    for (const ItemCifrado &item : resposta.itens) {
        if (!protegidos.contains(item.id))
            aplicar(item, antes ? &*antes : nullptr);
    }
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
