#include "model/uFileStamp.h"

#include "model/uFiles.h"

#include <sys/stat.h>

namespace {
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

bool StatFile(const std::string& path, int64_t& size, int64_t& modifiedNs, uint64_t& inode) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    size = static_cast<int64_t>(st.st_size);
    modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    inode = static_cast<uint64_t>(st.st_ino);
    return true;
}
} // namespace

TFileStamp StampFileContent(const std::string& path, std::string_view content) {
    TFileStamp s;
    if (!StatFile(path, s.Size, s.ModifiedNs, s.Inode)) return s;
    s.Path = path;
    s.Size = static_cast<int64_t>(content.size());
    s.Hash = Fnv1a(content);
    return s;
}

bool FileChangedSince(const TFileStamp& stamp) {
    if (stamp.Path.empty()) return false;
    int64_t size = 0, modifiedNs = 0;
    uint64_t inode = 0;
    if (!StatFile(stamp.Path, size, modifiedNs, inode)) return false;
    if (size != stamp.Size) return true;
    if (modifiedNs == stamp.ModifiedNs && inode == stamp.Inode) return false;
    std::string bytes;
    return !ReadFileBytes(stamp.Path, bytes) || Fnv1a(bytes) != stamp.Hash;
}
