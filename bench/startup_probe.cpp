/*
 * Runs a start-up probe as a fresh copy of this binary and reads back what it printed. The child,
 * in RunStartupProbe or RunMinimalWindowProbe, waits for its window, prints "name value" lines on
 * stdout, flushes and exits at once. The parent starts it through a shell pipe in RunProbeChild,
 * parses those lines into a map, and subtracts its own start time from the child's absolute clock
 * readings. Both sides must use the same monotonic clock, and the child must print every name the
 * parent expects.
 */
#include "startup_probe.h"

#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "bench_machine.h"
#include "forms/form_registry.h"
#include "forms/host.h"
#include "platform/application.h"
#include "qt/application_setup.h"
#include "qt/qt_host.h"
#include "ui/frm_main.h"
#include "ui/frm_splash.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// steady_clock is CLOCK_MONOTONIC here: one clock for the parent and the child.
double Seconds(Clock::time_point at) {
    return std::chrono::duration<double>(at.time_since_epoch()).count();
}

// VmHWM is reported in kB, for example "VmHWM:   204800 kB"; stod skips the spaces and stops at "
// kB", so this gives 200.0. It is 0 when no such line is read.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// The main form counts as ready only once it is loaded and visible; before it is loaded the
// instance is null.
bool MainWindowReady() {
    const FrmMainForm* main = forms::LoadedInstance<FrmMainForm>();
    return main != nullptr && main->Visible();
}

}  // namespace

int RunMinimalWindowProbe(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(640, 480);
    window.show();
    // WaitForMoreEvents blocks until events arrive, so waiting for the window to be shown and
    // mapped does not spin.
    while (!window.isVisible() || !window.testAttribute(Qt::WA_Mapped)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);  // its first paint
    std::printf("ready %.9f\n", Seconds(Clock::now()));
    std::fflush(stdout);
    // std::_Exit skips destructors and atexit handlers. The flush above is needed because stdout
    // goes to a pipe and buffered lines would otherwise be lost.
    std::_Exit(0);
}

int RunStartupProbe(int argc, char** argv) {
    // argv[2] holds the scan count and defaults to 1.
    const int scans = argc > 2 ? std::atoi(argv[2]) : 1;
    platform::PreviousInstance();
    frontend::PrepareQtApplication();
    QApplication application(argc, argv);
    frontend::ConfigureQtApplication(application);
    frontend::QtHost host;
    forms::ScopedHost installed(host);

    Clock::time_point handedOver{};
    // The observer is installed before the splash is shown, so it sees the Loaded event of the
    // main form. That event marks the hand-over from the splash.
    forms::ObserveForms([&handedOver](forms::Form& form, forms::FormEvent event) {
        if (event == forms::FormEvent::Loaded && dynamic_cast<FrmMainForm*>(&form) != nullptr) {
            handedOver = Clock::now();
        }
    });
    frmSplash().Show();
    const Clock::time_point splashShown = Clock::now();
    while (!MainWindowReady()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);  // the window's first paint
    const Clock::time_point ready = Clock::now();

    int threats = 0;
    const Clock::time_point scansStarted = Clock::now();
    // threats ends with the count listed after the last scan; the loop's time is divided by scans
    // to give a mean per scan.
    for (int scan = 0; scan < scans; ++scan) {
        FrmMain().cmdScanNow.Click();
        threats = FrmMain().lvwPicRemoveListOfSpywareFoundAndToBeRemoved.ListItems.Count();
    }
    const double scanSeconds =
        std::chrono::duration<double>(Clock::now() - scansStarted).count() / scans;

    std::printf(
        "splash_shown %.9f\nhanded_over %.9f\nready %.9f\nscan %.9f\nthreats %d\n"
        "peak_mb %.3f\n",
        Seconds(splashShown), Seconds(handedOver), Seconds(ready), scanSeconds, threats,
        PeakMegabytes());
    std::fflush(stdout);
    std::_Exit(0);  // the measurement is done; the windows' shutdown is not part of it
}

// This binary started afresh (offscreen) with the arguments, its "name value" lines read, and the
// moment it was started; nothing when it failed.
std::optional<std::map<std::string, double>> RunProbeChild(const std::string& arguments,
                                                           double& started) {
    // BENCH_PROBE_WRAPPER runs the fresh process under a profiler (e.g. "heaptrack" or
    // "perf record -g -o probe.data").
    const char* wrapper = std::getenv("BENCH_PROBE_WRAPPER");
    // exec makes the shell's exit status the child's own, which pclose then reports.
    // /proc/<pid>/exe names this same binary, and the wrapper, if set, is placed in front of it.
    const std::string command = "QT_QPA_PLATFORM=offscreen exec " +
                                std::string(wrapper ? wrapper : "") + " /proc/" +
                                std::to_string(::getpid()) + "/exe " + arguments;
    started = Seconds(Clock::now());
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) {
        return std::nullopt;
    }
    std::map<std::string, double> values;
    char name[64];
    double value = 0;
    // Reading stops at the first line that is not a name and a number. A repeated name keeps its
    // last value.
    while (std::fscanf(child, "%63s %lf", name, &value) == 2) {
        values[name] = value;
    }
    // A non-zero status from the child or its wrapper discards every value that was read.
    if (::pclose(child) != 0) {
        return std::nullopt;
    }
    return values;
}

std::optional<double> ProbeMinimalWindow() {
    double started = 0;
    const auto values = RunProbeChild("--minimal-window-probe", started);
    if (!values || values->count("ready") == 0) {
        return std::nullopt;
    }
    return values->at("ready") - started;
}

std::optional<ProbeResult> ProbeFreshProcess(int scans) {
    BenchMachine& machine = TheBenchMachine();
    machine.UseAllDefinitions();
    machine.SetOptionalPhases(true, true, true);
    double started = 0;
    auto probed = RunProbeChild("--startup-probe " + std::to_string(scans), started);
    // Exactly the six names printed by RunStartupProbe are accepted.
    if (!probed || probed->size() != 6) {
        return std::nullopt;
    }
    std::map<std::string, double>& values = *probed;
    ProbeResult result;
    result.splashTicksSeconds = values["handed_over"] - values["splash_shown"];
    // For example, with started 100.0, splash_shown 100.3, handed_over 101.3 and ready 101.8, the
    // splash ticks last 1.0 s and start-up is 101.8 − 100.0 − 1.0 = 0.8 s.
    result.startUpSeconds = values["ready"] - started - result.splashTicksSeconds;
    result.qtScanSeconds = values["scan"];
    result.threats = static_cast<int>(values["threats"]);
    result.peakMegabytes = values["peak_mb"];
    return result;
}

}  // namespace bench
