// Text that came from outside (a server's item id, its error message) as it may go into a log
// line: one line, nothing a terminal or the journal acts on, and bounded.
#pragma once

#include <QByteArray>
#include <QString>

// `texto` with every control character (C0, DEL, C1), line and paragraph separator and bidi
// control written as an escape ("\n", "\e", "\x7f", "\u{202e}"), a backslash doubled and a lone
// surrogate escaped; cut with "…" once the result passes `limite` characters. UTF-8, for a
// "%s" argument.
[[nodiscard]] QByteArray textoParaRegistro(const QString &texto, qsizetype limite = 200);
[[nodiscard]] QByteArray textoParaRegistro(const char *texto, qsizetype limite = 200);
