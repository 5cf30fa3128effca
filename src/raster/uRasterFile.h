#pragma once
// Raster file readers: a georeferenced TIFF, PNG or JPEG file turned into 32-bit pixels
// (0xAARRGGBB, straight alpha, the layout of QImage::Format_ARGB32) and an affine georeference.
// The TIFF reader is our own and decodes block by block, so a huge file never needs its whole
// picture in memory; PNG and JPEG are decoded whole.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

using TPixelArray = std::vector<uint32_t>;
using TNumArray = std::vector<double>;

class ERasterFile : public std::runtime_error {
public:
    explicit ERasterFile(const std::string& message) : std::runtime_error(message) {}
};

// Map x = A px + B py + C, y = D px + E py + F; (px, py) from the outer top-left corner.
struct TRasterGeoRef {
    bool Valid = false;
    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
};

// A rectangle of full-resolution pixels.
struct TPixelRect {
    int32_t X = 0, Y = 0, W = 0, H = 0;
};

// After opening, a source may be read from two threads at once: the GUI thread cutting out and the
// loader decoding ahead. Every method below is safe for that.
class TRasterSource {
public:
    virtual ~TRasterSource() = default;
    // Rows y .. y+h-1, columns x .. x+w-1 (inside the image) to dest, row r at dest + r destStride.
    virtual void ReadRegion(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* dest,
                            int32_t destStride) = 0;
    // As ReadRegion, but copies only what needs no decoding; the parts left untouched are added to
    // missing. Returns how many of them DecodeMissing can still fill (a damaged block never comes),
    // or -1, copying nothing, when the rectangle needs more than the source's cache can hold.
    virtual int32_t ReadDecoded(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* dest,
                                int32_t destStride, std::vector<TPixelRect>& missing) {
        (void)missing;
        ReadRegion(x, y, w, h, dest, destStride);
        return 0;
    }
    // Decodes one not yet decoded part of the rectangle into the source's own cache; false when
    // nothing is left to decode there, or when the rectangle needs more than the cache can hold.
    virtual bool DecodeMissing(const TPixelRect& area) {
        (void)area;
        return false;
    }
    virtual int64_t MemoryUsed() const { return 0; }
    virtual void ReleaseCache() {}

    int32_t Width = 0;
    int32_t Height = 0;
    TRasterGeoRef GeoRef;
};

struct TTiffEntry {
    uint16_t Tag = 0;
    uint16_t Type = 0;
    uint32_t Count = 0;
    uint8_t Value[4] = {0, 0, 0, 0};
};

// Largest decoded block, and the block cache's budget.
constexpr int64_t TiffBlockBudget = 134217728;
// Rows of a virtual strip are at most this many bytes of pixels.
constexpr int64_t TiffVirtualStripBytes = 67108864;

class TTiffSource : public TRasterSource {
public:
    explicit TTiffSource(const std::string& path);
    ~TTiffSource() override;
    TTiffSource(const TTiffSource&) = delete;
    TTiffSource& operator=(const TTiffSource&) = delete;

    void ReadRegion(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* dest, int32_t destStride) override;
    int32_t ReadDecoded(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* dest, int32_t destStride,
                        std::vector<TPixelRect>& missing) override;
    bool DecodeMissing(const TPixelRect& area) override;
    int64_t MemoryUsed() const override;
    void ReleaseCache() override;

    // The layout, readable for tests and tools.
    int32_t BlockWidth = 0, BlockHeight = 0;
    int32_t BlocksAcross = 0, BlocksDown = 0;
    bool SplitStrips = false;
    int32_t Compression = 1;
    // The block cache's budget; tests make it small to reach what only huge rectangles reach.
    int64_t CacheBudget = TiffBlockBudget;

private:
    void ReadHeader();
    const TTiffEntry* FindTag(uint16_t tag) const;
    TNumArray TagValues(uint16_t tag) const;
    int32_t TagInt(uint16_t tag, int32_t def) const;
    void PrepareLayout();
    void ReadGeoTags();
    void ReadAt(int64_t offset, void* buf, int64_t n) const;
    int64_t ReadSome(int64_t offset, void* buf, int64_t n) const;
    void ReadBlockBytes(int32_t block, int32_t rows, std::vector<uint8_t>& buf) const;
    void BlockToPixels(const std::vector<uint8_t>& buf, int32_t rows, uint32_t* dest,
                       int64_t destStride) const;
    int32_t BlockRows(int32_t block) const;
    // Decode without touching the cache, so they run outside the lock.
    void DecodeBlock(int32_t block, TPixelArray& px) const;
    void DecodeBlockTo(int32_t block, uint32_t* dest, int64_t destStride) const;
    // With BlockLock held: takes px into the cache unless the block got there meanwhile.
    const TPixelArray& StoreBlock(int32_t block, TPixelArray&& px);
    // The blocks the rectangle touches, row by row.
    template <class F> void ForEachBlock(int32_t x, int32_t y, int32_t w, int32_t h, F f) const;
    // Whether all blocks of the rectangle fit in budget bytes; the loader's areas ask for half the
    // cache, so that decoding ahead never pushes out what the same rectangle needs.
    bool FitsCache(int32_t x, int32_t y, int32_t w, int32_t h, int64_t budget) const;
    void CopyFromBlock(const TPixelArray& px, int32_t block, int32_t x, int32_t y, int32_t w, int32_t h,
                       uint32_t* dest, int32_t destStride) const;
    uint16_t U16(const uint8_t* p) const;
    uint32_t U32(const uint8_t* p) const;

    int Fd = -1;
    int64_t FileSize = 0;
    bool BigEndian = false;
    std::vector<TTiffEntry> Entries;
    int32_t Bits = 1, Samples = 1, Photometric = 1, Predictor = 1;
    int32_t AlphaIndex = -1;
    int32_t StoredRowsPerStrip = 0;
    std::vector<int64_t> Offsets, ByteCounts;
    TPixelArray Palette;
    // The block cache, shared by the GUI thread and the loader: everything below is BlockLock's.
    mutable std::mutex BlockLock;
    std::vector<TPixelArray> Blocks;
    std::vector<int32_t> Ring;
    int32_t RingHead = 0, RingCount = 0;
    int64_t CachedBytes = 0;
    std::vector<uint8_t> Broken; // blocks whose decoding failed on the loader: not tried there again
};

// Pixels from calloc: a large picture's pages come zeroed from the system, so the decoder is the
// first to touch them, as it is for a QImage of its own.
struct TFreeDeleter {
    void operator()(uint32_t* p) const { std::free(p); }
};
using TCallocPixels = std::unique_ptr<uint32_t[], TFreeDeleter>;

class TMemSource : public TRasterSource {
public:
    explicit TMemSource(const std::string& path);
    void ReadRegion(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* dest, int32_t destStride) override;
    int64_t MemoryUsed() const override { return int64_t(Width) * Height * 4; }

    TCallocPixels Pixels; // Width x Height, rows top-down
};

struct TPixelImage {
    int32_t Width = 0, Height = 0;
    TPixelArray Pixels;
    void Resize(int32_t w, int32_t h) {
        Width = w;
        Height = h;
        Pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    }
};

// Decoded local images above this many bytes of pixels are refused before decoding.
constexpr int64_t MaxLocalImageBytes = int64_t(4) << 30;
// Downloaded images larger than this on a side are refused before decoding.
constexpr int32_t MaxDownloadedImageSide = 16384;

// A TTiffSource or TMemSource with its georeference (own tags, else the world file).
TRasterSource* OpenRasterFile(const std::string& path);
// The absolute, normalised form of a raster path, as raster objects store it.
std::string ExpandRasterPath(const std::string& path);
std::string FindWorldFile(const std::string& path);
bool ReadWorldFile(const std::string& path, TRasterGeoRef& geo);
// A PNG or JPEG held in memory (server bytes); any thread.
void DecodeImageBytes(const std::string& bytes, TPixelArray& pixels, int32_t& width, int32_t& height);

// The decoders of the TIFF blocks answer how many bytes of out they produced; what they do not
// produce stays as it is in out, except that LZW zeroes up to 15 bytes past its end (its
// short-string moves run over).
size_t LzwDecode(const uint8_t* in, size_t n, uint8_t* out, size_t outSize);
size_t PackBitsDecode(const uint8_t* in, size_t n, uint8_t* out, size_t outSize);
// Raises ERasterFile "A TIFF blokkja hibás: " with zlib's message on a damaged stream; a cut
// stream keeps what it gave and leaves zeros after it, all of out counting as produced.
size_t DeflateDecode(const uint8_t* in, size_t n, uint8_t* out, size_t outSize);
