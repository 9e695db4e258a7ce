/*
 * Finishes configure requests and interprets the answers to them. Both functions that change a
 * request end in SealRequest, because the digest depends on the nonce and the checksum on the
 * digest.
 */
#include "protocol/ConfigureRequest.h"

#include <algorithm>

#include "protocol/Checksum.h"
#include "protocol/Digest.h"

namespace fernwick {
namespace {

void SealRequest(DeviceEntry& target) {
    ComputeDigest(target);
    StampChecksum(target.m_record);  // the checksum covers the digest: always last
}

}  // namespace

void CompleteConfigureRequest(DeviceEntry& target) {
    target.m_record.set_opcode(OP_CONFIGURE);
    target.m_record.set_tag(TOOL_TAG);
    SealRequest(target);
}

bool IsEcho(const DeviceRecord& answer, const DeviceRecord& request) {
    return std::equal(answer.bytes().begin(), answer.bytes().begin() + rec::ECHO_LENGTH,
                      request.bytes().begin());
}

void TakeOverNonce(DeviceEntry& target, const DeviceRecord& answer) {
    const auto from = answer.bytes().begin() + rec::nonce.offset;
    const auto fieldEnd = from + rec::nonce.width;
    const auto nul = std::find(from, fieldEnd, std::uint8_t{0});
    // A nonce of 8 characters copies 9 bytes, its NUL included; without a NUL the copy stops at
    // the field's end.
    const auto copyEnd = nul == fieldEnd ? fieldEnd : nul + 1;
    std::copy(from, copyEnd, target.m_record.bytes().begin() + rec::nonce.offset);
    SealRequest(target);
}

bool RefusesDigest(const DeviceRecord& answer) {
    // An empty text has its NUL in the first byte, so that byte decides.
    return answer.bytes()[rec::digest.offset] == 0;
}

}  // namespace fernwick
