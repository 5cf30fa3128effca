#include "raster/uWebMapRender.h"

TWebMapLayer::TWebMapLayer(TTileCache* tileCache, TWmsLoader* wmsLoader)
    : TileCache(tileCache), WmsLoader(wmsLoader) {}

void TWebMapLayer::Assign(const TWebMapLayer& other) {
    Def = other.Def;
    Opacity = other.Opacity;
    Grey = other.Grey;
    Smooth = other.Smooth;
    ShiftDx = other.ShiftDx;
    ShiftDy = other.ShiftDy;
}

void TWebMapLayer::Render(uint32_t*, int32_t width, int32_t height, const TViewport&, uint32_t) {
    Drawn = false;
    // Nothing can be fetched yet: a source with an address stays missing.
    Complete = width <= 0 || height <= 0 || Def.Url.empty();
}

bool TWebMapLayer::Prefetch(int32_t width, int32_t height, const TViewport& viewport, int32_t) {
    Render(nullptr, width, height, viewport, 0xFFFFFF);
    Drawn = false;
    return Complete;
}
