#pragma once
// The AutoCAD colour index palette: DXF drawings and ITR files name colours by it, and old settings
// stored the design DXF's hatch colour as an index.
#include "model/uText.h"

#include <cstdint>

// An AutoCAD colour index as a colour (red in the low byte). A negative index (a layer switched
// off) counts as its absolute value; 0 (BYBLOCK), 256 (BYLAYER) and anything above give black, and
// so does 7, which AutoCAD shows white or black after the background.
TColor AciToRgb(int32_t index);
