#include "cli/PasswordInput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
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

TEST(ReadPassword, ComesFromTheChosenSourceAloneOrSaysWhyNot) {
    const std::string stem = testing::TempDir() + "fernwick-password-" + std::to_string(::getpid());
    const std::string written = stem + "-crlf";
    const std::string missing = stem + "-missing";
    std::ofstream(written, std::ios::binary) << "from-file\r\nsecond line\r\n";

    using Result = std::variant<FieldInput, std::string>;
    const struct {
        PasswordChoice choice;
        std::optional<std::string> typed;  // on the terminal; nothing: there is none
        Result expected;
    } cases[] = {
        {{PasswordSource::File, written},
         "never asked",
         FieldInput{ConfigField::Password, "--password-file", "from-file"}},
        {{PasswordSource::Stdin, ""},
         "never asked",
         FieldInput{ConfigField::Password, "--password-stdin", "from-stdin"}},
        {{PasswordSource::Terminal, ""},
         "typed",
         FieldInput{ConfigField::Password, "password", "typed"}},
        {{PasswordSource::File, missing},
         "never asked",
         "--password-file: cannot read " + missing + ": No such file or directory"},
        {{PasswordSource::Terminal, ""},
         std::nullopt,
         "No password given, and no terminal to ask for it on: use --password-stdin or "
         "--password-file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice.source));
        std::istringstream in("from-stdin\r\nsecond line\r\n");
        int prompts = 0;
        const Result result = ReadPassword(c.choice, in, [&] {
            ++prompts;
            return c.typed;
        });
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(prompts, c.choice.source == PasswordSource::Terminal ? 1 : 0);
        EXPECT_EQ(in.tellg(), c.choice.source == PasswordSource::Stdin ? 12 : 0);
    }
    std::remove(written.c_str());
}

}  // namespace
}  // namespace fernwick
