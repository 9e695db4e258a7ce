#include "desktop/win32/toolkit/DialogTemplateBuilder.h"

#include <commctrl.h>

#include "desktop/templates/ResourceIds.h"
#include "net/WindowsText.h"

namespace fernwick {
namespace {

using namespace templates;

bool Has(Styles styles, Styles style) {
    return (styles & style) != 0;
}

// The window style macros are of types long and unsigned long.
template <class Style>
constexpr DWORD D(Style style) {
    return static_cast<DWORD>(style);
}

// The resources a static icon names by its text.
WORD IconResource(std::string_view name) {
    return name == "IDR_MAINFRAME" ? static_cast<WORD>(IDR_MAINFRAME) : 0;
}

// Builds the template word by word. Values wider than a word are split, so nothing here depends on
// struct packing.
class Writer {
  public:
    void Word(WORD value) { m_words.push_back(value); }
    // The low word goes first, as a DWORD lies in memory on Windows: 0x00040000 becomes the words
    // 0x0000, 0x0004.
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Short(int value) { Word(static_cast<WORD>(static_cast<short>(value))); }
    // The terminating zero is written for an empty text too, which then takes exactly one word.
    void Text(const std::wstring& text) {
        for (const wchar_t c : text) {
            Word(static_cast<WORD>(c));
        }
        Word(0);
    }
    // The leading 0xFFFF tells the dialog manager that a resource number follows in place of a
    // string.
    void Ordinal(WORD value) {
        Word(0xFFFF);
        Word(value);
    }
    // Every item template starts on a DWORD boundary.
    void AlignToDword() {
        // An odd count of words means an offset that is no multiple of four: 13 words are 26
        // bytes, and one zero word brings them to 28.
        if (m_words.size() % 2 != 0) {
            Word(0);
        }
    }
    // Moves the buffer out, so this is the last call on a writer.
    std::vector<WORD> Take() { return std::move(m_words); }

  private:
    std::vector<WORD> m_words;
};

}  // namespace

// DS_SETFONT is set whatever the frame, because BuildDialogTemplate always writes a point size and
// a font name after the caption. Without the flag the dialog manager would take those words for
// the first control.
DWORD DialogStyle(Frame frame) {
    // Centred on the screen, as the template gives no position.
    DWORD style = D(WS_POPUP | DS_SETFONT | DS_CENTER);
    if ((frame & TITLE_BAR) != 0) {
        style |= D(WS_CAPTION);
    }
    if ((frame & SYSTEM_MENU) != 0) {
        style |= D(WS_SYSMENU);
    }
    if ((frame & MODAL_FRAME) != 0) {
        style |= D(DS_MODALFRAME);
    }
    if ((frame & VISIBLE) != 0) {
        style |= D(WS_VISIBLE);
    }
    return style;
}

DWORD DialogExStyle(Frame frame) {
    return (frame & TASKBAR_BUTTON) != 0 ? D(WS_EX_APPWINDOW) : 0;
}

ControlClass ControlClassOf(const ControlTemplate& control) {
    const Styles s = control.styles;
    DWORD style = D(WS_CHILD | WS_VISIBLE);
    if (Has(s, TAB_STOP)) {
        style |= D(WS_TABSTOP);
    }
    if (Has(s, STARTS_GROUP)) {
        style |= D(WS_GROUP);
    }
    switch (control.kind) {
        case ControlKind::PUSH_BUTTON:
            return {WC_BUTTONW,
                    style | D(Has(s, DEFAULT_BUTTON) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)};
        case ControlKind::CHECK_BOX:
            return {WC_BUTTONW, style | D(BS_AUTOCHECKBOX)};
        case ControlKind::STATIC_TEXT:
            // A text statement starts a group, as in a resource script.
            style |= D(WS_GROUP | (Has(s, CENTRE_HORIZONTALLY) ? SS_CENTER : SS_LEFT));
            if (Has(s, CENTRE_VERTICALLY)) {
                style |= D(SS_CENTERIMAGE);  // one line, centred in its box
            }
            if (Has(s, NO_PREFIX)) {
                style |= D(SS_NOPREFIX);
            }
            return {WC_STATICW, style};
        case ControlKind::STATIC_ICON:
            return {WC_STATICW, style | D(SS_ICON)};
        case ControlKind::EDIT:
            if (Has(s, BORDER)) {
                style |= D(WS_BORDER);
            }
            if (Has(s, MULTI_LINE)) {
                style |= D(ES_MULTILINE);
            }
            if (Has(s, VERTICAL_SCROLL_BAR)) {
                style |= D(WS_VSCROLL | ES_AUTOVSCROLL);
            }
            if (Has(s, AUTO_HORIZONTAL_SCROLL)) {
                style |= D(ES_AUTOHSCROLL);
            }
            if (Has(s, DIGITS_ONLY)) {
                style |= D(ES_NUMBER);
            }
            if (Has(s, UPPER_CASE)) {
                style |= D(ES_UPPERCASE);
            }
            if (Has(s, PASSWORD)) {
                style |= D(ES_PASSWORD);
            }
            return {WC_EDITW, style};
        case ControlKind::IP_ADDRESS:
            // The address control draws its own sunken border.
            return {WC_IPADDRESSW, style};
        case ControlKind::COMBO_BOX:
            style |= D(CBS_DROPDOWN | CBS_SORT);
            if (Has(s, VERTICAL_SCROLL_BAR)) {
                style |= D(WS_VSCROLL);
            }
            if (Has(s, AUTO_HORIZONTAL_SCROLL)) {
                style |= D(CBS_AUTOHSCROLL);
            }
            return {WC_COMBOBOXW, style};
        case ControlKind::PROGRESS_BAR:
            return {PROGRESS_CLASSW, style | D(PBS_SMOOTH)};
    }
    return {WC_STATICW, style};
}

std::vector<WORD> BuildDialogTemplate(const DialogTemplate& dialog) {
    Writer out;
    out.Dword(DialogStyle(dialog.frame));
    out.Dword(DialogExStyle(dialog.frame));
    out.Word(static_cast<WORD>(dialog.controls.size()));
    out.Short(0);  // x and y: DS_CENTER places it
    out.Short(0);
    out.Short(dialog.width);
    out.Short(dialog.height);
    out.Word(0);  // no menu
    out.Word(0);  // the dialog manager's own window class
    out.Text(WideFromUtf8(dialog.caption));
    out.Word(DIALOG_FONT_POINTS);
    out.Text(DIALOG_FONT);

    for (const ControlTemplate& control : dialog.controls) {
        const ControlClass cls = ControlClassOf(control);
        // The dialog manager's groups run on from the last control round to
        // the first; marking the first keeps the last group to the end of the
        // template, where its reader sees it end.
        const DWORD group = &control == &dialog.controls.front() ? D(WS_GROUP) : 0;
        out.AlignToDword();
        out.Dword(cls.style | group);
        out.Dword(0);
        out.Short(control.x);
        out.Short(control.y);
        out.Short(control.width);
        out.Short(control.height);
        out.Word(static_cast<WORD>(control.id));  // IDC_STATIC (-1) is 0xFFFF
        out.Text(cls.name);
        if (control.kind == ControlKind::STATIC_ICON) {
            out.Ordinal(IconResource(control.text));
        } else {
            out.Text(WideFromUtf8(control.text));
        }
        out.Word(0);  // no creation data
    }
    return out.Take();
}

}  // namespace fernwick
