// TMapPainter: template symbols, texts with fonts, rotation and alignment, label frames and leader texts.
#include "render/uPainterSymbols.h"
#include "render/uMapPainter.h"

#include "model/uText.h"
#include "render/uPixelOps.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr double DegToRadian = 0.017453292519943295;

// Clamps to plus or minus 2^30 before narrowing, so a far off-screen coordinate stays in int32_t
// and the small offsets callers add afterwards, such as + 4, cannot overflow.
inline int32_t Rnd(double v) {
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(v), -(1 << 30), 1 << 30));
}

// TColor keeps red in its lowest byte, then green, then blue.
QColor ToQColor(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A height of zero or more is in paper millimetres, a negative one is in pixels before sizeFactor:
// -12 with a factor of 2 gives 24. Without a style the text is 2 mm high.
double TextPixelHeight(const TViewport& vp, const TTextStyle* style, double sizeFactor) {
    if (!style) return vp.MmToPixels(2);
    return style->height >= 0 ? vp.MmToPixels(style->height) : -style->height * sizeFactor;
}
} // namespace

namespace {
// More than any screen shows: a line of this many characters is wider than any screen at the
// smallest text height drawn (3 pixels), and this many lines are taller.
constexpr size_t MaxDrawnLineChars = 30000;
constexpr size_t MaxDrawnLines = 10000;

// Where the drawn part of the line [start, end) ends: after MaxDrawnLineChars characters.
size_t DrawnLineEnd(const std::string& text, size_t start, size_t end) {
    // A UTF-8 character takes at least one byte, so a line with no more bytes than the limit needs
    // no counting.
    if (end - start <= MaxDrawnLineChars) return end;
    size_t chars = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted. The cut therefore falls
    // on the first byte of the character after the limit and does not split a sequence.
    for (size_t i = start; i < end; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == MaxDrawnLineChars) return i;
    return end;
}
} // namespace

// Returns at least one line: an empty text gives one empty line, and "a\n" gives "a" and an empty
// line. DrawText relies on this when it subtracts 1 from the line count.
std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size() && lines.size() < MaxDrawnLines) {
        const size_t lf = text.find('\n', start);
        const size_t end = lf == std::string::npos ? text.size() : lf;
        const size_t drawnEnd = DrawnLineEnd(text, start, end);
        std::string line = text.substr(start, drawnEnd - start);
        // Only a line kept whole can end in the CR of a CR LF pair; in a shortened line the last
        // byte is ordinary content.
        if (drawnEnd == end && !line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return lines;
}

// Unlike SplitTextLines this sets no length limit, and it keeps a final CR when no LF follows it.
std::string FirstTextLine(const std::string& text) {
    const size_t lf = text.find('\n');
    std::string line = text.substr(0, lf);
    if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool IsShortLabelFrame(const TLayerDef* layer) {
    return layer && LowerAscii(layer->labelFrame).find("short") != std::string::npos;
}

// ---- symbols

double TMapPainter::SymbolPixelScale(const TSymbol* symbol, double scale) const {
    // The result is pixels per symbol unit, and symbol must not be null. Size is the full extent,
    // hence the half: size -16 with radius 4, scale 1 and SizeFactor 1 gives 2 pixels per unit.
    const double r = symbol->Radius();
    if (symbol->size < 0 && r > 0 && !PaperOutput)
        return std::fabs(symbol->size) / 2 / r * scale * SizeFactor;
    // A positive size is in millimetres: size 4 with radius 4 makes one unit 0.5 mm. What remains,
    // namely size 0, radius 0 or a pixel size on paper output, takes 1 mm per unit, which also
    // avoids dividing by a zero radius.
    if (symbol->size > 0 && r > 0) return Viewport->MmToPixels(symbol->size * 0.5 / r) * scale;
    return Viewport->MmToPixels(1) * scale;
}

// Uses the same mapping as the symbol's shapes, so that texts placed through it stay aligned with
// them.
TScreenPt TMapPainter::SymbolPoint(TScreenPt p, double x, double y, double cs, double sn, double k) const {
    const TSymbolFrame frame{p, k, cs, sn, AA()};
    return frame.Map(x, y);
}

TScreenPt TSymbolFrame::Map(double x, double y) const {
    // Symbol y points up and screen y down, so the turned y is subtracted. Positive angles turn
    // counterclockwise: at 90 degrees the point (1, 0) lands K pixels above Origin.
    const TScreenPt q{Origin.X + (x * Cos - y * Sin) * K, Origin.Y - (x * Sin + y * Cos) * K};
    if (Exact) return q;
    return {double(Rnd(q.X)), double(Rnd(q.Y))};
}

bool IsFillableKind(TSymElemKind kind) {
    return kind == seCircle || kind == seArc || kind == sePolygon;
}

// A mask flag on a line, polyline or text has no effect; such an element is drawn with the
// ordinary ones.
bool IsMaskElement(const TSymElem& e) {
    return e.mask && IsFillableKind(e.kind);
}

namespace {
// Approximates the arc by chords. With sector set, the centre comes first, so closing the polygon
// gives a pie slice; otherwise the points form the open arc alone.
TScreenPtArray ArcShape(const TSymElem& e, const TSymbolFrame& f, bool sector) {
    double a1 = e.a1, a2 = e.a2;
    // An arc may run through zero: 350 to 20 becomes 350 to 380, a sweep of 30. Equal angles mean
    // a full turn.
    if (a1 >= a2) a2 += 360;
    const double sweep = a2 - a1;
    // Takes about one chord per pixel of radius for a full turn, in proportion to the sweep:
    // radius 40 and 90 degrees give 10 before the limits. ChordFloor keeps small arcs from turning
    // coarse, and MinChords must be at least 1 because n is a divisor below.
    const int32_t n =
        std::max(f.MinChords,
                 std::min(f.MaxChords, Rnd(std::max<float>(float(e.r * f.K), f.ChordFloor) * sweep / 360)));
    TScreenPtArray pts;
    if (sector) pts.push_back(f.Map(e.x1, e.y1));
    // Runs to n inclusive, since n chords have n + 1 end points.
    for (int32_t m = 0; m <= n; ++m) {
        const double t = (a1 + m * sweep / n) * DegToRadian;
        pts.push_back(f.Map(e.x1 + e.r * std::cos(t), e.y1 + e.r * std::sin(t)));
    }
    return pts;
}

TScreenPtArray RingShape(const TSymElem& e, const TSymbolFrame& f) {
    TScreenPtArray pts;
    pts.reserve(e.pts.size());
    for (const TPt& q : e.pts) pts.push_back(f.Map(q.X, q.Y));
    return pts;
}

// A mask covers an area, so its arc becomes a sector whether or not fill is set, and a polygon
// with fewer than 3 points is dropped before the sink hears of it.
void WalkMask(const TSymElem& e, size_t index, const TSymbolFrame& f, TSymbolShapeSink& sink) {
    if (e.kind == sePolygon && e.pts.size() < 3) return;
    sink.BeginElement(e, index, true);
    if (e.kind == seCircle)
        sink.Circle(f.Map(e.x1, e.y1), e.r * f.K);
    else if (e.kind == seArc)
        sink.Polygon(ArcShape(e, f, true));
    else
        sink.Polygon(RingShape(e, f));
}

// Elements that yield no shape are rejected before BeginElement, so the sink gets exactly one
// shape call after each announcement. Two points are enough here, because an outline can be drawn
// from them.
void WalkOther(const TSymElem& e, size_t index, const TSymbolFrame& f, TSymbolShapeSink& sink) {
    if ((e.kind == sePolygon || e.kind == sePolyline) && e.pts.size() < 2) return;
    // Depends on the order of the enum: the kinds handled below must lie between seLine and
    // seText.
    if (e.kind < seLine || e.kind > seText) return;
    sink.BeginElement(e, index, false);
    switch (e.kind) {
    case seLine:
        sink.Line(f.Map(e.x1, e.y1), f.Map(e.x2, e.y2));
        break;
    case seCircle:
        sink.Circle(f.Map(e.x1, e.y1), e.r * f.K);
        break;
    case seArc:
        // A filled arc needs the closed sector, an unfilled one is only its curve.
        if (e.fill)
            sink.Polygon(ArcShape(e, f, true));
        else
            sink.Polyline(ArcShape(e, f, false));
        break;
    case sePolygon:
        sink.Polygon(RingShape(e, f));
        break;
    case sePolyline:
        sink.Polyline(RingShape(e, f));
        break;
    case seText:
        sink.Text(e, index, f.Map(e.x1, e.y1));
        break;
    }
}
} // namespace

// Masks go out in a first pass so that they cover what is already on the canvas but not the
// symbol's own lines. The index is the position in Elems in both passes, which lets a sink
// recognise one particular element.
void WalkSymbolShapes(const TSymbol& symbol, const TSymbolFrame& frame, TSymbolShapeSink& sink) {
    sink.BeginPass(true);
    for (size_t i = 0; i < symbol.Elems.size(); ++i)
        if (IsMaskElement(symbol.Elems[i])) WalkMask(symbol.Elems[i], i, frame, sink);
    sink.BeginPass(false);
    for (size_t i = 0; i < symbol.Elems.size(); ++i)
        if (!IsMaskElement(symbol.Elems[i])) WalkOther(symbol.Elems[i], i, frame, sink);
}

void TMapPainter::DrawSymbol(const TSymbol* symbol, TScreenPt p, double angle, double scale, TColor color,
                             double width) {
    if (!symbol) return;
    // A width set in the symbol itself takes precedence over the caller's.
    if (symbol->lineWidth > 0) width = symbol->lineWidth;
    const double k = SymbolPixelScale(symbol, scale);
    // A symbol under 0.8 pixels in radius would show no form, so one pixel marks its place. A
    // symbol of zero radius ends here too.
    if (symbol->Radius() * k < 0.8) {
        SetPixel(Rnd(p.X), Rnd(p.Y), color);
        return;
    }
    // The map's pens: masks unstroked in their colour, the rest in the layer's colour and width.
    class TMapSymbolSink : public TSymbolShapeSink {
    public:
        // Text is not overridden: the strings belong to the map object, and DrawSymbolTexts draws
        // them. The brush is built once because all filled elements share the colour.
        TMapSymbolSink(TMapPainter& painter, TColor color, double width)
            : P(painter), Color(color), Width(width), Solid(ToQColor(color)) {}
        // The pen is the same for a whole pass, so it is set here once; only the brush changes
        // from element to element.
        void BeginPass(bool masks) override {
            P.Canvas->setBrush(Qt::NoBrush);
            if (masks)
                P.Canvas->setPen(Qt::NoPen);
            else
                P.SetPen(Color, Width);
        }
        void BeginElement(const TSymElem& e, size_t, bool masks) override {
            if (masks) {
                // A negative mask colour stands for the map background. Other colours are used as
                // they are in ColorMode 1 and go through FillColor in the other modes.
                const TColor mc = e.maskColor < 0    ? P.Background
                                  : P.ColorMode == 1 ? TColor(e.maskColor)
                                                     : P.FillColor(TColor(e.maskColor));
                P.Canvas->setBrush(ToQColor(mc));
            } else {
                // Set for each element, as a filled one may precede an unfilled one and would
                // otherwise leave its brush behind.
                P.Canvas->setBrush(e.fill && IsFillableKind(e.kind) ? Solid : QBrush(Qt::NoBrush));
            }
        }
        void Line(TScreenPt a, TScreenPt b) override { P.Line(a, b); }
        void Circle(TScreenPt c, double r) override { P.Circle(c.X, c.Y, r); }
        void Polygon(const TScreenPtArray& points) override { P.Polygon(points, false); }
        void Polyline(const TScreenPtArray& points) override { P.Polyline(points); }

    private:
        TMapPainter& P;
        TColor Color;
        double Width;
        QBrush Solid;
    };
    const double a = angle * DegToRadian;
    TMapSymbolSink sink(*this, color, width);
    WalkSymbolShapes(*symbol, TSymbolFrame{p, k, std::cos(a), std::sin(a), AA()}, sink);
    // The last element may have left a solid brush, which would fill the next outline drawn on
    // this canvas.
    Canvas->setBrush(Qt::NoBrush);
}

// Pairs the text elements of the symbol with obj->RuleLabelTexts by order. The angle and scale
// must be those given to DrawSymbol, or the texts part from the shapes.
void TMapPainter::DrawSymbolTexts(const TMapObject* obj, const TSymbol* symbol, TScreenPt p, double angle,
                                  double scale, TColor color) {
    if (!obj || !symbol || obj->RuleLabelTexts.empty()) return;
    const double k = SymbolPixelScale(symbol, scale);
    const double a = angle * DegToRadian, cs = std::cos(a), sn = std::sin(a);
    size_t j = 0;
    for (const TSymElem& e : symbol->Elems) {
        if (e.kind != seText) continue;
        // Counts text elements only, and before any is skipped: in line, text, circle, text the
        // two texts take entries 0 and 1, even if entry 0 is empty.
        const size_t index = j++;
        if (index >= obj->RuleLabelTexts.size() || obj->RuleLabelTexts[index].empty()) continue;
        const TTextStyle* style = &ObjTextStyle;
        // An element height is in symbol units and must grow with the symbol, so it is stored as a
        // negative pixel height. Dividing by SizeFactor cancels the multiplication in
        // TextPixelHeight: h 3, k 4 and factor 2 store -6 and draw 12 pixels.
        if (e.h > 0) {
            SymbolTextStyle.font = ObjTextStyle.font.empty() ? "Arial" : ObjTextStyle.font;
            SymbolTextStyle.italic = ObjTextStyle.italic;
            SymbolTextStyle.bold = ObjTextStyle.bold;
            SymbolTextStyle.underline = ObjTextStyle.underline;
            SymbolTextStyle.strikeout = ObjTextStyle.strikeout;
            SymbolTextStyle.height = -(e.h * k) / SizeFactor;
            // This member is overwritten by the next text element; deferred texts are unaffected
            // because DrawText stores a copy of the style.
            style = &SymbolTextStyle;
        }
        // Angle and alignment are worked on as local copies, so the readability adjustment does
        // not alter the shared symbol. Elements with keepAngle bypass it and turn with the symbol.
        double textAngle = angle + e.angle;
        int32_t ha = e.halign, va = e.valign;
        if (!e.keepAngle)
            ReadableTextAngle(textAngle, ha, va,
                              FixedLabelAngleOn ? FixedLabelAngle - Viewport->Rotation : 0);
        DrawText(obj->RuleLabelTexts[index], SymbolPoint(p, e.x1, e.y1, cs, sn, k), textAngle, style, ha, va,
                 color, ha);
    }
}

// ---- texts

void SetSteadyHinting(QFont& font) {
    font.setHintingPreference(QFont::PreferVerticalHinting);
}

// Strikeout is left out on purpose of the caller: DrawText draws that line itself, while SetupFont
// adds the attribute to the font.
QFont TMapPainter::MakeFont(const TTextStyle* style, double px) const {
    QFont f(QString::fromStdString(style && !style->font.empty() ? style->font : std::string("Arial")));
    SetSteadyHinting(f);
    // The style height is that of capitals, 0.716 of the em.
    f.setPixelSize(std::max(1, Rnd(px / 0.716)));
    if (style) {
        f.setItalic(style->italic);
        f.setBold(style->bold);
        f.setUnderline(style->underline);
    }
    return f;
}

// Leaves the font on the canvas, where MaxLineWidth reads it, so it has to run before any
// measuring. px is set even when the result is false, which means the text is too small or too
// large to draw.
bool TMapPainter::SetupFont(const TTextStyle* style, double& px) {
    px = TextPixelHeight(*Viewport, style, SizeFactor);
    if (px < 3 || px > 2000 * SizeFactor) return false;
    QFont f = MakeFont(style, px);
    if (style) f.setStrikeOut(style->strikeout);
    Canvas->setFont(f);
    return true;
}

// Measures in the font currently set on the canvas, in pixels, taking the widest line.
double TMapPainter::MaxLineWidth(const std::string& text) const {
    const QFontMetricsF fm(Canvas->font(), Canvas->device());
    double w = 0;
    for (const std::string& line : SplitTextLines(text))
        w = std::max(w, fm.horizontalAdvance(QString::fromStdString(line)));
    return w;
}

// For halign and justify 0, 1 and 2 mean left, centre and right. With valign 0 the block stands
// above p, with 1 it is centred on p and with 2 it hangs below.
void TMapPainter::DrawText(const std::string& text, TScreenPt p, double angle, const TTextStyle* style,
                           int32_t halign, int32_t valign, TColor color, int32_t justify) {
    if (text.empty()) return;
    // In raster mode the text is only queued. DeferredCount tells how many entries are in use, the
    // vector may be longer and its entries are reused; it grows from 0 to 16 and then to 48. The
    // style is copied, as the caller's may change later.
    if (RasterMode) {
        if (DeferredCount >= static_cast<int32_t>(DeferredTexts.size()))
            DeferredTexts.resize(size_t(DeferredCount) * 2 + 16);
        TDeferredText& d = DeferredTexts[size_t(DeferredCount++)];
        d = TDeferredText{
            text,   p.X,    p.Y,     angle, style ? std::optional<TTextStyle>(*style) : std::nullopt,
            halign, valign, justify, color};
        return;
    }
    const double px = TextPixelHeight(*Viewport, style, SizeFactor);
    if (px < 3 || px > 2000 * SizeFactor) return;
    const QFont font = MakeFont(style, px);
    Canvas->setFont(font);
    Canvas->setPen(ToQColor(color));
    Canvas->setBrush(Qt::NoBrush);
    const std::vector<std::string> lines = SplitTextLines(text);
    const QFontMetricsF fm(font, Canvas->device());
    std::vector<QString> qlines;
    std::vector<double> widths;
    double maxW = 0;
    for (const std::string& line : lines) {
        qlines.push_back(QString::fromStdString(line));
        widths.push_back(fm.horizontalAdvance(qlines.back()));
        maxW = std::max(maxW, widths.back());
    }
    const double step = px * 1.6;
    // Reaches from the top of the first line's capitals to the last baseline: three lines of 10
    // pixels give 2 * 16 + 10 = 42.
    const double blockH = double(lines.size() - 1) * step + px;
    const double hShift = halign * maxW * 0.5;
    const double vShift = valign == 0 ? blockH : valign == 1 ? blockH / 2 : 0;
    const double deg = NormalizeDeg360(angle);
    const double a = deg * DegToRadian, cs = std::cos(a), sn = std::sin(a);
    // Turns an offset, dx along the text and dy downwards, counterclockwise about p on a screen
    // whose y points down.
    auto turned = [&](double dx, double dy) {
        return QPointF(p.X + dx * cs + dy * sn, p.Y + dy * cs - dx * sn);
    };
    for (size_t i = 0; i < qlines.size(); ++i) {
        if (qlines[i].isEmpty()) continue;
        // Justify places the line within the block and hShift places the block against p. With
        // maxW 100, a width of 60 and both centred, dx is 20 - 50 = -30, so the line spans -30 to
        // 30.
        const double dx = (maxW - widths[i]) * justify * 0.5 - hShift;
        // This is the baseline. For valign 0 the last one comes out at 0, exactly on p.
        const double dy = double(i) * step + px - vShift;
        const QPointF at = turned(dx, dy);
        const QPoint base(Rnd(at.x()), Rnd(at.y()));
        if (deg == 0) {
            Canvas->drawText(base, qlines[i]);
        } else {
            Canvas->save();
            Canvas->translate(base);
            // Qt turns clockwise for positive angles, hence the sign. The translation comes first
            // so that the text turns about its own baseline start.
            Canvas->rotate(-deg);
            Canvas->drawText(QPoint(0, 0), qlines[i]);
            Canvas->restore();
        }
    }
    // The line runs 0.36 of the height above the baseline, near the middle of the capitals, and
    // extends one space beyond the text on both sides. It passes through turned, so it follows the
    // text's angle.
    if (style && style->strikeout) {
        QPen pen(ToQColor(color));
        pen.setWidth(std::max(1, Rnd(px * 0.08)));
        Canvas->setPen(pen);
        const double s = fm.horizontalAdvance(QStringLiteral(" "));
        for (size_t i = 0; i < qlines.size(); ++i) {
            if (widths[i] <= 0) continue;
            const double dx = (maxW - widths[i]) * justify * 0.5 - hShift;
            const double y = double(i) * step + px - vShift - 0.36 * px;
            const QPointF a0 = turned(dx - s, y), a1 = turned(dx + widths[i] + s, y);
            DrawClippedLine(*Canvas, a0.x(), a0.y(), a1.x(), a1.y());
        }
    }
}

// ---- label frames and leader texts

bool TMapPainter::LabelFrameGeometry(const TLayerDef* layer, const std::string& text, double h,
                                     TLabelGeom& g) const {
    // Sizes are in pixels for text height h, and the widths come from the canvas font, so
    // SetupFont must have succeeded first. On false no frame is to be drawn.
    g = TLabelGeom{};
    if (!layer || layer->labelFrame.empty() || text.empty()) return false;
    const std::string frame = LowerAscii(layer->labelFrame);
    g.Box = frame.find("box") != std::string::npos;
    g.Circle = frame.find("circle") != std::string::npos;
    if (!g.Box && !g.Circle) return false;
    const double step = h * 1.6;
    g.Inset = 0.45 * h;
    std::vector<std::string> lines = SplitTextLines(text);
    // The circle holds only the first line; the remaining lines go below it.
    if (g.Circle && !lines.empty()) {
        g.FirstLine = lines.front();
        lines.erase(lines.begin());
        const double w = MaxLineWidth(g.FirstLine);
        // The larger of height and width fits across the circle: h 10 and w 30 give 15 + 4.5 =
        // 19.5.
        g.Radius = std::max<float>(float(h), float(w)) * 0.5 + g.Inset;
    }
    const size_t m = lines.size();
    for (size_t i = 0; i < m; ++i) g.RestText += (i ? "\n" : "") + lines[i];
    g.BlockHeight = m == 0 ? 0 : double(m - 1) * step + h;
    // With nothing left below the circle, a box would be empty.
    if (g.Circle && m == 0) g.Box = false;
    const double w = m == 0 ? 0 : MaxLineWidth(g.RestText);
    // The box's top edge runs through the circle's centre, so the frame includes the lower radius
    // and the upper one is added to the total. With radius 19.5 and one further line of height 10,
    // FrameHeight is 38.5 and Height 58.
    if (g.Box && g.Circle) {
        const double w2 = std::max(w, 2 * g.Radius);
        g.FrameWidth = 2 * g.Inset + w2;
        g.FrameHeight = g.Radius + g.Inset + g.BlockHeight + g.Inset;
        g.Width = g.FrameWidth;
        g.Height = g.Radius + g.FrameHeight;
    } else if (g.Circle) {
        g.Width = std::max(w, 2 * g.Radius);
        g.Height = 2 * g.Radius + (m > 0 ? g.Inset + g.BlockHeight : 0);
    } else {
        g.FrameWidth = g.Width = 2 * g.Inset + w;
        g.FrameHeight = g.Height = 2 * g.Inset + g.BlockHeight;
    }
    return true;
}

void TMapPainter::DrawFramedText(const std::string& text, TScreenPt p, double angle, const TTextStyle* style,
                                 TColor color, const TLayerDef* layer) {
    const int32_t justify = layer ? layer->labelJustify : 0;
    double px = 0;
    TLabelGeom g;
    // The order matters: SetupFont supplies both px and the font that LabelFrameGeometry measures
    // with. If either fails, the text is drawn plain, centred on p.
    if (!SetupFont(style, px) || !LabelFrameGeometry(layer, text, px, g)) {
        DrawText(text, p, angle, style, 1, 1, color, justify);
        return;
    }
    // The whole figure is centred on p, so e is its top edge, measured downwards from p along the
    // turned axis.
    const double e = -0.5 * g.Height;
    SetPen(color, 0.25);
    const double a = angle * DegToRadian, cs = std::cos(a), sn = std::sin(a);
    auto R = [&](double u, double v) { return TScreenPt{p.X + u * cs + v * sn, p.Y - u * sn + v * cs}; };
    auto rounded = [](TScreenPt q) { return QPoint(Rnd(q.X), Rnd(q.Y)); };
    if (g.Box) {
        // The box is drawn before the circle, whose background fill then hides the part of the top
        // edge running through it.
        const double top = g.Circle ? e + g.Radius : e;
        Canvas->setBrush(ToQColor(Background));
        const QPoint pts[4] = {rounded(R(-g.FrameWidth / 2, top)), rounded(R(g.FrameWidth / 2, top)),
                               rounded(R(g.FrameWidth / 2, top + g.FrameHeight)),
                               rounded(R(-g.FrameWidth / 2, top + g.FrameHeight))};
        Canvas->drawPolygon(pts, 4);
    }
    if (g.Circle) {
        const TScreenPt c = R(0, e + g.Radius);
        Canvas->setBrush(ToQColor(Background));
        CanvasEllipse(*Canvas, Rnd(c.X - g.Radius), Rnd(c.Y - g.Radius), Rnd(c.X + g.Radius) + 1,
                      Rnd(c.Y + g.Radius) + 1);
        Canvas->setBrush(Qt::NoBrush);
        DrawText(g.FirstLine, c, angle, style, 1, 1, color, 0);
        // Starts one inset below the circle, with valign 2 so that the lines run downwards from
        // there.
        if (!g.RestText.empty())
            DrawText(g.RestText, R(0, e + 2 * g.Radius + g.Inset), angle, style, 1, 2, color, justify);
        return;
    }
    Canvas->setBrush(Qt::NoBrush);
    DrawText(text, p, angle, style, 1, 1, color, justify);
}

void TMapPainter::DrawLeaderText(const TTextEnt* text, const TTextStyle* style, TColor color, double width,
                                 bool selected) {
    if (!text) return;
    // a is the text's own point and l the anchor, the far end of the leader.
    const TScreenPt a = Viewport->MapToScreen({text->X, text->Y});
    const TScreenPt l = Viewport->MapToScreen(text->AnchorPoint());
    double px = 0;
    if (SetupFont(style, px)) {
        const double w = MaxLineWidth(text->Text);
        TPt c1, c2;
        // FrameCorners works in map units, so pixel sizes are divided by Zoom. The first line is
        // drawn at c1, the line from a ends at c2, and the returned code serves as both alignment
        // and justification below.
        const int32_t code =
            text->FrameCorners(px / Viewport->Zoom, w / Viewport->Zoom, style && style->underline, c1, c2);
        SetPen(color, width);
        const TScreenPt far = Viewport->MapToScreen(c2);
        DrawClippedLine(*Canvas, Rnd(l.X), Rnd(l.Y), Rnd(a.X), Rnd(a.Y));
        DrawClippedLine(*Canvas, Rnd(a.X), Rnd(a.Y), Rnd(far.X), Rnd(far.Y));
        // The stored angle refers to the map, so the view's rotation is taken off.
        const double angle = text->Angle - Viewport->Rotation;
        DrawText(FirstTextLine(text->Text), Viewport->MapToScreen(c1), angle, style, code, 2, color, code);
        const size_t lf = text->Text.find('\n');
        if (lf != std::string::npos) {
            // Trailing line breaks are removed so that they add no empty lines; if nothing
            // remains, DrawText returns at once.
            std::string rest = text->Text.substr(lf + 1);
            while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
            DrawText(rest, Viewport->MapToScreen(text->LeaderAttachPoint(px / Viewport->Zoom)), angle, style,
                     code, 2, color, code);
        }
    } else {
        // When the text has no drawable size, the leader alone still shows where it is.
        SetPen(color, width);
        DrawClippedLine(*Canvas, Rnd(l.X), Rnd(l.Y), Rnd(a.X), Rnd(a.Y));
    }
    if (selected) {
        QPen pen(ToQColor(HighlightColor));
        pen.setWidth(1);
        Canvas->setPen(pen);
        Canvas->setBrush(Qt::NoBrush);
        for (const TScreenPt& q : {a, l}) {
            const int32_t x = Rnd(q.X), y = Rnd(q.Y);
            CanvasEllipse(*Canvas, x - 3, y - 3, x + 4, y + 4);
        }
    }
}

// ---- symbol previews

namespace {
class TPreviewSink : public TSymbolShapeSink {
public:
    // The pen grows with the preview: 0.18 * 20 rounds to 4 pixels, and at least 1 is kept.
    // Thumbnails stay at 1.
    TPreviewSink(QPainter& canvas, double scale, int32_t highlight, bool thumbnail)
        : C(canvas), Scale(scale), Highlight(highlight), Thumbnail(thumbnail),
          PenWidth(thumbnail ? 1 : std::max(1, Rnd(0.18 * scale))) {}
    void BeginPass(bool) override {}
    void BeginElement(const TSymElem& e, size_t index, bool masks) override {
        // Highlight is a position in Elems. A negative value matches no element.
        const bool lit = int64_t(index) == Highlight;
        if (masks) {
            // A negative mask colour means the map background, which does not exist here, so a
            // fixed pale tint is shown. Outside thumbnails a dashed outline makes the mask's
            // extent visible.
            C.setBrush(e.maskColor < 0 ? QColor(0xFF, 0xF4, 0xE0) : ToQColor(TColor(e.maskColor)));
            if (Thumbnail)
                C.setPen(Qt::NoPen);
            else
                C.setPen(QPen(lit ? QColor(Qt::red) : QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
            return;
        }
        // Kept in a member because Text needs the same colour for its letters.
        Color = lit ? QColor(Qt::red) : QColor(Qt::black);
        C.setPen(QPen(Color, PenWidth, Qt::SolidLine));
        C.setBrush(e.fill && IsFillableKind(e.kind) ? QBrush(Color) : QBrush(Qt::NoBrush));
    }
    void Line(TScreenPt a, TScreenPt b) override { DrawClippedLine(C, a.X, a.Y, b.X, b.Y); }
    void Circle(TScreenPt c, double r) override { CanvasCircle(C, c.X, c.Y, r); }
    void Polygon(const TScreenPtArray& points) override { C.drawPolygon(Pixels(points)); }
    void Polyline(const TScreenPtArray& points) override { DrawClippedPolyline(C, Pixels(points)); }
    void Text(const TSymElem& e, size_t, TScreenPt a) override {
        if (Thumbnail) return;
        // A small cross marks the insertion point, which alignment may leave outside the text.
        DrawClippedLine(C, a.X - 3, a.Y, a.X + 4, a.Y);
        DrawClippedLine(C, a.X, a.Y - 3, a.X, a.Y + 4);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(std::max(6, Rnd((e.h > 0 ? e.h : 2) * Scale)));
        const QFontMetricsF fm(font, C.device());
        const QString text = QString::fromStdString(e.text);
        const double w = fm.horizontalAdvance(text), t = fm.height();
        // Offsets of the text box's top left corner from the insertion point: halign 0, 1, 2 give
        // 0, -w/2, -w, and valign 0, 1, 2 give -t, -t/2, 0.
        const double k = -w * e.halign / 2, l = t * (e.valign - 2) / 2;
        const double al = e.angle * DegToRadian, cs = std::cos(al), sn = std::sin(al);
        C.save();
        C.setFont(font);
        C.setPen(Color);
        C.translate(a.X + k * cs + l * sn, a.Y - k * sn + l * cs);
        C.rotate(-e.angle);
        // drawText expects a baseline, so the ascent moves it down from the top of the box.
        C.drawText(QPointF(0, fm.ascent()), text);
        C.restore();
    }

private:
    static QPolygon Pixels(const TScreenPtArray& points) {
        QPolygon poly(int(points.size()));
        for (size_t i = 0; i < points.size(); ++i) poly.setPoint(int(i), Rnd(points[i].X), Rnd(points[i].Y));
        return poly;
    }
    QPainter& C;
    double Scale;
    int64_t Highlight;
    bool Thumbnail;
    int PenWidth;
    QColor Color = Qt::black;
};
} // namespace

void DrawSymbolPreview(QPainter& canvas, const TSymbol& symbol, double cx, double cy, double scale,
                       int32_t highlight, bool thumbnail) {
    // Scale is pixels per symbol unit here, bypassing the symbol's own size. Cosine 1 and sine 0
    // leave the symbol unturned.
    TSymbolFrame frame{{cx, cy}, scale, 1, 0, false};
    // A quarter arc of radius 10 counts as radius 16, which gives 4 chords, raised to the minimum
    // of 8.
    frame.ChordFloor = 16;
    frame.MinChords = 8;
    frame.MaxChords = 96;
    TPreviewSink sink(canvas, scale, highlight, thumbnail);
    // The sink changes pen and brush freely, so the caller's canvas state is saved around the
    // walk.
    canvas.save();
    WalkSymbolShapes(symbol, frame, sink);
    canvas.restore();
}
