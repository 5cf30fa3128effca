#pragma once
// A file read through a read-only memory map, for the readers that walk a large file in passes:
// the bytes are the kernel's page cache, not a copy on the heap, and the pages a pass has left
// behind can be handed back so that they stop counting against the process.
#include <cstddef>
#include <string>
#include <string_view>

class TMappedFile {
public:
    TMappedFile() = default;
    ~TMappedFile();
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;

    // False (and empty) when the path is no regular file or cannot be opened or mapped. An empty
    // file opens with an empty view.
    bool Open(const std::string& path);
    void Close();
    std::string_view Bytes() const { return {Data, Size}; }
    // False once the file was written to (size or modification time changed) since it was opened.
    // A file rewritten in place while mapped reads differently, and cut shorter it cannot be read
    // at all: a reader asks this before each pass. (A file replaced by another under its name
    // keeps the mapped one intact.)
    bool Unchanged() const;

    // Hands back the whole pages below offset `to`: they stay readable (a later read brings them
    // back from the page cache), they just leave the resident set.
    void Release(size_t to);
    // Release of what lies some megabytes behind pos, at most once per such stretch, for readers
    // that advance steadily (a pass that starts again further back is followed as well).
    void ReleaseBehind(size_t pos);

private:
    const char* Data = nullptr;
    size_t Size = 0;
    size_t Released = 0;
    int Fd = -1;
    long long MTimeSec = 0, MTimeNsec = 0;
};
