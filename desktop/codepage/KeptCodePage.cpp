/*
 * Turns a chosen code page into its number as text and back through ParseCodePage; no choice
 * becomes an empty text.
 */
#include "desktop/codepage/KeptCodePage.h"

#include "protocol/TextCodePage.h"

namespace fernwick {

std::string KeepingOfCodePage(const std::optional<CodePage>& chosen) {
    return chosen ? std::to_string(chosen->Number()) : std::string();
}

std::optional<CodePage> CodePageOfKept(std::string_view kept) {
    return ParseCodePage(kept);
}

}  // namespace fernwick
