// What a screen reader finds in a shown window, as Qt's bridge exports it: every control a person
// can reach has a role and a name, every error and toast is announced when it appears, a sheet
// or menu that is up has the keyboard on one of its controls inside a named dialog, no masked
// field gives away its text and no item, shown or hidden, carries a secret it does not show.
#pragma once

#include <QString>
#include <QStringList>

class QQuickItem;

// The faults under `raiz` (a window's content item), one line each; empty when there are none.
// `segredos` are the secrets the test's items hold (passwords, codes' keys). Needs accessibility
// on in the process (scripts/com-acessibilidade): controls only take their accessible names once
// it is.
[[nodiscard]] QStringList faltasDeAcessibilidade(QQuickItem *raiz, const QStringList &segredos = {});
