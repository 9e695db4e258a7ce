/*
 * Checks the decision whether a window can be shown by giving HasDisplay made-up environments
 * through a lookup callback.
 */
#include "desktop/qt/app/DisplayCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fernwick {
namespace {

struct DisplayCase {
    std::map<std::string, std::string> environment;
    bool display;
};

// An empty variable counts like a missing one. One platform that needs no display is enough in a
// list, as in "wayland;offscreen". Options after a colon are ignored, but the name must match
// whole, so "offscreenish" fails.
TEST(DisplayCheck, AWindowNeedsADisplayOrAPlatformThatNeedsNone) {
    const DisplayCase cases[] = {
        {{}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {{{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, true},
        {{{"QT_QPA_PLATFORM", "wayland;offscreen"}}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "wayland;xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "offscreenish"}}, false},
        {{{"QT_QPA_PLATFORM", ""}}, false},
    };
    for (const DisplayCase& c : cases) {
        std::string what;
        for (const auto& [name, value] : c.environment) {
            what += name + "=" + value + " ";
        }
        // The lookup behaves like getenv: null means not set, which is distinct from an empty
        // value.
        EXPECT_EQ(HasDisplay([&](const char* name) -> const char* {
                      const auto found = c.environment.find(name);
                      return found != c.environment.end() ? found->second.c_str() : nullptr;
                  }),
                  c.display)
            << what;
    }
}

}  // namespace
}  // namespace fernwick
