/*
 * Loads raster files on one worker thread into a chain of ever smaller levels and hands the
 * painter the level or full-resolution cut-out that suits its scale. RequestImage queues a path,
 * the worker decodes it, and Publish moves the result into the image under Lock; a queued
 * ImageDone then trims the cache and calls OnImageLoaded. AcquireView fills cut-outs from blocks
 * already decoded and asks the worker for the rest through AskArea. The queues, Current and the
 * State of cached images are shared under Lock, while dropped images and sources are freed after
 * it is released.
 */
#include "raster/uRasterCache.h"
#include "model/uErrors.h"

#include "model/uDiskCall.h"
#include "model/uModel.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <pthread.h>

namespace fs = std::filesystem;

namespace {

// Steady clock, so that LastUse values still compare rightly when the system time is changed.
uint64_t NowMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// The paint asks this long about a raster whose disk may stop answering; once a disk has not
// answered for as long, its other files are not waited for at all until it answers again.
constexpr int32_t RasterLookMs = 200;
// The file time of a raster whose disk did not answer in time.
constexpr int64_t UnknownFileTime = -2;

// Any stamp that changes when the file is rewritten; -1 for no regular file.
int64_t FileTimeOf(const std::string& path) {
    TDiskLook look;
    // No answer in time is kept apart from a missing file: RequestImage keeps a loaded image in
    // the first case and replaces it with a failed one in the second.
    if (!LookWithin(path, RasterLookMs, look)) return UnknownFileTime;
    if (!look.Found || !S_ISREG(look.State.st_mode)) return -1;
    const int64_t ns = int64_t(look.State.st_mtim.tv_sec) * 1000000000 + look.State.st_mtim.tv_nsec;
    // Times before 1970 are negative and could be mistaken for the markers -1 and -2, so they
    // become 0.
    return std::max<int64_t>(0, ns);
}

// Rounds up, for a of zero or more and b above zero: 10 over 4 gives (10 + 3) / 4 = 3, so a partly
// filled last cell gets a pixel too.
int32_t CeilDiv(int64_t a, int64_t b) {
    return static_cast<int32_t>((a + b - 1) / b);
}

// Cut-outs up to this many bytes are served from what the loader decodes; larger ones, which its
// block cache could not hold beside the margin, are read on the spot.
constexpr int64_t AsyncCutOutBytes = TiffBlockBudget / 4;

bool SameRect(const TPixelRect& a, const TPixelRect& b) {
    return a.X == b.X && a.Y == b.Y && a.W == b.W && a.H == b.H;
}

// The cut-out with a margin of a quarter of its longer side all round and half of its size more in
// the direction it moved since last, kept within what the block cache holds beside the view.
TPixelRect AreaAhead(const TPixelRect& cut, const TPixelRect& last) {
    const int32_t m = std::max(cut.W, cut.H) / 4;
    // A 400 x 200 cut at (1000, 1000) has m = 100 and becomes 600 x 400 at (900, 900). Had it
    // moved right, the width grows by 200 to 800; had it moved left, X also drops to 700. The
    // result is not clipped to the image.
    TPixelRect a{cut.X - m, cut.Y - m, cut.W + 2 * m, cut.H + 2 * m};
    if (last.W > 0 && last.H > 0) {
        // Twice the distance between the two centres, which avoids halves. Zooming about a fixed
        // centre gives 0 and so does not count as movement.
        const int64_t dx = (int64_t(cut.X) * 2 + cut.W) - (int64_t(last.X) * 2 + last.W);
        const int64_t dy = (int64_t(cut.Y) * 2 + cut.H) - (int64_t(last.Y) * 2 + last.H);
        if (dx < 0) a.X -= cut.W / 2;
        if (dx != 0) a.W += cut.W / 2;
        if (dy < 0) a.Y -= cut.H / 2;
        if (dy != 0) a.H += cut.H / 2;
    }
    if (int64_t(a.W) * a.H * 4 > AsyncCutOutBytes * 2) return cut;
    return a;
}

// Level pixels stand in for the full-resolution rectangle r (inside the image) of a cut-out at
// (x0, y0); level pixel (i, j) covers full-resolution pixels from (i f, j f), f a power of two.
void FillFromLevel(const TRasterLevel& level, const TPixelRect& r, int32_t x0, int32_t y0, uint32_t* dest,
                   int32_t destStride) {
    // The shift replaces a division by the factor: with factor 8 it is 3, and full-resolution
    // column 21 reads level column 2, which covers columns 16 to 23.
    const int32_t shift = std::countr_zero(uint32_t(level.Factor));
    for (int32_t y = r.Y; y < r.Y + r.H; ++y) {
        const uint32_t* src = level.Pixels.data() + size_t(y >> shift) * size_t(level.Width);
        // Moved back by x0 so that out can be indexed with the full-resolution x directly.
        uint32_t* out = dest + int64_t(y - y0) * destStride - x0;
        for (int32_t x = r.X; x < r.X + r.W; ++x) out[x] = src[x >> shift];
    }
}

} // namespace

// The first factor is the smallest power of two whose level fits RasterLevel0Bytes; each further
// level halves both sides until the longer one is at most 256. If 1000 x 600 fits at factor 1, the
// levels are 1000 x 600, 500 x 300 and 250 x 150. Pixels stay empty here; DecodeImage allocates
// them.
std::vector<TRasterLevel> PlanRasterLevels(int32_t w, int32_t h) {
    std::vector<TRasterLevel> levels;
    if (w < 1 || h < 1) return levels;
    int32_t f = 1;
    while (int64_t(CeilDiv(w, f)) * CeilDiv(h, f) * 4 > RasterLevel0Bytes) f *= 2;
    levels.push_back({f, CeilDiv(w, f), CeilDiv(h, f), {}});
    while (std::max(levels.back().Width, levels.back().Height) > 256) {
        const TRasterLevel& last = levels.back();
        // Halving with rounding up gives the same size as CeilDiv of the image side by the doubled
        // factor, so every level covers the whole image.
        levels.push_back({last.Factor * 2, (last.Width + 1) / 2, (last.Height + 1) / 2, {}});
    }
    return levels;
}

// Averages cells of f columns by the given rows into one output row, weighting colours by alpha so
// that transparent pixels do not tint the result. An opaque red and a fully transparent pixel give
// alpha (255 + 1) / 2 = 128 and red still 255.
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
        // A fully transparent cell has no colour weight, and the divisions by sa below would be by
        // zero.
        if (sa == 0) {
            dst[i] = 0;
            continue;
        }
        // Counts the pixels really summed: the last cell of a row may be narrower than f, and the
        // caller passes fewer rows for the last band.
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
    // WakeSet is set under the lock so that the worker either sees it before it sleeps or is
    // already waiting for the notification. The join then lasts until the decoding step in
    // progress returns.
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
    void DecodeArea(TRasterCache::TAreaJob job);
    // Cut-out areas go before loads, also between the bands of a long load: they are on screen.
    void ServeAreaJobs() {
        TRasterCache::TAreaJob job;
        while (!Terminated && Cache.NextAreaJob(job)) DecodeArea(std::move(job));
    }

    TRasterCache& Cache;
    pthread_t Thread{};
};

// Takes one load at a time and looks at the area jobs before each.
void TRasterWorker::Execute() {
    while (!Terminated) {
        ServeAreaJobs();
        if (TRasterImage* job = Cache.NextJob()) {
            DecodeImage(job);
            continue;
        }
        std::unique_lock<std::mutex> lock(Cache.Lock);
        // Requests set WakeSet under the same lock as they enter a queue, so one that arrives
        // after the queues were found empty ends this wait at once instead of being missed.
        Cache.Wake.wait_for(lock, std::chrono::milliseconds(200),
                            [&] { return Cache.WakeSet || Terminated; });
        Cache.WakeSet = false;
    }
}

// Works in steps: a true answer from DecodeMissing leads round the loop again, where shutdown, a
// dropped image and a newer job for the same source are noticed. The visible part comes first, the
// margin after it.
void TRasterWorker::DecodeArea(TRasterCache::TAreaJob job) {
    bool neededDone = false;
    // A source held by nobody else belongs to an image dropped meanwhile.
    while (!Terminated && job.Source.use_count() > 1) {
        // The view has moved on: its new visible part goes before the rest of the old margin.
        if (Cache.NewerAreaJob(job)) neededDone = false;
        if (!neededDone) {
            if (job.Source->DecodeMissing(job.Needed)) continue;
            neededDone = true;
            // Captures the cache and not this worker, since the call runs later on another thread.
            // It comes before the margin is decoded, so that the visible part need not wait for
            // it.
            if (job.Tell) Cache.Calls.Queue([cache = &Cache] { cache->ImageDone(); });
        }
        if (!job.Source->DecodeMissing(job.Ahead)) break;
    }
    job.Source.reset(); // not under the lock: it may be the last owner
    Cache.AreaJobDone();
}

// Builds everything in a local result without holding the lock, so that painting goes on during a
// long load. The pointer stays valid meanwhile: RequestImage and Trim leave loading images alone,
// and Clear turns the current one into an orphan.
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
            // Only f full-width rows are held at full resolution at a time, however tall the image
            // is.
            TPixelArray band(size_t(w) * size_t(f));
            for (int32_t y = 0; y < h && !Terminated; y += f) {
                ServeAreaJobs();
                // With a height of 10 and a factor of 4 the bands have 4, 4 and 2 rows, and the
                // last level row averages just those 2.
                const int32_t n = std::min(f, h - y);
                src->ReadRegion(0, y, w, n, band.data(), w);
                DownsampleRows(band.data(), w, w, n, f, l0.Pixels.data() + size_t(y / f) * l0.Width);
            }
        }
        for (size_t i = 1; i < result.Levels.size() && !Terminated; ++i) {
            const TRasterLevel& prev = result.Levels[i - 1];
            TRasterLevel& cur = result.Levels[i];
            cur.Pixels.assign(size_t(cur.Width) * size_t(cur.Height), 0);
            // Each level is made from the one before it, so the file is read only once. At an odd
            // height the last pair has a single row.
            for (int32_t y = 0; y < prev.Height; y += 2)
                DownsampleRows(prev.Pixels.data() + size_t(y) * prev.Width, prev.Width, prev.Width,
                               std::min(2, prev.Height - y), 2,
                               cur.Pixels.data() + size_t(y / 2) * cur.Width);
        }
        result.Width = w;
        result.Height = h;
        result.GeoRef = src->GeoRef;
        // At factor 1 the first level already is the full-resolution image, so the file is not
        // needed again. Otherwise AcquireView reads cut-outs from the source, which is kept.
        if (f == 1)
            src.reset();
        else
            src->ReleaseCache();
    } catch (const std::exception& e) {
        failed = true;
        error = ExceptionText(e);
        src.reset();
    } catch (...) {
        failed = true;
        error = "A raszterkép nem olvasható be: " + path;
        src.reset();
    }
    // Failures are published as well, since waiters and the Current mark depend on it. On shutdown
    // no call is queued.
    Cache.Publish(img, std::move(src), std::move(result), failed, error, !Terminated);
}

// ---------------------------------------------------------------------------------------------

TRasterImage::~TRasterImage() = default;

// An image without a cache, such as the loader's local result, is not shared, so it needs no lock.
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
    // Also ends for an image that is in no queue, because nothing would ever change its state. A
    // negative timeout counts as 0, which still tests the condition once.
    Cache->Published.wait_until(lock, deadline, [&] { return State != rsLoading || !Pending; });
    return State == rsReady;
}

// Counts 4 bytes a pixel. Region counts with its full allocated size, which can exceed the current
// cut-out because it never shrinks.
int64_t TRasterImage::MemorySize() const {
    int64_t n = int64_t(Region.size()) * 4;
    for (const auto& l : Levels) n += int64_t(l.Pixels.size()) * 4;
    if (Source) n += Source->MemoryUsed();
    return n;
}

// The rectangle is in full-resolution pixels with x2 and y2 exclusive, and scale is the number of
// them per shown pixel. The view points into Levels or Region, so it holds only until the next
// cut-out of this image or until the image is dropped.
bool TRasterImage::AcquireView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double scale,
                               TRasterView& view, bool complete) {
    view = TRasterView{};
    if (GetState() != rsReady || Levels.empty()) return false;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, Width);
    y2 = std::min(y2, Height);
    if (x2 <= x1 || y2 <= y1) return false;
    // Both marks keep the image from Trim: UseStamp shields it for now, LastUse orders the
    // candidates later.
    LastUse = NowMs();
    if (Cache) UseStamp = Cache->Stamp;
    // The coarsest level no coarser than the scale wins: with factors 4, 8 and 16 a scale of 10
    // takes 8. At scale 1 none qualifies and the index stays 0, which leads to the full-resolution
    // cut-out below.
    size_t chosen = 0;
    for (size_t i = 0; i < Levels.size(); ++i)
        if (Levels[i].Factor <= scale) chosen = i;
    const TRasterLevel& level = Levels[chosen];
    const int64_t w = x2 - x1, h = y2 - y1;
    if (chosen == 0 && level.Factor > 1 && scale < level.Factor && Source && w * h <= RasterRegionPixels) {
        const bool held = RegionX == x1 && RegionY == y1 && RegionW == w && RegionH == h && RegionComplete;
        // When the caller accepts an incomplete view, the cut-out is small enough and a worker
        // runs, nothing is read here. A false answer falls through to the blocking read.
        if (!held && !complete && w * h * 4 <= AsyncCutOutBytes && Cache && Cache->EnsureWorker() &&
            CutOutFromDecoded(x1, y1, int32_t(w), int32_t(h), level, view))
            return view.Pixels != nullptr;
        if (!held) {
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
            RegionComplete = true;
        }
        view = {Region.data(), int32_t(w), int32_t(h), int32_t(w), x1, y1, 1};
        return true;
    }
    if (level.Pixels.empty() || level.Width <= 0 || level.Height <= 0) return false;
    view = {level.Pixels.data(), level.Width, level.Height, level.Width, 0, 0, level.Factor};
    return true;
}

// Fills Region from the blocks already decoded, orders the rest from the worker and covers the
// gaps with level pixels. False means that the source cannot serve the cut-out this way.
bool TRasterImage::CutOutFromDecoded(int32_t x1, int32_t y1, int32_t w, int32_t h, const TRasterLevel& level,
                                     TRasterView& view) {
    const TRasterView coarse{level.Pixels.data(), level.Width, level.Height, level.Width, 0, 0,
                             level.Factor,        false};
    if (Region.size() < size_t(w) * size_t(h)) Region.resize(size_t(w) * size_t(h));
    // Region is about to be overwritten; with zero sizes AcquireView cannot take it for a held
    // cut-out if this method leaves early.
    RegionW = RegionH = 0;
    std::vector<TPixelRect> missing;
    const int32_t decodable = Source->ReadDecoded(x1, y1, w, h, Region.data(), w, missing);
    if (decodable < 0) return false;
    const TPixelRect cut{x1, y1, w, h};
    // An unchanged cut-out with nothing left to decode asks for nothing. One that moved is still
    // asked for because of its margin, but without Tell, so that no ImageDone follows when nothing
    // visible changes.
    if (decodable > 0 || !SameRect(cut, LastAsked)) {
        Cache->AskArea({Source, cut, AreaAhead(cut, LastAsked), decodable > 0});
        LastAsked = cut;
    }
    int64_t lacking = 0;
    // The comparison with the whole area below relies on rectangles that do not overlap, since a
    // shared pixel would count twice.
    for (const TPixelRect& m : missing) lacking += int64_t(m.W) * m.H;
    if (!missing.empty()) ++StandInViews;
    if (lacking == int64_t(w) * h) {
        // Nothing of it decoded yet: the level as it is, without copying.
        view = coarse;
        return true;
    }
    for (const TPixelRect& m : missing) FillFromLevel(level, m, x1, y1, Region.data(), w);
    RegionX = x1;
    RegionY = y1;
    RegionW = w;
    RegionH = h;
    RegionComplete = missing.empty();
    view = {Region.data(), w, h, w, x1, y1, 1, RegionComplete};
    return true;
}

// ---------------------------------------------------------------------------------------------

TRasterCache::TRasterCache() = default;

// The thread goes first because it uses the queues and images. The queued calls hold a pointer to
// this cache, so they are removed before its members go.
TRasterCache::~TRasterCache() {
    Worker.reset();
    Calls.RemoveQueued();
    Queue.clear();
    Images.clear();
}

// The cache keeps ownership of the returned image, and the pointer lasts until the image is
// replaced, trimmed or cleared. Failure is reported through its state; only an empty path gives
// nullptr. A failed image is tried again once its file time differs, for example from -1 to a real
// time, and not on every request.
TRasterImage* TRasterCache::RequestImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const int64_t fileTime = FileTimeOf(path);
    if (auto it = Images.find(path); it != Images.end()) {
        TRasterImage* img = it->second.get();
        img->UseStamp = Stamp;
        // A silent disk changes nothing: what was loaded stays on the screen.
        if (img->FileTime == fileTime || img->GetState() == rsLoading || fileTime == UnknownFileTime)
            return img;
        // Declared outside the lock's block so that the old image, perhaps with large buffers, is
        // freed after the lock is released. Earlier pointers to it end here.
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
        if (fileTime == UnknownFileTime) {
            // Not handed to the loader, which would wait for the disk with every other image.
            img->State = rsFailed;
            img->ErrorText = "A fájl lemeze nem válaszol: " + path;
        } else if (fileTime < 0) {
            img->State = rsFailed;
            img->ErrorText = "A fájl nem található: " + path;
        } else {
            // The queue holds plain pointers, so a queued image must stay in Images; its loading
            // state keeps RequestImage and Trim from removing it.
            Queue.push_back(img);
            img->Pending = true;
            WakeSet = true;
        }
    }
    // Covers both markers: these images have already failed and need no thread.
    if (fileTime < 0) return img;
    if (!EnsureWorker()) {
        // Without a loader thread nothing would ever load: fail what waits instead.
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

// The thread is created at the first need. One that could not start is thrown away, so the next
// call tries again.
bool TRasterCache::EnsureWorker() {
    if (!Worker) Worker = std::make_unique<TRasterWorker>(*this);
    if (Worker->Started) return true;
    Worker.reset();
    return false;
}

// Keeps at most one waiting job per source: while the view is dragged, a new area replaces the old
// one at its place in the queue instead of adding to a backlog.
void TRasterCache::AskArea(TAreaJob job) {
    std::shared_ptr<TRasterSource> replaced; // freed outside the lock
    {
        std::lock_guard<std::mutex> guard(Lock);
        auto it = std::find_if(AreaJobs.begin(), AreaJobs.end(),
                               [&](const TAreaJob& j) { return j.Source == job.Source; });
        if (it != AreaJobs.end()) {
            replaced = std::move(it->Source);
            *it = std::move(job);
        } else {
            AreaJobs.push_back(std::move(job));
        }
        WakeSet = true;
    }
    Wake.notify_one();
}

bool TRasterCache::NextAreaJob(TAreaJob& job) {
    std::lock_guard<std::mutex> guard(Lock);
    if (AreaJobs.empty()) return false;
    job = std::move(AreaJobs.front());
    AreaJobs.pop_front();
    // Set under the same lock as the removal, so that WaitIdle never finds the queue empty while
    // the job taken from it is unnoticed.
    AreaBusy = true;
    return true;
}

// Lets the running job move to a newer area of its own source. Both jobs hold the same source, so
// the assignment cannot free it under the lock.
bool TRasterCache::NewerAreaJob(TAreaJob& job) {
    std::lock_guard<std::mutex> guard(Lock);
    auto it = std::find_if(AreaJobs.begin(), AreaJobs.end(),
                           [&](const TAreaJob& j) { return j.Source == job.Source; });
    if (it == AreaJobs.end()) return false;
    job = std::move(*it);
    AreaJobs.erase(it);
    return true;
}

void TRasterCache::AreaJobDone() {
    {
        std::lock_guard<std::mutex> guard(Lock);
        AreaBusy = false;
    }
    Published.notify_all();
}

// Idle means that no load or area job is queued or running. Publish and AreaJobDone wake this
// wait.
bool TRasterCache::WaitIdle(int32_t timeoutMs) const {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    std::unique_lock<std::mutex> lock(Lock);
    return Published.wait_until(lock, deadline,
                                [&] { return Queue.empty() && !Current && AreaJobs.empty() && !AreaBusy; });
}

TRasterImage* TRasterCache::NextJob() {
    std::lock_guard<std::mutex> guard(Lock);
    if (Queue.empty()) return nullptr;
    // Marks the image the worker is writing for, which tells Clear not to destroy it.
    Current = Queue.front();
    Queue.pop_front();
    return Current;
}

// The only place where a load's result reaches the shared image. All fields change under one lock,
// so whoever sees rsReady also sees the levels and the source.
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
        // Clear let go of this image while it was loading, so ownership ends here. The pointer was
        // declared before the lock's block and deletes the image after it.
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

// Drops one image a round, the least recently used first, and sums the memory again until the
// budget holds. The victim is destroyed at the end of the round, outside the lock.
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
                // Images used at the current or the previous stamp stay: with Stamp 7 only those
                // at 5 or lower may go. Loading images stay because the worker still refers to
                // them.
                if (img.State == rsReady && img.UseStamp + 1 < Stamp &&
                    (pick == Images.end() || img.LastUse < pick->second->LastUse))
                    pick = it;
            }
            // Without a candidate the cache stays over its budget rather than drop an image in
            // use.
            if (sum <= RasterCacheBytes || pick == Images.end()) return;
            victim = std::move(pick->second);
            Images.erase(pick);
        }
    }
}

// Everything is swapped into locals declared before the lock's block, so the pixels and sources
// are freed after it.
void TRasterCache::Clear() {
    std::map<std::string, std::unique_ptr<TRasterImage>> dropped;
    std::deque<TAreaJob> areas;
    {
        std::lock_guard<std::mutex> guard(Lock);
        Queue.clear();
        areas.swap(AreaJobs);
        // The worker still holds a pointer to this image, so the map gives it up without deleting
        // it, and Publish does that when the load ends.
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
    // Opened before ent is touched, so an exception leaves the entity as it was.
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
    // Without a georeference the image is centred in the view at 80 percent of the largest size
    // that fits. A view of 0 to 100 both ways and a 200 x 100 image give s = 0.4, C = 10 and F =
    // 70: x runs from 10 to 90, y from 70 down to 30.
    double s = std::min((maxY - minY) / ent.H, (maxX - minX) / ent.W) * 0.8;
    // Written as a negation so that NaN is caught along with the zero or negative size of an empty
    // view.
    if (!(s > 0)) s = 1;
    ent.A = s;
    ent.B = 0;
    ent.D = 0;
    ent.E = -s;
    ent.C = (minX + maxX - ent.W * s) / 2;
    ent.F = (minY + maxY + ent.H * s) / 2;
    return false;
}

// A georeferenced file brings its own placement; any other takes over the area of the old image.
void ReplaceRasterEntFile(TRasterEnt& ent, const std::string& path) {
    std::unique_ptr<TRasterSource> src(OpenRasterFile(path));
    if (src->GeoRef.Valid) {
        const TRasterGeoRef& g = src->GeoRef;
        ent.A = g.A, ent.B = g.B, ent.C = g.C, ent.D = g.D, ent.E = g.E, ent.F = g.F;
    } else if (ent.W > 0 && ent.H > 0) {
        // A and D belong to a step of one column, B and E to one row. Going from 200 to 400
        // columns gives sx = 0.5, so A falls from 0.4 to 0.2 and the width stays 80. C and F keep
        // the corner in place.
        const double sx = double(ent.W) / src->Width, sy = double(ent.H) / src->Height;
        ent.A *= sx;
        ent.D *= sx;
        ent.B *= sy;
        ent.E *= sy;
    }
    ent.Path = ExpandRasterPath(path);
    // Overwritten only now, because the scaling above needs the old size.
    ent.W = src->Width;
    ent.H = src->Height;
}
