// The EOV -> WGS84 -> Web Mercator conversions of uWebMapRender and the tile helpers.
#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "platform/uErrorLog.h"
#include "raster/uWebMapRender.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

std::atomic<bool> UseEovCorrectionGrid{true};

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kPhi0 = 47.1443937222222 * kDeg;
// Kept in degrees, unlike kPhi0, because EovToGrs67LatLon adds it after converting its own result
// to degrees.
constexpr double kLambda0 = 19.0485717777778;
constexpr double kK0 = 0.99993;
constexpr double kFalseEasting = 650000, kFalseNorthing = 200000;
constexpr double kGrs67A = 6378160, kGrs67F = 0.003352923712996414;
constexpr double kGrs80A = 6378137, kGrs80F = 0.003352810681182319;
constexpr double kShiftX = 52.17, kShiftY = -71.82, kShiftZ = -14.9;
constexpr double kMercatorRadius = 6378137;
// At this latitude ln(tan(pi/4 + phi/2)) equals pi, so the Mercator square ends here and the unit
// y becomes 0 or 1.
constexpr double kMaxMercatorLat = 85.0511287798066;

// The grid's layout: 100" steps from 16°06'40" E and 48°53'20" N.
constexpr int32_t kGridCols = 251, kGridRows = 121;
constexpr double kGridLon0 = 16.111111111111111, kGridLat0 = 48.888888888888889, kGridStep = 1.0 / 36;
// A stored 100000 is one arc second, about 0.000278 degrees.
constexpr double kGridUnit = 2.777777777777778e-9; // 0.00001" in degrees

// Rounding can push an argument just past 1, where std::asin would return NaN.
double ClampedAsin(double v) {
    return std::asin(std::clamp(v, -1.0, 1.0));
}

struct TEovConstants {
    double E2, E, HalfE, OneMinusE2, N, SinPhi0s, CosPhi0s, LnK, Rho;
    double Grs80E2;
    // The order of the assignments matters: N needs OneMinusE2, and LnK needs both N and HalfE. N
    // is the ratio of longitudes on the sphere to those on the ellipsoid, and Rho is the scaled
    // sphere radius in units of the semi-major axis.
    TEovConstants() {
        E2 = kGrs67F * (2 - kGrs67F);
        E = std::sqrt(E2);
        HalfE = E / 2;
        OneMinusE2 = 1 - E2;
        const double c = std::cos(kPhi0), s = std::sin(kPhi0);
        N = std::sqrt(1 + E2 * c * c * c * c / OneMinusE2);
        SinPhi0s = s / N;
        const double phi0s = ClampedAsin(SinPhi0s);
        CosPhi0s = std::cos(phi0s);
        LnK = std::log(std::tan(kPi / 4 + phi0s / 2)) -
              N * (std::log(std::tan(kPi / 4 + kPhi0 / 2)) - HalfE * std::log((1 + E * s) / (1 - E * s)));
        Rho = kK0 * std::sqrt(OneMinusE2) / (1 - E2 * s * s);
        Grs80E2 = kGrs80F * (2 - kGrs80F);
    }
};

const TEovConstants& Eov() {
    static const TEovConstants c;
    return c;
}

struct TEovGrid {
    std::vector<int32_t> Lat, Lon; // kGridCols * kGridRows each
};

// The grid in use; grids replaced by LoadEovCorrectionGrid stay alive so that a conversion running
// on another thread keeps reading valid tables.
std::atomic<const TEovGrid*> CurrentGrid{nullptr};
// Used up by whichever comes first, the lazy load in Grid or an explicit LoadEovCorrectionGrid.
std::once_flag InstalledGridOnce;

std::vector<std::unique_ptr<TEovGrid>>& KeptGrids() {
    static std::vector<std::unique_ptr<TEovGrid>> grids;
    return grids;
}
std::mutex& KeptGridsLock() {
    static std::mutex m;
    return m;
}

int32_t LittleEndianInt32(const unsigned char* p) {
    // The bytes are widened to unsigned before shifting so that the top one may reach the sign
    // bit: FF FF FF FF gives -1.
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// The grid of a file; nullptr when it is missing or has another size (logged).
std::unique_ptr<TEovGrid> ReadGrid(const std::string& fileName) {
    std::error_code ec;
    // A missing file returns before the logging below, so running without a grid leaves no error
    // entry.
    if (!std::filesystem::is_regular_file(fileName, ec)) return nullptr;
    constexpr size_t kCells = size_t(kGridCols) * kGridRows;
    // Two tables of 251 * 121 = 30371 cells, 4 bytes each: 242968 bytes.
    constexpr size_t kSize = 2 * kCells * 4;
    std::string bytes;
    // The size is tested again after reading, since the file may change in between and the loop
    // below indexes without further checks.
    if (std::filesystem::file_size(fileName, ec) != kSize || !ReadFileBytes(fileName, bytes) ||
        bytes.size() != kSize) {
        AppendErrorLog(fmt::format("A korrekciós rács fájlja ({}) nem {} bájt, a program nem használja.",
                                   fileName, kSize));
        return nullptr;
    }
    auto grid = std::make_unique<TEovGrid>();
    grid->Lat.resize(kCells);
    grid->Lon.resize(kCells);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < kCells; ++i) {
        // The file holds the whole latitude table first, then the longitude table, both row by row
        // from the north-west corner.
        grid->Lat[i] = LittleEndianInt32(p + 4 * i);
        grid->Lon[i] = LittleEndianInt32(p + 4 * (kCells + i));
    }
    return grid;
}

// A null grid is stored too, which switches the grid correction off. Moving the unique_ptr into
// KeptGrids doesn't change the address already published.
void InstallGrid(std::unique_ptr<TEovGrid> grid) {
    std::lock_guard lock(KeptGridsLock());
    CurrentGrid.store(grid.get());
    if (grid) KeptGrids().push_back(std::move(grid));
}

const TEovGrid* Grid() {
    std::call_once(InstalledGridOnce, [] {
        if (!CurrentGrid.load()) InstallGrid(ReadGrid(EovCorrectionGridFile()));
    });
    // The acquire load makes the filled tables visible to a thread that sees the new pointer.
    return CurrentGrid.load(std::memory_order_acquire);
}

// A node whose two values are both zero counts as having no data.
bool HasData(const TEovGrid& g, size_t k) {
    return g.Lat[k] != 0 || g.Lon[k] != 0;
}

// k00 is the north-west node and must not lie in the last column or row. With fx = 0.5 and fy = 0
// the result is the mean of v00 and v10.
double Bilinear(const std::vector<int32_t>& t, size_t k00, double fx, double fy) {
    const double v00 = t[k00], v10 = t[k00 + 1], v01 = t[k00 + kGridCols], v11 = t[k00 + kGridCols + 1];
    return ((v11 * fx + v01 * (1 - fx)) * fy + (1 - fy) * (v10 * fx + v00 * (1 - fx))) * kGridUnit;
}
} // namespace

std::string EovCorrectionGridFile() {
    return (std::filesystem::path(ProgramFolder()) / EovCorrectionGridName).string();
}

bool LoadEovCorrectionGrid(const std::string& fileName) {
    // Using up the flag keeps a later Grid() from loading the default file, even when this load
    // fails and leaves no grid in use.
    std::call_once(InstalledGridOnce, [] {});
    std::unique_ptr<TEovGrid> grid = ReadGrid(fileName);
    const bool ok = grid != nullptr;
    InstallGrid(std::move(grid));
    return ok;
}

void InitEovProjection() {
    Eov();
}

// Goes from the plane to the oblique sphere, turns that to the normal sphere, then solves for the
// ellipsoidal latitude. The false origin (650000, 200000) gives x = y = 0 and comes out as kPhi0
// and kLambda0.
TLatLon EovToGrs67LatLon(const TPt& eov) {
    const TEovConstants& c = Eov();
    const double y = (eov.X - kFalseEasting) / kGrs67A / c.Rho;
    const double x = (eov.Y - kFalseNorthing) / kGrs67A / c.Rho;
    const double phiO = 2 * (std::atan(std::exp(x)) - kPi / 4);
    const double lamO = y;
    const double cosPhiO = std::cos(phiO);
    const double sphLat = ClampedAsin(c.SinPhi0s * cosPhiO * std::cos(lamO) + c.CosPhi0s * std::sin(phiO));
    const double sphLon = ClampedAsin(cosPhiO * std::sin(lamO) / std::cos(sphLat));
    const double k = (c.LnK - std::log(std::tan(kPi / 4 + sphLat / 2))) / c.N;
    double phi = sphLat;
    // Newton's method on the isometric latitude, started from the spherical one. The stop limit of
    // 1e-12 radian is about 6 micrometres on the ground.
    for (int i = 0; i < 8; ++i) {
        const double s = c.E * std::sin(phi);
        const double g = std::log(std::tan(kPi / 4 + phi / 2)) + k - c.HalfE * std::log((1 + s) / (1 - s));
        const double d = std::cos(phi) * (1 - s * s) * g / c.OneMinusE2;
        phi -= d;
        if (std::fabs(d) < 1e-12) break;
    }
    return {phi / kDeg, sphLon / c.N / kDeg + kLambda0};
}

bool EovGridCorrection(double lat, double lon, double& dLat, double& dLon) {
    dLat = dLon = 0;
    const double col = (lon - kGridLon0) / kGridStep;
    const double row = (kGridLat0 - lat) / kGridStep;
    // The negated comparisons also reject NaN, which must not reach the integer casts below.
    if (!(col >= 0) || !(row >= 0) || col > kGridCols - 1 || row > kGridRows - 1) return false;
    const TEovGrid* g = Grid();
    if (!g) return false;
    // On the last column col is 250, so i becomes 249 and fx becomes 1: the edge node gets the
    // full weight and k + 1 stays inside the table.
    const int32_t i = std::min(int32_t(col), kGridCols - 2), j = std::min(int32_t(row), kGridRows - 2);
    const double fx = col - i, fy = row - j;
    const size_t k = size_t(j) * kGridCols + size_t(i);
    // One empty corner is enough to refuse, because its zeros would drag the interpolated value
    // towards no correction.
    if (!HasData(*g, k) || !HasData(*g, k + 1) || !HasData(*g, k + kGridCols) ||
        !HasData(*g, k + kGridCols + 1))
        return false;
    dLat = Bilinear(g->Lat, k, fx, fy);
    dLon = Bilinear(g->Lon, k, fx, fy);
    return true;
}

// Converts to Cartesian coordinates at height 0, adds the three shifts and iterates back to
// latitude on the GRS80 ellipsoid.
TLatLon Hd72ToEtrs89ByShift(const TLatLon& hd72) {
    const TEovConstants& c = Eov();
    const double phi = hd72.Lat * kDeg, lam = hd72.Lon * kDeg;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const double n67 = kGrs67A / std::sqrt(1 - c.E2 * sinPhi * sinPhi);
    const double x = n67 * cosPhi * std::cos(lam) + kShiftX;
    const double y = n67 * cosPhi * std::sin(lam) + kShiftY;
    const double z = n67 * c.OneMinusE2 * sinPhi + kShiftZ;
    const double e2 = c.Grs80E2;
    const double p = std::sqrt(x * x + y * y);
    double lat = std::atan2(z, (1 - e2) * p);
    for (int i = 0; i < 10; ++i) {
        const double s = std::sin(lat);
        const double n = kGrs80A / std::sqrt(1 - e2 * s * s);
        const double h = p / std::cos(lat) - n;
        const double next = std::atan2(z, p * (1 - e2 * n / (n + h)));
        // Compared before lat is overwritten, so the last, best value is still kept.
        const bool done = std::fabs(next - lat) < 1e-13;
        lat = next;
        if (done) break;
    }
    return {lat / kDeg, std::atan2(y, x) / kDeg};
}

// Points outside the grid or beside an empty node fall back to the shift, as does everything when
// the switch is off.
TLatLon Hd72ToEtrs89(const TLatLon& hd72) {
    double dLat, dLon;
    if (UseEovCorrectionGrid.load(std::memory_order_relaxed) &&
        EovGridCorrection(hd72.Lat, hd72.Lon, dLat, dLon))
        return {hd72.Lat + dLat, hd72.Lon + dLon};
    return Hd72ToEtrs89ByShift(hd72);
}

TLatLon EovToWgs84(const TPt& eov) {
    return Hd72ToEtrs89(EovToGrs67LatLon(eov));
}

// Gives 0..1 across the world with y growing southwards: latitude 0, longitude 0 is (0.5, 0.5).
// Longitude is neither clamped nor wrapped.
TPt Wgs84ToWebMercatorUnit(double lat, double lon) {
    const double phi = std::clamp(lat, -kMaxMercatorLat, kMaxMercatorLat) * kDeg;
    return {(lon + 180) / 360, (1 - std::log(std::tan(kPi / 4 + phi / 2)) / kPi) / 2};
}

// In metres from the equator and the zero meridian, with y growing northwards, unlike the unit
// form.
TPt Wgs84ToWebMercator(double lat, double lon) {
    const double phi = std::clamp(lat, -kMaxMercatorLat, kMaxMercatorLat) * kDeg;
    return {lon * kDeg * kMercatorRadius, std::log(std::tan(kPi / 4 + phi / 2)) * kMercatorRadius};
}

TPt EovToWebMercatorUnit(const TPt& eov) {
    const TLatLon ll = EovToWgs84(eov);
    return Wgs84ToWebMercatorUnit(ll.Lat, ll.Lon);
}

// Metres per pixel for 256-pixel tiles: about 156543 at the equator on level 0, halving with each
// level.
double XyzGroundResolution(double lat, int32_t z) {
    return std::cos(lat * kDeg) * 2 * kPi * kMercatorRadius / (std::ldexp(1.0, z) * 256);
}

// Picks the coarsest level that is at least as fine as target. At the equator a target of 1 passes
// over level 17 (1.19) and returns 18 (0.60), if the range allows it.
int32_t XyzZoomForResolution(double target, double lat, int32_t zmin, int32_t zmax) {
    if (zmin >= zmax) return zmin;
    for (int32_t z = zmin; z < zmax; ++z)
        if (XyzGroundResolution(lat, z) <= target) return z;
    return zmax;
}

// One digit per level, coarsest first: x = 3, y = 5, z = 3 gives "213". Level 0 gives an empty
// key.
std::string TileQuadKey(int32_t x, int32_t y, int32_t z) {
    std::string key;
    for (int32_t level = z; level >= 1; --level) {
        const int32_t bit = level - 1;
        key += char('0' + ((x >> bit) & 1) + 2 * ((y >> bit) & 1));
    }
    return key;
}
