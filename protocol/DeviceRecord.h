/*
 * Defines a device's configuration record as one byte array with typed accessors over it. No field
 * has storage of its own: getters decode from m_bytes and setters encode into it at the places
 * given by the record layout, so what is read, edited and sent is the same data. Nothing here
 * recomputes the digest or the checksum, so both must be formed again after the last edit.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/RecordLayout.h"

namespace fernwick {

using MacAddress = std::array<std::uint8_t, 6>;

// The 304-byte configuration record, held as the raw bytes that go on the
// wire. Copying copies all 304 bytes. Numbers are little-endian; an IPv4
// address is a 32-bit number whose most significant byte is the first dotted
// octet (the reverse of network byte order). Texts follow the rule of
// TextField.h.
class DeviceRecord {
  public:
    using Bytes = std::array<std::uint8_t, RECORD_SIZE>;

    DeviceRecord() = default;  // all zero
    // The fixed extent makes the length part of the type, so a caller holding a span of run-time
    // length has to check it first. The content is copied as it is, with neither checksum nor tag
    // tested.
    explicit DeviceRecord(std::span<const std::uint8_t, RECORD_SIZE> bytes);

    const Bytes& bytes() const { return m_bytes; }
    // Writable access past the accessors. The checksum is stored this way because its high byte
    // comes first, which Set16 would reverse.
    Bytes& bytes() { return m_bytes; }

    std::uint8_t opcode() const { return m_bytes[rec::opcode.offset]; }
    void set_opcode(std::uint8_t value) { m_bytes[rec::opcode.offset] = value; }

    // The six bytes are copied in stored order; the little-endian rule for numbers does not apply
    // to them.
    MacAddress mac() const;
    void set_mac(const MacAddress& value);

    std::uint32_t ip_address() const { return Get32(rec::ip_address); }
    void set_ip_address(std::uint32_t value) { Set32(rec::ip_address, value); }
    std::uint32_t subnet_mask() const { return Get32(rec::subnet_mask); }
    void set_subnet_mask(std::uint32_t value) { Set32(rec::subnet_mask, value); }
    std::uint32_t gateway() const { return Get32(rec::gateway); }
    void set_gateway(std::uint32_t value) { Set32(rec::gateway, value); }
    std::uint32_t dns() const { return Get32(rec::dns); }
    void set_dns(std::uint32_t value) { Set32(rec::dns, value); }

    std::uint16_t http_port() const { return Get16(rec::http_port); }
    void set_http_port(std::uint16_t value) { Set16(rec::http_port, value); }
    std::uint16_t modbus_port() const { return Get16(rec::modbus_port); }
    void set_modbus_port(std::uint16_t value) { Set16(rec::modbus_port, value); }
    std::uint16_t flags() const { return Get16(rec::flags); }
    // Replaces all 16 bits, including those the caller may not know; set_flag is the way to change
    // single ones.
    void set_flags(std::uint16_t value) { Set16(rec::flags, value); }
    // Sets or clears the given bits only; the device's other bits survive.
    void set_flag(std::uint16_t bit, bool on);

    // The text getters return strings of their own, which later changes to the record do not
    // reach.
    std::string netbios_name() const { return Text(rec::netbios_name); }
    void set_netbios_name(std::string_view text) { SetText(rec::netbios_name, text); }
    std::string domain_name() const { return Text(rec::domain_name); }
    void set_domain_name(std::string_view text) { SetText(rec::domain_name, text); }
    std::string location() const { return Text(rec::location); }
    void set_location(std::string_view text) { SetText(rec::location, text); }
    std::string user_name() const { return Text(rec::user_name); }
    // The digest covers the user name and the nonce, so setting either makes the stored digest
    // stale.
    void set_user_name(std::string_view text) { SetText(rec::user_name, text); }
    // Has no matching setter: ComputeDigest writes this field.
    std::string digest() const { return Text(rec::digest); }
    std::string nonce() const { return Text(rec::nonce); }
    void set_nonce(std::string_view text) { SetText(rec::nonce, text); }
    std::string description() const { return Text(rec::description); }
    void set_description(std::string_view text) { SetText(rec::description, text); }
    std::string host_name() const { return Text(rec::host_name); }
    void set_host_name(std::string_view text) { SetText(rec::host_name, text); }
    std::string tag() const { return Text(rec::tag); }
    void set_tag(std::string_view text) { SetText(rec::tag, text); }

    // Compares the raw bytes, so two records differing only behind the NUL of a text are unequal.
    friend bool operator==(const DeviceRecord&, const DeviceRecord&) = default;

  private:
    // The number helpers use only the field's offset and imply the width themselves, so each field
    // must be paired with the helper of its size.
    std::uint16_t Get16(Field field) const;
    void Set16(Field field, std::uint16_t value);
    std::uint32_t Get32(Field field) const;
    void Set32(Field field, std::uint32_t value);
    std::string Text(Field field) const;
    void SetText(Field field, std::string_view text);

    // This initialiser is what makes the defaulted constructor give zeros instead of indeterminate
    // bytes.
    Bytes m_bytes{};
};

}  // namespace fernwick
