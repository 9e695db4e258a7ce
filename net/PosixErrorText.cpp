/*
 * Copies the C library's wording for the error into a string.
 */
#include "net/ErrorText.h"

#include <cstring>

namespace fernwick {

std::string ErrorText(int error) {
    return std::strerror(error);
}

}  // namespace fernwick
