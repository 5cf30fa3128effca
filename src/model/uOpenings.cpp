/*
 * Finds where an opening sits in a wall and builds its corners and its plan mark. A pick goes
 * through FindWallFace, which yields a corner, a direction along the face and a normal into the
 * wall; OpeningCorners and RoofWindowCorners measure from that frame, the first asking
 * FindOppositeFace for the thickness when none is given. The mark functions depend on the corner
 * order these two produce. Both face searches share one walk over the edges of the carrier
 * polygons, read afresh from the document on each call.
 */
#include "model/uOpenings.h"

#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uTemplateText.h"
#include "model/uText.h"

namespace {

struct TTypeLabel {
    const char* Label;
    const char* Code;
};

constexpr TTypeLabel TypeLabels[] = {
    {"ajtó", "door"},
    {"ablak", "window"},
    {"átjáró", "passage"},
    {"felső tengely mentén nyíló", "top"},
    {"középen billenő", "pivot"},
    {"oldalt nyíló (balra)", "left"},
    {"oldalt nyíló (jobbra)", "right"},
};

// Only the three kinds have a label here, so OpeningKindLabel("pivot") returns "pivot" and not the
// long window label above.
constexpr TTypeLabel KindLabels[] = {{"ajtó", "door"}, {"ablak", "window"}, {"átjáró", "passage"}};

// How far in front of or behind a face the side tests probe.
constexpr double ProbeStep = 0.01;

// An empty list names no layer here, although LayerListMatches would take it for all of them.
bool ListNamesLayer(std::string_view list, int32_t layerNo) {
    return !list.empty() && LayerListMatches(layerNo, list);
}

TPolyEnt* AsPolygon(TMapObject* obj) {
    if (!obj || obj->GetKind() != okPolygon) return nullptr;
    auto* poly = dynamic_cast<TPolyEnt*>(obj);
    return poly && poly->IsPolygon() ? poly : nullptr;
}

TPt Midpoint(TPt a, TPt b) {
    return LerpPt(a, b, 0.5);
}

void AddSegment(TPtArray& lines, TPt a, TPt b) {
    lines.push_back(a);
    lines.push_back(b);
}

// Calls f(poly, outline, first ring, edge start, edge end) for every edge of every ring of every
// carrier polygon, closing edges included, in document order; outline: the polygon is a building
// outline rather than a room.
template <typename F> void ForEachCarrierEdge(const TMapDoc& doc, F&& f) {
    // Dereferenced unchecked: callers must test doc.Template first, as both face searches do.
    const TTemplate& tpl = *doc.Template;
    for (const auto& o : doc.Objects) {
        TPolyEnt* poly = AsPolygon(o.get());
        if (!poly || !IsOpeningCarrierLayer(doc, poly->Layer)) continue;
        const bool outline = ListNamesLayer(tpl.openingOutline, poly->Layer);
        // Fetched once and handed to f with the edges of inner rings too, so side tests there
        // still run against ring 0.
        const TPtArray first = doc.RingCoords(poly, 0);
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            const TPtArray other = r == 0 ? TPtArray() : doc.RingCoords(poly, static_cast<int32_t>(r));
            const TPtArray& pts = r == 0 ? first : other;
            const size_t n = pts.size();
            if (n < 2) continue;
            // The modulo closes the ring: with four points the last edge runs from point 3 to
            // point 0.
            for (size_t j = 0; j < n; ++j) f(poly, outline, first, pts[j], pts[(j + 1) % n]);
        }
    }
}

} // namespace

void UnitDirection(TPt& dir, TPt a, TPt b, double& len) {
    const TPt d = b - a;
    len = PtLen(d);
    // Too short an edge gives a zero direction instead of a division by almost zero. Callers test
    // len against their own, coarser limits before they use dir.
    dir = len >= 1e-12 ? d * (1.0 / len) : TPt{0, 0};
}

TPt LerpPt(TPt a, TPt b, double t) {
    return a + (b - a) * t;
}

std::string OpeningTypeCode(std::string_view label) {
    const std::string key = Trim(label);
    // Only ASCII case is ignored, so " Ablak " gives "window", while accented letters must match
    // the table exactly.
    for (const TTypeLabel& l : TypeLabels)
        if (SameTextAscii(key, l.Label)) return l.Code;
    return {};
}

std::string OpeningKindLabel(std::string_view code) {
    for (const TTypeLabel& l : KindLabels)
        if (SameTextAscii(code, l.Code)) return l.Label;
    return std::string(code);
}

bool HasOpeningMark(const TLayerDef* layer) {
    return layer && !layer->openingMark.empty();
}

bool IsRoofMark(const TLayerDef* layer) {
    return layer && SameTextAscii(layer->openingMark, "roof");
}

double DefaultOpeningWidth(bool onRoofLayer, std::string_view typeCode) {
    if (onRoofLayer) return 0.78;
    return SameTextAscii(typeCode, "window") ? 1.2 : 0.9;
}

std::string OpeningTypeOf(const TMapDoc& doc, const TPolyEnt* obj) {
    if (!obj || !doc.Template) return {};
    const TLayerDef* layer = doc.Template->LayerByNo(obj->Layer);
    if (!HasOpeningMark(layer)) return {};
    const std::string& mark = layer->openingMark;
    // Any other mark is itself the type, and TIPUS is not read: a layer marked "Door" gives
    // "door".
    if (!SameTextAscii(mark, "wall") && !SameTextAscii(mark, "roof")) return LowerAscii(mark);
    return OpeningTypeCode(doc.GetFieldValue(obj, "TIPUS"));
}

void BuildOpeningLines(TPtArray& lines, const TPtArray& corners, std::string_view typeCode,
                       double doorOverhang) {
    lines.clear();
    if (corners.size() != 4) return;
    const TPt &c0 = corners[0], &c1 = corners[1], &c2 = corners[2], &c3 = corners[3];
    if (SameTextAscii(typeCode, "door")) {
        const TPt m1 = Midpoint(c0, c1), m2 = Midpoint(c3, c2);
        TPt u;
        double d = 0;
        UnitDirection(u, m1, m2, d);
        if (d < 1e-9) return;
        // The line crosses the wall through the middle of the opening: with a wall 0.3 thick and
        // an overhang of 0.1 it is 0.5 long.
        AddSegment(lines, m1 - u * doorOverhang, m2 + u * doorOverhang);
    } else if (SameTextAscii(typeCode, "window")) {
        // Two lines along the wall at 35% and 65% of its thickness: 0.14 and 0.26 from the picked
        // face in a wall 0.4 thick.
        AddSegment(lines, LerpPt(c0, c3, 0.35), LerpPt(c1, c2, 0.35));
        AddSegment(lines, LerpPt(c0, c3, 0.65), LerpPt(c1, c2, 0.65));
    } else {
        // A code unknown there, "passage" included, leaves the list empty.
        OpeningTypeLines(lines, corners, typeCode);
    }
}

void OpeningTypeLines(TPtArray& lines, const TPtArray& corners, std::string_view typeCode) {
    lines.clear();
    if (corners.size() != 4) return;
    const TPt &c0 = corners[0], &c1 = corners[1], &c2 = corners[2], &c3 = corners[3];
    const TPt m01 = Midpoint(c0, c1), m12 = Midpoint(c1, c2), m23 = Midpoint(c2, c3), m30 = Midpoint(c3, c0);
    if (typeCode == "top") {
        AddSegment(lines, m01, c3);
        AddSegment(lines, m01, c2);
    } else if (typeCode == "pivot") {
        AddSegment(lines, m01, m12);
        AddSegment(lines, m12, m23);
        AddSegment(lines, m23, m30);
        AddSegment(lines, m30, m01);
    } else if (typeCode == "left" || typeCode == "right") {
        TPt u, v;
        double l1 = 0, l2 = 0;
        UnitDirection(u, c0, c1, l1);
        UnitDirection(v, c0, c3, l2);
        if (l1 < 1e-9 || l2 < 1e-9) return;
        // The sign tells which way round the corners run, which varies because a face may be
        // measured from either end. With c0 (0,0), c3 (0,1) and c1 (1,0), s is -1 and "left" puts
        // its tip at the middle of c1-c2, (1,0.5). With c1 at (-1,0), s is 1 and the tip is the
        // middle of c0-c3, (0,0.5). In both cases it is the side with the larger X, so the mark
        // does not flip with the corner order.
        const double s = v.X * u.Y - v.Y * u.X;
        if ((typeCode == "left") == (s > 0)) {
            const TPt m03 = Midpoint(c0, c3);
            AddSegment(lines, m03, c1);
            AddSegment(lines, m03, c2);
        } else {
            AddSegment(lines, m12, c0);
            AddSegment(lines, m12, c3);
        }
    }
}

bool IsOpeningCarrierLayer(const TMapDoc& doc, int32_t layerNo) {
    if (!doc.Template) return false;
    return ListNamesLayer(doc.Template->openingRooms, layerNo) ||
           ListNamesLayer(doc.Template->openingOutline, layerNo);
}

bool IsInsideRoom(const TMapDoc& doc, TPt p) {
    if (!doc.Template || doc.Template->openingRooms.empty()) return false;
    const std::string& rooms = doc.Template->openingRooms;
    for (const auto& o : doc.Objects) {
        const TPolyEnt* poly = AsPolygon(o.get());
        if (!poly || !LayerListMatches(poly->Layer, rooms)) continue;
        // Only ring 0 is tested, so a point in a hole of a room still counts as inside.
        if (PointInPolygon(p, doc.RingCoords(poly, 0))) return true;
    }
    return false;
}

bool FindWallFace(const TMapDoc& doc, TPt pick, double maxDist, TWallFace& face) {
    face = TWallFace{};
    if (!doc.Template) return false;
    // Starts at the search limit, so an edge exactly maxDist away still qualifies; between equally
    // near edges the later one in document order wins.
    double best = maxDist;
    bool found = false;
    ForEachCarrierEdge(doc, [&](TPolyEnt* poly, bool outline, const TPtArray& first, TPt a, TPt b) {
        double t = 0;
        const double d = DistPtSegment(pick, a, b, t);
        if (!(d <= best)) return; // also skips a NaN distance
        TPt u;
        double len = 0;
        UnitDirection(u, a, b, len);
        if (len < 1e-6) return;
        const TPt foot = a + u * (t * len);
        TPt n{-u.Y, u.X};
        // The normal has to point into the wall body, which lies outside a room but inside a
        // building outline. For a room, a probe that lands inside turns it round; for an outline,
        // a probe that lands outside does.
        if (PointInPolygon(foot + n * ProbeStep, first) != outline) n = n * -1.0;
        // A room behind the edge makes it a partition between rooms, not a face of this wall.
        if (IsInsideRoom(doc, foot + n * ProbeStep)) return;
        found = true;
        // Lowered only once the edge has passed every test, so a rejected partition edge cannot
        // hide a valid face farther away.
        best = d;
        face.Obj = poly;
        face.Normal = n;
        face.Length = len;
        // Distances count from the nearer end: on an edge of length 5 with t = 0.8 the corner is
        // b, Dir runs back towards a and PickDist is 1. The normal is the same either way.
        if (t <= 0.5) {
            face.Corner = a;
            face.FarEnd = b;
            face.Dir = u;
            face.PickDist = t * len;
        } else {
            face.Corner = b;
            face.FarEnd = a;
            face.Dir = u * -1.0;
            face.PickDist = (1 - t) * len;
        }
    });
    return found;
}

bool FindOppositeFace(const TMapDoc& doc, const TWallFace& face, TPt p, double& thickness) {
    thickness = OpeningThicknessReach;
    if (!doc.Template) return false;
    // The normal has unit length, so t on this ray times the reach is the distance: t = 0.2 means
    // a wall 0.3 thick.
    const TPt q = p + face.Normal * OpeningThicknessReach;
    // Hits within 0.1 mm of p are the face the ray starts on.
    const double minT = 1e-4 / OpeningThicknessReach;
    bool found = false;
    ForEachCarrierEdge(doc, [&](TPolyEnt*, bool, const TPtArray&, TPt a, TPt b) {
        TPt x;
        double t = 0, u = 0;
        if (!LineIntersection(p, q, a, b, x, t, u)) return;
        // The small slack on u lets a ray through the shared corner of two edges hit despite
        // rounding.
        if (!(t > minT && t <= 1 && u >= -1e-9 && u <= 1 + 1e-9)) return;
        if (t * OpeningThicknessReach < thickness) {
            thickness = t * OpeningThicknessReach;
            found = true;
        }
    });
    return found;
}

bool OpeningCorners(const TMapDoc& doc, const TWallFace& face, double start, double width, double thickness,
                    TPtArray& corners) {
    corners.clear();
    // Written as a negation so that a NaN width is refused too; corners is already empty by then.
    if (!(width > 0)) return false;
    const TPt p0 = face.Corner + face.Dir * start;
    const TPt p1 = face.Corner + face.Dir * (start + width);
    double t0 = thickness, t1 = thickness;
    if (!(thickness > 0)) {
        const bool f0 = FindOppositeFace(doc, face, p0, t0);
        const bool f1 = FindOppositeFace(doc, face, p1, t1);
        if (!f0 && !f1) return false;
        // A ray that misses, say through a gap in the opposite face, borrows the other end's
        // thickness: 0.3 and a miss give 0.3 at both. When both hit, the values may differ, so the
        // opening follows walls whose faces are not parallel.
        if (!f0) t0 = t1;
        if (!f1) t1 = t0;
    }
    corners = {p0, p1, p1 + face.Normal * t1, p0 + face.Normal * t0};
    return true;
}

// Nothing is checked here: width, offset and depth are used as given. An offset of 1 and a depth
// of 1.2 put the near side 1 and the far side 2.2 from the face.
void RoofWindowCorners(TPtArray& corners, const TWallFace& face, double start, double width, double offset,
                       double depth) {
    const TPt m = face.Normal * -1.0; // towards the room
    const TPt q0 = face.Corner + face.Dir * start + m * offset;
    const TPt q1 = q0 + face.Dir * width;
    corners = {q0, q1, q1 + m * depth, q0 + m * depth};
}
