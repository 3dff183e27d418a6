/*
 * Holds a vault window's view state: the selected section, the search text, the re-entry flag and
 * the open editing sheet. With an EstadoDoApp set, editing goes through it and its signals are
 * relayed. Without one, the local edicao_ value stands in, keeping the same one-sheet-at-a-time
 * rule.
 */
#include "JanelaDoCofre.h"

#include "SecaoDoMac.h"
#include "state/EstadoDoApp.h"

#include <QVariantMap>

JanelaDoCofre::JanelaDoCofre(QObject *pai) : QObject(pai), secao_(valorBruto(SecaoDoMac::codigos))
{
    // The line's words change on their own (offline, then the session ends, say).
    connect(&situacao_, &SituacaoDaSincronia::linhaMudou, this, [this] {
        // Emitted only while adding is refused, so the reason from motivoSemAdicionar, which shows
        // the line's text, refreshes.
        if (!podeAdicionar())
            emit podeAdicionarMudou();
    });
}

void JanelaDoCofre::definirSecao(const QString &secao)
{
    if (secao_ == secao)
        return;
    const QString antes = secaoMostrada();
    secao_ = secao;
    // The search is cleared only when the shown section changes; two unknown values both shown as
    // codes keep it.
    if (secaoMostrada() != antes)
        definirBusca(QString());
    emit secaoMudou();
}

QString JanelaDoCofre::secaoMostrada() const { return valorBruto(secaoOuCodigos(secao_)); }

int JanelaDoCofre::posicaoMostrada() const
{
    const SecaoDoMac mostrada = secaoOuCodigos(secao_);
    int posicao = 0;
    // The position is the index in todasAsSecoes; an unknown value gives the codes' index.
    for (const SecaoDoMac secao : todasAsSecoes) {
        if (secao == mostrada)
            return posicao;
        ++posicao;
    }
    return 0;
}

void JanelaDoCofre::definirBusca(const QString &busca)
{
    if (busca_ == busca)
        return;
    busca_ = busca;
    emit buscaMudou();
}

void JanelaDoCofre::definirEntrandoDeNovo(bool valor)
{
    if (entrandoDeNovo_ == valor)
        return;
    entrandoDeNovo_ = valor;
    emit entrandoDeNovoMudou();
}

void JanelaDoCofre::novoItem() { novoItemDoTipo(valorBruto(tipoNovo(secaoOuCodigos(secao_)))); }

void JanelaDoCofre::definirEstado(EstadoDoApp *estado)
{
    if (estado_ == estado)
        return;
    // Every connection from the old state to this object is dropped.
    if (estado_)
        disconnect(estado_, nullptr, this, nullptr);
    estado_ = estado;
    if (estado_) {
        connect(estado_, &EstadoDoApp::edicaoMudou, this, &JanelaDoCofre::edicaoMudou);
        connect(estado_, &EstadoDoApp::podeSincronizarMudou, this, &JanelaDoCofre::podeAdicionarMudou);
    }
    situacao_.definirEstado(estado_);
    emit estadoMudou();
    // All derived properties are announced, since each may now come from a different source.
    emit edicaoMudou();
    emit podeAdicionarMudou();
}

QString JanelaDoCofre::motivoSemAdicionar() const
{
    return podeAdicionar() ? QString() : situacao_.textoDaLinha();
}

QVariant JanelaDoCofre::edicao() const
{
    if (!estado_)
        return edicao_;
    const std::optional<EdicaoNoMac> &edicao = estado_->edicao();
    if (!edicao)
        return {};
    // A null id marks a new item.
    return QVariantMap{{QStringLiteral("tipo"), edicao->nomeDoTipo()},
                       {QStringLiteral("id"), edicao->item ? QVariant(*edicao->item) : QVariant::fromValue(nullptr)}};
}

void JanelaDoCofre::novoItemDoTipo(const QString &tipo)
{
    // Adding is refused for an unknown type or while podeAdicionar is false; editar skips that
    // second check for existing items.
    if (!tipoDeItem(tipo) || !podeAdicionar())
        return;
    if (estado_) {
        estado_->editar(tipo);
        return;
    }
    definirEdicao(QVariantMap{{QStringLiteral("tipo"), tipo}, {QStringLiteral("id"), QVariant::fromValue(nullptr)}});
}

void JanelaDoCofre::editar(const QString &tipo, const QString &id)
{
    if (!tipoDeItem(tipo))
        return;
    if (estado_) {
        estado_->editar(tipo, id);
        return;
    }
    definirEdicao(QVariantMap{{QStringLiteral("tipo"), tipo}, {QStringLiteral("id"), id}});
}

void JanelaDoCofre::fecharEdicao()
{
    if (estado_)
        estado_->fecharEdicao();
    else
        definirEdicao(QVariant());
}

void JanelaDoCofre::definirEdicao(const QVariant &edicao)
{
    // As the state's: an open sheet is closed before another opens.
    if (edicao_ == edicao || (edicao_.isValid() && edicao.isValid()))
        return;
    edicao_ = edicao;
    emit edicaoMudou();
}
