/*
 * Takes active focus away from a target item when the mouse is pressed outside an area, or outside
 * the target itself when no area is set. It does this by filtering events on the target's window.
 * definirAlvo follows the target's windowChanged, so the filter moves with it.
 */
#include "FocoQueSaiAoClicarFora.h"

#include "kit/Seguir.h"

#include <QMouseEvent>
#include <QQuickWindow>

void FocoQueSaiAoClicarFora::definirAlvo(QQuickItem *alvo)
{
    if (!seguir::ligacao(alvo_, alvo, &QQuickItem::windowChanged, this, &FocoQueSaiAoClicarFora::vigiar))
        return;
    vigiar(alvo_ ? alvo_->window() : nullptr);
    emit alvoMudou();
}

void FocoQueSaiAoClicarFora::definirArea(QQuickItem *area)
{
    if (area_ == area)
        return;
    area_ = area;
    emit areaMudou();
}

void FocoQueSaiAoClicarFora::vigiar(QQuickWindow *janela)
{
    seguir::filtro(janela_, janela, this);
}

bool FocoQueSaiAoClicarFora::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress && alvo_ && alvo_->hasActiveFocus()) {
        const auto *clique = static_cast<QMouseEvent *>(evento);
        QQuickItem *dentro = area_ ? area_.data() : alvo_.data();
        // The click's scene position is mapped into the area's own coordinates before the test.
        if (!dentro->contains(dentro->mapFromScene(clique->scenePosition())))
            alvo_->setFocus(false);
    }
    // The press is always passed on, never consumed.
    return QObject::eventFilter(objeto, evento);
}
