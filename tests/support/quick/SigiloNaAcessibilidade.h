// Accessibility on in the test process, as a screen reader turns it on, with a recorder of what
// the platform's bridge would receive below the programs' filter of masked fields; and the check
// every masked field passes against it.
#pragma once

#include <QString>

#include <functional>

class QObject;

namespace SigiloNaAcessibilidade {

// Installs the recorder under the programs' filter and waits for Qt's bridge to come on; whether it did.
[[nodiscard]] bool ligar();

// Checks that the masked `campo` has the accessible name `nome`; types a secret into it, deletes
// its last character, selects all and deletes, and types it again; fails where an event that
// reached the bridge, or a query of the field's accessible interface, holds any two characters of
// it in a row, or where nothing reached the bridge at all. Then `revelar` shows the field, whose
// text must then read in full.
void conferir(QObject *campo, const QString &nome, const std::function<void()> &revelar);

} // namespace SigiloNaAcessibilidade

// At the start of a test body: skipped outside a private session with accessibility on
// (scripts/com-acessibilidade), failed there when it does not come on.
#define LIGAR_ACESSIBILIDADE()                                                                         \
    if (!qEnvironmentVariableIsSet("CORVANE_ACESSIBILIDADE"))                                          \
        GTEST_SKIP() << "needs accessibility on: the ctest entry *_acessibilidade runs it";          \
    ASSERT_TRUE(SigiloNaAcessibilidade::ligar()) << "accessibility did not come on"
