/*
 * Counts a store's open items by type, along with its unreadable and refused items, and recounts
 * whenever the store signals that either of those collections changed. definirCofre swaps both
 * connections and recounts at once. contar emits contagemMudou only when some count moved. totais
 * and total read the cached counts by section raw value.
 */
#include "ContagemDoCofre.h"

#include "SecaoDoMac.h"

void ContagemDoCofre::definirCofre(Cofre *cofre)
{
    if (cofre_ == cofre)
        return;
    // The old store's connections go first, so it can no longer trigger a recount.
    disconnect(ligacao_);
    disconnect(ligacaoDosIlegiveis_);
    cofre_ = cofre;
    if (cofre_) {
        ligacao_ = connect(cofre_, &Cofre::abertosMudou, this, &ContagemDoCofre::contar);
        ligacaoDosIlegiveis_ = connect(cofre_, &Cofre::ilegiveisMudou, this, &ContagemDoCofre::contar);
    }
    contar();
    emit cofreMudou();
}

QVariantMap ContagemDoCofre::totais() const
{
    QVariantMap mapa;
    for (const SecaoDoMac secao : todasAsSecoes)
        mapa.insert(valorBruto(secao), total(valorBruto(secao)));
    return mapa;
}

int ContagemDoCofre::total(const QString &secao) const
{
    // secaoOuCodigos maps unknown values to codes.
    switch (secaoOuCodigos(secao)) {
    case SecaoDoMac::codigos:
        return codigos_;
    case SecaoDoMac::senhas:
        return senhas_;
    case SecaoDoMac::notas:
        return notas_;
    }
    return 0;
}

void ContagemDoCofre::contar()
{
    int codigos = 0;
    int senhas = 0;
    int notas = 0;
    const int recusados = cofre_ ? int(cofre_->recusados().size()) : 0;
    // Refused items are subtracted from the unreadable ones: 5 unreadable with 2 refused gives 3.
    const int ilegiveis = cofre_ ? int(cofre_->ilegiveis().size()) - recusados : 0;
    int recusadosMantidos = 0;
    if (cofre_) {
        // The bool from contains adds 0 or 1.
        for (const QString &id : cofre_->recusados())
            recusadosMantidos += cofre_->abertos().contains(id);
        for (const ItemAberto &item : cofre_->abertos()) {
            switch (item.conteudo.tipo()) {
            case TipoDeItem::codigo:
                ++codigos;
                break;
            case TipoDeItem::senha:
                ++senhas;
                break;
            case TipoDeItem::nota:
                ++notas;
                break;
            }
        }
    }
    if (codigos == codigos_ && senhas == senhas_ && notas == notas_ && ilegiveis == ilegiveis_
        && recusados == recusados_ && recusadosMantidos == recusadosMantidos_)
        return;
    ilegiveis_ = ilegiveis;
    recusados_ = recusados;
    recusadosMantidos_ = recusadosMantidos;
    codigos_ = codigos;
    senhas_ = senhas;
    notas_ = notas;
    emit contagemMudou();
}
