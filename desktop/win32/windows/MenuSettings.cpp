/*
 * Keeps the menu's two choices, the interfaces to search on and the code page, as strings under
 * one registry key of the current user. Reading turns registry text into UTF-8 and then into a
 * choice, and keeping goes the opposite way. Registry failures are not reported: an unreadable
 * value becomes empty text for the conversion to interpret, and a failed write is dropped. Each
 * call opens and closes the key itself, so nothing is cached between calls.
 */
#include "desktop/menus/MenuSettings.h"

#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "desktop/codepage/KeptCodePage.h"
#include "desktop/searchon/KeptChoice.h"
#include "net/WindowsText.h"

namespace fernwick {
namespace {

constexpr wchar_t KEY[] = L"Software\\Fernwick\\Fernwick Locator";
constexpr wchar_t KIND[] = L"SearchOn";
constexpr wchar_t INTERFACE[] = L"SearchOnInterface";
constexpr wchar_t CODE_PAGE[] = L"CodePage";

std::string ReadText(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    DWORD bytes = 0;
    // The first query fetches only the type and the size in bytes; a value that is not a plain
    // string counts as unreadable.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return {};
    }
    // A stored string need not end in a null, so one zeroed character is added. With 2-byte
    // characters, "abc" and its null take 8 bytes, the buffer gets 5 characters, and the cut at
    // the first null leaves 3.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes) !=
        ERROR_SUCCESS) {
        return {};
    }
    text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
    return Utf8FromWide(text);
}

void WriteText(HKEY key, const wchar_t* name, const std::string& utf8) {
    const std::wstring text = WideFromUtf8(utf8);
    // The size of a REG_SZ value is in bytes and includes the ending null, hence the added
    // character.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// The values `names` of the key, each empty when it cannot be read.
std::vector<std::string> ReadKept(std::initializer_list<const wchar_t*> names) {
    // Sized before the key is opened, so callers may index the result even when opening fails.
    std::vector<std::string> texts(names.size());
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return texts;
    }
    std::transform(names.begin(), names.end(), texts.begin(),
                   [key](const wchar_t* name) { return ReadText(key, name); });
    RegCloseKey(key);
    return texts;
}

void WriteKept(std::initializer_list<std::pair<const wchar_t*, std::string>> values) {
    HKEY key = nullptr;
    // Opens the key or creates it, so the first choice ever kept needs no preparation.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, KEY, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    for (const auto& [name, text] : values) {
        WriteText(key, name, text);
    }
    RegCloseKey(key);
}

}  // namespace

InterfaceChoice KeptSearchOn() {
    // The texts come back in the order of the names: kind first, then interface.
    const auto kept = ReadKept({KIND, INTERFACE});
    return ChoiceOfKept({kept[0], kept[1]});
}

void KeepSearchOn(const InterfaceChoice& choice) {
    const KeptChoice kept = KeepingOf(choice);
    WriteKept({{KIND, kept.kind}, {INTERFACE, kept.name}});
}

std::optional<CodePage> KeptCodePage() {
    return CodePageOfKept(ReadKept({CODE_PAGE})[0]);
}

void KeepCodePage(const std::optional<CodePage>& choice) {
    WriteKept({{CODE_PAGE, KeepingOfCodePage(choice)}});
}

}  // namespace fernwick
