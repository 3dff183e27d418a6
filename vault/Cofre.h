// The in-memory vault of one signed-in account: every item as the server stores it (sealed), the
// same items opened with the vault key, the revision this Mac has seen, the items that do not
// open here, the user's order of codes and the synchronisation flags. Screens observe it; it keeps
// the local copy and the AutoFill identities current after every change that comes from the
// server. Main thread only; operations that wait are coroutines, so others may run at each wait.
#pragma once

#include "servicos/IdentidadesDoPreenchimento.h"
#include "core/CopiaDoCofre.h"
#include "core/ConteudoDoItem.h"
#include "core/EnvelopesSubstituidos.h"
#include "core/Conta.h"
#include "core/Item.h"
#include "core/ItemCifrado.h"
#include "core/TextoParaRegistro.h"
#include "core/ValorJSON.h"
#include "vault/ErroDoCofre.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

class ClienteDaAPI;
class Preferencias;
struct RespostaDoCofre;

// "app.corvane.cofre": one line per applied answer or loaded copy for each of: items that stopped
// opening with this Mac's key, refused versions, items ignored for an invalid id. What the server
// named goes into a line through `textoParaRegistro`.
Q_DECLARE_LOGGING_CATEGORY(categoriaDoCofre)

using ItensCifrados = QHash<QString, ItemCifrado>;
using ItensAbertos = QHash<QString, ItemAberto>;
using IdsDeItens = QSet<QString>;
using DataOpcional = std::optional<QDateTime>;
// One new item of a batch import: its content and its kind.
using NovoItem = std::pair<ObjetoJSON, TipoDeItem>;

class Cofre : public QObject {
    Q_OBJECT
    Q_PROPERTY(Conta conta READ conta WRITE definirConta NOTIFY contaMudou)
    Q_PROPERTY(ItensCifrados cifrados READ cifrados NOTIFY cifradosMudou)
    Q_PROPERTY(ItensAbertos abertos READ abertos NOTIFY abertosMudou)
    Q_PROPERTY(qint64 revisao READ revisao NOTIFY revisaoMudou)
    Q_PROPERTY(bool sincronizando READ sincronizando NOTIFY sincronizandoMudou)
    Q_PROPERTY(bool semConexao READ semConexao NOTIFY semConexaoMudou)
    Q_PROPERTY(bool falhouAoSincronizar READ falhouAoSincronizar NOTIFY falhouAoSincronizarMudou)
    Q_PROPERTY(IdsDeItens ilegiveis READ ilegiveis NOTIFY ilegiveisMudou)
    Q_PROPERTY(IdsDeItens recusados READ recusados NOTIFY ilegiveisMudou)
    Q_PROPERTY(DataOpcional ultimaSincronia READ ultimaSincronia NOTIFY ultimaSincroniaMudou)
    Q_PROPERTY(bool carregado READ carregado NOTIFY carregadoMudou)
    Q_PROPERTY(QList<QString> ordem READ ordem NOTIFY ordemMudou)

public:
    // The server's current item inside a conflict answer ({"erro", "mensagem", "item"}).
    struct Envelope {
        std::optional<ItemCifrado> item; // absent or null in the body gives none

        // Throws ErroDeDecodificacao when the bytes are not a JSON object or `item` is malformed.
        [[nodiscard]] static Envelope deJSON(const QByteArray &corpo);
    };

    // At most this many new items go into one batch request.
    static constexpr qsizetype itensPorLote = 250;

    // Reads the order list and the local copy of this account (a missing, unreadable or other
    // account's copy leaves the store empty and not loaded). Makes no request; never fails.
    // `api` and `preferencias` are shared, not owned, and must outlive the store.
    Cofre(Conta conta, QByteArray chave, ClienteDaAPI *api, Preferencias *preferencias, QObject *pai = nullptr);
    // The same from the local copy the caller has just read with CopiaDoCofre::ler() (none: no
    // readable copy on disk), so a start that already read it does not read and parse it again.
    Cofre(Conta conta, QByteArray chave, std::optional<CopiaDoCofre> copiaLida, ClienteDaAPI *api,
          Preferencias *preferencias, QObject *pai = nullptr);
    ~Cofre() override;

    // The defaults key of the order list of an account: "ordem-" + its id.
    [[nodiscard]] static QString chaveDaOrdem(const QString &idDaConta);

    // --- Observed fields ---
    [[nodiscard]] const Conta &conta() const { return conta_; }
    [[nodiscard]] const ItensCifrados &cifrados() const { return cifrados_; }
    [[nodiscard]] const ItensAbertos &abertos() const { return abertos_; }
    [[nodiscard]] qint64 revisao() const { return revisao_; }
    [[nodiscard]] bool sincronizando() const { return sincronizando_; }
    [[nodiscard]] bool semConexao() const { return semConexao_; }
    [[nodiscard]] bool falhouAoSincronizar() const { return falhouAoSincronizar_; }
    // The items that do not open here, and those whose server version was refused (see
    // `aplicar`); `recusados` is the part of `ilegiveis` that is there for a refusal alone.
    [[nodiscard]] const IdsDeItens &ilegiveis() const { return ilegiveis_; }
    [[nodiscard]] const IdsDeItens &recusados() const { return recusados_; }
    [[nodiscard]] const DataOpcional &ultimaSincronia() const { return ultimaSincronia_; }
    [[nodiscard]] bool carregado() const { return carregado_; }
    [[nodiscard]] const QList<QString> &ordem() const { return ordem_; }

    // Replaces the account record when the server sends it again. A record of another account id
    // is ignored: this store's copy, order key and items belong to one account.
    void definirConta(const Conta &conta);

    // --- Not observed ---
    [[nodiscard]] const QByteArray &chave() const { return chave_; }
    [[nodiscard]] ClienteDaAPI *api() const { return api_; }
    [[nodiscard]] Preferencias *preferencias() const { return preferencias_; }

    // --- Items ---
    // The one way server items enter the store: the last item applied under an id wins, with no
    // revision comparison. An item whose id is not `ItemCifrado::idValido` is left out. A live
    // item is stored and opened (or marked unreadable, logged when it stops opening); a deleted
    // item or one without content is removed. A version no
    // honest device sends is refused: an envelope this computer saw replaced for the item, another
    // kind for an item it opened, or a version that does not open for an item held open. The item
    // is then counted unreadable and refused and the last good version stays, sealed and open, at
    // the refused version's revision, so an edit of it is checked against what the server now
    // holds and can replace it. Only a version that opened puts the envelope it replaces on
    // record, and only a deletion of an item held open remembers it. The refusals of one applied
    // answer make one log line, with their count by reason and a few ids; so do the items that
    // stopped opening, and those left out for their id.
    void aplicar(const ItemCifrado &item);
    // Writes the local copy (account, revision, every stored item); never fails. When nothing it
    // holds changed since this store's last successful write and that file is still on disk, it
    // is not written again. A copy of at least `copiaMinimaParaDiario()` bytes that this store
    // wrote, or read holding exactly what it holds, takes the changes since as one journal line
    // instead, until the journal passes a quarter of the copy. The record of replaced envelopes
    // goes first; when it cannot be written, neither is the copy, so no copy on disk holds an
    // envelope whose replaced predecessor is not on record.
    void salvarCopia() const;
    [[nodiscard]] static qint64 copiaMinimaParaDiario() { return copiaMinimaParaDiario_; }
    static void definirCopiaMinimaParaDiario(qint64 bytes) { copiaMinimaParaDiario_ = bytes; }

    // The open one-time codes: favourites first, then by position in `ordem`, then by title.
    [[nodiscard]] QList<ItemAberto> codigos() const;
    // The open passwords (and notes): favourites first, then by title.
    [[nodiscard]] QList<ItemAberto> senhas() const;
    [[nodiscard]] QList<ItemAberto> notas() const;
    [[nodiscard]] std::optional<ItemAberto> itemAberto(const QString &id) const;

    // --- Synchronisation ---
    // Pulls what changed since `revisao` (or the whole vault while not `carregado`), applies it,
    // writes the copy, refreshes the identities and consumes the AutoFill exchange files. Returns
    // at once when a run is under way. Never throws: failures end in the flags. A store loaded from
    // a copy holding items that did not open or were refused asks for the whole vault once (until
    // one such pull is applied): an incremental answer never brings an unchanged item again, so
    // only the server's current versions can settle them (a refusal clears when its version is the
    // one held, an item damaged on disk comes back). One request per run, whatever is written
    // meanwhile: an item saved, deleted or imported here after the request left keeps what that
    // write left, unless the answer describes the server after the write (see `escritasRecentes_`).
    QCoro::Task<> sincronizar();
    // The next run asks for the whole vault, once (the user typed the password again to settle
    // the items that do not open here).
    void pedirCofreInteiro() { pedirTudo_ = true; }
    // The answer of a pull made before the store existed (a sign-in that pulled the vault to
    // prove its key), applied as a successful run applies it: items, revision, flags, copy and
    // identities. The AutoFill files wait for the next run, which goes on from this revision.
    void adotarPuxada(const RespostaDoCofre &resposta);
    // The state let this store go (a sign-out, another account, a fresh store after an unlock):
    // from now on it refuses to sync, and a sync under way ends without applying its answer, so
    // a store that is no longer current never rewrites the local copy or the identities.
    void aposentar() { aposentado_ = true; }
    [[nodiscard]] bool aposentado() const { return aposentado_; }
    // Uploads the passwords the AutoFill extension saved, removing from the file the entries
    // that were uploaded, were already in the vault or can never open. Never throws.
    QCoro::Task<> importarNovasSenhas();
    // Adds the domains the extension linked to code items, removing the links it has handled.
    // Never throws.
    QCoro::Task<> aplicarVinculosDeCodigos();

    // --- Writes ---
    // The answer of a write never replaces what a pull already brought from after it: an answer
    // whose revision a pull applied since has reached is not applied (another device edited or
    // deleted the item after this write was committed).
    // Seals and sends one item (a new one without `id`), applies the server's answer, and gives
    // the item as the store now holds it. A conflict whose current item opens to exactly this
    // content and kind is this save already committed (its answer was lost): it is applied as the
    // answer. Throws ErroDoCofre (falhaAoCifrar before any request, or when the answer does not
    // open; conflito with the server's item; apagadoEmOutroAparelho when a newer pull removed the
    // item), ErroDaAPI, ErroDeCancelamento (also when the store is destroyed while waiting).
    [[nodiscard]] QCoro::Task<ItemAberto> guardar(std::optional<QString> id, ObjetoJSON conteudo, TipoDeItem tipo,
                                                  std::optional<qint64> revisaoEsperada = std::nullopt);
    // A new item's id, as `guardar` makes one: a lower-case UUID.
    [[nodiscard]] static QString novoId();
    // Deletes a held item (an id not held returns at once); a 404 answer counts as success.
    // Throws ErroDoCofre::conflito, ErroDaAPI, ErroDeCancelamento.
    [[nodiscard]] QCoro::Task<> apagar(QString id, std::optional<qint64> revisaoEsperada = std::nullopt);
    // Fetches the account record and keeps it when it is this store's account. Never throws.
    QCoro::Task<> atualizarConta();
    // Removes an id from `cifrados`, `abertos` and `ordem` (not from `ilegiveis`).
    void removerLocalmente(const QString &id);
    // Seals every item, sends them in slices of `itensPorLote`, and gives how many items the
    // answers returned. Throws ErroDoCofre::falhaAoCifrar before any request, or the failed
    // request's error; when earlier slices were saved, that error is an ErroNoLote carrying their
    // count (see `itensJaSalvos`) and the local copy and identities were rewritten for them.
    [[nodiscard]] QCoro::Task<qint64> guardarEmLote(QList<NovoItem> itens);

signals:
    void contaMudou();
    void cifradosMudou();
    void abertosMudou();
    void revisaoMudou();
    void sincronizandoMudou();
    void semConexaoMudou();
    void falhouAoSincronizarMudou();
    void ilegiveisMudou();
    void ultimaSincroniaMudou();
    void carregadoMudou();
    void ordemMudou();

private:
    // While alive, changes of the three collections announce once each, in order, at the end
    // (one applied answer is one change to observers, however many items it holds).
    class AvisosAgrupados {
    public:
        explicit AvisosAgrupados(Cofre &cofre) : cofre_(cofre) { ++cofre_.agrupamento_; }
        ~AvisosAgrupados() { cofre_.terminarAgrupamento(); }
        AvisosAgrupados(const AvisosAgrupados &) = delete;
        AvisosAgrupados &operator=(const AvisosAgrupados &) = delete;

    private:
        Cofre &cofre_;
    };

    void terminarAgrupamento();

    // During a complete answer, what the store held before it: each item's entries are taken out
    // as the answer brings the item, so what is left at the end was deleted.
    struct TabelasAnteriores {
        ItensCifrados cifrados;
        ItensAbertos abertos;
    };
    // `aplicar` against the store's tables, or against `antes` while a complete answer rebuilds them.
    void aplicar(const ItemCifrado &item, TabelasAnteriores *antes);
    // Keeps the last good version of a refused item (see `aplicar`) and counts it unreadable.
    void recusar(const ItemCifrado &item, std::optional<ItemCifrado> anterior, std::optional<ItemAberto> aberto,
                 const char *motivo);
    // Logs the refusals noted since the last line as one line (nothing when there were none).
    void registrarRecusas();
    // Whether `item` may enter the store: one whose id is not a valid item id is left out (and
    // noted for the log), so it reaches neither the copy nor the record of replaced envelopes.
    [[nodiscard]] bool idAceito(const ItemCifrado &item);
    // Logs the items noted since the last lines as not opening, and those left out for their id:
    // one line each, whatever their number.
    void registrarIdsAnotados();
    // The kind an item was opened as here: its open entry's, or the one its replaced envelopes
    // were noted with.
    [[nodiscard]] std::optional<TipoDeItem> tipoConhecido(const QString &id, const ItemAberto *aberto) const;
    // After a complete answer: the items it no longer holds were deleted.
    void anotarRemovidos(const TabelasAnteriores &antes);

    // Opens a whole copy's items on a few threads, then applies them here in the copy's order.
    void carregarCopia(const std::optional<CopiaDoCofre> &copia);
    // The two halves of `aplicar`: stores the sealed item (or removes a deleted one) and says
    // whether its opening must be stored too; then stores that opening, or marks it unreadable.
    [[nodiscard]] bool guardarCifrado(const ItemCifrado &item);
    void guardarAbertura(const QString &id, std::optional<ItemAberto> aberto);
    // After the copy was read: when the store holds exactly what the files hold (the current
    // format, the same account record, every entry stored, the journal replayed to its end), the
    // store continues that journal instead of writing the copy whole at its first change.
    void adotarCopiaLida(const CopiaDoCofre &copia);
    // The copy file's size, inode and modification time: a whole write replaces the file, so
    // another mark means another writer replaced it since.
    struct MarcaDaCopia {
        qint64 tamanho = 0;
        quint64 inode = 0;
        qint64 modificadoEmNs = 0;
        friend bool operator==(const MarcaDaCopia &, const MarcaDaCopia &) = default;
    };
    [[nodiscard]] static std::optional<MarcaDaCopia> marcaDaCopia();
    // After a whole vault was read (`itens` of them): gives the freed heap pages back.
    static void devolverMemoriaLivre(qsizetype itens);
    // `adotarPuxada` for an answer to a request for the whole vault (`pedidoInteiro`) or not,
    // sent as pull number `puxada` (0: before this store existed).
    void adotarPuxada(const RespostaDoCofre &resposta, bool pedidoInteiro, quint64 puxada);
    // `protegidos`: items written here after the request left, which the answer must not touch.
    void aplicarResposta(const RespostaDoCofre &resposta, bool completa, const IdsDeItens &protegidos);
    // Notes a write's applied answer (a revision, or none for a deletion answered 404) for the
    // pull that may be on its way.
    void anotarEscrita(const QString &id, std::optional<qint64> revisao);
    // Whether a pull applied here already described the server at or after `revisao`: a write
    // answered with it is then older than what the store holds.
    [[nodiscard]] bool jaPuxadaAlem(qint64 revisao) const { return revisaoPuxada_ && revisao <= *revisaoPuxada_; }
    void definirRevisao(qint64 valor);
    void definirSincronizando(bool valor);
    void definirSemConexao(bool valor);
    void definirFalhouAoSincronizar(bool valor);
    void definirUltimaSincronia(DataOpcional valor);
    void definirCarregado(bool valor);
    void registrarFalhaDeSincronia(const std::exception_ptr &erro);
    // Appends the changes since the last write to the copy's journal; false when the copy must
    // be written whole instead.
    [[nodiscard]] bool acrescentarAoDiario() const;
    // After every successful change from the server: the copy, then the identities.
    void gravarEAtualizarIdentidades();
    // Hands the identities over when the open items or the links changed, or the last list did
    // not reach the store; rebuilds only the changed items' identities, and hands over only
    // those when the store takes changes by record and holds the last list.
    void atualizarIdentidades();
    // Rebuilds the identities of the item `id` (none when it is no longer open) and notes them
    // in `mudancas` when they differ from those last built.
    void anotarIdentidadesDoItem(const QString &id, const DominiosVinculados &vinculados,
                                 IdentidadesPorRegistro &mudancas);
    // Notes that the open item `id` changed (stored, replaced or removed).
    void abertoMudou(const QString &id);
    [[nodiscard]] QList<ItemAberto> abertosDoTipo(TipoDeItem tipo) const;
    // Seals a content for `id`; ErroDoCofre::falhaAoCifrar on any failure.
    [[nodiscard]] QString selar(const ObjetoJSON &conteudo, const QString &id) const;
    // Turns a failed save or delete into what the caller sees (marking `semConexao`); returns
    // normally only for a delete answered 404.
    void tratarFalhaDeEscrita(const std::exception_ptr &erro, bool apagando);

    // Announces a change of one collection, or defers it while answers are being applied.
    void avisarCifrados();
    void avisarCifrados(const QString &id);
    void avisarAbertos();
    void avisarIlegiveis();
    // Takes `id` out of the unreadable (and refused) items; whether it was there.
    bool esquecerIlegivel(const QString &id);

    Conta conta_;
    const QByteArray chave_;
    ClienteDaAPI *api_;
    Preferencias *preferencias_;
    ItensCifrados cifrados_;
    ItensAbertos abertos_;
    qint64 revisao_ = 0;
    bool sincronizando_ = false;
    bool semConexao_ = false;
    bool falhouAoSincronizar_ = false;
    IdsDeItens ilegiveis_;
    IdsDeItens recusados_; // within `ilegiveis_`
    DataOpcional ultimaSincronia_;
    bool carregado_ = false;
    bool aposentado_ = false;
    bool pedirTudo_ = false; // the next pull asks for the whole vault, `carregado_` or not (see `sincronizar`)
    // The writes applied here that a pull on its way may not know: for each item, the revision the
    // write's answer gave it (none for a deletion answered 404) and how many pulls had been sent
    // when it was applied. A pull sent before the write and describing the server before its
    // revision leaves that item as the write left it; entries go once a pull sent after them lands.
    struct EscritaRecente {
        std::optional<qint64> revisao;
        quint64 puxadas = 0;
    };
    QHash<QString, EscritaRecente> escritasRecentes_;
    quint64 puxadasEnviadas_ = 0;
    // The server revision of the last pull this store applied (none before its first).
    std::optional<qint64> revisaoPuxada_;
    QList<QString> ordem_;
    // The envelopes this computer saw replaced and the kinds it opened items as, kept on disk
    // beside the copy and written before it.
    EnvelopesSubstituidos envelopes_;
    IdsDeItens idsNaOrdem_; // the ids `ordem_` names, so a removal scans it only when it must
    // Change counters: of what the local copy holds (account, revision, sealed items) and of the
    // open items the AutoFill identities are built from. A sync with nothing new moves neither,
    // so it neither rewrites the copy nor rebuilds the identities.
    quint64 versaoDaCopia_ = 0;
    quint64 versaoDosAbertos_ = 0;
    // The copy version the file holds since this store's last successful write; cleared by a
    // failed write so the next change retries.
    mutable std::optional<quint64> copiaGravada_;
    // Since that write: the ids stored, replaced or removed, whether the account changed, or
    // whether everything did; and the sizes of the copy and its journal as this store left them.
    mutable IdsDeItens mudadosNaCopia_;
    mutable bool contaMudouNaCopia_ = false;
    mutable bool copiaInteiraMudou_ = true;
    mutable qint64 tamanhoDaCopiaGravada_ = 0;
    mutable qint64 tamanhoDoDiario_ = 0;
    mutable std::optional<MarcaDaCopia> marcaDaCopiaGravada_;
    static inline qint64 copiaMinimaParaDiario_ = 256 * 1024;
    // The open-items version and links of the identities last handed over, each open item's
    // identities as last built, and the items changed since (all of them after a clear).
    std::optional<quint64> abertosEntregues_;
    EntregaDeIdentidades identidadesEntregues_;
    QHash<QString, QList<IdentidadeDoPreenchimento>> identidadesPorItem_;
    IdsDeItens abertosMudados_;
    bool todosOsAbertosMudaram_ = true;

    // The refusals of the answer being applied: how many for each reason, the first few items
    // named, and how many items in all. Logged as one line when the answer ends.
    struct RecusasAnotadas {
        QList<std::pair<const char *, qsizetype>> porMotivo;
        QList<QString> exemplos;
        IdsDeItens itens;
        qsizetype total = 0;
    };
    RecusasAnotadas recusas_;
    // Items named in one line: how many, and the first few ids.
    struct IdsAnotados {
        qsizetype total = 0;
        QList<QString> exemplos;
        void anotar(const QString &id);
    };
    IdsAnotados naoAbriram_;
    IdsAnotados idsInvalidos_;

    // While answers are applied in one go, each collection announces once, at the end.
    int agrupamento_ = 0;
    bool cifradosPendente_ = false;
    bool abertosPendente_ = false;
    bool ilegiveisPendente_ = false;
};
