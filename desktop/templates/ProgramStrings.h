#pragma once

// The main window's entries of the program's string table and menus.
namespace fernwick {

// The About entry of the main window's menu, and its command identifier. The
// window system keeps the low four bits of a system command for itself, so
// every identifier from 16 to 31 stands for it.
inline constexpr char IDS_ABOUTBOX[] = "&About Fernwick Locator...";
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

}  // namespace fernwick
