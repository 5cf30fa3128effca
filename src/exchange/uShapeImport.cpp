/*
 * Reads shapefiles and GeoPackages into a map, either a fresh one or the one that is open.
 * ImportShapes loads all sources first and then lets a TShapeImporter take them one by one, point
 * sources before the others, so that lines and polygons can attach to points already present. For
 * each record the importer finds or creates a layer, builds the objects and fills their
 * attributes. Line and polygon vertices are map points looked up through a grid of cells, which
 * must therefore know each point of the map before the first ring is built. Column names, layer
 * and field mapping are kept per source and reset by ImportSource.
 */
#include "exchange/uShapeImport.h"

#include "model/uErrors.h"
#include "model/uGeometry.h"
#include "model/uImportTemplate.h"
#include "model/uLayerAssign.h"
#include "model/uText.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// CreateSourceLayer picks by the number of layers already there, modulo 8: with 9 layers the new
// one gets entry 1.
const char* const LayerColors[8] = {"#000000", "#C00000", "#0000C0", "#008000",
                                    "#C08000", "#800080", "#008080", "#404040"};

bool IsGpkgPath(const std::string& path) {
    return path.size() >= 5 && SameTextAscii(std::string_view(path).substr(path.size() - 5), ".gpkg");
}

// Result order follows the paths. ReadGeoPackage gets the array itself to append to, so the number
// of sources need not equal the number of paths.
TShpFileArray ReadSources(const std::vector<std::string>& paths) {
    TShpFileArray sources;
    for (const std::string& path : paths) {
        if (IsGpkgPath(path)) {
            ReadGeoPackage(sources, path);
            continue;
        }
        auto file = std::make_unique<TShpFile>();
        OpenShapefile(*file, path);
        sources.push_back(std::move(file));
    }
    return sources;
}

bool IsPointLike(TShapeClass cls) {
    return cls == scPoint || cls == scMultiPoint;
}

// Automatic field filling stays off for the import and comes back on however it ends.
std::string PointBinding(const std::string& column) {
    const std::string c = UpperAscii(column);
    if (c == "PONTSZAM" || c == "PSZ") return "point.no";
    if (c == "PONTKOD" || c == "KOD") return "point.code";
    if (c == "LEIRAS" || c == "DESC") return "point.desc";
    if (c == "MAGASSAG" || c == "MAG") return "point.z";
    return {};
}

// Whether a value under this name would set a point's height: a table field bound to it, or the
// fixed column of the export where the table has no field of that name.
bool SetsPointHeight(const TTableDef* table, const std::string& name) {
    const TFieldDef* def = table ? table->FieldByName(name) : nullptr;
    return def ? def->bind == "point.z" : name == "MAGASSAG";
}

// The one table field that the test gives for a column, nullptr when none or several do.
template <class F> const TFieldDef* OnlyField(const TTableDef& table, F&& matches) {
    const TFieldDef* only = nullptr;
    for (const auto& fd : table.Fields)
        if (matches(fd->name)) {
            // A second match makes the choice ambiguous, and no mapping is better than filling the
            // wrong field.
            if (only) return nullptr;
            only = fd.get();
        }
    return only;
}

// The table field a column fills: the one of its name; else, for a name cut by the dBASE limit of
// 10 characters, the one field that begins with it; else the one field whose name the export's
// folding (KÖZTERÜLET to KOZTERULET) turns into the column's name, or, for a cut name, into one that
// begins with it. Letter case is ignored throughout.
const TFieldDef* MappedField(const TTableDef& table, const std::string& column) {
    if (const TFieldDef* def = table.FieldByName(column)) return def;
    // A name of 10 bytes may be complete or cut, so the exact match above goes first. "TULAJDONOS"
    // finds TULAJDONOS_NEVE here, but not if the table also has TULAJDONOS_CIME.
    const bool cut = column.size() >= 10;
    if (cut)
        if (const TFieldDef* def =
                OnlyField(table, [&](const std::string& name) { return StartsTextAscii(column, name); }))
            return def;
    return OnlyField(table, [&](const std::string& name) {
        const std::string folded = FoldDbfFieldName(name);
        return SameTextAscii(folded, column) || (cut && StartsTextAscii(column, folded));
    });
}

} // namespace

void InitShapeImportOptions(TShapeImportOptions& options) {
    options = TShapeImportOptions();
}

// Point shapes also suit text and symbol layers, since both are stored as a single position. A
// missing layer and the null or unknown classes are refused.
bool LayerAcceptsShapeClass(const TLayerDef* layer, TShapeClass cls) {
    if (!layer) return false;
    const TLayerGeom g = layer->geometry;
    if (IsPointLike(cls)) return g == lgAny || g == lgPoint || g == lgText || g == lgSymbol;
    if (cls == scPolyline) return g == lgAny || g == lgLine;
    if (cls == scPolygon) return g == lgAny || g == lgPolygon;
    return false;
}

// Tells whether ring a lies in ring b, judged by a single point, so the rings are expected not to
// cross. Vertices within 0.0001 of b's border say nothing and are passed over; a hole that starts
// at a corner of b is thus decided by a later vertex.
bool RingInsideRing(const TPtArray& a, const TPtArray& b) {
    for (const TPt& p : a)
        if (DistPtPolyline(p, b, true) > 0.0001) return PointInPolygon(p, b);
    // All vertices of a are on the border of b, so the middle of a's first edge decides.
    if (a.size() < 2) return false;
    return PointInPolygon(TPt{(a[0].X + a[1].X) / 2, (a[0].Y + a[1].Y) / 2}, b);
}

TShapeImporter::TShapeImporter(TMapDoc& doc) : Doc(doc) {}

TShapeImporter::~TShapeImporter() = default;

// Coordinates far outside any map are clamped so that the cell never overflows.
int64_t TShapeImporter::CellOf(double v) const {
    const double c = std::floor(v / CellSize);
    // Written as a negation so that NaN, for which each comparison is false, ends here too. The
    // limit of 4e18 also leaves room for the step to neighbouring cells within 64 bits.
    if (!(c > -4e18)) return static_cast<int64_t>(-4e18);
    if (c > 4e18) return static_cast<int64_t>(4e18);
    return static_cast<int64_t>(c);
}

// Unsigned, so that the product wraps instead of overflowing at EOV coordinates with a fine cell.
uint64_t TShapeImporter::GridKey(int64_t cellX, int64_t cellY) const {
    // At X 650000 and a cell of 0.0001 the column is 6.5e9 and the product about 1.3e19, beyond
    // the signed range. Two cells may share a key after wrapping; that only adds candidates,
    // because FindOrCreatePoint measures the real distance.
    return static_cast<uint64_t>(cellX) * 2000000011ull + static_cast<uint64_t>(cellY);
}

void TShapeImporter::AddToGrid(TMapPoint* p) {
    // The grid keeps a plain pointer to an object the document owns, filed under its position at
    // this moment. The point must be neither moved nor deleted while the importer is at work.
    Grid[GridKey(CellOf(p->X), CellOf(p->Y))].push_back(p);
}

// Returns the id of the nearest point within the tolerance, or of a new one. A point that is found
// stays as it is: the height and layer passed in are used only for a new point.
int32_t TShapeImporter::FindOrCreatePoint(TPt p, bool hasZ, double z, int32_t layerNo) {
    const int64_t cx = CellOf(p.X), cy = CellOf(p.Y);
    // The small margin keeps a distance equal to the tolerance from being lost to rounding.
    const double limit = Options.Tolerance + 0.000000001;
    TMapPoint* best = nullptr;
    double bestDist = 0;
    // A cell is never narrower than the tolerance, so the search covers the point's own cell and
    // the eight around it. A neighbour just across a cell border would be missed otherwise.
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy) {
            const auto it = Grid.find(GridKey(cx + dx, cy + dy));
            if (it == Grid.end()) continue;
            for (TMapPoint* q : it->second) {
                const double d = std::hypot(q->X - p.X, q->Y - p.Y);
                if (d <= limit && (!best || d <= bestDist)) {
                    best = q;
                    bestDist = d;
                }
            }
        }
    if (best) return best->Id;
    auto np = std::make_unique<TMapPoint>();
    np->X = p.X;
    np->Y = p.Y;
    np->HasZ = hasZ;
    np->Z = hasZ ? z : 0;
    np->Layer = Doc.VertexLayerFor(layerNo);
    Doc.ApplyLayerDefaults(np.get());
    auto* added = static_cast<TMapPoint*>(Doc.AddObject(std::move(np)));
    // Filed at once, so that the next vertex at this place, in the same ring or another one,
    // reuses the point.
    AddToGrid(added);
    ++Result.VertexPoints;
    return added->Id;
}

TIdArray TShapeImporter::BuildIdRing(const TPtArray& pts, const TDoubleArr& zs, int32_t layerNo,
                                     bool closed) {
    // Heights are used only when there is exactly one for each vertex; with any other count the
    // new points get none.
    const bool useZ = !zs.empty() && zs.size() == pts.size();
    TIdArray ids;
    for (size_t i = 0; i < pts.size(); ++i) {
        const int32_t id = FindOrCreatePoint(pts[i], useZ, useZ ? zs[i] : 0, layerNo);
        // Neighbouring vertices that fell onto one point would give an edge of zero length, so the
        // id is taken once. The list can therefore be shorter than pts, and callers check its
        // size.
        if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    // Shapefile rings repeat their first vertex at the end while the rings built here do not: A B
    // C A is stored as A B C. Lines skip this step, so a closed line keeps its last vertex.
    if (closed)
        while (ids.size() > 1 && ids.back() == ids.front()) ids.pop_back();
    return ids;
}

// One above the highest number in use, so gaps are not filled: layers 3 and 7 give 8, and an empty
// template gives 1.
int32_t TShapeImporter::NextLayerNo() const {
    int32_t n = 0;
    for (const auto& l : Doc.Template->Layers) n = std::max(n, l->no);
    return std::max(n + 1, 1);
}

// Keeps ASCII letters, digits and underscores and turns every other byte into "_", so an accented
// letter of two UTF-8 bytes leaves two. "2024" becomes "T_2024", and "T_2024_2" if that id is
// taken.
std::string TShapeImporter::UniqueTableId(const std::string& name) const {
    std::string base;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        base.push_back(c < 0x80 && (std::isalnum(c) || c == '_') ? ch : '_');
    }
    if (base.empty() || std::isdigit(static_cast<unsigned char>(base[0]))) base = "T_" + base;
    std::string id = base;
    for (int32_t n = 2; Doc.Template->TableByName(id); ++n) id = base + "_" + std::to_string(n);
    return id;
}

// Gives the layer for the vertices of imported lines and polygons. An existing unnumbered point
// layer is used when there is one; otherwise a layer is made and set as the default point layer,
// which is also counted in the result.
int32_t TShapeImporter::EnsureVertexLayer() {
    if (const int32_t no = Doc.UnnumberedPointLayer(); no >= 0) return no;
    auto l = std::make_unique<TLayerDef>();
    l->no = NextLayerNo();
    l->name = "Töréspontok";
    l->geometry = lgPoint;
    l->export_ = "none";
    l->textStyle = Doc.Template->TextStyles.empty() ? std::string() : Doc.Template->TextStyles[0]->id;
    l->pointLabels = "none";
    l->pointNo = "-";
    // Taken before the move below, after which l is empty.
    const int32_t no = l->no;
    Doc.Template->Layers.push_back(std::move(l));
    ++Result.Layers;
    Doc.DefPointLayer = no;
    return no;
}

// Provides the layer for records of the current source that have no layer of their own, and stores
// it in SourceLayer so that it is made once per source. Needs Source and SourceFieldNames to be
// set.
TLayerDef* TShapeImporter::CreateSourceLayer(TShapeClass cls) {
    TTemplate& t = *Doc.Template;
    const std::string name = Source->SourceName();
    auto sameName = [&](const std::string& n) {
        return std::find_if(t.Layers.begin(), t.Layers.end(),
                            [&](const auto& l) { return SameTextAscii(l->name, n); });
    };
    // When importing back into a map, a layer with the source's name is reused if it accepts the
    // geometry. If it does not, a new layer is made with a number added, as in "Utak (2)".
    if (Mode == imByRetegId)
        if (const auto it = sameName(name); it != t.Layers.end() && LayerAcceptsShapeClass(it->get(), cls))
            return SourceLayer = it->get();
    std::string unique = name;
    for (int32_t n = 2; sameName(unique) != t.Layers.end(); ++n) unique = fmt::format("{} ({})", name, n);
    const bool hasText = Source->FieldIndex("SZOVEG") >= 0;
    auto l = std::make_unique<TLayerDef>();
    l->no = NextLayerNo();
    l->name = unique;
    // A point source with a SZOVEG column is taken for texts, the form in which the export writes
    // them.
    l->geometry = cls == scPolyline ? lgLine : cls == scPolygon ? lgPolygon : hasText ? lgText : lgPoint;
    l->export_ = "none";
    l->color = static_cast<int32_t>(HexToColor(LayerColors[t.Layers.size() % 8], 0));
    l->textStyle = t.TextStyles.empty() ? std::string() : t.TextStyles[0]->id;
    if (!t.LineTypeByName("folytonos")) l->lineType.clear();
    // The pointer is taken before ownership moves to the template. The layer stays at its address
    // even when EnsureVertexLayer adds another one and the list of owners is reallocated.
    TLayerDef* layer = l.get();
    t.Layers.push_back(std::move(l));
    ++Result.Layers;
    if (cls == scPolyline || cls == scPolygon) layer->vertexLayer = EnsureVertexLayer();
    if (!Source->Fields.empty()) {
        auto table = std::make_unique<TTableDef>();
        table->id = UniqueTableId(layer->name);
        table->name = layer->name;
        for (size_t c = 0; c < Source->Fields.size(); ++c) {
            const TDbfField& f = Source->Fields[c];
            const std::string& name = SourceFieldNames[c];
            // These two columns become the text and angle of the object itself. With fields of
            // these names in the table, ApplyRecordAttributes would store the values as table data
            // instead.
            if (layer->geometry == lgText && (SameTextAscii(name, "SZOVEG") || SameTextAscii(name, "SZOG")))
                continue;
            auto fd = std::make_unique<TFieldDef>();
            fd->name = name;
            fd->type = f.Type == 'N' || f.Type == 'F' ? (f.Decimals > 0 ? ftDouble : ftInteger) : ftString;
            if (layer->geometry == lgPoint) fd->bind = PointBinding(name);
            // A bound field is kept as a string even where the column is numeric.
            if (!fd->bind.empty()) fd->type = ftString;
            table->Fields.push_back(std::move(fd));
        }
        layer->table = table->id;
        t.Tables.push_back(std::move(table));
    }
    return SourceLayer = layer;
}

// Picks the layer of one record: the one named by RETEG_ID if it exists and accepts the geometry,
// else the layer of the source. The latter is created on first need, so a source whose records all
// find their own layer adds none.
TLayerDef* TShapeImporter::LayerForRecord(int32_t record, TShapeClass cls) {
    const int32_t col = Source->FieldIndex("RETEG_ID");
    if (Mode == imByRetegId && col >= 0 && static_cast<size_t>(record) < Source->RowCount()) {
        // An empty or unreadable value gives -1 and leads to the source's layer without a message;
        // only a number that cannot be followed is reported.
        const int32_t v = StrToIntDef(Source->ValueText(record, col, SourceCodePage), -1);
        if (v >= 0) {
            TLayerDef* layer = Doc.Template->LayerByNo(v);
            if (layer && LayerAcceptsShapeClass(layer, cls)) {
                ++Result.ByRetegId;
                return layer;
            }
            Messages.push_back(
                fmt::format("{}: a(z) {}. RETEG_ID ({}) szerinti réteg nincs, vagy nem fogadja a "
                            "geometriát",
                            Source->DisplayName(), record + 1, v));
        }
    }
    return SourceLayer ? SourceLayer : CreateSourceLayer(cls);
}

// Copies one attribute row to an object. The object's layer must be set already, because its table
// decides where each column goes.
void TShapeImporter::ApplyRecordAttributes(TMapObject* obj, int32_t record) {
    if (record < 0 || static_cast<size_t>(record) >= Source->RowCount()) return;
    const TTableDef* table = Doc.TableOf(obj);
    // Records of one source can land on layers with different tables, so the mapping is rebuilt
    // when the table changes. The flag is needed beside the pointer because null is also a real
    // case, an object without a table.
    if (!FieldMapValid || table != CachedTable) {
        FieldMap.clear();
        for (const std::string& column : SourceFieldNames) {
            const TFieldDef* def = table ? MappedField(*table, column) : nullptr;
            FieldMap.push_back(def ? def->name : column);
        }
        CachedTable = table;
        FieldMapValid = true;
    }
    auto* text = dynamic_cast<TTextEnt*>(obj);
    auto* symbol = dynamic_cast<TSymbolEnt*>(obj);
    auto* point = dynamic_cast<TMapPoint*>(obj);
    for (size_t c = 0; c < FieldMap.size(); ++c) {
        const std::string value = Source->ValueText(record, static_cast<int32_t>(c), SourceCodePage);
        const std::string& name = FieldMap[c];
        if (value.empty()) {
            // The export writes a point without height with Z 0 and an empty height column, so
            // the empty column, not the geometry, tells that the point has none.
            if (point && SetsPointHeight(table, name)) {
                point->HasZ = false;
                point->Z = 0;
            }
            // Apart from the height, an empty cell changes nothing, so defaults the object already
            // has are kept.
            continue;
        }
        // The fixed column names have their special meaning only where the table has no field of
        // that name; a real field takes the value through SetFieldValue.
        if (!table || !table->FieldByName(name)) {
            double angle = 0;
            if (text && name == "SZOVEG") {
                text->Text = UnescapeNewlines(value);
                continue;
            }
            // An angle that cannot be read as a number is not lost: it falls through and is stored
            // as an ordinary value.
            if ((text || symbol) && name == "SZOG" && TryStrToFloatInv(value, angle)) {
                (text ? text->Angle : symbol->Angle) = angle;
                continue;
            }
            // The fixed columns the export writes where no field is bound to the point's own values.
            if (point && name == "PONTSZAM") {
                Doc.SetPointNo(point, value);
                continue;
            }
            if (point && name == "PONTKOD") {
                Doc.SetPointCode(point, value);
                continue;
            }
            if (point && name == "LEIRAS") {
                Doc.SetPointDesc(point, value);
                continue;
            }
            double z = 0;
            if (point && name == "MAGASSAG" && TryStrToFloatInv(value, z)) {
                point->Z = z;
                point->HasZ = true;
                continue;
            }
            // The value is looked up as a symbol code first and as an id second. If neither is
            // known, the symbol keeps what it has and the value is not stored.
            if (symbol && name == "JELKULCS") {
                if (const TSymbol* s = Doc.Template->SymbolWithCode(value))
                    symbol->Sym = s->id;
                else if (Doc.Template->SymbolById(value))
                    symbol->Sym = value;
                continue;
            }
        }
        Doc.SetFieldValue(obj, name, value);
    }
}

// Makes one object for each point of the shape, so a multipoint of three gives three objects with
// the same attributes. ImportRecord has made sure that the first part exists. Nothing is merged
// here: a point is created even where another one already stands.
void TShapeImporter::ImportPoints(const TShpShape& shape, int32_t record, TLayerDef* layer) {
    TLayerGeom g = layer->geometry;
    // A layer open to any geometry leaves the choice to the columns; the text column goes before
    // the symbol column.
    if (g == lgAny)
        g = Source->FieldIndex("SZOVEG") >= 0     ? lgText
            : Source->FieldIndex("JELKULCS") >= 0 ? lgSymbol
                                                  : lgPoint;
    const TPtArray& pts = shape.Parts[0];
    for (size_t i = 0; i < pts.size(); ++i) {
        const bool hasZ = shape.HasZ && !shape.ZParts.empty() && i < shape.ZParts[0].size();
        const double z = hasZ ? shape.ZParts[0][i] : 0;
        if (g == lgText) {
            auto t = std::make_unique<TTextEnt>();
            t->X = pts[i].X;
            t->Y = pts[i].Y;
            t->HAlign = 1;
            t->VAlign = 1;
            t->Layer = layer->no;
            ApplyRecordAttributes(Doc.AddObject(std::move(t)), record);
            ++Result.Texts;
        } else if (g == lgSymbol) {
            auto s = std::make_unique<TSymbolEnt>();
            s->X = pts[i].X;
            s->Y = pts[i].Y;
            s->HasZ = hasZ;
            s->Z = z;
            s->Layer = layer->no;
            ApplyRecordAttributes(Doc.AddObject(std::move(s)), record);
            ++Result.Symbols;
        } else {
            auto p = std::make_unique<TMapPoint>();
            p->X = pts[i].X;
            p->Y = pts[i].Y;
            p->HasZ = hasZ;
            p->Z = z;
            p->Layer = layer->no;
            auto* added = static_cast<TMapPoint*>(Doc.AddObject(std::move(p)));
            ApplyRecordAttributes(added, record);
            // Defaults come after the attributes and only while the point has no symbol, so they
            // do not replace one set by the record.
            if (added->Sym.empty()) Doc.ApplyLayerDefaults(added);
            // From here on, line and polygon vertices at this place use the imported point, with
            // its number and code.
            AddToGrid(added);
            ++Result.Points;
        }
    }
}

// Sorts the rings of a record into outer rings and holes by nesting alone, without regard to their
// direction, and makes one polygon per outer ring. With nested areas of 100, 36 and 4 the first is
// an outer ring, the second its hole, and the third an island that becomes a polygon of its own.
// Each polygon gets the record's attributes.
bool TShapeImporter::ImportPolygon(const TShpShape& shape, int32_t record, TLayerDef* layer) {
    namespace bgi = boost::geometry::index;
    using TIndexBox = boost::geometry::model::box<boost::geometry::model::d2::point_xy<double>>;
    const size_t n = shape.Parts.size();
    std::vector<double> area(n);
    for (size_t i = 0; i < n; ++i) {
        area[i] = std::fabs(PolygonArea(shape.Parts[i]));
        // NaN would break the ordering that the sort relies on; as 0 the ring goes to the end and
        // is dropped as too small.
        if (!std::isfinite(area[i])) area[i] = 0;
    }
    // Largest first, rings of one area in their file order.
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return area[a] > area[b]; });
    enum { rkDropped, rkOuter, rkHole };
    std::vector<int> kind(n, rkDropped);
    std::vector<size_t> outerOf(n, 0);
    // Each ring's container is the smallest earlier ring (the first of equal ones) that holds it.
    // Only rings whose boxes meet can hold one another, so an index of the boxes of the rings kept
    // so far gives the candidates; the value is the ring's place in the order.
    bgi::rtree<std::pair<TIndexBox, size_t>, bgi::rstar<16>> kept;
    std::vector<std::pair<TIndexBox, size_t>> near;
    const auto boxOf = [&](size_t i) {
        // The boxes are widened a little so that rings which only touch still count as candidates.
        const TBBox b = BoxInflate(BoxOfPoints(shape.Parts[i]), 0.001);
        return TIndexBox({b.MinX, b.MinY}, {b.MaxX, b.MaxY});
    };
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        if (shape.Parts[i].size() < 3 || area[i] < 1e-12) continue;
        const TIndexBox box = boxOf(i);
        near.clear();
        kept.query(bgi::intersects(box), std::back_inserter(near));
        // Later places hold smaller areas, so the smallest candidates are tested first.
        std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        size_t container = n;
        for (const auto& hit : near) {
            const size_t c = order[hit.second];
            // After a hit the search goes on only among rings of equal area. If places 1 and 2
            // both have area 20 and hold the ring, place 1 is the final choice, and a larger ring
            // at place 0 ends the loop.
            if (container < n && area[c] > area[container]) break;
            if (RingInsideRing(shape.Parts[i], shape.Parts[c])) container = c;
        }
        // Only a ring directly inside an outer ring is a hole. One inside a hole, or inside
        // nothing, starts a new polygon.
        if (container < n && kind[container] == rkOuter) {
            kind[i] = rkHole;
            outerOf[i] = container;
        } else {
            kind[i] = rkOuter;
        }
        // Inserted after its own search, so a ring meets only rings that precede it in the order
        // and never itself.
        kept.insert({box, k});
    }
    std::vector<std::vector<size_t>> holesOf(n);
    for (size_t h = 0; h < n; ++h)
        if (kind[h] == rkHole) holesOf[outerOf[h]].push_back(h);
    const TDoubleArr noZ;
    auto zOf = [&](size_t i) -> const TDoubleArr& {
        return shape.HasZ && i < shape.ZParts.size() ? shape.ZParts[i] : noZ;
    };
    bool any = false;
    for (const size_t i : order) {
        if (kind[i] != rkOuter) continue;
        TIdArray outer = BuildIdRing(shape.Parts[i], zOf(i), layer->no, true);
        // Merging vertices by tolerance can leave fewer than three points; the polygon is then
        // dropped together with its holes.
        if (outer.size() < 3) continue;
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Layer = layer->no;
        poly->Rings.push_back(std::move(outer));
        for (const size_t h : holesOf[i]) {
            TIdArray hole = BuildIdRing(shape.Parts[h], zOf(h), layer->no, true);
            if (hole.size() >= 3) poly->Rings.push_back(std::move(hole));
        }
        ApplyRecordAttributes(Doc.AddObject(std::move(poly)), record);
        ++Result.Polygons;
        any = true;
    }
    return any;
}

// Imports one record of the class the source announces. Null shapes, shapes of another class and
// deleted rows are counted as skipped before a layer is looked up, so they never cause one to be
// created.
void TShapeImporter::ImportRecord(int32_t record, TShapeClass cls) {
    const TShpShape& shape = Source->ShapeAt(static_cast<size_t>(record), Scratch);
    const bool deleted = Source->RowDeleted(static_cast<size_t>(record));
    if (ShapeClassOf(static_cast<int32_t>(shape.ShapeType)) != cls || shape.Parts.empty() || deleted) {
        ++Result.Skipped;
        return;
    }
    TLayerDef* layer = LayerForRecord(record, cls);
    bool created = false;
    if (IsPointLike(cls)) {
        ImportPoints(shape, record, layer);
        created = !shape.Parts[0].empty();
    } else if (cls == scPolyline) {
        // Each part becomes a polyline of its own with the same attributes, so one record can
        // raise the count by several.
        for (size_t k = 0; k < shape.Parts.size(); ++k) {
            const TDoubleArr noZ;
            TIdArray ids =
                BuildIdRing(shape.Parts[k], shape.HasZ && k < shape.ZParts.size() ? shape.ZParts[k] : noZ,
                            layer->no, false);
            if (ids.size() < 2) continue;
            auto line = CreateByKind(okPolyline);
            auto* poly = static_cast<TPolyEnt*>(line.get());
            poly->Layer = layer->no;
            poly->Rings.push_back(std::move(ids));
            ApplyRecordAttributes(Doc.AddObject(std::move(line)), record);
            ++Result.Polylines;
            created = true;
        }
    } else if (cls == scPolygon) {
        created = ImportPolygon(shape, record, layer);
    }
    // A record counts as skipped only if not a single object came of it, for example when all its
    // parts shrank to one point.
    if (!created) ++Result.Skipped;
}

// Runs all records of one source. The importer keeps a pointer to the source, which must live
// until the call ends.
void TShapeImporter::ImportSource(const TShpFile& source) {
    ++Result.Sources;
    Source = &source;
    // Must be known before the field names are read, since they are decoded with it. A positive
    // option overrides the detected code page.
    SourceCodePage = Options.CodePage > 0 ? Options.CodePage : source.DetectCodePage();
    SourceFieldNames.clear();
    for (size_t c = 0; c < source.Fields.size(); ++c)
        SourceFieldNames.push_back(source.FieldName(static_cast<int32_t>(c), SourceCodePage));
    // The layer and field mapping of the previous source must not carry over: its columns and
    // their order may differ.
    SourceLayer = nullptr;
    FieldMapValid = false;
    CachedTable = nullptr;
    const TShapeClass cls = ShapeClassOf(source.ShapeType);
    if (cls == scNull || cls == scOther) {
        Result.Skipped += static_cast<int32_t>(source.RecordCount());
        Messages.push_back(fmt::format("{}: nem kezelt alakzattípus ({}), kihagyva", source.DisplayName(),
                                       ShapeTypeName(source.ShapeType)));
        return;
    }
    if (!source.HasAttributes)
        Messages.push_back(fmt::format("{}: a .dbf állomány hiányzik, az attribútumok nem olvashatók be",
                                       source.DisplayName()));
    else if (source.RowCount() != source.RecordCount())
        Messages.push_back(fmt::format("{}: az alakzatok ({}) és az attribútumsorok ({}) száma eltér",
                                       source.DisplayName(), source.RecordCount(), source.RowCount()));
    for (size_t r = 0; r < source.RecordCount(); ++r) ImportRecord(static_cast<int32_t>(r), cls);
    if (source.Skipped > 0) {
        Result.Skipped += source.Skipped;
        Messages.push_back(fmt::format("{}: {} rekord üres vagy nem kezelt geometriájú, kihagyva",
                                       source.DisplayName(), source.Skipped));
    }
    // In a new map, a source without usable records still leaves its layer and table behind, so
    // its structure is not lost.
    if (NewMap && !SourceLayer) CreateSourceLayer(cls);
}

// Entry point of the import. The result is filled in at the end, so it stays empty if an exception
// ends the run.
void ImportShapes(TShapeImportResult& result, TMapDoc& doc, const std::vector<std::string>& paths,
                  int32_t mode, const TShapeImportOptions& options) {
    result = TShapeImportResult();
    // All sources are read before the map is touched; if one cannot be opened, the exception
    // leaves the map as it was, even in new map mode.
    const TShpFileArray sources = ReadSources(paths);
    TShapeImporter imp(doc);
    imp.Options = options;
    imp.Options.Tolerance = std::max(options.Tolerance, 0.0);
    // A tolerance of 0 is allowed, but the cell size is a divisor in CellOf and needs a lower
    // bound.
    imp.CellSize = std::max(imp.Options.Tolerance, 0.0001);
    imp.Mode = mode;
    imp.NewMap = mode == imNewMap;
    if (imp.NewMap) {
        doc.Clear();
        TTemplate& t = *doc.Template;
        t.SetDefaults();
        t.name = !paths.empty() && IsGpkgPath(paths[0]) ? "GeoPackage import" : "Shape import";
        t.description = paths.empty() ? std::string() : std::filesystem::path(paths[0]).filename().string();
        AddImportBaseItems(t);
    } else {
        // Existing points go into the grid first, so that imported lines and polygons connect to
        // them instead of doubling them.
        for (const auto& o : doc.Objects)
            if (auto* p = dynamic_cast<TMapPoint*>(o.get())) imp.AddToGrid(p);
    }
    {
        // Holds for this block only, so it has ended before the default layers are picked.
        TAutoFillOff pause(doc);
        // Two passes over the sources, points first. In the reverse order the lines would create
        // plain vertices, and the imported points would then be added on top of them. Within a
        // pass the order of the paths is kept.
        for (const bool pointPass : {true, false})
            for (const auto& s : sources)
                if (IsPointLike(ShapeClassOf(s->ShapeType)) == pointPass) imp.ImportSource(*s);
    }
    if (imp.NewMap) doc.PickDefaultLayers();
    doc.SetModified(true);
    result = imp.Result;
    for (const std::string& m : imp.Messages) result.Messages += m + "\r\n";
}

// Tells whether at least one record names an existing layer in RETEG_ID. It reads the sources in
// full, as the import does, but does not check whether that layer would accept the geometry.
bool ShapesMatchMapLayers(const TMapDoc& doc, const std::vector<std::string>& paths) {
    const TShpFileArray sources = ReadSources(paths);
    for (const auto& s : sources) {
        const int32_t col = s->FieldIndex("RETEG_ID");
        if (col < 0) continue;
        const int32_t cp = s->DetectCodePage();
        // The first match is enough. Values that are not numbers are looked up as -1.
        for (size_t r = 0; r < s->RowCount(); ++r)
            if (doc.Template->LayerByNo(StrToIntDef(s->ValueText(static_cast<int32_t>(r), col, cp), -1)))
                return true;
    }
    return false;
}
