#include "cli/console/SecretText.h"

#include <algorithm>

#include "protocol/SecretWipe.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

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
        WipeSecret(&m_bytes[--m_size], 1);
    }
}

bool SecretText::ConvertToCodePage() {
    const auto length = TextCodePage().FromUtf8InPlace(std::span<char>(m_bytes.data(), m_size));
    if (!length) {
        Wipe();
        return false;
    }
    WipeSecret(m_bytes.data() + *length, m_size - *length);
    m_size = *length;
    return true;
}

void SecretText::CopyInto(std::string& target) const {
    target.reserve(std::max(HEAP_CAPACITY, m_size));
    target.assign(m_bytes.data(), m_size);
}

void SecretText::Wipe() {
    WipeSecret(m_bytes.data(), m_bytes.size());
    m_size = 0;
}

}  // namespace fernwick
