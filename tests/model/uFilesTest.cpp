/*
 * Checks how whole files are saved, read, probed and named, with most of the weight on saves that
 * fail. A save fills a temporary beside the target, flushes it and renames it into place, through
 * a replaceable table of system calls. Tests swap entries of that table to fail one step, then
 * compare the message, the target's content and the names left in the folder. What the table
 * cannot imitate is done for real in forked children or as another user: small disks, size limits,
 * two savers at once, foreign groups, closed folders. The faked calls take their settings from
 * globals, which a test must set before it saves.
 */
#include "model/uFiles.h"

#include "support/AsAnotherUser.h"
#include "support/TestTempDir.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <string_view>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Looks at the folder's own entries and not below it, so a test with a subfolder asks for each
// folder by itself.
bool NoTemporaryLeft(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().string().ends_with(".tmp~") || e.path().string().ends_with(".old~")) return false;
    return true;
}

// Swaps the save's system calls for the test's, and puts the real ones back.
class FailingCalls {
public:
    // Starting from the defaults as well as ending with them keeps a test free of what an earlier
    // one set. The destructor also runs when a failed ASSERT returns early.
    FailingCalls() { SaveSysCalls() = DefaultSaveSysCalls(); }
    ~FailingCalls() { SaveSysCalls() = DefaultSaveSysCalls(); }
    TSaveSysCalls& Calls() { return SaveSysCalls(); }
};

// Files and folders are flushed and closed through the same table entries, so a faked call asks
// this to fail just one of the two. A descriptor that cannot be examined counts as no folder.
bool IsFolder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}
// Sets errno as a real call would, since the save builds its message from it. EIO is an error for
// which the message adds no reason.
int FailEio() {
    errno = EIO;
    return -1;
}
} // namespace

TEST(Files, WriteFileAtomicReplacesTarget) {
    TempDir dir;
    std::string target = (dir.Path / "map.velm").string();
    std::string err;
    ASSERT_TRUE(WriteFileAtomic(target, "old", err)) << err;
    // The length is given because the text holds a zero byte: 3 + 1 + 4 = 8 bytes, of which a
    // plain C string would keep the first 3.
    ASSERT_TRUE(WriteFileAtomic(target, std::string("new\0data", 8), err)) << err;
    EXPECT_EQ(ReadAll(target), std::string("new\0data", 8));
    EXPECT_TRUE(err.empty());
    // Empty content is a valid save and must leave a file of size 0, not the old bytes.
    ASSERT_TRUE(WriteFileAtomic(target, "", err));
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_TRUE(NoTemporaryLeft(dir.Path));
}

TEST(Files, WriteFileAtomicFailuresKeepTheOldTarget) {
    TempDir dir;
    std::string err;
    // A folder that is not there (renamed or removed by another), or a file where it stood.
    std::string missing = (dir.Path / "nincs" / "a.velm").string();
    EXPECT_FALSE(WriteFileAtomic(missing, "x", err));
    EXPECT_EQ(err, "a mappa nem létezik: " + (dir.Path / "nincs").string() + " (a mentendő fájl: " + missing +
                       ")");
    // Said of a file that was in it: the folder went away since.
    EXPECT_EQ(FolderNoLongerThere(err), "a mappa már nem létezik: " + (dir.Path / "nincs").string() +
                                            " (a mentendő fájl: " + missing + ")");
    EXPECT_TRUE(IsFolderRefusal(err));
    // Here the parent's name exists but is a file, and the message has to say so instead of
    // calling it just missing.
    WriteAll(dir.Path / "fajl", "x");
    missing = (dir.Path / "fajl" / "a.velm").string();
    EXPECT_FALSE(WriteFileAtomic(missing, "x", err));
    EXPECT_EQ(err, "a mappa nem létezik: " + (dir.Path / "fajl").string() +
                       " (a helyén fájl áll; a mentendő fájl: " + missing + ")");

    std::string target = (dir.Path / "ro.velm").string();
    ASSERT_TRUE(WriteFileAtomic(target, "old", err));
    // A rename needs write permission on the folder, not on the file it replaces, so it would go
    // through here. The save has to look at the old file's mode itself to respect a read-only
    // file.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(WriteFileAtomic(target, "new", err));
    EXPECT_EQ(err, "a fájl nem írható: " + target + " (a fájl csak olvasható)");
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_TRUE(NoTemporaryLeft(dir.Path));

    // A folder standing at the target's name cannot be replaced.
    fs::create_directory(dir.Path / "folder.velm");
    EXPECT_FALSE(WriteFileAtomic((dir.Path / "folder.velm").string(), "x", err));
    EXPECT_TRUE(fs::is_directory(dir.Path / "folder.velm"));
    EXPECT_TRUE(NoTemporaryLeft(dir.Path));
}

TEST(Files, WriteFileAtomicKeepsPermissions) {
    TempDir dir;
    std::string target = (dir.Path / "p.txt").string();
    std::string err;
    ASSERT_TRUE(WriteFileAtomic(target, "a", err));
    // The saved file is a new one under the old name, so it has the old mode only if the save
    // carries it over. Owner read and write alone differs from what a usual umask gives.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomic(target, "b", err));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Files, ReadFileBytesOnlyRegularFiles) {
    TempDir dir;
    std::string content;
    EXPECT_FALSE(ReadFileBytes((dir.Path / "none").string(), content));
    EXPECT_FALSE(ReadFileBytes(dir.Path.string(), content));
    // This device never reports an end, so a reader that did not check the kind of file first
    // would go on without limit.
    EXPECT_FALSE(ReadFileBytes("/dev/zero", content));
    // A pipe by the name is refused, not waited on for a writer that never comes.
    const std::string pipe = (dir.Path / "cso").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadFileBytes(pipe, content));
    std::string err;
    ASSERT_TRUE(WriteFileAtomic((dir.Path / "a").string(), "abc", err));
    EXPECT_TRUE(ReadFileBytes((dir.Path / "a").string(), content));
    EXPECT_EQ(content, "abc");
}

TEST(Files, EnvironmentAndParameters) {
    setenv("VELM_TEST_VAR", "érték", 1);
    EXPECT_EQ(GetEnvUtf8("VELM_TEST_VAR"), "érték");
    EXPECT_EQ(GetEnvUtf8("VELM_SURELY_NOT_SET_42"), "");
    // The option stands twice with the same spelling, and the first one's value is expected.
    std::vector<std::string> params = {"map.velm", "--png=a.png", "--png=b.png", "--PNG=c"};
    EXPECT_EQ(ParamValue("--png=", params), "a.png");
    EXPECT_EQ(ParamValue("--emf=", params), "");
    // The form of ParamValue without a list searches the parameters stored here.
    SetCommandLineParams(params);
    EXPECT_EQ(ParamValue("--png="), "a.png");
}

TEST(Files, WriteFileAtomicReportsEveryFailingCall) {
    struct Case {
        const char* Name;
        // Changes the entries of the table in place. Being a plain function pointer, it takes
        // lambdas without captures only.
        void (*Break)(TSaveSysCalls&);
        bool OldStays;
    };
    const Case cases[] = {
        {"creating the temporary",
         [](TSaveSysCalls& c) {
             // O_CREAT tells the creation of the temporary from the other opens. Those fail too,
             // but leave errno as it was.
             c.Open = [](const char*, int flags, mode_t) { return (flags & O_CREAT) ? FailEio() : -1; };
         },
         true},
        {"a full disk",
         [](TSaveSysCalls& c) {
             c.Write = [](int, const void*, size_t) -> ssize_t {
                 errno = ENOSPC;
                 return -1;
             };
         },
         true},
        {"the permissions", [](TSaveSysCalls& c) { c.Fchmod = [](int, mode_t) { return FailEio(); }; }, true},
        {"flushing the file",
         [](TSaveSysCalls& c) { c.Fsync = [](int fd) { return IsFolder(fd) ? ::fsync(fd) : FailEio(); }; },
         true},
        {"closing the file",
         [](TSaveSysCalls& c) {
             // The descriptor is really closed before the failure is reported, so the faked error
             // leaks none.
             c.Close = [](int fd) { return IsFolder(fd) ? ::close(fd) : (::close(fd), FailEio()); };
         },
         true},
        {"checking the old file",
         [](TSaveSysCalls& c) { c.Stat = [](const char*, struct stat*) { return FailEio(); }; }, true},
        {"the move", [](TSaveSysCalls& c) { c.Rename = [](const char*, const char*) { return FailEio(); }; },
         true},
        {"flushing the folder",
         [](TSaveSysCalls& c) { c.Fsync = [](int fd) { return IsFolder(fd) ? FailEio() : ::fsync(fd); }; },
         true},
        // Without a hard link the old file is renamed aside first: a failing folder flush puts it back.
        {"flushing the folder without a link",
         [](TSaveSysCalls& c) {
             // The folder is flushed after the rename, when the new content already stands at the
             // target, so keeping the old file means undoing a finished move.
             c.Fsync = [](int fd) { return IsFolder(fd) ? FailEio() : ::fsync(fd); };
             // EPERM is what Linux reports on a file system without hard links.
             c.Link = [](const char*, const char*) {
                 errno = EPERM;
                 return -1;
             };
         },
         true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string target = (dir.Path / "map.velm").string();
        std::string err;
        ASSERT_TRUE(WriteFileAtomic(target, "old", err)) << err;
        // A mode a new file does not get by itself, so that the permissions must be set.
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
        // The calls are broken only now, because the first save above has to succeed to give an
        // old file. At the end of each round they are restored before the folder is removed.
        FailingCalls calls;
        c.Break(calls.Calls());
        EXPECT_FALSE(WriteFileAtomic(target, "new", err)) << c.Name;
        const bool creating = std::string(c.Name) == "creating the temporary";
        const bool full = std::string(c.Name) == "a full disk";
        // Failing to create the temporary has a wording of its own, and the later steps share
        // another. Only the full disk, the one case here that is not EIO, adds a reason.
        EXPECT_EQ(err, (creating ? "a fájl nem hozható létre: " : "a fájl nem írható: ") + target +
                           (full ? " (megtelt a lemez)" : ""))
            << c.Name;
        if (c.OldStays) {
            EXPECT_EQ(ReadAll(target), "old") << c.Name;
        }
        EXPECT_TRUE(NoTemporaryLeft(dir.Path)) << c.Name;
    }
}

TEST(Files, WriteFileAtomicWhereNoPermissionsAreKept) {
    // As on a FAT stick: fchmod fails, but the new file has the old one's mode anyway.
    TempDir dir;
    const std::string target = (dir.Path / "map.velm").string();
    std::string err;
    ASSERT_TRUE(WriteFileAtomic(target, "old", err)) << err;
    // A save made the old file as well, so both files come out with the same mode. In the table of
    // failing calls the added group write bit makes the modes differ, and there the failing fchmod
    // stops the save.
    FailingCalls calls;
    calls.Calls().Fchmod = [](int, mode_t) {
        errno = EPERM;
        return -1;
    };
    EXPECT_TRUE(WriteFileAtomic(target, "new", err)) << err;
    EXPECT_EQ(ReadAll(target), "new");
}

TEST(Files, WriteFileAtomicSavesNamesAtTheLengthLimit) {
    TempDir dir;
    std::string err;
    // Common Linux file systems allow 255 bytes in a name. Adding a five-byte suffix such as
    // \".tmp~\" to a name of 251 would make 256, so the temporary's name cannot be simply the
    // target's with a suffix.
    for (size_t length : {251, 255}) {
        const std::string target = (dir.Path / (std::string(length - 5, 'a') + ".velm")).string();
        ASSERT_TRUE(WriteFileAtomic(target, "map", err)) << length << " " << err;
        EXPECT_EQ(ReadAll(target), "map");
    }
    EXPECT_TRUE(NoTemporaryLeft(dir.Path));
}

TEST(Files, WriteFileAtomicSavesThroughSymbolicLinks) {
    TempDir dir;
    fs::create_directory(dir.Path / "real");
    const fs::path real = dir.Path / "real" / "map.velm";
    WriteAll(real, "old");
    // A relative link counts from the folder it stands in, not from the current one, so this leads
    // to real/map.velm.
    fs::create_symlink("real/map.velm", dir.Path / "relative.velm");
    fs::create_symlink(dir.Path / "relative.velm", dir.Path / "chain.velm");
    std::string err;
    // The save has to follow chain to relative to the real file and rename there. A rename onto
    // the name it was given would put a plain file in place of the link and leave the real map
    // old.
    ASSERT_TRUE(WriteFileAtomic((dir.Path / "chain.velm").string(), "new", err)) << err;
    EXPECT_TRUE(fs::is_symlink(dir.Path / "chain.velm"));
    EXPECT_TRUE(fs::is_symlink(dir.Path / "relative.velm"));
    EXPECT_EQ(ReadAll(real), "new");
    EXPECT_TRUE(NoTemporaryLeft(dir.Path / "real"));
    EXPECT_TRUE(NoTemporaryLeft(dir.Path));

    // A link to a file not yet there creates that file.
    fs::create_symlink("real/new.velm", dir.Path / "dangling.velm");
    ASSERT_TRUE(WriteFileAtomic((dir.Path / "dangling.velm").string(), "first", err)) << err;
    EXPECT_TRUE(fs::is_symlink(dir.Path / "dangling.velm"));
    EXPECT_EQ(ReadAll(dir.Path / "real" / "new.velm"), "first");

    // A loop of links is no file.
    fs::create_symlink("loop2", dir.Path / "loop1");
    fs::create_symlink("loop1", dir.Path / "loop2");
    // Following the links has to end even though loop1 and loop2 point at each other. The message
    // names the link the caller gave.
    EXPECT_FALSE(WriteFileAtomic((dir.Path / "loop1").string(), "x", err));
    EXPECT_EQ(err, "a fájl nem írható: " + (dir.Path / "loop1").string() +
                       " (a szimbolikus linkek körbe mutatnak)");
}

TEST(Files, WriteFileAtomicWritesNothingThroughPlantedNames) {
    TempDir dir;
    const fs::path target = dir.Path / "map.velm";
    WriteAll(dir.Path / "other", "other");
    // The temporary name of earlier versions, as a hard link and as a symbolic link.
    fs::create_hard_link(dir.Path / "other", dir.Path / "map.velm.tmp~");
    fs::create_symlink(dir.Path / "other", dir.Path / "map.velm.tmp~~");
    std::string err;
    // Both planted names lead to the file \"other\", so opening either of them for writing would
    // overwrite it. The save must use a name that it creates itself.
    ASSERT_TRUE(WriteFileAtomic(target.string(), "map", err)) << err;
    EXPECT_EQ(ReadAll(target), "map");
    EXPECT_EQ(ReadAll(dir.Path / "other"), "other");
}

// A temporary names its writer: it is a leftover when that writer has ended on this machine, or
// when it is older than any save by the disk's clock; a save running here or on another machine
// keeps its own.
TEST(Files, WriteFileAtomicRemovesLeftoversButNotARunningSave) {
    TempDir dir;
    const std::string target = (dir.Path / "map.velm").string();
    // The leftovers are named with the prefix that the saves themselves use for this target,
    // otherwise the cleaning would not look at them.
    const std::string prefix = AtomicTempPrefix(target);
    // The child ends at once, which gives a process number that has just been in use. It must be
    // waited for, because an ended child that nobody has reaped still counts as an existing
    // process.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    // The tag of the ended writer keeps the first 16 characters of this process's tag and puts the
    // child's number after them, so it reads as a writer of this machine. The foreign tag begins
    // with 16 other characters.
    const std::string here = WriterTag(), gone = here.substr(0, 16) + "-" + std::to_string(ended) + "-1",
                      elsewhere = "0123456789abcdef-4242-4242";
    struct Case {
        std::string Name;
        bool Old, Removed;
    };
    // A fresh leftover goes only if its writer is known to have ended here; without that
    // knowledge, age decides. The last row is old and its writer is gone, yet it stays, because it
    // belongs to other.velm and this save is of map.velm.
    const Case cases[] = {
        {prefix + "crashed1." + gone + ".tmp~", false, true},
        {prefix + "crashed2." + gone + ".old~", false, true},
        {prefix + "running1." + here + ".tmp~", false, false},
        {prefix + "another1." + elsewhere + ".tmp~", false, false}, // another PC saves right now
        {prefix + "another2." + elsewhere + ".tmp~", true, true},
        {prefix + "earlier1.tmp~", false, false}, // an earlier version's name tells no writer
        {prefix + "earlier2.tmp~", true, true},
        {prefix + "locked01.tmp~", true, false}, // a save of an earlier version still holds it
        {AtomicTempPrefix((dir.Path / "other.velm").string()) + "crashed3." + gone + ".tmp~", true, false},
    };
    for (const Case& c : cases) {
        WriteAll(c.Name, "half a map");
        // Eleven minutes back is old enough to count as a leftover, while the other files keep the
        // time of their writing.
        if (c.Old) fs::last_write_time(c.Name, fs::last_write_time(c.Name) - std::chrono::minutes(11));
    }
    const int running = ::open((prefix + "locked01.tmp~").c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    // A flock belongs to the opened file, not to the process, so the save meets this lock when it
    // opens the same file again, even though both run in one process.
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);

    std::string err;
    ASSERT_TRUE(WriteFileAtomic(target, "map", err)) << err;
    for (const Case& c : cases) EXPECT_EQ(fs::exists(c.Name), !c.Removed) << c.Name;
    ::close(running);
    // Closing the descriptor released the lock, so nothing protects the old temporary any more and
    // the next save removes it.
    ASSERT_TRUE(WriteFileAtomic(target, "map", err)) << err;
    EXPECT_FALSE(fs::exists(prefix + "locked01.tmp~"));
    EXPECT_EQ(ReadAll(target), "map");
}

namespace {
// How a file server's client fails the rename of a save: it refuses, it removes the target first,
// or it takes the temporary away meanwhile; and whether it takes hard links.
enum TRenameFault { rfRefuses, rfRemovesTargetFirst, rfTakesTheTemporary, rfNeverToTheTarget };
// Globals carry the chosen fault and the target, because the table holds plain function pointers
// that cannot capture anything.
TRenameFault Fault = rfRefuses;
std::string FaultTarget;
// Faults touch only renames onto the target. One from a \".tmp~\" name is the new version being
// put in place; any other is the old version being put back, which fails in one fault alone.
// Renames to other names, such as moving the old file aside, go through.
int FaultyRename(const char* from, const char* to) {
    const bool toTarget = FaultTarget == to;
    if (toTarget && std::string_view(from).ends_with(".tmp~")) {
        // The target disappears although the call reports a failure, so a save may not take a
        // failed rename as proof that the old file is still there.
        if (Fault == rfRemovesTargetFirst || Fault == rfNeverToTheTarget) ::unlink(to);
        if (Fault == rfTakesTheTemporary) {
            ::unlink(from);
            // The error a real rename gives when its source no longer exists.
            errno = ENOENT;
            return -1;
        }
        errno = EBUSY;
        return -1;
    }
    // With the way back barred too, neither version can get the target's name.
    if (toTarget && Fault == rfNeverToTheTarget) {
        errno = EBUSY;
        return -1;
    }
    return ::rename(from, to);
}
} // namespace

TEST(Files, ARenameThatFailsLeavesTheOldFileOrSaysWhereBothVersionsAre) {
    struct Case {
        const char* What;
        TRenameFault Fault;
        bool Links;
        std::string Told; // after the file's name
    };
    const Case cases[] = {
        {"refused, no hard link", rfRefuses, false, ""},
        {"the target removed first", rfRemovesTargetFirst, true, ""},
        {"the target removed first, no hard link", rfRemovesTargetFirst, false, ""},
        {"the temporary taken", rfTakesTheTemporary, true,
         " (közben egy másik mentés eltávolította ennek a mentésnek az ideiglenes fájlját, így semmi sem "
         "íródott ki)"},
        {"nothing gets the target's name", rfNeverToTheTarget, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TempDir dir;
        const std::string target = (dir.Path / "m.velm").string();
        WriteAll(target, "old");
        FailingCalls calls;
        Fault = c.Fault;
        FaultTarget = target;
        calls.Calls().Rename = FaultyRename;
        // Without a link the old file has no second name, so the save must rename it aside first
        // and bring it back by another rename, which also passes through FaultyRename.
        if (!c.Links)
            calls.Calls().Link = [](const char*, const char*) {
                errno = EPERM;
                return -1;
            };
        std::string err;
        EXPECT_FALSE(WriteFileAtomic(target, "new", err));
        // In these cases the old file is back under its name, whether it never left or had to be
        // restored, and the message need not point to any other file.
        if (c.Fault != rfNeverToTheTarget) {
            EXPECT_EQ(err, "a fájl nem írható: " + target + c.Told);
            EXPECT_EQ(ReadAll(target), "old");
            EXPECT_TRUE(NoTemporaryLeft(dir.Path));
            continue;
        }
        // The old file is gone from its name for good: both versions have names of their own.
        EXPECT_FALSE(fs::exists(target));
        // The message gives the paths of both versions between fixed phrases, so it is taken apart
        // at these two to find the files.
        const std::string oldIs = "; a régi fájl nem került vissza a helyére: a régi változat itt van: ",
                          newIs = ", az új változat itt van: ";
        const size_t old = err.find(oldIs), fresh = err.find(newIs);
        ASSERT_NE(old, std::string::npos) << err;
        ASSERT_NE(fresh, std::string::npos) << err;
        EXPECT_EQ(err.substr(0, old), "a fájl nem írható: " + target);
        // The old version's path runs from the end of the first phrase to the start of the second,
        // and the new version's from there to the end of the message.
        const std::string oldAt = err.substr(old + oldIs.size(), fresh - old - oldIs.size()),
                          newAt = err.substr(fresh + newIs.size());
        EXPECT_EQ(ReadAll(oldAt), "old") << oldAt;
        EXPECT_EQ(ReadAll(newAt), "new") << newAt;
        // The saved version keeps the map's extension so that it can be opened as a map. Neither
        // version may end like a temporary, which the next check asks.
        EXPECT_EQ(fs::path(newAt).extension(), ".velm");
        EXPECT_TRUE(NoTemporaryLeft(dir.Path));
    }
}

TEST(Files, TwoProcessesSavingOneFile) {
    TempDir dir;
    const std::string target = (dir.Path / "map.velm").string();
    // Different letters and lengths make a mixture of the two saves visible: the file must equal
    // one of them entirely.
    const std::string contents[2] = {std::string(300000, 'a'), std::string(200000, 'b')};
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            int failed = 0;
            std::string err;
            // The number of failures becomes the exit status. It is 40 at most, so it fits the 8
            // bits of a status and cannot wrap round to 0.
            for (int k = 0; k < 40; ++k) failed += !WriteFileAtomic(target, contents[i], err);
            ::_exit(failed);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save reported failure";
    }
    // Which process renames last is open, so either content is right.
    const std::string held = ReadAll(target);
    EXPECT_TRUE(held == contents[0] || held == contents[1]) << held.size();
    EXPECT_TRUE(NoTemporaryLeft(dir.Path));
}

namespace {
int RenameCalls = 0;
int FailingRename = 0; // the 1-based call that fails; 0 for none
// The count runs on after the call that fails, so with FailingRename at 2 the third and later
// calls work and the renames that undo the set can succeed.
int CountedRename(const char* from, const char* to) {
    if (++RenameCalls == FailingRename) return FailEio();
    return ::rename(from, to);
}
int WritesLeft = 0;
// Counts calls, not bytes. The members here are three bytes long and take one write each, so
// WritesLeft = 2 lets two members through and fails the third.
ssize_t LimitedWrite(int fd, const void* data, size_t size) {
    if (WritesLeft-- <= 0) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}
} // namespace

TEST(Files, AtomicFileSetReplacesEveryTargetOrNone) {
    // A new member first, then two that replace old files.
    struct Case {
        const char* Name;
        int Writes;     // writes that succeed
        int FailRename; // the rename call that fails
        bool FolderFlushFails;
    };
    // With three writes all the members are filled and the fault comes during the commit, when
    // some targets may already be replaced. With two, it comes before any target is touched.
    const Case cases[] = {
        {"the last member's write", 2, 0, false},
        {"the second rename", 3, 2, false},
        {"the last rename", 3, 3, false},
        {"flushing the folder", 3, 0, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string names[3] = {(dir.Path / "a.prj").string(), (dir.Path / "a.dbf").string(),
                                      (dir.Path / "a.shp").string()};
        WriteAll(names[1], "old dbf");
        WriteAll(names[2], "old shp");
        // The old files are written before this with the test's own helper, so the counters see
        // the calls of the set alone.
        FailingCalls calls;
        WritesLeft = c.Writes;
        calls.Calls().Write = LimitedWrite;
        RenameCalls = 0;
        FailingRename = c.FailRename;
        calls.Calls().Rename = CountedRename;
        if (c.FolderFlushFails)
            calls.Calls().Fsync = [](int fd) { return IsFolder(fd) ? FailEio() : ::fsync(fd); };
        std::string err;
        {
            TAtomicFileSet set;
            bool ok = true;
            // After the first failure no further Add or Commit runs, so err still holds the
            // message of the step that failed. The set ends with this block, and its temporaries
            // must be gone after that.
            for (const std::string& name : names) ok = ok && set.Add(name, "new", err);
            ok = ok && set.Commit(err);
            EXPECT_FALSE(ok) << c.Name;
        }
        // Which member the message names depends on the case, so only its beginning, up to the
        // folder, is compared.
        EXPECT_EQ(err.rfind("a fájl nem írható: " + dir.Path.string(), 0), 0u) << c.Name << ": " << err;
        // This member had no old file, so undoing the set means removing it, not restoring
        // something.
        EXPECT_FALSE(fs::exists(names[0])) << c.Name;
        EXPECT_EQ(ReadAll(names[1]), "old dbf") << c.Name;
        EXPECT_EQ(ReadAll(names[2]), "old shp") << c.Name;
        EXPECT_TRUE(NoTemporaryLeft(dir.Path)) << c.Name;
    }

    TempDir dir;
    const std::string a = (dir.Path / "a.dbf").string(), b = (dir.Path / "a.shp").string();
    WriteAll(a, "old");
    std::string err, temp;
    TAtomicFileSet set;
    ASSERT_TRUE(set.Add(a, "new dbf", err)) << err;
    // Reserve hands out the path of a temporary instead of taking content, for a writer that needs
    // a file name. The commit moves whatever stands there then into place.
    ASSERT_TRUE(set.Reserve(b, temp, err)) << err;
    EXPECT_EQ(ReadAll(a), "old"); // nothing is in place before the commit
    WriteAll(temp, "filled by another writer");
    ASSERT_TRUE(set.Commit(err)) << err;
    EXPECT_EQ(ReadAll(a), "new dbf");
    EXPECT_EQ(ReadAll(b), "filled by another writer");
    EXPECT_TRUE(NoTemporaryLeft(dir.Path));
}

TEST(Files, FailedWritesTellWhatTheUserCanDo) {
    // The system's error of the call that failed, and what the message adds for it.
    enum TCall { Create, Write, Flush, Close, Rename };
    struct Case {
        TCall Call;
        int Err;
        const char* Told; // after the file's name; nullptr: the folder is told instead
    };
    // The \"#\" stands for the target's path, which is known only once the folder exists. Rows
    // without text are refusals of the folder: creating and renaming both need permission on the
    // folder, so telling the user that the file cannot be written would mislead.
    const Case cases[] = {
        {Write, ENOSPC, "a fájl nem írható: # (megtelt a lemez)"},
        {Flush, EDQUOT, "a fájl nem írható: # (megtelt a lemez: elfogyott a felhasználónak engedett hely)"},
        {Close, ENOSPC, "a fájl nem írható: # (megtelt a lemez)"}, // a network folder tells it late
        {Write, EFBIG, "a fájl nem írható: # (a fájl nagyobb lenne a megengedettnél)"},
        {Create, EROFS, "a fájl nem hozható létre: # (a meghajtó csak olvasható)"},
        {Rename, EROFS, "a fájl nem írható: # (a meghajtó csak olvasható)"},
        {Create, EIO, "a fájl nem hozható létre: #"},
        {Create, EACCES, nullptr},
        {Create, EPERM, nullptr},
        {Rename, EACCES, nullptr},
    };
    // A static variable can be used in a lambda without being captured, so the lambdas still
    // convert to the plain function pointers of the table.
    static int err = 0;
    for (const Case& c : cases) {
        TempDir dir;
        const std::string target = (dir.Path / "map.velm").string();
        std::string text;
        ASSERT_TRUE(WriteFileAtomic(target, "old", text)) << text;
        FailingCalls calls;
        err = c.Err;
        TSaveSysCalls& sys = calls.Calls();
        switch (c.Call) {
        case Create:
            // Only the creation fails here; other opens, such as that of a folder to flush it,
            // stay real.
            sys.Open = [](const char* path, int flags, mode_t mode) {
                if (flags & O_CREAT) {
                    errno = err;
                    return -1;
                }
                return ::open(path, flags, mode);
            };
            break;
        case Write:
            sys.Write = [](int, const void*, size_t) -> ssize_t {
                errno = err;
                return -1;
            };
            break;
        case Flush:
            // The folder's flush stays real, so the failure is surely that of the file's own
            // flush.
            sys.Fsync = [](int fd) { return IsFolder(fd) ? ::fsync(fd) : (errno = err, -1); };
            break;
        case Close:
            // errno is set after the real close, which could otherwise overwrite it.
            sys.Close = [](int fd) { return IsFolder(fd) ? ::close(fd) : (::close(fd), errno = err, -1); };
            break;
        case Rename:
            sys.Rename = [](const char*, const char*) {
                errno = err;
                return -1;
            };
            break;
        }
        EXPECT_FALSE(WriteFileAtomic(target, "new", text));
        std::string told = c.Told ? c.Told : "";
        if (c.Told)
            told.replace(told.find('#'), 1, target);
        else
            told = "a mappába nem lehet írni: " + dir.Path.string() +
                   " (a mentés a fájl új változatát mellette hozza létre: " + target + ")";
        EXPECT_EQ(text, told) << c.Err;
        // Callers tell a refusal of the folder from other failures by the text alone, so it must
        // be recognised in the rows without a text of their own and in no others.
        EXPECT_EQ(IsFolderRefusal(text), !c.Told) << c.Err;
        EXPECT_EQ(ReadAll(target), "old") << c.Err;
        EXPECT_TRUE(NoTemporaryLeft(dir.Path)) << c.Err;
    }
    // The members of a set tell it the same way.
    TempDir dir;
    FailingCalls calls;
    err = ENOSPC;
    calls.Calls().Write = [](int, const void*, size_t) -> ssize_t {
        errno = err;
        return -1;
    };
    TAtomicFileSet set;
    std::string text;
    EXPECT_FALSE(set.Add((dir.Path / "a.shp").string(), "x", text));
    // A set whose Add failed cannot be committed, and the message after the Commit must still give
    // the reason of the failed write.
    EXPECT_FALSE(set.Commit(text));
    EXPECT_EQ(text, "a fájl nem írható: " + (dir.Path / "a.shp").string() + " (megtelt a lemez)");
}

namespace {
constexpr int Lacking = 77; // the machine cannot give the child what it needs

// What the body returns, run in a child process (whose limits and mounts end with it); skipped
// when the child cannot get what it needs.
std::string InChild(std::string (*body)(const fs::path&), const fs::path& dir, bool& lacking) {
    int pipeFds[2];
    lacking = false;
    if (::pipe(pipeFds) != 0) return "pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const std::string text = body(dir);
        // A body returns this one-character text when the machine refuses it something. It becomes
        // an exit status, so the parent does not mistake it for a result.
        if (text == "\x01") ::_exit(Lacking);
        // The child leaves by _exit, which runs no destructors, so the folder that the parent's
        // TempDir owns is not removed under it.
        const ssize_t put = ::write(pipeFds[1], text.data(), text.size());
        ::_exit(put == ssize_t(text.size()) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buf[512];
    // The parent reads before it waits, since a child with more text than the pipe holds would
    // otherwise block in its write for ever. The loop ends only because the parent closed its own
    // writing end first.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    lacking = WIFEXITED(status) && WEXITSTATUS(status) == Lacking;
    return text;
}

// Two refused saves on a small disk of its own: once full, once mounted read-only. The old file's
// content follows each message.
std::string SmallDiskSaves(const fs::path& dir) {
    // A mount of the child alone, gone when it ends whatever happens.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
        return "\x01";
    // The tmpfs now covers the folder, so this file lies on the small disk and not in the test's
    // folder beneath.
    const std::string target = (dir / "map.velm").string();
    std::string text, out;
    if (!WriteFileAtomic(target, "old", text)) return "first save: " + text;
    // 200000 bytes cannot fit on a disk of 64 KiB = 65536 bytes, while the old three-byte map did.
    WriteFileAtomic(target, std::string(200000, 'x'), text);
    out += text + "|" + ReadAll(target) + "\n";
    // A remount changes the mode of the same disk and keeps its files, so the old map is still
    // there to be read after the refused save.
    if (::mount("tmpfs", dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return "\x01";
    WriteFileAtomic(target, "new", text);
    out += text + "|" + ReadAll(target) + "\n";
    return out;
}

// A save beyond the process's file-size limit, as `ulimit -f` sets it; the program ignores the
// signal the limit sends, so that the write fails instead.
std::string LimitedSave(const fs::path& dir) {
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string target = (dir / "map.velm").string();
    std::string text;
    if (!WriteFileAtomic(target, "old", text)) return "first save: " + text;
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, which needs no privilege. 4096 bytes are far below the
    // 100000 to be saved, and the first save was made before the limit applied.
    limit.rlim_cur = 4096;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "\x01";
    WriteFileAtomic(target, std::string(100000, 'x'), text);
    return text + "|" + ReadAll(target) + "\n";
}
} // namespace

TEST(Files, AFullDiskAReadOnlyDriveAndASizeLimitAreTold) {
    TempDir dir;
    const std::string target = (dir.Path / "map.velm").string();
    bool lacking = false;
    EXPECT_EQ(InChild(LimitedSave, dir.Path, lacking),
              "a fájl nem írható: " + target + " (a fájl nagyobb lenne a megengedettnél)|old\n");
    // A size limit can be set by any user, so this part may not be skipped; only the mount below
    // may be.
    EXPECT_FALSE(lacking);
    const std::string disk = InChild(SmallDiskSaves, dir.Path, lacking);
    if (lacking) GTEST_SKIP() << "no mount of a small disk here (needs root in a mount namespace)";
    EXPECT_EQ(disk, "a fájl nem írható: " + target + " (megtelt a lemez)|old\n" +
                        "a fájl nem írható: " + target + " (a meghajtó csak olvasható)|old\n");
}

namespace {
// The text is used only after a failure, because the same string serves several calls and its
// content says nothing about one that succeeded.
std::string Line(const std::string& what, bool ok, const std::string& text) {
    return what + ": " + (ok ? "ok" : text) + "\n";
}
} // namespace

// A map of a shared folder, of a colleague and the office group, saved by another member of the
// group: it stays the office's, so the others may go on writing it. Saved by one outside the file's
// group, it is saved all the same and the save tells who may no longer write it.
TEST(Files, ASaveKeepsTheGroupOfTheFileItReplaces) {
    if (!CanBecomeAnotherUser()) GTEST_SKIP() << "acting as two users with their groups needs root";
    TempDir dir;
    // The other user has to pass through this folder to reach the files in it.
    ASSERT_EQ(::chmod(dir.Path.c_str(), 0755), 0);
    // The expected notice shows the groups as bare numbers, so these must be ids without a name on
    // the machine.
    const uid_t colleague = 61001, saver = 61002;
    const gid_t office = 61101, own = 61102, other = 61103;
    const fs::path shared = dir.Path / "kozos";
    fs::create_directory(shared);
    // The saver may write in this folder as a member of the office group. A file created there
    // starts with the saver's own group, 61102, so keeping the old group takes a deliberate change
    // by the save.
    ASSERT_EQ(::chown(shared.c_str(), colleague, office), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0775), 0);
    const fs::path kept = shared / "terv.velm", foreign = shared / "idegen.velm";
    // The saver is a member of 61101 and may give the first file back to it, but not of 61103, so
    // the second file's group is lost. Mode 0666 lets the saver write that file although it is
    // outside the group.
    for (const auto& [file, group, mode] :
         {std::tuple{kept, office, 0664}, std::tuple{foreign, other, 0666}}) {
        WriteAll(file, "old");
        ASSERT_EQ(::chown(file.c_str(), colleague, group), 0);
        ASSERT_EQ(::chmod(file.c_str(), mode_t(mode)), 0);
    }
    const std::string told = RunAsUser(saver, own, {own, office}, [&] {
        std::string out, err;
        for (const fs::path& file : {kept, foreign}) {
            // Each file gets its own collector of notices, so the empty line after the first shows
            // that nothing was told of it.
            TSaveNotices notices;
            const bool ok = WriteFileAtomic(file.string(), "new", err);
            out += Line(file.stem().string(), ok, err) + notices.Text() + "\n";
        }
        return out;
    });
    EXPECT_EQ(told, "terv: ok\n\nidegen: ok\nA fájl csoportja nem maradt meg: " + foreign.string() +
                        " (eddig a(z) „61103” csoporté volt, most a(z) „61102” csoporté, mert a mentő nem "
                        "tagja az előbbinek; a csoport többi tagja így nem írhatja a fájlt).\n");
    struct stat st {};
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, office);
    // The mask drops the file type bits and keeps the permissions with the special bits.
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(ReadAll(kept), "new");
    ASSERT_EQ(::stat(foreign.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, own);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(ReadAll(foreign), "new");
    EXPECT_TRUE(NoTemporaryLeft(shared));
    // Whoever may give the file its owner too (root) keeps both.
    ASSERT_EQ(::chown(kept.c_str(), colleague, office), 0);
    TSaveNotices notices;
    std::string err;
    ASSERT_TRUE(WriteFileAtomic(kept.string(), "root", err)) << err;
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, colleague);
    EXPECT_EQ(st.st_gid, office);
    EXPECT_EQ(notices.Text(), "");
}

// As a user the permissions bind: a folder that may be written but not listed takes the save; one
// that may not be entered, or not written, is told as such, and so is a file that may not be read.
TEST(Files, FoldersClosedToTheUserAreToldForWhatTheyAre) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path.c_str(), 0755), 0);
    // Without the right to change user the test goes on as the current one; giving a folder to its
    // own owner and group is allowed to anyone.
    const uid_t user = CanBecomeAnotherUser() ? 61002 : ::getuid();
    const gid_t group = CanBecomeAnotherUser() ? 61102 : ::getgid();
    const fs::path unlisted = dir.Path / "nem_listazhato", closed = dir.Path / "zart",
                   readOnly = dir.Path / "iras_nelkul";
    for (const fs::path& p : {unlisted, closed, readOnly}) {
        fs::create_directory(p);
        ASSERT_EQ(::chown(p.c_str(), user, group), 0);
    }
    // The files are put in place before the modes below close the folders.
    WriteAll(closed / "t.velm", "old");
    WriteAll(dir.Path / "titkos.velm", "old");
    ASSERT_EQ(::chown((dir.Path / "titkos.velm").c_str(), user, group), 0);
    // Write permission without read: the name can be found and its kind told, but the content may
    // not be opened.
    ASSERT_EQ(::chmod((dir.Path / "titkos.velm").c_str(), 0200), 0);
    // 0300 allows creating and entering but not listing. The save cannot search such a folder for
    // leftovers, and that must not stop it.
    ASSERT_EQ(::chmod(unlisted.c_str(), 0300), 0);
    // Without the execute bit no name in the folder can be reached, although its owner may read
    // and write the folder itself.
    ASSERT_EQ(::chmod(closed.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0555), 0);
    const std::string told = RunAsUser(user, group, {group}, [&] {
        std::string out, err, reason;
        out += Line("unlisted", WriteFileAtomic((unlisted / "uj.velm").string(), "new", err), err);
        out += Line("closed", WriteFileAtomic((closed / "t.velm").string(), "new", err), err);
        // The returned kind is ignored here; the reason is what the test compares.
        ProbeFileToRead((closed / "t.velm").string(), reason);
        out += "probe closed: " + reason + "\n";
        out += Line("folder in closed", EnsureFolder((closed / "al").string(), err), err);
        out += Line("folder in read-only", EnsureFolder((readOnly / "al").string(), err), err);
        ProbeFileToRead((dir.Path / "titkos.velm").string(), reason);
        out += "probe unreadable: " + reason + "\n";
        return out;
    });
    const std::string c = closed.string(), r = readOnly.string();
    EXPECT_EQ(told, "unlisted: ok\n"
                    "closed: a fájl nem írható: " +
                        c + "/t.velm (a(z) " + c +
                        " mappába nem lehet belépni)\n"
                        "probe closed: a(z) " +
                        c +
                        " mappába nem lehet belépni\n"
                        "folder in closed: a mappa nem hozható létre: " +
                        c + "/al (a(z) " + c +
                        " mappába nem lehet belépni)\n"
                        "folder in read-only: a mappa nem hozható létre: " +
                        r + "/al (a(z) " + r +
                        " mappába nem lehet írni)\n"
                        "probe unreadable: a fájl olvasása nem engedélyezett\n");
    // Opened again, because the checks list and read the folder and may run as an ordinary user.
    ASSERT_EQ(::chmod(unlisted.c_str(), 0700), 0);
    EXPECT_EQ(ReadAll(unlisted / "uj.velm"), "new");
    EXPECT_TRUE(NoTemporaryLeft(unlisted));
    ASSERT_EQ(::chmod(closed.c_str(), 0700), 0);
    EXPECT_EQ(ReadAll(closed / "t.velm"), "old");
}

// What stands at a name, for a reader and for a folder to be made; root sees it as a user does.
TEST(Files, WhatStandsAtANameIsToldByItsKind) {
    TempDir dir;
    WriteAll(dir.Path / "fajl", "x");
    ASSERT_EQ(::mkfifo((dir.Path / "cso").c_str(), 0600), 0);
    // A link to its own name is the shortest loop.
    fs::create_symlink("hurok", dir.Path / "hurok");
    fs::create_directory(dir.Path / "mappa.velm");
    struct Case {
        std::string Name;
        TFileProbe Probe;
        std::string Reason;
    };
    // A path that leads through a file, as fajl/t.velm does, counts as missing like a plain absent
    // name, not as an error of its own.
    const Case cases[] = {
        {"fajl", fpFile, ""},
        {"nincs.velm", fpMissing, "a fájl nem található"},
        {"fajl/t.velm", fpMissing, "a fájl nem található"},
        {"mappa.velm", fpFolder, "ez mappa, nem fájl"},
        {"cso", fpDevice, "ez nem közönséges fájl, hanem eszköz, cső vagy foglalat"},
        {"hurok", fpLinkLoop, "a szimbolikus linkek körbe mutatnak"},
    };
    for (const Case& c : cases) {
        // Starts with an old text, so that the row of the readable file proves the probe clears
        // the reason.
        std::string reason = "régi";
        EXPECT_EQ(ProbeFileToRead((dir.Path / c.Name).string(), reason), c.Probe) << c.Name;
        EXPECT_EQ(reason, c.Reason) << c.Name;
        // The suffix is the same reason in brackets after a space, ready to be added to a message,
        // and empty when the file can be read.
        EXPECT_EQ(ReadFailureSuffix((dir.Path / c.Name).string()),
                  c.Reason.empty() ? "" : " (" + c.Reason + ")");
    }
    std::string reason;
    EXPECT_EQ(ProbeFileToRead("/dev/null", reason), fpDevice);

    std::string err;
    // Neither level exists yet, so both have to be made.
    EXPECT_TRUE(EnsureFolder((dir.Path / "uj" / "al").string(), err)) << err;
    EXPECT_TRUE(fs::is_directory(dir.Path / "uj" / "al"));
    // A folder that already stands there is a success, so callers need not ask first.
    EXPECT_TRUE(EnsureFolder((dir.Path / "uj").string(), err)) << err;
    EXPECT_FALSE(EnsureFolder((dir.Path / "fajl" / "al").string(), err));
    EXPECT_EQ(err, "a mappa nem hozható létre: " + (dir.Path / "fajl" / "al").string() + " (a(z) " +
                       (dir.Path / "fajl").string() + " nem mappa, hanem fájl)");
    // A folder or a device where the file should be: saving it is no write of a read-only file.
    EXPECT_FALSE(WriteFileAtomic((dir.Path / "mappa.velm").string(), "x", err));
    EXPECT_EQ(err, "a fájl nem írható: " + (dir.Path / "mappa.velm").string() + " (ez mappa, nem fájl)");
}

// A title proposed as a file name: a parcel number or a house number keeps its slash as "_".
TEST(Files, FileNamesFromTitles) {
    const std::string longTitle = std::string(249, 'a') + "ő" + "ű"; // 253 bytes
    struct Case {
        std::string Title, Suffix, Name;
    };
    // With \".velm\" 255 - 5 = 250 bytes remain for the title. 249 letters and the two bytes of
    // \"ő\" would make 251, so the letter is dropped whole instead of being cut in half, which
    // gives 254 bytes in all. Without a suffix the 253 bytes fit unchanged. \"..\" alone would
    // mean the parent folder and is replaced, while with a suffix it is an ordinary name.
    const Case cases[] = {
        {"Ős utca 12/A", ".velm", "Ős utca 12_A.velm"},
        {"123/4", ".dxf", "123_4.dxf"},
        {std::string("a\0b", 3), ".velm", "a_b.velm"},
        {" Kert: 12?  ", "", " Kert: 12?  "},
        {"..", "", "__"},
        {"..", ".velm", "...velm"},
        {longTitle, ".velm", std::string(249, 'a') + ".velm"},
        {longTitle, "", longTitle},
    };
    for (const Case& c : cases) EXPECT_EQ(FileNameFromTitle(c.Title, c.Suffix), c.Name) << c.Title;
}
