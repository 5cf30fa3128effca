#include "raster/uRasterCache.h"

#include "support/TestQtApp.h"
#include "support/TestTempDir.h"

#include <QImage>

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
