#pragma once

#include "protocol/DeviceEntry.h"

namespace fernwick {

// Writes into the record's digest field the 32 lower-case hex digits and NUL
// of MD5(nonce ":" user_name ":" password). Nonce and user name are read from
// the record, so the digest covers exactly the user name on the wire; the
// password never enters the record.
void ComputeDigest(DeviceEntry& entry);

}  // namespace fernwick
