// Masked fields on the accessibility bus. A text field whose echo mode is not Normal (a QLineEdit
// or a Qt Quick text input) shows assistive technologies one bullet per character, in its text
// interface, its value and its change events, and nothing at all without echo; once revealed
// (echo mode back to Normal) it reads as usual. Qt leaks both ways on its own: QLineEdit puts the
// typed characters in its text-changed events, and Qt Quick's text input answers its plain text
// to any process that asks through the text interface.
#pragma once

#include <QString>

class QObject;

namespace CamposMascarados {

// Installs the filter of accessibility events (it also holds a notification's coming into view
// until it has a name) and the accessible interface of Qt Quick text inputs. Once per process,
// right after the application object and before any window; later calls do nothing. Once the
// application's event loop is over, the filter lets no event through.
void proteger();

// Whether `campo` hides its text now: it has an echo mode and it is not Normal.
[[nodiscard]] bool mascarado(const QObject *campo);

// What a masked `campo` exposes for a text of `tamanho` characters: as many bullets, or nothing
// when the field echoes nothing.
[[nodiscard]] QString mascara(const QObject *campo, qsizetype tamanho);

} // namespace CamposMascarados
