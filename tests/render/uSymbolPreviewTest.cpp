#include "model/uSymbolOps.h"
#include "render/uPainterSymbols.h"

#include "support/RenderTestUtil.h"

#include <QPainter>

namespace {
class SymbolPreviewTest : public RenderTest {
protected:
    // A 40 x 40 white picture of the symbol at its centre, 5 pixels per millimetre.
    QImage Draw(const TSymbol& symbol, int32_t highlight = -1, bool thumbnail = false) {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawSymbolPreview(painter, symbol, 20, 20, 5, highlight, thumbnail);
        return image;
    }
    static uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    static TSymElem Circle(double r, bool fill) {
        TSymElem e = NewSymbolElement(seCircle, r);
        e.fill = fill;
        return e;
    }
};

TEST_F(SymbolPreviewTest, FilledAndOpenCircles) {
    TSymbol symbol;
    symbol.Elems.push_back(Circle(2, true));
    const QImage filled = Draw(symbol);
    EXPECT_EQ(Rgb(filled, 20, 20), 0x000000u);
    EXPECT_EQ(Rgb(filled, 20, 31), 0xFFFFFFu); // beyond the 10-pixel radius
    symbol.Elems[0].fill = false;
    const QImage open = Draw(symbol);
    EXPECT_EQ(Rgb(open, 20, 20), 0xFFFFFFu);
    EXPECT_EQ(Rgb(open, 30, 20), 0x000000u); // the outline at x + r·s
}

TEST_F(SymbolPreviewTest, MasksGoUnderTheOtherElements) {
    TSymbol symbol;
    TSymElem line = NewSymbolElement(seLine, 3);
    symbol.Elems.push_back(line);
    TSymElem mask = NewMaskCircle(symbol, 0);
    mask.r = 2;
    symbol.Elems.push_back(mask);
    const QImage image = Draw(symbol);
    // Drawn after the mask although it comes first: the line crosses the mask's background colour.
    EXPECT_EQ(Rgb(image, 20, 20), 0x000000u);
    EXPECT_EQ(Rgb(image, 20, 24), 0xFFF4E0u);
    symbol.Elems[1].maskColor = 0x00FF00; // green, 0x00BBGGRR
    EXPECT_EQ(Rgb(Draw(symbol, -1, true), 20, 24), 0x00FF00u);
}

TEST_F(SymbolPreviewTest, HighlightIsRed) {
    TSymbol symbol;
    symbol.Elems.push_back(NewSymbolElement(seLine, 3));
    symbol.Elems.push_back(Circle(1, true));
    const QImage image = Draw(symbol, 1);
    EXPECT_EQ(Rgb(image, 20, 20), 0xFF0000u);
    EXPECT_EQ(Rgb(image, 10, 20), 0x000000u);
}

TEST_F(SymbolPreviewTest, SizeOfTheSymbolDoesNotScaleThePreview) {
    // Previews draw at the caller's scale: a symbol whose size is screen pixels (negative) or paper
    // millimetres looks the same.
    TSymbol symbol;
    symbol.Elems.push_back(Circle(2, false));
    symbol.Elems.push_back(NewSymbolElement(seText, 1));
    symbol.size = -12;
    const QImage pixels = Draw(symbol);
    symbol.size = 3;
    EXPECT_EQ(Draw(symbol), pixels);
    // Texts are left out of thumbnails; the full preview marks the anchor with a cross.
    EXPECT_EQ(Rgb(pixels, 26, 17), 0x000000u);
    EXPECT_EQ(Rgb(Draw(symbol, -1, true), 26, 17), 0xFFFFFFu);
}
} // namespace
