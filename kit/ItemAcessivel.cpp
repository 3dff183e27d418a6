#include "kit/ItemAcessivel.h"

#include <QQuickWindow>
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
    // A switch is a check box, checked as it shows, even when it does not flip itself.
    if (item()->inherits("QQuickSwitch")) {
        estado.checkable = true;
        estado.checked = item()->property("checked").toBool();
    }
    return estado;
}

QAccessible::Role ItemAcessivel::role() const
{
    const QAccessible::Role papel = QAccessibleQuickItem::role();
    // Qt Quick makes a switch that does not flip itself (its owner decides) a push button.
    if (papel == QAccessible::Button && item()->inherits("QQuickSwitch"))
        return QAccessible::CheckBox;
    if (papel == QAccessible::Dialog && item()->inherits("QQuickPopupItem") && text(QAccessible::Name).isEmpty())
        return QAccessible::Pane;
    return papel;
}

QAccessibleInterface *ItemAcessivel::parent() const
{
    QAccessibleInterface *pai = QAccessibleQuickItem::parent();
    if (!item()->window() || role() != QAccessible::Notification)
        return pai;
    for (QAccessibleInterface *acima = pai; acima; acima = acima->parent()) {
        if (acima->role() == QAccessible::Dialog)
            return QAccessible::queryAccessibleInterface(item()->window());
    }
    return pai;
}
