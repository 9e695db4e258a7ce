/*
 * Writes what tests read while the simulator runs: whole files swapped in by a rename, and a
 * capture log that grows line by line.
 */
#include "devsim/OutputFiles.h"

#include <cstdio>

namespace fernwick::sim {

bool WriteFileAtomically(const std::string& path, const std::string& content) {
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        // The flush brings out write errors while the old file is still in place. The block then
        // closes the stream before the rename.
        if (!(file << content) || !file.flush()) {
            return false;
        }
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

bool CaptureFile::Open(const std::string& path) {
    m_file.open(path, std::ios::app);
    return m_file.is_open();
}

void CaptureFile::Record(std::span<const std::uint8_t> datagram) {
    // Without an opened file this does nothing, so callers need not ask whether a capture is
    // wanted.
    if (!m_file.is_open()) {
        return;
    }
    constexpr char HEX[] = "0123456789abcdef";
    std::string line;
    line.reserve(2 * datagram.size() + 1);
    for (const std::uint8_t byte : datagram) {
        line += HEX[byte >> 4];
        line += HEX[byte & 0x0FU];
    }
    line += '\n';
    m_file << line << std::flush;
}

}  // namespace fernwick::sim
