/*
 * Plays a metafile by walking its records in order and turning each into QPainter calls.
 * PlayEnhMetaFile checks the header, derives the transform from reference-device dots to the
 * target and hands each record to one TPlayer. The player mirrors a GDI device context: create
 * records fill the table Objects, select records copy from it into the state S, and drawing
 * records use S. The clip lives in the painter itself, so the painter's save stack and Saved must
 * grow and shrink together.
 */
#include "render/uEmfPlayer.h"

#include "render/uEmfReader.h"
#include "render/uPainterSymbols.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {
// A handle with the top bit set names a stock object and is not looked up in Objects: 0x80000005
// is NULL_BRUSH.
constexpr uint32_t StockBit = 0x80000000;
constexpr uint32_t WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
                   NULL_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8;
constexpr uint32_t PS_NULL = 5, PS_STYLE_MASK = 0xF, PS_GEOMETRIC = 0x00010000;
constexpr uint32_t BS_NULL = 1, BS_HATCHED = 2, ALTERNATE = 1;
constexpr uint32_t MWT_IDENTITY = 1, MWT_LEFTMULTIPLY = 2;

// Red is in the lowest byte, so 0x000080FF gives red 255, green 128, blue 0.
QColor ColorOf(uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

struct TObject {
    enum { Pen, Brush, Font } Kind = Pen;
    QPen P;
    QBrush B;
    QFont F;
    int32_t Escapement = 0; // tenths of a degree, counter-clockwise
};

// What EMR_SAVEDC copies beside the painter's own state. The initial values are those of a fresh
// GDI context: thin black pen, white brush, alternate filling.
struct TDcState {
    QPen Pen{Qt::black, 0};
    QBrush Brush{Qt::white};
    QFont Font;
    int32_t Escapement = 0;
    Qt::FillRule FillRule = Qt::OddEvenFill;
    QColor TextColor{Qt::black};
    QTransform World;
};

class TPlayer {
public:
    TPlayer(QPainter& canvas, const QTransform& deviceToTarget) : C(canvas), Device(deviceToTarget) {}

    void Play(const TEmfRecordView& r) {
        const std::string_view d = r.Data;
        switch (r.Type) {
        case EMR_EXTCREATEPEN:
            // The pen description starts at 28, behind the fields for a pattern bitmap; the colour
            // at 40 follows style, width and brush style.
            CreatePen(EmfU32(d, 8), EmfU32(d, 28), EmfU32(d, 32), EmfU32(d, 40));
            break;
        case EMR_CREATEPEN:
            CreatePen(EmfU32(d, 8), EmfU32(d, 12), EmfU32(d, 16), EmfU32(d, 24));
            break;
        case EMR_CREATEBRUSHINDIRECT:
            CreateBrush(EmfU32(d, 8), EmfU32(d, 12), EmfU32(d, 16), EmfU32(d, 20));
            break;
        case EMR_EXTCREATEFONTINDIRECTW:
            CreateFont(d);
            break;
        case EMR_SELECTOBJECT:
            Select(EmfU32(d, 8));
            break;
        case EMR_DELETEOBJECT:
            // Selection copied the object into S, so a deleted pen stays in use until another is
            // selected.
            Objects.erase(EmfU32(d, 8));
            break;
        case EMR_SETPOLYFILLMODE:
            S.FillRule = EmfU32(d, 8) == ALTERNATE ? Qt::OddEvenFill : Qt::WindingFill;
            break;
        case EMR_SETTEXTCOLOR:
            S.TextColor = ColorOf(EmfU32(d, 8));
            break;
        case EMR_SETWORLDTRANSFORM:
            S.World = XForm(d, 8);
            Apply();
            break;
        case EMR_MODIFYWORLDTRANSFORM: {
            const uint32_t mode = EmfU32(d, 32);
            // QTransform products apply the left factor first. With a world scale of 2 and a
            // record that shifts by 10, MWT_LEFTMULTIPLY takes x = 1 to 22, while multiplying on
            // the right takes it to 12.
            if (mode == MWT_IDENTITY)
                S.World = QTransform();
            else if (mode == MWT_LEFTMULTIPLY)
                S.World = XForm(d, 8) * S.World;
            else
                S.World = S.World * XForm(d, 8);
            Apply();
            break;
        }
        case EMR_INTERSECTCLIPRECT: {
            const QRectF rect(QPointF(EmfI32(d, 8), EmfI32(d, 12)), QPointF(EmfI32(d, 16), EmfI32(d, 20)));
            // The rectangle is in logical units under the current transform. PlayEnhMetaFile has
            // clipped to the target beforehand, so a record can narrow the clip but not widen it.
            C.setClipRect(rect, C.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            break;
        }
        case EMR_SAVEDC:
            C.save();
            Saved.push_back(S);
            break;
        case EMR_RESTOREDC:
            // An unmatched restore is skipped, as it would undo the save that PlayEnhMetaFile made
            // and lose the target clip. The painter's restore brings back the transform too, so
            // Apply is not needed.
            if (!Saved.empty()) {
                C.restore();
                S = Saved.back();
                Saved.pop_back();
            }
            break;
        case EMR_BEGINPATH:
            InPath = true;
            Path = QPainterPath();
            break;
        case EMR_ENDPATH:
            InPath = false;
            break;
        case EMR_SELECTCLIPPATH:
            Path.setFillRule(S.FillRule);
            C.setClipPath(Path, C.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            Path = QPainterPath();
            break;
        case EMR_POLYGON16:
            // The flags are, in order: several polygons, 16-bit points, closed shape.
            Poly(d, false, true, true);
            break;
        case EMR_POLYGON:
            Poly(d, false, false, true);
            break;
        case EMR_POLYLINE16:
            Poly(d, false, true, false);
            break;
        case EMR_POLYLINE:
            Poly(d, false, false, false);
            break;
        case EMR_POLYPOLYGON16:
            Poly(d, true, true, true);
            break;
        case EMR_POLYPOLYGON:
            Poly(d, true, false, true);
            break;
        case EMR_POLYPOLYLINE16:
            Poly(d, true, true, false);
            break;
        case EMR_POLYPOLYLINE:
            Poly(d, true, false, false);
            break;
        case EMR_ELLIPSE:
        case EMR_RECTANGLE: {
            QPainterPath p;
            const QRectF box(QPointF(EmfI32(d, 8), EmfI32(d, 12)), QPointF(EmfI32(d, 16), EmfI32(d, 20)));
            if (r.Type == EMR_ELLIPSE)
                p.addEllipse(box);
            else
                p.addRect(box);
            Draw(p, true);
            break;
        }
        case EMR_SETPIXELV:
            C.fillRect(QRectF(EmfI32(d, 8), EmfI32(d, 12), 1, 1), ColorOf(EmfU32(d, 16)));
            break;
        case EMR_EXTTEXTOUTW:
            Text(d);
            break;
        case EMR_STRETCHDIBITS:
            Image(d, EmfI32(d, 24), EmfI32(d, 28), EmfI32(d, 72), EmfI32(d, 76), EmfU32(d, 48), EmfU32(d, 52),
                  EmfU32(d, 56), EmfU32(d, 60), 255, false);
            break;
        case EMR_ALPHABLEND: {
            // The blend function is packed in one word: constant alpha in bits 16 to 23, the
            // per-pixel alpha flag in bit 24. 0x01800000 means alpha 128 with pixel alpha.
            const uint32_t fn = EmfU32(d, 40);
            Image(d, EmfI32(d, 24), EmfI32(d, 28), EmfI32(d, 32), EmfI32(d, 36), EmfU32(d, 84), EmfU32(d, 88),
                  EmfU32(d, 92), EmfU32(d, 96), int32_t((fn >> 16) & 0xFF), ((fn >> 24) & 1) != 0);
            break;
        }
        default:
            break;
        }
    }

    // Levels a metafile left saved.
    void RestoreAll() {
        // Leaves the painter at the level PlayEnhMetaFile opened, so that its final restore undoes
        // the right save.
        for (; !Saved.empty(); Saved.pop_back()) C.restore();
    }

private:
    static QTransform XForm(std::string_view d, size_t at) {
        return QTransform(EmfF32(d, at), EmfF32(d, at + 4), EmfF32(d, at + 8), EmfF32(d, at + 12),
                          EmfF32(d, at + 16), EmfF32(d, at + 20));
    }
    // The world transform is applied first and Device second. The painter's transform is replaced,
    // not extended, so repeated calls do not accumulate.
    void Apply() { C.setTransform(S.World * Device); }

    void CreatePen(uint32_t handle, uint32_t style, uint32_t width, uint32_t color) {
        TObject o;
        o.Kind = TObject::Pen;
        if ((style & PS_STYLE_MASK) == PS_NULL) {
            o.P = QPen(Qt::NoPen);
        } else {
            // A geometric pen scales with the transform; width 0 is Qt's cosmetic pen, one pixel
            // wide at any scale. Widths are capped at 2^20.
            o.P = QPen(ColorOf(color),
                       (style & PS_GEOMETRIC) ? double(std::min<uint32_t>(width, 1u << 20)) : 0.0);
            o.P.setCapStyle(Qt::RoundCap);
            o.P.setJoinStyle(Qt::RoundJoin);
            static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                  Qt::DashDotDotLine};
            if ((style & PS_STYLE_MASK) < 5) o.P.setStyle(styles[style & PS_STYLE_MASK]);
        }
        Objects[handle] = o;
    }
    void CreateBrush(uint32_t handle, uint32_t style, uint32_t color, uint32_t hatch) {
        TObject o;
        o.Kind = TObject::Brush;
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // Hatch numbers index the table and are capped at 5, so 9 gives the diagonal cross. Styles
        // other than null and hatched fill solidly.
        if (style == BS_NULL)
            o.B = QBrush(Qt::NoBrush);
        else if (style == BS_HATCHED)
            o.B = QBrush(ColorOf(color), hatches[std::min<uint32_t>(hatch, 5)]);
        else
            o.B = QBrush(ColorOf(color));
        Objects[handle] = o;
    }
    void CreateFont(std::string_view d) {
        TObject o;
        o.Kind = TObject::Font;
        QString face;
        for (size_t i = 0; i < 32; ++i) {
            const char16_t ch = EmfU16(d, 40 + 2 * i);
            if (!ch) break;
            face += QChar(ch);
        }
        o.F = QFont(face);
        SetSteadyHinting(o.F);
        // The sign of the height is dropped and 0 becomes 1, since Qt needs a positive pixel size:
        // -24 gives 24.
        o.F.setPixelSize(std::clamp(std::abs(EmfI32(d, 12)), 1, 1 << 20));
        // Weight 0 means no preference and becomes 400; 950 is held to 900.
        o.F.setWeight(QFont::Weight(std::clamp(EmfI32(d, 28) ? EmfI32(d, 28) : 400, 100, 900)));
        o.F.setItalic(d.size() > 32 && d[32]);
        o.F.setUnderline(d.size() > 33 && d[33]);
        o.F.setStrikeOut(d.size() > 34 && d[34]);
        o.Escapement = EmfI32(d, 20);
        Objects[EmfU32(d, 8)] = o;
    }
    void Select(uint32_t handle) {
        if (handle & StockBit) {
            switch (handle & ~StockBit) {
            case WHITE_BRUSH:
                S.Brush = QBrush(Qt::white);
                break;
            case LTGRAY_BRUSH:
                S.Brush = QBrush(QColor(192, 192, 192));
                break;
            case GRAY_BRUSH:
                S.Brush = QBrush(QColor(128, 128, 128));
                break;
            case DKGRAY_BRUSH:
                S.Brush = QBrush(QColor(64, 64, 64));
                break;
            case BLACK_BRUSH:
                S.Brush = QBrush(Qt::black);
                break;
            case NULL_BRUSH:
                S.Brush = QBrush(Qt::NoBrush);
                break;
            case WHITE_PEN:
                S.Pen = QPen(Qt::white, 0);
                break;
            case BLACK_PEN:
                S.Pen = QPen(Qt::black, 0);
                break;
            case NULL_PEN:
                S.Pen = QPen(Qt::NoPen);
                break;
            default:
                S.Font = QFont();
                S.Escapement = 0;
                break;
            }
            return;
        }
        const auto it = Objects.find(handle);
        if (it == Objects.end()) return;
        switch (it->second.Kind) {
        case TObject::Pen:
            S.Pen = it->second.P;
            break;
        case TObject::Brush:
            S.Brush = it->second.B;
            break;
        case TObject::Font:
            S.Font = it->second.F;
            S.Escapement = it->second.Escapement;
            break;
        }
    }

    // Points of a poly record; multi records carry a count per polygon first.
    void Poly(std::string_view d, bool multi, bool small, bool closed) {
        // Single records have their point count at 24 and points at 28. Multi records have the
        // polygon count at 24, the total at 28 and the counts from 32: with two polygons of 7
        // small points in all, the points start at 40 and end at 68.
        const uint32_t polys = multi ? EmfU32(d, 24) : 1;
        const uint32_t total = EmfU32(d, multi ? 28 : 24);
        const size_t countsAt = multi ? 32 : 28;
        const size_t pointsAt = countsAt + (multi ? size_t(polys) * 4 : 0);
        const size_t pointSize = small ? 4 : 8;
        if (polys > d.size() / 4 || total > d.size() / pointSize ||
            pointsAt + size_t(total) * pointSize > d.size())
            return;
        QPainterPath path;
        size_t at = pointsAt, used = 0;
        for (uint32_t k = 0; k < polys; ++k) {
            const uint32_t n = multi ? EmfU32(d, countsAt + 4 * k) : total;
            // The counts together may not exceed the total that was checked above, or the reads
            // would run past the record. One bad count drops the whole record.
            if (n > total - used) return;
            used += n;
            QPolygonF poly;
            for (uint32_t i = 0; i < n; ++i, at += pointSize)
                poly << (small ? QPointF(int16_t(EmfU16(d, at)), int16_t(EmfU16(d, at + 2)))
                               : QPointF(EmfI32(d, at), EmfI32(d, at + 4)));
            if (closed) {
                path.addPolygon(poly);
                path.closeSubpath();
            } else if (!poly.isEmpty()) {
                path.moveTo(poly.front());
                for (qsizetype i = 1; i < poly.size(); ++i) path.lineTo(poly[i]);
            }
        }
        // All polygons go into one path, so an inner ring can cut a hole according to the fill
        // rule.
        Draw(path, closed);
    }
    // Filling comes before stroking, so the outline lies on top. Open lines pass fill as false and
    // are only stroked.
    void Draw(QPainterPath path, bool fill) {
        if (InPath) {
            Path.addPath(path);
            return;
        }
        path.setFillRule(S.FillRule);
        if (fill && S.Brush.style() != Qt::NoBrush) C.fillPath(path, S.Brush);
        if (S.Pen.style() != Qt::NoPen) C.strokePath(path, S.Pen);
    }

    void Text(std::string_view d) {
        const int32_t x = EmfI32(d, 36), y = EmfI32(d, 40);
        const uint32_t n = EmfU32(d, 44), off = EmfU32(d, 48);
        if (off > d.size() || n > (d.size() - off) / 2) return;
        QString s;
        for (uint32_t i = 0; i < n; ++i) s += QChar(EmfU16(d, off + 2 * i));
        C.save();
        C.setFont(S.Font);
        C.setPen(S.TextColor);
        C.translate(x, y);
        // Qt turns clockwise for positive angles, while the escapement counts the other way: 900
        // becomes -90 degrees. The turn is about the reference point because the translation comes
        // first.
        C.rotate(-S.Escapement / 10.0);
        C.drawText(QPointF(0, 0), s); // reference point on the baseline
        C.restore();
    }

    void Image(std::string_view d, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t offBmi,
               uint32_t cbBmi, uint32_t offBits, uint32_t cbBits, int32_t constantAlpha, bool pixelAlpha) {
        if (cbBmi < 40 || offBmi > d.size() || d.size() - offBmi < 40 || offBits > d.size() ||
            cbBits > d.size() - offBits)
            return;
        const std::string_view bmi = d.substr(offBmi, 40);
        const int32_t w = EmfI32(bmi, 4), h = EmfI32(bmi, 8);
        const uint16_t bits = EmfU16(bmi, 14);
        // Only uncompressed 24- and 32-bit bitmaps are drawn. A negative height is allowed and
        // means rows stored top-down.
        if (w <= 0 || h == 0 || (bits != 24 && bits != 32) || EmfU32(bmi, 16) != 0) return;
        const int32_t rows = std::abs(h);
        // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and occupy 16.
        const uint64_t stride = bits == 32 ? uint64_t(w) * 4 : (uint64_t(w) * 3 + 3) & ~uint64_t(3);
        if (stride * uint64_t(rows) > cbBits) return;
        // GDI's per-pixel blending expects premultiplied colours, so the pixels can be copied
        // unchanged into the matching format.
        QImage img(w, rows, pixelAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (img.isNull()) return;
        for (int32_t r = 0; r < rows; ++r) {
            // A positive height means the bottom row is stored first: of 10 rows, image row 0
            // comes from stored row 9.
            const size_t src = offBits + size_t(h > 0 ? rows - 1 - r : r) * stride;
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(r));
            for (int32_t c = 0; c < w; ++c) {
                const size_t p = src + size_t(c) * (bits / 8);
                const uint32_t b = uint8_t(d[p]), g = uint8_t(d[p + 1]), rr = uint8_t(d[p + 2]);
                const uint32_t a = bits == 32 && pixelAlpha ? uint8_t(d[p + 3]) : 255;
                line[c] = a << 24 | rr << 16 | g << 8 | b;
            }
        }
        C.save();
        C.setOpacity(std::clamp(constantAlpha, 0, 255) / 255.0);
        C.drawImage(QRectF(x, y, cx, cy), img);
        C.restore();
    }

    QPainter& C;
    QTransform Device;
    TDcState S;
    std::vector<TDcState> Saved;
    std::map<uint32_t, TObject> Objects;
    bool InPath = false;
    QPainterPath Path;
};
} // namespace

// Both checks precede the first call on canvas, so a false return leaves it untouched.
bool PlayEnhMetaFile(QPainter& canvas, std::string_view emf, const QRectF& target) {
    TEmfHeaderInfo h;
    if (!ReadEmfHeader(emf, h)) return false;
    // The frame is inclusive: 0 to 20999 is 21000 units, or 210 mm. Doubles keep the difference
    // from overflowing.
    const double frameW = double(h.Frame.Right) - h.Frame.Left + 1,
                 frameH = double(h.Frame.Bottom) - h.Frame.Top + 1;
    if (!(frameW > 0) || !(frameH > 0) || h.DeviceWidth <= 0 || h.DeviceHeight <= 0) return false;
    // Device pixels to 0.01 mm on the reference device, then the frame onto the target.
    const double kx = h.DeviceMmWidth * 100.0 / h.DeviceWidth * target.width() / frameW;
    // Dots become 0.01 mm, then target units. With 7016 dots for 297 mm a dot is about 4.233
    // units; a frame of 29700 on a target 594 high scales by 0.02, giving 0.0847.
    const double ky = h.DeviceMmHeight * 100.0 / h.DeviceHeight * target.height() / frameH;
    const QTransform device(kx, 0, 0, ky, target.left() - h.Frame.Left * target.width() / frameW,
                            target.top() - h.Frame.Top * target.height() / frameH);
    canvas.save();
    canvas.setClipRect(target);
    canvas.setTransform(device);
    TPlayer player(canvas, device);
    for (const TEmfRecordView& r : WalkEmfRecords(emf)) player.Play(r);
    player.RestoreAll();
    canvas.restore();
    return true;
}
