// Text that came from outside (a server's item id, its error message) as it may go into a log
// line: one line, nothing a terminal or the journal acts on, and bounded.
#pragma once

#include <QByteArray>
#include <QString>

// `texto` with every control, format (bidi controls, zero widths, soft hyphen, tags), line and
// paragraph separator character and every lone surrogate written as an escape ("\n", "\e",
// "\x7f", "\u{202e}", "\u{e0041}"), a backslash doubled; cut with "…" once the result passes
// `limite` characters. UTF-8, for a "%s" argument.
[[nodiscard]] QByteArray textoParaRegistro(const QString &texto, qsizetype limite = 200);
[[nodiscard]] QByteArray textoParaRegistro(const char *texto, qsizetype limite = 200);
