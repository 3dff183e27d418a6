#include "JanelasAfastadas.h"

#include <QGuiApplication>
#include <QOpenGLContext>

JanelasAfastadas::JanelasAfastadas() : ativa_(QGuiApplication::focusWindow())
{
    for (QWindow *janela : QGuiApplication::topLevelWindows()) {
        if (!janela->isVisible() || janela->windowStates().testFlag(Qt::WindowMinimized))
            continue;
        guardadas_.append({janela, janela->position(), janela->windowStates()});
        janela->hide();
    }
}

JanelasAfastadas::~JanelasAfastadas()
{
    devolver();
}

void JanelasAfastadas::devolver()
{
    for (const Guardada &guardada : std::as_const(guardadas_)) {
        if (!guardada.janela)
            continue;
        // A position set by the program is one the window manager keeps when the window is mapped
        // again; without it the manager places the window anew, as it does a new one.
        if (!guardada.estado.testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen))
            guardada.janela->setPosition(guardada.posicao);
        guardada.janela->setWindowStates(guardada.estado);
        // Hidden, a Wayland window lost its surface, EGL's included, while the GL context that
        // draws it on this thread (Qt Quick's basic render loop) may still be current on it. Qt
        // 6.4's Qt Quick skips making a context current on the window it already is on unless
        // its last frame was presented (after a grab, or an update with nothing to present, it
        // was not): the first frame after the return would go nowhere, the compositor would
        // never map the window, and Qt, with no frame callback, would stop drawing it. Released,
        // the context is bound to the window's new surface.
        QOpenGLContext *contexto = QOpenGLContext::currentContext();
        if (contexto && contexto->surface() == guardada.janela.data())
            contexto->doneCurrent();
        guardada.janela->show();
    }
    guardadas_.clear();
    if (ativa_)
        ativa_->requestActivate();
    ativa_.clear();
}
