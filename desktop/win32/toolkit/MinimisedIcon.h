#pragma once

#include <windows.h>

namespace fernwick {

// Where an icon of `iconWidth` x `iconHeight` pixels stands centred in a
// client area of `clientWidth` x `clientHeight`: (client - icon + 1) / 2 on
// either axis, truncated toward zero.
POINT CentredIconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight);

// The painting of a minimised dialog: its icon erased behind and drawn
// centred in the client area, at the system's icon size.
void PaintMinimisedIcon(HWND window, HICON icon);

}  // namespace fernwick
