// fernwick-window-tour.exe: the program's four windows as a user meets them,
// each saved as a 24-bit BMP file of what the screen shows: the main window
// after its opening search, the device selection and the configuration
// dialog of Configure, and the About box from the system menu.
//
//   fernwick-window-tour LOCATOR_EXE OUT_DIR
//
// Both paths are absolute Linux paths. Run by screenshot-windows.sh, which
// puts it and the simulated devices in a private network namespace.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/templates/ProgramStrings.h"
#include "desktop/templates/ResourceIds.h"
#include "desktop/win32/tools/RemoteDialogs.h"

namespace {

using namespace fernwick;
using namespace std::chrono_literals;

std::wstring g_out;

// The window's rectangle of the screen, frame and title bar included.
bool Save(HWND window, const wchar_t* name) {
    std::this_thread::sleep_for(500ms);  // painted
    RECT r;
    GetWindowRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);

    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    std::vector<char> pixels(stride * static_cast<std::size_t>(height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    std::wstring path = L"Z:" + g_out + L"/" + name + L".bmp";
    for (wchar_t& c : path) {
        c = c == L'/' ? L'\\' : c;
    }
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    return static_cast<bool>(out);
}

// Under Wine without a window manager nobody draws the title bars: this asks
// Wine's X11 driver to draw them itself, for the programs started from here.
// The sandbox throws the prefix's changes away afterwards.
void LetWineDrawTheFrames() {
    const wchar_t no[] = L"N";
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", L"Decorated", REG_SZ, no,
                    sizeof no);
}

bool Tour(const std::wstring& locatorExe) {
    LetWineDrawTheFrames();
    const remote::Program locator(locatorExe);
    const HWND main = remote::WaitForDialog(L"Fernwick Locator 4.0.2");
    if (main == nullptr || !remote::WaitForText(main, IDC_OUTPUT, L"Search completed")) {
        return false;
    }
    bool saved = Save(main, L"main-window");

    remote::Press(main, IDC_CONFIGURE);
    const HWND select = remote::WaitForDialog(L"Select Device");
    if (select == nullptr) {
        return false;
    }
    saved = Save(select, L"select-device") && saved;
    remote::Press(select, IDOK);
    const HWND config = remote::WaitForDialog(L"Fernwick configuration");
    if (config == nullptr) {
        return false;
    }
    saved = Save(config, L"configuration") && saved;
    remote::Press(config, IDCANCEL);

    std::this_thread::sleep_for(300ms);
    PostMessageW(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    const HWND about = remote::WaitForDialog(L"About Fernwick Locator");
    if (about == nullptr) {
        return false;
    }
    saved = Save(about, L"about") && saved;
    remote::Press(about, IDOK);
    std::this_thread::sleep_for(300ms);
    remote::Press(main, IDOK);
    return locator.Ends(10s) && saved;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fernwick-window-tour LOCATOR_EXE OUT_DIR\n");
        return 2;
    }
    g_out = argv[2];
    if (!Tour(argv[1])) {
        std::fprintf(stderr, "fernwick-window-tour: a window did not come as expected\n");
        return 1;
    }
    return 0;
}
