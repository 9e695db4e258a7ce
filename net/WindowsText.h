#pragma once

#include <string>
#include <string_view>

namespace fernwick {

// Between Windows' UTF-16 (command line, console) and the UTF-8 that the
// rest of the program takes. An unpaired surrogate or a malformed byte
// becomes U+FFFD, which the code page check then refuses with its message.
std::string Utf8FromWide(std::wstring_view wide);
std::wstring WideFromUtf8(std::string_view utf8);

}  // namespace fernwick
