/*
 * Turns map objects into a tab-separated table of WKT and attribute values, and turns such a table
 * or bare WKT back into map objects. Writing first keeps the objects that have a WKT, then gathers
 * their columns, then computes the cells, so that empty columns are known before the header goes
 * out. Reading has two steps: ParseWkt fills a TWktData without touching a map, and PasteWktTable
 * picks a layer for each geometry and hands it to one TWktPaster. Row ties a geometry to its line
 * in Values, so the two must stay aligned. The paster keeps one point lookup and two sets of used
 * identifiers for the whole paste.
 */
#include "exchange/uWktTable.h"
#include "model/uErrors.h"

#include "model/uPointLookup.h"
#include "model/uText.h"
#include "model/uThreads.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>
#include <optional>
#include <unordered_set>

namespace {

const char* const GeomColumn = "wkt_geom";
const char* const GeobjIdField = "GEOBJ_ID";

// An ordinary or empty cell goes out unchanged; a"b becomes "a""b".
std::string QuoteCell(const std::string& s) {
    if (s.find_first_of("\t\r\n\"") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

std::string CornerText(TPt p) {
    return FormatFloatInv(p.X, 3) + " " + FormatFloatInv(p.Y, 3);
}

// A null layer counts as not "eing", so callers pass the result of LayerOf unchecked.
bool IsEingLayer(const TLayerDef* layer) {
    return layer && SameTextAscii(layer->export_, "eing");
}

// The table's columns: names taken once, letter case ignored.
class TColumns {
public:
    // Seen holds the folded name, Names the spelling met first, in order of arrival.
    // CopyObjectsAsWktTable relies on that order: the names it adds first get the lowest indexes.
    void Add(const std::string& name) {
        if (Seen.insert(FoldCaseUnicode(name)).second) Names.push_back(name);
    }
    std::vector<std::string> Names;

private:
    std::unordered_set<std::string> Seen;
};

std::string CellValue(TMapDoc& doc, const TMapObject* obj, const std::string& column, size_t index,
                      bool eing) {
    // The three "eing" columns are known by index, not by name; this holds because they are added
    // to an empty TColumns before any other.
    if (eing && index < 3) {
        // In a mixed selection the objects of other layers leave these three cells empty.
        if (!IsEingLayer(doc.LayerOf(obj))) return {};
        if (index == 0) {
            // A GEOBJ_ID of 123 gives "fid-123"; an object with Id 57 and a blank GEOBJ_ID gives
            // "fid-uj-57".
            const std::string id = Trim(doc.GetFieldValue(obj, GeobjIdField));
            return id.empty() ? "fid-uj-" + IntToStr(obj->Id) : "fid-" + id;
        }
        const TBBox b = doc.ObjectBounds(obj);
        return index == 1 ? CornerText({b.MinX, b.MinY}) : CornerText({b.MaxX, b.MaxY});
    }
    const TTableDef* table = doc.TableOf(obj);
    // The columns are the union over all copied objects, so an object may well be asked for one it
    // lacks; that gives an empty cell.
    if ((table && table->FieldByName(column)) || obj->Attrs.IndexOfName(column) >= 0)
        return doc.GetFieldValue(obj, column);
    return {};
}

// Cells of a table, quoted parts taken literally; a row of one blank cell is no row.
std::vector<std::vector<std::string>> SplitTable(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    // Cell and row are cleared after the move because a moved-from string or vector has no
    // specified content. A line of one TAB has two cells and so stays a row.
    auto endRow = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        if (!(row.size() == 1 && Trim(row[0]).empty())) rows.push_back(std::move(row));
        row.clear();
    };
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const char c = text[i];
        // A quote opens a quoted part only while the cell is still empty. Text after the closing
        // quote is appended to the same cell by the plain branch.
        if (c == '"' && cell.empty()) {
            i = ReadQuotedPart(text, i, cell);
        } else if (c == '\t') {
            row.push_back(std::move(cell));
            cell.clear();
            ++i;
        } else if (c == '\n') {
            endRow();
            ++i;
        } else if (c == '\r') {
            // Dropping CR makes CR LF and a bare LF end a row alike. A lone CR ends nothing: a,
            // CR, b reads as "ab".
            ++i;
        } else {
            // The cell's plain run in one piece: a quote inside a cell is a plain character.
            size_t end = i + 1;
            while (end < n && text[end] != '\t' && text[end] != '\n' && text[end] != '\r') ++end;
            cell.append(text, i, end - i);
            i = end;
        }
    }
    // Stores a last row that has no line end. After a final line end this is one blank cell, which
    // endRow drops, so empty text gives no rows at all.
    endRow();
    return rows;
}

bool LayerAdmits(const TLayerDef& layer, int32_t kind) {
    switch (kind) {
    case okPoint:
        return layer.geometry == lgAny || layer.geometry == lgPoint;
    case okPolyline:
        return layer.geometry == lgAny || layer.geometry == lgLine;
    case okPolygon:
        return layer.geometry == lgAny || layer.geometry == lgPolygon;
    // Arcs and circles have no layer geometry of their own here, so only an unrestricted layer
    // takes them.
    default:
        return layer.geometry == lgAny;
    }
}

// One call of PasteWktTable: the identifier sets and the points it made.
class TWktPaster {
public:
    TWktPaster(TMapDoc& doc, const TWktData& data, TPointLookup* lookup, const TMapDoc* source,
               const TPointLookup* sourceLookup)
        : Doc(doc), NoIndex(doc), Data(data), Source(source), SourceLookup(sourceLookup) {
        if (!lookup) {
            // A lookup of our own keeps vertex reuse from scanning the whole map for every vertex; it is
            // filled in list order, so among equally near points it names the one a scan would.
            OwnLookup.emplace(doc);
            // Lookup now points into this object, so the paster must stay where it was
            // constructed.
            lookup = &*OwnLookup;
        }
        Lookup = lookup;
    }

    // Adds at most one object to result. A poly or arc that collapses adds none, and the paste
    // goes on with the next geometry.
    void Paste(const TWktGeom& g, int32_t layer, TMapObjArray& result) {
        switch (g.Kind) {
        case okPoint:
            // A point geometry makes a new point even where one already stands; only vertices
            // reuse existing points.
            result.push_back(NewPoint(g.Rings[0][0], layer, layer, g.Row));
            break;
        case okPolyline:
        case okPolygon:
            if (TMapObject* o = PastePoly(g, layer)) result.push_back(o);
            break;
        case okCircle:
        case okArc:
            if (TMapObject* o = PasteArc(g, layer)) result.push_back(o);
            break;
        default:
            break;
        }
    }

private:
    // The point lies on layer but takes its point code from codeLayer. The two differ for
    // vertices, which lie on the vertex layer and are coded after the object they belong to. A row
    // of -1 means no attribute values.
    TMapPoint* NewPoint(const TWktVertex& v, int32_t layer, int32_t codeLayer, int32_t row) {
        auto p = std::make_unique<TMapPoint>();
        p->X = v.X;
        p->Y = v.Y;
        if (v.HasZ) {
            p->Z = v.Z;
            p->HasZ = true;
        }
        p->Layer = layer;
        Doc.ApplyLayerDefaults(p.get());
        Doc.ApplyLayerPointCode(p.get(), codeLayer);
        // The document owns the object from here on; pt is a plain pointer to it.
        auto* pt = static_cast<TMapPoint*>(Doc.AddObject(std::move(p)));
        RowValues(pt, row);
        if (Source) {
            const TMapPoint* from = SourceLookup ? SourceLookup->NearestPoint({v.X, v.Y}, 0.001)
                                                 : Source->NearestPoint({v.X, v.Y}, 0.001, 0);
            if (from) Doc.CopyPointData(pt, Source, from);
        }
        if (!pt->No.empty()) Doc.NotePointNo(pt->No);
        Doc.AfterObjectChanged(pt, false);
        Doc.NotePointNo(pt->No);
        // Once built, the set is not refreshed from the map, so the new number has to be entered
        // here or a later row could take it again. While the set is unbuilt nothing is lost, as
        // building it scans this point too.
        if (PointNos && !pt->No.empty()) PointNos->insert(pt->No);
        // From now on a vertex within 0.001 finds this point, so neighbouring polygons of one
        // paste share their common corners.
        Lookup->AddPoint(pt);
        return pt;
    }

    // A reused point is left as it is: the vertex's height is not written to it.
    int32_t VertexId(const TWktVertex& v, int32_t objLayer) {
        if (TMapPoint* p = Lookup->NearestPoint({v.X, v.Y}, 0.001)) return p->Id;
        return NewPoint(v, Doc.VertexLayerFor(objLayer), objLayer, -1)->Id;
    }

    // Takes back the points of a failed ring or arc. Count must be the size of Doc.Objects before
    // the first VertexId call, since everything from that index on is removed; reused points lie
    // below it and stay. The identifier sets may name removed points, so they are dropped and
    // TakeNew builds them again when needed.
    void RemoveAddedSince(size_t count) {
        TMapObjArray added;
        for (size_t i = count; i < Doc.Objects.size(); ++i) added.push_back(Doc.Objects[i].get());
        if (added.empty()) return;
        Doc.RemoveObjects(added);
        GeobjIds.reset();
        PointNos.reset();
    }

    // The caller sets layer and geometry first. The row's values are written before
    // AfterObjectChanged, so that call already sees them.
    TMapObject* Finish(std::unique_ptr<TMapObject> obj, int32_t row) {
        Doc.ApplyLayerDefaults(obj.get());
        TMapObject* o = Doc.AddObject(std::move(obj));
        RowValues(o, row);
        Doc.AfterObjectChanged(o, false);
        return o;
    }

    TMapObject* PastePoly(const TWktGeom& g, int32_t layer) {
        auto poly = std::make_unique<TPolyEnt>(g.Kind);
        poly->Layer = layer;
        const bool closed = g.Kind == okPolygon;
        for (size_t r = 0; r < g.Rings.size(); ++r) {
            // Taken anew for each ring, so a failing hole gives back its own points and not those
            // of the rings before it.
            const size_t count = Doc.Objects.size();
            TIdArray ids;
            ids.reserve(g.Rings[r].size());
            for (const TWktVertex& v : g.Rings[r]) ids.push_back(VertexId(v, layer));
            ids = NormalizeRing(ids, closed);
            // Vertices closer than 0.001 can resolve to the same point, so a ring long enough in
            // the text may be too short by now. Hence the check on ids, not on parsed vertices.
            if (!RingIsValid(ids, closed)) {
                RemoveAddedSince(count);
                // Without an outer ring the holes mean nothing: Rings stays empty and nullptr is
                // returned below. A bad hole is merely skipped.
                if (r == 0) break;
                continue;
            }
            if (closed) {
                // The direction is judged from the map points the ring really uses, as a reused
                // point can lie slightly off the parsed vertex.
                TPtArray pts;
                pts.reserve(ids.size());
                for (int32_t id : ids) {
                    const TMapPoint* p = Doc.FindPointById(id);
                    pts.push_back({p->X, p->Y});
                }
                // Outer rings run clockwise, holes counter-clockwise.
                if (IsClockwise(pts) != (r == 0)) std::reverse(ids.begin(), ids.end());
            }
            poly->Rings.push_back(std::move(ids));
        }
        if (poly->Rings.empty()) return nullptr;
        return Finish(std::move(poly), g.Row);
    }

    TMapObject* PasteArc(const TWktGeom& g, int32_t layer) {
        const TWktRing& v = g.Rings[0];
        auto arc = std::make_unique<TArcEnt>(g.Kind);
        arc->Layer = layer;
        if (g.Kind == okCircle) {
            // The second vertex serves only for the radius and makes no point: centre 0 0 with 3 4
            // on the circle gives 5.
            arc->Radius = std::hypot(v[1].X - v[0].X, v[1].Y - v[0].Y);
            arc->Pts = {VertexId(v[0], layer)};
            return Finish(std::move(arc), g.Row);
        }
        double bulge = 0;
        // Tested before any point is made, so a refusal here leaves nothing to remove. The middle
        // vertex only shapes the bulge and gets no point.
        if (!BulgeThrough3Points({v[0].X, v[0].Y}, {v[1].X, v[1].Y}, {v[2].X, v[2].Y}, bulge)) return nullptr;
        const size_t count = Doc.Objects.size();
        const int32_t a = VertexId(v[0], layer);
        const int32_t b = VertexId(v[2], layer);
        // Both ends fell on one map point, which leaves no chord to bend.
        if (a == b) {
            RemoveAddedSince(count);
            return nullptr;
        }
        arc->Pts = {a, b};
        arc->Bulge = bulge;
        return Finish(std::move(arc), g.Row);
    }

    // Fills the object's table fields from its data row. Row is -1 for vertex points and bare WKT,
    // which then keep their defaults. Empty cells and columns unknown to the table are passed
    // over, so they do not wipe a default.
    void RowValues(TMapObject* obj, int32_t row) {
        if (row < 0 || row >= static_cast<int32_t>(Data.Values.size())) return;
        const TTableDef* table = Doc.TableOf(obj);
        if (!table) return;
        const std::vector<std::string>& values = Data.Values[static_cast<size_t>(row)];
        for (size_t f = 0; f < Data.Fields.size() && f < values.size(); ++f) {
            const std::string& value = values[f];
            const TFieldDef* def = table->FieldByName(Data.Fields[f]);
            if (value.empty() || !def) continue;
            const bool geobjId = SameTextAscii(def->name, GeobjIdField);
            // System fields are not taken from a table, with GEOBJ_ID as the one exception.
            if (def->system && !geobjId) continue;
            // When several geometries come from one row, the first object to get here takes the
            // GEOBJ_ID and the others go without it, while ordinary values are set on each.
            if (geobjId && !TakeNew(GeobjIds, value, obj, false)) continue;
            if (def->bind == "point.no" && dynamic_cast<TMapPoint*>(obj) &&
                !TakeNew(PointNos, value, obj, true))
                continue;
            Doc.SetFieldValue(obj, def->name, value);
        }
    }

    // True when value was not yet used, and then it is. The set of the other objects' values is
    // built on first need.
    bool TakeNew(std::optional<std::unordered_set<std::string>>& set, const std::string& value,
                 const TMapObject* self, bool pointNos) {
        if (!set) {
            set.emplace();
            for (const auto& o : Doc.Objects) {
                // The object is already in the document when its values are set; counting its own
                // value as used would refuse it.
                if (o.get() == self) continue;
                if (pointNos) {
                    if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()); p && !p->No.empty())
                        set->insert(p->No);
                } else if (std::string id = Doc.GetFieldValue(o.get(), GeobjIdField); !id.empty()) {
                    set->insert(std::move(id));
                }
            }
        }
        // Checks and claims in one step: of two rows with number 12 only the first gets it.
        return set->insert(value).second;
    }

    TMapDoc& Doc;
    // New points are numbered by the map: each number is looked up once for the whole paste.
    TPointNoIndexScope NoIndex;
    // Held by reference, so the parsed data must outlive the paster.
    const TWktData& Data;
    const TMapDoc* Source;
    const TPointLookup* SourceLookup;
    std::optional<TPointLookup> OwnLookup;
    TPointLookup* Lookup = nullptr;
    // Unset means not built yet or dropped by RemoveAddedSince, not that no value is used.
    std::optional<std::unordered_set<std::string>> GeobjIds;
    std::optional<std::unordered_set<std::string>> PointNos;
};

} // namespace

void CopyObjectsAsWktTable(std::string& text, TMapDoc& doc, const TMapObjArray& objs, int32_t& count) {
    count = 0;
    std::vector<std::pair<TMapObject*, std::string>> kept;
    bool eing = false;
    for (TMapObject* obj : objs) {
        std::string wkt = ObjectToWkt(doc, obj);
        if (wkt.empty()) continue;
        eing = eing || IsEingLayer(doc.LayerOf(obj));
        kept.emplace_back(obj, std::move(wkt));
    }
    TColumns columns;
    // These must come first, as CellValue knows them by index.
    if (eing)
        for (const char* n : {"gml_id", "lowerCorner", "upperCorner"}) columns.Add(n);
    for (const auto& [obj, wkt] : kept) {
        if (const TTableDef* table = doc.TableOf(obj))
            for (const auto& f : table->Fields) columns.Add(f->name);
        for (int32_t i = 0; i < obj->Attrs.Count(); ++i) {
            const std::string name = obj->Attrs.Name(i);
            if (!name.empty() && !SameTextAscii(name, "JOGI_VEDETT")) columns.Add(name);
        }
    }
    // Values object by object; a column nobody fills is left out.
    std::vector<std::vector<std::string>> cells(kept.size());
    // A column counts as used when any row fills it, so all cells are computed before the header
    // is written.
    std::vector<bool> used(columns.Names.size());
    for (size_t k = 0; k < kept.size(); ++k) {
        cells[k].reserve(columns.Names.size());
        for (size_t c = 0; c < columns.Names.size(); ++c) {
            cells[k].push_back(CellValue(doc, kept[k].first, columns.Names[c], c, eing));
            if (!cells[k].back().empty()) used[c] = true;
        }
    }
    // Replaces whatever text held. With nothing to copy the result is the header line alone and
    // count is 0.
    text = GeomColumn;
    for (size_t c = 0; c < columns.Names.size(); ++c)
        if (used[c]) text += '\t' + QuoteCell(columns.Names[c]);
    text += "\r\n";
    for (size_t k = 0; k < kept.size(); ++k) {
        text += kept[k].second;
        for (size_t c = 0; c < columns.Names.size(); ++c)
            if (used[c]) text += '\t' + QuoteCell(cells[k][c]);
        text += "\r\n";
        ++count;
    }
}

bool ParseWkt(const std::string& text, TWktData& data, std::string& error) {
    data = {};
    error.clear();
    // Without a line end lf is npos and substr takes the whole text. The first line matters for a
    // table of geometries only, which holds no TAB.
    const size_t lf = text.find('\n');
    const bool table = text.find('\t') != std::string::npos ||
                       SameTextAscii(Trim(std::string_view(text).substr(0, lf)), GeomColumn);
    if (!table) {
        TWktParser parser;
        try {
            parser.ParseText(text);
        } catch (const EWkt& e) {
            error = ExceptionText(e);
            return false;
        }
        data.Geoms = std::move(parser.Geoms);
    } else {
        const auto rows = SplitTable(text);
        // Every row SplitTable returns has at least one cell, so rows[0][0] exists. Without a
        // header the first cell of each row is read as WKT and the others are ignored.
        const bool header = !rows.empty() && SameTextAscii(Trim(rows[0][0]), GeomColumn);
        if (header)
            for (size_t c = 1; c < rows[0].size(); ++c) data.Fields.push_back(Trim(rows[0][c]));
        const size_t first = header ? 1 : 0;
        const size_t count = rows.size() - first;
        // Sized before the parallel part, so no block resizes Values and each writes only its own
        // rows. A short row leaves empty strings; surplus cells are dropped.
        if (header) data.Values.assign(count, std::vector<std::string>(data.Fields.size()));
        // The rows are read in blocks on all cores; the blocks' geometries join in row order, and
        // the first failing row's error is the one reported, as a reading row by row would.
        struct TBlock {
            TWktGeomArray Geoms;
            bool Failed = false;
            std::string Error;
        };
        constexpr size_t BlockRows = 512;
        // Rounds up: 1000 rows make 2 blocks, 0 rows make none and end in the error below.
        std::vector<TBlock> blocks((count + BlockRows - 1) / BlockRows);
        RunChunks(blocks.size(), UsableCores(), [&](size_t b) {
            TWktParser parser;
            for (size_t i = b * BlockRows; i < std::min(count, (b + 1) * BlockRows); ++i) {
                const std::vector<std::string>& cells = rows[first + i];
                // Set before ParseText, which stamps it on the geometries. One parser serves the
                // whole block and collects its geometries in row order.
                parser.Row = header ? static_cast<int32_t>(i) : -1;
                if (header) {
                    std::vector<std::string>& values = data.Values[i];
                    for (size_t c = 1; c < cells.size() && c <= values.size(); ++c) values[c - 1] = cells[c];
                }
                try {
                    parser.ParseText(cells[0]);
                } catch (const EWkt& e) {
                    blocks[b].Failed = true;
                    // The number counts from 1 with the header included: under a header the first
                    // data row, i = 0, is row 2.
                    blocks[b].Error = fmt::format("{}. sor: {}", first + i + 1, ExceptionText(e));
                    // Ends this block only; the other blocks' results are judged after the run.
                    return;
                }
            }
            blocks[b].Geoms = std::move(parser.Geoms);
        });
        size_t geoms = 0;
        // Blocks are checked in row order and before any geometry is moved, so a failure returns
        // empty data.
        for (TBlock& b : blocks) {
            if (b.Failed) {
                data = {};
                error = std::move(b.Error);
                return false;
            }
            geoms += b.Geoms.size();
        }
        data.Geoms.reserve(geoms);
        for (TBlock& b : blocks) std::move(b.Geoms.begin(), b.Geoms.end(), std::back_inserter(data.Geoms));
    }
    // Text can be read without error and still give nothing, for example a lone TIN.
    if (data.Geoms.empty()) {
        data = {};
        error = "nincs benne geometria";
        return false;
    }
    return true;
}

int32_t WktRowLayer(const TMapDoc& doc, const TWktData& data, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(data.Geoms.size())) return -1;
    const TWktGeom& g = data.Geoms[static_cast<size_t>(index)];
    // Bare WKT has Row -1 and so names no layer.
    if (g.Row < 0 || g.Row >= static_cast<int32_t>(data.Values.size())) return -1;
    for (size_t f = 0; f < data.Fields.size(); ++f) {
        if (!SameTextAscii(data.Fields[f], "RETEG_ID")) continue;
        const auto& values = data.Values[static_cast<size_t>(g.Row)];
        int32_t no = 0;
        // The first RETEG_ID column decides alone: when its value is no number, later columns of
        // that name are not tried.
        if (f >= values.size() || !TryStrToInt(Trim(values[f]), no)) return -1;
        const TLayerDef* layer = doc.Template->LayerByNo(no);
        return layer && !layer->locked && LayerAdmits(*layer, g.Kind) ? no : -1;
    }
    return -1;
}

TMapObjArray PasteWktTable(TMapDoc& doc, const TWktData& data, int32_t pointLayer, int32_t lineLayer,
                           int32_t polygonLayer, int32_t arcLayer, TPointLookup* lookup,
                           const TMapDoc* source, const TPointLookup* sourceLookup) {
    TMapObjArray result;
    // Each object made asks for its layer and table several times.
    const TTemplate::TLookupScope lookups(*doc.Template);
    TWktPaster paster(doc, data, lookup, source, sourceLookup);
    for (size_t i = 0; i < data.Geoms.size(); ++i) {
        const TWktGeom& g = data.Geoms[i];
        int32_t layer = WktRowLayer(doc, data, static_cast<int32_t>(i));
        if (layer == -1) {
            // The row names no usable layer, so the caller's choice for the kind applies; circles
            // and arcs share arcLayer.
            layer = g.Kind == okPoint      ? pointLayer
                    : g.Kind == okPolyline ? lineLayer
                    : g.Kind == okPolygon  ? polygonLayer
                                           : arcLayer;
        }
        if (layer == -1) continue;
        paster.Paste(g, layer, result);
    }
    return result;
}

TMapObjArray PasteWktGeometries(TMapDoc& doc, const TWktGeomArray& geoms, int32_t pointLayer,
                                int32_t lineLayer, int32_t polygonLayer, int32_t arcLayer,
                                TPointLookup* lookup, const TMapDoc* source,
                                const TPointLookup* sourceLookup) {
    // Fields and Values stay empty, so a Row left in the geometries from an earlier table finds
    // neither layer nor attributes.
    TWktData data;
    data.Geoms = geoms;
    return PasteWktTable(doc, data, pointLayer, lineLayer, polygonLayer, arcLayer, lookup, source,
                         sourceLookup);
}
