#pragma once

// The main window's entries of the program's string table and menus.
namespace fernwick {

// The About entry of the main window's menu, and its command identifier. The
// window system keeps the low four bits of a system command for itself, so
// every identifier from 16 to 31 stands for it.
inline constexpr char IDS_ABOUTBOX[] = "&About Fernwick Locator...";
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

// The submenu above About that chooses the interfaces a search goes out by,
// and its entries' command identifiers, multiples of 16 like IDM_ABOUTBOX.
// Each interface that can carry a search has an entry, "NAME (ADDRESS)"; an
// interface chosen that cannot carry one says why: no longer there
// (IDS_INTERFACE_GONE), down, as with its cable unplugged, or without an
// IPv4 address.
inline constexpr char IDS_SEARCH_ON[] = "Search on";
inline constexpr char IDS_SEARCH_ROUTED[] = "Where the routing sends it";
inline constexpr char IDS_SEARCH_ALL[] = "All interfaces";
inline constexpr char IDS_INTERFACE_GONE[] = "%s (gone)";
inline constexpr char IDS_INTERFACE_DOWN[] = "%s (down)";
inline constexpr char IDS_INTERFACE_NO_ADDRESS[] = "%s (no IPv4 address)";
inline constexpr unsigned IDM_SEARCH_ROUTED = 0x0020;
inline constexpr unsigned IDM_SEARCH_ALL = 0x0030;
// The first interface's; the others follow 16 apart, below the window
// system's own commands (0xF000 on).
inline constexpr unsigned IDM_SEARCH_INTERFACE = 0x0100;
inline constexpr unsigned IDM_SEARCH_INTERFACE_END = 0xF000;

// The submenu below "Search on" that chooses the code page of the devices'
// texts and the password: the system's entry, naming the code page it uses,
// then one entry per code page in number order, "Windows-1251 (Cyrillic)".
// Their commands lie between Search on's fixed entries and its interfaces'.
inline constexpr char IDS_CODE_PAGE[] = "Code page";
inline constexpr char IDS_CODE_PAGE_SYSTEM[] = "As the system uses (%s)";
inline constexpr unsigned IDM_CODE_PAGE_SYSTEM = 0x0040;
inline constexpr unsigned IDM_CODE_PAGE_FIRST = 0x0050;

struct CodePageScript {
    unsigned number;
    const char* script;
};
inline constexpr CodePageScript CODE_PAGE_SCRIPTS[] = {
    {874, "Thai"},    {1250, "Central European"}, {1251, "Cyrillic"}, {1252, "Western"},
    {1253, "Greek"},  {1254, "Turkish"},          {1255, "Hebrew"},   {1256, "Arabic"},
    {1257, "Baltic"}, {1258, "Vietnamese"},
};
static_assert(IDM_CODE_PAGE_FIRST +
                  0x10 * (sizeof CODE_PAGE_SCRIPTS / sizeof CODE_PAGE_SCRIPTS[0]) <=
              IDM_SEARCH_INTERFACE);

}  // namespace fernwick
