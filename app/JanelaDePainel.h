// A popup panel's window (the tray's): no taskbar entry, no pager and no stop in the window
// switcher. On X11 the window manager reads that from the window's _NET_WM_STATE, for which Qt
// has no flag; it is set again before every map, since the manager clears it when the window is
// withdrawn. Wayland's shell protocol has no such state: there the panel stays what its flags
// and its transient parent make it.
#pragma once

class QWindow;

namespace JanelaDePainel {
// Before the window is first shown; it holds for every later show.
void aplicar(QWindow &janela);
} // namespace JanelaDePainel
