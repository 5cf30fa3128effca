#pragma once
// The settings dialog's services that other commands use before the dialog itself exists.
#include "model/uGeometry.h"

#include <cstdint>

class QWidget;

// The smallest round scale (1, 2, 2.5, 4 or 5 times a power of ten) at which the extent (metres)
// fits an A4 portrait sheet with 1 cm margins (190 × 277 mm); 1000 for an empty extent. Always
// within 1 … 100,000,000.
int32_t ScaleForExtent(const TBBox& extent);

// Asks for a folder ("ITR 2.5 jelkészlet könyvtár"), converts its ".fnt" symbol sets into the
// symbol file beside the settings and reports; false when cancelled, failed or nothing was read.
bool LoadItrSymbolSets(QWidget* owner);
