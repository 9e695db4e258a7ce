/*
 * Provides what the simulator's tests share: a predictable nonce source, builders for the requests
 * a tool sends, and two sample devices. A test normally gets a search answer from a device, passes
 * it to ConfigureRequest and gives the resulting record back to the device.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "protocol/ConfigureRequest.h"
#include "protocol/DeviceEntry.h"
#include "protocol/SearchRequest.h"
#include "sim/DeviceSettings.h"
#include "sim/NonceSource.h"
#include "sim/Reply.h"

namespace fernwick::sim::test {

// "nonce-1", "nonce-2", ...: which nonce a device issued is then plain.
class CountingNonces final : public NonceSource {
  public:
    // Counts before use, so the first nonce is "nonce-1". A device takes that one when it is
    // created, and its first search answer carries "nonce-2".
    std::string Next() override { return "nonce-" + std::to_string(++m_count); }

  private:
    unsigned m_count = 0;
};

// Names a parameterised case after the `name` of its parameter.
struct CaseName {
    // Works for any parameter type with a `name` member. GoogleTest requires these names to be
    // unique within a suite and free of spaces.
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

// Replaces the real host name query, so that requests are the same on every machine. strncpy fills
// the rest with zeros, but terminates the name only if length is above 3.
inline int QueryHostPc1(char* name, std::size_t length) {
    std::strncpy(name, "PC1", length);
    return 0;
}

inline DeviceRecord SearchRequest() {
    DeviceRecord request;
    MakeSearchRequest(request, QueryHostPc1);
    return request;
}

inline Datagram Bytes(const DeviceRecord& record) {
    return {record.bytes().begin(), record.bytes().end()};
}

inline DeviceRecord AsRecord(const Datagram& datagram) {
    // The datagram must hold at least RECORD_SIZE bytes; its length isn't checked here.
    return DeviceRecord(std::span<const std::uint8_t, RECORD_SIZE>(datagram.data(), RECORD_SIZE));
}

// What the tool sends to configure the device that gave `searchAnswer`, the
// record edited by `edit` first.
template <typename Edit>
DeviceEntry ConfigureRequest(const Datagram& searchAnswer, std::string_view userName,
                             std::string_view password, Edit edit) {
    DeviceEntry target{"10.77.1.1", std::string(password), AsRecord(searchAnswer)};
    edit(target.m_record);
    // Set after the edit, so userName wins over a user name the edit sets. Completion comes last
    // and covers both.
    target.m_record.set_user_name(userName);
    CompleteConfigureRequest(target);
    return target;
}

inline DeviceEntry ConfigureRequest(const Datagram& searchAnswer, std::string_view userName,
                                    std::string_view password) {
    return ConfigureRequest(searchAnswer, userName, password, [](DeviceRecord&) {});
}

// A device of the current family with a value in every field.
inline DeviceSettings Gateway() {
    DeviceSettings device;
    device.mac = {0x00, 0x1A, 0x2B, 0x00, 0x01, 0x01};
    device.description = "Fernwick 198 Modbus gateway";
    device.location = "Hall A";
    // Addresses are numbers in host order: 0x0A4D0101 is 10.77.1.1.
    device.ip_address = 0x0A4D0101;
    device.subnet_mask = 0xFFFF0000;
    device.gateway = 0x0A4D0001;
    device.dns = 0x0A4D0035;
    device.http_port = 8080;
    device.modbus_port = 1502;
    // An extra bit next to NetBios lets tests see whether a configuration leaves other flags
    // alone.
    device.flags = FLAG_NETBIOS | 0x0004;
    device.netbios_name = "GATEWAY-A";
    device.domain_name = "plant.lan";
    device.user_name = "admin";
    device.password = "hall-a";
    device.source_address = 0x0A4D0101;
    return device;
}

// Sets only the kind, the MAC and the two texts an announcement carries; the rest keeps its
// defaults.
inline DeviceSettings LegacyServer() {
    DeviceSettings device;
    device.kind = DeviceKind::LEGACY;
    device.mac = {0x00, 0x1A, 0x2B, 0x00, 0x00, 0x07};
    device.description = "Fernwick 100 serial server";
    device.location = "Store room";
    return device;
}

}  // namespace fernwick::sim::test
