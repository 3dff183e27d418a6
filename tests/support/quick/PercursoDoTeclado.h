// The class checks of the keyboard alone: a Tab walk over a window, and Return on each button
// and link that the walk reaches. Both send real key presses to the window.
#pragma once

#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <functional>

struct PercursoDoTeclado {
    // The stops in Tab order (the focus where the walk began is the first one when it is a stop).
    QList<QQuickItem *> paradas;
    // One line per fault met on the way.
    QStringList falhas;
};

// Presses Tab up to `maximo` times from where the focus is, then Shift+Tab as many; a multi-line
// field is left with Ctrl+Tab (Ctrl+Shift+Tab). Every stop must be a focus a person sees and can
// reach: a visible item wholly inside the window that a click at its centre would reach (so
// nothing behind a sheet or a modal question), showing its focus ring when it has one
// ("anelDeFoco"). Each press must move the focus on (no trap), never lose it, and a full cycle
// back must meet the same stops.
// `assentar` runs after each press (to let what the focus shows fade in).
[[nodiscard]] PercursoDoTeclado percorrerComTab(QQuickWindow *janela, const std::function<void()> &assentar,
                                                int maximo = 40);

// Along one Tab cycle, presses Return on every enabled button and link that takes the focus, with
// the control's own signals held back so the screen stays as it is: the key must stop at the
// control, reaching no shortcut of the window and no item around it (a screen's default action
// there). One line per control where it does not.
[[nodiscard]] QStringList returnForaDosBotoes(QQuickWindow *janela, int maximo = 40);

// Presses Return for real where the focus is: some control must have it, and a button or link
// there must be pressed by it. What the control does then happens. Empty when it acted.
[[nodiscard]] QString returnNoFoco(QQuickWindow *janela);

// How a stop is named in an expected Tab walk: what a screen reader calls it (its accessible
// name), else its objectName.
[[nodiscard]] QString nomeDaParada(const QQuickItem *item);
