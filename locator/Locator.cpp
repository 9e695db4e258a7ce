#include "locator/Locator.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "dialogs/SelectionRules.h"
#include "locator/ConflictText.h"
#include "locator/TranscriptTexts.h"
#include "net/HostName.h"
#include "protocol/Classify.h"
#include "protocol/ConfigureRequest.h"
#include "protocol/Ipv4Text.h"
#include "protocol/LegacyAnnouncement.h"
#include "protocol/MacText.h"
#include "protocol/SearchRequest.h"
#include "protocol/SecretWipe.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

void Sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

constexpr std::chrono::milliseconds RETRY_PAUSE{100};

// Two search answers of one device differ at most in the nonce, which a
// device may issue afresh for every search it hears; tag and checksum are
// the device's anyway.
bool SameBesideNonce(const DeviceRecord& a, const DeviceRecord& b) {
    const auto& x = a.bytes();
    const auto& y = b.bytes();
    return std::equal(x.begin(), x.begin() + rec::nonce.offset, y.begin()) &&
           std::equal(x.begin() + rec::nonce.end(), x.begin() + rec::ECHO_LENGTH,
                      y.begin() + rec::nonce.end());
}

}  // namespace

Locator::Locator(LocatorWindow& window, DatagramEndpoint& socket)
    : Locator(window, socket, Sleep) {}

// Taking the pause as a parameter lets a caller replace the real sleep between send attempts.
Locator::Locator(LocatorWindow& window, DatagramEndpoint& socket, Pause pause)
    : m_window(window), m_socket(socket), m_pause(std::move(pause)) {}

Locator::~Locator() {
    WipeText(m_target.m_strPassword);
}

void Locator::OnSearch() {
    if (m_nCountdown != 0) {
        m_nCountdown = 1;  // Stop: the next tick completes the search
        return;
    }
    m_window.SetSearchCaption(texts::STOP_CAPTION);
    m_window.EnableConfigure(false);
    m_strOutput = texts::SEARCH_HEADING;
    ShowTranscript();
    // The request overwrites m_target, whose opcode later tells Complete which kind of exchange is
    // ending.
    MakeSearchRequest(m_target.m_record, QueryHostName);
    // Sending comes before StartExchange, so time spent waiting for a blocked send does not use up
    // the countdown.
    SendRecord();
    StartExchange();
}

void Locator::OnConfigure() {
    if (m_devices.empty() || m_nCountdown != 0) {
        return;  // the button is disabled then; a stray click changes nothing
    }
    std::size_t chosen = 0;
    if (m_devices.size() > 1) {
        const auto index = m_window.ChooseDevice(SelectionLabels(m_devices));
        if (!index || *index >= m_devices.size()) {
            return;
        }
        chosen = *index;
    }
    const DeviceEntry& device = m_devices[chosen];
    // Which of the different answers is the device's cannot be told; a
    // request over the other's record would send what that host chose.
    if (const Conflict* conflict = ConflictOf(device.m_record.mac())) {
        m_window.ShowRefusal(ConflictRefusal(device.m_record.mac(), *conflict));
        return;
    }
    auto edited = m_window.EditEntry(device);
    if (!edited) {
        return;
    }
    StartConfiguration(device, std::move(*edited));
    WipeText(edited->m_strPassword);  // what the move may have left behind
}

void Locator::OnConfigure(const DeviceEntry& found, DeviceEntry edited) {
    if (m_nCountdown != 0) {
        return;
    }
    StartConfiguration(found, std::move(edited));
    WipeText(edited.m_strPassword);
}

void Locator::StartConfiguration(const DeviceEntry& found, DeviceEntry edited) {
    m_target = std::move(edited);
    WipeText(edited.m_strPassword);
    // The answers are judged by where the device answered from, whatever a
    // dialog gave back.
    m_target.m_strAddress = found.m_strAddress;
    CompleteConfigureRequest(m_target);
    SendRecord();
    m_window.EnableSearch(false);
    m_window.EnableConfigure(false);
    m_strOutput = texts::CONFIGURE_HEADING;
    ShowTranscript();
    StartExchange();
}

// A tick takes every datagram pending, one by one, up to MAX_READS_PER_TICK
// reads, and shows the transcript once after them when any datagram was read.
// A configure answer that ends the exchange ends the reading too, so that the
// exchange completes in this tick and what follows is left for the next send
// to discard.
void Locator::OnTimer() {
    std::array<std::uint8_t, RECORD_SIZE> buffer{};
    std::string address;
    bool read = false;
    for (int reads = 0; reads < MAX_READS_PER_TICK; ++reads) {
        const auto length = ReadDatagram(buffer, address);
        if (!length) {
            break;
        }
        if (*length == 0) {
            continue;  // empty or oversize: nothing received
        }
        read = true;
        if (HandleDatagram(std::span<const std::uint8_t>(buffer).first(*length), address)) {
            break;
        }
    }
    if (read) {
        ShowTranscript();
    }
    if (m_nCountdown != 0 && --m_nCountdown == 0) {
        Complete();
    }
    m_window.SetProgress((EXCHANGE_TICKS - m_nCountdown) * 100 / EXCHANGE_TICKS);
}

// The length of the next datagram: 0 for an empty one and for one longer than
// the buffer, which the endpoint takes and drops. Nothing when no more can be
// read now: nothing is pending, or the endpoint failed.
std::optional<std::size_t> Locator::ReadDatagram(std::span<std::uint8_t> buffer,
                                                 std::string& address) {
    std::uint16_t port = 0;
    const int length = m_socket.ReceiveFrom(buffer, address, port);
    if (length >= 0) {
        return static_cast<std::size_t>(length);
    }
    if (m_socket.LastError() == EMSGSIZE) {
        return 0;
    }
    return std::nullopt;
}

// Classifies and handles one datagram read; true when it ended the exchange.
bool Locator::HandleDatagram(std::span<const std::uint8_t> datagram, const std::string& address) {
    switch (ClassifyDatagram(datagram)) {
        case DG_SEARCH_ANSWER:
            HandleSearchAnswer(DeviceRecord(datagram.first<RECORD_SIZE>()), address);
            break;
        case DG_CONFIGURE_ANSWER:
            // During a search the target is the search request, which has no
            // MAC to match: a configure answer then is nobody's and is dropped
            // like any datagram that is not a search answer.
            if (Configuring()) {
                return HandleConfigureAnswer(DeviceRecord(datagram.first<RECORD_SIZE>()), address);
            }
            break;
        case DG_LEGACY_ANNOUNCEMENT:
            HandleLegacyAnnouncement(datagram.first<ANNOUNCEMENT_SIZE>(), address);
            break;
        case DG_IGNORED:
            break;
    }
    return false;
}

void Locator::StartExchange() {
    m_nFound = 0;
    m_devices.clear();
    m_listedMacs.clear();
    m_conflicts.clear();
    m_legacy.clear();
    m_lastAnswer = ConfigureAnswer::None;
    m_strAnswerAddress.clear();
    m_ignored.clear();
    m_ignoredIndex.clear();
    m_nNegotiationSteps = 0;
    m_window.SetProgress(0);
    m_nCountdown = EXCHANGE_TICKS;
    m_window.StartTick();
}

void Locator::SendRecord() {
    m_socket.SetBroadcast();
    // Whatever is pending belongs to an earlier exchange or to someone else:
    // discarded until nothing is left, empty and oversize datagrams included,
    // or until MAX_DISCARD_READS reads have not seen the end of it.
    std::array<std::uint8_t, RECORD_SIZE> scratch{};
    std::string address;
    for (int reads = 0; reads < MAX_DISCARD_READS && ReadDatagram(scratch, address); ++reads) {
    }
    while (m_socket.SendTo(m_target.m_record.bytes(), DEVICE_PORT) ==
               DatagramEndpoint::ENDPOINT_ERROR &&
           IsWouldBlock(m_socket.LastError())) {
        m_pause(RETRY_PAUSE);
    }
}

void Locator::Complete() {
    if (Configuring()) {
        m_strOutput += m_nFound != 0 ? texts::DONE : texts::NO_RESPONSE;
        // The digest needs the password no more.
        WipeText(m_target.m_strPassword);
    } else {
        char line[64];
        std::snprintf(line, sizeof line, texts::SEARCH_COMPLETED, m_nFound,
                      m_nFound == 1 ? "" : "s");
        m_strOutput += line;
    }
    ShowTranscript();
    m_window.StopTick();
    m_window.SetSearchCaption(texts::SEARCH_CAPTION);
    m_window.EnableSearch(true);
    if (!m_devices.empty()) {
        m_window.EnableConfigure(true);
    }
}

const Conflict* Locator::ConflictOf(const MacAddress& mac) const {
    const auto conflict = m_conflicts.find(mac);
    return conflict == m_conflicts.end() ? nullptr : &conflict->second;
}

void Locator::HandleSearchAnswer(const DeviceRecord& answer, const std::string& address) {
    const MacAddress mac = answer.mac();
    const auto [listed, added] = m_listedMacs.try_emplace(mac, m_devices.size());
    if (!added) {
        NoteAnswerAgain(m_devices[listed->second], answer, address);
        return;
    }
    AppendReplyBlock(address, answer.description(), answer.location(), mac, true);
    ++m_nFound;
    m_devices.push_back(DeviceEntry{address, {}, answer});
}

// A listed MAC answers again: the device repeating itself, which changes
// nothing, or two hosts answering for one MAC, which is a conflict. The
// listed entry stays as it is either way: the first answer is no likelier
// the device's than the second.
void Locator::NoteAnswerAgain(const DeviceEntry& listed, const DeviceRecord& answer,
                              const std::string& address) {
    if (address == listed.m_strAddress && SameBesideNonce(answer, listed.m_record)) {
        return;
    }
    auto& addresses = m_conflicts[answer.mac()].m_addresses;
    for (const std::string* heard : {&listed.m_strAddress, &address}) {
        if (std::find(addresses.begin(), addresses.end(), *heard) == addresses.end()) {
            addresses.push_back(*heard);
        }
    }
}

// True when the answer ends the exchange: accepted, refused, or one step
// more than a configuration allows.
//
// Every answer that asks for the record again is one negotiation step, and
// each step counts alike: a fresh nonce, and a nonce equal to the one just
// answered, which makes no progress (a failed step), but is answered the
// same way, since it may be a late copy of the answer just taken rather than
// a device that will never end. Either kind uses up the steps.
bool Locator::HandleConfigureAnswer(const DeviceRecord& answer, const std::string& address) {
    if (answer.mac() != m_target.m_record.mac()) {
        return false;
    }
    const ConfigureAnswer said = Judge(answer);
    if (!FromTarget(address, said)) {
        NoteIgnored(address, said);
        return false;
    }
    ++m_nFound;
    m_nCountdown = 1;
    m_strAnswerAddress = address;
    AppendReplyBlock(address, answer.description(), answer.location(), answer.mac(), false);
    if (said == ConfigureAnswer::Configured) {
        m_strOutput += texts::CONFIGURED;
        m_lastAnswer = ConfigureAnswer::Configured;
    } else if (said == ConfigureAnswer::WrongPassword) {
        m_strOutput += texts::WRONG_PASSWORD;
        m_lastAnswer = ConfigureAnswer::WrongPassword;
    } else if (m_nNegotiationSteps == MAX_NEGOTIATION_STEPS) {
        m_strOutput += texts::NEGOTIATION_INCOMPLETE;
        m_lastAnswer = ConfigureAnswer::NegotiationIncomplete;
    } else {
        ++m_nNegotiationSteps;
        TakeOverNonce(m_target, answer);
        SendRecord();
        m_nCountdown = EXCHANGE_TICKS;
        m_strOutput += texts::NEGOTIATING;
        m_lastAnswer = ConfigureAnswer::Negotiating;
        return false;
    }
    return true;
}

// A host that repeats itself is noted once, with the count, so that a flood
// of answers takes no more room, and no more time, than its senders.
void Locator::NoteIgnored(const std::string& address, ConfigureAnswer said) {
    const auto [noted, added] = m_ignoredIndex.try_emplace({address, said}, m_ignored.size());
    if (added) {
        m_ignored.push_back({address, said, 1});
    } else {
        ++m_ignored[noted->second].m_nCount;
    }
}

// What a configure answer with the target's MAC says of the request.
ConfigureAnswer Locator::Judge(const DeviceRecord& answer) const {
    if (IsEcho(answer, m_target.m_record)) {
        return ConfigureAnswer::Configured;
    }
    return RefusesDigest(answer) ? ConfigureAnswer::WrongPassword : ConfigureAnswer::Negotiating;
}

// Whether an answer can be the target device's. The device answers from the
// address its search answer came from; once it has taken the configuration
// it may answer from the address the request gives it, so the echo counts
// from there too. A refusal or a new nonce is the answer of a device that
// took nothing, and so still has its address. With DHCP on in the request
// the device's next address is its server's choice, which nobody here
// knows: its answer counts only from the search's address, and one from any
// other is ignored like another host's.
bool Locator::FromTarget(const std::string& address, ConfigureAnswer said) const {
    if (address == m_target.m_strAddress) {
        return true;
    }
    const DeviceRecord& request = m_target.m_record;
    return said == ConfigureAnswer::Configured && (request.flags() & FLAG_DHCP) == 0 &&
           address == FormatIpv4(request.ip_address());
}

// Announcements are not compared with earlier ones, so a device that announces itself twice is
// reported and counted twice.
void Locator::HandleLegacyAnnouncement(std::span<const std::uint8_t, ANNOUNCEMENT_SIZE> bytes,
                                       const std::string& address) {
    const LegacyAnnouncement announcement(bytes);
    LegacyDevice device{address, announcement.mac(), announcement.location(),
                        announcement.description()};
    // The block is written from device before the move below empties its texts.
    AppendReplyBlock(address, device.m_strDescription, device.m_strLocation, device.m_mac, false);
    m_strOutput += texts::INCOMPATIBLE;
    ++m_nFound;
    m_legacy.push_back(std::move(device));
}

void Locator::AppendReplyBlock(const std::string& address, const std::string& description,
                               const std::string& location, const MacAddress& mac,
                               bool blankLineAfterMac) {
    // The devices' texts are outside input: escaped, so that none can end a
    // line and pass for a line of the transcript.
    m_strOutput += address;
    m_strOutput += texts::REPLY_SEPARATOR;
    m_strOutput += TextCodePage().EscapeControls(description);
    m_strOutput += texts::LINE_END;
    m_strOutput += texts::LOCATION_LABEL;
    m_strOutput += TextCodePage().EscapeControls(location);
    m_strOutput += texts::LINE_END;
    m_strOutput += texts::MAC_LABEL;
    m_strOutput += FormatMac(mac);
    m_strOutput += texts::LINE_END;
    if (blankLineAfterMac) {
        m_strOutput += texts::LINE_END;
    }
}

void Locator::ShowTranscript() {
    m_window.ShowTranscript(m_strOutput);
}

}  // namespace fernwick
