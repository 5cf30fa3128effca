// GeoPackages: what we write against sqlite3 and ogrinfo, foreign files made by ogr2ogr, WKB in
// its byte orders and dialects put in with SQLite, crafted blobs, and the replacement of targets.
#include "exchange/uGpkg.h"

#include "exchange/ShapeTestSupport.h"
#include "exchange/uByteIo.h"
#include "model/uErrors.h"
#include "support/LeadingNumber.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Turns a throw into a comparable string, so a test can check the exact message. Only EVelmError
// is caught: another exception type leaves the helper and fails the test. The marker "(no error)"
// makes a call that did not throw show up in the comparison.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EVelmError& e) {
        return e.what();
    }
    return "(no error)";
}

// WriteGeoPackage takes raw pointers, so the caller has to hold the returned pointer until the
// write is over.
std::unique_ptr<TShpWriter> Writer(int32_t type, const std::string& table) {
    auto w = std::make_unique<TShpWriter>(type);
    w->Retain = true;
    w->TableName = table;
    return w;
}

// Gives the first column of the first row as text, over its own read-only connection. A statement
// that does not prepare or yields no row gives the empty string.
std::string SqlScalar(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = SqlColumnText(st, 0);
    // The statement goes before the connection, since sqlite3_close refuses to close while a
    // statement is still open. Finalizing a null statement does nothing, so a failed prepare can
    // come this way too.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Stores the bytes exactly as given, without adding a GeoPackage header, so raw WKB can be put in
// as well. The table needs the columns geom and NEV. It returns void because the ASSERT macros
// need that; they leave only this helper, not the calling test.
void InsertBlob(const std::string& path, const std::string& table, const std::string& blob,
                const std::string& name) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 ("INSERT INTO " + QuoteIdent(table) + " (geom, NEV) VALUES (?, ?)").c_str(),
                                 -1, &st, nullptr),
              SQLITE_OK);
    // The length is passed explicitly because WKB contains zero bytes, at which a C string would
    // end.
    sqlite3_bind_blob(st, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// WKB by hand in either byte order.
struct TWkb {
    // Governs both the order byte that Head writes and the layout of each number after it, so the
    // two agree within one geometry.
    bool Little;
    std::string B;
    // Starts a geometry: one order byte (1 little, 0 big), then the type code. Nested members
    // begin with a Head of their own. The returned reference lets the calls be chained in stream
    // order.
    TWkb& Head(uint32_t type) {
        B.push_back(Little ? 1 : 0);
        return U32(type);
    }
    TWkb& U32(uint32_t v) {
        Little ? AppendU32LE(B, v) : AppendU32BE(B, v);
        return *this;
    }
    TWkb& D(double v) {
        // The number is built in its own string so that the reversal for big-endian turns just
        // these eight bytes and not what B already holds.
        std::string le;
        AppendDoubleLE(le, v);
        if (!Little) std::reverse(le.begin(), le.end());
        B += le;
        return *this;
    }
};

std::string Square(bool little) {
    TWkb w{little, {}};
    // Type 3 is a polygon: one ring of five points, the first repeated at the end to close it.
    // That makes 1 + 4 + 4 + 4 + 5 * 16 = 93 bytes in either order.
    w.Head(3).U32(1).U32(5);
    for (const auto& [x, y] :
         std::vector<std::pair<double, double>>{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}})
        w.D(x).D(y);
    return w.B;
}

TEST(GpkgWkb, ByteOrdersAndDialectsReadAlike) {
    TShpShape le, be;
    ASSERT_TRUE(WkbToShape(Square(true), le));
    ASSERT_TRUE(WkbToShape(Square(false), be));
    EXPECT_EQ(le.ShapeType, 5u);
    EXPECT_EQ(le.Parts, be.Parts);

    // Two spellings of a line with Z: the extended form sets the top bit over type 2, the ISO form
    // adds 1000 to it. The byte orders differ as well, so one comparison covers both.
    TWkb ewkb{false, {}}, iso{true, {}};
    ewkb.Head(0x80000002u).U32(2).D(1).D(2).D(3).D(4).D(5).D(6);
    iso.Head(1002).U32(2).D(1).D(2).D(3).D(4).D(5).D(6);
    TShpShape a, b;
    ASSERT_TRUE(WkbToShape(ewkb.B, a));
    ASSERT_TRUE(WkbToShape(iso.B, b));
    EXPECT_EQ(a.ShapeType, 13u);
    EXPECT_EQ(a.Parts, b.Parts);
    EXPECT_EQ(a.ZParts, b.ZParts);
    // The ordinates are interleaved per vertex: 1 2 3 and 4 5 6 give the Z values 3 and 6, while x
    // and y go to Parts.
    EXPECT_EQ(a.ZParts[0], (TDoubleArr{3, 6}));

    // ZM points (3001) drop M; an extended WKB with an SRID skips it.
    TWkb zm{true, {}}, srid{true, {}};
    zm.Head(3001).D(7).D(8).D(9).D(10);
    // 0x20000000 marks an SRID, whose four bytes stand between the type and the first x. If they
    // were not skipped, 23700 would become part of that coordinate and (7, 8) could not come out.
    srid.Head(0x20000001u).U32(23700).D(7).D(8);
    ASSERT_TRUE(WkbToShape(zm.B, a));
    EXPECT_EQ(a.ShapeType, 11u);
    EXPECT_EQ(a.ZParts[0][0], 9.0);
    ASSERT_TRUE(WkbToShape(srid.B, b));
    EXPECT_EQ(b.Parts[0][0], (TPt{7, 8}));
}

// Writes each shape to a GeoPackage blob and reads it back: a point with Z, a multipoint, a line
// of two parts and a polygon with Z. Type, parts and Z values have to come back unchanged, so the
// numeric shape type must survive the detour through WKB codes.
TEST(GpkgWkb, RoundTripsEveryClass) {
    std::vector<TShpShape> shapes(4);
    shapes[0] = {11, {{{1, 2}}}, {{3}}, true};
    shapes[1] = {8, {{{1, 2}, {3, 4}, {5, 6}}}, {}, false};
    shapes[2] = {3, {{{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}}, {}, false};
    shapes[3] = {15, {{{0, 0}, {0, 1}, {1, 1}, {0, 0}}}, {{1, 2, 3, 1}}, true};
    for (const TShpShape& s : shapes) {
        TShpShape back;
        ASSERT_TRUE(GpkgBlobToShape(ShapeToGpkgBlob(s, 23700), back)) << s.ShapeType;
        EXPECT_EQ(back.ShapeType, s.ShapeType);
        EXPECT_EQ(back.Parts, s.Parts);
        EXPECT_EQ(back.ZParts, s.ZParts);
    }
    // A type with no WKB counterpart here is refused on writing with an error, not turned into
    // some other geometry.
    EXPECT_EQ(ErrorOf([] { ShapeToWkb(TShpShape{31, {}, {}, false}); }), "nem kezelt alakzattípus");
}

TEST(GpkgWkb, CraftedBlobsFailCleanly) {
    TWkb huge{true, {}}, rings{true, {}}, members{true, {}}, negative{true, {}}, cut{true, {}},
        coll{true, {}};
    // Nine bytes that announce 2147483647 points and hold none. The test wants an EVelmError; a
    // std::bad_alloc from trusting the count would slip past ErrorOf. The ring and member counts
    // below do the same for their levels.
    huge.Head(2).U32(0x7FFFFFFF);
    rings.Head(3).U32(100000000);
    members.Head(6).U32(50000000);
    // As a signed 32-bit number this count is -1, so a plain "larger than what is left" test on
    // signed values would let it through.
    negative.Head(2).U32(0xFFFFFFFF);
    // A point that ends after x: 13 bytes where 21 are needed. Missing coordinates get a message
    // of their own, distinct from that for an impossible count.
    cut.Head(1).D(1);
    coll.Head(7).U32(0);
    std::string deep;
    // A hundred multipoint heads, each claiming one member that is the next head. Every count but
    // the last is backed by following bytes, so this input exercises nesting rather than size.
    for (int i = 0; i < 100; ++i) deep += TWkb{true, {}}.Head(4).U32(1).B;
    TShpShape s;
    EXPECT_EQ(ErrorOf([&] { WkbToShape(huge.B, s); }), "hibás WKB");
    EXPECT_EQ(ErrorOf([&] { WkbToShape(rings.B, s); }), "hibás WKB");
    EXPECT_EQ(ErrorOf([&] { WkbToShape(members.B, s); }), "hibás WKB");
    EXPECT_EQ(ErrorOf([&] { WkbToShape(negative.B, s); }), "hibás WKB");
    EXPECT_EQ(ErrorOf([&] { WkbToShape(deep, s); }), "hibás WKB");
    EXPECT_EQ(ErrorOf([&] { WkbToShape(cut.B, s); }), "csonka WKB");
    EXPECT_EQ(ErrorOf([&] { WkbToShape(coll.B, s); }), "nem kezelt WKB geometria: 7");

    // Empty flag and envelope code 5 are not geometries.
    std::string blob = ShapeToGpkgBlob(TShpShape{1, {{{1, 2}}}, {}, false}, -1);
    // The header keeps the SRS id at bytes 4 to 7; -1 is stored as its two's complement, in
    // little-endian order here.
    EXPECT_EQ(GetU32(blob, 4, true), 0xFFFFFFFFu);
    // Byte 3 holds the flags. 0x11 is bit 4, empty, plus bit 0, little-endian. The coordinates are
    // still in the blob, so the flag alone decides. The result is false, not an exception.
    blob[3] = 0x11;
    EXPECT_FALSE(GpkgBlobToShape(blob, s));
    // The envelope code sits in bits 1 to 3: (0x0B >> 1) & 7 = 5, while the format defines just 0
    // to 4, so the start of the WKB cannot be worked out.
    blob[3] = 0x0B;
    EXPECT_FALSE(GpkgBlobToShape(blob, s));
}

TEST(GpkgFile, WrittenFileIsAGeoPackage) {
    TempDir dir;
    const std::string path = (dir.Path / "out.gpkg").string();
    // Double quotes, single quotes, spaces and a non-ASCII letter in one name: it is used both as
    // an SQL identifier and as a text value in the gpkg_ tables, and each needs its own escaping.
    auto lines = Writer(13, "ut \"fő\" 'x'");
    lines->Fields = {{"NEV", 'C', 0, 0}, {"DB", 'N', 0, 0}, {"HOSSZ", 'N', 0, 2}, {"it's", 'C', 0, 0}};
    lines->AddShape({{{650000, 200000}, {650010, 200000}}, {{650020, 200000}, {650030, 200000}}},
                    {{1, 2}, {3, 4}}, {"Árvíztűrő", "12", "1.5", "x"});
    // This shape has no Z values although its layer has type 13, and all its attributes are empty.
    // The checks on fid 2 and on the second row read back rely on it.
    lines->AddShape({{{650000, 200010}, {650010, 200010}}}, {}, {"", "", "", ""});
    auto empty = Writer(5, "ures");
    WriteGeoPackage(path, {lines.get(), empty.get()}, 23700);

    // 1196444487 is 0x47504B47, the ASCII letters GPKG; 10200 stands for version 1.2 of the
    // format.
    EXPECT_EQ(SqlScalar(path, "PRAGMA application_id"), "1196444487");
    EXPECT_EQ(SqlScalar(path, "PRAGMA user_version"), "10200");
    EXPECT_EQ(SqlScalar(path, "PRAGMA integrity_check"), "ok");
    // Asks the command-line tool too, so the file is also judged by an SQLite outside this
    // process. Without the tool this part is passed over and the checks above still hold.
    if (HaveTool("sqlite3")) {
        EXPECT_EQ(RunTool("sqlite3 '" + path +
                          "' 'PRAGMA application_id;' 'PRAGMA user_version;' 'PRAGMA integrity_check;'"),
                  "1196444487\n10200\nok\n");
    }
    // A layer without shapes has no extent: min_x is NULL, which arrives here as the empty string.
    EXPECT_EQ(SqlScalar(path, "SELECT min_x FROM gpkg_contents WHERE table_name = 'ures'"), "");
    EXPECT_EQ(SqlScalar(path, "SELECT geometry_type_name FROM gpkg_geometry_columns WHERE z = 1"),
              "MULTILINESTRING");
    // Inside a quoted identifier each double quote is doubled, while the single quotes stay as
    // they are. The text "12" must arrive as an SQL integer, since DB is numeric with no decimals.
    EXPECT_EQ(SqlScalar(path, "SELECT typeof(DB) FROM \"ut \"\"fő\"\" 'x'\" WHERE fid = 1"), "integer");
    EXPECT_EQ(SqlScalar(path, "SELECT DB IS NULL FROM \"ut \"\"fő\"\" 'x'\" WHERE fid = 2"), "1");
    for (const std::string& tmp : {path + ".tmp"}) EXPECT_FALSE(fs::exists(tmp));
    // One directory entry means that neither a temporary file nor an SQLite journal is left next
    // to the result.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 1);

    if (HaveTool("ogrinfo")) {
        const std::string info = RunTool("ogrinfo -al '" + path + "'");
        EXPECT_NE(info.find("Layer name: ures"), std::string::npos) << info;
        EXPECT_NE(info.find("Geometry: 3D Multi Line String"), std::string::npos) << info;
        EXPECT_NE(info.find("ID[\"EPSG\",23700]"), std::string::npos) << info;
        EXPECT_NE(info.find("NEV (String) = Árvíztűrő"), std::string::npos) << info;
        EXPECT_NE(info.find("HOSSZ (Real) = 1.5"), std::string::npos) << info;
    }

    TShpFileArray back;
    ReadGeoPackage(back, path);
    ASSERT_EQ(back.size(), 2u);
    // Sources come back in order of table name, not of writing: "ures" was written second but
    // sorts before "ut".
    EXPECT_EQ(back[0]->LayerName, "ures");
    const TShpFile& l = *back[1];
    EXPECT_EQ(l.LayerName, "ut \"fő\" 'x'");
    EXPECT_EQ(l.ShapeType, 13);
    ASSERT_EQ(l.Shapes.size(), 2u);
    EXPECT_EQ(l.Shapes[0].Parts.size(), 2u);
    // The lower-case "nev" finds the field NEV, so the lookup ignores case.
    EXPECT_EQ(l.ValueText(0, l.FieldIndex("nev"), l.DetectCodePage()), "Árvíztűrő");
    EXPECT_EQ(l.ValueText(0, l.FieldIndex("HOSSZ"), 65001), "1.5");
    EXPECT_EQ(l.ValueText(1, l.FieldIndex("DB"), 65001), "");
}

TEST(GpkgFile, UndefinedSrsLeavesEovOut) {
    TempDir dir;
    const std::string path = (dir.Path / "out.gpkg").string();
    auto pts = Writer(1, "p");
    pts->AddShape({{{1, 2}}}, {}, {});
    WriteGeoPackage(path, {pts.get()}, -1);
    EXPECT_EQ(SqlScalar(path, "SELECT count(*) FROM gpkg_spatial_ref_sys WHERE srs_id = 23700"), "0");
    EXPECT_EQ(SqlScalar(path, "SELECT srs_id FROM gpkg_contents"), "-1");
    EXPECT_EQ(SqlScalar(path, "SELECT srs_id FROM gpkg_geometry_columns"), "-1");
    // substr counts from 1, so 5 to 8 are the header bytes 4 to 7. The id -1 has to agree in three
    // places: contents, geometry columns and each blob.
    EXPECT_EQ(SqlScalar(path, "SELECT hex(substr(geom, 5, 4)) FROM p"), "FFFFFFFF");
}

TEST(GpkgFile, ReadsForeignFiles) {
    TShpFileArray src;
    ReadGeoPackage(src, ShapeFixture("foreign/foreign.gpkg"));
    // Tables by name: lines_zm, mixed (three classes), polys_z.
    ASSERT_EQ(src.size(), 5u);
    EXPECT_EQ(src[0]->LayerName, "lines_zm");
    EXPECT_EQ(src[0]->ShapeType, 13);
    ASSERT_EQ(src[0]->Shapes.size(), 2u);
    EXPECT_EQ(src[0]->Shapes[0].ZParts[0], (TDoubleArr{101.5, 102.5, 103.5}));
    EXPECT_EQ(src[0]->ValueText(1, src[0]->FieldIndex("NEV"), 65001), "Őrház köz");
    EXPECT_EQ(src[0]->ValueText(0, src[0]->FieldIndex("HOSSZ"), 65001), "12.5");

    EXPECT_EQ(src[1]->LayerName, "mixed_pont");
    // The skipped feature belongs to no class, so it is counted once, on the first source of the
    // table; the polygon source below therefore has 0.
    EXPECT_EQ(src[1]->Skipped, 1); // the feature without geometry
    ASSERT_EQ(src[1]->Shapes.size(), 1u);
    EXPECT_EQ(src[1]->Shapes[0].ShapeType, 1u);
    EXPECT_EQ(src[1]->Shapes[0].Parts[0].size(), 3u);
    EXPECT_EQ(src[2]->LayerName, "mixed_vonal");
    EXPECT_EQ(src[2]->Shapes[0].Parts.size(), 2u);
    EXPECT_EQ(src[3]->LayerName, "mixed_poligon");
    EXPECT_EQ(src[3]->Shapes[0].Parts.size(), 2u);
    EXPECT_EQ(src[3]->Skipped, 0);

    EXPECT_EQ(src[4]->LayerName, "polys_z");
    EXPECT_EQ(src[4]->ShapeType, 15);
    ASSERT_EQ(src[4]->Shapes[0].Parts.size(), 2u);
    EXPECT_EQ(src[4]->Shapes[0].Parts[1][0], (TPt{650010, 200110}));
    EXPECT_EQ(src[4]->ValueText(0, src[4]->FieldIndex("TERULET"), 65001), "900");
}

// ogrinfo's listing of one layer: per feature the field values and the vertices (x, y, z or 0).
struct TOgrFeature {
    std::vector<std::pair<std::string, std::string>> Fields;
    // Vertices of all parts in one run, since the parser does not keep part boundaries. The
    // comparing test flattens its own parts in the same way.
    std::vector<std::array<double, 3>> Vertices;
};

// Parses the text line by line: a line starting with OGRFeature opens a record, and the indented
// lines after it add either a field or vertices to the last record.
std::vector<TOgrFeature> OgrListing(const std::string& path, const std::string& layer) {
    std::vector<TOgrFeature> out;
    std::istringstream in(RunTool("ogrinfo -q '" + path + "' '" + layer + "'"));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("OGRFeature", 0) == 0) {
            out.emplace_back();
            continue;
        }
        if (out.empty() || line.rfind("  ", 0) != 0) continue;
        // For "  NEV (String) = x" the name runs from column 2 to " (" and the value starts four
        // characters after the match, past ") = ". Field lines must be taken first, because they
        // contain a '(' just as geometry lines do.
        const size_t eq = line.find(") = ");
        if (eq != std::string::npos) {
            out.back().Fields.emplace_back(line.substr(2, line.find(" (") - 2), line.substr(eq + 4));
            continue;
        }
        // "  LINESTRING ZM (x y z m,...)": the dimension word decides how many numbers a vertex has.
        const size_t open = line.find('(');
        if (open == std::string::npos) continue;
        const std::string head = line.substr(2, open - 2);
        // The search for M starts at the first space, so the M of MULTIPOINT is not taken for a
        // measure.
        const bool z = head.find(" Z") != std::string::npos,
                   m = head.find('M', head.find(' ')) != std::string::npos;
        const size_t dims = 2 + (z ? 1 : 0) + (m ? 1 : 0);
        std::vector<double> nums;
        std::string num;
        // Collects characters until one cannot belong to a number, then stores the number. The
        // added space makes sure that a number at the very end of the line is stored too.
        for (const char c : line.substr(open) + " ")
            if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e')
                num += c;
            else if (!num.empty()) {
                nums.push_back(LeadingNumber(num));
                num.clear();
            }
        // Steps by whole vertices: with "x y z m" dims is 4 and the fourth number is passed over.
        // With M but no Z dims is 3, and the third number is a measure, so Z is recorded as 0.
        for (size_t i = 0; i + dims <= nums.size(); i += dims)
            out.back().Vertices.push_back({nums[i], nums[i + 1], z ? nums[i + 2] : 0.0});
    }
    return out;
}

TEST(GpkgFile, ForeignFilesReadAsOgrinfoListsThem) {
    if (!HaveTool("ogrinfo")) GTEST_SKIP() << "ogrinfo is missing";
    struct TCase {
        std::string File, Layer;
    };
    for (const TCase& c : {TCase{"foreign/foreign.gpkg", "lines_zm"},
                           {"foreign/foreign.gpkg", "polys_z"},
                           {"foreign/lines_m.shp", "lines_m"},
                           {"foreign/polys_z.shp", "polys_z"},
                           {"foreign/mpoints_z.shp", "mpoints_z"}}) {
        const std::string path = ShapeFixture(c.File);
        TShpFileArray src;
        if (c.File.find(".gpkg") != std::string::npos) {
            ReadGeoPackage(src, path);
        } else {
            src.push_back(std::make_unique<TShpFile>());
            ReadShapefile(*src.back(), path);
        }
        // A GeoPackage yields several sources, so the one wanted is picked by name. The cases name
        // tables of a single geometry class, whose names carry no suffix.
        const TShpFile* ours = nullptr;
        for (const auto& s : src)
            if (s->SourceName() == c.Layer) ours = s.get();
        ASSERT_NE(ours, nullptr) << c.Layer;
        const auto listed = OgrListing(path, c.Layer);
        // Fatal on purpose: the loop below indexes both lists with the same r.
        ASSERT_EQ(listed.size(), ours->Shapes.size()) << c.Layer;
        const int32_t cp = ours->DetectCodePage();
        for (size_t r = 0; r < listed.size(); ++r) {
            for (const auto& [name, value] : listed[r].Fields) {
                const std::string mine = ours->ValueText(static_cast<int32_t>(r), ours->FieldIndex(name), cp);
                // Values made of digits with a decimal point are compared as numbers, since 12.5
                // and 12.50 are the same value. Whole numbers and other text have to match
                // character for character.
                if (value.find_first_not_of("-0123456789.") == std::string::npos &&
                    value.find('.') != std::string::npos) {
                    EXPECT_DOUBLE_EQ(LeadingNumber(mine), LeadingNumber(value)) << c.Layer << " " << name;
                } else {
                    EXPECT_EQ(mine, value) << c.Layer << " " << name;
                }
            }
            const TShpShape& sh = ours->Shapes[r];
            std::vector<std::array<double, 3>> mine;
            for (size_t k = 0; k < sh.Parts.size(); ++k)
                for (size_t i = 0; i < sh.Parts[k].size(); ++i)
                    mine.push_back({sh.Parts[k][i].X, sh.Parts[k][i].Y, sh.HasZ ? sh.ZParts[k][i] : 0.0});
            // Coordinates are compared exactly, with Z as 0 on both sides where a layer has none.
            EXPECT_EQ(mine, listed[r].Vertices) << c.Layer << " " << r;
        }
    }
}

TEST(GpkgFile, BlobsPutInBySqlite) {
    TempDir dir;
    const std::string path = (dir.Path / "in.gpkg").string();
    auto w = Writer(5, "t");
    w->Fields = {{"NEV", 'C', 0, 0}};
    // The writer supplies the gpkg_ tables and an empty layer; the blobs then go in directly with
    // SQL, so the reader meets content that the writer would not produce.
    WriteGeoPackage(path, {w.get()}, 23700);
    InsertBlob(path, "t", Square(false), "big-endian");
    std::string gp = ShapeToGpkgBlob(TShpShape{5, {{{0, 0}, {0, 1}, {1, 1}, {0, 0}}}, {}, false}, 23700);
    // Only the flag changes; the triangle's coordinates stay in the blob. The row must count as
    // skipped, and the five points checked below show that the shape kept is the square.
    gp[3] = 0x11;
    InsertBlob(path, "t", gp, "empty flag");
    TShpFileArray src;
    ReadGeoPackage(src, path);
    ASSERT_EQ(src.size(), 1u);
    EXPECT_EQ(src[0]->Shapes.size(), 1u);
    EXPECT_EQ(src[0]->Skipped, 1);
    EXPECT_EQ(src[0]->Shapes[0].Parts[0].size(), 5u);

    // An extended WKB line with Z and an SRID makes a second class: the sources get their suffixes.
    TWkb ewkb{false, {}};
    // 0xA0000002 is the Z flag 0x80000000, the SRID flag 0x20000000 and type 2. The SRID comes
    // before the point count of 2.
    ewkb.Head(0xA0000002u).U32(23700).U32(2).D(1).D(2).D(3).D(4).D(5).D(6);
    InsertBlob(path, "t", ewkb.B, "ewkb");
    src.clear();
    ReadGeoPackage(src, path);
    ASSERT_EQ(src.size(), 2u);
    // The line source comes first although the polygon row was inserted earlier: the order follows
    // the class, not the rows. The skipped row is again counted on the first source.
    EXPECT_EQ(src[0]->LayerName, "t_vonal");
    EXPECT_EQ(src[0]->ShapeType, 13);
    EXPECT_EQ(src[0]->Skipped, 1);
    EXPECT_EQ(src[1]->LayerName, "t_poligon");
    EXPECT_EQ(src[0]->ValueText(0, 0, 65001), "ewkb");

    TWkb coll{true, {}};
    coll.Head(7).U32(0);
    InsertBlob(path, "t", coll.B, "collection");
    src.clear();
    // A collection is not skipped like an empty geometry: one such row ends the whole read with an
    // error.
    EXPECT_EQ(ErrorOf([&] { ReadGeoPackage(src, path); }), "nem kezelt WKB geometria: 7");
}

TEST(GpkgFile, BadFilesAndLockedTargets) {
    TempDir dir;
    const std::string plain = (dir.Path / "plain.gpkg").string();
    sqlite3* db = nullptr;
    sqlite3_open(plain.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE x (a)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    TShpFileArray src;
    // A valid SQLite database without the gpkg_ tables opens, then fails at the first query.
    // rfind(..., 0) tests for a prefix, which leaves the rest of SQLite's wording free.
    EXPECT_EQ(ErrorOf([&] { ReadGeoPackage(src, plain); }).rfind("SQLite hiba (SELECT c.table_name", 0), 0u);
    EXPECT_EQ(ErrorOf([&] {
                  ReadGeoPackage(src, (dir.Path / "none.gpkg").string());
              }).rfind("A GeoPackage nem nyitható meg: ", 0),
              0u);

    // Another connection holds a write lock on the target: it stays as it was.
    const std::string before = ReadAll(plain);
    sqlite3_open(plain.c_str(), &db);
    // BEGIN IMMEDIATE takes the write lock at once without changing any data, so the byte
    // comparison after the rollback is fair.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto w = Writer(1, "p");
    EXPECT_EQ(ErrorOf([&] { WriteGeoPackage(plain, {w.get()}, 23700); }),
              "A meglévő állomány nem írható felül: " + plain);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(ReadAll(plain), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 1);

    // A failing write (two tables of one name) leaves the target too.
    auto twin = Writer(1, "p");
    // The clash shows only when the second table is created, after writing has begun, so this
    // checks that the target is not touched until everything has succeeded.
    EXPECT_EQ(ErrorOf([&] {
                  WriteGeoPackage(plain, {w.get(), twin.get()}, 23700);
              }).rfind("SQLite hiba", 0),
              0u);
    EXPECT_EQ(ReadAll(plain), before);
    // With the lock gone the same writer and target work, so the two failures have left nothing
    // behind that blocks a later write.
    WriteGeoPackage(plain, {w.get()}, 23700);
    EXPECT_EQ(SqlScalar(plain, "PRAGMA application_id"), "1196444487");
}

TEST(GpkgSql, QuotingAndTypes) {
    EXPECT_EQ(QuoteIdent("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(QuoteLiteral("it's"), "'it''s'");
    // Starts as true so that the first check can see it being cleared; it is then set again by
    // NUMERIC(10,2), which shows that the call writes it both ways.
    bool dec = true;
    // Spaces around the type and lower case make no difference.
    EXPECT_EQ(SqlTypeToDbfType(" bigint ", dec), 'N');
    EXPECT_FALSE(dec);
    EXPECT_EQ(SqlTypeToDbfType("NUMERIC(10,2)", dec), 'N');
    EXPECT_TRUE(dec);
    EXPECT_EQ(SqlTypeToDbfType("BOOLEAN", dec), 'L');
    EXPECT_EQ(SqlTypeToDbfType("DATETIME", dec), 'C');
    EXPECT_EQ(GeometryTypeName(18), "MULTIPOINT");
    // A shape type without a name of its own falls back to the general GEOMETRY.
    EXPECT_EQ(GeometryTypeName(31), "GEOMETRY");
    std::string msg = "x";
    EXPECT_TRUE(LoadSqlite(msg));
}

} // namespace
