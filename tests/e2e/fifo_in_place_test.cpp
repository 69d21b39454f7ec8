// A FIFO where the program's own settings file or a hive of the prefix should be: the program
// never opens it, so it starts at once (saying why it cannot read the file when it reads it), and
// SIGTERM ends it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e/commands.h"
#include "e2e/program_session.h"
#include "support/temporary_folder.h"
#include "support/temporary_prefix.h"
#include "support/user_folders.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Whether a process holds the FIFO open for reading, or waits in opening it: only then may a
// writer open it without waiting.
bool SomeoneReads(const fs::path& fifo) {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0) {
        return false;
    }
    ::close(writer);
    return true;
}

TEST(FifoInPlace, TheProgramStartsSaysWhyAndEndsOnSigterm) {
    for (const std::string which : {"settings", "system.reg", "user.reg", "userdef.reg"}) {
        SCOPED_TRACE(which);
        const test_support::TemporaryFolder root("tollenwark-fifo");
        const test_support::TemporaryPrefix prefix;
        ChildEnvironment environment;
        for (const auto& [name, folder] : test_support::kUserFolderVariables) {
            fs::create_directories(root.path() / folder);
            environment.Set(name, (root.path() / folder).string());
        }
        fs::permissions(root.path() / "runtime", fs::perms::owner_all);
        CopyProgramFolder(root.path() / "program");
        environment.Set("WINEPREFIX", prefix.root().string());
        environment.Set("TOLLENWARK_PROGRAM_FOLDER", (root.path() / "program").string());
        environment.Set("TOLLENWARK_DEFINITIONS_SERVER", "http://127.0.0.1:9");
        environment.Set("QT_QPA_PLATFORM", "offscreen");
        const fs::path settings = root.path() / "config/tollenwark/user-settings.reg";
        const fs::path fifo = which == "settings" ? settings : prefix.root() / which;
        fs::create_directories(fifo.parent_path());
        fs::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

        // Started: it wrote its settings, or said why it could not read them.
        const fs::path output = root.path() / "program-output.txt";
        BackgroundProcess program({TOLLENWARK_PROGRAM}, environment, output);
        const std::string said = "\"" + fifo.string() + "\": it is a FIFO";
        EXPECT_TRUE(WaitUntil(
            [&] {
                return ReadWholeFile(output).find(said) != std::string::npos ||
                       (fifo != settings && fs::is_regular_file(settings));
            },
            5s, 50ms))
            << "it said:\n"
            << ReadWholeFile(output);
        EXPECT_FALSE(SomeoneReads(fifo));
        program.Signal(SIGTERM);
        EXPECT_TRUE(program.WaitForEnd(10s).has_value()) << "SIGTERM did not end it";
    }
}

}  // namespace
}  // namespace e2e
