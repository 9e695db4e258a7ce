// Writes the seed corpus of every fuzz harness: a few valid datagrams and
// scripts that reach each exchange's outcomes, and the edge sizes. The files
// are committed; the fuzzing runs work on copies and never add to them.
//   fuzz_seed_writer tests/fuzz/corpus
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/ConfigFields.h"
#include "fuzz/ExchangeScript.h"
#include "protocol/Checksum.h"
#include "support/RecordBuilders.h"

namespace fernwick::fuzz {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The vector owns a copy of the record's bytes, so a seed can be altered or outlive the record it
// came from.
Bytes Of(const DeviceRecord& record) {
    return {record.bytes().begin(), record.bytes().end()};
}

// `at` is a byte offset from the start of the datagram, not from a field. The copy has no bounds
// check, so `at` plus the description's length must stay within ANNOUNCEMENT_SIZE.
Bytes Announcement(std::string_view description, std::size_t at) {
    Bytes bytes(ANNOUNCEMENT_SIZE, ' ');  // no NUL: texts run to their field's end
    bytes[ann::opcode.offset] = OP_SEARCH;
    std::copy(description.begin(), description.end(), bytes.begin() + static_cast<long>(at));
    return bytes;
}

// A record whose every text fills its field without a NUL, valid otherwise.
Bytes FullFieldsRecord() {
    // The fill writes over the whole record, so opcode and tag are set after it and the checksum
    // is stamped last, over the final bytes.
    DeviceRecord record;
    std::fill(record.bytes().begin(), record.bytes().end(), std::uint8_t{0xE9});
    record.set_opcode(OP_SEARCH);
    record.set_tag(DEVICE_TAG);
    StampChecksum(record);
    return Of(record);
}

// Builds an exchange script step by step, in the language of ExchangeScript.h.
class Script {
  public:
    // The harness runs 1 + count % 64 ticks, so one less is written: Ticks(50) stores 49, read as
    // 1 + 49 = 50. Counts from 1 to 64 come back exactly; 0 would wrap to 255 and give 1 + 63 = 64
    // ticks. The decrement keeps the type std::uint8_t, where `count - 1` would be an int and
    // narrow inside the braces.
    Script& Ticks(std::uint8_t count) { return Step(ExchangeStep::Ticks, {--count}); }
    Script& SearchClick() { return Step(ExchangeStep::SearchClick, {}); }
    // The three texts follow in the order the step lists them: user name, password, location. They
    // are written for a cancelled dialog too.
    Script& Configure(std::uint8_t choice, std::uint8_t edit) {
        Step(ExchangeStep::ConfigureClick, {choice, edit});
        return Text("admin").Text("secret").Text("Hall C");
    }
    // The harness takes the length modulo 512, so a datagram must be shorter than that. One of 512
    // bytes would be read as length 0 and its content run as steps.
    Script& Raw(const Bytes& datagram) {
        const auto length = static_cast<std::uint16_t>(datagram.size());
        // The low byte goes first, as FuzzInput::Word reads it.
        Step(ExchangeStep::RawDatagram,
             {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)});
        m_bytes.insert(m_bytes.end(), datagram.begin(), datagram.end());
        return *this;
    }
    // A shaped datagram from sender 10.77.1.<sender>, unmutated or with one
    // byte changed and the checksum left as it was.
    Script& Shaped(DatagramShape shape, std::uint8_t mac, std::uint8_t sender,
                   bool spoilChecksum = false) {
        const std::uint8_t shapeByte = ShapeByte(shape, mac);
        if (spoilChecksum) {
            // The operands are one mutation, its offset 80 as low and high byte, the value 'X',
            // and a restamp byte of 0 that leaves the old checksum in place.
            return Step(ExchangeStep::ShapedDatagram, {shapeByte, sender, 1, 80, 0, 'X', 0});
        }
        // With a mutation count of 0 the restamp byte follows at once.
        return Step(ExchangeStep::ShapedDatagram, {shapeByte, sender, 0, RESTAMP});
    }
    // The same with bytes set at offsets and the checksum stamped again.
    Script& Mutated(DatagramShape shape, std::uint8_t mac, std::uint8_t sender,
                    std::initializer_list<std::pair<std::size_t, std::uint8_t>> mutations) {
        // The step's head goes out first and the mutations are appended to it, so nothing else may
        // be written in between. Keep the list within MAX_MUTATIONS.
        Step(ExchangeStep::ShapedDatagram,
             {ShapeByte(shape, mac), sender, static_cast<std::uint8_t>(mutations.size())});
        for (const auto& [offset, value] : mutations) {
            m_bytes.push_back(static_cast<std::uint8_t>(offset));
            m_bytes.push_back(static_cast<std::uint8_t>(offset >> 8));
            m_bytes.push_back(value);
        }
        m_bytes.push_back(RESTAMP);
        return *this;
    }
    // `how` holds two things: 0x06 makes 6 % 4 = 2 sends fail, and since bit 2 is set they fail
    // with EWOULDBLOCK.
    Script& FailSends(std::uint8_t how) { return Step(ExchangeStep::FailSends, {how}); }

    const Bytes& bytes() const { return m_bytes; }

  private:
    // Packs both choices so that modulo and division by COUNT, which is 5, take them apart.
    // SearchAnswer with MAC 3 gives 0 + 3 * 5 = 15, read back as 15 % 5 = 0 and 15 / 5 = 3. `mac`
    // must be below DEVICE_MACS.
    static std::uint8_t ShapeByte(DatagramShape shape, std::uint8_t mac) {
        return static_cast<std::uint8_t>(static_cast<int>(shape) +
                                         mac * static_cast<int>(DatagramShape::COUNT));
    }
    // Nothing marks where a step ends, so the operands must match in number and order what
    // ExchangeScript.h lists. One byte too few and the harness takes the next step's byte as an
    // operand, shifting all that follows.
    Script& Step(ExchangeStep step, std::initializer_list<std::uint8_t> operands) {
        m_bytes.push_back(static_cast<std::uint8_t>(step));
        m_bytes.insert(m_bytes.end(), operands);
        return *this;
    }
    // The length is a single byte, the form FuzzInput::Text reads. A text over 255 bytes would
    // store a truncated length and its tail would be read as steps.
    Script& Text(std::string_view text) {
        m_bytes.push_back(static_cast<std::uint8_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }

    Bytes m_bytes;
};

// A completed search that found devices 0 and 1 (device 0 answering twice).
Script SearchFindingTwo() {
    // The script has no SearchClick before the answers: it counts on a search being under way when
    // the input starts. The 50 ticks then let that search run out.
    Script script;
    script.Shaped(DatagramShape::SearchAnswer, 0, 10)
        .Shaped(DatagramShape::SearchAnswer, 0, 10)
        .Shaped(DatagramShape::SearchAnswer, 1, 11)
        .Shaped(DatagramShape::Announcement, 2, 12)
        .Ticks(50);
    return script;
}

// An existing seed of the same name is replaced, so the writer can be run again over the same
// folder. Empty `bytes` gives a file of length zero, itself a seed.
void Write(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

void WriteClassifySeeds(const fs::path& folder) {
    Write(folder, "search_answer", Of(test::DeviceAnswer()));
    Write(folder, "configure_answer", Of(test::DeviceAnswer(OP_CONFIGURE)));
    Bytes badChecksum = Of(test::DeviceAnswer());
    // Inverting the last byte without stamping again leaves a record of the right size whose
    // checksum no longer fits.
    badChecksum.back() ^= 0xFF;
    Write(folder, "bad_checksum", badChecksum);
    DeviceRecord toolRequest = test::DeviceAnswer();
    toolRequest.set_tag(TOOL_TAG);
    // The checksum is stamped again after the tag changes, so the tag is the only thing that sets
    // this record apart from a device's answer.
    StampChecksum(toolRequest);
    Write(folder, "tool_request", Of(toolRequest));
    Write(folder, "full_fields", FullFieldsRecord());
    Write(folder, "announcement", Announcement("Fernwick 100 legacy", ann::description.offset));
    // "Fernwick" has 8 characters, so starting 8 before the field's end it fills the last bytes
    // exactly, and the next field follows without a separator.
    Write(folder, "announcement_name_at_end", Announcement("Fernwick", ann::description.end() - 8));
    Write(folder, "empty", {});
    // This size and the next lie one byte either side of a full record, where a wrong comparison
    // of sizes would show.
    Write(folder, "record_less_one", Bytes(RECORD_SIZE - 1, 0));
    Write(folder, "record_plus_one", Bytes(RECORD_SIZE + 1, 0));
}

void WriteExchangeSeeds(const fs::path& folder) {
    Write(folder, "search_two_devices", SearchFindingTwo().bytes());
    // Choice 1 is the second device found, at sender 11. An Echo starts from the record last sent,
    // so the MAC index 0 in its shape byte does not have to name that device.
    Write(folder, "configure_accepted",
          SearchFindingTwo().Configure(1, 0).Shaped(DatagramShape::Echo, 0, 11).Ticks(1).bytes());
    // Edit byte 0x06 has bit 0 clear, so the dialog is accepted, and bits 1 and 2 set, so DHCP and
    // NetBios are both toggled. The tick between the answers lets the first be handled, so the
    // Echo starts from the record sent in reply to the new nonce.
    Write(folder, "configure_negotiation",
          SearchFindingTwo()
              .Configure(0, 0x06)
              .Shaped(DatagramShape::NewNonce, 0, 10)
              .Ticks(1)
              .Shaped(DatagramShape::Echo, 0, 10)
              .Ticks(1)
              .bytes());
    Write(folder, "configure_wrong_password",
          SearchFindingTwo()
              .Configure(1, 0)
              .Shaped(DatagramShape::EmptyDigest, 0, 11)
              .Ticks(1)
              .bytes());
    Script oneDevice;
    // With one device in the list the selection dialog is skipped, so CANCEL_EDIT is what ends the
    // first Configure. The second is accepted and gets no answer for the whole 50 ticks.
    oneDevice.Shaped(DatagramShape::SearchAnswer, 3, 13)
        .Ticks(50)
        .Configure(CANCEL_CHOICE, CANCEL_EDIT)
        .Configure(0, 0)
        .Ticks(50);
    Write(folder, "configure_no_response", oneDevice.bytes());
    Script noise;
    // The first SearchClick stops the running search and the second starts another. FailSends
    // comes before them because a search sends its request as it starts, so the failures must
    // already be set by then.
    noise.Raw(Bytes(RECORD_SIZE + 96, 0x55))
        .Raw(Bytes(ANNOUNCEMENT_SIZE, 0))
        .Shaped(DatagramShape::SearchAnswer, 0, 10, true)
        .FailSends(0x06)
        .SearchClick()
        .Ticks(2)
        .SearchClick()
        .Ticks(50);
    Write(folder, "stop_noise_and_send_retries", noise.bytes());
    // Configure answers during a search: under the search request's MAC,
    // all zero, as a negotiation step, an echo and a refusal; then Stop.
    Script zeroMac;
    zeroMac.Shaped(DatagramShape::NewNonce, 0, 66)
        .Shaped(DatagramShape::Echo, 0, 66)
        .Shaped(DatagramShape::EmptyDigest, 0, 66)
        .Ticks(1)
        .Shaped(DatagramShape::NewNonce, 0, 66)
        .SearchClick()
        .Shaped(DatagramShape::NewNonce, 0, 66)
        .Ticks(2);
    Write(folder, "search_zero_mac_configure_answers", zeroMac.bytes());
    // A device that asks for one more negotiation step each time.
    Script endless = SearchFindingTwo().Configure(0, 0);
    // One tick per answer has each negotiation step handled before the next arrives, so every new
    // nonce is laid over the record just sent. The 50 ticks after the loop let the last countdown
    // run out in silence.
    for (int step = 0; step < 6; ++step) {
        endless.Shaped(DatagramShape::NewNonce, 0, 10).Ticks(1);
    }
    Write(folder, "configure_endless_negotiation", endless.Ticks(50).bytes());
    // A search answer whose description holds CR LF, a location with ESC.
    Script texts;
    // Mutated stamps the checksum again, so the record stays valid and its control characters get
    // as far as the text shown.
    texts.Mutated(DatagramShape::SearchAnswer, 1, 11,
                  {{rec::description.offset, '\r'}, {rec::description.offset + 1, '\n'},
                   {rec::location.offset + 2, 0x1B}})
        .Ticks(50);
    Write(folder, "search_control_characters", texts.bytes());
}

// Input of the configuration rules harness: record mutations, the mask of
// edited controls (bit i for ConfigField i) with their values in field order,
// and an address text.
class DialogInput {
  public:
    // Each mutation takes three bytes: offset low, offset high, value. The count is kept in one
    // byte, so at most 255 fit.
    DialogInput& Mutate(std::size_t offset, std::uint8_t value) {
        m_mutations.push_back(static_cast<std::uint8_t>(offset));
        m_mutations.push_back(static_cast<std::uint8_t>(offset >> 8));
        m_mutations.push_back(value);
        ++m_mutationCount;
        return *this;
    }
    // The high half goes first, each half with its low byte first, which suits two calls of
    // FuzzInput::Word. 0x0A4D0102 is written as 4D 0A 02 01 and read as 0x0A4D, then 0x0102.
    DialogInput& Address(ConfigField field, std::uint32_t value) {
        return Edit(field,
                    {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24),
                     static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
    }
    // Clearing a box is an edit too: the mask bit is set either way and the byte holds the new
    // state.
    DialogInput& Check(ConfigField field, bool on) {
        return Edit(field, {static_cast<std::uint8_t>(on ? 1 : 0)});
    }
    DialogInput& Text(ConfigField field, std::string_view text) {
        Bytes value{static_cast<std::uint8_t>(text.size())};
        value.insert(value.end(), text.begin(), text.end());
        return Edit(field, value);
    }
    // This text is outside the mask and is written in any case, as a single 0 length byte when it
    // was not set.
    DialogInput& AddressText(std::string_view text) {
        m_addressText = text;
        return *this;
    }

    // Puts the parts in the order the harness reads them, whatever order the calls came in. An
    // untouched DialogInput gives four zero bytes: no mutations, an empty 16-bit mask, an empty
    // address text.
    Bytes bytes() const {
        Bytes out{m_mutationCount};
        out.insert(out.end(), m_mutations.begin(), m_mutations.end());
        out.push_back(static_cast<std::uint8_t>(m_mask));
        out.push_back(static_cast<std::uint8_t>(m_mask >> 8));
        for (const Bytes& value : m_values) {
            out.insert(out.end(), value.begin(), value.end());
        }
        out.push_back(static_cast<std::uint8_t>(m_addressText.size()));
        out.insert(out.end(), m_addressText.begin(), m_addressText.end());
        return out;
    }

  private:
    // Values must be given in field order, as the harness reads them.
    DialogInput& Edit(ConfigField field, const Bytes& value) {
        // Give each field at most once: a repeated field sets the same bit again but adds a second
        // value, and every later value would be read for the wrong field.
        m_mask = static_cast<std::uint16_t>(m_mask | 1U << static_cast<int>(field));
        m_values.push_back(value);
        return *this;
    }

    std::uint8_t m_mutationCount = 0;
    Bytes m_mutations;
    std::uint16_t m_mask = 0;
    std::vector<Bytes> m_values;
    std::string m_addressText;
};

void WriteConfigRulesSeeds(const fs::path& folder) {
    Write(folder, "unedited", DialogInput().bytes());
    Write(folder, "every_field_valid",
          DialogInput()
              .Address(ConfigField::SubnetMask, 0xFFFF0000)
              .Address(ConfigField::IpAddress, 0x0A4D0102)
              .Address(ConfigField::Gateway, 0x0A4D0001)
              .Address(ConfigField::Dns, 0x08080808)
              .Text(ConfigField::NetBiosName, "FW200-HALL-B")
              .Check(ConfigField::UseDhcp, true)
              .Check(ConfigField::UseNetBios, true)
              .Text(ConfigField::UserName, "admin")
              .Text(ConfigField::Location, "Hall B, \xe9tage 2")
              .Text(ConfigField::DomainName, "PLANT")
              .Text(ConfigField::ModbusPort, " +502 ")
              .Text(ConfigField::HttpPort, "65535")
              .Text(ConfigField::Password, "secret")
              .AddressText("192.168.1.10")
              .bytes());
    Write(folder, "longest_texts",
          DialogInput()
              .Text(ConfigField::NetBiosName, std::string(15, 'N'))
              .Text(ConfigField::UserName, std::string(32, 'U'))
              .Text(ConfigField::Location, std::string(39, 'L'))
              .Text(ConfigField::DomainName, std::string(15, 'D'))
              .Text(ConfigField::Password, std::string(32, 'P'))
              .bytes());
    // One character more than the 39 of the seed before, so the two stand on either side of the
    // limit.
    Write(folder, "location_one_too_long",
          DialogInput().Text(ConfigField::Location, std::string(40, 'L')).bytes());
    // 0 and 65536 lie just outside the port range at each end, and 65536 would become 0 if cut to
    // 16 bits. The address text has a blank part and a leading zero.
    Write(folder, "ports_refused",
          DialogInput()
              .Text(ConfigField::ModbusPort, "+0")
              .Text(ConfigField::HttpPort, "65536")
              .AddressText(" 10. .0.01")
              .bytes());
    DialogInput fullName;
    // One mutation per byte of the field leaves no room for a NUL, so the name must be ended by
    // the field's width.
    for (std::size_t i = 0; i < rec::netbios_name.width; ++i) {
        fullName.Mutate(rec::netbios_name.offset + i, 'F');
    }
    Write(folder, "record_name_fills_field", fullName.bytes());
}

}  // namespace
}  // namespace fernwick::fuzz

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seed_writer <corpus folder>\n";
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    // Each harness has its own folder because the same bytes mean something different to each.
    // ReplayMain takes a missing folder as empty, so a folder renamed here must be renamed where
    // the harnesses are run.
    fernwick::fuzz::WriteClassifySeeds(corpus / "classify");
    fernwick::fuzz::WriteExchangeSeeds(corpus / "exchange");
    fernwick::fuzz::WriteConfigRulesSeeds(corpus / "config_rules");
    return 0;
}
