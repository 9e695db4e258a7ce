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
// interface chosen but no longer there shows as IDS_INTERFACE_GONE.
inline constexpr char IDS_SEARCH_ON[] = "Search on";
inline constexpr char IDS_SEARCH_ROUTED[] = "Where the routing sends it";
inline constexpr char IDS_SEARCH_ALL[] = "All interfaces";
inline constexpr char IDS_INTERFACE_GONE[] = "%s (gone)";
inline constexpr unsigned IDM_SEARCH_ROUTED = 0x0020;
inline constexpr unsigned IDM_SEARCH_ALL = 0x0030;
// The first interface's; the others follow 16 apart, below the window
// system's own commands (0xF000 on).
inline constexpr unsigned IDM_SEARCH_INTERFACE = 0x0100;
inline constexpr unsigned IDM_SEARCH_INTERFACE_END = 0xF000;

}  // namespace fernwick
