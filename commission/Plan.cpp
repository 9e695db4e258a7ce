/*
 * Joins a problem's place, its column if it has one, and its message into one text.
 */
#include "commission/Plan.h"

namespace fernwick {

std::string ProblemText(const PlanProblem& problem) {
    std::string text = problem.place;
    if (!problem.column.empty()) {
        text += ", column " + problem.column;
    }
    return text + ": " + problem.message;
}

}  // namespace fernwick
