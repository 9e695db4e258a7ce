#include "sim/Faults.h"

#include <algorithm>
#include <array>
#include <span>

#include "protocol/Checksum.h"
#include "protocol/RecordLayout.h"

namespace fernwick::sim {
namespace {

// DEVICE_TAG with a capital first letter: looks right, is not.
constexpr std::string_view WRONG_TAG = "Fernwick198";

// Changes a record in place; an announcement has neither tag nor checksum.
template <typename Edit>
void EditRecord(Datagram& datagram, Edit edit) {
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
    if (faults.bad_checksum) {
        EditRecord(datagram, [](DeviceRecord& record) {
            auto& bytes = record.bytes();
            bytes[rec::checksum.offset] = static_cast<std::uint8_t>(~bytes[rec::checksum.offset]);
            bytes[rec::checksum.offset + 1] =
                static_cast<std::uint8_t>(~bytes[rec::checksum.offset + 1]);
        });
    }
    if (faults.oversize) {
        datagram.resize(OVERSIZE_LENGTH, 0);
    }
    if (faults.empty) {
        datagram.clear();
    }
    return datagram;
}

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
    };
}

MacAddress ForeignMac(const MacAddress& mac, std::uint16_t index) {
    MacAddress foreign = mac;
    foreign[0] ^= 0x02;
    foreign[4] ^= static_cast<std::uint8_t>(index >> 8);
    foreign[5] ^= static_cast<std::uint8_t>(index & 0xFFU);
    return foreign;
}

std::vector<Datagram> ApplyFaults(const Faults& faults, const Datagram& answer) {
    if (faults.silent) {
        return {};
    }
    std::vector<Datagram> datagrams{Distort(faults, answer)};
    if (faults.duplicate) {
        datagrams.push_back(datagrams.front());
    }
    for (unsigned i = 0; i < faults.flood; ++i) {
        datagrams.push_back(FloodDatagram(answer, i));
    }
    return datagrams;
}

}  // namespace fernwick::sim
