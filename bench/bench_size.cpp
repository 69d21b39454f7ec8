/*
 * Reads the size of a bench run from the environment once per process and formats counts for the
 * table. Records and SmokeRun each cache their variable in a function-local static on first call,
 * and Repetitions depends on SmokeRun.
 */
#include "bench_size.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bench {
namespace {

constexpr int kDefaultRecords = 100'000;
// Fewer would leave some kinds without a single hit.
constexpr int kFewestRecords = 100;

// An unset or empty variable gives the default. Otherwise strtol must use up the whole text, and
// the value must lie between 100 and 10,000,000. "5e4" stops at 'e' and "50" is too small, so both
// print the message and exit with status 1.
int RecordsFromEnvironment() {
    const char* text = std::getenv("BENCH_RECORDS");
    if (text == nullptr || *text == '\0') {
        return kDefaultRecords;
    }
    char* end = nullptr;
    const long records = std::strtol(text, &end, 10);
    if (*end != '\0' || records < kFewestRecords || records > 10'000'000) {
        std::fprintf(stderr, "BENCH_RECORDS=%s is not a count from %d to 10000000\n", text,
                     kFewestRecords);
        std::exit(1);
    }
    return static_cast<int>(records);
}

}  // namespace

int Records() {
    static const int records = RecordsFromEnvironment();
    return records;
}

bool SmokeRun() {
    static const char* const text = std::getenv("BENCH_SMOKE");
    // Only the exact text "1" makes a smoke run.
    static const bool smoke = text != nullptr && std::string_view(text) == "1";
    return smoke;
}

int Repetitions(int n) {
    return SmokeRun() ? 1 : n;
}

std::string Grouped(long long count) {
    std::string digits = std::to_string(count);
    // Commas are inserted from the right. For "1234567" (size 7), the loop inserts at 4, giving
    // "1234,567", then at 1, giving "1,234,567", and stops at -2.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

}  // namespace bench
