#pragma once

#include <string>

namespace fernwick {

// The text of an endpoint's LastError(), an errno value, for a message: as
// strerror() gives it on POSIX, in the same words on Windows, whose C runtime
// knows no socket errors.
std::string ErrorText(int error);

}  // namespace fernwick
