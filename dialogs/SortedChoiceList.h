#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The list of the device selection's combo box: a list that sorts its items
// as they are added, each item carrying an item value (the caller's index of
// its label) that stays with it when later insertions move it. A front end
// asks Add where to insert each label into its own widget, and asks ValueAt
// which index the chosen position stands for.
namespace fernwick {

class SortedChoiceList {
  public:
    // A position that selects nothing: after the user has typed into the
    // combo box's text field, or in an empty list.
    static constexpr int NO_POSITION = -1;

    // Label i of `labels` with item value i, added from 0 upwards.
    static SortedChoiceList FromLabels(const std::vector<std::string>& labels);

    // Inserts `text` at its sorted position and returns that position; the
    // items at and behind it move one position back. Ascending alphabetical
    // order, as a sorted Windows combo box keeps it: letters compare without
    // regard to case (the code page's capitals as their small letters), other
    // bytes by value; a text equal to items already listed goes behind them.
    int Add(std::string text, std::size_t value);

    int Count() const { return static_cast<int>(m_items.size()); }

    // The text at `position`; empty for a position outside the list.
    std::string_view Text(int position) const;

    // The item value at `position`, or nothing for NO_POSITION or any other
    // position outside the list: no choice, never an index of the caller's.
    std::optional<std::size_t> ValueAt(int position) const;

    // The position selected when the dialog opens: 0, the first text in
    // sorted order, or NO_POSITION when the list is empty.
    int InitialPosition() const { return m_items.empty() ? NO_POSITION : 0; }

  private:
    struct Item {
        std::string text;
        std::size_t value;
    };

    bool Holds(int position) const { return position >= 0 && position < Count(); }

    std::vector<Item> m_items;
};

}  // namespace fernwick
