/*
 * Checks how a password gets from a file or stdin into a SecretText. ReadLine takes one line from
 * a SecretSource; ReadPassword picks the source, reads the line, converts it from UTF-8 to
 * Windows-1252 and returns a message if it cannot be used. Temporary files stand in for stdin, so
 * the tests need no terminal. The last test looks at the raw memory of a SecretText after its
 * destructor has run.
 */
#include "cli/console/PasswordInput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <new>

namespace fernwick {
namespace {

// Keeps the path of every file a test writes, so that all of them are removed when the test ends,
// passed or failed.
class PasswordInput : public testing::Test {
  protected:
    ~PasswordInput() override {
        for (const std::string& file : m_files) {
            std::remove(file.c_str());
        }
    }

    // A file holding `bytes`, by its path.
    std::string File(const std::string& bytes) {
        // The process id keeps test processes that run side by side apart, and the number of files
        // so far keeps the files of one test apart.
        const std::string path = testing::TempDir() + "fernwick-password-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(m_files.size());
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        m_files.push_back(path);
        return path;
    }

    // A source that reads `bytes`, standing for stdin.
    SecretSource Input(const std::string& bytes) {
        // If the file cannot be opened, std::get throws and the test fails here.
        return std::get<SecretSource>(SecretSource::Open(File(bytes)));
    }

  private:
    std::vector<std::string> m_files;
};

TEST_F(PasswordInput, TheFirstLineIsReadWithoutItsLineEndAndNoFurther) {
    // An empty line and no line at all both leave the text empty, and only the LineRead value
    // tells them apart. A line longer than CAPACITY is cut there and still counts as a line.
    const struct {
        std::string input;
        LineRead read;
        std::string line;
    } cases[] = {
        {"secret\n", LineRead::Line, "secret"},
        {"secret\r\n", LineRead::Line, "secret"},
        {"secret", LineRead::Line, "secret"},  // a last line without its line end
        {"first\nsecond\n", LineRead::Line, "first"},
        {"\n", LineRead::Line, ""},  // an empty password, on purpose
        {"\r\n", LineRead::Line, ""},
        {"", LineRead::EndedBefore, ""},
        {std::string(5000, 'x'), LineRead::Line, std::string(SecretText::CAPACITY, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 20));
        SecretSource in = Input(c.input);
        SecretText line;
        EXPECT_EQ(ReadLine(in, line), c.read);
        EXPECT_EQ(line.View(), c.line);
    }
    // Reads the same source again after ReadLine: the next byte must be the first of "second", so
    // nothing past the line end may have been taken.
    SecretSource in = Input("first\nsecond\n");
    SecretText line;
    ReadLine(in, line);
    char next = 0;
    ASSERT_EQ(in.Next(next), SecretSource::Read::Byte);
    EXPECT_EQ(next, 's');  // the rest of stdin stays for whoever reads it next
}

TEST_F(PasswordInput, ComesFromTheChosenSourceAsTheFieldTakesIt) {
    const std::string file = File("from-file\r\nsecond line\r\n");
    // In the third case é goes from the two bytes C3 A9 to E9, and the euro sign from the three
    // bytes E2 82 AC to 80. The last has 32 characters, the most that is accepted; 33 are refused
    // in the next test.
    const struct {
        PasswordChoice choice;
        std::string stdinBytes;
        std::string password;  // Windows-1252
    } cases[] = {
        {{PasswordSource::File, file}, "never read", "from-file"},
        {{PasswordSource::Stdin, ""}, "from-stdin\nsecond line\n", "from-stdin"},
        {{PasswordSource::Stdin, ""}, "s\xC3\xA9same \xE2\x82\xAC\n", "s\xE9same \x80"},
        {{PasswordSource::Stdin, ""}, "\n", ""},
        {{PasswordSource::Stdin, ""}, std::string(32, 'p') + "\n", std::string(32, 'p')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stdinBytes);
        SecretSource in = Input(c.stdinBytes);
        SecretText password;
        // No message means the password was read.
        EXPECT_EQ(ReadPassword(c.choice, in, password), std::nullopt);
        EXPECT_EQ(password.View(), c.password);
    }
}

TEST_F(PasswordInput, WithoutAPasswordLineItSaysWhyAndHoldsNothing) {
    const std::string empty = File("");
    const std::string missing = testing::TempDir() + "fernwick-password-missing";
    const std::string directory = testing::TempDir();
    const std::string END =
        " ended before a line was read; an empty password is given as an "
        "empty line.";
    // The message starts with the option the user gave, so it is clear which source failed. The
    // length 10 passed with "pass\0word\n" is needed because the string would otherwise end at the
    // NUL.
    const struct {
        PasswordChoice choice;
        std::optional<std::string> stdinBytes;  // nothing: stdin was closed
        std::string message;
    } cases[] = {
        {{PasswordSource::File, missing},
         "",
         "--password-file: cannot read the file: No such file or directory"},
        {{PasswordSource::File, directory},
         "",
         "--password-file: cannot read the file: Is a directory"},
        {{PasswordSource::File, empty}, "", "--password-file: the file" + END},
        {{PasswordSource::File, "/dev/null"}, "", "--password-file: the file" + END},
        {{PasswordSource::Stdin, ""}, "", "--password-stdin: stdin" + END},
        {{PasswordSource::Stdin, ""},
         std::nullopt,
         "--password-stdin: cannot read stdin: it is closed"},
        {{PasswordSource::Stdin, ""},
         std::string("pass\0word\n", 10),
         "--password-stdin: the password holds a NUL byte, which cannot be typed into its field."},
        {{PasswordSource::Stdin, ""},
         "\xE2\x98\x83\n",
         "--password-stdin: Please enter only characters of the Windows-1252 code page."},
        {{PasswordSource::Stdin, ""},
         std::string(33, 'p'),
         "--password-stdin: Please enter no more than 32 characters."},
        {{PasswordSource::Stdin, ""},
         std::string(5000, '\xE9'),  // cut inside no character
         "--password-stdin: Please enter no more than 32 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        SecretSource in = c.stdinBytes ? Input(*c.stdinBytes) : SecretSource::ClosedStdin();
        SecretText password;
        EXPECT_EQ(ReadPassword(c.choice, in, password), c.message);
        // Some cases fail only after bytes were read, such as the 33 characters; nothing of a
        // refused password may stay behind.
        EXPECT_TRUE(password.Empty());
    }
}

TEST_F(PasswordInput, WithoutATerminalThereIsNoneToAskOn) {
    // Whether stdin is a terminal depends on how the tests are started, and the message is
    // expected only when it is not.
    if (StdinIsTerminal()) {
        GTEST_SKIP() << "stdin is a terminal here";
    }
    // A line is ready to be read, yet with no source chosen it must not be taken for the password.
    SecretSource in = Input("never read\n");
    SecretText password;
    EXPECT_EQ(ReadPassword({}, in, password),
              "No password given, and no terminal to ask for it on: use --password-stdin or "
              "--password-file.");
}

TEST(SecretText, IsWipedWhenItGoes) {
    // The object is built in storage the test owns, so its bytes can still be looked at once it is
    // destroyed.
    alignas(SecretText) unsigned char storage[sizeof(SecretText)];
    auto* secret = new (storage) SecretText;
    for (const char c : std::string("Quince57")) {
        secret->Append(c);
    }
    std::string copy;
    secret->CopyInto(copy);
    EXPECT_EQ(copy, "Quince57");
    EXPECT_GT(copy.capacity(), 32U);  // on the heap: moving the string moves its bytes
    // Called by hand because placement new has no matching delete; the storage itself lives on to
    // the end of the test.
    secret->~SecretText();
    const std::string_view left(reinterpret_cast<const char*>(storage), sizeof storage);
    EXPECT_EQ(left.find("Quince"), std::string_view::npos);
    // The text is searched for in the whole object, but only these bytes have to be zero.
    const std::string_view bytes = left.substr(0, SecretText::CAPACITY);  // its first member
    EXPECT_EQ(bytes.find_first_not_of('\0'), std::string_view::npos);
}

}  // namespace
}  // namespace fernwick
