#pragma once

#include "net/InterfaceChoice.h"

namespace fernwick {

// The "Search on" choice in the user's registry key
// HKEY_CURRENT_USER\Software\Fernwick\Fernwick Locator, so that it holds for
// the next run. Nothing kept, or nothing readable, is the routing's choice; a
// choice that cannot be written holds for this run.
InterfaceChoice KeptSearchOn();
void KeepSearchOn(const InterfaceChoice& choice);

}  // namespace fernwick
