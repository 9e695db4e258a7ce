/*
 * Checks the MD5 functions against known digests first, then the digest of a record that is built
 * on them. Md5Hex runs the sequence of MD5Init, MD5Update and MD5Final and returns hex text. The
 * ComputeDigest tests use it as their reference: they join nonce, user name and password by hand
 * and compare the hash with the digest field.
 */
#include "protocol/Digest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "protocol/Md5.h"
#include "support/RecordBuilders.h"

namespace fernwick {
namespace {

// A pieceLength of 0 feeds the message in one call. Any other value feeds pieces of that length,
// the last one cut to what remains, so the buffering between calls is exercised.
std::string Md5Hex(std::string_view message, std::size_t pieceLength = 0) {
    MD5Context context;
    MD5Init(context);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message.data());
    if (pieceLength == 0) {
        MD5Update(context, {bytes, message.size()});
    } else {
        for (std::size_t at = 0; at < message.size(); at += pieceLength) {
            MD5Update(context, {bytes + at, std::min(pieceLength, message.size() - at)});
        }
    }
    const MD5Digest digest = MD5Final(context);
    return test::Hex(digest.data(), digest.size());
}

TEST(Md5, PassesTheRfc1321TestSuite) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // Pieces of 7 do not divide the 64-byte block: in the message of 80 characters the piece from
    // byte 63 to 69 spans two blocks.
    for (const auto& [message, expected] : suite) {
        EXPECT_EQ(Md5Hex(message), expected) << '"' << message << '"';
        // Any split into pieces gives the same digest.
        EXPECT_EQ(Md5Hex(message, 7), expected) << '"' << message << "\" in pieces";
    }
}

TEST(Md5, FinalWipesTheContextThatHeldTheMessage) {
    MD5Context context;
    MD5Init(context);
    // These 32 bytes are less than one 64-byte block, so they wait in the context's buffer until
    // MD5Final processes them.
    const std::string message = "nonce:keeper:Quince-Marmalade-57";
    MD5Update(context, {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()});
    MD5Final(context);
    // Looks at the object as plain bytes, so state, length and buffer are all covered without
    // naming the members.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&context);
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof context, [](unsigned char b) { return b == 0; }));
}

TEST(Md5, PadsCorrectlyAroundTheBlockBoundary) {
    // 55, 56 and 64 bytes need one, two and two final blocks.
    EXPECT_EQ(Md5Hex(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    // Padding adds at least one byte and an 8-byte length. 55 + 9 is exactly 64, whereas 56 + 9 is
    // 65 and spills into a second block.
    EXPECT_EQ(Md5Hex(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(Md5Hex(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
}

// Starts from a complete device answer. The text setters keep the bytes behind the NUL, so remains
// of the answer's longer texts may follow, and the digest must not include them.
DeviceEntry Entry(std::string_view nonce, std::string_view user, std::string password) {
    DeviceEntry entry;
    entry.m_record = test::DeviceAnswer();
    entry.m_record.set_nonce(nonce);
    entry.m_record.set_user_name(user);
    entry.m_strPassword = std::move(password);
    return entry;
}

TEST(ComputeDigest, HashesNonceUserNameAndPasswordJoinedByColons) {
    struct Case {
        std::string nonce, user, password;
    } cases[] = {
        {"4f1c2a9e", "admin", "secret"},  {"4f1c2a9e", "admin", ""},  // ends with the second colon
        {"4f1c2a9e", "", "secret"},                                   // two colons in a row
        {"", "admin", "secret"},                                      // begins with a colon
        {"n", "u", std::string(32, 'p')}, {"n", "u", "gr\xFC\xDF"},   // single Windows-1252 bytes
    };
    for (const auto& c : cases) {
        DeviceEntry entry = Entry(c.nonce, c.user, c.password);
        // Fills the field with a stale value that has no NUL, so both the digits and the NUL
        // behind them must come from ComputeDigest.
        std::memset(entry.m_record.bytes().data() + rec::digest.offset, 'Z', rec::digest.width);
        ComputeDigest(entry);
        EXPECT_EQ(entry.m_record.digest(), Md5Hex(c.nonce + ":" + c.user + ":" + c.password));
        // The NUL that closes the digits, where a Z stood before.
        EXPECT_EQ(entry.m_record.bytes()[179], 0);
    }
}

TEST(ComputeDigest, ANonceWithoutNulContributesItsWholeFieldOnly) {
    DeviceEntry entry = Entry("", "admin", "pw");
    // Overwrites the NUL of the empty nonce too. The hash must take 33 characters and stop there,
    // not run on into the next field.
    std::memset(entry.m_record.bytes().data() + rec::nonce.offset, 'N', rec::nonce.width);
    ComputeDigest(entry);
    EXPECT_EQ(entry.m_record.digest(), Md5Hex(std::string(33, 'N') + ":admin:pw"));
}

TEST(ComputeDigest, AUserNameWithoutNulContributesItsWholeFieldOnly) {
    DeviceEntry entry = Entry("n", "", "pw");
    // The same limit for the user name, which stands in the middle of the hashed text: 33
    // characters, then the colon and the password.
    std::memset(entry.m_record.bytes().data() + rec::user_name.offset, 'U', rec::user_name.width);
    ComputeDigest(entry);
    EXPECT_EQ(entry.m_record.digest(), Md5Hex("n:" + std::string(33, 'U') + ":pw"));
}

}  // namespace
}  // namespace fernwick
