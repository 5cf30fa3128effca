#pragma once
// 2DM mesh files: a line per card, MESH2D first, ND nodes (easting, northing, height) and E3T/E4Q
// elements. The writer puts one TIN's usable triangles into 2DM text; the reader makes one new TIN
// with its height points from decoded 2DM text, as one undo step.
#include "surface/uTinImport.h"

#include <cstdint>
#include <string>
#include <string_view>

class TMapDoc;
class TTinEnt;

struct T2dmExportResult {
    int32_t NodeCount = 0;
    int32_t TriangleCount = 0;
    int32_t SkippedCount = 0; // switched-on triangles with a missing corner or one without height
    std::string ErrorText;
};

// LF line ends; coordinates with up to 4 decimals. False when no triangle can be written.
bool Write2dm(const TMapDoc& doc, const TTinEnt& tin, std::string& text, T2dmExportResult& result);
// Write2dm, then the atomic write: on failure the target keeps its old content.
bool Write2dmFile(const TMapDoc& doc, const TTinEnt& tin, const std::string& path, T2dmExportResult& result);
// text: UTF-8 (DecodeImportText). Never throws; on failure the document is as it was and
// result.ErrorText says why. name may be empty: the file's MESHNAME, else "TIN n", is used.
bool Read2dm(TMapDoc& doc, std::string_view text, int32_t tinLayer, int32_t pointLayer,
             const std::string& name, T2dmImportResult& result);
