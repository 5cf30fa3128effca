// The 2DM and LandXML readers: what they accept, count and refuse, the names and units they take,
// their one undo step, and writing a TIN and reading it back.
#include "model/uText.h"
#include "surface/uTin2dm.h"
#include "surface/uTinImport.h"
#include "surface/uTinLandXml.h"

#include "model/uMapDoc.h"
#include "surface/TinDoc.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Both readers put the TIN itself on this layer and its new points on TinPointLayer; Read2 and
// ReadX pass the pair on every call.
constexpr int32_t TinLayer = TinAreaLayer;
// The tests compare these messages for equality, so a change of wording in a reader has to be made
// here as well.
const char* const Not2dm = "a fájl nem 2DM hálófájl (az első sora nem MESH2D)";
const char* const NoTriangle = "a fájlban nincs beolvasható háromszög";
// Unlike NoTriangle, this one is for files whose triangles could be read but where none was left
// usable once nearby points had been merged.
const char* const AllCollapsed =
    "a fájl háromszögei a pontok összevonása után mind elfajulók (1 mm-nél kisebbek)";
const char* const NotLandXml = "a fájl nem LandXML fájl (a gyökéreleme nem LandXML)";
const char* const NoSurface = "a fájlban nincs háromszögekkel megadott felület";

using TCorner = std::array<double, 3>;
using TTriangle = std::array<TCorner, 3>;

// Resolves each triangle's corner ids to map points and copies their coordinates, so that two TINs
// compare equal by geometry even when they lie on different points or in different documents.
std::vector<TTriangle> Triangles(const TMapDoc& doc, const TTinEnt& tin) {
    std::vector<TTriangle> out;
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        TMapPoint* p[3];
        // A triangle whose points cannot be resolved is left out, so a position in the result
        // equals the triangle index only while every triangle before it resolves.
        if (!doc.TinTrianglePoints(&tin, i, p[0], p[1], p[2])) continue;
        TTriangle t;
        for (int k = 0; k < 3; ++k) t[k] = {p[k]->X, p[k]->Y, p[k]->Z};
        out.push_back(t);
    }
    return out;
}

// What a writer should put into a file: the usable triangles turned counter-clockwise.
std::vector<TTriangle> Expected(const TMapDoc& doc, const TTinEnt& tin) {
    const TTinExchangeMesh mesh = CollectTinExchangeMesh(doc, tin);
    std::vector<TTriangle> out;
    // Corners is a flat list with three entries per triangle, each an index into Points and not an
    // object id.
    for (size_t i = 0; i < mesh.Corners.size(); i += 3) {
        TTriangle t;
        for (size_t k = 0; k < 3; ++k) {
            const TMapPoint* p = mesh.Points[static_cast<size_t>(mesh.Corners[i + k])];
            t[k] = {p->X, p->Y, p->Z};
        }
        out.push_back(t);
    }
    return out;
}

// The objects by id, kind and geometry (the content hash also mixes in object addresses, which a
// restored snapshot does not keep).
std::string Dump(const TMapDoc& doc) {
    std::string out;
    for (const auto& o : doc.Objects) {
        out += std::to_string(o->Id) + ":" + std::to_string(o->GetKind());
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()))
            out +=
                " " + FormatFixedInv(p->X, 6) + " " + FormatFixedInv(p->Y, 6) + " " + FormatFixedInv(p->Z, 6);
        // The corner ids are listed in stored order, so an undo that restored the points but
        // renumbered or turned a triangle would still show up as a difference.
        if (const auto* t = dynamic_cast<const TTinEnt*>(o.get()))
            for (int32_t id : t->Tris) out += " " + std::to_string(id);
        out += "\n";
    }
    return out;
}

// R.Tin points at an entity held by the document that was read into, so a TRead must not be used
// after that document is gone.
struct TRead {
    bool Ok;
    T2dmImportResult R;
};

// An empty name means that the caller asks for none, which leaves the choice to the file or,
// failing that, to the document.
TRead Read2(TMapDoc& doc, const std::string& text, const std::string& name = "") {
    TRead r;
    r.Ok = Read2dm(doc, text, TinLayer, TinPointLayer, name, r.R);
    return r;
}
TRead ReadX(TMapDoc& doc, const std::string& text, const std::string& name = "") {
    TRead r;
    r.Ok = ReadLandXml(doc, text, TinLayer, TinPointLayer, name, r.R);
    return r;
}

// Nothing is escaped here: the name and the fragments go in as given, so a special character in a
// name must arrive already written as an entity.
std::string Surface(const std::string& name, const std::string& pnts, const std::string& faces) {
    return "<Surface name=\"" + name + "\"><Definition surfType=\"TIN\"><Pnts>" + pnts + "</Pnts><Faces>" +
           faces + "</Faces></Definition></Surface>";
}
// There is no Units element, so coordinates pass through unscaled: a point written as 10 10 3
// arrives at 10, 10, 3.
std::string LandXml(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\"><Surfaces>" + body + "</Surfaces></LandXML>";
}
// LandXML gives northing, easting, height. Point 2, "0 10 2", is therefore X 10, Y 0, Z 2, and the
// corners 1 2 3 4 run counter-clockwise on the map although they look clockwise when read as X Y.
const std::string Square =
    "<P id=\"1\">0 0 1</P><P id=\"2\">0 10 2</P><P id=\"3\">10 10 3</P><P id=\"4\">10 0 4</P>";

} // namespace

TEST(Tin2dmRead, FirstLineAndCards) {
    const std::string body = "ND 1 0 0 1\nND 2 10 0 2\nND 3 10 10 3\nE3T 1 1 2 3 1\n";
    struct TCase {
        std::string Text;
        const char* Error;
    };
    // Blank lines, leading whitespace, letter case and further words after the keyword do not
    // matter, but the first line with content must be the header. A file with a header and no
    // element fails later, with a different message.
    const TCase cases[] = {
        {"MESH2D\n" + body, ""},
        {"\r\n  \n\tmesh2d\r\n" + body, ""},
        {"MESH2D BEGIN\n" + body, ""},
        {body, Not2dm},
        {"", Not2dm},
        {"\n\n", Not2dm},
        {"MESH2D\nND 1 0 0 1\n", NoTriangle},
    };
    for (const TCase& c : cases) {
        TTinDoc T;
        const TRead r = Read2(T.Doc, c.Text);
        // An empty expected message stands for success, so the same field decides both the return
        // value and the text.
        EXPECT_EQ(r.Ok, !*c.Error) << c.Text;
        EXPECT_EQ(r.R.ErrorText, c.Error) << c.Text;
        // A successful read leaves exactly one undo step and a refused one leaves none.
        EXPECT_EQ(T.Doc.UndoStack.size(), r.Ok ? 1u : 0u);
    }
}

TEST(Tin2dmRead, CountsFaultyQuadAndUnsupportedElements) {
    TTinDoc T;
    const TRead r = Read2(T.Doc, "MESH2D\n"
                                 "ND 1 0 0 1\n"
                                 "ND\t2  10 0 2\n"
                                 "ND 3 10 10 3\n"
                                 "ND 4 0 10 4\n"
                                 "ND 5 20 0 5\n"
                                 "ND 6 30 0 6\n"
                                 "ND 4 99 99 99\n"                 // repeated id: the first stays
                                 "ND 7 1 2\n"                      // four fields
                                 "ND 8 x 2 3\n"                    // not a number
                                 "ND 9 nan 0 0\n"                  // not finite
                                 "ND 10 inf 0 0\n"                 // not finite
                                 "ND 99999999999999999999 0 0 0\n" // beyond 64 bits
                                 "ND 11 1,5 0 0\n"                 // a decimal comma is fine
                                 "E3T 1 1 3 2 1\n"                 // clockwise: stored turned
                                 "E3T 2 1 2 5 1\n"                 // collinear
                                 "E3T 3 1 2 77 1\n"                // unknown node
                                 "E3T 4 1 2\n"                     // short
                                 "E4Q 5 2 5 6 3 1\n"               // collinear half and a sound one
                                 "e4q 6 1 2 3 4 1\n"
                                 "E6T 7 1 2 3 4 5 6\n"
                                 "E2L 8 1 2\n"
                                 "E3L 9 1 2 3\n"
                                 "E8Q 10\nE9Q 11\n"
                                 "EXYZ 12 1 2 3\n" // ignored
                                 "GP 1 2\n");
    ASSERT_TRUE(r.Ok) << r.R.ErrorText;
    // Six nodes: the repeated 4, then 7, 8, 9, 10 and the one with the oversized id. Four
    // elements: E3T 2, 3 and 4, and the collinear half of E4Q 5. The clockwise E3T 1 is turned and
    // not counted.
    EXPECT_EQ(r.R.Faulty, 6 + 4);
    // Quads counts elements, not halves, so E4Q 5 is included although only one of its halves is
    // used.
    EXPECT_EQ(r.R.Quads, 2);
    // E6T, E2L, E3L, E8Q and E9Q are counted. EXYZ and GP are not known element cards and leave no
    // trace in any count.
    EXPECT_EQ(r.R.Unsupported, 5);
    // One from E3T 1, one from E4Q 5 and two from e4q 6.
    EXPECT_EQ(r.R.TriangleCount, 4);
    // Only nodes that a stored triangle uses become points: 1, 2, 3, 4 and 6. Node 5 occurs in
    // collinear triangles alone and node 11 in none, so neither reaches the map.
    EXPECT_EQ(r.R.NewPoints, 5);
    const std::vector<TTriangle> tris = Triangles(T.Doc, *r.R.Tin);
    ASSERT_EQ(tris.size(), 4u);
    EXPECT_EQ(tris[0], (TTriangle{TCorner{0, 0, 1}, {10, 0, 2}, {10, 10, 3}}));
    EXPECT_EQ(tris[1][2], (TCorner{10, 10, 3})); // E4Q 2 5 6 3: the half (2, 6, 3)
    EXPECT_EQ(tris[3][2], (TCorner{0, 10, 4}));  // the repeated id kept its first node
}

TEST(Tin2dmRead, MergedNodesAndEverythingCollapsed) {
    TTinDoc T;
    // Node 4 lies 0.8 mm beside and 0.9 mm above node 1, so element 2 has no usable area and is
    // counted as faulty. Node 5 belongs to that element only and makes no point.
    const TRead r = Read2(T.Doc, "MESH2D\nND 1 0 0 1\nND 2 10 0 1\nND 3 0 10 1\nND 4 0.0008 0 1.0009\n"
                                 "ND 5 40 40 1\nE3T 1 1 2 3 1\nE3T 2 1 4 5 1\n");
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.R.NewPoints, 3);
    EXPECT_EQ(r.R.Faulty, 1);
    EXPECT_EQ(r.R.TriangleCount, 1);

    TTinDoc U;
    // The map starts with one point, so the comparison below has something to lose if a refused
    // read touched the document.
    U.P(5, 5, 5);
    const std::string before = Dump(U.Doc);
    // Nodes 1 and 2 are 0.5 mm apart, which collapses the only triangle. The read must then leave
    // no points behind from the nodes it had already parsed.
    const TRead bad = Read2(U.Doc, "MESH2D\nND 1 0 0 1\nND 2 0.0005 0 1\nND 3 5 5 1\nE3T 1 1 2 3 1\n");
    EXPECT_FALSE(bad.Ok);
    EXPECT_EQ(bad.R.ErrorText, AllCollapsed);
    EXPECT_EQ(Dump(U.Doc), before);
    EXPECT_TRUE(U.Doc.UndoStack.empty());
}

TEST(Tin2dmRead, NamesFromTheCallerTheFileOrTheDocument) {
    const std::string mesh = "ND 1 0 0 1\nND 2 10 0 2\nND 3 10 10 3\nE3T 1 1 2 3 1\n";
    // All four reads go into the same document and their order matters: the last one gets its
    // suffix only because "Domb" from the first is still there.
    TTinDoc T;
    // The last MESHNAME wins.
    EXPECT_EQ(Read2(T.Doc, "MESH2D\nMESHNAME \" Első \"\nMESHNAME \"Domb\"\n" + mesh).R.Tin->Name, "Domb");
    // A name from the caller beats the one in the file and is trimmed.
    EXPECT_EQ(Read2(T.Doc, "MESH2D\nMESHNAME Domb\n" + mesh, " Saját ").R.Tin->Name, "Saját");
    // A MESHNAME without a value counts as no name. The default is numbered 1 although the
    // document already holds two TINs, so the number is not a count of them.
    EXPECT_EQ(Read2(T.Doc, "MESH2D\nMESHNAME\n" + mesh).R.Tin->Name, "TIN 1");
    // Names clash without regard to letter case, while the new TIN keeps the spelling of its file.
    EXPECT_EQ(Read2(T.Doc, "MESH2D\nMESHNAME \"domb\"\n" + mesh).R.Tin->Name, "domb (2)");
}

TEST(TinLandXmlRead, RootPrefixesAndSkippedMarkup) {
    struct TCase {
        std::string Text;
        const char* Error;
        int32_t Triangles;
    };
    const std::string faces = "<F>1 2 3</F><F>1 3 4</F>";
    // A byte order mark, comments and a namespace prefix may surround the root, but the first
    // element must be LandXML: a later one after another root does not help. In files that break
    // off, complete faces are kept and the unfinished last one is dropped.
    const TCase cases[] = {
        {LandXml(Surface("A", Square, faces)), "", 2},
        {"\xEF\xBB\xBF\n\n<!-- <Foo> -->" + LandXml(Surface("A", Square, faces)), "", 2},
        {"<?xml version=\"1.0\"?><Other/>" + LandXml(Surface("A", Square, faces)), NotLandXml, 0},
        {"<lx:LandXML xmlns:lx=\"x\"><lx:Surfaces><lx:Surface name=\"A\"><lx:Definition><lx:Pnts>"
         "<lx:P id=\"1\">0 0 1</lx:P><lx:P id=\"2\">0 10 2</lx:P><lx:P id=\"3\">10 10 3</lx:P></lx:Pnts>"
         "<lx:Faces><lx:F>1 2 3</lx:F></lx:Faces></lx:Definition></lx:Surface></lx:Surfaces></lx:LandXML>",
         "", 1},
        {"binary \x01\x02 no markup", NotLandXml, 0},
        {LandXml(""), NoSurface, 0},
        // A P inside a comment or CDATA is never read, so face 3 has no point 5.
        {LandXml(
             Surface("A",
                     "<P id=\"1\">0 0 1</P><!-- <P id=\"5\">5 5 5</P> --><![CDATA[<P id=\"5\">5 5 5</P>]]>"
                     "<P id=\"2\">0 10 2</P><P id=\"3\">10 10 3</P>",
                     "<F>1 2 5</F><F>1 2 3</F>")),
         "", 1},
        // An unclosed comment ends the scan: what came before it is read.
        {"<LandXML>" + Surface("A", Square, faces) + "<!-- never closed <Surface name=\"B\">", "", 2},
        {"<LandXML><Surface name=\"A\"><Definition><Pnts>" + Square + "</Pnts><Faces><F>1 2 3</F><F>1 3", "",
         1},
        {"<LandXML><Surface name=\"A\"><Definition><Pnts>" + Square + "</Pnts><Faces><F>1 2 3</F><F a=\"", "",
         1},
        // Elements outside their parents are ignored.
        {LandXml("<P id=\"1\">0 0 1</P><Surface name=\"A\"><Pnts>" + Square + "</Pnts></Surface>"), NoSurface,
         0},
    };
    for (const TCase& c : cases) {
        TTinDoc T;
        const TRead r = ReadX(T.Doc, DecodeImportText(c.Text));
        EXPECT_EQ(r.Ok, !*c.Error) << c.Text;
        EXPECT_EQ(r.R.ErrorText, c.Error) << c.Text;
        // Refused files must report 0 triangles, not a partial count.
        EXPECT_EQ(r.R.TriangleCount, c.Triangles) << c.Text;
    }
}

TEST(TinLandXmlRead, DeclaredCodePageNamesTheSurface) {
    TTinDoc T;
    // The byte F5 is ő in windows-1250 but õ in windows-1252, so the UTF-8 name expected below
    // shows which code page was applied.
    const std::string file = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<LandXML>" +
                             Surface("\xC1rok \xF5sz", Square, "<F>1 2 3</F>") + "</LandXML>";
    const TRead r = ReadX(T.Doc, DecodeImportText(file));
    ASSERT_TRUE(r.Ok) << r.R.ErrorText;
    EXPECT_EQ(r.R.Tin->Name, "\xC3\x81rok \xC5\x91sz");
}

TEST(TinLandXmlRead, PointsAndFacesCountedAsFaulty) {
    TTinDoc T;
    // Only the first four points are good; numbers after the third, as in point 9, are ignored.
    // The seven others fail for two coordinates, a repeated id, the ids "x" and "-4", a value that
    // is not finite, an id beyond 64 bits and an empty element.
    const std::string pnts =
        "<P>0 0 1</P><P>0 10 2</P><P>10 10. 3</P><P id=\"9\">10 0 4 5 6</P>"
        "<P id=\"10\">1 1</P><P id=\"9\">7 7 7</P><P id=\"x\">3 3 3</P><P id=\"-4\">3 3 3</P>"
        "<P id=\"11\">1 nan 1</P><P id=\"99999999999999999999\">3 3 3</P><P id=\"12\"/>";
    const std::string faces = "<F>1 2 3</F>"             // unnumbered points counted 1, 2, 3
                              "<F i=\" 1 \">1 3 9 2</F>" // quad, switched off
                              "<F>1 2</F><F>1 2 3 9 4</F><F>1 2.5 3</F><F>1 2 77</F><F>1 1 2</F><F>1 x 3</F>";
    const TRead r = ReadX(T.Doc, LandXml(Surface("A", pnts, faces)));
    ASSERT_TRUE(r.Ok) << r.R.ErrorText;
    // The six bad faces have two corners, five corners, a fraction, an unknown point, a repeated
    // corner and a word.
    EXPECT_EQ(r.R.Faulty, 7 + 6);
    EXPECT_EQ(r.R.Quads, 1);
    ASSERT_EQ(r.R.TriangleCount, 3);
    const TTinEnt* tin = r.R.Tin;
    // The i attribute is read with its spaces trimmed and applies to the whole face, so both
    // halves of the quad are off and the plain triangle stays on.
    EXPECT_FALSE(tin->IsTriangleOff(0));
    EXPECT_TRUE(tin->IsTriangleOff(1));
    EXPECT_TRUE(tin->IsTriangleOff(2));
    const std::vector<TTriangle> tris = Triangles(T.Doc, *tin);
    // Northing first in the file; "10." read as 10; the quad's second half (1, 9, 2) turned.
    EXPECT_EQ(tris[0], (TTriangle{TCorner{0, 0, 1}, {10, 0, 2}, {10, 10, 3}}));
    EXPECT_EQ(tris[1][2], (TCorner{0, 10, 4}));
    EXPECT_EQ(tris[2], (TTriangle{TCorner{0, 0, 1}, {10, 0, 2}, {0, 10, 4}}));
}

TEST(TinLandXmlRead, UnitsScaleOrAreReported) {
    struct TCase {
        std::string Units;
        TCorner Far;
        const char* UnitText;
    };
    // Without an elevation unit, or with a blank one, heights follow the linear unit: kilometer
    // turns 3 into 3000. When both are given they scale apart, so 10 feet become 3.048 while a
    // height of 3 meters stays 3. An unknown unit scales by 1 and its name is reported. Even in
    // millimeters the triangle keeps sides of 0.01 m, above the 1 mm limit.
    const TCase cases[] = {
        {"<Metric linearUnit=\"millimeter\"/>", {0.01, 0.01, 0.003}, ""},
        {"<Imperial linearUnit=\" Foot \" elevationUnit=\"meter\"/>", {3.048, 3.048, 3}, ""},
        {"<Imperial linearUnit=\"USSurveyFoot\"/>",
         {10 * 1200.0 / 3937.0, 10 * 1200.0 / 3937.0, 3 * 1200.0 / 3937.0},
         ""},
        {"<Metric linearUnit=\"yard\"/>", {10, 10, 3}, "yard"},
        {"<Metric linearUnit=\"meter\" elevationUnit=\"furlong\"/>", {10, 10, 3}, "furlong"},
        {"<Metric elevationUnit=\" \" linearUnit=\"kilometer\"/>", {10000, 10000, 3000}, ""},
    };
    for (const TCase& c : cases) {
        TTinDoc T;
        const TRead r = ReadX(T.Doc, "<LandXML><Units>" + c.Units + "</Units>" +
                                         Surface("A", Square, "<F>1 2 3</F>") + "</LandXML>");
        ASSERT_TRUE(r.Ok) << c.Units;
        EXPECT_EQ(r.R.UnitText, c.UnitText) << c.Units;
        // Corner 2 of the only triangle is point 3 of Square, whose three coordinates are all
        // nonzero and so show both scales.
        const TCorner far = Triangles(T.Doc, *r.R.Tin)[0][2];
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(far[k], c.Far[k], 1e-9) << c.Units;
    }
    double f;
    EXPECT_TRUE(LinearUnitFactor(" MILE ", f));
    EXPECT_EQ(f, 1609.344);
    EXPECT_FALSE(LinearUnitFactor("yard", f));
    // On failure the factor is set to 1 and does not keep the 1609.344 of the call before, so a
    // caller may multiply by it without checking.
    EXPECT_EQ(f, 1);
}

TEST(TinLandXmlRead, SurfacesMakeTinsThatShareAndUndoAsOne) {
    const std::string faces = "<F>1 2 3</F>";
    // Five surfaces, three TINs: the third has only a face with a repeated corner and the fourth
    // has no definition, so neither becomes a TIN nor fails the import.
    const std::string file =
        LandXml(Surface("A", Square, faces) + Surface("B", Square, "<F>1 3 4</F>") +
                Surface("Üres", Square, "<F>1 1 2</F>") + "<Surface name=\"C\"/>" +
                Surface("", "<P id=\"1\">50 50 1</P><P id=\"2\">50 60 1</P><P id=\"3\">60 60 1</P>", faces));
    TTinDoc T;
    T.P(0, 0, 1); // the first corner of A and B is on the map already
    const std::string before = Dump(T.Doc);
    const size_t objects = T.Doc.Objects.size();
    TRead r = ReadX(T.Doc, file, "X");
    ASSERT_TRUE(r.Ok) << r.R.ErrorText;
    ASSERT_EQ(r.R.TinIds.size(), 3u);
    const auto name = [&](size_t i) { return static_cast<TTinEnt*>(T.Doc.FindById(r.R.TinIds[i]))->Name; };
    // With several TINs the caller's name becomes a prefix to each surface's own name; the unnamed
    // surface gets the prefix alone.
    EXPECT_EQ(name(0), "X – A");
    EXPECT_EQ(name(1), "X – B");
    EXPECT_EQ(name(2), "X");
    EXPECT_EQ(r.R.Tin->Id, r.R.TinIds[0]);
    EXPECT_EQ(r.R.TriangleCount, 3);
    // A adds points 2 and 3, B adds point 4 and the last surface adds three of its own.
    EXPECT_EQ(r.R.NewPoints, 3 + 3);
    // The point at the origin is used by both A and B but counted once.
    EXPECT_EQ(r.R.ExistingPoints, 1);
    EXPECT_EQ(r.R.Faulty, 1);
    // Six new points and three TINs.
    EXPECT_EQ(T.Doc.Objects.size(), objects + 9);
    ASSERT_EQ(T.Doc.UndoStack.size(), 1u);
    EXPECT_EQ(T.Doc.UndoCaption(), "TIN importálása");
    EXPECT_TRUE(T.Doc.Modified);
    T.Doc.Undo();
    EXPECT_EQ(Dump(T.Doc), before);
    EXPECT_EQ(T.Doc.Objects.size(), objects);

    TTinDoc U;
    r = ReadX(U.Doc, LandXml(Surface("A", Square, faces) + Surface("B", Square, faces)));
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(static_cast<TTinEnt*>(U.Doc.FindById(r.R.TinIds[1]))->Name, "B");
    EXPECT_EQ(r.R.NewPoints, 3);
    EXPECT_EQ(r.R.ExistingPoints, 0); // the second surface reuses points the import made
    // A second import into the same map: the points now count as existing, because they were there
    // before this read began.
    r = ReadX(U.Doc, LandXml(Surface("A", Square, faces)));
    EXPECT_EQ(r.R.Tin->Name, "A (2)");
    EXPECT_EQ(r.R.NewPoints, 0);
    EXPECT_EQ(r.R.ExistingPoints, 3);

    TTinDoc V;
    // The first two points are 0.5 mm apart, so the only face collapses.
    r = ReadX(V.Doc, LandXml(Surface("A", "<P>0 0 1</P><P>0 0.0005 1</P><P>5 5 1</P>", faces)));
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.R.ErrorText, AllCollapsed);
    EXPECT_TRUE(V.Doc.UndoStack.empty());
}

TEST(TinExchange, WrittenTinsReadBackOntoTheirOwnPoints) {
    TTinDoc T;
    const int32_t a = T.P(702000, 347000, 120), b = T.P(702010.5, 347000, 121.25);
    const int32_t c = T.P(702010.5, 347010, 122), d = T.P(702000.1234, 347010, -3.0001);
    const int32_t e = T.NoZ(702020, 347005);
    // The first triangle is clockwise and will be turned; the third uses e, which has no height,
    // and is left out of the exchange. That gives the two expected triangles and the four points
    // a, b, c and d.
    TTinEnt* tin = T.Tin({a, c, b, a, c, d, b, e, c});
    tin->Name = "Terep";
    const std::vector<TTriangle> expected = Expected(T.Doc, *tin);
    ASSERT_EQ(expected.size(), 2u);

    std::string text;
    T2dmExportResult r2;
    ASSERT_TRUE(Write2dm(T.Doc, *tin, text, r2));
    TRead r = Read2(T.Doc, DecodeImportText(text));
    ASSERT_TRUE(r.Ok) << r.R.ErrorText;
    EXPECT_EQ(r.R.NewPoints, 0);
    // The coordinates in the file must come back close enough to be matched to the points they
    // were written from, otherwise the import would lay a second set over them.
    EXPECT_EQ(r.R.ExistingPoints, 4);
    EXPECT_EQ(r.R.Tin->Name, "Terep (2)");
    EXPECT_EQ(Triangles(T.Doc, *r.R.Tin), expected);

    TTinLandXmlResult rl;
    // The original entity is written again, not the imported one. It must still be valid after the
    // import above; an Undo in between would not keep its address.
    ASSERT_TRUE(WriteLandXml(T.Doc, *tin, "1.0", text, rl));
    r = ReadX(T.Doc, DecodeImportText(text));
    ASSERT_TRUE(r.Ok) << r.R.ErrorText;
    EXPECT_EQ(r.R.NewPoints, 0);
    EXPECT_EQ(r.R.ExistingPoints, 4);
    EXPECT_EQ(Triangles(T.Doc, *r.R.Tin), expected);

    // Into an empty map the same triangles arrive on new points.
    TTinDoc U;
    r = ReadX(U.Doc, text);
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.R.NewPoints, 4);
    // No existing points help here, so equality needs the text itself to carry every digit, down
    // to 702000.1234 and -3.0001, and northing and easting to be swapped back.
    EXPECT_EQ(Triangles(U.Doc, *r.R.Tin), expected);
}

TEST(TinExchange, HostileInputNeverCrashes) {
    const std::string xml = LandXml(Surface("A&amp;B", Square, "<F>1 2 3</F><F i=\"1\">1 3 4</F>"));
    const std::string mesh =
        "MESH2D\nMESHNAME \"x\"\nND 1 0 0 1\nND 2 10 0 2\nND 3 10 10 3\nE3T 1 1 2 3 1\nE4Q 2 1 2 3 4\n";
    // Every cut of both files reads or fails with a message.
    for (const std::string* file : {&xml, &mesh})
        for (size_t n = 0; n <= file->size(); ++n) {
            TTinDoc T;
            const std::string cut = DecodeImportText(file->substr(0, n));
            const TRead r = file == &xml ? ReadX(T.Doc, cut) : Read2(T.Doc, cut);
            // Exactly one of the two must hold: success without a message, or failure with one.
            EXPECT_NE(r.Ok, !r.R.ErrorText.empty());
        }
    std::string binary;
    // The multiplier is odd, so the low byte runs through all 256 values in a fixed, repeatable
    // order, zero bytes included.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
    // The lengths are given because the zero bytes would otherwise end the strings early. Both
    // start with a UTF-16 byte order mark and stop in the middle of a two-byte unit.
    for (const std::string& bytes :
         {binary, std::string("\xFF\xFE<\0L\0a", 7), std::string("\xFE\xFF\0<\0", 5)}) {
        TTinDoc T;
        const std::string text = DecodeImportText(bytes);
        EXPECT_FALSE(ReadX(T.Doc, text).Ok);
        EXPECT_FALSE(Read2(T.Doc, text).Ok);
    }
    // A 10 MB attribute value is only passed over.
    TTinDoc T;
    const TRead big = ReadX(T.Doc, LandXml(Surface(std::string(10 << 20, 'n'), Square, "<F>1 2 3</F>")));
    ASSERT_TRUE(big.Ok);
    // The name is kept whole, all 10,485,760 bytes of it.
    EXPECT_EQ(big.R.Tin->Name.size(), size_t{10 << 20});
}
