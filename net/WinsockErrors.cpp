/*
 * Translates Winsock error codes to errno values, and errno values to message text, by scanning
 * one table from the front. ErrnoFromWinsock searches the Winsock column and ErrorText the errno
 * column, so a code should pass through the first before it reaches the second. A code that the
 * table lacks still gets a message, because the first function leaves it unchanged and the second
 * recognises it by its range.
 */
#include "net/WinsockErrors.h"

#include <winsock2.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "net/ErrorText.h"

namespace fernwick {
namespace {

// One row serves both lookups, so a new error needs all three values. The text is a string literal
// and needs no freeing.
struct ErrorPair {
    int wsa;
    int posix;
    // As glibc words it: the C runtime's strerror() knows none of the socket
    // errors, and the message should read the same on both platforms.
    const char* text;
};

// The BSD socket errors Winsock renames (WSABASEERR + the BSD number), with
// the value MinGW's <errno.h> gives them.
constexpr std::array<ErrorPair, 32> ERRORS{{
    {WSAEINTR, EINTR, "Interrupted system call"},
    {WSAEBADF, EBADF, "Bad file descriptor"},
    {WSAEACCES, EACCES, "Permission denied"},
    {WSAEFAULT, EFAULT, "Bad address"},
    {WSAEINVAL, EINVAL, "Invalid argument"},
    {WSAEMFILE, EMFILE, "Too many open files"},
    {WSAEWOULDBLOCK, EWOULDBLOCK, "Resource temporarily unavailable"},
    {WSAEINPROGRESS, EINPROGRESS, "Operation now in progress"},
    {WSAEALREADY, EALREADY, "Operation already in progress"},
    {WSAENOTSOCK, ENOTSOCK, "Socket operation on non-socket"},
    {WSAEDESTADDRREQ, EDESTADDRREQ, "Destination address required"},
    {WSAEMSGSIZE, EMSGSIZE, "Message too long"},
    {WSAEPROTOTYPE, EPROTOTYPE, "Protocol wrong type for socket"},
    {WSAENOPROTOOPT, ENOPROTOOPT, "Protocol not available"},
    {WSAEPROTONOSUPPORT, EPROTONOSUPPORT, "Protocol not supported"},
    {WSAEOPNOTSUPP, EOPNOTSUPP, "Operation not supported"},
    {WSAEAFNOSUPPORT, EAFNOSUPPORT, "Address family not supported by protocol"},
    {WSAEADDRINUSE, EADDRINUSE, "Address already in use"},
    {WSAEADDRNOTAVAIL, EADDRNOTAVAIL, "Cannot assign requested address"},
    {WSAENETDOWN, ENETDOWN, "Network is down"},
    {WSAENETUNREACH, ENETUNREACH, "Network is unreachable"},
    {WSAENETRESET, ENETRESET, "Network dropped connection on reset"},
    {WSAECONNABORTED, ECONNABORTED, "Software caused connection abort"},
    {WSAECONNRESET, ECONNRESET, "Connection reset by peer"},
    {WSAENOBUFS, ENOBUFS, "No buffer space available"},
    {WSAEISCONN, EISCONN, "Transport endpoint is already connected"},
    {WSAENOTCONN, ENOTCONN, "Transport endpoint is not connected"},
    {WSAETIMEDOUT, ETIMEDOUT, "Connection timed out"},
    {WSAECONNREFUSED, ECONNREFUSED, "Connection refused"},
    {WSAELOOP, ELOOP, "Too many levels of symbolic links"},
    {WSAENAMETOOLONG, ENAMETOOLONG, "File name too long"},
    {WSAEHOSTUNREACH, EHOSTUNREACH, "No route to host"},
}};

}  // namespace

int ErrnoFromWinsock(int wsaError) {
    for (const ErrorPair& pair : ERRORS) {
        // WSAEMSGSIZE, 10040, matches its row and gives EMSGSIZE, the value that EndpointGroup
        // tests for.
        if (pair.wsa == wsaError) {
            return pair.posix;
        }
    }
    // WSANOTINITIALISED has no row, so 10093 comes back as 10093.
    return wsaError;
}

std::string ErrorText(int error) {
    // The table is asked before strerror(), so that socket errors get its wording.
    for (const ErrorPair& pair : ERRORS) {
        if (pair.posix == error) {
            return pair.text;
        }
    }
    // Winsock codes start at WSABASEERR, 10000, far above the errno values. An untranslated 10093
    // therefore ends here as "Windows Sockets error 10093".
    if (error >= WSABASEERR) {
        return "Windows Sockets error " + std::to_string(error);
    }
    // Ordinary errno values without a row, such as ENOMEM or EIO, are left to the C runtime.
    return std::strerror(error);
}

}  // namespace fernwick
