/*
 * Draws on TSvgCanvas, both by its own calls and through a QPainter, and compares the markup that
 * comes out with exact strings. Elements gives the bare elements gathered in Body, while
 * SaveSvgDocument wraps them in the frame with the millimetre size, clip and scale. DrawScene
 * repeats one set of QPainter calls on the canvas and on a QImage, so that the rendered document
 * can be measured against a pixel image. Each painter lives in its own block and has ended before
 * the result is read.
 */
#include "render/uSvgCanvas.h"

#include "render/uPrintOut.h"
#include "support/RenderTestUtil.h"

#include "model/uErrors.h"
#include <QByteArray>
#include <QPainter>
#include <functional>
#include <pugixml.hpp>
#include <set>

namespace {
class SvgCanvasTest : public RenderTest {};

// Connected strokes wait in a pending path, so without the flush the last lines drawn would be
// missing from Body. Body is not emptied here: a second call returns the earlier elements too.
std::string Elements(TSvgCanvas& c) {
    c.FlushPath();
    return c.Body;
}

// One drawing in plain QPainter calls, for the SVG canvas and for a pixel image alike.
void DrawScene(QPainter& p) {
    // The two lines share the corner (180, 20) and one pen, so this also covers the joining of
    // strokes into one path.
    p.setPen(QPen(QColor(200, 0, 0), 3));
    p.drawLine(20, 20, 180, 20);
    p.drawLine(180, 20, 180, 120);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.setBrush(QColor(0, 170, 0));
    const QPoint tri[3] = {QPoint(40, 60), QPoint(140, 60), QPoint(90, 140)};
    p.drawPolygon(tri, 3);
    p.setBrush(QColor(255, 200, 0));
    p.drawEllipse(QRect(200, 40, 80, 60));
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(300, 150, 60, 40), QColor(90, 90, 255));
    // Drawn at its own size: renderers differ in how they smooth scaled images.
    QImage img(80, 80, QImage::Format_ARGB32);
    // A checkerboard of 20-pixel cells: at (0, 0) the sum 0 + 0 is even and gives magenta, at (20,
    // 0) it is 1 and gives black.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) img.setPixel(x, y, (x / 20 + y / 20) % 2 ? 0xFF000000 : 0xFFFF00FF);
    p.drawImage(QRect(40, 180, 80, 80), img);
}
} // namespace

TEST_F(SvgCanvasTest, NumbersAreRoundedHalfEvenWithoutTrailingZeros) {
    // 0.125 is an exact tie in binary and goes to the even digit, 0.12, where rounding half up
    // would give 0.13. The tiny negative must lose its sign along with its digits, "0" and not
    // "-0".
    const std::pair<double, const char*> cases[] = {
        {3, "3"}, {12.5, "12.5"}, {0.125, "0.12"}, {0.135, "0.14"}, {-0.001, "0"}, {680.314960629, "680.31"}};
    for (auto [v, s] : cases) EXPECT_EQ(SvgNum(v), s) << v;
}

TEST_F(SvgCanvasTest, ConnectedSegmentsOfOneStrokeShareOnePath) {
    TSvgCanvas c(100, 100, 100, 100); // 1 mm per unit: StrokeUnit 1
    {
        QPainter p(&c);
        p.setPen(QPen(QColor(255, 128, 0), 2));
        p.drawLine(0, 0, 10, 0);
        p.drawLine(10, 0, 10, 10);
        p.drawLine(10, 10, 0, 10);
        p.drawLine(50, 50, 60, 60); // gap: new M in the same path
        p.setPen(QPen(QColor(0, 0, 255), 2));
        p.drawLine(60, 60, 70, 70); // other colour: new path
        const QPoint tri[3] = {QPoint(1, 1), QPoint(5, 1), QPoint(3, 4)};
        p.setBrush(Qt::red);
        p.drawPolygon(tri, 3, Qt::WindingFill); // written after the pending path
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(tri, 3);
    }
    // The winding polygon needs no fill-rule, since nonzero is SVG's default. The polyline stays
    // open, without the closing Z, and with no brush it has no fill attribute; it gets a path of
    // its own although the pen is unchanged.
    EXPECT_EQ(Elements(c),
              "<path d=\"M0 0L10 0L10 10L0 10M50 50L60 60\" stroke=\"#FF8000\" stroke-width=\"2\"/>\n"
              "<path d=\"M60 60L70 70\" stroke=\"#0000FF\" stroke-width=\"2\"/>\n"
              "<path d=\"M1 1L5 1L3 4Z\" fill=\"#FF0000\" stroke=\"#0000FF\" stroke-width=\"2\"/>\n"
              "<path d=\"M1 1L5 1L3 4\" stroke=\"#0000FF\" stroke-width=\"2\"/>\n");
}

TEST_F(SvgCanvasTest, ShapesFollowPenAndBrush) {
    TSvgCanvas c(1000, 1000, 100, 100); // StrokeUnit 0.5 units rounds to... max(1, 0)
    // The last value of each brace is Clear: a clear pen leaves out the stroke, a clear brush the
    // fill, and a shape with neither is not written at all.
    c.Pen = {0x000000, 1, true};
    c.Brush = {0xFFFFFF, true};
    c.Rectangle(10, 10, 20, 20);
    c.Ellipse(0, 0, 11, 11);
    const QPoint pts[3] = {QPoint(0, 0), QPoint(5, 0), QPoint(0, 5)};
    c.Polygon(pts, 3, false);
    EXPECT_EQ(Elements(c), ""); // both clear: nothing
    c.Pen.Clear = false;
    // The corners come in swapped order and are put right first. The right and bottom edges are
    // exclusive for the outline: 10 to 20 gives a width of 9, as the ellipse from 0 to 11 gets the
    // radius (11 - 1) / 2 = 5.
    c.Rectangle(20, 10, 10, 20);
    c.FillRect(0, 0, 5, 5); // brush clear: nothing
    c.Brush.Clear = false;
    // Colours are 0x00BBGGRR: 0x0080FF has red FF, green 80 and blue 00, written as #FF8000.
    c.Brush.Color = 0x0080FF;
    // FillRect ignores the pen and covers the whole span, 5 - 1 = 4 by 7 - 2 = 5, without the unit
    // that an outlined rectangle loses.
    c.FillRect(1, 2, 5, 7);
    c.Polygon(pts, 3, false);
    c.Ellipse(0, 0, 11, 11);
    // A pixel is a unit square centred on its coordinates, hence 6.5 for 7, and takes the colour
    // passed in, not the brush's.
    c.SetPixel(7, 7, 0x00FF00);
    EXPECT_EQ(Elements(c),
              "<rect x=\"10\" y=\"10\" width=\"9\" height=\"9\" stroke=\"#000000\" stroke-width=\"1\"/>\n"
              "<rect x=\"1\" y=\"2\" width=\"4\" height=\"5\" fill=\"#FF8000\"/>\n"
              "<path d=\"M0 0L5 0L0 5Z\" fill-rule=\"evenodd\" fill=\"#FF8000\" stroke=\"#000000\" "
              "stroke-width=\"1\"/>\n"
              "<ellipse cx=\"5\" cy=\"5\" rx=\"5\" ry=\"5\" fill=\"#FF8000\" stroke=\"#000000\" "
              "stroke-width=\"1\"/>\n"
              "<rect x=\"6.5\" y=\"6.5\" width=\"1\" height=\"1\" fill=\"#00FF00\"/>\n");
}

TEST_F(SvgCanvasTest, DocumentFrameOfAPrintFrame) {
    TSvgCanvas c(18000, 26000, 180, 260);
    // 18000 units over 180 mm are 100 units per millimetre, so 5 units are 0.05 mm on paper.
    EXPECT_EQ(c.StrokeUnit, 5);
    c.Background(0xFFFFFF);
    const std::string doc = SaveSvgDocument(c);
    // rfind with position 0 can match only at the very start, so this asks whether the document
    // begins with the text.
    EXPECT_EQ(doc.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg ", 0), 0u);
    // The viewBox is in CSS pixels at 96 per inch: 180 / 25.4 * 96 = 680.31. The group's scale
    // below is the same width over the units, 680.31496 / 18000 = 0.0377952755906, which lets the
    // elements keep the canvas's whole units.
    EXPECT_NE(doc.find(" version=\"1.1\" width=\"180mm\" height=\"260mm\" viewBox=\"0 0 680.31 982.68\">\n"),
              std::string::npos);
    EXPECT_NE(
        doc.find(
            "<defs><clipPath id=\"lap\"><rect x=\"0\" y=\"0\" width=\"18000\" height=\"26000\"/>"
            "</clipPath></defs>\n<g transform=\"scale(0.0377952755906)\">\n"
            "<g clip-path=\"url(#lap)\" fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
            "<!-- Created with VELM | "),
        std::string::npos);
    // The match starts at the end of the comment, so the background must be the first element in
    // the clipped group, beneath anything drawn later.
    EXPECT_NE(
        doc.find(
            "-->\n<rect x=\"0\" y=\"0\" width=\"18000\" height=\"26000\" fill=\"#FFFFFF\"/>\n</g>\n</g>\n"
            "</svg>\n"),
        std::string::npos);
    EXPECT_EQ(TSvgCanvas(0, -5, 1, 1).Width, 1);
}

TEST_F(SvgCanvasTest, TextsCarryMetricsRotationAndEscapes) {
    TSvgCanvas c(1000, 1000, 264.58333, 264.58333); // 1 unit = 1 CSS pixel
    QFont f("Liberation Sans");
    f.setPixelSize(20);
    c.Font.Font = f;
    c.Font.Color = 0x0000FF;
    // The metrics are taken for the canvas as paint device, so that they agree with those the
    // canvas measures by.
    const int ascent = QFontMetrics(f, &c).ascent();
    const int width = c.TextWidth("A&B");
    ASSERT_GT(width, 0);
    // An empty text writes no element; the expected string below holds only the second one.
    c.TextOut(10, 20, "");
    // Orientation counts tenths of a degree counterclockwise, while SVG turns clockwise, so 300
    // becomes rotate(-30). TextOut takes the top left corner of the text, and y carries the ascent
    // down to the baseline.
    c.Font.Orientation = 300;
    c.TextOut(10, 20, "A&B");
    std::string e = Elements(c);
    EXPECT_EQ(e, "<text transform=\"translate(10 20) rotate(-30)\" y=\"" + std::to_string(ascent) +
                     "\" font-family=\"Liberation Sans\" font-size=\"20\" fill=\"#FF0000\" textLength=\"" +
                     std::to_string(width) +
                     "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\">A&amp;B</text>\n");

    // Through a painter: baseline and decorations; the painter's rotation becomes the orientation.
    TSvgCanvas d(1000, 1000, 264.58333, 264.58333);
    {
        QPainter p(&d);
        QFont g("Liberation Sans");
        g.setPixelSize(20);
        g.setBold(true);
        g.setItalic(true);
        g.setUnderline(true);
        g.setStrikeOut(true);
        p.setFont(g);
        p.setPen(QColor(0, 128, 0));
        // QPainter gives the baseline itself, so y stays 200 with no ascent added.
        p.drawText(QPoint(100, 200), "<\"x\">");
        p.translate(300, 300);
        p.rotate(-45);
        p.setFont(f);
        // With the baseline one ascent below the origin, the text's top left corner is the rotated
        // origin, (300, 300), and the ascent returns as y.
        p.drawText(QPoint(0, ascent), "R");
    }
    e = Elements(d);
    // The match stops before the value of textLength, which depends on the font's metrics.
    EXPECT_NE(
        e.find(
            "<text x=\"100\" y=\"200\" font-family=\"Liberation Sans\" font-size=\"20\" font-weight=\"bold\" "
            "font-style=\"italic\" text-decoration=\"underline line-through\" fill=\"#008000\" textLength="),
        std::string::npos)
        << e;
    EXPECT_NE(e.find(">&lt;&quot;x&quot;&gt;</text>"), std::string::npos) << e;
    EXPECT_NE(
        e.find("<text transform=\"translate(300 300) rotate(-45)\" y=\"" + std::to_string(ascent) + "\""),
        std::string::npos)
        << e;
}

TEST_F(SvgCanvasTest, FillRingsAndImages) {
    TSvgCanvas c(1000, 1000, 100, 100);
    // Rings of fewer than three points are dropped, and with none left there is no path. The next
    // call has a good ring but an opacity of 0, which also writes nothing.
    c.FillRings({{{0, 0}, {1, 1}}, {{0, 0}}}, 1, 0xFF, 1);
    c.FillRings({{{0, 0}, {10, 0}, {10, 10}}}, 0, 0xFF, 0);
    EXPECT_EQ(Elements(c), "");
    const TPtRings rings = {{{0.125, 0}, {10, 0}, {10, 10}}, {{1, 1}, {2, 1}}, {{2, 2}, {3, 2}, {3, 3.333}}};
    // The second argument is the index of the last ring to draw: 5 runs past the end and takes all
    // the rings, 0 takes just the first. The two-point ring in the middle is skipped without
    // ending the path.
    c.FillRings(rings, 5, 0x0000FF, 1);
    c.FillRings(rings, 0, 0x0000FF, 0.25);
    EXPECT_EQ(Elements(c),
              "<path d=\"M0.12 0L10 0L10 10ZM2 2L3 2L3 3.33Z\" fill-rule=\"evenodd\" fill=\"#FF0000\"/>\n"
              "<path d=\"M0.12 0L10 0L10 10Z\" fill-rule=\"evenodd\" fill=\"#FF0000\" "
              "fill-opacity=\"0.25\"/>\n");

    const uint32_t px[6] = {0xFFFF0000, 0x8000FF00, 0x00000000, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000};
    c.EmbedImage(0, 0, 0, 10, px, 3, 2);
    c.EmbedImage(0, 0, 10, 10, nullptr, 3, 2);
    EXPECT_EQ(Elements(c).size(), 0u + c.Body.size());
    // Body keeps growing, so the image's element is cut out from the length reached before it.
    const size_t before = c.Body.size();
    c.EmbedImage(1.5, 2, 30, 20, px, 3, 2); // 30 units = 3 mm for 3 pixels: 1000 ppm
    const std::string e = c.Body.substr(before);
    const std::string head =
        "<image x=\"1.5\" y=\"2\" width=\"30\" height=\"20\" preserveAspectRatio=\"none\" "
        "xlink:href=\"data:image/png;base64,";
    ASSERT_EQ(e.rfind(head, 0), 0u) << e;
    // The last four characters are the closing quote, slash, bracket and line feed; what lies
    // between them and the head is the base64 data.
    const std::string b64 = e.substr(head.size(), e.size() - head.size() - 4);
    EXPECT_EQ(e.substr(e.size() - 4), "\"/>\n");
    const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(b64));
    QImage img;
    ASSERT_TRUE(img.loadFromData(png, "PNG"));
    EXPECT_EQ(img.size(), QSize(3, 2));
    EXPECT_EQ(img.dotsPerMeterX(), 1000);
    // The half-transparent green must come back with its alpha of 0x80, and the rows must run from
    // the top: pixel (0, 1) is the fourth value of the array.
    EXPECT_EQ(img.convertToFormat(QImage::Format_ARGB32).pixel(1, 0), 0x8000FF00u);
    EXPECT_EQ(qAlpha(img.pixel(2, 0)), 0);
    EXPECT_EQ(img.pixel(0, 1), 0xFF0000FFu);
    if (HaveTool("pngcheck")) {
        TempDir dir;
        WriteAll(dir.Path / "a.png", png.toStdString());
        EXPECT_TRUE(RunTool({"pngcheck", (dir.Path / "a.png").string()}));
    }
}

// The document is well-formed XML with exactly the element kinds the canvas writes, outside tools
// read it, and rsvg draws it as a pixel image draws the same QPainter calls.
TEST_F(SvgCanvasTest, DocumentIsValidAndRendersAsThePixelImage) {
    const int w = 480, h = 384;                       // 127 x 101.6 mm
    TSvgCanvas c(w, h, w * 25.4 / 96, h * 25.4 / 96); // 1 unit = 1 CSS pixel
    c.Background(0xFFFFFF);
    {
        QPainter p(&c);
        DrawScene(p);
        QFont f("Liberation Sans");
        f.setPixelSize(14);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPoint(220, 280), "Hrsz & 12/3");
    }
    // The second ring lies within the first, so under the even-odd rule it is a hole.
    c.FillRings(
        {{{300, 40}, {380, 40}, {380, 120}, {300, 120}}, {{320, 60}, {360, 60}, {360, 100}, {320, 100}}}, 1,
        0x008000, 1);
    const std::string doc = SaveSvgDocument(c);

    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(doc.c_str())) << doc;
    std::set<std::string> names;
    // A std::function, since the lambda has to call itself by name. Only element nodes are
    // collected; the document's comment and the text nodes are passed over.
    std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node n) {
        for (pugi::xml_node k : n.children())
            if (k.type() == pugi::node_element) {
                names.insert(k.name());
                walk(k);
            }
    };
    walk(xml);
    // The sets must be equal, so a new kind of element fails here as well as a missing one.
    EXPECT_EQ(names, (std::set<std::string>{"svg", "defs", "clipPath", "rect", "g", "path", "ellipse", "text",
                                            "image"}));

    TempDir dir;
    const auto svgFile = dir.Path / "a.svg";
    SaveSvgFile(c, svgFile.string());
    // The file is written from the same canvas after SaveSvgDocument, so this also shows that
    // making the document leaves the canvas unchanged.
    EXPECT_EQ(ReadAll(svgFile), doc);
    EXPECT_THROW(SaveSvgFile(c, (dir.Path / "missing" / "a.svg").string()), EVelmError);
    if (HaveTool("xmllint")) {
        EXPECT_TRUE(RunTool({"xmllint", "--noout", svgFile.string()}));
    }
    // The skip comes after the checks that need no renderer, so those still run where the tool is
    // absent.
    if (!HaveTool("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";

    // Without the text, whose glyphs differ between renderers.
    TSvgCanvas plain(w, h, w * 25.4 / 96, h * 25.4 / 96);
    plain.Background(0xFFFFFF);
    {
        QPainter p(&plain);
        DrawScene(p);
    }
    SaveSvgFile(plain, svgFile.string());
    const auto pngFile = dir.Path / "a.png";
    ASSERT_TRUE(RunTool({"rsvg-convert", "-o", pngFile.string(), svgFile.string()}));
    QImage got(QString::fromStdString(pngFile.string()));
    // The millimetre size must lead back to 480 x 384, as the images are compared pixel by pixel.
    ASSERT_EQ(got.size(), QSize(w, h));
    QImage want(w, h, QImage::Format_ARGB32);
    want.fill(Qt::white);
    {
        QPainter p(&want);
        // rsvg smooths its edges, so the reference needs antialiasing too, or the outlines would
        // count as differences.
        p.setRenderHint(QPainter::Antialiasing);
        DrawScene(p);
    }
    EXPECT_LT(DifferentShare(got, want, 48), 0.01);
    // A wrong drawing is caught by the same measure.
    QImage blank(w, h, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    EXPECT_GT(DifferentShare(got, blank, 48), 0.05);
}
