#pragma once

#include <functional>

namespace fernwick {

// Said on stderr, and the program ends with status 1, when there is no
// display to open the window on: Qt would abort.
inline constexpr char NO_DISPLAY_MESSAGE[] =
    "fernwick-locator: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are "
    "unset); from a terminal, the fernwick command line searches and configures the same "
    "way (fernwick --help)";

// Whether Qt can open a window, from the environment `variable` reads (nullptr
// for an unset variable): with an X or Wayland display named, or with
// QT_QPA_PLATFORM naming a platform that needs neither (offscreen, minimal,
// the framebuffer and VNC ones), as one of its ';'-separated choices.
bool HasDisplay(const std::function<const char*(const char*)>& variable);

}  // namespace fernwick
