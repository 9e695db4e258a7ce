// What Explorer and the program loader read from the two programs of the
// ZIP: the version resource with the About box's names, the icon, and the
// manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "desktop/templates/ResourceIds.h"
#include "desktop/templates/Templates.h"
#include "net/WindowsText.h"
#include "res/Version.h"
#include "support/VersionResource.h"

namespace fernwick {
namespace {

// One row of the test table: the file to open and what its resources are expected to say. The
// tests receive it by reference from GetParam, so the pointers must outlive the run, as literals
// do.
struct ProgramFile {
    const char* utf8Path;  // of this build; Wine's drive Z: is the Linux root
    const wchar_t* name;
    const wchar_t* description;
    bool commonControls;  // only a program with windows asks for version 6
};

const ProgramFile PROGRAMS[] = {
    {FERNWICK_LOCATOR_EXE, L"fernwick-locator", L"Fernwick Locator", true},
    {FERNWICK_CLI_EXE, L"fernwick", L"Fernwick Locator command line", false},
};

// Puts the drive before a rooted Linux path: "/build/a.exe" becomes "Z:/build/a.exe". Both the
// version reader and ResourceModule take the path in this form.
std::wstring PathOf(const ProgramFile& program) {
    return L"Z:" + WideFromUtf8(program.utf8Path);
}

// RT_MANIFEST, which <windows.h> gives in the narrow form only.
const auto MANIFEST_TYPE = MAKEINTRESOURCEW(24);

// The program file opened for its resources only: nothing of it runs.
class ResourceModule {
  public:
    // A failed load leaves a null handle instead of throwing, so a test can report the path
    // through Handle().
    explicit ResourceModule(const std::wstring& path)
        : m_module(LoadLibraryExW(path.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ResourceModule() {
        if (m_module != nullptr) {
            FreeLibrary(m_module);
        }
    }
    // A copy would free the same module a second time in its destructor.
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    HMODULE Handle() const { return m_module; }

    std::string Manifest() const {
        // Windows looks for the manifest of an executable under resource ID 1. Without one the
        // result is empty, which the manifest test reports as a failure of its own.
        const HRSRC found = FindResourceW(m_module, MAKEINTRESOURCEW(1), MANIFEST_TYPE);
        if (found == nullptr) {
            return {};
        }
        const HGLOBAL loaded = LoadResource(m_module, found);
        // The resource is not NUL-terminated, so its length has to come from SizeofResource. The
        // string copies the bytes and stays valid after the module is freed.
        return {static_cast<const char*>(LockResource(loaded)), SizeofResource(m_module, found)};
    }

  private:
    HMODULE m_module;
};

class ProgramFileTest : public testing::TestWithParam<ProgramFile> {};

TEST_P(ProgramFileTest, TheVersionResourceIsFourZeroTwoZeroAndNamesWhatTheAboutBoxShows) {
    const ProgramFile& program = GetParam();
    const test::VersionResource version(PathOf(program));
    const VS_FIXEDFILEINFO* fixed = version.Fixed();
    ASSERT_NE(fixed, nullptr) << program.utf8Path;
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00040000U);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00020000U);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00040000U);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00020000U);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(version.Value(L"FileVersion"), L"4, 0, 2, 0");
    EXPECT_EQ(version.Value(L"ProductVersion"), L"4, 0, 2, 0");
    for (const wchar_t* empty :
         {L"Comments", L"LegalTrademarks", L"PrivateBuild", L"SpecialBuild"}) {
        EXPECT_EQ(version.Value(empty), L"") << empty;
    }
    const auto& about = templates::ABOUT_BOX.controls;
    EXPECT_EQ(version.Value(L"ProductName") + L" v" + WideFromUtf8(version::TEXT),
              WideFromUtf8(about[1].text));
    const std::wstring notice = WideFromUtf8(about[2].text);
    // The resource carries just the first line of the notice. A notice without a line break is
    // compared whole, because find then gives npos and substr takes everything.
    EXPECT_EQ(version.Value(L"LegalCopyright"), notice.substr(0, notice.find(L'\n')));
    EXPECT_EQ(version.Value(L"CompanyName"), L"Fernwick Devices");
    EXPECT_EQ(version.Value(L"FileDescription"), program.description);
    EXPECT_EQ(version.Value(L"InternalName"), program.name);
    EXPECT_EQ(version.Value(L"OriginalFilename"), std::wstring(program.name) + L".exe");
}

TEST_P(ProgramFileTest, TheIconHoldsA32And16PixelImage) {
    const ResourceModule file(PathOf(GetParam()));
    ASSERT_NE(file.Handle(), nullptr) << GetParam().utf8Path;
    for (const int size : {32, 16}) {
        // Loaded without LR_SHARED, so the icon belongs to the test and is destroyed at the end of
        // each round.
        const auto icon = static_cast<HICON>(
            LoadImageW(file.Handle(), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        // GetIconInfo hands out new bitmaps, which the caller must delete apart from the icon.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        DestroyIcon(icon);
    }
}

// asInvoker keeps Windows from asking for elevation (or guessing an
// installer from the name); the supported versions keep Windows 8.1 and
// later from running the program as one made for Vista.
TEST_P(ProgramFileTest, TheManifestRunsItAsItsUserOnTheWindowsVersionsItNames) {
    const ProgramFile& program = GetParam();
    const ResourceModule file(PathOf(program));
    const std::string manifest = file.Manifest();
    ASSERT_FALSE(manifest.empty()) << program.utf8Path;
    EXPECT_NE(manifest.find(R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)"),
              std::string::npos);
    // The search is for exact text, so other spacing or quoting in the manifest fails even where
    // the XML means the same.
    for (const char* windows : {
             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
         }) {
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + windows + "\"/>"),
                  std::string::npos)
            << windows;
    }
    // Comparing two truth values checks both directions: the windowed program must name the
    // library, the command line program must not.
    EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls") != std::string::npos,
              program.commonControls);
}

INSTANTIATE_TEST_SUITE_P(Zip, ProgramFileTest, testing::ValuesIn(PROGRAMS),
                         [](const testing::TestParamInfo<ProgramFile>& param) {
                             // The flag tells the two programs apart. A third row would repeat one
                             // of these names, and GoogleTest requires them to be unique.
                             return std::string(param.param.commonControls ? "Locator"
                                                                           : "CommandLine");
                         });

}  // namespace
}  // namespace fernwick
