/*
 * Hands the query to gethostname() and returns its result unchanged.
 */
#include <unistd.h>

#include "net/HostName.h"

namespace fernwick {

int QueryHostName(char* name, std::size_t length) {
    return ::gethostname(name, length);
}

}  // namespace fernwick
