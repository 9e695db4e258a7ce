/*
 * Marks a text by its first character alone. An apostrophe is among the marked characters, so
 * dropping one on reading restores what ToSpreadsheetCell was given.
 */
#include "commission/SpreadsheetText.h"

namespace fernwick {
namespace {

constexpr char TEXT_MARK = '\'';

bool NeedsMark(std::string_view text) {
    // Emptiness is tested first, because front() must not be called on an empty view.
    return text.empty() ||
           std::string_view("=+-@\t\r'").find(text.front()) != std::string_view::npos;
}

}  // namespace

std::string ToSpreadsheetCell(std::string_view text) {
    return NeedsMark(text) ? TEXT_MARK + std::string(text) : std::string(text);
}

std::string FromSpreadsheetCell(std::string_view cell) {
    if (!cell.empty() && cell.front() == TEXT_MARK) {
        cell.remove_prefix(1);
    }
    return std::string(cell);
}

}  // namespace fernwick
