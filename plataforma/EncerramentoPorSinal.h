// Ends the program through its event loop when the process is asked to end by a signal: SIGTERM
// (the session ending, a service manager, `kill`), SIGINT (Ctrl+C in a terminal) and SIGHUP (its
// terminal closed). The loop returns as after the program's own "Sair", so everything the
// program does on its way out runs. The handler only writes the signal's number to a socket
// pair, all it may safely do there; a notifier on the main thread reads it and quits. A second
// signal while the program is leaving ends it at once, by the signal's default action.
#pragma once

namespace EncerramentoPorSinal {

// Installs the handlers. Call on the main thread once the application object exists, right
// before its event loop runs (a signal caught before the loop runs waits for it; one that comes
// before this call still ends the process at once). False when they could not be installed (the
// signals keep their default action).
bool instalar();

} // namespace EncerramentoPorSinal
