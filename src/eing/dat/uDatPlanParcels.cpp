// The parcel steps of the DAT plan: reading and pairing, ceasing parcels, snapping onto the
// working map, the neighbours' vertices, repair, classification, gap and overlap, source parcels,
// the area balance, and the checks of new parcel numbers.
#include "construct/uLegalArea.h"
#include "eing/dat/uDatPieces.h"
#include "eing/dat/uDatPlan.h"
#include "eing/dat/uDatPlanBuilder.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Below this a vertex has not moved, and two recorded locations are one.
constexpr double Unmoved = 1e-6;
// A neighbour vertex this near another one, an old vertex or a DAT boundary is the same place.
constexpr double SamePlace = 0.001;
// An old boundary passing a neighbour vertex farther than this was already crossing over it.
constexpr double OldDefectGap = 0.005;
// The DAT parcels and the old ones may differ by this much in total area (m²).
constexpr double BalanceTol = 0.5;

// Both fields end in the same normalised form, which is what pairing compares with the map's HRSZ.
std::string HrszOf(const TMapDoc& doc, const TMapObject* obj) {
    std::string h = Trim(doc.GetFieldValue(obj, "HELYR_SZAM"));
    if (h.empty()) h = Trim(doc.GetFieldValue(obj, "HRSZ")); // DAT maps saved before HELYR_SZAM
    return NormaliseHrsz(h);
}

std::string JoinComma(const TDatStringArray& items) {
    std::string s;
    for (const std::string& i : items) {
        if (!s.empty()) s += ", ";
        s += i;
    }
    return s;
}

} // namespace

// Gives the other steps the same reading of the number as the pairing uses.
std::string DatHrszOf(const TMapDoc& dat, const TMapObject* obj) {
    return HrszOf(dat, obj);
}

std::string JoinDatList(const TDatStringArray& items) {
    return JoinComma(items);
}

// The plan starts as Ok and only Stop clears that. The options are copied, so the steps must read
// Plan.Options, where the tolerance is already corrected.
TDatPlanBuilder::TDatPlanBuilder(const TMapDoc* work, const TMapDoc* dat, const TDatChangeOptions& options)
    : Work(work), Dat(dat) {
    Plan.Ok = true;
    Plan.Options = options;
    // A zero or negative tolerance would make nearly every comparison fail, so it becomes 0.01.
    // SnapTolerance is left alone, because there 0 or less switches off snapping onto boundaries.
    if (Plan.Options.Tolerance <= 0) Plan.Options.Tolerance = 0.01;
}

// Returns false so that a step can end with return Stop(...). A second call would replace the
// first text.
bool TDatPlanBuilder::Stop(const std::string& text) {
    Plan.Ok = false;
    Plan.Error = text;
    return false;
}

// How far a neighbour vertex may be from a DAT outline and still be put into it: a snap tolerance
// of 0.05 gives 0.05, and with snapping off 0.001 remains.
double TDatPlanBuilder::Reach() const {
    return std::max(Plan.Options.SnapTolerance, SamePlace);
}

// Meaningful only after FindCeasingParcels; before that Touched is empty and each map parcel would
// pass for a neighbour.
bool TDatPlanBuilder::IsPairedOrCeasing(int32_t id) const {
    return Touched.contains(id);
}

TBBox TDatPlanBuilder::OuterBox(const TDivPiece& piece) const {
    return BoxOfPoints(piece.Outer);
}

// Reads the numbered DAT parcels, pairs them with the map's and sets the change box. MapParcels
// must be filled first. Polygons without a parcel number are left out.
void TDatPlanBuilder::ReadDatParcels() {
    for (const auto& owned : Dat->Objects) {
        const TPolyEnt* poly = FilledPolygonOf(owned.get());
        if (!poly ||
            !(ObjectInTable(*Dat, poly, "T_OBJ_ATTRBC") || ObjectInTable(*Dat, poly, "T_OBJ_ATTRBD")))
            continue;
        const std::string hrsz = HrszOf(*Dat, poly);
        if (hrsz.empty()) continue;
        TDatParcel p;
        p.DatId = poly->Id;
        p.Hrsz = hrsz;
        p.ObjFels = Trim(Dat->GetFieldValue(poly, "OBJ_FELS"));
        p.Fekves = FekvesCode(Dat->GetFieldValue(poly, "FEKVES"));
        p.Op = dpNew;
        p.Piece = PieceFromPolygon(*Dat, poly);
        // The index the parcel is about to get in Plan.Parcels, so it must be set before the
        // push_back.
        p.Piece.Part = static_cast<int32_t>(Plan.Parcels.size());
        p.DatLegal = ParseDatArea(Dat->GetFieldValue(poly, "TERULET"));
        Plan.Parcels.push_back(std::move(p));
    }
    // Pairing is by number alone: the first map parcel of that number not paired yet.
    std::unordered_map<std::string, std::vector<int32_t>> byHrsz;
    for (const TMapObject* m : MapParcels) byHrsz[Trim(Work->GetFieldValue(m, "HRSZ"))].push_back(m->Id);
    std::unordered_map<std::string, size_t> used;
    for (TDatParcel& p : Plan.Parcels) {
        const auto it = byHrsz.find(p.Hrsz);
        // Counts how many map parcels of this number are used up. With two map parcels 12/3 of ids
        // 7 and 9, the first DAT parcel 12/3 gets 7, the second 9, and a third stays unpaired with
        // OldId 0.
        size_t& next = used[p.Hrsz];
        if (it == byHrsz.end() || next >= it->second.size()) continue;
        p.OldId = it->second[next++];
        Paired.push_back(p.OldId);
    }
    // Built from the outlines as read, before any snapping. The margin of 1 m keeps parcels that
    // only touch the changed area in view of the steps that filter by this box.
    ChangeBox = BoxEmpty();
    for (const TDatParcel& p : Plan.Parcels) BoxExtendBox(ChangeBox, OuterBox(p.Piece));
    ChangeBox = BoxInflate(ChangeBox, 1.0);
}

// An unpaired map parcel ceases when its inner point lies on a DAT parcel. One that merely touches
// or slightly overlaps the DAT parcels stays a neighbour.
void TDatPlanBuilder::FindCeasingParcels() {
    Touched.clear();
    Touched.insert(Paired.begin(), Paired.end());
    for (const TMapObject* m : MapParcels) {
        // The paired parcels are already in Touched here, so none of them can also be listed as
        // ceasing.
        if (Touched.contains(m->Id) || !BoxesIntersect(Work->ObjectBounds(m), ChangeBox)) continue;
        TPt inner;
        if (InnerPointOfObject(*Work, m, inner) && DatParcelAt(Plan, inner) >= 0) Ceasing.push_back(m->Id);
    }
    Touched.insert(Ceasing.begin(), Ceasing.end());
    // Rebuilt from MapParcels to keep that order, as a set has none and FindSourceParcels depends
    // on the order.
    OldParcels.clear();
    for (TMapObject* m : MapParcels)
        if (Touched.contains(m->Id)) OldParcels.push_back(m);
}

// Collects the corners of the parcels that stay, holes included. Corners shared by two neighbours
// are recorded twice; CheckNeighbourVertices sorts that out.
void TDatPlanBuilder::CollectNeighbourVertices() {
    const auto inBox = [&](TPt p) {
        // Tested per vertex as well as per parcel, because a long neighbour such as a road may
        // reach far beyond the changed area.
        return p.X >= ChangeBox.MinX && p.X <= ChangeBox.MaxX && p.Y >= ChangeBox.MinY &&
               p.Y <= ChangeBox.MaxY;
    };
    for (const TMapObject* m : MapParcels) {
        if (IsPairedOrCeasing(m->Id) || !BoxesIntersect(Work->ObjectBounds(m), ChangeBox)) continue;
        // Valid as long as MapParcels holds nothing but polygons.
        const auto* poly = static_cast<const TPolyEnt*>(m);
        for (size_t r = 0; r < poly->Rings.size(); ++r)
            for (TPt p : Work->RingCoords(poly, static_cast<int32_t>(r)))
                if (inBox(p)) NeighbourVertices.push_back(p);
    }
}

void TDatPlanBuilder::CollectBoundarySegments() {
    // Neighbours first, the old boundaries of the changed parcels second. SnapDatVertex tells the
    // two apart only by comparing an index with NeighbourSegCount, so this order must stay.
    for (int pass = 0; pass < 2; ++pass) {
        for (const TMapObject* m : MapParcels) {
            if (IsPairedOrCeasing(m->Id) != (pass == 1) || !BoxesIntersect(Work->ObjectBounds(m), ChangeBox))
                continue;
            const auto* poly = static_cast<const TPolyEnt*>(m);
            for (size_t r = 0; r < poly->Rings.size(); ++r) {
                const TPtArray ring = Work->RingCoords(poly, static_cast<int32_t>(r));
                // The modulo closes the ring: four vertices give the segments 0-1, 1-2, 2-3 and
                // 3-0.
                for (size_t i = 0; i < ring.size(); ++i)
                    Segments.push_back({ring[i], ring[(i + 1) % ring.size()]});
            }
        }
        if (pass == 0) NeighbourSegCount = Segments.size();
    }
    // Filled in the order of Segments, because SnapDatVertex uses the ids the grid returns as
    // indexes into that list.
    SegGrid.Clear();
    for (const TDivSeg& s : Segments) SegGrid.AddSegment(s.A, s.B);
}

// The nearest segment in list order, except that a neighbour's segment within the snap tolerance
// wins over the changed parcels' old boundary. Only segments within the tolerance can matter, so
// the grid's candidates near the vertex stand for the whole list.
TPt TDatPlanBuilder::SnapDatVertex(TPt p) {
    const double tol = Plan.Options.Tolerance, snap = Plan.Options.SnapTolerance;
    // An existing map point within the tolerance comes first and gives its exact coordinates. Such
    // a move is not recorded in MovedFrom.
    if (const TMapPoint* q = NearestPointNear(*Work, p, tol)) return {q->X, q->Y};
    if (snap <= 0 || Segments.empty()) return p;
    TBBox box;
    BoxExtendPt(box, p);
    TIntArray ids;
    SegGrid.Query(ids, BoxInflate(box, snap));
    // Restores list order, which both the precedence of neighbours and the choice of the first
    // among equally near segments need.
    std::sort(ids.begin(), ids.end());
    int32_t best = -1;
    double bestDist = MaxDouble, bestT = 0;
    for (int32_t id : ids) {
        // The first old boundary ends the search once a neighbour's segment is near enough. With a
        // snap tolerance of 0.05, a neighbour at 0.04 wins over an old boundary at 0.01.
        if (static_cast<size_t>(id) >= NeighbourSegCount && best >= 0 && bestDist <= snap) break;
        const TDivSeg& s = Segments[static_cast<size_t>(id)];
        double t = 0;
        const double d = DistPtSegment(p, s.A, s.B, t);
        if (d < bestDist) {
            bestDist = d;
            best = id;
            bestT = t;
        }
    }
    // Left where it is when nothing was found, when the nearest segment is too far, or when the
    // vertex already lies on it.
    if (best < 0 || bestDist > snap || bestDist < Unmoved) return p;
    const TDivSeg& s = Segments[static_cast<size_t>(best)];
    // The foot point on the segment: from (0, 0) to (10, 0) a bestT of 0.3 gives (3, 0).
    const TPt moved = s.A + (s.B - s.A) * bestT;
    // Adjoining parcels pass the same vertex several times, so it is recorded only if no earlier
    // one lies at that place.
    if (PtDist(moved, p) > Unmoved &&
        std::none_of(MovedFrom.begin(), MovedFrom.end(), [&](TPt q) { return PtDist(q, p) <= Unmoved; }))
        MovedFrom.push_back(p);
    return moved;
}

// Moves all vertices, then recalculates the area, which no longer fits the outline. A piece
// without an area, such as a line, keeps its value.
void TDatPlanBuilder::SnapPieceToMap(TDivPiece& piece) {
    for (TPt& v : piece.Outer) v = SnapDatVertex(v);
    for (TPtArray& h : piece.Holes)
        for (TPt& v : h) v = SnapDatVertex(v);
    if (PieceVertexCount(piece) > 0 && piece.Area > 0) piece.Area = PieceArea(piece);
}

// The point number if a numbered map point lies within a millimetre, otherwise the coordinates, Y
// before X.
std::string TDatPlanBuilder::PointName(TPt p) const {
    if (const TMapPoint* q = NearestPointNear(*Work, p, SamePlace)) {
        const std::string no = Trim(q->No);
        if (!no.empty()) return no;
    }
    return FormatDecimal(p.Y) + ", " + FormatDecimal(p.X);
}

// Compares the neighbours' corners with the DAT outlines. With a reach of 0.05, a corner 0.03 m
// off is put into the outline and listed as skipped; one 0.2 m off is listed as missing if the old
// boundary had it, and ignored if not.
void TDatPlanBuilder::CheckNeighbourVertices() {
    TPtArray oldVertices;
    TDivSegArray oldSegments;
    for (const TMapObject* m : OldParcels) {
        const auto* poly = static_cast<const TPolyEnt*>(m);
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            const TPtArray ring = Work->RingCoords(poly, static_cast<int32_t>(r));
            for (size_t i = 0; i < ring.size(); ++i) {
                oldVertices.push_back(ring[i]);
                oldSegments.push_back({ring[i], ring[(i + 1) % ring.size()]});
            }
        }
    }
    const double reach = Reach(), tol = Plan.Options.Tolerance;
    TPtArray handled;
    for (TPt p : NeighbourVertices) {
        if (std::any_of(handled.begin(), handled.end(), [&](TPt q) { return PtDist(p, q) < SamePlace; }))
            continue;
        handled.push_back(p);
        const bool onOld = std::any_of(oldVertices.begin(), oldVertices.end(),
                                       [&](TPt q) { return PtDist(p, q) < SamePlace; });
        // A DAT parcel that already has a vertex here within the tolerance needs nothing more.
        if (std::any_of(Plan.Parcels.begin(), Plan.Parcels.end(),
                        [&](const TDatParcel& d) { return PieceHasVertexNear(d.Piece, p, tol); }))
            continue;
        double d = MaxDouble;
        for (const TDatParcel& dp : Plan.Parcels) d = std::min(d, DistanceToDivPiece(p, dp.Piece));
        if (!onOld && d > reach) continue;
        const std::string name = PointName(p);
        if (d <= reach) {
            // The distance to the old boundary tells whether the mismatch was on the map before: a
            // corner that was no old vertex and lay 0.012 m off is listed as an old defect, one
            // 0.003 m off is not.
            double g = MaxDouble;
            for (const TDivSeg& s : oldSegments) g = std::min(g, DistPtSegment(p, s.A, s.B));
            if (!onOld && g > OldDefectGap)
                Plan.OldDefectVertices.push_back(fmt::format("{} ({} m)", name, FormatDecimal(g)));
            // The corner goes into each parcel within reach, since it may lie where two DAT
            // parcels meet and both outlines must keep the same vertices.
            for (TDatParcel& dp : Plan.Parcels)
                if (DistanceToDivPiece(p, dp.Piece) <= reach) InsertPointOnPiece(dp.Piece, p, tol, reach);
            // Remembered for InsertNeighbourVertices, which gives the same corners to the pieces
            // read later.
            Inserted.push_back(p);
            if (d > SamePlace)
                Plan.SkippedVertices.push_back(fmt::format("{} ({} m)", name, FormatDecimal(d)));
        } else {
            Plan.MissingVertices.push_back(fmt::format("{} ({} m)", name, FormatDecimal(d)));
        }
    }
}

// Only useful after CheckNeighbourVertices has filled Inserted; before that it changes nothing.
void TDatPlanBuilder::InsertNeighbourVertices(TDivPiece& piece) {
    const double reach = Reach();
    for (TPt p : Inserted)
        if (DistanceToDivPiece(p, piece) <= reach)
            InsertPointOnPiece(piece, p, Plan.Options.Tolerance, reach);
}

// False tells the caller to drop the piece. True does not mean a faultless one: a
// self-intersecting piece is reported and still kept, so BadObjects holds both cases, told apart
// by the text in brackets.
bool TDatPlanBuilder::RepairDatPiece(TDivPiece& piece, const std::string& label) {
    bool changed = false;
    if (!CleanPiece(piece, Plan.Options.Tolerance, changed)) {
        Plan.BadObjects.push_back(label + " (elfajult, kimarad)");
        return false;
    }
    if (changed) Plan.RepairedObjects.push_back(label);
    // A tenth of a millimetre: crossings, not the touches of rounded coordinates.
    if (PieceSelfIntersects(piece, 1e-4)) Plan.BadObjects.push_back(label + " (önmetsző)");
    return true;
}

// Decides between new, modified and same from the pairing and the shape. The counts are added to
// without a reset, so the step is meant to run once per builder.
void TDatPlanBuilder::ClassifyDatParcels() {
    const double tol = Plan.Options.Tolerance;
    for (TDatParcel& p : Plan.Parcels) {
        if (p.OldId == 0) {
            p.Op = dpNew;
            ++Added;
            continue;
        }
        const TPolyEnt* old = FilledPolygonOf(Work->FindById(p.OldId));
        // With no filled polygon to compare with, the parcel counts as modified and gets no old
        // area.
        if (!old) {
            p.Op = dpModify;
            ++Modified;
            continue;
        }
        const TDivPiece oldPiece = PieceFromPolygon(*Work, old);
        // Old vertices lying on the DAT outline are added before the comparison, so a DAT parcel
        // that merely leaves out a point on a straight side is not taken for modified.
        InsertVerticesOnPiece(p.Piece, PieceVertices(oldPiece), tol);
        p.OldArea = oldPiece.Area;
        p.OldLegal = GetLegalArea(*Work, old);
        if (SamePieceShape(oldPiece, p.Piece, tol)) {
            p.Op = dpSame;
        } else if (PieceRefines(oldPiece, p.Piece, tol)) {
            // The same shape with extra vertices is no change of the parcel, but its number is
            // noted so that the new vertices are not lost from sight.
            p.Op = dpSame;
            StrArrayAddUnique(Plan.NewVertexHrsz, p.Hrsz);
        } else {
            p.Op = dpModify;
            ++Modified;
        }
    }
    Ceased = static_cast<int32_t>(Ceasing.size());
}

// Gap is old land the DAT leaves uncovered, Overlap is DAT land outside the old parcels. If the
// DAT covers 990 m² of 1000 and 10 m² beyond, the totals agree, yet both values are 10.
void TDatPlanBuilder::MeasureGapAndOverlap() {
    TDivPieceArray oldPieces, datPieces;
    for (const TMapObject* m : OldParcels)
        oldPieces.push_back(PieceFromPolygon(*Work, static_cast<const TPolyEnt*>(m)));
    for (const TDatParcel& p : Plan.Parcels) datPieces.push_back(p.Piece);
    try {
        Plan.Gap = PiecesDifferenceArea(oldPieces, datPieces);
        Plan.Overlap = PiecesDifferenceArea(datPieces, oldPieces);
    } catch (const EClipError&) {
        // Coordinates the clipping bridge refuses: the area balance judges the parcels instead.
        Plan.Gap = Plan.Overlap = 0;
    }
}

// A paired parcel descends from its own old parcel, a new one from the old parcel around its inner
// point; if several contain it, the last in OldParcels wins. Failing that, the first ceasing and
// then the first paired parcel stands in, and without either the plan stops.
bool TDatPlanBuilder::FindSourceParcels() {
    for (TDatParcel& p : Plan.Parcels) {
        if (p.OldId != 0) {
            p.SourceId = p.OldId;
            continue;
        }
        const TPt inner = InnerPointOfPiece(p.Piece);
        for (const TMapObject* m : OldParcels)
            if (PointInPolygon(inner, Work->RingCoords(static_cast<const TPolyEnt*>(m), 0)))
                p.SourceId = m->Id;
        if (p.SourceId == 0)
            p.SourceId = !Ceasing.empty() ? Ceasing.front() : !Paired.empty() ? Paired.front() : 0;
        if (p.SourceId == 0)
            return Stop(fmt::format("A DAT {} hrsz-ú földrészlete nem illeszkedik a térkép földrészleteire.",
                                    p.Hrsz));
    }
    return true;
}

// Returns the parcel's index in Plan.Olds, adding it on first use, or -1 for null. Repeated calls
// do not add it twice, which keeps the area sum right, and Ceases can be switched on later but not
// off.
int32_t TDatPlanBuilder::AddDatOld(const TMapObject* polygon, bool ceases) {
    if (!polygon) return -1;
    const int32_t at = DatOldIndex(Plan, polygon->Id);
    if (at >= 0) {
        if (ceases) Plan.Olds[static_cast<size_t>(at)].Ceases = true;
        return at;
    }
    TDatOld o;
    o.Id = polygon->Id;
    o.Hrsz = Trim(Work->GetFieldValue(polygon, "HRSZ"));
    o.GeobjId = Trim(Work->GetFieldValue(polygon, "GEOBJ_ID"));
    o.Area = Work->ObjectArea(polygon);
    o.Legal = GetLegalArea(*Work, polygon);
    o.Ceases = ceases;
    Plan.Olds.push_back(std::move(o));
    return static_cast<int32_t>(Plan.Olds.size() - 1);
}

// Compares the old parcels in Plan.Olds with the affected DAT parcels, so Plan.Olds must be
// complete. Before 1200.00 m², after 1200.40 m² passes; after 1200.60 m² stops the plan.
bool TDatPlanBuilder::CheckAreaBalance() {
    double before = 0, after = 0;
    for (const TDatOld& o : Plan.Olds) before += o.Area;
    for (size_t i = 0; i < Plan.Parcels.size(); ++i)
        if (IsParcelAffected(Plan, static_cast<int32_t>(i))) after += PieceArea(Plan.Parcels[i].Piece);
    if (std::fabs(before - after) <= BalanceTol) return true;
    std::string text =
        fmt::format("A DAT földrészletei nem illeszkednek a térképre: az érintett földrészletek "
                    "területe előtte {:.2f} m², utána {:.2f} m².",
                    before, after);
    // Corners missing from the DAT boundary point to where the outlines part, so they are named
    // along with the difference.
    if (!Plan.MissingVertices.empty())
        text += fmt::format(" A szomszédos földrészletek {} közös töréspontja nincs a DAT határán: {}.",
                            Plan.MissingVertices.size(), JoinComma(Plan.MissingVertices));
    return Stop(text);
}

// An empty number is accepted here. The text is compared exactly as given, first with the other
// DAT parcels and then with the map parcels that stay.
std::string CheckNewDatHrsz(const TMapDoc* work, const TDatChangePlan& plan, int32_t parcelIndex,
                            const std::string& hrsz) {
    if (hrsz.empty()) return {};
    for (size_t i = 0; i < plan.Parcels.size(); ++i)
        if (static_cast<int32_t>(i) != parcelIndex && plan.Parcels[i].Hrsz == hrsz)
            return fmt::format("A(z) {} helyrajzi szám már szerepel a DAT földrészletei között.", hrsz);
    if (!work) return {};
    for (const auto& owned : work->Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(owned.get());
        if (!poly || poly->Layer != plan.ParcelLayer || Trim(work->GetFieldValue(poly, "HRSZ")) != hrsz)
            continue;
        // A ceasing parcel gives its number up, so it may be used again.
        const int32_t old = DatOldIndex(plan, poly->Id);
        if (old >= 0 && plan.Olds[static_cast<size_t>(old)].Ceases) continue;
        // A paired map parcel lives on as a DAT parcel, whose number the first loop has already
        // compared.
        if (std::any_of(plan.Parcels.begin(), plan.Parcels.end(),
                        [&](const TDatParcel& p) { return p.OldId == poly->Id; }))
            continue;
        return fmt::format("A(z) {} helyrajzi szám a térkép egy megmaradó földrészletéé.", hrsz);
    }
    return {};
}

// Applies to this one change type; for the others the answer is always ''. Parcels that are
// neither new nor renewed are not looked at.
std::string CheckRegroupHrsz(const TDatChangePlan& plan) {
    if (plan.ChangeType != "telekcsoport-ujraosztas") return {};
    std::string first;
    for (const TDatParcel& p : plan.Parcels) {
        if (p.Op != dpNew && p.Op != dpRenew) continue;
        // Without a "/" the whole number is the base, so "12/3", "12/4" and "12" agree while
        // "13/1" does not. Parcels with an empty base are passed over.
        const std::string base = p.Hrsz.substr(0, p.Hrsz.find('/'));
        if (base.empty()) continue;
        if (first.empty())
            first = base;
        else if (base != first)
            return "Telekcsoport-újraosztásnál az új földrészletek helyrajzi számának „/” előtti része "
                   "azonos kell "
                   "legyen: a DAT számozása ennek nem felel meg. Írja át az új földrészletek helyrajzi "
                   "számát.";
    }
    return {};
}
