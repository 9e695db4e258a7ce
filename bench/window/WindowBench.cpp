// The real main window, offscreen, measured in two ways:
//
//   fernwick-window-bench ticks [SAMPLES]
//       CLocatorDlg::OnTimer with a new device's answer pending, with 0, 50
//       and 300 devices listed, on a scripted endpoint (no socket): the wall
//       time of OnTimer alone, and the CPU time of the process (all its
//       threads) for OnTimer and the paint that follows it. "hot": 3 x SAMPLES
//       ticks back to back (default 100); "period": SAMPLES ticks 100 ms
//       apart, as the window ticks.
//   fernwick-window-bench search
//       One whole search of the window on its own socket, against whatever
//       devices answer (the simulator, started by the caller): from opening
//       to the completion of the 50th tick, the CPU time of the process, the
//       devices listed and the wall time of the 50 ticks. Only inside the
//       private network namespace of tests/support/netns-sandbox.sh.
//
// One line of figures per case, "name value value ...", for the scripts.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QProgressBar>

#include "desktop/qt/windows/LocatorDlg.h"
#include "desktop/templates/ResourceIds.h"
#include "support/RecordBuilders.h"
#include "support/Sandbox.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick {
namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration elapsed) {
    return std::chrono::duration<double, std::micro>(elapsed).count();
}

// CPU time of every thread of the process so far.
double CpuMicroseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// The window's pending work: its paint and whatever else was posted.
void Paint() {
    QApplication::processEvents();
    QApplication::processEvents();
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

// A window whose search has listed `listed` devices and completed, painted:
// its timer has stopped, so the event loop runs no tick of its own while
// the ticks measured are called.
class ListedWindow {
  public:
    explicit ListedWindow(int listed) : m_window(m_socket) {
        m_window.show();
        Paint();
        for (int i = 0; i < listed; ++i) {
            m_socket.QueueBytes(Answer(i).bytes(), Address(i));
        }
        // As many ticks as the engine needs to read them, then to the end.
        for (int guard = 0; guard < 10000 &&
                            (static_cast<int>(Listed()) < listed || m_window.Exchanges().Running());
             ++guard) {
            m_window.OnTimer();
        }
        Paint();
        m_next = listed;
    }

    std::size_t Listed() const { return m_window.Exchanges().Devices().size(); }

    // One tick that lists one more device: its wall time, and the CPU time of
    // the tick with the paint after it. With `pause`, the tick comes that long
    // after the last, as the window's ticks do, with what that costs a tick:
    // caches that other work has had time to take.
    std::pair<double, double> TickWithNewDevice(std::chrono::milliseconds pause) {
        m_socket.QueueBytes(Answer(m_next).bytes(), Address(m_next));
        ++m_next;
        std::this_thread::sleep_for(pause);
        const double cpuBefore = CpuMicroseconds();
        const Clock::time_point start = Clock::now();
        m_window.OnTimer();
        const Clock::time_point stop = Clock::now();
        Paint();
        return {Microseconds(stop - start), CpuMicroseconds() - cpuBefore};
    }

  private:
    test::ScriptedEndpoint m_socket;
    CLocatorDlg m_window;
    int m_next = 0;
};

// OnTimer `samples` times for each size of the list, each tick `pause`
// after the last.
int Ticks(int samples, std::chrono::milliseconds pause, const char* name) {
    // Each window takes a few new devices, so that the list stays near its size.
    constexpr int PER_WINDOW = 10;
    for (const int listed : {0, 50, 300}) {
        std::vector<double> wall;
        std::vector<double> cpu;
        while (static_cast<int>(wall.size()) < samples) {
            ListedWindow window(listed);
            if (static_cast<int>(window.Listed()) != listed) {
                std::fprintf(stderr, "fernwick-window-bench: %zu of %d devices listed\n",
                             window.Listed(), listed);
                return 1;
            }
            for (int i = 0; i < PER_WINDOW; ++i) {
                const auto [tick, withPaint] = window.TickWithNewDevice(pause);
                wall.push_back(tick);
                cpu.push_back(withPaint);
            }
        }
        const Quantiles tick = Of(wall);
        const Quantiles total = Of(cpu);
        std::printf("%s ontimer_us listed=%d median %.1f p10 %.1f p90 %.1f\n", name, listed,
                    tick.median, tick.p10, tick.p90);
        std::printf("%s tick_and_paint_cpu_us listed=%d median %.1f p10 %.1f p90 %.1f\n", name,
                    listed, total.median, total.p10, total.p90);
        std::fflush(stdout);
    }
    return 0;
}

int Search() {
    test::RequireSandbox(test::Sandbox::Routed);
    CLocatorDlg window;
    auto* progress = window.ControlAs<QProgressBar>(IDC_PROGRESS);
    Clock::time_point completed;
    // Position 100 is set by the 50th tick, right after the completion.
    QObject::connect(progress, &QProgressBar::valueChanged, [&](int position) {
        if (position == 100) {
            completed = Clock::now();
            QApplication::quit();
        }
    });
    const double cpuBefore = CpuMicroseconds();
    const Clock::time_point opened = Clock::now();  // the search starts as it shows
    window.show();
    QApplication::exec();
    Paint();  // the completion's own paint
    const double cpu = CpuMicroseconds() - cpuBefore;
    std::printf("search listed %zu cpu_ms %.2f ticks_s %.4f\n", window.Exchanges().Devices().size(),
                cpu / 1000.0, std::chrono::duration<double>(completed - opened).count());
    return 0;
}

}  // namespace
}  // namespace fernwick

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "ticks") == 0) {
        // Back to back, and at the window's own period.
        const int samples = argc >= 3 ? std::atoi(argv[2]) : 100;
        return fernwick::Ticks(3 * samples, std::chrono::milliseconds(0), "hot") != 0 ||
               fernwick::Ticks(samples, fernwick::Locator::TICK_PERIOD, "period");
    }
    if (argc == 2 && std::strcmp(argv[1], "search") == 0) {
        return fernwick::Search();
    }
    std::fprintf(stderr, "usage: fernwick-window-bench ticks [SAMPLES] | search\n");
    return 2;
}
