/*
 * Tests the life of an update package on real files in a temporary program folder. Staging unpacks
 * into update/new and writes the marker update/kesz.txt; installing moves those files into place,
 * keeps the old ones as backups and lists them in update.old.lst; the next start's cleanup deletes
 * what is listed. The file update/lock keeps two instances apart. Failures are produced by
 * swapping single functions in UpdateFileOps, which is shared by the process and reset after every
 * fixture test. Throughout, a refused or failed update must leave the old program as it was.
 */
#include "app/uUpdatePackage.h"

#include "model/uFiles.h"
#include "support/TestTempDir.h"
#include "support/TestZip.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <set>

namespace fs = std::filesystem;

namespace {
class UpdatePackageTest : public ::testing::Test {
protected:
    void TearDown() override { UpdateFileOps() = DefaultUpdateFileOps(); }

    std::string Dir() const { return Tmp.Path.string(); }
    fs::path P(const std::string& rel) const { return Tmp.Path / rel; }
    // Writes the archive into the program folder itself, always under the same name, so a second
    // call replaces the first archive.
    std::string Zip(const std::vector<TestZipEntry>& entries) {
        const std::string path = (Tmp.Path / "pkg.zip").string();
        EXPECT_TRUE(WriteTestZip(path, entries));
        return path;
    }
    bool Stage(const std::vector<TestZipEntry>& entries, const std::string& version, std::string& error) {
        const std::string zip = Zip(entries);
        const bool ok = StageUpdatePackage(zip, Dir(), version, error);
        // Removed whatever the result, so that the archive does not lie among the program files a
        // test goes on to examine.
        fs::remove(zip);
        return ok;
    }
    // Kept apart from Stage because ASSERT_TRUE returns without a value and so fits only a void
    // function.
    void StageOk(const std::vector<TestZipEntry>& entries, const std::string& version) {
        std::string error;
        ASSERT_TRUE(Stage(entries, version, error)) << error;
    }

    TempDir Tmp;
};

TEST(UpdateEntryNames, RefusesNamesThatLeaveOrTouchTheUpdateFolder) {
    // Names are judged part by part. Device names are refused with or without an extension, and so
    // are parts ending in a dot or a space. The updater's own names are refused in any case, yet
    // updates/x is allowed because the whole part has to match. A doubled slash passes while a
    // single dot as a part does not.
    const struct {
        const char* Name;
        bool Safe;
    } cases[] = {
        {"../x.dll", false},    {"C:/x.dll", false},        {"/x.dll", false},  {"\\x.dll", false},
        {"sub/CON.txt", false}, {"sub/LPT1", false},        {"a./b", false},    {"a /b", false},
        {"update/x", false},    {"UPDATE.OLD.LST", false},  {"sub/./x", false}, {"", false},
        {"sub/", true},         {"COM10.txt", true},        {"sub//x", true},   {"updates/x", true},
        {"velm", true},         {"lib/libvelm.so.1", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSafeArchiveEntryName(c.Name), c.Safe) << c.Name;
    // Case, the extension and a space before it do not hide a device name. The numbered devices
    // start at 1, so COM0 is an ordinary name.
    EXPECT_TRUE(IsReservedDeviceName("com9 .txt"));
    EXPECT_FALSE(IsReservedDeviceName("COM0"));
}

TEST_F(UpdatePackageTest, StagesKeepingModesAndReplacesAnEarlierStaging) {
    // The first staging holds a file that the second lacks. If the folder were not emptied in
    // between, stale.txt would later be installed with the new version.
    StageOk({{"velm", "old", 0100755}, {"stale.txt", "x"}}, "1.8.0");
    StageOk({{"sub/", ""}, {"velm", "new", 0100755}, {"sub/a.txt", "a"}}, "1.9.0");
    EXPECT_EQ(ReadAll(P("update/new/velm")), "new");
    EXPECT_EQ(ReadAll(P("update/new/sub/a.txt")), "a");
    EXPECT_FALSE(fs::exists(P("update/new/stale.txt")));
    EXPECT_EQ(ReadAll(P("update/kesz.txt")), "1.9.0\r\n");
    EXPECT_EQ(ReadStagedVersion(Dir()), "1.9.0");
    struct stat st {};
    ASSERT_EQ(stat(P("update/new/velm").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    // Stored modes are masked: nothing installs group- or world-writable, or set-user-id.
    StageOk({{"velm", "x", 0100755},
             {"a", "", 0100777},
             {"b", "", 0100666},
             {"c", "", 0104775},
             {"d", "", 0100600}},
            "1.9.1");
    // The results are what a mask of 0755 gives: 0777 becomes 0755, 0666 becomes 0644, 04775 loses
    // its set-user-id bit, and 0600 stays without gaining rights.
    for (const auto& [name, expected] : {std::pair{"a", 0755u}, {"b", 0644u}, {"c", 0755u}, {"d", 0600u}}) {
        ASSERT_EQ(stat(P(std::string("update/new/") + name).c_str(), &st), 0);
        // Compares with 07777, not 0777 as above, so that a set-user-id bit left over would show.
        EXPECT_EQ(st.st_mode & 07777, expected) << name;
    }
    // The lock went with the staging.
    EXPECT_FALSE(fs::exists(P("update/lock")));
    // Taking the lock again proves that it was released, beyond the lock file being gone.
    EXPECT_TRUE(AcquireUpdateLock(Dir()));
    ReleaseUpdateLock(Dir());
}

TEST_F(UpdatePackageTest, RefusedPackagesLeaveNothingStaged) {
    // A good staging comes first, so the checks below also show that a refused package takes the
    // earlier one away with it.
    StageOk({{"velm", "good"}}, "1.8.0");
    // In the first package an acceptable file stands before the forbidden name, and it must not
    // stay behind either. In the second, mode 0120777 marks a symbolic link whose content is its
    // target; links are refused whatever they are called.
    const struct {
        std::vector<TestZipEntry> Entries;
        std::string Error;
    } cases[] = {
        {{{"ok.txt", "a"}, {"../x.dll", "b"}}, "A frissítőcsomag tiltott fájlnevet tartalmaz: ../x.dll"},
        {{{"link", "/etc/passwd", 0120777}}, "A frissítőcsomag tiltott fájlnevet tartalmaz: link"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Stage(c.Entries, "1.9.0", error));
        EXPECT_TRUE(error.starts_with(c.Error)) << error;
        EXPECT_FALSE(fs::exists(P("update/kesz.txt")));
        EXPECT_FALSE(fs::exists(P("update/new")));
        EXPECT_EQ(ReadStagedVersion(Dir()), "");
    }
    // An archive consisting of nothing but its 22-byte end record is readable and holds no
    // entries, so it gets its own message, unlike bytes that are no archive at all.
    const struct {
        std::string Bytes;
        std::string Error;
    } raw[] = {{std::string("PK\5\6") + std::string(18, '\0'), "A frissítőcsomag üres."},
               {"not a zip", "A frissítőcsomag nem bontható ki: "}};
    for (const auto& c : raw) {
        WriteAll(P("raw.zip"), c.Bytes);
        std::string error;
        EXPECT_FALSE(StageUpdatePackage(P("raw.zip").string(), Dir(), "1.9.0", error));
        EXPECT_TRUE(error.starts_with(c.Error)) << error;
        EXPECT_FALSE(fs::exists(P("update/kesz.txt")));
    }
}

TEST_F(UpdatePackageTest, AFailureDuringExtractionLeavesNoMarker) {
    int created = 0;
    // Counts before comparing, so the first file is really created and the second fails. The
    // folder is then half filled, which is the state that has to be cleaned up.
    UpdateFileOps().CreateFile = [&created](const std::string& path, unsigned mode) {
        return ++created == 2 ? -1 : DefaultUpdateFileOps().CreateFile(path, mode);
    };
    std::string error;
    EXPECT_FALSE(Stage({{"a", "1"}, {"b", "2"}, {"c", "3"}}, "1.9.0", error));
    EXPECT_TRUE(error.starts_with("A frissítőcsomag nem bontható ki: ")) << error;
    EXPECT_FALSE(fs::exists(P("update/kesz.txt")));
    EXPECT_FALSE(fs::exists(P("update/new")));
}

TEST_F(UpdatePackageTest, LockHeldElsewhereStopsStagingAndInstalling) {
    StageOk({{"velm", "new"}}, "2.0.0");
    fs::create_directories(P("update"));
    // An flock belongs to the open file, not to the process, so this second descriptor gets in the
    // way just as another instance of the program would.
    const int other = open(P("update/lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    WriteAll(P("velm"), "old");
    std::string staged, error;
    // A held lock means nothing to do, not a failure: no error is stored and the staged files stay
    // for a later start.
    EXPECT_EQ(ApplyStagedUpdate(Dir(), "1.0.0", staged, error), auNothing);
    EXPECT_EQ(ReadAll(P("velm")), "old");
    EXPECT_TRUE(fs::exists(P("update/new/velm")));
    EXPECT_FALSE(StageUpdatePackage(Zip({{"x", "y"}}), Dir(), "2.0.0", error));
    EXPECT_EQ(error, "A program egy másik példánya éppen frissítést tölt le.");
    // Closing the descriptor gives up its lock.
    close(other);
}

TEST_F(UpdatePackageTest, InstallsNewerVersionKeepingBackups) {
    WriteAll(P("velm"), "old exe");
    WriteAll(P("data.txt"), "old data");
    // Occupies the usual backup name, and the Remove below refuses to delete it. The backup of
    // data.txt therefore has to take the next name, data.txt.1.old, while velm still gets
    // velm.old.
    WriteAll(P("data.txt.old"), "undeletable");
    StageOk({{"velm", "new exe", 0100755}, {"data.txt", "new data"}, {"sub/added.txt", "added"}}, "2.0.0");
    UpdateFileOps().Remove = [](const std::string& path) {
        return !path.ends_with("/data.txt.old") && DefaultUpdateFileOps().Remove(path);
    };
    std::string staged, error;
    EXPECT_EQ(ApplyStagedUpdate(Dir(), "1.0.0", staged, error), auInstalled);
    EXPECT_EQ(staged, "2.0.0");
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadAll(P("velm")), "new exe");
    EXPECT_EQ(ReadAll(P("velm.old")), "old exe");
    EXPECT_EQ(ReadAll(P("data.txt.1.old")), "old data");
    EXPECT_EQ(ReadAll(P("sub/added.txt")), "added");
    // The whole staging folder goes after an installation, so the next start does not find the
    // same version again.
    EXPECT_FALSE(fs::exists(P("update")));
    EXPECT_EQ(access(P("velm").c_str(), X_OK), 0);
    // The list holds full paths, one for each backup, and is what the cleanup works from.
    const std::string list = ReadAll(P("update.old.lst"));
    EXPECT_NE(list.find(P("velm.old").string()), std::string::npos);
    EXPECT_NE(list.find(P("data.txt.1.old").string()), std::string::npos);

    // The next start deletes the backups it can and keeps listing the rest.
    CleanupPreviousUpdate(Dir());
    EXPECT_FALSE(fs::exists(P("velm.old")));
    EXPECT_FALSE(fs::exists(P("data.txt.1.old")));
    EXPECT_TRUE(fs::exists(P("data.txt.old")));
    // Both backups that this installation made could be deleted, so the list goes as well,
    // although data.txt.old itself is still there.
    EXPECT_FALSE(fs::exists(P("update.old.lst")));
}

TEST_F(UpdatePackageTest, FailedMoveRestoresEarlierFiles) {
    WriteAll(P("a"), "old a");
    WriteAll(P("b"), "old b");
    WriteAll(P("c"), "old c");
    StageOk({{"a", "new a"}, {"b", "new b"}, {"c", "new c"}}, "2.0.0");
    // Lets the old b be moved aside and refuses the move of the new b into its place. By then a
    // may already be replaced, so the rollback has to cover finished files as well as the one in
    // progress.
    UpdateFileOps().Rename = [](const std::string& from, const std::string& to) {
        return !from.ends_with("update/new/b") && DefaultUpdateFileOps().Rename(from, to);
    };
    std::string staged, error;
    EXPECT_EQ(ApplyStagedUpdate(Dir(), "1.0.0", staged, error), auFailed);
    // The message names the target in the program folder, not the staged source whose move failed.
    EXPECT_EQ(error, "A fájl nem írható: " + P("b").string());
    for (const char* f : {"a", "b", "c"}) EXPECT_EQ(ReadAll(P(f)), std::string("old ") + f) << f;
    // The staging is dropped after a failure, so the next start does not run into the same failure
    // again; a new download is needed.
    EXPECT_FALSE(fs::exists(P("update")));
    EXPECT_FALSE(fs::exists(P("a.old")));
}

// A program file held open cannot be moved, as on Windows: the whole installation fails, the files
// already replaced go back, and once the file is let go the next staging installs.
TEST_F(UpdatePackageTest, HeldFileFailsTheInstallationAndRollsBack) {
    for (const char* f : {"a", "b", "c"}) WriteAll(P(f), std::string("old ") + f);
    StageOk({{"a", "new a"}, {"b", "new b"}, {"c", "new c"}}, "2.0.0");
    std::string staged, error;
    {
        // The file is held until the end of this block, and the checks after it rely on the
        // release.
        THeldUpdateFile held(P("b").string());
        ASSERT_TRUE(held.IsOpen());
        EXPECT_TRUE(IsHeldUpdateFile(P("b").string()));
        EXPECT_FALSE(UpdateFileOps().Remove(P("b").string()));
        EXPECT_EQ(ApplyStagedUpdate(Dir(), "1.0.0", staged, error), auFailed);
        // This message differs from the one in the test above: here the old file could not be
        // moved away, there the new one could not be moved in.
        EXPECT_EQ(error, "A fájl nem cserélhető: " + P("b").string());
        for (const char* f : {"a", "b", "c"}) EXPECT_EQ(ReadAll(P(f)), std::string("old ") + f) << f;
        EXPECT_EQ(ReadStagedVersion(Dir()), "");
        EXPECT_FALSE(fs::exists(P("a.old")));
        // Another process sees the hold as an flock.
        const int other = open(P("b").c_str(), O_RDONLY | O_CLOEXEC);
        // A descriptor opened separately is refused the lock, which is how the hold becomes
        // visible outside this process.
        EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
        close(other);
    }
    EXPECT_FALSE(IsHeldUpdateFile(P("b").string()));
    // The failed installation removed its staging, so the package has to be staged anew before it
    // can be tried again.
    StageOk({{"a", "new a"}, {"b", "new b"}}, "2.0.0");
    EXPECT_EQ(ApplyStagedUpdate(Dir(), "1.0.0", staged, error), auInstalled) << error;
    EXPECT_EQ(ReadAll(P("b")), "new b");
    EXPECT_FALSE(THeldUpdateFile(P("nincs").string()).IsOpen());
}

TEST_F(UpdatePackageTest, StagedVersionNotNewerIsRemovedWithoutInstalling) {
    WriteAll(P("velm"), "running");
    // The same version as the running one: equal does not count as newer, so the files are deleted
    // and not installed.
    StageOk({{"velm", "same"}}, "1.0.0");
    std::string staged, error;
    EXPECT_EQ(ApplyStagedUpdate(Dir(), "1.0.0", staged, error), auNothing);
    EXPECT_EQ(ReadAll(P("velm")), "running");
    EXPECT_FALSE(fs::exists(P("update")));
}

TEST_F(UpdatePackageTest, CleanupActsOnlyOnBackupsInsideTheProgramFolder) {
    TempDir outside;
    WriteAll(outside.Path / "x.old", "keep");
    fs::create_directories(P("prog"));
    WriteAll(P("prog/mine.old"), "delete");
    WriteAll(P("prog/mine.txt"), "not a backup");
    // Makes the outside folder reachable by a path that, read as text, stays within the program
    // folder.
    fs::create_symlink(outside.Path, P("prog/link"));
    const std::string prog = P("prog").string();
    // Four of the five lines must be left alone: an outside path, one that climbs out through two
    // parent steps, one that leaves through the link, and one inside the folder that does not end
    // in .old. Only mine.old is deleted. The lines end partly in CR LF and partly in LF, and both
    // have to be understood.
    WriteAll(P("prog/update.old.lst"), (outside.Path / "x.old").string() + "\r\n" + prog + "/../../" +
                                           outside.Path.filename().string() + "/x.old\n" + prog +
                                           "/link/x.old\n" + prog + "/mine.txt\n" + prog + "/mine.old\n");
    CleanupPreviousUpdate(prog);
    EXPECT_EQ(ReadAll(outside.Path / "x.old"), "keep");
    EXPECT_TRUE(fs::exists(P("prog/mine.txt")));
    EXPECT_FALSE(fs::exists(P("prog/mine.old")));
    EXPECT_FALSE(fs::exists(P("prog/update.old.lst")));
}

TEST_F(UpdatePackageTest, DeleteFolderTreeRemovesLinksNotTheirTargets) {
    TempDir outside;
    WriteAll(outside.Path / "kept.txt", "x");
    fs::create_directories(P("tree/sub"));
    WriteAll(P("tree/sub/f"), "y");
    // Deleting has to remove the link as an entry; following it would empty the folder it points
    // to.
    fs::create_symlink(outside.Path, P("tree/link"));
    DeleteFolderTree(P("tree").string());
    EXPECT_FALSE(fs::exists(P("tree")));
    EXPECT_TRUE(fs::exists(outside.Path / "kept.txt"));
}

TEST_F(UpdatePackageTest, WriteTestAndReentrantLock) {
    EXPECT_TRUE(IsFolderWritable(Dir()));
    // The write test must not leave the update folder behind in a folder it merely examined.
    EXPECT_FALSE(fs::exists(P("update")));
    // An ordinary file in place of the folder is reported as not writable.
    WriteAll(P("file"), "");
    EXPECT_FALSE(IsFolderWritable(P("file").string()));
    ASSERT_TRUE(AcquireUpdateLock(Dir()));
    // The lock is counted within the process. Two acquisitions need two releases, so the lock file
    // is still there after the first and goes with the second.
    EXPECT_TRUE(AcquireUpdateLock(Dir()));
    ReleaseUpdateLock(Dir());
    EXPECT_TRUE(fs::exists(P("update/lock")));
    ReleaseUpdateLock(Dir());
    EXPECT_FALSE(fs::exists(P("update/lock")));
}

TEST_F(UpdatePackageTest, InstallRecordFollowsOnlyThisProgramFolder) {
    TempDir data;
    // Moves the install record into a temporary folder, so that the test does not touch the user's
    // own.
    setenv("APPDATA", data.Path.c_str(), 1);
    fs::create_directories(data.Path / "VELM");
    // Trailing slashes do not matter, so all of the first two locations mean this folder. A longer
    // name that merely begins with the folder's path is another installation, and an empty
    // location matches nothing; those records stay at 1.0.0.
    const struct {
        std::string Location;
        bool Rewritten;
    } cases[] = {{Dir() + "//", true}, {Dir(), true}, {Dir() + "X", false}, {"", false}};
    for (const auto& c : cases) {
        WriteAll(InstallRecordFile(), "name=VELM 1.0.0\nversion=1.0.0\nlocation=" + c.Location + "\n");
        RegisterUninstallVersion(Dir() + "/", "2.0.0");
        const std::string record = ReadAll(InstallRecordFile());
        EXPECT_EQ(record.find("version=2.0.0") != std::string::npos, c.Rewritten) << c.Location;
        EXPECT_EQ(record.find("name=VELM 2.0.0") != std::string::npos, c.Rewritten) << c.Location;
    }
    // Without a record none is created: a program that was only copied into place is not
    // registered as installed.
    fs::remove(InstallRecordFile());
    RegisterUninstallVersion(Dir(), "2.0.0");
    EXPECT_FALSE(fs::exists(InstallRecordFile()));
    unsetenv("APPDATA");
}

TEST(UpdateRelaunch, StartsTheProgramWithItsArguments) {
    std::string seenExe;
    std::vector<std::string> seenArgs;
    SetProgramLauncher([&](const std::string& exe, const std::vector<std::string>& args) {
        seenExe = exe;
        seenArgs = args;
        return true;
    });
    SetCommandLineParams({"a.velm", "--x"});
    EXPECT_TRUE(RelaunchProgram(true));
    EXPECT_EQ(seenArgs, (std::vector<std::string>{"a.velm", "--x"}));
    EXPECT_FALSE(seenExe.empty());
    // The command line parameters are still set here, so the empty list shows that false really
    // leaves them out.
    EXPECT_TRUE(RelaunchProgram(false));
    EXPECT_TRUE(seenArgs.empty());
    // This test has no fixture to tidy up after it, and the launcher refers to its local
    // variables, so both are reset by hand.
    SetCommandLineParams({});
    SetProgramLauncher({});
}
} // namespace
