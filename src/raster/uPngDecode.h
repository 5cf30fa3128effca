#pragma once
// Our own decoder for the PNG files that Qt's reader is slow at and that most backgrounds are: 8-bit,
// not interlaced, RGB without tRNS (pixels 0xFFRRGGBB, as QImage::Format_RGB32) or RGBA (0xAARRGGBB,
// straight alpha, as QImage::Format_ARGB32). It gives exactly the pixels Qt's reader gives.
//
// Every other file, and every file with anything out of the ordinary (another colour type or depth,
// interlace, tRNS, PLTE, an unknown critical chunk, a bad CRC, a damaged, cut or overlong image
// stream, a side over 1,000,000), is answered false, so that the caller reads it with Qt's reader,
// which decides and words the error. The store may have been asked for and written by then: on
// false the caller frees it.
#include <cstdint>
#include <functional>
#include <string_view>

// Asked once, after the header was checked, for width x height pixels (rows top-down, no padding);
// nullptr leaves the picture to Qt's reader (the caller's own size limits go here).
using TPngStore = std::function<uint32_t*(int32_t width, int32_t height)>;

// The PNG in memory.
bool DecodePngBytes(std::string_view bytes, const TPngStore& store);
// The PNG in an open file, read from its start with pread: the descriptor's offset is not moved.
// The file is read, not mapped, so that its bytes are never resident beside the pixels.
bool DecodePngFile(int fd, const TPngStore& store);
