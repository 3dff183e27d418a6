#include "app/JanelaDePainel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atomo(xcb_connection_t *conexao, const char *nome)
{
    xcb_intern_atom_reply_t *resposta =
        xcb_intern_atom_reply(conexao, xcb_intern_atom(conexao, 0, uint16_t(std::strlen(nome)), nome), nullptr);
    const xcb_atom_t atomo = resposta ? resposta->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(resposta);
    return atomo;
}

// Qt merges its own states (above, modal…) into what it finds on a window it is about to map.
void marcar(QWindow &janela, xcb_connection_t *conexao)
{
    const std::array estados{atomo(conexao, "_NET_WM_STATE_SKIP_TASKBAR"), atomo(conexao, "_NET_WM_STATE_SKIP_PAGER"),
                             // KWin's window switcher reads only its own state.
                             atomo(conexao, "_KDE_NET_WM_STATE_SKIP_SWITCHER")};
    xcb_change_property(conexao, XCB_PROP_MODE_REPLACE, xcb_window_t(janela.winId()), atomo(conexao, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, uint32_t(estados.size()), estados.data());
    xcb_flush(conexao);
}

// The show event comes after the native window exists and before Qt maps it.
class AntesDeMostrar : public QObject {
public:
    AntesDeMostrar(QWindow &janela, xcb_connection_t *conexao) : QObject(&janela), janela_(janela), conexao_(conexao) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == &janela_ && evento->type() == QEvent::Show)
            marcar(janela_, conexao_);
        return false;
    }

private:
    QWindow &janela_;
    xcb_connection_t *conexao_;
};

} // namespace

void JanelaDePainel::aplicar(QWindow &janela)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    janela.installEventFilter(new AntesDeMostrar(janela, x11->connection()));
}
