/*
 * Turns the objects of a map into shapefiles or feature tables, one output for each pair of layer
 * and object kind that has something to show. TExporter walks the template's layers, groups the
 * objects of a layer by ExportKindOf, and for each group builds the column list, the geometries
 * and the text rows before it settles column types and widths from the values themselves. A
 * shapefile is written as soon as its group is done, while GeoPackage writers are collected and
 * handed over together at the end of the run. Names already given out are remembered for the whole
 * run, so two groups never share an output. The free functions below the class hold the naming and
 * value rules that the class relies on.
 */
#include "exchange/uShapeExport.h"

#include "exchange/uGpkg.h"
#include "model/uGeometry.h"
#include "model/uLayerAssign.h"
#include "model/uText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>

namespace {

// Projection text in the ESRI dialect of WKT. ExportGroup passes it to WriteShapefile for maps
// whose crs is empty or EOV.
const char* const EovProjection =
    "PROJCS[\"HD72_EOV\",GEOGCS[\"GCS_HD72\",DATUM[\"D_Hungarian_1972\",SPHEROID[\"GRS_1967\",6378160.0,"
    "298.247167427]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Hotine_"
    "Oblique_"
    "Mercator_Azimuth_Center\"],PARAMETER[\"False_Easting\",650000.0],PARAMETER[\"False_Northing\",200000.0],"
    "PARAMETER[\"Scale_Factor\",0.99993],PARAMETER[\"Azimuth\",90.0],PARAMETER[\"Longitude_Of_Center\","
    "19.04857177777778],PARAMETER[\"Latitude_Of_Center\",47.14439372222222],UNIT[\"Meter\",1.0]]";

// Indexed by TExpKind, so the order must follow the enum values 0 to 4. The words become part of
// file and table names, for example "_vonal" for a line output.
const char* const KindNames[5] = {"pont", "felirat", "jelkulcs", "vonal", "poligon"};

// A column starts with the type its origin suggests and can only fall back to ctText when a value
// does not fit; Columns never moves it the other way.
enum TColumnType { ctInteger, ctDecimal, ctText };

// Flattens a value to a single line: "a\r\nb" becomes "a b", since the line feed turns into a
// space and the carriage return is dropped.
std::string OneLine(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s)
        if (c == '\n')
            out.push_back(' ');
        else if (c != '\r')
            out.push_back(c);
    return out;
}

bool ContainsText(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return SameTextUnicode(n, name); });
}

// Geometry of one object as AddShape takes it. Only points fill ZParts; for a polygon the first
// part is the outer ring and the rest are its holes.
struct TGeom {
    std::vector<TPtArray> Parts;
    std::vector<TDoubleArr> ZParts;
};

// The object's parts, or false when it has no usable geometry.
bool ObjectGeometry(const TMapDoc& doc, const TMapObject* obj, TExpKind kind, TGeom& g) {
    // The static casts rely on kind being what ExportKindOf gave for this very object; ExportGroup
    // builds its groups that way.
    switch (kind) {
    case ekPoint: {
        const auto* p = static_cast<const TMapPoint*>(obj);
        g.Parts = {{TPt{p->X, p->Y}}};
        // A point without height still gets a Z of 0, because one point with a height makes the
        // whole output PointZ and every record then needs a value. The empty MAGASSAG cell is what
        // tells the two cases apart.
        g.ZParts = {{p->HasZ ? p->Z : 0.0}};
        return true;
    }
    case ekText: {
        const auto* t = static_cast<const TTextEnt*>(obj);
        g.Parts = {{TPt{t->X, t->Y}}};
        return true;
    }
    case ekSymbol: {
        const auto* s = static_cast<const TSymbolEnt*>(obj);
        g.Parts = {{TPt{s->X, s->Y}}};
        return true;
    }
    case ekLine: {
        TPtArray pts;
        if (const auto* a = dynamic_cast<const TArcEnt*>(obj))
            pts = doc.ArcPoints(a, 0.01);
        else if (const auto* l = dynamic_cast<const TPolyEnt*>(obj); l && !l->Rings.empty())
            pts = doc.RingCoords(l, 0);
        // An empty polyline, or one with a single vertex, ends here and is counted as degenerate
        // by the caller.
        if (pts.size() < 2) return false;
        g.Parts = {std::move(pts)};
        return true;
    }
    case ekPolygon: {
        std::vector<TPtArray> rings;
        if (const auto* a = dynamic_cast<const TArcEnt*>(obj))
            rings.push_back(doc.ArcPoints(a, 0.01));
        else if (const auto* p = dynamic_cast<const TPolyEnt*>(obj))
            for (size_t r = 0; r < p->Rings.size(); ++r)
                rings.push_back(doc.RingCoords(p, static_cast<int32_t>(r)));
        for (size_t r = 0; r < rings.size(); ++r) {
            TPtArray& ring = rings[r];
            if (ring.size() <= 2 || std::fabs(PolygonArea(ring)) < 1e-12) {
                // Without a usable outer ring the holes have nothing to lie in, so the whole
                // object is given up; a bad hole alone is just left out.
                if (r == 0) break;
                continue;
            }
            // Shapefile rings: the outer one clockwise, holes counter-clockwise, each closed.
            if (IsClockwise(ring) != (r == 0)) std::reverse(ring.begin(), ring.end());
            ring.push_back(ring.front());
            g.Parts.push_back(std::move(ring));
        }
        return !g.Parts.empty();
    }
    default:
        return false;
    }
}

// What is learned about a column from its values. Longest is counted in bytes and starts at 1, so
// that a column with nothing but empty cells still gets a width.
struct TColumn {
    TExportField Field;
    TColumnType Type = ctText;
    int32_t Decimals = 0;
    size_t Longest = 1;
};

// First guess of a column's type, before the values are seen. A table definition decides when
// there is one; the fixed height and angle columns are decimal only while no table field is bound
// to the same value, and everything else, such as an object's own attributes, is text.
TColumnType OriginType(const TExportField& f, const std::vector<TExportField>& fields, TExpKind kind) {
    if (f.Name == "RETEG_ID") return ctInteger;
    if (f.Def) switch (f.Def->type) {
        case ftInteger:
        case ftNonNegInt:
        case ftPosInt:
            return ctInteger;
        case ftDecimal:
        case ftDouble:
            return ctDecimal;
        default:
            return ctText;
        }
    if (f.Name == "MAGASSAG" && kind == ekPoint && !IsFieldBound(fields, "point.z")) return ctDecimal;
    if (f.Name == "SZOG" && ((kind == ekText && !IsFieldBound(fields, "text.angle")) ||
                             (kind == ekSymbol && !IsFieldBound(fields, "symbol.angle"))))
        return ctDecimal;
    return ctText;
}

std::string DecimalText(const std::string& v, int32_t decimals) {
    // At most 18 significant digits: more would only show the binary noise of the double.
    char buf[64];
    // In this format a double needs at most 25 characters, with sign, point and a three-digit
    // exponent, so the buffer cannot run out and end.ptr is valid.
    const auto end =
        std::to_chars(buf, buf + sizeof buf, StrToFloatInvDef(v, 0), std::chars_format::scientific, 17);
    return FormatFixedInv(StrToFloatInvDef(std::string_view(buf, static_cast<size_t>(end.ptr - buf)), 0),
                          decimals);
}

// Carries the state of one export run. It keeps references to the result, document, path and
// options, so these must outlive it; ExportShapefiles uses it as a temporary within one statement.
class TExporter {
public:
    TExporter(TShapeExportResult& r, const TMapDoc& d, const std::string& p, const TShapeExportOptions& o)
        : R(r), Doc(d), Path(p), Opt(o) {}

    void Run() {
        const std::string crs = Trim(Doc.Template->crs);
        // An empty crs counts as EOV. For any other system SrsId becomes -1, which GeoPackage
        // reserves for an undefined Cartesian reference system.
        const bool eov = crs.empty() || SameTextAscii(crs, "EOV");
        Projection = eov ? EovProjection : "";
        SrsId = eov ? 23700 : -1;
        for (const auto& layer : Doc.Template->Layers)
            if (Opt.Layer == -1 || Opt.Layer == layer->no) ExportLayer(*layer);
        // The writers are passed as plain pointers and stay owned by Writers. When no group
        // produced an output, no GeoPackage is written at all.
        if (Opt.Format == 1 && !Opt.DryRun && !Writers.empty()) {
            TShpWriterArray ws;
            for (const auto& w : Writers) ws.push_back(w.get());
            WriteGeoPackage(Path, ws, SrsId);
        }
    }

private:
    // The one filter for layer, selection and exportable kind. ExportLayer and ExportGroup must
    // both use it, or a kind could be announced whose objects are then not found.
    bool Exported(const TMapObject* o, int32_t layerNo) const {
        return o->Layer == layerNo && (!Opt.SelectedOnly || o->Selected) && ExportKindOf(o) != ekNone;
    }

    void ExportLayer(const TLayerDef& layer) {
        bool present[5] = {};
        int kinds = 0;
        for (const auto& o : Doc.Objects)
            if (Exported(o.get(), layer.no) && !present[ExportKindOf(o.get())]) {
                present[ExportKindOf(o.get())] = true;
                ++kinds;
            }
        // A layer open to any geometry gets the kind suffix even when it holds a single kind now,
        // so its output names do not depend on its present content. The count is taken before
        // vertex points and degenerate objects are dropped, so a suffix can appear beside a group
        // that ends up empty.
        const bool suffixed = kinds > 1 || layer.geometry == lgAny;
        for (int k = 0; k < 5; ++k)
            if (present[k]) ExportGroup(layer, static_cast<TExpKind>(k), suffixed ? KindNames[k] : "");
    }

    // Collects the columns in order of precedence: the two layer columns, the table fields, the
    // objects' own attributes, then the fixed columns. AddExportField ignores a name that is
    // already there, so the earlier source wins; table fields must come before attributes to keep
    // their definition.
    std::vector<TExportField> FieldList(const std::vector<const TMapObject*>& group, TExpKind kind) const {
        std::vector<TExportField> fields;
        AddExportField(fields, "RETEG_ID", nullptr);
        AddExportField(fields, "RETEG_NEV", nullptr);
        for (const TMapObject* o : group)
            if (const TTableDef* t = Doc.TableOf(o))
                for (const auto& f : t->Fields) AddExportField(fields, f->name, f.get());
        for (const TMapObject* o : group)
            for (int32_t i = 0; i < o->Attrs.Count(); ++i)
                if (const std::string n = o->Attrs.Name(i); n != "JOGI_VEDETT")
                    AddExportField(fields, n, nullptr);
        // A fixed column is left out when a table field is bound to the same value, which would
        // otherwise be exported twice under two names.
        auto fixed = [&](const char* name, const char* bind) {
            if (!IsFieldBound(fields, bind)) AddExportField(fields, name, nullptr);
        };
        if (kind == ekPoint) {
            bool desc = false, height = false;
            for (const TMapObject* o : group) {
                const auto* p = static_cast<const TMapPoint*>(o);
                desc = desc || !p->Desc.empty();
                height = height || p->HasZ;
            }
            fixed("PONTSZAM", "point.no");
            fixed("PONTKOD", "point.code");
            if (desc) fixed("LEIRAS", "point.desc");
            if (height) fixed("MAGASSAG", "point.z");
        } else if (kind == ekText) {
            fixed("SZOVEG", "text.text");
            fixed("SZOG", "text.angle");
        } else if (kind == ekSymbol) {
            fixed("JELKULCS", "symbol.code");
            fixed("SZOG", "symbol.angle");
        }
        return fields;
    }

    // Settles type, decimals and width of each column from its values. It also rewrites the
    // decimal cells in the caller's rows, so it has to run before the rows are handed to the
    // writer.
    std::vector<TColumn> Columns(const std::vector<TExportField>& fields, TExpKind kind,
                                 std::vector<std::vector<std::string>>& rows) const {
        std::vector<TColumn> cols;
        for (size_t c = 0; c < fields.size(); ++c) {
            TColumn col;
            col.Field = fields[c];
            col.Type = OriginType(fields[c], fields, kind);
            int32_t frac = 0;
            for (const auto& row : rows) {
                const std::string& v = row[c];
                if (v.empty()) continue;
                col.Longest = std::max(col.Longest, v.size());
                int32_t f = 0;
                // One value that is not a plain integer, or is longer than 18 characters, makes
                // the whole column text: with "12" and "7a" both cells are stored as text.
                if (col.Type == ctInteger && (!IsIntegerText(v) || v.size() > 18)) col.Type = ctText;
                if (col.Type == ctDecimal) {
                    if (IsDecimalText(v, f))
                        frac = std::max(frac, f);
                    else
                        col.Type = ctText;
                }
            }
            // The cells are rewritten only after all of them were checked, so a column that fell
            // back to text keeps its original spellings. With "1.5" and "2.25" the largest
            // fraction is 2, and the first cell becomes "1.50".
            if (col.Type == ctDecimal) {
                col.Decimals = std::min(frac, 15);
                for (auto& row : rows)
                    if (!row[c].empty()) {
                        row[c] = DecimalText(row[c], col.Decimals);
                        col.Longest = std::max(col.Longest, row[c].size());
                    }
            }
            cols.push_back(std::move(col));
        }
        return cols;
    }

    std::vector<std::string> OutputNames(const std::vector<TColumn>& cols) const {
        std::vector<std::string> names;
        for (const TColumn& c : cols) names.push_back(c.Field.Name);
        // The returned names must stay parallel to cols, since ExportGroup pairs them by index.
        if (Opt.Format == 0) return MakeDbfFieldNames(names);
        // GeoPackage tables customarily use fid and geom for the key and the geometry, so a data
        // column of that name, say "FID", goes out as "FID_".
        for (std::string& n : names)
            if (SameTextAscii(n, "fid") || SameTextAscii(n, "geom")) n += "_";
        return names;
    }

    // Builds one output from the objects of one layer and kind. Rows and geometries are added in
    // pairs and degenerate objects are dropped before either, so index i means the same object in
    // both lists.
    void ExportGroup(const TLayerDef& layer, TExpKind kind, const std::string& suffix) {
        std::vector<const TMapObject*> group;
        for (const auto& o : Doc.Objects) {
            if (!Exported(o.get(), layer.no) || ExportKindOf(o.get()) != kind) continue;
            // Points that merely serve as vertices are counted but not exported; a group made up
            // of them gives no output.
            if (kind == ekPoint && IsPlainVertexPoint(Doc, o.get())) {
                ++R.TechnicalPoints;
                continue;
            }
            group.push_back(o.get());
        }
        if (group.empty()) return;
        const std::vector<TExportField> fields = FieldList(group, kind);
        std::vector<TGeom> geoms;
        std::vector<std::vector<std::string>> rows;
        bool anyHeight = false;
        for (const TMapObject* o : group) {
            TGeom g;
            if (!ObjectGeometry(Doc, o, kind, g)) {
                ++R.Degenerate;
                continue;
            }
            std::vector<std::string> row;
            row.reserve(fields.size());
            for (const TExportField& f : fields) row.push_back(ExportFieldValue(Doc, o, layer, f));
            rows.push_back(std::move(row));
            geoms.push_back(std::move(g));
            if (kind == ekPoint) anyHeight = anyHeight || static_cast<const TMapPoint*>(o)->HasZ;
            // The conditional picks a counter of the result by reference, so the increment goes
            // straight into it. A dry run counts the same way.
            ++(kind == ekPoint    ? R.Points
               : kind == ekText   ? R.Texts
               : kind == ekSymbol ? R.Symbols
               : kind == ekLine   ? R.Polylines
                                  : R.Polygons);
        }
        if (geoms.empty()) return;
        const std::vector<TColumn> cols = Columns(fields, kind, rows);
        const std::vector<std::string> outNames = OutputNames(cols);
        // ESRI shape codes: 1 point, 3 polyline, 5 polygon, 11 point with Z. Texts and symbols are
        // stored as plain points at their insertion position.
        const int32_t shapeType = kind == ekPoint     ? (anyHeight ? 11 : 1)
                                  : kind == ekLine    ? 3
                                  : kind == ekPolygon ? 5
                                                      : 1;
        auto w = std::make_unique<TShpWriter>(shapeType);
        w->Retain = Opt.Format == 1;
        for (size_t c = 0; c < cols.size(); ++c) {
            TDbfField f;
            f.Name = outNames[c];
            const auto len = static_cast<int32_t>(cols[c].Longest);
            if (cols[c].Type == ctInteger) {
                f.Type = 'N';
                f.Length = std::min(len, 18);
            } else if (cols[c].Type == ctDecimal) {
                f.Type = 'N';
                f.Decimals = cols[c].Decimals;
                // Room for at least a digit, the point and the decimals: with 3 decimals and a
                // longest value of 4 characters the width is 5.
                f.Length = std::min(std::max(f.Decimals + 2, len), 20);
            } else {
                f.Type = 'C';
                f.Length = std::min(len, 254);
                if (Opt.Format == 0)
                    for (const auto& row : rows) R.TruncatedValues += row[c].size() > 254 ? 1 : 0;
            }
            w->Fields.push_back(std::move(f));
            if (outNames[c] != cols[c].Field.Name) {
                const std::string head = layer.name + ": " + cols[c].Field.Name + " -> ";
                // One field can be renamed in several outputs of the same layer; the search keeps
                // it to a single line in the list.
                if (R.RenameList.find(head) == std::string::npos) R.RenameList += head + outNames[c] + "\r\n";
            }
        }
        for (size_t i = 0; i < geoms.size(); ++i) w->AddShape(geoms[i].Parts, geoms[i].ZParts, rows[i]);
        ++R.Outputs;
        if (Opt.Format == 1) {
            const std::string base = suffix.empty() ? layer.name : layer.name + "_" + suffix;
            std::string name = base;
            // Numbering starts at 2: if "Utak" is taken, the next table is "Utak_2", then
            // "Utak_3".
            for (int32_t n = 2; ContainsText(Used, name); ++n) name = base + "_" + std::to_string(n);
            Used.push_back(name);
            R.OutputList += name + "\r\n";
            w->TableName = name;
            Writers.push_back(std::move(w));
            return;
        }
        std::string file = ShapeFileNameFor(Path, layer.name, suffix);
        // Different layer names can give one file name after cleaning, as "A/B" and "A:B" both
        // become "A_B". The number goes into the suffix, so the second file ends in "_A_B_2.shp".
        for (int32_t n = 2; ContainsText(Used, file); ++n)
            file = ShapeFileNameFor(Path, layer.name,
                                    suffix.empty() ? std::to_string(n) : suffix + "_" + std::to_string(n));
        Used.push_back(file);
        // A dry run skips just the writing; the name is still reserved and listed, so the result
        // reads like that of a real run.
        if (!Opt.DryRun) WriteShapefile(*w, file, Projection);
        R.OutputList += file + "\r\n";
    }

    TShapeExportResult& R;
    const TMapDoc& Doc;
    const std::string& Path;
    const TShapeExportOptions& Opt;
    std::string Projection;
    int32_t SrsId = 23700;
    // File names or table names given out so far in this run, depending on the format.
    std::vector<std::string> Used;
    std::vector<std::unique_ptr<TShpWriter>> Writers;
};

} // namespace

void InitShapeExportOptions(TShapeExportOptions& options) {
    options = TShapeExportOptions();
}

void ExportShapefiles(TShapeExportResult& result, const TMapDoc& doc, const std::string& path,
                      const TShapeExportOptions& options) {
    // Cleared first, so counts and lists from an earlier call do not add up with this one.
    result = TShapeExportResult();
    TExporter(result, doc, path, options).Run();
}

void ExportShapefilesDefault(TShapeExportResult& result, const TMapDoc& doc, const std::string& path) {
    TShapeExportOptions options;
    InitShapeExportOptions(options);
    ExportShapefiles(result, doc, path, options);
}

// Arcs go out as lines and circles as polygons, because shapefiles have no curves. The values 0 to
// 4 also serve as array indexes in ExportLayer, so ekNone has to be ruled out first.
TExpKind ExportKindOf(const TMapObject* obj) {
    if (!obj) return ekNone;
    switch (obj->GetKind()) {
    case okPoint:
        return ekPoint;
    case okText:
        return ekText;
    case okSymbol:
        return ekSymbol;
    case okPolyline:
    case okArc:
        return ekLine;
    case okPolygon:
    case okCircle:
        return ekPolygon;
    default:
        return ekNone;
    }
}

std::string SanitizeFileNamePart(const std::string& text) {
    std::string s = Trim(text);
    // Only ASCII characters are replaced; bytes from 0x80 up stay, so accented UTF-8 letters
    // survive. The dot is replaced as well: "a/b.c" becomes "a_b_c".
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
            std::string_view(" \"*,./:;<>?\\|").find(c) != std::string_view::npos)
            c = '_';
    return s.empty() ? "_" : s;
}

std::string ShapeFileNameFor(const std::string& path, const std::string& layerName,
                             const std::string& suffix) {
    // Any extension of the chosen path is dropped: "out/map.shp" with layer "Road 1" and suffix
    // "vonal" gives "out/map_Road_1_vonal.shp".
    std::string base = std::filesystem::path(path).replace_extension().string();
    base += "_" + SanitizeFileNamePart(layerName);
    if (!suffix.empty()) base += "_" + suffix;
    return base + ".shp";
}

// Accepts digits with an optional leading minus. An empty text, a lone "-" and "+5" are refused.
bool IsIntegerText(const std::string& text) {
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start >= text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Takes integers and plain decimals with a point. "-.25" passes with 2 fraction digits, while
// "5.", "1,5" and "1e3" fail; on failure fractionDigits is 0.
bool IsDecimalText(const std::string& text, int32_t& fractionDigits) {
    fractionDigits = 0;
    if (IsIntegerText(text)) return true;
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot + 1 >= text.size()) return false;
    const std::string whole = text.substr(0, dot);
    if (!whole.empty() && whole != "-" && !IsIntegerText(whole)) return false;
    const std::string frac = text.substr(dot + 1);
    if (!std::all_of(frac.begin(), frac.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    fractionDigits = static_cast<int32_t>(frac.size());
    return true;
}

bool IsFieldBound(const std::vector<TExportField>& fields, const std::string& bind) {
    return std::any_of(fields.begin(), fields.end(),
                       [&](const TExportField& f) { return f.Def && f.Def->bind == bind; });
}

void AddExportField(std::vector<TExportField>& fields, const std::string& name, const TFieldDef* def) {
    if (std::none_of(fields.begin(), fields.end(),
                     [&](const TExportField& f) { return SameTextUnicode(f.Name, name); }))
        fields.push_back({name, def});
}

std::string ExportFieldValue(const TMapDoc& doc, const TMapObject* obj, const TLayerDef& layer,
                             const TExportField& field) {
    const std::string& n = field.Name;
    if (n == "RETEG_ID") return std::to_string(layer.no);
    if (n == "RETEG_NEV") return layer.name;
    // A table field goes before the fixed columns below, so a field that happens to be called
    // PONTKOD gives its own value.
    if (field.Def) return OneLine(doc.GetFieldValue(obj, n));
    if (const auto* p = dynamic_cast<const TMapPoint*>(obj)) {
        if (n == "PONTSZAM") return p->No;
        if (n == "PONTKOD") return p->Code;
        if (n == "LEIRAS") return OneLine(p->Desc);
        if (n == "MAGASSAG") return p->HasZ ? FormatFloatInv(p->Z, 3) : std::string();
    } else if (const auto* t = dynamic_cast<const TTextEnt*>(obj)) {
        // The text content keeps its line breaks in escaped form, because the import unescapes
        // this column; OneLine would lose them.
        if (n == "SZOVEG") return EscapeNewlines(t->Text);
        if (n == "SZOG") return FormatFloatInv(t->Angle, 4);
    } else if (const auto* s = dynamic_cast<const TSymbolEnt*>(obj)) {
        if (n == "JELKULCS") {
            const TSymbol* sym = doc.Template->SymbolById(s->Sym);
            // The symbol's code is preferred and the stored id is the fallback. The import tries
            // them in the same order.
            return sym && !sym->code.empty() ? sym->code : s->Sym;
        }
        if (n == "SZOG") return FormatFloatInv(s->Angle, 4);
    }
    // Reached by the objects' own attributes, and by a column that belongs to other objects of the
    // group.
    return OneLine(doc.GetFieldValue(obj, n));
}
