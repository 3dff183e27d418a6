// Corvane's icon (the brand padlock on its blue tile, drawn at build time) for the windows of
// both programs and the tray, so no window shows the window manager's generic one.
#pragma once

#include <QIcon>

namespace IconeDoCorvane {
// The 64- and 256-pixel drawings, compiled into the program.
[[nodiscard]] QIcon icone();
} // namespace IconeDoCorvane
