// The writer's entities per map-object kind: points, lines and polygons with their patterns,
// decorations and parallels, arcs and circles, TIN faces, contours and symbols.
#include "exchange/dxf/uDxfExport.h"

#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uTerrainCache.h"
#include "render/uLineDeco.h"
#include "surface/uContour.h"

#include <cmath>
#include <numbers>

namespace {

// The angles in WriteArc are radians, while DXF groups 50 and 51 take degrees.
constexpr double RadToDeg = 180.0 / std::numbers::pi;

// The default members mean "omit colour, line type and lineweight", so VERTEX and SEQEND records
// take everything from their layer.
const TEntStyle ByLayer{};

} // namespace

// Each segment gets the foot of the perpendicular from q, clamped to its ends, and the nearest
// foot wins; on a tie the earlier segment is kept. With points (0,0) and (10,0), heights 100 and
// 110 and q at (4,3), t is 0.4 and the result is 104.
double NearestSegmentZ(const TPtArray& points, const std::vector<double>& heights, bool closed, TPt q) {
    if (points.empty() || heights.size() < points.size()) return 0;
    if (points.size() == 1) return heights[0];
    size_t n = points.size();
    // A closed ring has one more segment, from the last point back to the first; the modulo below
    // supplies its end.
    size_t segs = closed ? n : n - 1;
    // A negative best means that no segment has been measured yet, so the first one is always
    // taken.
    double best = -1, z = heights[0];
    for (size_t i = 0; i < segs; ++i) {
        size_t j = (i + 1) % n;
        TPt a = points[i], b = points[j];
        TPt d = b - a;
        double len2 = Dot(d, d);
        double t = 0;
        // A segment of practically no length keeps t at 0, which avoids a division by zero and
        // gives the height of its start.
        if (std::sqrt(len2) >= 1e-9) t = std::clamp(Dot(q - a, d) / len2, 0.0, 1.0);
        double dist = PtDist(q, a + d * t);
        if (best < 0 || dist < best) {
            best = dist;
            z = heights[i] + t * (heights[j] - heights[i]);
        }
    }
    return z;
}

// Only mode 1 suppresses the height here, whereas VertexHeights needs mode 2. In the other modes
// points and faces therefore keep their heights while lines stay flat.
double TDxfExporter::PointZ(const TMapPoint* p) const {
    return p->HasZ && Parts[static_cast<size_t>(CurPart)].Mode != 1 ? p->Z : 0.0;
}

// The result is null without a template, and the callers then treat the object as having no
// decorations, parallels or pattern symbols.
const TLineType* TDxfExporter::ResolvedLineType(const TMapObject* obj) const {
    TResolvedStyle s;
    CurDoc->ResolvedStyleOf(s, obj);
    return Tpl() != nullptr ? Tpl()->LineTypeByName(s.LineType) : nullptr;
}

// Entry i of ids must belong to vertex i of the line. On false, heights is left empty and the
// caller draws the line flat at 0; on true it holds exactly n values, the gaps filled from the
// vertices that have a height.
bool TDxfExporter::VertexHeights(const TIdArray& ids, int32_t n, std::vector<double>& heights) const {
    heights.clear();
    // More ids than vertices are accepted, because WritePoly removes the repeated last vertex of a
    // closed line but leaves its id in the list.
    if (Parts[static_cast<size_t>(CurPart)].Mode != 2 || static_cast<int32_t>(ids.size()) < n || n <= 0)
        return false;
    std::vector<double> h(static_cast<size_t>(n), 0);
    std::vector<bool> known(static_cast<size_t>(n), false);
    bool any = false;
    for (int32_t i = 0; i < n; ++i) {
        const TMapPoint* p = CurDoc->FindPointById(ids[static_cast<size_t>(i)]);
        if (p != nullptr && p->HasZ) {
            h[static_cast<size_t>(i)] = p->Z;
            known[static_cast<size_t>(i)] = true;
            any = true;
        }
    }
    if (!any) return false;
    for (int32_t i = 0; i < n; ++i) {
        if (known[static_cast<size_t>(i)]) continue;
        // Gaps are filled by vertex count, not by distance: 100, none, none, 106 becomes 100, 102,
        // 104, 106. Before the first or after the last known height the nearest known one is
        // copied, and the search does not wrap round a closed ring. Filled vertices stay marked
        // unknown, so only measured heights serve as supports.
        int32_t k = i - 1, m = i + 1;
        while (k >= 0 && !known[static_cast<size_t>(k)]) --k;
        while (m < n && !known[static_cast<size_t>(m)]) ++m;
        if (k >= 0 && m < n)
            h[static_cast<size_t>(i)] =
                h[static_cast<size_t>(k)] +
                (i - k) * (h[static_cast<size_t>(m)] - h[static_cast<size_t>(k)]) / (m - k);
        else
            h[static_cast<size_t>(i)] = k >= 0 ? h[static_cast<size_t>(k)] : h[static_cast<size_t>(m)];
    }
    heights = std::move(h);
    return true;
}

// This entity has a single elevation for all its vertices, so lines with differing heights must go
// through Write3dPolyline. The bulges may be null or shorter than pts; the segments without one
// are straight.
void TDxfExporter::WriteLwPolyline(std::string_view owner, const std::string& layer, const TEntStyle& style,
                                   const TPtArray& pts, const std::vector<double>* bulges, bool closed,
                                   double elevation) {
    WriteEntityHead("LWPOLYLINE", owner, layer, style);
    WriteGroup(100, "AcDbPolyline");
    WriteInt(90, static_cast<int64_t>(pts.size()));
    // Bit 1 closes the line; bit 128 lets the line type pattern run on through the vertices
    // instead of starting again at each.
    WriteInt(70, closed ? 129 : 128);
    if (std::abs(elevation) > 1e-12) WriteFloat(38, elevation);
    WriteFloat(43, 0);
    for (size_t i = 0; i < pts.size(); ++i) {
        WriteFloat(10, pts[i].X);
        WriteFloat(20, pts[i].Y);
        // A bulge belongs to the segment that starts at this vertex, so it has to follow the
        // vertex's own coordinates.
        if (bulges != nullptr && i < bulges->size() && std::abs((*bulges)[i]) > 1e-12)
            WriteFloat(42, (*bulges)[i]);
    }
}

// The vertices are separate records owned by the POLYLINE, so its handle is kept for them and for
// the closing SEQEND. No other entity may be written between the head and SEQEND.
void TDxfExporter::Write3dPolyline(std::string_view owner, const std::string& layer, const TEntStyle& style,
                                   const TPtArray& pts, const std::vector<double>& heights, bool closed) {
    std::string h = WriteEntityHead("POLYLINE", owner, layer, style);
    WriteGroup(100, "AcDb3dPolyline");
    WriteInt(66, 1);
    // The format wants a point here, but the coordinates and heights are those of the vertices.
    WritePoint(10, Pt(0, 0), 0);
    // Bit 8 marks a 3D polyline and bit 1 closes it; the 32 on each vertex below is the matching
    // vertex flag.
    WriteInt(70, closed ? 9 : 8);
    for (size_t i = 0; i < pts.size(); ++i) {
        WriteEntityHead("VERTEX", h, layer, ByLayer);
        WriteGroup(100, "AcDbVertex");
        WriteGroup(100, "AcDb3dPolylineVertex");
        WritePoint(10, pts[i], i < heights.size() ? heights[i] : 0.0);
        WriteInt(70, 32);
    }
    WriteEntityHead("SEQEND", h, layer, ByLayer);
}

// On false the caller draws the whole line as one entity. On true it must draw the pieces instead,
// each as an open line, even if the source was closed.
bool TDxfExporter::SplitAtDecorations(const TMapObject* obj, const TPtArray& pts, bool closed,
                                      std::vector<TPtArray>& pieces) const {
    pieces.clear();
    const TLineType* lt = ResolvedLineType(obj);
    if (lt == nullptr || lt->Decos.empty()) return false;
    TLinePlaceArray places;
    TLineGapArray gaps;
    ComputeDecorationPlaces(places, Tpl(), lt, pts, closed, MmToMap, gaps);
    if (gaps.empty()) return false;
    SplitRunsAtGaps(pieces, pts, closed, gaps);
    return true;
}

// A piece can begin or end at a cut where the map has no point, so every height is looked up on
// the whole line. A cut at a quarter of a segment rising from 100 to 104 gets 101.
void TDxfExporter::WritePiece3d(const TPtArray& piece, const TPtArray& whole,
                                const std::vector<double>& heights, bool closed, const std::string& layer,
                                const TEntStyle& style) {
    std::vector<double> h(piece.size());
    for (size_t i = 0; i < piece.size(); ++i) h[i] = NearestSegmentZ(whole, heights, closed, piece[i]);
    Write3dPolyline("30", layer, style, piece, h, false);
}

void TDxfExporter::WriteParallels(const TMapObject* obj, const TPtArray& pts, bool closed, int32_t ringSide,
                                  double elevation, const std::string& layer, const TEntStyle& style) {
    const TLineType* lt = ResolvedLineType(obj);
    if (lt == nullptr || lt->Parallels.empty()) return;
    TPtArray copy = pts;
    // For polygons ringSide is the ring index: ring 0 is turned one way and later rings the other,
    // while a negative value keeps the direction. A copy is turned because the caller still needs
    // its points in the order of their heights.
    if (ringSide >= 0) OrientRing(copy, ringSide == 0);
    TLineRuns runs;
    ParallelLines(runs, lt, copy, closed, MmToMap);
    TEntStyle s = style;
    // The parallels have their own line type entry, stored under the id with this suffix; without
    // one they keep the line type of the main line.
    auto it = Cur->LineTypeNames.find(lt->id + "\x01");
    if (it != Cur->LineTypeNames.end()) s.LineType = it->second;
    for (const auto& r : runs)
        WriteLwPolyline("30", layer, s, r, nullptr, closed && r.size() >= 3, elevation);
}

// Items from the pattern and from the decorations are merged into one list and written as separate
// entities. With heights each item takes the height of the line at its place; with null all of
// them lie at elevation.
void TDxfExporter::WritePatternItems(const TMapObject* obj, const TPtArray& pts, bool closed,
                                     double elevation, const std::vector<double>* heights) {
    const TLineType* lt = ResolvedLineType(obj);
    if (lt == nullptr || (lt->Decos.empty() && !lt->HasSymbols())) return;
    TLinePlaceArray all, places;
    PatternPlaces(all, lt, pts, closed, MmToMap);
    // Pattern texts are dropped here, so the text branch below serves only decorations.
    for (auto& p : all)
        if (!p.IsText) places.push_back(std::move(p));
    TLinePlaceArray deco;
    TLineGapArray gaps;
    ComputeDecorationPlaces(deco, Tpl(), lt, pts, closed, MmToMap, gaps);
    places.insert(places.end(), deco.begin(), deco.end());
    TEntStyle style = EntityStyle(obj, false);
    std::string layer = LayerNameOf(obj);
    for (const auto& p : places) {
        TPt at{p.X, p.Y};
        double z = heights != nullptr ? NearestSegmentZ(pts, *heights, closed, at) : elevation;
        if (p.IsText) {
            // WriteTextEntity has no height argument, so the height is passed in CurZ. The old
            // value is put back because the label of the object, written later, still needs it.
            double keep = CurZ;
            CurZ = z;
            // Sizes are paper millimetres: at a scale of 500 a size of 2 becomes 1 map unit. The
            // codes 1 and 2 centre the text on the place in both directions.
            WriteTextEntity("30", layer, style, at, p.Size * MmToMap, p.Angle, p.Text, "Standard", 1, 2);
            CurZ = keep;
        } else {
            const TSymbol* sym = FindSymbol(Tpl(), p.Symbol);
            if (sym == nullptr) continue;
            // The block is asked for before the INSERT begins, so that a definition made on demand
            // cannot fall between the groups of the entity.
            std::string block = SymbolBlock(sym);
            WriteEntityHead("INSERT", "30", layer, style);
            WriteGroup(100, "AcDbBlockReference");
            WriteText(2, block);
            WritePoint(10, at, z);
            WriteInsertScale(MmToMap * p.Size);
            if (std::abs(p.Angle) > 1e-12) WriteFloat(50, NormalizeDeg360(p.Angle));
        }
        ++Result.PatternItemCount;
    }
}

// CurZ is cleared first, so an object without a height cannot inherit that of the previous one.
// Kinds not listed write nothing and are not counted. WriteContour calls this again for its
// decoration objects.
void TDxfExporter::WriteObject(TMapObject* obj) {
    CurZ = 0;
    switch (obj->GetKind()) {
    case okPoint:
        WritePoint_(static_cast<TMapPoint*>(obj));
        break;
    case okPolyline:
    case okPolygon:
        WritePoly(static_cast<TPolyEnt*>(obj));
        break;
    case okArc:
    case okCircle:
        WriteArc(static_cast<TArcEnt*>(obj));
        break;
    case okTin:
        WriteTin(static_cast<TTinEnt*>(obj));
        break;
    case okContour:
        WriteContour(static_cast<TContourEnt*>(obj));
        break;
    case okSymbol:
        WriteSymbolObj(static_cast<TSymbolEnt*>(obj));
        break;
    case okText:
        WriteTextObj(static_cast<TTextEnt*>(obj));
        break;
    default:
        break;
    }
}

// The order is fixed: INSERT, its attributes, SEQEND, and only then the free texts of the symbol
// and the label, which are entities of their own.
void TDxfExporter::WritePoint_(TMapPoint* p) {
    if (IsPlainVertexPoint(*CurDoc, p)) {
        ++Result.SkippedPointCount;
        return;
    }
    TResolvedStyle rs;
    CurDoc->ResolvedStyleOf(rs, p);
    // The symbol of the resolved style comes first, then the point's own Sym read as an id, then
    // as a code. If none is found, PointBlock is called with null and the point is still written.
    const TSymbol* sym = Tpl() != nullptr ? Tpl()->SymbolById(rs.Symbol) : nullptr;
    if (sym == nullptr && Tpl() != nullptr && !p->Sym.empty()) sym = Tpl()->SymbolById(p->Sym);
    if (sym == nullptr && Tpl() != nullptr && !p->Sym.empty()) sym = Tpl()->SymbolWithCode(p->Sym);
    TPointBlock pb = PointBlock(sym);
    TEntStyle style = EntityStyle(p, false);
    CurZ = PointZ(p);
    std::string layer = LayerNameOf(p);
    std::string h = WriteEntityHead("INSERT", "30", layer, style);
    WriteGroup(100, "AcDbBlockReference");
    // This announces attributes, so the SEQEND below must be written even when the number, code
    // and description are empty.
    WriteInt(66, 1);
    WriteText(2, pb.Name);
    WritePoint(10, Pt(p->X, p->Y), CurZ);
    WriteInsertScale(PointInsertScale());
    // WritePointAttrib receives only a kind, a tag and a value; the insert and point it belongs to
    // are held in these fields, which must be set before the first call.
    CurInsertHandle = h;
    CurInsertLayer = layer;
    CurInsertPos = Pt(p->X, p->Y);
    CurPoint = p;
    CurPointBlock = pb;
    WritePointAttrib(0, "PSZ", p->No);
    WritePointAttrib(1, "KOD", p->Code);
    WritePointAttrib(3, "LEIRAS", p->Desc);
    WriteEntityHead("SEQEND", h, layer, ByLayer);
    CurPoint = nullptr;
    if (sym != nullptr) {
        // Points may be inserted at a scale other than that of the map, and the symbol's texts
        // must follow it. With MmToMap 0.5 and an insert scale of 1 the factor is 2; with no
        // separate point scale it is 1.
        double a = PointInsertScale() / MmToMap;
        WriteSymbolTexts(sym, p, Pt(p->X, p->Y), 0, a, false, a);
    }
    ++Result.PointCount;
    WriteObjectLabel(p);
}

// Each ring becomes its own entity or set of pieces, with its own parallels and pattern items, but
// the object is counted and labelled once, after the last ring.
void TDxfExporter::WritePoly(TPolyEnt* poly) {
    TEntStyle style = EntityStyle(poly, true);
    std::string layer = LayerNameOf(poly);
    for (size_t r = 0; r < poly->Rings.size(); ++r) {
        const TIdArray& ids = poly->Rings[r];
        TPtArray pts = CurDoc->RingCoords(poly, static_cast<int32_t>(r));
        TIdArray usedIds;
        // Ids without a point are left out, so that a missing point does not shift the heights of
        // the vertices after it.
        for (int32_t id : ids)
            if (CurDoc->FindPointById(id) != nullptr) usedIds.push_back(id);
        bool closed = poly->IsPolygon();
        // A polyline that ends on its starting point is written as closed: ids 5, 6, 7, 5 give
        // three vertices and the closed flag. Equal sizes ensure that the vertex removed really is
        // the repeated one.
        if (!closed && ids.size() > 3 && ids.front() == ids.back() && pts.size() == ids.size()) {
            closed = true;
            pts.pop_back();
        }
        // A last vertex lying on the first would add a closing segment of no length.
        if (closed && pts.size() > 1 && PtDist(pts.front(), pts.back()) <= 1e-9) pts.pop_back();
        int32_t n = static_cast<int32_t>(pts.size());
        if (n <= 1) {
            ++Result.BadObjectCount;
            continue;
        }
        std::vector<double> heights;
        bool is3d = false;
        double elevation = 0;
        // Heights within 1e-6 of the first count as level, and the line stays a flat LWPOLYLINE at
        // that elevation: 100, 100, 100 is flat, 100, 100, 100.5 is 3D.
        if (VertexHeights(usedIds, n, heights)) {
            elevation = heights[0];
            for (double h : heights)
                if (std::abs(h - heights[0]) > 1e-6) is3d = true;
        }
        std::vector<TPtArray> pieces;
        if (SplitAtDecorations(poly, pts, closed, pieces)) {
            for (const auto& piece : pieces) {
                if (is3d)
                    WritePiece3d(piece, pts, heights, closed, layer, style);
                else
                    WriteLwPolyline("30", layer, style, piece, nullptr, false, elevation);
            }
        } else if (is3d)
            Write3dPolyline("30", layer, style, pts, heights, closed);
        else
            WriteLwPolyline("30", layer, style, pts, nullptr, closed, elevation);
        // Parallels are flat even beside a 3D line and lie at the height of its first vertex.
        WriteParallels(poly, pts, closed, poly->IsPolygon() ? static_cast<int32_t>(r) : -1, elevation, layer,
                       style);
        WritePatternItems(poly, pts, closed, elevation, is3d ? &heights : nullptr);
        // The label takes its height from the first ring, for a 3D ring the mean of its vertices:
        // 100, 102 and 107 give 103.
        if (r == 0) {
            if (is3d) {
                double sum = 0;
                for (double h : heights) sum += h;
                CurZ = sum / static_cast<double>(heights.size());
            } else
                CurZ = elevation;
        }
    }
    if (poly->IsPolygon())
        ++Result.PolygonCount;
    else
        ++Result.PolylineCount;
    WriteObjectLabel(poly);
}

void TDxfExporter::WriteArc(TArcEnt* arc) {
    TEntStyle style = EntityStyle(arc, true);
    std::string layer = LayerNameOf(arc);
    TPt c;
    double r = 0, start = 0, sweep = 0;
    if (!CurDoc->ArcGeometry(arc, c, r, start, sweep)) {
        ++Result.BadObjectCount;
        return;
    }
    // These points serve the patterns, parallels and cut pieces; an uncut arc or circle is written
    // from its exact centre and radius.
    TPtArray pts = CurDoc->ArcPoints(arc, 0.0005 * MmToMap);
    CurZ = 0;
    if (Parts[static_cast<size_t>(CurPart)].Mode == 2) {
        double sum = 0;
        int cnt = 0;
        // The entity lies at the mean height of its defining points, leaving out those without
        // one: 100, none and 104 give 102.
        for (int32_t id : arc->Pts)
            if (const TMapPoint* p = CurDoc->FindPointById(id); p != nullptr && p->HasZ) {
                sum += p->Z;
                ++cnt;
            }
        if (cnt > 0) CurZ = sum / cnt;
    }
    bool circle = arc->IsCircle();
    WritePatternItems(arc, pts, circle, CurZ, nullptr);
    WriteParallels(arc, pts, circle, -1, CurZ, layer, style);
    std::vector<TPtArray> pieces;
    // CIRCLE and ARC cannot have gaps, so a cut curve is written as open polylines, yet still
    // counted by its own kind.
    if (SplitAtDecorations(arc, pts, circle, pieces)) {
        for (const auto& piece : pieces) WriteLwPolyline("30", layer, style, piece, nullptr, false, CurZ);
        ++(circle ? Result.CircleCount : Result.ArcCount);
        WriteObjectLabel(arc);
        return;
    }
    if (circle) {
        WriteEntityHead("CIRCLE", "30", layer, style);
        WriteGroup(100, "AcDbCircle");
        WritePoint(10, c, CurZ);
        WriteFloat(40, r);
        ++Result.CircleCount;
    } else {
        // DXF arcs run counter-clockwise from start to end, so a clockwise one is described from
        // its other end. A start of 90 degrees with a sweep of -60 becomes 30 with 60, written as
        // 30 to 90.
        if (sweep < 0) {
            start += sweep;
            sweep = -sweep;
        }
        WriteEntityHead("ARC", "30", layer, style);
        WriteGroup(100, "AcDbCircle");
        WritePoint(10, c, CurZ);
        WriteFloat(40, r);
        WriteGroup(100, "AcDbArc");
        WriteFloat(50, NormalizeDeg360(start * RadToDeg));
        WriteFloat(51, NormalizeDeg360((start + sweep) * RadToDeg));
        ++Result.ArcCount;
    }
    WriteObjectLabel(arc);
}

void TDxfExporter::WriteTin(TTinEnt* tin) {
    TEntStyle style = EntityStyle(tin, true);
    std::string layer = LayerNameOf(tin);
    bool flat = Parts[static_cast<size_t>(CurPart)].Mode == 1;
    for (int32_t i = 0; i < tin->TriangleCount(); ++i) {
        if (tin->IsTriangleOff(i)) continue;
        TMapPoint *a = nullptr, *b = nullptr, *c = nullptr;
        if (!CurDoc->TinTrianglePoints(tin, i, a, b, c)) continue;
        // Outside flat mode a triangle with any corner lacking a height is left out, since PointZ
        // would pull that corner down to 0.
        if (!flat && !(a->HasZ && b->HasZ && c->HasZ)) continue;
        WriteEntityHead("3DFACE", "30", layer, style);
        WriteGroup(100, "AcDbFace");
        WritePoint(10, Pt(a->X, a->Y), PointZ(a));
        WritePoint(11, Pt(b->X, b->Y), PointZ(b));
        WritePoint(12, Pt(c->X, c->Y), PointZ(c));
        // A 3DFACE has four corners; repeating the third makes it a triangle.
        WritePoint(13, Pt(c->X, c->Y), PointZ(c));
        ++Result.FaceCount;
    }
}

void TDxfExporter::WriteContour(TContourEnt* contour) {
    TContourGeom* geom = GetContourGeom(*CurDoc, *contour);
    if (geom == nullptr) return;
    TEntStyle majorStyle = EntityStyle(contour, true);
    std::string majorLayer = LayerNameOf(contour);
    // This temporary polyline only carries the minor layer through EntityStyle and LayerNameOf; it
    // is never added to the map. A MinorLayer unknown to the template falls back to the layer of
    // the contour.
    TPolyEnt minorProto(okPolyline);
    minorProto.Layer =
        Tpl()->LayerByNo(contour->MinorLayer) != nullptr ? contour->MinorLayer : contour->Layer;
    TEntStyle minorStyle = EntityStyle(&minorProto, true);
    std::string minorLayer = LayerNameOf(&minorProto);
    bool flat = Parts[static_cast<size_t>(CurPart)].Mode == 1;
    // Every line has one level, so a flat polyline at that elevation is enough. Each counts as a
    // polyline in the result.
    for (const auto& line : geom->Lines) {
        WriteLwPolyline("30", line.Major ? majorLayer : minorLayer, line.Major ? majorStyle : minorStyle,
                        line.Pts, nullptr, line.Closed, flat ? 0.0 : line.Level);
        ++Result.PolylineCount;
    }
    // The decorations take the normal path of map objects, counters included; the geometry keeps
    // ownership of them.
    for (const auto& o : geom->DecoObjects) WriteObject(o.get());
}

void TDxfExporter::WriteSymbolObj(TSymbolEnt* s) {
    const TSymbol* sym = FindSymbolOrBuiltin(*CurDoc, s->Sym);
    if (sym == nullptr) {
        ++Result.BadObjectCount;
        return;
    }
    TEntStyle style = EntityStyle(s, false);
    std::string layer = LayerNameOf(s);
    bool texts = SymbolHasTexts(sym);
    std::string block = SymbolBlock(sym);
    // Output is set to the entities again before the INSERT, whatever stream the block definition
    // went to.
    Out = &EntitiesStream;
    std::string h = WriteEntityHead("INSERT", "30", layer, style);
    WriteGroup(100, "AcDbBlockReference");
    // The flag and the SEQEND below hang on the same condition; one without the other would break
    // the sequence.
    if (texts) WriteInt(66, 1);
    WriteText(2, block);
    CurZ = s->HasZ && Parts[static_cast<size_t>(CurPart)].Mode != 1 ? s->Z : 0.0;
    WritePoint(10, Pt(s->X, s->Y), CurZ);
    WriteInsertScale(MmToMap * s->Scale);
    if (std::abs(s->Angle) > 1e-12) WriteFloat(50, s->Angle);
    if (texts) {
        // The handle and layer of the INSERT must be in place before its texts are written as
        // attributes.
        CurInsertHandle = h;
        CurInsertLayer = layer;
        WriteSymbolTexts(sym, s, Pt(s->X, s->Y), s->Angle, s->Scale, true, 1);
        WriteEntityHead("SEQEND", h, layer, ByLayer);
    }
    ++Result.SymbolCount;
}
