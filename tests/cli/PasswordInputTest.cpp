#include "cli/PasswordInput.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fernwick {
namespace {

TEST(FirstLine, IsTheFirstLineWithoutItsLineEndAndBounded) {
    const std::pair<std::string, std::string> cases[] = {
        {"secret\n", "secret"},
        {"secret\r\n", "secret"},
        {"secret", "secret"},
        {"", ""},
        {"first\nsecond\n", "first"},
        {"\n", ""},
        {std::string(5000, 'x'), std::string(1024, 'x')},
    };
    for (const auto& [input, expected] : cases) {
        std::istringstream in(input);
        EXPECT_EQ(FirstLine(in), expected) << input.substr(0, 20);
    }
}

}  // namespace
}  // namespace fernwick
