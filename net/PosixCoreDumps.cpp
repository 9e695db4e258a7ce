#include <sys/prctl.h>
#include <sys/resource.h>

#include "net/CoreDumps.h"

namespace fernwick {

void KeepSecretsOutOfCoreDumps() {
    // Lowering a limit and giving up dumpability are always allowed.
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

}  // namespace fernwick
