#pragma once
// A paint device that writes SVG elements instead of pixels. The map painter draws on it with an
// ordinary QPainter; connected line segments of one stroke become one path. Fills of rings,
// the page background and embedded images are extra operations the painter calls when it finds
// that its device is a TSvgCanvas. Coordinates are drawing units (integers, as a GDI canvas
// had them); SaveSvgDocument scales the drawing to the page size in millimetres.
#include "model/uFileStream.h"
#include "model/uGeometry.h"
#include "model/uText.h"
#include "render/uPaintFailure.h"

#include <QFont>
#include <QPaintDevice>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TSvgPaintEngine;

// The canvas state that decides the attributes: colours are TColor (0x00BBGGRR).
struct TSvgPen {
    TColor Color = 0;
    int32_t Width = 1; // drawing units
    bool Clear = false;
};
struct TSvgBrush {
    TColor Color = 0xFFFFFF;
    bool Clear = false;
};
struct TSvgFont {
    QFont Font;
    TColor Color = 0;
    int32_t Orientation = 0; // tenths of a degree, counter-clockwise
};

class TSvgCanvas : public QPaintDevice {
public:
    TSvgCanvas(int32_t width, int32_t height, double mmWidth, double mmHeight);
    ~TSvgCanvas() override;
    TSvgCanvas(const TSvgCanvas&) = delete;
    TSvgCanvas& operator=(const TSvgCanvas&) = delete;

    QPaintEngine* paintEngine() const override;

    int32_t Width = 1, Height = 1;
    double MmWidth = 1, MmHeight = 1;
    std::string Body;
    // Where Body goes whenever it holds a block, once BeginSvgDocument was called; else nil.
    TTextSink* Stream = nullptr;
    std::string PathData;
    std::string PathStyle;
    int32_t LastX = 0, LastY = 0;
    int32_t StrokeUnit = 1;

    // The current pen, brush and font. A QPainter on the canvas sets them; direct calls below
    // first take over what the painter has set.
    TSvgPen Pen;
    TSvgBrush Brush;
    TSvgFont Font;

    // The canvas operations, with the rectangle conventions of a GDI canvas (right and bottom
    // exclusive). A QPainter's drawing reaches them through the canvas's paint engine.
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Polyline(const QPoint* points, int32_t n);
    void Polygon(const QPoint* points, int32_t n, bool winding);
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetPixel(int32_t x, int32_t y, TColor color);
    // (x, y) is the top-left corner of the text cell; the font's orientation turns it around there.
    // width: the text's advance in the font when the caller has it (a painter's shaped text item),
    // else below 0 and measured here.
    void TextOut(int32_t x, int32_t y, const std::string& text, int32_t width = -1);
    // What a painter without a transform writes for a one-line text drawn at the baseline point
    // (x, y) in the font and colour, without its shaping: for a text whose characters the font
    // draws one by one (printable ASCII, Latin-1 and Latin Extended-A), so that width, the sum of
    // their advances, is the shaped advance. ascent: the font's on this canvas.
    void PlainTextAt(double x, double y, std::string_view text, const QFont& font, TColor color,
                     int32_t ascent, int32_t width);
    int32_t TextWidth(const std::string& text);

    // One even-odd filled path of the rings 0 .. high with real coordinates.
    void FillRings(const TPtRings& rings, int32_t high, TColor color, double opacity);
    // A rectangle over the whole drawing.
    void Background(TColor color);
    // An embedded PNG image of 0xAARRGGBB pixels (rows top-down) over the rectangle.
    void EmbedImage(double x, double y, double w, double h, const uint32_t* pixels, int32_t pixelWidth,
                    int32_t pixelHeight);

    // Writes the pending path into Body.
    void FlushPath();
    // Raises the error a painter's call met on the canvas (its drawing stopped there), once.
    void RethrowPaintFailure() { Failure.Rethrow(); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class TSvgPaintEngine;
    void TakePainterState();
    void AddElement(const std::string& text);
    std::string StrokePiece() const;
    std::string FillPiece() const;
    void AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void PassBody();
    // clean: the text holds nothing XmlEscape would clean out of it.
    void TextElement(int32_t x, int32_t y, std::string_view text, const QFont& font, TColor color,
                     int32_t orientation, int32_t ascent, int32_t width, bool clean);
    // StrokePiece of the pen, made again only when the pen changed: a picture has millions of strokes.
    const std::string& CachedStrokePiece();
    std::string StrokeCache;
    TSvgPen StrokeCachePen;
    bool StrokeCacheValid = false;
    // The font family, size and colour as the last text element wrote them.
    QString FamilyCacheOf;
    std::string FamilyCache;
    double SizeCacheOf = -1;
    std::string SizeCache;
    TColor ColorCacheOf = 0;
    std::string ColorCache;
    TPaintFailure Failure; // of the engine's calls; raised when the document is taken
    std::unique_ptr<TSvgPaintEngine> Engine;
};

// The complete SVG document of what was drawn on the canvas.
std::string SaveSvgDocument(TSvgCanvas& canvas);
// The same document made into out as it is drawn: its head at once, the elements as they come (the
// canvas holds one block of them at most), the rest at EndSvgDocument. Begin before drawing.
void BeginSvgDocument(TSvgCanvas& canvas, TTextSink& out);
void EndSvgDocument(TSvgCanvas& canvas);
// Writes SaveSvgDocument's text to the file (replacing it); raises EVelmError when that fails.
void SaveSvgFile(TSvgCanvas& canvas, const std::string& fileName);

// R(v): v rounded to 2 decimals, halves to even, written without trailing zeros.
std::string SvgNum(double v);
