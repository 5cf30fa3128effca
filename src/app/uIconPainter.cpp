// The icon painter and the image lists of the main window.
#include "app/uIconPainter.h"

#include "model/uColorContrast.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>

#include <algorithm>
#include <unordered_map>

// The icons are packed into the program by the build (rcc --name velm_icons).
int qInitResources_velm_icons();

namespace {
// A TColor keeps red in its lowest byte and blue in its third, the reverse of a QRgb, so 0x0000FF
// is pure red here.
QColor QColorOf(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The inverse of QColorOf; the alpha is dropped.
TColor TColorOf(QColor c) {
    return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
           (static_cast<TColor>(c.blue()) << 16);
}

// Has to run before a ":/" path is opened. The static local makes the registration happen once, at
// the first call.
void EnsureIconResources() {
    static const bool loaded = qInitResources_velm_icons() != 0;
    (void)loaded;
}

// Prefix "TBI", number 0 and size 24 give ":/TBI_0_24".
QString ResourceName(const std::string& prefix, int32_t n, int32_t size) {
    return QString(":/%1_%2_%3").arg(QString::fromStdString(prefix)).arg(n).arg(size);
}

// Alpha times opacity / 100, in integer arithmetic as the old loader did.
QImage Faded(const QImage& source, int32_t opacity) {
    // Not premultiplied, so the alpha can be scaled alone and the colour bytes stay as they are.
    // Alpha 255 at 30 % becomes 76.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), qAlpha(row[x]) * opacity / 100);
    }
    return image;
}

// A point (a, b) of the 16-unit grid on an icon of side w.
QPoint GridPt(int32_t w, int32_t a, int32_t b) {
    // Multiplies before dividing, so the fraction is cut once: on a 20-pixel icon grid 5 falls on
    // pixel 6.
    return QPoint(w * a / 16, w * b / 16);
}

// QRect counts both corners as inside, so one pixel is taken off the far corner: grid 5 to 11 at
// 16 pixels covers pixels 5 to 10.
QRect GridRect(int32_t w, int32_t a1, int32_t b1, int32_t a2, int32_t b2) {
    return QRect(GridPt(w, a1, b1), GridPt(w, a2, b2) - QPoint(1, 1));
}

// The canvas starts as solid key colour, and AddMasked later clears what was not painted. Drawing
// on it must stay without antialiasing: an edge blended with the key no longer equals it and would
// remain as a magenta fringe.
QImage KeyedBitmap(int32_t size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColorOf(IconKeyColor));
    return image;
}

// The layer colour readable on the window colour, never the key.
TColor IconPenColour(TColor c) {
    // The key is tested after the contrast adjustment, as that may itself produce it; a pen in the
    // key colour would be erased by AddMasked.
    TColor adjusted = EnsureContrast(c & 0xFFFFFF, WindowColour());
    return (adjusted & 0xFFFFFF) == IconKeyColor ? 0xC000C0 : adjusted;
}

// Mixes one part of the colour with two parts of white: a channel of 0 becomes 170 and 255 stays
// 255, so the outline stands out from the fill.
TColor IconFillColour(TColor c) {
    const TColor r = ((c & 0xFF) + 510) / 3, g = (((c >> 8) & 0xFF) + 510) / 3,
                 b = (((c >> 16) & 0xFF) + 510) / 3;
    const TColor light = r | (g << 8) | (b << 16);
    return light == IconKeyColor ? 0xF0E0F0 : light;
}

// Paints one layer shape on a keyed canvas of side w. A new colour used here must also enter the
// kind key of PaintIcon, or icons of different looks would share one picture.
void DrawGeometryIcon(QPainter& p, int32_t w, int32_t geometry, TColor c) {
    const QColor pen = QColorOf(IconPenColour(c));
    // 2 pixels at 16 and 3 at 24; the minimum of 1 covers sides below 8.
    const int thick = std::max(1, w / 8);
    p.setPen(QPen(pen, 1));
    p.setBrush(Qt::NoBrush);
    switch (geometry) {
    case 1: // point
        p.setBrush(pen);
        p.drawEllipse(GridRect(w, 5, 5, 11, 11));
        break;
    case 2: { // line
        p.setPen(QPen(pen, thick));
        const QPoint pts[] = {GridPt(w, 1, 13), GridPt(w, 6, 5), GridPt(w, 10, 11), GridPt(w, 15, 3)};
        p.drawPolyline(pts, 4);
        break;
    }
    case 3: { // polygon
        // The polygon alone uses the light fill, which is why PaintIcon computes a fill for shape
        // 3 and puts 0 in the key for the others.
        p.setBrush(QColorOf(IconFillColour(c)));
        const QPoint pts[] = {GridPt(w, 2, 6), GridPt(w, 8, 1), GridPt(w, 14, 5), GridPt(w, 13, 14),
                              GridPt(w, 4, 14)};
        p.drawPolygon(pts, 5);
        break;
    }
    case 4: { // text
        QFont font("Arial");
        font.setBold(true);
        font.setPixelSize(std::max(1, w * 14 / 16));
        // Smoothed glyph edges would blend with the key colour and survive the masking.
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.drawText(QRect(0, 0, w, w), Qt::AlignCenter, "A");
        break;
    }
    case 5: // symbol
        p.setPen(QPen(pen, thick));
        p.drawEllipse(GridRect(w, 2, 2, 14, 14));
        p.drawLine(GridPt(w, 8, 4), GridPt(w, 8, 12));
        p.drawLine(GridPt(w, 4, 8), GridPt(w, 12, 8));
        break;
    default: // any geometry
        p.drawRect(GridRect(w, 1, 1, 15, 15));
        p.drawLine(GridPt(w, 3, 12), GridPt(w, 12, 3));
        // Set after the frame and the diagonal, so that only the dot is filled.
        p.setBrush(pen);
        p.drawEllipse(GridRect(w, 9, 9, 13, 13));
        break;
    }
}

// Adds the lock picture that fits the list, centred on a transparent square when no exact size
// exists.
int32_t AddLockIcon(TImageList& list) {
    EnsureIconResources();
    const int32_t size = LockIconSize(list.Width);
    QImage lock(QString(":/LOCK_%1").arg(size));
    // Without the resource a fully transparent icon is added, so the caller still gets a valid
    // index.
    if (lock.isNull()) return list.AddMasked(KeyedBitmap(list.Width));
    if (size == list.Width) return list.Add(QIcon(QPixmap::fromImage(lock)));
    QImage image(list.Width, list.Height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // A 22-pixel list takes the 20-pixel lock with a margin of 1. In a list narrower than 16 the
    // offset is zero or negative and the lock is cropped.
    p.drawImage((list.Width - lock.width()) / 2, (list.Height - lock.height()) / 2, lock);
    p.end();
    return list.Add(QIcon(QPixmap::fromImage(image)));
}

// Pixels that differ between two images of one size (alpha ignored).
int32_t DifferentPixels(const QImage& a, const QImage& b) {
    // Walks the bounds of the first image, so the caller must have compared the sizes before.
    int32_t n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++n;
    return n;
}

QImage OnWindowColour(const QImage& image) {
    QImage back(image.size(), QImage::Format_RGB32);
    back.fill(QColorOf(WindowColour()));
    QPainter p(&back);
    p.drawImage(0, 0, image);
    return back;
}

// The widget property that holds, as a number, the address of the image list given to a list view.
const char* const StateImagesProperty = "velmCheckBoxImages";

// The colour drawn at alpha over the background.
TColor Over(TColor c, TColor background, int alpha) {
    const auto mix = [alpha](TColor a, TColor b) {
        // Adding 127 rounds to the nearest value instead of down: 255 over 0 at alpha 128 gives
        // 128.
        return (a * TColor(alpha) + b * TColor(255 - alpha) + 127) / 255;
    };
    return mix(c & 0xFF, background & 0xFF) | (mix((c >> 8) & 0xFF, (background >> 8) & 0xFF) << 8) |
           (mix((c >> 16) & 0xFF, (background >> 16) & 0xFF) << 16);
}

// A pixel of an icon drawn for light toolbars, on a dark background: as it is where it keeps 3:1 there
// at its alpha; else its hue's lightness mirrored (a dark outline turns light, as a light theme's
// icon set has it), or lighter still as far as the 3:1 needs; the lightest where none reaches it.
TColor LiftedPixel(TColor c, int alpha, TColor background) {
    // (A little beyond 3:1: the painting of a half-transparent pixel rounds otherwise than here.)
    const auto reaches = [&](TColor x) {
        return ContrastRatio(Over(x, background, alpha), background) >= 3.2;
    };
    if (reaches(c)) return c;
    double h = 0, s = 0, l = 0;
    RgbToHsl(c, h, s, l);
    // The mirrored lightness, but never darker than the colour was: 0.2 starts at 0.8, while 0.7
    // stays at 0.7.
    double lo = std::max(l, 1.0 - l), hi = 1.0;
    if (reaches(HslToColor(h, s, lo))) return HslToColor(h, s, lo);
    if (!reaches(HslToColor(h, s, hi))) return HslToColor(h, s, hi);
    // Bisection for the least lightness that suffices: hi always reaches the contrast and lo never
    // does, so hi is the one returned. Sixteen halvings narrow the range far below one colour
    // step.
    for (int i = 0; i < 16; ++i) {
        const double mid = (lo + hi) / 2;
        (reaches(HslToColor(h, s, mid)) ? hi : lo) = mid;
    }
    return HslToColor(h, s, hi);
}
} // namespace

int32_t TImageList::Add(const QIcon& icon) {
    Icons.push_back(icon);
    return Count() - 1;
}

int32_t TImageList::AddMasked(const QImage& image) {
    QImage masked = image.convertToFormat(QImage::Format_ARGB32);
    // The key in QRgb byte order. The alpha is masked off in the comparison, as pixels converted
    // from an RGB32 image come out opaque.
    const QRgb key = QColorOf(IconKeyColor).rgb() & 0xFFFFFF;
    for (int y = 0; y < masked.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((row[x] & 0xFFFFFF) == key) row[x] = 0;
    }
    return Add(QIcon(QPixmap::fromImage(masked)));
}

QIcon TImageList::Icon(int32_t index) const {
    // An index out of range, such as -1 for no icon, gives a null icon.
    return index >= 0 && index < Count() ? Icons[static_cast<size_t>(index)] : QIcon();
}

QImage TImageList::Image(int32_t index, int32_t size) const {
    // The height follows the list's proportions. The ratio of 1.0 asks for real pixels whatever
    // the screen's scaling, and an icon that holds only smaller pictures returns a smaller image
    // than asked.
    if (index < 0 || index >= Count()) return QImage();
    const int32_t s = size > 0 ? size : Width;
    const QIcon& icon = Icons[static_cast<size_t>(index)];
    // The size asked of a multi-resolution icon is the one it holds; no scaling in between.
    return icon.pixmap(QSize(s, s * Height / std::max(1, Width)), 1.0).toImage();
}

int32_t ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The cast cuts fractions, and the minimum of 1 keeps sizes derived from it from going
    // negative.
    return screen ? std::max(1, static_cast<int32_t>(screen->logicalDotsPerInch())) : 96;
}

int32_t PaintedIconSize(int32_t ppi) {
    // 16 pixels at 96 ppi, 20 at 120 and 24 at 144.
    return 16 * ppi / 96;
}

void PrepareIconList(TImageList& list, int32_t ppi) {
    list.Clear();
    // Painted icons hold a single size, so sizes left by an earlier resource load are dropped.
    list.Resolutions.clear();
    list.Width = list.Height = PaintedIconSize(ppi);
}

void PaintMapMarkers(TImageList& list, int32_t ppi) {
    PrepareIconList(list, ppi);
    const int32_t w = list.Width;
    // The order fixes the indexes: first the grey outlined triangle, then the green filled one.
    for (int i = 0; i < 2; ++i) {
        QImage image = KeyedBitmap(w);
        QPainter p(&image);
        p.setPen(QPen(QColorOf(i == 0 ? 0xC8C8C8 : 0x006000), 1));
        p.setBrush(i == 0 ? QBrush(Qt::NoBrush) : QBrush(QColorOf(0x00B000)));
        const QPoint pts[] = {GridPt(w, 4, 2), GridPt(w, 13, 8), GridPt(w, 4, 14)};
        p.drawPolygon(pts, 3);
        // The painter has to finish before the image is read for masking.
        p.end();
        list.AddMasked(image);
    }
}

int32_t LockIconSize(int32_t listWidth) {
    // Also the answer for a list narrower than 16; a width of 22 gives 20 and one of 40 gives 32.
    int32_t best = 16;
    for (int32_t s : {16, 20, 24, 28, 32})
        if (s <= listWidth) best = s;
    return best;
}

int32_t PaintIcon(TImageList& list, int32_t geometry, TColor color, bool locked) {
    // What the picture is made of: the colours as drawn on the window colour of now.
    const uint32_t shape = locked                           ? 6u
                           : geometry >= 1 && geometry <= 5 ? static_cast<uint32_t>(geometry)
                                                            : 0u;
    // The pen is the colour after the contrast adjustment, so a changed window colour leads to a
    // new picture where it alters the pen. A lock ignores the layer colour, and all locks of one
    // list size share one entry.
    const uint32_t pen = locked ? 0u : IconPenColour(color), fill = shape == 3 ? IconFillColour(color) : 0u;
    const std::array<uint32_t, 5> kind = {static_cast<uint32_t>(list.Width),
                                          static_cast<uint32_t>(list.Height), shape, pen, fill};
    // The known icon still gets an entry of its own, so the index returned is new although the
    // picture is shared.
    if (const auto known = list.PaintedKinds.find(kind); known != list.PaintedKinds.end())
        return list.Add(known->second);
    int32_t index = 0;
    if (locked) {
        index = AddLockIcon(list);
    } else {
        QImage image = KeyedBitmap(list.Width);
        QPainter p(&image);
        DrawGeometryIcon(p, list.Width, geometry, color);
        p.end();
        index = list.AddMasked(image);
    }
    list.PaintedKinds.emplace(kind, list.Icon(index));
    return index;
}

int32_t LoadResourceIcons(TImageList& list, const std::string& prefix, const std::array<int32_t, 3>& sizes,
                          int32_t opacity, bool append) {
    EnsureIconResources();
    // Appending keeps the icons, base size and resolutions already there; the new icons follow the
    // old ones.
    if (!append) {
        list.Clear();
        list.Width = list.Height = sizes[0];
        list.Resolutions.assign(sizes.begin(), sizes.end());
    }
    const TColor background = IconBackgroundColour();
    const bool dark = IsDarkIconBackground();
    int32_t n = 0;
    for (;; ++n) {
        // Only the first size ends the numbering; a picture missing at another size is just left
        // out of its icon.
        if (!QFile::exists(ResourceName(prefix, n, sizes[0]))) break;
        QIcon icon;
        for (int32_t s : sizes) {
            QImage image(ResourceName(prefix, n, s));
            if (image.isNull()) continue;
            // Lifting comes before fading because it weighs the contrast by alpha; faded pixels
            // would all count as faint edge.
            if (dark) image = LiftedIcon(image, background);
            if (opacity < 100) image = Faded(image, opacity);
            icon.addPixmap(QPixmap::fromImage(image));
        }
        list.Add(icon);
    }
    return n;
}

int32_t LoadToolbarIcons(TImageList& list) {
    return LoadResourceIcons(list, "TBI", {24, 36, 48}, 100, false);
}

int32_t LoadDisabledToolbarIcons(TImageList& list) {
    // The same pictures as LoadToolbarIcons in the same order, so one index means the same tool in
    // both lists.
    return LoadResourceIcons(list, "TBI", {24, 36, 48}, 30, false);
}

int32_t LoadMenuIcons(TImageList& list) {
    const int32_t n = LoadResourceIcons(list, "MNI", {16, 24, 32}, 100, false);
    // Appended after the first n, so the faded copy of icon i stands at n + i.
    LoadResourceIcons(list, "MNI", {16, 24, 32}, 30, true);
    return n;
}

TColor WindowColour() {
    return TColorOf(QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
}

bool IsDarkWindowColour() {
    return IsDarkColor(WindowColour());
}

TColor IconBackgroundColour() {
    const QPalette p = QGuiApplication::palette();
    const TColor window = TColorOf(p.color(QPalette::Active, QPalette::Window)),
                 base = TColorOf(p.color(QPalette::Active, QPalette::Base));
    // Lifted icons are lighter than their background, so contrast against the lighter of the two
    // colours holds against the darker one too.
    return RelativeLuminance(window) >= RelativeLuminance(base) ? window : base;
}

bool IsDarkIconBackground() {
    return IsDarkColor(TColorOf(QGuiApplication::palette().color(QPalette::Active, QPalette::Window)));
}

QImage LiftedIcon(const QImage& icon, TColor background) {
    QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    // An icon has few colours of its own; its edges repeat them at a few transparencies.
    std::unordered_map<QRgb, QRgb> lifted;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            // The outline (at least half opaque) as drawn over the background; the faint edge beyond
            // it as its colour would be opaque, so it does not turn into a halo.
            const int alpha = qAlpha(row[x]) >= 128 ? qAlpha(row[x]) : 255;
            // The key carries the alpha used for the contrast, not the pixel's own, so all faint
            // pixels of one colour share one result.
            const QRgb key = (row[x] & 0xFFFFFF) | (QRgb(alpha) << 24);
            auto known = lifted.find(key);
            if (known == lifted.end()) {
                const TColor c = LiftedPixel(TColorOf(QColor(row[x] & 0xFFFFFF)), alpha, background);
                known = lifted.emplace(key, QColorOf(c).rgb() & 0xFFFFFF).first;
            }
            // Only the colour changes; the pixel keeps its own alpha and the edges stay smooth.
            row[x] = (row[x] & 0xFF000000) | known->second;
        }
    }
    return image;
}

std::shared_ptr<TImageList> MakeCheckBoxImages(int32_t width, int32_t height, int32_t ppi) {
    auto list = std::make_shared<TImageList>();
    list->Width = width;
    list->Height = height;
    QStyle* style = QApplication::style();
    // The style's indicator width is scaled from 96 ppi; without a usable value 13 pixels at 96
    // ppi stand in. The box is then limited to the image.
    int side = style ? style->pixelMetric(QStyle::PM_IndicatorWidth) * ppi / 96 : 0;
    if (side <= 0) side = 13 * ppi / 96;
    const int w = std::min(side, width), h = std::min(side, height);
    // Unchecked becomes index 0 and checked index 1, which the checks and DrawCheckBoxPair rely
    // on.
    for (QStyle::StateFlag state : {QStyle::State_Off, QStyle::State_On}) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(QColorOf(WindowColour()));
        if (style) {
            QPainter p(&image);
            QStyleOptionButton option;
            option.rect = QRect((width - w) / 2, (height - h) / 2, w, h);
            option.state = QStyle::State_Enabled | state;
            option.palette = QGuiApplication::palette();
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p);
        }
        list->Add(QIcon(QPixmap::fromImage(image)));
    }
    return list;
}

void InstallThemedCheckBoxes(QTreeWidget* list, std::shared_ptr<TImageList>& installed) {
    if (!list || !IsDarkWindowColour()) return;
    const auto current = list->property(StateImagesProperty).value<quintptr>();
    // The list view still carries the installed images, so repeated calls cost little and do not
    // repaint.
    if (installed && current == reinterpret_cast<quintptr>(installed.get())) return;
    int32_t size = list->iconSize().width();
    // An icon size unset or too small for a box is replaced by 16 pixels scaled to the widget's
    // DPI.
    if (size < 8 || list->iconSize().height() < 8) size = 16 * list->logicalDpiX() / 96;
    installed = MakeCheckBoxImages(size, size, list->logicalDpiX());
    // The address serves only for comparison; the caller's shared pointer keeps the images alive.
    list->setProperty(StateImagesProperty, QVariant::fromValue(reinterpret_cast<quintptr>(installed.get())));
    list->viewport()->update();
}

bool CheckBoxImagesLookRight(const TImageList* images) {
    if (!images || images->Count() != 2 || images->Width < 8 || images->Height < 8) return false;
    const QImage off = OnWindowColour(images->Image(0)), on = OnWindowColour(images->Image(1));
    if (off.size() != on.size() || off.width() < 8 || off.height() < 8) return false;
    QImage window(off.size(), QImage::Format_RGB32);
    window.fill(QColorOf(WindowColour()));
    // The two states must differ from each other, and the unchecked box from the bare window
    // colour, so a style that drew nothing fails.
    return DifferentPixels(off, on) >= 4 && DifferentPixels(off, window) >= 8;
}

bool ThemedCheckBoxesOk(QTreeWidget* list, const TImageList* installed) {
    if (!list) return false;
    if (IsDarkWindowColour())
        return installed &&
               list->property(StateImagesProperty).value<quintptr>() ==
                   reinterpret_cast<quintptr>(installed) &&
               CheckBoxImagesLookRight(installed);
    // Under a light window colour no images may be installed; a temporary pair shows whether the
    // style draws its boxes visibly.
    const int32_t size = PaintedIconSize(list->logicalDpiX());
    return !installed && CheckBoxImagesLookRight(MakeCheckBoxImages(size, size, list->logicalDpiX()).get());
}

void DrawCheckBoxPair(QPainter& canvas, int32_t x, int32_t y, int32_t size) {
    const auto images = MakeCheckBoxImages(size, size, ScreenPixelsPerInch());
    canvas.drawImage(x, y, images->Image(0));
    // The checked box stands 4 pixels to the right of the unchecked one.
    canvas.drawImage(x + size + 4, y, images->Image(1));
}
