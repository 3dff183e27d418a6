#include "kit/ItemAcessivel.h"

#include <QVariant>
#include <QtQuick/private/qquickitem_p.h>

QAccessibleInterface *ItemAcessivel::fabricar(QObject *objeto)
{
    auto *item = qobject_cast<QQuickItem *>(objeto);
    // The same items Qt Quick's factory answers for: those that asked for Accessible.
    if (!item || item->inherits("QQuickTextInput") || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new ItemAcessivel(item);
}

QAccessible::State ItemAcessivel::state() const
{
    QAccessible::State estado = QAccessibleQuickItem::state();
    // An item is disabled when it or an ancestor is (isEnabled() already says both), or when it
    // says it is not `disponivel` (enabled only to stay on the Tab path).
    const QVariant disponivel = item()->property("disponivel");
    if (!item()->isEnabled() || (disponivel.isValid() && !disponivel.toBool()))
        estado.disabled = true;
    return estado;
}

QAccessible::Role ItemAcessivel::role() const
{
    const QAccessible::Role papel = QAccessibleQuickItem::role();
    if (papel == QAccessible::Dialog && item()->inherits("QQuickPopupItem") && text(QAccessible::Name).isEmpty())
        return QAccessible::Pane;
    return papel;
}
