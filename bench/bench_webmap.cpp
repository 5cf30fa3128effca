// The web-map background:
//  - Render of a 1920 x 1080 view with every tile in memory, composed anew and copied from the
//    stored picture, north-up and rotated, XYZ and WMTS, against one frame of 16 ms (aim: a
//    composition within it, a reuse copy under a tenth of it), beside the same composition drawn
//    pixel by pixel (the plain road the fast one must match, pixel for pixel), and beside the
//    floor: QPainter drawImage of the same tiles through the view's transform (aim: at most 1.3 x
//    where tiles land 1:1 on the screen, WMTS north-up; at most 1 x turned or scaled);
//  - drawing a WMS picture into a 1920 x 1080 view, north-up and rotated, against the same frame;
//  - TrimDisk over 20,000 tile files against a plain std::filesystem walk of the same folder that
//    reads each file's size and time, in the same run (aim: within 2 x).
// The tiles are PNG files the bench writes itself, read through file:/// addresses.
#include "bench/BenchTiming.h"
#include "model/uViewport.h"
#include "raster/uTileCache.h"
#include "raster/uWebMapRender.h"
#include "raster/uWmsImage.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kW = 1920, kH = 1080;

void SavePng(const fs::path& p, int w, int h, uint32_t seed) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba((x + seed) & 255, (y * 3 + seed) & 255, seed & 255, 255));
    fs::create_directories(p.parent_path());
    img.save(QString::fromStdString(p.string()), "PNG");
}

TViewport View(double rotation) {
    TViewport vp;
    vp.Center = {650000, 240000};
    vp.Zoom = 1.0;
    vp.ClientWidth = kW;
    vp.ClientHeight = kH;
    vp.SetRotation(rotation);
    return vp;
}

void WriteXyzTiles(const fs::path& root, const TWebMapDef& def) {
    for (double rot : {0.0, 30.0}) {
        const TViewport vp = View(rot);
        const int32_t z = XyzZoomForView(vp, def, 1);
        std::set<std::pair<int, int>> tiles;
        for (int y = -64; y <= kH + 64; y += 32)
            for (int x = -64; x <= kW + 64; x += 32) {
                const TPt u = EovToWebMercatorUnit(vp.ScreenToMap(x, y));
                tiles.insert({int(u.X * std::ldexp(1.0, z)), int(u.Y * std::ldexp(1.0, z))});
            }
        for (const auto& [c, r] : tiles) {
            const fs::path p = root / std::to_string(z) / std::to_string(c) / (std::to_string(r) + ".png");
            if (!fs::exists(p)) SavePng(p, 256, 256, uint32_t(c * 7 + r));
        }
    }
}

TWebMapDef WmtsDef(const fs::path& root) {
    TWebMapDef def;
    def.Id = "bench-wmts";
    def.Kind = wmkWmts;
    def.Crs = 23700;
    def.Url = "file://" + root.string() + "/wmts";
    def.Template = "file://" + root.string() + "/wmts/{TileMatrix}/{TileRow}/{TileCol}.png";
    for (int i = 0; i < 3; ++i) {
        TWmtsLevel lv;
        lv.Id = std::to_string(i);
        lv.Res = 4.0 / (1 << i);
        lv.Left = 640000;
        lv.Top = 250000;
        lv.Cols = lv.Rows = int32_t(20000 / (256 * lv.Res)) + 1;
        def.Levels.push_back(lv);
    }
    return def;
}

void WriteWmtsTiles(const fs::path& root, const TWebMapDef& def) {
    for (double rot : {0.0, 30.0}) {
        const TViewport vp = View(rot);
        const int32_t level = WmtsLevelForView(vp, def, 1);
        const TWmtsLevel& lv = def.Levels[size_t(level)];
        const TBBox box = vp.VisibleRect();
        const double span = 256 * lv.Res;
        for (int r = int((lv.Top - box.MaxY) / span) - 1; r <= int((lv.Top - box.MinY) / span) + 1; ++r)
            for (int c = int((box.MinX - lv.Left) / span) - 1; c <= int((box.MaxX - lv.Left) / span) + 1;
                 ++c) {
                const fs::path p = root / "wmts" / lv.Id / std::to_string(r) / (std::to_string(c) + ".png");
                if (r >= 0 && c >= 0 && !fs::exists(p)) SavePng(p, 256, 256, uint32_t(c * 5 + r));
            }
    }
}

// The best of rounds in which a and b alternate, so that both see the same load.
std::pair<double, double> BestPairMs(int rounds, int n, const std::function<void()>& a,
                                     const std::function<void()>& b) {
    double ba = 1e300, bb = 1e300;
    for (int r = 0; r < rounds; ++r) {
        ba = std::min(ba, TimeMs(n, a));
        bb = std::min(bb, TimeMs(n, b));
    }
    return {ba, bb};
}

// The floor: QPainter drawing the tiles the layer drew, each through the transform from its level's
// pixels to the screen (for XYZ the one at the view's centre), smoothed as the layer is.
struct TFloorTile {
    QImage Image;
    QTransform ToScreen;
};

std::vector<TFloorTile> FloorTiles(TTileCache* cache, const TWebMapDef& def, const TWebMapLayer& layer,
                                   const TViewport& vp) {
    const std::function<TPt(const TPt&)> toLevel = [&]() -> std::function<TPt(const TPt&)> {
        if (def.Kind == wmkWmts) {
            const TWmtsLevel lv = def.Levels[size_t(layer.Zoom)];
            return [lv](const TPt& m) { return TPt{(m.X - lv.Left) / lv.Res, (lv.Top - m.Y) / lv.Res}; };
        }
        const double world = std::ldexp(256.0, layer.Zoom);
        return [world](const TPt& m) {
            const TPt u = EovToWebMercatorUnit(m);
            return TPt{u.X * world, u.Y * world};
        };
    }();
    const double cx = kW / 2.0, cy = kH / 2.0;
    const TPt p0 = toLevel(vp.ScreenToMap(cx, cy)), px = toLevel(vp.ScreenToMap(cx + 1, cy)),
              py = toLevel(vp.ScreenToMap(cx, cy + 1));
    const double ax = px.X - p0.X, ay = px.Y - p0.Y, bx = py.X - p0.X, by = py.Y - p0.Y;
    const QTransform toScreen =
        QTransform(ax, ay, bx, by, p0.X - ax * cx - bx * cy, p0.Y - ay * cx - by * cy).inverted();
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& [x, y] : {std::pair{0, 0}, {kW, 0}, {0, kH}, {kW, kH}}) {
        const TPt p = toLevel(vp.ScreenToMap(x, y));
        x0 = std::min(x0, p.X), x1 = std::max(x1, p.X), y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
    }
    const int tw = def.Kind == wmkWmts ? def.Levels[size_t(layer.Zoom)].TileWidth : 256;
    const int th = def.Kind == wmkWmts ? def.Levels[size_t(layer.Zoom)].TileHeight : 256;
    std::vector<TFloorTile> out;
    for (int r = int(std::floor(y0 / th)); r <= int(std::floor(y1 / th)); ++r)
        for (int c = int(std::floor(x0 / tw)); c <= int(std::floor(x1 / tw)); ++c) {
            const TTile* t = cache->PeekTile(layer.Zoom, c, r);
            if (!t || t->State != 0) continue;
            QImage img(t->Width, t->Height, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < t->Height; ++y)
                std::copy_n(t->Pixels.data() + size_t(y) * size_t(t->Width), t->Width,
                            reinterpret_cast<uint32_t*>(img.scanLine(y)));
            out.push_back({img, QTransform::fromTranslate(c * tw, r * th) * toScreen});
        }
    return out;
}

void DrawFloor(QImage& target, const std::vector<TFloorTile>& tiles, bool smooth) {
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    for (const TFloorTile& t : tiles) {
        painter.setTransform(t.ToScreen);
        painter.drawImage(0, 0, t.Image);
    }
}

void BenchRender(TTileCache* cache, TWmsLoader* loader, const TWebMapDef& def, const char* name) {
    for (double rot : {0.0, 30.0}) {
        const TViewport vp = View(rot);
        TWebMapLayer layer(cache, loader);
        layer.Def = def;
        layer.Prefetch(kW, kH, vp, 60000);
        std::vector<uint32_t> px(size_t(kW) * kH, 0xFFFFFFFFu), plain = px;
        layer.Reuse = false;
        const auto [compose, perPixel] = BestPairMs(
            2, 3,
            [&] {
                layer.FastSampling = true;
                layer.Render(px.data(), kW, kH, vp, 0xFFFFFF);
            },
            [&] {
                layer.FastSampling = false;
                layer.Render(plain.data(), kW, kH, vp, 0xFFFFFF);
            });
        if (cache) {
            const std::vector<TFloorTile> tiles = FloorTiles(cache, def, layer, vp);
            QImage target(kW, kH, QImage::Format_ARGB32_Premultiplied);
            target.fill(Qt::white);
            const auto [ours, floor] = BestPairMs(
                3, 3,
                [&] {
                    layer.FastSampling = true;
                    layer.Render(px.data(), kW, kH, vp, 0xFFFFFF);
                },
                [&] { DrawFloor(target, tiles, layer.Smooth); });
            std::printf("Render %s %s: compose %.2f ms, QPainter drawImage of the same %zu tiles %.2f ms, "
                        "ratio %.2f\n",
                        name, rot == 0 ? "north-up" : "rotated 30 deg", ours, tiles.size(), floor,
                        ours / floor);
        }
        layer.FastSampling = true;
        const bool complete = layer.Complete;
        const bool drawn = std::any_of(px.begin(), px.end(), [](uint32_t p) { return p >> 24 == 0; });
        layer.Reuse = true;
        layer.Render(px.data(), kW, kH, vp, 0xFFFFFF);
        const double reuse = TimeMs(10, [&] { layer.Render(px.data(), kW, kH, vp, 0xFFFFFF); });
        std::printf("Render %s %s %dx%d%s: compose %.2f ms (%.2f of a 16 ms frame; pixel by pixel %.2f ms, "
                    "%.1f x faster%s), reuse copy %.3f ms (%.3f of a frame)\n",
                    name, rot == 0 ? "north-up" : "rotated 30 deg", kW, kH,
                    !drawn     ? " (NOTHING DRAWN)"
                    : complete ? ""
                               : " (INCOMPLETE)",
                    compose, compose / 16, perPixel, perPixel / compose, px == plain ? "" : ", PIXELS DIFFER",
                    reuse, reuse / 16);
    }
}

void BenchTrim() {
    const fs::path root = BenchFolder() / "trim";
    const std::string tile(2048, 'x');
    for (int i = 0; i < 20000; ++i) {
        const fs::path p = root / "src" / std::to_string(i / 400) / std::to_string(i % 400 / 20) /
                           (std::to_string(i % 20) + ".tile");
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << tile;
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(20000 - i));
    }
    TTileCache cache(root.string(), 1);
    // A budget above the total: the trim scans, sorts nothing and deletes nothing, like the walk.
    cache.SetDiskBudget(int64_t(1) << 40);
    const auto [trim, walk] =
        MedianPairMs(5, {nullptr, [&] { cache.TrimDisk(); }},
                     {nullptr, [&] {
                          int64_t total = 0, newest = 0;
                          for (const auto& e : fs::recursive_directory_iterator(root)) {
                              if (!e.is_regular_file()) continue;
                              total += int64_t(e.file_size());
                              newest =
                                  std::max<int64_t>(newest, e.last_write_time().time_since_epoch().count());
                          }
                          if (total < 0 || newest < 0) std::printf("?");
                      }});
    std::printf(
        "TrimDisk over 20,000 tile files (nothing to delete): %.1f ms; plain walk %.1f ms; ratio %.2f\n",
        trim, walk, trim / walk);
    // Down to 80 % of a budget of half the files: the scan, the sort and 12,000 deletions.
    cache.SetDiskBudget(int64_t(tile.size()) * 10000);
    const double cut = TimeMs({nullptr, [&] { cache.TrimDisk(); }});
    std::printf("TrimDisk deleting 12,000 of 20,000 files: %.1f ms; left %lld bytes\n", cut,
                static_cast<long long>(cache.DiskUsage()));
}

} // namespace

int main() {
    const fs::path tiles = BenchFolder() / "tiles";
    TTileCache cache("", 2);
    cache.SetMemoryBudget(int64_t(1) << 31);
    TWebMapDef xyz;
    xyz.Id = "bench-xyz";
    xyz.Url = "file://" + tiles.string() + "/{z}/{x}/{y}.png";
    WriteXyzTiles(tiles, xyz);
    BenchRender(&cache, nullptr, xyz, "XYZ");
    const TWebMapDef wmts = WmtsDef(tiles);
    WriteWmtsTiles(tiles, wmts);
    BenchRender(&cache, nullptr, wmts, "WMTS");
    cache.Shutdown(10000);
    // One picture a little larger than the view's widened box asks for, whatever the box: the
    // loader takes it for the extent it requested.
    TWebMapDef wms;
    wms.Id = "bench-wms";
    wms.Kind = wmkWms;
    wms.Crs = 23700;
    wms.Layers = "a";
    wms.Url = "file://" + (tiles / "wms.png").string();
    SavePng(tiles / "wms.png", 2800, 2000, 11);
    TWmsLoader loader;
    BenchRender(nullptr, &loader, wms, "WMS picture");
    loader.Shutdown(10000);
    BenchTrim();
    return 0;
}
