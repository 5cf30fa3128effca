/*
 * Turns selected patch polygons into new subparcels of the parcels they fall on, in two stages.
 * PlanSubparcels snaps the patches to existing boundaries, cuts them against each parcel and fills
 * a TSnPlan with rows (subparcels to be), class pieces, letters and legal areas. The rows can then
 * be edited, and LetterParcelRows and DistributeSubparcelLegal can be run again. ExecuteSubparcels
 * validates the plan and lets TSnRun change the map in a fixed order: subparcels, classes,
 * deletions, shared points, geometry checks, legal areas, clean-up. Class pieces refer to rows by
 * their index in the plan, so the order of the rows must not change between the stages.
 */
#include "eing/uSubparcelNew.h"
#include "model/uErrors.h"

#include "checks/uGeomChecks.h"
#include "model/uChangeArea.h"
#include "model/uChangeState.h"
#include "model/uDocQueries.h"
#include "model/uParcelRefs.h"
#include "model/uParentIndex.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "parcel/uMergeCover.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include <fmt/printf.h>

namespace {

// Ring points at most this far apart are written once when the snapped ring is put together.
constexpr double CoincidentTol = 1e-9;
// A snapped point is a computed one, so finding it again on its boundary needs a small allowance
// instead of equality.
constexpr double LocateTol = 1e-6;
constexpr double ValidTol = 0.001;
// A vertex this close to an existing map point counts as standing on it, and CleanPiece will not
// remove it.
constexpr double VertexPointTol = 0.0005;
// Serves two purposes: a ring with less area is degenerate, and an owner or class overlapped by
// less counts as not cut at all.
constexpr double MinRingArea = 0.005;
// Equal to an empty branch in UsableAg: a row holding it still waits for a choice.
constexpr const char* NoBranch = "1000001970";
// The class written for the branches of IsNoClassAg; for other branches the validation refuses it.
constexpr const char* NoClass = "7545";
constexpr const char* ParcelTable = "FOLDRESZLETEK";
constexpr const char* FixHint = " Igazítsa a foltot, vagy módosítsa az illesztés tűrését.";

bool UsableAg(const std::string& ag) {
    return !ag.empty() && ag != NoBranch;
}

// Gives null both for an id that is gone and for an object that is not a polygon, so callers test
// just once.
TPolyEnt* PolygonById(const TMapDoc& doc, int32_t id) {
    auto* p = dynamic_cast<TPolyEnt*>(doc.FindById(id));
    return p && p->IsPolygon() ? p : nullptr;
}

// The outer ring comes first and the holes follow, the order in which polygon rings are stored
// here.
TPtRings PieceRings(const TDivPiece& piece) {
    TPtRings rings{piece.Outer};
    rings.insert(rings.end(), piece.Holes.begin(), piece.Holes.end());
    return rings;
}

// The modulo adds the closing edge: a ring of 4 points gives 4 edges, the last one from point 3
// back to point 0.
void AddRingEdges(TDivSegArray& edges, const TPtArray& ring) {
    for (size_t i = 0; i < ring.size(); ++i) edges.push_back({ring[i], ring[(i + 1) % ring.size()]});
}

// Compares with the trimmed stored value, so a field that differs merely in surrounding blanks is
// not written again.
void SetIfDifferent(TMapDoc& doc, TMapObject* obj, const std::string& field, const std::string& value) {
    if (Trim(doc.GetFieldValue(obj, field)) != value) doc.SetFieldValue(obj, field, value);
}

bool TableHasField(const TMapDoc& doc, const TMapObject* obj, const char* field) {
    const TTableDef* t = doc.TableOf(obj);
    return t && t->FieldByName(field);
}

} // namespace

// ---- snapping and piece utilities

TMapObjArray SelectPatches(const TMapObjArray& selection) {
    // Keeps polygons that have rings and lie outside the parcel, subparcel and quality layers,
    // since those three are what the patches get cut against. The order of the selection is kept;
    // it later decides which of two overlapping patches gets the common area.
    TMapObjArray out;
    for (TMapObject* o : selection) {
        auto* p = dynamic_cast<TPolyEnt*>(o);
        if (!p || !p->IsPolygon() || p->Rings.empty()) continue;
        if (p->Layer == SnParcelLayer || p->Layer == SnSubparcelLayer || p->Layer == SnQualityLayer) continue;
        out.push_back(p);
    }
    return out;
}

// Expresses a point on the ring as vertex index plus fraction of the edge: 2.25 is a quarter of
// the way from vertex 2 to vertex 3. Vertices are tried before edges so that a point at a vertex
// gets a whole number, not something like 1.9999999. Returns false, leaving pos alone, when the
// point is not on the ring.
bool LocateOnRing(const TPtArray& ring, TPt point, double& pos) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i)
        if (PtDist(ring[i], point) < LocateTol) {
            pos = double(i);
            return true;
        }
    for (size_t j = 0; j < n; ++j) {
        const TPt a = ring[j], b = ring[(j + 1) % n];
        const double len = PtDist(a, b);
        // The length test comes first because a near-zero edge would make the division below
        // meaningless.
        if (len >= LocateTol && DistPtSegment(point, a, b) < LocateTol) {
            pos = double(j) + PtDist(point, a) / len;
            return true;
        }
    }
    return false;
}

// Collects the ring vertices strictly between two positions and succeeds if they all stay within
// the tolerance of the straight line a-b, that is, if the ring really runs along that line.
// Example with 4 vertices, forward from 3.5 to 1.0: the span is -2.5 + 4 = 1.5, vertex 0 is passed
// at 0.5, and the walk ends at 1.5 without taking vertex 1.
bool WalkRingBetween(const TPtArray& ring, double fromPos, double toPos, bool forward, TPt a, TPt b,
                     double tolerance, TPtArray& passed) {
    passed.clear();
    const int64_t n = int64_t(ring.size());
    if (n == 0) return false;
    double span = forward ? toPos - fromPos : fromPos - toPos;
    // A negative span means that the walk crosses the start of the ring, so a full round is added.
    if (span < 0) span += double(n);
    // The first whole position beyond the start. The small offset makes a start at vertex 2
    // continue with 3 forwards and 1 backwards, even if the position carries a rounding error.
    int64_t k = forward ? int64_t(std::floor(fromPos + 1e-9)) + 1 : int64_t(std::ceil(fromPos - 1e-9)) - 1;
    for (int64_t visits = 0;; ++visits) {
        const double done = forward ? double(k) - fromPos : fromPos - double(k);
        if (!(span - 1e-9 > done)) return true;
        // Stops the endless loop after about one round should the span not have ended it.
        if (visits >= n + 1) return false;
        // Going backwards k can be negative; the double modulo turns -1 into 3 on a ring of 4.
        const TPt v = ring[size_t(((k % n) + n) % n)];
        if (DistPtSegment(v, a, b) > tolerance) return false;
        passed.push_back(v);
        k += forward ? 1 : -1;
    }
}

// Works in three passes: move each vertex to a boundary within the tolerance, find the edges that
// run along a boundary and take over its intermediate vertices, then assemble the ring. Without
// this the patch and its neighbour would differ by narrow gaps and overlaps. The ring comes back
// as it was if it has under 3 points, there is no boundary, or the tolerance is not positive.
TPtArray SnapRingToBoundaries(const TPtArray& ring, const TPtRings& boundaries, double tolerance) {
    TPtArray result = ring;
    const size_t n = ring.size();
    if (n < 3 || boundaries.empty() || !(tolerance > 0)) return result;
    std::vector<TBBox> boxes;
    boxes.reserve(boundaries.size());
    // The boxes grow by the tolerance, so the quick test cannot reject a boundary that is still
    // within reach.
    for (const TPtArray& b : boundaries) boxes.push_back(BoxInflate(BoxOfPoints(b), tolerance));
    std::vector<char> onBoundary(n, 0), atVertex(n, 0);
    auto inBox = [](const TBBox& box, TPt p) {
        return p.X >= box.MinX && p.X <= box.MaxX && p.Y >= box.MinY && p.Y <= box.MaxY;
    };
    for (size_t i = 0; i < n; ++i) {
        const TPt v = ring[i];
        double best = tolerance;
        bool found = false;
        TPt to;
        for (size_t r = 0; r < boundaries.size(); ++r) {
            if (!inBox(boxes[r], v)) continue;
            for (TPt q : boundaries[r]) {
                const double d = PtDist(v, q);
                // A distance equal to the tolerance still counts. Since best shrinks with each
                // hit, the nearest vertex remains at the end.
                if (d <= best) {
                    best = d;
                    to = q;
                    found = true;
                }
            }
        }
        // A vertex beats a segment even if the segment is nearer: with a tolerance of 0.10, a
        // vertex 0.08 away is taken although the line passes at 0.02. This reuses existing corners
        // instead of creating new ones beside them.
        if (found) {
            result[i] = to;
            onBoundary[i] = atVertex[i] = 1;
            continue;
        }
        // Reached only when no vertex was in range, so best still equals the tolerance here.
        for (size_t r = 0; r < boundaries.size(); ++r) {
            if (!inBox(boxes[r], v)) continue;
            const TPtArray& br = boundaries[r];
            for (size_t j = 0; j < br.size(); ++j) {
                const TPt a = br[j], b = br[(j + 1) % br.size()];
                double t = 0;
                const double d = DistPtSegment(v, a, b, t);
                if (d <= best) {
                    best = d;
                    // The clamp keeps the foot of the perpendicular on the segment when the point
                    // lies beyond one of its ends.
                    to = a + (b - a) * std::clamp(t, 0.0, 1.0);
                    found = true;
                }
            }
        }
        if (found) {
            result[i] = to;
            onBoundary[i] = 1;
        }
    }
    // Entry i describes the edge from vertex i to the next one: whether it follows a boundary, and
    // which boundary vertices must be inserted into it.
    std::vector<TConn> conn(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        if (!onBoundary[i] || !onBoundary[j]) continue;
        for (const TPtArray& br : boundaries) {
            double from = 0, to = 0;
            if (!LocateOnRing(br, result[i], from) || !LocateOnRing(br, result[j], to)) continue;
            TPtArray fw, bw;
            // Both ways round the boundary are tried, because its direction need not match that of
            // the patch.
            const bool okF = WalkRingBetween(br, from, to, true, result[i], result[j], tolerance, fw);
            const bool okB = WalkRingBetween(br, from, to, false, result[i], result[j], tolerance, bw);
            // With both ways within the tolerance the one with fewer vertices is taken, forward on
            // a tie. The first boundary that fits ends the search.
            if (okF && !(okB && bw.size() < fw.size())) {
                conn[i] = {true, fw};
                break;
            }
            if (okB) {
                conn[i] = {true, bw};
                break;
            }
        }
    }
    TPtArray out;
    auto append = [&out](TPt p) {
        if (out.empty() || PtDist(out.back(), p) > CoincidentTol) out.push_back(p);
    };
    for (size_t i = 0; i < n; ++i) {
        const size_t prev = (i + n - 1) % n;
        // A vertex that slid onto the middle of a boundary segment is superfluous when the edges
        // on both sides follow a boundary; keeping it would add a needless break point to that
        // line. Vertices snapped to a boundary vertex stay.
        const bool drop = onBoundary[i] && !atVertex[i] && conn[prev].Follows && conn[i].Follows;
        if (!drop) append(result[i]);
        for (TPt p : conn[i].Inserted) append(p);
    }
    while (out.size() > 1 && PtDist(out.back(), out.front()) <= CoincidentTol) out.pop_back();
    // If snapping collapsed the ring to fewer than 3 points, the original is returned, and a patch
    // that small is left for the later area tests.
    return out.size() < 3 ? ring : out;
}

// Returns an empty string for valid rings, otherwise a Hungarian adjective (degenerate or
// self-intersecting) that callers put into their sentences. The location is meaningful only
// together with a problem, as it is also written while valid rings are being checked. No rings at
// all count as degenerate.
std::string CheckRingsValid(const TPtRings& rings, TPt& location) {
    if (rings.empty()) return "elfajuló";
    TPtRings cleaned;
    for (const TPtArray& ring : rings) {
        // Set before the tests, so that a ring failing them is reported with its own first point.
        if (!ring.empty()) location = ring.front();
        TPtArray c = DropCloseVertices(ring, true, ValidTol);
        if (c.size() < 3 || IsFlatPointSet(c, ValidTol)) return "elfajuló";
        cleaned.push_back(std::move(c));
    }
    int32_t count = 0;
    TPt first;
    if (PolygonSelfIntersections(cleaned, ValidTol, count, first)) {
        location = first;
        return "önmetsző";
    }
    // Runs after the intersection test on purpose: in a figure-eight the two lobes can cancel out
    // to nearly zero area, and self-intersecting is the more useful answer for it.
    for (const TPtArray& c : cleaned)
        if (std::fabs(PolygonArea(c)) < MinRingArea) {
            location = c.front();
            return "elfajuló";
        }
    return {};
}

std::string CheckPieceValid(const TDivPiece& piece, TPt& location) {
    return CheckRingsValid(PieceRings(piece), location);
}

// Makes the list texts in the form "name (code)", which CodeOfItemText takes apart again, so the
// two must change together. Without a template or such a list the result is empty.
std::vector<std::string> CodeItemTexts(const TMapDoc& doc, const std::string& listName,
                                       const std::string& skip) {
    std::vector<std::string> out;
    const TCodeList* codes = doc.Template ? doc.Template->CodeListByName(listName) : nullptr;
    if (codes)
        for (const TCodeItem& item : codes->Items)
            if (item.code != skip) out.push_back(item.name + " (" + item.code + ")");
    return out;
}

// Searches for the last bracket because the name may contain some too: "x (y) (12)" gives "12".
// The final character is cut off without a look, so the text must end with the closing bracket.
std::string CodeOfItemText(const std::string& text) {
    const size_t open = text.rfind('(');
    if (open == std::string::npos || text.size() < open + 2) return {};
    return text.substr(open + 1, text.size() - open - 2);
}

// A code that has no caption in the list is shown as itself, so the user still sees what is
// stored.
std::string CodeDescription(const TMapDoc& doc, const std::string& listName, const std::string& code) {
    if (code.empty()) return {};
    const std::string caption = CodeCaption(doc, listName, code);
    return caption.empty() ? code : caption;
}

// Null or an object of another kind gives no rings, which CheckRingsValid then reports as
// degenerate.
TPtRings PolygonRingsOf(const TMapDoc& doc, const TMapObject* obj) {
    TPtRings rings;
    auto* p = dynamic_cast<const TPolyEnt*>(obj);
    if (!p) return rings;
    for (size_t r = 0; r < p->Rings.size(); ++r) rings.push_back(doc.RingCoords(p, int32_t(r)));
    return rings;
}

std::string CheckPolygonValid(const TMapDoc& doc, const TMapObject* polygon, TPt& location) {
    return CheckRingsValid(PolygonRingsOf(doc, polygon), location);
}

Paths64 RingToPaths(const TPtArray& ring) {
    return {CoordsToPath64(ring)};
}

Paths64 PiecesToPaths(const TDivPieceArray& pieces) {
    Paths64 out;
    for (const TDivPiece& p : pieces) {
        Paths64 one = DivPieceToPaths64(p);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

// Runs one Clipper operation and turns the result tree into pieces, each an outer ring with its
// holes. The source id travels with the pieces and is how later steps find the patch or class a
// piece came from.
TDivPieceArray ClipPathsToPieces(TClipType clipType, TFillRule fillRule, const Paths64& subjects,
                                 const Paths64& clips, int32_t sourceId, int32_t layer) {
    TDivPieceArray pieces;
    PolyTree64 tree;
    Paths64 open;
    ClipperTreeOp(clipType, fillRule, subjects, false, clips, tree, open);
    for (size_t i = 0; i < tree.Count(); ++i) CollectDivPieces(tree.Child(i), sourceId, layer, 0, pieces);
    return pieces;
}

// The union with nothing sorts the rings into outers and holes. Under the even-odd rule nesting
// alone decides this, so the stored direction of the rings does not matter. Null gives no pieces.
TDivPieceArray PolygonToPieces(const TMapDoc& doc, const TMapObject* polygon) {
    if (!polygon) return {};
    return ClipPathsToPieces(ctUnion, frEvenOdd, RingsToPaths64(PolygonRingsOf(doc, polygon)), {},
                             polygon->Id, polygon->Layer);
}

double TotalPieceArea(const TDivPieceArray& pieces) {
    double sum = 0;
    for (const TDivPiece& p : pieces) sum += p.Area;
    return sum;
}

// Judges the width by twice the area over the perimeter, which is close to the width of a long
// strip. A strip of 50 by 0.1 has area 5 and perimeter 100.2, so 10 / 100.2 is about 0.0998, a
// sliver at a tolerance of 0.15. Under 1 m² the shape does not matter. Hole edges count in the
// perimeter.
bool IsSliverPiece(const TDivPiece& piece, double tolerance) {
    if (piece.Area < 1.0) return true;
    double perimeter = PolylineLength(piece.Outer, true);
    for (const TPtArray& h : piece.Holes) perimeter += PolylineLength(h, true);
    return perimeter > 0 && tolerance > 2 * piece.Area / perimeter;
}

// Removes the superfluous vertices that clipping leaves behind and recalculates the area. Callers
// must therefore read the area after this call, not before.
void CleanPiece(const TMapDoc& doc, TDivPiece& piece) {
    auto cleanRing = [&doc](TPtArray& ring) {
        // Removing one vertex gives its neighbours a new line to be measured against, so passes
        // repeat until one removes nothing.
        for (bool removed = true; removed;) {
            removed = false;
            for (size_t i = 0; ring.size() > 3 && i < ring.size();) {
                const size_t n = ring.size();
                const TPt v = ring[i], prev = ring[(i + n - 1) % n], next = ring[(i + 1) % n];
                // A vertex stays if it is on an existing map point, since other objects may be
                // tied to that point. Otherwise it must stand off from the line of its neighbours,
                // and neither neighbour may lie on the line between the other two; the last two
                // tests catch spikes that run out and back.
                const bool keep =
                    NearestPointNear(doc, v, VertexPointTol) != nullptr ||
                    (DistPtSegment(v, prev, next) >= ValidTol && DistPtSegment(prev, v, next) >= ValidTol &&
                     DistPtSegment(next, prev, v) >= ValidTol);
                if (keep) {
                    ++i;
                    continue;
                }
                // The index does not advance, as the following vertex has moved into this place.
                ring.erase(ring.begin() + std::ptrdiff_t(i));
                removed = true;
            }
        }
    };
    cleanRing(piece.Outer);
    double area = std::fabs(PolygonArea(piece.Outer));
    for (TPtArray& h : piece.Holes) {
        cleanRing(h);
        area -= std::fabs(PolygonArea(h));
    }
    piece.Area = area;
}

// True for a point on an edge with no vertex within the tolerance. PlanParcel uses it to count the
// places where a new boundary meets the parcel edge without a break point.
bool OnRingAwayFromVertices(const TPtArray& ring, TPt point, double tolerance) {
    for (TPt v : ring)
        if (PtDist(v, point) < tolerance) return false;
    for (size_t i = 0; i < ring.size(); ++i)
        if (DistPtSegment(point, ring[i], ring[(i + 1) % ring.size()]) < tolerance) return true;
    return false;
}

// Returns ids, not pointers, so the list stays usable while objects are being added and removed.
// Without a parent the list is empty.
TIdArray ChildPolygonsOf(TMapDoc& doc, const TMapObject* parent, int32_t layer,
                         const std::string& tableName) {
    TIdArray out;
    if (!parent) return out;
    TParentIndexScope scope(doc);
    TMapObjArray polys;
    doc.PolygonsOfLayer(polys, layer);
    for (TMapObject* o : polys)
        if (o != parent && doc.ParentPolygonOf(o, tableName) == parent) out.push_back(o->Id);
    return out;
}

std::string TrimmedFieldValue(const TMapDoc& doc, const TMapObject* obj, const std::string& fieldName) {
    return obj ? Trim(doc.GetFieldValue(obj, fieldName)) : std::string();
}

// Branches without a quality class of their own: the class is set to NoClass for them and the user
// is not asked to choose.
bool IsNoClassAg(const std::string& code) {
    return code == "4552" || code == "4555" || code == "4557";
}

// ---- the plan

bool IsParcelRemainder(const TSnRow& row) {
    // True for what is left of a parcel that had no subparcels. A cut-off piece of an existing
    // subparcel carries that subparcel's id and so does not count here.
    return !row.IsNew && !row.Unchanged && !row.KeepsIdentity && row.SubparcelId == 0;
}

bool ClassApplies(const TSnRow& row) {
    return row.IsNew && !IsNoClassAg(row.Ag);
}

// The remainder of a parcel without any quality class has nothing to take a class from, so one
// must be chosen, unless the branch has none. An index out of range gives false, which allows for
// an empty list selection.
bool NeedsClassChoice(const TSnPlan& plan, int32_t rowIndex) {
    if (rowIndex < 0 || size_t(rowIndex) >= plan.Rows.size()) return false;
    const TSnRow& row = plan.Rows[size_t(rowIndex)];
    return IsParcelRemainder(row) && !plan.Parcels[size_t(row.ParcelIndex)].HasQualities &&
           !IsNoClassAg(row.Ag);
}

// QualityAg is filled only when all classes of the parcel share one usable branch. These classes
// stay on the remainder, so its branch must agree with them.
bool AgFixedByQualities(const TSnPlan& plan, int32_t rowIndex) {
    if (rowIndex < 0 || size_t(rowIndex) >= plan.Rows.size()) return false;
    const TSnRow& row = plan.Rows[size_t(rowIndex)];
    return IsParcelRemainder(row) && !plan.Parcels[size_t(row.ParcelIndex)].QualityAg.empty();
}

int32_t ParcelRowCount(const TSnPlan& plan, int32_t parcelIndex) {
    return int32_t(std::count_if(plan.Rows.begin(), plan.Rows.end(),
                                 [parcelIndex](const TSnRow& r) { return r.ParcelIndex == parcelIndex; }));
}

// A lone row gets no letter. With n rows the letters with index 0 to n-1 are given out in two
// rounds: existing subparcels keep theirs if it fits, then the others take the lowest free ones.
// Example with three rows: old indexes 0 and 3 plus a new row; 0 stays, 3 is out of range and
// becomes 1, the new row gets 2.
void LetterParcelRows(TSnPlan& plan, int32_t parcelIndex) {
    std::vector<TSnRow*> rows;
    for (TSnRow& r : plan.Rows)
        if (r.ParcelIndex == parcelIndex) rows.push_back(&r);
    if (rows.empty()) return;
    if (rows.size() == 1) {
        rows[0]->Letter.clear();
        return;
    }
    const int32_t n = int32_t(rows.size());
    std::vector<char> taken(size_t(n), 0), lettered(size_t(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        TSnRow& r = *rows[size_t(i)];
        // Only rows that go on as the same map object have a claim to their old letter. Split-off
        // pieces and new rows wait for the second round.
        if (r.IsNew || !(r.Unchanged || r.KeepsIdentity)) continue;
        const int32_t idx = SubparcelLetterIndex(r.OldLetter);
        // An unreadable letter, one too high for the number of rows, or one already given away
        // sends the row to the second round as well.
        if (idx < 0 || idx >= n || taken[size_t(idx)]) continue;
        r.Letter = r.OldLetter;
        taken[size_t(idx)] = lettered[size_t(i)] = 1;
    }
    for (int32_t i = 0; i < n; ++i) {
        // There are as many letters as rows, so the search below finds a free one before the end
        // of the array.
        if (lettered[size_t(i)]) continue;
        int32_t idx = 0;
        while (taken[size_t(idx)]) ++idx;
        taken[size_t(idx)] = 1;
        rows[size_t(i)]->Letter = SubparcelLetter(idx);
    }
}

// Divides each parcel's legal area among its rows in proportion to their measured areas. Method 1
// starts from the stored legal area, the others from the rounded measured one: with 1230 stored
// and 1234.4 measured the total is 1230 or 1234. It may be repeated after a change of method, as
// it overwrites the earlier figures.
void DistributeSubparcelLegal(const TMapDoc& doc, TSnPlan& plan, int32_t method,
                              const TLegalOverrides* overrides) {
    plan.LegalMethod = method;
    for (size_t pi = 0; pi < plan.Parcels.size(); ++pi) {
        TSnParcel& parcel = plan.Parcels[pi];
        // An override replaces the stored starting value, so it affects the result only under
        // method 1.
        if (overrides && overrides->count(parcel.ParcelId))
            parcel.StartLegal = overrides->at(parcel.ParcelId);
        else if (const TMapObject* o = doc.FindById(parcel.ParcelId))
            parcel.StartLegal = GetLegalArea(doc, o);
        parcel.Legal = method == 1 && parcel.HasLegalField ? parcel.StartLegal : RoundLegalArea(parcel.Area);
        // The pointers lead into the plan's own rows and stay valid because no row is added or
        // removed here.
        std::vector<TSnRow*> rows;
        std::vector<double> areas;
        for (TSnRow& r : plan.Rows)
            if (r.ParcelIndex == int32_t(pi)) {
                rows.push_back(&r);
                areas.push_back(r.Area);
            }
        TLegalArray parts;
        DistributeLargestRemainder(parts, parcel.Legal, areas);
        for (size_t i = 0; i < rows.size() && i < parts.size(); ++i) rows[i]->Legal = parts[i];
    }
}

namespace {

// Plans parcel by parcel, appending to the shared plan. The plan's last parcel record is the one
// being worked on, and the row and class steps rely on that.
struct TPlanner {
    TMapDoc& Doc;
    TSnPlan& Plan;

    TDivPieceArray Clip(TClipType ct, const Paths64& subjects, const Paths64& clips, int32_t sourceId,
                        int32_t layer) const {
        return ClipPathsToPieces(ct, frEvenOdd, subjects, clips, sourceId, layer);
    }

    // The patch after snapping, as clean pieces.
    TDivPieceArray PatchPieces(const TMapObject* patch, const TPtRings& boundaries) const {
        // The outer ring and the holes are snapped separately and the holes subtracted afterwards.
        // Snapping can make a ring overlap itself; the non-zero rule keeps such a place filled,
        // where even-odd would cut a hole into it. The patch must have at least one ring, which
        // SelectPatches ensures.
        const TPtRings rings = PolygonRingsOf(Doc, patch);
        TDivPieceArray outer = ClipPathsToPieces(
            ctUnion, frNonZero, RingToPaths(SnapRingToBoundaries(rings[0], boundaries, Plan.Tolerance)), {},
            patch->Id, patch->Layer);
        TDivPieceArray holes;
        for (size_t r = 1; r < rings.size(); ++r) {
            TDivPieceArray h = ClipPathsToPieces(
                ctUnion, frNonZero, RingToPaths(SnapRingToBoundaries(rings[r], boundaries, Plan.Tolerance)),
                {}, patch->Id, patch->Layer);
            holes.insert(holes.end(), h.begin(), h.end());
        }
        if (holes.empty()) return outer;
        return Clip(ctDifference, PiecesToPaths(outer), PiecesToPaths(holes), patch->Id, patch->Layer);
    }

    void PlanParcel(TMapObject* parcel, const TMapObjArray& patches, const std::vector<Paths64>& patchPaths);
    void ExistingRows(TMapObject* parcel, const TIdArray& subs, const TIdArray& classes,
                      TDivPieceArray& newPieces, TSnRowArray& rows);
    void QualityPieces(const TIdArray& classes, size_t firstNewRow, size_t newCount,
                       const TDivPieceArray& newPieces);
    void QualitySlivers(size_t qualStart);
    void RowBranch(size_t rowIndex);
};

// Makes the rows for what the new pieces leave of the existing subparcels, or of the parcel itself
// if it has none. It also changes newPieces, adding slivers of the rest to them, so the rows of
// the new subparcels can be built only afterwards.
void TPlanner::ExistingRows(TMapObject* parcel, const TIdArray& subs, const TIdArray& classes,
                            TDivPieceArray& newPieces, TSnRowArray& rows) {
    const int32_t parcelIndex = int32_t(Plan.Parcels.size()) - 1;
    const TSnParcel& rec = Plan.Parcels.back();
    TIdArray owners = subs;
    if (owners.empty()) owners.push_back(parcel->Id);
    for (int32_t ownerId : owners) {
        TMapObject* owner = Doc.FindById(ownerId);
        const bool isParcel = owner == parcel;
        const TDivPieceArray own = PolygonToPieces(Doc, owner);
        const Paths64 ownPaths = PiecesToPaths(own);
        const double overlap =
            TotalPieceArea(Clip(ctIntersection, ownPaths, PiecesToPaths(newPieces), ownerId, owner->Layer));
        TSnRow base;
        base.ParcelIndex = parcelIndex;
        if (!isParcel) {
            base.SubparcelId = ownerId;
            base.OldLetter = TrimmedFieldValue(Doc, owner, "ALATORES");
            base.OrigAg = TrimmedFieldValue(Doc, owner, "MUVEL_AG");
        } else {
            base.OrigAg = TrimmedFieldValue(Doc, parcel, "MUVEL_AG");
            // A parcel without a usable branch borrows the branch of its largest quality class.
            if (!UsableAg(base.OrigAg)) {
                double best = -1;
                for (int32_t c : classes) {
                    const TMapObject* co = Doc.FindById(c);
                    const double a = Doc.ObjectArea(co);
                    if (a > best) {
                        best = a;
                        base.OrigAg = TrimmedFieldValue(Doc, co, "MUVEL_AG");
                    }
                }
            }
            if (classes.empty() && IsNoClassAg(base.OrigAg)) base.QualClass = NoClass;
        }
        base.Letter = base.OldLetter;
        // On the parcel's remainder the common branch of the classes takes precedence over the one
        // stored with the parcel.
        base.Ag = isParcel && !rec.QualityAg.empty() ? rec.QualityAg : base.OrigAg;
        // A subparcel that is practically not overlapped still gets a row, because it takes part
        // in the lettering and in the division of the legal area. It carries no piece, which is
        // why later geometry checks skip unchanged rows.
        if (overlap < MinRingArea) {
            if (isParcel) continue;
            base.Unchanged = true;
            base.Area = Doc.ObjectArea(owner);
            rows.push_back(base);
            continue;
        }
        // Recorded even if nothing of the subparcel remains; the execution deletes those for which
        // no row keeps the identity.
        if (!isParcel) IntArrayAppend(Plan.CutSubparcelIds, ownerId);
        TDivPieceArray rest = Clip(ctDifference, ownPaths, PiecesToPaths(newPieces), ownerId, owner->Layer);
        for (size_t i = 0; i < rest.size();) {
            if (!IsSliverPiece(rest[i], Plan.Tolerance)) {
                ++i;
                continue;
            }
            bool merged = false;
            // A strip too narrow to stand alone goes to the first new piece it can be united with.
            // If none takes it, it stays a remainder, so no area of the parcel gets lost here.
            for (TDivPiece& np : newPieces) {
                TDivPiece u;
                if (MergeDivPieces(np, rest[i], u)) {
                    ++Plan.MergedSliverCount;
                    Plan.MergedSliverArea += rest[i].Area;
                    np = std::move(u);
                    merged = true;
                    break;
                }
            }
            if (merged)
                rest.erase(rest.begin() + std::ptrdiff_t(i));
            else
                ++i;
        }
        // Brings the largest piece to the front: areas 20, 50, 30 become 50, 20, 30. That piece
        // goes on as the original subparcel object, while the others become new ones.
        for (size_t i = 1; i < rest.size(); ++i)
            if (rest[i].Area > rest[0].Area) std::swap(rest[0], rest[i]);
        for (size_t i = 0; i < rest.size(); ++i) {
            TSnRow row = base;
            CleanPiece(Doc, rest[i]);
            row.Piece = rest[i];
            row.Area = rest[i].Area;
            row.KeepsIdentity = i == 0 && !isParcel;
            // The old letter belongs to the first piece alone; with it left on the others, the
            // same letter would be claimed twice.
            if (i > 0) row.OldLetter.clear(), row.Letter.clear();
            rows.push_back(std::move(row));
        }
    }
}

// Cuts each class into the parts inside the new rows and the part outside all of them. Inside
// parts note their row's index in the whole plan, hence firstNewRow; outside ones carry -1.
void TPlanner::QualityPieces(const TIdArray& classes, size_t firstNewRow, size_t newCount,
                             const TDivPieceArray& newPieces) {
    const Paths64 allNew = PiecesToPaths(newPieces);
    for (int32_t c : classes) {
        const TMapObject* co = Doc.FindById(c);
        const Paths64 own = PiecesToPaths(PolygonToPieces(Doc, co));
        bool any = false;
        for (size_t k = 0; k < newCount; ++k) {
            for (TDivPiece& p :
                 Clip(ctIntersection, own, PiecesToPaths({Plan.Rows[firstNewRow + k].Piece}), c, co->Layer)) {
                if (p.Area < MinRingArea) continue;
                Plan.Quals.push_back({std::move(p), true, int32_t(firstNewRow + k)});
                any = true;
            }
        }
        // A class that no new row touches stays out of the plan, and the execution leaves its
        // geometry uncut.
        if (!any) continue;
        IntArrayAppend(Plan.CutQualIds, c);
        for (TDivPiece& p : Clip(ctDifference, own, allNew, c, co->Layer))
            if (p.Area >= MinRingArea) Plan.Quals.push_back({std::move(p), false, -1});
    }
}

// Unites narrow class pieces with a larger neighbour. It looks only from qualStart on, so pieces
// of parcels planned earlier are not touched.
void TPlanner::QualitySlivers(size_t qualStart) {
    TParentIndexScope scope(Doc);
    auto subparcelOf = [this](int32_t classId) {
        return Doc.ParentPolygonOf(Doc.FindById(classId), "ALRESZLETEK");
    };
    for (size_t i = qualStart; i < Plan.Quals.size();) {
        const TSnQual& q = Plan.Quals[i];
        if (!IsSliverPiece(q.Piece, Plan.Tolerance)) {
            ++i;
            continue;
        }
        double best = 0;
        size_t into = SIZE_MAX;
        TDivPiece merged;
        for (size_t j = qualStart; j < Plan.Quals.size(); ++j) {
            const TSnQual& o = Plan.Quals[j];
            // Partners must be on the same side of the new boundary and in the same row, or a
            // class would reach across the edge of a subparcel.
            if (j == i || o.Inside != q.Inside || o.RowIndex != q.RowIndex) continue;
            if (IsSliverPiece(o.Piece, Plan.Tolerance) || !(o.Piece.Area > best)) continue;
            // Outside pieces all have row index -1, so for them the subparcel under the class has
            // to be compared separately.
            if (!q.Inside && subparcelOf(o.Piece.SourceId) != subparcelOf(q.Piece.SourceId)) continue;
            TDivPiece u;
            if (!MergeDivPieces(o.Piece, q.Piece, u)) continue;
            best = o.Piece.Area;
            into = j;
            merged = std::move(u);
        }
        if (into != SIZE_MAX) {
            // Stored before the erase, which shifts the entries behind i and could make the index
            // in into wrong. After it the reference q must not be used, and i already points at
            // the next piece.
            Plan.Quals[into].Piece = std::move(merged);
            Plan.Quals.erase(Plan.Quals.begin() + std::ptrdiff_t(i));
            continue;
        }
        bool sibling = false;
        for (size_t j = qualStart; j < Plan.Quals.size(); ++j)
            if (j != i && Plan.Quals[j].Piece.SourceId == q.Piece.SourceId) sibling = true;
        // A tiny piece that joined nothing is dropped only if another piece of the same class
        // remains, so the class does not vanish from the plan. Others are kept as they are.
        if (q.Piece.Area < 1.0 && sibling) {
            Plan.Quals.erase(Plan.Quals.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
    // Cleaning waits until the merges are done, since those leave superfluous vertices where two
    // pieces met.
    for (size_t i = qualStart; i < Plan.Quals.size(); ++i) CleanPiece(Doc, Plan.Quals[i].Piece);
}

// Proposes the branch and class of a new row from the class pieces inside it, and decides whether
// the old classes can be carried over. An empty QualClass together with KeepQualities means carry
// over. Example: a row of 1000 m² with two classes of its own branch, 600 and 400 m², has two
// pairs and full cover, so both classes are kept.
void TPlanner::RowBranch(size_t rowIndex) {
    TSnRow& row = Plan.Rows[rowIndex];
    std::set<std::string> pairs;
    double sum = 0, bestArea = 0;
    std::string bestClass;
    bool first = true, mixed = false;
    row.KeepQualities = true;
    row.QualAg.clear();
    for (const TSnQual& q : Plan.Quals) {
        if (!q.Inside || q.RowIndex != int32_t(rowIndex)) continue;
        const TMapObject* src = Doc.FindById(q.Piece.SourceId);
        const std::string ag = TrimmedFieldValue(Doc, src, "MUVEL_AG");
        const std::string cls = TrimmedFieldValue(Doc, src, "MIN_OSZT");
        pairs.insert(ag + "|" + cls);
        sum += q.Piece.Area;
        if (first)
            row.QualAg = ag;
        else if (ag != row.QualAg)
            mixed = true;
        first = false;
        // A single piece without a real class is enough to rule out carrying over.
        if (cls.empty() || cls == NoClass || IsNoClassAg(ag)) row.KeepQualities = false;
        // Among classes of the row's own branch the one with the largest single piece becomes the
        // proposal.
        if (ag == row.Ag && q.Piece.Area > bestArea) {
            bestArea = q.Piece.Area;
            bestClass = cls;
        }
    }
    if (mixed) row.QualAg.clear();
    row.QualPairCount = int32_t(pairs.size());
    // Carrying over also needs one common branch and class pieces that cover the row to within 0.5
    // m²; otherwise part of the new subparcel would be left without a class.
    if (first || row.QualAg.empty() || std::fabs(sum - row.Area) > 0.5) row.KeepQualities = false;
    // Comes before the class cases below, which compare with the final branch of the row.
    if (!UsableAg(row.Ag)) row.Ag = row.QualAg;
    if (IsNoClassAg(row.Ag))
        row.QualClass = NoClass;
    else if (row.QualPairCount > 1 && row.KeepQualities && row.QualAg == row.Ag)
        row.QualClass.clear();
    else if (bestClass != NoClass)
        row.QualClass = bestClass;
}

// Plans one parcel. The order matters: new pieces first, then the parcel record, the existing rows
// (which may enlarge the new pieces), the new rows, the class pieces, and the letters at the end.
// The entries of patchPaths correspond to patches by index.
void TPlanner::PlanParcel(TMapObject* parcel, const TMapObjArray& patches,
                          const std::vector<Paths64>& patchPaths) {
    const Paths64 parcelPaths = PiecesToPaths(PolygonToPieces(Doc, parcel));
    TDivPieceArray newPieces, claimed;
    for (size_t p = 0; p < patches.size(); ++p) {
        TDivPieceArray inter =
            Clip(ctIntersection, patchPaths[p], parcelPaths, patches[p]->Id, patches[p]->Layer);
        // Where patches overlap, the one earlier in the selection keeps the area, so no ground
        // goes to two new subparcels.
        if (!claimed.empty() && !inter.empty())
            inter = Clip(ctDifference, PiecesToPaths(inter), PiecesToPaths(claimed), patches[p]->Id,
                         patches[p]->Layer);
        for (TDivPiece& piece : inter) {
            // Copied before the move below empties the piece. Slivers are claimed too, so a later
            // patch does not pick them up.
            claimed.push_back(piece);
            if (IsSliverPiece(piece, Plan.Tolerance))
                Plan.LostArea += piece.Area;
            else
                newPieces.push_back(std::move(piece));
        }
    }
    // A parcel merely grazed by the patches gets no record, but its slivers have already been
    // added to the lost area.
    if (newPieces.empty()) return;
    TSnParcel rec;
    rec.ParcelId = parcel->Id;
    rec.Hrsz = TrimmedFieldValue(Doc, parcel, "HRSZ");
    rec.Area = Doc.ObjectArea(parcel);
    rec.HasLegalField = HasLegalAreaField(Doc, parcel);
    rec.StartLegal = GetLegalArea(Doc, parcel);
    const TIdArray subs = ChildPolygonsOf(Doc, parcel, SnSubparcelLayer, ParcelTable);
    const TIdArray classes = ChildPolygonsOf(Doc, parcel, SnQualityLayer, ParcelTable);
    rec.HasSubparcels = !subs.empty();
    rec.HasQualities = !classes.empty();
    for (size_t i = 0; i < classes.size(); ++i) {
        const std::string ag = TrimmedFieldValue(Doc, Doc.FindById(classes[i]), "MUVEL_AG");
        // The first class with an unusable or different branch clears the common branch, and the
        // loop stops so that a later class cannot set it again.
        if (!UsableAg(ag) || (i > 0 && ag != rec.QualityAg)) {
            rec.QualityAg.clear();
            break;
        }
        rec.QualityAg = ag;
    }
    // Must precede ExistingRows, which reads its parcel from the end of this list.
    Plan.Parcels.push_back(rec);
    const int32_t parcelIndex = int32_t(Plan.Parcels.size()) - 1;

    TSnRowArray existing;
    ExistingRows(parcel, subs, classes, newPieces, existing);
    // Sorts by letter and puts rows without a readable letter last. Two such rows compare as
    // equal, and the stable sort then keeps them in the order in which they were cut.
    std::stable_sort(existing.begin(), existing.end(), [](const TSnRow& a, const TSnRow& b) {
        const int32_t ia = SubparcelLetterIndex(a.OldLetter), ib = SubparcelLetterIndex(b.OldLetter);
        if (ia < 0 || ib < 0) return ia >= 0 && ib < 0;
        return ia < ib;
    });
    TSnRowArray fresh;
    for (TDivPiece& piece : newPieces) {
        CleanPiece(Doc, piece);
        TSnRow row;
        row.ParcelIndex = parcelIndex;
        row.IsNew = true;
        row.PatchId = piece.SourceId;
        row.Piece = piece;
        row.Area = piece.Area;
        double best = 0;
        const TPtRings rings = PieceRings(piece);
        // The subparcel with the largest overlap supplies the proposed branch, and its id makes it
        // the pattern for the new object at execution.
        for (int32_t s : subs) {
            const TMapObject* so = Doc.FindById(s);
            const double ov = PolygonOverlapArea(PolygonRingsOf(Doc, so), rings);
            if (ov > best) {
                best = ov;
                row.SubparcelId = s;
                row.OrigAg = TrimmedFieldValue(Doc, so, "MUVEL_AG");
            }
        }
        if (subs.empty()) row.OrigAg = TrimmedFieldValue(Doc, parcel, "MUVEL_AG");
        row.Ag = row.OrigAg;
        // Only patches that produced a subparcel are listed, so a patch without effect is not
        // deleted later.
        IntArrayAppend(Plan.UsedPatchIds, row.PatchId);
        for (const TPtArray& r : rings) AddRingEdges(Plan.NewEdges, r);
        fresh.push_back(std::move(row));
    }
    Plan.Rows.insert(Plan.Rows.end(), existing.begin(), existing.end());
    // From here on rows are only appended, so the indexes stored with the class pieces remain
    // right.
    const size_t firstNew = Plan.Rows.size();
    Plan.Rows.insert(Plan.Rows.end(), fresh.begin(), fresh.end());
    TDivPieceArray finalNew;
    for (size_t k = 0; k < fresh.size(); ++k) finalNew.push_back(Plan.Rows[firstNew + k].Piece);

    const size_t qualStart = Plan.Quals.size();
    QualityPieces(classes, firstNew, fresh.size(), finalNew);
    QualitySlivers(qualStart);
    // Needs the merged and cleaned class pieces, as it adds up their areas.
    for (size_t k = 0; k < fresh.size(); ++k) RowBranch(firstNew + k);

    const TPtRings parcelRings = PolygonRingsOf(Doc, parcel);
    TPtArray counted;
    int32_t runOut = 0;
    // Counts the outline points that land on the parcel edge away from its vertices. Points shared
    // by two new pieces are counted once, with the help of the list of points already seen.
    for (size_t k = 0; k < fresh.size(); ++k)
        for (TPt v : Plan.Rows[firstNew + k].Piece.Outer) {
            if (std::any_of(counted.begin(), counted.end(),
                            [v](TPt c) { return PtDist(c, v) <= CoincidentTol; }))
                continue;
            if (std::any_of(parcelRings.begin(), parcelRings.end(),
                            [v](const TPtArray& r) { return OnRingAwayFromVertices(r, v, ValidTol); })) {
                counted.push_back(v);
                ++runOut;
            }
        }
    Plan.Parcels.back().RunOutCount = runOut;
    LetterParcelRows(Plan, parcelIndex);
}

// Gives the Hungarian name of a row for error messages; the letter appears only where the row has
// an old one.
std::string RowName(const TSnRow& row) {
    if (row.IsNew) return "az új alrészlet";
    if (!row.OldLetter.empty()) return fmt::sprintf("a(z) „%s” alrészlet maradéka", row.OldLetter);
    return "a meglévő alrészlet maradéka";
}

} // namespace

// Builds the whole plan. Every early return leaves Ok false and puts the reason into Message;
// warnings do not prevent the execution. The order of the selection matters where patches overlap.
TSnPlan PlanSubparcels(TMapDoc& doc, const TMapObjArray& selection, double tolerance) {
    TSnPlan plan;
    plan.Tolerance = tolerance;
    const TMapObjArray patches = SelectPatches(selection);
    if (patches.empty()) {
        plan.Message =
            "Jelöljön ki legalább egy zárt poligont (foltot), amelyből alrészlet lesz; a földrészlet, "
            "alrészlet és minőségi osztály rétegén lévő poligon nem lehet folt.";
        return plan;
    }
    TParentIndexScope scope(doc);
    TBBox search;
    for (const TMapObject* p : patches) BoxExtendBox(search, doc.ObjectBounds(p));
    // Widened so that boundaries lying just outside the patches, yet near enough to snap to, are
    // collected too.
    search = BoxInflate(search, tolerance);
    TMapObjArray parcels;
    {
        TMapObjArray all;
        doc.PolygonsOfLayer(all, SnParcelLayer);
        for (TMapObject* o : all)
            if (BoxesIntersect(doc.ObjectBounds(o), search)) parcels.push_back(o);
    }
    if (parcels.empty()) {
        plan.Message = "A folt nem esik földrészletre.";
        return plan;
    }
    TPtRings boundaries;
    // All three layers serve as snapping targets, so a patch drawn along a subparcel or class edge
    // takes over that edge as well.
    for (int32_t layer : {SnParcelLayer, SnSubparcelLayer, SnQualityLayer}) {
        TMapObjArray polys;
        doc.PolygonsOfLayer(polys, layer);
        for (const TMapObject* o : polys) {
            if (!BoxesIntersect(doc.ObjectBounds(o), search)) continue;
            for (TPtArray& r : PolygonRingsOf(doc, o))
                if (r.size() > 2) boundaries.push_back(std::move(r));
        }
    }
    TPlanner planner{doc, plan};
    std::vector<Paths64> patchPaths;
    try {
        // Patches are checked as drawn, before snapping, so that the reported place is one the
        // user can find on the map.
        for (const TMapObject* patch : patches) {
            TPt where;
            const std::string problem = CheckPolygonValid(doc, patch, where);
            if (!problem.empty()) {
                plan.Message = fmt::sprintf("A kijelölt folt %s poligon (%s): előbb javítsa ki a foltot.",
                                            problem, FormatYX(where));
                return plan;
            }
            patchPaths.push_back(PiecesToPaths(planner.PatchPieces(patch, boundaries)));
        }
        // Parcels are planned only when all patches are ready, since one parcel can receive pieces
        // of several patches.
        for (TMapObject* parcel : parcels) planner.PlanParcel(parcel, patches, patchPaths);
    } catch (const EClipError& e) {
        plan.Message = ExceptionText(e);
        return plan;
    }
    if (plan.Parcels.empty()) {
        plan.Message = "A foltok nem fednek le alrészletnek elegendő területet egyetlen földrészleten sem (a "
                       "tűrésnél keskenyebb vagy 1 m²-nél kisebb rész nem ad alrészletet).";
        return plan;
    }
    // Snapping, cutting and cleaning can spoil a shape, so the results are checked again.
    // Unchanged rows have no piece to check.
    for (const TSnRow& row : plan.Rows) {
        if (row.Unchanged) continue;
        TPt where;
        const std::string problem = CheckPieceValid(row.Piece, where);
        if (!problem.empty()) {
            plan.Message =
                fmt::sprintf("A kialakítás %s poligont eredményezne: %s hrsz, %s (%s).", problem,
                             plan.Parcels[size_t(row.ParcelIndex)].Hrsz, RowName(row), FormatYX(where)) +
                FixHint;
            return plan;
        }
    }
    for (const TSnQual& q : plan.Quals) {
        TPt where;
        const std::string problem = CheckPieceValid(q.Piece, where);
        if (!problem.empty()) {
            plan.Message =
                fmt::sprintf("A kialakítás %s poligont eredményezne: minőségi osztály darabja (%s).", problem,
                             FormatYX(where)) +
                FixHint;
            return plan;
        }
    }
    // Set only after all geometry checks have passed; the validation refuses a plan without it.
    plan.Ok = true;
    int32_t runOut = 0;
    for (const TSnParcel& p : plan.Parcels) runOut += p.RunOutCount;
    if (runOut > 0)
        plan.Warnings =
            fmt::sprintf("Az új alrészlethatár %d helyen töréspont nélkül fut ki a földrészlet határára "
                         "(a tűrésen belül nincs meglévő töréspont); a földrészletbe bekötés lent "
                         "kapcsolható.",
                         runOut);
    if (plan.Parcels.size() > 1) {
        if (!plan.Warnings.empty()) plan.Warnings += " ";
        plan.Warnings +=
            fmt::sprintf("A foltok %d földrészletet érintenek: mindegyiken külön alrészlet jön létre.",
                         int(plan.Parcels.size()));
    }
    // A first division based on the measured areas; calling the function again with another method
    // replaces it.
    DistributeSubparcelLegal(doc, plan, 0, nullptr);
    return plan;
}

// Returns the first obstacle as a message, or an empty string if the plan can be carried out. It
// judges the rows as they are now, including any edits made since planning.
std::string ValidateSubparcelPlan(const TSnPlan& plan) {
    if (!plan.Ok) return plan.Message;
    for (size_t i = 0; i < plan.Rows.size(); ++i) {
        const TSnRow& row = plan.Rows[i];
        const int32_t n = ParcelRowCount(plan, row.ParcelIndex);
        std::string prefix =
            fmt::sprintf("A %s hrsz-ú földrészlet", plan.Parcels[size_t(row.ParcelIndex)].Hrsz);
        // Letters exist only where a parcel has several subparcels; a single one must have none.
        if (n != 1) {
            if (SubparcelLetterIndex(row.Letter) < 0)
                return fmt::sprintf("%s: a(z) „%s” nem alrészlet-betűjel (%s ..., majd aa, ab ...).", prefix,
                                    row.Letter, "abcdfghjklmnprstvz");
            // Looking at earlier rows is enough, as each pair then gets compared once. The same
            // letter on another parcel is no conflict.
            for (size_t j = 0; j < i; ++j)
                if (plan.Rows[j].ParcelIndex == row.ParcelIndex && plan.Rows[j].Letter == row.Letter)
                    return fmt::sprintf("%s: a(z) „%s” betűjel kétszer szerepel.", prefix, row.Letter);
        } else if (!row.Letter.empty())
            return prefix + " egyetlen alrészletének nincs betűjele.";
        if (IsParcelRemainder(row)) {
            prefix += fmt::sprintf(" maradék „%s” alrészlete", row.Letter);
            if (!UsableAg(row.Ag)) return prefix + ": válasszon művelési ágat.";
            if (AgFixedByQualities(plan, int32_t(i)) &&
                row.Ag != plan.Parcels[size_t(row.ParcelIndex)].QualityAg)
                return prefix + ": a művelési ága nem térhet el a rajta maradó minőségi osztályokétól.";
            if (NeedsClassChoice(plan, int32_t(i)) && (row.QualClass.empty() || row.QualClass == NoClass))
                return prefix + ": válasszon minőségi osztályt (a földrészletnek nincs minőségi osztálya).";
        } else if (row.IsNew) {
            prefix += fmt::sprintf(" új „%s” alrészlete", row.Letter);
            if (!UsableAg(row.Ag)) return prefix + ": válasszon művelési ágat.";
            if (!IsNoClassAg(row.Ag)) {
                if (row.QualClass == NoClass)
                    return prefix + ": nem kivett művelési ágnál 1–8. minőségi osztály kell.";
                // An empty class is accepted only if the old classes can be carried over and have
                // the branch now chosen. Changing the branch of a row can therefore make a class
                // necessary.
                if (row.QualClass.empty() && !(row.KeepQualities && row.QualAg == row.Ag))
                    return prefix +
                           ": válasszon minőségi osztályt (a meglévő minőségi osztályok nem tarthatók meg: "
                           "más a művelési águk, vagy nincs osztályuk).";
            }
        }
    }
    return {};
}

// ---- the execution

namespace {

// Carries out one plan. The steps pass their results on through the lists below, so they must run
// in the order set by Run. The plan itself is not changed, and the counts and the message go
// straight to the caller's variables.
struct TSnRun {
    TSnRun(TMapDoc& doc, const TSnPlan& plan, TSnCounts& counts, std::string& message)
        : Doc(doc), Plan(plan), Counts(counts), Message(message) {}
    TMapDoc& Doc;
    const TSnPlan& Plan;
    TSnCounts& Counts;
    std::string& Message;
    // The id of the object made for each plan row, under the same index; the class steps look up
    // their subparcel here.
    std::vector<int32_t> RowResult;
    // The planned areas by object id, handed to the division of the legal area. Unchanged
    // subparcels have no entry.
    TAreaOverrides AreaOverrides;
    TIdArray Touched;
    // Objects to be renewed at the end: those that were reshaped, relettered or given another
    // legal area.
    TIdArray ChangedIds;
    // Points of replaced or deleted shapes. They are only candidates, and go if nothing uses them
    // at the end.
    TIdArray FreedPoints;
    TIdArray PatchPoints;
    // Objects that were already faulty before the run. Except for those reshaped here, they do not
    // stop it.
    TIdArray InvalidBefore;
    // Deletion is put off because these objects still serve as patterns for new ones.
    TIdArray DeleteList;
    int32_t NewPoints = 0;

    // Returns false so that a step can store its message and leave in a single statement.
    bool Fail(const std::string& text) {
        Message = text;
        return false;
    }
    void MarkChanged(const TMapObject* obj) { IntArrayAppend(ChangedIds, obj->Id); }
    void FreePointsOf(const TMapObject* obj) {
        for (int32_t id : Doc.ObjectPointIds(obj)) IntArrayAppend(FreedPoints, id);
    }
    TMapObject* ParcelOf(const TSnRow& row) const {
        return PolygonById(Doc, Plan.Parcels[size_t(row.ParcelIndex)].ParcelId);
    }
    std::unique_ptr<TPolyEnt> Fresh(int32_t layer, const TMapObject* container, const TMapObject* parcel) {
        return CreateFilledPolygon(Doc, layer, container, parcel);
    }

    // Adds a copy of the model with the shape of the piece. The model may be an object of the map
    // or a temporary one that is not in it. Null comes back without a model or when no polygon can
    // be made of the piece, and callers turn that into an error.
    TMapObject* AddPieceObject(const TPolyEnt* model, const TDivPiece& piece) {
        if (!model) return nullptr;
        std::unique_ptr<TPolyEnt> clone = ClonePolygonWithPiece(Doc, model, piece, 0.001, NewPoints);
        if (!clone) return nullptr;
        TMapObject* obj = Doc.AddObject(std::move(clone));
        Doc.AfterObjectChanged(obj, false);
        Touched.push_back(obj->Id);
        return obj;
    }

    // Gives an existing object a new shape while it keeps its id and attributes. The clone is made
    // just for its rings, so a failure leaves the object untouched.
    bool ReplacePieceGeometry(TPolyEnt* obj, const TDivPiece& piece) {
        if (!obj) return false;
        std::unique_ptr<TPolyEnt> clone = ClonePolygonWithPiece(Doc, obj, piece, 0.001, NewPoints);
        if (!clone) return false;
        // Has to come before the rings are replaced, otherwise the points of the new shape would
        // be collected.
        FreePointsOf(obj);
        obj->Rings = clone->Rings;
        clone.reset();
        Doc.ObjectGeometryChanged(obj);
        Doc.RunAutoRules(obj, arRecompute);
        MarkChanged(obj);
        Touched.push_back(obj->Id);
        return true;
    }

    // Returns whether anything was written; for an otherwise unchanged subparcel this decides if
    // it counts as changed. The label field, where the table has one, follows the letter.
    bool SetSubparcelLetter(TMapObject* obj, const std::string& letter) {
        if (TrimmedFieldValue(Doc, obj, "ALATORES") == letter) return false;
        Doc.SetFieldValue(obj, "ALATORES", letter);
        if (TableHasField(Doc, obj, "FELIRAT")) Doc.SetFieldValue(obj, "FELIRAT", letter);
        return true;
    }

    void SetQualityAttributes(TMapObject* obj, const std::string& ag, const std::string& cls) {
        SetIfDifferent(Doc, obj, "OBJ_FELS", "BF01");
        SetIfDifferent(Doc, obj, "MUVEL_AG", ag);
        SetIfDifferent(Doc, obj, "MIN_OSZT", cls);
    }

    void ClearAlrId(TMapObject* obj) {
        if (TableHasField(Doc, obj, "ALR_ID") && !TrimmedFieldValue(Doc, obj, "ALR_ID").empty())
            Doc.SetFieldValue(obj, "ALR_ID", "");
    }

    void NewSubparcelData(TMapObject* obj, const std::string& ag) {
        // The identifier is emptied so that a copy does not go on with the one of its model.
        SetIfDifferent(Doc, obj, "GEOBJ_ID", "");
        SetIfDifferent(Doc, obj, "OBJ_FELS", "BE01");
        SetIfDifferent(Doc, obj, "MUVEL_AG", ag);
    }

    bool ExistingRows();
    bool NewRows();
    bool NewRowClasses();
    bool CutClasses();
    bool RemainderClasses();
    bool Run(bool deletePatches, bool deletePoints, bool joinParcel);
};

// Gives the existing rows their objects: unchanged ones get at most a new letter, the largest
// remainder reshapes the original, and further pieces become copies of it.
bool TSnRun::ExistingRows() {
    for (size_t i = 0; i < Plan.Rows.size(); ++i) {
        const TSnRow& row = Plan.Rows[i];
        if (row.IsNew) continue;
        TMapObject* parcel = ParcelOf(row);
        TPolyEnt* sub = row.SubparcelId ? PolygonById(Doc, row.SubparcelId) : nullptr;
        TMapObject* result = nullptr;
        if (row.Unchanged) {
            if (!sub) return Fail("A meglévő alrészlet nem található.");
            RowResult[i] = sub->Id;
            if (SetSubparcelLetter(sub, row.Letter)) MarkChanged(sub);
            continue;
        }
        if (row.KeepsIdentity) {
            if (!ReplacePieceGeometry(sub, row.Piece))
                return Fail("Az alrészlet maradéka nem hozható létre.");
            result = sub;
        } else {
            std::unique_ptr<TPolyEnt> fresh;
            // Without a subparcel this is the remainder of the whole parcel, which needs a newly
            // made object.
            if (!sub) fresh = Fresh(SnSubparcelLayer, nullptr, parcel);
            result = AddPieceObject(sub ? sub : fresh.get(), row.Piece);
            if (!result) return Fail("Az alrészlet maradéka nem hozható létre.");
            // Only a newly made object needs its branch written; a copy of the subparcel is left
            // with the data of its model.
            if (fresh) NewSubparcelData(result, row.Ag);
            ++Counts.RemainderSubparcels;
        }
        RowResult[i] = result->Id;
        SetSubparcelLetter(result, row.Letter);
        AreaOverrides[result->Id] = row.Area;
    }
    return true;
}

bool TSnRun::NewRows() {
    for (size_t i = 0; i < Plan.Rows.size(); ++i) {
        const TSnRow& row = Plan.Rows[i];
        if (!row.IsNew) continue;
        // The subparcel with the largest overlap is the pattern, even if it is to be deleted; this
        // is why the deletions come after this step.
        TPolyEnt* model = row.SubparcelId ? PolygonById(Doc, row.SubparcelId) : nullptr;
        std::unique_ptr<TPolyEnt> fresh;
        if (!model) fresh = Fresh(SnSubparcelLayer, nullptr, ParcelOf(row));
        TMapObject* obj = AddPieceObject(model ? model : fresh.get(), row.Piece);
        if (!obj) return Fail("Az új alrészlet nem hozható létre (elfajuló geometria).");
        NewSubparcelData(obj, row.Ag);
        SetSubparcelLetter(obj, row.Letter);
        AreaOverrides[obj->Id] = row.Area;
        RowResult[i] = obj->Id;
        ++Counts.NewSubparcels;
    }
    return true;
}

bool TSnRun::NewRowClasses() {
    for (size_t i = 0; i < Plan.Rows.size(); ++i) {
        const TSnRow& row = Plan.Rows[i];
        if (!row.IsNew) continue;
        TMapObject* sub = Doc.FindById(RowResult[i]);
        // Either one class covers the whole row, or, with QualClass empty, the old class pieces
        // are copied below. For a branch without classes the class is fixed, whatever the row
        // contains.
        if (IsNoClassAg(row.Ag) || !row.QualClass.empty()) {
            const std::string cls = IsNoClassAg(row.Ag) ? std::string(NoClass) : row.QualClass;
            double best = 0;
            TPolyEnt* model = nullptr;
            // The class with the largest piece in the row serves as the pattern; if there is none,
            // a new object is made.
            for (const TSnQual& q : Plan.Quals)
                if (q.Inside && q.RowIndex == int32_t(i) && q.Piece.Area > best) {
                    best = q.Piece.Area;
                    model = PolygonById(Doc, q.Piece.SourceId);
                }
            std::unique_ptr<TPolyEnt> fresh;
            if (!model) fresh = Fresh(SnQualityLayer, sub, ParcelOf(row));
            TMapObject* obj = AddPieceObject(model ? model : fresh.get(), row.Piece);
            if (!obj) return Fail("Az új minőségi osztály nem hozható létre.");
            SetIfDifferent(Doc, obj, "GEOBJ_ID", "");
            SetQualityAttributes(obj, row.Ag, cls);
            ClearAlrId(obj);
            ++Counts.NewQualities;
            continue;
        }
        for (const TSnQual& q : Plan.Quals) {
            if (!q.Inside || q.RowIndex != int32_t(i)) continue;
            TPolyEnt* source = PolygonById(Doc, q.Piece.SourceId);
            if (!source) continue;
            // The branch and class are not written here, because the copy is meant to keep those
            // of the old class.
            TMapObject* obj = AddPieceObject(source, q.Piece);
            if (!obj) return Fail("Az új minőségi osztály nem hozható létre (elfajuló geometria).");
            ClearAlrId(obj);
            ++Counts.NewQualities;
        }
    }
    return true;
}

// Reduces each cut class to what lies outside the new subparcels. The largest part goes on as the
// original object and the others become new ones.
bool TSnRun::CutClasses() {
    for (int32_t id : Plan.CutQualIds) {
        TPolyEnt* cls = PolygonById(Doc, id);
        if (!cls) continue;
        const TSnQual* largest = nullptr;
        double best = 0;
        for (const TSnQual& q : Plan.Quals)
            if (!q.Inside && q.Piece.SourceId == id && q.Piece.Area > best) {
                best = q.Piece.Area;
                largest = &q;
            }
        // The new subparcels cover the class entirely, so nothing is left to carry on its object.
        if (!largest) {
            DeleteList.push_back(id);
            continue;
        }
        for (const TSnQual& q : Plan.Quals) {
            if (q.Inside || q.Piece.SourceId != id || &q == largest) continue;
            TMapObject* obj = AddPieceObject(cls, q.Piece);
            if (!obj) return Fail("A minőségi osztály maradéka nem hozható létre (elfajuló geometria).");
            ClearAlrId(obj);
            ++Counts.NewQualities;
        }
        // The original is reshaped last, after the other parts have been copied from it.
        if (!ReplacePieceGeometry(cls, largest->Piece))
            return Fail("A minőségi osztály maradéka nem hozható létre.");
    }
    return true;
}

bool TSnRun::RemainderClasses() {
    for (size_t i = 0; i < Plan.Rows.size(); ++i) {
        const TSnRow& row = Plan.Rows[i];
        // Where the parcel has classes, CutClasses has already dealt with the remainder; a second
        // class here would lie on top of them.
        if (!IsParcelRemainder(row) || Plan.Parcels[size_t(row.ParcelIndex)].HasQualities) continue;
        std::unique_ptr<TPolyEnt> fresh = Fresh(SnQualityLayer, Doc.FindById(RowResult[i]), ParcelOf(row));
        TMapObject* obj = AddPieceObject(fresh.get(), row.Piece);
        if (!obj) return Fail("A minőségi osztály nem hozható létre (elfajuló geometria).");
        SetIfDifferent(Doc, obj, "GEOBJ_ID", "");
        SetQualityAttributes(obj, row.Ag, IsNoClassAg(row.Ag) ? std::string(NoClass) : row.QualClass);
        ClearAlrId(obj);
        ++Counts.NewQualities;
    }
    return true;
}

// Performs the steps in order and stops at the first failure. What was changed until then stays
// changed, so the caller must be able to undo it.
bool TSnRun::Run(bool deletePatches, bool deletePoints, bool joinParcel) {
    RowResult.assign(Plan.Rows.size(), 0);
    // Must run before the first change: later it could not be told whether a fault was there
    // already or came from this run.
    for (const TSnParcel& p : Plan.Parcels) {
        TMapObject* parcel = PolygonById(Doc, p.ParcelId);
        if (!parcel) continue;
        TIdArray ids{parcel->Id};
        for (int32_t layer : {SnSubparcelLayer, SnQualityLayer})
            for (int32_t c : ChildPolygonsOf(Doc, parcel, layer, ParcelTable)) ids.push_back(c);
        for (int32_t id : ids) {
            TPt where;
            if (!CheckPolygonValid(Doc, Doc.FindById(id), where).empty()) IntArrayAppend(InvalidBefore, id);
        }
    }
    // New rows and classes copy the old objects, and the classes look up the subparcels made
    // before them, so neither the order of these steps nor their place before the deletions may
    // change.
    if (!ExistingRows() || !NewRows() || !NewRowClasses() || !CutClasses() || !RemainderClasses())
        return false;
    for (int32_t id : Plan.CutSubparcelIds) {
        // A subparcel goes when no row continues it, which is the case if the new pieces took all
        // of it.
        const bool kept = std::any_of(Plan.Rows.begin(), Plan.Rows.end(), [id](const TSnRow& r) {
            return r.KeepsIdentity && r.SubparcelId == id;
        });
        if (!kept) DeleteList.push_back(id);
    }
    for (int32_t id : DeleteList) {
        TMapObject* obj = Doc.FindById(id);
        if (!obj) continue;
        // The points must be noted while the object still exists.
        if (PolygonById(Doc, id)) FreePointsOf(obj);
        Doc.RemoveObject(obj);
    }
    TMapObjArray touched, neighbours;
    // Collected after the deletions, so the list holds the surviving and the new children and no
    // pointer to a removed object.
    for (const TSnParcel& p : Plan.Parcels) {
        TMapObject* parcel = PolygonById(Doc, p.ParcelId);
        if (!parcel) continue;
        // Without joining, the parcel's own outline gets no new points and is not checked either.
        if (joinParcel) neighbours.push_back(parcel);
        for (int32_t layer : {SnSubparcelLayer, SnQualityLayer})
            for (int32_t c : ChildPolygonsOf(Doc, parcel, layer, ParcelTable))
                neighbours.push_back(Doc.FindById(c));
    }
    for (int32_t id : Touched)
        if (TMapObject* o = Doc.FindById(id)) touched.push_back(o);
    Counts.InsertedPoints = InsertNewPointsIntoNeighbours(Doc, 0, touched, neighbours, 0.001);

    auto check = [this](const TMapObject* obj) {
        TPt where;
        const std::string problem = CheckPolygonValid(Doc, obj, where);
        if (problem.empty()) return true;
        const char* kind = obj->Layer == SnParcelLayer      ? "földrészlet"
                           : obj->Layer == SnSubparcelLayer ? "alrészlet"
                                                            : "minőségi osztály";
        return Fail(fmt::sprintf("A kialakítás %s poligont eredményezne (%s, %s); a térkép nem változott.",
                                 problem, kind, FormatYX(where)) +
                    FixHint);
    };
    // The shapes are checked after the new points have been inserted, as this can bend the edges
    // of neighbours slightly.
    for (const TMapObject* o : touched)
        if (PolygonById(Doc, o->Id) && !check(o)) return false;
    for (const TMapObject* o : neighbours)
        if (!IntArrayContains(o->Id, InvalidBefore) && !check(o)) return false;

    // The legal areas are noted before the division, so that only objects whose figure really
    // changes are marked.
    std::unordered_map<int32_t, std::string> legalBefore;
    for (const TMapObject* o : neighbours) legalBefore[o->Id] = TrimmedFieldValue(Doc, o, "JOGI_TERULET");
    for (const TSnParcel& p : Plan.Parcels) {
        TMapObject* parcel = PolygonById(Doc, p.ParcelId);
        if (parcel && p.HasLegalField) DistributeParcelLegalArea(Doc, parcel, p.Legal, &AreaOverrides);
    }
    for (const TMapObject* o : neighbours)
        if (o->Layer != SnParcelLayer && TrimmedFieldValue(Doc, o, "JOGI_TERULET") != legalBefore[o->Id])
            MarkChanged(o);

    // Goes backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = ChangedIds.size(); i-- > 0;)
        if (!Doc.FindById(ChangedIds[i])) ChangedIds.erase(ChangedIds.begin() + std::ptrdiff_t(i));
    RenewObjectsAsNew(Doc, ChangedIds);

    if (deletePatches)
        for (int32_t id : Plan.UsedPatchIds)
            if (TPolyEnt* patch = PolygonById(Doc, id)) {
                // Collected before the patch is removed, because afterwards its points could not
                // be asked for.
                for (int32_t pt : Doc.ObjectPointIds(patch)) IntArrayAppend(PatchPoints, pt);
                Doc.RemoveObject(patch);
                ++Counts.DeletedPatches;
            }
    // The option covers the points of the old shapes only; those of deleted patches are cleared
    // away in either case.
    if (!deletePoints) FreedPoints.clear();
    TIdArray visit = FreedPoints;
    visit.insert(visit.end(), PatchPoints.begin(), PatchPoints.end());
    for (int32_t id : visit) {
        TMapObject* obj = Doc.FindById(id);
        // By now all objects have their final shape, so a point still in use is recognised as
        // such. An id listed twice is no longer found the second time and is skipped.
        if (!dynamic_cast<TMapPoint*>(obj) || Doc.IsPointUsed(id)) continue;
        Doc.RemoveObject(obj);
        ++Counts.DeletedPoints;
    }
    // A change type already chosen is respected; otherwise one is set, provided that the template
    // knows it.
    if (GetChangeType(Doc).empty() && Doc.Template && Doc.Template->ChangeTypeByName("muvelesi-ag")) {
        Doc.SetMapData("changeType", "muvelesi-ag");
        Counts.ChangeTypeSet = true;
    }
    Counts.NewPoints = NewPoints;
    Doc.SetModified(true);
    return true;
}

} // namespace

// Validates the plan again, since rows may have been edited after planning, and up to that point
// the map is untouched. A later failure, including one from the clipping, returns false with the
// message while earlier changes remain in the map.
bool ExecuteSubparcels(TMapDoc& doc, const TSnPlan& plan, bool deletePatches, bool deletePoints,
                       bool joinParcel, TSnCounts& counts, std::string& message) {
    counts = TSnCounts();
    message = ValidateSubparcelPlan(plan);
    if (!message.empty()) return false;
    TSnRun run(doc, plan, counts, message);
    try {
        return run.Run(deletePatches, deletePoints, joinParcel);
    } catch (const EClipError& e) {
        message = ExceptionText(e);
        return false;
    }
}
