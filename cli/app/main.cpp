// fernwick on POSIX: the arguments arrive as the terminal's UTF-8.
#include <csignal>

#include "cli/app/Program.h"

int main(int argc, char* argv[]) {
    // A reader that leaves early (such as head) must not end the program
    // mid-exchange: the write fails instead, and the lost output gets its
    // exit status once the device's answer is known.
    std::signal(SIGPIPE, SIG_IGN);
    return fernwick::RunProgram(argc, argv);
}
