/*
 * Draws a cross, with a circle around it if asked, as one coverage byte per pixel, and turns that
 * into a cursor or into a colour and mask bitmap pair. Both ways share BuildCrossCover; only the
 * cursor way scales its sizes by a pixel ratio first. The finished cursor goes with its image into
 * one table for the whole process, which the lookup, drawing and unregistering functions read.
 * Until CreateCrosshairCursor has succeeded, ScreenCursor gives the arrow for crMapCrosshair and
 * DrawMapCursorIcon draws nothing.
 */
#include "app/uCrosshair.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <map>

namespace {
struct TRegisteredCursor {
    QCursor Cursor;
    QImage Image; // what DrawMapCursorIcon paints; Qt gives no way back from a cursor to its pixels
};

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
std::map<TCursor, TRegisteredCursor>& CursorTable() {
    static std::map<TCursor, TRegisteredCursor> table;
    return table;
}

// The crosshair in 0xAARRGGBB with the coverage as alpha and the colour's channels unpremultiplied,
// in device pixels at the pixel ratio.
QImage CrosshairImage(int32_t arm, int32_t snapRadius, TColor colour, double lineWidth, double pixelRatio) {
    TCrossCover cover;
    int32_t side = 0;
    BuildCrossCover(cover, static_cast<int32_t>(RoundHalfEven(arm * pixelRatio)), snapRadius * pixelRatio,
                    std::max(lineWidth, 1.0) * pixelRatio, side);
    QImage image(side, side, QImage::Format_ARGB32);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(pixelRatio);
    // TColor has red in the low byte and QImage has it in the third, so red and blue change
    // places: 0x0000FF becomes 0xFF0000.
    const uint32_t rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    for (int32_t y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int32_t x = 0; x < side; ++x) {
            const uint32_t a = cover[size_t(y) * size_t(side) + size_t(x)];
            row[x] = a ? (a << 24) | rgb : 0;
        }
    }
    return image;
}
} // namespace

int32_t ClampCrosshairArm(int32_t size) {
    if (size <= 0) return 12;
    return std::clamp(size, 8, 150);
}

int32_t CrosshairSide(int32_t arm, double snapRadius, double lineWidth) {
    // Arm 12 with radius 15 and width 1 gives ceil(15 + 1) = 16, so the side is 33 instead of 25.
    if (snapRadius > 0)
        arm = std::max(arm, static_cast<int32_t>(std::ceil(snapRadius + std::ceil((lineWidth + 1) / 2))));
    return 2 * arm + 1;
}

void BuildCrossCover(TCrossCover& cover, int32_t arm, double snapRadius, double lineWidth, int32_t& side) {
    // Written as a negation so that NaN becomes 1 too.
    if (!(lineWidth >= 1)) lineWidth = 1;
    side = CrosshairSide(arm, snapRadius, lineWidth);
    cover.assign(size_t(side) * size_t(side), 0);
    // The side is odd, so c has equally many pixels on both sides. The strokes still run only arm
    // pixels from it when the circle has widened the square.
    const int32_t c = side / 2;
    const auto at = [&](int32_t x, int32_t y) -> uint8_t& {
        return cover[size_t(y) * size_t(side) + size_t(x)];
    };
    // An even thickness leans one pixel to the right and down.
    const int32_t t = std::max<int32_t>(1, static_cast<int32_t>(RoundHalfEven(lineWidth)));
    // Thickness 3 takes j from -1 to 1, thickness 2 takes 0 and 1.
    for (int32_t i = -arm; i <= arm; ++i)
        for (int32_t j = -((t - 1) / 2); j <= t / 2; ++j) {
            const int32_t g = c + j;
            // A thick line on a short arm passes the edge: arm 8 and width 20 give a side of 17,
            // but g runs from -1 to 18.
            if (g < 0 || g >= side) continue;
            at(c + i, g) = 255;
            at(g, c + i) = 255;
        }
    if (snapRadius < 1) return;
    // An even stroke has its middle between two pixels, so the circle's centre moves half a pixel
    // with it.
    const double o = t % 2 ? 0.0 : 0.5;
    const double half = (lineWidth + 0.35) * 0.5 + 0.5;
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) {
            const double d = std::hypot(x - c - o, y - c - o);
            // Coverage falls linearly with the distance from the ring. Width 1 gives half = 1.175:
            // a pixel within 0.175 of the radius is full, one 0.675 away gets 0.5, stored as 128,
            // and from 1.175 on nothing is drawn.
            const double a = half - std::abs(d - snapRadius);
            if (a <= 0) continue;
            const auto v = static_cast<uint8_t>(RoundHalfEven(std::min(a, 1.0) * 255));
            // The larger value wins, so the faint edge of the circle never thins the cross where
            // they meet.
            at(x, y) = std::max(at(x, y), v);
        }
}

bool CreateCrosshairCursor(int32_t arm, int32_t snapRadius, TColor colour, double lineWidth,
                           double pixelRatio) {
    if (!(pixelRatio > 0)) pixelRatio = 1;
    const QImage image = CrosshairImage(arm, snapRadius, colour, lineWidth, pixelRatio);
    if (image.isNull()) return false;
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull()) return false;
    // The centre pixel. The X11 plugin hands the hot spot to the server as it stands, in the
    // picture's own pixels; the other platforms take it in logical pixels, as QCursor documents.
    const int32_t centre = image.width() / 2;
    const bool devicePixels = QGuiApplication::platformName() == QLatin1String("xcb");
    // Arm 12 without a circle at ratio 2 gives a side of 49 and centre 24: the hot spot is 24 on
    // xcb and 12 elsewhere.
    const int hot = devicePixels ? centre : static_cast<int>(RoundHalfEven(centre / pixelRatio));
    CursorTable()[crMapCrosshair] = {QCursor(pixmap, hot, hot), image};
    return true;
}

TColor ContrastCrossColour(TColor background) {
    const int32_t r = background & 0xFF, g = (background >> 8) & 0xFF, b = (background >> 16) & 0xFF;
    // The weights add up to 1000, so the luma stays within 0 to 255. Pure red gives 76 and gets
    // white, pure green gives 149 and gets black.
    return (299 * r + 587 * g + 114 * b) / 1000 < 128 ? 0xFFFFFF : 0;
}

void RenderCrossBitmaps(QImage& colourBitmap, QImage& maskBitmap, int32_t arm, int32_t snapRadius,
                        TColor colour, double lineWidth) {
    TCrossCover cover;
    int32_t side = 0;
    BuildCrossCover(cover, arm, snapRadius, lineWidth, side);
    colourBitmap = QImage(side, side, QImage::Format_RGB888);
    colourBitmap.fill(Qt::black);
    maskBitmap = QImage(side, side, QImage::Format_Mono);
    maskBitmap.setColorCount(2);
    maskBitmap.setColor(0, qRgb(0, 0, 0));
    maskBitmap.setColor(1, qRgb(255, 255, 255));
    // In a mono image fill and setPixel take palette indexes, not colours: 1 is white here and 0
    // black.
    maskBitmap.fill(1);
    const QRgb pen = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            if (cover[size_t(y) * size_t(side) + size_t(x)] >= 128) {
                colourBitmap.setPixel(x, y, pen);
                maskBitmap.setPixel(x, y, 0);
            }
}

bool DrawMapCursorIcon(QPainter& canvas, int32_t x, int32_t y) {
    const auto it = CursorTable().find(crMapCrosshair);
    if (it == CursorTable().end()) return false;
    canvas.drawImage(x, y, it->second.Image);
    return true;
}

QCursor ScreenCursor(TCursor id) {
    // The standard numbers are decided before the table is looked at, so an entry registered under
    // one of them would not be returned.
    switch (id) {
    case crCross:
        return QCursor(Qt::CrossCursor);
    case crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    default:
        break;
    }
    const auto it = CursorTable().find(id);
    return it != CursorTable().end() ? it->second.Cursor : QCursor(Qt::ArrowCursor);
}

bool IsScreenCursorRegistered(TCursor id) {
    return CursorTable().count(id) > 0;
}

TCursor ScreenCursorNumber(const QCursor& cursor) {
    switch (cursor.shape()) {
    case Qt::CrossCursor:
        return crCross;
    case Qt::PointingHandCursor:
        return crHandPoint;
    case Qt::BitmapCursor:
        // Copies of a pixmap share their cache key, while a rebuilt crosshair has a new one. A
        // control still holding the cursor from before a rebuild therefore reads as crDefault.
        for (const auto& [id, entry] : CursorTable())
            if (entry.Cursor.pixmap().cacheKey() == cursor.pixmap().cacheKey()) return id;
        return crDefault;
    default:
        return crDefault;
    }
}

void UnregisterScreenCursor(TCursor id) {
    CursorTable().erase(id);
}
