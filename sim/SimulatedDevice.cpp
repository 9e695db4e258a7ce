/*
 * Plays one device's side of the search and configure exchange; its state is the settings, the
 * nonce issued last and the negotiations left. A search stores and sends a fresh nonce, and a
 * configure request must come back with that nonce and a matching digest. Only then is it put off
 * with another nonce or taken into the settings, which the next search answer shows. A legacy
 * device answers searches with an announcement and leaves its state alone.
 */
#include "sim/SimulatedDevice.h"

#include "protocol/Checksum.h"
#include "protocol/DeviceEntry.h"
#include "protocol/Digest.h"
#include "protocol/TextField.h"
#include "sim/Announcement.h"
#include "sim/LogText.h"

namespace fernwick::sim {
namespace {

constexpr std::uint16_t TAKEN_FLAGS = FLAG_DHCP | FLAG_NETBIOS;

// Works on its own copy. The tag goes in before the checksum is stamped, and it matters for
// replies copied from a request, which would otherwise still carry the tool's tag.
Datagram Sealed(DeviceRecord record) {
    record.set_tag(DEVICE_TAG);
    StampChecksum(record);
    return {record.bytes().begin(), record.bytes().end()};
}

}  // namespace

// Members are initialised in the order the class declares them, so m_settings is filled before
// m_negotiationsLeft reads it; the parameter has been moved from by then.
SimulatedDevice::SimulatedDevice(DeviceSettings settings, NonceSource& nonces)
    : m_settings(std::move(settings)),
      m_nonces(&nonces),
      m_nonce(nonces.Next()),
      m_negotiationsLeft(m_settings.negotiations) {}

std::optional<DeviceAnswer> SimulatedDevice::Answer(const DeviceRecord& request) {
    if (request.opcode() == OP_SEARCH) {
        return AnswerSearch(request);
    }
    if (request.opcode() == OP_CONFIGURE && m_settings.kind == DeviceKind::NORMAL &&
        request.mac() == m_settings.mac) {
        return AnswerConfigure(request);
    }
    return std::nullopt;
}

DeviceAnswer SimulatedDevice::AnswerSearch(const DeviceRecord& request) {
    if (m_settings.kind == DeviceKind::LEGACY) {
        return {MakeAnnouncement(m_settings.mac, m_settings.location, m_settings.description),
                "legacy announcement"};
    }
    // Replaces the nonce on every search, so a digest made over an earlier one is refused from
    // here on.
    m_nonce = m_nonces->Next();
    DeviceRecord record;
    record.set_opcode(OP_SEARCH);
    record.set_mac(m_settings.mac);
    record.set_ip_address(m_settings.ip_address);
    record.set_subnet_mask(m_settings.subnet_mask);
    record.set_gateway(m_settings.gateway);
    record.set_dns(m_settings.dns);
    record.set_http_port(m_settings.http_port);
    record.set_modbus_port(m_settings.modbus_port);
    record.set_flags(m_settings.flags);
    record.set_netbios_name(m_settings.netbios_name);
    record.set_domain_name(m_settings.domain_name);
    record.set_location(m_settings.location);
    record.set_nonce(m_nonce);
    record.set_description(m_settings.description);
    record.set_host_name(request.host_name());
    return {Sealed(record), "search answer, nonce " + m_nonce};
}

DeviceAnswer SimulatedDevice::AnswerConfigure(const DeviceRecord& request) {
    DeviceRecord reply = request;
    // Judged before the counter, so a wrong digest uses up no negotiation and leaves the nonce as
    // it is.
    if (!AcceptsDigest(request)) {
        WriteText(reply.bytes(), rec::digest, "");  // an empty digest refuses
        return {Sealed(reply), "wrong digest over nonce " + LogText(request.nonce()) +
                                   ", expected nonce " + m_nonce};
    }
    // With two negotiations the first two accepted requests get new nonces and the third is taken.
    // The count is not refilled, so later ones are taken at once.
    if (m_negotiationsLeft > 0) {
        --m_negotiationsLeft;
        m_nonce = m_nonces->Next();
        reply.set_nonce(m_nonce);
        return {Sealed(reply), "negotiation, new nonce " + m_nonce};
    }
    Take(request);
    return {Sealed(reply), "configuration taken", true};
}

bool SimulatedDevice::AcceptsDigest(const DeviceRecord& request) const {
    if (request.nonce() != m_nonce || request.user_name() != m_settings.user_name) {
        return false;
    }
    // Computes the digest into a copy of the request with the device's own password, which leaves
    // the request's digest untouched for the comparison.
    DeviceEntry expected{{}, m_settings.password, request};
    ComputeDigest(expected);
    return expected.m_record.digest() == request.digest();
}

void SimulatedDevice::Take(const DeviceRecord& request) {
    m_settings.location = request.location();
    // Replaces just the bits in TAKEN_FLAGS, set or cleared as the request has them; all other
    // flags keep the device's values.
    m_settings.flags = static_cast<std::uint16_t>((m_settings.flags & ~TAKEN_FLAGS) |
                                                  (request.flags() & TAKEN_FLAGS));
    m_settings.ip_address = request.ip_address();
    m_settings.subnet_mask = request.subnet_mask();
    m_settings.gateway = request.gateway();
    m_settings.dns = request.dns();
    m_settings.http_port = request.http_port();
    m_settings.modbus_port = request.modbus_port();
    m_settings.netbios_name = request.netbios_name();
    m_settings.domain_name = request.domain_name();
}

}  // namespace fernwick::sim
