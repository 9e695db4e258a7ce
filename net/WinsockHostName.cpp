#include <winsock2.h>

#include <climits>

#include "net/HostName.h"

namespace fernwick {

int QueryHostName(char* name, std::size_t length) {
    // Winsock takes the length as an int; no caller asks for more than that.
    if (length > INT_MAX) {
        return SOCKET_ERROR;
    }
    return ::gethostname(name, static_cast<int>(length));
}

}  // namespace fernwick
