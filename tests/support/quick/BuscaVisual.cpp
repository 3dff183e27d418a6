/*
 * Test helpers that walk a Qt Quick tree. itemQue does a depth-first search over visual children
 * only, returning the first item the predicate accepts, and itemChamado uses it to match on
 * objectName. objetosSob collects objects reachable through object children, visual children,
 * popup items and an attached ToolTip's shared tooltip.
 */
#include "BuscaVisual.h"

#include <QSet>

QQuickItem *itemQue(QQuickItem *item, const std::function<bool(QQuickItem *)> &aceita)
{
    if (!item)
        return nullptr;
    if (aceita(item))
        return item;
    for (QQuickItem *filho : item->childItems()) {
        if (QQuickItem *achado = itemQue(filho, aceita))
            return achado;
    }
    return nullptr;
}

QQuickItem *itemChamado(QQuickItem *item, const QString &nome)
{
    return itemQue(item, [&nome](QQuickItem *candidato) { return candidato->objectName() == nome; });
}

namespace {

void juntar(QObject *objeto, QSet<QObject *> &vistos, QList<QObject *> &objetos)
{
    if (!objeto || vistos.contains(objeto))
        return;
    // An object is often both an object child and a visual child of the same parent; the visited
    // set lists it once and keeps a cycle between the two trees from recursing forever.
    vistos.insert(objeto);
    objetos.append(objeto);
    for (QObject *filho : objeto->children())
        juntar(filho, vistos, objetos);
    if (auto *item = qobject_cast<QQuickItem *>(objeto)) {
        for (QQuickItem *filho : item->childItems())
            juntar(filho, vistos, objetos);
    }
    if (objeto->inherits("QQuickPopup")) {
        // The popup's own item holds its content and background.
        if (auto *conteudo = objeto->property("contentItem").value<QQuickItem *>())
            juntar(conteudo->parentItem() ? conteudo->parentItem() : conteudo, vistos, objetos);
        juntar(objeto->property("background").value<QQuickItem *>(), vistos, objetos);
    }
    // An attached ToolTip shows the engine's one shared tooltip, made on first use.
    if (objeto->inherits("QQuickToolTipAttached"))
        juntar(objeto->property("toolTip").value<QObject *>(), vistos, objetos);
}

} // namespace

QList<QObject *> objetosSob(QObject *raiz)
{
    QSet<QObject *> vistos;
    QList<QObject *> objetos;
    juntar(raiz, vistos, objetos);
    return objetos;
}
