// The benchmark program: Google Benchmark's runs, then a fresh process of the program for start-up
// and memory, then the program left idle among many processes of a Wine prefix, then the budget
// table. "--startup-probe" makes this binary that fresh process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench_machine.h"
#include "bench_size.h"
#include "budget_table.h"
#include "quiet_shields.h"
#include "startup_probe.h"

namespace {

// Whole scans the fresh process makes on the Qt host; their mean is held against TestHost's.
constexpr int kProbeScans = 2;

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--startup-probe") == 0) {
        return bench::RunStartupProbe(argc, argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--minimal-window-probe") == 0) {
        return bench::RunMinimalWindowProbe(argc, argv);
    }
    // A smoke run makes one iteration of each benchmark: the first, unless told otherwise.
    std::vector<char*> arguments(argv, argv + argc);
    std::string oneIteration = "--benchmark_min_time=0";
    if (bench::SmokeRun()) {
        arguments.insert(arguments.begin() + 1, oneIteration.data());
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    bench::BudgetTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::FreshProcessRuns fresh;
    fresh.probeAsked = std::getenv("BENCH_NO_PROBE") == nullptr;
    if (fresh.probeAsked) {
        std::fprintf(stderr,
                     "Starting the program as a fresh process (start-up, Qt host, memory)...\n");
        fresh.probe = bench::ProbeFreshProcess(kProbeScans);
        if (fresh.probe) {
            fresh.probe->minimalWindowSeconds = bench::ProbeMinimalWindow();
        }
        if (!fresh.probe) {
            std::fprintf(stderr, "the fresh process failed: no start-up, Qt host or memory rows\n");
        }
    }
    fresh.quietAsked = std::getenv("BENCH_NO_IDLE") == nullptr;
    if (fresh.quietAsked) {
        std::fprintf(stderr, "Leaving the program idle among the processes of a Wine prefix...\n");
        fresh.quiet = bench::ProbeQuietShields();
        if (!fresh.quiet) {
            std::fprintf(stderr, "the idle program could not be measured: no quiet-shields row\n");
        }
    }
    bool allMet = false;
    std::printf("\n%s", bench::BudgetTable(reporter, fresh, allMet).c_str());
    benchmark::Shutdown();
    return allMet ? 0 : 2;
}
