#include "protocol/TextCodePage.h"

#include <charconv>

namespace fernwick {
namespace {

CodePage& Chosen() {
    static CodePage chosen = HostCodePage();
    return chosen;
}

}  // namespace

CodePage TextCodePage() {
    return Chosen();
}

void UseTextCodePage(CodePage codePage) {
    Chosen() = codePage;
}

std::optional<CodePage> ParseCodePage(std::string_view text) {
    unsigned number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || text.front() == '+' || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return CodePage::Find(number);
}

std::string OutsideCodePageMessage() {
    return "Please enter only characters of the " + TextCodePage().Name() + " code page.";
}

}  // namespace fernwick
