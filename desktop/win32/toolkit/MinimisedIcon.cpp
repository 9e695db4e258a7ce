/*
 * Draws a dialog's icon by hand in the middle of its client area.
 */
#include "desktop/win32/toolkit/MinimisedIcon.h"

namespace fernwick {

POINT CentredIconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight) {
    // Adding 1 rounds an odd remainder up: a client width of 37 with an icon of 32 gives (5 + 1) /
    // 2 = 3.
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}

void PaintMinimisedIcon(HWND window, HICON icon) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    SendMessageW(window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(window, &client);
    const POINT origin =
        CentredIconOrigin(client.right - client.left, client.bottom - client.top,
                          GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    DrawIcon(dc, origin.x, origin.y, icon);
    EndPaint(window, &paint);
}

}  // namespace fernwick
