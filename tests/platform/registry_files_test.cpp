/*
 * Tests that the prefix registry built by MakePrefixRegistry reads Wine's text hive files and
 * writes them back, using a temporary prefix folder and a temporary server root. Each test writes
 * hive text, opens a registry over the folders, reads and writes through the fixture's Set, Get
 * and Text helpers, then checks the registry's answers and the raw file bytes. Some tests fork a
 * child that dies inside a write or changes the file on its own. Others fork a child that locks
 * the server folder to stand in for a running Wine server, so changes go through a FakeWine tool
 * and a failing live view falls back to the files. The rename hook must be cleared after each use
 * so later writes run normally.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/hive_disk.h"
#include "platform/hive_parse.h"
#include "platform/hive_prefix_registry.h"
#include "platform/pending_file.h"
#include "support/child_process.h"
#include "support/fake_wine.h"
#include "support/temporary_folder.h"

namespace platform {
namespace {

using test_support::ChildProcess;
using test_support::FakeWine;
using test_support::TemporaryFolder;

// Reads bytes straight from the host file system, bypassing the registry, so tests can compare
// what was actually written.
std::string ReadFile(const std::filesystem::path& path) {
    return test_support::ReadHostFileOrEmpty(path);
}
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    test_support::WriteHostFile(path, bytes);
}

// A system hive in Wine's text layout. The vendor key holds an expandable string (str(2)) and a
// binary value whose hex wraps onto a second line. The hardware profile key is what
// HKEY_CURRENT_CONFIG must reach. CurrentControlSet is marked #link, and the link tests expect its
// SymbolicLinkValue to lead into ControlSet001.
const std::string kSystemHive =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Vendor] 1700000000\n"
    "#time=1da1b2c3d4e5f60\n"
    "\"Path\"=str(2):\"%ProgramFiles%\\\\Vendor\"\n"
    "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\n"
    "  17,18\n"
    "\n"
    "[System\\\\ControlSet001\\\\Hardware Profiles\\\\Current\\\\Software] 1700000001\n"
    "#time=1da1b2c3d4e5f61\n"
    "\"Profile\"=\"current\"\n"
    "\n"
    "[System\\\\CurrentControlSet] 1700000002\n"
    "#time=1da1b2c3d4e5f62\n"
    "#link\n"
    "\"SymbolicLinkValue\"=hex(6):5c,00,52,00,65,00,67,00,69,00,73,00,74,00,72,00,79,00,\\\n"
    "  5c,00,4d,00,61,00,63,00,68,00,69,00,6e,00,65,00,5c,00,53,00,79,00,73,00,74,\\\n"
    "  00,65,00,6d,00,5c,00,43,00,6f,00,6e,00,74,00,72,00,6f,00,6c,00,53,00,65,00,\\\n"
    "  74,00,30,00,30,00,31,00\n";

// Gives each test its own empty prefix and server root, so no hive file or server lock carries
// over between tests.
class RegistryFilesTest : public ::testing::Test {
  protected:
    TemporaryFolder prefix;
    TemporaryFolder serverRoot;

    // Passes serverRoot as the only server root and no helper. Unless a test locks a server folder
    // there, reads and writes go to the prefix's hive files.
    std::unique_ptr<HiveRegistry> NewRegistry() {
        return MakePrefixRegistry(prefix.path().string(),
                                  std::vector<std::string>{serverRoot.path().string()},
                                  std::nullopt);
    }

    // Creates or opens the key, then sets one value, and returns the first failure. CloseKey runs
    // even when CreateKey failed and the handle is still 0.
    static long Set(Registry& registry, RegRoot root, std::string_view path, std::string_view name,
                    const RegValue& value) {
        RegHandle key = 0;
        long result = registry.CreateKey(root, path, &key);
        if (result == ERROR_SUCCESS) {
            result = registry.SetValue(key, name, value);
        }
        registry.CloseKey(key);
        return result;
    }

    // Same pattern as Set, but opens with KEY_READ so read-only hives can still be queried.
    static long Get(Registry& registry, RegRoot root, std::string_view path, std::string_view name,
                    RegValue* value) {
        RegHandle key = 0;
        long result = registry.OpenKey(root, path, KEY_READ, &key);
        if (result == ERROR_SUCCESS) {
            result = registry.QueryValue(key, name, value);
        }
        registry.CloseKey(key);
        return result;
    }

    static std::string Text(Registry& registry, RegRoot root, std::string_view path,
                            std::string_view name) {
        RegValue value;
        return Get(registry, root, path, name, &value) == ERROR_SUCCESS ? value.text : "<none>";
    }
};

// Writes through one registry, then reads back through a fresh one. The values must survive being
// escaped into the file and parsed again.
TEST_F(RegistryFilesTest, ValuesMakeTheRoundTripThroughTheHiveFiles) {
    RegValue binary;
    binary.type = REG_BINARY;
    binary.data = {0, 1, 0xfe, 0xff};
    // Covers a quote, backslash, tab, newline and non-ASCII characters, each of which the hive
    // writer must escape and the reader must undo.
    const std::string tricky = "quote \" backslash \\ tab\t line\n caf\u00e9 \u4e2d";
    {
        // The registry is scoped so it is gone before the file is inspected and a second registry
        // rereads it.
        auto registry = NewRegistry();
        // A key name containing '=' and a value name containing a backslash must both be quoted
        // correctly in the section line and the value line.
        ASSERT_EQ(Set(*registry, HKEY_LOCAL_MACHINE, "Software\\A=B", "dir\\name",
                      RegValue::String(tricky)),
                  ERROR_SUCCESS);
        // The empty name addresses the key's default value.
        Set(*registry, HKEY_LOCAL_MACHINE, "Software\\A=B", "", RegValue::String("default"));
        Set(*registry, HKEY_LOCAL_MACHINE, "Software\\A=B", "Number", RegValue::Dword(0xdeadbeef));
        Set(*registry, HKEY_LOCAL_MACHINE, "Software\\A=B", "Binary", binary);
        Set(*registry, HKEY_LOCAL_MACHINE, "Software\\Bad\\Deep", "x", RegValue::String("y"));
        Set(*registry, HKEY_CURRENT_USER, "Software\\Mine", "u", RegValue::String("user"));
    }
    // rfind at position 0 checks only a prefix: Wine's header followed directly by the first
    // written section, whose timestamp after "] " varies.
    EXPECT_EQ(ReadFile(prefix.path() / "system.reg")
                  .rfind("WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n"
                         "\n#arch=win64\n\n[Software\\\\A=B] ",
                         0),
              0u);

    auto reread = NewRegistry();
    // Key and value names are matched case-insensitively.
    EXPECT_EQ(Text(*reread, HKEY_LOCAL_MACHINE, "software\\a=b", "DIR\\NAME"), tricky);
    EXPECT_EQ(Text(*reread, HKEY_LOCAL_MACHINE, "Software\\A=B", ""), "default");
    RegValue value;
    ASSERT_EQ(Get(*reread, HKEY_LOCAL_MACHINE, "Software\\A=B", "Number", &value), ERROR_SUCCESS);
    EXPECT_EQ(value.number, 0xdeadbeefu);
    ASSERT_EQ(Get(*reread, HKEY_LOCAL_MACHINE, "Software\\A=B", "Binary", &value), ERROR_SUCCESS);
    EXPECT_EQ(value.type, REG_BINARY);
    EXPECT_EQ(value.data, binary.data);
    EXPECT_EQ(Text(*reread, HKEY_CURRENT_USER, "Software\\Mine", "u"), "user");
    // HKEY_USERS under the registry's own user SID reaches the same data as HKEY_CURRENT_USER.
    EXPECT_EQ(Text(*reread, HKEY_USERS, reread->UserSid() + "\\Software\\Mine", "u"), "user");
    EXPECT_TRUE(reread->Diagnostics().empty());

    // The deletion must reach the file: a fresh registry cannot open the key, and the raw text no
    // longer holds the name.
    EXPECT_EQ(reread->DeleteKeyTree(HKEY_LOCAL_MACHINE, "Software\\Bad"), ERROR_SUCCESS);
    RegHandle key = 0;
    EXPECT_EQ(NewRegistry()->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Bad", KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadFile(prefix.path() / "system.reg").find("Bad"), std::string::npos);
}

// Changing one value must rewrite only that key's section and leave every other byte of a
// Wine-written hive as it was.
TEST_F(RegistryFilesTest, AWineHiveKeepsEverythingButTheKeyThatChanged) {
    WriteFile(prefix.path() / "system.reg", kSystemHive);
    auto registry = NewRegistry();
    RegValue value;
    ASSERT_EQ(Get(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path", &value),
              ERROR_SUCCESS);
    EXPECT_EQ(value.type, REG_EXPAND_SZ);
    EXPECT_EQ(value.text, "%ProgramFiles%\\Vendor");
    // Opening and querying must not rewrite the file.
    EXPECT_EQ(ReadFile(prefix.path() / "system.reg"), kSystemHive) << "reading never writes";

    ASSERT_EQ(Set(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path",
                  RegValue::String("C:\\Vendor")),
              ERROR_SUCCESS);
    const std::string written = ReadFile(prefix.path() / "system.reg");
    // Everything from the first System section onward, and the header before the Software section,
    // must come back byte for byte.
    const std::size_t unchangedFrom = kSystemHive.find("\n[System");
    EXPECT_EQ(written.substr(written.find("\n[System")), kSystemHive.substr(unchangedFrom));
    EXPECT_EQ(written.substr(0, written.find("[Software")),
              kSystemHive.substr(0, kSystemHive.find("[Software")));
    // The changed value is now written as a plain string, because it was set as a String rather
    // than str(2). The neighbouring Blob keeps its original wrapped layout.
    EXPECT_NE(written.find("\"Path\"=\"C:\\\\Vendor\"\n\"Blob\"=hex:00,01,02,03,04,05,06,07,08,"
                           "09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\n  17,18\n"),
              std::string::npos);
}

// Exercises Wine's link keys and the roots mapped onto them, using both a system hive and a user
// hive.
TEST_F(RegistryFilesTest, LinksAndTheRootsOverThemFollowWinesLayout) {
    WriteFile(prefix.path() / "system.reg", kSystemHive);
    // The user hive's header names its SID. That is how HKEY_USERS\S-1-5-21-1-2-3-1001 finds its
    // data.
    WriteFile(prefix.path() / "user.reg",
              "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\User\\\\"
              "S-1-5-21-1-2-3-1001\n\n#arch=win64\n\n[Software] 1\n\"v\"=\"mine\"\n");
    auto registry = NewRegistry();

    // HKEY_CURRENT_CONFIG resolves through the CurrentControlSet link to the hardware profile key
    // in ControlSet001.
    EXPECT_EQ(Text(*registry, HKEY_CURRENT_CONFIG, "Software", "Profile"), "current");
    EXPECT_EQ(Text(*registry, HKEY_USERS, "S-1-5-21-1-2-3-1001\\Software", "v"), "mine");
    // A key made through the link lands where the link points.
    ASSERT_EQ(Set(*registry, HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\New", "x",
                  RegValue::Dword(1)),
              ERROR_SUCCESS);
    // The new section is written under ControlSet001, not under the link's own path.
    EXPECT_NE(
        ReadFile(prefix.path() / "system.reg").find("[System\\\\ControlSet001\\\\Services\\\\New]"),
        std::string::npos);
    // Deleting the link deletes the link only.
    EXPECT_EQ(registry->DeleteKeyTree(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet"),
              ERROR_SUCCESS);
    // Deleting the link key leaves its target's subtree readable.
    EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE,
                   "System\\ControlSet001\\Hardware Profiles\\Current\\Software", "Profile"),
              "current");
}

// A hive file without write permission must still serve reads but refuse any write-capable access.
TEST_F(RegistryFilesTest, AReadOnlyHiveRefusesWriteAccessButReads) {
    WriteFile(prefix.path() / "system.reg", kSystemHive);
    ::chmod((prefix.path() / "system.reg").c_str(), 0444);
    auto registry = NewRegistry();

    RegHandle key = 0;
    // The wider access mask is refused while KEY_READ on the same key succeeds.
    EXPECT_EQ(registry->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Vendor", 0x3F, &key),
              ERROR_ACCESS_DENIED);
    ASSERT_EQ(registry->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Vendor", KEY_READ, &key),
              ERROR_SUCCESS);
    registry->CloseKey(key);
    // The refused write leaves the file untouched.
    EXPECT_EQ(Set(*registry, HKEY_LOCAL_MACHINE, "Software\\New", "x", RegValue::Dword(1)),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadFile(prefix.path() / "system.reg"), kSystemHive);
    // The user hive is a separate, writable file, so HKEY_CURRENT_USER writes still succeed.
    EXPECT_EQ(Set(*registry, HKEY_CURRENT_USER, "Software\\New", "x", RegValue::Dword(1)),
              ERROR_SUCCESS);

    // A folder that may not be written stops the replacement, so it refuses as well.
    ::chmod((prefix.path() / "system.reg").c_str(), 0644);
    ::chmod(prefix.path().string().c_str(), 0555);
    // The hive file itself is writable again, but the folder is not, so no replacement file can be
    // made beside it. The mode is restored afterwards so the temporary folder can be removed.
    EXPECT_EQ(registry->OpenKey(HKEY_LOCAL_MACHINE, "Software\\Vendor", 0x3F, &key),
              ERROR_ACCESS_DENIED);
    ::chmod(prefix.path().string().c_str(), 0755);
}

// A hook that returns false stops the write just before the new file replaces the hive.
TEST_F(RegistryFilesTest, AWriteThatFailsBeforeTheRenameLeavesTheHiveAsItWas) {
    WriteFile(prefix.path() / "system.reg", kSystemHive);
    auto registry = NewRegistry();
    // Installed only around the one Set. Clearing it right after keeps later writes from failing.
    SetBeforeRenameHookForTests([](const std::string&) { return false; });
    const long result = Set(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path",
                            RegValue::String("never stored"));
    SetBeforeRenameHookForTests(nullptr);

    // The failed write is reported, and neither the file nor the registry's in-memory view takes
    // the new value.
    EXPECT_EQ(result, ERROR_WRITE_FAULT);
    EXPECT_EQ(ReadFile(prefix.path() / "system.reg"), kSystemHive);
    EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path"),
              "%ProgramFiles%\\Vendor");
    // Exactly one entry, system.reg, remains in the prefix after the aborted write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(prefix.path().string()), {}), 1)
        << "no temporary file is left behind";
}

// The child kills itself inside the hook, so no destructor or cleanup code runs after the new file
// is written but before the rename.
TEST_F(RegistryFilesTest, AProcessKilledBeforeTheRenameLeavesTheHiveIntact) {
    WriteFile(prefix.path() / "system.reg", kSystemHive);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Registry creation and the write happen only in the child. The parent's state stays
        // untouched for the checks after waitpid.
        SetBeforeRenameHookForTests([](const std::string&) {
            ::raise(SIGKILL);
            return true;
        });
        auto registry = NewRegistry();
        Set(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path", RegValue::String("lost"));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A signal death proves the child reached the hook instead of finishing normally.
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(ReadFile(prefix.path() / "system.reg"), kSystemHive);
    // The surviving hive is not only identical but also parses without diagnostics.
    EXPECT_TRUE(
        ParseHive(ReadFile(prefix.path() / "system.reg"), "system.reg").diagnostics.empty());
    auto registry = NewRegistry();
    EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path"),
              "%ProgramFiles%\\Vendor");
    // Whatever the killed process left behind does not block a later write.
    EXPECT_EQ(
        Set(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path", RegValue::String("stored")),
        ERROR_SUCCESS);
}

// The parent reads once, so its registry has loaded the file before the child's registry rewrites
// it.
TEST_F(RegistryFilesTest, AChangeMadeByAnotherProcessIsSeen) {
    WriteFile(prefix.path() / "system.reg", kSystemHive);
    auto registry = NewRegistry();
    EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path"),
              "%ProgramFiles%\\Vendor");
    const pid_t child = ::fork();
    if (child == 0) {
        // The child's exit status carries whether its Set succeeded, so the parent can assert on
        // it.
        auto other = NewRegistry();
        ::_exit(Set(*other, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path",
                    RegValue::String("changed")) == ERROR_SUCCESS
                    ? 0
                    : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The parent sees the change without reopening its registry.
    EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path"), "changed");
}

// A key far deeper than the call stack could follow, as a hostile program may write it: the hive
// is read, read again when another program rewrites the file (as Wine does when it saves),
// written, and the key deleted, without the program ending.
TEST_F(RegistryFilesTest, AUserHiveWithAVeryDeepKeyIsReadAgainWrittenAndDeleted) {
    // 300,000 nested "k" keys deep, under Software\Deep.
    constexpr int kLevels = 300'000;
    std::string deepPath = "Software\\Deep";
    // In the file's section line each backslash of the path is doubled, so the two strings grow in
    // step.
    std::string section = "[Software\\\\Deep";
    for (int level = 0; level < kLevels; ++level) {
        deepPath += "\\k";
        section += "\\\\k";
    }
    const auto hiveText = [&](std::string_view value) {
        return "WINE REGISTRY Version 2\n\n[Software] 1\n\"top\"=\"" + std::string(value) +
               "\"\n\n" + section + "] 1\n\"v\"=\"" + std::string(value) + "\"\n";
    };
    WriteFile(prefix.path() / "user.reg", hiveText("first"));
    auto registry = NewRegistry();
    EXPECT_EQ(Text(*registry, HKEY_CURRENT_USER, deepPath, "v"), "first");

    // Writing a new file and renaming it over the old one replaces the file, the way a save by
    // another program would, and the next read must notice.
    WriteFile(prefix.path() / "user.reg.new", hiveText("second"));
    std::filesystem::rename(prefix.path() / "user.reg.new", prefix.path() / "user.reg");
    EXPECT_EQ(Text(*registry, HKEY_CURRENT_USER, deepPath, "v"), "second");

    ASSERT_EQ(Set(*registry, HKEY_CURRENT_USER, "Software", "top", RegValue::String("set")),
              ERROR_SUCCESS);
    // A write to another key must copy the deep section back unchanged at the end of the file.
    EXPECT_TRUE(ReadFile(prefix.path() / "user.reg").ends_with(section + "] 1\n\"v\"=\"second\"\n"))
        << "the deep key is kept whole";
    // Deleting the whole tree must also handle all 300,000 levels.
    EXPECT_EQ(registry->DeleteKeyTree(HKEY_CURRENT_USER, "Software\\Deep"), ERROR_SUCCESS);
    EXPECT_EQ(Text(*registry, HKEY_CURRENT_USER, deepPath, "v"), "<none>");
    EXPECT_EQ(Text(*NewRegistry(), HKEY_CURRENT_USER, "Software", "top"), "set");
}

// Wine's tools for one case: the fake ones behaving as asked, or none ("wine" names no program).
struct WineOfCase {
    // Without a behaviour, WINE points at a path in the given folder that does not exist, so
    // starting Wine's tool fails. The variable is set only for this object's lifetime.
    WineOfCase(std::optional<FakeWine::Behaviour> behaviour, const std::filesystem::path& folder) {
        if (behaviour) {
            fake.emplace(*behaviour);
        } else {
            missing.emplace("WINE", (folder / "no-such-wine").string());
        }
    }
    std::optional<FakeWine> fake;
    std::optional<test_support::ScopedEnvironmentVariable> missing;
};

// A stand-in for Wine's server: a child process holding the lock of the prefix's server folder.
ChildProcess HoldServerLock(const std::string& folder) {
    // The folder is created first so the child can create its lock file inside it.
    std::filesystem::create_directories(folder);
    // fcntl record locks belong to the process holding them. The lock lasts until this child ends,
    // which the tests bring about with Stop.
    return ChildProcess::Fork([folder] {
        const int fd = ::open((folder + "/lock").c_str(), O_RDWR | O_CREAT, 0600);
        // Zero start and zero length cover the whole file. F_SETLK takes the lock without waiting.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ::fcntl(fd, F_SETLK, &lock);
    });
}

// While Wine's server holds the registry, changes go to Wine's registry tool, one run for all the
// changes made together, and the registry sees them on top of the file until the server writes
// the file after them (or ends without writing it).
TEST_F(RegistryFilesTest, WhileWinesServerRunsChangesGoThroughWinesToolAndAreSeenAtOnce) {
    namespace fs = std::filesystem;
    WriteFile(prefix.path() / "system.reg", kSystemHive);
    auto registry = NewRegistry();
    // From here the registry sees a running server for this prefix.
    ChildProcess server =
        HoldServerLock(WineServerFolder(prefix.path().string(), serverRoot.path().string()));
    const FakeWine wine;

    // Changes made between BeginChanges and CommitChanges are sent together in one run of Wine's
    // tool.
    registry->BeginChanges();
    EXPECT_EQ(Set(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path",
                  RegValue::String("C:\\new \"place\"")),
              ERROR_SUCCESS);
    EXPECT_EQ(
        registry->DeleteKeyTree(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Hardware Profiles"),
        ERROR_SUCCESS);
    // Sets four values in turn on the default value of one key: a DWORD, an expandable string, 26
    // binary bytes, and a DWORD whose data is only two raw bytes.
    for (const RegValue& value : {RegValue::Dword(7), RegValue{REG_EXPAND_SZ, "%A%", 0, {}},
                                  RegValue{REG_BINARY, {}, 0, std::vector<std::uint8_t>(26, 0xab)},
                                  RegValue{REG_DWORD, {}, 0, {0x01, 0x02}}}) {
        EXPECT_EQ(Set(*registry, HKEY_CURRENT_USER, "Software\\Mine", "", value), ERROR_SUCCESS);
    }
    EXPECT_EQ(registry->CommitChanges(), ERROR_SUCCESS);
    // One run for the whole batch.
    EXPECT_EQ(wine.Runs().size(), 1u);
    // The import text uses .reg version 5 with CRLF line ends. The deletion is already resolved
    // through the link to ControlSet001. The expandable string is written as hex(2) UTF-16 with
    // its terminator. The 26 bytes wrap after 25 with a backslash continuation. The two-byte DWORD
    // is written raw as hex(4).
    EXPECT_EQ(
        wine.Imported(),
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n[HKEY_LOCAL_MACHINE\\Software\\Vendor]\r\n\"Path\"=\"C:\\\\new \\\"place\\\"\"\r\n"
        "\r\n[-HKEY_LOCAL_MACHINE\\System\\ControlSet001\\Hardware Profiles]\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\Mine]\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\Mine]\r\n@=dword:00000007\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\Mine]\r\n@=hex(2):25,00,41,00,25,00,00,00\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\Mine]\r\n@=hex:"
        "ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,"
        "\\\r\n  ab\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\Mine]\r\n@=hex(4):01,02\r\n");
    // The hive file itself is never written while the server runs.
    EXPECT_EQ(ReadFile(prefix.path() / "system.reg"), kSystemHive);
    // The committed change and the deletion are seen at once, laid over the file's contents.
    EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path"), "C:\\new \"place\"");
    RegHandle key = 0;
    EXPECT_EQ(registry->OpenKey(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Hardware Profiles",
                                KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);

    // The server writes the file after the change: from then on the file tells, with whatever
    // the prefix's programs changed meanwhile. A file written before the change does not yet.
    const auto saved = [&](const std::string& path, fs::file_time_type when) {
        // Replaces the 22 characters of the file's escaped value: "%ProgramFiles%" is 14, the
        // doubled backslash 2, and "Vendor" 6. It then sets the file's modification time to when.
        std::string text = kSystemHive;
        text.replace(text.find("%ProgramFiles%\\\\Vendor"), 22, path);
        WriteFile(prefix.path() / "system.reg", text);
        fs::last_write_time(prefix.path() / "system.reg", when);
    };
    // A time one second ahead is later than the change, so the file now overrides the overlay.
    saved("changed by a program", fs::file_time_type::clock::now() + std::chrono::seconds(1));
    EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path"),
              "changed by a program");
    // This Set is not inside a batch, so it makes a second tool run. Its change lies over the file
    // again.
    EXPECT_EQ(Set(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path",
                  RegValue::String("mine again")),
              ERROR_SUCCESS);
    // A file dated five seconds back is older than that change, so the overlay still wins.
    saved("an older save", fs::file_time_type::clock::now() - std::chrono::seconds(5));
    EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path"), "mine again");
    // A server that ends without writing the file takes the change along.
    server.Stop();
    EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path"), "an older save");
    // One run for the committed batch, one for the lone Set at 516.
    EXPECT_EQ(wine.Runs().size(), 2u);
}

// A change Wine's tool does not make is said and not seen; the file is never written meanwhile.
TEST_F(RegistryFilesTest, AChangeWinesToolDoesNotMakeIsNeitherSeenNorWritten) {
    WriteFile(prefix.path() / "system.reg", kSystemHive);
    auto registry = NewRegistry();
    ChildProcess server =
        HoldServerLock(WineServerFolder(prefix.path().string(), serverRoot.path().string()));
    // Each case pairs a way Wine's tool can fail with the error code every change must return.
    const struct {
        std::optional<FakeWine::Behaviour> wine;  // none: no "wine" to start
        long expected;
    } cases[] = {{std::nullopt, ERROR_WINE_TOOL_NOT_STARTED},
                 {FakeWine::Behaviour::Fails, ERROR_WINE_TOOL_FAILED},
                 {FakeWine::Behaviour::Hangs, ERROR_WINE_TOOL_TIMED_OUT}};
    for (const auto& [behaviour, expected] : cases) {
        // Built per case, so each case's fake tool or missing WINE ends with its iteration.
        const WineOfCase wine(behaviour, serverRoot.path());
        EXPECT_EQ(Set(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path",
                      RegValue::String("lost")),
                  expected);
        // A deletion fails with the same code as a value write.
        EXPECT_EQ(registry->DeleteKeyTree(HKEY_LOCAL_MACHINE, "Software\\Vendor"), expected);
        EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path"),
                  "%ProgramFiles%\\Vendor");
        // The error text for each of these codes mentions Wine.
        EXPECT_NE(RegistryErrorText(expected).find("Wine"), std::string::npos);
    }
    // Checked after all cases: none of the failures fell back to writing the file.
    EXPECT_EQ(ReadFile(prefix.path() / "system.reg"), kSystemHive);
}

// While Wine's server runs, the registry is read through the registry helper; when that cannot
// be done (no "wine", a helper that ends or never answers), the files are read, the reads say why
// they may be old, and the helper is not tried again at every read.
TEST_F(RegistryFilesTest, AFailedLiveViewFallsBackToTheFilesAndSaysSo) {
    WriteFile(prefix.path() / "system.reg", kSystemHive);
    // The helper only has to exist as a file. The fake Wine decides how it behaves.
    const std::string helper = prefix.WriteFile("helper.exe", "MZ").string();
    ChildProcess server =
        HoldServerLock(WineServerFolder(prefix.path().string(), serverRoot.path().string()));
    const struct {
        std::optional<FakeWine::Behaviour> wine;  // none: no "wine" to start
        std::string said;
    } cases[] = {{std::nullopt, "could not be started"},
                 {FakeWine::Behaviour::Fails, "did not start"},
                 {FakeWine::Behaviour::Hangs, "did not start"},
                 {FakeWine::Behaviour::AnswersThenEnds, "did not answer"},
                 {FakeWine::Behaviour::AnswersThenHangs, "did not answer"}};
    for (const auto& [behaviour, said] : cases) {
        const WineOfCase wine(behaviour, serverRoot.path());
        // A new registry per case, so the one-start rule is tested from a fresh start each time.
        auto registry = MakePrefixRegistry(
            prefix.path().string(), std::vector<std::string>{serverRoot.path().string()}, helper);
        // Three reads: all fall back to the file, and only the first may try the helper.
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path"),
                      "%ProgramFiles%\\Vendor");
        }
        // StaleReason names why the reads may be old, matching the kind of failure.
        EXPECT_NE(registry->StaleReason().find(said), std::string::npos) << registry->StaleReason();
        if (wine.fake) {
            // Counted only when a fake exists. With no Wine to start there are no runs to count.
            EXPECT_EQ(wine.fake->Runs().size(), 1u) << "the helper was started again";
        }
    }
    // Without the lock held, the final registry finds no server.
    server.Stop();
    auto registry = MakePrefixRegistry(prefix.path().string(),
                                       std::vector<std::string>{serverRoot.path().string()}, "");
    EXPECT_EQ(Text(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path"),
              "%ProgramFiles%\\Vendor");
    EXPECT_EQ(registry->StaleReason(), "") << "without a server the files are the registry";
}

// Wine puts its server folder in its temporary folder (TMPDIR, else /tmp): as root under a folder
// that the prefix's file "wineserver" names, else under .wine-<uid>; the registry looks there by
// itself.
TEST_F(RegistryFilesTest, FindsTheServerWhereWinePutsIt) {
    WriteFile(prefix.path() / "system.reg", kSystemHive);
    // The folder name used when the prefix names none.
    const std::string userRoot = ".wine-" + std::to_string(::getuid());
    const struct {
        bool temporaryFolderSet;
        bool namedInPrefix;
    } cases[] = {{false, true}, {true, true}, {true, false}};
    for (const auto& [temporaryFolderSet, namedInPrefix] : cases) {
        // Labels failures with the case, for example "01" for TMPDIR unset and the folder named.
        SCOPED_TRACE(std::to_string(temporaryFolderSet) + std::to_string(namedInPrefix));
        const test_support::TemporaryFolder temporary;
        const std::string base = temporaryFolderSet ? temporary.path().string() : "/tmp";
        std::optional<test_support::ScopedEnvironmentVariable> tmpdir;
        if (temporaryFolderSet) {
            // The trailing slash must not change where the server folder is looked for.
            tmpdir.emplace("TMPDIR", base + "/");
        }
        std::string root = base + "/wine-XXXXXX";
        if (namedInPrefix) {
            // mkdtemp replaces the XXXXXX in place, so root holds the real folder name afterwards.
            ASSERT_NE(::mkdtemp(root.data()), nullptr);
            // The prefix's "wineserver" file holds the folder name relative to base. For example,
            // root "/tmp/wine-ab12cd" is stored as "wine-ab12cd".
            WriteFile(prefix.path() / "wineserver", root.substr(base.size() + 1));
        } else {
            std::filesystem::remove(prefix.path() / "wineserver");
            root = base + "/" + userRoot;
        }
        {
            // The lock sits where Wine would put it for this root, and the scope ends the server
            // before the next case.
            ChildProcess server = HoldServerLock(WineServerFolder(prefix.path().string(), root));
            // No server roots are given, so the registry must find the folder by itself.
            auto registry = MakePrefixRegistry(prefix.path().string(), std::nullopt, std::nullopt);
            const FakeWine wine(FakeWine::Behaviour::Fails);
            // ERROR_WINE_TOOL_FAILED shows the server was found. With no server, the Set would
            // have gone to the file.
            EXPECT_EQ(Set(*registry, HKEY_LOCAL_MACHINE, "Software\\Vendor", "Path",
                          RegValue::String("lost")),
                      ERROR_WINE_TOOL_FAILED);
        }
        if (namedInPrefix) {
            // Only a root made by mkdtemp is removed. The .wine-<uid> folder is left in place.
            std::filesystem::remove_all(root);
        }
    }
    // A FIFO where the prefix names the folder is no name, and is never waited on.
    std::filesystem::remove(prefix.path() / "wineserver");
    // Opening a FIFO for reading would block until a writer comes. Reading the prefix's name from
    // it must not do that.
    ASSERT_EQ(::mkfifo((prefix.path() / "wineserver").c_str(), 0600), 0);
    for (const std::string& serverRootFound : WineServerRoots(prefix.path().string())) {
        // With the FIFO ignored, every root found is the .wine-<uid> form.
        EXPECT_NE(serverRootFound.find("/.wine-"), std::string::npos) << serverRootFound;
    }
}

TEST_F(RegistryFilesTest, AHiveThatCannotBeReadIsNeverWrittenOver) {
    // A folder in place of system.reg cannot be read as a hive.
    std::filesystem::create_directory(prefix.path() / "system.reg");
    WriteFile(prefix.path() / "user.reg", "WINE REGISTRY Version 2\n\n[Software] 1\n\"v\"=bogus\n");
    auto registry = NewRegistry();

    RegHandle key = 0;
    EXPECT_EQ(registry->OpenKey(HKEY_LOCAL_MACHINE, "Software", KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    // Creating a key in the unreadable hive reports ERROR_BADDB rather than writing a new file
    // over it.
    EXPECT_EQ(registry->CreateKey(HKEY_LOCAL_MACHINE, "Software", &key), ERROR_BADDB);
    const auto diagnostics = registry->Diagnostics();
    // One diagnostic per hive, in the order system then user.
    ASSERT_EQ(diagnostics.size(), 2u);
    EXPECT_EQ(diagnostics[0].file, prefix.path() / "system.reg");
    EXPECT_EQ(diagnostics[1].file, prefix.path() / "user.reg");
    EXPECT_EQ(diagnostics[1].line, 4);
}

}  // namespace
}  // namespace platform
