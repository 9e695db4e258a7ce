#pragma once

#include <signal.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fernwick::test {

// fernwick-devsim as a child process, with its ready file ("ready") and state
// file ("state.json") in a directory of the test. The child never outlives
// this object: the destructor stops it with SIGTERM, and should the test
// process die without running destructors, the kernel kills the child.
class DevsimProcess {
  public:
    // Starts fernwick-devsim with `arguments` and the two files in `directory`.
    // A ready file left there by an earlier run is removed first.
    DevsimProcess(std::filesystem::path directory, const std::vector<std::string>& arguments);
    // The same, started by `launcher` (a program and its arguments, before
    // fernwick-devsim's own), such as nsenter into the segment's namespace.
    DevsimProcess(std::filesystem::path directory, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& launcher);
    ~DevsimProcess();
    DevsimProcess(const DevsimProcess&) = delete;
    DevsimProcess& operator=(const DevsimProcess&) = delete;

    // Waits until the ready file says the port is bound; a failure says why
    // not: it could not be started, it ended, or the bound passed.
    testing::AssertionResult WaitReady();

    // Sends `signal` and waits for the end: the exit code, or -1 when it did
    // not exit by itself (or was not running).
    int Stop(int signal = SIGTERM);

    std::filesystem::path Path(const std::string& name) const { return m_directory / name; }

    // The whole content of the file `name` of the directory; empty when there is none.
    std::string ReadFile(const std::string& name) const;

  private:
    std::filesystem::path m_directory;
    pid_t m_pid = -1;
    std::string m_startError;
};

}  // namespace fernwick::test
