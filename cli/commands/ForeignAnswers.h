#pragma once

#include <ostream>
#include <string>

#include "locator/Locator.h"

// What `fernwick` says on stderr of the answers that another host may have
// sent in a device's name, beside a command's output.
namespace fernwick {

// After a search: one line for each listed device heard in two different
// answers, in list order.
void ReportConflicts(const Locator& locator, std::ostream& err);

// After a configuration: one line for each sender whose answers with the
// target's MAC were ignored, in order of arrival.
void ReportIgnoredAnswers(const Locator& locator, std::ostream& err);

// The word for what an ignored answer said, as the JSON documents write it:
// "accepted", "refused" or "new nonce".
const char* IgnoredAnswerWord(ConfigureAnswer said);

}  // namespace fernwick
