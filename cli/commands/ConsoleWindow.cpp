/*
 * Stands in for the user in the Locator's two dialogs, from answers that AnswerDialogs must store
 * before the configuration starts. The answers stay until they are replaced, and a cancelled
 * dialog is an empty optional.
 */
#include "cli/commands/ConsoleWindow.h"

namespace fernwick {

void ConsoleWindow::AnswerDialogs(std::size_t deviceIndex, std::vector<FieldInput> inputs,
                                  const SecretText& password) {
    m_answers = DialogAnswers{deviceIndex, std::move(inputs), &password};
    // Otherwise an earlier configuration's refusal would be taken for this one's.
    m_refusal.reset();
}

std::optional<std::size_t> ConsoleWindow::ChooseDevice(const std::vector<std::string>& labels) {
    if (!m_answers || m_answers->deviceIndex >= labels.size()) {
        return std::nullopt;
    }
    return m_answers->deviceIndex;
}

std::optional<DeviceEntry> ConsoleWindow::EditEntry(const DeviceEntry& entry) {
    if (!m_answers) {
        return std::nullopt;
    }
    auto result = ConfirmDialog(entry, m_answers->inputs);
    if (auto* refusal = std::get_if<std::string>(&result)) {
        m_refusal = std::move(*refusal);
        return std::nullopt;
    }
    DeviceEntry edited = std::get<DeviceEntry>(std::move(result));
    // Copied in only once the inputs are accepted, so a refused entry never holds the password.
    m_answers->password->CopyInto(edited.m_strPassword);
    return edited;
}

}  // namespace fernwick
