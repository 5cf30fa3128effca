// TMainForm: the raster cache tells the map view when a picture has been decoded.
#include "app/fMain.h"
#include "raster/uRasterCache.h"

#include <QPointer>

void TMainForm::WireRasterActions() {
    // The cache outlives every window: a closed window is simply no longer told.
    QPointer<TMainForm> self(this);
    RasterCache().OnImageLoaded = [self](TRasterCache&) {
        if (self) self->RasterCacheChanged();
    };
}

void TMainForm::RasterCacheChanged() {
    InvalidateMap();
}
