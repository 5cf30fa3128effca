/*
 * Checks the conversions from EOV map coordinates to geographic ones, the correction grid read
 * from a file, and the Web Mercator, tile and zoom arithmetic. Projection results are compared
 * with reference points at millimetre level, while the grid tests write a small synthetic file,
 * load it and query single points. The loaded grid and the switch UseEovCorrectionGrid are shared
 * by the whole process, so tests that change them hold a guard that puts both back.
 */
#include "raster/uWebMapRender.h"

#include "model/uAppPaths.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {
constexpr double kMetresPerDegLat = 111200;

// Reference values of PROJ 9.1.1 with the same constants and the three-parameter shift:
//   cs2cs -f %.12f +proj=somerc +lat_0=47.14439372222222 +lon_0=19.04857177777778 +k_0=0.99993
//     +x_0=650000 +y_0=200000 +ellps=GRS67 +towgs84=52.17,-71.82,-14.9,0,0,0,0 +units=m +no_defs
//     +to +proj=latlong +ellps=GRS80 +towgs84=0,0,0,0,0,0,0 +no_defs
struct TRef {
    double east, north, lon, lat;
};
// The first row is the projection centre after the shift: it lies about 85 m west and 30 m south
// of lat_0 and lon_0, so a forgotten shift fails by far more than the tolerance.
const TRef kRefs[] = {
    {650000, 200000, 19.047452302155, 47.144124793513}, {450000, 100000, 16.455249564684, 46.214673341651},
    {900000, 300000, 22.398067000732, 47.995404757165}, {500000, 350000, 17.018854007646, 48.475643085373},
    {800000, 60000, 20.979141773683, 45.868053761728},  {620000, 240000, 18.649224206366, 47.503240749114},
    {430000, 280000, 16.108548297724, 47.826470429793}, {940000, 150000, 22.836050541840, 46.631139333214},
};

// Degree differences become metres before the 1 mm check. A degree of longitude shrinks with the
// cosine of the latitude, to about 75.6 km at 47.14.
void ExpectWithinMm(const TLatLon& got, double lat, double lon) {
    EXPECT_NEAR((got.Lat - lat) * kMetresPerDegLat, 0, 0.001);
    EXPECT_NEAR((got.Lon - lon) * kMetresPerDegLat * std::cos(lat * M_PI / 180), 0, 0.001);
}

// A grid file: the telling nodes of the official grid, and a block of data nodes around them.
struct TGridFile {
    // Dir must stay declared before Path, whose initializer reads it.
    TempDir Dir;
    std::string Path = (Dir.Path / "grid.bin").string();
    // Nodes start as zero in both tables, and the tests below expect such nodes to count as having
    // no data.
    std::vector<int32_t> Lat = std::vector<int32_t>(251 * 121), Lon = std::vector<int32_t>(251 * 121);
    // Row by row, j counting rows: node (125, 60) is entry 60 * 251 + 125 = 15185. Keep i within
    // 0..250 and j within 0..120, as nothing here checks them.
    void Set(int32_t i, int32_t j, int32_t lat, int32_t lon) {
        Lat[j * 251 + i] = lat;
        Lon[j * 251 + i] = lon;
    }
    void Write(size_t cut = 0) {
        std::string bytes;
        // All latitudes come first, then all longitudes, low byte first on any machine: -95005 is
        // written as E3 8C FE FF.
        for (const auto* t : {&Lat, &Lon})
            for (int32_t v : *t)
                for (int b = 0; b < 4; ++b) bytes += char((uint32_t(v) >> (8 * b)) & 0xFF);
        // A full file has 251 * 121 * 8 = 242968 bytes; cut removes that many from the end.
        bytes.resize(bytes.size() - cut);
        WriteAll(Path, bytes);
    }
};

// Restoring in the destructor also covers a test that a failed ASSERT leaves early.
struct TGridGuard {
    ~TGridGuard() {
        LoadEovCorrectionGrid(EovCorrectionGridFile());
        UseEovCorrectionGrid = true;
    }
};
} // namespace

TEST(EovProjection, CentreAndPointsAcrossHungaryAgreeWithProj) {
    TGridGuard guard;
    LoadEovCorrectionGrid(""); // no grid: the shift
    const TLatLon centre = EovToGrs67LatLon({650000, 200000});
    // The false origin must give back lat_0 and lon_0, since this step applies no shift.
    EXPECT_NEAR(centre.Lat, 47.1443937222222, 1e-11);
    EXPECT_NEAR(centre.Lon, 19.0485717777778, 1e-11);
    for (const TRef& r : kRefs) {
        SCOPED_TRACE(testing::Message() << r.east << " " << r.north);
        ExpectWithinMm(EovToWgs84({r.east, r.north}), r.lat, r.lon);
    }
}

TEST(EovProjection, GridCorrectsInsideItsDataAndShiftsElsewhere) {
    TGridGuard guard;
    TGridFile f;
    // This node stands alone among empty neighbours, which the fallback cases below rely on.
    f.Set(100, 30, -97262, -407197);
    f.Set(125, 60, -95005, -404075);
    // Latitude values vary only with i and longitude values only with j, so swapped indices would
    // show.
    for (int32_t j = 40; j <= 70; ++j)
        for (int32_t i = 110; i <= 140; ++i)
            if (!(i == 125 && j == 60)) f.Set(i, j, -95000 - i, -404000 - j);
    f.Write();
    ASSERT_TRUE(LoadEovCorrectionGrid(f.Path));

    // Rows count south and columns east in steps of 1/36 degree: node (125, 60) lies at about
    // 47.2222, 19.5833.
    double dLat, dLon;
    // At a node the correction is the node's value.
    ASSERT_TRUE(
        EovGridCorrection(48.888888888888889 - 60.0 / 36, 16.111111111111111 + 125.0 / 36, dLat, dLon));
    EXPECT_NEAR(dLat, -95005 * 2.777777777777778e-9, 1e-15);
    EXPECT_NEAR(dLon, -404075 * 2.777777777777778e-9, 1e-15);
    // Halfway between four nodes: their mean.
    ASSERT_TRUE(
        EovGridCorrection(48.888888888888889 - 50.5 / 36, 16.111111111111111 + 120.5 / 36, dLat, dLon));
    EXPECT_NEAR(dLat, (-95120 - 95121 - 95120 - 95121) / 4.0 * 2.777777777777778e-9, 1e-15);
    EXPECT_NEAR(dLon, (-404050 - 404050 - 404051 - 404051) / 4.0 * 2.777777777777778e-9, 1e-15);

    // A cell needs data at its four corners: column 140.5 also touches column 141, outside the
    // block. NaN fails every ordered comparison, so it needs its own case.
    struct TCase {
        double lat, lon;
    } none[] = {
        {48.888888888888889 - 30.5 / 36, 16.111111111111111 + 100.5 / 36}, // touches a node without data
        {48.888888888888889 - 40.0 / 36, 16.111111111111111 + 140.5 / 36}, // edge of the block
        {47.5, 16.0},                                                      // west of the grid
        {49.0, 19.0},                                                      // north of the grid
        {NAN, 19.0}};
    for (const TCase& c : none)
        EXPECT_FALSE(EovGridCorrection(c.lat, c.lon, dLat, dLon)) << c.lat << " " << c.lon;

    const TLatLon inside{48.888888888888889 - 60.0 / 36, 16.111111111111111 + 125.0 / 36};
    const TLatLon corrected = Hd72ToEtrs89(inside);
    EXPECT_NEAR(corrected.Lat, inside.Lat - 95005 * 2.777777777777778e-9, 1e-12);
    const TLatLon shifted = Hd72ToEtrs89ByShift(inside);
    // 1e-7 degrees is about 1 cm, enough to prove that the grid and not the shift was used.
    EXPECT_GT(std::fabs(corrected.Lat - shifted.Lat), 1e-7);
    UseEovCorrectionGrid = false;
    EXPECT_EQ(Hd72ToEtrs89(inside).Lat, shifted.Lat);
    UseEovCorrectionGrid = true;
    const TLatLon border{48.888888888888889 - 30.5 / 36, 16.111111111111111 + 100.5 / 36};
    EXPECT_EQ(Hd72ToEtrs89(border).Lat, Hd72ToEtrs89ByShift(border).Lat);
}

TEST(EovProjection, GridFileOfAnotherSizeIsIgnored) {
    TGridGuard guard;
    TGridFile f;
    // The four corners of the queried cell are filled, so only the file's size can explain a
    // missing correction.
    f.Set(125, 60, -95005, -404075);
    f.Set(126, 60, -95005, -404075);
    f.Set(125, 61, -95005, -404075);
    f.Set(126, 61, -95005, -404075);
    f.Write(4);
    EXPECT_FALSE(LoadEovCorrectionGrid(f.Path));
    double dLat, dLon;
    EXPECT_FALSE(
        EovGridCorrection(48.888888888888889 - 60.5 / 36, 16.111111111111111 + 125.5 / 36, dLat, dLon));
}

TEST(EovProjection, WebMercatorAndTiles) {
    // Mercator's Y grows without bound towards the poles, so latitudes are limited to the square
    // world's edge near 85.05. Unit Y runs from 0 in the north to 1 in the south.
    const TPt north = Wgs84ToWebMercatorUnit(89.9, 180);
    const TPt south = Wgs84ToWebMercatorUnit(-90, -180);
    EXPECT_NEAR(north.Y, 0, 1e-12);
    EXPECT_NEAR(south.Y, 1, 1e-12);
    EXPECT_NEAR(north.X, 1, 1e-15);
    EXPECT_NEAR(south.X, 0, 1e-15);
    EXPECT_TRUE(std::isfinite(Wgs84ToWebMercator(90, 0).Y));
    EXPECT_NEAR(Wgs84ToWebMercator(85.0511287798066, 180).Y, 20037508.342789244, 1e-3);
    EXPECT_NEAR(Wgs84ToWebMercator(0, 180).X, 20037508.342789244, 1e-6);
    const TPt c = Wgs84ToWebMercatorUnit(0, 0);
    EXPECT_EQ(c.X, 0.5);
    EXPECT_NEAR(c.Y, 0.5, 1e-15);
    const TLatLon ll = EovToWgs84({650000, 200000});
    const TPt u = EovToWebMercatorUnit({650000, 200000});
    EXPECT_EQ(u.X, Wgs84ToWebMercatorUnit(ll.Lat, ll.Lon).X);

    // Each digit is the x bit plus twice the y bit, highest bit first: x = 011 and y = 101 give 2,
    // 1, 3.
    EXPECT_EQ(TileQuadKey(3, 5, 3), "213");
    EXPECT_EQ(TileQuadKey(5, 2, 3), "121");
    EXPECT_EQ(TileQuadKey(7, 7, 0), "");
    EXPECT_NEAR(XyzGroundResolution(0, 0), 156543.03392804097, 1e-6);
    // The cosine of 60 degrees halves the resolution and one zoom step halves it again.
    EXPECT_NEAR(XyzGroundResolution(60, 1), 156543.03392804097 / 4, 1e-6);
    EXPECT_EQ(XyzZoomForResolution(1e-6, 47, 0, 19), 19);
    EXPECT_EQ(XyzZoomForResolution(1e9, 47, 3, 19), 3);
    // With the limits reversed, the lower limit wins.
    EXPECT_EQ(XyzZoomForResolution(1e9, 47, 19, 5), 19);
    // The coarsest sufficient zoom is wanted: at latitude 47, zoom 17 gives about 0.81 m per pixel
    // and zoom 16 about 1.63.
    const int32_t z = XyzZoomForResolution(1.0, 47, 0, 22);
    EXPECT_LE(XyzGroundResolution(47, z), 1.0);
    EXPECT_GT(XyzGroundResolution(47, z - 1), 1.0);
}
