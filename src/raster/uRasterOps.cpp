/*
 * Finds rasters in the document's object list, then clips them, shifts their draw order or points
 * them at files found elsewhere. Nothing is remembered between calls: each command scans the
 * document again. For clipping, the selected polygons are merged into one set of rings, which the
 * rasters overlapping it receive. For relinking, missing paths become name keys, a folder walk
 * fills in what it finds under those keys, and the results are written back to the rasters. A
 * changing command returns before PushUndo when it has nothing to do; otherwise it reports each
 * raster through AfterObjectChanged and calls SetModified last.
 */
#include "raster/uRasterOps.h"

#include "model/uClipBridge.h"
#include "model/uDiskCall.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "raster/uRasterFile.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

namespace {

// A file whose disk does not answer soon (a file server that stopped) may well be there: it is not
// counted as missing, nor looked for elsewhere.
bool FileMissing(const std::string& path) {
    TDiskLook look;
    if (!LookWithin(path, DiskLookMs, look)) return false;
    // A path that leads to a folder counts as missing too, since only a regular file will do.
    return !look.Found || !S_ISREG(look.State.st_mode);
}

// The root locale keeps the result independent of the user's language; under Turkish rules "I"
// would not become "i" and keys would stop matching.
std::string LowerUnicode(const std::string& s) {
    std::string out;
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
    u.toLower(icu::Locale::getRoot());
    u.toUTF8String(out);
    return out;
}

// The pointers are borrowed from doc.Objects and keep its order, so they must not outlive the
// objects there.
TRasterEntArray AllRasters(const TMapDoc& doc) {
    TRasterEntArray out;
    for (const auto& obj : doc.Objects)
        if (auto* r = dynamic_cast<TRasterEnt*>(obj.get())) out.push_back(r);
    return out;
}

} // namespace

TRasterEntArray SelectedRasters(const TMapDoc& doc) {
    TRasterEntArray out;
    for (TRasterEnt* r : AllRasters(doc))
        if (r->Selected) out.push_back(r);
    return out;
}

TPtRings SelectedClipRings(const TMapDoc& doc) {
    std::vector<TPtRings> polygons;
    for (const auto& obj : doc.Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(obj.get());
        // Open polylines enclose no area and are passed over.
        if (!poly || !poly->Selected || !(poly->IsPolygon() || poly->IsClosed())) continue;
        TPtRings rings;
        for (int32_t i = 0; i < int32_t(poly->Rings.size()); ++i) {
            TPtArray ring = doc.RingCoords(poly, i);
            // A closed polyline may repeat its first point at the end: A B C A becomes A B C,
            // while A B A shrinks to two points and is dropped by the size test below.
            if (!poly->IsPolygon() && ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
            if (ring.size() >= 3) rings.push_back(std::move(ring));
        }
        if (!rings.empty()) polygons.push_back(std::move(rings));
    }
    if (polygons.empty()) return {};
    return UnionPolygonRings(polygons);
}

TRasterEntArray RastersUnderRings(const TMapDoc& doc, const TPtRings& rings) {
    TRasterEntArray out;
    if (rings.empty()) return out;
    for (TRasterEnt* r : AllRasters(doc)) {
        const TLayerDef* layer = doc.LayerOf(r);
        if (layer && (!layer->visible || layer->locked)) continue;
        // The footprint is the quadrilateral of the four corners, which also fits a rotated image;
        // clip rings already on the raster play no part in the test.
        const TPtRings footprint = {
            {r->CornerMapPoint(0), r->CornerMapPoint(1), r->CornerMapPoint(2), r->CornerMapPoint(3)}};
        if (PolygonsOverlap(footprint, rings)) out.push_back(r);
    }
    return out;
}

TRasterEntArray ClipCandidates(const TMapDoc& doc, bool* hasPolygons) {
    const TPtRings rings = SelectedClipRings(doc);
    if (hasPolygons) *hasPolygons = !rings.empty();
    return RastersUnderRings(doc, rings);
}

namespace {
// The rasters under the selected polygons, reduced to those of only when it is given.
int32_t ClipRasterList(TMapDoc& doc, const TRasterEntArray* only) {
    const TPtRings rings = SelectedClipRings(doc);
    if (rings.empty()) return -1;
    TRasterEntArray list = RastersUnderRings(doc, rings);
    if (only)
        std::erase_if(
            list, [only](TRasterEnt* r) { return std::find(only->begin(), only->end(), r) == only->end(); });
    // Both early returns come before PushUndo, so a command that clips nothing leaves no undo
    // step.
    if (list.empty()) return 0;
    doc.PushUndo("Kép kivágása", false);
    for (TRasterEnt* r : list) {
        r->SetClipRings(rings);
        doc.AfterObjectChanged(r, true);
    }
    doc.SetModified(true);
    return int32_t(list.size());
}
} // namespace

// A null onlyRaster means every raster under the polygons.
int32_t ClipRasters(TMapDoc& doc, TRasterEnt* onlyRaster) {
    if (!onlyRaster) return ClipRasterList(doc, nullptr);
    const TRasterEntArray only = {onlyRaster};
    return ClipRasterList(doc, &only);
}

// Unlike the null pointer above, an empty list stands for no raster at all: the result is 0, or -1
// without a clip polygon.
int32_t ClipRasters(TMapDoc& doc, const TRasterEntArray& onlyRasters) {
    return ClipRasterList(doc, &onlyRasters);
}

int32_t ClearRasterClips(TMapDoc& doc) {
    const TRasterEntArray sel = SelectedRasters(doc);
    // Only rasters that have a clip are counted, so the result can be smaller than the selection.
    const int32_t n = int32_t(
        std::count_if(sel.begin(), sel.end(), [](const TRasterEnt* r) { return !r->ClipRings.empty(); }));
    if (n == 0) return 0;
    doc.PushUndo("Kivágás törlése", false);
    for (TRasterEnt* r : sel) {
        r->ClipRings.clear();
        doc.AfterObjectChanged(r, true);
    }
    doc.SetModified(true);
    return n;
}

int32_t ReorderSelectedRasters(TMapDoc& doc, bool toFront) {
    const TRasterEntArray all = AllRasters(doc);
    // Starting from the opposite extremes lets the first raster of either group set both its
    // minimum and maximum.
    int32_t oMin = std::numeric_limits<int32_t>::max(), oMax = std::numeric_limits<int32_t>::min();
    int32_t sMin = oMin, sMax = oMax, selected = 0;
    for (const TRasterEnt* r : all) {
        if (r->Selected) {
            ++selected;
            sMin = std::min(sMin, r->Order);
            sMax = std::max(sMax, r->Order);
        } else {
            oMin = std::min(oMin, r->Order);
            oMax = std::max(oMax, r->Order);
        }
    }
    // With none or all of the rasters selected there is nothing to move past.
    if (selected == 0 || selected == int32_t(all.size())) return selected;
    int64_t shift;
    if (toFront) {
        // The comparison is strict: a selected raster sharing its Order with an unselected one
        // still has to move.
        if (oMax < sMin) return selected;
        // One shift for the whole selection keeps its inner order. With the others reaching up to
        // 7 and 2 and 5 selected, the shift is 7 - 2 + 1 = 6, giving 8 and 11. The difference of
        // two int32_t values may not fit in 32 bits, hence int64_t.
        shift = int64_t(oMax) - sMin + 1;
    } else {
        if (sMax < oMin) return selected;
        // The mirror case: with the others starting at 3 and 4 and 6 selected, the shift is 3 - 6
        // - 1 = -4, giving 0 and 2.
        shift = int64_t(oMin) - sMax - 1;
    }
    doc.PushUndo("Kép sorrendje", false);
    for (TRasterEnt* r : all)
        if (r->Selected) {
            r->Order = static_cast<int32_t>(std::clamp<int64_t>(r->Order + shift, INT32_MIN, INT32_MAX));
            doc.AfterObjectChanged(r, true);
        }
    doc.SetModified(true);
    return selected;
}

// Counts rasters, not files: two rasters sharing one missing path add 2.
int32_t CountMissingRasterFiles(const TMapDoc& doc, std::string* firstMissing) {
    int32_t n = 0;
    if (firstMissing) firstMissing->clear();
    for (const TRasterEnt* r : AllRasters(doc)) {
        if (!FileMissing(r->Path)) continue;
        if (n++ == 0 && firstMissing) *firstMissing = r->Path;
    }
    return n;
}

std::string RasterFileKey(const std::string& path) {
    std::string p = path;
    // Paths written with either separator give the same key: "C:\maps\Sheet.TIF" and
    // "/maps/sheet.tif" both become "sheet.tif".
    std::replace(p.begin(), p.end(), '/', '\\');
    const auto slash = p.find_last_of('\\');
    return LowerUnicode(slash == std::string::npos ? p : p.substr(slash + 1));
}

// The caller enters the wanted keys with empty values; other file names are ignored and no key is
// added. A folder that cannot be opened leaves the map as it was, and an error during the walk
// ends it with the findings so far.
void CollectRasterFiles(const std::string& folder, std::map<std::string, std::string>& found) {
    std::error_code ec;
    fs::recursive_directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        // Errors about a single entry go to their own code, so they do not end the loop, which
        // watches ec.
        std::error_code e2;
        if (entry.is_symlink(e2) && entry.is_directory(e2)) {
            it.disable_recursion_pending();
            continue;
        }
        if (!entry.is_regular_file(e2)) continue;
        const auto hit = found.find(RasterFileKey(entry.path().filename().string()));
        if (hit == found.end()) continue;
        // The first match stores its path, the second turns it into "*", and further ones leave it
        // so.
        hit->second = hit->second.empty() ? entry.path().string() : "*";
    }
}

// The result counts relinked rasters, and ambiguous ones stay within stillMissing. With 5 missing,
// 2 relinked and 1 ambiguous, it returns 2 with skipped 1 and stillMissing 3.
int32_t RelinkMissingRasters(TMapDoc& doc, const std::string& folder, int32_t& stillMissing,
                             int32_t& skipped) {
    stillMissing = CountMissingRasterFiles(doc);
    skipped = 0;
    if (stillMissing == 0) return 0;
    std::map<std::string, std::string> found, pathOf;
    for (const TRasterEnt* r : AllRasters(doc)) {
        if (!FileMissing(r->Path)) continue;
        const std::string key = RasterFileKey(r->Path);
        const auto known = pathOf.find(key);
        if (known == pathOf.end()) {
            pathOf[key] = r->Path;
            // Rasters with the same missing path share one entry and are relinked together.
            // Different paths ending in the same name, such as a/x.tif and b/x.tif, become "*",
            // because one found file could not be told to belong to either.
            found[key] = "";
        } else if (LowerUnicode(known->second) != LowerUnicode(r->Path)) {
            found[key] = "*";
        }
    }
    // Names already ambiguous stay so whatever the walk finds.
    std::map<std::string, std::string> wanted;
    for (const auto& [key, value] : found)
        if (value.empty()) wanted[key] = "";
    CollectRasterFiles(folder, wanted);
    for (const auto& [key, value] : wanted) found[key] = value;
    int32_t changed = 0;
    for (TRasterEnt* r : AllRasters(doc)) {
        if (!FileMissing(r->Path)) continue;
        // A file that disappeared after the first pass may have no key yet; the lookup then adds
        // an empty finding and the raster is left alone.
        const std::string& finding = found[RasterFileKey(r->Path)];
        if (finding.empty()) continue;
        if (finding == "*") {
            ++skipped;
            continue;
        }
        // The undo step is pushed just before the first path is overwritten, so a search without
        // usable finds adds none.
        if (changed == 0) doc.PushUndo("Hiányzó képek", false);
        r->Path = ExpandRasterPath(finding);
        doc.AfterObjectChanged(r, true);
        ++changed;
        --stillMissing;
    }
    if (changed > 0) doc.SetModified(true);
    return changed;
}
