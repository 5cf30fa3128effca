/*
 * Sets up the painter and turns styles given in template terms into what the canvas is drawn with:
 * a layer's colour becomes the colour of the current mode, and millimetres become a pen width in
 * pixels. Colour requests run through ModeColor, which adapts them to the background by way of two
 * caches. SetPen leaves an integer and a fractional width behind, and StrokeWidth later chooses
 * between them. The scope classes start a state in their constructor and end it in their
 * destructor. Beside these stand the edge set and the free routines for sorting, edge keys and
 * alpha recovery, which need no painter.
 */
#include "render/uMapPainter.h"

#include "model/uColorContrast.h"
#include "model/uText.h"
#include "render/uLabelPlacement.h"
#include "render/uSvgCanvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

// TSegKeySet takes the low bits of this value as the slot, so the shifts must carry the high bits
// down, or keys would crowd into the same slots.
size_t TSegKeyHash::operator()(const TSegKey& k) const noexcept {
    uint64_t h = uint64_t(uint32_t(k.Style)) * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(k.X1) * 0xC2B2AE3D27D4EB4Full;
    h ^= uint64_t(k.Y1) * 0x165667B19E3779F9ull;
    h ^= uint64_t(k.X2) * 0xD6E8FEB86659FD93ull;
    h ^= uint64_t(k.Y2) * 0xFF51AFD7ED558CCDull;
    // Coordinates in millimetres share their low bits; the finaliser spreads them.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return size_t(h ^ (h >> 33));
}

// The table grows before it would be more than half full, so a free slot is always left and the
// probing loops here and in contains come to an end. The capacity stays a power of two, which the
// mask relies on. A duplicate returns false and leaves Count alone.
bool TSegKeySet::insert(const TSegKey& key) {
    if ((Count + 1) * 2 > Keys.size()) Grow(std::max<size_t>(64, Keys.size() * 2));
    const size_t mask = Keys.size() - 1;
    for (size_t i = TSegKeyHash()(key) & mask;; i = (i + 1) & mask) {
        if (!Used[i]) {
            Used[i] = 1;
            Keys[i] = key;
            ++Count;
            return true;
        }
        if (Keys[i] == key) return false;
    }
}

bool TSegKeySet::contains(const TSegKey& key) const {
    // An empty table has no slot to probe, and its mask would wrap round to the largest size_t.
    if (Keys.empty()) return false;
    const size_t mask = Keys.size() - 1;
    for (size_t i = TSegKeyHash()(key) & mask; Used[i]; i = (i + 1) & mask)
        if (Keys[i] == key) return true;
    return false;
}

// The slots stay allocated for the next pass; stale keys do no harm because Used alone decides
// whether a slot counts.
void TSegKeySet::clear() {
    std::fill(Used.begin(), Used.end(), uint8_t(0));
    Count = 0;
}

// Room for n keys at no more than half load: n = 100 doubles 64 to 128 and then to 256. It does
// not shrink the table.
void TSegKeySet::reserve(size_t n) {
    size_t capacity = 64;
    while (capacity < n * 2) capacity *= 2;
    if (capacity > Keys.size()) Grow(capacity);
}

void TSegKeySet::Grow(size_t capacity) {
    std::vector<TSegKey> keys = std::move(Keys);
    std::vector<uint8_t> used = std::move(Used);
    Keys.assign(capacity, TSegKey{});
    Used.assign(capacity, 0);
    Count = 0;
    // The mask has changed, so each key needs a new slot. These inserts do not grow the table
    // again, as both callers pass a capacity with room for the keys held.
    for (size_t i = 0; i < keys.size(); ++i)
        if (used[i]) insert(keys[i]);
}

TMapPainter::TMapPainter(QPainter& canvas, TViewport& viewport) : Canvas(&canvas), Viewport(&viewport) {
    ClipRect = {-50, -50, viewport.ClientWidth + 50, viewport.ClientHeight + 50};
    PointLabelStyle.font = "Arial";
    // The canvas is drawn aliased, as the device contexts the styles were designed on.
    Canvas->setRenderHint(QPainter::Antialiasing, false);
    Canvas->setRenderHint(QPainter::TextAntialiasing, true);
    Canvas->setBrush(Qt::NoBrush);
}

TMapPainter::~TMapPainter() {
    ClearLayerLists();
}

// ---- scoped set-ups

TMapPainter::TFillRasterScope::TFillRasterScope(TMapPainter& painter, bool begin)
    : P(painter), Unwinding(std::uncaught_exceptions()) {
    if (begin) P.BeginFillRaster();
}

TMapPainter::TFillRasterScope::~TFillRasterScope() noexcept(false) {
    // The same count as at the start means the scope ended normally, and a failure of
    // EndFillRaster may then reach the caller.
    if (std::uncaught_exceptions() == Unwinding) {
        P.EndFillRaster();
        return;
    }
    // A second exception while one unwinds would end the program; the first one is the report.
    try {
        P.EndFillRaster();
    } catch (...) {
    }
}

TMapPainter::TViewRotationScope::TViewRotationScope(TViewport& viewport, double rotation)
    : V(viewport), Saved(viewport.Rotation) {
    V.SetRotation(rotation);
}

TMapPainter::TViewRotationScope::~TViewRotationScope() {
    V.SetRotation(Saved);
}

// Scopes must not be nested: the destructor switches the window off and does not restore an
// earlier one.
TMapPainter::TSegWindowScope::TSegWindowScope(TMapPainter& painter, double from, double to) : P(painter) {
    P.SegWindowOn = true;
    P.SegWindowFrom = from;
    P.SegWindowTo = to;
}

void TMapPainter::ClearLayerLists() {
    LayerLists.clear();
    ListsDoc = nullptr;
    LayerOrder.clear();
}

const TLineType* TMapPainter::LineTypeOf(const std::string& name) {
    const TTemplate* tmpl = CurrentTemplate();
    if (!tmpl || name.empty()) return nullptr;
    // Consecutive objects mostly share a line type: the last answer is kept.
    if (tmpl != LtCacheTemplate || name != LtCacheName) {
        // A name that is not found is remembered too, as a null answer.
        LtCacheTemplate = tmpl;
        LtCacheName = name;
        LtCache = tmpl->LineTypeByName(name);
    }
    return LtCache;
}

TTemplate* TMapPainter::CurrentTemplate() const {
    if (Template) return Template;
    return Doc ? Doc->Template.get() : nullptr;
}

TScreenPtArray TMapPainter::MapToScreenArray(const TPtArray& points) const {
    TScreenPtArray out(points.size());
    for (size_t i = 0; i < points.size(); ++i) out[i] = Viewport->MapToScreen(points[i]);
    return out;
}

TSvgCanvas* TMapPainter::SvgCanvas() const {
    return dynamic_cast<TSvgCanvas*>(Canvas->device());
}

double TMapPainter::LabelAngleOffset() const {
    return FixedLabelAngleOn ? FixedLabelAngle - Viewport->Rotation : 0;
}

// ---- colours

TColor BlendColor(TColor a, TColor b, double t) {
    a &= 0xFFFFFF;
    b &= 0xFFFFFF;
    TColor out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        // With t = 0.6 a channel going from 0 to 255 becomes 153. The clamp matters for t outside
        // 0 to 1.
        const int64_t c = std::clamp<int64_t>(RoundHalfEven(ca + (cb - ca) * t), 0, 255);
        out |= TColor(c) << shift;
    }
    return out;
}

TColor TMapPainter::ContrastColor(TColor color, bool isFill) {
    // The caches are keyed by colour alone, so their answers hold for one background. ContrastBg
    // starts outside the 24-bit colours, which makes the first call clear them as well.
    if (int32_t(Background) != ContrastBg) {
        StrokeContrast.clear();
        FillContrast.clear();
        ContrastBg = int32_t(Background);
    }
    auto& cache = isFill ? FillContrast : StrokeContrast;
    if (auto it = cache.find(color); it != cache.end()) return it->second;
    const TColor v = isFill ? EnsureFillContrast(color, Background) : EnsureContrast(color, Background);
    cache.emplace(color, v);
    return v;
}

// The colour mode's colour (print colours take printColor), then the other-map fading.
TColor TMapPainter::ModeColor(TColor color, TColor printColor, bool fill) {
    TColor c;
    switch (ColorMode) {
    case 1:
        c = printColor;
        break;
    case 2:
        c = GrayOf(color);
        break;
    case 3:
        // Black is returned before the fading, so Dimmed has no effect in this mode.
        return 0;
    default:
        c = ContrastOn ? ContrastColor(color, fill) : color;
        break;
    }
    return Dimmed ? BlendColor(c, Background, 0.6) : c;
}

TColor TMapPainter::ResolveStrokeColor(const TLayerDef* layer, TColor color) {
    color &= 0xFFFFFF;
    return ModeColor(color, layer ? TColor(layer->printColor) & 0xFFFFFF : 0, false);
}

TColor TMapPainter::StrokeColor(TColor color) {
    return ResolveStrokeColor(CurLayer, color);
}

TColor TMapPainter::FillColor(TColor color) {
    color &= 0xFFFFFF;
    // A negative fillPrintColor means none is set, and the fill then prints in its own colour; a
    // stroke without a layer prints black instead.
    const bool ownPrint = CurLayer && CurLayer->fillPrintColor >= 0;
    return ModeColor(color, ownPrint ? TColor(CurLayer->fillPrintColor) & 0xFFFFFF : color, true);
}

// ---- pens

int32_t TMapPainter::PenPixels(double mm) const {
    // With ScaleLineWidths off, 0.5 mm at 96 dpi is 1.89 and gives 2 pixels. The result is at
    // least 1 and at most 50, or 50 times SizeFactor when that is above 1.
    const double exact = ScaleLineWidths ? Viewport->MmToPixels(mm) : mm * Viewport->Dpi / 25.4;
    int32_t px =
        std::max<int32_t>(1, static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(exact), -1, 1 << 30)));
    const float limit = 50.0f * std::max<float>(float(SizeFactor), 1.0f);
    if (float(px) > limit) px = SizeFactor >= 1 ? static_cast<int32_t>(RoundHalfEven(50 * SizeFactor)) : 50;
    return px;
}

double TMapPainter::SetPen(TColor color, double mm) {
    PenWidthI = PenPixels(mm);
    QPen pen(QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)));
    pen.setWidth(PenWidthI);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    Canvas->setPen(pen);
    const double exact = ScaleLineWidths ? Viewport->MmToPixels(mm) : mm * Viewport->Dpi / 25.4;
    float f = std::max<float>(float(exact), 1.0f);
    // Keeps the fractional width near the pen's own when PenPixels has cut it: an exact 80 limited
    // to 50 becomes 50.5.
    f = std::min<float>(f, float(PenWidthI) + 0.5f);
    PenWidthF = f;
    return PenWidthF;
}

double TMapPainter::StrokeWidth() const {
    const int w = Canvas->pen().width();
    // A differing width means the pen was set by other means than SetPen, so PenWidthF does not
    // belong to it.
    return w == PenWidthI ? PenWidthF : std::max(w, 1);
}

double TMapPainter::PixelsToMm(double px) const {
    if (!ScaleLineWidths) return px * 25.4 / Viewport->Dpi;
    return px / std::max(Viewport->MmToPixels(1), 0.000001);
}

// ---- ordering routines

std::vector<int32_t> StableSortIndices(const std::vector<double>& keys) {
    // Sorted runs of 1, 2, 4 and so on are merged from a into b, and the two are swapped after
    // each round. The strict comparison takes the left run on a tie, which keeps the sort stable:
    // keys 3, 1, 1 give 1, 2, 0.
    const size_t n = keys.size();
    std::vector<int32_t> a(n), b(n);
    for (size_t i = 0; i < n; ++i) a[i] = static_cast<int32_t>(i);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) b[k++] = keys[size_t(a[j])] < keys[size_t(a[i])] ? a[j++] : a[i++];
            while (i < mid) b[k++] = a[i++];
            while (j < hi) b[k++] = a[j++];
        }
        a.swap(b);
    }
    return a;
}

std::vector<int32_t> LayerDrawingOrder(const TTemplate* tmpl) {
    const int32_t n = tmpl ? static_cast<int32_t>(tmpl->Layers.size()) : 0;
    std::vector<int32_t> start;
    std::vector<double> keys;
    // The indexes go in descending, so among layers of equal drawLevel the later one comes first
    // in the order. Levels 3 and 5 give 2, 0, 1; levels 5 and 5 give 2, 1, 0. Without a template
    // the order is just 0.
    for (int32_t i = n; i >= 0; --i) {
        start.push_back(i);
        keys.push_back(i == n ? -1e18 : double(tmpl->Layers[size_t(i)]->drawLevel));
    }
    std::vector<int32_t> order;
    for (int32_t k : StableSortIndices(keys)) order.push_back(start[size_t(k)]);
    return order;
}

TSegKey MakeSegKey(int32_t style, TPt p1, TPt p2) {
    int64_t x1 = RoundHalfEven(p1.X * 1000), y1 = RoundHalfEven(p1.Y * 1000);
    int64_t x2 = RoundHalfEven(p2.X * 1000), y2 = RoundHalfEven(p2.Y * 1000);
    // The smaller end goes first, so both directions of an edge give one key: (2, 0) to (1, 5) is
    // stored as 1000, 5000, 2000, 0. Ends that round to the same thousandth count as equal.
    if (x2 < x1 || (x2 == x1 && y2 < y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    return {style, x1, y1, x2, y2};
}

void AlphaFromBlackWhite(uint32_t* onWhite, const uint32_t* onBlack, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t w = onWhite[i], b = onBlack[i];
        int32_t sum = 0;
        int32_t bc[3];
        for (int32_t c = 0; c < 3; ++c) {
            const int32_t wc = int32_t((w >> (8 * c)) & 0xFF);
            bc[c] = int32_t((b >> (8 * c)) & 0xFF);
            sum += 255 - std::clamp(wc - bc[c], 0, 255);
        }
        // Over white a channel exceeds its value over black by 255 minus alpha, so sum holds alpha
        // three times and adding 1 rounds the mean to the nearest. A channel of 227 over white and
        // 100 over black gives alpha 128.
        const int32_t alpha = (sum + 1) / 3;
        // A fully transparent pixel has no colour to recover, and the division below needs a
        // non-zero alpha.
        if (alpha == 0) {
            onWhite[i] = 0;
            continue;
        }
        uint32_t px = uint32_t(alpha) << 24;
        // The value over black is the colour already multiplied by alpha; dividing restores it, so
        // 100 at alpha 128 becomes 199. Rounding can push it past 255, hence the min.
        for (int32_t c = 0; c < 3; ++c)
            px |= uint32_t(std::min(255, (bc[c] * 255 + alpha / 2) / alpha)) << (8 * c);
        onWhite[i] = px;
    }
}
