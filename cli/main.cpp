// fernwick on POSIX: the arguments arrive as the terminal's UTF-8.
#include "cli/Program.h"

int main(int argc, char* argv[]) {
    return fernwick::RunProgram(argc, argv);
}
