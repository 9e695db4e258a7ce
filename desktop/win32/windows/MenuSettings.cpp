#include "desktop/win32/windows/MenuSettings.h"

#include <windows.h>

#include <array>
#include <string>
#include <utility>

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
    text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
    return Utf8FromWide(text);
}

void WriteText(HKEY key, const wchar_t* name, const std::string& utf8) {
    const std::wstring text = WideFromUtf8(utf8);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// The texts `names` of the key, each empty when it cannot be read.
template <std::size_t N>
std::array<std::string, N> ReadKept(const std::array<const wchar_t*, N>& names) {
    std::array<std::string, N> texts;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return texts;
    }
    for (std::size_t i = 0; i < N; ++i) {
        texts[i] = ReadText(key, names[i]);
    }
    RegCloseKey(key);
    return texts;
}

template <std::size_t N>
void WriteKept(const std::array<std::pair<const wchar_t*, std::string>, N>& values) {
    HKEY key = nullptr;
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
    const auto [kind, name] = ReadKept<2>({KIND, INTERFACE});
    return ChoiceOfKept({kind, name});
}

void KeepSearchOn(const InterfaceChoice& choice) {
    KeptChoice kept = KeepingOf(choice);
    WriteKept<2>({{{KIND, std::move(kept.kind)}, {INTERFACE, std::move(kept.name)}}});
}

std::optional<CodePage> KeptCodePage() {
    return CodePageOfKept(ReadKept<1>({CODE_PAGE})[0]);
}

void KeepCodePage(const std::optional<CodePage>& choice) {
    WriteKept<1>({{{CODE_PAGE, KeepingOfCodePage(choice)}}});
}

}  // namespace fernwick
