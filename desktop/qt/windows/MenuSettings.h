#pragma once

#include <optional>

#include "net/InterfaceChoice.h"
#include "protocol/CodePage.h"

namespace fernwick {

// The choices of the window's menu in the user's settings (QSettings: on
// Linux ~/.config/Fernwick/fernwick-locator.conf), so that they hold for the
// next run. Nothing kept reads as the routing's choice and the system's code
// page.
InterfaceChoice KeptSearchOn();
void KeepSearchOn(const InterfaceChoice& choice);
std::optional<CodePage> KeptCodePage();
void KeepCodePage(const std::optional<CodePage>& choice);

}  // namespace fernwick
