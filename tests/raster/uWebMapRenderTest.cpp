#include "raster/uWebMapRender.h"

#include "model/uText.h"
#include "model/uViewport.h"
#include "platform/uTickClock.h"
#include "raster/uTileCache.h"
#include "raster/uWebMapRequest.h"
#include "raster/uWmsImage.h"
#include "support/LeadingNumber.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"
#include "support/TestWebMapTiles.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace {

TEST(WebMapPixelTest, GridLimitsAndBlending) {
    int32_t nc = 0, nr = 0;
    WebMapGridSize(1000, 700, nc, nr);
    EXPECT_EQ(nc, 33);
    EXPECT_EQ(nr, 23);
    EXPECT_EQ(XyzTileLimit(1000, 700, 1024), 120);
    EXPECT_EQ(XyzTileLimit(4000, 4000, 1024), 1024);

    struct {
        uint32_t Dest, Sample;
        int32_t Opacity;
        bool Grey;
        uint32_t Expected;
    } cases[] = {
        {0xFFFFFFFFu, 0xFF000000u, 0, false, 0xFFFFFFFFu},   // opacity 0 draws nothing
        {0xFFFFFFFFu, 0x00000000u, 100, false, 0xFFFFFFFFu}, // transparent sample
        {0xFF000000u, 0xFFFF0000u, 100, false, 0x00FF0000u},
        {0xFF000000u, 0xFFFF0000u, 100, true, 0x004C4C4Cu}, // red in grey: 76
        // opacity 50: S = 255 x 127 div 255 = 127; 255 x 127 div 256 = 126
        {0xFF000000u, 0xFFFFFFFFu, 50, false, 0x007E7E7Eu},
        {0xFF000000u, 0x80FFFFFFu, 50, false, 0x003E3E3Eu}, // S = 128 x 127 div 255 = 63
    };
    for (const auto& c : cases) {
        uint32_t d = c.Dest;
        BlendWebMapPixel(d, c.Sample, c.Opacity * 255 / 100, c.Grey);
        EXPECT_EQ(d, c.Expected) << std::hex << c.Sample << " " << c.Opacity;
    }
}

// Tiles as files whose pixels name their tile and their place in it: R, G = position in the tile,
// B = column and row (4 bits each).
class WebMapComposeTest : public ::testing::Test {
protected:
    WebMapComposeTest() : Cache("", 1), Layer(&Cache, &Loader) {
        Vp.Center = {650300, 240200};
        Vp.Zoom = 1.0;
        Vp.ClientWidth = 300;
        Vp.ClientHeight = 200;
        Layer.Def.Id = "synthetic";
        Layer.Def.Kind = wmkXyz;
        Layer.Def.Url = "file://" + Dir.Path.string() + "/{z}/{x}/{y}.png";
        Layer.Def.ZMin = 0;
        Layer.Def.ZMax = 19;
        Layer.Smooth = false;
    }
    TPt World(int32_t x, int32_t y, int32_t z) const {
        const TPt u = EovToWebMercatorUnit(Vp.ScreenToMap(x + 0.5, y + 0.5));
        return {u.X * std::ldexp(256.0, z), u.Y * std::ldexp(256.0, z)};
    }
    void WriteTiles(int32_t z) {
        std::set<std::pair<int32_t, int32_t>> tiles;
        for (int32_t y = -40; y <= Vp.ClientHeight + 40; y += 8)
            for (int32_t x = -40; x <= Vp.ClientWidth + 40; x += 8) {
                const TPt w = World(x, y, z);
                tiles.insert({int32_t(w.X / 256), int32_t(w.Y / 256)});
            }
        for (const auto& [c, r] : tiles) {
            QImage img(256, 256, QImage::Format_ARGB32);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) img.setPixel(x, y, qRgba(x, y, (c & 15) << 4 | (r & 15), 255));
            fs::create_directories(Dir.Path / std::to_string(z) / std::to_string(c));
            img.save(QString::fromStdString(
                         (Dir.Path / std::to_string(z) / std::to_string(c) / (std::to_string(r) + ".png"))
                             .string()),
                     "PNG");
        }
    }
    std::vector<uint32_t> Render(uint32_t fill = 0xFFFFFFFFu) {
        std::vector<uint32_t> px(size_t(Vp.ClientWidth) * Vp.ClientHeight, fill);
        Layer.Render(px.data(), Vp.ClientWidth, Vp.ClientHeight, Vp, 0xFFFFFF);
        return px;
    }
    // Every sampled pixel shows the tile and the place the exact projection of its centre gives.
    void ExpectPlacement(const std::vector<uint32_t>& px, int32_t z) {
        int32_t checked = 0;
        for (int32_t y = 3; y < Vp.ClientHeight; y += 17)
            for (int32_t x = 5; x < Vp.ClientWidth; x += 23) {
                const TPt w = World(x, y, z);
                const double tx = w.X - 256 * std::floor(w.X / 256), ty = w.Y - 256 * std::floor(w.Y / 256);
                if (tx < 1.5 || tx > 254.5 || ty < 1.5 || ty > 254.5) continue;
                const int32_t c = int32_t(w.X / 256), r = int32_t(w.Y / 256);
                const uint32_t p = px[size_t(y) * Vp.ClientWidth + x];
                ASSERT_EQ(p >> 24, 0u) << x << "," << y;
                EXPECT_EQ(p & 255, uint32_t((c & 15) << 4 | (r & 15))) << x << "," << y;
                EXPECT_NEAR(double((p >> 16) & 255), std::floor(tx), 1.0) << x << "," << y;
                EXPECT_NEAR(double((p >> 8) & 255), std::floor(ty), 1.0) << x << "," << y;
                ++checked;
            }
        EXPECT_GT(checked, 50);
    }
    ~WebMapComposeTest() override { Cache.Shutdown(10000); }

    TempDir Dir;
    TTileCache Cache;
    TWmsLoader Loader;
    TWebMapLayer Layer;
    TViewport Vp;
};

TEST_F(WebMapComposeTest, RotatedViewPlacesEveryTilePixel) {
    Vp.SetRotation(30);
    const int32_t z = XyzZoomForView(Vp, Layer.Def, 1);
    WriteTiles(z);
    EXPECT_TRUE(Layer.Prefetch(Vp.ClientWidth, Vp.ClientHeight, Vp, 20000));
    const auto px = Render();
    EXPECT_TRUE(Layer.Drawn);
    EXPECT_TRUE(Layer.Complete);
    EXPECT_EQ(Layer.Zoom, z);
    ExpectPlacement(px, z);
}

TEST_F(WebMapComposeTest, CoarserTilesStandInForMissingOnes) {
    const int32_t z = XyzZoomForView(Vp, Layer.Def, 1);
    WriteTiles(z - 3);
    // The coarse tiles are in memory, as after an earlier view further out.
    for (int32_t y = -40; y <= Vp.ClientHeight + 40; y += 8)
        for (int32_t x = -40; x <= Vp.ClientWidth + 40; x += 8) {
            const TPt w = World(x, y, z - 3);
            Cache.SetSource(Layer.Def);
            Cache.RequestTile(z - 3, int32_t(w.X / 256), int32_t(w.Y / 256));
        }
    ASSERT_TRUE(Cache.WaitIdle(TestWaitMs));

    auto px = Render();
    EXPECT_FALSE(Layer.Complete); // the fine tiles are only queued
    EXPECT_EQ(Layer.Zoom, z);
    ExpectPlacement(px, z - 3);

    // Fine tiles the server has not (404) count as there, and the coarse ones still stand in.
    ASSERT_TRUE(Cache.WaitIdle(TestWaitMs));
    px = Render();
    EXPECT_TRUE(Layer.Complete);
    EXPECT_FALSE(Layer.TileFailed);
    ExpectPlacement(px, z - 3);
}

TEST_F(WebMapComposeTest, ReuseKeyAndHugeViews) {
    const int32_t z = XyzZoomForView(Vp, Layer.Def, 1);
    WriteTiles(z);
    ASSERT_TRUE(Layer.Prefetch(Vp.ClientWidth, Vp.ClientHeight, Vp, 20000));
    Layer.Opacity = 50;
    const auto first = Render(0xFFFFFFFFu);
    // The same view on another buffer gives the stored picture, blended over the first buffer.
    EXPECT_EQ(Render(0xFF000000u), first);
    Vp.SetRotation(1);
    EXPECT_NE(Render(0xFF000000u), first);

    Vp.Zoom = 300.0 / 2000001;
    const auto huge = Render();
    EXPECT_FALSE(Layer.Drawn);
    EXPECT_TRUE(Layer.Complete);
    EXPECT_EQ(huge, std::vector<uint32_t>(huge.size(), 0xFFFFFFFFu));
}

TEST(WebMapPrefetchTest, FailingTileEndsWithinTheRounds) {
    TestHttpServer server;
    server.Serve("/t/0/0/0.png", Answer(500));
    server.Start();
    TTileCache cache("", 1);
    TWebMapLayer layer(&cache, nullptr);
    layer.Def.Kind = wmkXyz;
    layer.Def.Url = server.Url("/t/{z}/{x}/{y}.png");
    layer.Def.ZMin = layer.Def.ZMax = 0;
    TViewport vp;
    vp.Center = {650000, 240000};
    vp.Zoom = 0.0001;
    vp.ClientWidth = vp.ClientHeight = 100;
    EXPECT_FALSE(layer.Prefetch(100, 100, vp, 20000));
    EXPECT_TRUE(layer.TileFailed);
    EXPECT_EQ(layer.GetErrorText(), HttpStatusText(500));
    cache.Shutdown(10000);
}

// A WMS layer on the server's "/wms" and a 300 x 200 view at 2 pixels per unit.
void SetWmsView(TWebMapLayer& layer, TViewport& vp, const TestHttpServer& server, int32_t crs) {
    layer.Def.Kind = wmkWms;
    layer.Def.Url = server.Url("/wms");
    layer.Def.Layers = "a";
    layer.Def.Crs = crs;
    vp.Center = {650000, 240000};
    vp.Zoom = 2;
    vp.ClientWidth = 300;
    vp.ClientHeight = 200;
}

TEST(WebMapWmsTest, FirstRequestCoversTheWidenedGridBox) {
    TSteppedTickClock clock; // the loader fetches only when the quiet time has passed
    TestHttpServer server;
    server.Start();
    TWmsLoader loader;
    TWebMapLayer layer(nullptr, &loader);
    TViewport vp;
    SetWmsView(layer, vp, server, 23700);
    std::vector<uint32_t> px(300 * 200, 0xFFFFFFFFu);
    layer.Render(px.data(), 300, 200, vp, 0xFFFFFF);
    EXPECT_FALSE(layer.Complete);
    ASSERT_EQ(loader.CheckImage({0, 0, 1, 1}, 1), 3); // the request is not for this box
    int32_t nc = 0, nr = 0;
    WebMapGridSize(300, 200, nc, nr);
    const TPt a = vp.ScreenToMap(0.5, 0.5), b = vp.ScreenToMap(32.0 * (nc - 1) + 0.5, 32.0 * (nr - 1) + 0.5);
    const double bw = b.X - a.X, bh = a.Y - b.Y;
    // The request is there: a covering view answers "waiting".
    EXPECT_EQ(loader.CheckImage({a.X - 0.2 * bw, b.Y - 0.2 * bh, b.X + 0.2 * bw, a.Y + 0.2 * bh}, 0.5), 1);
    EXPECT_EQ(loader.CheckImage({a.X - 0.21 * bw, b.Y, b.X, a.Y}, 0.5), 3);
    clock.Advance(300);
    ASSERT_TRUE(loader.WaitIdle(TestWaitMs));
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string path = server.Requests()[0].Path;
    const std::string box = "BBOX=" + FormatFixedInv(a.X - 0.2 * bw, 3) + "," +
                            FormatFixedInv(b.Y - 0.2 * bh, 3) + "," + FormatFixedInv(b.X + 0.2 * bw, 3) +
                            "," + FormatFixedInv(a.Y + 0.2 * bh, 3) + "&WIDTH=";
    const size_t at = path.find(box);
    ASSERT_NE(at, std::string::npos) << path;
    // At the view's resolution of half a unit per pixel.
    EXPECT_NEAR(LeadingNumber(path.c_str() + at + box.size()), 1.4 * bw * 2, 1.0) << path;
    loader.Shutdown(10000);
}

// WMS 1.1.1 names the system SRS where 1.3.0 says CRS; both versions send the box easting first, in
// EOV and in Web Mercator, and the picture is drawn where it was asked for.
TEST(WebMapWmsTest, VersionsNameTheSystemAndSendEastingFirst) {
    struct {
        const char* Version;
        int32_t Crs;
        const char *Axis, *Other;
    } cases[] = {{"1.1.1", 23700, "&SRS=EPSG:23700&", "CRS="},
                 {"1.1.1", 3857, "&SRS=EPSG:3857&", "CRS="},
                 {"1.3.0", 3857, "&CRS=EPSG:3857&", "SRS="}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Version) + " " + std::to_string(c.Crs));
        TSteppedTickClock clock;
        TestHttpServer server;
        server.Serve("/wms", Answer(200, PngBytes(64, 64, 0xFF0000FFu)));
        server.Start();
        TWmsLoader loader;
        TWebMapLayer layer(nullptr, &loader);
        TViewport vp;
        SetWmsView(layer, vp, server, c.Crs);
        layer.Def.Version = c.Version;
        std::vector<uint32_t> px(300 * 200, 0xFFFFFFFFu);
        layer.Render(px.data(), 300, 200, vp, 0xFFFFFF);
        clock.Advance(300);
        ASSERT_TRUE(loader.WaitIdle(TestWaitMs));
        ASSERT_EQ(server.Requests().size(), 1u);
        const std::string path = server.Requests()[0].Path;
        EXPECT_NE(path.find(std::string("&VERSION=") + c.Version + "&"), std::string::npos) << path;
        EXPECT_NE(path.find(c.Axis), std::string::npos) << path;
        EXPECT_EQ(path.find(c.Other), std::string::npos) << path;
        double box[4];
        size_t at = path.find("&BBOX=") + 5;
        for (double& v : box) {
            ASSERT_NE(at, std::string::npos) << path;
            v = LeadingNumber(std::string_view(path).substr(at + 1));
            at = path.find(',', at + 1);
        }
        const auto [x0, y0, x1, y1] = box;
        const TLatLon ll = EovToWgs84(vp.Center);
        const TPt centre = c.Crs == 23700 ? vp.Center : Wgs84ToWebMercator(ll.Lat, ll.Lon);
        EXPECT_NEAR((x0 + x1) / 2, centre.X, 0.1 * (x1 - x0)) << path;
        EXPECT_NEAR((y0 + y1) / 2, centre.Y, 0.1 * (y1 - y0)) << path;
        EXPECT_GT(y1 - y0, 0.5 * (x1 - x0)) << path; // 300 x 200 pixels plus a fifth on each side

        layer.Render(px.data(), 300, 200, vp, 0xFFFFFF);
        EXPECT_TRUE(layer.Drawn);
        EXPECT_EQ(px[100 * 300 + 150], 0x000000FFu);
        loader.Shutdown(10000);
    }
}

// The span road (tile runs, four pixels a step, bands on threads) against the plain road that
// samples and blends pixel by pixel: on random views (turned, scaled, of odd sizes), over random
// backgrounds, at full and partial opacity, with tiles of every alpha, XYZ tiles of 256 and 512
// pixels, missing tiles standing in from coarser levels, WMTS tiles of 300 x 200, and a WMS picture
// whose edges some views cross.
class WebMapRoadsTest : public ::testing::Test {
protected:
    WebMapRoadsTest() : Cache("", 1), Layer(&Cache, &Loader) {
        Cache.SetMemoryBudget(int64_t(1) << 30);
        Layer.Reuse = false;
        std::mt19937 rnd(5);
        // Sizes that are no multiple of the grid or of four pixels leave short runs at the edges.
        for (int32_t i = 0; i < 12; ++i) {
            TViewport vp;
            vp.Center = {650300 + Uniform(rnd, -300, 300), 240200 + Uniform(rnd, -300, 300)};
            vp.Zoom = Uniform(rnd, 0.6, 1.5);
            vp.ClientWidth = i % 2 ? 317 : 320;
            vp.ClientHeight = i % 2 ? 251 : 256;
            vp.SetRotation(i % 3 == 0 ? 0 : Uniform(rnd, 0, 360));
            Views.push_back(vp);
        }
        // North-up at 1:1 with the finest WMTS level in use: pixel centres on the source's, and off
        // them, so that both samplers meet rows of whole source pixels.
        for (const TPt c : {TPt{650300, 240200}, TPt{650300.3, 240200.6}}) {
            TViewport vp;
            vp.Center = c;
            vp.Zoom = 1;
            vp.ClientWidth = 320;
            vp.ClientHeight = 256;
            Views.push_back(vp);
        }
    }
    ~WebMapRoadsTest() override {
        Cache.Shutdown(10000);
        Loader.Shutdown(10000);
    }
    static double Uniform(std::mt19937& rnd, double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rnd);
    }
    // Opaque, transparent, half and random alpha in patches, random colours.
    static std::string NoisePng(int32_t w, int32_t h, uint32_t seed) {
        std::mt19937 rnd(seed);
        QImage img(w, h, QImage::Format_ARGB32);
        const int alphas[] = {255, 255, 0, 128};
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const int32_t patch = ((x / 37) + (y / 23) + int32_t(seed)) % 5;
                const int a = patch < 4 ? alphas[patch] : int(rnd() & 255);
                img.setPixel(x, y, qRgba(int(rnd() & 255), int(rnd() & 255), int(rnd() & 255), a));
            }
        QByteArray data;
        QBuffer buf(&data);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return data.toStdString();
    }
    static void WriteFile(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Loads a tile into memory, as an earlier view would have.
    void Load(int32_t z, int32_t x, int32_t y) {
        Cache.SetSource(Layer.Def);
        Cache.RequestTile(z, x, y);
    }
    // Every view and option set: the two roads give the same pixels over the same background.
    void ExpectSameRoads() {
        struct TOptions {
            bool Smooth, Grey;
            int32_t Opacity;
        };
        std::mt19937 rnd(9);
        int32_t drawn = 0, runs = 0;
        for (const TViewport& vp : Views) {
            const int32_t opacity = int32_t(rnd() % 99) + 1; // some other partial opacity per view
            const TOptions options[] = {{true, false, 100}, {false, false, 100},    {true, true, 60},
                                        {false, true, 35},  {true, false, opacity}, {false, false, opacity}};
            for (const auto& o : options) {
                // Every other one in four-pixel steps, as on processors without AVX2 (the parity turns
                // with each view, so that each option set meets both).
                Layer.WideSteps = (runs + runs / 6) % 2 == 0;
                Layer.Smooth = o.Smooth;
                Layer.Grey = o.Grey;
                Layer.Opacity = o.Opacity;
                std::vector<uint32_t> fast(size_t(vp.ClientWidth) * vp.ClientHeight);
                for (uint32_t& p : fast) p = rnd() | 0xFF000000u;
                std::vector<uint32_t> plain = fast;
                const std::vector<uint32_t> background = fast;
                Layer.FastSampling = true;
                Layer.Render(fast.data(), vp.ClientWidth, vp.ClientHeight, vp, 0xFFFFFF);
                Layer.FastSampling = false;
                Layer.Render(plain.data(), vp.ClientWidth, vp.ClientHeight, vp, 0xFFFFFF);
                size_t differ = 0, first = 0;
                for (size_t k = 0; k < fast.size(); ++k)
                    if (fast[k] != plain[k] && differ++ == 0) first = k;
                EXPECT_EQ(differ, 0u)
                    << "rotation " << vp.Rotation << " wide " << Layer.WideSteps << " smooth " << o.Smooth
                    << " grey " << o.Grey << " opacity " << o.Opacity << ": first at "
                    << first % vp.ClientWidth << "," << first / vp.ClientWidth;
                if (fast != background) ++drawn;
                ++runs;
            }
        }
        EXPECT_EQ(drawn, runs);
    }

    TempDir Dir;
    TTileCache Cache;
    TWmsLoader Loader;
    TWebMapLayer Layer;
    std::vector<TViewport> Views;
};

TEST_F(WebMapRoadsTest, XyzWithStandInsMatchesThePlainRoad) {
    Layer.Def.Id = "noise-xyz";
    Layer.Def.Kind = wmkXyz;
    Layer.Def.Url = "file://" + Dir.Path.string() + "/{z}/{x}/{y}.png";
    Layer.Def.ZMin = 0;
    Layer.Def.ZMax = 19;
    for (const TViewport& vp : Views) {
        const int32_t z = XyzZoomForView(vp, Layer.Def, 1);
        for (int32_t level = z; level >= z - 2; --level) {
            std::set<std::pair<int32_t, int32_t>> tiles;
            for (int32_t y = -40; y <= vp.ClientHeight + 40; y += 8)
                for (int32_t x = -40; x <= vp.ClientWidth + 40; x += 8) {
                    const TPt u = EovToWebMercatorUnit(vp.ScreenToMap(x, y));
                    tiles.insert(
                        {int32_t(u.X * std::ldexp(1.0, level)), int32_t(u.Y * std::ldexp(1.0, level))});
                }
            for (const auto& [c, r] : tiles) {
                // A third of the wanted tiles are missing; the coarser ones stand in.
                if (level == z && (c + 2 * r) % 3 == 0) continue;
                const fs::path p =
                    Dir.Path / std::to_string(level) / std::to_string(c) / (std::to_string(r) + ".png");
                // Some servers send their tiles at twice the resolution.
                const int32_t size = (c + r + level) % 4 == 1 ? 512 : 256;
                if (!fs::exists(p)) WriteFile(p, NoisePng(size, size, uint32_t(c * 31 + r * 7 + level)));
                Load(level, c, r);
            }
        }
    }
    ASSERT_TRUE(Cache.WaitIdle(TestWaitMs));
    ExpectSameRoads();
}

TEST_F(WebMapRoadsTest, WmtsWithStandInsMatchesThePlainRoad) {
    Layer.Def.Id = "noise-wmts";
    Layer.Def.Kind = wmkWmts;
    Layer.Def.Crs = 23700;
    Layer.Def.Url = "file://" + Dir.Path.string() + "/wmts";
    Layer.Def.Template = "file://" + Dir.Path.string() + "/wmts/{TileMatrix}/{TileRow}/{TileCol}.png";
    for (int32_t i = 0; i < 4; ++i) {
        TWmtsLevel lv;
        lv.Id = std::to_string(i);
        lv.Res = 4.0 / (1 << i);
        lv.Left = 649000;
        lv.Top = 241500;
        lv.TileWidth = 300;
        lv.TileHeight = 200;
        lv.Cols = int32_t(3000 / (300 * lv.Res)) + 1;
        lv.Rows = int32_t(3000 / (200 * lv.Res)) + 1;
        Layer.Def.Levels.push_back(lv);
    }
    for (const TViewport& vp : Views) {
        const int32_t level = WmtsLevelForView(vp, Layer.Def, 1);
        ASSERT_GE(level, 1);
        for (int32_t l = level; l >= level - 1; --l) {
            const TWmtsLevel& lv = Layer.Def.Levels[size_t(l)];
            const TBBox box = vp.VisibleRect();
            for (int32_t r = int32_t((lv.Top - box.MaxY) / (200 * lv.Res)) - 1;
                 r <= int32_t((lv.Top - box.MinY) / (200 * lv.Res)) + 1; ++r)
                for (int32_t c = int32_t((box.MinX - lv.Left) / (300 * lv.Res)) - 1;
                     c <= int32_t((box.MaxX - lv.Left) / (300 * lv.Res)) + 1; ++c) {
                    if (r < 0 || c < 0 || r >= lv.Rows || c >= lv.Cols || (l == level && (c + r) % 3 == 0))
                        continue;
                    const fs::path p =
                        Dir.Path / "wmts" / lv.Id / std::to_string(r) / (std::to_string(c) + ".png");
                    if (!fs::exists(p)) WriteFile(p, NoisePng(300, 200, uint32_t(c * 13 + r * 5 + l)));
                    Load(l, c, r);
                }
        }
    }
    ASSERT_TRUE(Cache.WaitIdle(TestWaitMs));
    ExpectSameRoads();
}

TEST_F(WebMapRoadsTest, WmsPictureMatchesThePlainRoad) {
    TSteppedTickClock clock;
    TestHttpServer server;
    server.Serve("/wms", Answer(200, NoisePng(700, 500, 3)));
    server.Start();
    Layer.Def.Id = "noise-wms";
    Layer.Def.Kind = wmkWms;
    Layer.Def.Url = server.Url("/wms");
    Layer.Def.Layers = "a";
    Layer.Def.Crs = 23700;
    // One picture around the views' centre; each view shows what of it falls inside.
    Loader.SetSource(Layer.Def);
    Loader.Request(649800, 239800, 650800, 240600, 700, 500);
    clock.Advance(300);
    ASSERT_TRUE(Loader.WaitIdle(TestWaitMs));
    ASSERT_NE(Loader.TakePicture(), nullptr);
    ExpectSameRoads();
}

} // namespace
