#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "quiet_shields.h"
#include "startup_probe.h"

// The one table of a bench run: each measurement beside what it is held against, and the budget.
namespace bench {

// Prints the benchmarks as they finish, as the console reporter does, and keeps their times.
class BudgetTableReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Seconds per iteration of the benchmark of that name, when it ran.
    std::optional<double> SecondsOf(const std::string& name) const;
    // Whether the run was asked to run the benchmark of that name: every one without a filter,
    // else those the filter selected (which reach the reporter even when they fail).
    bool Asked(const std::string& name) const;

  private:
    std::map<std::string, double> seconds_;
    std::set<std::string> reported_;
};

// What the run got from the fresh processes of the program; each asked for unless switched off.
struct FreshProcessRuns {
    bool probeAsked = true;
    std::optional<ProbeResult> probe;
    bool quietAsked = true;
    std::optional<QuietShieldsResult> quiet;
};

// The table as text. A row asked for whose measurement did not come is listed as missed; a row
// left out by a filter or switch is listed as not asked. True in allMet when no row missed its
// budget (in a smoke run: when every row asked for ran).
std::string BudgetTable(const BudgetTableReporter& timings, const FreshProcessRuns& fresh,
                        bool& allMet);

}  // namespace bench
