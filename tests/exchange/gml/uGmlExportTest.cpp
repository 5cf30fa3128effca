/*
 * Exports one small map to GML and checks the result from several sides: against a stored file, in
 * its header values, by importing it again, and with outside tools. SmallMap builds the common
 * input, with values chosen to need trimming, escaping or rounding and with objects that must not
 * be written. Time, zone and GUID change from run to run, so the exact comparison pins them, while
 * the clock test starts a second process under a moved clock. The last test checks that a failed
 * save keeps the earlier file.
 */
#include "exchange/gml/uGmlExport.h"

#include "exchange/gml/GmlTestKit.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uClock.h"
#include "support/FailingSaves.h"
#include "support/FakeClock.h"
#include "support/TestTempDir.h"
#include "support/ToolLocale.h"

#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
const fs::path Fixtures = fs::path(VELM_TEST_FIXTURES_DIR) / "exchange" / "gml";

// Holds the process in UTC for its lifetime, so that a pinned local time gives the same moment on
// any machine. The earlier zone comes back in the destructor, even after a failed assertion.
struct TUtcZone {
    TUtcZone() {
        const char* tz = std::getenv("TZ");
        // Copied into a string because the setenv call below may invalidate the pointer from
        // getenv.
        Was = tz ? tz : "";
        // Kept beside the text because an empty TZ and a missing one are different states to
        // restore.
        Had = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // The C library has to be told to read TZ again after the change.
        tzset();
    }
    ~TUtcZone() {
        if (Had)
            setenv("TZ", Was.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string Was;
    bool Had;
};

TPolyEnt* AddPoly(TMapDoc& doc, TObjKind kind, int32_t layer, const std::vector<std::vector<TPt>>& rings) {
    auto e = std::make_unique<TPolyEnt>(kind);
    for (const auto& r : rings) {
        TIdArray ids;
        // Every vertex becomes a point of its own on LyAux, which is not exported. On LyDetail,
        // the seven vertices of the parcel would be written as further detail points and spoil the
        // feature count.
        for (TPt p : r) ids.push_back(AddPoint(doc, p.X, p.Y, LyAux)->Id);
        e->Rings.push_back(ids);
    }
    e->Layer = layer;
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(e)));
}

// A parcel with a hole, a detail point without GEOBJ_ID, an open line, a text, a symbol, and
// objects the export passes over (an arc, an object without table, a point on a layer not exported).
std::unique_ptr<TMapDoc> SmallMap() {
    auto doc = NewGmlDoc();
    TMapDoc& d = *doc;
    // The uneven separators are intended: after export and import the list reads "1 2 3".
    d.Meta.SetValue("gmlGeobjIds", "1, 2,,3");
    d.Meta.SetValue("xsdVersion", "2.7"); // the template's export format wins
    // The last vertex of the hole, 240004.0004, is finer than a millimetre and is written rounded.
    TPolyEnt* parcel = AddPoly(d, okPolygon, LyParcel,
                               {{{650000, 240000}, {650010.5, 240000}, {650010.5, 240010}, {650000, 240010}},
                                {{650002, 240002}, {650004, 240002}, {650004, 240004.0004}}});
    // The blanks around the value are trimmed on the way out.
    d.SetFieldValue(parcel, "GEOBJ_ID", " 1001 ");
    // The line break is written as a blank and the ampersand as an entity, so the element holds
    // "12/3 B &amp; C".
    d.SetFieldValue(parcel, "HRSZ", "12/3\nB & C");
    // Must not reach the file: the layer number, 1 for a parcel, is written in its place.
    d.SetFieldValue(parcel, "RETEG_ID", "99");
    // Rounds to 650000.123 and 240000.000, so both directions of rounding are covered.
    TMapPoint* pt = AddPoint(d, 650000.1234, 239999.9996, LyDetail);
    d.SetFieldValue(pt, "PONTSZAM", "101");
    AddPoly(d, okPolyline, LyBoundary, {{{650000, 240010}, {650010.5, 240010}}});
    auto text = std::make_unique<TTextEnt>();
    text->X = 650005;
    text->Y = 240005;
    text->Text = "12/3";
    text->Layer = LyText;
    d.AddObject(std::move(text));
    auto sym = std::make_unique<TSymbolEnt>();
    sym->X = 650001;
    sym->Y = 240001;
    sym->Layer = LySymbol;
    d.AddObject(std::move(sym));
    // Its layer has a table and is exported, so it is the kind of object alone that keeps it out.
    auto arc = std::make_unique<TArcEnt>(okCircle);
    arc->Pts = {pt->Id};
    arc->Radius = 1;
    arc->Layer = LyBoundary;
    d.AddObject(std::move(arc));
    AddPoint(d, 1, 1, LyOther);
    AddPoint(d, 2, 2, LyAux);
    return doc;
}

std::string RunTool(const QString& program, const QStringList& args, int& exitCode) {
    QProcess p;
    UseToolLocale(p);
    p.start(program, args);
    // A program that does not finish within a minute gives an empty text and leaves exitCode as
    // the caller set it, hence the -1 at the call.
    if (!p.waitForFinished(60000)) return {};
    exitCode = p.exitCode();
    return p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
}
} // namespace

TEST(GmlExport, WritesTheLineTable) {
    TempDir dir;
    TUtcZone utc;
    TPinnedClock clock({2024, 3, 5, 10, 20, 30, 999});
    // With the zone, clock and GUID fixed, the output is the same in each run and can be compared
    // as a whole.
    TPinnedGuid guid("0f8fad5b-d9cb-469f-a165-70867728950e");
    auto doc = SmallMap();
    const fs::path out = dir.Path / "ki.gml";
    int32_t passedOver = -1;
    // Five features: the parcel, the detail point, the line, the text and the symbol.
    EXPECT_EQ(ExportEingGml(*doc, out.string(), false, "Hibák: 0\n---", &passedOver), 5);
    // The arc and the LyOther point, both on layers marked for export. The ten points on LyAux do
    // not raise the number; with them it would be 12.
    EXPECT_EQ(passedOver, 2);
    EXPECT_EQ(ReadAll(out), ReadAll(Fixtures / "export_small.gml"));
    // The GUID goes into the file but is not kept in the document.
    EXPECT_TRUE(doc->Meta.Value("gmlID").empty());
}

// The export time is the present moment in every hour of the year: also in the hour the autumn
// night repeats, which a local time turned back into a moment cannot tell from the first.
TEST(GmlExport, TheExportTimeIsThePresentMomentInTheRepeatedAutumnHour) {
    const std::string missing = FakeClockMissing();
    if (!missing.empty()) GTEST_SKIP() << missing;
    struct Case {
        const char* Zone;
        int64_t At;
    };
    // The two Budapest moments are 3600 seconds apart yet show the same local time, so an export
    // that went through local time would get one of them wrong.
    const Case cases[] = {
        {"Europe/Budapest", 1824946200},  // 2027-10-31 02:30, after the clocks went back
        {"Europe/Budapest", 1824942600},  // the first 02:30 of that night
        {"America/New_York", 1825569000}, // 2027-11-07 01:30, the second one
        {"UTC", 1824946200},
    };
    for (const Case& c : cases) {
        const TFakeClockRun run =
            RunUnderFakeClock("GmlExportUnderMovedClock.*", OffsetTo(c.At), std::string("TZ=") + c.Zone);
        EXPECT_EQ(run.Status, 0) << c.Zone << " " << c.At << "\n" << run.Output;
        // A skipped test also ends with status 0, so the output must say that one test really
        // passed.
        EXPECT_NE(run.Output.find("[  PASSED  ] 1 test"), std::string::npos) << run.Output;
    }
}

// Run by the test above with the clock it chose: the change file's time is the clock's moment.
TEST(GmlExportUnderMovedClock, WritesThePresentMoment) {
    if (!FakeClockChild())
        GTEST_SKIP() << "runs from GmlExport.TheExportTimeIsThePresentMomentInTheRepeatedAutumnHour";
    TempDir dir;
    auto doc = SmallMap();
    const fs::path out = dir.Path / "valtozas.gml";
    // The clock runs on during the export, so the written time is checked against a span and not
    // against one value.
    const int64_t before = std::time(nullptr);
    ExportEingGml(*doc, out.string(), false, "");
    const int64_t after = std::time(nullptr);
    const std::string text = ReadAll(out);
    // 15 is the length of the tag. It is added before the check, so a missing tag shows up as npos
    // + 15, which wraps round to 14, a position no found tag can give.
    const size_t at = text.find("<gmlExportDate>") + 15;
    ASSERT_NE(at, std::string::npos + 15);
    const int64_t written = std::stoll(text.substr(at, text.find('<', at) - at));
    // The value is in milliseconds but comes from whole seconds.
    EXPECT_EQ(written % 1000, 0);
    EXPECT_GE(written / 1000, before);
    EXPECT_LE(written / 1000, after);
}

TEST(GmlExport, HeaderValuesAndSelection) {
    TempDir dir;
    auto doc = SmallMap();
    const fs::path out = dir.Path / "ki.gml";
    doc->Template->exportFormat = "";
    // A date stored in the document takes the place of the clock, with its blanks trimmed.
    doc->Meta.SetValue("gmlExportDate", " 1700000000000 ");
    // Nothing is selected, so the selection export writes no feature, but still a full header and
    // an empty member list. The blank report text gives the "nem történt" line.
    EXPECT_EQ(ExportEingGml(*doc, out.string(), true, " "), 0);
    const std::string text = ReadAll(out);
    EXPECT_NE(text.find("\r\nEllenőrzés: nem történt\r\n-->\r\n"), std::string::npos);
    EXPECT_NE(text.find("<xsdVersion>2.7</xsdVersion>"), std::string::npos);
    EXPECT_NE(text.find("<gmlExportDate>1700000000000</gmlExportDate>"), std::string::npos);
    EXPECT_NE(text.find("    <gml:featureMembers>\r\n    </gml:featureMembers>\r\n"), std::string::npos);
    const size_t id = text.find("<gmlID>") + 7;
    EXPECT_EQ(text.find("</gmlID>") - id, 36u);
    EXPECT_EQ(text.substr(id, 36), LowerAscii(text.substr(id, 36)));
    // The version is looked for in the template, then in the metadata; with neither, 2.8 is
    // written.
    doc->Meta.SetValue("xsdVersion", "");
    ExportEingGml(*doc, out.string(), true, "");
    EXPECT_NE(ReadAll(out).find("<xsdVersion>2.8</xsdVersion>"), std::string::npos);
    // The position found in the first text still fits, since 2.7 and 2.8 are equally long.
    EXPECT_NE(ReadAll(out).substr(id, 36), text.substr(id, 36)); // a new GUID every time
}

TEST(GmlExport, TextAnchorIsTheLowerLeftCorner) {
    auto doc = NewGmlDoc();
    doc->Template->mapScale = 500; // height 2 mm on paper: 1 m; a character 0.7 m wide
    TTextEnt t;
    t.X = 100;
    t.Y = 200;
    t.Text = "abcd";
    t.Layer = LyText;
    // "abcd" is 4 × 0.7 = 2.8 m wide and 1 m high. Centred, the corner lies 1.4 m to the left:
    // 98.6. Aligned right and top, it moves by 2.8 and 1: 97.2 and 199. In the last case the shift
    // (-1.4, -0.5), turned by 90 degrees, becomes (0.5, -1.4), which gives 100.5 and 198.6.
    struct TCase {
        int32_t HAlign, VAlign;
        double Angle;
        TPt Expected;
    } cases[] = {
        {0, 0, 0, {100, 200}}, {1, 0, 0, {98.6, 200}}, {2, 2, 0, {97.2, 199}}, {1, 1, 90, {100.5, 198.6}}};
    for (const TCase& c : cases) {
        t.HAlign = c.HAlign;
        t.VAlign = c.VAlign;
        t.Angle = c.Angle;
        const TPt p = GmlTextAnchor(*doc, t);
        EXPECT_NEAR(p.X, c.Expected.X, 1e-9) << c.HAlign << c.VAlign << c.Angle;
        EXPECT_NEAR(p.Y, c.Expected.Y, 1e-9) << c.HAlign << c.VAlign << c.Angle;
    }
}

TEST(GmlExport, ReadsBackIntoTheSameMap) {
    TempDir dir;
    auto doc = SmallMap();
    const fs::path out = dir.Path / "ki.gml";
    ExportEingGml(*doc, out.string(), false, "");
    auto back = NewGmlDoc();
    TGmlImportResult r;
    ImportEingGml(r, *back, out.string(), false);
    EXPECT_EQ(r.Features, 5);
    EXPECT_EQ(r.Skipped, 0);
    // Every exported object has its twin: table, layer, kind, fields and coordinates to the millimetre.
    const auto coords = [](const TMapDoc& d, const TMapObject* o) {
        // Rings follow one another in a single list, so the hole's points must come back after
        // those of the outer ring and in the same order.
        std::vector<TPt> pts;
        if (const auto* p = dynamic_cast<const TPolyEnt*>(o))
            for (size_t i = 0; i < p->Rings.size(); ++i)
                for (TPt c : d.RingCoords(p, static_cast<int32_t>(i))) pts.push_back(c);
        else if (const auto* pt = dynamic_cast<const TMapPoint*>(o))
            pts.push_back({pt->X, pt->Y});
        else if (const auto* t = dynamic_cast<const TTextEnt*>(o))
            pts.push_back({t->X, t->Y});
        else if (const auto* s = dynamic_cast<const TSymbolEnt*>(o))
            pts.push_back({s->X, s->Y});
        return pts;
    };
    int twins = 0;
    for (const auto& o : doc->Objects) {
        const TTableDef* table = doc->TableOf(o.get());
        // The same three conditions that keep objects out of the file: no table, a layer not
        // exported, or a circle.
        if (!table || doc->LayerOf(o.get())->export_ != "eing" || o->GetKind() == okCircle) continue;
        const TMapObject* twin = nullptr;
        // The search does not stop at the first match, so the last one in the document is the
        // twin.
        for (const auto& b : back->Objects)
            if (b->Layer == o->Layer && b->GetKind() == o->GetKind() && back->TableOf(b.get()) &&
                back->TableOf(b.get())->id == table->id)
                twin = b.get();
        ASSERT_TRUE(twin) << table->id;
        ++twins;
        for (const auto& f : table->Fields) {
            // The two layer fields are written from the layer itself, so the 99 stored on the
            // parcel is expected back as 1.
            std::string want = f->name == "RETEG_ID"    ? std::to_string(o->Layer)
                               : f->name == "RETEG_NEV" ? doc->LayerOf(o.get())->name
                                                        : Trim(doc->GetFieldValue(o.get(), f->name));
            for (char& c : want)
                if (c == '\n') c = ' ';
            EXPECT_EQ(Trim(back->GetFieldValue(twin, f->name)), want) << table->id << "." << f->name;
        }
        const auto a = coords(*doc, o.get()), b = coords(*back, twin);
        ASSERT_EQ(a.size(), b.size()) << table->id;
        // A millimetre leaves room for the rounding: 650000.1234 comes back as 650000.123.
        for (size_t i = 0; i < a.size(); ++i) EXPECT_LE(PtDist(a[i], b[i]), 0.001) << table->id << " " << i;
    }
    // Without this count, a loop that passed over everything would succeed.
    EXPECT_EQ(twins, 5);
    EXPECT_EQ(back->Meta.Value("gmlGeobjIds"), "1 2 3");
}

// A field the exchange names otherwise is written under its GML name and read back into the
// field, from that name or from the field's own.
TEST(GmlExport, FieldWithAGmlNameKeepsItsElement) {
    TempDir dir;
    auto doc = SmallMap();
    doc->Template->TableByName("FOLDRESZLETEK")->FieldByName("HRSZ")->gmlName = "HELYRAJZI_SZAM";
    const fs::path out = dir.Path / "ki.gml";
    ExportEingGml(*doc, out.string(), false, "");
    const std::string text = ReadAll(out);
    EXPECT_NE(text.find("<eing:HELYRAJZI_SZAM>12/3 B &amp; C</eing:HELYRAJZI_SZAM>"), std::string::npos);
    EXPECT_EQ(text.find("<eing:HRSZ"), std::string::npos);
    const fs::path own = dir.Path / "sajat.gml";
    // The element has the field's own name here, which the import must accept although a GML name
    // is set.
    WriteAll(own, GmlDoc(Feature("FOLDRESZLETEK", {{"HRSZ", "7"}}, PolygonGeom("0 0 10 0 10 10 0 0"))));
    for (const auto& [file, hrsz] : {std::pair{out, "12/3 B & C"}, std::pair{own, "7"}}) {
        auto back = NewGmlDoc();
        // The new document has a fresh template, so the GML name has to be set again before the
        // import.
        back->Template->TableByName("FOLDRESZLETEK")->FieldByName("HRSZ")->gmlName = "HELYRAJZI_SZAM";
        TGmlImportResult r;
        ImportEingGml(r, *back, file.string(), false);
        const TMapObject* parcel = nullptr;
        for (const auto& o : back->Objects)
            if (o->Layer == LyParcel) parcel = o.get();
        ASSERT_NE(parcel, nullptr) << file;
        EXPECT_EQ(back->GetFieldValue(parcel, "HRSZ"), hrsz) << file;
        // The value must land in the field alone and not a second time as an attribute under the
        // GML name.
        EXPECT_EQ(parcel->Attrs.IndexOfName("HELYRAJZI_SZAM"), -1) << file;
    }
}

TEST(GmlExport, OutsideToolsReadTheFile) {
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    const QString ogrinfo = QStandardPaths::findExecutable("ogrinfo");
    if (xmllint.isEmpty() || ogrinfo.isEmpty()) GTEST_SKIP() << "xmllint or ogrinfo missing";
    TempDir dir;
    auto doc = SmallMap();
    const fs::path out = dir.Path / "ki.gml";
    ExportEingGml(*doc, out.string(), false, "");
    const QString file = QString::fromStdString(out.string());
    int code = -1;
    // With --noout the tool prints no document, just parse errors, so its exit code tells whether
    // the XML is well formed.
    const std::string lint = RunTool(xmllint, {"--noout", file}, code);
    EXPECT_EQ(code, 0) << lint;
    const std::string info = RunTool(ogrinfo, {"-ro", "-al", file}, code);
    ASSERT_EQ(code, 0) << info;
    // The geometry texts are cut short on purpose, so further decimals printed by the tool do not
    // matter. The extent is that of the parcel's outer ring.
    for (const char* expected :
         {"Layer name: FOLDRESZLETEK", "Layer name: RESZLETPONTOK", "Layer name: HATARVONAL",
          "Layer name: FELIRATOK", "Layer name: JELEK", "Feature Count: 1",
          "Extent: (650000.000000, 240000.000000) - (650010.500000, 240010.000000)",
          "HRSZ (String) = 12/3 B & C", "RETEG_NEV (String) = Földrészletek", "POINT (650000.123 240000",
          "LINESTRING (650000 240010,650010.5 240010"})
        EXPECT_NE(info.find(expected), std::string::npos) << expected << "\n" << info;
}

TEST(GmlExport, AFailedExportLeavesThePreviousFile) {
    TempDir dir;
    auto doc = SmallMap();
    const fs::path out = dir.Path / "ki.gml";
    WriteAll(out, "régi");
    {
        // Lives just for this block, so saving works again before the file is compared. The export
        // needs a temporary file first, and when that cannot be created the old content has to be
        // still in place.
        TempCreationFails fails;
        EXPECT_THROW(ExportEingGml(*doc, out.string(), false, ""), EVelmError);
    }
    EXPECT_EQ(ReadAll(out), "régi");
}
