/*
 * Makes a uniquely named directory with mkdtemp() and deletes the whole tree in the destructor.
 */
#include "support/TempDirectory.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace fernwick::test {

namespace fs = std::filesystem;

TempDirectory::TempDirectory(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp() overwrites the six X in place, so `pattern` must be writable and holds the real
    // name only after success.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory " + pattern + ": " +
                                 std::strerror(errno));
    }
    m_path = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;  // nothing to report to from a destructor
    fs::remove_all(m_path, ignored);
}

}  // namespace fernwick::test
