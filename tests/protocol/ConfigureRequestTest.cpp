/*
 * Checks how a configure request is completed, recognised in an answer and renewed with another
 * nonce. The tests start from the same edited entry and let CompleteConfigureRequest put in
 * opcode, tag, digest and checksum. Answers are made by copying the finished request and changing
 * chosen bytes, so the differences are known exactly. Expected digests come from running
 * ComputeDigest on a copy.
 */
#include "protocol/ConfigureRequest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "protocol/Classify.h"
#include "protocol/Digest.h"
#include "support/RecordBuilders.h"

namespace fernwick {
namespace {

DeviceEntry EditedTarget() {
    DeviceEntry target{"10.77.1.1", "secret", test::DeviceAnswer()};
    // Non-zero reserved bytes and flag bits other than DHCP (0x0001) and NetBios (0x0002) make it
    // visible if completing a request clears what the device had sent.
    target.m_record.bytes()[rec::reserved1.offset] = 0x5A;
    target.m_record.bytes()[rec::reserved2.offset] = 0xA5;
    target.m_record.set_flags(0x8004);
    // What the configuration dialog writes.
    target.m_record.set_location("Hall");
    target.m_record.set_user_name("admin");
    return target;
}

TEST(ConfigureRequest, DiffersFromTheDevicesRecordOnlyInOpcodeTagDigestAndChecksum) {
    const DeviceEntry edited = EditedTarget();
    DeviceEntry request = edited;
    CompleteConfigureRequest(request);

    // The range is half open: end() is the first byte behind the field.
    const auto in = [](std::size_t i, Field f) { return i >= f.offset && i < f.end(); };
    for (std::size_t i = 0; i < RECORD_SIZE; ++i) {
        if (!in(i, rec::opcode) && !in(i, rec::digest) && !in(i, rec::tag) &&
            !in(i, rec::checksum)) {
            ASSERT_EQ(request.m_record.bytes()[i], edited.m_record.bytes()[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(request.m_record.opcode(), OP_CONFIGURE);
    EXPECT_EQ(
        0, std::memcmp(request.m_record.bytes().data() + rec::tag.offset, "quorvanelocator\0", 16));
    // The digest depends on nonce, user name and password, not on the old digest, so computing it
    // again on a finished copy must change nothing.
    DeviceEntry expected = request;
    ComputeDigest(expected);
    EXPECT_EQ(request.m_record.digest(), expected.m_record.digest());
    EXPECT_TRUE(VerifyChecksum(request.m_record));
}

TEST(ConfigureRequest, AnEchoMayCarryTheDeviceTagButNoOtherDifference) {
    DeviceEntry request = EditedTarget();
    CompleteConfigureRequest(request);

    DeviceRecord echo = request.m_record;
    echo.set_tag(DEVICE_TAG);
    // The tag lies within the 302 bytes the checksum covers, so the new tag needs a new checksum.
    StampChecksum(echo);
    EXPECT_TRUE(IsEcho(echo, request.m_record));

    // The last byte of the host name is tried as well as the first, so the comparison has to reach
    // the full width of the field.
    for (const std::size_t offset : {rec::mac.offset, rec::digest.offset, rec::nonce.offset,
                                     rec::host_name.offset, rec::host_name.end() - 1}) {
        DeviceRecord changed = echo;
        changed.bytes()[offset] ^= 0x01;
        EXPECT_FALSE(IsEcho(changed, request.m_record)) << "byte " << offset;
    }
}

TEST(ConfigureRequest, ARefusalHasAnEmptyDigest) {
    DeviceEntry request = EditedTarget();
    CompleteConfigureRequest(request);
    DeviceRecord answer = request.m_record;
    EXPECT_FALSE(RefusesDigest(answer));
    // One zero byte is enough, because the text ends at its first NUL even though the other digits
    // still stand behind it.
    answer.bytes()[rec::digest.offset] = 0;
    EXPECT_TRUE(RefusesDigest(answer));
}

TEST(TakeOverNonce, CopiesTheTextAndNulAndKeepsTheBytesBehind) {
    DeviceEntry request = EditedTarget();
    std::memcpy(request.m_record.bytes().data() + rec::nonce.offset, "0123456789\0tail", 15);
    CompleteConfigureRequest(request);

    DeviceRecord answer = request.m_record;
    std::memcpy(answer.bytes().data() + rec::nonce.offset, "abc\0zzzz", 8);
    TakeOverNonce(request, answer);

    // The literal is split because "\0456" would be read as the octal escape \045 followed by 6.
    // Four bytes are replaced, "abc" and its NUL; "456789\0tail" is the old content, and none of
    // the answer's "zzzz" arrives.
    EXPECT_EQ(0, std::memcmp(request.m_record.bytes().data() + rec::nonce.offset,
                             "abc\0"
                             "456789\0tail",
                             15));
    // A new nonce makes the old digest and checksum stale, so TakeOverNonce has to renew both, the
    // digest first because the checksum covers it.
    DeviceEntry expected = request;
    ComputeDigest(expected);
    EXPECT_EQ(request.m_record.digest(), expected.m_record.digest());
    EXPECT_TRUE(VerifyChecksum(request.m_record));
}

TEST(TakeOverNonce, CopiesAll33BytesOfANonceWithoutNul) {
    DeviceEntry request = EditedTarget();
    CompleteConfigureRequest(request);
    DeviceRecord answer = request.m_record;
    std::memset(answer.bytes().data() + rec::nonce.offset, 'N', rec::nonce.width);
    TakeOverNonce(request, answer);
    EXPECT_EQ(request.m_record.nonce(), std::string(33, 'N'));
    EXPECT_EQ(request.m_record.description(), "Fernwick 198 gateway");  // the next field is intact
}

}  // namespace
}  // namespace fernwick
