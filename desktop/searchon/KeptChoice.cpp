#include "desktop/searchon/KeptChoice.h"

namespace fernwick {
namespace {

constexpr char ROUTING[] = "routing";
constexpr char ALL[] = "all";
constexpr char INTERFACE[] = "interface";

}  // namespace

KeptChoice KeepingOf(const InterfaceChoice& choice) {
    if (choice.all) {
        return {ALL, {}};
    }
    if (choice.names.size() == 1) {
        return {INTERFACE, choice.names.front()};
    }
    return {ROUTING, {}};
}

InterfaceChoice ChoiceOfKept(const KeptChoice& kept) {
    if (kept.kind == ALL) {
        return {{}, true};
    }
    if (kept.kind == INTERFACE && !kept.name.empty()) {
        return {{kept.name}, false};
    }
    return {};
}

}  // namespace fernwick
