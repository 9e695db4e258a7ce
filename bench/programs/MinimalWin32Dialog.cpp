// The least a Win32 program can do to open a dialog and put a search on the
// wire: Winsock 1.1, one dialog from an in-memory template in "MS Sans Serif"
// 8 with one captioned push button, and in its WM_INITDIALOG one datagram of
// a record's 304 bytes to 255.255.255.255:9999; then it ends. The reference
// for fernwick-locator.exe, which broadcasts its search in the same place of
// its opening. Measured by scripts/measure-win32.sh, inside its sandbox only.
#include <windows.h>
#include <winsock2.h>

#include <array>
#include <cstddef>
#include <cstdio>

namespace {

bool SendOneDatagram() {
    const std::array<char, 304> record{};
    const SOCKET s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s == INVALID_SOCKET) {
        return false;
    }
    const BOOL enable = TRUE;
    ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&enable),
                 sizeof enable);
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(9999);
    destination.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    const bool sent = ::sendto(s, record.data(), static_cast<int>(record.size()), 0,
                               reinterpret_cast<const sockaddr*>(&destination),
                               sizeof destination) == static_cast<int>(record.size());
    ::closesocket(s);
    return sent;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        if (!SendOneDatagram()) {
            std::fprintf(stderr, "sendto failed: %d\n", WSAGetLastError());
        }
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

// DLGTEMPLATE, then menu, class, caption, font; one DLGITEMTEMPLATE after it.
struct alignas(4) Template {
    DLGTEMPLATE dialog{
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 1, 0, 0, 100, 40};
    WORD menu = 0;
    WORD windowClass = 0;
    wchar_t caption[8] = L"Minimal";
    WORD points = 8;
    wchar_t font[14] = L"MS Sans Serif";
    alignas(4) DLGITEMTEMPLATE button{
        WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 25, 12, 50, 14, IDOK};
    wchar_t buttonClass[7] = L"BUTTON";
    wchar_t buttonText[3] = L"OK";
    WORD creationData = 0;
};

// The dialog manager reads the parts back to back, the item on a DWORD.
static_assert(sizeof(DLGTEMPLATE) == 18 && offsetof(Template, menu) == 18);
static_assert(offsetof(Template, button) % 4 == 0);

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        return 1;
    }
    static const Template layout;
    DialogBoxIndirectParamW(instance, &layout.dialog, nullptr, &DialogProc, 0);
    return 0;
}
