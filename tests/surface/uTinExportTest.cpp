// The four TIN writers on one small TIN, byte for byte, and what each does at its edges.
#include "surface/uTin2dm.h"
#include "surface/uTinDae.h"
#include "surface/uTinIfc.h"
#include "surface/uTinLandXml.h"

#include "model/uClock.h"
#include "model/uFiles.h"
#include "support/FailingSaves.h"
#include "support/FakeClock.h"
#include "support/RunCommand.h"
#include "support/TestTempDir.h"
#include "surface/TinDoc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <utility>

namespace {

// Read as UTC this is 1772694489 seconds since 1970, the number expected in the IFC owner history
// below.
const TDateTimeParts Moment{2026, 3, 5, 7, 8, 9, 0};

// Four height points, a point without height; a clockwise triangle, a counter-clockwise one, one
// over the point without height and one switched off.
struct TSmallTin {
    TTinDoc T;
    TTinEnt* Tin;
    // The corners run a, b, c, d counter-clockwise round a 10.5 by 10 rectangle, and n lies east
    // of it. Triangle a, c, b is the clockwise one, so a writer has to turn it to a, b, c.
    // Triangle b, n, c has a corner without height, and a, b, d is the one switched off. Two
    // triangles on four nodes are therefore left to write. The skipped count is 1, because a
    // switched-off triangle is not counted as skipped.
    TSmallTin(const std::string& name = "Domb \"A\"") {
        const int32_t a = T.P(702000, 347000, 120), b = T.P(702010.5, 347000, 121.25);
        const int32_t c = T.P(702010.5, 347010, 122), d = T.P(702000, 347010, 119.125);
        const int32_t n = T.NoZ(702020, 347005);
        Tin = T.Tin({a, c, b, a, c, d, b, n, c, a, b, d});
        // One flag for each triangle, in the order of the corner triples above.
        Tin->Off = {false, false, false, true};
        Tin->Name = name;
    }
};

// Sets the time zone of the whole process to UTC for as long as the object lives and puts the
// former one back at the end. It has to be created before the call that turns local time into
// seconds.
class TUtcZone {
public:
    TUtcZone() {
        // The text is copied at once, because the pointer from getenv may no longer hold the old
        // value after setenv.
        if (const char* tz = std::getenv("TZ")) Old = tz, Had = true;
        setenv("TZ", "UTC", 1);
        // The C library takes over the changed variable here; setting TZ alone is not enough for
        // every time function.
        tzset();
    }
    ~TUtcZone() {
        // An unset TZ and an empty one mean different things, so Had, not the emptiness of Old,
        // decides between restoring and removing.
        if (Had)
            setenv("TZ", Old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string Old;
    bool Had = false;
};

bool XmllintAccepts(const std::string& path, std::string& out) {
    // Checks well-formedness only, with no schema. The error stream is joined to the output so
    // that out can explain a refusal.
    return RunCommand("xmllint --noout '" + path + "' 2>&1", out) == 0;
}

} // namespace

TEST(Tin2dmWrite, SmallTinLineByLine) {
    TSmallTin s;
    std::string text;
    T2dmExportResult r;
    ASSERT_TRUE(Write2dm(s.T.Doc, *s.Tin, text, r)) << r.ErrorText;
    // Double quotes in the name become single ones, since the name itself stands between double
    // quotes. The first triangle comes out as 1 2 3, turned counter-clockwise. The point without
    // height gets no ND line, and the numbering has no gap for it.
    EXPECT_EQ(text, "MESH2D\n"
                    "MESHNAME \"Domb 'A'\"\n"
                    "ND 1 702000 347000 120\n"
                    "ND 2 702010.5 347000 121.25\n"
                    "ND 3 702010.5 347010 122\n"
                    "ND 4 702000 347010 119.125\n"
                    "E3T 1 1 2 3 1\n"
                    "E3T 2 1 3 4 1\n");
    EXPECT_EQ(r.NodeCount, 4);
    EXPECT_EQ(r.TriangleCount, 2);
    EXPECT_EQ(r.SkippedCount, 1);

    // A blank name drops the MESHNAME line altogether, so the first ND follows MESH2D directly.
    // The second call also shows that text is replaced and not appended to.
    s.Tin->Name = "  ";
    ASSERT_TRUE(Write2dm(s.T.Doc, *s.Tin, text, r));
    EXPECT_EQ(text.substr(0, 10), "MESH2D\nND ");
}

TEST(TinLandXmlWrite, SmallTinLineByLine) {
    TSmallTin s;
    TPinnedClock clock(Moment);
    std::string text;
    TTinLandXmlResult r;
    ASSERT_TRUE(WriteLandXml(s.T.Doc, *s.Tin, " 1.2<3 ", text, r)) << r.ErrorText;
    // LandXML points are written northing first, so the point at easting 702000 and northing
    // 347000 becomes "347000 702000 120". The version loses its outer spaces and has its "<"
    // escaped. The date, the time and the time stamp all come from the pinned clock.
    EXPECT_EQ(
        text,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.landxml.org/schema/LandXML-1.2 "
        "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd\" date=\"2026-03-05\" time=\"07:08:09\" "
        "version=\"1.2\" language=\"English\" readOnly=\"false\">\n"
        "  <Units>\n"
        "    <Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
        "temperatureUnit=\"celsius\" pressureUnit=\"milliBars\" angularUnit=\"decimal degrees\" "
        "directionUnit=\"decimal degrees\"/>\n"
        "  </Units>\n"
        "  <Application name=\"VELM\" version=\"1.2&lt;3\" timeStamp=\"2026-03-05T07:08:09\"/>\n"
        "  <Surfaces>\n"
        "    <Surface name=\"Domb &quot;A&quot;\">\n"
        "      <Definition surfType=\"TIN\">\n"
        "        <Pnts>\n"
        "          <P id=\"1\">347000 702000 120</P>\n"
        "          <P id=\"2\">347000 702010.5 121.25</P>\n"
        "          <P id=\"3\">347010 702010.5 122</P>\n"
        "          <P id=\"4\">347010 702000 119.125</P>\n"
        "        </Pnts>\n"
        "        <Faces>\n"
        "          <F>1 2 3</F>\n"
        "          <F>1 3 4</F>\n"
        "        </Faces>\n"
        "      </Definition>\n"
        "    </Surface>\n"
        "  </Surfaces>\n"
        "</LandXML>\n");
    EXPECT_EQ(r.NodeCount, 4);
    EXPECT_EQ(r.TriangleCount, 2);
    EXPECT_EQ(r.SkippedCount, 1);

    s.Tin->Name = "a<b";
    ASSERT_TRUE(WriteLandXml(s.T.Doc, *s.Tin, "", text, r));
    EXPECT_NE(text.find("<Surface name=\"a&lt;b\">"), std::string::npos);
    // Here a blank name is replaced by "TIN", unlike in the 2dm writer, which leaves the name out.
    s.Tin->Name = " ";
    ASSERT_TRUE(WriteLandXml(s.T.Doc, *s.Tin, "", text, r));
    EXPECT_NE(text.find("<Surface name=\"TIN\">"), std::string::npos);
}

TEST(TinIfcWrite, SmallTinLineByLine) {
    TSmallTin s("O'Brien");
    // The owner history holds seconds since 1970, which depend on the zone in which the pinned
    // local time is read. Without UTC the expected number would hold only on some machines.
    TUtcZone utc;
    TPinnedClock clock(Moment);
    // With the GUID pinned, the project, the site and the aggregation all carry the same id, which
    // makes a byte for byte comparison possible.
    TPinnedGuid guid("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
    std::string text;
    TTinIfcResult r;
    ASSERT_TRUE(WriteIfcTin(s.T.Doc, *s.Tin, "/some/folder/domb.ifc", " 2.0.1 ", text, r)) << r.ErrorText;
    // The 22-character form of the pinned GUID. Its first character holds two bits and the others
    // six each: the leading byte 0f splits into 00 and 001111, which are 0 and 15, written "0" and
    // "F".
    const std::string g = "0F7YqyIrffU8UMfRJ3qk7m";
    // The folder is cut from the file name, the version is trimmed and the apostrophe is doubled.
    // Corner coordinates are relative to the origin point #17, which the site placement #19 adds
    // back: easting 702010.5 becomes 10.5000. Heights stay absolute. A corner is written where it
    // is first used and referred to afterwards, so the second triangle adds just #26 and reuses
    // #20 and #22.
    EXPECT_EQ(text, "ISO-10303-21;\n"
                    "HEADER;\n"
                    "FILE_DESCRIPTION(('ViewDefinition [CoordinationView_V2.0]'),'2;1');\n"
                    "FILE_NAME('domb.ifc','2026-03-05T07:08:09',(''),(''),'VELM','VELM','');\n"
                    "FILE_SCHEMA(('IFC2X3'));\n"
                    "ENDSEC;\n"
                    "DATA;\n"
                    "#1=IFCPERSON($,'VELM',$,$,$,$,$,$);\n"
                    "#2=IFCORGANIZATION($,'VELM',$,$,$);\n"
                    "#3=IFCPERSONANDORGANIZATION(#1,#2,$);\n"
                    "#4=IFCAPPLICATION(#2,'2.0.1','VELM','VELM');\n"
                    "#5=IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,1772694489);\n"
                    "#6=IFCDIRECTION((0.,0.,1.));\n"
                    "#7=IFCDIRECTION((1.,0.,0.));\n"
                    "#8=IFCCARTESIANPOINT((0.,0.,0.));\n"
                    "#9=IFCAXIS2PLACEMENT3D(#8,#6,#7);\n"
                    "#10=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-5,#9,$);\n"
                    "#11=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
                    "#12=IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.);\n"
                    "#13=IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.);\n"
                    "#14=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
                    "#15=IFCUNITASSIGNMENT((#11,#12,#13,#14));\n"
                    "#16=IFCPROJECT('" +
                        g +
                        "',#5,'O''Brien',$,$,$,$,(#10),#15);\n"
                        "#17=IFCCARTESIANPOINT((702000.0000,347000.0000,0.));\n"
                        "#18=IFCAXIS2PLACEMENT3D(#17,#6,#7);\n"
                        "#19=IFCLOCALPLACEMENT($,#18);\n"
                        "#20=IFCCARTESIANPOINT((0.0000,0.0000,120.0000));\n"
                        "#21=IFCCARTESIANPOINT((10.5000,0.0000,121.2500));\n"
                        "#22=IFCCARTESIANPOINT((10.5000,10.0000,122.0000));\n"
                        "#23=IFCPOLYLOOP((#20,#21,#22));\n"
                        "#24=IFCFACEOUTERBOUND(#23,.T.);\n"
                        "#25=IFCFACE((#24));\n"
                        "#26=IFCCARTESIANPOINT((0.0000,10.0000,119.1250));\n"
                        "#27=IFCPOLYLOOP((#20,#22,#26));\n"
                        "#28=IFCFACEOUTERBOUND(#27,.T.);\n"
                        "#29=IFCFACE((#28));\n"
                        "#30=IFCCONNECTEDFACESET((#25,#29));\n"
                        "#31=IFCFACEBASEDSURFACEMODEL((#30));\n"
                        "#32=IFCSHAPEREPRESENTATION(#10,'Body','SurfaceModel',(#31));\n"
                        "#33=IFCPRODUCTDEFINITIONSHAPE($,$,(#32));\n"
                        "#34=IFCSITE('" +
                        g +
                        "',#5,'O''Brien',$,$,#19,#33,$,.ELEMENT.,$,$,0.,$,$);\n"
                        "#35=IFCRELAGGREGATES('" +
                        g +
                        "',#5,$,$,#16,(#34));\n"
                        "ENDSEC;\n"
                        "END-ISO-10303-21;\n");
    EXPECT_EQ(r.NodeCount, 4);
    EXPECT_EQ(r.TriangleCount, 2);
    EXPECT_EQ(r.SkippedCount, 1);
    // The caller gets the same origin that was written as #17, in whole metres.
    EXPECT_EQ(r.OriginEasting, 702000);
    EXPECT_EQ(r.OriginNorthing, 347000);
}

// The owner history's date is the present moment, also in the hour the autumn night repeats.
TEST(TinIfcWrite, TheOwnerHistoryDateIsThePresentMomentInTheRepeatedAutumnHour) {
    // The text gives the reason why the clock cannot be moved on this machine; empty means that it
    // can.
    const std::string missing = FakeClockMissing();
    if (!missing.empty()) GTEST_SKIP() << missing;
    // 2027-10-31 02:30 in Budapest after the clocks went back, and 2027-11-07 01:30 in New York.
    for (const auto& [zone, at] : {std::pair<const char*, int64_t>{"Europe/Budapest", 1824946200},
                                   std::pair<const char*, int64_t>{"America/New_York", 1825569000}}) {
        // The test below runs as a separate process, with its own clock and TZ, so neither change
        // touches this one. In Budapest, reading 02:30 as its first occurrence that night would
        // give 1824942600, which is 3600 seconds too early.
        const TFakeClockRun run =
            RunUnderFakeClock("TinIfcUnderMovedClock.*", OffsetTo(at), std::string("TZ=") + zone);
        EXPECT_EQ(run.Status, 0) << zone << "\n" << run.Output;
        // A zero status is not enough: a child that skipped its test, or whose filter matched
        // none, also ends with zero. This line appears only when the one test really ran and
        // passed.
        EXPECT_NE(run.Output.find("[  PASSED  ] 1 test"), std::string::npos) << run.Output;
    }
}

// Run by the test above with the clock it chose.
TEST(TinIfcUnderMovedClock, WritesThePresentMoment) {
    // In an ordinary run of the whole program the clock is not moved, so there is nothing to check
    // and the test steps aside.
    if (!FakeClockChild())
        GTEST_SKIP() << "runs from TinIfcWrite.TheOwnerHistoryDateIsThePresentMomentInTheRepeatedAutumnHour";
    TSmallTin s("domb");
    std::string text;
    TTinIfcResult r;
    // The clock runs on during the write, so the written second is checked against readings taken
    // before and after it, not against one value.
    const int64_t before = std::time(nullptr);
    ASSERT_TRUE(WriteIfcTin(s.T.Doc, *s.Tin, "/some/folder/domb.ifc", "1", text, r)) << r.ErrorText;
    const int64_t after = std::time(nullptr);
    const std::string head = "IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,";
    const size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos);
    // The seconds follow straight after the searched text, and stoll stops at the closing bracket
    // behind them.
    const int64_t written = std::stoll(text.substr(at + head.size()));
    EXPECT_GE(written, before);
    EXPECT_LE(written, after + 1); // rounded to the nearest second
}

TEST(TinIfcWrite, OriginNamesAndReferences) {
    TTinDoc T;
    // The smallest easting and northing both come from the first corner, and their fractions show
    // the rounding down: 650000.7 gives the origin 650000 and leaves 0.7000 as the local
    // coordinate, 240000.25 leaves 0.2500.
    const int32_t a = T.P(650000.7, 240000.25, 101), b = T.P(650010, 240001, 102),
                  c = T.P(650005, 240009, 103);
    TTinEnt* tin = T.Tin({a, b, c});
    tin->Name = "  ";
    std::string text;
    TTinIfcResult r;
    // Both texts given are blank, so the version falls back to '1' and the name to 'TIN', as the
    // checks below show.
    ASSERT_TRUE(WriteIfcTin(T.Doc, *tin, "x.ifc", "   ", text, r));
    EXPECT_EQ(r.OriginEasting, 650000);
    EXPECT_EQ(r.OriginNorthing, 240000);
    EXPECT_NE(text.find("#17=IFCCARTESIANPOINT((650000.0000,240000.0000,0.));"), std::string::npos);
    EXPECT_NE(text.find("#20=IFCCARTESIANPOINT((0.7000,0.2500,101.0000));"), std::string::npos);
    EXPECT_NE(text.find("IFCAPPLICATION(#2,'1','VELM','VELM')"), std::string::npos);
    EXPECT_NE(text.find("',#5,'TIN',$,$,$,$,(#10),#15)"), std::string::npos);

    // Every entity is numbered in order, every reference is defined, and the GlobalIds are new.
    std::set<int> defined;
    // Holds the number the next entity must have, so a gap, a repeat or a swap shows at the first
    // wrong line.
    int expected = 1;
    std::set<std::string> ids;
    for (size_t at = 0; at < text.size();) {
        // The text ends with a newline, so a line end is found for every line, the last one
        // included.
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const size_t eq = line.find('=');
        // Passes over the header and the section lines, which define no entity.
        if (line.empty() || line[0] != '#' || eq == std::string::npos) continue;
        const int number = std::stoi(line.substr(1, eq - 1));
        EXPECT_EQ(number, expected++);
        // The search starts after the equals sign, so the entity's own number is not taken for a
        // reference. No text in this file contains a "#", so each one found starts a reference,
        // and atoi reads its digits up to the comma or bracket.
        for (size_t h = line.find('#', eq); h != std::string::npos; h = line.find('#', h + 1))
            EXPECT_TRUE(defined.count(std::atoi(line.c_str() + h + 1))) << line;
        // Added only after the check, so an entity that refers to itself or to a later one fails.
        defined.insert(number);
        // The entities whose first argument is a GlobalId; the id runs from the opening quote to
        // the next one.
        for (const char* kind : {"IFCPROJECT('", "IFCSITE('", "IFCRELAGGREGATES('"}) {
            const size_t k = line.find(kind);
            if (k == std::string::npos) continue;
            const size_t from = k + std::string(kind).size();
            const std::string id = line.substr(from, line.find('\'', from) - from);
            EXPECT_EQ(id.size(), 22u);
            // 128 bits in 22 characters of six bits leave just two for the first, so it can only
            // be 0 to 3.
            EXPECT_NE(std::string("0123").find(id[0]), std::string::npos);
            EXPECT_EQ(
                id.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$"),
                std::string::npos);
            ids.insert(id);
        }
    }
    // The last entity is number 31, since the counter has already moved on to the next.
    EXPECT_EQ(expected, 32); // 19 fixed, 6 for the triangle, 6 closing
    // No GUID is pinned in this test, so the three ids must differ from one another.
    EXPECT_EQ(ids.size(), 3u);
    std::string again;
    ASSERT_TRUE(WriteIfcTin(T.Doc, *tin, "x.ifc", "", again, r));
    // Twelve is the length of the searched text up to and including the quote, and 22 that of an
    // id.
    const auto projectId = [&](const std::string& s) { return s.substr(s.find("IFCPROJECT('") + 12, 22); };
    EXPECT_NE(projectId(text), projectId(again));

    // A negative minimum goes down to the next whole metre.
    T.Doc.FindPointById(a)->X = -0.5;
    // Rounding toward zero would give 0 and leave the corner at a negative local coordinate;
    // rounding down gives -1 and a local 0.5.
    ASSERT_TRUE(WriteIfcTin(T.Doc, *tin, "x.ifc", "", text, r));
    EXPECT_EQ(r.OriginEasting, -1);
}

TEST(TinIfcWrite, StepStringsGuidsAndReals) {
    // An apostrophe ends a STEP string and a backslash starts an escape, so both are doubled.
    EXPECT_EQ(IfcString("O'Brien"), "O''Brien");
    EXPECT_EQ(IfcString("a\\b"), "a\\\\b");
    EXPECT_EQ(IfcString("T\xC3\xA1j"), "T\\X2\\00E1\\X0\\j");
    EXPECT_EQ(IfcString("\xC3\xA1\xC3\xA9"), "\\X2\\00E100E9\\X0\\");
    EXPECT_EQ(IfcString("\xF0\x9F\x98\x80!"), "\\X2\\D83DDE00\\X0\\!");
    EXPECT_EQ(CompressGuid({}), std::string(22, '0'));
    std::array<uint8_t, 16> ones;
    ones.fill(0xFF);
    // The top two bits give 3 and each of the other 21 groups gives 63, the last character of the
    // alphabet. That the first is not "$" too shows that the bits are padded at the front.
    EXPECT_EQ(CompressGuid(ones), "3" + std::string(21, '$'));
    EXPECT_EQ(NewIfcGuid().size(), 22u);
    // Two calls in a row must differ, as each written entity takes a fresh id.
    EXPECT_NE(NewIfcGuid(), NewIfcGuid());
    EXPECT_EQ(IfcReal(650000), "650000.0000");
    EXPECT_EQ(IfcReal(-2.5), "-2.5000");
    EXPECT_EQ(DaeReal(0.25), "0.2500");
}

TEST(TinDaeWrite, SmallTinLineByLine) {
    TSmallTin s("a&b");
    TPinnedClock clock(Moment);
    std::string text;
    TTinDaeResult r;
    ASSERT_TRUE(WriteDaeTin(s.T.Doc, *s.Tin, " 2.0 ", text, r)) << r.ErrorText;
    // Positions are relative to the origin, which is noted only in the comment near the top; no
    // node transform adds it back. The array count is numbers, not points: four points of three
    // make 12. Vertex indices start at 0, so the turned first triangle is "0 1 2". The name is
    // escaped in both places where it stands.
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
              "  <!-- origin: 702000.0000 347000.0000 0 -->\n"
              "  <asset>\n"
              "    <contributor><authoring_tool>VELM 2.0</authoring_tool></contributor>\n"
              "    <created>2026-03-05T07:08:09</created>\n"
              "    <modified>2026-03-05T07:08:09</modified>\n"
              "    <unit name=\"meter\" meter=\"1\"/>\n"
              "    <up_axis>Z_UP</up_axis>\n"
              "  </asset>\n"
              "  <library_effects>\n"
              "    <effect id=\"terrain-fx\"><profile_COMMON><technique sid=\"common\"><lambert>\n"
              "      <diffuse><color>0.62 0.72 0.5 1</color></diffuse>\n"
              "    </lambert></technique></profile_COMMON></effect>\n"
              "  </library_effects>\n"
              "  <library_materials>\n"
              "    <material id=\"terrain-mat\" name=\"terrain\"><instance_effect "
              "url=\"#terrain-fx\"/></material>\n"
              "  </library_materials>\n"
              "  <library_geometries>\n"
              "    <geometry id=\"tin\" name=\"a&amp;b\"><mesh>\n"
              "      <source id=\"tin-pos\">\n"
              "        <float_array id=\"tin-pos-array\" count=\"12\">0.0000 0.0000 120.0000 10.5000 0.0000 "
              "121.2500 "
              "10.5000 10.0000 122.0000 0.0000 10.0000 119.1250</float_array>\n"
              "        <technique_common><accessor source=\"#tin-pos-array\" count=\"4\" stride=\"3\"><param "
              "name=\"X\" "
              "type=\"float\"/><param name=\"Y\" type=\"float\"/><param name=\"Z\" "
              "type=\"float\"/></accessor></technique_common>\n"
              "      </source>\n"
              "      <vertices id=\"tin-vtx\"><input semantic=\"POSITION\" source=\"#tin-pos\"/></vertices>\n"
              "      <triangles count=\"2\" material=\"terrain\">\n"
              "        <input semantic=\"VERTEX\" source=\"#tin-vtx\" offset=\"0\"/>\n"
              "        <p>0 1 2 0 2 3</p>\n"
              "      </triangles>\n"
              "    </mesh></geometry>\n"
              "  </library_geometries>\n"
              "  <library_visual_scenes>\n"
              "    <visual_scene id=\"scene\">\n"
              "      <node id=\"tin-node\" name=\"a&amp;b\">\n"
              "        <instance_geometry url=\"#tin\"><bind_material><technique_common>\n"
              "          <instance_material symbol=\"terrain\" target=\"#terrain-mat\"/>\n"
              "        </technique_common></bind_material></instance_geometry>\n"
              "      </node>\n"
              "    </visual_scene>\n"
              "  </library_visual_scenes>\n"
              "  <scene><instance_visual_scene url=\"#scene\"/></scene>\n"
              "</COLLADA>\n");
    EXPECT_EQ(r.NodeCount, 4);
    EXPECT_EQ(r.TriangleCount, 2);
    EXPECT_EQ(r.SkippedCount, 1);
}

TEST(TinDaeWrite, CountsOriginAndVersion) {
    TTinDoc T;
    const int32_t a = T.P(650000.7, 240000.25, 1), b = T.P(650010, 240000.5, 2), c = T.P(650010, 240010, 3);
    const int32_t d = T.P(650001, 240010, 4), e = T.P(650020, 240005, 5);
    // All three triangles run counter-clockwise already, so their corners keep their order. Five
    // points give 15 numbers, and the last triangle b, e, c becomes "1 4 2", with the newly met e
    // as index 4.
    TTinEnt* tin = T.Tin({a, b, c, a, c, d, b, e, c});
    std::string text;
    TTinDaeResult r;
    ASSERT_TRUE(WriteDaeTin(T.Doc, *tin, "", text, r));
    EXPECT_NE(text.find("count=\"15\""), std::string::npos);
    EXPECT_NE(text.find("<accessor source=\"#tin-pos-array\" count=\"5\""), std::string::npos);
    EXPECT_NE(text.find("<triangles count=\"3\""), std::string::npos);
    EXPECT_NE(text.find("<p>0 1 2 0 2 3 1 4 2</p>"), std::string::npos);
    EXPECT_NE(text.find("<!-- origin: 650000.0000 240000.0000 0 -->"), std::string::npos);
    EXPECT_NE(text.find(">0.7000 0.2500 1.0000 "), std::string::npos);
    // An empty version is left empty here, with the space before it kept, and gets no substitute
    // as it does in the IFC writer.
    EXPECT_NE(text.find("<authoring_tool>VELM </authoring_tool>"), std::string::npos);
    EXPECT_NE(text.find("name=\"TIN\""), std::string::npos);
}

TEST(TinWriters, NothingWritableFailsAndWritesNoFile) {
    TSmallTin s;
    s.Tin->Off = {true, true, false, true}; // the one left has a corner without height
    TempDir dir;
    const std::string nothing =
        "a TIN-nek nincs kiírható (bekapcsolt, minden csúcsán magassággal rendelkező) háromszöge";
    T2dmExportResult r2;
    TTinLandXmlResult rl;
    TTinIfcResult ri;
    TTinDaeResult rd;
    // Each file writer has to find out that there is nothing to write before it touches the disk.
    // All four report the same message.
    EXPECT_FALSE(Write2dmFile(s.T.Doc, *s.Tin, (dir.Path / "a.2dm").string(), r2));
    EXPECT_FALSE(WriteLandXmlFile(s.T.Doc, *s.Tin, (dir.Path / "a.xml").string(), "", rl));
    EXPECT_FALSE(WriteIfcTinFile(s.T.Doc, *s.Tin, (dir.Path / "a.ifc").string(), "", ri));
    EXPECT_FALSE(WriteDaeTinFile(s.T.Doc, *s.Tin, (dir.Path / "a.dae").string(), "", rd));
    for (const std::string* e : {&r2.ErrorText, &rl.ErrorText, &ri.ErrorText, &rd.ErrorText})
        EXPECT_EQ(*e, nothing);
    // Only the switched-on triangle without height counts; the three switched off are not in the
    // number.
    EXPECT_EQ(r2.SkippedCount, 1);
    EXPECT_EQ(ri.SkippedCount, 1);
    // Also shows that no temporary file stays behind in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path));
}

TEST(TinWriters, FilesAreWellFormedAndAFailedWriteKeepsTheTarget) {
    // The ampersand would make both files malformed if a writer put the name out unescaped.
    TSmallTin s("Domb & völgy");
    TempDir dir;
    const std::string xml = (dir.Path / "a.xml").string(), dae = (dir.Path / "a.dae").string();
    TTinLandXmlResult rl;
    TTinDaeResult rd;
    ASSERT_TRUE(WriteLandXmlFile(s.T.Doc, *s.Tin, xml, "1.0", rl)) << rl.ErrorText;
    ASSERT_TRUE(WriteDaeTinFile(s.T.Doc, *s.Tin, dae, "1.0", rd)) << rd.ErrorText;
    std::string out;
    EXPECT_TRUE(XmllintAccepts(xml, out)) << out;
    EXPECT_TRUE(XmllintAccepts(dae, out)) << out;

    const std::string target = (dir.Path / "a.2dm").string();
    WriteAll(target, "old");
    {
        // Saving fails only while this object lives, so the block ends before the target is read
        // back.
        TempCreationFails failing;
        T2dmExportResult r;
        EXPECT_FALSE(Write2dmFile(s.T.Doc, *s.Tin, target, r));
        EXPECT_FALSE(r.ErrorText.empty());
        TTinIfcResult ri;
        // Aimed at the same .2dm target, so that one old content serves to check both writers.
        EXPECT_FALSE(WriteIfcTinFile(s.T.Doc, *s.Tin, target, "", ri));
        EXPECT_FALSE(ri.ErrorText.empty());
    }
    // The old bytes survive because a failed save does not open or empty the target itself.
    EXPECT_EQ(ReadAll(target), "old");
}
