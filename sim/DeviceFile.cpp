#include "sim/DeviceFile.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"
#include "protocol/TextCodePage.h"

namespace fernwick::sim {
namespace {

using nlohmann::json;

// The flag bits that have keys of their own.
constexpr std::uint16_t NAMED_FLAGS = FLAG_DHCP | FLAG_NETBIOS;

// The message is the tail of a sentence that the callers' catch blocks complete, as in: device 2
// "http_port" must be a whole number from 0 to 65535. Those blocks catch std::invalid_argument, so
// another type thrown here would pass them without gaining its key and device.
[[noreturn]] void Fail(const std::string& message) {
    throw std::invalid_argument(message);
}

// The reference points into the JSON value and is good only as long as that value lives.
const std::string& String(const json& value) {
    if (!value.is_string()) {
        Fail("must be a text");
    }
    return value.get_ref<const std::string&>();
}

// The parser stores -1 and 80.0 as other kinds of number, so both are refused. The comparison is
// made in 64 bits before narrowing; otherwise 4294967376 would come out as 80 where unsigned has
// 32 bits.
unsigned Number(const json& value, unsigned max) {
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > max) {
        Fail("must be a whole number from 0 to " + std::to_string(max));
    }
    return value.get<unsigned>();
}

bool Switch(const json& value) {
    if (!value.is_boolean()) {
        Fail("must be true or false");
    }
    return value.get<bool>();
}

// A text for a field of the record: it must leave room for the NUL.
std::string WireText(const json& value, std::size_t maxLength) {
    auto text = TextCodePage().FromUtf8(String(value));
    if (!text) {
        Fail("holds a character that " + TextCodePage().Name() + " does not have");
    }
    if (text->size() > maxLength) {
        Fail("is longer than " + std::to_string(maxLength) + " characters");
    }
    return *text;
}

std::uint32_t Address(const json& value) {
    const auto address = ParseIpv4(String(value));
    if (!address) {
        Fail("must be an IPv4 address in dotted decimal");
    }
    return *address;
}

// Member and limit are template arguments so that every instance has the plain signature that
// DeviceKey::set points to.
template <std::string DeviceSettings::*member, std::size_t maxLength>
void SetText(DeviceSettings& device, const json& value) {
    device.*member = WireText(value, maxLength);
}

template <std::uint32_t DeviceSettings::*member>
void SetAddress(DeviceSettings& device, const json& value) {
    device.*member = Address(value);
}

template <std::uint16_t DeviceSettings::*member>
void SetPort(DeviceSettings& device, const json& value) {
    device.*member = static_cast<std::uint16_t>(Number(value, 65535));
}

// Touches its own bit only, so the result does not depend on whether "dhcp", "netbios" or
// "extra_flags" is set first.
template <std::uint16_t bit>
void SetFlag(DeviceSettings& device, const json& value) {
    device.flags =
        static_cast<std::uint16_t>(Switch(value) ? device.flags | bit : device.flags & ~bit);
}

void SetKind(DeviceSettings& device, const json& value) {
    const std::string& kind = String(value);
    if (kind != "normal" && kind != "legacy") {
        Fail("must be \"normal\" or \"legacy\"");
    }
    device.kind = kind == "legacy" ? DeviceKind::LEGACY : DeviceKind::NORMAL;
}

void SetMac(DeviceSettings& device, const json& value) {
    const auto mac = ParseMac(String(value));
    if (!mac) {
        Fail("must be six hexadecimal bytes joined by colons or hyphens");
    }
    device.mac = *mac;
}

void SetExtraFlags(DeviceSettings& device, const json& value) {
    const auto extra = static_cast<std::uint16_t>(Number(value, 65535));
    if ((extra & NAMED_FLAGS) != 0) {
        Fail("must leave bits 0 and 1 to \"dhcp\" and \"netbios\"");
    }
    // Replaces the unnamed bits and keeps the named two: flags 0x0001 with extra 0x0010 gives
    // 0x0011.
    device.flags = static_cast<std::uint16_t>((device.flags & NAMED_FLAGS) | extra);
}

void SetSourceAddress(DeviceSettings& device, const json& value) {
    device.source_address = Address(value);
}

void SetReply(DeviceSettings& device, const json& value) {
    const std::string& route = String(value);
    if (route != "unicast" && route != "broadcast") {
        Fail("must be \"unicast\" or \"broadcast\"");
    }
    device.route = route == "broadcast" ? ReplyRoute::BROADCAST : ReplyRoute::TO_SENDER;
}

void SetNegotiate(DeviceSettings& device, const json& value) {
    device.negotiations = Number(value, std::numeric_limits<unsigned>::max());
}

Faults ReadFaults(const json& value) {
    if (!value.is_object()) {
        Fail("must be an object");
    }
    Faults faults;
    for (const auto& [name, setting] : value.items()) {
        // true counts as 1 and false as 0, so a fault can be given as a switch or as an amount.
        // Whether the amount suits the fault is for SetFault to decide.
        const unsigned amount = setting.is_boolean()
                                    ? unsigned{Switch(setting)}
                                    : Number(setting, std::numeric_limits<unsigned>::max());
        if (!SetFault(faults, name, amount)) {
            Fail("has an unknown fault or an amount out of range: \"" + name + "\"");
        }
    }
    return faults;
}

void SetFaults(DeviceSettings& device, const json& value) {
    device.faults = ReadFaults(value);
}

struct DeviceKey {
    std::string_view name;
    void (*set)(DeviceSettings&, const json&);
};

// A key missing from this table is refused by ReadDevice. The text limits are the record's field
// widths less one for the NUL: 39 of 40, 15 of 16, 32 of 33. They must change together with the
// layout, or WriteText would cut a text that was accepted here.
const auto DEVICE_KEYS = std::to_array<DeviceKey>({
    {"kind", SetKind},
    {"mac", SetMac},
    {"description", SetText<&DeviceSettings::description, 39>},
    {"location", SetText<&DeviceSettings::location, 39>},
    {"ip_address", SetAddress<&DeviceSettings::ip_address>},
    {"subnet_mask", SetAddress<&DeviceSettings::subnet_mask>},
    {"gateway", SetAddress<&DeviceSettings::gateway>},
    {"dns", SetAddress<&DeviceSettings::dns>},
    {"http_port", SetPort<&DeviceSettings::http_port>},
    {"modbus_port", SetPort<&DeviceSettings::modbus_port>},
    {"dhcp", SetFlag<FLAG_DHCP>},
    {"netbios", SetFlag<FLAG_NETBIOS>},
    {"extra_flags", SetExtraFlags},
    {"netbios_name", SetText<&DeviceSettings::netbios_name, 15>},
    {"domain_name", SetText<&DeviceSettings::domain_name, 15>},
    {"user_name", SetText<&DeviceSettings::user_name, 32>},
    {"password", SetText<&DeviceSettings::password, 32>},
    {"source_address", SetSourceAddress},
    {"reply", SetReply},
    {"negotiate", SetNegotiate},
    {"faults", SetFaults},
});

DeviceSettings ReadDevice(const json& value) {
    if (!value.is_object()) {
        Fail("must be an object");
    }
    // The one key a device must have; for the others the defaults in DeviceSettings stand.
    if (!value.contains("mac")) {
        Fail("has no \"mac\"");
    }
    DeviceSettings device;
    // The library's default object type iterates in key order, not file order, so no setter may
    // count on another having run before it.
    for (const auto& [name, setting] : value.items()) {
        const auto key = std::find_if(DEVICE_KEYS.begin(), DEVICE_KEYS.end(),
                                      [&](const DeviceKey& known) { return known.name == name; });
        if (key == DEVICE_KEYS.end()) {
            Fail("has an unknown key \"" + name + "\"");
        }
        try {
            key->set(device, setting);
        } catch (const std::invalid_argument& error) {
            Fail("\"" + name + "\" " + error.what());
        }
    }
    return device;
}

Simulation ReadSimulation(const json& document) {
    if (!document.is_object()) {
        Fail("the file must hold one object");
    }
    Simulation simulation;
    for (const auto& [name, value] : document.items()) {
        if (name == "faults") {
            try {
                simulation.faults = ReadFaults(value);
            } catch (const std::invalid_argument& error) {
                Fail("\"faults\" " + std::string(error.what()));
            }
        } else if (name == "seed") {
            try {
                simulation.seed = Number(value, std::numeric_limits<unsigned>::max());
            } catch (const std::invalid_argument& error) {
                Fail("\"seed\" " + std::string(error.what()));
            }
        } else if (name != "devices") {
            Fail("unknown key \"" + name + "\"");
        }
    }
    const auto devices = document.find("devices");
    if (devices == document.end() || !devices->is_array() || devices->empty()) {
        Fail("\"devices\" must be a list of at least one device");
    }
    for (std::size_t i = 0; i < devices->size(); ++i) {
        try {
            simulation.devices.push_back(ReadDevice((*devices)[i]));
        } catch (const std::invalid_argument& error) {
            Fail("device " + std::to_string(i + 1) + " " + error.what());
        }
    }
    return simulation;
}

}  // namespace

Simulation ReadDeviceFile(std::istream& input) {
    try {
        return ReadSimulation(json::parse(input));
    } catch (const json::parse_error& error) {
        throw std::runtime_error(std::string("not valid JSON: ") + error.what());
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(error.what());
    }
}

std::string DeviceStateJson(const std::vector<DeviceSettings>& devices) {
    json list = json::array();
    for (const auto& device : devices) {
        json entry = {
            {"kind", device.kind == DeviceKind::LEGACY ? "legacy" : "normal"},
            {"mac", FormatMac(device.mac)},
            {"description", TextCodePage().ToUtf8(device.description)},
            {"location", TextCodePage().ToUtf8(device.location)},
            {"ip_address", FormatIpv4(device.ip_address)},
            {"subnet_mask", FormatIpv4(device.subnet_mask)},
            {"gateway", FormatIpv4(device.gateway)},
            {"dns", FormatIpv4(device.dns)},
            {"http_port", device.http_port},
            {"modbus_port", device.modbus_port},
            {"dhcp", (device.flags & FLAG_DHCP) != 0},
            {"netbios", (device.flags & FLAG_NETBIOS) != 0},
            {"extra_flags", device.flags & ~NAMED_FLAGS & 0xFFFF},
            {"netbios_name", TextCodePage().ToUtf8(device.netbios_name)},
            {"domain_name", TextCodePage().ToUtf8(device.domain_name)},
            {"user_name", TextCodePage().ToUtf8(device.user_name)},
            {"reply", device.route == ReplyRoute::BROADCAST ? "broadcast" : "unicast"},
        };
        if (device.source_address) {
            entry["source_address"] = FormatIpv4(*device.source_address);
        }
        list.push_back(std::move(entry));
    }
    return json{{"devices", std::move(list)}}.dump(2) + "\n";
}

}  // namespace fernwick::sim
