/*
 * Checks a stream that gathers a file's new content in pieces beside the target and puts it in
 * place at the commit. The first test takes the good path: open, write, move in a scratch file's
 * content through its descriptor, write again, commit. It looks at the target and the folder
 * before and after the commit. The second follows the ways a stream ends without a commit that
 * succeeds: a disk that fills up, a stream destroyed halfway, a temporary that cannot be created.
 * After each of them the old target must stand unchanged.
 */
#include "model/uFileStream.h"

#include "support/FailingSaves.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <linux/falloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The order of a folder's entries is unspecified, so whole lists are compared only where a single
// name is expected, and just the count where there are two.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    return names;
}

} // namespace

TEST(AtomicFileStream, PiecesAndAScratchFileReplaceTheTargetAtCommitOnly) {
    TempDir dir;
    const std::string target = (dir.Path / "ki.dxf").string();
    WriteAll(target, "régi");
    const TScratchFile scratch(target);
    ASSERT_GE(scratch.Fd, 0);
    EXPECT_EQ(Names(dir.Path), std::vector<std::string>{"ki.dxf"}); // the scratch file has no name
    // 3 MiB take about 6144 blocks of 512 bytes, so the drop below a tenth checked at the end
    // stands well clear of a few blocks of bookkeeping.
    const std::string middle(3 << 20, 'k');
    ASSERT_TRUE(WriteAllBytes(scratch.Fd, middle));
    struct stat filled {};
    ASSERT_EQ(::fstat(scratch.Fd, &filled), 0);

    std::string error;
    TAtomicFileStream file;
    ASSERT_TRUE(file.Open(target, error)) << error;
    EXPECT_TRUE(file.Write("eleje|"));
    EXPECT_TRUE(file.MoveFileContent(scratch.Fd));
    EXPECT_TRUE(file.Write("|vége"));
    EXPECT_EQ(ReadAll(target), "régi");
    EXPECT_EQ(Names(dir.Path).size(), 2u); // the target and the temporary being filled
    ASSERT_TRUE(file.Commit(error)) << error;
    EXPECT_EQ(ReadAll(target), "eleje|" + middle + "|vége");
    EXPECT_EQ(Names(dir.Path), std::vector<std::string>{"ki.dxf"});
    // The copied room went back to the disk as it was copied, where the file system can do that.
    struct stat moved {};
    ASSERT_EQ(::fstat(scratch.Fd, &moved), 0);
    // A second scratch file on the same file system tells whether holes can be punched there;
    // where they cannot, the block count is not checked.
    const TScratchFile probe(target);
    if (::fallocate(probe.Fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, 4096) == 0) {
        EXPECT_LT(moved.st_blocks, filled.st_blocks / 10);
    }
    // Punching holes gives back blocks without shortening the file, so the size must not change.
    EXPECT_EQ(moved.st_size, filled.st_size);
}

TEST(AtomicFileStream, AFailedWriteOrAStreamLeftUncommittedKeepsTheOldTarget) {
    TempDir dir;
    const std::string target = (dir.Path / "ki.dxf").string();
    WriteAll(target, "régi");
    std::string error;
    {
        TAtomicFileStream file;
        ASSERT_TRUE(file.Open(target, error));
        const DiskOfSize disk(dir.Path, 1000);
        EXPECT_TRUE(file.Write(std::string(500, 'a')));
        // 500 + 600 = 1100 bytes pass the 1000 the disk holds, while the first piece still fits.
        EXPECT_FALSE(file.Write(std::string(600, 'b')));
        EXPECT_FALSE(file.Write("c")); // nothing after a failure
        // Write returns no reason, so the stream must keep that of the failed piece until Commit
        // tells it.
        EXPECT_FALSE(file.Commit(error));
        EXPECT_EQ(error, "a fájl nem írható: " + target + " (megtelt a lemez)");
    }
    EXPECT_EQ(ReadAll(target), "régi");
    EXPECT_EQ(Names(dir.Path), std::vector<std::string>{"ki.dxf"});
    {
        // The stream ends with this block and no commit; the checks stand after the brace because
        // its destructor clears away the temporary.
        TAtomicFileStream file;
        ASSERT_TRUE(file.Open(target, error));
        EXPECT_TRUE(file.Write("félbehagyott"));
    }
    EXPECT_EQ(ReadAll(target), "régi");
    EXPECT_EQ(Names(dir.Path), std::vector<std::string>{"ki.dxf"});
    {
        const TempCreationFails fails;
        TAtomicFileStream file;
        EXPECT_FALSE(file.Open(target, error));
        EXPECT_TRUE(IsFolderRefusal(error)) << error;
        // A stream that never opened must refuse pieces and commit alike.
        EXPECT_FALSE(file.Write("x"));
        EXPECT_FALSE(file.Commit(error));
    }
    EXPECT_EQ(ReadAll(target), "régi");
}
