#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands/ConsoleTranscript.h"
#include "cli/console/SecretText.h"
#include "cli/options/ConfigInput.h"
#include "locator/LocatorWindow.h"

namespace fernwick {

// The main window's operations on a console: the transcript printed as it
// grows, timer 1 as a flag that the tick loop reads, and the two dialogs
// answered from the command line instead of by a user.
class ConsoleWindow final : public LocatorWindow {
  public:
    explicit ConsoleWindow(std::ostream& transcriptOut) : m_transcript(transcriptOut) {}

    // Whether timer 1 runs: the tick loop calls Locator::OnTimer while it does.
    bool Ticking() const { return m_ticking; }

    // How the next Configure's dialogs are answered: the device at
    // `deviceIndex` of the list is chosen, `inputs` are typed into the
    // configuration dialog and `password` into its password field, whose
    // check it has passed already. The edited entry gets the one copy of the
    // password the exchange needs; `password` must outlive the answers.
    // Without answers both dialogs are cancelled.
    void AnswerDialogs(std::size_t deviceIndex, std::vector<FieldInput> inputs,
                       const SecretText& password);
    // Why Configure went no further: the configuration dialog refused the
    // inputs and was cancelled, or the Locator refused the device. Nothing
    // was sent then.
    const std::optional<std::string>& Refusal() const { return m_refusal; }

    // A console has no buttons and no progress bar: the transcript and, at
    // the end, the exit status tell how an exchange goes.
    void SetSearchCaption(std::string_view) override {}
    void EnableSearch(bool) override {}
    void EnableConfigure(bool) override {}
    void SetProgress(int) override {}

    void ShowTranscript(const std::string& transcript) override { m_transcript.Show(transcript); }
    void StartTick() override { m_ticking = true; }
    void StopTick() override { m_ticking = false; }

    std::optional<std::size_t> ChooseDevice(const std::vector<std::string>& labels) override;
    std::optional<DeviceEntry> EditEntry(const DeviceEntry& entry) override;
    void ShowRefusal(const std::string& text) override { m_refusal = text; }

  private:
    struct DialogAnswers {
        std::size_t deviceIndex;
        std::vector<FieldInput> inputs;
        const SecretText* password;
    };

    ConsoleTranscript m_transcript;
    bool m_ticking = false;
    std::optional<DialogAnswers> m_answers;
    std::optional<std::string> m_refusal;
};

}  // namespace fernwick
