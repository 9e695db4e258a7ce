#pragma once

#include <string>

#include "protocol/DeviceEntry.h"

namespace fernwick {

// The restore file of a plan: `found`, the planned devices as the search
// found them, in the plan's own form, so that applying it puts them back.
// CSV: RestoreCsv. JSON: {"devices": [...]}, each device as DeviceObject
// writes it with "ip_address_shared" after it, as SharedAddresses says.
// Neither holds a password.
std::string RestoreText(const DeviceList& found, bool json);

}  // namespace fernwick
