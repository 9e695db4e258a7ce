// Classification and every read of a datagram's fields, on bytes of any
// length: nothing may read outside the datagram, and each kind must agree
// with the checks that define it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "fuzz/Require.h"
#include "protocol/Checksum.h"
#include "protocol/Classify.h"
#include "protocol/LegacyAnnouncement.h"
#include "protocol/MacText.h"
#include "protocol/TextCodePage.h"
#include "protocol/TextField.h"

namespace fernwick::fuzz {
namespace {

using Bytes = std::span<const std::uint8_t>;

// The kind the checks of a 304-byte record give, spelt out from its fields.
DatagramKind ExpectedRecordKind(const DeviceRecord& record) {
    // Both checks come before the opcode, so a record with OP_SEARCH but a wrong checksum or tag
    // is still expected to be ignored.
    if (!VerifyChecksum(record) || record.tag() != DEVICE_TAG) {
        return DG_IGNORED;
    }
    switch (record.opcode()) {
        case OP_SEARCH:
            return DG_SEARCH_ANSWER;
        case OP_CONFIGURE:
            return DG_CONFIGURE_ANSWER;
        default:
            return DG_IGNORED;
    }
}

void CheckText(const std::string& text, Field field) {
    Require(text.size() <= field.width, "a text stays within its field");
    Require(text.find('\0') == std::string::npos, "a text ends before its NUL");
    // FromUtf8 gives an optional; an empty one never equals the text, so a refused conversion
    // fails here as well as a changed byte.
    Require(TextCodePage().FromUtf8(TextCodePage().ToUtf8(text)) == text,
            "the code page survives the trip through UTF-8");
}

void CheckMac(const MacAddress& mac) {
    Require(FormatMac(mac).size() == 17, "a MAC is written as six pairs and five colons");
}

// Writing back what was read leaves the record as it was: numbers and the MAC
// always, a text when it ends with a NUL inside its field.
void CheckRecordReads(const DeviceRecord& record) {
    DeviceRecord copy = record;
    copy.set_opcode(record.opcode());
    copy.set_mac(record.mac());
    copy.set_ip_address(record.ip_address());
    copy.set_subnet_mask(record.subnet_mask());
    copy.set_gateway(record.gateway());
    copy.set_dns(record.dns());
    copy.set_http_port(record.http_port());
    copy.set_modbus_port(record.modbus_port());
    copy.set_flags(record.flags());
    // Each flag is set to the value its bit already has, so set_flag must leave that bit and its
    // neighbours as they were.
    copy.set_flag(FLAG_DHCP, (record.flags() & FLAG_DHCP) != 0);
    copy.set_flag(FLAG_NETBIOS, (record.flags() & FLAG_NETBIOS) != 0);
    Require(copy == record, "numbers and MAC are written back as they were read");
    CheckMac(record.mac());

    using Getter = std::string (DeviceRecord::*)() const;
    using Setter = void (DeviceRecord::*)(std::string_view);
    struct TextAccess {
        Field field;
        Getter get;
        Setter set;  // the digest has no setter: only ComputeDigest writes it
    };
    // Each row ties a field of the layout to its accessors. Comparing the getter with ReadText on
    // the same field finds a getter that reads from the wrong place.
    static const std::array<TextAccess, 9> texts = {{
        {rec::netbios_name, &DeviceRecord::netbios_name, &DeviceRecord::set_netbios_name},
        {rec::domain_name, &DeviceRecord::domain_name, &DeviceRecord::set_domain_name},
        {rec::location, &DeviceRecord::location, &DeviceRecord::set_location},
        {rec::user_name, &DeviceRecord::user_name, &DeviceRecord::set_user_name},
        {rec::digest, &DeviceRecord::digest, nullptr},
        {rec::nonce, &DeviceRecord::nonce, &DeviceRecord::set_nonce},
        {rec::description, &DeviceRecord::description, &DeviceRecord::set_description},
        {rec::host_name, &DeviceRecord::host_name, &DeviceRecord::set_host_name},
        {rec::tag, &DeviceRecord::tag, &DeviceRecord::set_tag},
    }};
    for (const TextAccess& access : texts) {
        const std::string text = (record.*access.get)();
        CheckText(text, access.field);
        Require(text == ReadText(record.bytes(), access.field), "an accessor reads its field");
        // A text as long as its field had no NUL there and is not written back. For a shorter one
        // the whole record is compared, so the setter must also leave the bytes after the NUL
        // alone: with "ab", NUL, "x" in the field, "ab" is read and the "x" has to survive.
        if (access.set != nullptr && text.size() < access.field.width) {
            DeviceRecord rewritten = record;
            (rewritten.*access.set)(text);
            Require(rewritten == record, "a text with its NUL is written back as it was read");
        }
    }
}

void CheckRecord(Bytes datagram, DatagramKind kind) {
    // first<RECORD_SIZE>() requires at least that many bytes; the switch on the size in
    // LLVMFuzzerTestOneInput ensures it before calling.
    const DeviceRecord record(datagram.first<RECORD_SIZE>());
    Require(kind == ExpectedRecordKind(record), "a record's kind follows checksum, tag, opcode");
    CheckRecordReads(record);
    // Stamped on a copy, whatever checksum the input carried, so this holds for records that were
    // ignored too.
    DeviceRecord stamped = record;
    StampChecksum(stamped);
    Require(VerifyChecksum(stamped), "a stamped record verifies");
}

void CheckAnnouncement(Bytes datagram, DatagramKind kind) {
    const LegacyAnnouncement announcement(datagram.first<ANNOUNCEMENT_SIZE>());
    const std::string description = announcement.description();
    // The family name may stand anywhere in the description. The expected kind needs it together
    // with the search opcode; either one alone gives DG_IGNORED.
    const bool valid =
        announcement.opcode() == OP_SEARCH && description.find("Fernwick") != std::string::npos;
    Require(kind == (valid ? DG_LEGACY_ANNOUNCEMENT : DG_IGNORED),
            "an announcement's kind follows opcode and family name");
    CheckText(description, ann::description);
    CheckText(announcement.location(), ann::location);
    CheckMac(announcement.mac());
}

// A field anywhere, wider than the datagram or reaching past the largest
// offset, as a caller with a wrong layout would pass it.
Field ArbitraryField(FuzzInput& input) {
    // Bit 0 of the form moves the offset to the top of the range, bit 1 the width. An offset word
    // of 3 becomes SIZE_MAX - 3; with a width of 10 their sum wraps round to 6, which a bounds
    // check by plain addition would take for a small end.
    const std::uint8_t form = input.Byte();
    std::size_t offset = input.Word();
    std::size_t width = input.Word();
    if ((form & 1) != 0) {
        offset = SIZE_MAX - offset;
    }
    if ((form & 2) != 0) {
        width = SIZE_MAX - width;
    }
    return {offset, width};
}

void CheckArbitraryRead(Bytes datagram, Field field) {
    const std::string text = ReadText(datagram, field);
    Require(text.find('\0') == std::string::npos, "ReadText stops at a NUL");
    Require(text.size() <= field.width, "ReadText stays within the field");
    // Must come before the checks below: past this point the offset is less than the size, so the
    // subtraction cannot wrap and subspan stays in range.
    if (field.offset >= datagram.size()) {
        Require(text.empty(), "ReadText of a field outside the bytes is empty");
        return;
    }
    // The bytes left may be fewer than the width: in 10 bytes, a field at offset 8 with width 5
    // can give at most 2 characters.
    Require(text.size() <= datagram.size() - field.offset, "ReadText stays within the bytes");
    // The cast matters where char is signed: byte 0xE9 would read as -23 and not equal 233.
    Require(
        std::equal(text.begin(), text.end(), datagram.subspan(field.offset).begin(),
                   [](char c, std::uint8_t byte) { return static_cast<std::uint8_t>(c) == byte; }),
        "ReadText copies the field's bytes");
}

// In every single-byte code page, the one in use among them.
void CheckConversions(Bytes datagram) {
    const std::string raw(datagram.begin(), datagram.end());
    for (const unsigned number :
         {874U, 1250U, 1251U, 1252U, 1253U, 1254U, 1255U, 1256U, 1257U, 1258U}) {
        const CodePage page = *CodePage::Find(number);
        // The raw input stands for text in the code page here, so the trip must succeed for any
        // bytes, NULs included.
        Require(page.FromUtf8(page.ToUtf8(raw)) == raw, "every byte has a character");
        Require(page.FromUtf16(page.ToUtf16(raw)) == raw, "every byte is one UTF-16 unit");
        // Now the same bytes are taken as UTF-8. They may be refused, which leaves nothing to
        // compare; if accepted, they must come back byte for byte.
        if (const auto bytes = page.FromUtf8(raw)) {
            Require(page.ToUtf8(*bytes) == raw, "accepted UTF-8 converts back unchanged");
        }
    }
}

// With its CRC appended low byte first, a CRC-16/MODBUS frame has remainder 0.
void CheckCrc(Bytes datagram) {
    const std::uint16_t crc = Crc16(datagram);
    std::vector<std::uint8_t> frame(datagram.begin(), datagram.end());
    // The cast keeps the low byte: a CRC of 0x1234 is appended as 0x34, then 0x12. The other order
    // would not leave remainder 0.
    frame.push_back(static_cast<std::uint8_t>(crc));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    Require(Crc16(frame) == 0, "a frame with its CRC appended has remainder 0");
}

}  // namespace
}  // namespace fernwick::fuzz

// libFuzzer calls this once for each input. The length selects the check of the kind; the reads,
// conversions and CRC that follow run on inputs of every length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fernwick;
    using namespace fernwick::fuzz;
    const Bytes datagram(data, size);
    const DatagramKind kind = ClassifyDatagram(datagram);
    switch (size) {
        case RECORD_SIZE:
            CheckRecord(datagram, kind);
            break;
        case ANNOUNCEMENT_SIZE:
            CheckAnnouncement(datagram, kind);
            break;
        default:
            Require(kind == DG_IGNORED, "a datagram of any other length is ignored");
            break;
    }
    // The field's offset and width are drawn from the same bytes that are then read, so the fuzzer
    // can vary the layout and the content through one input.
    FuzzInput input(datagram);
    CheckArbitraryRead(datagram, ArbitraryField(input));
    CheckConversions(datagram);
    CheckCrc(datagram);
    return 0;
}
