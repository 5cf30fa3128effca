/*
 * Builds an enhanced metafile (EMF) as a byte string from QPainter calls and direct canvas calls.
 * The paint engine keeps the painter's pen, brush and transform, rounds the mapped shapes to whole
 * units and hands them to the canvas, which appends records to Body. The canvas also mirrors the
 * selected GDI objects, some modes, the world transform and the bounds, so that a repeated
 * selection or mode costs no record. SaveDC and RestoreDC must be paired because they move that
 * mirrored state too. CloseEnhMetaFile comes last: the header needs the final size, record count,
 * handle count and bounds.
 */
#include "render/uEmfCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The high bit tells a stock object's number from an index in the metafile's own handle table.
constexpr uint32_t StockObject = 0x80000000;
constexpr uint32_t WHITE_BRUSH = 0, NULL_BRUSH = 5, BLACK_PEN = 7, NULL_PEN = 8, SYSTEM_FONT = 13;
constexpr uint32_t ALTERNATE = 1, WINDING = 2, TRANSPARENT = 1, HALFTONE = 4, TA_BASELINE = 24;
constexpr uint32_t PS_GEOMETRIC = 0x00010000, PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3,
                   PS_DASHDOTDOT = 4;
constexpr uint32_t BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2;
constexpr uint32_t RGN_AND = 1, MWT_LEFTMULTIPLY = 2, SRCCOPY = 0x00CC0020, GM_ADVANCED = 2;

// Coordinates beyond 32 bits are pinned to the nearest limit, so 3e9 gives 2147483647 instead of
// wrapping to a negative number.
int32_t Rnd(double v) {
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(v), INT32_MIN, INT32_MAX));
}

// GDI keeps red in the low byte, the reverse of QRgb: pure red gives 0x0000FF and pure blue
// 0xFF0000. Alpha is lost here, so callers have to deal with it themselves.
TColor ToTColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    return static_cast<TColor>(rgb.red() | rgb.green() << 8 | rgb.blue() << 16);
}

// One record: type, size (patched when finished), fields; padded to a multiple of 4 bytes.
class TRec {
public:
    // The second word holds the place of the size until Finish knows it. Builders made with type 0
    // serve as plain field buffers; their users cut these eight bytes off again.
    explicit TRec(uint32_t type) {
        U32(type);
        U32(0);
    }
    TRec& U32(uint32_t v) {
        // Shifting the bytes out one by one gives little-endian order on any host: 0x00CC0020 is
        // written as 20 00 CC 00.
        for (int i = 0; i < 4; ++i) D += static_cast<char>(v >> (8 * i));
        return *this;
    }
    TRec& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    TRec& U16(uint16_t v) {
        D += static_cast<char>(v);
        D += static_cast<char>(v >> 8);
        return *this;
    }
    TRec& U8(uint8_t v) {
        D += static_cast<char>(v);
        return *this;
    }
    // Copies the bit pattern, since a cast would convert the number: 1.0f must be written as
    // 0x3F800000, not as 1.
    TRec& F32(float f) {
        uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return U32(u);
    }
    TRec& Rect(const TEmfRect& r) { return I32(r.Left).I32(r.Top).I32(r.Right).I32(r.Bottom); }
    TRec& XForm(const TEmfXForm& x) {
        return F32(x.M11).F32(x.M12).F32(x.M21).F32(x.M22).F32(x.Dx).F32(x.Dy);
    }
    // Appends the bytes without length or padding; alignment is left to the caller and to Finish.
    TRec& Raw(const std::string& s) {
        D += s;
        return *this;
    }
    size_t Size() const { return D.size(); }
    // Pads first and then stores the length, so the size word includes the padding: 10 bytes
    // become 12, and 12 goes into bytes 4 to 7. The buffer is moved out, so a builder is finished
    // once and not used again.
    std::string Finish() {
        while (D.size() % 4) D += '\0';
        const uint32_t n = static_cast<uint32_t>(D.size());
        for (int i = 0; i < 4; ++i) D[4 + i] = static_cast<char>(n >> (8 * i));
        return std::move(D);
    }

private:
    std::string D;
};

// The compact poly records hold signed 16-bit coordinates, so a single point outside -32768 to
// 32767 sends the whole record to its 32-bit form.
bool Fits16(const std::vector<std::vector<QPoint>>& polys) {
    for (const auto& poly : polys)
        for (const QPoint& p : poly)
            if (p.x() < -32768 || p.x() > 32767 || p.y() < -32768 || p.y() > 32767) return false;
    return true;
}

// Both corners are inclusive. Without any point the result would be an inverted box, so callers
// pass at least one.
TEmfRect BoxOf(const std::vector<std::vector<QPoint>>& polys) {
    TEmfRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const auto& poly : polys)
        for (const QPoint& p : poly) {
            r.Left = std::min(r.Left, p.x());
            r.Top = std::min(r.Top, p.y());
            r.Right = std::max(r.Right, p.x());
            r.Bottom = std::max(r.Bottom, p.y());
        }
    return r;
}

// A 40-byte BITMAPINFOHEADER of a bottom-up DIB without colour table.
std::string DibHeader(int32_t w, int32_t h, uint16_t bits, uint32_t imageSize) {
    TRec r(40); // the builder's type word is biSize
    r.I32(w).I32(h).U16(1).U16(bits).U32(0 /* BI_RGB */).U32(imageSize).U32(0).U32(0).U32(0).U32(0);
    std::string s = r.Finish();
    // Finish put a record size into bytes 4 to 7, which a bitmap header does not have. Cutting it
    // out turns the 44 bytes into the 40 that biSize states.
    return s.substr(0, 4) + s.substr(8);
}
} // namespace

// Turns QPainter calls into records. The painter's transform is applied to the points here, so
// records carry logical units and the world transform stays the one the image output set.
class TEmfPaintEngine : public QPaintEngine {
public:
    // Claiming the transform features makes QPainter pass shapes and images untransformed, so the
    // drawing methods have to apply T themselves.
    explicit TEmfPaintEngine(TEmfCanvas& canvas)
        : QPaintEngine(PrimitiveTransform | PixmapTransform | PainterPaths | Antialiasing | AlphaBlend |
                       BrushStroke | PatternBrush | PaintOutsidePaintEvent),
          C(canvas) {}

    bool begin(QPaintDevice*) override {
        setActive(true);
        return true;
    }
    // The clip's saved level has to be closed here; left open, the next RestoreDC of the canvas's
    // user would undo the clip instead of that user's own level.
    bool end() override {
        DropClip();
        setActive(false);
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& s) override {
        const DirtyFlags f = s.state();
        // The transform is taken over before the clip is looked at, because the clip below is
        // mapped with T.
        if (f & DirtyTransform) T = s.transform();
        if (f & DirtyPen) QtPen = s.pen();
        if (f & DirtyBrush) QtBrush = s.brush();
        if (f & DirtyFont) QtFont = s.font();
        if (f & DirtyClipEnabled && !s.isClipEnabled()) DropClip();
        if (f & (DirtyClipPath | DirtyClipRegion) || (f & DirtyClipEnabled && s.isClipEnabled())) {
            QPainterPath clip;
            // A changed region wins over a path. When clipping was merely switched on again and
            // neither changed, the region is used if it has any area, otherwise the path.
            if (f & DirtyClipRegion || (!(f & DirtyClipPath) && !s.clipRegion().isEmpty()))
                clip.addRegion(s.clipRegion());
            else
                clip = s.clipPath();
            // A clip that was just set counts as enabled unless the same update switched clipping
            // off; in that case ApplyClip drops the level.
            ApplyClip(s.clipOperation(), T.map(clip), s.isClipEnabled() || !(f & DirtyClipEnabled));
        }
    }

    void drawLines(const QLineF* lines, int n) override {
        // Connected segments become one polyline.
        std::vector<std::vector<QPoint>> runs;
        for (int i = 0; i < n; ++i) {
            const QPoint a = Map(lines[i].p1()), b = Map(lines[i].p2());
            // The comparison uses rounded points: (0,0)-(10,0) followed by (10,0)-(10,5) gives one
            // run of three points, drawn with a join at the corner, while a gap starts a new run.
            if (runs.empty() || runs.back().back() != a) runs.push_back({a});
            runs.back().push_back(b);
        }
        Stroke(runs);
    }
    void drawLines(const QLine* lines, int n) override {
        std::vector<QLineF> l(lines, lines + std::max(n, 0));
        drawLines(l.data(), n);
    }

    void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override {
        if (n < 2) return;
        QPolygonF poly;
        for (int i = 0; i < n; ++i) poly << points[i];
        if (mode == PolylineMode) {
            std::vector<std::vector<QPoint>> run(1);
            for (const QPointF& p : poly) run[0].push_back(Map(p));
            Stroke(run);
            return;
        }
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        // Modes other than winding, the convex one included, use the odd-even rule, which fills a
        // convex outline just the same.
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }
    void drawPolygon(const QPoint* points, int n, PolygonDrawMode mode) override {
        std::vector<QPointF> pts(points, points + std::max(n, 0));
        drawPolygon(pts.data(), n, mode);
    }

    void drawRects(const QRectF* rects, int n) override {
        for (int i = 0; i < n; ++i) {
            QPainterPath p;
            p.addRect(rects[i]);
            drawPath(p);
        }
    }
    void drawRects(const QRect* rects, int n) override {
        for (int i = 0; i < n; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    void drawEllipse(const QRectF& r) override {
        const QRectF n = r.normalized();
        // An ellipse record is always parallel to the axes and filled with an opaque brush, so a
        // turned or half-transparent ellipse is drawn as a path. Moving and scaling alone stay
        // within TxScale and keep the record.
        if (T.type() > QTransform::TxScale || Translucent()) {
            QPainterPath p;
            p.addEllipse(n);
            drawPath(p);
            return;
        }
        const QRectF m = T.mapRect(n);
        if (!UseStyle()) return;
        const TEmfRect box{Rnd(m.left()), Rnd(m.top()), Rnd(m.right()), Rnd(m.bottom())};
        // Half of the outline lies outside the box, hence the growth by half the pen width.
        C.AddLogicalBox(box.Left, box.Top, box.Right, box.Bottom, PenWidth() / 2.0);
        C.Put(TRec(EMR_ELLIPSE).Rect(box).Finish());
    }
    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }

    void drawPath(const QPainterPath& path) override {
        // Mapping comes before flattening, so curves are split into segments at their final size
        // and an enlarged curve does not show corners.
        const QPainterPath mapped = T.map(path);
        std::vector<std::vector<QPoint>> polys;
        for (const QPolygonF& poly : mapped.toSubpathPolygons()) {
            std::vector<QPoint> pts;
            for (const QPointF& p : poly)
                if (pts.empty() || pts.back() != p.toPoint()) pts.push_back(QPoint(Rnd(p.x()), Rnd(p.y())));
            // A subpath that has shrunk to a single point is left out.
            if (pts.size() >= 2) polys.push_back(std::move(pts));
        }
        if (polys.empty()) return;
        // A fully transparent brush counts as no brush; the shape is then merely stroked, and its
        // polygons stay open unless the path closed them.
        const bool fill = QtBrush.style() != Qt::NoBrush && QtBrush.color().alpha() > 0;
        if (!fill) {
            Stroke(polys);
            return;
        }
        // The reader applies the mode current when it meets the polygon or clip path, so it is
        // written before either branch below.
        C.SetState(C.FillMode, EMR_SETPOLYFILLMODE,
                   mapped.fillRule() == Qt::WindingFill ? WINDING : ALTERNATE);
        if (Translucent()) {
            // GDI brushes have no alpha: the area is clipped and a blended pixel stretched over it.
            const TEmfRect b = BoxOf(polys);
            // The pixel itself is opaque; the brush's alpha travels separately as the constant
            // alpha of the blend.
            const uint32_t px = 0xFF000000u | (QtBrush.color().rgb() & 0xFFFFFF);
            // The extra level confines the clip path to this one fill. RestoreDC removes it and
            // brings back whatever clip was there before.
            C.SaveDC();
            C.Put(TRec(EMR_BEGINPATH).Finish());
            C.PutPoly(EMR_POLYPOLYGON16, EMR_POLYPOLYGON, polys, true);
            C.Put(TRec(EMR_ENDPATH).Finish());
            C.Put(TRec(EMR_SELECTCLIPPATH).U32(RGN_AND).Finish());
            // BoxOf includes its last point but a blend excludes its right and bottom edge, hence
            // the added one: points from 10 to 20 give a width of 11.
            C.AlphaBlendPixels(b.Left, b.Top, b.Right + 1, b.Bottom + 1, &px, 1, 1, QtBrush.color().alpha(),
                               false);
            C.RestoreDC();
            // The outline comes after RestoreDC, because inside the clip the outer half of its
            // width would be cut away. It is closed explicitly, as polylines do not close
            // themselves.
            Stroke(polys, true);
            return;
        }
        if (!UseStyle()) return;
        for (const auto& poly : polys)
            for (const QPoint& p : poly) C.AddLogicalBox(p.x(), p.y(), p.x(), p.y(), PenWidth() / 2.0);
        // Subpaths with a hole must share one record, since the fill rule works across the
        // polygons of a record and not between records.
        if (polys.size() == 1)
            C.PutPoly(EMR_POLYGON16, EMR_POLYGON, polys, false);
        else
            C.PutPoly(EMR_POLYPOLYGON16, EMR_POLYPOLYGON, polys, true);
    }

    void drawPoints(const QPointF* points, int n) override {
        // Read before the pen is replaced below, as PenWidth gives 0 without a pen. Thin pens
        // still get a dot one unit wide.
        const double w = std::max(1.0, PenWidth());
        const QBrush saved = QtBrush;
        const QPen savedPen = QtPen;
        QtBrush = QBrush(QtPen.color());
        QtPen = QPen(Qt::NoPen);
        const QTransform t = T;
        for (int i = 0; i < n; ++i) {
            const QPointF c = t.map(points[i]);
            // The centre is mapped already and the width already scaled, so drawPath must not
            // transform the square a second time. T is put back after each point.
            T = QTransform();
            QPainterPath p;
            p.addRect(QRectF(c.x() - w / 2, c.y() - w / 2, w, w));
            drawPath(p);
            T = t;
        }
        QtBrush = saved;
        QtPen = savedPen;
    }
    void drawPoints(const QPoint* points, int n) override {
        std::vector<QPointF> pts(points, points + std::max(n, 0));
        drawPoints(pts.data(), n);
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty() || text.size() > 100000) return;
        // The square root of the determinant is the mean scale: 2 across and 3 down give about
        // 2.45. Turning and moving do not change it.
        const double scale = std::sqrt(std::fabs(T.determinant()));
        QFont font = item.font();
        // A font set in points has no pixel size and is converted with the metafile's own
        // resolution: 12 points at 96 dpi are 16 pixels before scaling.
        const double px =
            (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * C.LogicalDpiY() / 72.0) * scale;
        font.setPixelSize(std::max(1, Rnd(px)));
        // Qt's y axis points down and GDI counts angles counterclockwise, hence the minus sign: a
        // painter rotated by 90 gives -90 here and -900 tenths of a degree in the font.
        const double angle = std::atan2(-T.m12(), T.m11()) * 180.0 / M_PI;
        const QFontMetricsF fm(font, &C);

        std::string face;
        // The face name field has 32 UTF-16 units, the last of which must remain zero as
        // terminator.
        const QString family = font.family().left(31);
        TRec lf(0);
        // A negative height asks for the character height, which matches Qt's pixel size; a
        // positive one would mean the cell height with its internal leading.
        lf.I32(-font.pixelSize()).I32(0).I32(Rnd(angle * 10)).I32(Rnd(angle * 10)).I32(font.weight());
        lf.U8(font.italic()).U8(font.underline()).U8(font.strikeOut()).U8(1 /* DEFAULT_CHARSET */);
        lf.U8(0).U8(0).U8(0).U8(0);
        for (int i = 0; i < 32; ++i) lf.U16(i < family.size() ? family.at(i).unicode() : 0);
        // Dropping the eight header bytes leaves the bare 92-byte LOGFONTW, which is both the
        // record's content and the key by which the font is recognised again.
        C.UseFont(lf.Finish().substr(8));
        C.SetState(C.TextColor, EMR_SETTEXTCOLOR, ToTColor(QtPen.color()));
        // With baseline alignment the reference point means the same as the p that Qt passes: the
        // left end of the baseline.
        C.SetState(C.TextAlign, EMR_SETTEXTALIGN, TA_BASELINE);

        const QPointF ref = T.map(p);
        // Advances of every UTF-16 unit, rounded cumulatively so that the line keeps its width.
        std::vector<int32_t> dx(static_cast<size_t>(text.size()), 0);
        double cum = 0;
        int32_t placed = 0;
        for (qsizetype i = 0; i < text.size();) {
            // A surrogate pair is measured as one character. Its whole advance goes to the high
            // unit and the low unit keeps 0.
            const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            cum += fm.horizontalAdvance(text.mid(i, len));
            // Each advance is the difference between two rounded running totals. Three advances of
            // 10.4 give 10, 11 and 10, together 31 for a true width of 31.2; rounding them singly
            // would give 30.
            dx[static_cast<size_t>(i)] = Rnd(cum) - placed;
            placed = Rnd(cum);
            i += len;
        }
        const double a = angle * M_PI / 180.0;
        // Unit vector of the baseline in y-down coordinates, used to turn the four corners of the
        // text box about the reference point for the bounds.
        const double ca = std::cos(a), sa = -std::sin(a);
        for (double u : {0.0, cum})
            for (double v : {-fm.ascent(), fm.descent()})
                C.AddLogicalBox(ref.x() + u * ca - v * sa, ref.y() + u * sa + v * ca,
                                ref.x() + u * ca - v * sa, ref.y() + u * sa + v * ca, 0);

        const uint32_t nChars = static_cast<uint32_t>(text.size());
        const uint32_t offString = 76;
        // The text starts after 76 bytes of fixed fields and the advances must begin on a multiple
        // of 4: three characters take 6 bytes, padded to 8, so the advances start at 84.
        const uint32_t offDx = offString + ((nChars * 2 + 3) & ~3u);
        TRec r(EMR_EXTTEXTOUTW);
        const TEmfRect bounds{Rnd(ref.x()), Rnd(ref.y() - fm.ascent()), Rnd(ref.x() + cum),
                              Rnd(ref.y() + fm.descent())};
        r.Rect(bounds).U32(GM_ADVANCED).F32(0).F32(0);
        r.I32(Rnd(ref.x())).I32(Rnd(ref.y())).U32(nChars).U32(offString).U32(0).Rect(bounds).U32(offDx);
        for (qsizetype i = 0; i < text.size(); ++i) r.U16(text.at(i).unicode());
        while (r.Size() % 4) r.U8(0);
        // One advance per UTF-16 unit, since the record expects as many as it has characters,
        // zeros for low surrogates included.
        for (int32_t d : dx) r.I32(d);
        C.Put(r.Finish());
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags) override {
        // The format carries plain, not premultiplied, colours. PutDib does the multiplication, so
        // a premultiplied format here would darken translucent pixels twice.
        const QImage part = image.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_ARGB32);
        if (part.isNull() || r.isEmpty()) return;
        std::vector<uint32_t> px(static_cast<size_t>(part.width()) * static_cast<size_t>(part.height()));
        // One pixel that is not fully opaque is enough to choose the alpha blend; opaque pictures
        // take the plain stretch with three bytes per pixel.
        bool alpha = false;
        for (int y = 0; y < part.height(); ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(part.constScanLine(y));
            for (int x = 0; x < part.width(); ++x) alpha = alpha || (line[x] >> 24) != 0xFF;
            // PutDib finds a row at y times the width, so rows are copied without any gap between
            // them.
            std::copy(line, line + part.width(), px.begin() + static_cast<ptrdiff_t>(y) * part.width());
        }
        const bool axial = T.type() <= QTransform::TxScale;
        // A turned image goes through the world transform; its local rectangle is kept in
        // sixteenths so that small local coordinates keep their precision.
        const double k = axial ? 1.0 : 16.0;
        // In the turned case a local x of 2.3 becomes 36.8 and is stored as 37, which the
        // transform below brings back to 2.3125; without the factor it would be 2.
        const QRectF m = axial ? T.mapRect(r) : QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
        if (!axial) {
            C.SaveDC();
            // With Qt the left factor acts first: the sixteenths are undone, then the painter's
            // transform applies.
            const QTransform t = QTransform::fromScale(1 / k, 1 / k) * T;
            TEmfXForm x{float(t.m11()), float(t.m12()), float(t.m21()),
                        float(t.m22()), float(t.dx()),  float(t.dy())};
            // Left multiplication puts the painter's transform before the world transform already
            // set, so the latter still acts last on the result.
            C.Put(TRec(EMR_MODIFYWORLDTRANSFORM).XForm(x).U32(MWT_LEFTMULTIPLY).Finish());
            // Repeats in memory what the record does to the reader's transform. AddBounds depends
            // on the two agreeing, and RestoreDC resets both.
            C.World = Multiply(x, C.World);
        }
        const int32_t l = Rnd(m.left()), t = Rnd(m.top()), rr = Rnd(m.right()), b = Rnd(m.bottom());
        if (alpha)
            C.AlphaBlendPixels(l, t, rr, b, px.data(), part.width(), part.height(), 255, true);
        else
            C.StretchPixels(l, t, rr, b, px.data(), part.width(), part.height());
        if (!axial) C.RestoreDC();
    }

    // Points are row vectors, so the offset of the first transform passes through the second:
    // moving by 5 and then scaling by 2 gives an offset of 10.
    static TEmfXForm Multiply(const TEmfXForm& a, const TEmfXForm& b) { // a then b
        return {a.M11 * b.M11 + a.M12 * b.M21,      a.M11 * b.M12 + a.M12 * b.M22,
                a.M21 * b.M11 + a.M22 * b.M21,      a.M21 * b.M12 + a.M22 * b.M22,
                a.Dx * b.M11 + a.Dy * b.M21 + b.Dx, a.Dx * b.M12 + a.Dy * b.M22 + b.Dy};
    }

private:
    QPoint Map(const QPointF& p) const {
        const QPointF m = T.map(p);
        return {Rnd(m.x()), Rnd(m.y())};
    }
    // Alpha 0 counts as no fill and 255 as an ordinary brush; the values between need the clipped
    // blend.
    bool Translucent() const {
        return QtBrush.style() != Qt::NoBrush && QtBrush.color().alpha() > 0 && QtBrush.color().alpha() < 255;
    }
    // A cosmetic pen keeps its width under any transform, others grow with the mean scale: width 2
    // at scale 3 gives 6. Without a pen the result is 0, so bounds do not grow.
    double PenWidth() const {
        if (QtPen.style() == Qt::NoPen) return 0;
        return QtPen.isCosmetic() ? QtPen.widthF() : QtPen.widthF() * std::sqrt(std::fabs(T.determinant()));
    }
    // Selects the pen and brush of the painter's state; false when both draw nothing.
    bool UseStyle(bool noFill = false) {
        const bool penClear = QtPen.style() == Qt::NoPen || QtPen.brush().style() == Qt::NoBrush;
        int32_t style = PS_SOLID;
        switch (QtPen.style()) {
        case Qt::DashLine:
            style = PS_DASH;
            break;
        case Qt::DotLine:
            style = PS_DOT;
            break;
        case Qt::DashDotLine:
            style = PS_DASHDOT;
            break;
        case Qt::DashDotDotLine:
            style = PS_DASHDOTDOT;
            break;
        default:
            break;
        }
        // Pen styles outside the switch, custom dashes among them, are drawn solid.
        C.UsePen(style, Rnd(PenWidth()), ToTColor(QtPen.color()), penClear);
        // The numbers set below are GDI's HS_ hatch values; -1 means no hatch, so brush styles
        // outside the switch are filled with their plain colour.
        int32_t hatch = -1;
        switch (QtBrush.style()) {
        case Qt::HorPattern:
            hatch = 0;
            break;
        case Qt::VerPattern:
            hatch = 1;
            break;
        case Qt::FDiagPattern:
            hatch = 2;
            break;
        case Qt::BDiagPattern:
            hatch = 3;
            break;
        case Qt::CrossPattern:
            hatch = 4;
            break;
        case Qt::DiagCrossPattern:
            hatch = 5;
            break;
        default:
            break;
        }
        // Stroke passes noFill so that the painter's brush is left out while its pen is selected.
        const bool brushClear = noFill || QtBrush.style() == Qt::NoBrush || QtBrush.color().alpha() == 0;
        C.UseBrush(ToTColor(QtBrush.color()), brushClear, hatch);
        return !(penClear && brushClear);
    }
    void Stroke(const std::vector<std::vector<QPoint>>& runs, bool closed = false) {
        // Without a pen it returns before touching the selection, so callers may stroke
        // unconditionally.
        if (runs.empty() || QtPen.style() == Qt::NoPen) return;
        UseStyle(true);
        std::vector<std::vector<QPoint>> r = runs;
        // A run that already ends at its start is not given a second closing point, which would
        // add a segment of no length.
        if (closed)
            for (auto& run : r)
                if (run.front() != run.back()) run.push_back(run.front());
        for (const auto& run : r)
            for (const QPoint& p : run) C.AddLogicalBox(p.x(), p.y(), p.x(), p.y(), PenWidth() / 2.0);
        if (r.size() == 1)
            C.PutPoly(EMR_POLYLINE16, EMR_POLYLINE, r, false);
        else
            C.PutPoly(EMR_POLYPOLYLINE16, EMR_POLYPOLYLINE, r, true);
    }
    // The painter's clip lives in a DC level of its own, so that replacing it never loses the
    // page clip set before painting.
    void DropClip() {
        // Restoring also discards the canvas's knowledge of the current modes, so it happens only
        // when the engine really has a level open.
        if (ClipLevel) C.RestoreDC();
        ClipLevel = false;
    }
    void ApplyClip(Qt::ClipOperation op, const QPainterPath& clip, bool enabled) {
        if (op == Qt::NoClip || !enabled) {
            DropClip();
            return;
        }
        // Replacing goes back to the page clip first. An intersecting clip skips this and narrows
        // the one in force, since clip paths are combined with RGN_AND.
        if (op == Qt::ReplaceClip) DropClip();
        if (!ClipLevel) {
            C.SaveDC();
            ClipLevel = true;
        }
        std::vector<std::vector<QPoint>> polys;
        for (const QPolygonF& poly : clip.toSubpathPolygons()) {
            std::vector<QPoint> pts;
            for (const QPointF& p : poly) pts.push_back(QPoint(Rnd(p.x()), Rnd(p.y())));
            // Fewer than three points enclose no area.
            if (pts.size() >= 3) polys.push_back(std::move(pts));
        }
        if (polys.empty()) polys.push_back({QPoint(0, 0), QPoint(0, 0), QPoint(0, 0)}); // clips everything
        // The fill rule decides which parts count as inside when the path becomes the clip, so it
        // must be current before the path is selected.
        C.SetState(C.FillMode, EMR_SETPOLYFILLMODE, clip.fillRule() == Qt::WindingFill ? WINDING : ALTERNATE);
        C.Put(TRec(EMR_BEGINPATH).Finish());
        C.PutPoly(EMR_POLYPOLYGON16, EMR_POLYPOLYGON, polys, true);
        C.Put(TRec(EMR_ENDPATH).Finish());
        C.Put(TRec(EMR_SELECTCLIPPATH).U32(RGN_AND).Finish());
    }

    TEmfCanvas& C;
    QTransform T;
    QPen QtPen;
    QBrush QtBrush;
    QFont QtFont;
    // True while a saved level of the canvas belongs to the painter's clip; at most one is open at
    // a time.
    bool ClipLevel = false;
};

TEmfCanvas::TEmfCanvas(int32_t width, int32_t height, const TEmfRect& frame,
                       const std::u16string& description, const TEmfReferenceDevice& device)
    : Width(std::max(width, 1)), Height(std::max(height, 1)), Frame(frame), Device(device),
      Engine(std::make_unique<TGuardedEngine<TEmfPaintEngine>>(*this, Failure)), Description(description) {
    // Both modes are written once, before any level is saved, so saved levels inherit them and
    // they need no renewal after a restore. The transparent background keeps text and hatch gaps
    // from painting over what lies below.
    SetState(BkMode, EMR_SETBKMODE, TRANSPARENT);
    SetState(StretchMode, EMR_SETSTRETCHBLTMODE, HALFTONE);
}

TEmfCanvas::~TEmfCanvas() = default;

// A closed canvas has no engine, so a QPainter cannot begin on it.
QPaintEngine* TEmfCanvas::paintEngine() const {
    return IsClosed ? nullptr : Engine.get();
}

double TEmfCanvas::LogicalDpiX() const {
    // The frame is inclusive and counts hundredths of a millimetre: 0 to 2539 is 25.4 mm, so 96
    // units across it make 96 dpi. An empty frame falls back to 96.
    const double mm = (Frame.Right - Frame.Left + 1) / 100.0;
    return mm > 0 ? Width / (mm / 25.4) : 96.0;
}
double TEmfCanvas::LogicalDpiY() const {
    const double mm = (Frame.Bottom - Frame.Top + 1) / 100.0;
    return mm > 0 ? Height / (mm / 25.4) : 96.0;
}

// Qt takes whole numbers here, and sizes and resolutions are kept at 1 or more so that nothing
// divides by zero. Text sizing uses the unrounded LogicalDpiY instead.
int TEmfCanvas::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth:
        return Width;
    case PdmHeight:
        return Height;
    case PdmWidthMM:
        return std::max(1, Rnd((Frame.Right - Frame.Left + 1) / 100.0));
    case PdmHeightMM:
        return std::max(1, Rnd((Frame.Bottom - Frame.Top + 1) / 100.0));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return std::max(1, Rnd(LogicalDpiX()));
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return std::max(1, Rnd(LogicalDpiY()));
    default:
        return QPaintDevice::metric(m);
    }
}

// Every record of the body passes through here, which keeps the count in step with the bytes. Once
// the file is closed, records are dropped.
void TEmfCanvas::Put(std::string record) {
    if (IsClosed || record.empty()) return;
    Body += record;
    ++Records;
}

// Index 0 stands for the metafile itself, so the search starts at 1. Reusing the lowest free index
// keeps the table small; its length ends up in the header.
uint32_t TEmfCanvas::NewHandle() {
    for (size_t i = 1; i < HandleUsed.size(); ++i)
        if (!HandleUsed[i]) {
            HandleUsed[i] = true;
            return static_cast<uint32_t>(i);
        }
    HandleUsed.push_back(true);
    return static_cast<uint32_t>(HandleUsed.size() - 1);
}

// The object must be deselected beforehand. Its index becomes free at once and the next NewHandle
// may give it to another object.
void TEmfCanvas::DeleteHandle(uint32_t handle) {
    Put(TRec(EMR_DELETEOBJECT).U32(handle).Finish());
    HandleUsed[handle] = false;
}

// Handle and key are kept, so the same object can be selected again later without being created
// anew.
void TEmfCanvas::SelectStock(TObj& obj, uint32_t stock) {
    Put(TRec(EMR_SELECTOBJECT).U32(StockObject | stock).Finish());
    obj.Selected = false;
}

// Creates the object when its key changed, selects it and deletes the one it replaces.
void TEmfCanvas::Select(TObj& obj, uint32_t type, const std::string& key, const std::string& fields,
                        uint32_t stock) {
    // UINT32_MAX means that no stock object is wanted and the key and fields describe an object of
    // our own.
    if (stock != UINT32_MAX) {
        // Nothing is written when this stock object is the current selection already. Otherwise it
        // is selected before our own object is deleted, since a selected object must not be
        // deleted.
        if (obj.Key != "stock" + std::to_string(stock) || obj.Selected) {
            Put(TRec(EMR_SELECTOBJECT).U32(StockObject | stock).Finish());
            obj.Selected = false;
            if (obj.Handle) DeleteHandle(obj.Handle);
            obj.Handle = 0;
            obj.Key = "stock" + std::to_string(stock);
        }
        return;
    }
    // The same object again: a record is needed only if it was deselected meanwhile. A brush used
    // before and after SaveDC is therefore created once and selected twice.
    if (obj.Handle && obj.Key == key) {
        if (!obj.Selected) Put(TRec(EMR_SELECTOBJECT).U32(obj.Handle).Finish());
        obj.Selected = true;
        return;
    }
    // The old object still holds its index here, so the new one gets a different index. The old
    // one is deleted last, when the new selection has replaced it.
    const uint32_t h = NewHandle();
    Put(TRec(type).U32(h).Raw(fields).Finish());
    Put(TRec(EMR_SELECTOBJECT).U32(h).Finish());
    if (obj.Handle) DeleteHandle(obj.Handle);
    obj.Handle = h;
    obj.Key = key;
    obj.Selected = true;
}

void TEmfCanvas::UsePen(int32_t style, int32_t width, TColor color, bool clear) {
    if (clear) {
        Select(Pen, 0, {}, {}, NULL_PEN);
        return;
    }
    // Wide pens are geometric with round ends and joins, as the SVG strokes are; readers take
    // the width of an extended pen more reliably than that of a plain one.
    const uint32_t penStyle =
        width > 0 ? PS_GEOMETRIC | static_cast<uint32_t>(style) : static_cast<uint32_t>(style);
    TRec f(0);
    f.U32(0).U32(0).U32(0).U32(0); // no brush bitmap
    // A width of 0 leaves the pen cosmetic, and it is then written as 1.
    f.U32(penStyle).U32(static_cast<uint32_t>(std::max(width, 1))).U32(BS_SOLID).U32(color).U32(0).U32(0);
    const std::string fields = f.Finish().substr(8);
    // The field bytes double as the key, so two pens are the same exactly when their records would
    // be.
    Select(Pen, EMR_EXTCREATEPEN, fields, fields, UINT32_MAX);
}

// A hatch of -1 gives a solid brush; from 0 up it is the hatch number, and the colour is that of
// the hatch lines.
void TEmfCanvas::UseBrush(TColor color, bool clear, int32_t hatch) {
    if (clear) {
        Select(Brush, 0, {}, {}, NULL_BRUSH);
        return;
    }
    TRec f(0);
    f.U32(hatch >= 0 ? BS_HATCHED : BS_SOLID).U32(color).U32(static_cast<uint32_t>(std::max(hatch, 0)));
    const std::string fields = f.Finish().substr(8);
    Select(Brush, EMR_CREATEBRUSHINDIRECT, fields, fields, UINT32_MAX);
}

void TEmfCanvas::UseFont(const std::string& logFont) {
    Select(Font, EMR_EXTCREATEFONTINDIRECTW, logFont, logFont, UINT32_MAX);
}

// An empty value means that the reader's mode is unknown, and then the record is written whatever
// the value.
void TEmfCanvas::SetState(std::optional<uint32_t>& current, uint32_t type, uint32_t value) {
    if (current == value) return;
    Put(TRec(type).U32(value).Finish());
    current = value;
}

void TEmfCanvas::ResetStateAfterRestore() {
    // The restored level selected the stock objects (see SaveDC); its modes are not tracked.
    Pen.Selected = Brush.Selected = Font.Selected = false;
    // Without a handle the key names a stock object that was selected inside the level just left.
    // Clearing it makes the next Select write its record.
    for (TObj* o : {&Pen, &Brush, &Font})
        if (!o->Handle) o->Key.clear();
    // Forgetting the modes costs at most one repeated record each; trusting the inner level's
    // values could leave out one that is needed.
    FillMode.reset();
    TextColor.reset();
    TextAlign.reset();
}

// Bounds are kept in device units, so the point goes through the world transform first. Rounding
// goes outwards: 10.2 counts as 10 on the left and 11 on the right.
void TEmfCanvas::AddBounds(double x, double y) {
    const double dx = World.M11 * x + World.M21 * y + World.Dx;
    const double dy = World.M12 * x + World.M22 * y + World.Dy;
    const int32_t l = static_cast<int32_t>(std::floor(dx)), t = static_cast<int32_t>(std::floor(dy));
    const int32_t r = static_cast<int32_t>(std::ceil(dx)), b = static_cast<int32_t>(std::ceil(dy));
    // The first point sets the box, since starting from zeros would draw the origin into the
    // bounds of every picture.
    if (!HasBounds) {
        Bounds = {l, t, r, b};
        HasBounds = true;
        return;
    }
    Bounds.Left = std::min(Bounds.Left, l);
    Bounds.Top = std::min(Bounds.Top, t);
    Bounds.Right = std::max(Bounds.Right, r);
    Bounds.Bottom = std::max(Bounds.Bottom, b);
}

// All four corners are added because under a turned world transform any of them may be the
// outermost.
void TEmfCanvas::AddLogicalBox(double x1, double y1, double x2, double y2, double grow) {
    for (double x : {std::min(x1, x2) - grow, std::max(x1, x2) + grow})
        for (double y : {std::min(y1, y2) - grow, std::max(y1, y2) + grow}) AddBounds(x, y);
}

// With multi, the number of polygons and the size of each come before the points; without it there
// must be exactly one polygon. The canvas bounds are not touched, so that clip paths do not
// enlarge them; callers add the box of what they draw.
void TEmfCanvas::PutPoly(uint32_t type16, uint32_t type32, const std::vector<std::vector<QPoint>>& polys,
                         bool multi) {
    if (polys.empty()) return;
    const bool small = Fits16(polys);
    TRec r(small ? type16 : type32);
    TEmfRect box = BoxOf(polys);
    r.Rect(box);
    uint32_t total = 0;
    for (const auto& p : polys) total += static_cast<uint32_t>(p.size());
    if (multi) {
        r.U32(static_cast<uint32_t>(polys.size())).U32(total);
        for (const auto& p : polys) r.U32(static_cast<uint32_t>(p.size()));
    } else {
        r.U32(total);
    }
    for (const auto& poly : polys)
        for (const QPoint& p : poly) {
            // The cast keeps the low 16 bits, so -1 is stored as 0xFFFF and read back as -1;
            // Fits16 has ruled out larger values.
            if (small)
                r.U16(static_cast<uint16_t>(p.x())).U16(static_cast<uint16_t>(p.y()));
            else
                r.I32(p.x()).I32(p.y());
        }
    Put(r.Finish());
}

// Replaces the world transform instead of adding to it. World has to follow, as bounds and later
// saves are taken from it.
void TEmfCanvas::SetWorldTransform(const TEmfXForm& xform) {
    Put(TRec(EMR_SETWORLDTRANSFORM).XForm(xform).Finish());
    World = xform;
}

void TEmfCanvas::IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Put(TRec(EMR_INTERSECTCLIPRECT).Rect({left, top, right, bottom}).Finish());
}

void TEmfCanvas::SaveDC() {
    // Saved levels hold only stock objects, so deleting ours never leaves a level dangling.
    if (Pen.Selected) SelectStock(Pen, BLACK_PEN);
    if (Brush.Selected) SelectStock(Brush, WHITE_BRUSH);
    if (Font.Selected) SelectStock(Font, SYSTEM_FONT);
    // With the key cleared, the next stock selection inside the new level is written out even if
    // the same object was current before.
    for (TObj* o : {&Pen, &Brush, &Font})
        if (!o->Handle) o->Key.clear();
    Put(TRec(EMR_SAVEDC).Finish());
    // The stack has one entry per open level, which is how CloseEnhMetaFile knows what is still to
    // be restored.
    SavedWorld.push_back(World);
}

void TEmfCanvas::RestoreDC() {
    if (SavedWorld.empty()) return;
    // -1 means the level saved last. Calls without an open level have returned already, so records
    // stay balanced.
    Put(TRec(EMR_RESTOREDC).I32(-1).Finish());
    World = SavedWorld.back();
    SavedWorld.pop_back();
    ResetStateAfterRestore();
}

// The right and bottom edges are exclusive, and an empty or reversed rectangle draws nothing. The
// null pen keeps the area from gaining an outline.
void TEmfCanvas::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, TColor color) {
    if (right <= left || bottom <= top) return;
    UsePen(0, 0, 0, true);
    UseBrush(color, false, -1);
    AddLogicalBox(left, top, right, bottom, 0);
    PutPoly(EMR_POLYGON16, EMR_POLYGON,
            {{QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)}}, false);
}

// Narrows the clip in force and opens no level of its own, so the caller saves beforehand if the
// clip is to end later.
void TEmfCanvas::SelectClipRings(const TPtRings& rings) {
    std::vector<std::vector<QPoint>> polys;
    for (const TPtArray& ring : rings) {
        std::vector<QPoint> pts;
        for (const TPt& p : ring) pts.push_back(QPoint(Rnd(p.X), Rnd(p.Y)));
        if (pts.size() >= 3) polys.push_back(std::move(pts));
    }
    // With no usable ring the clip becomes an area of no size, which hides what follows; leaving
    // the clip out would show it all.
    if (polys.empty()) polys.push_back({QPoint(0, 0), QPoint(0, 0), QPoint(0, 0)});
    // With the winding rule overlapping rings of the same direction unite, where the alternate
    // rule would cut a hole into the overlap.
    SetState(FillMode, EMR_SETPOLYFILLMODE, WINDING);
    Put(TRec(EMR_BEGINPATH).Finish());
    PutPoly(EMR_POLYPOLYGON16, EMR_POLYPOLYGON, polys, true);
    Put(TRec(EMR_ENDPATH).Finish());
    Put(TRec(EMR_SELECTCLIPPATH).U32(RGN_AND).Finish());
}

// Both bitmap records are built here: blends with four bytes per pixel, plain stretches with
// three. The pixels are 0xAARRGGBB, rows from the top and without gaps; the target's right and
// bottom edges are exclusive.
void TEmfCanvas::PutDib(uint32_t type, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        const uint32_t* pixels, int32_t pw, int32_t ph, int32_t constantAlpha,
                        bool pixelAlpha) {
    if (!pixels || pw <= 0 || ph <= 0 || right <= left || bottom <= top) return;
    if (int64_t(pw) * ph > 100'000'000) return; // larger than any picture the output allows
    const bool blend = type == EMR_ALPHABLEND;
    const uint16_t bits = blend ? 32 : 24;
    // Bitmap rows end on a multiple of 4 bytes: three pixels take 9 bytes and are stored as 12.
    const uint32_t stride = blend ? uint32_t(pw) * 4 : (uint32_t(pw) * 3 + 3) & ~3u;
    std::string dib;
    dib.reserve(size_t(stride) * size_t(ph));
    for (int32_t y = ph - 1; y >= 0; --y) { // bottom-up rows
        const uint32_t* row = pixels + size_t(y) * size_t(pw);
        size_t start = dib.size();
        for (int32_t x = 0; x < pw; ++x) {
            const uint32_t p = row[x];
            uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (blend && pixelAlpha) { // premultiplied, as AC_SRC_ALPHA wants it
                // Adding 127 rounds to the nearest value: red 200 at alpha 128 gives 25727 / 255,
                // stored as 100.
                r = (r * a + 127) / 255;
                g = (g * a + 127) / 255;
                b = (b * a + 127) / 255;
            }
            dib += static_cast<char>(b);
            dib += static_cast<char>(g);
            dib += static_cast<char>(r);
            if (blend) dib += static_cast<char>(pixelAlpha ? a : 255);
        }
        while (dib.size() - start < stride) dib += '\0';
    }
    const std::string bmi = DibHeader(pw, ph, bits, static_cast<uint32_t>(dib.size()));
    // Record bounds include their last unit, unlike the target rectangle, hence the subtraction.
    const TEmfRect bounds{left, top, right - 1, bottom - 1};
    const int32_t cx = right - left, cy = bottom - top;
    TRec r(type);
    r.Rect(bounds);
    if (blend) {
        // The fixed fields of a blend record take 108 bytes, the record head included; any change
        // to the fields below must change this offset too.
        const uint32_t offBmi = 108, offBits = offBmi + 40;
        // The third byte is the constant alpha and the fourth says whether pixels carry their own:
        // alpha 128 without pixel alpha gives 0x00800000.
        const uint32_t fn = uint32_t(std::clamp(constantAlpha, 0, 255)) << 16 | uint32_t(pixelAlpha ? 1 : 0)
                                                                                    << 24;
        r.I32(left).I32(top).I32(cx).I32(cy).U32(fn).I32(0).I32(0).XForm({}).U32(0).U32(0);
        r.U32(offBmi).U32(40).U32(offBits).U32(static_cast<uint32_t>(dib.size())).I32(pw).I32(ph);
    } else {
        // This record has fewer fixed fields, 80 bytes, and names the target size last, after the
        // raster operation.
        const uint32_t offBmi = 80, offBits = offBmi + 40;
        r.I32(left).I32(top).I32(0).I32(0).I32(pw).I32(ph);
        r.U32(offBmi)
            .U32(40)
            .U32(offBits)
            .U32(static_cast<uint32_t>(dib.size()))
            .U32(0)
            .U32(SRCCOPY)
            .I32(cx)
            .I32(cy);
    }
    r.Raw(bmi).Raw(dib);
    AddLogicalBox(left, top, right, bottom, 0);
    Put(r.Finish());
}

// The alpha byte of the pixels is ignored, so this suits opaque pictures.
void TEmfCanvas::StretchPixels(int32_t left, int32_t top, int32_t right, int32_t bottom,
                               const uint32_t* pixels, int32_t pixelWidth, int32_t pixelHeight) {
    PutDib(EMR_STRETCHDIBITS, left, top, right, bottom, pixels, pixelWidth, pixelHeight, 255, false);
}

void TEmfCanvas::AlphaBlendPixels(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  const uint32_t* pixels, int32_t pixelWidth, int32_t pixelHeight,
                                  int32_t constantAlpha, bool pixelAlpha) {
    // A blend with no opacity would show nothing, so neither a record nor bounds are added.
    if (constantAlpha <= 0) return;
    PutDib(EMR_ALPHABLEND, left, top, right, bottom, pixels, pixelWidth, pixelHeight, constantAlpha,
           pixelAlpha);
}

std::string TEmfCanvas::CloseEnhMetaFile() {
    // Further calls return the same bytes.
    if (IsClosed) return Closed;
    // Ending the engine drops its clip level, which must happen while records are still accepted.
    if (Engine->isActive()) Engine->end();
    // Comes before anything is assembled, so an error thrown here leaves the canvas open and
    // Closed unset.
    Failure.Rethrow();
    while (!SavedWorld.empty()) RestoreDC();
    // Our objects are released before the end, as GDI does when the metafile DC closes.
    if (Pen.Handle) {
        SelectStock(Pen, BLACK_PEN);
        DeleteHandle(Pen.Handle);
    }
    if (Brush.Handle) {
        SelectStock(Brush, WHITE_BRUSH);
        DeleteHandle(Brush.Handle);
    }
    if (Font.Handle) {
        SelectStock(Font, SYSTEM_FONT);
        DeleteHandle(Font.Handle);
    }
    Pen = Brush = Font = TObj{};
    // No palette entries; the closing 20 is this record's own size, which lets a reader find the
    // record from the end of the file.
    Put(TRec(EMR_EOF).U32(0).U32(16).U32(20).Finish());

    TRec h(EMR_HEADER);
    // Without any drawing the box is reversed, which marks it as empty; zeros would mean one unit
    // at the origin.
    h.Rect(HasBounds ? Bounds : TEmfRect{0, 0, -1, -1}).Rect(Frame);
    const uint32_t nDesc = static_cast<uint32_t>(Description.size());
    const uint32_t headerSize = EmfHeaderSize + ((nDesc * 2 + 3) & ~3u);
    const uint32_t total = headerSize + static_cast<uint32_t>(Body.size());
    // The added one is the header itself, which has not been counted yet.
    h.U32(EmfSignature).U32(EmfVersion).U32(total).U32(static_cast<uint32_t>(Records + 1));
    h.U16(static_cast<uint16_t>(HandleUsed.size())).U16(0);
    // A missing description is given as length 0 at offset 0. Otherwise it follows the fixed
    // fields directly, so those must add up to EmfHeaderSize.
    h.U32(nDesc).U32(nDesc ? EmfHeaderSize : 0).U32(0);
    h.I32(Device.HorzRes).I32(Device.VertRes).I32(Device.HorzSize).I32(Device.VertSize);
    h.U32(0).U32(0).U32(0); // no pixel format, no OpenGL
    // The device size once more, in micrometres.
    h.I32(Device.HorzSize * 1000).I32(Device.VertSize * 1000);
    for (char16_t c : Description) h.U16(static_cast<uint16_t>(c));
    // Finish pads the description just as headerSize assumed, so the total stated above matches
    // the real length.
    Closed = h.Finish() + Body;
    ++Records;
    Body.clear();
    IsClosed = true;
    return Closed;
}
