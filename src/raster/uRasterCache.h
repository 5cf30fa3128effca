#pragma once
// The program-wide cache of decoded raster images: one image per file path, held as a pyramid of
// reduced 32-bit pictures (0xAARRGGBB, rows top-down), handed to the painter at the level that
// suits the output, or as a full-resolution cut-out from the kept source when zoomed in closer.
// Files are decoded on one loader thread; the GUI thread is told through a queued call.
#include "platform/uAsyncCalls.h"
#include "raster/uRasterFile.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TRasterEnt;

enum TRasterState : int32_t { rsLoading = 0, rsReady = 1, rsFailed = 2 };

struct TRasterLevel {
    int32_t Factor = 1; // full-resolution pixels per level pixel, a power of two
    int32_t Width = 0;
    int32_t Height = 0;
    TPixelArray Pixels; // Width x Height, stride Width
};

// What a drawer receives: view pixel (u, v) is full-resolution pixel (X + u Factor, Y + v Factor).
struct TRasterView {
    const uint32_t* Pixels = nullptr;
    int32_t Width = 0, Height = 0, Stride = 0;
    int32_t X = 0, Y = 0;
    int32_t Factor = 1;
    // False while part of a full-resolution cut-out stands in from a coarser level: the loader is
    // decoding the rest and tells through OnImageLoaded when it has.
    bool Complete = true;
};

// Level 0 stays within this many bytes; larger pictures are reduced by a power of two.
constexpr int64_t RasterLevel0Bytes = 268435456;
// Full-resolution cut-outs above this many pixels fall back to level 0.
constexpr int64_t RasterRegionPixels = 50331648;
// The cache is trimmed towards this many bytes when a load finishes.
constexpr int64_t RasterCacheBytes = 1610612736;

// The levels a picture of w x h gets: factor, width and height filled, no pixels.
std::vector<TRasterLevel> PlanRasterLevels(int32_t w, int32_t h);
// Box reduction of rows full rows of src by f; output pixel i covers columns i f .. i f + f - 1.
// Alpha-weighted, so transparent pixels do not darken their neighbours.
void DownsampleRows(const uint32_t* src, int32_t srcWidth, int32_t srcStride, int32_t rows, int32_t f,
                    uint32_t* dst);

class TRasterCache;

class TRasterImage {
public:
    ~TRasterImage();

    std::string Path;
    int64_t FileTime = -1; // the file's modification stamp when requested; -1: no file
    int32_t State = rsLoading;
    std::string ErrorText;
    int32_t Width = 0, Height = 0; // full resolution, valid once ready
    TRasterGeoRef GeoRef;
    std::vector<TRasterLevel> Levels; // finest first
    // The open reader, kept only when level 0 is reduced. After publication the GUI thread cuts
    // out of it while the loader decodes ahead; a decode in progress holds it past the image.
    std::shared_ptr<TRasterSource> Source;
    TPixelArray Region;
    int32_t RegionX = 0, RegionY = 0, RegionW = 0, RegionH = 0;
    bool RegionComplete = false; // false: parts of the region stand in from level 0
    int64_t StandInViews = 0;    // cut-outs handed out incomplete, for the benches
    uint64_t LastUse = 0;        // monotonic milliseconds
    uint64_t UseStamp = 0;
    TRasterCache* Cache = nullptr;

    int32_t GetState() const;
    // Waits (monotonic clock) until the image is no longer loading or timeoutMs passed; true when
    // it is ready.
    bool WaitReady(int32_t timeoutMs) const;
    // See the painter: the coarsest level whose factor is at most scale, or a full-resolution
    // cut-out of (x1, y1) - (x2, y2) when level 0 is reduced and scale asks for more. A complete
    // cut-out decodes what it lacks on the calling thread. Otherwise (painting a window) it returns
    // at once: what is not decoded yet stands in from level 0 and is asked of the loader, together
    // with a margin ahead in the direction the view moves.
    bool AcquireView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double scale, TRasterView& view,
                     bool complete = true);
    int64_t MemorySize() const;

private:
    friend class TRasterCache;
    // False when the source cannot serve the cut-out from what the loader decodes.
    bool CutOutFromDecoded(int32_t x1, int32_t y1, int32_t w, int32_t h, const TRasterLevel& level,
                           TRasterView& view);
    bool Orphan = false;  // cleared from the cache while decoding: freed when published
    TPixelRect LastAsked; // the cut-out of the last request to the loader
    // Queued or being decoded: the loader will publish it. A loading image that nobody will
    // publish is not waited for.
    bool Pending = false;
};

class TRasterWorker;

class TRasterCache {
public:
    TRasterCache();
    ~TRasterCache();
    TRasterCache(const TRasterCache&) = delete;
    TRasterCache& operator=(const TRasterCache&) = delete;

    // Keyed by the path exactly as the raster object stores it; owns the images. Only the GUI
    // thread changes it.
    std::map<std::string, std::unique_ptr<TRasterImage>> Images;
    uint64_t Stamp = 0;
    mutable std::mutex Lock;
    // Called on the GUI thread after a load finished and the cache was trimmed.
    std::function<void(TRasterCache&)> OnImageLoaded;

    // Nil for an empty path. A file whose time stamp changed since is looked at again.
    TRasterImage* RequestImage(const std::string& path);
    void AdvanceStamp() { ++Stamp; }
    // GUI thread, queued by the loader after each load.
    void ImageDone();
    void Trim();
    // Drops every image; one still decoding is freed when its decode is published.
    void Clear();
    // Waits (monotonic clock) until the loader has nothing queued or in hand: no load and no
    // cut-out area; false when timeoutMs passed first.
    bool WaitIdle(int32_t timeoutMs) const;

private:
    friend class TRasterWorker;
    friend class TRasterImage;
    // What a cut-out asks of the loader: the blocks of Needed, then those of Ahead. One per source;
    // a newer request replaces the older. Tell: a stand-in is on screen, repaint when Needed is in.
    struct TAreaJob {
        std::shared_ptr<TRasterSource> Source;
        TPixelRect Needed, Ahead;
        bool Tell = false;
    };
    bool EnsureWorker();
    void AskArea(TAreaJob job);
    bool NextAreaJob(TAreaJob& job);
    bool NewerAreaJob(TAreaJob& job);
    void AreaJobDone();
    TRasterImage* NextJob();
    void Publish(TRasterImage* img, std::unique_ptr<TRasterSource> src, TRasterImage&& result, bool failed,
                 const std::string& error, bool tell);

    std::deque<TRasterImage*> Queue;
    TRasterImage* Current = nullptr; // being decoded
    std::deque<TAreaJob> AreaJobs;
    bool AreaBusy = false; // the loader decodes a cut-out area
    std::condition_variable Wake;
    bool WakeSet = false;
    mutable std::condition_variable Published;
    std::unique_ptr<TRasterWorker> Worker;
    TAsyncCallOwner Calls;
};

TRasterCache& RasterCache();

// Fills a new raster object from its file; true when the file carries its own georeference, else
// the picture is centred in viewRect (min x, min y, max x, max y), north up.
bool InitRasterEntFromFile(TRasterEnt& ent, const std::string& path, const double viewRect[4]);
// Points ent at another file, keeping the picture's place and extent without a georeference.
void ReplaceRasterEntFile(TRasterEnt& ent, const std::string& path);
