#include "raster/uRasterCache.h"

#include "model/uModel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <pthread.h>

namespace fs = std::filesystem;

namespace {

uint64_t NowMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// Any stamp that changes when the file is rewritten; -1 for no regular file.
int64_t FileTimeOf(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::path(path);
    if (!fs::is_regular_file(p, ec)) return -1;
    const auto t = fs::last_write_time(p, ec);
    if (ec) return -1;
    // file_clock's epoch lies in the future here: count from the system clock's instead.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::file_clock::to_sys(t).time_since_epoch());
    return std::max<int64_t>(0, static_cast<int64_t>(ns.count()));
}

int32_t CeilDiv(int64_t a, int64_t b) {
    return static_cast<int32_t>((a + b - 1) / b);
}

} // namespace

std::vector<TRasterLevel> PlanRasterLevels(int32_t w, int32_t h) {
    std::vector<TRasterLevel> levels;
    if (w < 1 || h < 1) return levels;
    int32_t f = 1;
    while (int64_t(CeilDiv(w, f)) * CeilDiv(h, f) * 4 > RasterLevel0Bytes) f *= 2;
    levels.push_back({f, CeilDiv(w, f), CeilDiv(h, f), {}});
    while (std::max(levels.back().Width, levels.back().Height) > 256) {
        const TRasterLevel& last = levels.back();
        levels.push_back({last.Factor * 2, (last.Width + 1) / 2, (last.Height + 1) / 2, {}});
    }
    return levels;
}

void DownsampleRows(const uint32_t* src, int32_t srcWidth, int32_t srcStride, int32_t rows, int32_t f,
                    uint32_t* dst) {
    const int32_t outWidth = CeilDiv(srcWidth, f);
    for (int32_t i = 0; i < outWidth; ++i) {
        const int32_t c0 = i * f, c1 = std::min(c0 + f, srcWidth);
        uint64_t sa = 0, sr = 0, sg = 0, sb = 0;
        for (int32_t r = 0; r < rows; ++r) {
            const uint32_t* p = src + int64_t(r) * srcStride;
            for (int32_t c = c0; c < c1; ++c) {
                const uint32_t v = p[c];
                const uint32_t a = v >> 24;
                sa += a;
                sr += a * ((v >> 16) & 0xFF);
                sg += a * ((v >> 8) & 0xFF);
                sb += a * (v & 0xFF);
            }
        }
        if (sa == 0) {
            dst[i] = 0;
            continue;
        }
        const uint64_t n = uint64_t(c1 - c0) * uint64_t(rows);
        const uint32_t a = static_cast<uint32_t>((sa + n / 2) / n);
        const auto ch = [&](uint64_t s) { return static_cast<uint32_t>((s + sa / 2) / sa); };
        dst[i] = a << 24 | ch(sr) << 16 | ch(sg) << 8 | ch(sb);
    }
}

// ---------------------------------------------------------------------------------------------

class TRasterWorker {
public:
    explicit TRasterWorker(TRasterCache& cache) : Cache(cache) {
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, size_t(4) << 20);
        Started = pthread_create(&Thread, &attr, &TRasterWorker::Run, this) == 0;
        pthread_attr_destroy(&attr);
    }
    ~TRasterWorker() {
        Terminated = true;
        {
            std::lock_guard<std::mutex> guard(Cache.Lock);
            Cache.WakeSet = true;
        }
        Cache.Wake.notify_all();
        if (Started) pthread_join(Thread, nullptr);
    }
    TRasterWorker(const TRasterWorker&) = delete;
    TRasterWorker& operator=(const TRasterWorker&) = delete;

    std::atomic<bool> Terminated{false};
    bool Started = false;

private:
    static void* Run(void* self) {
        static_cast<TRasterWorker*>(self)->Execute();
        return nullptr;
    }
    void Execute();
    void DecodeImage(TRasterImage* img);

    TRasterCache& Cache;
    pthread_t Thread{};
};

void TRasterWorker::Execute() {
    while (!Terminated) {
        if (TRasterImage* job = Cache.NextJob()) {
            DecodeImage(job);
            continue;
        }
        std::unique_lock<std::mutex> lock(Cache.Lock);
        Cache.Wake.wait_for(lock, std::chrono::milliseconds(200),
                            [&] { return Cache.WakeSet || Terminated; });
        Cache.WakeSet = false;
    }
}

void TRasterWorker::DecodeImage(TRasterImage* img) {
    std::string path;
    {
        std::lock_guard<std::mutex> guard(Cache.Lock);
        path = img->Path;
    }
    std::unique_ptr<TRasterSource> src;
    TRasterImage result;
    bool failed = false;
    std::string error;
    try {
        src.reset(OpenRasterFile(path));
        const int32_t w = src->Width, h = src->Height;
        result.Levels = PlanRasterLevels(w, h);
        TRasterLevel& l0 = result.Levels[0];
        l0.Pixels.assign(size_t(l0.Width) * size_t(l0.Height), 0);
        const int32_t f = l0.Factor;
        if (f == 1) {
            src->ReadRegion(0, 0, w, h, l0.Pixels.data(), w);
        } else {
            TPixelArray band(size_t(w) * size_t(f));
            for (int32_t y = 0; y < h && !Terminated; y += f) {
                const int32_t n = std::min(f, h - y);
                src->ReadRegion(0, y, w, n, band.data(), w);
                DownsampleRows(band.data(), w, w, n, f, l0.Pixels.data() + size_t(y / f) * l0.Width);
            }
        }
        for (size_t i = 1; i < result.Levels.size() && !Terminated; ++i) {
            const TRasterLevel& prev = result.Levels[i - 1];
            TRasterLevel& cur = result.Levels[i];
            cur.Pixels.assign(size_t(cur.Width) * size_t(cur.Height), 0);
            for (int32_t y = 0; y < prev.Height; y += 2)
                DownsampleRows(prev.Pixels.data() + size_t(y) * prev.Width, prev.Width, prev.Width,
                               std::min(2, prev.Height - y), 2,
                               cur.Pixels.data() + size_t(y / 2) * cur.Width);
        }
        result.Width = w;
        result.Height = h;
        result.GeoRef = src->GeoRef;
        if (f == 1)
            src.reset();
        else
            src->ReleaseCache();
    } catch (const std::exception& e) {
        failed = true;
        error = e.what();
        src.reset();
    } catch (...) {
        failed = true;
        error = "A raszterkép nem olvasható be: " + path;
        src.reset();
    }
    Cache.Publish(img, std::move(src), std::move(result), failed, error, !Terminated);
}

// ---------------------------------------------------------------------------------------------

TRasterImage::~TRasterImage() = default;

int32_t TRasterImage::GetState() const {
    if (!Cache) return State;
    std::lock_guard<std::mutex> guard(Cache->Lock);
    return State;
}

bool TRasterImage::WaitReady(int32_t timeoutMs) const {
    if (!Cache) return State == rsReady;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    std::unique_lock<std::mutex> lock(Cache->Lock);
    Cache->Published.wait_until(lock, deadline, [&] { return State != rsLoading || !Pending; });
    return State == rsReady;
}

int64_t TRasterImage::MemorySize() const {
    int64_t n = int64_t(Region.size()) * 4;
    for (const auto& l : Levels) n += int64_t(l.Pixels.size()) * 4;
    if (Source) n += Source->MemoryUsed();
    return n;
}

bool TRasterImage::AcquireView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double scale,
                               TRasterView& view) {
    view = TRasterView{};
    if (GetState() != rsReady || Levels.empty()) return false;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, Width);
    y2 = std::min(y2, Height);
    if (x2 <= x1 || y2 <= y1) return false;
    LastUse = NowMs();
    if (Cache) UseStamp = Cache->Stamp;
    size_t chosen = 0;
    for (size_t i = 0; i < Levels.size(); ++i)
        if (Levels[i].Factor <= scale) chosen = i;
    const TRasterLevel& level = Levels[chosen];
    const int64_t w = x2 - x1, h = y2 - y1;
    if (chosen == 0 && level.Factor > 1 && scale < level.Factor && Source && w * h <= RasterRegionPixels) {
        if (!(RegionX == x1 && RegionY == y1 && RegionW == w && RegionH == h)) {
            if (Region.size() < size_t(w * h)) Region.resize(size_t(w * h));
            RegionW = RegionH = 0; // a failed read leaves no stale rectangle behind
            try {
                Source->ReadRegion(x1, y1, int32_t(w), int32_t(h), Region.data(), int32_t(w));
            } catch (const std::exception&) {
                // A file damaged since loading: the reduced level still shows.
                view = {level.Pixels.data(), level.Width, level.Height, level.Width, 0, 0, level.Factor};
                return !level.Pixels.empty();
            }
            RegionX = x1;
            RegionY = y1;
            RegionW = int32_t(w);
            RegionH = int32_t(h);
        }
        view = {Region.data(), int32_t(w), int32_t(h), int32_t(w), x1, y1, 1};
        return true;
    }
    if (level.Pixels.empty() || level.Width <= 0 || level.Height <= 0) return false;
    view = {level.Pixels.data(), level.Width, level.Height, level.Width, 0, 0, level.Factor};
    return true;
}

// ---------------------------------------------------------------------------------------------

TRasterCache::TRasterCache() = default;

TRasterCache::~TRasterCache() {
    Worker.reset();
    Calls.RemoveQueued();
    Queue.clear();
    Images.clear();
}

TRasterImage* TRasterCache::RequestImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const int64_t fileTime = FileTimeOf(path);
    if (auto it = Images.find(path); it != Images.end()) {
        TRasterImage* img = it->second.get();
        img->UseStamp = Stamp;
        if (img->FileTime == fileTime || img->GetState() == rsLoading) return img;
        std::unique_ptr<TRasterImage> old;
        {
            std::lock_guard<std::mutex> guard(Lock);
            old = std::move(it->second);
            Images.erase(it);
        }
    }
    auto owned = std::make_unique<TRasterImage>();
    TRasterImage* img = owned.get();
    img->Path = path;
    img->FileTime = fileTime;
    img->LastUse = NowMs();
    img->UseStamp = Stamp;
    img->Cache = this;
    {
        std::lock_guard<std::mutex> guard(Lock);
        Images.emplace(path, std::move(owned));
        if (fileTime < 0) {
            img->State = rsFailed;
            img->ErrorText = "A fájl nem található: " + path;
        } else {
            Queue.push_back(img);
            img->Pending = true;
            WakeSet = true;
        }
    }
    if (fileTime < 0) return img;
    if (!Worker) Worker = std::make_unique<TRasterWorker>(*this);
    if (!Worker->Started) {
        // Without a loader thread nothing would ever load: fail what waits instead.
        Worker.reset();
        std::lock_guard<std::mutex> guard(Lock);
        for (TRasterImage* queued : Queue) {
            queued->Pending = false;
            queued->State = rsFailed;
            queued->ErrorText = "A raszterkép nem olvasható be: " + queued->Path;
        }
        Queue.clear();
        return img;
    }
    Wake.notify_one();
    return img;
}

TRasterImage* TRasterCache::NextJob() {
    std::lock_guard<std::mutex> guard(Lock);
    if (Queue.empty()) return nullptr;
    Current = Queue.front();
    Queue.pop_front();
    return Current;
}

void TRasterCache::Publish(TRasterImage* img, std::unique_ptr<TRasterSource> src, TRasterImage&& result,
                           bool failed, const std::string& error, bool tell) {
    std::unique_ptr<TRasterImage> orphan;
    {
        std::lock_guard<std::mutex> guard(Lock);
        if (failed) {
            img->ErrorText = error;
            img->State = rsFailed;
        } else {
            img->Width = result.Width;
            img->Height = result.Height;
            img->GeoRef = result.GeoRef;
            img->Levels = std::move(result.Levels);
            img->Source = std::move(src);
            img->State = rsReady;
        }
        img->Pending = false;
        if (img->Orphan) orphan.reset(img);
        Current = nullptr;
        // Queued before waiters wake, so that whoever saw the result can run the call.
        if (tell) Calls.Queue([this] { ImageDone(); });
    }
    Published.notify_all();
}

void TRasterCache::ImageDone() {
    Trim();
    if (OnImageLoaded) OnImageLoaded(*this);
}

void TRasterCache::Trim() {
    for (;;) {
        std::unique_ptr<TRasterImage> victim;
        {
            std::lock_guard<std::mutex> guard(Lock);
            if (Images.size() <= 1) return;
            int64_t sum = 0;
            auto pick = Images.end();
            for (auto it = Images.begin(); it != Images.end(); ++it) {
                const TRasterImage& img = *it->second;
                sum += img.MemorySize();
                if (img.State == rsReady && img.UseStamp + 1 < Stamp &&
                    (pick == Images.end() || img.LastUse < pick->second->LastUse))
                    pick = it;
            }
            if (sum <= RasterCacheBytes || pick == Images.end()) return;
            victim = std::move(pick->second);
            Images.erase(pick);
        }
    }
}

void TRasterCache::Clear() {
    std::map<std::string, std::unique_ptr<TRasterImage>> dropped;
    {
        std::lock_guard<std::mutex> guard(Lock);
        Queue.clear();
        if (Current) {
            for (auto& [path, img] : Images)
                if (img.get() == Current) {
                    img->Orphan = true;
                    (void)img.release();
                }
        }
        dropped.swap(Images);
    }
}

TRasterCache& RasterCache() {
    static TRasterCache cache;
    return cache;
}

// ---------------------------------------------------------------------------------------------

bool InitRasterEntFromFile(TRasterEnt& ent, const std::string& path, const double viewRect[4]) {
    std::unique_ptr<TRasterSource> src(OpenRasterFile(path));
    ent.Path = ExpandRasterPath(path);
    ent.W = src->Width;
    ent.H = src->Height;
    if (src->GeoRef.Valid) {
        const TRasterGeoRef& g = src->GeoRef;
        ent.A = g.A, ent.B = g.B, ent.C = g.C, ent.D = g.D, ent.E = g.E, ent.F = g.F;
        return true;
    }
    const double minX = viewRect[0], minY = viewRect[1], maxX = viewRect[2], maxY = viewRect[3];
    double s = std::min((maxY - minY) / ent.H, (maxX - minX) / ent.W) * 0.8;
    if (!(s > 0)) s = 1;
    ent.A = s;
    ent.B = 0;
    ent.D = 0;
    ent.E = -s;
    ent.C = (minX + maxX - ent.W * s) / 2;
    ent.F = (minY + maxY + ent.H * s) / 2;
    return false;
}

void ReplaceRasterEntFile(TRasterEnt& ent, const std::string& path) {
    std::unique_ptr<TRasterSource> src(OpenRasterFile(path));
    if (src->GeoRef.Valid) {
        const TRasterGeoRef& g = src->GeoRef;
        ent.A = g.A, ent.B = g.B, ent.C = g.C, ent.D = g.D, ent.E = g.E, ent.F = g.F;
    } else if (ent.W > 0 && ent.H > 0) {
        const double sx = double(ent.W) / src->Width, sy = double(ent.H) / src->Height;
        ent.A *= sx;
        ent.D *= sx;
        ent.B *= sy;
        ent.E *= sy;
    }
    ent.Path = ExpandRasterPath(path);
    ent.W = src->Width;
    ent.H = src->Height;
}
