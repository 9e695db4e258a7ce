#include "cli/SecretText.h"

#include <algorithm>
#include <atomic>

#include "protocol/Windows1252.h"

namespace fernwick {
namespace {

// Stores that no later read can observe are fair game for the optimiser; these
// go through a volatile pointer, which it must carry out.
void WipeBytes(char* bytes, std::size_t count) {
    volatile char* target = bytes;
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = 0;
    }
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

// More than any string keeps inside itself (15 or 22 characters in the common
// libraries), and more than the password field takes.
constexpr std::size_t HEAP_CAPACITY = 64;

}  // namespace

bool SecretText::Append(char byte) {
    if (Full()) {
        return false;
    }
    m_bytes[m_size++] = byte;
    return true;
}

void SecretText::DropLast() {
    if (m_size != 0) {
        WipeBytes(&m_bytes[--m_size], 1);
    }
}

bool SecretText::ConvertToWindows1252() {
    const auto length = Utf8ToWindows1252InPlace(std::span<char>(m_bytes.data(), m_size));
    if (!length) {
        Wipe();
        return false;
    }
    WipeBytes(m_bytes.data() + *length, m_size - *length);
    m_size = *length;
    return true;
}

void SecretText::CopyInto(std::string& target) const {
    target.reserve(std::max(HEAP_CAPACITY, m_size));
    target.assign(m_bytes.data(), m_size);
}

void SecretText::Wipe() {
    WipeBytes(m_bytes.data(), m_bytes.size());
    m_size = 0;
}

}  // namespace fernwick
