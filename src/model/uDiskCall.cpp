#include "model/uDiskCall.h"

#include "model/uFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct TMount {
    std::string Point;
    bool Remote = false;
};

// The file systems whose calls travel to another process or machine: a server that stops answering
// holds them. A FUSE disk answers through a program of its own, which can stop as well.
bool IsRemoteType(std::string_view type) {
    for (std::string_view prefix : {"fuse", "nfs", "cifs", "smb", "9p", "afs", "ceph", "glusterfs", "autofs",
                                    "davfs", "ncpfs", "lustre", "gpfs", "sshfs", "virtiofs"})
        if (type.substr(0, prefix.size()) == prefix) return true;
    return false;
}

// The mount table escapes blanks, tabs, line breaks and backslashes as three octal digits.
std::string Unescaped(std::string_view s) {
    const auto digit = [](char c) { return c >= '0' && c <= '7'; };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && digit(s[i + 1]) && digit(s[i + 2]) && digit(s[i + 3])) {
            out += char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
            continue;
        }
        out += s[i];
    }
    return out;
}

// Read afresh each time: shares come and go while the program runs, and the table is the kernel's,
// never on a disk.
std::vector<TMount> Mounts() {
    std::vector<TMount> mounts;
    std::string text;
    if (!ReadFileBytes("/proc/self/mountinfo", text)) return mounts;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        // id parent major:minor root mount-point options [optional…] - type source super-options
        std::vector<std::string_view> fields;
        size_t at = 0;
        while (at < line.size()) {
            size_t next = line.find(' ', at);
            if (next == std::string_view::npos) next = line.size();
            fields.push_back(line.substr(at, next - at));
            at = next + 1;
        }
        const auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
        if (fields.size() < 5 || dash == fields.end() || dash + 1 == fields.end()) continue;
        mounts.push_back({Unescaped(fields[4]), IsRemoteType(*(dash + 1))});
    }
    return mounts;
}

bool Under(const std::string& path, const std::string& point) {
    if (point == "/") return true;
    return path.size() >= point.size() && path.compare(0, point.size(), point) == 0 &&
           (path.size() == point.size() || path[point.size()] == '/');
}

// The file system an absolute, normal path lies in by the table: the longest mount point above it
// (a later mount over the same point hides the earlier one). point gets it when it is remote.
bool RemoteByTable(const std::vector<TMount>& mounts, const std::string& path, std::string& point) {
    size_t best = 0;
    bool remote = false;
    for (const TMount& m : mounts)
        if (Under(path, m.Point) && m.Point.size() >= best) {
            best = m.Point.size();
            remote = m.Remote;
            if (remote) point = m.Point;
        }
    return remote;
}

std::vector<std::string> Parts(const fs::path& p) {
    std::vector<std::string> parts;
    for (const fs::path& part : p.relative_path()) parts.push_back(part.string());
    return parts;
}

std::mutex& RegistryLock() {
    static auto* lock = new std::mutex; // never freed: threads left behind may use it at exit
    return *lock;
}

std::map<std::string, std::weak_ptr<TDiskJob>>& Lines() {
    static auto* lines = new std::map<std::string, std::weak_ptr<TDiskJob>>;
    return *lines;
}

struct TPendingLook {
    std::weak_ptr<TDiskJob> Job;
    std::shared_ptr<TDiskLook> Look;
    std::string Mount;
    std::chrono::steady_clock::time_point Started;
};

std::map<std::string, TPendingLook>& Looks() {
    static auto* looks = new std::map<std::string, TPendingLook>;
    return *looks;
}
} // namespace

namespace {
// The mount point of the network or FUSE disk path enters; empty for a local one.
std::string RemoteMountOf(const std::string& path) {
    std::string point;
    if (path.empty()) return point;
    const std::vector<TMount> mounts = Mounts();
    std::vector<std::string> rest = Parts(fs::path(AbsoluteFilePath(path)));
    std::string resolved = "/";
    if (RemoteByTable(mounts, resolved, point)) return point;
    int links = 0;
    // Component by component, each asked about only once the table says its disk is local.
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& part = rest[i];
        if (part == ".") continue;
        if (part == "..") {
            resolved = fs::path(resolved).parent_path().string();
            if (resolved.empty()) resolved = "/";
            continue;
        }
        const std::string next = (fs::path(resolved) / part).string();
        if (RemoteByTable(mounts, next, point)) return point;
        struct stat st {};
        // Missing or closed on a local disk: nothing below it lies on another one.
        if (::lstat(next.c_str(), &st) != 0) return {};
        if (!S_ISLNK(st.st_mode)) {
            resolved = next;
            continue;
        }
        if (++links > 40) return {}; // a loop of links: every call fails at once
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(next.c_str(), target.data(), target.size());
        if (n <= 0) return {};
        target.resize(size_t(n));
        const fs::path joined =
            fs::path(target).is_absolute() ? fs::path(target) : fs::path(resolved) / target;
        std::vector<std::string> more = Parts(joined.lexically_normal());
        more.insert(more.end(), rest.begin() + std::ptrdiff_t(i) + 1, rest.end());
        rest = std::move(more);
        resolved = "/";
        i = size_t(-1);
    }
    return {};
}
} // namespace

bool MayStopAnswering(const std::string& path) {
    return !RemoteMountOf(path).empty();
}

std::shared_ptr<TDiskJob> TDiskJob::Start(const std::string& path, TBody body, const std::string& line) {
    auto job = std::make_shared<TDiskJob>(path);
    std::shared_ptr<TDiskJob> before;
    if (!line.empty()) {
        std::lock_guard<std::mutex> guard(RegistryLock());
        auto& last = Lines()[line];
        before = last.lock();
        last = job;
    }
    // Detached: a call that never comes back must not hold anyone who waits for the thread's end.
    std::thread([job, before, body = std::move(body)] {
        if (before) before->WaitUntilFinished();
        job->Run(body);
    }).detach();
    return job;
}

std::shared_ptr<TDiskJob> TDiskJob::RunHere(const std::string& path, const TBody& body) {
    auto job = std::make_shared<TDiskJob>(path);
    job->Run(body);
    return job;
}

void TDiskJob::Run(const TBody& body) {
    try {
        body(*this);
    } catch (...) {
        // The body tells its own failures; one that escapes ends the job all the same.
    }
    {
        std::lock_guard<std::mutex> guard(Lock);
        FFinished = true;
    }
    Event.notify_all();
}

bool TDiskJob::Finished() const {
    std::lock_guard<std::mutex> guard(Lock);
    return FFinished;
}

bool TDiskJob::WaitEvent(int32_t ms) {
    std::unique_lock<std::mutex> guard(Lock);
    Event.wait_for(guard, std::chrono::milliseconds(std::max(ms, 0)),
                   [this] { return FFinished || (FQuestion && !FAnswered); });
    return FFinished;
}

void TDiskJob::WaitUntilFinished() {
    std::unique_lock<std::mutex> guard(Lock);
    Event.wait(guard, [this] { return FFinished; });
}

bool TDiskJob::GiveUp() {
    bool stopped = false;
    {
        std::lock_guard<std::mutex> guard(Lock);
        FGivenUp = true;
        stopped = !FCommitted;
    }
    Event.notify_all();
    return stopped;
}

bool TDiskJob::GivenUp() const {
    std::lock_guard<std::mutex> guard(Lock);
    return FGivenUp;
}

bool TDiskJob::Commit() {
    std::lock_guard<std::mutex> guard(Lock);
    if (FGivenUp) return false;
    FCommitted = true;
    return true;
}

bool TDiskJob::Committed() const {
    std::lock_guard<std::mutex> guard(Lock);
    return FCommitted;
}

bool TDiskJob::Ask(std::function<bool()> question) {
    std::unique_lock<std::mutex> guard(Lock);
    if (FGivenUp) return false;
    FQuestion = std::move(question);
    FAnswered = false;
    Event.notify_all();
    Event.wait(guard, [this] { return FAnswered || FGivenUp; });
    const bool answer = FAnswered && FAnswer;
    FQuestion = nullptr;
    FAnswered = false;
    return answer;
}

bool TDiskJob::HasQuestion() const {
    std::lock_guard<std::mutex> guard(Lock);
    return FQuestion && !FAnswered;
}

bool TDiskJob::AnswerQuestion() {
    std::function<bool()> question;
    {
        std::lock_guard<std::mutex> guard(Lock);
        if (!FQuestion || FAnswered) return false;
        question = FQuestion;
    }
    bool answer = false;
    try {
        answer = question();
    } catch (...) {
        answer = false;
    }
    {
        std::lock_guard<std::mutex> guard(Lock);
        FAnswer = answer;
        FAnswered = true;
    }
    Event.notify_all();
    return true;
}

namespace {
void LookBody(TDiskLook& into, const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        into.Found = true;
        into.State = st;
    } else {
        into.Error = errno;
    }
}

// A look at another file of the same disk that has not come back for ms: the disk does not answer.
bool DiskSilent(const std::string& mount, int32_t ms) {
    const auto now = std::chrono::steady_clock::now();
    for (auto it = Looks().begin(); it != Looks().end();) {
        const std::shared_ptr<TDiskJob> job = it->second.Job.lock();
        if (!job || job->Finished()) {
            it = Looks().erase(it);
            continue;
        }
        if (it->second.Mount == mount && now - it->second.Started >= std::chrono::milliseconds(ms))
            return true;
        ++it;
    }
    return false;
}

std::shared_ptr<TDiskJob> LookAtRemote(const std::string& path, const std::string& mount,
                                       std::shared_ptr<TDiskLook>& look) {
    TPendingLook& pending = Looks()[path];
    if (std::shared_ptr<TDiskJob> job = pending.Job.lock(); job && !job->Finished()) {
        look = pending.Look;
        return job;
    }
    look = std::make_shared<TDiskLook>();
    pending.Look = look;
    pending.Mount = mount;
    pending.Started = std::chrono::steady_clock::now();
    std::shared_ptr<TDiskJob> job =
        TDiskJob::Start(path, [into = look, path](TDiskJob&) { LookBody(*into, path); });
    pending.Job = job;
    return job;
}
} // namespace

std::shared_ptr<TDiskJob> ProbeDiskOf(const std::string& path) {
    const std::string mount = RemoteMountOf(path);
    if (mount.empty()) return TDiskJob::RunHere(path, [](TDiskJob&) {});
    // Fresh for every probe: a disk's client may keep the answer for a name it was asked about.
    static std::atomic<uint64_t> probes{0};
    const std::string name =
        (fs::path(mount) / (".velm-" + std::to_string(::getpid()) + "-" + std::to_string(++probes))).string();
    return TDiskJob::Start(path, [name](TDiskJob&) {
        struct stat st {};
        ::lstat(name.c_str(), &st);
    });
}

bool LookWithin(const std::string& path, int32_t ms, TDiskLook& look) {
    const std::string mount = RemoteMountOf(path);
    if (mount.empty()) {
        look = {};
        LookBody(look, path);
        return true;
    }
    std::shared_ptr<TDiskLook> result;
    std::shared_ptr<TDiskJob> job;
    {
        std::lock_guard<std::mutex> guard(RegistryLock());
        // Many files of one silent disk (the rasters of a map, a list of recent files) cost one
        // wait, not one each, and start no thread that would only wait as well.
        if (DiskSilent(mount, ms)) return false;
        job = LookAtRemote(path, mount, result);
    }
    if (!job->WaitEvent(ms)) return false;
    look = *result;
    return true;
}

bool CallWithin(const std::string& path, int32_t ms, std::function<void()> call) {
    const std::string mount = RemoteMountOf(path);
    if (mount.empty()) {
        call();
        return true;
    }
    {
        std::lock_guard<std::mutex> guard(RegistryLock());
        if (DiskSilent(mount, ms)) return false;
    }
    return TDiskJob::Start(path, [call = std::move(call)](TDiskJob&) { call(); })->WaitEvent(ms);
}

bool SameFilePathWithin(const std::string& a, const std::string& b, int32_t ms, bool unknown) {
    if (a.empty() || b.empty()) return SameFilePath(a, b);
    if (AbsoluteFilePath(a) == AbsoluteFilePath(b)) return true;
    // Asked on the thread of the one that may wait: a local a must not run the call here.
    const bool aMayWait = MayStopAnswering(a);
    if (!aMayWait && !MayStopAnswering(b)) return SameFilePath(a, b);
    auto same = std::make_shared<bool>(false);
    if (!CallWithin(aMayWait ? a : b, ms, [same, a, b] { *same = SameFilePath(a, b); })) return unknown;
    return *same;
}

bool ReadFileBytesWith(const TFileBytesReader& read, const std::string& path, std::string& content,
                       TFileStamp& stamp, std::string& why) {
    if (read) return read(path, content, stamp, why);
    if (ReadFileStamped(path, content, stamp)) return true;
    why = ReadFailureSuffix(path);
    return false;
}
