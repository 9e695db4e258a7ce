// fernwick-locator.exe as a user runs it, against fernwick-devsim's example
// devices in the same sandbox: this program starts it and works its windows
// from outside, by messages, as a user would with the mouse.
//
//   fernwick_win32_exe_e2e LOCATOR_EXE
//
// LOCATOR_EXE is a Linux path (the Wine prefix maps / to Z:).
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "desktop/templates/ResourceIds.h"
#include "support/Sandbox.h"

namespace fernwick {
namespace {

std::wstring g_locator;

// Waits (bounded) until `ready` gives a value.
template <class T>
T WaitFor(const std::function<T()>& ready, std::chrono::seconds bound = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (T value = ready(); value || std::chrono::steady_clock::now() > until) {
            return value;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

HWND Window(const wchar_t* caption) {
    return WaitFor<HWND>([&] { return FindWindowW(L"#32770", caption); });
}

// The text of another process's control: WM_GETTEXT crosses processes.
std::wstring TextOf(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    const LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(control, WM_GETTEXT, text.size(),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

std::string Narrow(const std::wstring& text) {
    std::string bytes;
    for (const wchar_t c : text) {
        bytes += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return bytes;
}

// The program ends with the test, passed or failed: it holds the runner's
// output pipes while it lives.
class Child {
  public:
    explicit Child(std::wstring command) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &m_process) != FALSE;
    }
    ~Child() {
        if (started) {
            if (WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0) {
                TerminateProcess(m_process.hProcess, 1);
            }
            CloseHandle(m_process.hThread);
            CloseHandle(m_process.hProcess);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Ends(DWORD ms) const { return WaitForSingleObject(m_process.hProcess, ms) == WAIT_OBJECT_0; }

    bool started = false;

  private:
    PROCESS_INFORMATION m_process{};
};

bool TranscriptHas(HWND main, const std::wstring& part) {
    return WaitFor<bool>([&] { return TextOf(main, IDC_OUTPUT).find(part) != std::wstring::npos; });
}

// A click as the button sends it, posted: the handler may run a modal loop.
void Press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void Put(HWND dialog, int id, const wchar_t* text) {
    SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

TEST(LocatorExe, SearchesListsConfiguresAndReportsAgainstTheSimulatedDevices) {
    test::RequireSandbox(test::Sandbox::Routed);
    const Child locator(L"\"" + g_locator + L"\"");
    ASSERT_TRUE(locator.started);

    const HWND main = Window(L"Fernwick Locator 4.0.2");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(TranscriptHas(main, L"Searching for remote devices, please wait.\r\n"));
    ASSERT_TRUE(TranscriptHas(main, L"Search completed, 3 devices found.\r\n"))
        << Narrow(TextOf(main, IDC_OUTPUT));
    const std::wstring found = TextOf(main, IDC_OUTPUT);
    EXPECT_NE(found.find(L"10.77.1.1 ---> Fernwick 198 Modbus gateway\r\n    Location: Hall A\r\n"
                         L"    MAC: 00:1A:2B:00:01:01\r\n"),
              std::wstring::npos);
    EXPECT_NE(found.find(L"    Location: Halle B, S\u00FCd\r\n"), std::wstring::npos);
    EXPECT_NE(found.find(L"WARNING: Incompatible device!"), std::wstring::npos);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, IDC_CONFIGURE)));

    Press(main, IDC_CONFIGURE);
    const HWND select = Window(L"Select Device");
    ASSERT_NE(select, nullptr);
    Press(select, IDOK);  // the first in MAC order: 00:1A:2B:00:01:01
    const HWND config = Window(L"Fernwick configuration");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(TextOf(config, IDC_LOCATION), L"Hall A");
    EXPECT_EQ(TextOf(config, IDC_USERNAME), L"");
    Put(config, IDC_LOCATION, L"Halle S\u00FCd");
    Put(config, IDC_USERNAME, L"admin");
    Put(config, IDC_PASSWORD, L"hall-a");
    Press(config, IDOK);

    EXPECT_TRUE(TranscriptHas(main, L"    << OK: Device succesfully configured>>\r\n\r\nDone.\r\n"))
        << Narrow(TextOf(main, IDC_OUTPUT));

    Press(main, IDOK);  // Exit
    EXPECT_TRUE(locator.Ends(10000));
}

}  // namespace
}  // namespace fernwick

int wmain(int argc, wchar_t** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fernwick_win32_exe_e2e LOCATOR_EXE\n");
        return 2;
    }
    std::wstring path = L"Z:";  // the path is absolute
    for (const wchar_t* c = argv[1]; *c != L'\0'; ++c) {
        path += *c == L'/' ? L'\\' : *c;
    }
    fernwick::g_locator = path;
    return RUN_ALL_TESTS();
}
