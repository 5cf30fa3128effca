/*
 * Keeps decoded tiles of one web-map source in memory and raw ones on disk, and loads missing ones
 * on worker threads. The GUI thread calls BeginPass, then RequestTile, which returns what is there
 * and queues the rest; a worker loads and decodes a job, StoreResult files it, and one queued call
 * trims the memory and runs OnChange. Lock guards the shared state but is not held during
 * downloads, disk access or the callback. Replaced tiles wait in Retired, since the GUI thread may
 * still read them. Clearing the cache raises Generation, by which StoreResult drops results of the
 * former source.
 */
#include "raster/uTileCache.h"
#include "model/uErrors.h"

#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "platform/uAsyncCalls.h"
#include "platform/uTickClock.h"
#include "platform/uWorkerThread.h"
#include "raster/uWebMapRequest.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int32_t MaxTileBytes = 8388608;

// Four bytes a pixel plus a flat 64 for the object: a 256 x 256 tile counts 262208 bytes, so 1023
// of them fit into the default memory budget of 268435456. An empty or failed tile without pixels
// still costs 64.
int64_t TileCost(const TTile& t) {
    return int64_t(t.Width) * t.Height * 4 + 64;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Takes formats with two to four whole numbers; numbers the format does not use are ignored. A
// text longer than the buffer is cut, not overrun.
std::string Format(const char* fmt, int32_t a, int32_t b, int32_t c = 0, int32_t d = 0) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
    return buf;
}

// False when the file cannot be opened or a read fails. An empty file gives true with no bytes,
// which ProcessJob treats like a missing one.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool IsCacheFile(const fs::path& p) {
    const std::string name = Lower(p.filename().string());
    // ".tmp~" and ".old~" are what the atomic writer leaves behind after a crash.
    return name.ends_with(".tile") || name.ends_with(".tmp") || name.ends_with(".tmp~") ||
           name.ends_with(".old~");
}

} // namespace

// ---------------------------------------------------------------------------------------------

// A worker's thread; its loop lives in the cache.
class TTileWorker : public TWorkerThread {
public:
    explicit TTileWorker(TTileCache& cache) : TWorkerThread([this, &cache] { cache.WorkerLoop(*this); }) {}
};

// ---------------------------------------------------------------------------------------------

TTileCache::TTileCache(const std::string& diskFolder, int32_t workerCount) : Folder(diskFolder) {
    if (!Folder.empty() && Folder.back() != '/') Folder += '/';
    // The wait in WorkerLoop also depends on the tick clock, so a change of the clock has to wake
    // the workers; otherwise a due retry could be noticed late.
    AddTickListener(this, [this] {
        std::lock_guard guard(Lock);
        WakeEvent.notify_all();
    });
    for (int32_t i = 0; i < std::max(1, workerCount); ++i)
        Workers.push_back(std::make_unique<TTileWorker>(*this));
}

TTileCache::~TTileCache() {
    {
        // Set under the lock: a worker that has just tested its wait condition but does not sleep
        // yet would otherwise miss the wake-up.
        std::lock_guard guard(Lock);
        ShuttingDown = true;
        for (auto& w : Workers) w->Terminated = true;
        WakeSet = true;
    }
    WakeEvent.notify_all();
    // The workers go before the calls are removed: one that passed the shutdown test in
    // NotifyChange just before may still queue a call on this object. They also use the members,
    // so they must be gone before those are destroyed.
    Workers.clear(); // joins
    RemoveTickListener(this);
    RemoveAsyncCalls(this);
}

void TTileCache::WorkerLoop(TTileWorker& worker) {
    while (!worker.Terminated) {
        // Marked before the queue and the retry time are looked at, and handed to the wait below,
        // so that the wait counts from the moment of looking and not from a later one.
        const TTickMark looked = MarkTicks();
        TTaken taken;
        if (TakeJob(taken)) {
            ProcessJob(taken);
            // A worker goes straight to the next job; it sleeps and looks for due retries only
            // when TakeJob gives it nothing.
            continue;
        }
        CheckDueRetries();
        std::unique_lock lock(Lock);
        WaitTicks(lock, WakeEvent, looked, 200, [&] { return WakeSet || worker.Terminated.load(); });
    }
}

// The caller holds Lock and calls FreeRetired after releasing it, on the GUI thread. ActiveFetches
// is left alone: workers still busy with the former source count themselves out when StoreResult
// sees the old generation.
void TTileCache::ClearLocked(bool hasSource) {
    HasSource = hasSource;
    ++Generation;
    // The counter rises with the clearing too, so a picture kept by the layer under the old value
    // is not shown for the new source.
    ++Changes;
    for (auto& [key, tile] : Tiles) Retired.push_back(std::move(tile));
    Tiles.clear();
    Queue.clear();
    Pending.clear();
    Error.clear();
    Notice.clear();
    AuthPaused = false;
    NextRetry = 0;
}

void TTileCache::FreeRetired() {
    // The tiles are swapped out under the lock and destroyed after it, when old goes out of scope,
    // so that freeing many pixel arrays does not hold up the workers.
    std::vector<std::unique_ptr<TTile>> old;
    {
        std::lock_guard guard(Lock);
        old.swap(Retired);
    }
}

void TTileCache::SetSource(const TWebMapDef& def) {
    const std::string key = WebMapSourceKey(def);
    {
        std::lock_guard guard(Lock);
        // Same key and password: the tiles stay and only the definition is renewed, which makes it
        // cheap to call this before each drawing. A new password clears everything, including a
        // pause after refused access.
        if (HasSource && key == SourceKey && def.Password == Source.Password) {
            Source = def;
            return;
        }
        ClearLocked(true);
        Source = def;
        SourceKey = key;
    }
    FreeRetired();
}

void TTileCache::Reset() {
    {
        std::lock_guard guard(Lock);
        ClearLocked(false);
        Source = TWebMapDef();
        SourceKey.clear();
    }
    FreeRetired();
}

const TTile* TTileCache::RequestTile(int32_t z, int32_t x, int32_t y) {
    if (z < 0 || x < 0 || y < 0) return nullptr;
    const int64_t key = TileKey(z, x, y);
    std::lock_guard guard(Lock);
    if (!HasSource) return nullptr;
    if (Source.Kind == wmkWmts) {
        // Z is an index into Levels here. It stays below 32 because TileKey puts it at bit 58: 31
        // still fits below the sign bit of the 64-bit key.
        if (z >= int32_t(Source.Levels.size()) || z >= 32) return nullptr;
        int32_t c0, c1, r0, r1;
        if (!WmtsLevelTileRange(Source.Levels[size_t(z)], c0, c1, r0, r1)) return nullptr;
        if (x < c0 || x > c1 || y < r0 || y > r1) return nullptr;
    } else {
        // Level z of an XYZ source has 2^z by 2^z tiles: at z = 3 both x and y run from 0 to 7.
        if (z > 24 || x >= (int32_t(1) << z) || y >= (int32_t(1) << z)) return nullptr;
    }
    const int64_t now = TickMs();
    // After refused access nothing is queued for ten retry delays, 300000 ms with the default of
    // 30000. Then the next request tries again.
    if (AuthPaused && now >= AuthRefusedAt + 10 * int64_t(RetryDelay)) AuthPaused = false;
    TTile* found = nullptr;
    if (auto it = Tiles.find(key); it != Tiles.end()) {
        found = it->second.get();
        found->LastUse = UseCounter;
        // An image or an empty tile is final. A failed one goes on to the queue once its retry
        // time has passed, and the caller still gets the failed tile until the new object replaces
        // it.
        if (found->State != 2 || now < found->RetryTime || AuthPaused) return found;
    }
    // Pending holds the keys that are queued or being fetched, so asking for the same tile in
    // several passes does not load it twice.
    if (!AuthPaused && !Pending.contains(key)) {
        Queue.push_back({key, z, x, y, UseCounter});
        Pending.insert(key);
        WakeSet = true;
        WakeEvent.notify_all();
    }
    return found;
}

const TTile* TTileCache::PeekTile(int32_t z, int32_t x, int32_t y) {
    if (z < 0 || x < 0 || y < 0) return nullptr;
    std::lock_guard guard(Lock);
    auto it = Tiles.find(TileKey(z, x, y));
    if (it == Tiles.end()) return nullptr;
    // Counts as use, so that a coarser tile drawn in place of a missing one is not evicted by
    // TrimMemory while it is on screen.
    it->second->LastUse = UseCounter;
    return it->second.get();
}

void TTileCache::BeginPass() {
    {
        std::lock_guard guard(Lock);
        ++UseCounter;
        // Walked backwards, so erasing an entry does not shift those still to be looked at. A job
        // stamped 5 survives the pass that makes the counter 6 and goes when it reaches 7. Its key
        // leaves Pending as well, so if the tile is still wanted, RequestTile queues it again in
        // this same pass with a fresh stamp.
        for (size_t i = Queue.size(); i-- > 0;)
            if (Queue[i].Stamp + 2 <= UseCounter) {
                Pending.erase(Queue[i].Key);
                Queue.erase(Queue.begin() + std::ptrdiff_t(i));
            }
    }
    FreeRetired();
}

void TTileCache::CancelQueued() {
    std::lock_guard guard(Lock);
    // Keys of jobs already taken by a worker stay in Pending; StoreResult removes them when those
    // jobs end.
    for (const TTileJob& j : Queue) Pending.erase(j.Key);
    Queue.clear();
    NextRetry = 0;
    IdleEvent.notify_all();
}

bool TTileCache::TakeJob(TTaken& taken) {
    std::lock_guard guard(Lock);
    if (Queue.empty() || ShuttingDown) {
        WakeSet = false;
        return false;
    }
    // The job of the newest pass wins. Among equal stamps the strict comparison keeps the earliest
    // one, so tiles load in the order in which they were requested.
    size_t best = 0;
    for (size_t i = 1; i < Queue.size(); ++i)
        if (Queue[i].Stamp > Queue[best].Stamp) best = i;
    taken.Job = Queue[best];
    Queue.erase(Queue.begin() + std::ptrdiff_t(best));
    // The job carries its own copy of the source, since SetSource may replace the shared one
    // during the download.
    taken.Source = Source;
    taken.SourceKey = SourceKey;
    taken.Generation = Generation;
    // Raised under the same lock that takes the job off the queue, so WaitIdle cannot see an empty
    // queue and no fetch in between.
    ++ActiveFetches;
    return true;
}

// Turns a job into a tile in state 0, 1 or 2, or into no tile when something throws. Both ways
// lead to StoreResult, which counts the fetch out; the exit during shutdown does that itself.
void TTileCache::ProcessJob(const TTaken& taken) {
    const TTileJob& job = taken.Job;
    const TWebMapDef& src = taken.Source;
    std::unique_ptr<TTile> tile;
    std::string errorText;
    int32_t status = 0;
    int64_t written = 0;
    try {
        const bool wmts = src.Kind == wmkWmts && job.Z < int32_t(src.Levels.size());
        const std::string url =
            wmts ? WmtsTileUrl(src, job.Z, job.X, job.Y) : XyzTileUrl(src, job.X, job.Y, job.Z);
        std::string diskPath;
        if (!Folder.empty() && !Lower(url.substr(0, 8)).starts_with("file:///"))
            diskPath = DiskTilePath(*this, taken.SourceKey, job.Z, job.X, job.Y);
        std::string body;
        bool fromDisk = false;
        if (!diskPath.empty() && ReadWholeFile(diskPath, body) && !body.empty()) {
            fromDisk = true;
            // A disk hit passes through the same decoding and size checks as a download answered
            // with 200.
            status = 200;
            std::error_code ec;
            // The time of last use is kept as the file's write time, because TrimDisk removes the
            // oldest files first. A failure here is ignored; it only affects the order of
            // trimming.
            fs::last_write_time(diskPath, fs::file_time_type::clock::now(), ec);
        } else {
            body.clear();
            std::string agent;
            int32_t timeout;
            {
                // Copied under the lock, which is then released, so that a slow download does not
                // block RequestTile on the GUI thread.
                std::lock_guard guard(Lock);
                agent = UserAgent;
                timeout = FetchTimeout;
            }
            ++Downloads;
            if (!FetchWebMapUrl(src, url, agent, timeout, body, status, MaxTileBytes))
                errorText = "A szolgáltatás nem érhető el (nincs kapcsolat vagy időtúllépés).";
        }
        if (ShuttingDown) {
            std::lock_guard guard(Lock);
            --ActiveFetches;
            IdleEvent.notify_all();
            return;
        }
        tile = std::make_unique<TTile>();
        tile->Z = job.Z;
        tile->X = job.X;
        tile->Y = job.Y;
        // A cached file that cannot be used is deleted, or each retry would read the same bad
        // bytes from disk instead of downloading.
        const auto dropDiskFile = [&] {
            std::error_code ec;
            if (fromDisk) fs::remove(diskPath, ec);
        };
        if (status == 200 && !body.empty()) {
            TPixelArray px;
            int32_t w = 0, h = 0;
            bool decoded = true;
            try {
                DecodeImageBytes(body, px, w, h);
            } catch (...) {
                decoded = false;
            }
            if (!decoded || w <= 0 || h <= 0) {
                tile->State = 2;
                errorText = "A szolgáltató válasza nem kép (PNG / JPEG).";
                dropDiskFile();
            } else {
                bool usable;
                if (wmts) {
                    const TWmtsLevel& lv = src.Levels[size_t(job.Z)];
                    // Runs are cut and positions computed from the tile size the level declares,
                    // so a picture of another size could not be placed.
                    usable = w == lv.TileWidth && h == lv.TileHeight;
                    if (!usable)
                        errorText = Format("A csempe mérete (%d × %d képpont) eltér a szolgáltatás "
                                           "leírásában megadottól (%d × %d).",
                                           w, h, lv.TileWidth, lv.TileHeight);
                } else {
                    usable = w == h && (w == 256 || w == 512 || w == 1024);
                    if (!usable)
                        errorText = Format("A csempe mérete (%d × %d képpont) nem használható: 256, "
                                           "512 vagy 1024 képpontos, négyzet alakú csempe kell.",
                                           w, h);
                }
                if (usable) {
                    tile->State = 0;
                    tile->Pixels = std::move(px);
                    tile->Width = w;
                    tile->Height = h;
                    // Written only after the bytes were decoded and the size was accepted, so an
                    // error page sent with status 200 does not reach the disk. A failed write
                    // costs nothing but the copy: the tile is still shown.
                    if (!fromDisk && !diskPath.empty() && WriteTileFileAtomic(diskPath, body))
                        written = int64_t(body.size());
                } else {
                    tile->State = 2;
                    dropDiskFile();
                }
            }
        } else if ((status == 200 && body.empty()) || status == 204 || status == 404) {
            // Here the server has no picture for this place. State 1 is not requested again,
            // unlike a failure.
            tile->State = 1;
        } else if (wmts && status == 400 &&
                   Lower(body.substr(0, 4096)).find("tileoutofrange") != std::string::npos) {
            tile->State = 1;
        } else {
            tile->State = 2;
            if (status == 401 || status == 403) {
                char buf[256];
                std::snprintf(buf, sizeof buf,
                              "A szolgáltató elutasította a hozzáférést (HTTP %d): ellenőrizze a "
                              "felhasználónevet és a jelszót.",
                              status);
                errorText = buf;
            } else if (errorText.empty()) {
                errorText = HttpStatusText(status);
            }
        }
    } catch (const std::exception& e) {
        // No tile is stored then, just the message; the key leaves Pending, so a later request may
        // queue it again.
        tile.reset();
        errorText = ExceptionText(e);
    } catch (...) {
        tile.reset();
        errorText = "A csempe betöltése nem sikerült.";
    }
    StoreResult(taken, std::move(tile), status, errorText, written);
}

void TTileCache::StoreResult(const TTaken& taken, std::unique_ptr<TTile> tile, int32_t status,
                             const std::string& errorText, int64_t bytesWritten) {
    bool trim = false;
    {
        std::unique_lock lock(Lock);
        // The cache was cleared during the fetch, so the result belongs to another source. Pending
        // is not touched, because the same key may by now stand for a job of the new source.
        if (taken.Generation != Generation) {
            --ActiveFetches;
            IdleEvent.notify_all();
            return;
        }
        Pending.erase(taken.Job.Key);
        if (!tile) {
            if (!errorText.empty()) Error = Notice = errorText;
        } else {
            tile->LastUse = UseCounter;
            if (tile->State == 2) {
                tile->RetryTime = TickMs() + RetryDelay;
                // The earliest retry time of the failed tiles, 0 standing for none;
                // CheckDueRetries waits for it.
                NextRetry = NextRetry != 0 ? std::min(NextRetry, tile->RetryTime) : tile->RetryTime;
            }
            const bool ok = tile->State == 0;
            // The GUI thread may be reading the tile being replaced: it is retired, not changed.
            auto& slot = Tiles[taken.Job.Key];
            if (slot) Retired.push_back(std::move(slot));
            slot = std::move(tile);
            ++Changes;
            if (status == 401 || status == 403) {
                AuthPaused = true;
                AuthRefusedAt = TickMs();
                // The same login would be refused for the remaining jobs too, so they are dropped
                // instead of sent.
                Queue.clear();
                Pending.clear();
            }
            if (!errorText.empty())
                Error = Notice = errorText;
            else if (ok && !AuthPaused)
                Error.clear();
        }
        BytesWritten += bytesWritten;
        // Scanning the folder is slow, so it is done once for each twentieth of the budget
        // written, 26214400 bytes by default. DiskTrimRunning keeps the second worker from
        // scanning at the same time.
        if (DiskBudget > 0 && BytesWritten > DiskBudget / 20 && !DiskTrimRunning) {
            BytesWritten = 0;
            DiskTrimRunning = trim = true;
        }
    }
    NotifyChange();
    {
        // Only now idle: a waiter then finds the notification already queued.
        std::lock_guard guard(Lock);
        --ActiveFetches;
        IdleEvent.notify_all();
    }
    if (trim) {
        TrimDisk();
        std::lock_guard guard(Lock);
        DiskTrimRunning = false;
    }
}

void TTileCache::CheckDueRetries() {
    {
        std::lock_guard guard(Lock);
        if (NextRetry == 0 || TickMs() < NextRetry || ShuttingDown || AuthPaused) return;
        NextRetry = 0;
        // Nothing is queued here. The raised counter makes the layer's kept picture outdated, so
        // the repaint that follows composes anew, and its RequestTile calls queue the failed tiles
        // again.
        ++Changes;
    }
    NotifyChange();
}

void TTileCache::NotifyChange() {
    {
        std::lock_guard guard(Lock);
        // One call stands for the tiles that arrive before it runs, so a burst of them causes one
        // repaint.
        if (NotifyQueued || ShuttingDown) return;
        NotifyQueued = true;
    }
    QueueAsyncCall(this, [this] { Notified(); });
}

void TTileCache::Notified() {
    std::function<void(TTileCache*)> onChange;
    {
        std::lock_guard guard(Lock);
        // Cleared before OnChange runs, so that a tile stored during the callback queues another
        // call and is not overlooked. The callback is copied and run without the lock, since it
        // may well call back into this class.
        NotifyQueued = false;
        onChange = OnChange;
    }
    TrimMemory();
    if (onChange) onChange(this);
}

void TTileCache::TrimMemory() {
    {
        std::lock_guard guard(Lock);
        int64_t total = 0;
        for (const auto& [key, t] : Tiles) total += TileCost(*t);
        if (total > MemoryBudget) {
            std::vector<TUsedKey> old;
            for (const auto& [key, t] : Tiles)
                if (t->LastUse + 2 <= UseCounter) old.push_back({t->LastUse, key});
            std::sort(old.begin(), old.end(),
                      [](const TUsedKey& a, const TUsedKey& b) { return a.Stamp < b.Stamp; });
            // Trimming goes down to 80 percent, so that the next few tiles do not start it again
            // at once.
            const int64_t target = MemoryBudget / 10 * 8;
            for (const TUsedKey& u : old) {
                if (total <= target) break;
                auto it = Tiles.find(u.Key);
                total -= TileCost(*it->second);
                Retired.push_back(std::move(it->second));
                Tiles.erase(it);
            }
        }
    }
    FreeRetired();
}

bool TTileCache::WaitIdle(int32_t timeoutMs) {
    return WaitUntilDone(
        Lock, IdleEvent, timeoutMs, [this] { return Queue.empty() && ActiveFetches == 0; }, true);
}

bool TTileCache::Shutdown(int32_t timeoutMs) {
    {
        std::lock_guard guard(Lock);
        ShuttingDown = true;
        OnChange = nullptr;
        for (auto& w : Workers) w->Terminated = true;
        WakeSet = true;
    }
    WakeEvent.notify_all();
    RemoveAsyncCalls(this);
    return WaitUntilDone(
        Lock, IdleEvent, timeoutMs,
        [this] {
            return std::all_of(Workers.begin(), Workers.end(),
                               [](const auto& w) { return w->Finished.load(); });
        },
        false);
}

std::string TTileCache::ErrorText() const {
    std::lock_guard guard(Lock);
    return Error;
}
std::string TTileCache::NoticeText() const {
    std::lock_guard guard(Lock);
    return Notice;
}
bool TTileCache::IsAuthPaused() const {
    std::lock_guard guard(Lock);
    return AuthPaused;
}
int32_t TTileCache::ChangeCounter() const {
    std::lock_guard guard(Lock);
    return Changes;
}
int32_t TTileCache::QueuedCount() const {
    std::lock_guard guard(Lock);
    return int32_t(Queue.size());
}
void TTileCache::SetOnChange(std::function<void(TTileCache*)> onChange) {
    std::lock_guard guard(Lock);
    OnChange = std::move(onChange);
}
void TTileCache::SetUserAgent(const std::string& userAgent) {
    std::lock_guard guard(Lock);
    UserAgent = userAgent;
}
void TTileCache::SetDiskBudget(int64_t bytes) {
    std::lock_guard guard(Lock);
    DiskBudget = bytes;
}
int64_t TTileCache::GetDiskBudget() const {
    std::lock_guard guard(Lock);
    return DiskBudget;
}
void TTileCache::SetMemoryBudget(int64_t bytes) {
    std::lock_guard guard(Lock);
    MemoryBudget = bytes;
}
void TTileCache::SetRetryDelay(int32_t ms) {
    std::lock_guard guard(Lock);
    RetryDelay = ms;
}

TTileCache* GetTileCache() {
    // The call queue and the clock's listeners must outlive the holder below, which uses them at exit.
    RemoveAsyncCalls(nullptr);
    RemoveTickListener(nullptr);
    struct THolder {
        TTileCache* Cache = new TTileCache(DefaultTileCacheFolder(), 2);
        ~THolder() {
            // A worker still blocked in a download keeps the cache alive rather than touching freed memory.
            if (Cache->Shutdown(300)) delete Cache;
        }
    };
    // Built on the first call; the language lets one thread do it while others wait.
    static THolder holder;
    return holder.Cache;
}

// ---------------------------------------------------------------------------------------------
// Disk cache

std::string DefaultTileCacheFolder() {
    std::string base;
    for (const char* name : {"LOCALAPPDATA", "APPDATA"})
        if (const char* v = std::getenv(name); v && *v) {
            base = v;
            break;
        }
    if (base.empty()) {
        // A relative XDG_CACHE_HOME is ignored. With /tmp/c the result is /tmp/c/VELM/csempek/.
        const char* xdg = std::getenv("XDG_CACHE_HOME");
        if (xdg && *xdg == '/')
            base = xdg;
        else
            base = UserProfileFolder() + "/.cache";
    }
    if (base.back() != '/') base += '/';
    return base + "VELM/csempek/";
}

std::string DiskTilePath(const TTileCache& cache, const std::string& sourceKey, int32_t z, int32_t x,
                         int32_t y) {
    return cache.DiskFolder() + sourceKey + "/" + std::to_string(z) + "/" + std::to_string(x) + "/" +
           std::to_string(y) + ".tile";
}

bool WriteTileFileAtomic(const std::string& path, const std::string& bytes) {
    try {
        const fs::path folder = fs::path(path).parent_path();
        std::error_code ec;
        // create_directories also returns false when the folder already exists, so that case is
        // told apart by is_directory.
        if (!fs::create_directories(folder, ec) && !fs::is_directory(folder, ec))
            fs::create_directories(folder, ec); // a trim may have removed a parent meanwhile
        std::string errorText;
        return WriteFileAtomic(path, bytes, errorText);
    } catch (...) {
        return false;
    }
}

// Adds to total without resetting it, so the caller starts from zero. An error while stepping ends
// the walk with what was found so far.
void ScanDiskFolder(const std::string& folder, std::vector<TDiskEntry>* entries, int64_t& total) {
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (!it->is_regular_file(fe) || !IsCacheFile(it->path())) continue;
        const auto size = it->file_size(fe);
        if (fe) continue;
        // When the time cannot be read, the library gives the smallest one, which puts the file
        // first in TrimDisk's order.
        const auto time = it->last_write_time(fe);
        total += int64_t(size);
        if (entries)
            entries->push_back(
                {it->path().string(), int64_t(size), int64_t(time.time_since_epoch().count())});
    }
}

void RemoveEmptyFolders(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> subs;
    // The subfolders are collected before the first one is removed, since changing a folder while
    // iterating over it may skip or repeat entries. Links are left out, so nothing outside the
    // cache is reached through them.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (it->is_directory(fe) && !it->is_symlink(fe)) subs.push_back(it->path());
    }
    for (const fs::path& sub : subs) {
        RemoveEmptyFolders(sub.string());
        std::error_code re;
        fs::remove(sub, re); // only an empty folder goes
    }
}

int64_t TTileCache::DiskUsage() const {
    std::error_code ec;
    if (Folder.empty() || !fs::is_directory(Folder, ec)) return 0;
    int64_t total = 0;
    ScanDiskFolder(Folder, nullptr, total);
    return total;
}

void TTileCache::ClearDisk() {
    std::error_code ec;
    if (Folder.empty() || !fs::is_directory(Folder, ec)) return;
    std::vector<TDiskEntry> list;
    int64_t total = 0;
    ScanDiskFolder(Folder, &list, total);
    for (const TDiskEntry& e : list) fs::remove(e.Path, ec);
    RemoveEmptyFolders(Folder);
}

void TTileCache::ClearSourceDisk(const TWebMapDef& def) {
    if (Folder.empty()) return;
    const std::string own = Folder + WebMapSourceKey(def);
    std::error_code ec;
    if (fs::is_directory(own, ec)) {
        std::vector<TDiskEntry> list;
        int64_t total = 0;
        ScanDiskFolder(own, &list, total);
        for (const TDiskEntry& e : list) fs::remove(e.Path, ec);
    }
    RemoveEmptyFolders(Folder);
}

void TTileCache::TrimDisk() {
    const int64_t budget = GetDiskBudget();
    std::error_code ec;
    if (Folder.empty() || budget <= 0 || !fs::is_directory(Folder, ec)) return;
    std::vector<TDiskEntry> list;
    int64_t total = 0;
    ScanDiskFolder(Folder, &list, total);
    if (total <= budget) return;
    std::sort(list.begin(), list.end(),
              [](const TDiskEntry& a, const TDiskEntry& b) { return a.Time < b.Time; });
    const int64_t target = budget * 8 / 10;
    for (const TDiskEntry& e : list) {
        if (total <= target) break;
        std::error_code re;
        // Counted only when the file really went; one held open or already deleted does not bring
        // the total nearer to the target.
        if (fs::remove(e.Path, re) && !re) total -= e.Size;
    }
}
