#pragma once

#include <string>

// How big a bench run is. BENCH_RECORDS sets the records of each kind (10000, 100000 or 1000000;
// a smoke run takes fewer); BENCH_SMOKE=1 makes a smoke run: every row once, to show that each
// still runs, its budget shown but not judged.
namespace bench {

// BENCH_RECORDS, else 100,000. A value that is not a count of at least 100 ends the run.
int Records();

bool SmokeRun();

// n repetitions, or one in a smoke run.
int Repetitions(int n);

// A count as the table prints it: "100,000".
std::string Grouped(long long count);

}  // namespace bench
