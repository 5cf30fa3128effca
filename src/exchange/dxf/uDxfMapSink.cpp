/*
 * Turns the primitives and block inserts of the entity walk into objects of a map document. Pass 1
 * takes the point objects and pass 2 the rest, in that order, so that line vertices can join
 * points already placed. Lines, arcs and circles hold ids of map points, which come from
 * FindOrCreatePoint and the shared PointGrid. Text styles and symbols are added to the template
 * when first needed and then reused. What cannot be placed is counted by message, and checks on
 * the pass keep an entity from being counted twice.
 */
#include "exchange/dxf/uDxfMapSink.h"

#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uTemplateSymbology.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <tuple>

// Order keeps the messages as they first appeared, with their counts, and Index holds the position
// of each one. Adding A, B, A leaves (A, 2), (B, 1). The positions stay valid only as long as
// entries of Order are neither removed nor reordered.
void TCountedMessages::Add(const std::string& msg) {
    auto [it, fresh] = Index.emplace(msg, Order.size());
    if (fresh)
        Order.emplace_back(msg, 1);
    else
        ++Order[it->second].second;
}

int32_t TCountedMessages::CountOf(const std::string& msg) const {
    auto it = Index.find(msg);
    return it == Index.end() ? 0 : Order[it->second].second;
}

TMapSink::TMapSink(TDxfImport* owner, TMapDoc* doc) : TPrimSink(owner), Doc(doc) {
    // Makes WalkEntity check each kind against the import settings before anything reaches this
    // sink.
    KindFilter = true;
}

TMapSink::~TMapSink() = default;

// Raises both the count of this message and the total of skipped entities. AddWarning leaves the
// total alone, because an entity with a warning is still imported.
void TMapSink::AddSkipped(const std::string& msg) {
    SkippedMsgs.Add(msg);
    ++Result.Skipped;
}

void TMapSink::AddWarning(const std::string& msg) {
    WarningMsgs.Add(msg);
}

// Returns -1 for a layer that is not imported, and callers then skip the entity. The name is
// looked up in upper case, so the keys of LayerMap must be upper case too.
int32_t TMapSink::LayerNo(const TDxfInh& inh) const {
    auto it = LayerMap.find(UpperAscii(inh.Layer));
    return it == LayerMap.end() ? -1 : it->second;
}

namespace {
bool IsPointObject(const TDxfPrim& p) {
    return p.Kind == pkPoint;
}
} // namespace

// The cell width is worked out from MergeTol at this moment, so the tolerance has to be set before
// the call.
void TMapSink::ResetPointGrid(size_t expected) {
    // Four tolerances a cell: the search square (two tolerances wide) then meets one to four cells.
    PointGrid.Reset(std::max(4 * (MergeTol + 1e-9), GridCell), expected);
}

// Each map point this sink makes must be entered here, otherwise later vertices cannot find it and
// a second point appears in the same place.
void TMapSink::AddGridPoint(TMapPoint* pt) {
    PointGrid.Add(pt, {pt->X, pt->Y});
}

TMapPoint* TMapSink::FindOrCreatePoint(TPt p, double z, int32_t layer) {
    // The rule: every point within the tolerance in the nine GridCell cells around p's cell is a
    // candidate; one off the vertex layer beats one on it, then the nearer wins, and at equal
    // distance the one met first going through the nine cells column by column (each cell in the
    // order its points came). PointGrid's wider cells only narrow the search.
    const double tol = MergeTol + 1e-9, lim = tol * tol;
    const int64_t cx = ClampedCellNo(p.X, GridCell), cy = ClampedCellNo(p.Y, GridCell);
    TMapPoint* best = nullptr;
    double bestDist = 0;
    bool bestOnVertexLayer = false;
    int64_t bestCi = 0, bestCj = 0;
    uint32_t bestNo = 0;
    PointGrid.ForEachNear(p, tol, [&](const TMergeEntry& e, uint32_t no) {
        const double dx = e.X - p.X, dy = e.Y - p.Y;
        const double d = dx * dx + dy * dy; // squared: the order is the same
        if (d > lim) return;
        const int64_t ci = ClampedCellNo(e.X, GridCell) - cx, cj = ClampedCellNo(e.Y, GridCell) - cy;
        if (ci < -1 || ci > 1 || cj < -1 || cj > 1) return;
        // Without a vertex layer no candidate counts as a mere vertex, and distance alone decides.
        // With one, an ordinary point 0.009 away beats a vertex point 0.001 away, provided both
        // are within the tolerance.
        const bool onVertex = VertexLayer >= 0 && e.Point->Layer == VertexLayer;
        bool better;
        if (!best)
            better = true;
        else if (onVertex != bestOnVertexLayer)
            better = !onVertex;
        else if (d != bestDist)
            better = d < bestDist;
        else
            better = std::tie(ci, cj, no) < std::tie(bestCi, bestCj, bestNo);
        if (!better) return;
        best = e.Point;
        bestDist = d;
        bestOnVertexLayer = onVertex;
        bestCi = ci;
        bestCj = cj;
        bestNo = no;
    });
    // A found point is used as it is: it keeps its own position, layer and height, even if the
    // vertex asked for had another height.
    if (best) return best;
    auto pt = std::make_unique<TMapPoint>();
    pt->X = p.X;
    pt->Y = p.Y;
    // New vertices gather on the vertex layer if there is one, otherwise they join the layer of
    // the line that needs them.
    pt->Layer = VertexLayer >= 0 ? VertexLayer : layer;
    // A height of practically zero is taken as no height, so flat drawings do not produce points
    // with a height of 0.
    if (Owner->Options.KeepZ && std::fabs(z) > 1e-9) {
        pt->Z = z;
        pt->HasZ = true;
    }
    auto* made = static_cast<TMapPoint*>(Doc->AddObject(std::move(pt)));
    AddGridPoint(made);
    ++Result.VertexPoints;
    return made;
}

// Writes only what differs from the entity's layer, so objects that follow their layer get no
// attributes and change along with it. The object needs no place in the document yet; callers
// style it before adding it.
void TMapSink::WriteEntityStyle(TMapObject* obj, const TDxfInh& inh) const {
    if (!Owner->Options.EntityStyles) return;
    const TDxfLayer* L = Owner->Dxf.FindLayer(inh.Layer);
    const TColor layerColor = !L ? 0 : (L->TrueColor < 0 ? AciToRgb(L->Color) : DxfTrueColor(L->TrueColor));
    bool hasColor = false;
    TColor color = 0;
    // A true colour wins over the index. Of the indices only 1 to 255 are colours; 0 and 256 refer
    // to the block or the layer and leave nothing to write.
    if (inh.TrueColor < 0) {
        if (inh.Color >= 1 && inh.Color <= 255) {
            hasColor = true;
            color = AciToRgb(inh.Color);
        }
    } else {
        hasColor = true;
        color = DxfTrueColor(inh.TrueColor);
    }
    if (hasColor && ColorToHex(color) != ColorToHex(layerColor)) obj->SetAttrValue("SZIN", ColorToHex(color));

    const std::string t = UpperAscii(inh.LineType);
    if (!t.empty() && t != "BYLAYER" && t != "BYBLOCK" && (!L || t != UpperAscii(L->LineType))) {
        if (t == "CONTINUOUS") {
            obj->SetAttrValue("VONALTIPUS", "folytonos");
        } else {
            // A line type without an entry in LineTypeMap is left out, and the object then follows
            // its layer.
            auto it = LineTypeMap.find(t);
            if (it != LineTypeMap.end()) obj->SetAttrValue("VONALTIPUS", it->second);
        }
    }
    // Weights are stored in hundredths of a millimetre, so 35 is written as 0.35. Negative values
    // are references such as "by layer" and are not written.
    if (inh.LineWeight >= 0 && (!L || inh.LineWeight != L->LineWeight))
        obj->SetAttrValue("VASTAGSAG", FormatFloatInv(inh.LineWeight / 100.0, 2));
}

void TMapSink::Prim(TDxfPrim& p, const TDxfInh& inh, std::string_view entityName) {
    // Pass 1 lets only points through and the other pass everything else. As this comes before the
    // layer check, an entity on a skipped layer is counted just once.
    if ((Pass == 1) != IsPointObject(p)) return;
    const int32_t layer = LayerNo(inh);
    if (layer < 0) {
        AddSkipped("kihagyott réteg");
        return;
    }
    const TDxfImportOptions& o = Owner->Options;
    switch (p.Kind) {
    case pkPoint: {
        if (p.Pts.empty()) return;
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.Pts[0].X;
        pt->Y = p.Pts[0].Y;
        pt->Layer = layer;
        if (o.KeepZ && std::fabs(p.Z) > 1e-9) {
            pt->Z = p.Z;
            pt->HasZ = true;
        }
        WriteEntityStyle(pt.get(), inh);
        AddGridPoint(static_cast<TMapPoint*>(Doc->AddObject(std::move(pt))));
        ++Result.Points;
        break;
    }
    case pkPolyline:
        if (!p.Bulges.empty()) {
            // A polygon ring can hold only point ids, so a closed outline that is to become a
            // polygon has its arcs cut into chords, as does each one when arcs are not wanted.
            // Otherwise the polyline is split into straight runs and real arcs.
            if (!o.BulgeArcs || (p.Closed && o.ClosedAsPolygon)) {
                DensifyBulges(p, ArcDeviation, &ArcPoints);
            } else {
                SplitBulgedPolyline(p, layer, inh);
                return;
            }
        }
        if (p.Pts.size() < 2)
            AddSkipped("egypontos vonallánc");
        else
            AddPolyline(p.Pts, p.Zs, p.Closed, layer, inh);
        break;
    case pkCircle:
        AddCircle(p.Center, p.Radius, p.Z, layer, inh);
        break;
    case pkArc:
        AddArc(p.Center, p.Radius, p.StartAngle, p.EndAngle, p.Z, layer, inh);
        break;
    case pkText: {
        if (Trim(p.Text).empty()) {
            AddSkipped("üres felirat");
            return;
        }
        auto t = std::make_unique<TTextEnt>();
        if (!p.Pts.empty()) {
            t->X = p.Pts[0].X;
            t->Y = p.Pts[0].Y;
        }
        t->Text = p.Text;
        double a = NormAngle360(p.Rotation);
        // Rounding can leave an angle a hair below 360, which would show as a full turn instead of
        // 0.
        if (a > 359.999999999) a = 0;
        t->Angle = a;
        t->HAlign = p.HAlign;
        t->VAlign = p.VAlign;
        t->Just = p.Just;
        t->Layer = layer;
        t->Style = TextStyleFor(p.Style, p.Height);
        // Tallies each style per layer under a key made of the layer number, a bar and the style
        // id.
        StyleUse.Add(std::to_string(layer) + "|" + t->Style);
        WriteEntityStyle(t.get(), inh);
        Doc->AddObject(std::move(t));
        ++Result.Texts;
        break;
    }
    case pkFill:
        AddSkipped(std::string(entityName) + " (kitöltés)");
        break;
    default:
        break;
    }
}

// Collects straight segments in a run and closes it whenever an arc comes. Four points of an open
// line with a bulge on the second segment give a polyline 0-1, an arc 1-2 and a polyline 2-3. The
// pieces stay connected because their ends meet in the same map points.
void TMapSink::SplitBulgedPolyline(const TDxfPrim& p, int32_t layer, const TDxfInh& inh) {
    TPtArray run;
    std::vector<double> runZ;
    const size_t n = p.Pts.size();
    auto zAt = [&](size_t i) { return i < p.Zs.size() ? p.Zs[i] : 0.0; };
    auto finish = [&] {
        if (run.size() > 1) AddPolyline(run, runZ, false, layer, inh);
        run.clear();
        runZ.clear();
    };
    // A closed line has one more segment, from the last point back to the first, which the modulo
    // below provides. Fewer than two points have no segment.
    const size_t segs = n < 2 ? 0 : (p.Closed ? n : n - 1);
    for (size_t i = 0; i < segs; ++i) {
        const size_t k = (i + 1) % n;
        const double bulge = i < p.Bulges.size() ? p.Bulges[i] : 0;
        TPt c;
        double r = 0, s = 0, w = 0;
        if (std::fabs(bulge) > 1e-9 && BulgeToArc(p.Pts[i], p.Pts[k], bulge, c, r, s, w)) {
            // A run that holds anything already ends at this point. The repeated entry has no
            // effect, because AddPolyline drops an id equal to the one before it.
            if (!run.empty()) {
                run.push_back(p.Pts[i]);
                runZ.push_back(zAt(i));
                finish();
            }
            const double sd = s * 180 / std::numbers::pi, wd = w * 180 / std::numbers::pi;
            // AddArc expects counterclockwise angles, so a negative sweep swaps the ends: a start
            // of 90 with a sweep of -90 becomes an arc from 0 to 90.
            if (wd > 0)
                AddArc(c, r, sd, sd + wd, zAt(i), layer, inh);
            else
                AddArc(c, r, sd + wd, sd, zAt(i), layer, inh);
        } else {
            if (run.empty()) {
                run.push_back(p.Pts[i]);
                runZ.push_back(zAt(i));
            }
            run.push_back(p.Pts[k]);
            runZ.push_back(zAt(k));
        }
    }
    // The last straight run has no arc after it to close it.
    finish();
}

void TMapSink::AddPolyline(const TPtArray& pts, const std::vector<double>& zs, bool closed, int32_t layer,
                           const TDxfInh& inh) {
    TIdArray ids;
    ids.reserve(pts.size() + 1);
    for (size_t i = 0; i < pts.size(); ++i) {
        // Different vertices can merge into the same map point, so an id equal to the previous one
        // is dropped; it would make a segment without length.
        const int32_t id = FindOrCreatePoint(pts[i], i < zs.size() ? zs[i] : 0.0, layer)->Id;
        if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    // A line that returns to its start is closed even without the flag: ids 5, 6, 7, 5 become the
    // ring 5, 6, 7. More than three ids are required, so that 5, 6, 5 stays a line going out and
    // back.
    if (ids.size() > 3 && ids.back() == ids.front()) {
        ids.pop_back();
        closed = true;
    }
    if (ids.size() < 2) {
        AddSkipped("nulla hosszú vonal");
        return;
    }
    std::unique_ptr<TPolyEnt> obj;
    if (closed && ids.size() > 2 && Owner->Options.ClosedAsPolygon) {
        obj = std::make_unique<TPolyEnt>(okPolygon);
        ++Result.Polygons;
    } else {
        obj = std::make_unique<TPolyEnt>(okPolyline);
        // A polygon closes its ring implicitly, but a polyline has to repeat the first point to
        // draw the last side. With only two points there is nothing to close.
        if (closed && ids.size() > 2) ids.push_back(ids.front());
        ++Result.Polylines;
    }
    obj->Rings.push_back(std::move(ids));
    obj->Layer = layer;
    WriteEntityStyle(obj.get(), inh);
    Doc->AddObject(std::move(obj));
}

void TMapSink::AddArc(TPt centre, double r, double start, double end, double z, int32_t layer,
                      const TDxfInh& inh) {
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(r > 0)) {
        AddSkipped("nulla sugarú ív");
        return;
    }
    const double sweep = ArcSweep(start, end);
    // A full turn would have both ends in one point, and two equal points cannot define an arc, so
    // it becomes a circle.
    if (sweep >= 359.999999) {
        AddCircle(centre, r, z, layer, inh);
        return;
    }
    const double a0 = start * std::numbers::pi / 180, a1 = (start + sweep) * std::numbers::pi / 180;
    const int32_t p0 =
        FindOrCreatePoint({centre.X + r * std::cos(a0), centre.Y + r * std::sin(a0)}, z, layer)->Id;
    const int32_t p1 =
        FindOrCreatePoint({centre.X + r * std::cos(a1), centre.Y + r * std::sin(a1)}, z, layer)->Id;
    // The ends of a very short or nearly full arc can fall within the merge tolerance and become
    // one point, which leaves nothing to draw.
    if (p0 == p1) {
        AddSkipped("elfajuló ív");
        return;
    }
    auto arc = std::make_unique<TArcEnt>(okArc);
    arc->Pts = {p0, p1};
    // The bulge is the tangent of a quarter of the sweep: 180 degrees give 1 and 90 give about
    // 0.414. Neither centre nor radius is kept, so the shape follows from the two points in this
    // order, and it shifts slightly if an end joined an existing point.
    arc->Bulge = std::tan(sweep * std::numbers::pi / 180 / 4);
    arc->Layer = layer;
    WriteEntityStyle(arc.get(), inh);
    Doc->AddObject(std::move(arc));
    ++Result.Arcs;
}

void TMapSink::AddCircle(TPt centre, double r, double z, int32_t layer, const TDxfInh& inh) {
    if (!(r > 0)) {
        AddSkipped("nulla sugarú kör");
        return;
    }
    auto c = std::make_unique<TArcEnt>(okCircle);
    // A circle is tied to a map point only by its centre, which may be a point that already exists
    // there. The radius is stored as a number.
    c->Pts = {FindOrCreatePoint(centre, z, layer)->Id};
    c->Radius = r;
    c->Layer = layer;
    WriteEntityStyle(c.get(), inh);
    Doc->AddObject(std::move(c));
    ++Result.Circles;
}

std::string MapFontFile(std::string_view file, std::string_view defaultFace, bool& italic, bool& bold) {
    italic = false;
    bold = false;
    const std::filesystem::path path{std::string(file)};
    const std::string base = LowerAscii(path.stem().string());
    const std::string ext = LowerAscii(path.extension().string());
    // SHX files are stroke fonts without a matching installed face, so they get the default, as
    // does a name without an extension. Both flags were cleared above and stay false on this way
    // out.
    if (base.empty() || ext == ".shx" || ext.empty()) return std::string(defaultFace);
    static const std::pair<const char*, const char*> faces[] = {{"arial", "Arial"},
                                                                {"ariali", "Arial"},
                                                                {"arialbd", "Arial"},
                                                                {"arialbi", "Arial"},
                                                                {"times", "Times New Roman"},
                                                                {"timesi", "Times New Roman"},
                                                                {"timesbd", "Times New Roman"},
                                                                {"timesbi", "Times New Roman"},
                                                                {"cour", "Courier New"},
                                                                {"couri", "Courier New"},
                                                                {"courbd", "Courier New"},
                                                                {"courbi", "Courier New"},
                                                                {"calibri", "Calibri"},
                                                                {"calibrii", "Calibri"},
                                                                {"calibrib", "Calibri"},
                                                                {"calibriz", "Calibri"},
                                                                {"arialn", "Arial Narrow"},
                                                                {"tahoma", "Tahoma"},
                                                                {"verdana", "Verdana"},
                                                                {"isocpeur", "ISOCPEUR"},
                                                                {"isocteur", "ISOCTEUR"}};
    static const char* const italics[] = {"ariali", "arialbi", "timesi",   "timesbi",
                                          "couri",  "courbi",  "calibrii", "calibriz"};
    static const char* const bolds[] = {"arialbd", "arialbi", "timesbd",  "timesbi",
                                        "courbd",  "courbi",  "calibrib", "calibriz"};
    for (const char* b : italics)
        if (base == b) italic = true;
    for (const char* b : bolds)
        if (base == b) bold = true;
    for (const auto& [b, face] : faces)
        if (base == b) return face;
    // A font missing from the table is named after its file, with a capital first letter:
    // "garamond.ttf" gives "Garamond". The first character exists because an empty name has
    // returned above.
    std::string r = base;
    r[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(r[0])));
    return r;
}

std::string TMapSink::TextStyleFor(std::string_view dxfStyle, double height) {
    const TDxfImportOptions& o = Owner->Options;
    // Converts a ground height to millimetres on paper, rounded to hundredths: 2.5 at a scale of
    // 1000 gives 2.5 mm. A result that is not positive is replaced by 2 mm on the next line.
    double mm = static_cast<double>(RoundHalfEven(height * 1000 / o.Scale * 100)) / 100;
    if (!(mm > 0)) mm = 2;
    const TDxfStyle* S = Owner->Dxf.FindStyle(dxfStyle);
    std::string name = Owner->DecodeText(S ? std::string_view(S->Name) : dxfStyle);
    if (name.empty()) name = "Standard";
    const std::string mmText = FormatFloatInv(mm, 2);
    // The height is part of the key because a map style has a fixed size, so one DXF style used at
    // two heights becomes two map styles. Heights that round to the same hundredth share one.
    const std::string key = UpperAscii(name) + "|" + mmText;
    auto it = StyleMap.find(key);
    if (it != StyleMap.end()) return it->second;

    auto ts = std::make_unique<TTextStyle>();
    ts->id = name + " " + mmText;
    ts->height = mm;
    if (S) {
        bool it2 = false, bd = false;
        if (!S->FontFamily.empty()) {
            ts->font = Owner->DecodeText(S->FontFamily);
            // The family name is known here, so the call serves only to read italic and bold from
            // the file name and its result is dropped.
            MapFontFile(Owner->DecodeText(S->FontFile), o.ShxFont, it2, bd);
        } else {
            ts->font = MapFontFile(Owner->DecodeText(S->FontFile), o.ShxFont, it2, bd);
        }
        ts->italic = it2 || (S->FontFlags & 0x1000000) != 0 || std::fabs(S->ObliqueAngle) > 0.5;
        ts->bold = bd || (S->FontFlags & 0x2000000) != 0;
    } else {
        ts->font = o.ShxFont;
    }
    if (ts->font.empty()) ts->font = "Arial";
    // The id is copied before the style is moved into the template, since ts is empty afterwards.
    const std::string id = ts->id;
    Doc->Template->TextStyles.push_back(std::move(ts));
    StyleMap.emplace(key, id);
    ++Result.TextStyles;
    return id;
}

std::string TMapSink::SymbolForBlock(TDxfBlockInfo& b) {
    if (b.SymbolDone) return b.SymbolId;
    // Marked as done before any attempt, so a block that cannot become a symbol is tried once, and
    // later inserts get the empty id at once.
    b.SymbolDone = true;
    b.SymbolId.clear();
    const TDxfImportOptions& o = Owner->Options;
    if (b.ElementCount == 0 || b.ElementCount > o.MaxSymbolElements) return std::string();
    TTemplate& tpl = *Doc->Template;
    auto sym = std::make_unique<TSymbol>();
    sym->name = Owner->DecodeText(b.Block->Name);
    sym->id = sym->name;
    // Looks for an id not yet in the template by numbering from 2: "Tree", then "Tree (2)", then
    // "Tree (3)". The visible name stays the same.
    for (int32_t n = 2; tpl.SymbolById(sym->id); ++n) sym->id = sym->name + " (" + std::to_string(n) + ")";
    sym->code = std::to_string(tpl.Symbols.size() + 1);
    // Brings block units to millimetres on paper, with the block's InsertScale included. At scale
    // 1000, with InsertScale 0.5 and UnitFactor 1, the factor is 0.5. Insert divides the same two
    // values out again when it sets the scale of a placed symbol.
    const double factor = 1000 / o.Scale * b.InsertScale * o.UnitFactor;
    TSymbolSink sink(Owner, sym.get());
    sink.ArcDeviation = 0.02;
    sink.KindFilter = false;
    sink.MaxWalkCells = std::min(sink.MaxWalkCells, DxfMaxInsertCells); // a symbol is small
    // The base point is moved to the origin before scaling, so a symbol placed at the insertion
    // point lands where the block would have been.
    const TDxfXform m = XfCompose(XfScale(factor, factor), XfTranslate(-b.Block->Base.X, -b.Block->Base.Y));
    TDxfInh inh;
    inh.Layer = "0";
    // The walk starts at depth 1, so each element is charged to this sink's small budget and
    // nested inserts count towards the depth limit.
    for (const auto& e : b.Block->Entities) WalkEntity(*Owner, *e, m, inh, 1, sink);
    if (sym->Elems.empty()) return std::string();
    b.SymbolId = sym->id;
    tpl.Symbols.push_back(std::move(sym));
    ++Result.SymbolDefs;
    return b.SymbolId;
}

namespace {
// The tag must already be trimmed and in upper case, since only the file's side is converted here.
// The first match wins, and both a missing attribute and an empty tag give an empty string.
std::string AttribValue(const TDxfImport& imp, const TDxfEntity& ins, const std::string& tag) {
    if (tag.empty()) return std::string();
    for (const auto& c : ins.Children)
        if (c->Name == "ATTRIB" && UpperAscii(Trim(c->GetStr(2, ""))) == tag)
            return std::string(Trim(imp.DecodeText(c->GetStr(1, ""))));
    return std::string();
}

bool IsPointTag(const TDxfBlockInfo& b, const std::string& t) {
    return t == b.NumberTag || t == b.CodeTag || t == b.HeightTag || t == b.DescTag;
}
} // namespace

void TMapSink::EmitAttributes(const TDxfEntity& ins, const TDxfXform& m, const TDxfInh& inh,
                              const TDxfBlockInfo* b) {
    for (const auto& c : ins.Children) {
        if (c->Name != "ATTRIB") continue;
        const std::string tag = UpperAscii(Trim(c->GetStr(2, "")));
        // Attributes that fill the number, code, height or description of a map point are not
        // repeated as texts.
        if (b && b->Mode == TDxfBlockMode::bmPoint && !tag.empty() && IsPointTag(*b, tag)) continue;
        // Attributes are placed in the same frame as the insert itself, so callers pass the outer
        // transform and not that of the block. The insert's resolved properties serve as the
        // parent, and the non-zero depth charges each text to the budget.
        if (Owner->Options.AttribTexts && Owner->KindInfoFor("ATTRIB")->Import)
            WalkEntity(*Owner, *c, m, inh, DxfMaxDepth, *this);
        else if (Pass == 2)
            AddSkipped("ATTRIB (kikapcsolva)");
    }
}

// The block's mode decides what an insert becomes. The walk brings each insert here in both
// passes, so each branch has to say which pass does the work and which one counts a skipped
// insert.
void TMapSink::Insert(const TDxfEntity& ins, const TDxfXform& m0, const TDxfInh& parent, int32_t depth) {
    TDxfInh inh;
    InheritProps(inh, ins, parent);
    TDxfBlockInfo* b = Owner->BlockInfoFor(ins.GetStr(2, ""));
    if (!b) {
        if (Pass == 2) AddSkipped("INSERT (hiányzó blokk)");
        return;
    }
    switch (b->Mode) {
    case TDxfBlockMode::bmSkip:
        if (Pass == 2) AddSkipped("INSERT (kihagyott blokk)");
        return;
    case TDxfBlockMode::bmExplode:
        // Exploding runs in both passes, because a block can hold points as well as lines. The
        // check in Prim keeps each element to its own pass.
        TPrimSink::Insert(ins, m0, parent, depth);
        EmitAttributes(ins, m0, inh, b);
        return;
    case TDxfBlockMode::bmPoint:
        // The point itself is made in pass 1, so that vertices can join it; its remaining
        // attributes are texts and wait for pass 2.
        if (Pass == 2) {
            EmitAttributes(ins, m0, inh, b);
            return;
        }
        break;
    case TDxfBlockMode::bmSymbol:
        if (Pass == 1) return;
        break;
    }
    const int32_t layer = LayerNo(inh);
    if (layer < 0) {
        AddSkipped("kihagyott réteg");
        return;
    }
    TDxfXform m;
    InsertXform(*Owner, m, ins, *b->Block, m0, 0, 0);
    // The block's base goes exactly to the insertion point, so its image is the position in the
    // map. Only the first cell of an array is used.
    const TPt pos = XfApply(m, b->Block->Base);
    const TPt dir = XfApplyVector(m, {1, 0});
    // The lengths of the transformed axes are the real scales along X and Y, with outer transforms
    // included. The warnings below do not stop the import: the object is still placed, but without
    // the mirroring, the uneven scale or the further cells.
    const double sx = std::hypot(m.a, m.d), sy = std::hypot(m.b, m.e);
    if (XfDeterminant(m) < 0) AddWarning("tükrözött blokk-beszúrás (tükrözés nélkül került át)");
    if (std::fabs(sx - sy) > std::max(sx, sy) * 1e-6) AddWarning("nem egyenletes méretarányú blokk-beszúrás");
    if (ins.GetInt(70, 1) > 1 || ins.GetInt(71, 1) > 1)
        AddWarning("tömbös blokk-beszúrás (csak az első elem került át)");
    const TDxfImportOptions& o = Owner->Options;
    // A point block with nothing drawable in it needs no symbol, so no empty one is attempted.
    const std::string symId =
        (b->Mode == TDxfBlockMode::bmPoint && b->DrawableCount < 1) ? std::string() : SymbolForBlock(*b);
    const double z30 = ins.GetFloat(30, 0);
    const bool keepZ = o.KeepZ && std::fabs(z30) > 1e-9;

    if (b->Mode == TDxfBlockMode::bmPoint) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = pos.X;
        pt->Y = pos.Y;
        pt->Layer = layer;
        pt->No = AttribValue(*Owner, ins, b->NumberTag);
        pt->Code = AttribValue(*Owner, ins, b->CodeTag);
        pt->Desc = AttribValue(*Owner, ins, b->DescTag);
        std::string h = AttribValue(*Owner, ins, b->HeightTag);
        // Heights may be written with a decimal comma, so "102,35" is read as 102.35. A readable
        // attribute wins over the Z of the insertion and is taken as it stands, while that Z is in
        // drawing units and is multiplied by UnitFactor.
        std::replace(h.begin(), h.end(), ',', '.');
        double zv = 0;
        if (!h.empty() && TryStrToFloatInv(h, zv)) {
            pt->Z = zv;
            pt->HasZ = true;
        } else if (keepZ) {
            pt->Z = z30 * o.UnitFactor;
            pt->HasZ = true;
        }
        pt->Sym = symId;
        WriteEntityStyle(pt.get(), inh);
        AddGridPoint(static_cast<TMapPoint*>(Doc->AddObject(std::move(pt))));
        ++Result.Points;
        return;
    }
    // The texts go out before the symbol is checked, so they are kept even when the block is too
    // large to become a symbol.
    EmitAttributes(ins, m0, inh, b);
    if (symId.empty()) {
        if (b->ElementCount > 0)
            AddSkipped("INSERT (túl nagy blokk: " + Owner->DecodeText(b->Block->Name) + ")");
        return;
    }
    auto s = std::make_unique<TSymbolEnt>();
    s->X = pos.X;
    s->Y = pos.Y;
    s->Sym = symId;
    s->Angle = NormAngle360(std::atan2(dir.Y, dir.X) * 180 / std::numbers::pi);
    // InsertScale and UnitFactor are already part of the symbol's size, so only the ratio is
    // stored: sx = 1 with InsertScale 0.5 and UnitFactor 1 gives 2. A ratio within 1e-9 of 1 is
    // set to exactly 1.
    double scale = b->InsertScale > 0 ? sx / (b->InsertScale * o.UnitFactor) : 1;
    if (std::fabs(scale - 1) <= 1e-9) scale = 1;
    s->Scale = scale;
    s->Layer = layer;
    if (keepZ) {
        s->Z = z30 * o.UnitFactor;
        s->HasZ = true;
    }
    WriteEntityStyle(s.get(), inh);
    Doc->AddObject(std::move(s));
    ++Result.Symbols;
}

// The walk reports an unsupported entity in each pass, so only pass 2 counts it. The same holds
// for SwitchedOff.
void TMapSink::Unsupported(std::string_view name) {
    if (Pass == 2) AddSkipped(std::string(name) + " (nem támogatott elem)");
}

void TMapSink::SwitchedOff(std::string_view name) {
    if (Pass == 2) AddSkipped(std::string(name) + " (kikapcsolva)");
}
