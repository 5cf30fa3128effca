/*
 * Runs the auto-save functions against real files in a settings folder that belongs to one test.
 * Copies get there in two ways: AutoSaveMap writes them into a session, which is then left as a
 * crash would leave it, or a test writes the files by hand under Root. FindOrphanAutoSaves then
 * lists what dead sessions left, CreateDocFromAutoSave turns an entry back into a map, and
 * PurgeAutoSaveSessions deletes. The lock in a session folder decides whether listing and purging
 * may touch it, so a test has to settle who holds that lock before it looks.
 */
#include "app/uAutoSave.h"

#include "model/uMapDoc.h"
#include "support/FailingSaves.h"
#include "support/TestSettingsFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// The flag is raised last, so the map counts as changed whatever the earlier steps did to it.
// Leaving out fileName gives a map that has no file yet.
std::unique_ptr<TMapDoc> ModifiedMap(const std::string& name, const std::string& fileName = "") {
    auto m = std::make_unique<TMapDoc>();
    m->NewFromTemplate(nullptr);
    m->Name = name;
    m->FileName = fileName;
    m->SetModified(true);
    return m;
}

// Holds a session folder's lock through an open of its own, as another running instance would.
class HeldLock {
public:
    explicit HeldLock(const std::string& folder) {
        // There is no O_CREAT, so the folder must already have its lock file; otherwise fd_ stays
        // negative and Locked() tells the test that its premise failed. flock belongs to the open,
        // not to the process, so this second open conflicts with others just as another process
        // would. LOCK_NB makes a taken lock fail at once instead of hanging the test.
        fd_ = ::open((folder + "lock").c_str(), O_RDWR);
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock() {
        // Closing the descriptor releases the flock, so the end of the holder's scope is the
        // moment the other instance "ends".
        if (fd_ >= 0) ::close(fd_);
    }
    bool Locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

class AutoSaveTest : public ::testing::Test {
protected:
    TestSettingsFolder Settings;
    // Must stay below Settings: members are initialised in order of declaration, and this one
    // reads the settings path. It ends in a slash, which is why tests append names to it directly.
    std::string Root = AutoSaveRoot(Settings.SettingsFile().string());

    // A session with copies of the given maps, left as a crashed run leaves it.
    std::string CrashedSession(const std::vector<TMapDoc*>& maps) {
        // The session creates its folder by itself on the first AutoSaveMap. Copies are numbered
        // in the order of the maps, so the first becomes m1_ and the second m2_.
        TAutoSaveSession crashed(Root);
        for (TMapDoc* m : maps) EXPECT_TRUE(AutoSaveMap(crashed, *m));
        // Taken before Detach, so the result does not depend on what Detach leaves in the object.
        // Without Detach the destructor would remove the folder, as at a normal end, and nothing
        // would be left to recover.
        const std::string folder = crashed.folder;
        crashed.Detach();
        return folder;
    }
    // A session folder written by hand, with no lock file.
    std::string HandMadeSession(const std::string& name,
                                const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path folder = fs::path(Root) / name;
        fs::create_directories(folder);
        for (const auto& [file, content] : files) WriteAll(folder / file, content);
        // The slash gives the same form as a session's own folder field, so the result can be
        // joined with file names and passed as the own folder.
        return folder.string() + "/";
    }
    // Goes through the ordinary map writer, so hand-made copies hold the bytes a real save would
    // produce and can be loaded again.
    static std::string MapText(const std::string& name) {
        auto m = ModifiedMap(name);
        TempDir dir;
        m->SaveMapXml((dir.Path / "x.velm").string());
        return ReadAll(dir.Path / "x.velm");
    }
};

TEST(AutoSaveNames, TitlesBecomeSafeFileNameParts) {
    std::string accented;
    // Each letter takes two bytes in UTF-8, 140 in all, so a cut at 60 bytes leaves 30 whole
    // letters.
    for (int i = 0; i < 70; ++i) accented += "á";
    // One byte plus two for each letter: 29 letters end at byte 59, and the 30th would be split by
    // a cut at 60. The limit therefore gives way to 59 rather than leave half a letter.
    std::string odd = "x";
    for (int i = 0; i < 35; ++i) odd += "é"; // byte 60 falls inside a letter
    const struct {
        // Forbidden characters and the tab between other characters are replaced one for one by an
        // underscore, while blanks inside stay. Blanks at the ends are dropped, and a title with
        // nothing left falls back to a fixed word.
        std::string title, expected;
    } cases[] = {
        {"Kert: 12/3?", "Kert_ 12_3_"},
        {"a\"b*c<d>e\\f|g\th", "a_b_c_d_e_f_g_h"},
        {"  Tér  ", "Tér"},
        {"", "terkep"},
        {" \t ", "terkep"},
        {accented, accented.substr(0, 60)},
        {odd, odd.substr(0, 59)},
    };
    for (const auto& c : cases) EXPECT_EQ(AutoSaveSafeName(c.title), c.expected) << c.title;
}

TEST_F(AutoSaveTest, SessionFolderIsNamedAfterProcessAndStartAndLocked) {
    EXPECT_EQ(Root, (Settings.SettingsFile().parent_path() / "autosave").string() + "/");
    // With the time pinned and one process, both sessions ask for the same name, which forces the
    // _1 suffix on the second.
    TPinnedClock clock({2026, 12, 27, 7, 8, 9, 0});
    const std::string base = Root + "s" + std::to_string(::getpid()) + "_20261227070809";
    std::string first;
    {
        TAutoSaveSession a(Root), b(Root);
        // Constructing a session touches no disk; the folder appears with CreateAutoSaveSession or
        // the first copy.
        EXPECT_TRUE(a.folder.empty());
        ASSERT_TRUE(CreateAutoSaveSession(a));
        ASSERT_TRUE(CreateAutoSaveSession(b));
        EXPECT_EQ(a.folder, base + "/");
        EXPECT_EQ(b.folder, base + "_1/");
        EXPECT_TRUE(IsAutoSaveSessionLocked(a.folder));
        first = a.folder;
    }
    EXPECT_FALSE(fs::exists(first)); // a normal end takes the folder with it
    EXPECT_FALSE(fs::exists(base + "_1"));
}

TEST_F(AutoSaveTest, CopiesOnlyChangesAndLeavesTheMapAsTheUserSeesIt) {
    const fs::path original = Settings.Dir.Path / "kert.velm";
    auto map = ModifiedMap("Kert: 1/2?", original.string());
    TAutoSaveSession session(Root);
    // Read after ModifiedMap raised the flag, so a rise seen later comes from the copying itself.
    const int32_t counterBefore = map->ChangeCounter;

    ASSERT_TRUE(AutoSaveMap(session, *map));
    std::string copy;
    GetAutoSaveFile(session, copy, map.get());
    EXPECT_EQ(copy, session.folder + "m1_Kert_ 1_2_.velm");
    EXPECT_EQ(map->FileName, original.string());
    EXPECT_TRUE(map->Modified);
    // Making the copy moves the counter although the user changed nothing. The pass must not take
    // its own step for an edit, which the refused second call below confirms.
    EXPECT_GT(map->ChangeCounter, counterBefore);
    EXPECT_FALSE(fs::exists(copy + ".tmp"));
    // The info file keeps the raw title, since the file name holds only its safe form. The
    // original was never written to disk here, so no stamp lines follow.
    EXPECT_EQ(ReadAll(copy + ".info"), "name=Kert: 1/2?\norig=" + original.string() + "\n");

    EXPECT_FALSE(AutoSaveMap(session, *map)); // nothing changed since
    // Raising the flag again is enough to count as a change, even with the same content.
    map->SetModified(true);
    EXPECT_TRUE(AutoSaveMap(session, *map));
    std::string again;
    GetAutoSaveFile(session, again, map.get());
    EXPECT_EQ(again, copy); // a map keeps its copy's name

    auto other = ModifiedMap("");
    ASSERT_TRUE(AutoSaveMap(session, *other));
    std::string second;
    // Numbers run on within the session, and an untitled map gets the fallback word.
    GetAutoSaveFile(session, second, other.get());
    EXPECT_EQ(second, session.folder + "m2_terkep.velm");

    TMapDoc reread;
    reread.LoadMapXml(copy);
    EXPECT_EQ(reread.Name, "Kert: 1/2?");

    ForgetAutoSave(session, map.get()); // saved or closed
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(copy + ".info"));
    // The variable still held the old path, so this also shows that the result is cleared for a
    // map without a copy.
    GetAutoSaveFile(session, again, map.get());
    EXPECT_TRUE(again.empty());

    // The list names the maps to keep. The one in it was forgotten above and has no entry, so
    // dropping the other leaves no items.
    PruneAutoSaves(session, {map.get()}); // the other map is no longer among the modified ones
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(session.items.empty());
}

TEST_F(AutoSaveTest, FailedCopyKeepsThePreviousOneAndIsRetried) {
    auto map = ModifiedMap("Kert");
    TAutoSaveSession session(Root);
    ASSERT_TRUE(AutoSaveMap(session, *map));
    std::string copy;
    GetAutoSaveFile(session, copy, map.get());
    const std::string before = ReadAll(copy);
    map->Name = "Kert módosítva";
    map->SetModified(true);
    {
        // The failure lasts for this block only, so the retry further down can write again.
        TempCreationFails noWrites;
        EXPECT_FALSE(AutoSaveMap(session, *map));
    }
    // The old copy is not touched until a new one is complete, so a failed pass costs no earlier
    // work.
    EXPECT_EQ(ReadAll(copy), before);
    EXPECT_EQ(map->Name, "Kert módosítva");
    EXPECT_TRUE(map->Modified);
    // This holds only if the failed pass did not record the change as copied; otherwise the map
    // would look unchanged and be skipped.
    EXPECT_TRUE(AutoSaveMap(session, *map)); // the next pass tries again
    EXPECT_NE(ReadAll(copy).find("Kert módosítva"), std::string::npos);
}

TEST_F(AutoSaveTest, CrashedSessionIsFoundAndRecoveredByTheNext) {
    const fs::path savedFile = Settings.Dir.Path / "kert.velm";
    auto saved = ModifiedMap("Kert", savedFile.string());
    // The file has to exist before the copy is made, so that the info file can record stamps of
    // it. The flag is raised after the save to make the map count as changed again.
    saved->SaveMapXml(savedFile.string());
    saved->SetModified(true);
    auto fresh = ModifiedMap("Új");
    const std::string crashed = CrashedSession({saved.get(), fresh.get()});
    EXPECT_FALSE(IsAutoSaveSessionLocked(crashed));

    TAutoSaveSession own(Root);
    ASSERT_TRUE(CreateAutoSaveSession(own));
    TAutoSaveInfos infos;
    FindOrphanAutoSaves(infos, Root, own.folder);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].path, crashed + "m1_Kert.velm");
    EXPECT_EQ(infos[0].name, "Kert");
    EXPECT_EQ(infos[0].orig, savedFile.string());
    EXPECT_FALSE(infos[0].origChanged);
    EXPECT_EQ(infos[1].name, "Új");
    EXPECT_EQ(infos[1].orig, "");
    EXPECT_GT(infos[0].saved.Year, 2000);

    for (const TAutoSaveInfo& info : infos) {
        std::unique_ptr<TMapDoc> doc = CreateDocFromAutoSave(info);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Name, info.name);
        // The recovered map points to the user's own file, not to the copy, and has no file name
        // if it never had one.
        EXPECT_EQ(doc->FileName, info.orig);
        EXPECT_TRUE(doc->Modified);
    }

    // A new time alone, with the same bytes, is no change of the file.
    const std::string info = ReadAll(crashed + "m1_Kert.velm.info");
    fs::last_write_time(savedFile, fs::last_write_time(savedFile) + std::chrono::hours(1));
    FindOrphanAutoSaves(infos, Root, own.folder);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_FALSE(infos[0].origChanged);
    // Earlier versions wrote the stamp without the status-change time: it still vouches, by content.
    std::string fourFields = info;
    // Finds the line break that ends the stamp line, then the last blank before it, and erases
    // what lies between: "origstamp=a b c d e" becomes "origstamp=a b c d", with the line break
    // kept.
    const size_t stampEnd = fourFields.find('\n', fourFields.find("origstamp="));
    const size_t lastField = fourFields.rfind(' ', stampEnd);
    fourFields.erase(lastField, stampEnd - lastField);
    WriteAll(crashed + "m1_Kert.velm.info", fourFields);
    FindOrphanAutoSaves(infos, Root, own.folder);
    EXPECT_FALSE(infos[0].origChanged);
    // A stamp that does not read cannot vouch for the file.
    const std::string older = info.substr(0, info.find("origstamp="));
    WriteAll(crashed + "m1_Kert.velm.info", older + "origstamp=12 x\n");
    FindOrphanAutoSaves(infos, Root, own.folder);
    EXPECT_TRUE(infos[0].origChanged);
    // An older info file knows the file only by its two-second stamp, which the new time changed.
    WriteAll(crashed + "m1_Kert.velm.info", older);
    FindOrphanAutoSaves(infos, Root, own.folder);
    EXPECT_TRUE(infos[0].origChanged);
    // A changed original is only a warning: the copy can still be opened and keeps the file's
    // name.
    auto fromOlder = CreateDocFromAutoSave(infos[0]);
    ASSERT_TRUE(fromOlder);
    EXPECT_EQ(fromOlder->FileName, savedFile.string());
    // Without a stored stamp the copy's own time is compared.
    WriteAll(crashed + "m1_Kert.velm.info", "name=Kert\norig=" + savedFile.string() + "\n");
    // The original was moved an hour ahead above, so it is later than the copy and counts as
    // changed.
    FindOrphanAutoSaves(infos, Root, own.folder);
    EXPECT_TRUE(infos[0].origChanged);
}

TEST_F(AutoSaveTest, AKilledRunLeavesALockTheNextStartSeesAsDead) {
    // The first pipe carries the child's folder name to the parent. The second carries no data:
    // the child waits on it, and closing it is the signal to die.
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another instance: it copies a map and dies without any clean-up.
        ::close(toParent[0]);
        ::close(toChild[1]);
        // Never deleted, and the child leaves through _exit, so neither the session's destructor
        // nor the fixture's clean-up runs in the child. Either could remove files the parent still
        // has to examine.
        auto* session = new TAutoSaveSession(Root);
        auto map = ModifiedMap("Kert");
        const bool ok = AutoSaveMap(*session, *map);
        const std::string folder = ok ? session->folder : "";
        // After a failed copy nothing is sent, and the parent stops at its check for an empty
        // folder name.
        if (::write(toParent[1], folder.data(), folder.size()) < 0) ::_exit(2);
        ::close(toParent[1]);
        char c;
        // Blocks until the parent closes its end, then returns 0. That works because the child
        // closed its own copy of the writing end first; with it open the read would never finish.
        if (::read(toChild[0], &c, 1) < 0) ::_exit(2);
        ::_exit(ok ? 0 : 1);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    std::string folder;
    char buffer[512];
    // Ends at 0 bytes, which arrives once all writing ends are closed, hence the parent's own
    // close above.
    for (ssize_t n; (n = ::read(toParent[0], buffer, sizeof buffer)) > 0;) folder.append(buffer, size_t(n));
    ::close(toParent[0]);
    ASSERT_FALSE(folder.empty());
    TAutoSaveInfos infos;
    EXPECT_TRUE(IsAutoSaveSessionLocked(folder)); // the other run still lives
    FindOrphanAutoSaves(infos, Root, "");
    EXPECT_TRUE(infos.empty());
    ::close(toChild[1]); // let it die
    int status = 0;
    // The kernel releases the lock when the process ends, so the child must be gone before the
    // lock is asked for; without the wait the check would race with its exit.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(IsAutoSaveSessionLocked(folder));
    FindOrphanAutoSaves(infos, Root, "");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].path, folder + "m1_Kert.velm");
}

TEST_F(AutoSaveTest, SessionsOfRunningInstancesAreLeftAlone) {
    auto map = ModifiedMap("Kert");
    const std::string other = CrashedSession({map.get()});
    TAutoSaveInfos infos;
    {
        HeldLock running(other);
        ASSERT_TRUE(running.Locked());
        EXPECT_TRUE(IsAutoSaveSessionLocked(other));
        FindOrphanAutoSaves(infos, Root, "");
        EXPECT_TRUE(infos.empty());
        // The purge may delete copies here, since the last argument is false; the lock alone
        // protects them.
        PurgeAutoSaveSessions(Root, "", false);
        EXPECT_TRUE(fs::exists(other + "m1_Kert.velm"));
    }
    FindOrphanAutoSaves(infos, Root, "");
    EXPECT_EQ(infos.size(), 1u);
    // The own folder is never an orphan, whatever its lock says.
    FindOrphanAutoSaves(infos, Root, other);
    EXPECT_TRUE(infos.empty());
}

TEST_F(AutoSaveTest, InterruptedWritesAreRepairedBeforeListing) {
    // Three states of a broken write: a complete temporary file replaces the older copy, a
    // half-written one is dropped in favour of the copy beside it, and an empty one without a copy
    // leaves nothing. Two entries remain.
    const std::string complete = MapText("Újabb");
    const std::string folder =
        HandMadeSession("s1_1", {{"m1_a.velm", MapText("Régi")},
                                 {"m1_a.velm.tmp", complete},
                                 {"m2_b.velm", MapText("B")},
                                 {"m2_b.velm.tmp", complete.substr(0, complete.size() / 2)},
                                 {"m3_c.velm.tmp", ""}});
    TAutoSaveInfos infos;
    FindOrphanAutoSaves(infos, Root, "");
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(ReadAll(folder + "m1_a.velm"), complete);
    EXPECT_NE(ReadAll(folder + "m2_b.velm").find("name=\"B\""), std::string::npos);
    for (const char* gone : {"m1_a.velm.tmp", "m2_b.velm.tmp", "m3_c.velm.tmp"})
        EXPECT_FALSE(fs::exists(folder + gone)) << gone;
    // Without an info file the copy is listed without a title or file.
    EXPECT_EQ(infos[0].name, "");
    auto doc = CreateDocFromAutoSave(infos[0]);
    ASSERT_TRUE(doc);
    // The title comes from the map's own XML, as there is no info file to supply it.
    EXPECT_EQ(doc->Name, "Újabb");
}

TEST_F(AutoSaveTest, DamagedAndForeignFilesCostNothing) {
    const std::string folder =
        HandMadeSession("s2_2", {{"m1_x.velm", "<VELM><Objects><P"}, {"m1_x.velm.info", "name\nnonsense"}});
    fs::create_directories(folder + "m9.velm"); // a folder is no copy
    TAutoSaveInfos infos;
    FindOrphanAutoSaves(infos, Root, "");
    // Listing does not depend on the map being readable. The damage shows when the copy is opened,
    // and even then the file stays on disk.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(CreateDocFromAutoSave(infos[0]), nullptr);
    EXPECT_TRUE(fs::exists(folder + "m1_x.velm"));

    const std::string foreign = HandMadeSession("sajat", {{"jegyzet.txt", "x"}, {"m1.velm.info", "name=a"}});
    PurgeAutoSaveSessions(Root, "", false);
    EXPECT_TRUE(fs::exists(foreign + "jegyzet.txt"));
    // Files are judged by name, even in a folder not named like a session: the info file goes, the
    // user's text file stays, and so does the folder that holds it.
    EXPECT_FALSE(fs::exists(foreign + "m1.velm.info"));
    EXPECT_FALSE(fs::exists(folder + "m1_x.velm"));
}

TEST_F(AutoSaveTest, PurgeOfEmptySessionsKeepsFoldersWithCopies) {
    // A lock and an info file alone are nothing to recover, so the folder counts as empty. A
    // temporary file, as in withTmp below, does count, because it may be the sole copy.
    const std::string empty = HandMadeSession("s3_3", {{"lock", ""}, {"m1_a.velm.info", "name=a\n"}});
    const std::string withCopy = HandMadeSession("s4_4", {{"lock", ""}, {"m1_a.velm", MapText("a")}});
    const std::string withTmp = HandMadeSession("s5_5", {{"m1_a.velm.tmp", "x"}});
    PurgeAutoSaveSessions(Root, "", true);
    EXPECT_FALSE(fs::exists(empty));
    EXPECT_TRUE(fs::exists(withCopy + "m1_a.velm"));
    EXPECT_TRUE(fs::exists(withTmp + "m1_a.velm.tmp"));
    // With false, copies no longer protect a folder; withCopy survives because it is passed as the
    // own one.
    PurgeAutoSaveSessions(Root, withCopy, false);
    EXPECT_TRUE(fs::exists(withCopy + "m1_a.velm"));
    EXPECT_FALSE(fs::exists(withTmp));
}

// Links planted in the root or in a session reach outside it: the purge never deletes what they
// point to (a session holding a link is not the session's own files only, so it stays).
TEST_F(AutoSaveTest, PurgeNeverFollowsPlantedLinks) {
    TempDir outside;
    WriteAll(outside.Path / "lock", "");
    WriteAll(outside.Path / "m1_a.velm", "sajat");
    // No session has been created yet, so the root must be made before a link can be placed in it.
    fs::create_directories(Root);
    fs::create_directory_symlink(outside.Path, fs::path(Root) / "s6_6");
    const std::string session = HandMadeSession("s7_7", {{"lock", ""}});
    // The target carries a copy's name too, so only noticing the link can tell it from a session's
    // own file.
    fs::create_symlink(outside.Path / "m1_a.velm", fs::path(session) / "m2_b.velm");
    PurgeAutoSaveSessions(Root, "", false);
    EXPECT_EQ(ReadAll(outside.Path / "m1_a.velm"), "sajat");
    EXPECT_TRUE(fs::exists(outside.Path / "lock"));
}
} // namespace
