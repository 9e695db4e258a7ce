#pragma once

#include <span>
#include <string>
#include <string_view>

// What the text typed into the device selection's combo box chooses, when the
// typing has left no list item selected.
namespace fernwick {

// The position among `items` (the list's texts in list order, bytes of
// the code page) that `typed` names: the item whose text it is, or else the one item
// whose text begins with it. Blanks around the typed text do not count, and
// letters compare without regard to case (the code page's capitals as their
// small letters). -1 (SortedChoiceList::NO_POSITION) when it names no item or
// begins more than one, and for an empty text.
int ChoiceOfTypedText(std::span<const std::string> items, std::string_view typed);

}  // namespace fernwick
