#pragma once
// The program-wide cache of decoded raster images: one image per file path, held as a pyramid of
// reduced 32-bit pictures (0xAARRGGBB, rows top-down), handed to the painter at the level that
// suits the output.
//
// Decoding image files is not here yet: an image whose file exists cannot be read and is marked
// failed with a message, so nothing ever waits for it. Images placed into Images by their owner
// (ready, with levels) are served as they are.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

enum TRasterState : int32_t { rsLoading = 0, rsReady = 1, rsFailed = 2 };

struct TRasterLevel {
    int32_t Factor = 1; // full-resolution pixels per level pixel, a power of two
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels; // Width x Height, stride Width
};

// What a drawer receives: view pixel (u, v) is full-resolution pixel (X + u Factor, Y + v Factor).
struct TRasterView {
    const uint32_t* Pixels = nullptr;
    int32_t Width = 0, Height = 0, Stride = 0;
    int32_t X = 0, Y = 0;
    int32_t Factor = 1;
};

class TRasterCache;

class TRasterImage {
public:
    std::string Path;
    int64_t FileTime = -1; // the file's modification stamp when requested; -1: no file
    int32_t State = rsLoading;
    std::string ErrorText;
    int32_t Width = 0, Height = 0;    // full resolution, valid once ready
    std::vector<TRasterLevel> Levels; // finest first
    uint64_t UseStamp = 0;
    TRasterCache* Cache = nullptr;

    int32_t GetState() const;
    // Polls until the image is no longer loading or timeoutMs passed; true when it is ready.
    bool WaitReady(int32_t timeoutMs) const;
    // The coarsest level whose factor is at most scale (level 0 when none is) for the wanted
    // full-resolution window (x2, y2 exclusive); false unless ready or when the window is empty.
    bool AcquireView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double scale, TRasterView& view);
};

class TRasterCache {
public:
    // Keyed by the path exactly as the raster object stores it; owns the images.
    std::map<std::string, std::unique_ptr<TRasterImage>> Images;
    uint64_t Stamp = 0;
    mutable std::mutex Lock;

    // Nil for an empty path. A file whose time stamp changed since is looked at again.
    TRasterImage* RequestImage(const std::string& path);
    void AdvanceStamp() { ++Stamp; }
    void Clear();
};

TRasterCache& RasterCache();
