// TMainForm: the import commands. Around each importer: the template, the new map and its name,
// the undo step or the wait cursor, the importer's errors (no half-imported map is left), the
// fresh map's scale and baseline, and the report of what was read.
#include "app/fMain.h"
#include "app/fSettings.h"
#include "edit/uEditTools.h"
#include "eing/fGmlReport.h"
#include "eing/uEingPoints.h"
#include "eing/uGmlReport.h"
#include "exchange/gml/uGmlImport.h"
#include "exchange/gml/uGmlPackage.h"
#include "exchange/uShapeImport.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uObjectCopy.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "ui/uDialogs.h"

#include <filesystem>
#include <fmt/format.h>
#include <iostream>

namespace {
constexpr const char* GmlFilter =
    "E-ING GML, adatszolgáltatás (*.gml;*.zip;*.asice)|*.gml;*.zip;*.asice|Minden fájl|*.*";

std::string BareName(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}

// A report's line breaks as the one-line status bar shows them.
std::string OnOneLine(const std::string& text, const std::string& with) {
    std::string r;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            r += text[i];
            continue;
        }
        // Skips the LF of a CR LF pair, so the pair gives one separator: with "; " the text a, CR
        // LF, b, CR, c becomes a; b; c. An empty line still gives two separators in a row.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        r += with;
    }
    return r;
}

std::string ShapeCounts(const std::string& kind, const TShapeImportResult& r, const char* layerWord) {
    return fmt::format("{} import: {} forrás; pont {}, vonallánc {}, poligon {}, felirat {}, jelkulcs {}; "
                       "technikai töréspont {}; {} {}.",
                       kind, r.Sources, r.Points, r.Polylines, r.Polygons, r.Texts, r.Symbols, r.VertexPoints,
                       layerWord, r.Layers);
}
} // namespace

// Names the sources by counting the .gpkg extensions, in any letter case: a.GPKG with b.shp gives
// one of two, hence the mixed name. An empty list is called Esri Shape.
std::string ShapeSourceKind(const std::vector<std::string>& files) {
    size_t gpkg = 0;
    for (const std::string& f : files)
        if (LowerAscii(std::filesystem::path(f).extension().string()) == ".gpkg") ++gpkg;
    if (gpkg > 0 && gpkg < files.size()) return "Esri Shape / GeoPackage";
    if (gpkg > 0) return "GeoPackage";
    return "Esri Shape";
}

void TMainForm::WireImportActions() {
    ConnectHandlers({
        {"acEingImport", &TMainForm::MiImportNew},
        {"acImportActive", &TMainForm::MiImportActive},
    });
}

// ---- E-ING GML

void TMainForm::MiImportNew(QObject*) {
    // The template is looked for before the file dialog opens, so the user is not made to choose
    // files that could not be opened as maps.
    try {
        if (FindEingTemplateByVersion("").empty()) {
            ReportFileError("Nem található E-ING sablon (gyári sablonok: \"" + FactoryTemplateFolder() +
                            "\").");
            return;
        }
    } catch (const std::exception& e) {
        ReportFileError(ExceptionText(e));
        return;
    }
    TFileDialogRequest request;
    request.Name = "dlgImportGml";
    request.Filter = GmlFilter;
    request.Multiple = true;
    const std::vector<std::string> files = AskFileNames(request);
    if (files.empty()) return;
    std::unique_ptr<TTemplate> tpl;
    bool any = false;
    for (const std::string& f : files)
        if (OpenGmlFile(f, tpl)) {
            any = true;
            ZoomAll();
        }
    if (!any) return;
    ZoomAll();
    InvalidateMap();
}

void TMainForm::MiImportActive(QObject*) {
    if (!RequireActiveMap()) return;
    TFileDialogRequest request;
    request.Name = "dlgImportGml";
    request.Filter = GmlFilter;
    request.Multiple = true;
    request.Folder = DocumentFolder(FActiveMap);
    const std::vector<std::string> files = AskFileNames(request);
    if (files.empty()) return;
    std::string message;
    if (!ImportGmlIntoMap(FActiveMap, files, false, message)) return;
    DocChanged(this);
    ZoomAll();
}

bool TMainForm::ImportGmlDocument(TMapDoc* doc, const std::string& fileName) {
    // The package lives until the call returns. It is built outside the other overload's try
    // block, so an error raised while opening it would go to the caller.
    return ImportGmlDocument(doc, TGmlPackage(fileName));
}

// Imports one package into a map as a single undo step. On an exception the map is reverted and
// the error reported; on success the summary, the skipped list and the warning flag stay in the
// FLastGml fields, since the return value tells only success.
bool TMainForm::ImportGmlDocument(TMapDoc* doc, const TGmlPackage& package) {
    if (!doc) return false;
    const std::string& fileName = package.FileName();
    doc->PushUndo("GML import", false);
    if (doc->SourceFile.empty()) doc->SourceFile = AbsoluteFilePath(fileName);
    TGmlImportResult r;
    try {
        TWaitCursor wait;
        ImportEingGml(r, *doc, package, false);
    } catch (const std::exception& e) {
        // The map goes back to before the import, whoever keeps it.
        doc->RevertToLastUndo();
        ReportFileError(std::string("GML beolvasási hiba: ") + ExceptionText(e));
        return false;
    }
    const std::string skippedText = r.Skipped > 0 ? TrimRight(r.Messages) : std::string();
    // The parts are joined by CR, which OnOneLine turns into a semicolon and a space for the
    // status bar. FLastGmlSummary is built beside it as one line and holds the number of skipped
    // objects but not their texts.
    std::string status = fmt::format("Beolvasva: {} objektum\rpont: {}, vonal: {}, poligon: {}, felirat: {}, "
                                     "szimbólum: {}",
                                     r.Features, r.Points, r.Lines, r.Polygons, r.Texts, r.Symbols);
    FLastGmlSummary = fmt::format("Beolvasva: {} objektum; pont: {}, vonal: {}, poligon: {}, felirat: {}, "
                                  "szimbólum: {}",
                                  r.Features, r.Points, r.Lines, r.Polygons, r.Texts, r.Symbols);
    if (r.AuxVertices > 0) {
        status += fmt::format("\r{} töréspontnak nem volt részletpontja (segéd töréspont jött létre).",
                              r.AuxVertices);
        FLastGmlSummary += fmt::format(
            "; {} töréspontnak nem volt részletpontja (segéd töréspont jött létre)", r.AuxVertices);
    }
    if (r.Skipped > 0) {
        status += fmt::format("\rKihagyva: {}\r{}", r.Skipped, skippedText);
        FLastGmlSummary += fmt::format("; kihagyva: {}", r.Skipped);
    }
    FLastGmlSkipped = skippedText;
    FLastGmlWarnings = r.AuxVertices > 0 || r.Skipped > 0;
    ShowStatus(OnOneLine(status, "; "));
    return true;
}

void TMainForm::InitImportedMap(TMapDoc* doc) {
    if (!doc || !doc->Template) return;
    // A positive DetailPointStartNo is taken as the scale; zero or less falls back on a scale
    // fitted to the extent of the content, so the objects must be in the map by now.
    int32_t scale = DetailPointStartNo(*doc);
    if (scale <= 0) scale = ScaleForExtent(doc->DocumentBounds());
    doc->Template->mapScale = scale;
    // The baseline is the imported state itself, and clearing the undo steps keeps undo from going
    // back to the map before the import.
    doc->RecordBaseline();
    doc->ClearUndoRedo();
}

// Checks the objects from index first on and opens the report only if the import had warnings or
// the check has findings. Findings reach the status bar even in a self-test or a batch job, where
// the dialog stays closed.
void TMainForm::ShowGmlImportReport(TMapDoc* doc, int32_t first, const std::string& summary,
                                    const std::string& skipped, bool hadWarnings) {
    if (!doc) return;
    const TGmlReport report = BuildGmlReport(*doc, first);
    if (report.HasFindings()) ShowStatus(summary + "; " + GmlReportSummary(report));
    if (FSelfTest || FBatchJob || (!hadWarnings && !report.HasFindings())) return;
    const bool deleted = ShowGmlReportDialog(
        doc, first, summary, skipped, [this, doc](const TIdArray& ids) { SelectObjects(doc, ids); },
        [this, doc](const TIdArray& ids) { ZoomToObjects(doc, ids); }, [this] { DocChanged(this); });
    if (!deleted) return;
    // Objects were deleted in the dialog, and a half-done tool operation could still refer to
    // them, so it is cancelled before the map and the selection are refreshed.
    FTools->CancelOperation();
    DocChangedByTools();
    SelectionChanged(this);
}

// Merges the files into an existing map, all or nothing: the versions are compared before any
// change, and one undo step covers the whole list, so an error in the third file also takes back
// the first two. With quiet the outcome goes only into message, and no box, status text or report
// appears.
bool TMainForm::ImportGmlIntoMap(TMapDoc* doc, const std::vector<std::string>& files, bool quiet,
                                 std::string& message) {
    message.clear();
    if (!doc || files.empty()) return false;
    // Each file opened once, for its version and its import.
    const std::vector<std::unique_ptr<TGmlPackage>> packages = OpenGmlPackages(files);
    std::string versions;
    if (!CheckGmlXsdVersions(*doc, packages, versions)) {
        message = "Csak azonos XSD-verziójú GML állományok fésülhetők össze:\r\n" + versions;
        if (!quiet) ReportFileError(message);
        return false;
    }
    // Both are read before the import: the old object count is the index of the first new object,
    // and the baseline state decides below what the new objects join.
    const int32_t before = static_cast<int32_t>(doc->Objects.size());
    const bool hadBaseline = doc->HasBaseline();
    doc->PushUndo("GML import", true);
    int32_t total = 0, existing = 0, aux = 0, skipped = 0;
    std::string skippedTexts;
    for (const auto& package : packages) {
        TGmlImportResult r;
        try {
            TWaitCursor wait;
            ImportEingGml(r, *doc, *package, true);
        } catch (const std::exception& e) {
            doc->RevertToLastUndo();
            message = "GML beolvasási hiba (" + BareName(package->FileName()) + "): " + ExceptionText(e);
            if (!quiet) ReportFileError(message);
            return false;
        }
        total += r.Features;
        existing += r.Duplicates;
        aux += r.AuxVertices;
        skipped += r.Skipped;
        if (r.Skipped > 0) skippedTexts += r.Messages;
    }
    skippedTexts = TrimRight(skippedTexts);
    // A map with a baseline gets the new objects added to it, so they do not count as changes. An
    // empty map takes the import as its baseline. For a map with objects but no baseline the user
    // is asked, since the older objects would become part of the initial state too; without a yes,
    // or where nothing may be asked, it stays without one.
    if (hadBaseline)
        doc->AppendToBaseline(before);
    else if (before == 0)
        doc->RecordBaseline();
    else if (!quiet && !FSelfTest && !FBatchJob &&
             MessageDlg(
                 this,
                 "A térképnek nincs kiinduló állapota, így a változási vázrajz és a változásellenőrzések "
                 "nem működnek.\r\nLegyen a teljes térkép (a most beolvasott objektumokkal együtt) a "
                 "kiinduló állapot?",
                 mtConfirmation, mbYes | mbNo) == mrYes)
        doc->RecordBaseline();
    doc->SetModified(true);
    // New objects are what remains after the known and the skipped ones: 100 read, 30 already
    // there and 5 skipped give 65.
    std::string summary =
        fmt::format("{} állomány: {} objektum, ebből {} új, {} már meglévő (GEOBJ_ID) kihagyva", files.size(),
                    total, total - existing - skipped, existing);
    if (aux > 0) summary += fmt::format("; {} segéd töréspont", aux);
    // From here the two texts part: message carries the skipped objects' texts, summary only their
    // number, because the report gets the texts as an argument of their own.
    message = summary;
    if (skipped > 0) {
        message += fmt::format("; kihagyva {}:\r\n", skipped) + skippedTexts;
        summary += fmt::format("; kihagyva: {}", skipped);
    }
    if (quiet) return true;
    ShowStatus(OnOneLine(message, " "));
    ShowGmlImportReport(doc, before, summary, skippedTexts,
                        files.size() > 1 || existing > 0 || skipped > 0 || aux > 0);
    return true;
}

// ---- Esri Shape and GeoPackage

bool TMainForm::ImportShapeFiles(const std::vector<std::string>& files) {
    if (files.empty()) return false;
    // An unattended run asks nothing: the sources become a map of their own.
    if (!FActiveMap || FBatchJob) return ImportShapeFilesAsNewMap(files, false);
    const std::string kind = ShapeSourceKind(files);
    bool byRetegId = false;
    try {
        byRetegId = ShapesMatchMapLayers(*FActiveMap, files);
    } catch (const std::exception&) {
        // An unreadable source is told by the import itself.
    }
    std::string text = "Hogyan töltse be a(z) " + kind + " adatokat?\r\n\r\n" +
                       "Új térkép: állományonként (GeoPackage: táblánként) egy réteg egy új térképen.\r\n" +
                       "Új rétegként: az aktív térképbe („" + FActiveMap->Name +
                       "”), állományonként (táblánként) új rétegre.";
    std::vector<std::string> buttons = {"Új térkép", "Új rétegként"};
    if (byRetegId) {
        text += "\r\nRETEG_ID szerint: az aktív térkép RETEG_ID mező szerinti rétegeire (pl. a VELM-ből "
                "exportált, QGIS-ben szerkesztett adatok).";
        buttons.push_back("RETEG_ID szerint");
    }
    buttons.push_back("Mégse");
    const int32_t choice =
        FSelfTest ? FSelfTestButton : AskButtons(this, kind + " megnyitása", text, buttons);
    if (choice == 0) return ImportShapeFilesAsNewMap(files, false);
    // The meaning of an index shifts with byRetegId: with it 2 is the RETEG_ID way and 3 is
    // cancel, without it 2 is already cancel. Hence the second test; anything else ends with no
    // import.
    if (choice != 1 && !(choice == 2 && byRetegId)) return false;
    std::string message;
    if (!ImportShapeFilesIntoMap(FActiveMap, files, choice == 1 ? imNewLayers : imByRetegId, false, message))
        return false;
    DocChanged(this);
    return true;
}

bool TMainForm::ImportShapeFilesAsNewMap(const std::vector<std::string>& files, bool quiet) {
    if (files.empty()) return false;
    const std::string kind = ShapeSourceKind(files);
    // The map is owned here until RegisterOpenedMap takes it, so a failed import destroys it on
    // return.
    auto map = std::make_unique<TMapDoc>();
    map->NewFromTemplate(nullptr);
    TShapeImportResult r;
    try {
        TWaitCursor wait;
        TShapeImportOptions options;
        InitShapeImportOptions(options);
        ImportShapes(r, *map, files, imNewMap, options);
    } catch (const std::exception& e) {
        ReportFileError(kind + " import hiba: " + ExceptionText(e));
        return false;
    }
    const std::filesystem::path first = AbsoluteFilePath(files.front());
    // A single file lends its stem, several lend their folder's name: /data/town/a.shp alone gives
    // a, with b.shp beside it town. The path is made absolute first so that a parent folder is
    // there to name it.
    map->Name = files.size() == 1 ? first.stem().string() : first.parent_path().filename().string();
    map->Template->mapScale = ScaleForExtent(map->DocumentBounds());
    map->SourceFile = first.string();
    map->SetModified(true);
    std::string status = ShapeCounts(kind, r, "réteg");
    if (r.Skipped > 0) status += fmt::format(" Kihagyva: {}.", r.Skipped);
    RegisterOpenedMap(std::move(map));
    ShowStatus(status);
    const std::string warnings = Trim(r.Messages);
    if (FBatchJob && !warnings.empty())
        std::cerr << warnings << std::endl; // told, but no reason to fail the job
    else if (!quiet && !warnings.empty() && !FSelfTest)
        MessageDlg(this, status + "\r\n\r\n" + warnings, mtInformation, mbOK);
    return true;
}

// Leaves DocChanged to the caller, as ImportShapeFiles calls it after a true result. After a
// failed import the reason is in message; a missing map, template or file list returns false with
// message empty.
bool TMainForm::ImportShapeFilesIntoMap(TMapDoc* doc, const std::vector<std::string>& files, int32_t mode,
                                        bool quiet, std::string& message) {
    message.clear();
    if (!doc || !doc->Template || files.empty()) return false;
    const std::string kind = ShapeSourceKind(files);
    // The template is copied before the undo step because the import may add layers to it. After a
    // failure the document is reverted first and the template put back from this copy, keeping
    // objects and layers in step; the layer list is rebuilt only if this map is the active one.
    TTemplate saved;
    saved.Assign(*doc->Template);
    doc->PushUndo(kind + " import", false);
    TShapeImportResult r;
    try {
        TWaitCursor wait;
        TShapeImportOptions options;
        InitShapeImportOptions(options);
        ImportShapes(r, *doc, files, mode, options);
    } catch (const std::exception& e) {
        doc->RevertToLastUndo();
        doc->Template->Assign(saved);
        if (doc == FActiveMap) RebuildLayerList();
        message = kind + " import hiba: " + ExceptionText(e);
        if (!quiet) ReportFileError(message);
        return false;
    }
    message = ShapeCounts(kind, r, "új réteg");
    if (mode == imByRetegId)
        message += fmt::format(" A RETEG_ID szerinti rétegre: {} objektum.", r.ByRetegId);
    if (r.Skipped > 0) message += fmt::format(" Kihagyva: {}.", r.Skipped);
    const std::string warnings = Trim(r.Messages);
    if (!warnings.empty()) message += "\r\n\r\n" + warnings;
    if (r.Layers > 0) {
        doc->MigratePointCodeAttrs();
        if (doc == FActiveMap) RebuildLayerList();
    }
    doc->SetModified(true);
    if (!quiet) {
        ShowStatus(OnOneLine(message, " "));
        if (!FSelfTest && !FBatchJob) MessageDlg(this, message, mtInformation, mbOK);
    }
    return true;
}
