// TMainForm: the web-map background of the map view: the current source, the layer kept in step
// with it and the settings, the notice in the corner of the view, the source picker and the shift
// of the background by two points.
#include "app/fMain.h"
#include "app/fWebMapPick.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "raster/uTileCache.h"
#include "raster/uWebMapRender.h"
#include "raster/uWebMapRequest.h"
#include "raster/uWmsImage.h"
#include "render/uPainterSymbols.h"
#include "ui/uDialogs.h"

#include <QPainter>
#include <QPointer>

#include <cmath>

#include <fmt/format.h>

namespace {
constexpr int NoticeFontPx = 11; // at 96 DPI
constexpr QRgb NoticeTextColor = 0x404040, NoticeErrorColor = 0xFF0000;

// The file keeps millimetres: a sum below half of one in both directions is a shift picked back to
// where it started, and removes the entry as reading the file again would. Any other sum is kept
// exactly, so the background goes where the two points say.
bool BelowStoredPrecision(double dx, double dy) {
    return std::fabs(dx) < 0.0005 && std::fabs(dy) < 0.0005;
}
} // namespace

void TMainForm::WireWebMapActions() {
    ConnectHandlers({{"acWebMapPick", &TMainForm::ActWebMapPickExecute}});
}

bool TMainForm::CurrentWebMapDef(TWebMapDef& def) {
    ResetWebMapDef(def);
    if (!FActiveMap) return false;
    if (FCmdLineWebMap) {
        def = FCmdLineWebMapDef;
        return ValidateWebMapDef(def).empty();
    }
    if (!AppSettings.WebMaps.enabled) return false;
    return FindWebMapDef(AppSettings.WebMaps.current, AppSettings.WebMaps.Sources, def) &&
           ValidateWebMapDef(def).empty();
}

std::string TMainForm::CurrentWebMapId() {
    return FCmdLineWebMap ? FCmdLineWebMapDef.Id : AppSettings.WebMaps.current;
}

bool TMainForm::UpdateWebMapLayer() {
    TWebMapDef def;
    if (!CurrentWebMapDef(def)) {
        if (FWebMapLayer) FWebMapLayer->Cancel();
        return false;
    }
    if (!FWebMapLayer) {
        FWebMapLayer = std::make_unique<TWebMapLayer>(GetTileCache(), GetWmsLoader());
        // The cache and the loader outlive every window: a closed window is simply no longer told.
        QPointer<TMainForm> self(this);
        FWebMapLayer->TileCache->SetOnChange([self](TTileCache*) {
            if (self) self->WebMapContentArrived();
        });
        FWebMapLayer->WmsLoader->SetOnChange([self](TWmsLoader*) {
            if (self) self->WebMapContentArrived();
        });
        FWebMapLayer->TileCache->SetUserAgent(WebMapUserAgent());
        FWebMapLayer->WmsLoader->SetUserAgent(WebMapUserAgent());
    }
    const TSettingsWebMaps& w = AppSettings.WebMaps;
    TWebMapLayer& layer = *FWebMapLayer;
    layer.TileCache->SetDiskBudget(int64_t(w.cacheMb) * 1048576);
    layer.Def = def;
    // A source of the command line is drawn as it is, whatever the window's display settings.
    layer.Opacity = FCmdLineWebMap ? 100 : w.opacity;
    layer.Grey = !FCmdLineWebMap && w.gray;
    layer.Smooth = AppSettings.Labels.smoothRaster;
    FindWebMapShift(w.Shifts, CurrentWebMapId(), layer.ShiftDx, layer.ShiftDy);
    UseEovCorrectionGrid = w.grid;
    return true;
}

void TMainForm::WebMapContentArrived() {
    if (FWebMapLayer && FWebMapShown && FWebMapLayer->Drawn) InvalidateMap();
}

void TMainForm::ActWebMapPickExecute(QObject*) {
    if (!ShowWebMapPicker()) return;
    SaveSettingsOrTell();
    // A password that could not be protected was not stored: the user must hear of it.
    const std::string notice = TakeSettingsPasswordNotice();
    if (!notice.empty()) MessageDlg(this, notice, mtWarning, mbOK);
    InvalidateMap();
}

void TMainForm::SetCurrentWebMapShift(double dx, double dy) {
    SetWebMapShift(AppSettings.WebMaps.Shifts, CurrentWebMapId(), dx, dy);
    SaveSettingsOrTell();
    InvalidateMap();
}

void TMainForm::WebMapShiftDone(TPt from, TPt to) {
    // Without a source there is no background to move, and no id to store a shift under.
    if (CurrentWebMapId().empty()) return;
    double dx = 0, dy = 0;
    FindWebMapShift(AppSettings.WebMaps.Shifts, CurrentWebMapId(), dx, dy);
    dx += to.X - from.X;
    dy += to.Y - from.Y;
    if (BelowStoredPrecision(dx, dy)) dx = dy = 0;
    SetCurrentWebMapShift(dx, dy);
    SetStatusPanel(
        3, fmt::format("A háttér térkép eltolása: dY={} dX={} m.", FormatDecimal(dx), FormatDecimal(dy)));
}

void TMainForm::PaintWebMapBackground(QPainter& canvas, int right, int bottom) {
    if (!FWebMapShown || !FWebMapLayer || !FWebMapLayer->Drawn) return;
    const std::string error = FWebMapLayer->GetErrorText();
    const std::string text = error.empty() ? FWebMapLayer->Def.Attribution : "Háttér térkép: " + error;
    if (text.empty()) return;
    QFont f = font();
    SetSteadyHinting(f); // a --png= job writes it
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    f.setPixelSize(std::max(1, NoticeFontPx * dpi / 96));
    const QFontMetrics metrics(f);
    const QString s = QString::fromStdString(text);
    const int w = metrics.horizontalAdvance(s), h = metrics.height();
    canvas.save();
    canvas.fillRect(QRect(QPoint(right - w - 6, bottom - h - 6), QPoint(right, bottom)), Qt::white);
    canvas.setFont(f);
    canvas.setPen(QColor::fromRgb(error.empty() ? NoticeTextColor : NoticeErrorColor));
    canvas.drawText(QPoint(right - w - 3, bottom - h - 3 + metrics.ascent()), s);
    canvas.restore();
}
