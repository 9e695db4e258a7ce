#pragma once

#include <cstddef>

namespace fernwick {

// The local computer's host name from the platform's sockets library, in the
// form of gethostname() (a HostNameQuery of MakeSearchRequest): 0 on success,
// non-zero when the name does not fit `length` bytes with its NUL, among
// other failures. With Winsock it needs the sockets layer started first.
int QueryHostName(char* name, std::size_t length);

}  // namespace fernwick
