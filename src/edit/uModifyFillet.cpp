// Fillet and chamfer: two straight segments joined at their corner by an arc or a bevel.
#include "edit/uModify.h"

#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Joins two picked segments at their corner with an arc, a bevel or a plain sharp corner.
// ComputeFillet does the checking and the geometry without changing the document; FilletPreview
// draws its result and ApplyFillet carries it out. Both handle two cases: neighbouring segments of
// one object, where the corner is an existing vertex, and end segments of two open lines, where it
// is the crossing of their directions. T1 belongs to the first pick and T2 to the second, and the
// sign of the bulge depends on that order.
constexpr double Room = 0.001;

// Also brings negative indices into 0 to n - 1: Wrap(-1, 4) is 3.
int32_t Wrap(int32_t i, int32_t n) {
    return ((i % n) + n) % n;
}

} // namespace

// Too short a vector gives (0, 0) instead of a division by almost zero. In ComputeFillet such a
// direction looks like a 90° angle, and for a corner within one object the length check then
// refuses it.
TPt UnitVector(TPt v) {
    const double l = std::hypot(v.X, v.Y);
    if (l < 1e-12) return {0, 0};
    return {v.X / l, v.Y / l};
}

// Drops a repeat just when it directly follows its twin, so an id that returns later in the list
// is kept.
void AppendIdOnce(TIdArray& ids, int32_t id) {
    if (ids.empty() || ids.back() != id) ids.push_back(id);
}

// The side of q that was clicked is the side that stays. The result is true when the side cut off
// holds no further segments: keeping the end needs seg 0, keeping the start needs the last
// segment, n - 2. On a line with two segments, keeping the end of segment 1 fails, because segment
// 0 would be lost.
bool KeptDirection(TPt q, const TPtArray& ring, int32_t n, int32_t seg, TPt pick, TPt segDir, TPt& kept,
                   int32_t& keptIndex, bool& keepEnd) {
    double proj = Dot(pick - q, segDir);
    // A click on the corner's projection says nothing: the segment's middle decides.
    if (std::fabs(proj) < 1e-9) proj = Dot((ring[seg] + ring[seg + 1]) * 0.5 - q, segDir);
    keepEnd = proj >= 0;
    kept = keepEnd ? segDir : TPt{-segDir.X, -segDir.Y};
    keptIndex = keepEnd ? seg + 1 : seg;
    return keepEnd ? seg == 0 : seg == n - 2;
}

bool ComputeFillet(const TMapDoc& doc, const TFilletPick& a, const TFilletPick& b, int32_t mode, double value,
                   TFilletGeom& geom, std::string& msg) {
    geom = {};
    msg.clear();
    if (!a.Obj || !b.Obj) return false;
    if (value < 0) {
        msg = "A sugár / távolság nem lehet negatív.";
        return false;
    }
    const TPtArray ra = doc.RingCoords(a.Obj, a.Ring), rb = doc.RingCoords(b.Obj, b.Ring);
    const int32_t na = static_cast<int32_t>(ra.size()), nb = static_cast<int32_t>(rb.size());
    if (na < 2 || nb < 2) return false;
    // A polygon has one more segment, the closing one: four vertices allow Seg 0 to 3, where an
    // open line allows 0 to 2.
    if (a.Seg < 0 || b.Seg < 0 || a.Seg + 1 >= na + (a.Obj->IsPolygon() ? 1 : 0) ||
        b.Seg + 1 >= nb + (b.Obj->IsPolygon() ? 1 : 0))
        return false;
    TPt d1, d2;
    TPt prev, next; // same object: the neighbours of the corner
    if (a.Obj == b.Obj) {
        if (a.Ring != b.Ring) {
            msg = "A két szakasz nem szomszédos.";
            return false;
        }
        const int32_t n = na;
        const bool closed = a.Obj->IsPolygon();
        // The corner is the vertex where the later segment starts. Segments 1 and 2 meet at vertex
        // 2; in a polygon of four, segments 3 and 0 meet at vertex 0, with vertices 3 and 1 as
        // neighbours.
        auto follows = [&](int32_t s, int32_t t) { return closed ? Wrap(s + 1, n) == t : s + 1 == t; };
        int32_t corner;
        if (follows(a.Seg, b.Seg))
            corner = b.Seg;
        else if (follows(b.Seg, a.Seg))
            corner = a.Seg;
        else {
            msg = "Ugyanazon objektumnak csak két szomszédos szakasza között lehet.";
            return false;
        }
        geom.SameObject = true;
        geom.Corner = corner;
        geom.Q = ra[static_cast<size_t>(corner)];
        prev = ra[static_cast<size_t>(Wrap(corner - 1, n))];
        next = ra[static_cast<size_t>(Wrap(corner + 1, n))];
        // Both directions point away from the corner, and d1 stays with the first pick whichever
        // of the two segments comes first in the ring.
        const bool firstStarts = a.Seg == corner;
        d1 = UnitVector((firstStarts ? next : prev) - geom.Q);
        d2 = UnitVector((firstStarts ? prev : next) - geom.Q);
    } else {
        if (a.Obj->IsPolygon() || b.Obj->IsPolygon()) {
            msg = "Két külön objektumnál csak vonal / vonallánc lehet (poligonnál a két szakasz egy poligoné "
                  "legyen).";
            return false;
        }
        const TPt a0 = ra[static_cast<size_t>(a.Seg)], a1 = ra[static_cast<size_t>(a.Seg + 1)];
        const TPt b0 = rb[static_cast<size_t>(b.Seg)], b1 = rb[static_cast<size_t>(b.Seg + 1)];
        double t = 0, u = 0;
        if (!LineIntersection(a0, a1, b0, b1, geom.Q, t, u)) {
            msg = "A két szakasz párhuzamos.";
            return false;
        }
        const bool okA =
            KeptDirection(geom.Q, ra, na, a.Seg, a.Pt, UnitVector(a1 - a0), d1, geom.KeptA, geom.KeepEndA);
        const bool okB =
            KeptDirection(geom.Q, rb, nb, b.Seg, b.Pt, UnitVector(b1 - b0), d2, geom.KeptB, geom.KeepEndB);
        if (!okA || !okB) {
            msg = "Csak a vonallánc végszakasza kerekíthető le / törhető le (a levágandó oldalon nem lehet "
                  "több "
                  "szakasz).";
            return false;
        }
    }
    // Rounding can push the dot product slightly past 1, where acos would return NaN. Angles near
    // 0 or 180° are refused, since the lines then have no usable corner.
    const double theta = std::acos(std::clamp(Dot(d1, d2), -1.0, 1.0));
    if (theta < 1e-6 || theta > std::numbers::pi - 1e-6) {
        msg = "A két szakasz egy egyenesbe esik.";
        return false;
    }
    // In mode 1 value is the distance cut from both legs; otherwise it is a radius, and the
    // tangent points lie at value / tan(theta / 2). Radius 5 gives 5 at a right angle and 8.66 at
    // 60°. A value of 0 leaves T1 and T2 on the corner itself.
    const double f = mode == 1 ? value : value / std::tan(theta / 2);
    geom.T1 = geom.Q + d1 * f;
    geom.T2 = geom.Q + d2 * f;
    if (geom.SameObject) {
        // At least Room must remain of both neighbouring segments, or a tangent point would fall
        // on or past the next vertex.
        if (f >= PtDist(geom.Q, prev) - Room || f >= PtDist(geom.Q, next) - Room) {
            msg = "A sugár / távolság túl nagy: túlnyúlik a szomszédos töréspontokon.";
            return false;
        }
    } else {
        // The kept vertex is measured as a signed distance along d1, so one lying on the wrong
        // side of the corner is refused as well.
        if (f >= Dot(ra[static_cast<size_t>(geom.KeptA)] - geom.Q, d1) - Room) {
            msg = "A sugár / távolság túl nagy: túlnyúlik az első vonal megmaradó töréspontján.";
            return false;
        }
        if (f >= Dot(rb[static_cast<size_t>(geom.KeptB)] - geom.Q, d2) - Room) {
            msg = "A sugár / távolság túl nagy: túlnyúlik a második vonal megmaradó töréspontján.";
            return false;
        }
    }
    if (mode == 0 && value > 0) {
        geom.Radius = value;
        // The centre lies on the bisector at value / sin(theta / 2): radius 5 at a right angle
        // puts it 7.07 from the corner. m is the arc's point nearest the corner, and passing it as
        // the middle point selects the short arc between T1 and T2.
        geom.Centre = geom.Q + UnitVector(d1 + d2) * (value / std::sin(theta / 2));
        const TPt m = geom.Centre + UnitVector(geom.Q - geom.Centre) * value;
        if (!BulgeThrough3Points(geom.T1, m, geom.T2, geom.Bulge)) {
            msg = "Az ív nem szerkeszthető meg.";
            return false;
        }
    }
    return true;
}

bool FilletPreview(const TMapDoc& doc, const TFilletPick& a, const TFilletPick& b, int32_t mode, double value,
                   TPtArray& out, std::string& msg) {
    out.clear();
    TFilletGeom g;
    if (!ComputeFillet(doc, a, b, mode, value, g, msg)) return false;
    TPt c;
    double r = 0, start = 0, sweep = 0;
    // Radius stays 0 for a bevel and for a zero radius, so both are drawn as the straight line
    // from T1 to T2.
    if (g.Radius > 0 && BulgeToArc(g.T1, g.T2, g.Bulge, c, r, start, sweep))
        out = ArcToPolyline(c, r, start, sweep, g.Radius / 200 + 0.001);
    else
        out = {g.T1, g.T2};
    return true;
}

// The arc is not in the document yet: AddArc hands it over, while LayerTakesArc uses one with
// placeholder ids as a probe and lets it go.
std::unique_ptr<TArcEnt> NewArcObject(int32_t layerNo, int32_t startId, int32_t endId, double bulge) {
    std::unique_ptr<TMapObject> o = CreateByKind(okArc);
    std::unique_ptr<TArcEnt> arc(static_cast<TArcEnt*>(o.release()));
    arc->Layer = layerNo;
    arc->Pts = {startId, endId};
    arc->Bulge = bulge;
    return arc;
}

// Replaces everything on the cut side of seg with ids, which are listed from the kept part
// outwards. From {1, 2, 3} with seg 1 and the start kept, {e, f} gives {1, 2, e, f} and drops 3;
// with seg 0 and the end kept it gives {f, e, 2, 3} and drops 1. Dropped ids are candidates for
// deletion and may still be used elsewhere.
void ReplaceLineEnd(TPolyEnt* line, int32_t seg, bool keepEnd, const TIdArray& ids, TIdArray& dropped) {
    const TIdArray old = line->Rings[0];
    const int32_t n = static_cast<int32_t>(old.size());
    TIdArray ring;
    if (keepEnd) {
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) AppendIdOnce(ring, *it);
        for (int32_t k = seg + 1; k < n; ++k) AppendIdOnce(ring, old[static_cast<size_t>(k)]);
        for (int32_t k = 0; k <= seg; ++k) AppendIdOnce(dropped, old[static_cast<size_t>(k)]);
    } else {
        for (int32_t k = 0; k <= seg; ++k) AppendIdOnce(ring, old[static_cast<size_t>(k)]);
        for (int32_t id : ids) AppendIdOnce(ring, id);
        for (int32_t k = seg + 1; k < n; ++k) AppendIdOnce(dropped, old[static_cast<size_t>(k)]);
    }
    line->Rings[0] = ring;
}

namespace {

// Layer defaults are applied while the arc is still owned here; after the move it is reached
// through the pointer that AddObject returns.
void AddArc(TMapDoc& doc, int32_t layerNo, int32_t startId, int32_t endId, double bulge) {
    std::unique_ptr<TArcEnt> arc = NewArcObject(layerNo, startId, endId, bulge);
    doc.ApplyLayerDefaults(arc.get());
    TMapObject* added = doc.AddObject(std::move(arc));
    doc.AfterObjectChanged(added, false);
}

// Asked before ApplyFillet changes anything, so a refusal leaves the lines as they were.
bool LayerTakesArc(const TMapDoc& doc, const TMapObject* obj, std::string& msg) {
    const std::unique_ptr<TArcEnt> probe = NewArcObject(obj->Layer, 0, 0, 0);
    const TLayerDef* layer = doc.LayerOf(obj);
    if (!layer) {
        msg = "A réteg nem fogad ívet: a lekerekítés nem hajtható végre.";
        return false;
    }
    if (!doc.LayerAcceptsObject(layer, probe.get())) {
        msg = "A(z) „" + layer->name +
              "” réteg nem fogad ívet: a lekerekítés nem hajtható végre (0 sugár vagy letörés lehetséges).";
        return false;
    }
    return true;
}

} // namespace

bool ApplyFillet(TMapDoc& doc, const TFilletPick& a, const TFilletPick& b, int32_t mode, double value,
                 std::string& msg) {
    TFilletGeom g;
    if (!ComputeFillet(doc, a, b, mode, value, g, msg)) return false;
    const bool arc = mode == 0 && g.Radius > 0;
    if (arc) {
        if (g.SameObject && a.Obj->IsPolygon()) {
            msg = "Poligon sarka nem kerekíthető le (a poligon nem tartalmazhat ívet); 0 sugár vagy letörés "
                  "lehetséges.";
            return false;
        }
        if (!LayerTakesArc(doc, a.Obj, msg)) return false;
    }
    TIdArray dropped;
    if (g.SameObject) {
        // On one object a zero value would rebuild the corner that is already there. Two separate
        // lines may use it, because there it trims or extends both to their crossing.
        if (PtDist(g.T1, g.Q) < Room) {
            msg = "Itt már sarok van (0 sugár / távolság: nincs mit módosítani).";
            return false;
        }
        TPolyEnt* obj = a.Obj;
        const bool firstStarts = a.Seg == g.Corner; // the first click lies after the corner
        // before and after follow the ring's direction, not the order of the picks, so that e can
        // stand in front of f in the ring.
        const TPt before = firstStarts ? g.T2 : g.T1, after = firstStarts ? g.T1 : g.T2;
        const int32_t e = FindOrCreateVertexId(doc, before, obj->Layer);
        const int32_t f = FindOrCreateVertexId(doc, after, obj->Layer);
        TIdArray& ring = obj->Rings[static_cast<size_t>(a.Ring)];
        // A copy is needed, because ring refers to the object's own array and is overwritten
        // before the tail and the dropped corner are read.
        const TIdArray old = ring;
        const size_t corner = static_cast<size_t>(g.Corner);
        if (!arc) {
            // For a ring {p0, p1, p2} with corner 1 this gives {p0, e, f, p2}.
            TIdArray rebuilt(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(corner));
            rebuilt.push_back(e);
            rebuilt.push_back(f);
            rebuilt.insert(rebuilt.end(), old.begin() + static_cast<std::ptrdiff_t>(corner) + 1, old.end());
            ring = rebuilt;
            doc.AfterObjectChanged(obj, true);
        } else {
            // An arc cannot be part of a polyline, so {p0, p1, p2} with corner 1 becomes {p0, e}
            // in the old object, a new polyline {f, p2} and an arc between them.
            TIdArray head(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(corner));
            head.push_back(e);
            TIdArray tail{f};
            tail.insert(tail.end(), old.begin() + static_cast<std::ptrdiff_t>(corner) + 1, old.end());
            ring = head;
            doc.AfterObjectChanged(obj, true);
            doc.AddPolyFromPoints(obj, okPolyline, obj->Layer, tail);
            // The bulge was computed from T1 to T2. When the first pick starts at the corner, e is
            // T2 and f is T1, so the arc runs the other way and its sign flips.
            AddArc(doc, obj->Layer, e, f, firstStarts ? -g.Bulge : g.Bulge);
        }
        AppendIdOnce(dropped, old[corner]);
    } else {
        const int32_t e = FindOrCreateVertexId(doc, g.T1, a.Obj->Layer);
        const int32_t f = FindOrCreateVertexId(doc, g.T2, b.Obj->Layer);
        // The bevel is added to the first line as one more segment, and the second line ends at f,
        // so both share that vertex. With a zero value T1 and T2 coincide, and one id is enough.
        const TIdArray firstIds = (mode == 1 && e != f) ? TIdArray{e, f} : TIdArray{e};
        ReplaceLineEnd(a.Obj, a.Seg, g.KeepEndA, firstIds, dropped);
        ReplaceLineEnd(b.Obj, b.Seg, g.KeepEndB, {f}, dropped);
        doc.AfterObjectChanged(a.Obj, true);
        doc.AfterObjectChanged(b.Obj, true);
        if (arc) AddArc(doc, a.Obj->Layer, e, f, g.Bulge);
    }
    doc.SetModified(true);
    // Comes after the objects have their new rings, so a dropped point that something still holds
    // can be told from an unused one.
    DeleteUnusedVertexPoints(doc, dropped);
    return true;
}
