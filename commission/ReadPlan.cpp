#include "commission/ReadPlan.h"

namespace fernwick {

PlanReading ReadPlan(std::string_view text) {
    std::string_view start = text;
    if (start.starts_with(UTF8_BYTE_ORDER_MARK)) {
        start.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
    }
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    const bool json = first != std::string_view::npos && start[first] == '{';
    return json ? ReadPlanJson(text) : ReadPlanCsv(text);
}

}  // namespace fernwick
