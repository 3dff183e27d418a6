// Every address the application hands to the desktop's browser goes through here, so that a
// failure is never silent: when nothing opened it (no browser, or none for its scheme), the
// address is copied to the clipboard and a toast says so, in each window that shows toasts.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class CentralDeAvisos;

namespace Navegador {

// Hands an address to the desktop; true when it was taken.
using Abridor = std::function<bool(const QUrl &)>;

// Opens `endereco` in the desktop's default browser (or the handler of its scheme). False when
// nothing took it, after the copy and the toast. A launcher that starts and fails later (such
// as xdg-open without a browser behind it) counts as taken: the desktop reports no more.
bool abrir(const QUrl &endereco);

// The toast centre told of a failure; the application's state gives its own. None: only the
// copy is made.
void usarAvisos(CentralDeAvisos *avisos);

// Replaces the desktop's opener (QDesktopServices); an empty one puts it back.
void usarAbridor(Abridor abridor);

// The failure's toast.
[[nodiscard]] QString textoDaFalha(const QUrl &endereco);

} // namespace Navegador
