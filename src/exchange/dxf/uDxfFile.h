#pragma once
// The ASCII DXF drawing in memory and the routines its readers share. So far only the colour
// table of AutoCAD's colour indexes is here.
#include "model/uText.h"

#include <cstdint>

// An AutoCAD colour index as a colour (red in the low byte). A negative index (a layer switched
// off) counts as its absolute value; 0 (BYBLOCK), 256 (BYLAYER) and anything above give black, and
// so does 7, which AutoCAD shows white or black after the background.
TColor AciToRgb(int32_t index);
