/*
 * Runs the checks on single objects' shapes, duplicates and smart texts, and provides the planar
 * tests they are built on. RunGeometryRule passes the accepted objects in document order to one
 * TGeometryRun, which picks the test by kind and keeps what must last between objects: the
 * duplicate keys seen and the smart text lookup. The shape tests first thin out vertices that lie
 * too close together, then work on the remaining points. Duplicates are found by comparing text
 * keys in which coordinates are rounded to a grid of the tolerance's size. Self-intersection
 * builds on SegmentContact for separate segments and on SegmentsFoldBack for neighbouring ones.
 */
#include "checks/uGeomChecks.h"

#include "checks/uCheckEngine.h"
#include "data/uSmartText.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

// The fixed tolerance of the zero-area test: the default of zero-length segments.
constexpr double ZeroAreaTol = 0.001;

// Ring 0 is the outer ring, so the index r is at the same time the one-based number of the inner
// ring.
std::string RingCaption(size_t r) {
    return r == 0 ? std::string("a poligon") : "a(z) " + IntToStr(int64_t(r)) + ". belső gyűrű";
}

// The farthest point from p, the first of equals.
TPt Farthest(const TPtArray& points, TPt p) {
    // The list must not be empty.
    TPt best = points[0];
    // Starting below zero lets the first point win even at distance 0, and the strict comparison
    // keeps the earlier of equal ones.
    double bestD = -1;
    for (TPt q : points) {
        const double d = PtDist(p, q);
        if (d > bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

// Lists all keys once around from start, forwards or backwards with wrap-around. With n = 4, start
// = 1 and dir = -1 the order is 1, 0, 3, 2. Adding n before subtracting keeps the unsigned index
// from going below zero.
std::string Walk(const std::vector<std::string>& keys, size_t start, int dir) {
    const size_t n = keys.size();
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        const size_t k = dir > 0 ? (start + i) % n : (start + n - i % n) % n;
        s += keys[k];
        s += ';';
    }
    return s;
}

// Hundredths of a degree as an integer, after bringing the angle into one turn: -90 and 270 both
// give 27000.
std::string AngleKey(double deg) {
    return IntToStr(RoundHalfEven(NormalizeDeg360(deg) * 100));
}

std::string PolyDuplicateKey(const TMapDoc& doc, const TPolyEnt* poly, double tol) {
    if (poly->Rings.empty()) return {};
    const bool closed = poly->IsPolygon();
    // Close vertices are dropped first, so a surplus vertex within the tolerance of its
    // predecessor does not make two equal shapes differ.
    std::string s = VertexSequenceKey(DropCloseVertices(doc.RingCoords(poly, 0), closed, tol), closed, tol);
    if (closed && poly->Rings.size() > 1) {
        std::vector<std::string> inner;
        for (size_t r = 1; r < poly->Rings.size(); ++r)
            inner.push_back(
                VertexSequenceKey(DropCloseVertices(doc.RingCoords(poly, int32_t(r)), true, tol), true, tol));
        // Sorted so that the order in which the holes are stored does not matter.
        std::sort(inner.begin(), inner.end());
        s += '|';
        for (const auto& k : inner) s += k + '|';
    }
    return s;
}

std::string ArcDuplicateKey(const TMapDoc& doc, const TArcEnt* arc, double tol) {
    TPt anchor;
    if (!doc.ObjectAnchor(arc, anchor)) return {};
    // A circle has no end points to compare; its anchor and its radius in steps of tol identify
    // it.
    if (arc->IsCircle()) return VertexGridKey(anchor, tol) + "|" + IntToStr(RoundHalfEven(arc->Radius / tol));
    const TPtArray pts = doc.ArcPoints(arc, 0.01);
    if (pts.size() < 2) return {};
    std::string a = VertexGridKey(pts.front(), tol), b = VertexGridKey(pts.back(), tol);
    // The end points are put in a fixed order, so the same arc drawn from the other end gets the
    // same key. The anchor keeps apart arcs that share both ends but not the anchor.
    if (b < a) std::swap(a, b);
    return a + "|" + b + "|" + VertexGridKey(anchor, tol);
}

// Lives for one rule run. The state between calls of Check is what makes duplicates visible, so a
// new instance for each object would find none.
class TGeometryRun {
public:
    TGeometryRun(TMapDoc& doc, const TCheckRule& rule, TCheckKind kind, double tol, TCheckIssueList& issues)
        : Doc(doc), Rule(rule), Kind(kind), Tol(tol), Issues(issues) {}

    void Check(TMapObject* obj) {
        switch (Kind) {
        case ckMinVertices:
            MinVertices(obj);
            break;
        case ckZeroSegment:
            ZeroSegments(obj);
            break;
        case ckSelfIntersect:
            SelfIntersect(obj);
            break;
        case ckZeroArea:
            ZeroArea(obj);
            break;
        case ckDuplicate:
            Duplicate(obj);
            break;
        case ckSmartText:
            SmartText(obj);
            break;
        default:
            break;
        }
    }

private:
    TMapDoc& Doc;
    const TCheckRule& Rule;
    TCheckKind Kind;
    double Tol;
    TCheckIssueList& Issues;
    std::unordered_map<std::string, const TMapObject*> Keys;
    // Built when the first text with a template turns up, then reused for the rest of the run.
    std::unique_ptr<TSmartLookup> Lookup;

    void Add(const TMapObject* obj, const std::string& text) { AddCheckIssue(Issues, Doc, Rule, obj, text); }
    void AddAt(const TMapObject* obj, const std::string& text, TPt at) {
        Add(obj, text);
        SetIssueLocation(Issues, int32_t(Issues.size()) - 1, at);
    }

    void MinVertices(const TMapObject* obj) {
        if (const auto* arc = dynamic_cast<const TArcEnt*>(obj)) {
            const TPtArray pts = Doc.ArcPoints(arc, 0.01);
            if (arc->IsCircle()) {
                if (pts.empty()) Add(obj, "a kör középpontja hiányzik, vagy a sugara 0");
            } else if (pts.size() < 2 || PtDist(pts.front(), pts.back()) < Tol) {
                Add(obj, "az ívnek két különböző végpont kell");
            }
            return;
        }
        const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
        if (!poly) return;
        // Each ring with too few vertices gives its own finding. Vertices are counted by grid
        // cell, so a ring of four points in two cells counts as 2.
        if (poly->IsPolygon()) {
            for (size_t r = 0; r < poly->Rings.size(); ++r)
                if (CountDistinctVertices(Doc.RingCoords(poly, int32_t(r)), Tol) < 3)
                    Add(obj, RingCaption(r) + " gyűrűjének legalább 3 különböző töréspont kell");
        } else if (poly->GetKind() == okPolyline) {
            // A polyline without any ring counts as having no vertices and is reported.
            const TPtArray pts = poly->Rings.empty() ? TPtArray() : Doc.RingCoords(poly, 0);
            if (CountDistinctVertices(pts, Tol) < 2)
                Add(obj, "a vonalláncnak legalább 2 különböző töréspont kell");
        }
    }

    void ZeroSegments(const TMapObject* obj) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
        if (!poly || (poly->GetKind() != okPolyline && !poly->IsPolygon())) return;
        int32_t count = 0;
        TPt first;
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            const TPtArray pts = Doc.RingCoords(poly, int32_t(r));
            const size_t n = pts.size();
            if (n < 2) continue;
            // A polygon has a closing segment from the last vertex to the first, a polyline does
            // not: 4 points make 4 segments or 3. The modulo below serves that closing segment.
            const size_t segs = poly->IsPolygon() ? n : n - 1;
            // The counter is raised only for a short segment, and first is set at the first of
            // them; the object gets one finding with the total over all rings.
            for (size_t k = 0; k < segs; ++k)
                if (PtDist(pts[k], pts[(k + 1) % n]) < Tol && count++ == 0) first = pts[k];
        }
        if (count > 0)
            AddAt(obj, IntToStr(count) + " db 0 hosszúságú szakasz (első: " + FormatYX(first) + ")", first);
    }

    void SelfIntersect(const TMapObject* obj) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
        if (!poly || !poly->IsPolygon() || poly->Rings.empty()) return;
        TPtRings rings;
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            rings.push_back(DropCloseVertices(Doc.RingCoords(poly, int32_t(r)), true, Tol));
            // A ring that is flat or has fewer than three vertices left runs back over itself,
            // which would be counted as intersections. One such ring takes the whole object out of
            // this test.
            if (rings.back().size() < 3 || IsFlatPointSet(rings.back(), Tol)) return;
        }
        int32_t count = 0;
        TPt first;
        if (PolygonSelfIntersections(rings, Tol, count, first))
            AddAt(obj, "önmetsző poligon (" + IntToStr(count) + " helyen, első: " + FormatYX(first) + ")",
                  first);
    }

    void ZeroArea(const TMapObject* obj) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
        if (!poly || !poly->IsPolygon()) return;
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            const TPtArray ring = DropCloseVertices(Doc.RingCoords(poly, int32_t(r)), true, ZeroAreaTol);
            // Tol is a limit for the area here, while ZeroAreaTol is a distance for thinning
            // vertices and judging flatness. The absolute value is taken because the sign of the
            // area may depend on the ring's direction.
            if (ring.size() <= 2 || std::fabs(PolygonArea(ring)) >= Tol) continue;
            int32_t count = 0;
            TPt first;
            // A small area that comes from the ring crossing itself is the self-intersection's.
            if (IsFlatPointSet(ring, ZeroAreaTol) ||
                !PolygonSelfIntersections({ring}, ZeroAreaTol, count, first))
                Add(obj, RingCaption(r) + " területe 0");
        }
    }

    void Duplicate(const TMapObject* obj) {
        std::string key = ObjectDuplicateKey(Doc, obj, Tol);
        if (key.empty()) return;
        // The first object with a key stays in the map, and later ones are reported against it: if
        // #4, #7 and #9 are equal, #7 and #9 both name #4.
        auto [it, added] = Keys.emplace(std::move(key), obj);
        if (!added)
            Add(obj, "duplikált objektum (azonos: " + ObjKindName(it->second->GetKind()) + " #" +
                         IntToStr(it->second->Id) + ")");
    }

    void SmartText(const TMapObject* obj) {
        const auto* text = dynamic_cast<const TTextEnt*>(obj);
        if (!text || text->Tmpl.empty()) return;
        if (!Lookup) Lookup = std::make_unique<TSmartLookup>(&Doc);
        int32_t failed = 0;
        std::string list;
        ExpandSmartText(&Doc, text->Tmpl, text->AnchorPoint(), Lookup.get(), nullptr, failed, list);
        if (failed >= 1)
            Add(obj, "okos felirat: " + IntToStr(failed) + " nem értékelhető helykitöltő (" + list + ")");
    }
};

} // namespace

// The labels are crossed on purpose of the display: the member X is printed as Y and the member Y
// as X.
std::string FormatYX(TPt p) {
    return "Y=" + FormatDecimal(p.X) + " X=" + FormatDecimal(p.Y);
}

// Distance is measured from the last kept point, not from the previous input point, so small steps
// add up: with tol 1 and x = 0, 0.6, 1.2 the middle one goes and 1.2 stays.
TPtArray DropCloseVertices(const TPtArray& points, bool closed, double tol) {
    TPtArray kept;
    kept.reserve(points.size());
    for (TPt p : points)
        if (kept.empty() || PtDist(p, kept.back()) >= tol) kept.push_back(p);
    // In a closed ring the tail also has to keep its distance from the start, which removes a
    // repeated closing point as well. At least one point remains of a non-empty ring.
    if (closed)
        while (kept.size() > 1 && PtDist(kept.back(), kept.front()) < tol) kept.pop_back();
    return kept;
}

// Names the grid cell whose centre is nearest: with step 0.5, the point (10.1, 3.4) gives "20:7".
// The step is a divisor and must be greater than zero.
std::string VertexGridKey(TPt p, double step) {
    return IntToStr(RoundHalfEven(p.X / step)) + ":" + IntToStr(RoundHalfEven(p.Y / step));
}

int32_t CountDistinctVertices(const TPtArray& points, double step) {
    std::unordered_set<std::string> keys;
    for (TPt p : points) keys.insert(VertexGridKey(p, step));
    return int32_t(keys.size());
}

bool IsFlatPointSet(const TPtArray& points, double tol) {
    if (points.size() < 3) return true;
    // Two passes find a long baseline through the set: the farthest point from the first one, then
    // the farthest from that.
    const TPt p = Farthest(points, points[0]);
    const TPt q = Farthest(points, p);
    const double len = PtDist(p, q);
    // All points lie close together in this case, and the division by len below is kept away from
    // zero.
    if (len < tol) return true;
    for (TPt a : points)
        if (std::fabs(Cross(a - p, q - p)) / len >= tol) return false;
    return true;
}

// Classifies how ab and cd meet. The order of the tests matters: lying along each other first,
// then a clear crossing, then an end point on the other segment. A segment shorter than tol has no
// usable direction and makes no contact.
int32_t SegmentContact(TPt a, TPt b, TPt c, TPt d, double tol, TPt& point) {
    point = a;
    const double ab = PtDist(a, b), cd = PtDist(c, d);
    if (ab < tol || cd < tol) return scNone;
    const double dA = Cross(d - c, a - c) / cd;
    const double dB = Cross(d - c, b - c) / cd;
    // Both ends of ab are near the line of cd, so the question is reduced to positions along ab.
    // For ab from 0 to 10 and cd from 6 to 15 on one line, the common part is 6 to 10, its length
    // is 4, and the reported point is at 8.
    if (std::fabs(dA) < tol && std::fabs(dB) < tol) {
        const TPt u = (b - a) * (1.0 / ab);
        const double tC = Dot(c - a, u), tD = Dot(d - a, u);
        const double lo = std::max(0.0, std::min(tC, tD));
        const double hi = std::min(ab, std::max(tC, tD));
        const double len = hi - lo;
        if (len >= tol) {
            point = a + u * ((lo + hi) / 2);
            return scOverlap;
        }
        // A length near zero, even slightly negative, means the segments meet end to end; a larger
        // negative value is the gap between them.
        if (len > -tol) {
            point = a + u * lo;
            return scTouch;
        }
        return scNone;
    }
    const double dC = Cross(b - a, c - a) / ab;
    const double dD = Cross(b - a, d - a) / ab;
    // Each segment must have its ends clearly on opposite sides of the other, farther than tol. A
    // contact near an end fails this and is left to the touch test below.
    const bool abSplit = (dA > tol && dB < -tol) || (dA < -tol && dB > tol);
    const bool cdSplit = (dC > tol && dD < -tol) || (dC < -tol && dD > tol);
    if (abSplit && cdSplit) {
        double t = 0, u = 0;
        TPt x;
        // If no intersection point can be computed, the contact is still a crossing and point
        // keeps its initial value a.
        if (LineIntersection(a, b, c, d, x, t, u)) point = x;
        return scCross;
    }
    // Tries each of the four end points against the other segment; the first one near enough gives
    // the point.
    for (auto [p, s1, s2] :
         {std::tuple{a, c, d}, std::tuple{b, c, d}, std::tuple{c, a, b}, std::tuple{d, a, b}})
        if (DistPtSegment(p, s1, s2) < tol) {
            point = p;
            return scTouch;
        }
    return scNone;
}

// Neighbouring segments share b, so meeting there is normal and only a return along the same line
// counts. With a = (0,0) and b = (10,0), c = (4,0) lies on ab and c = (-3,0) puts a on bc; both
// are folds. The distance to b excludes a second segment that is too short to judge.
bool SegmentsFoldBack(TPt a, TPt b, TPt c, double tol) {
    return (DistPtSegment(c, a, b) < tol && PtDist(c, b) >= tol) ||
           (DistPtSegment(a, b, c) < tol && PtDist(a, b) >= tol);
}

bool PolygonSelfIntersections(const TPtRings& rings, double tol, int32_t& count, TPt& first) {
    count = 0;
    first = TPt{};
    TCheckSegArray segs;
    for (size_t r = 0; r < rings.size(); ++r) {
        const TPtArray& ring = rings[r];
        const int32_t n = int32_t(ring.size());
        if (n < 3) continue;
        for (int32_t l = 0; l < n; ++l) {
            TCheckSeg s;
            s.A = ring[size_t(l)];
            s.B = ring[size_t((l + 1) % n)];
            s.Ring = int32_t(r);
            s.Index = l;
            s.Count = n;
            // The boxes are widened by tol so that segments which merely come within the tolerance
            // are still compared.
            s.LoX = std::min(s.A.X, s.B.X) - tol;
            s.HiX = std::max(s.A.X, s.B.X) + tol;
            s.LoY = std::min(s.A.Y, s.B.Y) - tol;
            s.HiY = std::max(s.A.Y, s.B.Y) + tol;
            segs.push_back(s);
        }
    }
    // With the segments ordered by their left edge, the inner loop can stop at the first one that
    // starts to the right of the current box. Without the sort that stop would miss pairs.
    std::sort(segs.begin(), segs.end(), [](const TCheckSeg& x, const TCheckSeg& y) { return x.LoX < y.LoX; });
    auto hit = [&](TPt at) {
        // The first hit follows the left-to-right order of the segments, not the order of the
        // ring's vertices. The count is of segment pairs, so one place can count more than once.
        if (count++ == 0) first = at;
    };
    for (size_t i = 0; i < segs.size(); ++i) {
        const TCheckSeg& si = segs[i];
        for (size_t j = i + 1; j < segs.size() && segs[j].LoX <= si.HiX; ++j) {
            const TCheckSeg& sj = segs[j];
            if (sj.LoY > si.HiY || sj.HiY < si.LoY) continue;
            const bool sameRing = si.Ring == sj.Ring;
            if (sameRing) {
                const int32_t n = si.Count;
                const int32_t diff = std::abs(si.Index - sj.Index);
                // The second condition joins the last and the first segment of the ring. In a
                // triangle every pair of segments is adjacent.
                if (diff == 1 || diff == n - 1) {
                    // Finds which of the two comes first along the ring, since sorting has mixed
                    // them: with n = 4, segment 3 precedes segment 0 because (3 + 1) % 4 is 0.
                    const bool iFirst = (si.Index + 1) % n == sj.Index;
                    const TCheckSeg& a = iFirst ? si : sj;
                    const TCheckSeg& b = iFirst ? sj : si;
                    if (SegmentsFoldBack(a.A, a.B, b.B, tol)) hit(a.B);
                    continue;
                }
            }
            TPt at;
            const int32_t contact = SegmentContact(si.A, si.B, sj.A, sj.B, tol, at);
            // A mere touch counts only within one ring, so a hole may touch the outer ring at a
            // point. Crossing or running along another ring is a hit.
            if (contact == scCross || contact == scOverlap || (contact == scTouch && sameRing)) hit(at);
        }
    }
    return count > 0;
}

std::string VertexSequenceKey(const TPtArray& points, bool closed, double step) {
    const size_t n = points.size();
    if (n == 0) return {};
    std::vector<std::string> keys;
    keys.reserve(n);
    for (TPt p : points) keys.push_back(VertexGridKey(p, step));
    // The smaller of the two reading directions is taken, so a line drawn from either end has the
    // same key.
    if (!closed) return std::min(Walk(keys, 0, 1), Walk(keys, n - 1, -1));
    // The key of a ring must not depend on its starting vertex or direction. Walks are tried both
    // ways from each occurrence of the smallest cell, and the smallest text wins: B, C, A and C,
    // B, A both end as "A;B;C;".
    const std::string& m = *std::min_element(keys.begin(), keys.end());
    std::string best;
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (keys[i] != m) continue;
        for (int dir : {1, -1}) {
            std::string w = Walk(keys, i, dir);
            // The flag is needed because best starts empty, and an empty string would compare as
            // smaller than any walk.
            if (!any || w < best) best = std::move(w);
            any = true;
        }
    }
    return best;
}

// The key starts with layer and kind, so equal shapes on different layers are no duplicates. A
// point is compared by place alone, a text also by angle and shown text. An empty result means the
// object cannot be compared, and Duplicate skips it.
std::string ObjectDuplicateKey(const TMapDoc& doc, const TMapObject* obj, double tol) {
    std::string rest;
    if (const auto* p = dynamic_cast<const TMapPoint*>(obj)) {
        rest = VertexGridKey({p->X, p->Y}, tol);
    } else if (const auto* t = dynamic_cast<const TTextEnt*>(obj)) {
        rest = VertexGridKey({t->X, t->Y}, tol) + "|" + AngleKey(t->Angle) + "|" + t->Text;
    } else if (const auto* s = dynamic_cast<const TSymbolEnt*>(obj)) {
        const TSymbol* sym = doc.Template->SymbolById(s->Sym);
        // The symbol's code is preferred to its id, so two ids with the same code match; an id the
        // template does not know stands for itself.
        rest = VertexGridKey({s->X, s->Y}, tol) + "|" + AngleKey(s->Angle) + "|" + (sym ? sym->code : s->Sym);
    } else if (const auto* r = dynamic_cast<const TRasterEnt*>(obj)) {
        rest = VertexGridKey(r->CornerMapPoint(0), tol) + "|" + VertexGridKey(r->CornerMapPoint(2), tol) +
               "|" + r->Path;
    } else if (const auto* c = dynamic_cast<const TContourEnt*>(obj)) {
        rest = IntToStr(c->TinId);
    } else if (const auto* tin = dynamic_cast<const TTinEnt*>(obj)) {
        const TBBox b = doc.ObjectBounds(tin);
        rest = IntToStr(tin->SrcId) + "|" + IntToStr(tin->TriangleCount()) + "|" +
               VertexGridKey({b.MinX, b.MinY}, tol) + "|" + VertexGridKey({b.MaxX, b.MaxY}, tol);
    } else if (const auto* arc = dynamic_cast<const TArcEnt*>(obj)) {
        rest = ArcDuplicateKey(doc, arc, tol);
        // Has to leave before the layer and kind are put in front, or all arcs without usable
        // geometry on a layer would share a key. The polyline and polygon branch does the same.
        if (rest.empty()) return {};
    } else if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        rest = PolyDuplicateKey(doc, poly, tol);
        if (rest.empty()) return {};
    } else {
        return {};
    }
    return IntToStr(obj->Layer) + "|" + IntToStr(int32_t(obj->GetKind())) + "|" + rest;
}

void RunGeometryRule(TMapDoc& doc, const TCheckRule& rule, TCheckKind kind, double tol,
                     TCheckIssueList& issues, bool onlySelected) {
    // One run object serves the whole loop, so duplicates are compared only among the accepted
    // objects, and document order decides which of them counts as the first.
    TGeometryRun run(doc, rule, kind, tol, issues);
    TLayerListFilter layers(rule.layers);
    for (const auto& o : doc.Objects)
        if ((!onlySelected || o->Selected) && layers.Accepts(o->Layer)) run.Check(o.get());
}
