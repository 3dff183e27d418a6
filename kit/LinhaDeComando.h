// The command line of the application and of the AutoFill extension: "--help" and "--version"
// print and end the program before any window or store exists, as does an option the program
// does not take; the help lists every option the program takes.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace LinhaDeComando {

enum class Programa { aplicativo, extensao };

// The help text of `programa` (Qt's headings in the language loaded into the application).
[[nodiscard]] QString ajuda(Programa programa);
// "<program> <version>" from the bundle information.
[[nodiscard]] QString versao(Programa programa);

// The text to print and exit with (status 0) when `argumentos` (argv, program name first) ask
// for the help or the version; nothing otherwise.
[[nodiscard]] std::optional<QString> respostaImediata(Programa programa, const QStringList &argumentos);

// The first argument that is an option neither the program nor Qt takes, or nothing. Qt's own
// options (e.g. "-platform wayland", "--reverse", "-style=Fusion") stay accepted, since Qt acts
// on them; arguments after "--" and those without a leading dash are not options.
[[nodiscard]] std::optional<QString> opcaoDesconhecida(Programa programa, const QStringList &argumentos);
// The refusal of `opcao` for standard error: the line naming it, the usage line and where the
// options are listed.
[[nodiscard]] QString recusa(Programa programa, const QString &opcao);

// For `main`, before the application object: answers "--help"/"--version" on standard output
// (status 0) and refuses an unknown option on standard error (status 2), with a core
// application of its own, so no display is needed; nothing when the program should run.
[[nodiscard]] std::optional<int> responderSePedido(Programa programa, int argc, char **argv);

} // namespace LinhaDeComando
