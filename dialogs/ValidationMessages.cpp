/*
 * Fills numbers into the toolkit's message patterns; both message functions pass theirs to one
 * helper in placeholder order.
 */
#include "dialogs/ValidationMessages.h"

#include <vector>

namespace fernwick {
namespace {

// The toolkit's string table texts hold %1 and %2, each once, for the numbers.
std::string FillPlaceholders(std::string pattern, const std::vector<std::uint64_t>& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Marks count from 1: for 0 and 65535, "%1" becomes "0", then "%2" becomes "65535". An
        // inserted number holds no percent sign, so it adds no new mark, and a mark that is not
        // found is skipped.
        const std::string mark = "%" + std::to_string(i + 1);
        if (const auto at = pattern.find(mark); at != std::string::npos) {
            pattern.replace(at, mark.size(), std::to_string(numbers[i]));
        }
    }
    return pattern;
}

}  // namespace

std::string TooManyCharactersMessage(std::size_t limit) {
    return FillPlaceholders("Please enter no more than %1 characters.", {limit});
}

std::string OutOfRangeMessage(std::uint32_t low, std::uint32_t high) {
    return FillPlaceholders("Please enter an integer between %1 and %2.", {low, high});
}

}  // namespace fernwick
