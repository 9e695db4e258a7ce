#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// A dialog template as data: what a Windows dialog manager reads from a
// program's resources, here kept as tables beside the other resources.
// Positions and sizes are in dialog units of the dialog's font; texts are
// UTF-8 (all of them ASCII).
namespace fernwick::templates {

enum class ControlKind : std::uint8_t {
    PUSH_BUTTON,
    CHECK_BOX,  // toggles itself when clicked
    STATIC_TEXT,
    STATIC_ICON,  // shows the icon named by its text, sized by the icon
    EDIT,
    IP_ADDRESS,  // four numbers 0 to 255
    COMBO_BOX,   // drop-down list with an editable text field, sorted as items are added
    PROGRESS_BAR,
};

using Styles = std::uint32_t;
inline constexpr Styles TAB_STOP = 1U << 0;
inline constexpr Styles DEFAULT_BUTTON = 1U << 1;
inline constexpr Styles BORDER = 1U << 2;
inline constexpr Styles MULTI_LINE = 1U << 3;
inline constexpr Styles VERTICAL_SCROLL_BAR = 1U << 4;
// Without it a text field never scrolls sideways, so typing stops at its
// visible width.
inline constexpr Styles AUTO_HORIZONTAL_SCROLL = 1U << 5;
inline constexpr Styles DIGITS_ONLY = 1U << 6;  // from the keyboard
inline constexpr Styles UPPER_CASE = 1U << 7;
inline constexpr Styles PASSWORD = 1U << 8;
// Static texts are left- and top-aligned and wrap at word breaks unless
// centred vertically, which keeps them on one line.
inline constexpr Styles CENTRE_HORIZONTALLY = 1U << 9;
inline constexpr Styles CENTRE_VERTICALLY = 1U << 10;
inline constexpr Styles NO_PREFIX = 1U << 11;  // '&' shown as it is, not as a mnemonic
// The first control of a group: the arrow keys move the focus only among the
// controls from one group's first to the next one's. A static text starts a
// group of its own accord.
inline constexpr Styles STARTS_GROUP = 1U << 12;

struct ControlTemplate {
    int id;
    std::string_view name;  // "IDC_STATIC" for every static that shares IDC_STATIC
    ControlKind kind;
    int x;
    int y;
    int width;
    int height;
    std::string_view text;
    Styles styles;
    int labels = 0;  // a static text naming a field: that field's id
};

// The dialog's own window: what a window system draws around the controls.
using Frame = std::uint32_t;
inline constexpr Frame TITLE_BAR = 1U << 0;
inline constexpr Frame SYSTEM_MENU = 1U << 1;     // and with it the close box
inline constexpr Frame MODAL_FRAME = 1U << 2;     // a dialog's border, not resizable
inline constexpr Frame VISIBLE = 1U << 3;         // shown as soon as it is created
inline constexpr Frame TASKBAR_BUTTON = 1U << 4;  // the application's window of its own

struct DialogTemplate {
    int id;
    std::string_view name;
    std::string_view caption;
    int width;
    int height;
    std::span<const ControlTemplate> controls;  // template order: tab and stacking order
    Frame frame;                                // no minimise or maximise box in any of them
};

}  // namespace fernwick::templates
