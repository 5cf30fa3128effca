/*
 * Runs the two halves of the ITR symbol path: ConvertItrFonts turns a folder of binary .fnt files
 * into one XML file, and TItrSymbolFonts loads such XML and scales a glyph into the primitives of
 * a TSymbol. Fonts for the first half are built from command lists by ItrFontBytes; the second
 * half starts from the hand-written FontXml, so a fault in the converter does not hide one in the
 * loader. Failed conversions must leave the earlier XML file alone, and a failed load must leave
 * no fonts behind.
 */
#include "exchange/itr/uItrFonts.h"

#include "model/uErrors.h"
#include "model/uTemplateSymbology.h"
#include "support/FailingSaves.h"
#include "support/ItrWriter.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <string>

namespace {

// The converted XML of one font file.
std::string Converted(const std::string& fontBytes, int32_t& glyphs) {
    // The folder "out" does not exist yet, so the converter has to create it. The null list shows
    // that the names are optional.
    TempDir dir;
    WriteAll(dir.Path / "a.fnt", fontBytes);
    const auto xml = dir.Path / "out" / "itr_jelek.xml";
    if (!ConvertItrFonts(dir.Path.string(), xml.string(), nullptr, glyphs)) return {};
    return ReadAll(xml);
}

std::string GlyphXml(const std::vector<std::vector<TFntCommand>>& glyphs) {
    int32_t count = 0;
    const std::string xml = Converted(ItrFontBytes(glyphs), count);
    const size_t from = xml.find("    <Glyph");
    const size_t to = xml.find("  </Font>");
    // Without a glyph the result is empty; the check is needed because substr throws when it
    // starts at npos.
    return from == std::string::npos ? std::string() : xml.substr(from, to - from);
}

TEST(ItrFonts, DecodesGlyphCommands) {
    // As the cases show, opcode 5 gives width and height, 0 moves the pen, 1 draws to a point, 8
    // and 9 do the same by offsets, and 2 puts an ellipse at the pen. Draws without a move between
    // them join into one line, starting from 0 0. The byte 0xFB is -5, so 10 10 becomes 5 10 and
    // then 5 5.
    const struct {
        std::vector<std::vector<TFntCommand>> Glyphs;
        // Circles that grow in small steps around one point become a filled disc. Radii 1, 2, 3,
        // 5, 5 merge into a disc of 5, repeat included, but the step from 3 to 6 is too wide and
        // leaves 6 as an outline.
        const char* Xml;
    } cases[] = {
        {{{{5, 20, 30}, {1, 10, 0}, {1, 10, 10}, {0, 5, 5}, {1, 6, 6}}},
         "    <Glyph code=\"0\" w=\"20\" h=\"30\">\n      <Line pts=\"0 0 10 0 10 10\" />\n"
         "      <Line pts=\"5 5 6 6\" />\n    </Glyph>\n"},
        // Relative moves with signed bytes; an empty glyph is no glyph, the next byte is the next code.
        {{{}, {{8, 10, 10}, {9, 0xFB, 0}, {9, 0, 0xFB}}},
         "    <Glyph code=\"1\" w=\"0\" h=\"0\">\n      <Line pts=\"10 10 5 10 5 5\" />\n    </Glyph>\n"},
        // Radii 1, 2, 3 and 6: one disc of 3 and the circle of 6; a = 0 is ignored, b = 0 means b = a.
        {{{{2, 1, 0}, {2, 2, 0}, {2, 3, 3}, {2, 6, 0}, {2, 0, 5}, {8, 9, 0}, {2, 4, 2}}},
         "    <Glyph code=\"0\" w=\"0\" h=\"0\">\n      <Ellipse x=\"0\" y=\"0\" rx=\"3\" ry=\"3\" "
         "fill=\"1\" />\n"
         "      <Ellipse x=\"0\" y=\"0\" rx=\"6\" ry=\"6\" />\n      <Ellipse x=\"9\" y=\"0\" rx=\"4\" "
         "ry=\"2\" />\n"
         "    </Glyph>\n"},
        {{{{2, 1, 0}, {2, 2, 0}, {2, 3, 0}, {2, 5, 0}, {2, 5, 0}}},
         "    <Glyph code=\"0\" w=\"0\" h=\"0\">\n      <Ellipse x=\"0\" y=\"0\" rx=\"5\" ry=\"5\" "
         "fill=\"1\" />\n"
         "    </Glyph>\n"},
        {{{{1, 1, 1}, {7, 0, 0}}}, ""}, // an unknown opcode fails the whole font
    };
    for (const auto& c : cases) EXPECT_EQ(GlyphXml(c.Glyphs), c.Xml) << c.Xml;
    // Pen up then one draw: a line from the moved-to point.
    EXPECT_EQ(GlyphXml({{{0, 1, 1}, {1, 2, 2}}}),
              "    <Glyph code=\"0\" w=\"0\" h=\"0\">\n      <Line pts=\"1 1 2 2\" />\n    </Glyph>\n");

    int32_t count = 0;
    std::string truncated = ItrFontBytes({{{1, 1, 1}}, {{1, 2, 2}, {1, 3, 3}}});
    // Losing one byte at the end discards the whole font, the complete first glyph included.
    truncated.pop_back();
    EXPECT_EQ(Converted(truncated, count), "");
    // Codes count from 0, and 300 glyphs are cut to 256 without failing the font.
    std::vector<std::vector<TFntCommand>> many(300, {{1, 1, 1}});
    EXPECT_NE(Converted(ItrFontBytes(many), count), "");
    EXPECT_EQ(count, 256);
}

TEST(ItrFonts, ConvertsAFolderIntoOneFile) {
    TempDir dir;
    WriteAll(dir.Path / "F2_DAT1-M2.FNT", ItrFontBytes({{{1, 4, 0}}}));
    WriteAll(dir.Path / "b&<\">.fnt", ItrFontBytes({{{2, 3, 0}}, {{1, 1, 0}}}));
    WriteAll(dir.Path / "rossz.fnt", ItrFontBytes({{{3, 0, 0}}}));
    WriteAll(dir.Path / "ures.fnt", "");
    WriteAll(dir.Path / "nem.txt", ItrFontBytes({{{1, 4, 0}}}));
    std::filesystem::create_directory(dir.Path / "mappa.fnt");
    const std::string xml = (dir.Path / "itr_jelek.xml").string();
    // The old entry must be gone afterwards: the list is replaced, not added to.
    std::vector<std::string> names{"régi"};
    int32_t glyphs = 0;
    ASSERT_TRUE(ConvertItrFonts(dir.Path.string(), xml, &names, glyphs));
    // The extension matches in either case. The text file, the folder, the empty font and the one
    // with opcode 3 are left out without stopping the others. The glyph count below is 1 + 2 = 3.
    EXPECT_EQ(names, (std::vector<std::string>{"F2_DAT1-M2.FNT", "b&<\">.fnt"}));
    EXPECT_EQ(glyphs, 3);
    const std::string text = ReadAll(xml);
    EXPECT_TRUE(
        text.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ItrSymbols version=\"1\">\n  <Font "));
    EXPECT_NE(text.find("<Font name=\"b&amp;&lt;&quot;"), std::string::npos);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    EXPECT_STREQ(doc.document_element().last_child().attribute("name").value(), "b&<\">.fnt");
    // pugixml accepts some XML that is not well formed, so xmllint gives a stricter verdict. It
    // must be installed where the test runs.
    EXPECT_EQ(std::system(("xmllint --noout '" + xml + "'").c_str()), 0);

    // Nothing to convert: false, and the previous file stays.
    TempDir empty;
    EXPECT_FALSE(ConvertItrFonts(empty.Path.string(), xml, &names, glyphs));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(glyphs, 0);
    EXPECT_EQ(ReadAll(xml), text);

    // A target that cannot be replaced: the message, and the previous file stays.
    WriteAll(dir.Path / "F2_DAT1-M2.FNT", ItrFontBytes({{{1, 9, 9}}}));
    {
        // The font was changed just above, so a save that went through would alter the XML and
        // fail the comparison after this block.
        TempCreationFails fails;
        try {
            ConvertItrFonts(dir.Path.string(), xml, nullptr, glyphs);
            ADD_FAILURE();
        } catch (const EVelmError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "A mappába nem lehet írni: " + dir.Path.string() +
                          " (a mentés a fájl új változatát mellette hozza létre: " + xml + ").");
        }
    }
    EXPECT_EQ(ReadAll(xml), text);
}

// The first glyph has six elements, of which four are usable: the line with a single value and the
// unknown element must be dropped.
const char* const FontXml = R"(<?xml version="1.0" encoding="utf-8"?>
<ItrSymbols version="1">
  <Font name="F2_DAT1-M2.FNT">
    <Glyph code="7" w="0" h="0">
      <Line pts="0 0 100 0"/>
      <Line pts="0 0 10 10 20 0 7"/>
      <Line pts="5"/>
      <Ellipse x="100" y="0" rx="20" ry="20" fill="1"/>
      <Ellipse x="0" y="0" rx="40" ry="20"/>
      <Other/>
    </Glyph>
  </Font>
  <Font name="ItrW_DAT1_M2">
    <Glyph code="20" w="0" h="0"><Line pts="0 0 0 100"/></Glyph>
  </Font>
</ItrSymbols>
)";

TEST(ItrFonts, GlyphsBecomeSymbolPrimitives) {
    TempDir dir;
    const auto path = dir.Path / "itr_jelek.xml";
    WriteAll(path, FontXml);
    TItrSymbolFonts fonts;
    ASSERT_TRUE(fonts.Load(path.string()));
    // Font names are matched without regard to case.
    EXPECT_TRUE(fonts.FindGlyph("f2_dat1-m2.fnt", 7));
    EXPECT_FALSE(fonts.FindGlyph("F2_DAT1-M2.FNT", 8));

    TSymbol s;
    // Code 40 less 33 is 7, so the glyph is taken from F2_DAT1-M2.FNT.
    ASSERT_TRUE(fonts.GlyphToSymbol("ITRW_DAT1_M2", 40, 10, s)); // the Windows font's codes start at 33
    ASSERT_EQ(s.Elems.size(), 4u);
    EXPECT_EQ(s.Elems[0].kind, seLine);
    EXPECT_DOUBLE_EQ(s.Elems[0].x2, 10); // size 10: 0.1 units per font unit
    EXPECT_EQ(s.Elems[1].kind, sePolyline);
    EXPECT_EQ(s.Elems[1].pts.size(), 3u); // an odd last value is dropped
    EXPECT_EQ(s.Elems[2].kind, seCircle);
    EXPECT_TRUE(s.Elems[2].fill);
    EXPECT_DOUBLE_EQ(s.Elems[2].r, 2);
    EXPECT_EQ(s.Elems[3].kind, sePolyline);
    // 48 steps around the ellipse and the start repeated to close it. Index 12 is a quarter turn,
    // where Y equals ry: 20 * 0.1 = 2. Unequal radii are why this is a polyline and not a circle.
    ASSERT_EQ(s.Elems[3].pts.size(), 49u);
    EXPECT_DOUBLE_EQ(s.Elems[3].pts[0].X, 4);
    EXPECT_NEAR(s.Elems[3].pts[12].Y, 2, 1e-12);

    // s is used again, so the single element also shows that a successful call clears the old
    // ones.
    ASSERT_TRUE(fonts.GlyphToSymbol("ItrW_DAT1_M2", 20, 0, s)); // below 33: the font of that name
    ASSERT_EQ(s.Elems.size(), 1u);
    EXPECT_DOUBLE_EQ(s.Elems[0].y2, 5); // size 0 scales as 5
    // A size of 2000 is out of range and falls back to 5 like 0 does: 100 * 0.05 = 5.
    ASSERT_TRUE(fonts.GlyphToSymbol("F2_DAT1-M2.FNT", 7, 2000, s));
    EXPECT_DOUBLE_EQ(s.Elems[0].x2, 5);
    EXPECT_FALSE(fonts.GlyphToSymbol("F2_DAT1-M2.FNT", 9, 10, s));
    EXPECT_EQ(s.Elems.size(), 4u); // untouched

    // A well-formed file with another root is refused, and the glyph found earlier must be gone.
    WriteAll(path, "<Masik/>");
    EXPECT_FALSE(fonts.Load(path.string()));
    EXPECT_FALSE(fonts.FindGlyph("F2_DAT1-M2.FNT", 7));
    // The root is not closed, so parsing itself fails. This and the missing file below give false,
    // not an exception.
    WriteAll(path, "<ItrSymbols>");
    EXPECT_FALSE(fonts.Load(path.string()));
    EXPECT_FALSE(fonts.Load((dir.Path / "nincs.xml").string()));
    EXPECT_EQ(std::filesystem::path(ItrSymbolsXmlPath()).filename(), "itr_jelek.xml");
}

} // namespace
