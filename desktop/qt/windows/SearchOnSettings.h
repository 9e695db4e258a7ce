#pragma once

#include "net/InterfaceChoice.h"

namespace fernwick {

// The "Search on" choice in the user's settings (QSettings: on Linux
// ~/.config/Fernwick/fernwick-locator.conf), so that it holds for the next
// run. Nothing kept reads as the routing's choice.
InterfaceChoice KeptSearchOn();
void KeepSearchOn(const InterfaceChoice& choice);

}  // namespace fernwick
