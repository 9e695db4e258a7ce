#include "dialogs/SortedChoiceList.h"

#include <algorithm>
#include <cstdint>

namespace fernwick {
namespace {

// Windows-1252 capitals map to their small letters; every other byte stays.
// The multiplication sign (0xD7) sits among the capitals but has no case.
std::uint8_t FoldCase(char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
        return static_cast<std::uint8_t>(byte + 0x20);
    }
    switch (byte) {
        case 0x8A:  // S caron
        case 0x8C:  // OE
        case 0x8E:  // Z caron
            return static_cast<std::uint8_t>(byte + 0x10);
        case 0x9F:  // Y diaeresis
            return 0xFF;
        default:
            return byte;
    }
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
    const auto place = std::upper_bound(
        m_items.begin(), m_items.end(), text,
        [](const std::string& added, const Item& item) { return SortsBefore(added, item.text); });
    const auto position = m_items.insert(place, Item{std::move(text), value});
    return static_cast<int>(position - m_items.begin());
}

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
