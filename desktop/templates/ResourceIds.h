#pragma once

// Identifiers of the dialog templates, their controls and the resources the
// templates refer to.
namespace fernwick {

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_LOCATOR_DIALOG = 102;
inline constexpr int IDD_CONFIG = 129;
inline constexpr int IDD_SELECT_DEVICE = 130;

inline constexpr int IDR_MAINFRAME = 128;

// The dialog manager's OK and Cancel buttons. <windows.h> spells these IDOK and
// IDCANCEL as macros, so ours take names that both platforms can compile.
inline constexpr int ID_OK = 1;
inline constexpr int ID_CANCEL = 2;
// Static texts and icons that the program never addresses share this one.
inline constexpr int IDC_STATIC = -1;

inline constexpr int IDC_OUTPUT = 1000;
inline constexpr int IDC_SEARCH = 1001;
inline constexpr int IDC_CONFIGURE = 1005;
inline constexpr int IDC_DEVICE_LIST = 1007;
inline constexpr int IDC_USERNAME = 1016;
inline constexpr int IDC_PASSWORD = 1017;
inline constexpr int IDC_NETBIOS_NAME = 1034;
inline constexpr int IDC_LOCATION = 1035;
inline constexpr int IDC_DOMAIN_NAME = 1036;
inline constexpr int IDC_HTTP_PORT = 1037;
inline constexpr int IDC_MODBUS_PORT = 1038;
inline constexpr int IDC_PROGRESS = 1040;
inline constexpr int IDC_IP_ADDRESS = 1041;
inline constexpr int IDC_GATEWAY = 1042;
inline constexpr int IDC_SUBNET_MASK = 1043;
inline constexpr int IDC_USE_DHCP = 1044;
inline constexpr int IDC_DNS = 1045;
inline constexpr int IDC_USE_NETBIOS = 1046;

}  // namespace fernwick
