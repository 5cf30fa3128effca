#include "app/uAutoSave.h"

#include "model/uDiskCall.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const std::string CopyExt = ".velm";
const std::string TmpExt = ".tmp";
const std::string InfoExt = ".info";
const char* const LockName = "lock";
// A copy is complete when its last bytes hold the map file's closing tag.
constexpr size_t CompleteTail = 256;
constexpr size_t SafeNameBytes = 60;
constexpr int FolderNameTries = 100;
// How long the content of an original whose disk answered may take to compare: a large map over a
// slow link, not a server that stopped.
constexpr int32_t OriginalCompareMs = 10 * DiskLookMs;

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string WithSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Folders are compared as Linux compares names: the same place, case-sensitive.
bool SameFolder(const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && SameFilePath(a, b);
}

bool IsRegularFile(const fs::directory_entry& e) {
    std::error_code ec;
    return e.symlink_status(ec).type() == fs::file_type::regular;
}

// The names of a folder's regular files, sorted so that listings come in a stable order.
std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsRegularFile(*it)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a session writes into its folder, the atomic writer's temporaries included; anything
// else found there is not ours to delete.
bool IsSessionFile(const std::string& name) {
    if (name == LockName) return true;
    if (EndsWith(name, CopyExt) || EndsWith(name, CopyExt + TmpExt) || EndsWith(name, CopyExt + InfoExt))
        return true;
    return name.size() > 1 && name[0] == '.' && (EndsWith(name, ".tmp~") || EndsWith(name, ".old~"));
}

void DeleteSessionFolder(const std::string& folder) {
    std::error_code ec;
    // The lock goes last: while it is there, the copies beside it are still held or still there.
    for (const std::string& name : FileNames(folder))
        if (IsSessionFile(name) && name != LockName) fs::remove(fs::path(folder) / name, ec);
    fs::remove(fs::path(folder) / LockName, ec);
    fs::remove(fs::path(folder), ec); // stays when anything else is left in it
}

void RemoveFile(const std::string& path) {
    std::error_code ec;
    fs::remove(fs::path(path), ec);
}

bool FileTimes(const std::string& fileName, struct stat& st) {
    return ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TDateTimeParts LocalParts(time_t t) {
    struct tm tm {};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

// The same packing as FileDosStamp, of a last-write time.
int32_t DosStampOfTime(time_t written) {
    const TDateTimeParts t = LocalParts(written);
    const uint32_t date =
        uint32_t(std::clamp(t.Year - 1980, 0, 127)) << 9 | uint32_t(t.Month) << 5 | uint32_t(t.Day);
    const uint32_t time = uint32_t(t.Hour) << 11 | uint32_t(t.Minute) << 5 | uint32_t(t.Second / 2);
    return static_cast<int32_t>(date << 16 | time);
}

bool WrittenBefore(const struct stat& a, const struct stat& b) {
    if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec < b.st_mtim.tv_sec;
    return a.st_mtim.tv_nsec < b.st_mtim.tv_nsec;
}

// The name=value lines of an info file; later lines win.
std::map<std::string, std::string> ReadInfo(const std::string& fileName) {
    std::map<std::string, std::string> values;
    std::string text;
    if (!ReadFileBytes(fileName, text)) return values;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        pos = end + 1;
    }
    return values;
}

// One line per value: a line break inside a title would end it early.
std::string OneLine(std::string s) {
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return s;
}

// The original by its absolute path: the next start may run in another folder.
std::string InfoText(const TMapDoc& doc) {
    const std::string orig = AbsoluteFilePath(doc.FileName);
    std::string text = "name=" + OneLine(doc.Name) + "\norig=" + OneLine(orig) + "\n";
    const TFileStamp& disk = doc.DiskStamp;
    // An original on a disk that may stop answering (a file server) is not looked at: the copy goes
    // to the local folder whatever its server does. What the map knows of it stands in for the look.
    const bool remote = MayStopAnswering(orig);
    const bool known = !orig.empty() && !disk.Path.empty() &&
                       (remote ? AbsoluteFilePath(disk.Path) == orig : SameFilePath(disk.Path, orig));
    int32_t stamp = 0;
    if (remote ? known && disk.Size >= 0 && disk.ModifiedNs != TFileStamp::TimeUnsure
               : !orig.empty() && FileDosStamp(orig, stamp)) {
        if (remote) stamp = DosStampOfTime(time_t(disk.ModifiedNs / 1000000000));
        text += fmt::format("origage={}\n", stamp);
    }
    // What the map last read or wrote of its file: another program's save since, even one within
    // the two seconds of the stamp above, is told by it.
    if (known)
        text += fmt::format("origstamp={} {} {} {} {}\n", disk.Size, disk.ModifiedNs, disk.Inode, disk.Hash,
                            disk.ChangedNs);
    return text;
}

template <class T> bool ParseNumber(std::string_view s, T& value) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// An "origstamp=" value: size, modification time in nanoseconds, inode, content hash and status-change
// time (which earlier versions did not write: unknown, so the content decides).
bool ParseOrigStamp(std::string_view v, TFileStamp& stamp) {
    std::string_view parts[5];
    for (std::string_view& part : parts) {
        const size_t end = std::min(v.find(' '), v.size());
        part = v.substr(0, end);
        v.remove_prefix(std::min(end + 1, v.size()));
    }
    TFileStamp s;
    if (!v.empty() || !ParseNumber(parts[0], s.Size) || !ParseNumber(parts[1], s.ModifiedNs) ||
        !ParseNumber(parts[2], s.Inode) || !ParseNumber(parts[3], s.Hash) ||
        (!parts[4].empty() && !ParseNumber(parts[4], s.ChangedNs)))
        return false;
    stamp = s;
    return true;
}

// A stamp no file matches: a save judged by it asks.
TFileStamp UnmatchedStamp(const std::string& path) {
    TFileStamp s;
    s.Path = path;
    s.Size = -1;
    return s;
}

// The stamp a recovered map judges its save by.
TFileStamp RecoveredStamp(const TAutoSaveInfo& info) {
    if (info.orig.empty()) return {};
    if (!info.origStamp.Path.empty()) return info.origStamp;
    // An older info file: a file changed by its two-second stamp gets the question; one that was
    // not is taken as the copy's map knew it.
    if (info.origChanged || info.origOutOfReach) return UnmatchedStamp(info.orig);
    // Read with a deadline: a file that does not come now is one the save has to ask about.
    struct TRead {
        bool Ok = false;
        TFileStamp Stamp;
    };
    auto read = std::make_shared<TRead>();
    const bool answered = CallWithin(info.orig, OriginalCompareMs, [read, orig = info.orig] {
        std::string bytes;
        read->Ok = ReadFileStamped(orig, bytes, read->Stamp);
    });
    if (!answered) return UnmatchedStamp(info.orig);
    return read->Ok ? read->Stamp : TFileStamp{};
}

bool IsCompleteMapFile(const std::string& fileName) {
    FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) return false;
    std::string tail(CompleteTail, '\0');
    size_t got = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        const long from = size > long(CompleteTail) ? size - long(CompleteTail) : 0;
        if (size > 0 && std::fseek(f, from, SEEK_SET) == 0) got = std::fread(tail.data(), 1, tail.size(), f);
    }
    std::fclose(f);
    tail.resize(got);
    return tail.find("</VELM>") != std::string::npos;
}

// A complete ".velm.tmp" was interrupted only at its rename: it replaces its copy. A truncated
// one never held more than the copy beside it.
void RepairInterruptedCopies(const std::string& folder) {
    for (const std::string& name : FileNames(folder)) {
        if (!EndsWith(name, CopyExt + TmpExt)) continue;
        const std::string tmp = folder + name;
        const std::string copy = tmp.substr(0, tmp.size() - TmpExt.size());
        if (IsCompleteMapFile(tmp)) {
            if (std::rename(tmp.c_str(), copy.c_str()) != 0) continue;
        } else {
            RemoveFile(tmp);
        }
    }
}

// The abandoned sessions this instance has claimed: its listing still shows them as abandoned,
// as before the claim; only other instances are kept away. Its purges leave them to the claim.
std::vector<std::string>& ClaimedHere() {
    static std::vector<std::string> folders;
    return folders;
}

bool ClaimedByThisInstance(const std::string& folder) {
    const std::vector<std::string>& claimed = ClaimedHere();
    return std::any_of(claimed.begin(), claimed.end(),
                       [&](const std::string& c) { return SameFolder(c, folder); });
}

void Unclaim(const std::string& folder) {
    std::vector<std::string>& claimed = ClaimedHere();
    const auto it = std::find(claimed.begin(), claimed.end(), folder);
    if (it != claimed.end()) claimed.erase(it);
}

// The session folders under root that no running instance holds, sorted by name; with
// ownClaims, also those this instance claimed.
std::vector<std::string> AbandonedSessions(const std::string& root, const std::string& ownFolder,
                                           bool ownClaims = false) {
    std::vector<std::string> folders;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sc;
        if (it->symlink_status(sc).type() != fs::file_type::directory) continue;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] != 's') continue;
        const std::string folder = WithSeparator(it->path().string());
        if (SameFolder(folder, ownFolder)) continue;
        if (!(ownClaims && ClaimedByThisInstance(folder)) && IsAutoSaveSessionLocked(folder)) continue;
        folders.push_back(folder);
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

bool HoldsCopy(const std::string& folder) {
    for (const std::string& name : FileNames(folder))
        if (EndsWith(name, CopyExt) || EndsWith(name, CopyExt + TmpExt)) return true;
    return false;
}

// Whether the map's own file changed after the copy was made (origChanged), asked of its disk with
// a deadline: a start never waits for a file server that stopped answering. The look comes first;
// once the disk has answered it, the content may take longer to compare.
void LookAtOriginal(TAutoSaveInfo& info, bool fine, const std::string* age, const struct stat& copy) {
    TDiskLook look;
    if (!LookWithin(info.orig, DiskLookMs, look)) {
        info.origOutOfReach = true;
        return;
    }
    if (!look.Found || !S_ISREG(look.State.st_mode)) return;
    struct TAnswer {
        bool Changed = false;
    };
    auto answer = std::make_shared<TAnswer>();
    const auto compare = [answer, orig = info.orig, stamp = info.origStamp, fine,
                          stored = age ? std::optional<std::string>(*age) : std::nullopt, copy] {
        struct stat now {};
        int32_t dos = 0;
        if (fine) {
            answer->Changed = FileTimes(orig, now) && FileChangedSince(stamp);
        } else if (FileTimes(orig, now) && FileDosStamp(orig, dos)) {
            int32_t was = 0;
            answer->Changed = stored ? !ParseNumber(std::string_view(*stored), was) || was != dos
                                     : WrittenBefore(copy, now);
        }
    };
    if (!CallWithin(info.orig, OriginalCompareMs, compare)) {
        info.origOutOfReach = true;
        return;
    }
    info.origChanged = answer->Changed;
}

TAutoSaveItem* FindItem(TAutoSaveSession& session, const TMapDoc* doc) {
    for (TAutoSaveItem& item : session.items)
        if (item.Doc == doc && item.Serial == doc->Serial) return &item;
    return nullptr;
}

void DropItem(TAutoSaveSession& session, size_t index) {
    const std::string path = session.items[index].Path;
    RemoveFile(path);
    RemoveFile(path + InfoExt);
    session.items.erase(session.items.begin() + std::ptrdiff_t(index));
}
} // namespace

TAutoSaveSession::TAutoSaveSession(const std::string& root) : root(WithSeparator(root)) {}

TAutoSaveSession::~TAutoSaveSession() {
    // The files go while the lock is still held, so no other instance takes the folder meanwhile.
    if (!folder.empty()) DeleteSessionFolder(folder);
    if (lock >= 0) ::close(lock);
}

void TAutoSaveSession::Detach() {
    if (lock >= 0) ::close(lock);
    lock = -1;
    folder.clear();
    items.clear();
}

TAutoSaveClaims::~TAutoSaveClaims() {
    for (const TClaim& c : Claims) {
        Unclaim(c.Folder);
        ::close(c.Lock);
    }
}

bool TAutoSaveClaims::Claim(const TAutoSaveInfo& info) {
    const std::string folder = WithSeparator(fs::path(info.path).parent_path().string());
    const bool held = std::any_of(Claims.begin(), Claims.end(),
                                  [&](const TClaim& c) { return SameFolder(c.Folder, folder); });
    if (!held) {
        // Fails in a folder already deleted. A lock file that another instance's deletion removed
        // meanwhile is made anew: the copies it held are gone by then, as checked below.
        const std::string lockFile = folder + LockName;
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        Claims.push_back({folder, fd});
        ClaimedHere().push_back(folder);
    }
    struct stat st {};
    return FileTimes(info.path, st);
}

void TAutoSaveClaims::DeleteAll() {
    for (const TClaim& c : Claims) {
        DeleteSessionFolder(c.Folder);
        Unclaim(c.Folder);
        ::close(c.Lock);
    }
    Claims.clear();
}

std::string AutoSaveRoot(const std::string& settingsFile) {
    return WithSeparator((fs::path(settingsFile).parent_path() / "autosave").string());
}

std::string AutoSaveSafeName(const std::string& title) {
    std::string name = Trim(title);
    for (char& ch : name) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7F || std::string_view("\"*/:<>?\\|").find(ch) != std::string_view::npos)
            ch = '_';
    }
    name = Utf8Prefix(name, SafeNameBytes);
    return name.empty() ? "terkep" : name;
}

bool CreateAutoSaveSession(TAutoSaveSession& session) {
    if (!session.folder.empty()) return true;
    std::string name;
    for (int i = 0; i <= FolderNameTries; ++i) {
        name = session.root + fmt::format("s{}_{}", ::getpid(), FormatDateTime("yyyymmddhhnnss", NowLocal()));
        if (i > 0) name += fmt::format("_{}", i);
        std::error_code ec;
        if (!fs::exists(fs::path(name), ec)) break;
    }
    std::error_code ec;
    fs::create_directories(fs::path(name), ec);
    if (!fs::is_directory(fs::path(name), ec)) return false;
    const std::string lockFile = WithSeparator(name) + LockName;
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    session.folder = WithSeparator(name);
    session.lock = fd;
    return true;
}

bool AutoSaveMap(TAutoSaveSession& session, TMapDoc& doc) {
    TAutoSaveItem* item = FindItem(session, &doc);
    if (item && item->ChangeCounter == doc.ChangeCounter) return false;
    if (!CreateAutoSaveSession(session)) return false;
    const std::string path =
        item ? item->Path
             : session.folder + fmt::format("m{}_{}", session.counter + 1, AutoSaveSafeName(doc.Name)) +
                   CopyExt;
    // The info before the copy: a complete ".tmp" counts as the copy at the next start, so a
    // kill at any later moment leaves no copy without the file it belongs to.
    std::string error;
    if (!WriteFileAtomic(path + InfoExt, InfoText(doc), error)) return false;
    const std::string fileName = doc.FileName;
    const TFileStamp stamp = doc.DiskStamp;
    const bool modified = doc.Modified;
    bool written = true;
    try {
        doc.SaveMapXml(path + TmpExt);
    } catch (const std::exception&) {
        written = false;
    }
    // The writer takes the copy's name and clears the flag; the user's map keeps its own.
    doc.FileName = fileName;
    doc.DiskStamp = stamp;
    doc.SetModified(modified);
    if (!written) return false;
    // rename replaces the old copy in one step, so there is no moment without one.
    if (std::rename((path + TmpExt).c_str(), path.c_str()) != 0) return false;
    if (!item) {
        ++session.counter;
        session.items.push_back({&doc, doc.Serial, path, doc.ChangeCounter});
    } else {
        item->ChangeCounter = doc.ChangeCounter;
    }
    return true;
}

void GetAutoSaveFile(const TAutoSaveSession& session, std::string& path, const TMapDoc* doc) {
    path.clear();
    if (!doc) return;
    for (const TAutoSaveItem& item : session.items)
        if (item.Doc == doc && item.Serial == doc->Serial) path = item.Path;
}

void ForgetAutoSave(TAutoSaveSession& session, const TMapDoc* doc) {
    if (!doc) return;
    for (size_t i = session.items.size(); i-- > 0;)
        if (session.items[i].Doc == doc && session.items[i].Serial == doc->Serial) DropItem(session, i);
}

void PruneAutoSaves(TAutoSaveSession& session, const std::vector<TMapDoc*>& docs) {
    for (size_t i = session.items.size(); i-- > 0;) {
        const TAutoSaveItem& item = session.items[i];
        const bool kept = std::any_of(docs.begin(), docs.end(), [&](const TMapDoc* d) {
            return d == item.Doc && d->Serial == item.Serial;
        });
        if (!kept) DropItem(session, i);
    }
}

bool IsAutoSaveSessionLocked(const std::string& folder) {
    const std::string lockFile = WithSeparator(folder) + LockName;
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno != ENOENT;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held) ::flock(fd, LOCK_UN);
    ::close(fd);
    return held;
}

void FindOrphanAutoSaves(TAutoSaveInfos& infos, const std::string& root, const std::string& ownFolder) {
    infos.clear();
    for (const std::string& folder : AbandonedSessions(WithSeparator(root), ownFolder, true)) {
        RepairInterruptedCopies(folder);
        for (const std::string& name : FileNames(folder)) {
            if (!EndsWith(name, CopyExt)) continue;
            const std::string path = folder + name;
            struct stat copy {};
            if (!FileTimes(path, copy)) continue;
            auto values = ReadInfo(path + InfoExt);
            TAutoSaveInfo info;
            info.path = path;
            info.name = values["name"];
            info.orig = values["orig"];
            info.saved = LocalParts(copy.st_mtim.tv_sec);
            info.savedNs = int64_t(copy.st_mtim.tv_sec) * 1000000000 + copy.st_mtim.tv_nsec;
            const auto fine = values.find("origstamp");
            if (!info.orig.empty() && fine != values.end()) {
                // An unreadable stamp cannot vouch for the file: counted as changed.
                if (!ParseOrigStamp(fine->second, info.origStamp)) info.origStamp = UnmatchedStamp(info.orig);
                info.origStamp.Path = info.orig;
            }
            const auto age = values.find("origage");
            if (!info.orig.empty())
                LookAtOriginal(info, fine != values.end(), age == values.end() ? nullptr : &age->second,
                               copy);
            infos.push_back(std::move(info));
        }
    }
}

std::unique_ptr<TMapDoc> CreateDocFromAutoSave(const TAutoSaveInfo& info) {
    auto doc = std::make_unique<TMapDoc>();
    try {
        doc->LoadMapXml(info.path);
    } catch (const std::exception&) {
        return nullptr;
    }
    // Without its info file a copy still carries the title it was written with.
    if (!info.name.empty()) doc->Name = info.name;
    doc->FileName = info.orig;
    doc->DiskStamp = RecoveredStamp(info);
    doc->SetModified(true);
    return doc;
}

void PurgeAutoSaveSessions(const std::string& root, const std::string& ownFolder, bool onlyEmpty) {
    for (const std::string& folder : AbandonedSessions(WithSeparator(root), ownFolder))
        if (!onlyEmpty || !HoldsCopy(folder)) DeleteSessionFolder(folder);
}

void PurgeListedAutoSaveSessions(const TAutoSaveInfos& infos, const std::string& ownFolder) {
    std::vector<std::string> folders;
    for (const TAutoSaveInfo& info : infos)
        folders.push_back(WithSeparator(fs::path(info.path).parent_path().string()));
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders)
        if (!SameFolder(folder, ownFolder) && !IsAutoSaveSessionLocked(folder)) DeleteSessionFolder(folder);
}

bool FileDosStamp(const std::string& fileName, int32_t& stamp) {
    struct stat st {};
    if (!FileTimes(fileName, st)) return false;
    stamp = DosStampOfTime(st.st_mtim.tv_sec);
    return true;
}
