#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "locator/LocatorWindow.h"
#include "net/DatagramEndpoint.h"
#include "protocol/DeviceEntry.h"

namespace fernwick {

// An older device that announced itself in the current exchange: its sender
// and the fields of the announcement that its reply block shows.
struct LegacyDevice {
    std::string m_strAddress;
    MacAddress m_mac{};
    std::string m_strLocation;
    std::string m_strDescription;

    friend bool operator==(const LegacyDevice&, const LegacyDevice&) = default;
};

// The result line of a configuration reply from the target device.
enum class ConfigureAnswer {
    None,  // no such reply in the current exchange
    Configured,
    Negotiating,
    WrongPassword,
    // The device kept asking for another round of negotiation until the
    // exchange gave up on it.
    NegotiationIncomplete,
};

// A configure answer with the target's MAC from an address the device cannot
// have answered from: another host's, and so ignored. `m_answer` is what it
// would have said: Configured, Negotiating or WrongPassword; `m_nCount` how
// many such answers came from that address.
struct IgnoredAnswer {
    std::string m_strAddress;
    ConfigureAnswer m_answer = ConfigureAnswer::None;
    int m_nCount = 1;

    friend bool operator==(const IgnoredAnswer&, const IgnoredAnswer&) = default;
};

// A MAC that a search heard in two different answers: from two addresses, or
// with records that differ beyond the nonce, which every search answer has
// afresh. One of them may be a host answering in the device's name, so the
// device cannot be configured from this search.
struct Conflict {
    // Each address the MAC was heard from, once, in order of arrival: the
    // listed entry's first.
    std::vector<std::string> m_addresses;

    friend bool operator==(const Conflict&, const Conflict&) = default;
};

// The engine of the main window: the search and configuration exchanges, run
// on a 100 ms tick on the user-interface thread. It reaches its window and
// its socket only through the two interfaces it is given, which must outlive
// it.
class Locator {
  public:
    // The pause before a send that would block is tried again.
    using Pause = std::function<void(std::chrono::milliseconds)>;

    static constexpr int EXCHANGE_TICKS = 50;
    static constexpr std::chrono::milliseconds TICK_PERIOD{100};

    // Reads a tick makes at most, datagrams that cannot be used included.
    // More than a /24 segment's 254 devices can then be taken in one tick,
    // should they all answer at once, and at some microseconds a read the
    // tick still costs a small part of its 100 ms: a flood cannot hold the
    // window, and the exchange ends on time.
    static constexpr int MAX_READS_PER_TICK = 256;
    // Reads the discarding before a send makes at most. More than a front
    // end's ReceiveQueue (2,048) and the system's receive queue behind it
    // (some 1,600 records in the 1 MiB the POSIX endpoint asks for) hold
    // together, so full queues are emptied; a sender that fills them faster
    // than they can be read holds the send back no longer than these reads,
    // some milliseconds, and what it sends after them is read by the ticks
    // like any datagram.
    static constexpr int MAX_DISCARD_READS = 4096;
    // Negotiation steps a configuration allows: configure answers of the
    // target device that ask for the record again over a nonce. A device
    // takes a request over the nonce it issued at once, and one whose nonce
    // has moved on since the search asks once, rarely twice; four steps
    // leave room for that and end a negotiation that a device never lets end
    // after five windows, some 25 s at most.
    static constexpr int MAX_NEGOTIATION_STEPS = 4;

    Locator(LocatorWindow& window, DatagramEndpoint& socket);
    Locator(LocatorWindow& window, DatagramEndpoint& socket, Pause pause);
    // Wipes the password of a configuration still running.
    ~Locator();
    Locator(const Locator&) = delete;
    Locator& operator=(const Locator&) = delete;

    void OnSearch();     // the Search/Stop button; also the last step of opening
    void OnConfigure();  // the Configure button
    // The configuration of `found`, a device that the search of another
    // Locator listed, with `edited` as its configuration dialog gave it back:
    // so that the configurations of many devices run at once, each Locator
    // on an endpoint of its own, after one search. A conflict of `found` in
    // that search is the caller's to refuse, as OnConfigure refuses it.
    void OnConfigure(const DeviceEntry& found, DeviceEntry edited);
    void OnTimer();  // every tick of timer 1

    int Found() const { return m_nFound; }
    int Countdown() const { return m_nCountdown; }
    bool Running() const { return m_nCountdown != 0; }
    // The record last sent, with its address and password texts. The
    // password is wiped once its configuration ends.
    const DeviceEntry& Target() const { return m_target; }
    const DeviceList& Devices() const { return m_devices; }
    const std::string& Transcript() const { return m_strOutput; }
    // Every legacy announcement reported in the current exchange, in order of
    // arrival, once per announcement as in the transcript.
    const std::vector<LegacyDevice>& Legacy() const { return m_legacy; }
    // The result of the last configuration reply of the target device in the
    // current exchange, so that a front end need not read it back from the
    // transcript, where the devices' own texts stand beside it.
    ConfigureAnswer LastConfigureAnswer() const { return m_lastAnswer; }
    // The address the counted configure answer came from; empty while there
    // is none.
    const std::string& AnswerAddress() const { return m_strAnswerAddress; }
    // The configure answers of the current exchange that carried the target's
    // MAC from another address, in order of first arrival. They are not in the
    // transcript, whose texts are the device's.
    const std::vector<IgnoredAnswer>& IgnoredAnswers() const { return m_ignored; }
    // The conflicts of the listed MACs in the current exchange.
    const std::map<MacAddress, Conflict>& Conflicts() const { return m_conflicts; }
    // The conflict of a listed MAC in the current exchange, or nothing.
    const Conflict* ConflictOf(const MacAddress& mac) const;

  private:
    void StartConfiguration(const DeviceEntry& found, DeviceEntry edited);
    void StartExchange();
    void SendRecord();
    std::optional<std::size_t> ReadDatagram(std::span<std::uint8_t> buffer, std::string& address);
    bool HandleDatagram(std::span<const std::uint8_t> datagram, const std::string& address);
    void Complete();
    bool Configuring() const { return m_target.m_record.opcode() == OP_CONFIGURE; }
    void HandleSearchAnswer(const DeviceRecord& answer, const std::string& address);
    void NoteAnswerAgain(const DeviceEntry& listed, const DeviceRecord& answer,
                         const std::string& address);
    bool HandleConfigureAnswer(const DeviceRecord& answer, const std::string& address);
    ConfigureAnswer Judge(const DeviceRecord& answer) const;
    bool FromTarget(const std::string& address, ConfigureAnswer said) const;
    void NoteIgnored(const std::string& address, ConfigureAnswer said);
    void HandleLegacyAnnouncement(std::span<const std::uint8_t, ANNOUNCEMENT_SIZE> bytes,
                                  const std::string& address);
    void AppendReplyBlock(const std::string& address, const std::string& description,
                          const std::string& location, const MacAddress& mac,
                          bool blankLineAfterMac);
    void ShowTranscript();

    LocatorWindow& m_window;
    DatagramEndpoint& m_socket;
    Pause m_pause;

    int m_nFound = 0;
    int m_nCountdown = 0;
    int m_nNegotiationSteps = 0;  // of the current configuration
    DeviceEntry m_target;
    DeviceList m_devices;
    // The MACs of m_devices with their indexes, so that the duplicate test
    // of an answer costs little however many devices are listed.
    std::map<MacAddress, std::size_t> m_listedMacs;
    std::map<MacAddress, Conflict> m_conflicts;
    std::string m_strOutput;
    std::vector<LegacyDevice> m_legacy;
    ConfigureAnswer m_lastAnswer = ConfigureAnswer::None;
    std::string m_strAnswerAddress;
    std::vector<IgnoredAnswer> m_ignored;
    // Where each sender's answers of each kind are in m_ignored.
    std::map<std::pair<std::string, ConfigureAnswer>, std::size_t> m_ignoredIndex;
};

}  // namespace fernwick
