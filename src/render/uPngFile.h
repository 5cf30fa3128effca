#pragma once
// The PNG writer of the image outputs (print frames, images embedded in SVG) and the reader of a
// PNG file's size and resolution. Plain C++ over zlib: no painter, no Qt.
#include <cstdint>
#include <functional>
#include <string>

// Fills 4 x width bytes (red, green, blue, alpha) for one row, rows asked for top to bottom.
using TPngRowSource = std::function<void(int32_t row, uint8_t* rgba)>;

// Appends a PNG of 8-bit RGBA pixels with a pHYs chunk (pixels per metre) to stream. Every row
// uses the Up filter; all rows go through one zlib stream into one IDAT chunk. Sizes below 1
// become 1.
void WritePngWithDpi(std::string& stream, int32_t width, int32_t height, int32_t ppmX, int32_t ppmY,
                     const TPngRowSource& rowSource);
// The same PNG written to a file through WriteFileAtomicOrRaise.
void WritePngFile(const std::string& fileName, int32_t width, int32_t height, int32_t ppmX, int32_t ppmY,
                  const TPngRowSource& rowSource);
// Size and pixels per metre (0 without a pHYs chunk in metres); false for a file that is no PNG
// or has no header chunk.
bool ReadPngSizeDpi(const std::string& fileName, int32_t& width, int32_t& height, int32_t& ppmX,
                    int32_t& ppmY);
