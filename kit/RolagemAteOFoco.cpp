#include "RolagemAteOFoco.h"

#include "Seguir.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

void RolagemAteOFoco::definirArea(QQuickItem *area)
{
    if (!seguir::ligacao(area_, area, &QQuickItem::windowChanged, this, &RolagemAteOFoco::seguirJanela))
        return;
    seguirJanela();
    emit areaMudou();
}

void RolagemAteOFoco::seguirJanela()
{
    seguir::ligacao(janela_, area_ ? area_->window() : nullptr, &QQuickWindow::activeFocusItemChanged, this,
                    &RolagemAteOFoco::mostrarFoco);
}

void RolagemAteOFoco::mostrarFoco()
{
    QQuickItem *foco = janela_ ? janela_->activeFocusItem() : nullptr;
    // Only where the keyboard moved it: a field focused as a form opens keeps the form's top in
    // view (and its layout may not have settled yet).
    if (const QVariant razao = foco ? foco->property("focusReason") : QVariant(); razao.isValid()) {
        const int r = razao.toInt();
        if (r != Qt::TabFocusReason && r != Qt::BacktabFocusReason && r != Qt::ShortcutFocusReason)
            return;
    }
    mostrar(foco);
}

void RolagemAteOFoco::mostrarOFoco()
{
    mostrar(janela_ ? janela_->activeFocusItem() : nullptr);
}

void RolagemAteOFoco::mostrar(QQuickItem *foco)
{
    const auto *conteudo = area_ ? area_->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!foco || !conteudo || !conteudo->isAncestorOf(foco))
        return;
    const QRectF onde = foco->mapRectToItem(conteudo, QRectF(0, 0, foco->width(), foco->height()));
    mostrarAoLongo(onde.left(), onde.right(), area_->width(), "contentX", "contentWidth");
    mostrarAoLongo(onde.top(), onde.bottom(), area_->height(), "contentY", "contentHeight");
}

void RolagemAteOFoco::mostrarAoLongo(double inicio, double fim, double vista, const char *posicao,
                                     const char *tamanho)
{
    const double antes = area_->property(posicao).toDouble();
    if (inicio >= antes && fim <= antes + vista)
        return;
    // Shown with a little room around it, for its focus ring and so it does not sit on the edge.
    constexpr double folga = 12;
    double depois = inicio - folga;
    if (inicio >= antes && fim - inicio + 2 * folga <= vista)
        depois = fim + folga - vista;
    depois = std::clamp(depois, 0.0, std::max(0.0, area_->property(tamanho).toDouble() - vista));
    if (depois != antes)
        area_->setProperty(posicao, depois);
}
