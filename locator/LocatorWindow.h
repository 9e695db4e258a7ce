#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/DeviceEntry.h"

namespace fernwick {

// The window operations the exchanges use. A front end implements them on its
// toolkit; the tests record them.
class LocatorWindow {
  public:
    virtual ~LocatorWindow() = default;

    virtual void SetSearchCaption(std::string_view caption) = 0;  // "Search" or "Stop"
    virtual void EnableSearch(bool enable) = 0;
    virtual void EnableConfigure(bool enable) = 0;
    // Replaces the whole shown transcript. Its texts are bytes of the code page
    // from the devices, with CR LF line ends.
    virtual void ShowTranscript(const std::string& transcript) = 0;
    virtual void SetProgress(int position) = 0;  // 0 to 100
    // Timer 1: a call of Locator::OnTimer every 100 ms until StopTick.
    virtual void StartTick() = 0;
    virtual void StopTick() = 0;

    // The device selection dialog: the labels in list order; the index of the
    // chosen one in that order, or nothing when the user cancelled.
    virtual std::optional<std::size_t> ChooseDevice(const std::vector<std::string>& labels) = 0;
    // The configuration dialog on a copy of `entry`: the edited entry, or
    // nothing when the user cancelled.
    virtual std::optional<DeviceEntry> EditEntry(const DeviceEntry& entry) = 0;
    // Why Configure goes no further with the chosen device, as the toolkit's
    // message box of a refused input shows it; `text` is in the code page.
    virtual void ShowRefusal(const std::string& text) = 0;
};

}  // namespace fernwick
