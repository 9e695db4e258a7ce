#pragma once

#include <windows.h>

#include <vector>

#include "desktop/templates/DialogTemplate.h"

// Turns one of the program's dialog templates into the in-memory DLGTEMPLATE
// that the dialog manager reads from a program's resources, so that it lays
// out the controls in dialog units of "MS Sans Serif" 8, in template order
// (which is the tab order), exactly as a resource script would.
namespace fernwick {

inline constexpr wchar_t DIALOG_FONT[] = L"MS Sans Serif";
inline constexpr WORD DIALOG_FONT_POINTS = 8;

// The window styles of the dialog's frame, and its extended styles.
DWORD DialogStyle(templates::Frame frame);
DWORD DialogExStyle(templates::Frame frame);

// The window class and the styles of one control, as a resource compiler
// gives them to the control statement of its kind.
struct ControlClass {
    const wchar_t* name;
    DWORD style;
};
ControlClass ControlClassOf(const templates::ControlTemplate& control);

// The template in the dialog manager's layout: a DLGTEMPLATE with its menu,
// class, caption and font, then one DLGITEMTEMPLATE per control, each on a
// DWORD boundary. WORDs keep the buffer aligned as the dialog manager needs.
std::vector<WORD> BuildDialogTemplate(const templates::DialogTemplate& dialog);

}  // namespace fernwick
