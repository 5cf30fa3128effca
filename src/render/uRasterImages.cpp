// TMapPainter: raster images, TIN shading and the web-map background of the painter, on its three kinds of
// target: the fill raster, a vector target (SVG or metafile: pixel content becomes one placed
// image per group) and any other canvas (TIN shading as filled polygons).
#include "render/uMapPainter.h"

#include "raster/uRasterCache.h"
#include "raster/uWebMapRender.h"
#include "render/uEmfCanvas.h"
#include "render/uSvgCanvas.h"
#include "surface/uTinShade.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

namespace {
// The clamp to plus or minus 2^30 comes before the narrowing cast, so a huge coordinate saturates
// instead of overflowing int32_t.
inline int32_t Rnd(double v) {
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(v), -(1 << 30), 1 << 30));
}

// TColor (0x00BBGGRR) and 0x00RRGGBB into each other.
inline uint32_t SwapRB(uint32_t c) {
    // Green stays and the outer bytes trade places: 0x112233 becomes 0x332211. The top byte is
    // dropped, so a second call restores any 24-bit colour.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The order is left, top, right, bottom, with right and bottom exclusive; a rect of zero width or
// height is empty.
bool RectEmpty(const TClipRect& r) {
    return r[2] <= r[0] || r[3] <= r[1];
}

// Turns a floating-point extent into whole client pixels, rounded outwards so that partly covered
// pixels are included: 10.2 .. 20.1 becomes 10 .. 21.
TClipRect BoxToClientRect(double minX, double minY, double maxX, double maxY, int32_t w, int32_t h) {
    // The negated tests also catch NaN and the MaxDouble / -MaxDouble start values that remain
    // when no point was added.
    if (!(minX <= maxX) || !(minY <= maxY)) return {0, 0, 0, 0};
    // The clamp works on doubles before the cast, so far-off coordinates can't overflow. A box
    // wholly beyond an edge collapses onto it and counts as empty, for instance w .. w on the
    // right.
    return {static_cast<int32_t>(std::clamp(std::floor(minX), 0.0, double(w))),
            static_cast<int32_t>(std::clamp(std::floor(minY), 0.0, double(h))),
            static_cast<int32_t>(std::clamp(std::ceil(maxX), 0.0, double(w))),
            static_cast<int32_t>(std::clamp(std::ceil(maxY), 0.0, double(h)))};
}

// The QImage refers to the caller's pixels without copying them, so they must outlive it. Rows are
// taken as tightly packed, width * 4 bytes each.
QImage WrapPixels(const uint32_t* pixels, int32_t width, int32_t height) {
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_ARGB32);
}

// The loader's own message is used just for a failed image that has one. A null image, one still
// loading and a failure without text all get the time-out message.
std::string RasterMissingText(const TRasterImage* img, const std::string& path) {
    if (img && img->GetState() == rsFailed && !img->ErrorText.empty()) return img->ErrorText;
    return "A raszterkép nem töltődött be időben: " + path;
}
} // namespace

// RasterFills takes precedence: while it is on, this is false even for an SVG canvas.
bool TMapPainter::IsVectorOutput() const {
    return !RasterFills && (SvgCanvas() || BlendWithWhite);
}

TMissingSource IncompleteWebMapSource(const TWebMapDef& def) {
    const std::string name = def.Name.empty() ? def.Id : def.Name;
    return {name, "A háttértérkép nem töltődött le teljesen: " + name};
}

// An equal note is stored once. This matters because RenderRasterGroup may draw the same rasters
// twice for SVG, and a missing one would be reported on both passes.
void TMapPainter::NoteMissingSource(const std::string& source, const std::string& text) {
    const TMissingSource m{source, text};
    if (std::find(MissingSources.begin(), MissingSources.end(), m) == MissingSources.end())
        MissingSources.push_back(m);
}

// ---- raster objects

void TMapPainter::DrawRasters(TMapDoc* doc) {
    // A canvas that is neither raster-filled nor vector output gets no raster images at all.
    if (HideRasters || (!RasterFills && !IsVectorOutput())) return;
    Doc = doc;
    const TTemplate* tmpl = doc->Template.get();
    if (!tmpl) return;
    const std::vector<int32_t> order = LayerDrawingOrder(tmpl);
    std::vector<int32_t> position(order.size(), 0);
    // Inverts the drawing order, which must be a permutation of the layer indexes: order {2, 0, 1}
    // gives position {1, 2, 0}, so layer 2 is drawn first.
    for (size_t i = 0; i < order.size(); ++i) position[size_t(order[i])] = static_cast<int32_t>(i);
    const TBBox view = Viewport->VisibleRect();
    struct TItem {
        TRasterEnt* Raster;
        int32_t Order, LayerPos;
    };
    std::vector<TItem> items;
    for (const auto& obj : doc->Objects) {
        auto* raster = dynamic_cast<TRasterEnt*>(obj.get());
        if (!raster) continue;
        const int32_t li = tmpl->LayerIndexByNo(raster->Layer);
        if (li < 0 || !LayerShown(tmpl->Layers[size_t(li)].get())) continue;
        const TBBox box = doc->ObjectBounds(raster);
        // Objects without extent or outside the view are dropped here, before any image is
        // requested from the cache.
        if (BoxIsEmpty(box) || !BoxesIntersect(box, view)) continue;
        items.push_back({raster, raster->Order, position[size_t(li)]});
    }
    // Insertion sort: stable, so document order decides last.
    for (size_t i = 1; i < items.size(); ++i) {
        // The object's own Order decides first and its layer's position breaks ties. The strict
        // comparisons leave full ties where they are.
        const TItem x = items[i];
        size_t j = i;
        for (; j > 0 && (x.Order < items[j - 1].Order ||
                         (x.Order == items[j - 1].Order && x.LayerPos < items[j - 1].LayerPos));
             --j)
            items[j] = items[j - 1];
        items[j] = x;
    }
    // Vector output just queues the objects; FlushPendingRasters renders them later. The queue
    // holds raw pointers, so the document must keep these objects alive until then.
    if (IsVectorOutput()) {
        for (const TItem& it : items) RasterObjs.push_back(it.Raster);
        return;
    }
    // The scope object lives until the function returns and so spans the whole loop.
    // DrawRasterImage needs RasterMode and FillRaster to be set to blit directly.
    TFillRasterScope fillRaster(*this, true);
    for (const TItem& it : items) DrawRasterImage(it.Raster);
}

// Builds the inverse map from target pixels to image pixels, requests just the part of the image
// that is visible, and blits it into the fill raster or, for vector output, into the buffer that
// RenderRasterGroup has prepared.
void TMapPainter::DrawRasterImage(TRasterEnt* raster) {
    // Both sizes are divisors below.
    if (raster->W <= 0 || raster->H <= 0) return;
    TRasterImage* img = RasterCache().RequestImage(raster->Path);
    // Complete output waits for the loader up to RasterWaitMs. Otherwise an image that isn't ready
    // is skipped without a note.
    if (img && CompleteOutput) img->WaitReady(RasterWaitMs);
    if (!img || img->GetState() != rsReady) {
        if (CompleteOutput) NoteMissingSource(raster->Path, RasterMissingText(img, raster->Path));
        return;
    }
    // Three corners fix the affine placement: the origin, the end of the pixel row and the end of
    // the pixel column. Dividing by W and H gives the screen step per raster unit along each axis.
    const TScreenPt p0 = Viewport->MapToScreen(raster->PixelToMap(0, 0));
    const TScreenPt p1 = Viewport->MapToScreen(raster->PixelToMap(raster->W, 0));
    const TScreenPt p3 = Viewport->MapToScreen(raster->PixelToMap(0, raster->H));
    const double axX = (p1.X - p0.X) / raster->W, axY = (p1.Y - p0.Y) / raster->W;
    const double ayX = (p3.X - p0.X) / raster->H, ayY = (p3.Y - p0.Y) / raster->H;
    const double det = axX * ayY - ayX * axY;
    // Rejects a raster collapsed to a line or a point before the division by det; the negated form
    // rejects NaN too.
    if (!(std::fabs(det) >= 1e-18)) return;
    TBlitAffine inv;
    // Inverts the placement, so that a screen point yields a raster position. With a scale of 2
    // and the origin at (10, 20), det is 4, A and E are 0.5, C is -5 and F is -10, so screen x 14
    // falls on raster x 2.
    inv.A = ayY / det;
    inv.B = -ayX / det;
    inv.C = -(inv.A * p0.X + inv.B * p0.Y);
    inv.D = -axY / det;
    inv.E = axX / det;
    inv.F = -(inv.D * p0.X + inv.E * p0.Y);

    double minX = MaxDouble, minY = MaxDouble, maxX = -MaxDouble, maxY = -MaxDouble;
    const double cw = Viewport->ClientWidth, ch = Viewport->ClientHeight;
    // The client corners taken back into raster units bound the visible part. For a rotated raster
    // this box is larger than what is really seen, which costs some pixels but loses none.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {cw, 0.0}, {cw, ch}, {0.0, ch}}) {
        const double u = inv.A * x + inv.B * y + inv.C, v = inv.D * x + inv.E * y + inv.F;
        minX = std::min(minX, u);
        maxX = std::max(maxX, u);
        minY = std::min(minY, v);
        maxY = std::max(maxY, v);
    }
    if (maxX < 0 || maxY < 0 || minX > raster->W || minY > raster->H) return;

    // The columns of the inverse are the raster movement per screen step in x and in y; the larger
    // one is the number of raster units per target pixel.
    double g = std::max(std::hypot(inv.A, inv.D), std::hypot(inv.B, inv.E));
    const bool buffered = IsVectorOutput() && !RasterMode;
    // A buffer pixel covers 1 / BufScale screen pixels. At scale 0.5 it spans two, so g doubles
    // and a coarser view is asked for.
    if (buffered && BufScale > 0) g /= BufScale;
    // W and H of the object may differ from the size of the decoded image; kx and ky convert
    // raster units into image pixels.
    const double kx = double(img->Width) / raster->W, ky = double(img->Height) / raster->H;
    // Clamping to 1e9 keeps the cast defined and leaves room in int32_t for the margins added
    // below.
    const auto cut = [](double v) { return static_cast<int32_t>(std::clamp(v, -1e9, 1e9)); };
    // The window is widened by one pixel before and two after the visible range. At the left or
    // top edge it therefore starts at -1, so the requested window can reach past the image.
    const int32_t x0 = cut(std::floor(std::max(0.0, minX) * kx)) - 1;
    const int32_t x1 = cut(std::ceil(std::min(double(raster->W), maxX) * kx)) + 2;
    const int32_t y0 = cut(std::floor(std::max(0.0, minY) * ky)) - 1;
    const int32_t y1 = cut(std::ceil(std::min(double(raster->H), maxY) * ky)) + 2;
    TRasterView view;
    // A window's paint never waits for decoding: a stand-in shows until the loader's notice.
    if (!img->AcquireView(x0, y0, x1, y1, std::max(kx, ky) * g, view, CompleteOutput)) return;
    // The lower bound of 1 keeps the divisions below valid whatever factor the view reports.
    const double f = std::max(1, view.Factor);
    // Retargets the inverse from raster units to pixels of the view: scale to image pixels,
    // subtract the window's origin, divide by the reduction. With kx 2, view.X 100 and factor 4,
    // raster x 150 is image x 300 and view x 50.
    inv.A *= kx / f;
    inv.B *= kx / f;
    inv.C = (inv.C * kx - view.X) / f;
    inv.D *= ky / f;
    inv.E *= ky / f;
    inv.F = (inv.F * ky - view.Y) / f;

    TBlitOptions options;
    // Opacity is a percentage: 40 becomes 102 and 100 becomes 255. The clamp holds values outside
    // 0 .. 100 within a byte.
    options.Opacity = std::clamp(Rnd(raster->Opacity * 2.55), 0, 255);
    options.Grey = ColorMode == 2 || ColorMode == 3;
    // A negative TransColor means that no colour is keyed out, and the option keeps its default.
    if (raster->TransColor >= 0)
        options.TransparentColor = uint32_t(raster->TransColor) & 0xFFFFFF; // both $RRGGBB
    options.Tolerance = raster->TransTol;
    options.Smooth = SmoothRasters || CompleteOutput;

    if (RasterMode && FillRaster) {
        if (!raster->ClipRings.empty()) {
            const TScreenRings rings = RasterClipRingsToScreen(raster, 1, {0, 0});
            // The mask is even-odd, so a ring inside another cuts a hole. It must have exactly the
            // size of the target, here the fill raster.
            BuildRingMask(rings, static_cast<int32_t>(rings.size()) - 1, FillRaster->Width,
                          FillRaster->Height, ClipMask);
            // The option points into the ClipMask member, which must not be rebuilt before the
            // blit is done.
            options.Mask = ClipMask.data();
        }
        FillRaster->BlitAffine(view.Pixels, view.Width, view.Height, view.Stride, inv, options);
    } else if (buffered) {
        BlitRasterToBuffer(raster, view, inv, options);
    }
}

// Moves the inverse map from screen pixels to buffer pixels and blits into ImageBuf. The buffer's
// size, origin and scale are members set by RenderRasterGroup.
void TMapPainter::BlitRasterToBuffer(const TRasterEnt* raster, const TRasterView& view,
                                     const TBlitAffine& inverse, TBlitOptions options) {
    // Outside RenderRasterGroup the buffer is empty and there is nothing to draw into.
    if (ImageBuf.empty() || BufScale <= 0) return;
    const double s = BufScale, ox = BufOriginX, oy = BufOriginY;
    TBlitAffine m;
    // Buffer position b is screen position origin + b / s, put into the inverse map. With s 0.5,
    // ox 100, A 1 and B and C 0, this gives A 2 and C 100: buffer x 10 is screen x 120.
    m.A = inverse.A / s;
    m.B = inverse.B / s;
    m.C = inverse.A * ox + inverse.B * oy + inverse.C;
    m.D = inverse.D / s;
    m.E = inverse.E / s;
    m.F = inverse.D * ox + inverse.E * oy + inverse.F;
    if (!raster->ClipRings.empty()) {
        const TScreenRings rings = RasterClipRingsToScreen(raster, s, {ox, oy});
        BuildRingMask(rings, static_cast<int32_t>(rings.size()) - 1, BufWidth, BufHeight, ClipMask);
        options.Mask = ClipMask.data();
    } else {
        options.Mask = nullptr;
    }
    BlitAffine(ImageBuf.data(), BufWidth, BufHeight, view.Pixels, view.Width, view.Height, view.Stride, m,
               options);
    // Records that a blit was made, not that it changed a pixel. Without it RenderRasterGroup
    // places no image.
    BufDrawn = true;
}

// A clipped raster is bounded by its clip rings instead of its corners, so hidden parts neither
// enlarge the image nor cause needless merging in FlushPendingRasters.
TClipRect TMapPainter::RasterScreenRect(const TRasterEnt* raster) const {
    double minX = MaxDouble, minY = MaxDouble, maxX = -MaxDouble, maxY = -MaxDouble;
    auto add = [&](TPt p) {
        const TScreenPt s = Viewport->MapToScreen(p);
        minX = std::min(minX, s.X);
        maxX = std::max(maxX, s.X);
        minY = std::min(minY, s.Y);
        maxY = std::max(maxY, s.Y);
    };
    if (!raster->ClipRings.empty()) {
        for (size_t i = 0; i < raster->ClipRings.size(); ++i)
            for (const TPt& p : raster->ClipRingMap(static_cast<int32_t>(i))) add(p);
    } else {
        for (int32_t i = 0; i < 4; ++i) add(raster->CornerMapPoint(i));
    }
    return BoxToClientRect(minX, minY, maxX, maxY, Viewport->ClientWidth, Viewport->ClientHeight);
}

// The origin is subtracted before scaling, so it is given in screen pixels. The fill raster passes
// scale 1 and origin (0, 0); the buffer passes its own values.
TScreenRings TMapPainter::RasterClipRingsToScreen(const TRasterEnt* raster, double scale,
                                                  TScreenPt origin) const {
    TScreenRings rings;
    for (size_t i = 0; i < raster->ClipRings.size(); ++i) {
        TScreenPtArray ring;
        for (const TPt& p : raster->ClipRingMap(static_cast<int32_t>(i))) {
            const TScreenPt s = Viewport->MapToScreen(p);
            ring.push_back({(s.X - origin.X) * scale, (s.Y - origin.Y) * scale});
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

// Gathers queued rasters with overlapping screen rects into groups, and each group becomes one
// image. Within a group the rasters blend in the buffer in drawing order; separate ones keep small
// images of their own.
void TMapPainter::FlushPendingRasters() {
    if (RasterObjs.empty()) return;
    const size_t n = RasterObjs.size();
    std::vector<TClipRect> rects(n);
    std::vector<std::vector<size_t>> members(n);
    std::vector<bool> leader(n, true);
    for (size_t i = 0; i < n; ++i) {
        rects[i] = RasterScreenRect(RasterObjs[i]);
        members[i] = {i};
    }
    // The comparisons are strict, so rects that merely touch, such as 0 .. 10 and 10 .. 20, stay
    // separate.
    auto overlap = [](const TClipRect& a, const TClipRect& b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    // A merged rect can reach one that was passed over before, so passes repeat until nothing
    // changes. With 0 .. 10, 20 .. 30 and 8 .. 22, the first takes in the third, and the grown 0
    // .. 30 meets the second on the next pass. Each merge retires a leader, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < n; ++i) {
            if (!leader[i] || RectEmpty(rects[i])) continue;
            for (size_t j = i + 1; j < n; ++j) {
                if (!leader[j] || RectEmpty(rects[j]) || !overlap(rects[i], rects[j])) continue;
                rects[i] = {std::min(rects[i][0], rects[j][0]), std::min(rects[i][1], rects[j][1]),
                            std::max(rects[i][2], rects[j][2]), std::max(rects[i][3], rects[j][3])};
                members[i].insert(members[i].end(), members[j].begin(), members[j].end());
                members[j].clear();
                leader[j] = false;
                changed = true;
            }
        }
    }
    std::vector<TRasterEnt*> pending;
    // Empties the queue before rendering, so another flush won't draw the same rasters again.
    pending.swap(RasterObjs);
    // The remaining non-empty rects no longer overlap, so the order in which the groups are placed
    // doesn't affect the picture.
    for (size_t i = 0; i < n; ++i) {
        if (!leader[i] || RectEmpty(rects[i])) continue;
        // Merging appends indexes out of sequence, {0, 2, 1} in the case above; sorting restores
        // the drawing order.
        std::sort(members[i].begin(), members[i].end()); // pending order
        std::vector<TRasterEnt*> group;
        for (size_t k : members[i]) group.push_back(pending[k]);
        RenderRasterGroup(rects[i], group);
    }
}

// Chooses the pixel size of an image placed at rect, and the scale from screen to image pixels
// that its callers must apply to their coordinates.
bool TMapPainter::VectorImageSize(const TClipRect& rect, int32_t& width, int32_t& height,
                                  double& scale) const {
    width = height = 0;
    scale = 1;
    if (RectEmpty(rect)) return false;
    // Scales down to OutputDpi, or 300 when none is set, and never enlarges: a 600 dpi viewport
    // gives 0.5.
    if (Viewport->Dpi > 0) scale = std::min(1.0, (OutputDpi > 0 ? OutputDpi : 300) / Viewport->Dpi);
    const double w = double(rect[2]) - rect[0], h = double(rect[3]) - rect[1];
    // Caps the longer side at about 4096 pixels. A rect 10000 wide gets at most 0.4096, however
    // high the requested resolution.
    scale = std::min(scale, 4096.0 / std::max(w, h));
    // A very thin rect would round to zero pixels; one is the minimum.
    width = std::max(1, Rnd(w * scale));
    height = std::max(1, Rnd(h * scale));
    return true;
}

// Draws one group into ImageBuf through DrawRasterImage and places the result on the canvas. The
// Buf members are set here for BlitRasterToBuffer and reset at the end.
void TMapPainter::RenderRasterGroup(const TClipRect& rect, const std::vector<TRasterEnt*>& rasters) {
    if (!VectorImageSize(rect, BufWidth, BufHeight, BufScale)) return;
    BufOriginX = rect[0];
    BufOriginY = rect[1];
    const size_t count = size_t(BufWidth) * size_t(BufHeight);
    // Starts from opaque white, which stays visible around the rasters on a target other than SVG.
    ImageBuf.assign(count, 0xFFFFFFFFu);
    BufDrawn = false;
    for (TRasterEnt* r : rasters) DrawRasterImage(r);
    if (BufDrawn) {
        if (TSvgCanvas* svg = SvgCanvas()) {
            // The white result must be copied before the buffer is filled with black for the
            // second pass. Comparing the two yields transparency: a pixel equal in both is opaque,
            // while one that is still white on white and black on black was not touched.
            std::vector<uint32_t> onWhite = ImageBuf;
            std::fill(ImageBuf.begin(), ImageBuf.end(), 0xFF000000u);
            for (TRasterEnt* r : rasters) DrawRasterImage(r);
            AlphaFromBlackWhite(onWhite.data(), ImageBuf.data(), static_cast<int32_t>(count));
            svg->EmbedImage(rect[0], rect[1], double(rect[2]) - rect[0], double(rect[3]) - rect[1],
                            onWhite.data(), BufWidth, BufHeight);
        } else {
            StretchPixelsToCanvas(rect, ImageBuf.data(), BufWidth, BufHeight);
        }
    }
    // Releases memory that can reach 4096 by 4096 pixels. The empty buffer also makes later calls
    // of BlitRasterToBuffer return at once.
    ImageBuf.clear();
    ImageBuf.shrink_to_fit();
    ClipMask.clear();
    BufWidth = BufHeight = 0;
    BufDrawn = false;
}

void TMapPainter::StretchPixelsToCanvas(const TClipRect& rect, const uint32_t* pixels, int32_t width,
                                        int32_t height) {
    if (!pixels || width <= 0 || height <= 0 || RectEmpty(rect)) return;
    Canvas->drawImage(QRect(rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]),
                      WrapPixels(pixels, width, height));
}

// ---- TIN shading

bool TMapPainter::DrawTinShading(TTinEnt* tin, const TResolvedStyle& style) {
    // A false result tells the caller that no shading was done. True also covers shading that was
    // handled but has nothing to show, such as zero triangles or zero opacity.
    if (ColorMode == 3) return false;
    const bool colorFill = style.FillKind == fmColor;
    if (tin->Color == tcLayer && !colorFill) return false;
    // The shade works in 0xRRGGBB while the style holds a TColor, hence the swap. Without a colour
    // fill the base is 0.
    const uint32_t base = colorFill ? SwapRB(FillColor(style.FillColor) & 0xFFFFFF) : 0;
    TTinShade* shade = GetTinShade(*Doc, tin, colorFill, base);
    if (!shade) return false;
    if (shade->TriangleCount() == 0) return true;
    int32_t opacity = std::clamp(tin->Opacity, 0, 100);
    if (tin->Color == tcLayer) {
        const int32_t t = std::clamp(style.FillTransparency, 0, 100);
        // With layer colouring the fill's transparency reduces the TIN's own opacity: transparency
        // 40 and opacity 50 give 30 percent, and then alpha 76.5, rounded to the even 76.
        opacity = Rnd((100.0 - t) * opacity / 100.0);
    }
    const int32_t alpha = Rnd(opacity * 255.0 / 100.0);
    if (alpha <= 0) return true;

    const TBBox vr = Viewport->VisibleRect();
    const size_t nv = shade->Pts.size();
    // Fetches the corner indexes of triangle t and tests its bounding box against the view, both
    // in map coordinates. An index outside Pts or Colors rejects the triangle; idx may then be
    // only partly filled.
    auto visible = [&](int32_t t, int32_t(&idx)[3]) {
        TBBox b = BoxEmpty();
        for (int k = 0; k < 3; ++k) {
            idx[k] = shade->Tris[size_t(3 * t + k)];
            if (idx[k] < 0 || size_t(idx[k]) >= nv || size_t(idx[k]) >= shade->Colors.size()) return false;
            BoxExtendPt(b, shade->Pts[size_t(idx[k])]);
        }
        return BoxesIntersect(b, vr);
    };

    if (RasterFills) {
        // RasterMode and FillRaster are tested after this call because it may not provide a
        // raster; the triangles then go to the plain canvas below.
        BeginFillRaster();
        if (RasterMode && FillRaster) {
            for (int32_t t = 0; t < shade->TriangleCount(); ++t) {
                int32_t idx[3];
                if (!visible(t, idx)) continue;
                FillRaster->ShadeTriangle(Viewport->MapToScreen(shade->Pts[size_t(idx[0])]),
                                          Viewport->MapToScreen(shade->Pts[size_t(idx[1])]),
                                          Viewport->MapToScreen(shade->Pts[size_t(idx[2])]),
                                          shade->Colors[size_t(idx[0])], shade->Colors[size_t(idx[1])],
                                          shade->Colors[size_t(idx[2])], alpha);
            }
            return true;
        }
    }
    if (IsVectorOutput()) {
        DrawTinShadingVector(*shade, alpha);
        return true;
    }

    // Plain canvas: one brush per colour bucket, at most 256 of them.
    std::vector<uint32_t> colors;
    // Runs parallel to colors: entry i of both belongs to the same visible triangle.
    std::vector<TScreenPtArray> polys;
    for (int32_t t = 0; t < shade->TriangleCount(); ++t) {
        int32_t idx[3];
        if (!visible(t, idx)) continue;
        uint32_t c = 0;
        // Averages the corners channel by channel, rounding down: reds of 10, 20 and 33 give 21.
        // Each triangle is thus filled flat.
        for (int shift = 0; shift <= 16; shift += 8) {
            uint32_t sum = 0;
            for (int k = 0; k < 3; ++k) sum += (shade->Colors[size_t(idx[k])] >> shift) & 0xFF;
            c |= (sum / 3) << shift;
        }
        colors.push_back(c);
        polys.push_back(MapToScreenArray(
            {shade->Pts[size_t(idx[0])], shade->Pts[size_t(idx[1])], shade->Pts[size_t(idx[2])]}));
    }
    uint32_t mask = 0x808080;
    // Tries masks keeping 5, 4, 3, 2 and 1 top bits per channel and takes the finest with at most
    // 256 distinct colours. Two bits allow only 64, so a mask is found by then at the latest.
    for (uint32_t m : {0xF8F8F8u, 0xF0F0F0u, 0xE0E0E0u, 0xC0C0C0u, 0x808080u}) {
        std::vector<uint32_t> distinct;
        for (uint32_t c : colors) {
            const uint32_t v = c & m;
            if (std::find(distinct.begin(), distinct.end(), v) == distinct.end()) distinct.push_back(v);
            if (distinct.size() > 256) break;
        }
        if (distinct.size() <= 256) {
            mask = m;
            break;
        }
    }
    std::map<uint32_t, TScreenRings> groups;
    std::vector<uint32_t> groupOrder;
    for (size_t i = 0; i < colors.size(); ++i) {
        const uint32_t v = colors[i] & mask;
        // Adds about half of the dropped range, so bucketing doesn't darken the picture: with
        // 0xF8F8F8, channel values 0x48 .. 0x4F all become 0x4B. The 0xFE bytes keep the shift
        // from carrying a bit into the next channel.
        const uint32_t rgb = v | ((~mask & 0xFEFEFEu) >> 1);
        auto [it, fresh] = groups.try_emplace(rgb);
        // The map sorts by colour, so the order of first appearance is kept separately for
        // drawing.
        if (fresh) groupOrder.push_back(rgb);
        it->second.push_back(std::move(polys[i]));
    }
    // FillRings is given a transparency percentage, the complement of opacity, and a TColor, hence
    // the swap back.
    for (uint32_t rgb : groupOrder) FillRings(groups[rgb], SwapRB(rgb), 100 - opacity);
    return true;
}

// Renders the visible triangles into one image and places it. SVG receives transparency per pixel;
// other targets receive opaque pixels, clipped to the triangles and blended with one constant
// alpha.
void TMapPainter::DrawTinShadingVector(const TTinShade& shade, int32_t alpha) {
    const TBBox vr = Viewport->VisibleRect();
    std::vector<std::array<TScreenPt, 3>> tris;
    std::vector<std::array<uint32_t, 3>> cols;
    double minX = MaxDouble, minY = MaxDouble, maxX = -MaxDouble, maxY = -MaxDouble;
    for (int32_t t = 0; t < shade.TriangleCount(); ++t) {
        std::array<TScreenPt, 3> p;
        std::array<uint32_t, 3> c;
        TBBox b = BoxEmpty();
        bool ok = true;
        for (int k = 0; k < 3 && ok; ++k) {
            const int32_t i = shade.Tris[size_t(3 * t + k)];
            ok = i >= 0 && size_t(i) < shade.Pts.size() && size_t(i) < shade.Colors.size();
            if (!ok) break;
            BoxExtendPt(b, shade.Pts[size_t(i)]);
            p[size_t(k)] = Viewport->MapToScreen(shade.Pts[size_t(i)]);
            c[size_t(k)] = shade.Colors[size_t(i)];
        }
        if (!ok || !BoxesIntersect(b, vr)) continue;
        // Only accepted triangles extend the bounds, so the image isn't sized for those out of
        // view.
        for (const TScreenPt& q : p) {
            minX = std::min(minX, q.X);
            maxX = std::max(maxX, q.X);
            minY = std::min(minY, q.Y);
            maxY = std::max(maxY, q.Y);
        }
        tris.push_back(p);
        cols.push_back(c);
    }
    if (tris.empty()) return;
    const TClipRect rect =
        BoxToClientRect(minX, minY, maxX, maxY, Viewport->ClientWidth, Viewport->ClientHeight);
    int32_t w = 0, h = 0;
    double s = 1;
    if (!VectorImageSize(rect, w, h, s)) return;
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    // Every call overwrites px, so a result needed later must be copied first.
    auto render = [&](uint32_t background, int32_t a) {
        std::fill(px.begin(), px.end(), background);
        for (size_t i = 0; i < tris.size(); ++i) {
            const auto& p = tris[i];
            // Screen coordinates become image coordinates: relative to the rect's corner, then
            // scaled.
            auto X = [&](int k) { return (p[size_t(k)].X - rect[0]) * s; };
            auto Y = [&](int k) { return (p[size_t(k)].Y - rect[1]) * s; };
            FillGouraudTriangle(px.data(), w, h, X(0), Y(0), X(1), Y(1), X(2), Y(2), cols[i][0], cols[i][1],
                                cols[i][2], a);
        }
    };
    const double rw = double(rect[2]) - rect[0], rh = double(rect[3]) - rect[1];
    if (TSvgCanvas* svg = SvgCanvas()) {
        // Alpha is applied while shading here, so the difference between the white and the black
        // result carries it into the embedded image.
        render(0xFFFFFFFFu, alpha);
        std::vector<uint32_t> onWhite = px;
        render(0xFF000000u, alpha);
        AlphaFromBlackWhite(onWhite.data(), px.data(), static_cast<int32_t>(px.size()));
        svg->EmbedImage(rect[0], rect[1], rw, rh, onWhite.data(), w, h);
        return;
    }
    // Shaded at full opacity because alpha is applied when the image is placed; using it here as
    // well would count it twice.
    render(0xFFFFFFFFu, 255);
    if (auto* emf = dynamic_cast<TEmfCanvas*>(Canvas->device())) {
        TPtRings rings;
        // Clipping to the triangles keeps the white background of the image off the drawing. The
        // saved state is restored so that the clip doesn't affect what follows.
        for (const auto& p : tris) rings.push_back({{p[0].X, p[0].Y}, {p[1].X, p[1].Y}, {p[2].X, p[2].Y}});
        emf->SaveDC();
        emf->SelectClipRings(rings);
        emf->AlphaBlendPixels(rect[0], rect[1], rect[2], rect[3], px.data(), w, h, alpha, false);
        emf->RestoreDC();
        return;
    }
    // Another vector-like canvas (a bitmap drawn as the metafile would be): the same through QPainter.
    QPainterPath clip;
    // With the winding rule, triangles of the same direction that overlap don't cancel each other
    // out, as they would under Qt's default odd-even rule.
    clip.setFillRule(Qt::WindingFill);
    for (const auto& p : tris)
        clip.addPolygon(
            QPolygonF({QPointF(p[0].X, p[0].Y), QPointF(p[1].X, p[1].Y), QPointF(p[2].X, p[2].Y)}));
    Canvas->save();
    // Intersecting keeps a clip already set on the canvas in force.
    Canvas->setClipPath(clip, Qt::IntersectClip);
    Canvas->setOpacity(alpha / 255.0);
    Canvas->drawImage(QRectF(rect[0], rect[1], rw, rh), WrapPixels(px.data(), w, h));
    Canvas->restore();
}

// ---- web-map background

void TMapPainter::DrawWebMap(TWebMapLayer* layer, TColor background) {
    if (!layer || !RasterFills) return;
    BeginFillRaster();
    if (!RasterMode || !FillRaster) return;
    // Render writes straight into the raster's pixels and takes the background as 0xRRGGBB.
    layer->Render(FillRaster->Bits, FillRaster->Width, FillRaster->Height, *Viewport,
                  SwapRB(background & 0xFFFFFF));
    // The layer leaves alpha 0 in what it draws; the canvas takes the raster as it is.
    const size_t n = size_t(FillRaster->Width) * size_t(FillRaster->Height);
    for (size_t i = 0; i < n; ++i) FillRaster->Bits[i] |= 0xFF000000u;
    EndFillRaster();
}

// Draws the background for an output through a layer of its own, waiting for tiles first. The
// result is whether anything was drawn; an incomplete download is noted but doesn't stop the
// drawing.
bool TMapPainter::DrawWebMapForOutput(const TWebMapLayer* source) {
    if (!source || (!RasterFills && !IsVectorOutput())) return false;
    // The temporary layer is built on the source's tile cache and WMS loader, while the settings
    // changed below leave the source alone. Assign comes first so that it can't overwrite them.
    TWebMapLayer layer(source->TileCache, source->WmsLoader);
    layer.Assign(*source);
    layer.Reuse = false;
    layer.TileLimit = 1024;
    layer.Grey = ColorMode == 2 || ColorMode == 3;
    auto noteIncomplete = [&](bool complete) {
        if (complete) return;
        const TMissingSource m = IncompleteWebMapSource(source->Def);
        NoteMissingSource(m.Source, m.Text);
    };
    if (RasterFills) {
        // One step of oversampling per 200 dpi: 600 dpi gives 3, and anything up to 200 stays at
        // 1.
        layer.Oversampling = std::max(1.0, Viewport->Dpi / 200);
        noteIncomplete(
            layer.Prefetch(Viewport->ClientWidth, Viewport->ClientHeight, *Viewport, WebMapWaitMs));
        DrawWebMap(&layer, 0xFFFFFF);
        return layer.Drawn;
    }
    const TClipRect all{0, 0, Viewport->ClientWidth, Viewport->ClientHeight};
    int32_t w = 0, h = 0;
    double s = 1;
    if (!VectorImageSize(all, w, h, s)) return false;
    // The copy shows the same map area on fewer pixels, so size, zoom and resolution must shrink
    // together. At s 0.5 a client 4000 wide becomes 2000, and 600 dpi becomes 300, with
    // oversampling 1.5.
    TViewport vp = *Viewport;
    vp.ClientWidth = w;
    vp.ClientHeight = h;
    vp.Zoom = Viewport->Zoom * s;
    vp.Dpi = Viewport->Dpi * s;
    layer.Oversampling = std::max(1.0, vp.Dpi / 200);
    noteIncomplete(layer.Prefetch(w, h, vp, WebMapWaitMs));
    std::vector<uint32_t> px(size_t(w) * size_t(h), 0xFFFFFFu);
    layer.Render(px.data(), w, h, vp, 0xFFFFFF);
    if (!layer.Drawn) return false;
    // The whole background is made opaque, so SVG needs no second pass over black as it does for
    // raster groups.
    for (uint32_t& p : px) p |= 0xFF000000u;
    if (TSvgCanvas* svg = SvgCanvas())
        svg->EmbedImage(0, 0, all[2], all[3], px.data(), w, h);
    else
        StretchPixelsToCanvas(all, px.data(), w, h);
    return true;
}
