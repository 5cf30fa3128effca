#pragma once
// What a document last saw of its file on disk (by reading or writing it), so that a save can tell
// whether another program changed the file in between.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

struct TFileStamp {
    // A modification time that cannot tell the bytes stamped from a write in the same tick of the
    // file system's clock: the content decides.
    static constexpr int64_t TimeUnsure = std::numeric_limits<int64_t>::min();

    std::string Path;  // empty: nothing known
    int64_t Size = -1; // -1 with a path: matches no file, the next save asks
    int64_t ModifiedNs = 0;
    uint64_t Inode = 0; // a save that replaces the file makes a new one
    uint64_t Hash = 0;
    // The status-change time: every write and every change of the file's times moves it, and no
    // program can set it back (a copy that keeps the date, an archive restoring times). 0: unknown.
    int64_t ChangedNs = 0;
};

// The smallest step of the file times of the disk that gave modifiedNs, read from the time itself: a
// time in whole seconds comes from a disk that keeps no fractions (exFAT through FUSE, FAT), taken as
// FAT's two seconds; otherwise the power of ten its nanoseconds end in (exFAT's 10 ms, NTFS's 100 ns,
// a nanosecond disk's single nanoseconds). A coarser step only costs a comparison of the content.
int64_t FileTimeStepNs(int64_t modifiedNs);
// The time a stamp keeps of a file whose time was modifiedNs when its content was taken (read, or
// given its name by a write) at takenAtNs of the disk's clock: TimeUnsure until that clock had
// passed the time by the disk's step, since a write until then may get the very same time.
int64_t StampTime(int64_t modifiedNs, int64_t takenAtNs);
// WriteFileAtomic with the stamp of the bytes written: the new file as it stood just before it took
// its name, so that whatever another program writes into it afterwards is told by its times, its
// inode or its content. Unsure (StampTime) where the disk's own clock, as the rename's time shows
// it, had not yet moved on by its step; the program's clock has no say.
bool WriteFileStamped(const std::string& path, std::string_view content, TFileStamp& stamp,
                      std::string& errorText);
// Reads the whole regular file at path with the stamp of exactly the bytes read: times, size and
// inode from the open file before and after the read, the file still the one at path. A file that
// another program replaces or writes while it is read is read again; one that keeps changing gives
// the bytes last read with a stamp that matches no file, so that the next save asks. A file
// written within the disk's time step before the read gets TimeUnsure (StampTime). On a shared disk
// (OnSharedDisk) the open file's size is asked of the server, not of a cache, so that none of a
// colleague's new version is cut off. False when the file is missing, not a regular file or
// unreadable.
bool ReadFileStamped(const std::string& path, std::string& content, TFileStamp& stamp);
// Called with the path between the read and the stamp, when set: tests change the file there.
std::function<void(const std::string& path)>& StampedReadHook();
// True when the file at stamp.Path is no longer what the stamp saw: its size or content differ (a
// new time or inode alone, with the same bytes, is no change); the times and the inode spare the
// look at the content only where they are all the stamp's and sure. On a shared disk, whose look at
// a path may be a cache's answer, the file itself is asked: opened, its size asked of the server
// and its content compared. False for an empty stamp or a file that is gone.
bool FileChangedSince(const TFileStamp& stamp);
