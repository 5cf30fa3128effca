/*
 * Turns painter calls and direct canvas calls into SVG text. A QPainter reaches the paint engine,
 * which applies the transform, copies pen and brush to the canvas and hands the shapes on as
 * elements appended to Body. Line segments gather in PathData and PathStyle first and are flushed
 * before another element is added, so that the document keeps the drawing order. Body stays whole
 * until SaveSvgDocument, or leaves in blocks through Stream between BeginSvgDocument and
 * EndSvgDocument. Errors held in Failure are raised when the document is taken.
 */
#include "render/uSvgCanvas.h"

#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uVersion.h"
#include "render/uPngFile.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {
constexpr int32_t ScreenDpi = 96; // the memory device of the metrics is the screen's

std::string D(int64_t v) {
    return std::to_string(v);
}
// Appends in place, without the temporary string D makes. The longest int64_t takes 20 characters,
// so the buffer always suffices and the result needs no error check.
void AppendInt(std::string& s, int64_t v) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, res.ptr);
}
// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The clamp keeps huge
// coordinates inside int32_t, where a plain cast would be undefined.
int32_t Rnd(double v) {
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(v), INT32_MIN, INT32_MAX));
}

// Red goes into the low byte: red 255, green 128, blue 0 gives 0x0080FF. toRgb comes first because
// the colour may be held in another model, such as HSV. Alpha is dropped.
TColor ToTColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    return static_cast<TColor>(rgb.red() | rgb.green() << 8 | rgb.blue() << 16);
}

// Twelve significant digits for the page scale, which two decimals would ruin: 210 mm over 21000
// units is 0.0377952755906, and SvgNum would make it 0.04.
std::string General12(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 12);
    return std::string(buf, res.ptr);
}

std::string Utf8(const QString& s) {
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// Hands the PNG writer one row at a time as red, green, blue, alpha bytes.
class TSvgPngRows {
public:
    // Borrowed, not owned: Width pixels a row without gaps, each 0xAARRGGBB.
    const uint32_t* Pixels = nullptr;
    int32_t Width = 0;
    // Writes 4 * Width bytes to rgba; the pixel 0x80FF4000 becomes FF 40 00 80. The row offset is
    // computed in size_t so that a large image does not overflow 32 bits.
    void Row(int32_t y, uint8_t* rgba) const {
        const uint32_t* src = Pixels + static_cast<size_t>(y) * static_cast<size_t>(Width);
        for (int32_t x = 0; x < Width; ++x) {
            const uint32_t p = src[x];
            rgba[4 * x] = static_cast<uint8_t>(p >> 16);
            rgba[4 * x + 1] = static_cast<uint8_t>(p >> 8);
            rgba[4 * x + 2] = static_cast<uint8_t>(p);
            rgba[4 * x + 3] = static_cast<uint8_t>(p >> 24);
        }
    }
};

// fromRawData only wraps the bytes without copying them, which holds here because the argument
// outlives the call; toBase64 returns storage of its own.
std::string Base64(const std::string& bytes) {
    const QByteArray b =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}
} // namespace

std::string SvgNum(double v) {
    return FormatFloatInv(static_cast<double>(RoundHalfEven(v * 100.0)) / 100.0, 2);
}

// Turns QPainter calls into the canvas operations: the painter's transform is applied here, so
// every element carries drawing units.
class TSvgPaintEngine : public QPaintEngine {
public:
    // The listed features are those QPainter leaves to this engine. PrimitiveTransform in
    // particular means that coordinates arrive untransformed, so each drawing method has to apply
    // T itself.
    explicit TSvgPaintEngine(TSvgCanvas& canvas)
        : QPaintEngine(PrimitiveTransform | PixmapTransform | PainterPaths | Antialiasing | AlphaBlend |
                       BrushStroke | PaintOutsidePaintEvent),
          C(canvas) {}

    bool begin(QPaintDevice*) override {
        setActive(true);
        return true;
    }
    // Flushing here ends the pending path with its painter, so segments drawn by a later painter
    // start an element of their own.
    bool end() override {
        C.FlushPath();
        setActive(false);
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    // Only the parts flagged dirty are valid to take from the state; the others keep their last
    // value in the Qt members.
    void updateState(const QPaintEngineState& s) override {
        const DirtyFlags f = s.state();
        if (f & DirtyTransform) T = s.transform();
        if (f & DirtyPen) QtPen = s.pen();
        if (f & DirtyBrush) QtBrush = s.brush();
        if (f & DirtyFont) QtFont = s.font();
        // A new transform also requires a new pen, since the width of a non-cosmetic pen scales
        // with it: width 2 under a scale of 3 gives 6 units. A cosmetic pen ignores the scale, and
        // one of width 0 counts as 1.
        if (f & (DirtyPen | DirtyTransform)) {
            C.Pen.Clear = QtPen.style() == Qt::NoPen || QtPen.brush().style() == Qt::NoBrush;
            C.Pen.Color = ToTColor(QtPen.color());
            const double w = QtPen.isCosmetic() ? std::max(1.0, QtPen.widthF()) : QtPen.widthF() * Scale();
            C.Pen.Width = std::max(1, Rnd(w));
        }
        if (f & DirtyBrush) {
            C.Brush.Clear = QtBrush.style() == Qt::NoBrush;
            C.Brush.Color = ToTColor(QtBrush.color());
        }
    }

    void drawLines(const QLineF* lines, int n) override {
        for (int i = 0; i < n; ++i) {
            const QPoint a = Map(lines[i].p1()), b = Map(lines[i].p2());
            C.Line(a.x(), a.y(), b.x(), b.y());
        }
    }
    void drawLines(const QLine* lines, int n) override {
        for (int i = 0; i < n; ++i) {
            const QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }

    // A polyline stays open and unfilled and may join the pending path. The other modes give one
    // closed element, filled by the nonzero rule for WindingMode and by even-odd otherwise.
    void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override {
        std::vector<QPoint> pts(static_cast<size_t>(std::max(n, 0)));
        for (int i = 0; i < n; ++i) pts[static_cast<size_t>(i)] = Map(points[i]);
        if (mode == PolylineMode)
            C.Polyline(pts.data(), n);
        else
            C.Polygon(pts.data(), n, mode == WindingMode);
    }
    void drawPolygon(const QPoint* points, int n, PolygonDrawMode mode) override {
        std::vector<QPointF> pts(points, points + std::max(n, 0));
        drawPolygon(pts.data(), n, mode);
    }

    void drawRects(const QRect* rects, int n) override {
        for (int i = 0; i < n; ++i) {
            // A turned or sheared rectangle cannot be written as a rect element, so it goes to the
            // QRectF overload, which draws its four corners as a polygon.
            if (!Axial()) {
                drawRects(std::vector<QRectF>{QRectF(rects[i])}.data(), 1);
                continue;
            }
            const QRect r = T.mapRect(rects[i].normalized());
            // A QRect's outline covers width + 1 units, as a GDI rectangle to right + 1.
            if (C.Pen.Clear)
                C.FillRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
            else
                C.Rectangle(r.left(), r.top(), r.left() + r.width() + 1, r.top() + r.height() + 1);
        }
    }
    void drawRects(const QRectF* rects, int n) override {
        for (int i = 0; i < n; ++i) {
            const QRectF r = rects[i].normalized();
            if (!Axial()) {
                const QPointF pts[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
                drawPolygon(pts, 4, WindingMode);
                continue;
            }
            // The + 1 passed with a pen cancels the 1 that Rectangle takes off. For x 10 and width
            // 30, Rectangle gets 10 and 41 and writes width 30; without a pen, FillRect gets 10
            // and 40 and also writes 30.
            const QRectF m = T.mapRect(r);
            const int32_t x1 = Rnd(m.left()), y1 = Rnd(m.top()), x2 = Rnd(m.right()), y2 = Rnd(m.bottom());
            if (C.Pen.Clear)
                C.FillRect(x1, y1, x2, y2);
            else
                C.Rectangle(x1, y1, x2 + 1, y2 + 1);
        }
    }

    // Under rotation or shear the ellipse becomes a path, which drawPath maps point by point. The
    // axis-aligned case writes its element directly, skipping the whole-unit rounding that
    // Ellipse's integer box would bring.
    void drawEllipse(const QRectF& r) override {
        if (!Axial()) {
            QPainterPath p;
            p.addEllipse(r);
            drawPath(p);
            return;
        }
        const QRectF m = T.mapRect(r.normalized());
        // Exact centre and radii: the element takes the GDI box whose far edge is exclusive.
        C.TakePainterState();
        if (C.Pen.Clear && C.Brush.Clear) return;
        C.AddElement("<ellipse cx=\"" + SvgNum(m.center().x()) + "\" cy=\"" + SvgNum(m.center().y()) +
                     "\" rx=\"" + SvgNum(m.width() * 0.5) + "\" ry=\"" + SvgNum(m.height() * 0.5) + "\"" +
                     C.FillPiece() + C.StrokePiece() + "/>");
    }
    void drawEllipse(const QRect& r) override {
        if (!Axial()) {
            drawEllipse(QRectF(r));
            return;
        }
        // One unit is added for the exclusive far edge: left 10 and width 30 pass 10 and 41, from
        // which Ellipse gets centre 25 and radius 15.
        const QRect m = T.mapRect(r.normalized());
        C.Ellipse(m.left(), m.top(), m.left() + m.width() + 1, m.top() + m.height() + 1);
    }

    void drawPath(const QPainterPath& path) override {
        // Mapping comes before flattening, so curves are split into straight pieces at the size
        // they have in drawing units.
        const QList<QPolygonF> polys = T.map(path).toSubpathPolygons();
        // With nothing to fill, the subpaths go out as line segments, which can share one path
        // element with neighbouring strokes of the same pen.
        if (C.Brush.Clear) {
            for (const QPolygonF& poly : polys) {
                std::vector<QPoint> pts;
                for (const QPointF& p : poly) pts.push_back(p.toPoint());
                C.Polyline(pts.data(), static_cast<int32_t>(pts.size()));
            }
            return;
        }
        C.TakePainterState();
        std::string d;
        for (const QPolygonF& poly : polys) {
            // A single point gives no segment. When no subpath is left, d stays empty and no
            // element is written.
            if (poly.size() < 2) continue;
            for (qsizetype i = 0; i < poly.size(); ++i)
                d += (i == 0 ? "M" : "L") + D(Rnd(poly[i].x())) + " " + D(Rnd(poly[i].y()));
            d += "Z";
        }
        if (d.empty()) return;
        C.AddElement(
            "<path d=\"" + d + "\"" +
            (path.fillRule() == Qt::OddEvenFill ? std::string(" fill-rule=\"evenodd\"") : std::string()) +
            C.FillPiece() + C.StrokePiece() + "/>");
    }

    void drawPoints(const QPointF* points, int n) override {
        for (int i = 0; i < n; ++i) {
            const QPoint p = Map(points[i]);
            C.SetPixel(p.x(), p.y(), C.Pen.Color);
        }
    }
    void drawPoints(const QPoint* points, int n) override {
        for (int i = 0; i < n; ++i) {
            const QPointF p(points[i]);
            drawPoints(&p, 1);
        }
    }

    // p is the baseline start. The canvas font is borrowed for the one TextOut call and put back
    // afterwards, so a font set for direct calls survives a painter's text.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty()) return;
        QFont font = item.font();
        const double scale = Scale();
        // The element has no scale of its own, so the scale goes into the font size: 12 pt is 16
        // pixels at 96 dpi, and 32 under a scale of 2.
        if (std::fabs(scale - 1.0) > 1e-9) {
            const double px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * ScreenDpi / 72.0;
            font.setPixelSize(std::max(1, Rnd(px * scale)));
        }
        // Taken from the unscaled font, because it is subtracted in the painter's coordinates
        // before Map applies the scale. TextOut later adds the ascent of the scaled font.
        const int ascent = QFontMetrics(item.font(), &C).ascent();
        // The text cell's top-left corner, where a GDI canvas anchors its text.
        const QPoint topLeft = Map(QPointF(p.x(), p.y() - ascent));
        // Minus m12 turns Qt's clockwise angle into the counter-clockwise one of Orientation: a
        // painter rotated by 90 gives -900 tenths, which TextElement writes as rotate(90).
        const double angle = std::atan2(-T.m12(), T.m11()) * 180.0 / M_PI;
        const TSvgFont saved = C.Font;
        C.Font.Font = font;
        C.Font.Color = ToTColor(QtPen.color());
        C.Font.Orientation = Rnd(angle * 10.0);
        // Unscaled, the item's shaped width is the advance TextOut would measure again.
        const bool unscaled = std::fabs(scale - 1.0) <= 1e-9;
        C.TextOut(topLeft.x(), topLeft.y(), Utf8(text), unscaled ? qRound(item.width()) : -1);
        C.Font = saved;
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags) override {
        // The source rectangle is widened to whole pixels. ARGB32 holds colours not multiplied by
        // alpha, in the 0xAARRGGBB layout EmbedImage expects.
        const QImage part = image.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_ARGB32);
        if (part.isNull()) return;
        const QRectF m = T.mapRect(r);
        std::vector<uint32_t> px(static_cast<size_t>(part.width()) * static_cast<size_t>(part.height()));
        // Copied by scan line, so px is packed without gaps whatever the line stride of the image.
        for (int y = 0; y < part.height(); ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(part.constScanLine(y));
            std::copy(line, line + part.width(), px.begin() + static_cast<ptrdiff_t>(y) * part.width());
        }
        C.EmbedImage(m.x(), m.y(), m.width(), m.height(), px.data(), part.width(), part.height());
    }

private:
    QPoint Map(const QPointF& p) const {
        const QPointF m = T.map(p);
        return {Rnd(m.x()), Rnd(m.y())};
    }
    // True for no transform, translation and scaling, under which a rectangle keeps its sides
    // along the axes. A quarter turn already counts as rotation and is not axial.
    bool Axial() const { return T.type() <= QTransform::TxScale; }
    // The square root of the area factor: 1 for a pure rotation, and 4 for a scale of 2 by 8.
    double Scale() const { return std::sqrt(std::fabs(T.determinant())); }

    // The canvas owns this engine, so the reference stays valid for the engine's whole life.
    TSvgCanvas& C;
    QTransform T;
    QPen QtPen;
    QBrush QtBrush;
    QFont QtFont;
};

// Sizes below 1 become 1, which keeps the later divisions by Width away from zero. Failure is
// declared before Engine in the class, so it exists before the engine is given it and is destroyed
// after it.
TSvgCanvas::TSvgCanvas(int32_t width, int32_t height, double mmWidth, double mmHeight)
    : Width(std::max(width, 1)), Height(std::max(height, 1)), MmWidth(mmWidth), MmHeight(mmHeight),
      Engine(std::make_unique<TGuardedEngine<TSvgPaintEngine>>(*this, Failure)) {
    // The thinnest stroke is 0.05 mm in drawing units, at least 1. For 210 mm over 21000 units,
    // one unit is 0.01 mm and this gives 5.
    StrokeUnit = std::max(1, Rnd(0.05 / (MmWidth / Width)));
}

// Defined here, where TSvgPaintEngine is complete; the header only declares that class, and
// unique_ptr needs its full type to delete it.
TSvgCanvas::~TSvgCanvas() = default;

QPaintEngine* TSvgCanvas::paintEngine() const {
    return Engine.get();
}

int TSvgCanvas::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth:
        return Width;
    case PdmHeight:
        return Height;
    case PdmWidthMM:
        return Rnd(MmWidth);
    case PdmHeightMM:
        return Rnd(MmHeight);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    // Fixed, not derived from the page size in millimetres, so a font given in points measures the
    // same on every canvas.
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return ScreenDpi;
    default:
        return QPaintDevice::metric(m);
    }
}

// QPainter delivers state changes lazily, before its own drawing. A direct canvas call has to ask
// for them through syncState, which ends in updateState; otherwise it would use the previous pen
// or brush. Without an active painter, the fields stay as the caller set them.
void TSvgCanvas::TakePainterState() {
    if (Engine->isActive() && Engine->painter()) Engine->syncState();
}

// A non-empty PathStyle marks a pending path, as AddSegment sets it with the first segment.
// Clearing it makes the next segment start afresh.
void TSvgCanvas::FlushPath() {
    if (PathStyle.empty()) return;
    Body += "<path d=\"";
    Body += PathData;
    Body += '"';
    Body += PathStyle;
    Body += "/>\n";
    PathData.clear();
    PathStyle.clear();
    PassBody();
}

void TSvgCanvas::AddElement(const std::string& text) {
    // Later elements cover earlier ones, so the pending lines must be written first or they would
    // end up on top of this element.
    FlushPath();
    Body += text;
    Body += '\n';
    PassBody();
}

// Called only after a complete element, so a block never ends inside one. Without a Stream, Body
// simply grows.
void TSvgCanvas::PassBody() {
    if (!Stream || Body.size() < TTextSink::BlockBytes) return;
    // Swapping with an empty sink text avoids copying the block.
    if (Stream->Text.empty())
        Stream->Text.swap(Body);
    else
        Stream->Text += Body;
    Body.clear();
    Stream->Pump();
}

// A width below StrokeUnit is raised to it: with StrokeUnit 5, a pen of width 1 is written as 5.
std::string TSvgCanvas::StrokePiece() const {
    if (Pen.Clear) return " stroke=\"none\"";
    return " stroke=\"" + ColorToHex(Pen.Color) + "\" stroke-width=\"" + D(std::max(Pen.Width, StrokeUnit)) +
           "\"";
}

std::string TSvgCanvas::FillPiece() const {
    // Nothing is needed for a clear brush, because the group opened in SvgDocumentHead already
    // sets fill to none.
    if (Brush.Clear) return {};
    return " fill=\"" + ColorToHex(Brush.Color) + "\"";
}

// StrokeUnit is not compared, so the cache relies on it staying as the constructor set it. The
// reference returned points at StrokeCache, which the next call with a changed pen overwrites.
const std::string& TSvgCanvas::CachedStrokePiece() {
    if (!StrokeCacheValid || StrokeCachePen.Color != Pen.Color || StrokeCachePen.Width != Pen.Width ||
        StrokeCachePen.Clear != Pen.Clear) {
        StrokeCache = StrokePiece();
        StrokeCachePen = Pen;
        StrokeCacheValid = true;
    }
    return StrokeCache;
}

void TSvgCanvas::AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (Pen.Clear) return;
    const std::string& style = CachedStrokePiece();
    if (style != PathStyle) {
        FlushPath();
        PathStyle = style;
    }
    if (PathData.empty() || x1 != LastX || y1 != LastY) {
        PathData += 'M';
        AppendInt(PathData, x1);
        PathData += ' ';
        AppendInt(PathData, y1);
    }
    PathData += 'L';
    AppendInt(PathData, x2);
    PathData += ' ';
    AppendInt(PathData, y2);
    LastX = x2;
    LastY = y2;
}

void TSvgCanvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    TakePainterState();
    AddSegment(x1, y1, x2, y2);
}

// Fewer than two points draw nothing, as the loop starts with the second.
void TSvgCanvas::Polyline(const QPoint* points, int32_t n) {
    TakePainterState();
    for (int32_t i = 1; i < n; ++i)
        AddSegment(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
}

void TSvgCanvas::Polygon(const QPoint* points, int32_t n, bool winding) {
    TakePainterState();
    if (n < 2 || (Pen.Clear && Brush.Clear)) return;
    std::string e = "<path d=\"";
    for (int32_t i = 0; i < n; ++i) e += (i == 0 ? "M" : "L") + D(points[i].x()) + " " + D(points[i].y());
    e += "Z\"";
    if (!winding) e += " fill-rule=\"evenodd\"";
    AddElement(e + FillPiece() + StrokePiece() + "/>");
}

// The far edges are exclusive, hence the - 1: x from 10 to 41 gives centre 25 and radius 15. Going
// through double keeps the sums from overflowing int32_t.
void TSvgCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    TakePainterState();
    if (Pen.Clear && Brush.Clear) return;
    const double cx = (double(x1) + x2 - 1) * 0.5, cy = (double(y1) + y2 - 1) * 0.5;
    const double rx = std::fabs(double(x2) - x1 - 1) * 0.5, ry = std::fabs(double(y2) - y1 - 1) * 0.5;
    AddElement("<ellipse cx=\"" + SvgNum(cx) + "\" cy=\"" + SvgNum(cy) + "\" rx=\"" + SvgNum(rx) +
               "\" ry=\"" + SvgNum(ry) + "\"" + FillPiece() + StrokePiece() + "/>");
}

// The corners may come in either order. The outline runs through the last covered unit, one before
// the far edge, so 10 and 41 give x 10 and width 30. The difference is taken in 64 bits to avoid
// overflow.
void TSvgCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    TakePainterState();
    if (Pen.Clear && Brush.Clear) return;
    AddElement("<rect x=\"" + D(std::min(x1, x2)) + "\" y=\"" + D(std::min(y1, y2)) + "\" width=\"" +
               D(std::abs(int64_t(x2) - x1) - 1) + "\" height=\"" + D(std::abs(int64_t(y2) - y1) - 1) + "\"" +
               FillPiece() + StrokePiece() + "/>");
}

// No 1 is taken off here, unlike in Rectangle: a fill from 10 to 40 covers 30 units. The pen is
// ignored, so the area gets no outline.
void TSvgCanvas::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    TakePainterState();
    if (Brush.Clear) return;
    AddElement("<rect x=\"" + D(left) + "\" y=\"" + D(top) + "\" width=\"" + D(int64_t(right) - left) +
               "\" height=\"" + D(int64_t(bottom) - top) + "\" fill=\"" + ColorToHex(Brush.Color) + "\"/>");
}

// A square of one StrokeUnit centred on the point: with StrokeUnit 5, x 100 covers 97.5 to 102.5.
// It uses only the colour given, not pen or brush.
void TSvgCanvas::SetPixel(int32_t x, int32_t y, TColor color) {
    AddElement("<rect x=\"" + SvgNum(x - StrokeUnit / 2.0) + "\" y=\"" + SvgNum(y - StrokeUnit / 2.0) +
               "\" width=\"" + D(StrokeUnit) + "\" height=\"" + D(StrokeUnit) + "\" fill=\"" +
               ColorToHex(color) + "\"/>");
}

int32_t TSvgCanvas::TextWidth(const std::string& text) {
    TakePainterState();
    return QFontMetrics(Font.Font, this)
        .horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void TSvgCanvas::TextOut(int32_t x, int32_t y, const std::string& text, int32_t width) {
    if (text.empty()) return;
    const QFontMetrics fm(Font.Font, this); // measured unrotated, as on the screen
    // Only a negative width is measured. Zero is kept, and TextElement then leaves textLength out.
    if (width < 0) width = fm.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
    TextElement(x, y, text, Font.Font, Font.Color, Font.Orientation, fm.ascent(), width, false);
}

// The corner is rounded before the ascent is added back, which can differ from rounding the
// baseline: y 10.5 with ascent 9 gives 1.5, then 2, then baseline 11, while 10.5 itself would
// round to 10.
void TSvgCanvas::PlainTextAt(double x, double y, std::string_view text, const QFont& font, TColor color,
                             int32_t ascent, int32_t width) {
    if (text.empty()) return;
    // The text cell's top-left corner, as the paint engine places a painter's text item.
    TextElement(Rnd(x), Rnd(y - ascent), text, font, color, 0, ascent, width, true);
}

void TSvgCanvas::TextElement(int32_t x, int32_t y, std::string_view text, const QFont& font, TColor color,
                             int32_t orientation, int32_t ascent, int32_t width, bool clean) {
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * ScreenDpi / 72.0;
    const double angle = orientation / 10.0;
    std::string decoration = font.underline() ? "underline" : "";
    // With both styles this gives "underline line-through"; Trim removes the leading blank when
    // there is only the second.
    if (font.strikeOut()) decoration = Trim(decoration + " line-through");
    const QString family = font.family();
    // The test for an empty cache matters for the first text: its family or colour may equal the
    // initial key, as black equals 0, before any string was made.
    if (family != FamilyCacheOf || FamilyCache.empty()) {
        FamilyCacheOf = family;
        FamilyCache = XmlEscape(Utf8(family));
    }
    if (size != SizeCacheOf || SizeCache.empty()) {
        SizeCacheOf = size;
        SizeCache = SvgNum(size);
    }
    if (color != ColorCacheOf || ColorCache.empty()) {
        ColorCacheOf = color;
        ColorCache = ColorToHex(color);
    }

    // The element is built directly in Body to save a copy, so the pending path has to be written
    // before the first character.
    FlushPath();
    std::string& e = Body;
    e += "<text";
    if (angle != 0) {
        // The origin moves to the cell's corner and the text is turned there, with its baseline
        // one ascent below in the turned system. SVG angles run clockwise, so an orientation of
        // 900 is written as rotate(-90).
        e += " transform=\"translate(" + D(x) + " " + D(y) + ") rotate(" + SvgNum(-angle) + ")\" y=\"" +
             SvgNum(ascent) + "\"";
    } else {
        e += " x=\"";
        AppendInt(e, x);
        e += "\" y=\"";
        AppendInt(e, int64_t(y) + ascent); // SvgNum of a whole number
        e += '"';
    }
    e += " font-family=\"";
    e += FamilyCache;
    e += "\" font-size=\"";
    e += SizeCache;
    e += '"';
    if (font.bold()) e += " font-weight=\"bold\"";
    if (font.italic()) e += " font-style=\"italic\"";
    if (!decoration.empty()) e += " text-decoration=\"" + decoration + "\"";
    e += " fill=\"";
    e += ColorCache;
    e += '"';
    // Makes a viewer fit the text to the measured advance even when it draws with another font.
    if (width > 0) {
        e += " textLength=\"";
        AppendInt(e, width);
        e += "\" lengthAdjust=\"spacingAndGlyphs\"";
    }
    // Without preserve, a viewer would collapse runs of spaces and drop those at the ends.
    e += " xml:space=\"preserve\">";
    e += clean ? EscapeMarkupChars(text, true) : XmlEscape(text); // XmlEscape of a text it would not clean
    e += "</text>\n";
    PassBody();
}

void TSvgCanvas::FillRings(const TPtRings& rings, int32_t high, TColor color, double opacity) {
    // Written as a negation so that NaN is turned away as well.
    if (!(opacity > 0)) return;
    std::string d;
    // high may exceed the rings present; with no rings or a negative high, the loop does not run.
    const int32_t last = std::min<int64_t>(high, static_cast<int64_t>(rings.size()) - 1);
    for (int32_t r = 0; r <= last; ++r) {
        const TPtArray& ring = rings[static_cast<size_t>(r)];
        // Two points enclose no area. In the even-odd fill, a ring lying inside another cuts a
        // hole.
        if (ring.size() <= 2) continue;
        for (size_t i = 0; i < ring.size(); ++i)
            d += (i == 0 ? "M" : "L") + SvgNum(ring[i].X) + " " + SvgNum(ring[i].Y);
        d += "Z";
    }
    if (d.empty()) return;
    std::string e = "<path d=\"" + d + "\" fill-rule=\"evenodd\" fill=\"" + ColorToHex(color) + "\"";
    if (opacity < 1) e += " fill-opacity=\"" + SvgNum(opacity) + "\"";
    AddElement(e + "/>");
}

// Covers whatever was added before it, so it has to be the first thing drawn.
void TSvgCanvas::Background(TColor color) {
    AddElement("<rect x=\"0\" y=\"0\" width=\"" + D(Width) + "\" height=\"" + D(Height) + "\" fill=\"" +
               ColorToHex(color) + "\"/>");
}

void TSvgCanvas::EmbedImage(double x, double y, double w, double h, const uint32_t* pixels,
                            int32_t pixelWidth, int32_t pixelHeight) {
    if (!pixels || pixelWidth <= 0 || pixelHeight <= 0 || !(w > 0) || !(h > 0)) return;
    // The PNG carries the density that matches its printed width: 1000 units at 0.01 mm are 10 mm,
    // and 200 pixels across them give 20000 per metre. The same figure serves both axes, and the
    // height does not enter it.
    const double mm = w * MmWidth / Width;
    const int32_t ppm =
        static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(pixelWidth / mm * 1000.0), 1, INT32_MAX));
    TSvgPngRows rows;
    rows.Pixels = pixels;
    rows.Width = pixelWidth;
    std::string png;
    WritePngWithDpi(png, pixelWidth, pixelHeight, ppm, ppm,
                    [&rows](int32_t r, uint8_t* rgba) { rows.Row(r, rgba); });
    AddElement("<image x=\"" + SvgNum(x) + "\" y=\"" + SvgNum(y) + "\" width=\"" + SvgNum(w) +
               "\" height=\"" + SvgNum(h) +
               "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," + Base64(png) + "\"/>");
}

namespace {
// The viewBox counts 96 units to the inch, so 210 mm becomes 793.7, and the outer group scales
// drawing units to it by a factor taken from the width alone. The clip rectangle is in drawing
// units, as the group that refers to it lies inside that scale.
std::string SvgDocumentHead(const TSvgCanvas& c) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "version=\"1.1\" "
         "width=\"" +
         SvgNum(c.MmWidth) + "mm\" height=\"" + SvgNum(c.MmHeight) + "mm\" viewBox=\"0 0 " +
         SvgNum(c.MmWidth / 25.4 * 96) + " " + SvgNum(c.MmHeight / 25.4 * 96) + "\">\n";
    s += "<defs><clipPath id=\"lap\"><rect x=\"0\" y=\"0\" width=\"" + D(c.Width) + "\" height=\"" +
         D(c.Height) + "\"/></clipPath></defs>\n";
    s += "<g transform=\"scale(" + General12(c.MmWidth / 25.4 * 96 / c.Width) + ")\">\n";
    s += "<g clip-path=\"url(#lap)\" fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    s += std::string("<!-- Created with VELM | ") + AppWebSite + " -->\n";
    return s;
}

// Closes the clip group, the scale group and the svg element opened by SvgDocumentHead; the two
// must change together.
const char* const SvgDocumentTail = "</g>\n</g>\n</svg>\n";
} // namespace

// A held paint error is raised first, so a drawing that stopped halfway is not returned as a
// document. Body is kept, so the call can be repeated. It needs a canvas without a Stream, as
// blocks already passed on are gone from Body.
std::string SaveSvgDocument(TSvgCanvas& canvas) {
    canvas.RethrowPaintFailure();
    canvas.FlushPath();
    std::string s = SvgDocumentHead(canvas);
    // The extra 32 bytes cover the 17 of the tail, so the appends below need no new allocation.
    s.reserve(s.size() + canvas.Body.size() + 32);
    s += canvas.Body;
    s += SvgDocumentTail;
    return s;
}

// The head is fixed with the sizes the canvas has now. The sink is not owned and must live until
// EndSvgDocument; elements already in Body follow the head.
void BeginSvgDocument(TSvgCanvas& canvas, TTextSink& out) {
    out.Text += SvgDocumentHead(canvas);
    out.Text += canvas.Body;
    canvas.Body.clear();
    canvas.Stream = &out;
}

void EndSvgDocument(TSvgCanvas& canvas) {
    canvas.RethrowPaintFailure();
    canvas.FlushPath();
    if (TTextSink* out = canvas.Stream) {
        out->Text += canvas.Body;
        canvas.Body.clear();
        out->Text += SvgDocumentTail;
        // Detached before the last Pump, so the canvas no longer points at the sink even if that
        // call throws, and a second EndSvgDocument adds no second tail.
        canvas.Stream = nullptr;
        out->Pump();
    }
}

// The whole text is made before the file is written, so a paint error raised by SaveSvgDocument
// leaves an existing file untouched.
void SaveSvgFile(TSvgCanvas& canvas, const std::string& fileName) {
    WriteFileAtomicOrRaise(fileName, SaveSvgDocument(canvas));
}
