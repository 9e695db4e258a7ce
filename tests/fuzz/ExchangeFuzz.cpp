// The search and configuration exchanges driven by a script of clicks, ticks
// and datagrams (ExchangeScript.h), with the main window's invariants checked
// after every step.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/ExchangeScript.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/Require.h"
#include "locator/Locator.h"
#include "locator/TranscriptTexts.h"
#include "protocol/Checksum.h"
#include "support/RecordBuilders.h"
#include "support/RecordingWindow.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick::fuzz {
namespace {

using Datagram = std::vector<std::uint8_t>;

// A window that checks each transcript it is shown against the one before:
// only the start of an exchange may replace it, and only by a heading.
class TranscriptCheckingWindow : public test::RecordingWindow {
  public:
    void ShowTranscript(const std::string& transcript) override {
        // Before anything was shown the last transcript is empty, and every text starts with an
        // empty one, so the first transcript passes without a permission.
        if (!transcript.starts_with(shown)) {
            Require(m_exchangeMayStart && (transcript == texts::SEARCH_HEADING ||
                                           transcript == texts::CONFIGURE_HEADING),
                    "a shown transcript extends the last one, but at an exchange start");
        }
        // The permission covers one shown transcript, even if that one merely extended the last; a
        // second replacement in the same exchange fails. The base class is called last because the
        // check needs the text shown before.
        m_exchangeMayStart = false;
        RecordingWindow::ShowTranscript(transcript);
    }

    // Before a click that may start an exchange.
    void AllowExchangeStart(bool allow) { m_exchangeMayStart = allow; }

  private:
    bool m_exchangeMayStart = false;
};

// Indexes are folded onto DEVICE_MACS addresses, so answers often repeat a MAC and put the rule of
// no duplicates in the device list to work.
MacAddress DeviceMac(std::uint8_t index) {
    return {0x00, 0x1A, 0x2B, 0x00, 0x00, static_cast<std::uint8_t>(index % DEVICE_MACS)};
}

// What the user does in Configure's two dialogs.
struct DialogAnswers {
    std::uint8_t choice = 0;
    std::uint8_t edit = 0;
    std::string userName;
    std::string password;
    std::string location;

    // All answers are read before the click and kept, so the dialog callbacks need no access to
    // the input.
    static DialogAnswers Read(FuzzInput& input) {
        DialogAnswers answers;
        answers.choice = input.Byte();
        answers.edit = input.Byte();
        answers.userName = input.Text();
        answers.password = input.Text();
        answers.location = input.Text();
        return answers;
    }

    // The entry is taken by value: the edits go into a copy that is handed back, and the listed
    // device does not change through them.
    std::optional<DeviceEntry> Edit(DeviceEntry entry) const {
        if ((edit & CANCEL_EDIT) != 0) {
            return std::nullopt;
        }
        DeviceRecord& record = entry.m_record;
        record.set_user_name(userName);
        record.set_location(location);
        // Comparing two booleans with != toggles: with bit 0x02 set, a flag that is on gives true
        // != true and goes off, and one that is off goes on. With the bit clear the flag keeps its
        // value.
        record.set_flag(FLAG_DHCP, ((edit & 0x02) != 0) != ((record.flags() & FLAG_DHCP) != 0));
        record.set_flag(FLAG_NETBIOS,
                        ((edit & 0x04) != 0) != ((record.flags() & FLAG_NETBIOS) != 0));
        entry.m_strPassword = password;
        return entry;
    }
};

// Ties a locator to a recording window and a scripted socket. Each click or tick is bracketed by a
// snapshot of the state before and checks after it, and the few members kept between steps carry
// what later checks need.
class ExchangeHarness {
  public:
    // The function given to the locator takes a duration and does nothing, so no real time is
    // spent in it. The callbacks set below capture this harness by its address, so it must stay
    // where it was built.
    ExchangeHarness() : m_locator(m_window, m_socket, [](std::chrono::milliseconds) {}) {
        m_window.choose = [this](const std::vector<std::string>& labels) {
            Require(labels.size() >= 2 && labels.size() == m_locator.Devices().size(),
                    "the selection offers one label per listed device, two or more");
            // The choice is not held within the number of labels, so the locator also meets an
            // index beyond its device list; only CANCEL_CHOICE stands for closing the dialog.
            return m_answers.choice == CANCEL_CHOICE ? std::nullopt
                                                     : std::optional<std::size_t>(m_answers.choice);
        };
        m_window.edit = [this](const DeviceEntry& entry) {
            Require(entry.m_strPassword.empty(), "a listed device has no password");
            return m_answers.Edit(entry);
        };
    }

    // The window's initialisation ends with a search.
    void Open() {
        // No device is listed yet, and the state check that ends the first click already requires
        // Configure to be disabled.
        m_window.configureEnabled = false;
        ClickSearch();
    }

    void Run(FuzzInput& input) {
        // The remainder makes every byte a valid step, so no input is rejected and COUNT itself is
        // never reached.
        const auto step = static_cast<ExchangeStep>(input.Byte() %
                                                    static_cast<std::uint8_t>(ExchangeStep::COUNT));
        switch (step) {
            case ExchangeStep::Ticks:
                // Between 1 and 64 ticks: more than the 50 of a full countdown, so a single step
                // can carry a search from its start to its end.
                Ticks(1 + input.Byte() % 64);
                break;
            case ExchangeStep::SearchClick:
                if (m_window.searchEnabled) {
                    ClickSearch();
                }
                break;
            case ExchangeStep::ConfigureClick:
                // The answers are read whether or not Configure is enabled, so the input used up
                // does not depend on the window's state. They must be in place before the click,
                // which may call both dialogs.
                m_answers = DialogAnswers::Read(input);
                ClickConfigure();
                break;
            case ExchangeStep::RawDatagram: {
                // Lengths run from 0 to 511, on both sides of the 304 bytes of a record.
                const auto bytes = input.Bytes(input.Word() % 512U);
                m_socket.Queue({bytes.begin(), bytes.end()}, "10.77.1.1");
                break;
            }
            case ExchangeStep::ShapedDatagram:
                QueueShaped(input);
                break;
            case ExchangeStep::FailSends: {
                const std::uint8_t how = input.Byte();
                // The low two bits give the number, the next bit picks the error: 0x06 passes 2
                // with EWOULDBLOCK, 0x02 passes 2 with ENETUNREACH.
                m_socket.FailSends(how % 4, (how & 0x04) != 0 ? EWOULDBLOCK : ENETUNREACH);
                break;
            }
            case ExchangeStep::COUNT:
                break;
        }
    }

  private:
    void ClickSearch() {
        // Read before the click, which may change it. While idle the click starts a search;
        // otherwise it is a Stop, since the button is disabled during a configuration and Run then
        // skips the click.
        const bool idle = !m_locator.Running();
        m_stopClicked = !idle;
        m_window.AllowExchangeStart(idle);
        m_locator.OnSearch();
        if (idle) {
            Require(m_window.shown == texts::SEARCH_HEADING, "a search starts with its heading");
        }
        CheckState();
    }

    void ClickConfigure() {
        const bool enabled = m_window.configureEnabled;
        const bool idle = !m_locator.Running();
        // Sends and dialogs are counted before the click, so that a disabled Configure can be
        // shown to have caused neither.
        const std::size_t sent = m_socket.Sent().size();
        const int dialogs = m_window.chooseCount + m_window.editCount;
        // Permission follows the button, not the outcome: if the user cancels a dialog it stays
        // open until a transcript is shown or the next click sets it anew.
        m_window.AllowExchangeStart(enabled);
        m_locator.OnConfigure();
        if (!enabled) {
            Require(m_socket.Sent().size() == sent &&
                        m_window.chooseCount + m_window.editCount == dialogs,
                    "a click on a disabled Configure does nothing");
        }
        // Idle before and running after means this click began a configuration. Its counts restart
        // here, with 1 for the send made by the click itself, because CheckTick sees only sends
        // made within ticks.
        if (idle && m_locator.Running()) {
            Require(m_window.shown == texts::CONFIGURE_HEADING,
                    "a configuration starts with its heading");
            m_configurationTicks = 0;
            m_configurationSends = 1;
        }
        CheckState();
    }

    void Ticks(int count) {
        // The loop also ends when the window stops ticking, so the rest of the count is dropped
        // once an exchange is over.
        for (int i = 0; i < count && m_window.ticking; ++i) {
            // Whether a search runs has to be noted before the tick, which may end the exchange
            // and so change the answer.
            const bool searching = Searching();
            const int countdown = m_locator.Countdown();
            const std::size_t sent = m_socket.Sent().size();
            const int reads = m_socket.ReceiveCalls();
            const int shown = m_window.showCount;
            m_locator.OnTimer();
            CheckTick(searching, countdown, m_socket.Sent().size() - sent,
                      m_socket.ReceiveCalls() - reads, m_window.showCount - shown);
            CheckState();
        }
    }

    bool Searching() const {
        return m_locator.Running() && m_locator.Target().m_record.opcode() == OP_SEARCH;
    }

    // The rules of one tick, given the state before it and what it did.
    void CheckTick(bool searching, int countdown, std::size_t sends, int reads, int shows) {
        // A tick without a send may read MAX_READS_PER_TICK times, and each send adds up to
        // MAX_DISCARD_READS to that.
        const auto readBound = static_cast<std::size_t>(Locator::MAX_READS_PER_TICK) +
                               sends * static_cast<std::size_t>(Locator::MAX_DISCARD_READS);
        Require(static_cast<std::size_t>(reads) <= readBound,
                "a tick reads at most its bound, and each send discards at most its own");
        Require(shows <= 2, "a tick shows the transcript once for its reads and once at the end");
        if (searching) {
            Require(sends == 0 && m_locator.Countdown() == countdown - 1,
                    "configuration answers change nothing during a search: nothing is sent and "
                    "the countdown runs down a tick at a time");
            if (m_stopClicked) {
                Require(!m_locator.Running(), "Stop ends the search at the next tick");
            }
        } else {
            ++m_configurationTicks;
            m_configurationSends += sends;
            // The first request and each negotiation step may last one full countdown, which gives
            // steps + 1 countdowns of ticks; likewise one first send and at most one more for each
            // step.
            Require(m_configurationTicks <= (Locator::MAX_NEGOTIATION_STEPS + 1) *
                                                Locator::EXCHANGE_TICKS &&
                        m_configurationSends <= 1 + Locator::MAX_NEGOTIATION_STEPS,
                    "a configuration ends within its bound of negotiation steps");
            if (!m_locator.Running()) {
                Require(m_locator.Target().m_strPassword.empty(),
                        "the password is wiped when its configuration ends");
            }
        }
        // A Stop is owed to the very next tick only, so it is cleared once that tick has been
        // checked.
        m_stopClicked = false;
    }

    Datagram Shape(DatagramShape shape, std::uint8_t macIndex) const {
        if (shape == DatagramShape::SearchAnswer) {
            const DeviceRecord answer = test::DeviceAnswer(OP_SEARCH, DeviceMac(macIndex));
            return {answer.bytes().begin(), answer.bytes().end()};
        }
        if (shape == DatagramShape::Announcement) {
            // Bytes other than the MAC and the description stay zero; the location thus reads as
            // empty, and the description ends at a zero although its own NUL is not copied.
            Datagram bytes(ANNOUNCEMENT_SIZE, 0);
            const MacAddress mac = DeviceMac(macIndex);
            std::copy(mac.begin(), mac.end(), bytes.begin() + ann::mac.offset);
            const std::string_view description = "Fernwick 100 legacy";
            std::copy(description.begin(), description.end(),
                      bytes.begin() + ann::description.offset);
            return bytes;
        }
        // A configure answer to the record last sent: during a search, that
        // is one under the search request's all-zero MAC.
        DeviceRecord answer = m_locator.Target().m_record;
        // The copy keeps the MAC and the other values of the request, so the answer fits it;
        // opcode and tag turn it from the tool's record into a device's.
        answer.set_opcode(OP_CONFIGURE);
        answer.set_tag(DEVICE_TAG);
        if (shape == DatagramShape::NewNonce) {
            std::string nonce = answer.nonce();
            // Only the first character is raised, so a nonce 7abc becomes 8abc and differs from
            // the one last sent; an empty one becomes 1.
            nonce = nonce.empty() ? "1" : static_cast<char>(nonce[0] + 1) + nonce.substr(1);
            answer.set_nonce(nonce);
        } else if (shape == DatagramShape::EmptyDigest) {
            // A text ends at its first NUL, so zeroing one byte is enough to make the digest read
            // as empty. It is done on the bytes because the digest has no setter.
            answer.bytes()[rec::digest.offset] = 0;
        }
        // Stamping comes after all changes, since a field set later would leave the checksum
        // wrong.
        StampChecksum(answer);
        return {answer.bytes().begin(), answer.bytes().end()};
    }

    void QueueShaped(FuzzInput& input) {
        // One byte gives both choices: the remainder picks the shape, the quotient the device.
        // With five shapes, for example, 13 would mean shape 3 and index 2.
        const std::uint8_t shapeByte = input.Byte();
        constexpr auto shapes = static_cast<std::uint8_t>(DatagramShape::COUNT);
        const auto shape = static_cast<DatagramShape>(shapeByte % shapes);
        Datagram bytes = Shape(shape, static_cast<std::uint8_t>(shapeByte / shapes));
        const std::string sender = "10.77.1." + std::to_string(input.Byte());
        const int mutations = input.Byte() % (MAX_MUTATIONS + 1);
        for (int i = 0; i < mutations; ++i) {
            // No shape is empty, so the remainder is always defined and the position lies inside
            // the datagram.
            const std::size_t at = input.Word() % bytes.size();
            bytes[at] = input.Byte();
        }
        // The byte is read before the length is looked at, so all shapes use up the same input
        // here. A new stamp lets changed fields get past the checksum test; without it the same
        // changes exercise the refusal.
        if ((input.Byte() & RESTAMP) != 0 && bytes.size() == RECORD_SIZE) {
            DeviceRecord record(
                std::span<const std::uint8_t, RECORD_SIZE>(bytes.data(), RECORD_SIZE));
            StampChecksum(record);
            bytes.assign(record.bytes().begin(), record.bytes().end());
        }
        m_socket.Queue(std::move(bytes), sender);
    }

    // Runs after every click and every tick. It compares the window with the locator's own state,
    // so a change the locator forgot to show is found at the step that made it.
    void CheckState() {
        const int countdown = m_locator.Countdown();
        Require(countdown >= 0 && countdown <= Locator::EXCHANGE_TICKS,
                "the countdown lies within 0..50");
        Require((countdown != 0) == m_window.ticking,
                "the countdown is non-zero exactly while the tick runs");

        std::vector<MacAddress> macs;
        for (const DeviceEntry& entry : m_locator.Devices()) {
            macs.push_back(entry.m_record.mac());
        }
        // Sorting puts equal addresses side by side, which is the only place adjacent_find looks.
        std::sort(macs.begin(), macs.end());
        Require(std::adjacent_find(macs.begin(), macs.end()) == macs.end(),
                "no two listed devices share a MAC");

        const bool running = m_locator.Running();
        Require(m_window.configureEnabled == (!running && !m_locator.Devices().empty()),
                "Configure is enabled exactly while idle with a device listed");
        const bool searching = running && m_locator.Target().m_record.opcode() == OP_SEARCH;
        const bool configuring = running && !searching;
        Require(m_window.searchCaption == (searching ? texts::STOP_CAPTION : texts::SEARCH_CAPTION),
                "the Search button reads Stop exactly while a search runs");
        Require(m_window.searchEnabled == !configuring,
                "the Search button is disabled exactly while a configuration runs");

        Require(m_window.shown == m_locator.Transcript(), "the window shows the transcript");
        CheckTranscriptLines(m_locator.Transcript(), searching);
        // The list must be known to hold an entry before its last one is read, so the emptiness
        // test comes first.
        Require(!m_window.progress.empty() && m_window.progress.back() >= 0 &&
                    m_window.progress.back() <= 100,
                "the progress lies within 0..100");

        // The position is kept between calls, so each datagram is checked once, however long the
        // list of sent ones grows.
        for (; m_checkedSends < m_socket.Sent().size(); ++m_checkedSends) {
            const auto& sent = m_socket.Sent()[m_checkedSends].bytes;
            Require(sent.size() == RECORD_SIZE, "a record sent has 304 bytes");
            // The fixed-size span needs exactly this many bytes behind its pointer, which the
            // length check just above has established.
            const DeviceRecord record(
                std::span<const std::uint8_t, RECORD_SIZE>(sent.data(), RECORD_SIZE));
            Require(VerifyChecksum(record) && record.tag() == TOOL_TAG,
                    "a record sent carries the tool tag and a valid checksum");
        }
    }

    // Device texts are escaped, so every line end is the exchanges' own: no
    // control character but CR LF pairs. And during a search no result of a
    // configure answer stands in the transcript.
    static void CheckTranscriptLines(const std::string& transcript, bool searching) {
        for (std::size_t i = 0; i < transcript.size(); ++i) {
            // Without the cast, bytes from 0x80 up could be negative where char is signed, and
            // they would count as smaller than 0x20.
            const auto c = static_cast<std::uint8_t>(transcript[i]);
            // Besides the ASCII controls these are the five bytes to which Windows-1252 assigns no
            // printable character; its other bytes from 0x80 up are ordinary characters.
            const bool control = c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F ||
                                 c == 0x90 || c == 0x9D;
            if (c == '\r') {
                Require(i + 1 < transcript.size() && transcript[i + 1] == '\n',
                        "a CR in the transcript ends a line");
                // The LF of a pair is skipped here, so a pair passes while a lone LF reaches the
                // other branch and fails as a control character.
                ++i;
            } else {
                Require(!control, "no control character of a device reaches the transcript");
            }
        }
        if (searching) {
            for (const char* result : {texts::CONFIGURED, texts::NEGOTIATING, texts::WRONG_PASSWORD,
                                       texts::NEGOTIATION_INCOMPLETE}) {
                Require(transcript.find(result) == std::string::npos,
                        "configuration answers change nothing during a search");
            }
        }
    }

    // The window and the socket are declared before the locator because its constructor receives
    // them; they are built first and destroyed after it.
    TranscriptCheckingWindow m_window;
    test::ScriptedEndpoint m_socket;
    Locator m_locator;
    DialogAnswers m_answers;
    // The index of the first sent datagram not yet checked.
    std::size_t m_checkedSends = 0;
    bool m_stopClicked = false;  // Stop, since the last tick
    int m_configurationTicks = 0;
    std::size_t m_configurationSends = 0;
};

}  // namespace
}  // namespace fernwick::fuzz

// Each input gets a harness of its own, so no device, transcript or count carries over from one
// input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fernwick::fuzz::FuzzInput input(std::span<const std::uint8_t>(data, size));
    fernwick::fuzz::ExchangeHarness harness;
    harness.Open();
    // Every round reads at least the byte that names its step, so the input runs out and the loop
    // ends.
    while (!input.Empty()) {
        harness.Run(input);
    }
    return 0;
}
