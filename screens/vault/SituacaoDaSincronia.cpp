/*
 * Keeps the sidebar's status line in step with the central state and the store it currently opens.
 * The state's signals re-point this object at a new store, and the store's flags all funnel into
 * one `linhaMudou`. The screens' clock advances `tique_`, which the idle text is computed against.
 * `falhaDaSessaoAnterior_` hides a failure left over from before a new sign-in until the next sync
 * ends.
 */
#include "SituacaoDaSincronia.h"

#include "RegrasDaSincronia.h"
#include "kit/RelogioDasTelas.h"

// `tique_` starts at the clock's current time, so the first tick is counted from construction.
SituacaoDaSincronia::SituacaoDaSincronia(QObject *pai) : QObject(pai), tique_(RelogioDasTelas::instancia().agora())
{
    connect(&RelogioDasTelas::instancia(), &RelogioDasTelas::agoraMudou, this, &SituacaoDaSincronia::aoPassarOTempo);
}

void SituacaoDaSincronia::definirEstado(EstadoDoApp *estado)
{
    if (estado_ == estado)
        return;
    // Drops every connection from the old state so its signals no longer reach this object.
    if (estado_)
        disconnect(estado_, nullptr, this, nullptr);
    estado_ = estado;
    if (estado_) {
        connect(estado_, &EstadoDoApp::precisaEntrarDeNovoMudou, this, &SituacaoDaSincronia::aoMudarASessao);
        connect(estado_, &EstadoDoApp::cofreMudou, this, &SituacaoDaSincronia::seguirCofre);
    }
    emit estadoMudou();
    // Picks up the new state's store; it always emits `linhaMudou`, even when the store is the
    // same.
    seguirCofre();
}

void SituacaoDaSincronia::seguirCofre()
{
    Cofre *cofre = estado_ ? estado_->cofre() : nullptr;
    // Connections are redone and the carried-over failure forgotten only when the store really
    // changes.
    if (cofre_ != cofre) {
        if (cofre_)
            disconnect(cofre_, nullptr, this, nullptr);
        cofre_ = cofre;
        if (cofre_) {
            for (auto sinal : {&Cofre::semConexaoMudou, &Cofre::ultimaSincroniaMudou})
                connect(cofre_, sinal, this, &SituacaoDaSincronia::linhaMudou);
            for (auto sinal : {&Cofre::falhouAoSincronizarMudou, &Cofre::sincronizandoMudou})
                connect(cofre_, sinal, this, &SituacaoDaSincronia::aoMudarASincronia);
        }
        falhaDaSessaoAnterior_ = false;
    }
    emit linhaMudou();
}

void SituacaoDaSincronia::aoMudarASessao()
{
    // Signing in again while the store still shows a failure marks that failure as the ended
    // session's.
    if (estado_ && !estado_->precisaEntrarDeNovo() && cofre_ && cofre_->falhouAoSincronizar())
        falhaDaSessaoAnterior_ = true;
    emit linhaMudou();
}

void SituacaoDaSincronia::aoMudarASincronia()
{
    // A sync that has just ended (no longer syncing) carries the new session's own result, so the
    // old failure stops being hidden.
    if (cofre_ && !cofre_->sincronizando())
        falhaDaSessaoAnterior_ = false;
    emit linhaMudou();
}

void SituacaoDaSincronia::aoPassarOTempo()
{
    const QDateTime agora = RelogioDasTelas::instancia().agora();
    // The timeline ticks every 15 seconds from when the line appeared; a clock set back ticks
    // at once.
    if (agora >= tique_ && tique_.secsTo(agora) < RegrasDaSincronia::periodoDaLinha.count())
        return;
    tique_ = agora;
    emit linhaMudou();
}

QString SituacaoDaSincronia::estadoDaLinha() const
{
    // A failure counts only when it is not the one carried over from the previous session.
    return RegrasDaSincronia::estadoDaLinha(estado_ && estado_->precisaEntrarDeNovo(), cofre_ && cofre_->semConexao(),
                                            cofre_ && cofre_->falhouAoSincronizar() && !falhaDaSessaoAnterior_);
}

QString SituacaoDaSincronia::textoOcioso() const
{
    return RegrasDaSincronia::textoDaUltimaSincronia(cofre_ ? cofre_->ultimaSincronia() : std::nullopt, tique_);
}

void SituacaoDaSincronia::sincronizar()
{
    if (cofre_)
        (void)cofre_->sincronizar(); // not awaited: the flags tell the outcome
}

QString SituacaoDaSincronia::textoDaLinha() const
{
    const QString estado = estadoDaLinha();
    if (estado == QLatin1String("sessaoEncerrada"))
        return RegrasDaSincronia::noComputador(QStringLiteral("Sessão encerrada neste Mac"));
    if (estado == QLatin1String("semConexao"))
        return RegrasDaSincronia::noComputador(QStringLiteral("Sem internet. Mostrando a cópia deste Mac."));
    if (estado == QLatin1String("falhou"))
        return QStringLiteral("Não deu para sincronizar");
    // The spinner's word appears only when the state is idle.
    return sincronizando() ? QStringLiteral("Sincronizando…") : textoOcioso();
}

QString SituacaoDaSincronia::falaDaTroca(const QString &de) const
{
    const QString para = estadoDaLinha();
    // Nothing is said when the state has not moved or when it moves into the ended session.
    if (de == para || para == QLatin1String("sessaoEncerrada"))
        return {};
    if (para != QLatin1String("ocioso"))
        return textoDaLinha();
    // Back in sync: the time of the sync that just ended, not the spinner's word.
    return de == QLatin1String("sessaoEncerrada") ? QString() : textoOcioso();
}
