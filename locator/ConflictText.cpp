#include "locator/ConflictText.h"

#include "protocol/MacText.h"

namespace fernwick {
namespace {

// A host that answers from many forged sources gets no longer a text for it.
constexpr std::size_t MAX_NAMED = 4;

// "A", "A and B", "A, B and C"; beyond MAX_NAMED, "A, B, C, D and 5 more".
std::string ListOf(const std::vector<std::string>& addresses) {
    const std::size_t named = addresses.size() > MAX_NAMED ? MAX_NAMED : addresses.size();
    std::string list;
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) {
            list += i + 1 == addresses.size() ? " and " : ", ";
        }
        list += addresses[i];
    }
    if (named < addresses.size()) {
        list += " and " + std::to_string(addresses.size() - named) + " more";
    }
    return list;
}

}  // namespace

std::string ConflictText(const MacAddress& mac, const Conflict& conflict) {
    return "Different answers came for the device " + FormatMac(mac) + " from " +
           ListOf(conflict.m_addresses) + ": another host may be answering in its name.";
}

std::string ConflictRefusal(const MacAddress& mac, const Conflict& conflict) {
    return ConflictText(mac, conflict) +
           " Nothing was sent to it; search again when only the device answers.";
}

}  // namespace fernwick
