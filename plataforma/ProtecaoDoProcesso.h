// Keeps the vault key out of two roads into the process's memory: no core file when it crashes,
// and no other process of the same user may attach to it or read its memory (ptrace,
// /proc/<pid>/mem). Each program calls it first thing in main, before any secret is read.
#pragma once

namespace ProtecaoDoProcesso {

// Sets the core-file limit to 0 and marks the process not dumpable. Returns false when the
// system refused either; the program goes on (there is nothing better to do), but says so.
[[nodiscard]] bool aplicar();

// While alive, lets the desktop's portals identify the process: they read /proc/<pid>/root,
// which the kernel hides from the user's own services once the process is not dumpable, and
// refuse a caller they cannot place. Held only around one portal call, until its reply (the
// portal places the caller before replying); the core-file limit stays 0 all along.
class IdentificavelPeloPortal {
public:
    IdentificavelPeloPortal();
    ~IdentificavelPeloPortal();
    IdentificavelPeloPortal(const IdentificavelPeloPortal &) = delete;
    IdentificavelPeloPortal &operator=(const IdentificavelPeloPortal &) = delete;

private:
    bool protegidoAntes_;
};

} // namespace ProtecaoDoProcesso
