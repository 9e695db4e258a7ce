#pragma once

namespace fernwick {

// fernwick: the locator's search and configuration on the command line, from
// the arguments as UTF-8 to the exit status. Each platform's entry point
// (main.cpp, WindowsMain.cpp) hands them over.
int RunProgram(int argc, const char* const argv[]);

}  // namespace fernwick
