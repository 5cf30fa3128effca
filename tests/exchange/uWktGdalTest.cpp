// WKT tables against GDAL's CSV driver: a table GDAL wrote pastes into what ogrinfo lists, and
// ogrinfo reads the tables we write with the same geometry.
#include "exchange/uWktTable.h"

#include "model/uText.h"
#include "support/DocBuilder.h"
#include "support/TestTempDir.h"
#include "support/ToolLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string GdalFixture(const std::string& name) {
    return std::string(VELM_TEST_FIXTURES_DIR) + "/exchange/gdal/" + name;
}

// One feature of the listing: its name and value pairs in the order printed, and the geometry line
// as text.
struct TListed {
    std::vector<std::pair<std::string, std::string>> Fields;
    std::string Wkt;
};

// ogrinfo's feature listing: "OGRFeature(…):n", "  NAME (Type) = value" lines, then the geometry.
std::vector<TListed> ReadListing(const std::string& text) {
    std::vector<TListed> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A feature line opens a new entry. Anything before the first one is ignored, so warnings
        // at the top of the output do no harm.
        if (line.rfind("OGRFeature", 0) == 0) {
            out.emplace_back();
        } else if (!out.empty() && line.rfind("  ", 0) == 0) {
            const size_t eq = line.find(") = ");
            // A line with ") = " is a field. From "  NEV (String) = a b" the name is cut at the
            // first " (" after the indent, and the value starts four characters after the bracket.
            // The value is not trimmed, so its own spaces survive the comparison.
            if (eq != std::string::npos)
                out.back().Fields.emplace_back(Trim(line.substr(0, line.find(" (", 2))), line.substr(eq + 4));
            else
                out.back().Wkt = Trim(line);
        }
    }
    return out;
}

// The vertices of geometries, sorted per ring so that a reversed ring compares equal.
std::vector<std::string> SortedRings(const TWktGeomArray& geoms) {
    // Each ring becomes one string: the geometry kind, then its sorted vertices at three decimals.
    // Rings keep their order, but the borders between geometries are lost.
    std::vector<std::string> rings;
    for (const TWktGeom& g : geoms)
        for (const TWktRing& r : g.Rings) {
            std::vector<std::string> v;
            for (const TWktVertex& p : r) v.push_back(FormatFloatInv(p.X, 3) + " " + FormatFloatInv(p.Y, 3));
            std::sort(v.begin(), v.end());
            std::string s = std::to_string(g.Kind) + ":";
            for (const std::string& p : v) s += p + ";";
            rings.push_back(s);
        }
    return rings;
}

TWktGeomArray ParseGeoms(const std::string& wkt) {
    TWktParser p;
    p.ParseText(wkt);
    return p.Geoms;
}

// Layers of the table's RETEG_IDs: 7 any geometry, 8 points, 9 lines; the table "obj" holds NEV.
void AddLayers(TMapDoc& doc) {
    TDocBuilder b{doc};
    TTableDef& t = b.Table("obj");
    TDocBuilder::Field(t, "NEV");
    b.Layer(7, "obj");
    b.Layer(8, "obj").geometry = lgPoint;
    b.Layer(9, "obj").geometry = lgLine;
}

TEST(WktGdal, TableWrittenByGdalPastesAsOgrinfoListsIt) {
    const std::vector<TListed> listed = ReadListing(ReadAll(GdalFixture("table.ogrinfo.txt")));
    ASSERT_EQ(listed.size(), 6u);
    TMapDoc doc;
    AddLayers(doc);
    TWktData data;
    std::string error;
    ASSERT_TRUE(ParseWkt(ReadAll(GdalFixture("table.csv")), data, error)) << error;
    ASSERT_EQ(data.Fields, (std::vector<std::string>{"NEV", "RETEG_ID"}));
    // All four fallback layers are -1, so a row finds its layer through RETEG_ID or makes no
    // object.
    const TMapObjArray made = PasteWktTable(doc, data, -1, -1, -1, -1);
    // Six features give nine objects, because a multi geometry is pasted as one object per member.
    ASSERT_EQ(made.size(), 9u);

    // Runs on over all features: each one takes as many objects from made as its geometry has
    // members, which relies on the paste keeping the order of the table.
    size_t next = 0;
    for (const TListed& feature : listed) {
        const TWktGeomArray want = ParseGeoms(feature.Wkt);
        TWktGeomArray got;
        for (size_t k = 0; k < want.size(); ++k, ++next) {
            // Stops the test before an index past the end if fewer objects were made than listed.
            ASSERT_LT(next, made.size());
            TMapObject* o = made[next];
            for (const auto& [name, value] : feature.Fields)
                if (name == "NEV") {
                    EXPECT_EQ(doc.GetFieldValue(o, name), value);
                } else {
                    // The header was checked above to hold NEV and RETEG_ID alone, so any other
                    // name here is the layer number.
                    EXPECT_EQ(IntToStr(o->Layer), value);
                }
            // The members are turned back into WKT one by one and gathered, to be compared with
            // the whole multi geometry.
            const std::vector<TWktGeom> back = ParseGeoms(ObjectToWkt(doc, o));
            got.insert(got.end(), back.begin(), back.end());
        }
        EXPECT_EQ(SortedRings(got), SortedRings(want)) << feature.Wkt;
    }
}

TEST(WktGdal, OgrinfoReadsOurTablesWithTheSameGeometry) {
    if (std::system("command -v ogrinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "ogrinfo is not installed";
    TMapDoc doc;
    AddLayers(doc);
    TDocBuilder b{doc};
    // The coordinates have at most three decimals, so the rounding in SortedRings hides no
    // difference in them.
    std::vector<TMapObject*> objs = {
        b.Point(650000.125, 240000.5, 8),
        b.Poly(okPolyline, {{{650000, 240000}, {650010.5, 240000}, {650010.5, 240020.25}}}, 9),
        b.Poly(okPolygon,
               {{{650000, 240000}, {650000, 240030}, {650030, 240030}, {650030, 240000}},
                {{650010, 240010}, {650020, 240010}, {650020, 240020}, {650010, 240020}}},
               7),
    };
    // The tab is also the column separator of the table, so this value survives only if the writer
    // quotes the cell.
    doc.SetFieldValue(objs[1], "NEV", "két\tszó");
    std::string table;
    int32_t count = 0;
    CopyObjectsAsWktTable(table, doc, objs, count);
    TempDir dir;
    const std::string file = (dir.Path / "ours.csv").string();
    WriteAll(file, table);
    // The options name the geometry column and keep it out of the field list. Error output is
    // merged in so that a failed assertion shows it.
    const std::string cmd =
        "ogrinfo -ro -al -q -oo GEOM_POSSIBLE_NAMES=wkt_geom -oo KEEP_GEOM_COLUMNS=NO '" + file + "' 2>&1";
    std::string out;
    // If the shell cannot be started, out stays empty and the count check below fails.
    if (FILE* f = popen((ToolLocaleShell + cmd).c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        pclose(f);
    }
    const std::vector<TListed> listed = ReadListing(out);
    ASSERT_EQ(listed.size(), objs.size()) << out;
    for (size_t i = 0; i < objs.size(); ++i) {
        EXPECT_EQ(SortedRings(ParseGeoms(listed[i].Wkt)), SortedRings(ParseGeoms(ObjectToWkt(doc, objs[i]))))
            << out;
        // The first five characters, such as POINT, LINES or POLYG, show that the geometry type is
        // the same in the text itself and not just after parsing.
        EXPECT_EQ(listed[i].Wkt.substr(0, 5), ObjectToWkt(doc, objs[i]).substr(0, 5));
    }
    // Entry 1 is the polyline, the one object that was given a NEV.
    const auto nev = std::find_if(listed[1].Fields.begin(), listed[1].Fields.end(),
                                  [](const auto& f) { return f.first == "NEV"; });
    ASSERT_NE(nev, listed[1].Fields.end());
    EXPECT_EQ(nev->second, "két\tszó");
}

} // namespace
