// Quarantine copies, deletions and the quarantine log, on real files of a temporary prefix.
#include "engine/quarantine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/globals.h"
#include "engine/leftover_files.h"
#include "engine/quarantine_log.h"
#include "engine/registry_removal.h"
#include "engine/removal_guard.h"
#include "platform/machine.h"
#include "removal_fixture.h"
#include "support/fake_wine.h"

namespace fs = std::filesystem;
using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;

namespace {

// Each test starts with an existing quarantine folder and removal logging on; tests that need
// another state change it themselves.
class QuarantineTest : public RemovalTest {
  protected:
    QuarantineTest() {
        fs::create_directories(QuarantineHostFolder());
        gLogRemovals = true;
    }

    static std::string FileEntry(const std::string& name, const std::string& path) {
        // An expected log entry: the timestamp, "File:" with the copy's name in the quarantine,
        // the original location, and then three CRLFs ending it.
        return "3/16/2006 10:00:00 AM - File: " + name + "\r\n - Location: " + path +
               "\r\n\r\n\r\n";
    }
    // A quarantine operation on path with the guard's check of it, as the removal runs it.
    template <typename Operation, typename... Rest>
    static auto OnChecked(Operation operation, std::string_view path, Rest... rest) {
        // The guard checks path first, and its result goes in as the operation's second argument,
        // before the rest. For example, OnChecked(QuarantineFile, p, "x") calls QuarantineFile(p,
        // check, "x"), so one helper fits every operation.
        return operation(path, RemovalGuard().Check(path), rest...);
    }
    // One registry deletion stored on its own: the key's tree, or its value valueName; whether it
    // was made and stored.
    static bool StoredAlone(platform::RegRoot root, std::string_view key,
                            std::optional<std::string_view> valueName) {
        // A fresh RegistryDeletions on each call, so each deletion is committed, and logged, on
        // its own.
        RegistryDeletions deletions;
        // An empty name selects a value, the key's unnamed one; only nullopt deletes the whole
        // tree.
        const bool deleted = valueName ? deletions.DeleteValue(root, key, *valueName)
                                       : deletions.DeleteKeyTree(root, key);
        // True only when the deletion was taken and the commit returns ERROR_SUCCESS.
        return deleted && deletions.Commit() == platform::ERROR_SUCCESS;
    }
    static std::string RegistryEntry(const std::string& key, const std::string& value) {
        // The registry form of an entry: the timestamp, the key with its root, and then the value
        // line.
        return "3/16/2006 10:00:00 AM - Key: " + key + "\r\nValue: " + value + "\r\n\r\n\r\n";
    }
};

TEST_F(QuarantineTest, ARemovedFileIsCopiedDeletedAndLoggedOnceWhileLoggingIsOn) {
    const std::string bad = WriteFileOnC("Program Files/Bad/bad.exe", "bad program");
    // A file given by its full path is copied, deleted and logged once.
    EXPECT_EQ(OnChecked(StopAndQuarantineFile, bad), kFileRemoved);
    EXPECT_FALSE(HostFileExists(bad));
    EXPECT_EQ(QuarantinedContent("bad.exe"), "bad program");
    EXPECT_EQ(QuarantineLogText(), FileEntry("bad.exe", "C:\\Program Files\\Bad\\bad.exe"));

    // With logging off, a removal still copies and deletes, but the log stays as it was.
    gLogRemovals = false;
    const std::string quiet = WriteFileOnC("Temp/quiet.txt", "q");
    EXPECT_TRUE(OnChecked(QuarantinePath, quiet));
    EXPECT_FALSE(HostFileExists(quiet));
    EXPECT_EQ(QuarantinedContent("quiet.txt"), "q");
    EXPECT_EQ(QuarantineLogText(), FileEntry("bad.exe", "C:\\Program Files\\Bad\\bad.exe"));
}

TEST_F(QuarantineTest, WhatIsNotThereIsNeitherCopiedNorLogged) {
    // A full path to nothing gives kFileNotPresent, and a bare name gives kFileNotRemoved. Either
    // way nothing is copied or logged, as the empty folder at the end shows.
    EXPECT_EQ(OnChecked(StopAndQuarantineFile, "C:\\Program Files\\Bad\\gone.exe"),
              kFileNotPresent);
    EXPECT_EQ(OnChecked(StopAndQuarantineFile, "gone.exe"), kFileNotRemoved);
    EXPECT_EQ(OnChecked(QuarantineAndDeleteModule, "C:\\gone.dll", 0), kFileNotPresent);
    EXPECT_EQ(OnChecked(QuarantineAndDeleteModule, "gone.dll", 0), kFileNotRemoved);
    EXPECT_FALSE(OnChecked(QuarantinePath, "C:\\Nowhere\\"));
    EXPECT_FALSE(OnChecked(QuarantinePath, "nowhere"));
    EXPECT_FALSE(OnChecked(QuarantineFile, "C:\\gone.txt", "gone.txt"));
    // QuarantineAndKillFile returns nothing to check; the empty folder shows it made nothing.
    OnChecked(QuarantineAndKillFile, "C:\\gone.txt");
    EXPECT_TRUE(fs::is_empty(QuarantineHostFolder()));
}

TEST_F(QuarantineTest, DifferentFilesOfOneNameAreAllKeptUnderNamesOfTheirOwn) {
    const std::string first = WriteFileOnC("One/a.dll", "first library");
    const std::string second = WriteFileOnC("Two/a.dll", "second library");
    const std::string cookie = WriteFileOnC("Cookies/a.dll", "a cookie of that name");
    EXPECT_EQ(OnChecked(QuarantineAndDeleteModule, first, 0), kFileRemoved);
    EXPECT_EQ(OnChecked(QuarantineAndDeleteModule, second, 0), kFileRemoved);
    OnChecked(QuarantineAndKillFile, cookie);

    // Name collisions take ".1" and ".2" in the order they arrive, whichever operation removes
    // them, and each log entry names its own copy.
    EXPECT_EQ(QuarantinedContent("a.dll"), "first library");
    EXPECT_EQ(QuarantinedContent("a.dll.1"), "second library");
    EXPECT_EQ(QuarantinedContent("a.dll.2"), "a cookie of that name");
    EXPECT_EQ(QuarantineLogText(), FileEntry("a.dll", first) + FileEntry("a.dll.1", second) +
                                       FileEntry("a.dll.2", cookie));
    EXPECT_FALSE(HostFileExists(first));
    EXPECT_FALSE(HostFileExists(second));
    EXPECT_FALSE(HostFileExists(cookie));
}

// A file that stays in place is logged only when its copy was made just now.
TEST_F(QuarantineTest, AFileWhoseContentIsInQuarantineAlreadyIsNotCopiedAgain) {
    const std::string original = WriteFileOnC("One/a.dll", "same bytes");
    const std::string twin = WriteFileOnC("Two/A.DLL", "same bytes");
    // With its write permission removed, the original stays in place, as the check at the end
    // expects.
    fs::permissions(HostPathOf(original), fs::perms::owner_write, fs::perm_options::remove);
    OnChecked(QuarantineAndKillFile, original);
    EXPECT_EQ(QuarantineLogText(), FileEntry("a.dll", original));
    // A second pass on the same file finds its copy already present and logs nothing new.
    OnChecked(QuarantineAndKillFile, original);
    EXPECT_EQ(QuarantineLogText(), FileEntry("a.dll", original));
    // A twin with equal bytes, in another folder and another case, is deleted and logged under the
    // existing copy's name a.dll, without a new copy.
    OnChecked(QuarantineAndKillFile, twin);
    EXPECT_EQ(QuarantineLogText(), FileEntry("a.dll", original) + FileEntry("a.dll", twin));
    EXPECT_TRUE(HostFileExists(original));
    EXPECT_FALSE(HostFileExists(twin));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(QuarantineHostFolder())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"QuarantineLog.txt", "a.dll"}));
}

TEST_F(QuarantineTest, ALockedFileIsCopiedAndLoggedOnceAcrossItsDeletionPasses) {
    const std::string locked = WriteFileOnC("Bad/locked.exe", "x");
    // Locked the same way, QuarantineFile still reports true while the file stays.
    fs::permissions(HostPathOf(locked), fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_TRUE(OnChecked(QuarantineFile, locked, "locked.exe"));
    EXPECT_TRUE(HostFileExists(locked));
    EXPECT_EQ(QuarantineLogText(), FileEntry("locked.exe", locked));
    EXPECT_EQ(QuarantinedContent("locked.exe"), "x");
    // There is no ".1" copy: one copy and one entry.
    EXPECT_FALSE(fs::exists(QuarantineHostFolder() / "locked.exe.1"));
}

TEST_F(QuarantineTest, NothingIsDeletedWhenItsCopyCannotBeMade) {
    const std::string program = WriteFileOnC("Bad/bad.exe", "p");
    const std::string library = WriteFileOnC("Bad/bad.dll", "l");
    const std::string other = WriteFileOnC("Bad/bad.txt", "t");
    const std::string cookie = WriteFileOnC("Cookies/tester@ads.txt", "c");
    WriteFileOnC("Bad/Folder/inside.txt", "i");
    // With the quarantine not writable no copy can be made, so each operation below leaves its
    // file or folder in place.
    MakeQuarantineReadOnly();

    EXPECT_EQ(OnChecked(StopAndQuarantineFile, program), kFileNotRemoved);
    EXPECT_EQ(OnChecked(QuarantineAndDeleteModule, library, 0), kFileNotRemoved);
    EXPECT_TRUE(OnChecked(QuarantinePath, other));
    EXPECT_TRUE(OnChecked(QuarantinePath, "C:\\Bad\\Folder\\"));
    OnChecked(QuarantineAndKillFile, cookie);

    for (const std::string& path : {program, library, other, cookie}) {
        EXPECT_TRUE(HostFileExists(path)) << path;
    }
    EXPECT_TRUE(HostFileExists("C:\\Bad\\Folder\\inside.txt"));
    EXPECT_TRUE(fs::is_empty(QuarantineHostFolder()));

    // No quarantine folder at all: the same.
    test_support::RemoveTree(QuarantineHostFolder());
    EXPECT_EQ(OnChecked(StopAndQuarantineFile, program), kFileNotRemoved);
    EXPECT_TRUE(HostFileExists(program));
}

// The copy takes the name of the entry removed: a path's text after its last "\" ("a/../../b")
// never leads it out of the quarantine.
TEST_F(QuarantineTest, ACopyLandsInTheQuarantineUnderTheEntrysOwnName) {
    WriteFileOnC("Bad/Plugins/plugin.txt", "plug-in");
    // Mixed separators and ".." still give "Plugins" as the entry's name, so the folder's contents
    // land under quarantine/Plugins.
    EXPECT_TRUE(OnChecked(QuarantinePath, "C:\\Bad\\Plugins/../../Bad/Plugins\\"));
    EXPECT_FALSE(HostFileExists("C:\\Bad\\Plugins"));
    EXPECT_EQ(QuarantinedContent("Plugins/plugin.txt"), "plug-in");
    // No Bad folder appears in the program folder.
    EXPECT_FALSE(fs::exists(program.path() / "Bad"));
}

TEST_F(QuarantineTest, AFolderLandsAsOneSubFolderWithoutALogEntryAndKeepsAnEarlierOne) {
    WriteFileOnC("X/Bad/a.txt", "a");
    WriteFileOnC("X/Bad/sub/b.txt", "b");
    WriteFileOnC("Y/Bad/c.txt", "c");
    EXPECT_TRUE(OnChecked(QuarantinePath, "C:\\X\\Bad\\"));
    // The trailing "\" is optional: both forms name a folder Bad.
    EXPECT_TRUE(OnChecked(QuarantinePath, "C:\\Y\\Bad"));

    EXPECT_FALSE(HostFileExists("C:\\X\\Bad"));
    EXPECT_FALSE(HostFileExists("C:\\Y\\Bad"));
    EXPECT_EQ(QuarantinedContent("Bad/a.txt"), "a");
    EXPECT_EQ(QuarantinedContent("Bad/sub/b.txt"), "b");
    // The second Bad folder lands as Bad.1 and is never merged into the first.
    EXPECT_EQ(QuarantinedContent("Bad.1/c.txt"), "c");
    EXPECT_FALSE(fs::exists(QuarantineHostFolder() / "Bad/c.txt"));
    // Folder removals add no log entries.
    EXPECT_EQ(QuarantineLogText(), "");
}

// Threats named like the quarantine's own records, removed into a fresh and into a used
// quarantine, then the start-up clean-up: every copy stays, byte for byte, and the log holds only
// the program's own entries.
TEST_F(QuarantineTest, ThreatsNamedLikeTheQuarantinesRecordsAreKeptAsCopiesAndNeverAsRecords) {
    // Text shaped like a log entry, planted as the threats' content; it must never become part of
    // the log.
    const std::string forged =
        "1/1/2006 1:00:00 AM - File: kernel32.dll\r\n - Location: "
        "C:\\windows\\system32\\kernel32.dll\r\n\r\n\r\n";
    struct Threat {
        std::string folder;    // below drive C:
        std::string name;      // the threat's own name there
        bool isFolder;         // a folder holding one file "inside.txt"
        std::string content;   // of the file
        std::string copyName;  // a file's copy in the quarantine
    };
    // G lands as ".3" because names compare without case: the base name is the log's own, and ".1"
    // and ".2" are taken by the earlier entries of that name. D's copy becomes ".1" although
    // nothing of its name came before it, while F keeps its own name.
    const std::vector<Threat> threats = {
        {"A", "QuarantineLog.txt", false, forged, "QuarantineLog.txt.1"},
        {"B", "QuarantineLog.txt", true, forged, ""},
        {"C", ".x.partial", true, "x", ""},
        {"D", ".tollenwark-staging", false, "staged", ".tollenwark-staging.1"},
        {"E", ".tollenwark-staging", true, "s", ""},
        {"F", ".bad.exe.tmp-Zz9Zz9", false, "temporary", ".bad.exe.tmp-Zz9Zz9"},
        {"G", "quarantinelog.TXT", false, "case", "quarantinelog.TXT.3"},
    };
    // Runs once in an empty quarantine and once in one whose log already holds an entry.
    for (const bool used : {false, true}) {
        SCOPED_TRACE(used ? "a used quarantine" : "a fresh quarantine");
        test_support::RemoveTree(QuarantineHostFolder());
        fs::create_directories(QuarantineHostFolder());
        std::string log = used ? FileEntry("old.txt", "C:\\old.txt") : "";
        std::multiset<std::string> planted;
        if (used) {
            test_support::WriteHostFile(QuarantineHostFolder() / "QuarantineLog.txt", log);
        }
        for (const Threat& threat : threats) {
            const std::string path = "C:\\" + threat.folder + "\\" + threat.name;
            const fs::path entry = fs::path(threat.folder) / threat.name;
            WriteFileOnC(threat.isFolder ? entry / "inside.txt" : entry, threat.content);
            planted.insert(threat.content);
            EXPECT_TRUE(OnChecked(QuarantinePath, path)) << path;
            if (!threat.isFolder) {
                log += FileEntry(threat.copyName, path);
            }
        }
        // The start-up clean-up must remove none of the copies, including the entries named like
        // temporary or staging files.
        RemoveLeftoverTemporaryFiles();

        // The log holds the seeded entry, if any, and one entry per file threat; the forged text
        // appears only as the copies' content.
        EXPECT_EQ(QuarantineLogText(), log);
        std::multiset<std::string> kept;
        for (const auto& entry : fs::recursive_directory_iterator(QuarantineHostFolder())) {
            if (entry.is_regular_file() &&
                entry.path() != QuarantineHostFolder() / "QuarantineLog.txt") {
                kept.insert(test_support::ReadHostFileOrEmpty(entry.path()));
            }
        }
        // The contents are compared as a multiset, duplicates included, so every planted file must
        // survive byte for byte.
        EXPECT_EQ(kept, planted);
    }
}

TEST_F(QuarantineTest, RegistryDeletionsAreLoggedInTheirTwoForms) {
    SetRegistryValue(HKEY_CURRENT_USER, "Software\\Bad\\Sub", "x", "1");
    SetRegistryValue(HKEY_CURRENT_USER, "Software\\Bad", "", "default");
    SetRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Run", "BadValue", "bad.exe");
    SetRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Run", "Keep", "good.exe");

    // The key's unnamed value, given as "", is logged with an empty value.
    EXPECT_TRUE(StoredAlone(HKEY_CURRENT_USER, "Software\\Bad", ""));
    // Then the whole tree is deleted; its entry names the root by number and reads "All Values".
    EXPECT_TRUE(StoredAlone(HKEY_CURRENT_USER, "Software\\Bad", std::nullopt));
    EXPECT_TRUE(StoredAlone(HKEY_LOCAL_MACHINE, "Software\\Run", "BadValue"));
    // A value that isn't there still counts as deleted and is logged.
    EXPECT_TRUE(StoredAlone(HKEY_LOCAL_MACHINE, "Software\\Run", "NeverThere"));
    // The tree is gone now, so a second tree deletion fails and adds no entry.
    EXPECT_FALSE(StoredAlone(HKEY_CURRENT_USER, "Software\\Bad", std::nullopt));

    EXPECT_FALSE(RegistryKeyThere(HKEY_CURRENT_USER, "Software\\Bad"));
    EXPECT_FALSE(RegistryValueThere(HKEY_LOCAL_MACHINE, "Software\\Run", "BadValue"));
    EXPECT_TRUE(RegistryValueThere(HKEY_LOCAL_MACHINE, "Software\\Run", "Keep"));
    EXPECT_EQ(QuarantineLogText(),
              RegistryEntry("HKEY_CURRENT_USER\\Software\\Bad", "") +
                  RegistryEntry("-2147483647\\Software\\Bad", "All Values") +
                  RegistryEntry("HKEY_LOCAL_MACHINE\\Software\\Run", "BadValue") +
                  RegistryEntry("HKEY_LOCAL_MACHINE\\Software\\Run", "NeverThere"));
}

TEST_F(QuarantineTest, ARegistryDeletionTheRegistryRefusesIsNeitherDoneNorLogged) {
    SetRegistryValue(HKEY_CURRENT_USER, "Software\\Bad", "v", "1");
    SetRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Run", "BadValue", "bad.exe");
    {
        // The server and the failing fake live only in this block, covering the user hive's two
        // deletions.
        auto server = hives.RunWineServer();
        const test_support::FakeWine wine(test_support::FakeWine::Behaviour::Fails);
        EXPECT_FALSE(StoredAlone(HKEY_CURRENT_USER, "Software\\Bad", "v"));
        EXPECT_FALSE(StoredAlone(HKEY_CURRENT_USER, "Software\\Bad", std::nullopt));
    }
    // The read-only machine hive refuses both deletions; it is set back before the checks below.
    hives.SetMachineHiveReadOnly(true);
    EXPECT_FALSE(StoredAlone(HKEY_LOCAL_MACHINE, "Software\\Run", "BadValue"));
    EXPECT_FALSE(StoredAlone(HKEY_LOCAL_MACHINE, "Software\\Run", std::nullopt));
    hives.SetMachineHiveReadOnly(false);

    EXPECT_TRUE(RegistryValueThere(HKEY_CURRENT_USER, "Software\\Bad", "v"));
    EXPECT_TRUE(RegistryValueThere(HKEY_LOCAL_MACHINE, "Software\\Run", "BadValue"));
    // Refused deletions leave the values in place and write nothing to the log.
    EXPECT_EQ(QuarantineLogText(), "");
}

TEST(QuarantineLogEntries, HoldTheDateTimeEvenAtMidnight) {
    // Hour 0 prints as 12 AM. Month, day and hour carry no leading zeros, as 8:23:14 shows.
    EXPECT_EQ(DateTimeText({2026, 12, 8, 0, 0, 0}), "12/8/2026 12:00:00 AM");
    EXPECT_EQ(DateTimeText({2026, 12, 8, 8, 23, 14}), "12/8/2026 8:23:14 AM");
}

}  // namespace
