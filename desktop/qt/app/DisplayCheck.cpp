/*
 * Decides from environment variables alone whether a window can open; no display is contacted. A
 * named display settles it, and without one the platform list is split at ';' until a choice
 * matches the table.
 */
#include "desktop/qt/app/DisplayCheck.h"

#include <array>
#include <string_view>

namespace fernwick {
namespace {

constexpr std::array<std::string_view, 7> WITHOUT_DISPLAY = {
    "offscreen", "minimal", "minimalegl", "linuxfb", "eglfs", "vnc", "vkkhrdisplay"};

// A variable set to the empty string counts as unset.
bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

// One choice of QT_QPA_PLATFORM is a name with options after a ':'.
bool NeedsNoDisplay(std::string_view choice) {
    // "vnc:size=800x600" is compared as "vnc"; without a ':' the whole choice is the name.
    const std::string_view name = choice.substr(0, choice.find(':'));
    for (const std::string_view platform : WITHOUT_DISPLAY) {
        if (name == platform) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool HasDisplay(const std::function<const char*(const char*)>& variable) {
    if (Set(variable("DISPLAY")) || Set(variable("WAYLAND_DISPLAY"))) {
        return true;
    }
    const char* platforms = variable("QT_QPA_PLATFORM");
    if (!Set(platforms)) {
        return false;
    }
    std::string_view rest(platforms);
    // For "xcb;offscreen" the first pass rejects "xcb" and the second accepts "offscreen".
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        if (NeedsNoDisplay(rest.substr(0, end))) {
            return true;
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
}

}  // namespace fernwick
