/*
 * Checks writing a map symbol as SVG and reading SVG back, both from the program's own files and
 * from those of other programs. Import reports through its own flag which of the two it met: an
 * own file returns its id, code, name and sizes, while a foreign one is scaled to millimetres,
 * turned so that y points up, and centred. Content it cannot use gives false and a message,
 * leaving the target symbol as it was; a file that cannot be opened throws instead. The tests set
 * the flag to the opposite of the expected answer wherever they check it, so a flag left unset is
 * noticed.
 */
#include "model/uSymbolSvg.h"

#include "model/uErrors.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

TSymElem Line(double x1, double y1, double x2, double y2) {
    TSymElem e;
    e.kind = seLine;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    return e;
}

TSymElem Round(TSymElemKind kind, double x, double y, double r, double a1 = 0, double a2 = 0) {
    TSymElem e;
    e.kind = kind;
    e.x1 = x, e.y1 = y, e.r = r, e.a1 = a1, e.a2 = a2;
    return e;
}

TSymElem Poly(TSymElemKind kind, TPtArray pts, bool fill = false) {
    TSymElem e;
    e.kind = kind;
    e.pts = std::move(pts);
    e.fill = fill;
    return e;
}

// One symbol with the awkward cases together: XML special characters in the id and name, a
// negative size, an angle with seven decimals, masks placed after ordinary elements, one mask
// without fill, and a text, which the import does not bring back.
TSymbol Sample() {
    TSymbol s;
    s.id = "HP<1>";
    s.code = "12";
    s.name = "Határpont & \"jel\"";
    s.size = -3;
    s.lineWidth = 0.25;
    s.Elems.push_back(Line(-1, 0, 1, 0.5));
    s.Elems.push_back(Round(seArc, 0.5, -0.25, 1.5, 30.1234567, 10));
    TSymElem mask = Round(seCircle, 0, 0, 2);
    mask.mask = true;
    mask.fill = false;
    mask.maskColor = 0x0080FF;
    s.Elems.push_back(mask);
    s.Elems.push_back(Poly(sePolygon, {{0, 0}, {1, 0}, {1, 1}}, true));
    s.Elems.push_back(Poly(sePolyline, {{0, 0}, {1, 1}, {2, 0}}));
    TSymElem text;
    text.kind = seText;
    text.text = "A";
    s.Elems.push_back(text);
    TSymElem whiteMask = Poly(sePolygon, {{-1, -1}, {1, -1}, {0, 1}}, true);
    whiteMask.mask = true;
    s.Elems.push_back(whiteMask);
    return s;
}

// Coordinates pass through decimal text and a shift on the way, so they are compared with a
// tolerance instead of exactly.
bool Near(double a, double b) {
    return std::fabs(a - b) < 1e-6;
}

TEST(SymbolSvg, OwnFileRoundTripsWithMasksFirstAndTextsDropped) {
    const TSymbol s = Sample();
    TSymbol back;
    bool own = false;
    std::string error;
    ASSERT_TRUE(ImportSvgText(SymbolToSvgText(s), back, own, error)) << error;
    EXPECT_TRUE(own);
    EXPECT_EQ(back.id, s.id);
    EXPECT_EQ(back.code, s.code);
    EXPECT_EQ(back.name, s.name);
    EXPECT_EQ(back.size, -3);
    EXPECT_EQ(back.lineWidth, 0.25);
    // Masks first in list order, then the rest; the text is gone.
    const TSymElem* order[] = {&s.Elems[2], &s.Elems[6], &s.Elems[0], &s.Elems[1], &s.Elems[3], &s.Elems[4]};
    // Seven elements went out and the text did not return. This must be an ASSERT, because the
    // loop indexes six entries.
    ASSERT_EQ(back.Elems.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const TSymElem& want = *order[i];
        const TSymElem& got = back.Elems[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_TRUE(Near(got.x1, want.x1) && Near(got.y1, want.y1) && Near(got.x2, want.x2) &&
                    Near(got.y2, want.y2));
        EXPECT_TRUE(Near(got.r, want.r));
        EXPECT_EQ(got.fill, want.fill);
        EXPECT_EQ(got.mask, want.mask);
        EXPECT_EQ(got.maskColor, want.maskColor);
        ASSERT_EQ(got.pts.size(), want.pts.size());
        for (size_t k = 0; k < got.pts.size(); ++k)
            EXPECT_TRUE(Near(got.pts[k].X, want.pts[k].X) && Near(got.pts[k].Y, want.pts[k].Y));
    }
    // The arc has moved from place 1 to place 3 because the two masks went ahead of it.
    EXPECT_EQ(back.Elems[3].a1, 30.123457); // angles to 6 decimals, as written
    EXPECT_EQ(back.Elems[3].a2, 10);
}

TEST(SymbolSvg, WrittenTextLayout) {
    TSymbol s;
    s.id = "T";
    s.name = "Csak felirat";
    TSymElem text;
    text.kind = seText;
    s.Elems.push_back(text);
    const std::string svg = SymbolToSvgText(s);
    EXPECT_NE(
        svg.find("width=\"3mm\" height=\"3mm\" viewBox=\"-1.5 -1.5 3 3\" velm:id=\"T\" velm:name=\"Csak "
                 "felirat\">\r\n"),
        std::string::npos);
    EXPECT_NE(
        svg.find("  <!--Created with VELM | https://velm.invalid-->\r\n  <title>Csak felirat</title>\r\n"),
        std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 16), "  </g>\r\n</svg>\r\n");
    TSymbol back;
    bool own = true;
    std::string error;
    // A symbol made only of text can be written but not read back: without the text no figure
    // remains.
    EXPECT_FALSE(ImportSvgText(svg, back, own, error));
    EXPECT_EQ(error, "nincs benne rajzelem (vonal, kör, sokszög, útvonal)");

    TSymbol arc;
    arc.id = "A";
    // In SVG an arc command whose ends coincide draws nothing, so the full turn has to be written
    // as two half circles, through (-1, 0) and back to (1, 0).
    TSymElem full = Round(seArc, 0, 0, 1, 0, 360);
    full.fill = true;
    arc.Elems.push_back(full);
    EXPECT_NE(SymbolToSvgText(arc).find("d=\"M 0 0 L 1 0 A 1 1 0 1 1 -1 0 A 1 1 0 1 1 1 0 Z\""),
              std::string::npos);
}

TEST(SymbolSvg, ReaderMessages) {
    const struct {
        const char* Text;
        const char* Error;
    } cases[] = {
        {"<svg><g>", "nem olvasható XML: "},
        {"<html/>", "nem SVG fájl"},
        {"<svg><defs><circle r='1'/></defs><text>x</text><image/><use/></svg>",
         "nincs benne rajzelem (vonal, kör, sokszög, útvonal)"},
    };
    for (const auto& c : cases) {
        TSymbol s;
        s.id = "KEEP";
        s.Elems.push_back(Line(0, 0, 1, 1));
        bool own = true;
        std::string error;
        EXPECT_FALSE(ImportSvgText(c.Text, s, own, error)) << c.Text;
        // Only the beginning is compared, since the XML message goes on with the parser's own
        // details after the colon.
        EXPECT_EQ(error.rfind(c.Error, 0), 0u) << error;
        EXPECT_EQ(s.id, "KEEP");
        EXPECT_EQ(s.Elems.size(), 1u);
    }
}

// Reads text that must be accepted as another program's file. EXPECT is used because the fatal
// ASSERT macros cannot stand in a function that returns a value.
TSymbol ReadForeign(const std::string& svg) {
    TSymbol s;
    bool own = true;
    std::string error;
    EXPECT_TRUE(ImportSvgText(svg, s, own, error)) << error;
    EXPECT_FALSE(own);
    return s;
}

TEST(SymbolSvg, ForeignFileIsCentred) {
    // Ten units on 10 mm make one millimetre per unit. The figures span 2 to 8 on both axes, so
    // their middle (5, 5) moves to the origin and the path from x = 2 to 8 becomes -3 to 3.
    const TSymbol s = ReadForeign("<svg xmlns='http://www.w3.org/2000/svg' width='10mm' height='10mm' "
                                  "viewBox='0 0 10 10'><circle cx='5' cy='5' r='3' fill='none'/>"
                                  "<path d='M2 5 H8'/></svg>");
    ASSERT_EQ(s.Elems.size(), 2u);
    EXPECT_EQ(s.Elems[0].kind, seCircle);
    EXPECT_FALSE(s.Elems[0].fill);
    EXPECT_TRUE(Near(s.Elems[0].x1, 0) && Near(s.Elems[0].y1, 0) && Near(s.Elems[0].r, 3));
    EXPECT_EQ(s.Elems[1].kind, seLine);
    EXPECT_TRUE(Near(s.Elems[1].x1, -3) && Near(s.Elems[1].y1, 0) && Near(s.Elems[1].x2, 3) &&
                Near(s.Elems[1].y2, 0));
}

TEST(SymbolSvg, ForeignSubset) {
    // Fill is inherited, SVG's default fill counts, open paths are never filled.
    TSymbol s =
        ReadForeign("<svg:svg xmlns:svg='http://www.w3.org/2000/svg'><svg:circle r='2'/>"
                    "<g fill='none'><circle cx='9' r='2'/></g>"
                    "<g style='fill: red'><path d='M0 0 L 4 0 L 4 4' /></g>"
                    "<ellipse rx='2' ry='1'/><g transform='scale(2 1)'><circle r='1'/></g></svg:svg>");
    // One element for each figure, in document order; groups leave none of their own.
    ASSERT_EQ(s.Elems.size(), 5u);
    EXPECT_TRUE(s.Elems[0].fill);
    EXPECT_FALSE(s.Elems[1].fill);
    EXPECT_EQ(s.Elems[2].kind, sePolyline);
    EXPECT_FALSE(s.Elems[2].fill);
    EXPECT_EQ(s.Elems[3].kind, sePolygon);
    // An ellipse has no element kind of its own and becomes a polygon of 48 points. The circle
    // under scale(2 1) ends the same way, as uneven scaling makes it an ellipse.
    EXPECT_EQ(s.Elems[3].pts.size(), 48u);
    EXPECT_EQ(s.Elems[4].kind, sePolygon);
    EXPECT_EQ(s.Elems[4].pts.size(), 48u);

    // L after Z starts at the closed subpath's start; a repeated closing vertex is dropped.
    s = ReadForeign("<svg width='2in' viewBox='0 0 96 96'><path d='M0 0 L10 0 L10 10 Z L0 10'/>"
                    "<polygon points='20 0 30 0 30 10 20 0'/></svg>");
    ASSERT_EQ(s.Elems.size(), 3u);
    EXPECT_EQ(s.Elems[0].kind, sePolygon);
    EXPECT_EQ(s.Elems[1].kind, seLine);
    // Two inches are 50.8 mm, spread over the 96 units of the viewBox.
    const double k = 50.8 / 96; // mm per unit
    // The line runs from (0, 0) to (0, 10), downwards in SVG. In the symbol y grows upwards, so y1
    // is the larger one.
    EXPECT_TRUE(Near(s.Elems[1].x2 - s.Elems[1].x1, 0) && Near(s.Elems[1].y1 - s.Elems[1].y2, 10 * k));
    EXPECT_EQ(s.Elems[2].pts.size(), 3u);
    EXPECT_TRUE(Near(s.Elems[2].pts[1].X - s.Elems[2].pts[0].X, 10 * k));

    // A width in % is no length: 25.4/96 mm per unit.
    s = ReadForeign("<svg width='50%' viewBox='0 0 10 10'><line x1='0' y1='0' x2='96' y2='0'/></svg>");
    EXPECT_TRUE(Near(s.Elems[0].x2 - s.Elems[0].x1, 25.4));
}

TEST(SymbolSvg, PathCommandsAndNumbers) {
    // Relative commands, packed numbers and packed arc flags; the arc ends exactly at its end point.
    const TSymbol s = ReadForeign("<svg viewBox='0 0 1 1' width='1mm' height='1mm'>"
                                  "<path d='m0 0h10v10l-10.5.5a5 5 0 01 5 5'/></svg>");
    ASSERT_EQ(s.Elems.size(), 1u);
    const TPtArray& p = s.Elems[0].pts;
    ASSERT_GE(p.size(), 6u);
    // The packed "-10.5.5" reads as -10.5 and .5: from (10, 10) the pen goes to (-0.5, 10.5). The
    // y difference is taken the other way round because the import flips that axis.
    EXPECT_TRUE(Near(p[3].X - p[0].X, -0.5) && Near(p[0].Y - p[3].Y, 10.5));
    // In "01" the two arc flags stand without a separator, followed by the relative end point 5 5.
    EXPECT_TRUE(Near(p.back().X - p[3].X, 5) && Near(p[3].Y - p.back().Y, 5));

    size_t pos = 0;
    double v = 0;
    std::vector<double> got;
    const std::string_view text = "1.5.5 10-5 x 2e2 - .";
    while (ReadSvgNumber(text, pos, v)) got.push_back(v);
    EXPECT_EQ(got, (std::vector<double>{1.5, 0.5, 10, -5, 200}));

    // The last transform in the list acts on the point first. An unknown name and an unfinished
    // one are ignored, and translate with a single number leaves y alone.
    const TSvgMatrix m = ParseSvgTransform("translate(10) rotate(90 1 1), scale(2) bogus(3) skewX(");
    // translate × rotate about (1,1) × scale 2: (1, 0) -> 2,0 -> rotate: (1 - (2-... ) computed below.
    const double x = 1, y = 0;
    const double sx = 2 * x, sy = 2 * y;               // scale
    const double rx = 1 - (sy - 1), ry = 1 + (sx - 1); // rotate 90 about (1,1)
    // Traced through: (1, 0) is scaled to (2, 0), turned about (1, 1) to (2, 2) and shifted to
    // (12, 2).
    EXPECT_TRUE(Near(m[0] * x + m[2] * y + m[4], rx + 10));
    EXPECT_TRUE(Near(m[1] * x + m[3] * y + m[5], ry));
}

// The depth is far beyond real drawings, and a reader that recursed without a limit could exhaust
// its stack on it. The circle before the groups is kept and the one at the bottom is dropped, with
// no error.
TEST(SymbolSvg, DeepNestingIsIgnoredNotFatal) {
    std::string svg = "<svg><circle r='1'/>";
    for (int i = 0; i < 100000; ++i) svg += "<g>";
    svg += "<circle r='2'/>";
    for (int i = 0; i < 100000; ++i) svg += "</g>";
    svg += "</svg>";
    const TSymbol s = ReadForeign(svg);
    EXPECT_EQ(s.Elems.size(), 1u);
}

TEST(SymbolSvg, FileNamesAndFiles) {
    TSymbol s = Sample();
    s.code = "a/b";
    s.id = "x:y z";
    // Code and id are joined by an underscore, and the slash and colon, which cannot stand in file
    // names everywhere, become underscores too. A space stays. Without a code the name is the id
    // alone, with no leading underscore.
    EXPECT_EQ(SvgFileName(s), "a_b_x_y z.svg");
    s.code.clear();
    EXPECT_EQ(SvgFileName(s), "x_y z.svg");

    TempDir dir;
    const std::string file = (dir.Path / "jel.svg").string();
    ExportSymbolSvg(Sample(), file);
    EXPECT_EQ(ReadAll(file), SymbolToSvgText(Sample()));
    // The folder is not created on export; a missing one is an exception, as is a missing file on
    // import.
    EXPECT_THROW(ExportSymbolSvg(Sample(), (dir.Path / "nincs" / "x.svg").string()), EVelmError);
    EXPECT_THROW(
        {
            TSymbol t;
            bool own;
            std::string e;
            ImportSymbolSvg((dir.Path / "nincs.svg").string(), t, own, e);
        },
        EVelmError);

    // Other programs accept the file, and what librsvg writes from it comes back with its figures.
    if (std::system("command -v rsvg-convert >/dev/null && command -v xmllint >/dev/null") != 0)
        GTEST_SKIP() << "librsvg2-bin or xmllint missing";
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);
    const std::string out = (dir.Path / "rsvg.svg").string();
    // The import below needs this output file, so a failed conversion ends the test here.
    ASSERT_EQ(std::system(("rsvg-convert -f svg -o '" + out + "' '" + file + "'").c_str()), 0);
    TSymbol back;
    bool own = true;
    std::string error;
    ASSERT_TRUE(ImportSymbolSvg(out, back, own, error)) << error;
    // The converter rewrites the drawing without the program's own marks, so it now counts as
    // foreign.
    EXPECT_FALSE(own);
    double minX, maxX, minY, maxY;
    back.Extent(minX, maxX, minY, maxY);
    // Only a lower bound, because the converter may split or merge figures; the overall box is
    // compared instead.
    ASSERT_GE(back.Elems.size(), 4u);
    // The original's box: x -2..2 (the mask circle), y -2..2; centred on itself.
    EXPECT_NEAR(maxX - minX, 4, 0.05);
    EXPECT_NEAR(maxY - minY, 4, 0.05);
    EXPECT_NEAR(maxX + minX, 0, 0.05);
}

} // namespace
