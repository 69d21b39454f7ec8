#include "bench_definitions.h"

#include <algorithm>

#include "bench_size.h"
#include "foundation/line_codec.h"
#include "platform/text_encoding.h"

namespace bench {
namespace {

constexpr int kVendors = 50;

// One threat name per hundred records: each hit names a threat of its own.
std::string Threat(int i) {
    return "Threat " + std::to_string(i / kHitEvery);
}

// The hits (every hundredth record) go round every vendor, as the other records do.
int Vendor(int i) {
    return (i + i / kHitEvery) % kVendors;
}

template <typename Line>
std::vector<std::string> RecordsOf(Line line) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(Records()));
    for (int i = 0; i < Records(); ++i) {
        lines.push_back(line(i));
    }
    return lines;
}

}  // namespace

int CookieFiles() {
    return std::min(1'000, Records());
}

std::string VendorFolder(int i) {
    return "Vendor" + std::to_string(Vendor(i));
}

std::string RegistryKeyPath(int i) {
    return "Software\\BenchVendor" + std::to_string(Vendor(i)) + "\\Key" + std::to_string(i);
}

std::string CookieHost(int i) {
    return "site" + std::to_string(i);
}

std::vector<std::string> FileRecords() {
    return RecordsOf([](int i) {
        return "tool" + std::to_string(i) + ".exe=" + Threat(i) + "|[progfil]" + VendorFolder(i) +
               "|Adware";
    });
}

std::vector<std::string> FolderRecords() {
    return RecordsOf([](int i) {
        return "folder" + std::to_string(i) + "=" + Threat(i) + "|[progfil]" + VendorFolder(i) +
               "\\Folder" + std::to_string(i) + "|Adware";
    });
}

std::vector<std::string> RegistryRecords() {
    return RecordsOf(
        [](int i) { return "2^" + RegistryKeyPath(i) + "^Value=" + Threat(i) + "|Bench entry"; });
}

std::vector<std::string> ProgramRecords() {
    return RecordsOf([](int i) {
        return "prog" + std::to_string(i) + ".exe=" + Threat(i) + "|[progfil]" + VendorFolder(i);
    });
}

// Every hundredth host names a site; the sites below CookieFiles() have a cookie file.
std::vector<std::string> BlockedCookieRecords() {
    return RecordsOf([](int i) {
        return i % kHitEvery == 0 ? CookieHost(i) + ".com" : "tracker" + std::to_string(i) + ".net";
    });
}

std::string EncodedDefinitionFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += platform::Utf8ToWindows1252(EncodeLine(line)) + "\r\n";
    }
    return bytes;
}

}  // namespace bench
