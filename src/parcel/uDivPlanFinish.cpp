#include "parcel/uDivPlanFinish.h"
#include "model/uErrors.h"

#include "model/uParcelRefs.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

// Covering pieces below this many m² are slivers of the cut, merged into a neighbour.
constexpr double SliverArea = 1.0;
// A merged ring loses vertices closer than this to the line of their neighbours, unless another
// ring or a map point holds them there.
constexpr double SimplifyTol = 0.001;
// Shares of an object in a piece (m² or m) above this count; below it is the cut's noise.
constexpr double ShareMin = 0.01;
// An object's anchor this near a piece still lies in it.
constexpr double NearPiece = 0.001;
// Orderings of label points treat closer values as equal.
constexpr double OrderBand = 1e-6;
constexpr size_t NamedBuildings = 5;

const std::string BuildingTable = "EPULETEK";

bool IsPolygonObj(const TMapObject* o) {
    return o && o->GetKind() == okPolygon;
}

TPtRings PolygonRings(const TMapDoc& doc, const TPolyEnt* poly) {
    TPtRings rings;
    for (size_t r = 0; r < poly->Rings.size(); ++r) rings.push_back(doc.RingCoords(poly, int32_t(r)));
    return rings;
}

TPtRings PieceRings(const TDivPiece& piece) {
    TPtRings rings{piece.Outer};
    rings.insert(rings.end(), piece.Holes.begin(), piece.Holes.end());
    return rings;
}

double PieceArea(const TDivPiece& piece) {
    double area = std::fabs(PolygonArea(piece.Outer));
    for (const TPtArray& h : piece.Holes) area -= std::fabs(PolygonArea(h));
    return area;
}

bool NearAnyVertex(TPt p, const TPtArray& ring) {
    return std::any_of(ring.begin(), ring.end(), [&](TPt q) { return PtDist(p, q) <= SimplifyTol; });
}

bool NearPieceVertex(TPt p, const TDivPiece& piece, bool outerToo) {
    if (outerToo && NearAnyVertex(p, piece.Outer)) return true;
    return std::any_of(piece.Holes.begin(), piece.Holes.end(),
                       [&](const TPtArray& h) { return NearAnyVertex(p, h); });
}

bool MapPointNear(const TMapDoc& doc, TPt p) {
    TBBox box;
    BoxExtendPt(box, p);
    TMapObjArray near;
    doc.ObjectsInBox(BoxInflate(box, SimplifyTol), near);
    return std::any_of(near.begin(), near.end(), [&](const TMapObject* o) {
        auto* q = dynamic_cast<const TMapPoint*>(o);
        return q && PtDist(p, {q->X, q->Y}) <= SimplifyTol;
    });
}

// A vertex that another ring or a map point shares stays, so the neighbours keep meeting there.
bool IsFixedVertex(const TMapDoc& doc, const TDivPlan& plan, size_t self, TPt v) {
    if (MapPointNear(doc, v)) return true;
    for (const TDivPiece& piece : plan.Pieces)
        if (NearPieceVertex(v, piece, true)) return true;
    for (size_t k = 0; k < plan.Covers.size(); ++k)
        if (NearPieceVertex(v, plan.Covers[k], k != self)) return true;
    return false;
}

// Drops the vertices of a merged outer ring that lie on the line of their neighbours.
void SimplifyMergedOuter(const TMapDoc& doc, TDivPlan& plan, size_t self) {
    TPtArray& ring = plan.Covers[self].Outer;
    for (bool removed = true; removed;) {
        removed = false;
        for (size_t i = 0; ring.size() >= 4 && i < ring.size(); ++i) {
            const size_t n = ring.size();
            double t = 0;
            const double d = DistPtSegment(ring[i], ring[(i + n - 1) % n], ring[(i + 1) % n], t);
            if (d >= SimplifyTol || t <= 0 || t >= 1 || IsFixedVertex(doc, plan, self, ring[i])) continue;
            ring.erase(ring.begin() + ptrdiff_t(i));
            removed = true;
            break;
        }
    }
}

// One pass: the first sliver that finds a partner is merged into it. False when none did.
bool MergeOneSliver(const TMapDoc& doc, TDivPlan& plan) {
    TDivPieceArray& covers = plan.Covers;
    for (size_t i = 0; i < covers.size(); ++i) {
        if (!(covers[i].Area < SliverArea)) continue;
        size_t best = covers.size();
        TDivPiece bestUnion;
        for (size_t j = 0; j < covers.size(); ++j) {
            const TDivPiece& c = covers[j];
            if (j == i || c.Layer != covers[i].Layer || c.Part != covers[i].Part || !(c.Area >= SliverArea))
                continue;
            if (best < covers.size() && !(c.Area > covers[best].Area)) continue;
            TDivPiece u;
            if (!MergeDivPieces(c, covers[i], u)) continue;
            best = j;
            bestUnion = std::move(u);
        }
        if (best == covers.size()) continue;
        covers[best] = std::move(bestUnion);
        covers.erase(covers.begin() + ptrdiff_t(i));
        const size_t merged = best > i ? best - 1 : best;
        SimplifyMergedOuter(doc, plan, merged);
        covers[merged].Area = PieceArea(covers[merged]);
        return true;
    }
    return false;
}

struct TLetterKey {
    size_t Cover = 0;
    int32_t OldIndex = 0;
    TPt Label;
};

bool LetterBefore(const TLetterKey& a, const TLetterKey& b, TPt axis) {
    if (a.OldIndex != b.OldIndex) return a.OldIndex < b.OldIndex;
    if (axis.X != 0 || axis.Y != 0) {
        const double pa = Dot(a.Label, axis), pb = Dot(b.Label, axis);
        if (std::fabs(pa - pb) > OrderBand) return pa < pb;
    }
    if (std::fabs(a.Label.Y - b.Label.Y) > OrderBand) return a.Label.Y > b.Label.Y;
    return a.Label.X < b.Label.X;
}

// The ordering has dead bands, so it is no strict weak order: a stable insertion sort keeps it
// well defined.
void SortLetterKeys(std::vector<TLetterKey>& keys, TPt axis) {
    for (size_t i = 1; i < keys.size(); ++i) {
        TLetterKey k = keys[i];
        size_t j = i;
        for (; j > 0 && LetterBefore(k, keys[j - 1], axis); --j) keys[j] = keys[j - 1];
        keys[j] = k;
    }
}

// Area-weighted centroid of the outer ring less its holes, taken relative to the first outer
// vertex so that EOV-sized coordinates keep their precision.
bool PolygonCentroid(const TPtRings& rings, TPt& centroid) {
    if (rings.empty() || rings[0].empty()) return false;
    const TPt o = rings[0][0];
    double total = 0, cx = 0, cy = 0;
    for (size_t r = 0; r < rings.size(); ++r) {
        const TPtArray& ring = rings[r];
        double a2 = 0, sx = 0, sy = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            const TPt p = ring[i] - o, q = ring[(i + 1) % ring.size()] - o;
            const double c = Cross(p, q);
            a2 += c;
            sx += (p.X + q.X) * c;
            sy += (p.Y + q.Y) * c;
        }
        if (std::fabs(a2) < 1e-12) continue;
        // The ring's own centroid, weighted by its area: plus for the outer ring, minus for holes.
        const double w = (r == 0 ? 1.0 : -1.0) * std::fabs(a2) / 2;
        cx += w * sx / (3 * a2);
        cy += w * sy / (3 * a2);
        total += w;
    }
    if (std::fabs(total) < 1e-9) return false;
    centroid = {o.X + cx / total, o.Y + cy / total};
    return true;
}

// The object's share of each piece: area for a polygon, length of its first ring for a polyline.
std::vector<double> SharesOf(const TMapDoc& doc, const TMapObject* obj, const TDivPieceArray& pieces) {
    std::vector<double> shares(pieces.size(), 0.0);
    auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    if (!poly || poly->Rings.empty()) return shares;
    const bool isPolygon = poly->GetKind() == okPolygon;
    if (!isPolygon && poly->GetKind() != okPolyline) return shares;
    const TPtRings rings = PolygonRings(doc, poly);
    for (size_t k = 0; k < pieces.size(); ++k) {
        const TPtRings piece = PieceRings(pieces[k]);
        shares[k] = isPolygon ? PolygonOverlapArea(rings, piece) : LengthInsidePolygon(rings[0], piece);
    }
    return shares;
}

int32_t NearestPiece(TPt g, const TDivPieceArray& pieces) {
    int32_t best = -1;
    double bestDist = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const double d = PointInDivPiece(g, pieces[k]) ? 0.0 : DistanceToDivPiece(g, pieces[k]);
        if (best < 0 || d < bestDist) {
            best = int32_t(k);
            bestDist = d;
        }
    }
    return best;
}

bool NearSomePiece(TPt g, const TDivPieceArray& pieces) {
    return std::any_of(pieces.begin(), pieces.end(), [&](const TDivPiece& p) {
        return PointInDivPiece(g, p) || DistanceToDivPiece(g, p) <= NearPiece;
    });
}

// A polygon or a polyline of the building table, named in any ASCII case: the division warns of
// outlines too. The EÖI tool takes only polygons of exactly that name (TEditTools::IsBuilding).
bool IsBuildingPolyEnt(const TMapDoc& doc, const TMapObject* obj) {
    if (!obj || (obj->GetKind() != okPolygon && obj->GetKind() != okPolyline)) return false;
    const TTableDef* table = doc.TableOf(obj);
    return table && SameTextAscii(table->id, BuildingTable);
}

std::string CutBuildingsWarning(int32_t count, const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    if (count > int32_t(NamedBuildings)) list += " ...";
    if (!list.empty()) list = " (" + list + ")";
    return "Az osztóvonal " + IntToStr(count) + " épületet metsz" + list +
           "! Új telekhatár csak különleges feltételek teljesülése esetén mehet át épületen – ellenőrizze. "
           "Az "
           "épület nem vágódik el, a súlypontja szerinti földrészlethez kerül.";
}

// Does obj belong to the parcel: by a reference to one of its identifiers, or by its parcel
// number with its anchor g in or at one of the pieces. The anchor is sought only when needed.
bool BelongsToParcel(const TMapDoc& doc, const TMapObject* obj, const std::string& hrsz,
                     const std::vector<std::string>& geobjIds, const TBBox& searchBox, const TDivPlan& plan,
                     TPt& g) {
    if (ObjectRefersToAny(doc, obj, geobjIds)) return doc.ObjectAnchor(obj, g);
    if (hrsz.empty() || !ObjectTableHasField(doc, obj, "HRSZ")) return false;
    std::string letters;
    if (Trim(doc.GetFieldValue(obj, "HRSZ")) != hrsz && !LetterSubNumberOf(doc, obj, hrsz, letters))
        return false;
    if (!BoxesIntersect(doc.ObjectBounds(obj), searchBox)) return false;
    return doc.ObjectAnchor(obj, g) && NearSomePiece(g, plan.Pieces);
}

void CollectReferencingObjectsOf(const TMapDoc& doc, const TMapObject* parcel, const TMapObjArray* covering,
                                 TDivPlan& plan) {
    plan.RefIds.clear();
    plan.RefPieces.clear();
    plan.CutBuildings.clear();
    const TTableDef* parcelTable = doc.TableOf(parcel);
    plan.TableName = parcelTable ? parcelTable->id : std::string();
    if (!parcel) return;
    const std::string hrsz = Trim(doc.GetFieldValue(parcel, "HRSZ"));
    std::vector<std::string> geobjIds;
    StrArrayAddUnique(geobjIds, Trim(doc.GetFieldValue(parcel, "GEOBJ_ID")));
    std::unordered_set<const TMapObject*> coverSet;
    if (covering)
        for (const TMapObject* c : *covering) {
            coverSet.insert(c);
            StrArrayAddUnique(geobjIds, Trim(doc.GetFieldValue(c, "GEOBJ_ID")));
        }
    std::erase(geobjIds, std::string());
    const TBBox searchBox = BoxInflate(doc.ObjectBounds(parcel), 0.01);

    // An object known by the parcel number lies at the parcel, where the view index finds it; a
    // reference to one of the identifiers may sit anywhere, so only then is every object asked.
    TMapObjArray near;
    doc.ObjectsInBox(searchBox, near);
    TMapObjArray candidates;
    if (geobjIds.empty()) {
        candidates = std::move(near);
    } else {
        const std::unordered_set<const TMapObject*> nearSet(near.begin(), near.end());
        for (const auto& owned : doc.Objects)
            if (nearSet.contains(owned.get()) || ObjectRefersToAny(doc, owned.get(), geobjIds))
                candidates.push_back(owned.get());
    }

    int32_t crossed = 0;
    std::vector<std::string> names;
    for (const TMapObject* obj : candidates) {
        if (obj == parcel || coverSet.contains(obj) || !doc.TableOf(obj)) continue;
        TPt g;
        if (!BelongsToParcel(doc, obj, hrsz, geobjIds, searchBox, plan, g)) continue;

        const std::vector<double> shares = SharesOf(doc, obj, plan.Pieces);
        int32_t target = -1;
        int32_t spans = 0;
        for (size_t k = 0; k < shares.size(); ++k) {
            if (!(shares[k] > ShareMin)) continue;
            ++spans;
            if (target < 0 || shares[k] > shares[size_t(target)]) target = int32_t(k);
        }
        if (IsPolygonObj(obj)) {
            // A polygon goes with its centroid, whatever its shares are.
            target = -1;
            TPt c;
            if (PolygonCentroid(PolygonRings(doc, static_cast<const TPolyEnt*>(obj)), c))
                for (size_t k = 0; k < plan.Pieces.size(); ++k)
                    if (PointInDivPiece(c, plan.Pieces[k])) target = int32_t(k);
        }
        if (spans > 1 && IsBuildingPolyEnt(doc, obj)) {
            plan.CutBuildings.push_back(obj->Id);
            if (++crossed <= int32_t(NamedBuildings)) {
                std::string name = Trim(doc.GetFieldValue(obj, "FELIRAT"));
                if (name.empty()) name = Trim(doc.GetFieldValue(obj, "GEOBJ_ID"));
                if (!name.empty()) names.push_back(name);
            }
        }
        if (target < 0) target = NearestPiece(g, plan.Pieces);
        if (target < 0) continue;
        plan.RefIds.push_back(obj->Id);
        plan.RefPieces.push_back(target);
    }
    if (crossed > 0) plan.Warning = CutBuildingsWarning(crossed, names);
}

// A planning step that meets coordinates the clipping bridge refuses leaves a plan that cannot
// be executed, with the bridge's message for the dialog.
template <class F> void GuardClip(TDivPlan& plan, F&& step) {
    try {
        step();
    } catch (const EClipError& e) {
        plan.Ok = false;
        plan.Error = ExceptionText(e);
    }
}

void CutCovers(const TMapDoc& doc, const TMapObjArray* covering, TDivPlan& plan) {
    if (!covering) return;
    for (const TMapObject* obj : *covering) {
        if (!IsPolygonObj(obj)) continue;
        Paths64 subject;
        bool isOpen = false;
        if (!ObjectToPaths64(doc, obj, subject, isOpen)) continue;
        for (size_t k = 0; k < plan.Pieces.size(); ++k) {
            PolyTree64 tree;
            Paths64 open;
            ClipperTreeOp(ctIntersection, frEvenOdd, subject, false, DivPieceToPaths64(plan.Pieces[k]), tree,
                          open);
            for (size_t n = 0; n < tree.Count(); ++n)
                CollectDivPieces(tree.Child(n), obj, int32_t(k), plan.Covers);
        }
    }
}

} // namespace

void MergeSmallCoverPieces(const TMapDoc& doc, TDivPlan& plan) {
    GuardClip(plan, [&] {
        while (MergeOneSliver(doc, plan)) {
        }
    });
}

void LetterCoverPieces(const TMapDoc& doc, TDivPlan& plan) {
    constexpr int32_t NoLetter = std::numeric_limits<int32_t>::max();
    std::vector<int32_t> oldIndex(plan.Covers.size(), NoLetter);
    for (size_t k = 0; k < plan.Covers.size(); ++k) {
        TDivPiece& c = plan.Covers[k];
        c.HasLetter = false;
        c.Letter.clear();
        const TMapObject* src = doc.FindById(c.SourceId);
        const TTableDef* table = src ? doc.TableOf(src) : nullptr;
        if (!table || !table->FieldByName("ALATORES")) continue;
        c.HasLetter = true;
        const int32_t index = SubparcelLetterIndex(doc.GetFieldValue(src, "ALATORES"));
        if (index >= 0) oldIndex[k] = index;
    }
    for (size_t p = 0; p < plan.Pieces.size(); ++p) {
        std::vector<TLetterKey> keys;
        for (size_t k = 0; k < plan.Covers.size(); ++k)
            if (plan.Covers[k].HasLetter && plan.Covers[k].Part == int32_t(p))
                keys.push_back({k, oldIndex[k], PolygonLabelPoint(plan.Covers[k].Outer)});
        SortLetterKeys(keys, plan.LetterAxis);
        for (size_t j = 0; j < keys.size(); ++j)
            plan.Covers[keys[j].Cover].Letter =
                keys.size() == 1 ? std::string() : SubparcelLetter(int32_t(j));
    }
}

void CollectReferencingObjects(const TMapDoc& doc, const TMapObject* parcel, const TMapObjArray* covering,
                               TDivPlan& plan) {
    GuardClip(plan, [&] { CollectReferencingObjectsOf(doc, parcel, covering, plan); });
}

void FinishDivPlan(const TMapDoc& doc, const TMapObject* parcel, const TMapObjArray* covering,
                   TDivPlan& plan) {
    plan.Covers.clear();
    plan.Warning.clear();
    plan.Ok = false;
    try {
        CutCovers(doc, covering, plan);
        while (MergeOneSliver(doc, plan)) {
        }
        LetterCoverPieces(doc, plan);
        CollectReferencingObjectsOf(doc, parcel, covering, plan);
        plan.Ok = true;
    } catch (const EClipError& e) {
        plan.Covers.clear();
        plan.RefIds.clear();
        plan.RefPieces.clear();
        plan.Error = ExceptionText(e);
    }
}
