#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "protocol/DeviceRecord.h"
#include "sim/Reply.h"

namespace fernwick::sim {

// Misbehaviour a device shows on request, so that the tool's handling of
// broken answers can be tried. Faults change only what is sent: the device
// still acts on every request (issues nonces, takes configurations), but
// while it restarts (restart_ms), when it hears none.
struct Faults {
    bool bad_checksum = false;  // checksum bytes inverted
    bool wrong_tag = false;     // "Fernwick198", checksum valid
    bool oversize = false;      // padded to OVERSIZE_LENGTH bytes
    bool empty = false;         // an empty datagram instead
    bool duplicate = false;     // every answer sent twice
    bool foreign_mac = false;   // another device's MAC, checksum valid
    bool silent = false;        // nothing at all is sent
    unsigned delay_ms = 0;      // answers leave this much later
    unsigned flood = 0;         // this many datagrams of mixed kinds follow
    // A search answer is followed by a configure answer under the MAC
    // 00:00:00:00:00:00, that of every search request: with a digest, as a
    // negotiation step looks, or with an empty one, as a refusal looks.
    bool zero_mac_configure = false;
    bool zero_mac_refusal = false;
    // Every configure answer asks for another step, however right the
    // request: with a nonce never seen before, or with the nonce the request
    // carried and a digest that is not the request's.
    bool endless_negotiation = false;
    bool stuck_negotiation = false;
    // The answers of all devices to one request leave spread over this many
    // ms, as on a segment where they come a few at a time; see Spread.
    unsigned spread_ms = 0;
    // A host that answers in the name of a device, as a device of the file
    // with the device's MAC and an address of its own: a search answer with
    // an empty nonce; no search answer at all, only configure answers; every
    // configure request echoed, whatever its digest, as an acceptance looks.
    bool empty_nonce = false;
    bool configure_only = false;
    bool forged_echo = false;
    // On every tool request the device hears, configure requests for other
    // devices included, this many empty datagrams leave at once, unpaced and
    // before any device's answer, as from a host that floods the tool's port
    // at the worst moment. Not an answer: `silent` keeps it.
    unsigned burst = 0;
    // Quirks of real firmware. Having taken a configuration the device
    // restarts and hears nothing for this many ms: no answer, no nonce, no
    // configuration. The echo of a configuration taken is lost on the way.
    // This share (in %) of the searches heard goes unanswered, picked by
    // LosesSearchAnswer.
    unsigned restart_ms = 0;
    bool lost_echo = false;
    unsigned search_loss_percent = 0;

    friend bool operator==(const Faults&, const Faults&) = default;
};

inline constexpr std::size_t OVERSIZE_LENGTH = 400;
inline constexpr unsigned MAX_FLOOD = 65535;
inline constexpr unsigned MAX_BURST = 65535;
inline constexpr unsigned MAX_PERCENT = 100;
// What a device puts in the digest of a configure answer of its own making:
// 32 characters, none of them a hexadecimal digit, so it is no request's.
inline constexpr std::string_view DEVICE_DIGEST = "devicedigestdevicedigestdevicedi";

// Sets the fault called `name`, as the device file and --fault spell it: a
// switch is on for a non-zero value; delay_ms, flood, spread_ms, burst,
// restart_ms and search_loss_percent take the value.
// False for an unknown name, a flood above MAX_FLOOD, a burst above MAX_BURST
// or a share above MAX_PERCENT.
bool SetFault(Faults& faults, std::string_view name, unsigned value);

// Faults of the whole simulation add to those of each device.
Faults Combine(const Faults& global, const Faults& device);

// A MAC that no simulated device has: the device's own with the locally
// administered bit flipped and `index` mixed into the last two bytes, so that
// different indexes give different MACs.
MacAddress ForeignMac(const MacAddress& mac, std::uint16_t index);

// What is sent in answer to `request` before the faults of ApplyFaults: with
// forged_echo, a configure request's echo; else the device's `answer`.
Datagram ForgeAnswer(const Faults& faults, const DeviceRecord& request, Datagram answer);

// The datagrams sent in place of `answer` (a 304-byte record or a 138-byte
// announcement). Checksum and tag faults apply to records only. A flood's
// datagram i carries a MAC of its own (ForeignMac with index i + 1) and is in
// turn valid, with a bad checksum, a wrong tag, empty, or oversize.
std::vector<Datagram> ApplyFaults(const Faults& faults, const Datagram& answer);

// The delay that spread_ms adds to the answer of the device that comes
// `position`th (from 0) of the `answering` devices answering one request:
// position × spread_ms / answering, so that the answers leave evenly over
// spread_ms and a lone answer leaves at once.
std::chrono::milliseconds Spread(unsigned spread_ms, std::size_t position, std::size_t answering);

// Whether search_loss_percent `percent` loses a device's answer to the
// `search`th search it heard (from 0). A function of the seed, the MAC and
// the count alone: the same seed loses the same answers run after run, and
// devices of one simulation do not lose theirs in step.
bool LosesSearchAnswer(unsigned percent, unsigned seed, const MacAddress& mac,
                       std::uint64_t search);

}  // namespace fernwick::sim
