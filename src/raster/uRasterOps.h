#pragma once
// Commands on the raster objects of a map document: clipping with the selected polygons, removing
// clips, draw order and finding moved image files. The changing ones push one undo step before
// their first change and leave the document modified.
#include "model/uGeometry.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TMapDoc;
class TRasterEnt;
using TRasterEntArray = std::vector<TRasterEnt*>;

TRasterEntArray SelectedRasters(const TMapDoc& doc);
// The union of the selected polygons and closed polylines; empty when there are none.
TPtRings SelectedClipRings(const TMapDoc& doc);
// Rasters on visible, unlocked layers (or without a layer definition) whose footprint overlaps.
TRasterEntArray RastersUnderRings(const TMapDoc& doc, const TPtRings& rings);
// The rasters under the selected clip polygons; empty, with hasPolygons false, when none is
// selected.
TRasterEntArray ClipCandidates(const TMapDoc& doc, bool* hasPolygons = nullptr);
// -1 without a clip polygon, else the number of rasters clipped.
int32_t ClipRasters(TMapDoc& doc, TRasterEnt* onlyRaster);
// The same for those of onlyRasters that lie under the polygons, in one undo step.
int32_t ClipRasters(TMapDoc& doc, const TRasterEntArray& onlyRasters);
int32_t ClearRasterClips(TMapDoc& doc);
int32_t ReorderSelectedRasters(TMapDoc& doc, bool toFront);
// firstMissing, when given, gets the path of the first raster without its file ("" when none).
int32_t CountMissingRasterFiles(const TMapDoc& doc, std::string* firstMissing = nullptr);
int32_t RelinkMissingRasters(TMapDoc& doc, const std::string& folder, int32_t& stillMissing,
                             int32_t& skipped);
// The file name without folder ("/" and "\" both separate), lower-cased by Unicode rules.
std::string RasterFileKey(const std::string& path);
// Walks folder for the wanted keys: the found path, or "*" once a name is found twice. Symbolic
// links to folders are not followed.
void CollectRasterFiles(const std::string& folder, std::map<std::string, std::string>& found);
