#pragma once

#include <string_view>

namespace fernwick {

// The help's examples in the forms of the system the program is built for:
// HelpExamplesPosix.cpp or HelpExamplesWindows.cpp.
struct HelpExamples {
    // An interface's name, as the system shows it.
    std::string_view interfaceName;
    // Lines of the help, each indented, that give an empty password on stdin
    // in the system's shells.
    std::string_view emptyPasswordCommands;
};

extern const HelpExamples HELP_EXAMPLES;

}  // namespace fernwick
