/*
 * Turns key presses on the watched control into vertical scrolling of the area. definirControle
 * moves this object's event filter onto the new control, and eventFilter works out a new contentY
 * from each key, clamps it to the scrollable range and swallows the key.
 */
#include "RolagemPeloTeclado.h"

#include "Seguir.h"

#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QQuickItem>

#include <algorithm>

void RolagemPeloTeclado::definirArea(QQuickItem *area)
{
    if (area_ == area)
        return;
    area_ = area;
    emit areaMudou();
}

void RolagemPeloTeclado::definirControle(QQuickItem *controle)
{
    if (seguir::filtro(controle_, controle, this))
        emit controleMudou();
}

bool RolagemPeloTeclado::eventFilter(QObject *objeto, QEvent *evento)
{
    // With no area set, every key goes on to the control untouched.
    if (evento->type() != QEvent::KeyPress || objeto != controle_ || !area_)
        return false;
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    // Any modifier but the keypad's lets the key through, so keypad arrows still scroll.
    if (tecla->modifiers() & ~Qt::KeypadModifier)
        return false;
    const double vista = area_->height();
    // The largest contentY: content of 1000 in a view of 400 gives 600; content shorter than the
    // view gives 0.
    const double fim = std::max(0.0, area_->property("contentHeight").toDouble() - vista);
    const double antes = area_->property("contentY").toDouble();
    // A line of the control's text (the wheel's step where it says nothing of its font).
    const QVariant fonte = controle_->property("font");
    const double linha = fonte.isValid() ? QFontMetricsF(fonte.value<QFont>()).lineSpacing() : 20;
    double depois = antes;
    switch (tecla->key()) {
    case Qt::Key_Up: depois = antes - linha; break;
    case Qt::Key_Down: depois = antes + linha; break;
    // A page keeps its last line in view, so the reading goes on from it.
    case Qt::Key_PageUp: depois = antes - std::max(linha, vista - linha); break;
    // A view of 400 with lines of 20 moves 380; a view shorter than two lines still moves one
    // line.
    case Qt::Key_PageDown: depois = antes + std::max(linha, vista - linha); break;
    case Qt::Key_Home: depois = 0; break;
    case Qt::Key_End: depois = fim; break;
    default: return false;
    }
    depois = std::clamp(depois, 0.0, fim);
    if (depois != antes)
        area_->setProperty("contentY", depois);
    // A handled key is consumed even when nothing moved, such as Down at the bottom.
    return true;
}
