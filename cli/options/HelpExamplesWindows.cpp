#include "cli/options/HelpExamples.h"

namespace fernwick {

// An adapter's name as Windows shows it ("Ethernet", "Wi-Fi"). In cmd, a
// space before the '|' would be sent as the password; PowerShell sends the
// empty string as one empty line.
const HelpExamples HELP_EXAMPLES{
    .interfaceName = "Ethernet",
    .emptyPasswordCommands =
        "  echo.| fernwick configure MAC --password-stdin     (cmd)\n"
        "  '' | fernwick configure MAC --password-stdin       (PowerShell)",
};

}  // namespace fernwick
