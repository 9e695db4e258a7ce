#include "protocol/SearchRequest.h"

#include <cstring>

#include "protocol/Checksum.h"

namespace fernwick {

void MakeSearchRequest(DeviceRecord& record, HostNameQuery queryHostName) {
    record = DeviceRecord{};
    // 32 characters and a NUL: what the host name field holds.
    char name[rec::host_name.width] = {};
    if (queryHostName(name, sizeof name) == 0) {
        name[sizeof name - 1] = '\0';
        record.set_host_name(std::string_view(name, std::strlen(name)));
    }
    record.set_tag(TOOL_TAG);
    StampChecksum(record);
}

}  // namespace fernwick
