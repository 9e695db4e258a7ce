#pragma once

namespace fernwick {

// The errno value for a Windows Sockets error code (WSAEWOULDBLOCK is
// EWOULDBLOCK, WSAEMSGSIZE is EMSGSIZE, ...), so that the exchanges see the
// codes of every platform's endpoint alike. A code without an errno
// counterpart (WSANOTINITIALISED, say) comes back unchanged.
int ErrnoFromWinsock(int wsaError);

}  // namespace fernwick
