/*
 * Turns the benchmark times kept by BudgetTableReporter, together with the fresh-process results,
 * into the run's budget table. ReportRuns stores per-iteration seconds under each run's full name
 * while it prints as usual. BudgetTable then adds rows in a fixed order to a Table, each comparing
 * a time with a base as a ratio or an excess, or with an absolute limit. A missing measurement
 * becomes an absent row, marked did-not-run or not-asked according to the filter. Each row's
 * outcome is settled when it is added, and Text prints the rows and works out allMet from the
 * outcomes and SmokeRun.
 */
#include "budget_table.h"

#include <algorithm>
#include <cstdio>

#include "bench_size.h"

namespace bench {
namespace {

// Met or Missed comes from a comparison; DidNotRun or NotAsked comes from whether the benchmarks
// behind the row were asked for.
enum class Outcome {
    Met,
    Missed,     // measured, over its budget
    DidNotRun,  // asked for, but no measurement came: a missed budget too
    NotAsked,   // left out by a filter or a switch
};

// Every column is already formatted text; an empty string leaves that column blank.
struct Row {
    std::string measure;
    std::string value;
    std::string against;
    std::string ratio;
    std::string budget;
    Outcome outcome = Outcome::NotAsked;
};

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Rounds to whole milliseconds: 0.0126 s prints as "13 ms".
std::string Milliseconds(double seconds) {
    return Format("%.0f ms", seconds * 1000);
}

std::string RecordsText(long long records) {
    return Grouped(records) + " records";
}

class Table {
  public:
    // Keeps a reference to the reporter, which must outlive the Table, as it does inside
    // BudgetTable.
    explicit Table(const BudgetTableReporter& timings) : timings_(timings) {}

    // measured / against within limit times.
    void AddRatio(const std::string& measure, const std::string& measured,
                  const std::string& againstLabel, const std::string& against, double limit) {
        const auto value = timings_.SecondsOf(measured);
        const auto base = timings_.SecondsOf(against);
        if (value && base) {
            AddRatio(measure, *value, againstLabel, *base, limit);
        } else {
            // A row built from two benchmarks is DidNotRun only when both were asked for; if the
            // filter left either out, it is NotAsked.
            AddAbsent(measure, timings_.Asked(measured) && timings_.Asked(against),
                      Format("<= %.1fx", limit));
        }
    }
    void AddRatio(const std::string& measure, double value, const std::string& againstLabel,
                  double base, double limit) {
        // For example, 0.30 s against a base of 0.12 s gives 2.50, which is over a limit of 2.0
        // and so Missed; a ratio exactly at the limit is Met.
        const double ratio = value / base;
        rows_.push_back({measure, Milliseconds(value), againstLabel + " " + Milliseconds(base),
                         Format("%.2f", ratio), Format("<= %.1fx", limit),
                         ratio <= limit ? Outcome::Met : Outcome::Missed});
    }
    // measured no more than limitSeconds over against.
    void AddExcess(const std::string& measure, const std::string& measured,
                   const std::string& againstLabel, const std::string& against,
                   double limitSeconds) {
        const std::string budget = Format("+%g ms", limitSeconds * 1000);
        const auto value = timings_.SecondsOf(measured);
        const auto base = timings_.SecondsOf(against);
        if (value && base) {
            // The amount judged is the difference, so 1.4 s against 0.5 s with limitSeconds 1.0
            // gives 0.9 s, under "+1000 ms", and is Met.
            AddLimit(measure, Milliseconds(*value), *value - *base, budget, limitSeconds,
                     againstLabel + " " + Milliseconds(*base));
        } else {
            AddAbsent(measure, timings_.Asked(measured) && timings_.Asked(against), budget);
        }
    }
    // The benchmark's time per iteration under limitSeconds, shown in milliseconds with the
    // decimals of valueFormat.
    void AddLimit(const std::string& measure, const std::string& benchmarkName, double limitSeconds,
                  const char* valueFormat = "%.0f ms") {
        // The budget label uses %g, so 0.005 s shows as "< 5 ms"; the comparison in the other
        // overload is strict.
        const std::string budget = Format("< %g ms", limitSeconds * 1000);
        if (const auto seconds = timings_.SecondsOf(benchmarkName)) {
            AddLimit(measure, Format(valueFormat, *seconds * 1000), *seconds, budget, limitSeconds);
        } else {
            AddAbsent(measure, timings_.Asked(benchmarkName), budget);
        }
    }
    void AddLimit(const std::string& measure, const std::string& value, double amount,
                  const std::string& budget, double limit, const std::string& against = "") {
        // Strict less-than, unlike the ratio rows, which allow equality.
        rows_.push_back(
            {measure, value, against, "", budget, amount < limit ? Outcome::Met : Outcome::Missed});
    }
    // A row without a measurement: missed when it was asked for.
    void AddAbsent(const std::string& measure, bool asked, const std::string& budget) {
        rows_.push_back(
            {measure, "-", "", "", budget, asked ? Outcome::DidNotRun : Outcome::NotAsked});
    }

    // allMet starts true and becomes false at the first row that CountsAsMissed; the header is
    // printed through the same line format, with no outcome.
    std::string Text(bool& allMet) const {
        std::string text;
        allMet = true;
        const auto line = [&text](const Row& row, const std::string& result) {
            char buffer[256];
            std::snprintf(buffer, sizeof buffer, "%-46s %10s  %-24s %6s  %-9s %s\n",
                          row.measure.c_str(), row.value.c_str(), row.against.c_str(),
                          row.ratio.c_str(), row.budget.c_str(), result.c_str());
            text += buffer;
        };
        line({"measure", "time", "against", "ratio", "budget"}, "result");
        for (const Row& row : rows_) {
            line(row, ResultText(row.outcome));
            allMet = allMet && !CountsAsMissed(row.outcome);
        }
        return text;
    }

  private:
    // A smoke run's sizes are too small for its times to mean anything: there only a row that did
    // not run counts.
    static bool CountsAsMissed(Outcome outcome) {
        // Outside a smoke run both Missed and DidNotRun fail the run; in a smoke run only
        // DidNotRun does.
        return outcome == Outcome::DidNotRun || (outcome == Outcome::Missed && !SmokeRun());
    }
    static std::string ResultText(Outcome outcome) {
        switch (outcome) {
            case Outcome::Met:
                return "met";
            case Outcome::Missed:
                return SmokeRun() ? "over (smoke run: not judged)" : "MISSED";
            case Outcome::DidNotRun:
                return "MISSED: did not run";
            case Outcome::NotAsked:
                return "not asked";
        }
        return "";
    }

    const BudgetTableReporter& timings_;
    std::vector<Row> rows_;
};

}  // namespace

void BudgetTableReporter::ReportRuns(const std::vector<Run>& runs) {
    // The console output goes first, so the printed runs look the same as the console reporter's.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Gives the name the table looks up: "BM_Phase" with args "files" becomes
        // "BM_Phase/files".
        const std::string name =
            run.run_name.function_name + (run.run_name.args.empty() ? "" : "/") + run.run_name.args;
        // Every reported run is recorded as asked, failed ones included; only iteration runs
        // without an error, and with at least one iteration, give a time, computed as the real
        // time divided by the iterations.
        reported_.insert(name);
        if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration) {
            seconds_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }
}

std::optional<double> BudgetTableReporter::SecondsOf(const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? std::nullopt : std::optional<double>(found->second);
}

bool BudgetTableReporter::Asked(const std::string& name) const {
    const std::string filter = benchmark::GetBenchmarkFilter();
    // With no filter, or with "." or "all", every name counts as asked; otherwise only names that
    // reached ReportRuns do.
    return filter.empty() || filter == "." || filter == "all" || reported_.count(name) > 0;
}

std::string BudgetTable(const BudgetTableReporter& timings, const FreshProcessRuns& fresh,
                        bool& allMet) {
    Table table(timings);
    const std::string records = RecordsText(Records());
    // Each phase is held within 2x of its bare run, and every phase except cookies also within 2x
    // of its floor run. At 100,000 records the label reads "files phase, 100,000 records".
    for (const char* phase : {"files", "folders", "registry", "processes", "cookies"}) {
        const std::string measure = std::string(phase) + " phase, " + records;
        const std::string measured = std::string("BM_Phase/") + phase;
        if (std::string(phase) != "cookies") {
            table.AddRatio(measure, measured, "floor", std::string("BM_Floor/") + phase, 2.0);
        }
        table.AddRatio(measure, measured, "bare", std::string("BM_Bare/") + phase, 2.0);
    }
    table.AddRatio("files phase, 10,000 threat names", "BM_ThreatNames/10000", "5 names",
                   "BM_ThreatNames/5", 1.2);
    // Covers all five kinds, so 100,000 records give "500,000 records".
    const std::string wholeScan = "whole scan, Qt host, " + RecordsText(5LL * Records());
    // 2 s for 500,000 records, in proportion to the records.
    const double wholeScanLimit = 2.0 * Records() / 100'000;
    const auto testHostScan = timings.SecondsOf("BM_WholeScanTestHost");
    // The Qt-host ratio needs both the fresh process's scan and BM_WholeScanTestHost; without both
    // it becomes an absent row.
    if (fresh.probe && testHostScan) {
        table.AddRatio("whole scan, Qt host (offscreen)", fresh.probe->qtScanSeconds, "TestHost",
                       *testHostScan, 1.5);
    } else {
        table.AddAbsent("whole scan, Qt host (offscreen)",
                        fresh.probeAsked && timings.Asked("BM_WholeScanTestHost"), "<= 1.5x");
    }
    if (fresh.probe) {
        table.AddLimit(wholeScan, Milliseconds(fresh.probe->qtScanSeconds),
                       fresh.probe->qtScanSeconds, "< " + Milliseconds(wholeScanLimit),
                       wholeScanLimit);
    } else {
        table.AddAbsent(wholeScan, fresh.probeAsked, "< " + Milliseconds(wholeScanLimit));
    }
    // 100,000 records give 10,000 changes, so the label reads "update, 10,000 adds + 10,000
    // deletions".
    const int changes = Records() / 10;
    table.AddRatio("update, " + Grouped(changes) + " adds + " + Grouped(changes) + " deletions",
                   "BM_ApplyUpdatePackage", "copy", "BM_PlainCopy", 3.0);
    // Never below 200 files: 100 records give 200, and 100,000 give 20,000.
    table.AddLimit("folder of " + Grouped(std::max(200, Records() / 5)) + " files quarantined",
                   "BM_QuarantineFolderMoved", 1.0);
    table.AddRatio("the same from another file system", "BM_QuarantineFolderCopied", "cp+sync",
                   "BM_CopyAndFlush", 2.0);
    table.AddLimit("100 single files quarantined", "BM_QuarantineSingleFiles", 0.05);
    table.AddRatio("the same", "BM_QuarantineSingleFiles", "copy+unlink", "BM_CopyAndUnlink", 20.0);
    table.AddLimit("the same, 300 prefix programs running",
                   "BM_QuarantineSingleFilesAmongPrefixPrograms", 0.1);
    table.AddLimit("removal, 100 registry entries, Wine running", "BM_RemovalThroughRunningWine/0",
                   2.0);
    table.AddRatio("the same, 25 of them HKLM's", "BM_RemovalThroughRunningWine/1", "HKLM export",
                   "BM_ExportOfTheMachineKeys", 1.5);
    table.AddLimit("the same, no restore point", "BM_RemovalThroughRunningWine/2", 2.0);
    table.AddLimit("home-page shield tick, Wine running", "BM_HomePageTickThroughRunningWine",
                   0.005, "%.2f ms");
    table.AddExcess("registry phase, real prefix, Wine running", "BM_RegistryPhaseOverRealPrefix/1",
                    "Wine stopped", "BM_RegistryPhaseOverRealPrefix/0", 1.0);
    table.AddLimit("home-page tick after a Windows program's hijack",
                   "BM_HomePageTickAfterAWindowsProgramsHijack", 1.0);
    table.AddLimit("language chooser, 10,000 languages", "BM_OpenLanguageChooser", 1.0);
    // The bare-window time is optional apart from the probe itself, so a probe without it still
    // yields this absent row.
    if (fresh.probe && fresh.probe->minimalWindowSeconds) {
        table.AddRatio("start-up to ready main window", fresh.probe->startUpSeconds,
                       "bare Qt window", *fresh.probe->minimalWindowSeconds, 3.0);
    } else {
        table.AddAbsent("start-up to ready main window", fresh.probeAsked, "<= 3.0x");
    }
    if (fresh.probe) {
        table.AddLimit("peak memory after the whole scan",
                       Format("%.1f MB", fresh.probe->peakMegabytes), fresh.probe->peakMegabytes,
                       "< 100 MB", 100.0);
    } else {
        table.AddAbsent("peak memory after the whole scan", fresh.probeAsked, "< 100 MB");
    }
    if (fresh.quiet) {
        // For example, 0.06 CPU seconds over 60 s is 0.10%, which is under the 0.2% budget.
        const double percent = 100 * fresh.quiet->cpuSeconds / fresh.quiet->seconds;
        table.AddLimit("idle, both shields, " + std::to_string(fresh.quiet->prefixProcesses) +
                           " prefix processes",
                       Format("%.2f%%", percent), percent, "< 0.2%", 0.2,
                       "of a core over " + Format("%.0f s", fresh.quiet->seconds));
    } else {
        table.AddAbsent("idle, both shields, prefix processes", fresh.quietAsked, "< 0.2%");
    }
    return table.Text(allMet);
}

}  // namespace bench
