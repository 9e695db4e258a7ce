/*
 * Stands in for the locator's window in tests, with no real window behind it. Operations that
 * change the display update a public field and append a line to events, so a test can check both
 * the end state and the order. The two dialogs return at once with what the test's callback gives,
 * and keep their argument and a call count instead of an event.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "locator/LocatorWindow.h"

namespace fernwick::test {

// Keeps the state the window operations leave behind, and answers the two
// dialogs as the test says.
class RecordingWindow : public LocatorWindow {
  public:
    void SetSearchCaption(std::string_view caption) override {
        searchCaption = caption;
        // Built from the stored string, since a literal cannot be joined to a string_view with +.
        events.push_back("caption " + searchCaption);
    }
    void EnableSearch(bool enable) override {
        searchEnabled = enable;
        events.push_back(enable ? "enable search" : "disable search");
    }
    void EnableConfigure(bool enable) override {
        configureEnabled = enable;
        events.push_back(enable ? "enable configure" : "disable configure");
    }
    void ShowTranscript(const std::string& transcript) override {
        shown = transcript;
        ++showCount;
        events.push_back("show");
    }
    void SetProgress(int position) override {
        progress.push_back(position);
        // SetProgress(40) adds 40 to progress and "progress 40" to events.
        events.push_back("progress " + std::to_string(position));
    }
    void StartTick() override {
        ticking = true;
        events.push_back("start tick");
    }
    void StopTick() override {
        ticking = false;
        events.push_back("stop tick");
    }

    std::optional<std::size_t> ChooseDevice(const std::vector<std::string>& labels) override {
        // Stored and counted before the callback runs, so the callback can already read this
        // call's values.
        offeredLabels = labels;
        ++chooseCount;
        return choose ? choose(labels) : std::nullopt;
    }
    std::optional<DeviceEntry> EditEntry(const DeviceEntry& entry) override {
        editedEntry = entry;
        ++editCount;
        return edit ? edit(entry) : std::nullopt;
    }
    void ShowRefusal(const std::string& text) override {
        refusals.push_back(text);
        events.push_back("refusal");
    }

    // Every window operation in order, with what the socket did between them
    // when a ScriptedEndpoint is given this log.
    std::vector<std::string> events;
    std::string searchCaption = "Search";
    bool searchEnabled = true;
    bool configureEnabled = true;
    std::string shown;
    int showCount = 0;
    std::vector<int> progress;
    bool ticking = false;

    // While unset, the dialog answers nullopt, as does edit below.
    std::function<std::optional<std::size_t>(const std::vector<std::string>&)> choose;
    std::function<std::optional<DeviceEntry>(const DeviceEntry&)> edit;
    std::vector<std::string> offeredLabels;
    // Holds the last entry offered for editing, not the callback's answer; empty until the first
    // EditEntry.
    std::optional<DeviceEntry> editedEntry;
    int chooseCount = 0;
    int editCount = 0;
    std::vector<std::string> refusals;
};

}  // namespace fernwick::test
