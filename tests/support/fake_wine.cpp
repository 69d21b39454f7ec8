/*
 * Writes a shell script named wine into a temporary folder and points WINE at it. Every run
 * appends its arguments to runs.txt and then acts out the chosen behaviour. The working script
 * imports by appending the named file to imported.txt, and exports by writing a line into the
 * named file. The hanging behaviours shorten the Wine tool deadline, and the destructor sets it
 * back. Runs and Imported read back what the script recorded.
 */
#include "support/fake_wine.h"

#include <chrono>
#include <filesystem>
#include <sstream>

#include "platform/wine_tool.h"
#include "support/utf16_le.h"

namespace test_support {
namespace {

// A file argument "\\?\unix\tmp\x.reg" names the host file /tmp/x.reg.
std::string Script(const std::filesystem::path& folder, FakeWine::Behaviour behaviour) {
    // The backslashes are escaped for C++, then pass through the shell's single quotes into sed,
    // where each literal backslash must be doubled again.
    const std::string start = "#!/bin/sh\necho \"$*\" >> '" + (folder / "runs.txt").string() +
                              "'\nhost() { printf '%s' \"$1\" | sed 's/^\\\\\\\\?\\\\unix//; "
                              "s/\\\\/\\//g'; }\n";
    switch (behaviour) {
        case FakeWine::Behaviour::Hangs:
            return start + "exec sleep 60\n";
        case FakeWine::Behaviour::Fails:
            return start + "echo 'reg: failed' >&2\nexit 1\n";
        case FakeWine::Behaviour::AnswersThenEnds:
            return start + "echo ready\n";
        case FakeWine::Behaviour::AnswersThenHangs:
            return start + "echo ready\nexec sleep 60\n";
        default:
            // The tool comes first and its verb second: an import names its file in $3, and an
            // export writes its $3 into the file named by $4.
            return start + "case \"$2\" in\n  import) cat \"$(host \"$3\")\" >> '" +
                   (folder / "imported.txt").string() +
                   "' ;;\n  export) echo \"exported $3\" > \"$(host \"$4\")\" ;;\nesac\n";
    }
}

}  // namespace

// wine_ can use folder_ here because folder_ is declared first and is already built.
FakeWine::FakeWine(Behaviour behaviour) : wine_("WINE", (folder_.path() / "wine").string()) {
    std::filesystem::permissions(folder_.WriteFile("wine", Script(folder_.path(), behaviour)),
                                 std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    if (behaviour == Behaviour::Hangs || behaviour == Behaviour::AnswersThenHangs) {
        // A short 300 ms deadline so that tests with a hanging tool end quickly.
        platform::SetWineToolDeadlineForTests(std::chrono::milliseconds(300));
    }
}

FakeWine::~FakeWine() {
    // Sets the deadline back to 0 ms, as the tests do when they are done, so a shortened deadline
    // does not outlive this object.
    platform::SetWineToolDeadlineForTests(std::chrono::milliseconds(0));
}

std::vector<std::string> FakeWine::Runs() const {
    std::vector<std::string> runs;
    std::istringstream lines(ReadHostFileOrEmpty(folder_.path() / "runs.txt"));
    for (std::string line; std::getline(lines, line);) {
        runs.push_back(line);
    }
    return runs;
}

// Each file is UTF-16LE with a byte-order mark: the marks of the files after the first are left in
// the joined text, and go.
std::string FakeWine::Imported() const {
    // Decoding turns each UTF-16 byte-order mark into these three UTF-8 bytes.
    std::string text = Utf8FromUtf16Le(ReadHostFileOrEmpty(folder_.path() / "imported.txt"));
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The search resumes at `at`, not past it, because the erase moved the following text into
    // that position.
    for (std::size_t at = text.find(kByteOrderMark); at != std::string::npos;
         at = text.find(kByteOrderMark, at)) {
        text.erase(at, kByteOrderMark.size());
    }
    return text;
}

}  // namespace test_support
