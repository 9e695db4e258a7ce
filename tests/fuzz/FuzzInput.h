#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Reads a fuzz input front to back as the choices of a harness. Past the end
// every read gives zeros or nothing, so any input, the empty one included,
// is a complete script.
namespace fernwick::fuzz {

class FuzzInput {
  public:
    explicit FuzzInput(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool Empty() const { return m_pos >= m_bytes.size(); }

    std::uint8_t Byte() { return Empty() ? 0 : m_bytes[m_pos++]; }

    std::uint16_t Word() {
        const std::uint8_t low = Byte();
        return static_cast<std::uint16_t>(low | Byte() << 8);
    }

    // Up to `count` bytes; fewer at the end of the input.
    std::span<const std::uint8_t> Bytes(std::size_t count) {
        const std::size_t start = m_pos < m_bytes.size() ? m_pos : m_bytes.size();
        const std::size_t taken = count < m_bytes.size() - start ? count : m_bytes.size() - start;
        m_pos = start + taken;
        return m_bytes.subspan(start, taken);
    }

    // A text whose length is the next byte, so texts longer than any field
    // come up as often as short ones.
    std::string Text() {
        const auto bytes = Bytes(Byte());
        return {bytes.begin(), bytes.end()};
    }

  private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

}  // namespace fernwick::fuzz
