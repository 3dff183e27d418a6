// The accessible face of every Qt Quick item but text inputs (CampoDeTextoAcessivel has those):
// Qt Quick's own, which in Qt 6.4 never reports a disabled item, so a dimmed button reached a
// screen reader as one that can be pressed. This one adds the item's enabled state to it, and
// reports disabled an item whose `disponivel` property is false (a button kept enabled so the
// keyboard still reaches it, but that acts on nothing), and keeps a popup's nameless frame from
// being heard as a dialog. A switch that leaves its flip to its owner (`checkable` off, so it
// changes only once, when the owner's answer comes) is still a check box.
#pragma once

#include <QtQuick/private/qaccessiblequickitem_p.h>

class ItemAcessivel : public QAccessibleQuickItem {
public:
    explicit ItemAcessivel(QQuickItem *item) : QAccessibleQuickItem(item) {}

    // Qt Quick's interface for `objeto`, with the enabled state, where Qt Quick would give one;
    // nullptr for what it does not handle (windows, text inputs, items without Accessible).
    [[nodiscard]] static QAccessibleInterface *fabricar(QObject *objeto);

    QAccessible::State state() const override;
    // A popup's own item is a dialog with no name around the named dialog of its content (the
    // confirmations), which a screen reader would announce as a bare "dialog": a plain pane.
    QAccessible::Role role() const override;
    // A notification inside a dialog (a sheet's message) hangs from its window: a screen reader
    // speaks the dialogs around a notification before it, repeating the sheet's name each time.
    QAccessibleInterface *parent() const override;
};
