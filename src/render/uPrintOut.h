#pragma once
// Image output: the PNG encoder that every picture of the program goes through, and the record
// count of a metafile's bytes. The frame renderers join this unit later.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Fills 4 x width bytes (red, green, blue, alpha) for one row, rows asked for top to bottom.
using TPngRowSource = std::function<void(int32_t row, uint8_t* rgba)>;

// Appends a PNG of 8-bit RGBA pixels with a pHYs chunk (pixels per metre) to stream. Every row
// uses the Up filter; all rows go through one zlib stream into one IDAT chunk. Sizes below 1
// become 1.
void WritePngWithDpi(std::string& stream, int32_t width, int32_t height, int32_t ppmX, int32_t ppmY,
                     const TPngRowSource& rowSource);

// How many records of the given type a metafile's bytes hold, walked by their size fields.
// 0 for bytes that are no metafile.
int32_t CountEmfRecords(std::string_view emfBytes, uint32_t recordType);
