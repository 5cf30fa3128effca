// TMainForm: the export commands around the writers: the dry run, the questions before
// overwriting, the report. The map itself is never changed by an export.
#include "app/fMain.h"
#include "exchange/uShapeExport.h"
#include "model/uErrors.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "ui/uDialogs.h"

#include <QFont>
#include <QFontMetricsF>

#include <filesystem>
#include <fmt/format.h>

namespace {
// Writes a map's layers as Esri Shape files or a GeoPackage and measures text widths for the
// drawing exports. The shape export calls the same writer twice: the dry run yields the output
// names and shortened field names that the questions are built from, and the second call writes. A
// quiet run skips every question, so existing files are then overwritten unasked.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> r;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        // In "a\r\nb" the search stops at 1 and again at 2; the empty piece between them is
        // dropped here, so neither CRLF nor blank lines give empty entries.
        if (end > start) r.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return r;
}
} // namespace

// Kind 1 means GeoPackage, any other value Esri Shape. The result is true only when the second run
// wrote something; a declined question gives false just as a writer error there does.
bool TMainForm::ExportShapeFiles(TMapDoc* map, const std::string& fileName, int32_t kind, int32_t layer,
                                 bool quiet) {
    if (!map) return false;
    quiet = quiet || FBatchJob;
    const std::string name = kind == 1 ? "GeoPackage" : "Esri Shape";
    TShapeExportOptions options;
    InitShapeExportOptions(options);
    options.Format = kind == 1 ? 1 : 0;
    options.Layer = layer;
    options.DryRun = true;
    TShapeExportResult plan;
    {
        // A writer error of the dry run is left to the application's error handler.
        TWaitCursor wait;
        ExportShapefiles(plan, *map, fileName, options);
    }
    if (plan.Outputs == 0) {
        if (!quiet) MessageDlg(this, name + " export: nincs kiírható objektum.", mtInformation, mbOK);
        return false;
    }
    // Shape file names are made per layer, so a question about the chosen name would not cover
    // them; the dry run's list does.
    if (options.Format == 0 && !quiet) {
        std::string list;
        int32_t existing = 0;
        for (const std::string& f : Lines(plan.OutputList)) {
            std::error_code ec;
            // With the error code a path that cannot be examined counts as not existing instead of
            // throwing.
            if (!std::filesystem::exists(f, ec)) continue;
            // With seven existing files, five are named and the line after the loop gives the
            // total, 7.
            if (++existing <= 5) list += "\r\n" + std::filesystem::path(f).filename().string();
        }
        if (existing > 5) list += fmt::format("\r\n... (összesen {})", existing);
        if (existing > 0 && MessageDlg(this, "Már létező állományok felülíródnak:" + list, mtConfirmation,
                                       mbOK | mbCancel) != mrOK)
            return false;
    }
    if (!quiet && !Trim(plan.RenameList).empty() &&
        MessageDlg(this,
                   "A dBASE mezőnév legfeljebb 10 karakter (ékezet nélkül), ezért ezek a mezőnevek rövidítve "
                   "lesznek:\r\n\r\n" +
                       Trim(plan.RenameList) + "\r\n\r\nFolytatja az exportot?",
                   mtWarning, mbOK | mbCancel) != mrOK)
        return false;
    // Nothing else in the options changes, so the answers given above hold for the files written
    // now.
    options.DryRun = false;
    TShapeExportResult r;
    try {
        TWaitCursor wait;
        ExportShapefiles(r, *map, fileName, options);
    } catch (const std::exception& e) {
        if (!quiet) MessageDlg(this, name + " export hiba: " + ExceptionText(e), mtError, mbOK);
        return false;
    }
    std::string report = fmt::format(
        "{} export: {} {}; pont {}, vonallánc {}, poligon {}, felirat {}, jelkulcs {}.", name, r.Outputs,
        options.Format == 1 ? "tábla" : "állomány", r.Points, r.Polylines, r.Polygons, r.Texts, r.Symbols);
    // The status bar gets the summary before the skipped and truncated counts are added; those
    // appear only in the dialog.
    ShowStatus(report);
    if (r.TechnicalPoints > 0)
        report +=
            fmt::format("\r\nKimaradt {} technikai pont (pontszám és pontkód nélkül).", r.TechnicalPoints);
    if (r.Degenerate > 0) report += fmt::format("\r\nKimaradt {} elfajult objektum.", r.Degenerate);
    if (r.TruncatedValues > 0)
        report += fmt::format("\r\n{} szöveges érték 254 bájtra levágva.", r.TruncatedValues);
    if (options.Format == 1) report += "\r\n\r\n" + fileName + "\r\nTáblák:";
    if (!quiet) MessageDlg(this, report + "\r\n\r\n" + Trim(r.OutputList), mtInformation, mbOK);
    return r.Outputs > 0;
}

// Without a style, or with an empty font name, Arial is measured. The advance at 1000 pixels,
// divided by 1000, is the width per unit of character height. Example: an advance of 2864 at
// height 2 gives 2 * 2.864 / 0.716 = 8.
double TMainForm::DxfTextWidth(const std::string& text, const TTextStyle* style, double height) {
    QFont font(QString::fromStdString(style && !style->font.empty() ? style->font : std::string("Arial")));
    font.setPixelSize(1000);
    font.setItalic(style && style->italic);
    font.setBold(style && style->bold);
    // A text's height is that of its capitals, 0.716 of the font's character height.
    return height * (QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text)) / 1000.0) / 0.716;
}
