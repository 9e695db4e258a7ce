// fernwick on Windows: the arguments arrive as UTF-16 through wmain (the
// narrow argv would be in the ANSI code page, which loses what it lacks), and
// the console gets UTF-16 too.
#include <string>
#include <vector>

#include "cli/app/Program.h"
#include "cli/console/WindowsConsole.h"
#include "net/WindowsText.h"

int wmain(int argc, wchar_t* argv[]) {
    fernwick::UseConsoleForStandardStreams();
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(fernwick::Utf8FromWide(argv[i]));
    }
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    pointers.push_back(nullptr);
    return fernwick::RunProgram(argc, pointers.data());
}
