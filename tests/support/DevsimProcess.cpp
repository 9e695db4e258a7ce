#include "support/DevsimProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace fernwick::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char READY_FILE[] = "ready";
constexpr char STATE_FILE[] = "state.json";
constexpr char READY_LINE[] = "bound to 0.0.0.0:9999";
// Only keeps a broken run from hanging; a healthy start takes far less.
constexpr auto READY_BOUND = 10s;

std::string ErrnoText(int code) {
    return std::strerror(code);
}

std::string DescribeEnd(int status) {
    if (WIFEXITED(status)) {
        return "exit code " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return std::string("killed by ") + strsignal(WTERMSIG(status));
    }
    return "status " + std::to_string(status);
}

// False when there is no such child to wait for.
bool WaitForEnd(pid_t pid, int& status) {
    pid_t waited = -1;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited == pid;
}

// fork and exec rather than posix_spawn: the child must ask for SIGKILL on
// the death of its parent before it runs the program. The errno of a failed
// exec comes back through a pipe that a successful exec closes.
pid_t Spawn(std::vector<std::string> arguments, std::string& error) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = "cannot make a pipe: " + ErrnoText(errno);
        return -1;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls here: the test may have threads.
        close(report[0]);
        int code = 0;
        // The signal comes when the forking thread ends: the test's main thread.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) {
            code = errno;
        } else if (getppid() == parent) {  // else the parent died before the prctl
            execv(argv[0], argv.data());
            code = errno;
        }
        [[maybe_unused]] const ssize_t written = write(report[1], &code, sizeof code);
        _exit(127);
    }
    close(report[1]);
    if (pid < 0) {
        error = "cannot fork: " + ErrnoText(errno);
        close(report[0]);
        return -1;
    }
    int code = 0;
    ssize_t received = 0;
    do {
        received = read(report[0], &code, sizeof code);
    } while (received < 0 && errno == EINTR);
    close(report[0]);
    if (received == 0) {
        return pid;  // the exec closed the pipe
    }
    int status = 0;
    WaitForEnd(pid, status);
    error = "cannot run " + arguments[0] + ": " + ErrnoText(code);
    return -1;
}

}  // namespace

DevsimProcess::DevsimProcess(fs::path directory, const std::vector<std::string>& arguments)
    : DevsimProcess(std::move(directory), arguments, {}) {}

DevsimProcess::DevsimProcess(fs::path directory, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& launcher)
    : m_directory(std::move(directory)) {
    std::error_code ignored;  // absent is what is wanted
    fs::remove(Path(READY_FILE), ignored);
    std::vector<std::string> command = launcher;
    command.push_back(FERNWICK_DEVSIM);
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.insert(command.end(), {"--ready-file", Path(READY_FILE).string(), "--state-file",
                                   Path(STATE_FILE).string()});
    m_pid = Spawn(std::move(command), m_startError);
}

DevsimProcess::~DevsimProcess() {
    Stop(SIGTERM);
}

testing::AssertionResult DevsimProcess::WaitReady() {
    if (m_pid <= 0) {
        return testing::AssertionFailure()
               << (m_startError.empty() ? "fernwick-devsim is not running" : m_startError);
    }
    const auto bound = std::chrono::steady_clock::now() + READY_BOUND;
    while (ReadFile(READY_FILE).find(READY_LINE) == std::string::npos) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return testing::AssertionFailure()
                   << "fernwick-devsim ended before it was ready: " << DescribeEnd(status);
        }
        if (std::chrono::steady_clock::now() >= bound) {
            return testing::AssertionFailure()
                   << "fernwick-devsim not ready within "
                   << std::chrono::duration_cast<std::chrono::seconds>(READY_BOUND).count()
                   << " s: no \"" << READY_LINE << "\" in " << Path(READY_FILE).string();
        }
        std::this_thread::sleep_for(10ms);
    }
    return testing::AssertionSuccess();
}

int DevsimProcess::Stop(int signal) {
    if (m_pid <= 0) {
        return -1;
    }
    kill(m_pid, signal);
    int status = 0;
    const bool ended = WaitForEnd(m_pid, status);
    m_pid = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string DevsimProcess::ReadFile(const std::string& name) const {
    std::ifstream file(Path(name));
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace fernwick::test
