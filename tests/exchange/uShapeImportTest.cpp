// Shape and GeoPackage import: shared vertices, points before lines, ring nesting, the RETEG_ID
// mode, text sources, attribute mapping and reading errors that leave the map untouched.
#include "exchange/uShapeImport.h"

#include "exchange/ShapeTestSupport.h"
#include "exchange/uByteIo.h"
#include "exchange/uGpkg.h"
#include "exchange/uShapeExport.h"
#include "model/uErrors.h"
#include "support/DocBuilder.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Each test gets its own temporary directory and empty map. Write puts a source file on disk,
// Import reads it into Doc, and the checks look at the result counts and at Doc itself. B is built
// on a reference to Doc, so Doc has to stay declared before it.
struct ShapeImport : ::testing::Test {
    TempDir Dir;
    TMapDoc Doc;
    TDocBuilder B{Doc};

    // One shapefile of the given type, fields and records (parts, values).
    std::string
    Write(const std::string& name, int32_t type, const std::vector<TDbfField>& fields,
          const std::vector<std::pair<std::vector<TPtArray>, std::vector<std::string>>>& records) {
        // The type given here goes into the file, and the values of a record follow the order of
        // the fields. The empty second argument of AddShape means that these records carry no
        // heights. Writing the same name again replaces the earlier file, which the tolerance test
        // relies on.
        TShpWriter w(type);
        w.Fields = fields;
        for (const auto& [parts, values] : records) w.AddShape(parts, {}, values);
        const std::string path = (Dir.Path / (name + ".shp")).string();
        WriteShapefile(w, path, "");
        return path;
    }

    // The result is new for each call, but Doc lives on through the test. With imNewMap an import
    // starts the map over, so a test can call this several times and still count objects from
    // zero.
    TShapeImportResult Import(const std::vector<std::string>& paths, int32_t mode, double tolerance = 0.001) {
        TShapeImportOptions o;
        InitShapeImportOptions(o);
        o.Tolerance = tolerance;
        TShapeImportResult r;
        ImportShapes(r, Doc, paths, mode, o);
        return r;
    }

    // Keeps the order of Doc.Objects, so the tests can tell by index which record or ring an
    // object came from. The pointers belong to Doc and must not be used after the next import.
    std::vector<const TMapObject*> OfKind(TObjKind k) const {
        std::vector<const TMapObject*> out;
        for (const auto& o : Doc.Objects)
            if (o->GetKind() == k) out.push_back(o.get());
        return out;
    }
};

TEST_F(ShapeImport, EndPointsWithinTheToleranceShareAVertex) {
    // The tolerance is 0.001. With a gap of 0.0008 the ends at 10 and 10.0008 become one vertex,
    // leaving three points; with 0.0012 they stay apart and there are four. The two lines come
    // from different files, so vertices are shared across sources too.
    for (const auto& [gap, points] : std::vector<std::pair<double, size_t>>{{0.0008, 3}, {0.0012, 4}}) {
        const std::string a = Write("a", 3, {}, {{{{{0, 0}, {10, 0}}}, {}}});
        const std::string b = Write("b", 3, {}, {{{{{10 + gap, 0}, {20, 0}}}, {}}});
        const TShapeImportResult r = Import({a, b}, imNewMap);
        EXPECT_EQ(OfKind(okPoint).size(), points) << gap;
        EXPECT_EQ(r.Polylines, 2);
        EXPECT_EQ(r.VertexPoints, static_cast<int32_t>(points));
    }
    // A negative tolerance merges only coincident points.
    const std::string c = Write("c", 3, {}, {{{{{0, 0}, {10, 0}}}, {}}, {{{{10.00001, 0}, {20, 0}}}, {}}});
    // The gap of 0.00001 is far below the default tolerance, so four points show that -1 switched
    // the merging off.
    Import({c}, imNewMap, -1);
    EXPECT_EQ(OfKind(okPoint).size(), 4u);
}

TEST_F(ShapeImport, LinesSnapOntoImportedPoints) {
    const std::string line = Write("line", 3, {}, {{{{{0, 0}, {10, 0}}}, {}}});
    const std::string pts =
        Write("pts", 1, {{"PONTSZAM", 'C', 10, 0}}, {{{{{10.0005, 0}}}, {"17"}}, {{{{50, 50}}}, {"18"}}});
    // The line file is listed first on purpose: its end can only find point 17 if the points are
    // imported before the lines, whatever the order of the paths. The gap of 0.0005 is within the
    // tolerance, so only the end at (0, 0) needs a new vertex point.
    const TShapeImportResult r = Import({line, pts}, imNewMap);
    EXPECT_EQ(r.Points, 2);
    EXPECT_EQ(r.VertexPoints, 1);
    const auto* poly = static_cast<const TPolyEnt*>(OfKind(okPolyline).at(0));
    // A ring holds point ids, not coordinates, so the shared end must lead back to the imported
    // point with its own number and layer.
    const TMapPoint* end = Doc.FindPointById(poly->Rings[0][1]);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->No, "17");
    EXPECT_EQ(Doc.Template->LayerByNo(end->Layer)->name, "pts");
    // Three layers: the point source, the line source and its vertex layer.
    EXPECT_EQ(r.Layers, 3);
    EXPECT_EQ(Doc.Template->name, "Shape import");
}

TEST_F(ShapeImport, RingsNestIntoPolygonsWithHoles) {
    // A closed square from (a, a) to (b, b), its first corner repeated at the end. Every square is
    // handed over in the same direction, so the nesting has to come from which ring lies in which.
    auto sq = [](double a, double b) { return TPtArray{{a, a}, {a, b}, {b, b}, {b, a}, {a, a}}; };
    // The first record lists its rings out of order: island, outer ring, hole. The second has two
    // separate squares and a ring of two points, which encloses nothing.
    const std::string path = Write("p", 5, {{"NEV", 'C', 10, 0}},
                                   {{{sq(40, 60), sq(0, 100), sq(20, 80)}, {"sziget"}},
                                    {{sq(200, 210), sq(300, 310), {{0, 0}, {1, 1}}}, {"ketto"}}});
    const TShapeImportResult r = Import({path}, imNewMap);
    const auto polys = OfKind(okPolygon);
    // The first record gives two polygons, 0 to 100 with its hole and the island 40 to 60. The
    // second gives its two squares, and the two-point ring adds none.
    ASSERT_EQ(polys.size(), 4u);
    EXPECT_EQ(r.Polygons, 4);
    auto rings = [&](size_t i) { return static_cast<const TPolyEnt*>(polys[i])->Rings.size(); };
    EXPECT_EQ(rings(0), 2u); // the outer ring with its hole
    EXPECT_EQ(Doc.RingCoords(static_cast<const TPolyEnt*>(polys[0]), 1)[0], (TPt{20, 20}));
    EXPECT_EQ(rings(1), 1u); // the island in the hole
    EXPECT_EQ(Doc.RingCoords(static_cast<const TPolyEnt*>(polys[1]), 0)[0], (TPt{40, 40}));
    // Both polygons split from one record must carry that record's attributes.
    EXPECT_EQ(Doc.GetFieldValue(polys[2], "NEV"), "ketto");
    EXPECT_EQ(Doc.GetFieldValue(polys[3], "NEV"), "ketto");
    // The closing vertex is not repeated.
    EXPECT_EQ(static_cast<const TPolyEnt*>(polys[3])->Rings[0].size(), 4u);

    // A ring whose every vertex lies on the outer boundary is placed by the middle of its first side.
    EXPECT_TRUE(RingInsideRing({{0, 0}, {0, 10}, {10, 10}}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    // Three vertices lie on the boundary, but (20, 0) is clearly outside and decides. The middle
    // of the first side, (5, 5), would have given the opposite answer, so it may be used only when
    // no vertex settles the matter.
    EXPECT_FALSE(RingInsideRing({{0, 0}, {10, 10}, {10, 0}, {20, 0}}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
}

TEST_F(ShapeImport, RetegIdPlacesRecordsOnTheirLayers) {
    // Layer 4 takes lines, 7 takes polygons and 9 takes points without numbers. The records below
    // test a fitting layer, a blank RETEG_ID and a layer of the wrong geometry.
    TTableDef& t = B.Table("ut");
    TDocBuilder::Field(t, "NEV");
    TLayerDef& lines = B.Layer(4, "ut");
    lines.name = "Utak";
    lines.geometry = lgLine;
    B.Layer(7).geometry = lgPolygon;
    TLayerDef& vertices = B.Layer(9);
    vertices.geometry = lgPoint;
    vertices.pointNo = "-";
    const std::string l = Write("l", 3, {{"RETEG_ID", 'N', 4, 0}, {"NEV", 'C', 10, 0}},
                                {{{{{0, 0}, {1, 0}}}, {"4", "fout"}}, {{{{0, 5}, {1, 5}}}, {"", "mellek"}}});
    const std::string p = Write("p", 1, {{"RETEG_ID", 'N', 4, 0}}, {{{{{3, 3}}}, {"7"}}});
    // The blank RETEG_ID of the second line does not spoil the match, while the number 5 in the
    // next check names no layer of the map.
    EXPECT_TRUE(ShapesMatchMapLayers(Doc, {l}));
    EXPECT_FALSE(
        ShapesMatchMapLayers(Doc, {Write("x", 1, {{"RETEG_ID", 'N', 4, 0}}, {{{{{3, 3}}}, {"5"}}})}));

    const TShapeImportResult r = Import({l, p}, imByRetegId);
    // Only the line with RETEG_ID 4 counts. Layer 7 exists but holds polygons, so the point is
    // reported in the message rather than forced onto it.
    EXPECT_EQ(r.ByRetegId, 1);
    EXPECT_EQ(r.Messages,
              "p.shp: a(z) 1. RETEG_ID (7) szerinti réteg nincs, vagy nem fogadja a geometriát\r\n");
    const auto lineObjs = OfKind(okPolyline);
    ASSERT_EQ(lineObjs.size(), 2u);
    EXPECT_EQ(lineObjs[0]->Layer, 4);
    EXPECT_EQ(Doc.GetFieldValue(lineObjs[0], "NEV"), "fout");
    // A record without a RETEG_ID goes to a layer named after its file, as in a plain import.
    EXPECT_NE(lineObjs[1]->Layer, 4);
    EXPECT_EQ(Doc.Template->LayerByNo(lineObjs[1]->Layer)->name, "l");
    // The map's own unnumbered point layer takes the vertices: no "Töréspontok" is made.
    for (const auto& layer : Doc.Template->Layers) EXPECT_NE(layer->name, "Töréspontok");
    // The vertices of the line on the new layer go to layer 9, while those of the line on layer 4
    // go where the map itself sends the vertices of that layer.
    for (const int32_t id : static_cast<const TPolyEnt*>(lineObjs[1])->Rings[0])
        EXPECT_EQ(Doc.FindPointById(id)->Layer, 9);
    for (const int32_t id : static_cast<const TPolyEnt*>(lineObjs[0])->Rings[0])
        EXPECT_EQ(Doc.FindPointById(id)->Layer, Doc.VertexLayerFor(4));
}

TEST_F(ShapeImport, TextSourcesAndShortenedColumns) {
    const std::string path =
        Write("feliratok", 1, {{"SZOVEG", 'C', 20, 0}, {"SZOG", 'N', 8, 2}, {"MEGJEGYZES", 'C', 10, 0}},
              {{{{{1, 1}}}, {"első¶sor", "45.5", "hosszú"}}});
    Import({path}, imNewMap);
    const auto texts = OfKind(okText);
    ASSERT_EQ(texts.size(), 1u);
    const auto* t = static_cast<const TTextEnt*>(texts[0]);
    // The ¶ sign in the column stands for a line break in the text.
    EXPECT_EQ(t->Text, "első\nsor");
    EXPECT_EQ(t->Angle, 45.5);
    const TTableDef* table = Doc.TableOf(t);
    ASSERT_NE(table, nullptr);
    // SZOVEG and SZOG have become the text and its angle, so they must not appear again as
    // attribute fields.
    EXPECT_EQ(table->Fields.size(), 1u);
    EXPECT_EQ(table->Fields[0]->name, "MEGJEGYZES");

    // A 10-character column fills the one field that begins with it; with two, it keeps its name.
    TMapDoc other;
    // A second map is used because this part needs a table with a longer field name in place
    // before the import.
    TDocBuilder ob{other};
    TTableDef& tt = ob.Table("t");
    TDocBuilder::Field(tt, "MEGJEGYZES_HOSSZU");
    TDocBuilder::Field(tt, "PONTSZAM", "point.no");
    ob.Layer(1, "t").geometry = lgPoint;
    const std::string cut =
        Write("cut", 1, {{"RETEG_ID", 'N', 2, 0}, {"MEGJEGYZES", 'C', 10, 0}, {"PSZ", 'C', 5, 0}},
              {{{{{1, 1}}}, {"1", "x", "5"}}});
    TShapeImportOptions o;
    TShapeImportResult r;
    ImportShapes(r, other, {cut}, imByRetegId, o);
    // Objects are appended, so the last one is the point just imported. The same holds for the
    // second import, which adds to this map.
    const TMapObject* pt = other.Objects.back().get();
    EXPECT_EQ(other.GetFieldValue(pt, "MEGJEGYZES_HOSSZU"), "x");
    // MEGJEGYZES is now the beginning of two fields, so neither may be chosen. The value is then
    // looked up as an attribute under the column's own name, since the table has no such field.
    TDocBuilder::Field(tt, "MEGJEGYZES_ROVID");
    ImportShapes(r, other, {cut}, imByRetegId, o);
    EXPECT_EQ(other.Objects.back()->GetAttrValue("MEGJEGYZES"), "x");
}

TEST_F(ShapeImport, GeoPackageSourcesAndCounts) {
    const TShapeImportResult r = Import({ShapeFixture("foreign/foreign.gpkg")}, imNewMap);
    // One file counts as five sources here: sources are the tables in the GeoPackage, not the
    // paths.
    EXPECT_EQ(r.Sources, 5);
    EXPECT_EQ(r.Points, 3); // the multipoint gives three points
    EXPECT_EQ(r.Polylines, 4);
    EXPECT_EQ(r.Polygons, 3);
    EXPECT_EQ(r.Skipped, 1);
    EXPECT_EQ(r.Messages,
              "foreign.gpkg / mixed_pont: 1 rekord üres vagy nem kezelt geometriájú, kihagyva\r\n");
    EXPECT_EQ(Doc.Template->name, "GeoPackage import");
    const auto* p = static_cast<const TMapPoint*>(OfKind(okPoint).at(0));
    EXPECT_EQ(Doc.GetFieldValue(p, "NEV"), "pontok");
}

TEST_F(ShapeImport, ReadingErrorsLeaveTheMapAlone) {
    // The map starts with one object on one layer, and both counts must be unchanged after each
    // failed import.
    B.Layer(1);
    B.Point(5, 5, 1);
    // The good file comes before the damaged one in each import. Had the import filled the map
    // source by source, its line would already be there when the error came.
    const std::string good = Write("good", 3, {}, {{{{{1, 1}, {2, 2}}}, {}}});
    const std::string bytes = ReadAll(good);
    const std::string truncated = (Dir.Path / "bad.shp").string();
    // A shapefile header is 100 bytes long, so 60 bytes cannot hold even that.
    WriteAll(truncated, bytes.substr(0, 60));
    std::string negativeBytes = bytes;
    // Offset 144 is the 100-byte file header, the 8-byte record header, the 4-byte shape type and
    // the 32-byte box. Read as a signed number, the count is -1.
    PutU32LE(negativeBytes, 144, 0xFFFFFFFFu); // the part count of the first record
    const std::string negative = (Dir.Path / "negative.shp").string();
    WriteAll(negative, negativeBytes);
    const std::string plain = (Dir.Path / "plain.gpkg").string();
    // This is a proper SQLite database without the GeoPackage tables, so it opens and only the
    // query for the contents fails.
    sqlite3* db = nullptr;
    sqlite3_open(plain.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE x (a)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::pair<std::string, std::string> cases[] = {{truncated, "nem Esri Shape állomány: bad.shp"},
                                                         {negative, "hibás Shape rekord"},
                                                         {plain, "SQLite hiba (SELECT c.table_name"}};
    for (const auto& [path, message] : cases)
        for (const int32_t mode : {imNewMap, imNewLayers}) {
            // Both modes are tried, as imNewMap would otherwise replace the existing map. AutoFill
            // must also be on again after the exception.
            TShapeImportResult r;
            TShapeImportOptions o;
            try {
                ImportShapes(r, Doc, {good, path}, mode, o);
                ADD_FAILURE() << "no error";
            } catch (const EVelmError& e) {
                // Finding the message at position 0 makes this a test of the beginning only, as
                // the rest of the text may vary.
                EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
            }
            EXPECT_EQ(Doc.Objects.size(), 1u);
            EXPECT_EQ(Doc.Template->Layers.size(), 1u);
            EXPECT_TRUE(Doc.AutoFill);
        }
}

TEST_F(ShapeImport, MismatchedRowsAndUnhandledTypes) {
    const std::string path = Write("lines", 3, {{"A", 'C', 2, 0}}, {{{{{0, 0}, {0, 0}}}, {"x"}}});
    // A line whose points merge into one vertex gives nothing.
    TShapeImportResult r = Import({path}, imNewMap);
    EXPECT_EQ(r.Polylines, 0);
    EXPECT_EQ(r.Skipped, 1);
    EXPECT_EQ(r.Layers, 2); // the source still shows up as a layer, with its vertex layer

    // A writer made for points but stamped with type 31 gives a file with no records and a type
    // the import does not handle.
    TShpWriter multi(1);
    multi.ShapeType = 31;
    const std::string patch = (Dir.Path / "patch.shp").string();
    WriteShapefile(multi, patch, "");
    std::filesystem::remove(Dir.Path / "lines.dbf");
    // The .dbf of the empty set has no rows, so beside lines.shp it gives one shape against zero
    // rows.
    WriteAll(Dir.Path / "lines.dbf", ReadAll(Dir.Path / "patch.dbf"));
    r = Import({patch, path}, imNewMap);
    // The messages come in the order of the paths. The mismatch is only reported; the import does
    // not throw.
    EXPECT_EQ(r.Messages, "patch.shp: nem kezelt alakzattípus (felületháló (MultiPatch)), kihagyva\r\n"
                          "lines.shp: az alakzatok (1) és az attribútumsorok (0) száma eltér\r\n");
    std::filesystem::remove(Dir.Path / "lines.dbf");
    r = Import({path}, imNewMap);
    EXPECT_EQ(r.Messages, "lines.shp: a .dbf állomány hiányzik, az attribútumok nem olvashatók be\r\n");
}

// Files of other programs carry heights in the geometry alone: an empty column that does not hold
// the height takes nothing away, nor does a height field of the map that the file lacks.
TEST_F(ShapeImport, ForeignPointZFilesKeepTheirHeights) {
    // MAG is bound to the point height, but the files below have no such column. MEGJ is in the
    // files and left empty, so neither may clear the height.
    TTableDef& t = B.Table("pontok");
    TDocBuilder::Field(t, "MAG", "point.z");
    TDocBuilder::Field(t, "MEGJ");
    TLayerDef& l = B.Layer(3, "pontok");
    l.name = "pontok";
    l.geometry = lgPoint;
    TShpWriter w(11);
    w.Retain = true;
    w.TableName = "pontok";
    w.Fields = {{"PSZ", 'C', 5, 0}, {"MEGJ", 'C', 10, 0}};
    w.AddShape({{{650001, 250001}}}, {{101.25}}, {"1", ""});
    // A height of 0 is still a height: the point must come back with HasZ set and Z equal to 0.
    w.AddShape({{{650002, 250002}}}, {{0}}, {"2", ""});
    const std::string shp = (Dir.Path / "pontok.shp").string();
    WriteShapefile(w, shp, "");
    const std::string gpkg = (Dir.Path / "pontok.gpkg").string();
    // The same writer fills both files, so any difference between the two results comes from the
    // reading.
    WriteGeoPackage(gpkg, {&w}, 23700);
    for (const std::string& path : {shp, gpkg})
        for (const int32_t mode : {imNewMap, imByRetegId}) {
            TMapDoc doc;
            // Each pair of file and mode gets a new map with the layers of Doc, so exactly the two
            // points of that import are checked.
            doc.NewFromTemplate(Doc.Template.get());
            ASSERT_EQ(ImportWithDefaults(doc, {path}, mode).Points, 2) << path;
            for (const auto& obj : doc.Objects) {
                const auto* p = static_cast<const TMapPoint*>(obj.get());
                EXPECT_TRUE(p->HasZ) << path << " " << mode << " " << p->X;
                EXPECT_EQ(p->Z, p->X == 650001 ? 101.25 : 0.0) << path << " " << mode;
            }
        }
    // A multipoint file written by GDAL, without any height column.
    TShapeImportResult r = Import({ShapeFixture("foreign/mpoints_z.shp")}, imNewMap);
    ASSERT_EQ(r.Points, 3);
    const auto points = OfKind(okPoint);
    for (size_t i = 0; i < points.size(); ++i) {
        // The heights in the file run 1, 2, 3, so this also checks that the points keep their
        // order.
        const auto* p = static_cast<const TMapPoint*>(points[i]);
        EXPECT_TRUE(p->HasZ);
        EXPECT_EQ(p->Z, static_cast<double>(i + 1));
    }
}

// GDAL writes the field names of a CP1250 set in CP1250: they arrive as the user wrote them and go
// out again folded to dBASE names, or whole into a GeoPackage.
TEST_F(ShapeImport, FieldNamesReadInTheSourceCodePage) {
    const TShapeImportResult r = Import({ShapeFixture("foreign/accented_1250.shp")}, imNewMap);
    ASSERT_EQ(r.Polygons, 1);
    const TMapObject* poly = OfKind(okPolygon).at(0);
    const TTableDef* table = Doc.TableOf(poly);
    ASSERT_NE(table, nullptr);
    std::vector<std::string> names;
    for (const auto& f : table->Fields) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"KÖZTERÜLET", "MEGJEGYZÉS", "HRSZ"}));
    EXPECT_EQ(Doc.GetFieldValue(poly, "KÖZTERÜLET"), "Kőrösi Csoma Sándor út");
    EXPECT_EQ(Doc.GetFieldValue(poly, "MEGJEGYZÉS"), "Šoltész-dűlő");

    TShapeExportOptions o;
    InitShapeExportOptions(o);
    TShapeExportResult shp, gpkg;
    ExportShapefiles(shp, Doc, (Dir.Path / "ki.shp").string(), o);
    // HRSZ is missing from the list because its name is already a valid dBASE name.
    EXPECT_EQ(shp.RenameList, "accented_1250: KÖZTERÜLET -> KOZTERULET\r\n"
                              "accented_1250: MEGJEGYZÉS -> MEGJEGYZES\r\n");
    TShpFile out;
    // The layer name is added to the file name, so ki.shp becomes ki_accented_1250.shp.
    ReadShapefile(out, (Dir.Path / "ki_accented_1250.shp").string());
    for (const TDbfField& f : out.Fields) EXPECT_TRUE(IsValidUtf8(f.Name)) << f.Name;
    EXPECT_GE(out.FieldIndex("KOZTERULET"), 0);
    o.Format = 1;
    ExportShapefiles(gpkg, Doc, (Dir.Path / "ki.gpkg").string(), o);
    TShpFileArray tables;
    ReadGeoPackage(tables, (Dir.Path / "ki.gpkg").string());
    ASSERT_EQ(tables.size(), 1u);
    const int32_t col = tables[0]->FieldIndex("KÖZTERÜLET");
    // Stops the test if the column is missing, since the index is used to read a value next.
    ASSERT_GE(col, 0);
    EXPECT_EQ(tables[0]->ValueText(0, col, 65001), "Kőrösi Csoma Sándor út");
}

} // namespace
