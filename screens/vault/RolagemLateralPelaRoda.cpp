/*
 * Turns wheel events over a window into sideways scrolling of one item by writing its `contentX`
 * property. Setting the area points an event filter at the area's window. The filter sees wheel
 * events there and hands each to `rolar`. `rolar` consumes only the ones it treats as sideways and
 * over the area.
 */
#include "RolagemLateralPelaRoda.h"

#include "kit/Seguir.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

void RolagemLateralPelaRoda::definirArea(QQuickItem *area)
{
    if (!seguir::ligacao(area_, area, &QQuickItem::windowChanged, this, &RolagemLateralPelaRoda::vigiar))
        return;
    // Watches the area's current window at once, or no window when the area is cleared.
    vigiar(area_ ? area_->window() : nullptr);
    emit areaMudou();
}

void RolagemLateralPelaRoda::vigiar(QQuickWindow *janela)
{
    seguir::filtro(janela_, janela, this);
}

bool RolagemLateralPelaRoda::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true stops the wheel event here, so items under the pointer never get a sideways
    // scroll.
    if (evento->type() == QEvent::Wheel && rolar(*static_cast<QWheelEvent *>(evento)))
        return true;
    return QObject::eventFilter(objeto, evento);
}

bool RolagemLateralPelaRoda::rolar(const QWheelEvent &roda)
{
    if (!area_ || !area_->isVisible() || !area_->isEnabled())
        return false;
    const double largura = area_->width();
    const double conteudo = area_->property("contentWidth").toDouble();
    if (conteudo <= largura || !area_->contains(area_->mapFromScene(roda.scenePosition())))
        return false;
    // A touchpad gives pixels, a wheel gives eighths of a degree (120 a notch).
    const bool emPixels = !roda.pixelDelta().isNull();
    const QPoint delta = emPixels ? roda.pixelDelta() : roda.angleDelta();
    int passo = 0;
    // The larger axis wins; a vertical delta counts only with Shift, so (0, -120) without Shift
    // leaves `passo` at 0 and the event goes on to the lists.
    if (std::abs(delta.x()) > std::abs(delta.y()))
        passo = delta.x();
    else if (roda.modifiers().testFlag(Qt::ShiftModifier))
        passo = delta.y();
    if (passo == 0)
        return false;
    // A notch moves as far as a list's does: the desktop's lines of 20 points each.
    const double distancia = emPixels ? passo : passo / 120.0 * QGuiApplication::styleHints()->wheelScrollLines() * 20;
    const double antes = area_->property("contentX").toDouble();
    // With content 500 wide, a view 300 wide, contentX 280 and distance -60, the result 340 is
    // clamped to 200.
    const double depois = std::clamp(antes - distancia, 0.0, conteudo - largura);
    if (depois != antes)
        area_->setProperty("contentX", depois);
    // True even at an edge, so the event is still consumed there.
    return true;
}
