/*
 * Converts between GeoPackage databases, opened through SQLite, and the shape and record types of
 * uShp. A read opens the file read-only, lists its feature tables, decodes every row's blob down
 * to WKB and sorts the shapes into one source per geometry class. A write fills a temporary
 * database inside one transaction, a table for each writer, then closes it and moves it over the
 * target. SQLite handles are held by small owners, and statements have to be finalized before
 * their connection closes, because a plain close refuses while any is left.
 */
#include "exchange/uGpkg.h"

#include "exchange/uByteIo.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uText.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

// Multi-geometries inside multi-geometries are not valid WKB; the cap keeps a crafted blob from
// recursing without end.
constexpr int MaxWkbDepth = 8;

// WKT of EPSG:23700, stored by FillGeoPackage when that system is used. The adjacent literals join
// with nothing between them, so a name split over several lines, such as
// Hotine_Oblique_Mercator_Azimuth_Center, must not gain a space at the seams.
const char* const EovDefinition =
    "PROJCS[\"HD72 / EOV\",GEOGCS[\"HD72\",DATUM[\"Hungarian_Datum_1972\",SPHEROID[\"GRS 1967\",6378160,"
    "298.247167427]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Hotine_"
    "Oblique_"
    "Mercator_Azimuth_Center\"],PARAMETER[\"latitude_of_center\",47.14439372222222],PARAMETER[\"longitude_of_"
    "center\",19.04857177777778],PARAMETER[\"azimuth\",90],PARAMETER[\"rectified_grid_angle\",90],PARAMETER["
    "\"scale_factor\",0.99993],PARAMETER[\"false_easting\",650000],PARAMETER[\"false_northing\",200000],UNIT["
    "\"metre\",1],AUTHORITY[\"EPSG\",\"23700\"]]";

// Lets unique_ptr finalize a statement on every way out of a scope, exceptions included. A
// statement left open would make CloseGpkgDb fail.
struct TStmtCloser {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using TStmt = std::unique_ptr<sqlite3_stmt, TStmtCloser>;

// Closes the database when the scope ends; Close reports a failing close, the destructor (during an
// exception) ignores it.
class TDbGuard {
public:
    explicit TDbGuard(sqlite3* db) : Db(db) {}
    ~TDbGuard() {
        // Unlike sqlite3_close, the v2 form does not refuse when a statement is still open; it
        // puts the real close off until that statement is finalized, which suits a path that
        // cannot report errors.
        if (Db) sqlite3_close_v2(Db);
    }
    // A copy would close the same handle a second time.
    TDbGuard(const TDbGuard&) = delete;
    TDbGuard& operator=(const TDbGuard&) = delete;
    sqlite3* get() const { return Db; }
    void Close() {
        sqlite3* db = Db;
        // Cleared before the call because CloseGpkgDb disposes of the handle even when it throws;
        // the destructor must then find nothing to close.
        Db = nullptr;
        CloseGpkgDb(db);
    }

private:
    sqlite3* Db;
};

// A cursor over WKB bytes, shared by all the nested ReadGeometry calls of one blob. Each geometry
// header sets LittleEndian anew, while Kind sums up the whole tree. Bytes is only a view, so the
// buffer has to outlive the reader.
struct TWkbReader {
    std::string_view Bytes;
    size_t Pos = 0;
    bool LittleEndian = true;
    int32_t Kind = 0; // 0 none yet, 1 points, 2 lines, 3 polygons, -1 mixed

    size_t Left() const { return Bytes.size() - Pos; }
    void Need(size_t n) const {
        // Compares with the bytes left instead of adding n to Pos, so a huge n cannot overflow.
        // Pos moves only after a successful check and so stays within Bytes.
        if (n > Left()) throw EVelmError("csonka WKB");
    }
    uint32_t U32() {
        Need(4);
        const uint32_t v = GetU32(Bytes, Pos, LittleEndian);
        Pos += 4;
        return v;
    }
    double Double() {
        Need(8);
        const double v = GetDouble(Bytes, Pos, LittleEndian);
        Pos += 8;
        return v;
    }
    // A count of items of at least itemBytes each that must fit into the bytes left.
    size_t Count(size_t itemBytes) {
        // A count of 0x80000000 or more turns negative and is refused. Dividing the bytes left
        // gives the largest count that could be real: with 40 bytes left and 16 per item, 2 passes
        // and 3 throws, before a caller reserves memory for it.
        const auto n = static_cast<int32_t>(U32());
        if (n < 0 || static_cast<size_t>(n) > Left() / itemBytes) throw EVelmError("hibás WKB");
        return static_cast<size_t>(n);
    }
    void SetKind(int32_t k) {
        // The first class sticks, the same class again changes nothing, and a different one gives
        // -1. From there it stays -1, because callers pass only 1 to 3.
        if (Kind == 0)
            Kind = k;
        else if (Kind != k)
            Kind = -1;
    }
};

// Reads a counted run of points as one new part; line strings and polygon rings share this layout.
// The 16 passed to Count is X and Y alone, the least a point takes; Z and M are still checked as
// they are read.
void ReadPointList(TWkbReader& r, TShpShape& s, bool z, bool m) {
    const size_t n = r.Count(16);
    s.Parts.emplace_back();
    s.ZParts.emplace_back();
    s.Parts.back().reserve(n);
    s.ZParts.back().reserve(n);
    for (size_t i = 0; i < n; ++i) {
        TPt p;
        p.X = r.Double();
        p.Y = r.Double();
        s.Parts.back().push_back(p);
        // Zeros are stored for points without Z so that ZParts matches Parts index by index.
        // WkbToShape drops the lists when no geometry had Z. M follows Z in the bytes and is read
        // only to move the cursor past it.
        s.ZParts.back().push_back(z ? r.Double() : 0.0);
        if (m) r.Double();
    }
}

// Reads one geometry and appends its points to s, calling itself for the members of a
// multi-geometry. Since members land in the same shape, their boundaries survive only as separate
// parts, or not at all for points.
void ReadGeometry(TWkbReader& r, TShpShape& s, int depth) {
    if (depth > MaxWkbDepth) throw EVelmError("hibás WKB");
    r.Need(1);
    // Any byte other than 1 is taken as big-endian.
    r.LittleEndian = r.Bytes[r.Pos++] == 1;
    const uint32_t t = r.U32();
    // Handles two ways of marking dimensions: ISO adds 1000 for Z, 2000 for M and 3000 for both,
    // while extended WKB sets high bits. Code 1003 gives low / 1000 = 1, so Z, and type 3; code
    // 0x80000003 gives low = 3, Z by its flag, and the same type 3.
    const uint32_t low = t & 0x0FFFFFFF;
    const bool z = (t & 0x80000000u) || low / 1000 == 1 || low / 1000 == 3;
    const bool m = (t & 0x40000000u) || low / 1000 == 2 || low / 1000 == 3;
    if (t & 0x20000000u) r.U32(); // the SRID of extended WKB
    if (z) s.HasZ = true;
    const auto type = static_cast<int32_t>(low % 1000);
    switch (type) {
    case 1: {
        TPt p;
        p.X = r.Double();
        p.Y = r.Double();
        const double zv = z ? r.Double() : 0.0;
        if (m) r.Double();
        // The test comes after all coordinates are consumed, so the cursor already stands at the
        // next member. Returning before SetKind leaves a lone empty point with Kind 0, which
        // WkbToShape answers with false.
        if (std::isnan(p.X)) return; // an empty point
        // Every point goes into part 0, so a multipoint ends up as one part holding all its
        // points.
        if (s.Parts.empty()) {
            s.Parts.emplace_back();
            s.ZParts.emplace_back();
        }
        s.Parts[0].push_back(p);
        s.ZParts[0].push_back(zv);
        r.SetKind(1);
        return;
    }
    case 2:
        ReadPointList(r, s, z, m);
        r.SetKind(2);
        return;
    case 3: {
        // A ring takes at least the 4 bytes of its own count. Each ring becomes a part, and the
        // rings of a multipolygon's members follow one another in the same list.
        const size_t rings = r.Count(4);
        for (size_t i = 0; i < rings; ++i) ReadPointList(r, s, z, m);
        r.SetKind(3);
        return;
    }
    case 4:
    case 5:
    case 6: {
        // Types 4, 5 and 6 hold members of kind 1, 2 and 3. Setting the kind before the members
        // are read means that a line inside a multipoint turns Kind to -1.
        r.SetKind(type - 3);
        // The smallest member is 5 bytes: byte order and type.
        const size_t n = r.Count(5);
        for (size_t i = 0; i < n; ++i) ReadGeometry(r, s, depth + 1);
        return;
    }
    default:
        throw EVelmError(fmt::format("nem kezelt WKB geometria: {}", type));
    }
}

// The leading 1 declares little-endian, matching the Append...LE calls that follow it. With Z, a
// polygon's code 3 becomes 1003.
void WkbHeader(std::string& out, uint32_t type, bool z) {
    out.push_back(1);
    AppendU32LE(out, z ? type + 1000 : type);
}

// Writes coordinates only. Callers write the count themselves, because a single point has none in
// WKB. A missing Z becomes 0.0, so that every point keeps the 24 bytes its header promises.
void WkbPoints(std::string& out, const TPtArray& pts, const TDoubleArr* zs, bool z) {
    out.reserve(out.size() + pts.size() * (z ? 24 : 16));
    for (size_t i = 0; i < pts.size(); ++i) {
        AppendDoubleLE(out, pts[i].X);
        AppendDoubleLE(out, pts[i].Y);
        if (z) AppendDoubleLE(out, zs && i < zs->size() ? (*zs)[i] : 0.0);
    }
}

// Declared here for CreateFeatureTable; the definition stands further down beside the WKB writers.
void AppendGpkgBlob(std::string& out, int32_t type, const std::vector<TPtArray>& parts,
                    const std::vector<TDoubleArr>& zparts, int32_t srsId);

// Picks the SQLite type from the value as well as the field: empty text becomes NULL, and a
// numeric field's text that does not parse is kept as text instead of failing the row. Text is
// bound without a copy (SQLITE_STATIC), so v must stay alive and unchanged until the statement has
// been stepped.
void BindValue(sqlite3* db, sqlite3_stmt* st, int index, const TDbfField& f, const std::string& v) {
    int rc;
    int64_t i = 0;
    double d = 0;
    if (v.empty())
        rc = sqlite3_bind_null(st, index);
    else if (f.Type == 'N' && f.Decimals == 0 && TryStrToInt64(v, i) && v[0] != '$')
        rc = sqlite3_bind_int64(st, index, i);
    else if (f.Type == 'N' && TryStrToFloatInv(v, d))
        rc = sqlite3_bind_double(st, index, d);
    else
        rc = sqlite3_bind_text(st, index, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    SqliteCheck(db, rc, f.Name);
}

// REAL and INTEGER are names that SqlTypeToDbfType turns back into N, with and without decimals,
// so numeric fields keep their kind when the file is read again.
std::string FieldColumnType(const TDbfField& f) {
    if (f.Type == 'N') return f.Decimals > 0 ? "REAL" : "INTEGER";
    return "TEXT";
}

// Creates one writer's table, inserts its kept records and registers the table in the two
// GeoPackage metadata tables. It runs inside the transaction opened by FillGeoPackage, and the
// metadata comes last because the extent is known only after all the records.
void CreateFeatureTable(sqlite3* db, const TShpWriter& w, int32_t srsId) {
    std::string geomType = GeometryTypeName(w.ShapeType);
    // AppendWkb writes a line record of several parts as a MultiLineString, so a single such
    // record is enough to change the declared type.
    if (ShapeClassOf(w.ShapeType) == scPolyline &&
        std::any_of(w.KeptParts.begin(), w.KeptParts.end(), [](const auto& p) { return p.size() > 1; }))
        geomType = "MULTILINESTRING";
    const std::string table = QuoteIdent(w.TableName);
    std::string create =
        "CREATE TABLE " + table + " (fid INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, geom " + geomType;
    // The column list and the placeholders grow together. The geometry is parameter 1, so field i
    // is bound at i + 2; two fields give three question marks.
    std::string insert = "INSERT INTO " + table + " (geom", params = "?";
    for (const TDbfField& f : w.Fields) {
        create += ", " + QuoteIdent(f.Name) + " " + FieldColumnType(f);
        insert += ", " + QuoteIdent(f.Name);
        params += ", ?";
    }
    SqliteExec(db, create + ")");
    insert += ") VALUES (" + params + ")";
    TStmt st(SqlitePrepare(db, insert));
    TBBox box = BoxEmpty();
    const std::string context = "INSERT " + w.TableName;
    // Named objects, not temporaries, stand in for absent data so that the conditionals below
    // yield references. With a temporary, values[i] would be copied, and SQLite would be left
    // pointing at a copy gone before the step.
    const std::vector<TDoubleArr> noZ;
    const std::vector<std::string> noValues;
    const std::string noValue;
    // The blob and the values stay put until the step, so SQLite need not copy them.
    std::string blob;
    for (size_t r = 0; r < w.KeptParts.size(); ++r) {
        const std::vector<TPtArray>& parts = w.KeptParts[r];
        for (const TPtArray& part : parts)
            for (const TPt& p : part) BoxExtendPt(box, p);
        // A stepped statement accepts new bindings only after a reset. On the first pass this does
        // nothing.
        sqlite3_reset(st.get());
        blob.clear();
        AppendGpkgBlob(blob, w.ShapeType, parts, r < w.KeptZParts.size() ? w.KeptZParts[r] : noZ, srsId);
        SqliteCheck(db,
                    sqlite3_bind_blob(st.get(), 1, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC),
                    "geom");
        const auto& values = r < w.KeptValues.size() ? w.KeptValues[r] : noValues;
        for (size_t i = 0; i < w.Fields.size(); ++i)
            BindValue(db, st.get(), static_cast<int>(i + 2), w.Fields[i],
                      i < values.size() ? values[i] : noValue);
        const int rc = sqlite3_step(st.get());
        // SqliteCheck lets SQLITE_ROW pass, so a row coming from an INSERT is turned into an error
        // code first.
        if (rc != SQLITE_DONE) SqliteCheck(db, rc == SQLITE_ROW ? SQLITE_ERROR : rc, context);
    }
    // This is the smart pointer's reset: it finalizes the insert statement.
    st.reset();
    // A table without any point gets NULL bounds instead of the empty box's placeholder limits.
    // The order here is min X, min Y, max X, max Y, unlike the envelope in AppendGpkgBlob.
    const std::string extent = BoxIsEmpty(box)
                                   ? "NULL, NULL, NULL, NULL"
                                   : FormatFloatInv(box.MinX, 4) + ", " + FormatFloatInv(box.MinY, 4) + ", " +
                                         FormatFloatInv(box.MaxX, 4) + ", " + FormatFloatInv(box.MaxY, 4);
    const std::string srs = std::to_string(srsId);
    // Goes before the gpkg_geometry_columns row, whose foreign key refers to this table name.
    SqliteExec(db,
               "INSERT INTO gpkg_contents (table_name, data_type, identifier, min_x, min_y, max_x, max_y, "
               "srs_id) VALUES (" +
                   QuoteLiteral(w.TableName) + ", 'features', " + QuoteLiteral(w.TableName) + ", " + extent +
                   ", " + srs + ")");
    // geomType needs no quoting because it is one of this file's fixed names. The last value is
    // the M flag, 0 because measures are not written.
    SqliteExec(db, "INSERT INTO gpkg_geometry_columns VALUES (" + QuoteLiteral(w.TableName) + ", 'geom', '" +
                       geomType + "', " + srs + ", " + (IsZShapeType(w.ShapeType) ? "1" : "0") + ", 0)");
}

// Writes the metadata tables first and then the feature tables, all in one transaction. An
// exception leaves that transaction open for WriteGeoPackage to roll back.
void FillGeoPackage(sqlite3* db, const TShpWriterArray& writers, int32_t srsId) {
    SqliteExec(db, "BEGIN");
    // SQLite keeps these two numbers in the database header, where a program can recognise the
    // format without running a query.
    SqliteExec(db, "PRAGMA application_id = 1196444487");
    SqliteExec(db, "PRAGMA user_version = 10200");
    SqliteExec(
        db, "CREATE TABLE gpkg_spatial_ref_sys (srs_name TEXT NOT NULL, srs_id INTEGER NOT NULL PRIMARY "
            "KEY, organization TEXT NOT NULL, organization_coordsys_id INTEGER NOT NULL, definition TEXT NOT "
            "NULL, description TEXT)");
    // The rows for -1, 0 and 4326 are written whatever srsId is; the -1 row is also the one that
    // features written with srsId -1 refer to.
    SqliteExec(db, "INSERT INTO gpkg_spatial_ref_sys VALUES ('Undefined cartesian SRS', -1, 'NONE', -1, "
                   "'undefined', 'undefined cartesian coordinate reference system')");
    SqliteExec(db, "INSERT INTO gpkg_spatial_ref_sys VALUES ('Undefined geographic SRS', 0, 'NONE', 0, "
                   "'undefined', 'undefined geographic coordinate reference system')");
    SqliteExec(
        db, "INSERT INTO gpkg_spatial_ref_sys VALUES ('WGS 84 geodetic', 4326, 'EPSG', 4326, "
            "'GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563,AUTHORITY["
            "\"EPSG\",\"7030\"]],AUTHORITY[\"EPSG\",\"6326\"]],PRIMEM[\"Greenwich\",0,AUTHORITY[\"EPSG\","
            "\"8901\"]],UNIT[\"degree\",0.0174532925199433,AUTHORITY[\"EPSG\",\"9122\"]],AUTHORITY[\"EPSG\","
            "\"4326\"]]', 'longitude/latitude coordinates in decimal degrees on the WGS 84 spheroid')");
    // The feature tables' metadata refers to srs_id, so this row has to exist before
    // CreateFeatureTable runs.
    if (srsId == 23700)
        SqliteExec(db, "INSERT INTO gpkg_spatial_ref_sys VALUES ('HD72 / EOV', 23700, 'EPSG', 23700, " +
                           QuoteLiteral(EovDefinition) + ", 'Egységes Országos Vetület')");
    SqliteExec(db,
               "CREATE TABLE gpkg_contents (table_name TEXT NOT NULL PRIMARY KEY, data_type TEXT NOT NULL, "
               "identifier TEXT UNIQUE, description TEXT DEFAULT '', last_change DATETIME NOT NULL DEFAULT "
               "(strftime('%Y-%m-%dT%H:%M:%fZ','now')), min_x DOUBLE, min_y DOUBLE, max_x DOUBLE, max_y "
               "DOUBLE, srs_id INTEGER, CONSTRAINT fk_gc_r_srs_id FOREIGN KEY (srs_id) REFERENCES "
               "gpkg_spatial_ref_sys(srs_id))");
    SqliteExec(db,
               "CREATE TABLE gpkg_geometry_columns (table_name TEXT NOT NULL, column_name TEXT NOT NULL, "
               "geometry_type_name TEXT NOT NULL, srs_id INTEGER NOT NULL, z TINYINT NOT NULL, m TINYINT NOT "
               "NULL, CONSTRAINT pk_geom_cols PRIMARY KEY (table_name, column_name), CONSTRAINT fk_gc_tn "
               "FOREIGN KEY (table_name) REFERENCES gpkg_contents(table_name), CONSTRAINT fk_gc_srs FOREIGN "
               "KEY (srs_id) REFERENCES gpkg_spatial_ref_sys (srs_id))");
    for (const TShpWriter* w : writers) CreateFeatureTable(db, *w, srsId);
    SqliteExec(db, "COMMIT");
}

// A file another connection holds a lock on (an open editing session) is not replaced under it.
bool TargetIsLocked(const std::string& path) {
    // BEGIN IMMEDIATE asks for the write lock without changing anything, so its result tells
    // whether another connection holds it. Opening without SQLITE_OPEN_CREATE keeps a missing
    // target from being created; that case simply counts as not locked.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed; closing null does nothing.
        sqlite3_close_v2(db);
        return false;
    }
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_RECOVERY is 261,
    // and 261 & 0xFF is 5, SQLITE_BUSY. Other failures, such as a target that is no database, do
    // not count as a lock.
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

std::string ImmutableUri(const std::string& path) {
    std::string s;
    for (const char c : path) switch (c) {
        case ' ':
            s += "%20";
            break;
        case '#':
            s += "%23";
            break;
        case '%':
            s += "%25";
            break;
        case '?':
            s += "%3f";
            break;
        case '\\':
            s += '/';
            break;
        default:
            s += c;
        }
    if (s.size() > 1 && s[1] == ':') s.insert(0, "/");
    return "file://" + s + "?immutable=1";
}

struct TFeatureTableInfo {
    std::string Table, GeomColumn;
};

// Appends one to three sources for a feature table, since a source holds a single geometry class
// while a table may mix them. Column 0 of the query is the geometry and field i is column i + 1.
void ReadFeatureTable(sqlite3* db, const std::string& path, const TFeatureTableInfo& info,
                      TShpFileArray& out) {
    std::vector<TDbfField> fields;
    std::string pk;
    {
        TStmt st(SqlitePrepare(db, "PRAGMA table_info(" + QuoteIdent(info.Table) + ")"));
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            const std::string name = SqlColumnText(st.get(), 1);
            // Column 5 of table_info is nonzero for a primary key column. The key orders the rows
            // but does not become a field.
            if (sqlite3_column_int(st.get(), 5) >= 1) {
                pk = name;
                continue;
            }
            // The geometry column's name comes from the metadata, which may differ in letter case
            // from the table's own definition.
            if (SameTextAscii(name, info.GeomColumn)) continue;
            TDbfField f;
            f.Name = name;
            bool dec = false;
            f.Type = SqlTypeToDbfType(SqlColumnText(st.get(), 2), dec);
            // The 1 only marks a real number, which is all FieldColumnType looks at; the row
            // values keep their full text.
            f.Decimals = dec ? 1 : 0;
            fields.push_back(std::move(f));
        }
    }
    std::string sql = "SELECT " + QuoteIdent(info.GeomColumn);
    for (const TDbfField& f : fields) sql += ", " + QuoteIdent(f.Name);
    sql += " FROM " + QuoteIdent(info.Table);
    if (!pk.empty()) sql += " ORDER BY " + QuoteIdent(pk);
    TStmt st(SqlitePrepare(db, sql));
    std::unique_ptr<TShpFile> buckets[3];
    int32_t skipped = 0;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        TShpShape shape;
        // A null, empty or mixed geometry drops the whole row, attributes included, and is only
        // counted. Damaged WKB throws instead and ends the read.
        if (!GpkgBlobToShape(SqlColumnBlob(st.get(), 0), shape)) {
            ++skipped;
            continue;
        }
        const TShapeClass cls = ShapeClassOf(static_cast<int32_t>(shape.ShapeType));
        // Points and multipoints share bucket 0.
        const int b = cls == scPolyline ? 1 : cls == scPolygon ? 2 : 0;
        auto& src = buckets[b];
        if (!src) {
            src = std::make_unique<TShpFile>();
            src->FileName = path;
            src->LayerName = info.Table;
            src->CodePageText = "UTF-8";
            src->HasAttributes = true;
            src->ShapeType = b == 0 ? 1 : b == 1 ? 3 : 5;
            src->Fields = fields;
        }
        // The first shape with Z raises the whole source's type by 10, for example from 3 to 13.
        // The test keeps a second one from raising it again.
        if (shape.HasZ && !IsZShapeType(src->ShapeType)) src->ShapeType += 10;
        // The shared bucket is typed as points, so a multipoint takes the point type too while
        // keeping all its points in part 0.
        if (cls == scMultiPoint) shape.ShapeType = shape.HasZ ? 11 : 1;
        src->Shapes.push_back(std::move(shape));
        std::vector<std::string> row;
        row.reserve(fields.size());
        for (size_t i = 0; i < fields.size(); ++i)
            row.push_back(SqlColumnText(st.get(), static_cast<int>(i + 1)));
        // Shapes, Rows and Deleted grow together, so one index means the same record in all three.
        src->Rows.push_back(std::move(row));
        src->Deleted.push_back(false);
    }
    int used = 0;
    for (const auto& b : buckets) used += b ? 1 : 0;
    if (used == 0) {
        // A table that yielded no shape still gives one empty line source, so its name, its fields
        // and the count of skipped rows are not lost.
        buckets[1] = std::make_unique<TShpFile>();
        auto& src = *buckets[1];
        src.FileName = path;
        src.LayerName = info.Table;
        src.CodePageText = "UTF-8";
        src.HasAttributes = true;
        src.ShapeType = 3;
        src.Fields = fields;
    }
    static const char* const Suffixes[3] = {"_pont", "_vonal", "_poligon"};
    bool first = true;
    for (int b = 0; b < 3; ++b) {
        if (!buckets[b]) continue;
        // Suffixes appear only when the table splits: "ut" with points and lines gives "ut_pont"
        // and "ut_vonal", with lines alone it stays "ut".
        if (used > 1) buckets[b]->LayerName = info.Table + Suffixes[b];
        // Only the first source carries the count, so adding up the sources does not count a
        // skipped row twice.
        if (first) buckets[b]->Skipped = skipped;
        first = false;
        out.push_back(std::move(buckets[b]));
    }
}

// The temporary is this writer's alone, locked by the atomic writer while it is filled: SQLite's
// own locks would guard nothing there, and on network folders they could clash with that lock.
const char* PrivateFileVfs() {
    // Null selects SQLite's default VFS where "unix-none" is not registered.
    return sqlite3_vfs_find("unix-none") ? "unix-none" : nullptr;
}

// A rename needs write access to the folder, not to the file it replaces, so a write-protected
// target has to be refused explicitly. A target that does not exist is accepted.
bool TargetRefused(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) &&
           (std::filesystem::is_directory(path, ec) || access(path.c_str(), W_OK) != 0);
}

} // namespace

bool LoadSqlite(std::string& message) {
    message.clear();
    return true;
}

void EnsureSqlite() {
    std::string message;
    if (!LoadSqlite(message)) throw EVelmError(message);
}

sqlite3* OpenGpkgDb(const std::string& name, int flags, const char* vfs) {
    EnsureSqlite();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, vfs) != SQLITE_OK) {
        // The handle must be closed after a failed open as well; it is null only when SQLite could
        // not allocate it.
        if (db) sqlite3_close_v2(db);
        throw EVelmError("A GeoPackage nem nyitható meg: " + name);
    }
    return db;
}

sqlite3* OpenGpkgForRead(const std::string& path) {
    // An immutable open takes no locks and creates no companion files, which suits a file that
    // cannot be written. It would also ignore a -wal, and with it any changes kept there, so the
    // ordinary open is used when one exists.
    const bool readOnlyFile = access(path.c_str(), W_OK) != 0;
    std::error_code ec;
    sqlite3* db = readOnlyFile && !std::filesystem::exists(path + "-wal", ec)
                      ? OpenGpkgDb(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)
                      : OpenGpkgDb(path, SQLITE_OPEN_READONLY);
    try {
        SqliteExec(db, "PRAGMA trusted_schema=OFF");
    } catch (...) {
        // No guard owns the handle yet, so it is closed here before the exception goes on.
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

void CloseGpkgDb(sqlite3* db) {
    if (!db) return;
    if (sqlite3_close(db) != SQLITE_OK) {
        // The message is copied first because it belongs to the connection. A refused
        // sqlite3_close leaves the handle open, so the v2 form then takes it over.
        const std::string msg = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        throw EVelmError("A GeoPackage nem zárható be: " + msg);
    }
}

void DeleteDbFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::remove((path + suffix).c_str());
}

void SqliteExec(sqlite3* db, const std::string& sql) {
    // The whole statement serves as context, so an error message shows the SQL that failed.
    SqliteCheck(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), sql);
}

// The caller owns the statement returned and must finalize it, as TStmt does.
sqlite3_stmt* SqlitePrepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) sqlite3_finalize(st);
    SqliteCheck(db, rc, sql);
    return st;
}

// ROW and DONE pass so that step results can be checked here too; a caller to whom the two mean
// different things must tell them apart beforehand. Without a connection the message comes from
// the code alone.
void SqliteCheck(sqlite3* db, int rc, const std::string& context) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    throw EVelmError(
        fmt::format("SQLite hiba ({}): {}", context, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

std::string SqlColumnText(sqlite3_stmt* st, int col) {
    if (sqlite3_column_type(st, col) == SQLITE_NULL) return {};
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    // The text is fetched before its length, because sqlite3_column_text may convert the value and
    // so change the byte count. Using the length keeps embedded zero bytes.
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

// A NULL or zero-length blob gives an empty string, which WkbToShape then rejects as too short.
std::string SqlColumnBlob(sqlite3_stmt* st, int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

char SqlTypeToDbfType(std::string_view declared, bool& decimals) {
    const std::string t = UpperAscii(Trim(declared));
    decimals = false;
    for (const char* s : {"INTEGER", "INT", "MEDIUMINT", "SMALLINT", "TINYINT", "BIGINT"})
        if (t == s) return 'N';
    // NUMERIC is matched as a prefix so that a form with a size, such as NUMERIC(10,2), counts as
    // well. The other names must match whole.
    if (t == "REAL" || t == "DOUBLE" || t == "FLOAT" || t.rfind("NUMERIC", 0) == 0) {
        decimals = true;
        return 'N';
    }
    return t == "BOOLEAN" ? 'L' : 'C';
}

std::string GeometryTypeName(int32_t shapeType) {
    switch (ShapeClassOf(shapeType)) {
    case scPoint:
        return "POINT";
    case scMultiPoint:
        return "MULTIPOINT";
    case scPolyline:
        return "LINESTRING";
    case scPolygon:
        return "POLYGON";
    default:
        return "GEOMETRY";
    }
}

// A quote inside the name is doubled, so it cannot end the identifier: a"b becomes "a""b".
std::string QuoteIdent(std::string_view name) {
    std::string s = "\"";
    for (const char c : name) s += c == '"' ? std::string("\"\"") : std::string(1, c);
    return s + "\"";
}

// An apostrophe is doubled: it's becomes 'it''s'.
std::string QuoteLiteral(std::string_view text) {
    std::string s = "'";
    for (const char c : text) s += c == '\'' ? std::string("''") : std::string(1, c);
    return s + "'";
}

// Resets the shape, reads the whole geometry tree and then derives the shape type from what was
// found. When it returns false or throws, the shape may hold partly read data and should not be
// used.
bool WkbToShape(std::string_view bytes, TShpShape& shape) {
    shape = TShpShape();
    if (bytes.size() < 5) return false;
    TWkbReader r{bytes};
    ReadGeometry(r, shape, 0);
    if (r.Kind <= 0 || shape.Parts.empty()) return false;
    // A multipoint with a single point comes back as a plain point, type 1; two or more give 8. Z
    // adds 10, so a polygon of type 5 becomes 15.
    const int32_t base = r.Kind == 1 ? (shape.Parts[0].size() < 2 ? 1 : 8) : r.Kind == 2 ? 3 : 5;
    shape.ShapeType = static_cast<uint32_t>(shape.HasZ ? base + 10 : base);
    if (!shape.HasZ) shape.ZParts.clear();
    return true;
}

namespace {
// Null makes WkbPoints write zeros for a part that has no Z list.
const TDoubleArr* ZPartOf(const std::vector<TDoubleArr>& zparts, size_t k) {
    return k < zparts.size() ? &zparts[k] : nullptr;
}

// Appends rather than returns, so the writer builds every row's blob in one buffer.
void AppendWkb(std::string& out, int32_t type, const std::vector<TPtArray>& parts,
               const std::vector<TDoubleArr>& zparts) {
    // A Z type without any Z lists is written as plain two-dimensional WKB.
    const bool z = IsZShapeType(type) && !zparts.empty();
    const TPtArray empty;
    const TPtArray& first = parts.empty() ? empty : parts[0];
    switch (ShapeClassOf(type)) {
    case scPoint:
        WkbHeader(out, 1, z);
        // Only the first point of the first part is written. The header must be followed by
        // coordinates, so a record without a point gets a default TPt.
        WkbPoints(out, first.empty() ? TPtArray{TPt{}} : TPtArray{first[0]}, ZPartOf(zparts, 0), z);
        break;
    case scMultiPoint: {
        WkbHeader(out, 4, z);
        AppendU32LE(out, static_cast<uint32_t>(first.size()));
        const TDoubleArr* zs = ZPartOf(zparts, 0);
        for (size_t i = 0; i < first.size(); ++i) {
            // Every member of a multipoint carries its own header, so points are written one at a
            // time, each with a Z list of one.
            WkbHeader(out, 1, z);
            const TDoubleArr one{zs && i < zs->size() ? (*zs)[i] : 0.0};
            WkbPoints(out, {first[i]}, &one, z);
        }
        break;
    }
    case scPolyline:
        // One part is written as a LineString. Several parts, or none, become a MultiLineString,
        // where a count of 0 is still well formed.
        if (parts.size() == 1) {
            WkbHeader(out, 2, z);
            AppendU32LE(out, static_cast<uint32_t>(first.size()));
            WkbPoints(out, first, ZPartOf(zparts, 0), z);
            break;
        }
        WkbHeader(out, 5, z);
        AppendU32LE(out, static_cast<uint32_t>(parts.size()));
        for (size_t k = 0; k < parts.size(); ++k) {
            WkbHeader(out, 2, z);
            AppendU32LE(out, static_cast<uint32_t>(parts[k].size()));
            WkbPoints(out, parts[k], ZPartOf(zparts, k), z);
        }
        break;
    case scPolygon:
        // All parts become rings of one polygon in their stored order. Rings have a count each but
        // no header of their own.
        WkbHeader(out, 3, z);
        AppendU32LE(out, static_cast<uint32_t>(parts.size()));
        for (size_t k = 0; k < parts.size(); ++k) {
            AppendU32LE(out, static_cast<uint32_t>(parts[k].size()));
            WkbPoints(out, parts[k], ZPartOf(zparts, k), z);
        }
        break;
    default:
        throw EVelmError("nem kezelt alakzattípus");
    }
}

// Puts the GeoPackage header in front of the WKB. Flag bit 0 says little-endian and the next three
// bits give the envelope code: 3 means little-endian with code 1, four doubles. The header is thus
// 8 bytes for a point and 40 for the rest.
void AppendGpkgBlob(std::string& out, int32_t type, const std::vector<TPtArray>& parts,
                    const std::vector<TDoubleArr>& zparts, int32_t srsId) {
    const bool point = ShapeClassOf(type) == scPoint;
    out.append("GP", 2);
    out.push_back(0);
    out.push_back(point ? 1 : 3);
    AppendI32LE(out, srsId);
    if (!point) {
        TBBox b = BoxEmpty();
        for (const TPtArray& part : parts)
            for (const TPt& p : part) BoxExtendPt(b, p);
        // The flags promise an envelope, so a geometry without points still writes 32 bytes, all
        // zero values.
        if (BoxIsEmpty(b)) b = TBBox{0, 0, 0, 0};
        AppendDoubleLE(out, b.MinX);
        AppendDoubleLE(out, b.MaxX);
        AppendDoubleLE(out, b.MinY);
        AppendDoubleLE(out, b.MaxY);
    }
    AppendWkb(out, type, parts, zparts);
}
} // namespace

std::string ShapeToWkb(const TShpShape& s) {
    std::string out;
    AppendWkb(out, static_cast<int32_t>(s.ShapeType), s.Parts, s.ZParts);
    return out;
}

// Data that does not start with "GP" is tried as bare WKB. The SRS id and the envelope are skipped
// unread, so their byte order does not matter here.
bool GpkgBlobToShape(std::string_view blob, TShpShape& shape) {
    if (blob.size() >= 8 && blob[0] == 'G' && blob[1] == 'P') {
        const auto flags = static_cast<unsigned char>(blob[3]);
        // This bit marks an empty geometry, so the rest need not be decoded.
        if (flags & 0x10) return false;
        static const size_t EnvelopeSizes[8] = {0, 32, 48, 48, 64, 0, 0, 0};
        // Flags of 3 give code 1, a 32-byte envelope, and WKB starting at byte 40. Codes above 4
        // have no defined size, so the start of the WKB cannot be found.
        const int code = (flags >> 1) & 7;
        if (code > 4) return false;
        const size_t start = 8 + EnvelopeSizes[code];
        if (start > blob.size()) throw EVelmError("csonka WKB");
        return WkbToShape(blob.substr(start), shape);
    }
    return WkbToShape(blob, shape);
}

std::string ShapeToGpkgBlob(const TShpShape& shape, int32_t srsId) {
    std::string out;
    AppendGpkgBlob(out, static_cast<int32_t>(shape.ShapeType), shape.Parts, shape.ZParts, srsId);
    return out;
}

int64_t& GpkgReadStepLimit() {
    // A MiB of a real file holds at most some ten thousand rows, read in a few million steps.
    static int64_t limit = 20000000;
    return limit;
}

namespace {
// Stops the statements of a read once they have run more virtual-machine steps than the file's size
// can ask for: a view (or a contents table that is one) over an endless recursive query would
// otherwise never return.
class TStepBound {
public:
    TStepBound(sqlite3* db, const std::string& path) : db_(db) {
        std::error_code ec;
        const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path, ec));
        // Counts whole MiB, at least one: a 5 MiB file under the default limit gets 100,000,000
        // steps. A file whose size cannot be read counts as one.
        const int64_t mib = ec ? 1 : std::max<int64_t>(1, bytes >> 20);
        // Dividing first shows whether the product would overflow; if so, the budget is capped.
        left_ = mib > INT64_MAX / GpkgReadStepLimit() ? INT64_MAX : mib * GpkgReadStepLimit();
        sqlite3_progress_handler(db_, Every, &TStepBound::Tick, this);
    }
    ~TStepBound() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    TStepBound(const TStepBound&) = delete;
    TStepBound& operator=(const TStepBound&) = delete;
    bool Exhausted() const { return left_ < 0; }

private:
    static constexpr int Every = 1000;
    // SQLite calls this after about every 1000 steps of whatever statement is running, so all
    // statements of a read draw on the same budget. A nonzero return interrupts the statement.
    static int Tick(void* self) {
        auto* b = static_cast<TStepBound*>(self);
        b->left_ -= Every;
        return b->left_ < 0 ? 1 : 0;
    }
    sqlite3* db_;
    int64_t left_ = 0;
};
} // namespace

void ReadGeoPackage(TShpFileArray& sources, const std::string& path) {
    TDbGuard db(OpenGpkgForRead(path));
    TStepBound bound(db.get(), path);
    const size_t before = sources.size();
    try {
        std::vector<TFeatureTableInfo> tables;
        {
            // Tables only: a view registered as features could compute anything.
            TStmt st(SqlitePrepare(
                db.get(), "SELECT c.table_name, g.column_name FROM gpkg_contents c JOIN "
                          "gpkg_geometry_columns g ON g.table_name = c.table_name JOIN sqlite_master m "
                          "ON m.name = c.table_name COLLATE NOCASE AND m.type = 'table' WHERE c.data_type = "
                          "'features' ORDER BY c.table_name"));
            while (sqlite3_step(st.get()) == SQLITE_ROW)
                tables.push_back({SqlColumnText(st.get(), 0), SqlColumnText(st.get(), 1)});
        }
        // An interrupted statement ends its loop just as the last row would, so the budget is
        // tested afterwards. The empty message never reaches the caller: the handler below
        // replaces it.
        if (bound.Exhausted()) throw EVelmError("");
        for (const TFeatureTableInfo& t : tables) {
            ReadFeatureTable(db.get(), path, t, sources);
            if (bound.Exhausted()) throw EVelmError("");
        }
    } catch (const EVelmError&) {
        // Errors that have nothing to do with the step budget go on unchanged. Once it is spent,
        // any error, including SQLite's own report of the interruption, becomes the single message
        // below.
        if (!bound.Exhausted()) throw;
        // Drops the sources added by this read and leaves those the caller already had.
        sources.resize(before);
        throw EVelmError(
            "A GeoPackage olvasása a méretéhez képest túl sok lépést igényelne; az olvasás leállt: " +
            std::filesystem::path(path).filename().string());
    }
    db.Close();
}

void WriteGeoPackage(const std::string& path, const TShpWriterArray& writers, int32_t srsId) {
    EnsureSqlite();
    // Tested before any work, and again after the export, since the target may have changed
    // meanwhile.
    if (TargetRefused(path)) throw EVelmError("A meglévő állomány nem írható felül: " + path);
    // The atomic writer's temporary: what an interrupted export left of this target goes first.
    TAtomicFileSet file;
    std::string temp, error;
    if (!file.Reserve(path, temp, error))
        throw EVelmError("A GeoPackage nem nyitható meg: " + path + ". " + FragmentSentence(error));
    try {
        // The guard lives inside this block, so the database is closed by the time the outer
        // handler deletes its files.
        TDbGuard db(OpenGpkgDb(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, PrivateFileVfs()));
        try {
            // The file is a temporary one, renamed over the target only once whole and closed: a rollback
            // journal would protect nothing, and its writes and syncs cost as much as the data's.
            SqliteExec(db.get(), "PRAGMA journal_mode=OFF");
            FillGeoPackage(db.get(), writers, srsId);
        } catch (...) {
            // The result is ignored: the exception under way is the one worth reporting, and there
            // may be no open transaction.
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        // Closes explicitly so that a failing close throws and the file is never moved over the
        // target.
        db.Close();
    } catch (...) {
        DeleteDbFiles(temp);
        throw;
    }
    if (TargetRefused(path) || TargetIsLocked(path)) {
        DeleteDbFiles(temp);
        throw EVelmError("A meglévő állomány nem írható felül: " + path);
    }
    // SQLite would take a -wal or -journal left by the old target as belonging to the new file of
    // the same name, so they go before the rename, and only once the target is known to be
    // replaceable.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) std::remove((path + suffix).c_str());
    if (!file.Commit(error)) {
        DeleteDbFiles(temp);
        throw EVelmError("Az állomány nem nevezhető át: " + temp + " → " + path + ". " +
                         FragmentSentence(error));
    }
}
