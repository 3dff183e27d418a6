#include "TeclaAltSozinha.h"

#include "kit/Seguir.h"

#include <QKeyEvent>

void TeclaAltSozinha::definirJanela(QWindow *janela)
{
    if (!seguir::filtro(janela_, janela, this))
        return;
    armada_ = false;
    emit janelaMudou();
}

bool TeclaAltSozinha::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Alt alone arms it; the auto-repeat of a held Alt keeps it armed.
        if (tecla->key() == Qt::Key_Alt)
            armada_ = tecla->isAutoRepeat() ? armada_ : (tecla->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        else
            armada_ = false;
        break;
    }
    // A key taken by a shortcut or a mnemonic reaches the window only as its override request or
    // its release: either disarms too.
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent *>(evento)->key() != Qt::Key_Alt)
            armada_ = false;
        break;
    case QEvent::KeyRelease: {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() != Qt::Key_Alt)
            armada_ = false;
        else if (!tecla->isAutoRepeat() && armada_) {
            armada_ = false;
            emit soltada();
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::FocusOut:
    case QEvent::Hide:
        armada_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}
