/*
 * Holds the rule for when each menu command is enabled and carries out the commands.
 * `comandoHabilitado` is a pure function of phase and protection. `ComandosDoMenu` applies it to
 * the state's current values and re-emits `habilitacaoMudou` when the phase or the protection
 * preference changes. Each action checks again before acting.
 */
#include "app/ComandosDoMenu.h"

#include "screens/menubar-settings/VerificadorDeAtualizacao.h"
#include "servicos/Preferencias.h"
#include "vault/Cofre.h"

bool comandoHabilitado(ComandoDoMenu comando, EstadoDoApp::Fase fase, bool protegido)
{
    switch (comando) {
    case ComandoDoMenu::procurarAtualizacao:
    case ComandoDoMenu::ajustes:
        return true;
    case ComandoDoMenu::bloquear:
        return fase == EstadoDoApp::Fase::aberto && protegido;
    case ComandoDoMenu::sincronizar:
        return fase == EstadoDoApp::Fase::aberto;
    }
    // Reached only by a value outside the enumerators, such as a cast integer; such a command
    // stays disabled.
    return false;
}

ComandosDoMenu::ComandosDoMenu(EstadoDoApp *estado, VerificadorDeAtualizacao *atualizacao, QObject *pai)
    : QObject(pai), estado_(estado), atualizacao_(atualizacao)
{
    // Without a state nothing is connected, and both enabled getters return false.
    if (estado_) {
        connect(estado_, &EstadoDoApp::faseMudou, this, &ComandosDoMenu::habilitacaoMudou);
        connect(estado_->preferencias(), &Preferencias::protegerAppMudou, this, &ComandosDoMenu::habilitacaoMudou);
    }
}

bool ComandosDoMenu::bloquearHabilitado() const
{
    return estado_ &&
           comandoHabilitado(ComandoDoMenu::bloquear, estado_->fase(), estado_->preferencias()->protegerApp());
}

bool ComandosDoMenu::sincronizarHabilitado() const
{
    return estado_ &&
           comandoHabilitado(ComandoDoMenu::sincronizar, estado_->fase(), estado_->preferencias()->protegerApp());
}

void ComandosDoMenu::procurarAtualizacao()
{
    if (atualizacao_)
        atualizacao_->comecarProcura();
}

void ComandosDoMenu::bloquear()
{
    if (bloquearHabilitado())
        estado_->bloquear();
}

void ComandosDoMenu::sincronizar()
{
    if (!sincronizarHabilitado())
        return;
    // The store open now; it is held weakly, so a lock or sign-out meanwhile drops the sync.
    [](QPointer<Cofre> cofre) -> QCoro::Task<> {
        // A null pointer here means no store is open, or it has gone; the sync is then skipped.
        if (cofre)
            co_await cofre->sincronizar();
    }(estado_->cofre());
}
