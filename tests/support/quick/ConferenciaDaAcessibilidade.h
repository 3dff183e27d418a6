// What a screen reader finds in a shown window, as Qt's bridge exports it: every control a person
// can reach has a role and a name, every error and toast is announced when it appears, and no
// masked field gives away its text.
#pragma once

#include <QString>
#include <QStringList>

class QQuickItem;

// The faults under `raiz` (a window's content item), one line each; empty when there are none.
// Needs accessibility on in the process (scripts/com-acessibilidade): controls only take their
// accessible names once it is.
[[nodiscard]] QStringList faltasDeAcessibilidade(QQuickItem *raiz);
