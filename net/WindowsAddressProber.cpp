// The prober on Windows: the IP Helper's best route to each address, then
// SendARP, which resolves an address on its link without privileges.
#include <winsock2.h>
// after winsock2.h, which it needs
#include <iphlpapi.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "net/AddressProber.h"
#include "net/LinkProbing.h"
#include "net/WindowsAddressPlaces.h"

namespace fernwick {
namespace {

// SendARP waits for its answer; so many threads wait at once that a batch
// of a plan's size takes one wait.
constexpr std::size_t MOST_AT_ONCE = 256;

LinkAnswer SendArp(std::uint32_t address) {
    ULONG hardware[2] = {};
    ULONG length = 6;
    const DWORD result = ::SendARP(::htonl(address), 0, hardware, &length);
    if (result == NO_ERROR && length == 6) {
        LinkAnswer held{LinkAnswer::Kind::Held, {}, ""};
        std::memcpy(held.holder.data(), hardware, 6);
        return held;
    }
    // No answer: ERROR_BAD_NET_NAME since Vista, ERROR_GEN_FAILURE before.
    if (result == ERROR_BAD_NET_NAME || result == ERROR_GEN_FAILURE) {
        return {};
    }
    if (result == ERROR_NOT_SUPPORTED) {  // Wine's, for one
        return {LinkAnswer::Kind::Failed, {}, "this system has no SendARP"};
    }
    return {LinkAnswer::Kind::Failed, {}, "SendARP failed with " + SystemErrorText(result)};
}

ProbeMeans AskBySendArp(std::span<const LinkQuestion> questions, std::vector<LinkAnswer>& answers) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < questions.size(); i = next++) {
            answers[i] = SendArp(questions[i].address);
        }
    };
    std::vector<std::thread> workers;
    const std::size_t wanted = std::min(questions.size(), MOST_AT_ONCE) - 1;
    try {
        while (workers.size() < wanted) {
            workers.emplace_back(work);
        }
    } catch (const std::system_error&) {
        // Fewer threads than wanted: those there are share the batch.
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
    return ProbeMeans::SendArp;
}

}  // namespace

std::unique_ptr<AddressProber> MakeAddressProber() {
    return std::make_unique<PlatformProber<WindowsAddressPlaces, AskBySendArp>>();
}

}  // namespace fernwick
