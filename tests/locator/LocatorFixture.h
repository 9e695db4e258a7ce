/*
 * Drives a Locator by hand, with no real timer or waiting. Tests queue datagrams on the socket,
 * start an exchange through the locator and call its OnTimer tick by tick, then read the outcome
 * from the window, the socket and the locator. Pauses the locator asks for are recorded instead of
 * slept.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "locator/Locator.h"
#include "support/RecordBuilders.h"
#include "support/RecordingWindow.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick::test {

class LocatorTest : public testing::Test {
  protected:
    LocatorTest()
        : locator(window, socket,
                  [this](std::chrono::milliseconds pause) { pauses.push_back(pause); }) {}

    void Answer(const DeviceRecord& record, const std::string& address) {
        socket.QueueBytes(record.bytes(), address);
    }

    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // A failed ASSERT leaves this helper, not the calling test, which goes on with its own
            // checks.
            ASSERT_TRUE(window.ticking) << "tick " << i << " while the timer is stopped";
            locator.OnTimer();
        }
    }

    // Runs the ticks of the current exchange until it completes.
    void RunToCompletion() {
        // The guard turns an exchange that never ends into a failure instead of a hang.
        for (int guard = 0; window.ticking && guard < 1000; ++guard) {
            locator.OnTimer();
        }
        ASSERT_FALSE(window.ticking);
    }

    // A search that found these devices, completed.
    void SearchFinding(const std::vector<DeviceRecord>& devices) {
        locator.OnSearch();
        for (std::size_t i = 0; i < devices.size(); ++i) {
            Answer(devices[i], "10.77.1." + std::to_string(i + 1));
        }
        RunToCompletion();
    }

    RecordingWindow window;
    ScriptedEndpoint socket;
    std::vector<std::chrono::milliseconds> pauses;
    Locator locator;
};

}  // namespace fernwick::test
