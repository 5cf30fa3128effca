// The entity walk: block inserts and dimensions expanded, properties inherited, entities turned
// into primitives in the sink's frame.
#include "exchange/dxf/uDxfImport.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double DegToRad = Pi / 180.0;
constexpr double RadToDeg = 180.0 / Pi;

TPt PtOf(const TDxfEntity& e, int32_t xCode, int32_t yCode) {
    return {e.GetFloat(xCode, 0), e.GetFloat(yCode, 0)};
}

} // namespace

// Hands out a reference to one static value, so an assignment through it changes the limit for the
// whole process, not for a single import.
int64_t& DxfWalkCellLimit() {
    // Some hundred megabytes of map objects: more block elements than a real drawing explodes.
    static int64_t limit = 500000;
    return limit;
}

namespace {
// One block cell or one element inside a block from the walk's budget; blockName is empty for an
// element; false (with one warning line) when the budget is spent.
bool TakeCell(TPrimSink& sink, std::string_view blockName) {
    // The count lives in the sink, so one budget covers every insert and dimension walked into
    // that sink. Nothing here sets it back to zero.
    if (sink.CellsUsed < sink.MaxWalkCells) {
        ++sink.CellsUsed;
        return true;
    }
    if (!sink.BudgetWarned) {
        sink.BudgetWarned = true;
        sink.Warnings.push_back(
            blockName.empty()
                ? std::string("A blokkbeszúrások túl sok elemet adnának; a beszúrások többi része kimaradt.")
                : "A(z) „" + DecodeDxfText(blockName, sink.Owner ? sink.Owner->Options.CodePage : 1250) +
                      "” blokk beszúrása túl sok elemet adna; a beszúrás többi része kimaradt.");
    }
    return false;
}

// Empties the list only if no segment bends; a single real bulge keeps the whole list, because
// bulge i belongs to point i. An empty list tells EmitPrim and the sinks that the outline is
// straight throughout and needs no arc handling.
void DropFlatBulges(TDxfPrim& p) {
    if (std::none_of(p.Bulges.begin(), p.Bulges.end(), [](double b) { return std::fabs(b) > 1e-12; }))
        p.Bulges.clear();
}

TDxfPrim NewPrim(int32_t kind) {
    TDxfPrim p;
    p.Kind = kind;
    return p;
}

void DecomposeText(TDxfImport& imp, const TDxfEntity& e, const TDxfXform& m, const TDxfInh& inh,
                   TPrimSink& sink) {
    const bool attrib = e.Name == "ATTRIB";
    // Bit 1 of code 70 marks an attribute as invisible, so it gives no text.
    if (attrib && (e.GetInt(70, 0) & 1) != 0) return;
    TDxfPrim p = NewPrim(pkText);
    p.Text = DxfSpecialChars(imp.DecodeText(e.GetStr(1, "")), imp.Options.CodePage);
    p.Height = e.GetFloat(40, 0);
    p.Rotation = e.GetFloat(50, 0);
    p.Style = e.GetStr(7, "STANDARD");
    const int32_t h = e.GetInt(72, 0);
    // The vertical alignment sits in code 74 for an ATTRIB but in 73 for a TEXT; reading the wrong
    // one would silently lose it.
    const int32_t v = e.GetInt(attrib ? 74 : 73, 0);
    const bool second = e.HasCode(11);
    TPt at = PtOf(e, 10, 20);
    // Aligned (3) and fitted (5) text keeps its first point as the anchor, and the line to the
    // second point replaces the stored angle. Points (0,0) and (10,10) give 45 degrees.
    if ((h == 3 || h == 5) && second) {
        const TPt d = PtOf(e, 11, 21) - at;
        p.Rotation = std::atan2(d.Y, d.X) * RadToDeg;
    } else if ((h != 0 || v != 0) && second) {
        // For the other alignments the second point is the real anchor. HAlign runs 0 left, 1
        // centre, 2 right and VAlign 0 bottom, 1 middle, 2 top, so h = 2 with v = 3 gives right
        // and top; h = 4 means the middle both ways.
        at = PtOf(e, 11, 21);
        p.HAlign = (h == 1 || h == 4) ? 1 : h == 2 ? 2 : 0;
        p.VAlign = h == 4 ? 1 : v == 2 ? 1 : v == 3 ? 2 : 0;
    }
    p.Just = p.HAlign;
    p.Pts = {at};
    EmitPrim(p, XfCompose(m, OcsXform(e)), inh, sink, e.Name);
}

void DecomposeMtext(TDxfImport& imp, const TDxfEntity& e, const TDxfXform& m, const TDxfInh& inh,
                    TPrimSink& sink) {
    TDxfPrim p = NewPrim(pkText);
    std::string text;
    // Long text comes in pieces: the code 3 pairs hold the leading parts in order and code 1 holds
    // the tail, so the tail has to be added last. Formatting is stripped only after joining, as a
    // format code may run across two pieces.
    for (size_t i = 0; i < e.Codes.size(); ++i)
        if (e.Codes[i] == 3) text += imp.DecodeText(e.Values[i]);
    text += imp.DecodeText(e.GetStr(1, ""));
    p.Text = StripMtextFormat(text, imp.Options.CodePage);
    p.Height = e.GetFloat(40, 0);
    p.Style = e.GetStr(7, "STANDARD");
    p.Pts = {PtOf(e, 10, 20)};
    // Code 11 is a direction here and not a second point, so the insertion point is not
    // subtracted. (0,1) gives 90 degrees, and the angle in code 50 counts only when there is no
    // direction.
    if (e.HasCode(11)) {
        const TPt d = PtOf(e, 11, 21);
        p.Rotation = std::atan2(d.Y, d.X) * RadToDeg;
    } else {
        p.Rotation = e.GetFloat(50, 0);
    }
    int32_t attach = e.GetInt(71, 1);
    // The nine attachment points are numbered row by row from the top left, and a value outside 1
    // to 9 falls back to 1. For 5, (5 - 1) % 3 = 1 and the middle row give centre and middle; 9
    // gives right and bottom.
    if (attach < 1 || attach > 9) attach = 1;
    p.HAlign = (attach - 1) % 3;
    p.VAlign = attach <= 3 ? 2 : attach <= 6 ? 1 : 0;
    p.Just = p.HAlign;
    EmitPrim(p, m, inh, sink, e.Name);
}

void DecomposeEllipse(const TDxfEntity& e, const TDxfXform& m, const TDxfInh& inh, TPrimSink& sink) {
    const TPt centre = PtOf(e, 10, 20);
    const TPt major = PtOf(e, 11, 21);
    const double ratio = e.GetFloat(40, 1);
    // The major axis is stored relative to the centre, and the minor one is that vector turned by
    // a right angle and shortened by the ratio. A major axis of (4,0) with ratio 0.5 gives (0,2),
    // or (0,-2) when the extrusion points down. That sign stands in for OcsXform, which is not
    // applied to ellipses.
    const TPt minor =
        e.GetFloat(230, 1) < 0 ? TPt{major.Y, -major.X} * ratio : TPt{-major.Y, major.X} * ratio;
    const double t0 = e.GetFloat(41, 0);
    double sweep = e.GetFloat(42, 2 * Pi) - t0;
    if (!std::isfinite(sweep)) sweep = 2 * Pi;
    // An end parameter below the start means the arc passes through zero, so whole turns are added
    // in one step, and the loop after it only mends rounding. From 3π/2 to π/2 the difference is
    // -π, one turn is added and the sweep becomes π.
    if (sweep <= 1e-9) sweep += 2 * Pi * std::max(1.0, std::ceil((1e-9 - sweep) / (2 * Pi)));
    while (sweep <= 1e-9) sweep += 2 * Pi;
    const bool closed = sweep >= 2 * Pi - 1e-6;
    // ArcDeviation is measured in the sink's frame while the points are still in the entity's own,
    // so it is divided by the scale. The lower bound avoids dividing by zero under a collapsed
    // transform.
    const double tol = sink.ArcDeviation / std::max(XfMeanScale(m), 1e-12);
    const double a = PtLen(major);
    int32_t n = 8;
    if (tol < a) {
        // A chord spanning 2·acos(1 - tol/a) strays from a circle of radius a by just tol. With a
        // = 10, tol = 0.1 and a full turn this is 6.283 / 0.283, rounded up to 23 chords. The
        // negated comparison also sends a NaN to the minimum of 8, and 720 is the ceiling.
        const double count = std::ceil(sweep / (2 * std::acos(1 - tol / a)));
        n = !(count >= 8) ? 8 : count > 720 ? 720 : static_cast<int32_t>(count);
    }
    TDxfPrim p = NewPrim(pkPolyline);
    p.Closed = closed;
    const double z = e.GetFloat(30, 0);
    // A closed ring leaves out the last point because it would repeat the first; an open arc needs
    // n + 1 points for n chords.
    const int32_t last = closed ? n - 1 : n;
    for (int32_t i = 0; i <= last; ++i) {
        const double t = t0 + sweep * i / n;
        p.Pts.push_back(centre + major * std::cos(t) + minor * std::sin(t));
        p.Zs.push_back(z);
    }
    EmitPrim(p, m, inh, sink, e.Name);
}

void DecomposeLwPolyline(const TDxfEntity& e, const TDxfXform& m, const TDxfInh& inh, TPrimSink& sink) {
    TDxfPrim p = NewPrim(pkPolyline);
    p.Closed = (e.GetInt(70, 0) & 1) != 0;
    for (size_t i = 0; i < e.Codes.size(); ++i) {
        const int32_t code = e.Codes[i];
        // Each code 10 opens a new vertex, and the 20 and 42 after it fill in that latest vertex.
        // The pairs must therefore be read in file order. The bulge slot is added together with
        // the point, so both lists keep the same length even when a vertex has no 42.
        if (code == 10) {
            p.Pts.push_back({ParseDxfFloat(e.Values[i], 0), 0});
            p.Bulges.push_back(0);
        } else if (p.Pts.empty()) {
            continue;
        } else if (code == 20) {
            p.Pts.back().Y = ParseDxfFloat(e.Values[i], 0);
        } else if (code == 42) {
            p.Bulges.back() = ParseDxfFloat(e.Values[i], 0);
        }
    }
    p.Zs.assign(p.Pts.size(), e.GetFloat(38, 0));
    DropFlatBulges(p);
    EmitPrim(p, XfCompose(m, OcsXform(e)), inh, sink, e.Name);
}

void DecomposePolyline(const TDxfEntity& e, const TDxfXform& m, const TDxfInh& inh, TPrimSink& sink) {
    const int32_t flags = e.GetInt(70, 0);
    // Bits 16 and 64 mark polygon and polyface meshes, whose vertices do not form one line, so
    // they are reported instead of drawn.
    if ((flags & (16 | 64)) != 0) {
        sink.Unsupported("POLYLINE (háló)");
        return;
    }
    TDxfPrim p = NewPrim(pkPolyline);
    p.Closed = (flags & 1) != 0;
    const bool is3d = (flags & 8) != 0;
    const double elevation = e.GetFloat(30, 0);
    for (const auto& v : e.Children) {
        // Vertices with bit 16 are control points of a spline frame. They lie off the drawn curve
        // and would pull the line away from it.
        if (v->Name != "VERTEX" || (v->GetInt(70, 0) & 16) != 0) continue;
        p.Pts.push_back(PtOf(*v, 10, 20));
        p.Zs.push_back(is3d ? v->GetFloat(30, 0) : elevation);
        p.Bulges.push_back(is3d ? 0 : v->GetFloat(42, 0));
    }
    DropFlatBulges(p);
    // The points of a 3D polyline are world coordinates with a height of their own, so they skip
    // OcsXform. A 2D one lies in its own plane and takes the elevation of the header for each
    // vertex.
    EmitPrim(p, is3d ? m : XfCompose(m, OcsXform(e)), inh, sink, e.Name);
}
} // namespace

// Resolves the values that depend on the enclosing insert: layer "0", colour 0, line type BYBLOCK
// and line weight -2 take the parent's. The parent must be resolved already, which is how a value
// passes down through nested blocks. An element on layer "0" with colour 0, inside an insert on
// WALLS with colour 3, ends up on WALLS with colour 3.
void InheritProps(TDxfInh& inh, const TDxfEntity& e, const TDxfInh& parent) {
    inh.Layer = e.GetStr(8, "0");
    if (inh.Layer == "0" && !parent.Layer.empty() && parent.Layer != "0") inh.Layer = parent.Layer;
    inh.Color = e.GetInt(62, 256);
    inh.TrueColor = e.GetInt(420, -1);
    // True colour travels together with the index, otherwise an element could pair its parent's
    // index with its own true colour.
    if (inh.Color == 0) {
        inh.Color = parent.Color;
        inh.TrueColor = parent.TrueColor;
    }
    inh.LineType = e.GetStr(6, "BYLAYER");
    if (SameTextAscii(inh.LineType, "BYBLOCK")) inh.LineType = parent.LineType;
    inh.LineWeight = e.GetInt(370, -1);
    if (inh.LineWeight == -2) inh.LineWeight = parent.LineWeight;
}

// XfCompose applies its second argument first, so the steps run in the order written, with the
// parent's transform last. Base (1,0), scale 2, column 1 at spacing 10, rotation 90 and insertion
// (100,0) take the block point (2,0) through (1,0), (2,0), (12,0) and (0,12) to (100,12).
void InsertXform(const TDxfImport&, TDxfXform& m, const TDxfEntity& ins, const TDxfBlock& block,
                 const TDxfXform& parent, int32_t column, int32_t row) {
    const double sx = ins.GetFloat(41, 1);
    const double sy = ins.GetFloat(42, sx);
    TDxfXform r = XfTranslate(-block.Base.X, -block.Base.Y);
    r = XfCompose(XfScale(sx, sy), r);
    // The array offset comes after scaling, so the spacing is not scaled, and before rotation, so
    // the rows and columns turn with the insert.
    r = XfCompose(XfTranslate(column * ins.GetFloat(44, 0), row * ins.GetFloat(45, 0)), r);
    r = XfCompose(XfRotate(ins.GetFloat(50, 0) * DegToRad), r);
    r = XfCompose(XfTranslate(ins.GetFloat(10, 0), ins.GetFloat(20, 0)), r);
    r = XfCompose(OcsXform(ins), r);
    m = XfCompose(parent, r);
}

void ExpandInsert(TDxfImport& imp, const TDxfEntity& ins, const TDxfXform& m, const TDxfInh& parent,
                  int32_t depth, TPrimSink& sink) {
    // The depth limit ends the recursion for blocks that contain themselves, directly or through
    // others. The insert then adds nothing and no warning is given.
    if (depth > DxfMaxDepth) return;
    const TDxfBlock* block = imp.Dxf.FindBlock(ins.GetStr(2, ""));
    if (!block) return;
    TDxfInh inh;
    InheritProps(inh, ins, parent);
    // A count that is missing, zero or negative still gives one cell, so a plain insert is just a
    // 1 by 1 array.
    const int32_t columns = std::max(ins.GetInt(70, 1), 1);
    const int32_t rows = std::max(ins.GetInt(71, 1), 1);
    int64_t cells = 0;
    for (int32_t c = 0; c < columns; ++c) {
        for (int32_t r = 0; r < rows; ++r) {
            // This cap holds for one insert, next to the sink's budget for the whole walk. A cell
            // is charged even when the block is empty, so a huge array of nothing ends as well.
            if (++cells > DxfMaxInsertCells) {
                sink.Warnings.push_back(
                    "A(z) „" + imp.DecodeText(block->Name) +
                    "” blokk tömbös beszúrása túl sok cellát adna; a többi cella kimaradt.");
                return;
            }
            if (!TakeCell(sink, block->Name)) return;
            TDxfXform cell;
            InsertXform(imp, cell, ins, *block, m, c, r);
            for (const auto& e : block->Entities) WalkEntity(imp, *e, cell, inh, depth + 1, sink);
        }
    }
}

// Routes one entity: inserts go to the sink, which may expand or replace them, dimensions are
// expanded here, and the rest becomes primitives. Depth 0 means the entity stands in the drawing
// itself and costs no budget, except for a dimension; anything deeper takes one cell.
void WalkEntity(TDxfImport& imp, const TDxfEntity& e, const TDxfXform& m, const TDxfInh& parent,
                int32_t depth, TPrimSink& sink) {
    if (sink.KindFilter) {
        const TDxfKindInfo* kind = imp.KindInfoFor(e.Name);
        if (!kind->Import) {
            // The two reports keep apart a kind the import cannot handle and one it could handle
            // but that is switched off.
            if (!kind->Supported)
                sink.Unsupported(e.Name);
            else
                sink.SwitchedOff(e.Name);
            return;
        }
    }
    if (e.Name == "INSERT") {
        // An insert inside a block is one of its elements, whatever the sink makes of it.
        if (depth > 0 && !TakeCell(sink, {})) return;
        sink.Insert(e, m, parent, depth);
    } else if (e.Name == "DIMENSION") {
        if (depth > DxfMaxDepth) return;
        const TDxfBlock* block = imp.Dxf.FindBlock(e.GetStr(2, ""));
        if (!block || !TakeCell(sink, block->Name)) return;
        TDxfInh inh;
        InheritProps(inh, e, parent);
        // A dimension's block holds its finished picture already in place, so its elements are
        // walked with m unchanged, without an insertion point, scale or rotation.
        for (const auto& child : block->Entities) WalkEntity(imp, *child, m, inh, depth + 1, sink);
    } else if (depth == 0 || TakeCell(sink, {})) {
        DecomposeEntity(imp, e, m, parent, sink);
    }
}

void DecomposeEntity(TDxfImport& imp, const TDxfEntity& e, const TDxfXform& m, const TDxfInh& parent,
                     TPrimSink& sink) {
    TDxfInh inh;
    InheritProps(inh, e, parent);
    const std::string& t = e.Name;
    if (t == "POINT") {
        TDxfPrim p = NewPrim(pkPoint);
        p.Pts = {PtOf(e, 10, 20)};
        p.Z = e.GetFloat(30, 0);
        EmitPrim(p, m, inh, sink, t);
    } else if (t == "LINE") {
        TDxfPrim p = NewPrim(pkPolyline);
        // The ends of a LINE are world coordinates, so it goes out with m alone, while circles,
        // arcs and solids are first brought out of their own plane with OcsXform.
        p.Pts = {PtOf(e, 10, 20), PtOf(e, 11, 21)};
        p.Zs = {e.GetFloat(30, 0), e.GetFloat(31, 0)};
        EmitPrim(p, m, inh, sink, t);
    } else if (t == "LWPOLYLINE") {
        DecomposeLwPolyline(e, m, inh, sink);
    } else if (t == "POLYLINE") {
        DecomposePolyline(e, m, inh, sink);
    } else if (t == "CIRCLE" || t == "ARC") {
        TDxfPrim p = NewPrim(t == "ARC" ? pkArc : pkCircle);
        p.Center = PtOf(e, 10, 20);
        p.Radius = e.GetFloat(40, 0);
        p.Z = e.GetFloat(30, 0);
        if (t == "ARC") {
            p.StartAngle = e.GetFloat(50, 0);
            p.EndAngle = e.GetFloat(51, 0);
        }
        EmitPrim(p, XfCompose(m, OcsXform(e)), inh, sink, t);
    } else if (t == "ELLIPSE") {
        DecomposeEllipse(e, m, inh, sink);
    } else if (t == "TEXT" || t == "ATTRIB") {
        DecomposeText(imp, e, m, inh, sink);
    } else if (t == "MTEXT") {
        DecomposeMtext(imp, e, m, inh, sink);
    } else if (t == "SOLID" || t == "TRACE") {
        TDxfPrim p = NewPrim(pkFill);
        p.Closed = true;
        const TPt third = PtOf(e, 12, 22);
        // The file stores the corners crosswise, so the fourth goes before the third to follow the
        // outline: (0,0), (1,0), (0,1), (1,1) becomes (0,0), (1,0), (1,1), (0,1). A missing fourth
        // corner repeats the third, which leaves a triangle.
        p.Pts = {PtOf(e, 10, 20), PtOf(e, 11, 21), {e.GetFloat(13, third.X), e.GetFloat(23, third.Y)}, third};
        EmitPrim(p, XfCompose(m, OcsXform(e)), inh, sink, t);
    } else if (t == "HATCH") {
        DecomposeHatch(imp, e, m, inh, sink);
    } else {
        sink.Unsupported(t);
    }
}

namespace {
// Forward search through a hatch's pairs: every read looks for the next wanted code from where
// the last one stopped, so counts in the file never make the walk read past its data.
struct THatchCursor {
    const TDxfEntity& E;
    int32_t Pos = 0;
    // On success the cursor stands just after the pair found. On failure it stays where it was and
    // the result is negative.
    int32_t Find(int32_t code) {
        const int32_t i = E.IndexOfCode(code, Pos);
        if (i >= 0) Pos = i + 1;
        return i;
    }
    // The values of the next n pairs, whatever their codes.
    bool Next(int32_t n, double* out) {
        // All or nothing: when fewer than n pairs are left, neither the cursor nor the output
        // changes.
        if (Pos + n > E.PairCount()) return false;
        for (int32_t k = 0; k < n; ++k) out[k] = ParseDxfFloat(E.Values[Pos + k], 0);
        Pos += n;
        return true;
    }
};

// Points, heights and bulges grow together, so their indices match. A point on top of the previous
// one is not added, but its bulge replaces the stored one, because a bulge describes the segment
// leaving the point.
void AddHatchPoint(TDxfPrim& p, TPt pt, double bulge) {
    if (!p.Pts.empty() && PtDist(p.Pts.back(), pt) < 1e-9) {
        p.Bulges.back() = bulge;
        return;
    }
    p.Pts.push_back(pt);
    p.Zs.push_back(0);
    p.Bulges.push_back(bulge);
}
} // namespace

void DecomposeHatch(TDxfImport&, const TDxfEntity& e, const TDxfXform& m, const TDxfInh& inh,
                    TPrimSink& sink) {
    // Only symbol and counting sinks take filled hatches. With another sink, or when bit 1 of code
    // 70 does not mark the hatch as solid, it is reported as unsupported.
    const bool ownSink = dynamic_cast<TSymbolSink*>(&sink) || dynamic_cast<TCountSink*>(&sink);
    if ((e.GetInt(70, 0) & 1) == 0 || !ownSink) {
        sink.Unsupported("HATCH");
        return;
    }
    const TDxfXform frame = XfCompose(m, OcsXform(e));
    THatchCursor cur{e};
    const int32_t pathsAt = cur.Find(91);
    if (pathsAt < 0) return;
    const int32_t paths = ParseDxfInt(e.Values[pathsAt], 0);
    for (int32_t path = 0; path < paths; ++path) {
        const int32_t flagsAt = cur.Find(92);
        if (flagsAt < 0) return;
        const int32_t flags = ParseDxfInt(e.Values[flagsAt], 0);
        TDxfPrim p = NewPrim(pkFill);
        p.Closed = true;
        bool stop = false;
        if ((flags & 2) != 0) {
            // The flag saying that vertices carry bulges is expected right after the path flags.
            // It is only peeked at, leaving the cursor in place for the vertex count.
            const bool bulged = flagsAt + 1 < e.PairCount() && e.Codes[flagsAt + 1] == 72 &&
                                ParseDxfInt(e.Values[flagsAt + 1], 0) != 0;
            const int32_t countAt = cur.Find(93);
            const int32_t n = countAt < 0 ? 0 : ParseDxfInt(e.Values[countAt], 0);
            for (int32_t v = 0; v < n && !stop; ++v) {
                double xy[2];
                if (cur.Find(10) < 0) {
                    stop = true;
                    break;
                }
                // Find has moved past the X value, so the cursor steps back one pair to let Next
                // read X and Y together.
                --cur.Pos;
                if (!cur.Next(2, xy)) {
                    stop = true;
                    break;
                }
                double bulge = 0;
                if (bulged && cur.Pos < e.PairCount() && e.Codes[cur.Pos] == 42)
                    bulge = ParseDxfFloat(e.Values[cur.Pos++], 0);
                AddHatchPoint(p, {xy[0], xy[1]}, bulge);
            }
        } else {
            const int32_t countAt = cur.Find(93);
            const int32_t n = countAt < 0 ? 0 : ParseDxfInt(e.Values[countAt], 0);
            for (int32_t k = 0; k < n && !stop; ++k) {
                // An edge starts with its type. A line then has four values, and an arc six:
                // centre, radius, two angles and a direction flag. Another type gives up the rest
                // of the hatch, though paths already sent stay.
                const int32_t typeAt = cur.Find(72);
                if (typeAt < 0) {
                    stop = true;
                    break;
                }
                const int32_t type = ParseDxfInt(e.Values[typeAt], 0);
                double v[6];
                if (type == 1) {
                    if (!cur.Next(4, v)) {
                        stop = true;
                        break;
                    }
                    AddHatchPoint(p, {v[0], v[1]}, 0);
                    AddHatchPoint(p, {v[2], v[3]}, 0);
                } else if (type == 2) {
                    if (!cur.Next(6, v)) {
                        stop = true;
                        break;
                    }
                    const double sweep = ArcSweep(v[3], v[4]) * DegToRad;
                    // A clockwise edge stores its angles mirrored, so both the start and the sweep
                    // change sign. Angles 0 to 90 with the flag at 0 run from 0 to -90 degrees.
                    const double start = v[5] != 0 ? v[3] * DegToRad : -v[3] * DegToRad;
                    for (const TPt& q :
                         ArcToPolyline({v[0], v[1]}, v[2], start, v[5] != 0 ? sweep : -sweep, 0.01))
                        AddHatchPoint(p, q, 0);
                } else {
                    sink.Unsupported("HATCH");
                    return;
                }
            }
        }
        // Edges that meet end to start bring the first point back at the end; the ring is closed anyway.
        if (p.Pts.size() > 1 && PtDist(p.Pts.back(), p.Pts.front()) < 1e-9) {
            p.Pts.pop_back();
            p.Zs.pop_back();
            p.Bulges.pop_back();
        }
        if (p.Pts.size() > 2) {
            DropFlatBulges(p);
            EmitPrim(p, frame, inh, sink, "HATCH");
        }
        // When the data ended early, the points read so far have still been sent if they enclose
        // an area; only the paths after it are given up.
        if (stop) return;
    }
}

void EmitPrim(TDxfPrim& p, const TDxfXform& m, const TDxfInh& inh, TPrimSink& sink, std::string_view name) {
    const double s = XfMeanScale(m);
    const double tol = s != 0 ? sink.ArcDeviation / s : sink.ArcDeviation;
    // An uneven scale or a shear turns a circle into an ellipse, which neither a radius nor a
    // bulge can describe. Curves are therefore cut into chords first, while the points are still
    // in the entity's own frame, with the tolerance converted to that frame.
    if (!XfIsSimilarity(m)) {
        if (p.Kind == pkCircle || p.Kind == pkArc)
            ArcToChords(p, tol);
        else if ((p.Kind == pkPolyline || p.Kind == pkFill) && !p.Bulges.empty())
            DensifyBulges(p, tol, &sink.ArcPoints);
    }
    // The planar transform does not touch heights, so they are scaled separately. A ZScale of 1,
    // zero or less leaves them as they are.
    if (sink.ZScale > 0 && sink.ZScale != 1) {
        p.Z *= sink.ZScale;
        for (double& z : p.Zs) z *= sink.ZScale;
    }
    // A negative determinant means the transform mirrors. The turning direction is then reversed:
    // bulges change sign and arcs swap their ends.
    const bool mirror = XfDeterminant(m) < 0;
    switch (p.Kind) {
    case pkPoint:
    case pkPolyline:
    case pkFill:
        for (TPt& q : p.Pts) q = XfApply(m, q);
        if (mirror)
            for (double& b : p.Bulges) b = -b;
        break;
    case pkCircle:
    case pkArc: {
        p.Center = XfApply(m, p.Center);
        p.Radius *= s;
        if (p.Kind == pkArc) {
            // g is the direction the X axis takes after the transform. Mirrored, an angle t
            // becomes g - t, so start and end change places to keep the arc counterclockwise.
            // Flipping X gives g = 180, and an arc from 0 to 90 becomes 90 to 180.
            const double g = std::atan2(m.d, m.a) * RadToDeg;
            if (mirror) {
                const double start = p.StartAngle;
                p.StartAngle = g - p.EndAngle;
                p.EndAngle = g - start;
            } else {
                p.StartAngle += g;
                p.EndAngle += g;
            }
        }
        break;
    }
    case pkText: {
        if (!p.Pts.empty()) p.Pts[0] = XfApply(m, p.Pts[0]);
        const double r = p.Rotation * DegToRad;
        // The angle is found by sending the baseline's direction through the transform, which also
        // works for mirrored and uneven ones. Only the position, angle and height change, so the
        // letters themselves are never mirrored.
        const TPt dir = XfApplyVector(m, {std::cos(r), std::sin(r)});
        p.Rotation = std::atan2(dir.Y, dir.X) * RadToDeg;
        p.Height *= s;
        break;
    }
    default:
        break;
    }
    sink.Prim(p, inh, name);
}
