#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace fernwick {

// A stream buffer for the Windows console, which takes UTF-16 and shows it
// whatever its code page: UTF-8 text comes out as `write` calls of whole
// characters, each "\n" as CR LF. An incomplete UTF-8 sequence at a flush
// waits for its last bytes. A `write` that fails (false: the console is gone)
// fails the stream, as a failed write to a file does.
class ConsoleTextBuf final : public std::streambuf {
  public:
    using Writer = std::function<bool(std::wstring_view)>;

    explicit ConsoleTextBuf(Writer write) : m_write(std::move(write)) {}

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    Writer m_write;
    std::string m_pending;  // UTF-8 not yet written
};

// Points std::cout and std::cerr at the console where they are one; where
// they are redirected to a file or a pipe, they stay byte streams (UTF-8,
// with the C runtime's CR LF).
void UseConsoleForStandardStreams();

}  // namespace fernwick
