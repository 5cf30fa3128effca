/*
 * Writes a large output piece by piece into a temporary beside the target and renames it into
 * place at the end. Control runs Open, then Write or MoveFileContent, then Commit; the first
 * failure is remembered in Failed and FailedErrno, so callers may ignore the results in between
 * and learn of it from Commit. TTextSink gathers text into blocks and hands them to such a stream,
 * and WriteFileStreamedOrRaise ties the two together.
 */
#include "model/uFileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

TAtomicFileStream::TAtomicFileStream() : Set(std::make_unique<TAtomicFileSet>()) {}

// The body closes the descriptor before the member Set is destroyed and removes an uncommitted
// temporary, since a file server may not remove an open file.
TAtomicFileStream::~TAtomicFileStream() {
    if (Fd >= 0) SaveSysCalls().Close(Fd);
}

bool TAtomicFileStream::Open(const std::string& fileName, std::string& errorText) {
    FileName = fileName;
    std::string temp;
    if (!Set->Reserve(fileName, temp, errorText)) {
        Failed = true;
        return false;
    }
    // No O_CREAT: Reserve has already made the file, so if it vanished meanwhile the open fails
    // instead of making an unlocked one.
    Fd = SaveSysCalls().Open(temp.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0);
    if (Fd >= 0) return true;
    Failed = true;
    errorText = WriteFailureText(fileName, errno);
    return false;
}

bool TAtomicFileStream::Write(std::string_view piece) {
    if (Failed || Fd < 0) return false;
    if (!WriteAllBytes(Fd, piece)) {
        Failed = true;
        FailedErrno = errno;
    }
    return !Failed;
}

bool TAtomicFileStream::MoveFileContent(int fd) {
    if (Failed || Fd < 0) return false;
    std::vector<char> buffer(size_t(1) << 20);
    for (off_t at = 0;;) {
        // Reading at an explicit offset ignores where fd's own position stands, which after
        // writing is usually the end.
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return true;
        if (n < 0) {
            FailedErrno = errno;
            break;
        }
        if (!Write(std::string_view(buffer.data(), static_cast<size_t>(n)))) break;
        ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, at, n); // no harm where it cannot
        at += n;
    }
    Failed = true;
    return false;
}

bool TAtomicFileStream::Commit(std::string& errorText) {
    errorText.clear();
    bool ok = !Failed && Fd >= 0;
    // A close may be the first to report a full quota, but its error counts only when nothing
    // failed earlier.
    if (Fd >= 0 && SaveSysCalls().Close(Fd) != 0 && ok) {
        ok = false;
        FailedErrno = errno;
    }
    Fd = -1;
    if (!ok) {
        // Never put in place: the set goes with its temporary.
        Set.reset();
        errorText = WriteFailureText(FileName, FailedErrno);
        return false;
    }
    // Needs the descriptor closed: the set reopens the temporary to flush it, then renames it.
    const bool committed = Set->Commit(errorText);
    Set.reset();
    return committed;
}

int OpenScratchFile(const std::string& besideFile, std::string& keptName) {
    keptName.clear();
    const std::string folder = FolderOf(besideFile);
#ifdef O_TMPFILE
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
#endif
    // Where nameless files cannot be made, a named one, removed at once. It is named as the atomic
    // writer's temporaries are, so that one a crash left in that instant goes with the next save.
    const std::string suffix = "." + WriterTag() + ".tmp~";
    std::string name = AtomicTempPrefix(besideFile) + "XXXXXX" + suffix;
    fd = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) return -1;
    ::unlink(name.c_str());
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) keptName = name;
    return fd;
}

TScratchFile::~TScratchFile() {
    if (Fd >= 0) ::close(Fd);
    if (!Name.empty()) RemoveClosedFile(Name);
}

bool TTextSink::Pump(size_t done, size_t total) {
    if (OnProgress && total > 0) {
        // Capped at 1000 and rounded down: 1 of 3 gives 333, 5 of 3 gives 1000.
        const auto permille = static_cast<int32_t>(std::min<size_t>(done, total) * 1000 / total);
        if (permille != Permille) OnProgress(Permille = permille);
    }
    return Pump();
}

bool TTextSink::Flush() {
    if (Ok && Drain && !Text.empty()) Ok = Drain(Text);
    // Cleared after a failed drain too, so memory stays bounded if the maker goes on.
    if (Drain) Text.clear();
    return Ok;
}

void WriteFileStreamedOrRaise(const std::string& fileName, const std::function<void(TTextSink&)>& make,
                              std::function<void(int32_t permille)> progress) {
    std::string error;
    TAtomicFileStream file;
    if (!file.Open(fileName, error)) RaiseWriteError(error);
    TTextSink sink([&file](std::string_view piece) { return file.Write(piece); });
    // Pump drains only after a piece has filled the block, so Text overshoots it; the second block
    // leaves room for that.
    sink.Text.reserve(TTextSink::BlockBytes * 2);
    sink.OnProgress = std::move(progress);
    make(sink);
    sink.Flush();
    if (!file.Commit(error)) RaiseWriteError(error);
}
