#pragma once

#include <string>

#include "cli/commands/Commands.h"

namespace fernwick::test {

// A PasswordReader as if `text` had been typed: it in the buffer, no refusal.
inline PasswordReader TypedPassword(std::string text) {
    return [text = std::move(text)](SecretText& password) -> std::optional<std::string> {
        for (const char c : text) {
            password.Append(c);
        }
        return std::nullopt;
    };
}

}  // namespace fernwick::test
