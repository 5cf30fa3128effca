/*
 * Plans moving the boundaries between neighbouring polygons to newly drawn lines, without writing
 * to the map. The lines cut each polygon into atoms; the largest atom of a polygon stays with it,
 * and the others go to a neighbour with which they share old boundary. The atoms of each affected
 * polygon are then united into its new shape, and the covering polygons inside are clipped to the
 * new shapes, melted together and lettered. One run object carries the plan through these steps in
 * a fixed order, since each reads what earlier ones left, and a refusal ends the run with a text
 * in the plan. The free functions at the end supply legal areas and the segment and interval
 * arithmetic behind the boundary comparisons.
 */
#include "parcel/uBoundaryAdjust.h"

#include "model/uErrors.h"
#include "model/uParcelRefs.h"
#include "model/uText.h"
#include "parcel/uAreaMerge.h"
#include "parcel/uDivPlanFinish.h"
#include "parcel/uPolySplit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace {

// Needs boxes[r] to be the box of rings[r]. The boxes come from the caller so that many segments
// can be tested against the same rings without measuring them again.
void SegmentPartsOffBoxedRings(TPt a, TPt b, const TRingArray& rings, const std::vector<TBBox>& boxes,
                               TDivSegArray& segs);

// An atom must share more old boundary than this to change hands: a corner touch is not enough.
constexpr double MinCommonLength = 0.01;
// Vertices and stretches closer than this are one.
constexpr double PreviewTol = 0.001;
// Sort key of a covering piece whose letter cannot be read. It is one below the step of 100000
// used per home parcel, so such a piece stays inside the key range of its own group.
constexpr int32_t NoLetterKey = 99999;

// Null for an open polyline as well as for other kinds of object and for a null pointer, so one
// test of the result covers these cases.
const TPolyEnt* AsPolygon(const TMapObject* o) {
    const auto* p = dynamic_cast<const TPolyEnt*>(o);
    return p && p->IsPolygon() ? p : nullptr;
}

bool Contains(const TIdArray& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void AppendOnce(TIdArray& ids, int32_t id) {
    if (!Contains(ids, id)) ids.push_back(id);
}

void AddWarning(std::string& warnings, const std::string& text) {
    if (!warnings.empty()) warnings += ' ';
    warnings += text;
}

// Whatever earlier steps put into the plan stays there, so a reader must look at Ok before using
// the rest.
TAdjPlan& Refuse(TAdjPlan& plan, std::string error) {
    plan.Ok = false;
    plan.Error = std::move(error);
    return plan;
}

// Turns ring 0 until its signed area is negative (clockwise) and the other rings until theirs is
// not, the orientation pieces need. The area is the document's own figure for the object, not one
// summed from these rings.
TDivPiece PieceFromPolygon(const TMapDoc& doc, const TPolyEnt* p) {
    TDivPiece piece;
    piece.SourceId = p->Id;
    for (size_t r = 0; r < p->Rings.size(); ++r) {
        TPtArray ring = doc.RingCoords(p, int32_t(r));
        const double signedArea = PolygonArea(ring);
        if (r == 0) {
            if (signedArea >= 0) std::reverse(ring.begin(), ring.end());
            piece.Outer = std::move(ring);
        } else {
            if (signedArea < 0) std::reverse(ring.begin(), ring.end());
            piece.Holes.push_back(std::move(ring));
        }
    }
    piece.Area = doc.ObjectArea(p);
    piece.Layer = p->Layer;
    return piece;
}

// More than one result means that the inputs do not form one connected shape; callers use the
// count for that. Part is set to 0 here, so a caller that needs the parcel index must write it
// afterwards.
TDivPieceArray UnionPieces(const std::vector<const TDivPiece*>& pieces, int32_t sourceId, int32_t layer) {
    Paths64 paths;
    for (const TDivPiece* p : pieces) PieceToPaths(*p, paths);
    TDivPieceArray out;
    UnionToPieces(out, paths);
    for (TDivPiece& p : out) {
        p.SourceId = sourceId;
        p.Layer = layer;
        p.Part = 0;
    }
    return out;
}

TRingArray RingsOf(const TDivPiece& piece) {
    TRingArray rings{piece.Outer};
    rings.insert(rings.end(), piece.Holes.begin(), piece.Holes.end());
    return rings;
}

// Rings in stored order and direction. This is the old shape even after the parcel's piece in the
// plan has been replaced.
TRingArray StoredRings(const TMapDoc& doc, const TPolyEnt* p) {
    TRingArray rings;
    for (size_t r = 0; r < p->Rings.size(); ++r) rings.push_back(doc.RingCoords(p, int32_t(r)));
    return rings;
}

TBBox RingBox(const TPtArray& ring) {
    return BoxOfPoints(ring);
}

// Boxes that merely touch count as meeting, so neighbours with a common edge are not skipped.
bool BoxesMeet(const TBBox& a, const TBBox& b) {
    return a.MinX <= b.MaxX && b.MinX <= a.MaxX && a.MinY <= b.MaxY && b.MinY <= a.MaxY;
}

// Absolute values make the result independent of ring direction: an outer ring of 100 m² with a
// hole of 4 m² gives 96.
double PieceArea(const TDivPiece& piece) {
    double area = std::fabs(PolygonArea(piece.Outer));
    for (const TPtArray& h : piece.Holes) area -= std::fabs(PolygonArea(h));
    return area;
}

// The working state of one planning run.
class TAdjRun {
public:
    TAdjRun(const TMapDoc& doc, TAdjPlan& plan, double tol) : Doc(doc), Plan(plan), Tol(tol) {}
    void Run(const TMapObjArray& selection);

private:
    bool Cut();
    void Assign();
    bool BuildParcelPieces();
    void PreviewStretches();
    void CoverPiecesOfChanged();
    void MeltMovedCoverPieces(int32_t layer, bool first);
    void AssignCoverLetters(int32_t layer);
    void DropStraightVertices();
    bool StraightVertexRemovable(TPt p) const;
    void RemoveVertexAt(TPt p);
    void FollowingObjects();
    void ComposeWarnings();

    bool IsMoved(const TDivPiece& c) const;
    std::string CoverKey1(const TDivPiece& m) const;
    std::string CoverKey2(const TDivPiece& m, int32_t layer, bool first) const;
    int32_t LayerPosition(int32_t layer) const;

    const TMapDoc& Doc;
    TAdjPlan& Plan;
    double Tol;
    // Polygons[i] and Plan.Parcels[i] are the same parcel. Source and Part of the atoms, Part of
    // the cover pieces and the values in Home are indexes into this order, so neither list may be
    // reordered during a run.
    TMapObjArray Polygons;
    TMapObjArray Lines;
    TRingArray CutLines;
    // Parallel to CutLines: the id of the object each line came from, used to turn line indexes
    // into the ids reported as used.
    TIdArray CutLineIds;
    std::vector<int32_t> Rank;       // parcel index -> position in the parcel-number order
    std::map<int32_t, int32_t> Home; // covering polygon -> its home parcel
    int32_t PartlyCut = 0;
    // Atoms that found no receiving neighbour and went back to their source parcel.
    int32_t Enclosed = 0;
    int32_t SmallMoved = 0;
};

// Ok becomes true on the last line alone; each refusal returns before that. The steps must keep
// their order, as the notes inside explain.
void TAdjRun::Run(const TMapObjArray& selection) {
    SplitAdjustSelection(selection, Polygons, Lines);
    if (Polygons.size() < 2) {
        Refuse(Plan, "Legalább két (egy rétegen lévő) poligon kell.");
        return;
    }
    if (Lines.empty()) {
        Refuse(Plan, "Nincs kijelölve az új határ (vonallánc).");
        return;
    }
    Plan.Layer = Polygons[0]->Layer;
    if (const TTableDef* t = Doc.TableOf(Polygons[0])) Plan.ParcelTable = t->id;
    CollectCutLines(CutLines, Doc, Lines, CutLineIds);

    double total = 0;
    std::vector<std::string> hrsz;
    for (TMapObject* o : Polygons) {
        const auto* p = AsPolygon(o);
        TAdjParcel parcel;
        parcel.Id = p->Id;
        parcel.Hrsz = Trim(Doc.GetFieldValue(p, "HRSZ"));
        parcel.GeobjId = Trim(Doc.GetFieldValue(p, "GEOBJ_ID"));
        parcel.Area = Doc.ObjectArea(p);
        parcel.Piece = PieceFromPolygon(Doc, p);
        parcel.LegalArea = GetLegalArea(Doc, p);
        total += parcel.Area;
        hrsz.push_back(parcel.Hrsz);
        Plan.Parcels.push_back(std::move(parcel));
    }
    std::vector<int32_t> order;
    SortIndexByHrsz(order, hrsz);
    // Inverts the order: if the sorted indexes are 2, 0, 1, then Rank[2] = 0, Rank[0] = 1 and
    // Rank[1] = 2.
    Rank.assign(order.size(), 0);
    for (size_t k = 0; k < order.size(); ++k) Rank[size_t(order[k])] = int32_t(k);

    std::vector<const TDivPiece*> all;
    for (const TAdjParcel& p : Plan.Parcels) all.push_back(&p.Piece);
    // Where polygons overlap, the union is smaller than the sum of their areas. The allowance is
    // 0.01 m² or a ten-millionth of the total, whichever is larger: 0.01 m² for 50 000 m², 0.1 m²
    // for 1 000 000 m².
    double united = 0;
    for (const TDivPiece& p : UnionPieces(all, 0, Plan.Layer)) united += p.Area;
    if (united < total - std::max(0.01, total * 1e-7)) {
        Refuse(Plan, "A poligonok átfednek (" + FormatFloatInv(total - united, 2) + " m²).");
        return;
    }

    if (!Cut()) return;
    Assign();
    // With no used line nothing was divided; otherwise atoms exist but each ended up with its own
    // source. The two cases get different texts because the user has to correct different things.
    if (Plan.MovedAtoms == 0) {
        Refuse(Plan, Plan.UsedCutLines.empty()
                         ? "A vonalak nem vágják ketté egyik poligont sem (a végpontjuk a határon legyen)."
                         : "A vonalak nem módosítják a poligonok közös határát.");
        return;
    }
    if (!BuildParcelPieces()) return;
    PreviewStretches();
    CoverPiecesOfChanged();
    // MergeSmallCoverPieces works on a TDivPlan, so the new parcel pieces are copied and the cover
    // pieces moved into a temporary one. The covers come back after its Ok has been checked.
    TDivPlan div;
    for (const TAdjParcel& p : Plan.Parcels) div.Pieces.push_back(p.Piece);
    div.Covers = std::move(Plan.CoverPieces);
    div.Ok = true;
    MergeSmallCoverPieces(Doc, div);
    if (!div.Ok) {
        Refuse(Plan, div.Error);
        return;
    }
    Plan.CoverPieces = std::move(div.Covers);
    // Layers go in list order because a later layer identifies the containing piece of the
    // previous layer by its index, which must be final by then. Letters follow the melting, since
    // that changes how many pieces a parcel has.
    for (size_t k = 0; k < Plan.CoverLayers.size(); ++k) {
        MeltMovedCoverPieces(Plan.CoverLayers[k], k == 0);
        AssignCoverLetters(Plan.CoverLayers[k]);
    }
    // Must come after the preview and the cover steps: the candidate points are ends of removed
    // stretches, and a vertex has to leave parcels and covers together.
    DropStraightVertices();
    FollowingObjects();
    ComposeWarnings();
    Plan.Ok = true;
}

// Turns each parcel into atoms. One that the lines do not divide becomes a single atom made of its
// whole piece, so Assign can treat divided and undivided parcels alike.
bool TAdjRun::Cut() {
    for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
        const auto* polygon = AsPolygon(Polygons[i]);
        TDivPieceArray pieces;
        TDivSegArray segs;
        bool onlyEnters = false;
        TIdArray used;
        SplitPolygonByLines(Doc, polygon, CutLines, Tol, pieces, segs, onlyEnters, used);
        if (onlyEnters) ++PartlyCut;
        if (pieces.size() >= 2) {
            // The used values are indexes into CutLines; several lines may come from one object,
            // hence the append that skips known ids.
            for (int32_t line : used) AppendOnce(Plan.UsedCutLines, CutLineIds[size_t(line)]);
        } else {
            pieces = {Plan.Parcels[i].Piece};
        }
        Plan.Parcels[i].PieceCount = int32_t(pieces.size());
        for (TDivPiece& piece : pieces) {
            TAdjAtom atom;
            atom.Piece = std::move(piece);
            atom.Piece.SourceId = Plan.Parcels[i].Id;
            // -1 marks an atom without an owner. Assign relies on it to tell open atoms from
            // settled ones.
            atom.Piece.Part = -1;
            atom.Source = int32_t(i);
            Plan.Atoms.push_back(std::move(atom));
        }
    }
    return true;
}

// Works in three stages: the largest atom of each parcel is fixed to that parcel, the remaining
// atoms spread to neighbours, and those left over return to their source. Afterwards Part is a
// valid parcel index for each atom.
void TAdjRun::Assign() {
    TAdjAtomArray& atoms = Plan.Atoms;
    for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
        // The strict comparison lets the first atom win when areas are equal, so the result does
        // not vary between runs.
        int32_t best = -1;
        for (size_t k = 0; k < atoms.size(); ++k)
            if (atoms[k].Source == int32_t(i) &&
                (best < 0 || atoms[k].Piece.Area > atoms[size_t(best)].Piece.Area))
                best = int32_t(k);
        if (best >= 0) atoms[size_t(best)].Piece.Part = int32_t(i);
    }
    const double tol = std::max(0.001, Tol);
    // Repeats until a pass settles nothing, because an atom may touch a suitable neighbour that is
    // itself settled later. It ends because each further pass needs at least one newly settled
    // atom, and settled atoms are never reopened.
    for (bool assigned = true; assigned;) {
        assigned = false;
        for (TAdjAtom& q : atoms) {
            if (q.Piece.Part >= 0) continue;
            const TAdjAtom* winner = nullptr;
            double bestLength = 0;
            for (const TAdjAtom& v : atoms) {
                // Skips atoms without an owner, atoms already owned by q's source parcel, which
                // would hand q straight back, and atoms of the same source, whose border with q
                // was made by the cut and is not an old boundary.
                if (&v == &q || v.Piece.Part < 0 || v.Piece.Part == q.Source || v.Source == q.Source)
                    continue;
                const double length = OldCommonBoundaryLength(q.Piece, v.Piece, CutLines, tol);
                if (!winner || length > bestLength) {
                    winner = &v;
                    bestLength = length;
                }
            }
            if (winner && bestLength > MinCommonLength) {
                // Takes the winner's owner, which need not be the winner's source: an atom of A
                // beside an atom of B that has moved to C also goes to C.
                q.Piece.Part = winner->Piece.Part;
                assigned = true;
            }
        }
    }
    for (TAdjAtom& a : atoms) {
        // Still open, so it shares no sufficient old boundary with a settled foreign atom, for
        // example because the lines enclose it. It stays where it was and is counted for a
        // warning.
        if (a.Piece.Part < 0) {
            a.Piece.Part = a.Source;
            ++Enclosed;
        }
        if (a.Piece.Part == a.Source) continue;
        ++Plan.MovedAtoms;
        // Giver and receiver both change shape, so both need a new outline, new cover pieces and a
        // new legal area.
        Plan.Parcels[size_t(a.Source)].Changed = true;
        Plan.Parcels[size_t(a.Piece.Part)].Changed = true;
        if (a.Piece.Area < 1) ++SmallMoved;
    }
}

// A changed parcel must come out as exactly one connected piece. Two or more, or none, refuse the
// plan, because the number of polygons has to stay the same. Unchanged parcels keep the piece they
// started with.
bool TAdjRun::BuildParcelPieces() {
    for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
        TAdjParcel& parcel = Plan.Parcels[i];
        if (!parcel.Changed) continue;
        std::vector<const TDivPiece*> mine;
        for (const TAdjAtom& a : Plan.Atoms)
            if (a.Piece.Part == int32_t(i)) mine.push_back(&a.Piece);
        TDivPieceArray united = UnionPieces(mine, parcel.Id, Plan.Layer);
        if (united.size() >= 2) {
            Refuse(Plan, "A(z) " + parcel.Hrsz + " poligon " + std::to_string(united.size()) +
                             " különálló darabból állna.");
            return false;
        }
        if (united.empty()) {
            Refuse(Plan,
                   "A(z) " + parcel.Hrsz +
                       " poligon megszűnne – a telekhatár-rendezésben a poligonok száma nem változhat.");
            return false;
        }
        parcel.Piece = std::move(united[0]);
        // UnionPieces left Part at 0; the parcel's index has to be put back.
        parcel.Piece.Part = int32_t(i);
    }
    return true;
}

// Each edge is compared with the rings of every parcel, not just its own, so a boundary that
// passes from one pair of parcels to another shows neither as removed nor as new. An edge common
// to two parcels is listed once, because the stretches are added through AppendSegUnique.
void TAdjRun::PreviewStretches() {
    TRingArray oldRings;
    for (TMapObject* o : Polygons) {
        TRingArray r = StoredRings(Doc, AsPolygon(o));
        oldRings.insert(oldRings.end(), r.begin(), r.end());
    }
    TRingArray newRings;
    for (const TAdjParcel& p : Plan.Parcels) {
        TRingArray r = RingsOf(p.Piece);
        newRings.insert(newRings.end(), r.begin(), r.end());
    }
    std::vector<TBBox> oldBoxes, newBoxes;
    for (const TPtArray& r : oldRings) oldBoxes.push_back(RingBox(r));
    for (const TPtArray& r : newRings) newBoxes.push_back(RingBox(r));
    auto edges = [](const TRingArray& rings, const TRingArray& against, const std::vector<TBBox>& boxes,
                    TDivSegArray& segs) {
        for (const TPtArray& ring : rings)
            for (size_t k = 0; k < ring.size(); ++k)
                SegmentPartsOffBoxedRings(ring[k], ring[(k + 1) % ring.size()], against, boxes, segs);
    };
    for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
        if (!Plan.Parcels[i].Changed) continue;
        // The old outline has to be read from the document, since the plan's piece already holds
        // the new one.
        edges(StoredRings(Doc, AsPolygon(Polygons[i])), newRings, newBoxes, Plan.RemovedSegs);
        edges(RingsOf(Plan.Parcels[i].Piece), oldRings, oldBoxes, Plan.NewSegs);
    }
}

// First collects the covering polygons of the old shapes and their home parcels, then cuts each
// one by the new shapes of the changed parcels. A piece whose Part differs from its home has
// changed hands.
void TAdjRun::CoverPiecesOfChanged() {
    for (int32_t layer : Plan.CoverLayers)
        for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
            if (!Plan.Parcels[i].Changed) continue;
            for (const TMapObject* c : PolygonsInsidePolygon(Doc, Polygons[i], layer)) {
                // A cover found again, in another parcel or layer pass, keeps the home it got
                // first, so it is clipped once.
                if (Contains(Plan.CoverIds, c->Id)) continue;
                Plan.CoverIds.push_back(c->Id);
                Home[c->Id] = int32_t(i);
            }
        }
    for (int32_t id : Plan.CoverIds) {
        const TMapObject* cover = Doc.FindById(id);
        Paths64 subject;
        ObjectToPaths(Doc, cover, subject);
        for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
            if (!Plan.Parcels[i].Changed) continue;
            Paths64 clip;
            PieceToPaths(Plan.Parcels[i].Piece, clip);
            TDivPieceArray pieces;
            ClipToPieces(pieces, subject, clip, ctIntersection);
            for (TDivPiece& p : pieces) {
                if (p.Area < 0.001) continue;
                p.SourceId = id;
                p.Part = int32_t(i);
                p.Layer = cover->Layer;
                Plan.CoverPieces.push_back(std::move(p));
            }
        }
    }
}

bool TAdjRun::IsMoved(const TDivPiece& c) const {
    auto it = Home.find(c.SourceId);
    return it != Home.end() && it->second != c.Part;
}

int32_t TAdjRun::LayerPosition(int32_t layer) const {
    for (size_t k = 0; k < Plan.CoverLayers.size(); ++k)
        if (Plan.CoverLayers[k] == layer) return int32_t(k);
    return -1;
}

// Empty when the source polygon is gone or has no required fields. Two empty keys are equal, so
// such pieces are free to melt as far as this key goes.
std::string TAdjRun::CoverKey1(const TDivPiece& m) const {
    const TMapObject* polygon = Doc.FindById(m.SourceId);
    return polygon ? RequiredDataKey(Doc, polygon) : std::string();
}

// Describes what surrounds a piece, so that pieces alike in their own data but different in
// context stay apart. In the first layer this is the data of the next layer's pieces inside it; in
// a later layer it is the previous layer's piece that contains it.
std::string TAdjRun::CoverKey2(const TDivPiece& m, int32_t layer, bool first) const {
    const int32_t k = LayerPosition(layer);
    const TPt inner = PolygonLabelPoint(m.Outer);
    if (first) {
        if (k < 0 || size_t(k) + 1 >= Plan.CoverLayers.size()) return {};
        const TMapObject* mine = Doc.FindById(m.SourceId);
        const TTableDef* table = mine ? Doc.TableOf(mine) : nullptr;
        if (!table) return {};
        // A set, so neither the order nor the number of equal children affects the key: children
        // with values a, b, a give the same key as b, a.
        std::set<std::string> texts;
        for (const TDivPiece& c : Plan.CoverPieces) {
            if (c.Layer != Plan.CoverLayers[size_t(k) + 1] || c.Part != m.Part) continue;
            if (!PointInDivPiece(PolygonLabelPoint(c.Outer), m)) continue;
            const TMapObject* child = Doc.FindById(c.SourceId);
            const TTableDef* t = child ? Doc.TableOf(child) : nullptr;
            if (!t) continue;
            std::string text;
            for (const auto& f : t->Fields)
                if (SharesRequiredDataField(*table, *t, *f))
                    text += f->name + "=" + Doc.GetFieldValue(child, f->name) + "\x01";
            if (!text.empty()) texts.insert(text);
        }
        std::string key;
        for (const std::string& t : texts) key += t + "\x02";
        return key;
    }
    if (k <= 0) return "-1";
    for (size_t j = 0; j < Plan.CoverPieces.size(); ++j) {
        const TDivPiece& c = Plan.CoverPieces[j];
        // The index serves as an identity and holds only while CoverPieces is unchanged. The
        // melting step builds and compares its keys between two erasures, which keeps this valid.
        if (c.Layer == Plan.CoverLayers[size_t(k) - 1] && c.Part == m.Part && PointInDivPiece(inner, c))
            return std::to_string(j);
    }
    return "-1";
}

// Joins each piece that has changed hands to a piece already at home in the receiving parcel,
// provided layer and both keys agree. Among several candidates the one with the longest shared
// boundary wins; without one the piece stays separate.
void TAdjRun::MeltMovedCoverPieces(int32_t layer, bool first) {
    TDivPieceArray& covers = Plan.CoverPieces;
    // After each merge the search starts again from the beginning, because erasing shifts indexes
    // and a grown receiver can touch pieces it did not reach before. Each merge shortens the list
    // by one, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t mi = 0; mi < covers.size() && !merged; ++mi) {
            const TDivPiece& m = covers[mi];
            if (m.Layer != layer || !IsMoved(m)) continue;
            const std::string key1 = CoverKey1(m);
            const std::string key2 = CoverKey2(m, layer, first);
            int32_t receiver = -1;
            double bestLength = 0;
            TDivPiece bestMerged;
            for (size_t ci = 0; ci < covers.size(); ++ci) {
                const TDivPiece& c = covers[ci];
                // Moved pieces are not receivers, so two that arrive side by side do not join each
                // other directly.
                if (ci == mi || c.Layer != layer || c.Part != m.Part || IsMoved(c)) continue;
                if (CoverKey1(c) != key1 || CoverKey2(c, layer, first) != key2) continue;
                TDivPiece together;
                const double length = SharedLengthByUnion(m, c, together);
                if (receiver < 0 || length > bestLength) {
                    receiver = int32_t(ci);
                    bestLength = length;
                    bestMerged = std::move(together);
                }
            }
            if (receiver < 0 || bestLength <= MinCommonLength) continue;
            TDivPiece& r = covers[size_t(receiver)];
            // Just the geometry is taken over: the receiver keeps its SourceId and Part and with
            // them its data and home. Its letter is cleared, since the layer is lettered anew
            // after melting.
            r.Outer = std::move(bestMerged.Outer);
            r.Holes = std::move(bestMerged.Holes);
            r.HasLetter = false;
            r.Letter.clear();
            r.Area = PieceArea(r);
            // Must stay last: m and r refer into this vector and are no longer valid after the
            // erase.
            covers.erase(covers.begin() + std::ptrdiff_t(mi));
            merged = true;
        }
    }
}

// Letters the pieces of one layer parcel by parcel: those at home first, in the order of their old
// letters, then the arrivals grouped by the parcel they came from.
void TAdjRun::AssignCoverLetters(int32_t layer) {
    struct TKeyed {
        size_t Index;
        int64_t Key;
        TPt Inner;
    };
    std::vector<TKeyed> keyed;
    for (size_t j = 0; j < Plan.CoverPieces.size(); ++j) {
        const TDivPiece& c = Plan.CoverPieces[j];
        if (c.Layer != layer) continue;
        const TMapObject* polygon = Doc.FindById(c.SourceId);
        // One cover whose table lacks the field leaves the whole layer as it was; no letter has
        // been written at this point.
        if (!polygon || !ObjectTableHasField(Doc, polygon, "ALATORES")) return;
        const int32_t letter = SubparcelLetterIndex(Trim(Doc.GetFieldValue(polygon, "ALATORES")));
        int64_t key = letter < 0 ? NoLetterKey : letter;
        // Arrivals are shifted by their home parcel's rank: letter index 1 from the parcel of rank
        // 2 gives 1 + 3 * 100000 = 300001, behind any piece at home, even one without a letter
        // (99999).
        if (IsMoved(c)) key += int64_t(Rank[size_t(Home.at(c.SourceId))] + 1) * 100000;
        keyed.push_back({j, key, PolygonLabelPoint(c.Outer)});
    }
    for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
        std::vector<TKeyed> mine;
        for (const TKeyed& k : keyed)
            if (Plan.CoverPieces[k.Index].Part == int32_t(i)) mine.push_back(k);
        // A tolerant order: a stable insertion sort, never std::sort.
        auto before = [](const TKeyed& a, const TKeyed& b) {
            // Equal keys, such as two parts of one cover, go from north to south and, at the same
            // height within 1e-6 m, from west to east.
            if (a.Key != b.Key) return a.Key < b.Key;
            if (std::fabs(a.Inner.Y - b.Inner.Y) > 1e-6) return a.Inner.Y > b.Inner.Y;
            return a.Inner.X < b.Inner.X;
        };
        for (size_t a = 1; a < mine.size(); ++a)
            for (size_t b = a; b > 0 && before(mine[b], mine[b - 1]); --b) std::swap(mine[b], mine[b - 1]);
        for (size_t j = 0; j < mine.size(); ++j) {
            TDivPiece& c = Plan.CoverPieces[mine[j].Index];
            c.HasLetter = true;
            // A parcel's sole piece gets an empty letter with HasLetter still set, meaning that
            // the letter is decided and blank. Three pieces get the letters of indexes 0, 1 and 2.
            c.Letter = mine.size() == 1 ? std::string() : SubparcelLetter(int32_t(j));
        }
    }
}

// The coordinate test first: the distance is needed only for the few points that pass it.
bool WithinPreviewTol(TPt a, TPt b) {
    return std::fabs(a.X - b.X) <= PreviewTol && std::fabs(a.Y - b.Y) <= PreviewTol &&
           PtDist(a, b) <= PreviewTol;
}

// The first vertex of the ring within PreviewTol of p, or -1.
int32_t VertexNear(const TPtArray& ring, TPt p) {
    for (size_t k = 0; k < ring.size(); ++k)
        if (WithinPreviewTol(ring[k], p)) return int32_t(k);
    return -1;
}

// Tells whether the ring would keep its shape without vertex k. Between (0,0) and (10,0) a vertex
// at (4, 0.0005) qualifies, with distance 0.0005 and t = 0.4; one at either end of that segment
// does not. A triangle has no vertex to spare.
bool StraightThrough(const TPtArray& ring, size_t k) {
    if (ring.size() <= 3) return false;
    const TPt prev = ring[(k + ring.size() - 1) % ring.size()];
    const TPt next = ring[(k + 1) % ring.size()];
    double t = 0;
    const double d = DistPtSegment(ring[k], prev, next, t);
    return d <= PreviewTol && t > 0 && t < 1;
}

// A point may go when at least one planned ring has a vertex there, each ring that has one runs
// straight through it, and no polyline or polygon outside the redrawn set uses the map point.
bool TAdjRun::StraightVertexRemovable(TPt p) const {
    bool any = false;
    auto ringOk = [&](const TPtArray& ring) {
        const int32_t k = VertexNear(ring, p);
        // A ring without a vertex here has no objection, but does not count as a reason to remove
        // it either.
        if (k < 0) return true;
        if (!StraightThrough(ring, size_t(k))) return false;
        any = true;
        return true;
    };
    auto pieceOk = [&](const TDivPiece& piece) {
        if (!ringOk(piece.Outer)) return false;
        for (const TPtArray& h : piece.Holes)
            if (!ringOk(h)) return false;
        return true;
    };
    for (const TAdjParcel& parcel : Plan.Parcels)
        if (!pieceOk(parcel.Piece)) return false;
    for (const TDivPiece& c : Plan.CoverPieces)
        if (!pieceOk(c)) return false;
    if (!any) return false;
    const TMapPoint* point = Doc.NearestPoint(p, PreviewTol, 0);
    if (!point) return true;
    for (const TMapObject* user : Doc.ObjectsUsingPoint(point->Id)) {
        // Users that do not block the removal are objects other than polylines and polygons, the
        // cut lines, covers being replaced and changed parcels. Any other user keeps its vertex,
        // and dropping ours would leave the two outlines with different points along a common
        // edge.
        if (!dynamic_cast<const TPolyEnt*>(user)) continue;
        if (std::find(Lines.begin(), Lines.end(), user) != Lines.end()) continue;
        if (Contains(Plan.CoverIds, user->Id)) continue;
        const auto sel = std::find(Polygons.begin(), Polygons.end(), user);
        if (sel != Polygons.end() && Plan.Parcels[size_t(sel - Polygons.begin())].Changed) continue;
        return false;
    }
    return true;
}

// Applied to parcels and covers alike so that common edges keep matching vertices. The ring is
// walked backwards because an erase shifts later positions, and it stops at three vertices.
void TAdjRun::RemoveVertexAt(TPt p) {
    auto ringDrop = [&](TPtArray& ring) {
        for (size_t k = ring.size(); k-- > 0 && ring.size() > 3;)
            if (WithinPreviewTol(ring[k], p)) ring.erase(ring.begin() + std::ptrdiff_t(k));
    };
    auto pieceDrop = [&](TDivPiece& piece) {
        ringDrop(piece.Outer);
        for (TPtArray& h : piece.Holes) ringDrop(h);
    };
    for (TAdjParcel& parcel : Plan.Parcels) pieceDrop(parcel.Piece);
    for (TDivPiece& c : Plan.CoverPieces) pieceDrop(c);
}

// Where a removed boundary met another at a T, the meeting point may now be idle: an old boundary
// ending at (5,0) on the edge from (0,0) to (10,0) leaves a vertex there that nothing needs. Ends
// of removed stretches are therefore the candidates.
void TAdjRun::DropStraightVertices() {
    TPtArray ends;
    for (const TDivSeg& s : Plan.RemovedSegs)
        for (TPt p : {s.A, s.B})
            if (std::none_of(ends.begin(), ends.end(), [&](TPt e) { return WithinPreviewTol(e, p); }))
                ends.push_back(p);
    // Test and removal alternate, so each point is judged on the rings as earlier removals left
    // them.
    for (TPt p : ends)
        if (StraightVertexRemovable(p)) RemoveVertexAt(p);
}

// Finds the objects that refer to a changed parcel and notes which parcel each goes to. The
// temporary plan lists the pieces of all parcels, unchanged ones too, so a piece index in its
// result is also a parcel index.
void TAdjRun::FollowingObjects() {
    for (size_t g = 0; g < Plan.Parcels.size(); ++g) {
        if (!Plan.Parcels[g].Changed) continue;
        TDivPlan div;
        for (const TAdjParcel& p : Plan.Parcels) div.Pieces.push_back(p.Piece);
        TMapObjArray covering;
        // Each id in CoverIds received its Home entry when it was added, so this lookup does not
        // create new entries.
        for (int32_t id : Plan.CoverIds)
            if (Home[id] == int32_t(g))
                if (TMapObject* c = Doc.FindById(id)) covering.push_back(c);
        CollectReferencingObjects(Doc, Polygons[g], &covering, div);
        for (size_t k = 0; k < div.RefIds.size(); ++k) {
            const int32_t id = div.RefIds[k];
            const TMapObject* obj = Doc.FindById(id);
            const bool selected =
                obj && (std::find(Polygons.begin(), Polygons.end(), obj) != Polygons.end() ||
                        std::find(Lines.begin(), Lines.end(), obj) != Lines.end());
            // The first changed parcel that yields an object decides its origin; later finds are
            // ignored. Selected objects and covers are left out because the plan handles them
            // elsewhere.
            if (selected || Contains(Plan.CoverIds, id) || Contains(Plan.MovedObjIds, id)) continue;
            // Three parallel lists: entry k of each belongs to the same object.
            Plan.MovedObjIds.push_back(id);
            Plan.MovedObjFrom.push_back(int32_t(g));
            Plan.MovedObjTo.push_back(div.RefPieces[k]);
        }
        for (int32_t id : div.CutBuildings) AppendOnce(Plan.CrossedBuildings, id);
    }
}

void TAdjRun::ComposeWarnings() {
    if (!Plan.CrossedBuildings.empty()) {
        std::string names;
        int32_t shown = 0;
        for (int32_t id : Plan.CrossedBuildings) {
            // At most five buildings are looked at for names, and one without label and id uses up
            // a place. With seven crossed, the text gives the names found among the first five,
            // followed by dots.
            if (shown == 5) break;
            const TMapObject* b = Doc.FindById(id);
            if (!b) continue;
            ++shown;
            std::string name = Trim(Doc.GetFieldValue(b, "FELIRAT"));
            if (name.empty()) name = Trim(Doc.GetFieldValue(b, "GEOBJ_ID"));
            if (name.empty()) continue;
            if (!names.empty()) names += ", ";
            names += name;
        }
        if (!names.empty() && Plan.CrossedBuildings.size() > 5) names += " ...";
        if (!names.empty()) names = " (" + names + ")";
        AddWarning(Plan.Warnings,
                   "Az új határ " + std::to_string(Plan.CrossedBuildings.size()) + " épületet metsz" + names +
                       "! Új telekhatár csak különleges feltételek teljesülése esetén mehet át "
                       "épületen – ellenőrizze. Az épület nem vágódik el, a súlypontja szerinti "
                       "földrészlethez tartozik.");
    }
    if (PartlyCut > 0)
        AddWarning(Plan.Warnings,
                   "A vonalak " + std::to_string(PartlyCut) +
                       " poligonba csak belemetszenek (nem vágják ketté) – ott a határ nem változik.");
    if (Enclosed > 0)
        AddWarning(Plan.Warnings,
                   std::to_string(Enclosed) +
                       " darabnak nincs régi közös határa más poligonnal (a vonalak körbezárják) – "
                       "a helyén marad.");
    if (SmallMoved > 0)
        AddWarning(Plan.Warnings,
                   std::to_string(SmallMoved) +
                       " átkerülő darab 1 m²-nél kisebb – ellenőrizze a vonalakat (pl. a határtól "
                       "kissé eltérő végpont).");
    const auto unchanged = std::count_if(Plan.Parcels.begin(), Plan.Parcels.end(),
                                         [](const TAdjParcel& p) { return !p.Changed; });
    if (unchanged > 0) AddWarning(Plan.Warnings, std::to_string(unchanged) + " poligon nem változik.");
}

} // namespace

// The layer with the most polygons supplies the parcels. Polygons on other layers join the open
// polylines as cut lines: with three polygons on layer 5, one on layer 7 and an open line, the
// result is three polygons and two lines. Other objects are ignored.
void SplitAdjustSelection(const TMapObjArray& selection, TMapObjArray& polygons, TMapObjArray& lines) {
    polygons.clear();
    lines.clear();
    std::map<int32_t, int32_t> counts;
    for (const TMapObject* o : selection)
        if (AsPolygon(o)) ++counts[o->Layer];
    int32_t main = 0;
    int32_t most = 0;
    for (const auto& [layer, count] : counts) // ascending layers: the smaller wins a tie
        if (count > most) {
            main = layer;
            most = count;
        }
    for (TMapObject* o : selection) {
        if (!dynamic_cast<const TPolyEnt*>(o)) continue;
        if (AsPolygon(o) && o->Layer == main)
            polygons.push_back(o);
        else
            lines.push_back(o);
    }
}

TIdArray DefaultAdjustCoverLayers(const TMapDoc& doc, const TMapObjArray& selection) {
    TMapObjArray polygons;
    TMapObjArray lines;
    SplitAdjustSelection(selection, polygons, lines);
    TIdArray layers;
    CollectCoveringLayers(layers, doc, polygons, 2);
    return layers;
}

// Coordinates the clipping bridge refuses end as an ordinary refusal with the exception's text.
// Other exceptions pass through to the caller.
TAdjPlan PlanBoundaryAdjust(const TMapDoc& doc, const TMapObjArray& selection, const TIdArray& coverLayers,
                            double tolerance) {
    TAdjPlan plan;
    plan.CoverLayers = coverLayers;
    TAdjRun run(doc, plan, tolerance);
    try {
        run.Run(selection);
    } catch (const EClipError& e) {
        Refuse(plan, ExceptionText(e));
    }
    return plan;
}

// Unchanged parcels keep their starting legal area. For changed ones, method 0 rounds the new
// technical area, while method 1 shares out their combined starting area in proportion to the new
// areas: starts of 600 and 400 with new areas 700 and 300 give 700 and 300.
void ComputeAdjustLegalAreas(const TMapDoc& doc, TAdjPlan& plan, int32_t method,
                             const TLegalArray& startLegal) {
    plan.AreaMethod = method;
    TLegalArray start(plan.Parcels.size(), 0);
    for (size_t i = 0; i < plan.Parcels.size(); ++i) {
        // The caller's value comes first, then the one in the document, and the plan's own if the
        // object can no longer be found.
        if (i < startLegal.size())
            start[i] = startLegal[i];
        else if (const TMapObject* p = doc.FindById(plan.Parcels[i].Id))
            start[i] = GetLegalArea(doc, p);
        else
            start[i] = plan.Parcels[i].LegalArea;
    }
    int64_t changedTotal = 0;
    std::vector<double> weights;
    for (size_t i = 0; i < plan.Parcels.size(); ++i) {
        if (!plan.Parcels[i].Changed) {
            plan.Parcels[i].LegalArea = start[i];
            continue;
        }
        changedTotal += start[i];
        weights.push_back(plan.Parcels[i].Piece.Area);
        if (method == 0) plan.Parcels[i].LegalArea = RoundLegalArea(plan.Parcels[i].Piece.Area);
    }
    if (method != 1 || weights.empty()) return;
    TLegalArray parts;
    DistributeLargestRemainder(parts, changedTotal, weights);
    // The parts follow the order of the weights, which exist for changed parcels alone, so k must
    // not advance on an unchanged one.
    size_t k = 0;
    for (TAdjParcel& p : plan.Parcels)
        if (p.Changed) p.LegalArea = parts[k++];
}

// Sorts by Lo, then joins intervals that overlap or touch: {0.5,1}, {0,0.3}, {0.3,0.4} become
// {0,0.4}, {0.5,1}. Sums over the result count no stretch twice.
void MergeIntervals(TIntervalArray& intervals) {
    for (size_t a = 1; a < intervals.size(); ++a)
        for (size_t b = a; b > 0 && intervals[b].Lo < intervals[b - 1].Lo; --b)
            std::swap(intervals[b], intervals[b - 1]);
    TIntervalArray kept;
    for (const TInterval& i : intervals) {
        if (kept.empty() || i.Lo > kept.back().Hi)
            kept.push_back(i);
        else
            kept.back().Hi = std::max(kept.back().Hi, i.Hi);
    }
    intervals = std::move(kept);
}

double IntervalsLength(const TIntervalArray& intervals) {
    double sum = 0;
    for (const TInterval& i : intervals) sum += i.Hi - i.Lo;
    return sum;
}

// Both lists must have been through MergeIntervals, or common stretches count repeatedly. {0,0.6}
// against {0.5,1} gives 0.1.
double IntervalsOverlapLength(const TIntervalArray& a, const TIntervalArray& b) {
    double sum = 0;
    for (const TInterval& x : a)
        for (const TInterval& y : b) sum += std::max(0.0, std::min(x.Hi, y.Hi) - std::max(x.Lo, y.Lo));
    return sum;
}

// Projects a-b onto p-q and gives the common stretch as fractions of p-q. With p (0,0), q (10,0),
// a (12,0), b (4,0) the fractions are 1.2 and 0.4, clipped to 0.4..1, or 6 m. The range is also
// written when the stretch is too short and the result is false.
bool SegmentOverlapRange(TPt p, TPt q, TPt a, TPt b, double tol, TInterval& range) {
    const double dx = q.X - p.X;
    const double dy = q.Y - p.Y;
    const double len2 = dx * dx + dy * dy;
    // Shorter than 1e-6 m: no usable direction, and the divisions below would fail or blow up.
    if (len2 < 1e-12) return false;
    const double len = std::sqrt(len2);
    auto offLine = [&](TPt c) { return std::fabs((c.X - p.X) * dy - (c.Y - p.Y) * dx) / len; };
    // Both ends must lie near the line through p and q, so a segment that merely crosses it does
    // not count as overlapping.
    if (offLine(a) > tol || offLine(b) > tol) return false;
    const double ta = ((a.X - p.X) * dx + (a.Y - p.Y) * dy) / len2;
    const double tb = ((b.X - p.X) * dx + (b.Y - p.Y) * dy) / len2;
    range.Lo = std::max(0.0, std::min(ta, tb));
    range.Hi = std::min(1.0, std::max(ta, tb));
    return (range.Hi - range.Lo) * len > tol;
}

// Direction does not matter: A-B and B-A are one stretch, as two neighbours run along their common
// edge in opposite directions.
void AppendSegUnique(TDivSegArray& segs, TPt a, TPt b) {
    auto same = [](TPt u, TPt v) { return std::fabs(u.X - v.X) <= 1e-6 && std::fabs(u.Y - v.Y) <= 1e-6; };
    for (const TDivSeg& s : segs)
        if ((same(s.A, a) && same(s.B, b)) || (same(s.A, b) && same(s.B, a))) return;
    segs.push_back({a, b});
}

void SegmentPartsOffRings(TPt a, TPt b, const TRingArray& rings, TDivSegArray& segs) {
    std::vector<TBBox> boxes;
    for (const TPtArray& ring : rings) boxes.push_back(RingBox(ring));
    SegmentPartsOffBoxedRings(a, b, rings, boxes, segs);
}

namespace {

// Within PreviewTol of an edge of the closed ring; edges whose box is farther are skipped.
bool NearClosedRing(TPt p, const TPtArray& ring) {
    for (size_t k = 0; k < ring.size(); ++k) {
        const TPt u = ring[k];
        const TPt w = ring[(k + 1) % ring.size()];
        if (std::max(u.X, w.X) < p.X - PreviewTol || std::min(u.X, w.X) > p.X + PreviewTol ||
            std::max(u.Y, w.Y) < p.Y - PreviewTol || std::min(u.Y, w.Y) > p.Y + PreviewTol)
            continue;
        if (DistPtSegment(p, u, w) <= PreviewTol) return true;
    }
    return false;
}

// Splits the segment at ring vertices lying on it, then keeps each stretch whose midpoint is on no
// ring. For (0,0)-(10,0) and a ring edge from (0,0) to (4,0) the parameters are 0, 0.4, 1; the
// midpoint (2,0) is on the ring, (7,0) is not, so (4,0)-(10,0) is added.
void SegmentPartsOffBoxedRings(TPt a, TPt b, const TRingArray& rings, const std::vector<TBBox>& boxes,
                               TDivSegArray& segs) {
    std::vector<double> params{0.0, 1.0};
    const TBBox near = BoxInflate(RingBox({a, b}), PreviewTol);
    auto inside = [&near](TPt v) {
        return v.X >= near.MinX && v.X <= near.MaxX && v.Y >= near.MinY && v.Y <= near.MaxY;
    };
    // Only rings near the segment can split it or hold its stretches.
    std::vector<const TPtArray*> nearRings;
    for (size_t r = 0; r < rings.size(); ++r)
        if (!rings[r].empty() && BoxesMeet(near, boxes[r])) nearRings.push_back(&rings[r]);
    for (const TPtArray* ring : nearRings)
        for (TPt v : *ring) {
            double t = 0;
            if (inside(v) && DistPtSegment(v, a, b, t) <= PreviewTol && t > 0 && t < 1) params.push_back(t);
        }
    std::sort(params.begin(), params.end());
    for (size_t k = 0; k + 1 < params.size(); ++k) {
        const TPt p1{a.X + (b.X - a.X) * params[k], a.Y + (b.Y - a.Y) * params[k]};
        const TPt p2{a.X + (b.X - a.X) * params[k + 1], a.Y + (b.Y - a.Y) * params[k + 1]};
        // Several rings can have a vertex at the same place, which gives repeated parameters and
        // stretches of no length.
        if (PtDist(p1, p2) < PreviewTol) continue;
        const TPt mid{(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2};
        const bool onRing = std::any_of(nearRings.begin(), nearRings.end(), [&](const TPtArray* r) {
            return r->size() > 1 && NearClosedRing(mid, *r);
        });
        if (!onRing) AppendSegUnique(segs, p1, p2);
    }
}

} // namespace

// Sums, edge by edge of a, what runs along b, less the parts that also run along a cut line, since
// those borders are new. On a 10 m edge with 0..0.6 shared and 0.5..1 on a line, (0.6 - 0.1) * 10
// = 5 m count.
double OldCommonBoundaryLength(const TDivPiece& a, const TDivPiece& b, const TRingArray& cutLines,
                               double tol) {
    if (a.Outer.empty() || b.Outer.empty()) return 0;
    if (!BoxesMeet(BoxInflate(RingBox(a.Outer), tol), BoxInflate(RingBox(b.Outer), tol))) return 0;
    const TRingArray ringsA = RingsOf(a);
    const TRingArray ringsB = RingsOf(b);
    const TBBox boxB = BoxInflate(RingBox(b.Outer), tol);
    double total = 0;
    for (const TPtArray& ring : ringsA)
        for (size_t k = 0; k < ring.size(); ++k) {
            const TPt p = ring[k];
            const TPt q = ring[(k + 1) % ring.size()];
            const TBBox edgeBox = BoxInflate(RingBox({p, q}), tol);
            if (!BoxesMeet(edgeBox, boxB)) continue;
            TIntervalArray shared;
            TInterval range;
            for (const TPtArray& other : ringsB)
                for (size_t j = 0; j < other.size(); ++j) {
                    const TPt u = other[j];
                    const TPt w = other[(j + 1) % other.size()];
                    if (std::max(u.X, w.X) < edgeBox.MinX || std::min(u.X, w.X) > edgeBox.MaxX ||
                        std::max(u.Y, w.Y) < edgeBox.MinY || std::min(u.Y, w.Y) > edgeBox.MaxY)
                        continue;
                    if (SegmentOverlapRange(p, q, u, w, tol, range)) shared.push_back(range);
                }
            if (shared.empty()) continue;
            // Edges of b may cover the same part of this edge within the tolerance; merging keeps
            // that part from counting twice.
            MergeIntervals(shared);
            TIntervalArray onLines;
            for (const TPtArray& line : cutLines)
                for (size_t j = 0; j + 1 < line.size(); ++j) {
                    if (!BoxesMeet(edgeBox, RingBox({line[j], line[j + 1]}))) continue;
                    if (SegmentOverlapRange(p, q, line[j], line[j + 1], tol, range)) onLines.push_back(range);
                }
            MergeIntervals(onLines);
            total += (IntervalsLength(shared) - IntervalsOverlapLength(shared, onLines)) * PtDist(p, q);
        }
    return total;
}

// A shared stretch is in both perimeters and vanishes from the union's, hence the half. Two 10 m
// squares side by side give (40 + 40 - 60) / 2 = 10 m. If the merge fails the length is 0, and
// merged should not be used.
double SharedLengthByUnion(const TDivPiece& a, const TDivPiece& b, TDivPiece& merged) {
    if (!MergeDivPieces(a, b, merged)) return 0;
    auto perimeter = [](const TDivPiece& p) {
        double sum = PolylineLength(p.Outer, true);
        for (const TPtArray& h : p.Holes) sum += PolylineLength(h, true);
        return sum;
    };
    return std::max(0.0, (perimeter(a) + perimeter(b) - perimeter(merged)) / 2);
}
