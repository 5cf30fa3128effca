#pragma once
// A web-map background layer: composes tiles or WMS pictures of its source into a 32-bit pixel
// buffer for one view. A grid of screen points every 32 pixels is projected exactly into the
// source's coordinates and interpolated between; what has arrived is drawn, coarser tiles stand in
// for missing ones, and Complete tells whether anything is still missing. GUI thread only: tiles
// and pictures are read outside their owners' locks, which free them only on this thread; a large
// buffer is drawn in bands on helper threads that only read them and are joined before Render ends.
#include "model/uGeometry.h"
#include "platform/uWebMap.h"
#include "raster/uRasterFile.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class TTileCache;
class TTile;
class TWmsLoader;
class TViewport;

// One tile of an XYZ grid as drawn: the tile itself or a coarser stand-in.
struct TTileRef {
    const TPixelArray* Pixels = nullptr; // nullptr = nothing to draw
    int32_t TileSize = 0;
    int32_t LevelShift = 0;           // zoom levels coarser than wanted
    int32_t SizeCode = 0;             // 0, 1, 2 for 256, 512, 1024
    int64_t OriginX = 0, OriginY = 0; // 16.16
};

// One WMTS level in use.
struct TWmtsLvl {
    int32_t TileWidth = 0, TileHeight = 0;
    int32_t FirstCol = 0, FirstRow = 0, Cols = 0, Rows = 0;
    std::vector<const TTile*> Tiles; // nullptr = missing
    double Scale = 1;                // this level's pixels per pixel of the wanted level
    double OffsetX = 0, OffsetY = 0; // 16.16 pixels of this level
};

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
    bool Drawn = false;      // the last render produced a picture
    bool Complete = true;    // nothing the last render needed is missing or pending
    bool TileFailed = false; // a tile of the last composition failed
    int32_t Zoom = -1;       // zoom or WMTS level in use
    // Tile runs and packed-channel arithmetic; false draws pixel by pixel through the plain
    // samplers, which the fast road matches exactly (kept for checking it).
    bool FastSampling = true;
    // Eight pixels a step on the fast road where the processor has AVX2; false keeps the four-pixel
    // steps that every x86-64 processor has (kept for checking them).
    bool WideSteps = true;

    // Copies the source and the display options of another layer; the composed picture goes.
    void Assign(const TWebMapLayer& other);
    // Composes into dest (width x height pixels, top row first) for the viewport; the background
    // colour (0xRRGGBB) is what the caller filled dest with. dest may be nullptr in prefetch mode.
    void Render(uint32_t* dest, int32_t width, int32_t height, const TViewport& viewport,
                uint32_t background);
    // True when nothing the view needs is missing within the time-out.
    bool Prefetch(int32_t width, int32_t height, const TViewport& viewport, int32_t timeoutMs);
    bool WaitIdle(int32_t timeoutMs);
    std::string GetErrorText() const;
    void Cancel();

    void ComposeXyz(uint32_t* dest, int32_t width, int32_t height, const TViewport& viewport);
    void ComposeWmts(uint32_t* dest, int32_t width, int32_t height, const TViewport& viewport);
    void ComposeWms(uint32_t* dest, int32_t width, int32_t height, const TViewport& viewport);

private:
    struct TKey {
        int32_t Width = 0, Height = 0, Data = 0, Opacity = 0, Zoom = 0;
        double Cx = 0, Cy = 0, ViewZoom = 0, Rotation = 0, Dx = 0, Dy = 0;
        uint32_t Background = 0;
        std::string SourceKey;
        bool Grey = false, Smooth = false, Grid = false;
        bool operator==(const TKey&) const = default;
    };
    TPixelArray Picture;
    bool PictureValid = false;
    TKey PictureKey;
    bool PrefetchMode = false;
};

int32_t XyzZoomForView(const TViewport& viewport, const TWebMapDef& def, double oversampling);
int32_t WmtsLevelForView(const TViewport& viewport, const TWebMapDef& def, double oversampling);
// 0, 1, 2 for a square tile of 256, 512, 1024 pixels; -1 otherwise.
int32_t XyzTileSizeCode(int32_t width, int32_t height);
bool WmtsTileUsable(const TTile* tile, const TWmtsLevel& level);
// The tile range of a box (in the source's Crs) at one level; false when the box misses it.
bool BuildWmtsLvl(const TWmtsLevel& level, double minX, double minY, double maxX, double maxY, TWmtsLvl& out);
// The sample of one level at X, Y (16.16 pixels of that level); false when it has none there.
bool SampleWmtsLevel(const TWmtsLvl& lvl, int64_t x, int64_t y, bool smooth, uint32_t& sample);
// The number of grid nodes of a buffer, and the XYZ tile limit.
void WebMapGridSize(int32_t width, int32_t height, int32_t& columns, int32_t& rows);
int32_t XyzTileLimit(int32_t width, int32_t height, int32_t tileLimit);
// Blends one sample into a destination pixel (alpha byte of a drawn pixel 0); a = opacity x 255 div 100.
void BlendWebMapPixel(uint32_t& dest, uint32_t sample, int32_t a, bool grey);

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
