// Searches through an item's visual children, which reach what object children do not (a
// Loader's item, for one, has no object parent).
#pragma once

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QString>

#include <functional>

// The first item under `item`, itself included, that `aceita`, depth first; null when none.
[[nodiscard]] QQuickItem *itemQue(QQuickItem *item, const std::function<bool(QQuickItem *)> &aceita);
// The first item under `item`, itself included, with this objectName.
[[nodiscard]] QQuickItem *itemChamado(QQuickItem *item, const QString &nome);
// Every object under `raiz`, itself included, each once: object children, visual children
// (a Loader's item, a view's delegates), the item of every popup, which has no parent while the
// popup is closed (a menu's rows, a tooltip's text), and the shared tooltip an attached ToolTip
// shows.
[[nodiscard]] QList<QObject *> objetosSob(QObject *raiz);
