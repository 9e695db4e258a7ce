/*
 * Keeps the choice of interfaces to search on as two registry strings of the current user, a kind
 * and an interface name. Both directions pass through KeptChoice, which holds the pair as UTF-8
 * text, while the registry holds wide text. A failed write is dropped without a report.
 */
#include "desktop/win32/windows/SearchOnSettings.h"

#include <windows.h>

#include <string>

#include "desktop/searchon/KeptChoice.h"
#include "net/WindowsText.h"

namespace fernwick {
namespace {

constexpr wchar_t KEY[] = L"Software\\Fernwick\\Fernwick Locator";
constexpr wchar_t KIND[] = L"SearchOn";
constexpr wchar_t INTERFACE[] = L"SearchOnInterface";

std::string ReadText(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    DWORD bytes = 0;
    // Asks for type and size alone, so that the buffer can be made to fit before the second query.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return {};
    }
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes) !=
        ERROR_SUCCESS) {
        return {};
    }
    // Cuts at the first null, which drops both the stored terminator and the spare character of
    // the buffer.
    text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
    return Utf8FromWide(text);
}

void WriteText(HKEY key, const wchar_t* name, const std::string& utf8) {
    const std::wstring text = WideFromUtf8(utf8);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

InterfaceChoice KeptSearchOn() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        // Without a key, as before the first save, the result is a default InterfaceChoice; a
        // value missing from an existing key instead reaches ChoiceOfKept as empty text.
        return {};
    }
    const KeptChoice kept{ReadText(key, KIND), ReadText(key, INTERFACE)};
    RegCloseKey(key);
    return ChoiceOfKept(kept);
}

void KeepSearchOn(const InterfaceChoice& choice) {
    HKEY key = nullptr;
    // Only the right to set values is requested, as nothing is read back here.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, KEY, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    const KeptChoice kept = KeepingOf(choice);
    WriteText(key, KIND, kept.kind);
    WriteText(key, INTERFACE, kept.name);
    RegCloseKey(key);
}

}  // namespace fernwick
