// TMainForm: painting the map view. The maps are rendered into FMapImage only when the view or
// the content changed; the selection is composed onto a copy (FViewBuffer) so selection changes
// do not re-render; while the wheel or a pan runs, the last image is stretched instead.
#include "app/fMain.h"
#include "app/fPrintArea.h"

#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "raster/uRasterCache.h"
#include "render/uMapPainter.h"
#include "render/uPixelOps.h"
#include "render/uPrintOut.h"
#include "render/uStepBudget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {
QColor ColorOf(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The change area's outline: orange, 3 pixels at 96 dpi.
constexpr TColor ChangeAreaColor = 0x008CFF;

// The view on a surface of ratio device pixels to each of its pixels, device pixel (0, 0) on its
// pixel (0, 0): what the view's images are drawn through on a scaled screen.
TViewport DeviceViewport(const TViewport& v, double ratio, QSize device) {
    TViewport d = v;
    if (ratio == 1) return d;
    d.ClientWidth = device.width();
    d.ClientHeight = device.height();
    d.Zoom = v.Zoom * ratio;
    d.Dpi = v.Dpi * ratio;
    // A device size rounded up would move the centre by a fraction of a pixel.
    d.Center = v.ScreenToMap(device.width() / (2 * ratio), device.height() / (2 * ratio));
    return d;
}

// What the map scale of the view sets (ApplyMapScale), followed by a device view.
void FollowScale(TViewport& device, const TViewport& v) {
    device.Scale = v.Scale;
    device.DerivedScale = v.DerivedScale;
}
} // namespace

TColor TMainForm::MapBackgroundColor() const {
    return IsPrintColourDisplay() ? 0xFFFFFF : AppSettings.Colors.background;
}

bool TMainForm::IsPrintColourDisplay() const {
    return FPrintColors || IsPrintWindowShown();
}

std::unique_ptr<TMapPainter> TMainForm::CreateMapPainter(QPainter& canvas) {
    return CreateMapPainter(canvas, *FViewport, 1);
}

std::unique_ptr<TMapPainter> TMainForm::CreateMapPainter(QPainter& canvas, TViewport& viewport,
                                                         double pixelRatio) {
    auto painter = std::make_unique<TMapPainter>(canvas, viewport);
    TPaintOptions o;
    TOutputOptions display = DefaultOutputOptions();
    GetDisplayOptions(display);
    ApplyDisplayOptions(o, display);
    o.HighlightColor = AppSettings.Colors.selection;
    o.VertexMarkSize = AppSettings.Colors.vertexMark;
    o.Background = MapBackgroundColor();
    // The print-colour display shows what prints, on white; elsewhere the colours keep their
    // contrast against the user's background.
    o.PrintDisplay = IsPrintColourDisplay();
    o.ContrastOn = !o.PrintDisplay;
    if (o.PrintDisplay) {
        // An open print window previews its image options on the map.
        if (TPrintAreaForm* form = PrintAreaForm()) {
            o.ColorMode = std::clamp(form->SelectedColorMode(), 0, 3);
            o.MonoHatch = std::max(0, form->SelectedMonoHatch());
        } else {
            o.ColorMode =
                FBatchColorMode >= 0 ? FBatchColorMode : std::clamp(AppSettings.Print.colorMode, 0, 3);
            o.MonoHatch = std::max(0, AppSettings.Print.monoHatch);
        }
    } else {
        o.ColorMode = 0;
    }
    o.SmoothRasters = AppSettings.Labels.smoothRaster;
    o.LabelInViewMode = AppSettings.Labels.inView;
    o.PointLabelCorners = AppSettings.PointLabelCorners;
    o.PaperOutput = false; // a screen painter
    // The PNG job's picture waits for its raster images and names what is missing; only the
    // painter's raster mode draws them, which costs twice the time, so only maps with rasters get it.
    o.CompleteOutput = FBatchPng;
    // On screen antialiasing needs the fill raster: only its raster mode smooths lines and fills.
    o.RasterFills = FBatchPng ? FBatchHasRasters : o.Antialias;
    // Sizes given in the view's pixels cover as many device pixels on a scaled screen.
    o.SizeFactor = pixelRatio;
    painter->SetOptions(o);
    ApplyFrameToPainter(*painter);
    return painter;
}

// ---- renders in passes
// A render is a list of jobs drawn onto an image of its own; each job is a resumable step of the
// painter or a small atomic piece. RefreshView runs the whole list at once, the view's paint runs it
// in slices; both make the same pixels because they run the same jobs.

namespace {
// What a pass depends on of one map: a closed, hidden or edited map makes it stale.
struct TMapMark {
    TMapDoc* Map;
    bool Visible;
    int32_t Changes;
    size_t Objects;
    bool operator==(const TMapMark&) const = default;
};
} // namespace

struct TViewRenderPass {
    using TJob = std::function<bool(TStepBudget&)>;
    // What the painter's options point at, kept while the pass lives: a cache rebuilt between
    // slices must not free them under it. Declared first, so they go last.
    std::shared_ptr<TChangeSet> ChangeSet;
    std::shared_ptr<TMapDoc> BaselineDoc;
    // Destroyed painter first, then the canvas, then the image it draws on and the view it draws
    // through: the view's own at its pixel ratio.
    TViewport View;
    double Ratio = 1;
    QImage Image;
    std::unique_ptr<QPainter> Canvas;
    std::unique_ptr<TMapPainter> Painter;
    std::vector<TJob> Jobs;
    size_t Job = 0;
    bool LabelsOnly = false; // a deferred label pass, else a full render
    bool DeferLabels = false;
    int32_t Serial = 0;
    int32_t Generation = 0;
    double BusyMs = 0;
    double LabelMs = 0;
    uint64_t Hash = 0;
    // The view and maps it was begun for.
    TPt Center;
    double Zoom = 0, Rotation = 0;
    int32_t Width = 0, Height = 0;
    TMapDoc* Active = nullptr;
    std::vector<TMapMark> Maps;
};

namespace {
std::vector<TMapMark> MarksOf(const std::vector<std::unique_ptr<TMapDoc>>& maps) {
    std::vector<TMapMark> marks;
    marks.reserve(maps.size());
    for (const auto& m : maps) marks.push_back({m.get(), m->Visible, m->ChangeCounter, m->Objects.size()});
    return marks;
}

void NoteWhatItIsFor(TViewRenderPass& pass, const TViewport& v, const QWidget& control, TMapDoc* active,
                     const std::vector<std::unique_ptr<TMapDoc>>& maps) {
    pass.Center = v.Center;
    pass.Zoom = v.Zoom;
    pass.Rotation = v.Rotation;
    pass.Width = control.width();
    pass.Height = control.height();
    pass.Active = active;
    pass.Maps = MarksOf(maps);
}

double MsSince(const TStepBudget::TClock::time_point& t0) {
    return std::chrono::duration<double, std::milli>(TStepBudget::TClock::now() - t0).count();
}
} // namespace

double TMainForm::ViewPixelRatio() const {
    // A picture job and the self-test's pixel checks work in the view's own pixels.
    if (FBatchPng || FSelfTest) return 1;
    const double ratio = FMapControl->devicePixelRatioF();
    return ratio > 0 ? ratio : 1;
}

QSize TMainForm::ViewImageSize() const {
    const double ratio = ViewPixelRatio();
    // Rounded up, so the image covers the control's last device pixels.
    auto device = [ratio](int logical) {
        return std::max(1, static_cast<int>(std::ceil(logical * ratio - 1e-9)));
    };
    return {device(FMapControl->width()), device(FMapControl->height())};
}

bool TMainForm::ViewImageFits(const QImage& image) const {
    return image.size() == ViewImageSize() && image.devicePixelRatio() == ViewPixelRatio();
}

bool TMainForm::SlicedRenderFits() const {
    // The preview of the last image stands in while the slices run: it must fit the view.
    if (!FImageValid || FViewport->Rotation != FImageRotation) return false;
    if (!ViewImageFits(FMapImage) || !ViewImageFits(FViewBuffer)) return false;
    size_t objects = 0;
    for (const auto& m : FMaps)
        if (m->Visible || m.get() == FActiveMap) objects += m->Objects.size();
    return objects >= FSliceMinObjects;
}

// The label pass over the active map, its time kept apart for the deferral of the next render.
std::function<bool(TStepBudget&)> TMainForm::LabelJob(TViewRenderPass& pass, TMapDoc* active) {
    return [this, &pass, active](TStepBudget& budget) {
        const auto t0 = TStepBudget::TClock::now();
        ApplyMapScale(active);
        FollowScale(pass.View, *FViewport);
        const bool done = pass.Painter->DrawLabelsSteps(active, budget);
        pass.LabelMs += MsSince(t0);
        return done;
    };
}

void TMainForm::BeginRenderPass(bool allowDeferredLabels) {
    const auto t0 = TStepBudget::TClock::now();
    DropRenderPass();
    ++FPaintGeneration;
    ++FFullRenders;
    FLabelPassPending = false;
    TViewport& v = *FViewport;
    auto pass = std::make_shared<TViewRenderPass>();
    pass->Serial = ++FRenderPassSerial;
    pass->Generation = FPaintGeneration;
    // Labels that follow in a pass of their own show the map sooner, at the price of the selection
    // drawn over both images: only while they take more than twice the selection, so that the
    // finished image never costs a selected map twice what it costs the map alone.
    pass->DeferLabels = allowDeferredLabels && FActiveMap &&
                        FLastLabelMs > std::max<int64_t>(25, 2 * FLastSelectionMs) && FImageValid &&
                        (v.Center.X != FImageCenter.X || v.Center.Y != FImageCenter.Y ||
                         v.Zoom != FImageZoom || v.Rotation != FImageRotation);
    v.ClientWidth = FMapControl->width();
    v.ClientHeight = FMapControl->height();
    // The image has the screen's device pixels; the painter draws on it in them, and the image
    // carries its ratio once it is done.
    const QSize size = ViewImageSize();
    pass->Ratio = ViewPixelRatio();
    pass->View = DeviceViewport(v, pass->Ratio, size);
    pass->Image = FSpareImage.size() == size ? std::move(FSpareImage) : QImage(size, QImage::Format_RGB32);
    FSpareImage = QImage();
    pass->Image.setDevicePixelRatio(1);
    const TColor back = MapBackgroundColor();
    pass->Image.fill(ColorOf(back));
    FTools->BackColor = back;
    pass->Canvas = std::make_unique<QPainter>(&pass->Image);
    pass->Painter = CreateMapPainter(*pass->Canvas, pass->View, pass->Ratio);
    pass->ChangeSet = FChangeSet;
    pass->BaselineDoc = FBaselineDoc;
    NoteWhatItIsFor(*pass, v, *FMapControl, FActiveMap, FMaps);
    // The jobs run later; they find the pass and the painter through these.
    TViewRenderPass* p = pass.get();
    TMapPainter* painter = pass->Painter.get();
    auto& jobs = pass->Jobs;
    auto once = [](std::function<void()> work) {
        return [work = std::move(work)](TStepBudget&) {
            work();
            return true;
        };
    };
    auto dimmed = [painter](bool on) {
        TPaintOptions o = painter->Options();
        o.Dimmed = on;
        painter->SetOptions(o);
    };
    auto scaleOf = [this, p](TMapDoc* map) {
        ApplyMapScale(map);
        FollowScale(p->View, *FViewport);
    };
    jobs.push_back(once([this, painter, back] {
        // The background and the raster images are composed in pixels, whether or not the view's
        // fills are.
        TPaintOptions o = painter->Options();
        const bool fills = o.RasterFills;
        o.RasterFills = true;
        painter->SetOptions(o);
        FWebMapShown = UpdateWebMapLayer();
        if (FWebMapShown && FWebMapLayer) painter->DrawWebMap(FWebMapLayer.get(), back);
        RasterCache().AdvanceStamp();
        // Later maps first, so the top of the list lies over the others; the active map over all.
        for (auto it = FMaps.rbegin(); it != FMaps.rend(); ++it)
            if (it->get() != FActiveMap && (*it)->Visible) painter->DrawRasters(it->get());
        if (FActiveMap) painter->DrawRasters(FActiveMap);
        o.RasterFills = fills;
        painter->SetOptions(o);
    }));
    for (auto it = FMaps.rbegin(); it != FMaps.rend(); ++it) {
        TMapDoc* map = it->get();
        if (map == FActiveMap || !map->Visible) continue;
        jobs.push_back([painter, map, dimmed, scaleOf](TStepBudget& budget) {
            dimmed(true);
            scaleOf(map);
            return painter->DrawGeometrySteps(map, budget);
        });
        jobs.push_back([painter, map, dimmed, scaleOf](TStepBudget& budget) {
            dimmed(true);
            scaleOf(map);
            return painter->DrawLabelsSteps(map, budget);
        });
    }
    jobs.push_back(once([this, painter, dimmed, scaleOf] {
        dimmed(true);
        scaleOf(FActiveMap);
        if (FShowBaseline)
            if (TMapDoc* baseline = GetBaselineDoc()) painter->DrawMap(baseline);
    }));
    if (TMapDoc* active = FActiveMap) {
        jobs.push_back([painter, active, dimmed, scaleOf](TStepBudget& budget) {
            dimmed(false);
            scaleOf(active);
            return painter->DrawGeometrySteps(active, budget);
        });
        jobs.push_back(once([this, p] {
            if (!AppSettings.Labels.changeArea || IsPrintColourDisplay()) return;
            const TViewport& v = p->View;
            const double w = std::max(3.0, std::round(3 * v.Dpi / 96));
            QPainter& canvas = *p->Canvas;
            canvas.save();
            canvas.setPen(QPen(ColorOf(ChangeAreaColor), w));
            canvas.setBrush(Qt::NoBrush);
            for (const TPtArray& ring : GetChangeAreaRings()) {
                QPolygonF poly;
                for (const TPt& pt : ring) {
                    const TScreenPt s = v.MapToScreen(pt);
                    poly << QPointF(s.X, s.Y);
                }
                canvas.drawPolygon(poly);
            }
            canvas.restore();
        }));
        if (!pass->DeferLabels) jobs.push_back(LabelJob(*p, active));
        jobs.push_back(once([p, active] { p->Hash = active->ContentHash(); }));
    }
    // What the rasters of this render lacked, for the picture jobs to name.
    jobs.push_back(once([this, painter] {
        FViewMissingText.clear();
        for (const TMissingSource& m : painter->GetMissingSources()) FViewMissingText += m.Text + "\n";
    }));
    pass->BusyMs = MsSince(t0);
    FRenderPass = std::move(pass);
    FMapImageDirty = false;
    FViewCheckPending = false;
}

void TMainForm::BeginLabelPass() {
    DropRenderPass();
    auto pass = std::make_shared<TViewRenderPass>();
    pass->Serial = ++FRenderPassSerial;
    pass->Generation = FPaintGeneration;
    pass->LabelsOnly = true;
    // The labels go onto a copy, so a dropped pass leaves the image as it was.
    if (FSpareImage.size() != FMapImage.size()) FSpareImage = QImage(FMapImage.size(), QImage::Format_RGB32);
    pass->Image = std::move(FSpareImage);
    FSpareImage = QImage();
    pass->Image.setDevicePixelRatio(1);
    std::memcpy(pass->Image.bits(), FMapImage.constBits(), size_t(FMapImage.sizeInBytes()));
    pass->Canvas = std::make_unique<QPainter>(&pass->Image);
    ApplyMapScale(FActiveMap);
    pass->Ratio = FMapImage.devicePixelRatio();
    pass->View = DeviceViewport(*FViewport, pass->Ratio, FMapImage.size());
    pass->Painter = CreateMapPainter(*pass->Canvas, pass->View, pass->Ratio);
    pass->ChangeSet = FChangeSet;
    pass->BaselineDoc = FBaselineDoc;
    NoteWhatItIsFor(*pass, *FViewport, *FMapControl, FActiveMap, FMaps);
    pass->Jobs.push_back(LabelJob(*pass, FActiveMap));
    FRenderPass = std::move(pass);
}

bool TMainForm::RenderPassCurrent() const {
    const TViewRenderPass* p = FRenderPass.get();
    if (!p || p->Generation != FPaintGeneration || FMapImageDirty) return false;
    const TViewport& v = *FViewport;
    if (v.Center.X != p->Center.X || v.Center.Y != p->Center.Y || v.Zoom != p->Zoom ||
        v.Rotation != p->Rotation || FMapControl->width() != p->Width || FMapControl->height() != p->Height)
        return false;
    if (FActiveMap != p->Active || p->Maps != MarksOf(FMaps)) return false;
    // The labels belong to the image they are drawn over, and wait while the view moves.
    return !p->LabelsOnly || !CanPreviewFromMapImage();
}

void TMainForm::DropRenderPass() {
    if (!FRenderPass) return;
    std::shared_ptr<TViewRenderPass> pass = std::move(FRenderPass);
    FRenderPass.reset();
    pass->Painter.reset();
    pass->Canvas.reset();
    FSpareImage = std::move(pass->Image);
    ApplyMapScale(FActiveMap);
}

bool TMainForm::RunRenderSlice(TStepBudget& budget) {
    std::shared_ptr<TViewRenderPass> pass = FRenderPass;
    const auto t0 = TStepBudget::TClock::now();
    bool done = true;
    try {
        while (pass->Job < pass->Jobs.size()) {
            if (!pass->Jobs[pass->Job](budget)) {
                done = false;
                break;
            }
            ++pass->Job;
            if (pass->Job < pass->Jobs.size() && budget.Over()) {
                done = false;
                break;
            }
        }
    } catch (...) {
        DropRenderPass();
        throw;
    }
    pass->BusyMs += MsSince(t0);
    // What the GUI reads of the view between slices is the active map's scale, as after a render.
    ApplyMapScale(FActiveMap);
    if (!done) return false;

    pass->Painter.reset();
    pass->Canvas.reset();
    FRenderPass.reset();
    FSpareImage = std::move(FMapImage);
    FMapImage = std::move(pass->Image);
    FMapImage.setDevicePixelRatio(pass->Ratio);
    if (pass->LabelsOnly) {
        FLastLabelMs = std::llround(pass->LabelMs);
    } else {
        if (!pass->DeferLabels && FActiveMap) FLastLabelMs = std::llround(pass->LabelMs);
        if (pass->DeferLabels) {
            FLabelPassPending = true;
            const int32_t generation = FPaintGeneration;
            QueueAsyncCall(this, [this, generation] { DeferredLabelPass(generation); });
        }
        FLastRenderMs = std::llround(pass->BusyMs);
        FMapImageDirty = false;
        FViewCheckPending = false;
        const TViewport& v = *FViewport;
        FImageCenter = v.Center;
        FImageZoom = v.Zoom;
        FImageScale = v.Scale;
        FImageRotation = v.Rotation;
        FImageOrigin = v.ScreenToMap(0, 0);
        FImageMap = FActiveMap;
        FImageHash = FActiveMap ? pass->Hash : 0;
        FImageValid = true;
    }
    PaintMapToBuffer();
    return true;
}

void TMainForm::QueueRenderSlice() {
    const int32_t serial = FRenderPass->Serial;
    QueueAsyncCall(this, [this, serial] { RenderSliceQueued(serial); });
}

void TMainForm::RenderSliceQueued(int32_t serial) {
    if (!FRenderPass || FRenderPass->Serial != serial) return;
    if (!RenderPassCurrent()) {
        // A stale full render is begun again by the next paint; stale labels wait for the next render.
        const bool full = !FRenderPass->LabelsOnly;
        DropRenderPass();
        ++FDroppedPasses;
        if (full) FMapImageDirty = true;
        FMapControl->update();
        return;
    }
    TStepBudget budget = TStepBudget::For(FSliceBudgetMs);
    if (RunRenderSlice(budget))
        FMapControl->update();
    else
        QueueRenderSlice();
}

void TMainForm::FinishPendingRender() {
    if (FRenderPass && RenderPassCurrent()) {
        TStepBudget unlimited;
        RunRenderSlice(unlimited);
        FMapControl->update();
        return;
    }
    const bool labels = FRenderPass && FRenderPass->LabelsOnly;
    DropRenderPass();
    if (!labels && (FMapImageDirty || !FImageValid)) RefreshView(false);
}

void TMainForm::RefreshView(bool allowDeferredLabels) {
    BeginRenderPass(allowDeferredLabels);
    TStepBudget unlimited;
    RunRenderSlice(unlimited);
}

void TMainForm::DeferredLabelPass(int32_t generation) {
    if (!FLabelPassPending || generation != FPaintGeneration || !FActiveMap) return;
    FLabelPassPending = false;
    if (CanPreviewFromMapImage() || !IsMapImageCurrent()) return;
    BeginLabelPass();
    TStepBudget unlimited;
    TStepBudget sliced = TStepBudget::For(FSliceBudgetMs);
    if (RunRenderSlice(SlicedRenderFits() ? sliced : unlimited))
        FMapControl->update();
    else
        QueueRenderSlice();
}

void TMainForm::PaintMapToBuffer() {
    // Pixel for pixel, in the image's device pixels, as the selection is drawn in them.
    const double ratio = FMapImage.devicePixelRatio();
    if (FViewBuffer.size() != FMapImage.size()) FViewBuffer = QImage(FMapImage.size(), QImage::Format_RGB32);
    FViewBuffer.setDevicePixelRatio(1);
    {
        QPainter canvas(&FViewBuffer);
        canvas.drawImage(QRect(QPoint(0, 0), FMapImage.size()), FMapImage, FMapImage.rect());
    }
    FSelectionDirty = false;
    FLastSelectionMs = 0;
    if (FActiveMap && FActiveMap->SelectedCount() > 0) {
        const auto t0 = TStepBudget::TClock::now();
        ApplyMapScale(FActiveMap);
        TViewport view = DeviceViewport(*FViewport, ratio, FViewBuffer.size());
        QPainter canvas(&FViewBuffer);
        CreateMapPainter(canvas, view, ratio)->DrawSelection(FActiveMap);
        FLastSelectionMs = std::llround(MsSince(t0));
    }
    FViewBuffer.setDevicePixelRatio(ratio);
}

bool TMainForm::IsMapImageCurrent() const {
    const TViewport& v = *FViewport;
    if (!FImageValid || FImageMap != FActiveMap) return false;
    if (v.Center.X != FImageCenter.X || v.Center.Y != FImageCenter.Y || v.Zoom != FImageZoom ||
        v.Scale != FImageScale || v.Rotation != FImageRotation)
        return false;
    if (!ViewImageFits(FMapImage)) return false;
    return !FActiveMap || FActiveMap->ContentHash() == FImageHash;
}

bool TMainForm::ViewSettled() const {
    return !FWheelZooming && !FRenderPass && !FLabelPassPending && !FMapImageDirty && IsMapImageCurrent();
}

bool TMainForm::CanPreviewFromMapImage() const {
    return FImageValid && (FWheelZooming || FTools->IsPanning()) && FViewport->Rotation == FImageRotation &&
           ViewImageFits(FViewBuffer);
}

void TMainForm::DrawMapImagePreview(QPainter& canvas) {
    const double k = FViewport->Zoom / FImageZoom;
    const TScreenPt p = FViewport->MapToScreen(FImageOrigin);
    const QSizeF logical = FViewBuffer.deviceIndependentSize();
    const double w = logical.width(), h = logical.height();
    const int left = CanvasPx(p.X), top = CanvasPx(p.Y);
    const int right = CanvasPx(p.X + w * k), bottom = CanvasPx(p.Y + h * k);
    const int cw = FMapControl->width(), ch = FMapControl->height();
    const QColor back = ColorOf(MapBackgroundColor());
    if (top > 0) canvas.fillRect(QRect(QPoint(0, 0), QPoint(cw - 1, top - 1)), back);
    if (bottom < ch) canvas.fillRect(QRect(QPoint(0, bottom), QPoint(cw - 1, ch - 1)), back);
    const int rowTop = std::max(top, 0), rowBottom = std::min(bottom, ch);
    if (rowBottom > rowTop) {
        if (left > 0) canvas.fillRect(QRect(0, rowTop, left, rowBottom - rowTop), back);
        if (right < cw) canvas.fillRect(QRect(right, rowTop, cw - right, rowBottom - rowTop), back);
    }
    if (std::abs(k - 1) < 1e-9)
        canvas.drawImage(left, top, FViewBuffer);
    else
        canvas.drawImage(QRect(left, top, right - left, bottom - top), FViewBuffer);
}

void TMainForm::BlitViewBuffer(QPainter& canvas) {
    // The corner's side in the buffer's device pixels; the buffer's parts go to the control by
    // their rectangles in them.
    const double r = FViewBuffer.devicePixelRatio();
    const int s = static_cast<int>(std::ceil(std::lround(96.0 * logicalDpiX() / 96.0) * r - 1e-9));
    const int w = FViewBuffer.width(), h = FViewBuffer.height();
    if (!FActiveMap || s >= w || s >= h) {
        canvas.drawImage(0, 0, FViewBuffer);
        if (FActiveMap) PaintUcsIcon(canvas, FMapControl->height());
        return;
    }
    // The icon corner is composed off-screen so it does not flicker over the map.
    if (FUcsIconBuffer.size() != QSize(s, s) || FUcsIconBuffer.devicePixelRatio() != r) {
        FUcsIconBuffer = QImage(s, s, QImage::Format_RGB32);
        FUcsIconBuffer.setDevicePixelRatio(r);
    }
    auto part = [r](int x, int y, int pw, int ph) { return QRectF(x / r, y / r, pw / r, ph / r); };
    {
        QPainter icon(&FUcsIconBuffer);
        icon.drawImage(part(0, 0, s, s), FViewBuffer, QRectF(0, h - s, s, s));
        // Where it lies on the control.
        icon.translate(0, -(h - s) / r);
        PaintUcsIcon(icon, FMapControl->height());
    }
    canvas.drawImage(part(0, 0, w, h - s), FViewBuffer, QRectF(0, 0, w, h - s));
    canvas.drawImage(part(s, h - s, w - s, s), FViewBuffer, QRectF(s, h - s, w - s, s));
    canvas.drawImage(QPointF(0, (h - s) / r), FUcsIconBuffer);
}

void TMainForm::MapPaint(QPaintEvent*) {
    // A window moved to a screen of another pixel ratio draws its crosshair anew.
    if (FCursorKind == crMapCrosshair && FCursorPixelRatio != FMapControl->devicePixelRatioF())
        ApplyCursorSettings();
    QPainter canvas(FMapControl);
    bool preview = CanPreviewFromMapImage();
    if (!preview) {
        // A pass in slices goes on behind the preview unless the view was invalidated meanwhile.
        if (!(FRenderPass && !FRenderPass->LabelsOnly && !FMapImageDirty)) {
            if (FViewCheckPending && !FMapImageDirty && !IsMapImageCurrent()) FMapImageDirty = true;
            FViewCheckPending = false;
            if (FMapImageDirty || !ViewImageFits(FMapImage)) {
                if (SlicedRenderFits()) {
                    BeginRenderPass(true);
                    TStepBudget budget = TStepBudget::For(FSliceBudgetMs);
                    if (!RunRenderSlice(budget)) QueueRenderSlice();
                } else {
                    RefreshView(true);
                }
            } else if (FSelectionDirty) {
                PaintMapToBuffer();
            }
        }
        preview = FRenderPass && !FRenderPass->LabelsOnly;
        if (preview)
            DrawMapImagePreview(canvas);
        else
            BlitViewBuffer(canvas);
    } else {
        DrawMapImagePreview(canvas);
    }
    FTools->PaintOverlay(canvas);
    PaintCommandPreview(canvas);
    PaintSymbolPreview(canvas);
    PaintPreviewObject(canvas);
    PaintToolPlacementPreview(canvas);
    PaintPrintFrames(canvas);
    if (preview && FActiveMap) PaintUcsIcon(canvas, FMapControl->height());
    PaintWebMapBackground(canvas, FMapControl->width(), FMapControl->height());
}

void TMainForm::MapResize() {
    // A hidden control gets a resize of its unchanged size with every grab: only a new size renders.
    if (FViewport->ClientWidth == FMapControl->width() && FViewport->ClientHeight == FMapControl->height())
        return;
    FViewport->ClientWidth = FMapControl->width();
    FViewport->ClientHeight = FMapControl->height();
    InvalidateMap();
}

void TMainForm::ZoomSettleTimer() {
    FUiTimer->stop();
    FWheelZooming = false;
    InvalidateMap();
}
