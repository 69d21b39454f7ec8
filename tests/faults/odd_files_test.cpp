// Files that are not what the program expects: a quarantine folder it may not write, a folder
// where a definition file should be.
#include <gtest/gtest.h>

#include "foundation/definition_files.h"
#include "foundation/globals.h"
#include "foundation/line_codec.h"
#include "invariants.h"
#include "platform/text_encoding.h"
#include "program_fixture.h"
#include "support/temporary_folder.h"
#include "ui/frm_delete.h"

namespace fs = std::filesystem;
using platform::HKEY_CURRENT_USER;
using test_support::ReadHostFileOrEmpty;

namespace {

// Adds nothing to ProgramTest; it only groups these cases under one name.
class OddFilesTest : public ProgramTest {};

TEST_F(OddFilesTest, AReadOnlyQuarantineKeepsEveryFileAndListsThem) {
    const std::string bad = WriteFileOnC("Bad/bad.exe", "bad program");
    const std::string data = WriteFileOnC("Bad/data.txt", "bad data");
    WriteFileOnC("Bad/Plugins/plugin.txt", "plug-in");
    WriteDefinitions(kFileDefinitionFile,
                     {"bad.exe=Bad.Tool|[drive]Bad", "data.txt=Bad.Tool|[drive]Bad"});
    WriteDefinitions(kDirectoryDefinitionFile, {"Plugins=Bad.Tool|[drive]Bad\\Plugins\\"});
    WriteEveryDefinitionFile();
    fs::create_directories(QuarantineHostFolder());
    // With the owner's write bit gone, nothing can be moved into the quarantine while reading
    // still works, so every removal has to fail.
    fs::permissions(QuarantineHostFolder(), fs::perms::owner_write, fs::perm_options::remove);
    StartProgram();
    ScanAndTickEverything();

    RemoveTicked();

    // Each original still holds its full text, so a failed move into the quarantine left the
    // source untouched rather than deleting it.
    EXPECT_EQ(ReadHostFileOrEmpty(HostPathOf(bad)), "bad program");
    EXPECT_EQ(ReadHostFileOrEmpty(HostPathOf(data)), "bad data");
    EXPECT_EQ(ReadHostFileOrEmpty(HostPathOf("C:\\Bad\\Plugins\\plugin.txt")), "plug-in");
    EXPECT_TRUE(fs::is_empty(QuarantineHostFolder()));
    // Three rows: bad.exe, data.txt and the Plugins folder, one for each item whose removal
    // failed.
    EXPECT_EQ(frmDelete().lstProblem.ListItems.Count(), 3) << "the files and the folder are listed";
    EndProgram();
    // A second start has to load the state the failed removal left behind.
    StartProgram();
}

TEST_F(OddFilesTest, AFolderCopyCutShortBeforeIsNeitherKeptNorTakenForWhole) {
    WriteFileOnC("Bad/Plugins/plugin.txt", "plug-in");
    WriteFileOnC("Bad/Plugins/more.txt", "more");
    WriteDefinitions(kDirectoryDefinitionFile, {"Plugins=Bad.Tool|[drive]Bad\\Plugins\\"});
    WriteEveryDefinitionFile();
    // What an earlier removal killed half-way through the folder's copy left.
    const fs::path staging = QuarantineHostFolder() / ".tollenwark-staging";
    // Three bytes of an eight-byte file, as a copy stopped part-way would leave them.
    test_support::WriteHostFile(staging / "Plugins" / "plugin.txt", "plu");
    StartProgram();
    ScanAndTickEverything();

    RemoveTicked();

    // The folder is gone from C, and its copy in the quarantine holds both files in full, so the
    // partial "plu" was not kept as the copy. The staging folder is also gone.
    EXPECT_FALSE(fs::exists(HostPathOf("C:\\Bad\\Plugins")));
    EXPECT_EQ((FolderContents(QuarantineHostFolder() / "Plugins")),
              (std::vector<std::pair<std::string, std::string>>{{"more.txt", "more"},
                                                                {"plugin.txt", "plug-in"}}));
    EXPECT_FALSE(fs::exists(staging));
}

TEST_F(OddFilesTest, AFolderInPlaceOfADefinitionFileIsLeftAloneAndChangesNothingElse) {
    program.WriteFile("date.dat", "4/1/2006\r\n");
    WriteDefinitions(kExeDefinitionFile, {"old.exe=Old|[windir]"});
    WriteEveryDefinitionFile();
    // The file definition file is replaced by a folder of the same name that holds a file of its
    // own.
    fs::remove(program.path() / kFileDefinitionFile);
    program.WriteFile(fs::path(kFileDefinitionFile) / "inside.txt", "not definitions");
    WriteDefinitions("DLFileDefinition.dat", {"staged.exe=New|[windir]"});
    server.Serve("currentDate.txt", "4/2/2006 9:00:00 AM");
    // One EXE line that adds a new.exe definition, its fields encoded and the whole line converted
    // to Windows-1252, as served to the program.
    server.Serve("package.txt", platform::Utf8ToWindows1252(
                                    EncodeLine("EXE") + "|ADD[DEF]" + EncodeLine("new.exe") + "=" +
                                    EncodeLine("New") + "|" + EncodeLine("[windir]")));
    server.Serve("date.txt", "4/2/2006 9:30:00 AM");

    StartProgram();  // the staged copy cannot take the folder's place
    // The one exe definition comes from old.exe; the folder yields no file definitions.
    EXPECT_EQ(gExeDefCount, 1);
    EXPECT_EQ(gFileDefCount, 0);
    // The folder is snapshotted so the check after the update can show that nothing in it was
    // written.
    const auto before = FolderContents(program.path());
    RunUpdate();  // the package cannot be applied to the folder: no file changes

    EXPECT_EQ(FolderContents(program.path()), before);
    EXPECT_EQ(DefinitionsNotice(), kFailedUpdateNotice);
    EXPECT_EQ(ReadHostFileOrEmpty(program.path() / kFileDefinitionFile / "inside.txt"),
              "not definitions");
    // The staged copy is still there, since it could not replace the folder.
    EXPECT_TRUE(fs::exists(program.path() / "DLFileDefinition.dat"));
    EndProgram();
    StartProgram();
}

}  // namespace
