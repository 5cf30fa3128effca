#pragma once
// A web-map background layer: composes tiles or WMS pictures of its source into a 32-bit pixel
// buffer for one view.
//
// The tile cache, the WMS loader and the composition are not here yet. Until they are, a layer
// whose source has an address reports that the background is missing (nothing composed, not
// complete), so that outputs never pass an empty background off as a finished one.
#include "model/uGeometry.h"
#include "raster/uWebMap.h"

#include <atomic>
#include <cstdint>
#include <string>

class TTileCache;
class TWmsLoader;
class TViewport;

class TWebMapLayer {
public:
    TWebMapLayer(TTileCache* tileCache, TWmsLoader* wmsLoader);

    TTileCache* TileCache = nullptr; // shared, not owned
    TWmsLoader* WmsLoader = nullptr;
    TWebMapDef Def;
    int32_t Opacity = 100;
    bool Grey = false;
    bool Smooth = true;
    double ShiftDx = 0, ShiftDy = 0;
    bool Reuse = true;
    int32_t TileLimit = 1024;
    double Oversampling = 1.0;
    bool Drawn = false;   // the last render produced a picture
    bool Complete = true; // nothing the last render needed is missing or pending

    // Copies the source and the display options of another layer.
    void Assign(const TWebMapLayer& other);
    // Composes into dest (width x height pixels, top row first) for the viewport; the background
    // colour (0xRRGGBB) is what the caller filled dest with.
    void Render(uint32_t* dest, int32_t width, int32_t height, const TViewport& viewport,
                uint32_t background);
    // True when nothing the view needs is missing within the time-out.
    bool Prefetch(int32_t width, int32_t height, const TViewport& viewport, int32_t timeoutMs);
};

// EOV (EPSG:23700: HD72 datum, GRS67 ellipsoid, oblique Mercator) to WGS84 and Web Mercator. Only
// this direction exists. Pure functions of their arguments, the constants and the switch below; any
// thread. Degrees in and out; EOV points are TPt with X the easting, Y the northing.
//
// The datum step uses the HD72 -> ETRS89 correction grid when the file EovCorrectionGridFile is
// installed (two tables of 251 x 121 little-endian int32, latitude first, element (i, j) at
// j * 251 + i, units of 0.00001"); without it, or outside its data, the three-parameter shift.
struct TLatLon {
    double Lat = 0, Lon = 0;
};

// Program-wide, true at start; the main window sets it from the web-map settings.
extern std::atomic<bool> UseEovCorrectionGrid;

// The installed grid: "racsok/hd72_etrs89_korrekcio.bin" in the program folder.
inline constexpr const char* EovCorrectionGridName = "racsok/hd72_etrs89_korrekcio.bin";
std::string EovCorrectionGridFile();
// Reads the grid from fileName in place of the installed one (tests, benchmarks). A file of another
// size leaves no grid and writes one line to the error log; false then.
bool LoadEovCorrectionGrid(const std::string& fileName);

// Computes the derived constants; later calls do nothing.
void InitEovProjection();
TLatLon EovToGrs67LatLon(const TPt& eov);
// The datum step: the grid where it has data and is switched on, else the shift.
TLatLon Hd72ToEtrs89(const TLatLon& hd72);
// The grid's correction in degrees; false outside the grid or at a cell touching a node without data.
bool EovGridCorrection(double lat, double lon, double& dLat, double& dLon);
TLatLon Hd72ToEtrs89ByShift(const TLatLon& hd72);
TLatLon EovToWgs84(const TPt& eov);

// Normalised Web Mercator: u, v in 0 .. 1, v growing southwards; latitudes clamped to +-85.0511...
TPt EovToWebMercatorUnit(const TPt& eov);
TPt Wgs84ToWebMercatorUnit(double lat, double lon);
// EPSG:3857 metres, x east, y north.
TPt Wgs84ToWebMercator(double lat, double lon);

// Metres per pixel of a 256-pixel tile pyramid at zoom z.
double XyzGroundResolution(double lat, int32_t z);
int32_t XyzZoomForResolution(double target, double lat, int32_t zmin, int32_t zmax);
std::string TileQuadKey(int32_t x, int32_t y, int32_t z);
