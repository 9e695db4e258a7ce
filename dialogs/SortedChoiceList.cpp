#include "dialogs/SortedChoiceList.h"

#include <algorithm>
#include <cstdint>

#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

// Case-insensitive, as a sorted list box compares.
std::uint8_t FoldCase(char c) {
    return TextCodePage().Lower(static_cast<std::uint8_t>(c));
}

bool SortsBefore(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return FoldCase(x) < FoldCase(y); });
}

}  // namespace

SortedChoiceList SortedChoiceList::FromLabels(const std::vector<std::string>& labels) {
    SortedChoiceList list;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        list.Add(labels[i], i);
    }
    return list;
}

int SortedChoiceList::Add(std::string text, std::size_t value) {
    // upper_bound finds the first item that sorts after the text, so equal texts keep their order
    // of adding: "beta", "Alpha", "alpha" return positions 0, 0, 1 and leave the values in the
    // order 1, 2, 0.
    const auto place = std::upper_bound(
        m_items.begin(), m_items.end(), text,
        [](const std::string& added, const Item& item) { return SortsBefore(added, item.text); });
    const auto position = m_items.insert(place, Item{std::move(text), value});
    return static_cast<int>(position - m_items.begin());
}

// The view points into the stored item, so a later Add can invalidate it.
std::string_view SortedChoiceList::Text(int position) const {
    if (!Holds(position)) {
        return {};
    }
    return m_items[static_cast<std::size_t>(position)].text;
}

std::optional<std::size_t> SortedChoiceList::ValueAt(int position) const {
    if (!Holds(position)) {
        return std::nullopt;
    }
    return m_items[static_cast<std::size_t>(position)].value;
}

}  // namespace fernwick
