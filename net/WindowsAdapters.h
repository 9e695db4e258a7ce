#pragma once

#include <winsock2.h>
// after winsock2.h, which it needs
#include <iphlpapi.h>

#include <vector>

namespace fernwick {

// The IP Helper's adapters with their unicast addresses, in `buffer` as
// IP_ADAPTER_ADDRESSES entries; ERROR_SUCCESS, ERROR_NO_DATA without any, or
// why not. The list may grow between the call that sizes it and the one that
// fills it, so it is asked a few times.
ULONG ListAdapters(std::vector<unsigned char>& buffer);

inline const IP_ADAPTER_ADDRESSES* FirstAdapter(const std::vector<unsigned char>& buffer) {
    return buffer.empty() ? nullptr : reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data());
}

}  // namespace fernwick
