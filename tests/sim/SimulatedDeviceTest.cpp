/*
 * Drives one SimulatedDevice directly, record in and answer out, and checks its side of the
 * protocol. A search draws a new nonce, and a configuration is accepted only if its digest was
 * made over the latest nonce with the right user name and password. So each test has to search
 * first and build its request from that answer. An accepted request is echoed and changes the
 * settings; a refused one, a negotiation step and a request for another device leave them as they
 * were.
 */
#include "sim/SimulatedDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SimTestSupport.h"
#include "protocol/Classify.h"
#include "protocol/LegacyAnnouncement.h"

namespace fernwick::sim {
namespace {

using test::AsRecord;
using test::ConfigureRequest;

class SimulatedDeviceTest : public ::testing::Test {
  protected:
    // Each call makes the device issue a new nonce, so requests built from an earlier answer
    // become stale.
    Datagram Search() { return device.Answer(test::SearchRequest())->bytes; }
    // Dereferences the answer unchecked, so use it only for requests the device must answer. Tests
    // for ignored requests call Answer themselves.
    DeviceAnswer Configure(const DeviceEntry& request) { return *device.Answer(request.m_record); }

    // Must stay declared before the device, whose constructor already draws a nonce from it.
    test::CountingNonces nonces;
    SimulatedDevice device{test::Gateway(), nonces};
};

TEST_F(SimulatedDeviceTest, SearchAnswerIsAValidRecordWithTheDevicesFieldsAndAFreshNonce) {
    const Datagram first = Search();
    // The second search shows that the nonce changes with every answer and isn't fixed for the
    // life of the device.
    const Datagram second = Search();

    ASSERT_EQ(ClassifyDatagram(first), DG_SEARCH_ANSWER);
    const DeviceRecord answer = AsRecord(first);
    const DeviceSettings expected = test::Gateway();
    EXPECT_EQ(answer.mac(), expected.mac);
    EXPECT_EQ(answer.ip_address(), expected.ip_address);
    EXPECT_EQ(answer.subnet_mask(), expected.subnet_mask);
    EXPECT_EQ(answer.gateway(), expected.gateway);
    EXPECT_EQ(answer.dns(), expected.dns);
    EXPECT_EQ(answer.http_port(), expected.http_port);
    EXPECT_EQ(answer.modbus_port(), expected.modbus_port);
    EXPECT_EQ(answer.flags(), expected.flags);
    EXPECT_EQ(answer.netbios_name(), expected.netbios_name);
    EXPECT_EQ(answer.domain_name(), expected.domain_name);
    EXPECT_EQ(answer.location(), expected.location);
    EXPECT_EQ(answer.description(), expected.description);
    EXPECT_EQ(answer.host_name(), "PC1");
    EXPECT_EQ(answer.tag(), DEVICE_TAG);
    // The first nonce is issued when the device starts.
    EXPECT_EQ(answer.nonce(), "nonce-2");
    EXPECT_EQ(AsRecord(second).nonce(), "nonce-3");
    EXPECT_EQ(device.nonce(), "nonce-3");
}

// Changes every field that can be configured, so a field the device forgets to take over shows up
// in the next search.
TEST_F(SimulatedDeviceTest, AcceptedConfigurationIsEchoedThenShownByTheNextSearch) {
    // The device sent flags 0x0006: NetBios on and bit 2, which must survive.
    const DeviceEntry request = ConfigureRequest(Search(), "admin", "hall-a", [](DeviceRecord& r) {
        r.set_location("Hall C");
        r.set_flag(FLAG_DHCP, true);
        r.set_flag(FLAG_NETBIOS, false);
        r.set_ip_address(0xC0A8010A);
        r.set_subnet_mask(0xFFFFFF00);
        r.set_gateway(0xC0A80101);
        r.set_dns(0x08080808);
        r.set_http_port(80);
        r.set_modbus_port(502);
        r.set_netbios_name("NEWNAME");
        r.set_domain_name("new.lan");
    });

    const DeviceAnswer answer = Configure(request);

    ASSERT_EQ(ClassifyDatagram(answer.bytes), DG_CONFIGURE_ANSWER);
    EXPECT_TRUE(IsEcho(AsRecord(answer.bytes), request.m_record));
    EXPECT_TRUE(answer.configured);
    // A new search is needed, because the echo only repeats the request and would look right even
    // if nothing had been stored.
    const DeviceRecord shown = AsRecord(Search());
    EXPECT_EQ(shown.location(), "Hall C");
    // 0x0006 with DHCP (0x0001) set and NetBios (0x0002) cleared gives 0x0005; bit 2 is still
    // there.
    EXPECT_EQ(shown.flags(), 0x0005);
    EXPECT_EQ(shown.ip_address(), 0xC0A8010AU);
    EXPECT_EQ(shown.subnet_mask(), 0xFFFFFF00U);
    EXPECT_EQ(shown.gateway(), 0xC0A80101U);
    EXPECT_EQ(shown.dns(), 0x08080808U);
    EXPECT_EQ(shown.http_port(), 80);
    EXPECT_EQ(shown.modbus_port(), 502);
    EXPECT_EQ(shown.netbios_name(), "NEWNAME");
    EXPECT_EQ(shown.domain_name(), "new.lan");
    // The MAC and the description are not part of the edits and must come through unchanged.
    EXPECT_EQ(shown.mac(), test::Gateway().mac);
    EXPECT_EQ(shown.description(), test::Gateway().description);
}

// One reason for which the digest of a request doesn't match what the device expects.
struct Refusal {
    const char* name;
    const char* userName;
    const char* password;
    bool staleNonce;  // the request carries a nonce issued before the last
};

// Joins the device fixture with a parameter, so each case starts with a new device and a nonce
// count from the beginning.
class RefusalTest : public SimulatedDeviceTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, AnswersWithTheRequestButAnEmptyDigestAndKeepsItsParameters) {
    // The two searches issue nonce-2 and nonce-3. Only the second is valid afterwards, so a
    // request built from the first has the right password but a stale nonce.
    const Datagram older = Search();
    const Datagram latest = Search();
    const DeviceEntry request =
        ConfigureRequest(GetParam().staleNonce ? older : latest, GetParam().userName,
                         GetParam().password, [](DeviceRecord& r) { r.set_location("Hall C"); });

    const DeviceAnswer answer = Configure(request);

    ASSERT_EQ(ClassifyDatagram(answer.bytes), DG_CONFIGURE_ANSWER);
    const DeviceRecord refusal = AsRecord(answer.bytes);
    EXPECT_TRUE(RefusesDigest(refusal));
    const auto& sent = request.m_record.bytes();
    // Compares everything around the first byte of the digest. A zero there is enough to make the
    // digest read as empty, so the rest of the digest must still be as sent, up to ECHO_LENGTH.
    EXPECT_TRUE(
        std::equal(sent.begin(), sent.begin() + rec::digest.offset, refusal.bytes().begin()));
    EXPECT_TRUE(std::equal(sent.begin() + rec::digest.offset + 1, sent.begin() + rec::ECHO_LENGTH,
                           refusal.bytes().begin() + rec::digest.offset + 1));
    EXPECT_FALSE(answer.configured);
    // The request asked for the location "Hall C", so equal settings prove that nothing of it was
    // applied.
    EXPECT_EQ(device.settings(), test::Gateway());
    // The note must not repeat the digest that was sent.
    EXPECT_EQ(answer.note.find(request.m_record.digest()), std::string::npos) << answer.note;
}

INSTANTIATE_TEST_SUITE_P(Digests, RefusalTest,
                         ::testing::Values(Refusal{"WrongPassword", "admin", "hall-b", false},
                                           Refusal{"EmptyPassword", "admin", "", false},
                                           Refusal{"WrongUserName", "Admin", "hall-a", false},
                                           Refusal{"StaleNonce", "admin", "hall-a", true}),
                         test::CaseName());

// With two negotiations the first request uses nonce-2 and gets nonce-3, the second gets nonce-4,
// and the third is accepted. The settings change only at that point.
TEST(SimulatedDeviceNegotiation, NewNonceForTheFirstRightRequestsThenTheEchoOverTheLastNonce) {
    test::CountingNonces nonces;
    DeviceSettings settings = test::Gateway();
    settings.negotiations = 2;
    SimulatedDevice device(settings, nonces);
    DeviceEntry request =
        ConfigureRequest(device.Answer(test::SearchRequest())->bytes, "admin", "hall-a",
                         [](DeviceRecord& r) { r.set_location("Hall C"); });

    for (const char* issued : {"nonce-3", "nonce-4"}) {
        SCOPED_TRACE(issued);
        const DeviceAnswer step = *device.Answer(request.m_record);
        ASSERT_EQ(ClassifyDatagram(step.bytes), DG_CONFIGURE_ANSWER);
        const DeviceRecord answer = AsRecord(step.bytes);
        // A step is neither an echo nor a refusal: its digest isn't empty, and it brings the nonce
        // for the next request.
        EXPECT_FALSE(IsEcho(answer, request.m_record));
        EXPECT_FALSE(RefusesDigest(answer));
        EXPECT_EQ(answer.nonce(), issued);
        EXPECT_FALSE(step.configured);
        // Without this the next request would still use the old nonce and be refused.
        TakeOverNonce(request, answer);  // as the tool does
    }
    const DeviceAnswer accepted = *device.Answer(request.m_record);

    EXPECT_TRUE(IsEcho(AsRecord(accepted.bytes), request.m_record));
    EXPECT_EQ(device.settings().location, "Hall C");
}

TEST_F(SimulatedDeviceTest, IgnoresRequestsThatAreNotForIt) {
    const Datagram answer = Search();
    // The MAC is changed before the request is completed, so user name, password and nonce are
    // right and only the MAC speaks against it.
    DeviceEntry otherMac = ConfigureRequest(answer, "admin", "hall-a", [](DeviceRecord& r) {
        r.set_mac({0x00, 0x1A, 0x2B, 0x00, 0x01, 0x02});
    });
    DeviceRecord otherOpcode = test::SearchRequest();
    otherOpcode.set_opcode(1);

    // No answer at all is expected, not a refusal: on a broadcast network every device sees the
    // requests meant for others.
    EXPECT_FALSE(device.Answer(otherMac.m_record));
    EXPECT_FALSE(device.Answer(otherOpcode));
    EXPECT_EQ(device.settings(), test::Gateway());
}

TEST(SimulatedLegacyDevice, AnnouncesItselfAndIgnoresConfiguration) {
    test::CountingNonces nonces;
    SimulatedDevice device(test::LegacyServer(), nonces);

    const Datagram bytes = device.Answer(test::SearchRequest())->bytes;

    ASSERT_EQ(ClassifyDatagram(bytes), DG_LEGACY_ANNOUNCEMENT);
    const LegacyAnnouncement announcement(
        std::span<const std::uint8_t, ANNOUNCEMENT_SIZE>(bytes.data(), ANNOUNCEMENT_SIZE));
    EXPECT_EQ(announcement.mac(), test::LegacyServer().mac);
    EXPECT_EQ(announcement.location(), "Store room");
    EXPECT_EQ(announcement.description(), "Fernwick 100 serial server");

    // An announcement holds no full record to edit, so the request is built from a search request
    // with the device's MAC.
    DeviceRecord configure = test::SearchRequest();
    configure.set_mac(test::LegacyServer().mac);
    DeviceEntry request{"", "admin", configure};
    CompleteConfigureRequest(request);
    // The MAC matches, so the silence comes from the kind of device and not from a request meant
    // for another.
    EXPECT_FALSE(device.Answer(request.m_record));
}

}  // namespace
}  // namespace fernwick::sim
