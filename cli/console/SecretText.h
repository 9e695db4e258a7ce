#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fernwick {

// The one buffer a password lives in while the command line holds it. It is
// neither copied nor moved, never grows (so no old allocation is left behind
// with the bytes in it), and is wiped when it is cleared and when it goes, on
// every path out of the scope that holds it.
class SecretText {
  public:
    // Far more than the password field takes, so that a longer line is still
    // seen to be too long; what comes after it is never read.
    static constexpr std::size_t CAPACITY = 1024;

    SecretText() = default;
    ~SecretText() { Wipe(); }
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    // False, and nothing added, when it is full.
    bool Append(char byte);
    // The last byte goes, wiped.
    void DropLast();
    bool Full() const { return m_size == CAPACITY; }
    bool Empty() const { return m_size == 0; }
    std::string_view View() const { return {m_bytes.data(), m_size}; }

    // Converts the UTF-8 it holds into the code page in place, as a field takes
    // it; false when some character has no byte in the code page (it then holds
    // nothing).
    bool ConvertToCodePage();

    // The one copy the exchange needs, in `target`: given storage of its own
    // on the heap first, so that moving the entry that holds it moves that
    // storage and leaves no bytes behind in the string it left.
    void CopyInto(std::string& target) const;

    void Wipe();

  private:
    std::array<char, CAPACITY> m_bytes{};
    std::size_t m_size = 0;
};

}  // namespace fernwick
