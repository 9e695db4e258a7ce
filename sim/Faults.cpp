#include "sim/Faults.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "protocol/Checksum.h"
#include "protocol/RecordLayout.h"
#include "protocol/TextField.h"

namespace fernwick::sim {
namespace {

// DEVICE_TAG with a capital first letter: looks right, is not.
constexpr std::string_view WRONG_TAG = "Fernwick198";

// Changes a record in place; an announcement has neither tag nor checksum.
template <typename Edit>
void EditRecord(Datagram& datagram, Edit edit) {
    // The span below has a fixed length, so a datagram of another size must not reach it; an
    // announcement passes unchanged.
    if (datagram.size() != RECORD_SIZE) {
        return;
    }
    DeviceRecord record(std::span<const std::uint8_t, RECORD_SIZE>(datagram.data(), RECORD_SIZE));
    edit(record);
    std::copy(record.bytes().begin(), record.bytes().end(), datagram.begin());
}

// Both the record and the announcement carry the MAC in bytes 1..6.
void SetMac(Datagram& datagram, const MacAddress& mac) {
    if (datagram.size() >= rec::mac.end()) {
        std::copy(mac.begin(), mac.end(), datagram.data() + rec::mac.offset);
    }
}

MacAddress MacOf(const Datagram& datagram) {
    MacAddress mac{};
    if (datagram.size() >= rec::mac.end()) {
        std::copy_n(datagram.data() + rec::mac.offset, mac.size(), mac.begin());
    }
    return mac;
}

// The faults that change one datagram's content, in the order they apply.
Datagram Distort(const Faults& faults, Datagram datagram) {
    if (faults.foreign_mac) {
        SetMac(datagram, ForeignMac(MacOf(datagram), 0));
        EditRecord(datagram, [](DeviceRecord& record) { StampChecksum(record); });
    }
    if (faults.wrong_tag) {
        EditRecord(datagram, [](DeviceRecord& record) {
            record.set_tag(WRONG_TAG);
            StampChecksum(record);
        });
    }
    // Has to follow the edits above, whose StampChecksum would make the checksum right again.
    // Inverting is sure to change both bytes: 0x12 0x34 becomes 0xED 0xCB.
    if (faults.bad_checksum) {
        EditRecord(datagram, [](DeviceRecord& record) {
            auto& bytes = record.bytes();
            bytes[rec::checksum.offset] = static_cast<std::uint8_t>(~bytes[rec::checksum.offset]);
            bytes[rec::checksum.offset + 1] =
                static_cast<std::uint8_t>(~bytes[rec::checksum.offset + 1]);
        });
    }
    // Has to follow the record edits, which skip a datagram that is not RECORD_SIZE long. A
    // 304-byte record gains 96 zero bytes, a 138-byte announcement 262.
    if (faults.oversize) {
        datagram.resize(OVERSIZE_LENGTH, 0);
    }
    // Comes last and so wins over oversize and every other fault here.
    if (faults.empty) {
        datagram.clear();
    }
    return datagram;
}

// A nonce that differs from `nonce`, from it alone: 16 hexadecimal digits of
// its FNV-1a hash, so that a negotiation on it goes on with ever new nonces.
std::string NewLookingNonce(std::string_view nonce) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : nonce) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ULL;
    }
    constexpr std::string_view HEX = "0123456789abcdef";
    std::string fresh(16, '0');
    // Takes the lowest four bits first, so a hash ending in a3 gives a text beginning with 3a; 16
    // digits use up all 64 bits.
    for (char& digit : fresh) {
        digit = HEX[hash & 0x0FU];
        hash >>= 4;
    }
    // Should the hash spell the nonce itself, a 17th digit keeps the two different.
    return fresh == nonce ? fresh + "0" : fresh;
}

bool IsRecordWithOpcode(const Datagram& datagram, std::uint8_t opcode) {
    return datagram.size() == RECORD_SIZE && datagram[rec::opcode.offset] == opcode;
}

// A configure answer that asks for another negotiation step.
Datagram AnotherStep(Datagram answer, bool freshNonce) {
    EditRecord(answer, [&](DeviceRecord& record) {
        if (freshNonce) {
            record.set_nonce(NewLookingNonce(record.nonce()));
        }
        // Overwrites the echoed digest of a taken configuration as well as the empty one of a
        // refusal, so both look like a further step.
        WriteText(record.bytes(), rec::digest, DEVICE_DIGEST);
        StampChecksum(record);
    });
    return answer;
}

// The search answer as a configure answer under the all-zero MAC.
Datagram ZeroMacConfigureAnswer(Datagram answer, bool refusal) {
    EditRecord(answer, [&](DeviceRecord& record) {
        record.set_opcode(OP_CONFIGURE);
        record.set_mac(MacAddress{});
        WriteText(record.bytes(), rec::digest, refusal ? std::string_view() : DEVICE_DIGEST);
        StampChecksum(record);
    });
    return answer;
}

// One step of SplitMix64: every input bit stirs every output bit, so
// neighbouring MACs and counts draw unrelated numbers.
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The kind follows from index modulo 5: index 7 gives kind 2, a wrong tag, under a MAC with 8
// mixed in. The checksum is stamped for the new MAC before Distort runs, so that only the chosen
// fault shows.
Datagram FloodDatagram(const Datagram& answer, unsigned index) {
    static const std::array<Faults, 5> KINDS = {
        Faults{},
        Faults{.bad_checksum = true},
        Faults{.wrong_tag = true},
        Faults{.empty = true},
        Faults{.oversize = true},
    };
    Datagram datagram = answer;
    SetMac(datagram, ForeignMac(MacOf(answer), static_cast<std::uint16_t>(index + 1)));
    EditRecord(datagram, [](DeviceRecord& record) { StampChecksum(record); });
    return Distort(KINDS[index % KINDS.size()], std::move(datagram));
}

}  // namespace

bool SetFault(Faults& faults, std::string_view name, unsigned value) {
    const bool on = value != 0;
    if (name == "bad_checksum") {
        faults.bad_checksum = on;
    } else if (name == "wrong_tag") {
        faults.wrong_tag = on;
    } else if (name == "oversize") {
        faults.oversize = on;
    } else if (name == "empty") {
        faults.empty = on;
    } else if (name == "duplicate") {
        faults.duplicate = on;
    } else if (name == "foreign_mac") {
        faults.foreign_mac = on;
    } else if (name == "silent") {
        faults.silent = on;
    } else if (name == "delay_ms") {
        faults.delay_ms = value;
    } else if (name == "flood" && value <= MAX_FLOOD) {
        faults.flood = value;
    } else if (name == "zero_mac_configure") {
        faults.zero_mac_configure = on;
    } else if (name == "zero_mac_refusal") {
        faults.zero_mac_refusal = on;
    } else if (name == "endless_negotiation") {
        faults.endless_negotiation = on;
    } else if (name == "stuck_negotiation") {
        faults.stuck_negotiation = on;
    } else if (name == "spread_ms") {
        faults.spread_ms = value;
    } else if (name == "empty_nonce") {
        faults.empty_nonce = on;
    } else if (name == "configure_only") {
        faults.configure_only = on;
    } else if (name == "forged_echo") {
        faults.forged_echo = on;
    } else if (name == "burst" && value <= MAX_BURST) {
        faults.burst = value;
    } else if (name == "restart_ms") {
        faults.restart_ms = value;
    } else if (name == "lost_echo") {
        faults.lost_echo = on;
    } else if (name == "search_loss_percent" && value <= MAX_PERCENT) {
        faults.search_loss_percent = value;
    } else {
        return false;
    }
    return true;
}

Faults Combine(const Faults& global, const Faults& device) {
    return Faults{
        .bad_checksum = global.bad_checksum || device.bad_checksum,
        .wrong_tag = global.wrong_tag || device.wrong_tag,
        .oversize = global.oversize || device.oversize,
        .empty = global.empty || device.empty,
        .duplicate = global.duplicate || device.duplicate,
        .foreign_mac = global.foreign_mac || device.foreign_mac,
        .silent = global.silent || device.silent,
        .delay_ms = std::max(global.delay_ms, device.delay_ms),
        .flood = std::max(global.flood, device.flood),
        .zero_mac_configure = global.zero_mac_configure || device.zero_mac_configure,
        .zero_mac_refusal = global.zero_mac_refusal || device.zero_mac_refusal,
        .endless_negotiation = global.endless_negotiation || device.endless_negotiation,
        .stuck_negotiation = global.stuck_negotiation || device.stuck_negotiation,
        .spread_ms = std::max(global.spread_ms, device.spread_ms),
        .empty_nonce = global.empty_nonce || device.empty_nonce,
        .configure_only = global.configure_only || device.configure_only,
        .forged_echo = global.forged_echo || device.forged_echo,
        .burst = std::max(global.burst, device.burst),
        .restart_ms = std::max(global.restart_ms, device.restart_ms),
        .lost_echo = global.lost_echo || device.lost_echo,
        .search_loss_percent = std::max(global.search_loss_percent, device.search_loss_percent),
    };
}

// Uses exclusive or, so for one MAC two indexes never meet: 02:46:57:00:00:05 with index 258
// (0x0102) gives 00:46:57:00:01:07.
MacAddress ForeignMac(const MacAddress& mac, std::uint16_t index) {
    MacAddress foreign = mac;
    foreign[0] ^= 0x02;
    foreign[4] ^= static_cast<std::uint8_t>(index >> 8);
    foreign[5] ^= static_cast<std::uint8_t>(index & 0xFFU);
    return foreign;
}

Datagram ForgeAnswer(const Faults& faults, const DeviceRecord& request, Datagram answer) {
    if (!faults.forged_echo || request.opcode() != OP_CONFIGURE) {
        return answer;
    }
    DeviceRecord echo = request;
    echo.set_tag(DEVICE_TAG);
    StampChecksum(echo);
    return {echo.bytes().begin(), echo.bytes().end()};
}

std::vector<Datagram> ApplyFaults(const Faults& faults, const Datagram& answer) {
    const bool searchAnswer = IsRecordWithOpcode(answer, OP_SEARCH);
    if (faults.silent || (faults.configure_only && searchAnswer)) {
        return {};
    }
    Datagram sent = answer;
    if (IsRecordWithOpcode(answer, OP_CONFIGURE) &&
        (faults.endless_negotiation || faults.stuck_negotiation)) {
        sent = AnotherStep(answer, faults.endless_negotiation);
    }
    if (searchAnswer && faults.empty_nonce) {
        EditRecord(sent, [](DeviceRecord& record) {
            WriteText(record.bytes(), rec::nonce, "");
            StampChecksum(record);
        });
    }
    std::vector<Datagram> datagrams{Distort(faults, sent)};
    if (faults.duplicate) {
        datagrams.push_back(datagrams.front());
    }
    if (searchAnswer) {
        if (faults.zero_mac_configure) {
            datagrams.push_back(ZeroMacConfigureAnswer(answer, false));
        }
        if (faults.zero_mac_refusal) {
            datagrams.push_back(ZeroMacConfigureAnswer(answer, true));
        }
    }
    for (unsigned i = 0; i < faults.flood; ++i) {
        datagrams.push_back(FloodDatagram(answer, i));
    }
    return datagrams;
}

// With spread_ms 1000 and three answers the delays are 0, 333 and 666 ms. The product is taken in
// 64 bits, since two large factors could overflow 32.
std::chrono::milliseconds Spread(unsigned spread_ms, std::size_t position, std::size_t answering) {
    if (answering == 0) {
        return std::chrono::milliseconds(0);
    }
    return std::chrono::milliseconds(static_cast<std::uint64_t>(spread_ms) * position / answering);
}

bool LosesSearchAnswer(unsigned percent, unsigned seed, const MacAddress& mac,
                       std::uint64_t search) {
    std::uint64_t macNumber = 0;
    for (const std::uint8_t byte : mac) {
        macNumber = (macNumber << 8) | byte;
    }
    const std::uint64_t draw = SplitMix(SplitMix(SplitMix(seed) ^ macNumber) ^ search);
    return draw % MAX_PERCENT < percent;
}

}  // namespace fernwick::sim
