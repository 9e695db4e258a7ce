// The program's resources, which this test program carries too.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "desktop/templates/ResourceIds.h"
#include "desktop/templates/Templates.h"
#include "net/WindowsText.h"
#include "res/Version.h"
#include "support/VersionResource.h"

namespace fernwick {
namespace {

TEST(Resources, TheVersionIsFourZeroTwoZeroAndNamesWhatTheAboutBoxShows) {
    const test::VersionResource version(test::OwnPath());
    const VS_FIXEDFILEINFO* fixed = version.Fixed();
    ASSERT_NE(fixed, nullptr);
    // Each DWORD packs two 16-bit parts, the higher first: 0x00040000 is 4 and 0, 0x00020000 is 2
    // and 0, together 4.0.2.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00040000U);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00020000U);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00040000U);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00020000U);
    // The cast gives both sides the same unsigned type; the constants are signed.
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(version.Value(L"FileVersion"), L"4, 0, 2, 0");
    EXPECT_EQ(version.Value(L"ProductVersion"), L"4, 0, 2, 0");
    for (const wchar_t* empty :
         {L"Comments", L"LegalTrademarks", L"PrivateBuild", L"SpecialBuild"}) {
        EXPECT_EQ(version.Value(empty), L"") << empty;
    }
    // "Fernwick Locator v4.0.2" and the notice's first line.
    const auto& about = templates::ABOUT_BOX.controls;
    EXPECT_EQ(version.Value(L"ProductName") + L" v" + WideFromUtf8(version::TEXT),
              WideFromUtf8(about[1].text));
    const std::wstring notice = WideFromUtf8(about[2].text);
    // Only the part before the line break is compared, as the About box puts the web address on a
    // second line. Without a break, find gives npos and the whole notice is taken.
    EXPECT_EQ(version.Value(L"LegalCopyright"), notice.substr(0, notice.find(L'\n')));
    EXPECT_EQ(version.Value(L"OriginalFilename"), L"fernwick-locator.exe");
}

TEST(Resources, TheIconHoldsA32And16PixelImage) {
    for (const int size : {32, 16}) {
        // Loaded without LR_SHARED, so the handle belongs to this test, which must destroy it.
        const auto icon = static_cast<HICON>(LoadImageW(
            GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        // GetIconInfo makes copies of both bitmaps, which the caller has to delete apart from the
        // icon.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        // The mask is measured because every icon has one, while a monochrome icon has no colour
        // bitmap. Such a mask is twice as high as the icon, but its width is the icon's.
        GetObjectW(info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        DestroyIcon(icon);
    }
}

// The manifest asks for the common controls of version 6, which come from the
// side-by-side assembly rather than the system folder. (Wine's says 5.81 to
// DllGetVersion even there, so its place is what tells.)
TEST(Resources, TheManifestBringsTheCommonControlsSix) {
    // Only looks up a module already loaded, and does not add a reference, so there is nothing to
    // free.
    const HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(comctl, path, MAX_PATH);
    // The search text is in lower case, and the path's own case may differ.
    CharLowerW(path);
    EXPECT_NE(std::wstring(path).find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
              std::wstring::npos)
        << std::string(path, path + wcslen(path));
}

// The assembly the manifest names is the program of this version, the version
// resource's.
TEST(Resources, TheManifestNamesTheProgramsVersion) {
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr);  // RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID
    // Resource data does not end in a null character, so the string takes its length from
    // SizeofResource.
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                               SizeofResource(nullptr, found));
    const test::VersionResource version(test::OwnPath());
    const VS_FIXEDFILEINFO* fixed = version.Fixed();
    ASSERT_NE(fixed, nullptr);
    const std::string expected = std::to_string(HIWORD(fixed->dwFileVersionMS)) + '.' +
                                 std::to_string(LOWORD(fixed->dwFileVersionMS)) + '.' +
                                 std::to_string(HIWORD(fixed->dwFileVersionLS)) + '.' +
                                 std::to_string(LOWORD(fixed->dwFileVersionLS));
    // Matches the element as literal text, so the manifest must keep these attributes in this
    // order and spacing.
    EXPECT_NE(
        manifest.find("<assemblyIdentity type=\"win32\" name=\"Fernwick.Locator\" version=\"" +
                      expected + "\""),
        std::string::npos)
        << manifest.substr(0, 300);
}

}  // namespace
}  // namespace fernwick
