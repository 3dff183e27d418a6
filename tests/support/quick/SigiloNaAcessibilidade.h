// Accessibility on in the test process, as a screen reader turns it on, with a recorder of what
// the platform's bridge would receive below the programs' filter of masked fields; and the check
// every masked field passes against it.
#pragma once

#include <QString>

#include <functional>

class QObject;

namespace SigiloNaAcessibilidade {

// Whether this run is the one on a private session bus (CORVANE_ACESSIBILIDADE=1), where
// accessibility can be turned on without touching another process.
[[nodiscard]] bool pedida();
// Turns accessibility on (a stand-in for the desktop's accessibility status on the session bus)
// and installs the recorder under the programs' filter; whether it came on.
[[nodiscard]] bool ligar();

// Types `segredo` into the masked `campo`, deletes its last character, selects all and deletes,
// and types it again; fails where an event that reached the bridge, or a query of the field's
// accessible interface, holds any two characters of it in a row, or where nothing reached the
// bridge at all. Then `revelar` shows the field, whose text must then read in full.
void conferir(QObject *campo, const QString &segredo, const std::function<void()> &revelar);

} // namespace SigiloNaAcessibilidade

// At the start of a test body: skipped outside the private bus run, failed there when
// accessibility does not come on.
#define LIGAR_ACESSIBILIDADE()                                                                         \
    if (!SigiloNaAcessibilidade::pedida())                                                             \
        GTEST_SKIP() << "needs its own session bus: the ctest entry *_acessibilidade runs it";        \
    ASSERT_TRUE(SigiloNaAcessibilidade::ligar()) << "accessibility did not come on"
