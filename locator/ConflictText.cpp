#include "locator/ConflictText.h"

#include "protocol/MacText.h"

namespace fernwick {
namespace {

// "A", "A and B", "A, B and C".
std::string ListOf(const std::vector<std::string>& addresses) {
    std::string list;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (i > 0) {
            list += i + 1 == addresses.size() ? " and " : ", ";
        }
        list += addresses[i];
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
