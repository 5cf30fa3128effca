#include "parcel/uOverlay.h"

#include "model/uBoxSweep.h"
#include "model/uLayerAssign.h"
#include "model/uObjClass.h"
#include "model/uPointLookup.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uThreads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

// Pieces, holes and lines below these are clipping dust, not land.
constexpr double MinPieceArea = 1e-6;   // m²
constexpr double MinPieceLength = 1e-6; // m
constexpr double AnchorTol = 1e-6;      // m: northings this close count as one row
// One square unit of the bridge: overlaps no larger are touches along an edge.
constexpr double TouchArea = 1.0;

const char* const OpCaptions[OvOpCount] = {
    "Vágás", "Konvex burok", "Különbség", "Összevonás", "Metszés", "Szimmetrikus differencia", "Unió"};

constexpr TObjKindSet Lines = KindBit(okPolyline) | KindBit(okArc);
constexpr TObjKindSet Areas = KindBit(okPolygon) | KindBit(okCircle);

std::vector<TOvGeom> BuildOvGeoms(const TMapDoc& doc, const TMapObjArray& objects, bool allowOpen) {
    std::vector<TOvGeom> geoms;
    geoms.reserve(objects.size());
    for (TMapObject* o : objects) {
        TOvGeom g;
        g.Obj = o;
        try {
            if (!ObjectToPaths64(doc, o, g.Paths, g.IsOpen)) continue;
            if (g.IsOpen && !allowOpen) continue;
            if (!g.IsOpen) g.Paths = UnionEvenOdd(g.Paths);
        } catch (const EClipError&) {
            continue; // a coordinate the engine cannot take: the object is left out
        }
        g.Paths.erase(
            std::remove_if(g.Paths.begin(), g.Paths.end(), [](const Path64& p) { return p.empty(); }),
            g.Paths.end());
        if (g.Paths.empty()) continue;
        g.Bounds = GetBounds(g.Paths);
        geoms.push_back(std::move(g));
    }
    return geoms;
}

void NodeToPieces(const PolyPath64& node, const TOvPiece& tmpl, double minArea, TOvPieceArray& pieces,
                  TOvCounts& counts) {
    TPtArray outline = Path64ToCoords(node.Polygon(), true);
    if (outline.size() > 2) {
        if (!IsClockwise(outline)) std::reverse(outline.begin(), outline.end());
        TOvPiece piece = tmpl;
        piece.IsOpen = false;
        piece.Holes.clear();
        double area = std::fabs(PolygonArea(outline));
        piece.Outline = std::move(outline);
        for (size_t i = 0; i < node.Count(); ++i) {
            TPtArray hole = Path64ToCoords(node.Child(i).Polygon(), true);
            if (hole.size() < 3) continue;
            const double a = std::fabs(PolygonArea(hole));
            if (a < MinPieceArea) continue;
            if (IsClockwise(hole)) std::reverse(hole.begin(), hole.end());
            piece.Holes.push_back(std::move(hole));
            area -= a;
        }
        piece.Measure = area;
        if (area < MinPieceArea || area < minArea)
            ++counts.SmallCount;
        else
            pieces.push_back(std::move(piece));
    }
    for (size_t i = 0; i < node.Count(); ++i) {
        const PolyPath64& hole = node.Child(i);
        for (size_t k = 0; k < hole.Count(); ++k) NodeToPieces(hole.Child(k), tmpl, minArea, pieces, counts);
    }
}

void PolyTreeToPieces(const PolyTree64& tree, const TOvPiece& tmpl, double minArea, TOvPieceArray& pieces,
                      TOvCounts& counts) {
    for (size_t i = 0; i < tree.Count(); ++i) NodeToPieces(tree.Child(i), tmpl, minArea, pieces, counts);
}

void OpenPathsToPieces(const Paths64& open, const TOvPiece& tmpl, TOvPieceArray& pieces) {
    for (const Path64& path : open) {
        TPtArray pts = Path64ToCoords(path, false);
        if (pts.size() < 2) continue;
        const double length = PolylineLength(pts, false);
        if (length < MinPieceLength) continue;
        TOvPiece piece = tmpl;
        piece.IsOpen = true;
        piece.Holes.clear();
        piece.Outline = std::move(pts);
        piece.Measure = length;
        pieces.push_back(std::move(piece));
    }
}

bool GeomTouchesClips(const TOvGeom& g, const Paths64& clips) {
    PolyTree64 tree;
    Paths64 open;
    ClipperTreeOp(ctIntersection, frNonZero, g.Paths, g.IsOpen, clips, tree, open);
    for (const Path64& p : open)
        if (p.size() >= 2) return true;
    for (size_t i = 0; i < tree.Count(); ++i)
        if (std::fabs(tree.Child(i).Area()) > TouchArea) return true;
    return false;
}

void ClipDiffPieces(TClipType clipType, const std::vector<TOvGeom>& as, const std::vector<TOvGeom>& bs,
                    bool swapIds, double minArea, TOvPieceArray& pieces, TOvCounts& counts) {
    TBoxSweep sweep;
    for (size_t i = 0; i < bs.size(); ++i) sweep.Add(i, bs[i].Bounds);
    sweep.Build();
    std::vector<size_t> near;
    for (const TOvGeom& a : as) {
        Paths64 clips;
        size_t clipObjects = 0;
        sweep.Query(a.Bounds, near);
        for (size_t i : near)
            if (bs[i].Obj != a.Obj) {
                clips.insert(clips.end(), bs[i].Paths.begin(), bs[i].Paths.end());
                ++clipObjects;
            }
        // Neighbouring overlay polygons come back from the engine as pieces that touch along their
        // common edge; melted first, a connected area is one piece.
        if (clipObjects > 1) {
            Paths64 melted;
            ClipperBooleanOp(melted, ctUnion, frNonZero, clips, {});
            clips = std::move(melted);
        }
        TOvPiece tmpl;
        if (swapIds)
            InitPiece(tmpl, 0, a.Obj->Id, 0);
        else
            InitPiece(tmpl, a.Obj->Id, 0, a.Obj->Id);
        if (clips.empty() || !GeomTouchesClips(a, clips)) {
            if (clipType == ctIntersection) continue;
            tmpl.Unchanged = true;
            clips.clear();
        }
        PolyTree64 tree;
        Paths64 open;
        ClipperTreeOp(clipType, frNonZero, a.Paths, a.IsOpen, clips, tree, open);
        PolyTreeToPieces(tree, tmpl, tmpl.Unchanged ? 0 : minArea, pieces, counts);
        OpenPathsToPieces(open, tmpl, pieces);
    }
}

// True when a belongs before b in reading order: north first, then west.
bool ReadsBefore(TPt a, TPt b) {
    if (a.Y > b.Y + AnchorTol) return true;
    return std::fabs(a.Y - b.Y) <= AnchorTol && a.X < b.X;
}

void NumberPieces(TOvPieceArray& pieces, size_t first) {
    // A stable insertion sort, as the tolerant order is no strict weak order for std::sort. It
    // moves anchors and indices only; the pieces are put in place once at the end.
    const size_t n = pieces.size() - first;
    std::vector<std::pair<TPt, size_t>> order;
    order.reserve(n);
    for (size_t i = 0; i < n; ++i) order.emplace_back(PieceAnchor(pieces[first + i]), first + i);
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i; j > 0 && ReadsBefore(order[j].first, order[j - 1].first); --j)
            std::swap(order[j], order[j - 1]);
    TOvPieceArray sorted;
    sorted.reserve(n);
    for (const auto& [anchor, index] : order) sorted.push_back(std::move(pieces[index]));
    for (size_t i = 0; i < n; ++i) {
        pieces[first + i] = std::move(sorted[i]);
        pieces[first + i].SeqNo = int32_t(i + 1);
    }
}

struct TRawGeom {
    bool Ok = false;
    Paths64 Paths;
    bool IsOpen = false;
    TBBox Box;
};

TRawGeom RawGeom(const TMapDoc& doc, TMapObject* o) {
    TRawGeom g;
    try {
        g.Ok = ObjectToPaths64(doc, o, g.Paths, g.IsOpen);
    } catch (const EClipError&) {
        g.Ok = false;
    }
    if (g.Ok) g.Box = doc.ObjectBounds(o);
    return g;
}

void IntersectionPieces(const TMapDoc& doc, const TMapObjArray& input, const TMapObjArray& overlay,
                        bool numberPieces, double minArea, TOvPieceArray& pieces, TOvCounts& counts) {
    // Each input is converted once, not once per overlay polygon.
    std::vector<TRawGeom> as;
    as.reserve(input.size());
    TBoxSweep sweep;
    for (TMapObject* a : input) {
        as.push_back(RawGeom(doc, a));
        if (as.back().Ok) sweep.Add(as.size() - 1, as.back().Box);
    }
    sweep.Build();
    std::vector<size_t> near;
    for (TMapObject* bObj : overlay) {
        const TRawGeom b = RawGeom(doc, bObj);
        if (!b.Ok || b.IsOpen) continue;
        const size_t first = pieces.size();
        sweep.Query(b.Box, near);
        for (size_t i : near) {
            const TRawGeom& a = as[i];
            if (input[i] == bObj) continue;
            PolyTree64 tree;
            Paths64 open;
            ClipperTreeOp(ctIntersection, frEvenOdd, a.Paths, a.IsOpen, b.Paths, tree, open);
            TOvPiece tmpl;
            InitPiece(tmpl, input[i]->Id, bObj->Id, input[i]->Id);
            PolyTreeToPieces(tree, tmpl, minArea, pieces, counts);
            OpenPathsToPieces(open, tmpl, pieces);
        }
        if (numberPieces) NumberPieces(pieces, first);
    }
}

struct TRegion {
    Paths64 Paths;
    int32_t Owner = 0;
    Rect64 Bounds;
};

void SelfUnionPieces(const std::vector<TOvGeom>& as, double minArea, TOvPieceArray& pieces,
                     TOvCounts& counts) {
    std::vector<TRegion> regions;
    for (const TOvGeom& a : as) {
        Paths64 rest = a.Paths;
        Rect64 restBounds = a.Bounds;
        const size_t before = regions.size();
        for (size_t r = 0; r < before && !rest.empty(); ++r) {
            if (regions[r].Paths.empty() || !BoxesOverlap64(regions[r].Bounds, restBounds)) continue;
            Paths64 common;
            ClipperBooleanOp(common, ctIntersection, frNonZero, regions[r].Paths, rest);
            if (common.empty()) continue;
            Paths64 regionLeft, restLeft;
            ClipperBooleanOp(regionLeft, ctDifference, frNonZero, regions[r].Paths, rest);
            ClipperBooleanOp(restLeft, ctDifference, frNonZero, rest, regions[r].Paths);
            regions[r].Paths = std::move(regionLeft);
            if (!regions[r].Paths.empty()) regions[r].Bounds = GetBounds(regions[r].Paths);
            rest = std::move(restLeft);
            if (!rest.empty()) restBounds = GetBounds(rest);
            TRegion c;
            c.Owner = regions[r].Owner;
            c.Bounds = GetBounds(common);
            c.Paths = std::move(common);
            regions.push_back(std::move(c));
        }
        if (!rest.empty()) regions.push_back({std::move(rest), a.Obj->Id, restBounds});
    }
    for (const TRegion& r : regions) {
        if (r.Paths.empty()) continue;
        PolyTree64 tree;
        Paths64 open;
        ClipperTreeOp(ctUnion, frNonZero, r.Paths, false, {}, tree, open);
        TOvPiece tmpl;
        InitPiece(tmpl, r.Owner, 0, r.Owner);
        PolyTreeToPieces(tree, tmpl, minArea, pieces, counts);
    }
}

std::string OvGroupKey(const TMapDoc& doc, const TMapObject* o, const std::vector<std::string>& fields) {
    std::string key;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) key += '\t';
        key += doc.GetFieldValue(o, fields[i]);
    }
    return key;
}

double OwnArea(const TMapDoc& doc, const TMapObject* o) {
    if (const auto* arc = dynamic_cast<const TArcEnt*>(o))
        return std::fabs(PolygonArea(doc.ArcPoints(arc, 0.001)));
    return doc.ObjectArea(o);
}

void DissolvePieces(const TMapDoc& doc, const std::vector<TOvGeom>& as,
                    const std::vector<std::string>& fields, double minArea, TOvPieceArray& pieces,
                    TOvCounts& counts) {
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::vector<size_t>> members;
    for (size_t i = 0; i < as.size(); ++i) {
        std::string key = OvGroupKey(doc, as[i].Obj, fields);
        auto [it, added] = members.try_emplace(key);
        if (added) keys.push_back(key);
        it->second.push_back(i);
    }
    std::vector<double> ownArea(as.size(), -1);
    std::vector<size_t> near;
    for (const std::string& key : keys) {
        const std::vector<size_t>& group = members[key];
        TBoxSweep sweep;
        for (size_t i : group) sweep.Add(i, as[i].Bounds);
        sweep.Build();
        Paths64 all;
        for (size_t i : group) all.insert(all.end(), as[i].Paths.begin(), as[i].Paths.end());
        PolyTree64 tree;
        Paths64 open;
        ClipperTreeOp(ctUnion, frNonZero, all, false, {}, tree, open);
        TOvPiece tmpl;
        InitPiece(tmpl, 0, 0, 0);
        const size_t first = pieces.size();
        PolyTreeToPieces(tree, tmpl, minArea, pieces, counts);
        for (size_t p = first; p < pieces.size(); ++p) {
            TOvPiece& piece = pieces[p];
            piece.GroupKey = key;
            const Paths64 piecePaths = PieceToPaths64(piece);
            const Rect64 pieceBounds = GetBounds(piecePaths);
            double best = -1;
            sweep.Query(pieceBounds, near);
            for (size_t i : near) {
                Paths64 common;
                ClipperBooleanOp(common, ctIntersection, frNonZero, as[i].Paths, piecePaths);
                if (std::fabs(Area(common)) <= TouchArea) continue;
                const int32_t id = as[i].Obj->Id;
                piece.MergedIds.push_back(id);
                if (ownArea[i] < 0) ownArea[i] = OwnArea(doc, as[i].Obj);
                if (ownArea[i] > best) {
                    best = ownArea[i];
                    if (id > 0) {
                        piece.SourceId = id;
                        piece.ReplacesId = id;
                    }
                }
            }
        }
    }
}

TPtArray ObjectHullPoints(const TMapDoc& doc, const TMapObject* o) {
    if (const auto* p = dynamic_cast<const TMapPoint*>(o)) return {{p->X, p->Y}};
    if (const auto* poly = dynamic_cast<const TPolyEnt*>(o)) {
        TPtArray pts;
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            const TPtArray ring = doc.RingCoords(poly, int32_t(r));
            pts.insert(pts.end(), ring.begin(), ring.end());
        }
        return pts;
    }
    if (const auto* arc = dynamic_cast<const TArcEnt*>(o)) return doc.ArcPoints(arc, 0.001);
    return {};
}

void MakeHull(const TPtArray& pts, int32_t sourceId, const std::string& key, double minArea,
              TOvPieceArray& pieces, TOvCounts& counts) {
    TPtArray hull = ConvexHull(pts);
    const double area = hull.size() > 2 ? std::fabs(PolygonArea(hull)) : 0;
    if (hull.size() <= 2 || area < MinPieceArea) {
        ++counts.SkippedGroups;
        return;
    }
    TOvPiece piece;
    InitPiece(piece, sourceId, 0, 0);
    if (!IsClockwise(hull)) std::reverse(hull.begin(), hull.end());
    piece.Outline = std::move(hull);
    piece.Measure = area;
    piece.GroupKey = key;
    if (minArea > area)
        ++counts.SmallCount;
    else
        pieces.push_back(std::move(piece));
}

void HullPieces(const TMapDoc& doc, const TMapObjArray& input, const TOvGroupOptions& options,
                TOvPieceArray& pieces, TOvCounts& counts) {
    switch (options.HullMode) {
    case 0: {
        TPtArray all;
        for (const TMapObject* o : input) {
            const TPtArray pts = ObjectHullPoints(doc, o);
            all.insert(all.end(), pts.begin(), pts.end());
        }
        if (!all.empty()) MakeHull(all, 0, {}, options.MinArea, pieces, counts);
        break;
    }
    case 1:
        for (const TMapObject* o : input)
            MakeHull(ObjectHullPoints(doc, o), o->Id, {}, options.MinArea, pieces, counts);
        break;
    case 2: {
        if (options.GroupFields.empty() || options.GroupFields.front().empty()) break;
        const std::string& field = options.GroupFields.front();
        std::vector<std::string> values;
        std::unordered_map<std::string, TPtArray> points;
        for (const TMapObject* o : input) {
            std::string v = doc.GetFieldValue(o, field);
            auto [it, added] = points.try_emplace(v);
            if (added) values.push_back(v);
            const TPtArray pts = ObjectHullPoints(doc, o);
            it->second.insert(it->second.end(), pts.begin(), pts.end());
        }
        for (const std::string& v : values) MakeHull(points[v], 0, v, options.MinArea, pieces, counts);
        break;
    }
    default:
        break;
    }
}

} // namespace

std::string OvOpCaption(int32_t op) {
    return op >= 0 && op < OvOpCount ? OpCaptions[op] : std::string();
}

bool OvOpNeedsOverlay(int32_t op) {
    return op == ovClip || op == ovDifference || op == ovIntersection || op == ovSymDiff || op == ovUnion;
}

bool OvOpAllowsInPlace(int32_t op) {
    return op >= 0 && op < OvOpCount && op != ovHull;
}

TObjKindSet OvOpInputKinds(int32_t op) {
    switch (op) {
    case ovClip:
    case ovDifference:
    case ovIntersection:
        return Lines | Areas;
    case ovHull:
        return KindBit(okPoint) | Lines | Areas;
    case ovDissolve:
    case ovSymDiff:
    case ovUnion:
        return Areas;
    default:
        return 0;
    }
}

TObjKindSet OvOverlayKinds(int32_t) {
    return Areas;
}

void InitPiece(TOvPiece& piece, int32_t sourceId, int32_t overlayId, int32_t replacesId) {
    piece = TOvPiece();
    piece.SourceId = sourceId;
    piece.OverlayId = overlayId;
    piece.ReplacesId = replacesId;
}

void AppendPiece(TOvPieceArray& pieces, const TOvPiece& piece) {
    pieces.push_back(piece);
}

Paths64 PieceToPaths64(const TOvPiece& piece) {
    Paths64 paths;
    paths.reserve(1 + piece.Holes.size());
    paths.push_back(CoordsToPath64(piece.Outline));
    for (const TPtArray& h : piece.Holes) paths.push_back(CoordsToPath64(h));
    return paths;
}

TPt PieceAnchor(const TOvPiece& piece) {
    const TPtArray& o = piece.Outline;
    if (o.empty()) return {0, 0};
    if (piece.IsOpen) {
        if (o.size() == 2) return {(o[0].X + o[1].X) / 2, (o[0].Y + o[1].Y) / 2};
        return o[o.size() / 2];
    }
    return PolygonLabelPoint(o);
}

std::string FormatSeqNo(int32_t n, bool roman) {
    return (roman ? IntToRoman(n) : std::to_string(n)) + ".";
}

int32_t CountObjectsWithoutPiece(const TOvPieceArray& pieces, const TMapObjArray& objects) {
    std::unordered_set<int32_t> replaced;
    for (const TOvPiece& p : pieces) replaced.insert(p.ReplacesId);
    int32_t n = 0;
    for (const TMapObject* o : objects)
        if (!replaced.count(o->Id)) ++n;
    return n;
}

void RunOverlay(TOvPieceArray& pieces, const TMapDoc& doc, int32_t op, const TMapObjArray& input,
                const TMapObjArray* overlay, const TOvGroupOptions& options, TOvCounts& counts) {
    pieces.clear();
    counts = TOvCounts();
    const TMapObjArray none;
    const TMapObjArray& over = overlay ? *overlay : none;
    const double minArea = options.MinArea;
    switch (op) {
    case ovClip:
    case ovDifference:
        ClipDiffPieces(op == ovClip ? ctIntersection : ctDifference, BuildOvGeoms(doc, input, true),
                       BuildOvGeoms(doc, over, false), false, minArea, pieces, counts);
        break;
    case ovIntersection:
        IntersectionPieces(doc, input, over, true, minArea, pieces, counts);
        break;
    case ovSymDiff:
    case ovUnion: {
        const std::vector<TOvGeom> as = BuildOvGeoms(doc, input, false);
        if (op == ovUnion && over.empty()) {
            SelfUnionPieces(as, minArea, pieces, counts);
            break;
        }
        const std::vector<TOvGeom> bs = BuildOvGeoms(doc, over, false);
        if (op == ovUnion) IntersectionPieces(doc, input, over, false, minArea, pieces, counts);
        ClipDiffPieces(ctDifference, as, bs, false, minArea, pieces, counts);
        ClipDiffPieces(ctDifference, bs, as, true, minArea, pieces, counts);
        break;
    }
    case ovDissolve:
        DissolvePieces(doc, BuildOvGeoms(doc, input, false), options.GroupFields, minArea, pieces, counts);
        break;
    case ovHull:
        HullPieces(doc, input, options, pieces, counts);
        break;
    default:
        break;
    }
}

// ---- writing the pieces

namespace {

TTableDef* TableOfLayer(const TMapDoc& doc, int32_t layer) {
    const TLayerDef* l = doc.Template->LayerByNo(layer);
    return l ? doc.Template->TableByName(l->table) : nullptr;
}

bool IsPlainField(const TFieldDef* f) {
    return f && f->bind.empty() && !f->system;
}

TObjKind PieceKind(const TOvPiece& piece) {
    return piece.IsOpen ? okPolyline : okPolygon;
}

bool IsPolyOfKind(const TMapObject* o, TObjKind kind) {
    const auto* poly = As<TPolyEnt>(o);
    return poly && poly->Kind == kind;
}

// The object a new piece's data comes from; nil for none.
const TMapObject* SourceOf(const TMapDoc& doc, const TOvPiece& piece) {
    if (piece.SourceId <= 0 && piece.OverlayId <= 0) return nullptr;
    return doc.FindById(piece.SourceId > 0 ? piece.SourceId : piece.OverlayId);
}

// A new piece copies its source when that lies on the piece's layer and is of its kind.
bool CopiesSource(const TMapObject& source, int32_t layer, TObjKind kind) {
    return source.Layer == layer && IsPolyOfKind(&source, kind);
}

// The source's data without its rings, which the piece's replace.
std::unique_ptr<TMapObject> CopyWithoutRings(const TMapObject& source, TObjKind kind) {
    std::unique_ptr<TMapObject> made = CreateByKind(kind);
    made->TMapObject::Assign(source);
    made->Id = 0;
    made->SetSelected(false);
    if (!made->GetAttrValue("GEOBJ_ID").empty()) made->SetAttrValue("GEOBJ_ID", "");
    return made;
}

// The state of one run of ApplyOverlayPieces.
class TOvWriter {
public:
    TOvWriter(TMapDoc& doc, const TOvApplyOptions& options, TOvApplyCounts& counts)
        : Doc(doc), Options(options), Counts(counts) {}

    // Writes the rings of a piece into rings as point ids, reusing the room they have; false, and
    // rings empty, when too few distinct points remain. index is the piece's place in the run, by
    // which its answers from AskAhead are found.
    bool PieceRings(const TOvPiece& piece, int32_t layer, size_t index, std::vector<TIdArray>& rings) {
        Piece = &piece;
        KnownReady = false;
        Target = VertexLayerOf(layer);
        // The answers lie ring after ring.
        const TAnswer* answers = AnswersOf(index);
        auto answersOf = [&](const TPtArray& ring) {
            const TAnswer* at = answers;
            if (answers) answers += ring.size();
            return at;
        };
        rings.resize(piece.IsOpen ? 1 : 1 + piece.Holes.size());
        const bool settled = answers && Settled[index];
        auto toIds = [&](const TPtArray& ring, bool closed, TIdArray& ids) {
            if (settled)
                SettledIds(ring.size(), closed, answersOf(ring), ids);
            else
                CoordsToPointIds(ring, closed, layer, answersOf(ring), ids);
        };
        toIds(piece.Outline, !piece.IsOpen, rings[0]);
        if (rings[0].size() < (piece.IsOpen ? 2u : 3u)) {
            rings.clear();
            return false;
        }
        if (piece.IsOpen) return true;
        size_t kept = 1;
        for (size_t h = 0; h < piece.Holes.size(); ++h) {
            TIdArray& ids = rings[1 + h];
            toIds(piece.Holes[h], true, ids);
            if (ids.size() > 2 && kept++ != 1 + h) rings[kept - 1] = std::move(ids);
        }
        rings.resize(kept);
        return true;
    }

    // Runs f(from, to) over blocks of the pieces 0 .. count - 1, on every processor unless alone:
    // a thread held up elsewhere delays only its own block.
    template <class F> static void InBlocks(size_t count, bool alone, F f) {
        constexpr size_t BlockPieces = 1024;
        const size_t blocks = (count + BlockPieces - 1) / BlockPieces;
        RunChunks(blocks, alone ? 1 : UsableCores(),
                  [&](size_t b) { f(b * BlockPieces, std::min(count, (b + 1) * BlockPieces)); });
    }

    // Asks the lookup, over several threads, for the point of each vertex of the pieces that
    // asked(piece) says will be written; the lookup is only read meanwhile. The answer still holds
    // when the vertex is written unless a point made in between lies within the tolerance (one made
    // later numbers after every other, so only a nearer one wins); that vertex is asked again.
    // A piece is settled when each of its vertices lies exactly on a found point of the vertex
    // layer of layer: no point made later can be nearer, nor does the found one change layer, so
    // the answers are its points as they stand.
    template <class Asked> void AskAhead(const TOvPieceArray& pieces, int32_t layer, Asked asked) {
        NeedLookup();
        const int32_t target = VertexLayerOf(layer);
        Settled.assign(pieces.size(), 0);
        FirstAnswer.assign(pieces.size() + 1, 0);
        for (size_t i = 0; i < pieces.size(); ++i) {
            size_t n = 0;
            if (asked(pieces[i])) {
                n = pieces[i].Outline.size();
                if (!pieces[i].IsOpen)
                    for (const TPtArray& hole : pieces[i].Holes) n += hole.size();
            }
            FirstAnswer[i + 1] = FirstAnswer[i] + n;
        }
        // Each slot is written by the thread that asks for it, which also takes its pages.
        AnswerCount = FirstAnswer.back();
        Answers = std::make_unique_for_overwrite<TAnswer[]>(AnswerCount);
        AskedAhead = true;
        // The points found lie all over the heap: those of a few pieces are fetched together
        // before their ids and layers are read.
        auto askPieces = [&](size_t from, size_t to) {
            constexpr size_t Batch = 8;
            for (size_t first = from; first < to; first += Batch) {
                const size_t last = std::min(to, first + Batch);
                for (size_t i = first; i < last; ++i) {
                    TAnswer* at = Answers.get() + FirstAnswer[i];
                    auto askRing = [&](const TPtArray& ring) {
                        for (TPt c : ring) {
                            // The writing refuses such a ring before it reads the answer.
                            const bool finite = std::isfinite(c.X) && std::isfinite(c.Y);
                            TMapPoint* p = finite ? Lookup->NearestPoint(c, Options.Tolerance) : nullptr;
                            if (p) __builtin_prefetch(p);
                            (at++)->P = p;
                        }
                    };
                    if (FirstAnswer[i] == FirstAnswer[i + 1]) continue;
                    askRing(pieces[i].Outline);
                    if (!pieces[i].IsOpen)
                        for (const TPtArray& hole : pieces[i].Holes) askRing(hole);
                }
                bool offTarget = false;
                for (size_t i = first; i < last; ++i) {
                    if (FirstAnswer[i] == FirstAnswer[i + 1]) continue;
                    TAnswer* at = Answers.get() + FirstAnswer[i];
                    bool settled = true;
                    auto answerRing = [&](const TPtArray& ring) {
                        for (TPt c : ring) {
                            TMapPoint* p = at->P;
                            *at++ = AnswerOf(p);
                            if (p && p->Layer != target) offTarget = true;
                            settled = settled && p && p->Layer == target && p->X == c.X && p->Y == c.Y;
                        }
                    };
                    answerRing(pieces[i].Outline);
                    if (!pieces[i].IsOpen)
                        for (const TPtArray& hole : pieces[i].Holes) answerRing(hole);
                    Settled[i] = settled;
                }
                if (offTarget) OffTarget.store(true, std::memory_order_relaxed);
            }
        };
        // A small run is asked for on this thread.
        constexpr size_t AskedAlone = 32768;
        InBlocks(pieces.size(), AnswerCount < AskedAlone, askPieces);
    }

    void ApplyPieceAttributes(TMapObject* obj, const TOvPiece& piece) {
        const TTableDef* table = Doc.TableOf(obj);
        if (!table) return;
        const TMapObject* b =
            piece.SourceId > 0 && piece.OverlayId > 0 ? Doc.FindById(piece.OverlayId) : nullptr;
        if (b)
            for (const std::string& name : Options.BFields)
                if (table->FieldByName(name)) Doc.SetFieldValue(obj, name, Doc.GetFieldValue(b, name));
        if (Options.Numbering == 0 || piece.SeqNo <= 0 || !table->FieldByName("FELIRAT")) return;
        std::string text;
        if (Options.Numbering == 1 && b) Doc.NextRomanValue(text, obj, b, "FELIRAT");
        if (text.empty()) text = FormatSeqNo(piece.SeqNo, Options.Numbering == 1);
        Doc.SetFieldValue(obj, "FELIRAT", text);
    }

private:
    // One lookup for the run: asking the document per vertex rereads every object added so far.
    // Its walk over the map also reads the point numbers, which new points and points changing
    // layer are numbered after.
    void NeedLookup() {
        if (Lookup) return;
        std::vector<int64_t> seen;
        Lookup = std::make_unique<TPointLookup>(Doc, seen);
        Numbers.emplace(Doc, std::move(seen));
    }

    // A point found, with what the writing reads of it: read by the threads that ask ahead, it is
    // not fetched again from all over the heap.
    struct TAnswer {
        TMapPoint* P = nullptr;
        int32_t Id = 0;
        int32_t Layer = 0; // when asked; see LayerNow
    };
    static TAnswer AnswerOf(TMapPoint* p) { return p ? TAnswer{p, p->Id, p->Layer} : TAnswer{}; }

    // The layer of a found point now: only this run's MovePointToVertexLayer moves one.
    int32_t LayerNow(const TAnswer& a) const {
        if (MovedTo.empty()) return a.Layer;
        const auto it = MovedTo.find(a.P);
        return it == MovedTo.end() ? a.Layer : it->second;
    }

    const TAnswer* AnswersOf(size_t index) const {
        if (index + 1 >= FirstAnswer.size() || FirstAnswer[index] == FirstAnswer[index + 1]) return nullptr;
        return Answers.get() + FirstAnswer[index];
    }

    // Writes into ids the points of coords; empty when a coordinate is not finite. answers: per
    // vertex AskAhead's answer; nil for none asked.
    void CoordsToPointIds(const TPtArray& coords, bool closed, int32_t layer, const TAnswer* answers,
                          TIdArray& ids) {
        ids.clear();
        ids.reserve(coords.size());
        NeedLookup();
        for (size_t i = 0; i < coords.size(); ++i) {
            const TPt c = coords[i];
            if (!std::isfinite(c.X) || !std::isfinite(c.Y)) {
                ids.clear();
                return;
            }
            TAnswer a =
                answers && !MadeNear(c) ? answers[i] : AnswerOf(Lookup->NearestPoint(c, Options.Tolerance));
            if (a.P) {
                a.Layer = LayerNow(a);
                if (!StaysOnLayer(a) && Doc.MovePointToVertexLayer(a.P, layer)) MovedTo[a.P] = a.P->Layer;
            } else {
                TMapPoint* p = NewPoint(c, layer);
                NoteMade(p);
                a = AnswerOf(p);
            }
            if (ids.empty() || ids.back() != a.Id) ids.push_back(a.Id);
        }
        if (closed && ids.size() > 1 && ids.back() == ids.front()) ids.pop_back();
    }

    // CoordsToPointIds for a ring of a settled piece: its answers' ids.
    static void SettledIds(size_t count, bool closed, const TAnswer* answers, TIdArray& ids) {
        ids.clear();
        ids.reserve(count);
        for (size_t i = 0; i < count; ++i)
            if (ids.empty() || ids.back() != answers[i].Id) ids.push_back(answers[i].Id);
        if (closed && ids.size() > 1 && ids.back() == ids.front()) ids.pop_back();
    }

    // The points made in the run, as bits of a grid of cells far wider than the tolerance, folded
    // onto MadeSide x MadeSide cells: the points within it of a vertex lie in one cell, seldom in
    // up to four, and the pieces come area by area, so that they mostly read the same few bits. A
    // bit set by a point farther away only costs a question.
    static constexpr int64_t MadeSide = 2048;
    // Cut toward zero, which keeps order as floor does: all a cell range needs.
    int64_t MadeCellOf(double v) const {
        const double t = 8 * Options.Tolerance, cell = t > 0.1 && t < 1e7 ? t : 0.1;
        return static_cast<int64_t>(v * (1 / cell));
    }
    static size_t MadeBit(int64_t cx, int64_t cy) {
        return static_cast<size_t>((cy & (MadeSide - 1)) * MadeSide + (cx & (MadeSide - 1)));
    }
    void NoteMade(const TMapPoint* p) {
        if (!AskedAhead) return;
        if (Made.empty()) Made.assign(MadeSide * MadeSide / 64, 0);
        if (!(std::fabs(p->X) < 1e12 && std::fabs(p->Y) < 1e12)) {
            FarMade = true;
            return;
        }
        const size_t bit = MadeBit(MadeCellOf(p->X), MadeCellOf(p->Y));
        Made[bit >> 6] |= uint64_t(1) << (bit & 63);
    }
    // False only when no point made so far lies within the tolerance of c.
    bool MadeNear(TPt c) const {
        if (Made.empty()) return false;
        if (FarMade || !(std::fabs(c.X) < 1e12 && std::fabs(c.Y) < 1e12) || !(Options.Tolerance < 1e6))
            return true;
        const double r = Options.Tolerance + 1e-6;
        const int64_t x0 = MadeCellOf(c.X - r), x1 = MadeCellOf(c.X + r);
        const int64_t y0 = MadeCellOf(c.Y - r), y1 = MadeCellOf(c.Y + r);
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y) {
                const size_t bit = MadeBit(x, y);
                if (Made[bit >> 6] >> (bit & 63) & 1) return true;
            }
        return false;
    }

    // True when MovePointToVertexLayer would leave p as it is, told by the piece's own objects: a
    // vertex they share mostly already has a user of another vertex layer, and asking the map for
    // every user of each reused vertex is most of the writing otherwise.
    bool StaysOnLayer(const TAnswer& p) {
        if (p.Layer == Target) return true;
        auto blocks = [&](const TPolyEnt* o, int32_t vertexLayer) {
            return o && vertexLayer != p.Layer && o->HasPoint(p.Id);
        };
        if (!KnownReady) {
            // Found when first needed: most vertices already lie on the piece's vertex layer.
            KnownReady = true;
            Known.clear();
            for (int32_t id : {Piece->SourceId, Piece->OverlayId, Piece->ReplacesId})
                if (const TPolyEnt* o = id > 0 ? Doc.FindPolyById(id) : nullptr)
                    Known.push_back({o, VertexLayerOf(o->Layer)});
        }
        if (std::any_of(Known.begin(), Known.end(),
                        [&](const TKnown& k) { return blocks(k.Obj, k.VertexLayer); }))
            return true;
        const size_t at = static_cast<size_t>(p.Id);
        if (at >= WrittenBy.size() || WrittenBy[at] <= 0) return false;
        const TPolyEnt* o = Doc.FindPolyById(WrittenBy[at]);
        return o && blocks(o, VertexLayerOf(o->Layer));
    }

    // The vertex layer of a layer, asked of the template once per layer for the run; a run meets a
    // few layers, asked several times a piece.
    int32_t VertexLayerOf(int32_t layer) {
        for (const auto& [from, to] : VertexLayers)
            if (from == layer) return to;
        VertexLayers.emplace_back(layer, Doc.VertexLayerFor(layer));
        return VertexLayers.back().second;
    }

public:
    // Fetches early the object a later piece's new object starts from, the objects lying all over
    // the heap.
    void Prefetch(const TOvPiece& far, size_t index) const {
        // Once CopySources ran, a piece without a copy makes its object afresh.
        if (const TMapObject* o = Copies.empty() ? SourceOf(Doc, far) : Copies[index].get()) {
            const char* at = reinterpret_cast<const char*>(o);
            for (size_t line = 0; line < sizeof(TPolyEnt); line += 64) __builtin_prefetch(at + line);
        }
    }

    // Makes, over several threads, the new object of each piece that copies its source, before
    // the pieces are written: the copying reads the sources from all over the heap, which then
    // only the written pieces change. A piece that is not written drops its copy.
    void CopySources(const TOvPieceArray& pieces, int32_t layer) {
        Copies.resize(pieces.size());
        constexpr size_t CopiedAlone = 8192;
        InBlocks(pieces.size(), pieces.size() < CopiedAlone, [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                const TObjKind kind = PieceKind(pieces[i]);
                const TMapObject* source = SourceOf(Doc, pieces[i]);
                if (!source || !CopiesSource(*source, layer, kind)) continue;
                Copies[i] = CopyWithoutRings(*source, kind);
                // Room for the rings too, which the writing fills.
                const TOvPiece& piece = pieces[i];
                auto& rings = static_cast<TPolyEnt&>(*Copies[i]).Rings;
                rings.resize(piece.IsOpen ? 1 : 1 + piece.Holes.size());
                rings[0].reserve(piece.Outline.size());
                for (size_t h = 1; h < rings.size(); ++h) rings[h].reserve(piece.Holes[h - 1].size());
            }
        });
    }
    size_t VerticesAsked() const { return AnswerCount; }
    std::unique_ptr<TMapObject> TakeCopy(size_t index) {
        return index < Copies.size() ? std::move(Copies[index]) : nullptr;
    }

    // A piece written into obj: its points now have a user the next pieces need not ask the map for.
    void NoteWritten(const TPolyEnt* obj) {
        // Read only for a found point of another layer; when none was found, none is met later.
        if (AskedAhead && !OffTarget.load(std::memory_order_relaxed)) return;
        // By id in a vector, ids being dense; one far beyond the map's count is only not noted.
        const size_t reach = 4 * Doc.Objects.size() + 1024;
        for (const TIdArray& ring : obj->Rings)
            for (int32_t id : ring) {
                const size_t at = static_cast<size_t>(id);
                if (id <= 0 || at >= reach) continue;
                if (at >= WrittenBy.size()) WrittenBy.resize(std::max(at + 1, WrittenBy.size() * 3 / 2), 0);
                WrittenBy[at] = obj->Id;
            }
    }

private:
    TMapPoint* NewPoint(TPt c, int32_t layer) {
        auto made = std::make_unique<TMapPoint>();
        made->X = c.X;
        made->Y = c.Y;
        made->Layer = VertexLayerOf(layer);
        Doc.ApplyLayerDefaults(made.get());
        Doc.ApplyLayerPointCode(made.get(), layer);
        auto* p = static_cast<TMapPoint*>(Doc.AddObject(std::move(made)));
        if (Options.StartNo > 0) {
            Doc.SetPointNo(p, NextNumber());
            Doc.NotePointNo(p->No);
        }
        Doc.AfterObjectChanged(p, false);
        Lookup->AddPoint(p); // where the follow-up's rounding left it
        if (!Options.PointCode.empty()) Doc.SetPointCode(p, Options.PointCode);
        ++Counts.NewPoints;
        return p;
    }

    // The next number from StartNo that no map point carries; the used ones are gathered once.
    std::string NextNumber() {
        if (!UsedReady) {
            UsedReady = true;
            Next = Options.StartNo;
            for (const auto& o : Doc.Objects) {
                const auto* p = dynamic_cast<const TMapPoint*>(o.get());
                int64_t v;
                if (p && TryStrToInt64(Trim(p->No), v) && v >= Options.StartNo) Used.insert(v);
            }
        }
        while (Used.count(Next)) ++Next;
        return std::to_string(Next++);
    }

    TMapDoc& Doc;
    const TOvApplyOptions& Options;
    TOvApplyCounts& Counts;
    std::optional<TPointNoIndexScope> Numbers;
    std::unique_ptr<TPointLookup> Lookup;
    // The points AskAhead found, piece by piece from FirstAnswer[piece].
    std::unique_ptr<TAnswer[]> Answers;
    size_t AnswerCount = 0;
    std::vector<size_t> FirstAnswer;
    std::vector<uint8_t> Settled; // per piece; see AskAhead
    // A found point lay on another layer than the pieces' vertex layer.
    std::atomic<bool> OffTarget{false};
    // Per piece its new object made by CopySources, until taken.
    std::vector<std::unique_ptr<TMapObject>> Copies;
    // The points this run moved to another layer, and where.
    std::unordered_map<const TMapPoint*, int32_t> MovedTo;
    bool AskedAhead = false;
    // The folded grid of the points made since AskAhead; FarMade: one lies beyond it.
    std::vector<uint64_t> Made;
    bool FarMade = false;
    // The polygons the piece being written comes from, with their vertex layers, and the vertex
    // layer of the piece's own layer.
    struct TKnown {
        const TPolyEnt* Obj;
        int32_t VertexLayer;
    };
    std::vector<TKnown> Known;
    const TOvPiece* Piece = nullptr;
    bool KnownReady = false;
    int32_t Target = 0;
    std::vector<std::pair<int32_t, int32_t>> VertexLayers;
    // Per point the last object a piece was written into that uses it.
    std::vector<int32_t> WrittenBy;
    bool UsedReady = false;
    int64_t Next = 0;
    std::unordered_set<int64_t> Used;
};

// Those of ids that are points no object uses, in one pass over the map.
TIdArray UnusedPoints(const TMapDoc& doc, const TIdArray& ids) {
    std::unordered_set<int32_t> left;
    for (int32_t id : ids)
        if (doc.FindPointById(id)) left.insert(id);
    for (const auto& o : doc.Objects) {
        if (left.empty()) break;
        if (o->GetKind() == okPoint) continue;
        for (int32_t id : doc.ObjectPointIds(o.get())) left.erase(id);
    }
    TIdArray unused;
    for (int32_t id : ids)
        if (left.erase(id)) unused.push_back(id);
    return unused;
}

} // namespace

int32_t ApplyOverlayPieces(TMapDoc& doc, const TOvPieceArray& pieces, const TMapObjArray* input,
                           const TOvApplyOptions& options, TOvApplyCounts& counts) {
    counts = TOvApplyCounts();
    // Each object written asks for its layer and table several times.
    const TTemplate::TLookupScope lookups(*doc.Template);
    TOvWriter writer(doc, options, counts);
    const bool inPlace = options.InPlace;
    // Keepers: per input id the index of its largest changing piece (the first on equal measures).
    std::unordered_map<int32_t, size_t> keepers;
    std::unordered_set<int32_t> untouched;
    if (inPlace)
        for (size_t i = 0; i < pieces.size(); ++i) {
            const TOvPiece& p = pieces[i];
            if (p.ReplacesId <= 0) continue;
            if (p.Unchanged) {
                untouched.insert(p.ReplacesId);
                continue;
            }
            auto [it, added] = keepers.try_emplace(p.ReplacesId, i);
            if (!added && p.Measure > pieces[it->second].Measure) it->second = i;
        }
    // Old numerals of the objects that go must not count when new ones are handed out.
    if (options.Numbering == 1)
        for (const TOvPiece& p : pieces) {
            if (p.SourceId <= 0 || p.OverlayId <= 0 || p.SeqNo <= 0) continue;
            int32_t goes = 0;
            if (!inPlace && options.DeleteInputs)
                goes = p.SourceId;
            else if (inPlace && !p.Unchanged && keepers.count(p.ReplacesId))
                goes = p.ReplacesId;
            TMapObject* o = goes > 0 ? doc.FindById(goes) : nullptr;
            const TTableDef* t = o ? doc.TableOf(o) : nullptr;
            if (t && t->FieldByName("FELIRAT")) doc.SetFieldValue(o, "FELIRAT", "");
        }

    std::vector<int32_t> toDelete;
    std::unordered_set<int32_t> marked;
    auto mark = [&](int32_t id) {
        if (id > 0 && marked.insert(id).second) toDelete.push_back(id);
    };
    TIdArray candidates;
    auto addCandidates = [&](const TMapObject* o) {
        const TIdArray ids = doc.ObjectPointIds(o);
        candidates.insert(candidates.end(), ids.begin(), ids.end());
    };
    int32_t result = 0;
    const bool haveInput = input && !input->empty();
    // In place the pieces go back to the input's layer.
    const int32_t layer = !inPlace ? options.TargetLayer : haveInput ? input->front()->Layer : 0;
    // Both only read the map until the writing starts. Made ready, the view index answers who uses
    // a reused point (MovePointToVertexLayer) without a walk over the map per vertex.
    RunParts(2, [&](size_t part) {
        if (part == 1) {
            doc.ReadyViewIndexForChanges(pieces.size());
            // In place a kept object takes its piece's fields, which a later piece of it copies.
            if (!inPlace) writer.CopySources(pieces, layer);
            return;
        }
        if (haveInput || !inPlace)
            writer.AskAhead(pieces, layer,
                            [&](const TOvPiece& p) { return !(inPlace && p.Unchanged && p.ReplacesId > 0); });
    });
    // Room for every piece and a new point per vertex, so that the list is moved once at most;
    // never less than the list's own growth, which many small runs rely on.
    if (const size_t room = doc.Objects.size() + pieces.size() + writer.VerticesAsked();
        room > doc.Objects.capacity())
        doc.Objects.reserve(std::max(room, 2 * doc.Objects.capacity()));
    for (size_t i = 0; i < pieces.size(); ++i) {
        const TOvPiece& piece = pieces[i];
        constexpr size_t Ahead = 4;
        if (i + Ahead < pieces.size()) writer.Prefetch(pieces[i + Ahead], i + Ahead);
        if (inPlace && piece.Unchanged && piece.ReplacesId > 0) continue;
        if (inPlace && !haveInput) break;
        const TObjKind kind = PieceKind(piece);
        if (inPlace) {
            auto k = keepers.find(piece.ReplacesId);
            if (k != keepers.end() && k->second == i) {
                auto* obj = dynamic_cast<TPolyEnt*>(doc.FindById(piece.ReplacesId));
                if (obj && obj->Kind == kind) {
                    addCandidates(obj);
                    std::vector<TIdArray> rings;
                    if (!writer.PieceRings(piece, layer, i, rings)) {
                        mark(obj->Id);
                        continue;
                    }
                    obj->Rings = std::move(rings);
                    doc.ObjectGeometryChanged(obj);
                    writer.NoteWritten(obj);
                    writer.ApplyPieceAttributes(obj, piece);
                    obj->SetSelected(true);
                    ++counts.Modified;
                    ++result;
                    continue;
                }
            }
        }
        std::unique_ptr<TMapObject> made = writer.TakeCopy(i);
        std::vector<TIdArray> rings;
        if (!writer.PieceRings(piece, layer, i, made ? static_cast<TPolyEnt&>(*made).Rings : rings)) continue;
        if (!made) {
            const TMapObject* source = SourceOf(doc, piece);
            if (source && CopiesSource(*source, layer, kind)) {
                made = CopyWithoutRings(*source, kind);
            } else {
                made = CreateByKind(kind);
                made->Layer = layer;
                doc.ApplyLayerDefaults(made.get());
                if (source) CopyCommonFields(doc, source, made.get());
            }
        }
        if (!rings.empty()) static_cast<TPolyEnt*>(made.get())->Rings = std::move(rings);
        writer.ApplyPieceAttributes(made.get(), piece);
        TMapObject* added = doc.AddObject(std::move(made));
        doc.AfterObjectChanged(added, false);
        writer.NoteWritten(static_cast<const TPolyEnt*>(added));
        added->SetSelected(true);
        ++counts.Created;
        ++result;
        if (!inPlace && options.DeleteInputs) {
            mark(piece.SourceId);
            for (int32_t id : piece.MergedIds) mark(id);
        }
    }
    if (inPlace && input)
        for (const TMapObject* o : *input) {
            if (untouched.count(o->Id)) continue;
            auto k = keepers.find(o->Id);
            if (k != keepers.end() && IsPolyOfKind(o, PieceKind(pieces[k->second]))) continue;
            mark(o->Id);
        }
    for (int32_t id : toDelete) {
        TMapObject* o = doc.FindById(id);
        if (!o) continue;
        addCandidates(o);
        doc.RemoveObject(o);
        ++counts.Deleted;
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    if (options.DeletePoints)
        doc.RemoveUnusedPoints(UnusedPoints(doc, candidates));
    else
        DeleteUnusedVertexPoints(doc, candidates);
    doc.SetModified(true);
    return result;
}

std::vector<TCarryField> CarryOverFields(const TMapDoc& doc, int32_t destLayer, int32_t sourceLayer) {
    std::vector<TCarryField> fields;
    const TTableDef* dest = TableOfLayer(doc, destLayer);
    const TTableDef* src = TableOfLayer(doc, sourceLayer);
    if (!dest || !src) return fields;
    for (const auto& f : dest->Fields) {
        if (!IsPlainField(f.get()) || SameTextAscii(f->name, "FELIRAT")) continue;
        if (!IsPlainField(src->FieldByName(f->name))) continue;
        bool checked = f->required && !SameTextAscii(f->name, "OBJ_FELS");
        for (const auto& rule : dest->Autos)
            if (SameTextAscii(rule->field, f->name) && (rule->value.find("{area") != std::string::npos ||
                                                        rule->value.find("{length") != std::string::npos))
                checked = false;
        fields.push_back({f->name, checked});
    }
    return fields;
}

std::vector<std::string> EditableFieldsOfLayer(const TMapDoc& doc, int32_t layer) {
    std::vector<std::string> names;
    if (const TTableDef* t = TableOfLayer(doc, layer))
        for (const auto& f : t->Fields)
            if (IsPlainField(f.get())) names.push_back(f->name);
    return names;
}

std::string VertexTableName(const TMapDoc& doc, int32_t layer) {
    if (!doc.Template->LayerByNo(layer)) return {};
    const TTableDef* t = TableOfLayer(doc, doc.VertexLayerFor(layer));
    return t ? t->id : std::string();
}

void CopyCommonFields(TMapDoc& doc, const TMapObject* source, TMapObject* target) {
    const TTableDef* to = doc.TableOf(target);
    const TTableDef* from = doc.TableOf(source);
    if (!to || !from) return;
    for (const auto& f : to->Fields) {
        if (!IsPlainField(f.get()) || SameTextAscii(f->name, "GEOBJ_ID")) continue;
        const TFieldDef* s = from->FieldByName(f->name);
        if (IsPlainField(s)) doc.SetFieldValue(target, f->name, doc.GetFieldValue(source, s->name));
    }
}
