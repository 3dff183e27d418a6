#include "ComportamentoDoPainel.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>

ComportamentoDoPainel::ComportamentoDoPainel(QObject *pai) : QObject(pai)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ComportamentoDoPainel::aoMudarOFoco);
    carencia_.setSingleShot(true);
    carencia_.setInterval(carenciaMs);
    connect(&carencia_, &QTimer::timeout, this, [this] { aoMudarOFoco(QGuiApplication::focusWindow()); });
    if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        qGuiApp->installNativeEventFilter(this);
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
    saiuPorClique_ = false;
    carencia_.stop();
    if (dialogo_)
        disconnect(dialogo_, nullptr, this, nullptr);
    dialogo_ = nullptr;
}

void ComportamentoDoPainel::aoMudarOFoco(QWindow *foco)
{
    if (!janela_ || !janela_->isVisible())
        return;
    // A hidden window may still be Qt's focus window when the manager gave the keyboard away
    // without telling.
    const bool nosso = foco && foco->isVisible() && (foco == janela_ || janela_->isAncestorOf(foco));
    if (foco == janela_) {
        saiuPorClique_ = false;
    } else if (nosso && foco != dialogo_) {
        if (dialogo_)
            disconnect(dialogo_, nullptr, this, nullptr);
        dialogo_ = foco;
        connect(foco, &QObject::destroyed, this, &ComportamentoDoPainel::aoSairODialogo);
        connect(foco, &QWindow::visibleChanged, this, [this](bool visivel) {
            if (!visivel)
                aoSairODialogo();
        });
    }
    // While the pointer may be on its way, the grace's end looks again.
    if (nosso || carencia_.isActive())
        return;
    if (comCarencia_ && !saiuPorClique_) {
        comCarencia_ = false;
        carencia_.start();
        return;
    }
    janela_->close();
}

void ComportamentoDoPainel::aoSairODialogo()
{
    if (dialogo_)
        disconnect(dialogo_, nullptr, this, nullptr);
    dialogo_ = nullptr;
    if (!janela_ || !janela_->isVisible())
        return;
    comCarencia_ = false;
    saiuPorClique_ = false;
    carencia_.start();
    janela_->requestActivate();
}

bool ComportamentoDoPainel::nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *)
{
    if (!janela_ || !janela_->handle() || tipo != "xcb_generic_event_t")
        return false;
    const auto *evento = static_cast<const xcb_generic_event_t *>(mensagem);
    if ((evento->response_type & 0x7f) != XCB_FOCUS_OUT)
        return false;
    const auto *saida = reinterpret_cast<const xcb_focus_out_event_t *>(evento);
    if (saida->event != xcb_window_t(janela_->winId()) || saida->mode != XCB_NOTIFY_MODE_NORMAL ||
        saida->detail == XCB_NOTIFY_DETAIL_POINTER)
        return false;
    // Where the manager gives the keyboard on a click, the button is still down as it does; a
    // pointer crossing into another window moves it with none.
    xcb_connection_t *conexao = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_query_pointer_reply_t *ponteiro =
        xcb_query_pointer_reply(conexao, xcb_query_pointer(conexao, saida->event), nullptr);
    saiuPorClique_ = ponteiro && (ponteiro->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3));
    std::free(ponteiro);
    return false;
}
