#pragma once
// The program-wide cache of XYZ and WMTS tiles of the current web-map source: decoded tiles in
// memory, raw tiles on disk (one folder per source key), a queue of tiles still to fetch and two
// worker threads that read them from disk or download them. The composer asks for tiles on the GUI
// thread and draws what is there; one queued call tells the GUI thread that new tiles arrived.
//
// A tile object is never changed once a worker has stored it (a retried tile arrives as a new
// object), and tiles are freed only on the GUI thread, so the GUI thread may read the pixels of a
// tile it was given without the lock until its next BeginPass, trim, SetSource or Reset.
#include "platform/uWebMap.h"
#include "raster/uRasterFile.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class TTile {
public:
    int32_t Z = 0, X = 0, Y = 0;
    int32_t State = 0; // 0 = image, 1 = empty (nothing to draw, never retried), 2 = failed
    TPixelArray Pixels;
    int32_t Width = 0, Height = 0;
    int64_t LastUse = 0;   // guarded by the cache's lock
    int64_t RetryTime = 0; // tick before which a failed tile is not requested again
};

struct TTileJob {
    int64_t Key = 0;
    int32_t Z = 0, X = 0, Y = 0;
    int64_t Stamp = 0;
};

struct TUsedKey {
    int64_t Stamp = 0;
    int64_t Key = 0;
};

struct TDiskEntry {
    std::string Path;
    int64_t Size = 0;
    int64_t Time = 0; // only its order matters
};

inline int64_t TileKey(int32_t z, int32_t x, int32_t y) {
    return int64_t(z) << 58 | int64_t(x) << 29 | int64_t(y);
}

class TTileWorker;

class TTileCache {
public:
    // A non-empty folder gets a trailing "/"; at least one worker runs.
    TTileCache(const std::string& diskFolder, int32_t workerCount);
    ~TTileCache();
    TTileCache(const TTileCache&) = delete;
    TTileCache& operator=(const TTileCache&) = delete;

    void SetSource(const TWebMapDef& def);
    void Reset();
    // GUI thread. The tile when in memory (a failed one too), else nullptr; queues what is missing.
    const TTile* RequestTile(int32_t z, int32_t x, int32_t y);
    // The tile in memory without queueing anything.
    const TTile* PeekTile(int32_t z, int32_t x, int32_t y);
    // GUI thread: a new view; jobs of the view before the last one are dropped.
    void BeginPass();
    void CancelQueued();
    // True once nothing is queued or being fetched; runs the GUI thread's queued calls meanwhile.
    bool WaitIdle(int32_t timeoutMs);
    // Stops the workers; true when all finished within the time-out.
    bool Shutdown(int32_t timeoutMs);

    std::string ErrorText() const;
    std::string NoticeText() const;
    bool IsAuthPaused() const;
    int32_t ChangeCounter() const;
    int32_t DownloadCount() const { return Downloads.load(); }
    int32_t QueuedCount() const;
    std::string DiskFolder() const { return Folder; }

    // Disk cache.
    int64_t DiskUsage() const;
    void ClearDisk();
    void ClearSourceDisk(const TWebMapDef& def);
    void TrimDisk();

    // Set by the owner (GUI thread).
    void SetOnChange(std::function<void(TTileCache*)> onChange);
    void SetUserAgent(const std::string& userAgent);
    void SetDiskBudget(int64_t bytes);
    int64_t GetDiskBudget() const;
    void SetMemoryBudget(int64_t bytes);
    void SetRetryDelay(int32_t ms);

private:
    friend class TTileWorker;
    struct TTaken {
        TTileJob Job;
        TWebMapDef Source;
        std::string SourceKey;
        int32_t Generation = 0;
    };
    bool TakeJob(TTaken& taken);
    void ProcessJob(const TTaken& taken);
    void StoreResult(const TTaken& taken, std::unique_ptr<TTile> tile, int32_t status,
                     const std::string& errorText, int64_t bytesWritten);
    void CheckDueRetries();
    void NotifyChange();
    void Notified();
    void TrimMemory();
    void ClearLocked(bool hasSource);
    void FreeRetired();
    void WorkerLoop(TTileWorker& worker);

    mutable std::mutex Lock;
    std::condition_variable WakeEvent;
    bool WakeSet = false;
    std::condition_variable IdleEvent;
    std::vector<std::unique_ptr<TTileWorker>> Workers;
    std::map<int64_t, std::unique_ptr<TTile>> Tiles;
    std::vector<std::unique_ptr<TTile>> Retired; // replaced tiles, freed on the GUI thread
    std::vector<TTileJob> Queue;
    std::set<int64_t> Pending;
    bool HasSource = false;
    TWebMapDef Source;
    std::string SourceKey;
    int32_t Generation = 0;
    std::string Folder;
    int64_t UseCounter = 1;
    int32_t ActiveFetches = 0;
    std::string Error;
    bool AuthPaused = false;
    bool NotifyQueued = false;
    std::function<void(TTileCache*)> OnChange;
    std::string UserAgent = "VELM";
    int64_t MemoryBudget = 268435456;
    int64_t DiskBudget = 524288000;
    int64_t BytesWritten = 0;
    bool DiskTrimRunning = false;
    int32_t FetchTimeout = 10;
    std::atomic<int32_t> Downloads{0};
    int32_t Changes = 0;
    std::atomic<bool> ShuttingDown{false};
    int32_t RetryDelay = 30000;
    int64_t AuthRefusedAt = 0;
    std::string Notice;
    int64_t NextRetry = 0;
};

// The program-wide cache: the default disk folder and two workers, created on first use. At
// program end it gets 300 ms to stop and stays allocated when a worker is still busy.
TTileCache* GetTileCache();

// LOCALAPPDATA, else APPDATA, else XDG_CACHE_HOME (absolute), else ~/.cache; then "VELM/csempek/".
std::string DefaultTileCacheFolder();
std::string DiskTilePath(const TTileCache& cache, const std::string& sourceKey, int32_t z, int32_t x,
                         int32_t y);
// Creates the missing folders and writes through the atomic writer: a reader never sees a partly
// written tile. Never throws.
bool WriteTileFileAtomic(const std::string& path, const std::string& bytes);
// Adds the size of every tile file and leftover temporary file below folder (recursively) to
// total; other files are ignored. Unreadable folders add nothing.
void ScanDiskFolder(const std::string& folder, std::vector<TDiskEntry>* entries, int64_t& total);
// Removes the empty subfolders, deepest first; the folder itself stays.
void RemoveEmptyFolders(const std::string& folder);
