#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The wire layout shared with the devices. Every message is one UDP datagram
// with fields at fixed offsets; there is no header and no length field.
namespace fernwick {

inline constexpr std::size_t RECORD_SIZE = 304;
inline constexpr std::size_t ANNOUNCEMENT_SIZE = 138;

inline constexpr std::uint8_t OP_SEARCH = 0;
inline constexpr std::uint8_t OP_CONFIGURE = 2;

inline constexpr std::uint16_t FLAG_DHCP = 0x0001;
inline constexpr std::uint16_t FLAG_NETBIOS = 0x0002;

// With its NUL the tool tag fills the 16-byte tag field exactly.
inline constexpr std::string_view TOOL_TAG = "quorvanelocator";
inline constexpr std::string_view DEVICE_TAG = "fernwick198";

inline constexpr std::uint16_t DEVICE_PORT = 9999;

struct Field {
    std::size_t offset;
    std::size_t width;
    constexpr std::size_t end() const { return offset + width; }
};

// Offsets of the 304-byte configuration record.
namespace rec {
inline constexpr Field opcode{0, 1};
inline constexpr Field mac{1, 6};
inline constexpr Field reserved1{7, 11};
inline constexpr Field ip_address{18, 4};
inline constexpr Field subnet_mask{22, 4};
inline constexpr Field gateway{26, 4};
inline constexpr Field dns{30, 4};
inline constexpr Field http_port{34, 2};
inline constexpr Field modbus_port{36, 2};
inline constexpr Field flags{38, 2};
inline constexpr Field reserved2{40, 2};
inline constexpr Field netbios_name{42, 16};
inline constexpr Field domain_name{58, 16};
inline constexpr Field location{74, 40};
inline constexpr Field user_name{114, 33};
inline constexpr Field digest{147, 33};
inline constexpr Field nonce{180, 33};
inline constexpr Field description{213, 40};
inline constexpr Field host_name{253, 33};
inline constexpr Field tag{286, 16};
inline constexpr Field checksum{302, 2};
// A configure answer echoes everything up to and including host_name.
inline constexpr std::size_t ECHO_LENGTH = tag.offset;
}  // namespace rec

// Offsets of the 138-byte announcement of older devices; only these are read.
namespace ann {
inline constexpr Field opcode{0, 1};
inline constexpr Field mac{1, 6};
inline constexpr Field location{58, 40};
inline constexpr Field description{98, 40};
}  // namespace ann

}  // namespace fernwick
