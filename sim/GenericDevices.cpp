/*
 * Builds the settings of a numbered row of devices: MAC, addresses, location and NetBIOS name
 * follow from the number alone, the rest is fixed or comes from the options.
 */
#include "sim/GenericDevices.h"

#include <cstdio>

namespace fernwick::sim {
namespace {

constexpr std::uint32_t SANDBOX_NETWORK = 0x0A4D0000;  // 10.77.0.0
constexpr std::uint32_t SANDBOX_MASK = 0xFFFF0000;     // 255.255.0.0
constexpr std::uint32_t SANDBOX_HOST = 0x0A4D0001;     // 10.77.0.1

std::uint32_t SandboxAddress(unsigned index) {
    return SANDBOX_NETWORK | (1 + (index - 1) / 250) << 8 | (1 + (index - 1) % 250);
}

std::string Numbered(const char* format, unsigned index) {
    // snprintf cuts a longer text to 39 characters and the NUL.
    char text[40];
    std::snprintf(text, sizeof text, format, index);
    return text;
}

}  // namespace

std::vector<DeviceSettings> MakeGenericDevices(unsigned count,
                                               const GenericDeviceOptions& options) {
    std::vector<DeviceSettings> devices;
    devices.reserve(count);
    for (unsigned i = 1; i <= count; ++i) {
        DeviceSettings device;
        // Device 258 (0x000102) gets 02:46:57:00:01:02, so the number can be read back from the
        // last three bytes.
        device.mac = {0x02,
                      0x46,
                      0x57,
                      static_cast<std::uint8_t>(i >> 16),
                      static_cast<std::uint8_t>(i >> 8),
                      static_cast<std::uint8_t>(i)};
        device.description = "Fernwick simulated device";
        device.location = Numbered("Simulated rack %u", i);
        device.ip_address = SandboxAddress(i);
        device.subnet_mask = SANDBOX_MASK;
        device.gateway = SANDBOX_HOST;
        device.dns = SANDBOX_HOST;
        device.flags = FLAG_NETBIOS;
        device.netbios_name = Numbered("FWSIM%05u", i);
        device.domain_name = "sim.lan";
        device.user_name = options.user_name;
        device.password = options.password;
        device.source_address = device.ip_address;
        device.route = options.route;
        device.negotiations = options.negotiations;
        devices.push_back(std::move(device));
    }
    return devices;
}

}  // namespace fernwick::sim
