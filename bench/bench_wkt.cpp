// Plain-text exchange speed. Prints, each as the median of three rounds (taken in turns with the peer's):
//   - writing and parsing the WKT of 10,000 polygons of 100 vertices (1,000,000 vertices) beside GDAL's
//     OGR_G_ExportToWkt and OGR_G_CreateFromWkt of the same polygons, with the ratio ours / GDAL;
//   - pasting 10,000 polygons (5 vertices, half of them on existing points) into a map of 100,000
//     points, with a point lookup given by the caller and without one;
//   - importing a point list of 100,000 lines.
//
//   bench_wkt
#include "exchange/uPointList.h"
#include "exchange/uWkt.h"
#include "exchange/uWktTable.h"
#include "model/uMapDoc.h"
#include "model/uPointLookup.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <cpl_conv.h>
#include <ogr_api.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

double NowMs() {
    // The steady clock never jumps back when the system time is set; its value has meaning only as
    // a difference.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs f once; repetition is left to the callers, which collect one time per round and print the
// median.
double TimeMs(const std::function<void()>& f) {
    const double s = NowMs();
    f();
    return NowMs() - s;
}

constexpr int Rounds = 3;

// Sorts its own copy, so the caller's rounds keep their order. An even count gives the upper
// middle value ({1, 2, 3, 4} gives 3), and the list must not be empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Polygons of n vertices on circles around a grid of centres in the EOV range.
std::vector<std::vector<TPt>> MakeRings(int count, int n) {
    std::vector<std::vector<TPt>> rings(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The integer division puts 100 centres in a row: i = 205 gives column 5, row 2, so
        // (650250.615, 240100.912). Centres are at least 50 m apart and the radius is 20 m, so
        // rings never touch.
        const TPt c{650000 + (i % 100) * 50.123, 240000 + (i / 100) * 50.456};
        for (int k = 0; k < n; ++k) {
            // k stops at n - 1, so the ring is left open: the first vertex is not repeated at the
            // end.
            const double a = 2 * M_PI * k / n;
            rings[i].push_back({c.X + 20 * std::cos(a), c.Y + 20 * std::sin(a)});
        }
    }
    return rings;
}

void AddLayer(TMapDoc& doc, int32_t no, TLayerGeom g) {
    auto l = std::make_unique<TLayerDef>();
    l->no = no;
    l->geometry = g;
    doc.Template->Layers.push_back(std::move(l));
}

// The map takes ownership of the point; the returned pointer is only borrowed, to read its Id.
TMapPoint* AddPoint(TMapDoc& doc, TPt p, int32_t layer) {
    auto pt = std::make_unique<TMapPoint>();
    pt->X = p.X;
    pt->Y = p.Y;
    pt->Layer = layer;
    pt->No = "x"; // numbered, so the map does not number it
    return static_cast<TMapPoint*>(doc.AddObject(std::move(pt)));
}

void WriteAndParse() {
    const auto rings = MakeRings(10000, 100);
    TMapDoc doc;
    AddLayer(doc, 1, lgAny);
    std::vector<TMapObject*> polys;
    for (const auto& r : rings) {
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Layer = 1;
        TIdArray ids;
        // A polygon holds the Ids of map points, not coordinates, so every vertex needs its own
        // point in the map first. Here that makes 1,000,000 points, created outside the timing.
        for (TPt p : r) ids.push_back(AddPoint(doc, p, 1)->Id);
        poly->Rings.push_back(ids);
        polys.push_back(doc.AddObject(std::move(poly)));
    }
    std::vector<OGRGeometryH> ogr;
    for (const auto& r : rings) {
        OGRGeometryH g = OGR_G_CreateGeometry(wkbPolygon);
        OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
        for (TPt p : r) OGR_G_AddPoint_2D(ring, p.X, p.Y);
        // OGR expects a closed ring, so the first vertex is added again: 101 points here against
        // 100 Ids in our polygon.
        OGR_G_AddPoint_2D(ring, r[0].X, r[0].Y);
        // The polygon takes over the ring, so only the polygons are destroyed at the end;
        // destroying the ring as well would free it twice.
        OGR_G_AddGeometryDirectly(g, ring);
        ogr.push_back(g);
    }
    std::vector<std::string> ours(polys.size()), theirs(ogr.size());
    std::vector<double> wo, wg, po, pg;
    size_t parsed = 0;
    for (int round = 0; round < Rounds; ++round) {
        // In each round writing comes before parsing, because the parsers read the texts just
        // written: ours reads our text, GDAL reads its own.
        wo.push_back(TimeMs([&] {
            for (size_t i = 0; i < polys.size(); ++i) ours[i] = ObjectToWkt(doc, polys[i]);
        }));
        wg.push_back(TimeMs([&] {
            for (size_t i = 0; i < ogr.size(); ++i) {
                // GDAL allocates the text and the caller frees it with CPLFree. That and the copy
                // into theirs are part of GDAL's measured time.
                char* text = nullptr;
                OGR_G_ExportToWkt(ogr[i], &text);
                theirs[i] = text;
                CPLFree(text);
            }
        }));
        po.push_back(TimeMs([&] {
            // Reset in every round, so the printed count is that of one pass and not of three.
            parsed = 0;
            for (const std::string& t : ours) {
                TWktParser p;
                p.ParseText(t);
                parsed += p.Geoms[0].Rings[0].size();
            }
        }));
        pg.push_back(TimeMs([&] {
            for (const std::string& t : theirs) {
                OGRGeometryH g = nullptr;
                // OGR_G_CreateFromWkt moves the pointer it is given past the text it has read, so
                // it gets a local one and the string itself stays usable for the next round.
                char* text = const_cast<char*>(t.c_str());
                OGR_G_CreateFromWkt(&text, nullptr, &g);
                OGR_G_DestroyGeometry(g);
            }
        }));
    }
    for (OGRGeometryH g : ogr) OGR_G_DestroyGeometry(g);
    std::printf("WKT of 10,000 polygons, %zu vertices read back\n", parsed);
    // Ours over GDAL's, so below 1 means ours is faster.
    std::printf("  write: ours %8.1f ms  GDAL %8.1f ms  ratio %.2f\n", Median(wo), Median(wg),
                Median(wo) / Median(wg));
    std::printf("  parse: ours %8.1f ms  GDAL %8.1f ms  ratio %.2f\n", Median(po), Median(pg),
                Median(po) / Median(pg));
}

// A map of 100,000 points in a 1 m grid and the WKT of 10,000 pentagons, every other one with its
// corners on grid points.
std::unique_ptr<TMapDoc> GridMap() {
    auto doc = std::make_unique<TMapDoc>();
    AddLayer(*doc, 1, lgAny);
    // X runs from 650000 to 650399 and Y from 240000 to 240249.
    for (int j = 0; j < 250; ++j)
        for (int i = 0; i < 400; ++i) AddPoint(*doc, {650000.0 + i, 240000.0 + j}, 1);
    return doc;
}

void Paste() {
    // Parsed once, before the rounds, and reused by every paste, so the paste times hold no
    // parsing.
    TWktData data;
    {
        std::string text;
        for (int k = 0; k < 10000; ++k) {
            // The pentagons are 3 m wide at a pitch of 4 m and 2 m high at a pitch of 2.5 m, so
            // they do not overlap. k = 2 starts at (650008, 240000), an existing point; k = 1 is
            // moved by 0.37 m both ways and starts at (650004.37, 240000.37).
            const double x = 650000 + (k % 100) * 4, y = 240000 + (k / 100) * 2.5;
            const double off = k % 2 ? 0.37 : 0;
            const TPt c[] = {{x, y}, {x + 2, y}, {x + 3, y + 1}, {x + 1, y + 2}, {x, y + 1}};
            text += "POLYGON ((";
            for (int v = 0; v < 5; ++v)
                text +=
                    (v ? ", " : "") + FormatFloatInv(c[v].X + off, 3) + " " + FormatFloatInv(c[v].Y + off, 3);
            text += "))\n";
        }
        std::string error;
        if (!ParseWkt(text, data, error)) std::printf("parse failed: %s\n", error.c_str());
    }
    std::vector<double> given, own, build;
    size_t made = 0;
    for (int round = 0; round < Rounds; ++round) {
        {
            // A paste changes the map, so each timed paste gets a new one; a second paste into the
            // same map would meet the objects of the first. The block also frees this map before
            // the next is built.
            auto doc = GridMap();
            // Declared after doc, so it is destroyed before the map it was built from.
            std::unique_ptr<TPointLookup> lookup;
            // Timed apart from the paste: add this figure to the paste with a given lookup to
            // compare it fairly with the paste without one.
            build.push_back(TimeMs([&] { lookup = std::make_unique<TPointLookup>(*doc); }));
            given.push_back(
                TimeMs([&] { made = PasteWktTable(*doc, data, 1, 1, 1, 1, lookup.get()).size(); }));
        }
        auto doc = GridMap();
        own.push_back(TimeMs([&] { PasteWktTable(*doc, data, 1, 1, 1, 1); }));
    }
    std::printf("Paste of %zu polygons into a map of 100,000 points\n", made);
    std::printf("  with a given lookup %8.1f ms (its build %6.1f ms), without %8.1f ms\n", Median(given),
                Median(build), Median(own));
}

void ImportList() {
    std::vector<std::string> lines = {"pontszam;y;x;z;kod;leiras"};
    // Line i = 401 gets number 402, y 650001.25, x 240001.5, height 100.01 and code 2. The
    // positions form rows of 400 points, so no two lines share one.
    for (int i = 0; i < 100000; ++i)
        lines.push_back(std::to_string(i + 1) + ";" + FormatFloatInv(650000 + (i % 400) * 1.25, 3) + ";" +
                        FormatFloatInv(240000 + (i / 400) * 1.5, 3) + ";" +
                        FormatFloatInv(100 + i % 50 * 0.01, 2) + ";" + std::to_string(i % 7) + ";kerites");
    std::vector<double> times;
    int32_t added = 0, updated = 0, skipped = 0;
    for (int round = 0; round < Rounds; ++round) {
        // A new map for each round: importing into the previous one would meet the same point
        // numbers again and measure something other than adding points.
        TMapDoc doc;
        AddLayer(doc, 1, lgPoint);
        TPointImportOpts o;
        // Passes over the heading line; the same count goes to the role guess and to the import,
        // so both start at the same line.
        o.Skip = 1;
        o.Layer = 1;
        times.push_back(TimeMs([&] {
            // Guessing the column roles is timed with the import, since the import needs them.
            o.Roles = GuessPointRoles(lines, o.Skip, psAuto);
            ImportPointList(doc, lines, o, added, updated, skipped);
        }));
    }
    std::printf("Point list of 100,000 lines: %d added, %d skipped in %.1f ms\n", added, skipped,
                Median(times));
}

} // namespace

int main() {
    WriteAndParse();
    Paste();
    ImportList();
    return 0;
}
