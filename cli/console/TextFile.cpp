/*
 * Reads or writes a whole file as raw bytes in one call, and gives a failure back as the system's
 * own words taken from errno.
 */
#include "cli/console/TextFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fernwick {
namespace {

// UTF-8 on every system: on Windows the file is opened by its UTF-16 name,
// not in the ANSI code page.
std::filesystem::path PathOf(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string SystemWords() {
    return errno != 0 ? std::strerror(errno) : "the system gave no reason";
}

}  // namespace

std::variant<std::string, std::string> ReadWholeFile(std::string_view name) {
    // errno is zeroed first so that SystemWords cannot report an older, unrelated error.
    errno = 0;
    std::ifstream file(PathOf(name), std::ios::binary);
    if (!file) {
        // Both alternatives are std::string, so only the index tells the text (0) from the reason
        // (1).
        return std::variant<std::string, std::string>(std::in_place_index<1>, SystemWords());
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) {
        return std::variant<std::string, std::string>(std::in_place_index<1>, SystemWords());
    }
    return std::variant<std::string, std::string>(std::in_place_index<0>, bytes.str());
}

std::optional<std::string> WriteWholeFile(std::string_view name, std::string_view text) {
    errno = 0;
    std::ofstream file(PathOf(name), std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing before the test flushes the last buffered bytes, so that a full disk shows up as
        // a failed stream.
        file.close();
    }
    if (!file) {
        return SystemWords();
    }
    return std::nullopt;
}

}  // namespace fernwick
