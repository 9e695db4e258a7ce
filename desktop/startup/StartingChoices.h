#pragma once

#include <optional>

#include "desktop/startup/LocatorOptions.h"
#include "net/InterfaceChoice.h"
#include "protocol/CodePage.h"

namespace fernwick {

// What a desktop window's menu choices start with.
struct StartingChoices {
    InterfaceChoice searchOn;
    std::optional<CodePage> codePage;  // none: the system's

    friend bool operator==(const StartingChoices&, const StartingChoices&) = default;
};

// Each choice the command line `run` made, for this run alone; else the one
// `kept` for the user; else the routing's and the system's code page.
StartingChoices ChoicesAtStart(const LocatorOptions& run, const StartingChoices& kept);

}  // namespace fernwick
