// TMainForm: maps out as DXF or DWG drawings, and the design base map of several maps: the label
// places the map shows, the text measure, the reports. The map itself is never changed.
#include "app/fMain.h"
#include "exchange/dxf/fDesignDxf.h"
#include "exchange/dxf/uDwg.h"
#include "model/uErrors.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"
#include "ui/uDialogs.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <fmt/format.h>

namespace {
// Writes one map, or several maps joined into a design base map, as a DXF or DWG drawing. An
// ordinary map goes through ExportDrawing, a design-profile map through ExportDesignBaseMap and
// ExportDesignDxf; both roads end in WriteDxfOrDwg. Before writing, the labels are laid out off
// screen at the map's scale, and their places reach the writer through a pointer in the options,
// so the table must live until the write returns.
std::string KindWord(const std::string& fileName) {
    return IsDwgFile(fileName) ? "DWG" : "DXF";
}

// The eight object counts and the layers, as both reports list them.
std::string ObjectCounts(const TDxfExportResult& r) {
    return fmt::format("pont {}, vonallánc {}, poligon {}, ív {}, kör {}, felirat {}, poligonfelirat {}, "
                       "jelkulcs {}; réteg {}",
                       r.PointCount, r.PolylineCount, r.PolygonCount, r.ArcCount, r.CircleCount, r.TextCount,
                       r.LabelCount, r.SymbolCount, r.LayerCount);
}

std::string LeftOut(const TDxfExportResult& r) {
    std::string s;
    // Each part starts with its own line break, so the result can be appended to a report as it
    // is, also when it is empty.
    if (r.SkippedPointCount > 0)
        s += fmt::format("\r\nKimaradt {} technikai pont (pontszám és pontkód nélkül).", r.SkippedPointCount);
    if (r.BadObjectCount > 0) s += fmt::format("\r\nKimaradt {} hibás objektum.", r.BadObjectCount);
    return s;
}

// Cleared options with the main window's text measure.
TDxfExportOptions MeasuredDxfOptions(TMainForm& form) {
    TDxfExportOptions options;
    ClearDxfExportOptions(options);
    // The measure refers to the form, so the options must not outlive it; both callers use them up
    // within one member call.
    options.MeasureText = [&form](const std::string& text, const TTextStyle& style, double height) {
        return form.DxfTextWidth(text, &style, height);
    };
    return options;
}

// write makes a DXF file at the path it is given: the target itself, or for a ".dwg" target a
// temporary DXF that the converter turns into the target.
template <class F> void WriteDxfOrDwg(TMainForm& form, const std::string& fileName, F write) {
    if (!IsDwgFile(fileName)) {
        write(fileName);
        return;
    }
    // Stays in scope until the conversion ends, because the converter reads the DXF from its path.
    const TDwgTempFile temp(".dxf");
    write(temp.Path);
    TDwgProgressScope progress([&form](int32_t stage) { form.DwgConverterProgress(stage); });
    ConvertDxfToDwg(temp.Path, fileName);
}
} // namespace

bool TMainForm::ExportDxfOrDwg(TMapDoc* map, const std::string& fileName) {
    if (!map) return false;
    // A design base map can join several open maps, so it has its own dialog and report.
    if (IsDesignProfile(map)) return ExportDesignBaseMap(map, fileName);
    const std::string kind = KindWord(fileName);
    TDxfExportResult r;
    try {
        TWaitCursor wait;
        ExportDrawing(r, map, fileName);
    } catch (const std::exception& e) {
        // In a batch job this prints the text and marks the job as failed; otherwise it shows a
        // dialog.
        ReportFileError(kind + " export hiba: " + ExceptionText(e));
        return false;
    }
    const std::string report = fmt::format(
        "{} export (AutoCAD 2000, 1:{}): {}, vonaltípus {}, betűstílus {}, blokk {}.", kind,
        FormatFloatInv(r.Scale, 0), ObjectCounts(r), r.LineTypeCount, r.TextStyleCount, r.BlockCount);
    ShowStatus(report);
    if (!FBatchJob) MessageDlg(this, report + LeftOut(r) + "\r\n\r\n" + fileName, mtInformation, mbOK);
    return true;
}

// Errors are not caught here but pass to the caller. The options and the label places are locals
// of the lambda, so the pointer between them is valid for the whole write.
void TMainForm::ExportDrawing(TDxfExportResult& stats, TMapDoc* map, const std::string& fileName) {
    WriteDxfOrDwg(*this, fileName, [&](const std::string& dxf) {
        TDxfExportOptions options = MeasuredDxfOptions(*this);
        TDxfLabelPlaces places;
        ComputeDxfLabelPlaces(map, places);
        options.LabelPlaces = &places;
        ExportMapDxf(stats, map, dxf, options);
    });
}

// Gives pixels per paper millimetre; scale must be positive. A 500 m map at 1:1000 takes 540 mm,
// and 40000 / 540 = 74 is cut to 8. At 10 km the paper is 10040 mm and the result about 3.98; at
// 20 km it would be 2 and is raised to 3.
double DxfLabelResolution(const TBBox& bounds, double scale) {
    // The paper the map takes at its scale, with a 40 mm margin: fine pixels for small maps, and a
    // bound on the layout's pixel count for large ones.
    const double paper = std::max(bounds.MaxX - bounds.MinX, bounds.MaxY - bounds.MinY) * 1000 / scale + 40;
    return std::clamp(40000 / std::max(paper, 1.0), 3.0, 8.0);
}

// The image is only 4 by 4 pixels: QPainter needs a device, while the size of the layout comes
// from FView.
TDxfLabelLayout::TDxfLabelLayout(TMapDoc* map, const TBBox& bounds, double scale)
    : FImage(std::make_unique<QImage>(4, 4, QImage::Format_ARGB32)),
      FCanvas(std::make_unique<QPainter>(FImage.get())) {
    const double f = DxfLabelResolution(bounds, scale);
    FView.SetRotation(0);
    FView.Scale = scale;
    // Pixels per map metre: with f = 8 and scale 1000 it is 8.
    FView.Zoom = f * 1000 / scale;
    FView.Center = TPt{(bounds.MinX + bounds.MaxX) / 2, (bounds.MinY + bounds.MaxY) / 2};
    // The view is centred on the bounds, so the 40 mm leave 20 mm on each side. A width of 500 m
    // with f and Zoom both 8 gives 320 + 4000 = 4320 pixels.
    FView.ClientWidth =
        static_cast<int32_t>(RoundHalfEven(40 * f + (bounds.MaxX - bounds.MinX) * FView.Zoom));
    FView.ClientHeight =
        static_cast<int32_t>(RoundHalfEven(40 * f + (bounds.MaxY - bounds.MinY) * FView.Zoom));
    FPainter = std::make_unique<TMapPainter>(*FCanvas, FView);
    TPaintOptions o;
    // Grows with f, so sizes keep their proportion to the paper at whichever resolution was
    // chosen.
    o.SizeFactor = 0.2 * f;
    o.LabelInViewMode = 2;
    o.PointLabelCorners = AppSettings.PointLabelCorners;
    FPainter->SetOptions(o);
    FPainter->PlaceAllLabels(map);
}

TDxfLabelLayout::~TDxfLabelLayout() {
    // The order matters: the map painter uses the canvas, and a QPainter must be gone before the
    // image it paints on, which is freed after this body.
    FPainter.reset();
    FCanvas.reset();
}

// Adds to places without clearing it, so several maps can be collected in one table. The keys are
// object addresses: the objects must stay alive and in place until the drawing is written.
void TMainForm::ComputeDxfLabelPlaces(TMapDoc* map, TDxfLabelPlaces& places) {
    if (!map) return;
    const TBBox b = map->DocumentBounds();
    // Reversed bounds mean there is nothing to lay out; a single point, with equal minimum and
    // maximum, still goes on.
    if (b.MinX > b.MaxX || b.MinY > b.MaxY) return;
    double scale = map->Template ? map->Template->mapScale : 0;
    // Falls back from mapScale to refScale and then to 1000. Written as a negated comparison, the
    // test also rejects a NaN, and the layout divides by this value.
    if (!(scale > 0) && map->Template) scale = map->Template->refScale;
    if (!(scale > 0)) scale = 1000;
    TDxfLabelLayout layout(map, b, scale);
    for (const auto& obj : map->Objects) {
        TPt at;
        TDxfLabelPlace place;
        // An object without a label position gets no entry in the table.
        if (!layout.Painter().TryGetLabelMapPos(obj.get(), at, place.Angle, place.FirstLineOnly)) continue;
        place.X = at.X;
        place.Y = at.Y;
        places[obj.get()] = place;
    }
}

bool TMainForm::ExportDesignBaseMap(TMapDoc* map, const std::string& fileName) {
    std::vector<TMapDoc*> maps;
    for (const auto& m : FMaps) maps.push_back(m.get());
    // The given map is offered even if it is not among the open ones, and is not listed twice if
    // it is.
    if (map && std::find(maps.begin(), maps.end(), map) == maps.end()) maps.push_back(map);
    std::vector<TMapDoc*> designMaps, geodeticMaps;
    if (!ExecuteDesignDxfDialog(this, maps, designMaps, geodeticMaps, FSelfTest || FBatchJob)) return false;
    const std::string kind = KindWord(fileName);
    TDxfExportResult r;
    TDxfMapParts parts;
    try {
        TWaitCursor wait;
        ExportDesignDxf(r, fileName, designMaps, geodeticMaps, parts);
    } catch (const std::exception& e) {
        // The self-test gets the exception itself, so a failed export cannot pass there as a mere
        // false.
        if (FSelfTest) throw;
        ReportFileError(kind + " export hiba: " + ExceptionText(e));
        return false;
    }
    const std::string report = fmt::format("Tervezési alaptérkép {} (AutoCAD 2000, 1:{}): {}, blokk {}.",
                                           kind, FormatFloatInv(r.Scale, 0), ObjectCounts(r), r.BlockCount);
    ShowStatus(report);
    // The list of maps and the left-out counts are for the dialog only; an unattended run ends
    // with the status line.
    if (FSelfTest || FBatchJob) return true;
    std::string text = report + "\r\nTérképek:";
    for (const TDxfMapPart& p : parts) {
        text += "\r\n  " + p.Prefix + "*: " + p.Doc->Name;
        if (p.LayersOff) text += " (rejtett: a rétegei kikapcsolva)";
    }
    MessageDlg(this, text + LeftOut(r) + "\r\n\r\n" + fileName, mtInformation, mbOK);
    return true;
}

// Puts the active map first if it is a geodetic one, then the other geodetic maps, then the design
// maps. Errors, including that of an empty choice, are thrown to the caller.
void TMainForm::ExportDesignDxf(TDxfExportResult& stats, const std::string& fileName,
                                const std::vector<TMapDoc*>& designMaps,
                                const std::vector<TMapDoc*>& geodeticMaps, TDxfMapParts& parts) {
    parts.clear();
    auto add = [&parts](TMapDoc* m, const char* prefix, int32_t kind, int32_t colour) {
        if (!m) return;
        TDxfMapPart p;
        p.Doc = m;
        p.Prefix = prefix;
        p.Mode = kind;
        p.ForcedColour = colour;
        // A hidden map is still exported, only with its layers switched off.
        p.LayersOff = !m->Visible;
        parts.push_back(p);
    };
    const bool activeIsGeodetic =
        FActiveMap && std::find(geodeticMaps.begin(), geodeticMaps.end(), FActiveMap) != geodeticMaps.end();
    if (activeIsGeodetic) add(FActiveMap, "GEOD_", 2, 0);
    // The active map was added above, so it is passed over here; otherwise it would be in the
    // drawing twice.
    for (TMapDoc* m : geodeticMaps)
        if (!activeIsGeodetic || m != FActiveMap) add(m, "GEOD_", 2, 0);
    const TSettingsDesignDxf& settings = AppSettings.DesignDxf;
    // The design maps get a forced colour only when the single-colour setting is on; otherwise
    // they get 0, as the geodetic maps do.
    const int32_t colour = settings.fhSingleColor ? RgbToAci(settings.fhColor) : 0;
    for (TMapDoc* m : designMaps) add(m, "FH_", 1, colour);
    // Checked before the write starts, so an empty choice does not touch the target file.
    if (parts.empty()) throw EVelmError("nincs választott térkép");
    TDxfExportOptions options = MeasuredDxfOptions(*this);
    if (settings.ptScaleCustom) options.PointBlockScale = settings.ptScale;
    TDxfLabelPlaces places;
    // One table serves all parts, since objects of different maps have different addresses.
    for (const TDxfMapPart& p : parts) ComputeDxfLabelPlaces(p.Doc, places);
    options.LabelPlaces = &places;
    WriteDxfOrDwg(*this, fileName,
                  [&](const std::string& dxf) { ExportDxfFile(stats, parts, dxf, options); });
}
