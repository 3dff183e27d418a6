/*
 * Lays the orbit's tiles out in C++. Any change of `t`, of size, of device pixel ratio or of
 * window places every child again, and a newly added child is placed at once. `posicionar` skips
 * children without an `index`, centres each tile on its orbit point and snaps the corner to device
 * pixels.
 */
#include "PosicionadorDaOrbita.h"

#include "RegrasDaVitrine.h"

#include <QQuickWindow>

#include <cmath>

PosicionadorDaOrbita::PosicionadorDaOrbita(QQuickItem *parent) : QQuickItem(parent) {}

void PosicionadorDaOrbita::definirT(double t)
{
    // An exact equality check: any different value, however small, places everything again.
    if (t == t_)
        return;
    t_ = t;
    posicionarTodos();
    emit tMudou();
}

void PosicionadorDaOrbita::geometryChange(const QRectF &nova, const QRectF &antiga)
{
    QQuickItem::geometryChange(nova, antiga);
    if (nova.size() != antiga.size())
        posicionarTodos();
}

void PosicionadorDaOrbita::itemChange(ItemChange mudanca, const ItemChangeData &dados)
{
    QQuickItem::itemChange(mudanca, dados);
    if (mudanca == ItemChildAddedChange)
        posicionar(dados.item);
    else if (mudanca == ItemDevicePixelRatioHasChanged || mudanca == ItemSceneChange)
        posicionarTodos();
}

void PosicionadorDaOrbita::posicionarTodos()
{
    for (QQuickItem *filho : childItems())
        posicionar(filho);
}

void PosicionadorDaOrbita::posicionar(QQuickItem *azulejo)
{
    const QVariant indice = azulejo->property("index");
    if (!indice.isValid())
        return; // the Repeater, or anything else that is not a tile
    const QPointF centro = vitrine::posicaoNaOrbita(indice.toInt(), t_, width(), height());
    const qreal escala = window() ? window()->effectiveDevicePixelRatio() : 1;
    // Rounds to the device pixel grid, so at a ratio of 2 the value 10.3 becomes round(20.6) / 2 =
    // 10.5.
    const auto inteiro = [escala](double v) { return std::round(v * escala) / escala; };
    azulejo->setPosition(QPointF(inteiro(centro.x() - azulejo->width() / 2), inteiro(centro.y() - azulejo->height() / 2)));
}
