/*
 * Checks the steps that lie between the bytes of an imported file and a TIN in the document. The
 * text tests turn bytes of various encodings into UTF-8 and take attributes and entities out of
 * XML tags. The mesh tests give nodes and index triples to a builder, which finds or makes a map
 * point for each node, drops triangles whose corners fall together and adds the rest as one TIN.
 * New points wait in the builder until a kept triangle uses them, so most of these tests compare
 * the object count before and after.
 */
#include "surface/uTinImport.h"

#include "model/uMapDoc.h"
#include "surface/TinDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes each code unit as two bytes in the order asked for, with or without the byte order mark;
// a character above U+FFFF would come in as two units and go out as four bytes.
std::string Utf16(const std::u16string& s, bool bigEndian, bool mark) {
    std::string out;
    if (mark) out += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : s) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

constexpr int32_t TinLayer = TinAreaLayer;

// A mesh of its own nodes and triples, built into the document by one builder.
TTinEnt* Build(TTinMeshBuilder& b, TTinMeshNodes nodes, const TIdArray& triples,
               const std::string& name = "") {
    // The nodes come in by value, so a caller can give the same list to two builders and each
    // starts from unresolved nodes. Three indices make a triangle, and the null pointer means that
    // no off flags are given.
    return b.AddTin(nodes, triples, static_cast<int32_t>(triples.size() / 3), nullptr, TinLayer, name);
}

} // namespace

TEST(TinImportText, DecodesMarksUtf16AndDeclaredCodePages) {
    const std::string utf8 = "MESH2D\nMESHNAME \"Dombor\xC3\xA1s\"\n";
    const std::u16string u16 = u"MESH2D\nMESHNAME \"Dombor\u00E1s\"\n";
    EXPECT_EQ(DecodeImportText("\xEF\xBB\xBF" + utf8), utf8);
    EXPECT_EQ(DecodeImportText(Utf16(u16, false, true)), utf8);
    EXPECT_EQ(DecodeImportText(Utf16(u16, true, true)), utf8);
    // An odd last byte is left out.
    EXPECT_EQ(DecodeImportText(Utf16(u16, false, true) + "\x41"), utf8);

    const std::string xml8 = "<?xml version=\"1.0\"?><LandXML/>";
    const std::u16string xml16 = u"<?xml version=\"1.0\"?><LandXML/>";
    // With no mark, either byte order is still recognised when the text opens with an XML
    // declaration.
    EXPECT_EQ(DecodeImportText(Utf16(xml16, false, false)), xml8);
    EXPECT_EQ(DecodeImportText(Utf16(xml16, true, false)), xml8);

    // "Árok" and "ő" in windows-1250: C1 and F5.
    const std::string cp1250 =
        "<?xml version=\"1.0\" encoding=\" Windows-1250 \"?><Surface name=\"\xC1rok \xF5\"/>";
    // The encoding name matches in any letter case and with spaces round it. The declaration is
    // passed on unchanged, so after decoding it still names the old code page although the text is
    // now UTF-8.
    EXPECT_EQ(DecodeImportText(cp1250),
              "<?xml version=\"1.0\" encoding=\" Windows-1250 \"?><Surface name=\"\xC3\x81rok \xC5\x91\"/>");
    const std::string iso = "<?xml version='1.0' encoding='iso-8859-2'?><S n=\"\xF5\"/>";
    EXPECT_EQ(DecodeImportText(iso), "<?xml version='1.0' encoding='iso-8859-2'?><S n=\"\xC5\x91\"/>");
    // Taken as they stand: UTF-8 in capitals, an unknown code page, bytes the declared code page
    // does not hold (UTF-8 declared US-ASCII), a declaration too far in.
    const std::string ascii = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><S n=\"\xC3\x81rok \xC5\x91\"/>";
    EXPECT_EQ(DecodeImportText(ascii), ascii);
    const std::string upper = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S n=\"\xC3\x81\"/>";
    EXPECT_EQ(DecodeImportText(upper), upper);
    const std::string unknown = "<?xml version=\"1.0\" encoding=\"no-such-page\"?><S n=\"\xC1\"/>";
    EXPECT_EQ(DecodeImportText(unknown), unknown);
    const std::string late = std::string(200, ' ') + cp1250;
    EXPECT_EQ(DecodeImportText(late), late);
    // Input too short to hold a mark or a declaration comes back as it is.
    EXPECT_EQ(DecodeImportText(""), "");
    EXPECT_EQ(DecodeImportText("<"), "<");
}

TEST(TinImportText, FindsAttributesAndDecodesEntities) {
    struct TCase {
        const char* Tag;
        const char* Name;
        bool Found;
        const char* Value;
    };
    // Names are case-sensitive and values need a quote, but a missing closing quote takes the rest
    // of the tag. An entity that is unknown, malformed or no valid character (zero, a surrogate,
    // above 10FFFF) stays as written instead of failing the import.
    const TCase cases[] = {
        {"P id=\"3\"", "id", true, "3"},
        {"P id='3'", "id", true, "3"},
        {"P  id = \"7\" /", "id", true, "7"},
        {"P ID=\"3\"", "id", false, ""},
        {"P\tfoo\nid=\"5\"", "id", true, "5"},
        {"Surface name=\"a&amp;b &#225; &#xE1; &#XE1;\"", "name", true, "a&b \xC3\xA1 \xC3\xA1 \xC3\xA1"},
        {"Surface name=\"&lt;&gt;&quot;&apos;\"", "name", true, "<>\"'"},
        {"Surface name=\"&nbsp; & x &#0; &#x110000; &#xD800; &#12a;\"", "name", true,
         "&nbsp; & x &#0; &#x110000; &#xD800; &#12a;"},
        {"Surface name=\"&ampersandtoolong;\"", "name", true, "&ampersandtoolong;"},
        {"Surface label=\"x\" name=\"y\"", "name", true, "y"},
        {"Surface name=y", "name", false, ""},
        {"Surface name=\"open", "name", true, "open"},
        {"?xml version=\"1.0\" encoding=\"utf-8\"", "encoding", true, "utf-8"},
        {"Surface", "name", false, ""},
        {"", "name", false, ""},
    };
    for (const TCase& c : cases) {
        std::string v;
        EXPECT_EQ(FindXmlAttr(c.Tag, c.Name, v), c.Found) << c.Tag;
        // When the attribute is not found, nothing is asked of what v holds.
        if (c.Found) {
            EXPECT_EQ(v, c.Value) << c.Tag;
        }
    }
    EXPECT_EQ(DecodeXmlEntities("plain"), "plain");
    EXPECT_EQ(DecodeXmlEntities("&#128512;&"), "\xF0\x9F\x98\x80&");
}

TEST(TinMeshBuilder, MergesNodesWithHeightPointsWithinAMillimetre) {
    TTinDoc T;
    const int32_t a = T.P(100, 100, 10);
    const int32_t noZ = T.NoZ(110, 100);
    const size_t before = T.Doc.Objects.size();
    TTinMeshBuilder b(T.Doc, TinPointLayer);
    // Half a millimetre off in easting and in height, so it takes over the existing point. The
    // next node lies at the same place but 2 mm higher, and gets a point of its own.
    TTinMeshNode beside{100.0005, 100, 10.0005, nullptr};
    EXPECT_EQ(b.NodePoint(beside), T.Doc.FindPointById(a));
    TTinMeshNode higher{100, 100, 10.002, nullptr};
    TMapPoint* fresh = b.NodePoint(higher);
    EXPECT_NE(fresh, T.Doc.FindPointById(a));
    // An id of 0 marks a point that is not in the document yet.
    EXPECT_EQ(fresh->Id, 0);
    // A point without height is no match even at the very same place, or the TIN would get a
    // corner without height.
    TTinMeshNode overBare{110, 100, 0, nullptr};
    EXPECT_NE(b.NodePoint(overBare), T.Doc.FindPointById(noZ));
    // A node already resolved keeps its point; a later node at the new point's place reuses it.
    EXPECT_EQ(b.NodePoint(higher), fresh);
    TTinMeshNode twin{100.0003, 100.0003, 10.0025, nullptr};
    EXPECT_EQ(b.NodePoint(twin), fresh);
    // Beyond any map no two nodes are merged (they would all share one search cell).
    TTinMeshNode far1{1e300, 1e300, 1, nullptr}, far2{1e300, 1e300, 1, nullptr};
    EXPECT_NE(b.NodePoint(far1), b.NodePoint(far2));
    // Nothing reaches the document before a triangle uses it.
    EXPECT_EQ(T.Doc.Objects.size(), before);
}

TEST(TinMeshBuilder, CollapsedTrianglesAreDroppedAndTheirPointsNeverArrive) {
    TTinDoc T;
    const int32_t existing = T.P(0, 0, 5);
    const size_t before = T.Doc.Objects.size();
    TTinEnt* tin = nullptr;
    {
        // Node 3 merges with 0 and node 4 with 1, so the second triple has the corners 0, 0, 5 and
        // the third 2, 1, 1; both collapse. The first remains, with one point found and two made.
        TTinMeshBuilder b(T.Doc, TinPointLayer);
        // Nodes 3 and 4 coincide with 0 and 1; node 5 is used only by the collapsing triangle.
        tin = Build(b, {{0, 0, 5}, {10, 0, 5}, {0, 10, 6}, {0.0004, 0, 5.0004}, {10, 0.0002, 5}, {50, 50, 7}},
                    {0, 1, 2, 0, 3, 5, 2, 1, 4}, " Terep ");
        ASSERT_NE(tin, nullptr);
        EXPECT_EQ(b.DroppedCount(), 2);
        EXPECT_EQ(b.NewCount(), 2);
        EXPECT_EQ(b.ExistingCount(), 1);
    }
    EXPECT_EQ(tin->TriangleCount(), 1);
    EXPECT_EQ(tin->Name, "Terep");
    EXPECT_EQ(tin->Layer, TinLayer);
    EXPECT_EQ(tin->Mode, tmBoundary);
    EXPECT_EQ(tin->SrcId, 0);
    EXPECT_EQ(tin->Tris[0], existing);
    EXPECT_EQ(T.Doc.Objects.size(), before + 3); // two new points and the TIN
    for (int32_t id : tin->Tris) {
        const TMapPoint* p = T.Doc.FindPointById(id);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->HasZ);
        EXPECT_EQ(p->Layer, TinPointLayer);
        // A point made by the import carries no number.
        EXPECT_TRUE(id == existing || p->No.empty());
    }
    for (const auto& o : T.Doc.Objects)
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get())) {
            // Node 5 at X 50 was used by a dropped triangle alone, so its point must not arrive.
            EXPECT_NE(p->X, 50);
        }
}

TEST(TinMeshBuilder, EverythingCollapsedGivesNothingAndOffFlagsFollowTheirTriangles) {
    TTinDoc T;
    const size_t before = T.Doc.Objects.size();
    {
        TTinMeshBuilder b(T.Doc, TinPointLayer);
        // Nodes 0 and 1 lie half a millimetre apart, so the single triangle collapses. The null
        // result comes without any new point, not even for the third node.
        EXPECT_EQ(Build(b, {{0, 0, 1}, {0.0005, 0, 1}, {5, 5, 1}}, {0, 1, 2}), nullptr);
        EXPECT_EQ(b.DroppedCount(), 1);
        EXPECT_EQ(b.NewCount(), 0);
    }
    EXPECT_EQ(T.Doc.Objects.size(), before);

    TTinMeshBuilder b(T.Doc, TinPointLayer);
    TTinMeshNodes nodes{{0, 0, 1}, {0.0005, 0, 1}, {5, 0, 1}, {5, 5, 1}, {0, 5, 2}};
    // One flag for each incoming triple. The first triple collapses and takes its flag with it, so
    // the two kept triangles must have 0 and 1; reading the flags by the new index would give 1
    // and 0.
    const std::vector<uint8_t> off{1, 0, 1};
    TTinEnt* tin = b.AddTin(nodes, {0, 1, 3, 0, 2, 3, 0, 3, 4}, 3, &off, TinLayer, "");
    ASSERT_NE(tin, nullptr);
    ASSERT_EQ(tin->TriangleCount(), 2);
    EXPECT_FALSE(tin->IsTriangleOff(0));
    EXPECT_TRUE(tin->IsTriangleOff(1));
    // An empty name is replaced by a numbered one.
    EXPECT_EQ(tin->Name, "TIN 1");
}

TEST(TinMeshBuilder, ASecondImportReusesEveryPointAndNumbersTheName) {
    TTinDoc T;
    const TTinMeshNodes nodes{{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}};
    const TIdArray triples{0, 1, 2, 0, 2, 3};
    TTinEnt* first;
    {
        TTinMeshBuilder b(T.Doc, TinPointLayer);
        first = Build(b, nodes, triples, "Felmérés");
        EXPECT_EQ(b.NewCount(), 4);
    }
    TTinMeshBuilder b(T.Doc, TinPointLayer);
    // The builder is a new one, so the points can only be found through the document, where the
    // first import put them.
    TTinEnt* second = Build(b, nodes, triples, "Felmérés");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(b.NewCount(), 0);
    EXPECT_EQ(b.ExistingCount(), 4);
    // The same ids in the same order: both TINs share their points.
    EXPECT_EQ(second->Tris, first->Tris);
    EXPECT_EQ(second->Name, "Felmérés (2)");
}
