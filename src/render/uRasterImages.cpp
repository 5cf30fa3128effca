// Raster images and TIN shading of the painter. Only the entry point the fill step calls is here
// so far: no TIN is shaded yet, so TINs take the flat fill.
#include "uMapPainter.h"

bool TMapPainter::DrawTinShading(TTinEnt*, const TResolvedStyle&) { return false; }
