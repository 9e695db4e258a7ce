/*
 * Chooses the reader of a plan by its first character after a byte order mark and blanks. Anything
 * but "{" goes to the CSV reader, an empty text included.
 */
#include "commission/ReadPlan.h"

namespace fernwick {

bool IsJsonPlan(std::string_view text) {
    if (text.starts_with(UTF8_BYTE_ORDER_MARK)) {
        text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

PlanReading ReadPlan(std::string_view text) {
    return IsJsonPlan(text) ? ReadPlanJson(text) : ReadPlanCsv(text);
}

}  // namespace fernwick
