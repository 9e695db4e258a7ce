// The width a table is fitted to, as the POSIX console layer tells it:
// stdout pointed at a pseudo-terminal of a chosen size, or at a pipe.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "cli/console/SystemConsole.h"

namespace fernwick {
namespace {

// StdoutColumns() with stdout on `fd` and COLUMNS as given (or unset), both
// as they were again after.
std::optional<std::size_t> ColumnsWithStdoutOn(int fd, const char* columnsVariable) {
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    const char* before = std::getenv("COLUMNS");
    const std::optional<std::string> kept =
        before ? std::optional<std::string>(before) : std::nullopt;
    if (columnsVariable != nullptr) {
        ::setenv("COLUMNS", columnsVariable, 1);
    } else {
        ::unsetenv("COLUMNS");
    }
    const std::optional<std::size_t> columns = StdoutColumns();
    kept ? ::setenv("COLUMNS", kept->c_str(), 1) : ::unsetenv("COLUMNS");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    return columns;
}

TEST(StdoutColumns, ATerminalsWidthThenColumnsThenEighty) {
    const struct {
        unsigned short width;  // 0: the terminal tells none
        const char* columnsVariable;
        std::size_t expected;
    } cases[] = {
        {60, nullptr, 60}, {60, "50", 60},  // the terminal knows best
        {0, "50", 50},     {0, nullptr, 80}, {0, "wide", 80}, {0, "0", 80}, {0, "50x", 80},
    };
    for (const auto& c : cases) {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        const winsize size{24, c.width, 0, 0};
        ASSERT_EQ(::ioctl(terminal, TIOCSWINSZ, &size), 0);
        const auto columns = ColumnsWithStdoutOn(terminal, c.columnsVariable);
        ::close(terminal);
        ::close(master);
        EXPECT_EQ(columns, c.expected)
            << c.width << " " << (c.columnsVariable ? c.columnsVariable : "-");
    }
}

TEST(StdoutColumns, APipeOrAFileHasNone) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    EXPECT_EQ(ColumnsWithStdoutOn(pipe[1], "50"), std::nullopt);
    ::close(pipe[0]);
    ::close(pipe[1]);
    const int file = ::open("/dev/null", O_WRONLY);
    EXPECT_EQ(ColumnsWithStdoutOn(file, "50"), std::nullopt);
    ::close(file);
}

}  // namespace
}  // namespace fernwick
