// The Win32 main window, under Wine on an X display, measured in two ways,
// both on a scripted endpoint (no socket):
//
//   fernwick-win32-window-bench ticks [SAMPLES]
//       The window's tick (timer 1's WM_TIMER) with a new device's answer
//       pending, with 0, 50 and 1000 devices listed: the wall time of the
//       tick, and of the tick with the paint that follows it (default 100
//       samples each).
//   fernwick-win32-window-bench search [DEVICES [PER_TICK]]
//       One whole search on the window's own timer, DEVICES answers (default
//       1000) arriving at once as it opens, or PER_TICK of them before each
//       tick until all have come: the wall time of its 50 ticks, from
//       opening to the completion, the longest tick and the longest time
//       from the start of one tick to the start of the next.
//
// One line of figures per case, "name value value ...", for the scripts.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "desktop/templates/ResourceIds.h"
#include "desktop/win32/windows/LocatorDlg.h"
#include "support/RecordBuilders.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick {
namespace {

using Clock = std::chrono::steady_clock;

constexpr wchar_t MAIN_WINDOW[] = L"Fernwick Locator 4.0.2";

double Microseconds(Clock::duration elapsed) {
    return std::chrono::duration<double, std::micro>(elapsed).count();
}

DeviceRecord Answer(int index) {
    DeviceRecord record = test::DeviceAnswer(
        OP_SEARCH, {0x00, 0x1A, 0x2B, static_cast<std::uint8_t>(index >> 16),
                    static_cast<std::uint8_t>(index >> 8), static_cast<std::uint8_t>(index)});
    record.set_location("Building 4, hall " + std::to_string(index));
    StampChecksum(record);
    return record;
}

std::string Address(int index) {
    return "10.77." + std::to_string(1 + index / 250) + "." + std::to_string(1 + index % 250);
}

struct Quantiles {
    double median, p10, p90;
};

Quantiles Of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) {
        return values[std::min(values.size() - 1,
                               static_cast<std::size_t>(q * static_cast<double>(values.size())))];
    };
    return {at(0.5), at(0.1), at(0.9)};
}

// Runs `window` modally; `act` is called from its modal loop once it is
// open, and the run ends when `act` returns.
std::function<void(HWND)> g_act;

void CALLBACK ActOnOpenWindow(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND window = FindWindowW(nullptr, MAIN_WINDOW);
    if (window == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    g_act(window);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void RunWith(CLocatorDlg& window, std::function<void(HWND)> act) {
    g_act = std::move(act);
    SetTimer(nullptr, 0, 10, &ActOnOpenWindow);
    window.DoModal();
}

void Tick(HWND window) {
    SendMessageW(window, WM_TIMER, CLocatorDlg::TICK_TIMER, 0);
}

void Paint(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

int Ticks(int samples) {
    for (const int listed : {0, 50, 1000}) {
        std::vector<double> ticks;
        std::vector<double> withPaint;
        while (static_cast<int>(ticks.size()) < samples) {
            test::ScriptedEndpoint socket;
            CLocatorDlg window(socket);
            RunWith(window, [&](HWND w) {
                KillTimer(w, CLocatorDlg::TICK_TIMER);  // the ticks are the bench's
                for (int i = 0; i < listed; ++i) {
                    socket.QueueBytes(Answer(i).bytes(), Address(i));
                }
                while (static_cast<int>(window.Exchanges().Devices().size()) < listed) {
                    Tick(w);
                }
                Paint(w);
                // Up to the search's last tick but one, each with a new device.
                for (int next = listed;
                     window.Exchanges().Countdown() > 1 && static_cast<int>(ticks.size()) < samples;
                     ++next) {
                    socket.QueueBytes(Answer(next).bytes(), Address(next));
                    const Clock::time_point start = Clock::now();
                    Tick(w);
                    const Clock::time_point ticked = Clock::now();
                    Paint(w);
                    const Clock::time_point painted = Clock::now();
                    ticks.push_back(Microseconds(ticked - start));
                    withPaint.push_back(Microseconds(painted - start));
                }
            });
        }
        const Quantiles tick = Of(ticks);
        const Quantiles total = Of(withPaint);
        std::printf("tick_us listed=%d median %.1f p10 %.1f p90 %.1f\n", listed, tick.median,
                    tick.p10, tick.p90);
        std::printf("tick_and_paint_us listed=%d median %.1f p10 %.1f p90 %.1f\n", listed,
                    total.median, total.p10, total.p90);
        std::fflush(stdout);
    }
    return 0;
}

// The start and the end of every tick of timer 1 that the window handles.
std::vector<std::pair<Clock::time_point, Clock::time_point>> g_ticks;
// The answers still to come before the ticks, PER_TICK at a time.
std::function<void()> g_beforeTick;

LRESULT CALLBACK TimeTicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                           DWORD_PTR /*data*/) {
    if (message != WM_TIMER || wParam != CLocatorDlg::TICK_TIMER) {
        return DefSubclassProc(window, message, wParam, lParam);
    }
    g_beforeTick();
    const Clock::time_point start = Clock::now();
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    g_ticks.emplace_back(start, Clock::now());
    return result;
}

int Search(int devices, int perTick) {
    test::ScriptedEndpoint socket;
    CLocatorDlg window(socket);
    Clock::time_point opened;
    Clock::time_point completed;
    int queued = 0;
    const auto queue = [&](int count) {
        for (; count > 0 && queued < devices; --count, ++queued) {
            socket.QueueBytes(Answer(queued).bytes(), Address(queued));
        }
    };
    g_beforeTick = [&] { queue(perTick); };
    RunWith(window, [&](HWND w) {
        SetWindowSubclass(w, &TimeTicks, 1, 0);
        queue(perTick > 0 ? 0 : devices);
        // The window's own modal loop runs the search meanwhile.
        MSG message;
        while (window.Exchanges().Running() && GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (!IsDialogMessageW(w, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        completed = Clock::now();
        RemoveWindowSubclass(w, &TimeTicks, 1);
    });
    opened = g_ticks.empty() ? completed : g_ticks.front().first;
    double longestTick = 0;
    double longestGap = 0;
    for (std::size_t i = 0; i < g_ticks.size(); ++i) {
        longestTick = std::max(longestTick, Microseconds(g_ticks[i].second - g_ticks[i].first));
        if (i > 0) {
            longestGap =
                std::max(longestGap, Microseconds(g_ticks[i].first - g_ticks[i - 1].first));
        }
    }
    // The first tick handled is the search's first, 100 ms after it began.
    std::printf(
        "search devices=%d per_tick=%d listed %zu ticks %zu ticks_s %.4f longest_tick_ms %.2f "
        "longest_gap_ms %.2f\n",
        devices, perTick, window.Exchanges().Devices().size(), g_ticks.size(),
        std::chrono::duration<double>(completed - opened).count() + 0.1, longestTick / 1000.0,
        longestGap / 1000.0);
    return 0;
}

}  // namespace
}  // namespace fernwick

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "ticks") == 0) {
        return fernwick::Ticks(argc >= 3 ? std::atoi(argv[2]) : 100);
    }
    if (argc >= 2 && std::strcmp(argv[1], "search") == 0) {
        return fernwick::Search(argc >= 3 ? std::atoi(argv[2]) : 1000,
                                argc >= 4 ? std::atoi(argv[3]) : 0);
    }
    std::fprintf(
        stderr,
        "usage: fernwick-win32-window-bench ticks [SAMPLES] | search [DEVICES [PER_TICK]]\n");
    return 2;
}
