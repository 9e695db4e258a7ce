#include "cli/options/HelpExamples.h"

namespace fernwick {

const HelpExamples HELP_EXAMPLES{
    .interfaceName = "eth0",
    .emptyPasswordCommands = "  printf '\\n' | fernwick configure MAC --password-stdin",
};

}  // namespace fernwick
