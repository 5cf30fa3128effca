#include "exchange/uMappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {
// Pages are handed back in steps this large: often enough to keep the resident part of the file
// small, seldom enough that the calls cost nothing beside the parsing.
constexpr size_t ReleaseStep = size_t(8) << 20;

size_t PageFloor(size_t v) {
    static const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return v / page * page;
}
} // namespace

TMappedFile::~TMappedFile() {
    Close();
}

bool TMappedFile::Open(const std::string& path) {
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    if (st.st_size > 0) {
        void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
        if (p == MAP_FAILED) {
            ::close(fd);
            return false;
        }
        ::madvise(p, static_cast<size_t>(st.st_size), MADV_SEQUENTIAL);
        Data = static_cast<const char*>(p);
        Size = static_cast<size_t>(st.st_size);
    }
    Fd = fd; // kept to see whether the file changes
    MTimeSec = st.st_mtim.tv_sec;
    MTimeNsec = st.st_mtim.tv_nsec;
    Released = 0;
    return true;
}

bool TMappedFile::Unchanged() const {
    struct stat st {};
    if (Fd < 0 || ::fstat(Fd, &st) != 0) return Fd < 0;
    return static_cast<size_t>(st.st_size) == Size && st.st_mtim.tv_sec == MTimeSec &&
           st.st_mtim.tv_nsec == MTimeNsec;
}

void TMappedFile::Close() {
    if (Data) ::munmap(const_cast<char*>(Data), Size);
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
    Data = nullptr;
    Size = 0;
    Released = 0;
}

void TMappedFile::Release(size_t to) {
    if (!Data) return;
    to = PageFloor(std::min(to, Size));
    if (to <= Released) return;
    ::madvise(const_cast<char*>(Data) + Released, to - Released, MADV_DONTNEED);
    Released = to;
}

void TMappedFile::ReleaseBehind(size_t pos) {
    // A reader that starts a new pass further back reads those pages in again.
    if (pos < Released) Released = PageFloor(pos);
    if (pos >= Released + 2 * ReleaseStep) Release(pos - ReleaseStep);
}
