/*
 * Moves values between the record's raw bytes and native types. Numbers are assembled and split
 * with shifts, so the host's byte order and alignment do not matter; texts are left to ReadText
 * and WriteText.
 */
#include "protocol/DeviceRecord.h"

#include <algorithm>

#include "protocol/TextField.h"

namespace fernwick {

DeviceRecord::DeviceRecord(std::span<const std::uint8_t, RECORD_SIZE> bytes) {
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin());
}

MacAddress DeviceRecord::mac() const {
    MacAddress value{};
    std::copy_n(m_bytes.begin() + rec::mac.offset, value.size(), value.begin());
    return value;
}

void DeviceRecord::set_mac(const MacAddress& value) {
    std::copy(value.begin(), value.end(), m_bytes.begin() + rec::mac.offset);
}

void DeviceRecord::set_flag(std::uint16_t bit, bool on) {
    const std::uint16_t old = flags();
    // With old 0x0005 and bit 0x0004, clearing gives 0x0001 and setting leaves 0x0005.
    set_flags(on ? static_cast<std::uint16_t>(old | bit) : static_cast<std::uint16_t>(old & ~bit));
}

std::uint16_t DeviceRecord::Get16(Field field) const {
    return static_cast<std::uint16_t>(m_bytes[field.offset] | (m_bytes[field.offset + 1] << 8));
}

void DeviceRecord::Set16(Field field, std::uint16_t value) {
    // The cast keeps the low byte: 502 is 0x01F6 and is stored as F6 01.
    m_bytes[field.offset] = static_cast<std::uint8_t>(value);
    m_bytes[field.offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint32_t DeviceRecord::Get32(Field field) const {
    std::uint32_t value = 0;
    // The test compares before it decrements, so the unsigned index runs 3, 2, 1, 0 and stops.
    // Bytes 0A 01 A8 C0 give 0xC0A8010A.
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | m_bytes[field.offset + i];
    }
    return value;
}

void DeviceRecord::Set32(Field field, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        m_bytes[field.offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::string DeviceRecord::Text(Field field) const {
    return ReadText(m_bytes, field);
}

void DeviceRecord::SetText(Field field, std::string_view text) {
    WriteText(m_bytes, field, text);
}

}  // namespace fernwick
