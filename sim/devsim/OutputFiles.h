#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

namespace fernwick::sim {

// Replaces the file whole: written beside it, then renamed over it, so that
// a test reading it never sees half of it. False when it cannot be written.
bool WriteFileAtomically(const std::string& path, const std::string& content);

// Every datagram received, one line of lower-case hexadecimal each (an empty
// line for an empty datagram), flushed at once for the test that reads it.
class CaptureFile {
  public:
    bool Open(const std::string& path);
    void Record(std::span<const std::uint8_t> datagram);

  private:
    std::ofstream m_file;
};

}  // namespace fernwick::sim
