/*
 * Runs the search and configuration exchanges as a countdown that OnTimer drives. OnSearch and
 * OnConfigure each prepare m_target, send it with SendRecord and then arm the countdown with
 * StartExchange. Ticks pass incoming datagrams to the handler for their kind, and Complete closes
 * the exchange when the countdown reaches 0. The handlers append to m_strOutput, which is shown
 * again as a whole after each change, and they steer the ending by setting m_nCountdown.
 */
#include "locator/Locator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <thread>

#include "dialogs/SelectionRules.h"
#include "locator/TranscriptTexts.h"
#include "net/HostName.h"
#include "protocol/Classify.h"
#include "protocol/ConfigureRequest.h"
#include "protocol/LegacyAnnouncement.h"
#include "protocol/MacText.h"
#include "protocol/SearchRequest.h"

namespace fernwick {
namespace {

void Sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

constexpr std::chrono::milliseconds RETRY_PAUSE{100};

}  // namespace

Locator::Locator(LocatorWindow& window, DatagramEndpoint& socket)
    : Locator(window, socket, Sleep) {}

// Taking the pause as a parameter lets a caller replace the real sleep between send attempts.
Locator::Locator(LocatorWindow& window, DatagramEndpoint& socket, Pause pause)
    : m_window(window), m_socket(socket), m_pause(std::move(pause)) {}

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
    // A single device is taken without asking, so the selection dialog appears from two devices
    // on.
    std::size_t chosen = 0;
    if (m_devices.size() > 1) {
        const auto index = m_window.ChooseDevice(SelectionLabels(m_devices));
        if (!index || *index >= m_devices.size()) {
            return;
        }
        chosen = *index;
    }
    // The edited entry is separate from m_devices, so it survives StartExchange clearing that
    // list. Cancelling here leaves the list, the transcript and the buttons as they were.
    auto edited = m_window.EditEntry(m_devices[chosen]);
    if (!edited) {
        return;
    }
    m_target = std::move(*edited);
    CompleteConfigureRequest(m_target);
    SendRecord();
    m_window.EnableSearch(false);
    m_window.EnableConfigure(false);
    m_strOutput = texts::CONFIGURE_HEADING;
    ShowTranscript();
    StartExchange();
}

void Locator::OnTimer() {
    std::array<std::uint8_t, RECORD_SIZE> buffer{};
    std::string address;
    std::uint16_t port = 0;
    const int length = m_socket.ReceiveFrom(buffer, address, port);
    if (length > 0) {
        // Limited to the bytes received, so that classification does not see the zero padding of
        // the buffer. The fixed-size first calls below do not promise a length check, so they need
        // ClassifyDatagram to name a kind only for a datagram long enough for it.
        const auto datagram =
            std::span<const std::uint8_t>(buffer).first(static_cast<std::size_t>(length));
        switch (ClassifyDatagram(datagram)) {
            case DG_SEARCH_ANSWER:
                HandleSearchAnswer(DeviceRecord(datagram.first<RECORD_SIZE>()), address);
                break;
            case DG_CONFIGURE_ANSWER:
                HandleConfigureAnswer(DeviceRecord(datagram.first<RECORD_SIZE>()), address);
                break;
            case DG_LEGACY_ANNOUNCEMENT:
                HandleLegacyAnnouncement(datagram.first<ANNOUNCEMENT_SIZE>(), address);
                break;
            case DG_IGNORED:
                break;
        }
        ShowTranscript();
    }
    // The datagram is handled before the countdown moves, so a handler that sets it to 1 ends the
    // exchange within this same tick. At 0 nothing is counted and Complete is not run again.
    if (m_nCountdown != 0 && --m_nCountdown == 0) {
        Complete();
    }
    // Fifty ticks make steps of 2 percent: a countdown of 49 shows 2, and 0 shows 100, also when
    // the search was stopped early.
    m_window.SetProgress((EXCHANGE_TICKS - m_nCountdown) * 100 / EXCHANGE_TICKS);
}

// Resets the results before arming the countdown. The devices of the previous exchange are dropped
// here, so callers must have taken what they need from m_devices.
void Locator::StartExchange() {
    m_nFound = 0;
    m_devices.clear();
    m_legacy.clear();
    m_lastAnswer = ConfigureAnswer::None;
    m_window.SetProgress(0);
    m_nCountdown = EXCHANGE_TICKS;
    m_window.StartTick();
}

void Locator::SendRecord() {
    m_socket.SetBroadcast();
    // Whatever is pending belongs to an earlier exchange or to someone else.
    std::array<std::uint8_t, RECORD_SIZE> scratch{};
    std::string address;
    std::uint16_t port = 0;
    while (m_socket.ReceiveFrom(scratch, address, port) > 0) {
    }
    // Only a send that would block is repeated; success or another error leaves the loop.
    while (m_socket.SendTo(m_target.m_record.bytes(), DEVICE_PORT) ==
               DatagramEndpoint::ENDPOINT_ERROR &&
           IsWouldBlock(m_socket.LastError())) {
        m_pause(RETRY_PAUSE);
    }
}

// Restores the idle window. The configuration ending depends on whether replies were counted, not
// on whether the device accepted the settings; that is told by the result line and m_lastAnswer.
void Locator::Complete() {
    if (m_target.m_record.opcode() == OP_CONFIGURE) {
        m_strOutput += m_nFound != 0 ? texts::DONE : texts::NO_RESPONSE;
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
    // Configure stays disabled when no device was listed. Legacy devices are counted as found but
    // kept in m_legacy, so they do not enable it.
    if (!m_devices.empty()) {
        m_window.EnableConfigure(true);
    }
}

// Identifies a device by its MAC alone: a repeated answer, even from another address, adds neither
// a block nor a count, and the first one stays listed.
void Locator::HandleSearchAnswer(const DeviceRecord& answer, const std::string& address) {
    const MacAddress mac = answer.mac();
    if (std::any_of(m_devices.begin(), m_devices.end(),
                    [&](const DeviceEntry& entry) { return entry.m_record.mac() == mac; })) {
        return;
    }
    AppendReplyBlock(address, answer.description(), answer.location(), mac, true);
    ++m_nFound;
    m_devices.push_back(DeviceEntry{address, {}, answer});
}

void Locator::HandleConfigureAnswer(const DeviceRecord& answer, const std::string& address) {
    // Replies of other devices are dropped before they can touch the count or the countdown.
    if (answer.mac() != m_target.m_record.mac()) {
        return;
    }
    ++m_nFound;
    // Assumes the reply is final, so the current tick completes the exchange; the negotiation
    // branch below overrides this with a full new countdown.
    m_nCountdown = 1;
    AppendReplyBlock(address, answer.description(), answer.location(), answer.mac(), false);
    if (IsEcho(answer, m_target.m_record)) {
        m_strOutput += texts::CONFIGURED;
        m_lastAnswer = ConfigureAnswer::Configured;
    } else if (!RefusesDigest(answer)) {
        // m_target must take over the nonce before it is sent again. SendRecord also discards
        // pending datagrams first, so the next reply read is not one that was already waiting.
        TakeOverNonce(m_target, answer);
        SendRecord();
        m_nCountdown = EXCHANGE_TICKS;
        m_strOutput += texts::NEGOTIATING;
        m_lastAnswer = ConfigureAnswer::Negotiating;
    } else {
        m_strOutput += texts::WRONG_PASSWORD;
        m_lastAnswer = ConfigureAnswer::WrongPassword;
    }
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

// Shared layout of the three reply kinds. Search answers end with a blank line; the other two pass
// false because their result or warning line follows directly and brings its own blank line.
void Locator::AppendReplyBlock(const std::string& address, const std::string& description,
                               const std::string& location, const MacAddress& mac,
                               bool blankLineAfterMac) {
    m_strOutput += address;
    m_strOutput += texts::REPLY_SEPARATOR;
    m_strOutput += description;
    m_strOutput += texts::LINE_END;
    m_strOutput += texts::LOCATION_LABEL;
    m_strOutput += location;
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
