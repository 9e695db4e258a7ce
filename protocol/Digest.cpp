/*
 * Hashes the record's nonce and user name with the entry's password and writes the result into the
 * record as hex text. The checksum is left for the caller to stamp afterwards.
 */
#include "protocol/Digest.h"

#include <string_view>

#include "protocol/Md5.h"

namespace fernwick {
namespace {

void Add(MD5Context& context, std::string_view text) {
    MD5Update(context, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

void ComputeDigest(DeviceEntry& entry) {
    MD5Context context;
    MD5Init(context);
    // The temporary string lives until the statement ends, by which time MD5Update has hashed or
    // buffered its bytes.
    Add(context, entry.m_record.nonce());
    Add(context, ":");
    Add(context, entry.m_record.user_name());
    Add(context, ":");
    Add(context, entry.m_strPassword);
    const MD5Digest digest = MD5Final(context);

    constexpr std::string_view HEX = "0123456789abcdef";
    auto& bytes = entry.m_record.bytes();
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // High digit first: 0xA7 becomes "a7".
        bytes[rec::digest.offset + 2 * i] = static_cast<std::uint8_t>(HEX[digest[i] >> 4]);
        bytes[rec::digest.offset + 2 * i + 1] = static_cast<std::uint8_t>(HEX[digest[i] & 0x0FU]);
    }
    bytes[rec::digest.offset + 2 * digest.size()] = 0;
}

}  // namespace fernwick
