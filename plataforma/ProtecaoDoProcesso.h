// Keeps the vault key out of two roads into the process's memory: no core file when it crashes,
// and no other process of the same user may attach to it or read its memory (ptrace,
// /proc/<pid>/mem). Each program calls it first thing in main, before any secret is read.
#pragma once

namespace ProtecaoDoProcesso {

// Sets the core-file limit to 0 and marks the process not dumpable. Returns false when the
// system refused either; the program goes on (there is nothing better to do), but says so.
[[nodiscard]] bool aplicar();

} // namespace ProtecaoDoProcesso
