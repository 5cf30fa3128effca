// File stamps: what a document saw of its file belongs to the bytes it read, whatever another
// program does to the file while it is read.
#include "model/uFileStamp.h"
#include "model/uFiles.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"
#include "support/WhileReading.h"
#include "support/WriteInPlace.h"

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

// Whether a file time read at a moment of the clock still matches a write to come, by the step the
// disk's times show.
TEST(FileStamp, ATimeIsUnsureUntilTheClockHasPassedItByTheDisksStep) {
    constexpr int64_t s = 1'000'000'000, at = 1'798'876'894 * s;
    struct Case {
        const char* disk;
        int64_t modified, step;
    };
    const Case cases[] = {
        {"whole seconds (exFAT through FUSE, FAT)", at, 2 * s},
        {"hundredths (exFAT's kernel driver)", at + 120'000'000, 10'000'000},
        {"hundreds of nanoseconds (NTFS)", at + 123'456'700, 100},
        {"nanoseconds (a local disk)", at + 123'456'789, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disk);
        EXPECT_EQ(FileTimeStepNs(c.modified), c.step);
        EXPECT_EQ(StampTime(c.modified, c.modified - s), TFileStamp::TimeUnsure); // a time ahead of the clock
        EXPECT_EQ(StampTime(c.modified, c.modified), TFileStamp::TimeUnsure);
        EXPECT_EQ(StampTime(c.modified, c.modified + c.step - 1), TFileStamp::TimeUnsure);
        EXPECT_EQ(StampTime(c.modified, c.modified + c.step), c.modified);
    }
}

// A file dated long ago that another program writes in place with the same length, keeping its
// date (a copy that keeps times, an archive restoring them): the status-change time tells it.
TEST(FileStamp, AChangeThatKeepsAnOldDateIsSeen) {
    TempDir dir;
    const fs::path path = dir.Path / "regi.velm";
    using namespace std::chrono;
    const auto yearAgo = fs::file_time_type::clock::now() - hours(24 * 365);
    const fs::file_time_type dates[] = {
        fs::file_time_type::clock::from_sys(sys_seconds(seconds(1))),
        fs::file_time_type::clock::from_sys(sys_seconds(sys_days(year(1980) / 1 / 1).time_since_epoch())),
        yearAgo};
    for (const fs::file_time_type& date : dates) {
        WriteAll(path, "name=kozos");
        fs::last_write_time(path, date);
        std::string content;
        TFileStamp stamp;
        ASSERT_TRUE(ReadFileStamped(path.string(), content, stamp));
        EXPECT_NE(stamp.ModifiedNs, TFileStamp::TimeUnsure);
        EXPECT_FALSE(FileChangedSince(stamp));
        // Later than the read, as another program's copy comes.
        ASSERT_TRUE(WaitForCondition([&] { return FileClockNs() > stamp.ChangedNs; }));
        WriteInPlaceKeepingTheTime(path, "name=masik");
        EXPECT_TRUE(FileChangedSince(stamp));
    }
}

TEST(FileStamp, AWriteInTheClockTickOfTheReadIsSeenByItsContent) {
    TempDir dir;
    const fs::path path = dir.Path / "friss.velm";
    WriteAll(path, "name=kozos");
    // A time the clock has not passed yet, as that of a write in the tick of the read.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::hours(1));
    std::string content;
    TFileStamp stamp;
    ASSERT_TRUE(ReadFileStamped(path.string(), content, stamp));
    // The time cannot tell these bytes from a write right after the read.
    EXPECT_EQ(stamp.ModifiedNs, TFileStamp::TimeUnsure);
    WriteInPlaceKeepingTheTime(path, "name=masik");
    EXPECT_TRUE(FileChangedSince(stamp));

    // An older file: its time vouches for its bytes, a save asks without reading it.
    SetAnHourBack(path);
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
