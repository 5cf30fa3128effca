// Overlays drawn over the geometry: the change sketch and the opening marks. Only the entry
// points the geometry pass calls are here so far; they draw nothing yet.
#include "uMapPainter.h"

void TMapPainter::DrawChangeOverlay() {}

void TMapPainter::DrawOpening(TMapObject*) {}
