#include "TeclasDoBotao.h"

#include "Folha.h"
#include "Seguir.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

bool ehReturn(const QEvent *evento)
{
    const int tecla = static_cast<const QKeyEvent *>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

} // namespace

void TeclasDoBotao::definirPadrao(bool padrao)
{
    if (padrao_ == padrao)
        return;
    padrao_ = padrao;
    seguirJanela();
    emit padraoMudou();
}

void TeclasDoBotao::componentComplete()
{
    botao_ = qobject_cast<QQuickItem *>(parent());
    if (!botao_) {
        qWarning("TeclasDoBotao must be declared inside a button");
        return;
    }
    botao_->installEventFilter(this);
    connect(botao_, &QQuickItem::windowChanged, this, &TeclasDoBotao::seguirJanela);
    seguirJanela();
}

void TeclasDoBotao::seguirJanela()
{
    QQuickItem *raiz = padrao_ && botao_ && botao_->window() ? botao_->window()->contentItem() : nullptr;
    seguir::filtro(raiz_, raiz, this);
}

bool TeclasDoBotao::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if ((tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease)
        || !ehReturn(evento) || !botao_)
        return false;
    if (objeto == botao_) {
        // Ctrl+Return is the screen's: from a focused button as from a field, it presses the
        // default button ("Salvar") and never the button that has the keyboard.
        if (static_cast<QKeyEvent *>(evento)->modifiers().testFlag(Qt::ControlModifier))
            return false;
        // Focused: a shortcut of the window does not take the key, and the key stops here.
        evento->accept();
        if (tipo == QEvent::KeyPress && !static_cast<QKeyEvent *>(evento)->isAutoRepeat())
            pressionar();
        return true;
    }
    // The window's root: a press that nothing focused took. Several default buttons may watch
    // one window; the one that is enabled, shown and in front takes it.
    if (tipo != QEvent::KeyPress || !botao_->isEnabled() || !botao_->isVisible() || !Folha::naFrente(botao_))
        return false;
    evento->accept();
    if (!static_cast<QKeyEvent *>(evento)->isAutoRepeat())
        pressionar();
    return true;
}

void TeclasDoBotao::pressionar()
{
    QMetaObject::invokeMethod(botao_, "clicked");
}
