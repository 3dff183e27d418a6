// What this computer remembers of its items beyond the local copy, in "cofre-substituidos.json"
// beside it: for each item whose envelope it has seen replaced (by a newer one or by a deletion),
// short digests of those envelopes, which are never accepted for the item again in any spelling,
// and the kind it opened the item as; and whether the server's current version of the item was
// refused. Honest devices seal every change with a fresh nonce, so an envelope that comes back
// after it was replaced is the server replaying an old version. Items never replaced here have no
// entry: the copy itself holds their kind. One account's file; written whole, atomically and
// owner-only.
#pragma once

#include "core/ConteudoDoItem.h"
#include "core/TextoSelado.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class EnvelopesSubstituidos {
public:
    // Every replaced envelope of an item is kept, up to these bounds: past `resumosPorItem` the
    // item's oldest digest goes; past `resumosGuardados` in the whole file (about 3.3 MB of JSON)
    // the oldest digest of the item holding the most goes. The deleted items kept (the latest
    // deleted): a deleted item's entry stays so that its old envelopes cannot bring it back.
    static constexpr qsizetype resumosPorItem = 8192;
    static constexpr qsizetype resumosGuardados = 131072;
    static constexpr qsizetype removidosGuardados = 1024;

    EnvelopesSubstituidos() = default;
    explicit EnvelopesSubstituidos(QString idDaConta) : conta_(std::move(idDaConta)) {}

    [[nodiscard]] static QString arquivo();
    // The file of the account `idDaConta`; empty when it is missing, does not decode (said in one
    // log line), or belongs to another account (whose entries never apply to this one's items).
    [[nodiscard]] static EnvelopesSubstituidos ler(const QString &idDaConta);
    static void apagar();
    // Writes the file when the entries changed since the last write, or when `seFaltar` and it is
    // missing; true when the file holds the entries (also when nothing had to be written).
    [[nodiscard]] bool salvar(bool seFaltar = false) const;

    // The first 16 bytes of the SHA-256 of the envelope as the sealer spells what it decodes to
    // (its nonce, ciphertext and tag), so that every spelling of one envelope has one digest. An
    // envelope written by a sealer is spelled that way already: its digest is the one of its text
    // that files written before kept, which read the same.
    [[nodiscard]] static QByteArray resumo(const TextoSelado &envelope);

    // Whether `envelope`, in any spelling, was seen replaced for the item; also whether its very
    // text was, as files written before noted an envelope held in another spelling. Hashes
    // nothing for an item with no entry.
    [[nodiscard]] bool substituido(const QString &id, const TextoSelado &envelope) const;
    // The kind the item opened as here, when its entry knows it.
    [[nodiscard]] std::optional<TipoDeItem> tipo(const QString &id) const;
    [[nodiscard]] QList<QString> recusados() const;

    // `envelope` left the item: replaced by another, or (`removido`) by a deletion.
    void substituir(const QString &id, const TextoSelado &envelope, std::optional<TipoDeItem> tipo,
                    bool removido = false);
    // A deletion of an item this computer held no opened envelope of (keeps an existing entry).
    void remover(const QString &id);
    // A version of the item was accepted (it opened as `tipo`, or did not open).
    void aceitar(const QString &id, std::optional<TipoDeItem> tipo);
    // The server's current version of the item was refused; `tipo` is the kind known for it.
    void recusar(const QString &id, std::optional<TipoDeItem> tipo);

private:
    struct Entrada {
        std::optional<TipoDeItem> tipo;
        QByteArray resumos; // the digests one after another, oldest first
        bool recusado = false;
        bool removido = false;
    };

    void marcarRemovido(const QString &id, Entrada &entrada);
    [[nodiscard]] static bool contem(const QByteArray &resumos, const QByteArray &resumo);
    // Drops digests past the bounds, after `entrada` gained one.
    void aparar(Entrada &entrada);

    QString conta_;
    QHash<QString, Entrada> entradas_;
    QList<QString> removidos_; // deleted items' ids, earliest deletion first
    qsizetype bytesDosResumos_ = 0; // of every entry's digests
    mutable bool mudou_ = false;
};
