// Conversions per second of EOV points to WGS84 and to Web Mercator, without and with a correction
// grid file, beside PROJ converting the same points (EPSG:23700 with the three-parameter shift to
// longitude/latitude and to EPSG:3857) through proj_trans_generic in the same run.
#include "bench/BenchTiming.h"
#include "raster/uWebMapRender.h"

#include <proj.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace {
// Has to equal the 1000 x 1000 points that Points() builds, because PerSecond divides this
// constant, not the size of the array, by the measured time.
constexpr int kPoints = 1000000;
const char* const kEov =
    "+proj=somerc +lat_0=47.14439372222222 +lon_0=19.04857177777778 +k_0=0.99993 "
    "+x_0=650000 +y_0=200000 +ellps=GRS67 +towgs84=52.17,-71.82,-14.9,0,0,0,0 +units=m +no_defs";
const char* const kLonLat = "+proj=longlat +ellps=GRS80 +towgs84=0,0,0,0,0,0,0 +no_defs";
// A sphere of radius 6378137 with the null grid: PROJ projects the WGS84 latitude as it stands,
// with no datum shift to the sphere.
const char* const kMercator =
    "+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 +units=m "
    "+nadgrids=@null +no_defs";

std::vector<TPt> Points() {
    std::vector<TPt> pts;
    pts.reserve(kPoints);
    // X runs from 430000 to 939490 (999 steps of 510) and Y from 50000 to 359690 (999 steps of
    // 310).
    for (int i = 0; i < 1000; ++i)
        for (int j = 0; j < 1000; ++j) pts.push_back({430000 + i * 510.0, 50000 + j * 310.0});
    return pts;
}

// A grid with data at every node, values in the range of the official grid.
std::string WriteGrid() {
    const std::string path = (BenchFolder() / "grid.bin").string();
    std::string bytes;
    for (int table = 0; table < 2; ++table)
        for (int k = 0; k < 251 * 121; ++k) {
            // The small remainder makes neighbouring nodes differ: in the first table node 100
            // gets -95000 + 3 = -94997.
            const int32_t v = table == 0 ? -95000 + k % 97 : -404000 + k % 89;
            // Low byte first on any host; the unsigned cast keeps the shift of a negative value
            // well defined. Both tables together make 2 x 30371 x 4 = 242968 bytes.
            for (int b = 0; b < 4; ++b) bytes += char((uint32_t(v) >> (8 * b)) & 0xFF);
        }
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the caller loads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

double PerSecond(double ms) {
    return kPoints / (ms / 1000);
}

double TimeProj(PJ* p, const std::vector<TPt>& pts) {
    std::vector<double> x(pts.size()), y(pts.size());
    return TimeMs(1, [&] {
        // proj_trans_generic overwrites its input, so each run must refill x and y with EOV
        // coordinates; otherwise a repeat would convert converted values. The refill counts
        // towards PROJ's time.
        for (size_t i = 0; i < pts.size(); ++i) {
            x[i] = pts[i].X;
            y[i] = pts[i].Y;
        }
        proj_trans_generic(p, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(),
                           nullptr, 0, 0, nullptr, 0, 0);
    });
}

PJ* Transform(PJ_CONTEXT* ctx, const char* to) {
    PJ* raw = proj_create_crs_to_crs(ctx, kEov, to, nullptr);
    // Fixes the axis order to easting, northing and longitude, latitude, matching the x and y
    // arrays. It returns a new object, so raw is destroyed here and the caller owns p.
    PJ* p = proj_normalize_for_visualization(ctx, raw);
    proj_destroy(raw);
    return p;
}
} // namespace

int main() {
    const std::vector<TPt> pts = Points();
    PJ_CONTEXT* ctx = proj_context_create();
    PJ* toLonLat = Transform(ctx, kLonLat);
    PJ* toMercator = Transform(ctx, kMercator);
    if (!toLonLat || !toMercator) {
        std::printf("PROJ: no transformation\n");
        return 1;
    }
    // Summing one coordinate of each result and printing the sum keeps the compiler from dropping
    // the conversions.
    double sink = 0;
    auto wgs = [&] {
        return TimeMs(1, [&] {
            for (const TPt& p : pts) sink += EovToWgs84(p).Lat;
        });
    };
    auto merc = [&] {
        return TimeMs(1, [&] {
            for (const TPt& p : pts) sink += EovToWebMercatorUnit(p).Y;
        });
    };
    const double projWgs = TimeProj(toLonLat, pts), projMerc = TimeProj(toMercator, pts);
    // The loaded grid is shared state, not an argument of the conversions, so the shift figures
    // must be taken before the grid file is loaded two lines below.
    LoadEovCorrectionGrid("");
    const double wgsShift = wgs(), mercShift = merc();
    LoadEovCorrectionGrid(WriteGrid());
    const double wgsGrid = wgs(), mercGrid = merc();
    std::printf("%d EOV points, conversions per second (best of 5):\n", kPoints);
    // The ratio is PROJ's time over ours, so above 1 means ours is faster: 100 ms against 50 ms
    // prints 2.00.
    std::printf("  EovToWgs84             shift %12.0f  grid %12.0f   PROJ %12.0f   ratio shift/PROJ %.2f\n",
                PerSecond(wgsShift), PerSecond(wgsGrid), PerSecond(projWgs), projWgs / wgsShift);
    std::printf("  EovToWebMercatorUnit   shift %12.0f  grid %12.0f   PROJ %12.0f   ratio shift/PROJ %.2f\n",
                PerSecond(mercShift), PerSecond(mercGrid), PerSecond(projMerc), projMerc / mercShift);
    std::printf("(checksum %g)\n", sink);
    proj_destroy(toLonLat);
    proj_destroy(toMercator);
    proj_context_destroy(ctx);
}
