// Shape and GeoPackage export: outputs per layer and kind, ring orientation, the counted leftovers,
// column types and names, the projection, the dry run, and the round trip through the import.
#include "exchange/uShapeExport.h"

#include "exchange/ShapeTestSupport.h"
#include "exchange/uGpkg.h"
#include "exchange/uShapeImport.h"
#include "support/DocBuilder.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// B works on Doc through a reference, so Doc has to be declared before it. GoogleTest builds a new
// fixture for every test, so each one starts with its own document and folder.
struct ShapeExport : ::testing::Test {
    TempDir Dir;
    TMapDoc Doc;
    TDocBuilder B{Doc};
    std::string Path() const { return (Dir.Path / "ki.shp").string(); }

    // Format 0 writes shapefiles and 1 a GeoPackage. The defaults are filled in first so that the
    // arguments set after them are kept. An empty path falls back to Path().
    TShapeExportResult Export(int32_t format = 0, bool dryRun = false, const std::string& path = {}) {
        TShapeExportOptions o;
        InitShapeExportOptions(o);
        o.Format = format;
        o.DryRun = dryRun;
        TShapeExportResult r;
        ExportShapefiles(r, Doc, path.empty() ? Path() : path, o);
        return r;
    }
    TLayerDef& Layer(int32_t no, const std::string& name, TLayerGeom geometry,
                     const std::string& table = {}) {
        TLayerDef& l = B.Layer(no, table);
        l.name = name;
        l.geometry = geometry;
        return l;
    }
    // The fields are set before the object is handed over, because AddObject takes ownership and t
    // is empty afterwards. The returned pointer belongs to Doc.
    TTextEnt* Text(double x, double y, int32_t layer, const std::string& s) {
        auto t = std::make_unique<TTextEnt>();
        t->X = x;
        t->Y = y;
        t->Layer = layer;
        t->Text = s;
        return static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    }
    // Every entry ends with CRLF, the last one too: "a\r\nb\r\n" gives a and b. Text after the
    // last CRLF would be dropped, and an empty list gives no entries.
    static std::vector<std::string> OutputLines(const TShapeExportResult& r) {
        std::vector<std::string> out;
        size_t at = 0;
        for (size_t e; (e = r.OutputList.find("\r\n", at)) != std::string::npos; at = e + 2)
            out.push_back(r.OutputList.substr(at, e - at));
        return out;
    }
    // The shapefile entries are full paths inside a temporary folder that differs from run to run,
    // so only the file names can be compared with fixed text.
    std::vector<std::string> Outputs(const TShapeExportResult& r) const {
        std::vector<std::string> out;
        for (const std::string& line : OutputLines(r)) out.push_back(fs::path(line).filename().string());
        return out;
    }
    // Exports in the format to the path and gives what to import back: the package, or the files.
    std::vector<std::string> ExportForImport(int32_t format, const std::string& path) {
        // For a package the output list holds layer names, not files, so the path of the package
        // is returned instead. For shapefiles its lines are the paths themselves.
        const TShapeExportResult r = Export(format, false, path);
        return format == 1 ? std::vector<std::string>{path} : OutputLines(r);
    }
};

TEST_F(ShapeExport, OutputsPerLayerAndKind) {
    TLayerDef& any = B.Layer(1);
    any.name = "Vegyes";
    TLayerDef& pts = B.Layer(2);
    pts.name = "Pontok";
    pts.geometry = lgPoint;
    TLayerDef& mixed = B.Layer(3);
    // "a:b" and "a/b" both become a_b in a file name. The later layer gets the suffix _2, so it
    // does not overwrite the first.
    mixed.name = "a:b";
    mixed.geometry = lgPoint;
    TLayerDef& twin = B.Layer(4);
    twin.name = "a/b";
    twin.geometry = lgPolygon;
    // The geometry of layer 1 was not set, so its file is marked _poligon although it holds
    // nothing else. Layer 2 is a point layer but also has a text, so its two files need a mark
    // each, while layers 3 and 4 hold just their own kind and go without.
    B.Square(0, 0, 10, 1);
    B.Point(1, 1, 2)->No = "1";
    Text(3, 3, 2, "x");
    B.Point(2, 2, 3)->No = "2";
    B.Square(20, 0, 10, 4);
    const TShapeExportResult r = Export();
    // The squares' own corner points are technical points of layer 0, which has no definition.
    EXPECT_EQ(Outputs(r), (std::vector<std::string>{"ki_Vegyes_poligon.shp", "ki_Pontok_pont.shp",
                                                    "ki_Pontok_felirat.shp", "ki_a_b.shp", "ki_a_b_2.shp"}));
    EXPECT_EQ(r.Outputs, 5);
    // Only the two numbered points count. The eight corners of the squares are points of the
    // document as well, but are not written as points.
    EXPECT_EQ(r.Points, 2);
    EXPECT_EQ(r.Texts, 1);
    EXPECT_EQ(r.Polygons, 2);
    for (const char* f : {"ki_Vegyes_poligon.shp", "ki_Vegyes_poligon.shx", "ki_Vegyes_poligon.dbf",
                          "ki_Vegyes_poligon.cpg", "ki_Vegyes_poligon.prj"})
        EXPECT_TRUE(fs::exists(Dir.Path / f)) << f;
}

TEST_F(ShapeExport, RingsAreOrientedAndLeftoversCounted) {
    TLayerDef& l = B.Layer(1);
    l.name = "P";
    l.geometry = lgPolygon;
    B.Layer(5).pointNo = "-";
    // An anticlockwise outer ring with a clockwise hole.
    B.Poly(okPolygon, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {2, 8}, {8, 8}, {8, 2}}}, 1);
    // A zero-area outer ring, with a hole.
    B.Poly(okPolygon, {{{0, 0}, {5, 0}, {10, 0}}, {{2, 2}, {2, 8}, {8, 8}}}, 1);
    // This point has neither number nor code, so it counts as technical and is not exported. The
    // next one differs only by its code, which is enough to get it written.
    TMapPoint* plain = B.Point(50, 50, 1);
    TMapPoint* coded = B.Point(60, 60, 1);
    coded->Code = "12";
    (void)plain;
    const TShapeExportResult r = Export();
    // Three corners on one line enclose no area, so that polygon is counted and left out together
    // with its hole. The other one is the only shape in the file.
    EXPECT_EQ(r.Degenerate, 1);
    EXPECT_EQ(r.Polygons, 1);
    EXPECT_EQ(r.Points, 1);
    EXPECT_GE(r.TechnicalPoints, 1);
    TShpFile f;
    ReadShapefile(f, (Dir.Path / "ki_P_poligon.shp").string());
    ASSERT_EQ(f.Shapes.size(), 1u);
    const auto& parts = f.Shapes[0].Parts;
    ASSERT_EQ(parts.size(), 2u);
    // Both rings were drawn the other way round, so these two checks fail if the export just
    // copies the vertices. Shapefiles want outer rings clockwise and holes anticlockwise.
    EXPECT_TRUE(IsClockwise(parts[0]));
    EXPECT_FALSE(IsClockwise(parts[1]));
    // The file repeats the first point at the end, so a ring of 4 corners is written with 5
    // points.
    EXPECT_EQ(parts[0].front(), parts[0].back());
    EXPECT_EQ(parts[0].size(), 5u);
}

TEST_F(ShapeExport, ColumnTypesAndNames) {
    TTableDef& t = B.Table("t");
    TDocBuilder::Field(t, "Kerület hossza").type = ftDecimal;
    TDocBuilder::Field(t, "DB").type = ftInteger;
    TDocBuilder::Field(t, "fid").type = ftString;
    TLayerDef& l = B.Layer(1, "t");
    l.name = "L";
    l.geometry = lgLine;
    for (const auto& [len, db] :
         std::vector<std::pair<const char*, const char*>>{{"1.5", "1234567890123456789"}, {"2.25", "12"}}) {
        // Two rows are needed because a column's type and width follow from all its values: one
        // long integer or one extra decimal place changes the column for both rows.
        TPolyEnt* line = B.Poly(okPolyline, {{{0, 0}, {10, 0}}}, 1);
        Doc.SetFieldValue(line, "Kerület hossza", len);
        Doc.SetFieldValue(line, "DB", db);
        Doc.SetFieldValue(line, "fid", "x");
        line->SetAttrValue("SAJAT", std::string(300, 'a'));
    }
    const TShapeExportResult r = Export();
    // The 300-letter SAJAT value is cut to 254, the longest a dBase text column can hold, once in
    // each of the two rows.
    EXPECT_EQ(r.TruncatedValues, 2);
    // The accent is folded, the space becomes an underscore and the name is cut to ten characters,
    // the limit of dBase. fid does not appear, as it is a usable name in a shapefile.
    EXPECT_EQ(r.RenameList, "L: Kerület hossza -> Kerulet_ho\r\n");
    TShpFile f;
    ReadShapefile(f, (Dir.Path / "ki_L.shp").string());
    const int32_t len = f.FieldIndex("Kerulet_ho");
    ASSERT_GE(len, 0);
    EXPECT_EQ(f.Fields[static_cast<size_t>(len)].Type, 'N');
    EXPECT_EQ(f.Fields[static_cast<size_t>(len)].Decimals, 2);
    // The column takes the most decimals found, two from 2.25, so 1.5 is padded to 1.50.
    EXPECT_EQ(f.Rows[0][static_cast<size_t>(len)], "1.50");
    EXPECT_EQ(f.Rows[1][static_cast<size_t>(len)], "2.25");
    // The field is an integer by definition, but one value has 19 digits, so the whole column is
    // written as text and no digit is lost.
    EXPECT_EQ(f.Fields[static_cast<size_t>(f.FieldIndex("DB"))].Type, 'C');
    EXPECT_EQ(f.Fields[static_cast<size_t>(f.FieldIndex("RETEG_ID"))].Type, 'N');
    EXPECT_EQ(f.Fields[static_cast<size_t>(f.FieldIndex("SAJAT"))].Length, 254);

    // The same document as a package turns the renames round: the long accented name is kept, and
    // fid is the one that has to change.
    const TShapeExportResult g = Export(1, false, (Dir.Path / "ki.gpkg").string());
    EXPECT_EQ(g.OutputList, "L\r\n");
    EXPECT_EQ(g.RenameList, "L: fid -> fid_\r\n");
    TShpFileArray back;
    ReadGeoPackage(back, (Dir.Path / "ki.gpkg").string());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_GE(back[0]->FieldIndex("fid_"), 0);
    EXPECT_EQ(back[0]->Rows[1][static_cast<size_t>(back[0]->FieldIndex("Kerület hossza"))], "2.25");

    EXPECT_TRUE(IsIntegerText("-12"));
    EXPECT_FALSE(IsIntegerText("-"));
    // Only an out argument that the call requires; the cases below look at the return value alone.
    int32_t d = 0;
    for (const char* ok : {"-.5", ".5", "12", "3.25"}) EXPECT_TRUE(IsDecimalText(ok, d)) << ok;
    for (const char* bad : {"5.", "1e5", "-", "1.2.3"}) EXPECT_FALSE(IsDecimalText(bad, d)) << bad;
    // Blanks and tabs at the ends are trimmed, and characters not allowed in file names become
    // underscores. A name of blanks gives "_", so the file name part is never empty.
    EXPECT_EQ(SanitizeFileNamePart("  a*b|c\t "), "a_b_c");
    EXPECT_EQ(SanitizeFileNamePart(" "), "_");
}

TEST_F(ShapeExport, ProjectionAndDryRun) {
    TLayerDef& l = B.Layer(1);
    l.name = "P";
    l.geometry = lgPoint;
    B.Point(1, 1, 1)->No = "1";
    // A dry run reports the same counts and names as a real one but writes nothing. The check for
    // an empty folder must therefore come before the first real export below.
    const TShapeExportResult dry = Export(0, true);
    EXPECT_EQ(dry.Outputs, 1);
    EXPECT_EQ(dry.Points, 1);
    EXPECT_FALSE(dry.OutputList.empty());
    const TShapeExportResult dryGpkg = Export(1, true, (Dir.Path / "x.gpkg").string());
    EXPECT_EQ(dryGpkg.OutputList, "P\r\n");
    EXPECT_TRUE(fs::is_empty(Dir.Path));

    // With this projection name the shapefile is written without a .prj beside it, and the package
    // is still written and readable.
    Doc.Template->crs = "HD72 helyi";
    Export();
    EXPECT_TRUE(fs::exists(Dir.Path / "ki_P.shp"));
    EXPECT_FALSE(fs::exists(Dir.Path / "ki_P.prj"));
    const std::string gpkg = (Dir.Path / "x.gpkg").string();
    Export(1, false, gpkg);
    TShpFileArray back;
    ReadGeoPackage(back, gpkg);
    EXPECT_EQ(back.size(), 1u);

    // Another layer, or only the selection when nothing is selected: nothing to write.
    TShapeExportOptions only;
    // The one options object is changed step by step: DryRun stays on for all three calls, and
    // SelectedOnly is added to the layer filter, not put in its place.
    InitShapeExportOptions(only);
    only.DryRun = true;
    TShapeExportResult r;
    only.Layer = 2;
    ExportShapefiles(r, Doc, Path(), only);
    EXPECT_EQ(r.Outputs, 0);
    only.Layer = 1;
    only.SelectedOnly = true;
    ExportShapefiles(r, Doc, Path(), only);
    EXPECT_EQ(r.Outputs, 0);
    // The point is the only object added in this test, so the last object is the one on layer 1,
    // and the same call now finds one output.
    Doc.Objects.back()->SetSelected(true);
    ExportShapefiles(r, Doc, Path(), only);
    EXPECT_EQ(r.Outputs, 1);

    TMapDoc empty;
    TShapeExportResult none;
    ExportShapefilesDefault(none, empty, (Dir.Path / "ures.shp").string());
    EXPECT_EQ(none.Outputs, 0);
}

TEST_F(ShapeExport, RoundTripPutsObjectsBackOnTheirLayers) {
    TTableDef& t = B.Table("parcella");
    TDocBuilder::Field(t, "HRSZ");
    TDocBuilder::Field(t, "TERULET").type = ftInteger;
    // Names the shapefile folds (KOZTERUL) and folds and cuts (KOZTERULET) come back to their fields.
    TDocBuilder::Field(t, "KÖZTERÜL");
    TDocBuilder::Field(t, "KÖZTERÜLET_NEVE");
    TTableDef& pt = B.Table("pont");
    // PONTSZAM is bound to the point's own number, so setting the field below sets No, and the
    // check after the import reads No directly.
    TDocBuilder::Field(pt, "PONTSZAM", "point.no");
    TLayerDef& parcels = Layer(1, "Földrészlet", lgPolygon, "parcella");
    Layer(2, "Alappont", lgPoint, "pont");
    Layer(3, "Töréspont", lgPoint).pointNo = "-";
    // Tells on which layer the corners of a parcel belong. The corners of the square are moved
    // there by hand, so that the source has the same layout as is expected after the import.
    parcels.vertexLayer = 3;
    TPolyEnt* p = B.Square(650000, 200000, 10, 1);
    for (const int32_t id : p->Rings[0]) Doc.FindPointById(id)->Layer = 3;
    Doc.SetFieldValue(p, "HRSZ", "12/3");
    Doc.SetFieldValue(p, "TERULET", "100");
    Doc.SetFieldValue(p, "KÖZTERÜL", "Kőrösi Csoma Sándor út");
    Doc.SetFieldValue(p, "KÖZTERÜLET_NEVE", "Űrhajós utca");
    TMapPoint* a = B.Point(650005, 200005, 2);
    Doc.SetFieldValue(a, "PONTSZAM", "101");
    // A point layer without a table: its number, code and description travel in the fixed columns.
    Layer(4, "Részletpont", lgPoint);
    TMapPoint* d = B.Point(650008, 200002, 4);
    d->No = "202";
    d->Code = "K1";
    d->Desc = "kerítéssarok";

    for (const int32_t format : {0, 1}) {
        const std::vector<std::string> paths =
            ExportForImport(format, (Dir.Path / (format ? "rt.gpkg" : "rt.shp")).string());
        // A new map with the same template for each format, so the second pass cannot find objects
        // left by the first.
        TMapDoc back;
        back.NewFromTemplate(Doc.Template.get());
        EXPECT_TRUE(ShapesMatchMapLayers(back, paths));
        const TShapeImportResult ir = ImportWithDefaults(back, paths, imByRetegId);
        EXPECT_EQ(ir.Messages, "");
        // Three layers have something to write: the parcel on 1 and the points on 2 and 4. The
        // parcel's corners on layer 3 are not written by themselves and come back with the
        // polygon.
        EXPECT_EQ(ir.ByRetegId, 3);
        EXPECT_EQ(ir.Layers, 0);
        const TMapObject* poly = nullptr;
        const TMapPoint* pointBack = nullptr;
        const TMapPoint* detailBack = nullptr;
        for (const auto& obj : back.Objects) {
            if (obj->GetKind() == okPolygon) poly = obj.get();
            if (auto* q = dynamic_cast<const TMapPoint*>(obj.get()); q && q->Layer == 2) pointBack = q;
            if (auto* q = dynamic_cast<const TMapPoint*>(obj.get()); q && q->Layer == 4) detailBack = q;
        }
        // ASSERT, because the lines below dereference these pointers.
        ASSERT_NE(poly, nullptr) << format;
        ASSERT_NE(pointBack, nullptr) << format;
        ASSERT_NE(detailBack, nullptr) << format;
        EXPECT_EQ(detailBack->No, "202");
        EXPECT_EQ(detailBack->Code, "K1");
        EXPECT_EQ(detailBack->Desc, "kerítéssarok");
        // The values have gone into No, Code and Desc. If the columns also stayed as attributes,
        // the point would carry them twice and the next export would write both.
        for (const char* stray : {"PONTSZAM", "PONTKOD", "LEIRAS"})
            EXPECT_EQ(detailBack->GetAttrValue(stray), "");
        EXPECT_EQ(poly->Layer, 1);
        EXPECT_EQ(back.GetFieldValue(poly, "HRSZ"), "12/3");
        EXPECT_EQ(back.GetFieldValue(poly, "TERULET"), "100");
        EXPECT_EQ(back.GetFieldValue(poly, "KÖZTERÜL"), "Kőrösi Csoma Sándor út") << format;
        EXPECT_EQ(back.GetFieldValue(poly, "KÖZTERÜLET_NEVE"), "Űrhajós utca") << format;
        for (const char* stray : {"KOZTERUL", "KOZTERULET"})
            EXPECT_EQ(poly->GetAttrValue(stray), "") << format;
        EXPECT_EQ(pointBack->No, "101");
        // The closing point that the file repeats is dropped again on the way back: 5 points in
        // the file, 4 corners on the map.
        EXPECT_EQ(back.RingCoords(static_cast<const TPolyEnt*>(poly), 0).size(), 4u);
        for (const int32_t id : static_cast<const TPolyEnt*>(poly)->Rings[0])
            EXPECT_EQ(back.FindPointById(id)->Layer, 3);
    }
}

// A point without height is written with Z 0 beside an empty height column; it comes back without a
// height, through the fixed column as through a table field bound to the height, in every mode.
TEST_F(ShapeExport, PointsWithoutHeightComeBackWithoutHeight) {
    TTableDef& detailTable = B.Table("RESZLETPONT");
    TDocBuilder::Field(detailTable, "PONTKOD", "point.code");
    TTableDef& levelTable = B.Table("SZINTEZETT");
    // The height of layer 2 goes through this table field. Layer 1 has no field for it and uses
    // the fixed column, so the two layers cover both ways.
    TDocBuilder::Field(levelTable, "MAG", "point.z");
    Layer(1, "Részletpontok", lgPoint, "RESZLETPONT");
    Layer(2, "Szintezett pontok", lgPoint, "SZINTEZETT");
    // x is added to both coordinates, so the five points lie on a diagonal and no two of them fall
    // on the same place.
    auto point = [&](const char* no, double x, int32_t layer, bool hasZ) {
        TMapPoint* p = B.Point(650000 + x, 250000 + x, layer);
        p->No = no;
        p->HasZ = hasZ;
        p->Z = hasZ ? 123.456 : 0;
    };
    point("1", 1, 1, true);
    point("2", 2, 1, false);
    point("3", 3, 1, false);
    point("11", 11, 2, true);
    point("12", 12, 2, false);

    for (const int32_t format : {0, 1}) {
        const std::vector<std::string> paths =
            ExportForImport(format, (Dir.Path / (format ? "z.gpkg" : "z.shp")).string());
        // Both outputs are Z files: the unlevelled points stand in them with a Z of 0.
        TShpFileArray written;
        // A package gives all its layers in one read, while shapefiles are read one by one; either
        // way written ends up with one entry for each layer.
        if (format == 1)
            ReadGeoPackage(written, paths[0]);
        else
            for (const std::string& path : paths) {
                written.push_back(std::make_unique<TShpFile>());
                ReadShapefile(*written.back(), path);
            }
        ASSERT_EQ(written.size(), 2u);
        // 11 is the PointZ type of the shapefile format. One levelled point is enough to make the
        // whole file Z, which is why the others need the empty height column to be told apart from
        // a true height of 0.
        for (const auto& source : written) EXPECT_EQ(source->ShapeType, 11);
        for (const int32_t mode : {imByRetegId, imNewMap}) {
            TMapDoc back;
            back.NewFromTemplate(Doc.Template.get());
            EXPECT_EQ(ImportWithDefaults(back, paths, mode).Points, 5);
            int32_t seen = 0;
            for (const auto& obj : back.Objects) {
                const auto* p = dynamic_cast<const TMapPoint*>(obj.get());
                if (!p) continue;
                // Without this count the checks in the loop would pass on a map with no points at
                // all.
                ++seen;
                const bool levelled = p->No == "1" || p->No == "11";
                const std::string where = std::to_string(format) + "/" + std::to_string(mode) + " " + p->No;
                // HasZ is what matters here, since Z is 0 both for a point without height and for
                // one measured at 0.
                EXPECT_EQ(p->HasZ, levelled) << where;
                EXPECT_NEAR(p->Z, levelled ? 123.456 : 0, 1e-9) << where;
                EXPECT_EQ(p->GetAttrValue("MAGASSAG"), "") << where;
            }
            EXPECT_EQ(seen, 5);
        }
    }
}

} // namespace
