// Starts a program again and again and measures, each time, how long it
// takes from its start to its first datagram on UDP port 9999:
//
//   fernwick-first-datagram RUNS PROGRAM [ARG...]
//
// The clock starts just before the program is spawned and stops when its
// datagram arrives here; the program is then killed. One line per run, the
// milliseconds, or "timeout" after 10 s; the program's own output goes to
// /dev/null. (Its peak memory is for /usr/bin/time: a spawned child starts
// out counting this program's memory as its own.)
// The programs measured broadcast: this runs only inside the private network
// namespace of tests/support/netns-sandbox.sh, where their datagrams loop
// back to this listener.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "protocol/RecordLayout.h"
#include "support/Sandbox.h"

extern char** environ;

namespace {

constexpr int BOUND_MS = 10000;

int BindDevicePort() {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(fernwick::DEVICE_PORT);
    if (s < 0 || ::bind(s, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        std::perror("fernwick-first-datagram: port 9999");
        std::exit(1);
    }
    return s;
}

// Whatever an earlier run left, so that each run waits for its own datagram.
void Drain(int s) {
    std::array<char, 512> scratch{};
    while (::recv(s, scratch.data(), scratch.size(), MSG_DONTWAIT) >= 0) {
    }
}

void MeasureOneRun(int s, char** program) {
    Drain(s);
    const auto start = std::chrono::steady_clock::now();
    // The program's own output would mix with the figures.
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program[0], &quiet, nullptr, program, environ);
    ::posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::perror("fernwick-first-datagram: spawn");
        std::exit(1);
    }
    pollfd port{s, POLLIN, 0};
    const bool arrived = ::poll(&port, 1, BOUND_MS) == 1;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (arrived) {
        std::printf("%.3f\n", std::chrono::duration<double, std::milli>(elapsed).count());
    } else {
        std::printf("timeout\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fernwick-first-datagram RUNS PROGRAM [ARG...]\n");
        return 2;
    }
    fernwick::test::RequireSandbox(fernwick::test::Sandbox::Routed);
    const int runs = std::atoi(argv[1]);
    const int s = BindDevicePort();
    for (int run = 0; run < runs; ++run) {
        MeasureOneRun(s, argv + 2);
        std::fflush(stdout);
    }
    return 0;
}
