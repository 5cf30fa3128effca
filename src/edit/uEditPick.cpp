// TEditTools: the objects under a click, frame selection, the segment finders and the box of a text.
#include "edit/uEditSnapIndex.h"
#include "edit/uEditTools.h"

#include "model/uMapDoc.h"
#include "model/uViewport.h"
#include "surface/uContour.h"
#include "surface/uTin.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double DegToRadian = std::numbers::pi / 180.0;
// Gap between the hit classes in HitCandidates. A key is class * 1e12 plus a measure, so the class
// decides first as long as measures stay below 1e12, and the measure only orders hits within one
// class.
constexpr double ClassStep = 1e12;

// An object whose layer is not found counts as shown and unlocked, so it can still be picked.
bool LayerShownUnlocked(const TMapDoc& map, const TMapObject* obj) {
    const TLayerDef* layer = map.LayerOf(obj);
    return !layer || (layer->visible && !layer->locked);
}

bool IsTextOrSymbol(const TMapObject* obj) {
    return dynamic_cast<const TTextEnt*>(obj) || dynamic_cast<const TSymbolEnt*>(obj);
}

// Counts the UTF-8 bytes that are not continuation bytes (binary 10xxxxxx). "é" takes two bytes
// but counts as one, so accented text is not measured too wide in TextCorners.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

TPtArray RasterCorners(const TRasterEnt& r) {
    return {r.CornerMapPoint(0), r.CornerMapPoint(1), r.CornerMapPoint(2), r.CornerMapPoint(3)};
}

TPtArray BoxCorners(const TBBox& b) {
    return {{b.MinX, b.MinY}, {b.MaxX, b.MinY}, {b.MaxX, b.MaxY}, {b.MinX, b.MaxY}};
}

// An outline touches the frame when a vertex lies inside it or an edge crosses a frame edge.
bool OutlineTouches(const TPtArray& pts, bool closed, const TPtArray& frame) {
    // The vertex test catches an outline lying wholly inside the frame, where no edges cross. The
    // opposite case, a frame lying wholly inside a closed outline, passes neither test and returns
    // false.
    for (const TPt& p : pts)
        if (PointInPolygon(p, frame)) return true;
    // An open outline has one edge fewer than it has points. The n > 0 check stops the unsigned n
    // - 1 from wrapping round on an empty outline.
    const size_t n = pts.size(), edges = closed ? n : (n > 0 ? n - 1 : 0);
    if (n < 2) return false;
    for (size_t i = 0; i < edges; ++i) {
        const TPt a = pts[i], b = pts[(i + 1) % n];
        for (size_t k = 0; k < frame.size(); ++k) {
            TPt x;
            double t = 0, u = 0;
            // Both parameters must lie in 0..1, otherwise the crossing is on the extension of an
            // edge and not on the edge itself.
            if (LineIntersection(a, b, frame[k], frame[(k + 1) % frame.size()], x, t, u) && t >= 0 &&
                t <= 1 && u >= 0 && u <= 1)
                return true;
        }
    }
    return false;
}

// Pairs an object with its sort key. The pointer is borrowed from the map, which keeps ownership.
struct TRanked {
    TMapObject* Obj;
    double Key;
};
} // namespace

// Estimates the text's box from its line count and longest line instead of measuring a font, then
// turns it about the reference point. Gives an empty array without a map or a text. HitCandidates
// tests clicks against the result.
TPtArray TEditTools::TextCorners(TMapDoc* map, const TTextEnt* text) const {
    if (!map || !text) return {};
    TTextStyle scratch;
    // A negative style height is in screen pixels and is divided by the zoom: -12 at Zoom 4 gives
    // 3 map units. A positive one scales with the map: 2 at scale 1000 gives 2 map units.
    const TTextStyle& style = map->EffectiveTextStyle(text, scratch);
    const double h =
        style.height < 0 ? -style.height / Viewport->Zoom : style.height * Viewport->GetScale() / 1000;

    // Splits at '\n' and drops a '\r' before it, so "a\r\nbcd" gives 2 lines with a longest of 3.
    // An empty text still counts as one line, and a trailing newline adds an empty one.
    size_t lines = 0, longest = 0;
    std::string_view rest = text->Text;
    while (true) {
        const size_t br = rest.find('\n');
        std::string_view line = rest.substr(0, br);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        longest = std::max(longest, CodePoints(line));
        ++lines;
        if (br == std::string_view::npos) break;
        rest.remove_prefix(br + 1);
    }
    // A longest line of 0 is raised to 1, so an empty text keeps a box with some width that can be
    // clicked.
    const double n = static_cast<double>(lines), m = static_cast<double>(std::max<size_t>(longest, 1));
    const double pitch = 1.6 * h, w = 0.7 * h * m;

    TPt ref{text->X, text->Y};
    int32_t a = text->HAlign, v = text->VAlign;
    // For a flagged text FrameCorners supplies the horizontal alignment and may move the reference
    // point. The vertical alignment is then fixed at 2, which hangs the box below that point.
    if (text->Flagged) {
        TPt c2;
        a = text->FrameCorners(h, w, style.underline, ref, c2);
        v = 2;
    }
    // e is the offset of the last line from the first: 3 lines with h = 2 give a pitch of 3.2 and
    // e = -6.4. x0 shifts the box left by nothing, half its width or its full width for alignment
    // 0, 1 or 2.
    const double e = (1 - n) * pitch, x0 = -a * w / 2;
    // r is the local height that is put on the reference point: the top h, the bottom e, or their
    // middle. With h = 2 and e = -6.4 the middle is -2.2.
    const double r = (v < 0 || v >= 2) ? h : v == 0 ? e : (h + e) / 2;
    const TPtArray local = {{x0 - 0.2 * h, e - r - 0.3 * h},
                            {x0 + w + 0.2 * h, e - r - 0.3 * h},
                            {x0 + w + 0.2 * h, h - r + 0.2 * h},
                            {x0 - 0.2 * h, h - r + 0.2 * h}};
    TPtArray corners;
    for (const TPt& c : local) corners.push_back(ref + PtRotate(c, text->Angle * DegToRadian));
    return corners;
}

// Lists what lies under a screen position, best hit first. Classes are 0 for points, 1 for texts
// and symbols, 2 for lines within the tolerance, 3 for polygon and circle interiors, 4 for rasters
// and TINs. nearCount is the number of hits in classes 0 to 2, and since the list is sorted by
// class these are its first nearCount entries. ClickPick depends on that.
TEditObjList TEditTools::HitCandidates(TMapDoc* map, int32_t x, int32_t y, int32_t& nearCount) {
    nearCount = 0;
    if (!map) return {};
    const TPt m = Viewport->ScreenToMap(x, y);
    const double tol = PickTolerance();
    std::vector<TRanked> ranked;
    for (const auto& owned : map->Objects) {
        TMapObject* obj = owned.get();
        if (!LayerShownUnlocked(*map, obj)) continue;
        // Stays -1 until a test succeeds, and such objects are skipped below.
        int32_t cls = -1;
        double measure = 0;
        if (const auto* p = dynamic_cast<const TMapPoint*>(obj)) {
            measure = PtDist(m, {p->X, p->Y});
            if (measure <= tol) cls = 0;
        } else if (const auto* t = dynamic_cast<const TTextEnt*>(obj)) {
            measure = PtDist(m, {t->X, t->Y});
            // A flagged text can also be caught along the segment from its position to the flag
            // point, and one with a hidden flag at the flag point itself.
            const TPt anchor{t->FlagX, t->FlagY};
            if (t->Flagged)
                measure = std::min({measure, DistPtSegment(m, {t->X, t->Y}, anchor), PtDist(m, anchor)});
            else if (t->FlagHidden)
                measure = std::min(measure, PtDist(m, anchor));
            // A click inside the box counts however far it is from the reference point. The
            // measure remains that distance, so of two overlapping texts the one with the closer
            // reference point ranks first.
            if (measure <= tol || PointInPolygon(m, TextCorners(map, t))) cls = 1;
        } else if (const auto* s = dynamic_cast<const TSymbolEnt*>(obj)) {
            measure = PtDist(m, {s->X, s->Y});
            // Negative symbol sizes are pixels, as with text heights: -16 at Zoom 4 gives a reach
            // of 2 map units. An unknown symbol has reach 0 and is caught by the tolerance alone.
            double reach = 0;
            if (const TSymbol* sym = map->Template->SymbolById(s->Sym))
                reach = sym->size < 0 ? -sym->size / 2 / Viewport->Zoom
                                      : sym->Radius() * s->Scale * Viewport->GetScale() / 1000;
            if (measure <= std::max(reach, tol)) cls = 1;
        } else if (const auto* r = dynamic_cast<const TRasterEnt*>(obj)) {
            if (!SkipRasters && r->ContainsMapPoint(m)) {
                cls = 4;
                // Area is the measure for surfaces, so a small raster lying on a large one is
                // offered first.
                measure = std::fabs(PolygonArea(RasterCorners(*r)));
            }
        } else if (auto* c = dynamic_cast<TContourEnt*>(obj)) {
            if (FindNearestContourLine(GetContourGeom(*map, *c), m, tol, ContourMinorLayerHidden(*map, *c)) >=
                0) {
                cls = 2;
                // The search reports a line index and no distance, so a contour hit ranks as an
                // exact one within class 2.
                measure = 0;
            }
        } else if (const auto* tin = dynamic_cast<const TTinEnt*>(obj)) {
            if (FindTinTriangleAt(*map, *tin, m) >= 0) {
                cls = 4;
                measure = TinPlanArea(*map, *tin);
            }
        } else if (const auto* arc = dynamic_cast<const TArcEnt*>(obj)) {
            TPt centre;
            double rad = 0, start = 0, sweep = 0;
            // An arc whose geometry cannot be worked out stays without a class and cannot be
            // picked.
            if (map->ArcGeometry(arc, centre, rad, start, sweep)) {
                measure = DistPtArc(m, centre, rad, start, sweep);
                if (measure <= tol) {
                    cls = 2;
                } else if (arc->IsCircle() && PtDist(m, centre) < rad) {
                    cls = 3;
                    measure = std::numbers::pi * rad * rad;
                }
            }
        } else if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
            // Starting from the largest value keeps a poly without rings out of tolerance. The
            // edges of holes count as well as the outer ring.
            measure = MaxDouble;
            for (size_t i = 0; i < poly->Rings.size(); ++i)
                measure = std::min(measure, DistPtPolyline(m, map->RingCoords(poly, static_cast<int32_t>(i)),
                                                           poly->IsPolygon()));
            if (measure <= tol) {
                cls = 2;
            } else if (poly->IsPolygon() && !poly->Rings.empty() &&
                       PointInPolygon(m, map->RingCoords(poly, 0))) {
                // The interior test uses ring 0 alone, so a click inside a hole still hits the
                // polygon around it.
                cls = 3;
                measure = map->ObjectArea(poly);
            }
        }
        if (cls < 0) continue;
        if (cls <= 2) ++nearCount;
        ranked.push_back({obj, cls * ClassStep + (cls <= 2 ? measure / tol : measure)});
    }
    // Stable insertion sort: equal keys keep the map's order.
    for (size_t i = 1; i < ranked.size(); ++i) {
        const TRanked item = ranked[i];
        size_t j = i;
        // The comparison must stay strict, because moving past equal keys would reverse the map's
        // order.
        for (; j > 0 && ranked[j - 1].Key > item.Key; --j) ranked[j] = ranked[j - 1];
        ranked[j] = item;
    }
    TEditObjList result;
    result.reserve(ranked.size());
    for (const TRanked& r : ranked) result.push_back(r.Obj);
    return result;
}

TMapObject* TEditTools::ObjectAt(TMapDoc* map, int32_t x, int32_t y) {
    int32_t nearCount = 0;
    const TEditObjList list = HitCandidates(map, x, y, nearCount);
    return list.empty() ? nullptr : list.front();
}

// An object that is already selected wins over better ranked ones, so a click on a stack keeps
// working on the selection. Otherwise the best ranked candidate is returned, or null.
TMapObject* TEditTools::SelectTarget(int32_t x, int32_t y, bool textsOnly) {
    int32_t nearCount = 0;
    TMapObject* first = nullptr;
    for (TMapObject* obj : HitCandidates(ActiveMap, x, y, nearCount)) {
        if (textsOnly && !IsTextOrSymbol(obj)) continue;
        if (obj->Selected) return obj;
        if (!first) first = obj;
    }
    return first;
}

// Picks what a drag would move, in falling priority: a selected text or symbol, any text or
// symbol, a point if it is the best hit, then any selected object. An unselected line or polygon
// therefore gives null and has to be selected first.
TMapObject* TEditTools::MoveTarget(int32_t x, int32_t y) {
    int32_t nearCount = 0;
    const TEditObjList list = HitCandidates(ActiveMap, x, y, nearCount);
    for (TMapObject* obj : list)
        if (obj->Selected && IsTextOrSymbol(obj)) return obj;
    for (TMapObject* obj : list)
        if (IsTextOrSymbol(obj)) return obj;
    if (!list.empty() && dynamic_cast<TMapPoint*>(list.front())) return list.front();
    for (TMapObject* obj : list)
        if (obj->Selected) return obj;
    return nullptr;
}

// Flag 4 limits picking to the active layer. Visibility and locking are not looked at here;
// HitCandidates and FrameSelect test them on their own.
bool TEditTools::CanPick(const TMapObject* obj, int32_t flags) const {
    if (!obj) return false;
    if (flags & 4) return ActiveMap && obj->Layer == ActiveMap->ActiveLayer;
    return true;
}

// Without flag 1 the object replaces the selection; with it the object is toggled and the rest
// stays. A null object is allowed, and without flag 1 it simply clears the selection.
void TEditTools::PickObject(TMapObject* obj, int32_t flags) {
    if (!ActiveMap) return;
    if (!(flags & 1)) ActiveMap->ClearSelection();
    if (CanPick(obj, flags)) obj->SetSelected((flags & 1) ? !obj->Selected : true);
    NotifySelectionChanged();
}

void TEditTools::ClickPick(int32_t x, int32_t y, int32_t flags) {
    if (!ActiveMap) return;
    int32_t nearCount = 0;
    TEditObjList list = HitCandidates(ActiveMap, x, y, nearCount);
    // Runs backwards so that an erase does not shift entries still to be visited. nearCount must
    // follow the removals: with 5 entries and nearCount 3, erasing entry 1 leaves 2 near hits at
    // the front.
    if (flags & 4)
        for (size_t i = list.size(); i-- > 0;)
            if (!CanPick(list[i], flags)) {
                if (static_cast<int32_t>(i) < nearCount) --nearCount;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
    if (nearCount > 1 && OnPickMenu) {
        // Interiors and surfaces are left off the menu when several near objects compete.
        list.resize(static_cast<size_t>(nearCount));
        OnPickMenu(list, x, y, flags);
        return;
    }
    // A single near hit is taken without asking, even when polygons or rasters lie beneath it. The
    // menu comes up for interiors only when nothing was near.
    if (nearCount == 1) {
        PickObject(list.front(), flags);
    } else if (list.size() > 1 && OnPickMenu) {
        OnPickMenu(list, x, y, flags);
        return;
    } else {
        PickObject(list.empty() ? nullptr : list.front(), flags);
    }
    // Reached only when the pick was made here; both menu paths return earlier and leave the last
    // click position as it was.
    LastClickX = x;
    LastClickY = y;
}

// Dragging to the right selects what lies entirely in the frame, dragging to the left also what it
// touches. Every hit is added to the selection; flag 1 keeps the earlier selection but does not
// toggle.
void TEditTools::FrameSelect(int32_t downX, int32_t downY, int32_t upX, int32_t upY, int32_t flags) {
    if (!ActiveMap) return;
    // The corners are converted one by one because the screen rectangle is turned in map
    // coordinates when the view is rotated.
    const TPtArray frame = {Viewport->ScreenToMap(downX, downY), Viewport->ScreenToMap(upX, downY),
                            Viewport->ScreenToMap(upX, upY), Viewport->ScreenToMap(downX, upY)};
    const TBBox frameBox = BoxOfPoints(frame);
    const bool window = upX >= downX;
    // In an unrotated view the frame equals its bounding box, so containment of the boxes is
    // enough. In a rotated view the box is larger than the frame and InsideFrame has to confirm.
    const bool rotated = Viewport->Rotation != 0;
    if (!(flags & 1)) ActiveMap->ClearSelection();
    for (const auto& owned : ActiveMap->Objects) {
        TMapObject* obj = owned.get();
        if (!CanPick(obj, flags) || (SkipRasters && dynamic_cast<TRasterEnt*>(obj)) ||
            !LayerShownUnlocked(*ActiveMap, obj))
            continue;
        const TBBox box = ActiveMap->ObjectBounds(obj);
        if (BoxIsEmpty(box)) continue;
        const bool caught = window
                                ? BoxContainsBox(frameBox, box) && (!rotated || InsideFrame(obj, frame, box))
                                : BoxesIntersect(frameBox, box) && TouchesFrame(obj, frame, box);
        if (caught) obj->SetSelected(true);
    }
    NotifySelectionChanged();
}

// Exact crossing test by kind of object; FrameSelect calls it once the boxes are known to overlap.
// Without an owner the object is taken to belong to the active map. The box is used for points,
// texts and symbols in a rotated view.
bool TEditTools::TouchesFrame(TMapObject* obj, const TPtArray& frame, const TBBox& box, TMapDoc* owner) {
    if (!owner) owner = ActiveMap;
    if (!owner || !obj) return false;
    TMapDoc& map = *owner;
    if (const auto* r = dynamic_cast<const TRasterEnt*>(obj))
        return OutlineTouches(RasterCorners(*r), true, frame);
    if (auto* c = dynamic_cast<TContourEnt*>(obj)) {
        if (const TContourGeom* geom = GetContourGeom(map, *c))
            for (const TContourLine& line : geom->Lines)
                if (OutlineTouches(line.Pts, line.Closed, frame)) return true;
        return false;
    }
    if (const auto* tin = dynamic_cast<const TTinEnt*>(obj)) {
        // Triangles are tested singly, and those whose points cannot be resolved are skipped.
        for (int32_t i = 0; i < tin->TriangleCount(); ++i) {
            TMapPoint *a, *b, *c;
            if (map.TinTrianglePoints(tin, i, a, b, c) &&
                OutlineTouches({{a->X, a->Y}, {b->X, b->Y}, {c->X, c->Y}}, true, frame))
                return true;
        }
        return false;
    }
    if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        for (size_t i = 0; i < poly->Rings.size(); ++i)
            if (OutlineTouches(map.RingCoords(poly, static_cast<int32_t>(i)), poly->IsPolygon(), frame))
                return true;
        return false;
    }
    if (const auto* arc = dynamic_cast<const TArcEnt*>(obj))
        return OutlineTouches(map.ArcPoints(arc, 0.25 / Viewport->Zoom), arc->IsCircle(), frame);
    // Points, texts and symbols: the box test has decided unless the view is rotated.
    if (Viewport->Rotation == 0) return true;
    // The corner test covers a frame lying wholly inside the box, which OutlineTouches does not
    // report. One corner is enough, since without crossings the corners are either all inside or
    // all outside.
    return OutlineTouches(BoxCorners(box), true, frame) ||
           (!frame.empty() && frame[0].X >= box.MinX && frame[0].X <= box.MaxX && frame[0].Y >= box.MinY &&
            frame[0].Y <= box.MaxY);
}

// Gathers the object's points and requires each one to be inside the frame. The frame is convex,
// so straight edges between inside points are inside too.
bool TEditTools::InsideFrame(TMapObject* obj, const TPtArray& frame, const TBBox& box, TMapDoc* owner) {
    if (!owner) owner = ActiveMap;
    if (!owner || !obj) return false;
    TMapDoc& map = *owner;
    TPtArray pts;
    if (const auto* arc = dynamic_cast<const TArcEnt*>(obj)) {
        // The value passed is a quarter of a pixel in map units, 0.0625 at Zoom 4, so it follows
        // the view.
        pts = map.ArcPoints(arc, 0.25 / Viewport->Zoom);
    } else if (const auto* tin = dynamic_cast<const TTinEnt*>(obj)) {
        pts = map.TinPointCoords(tin);
    } else if (auto* c = dynamic_cast<TContourEnt*>(obj)) {
        if (const TContourGeom* geom = GetContourGeom(map, *c))
            for (const TContourLine& line : geom->Lines)
                pts.insert(pts.end(), line.Pts.begin(), line.Pts.end());
    } else if (const auto* r = dynamic_cast<const TRasterEnt*>(obj)) {
        pts = RasterCorners(*r);
    } else if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        for (size_t i = 0; i < poly->Rings.size(); ++i) {
            const TPtArray ring = map.RingCoords(poly, static_cast<int32_t>(i));
            pts.insert(pts.end(), ring.begin(), ring.end());
        }
    } else {
        pts = BoxCorners(box);
    }
    // With no points the loop below would find nothing to object to and would accept the object.
    if (pts.empty()) return false;
    for (const TPt& p : pts)
        if (!PointInPolygon(p, frame)) return false;
    return true;
}

// The active map goes first and the other maps follow in list order. The search ends at the first
// map with a hit, even if a later one has a closer point. p is left unchanged when nothing is
// found.
bool TEditTools::PointNear(int32_t x, int32_t y, TPt& p) {
    if (!ActiveMap) return false;
    const TPt m = Viewport->ScreenToMap(x, y);
    const double tol = PickTolerance();
    TMapPoint* found = SnapIndex().NearestPoint(*ActiveMap, m, tol, 0, SnapFrozen(*ActiveMap));
    for (size_t i = 0; !found && i < OtherMaps.size(); ++i)
        if (OtherMaps[i])
            found = SnapIndex().NearestPoint(*OtherMaps[i], m, tol, 0, SnapFrozen(*OtherMaps[i]));
    if (!found) return false;
    p = {found->X, found->Y};
    return true;
}

// Shared search behind SegmentNear and ActiveSegmentNear. The output arguments are written only on
// a hit, so callers set their own defaults. t is the position along the segment, from 0 at a to 1
// at b.
bool TEditTools::NearestSegment(const TEditMapList& maps, TPt m, double tol, bool unlockedOnly,
                                double minLength, TPolyEnt*& obj, int32_t& ring, int32_t& segment, TPt& a,
                                TPt& b, double& t) {
    bool found = false;
    // Starts at the tolerance and shrinks with each hit across all maps, so the result is the
    // closest segment overall and not the closest in the first map.
    double best = tol;
    std::vector<TSnapSeg> segs;
    for (TMapDoc* map : maps) {
        if (!map) continue;
        SnapIndex().Candidates(*map, {m.X - tol, m.Y - tol, m.X + tol, m.Y + tol}, SnapFrozen(*map), segs);
        TPolyEnt* poly = nullptr;
        bool usable = false;
        for (const TSnapSeg& s : segs) {
            // Neighbouring entries often belong to the same object, so its lookup and layer check
            // are kept until the id changes.
            if (!poly || poly->Id != s.ObjId) {
                poly = dynamic_cast<TPolyEnt*>(map->FindById(s.ObjId));
                const TLayerDef* layer = poly ? map->LayerOf(poly) : nullptr;
                usable = poly && (!layer || (layer->visible && !(unlockedOnly && layer->locked)));
            }
            if (!usable) continue;
            // The coordinates are read from the points themselves; a segment with a missing end
            // point is skipped.
            const TMapPoint* pa = map->FindPointById(s.IdA);
            const TMapPoint* pb = map->FindPointById(s.IdB);
            if (!pa || !pb) continue;
            const TPt sa{pa->X, pa->Y}, sb{pb->X, pb->Y};
            if (PtDist(sa, sb) < minLength) continue;
            double along = 0;
            const double dist = DistPtSegment(m, sa, sb, along);
            // Being strict, this turns down a segment exactly at the tolerance and lets the first
            // of two equally close ones win.
            if (!(dist < best)) continue;
            found = true;
            best = dist;
            obj = poly;
            ring = s.Ring;
            segment = s.Index;
            a = sa;
            b = sb;
            t = along;
        }
    }
    return found;
}

// Searches the active map and the other maps, locked layers included, and returns the ends with
// the one nearer the click in a.
bool TEditTools::SegmentNear(int32_t x, int32_t y, TPt& a, TPt& b) {
    if (!ActiveMap) return false;
    TEditMapList maps{ActiveMap};
    maps.insert(maps.end(), OtherMaps.begin(), OtherMaps.end());
    TPolyEnt* obj = nullptr;
    int32_t ring = 0, segment = 0;
    double t = 0;
    if (!NearestSegment(maps, Viewport->ScreenToMap(x, y), PickTolerance(), false, 0, obj, ring, segment, a,
                        b, t))
        return false;
    if (t > 0.5) std::swap(a, b);
    // Ends closer than 1e-6 do not count as a segment. a and b have been written by then, so the
    // result must be checked before they are used.
    return PtDist(a, b) >= 1e-6;
}

// Narrower than SegmentNear: the active map and unlocked layers only, since it hands back the
// object itself. The outputs are reset first, so a miss leaves a null object.
bool TEditTools::ActiveSegmentNear(int32_t x, int32_t y, TPolyEnt*& obj, int32_t& ring, int32_t& segment,
                                   bool& beyondMiddle) {
    obj = nullptr;
    ring = segment = 0;
    beyondMiddle = false;
    if (!ActiveMap) return false;
    TPt a, b;
    double t = 0;
    if (!NearestSegment({ActiveMap}, Viewport->ScreenToMap(x, y), PickTolerance(), true, 1e-9, obj, ring,
                        segment, a, b, t))
        return false;
    beyondMiddle = t > 0.5;
    return true;
}
