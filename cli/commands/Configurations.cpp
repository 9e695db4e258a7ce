/*
 * Spreads a list of configurations over a fixed set of endpoints, in one thread and on one shared
 * tick. Each Slot keeps its window, recorder and Locator for the whole run and takes one request
 * after another; the index of its request marks it as busy and says where its answer goes.
 * RunConfigurations fills the free slots, waits one tick, then ticks the busy ones, until none is
 * busy.
 */
#include "cli/commands/Configurations.h"

#include <memory>
#include <ostream>

#include "cli/commands/ConsoleWindow.h"
#include "cli/commands/SendRecorder.h"
#include "cli/output/ConfigureJson.h"
#include "locator/Locator.h"
#include "protocol/SecretWipe.h"

namespace fernwick {
namespace {

// An endpoint with the Locator that runs one configuration on it at a time.
class Slot {
  public:
    explicit Slot(DatagramEndpoint& endpoint)
        : m_discard(nullptr),
          m_window(m_discard),
          m_recorder(endpoint),
          m_locator(m_window, m_recorder) {}

    bool Busy() const { return m_request != NONE; }

    void Start(std::size_t request, const ConfigurationRequest& what, const SecretText& password) {
        DeviceEntry entry = *what.configured;
        password.CopyInto(entry.m_strPassword);
        // The recorder counts over the slot's whole life, so the count is noted before OnConfigure
        // can send. If it stands at 3 here and at 5 when the exchange ends, two records were sent
        // and the device negotiated.
        m_sentBefore = m_recorder.Sent(OP_CONFIGURE);
        m_request = request;
        m_locator.OnConfigure(*what.found, std::move(entry));
        WipeText(entry.m_strPassword);  // what the move may have left behind
    }

    // One tick; the answer once the exchange ended, into `answers`.
    void Tick(std::vector<ConfigurationAnswer>& answers) {
        m_locator.OnTimer();
        if (m_window.Ticking()) {
            return;
        }
        // A second record sent means that the device asked for a new digest.
        const bool negotiated = m_recorder.Sent(OP_CONFIGURE) - m_sentBefore > 1;
        answers[m_request] = OutcomeOf(m_locator.LastConfigureAnswer(), negotiated);
        m_request = NONE;
    }

  private:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    // The order matters: members are built as declared, and the window refers to the stream, the
    // Locator to the window and the recorder.
    std::ostream m_discard;
    ConsoleWindow m_window;
    SendRecorder m_recorder;
    Locator m_locator;
    std::size_t m_request = NONE;
    int m_sentBefore = 0;
};

}  // namespace

std::vector<ConfigurationAnswer> RunConfigurations(std::span<const ConfigurationRequest> requests,
                                                   const SecretText& password,
                                                   std::span<DatagramEndpoint* const> endpoints,
                                                   const TickPace& pace) {
    std::vector<ConfigurationAnswer> answers(requests.size(), ConfigurationAnswer::NoAnswer);
    std::vector<std::unique_ptr<Slot>> slots;
    for (DatagramEndpoint* endpoint : endpoints) {
        // Held by pointer because a Slot's members refer to one another, so it must not move when
        // the vector grows.
        slots.push_back(std::make_unique<Slot>(*endpoint));
    }
    std::size_t next = 0;
    for (;;) {
        bool busy = false;
        for (auto& slot : slots) {
            if (!slot->Busy() && next < requests.size()) {
                slot->Start(next, requests[next], password);
                ++next;
            }
            busy = busy || slot->Busy();
        }
        // A slot is busy as soon as it starts, so none busy means that no request is left. Without
        // endpoints, this returns NoAnswer for each request at once.
        if (!busy) {
            return answers;
        }
        pace();
        for (auto& slot : slots) {
            if (slot->Busy()) {
                slot->Tick(answers);
            }
        }
    }
}

}  // namespace fernwick
