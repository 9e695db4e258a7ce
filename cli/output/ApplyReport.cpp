/*
 * Renders device reports as text lines, an aligned table or JSON. The text and table forms share
 * OutcomeText, AnswerText and ChangesText, so their wording agrees, and both escape control
 * characters as the texts are converted. The JSON form builds its object from the same reports but
 * leaves escaping to PrintJson. A report without an outcome is a dry run, and its result is then
 * worked out from whether a change would be sent.
 */
#include "cli/output/ApplyReport.h"

#include <algorithm>
#include <array>

#include "cli/output/DeviceJson.h"
#include "protocol/MacText.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

constexpr const char* ARROW = " \u2192 ";
constexpr const char* GAP = "  ";

// The value is converted from the device code page before the quotes are added, so the quotes mark
// where a text begins and ends, even an empty one or one with outer spaces.
std::string Shown(const FieldChange& change, const std::string& value) {
    const std::string text = TextCodePage().ToEscapedUtf8(value);
    return IsTextColumn(change.column) ? "\"" + text + "\"" : text;
}

// Changes that are not sent do not count: a device whose changes are all of that kind is reported
// in a dry run as matching, although ChangesText still lists them.
bool Sends(std::span<const FieldChange> changes) {
    return std::any_of(changes.begin(), changes.end(),
                       [](const FieldChange& change) { return change.sent; });
}

// Empty both in a dry run and where no answer came. ApplyText then leaves out the brackets, and
// ApplyTable leaves the cell blank.
std::string AnswerText(const DeviceReport& device) {
    if (!device.outcome || !device.outcome->answer) {
        return {};
    }
    return std::string(AnswerWords(*device.outcome->answer));
}

// The columns a text takes: one for each UTF-8 sequence.
std::size_t Width(const std::string& utf8) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them.
    // The arrow is three bytes, of which only the first is counted, and so takes one column.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    }));
}

}  // namespace

std::string ChangesText(std::span<const FieldChange> changes) {
    if (changes.empty()) {
        return "no change";
    }
    std::string text;
    for (const FieldChange& change : changes) {
        text += text.empty() ? "" : ", ";
        text += std::string(ColumnName(change.column)) + " " + Shown(change, change.from) + ARROW +
                Shown(change, change.to);
        if (!change.sent) {
            text += " (the device's own, not sent)";
        }
    }
    return text;
}

// The outcome must be tested before it is read, since a dry run has none. ApplyJson compares the
// dry-run result with "would change", so that wording must stay the same in both places.
std::string OutcomeText(const DeviceReport& device) {
    if (!device.outcome) {
        return Sends(device.changes) ? "would change" : "already matches";
    }
    const DeviceOutcome& outcome = *device.outcome;
    std::string text(VerdictWords(outcome.verdict));
    // The reason takes precedence: a lost answer is not mentioned here for a device that is not
    // verified, while ApplyJson writes the reason and the lost answer independently.
    if (outcome.verdict == Verdict::NotVerified) {
        text += ": " + ReasonText(outcome);
    } else if (outcome.answer_lost) {
        text += ", its answer lost";
    }
    return text;
}

std::string ApplyText(std::span<const DeviceReport> devices) {
    std::string text;
    for (const DeviceReport& device : devices) {
        text += FormatMac(device.mac) + " " + OutcomeText(device);
        if (const std::string answer = AnswerText(device); !answer.empty()) {
            text += " (" + answer + ")";
        }
        text += ": " + ChangesText(device.changes) + "\n";
    }
    return text;
}

std::string ApplyTable(std::span<const DeviceReport> devices) {
    using Row = std::array<std::string, 4>;
    // The heading is the first row, so it takes part in the width calculation and is printed by
    // the same loop as the devices.
    std::vector<Row> rows{{"MAC", "OUTCOME", "ANSWER", "CHANGES"}};
    for (const DeviceReport& device : devices) {
        rows.push_back({FormatMac(device.mac), OutcomeText(device), AnswerText(device),
                        ChangesText(device.changes)});
    }
    std::array<std::size_t, 4> widths{};
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], Width(row[i]));
        }
    }
    std::string table;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // The last column gets neither padding nor gap. The subtraction cannot go below zero,
            // because each width is the maximum over all rows.
            if (i + 1 < row.size()) {
                line += std::string(widths[i] - Width(row[i]), ' ') + GAP;
            }
        }
        table += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    return table;
}

std::string ApplyJson(std::span<const DeviceReport> devices) {
    Json list = Json::array();
    for (const DeviceReport& device : devices) {
        Json changes = Json::object();
        for (const FieldChange& change : device.changes) {
            // Keyed by column name, so a second change of the same column would replace the first.
            // The values stay unescaped here, because PrintJson escapes them and doing it twice
            // would alter the text a script reads.
            changes[std::string(ColumnName(change.column))] = {
                {"from", TextCodePage().ToUtf8(change.from)},
                {"to", TextCodePage().ToUtf8(change.to)},
                {"sent", change.sent}};
        }
        Json object = {{"mac", FormatMac(device.mac)}};
        if (!device.outcome) {
            // The text forms say "already matches" where the JSON says "unchanged".
            object["outcome"] =
                OutcomeText(device) == "would change" ? "would change" : "unchanged";
        } else {
            const DeviceOutcome& outcome = *device.outcome;
            object["outcome"] = VerdictWords(outcome.verdict);
            if (outcome.verdict == Verdict::NotVerified) {
                object["reason"] = ReasonText(outcome);
            }
            if (outcome.answer) {
                object["answer"] = AnswerWords(*outcome.answer);
            }
            if (outcome.answer_lost) {
                object["answer_lost"] = true;
            }
        }
        object["changes"] = std::move(changes);
        list.push_back(std::move(object));
    }
    return PrintJson({{"devices", std::move(list)}});
}

}  // namespace fernwick
