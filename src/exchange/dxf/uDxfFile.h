#pragma once
// The ASCII DXF drawing in memory and the routines its readers share. So far only the colour
// table of AutoCAD's colour indexes is here.
#include "model/uText.h"

#include <cstdint>
#include <string>
#include <string_view>

// An AutoCAD colour index as a colour (red in the low byte). A negative index (a layer switched
// off) counts as its absolute value; 0 (BYBLOCK), 256 (BYLAYER) and anything above give black, and
// so does 7, which AutoCAD shows white or black after the background.
TColor AciToRgb(int32_t index);

// Raw text bytes as UTF-8: pure ASCII and code page 65001 (or below 1) are taken as they are, other
// bytes are read in the Windows code page; then every "\U+XXXX" (or "\u+XXXX") with four hexadecimal
// digits becomes that character. The DXF reader brings the whole rule set of code pages; until then
// any code page ICU knows as "windows-<n>" is read, others as 1250.
std::string DecodeDxfText(std::string_view raw, int32_t codePage);
