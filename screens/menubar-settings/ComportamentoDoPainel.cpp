#include "ComportamentoDoPainel.h"

#include <QGuiApplication>

#include <cmath>

ComportamentoDoPainel::ComportamentoDoPainel(QObject *pai) : QObject(pai)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ComportamentoDoPainel::aoMudarOFoco);
    carencia_.setSingleShot(true);
    carencia_.setInterval(carenciaMs);
    connect(&carencia_, &QTimer::timeout, this, [this] { aoMudarOFoco(QGuiApplication::focusWindow()); });
}

void ComportamentoDoPainel::definirJanela(QWindow *janela)
{
    if (janela_ == janela)
        return;
    if (janela_)
        disconnect(janela_, nullptr, this, nullptr);
    janela_ = janela;
    if (janela_)
        connect(janela_, &QWindow::visibleChanged, this, &ComportamentoDoPainel::aoMudarAVisibilidade);
    ajustarTamanho();
    emit janelaMudou();
}

void ComportamentoDoPainel::definirLargura(qreal largura)
{
    if (largura_ == largura)
        return;
    largura_ = largura;
    ajustarTamanho();
    emit tamanhoMudou();
}

void ComportamentoDoPainel::definirAltura(qreal altura)
{
    if (altura_ == altura)
        return;
    altura_ = altura;
    ajustarTamanho();
    emit tamanhoMudou();
}

void ComportamentoDoPainel::ajustarTamanho()
{
    if (!janela_)
        return;
    const QSize tamanho(int(std::ceil(largura_)), int(std::ceil(altura_)));
    if (tamanho.isEmpty())
        return;
    // The limits first take both sizes in, so the new size is within them when it is asked for
    // (Qt's Wayland platform clamps a resize to them; a window manager may refuse one outside
    // them); then they close on it.
    // Fixed, the window floats on a tiling compositor.
    janela_->setMinimumSize(tamanho.boundedTo(janela_->minimumSize()));
    janela_->setMaximumSize(tamanho.expandedTo(janela_->maximumSize()));
    janela_->resize(tamanho);
    janela_->setMinimumSize(tamanho);
    janela_->setMaximumSize(tamanho);
}

void ComportamentoDoPainel::aoMudarAVisibilidade(bool visivel)
{
    comCarencia_ = visivel;
    carencia_.stop();
}

void ComportamentoDoPainel::aoMudarOFoco(QWindow *foco)
{
    // While the pointer may be on its way, the grace's end looks again.
    if (!janela_ || !janela_->isVisible() || carencia_.isActive())
        return;
    if (foco == janela_ || (foco && janela_->isAncestorOf(foco)))
        return;
    if (comCarencia_) {
        comCarencia_ = false;
        carencia_.start();
        return;
    }
    janela_->close();
}
