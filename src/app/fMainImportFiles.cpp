// TMainForm: DAT cadastral files, DXF/DWG drawings and ITR drawings opened as new maps; the wait
// for the DWG converter and the one-time offer of the ITR symbol sets.
#include "app/fMain.h"
#include "app/fSettings.h"
#include "exchange/dat/uDatImport.h"
#include "exchange/dxf/fDxfImport.h"
#include "exchange/dxf/uDwg.h"
#include "exchange/dxf/uDxfImport.h"
#include "exchange/dxf/uDxfMapSink.h"
#include "exchange/itr/uItrFile.h"
#include "exchange/itr/uItrFonts.h"
#include "exchange/itr/uItrImport.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <filesystem>
#include <fmt/format.h>
#include <iostream>

namespace {
std::string StemOf(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

std::string NameOf(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}
} // namespace

// Loads a DAT file together with its pair if there is one. mainFile and neighbourFile say what
// ImportDat reads; one of them may be empty but not both. When not interactive, or in a batch job,
// a pair is loaded whole without asking.
bool TMainForm::ImportDatFile(const std::string& fileName, bool interactive) {
    const std::string templateFile = FindDatTemplate();
    if (templateFile.empty()) {
        ReportFileError("Nem található DAT sablon (gyári sablonok: \"" + FactoryTemplateFolder() + "\").");
        return false;
    }
    std::string mainFile, neighbourFile;
    if (FindDatNeighbourFile(fileName, mainFile, neighbourFile)) {
        if (interactive && !FBatchJob) {
            const int answer = MessageDlg(
                this,
                "A fájl párja is megvan:\r\n" + NameOf(mainFile) + "\r\n" + NameOf(neighbourFile) +
                    "\r\n\r\n" +
                    "Betölti őket együtt? (A szomszédos földrészletek és a fekete keret egy térképre " +
                    "kerül; Nem: csak a megnyitott fájl.)",
                mtConfirmation, mbYes | mbNo | mbCancel);
            if (answer == mrCancel) return false;
            if (answer == mrNo) {
                // No keeps only the file the user opened, so the other half of the pair is
                // dropped.
                if (IsNeighbourDatFile(fileName))
                    mainFile.clear();
                else
                    neighbourFile.clear();
            }
        }
    } else if (IsNeighbourDatFile(fileName)) {
        mainFile.clear();
        neighbourFile = fileName;
    } else {
        mainFile = fileName;
        neighbourFile.clear();
    }
    auto map = std::make_unique<TMapDoc>();
    TDatImportResult r;
    try {
        TTemplate tmpl;
        tmpl.LoadFromFile(templateFile);
        map->NewFromTemplate(&tmpl);
        // The main file names the map even if its neighbour was opened; SourceFile keeps the one
        // that was opened.
        map->Name = StemOf(mainFile.empty() ? neighbourFile : mainFile);
        map->SourceFile = AbsoluteFilePath(fileName);
        ImportDat(r, *map, mainFile, neighbourFile);
    } catch (const std::exception& e) {
        ReportFileError(std::string("DAT beolvasási hiba: ") + ExceptionText(e));
        return false;
    }
    std::string status = fmt::format(
        "Beolvasva: pont: {}, vonal: {}, poligon: {}, felirat: {}, szimbólum: {}, segéd töréspont: {}",
        r.Points, r.Lines, r.Polygons, r.Texts, r.Symbols, r.AuxVertices);
    if (r.Ceased > 0) status += fmt::format("; megszűnt rekord: {}", r.Ceased);
    ShowStatus(status);
    if (interactive && !FBatchJob && !FSelfTest && (r.Skipped > 0 || !r.Messages.empty()))
        MessageDlg(this, status + "\r\n" + fmt::format("Kihagyva: {}", r.Skipped) + "\r\n" + r.Messages,
                   mtInformation, mbOK);
    // The order matters: InitImportedMap sets a scale worked out from the map, and a scale given
    // by the file then replaces it. With r.MapScale 2000 the map ends at 2000, with 0 the
    // worked-out value stays. The map must be complete before RegisterOpenedMap, which takes it
    // over.
    InitImportedMap(map.get());
    if (r.MapScale > 0 && map->Template) map->Template->mapScale = r.MapScale;
    map->SetModified(true);
    RegisterOpenedMap(std::move(map));
    return true;
}

// Reads the drawing into imp, lets the user choose in the dialog, then builds the map from it.
// Reading and building each have their own try block and wait cursor, so the dialog between them
// shows the normal pointer and a cancel there returns before a map exists.
bool TMainForm::ImportDxfFile(const std::string& fileName, bool interactive) {
    const bool dwg = IsDwgFile(fileName);
    const std::string kind = dwg ? "DWG" : "DXF";
    TDxfImport imp;
    try {
        TWaitCursor wait;
        if (dwg) {
            // The temporary DXF is needed until ReadFile is done, so temp is declared outside the
            // inner block. That block ends the progress reports once the conversion is over, also
            // when it raises.
            const TDwgTempFile temp(".dxf");
            {
                TDwgProgressScope progress([this](int32_t stage) { DwgConverterProgress(stage); });
                ConvertDwgToDxf(fileName, temp.Path);
            }
            imp.ReadFile(temp.Path);
            // Replaces the temporary path with the name of the drawing the user opened.
            imp.Dxf.FileName = fileName;
        } else {
            imp.ReadFile(fileName);
        }
    } catch (const std::exception& e) {
        ReportFileError(kind + " beolvasási hiba: " + ExceptionText(e));
        return false;
    }
    if (interactive && !FBatchJob && !ShowDxfImportDialog(imp, this)) return false;
    auto map = std::make_unique<TMapDoc>();
    TDxfImportResult r;
    try {
        TWaitCursor wait;
        ImportDxf(imp, r, *map);
    } catch (const std::exception& e) {
        ReportFileError(kind + " import hiba: " + ExceptionText(e));
        return false;
    }
    map->Name = StemOf(fileName);
    map->SourceFile = AbsoluteFilePath(fileName);
    map->SetModified(true);
    RegisterOpenedMap(std::move(map));
    const std::string status =
        fmt::format("{} import: pont {}, vonallánc {}, poligon {}, ív {}, kör {}, felirat {}, jelkulcs {}; "
                    "technikai pont {}; réteg {}, vonaltípus {}, betűstílus {}, jelkulcs-definíció {}.",
                    kind, r.Points, r.Polylines, r.Polygons, r.Arcs, r.Circles, r.Texts, r.Symbols,
                    r.VertexPoints, r.Layers, r.LineTypes, r.TextStyles, r.SymbolDefs);
    ShowStatus(status);
    const int32_t taken = r.Points + r.Polylines + r.Polygons + r.Arcs + r.Circles + r.Texts + r.Symbols;
    // A job whose file held 40 entities but gave taken 0 is marked, though the import still
    // returns true. A drawing with no entities at all is not marked. Technical points are left out
    // of the sum.
    if (FBatchJob && taken == 0 && imp.Dxf.EntityCount() > 0) {
        // Everything in it was skipped (solid hatches, say): the job must not draw an empty map as done.
        std::cerr << NameOf(fileName) << ": " << status << "\n" << Trim(r.Summary) << std::endl;
        FBatchTookNothing = true;
    }
    if (interactive && !FBatchJob && !FSelfTest) {
        const std::string warnings = Trim(r.Summary);
        MessageDlg(this, warnings.empty() ? status : status + "\r\n\r\n" + warnings, mtInformation, mbOK);
    }
    return true;
}

bool TMainForm::ImportItrFile(const std::string& fileName, bool interactive) {
    // Comes before the import because symbol sets loaded now are already used for this drawing:
    // the path to them is read further down.
    if (interactive && !FBatchJob && !FSelfTest) OfferItrSymbolSets(fileName);
    auto map = std::make_unique<TMapDoc>();
    TItrImportResult r;
    try {
        TWaitCursor wait;
        // Without a DAT template the import goes on with a null reference. The leading :: below is
        // needed, since inside the class the plain name finds this method rather than the
        // importer.
        std::unique_ptr<TTemplate> reference;
        if (const std::string dat = FindDatTemplate(); !dat.empty()) {
            reference = std::make_unique<TTemplate>();
            reference->LoadFromFile(dat);
        }
        ::ImportItrFile(r, *map, fileName, reference.get(), FSelfTest ? std::string() : ItrSymbolsXmlPath());
    } catch (const std::exception& e) {
        ReportFileError(std::string("ITR beolvasási hiba: ") + ExceptionText(e));
        return false;
    }
    map->Name = StemOf(fileName);
    map->SourceFile = AbsoluteFilePath(fileName);
    map->SetModified(true);
    RegisterOpenedMap(std::move(map));
    const std::string status = fmt::format(
        "ITR import: pont {}, vonal {}, ív {}, felirat {}, jelkulcs {}; technikai pont {}; réteg {}, "
        "vonaltípus {}, betűstílus {}, jelkulcs-definíció {}.",
        r.Points, r.Lines, r.Arcs, r.Texts, r.Symbols, r.TechPoints, r.Layers, r.LineTypes, r.TextStyles,
        r.SymbolDefs);
    ShowStatus(status);
    const std::string warnings = Trim(r.Report);
    if (interactive && !FBatchJob && !FSelfTest && !warnings.empty())
        MessageDlg(this, status + "\r\n\r\n" + warnings, mtInformation, mbOK);
    return true;
}

void TMainForm::OfferItrSymbolSets(const std::string& fileName) {
    std::error_code ec;
    // Asks at most once in the life of this window, and not at all after a lasting refusal, with
    // the sets already there or for a file that is not ITR. Passing ec keeps a failed lookup from
    // throwing; it counts as not there.
    if (FItrOfferMade || AppSettings.Labels.itrFontsDeclined ||
        std::filesystem::exists(ItrSymbolsXmlPath(), ec) || !IsItrFile(fileName))
        return;
    FItrOfferMade = true;
    const int answer = AskButtons(
        this, "ITR jelkészletek",
        "Az ITR rajz eredeti jelkulcsaihoz a program az Ön ITR 2.5-ös jelkészlet-fájljait (.fnt) tudja "
        "használni. Ha rendelkezik velük, tallózza be őket: ezt csak egyszer kell elvégezni. Nélkülük a rajz "
        "helyettesítő jelekkel nyílik meg.\r\n\r\nA jelkészletek később a Beállítások ablakban is "
        "betölthetők.",
        {"Tallózás...", "Most nem", "Ne kérdezze többet"}, 1);
    // Not now, index 1, saves nothing, so the question may return after the next start; only the
    // last button is written to the settings.
    if (answer == 0) {
        LoadItrSymbolSets(this);
    } else if (answer == 2) {
        AppSettings.Labels.itrFontsDeclined = true;
        SaveSettingsOrTell();
    }
}

// ---- the DWG converter's wait

namespace {
// Drops the user's input while the converter runs, so no command starts meanwhile. The main
// window's own close goes on to it, to be refused with a word.
class TInputBlock : public QObject {
public:
    explicit TInputBlock(QWidget* main) : Main(main) {}

protected:
    // Installed on the application, the filter sees events before their receivers do, and
    // returning true swallows them. Paint, timer and other events pass, so the windows keep
    // drawing. The main window's close is let through for both its widget and its QWindow, since
    // Qt delivers it to both.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close &&
            (watched == Main || watched == static_cast<QObject*>(Main->windowHandle())))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    QWidget* Main;
};
} // namespace

// Called by the converter through the progress scope in ImportDxfFile: 0 starts the wait, 1 keeps
// it alive, another value ends it. If the start is refused because the window is hidden or busy
// with something else, FDwgRunning stays false and the later stages do nothing, so nothing is
// undone that was not set up.
void TMainForm::DwgConverterProgress(int32_t stage) {
    if (stage == 0) {
        if (FSelfTest || !isVisible() || FDwgRunning || FBusy) return;
        FDwgRunning = true;
        FBusy = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        DisableOtherWindows({}, FDwgDisabledWindows);
        FDwgWait = std::make_unique<TCommandWait>(cwConverter);
        FDwgInputBlock = std::make_unique<TInputBlock>(this);
        qApp->installEventFilter(FDwgInputBlock.get());
        return;
    }
    if (!FDwgRunning) return;
    if (stage == 1) {
        // Lets the windows repaint while the converter works; input among these events is dropped
        // by the filter.
        QCoreApplication::processEvents();
        return;
    }
    // Undoes stage 0: the filter is taken off before it is destroyed, and the list filled by
    // DisableOtherWindows tells which windows to enable again.
    qApp->removeEventFilter(FDwgInputBlock.get());
    FDwgInputBlock.reset();
    EnableAgain(FDwgDisabledWindows);
    QApplication::restoreOverrideCursor();
    FBusy = false;
    FDwgRunning = false;
    FDwgWait.reset();
}
