#include "plataforma/ProtecaoDoProcesso.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace ProtecaoDoProcesso {

bool aplicar()
{
    // The limit first: a crash between the two calls leaves no core either way. Not dumpable
    // also stops the same user's processes from attaching with ptrace and from opening
    // /proc/<pid>/mem, environ and maps; the kernel makes those files root's.
    const rlimit semNucleo{0, 0};
    const bool limite = setrlimit(RLIMIT_CORE, &semNucleo) == 0;
    const bool despejo = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return limite && despejo;
}

} // namespace ProtecaoDoProcesso
