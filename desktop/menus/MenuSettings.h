#pragma once

#include <optional>

#include "net/InterfaceChoice.h"
#include "protocol/CodePage.h"

namespace fernwick {

// The choices of the window's menu where each toolkit keeps the user's
// settings, so that they hold for the next run: Qt's settings (on Linux
// ~/.config/Fernwick/fernwick-locator.conf), the registry key
// HKEY_CURRENT_USER\Software\Fernwick\Fernwick Locator on Windows. Nothing
// kept, or nothing readable, is the routing's choice and the system's code
// page; a choice that cannot be written holds for this run.
InterfaceChoice KeptSearchOn();
void KeepSearchOn(const InterfaceChoice& choice);
std::optional<CodePage> KeptCodePage();
void KeepCodePage(const std::optional<CodePage>& choice);

}  // namespace fernwick
