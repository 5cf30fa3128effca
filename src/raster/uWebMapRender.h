#pragma once
// A web-map background layer: composes tiles or WMS pictures of its source into a 32-bit pixel
// buffer for one view.
//
// The tile cache, the WMS loader and the composition are not here yet. Until they are, a layer
// whose source has an address reports that the background is missing (nothing composed, not
// complete), so that outputs never pass an empty background off as a finished one.
#include "raster/uWebMap.h"

#include <cstdint>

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
