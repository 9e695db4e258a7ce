#pragma once

#include <array>
#include <string_view>

#include "desktop/templates/DialogTemplate.h"
#include "desktop/templates/ResourceIds.h"
#include "res/Version.h"

// The four dialog templates of the program. Every dialog uses the sans-serif
// dialog font at 8 points.
namespace fernwick::templates {

namespace detail {

using enum ControlKind;

// Exit stands first, so it is the first tab stop and gets the focus on opening, although Search
// and Configure lie to its left (x 7 and 57 against 207). The transcript and the progress bar have
// no TAB_STOP, so tabbing runs Exit, Search, Configure. The wide rows span 7 to 247, which leaves
// 7 units on either side of a dialog 254 wide.
inline constexpr std::array LOCATOR_CONTROLS = {
    ControlTemplate{ID_OK, "IDOK", PUSH_BUTTON, 207, 10, 40, 15, "Exit", DEFAULT_BUTTON | TAB_STOP},
    // The transcript: the program replaces its whole text; Enter goes to the
    // default button rather than breaking the line.
    ControlTemplate{IDC_OUTPUT, "IDC_OUTPUT", EDIT, 7, 73, 240, 168, "",
                    MULTI_LINE | VERTICAL_SCROLL_BAR | AUTO_HORIZONTAL_SCROLL | BORDER},
    ControlTemplate{IDC_SEARCH, "IDC_SEARCH", PUSH_BUTTON, 7, 10, 40, 15, "Search", TAB_STOP},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 7, 30, 240, 15,
                    "Hit <Search> to locate remote devices, <Configure> to change settings",
                    CENTRE_HORIZONTALLY | CENTRE_VERTICALLY},
    ControlTemplate{IDC_CONFIGURE, "IDC_CONFIGURE", PUSH_BUTTON, 57, 10, 40, 15, "Configure",
                    TAB_STOP},
    ControlTemplate{IDC_PROGRESS, "IDC_PROGRESS", PROGRESS_BAR, 7, 49, 240, 14, "", 0},
};

inline constexpr std::array ABOUT_CONTROLS = {
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_ICON, 11, 15, 0, 0, "IDR_MAINFRAME", 0},
    // The names that the version resources of the Windows programs carry too.
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 44, 10, 119, 8,
                    version::NAME_AND_VERSION, NO_PREFIX},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 44, 22, 119, 21, version::NOTICE, 0},
    ControlTemplate{ID_OK, "IDOK", PUSH_BUTTON, 62, 50, 50, 14, "OK",
                    DEFAULT_BUTTON | STARTS_GROUP | TAB_STOP},
};

// OK is the first tab stop, so with the first device preselected Enter accepts it at once. The
// combo box reaches from y 30 to 75, past the top of the buttons at 54, but only its dropped-down
// part extends that far. The prompt names IDC_DEVICE_LIST as the field it labels.
inline constexpr std::array SELECT_DEVICE_CONTROLS = {
    ControlTemplate{ID_OK, "IDOK", PUSH_BUTTON, 82, 54, 50, 14, "OK", DEFAULT_BUTTON | TAB_STOP},
    ControlTemplate{ID_CANCEL, "IDCANCEL", PUSH_BUTTON, 172, 54, 50, 14, "Cancel", TAB_STOP},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 24, 11, 258, 12,
                    "Select the device to configure", CENTRE_HORIZONTALLY, IDC_DEVICE_LIST},
    // The height includes the dropped-down list.
    ControlTemplate{IDC_DEVICE_LIST, "IDC_DEVICE_LIST", COMBO_BOX, 7, 30, 290, 45, "",
                    VERTICAL_SCROLL_BAR | TAB_STOP},
};

// The fields, then the buttons, then the fields' labels: the tab order runs
// down the fields to OK and Cancel.
inline constexpr Styles FIELD_LABEL = CENTRE_VERTICALLY;
// CConfigDlg fetches these fields by name and type: EDIT rows as FieldEdit, IP_ADDRESS rows as
// IpAddressEdit, CHECK_BOX rows as QCheckBox. The check boxes have no text of their own, so their
// captions are separate statics tied to them by the last value of the row. The two port fields
// lack AUTO_HORIZONTAL_SCROLL, so typing stops at their width of 36 units. Most labels span x 36
// to 82, which leaves 6 units before the fields at 88.
inline constexpr std::array CONFIG_CONTROLS = {
    ControlTemplate{IDC_LOCATION, "IDC_LOCATION", EDIT, 75, 13, 157, 13, "",
                    BORDER | AUTO_HORIZONTAL_SCROLL | TAB_STOP},
    ControlTemplate{IDC_USE_DHCP, "IDC_USE_DHCP", CHECK_BOX, 88, 35, 12, 16, "", TAB_STOP},
    ControlTemplate{IDC_IP_ADDRESS, "IDC_IP_ADDRESS", IP_ADDRESS, 88, 54, 123, 13, "",
                    BORDER | TAB_STOP},
    ControlTemplate{IDC_SUBNET_MASK, "IDC_SUBNET_MASK", IP_ADDRESS, 88, 71, 123, 13, "",
                    BORDER | TAB_STOP},
    ControlTemplate{IDC_GATEWAY, "IDC_GATEWAY", IP_ADDRESS, 88, 88, 123, 13, "", BORDER | TAB_STOP},
    ControlTemplate{IDC_DNS, "IDC_DNS", IP_ADDRESS, 88, 105, 123, 13, "", BORDER | TAB_STOP},
    ControlTemplate{IDC_HTTP_PORT, "IDC_HTTP_PORT", EDIT, 88, 130, 36, 13, "",
                    BORDER | DIGITS_ONLY | TAB_STOP},
    ControlTemplate{IDC_MODBUS_PORT, "IDC_MODBUS_PORT", EDIT, 88, 147, 36, 13, "",
                    BORDER | DIGITS_ONLY | TAB_STOP},
    ControlTemplate{IDC_USE_NETBIOS, "IDC_USE_NETBIOS", CHECK_BOX, 88, 172, 12, 16, "", TAB_STOP},
    ControlTemplate{IDC_NETBIOS_NAME, "IDC_NETBIOS_NAME", EDIT, 88, 190, 123, 13, "",
                    BORDER | UPPER_CASE | AUTO_HORIZONTAL_SCROLL | TAB_STOP},
    ControlTemplate{IDC_DOMAIN_NAME, "IDC_DOMAIN_NAME", EDIT, 88, 208, 123, 13, "",
                    BORDER | UPPER_CASE | AUTO_HORIZONTAL_SCROLL | TAB_STOP},
    ControlTemplate{IDC_USERNAME, "IDC_USERNAME", EDIT, 88, 233, 123, 13, "",
                    BORDER | AUTO_HORIZONTAL_SCROLL | TAB_STOP},
    ControlTemplate{IDC_PASSWORD, "IDC_PASSWORD", EDIT, 88, 250, 123, 13, "",
                    BORDER | PASSWORD | AUTO_HORIZONTAL_SCROLL | TAB_STOP},
    ControlTemplate{ID_OK, "IDOK", PUSH_BUTTON, 61, 284, 50, 14, "OK", DEFAULT_BUTTON | TAB_STOP},
    ControlTemplate{ID_CANCEL, "IDCANCEL", PUSH_BUTTON, 135, 284, 50, 14, "Cancel", TAB_STOP},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 15, 13, 53, 13, "Location name",
                    FIELD_LABEL, IDC_LOCATION},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 36, 46, 15, "Use  DHCP", FIELD_LABEL,
                    IDC_USE_DHCP},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 54, 46, 13, "IP address",
                    FIELD_LABEL, IDC_IP_ADDRESS},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 71, 46, 13, "Subnet mask",
                    FIELD_LABEL, IDC_SUBNET_MASK},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 88, 46, 13, "Gateway", FIELD_LABEL,
                    IDC_GATEWAY},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 105, 46, 13, "DNS", FIELD_LABEL,
                    IDC_DNS},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 130, 46, 13, "HTTP port",
                    FIELD_LABEL, IDC_HTTP_PORT},
    // Top-aligned, so that it can break onto two lines.
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 147, 46, 19, "Modbus/TCP port", 0,
                    IDC_MODBUS_PORT},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 173, 46, 15, "Use NetBios",
                    FIELD_LABEL, IDC_USE_NETBIOS},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 190, 46, 13, "NetBios name",
                    FIELD_LABEL, IDC_NETBIOS_NAME},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 208, 46, 13, "Domain name",
                    FIELD_LABEL, IDC_DOMAIN_NAME},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 233, 46, 13, "Username", FIELD_LABEL,
                    IDC_USERNAME},
    ControlTemplate{IDC_STATIC, "IDC_STATIC", STATIC_TEXT, 36, 250, 46, 13, "Password", FIELD_LABEL,
                    IDC_PASSWORD},
};

// A secondary dialog, shown by its modal run.
inline constexpr Frame DIALOG_FRAME = TITLE_BAR | SYSTEM_MENU | MODAL_FRAME;

}  // namespace detail

// The only template with VISIBLE and TASKBAR_BUTTON, as it is the application's own window:
// DIALOG_FRAME is 1 + 2 + 4 = 7, and adding 8 and 16 gives 31. The caption has to end with the
// version text, or the assertion below stops the build.
inline constexpr DialogTemplate LOCATOR_DIALOG{
    .id = IDD_LOCATOR_DIALOG,
    .name = "IDD_LOCATOR_DIALOG",
    .caption = "Fernwick Locator 4.0.2",
    .width = 254,
    .height = 248,
    .controls = detail::LOCATOR_CONTROLS,
    .frame = detail::DIALOG_FRAME | VISIBLE | TASKBAR_BUTTON};
// The caption carries no version; the second row of the controls does. The OK button ends at 50 +
// 14 = 64, which leaves 10 units below it.
inline constexpr DialogTemplate ABOUT_BOX{.id = IDD_ABOUTBOX,
                                          .name = "IDD_ABOUTBOX",
                                          .caption = "About Fernwick Locator",
                                          .width = 175,
                                          .height = 74,
                                          .controls = detail::ABOUT_CONTROLS,
                                          .frame = detail::DIALOG_FRAME};
// The width is the combo box's 290 units plus 7 on either side. The height of 80 also holds the
// combo box's full extent, which ends at 75.
inline constexpr DialogTemplate SELECT_DEVICE{.id = IDD_SELECT_DEVICE,
                                              .name = "IDD_SELECT_DEVICE",
                                              .caption = "Select Device",
                                              .width = 304,
                                              .height = 80,
                                              .controls = detail::SELECT_DEVICE_CONTROLS,
                                              .frame = detail::DIALOG_FRAME};
// The buttons end at 284 + 14 = 298, so 12 units remain below them; a further field row needs the
// buttons moved down and the height raised by the same amount.
inline constexpr DialogTemplate CONFIG{.id = IDD_CONFIG,
                                       .name = "IDD_CONFIG",
                                       .caption = "Fernwick configuration",
                                       .width = 247,
                                       .height = 310,
                                       .controls = detail::CONFIG_CONTROLS,
                                       .frame = detail::DIALOG_FRAME};

// The captions name the program's own version.
static_assert(LOCATOR_DIALOG.caption.ends_with(version::TEXT));
// Index 1 is the row with the program's name and version. A row inserted above it would make this
// check read a different text.
static_assert(detail::ABOUT_CONTROLS[1].text.ends_with(version::TEXT));

}  // namespace fernwick::templates
