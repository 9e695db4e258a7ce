#pragma once

#include <cstddef>

#include "protocol/DeviceRecord.h"

namespace fernwick {

// The platform's host name query, in the form of gethostname(): 0 on success.
// The protocol itself asks no system: the caller hands in the query
// (QueryHostName of net/ in the program).
using HostNameQuery = int (*)(char* name, std::size_t length);

// Turns `record` into a search request: all zero but the local host name,
// the tool tag and the checksum. A failed host name query (a name longer than
// 32 characters, say) leaves the host name zero; the request is formed all
// the same.
void MakeSearchRequest(DeviceRecord& record, HostNameQuery queryHostName);

}  // namespace fernwick
