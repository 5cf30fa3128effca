#include "raster/uRasterCache.h"

#include "support/HalvedRaster.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"

#include <QImage>
#include <fcntl.h>
#include <tiffio.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

namespace {

std::string SavePng(const std::filesystem::path& p, int w, int h, uint32_t color) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    if (!img.save(QString::fromStdString(p.string()), "PNG")) ADD_FAILURE() << "not saved: " << p;
    return p.string();
}

// Stands for a huge kept source: counts its reads and claims a memory size.
class TFakeSource : public TRasterSource {
public:
    TFakeSource(int32_t w, int32_t h, int64_t memory) : Memory(memory) {
        Width = w;
        Height = h;
    }
    void ReadRegion(int32_t, int32_t, int32_t w, int32_t h, uint32_t* dest, int32_t stride) override {
        ++Reads;
        for (int32_t r = 0; r < h; ++r)
            std::fill(dest + int64_t(r) * stride, dest + int64_t(r) * stride + w, 0xFF00FF00u);
    }
    int64_t MemoryUsed() const override { return Memory; }
    int32_t Reads = 0;
    int64_t Memory;
};

TRasterImage& PutReduced(TRasterCache& cache, const std::string& path, int64_t memory) {
    auto img = std::make_unique<TRasterImage>();
    img->Path = path;
    img->State = rsReady;
    img->Cache = &cache;
    img->Width = img->Height = 10000;
    img->Levels = PlanRasterLevels(20000, 20000);
    for (auto& l : img->Levels) l.Pixels.assign(size_t(l.Width) * l.Height, 0xFF0000FFu);
    img->Source = std::make_unique<TFakeSource>(10000, 10000, memory);
    TRasterImage& ref = *img;
    cache.Images[path] = std::move(img);
    return ref;
}

struct RasterCacheTest : ::testing::Test {
    void SetUp() override { EnsureTestApplication(); }
    void TearDown() override {
        Cache.Clear();
        RunAsyncCalls();
    }
    TRasterCache Cache;
    TempDir Dir;
};

} // namespace

TEST(RasterLevels, PlanAndBoxReduction) {
    const auto plan = PlanRasterLevels(20000, 15000);
    ASSERT_EQ(plan.size(), 6u);
    EXPECT_EQ(plan[0].Factor, 4);
    EXPECT_EQ(plan[0].Width, 5000);
    EXPECT_EQ(plan[0].Height, 3750);
    EXPECT_EQ(plan[5].Factor, 128);
    EXPECT_EQ(plan[5].Width, 157);
    EXPECT_EQ(plan[5].Height, 118);
    const auto small = PlanRasterLevels(300, 200);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[1].Width, 150);
    EXPECT_EQ(small[1].Height, 100);

    const uint32_t clear[4] = {0, 0, 0, 0};
    const uint32_t halfRed[4] = {0xFFFF0000u, 0, 0, 0xFFFF0000u};
    const uint32_t mixed[3] = {0xFF000000u, 0xFFFFFFFFu, 0xFF102030u}; // odd width: last alone
    uint32_t out[2] = {1, 1};
    DownsampleRows(clear, 2, 2, 2, 2, out);
    EXPECT_EQ(out[0], 0u);
    DownsampleRows(halfRed, 2, 2, 2, 2, out);
    EXPECT_EQ(out[0], 0x80FF0000u);
    DownsampleRows(mixed, 3, 3, 1, 2, out);
    EXPECT_EQ(out[0], 0xFF808080u);
    EXPECT_EQ(out[1], 0xFF102030u);
}

TEST_F(RasterCacheTest, LoadsOnTheWorkerAndTellsTheGuiThread) {
    const std::string path = SavePng(Dir.Path / "a.png", 300, 200, 0xFF336699u);
    int told = 0;
    Cache.OnImageLoaded = [&](TRasterCache&) { ++told; };
    TRasterImage* img = Cache.RequestImage(path);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(Cache.RequestImage(path), img); // asked again while loading: one job
    ASSERT_TRUE(img->WaitReady(60000)) << img->ErrorText << " state " << img->GetState();
    EXPECT_EQ(RunAsyncCalls(), 1);
    EXPECT_EQ(told, 1);
    ASSERT_EQ(img->Levels.size(), 2u);
    EXPECT_EQ(img->Levels[0].Factor, 1);
    EXPECT_EQ(img->Levels[1].Width, 150);
    EXPECT_EQ(img->Source, nullptr); // all of it is in level 0
    TRasterView view;
    ASSERT_TRUE(img->AcquireView(10, 10, 20, 20, 0.25, view));
    EXPECT_EQ(view.Factor, 1);
    EXPECT_EQ(view.Pixels[0], 0xFF336699u);
    ASSERT_TRUE(img->AcquireView(0, 0, 300, 200, 3, view));
    EXPECT_EQ(view.Factor, 2);
    EXPECT_EQ(img->MemorySize(), (300 * 200 + 150 * 100) * 4);
    EXPECT_EQ(Cache.RequestImage(path), img); // unchanged file: the same image

    // A rewritten file loads again.
    SavePng(Dir.Path / "a.png", 30, 20, 0xFF000000u);
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    TRasterImage* again = Cache.RequestImage(path);
    ASSERT_TRUE(again->WaitReady(60000));
    EXPECT_EQ(again->Width, 30);
    RunAsyncCalls();
}

TEST_F(RasterCacheTest, MissingAndBrokenFilesFail) {
    const std::string path = (Dir.Path / "later.png").string();
    TRasterImage* img = Cache.RequestImage(path);
    EXPECT_EQ(img->GetState(), rsFailed);
    EXPECT_EQ(img->ErrorText, "A fájl nem található: " + path);
    EXPECT_EQ(Cache.RequestImage(path), img);
    EXPECT_EQ(RunAsyncCalls(), 0);
    SavePng(path, 4, 4, 0xFFFFFFFFu);
    TRasterImage* now = Cache.RequestImage(path);
    EXPECT_TRUE(now->WaitReady(60000));

    WriteAll(Dir.Path / "bad.tif", "MM\0*junk");
    TRasterImage* bad = Cache.RequestImage((Dir.Path / "bad.tif").string());
    EXPECT_FALSE(bad->WaitReady(60000));
    EXPECT_EQ(bad->GetState(), rsFailed);
    EXPECT_FALSE(bad->ErrorText.empty());
    EXPECT_EQ(Cache.RequestImage(""), nullptr);
    // A pipe named like an image is no image file.
    const auto fifo = Dir.Path / "pipe.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Cache.RequestImage(fifo.string())->GetState(), rsFailed);
    RunAsyncCalls();
    // A loading image that no loader holds (as tests place them) is not waited for: were it,
    // this would hang.
    TRasterImage unowned;
    unowned.Cache = &Cache;
    EXPECT_EQ(unowned.GetState(), rsLoading);
    EXPECT_FALSE(unowned.WaitReady(INT32_MAX));
}

// Clearing while a file is still decoding frees that image once it is published (LeakSanitizer).
TEST_F(RasterCacheTest, ClearWhileLoadingLeaksNothing) {
    for (int i = 0; i < 4; ++i)
        Cache.RequestImage(SavePng(Dir.Path / (std::to_string(i) + ".png"), 64, 64, 0xFF00FF00u));
    Cache.Clear();
    EXPECT_TRUE(Cache.Images.empty());
    TRasterImage* img = Cache.RequestImage(SavePng(Dir.Path / "x.png", 8, 8, 0xFF00FF00u));
    EXPECT_TRUE(img->WaitReady(60000));
}

TEST_F(RasterCacheTest, CutOutsFromTheKeptSource) {
    TRasterImage& img = PutReduced(Cache, "/velm-test/huge.tif", 0);
    auto* src = static_cast<TFakeSource*>(img.Source.get());
    TRasterView view;
    ASSERT_TRUE(img.AcquireView(100, 200, 1100, 1200, 0.5, view));
    EXPECT_EQ(view.Factor, 1);
    EXPECT_EQ(view.X, 100);
    EXPECT_EQ(view.Y, 200);
    EXPECT_EQ(view.Pixels[0], 0xFF00FF00u);
    ASSERT_TRUE(img.AcquireView(100, 200, 1100, 1200, 0.5, view));
    EXPECT_EQ(src->Reads, 1); // the same rectangle is not read again
    // Above 50,331,648 pixels level 0 shows instead.
    ASSERT_TRUE(img.AcquireView(0, 0, 10000, 10000, 0.5, view));
    EXPECT_EQ(view.Factor, img.Levels[0].Factor);
    EXPECT_GT(view.Factor, 1);
    EXPECT_EQ(src->Reads, 1);
    EXPECT_FALSE(img.AcquireView(10000, 0, 10100, 10, 0.5, view));
}

TEST_F(RasterCacheTest, TrimKeepsWhatTheLastTwoRepaintsUsed) {
    Cache.Stamp = 10;
    TRasterImage& a = PutReduced(Cache, "/velm-test/a.tif", int64_t(1) << 30);
    TRasterImage& b = PutReduced(Cache, "/velm-test/b.tif", int64_t(1) << 30);
    a.UseStamp = 9;
    a.LastUse = 1;
    b.UseStamp = 10;
    b.LastUse = 2;
    Cache.Trim();
    EXPECT_EQ(Cache.Images.size(), 2u);
    Cache.AdvanceStamp();
    Cache.Trim();
    ASSERT_EQ(Cache.Images.size(), 1u);
    EXPECT_EQ(Cache.Images.begin()->first, "/velm-test/b.tif");
    Cache.AdvanceStamp();
    Cache.Trim(); // one image is never trimmed
    EXPECT_EQ(Cache.Images.size(), 1u);
}

// A window's paint never decodes: what is not decoded yet stands in from level 0, the loader decodes
// it and tells, and then the cut-out is the file's own. A complete cut-out (printing, image
// output) decodes on the spot.
TEST_F(RasterCacheTest, PaintingCutOutsComeFromTheLoader) {
    const std::string path = std::string(VELM_TEST_FIXTURES_DIR) + "/raster/rgb_tiles_lzw_mm.tif";
    TPixelArray full;
    TRasterImage& img = PutHalvedTiff(Cache, path, path, full);
    const TRasterLevel& level = img.Levels[0];
    const int32_t w = img.Width, h = img.Height; // 37 x 23 in tiles of 16
    int told = 0;
    Cache.OnImageLoaded = [&](TRasterCache&) { ++told; };
    const auto isFull = [&](const TRasterView& v) {
        for (int32_t y = 0; y < v.Height; ++y)
            for (int32_t x = 0; x < v.Width; ++x)
                if (v.Pixels[y * v.Stride + x] != full[size_t(v.Y + y) * w + v.X + x]) return false;
        return true;
    };
    const auto waitForNotice = [&] {
        EXPECT_TRUE(Cache.WaitIdle(60000));
        RunAsyncCalls();
    };

    TRasterView view;
    ASSERT_TRUE(img.AcquireView(0, 0, w, h, 1, view, false));
    EXPECT_EQ(view.Factor, 2);
    EXPECT_FALSE(view.Complete);
    EXPECT_EQ(view.Pixels, level.Pixels.data());
    waitForNotice();
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(img.AcquireView(0, 0, w, h, 1, view, false));
    EXPECT_EQ(view.Factor, 1);
    EXPECT_TRUE(view.Complete);
    EXPECT_TRUE(isFull(view));

    // Part of it decoded: that part is the file's, the rest level 0 pixel by pixel.
    img.Source->ReleaseCache();
    ASSERT_TRUE(img.AcquireView(0, 0, 16, 16, 1, view)); // complete: decodes the first tile now
    EXPECT_TRUE(view.Complete);
    EXPECT_TRUE(isFull(view));
    ASSERT_TRUE(img.AcquireView(0, 0, w, h, 1, view, false));
    EXPECT_EQ(view.Factor, 1);
    EXPECT_FALSE(view.Complete);
    EXPECT_EQ(view.Pixels[3 * w + 5], full[3 * w + 5]);
    EXPECT_EQ(view.Pixels[20 * w + 33], level.Pixels[10 * level.Width + 16]);
    waitForNotice();
    EXPECT_EQ(told, 2);
    ASSERT_TRUE(img.AcquireView(0, 0, w, h, 1, view, false));
    EXPECT_TRUE(view.Complete);
    EXPECT_TRUE(isFull(view));
    // Drawn again complete: nothing asked, nothing told.
    ASSERT_TRUE(img.AcquireView(0, 0, w, h, 1, view, false));
    EXPECT_EQ(RunAsyncCalls(), 0);

    // A complete cut-out of a fresh area is the file's at once.
    img.Source->ReleaseCache();
    ASSERT_TRUE(img.AcquireView(1, 2, w - 3, h - 1, 1, view));
    EXPECT_EQ(view.Factor, 1);
    EXPECT_TRUE(view.Complete);
    EXPECT_TRUE(isFull(view));
    EXPECT_TRUE(Cache.WaitIdle(60000));
    EXPECT_EQ(RunAsyncCalls(), 0);
    EXPECT_EQ(told, 2);
}

// A block damaged after loading is tried once by the loader; from then on it stands in from level 0
// without asking again, so the window is not repainted over and over.
TEST_F(RasterCacheTest, DamagedBlocksAreAskedForOnce) {
    const std::string path = (Dir.Path / "d.tif").string();
    {
        TIFF* t = TIFFOpen(path.c_str(), "w");
        ASSERT_NE(t, nullptr);
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 32u);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, 16u);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        TIFFSetField(t, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(t, TIFFTAG_TILELENGTH, 16u);
        std::vector<uint8_t> tile(256);
        for (uint32_t i = 0; i < 2; ++i) {
            for (size_t k = 0; k < tile.size(); ++k) tile[k] = uint8_t(k * 7 + i * 100);
            TIFFWriteEncodedTile(t, i, tile.data(), tmsize_t(tile.size()));
        }
        TIFFClose(t);
    }
    TPixelArray full;
    TRasterImage& img = PutHalvedTiff(Cache, path, path, full);
    {
        // The second tile's stream spoilt in place: the open source reads the damage.
        TIFF* t = TIFFOpen(path.c_str(), "r");
        ASSERT_NE(t, nullptr);
        uint64_t *offsets = nullptr, *counts = nullptr;
        ASSERT_TRUE(TIFFGetField(t, TIFFTAG_TILEOFFSETS, &offsets));
        ASSERT_TRUE(TIFFGetField(t, TIFFTAG_TILEBYTECOUNTS, &counts));
        const auto at = off_t(offsets[1]);
        std::vector<char> junk(size_t(counts[1]), '\xFF');
        junk[0] = 0x78;
        junk[1] = char(0x9C);
        TIFFClose(t);
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::pwrite(fd, junk.data(), junk.size(), at), ssize_t(junk.size()));
        ::close(fd);
    }
    int told = 0;
    Cache.OnImageLoaded = [&](TRasterCache&) { ++told; };
    TRasterView view;
    ASSERT_TRUE(img.AcquireView(0, 0, 32, 16, 1, view, false));
    EXPECT_EQ(view.Factor, 2);
    EXPECT_TRUE(Cache.WaitIdle(60000));
    EXPECT_EQ(RunAsyncCalls(), 1);
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(img.AcquireView(0, 0, 32, 16, 1, view, false));
    EXPECT_EQ(view.Factor, 1);
    EXPECT_FALSE(view.Complete);
    EXPECT_EQ(view.Pixels[3 * 32 + 5], full[3 * 32 + 5]);
    EXPECT_EQ(view.Pixels[3 * 32 + 21], img.Levels[0].Pixels[1 * 16 + 10]);
    EXPECT_TRUE(Cache.WaitIdle(60000));
    EXPECT_EQ(RunAsyncCalls(), 0);
    // A complete cut-out meets the damage itself and shows level 0, as it always did.
    ASSERT_TRUE(img.AcquireView(0, 0, 32, 16, 1, view));
    EXPECT_EQ(view.Factor, 2);
}

// The GUI thread cutting out of a source while the loader decodes it, its cache dropped now and
// then: every pixel shown is the file's or level 0's, and once the loader is done the file's.
TEST_F(RasterCacheTest, CutOutsWhileTheLoaderDecodes) {
    const std::string path = std::string(VELM_TEST_FIXTURES_DIR) + "/raster/rgb_tiles_lzw_mm.tif";
    TPixelArray full;
    TRasterImage& img = PutHalvedTiff(Cache, path, path, full);
    const TRasterLevel& level = img.Levels[0];
    const int32_t w = img.Width, h = img.Height;
    TRasterView view;
    for (int32_t i = 0; i < 200; ++i) {
        if (i % 25 == 0) img.Source->ReleaseCache();
        const int32_t x = i % 20, y = i % 7;
        ASSERT_TRUE(img.AcquireView(x, y, x + 17, y + 16, 1, view, false));
        if (view.Factor != 1) continue; // level 0 itself
        for (int32_t r = 0; r < view.Height; ++r)
            for (int32_t c = 0; c < view.Width; ++c) {
                const int32_t px = view.X + c, py = view.Y + r;
                const uint32_t got = view.Pixels[r * view.Stride + c];
                ASSERT_TRUE(got == full[size_t(py) * w + px] ||
                            got == level.Pixels[size_t(py / 2) * level.Width + px / 2])
                    << i << ": " << px << "," << py;
            }
    }
    EXPECT_TRUE(Cache.WaitIdle(60000));
    RunAsyncCalls();
    ASSERT_TRUE(img.AcquireView(0, 0, w, h, 1, view, false));
    if (!view.Complete) { // the margins asked so far need not cover the whole picture
        EXPECT_TRUE(Cache.WaitIdle(60000));
        ASSERT_TRUE(img.AcquireView(0, 0, w, h, 1, view, false));
    }
    ASSERT_TRUE(view.Complete);
    for (int32_t k = 0; k < w * h; ++k) ASSERT_EQ(view.Pixels[k], full[size_t(k)]) << k;
}
