#include "cli/console/WindowsConsole.h"

#include <windows.h>

#include <algorithm>
#include <iostream>

#include "net/WindowsText.h"

namespace fernwick {
namespace {

// The length of the head of `utf8` that ends on a whole character: a lead
// byte among the last three whose sequence is not complete yet stays back.
std::size_t WholeCharacters(std::string_view utf8) {
    const std::size_t size = utf8.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(utf8[size - back]);
        if ((byte & 0xC0) != 0x80) {  // a lead byte or ASCII
            const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return needed > back ? size - back : size;
        }
    }
    return size;
}

bool WriteToConsole(HANDLE console, std::wstring_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const auto count = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
        if (!::WriteConsoleW(console, text.data(), count, &written, nullptr) || written == 0) {
            return false;  // the console is gone; as with a closed pipe, the output is lost
        }
        text.remove_prefix(written);
    }
    return true;
}

// Replaces `stream`'s buffer when `handle` is a console. The buffer is never
// destroyed: the runtime flushes std::cout and std::cerr after every static
// object of the program is gone.
void AttachIfConsole(std::ostream& stream, DWORD handle) {
    const HANDLE console = ::GetStdHandle(handle);
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || console == nullptr ||
        !::GetConsoleMode(console, &mode)) {
        return;
    }
    static_cast<void>(stream.flush());
    stream.rdbuf(new ConsoleTextBuf(
        [console](std::wstring_view text) { return WriteToConsole(console, text); }));
}

}  // namespace

ConsoleTextBuf::int_type ConsoleTextBuf::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        m_pending += traits_type::to_char_type(c);
        if (c == '\n' && sync() != 0) {
            return traits_type::eof();
        }
    }
    return traits_type::not_eof(c);
}

std::streamsize ConsoleTextBuf::xsputn(const char* text, std::streamsize count) {
    m_pending.append(text, static_cast<std::size_t>(count));
    if (m_pending.find('\n') != std::string::npos && sync() != 0) {
        return 0;  // the stream fails
    }
    return count;
}

int ConsoleTextBuf::sync() {
    const std::size_t whole = WholeCharacters(m_pending);
    std::wstring text;
    for (const wchar_t c : WideFromUtf8(std::string_view(m_pending).substr(0, whole))) {
        if (c == L'\n') {
            text += L'\r';
        }
        text += c;
    }
    m_pending.erase(0, whole);
    return text.empty() || m_write(text) ? 0 : -1;
}

void UseConsoleForStandardStreams() {
    AttachIfConsole(std::cout, STD_OUTPUT_HANDLE);
    AttachIfConsole(std::cerr, STD_ERROR_HANDLE);
}

}  // namespace fernwick
