// The bundled sample map drawn through its print frame as an image job would: hatched buildings,
// fences with their pattern signs, tree symbols at the frame's scale. The E-ING sample's area
// labels as the painter writes them.
#include "model/uPrintArea.h"
#include "render/uMapPainter.h"
#include "render/uSvgCanvas.h"
#include "support/RenderTestUtil.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
const std::filesystem::path Examples =
    std::filesystem::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "examples";
const std::filesystem::path SampleMap = Examples / "minta.velm";

class SampleMapPaint : public RenderTest {
protected:
    void SetUp() override {
        Doc.LoadMapXml(SampleMap.string());
        ASSERT_FALSE(Doc.PrintAreas.empty());
        const TPrintArea& frame = *Doc.PrintAreas[0];
        Vp.Dpi = 96;
        Vp.ClientWidth = MmToPixelsAtDpi(frame.Width, 96);
        Vp.ClientHeight = MmToPixelsAtDpi(frame.Height, 96);
        Vp.Center = frame.Center;
        Vp.SetRotation(frame.Rotation);
        Vp.SetScale(frame.Scale);
        Vp.DerivedScale = false;
        Vp.Scale = Doc.Template->mapScale > 0 ? Doc.Template->mapScale : frame.Scale;
        Image = QImage(Vp.ClientWidth, Vp.ClientHeight, QImage::Format_ARGB32);
        Image.fill(Qt::white);
        QPainter canvas(&Image);
        TMapPainter painter(canvas, Vp);
        ChangeOptions(painter, [&](TPaintOptions& o) {
            o.PrintDisplay = true;
            o.PaperOutput = true;
            o.CompleteOutput = true;
        });
        painter.DrawGeometry(&Doc);
    }
    bool Dark(int x, int y) const { return qGray(Image.pixel(x, y)) < 160; }
    TScreenPt At(double easting, double northing) const { return Vp.MapToScreen({easting, northing}); }

    TMapDoc Doc;
    TViewport Vp;
    QImage Image;
};
} // namespace

TEST_F(SampleMapPaint, BuildingsFencesAndSymbols) {
    // The first building, easting 650004 .. 650015, northing 240006 .. 240018, is hatched, not filled.
    const TScreenPt a = At(650005, 240007), b = At(650014, 240017);
    int dark = 0, all = 0;
    for (int y = int(b.Y); y <= int(a.Y); ++y)
        for (int x = int(a.X); x <= int(b.X); ++x, ++all) dark += Dark(x, y);
    EXPECT_GT(dark, all / 30);
    EXPECT_LT(dark, all / 3);

    // Fence ticks stand across the fence between points 2 and 3; the parcel edge beneath is one
    // pixel wide.
    const TScreenPt f0 = At(650021, 240000.05), f1 = At(650039, 240000.08);
    int ticks = 0;
    for (int x = int(f0.X); x <= int(f1.X); ++x) ticks += Dark(x, int(std::lround(f0.Y)) - 3);
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 8);

    // A tree 3 mm across on the 1:1000 template, printed at 1:500: radius 1.5 m, 11 pixels.
    const TScreenPt tree = At(650026, 240030);
    const double r = Vp.MmToPixels(1.5);
    EXPECT_NEAR(r, 11.34, 0.01);
    int ring = 0;
    for (int k = 0; k < 16; ++k) {
        const double t = k * 3.14159265358979 / 8;
        bool hit = false;
        for (double d = r - 1; d <= r + 1; d += 0.5)
            hit = hit || Dark(int(std::lround(tree.X + d * std::cos(t))),
                              int(std::lround(tree.Y + d * std::sin(t))));
        ring += hit;
    }
    EXPECT_EQ(ring, 16);
    EXPECT_FALSE(Dark(int(tree.X + r / 2), int(tree.Y)));
    EXPECT_FALSE(Dark(2, 2)); // the page corner lies off the map
}

namespace {
// The texts of the <text> elements of an SVG document, in document order.
std::vector<std::string> SvgTexts(const std::string& svg) {
    std::vector<std::string> texts;
    for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at)) {
        const size_t open = svg.find('>', at) + 1, close = svg.find("</text>", open);
        texts.push_back(svg.substr(open, close - open));
        at = close;
    }
    return texts;
}

class EingSamplePaint : public RenderTest {};
} // namespace

// A quality class is labelled with its class number under the subparcel letter, not with its code;
// the not-interpreted class 7545 has no number and gets no label. Only the class layer is shown,
// at 1:1000, so every text painted is one of its labels.
TEST_F(EingSamplePaint, QualityClassesShowTheirClassNumber) {
    TMapDoc doc;
    doc.LoadMapXml((Examples / "eing_minta.velm").string());
    ASSERT_TRUE(doc.Template);
    for (const auto& l : doc.Template->Layers) l->visible = l->no == 23;
    TBBox box;
    std::vector<std::string> codes;
    for (const auto& o : doc.Objects)
        if (auto* poly = dynamic_cast<const TPolyEnt*>(o.get()); poly && poly->Layer == 23) {
            codes.push_back(doc.GetFieldValue(poly, "MIN_OSZT"));
            BoxExtendBox(box, BoxOfPoints(doc.RingCoords(poly, 0)));
        }
    std::sort(codes.begin(), codes.end());
    ASSERT_EQ(codes, (std::vector<std::string>{"1000001503", "1000001503", "7545", "7545"}));

    TViewport vp;
    vp.Dpi = 96;
    vp.SetScale(1000);
    vp.Center = BoxCenter(box);
    vp.ClientWidth = int32_t((box.MaxX - box.MinX) * vp.Zoom) + 80;
    vp.ClientHeight = int32_t((box.MaxY - box.MinY) * vp.Zoom) + 80;
    TSvgCanvas svg(vp.ClientWidth, vp.ClientHeight, vp.ClientWidth * 25.4 / 96, vp.ClientHeight * 25.4 / 96);
    {
        QPainter canvas(&svg);
        TMapPainter painter(canvas, vp);
        painter.DrawMap(&doc);
    }
    EXPECT_EQ(SvgTexts(SaveSvgDocument(svg)), (std::vector<std::string>{"3", "3"}));
}
