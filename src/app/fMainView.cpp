// TMainForm: painting the map view. The maps are rendered into FMapImage only when the view or
// the content changed; the selection is composed onto a copy (FViewBuffer) so selection changes
// do not re-render; while the wheel or a pan runs, the last image is stretched instead.
#include "app/fMain.h"
#include "app/fPrintArea.h"

#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "raster/uRasterCache.h"
#include "render/uMapPainter.h"
#include "render/uPrintOut.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
QColor ColorOf(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The change area's outline: orange, 3 pixels at 96 dpi.
constexpr TColor ChangeAreaColor = 0x008CFF;
} // namespace

TColor TMainForm::MapBackgroundColor() const {
    return IsPrintColourDisplay() ? 0xFFFFFF : AppSettings.Colors.background;
}

bool TMainForm::IsPrintColourDisplay() const {
    return FPrintColors || IsPrintWindowShown();
}

std::unique_ptr<TMapPainter> TMainForm::CreateMapPainter(QPainter& canvas) {
    auto painter = std::make_unique<TMapPainter>(canvas, *FViewport);
    TPaintOptions o;
    TOutputOptions display = DefaultOutputOptions();
    GetDisplayOptions(display);
    ApplyDisplayOptions(o, display);
    o.HighlightColor = AppSettings.Colors.selection;
    o.VertexMarkSize = AppSettings.Colors.vertexMark;
    o.Background = MapBackgroundColor();
    if (IsPrintColourDisplay()) {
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
    o.RasterFills = FBatchPng && FBatchHasRasters;
    painter->SetOptions(o);
    ApplyFrameToPainter(*painter);
    return painter;
}

void TMainForm::RefreshView(bool allowDeferredLabels) {
    QElapsedTimer clock;
    clock.start();
    ++FPaintGeneration;
    ++FFullRenders;
    FLabelPassPending = false;
    TViewport& v = *FViewport;
    const bool deferLabels = allowDeferredLabels && FActiveMap && FLastLabelMs > 25 && FImageValid &&
                             (v.Center.X != FImageCenter.X || v.Center.Y != FImageCenter.Y ||
                              v.Zoom != FImageZoom || v.Rotation != FImageRotation);
    v.ClientWidth = FMapControl->width();
    v.ClientHeight = FMapControl->height();
    const QSize size(std::max(1, v.ClientWidth), std::max(1, v.ClientHeight));
    if (FMapImage.size() != size) FMapImage = QImage(size, QImage::Format_RGB32);
    const TColor back = MapBackgroundColor();
    FMapImage.fill(ColorOf(back));
    FTools->BackColor = back;
    {
        QPainter canvas(&FMapImage);
        std::unique_ptr<TMapPainter> painter = CreateMapPainter(canvas);
        FWebMapShown = UpdateWebMapLayer();
        if (FWebMapShown && FWebMapLayer) painter->DrawWebMap(FWebMapLayer.get(), back);
        RasterCache().AdvanceStamp();
        // Later maps first, so the top of the list lies over the others; the active map over all.
        for (auto it = FMaps.rbegin(); it != FMaps.rend(); ++it)
            if (it->get() != FActiveMap && (*it)->Visible) painter->DrawRasters(it->get());
        if (FActiveMap) painter->DrawRasters(FActiveMap);
        TPaintOptions o = painter->Options();
        o.Dimmed = true;
        painter->SetOptions(o);
        for (auto it = FMaps.rbegin(); it != FMaps.rend(); ++it) {
            if (it->get() == FActiveMap || !(*it)->Visible) continue;
            ApplyMapScale(it->get());
            painter->DrawMap(it->get());
        }
        ApplyMapScale(FActiveMap);
        if (FShowBaseline)
            if (TMapDoc* baseline = GetBaselineDoc()) painter->DrawMap(baseline);
        if (FActiveMap) {
            o.Dimmed = false;
            painter->SetOptions(o);
            painter->DrawGeometry(FActiveMap);
            if (AppSettings.Labels.changeArea && !IsPrintColourDisplay()) {
                const double w = std::max(3.0, std::round(3 * v.Dpi / 96));
                QPen pen(ColorOf(ChangeAreaColor), w);
                canvas.save();
                canvas.setPen(pen);
                canvas.setBrush(Qt::NoBrush);
                for (const TPtArray& ring : GetChangeAreaRings()) {
                    QPolygonF poly;
                    for (const TPt& p : ring) {
                        const TScreenPt s = v.MapToScreen(p);
                        poly << QPointF(s.X, s.Y);
                    }
                    canvas.drawPolygon(poly);
                }
                canvas.restore();
            }
            if (!deferLabels) {
                QElapsedTimer labels;
                labels.start();
                painter->DrawLabels(FActiveMap);
                FLastLabelMs = labels.elapsed();
            }
        }
        FViewMissingText.clear();
        for (const TMissingSource& m : painter->GetMissingSources()) FViewMissingText += m.Text + "\n";
    }
    if (deferLabels) {
        FLabelPassPending = true;
        const int32_t generation = FPaintGeneration;
        QueueAsyncCall(this, [this, generation] { DeferredLabelPass(generation); });
    }
    FLastRenderMs = clock.elapsed();
    FMapImageDirty = false;
    FViewCheckPending = false;
    FImageCenter = v.Center;
    FImageZoom = v.Zoom;
    FImageScale = v.Scale;
    FImageRotation = v.Rotation;
    FImageOrigin = v.ScreenToMap(0, 0);
    FImageMap = FActiveMap;
    FImageHash = FActiveMap ? FActiveMap->ContentHash() : 0;
    FImageValid = true;
    PaintMapToBuffer();
}

void TMainForm::DeferredLabelPass(int32_t generation) {
    if (!FLabelPassPending || generation != FPaintGeneration || !FActiveMap) return;
    FLabelPassPending = false;
    if (CanPreviewFromMapImage() || !IsMapImageCurrent()) return;
    ApplyMapScale(FActiveMap);
    {
        QPainter canvas(&FMapImage);
        std::unique_ptr<TMapPainter> painter = CreateMapPainter(canvas);
        QElapsedTimer labels;
        labels.start();
        painter->DrawLabels(FActiveMap);
        FLastLabelMs = labels.elapsed();
    }
    PaintMapToBuffer();
    FMapControl->update();
}

void TMainForm::PaintMapToBuffer() {
    if (FViewBuffer.size() != FMapImage.size()) FViewBuffer = QImage(FMapImage.size(), QImage::Format_RGB32);
    {
        QPainter canvas(&FViewBuffer);
        canvas.drawImage(0, 0, FMapImage);
    }
    FSelectionDirty = false;
    if (FActiveMap && FActiveMap->SelectedCount() > 0) {
        ApplyMapScale(FActiveMap);
        QPainter canvas(&FViewBuffer);
        CreateMapPainter(canvas)->DrawSelection(FActiveMap);
    }
}

bool TMainForm::IsMapImageCurrent() const {
    const TViewport& v = *FViewport;
    if (!FImageValid || FImageMap != FActiveMap) return false;
    if (v.Center.X != FImageCenter.X || v.Center.Y != FImageCenter.Y || v.Zoom != FImageZoom ||
        v.Scale != FImageScale || v.Rotation != FImageRotation)
        return false;
    if (FMapImage.width() != FMapControl->width() || FMapImage.height() != FMapControl->height())
        return false;
    return !FActiveMap || FActiveMap->ContentHash() == FImageHash;
}

bool TMainForm::CanPreviewFromMapImage() const {
    return FImageValid && (FWheelZooming || FTools->IsPanning()) && FViewport->Rotation == FImageRotation &&
           FViewBuffer.width() == FMapControl->width() && FViewBuffer.height() == FMapControl->height();
}

void TMainForm::DrawMapImagePreview(QPainter& canvas) {
    const double k = FViewport->Zoom / FImageZoom;
    const TScreenPt p = FViewport->MapToScreen(FImageOrigin);
    const int w = FViewBuffer.width(), h = FViewBuffer.height();
    const int left = static_cast<int>(std::lround(p.X)), top = static_cast<int>(std::lround(p.Y));
    const int right = static_cast<int>(std::lround(p.X + w * k)),
              bottom = static_cast<int>(std::lround(p.Y + h * k));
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
    const int s = static_cast<int>(std::lround(96.0 * logicalDpiX() / 96.0));
    const int w = FViewBuffer.width(), h = FViewBuffer.height();
    if (!FActiveMap || s >= w || s >= h) {
        canvas.drawImage(0, 0, FViewBuffer);
        if (FActiveMap) PaintUcsIcon(canvas, FMapControl->height());
        return;
    }
    // The icon corner is composed off-screen so it does not flicker over the map.
    if (FUcsIconBuffer.size() != QSize(s, s)) FUcsIconBuffer = QImage(s, s, QImage::Format_RGB32);
    {
        QPainter icon(&FUcsIconBuffer);
        icon.drawImage(0, 0, FViewBuffer, 0, h - s, s, s);
        PaintUcsIcon(icon, s);
    }
    canvas.drawImage(0, 0, FViewBuffer, 0, 0, w, h - s);
    canvas.drawImage(s, h - s, FViewBuffer, s, h - s, w - s, s);
    canvas.drawImage(0, h - s, FUcsIconBuffer);
}

void TMainForm::MapPaint(QPaintEvent*) {
    QPainter canvas(FMapControl);
    const bool preview = CanPreviewFromMapImage();
    if (preview) {
        DrawMapImagePreview(canvas);
    } else {
        if (FViewCheckPending && !FMapImageDirty && !IsMapImageCurrent()) FMapImageDirty = true;
        FViewCheckPending = false;
        if (FMapImageDirty || FMapImage.size() != FMapControl->size())
            RefreshView(true);
        else if (FSelectionDirty)
            PaintMapToBuffer();
        BlitViewBuffer(canvas);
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

// ---- parts of the view brought by other commands
bool TMainForm::UpdateWebMapLayer() {
    return false;
}
void TMainForm::PaintWebMapBackground(QPainter&, int, int) {}
void TMainForm::PaintCommandPreview(QPainter&) {}
TChangeSet* TMainForm::GetViewChangeSet() {
    return nullptr;
}
TMapDoc* TMainForm::GetBaselineDoc() {
    return nullptr;
}
std::vector<TPtArray> TMainForm::GetChangeAreaRings() {
    return {};
}
