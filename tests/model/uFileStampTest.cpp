// File stamps: what a document saw of its file belongs to the bytes it read, whatever another
// program does to the file while it is read.
#include "model/uFileStamp.h"
#include "model/uFiles.h"
#include "support/TestTempDir.h"
#include "support/WhileReading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Another program's save: a new file renamed over the old one, as every careful writer does.
void ReplaceFile(const fs::path& path, const std::string& content) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(path.string(), content, error)) << error;
}

// Another program's write into the file itself, its modification time put back as it was (a
// write within the same tick of the file system's clock looks the same).
void WriteInPlaceKeepingTheTime(const fs::path& path, const std::string& content) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, content.data(), content.size(), 0), static_cast<ssize_t>(content.size()));
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
}

void SetAnHourBack(const fs::path& path) {
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
}

TEST(FileStamp, AFileChangedWhileItIsReadIsReadAgainAndTheStampIsOfTheBytesRead) {
    TempDir dir;
    const fs::path path = dir.Path / "kozos.velm";
    struct Case {
        const char* what;
        std::function<void()> change; // what another program does while the file is read
    };
    const Case cases[] = {
        {"replaced by a save of the same size", [&] { ReplaceFile(path, "name=masik"); }},
        {"written in place, its time put back", [&] { WriteInPlaceKeepingTheTime(path, "name=masik"); }},
        {"grown", [&] { WriteAll(path, "name=masik, longer"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(path, "name=kozos");
        SetAnHourBack(path);
        int reads = 0;
        std::string content;
        TFileStamp stamp;
        {
            const WhileReading other(path.string(), [&](int read) {
                reads = read;
                if (read == 1) c.change();
            });
            ASSERT_TRUE(ReadFileStamped(path.string(), content, stamp));
        }
        EXPECT_EQ(reads, 2);
        EXPECT_EQ(content, ReadAll(path));
        EXPECT_FALSE(FileChangedSince(stamp));
        // The next same-size save of another program is seen.
        ReplaceFile(path, std::string(content.size(), 'x'));
        EXPECT_TRUE(FileChangedSince(stamp));
    }
}

TEST(FileStamp, AFileThatKeepsChangingWhileItIsReadLeavesAStampTheNextSaveAsksAbout) {
    TempDir dir;
    const fs::path path = dir.Path / "kozos.velm";
    WriteAll(path, "version 0");
    int reads = 0;
    std::string content;
    TFileStamp stamp;
    {
        const WhileReading other(path.string(), [&](int read) {
            reads = read;
            ReplaceFile(path, "version " + std::to_string(read));
        });
        ASSERT_TRUE(ReadFileStamped(path.string(), content, stamp));
    }
    EXPECT_GT(reads, 1);
    EXPECT_EQ(content, "version " + std::to_string(reads - 1));
    EXPECT_TRUE(FileChangedSince(stamp));
    // Even once the file holds again exactly the bytes read.
    ReplaceFile(path, content);
    EXPECT_TRUE(FileChangedSince(stamp));
}

TEST(FileStamp, AWriteInTheClockTickOfTheReadIsSeenByItsContent) {
    TempDir dir;
    const fs::path path = dir.Path / "friss.velm";
    WriteAll(path, "name=kozos");
    std::string content;
    TFileStamp stamp;
    ASSERT_TRUE(ReadFileStamped(path.string(), content, stamp));
    // Just written: the time cannot tell these bytes from a write right after the read.
    EXPECT_EQ(stamp.ModifiedNs, TFileStamp::TimeUnsure);
    WriteInPlaceKeepingTheTime(path, "name=masik");
    EXPECT_TRUE(FileChangedSince(stamp));

    // An older file: its time vouches for its bytes, a save asks without reading it.
    SetAnHourBack(path);
    ASSERT_TRUE(ReadFileStamped(path.string(), content, stamp));
    EXPECT_NE(stamp.ModifiedNs, TFileStamp::TimeUnsure);
    EXPECT_FALSE(FileChangedSince(stamp));

    // What the reader refuses.
    EXPECT_FALSE(ReadFileStamped((dir.Path / "nincs").string(), content, stamp));
    EXPECT_FALSE(ReadFileStamped(dir.Path.string(), content, stamp));
    const std::string pipe = (dir.Path / "cso").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadFileStamped(pipe, content, stamp));
}
} // namespace
