#pragma once
// What a document last saw of its file on disk (by reading or writing it), so that a save can tell
// whether another program changed the file in between.
#include <cstdint>
#include <string>
#include <string_view>

struct TFileStamp {
    std::string Path; // empty: nothing known
    int64_t Size = -1;
    int64_t ModifiedNs = 0;
    uint64_t Inode = 0; // a save that replaces the file makes a new one
    uint64_t Hash = 0;
};

// The stamp of content just read from, or written to, path (its time and size from the disk).
TFileStamp StampFileContent(const std::string& path, std::string_view content);
// True when the file at stamp.Path is no longer what the stamp saw: its size or content differ (a
// new modification time or inode alone, with the same bytes, is no change). False for an empty stamp or a
// file that is gone.
bool FileChangedSince(const TFileStamp& stamp);
