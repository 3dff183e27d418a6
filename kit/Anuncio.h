// What a screen reader speaks on its own. Orca speaks an item of the notification role as it
// comes into view, and nothing else of it: an alert that appears is ignored, and changes of a
// name or description are never spoken (Qt 6.4 sends them in a form Orca cannot process). So
// every error and every changing value a person must hear is a notification, and a message that
// changes (or comes again) while shown is made to come into view anew.
#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QWidget;

class Anuncio : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Speaks `item` (a notification named by its message) again, as if it had just appeared;
    // nothing when it is not shown or says nothing.
    Q_INVOKABLE static void anunciar(QQuickItem *item);

    // Tells a screen reader again which control of `janela` has the keyboard, when the window is
    // the active one. Activated, a window names itself after its control took the focus (the
    // control's own focus event comes first), and the screen reader is left on the window's
    // name; told once more, it names the control, and says nothing when it is already there.
    Q_INVOKABLE static void repetirFoco(QQuickWindow *janela);

    // Whether `item`'s window has the keyboard itself (not a prompt standing over it, which a
    // window's own "active" counts as its own).
    Q_INVOKABLE static bool comOTeclado(QQuickItem *item);

    // Whether `chave` (a toast's id, say) is met here for the first time: what is spoken once,
    // such as a toast shown in a window opened while it is up, is not spoken again.
    Q_INVOKABLE static bool primeiraVez(const QString &chave);

    // Makes the Widgets `rotulo` (a QLabel) a notification named by its text: it is spoken each
    // time it is shown.
    static void marcar(QWidget *rotulo);
};
