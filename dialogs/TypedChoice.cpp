#include "dialogs/TypedChoice.h"

#include <algorithm>
#include <cstdint>

#include "dialogs/SortedChoiceList.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

// Space, the C0 blanks and the no-break space (0xA0).
bool IsBlank(char c) {
    // Unsigned, because a negative char would not compare equal to 0xA0.
    const auto byte = static_cast<std::uint8_t>(c);
    return byte == ' ' || (byte >= '\t' && byte <= '\r') || byte == 0xA0;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return TextCodePage().Lower(static_cast<std::uint8_t>(x)) ==
               TextCodePage().Lower(static_cast<std::uint8_t>(y));
    });
}

}  // namespace

int ChoiceOfTypedText(std::span<const std::string> items, std::string_view typed) {
    typed = Trimmed(typed);
    if (typed.empty()) {
        return SortedChoiceList::NO_POSITION;
    }
    int beginsWithTyped = SortedChoiceList::NO_POSITION;
    int beginnings = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view item = items[i];
        // A full match wins at once, even when longer items beginning with the text were already
        // counted.
        if (SameLetters(item, typed)) {
            return static_cast<int>(i);
        }
        if (item.size() > typed.size() && SameLetters(item.substr(0, typed.size()), typed)) {
            // Holds the latest such item, which is the sole one if the count ends at 1.
            beginsWithTyped = static_cast<int>(i);
            ++beginnings;
        }
    }
    return beginnings == 1 ? beginsWithTyped : SortedChoiceList::NO_POSITION;
}

}  // namespace fernwick
