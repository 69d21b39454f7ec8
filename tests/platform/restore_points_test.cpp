/*
 * Tests restore points kept per Wine prefix. A begin call copies the prefix's registry hive files
 * into a numbered folder with a note, and an end call stamps that note. Each prefix keeps only its
 * ten newest numbers. The fixture sets XDG_DATA_HOME to a temporary folder for each test's
 * lifetime and gives every test a fresh prefix. Begin, End and Snapshot wrap SetRestorePoint and
 * the folder layout for that prefix. Other tests cover numbering past gaps, cutting long
 * descriptions, failed or killed snapshots, exports through a held registry, and which Windows
 * versions support restore points.
 */
#include "platform/restore_points.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "platform/file_errors.h"
#include "platform/hive_registry.h"
#include "support/scoped_environment.h"
#include "support/temporary_folder.h"
#include "support/temporary_prefix.h"

namespace fs = std::filesystem;
using namespace platform;
using test_support::ReadHostFileOrEmpty;

namespace {

class RestorePointsTest : public ::testing::Test {
  protected:
    // Opens a system change of type 6 with the given description and expects it to succeed. The
    // check is EXPECT, not ASSERT, so the status comes back even on failure, and its
    // sequenceNumber is the new restore point's number.
    StateMgrStatus Begin(const std::string& description) {
        StateMgrStatus status;
        EXPECT_TRUE(
            SetRestorePoint(prefix_.prefix(), {BEGIN_SYSTEM_CHANGE, 6, 0, description}, &status));
        return status;
    }

    // Closes restore point `number` with END_SYSTEM_CHANGE and returns SetRestorePoint's result,
    // leaving `status` for the caller to inspect.
    bool End(std::int64_t number, StateMgrStatus* status) {
        return SetRestorePoint(prefix_.prefix(), {END_SYSTEM_CHANGE, 0, number, ""}, status);
    }

    // The folder of restore point `number` for this prefix; for example, 3 gives the restore
    // points folder joined with "3".
    fs::path Snapshot(std::int64_t number) const {
        return RestorePointsFolderOf(prefix_.prefix()) / std::to_string(number);
    }

    // Declaration order matters: data_ must exist before dataHome_ reads its path, and prefix_ is
    // made after XDG_DATA_HOME is set; destruction runs in reverse.
    test_support::TemporaryFolder data_;
    test_support::ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", data_.path().string()};
    test_support::TemporaryPrefix prefix_;
};

// Each prefix keeps its own ten newest: removals in one never prune another's restore points.
TEST_F(RestorePointsTest, EachPrefixKeepsItsOwnTenNewest) {
    // The other prefix gets its restore point first, so its number 1 is the oldest anywhere when
    // pruning starts.
    const test_support::TemporaryPrefix other;
    StateMgrStatus status;
    ASSERT_TRUE(SetRestorePoint(other.prefix(), {BEGIN_SYSTEM_CHANGE, 6, 0, "other"}, &status));
    // Twelve begins here number 1 to 12; keeping ten removes 1 and 2, leaving 3 to 12.
    for (int i = 0; i < 12; ++i) {
        Begin("mine");
    }
    std::vector<std::string> mine;
    for (const auto& entry : fs::directory_iterator(RestorePointsFolderOf(prefix_.prefix()))) {
        mine.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted as numbers before comparing.
    std::sort(mine.begin(), mine.end(),
              [](const auto& a, const auto& b) { return std::stoi(a) < std::stoi(b); });
    EXPECT_EQ(mine,
              (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    // The other prefix still has its number 1, though it is older than everything this prefix
    // pruned.
    EXPECT_TRUE(fs::exists(RestorePointsFolderOf(other.prefix()) / "1" / kRestorePointNoteName));
    EXPECT_NE(RestorePointsFolderOf(other.prefix()), RestorePointsFolderOf(prefix_.prefix()));
}

TEST_F(RestorePointsTest, BeginSnapshotsTheHivesAsTheyWereUnderTheNextNumber) {
    // This content is what the snapshot must hold, since user.reg changes right after Begin.
    test_support::WriteHostFile(prefix_.root() / "user.reg", "before the removal");
    const StateMgrStatus first = Begin("Tollenwark Restore Point 3/16/2006 10:00:00 AM");
    EXPECT_EQ(first.status, ERROR_SUCCESS);
    EXPECT_EQ(first.sequenceNumber, 1);
    test_support::WriteHostFile(prefix_.root() / "user.reg", "after the removal");

    // The snapshot still shows the old content, so the copy was taken during Begin and does not
    // follow later writes.
    EXPECT_EQ(ReadHostFileOrEmpty(Snapshot(1) / "user.reg"), "before the removal");
    EXPECT_EQ(ReadHostFileOrEmpty(Snapshot(1) / "system.reg"),
              ReadHostFileOrEmpty(prefix_.root() / "system.reg"));
    EXPECT_EQ(ReadHostFileOrEmpty(Snapshot(1) / "userdef.reg"),
              ReadHostFileOrEmpty(prefix_.root() / "userdef.reg"));
    const std::string note = ReadHostFileOrEmpty(Snapshot(1) / kRestorePointNoteName);
    // rfind at position 0 checks only that the note starts with these lines; the time after
    // "Began: " varies and is not compared.
    EXPECT_EQ(note.rfind("Description: Tollenwark Restore Point 3/16/2006 10:00:00 AM\nType: 6\n"
                         "Prefix: " +
                             prefix_.root().string() + "\nBegan: ",
                         0),
              0u);

    // Numbers go on from the highest one there, also past gaps and foreign entries.
    fs::create_directories(Snapshot(7));
    // A non-numeric entry beside 1 and 7 is skipped, so the next number is 7 + 1 = 8.
    fs::create_directories(Snapshot(1).parent_path() / "notes");
    EXPECT_EQ(Begin("next").sequenceNumber, 8);
}

TEST_F(RestorePointsTest, EndMarksTheRestorePointItClosesAndNothingElse) {
    const std::int64_t number = Begin("removal").sequenceNumber;
    StateMgrStatus status;
    ASSERT_TRUE(End(number, &status));
    EXPECT_EQ(status.sequenceNumber, number);
    EXPECT_NE(ReadHostFileOrEmpty(Snapshot(number) / kRestorePointNoteName).find("\nEnded: "),
              std::string::npos);

    // No restore point number + 1 exists, so End fails with ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(End(number + 1, &status));
    EXPECT_EQ(status.status, ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(End(0, &status));
    // The failed End calls left no folder for the number they named.
    EXPECT_FALSE(fs::exists(Snapshot(number + 1)));
    // An event type other than the two constants used here is refused, even with a valid number.
    EXPECT_FALSE(SetRestorePoint(prefix_.prefix(), {102, 0, number, ""}, &status));
}

TEST_F(RestorePointsTest, ALongDescriptionIsCutAtWholeCharacters) {
    // Each two-byte sequence counts as one character, giving 64 characters in 66 bytes.
    const std::string description = std::string(62, 'x') + "\xC3\xA9\xC3\xA9";  // 64 characters
    const std::int64_t number = Begin(description).sequenceNumber;
    const std::string note = ReadHostFileOrEmpty(Snapshot(number) / kRestorePointNoteName);
    // The note keeps the 62 x's and one two-byte sequence whole; the last one is dropped entirely,
    // with no lone byte of it left behind.
    EXPECT_NE(note.find("Description: " + std::string(62, 'x') + "\xC3\xA9\n"), std::string::npos);
}

TEST_F(RestorePointsTest, AFailedSnapshotLeavesNoRestorePointBehind) {
    fs::create_directories(Snapshot(1).parent_path());
    // Without owner write on the restore points folder, the snapshot folder for number 1 cannot be
    // made.
    fs::permissions(Snapshot(1).parent_path(), fs::perms::owner_write, fs::perm_options::remove);
    StateMgrStatus status;
    EXPECT_FALSE(SetRestorePoint(prefix_.prefix(), {BEGIN_SYSTEM_CHANGE, 6, 0, "x"}, &status));
    EXPECT_NE(status.status, ERROR_SUCCESS);
    // A failed begin hands out no number.
    EXPECT_EQ(status.sequenceNumber, 0);
    // Write permission is given back so the check below and the folder's removal can work.
    fs::permissions(Snapshot(1).parent_path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(fs::exists(Snapshot(1) / kRestorePointNoteName));
}

// A registry that Wine's server holds: its export writes a file and ends as `exported` says.
class HeldRegistry : public HiveRegistry {
  public:
    // An empty HiveSet: only the override below decides what an export does.
    explicit HeldRegistry(std::function<long()> exported)
        : HiveRegistry(HiveSet{}), exported_(std::move(exported)) {}
    // Writes one file into the snapshot folder and reports whatever status `exported_` returns,
    // which stands in for the export's result.
    std::optional<long> ExportWhileHeld(const fs::path& folder,
                                        const std::vector<RegRoot>&) override {
        test_support::WriteHostFile(folder / "HKEY_CURRENT_USER.reg", "exported");
        return exported_();
    }

  private:
    std::function<long()> exported_;
};

// A restore point gets a number only when whole: not when its export fails, nor when the process
// is killed while it makes one (what that leaves goes at the next start). While Wine's server holds
// the registry, the export is what it holds. Only the ten newest stay.
TEST_F(RestorePointsTest, OnlyWholeRestorePointsAreNumberedAndTheTenNewestStay) {
    const fs::path folder = Snapshot(1).parent_path();
    // The first run succeeds and becomes number 1. The second times out, so it must get no number,
    // and plain begins carry on from 2.
    for (const long result : {ERROR_SUCCESS, ERROR_WINE_TOOL_TIMED_OUT}) {
        HeldRegistry registry([result] { return result; });
        StateMgrStatus status;
        SetRestorePoint(prefix_.prefix(), {BEGIN_SYSTEM_CHANGE, 6, 0, "held"}, &status, &registry);
        EXPECT_EQ(status.status, result);
    }
    // Number 1 holds the held registry's export, not copied hive files.
    EXPECT_EQ(ReadHostFileOrEmpty(Snapshot(1) / "HKEY_CURRENT_USER.reg"), "exported");
    EXPECT_FALSE(fs::exists(Snapshot(1) / "user.reg"));
    // Numbers 2 to 12 follow on directly, so the timed-out attempt took no number.
    for (int i = 2; i <= 12; ++i) {
        ASSERT_EQ(Begin("removal " + std::to_string(i)).sequenceNumber, i);
    }
    // The child kills itself with SIGKILL in the middle of an export, leaving a half-made restore
    // point; the parent waits for it to die.
    if (::fork() == 0) {
        HeldRegistry killedMeanwhile([] { return static_cast<long>(::raise(SIGKILL)); });
        StateMgrStatus status;
        SetRestorePoint(prefix_.prefix(), {BEGIN_SYSTEM_CHANGE, 6, 0, "x"}, &status,
                        &killedMeanwhile);
        ::_exit(0);
    }
    ::wait(nullptr);
    // Clears what the killed child left before the folder is listed.
    RemoveIncompleteRestorePoints();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) {
        left.push_back(entry.path().filename().string());
    }
    // This is a string sort, so "10", "11" and "12" come before "3".
    std::sort(left.begin(), left.end());
    // Only 3 to 12 remain: 1 and 2 were pruned, and the killed attempt left nothing.
    EXPECT_EQ(left,
              (std::vector<std::string>{"10", "11", "12", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(ReadHostFileOrEmpty(Snapshot(12) / "user.reg"),
              ReadHostFileOrEmpty(prefix_.root() / "user.reg"));
}

// Windows 4.90 qualifies but 4.10 does not; under NT, 5.1 qualifies, 5.0 and 5.2 do not, 6.0 and
// later do, and 4.0 does not. An unknown platform id is refused.
TEST(RestorePointVersions, OnlyMeXpAndNewerNtSystemsKeepRestorePoints) {
    const auto supported = [](int platformId, int major, int minor) {
        return RestorePointsSupported({platformId, major, minor, 0});
    };
    EXPECT_TRUE(supported(VER_PLATFORM_WIN32_WINDOWS, 4, 90));
    EXPECT_FALSE(supported(VER_PLATFORM_WIN32_WINDOWS, 4, 10));
    EXPECT_TRUE(supported(VER_PLATFORM_WIN32_NT, 5, 1));
    EXPECT_FALSE(supported(VER_PLATFORM_WIN32_NT, 5, 0));
    EXPECT_FALSE(supported(VER_PLATFORM_WIN32_NT, 5, 2));
    EXPECT_TRUE(supported(VER_PLATFORM_WIN32_NT, 6, 0));
    EXPECT_TRUE(supported(VER_PLATFORM_WIN32_NT, 10, 0));
    EXPECT_FALSE(supported(VER_PLATFORM_WIN32_NT, 4, 0));
    EXPECT_FALSE(supported(3, 6, 1));
}

}  // namespace
