#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commission/PlanColumns.h"

// A plan as read from its file, before any cell is checked: what each row
// gives for each column.
namespace fernwick {

// One thing wrong with a plan, named where the user finds it.
struct PlanProblem {
    std::string place;   // "line 3" in a CSV plan, "device 3" in a JSON one
    std::string column;  // the column's name, or empty for the whole row
    std::string message;

    friend bool operator==(const PlanProblem&, const PlanProblem&) = default;
};

// "line 3, column location: Please enter no more than 39 characters." The
// column and the place come from the user's file: a front end escapes the
// text as it escapes every text it did not write itself.
std::string ProblemText(const PlanProblem& problem);

struct PlanRow {
    std::string place;
    // By PlanColumn. Nothing where the row gives no value, which keeps the
    // device's own; otherwise UTF-8 as the file gives it, an empty text
    // included.
    std::array<std::optional<std::string>, PLAN_COLUMN_COUNT> cells;

    const std::optional<std::string>& Cell(PlanColumn column) const {
        return cells[static_cast<std::size_t>(column)];
    }
    std::optional<std::string>& Cell(PlanColumn column) {
        return cells[static_cast<std::size_t>(column)];
    }
};

// The rows read, and what kept the file from being read as a plan.
struct PlanReading {
    std::vector<PlanRow> rows;
    std::vector<PlanProblem> problems;
};

}  // namespace fernwick
