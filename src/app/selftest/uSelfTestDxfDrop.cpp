/*
 * Drives the real main window through four self-test sections: drawing import, DXF/DWG and E-ING
 * export, files dropped on the window, and the switch for fills. InstallDxfDropSections binds the
 * bodies to their section numbers, and a body gets the main form and works on the map that is
 * active on entry. The bodies hold a TMarkedUndoStep, and those that open further maps also hold a
 * TSelfTestSampleMap created before the opening. Pointers are dereferenced right after the Check
 * that tests them, so the code relies on Check not returning when its condition is false.
 */
#include "app/selftest/uSelfTestDxfDrop.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/uUpdateCheck.h"
#include "edit/uEditPaint.h"
#include "exchange/dxf/fDxfImport.h"
#include "exchange/dxf/uDwg.h"
#include "exchange/dxf/uDxfExport.h"
#include "exchange/gml/uGmlExport.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateText.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QTableWidget>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

// Optional hook, empty unless somebody sets it. RoundTrip calls it with the path of the finished
// DXF, and RunDxfExport removes that file once RoundTrip returns, so the receiver has to read or
// copy it during the call.
std::function<void(const std::string&)> SelfTestDxfExported;

namespace fs = std::filesystem;

namespace {
// The expected values in DriveImportDialog and RunDxfImport belong to this drawing: code page
// 1250, the third layer, the suggested scale 1000 and the map name "ltr7". Another drawing needs
// new values there.
const char* const TestDrawing = "ltr7.dxf";
// The accented letters make this name sensitive to the code page: decoded with a different one it
// no longer compares equal. The comparison is on UTF-8 bytes, so the source has to stay UTF-8.
const char* const AccentedLayer = "AT_LAKÓÉPÜLET";

fs::path TempFolder() {
    return SelfTestTempFolder();
}

// Binary mode keeps the "\r\n" pairs that RoundTrip searches for. A file that cannot be opened
// gives an empty string, so the failure shows up in the caller's header check.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Used negated, to prove that a retired menu item or action is gone, so it looks in all three
// places where the name could still live.
bool HasComponent(const TMainForm& form, const char* name) {
    return FindMenuItem(form, name) != nullptr || form.Action(name) != nullptr ||
           form.findChild<QObject*>(QString::fromUtf8(name)) != nullptr;
}

bool ListHolds(const QListWidget* list, const std::string& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().toStdString() == text) return true;
    return false;
}

// Points of the map that are not bare vertices of a line.
int32_t NonVertexPoints(const TMapDoc& doc) {
    int32_t n = 0;
    // Vertices of lines are left out because the result is compared with the PointCount of the
    // export.
    for (const auto& o : doc.Objects)
        if (o->GetKind() == okPoint && !IsPlainVertexPoint(doc, o.get())) ++n;
    return n;
}

// Calls the update handler directly, so the enabled state is current without waiting for the event
// loop. Needed after each change of exportFormat, before the action is tested.
void UpdateEingAction(TMainForm& form) {
    bool handled = false;
    form.UpdateCaption();
    form.alMainUpdate(form.Action("acEingExport"), handled);
}

// ---- section 62

void DriveImportDialog(TMainForm& form, TDxfImport& imp) {
    // The dialog edits imp itself, so the checks below read the results from imp. It is opened
    // with show() because exec() would block here; processEvents lets it lay out and paint before
    // a snapshot.
    const std::unique_ptr<TDxfImportForm> dlg = TDxfImportForm::CreateFor(imp, &form);
    dlg->show();
    QApplication::processEvents();
    form.SnapshotWindow(dlg.get(), "dxfimport");
    dlg->Pages->setCurrentWidget(dlg->tsBlocks);
    QApplication::processEvents();
    form.SnapshotWindow(dlg.get(), "dxfimport_blokkok");
    dlg->Pages->setCurrentWidget(dlg->tsGeneral);

    Check(ListHolds(dlg->lbSamples, AccentedLayer), "DXF ablak: az ékezetes minta hiányzik");
    // The handler is called by hand after the index is set, so the test does not depend on which
    // signal the dialog listens to. Index 0 has to come back afterwards, since the layer name
    // checked below must be decoded correctly again.
    dlg->cbCodePage->setCurrentIndex(dlg->cbCodePage->count() - 1);
    dlg->CodePageChange();
    Check(!ListHolds(dlg->lbSamples, AccentedLayer), "DXF ablak: a kódlapváltás nem frissítette a mintákat");
    dlg->cbCodePage->setCurrentIndex(0);
    dlg->CodePageChange();

    Check(!imp.LayerInfos.empty() && dlg->gLayers->rowCount() == static_cast<int>(imp.LayerInfos.size()),
          "DXF ablak: rétegek");
    // Row 2, column 1 is the name of the third layer, the one RunDxfImport later finds as
    // LayerByNo(3). With fewer than three rows the cell stays empty and the check fails with a
    // message.
    const QTableWidgetItem* third = dlg->gLayers->rowCount() > 2 ? dlg->gLayers->item(2, 1) : nullptr;
    const std::string cell = third ? third->text().toStdString() : std::string();
    Check(cell == AccentedLayer, "DXF ablak: rétegnév „" + cell + "”");
    // Row 0 of the grid stands for LayerInfos[0]. The second toggle switches the layer back on.
    dlg->ToggleRow(dlg->gLayers, 0);
    Check(!imp.LayerInfos[0]->Import, "DXF ablak: réteg kikapcsolása");
    dlg->ToggleRow(dlg->gLayers, 0);

    Check(!imp.BlockInfos.empty() && dlg->gBlocks->rowCount() > 0, "DXF ablak: blokk átalakítása");
    // ShowBlockRow has to come before BlockEdit: the row is made current and shown first, then the
    // changed mode is written to BlockInfos[0].
    dlg->gBlocks->setCurrentCell(0, 0);
    dlg->ShowBlockRow(0);
    dlg->cbMode->setCurrentIndex(2);
    dlg->BlockEdit();
    Check(imp.BlockInfos[0]->Mode == TDxfBlockMode::bmExplode, "DXF ablak: blokk átalakítása");
    dlg->cbMode->setCurrentIndex(0);
    dlg->BlockEdit();

    Check(dlg->cbUnit->currentIndex() == 0 && imp.Options.UnitFactor == 1.0,
          fmt::format("DXF ablak: javasolt egység {}", dlg->cbUnit->currentIndex()));
    // The text is kept so that the unit changes below can be compared with the starting extent.
    const QString extent = dlg->lblExtent->text();
    // Entry 3 is millimetres with a fixed factor of 0.001: a length of 5000 drawing units becomes
    // 5. The extent must change with it, the suggested scale drops to 50, and the factor field is
    // locked.
    dlg->cbUnit->setCurrentIndex(3);
    dlg->UnitChange();
    Check(dlg->cbScale->currentText() == "50" && dlg->lblExtent->text() != extent &&
              dlg->edUnit->text() == "0.001" && !dlg->edUnit->isEnabled(),
          fmt::format("DXF ablak: mm egység (méretarány {}, szorzó {})",
                      dlg->cbScale->currentText().toStdString(), dlg->edUnit->text().toStdString()));
    // The last entry is the custom factor, which unlocks the field.
    dlg->cbUnit->setCurrentIndex(dlg->cbUnit->count() - 1);
    dlg->UnitChange();
    Check(dlg->edUnit->isEnabled(), "DXF ablak: egyéni szorzó mezője");
    // Returning to factor 1.0 must give exactly the first extent and scale. If factors were
    // multiplied onto earlier results, the extent would stay at a thousandth after the millimetre
    // step.
    dlg->cbUnit->setCurrentIndex(0);
    dlg->UnitChange();
    Check(dlg->cbScale->currentText() == "1000" && dlg->lblExtent->text() == extent,
          "DXF ablak: egység visszaváltása");

    // Changes one option just before OK, to prove that OKClick carries the state of the controls
    // into imp.Options.
    dlg->chkPolygon->setChecked(false);
    dlg->OKClick();
    Check(dlg->result() == QDialog::Accepted && !imp.Options.ClosedAsPolygon && imp.Options.Scale == 1000 &&
              imp.Options.UnitFactor == 1.0,
          "DXF ablak: OK");
}

void RunDxfImport(TMainForm& form) {
    Check(!HasComponent(form, "mnuImportDxf") && !HasComponent(form, "acImportDxf") &&
              MenuOfItem(form, "mnuImportActive") == "mnuEing" &&
              MenuOfItem(form, "mnuEingImport") == "mnuEing" && !HasComponent(form, "mnuImportNew"),
          "Fájl menü: a DXF / GML import a Megnyitásban, a GML import aktív térképbe az E-ING menüben");
    TMarkedUndoStep step(form, "DXF import");
    TMapDoc* const original = form.FActiveMap;
    const std::string drawing = SampleMapPath(TestDrawing);
    {
        // This importer serves the dialog test and ends with the block; the import below is given
        // the file path, not these options.
        TDxfImport imp;
        imp.ReadFile(drawing);
        Check(imp.Options.CodePage == 1250, fmt::format("DXF: kódlap {}", imp.Options.CodePage));
        DriveImportDialog(form, imp);
    }

    // Created before the import so that the new map falls within its scope. Being declared after
    // step, it is destroyed first.
    TSelfTestSampleMap opened(form);
    const size_t before = form.FMaps.size();
    Check(form.ImportDxfFile(drawing, false), "DXF: import");
    TMapDoc* map = form.FActiveMap;
    Check(form.FMaps.size() == before + 1 && map && map != original && map->Name == "ltr7",
          "DXF: az új térkép nem lett aktív");
    const TLayerDef* layer = map->Template ? map->Template->LayerByNo(3) : nullptr;
    Check(layer && layer->name == AccentedLayer && layer->geometry == lgAny, "DXF: rétegek");
    // Template can be dereferenced here because layer is null without one, and the check above
    // would have raised.
    const auto& symbols = map->Template->Symbols;
    Check(std::any_of(symbols.begin(), symbols.end(), [](const auto& s) { return s->name == "Kapcsolójel"; }),
          "DXF: jelkulcs");
    form.ZoomAll();
    form.RefreshView(false);
}

// ---- section 66

void CheckEingExport(TMainForm& form, TTemplate& tpl) {
    QAction* action = form.Action("acEingExport");
    Check(!HasComponent(form, "mnuExportDxf") && !HasComponent(form, "mnuExport") &&
              MenuOfItem(form, "mnuEingExport") == "mnuEing" && action &&
              action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_E),
          "Fájl menü: a DXF export a Mentés másként, a változási állomány az E-ING menüben");
    // The format is written straight into the live template of the active map, and "eing29" is
    // left there at the end. The caller's put-back restores the original value.
    tpl.exportFormat.clear();
    UpdateEingAction(form);
    Check(!action->isEnabled(), "E-ING export: nem E-ING sablonnal is engedélyezett");
    tpl.exportFormat = "eing28";
    UpdateEingAction(form);
    Check(action->isEnabled(), "E-ING export: E-ING sablonnal tiltott");

    // The prefix is matched regardless of case. Without a dot the first digit is the major number,
    // so "eing28" gives 2.8. Versions compare part by part as numbers: 2.10 is above 2.9 because
    // 10 > 9, though as text it would sort below, and a missing part counts as zero, so 2.8 equals
    // 2.8.0.
    Check(IsEingProfile("EING29") && !IsEingProfile("dxf") && EingProfileVersion("eing28") == "2.8" &&
              EingProfileVersion("eing_2.10") == "2.10" && EingProfileVersion("eing").empty() &&
              CompareDottedNumbers("2.10", "2.9") > 0 && CompareDottedNumbers("2.8", "2.8.0") == 0,
          "E-ING sablonformátum: verzió felismerése");

    // This value also decides the xsdVersion expected from the exported file below: "eing29" must
    // come out as 2.9.
    tpl.exportFormat = "eing29";
    UpdateEingAction(form);
    const QMenu* eing = form.MainMenu ? form.MainMenu->findChild<QMenu*>("mnuEing") : nullptr;
    Check(action->isEnabled() && eing && eing->menuAction()->isVisible(),
          "E-ING export / menü: eing29 sablonnal tiltott");

    const std::string gml = (TempFolder() / "zqt_selftest_eing29.gml").string();
    ExportEingGml(*form.FActiveMap, gml, false, "2026-11-12 10:00:00, eredmény: hibátlan");
    Check(ReadGmlXsdVersion(gml) == "2.9", "E-ING export: az xsdVersion nem a sablon verziója");
    std::vector<std::string> lines;
    {
        // Reads at most four lines, as the comment under test fills lines two to four. Binary mode
        // leaves a '\r' at the line end, which is cut off by hand. The block closes the stream
        // before the file is removed, because Windows normally refuses to delete an open file.
        std::ifstream in(gml, std::ios::binary);
        for (std::string line; lines.size() < 4 && std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    // The size is tested first, so a shorter file fails the check without indexing past the end.
    Check(lines.size() == 4 &&
              lines[1] ==
                  "<!-- Készítette a VELM v" + GetProgramVersion() + " | " + AppSettings.Update.webSite &&
              lines[2] == "Ellenőrzés: 2026-11-12 10:00:00, eredmény: hibátlan" && lines[3] == "-->",
          "E-ING export: a második sor megjegyzése");
    RemoveFileQuietly(gml);

    Check(!FindEingTemplateByVersion("2.8").empty(), "E-ING sablon keresése: 2.8");
    // Asks for a version that no template is expected to have, so a non-empty answer shows the
    // fallback to the newest one.
    Check(!FindEingTemplateByVersion("9.9").empty(), "E-ING sablon keresése: legújabb");
}

// Exports the map to file (DXF or, through the converter, DWG), reads it back into a new map and
// compares the points; returns the points written.
int32_t RoundTrip(TMainForm& form, TMapDoc* original, const std::string& file, bool dwg) {
    const std::string kind = dwg ? "DWG" : "DXF";
    TDxfExportResult stats;
    form.ExportDrawing(stats, original, file);
    if (dwg) {
        // A DWG begins with its version mark, so the first six bytes are compared; in the DXF
        // branch the same mark is a header value and is searched for in the whole text. An empty
        // file gives an empty head and fails.
        const std::string head = FileBytes(file).substr(0, 6);
        Check(head == "AC1015", "DWG export: a változat " + head);
    } else {
        Check(stats.PointCount > 0, "DXF export: nincs pont");
        // Layers are counted from the template, not from the objects, so a layer without objects
        // must be exported too. No template counts as zero.
        const int32_t layers =
            original->Template ? static_cast<int32_t>(original->Template->Layers.size()) : 0;
        Check(stats.LayerCount == layers,
              fmt::format("DXF export: rétegek {} <> {}", stats.LayerCount, layers));
        const std::string bytes = FileBytes(file);
        // The line ends around PSZ make it match as a whole line, not as part of a longer name,
        // and also require CRLF line ends in the file.
        Check(bytes.find("AC1015") != std::string::npos && bytes.find("ANSI_1250") != std::string::npos &&
                  bytes.find("\r\nPSZ\r\n") != std::string::npos,
              "DXF export: fejléc / pont blokk");
        if (SelfTestDxfExported) SelfTestDxfExported(file);
    }

    TSelfTestSampleMap opened(form);
    const size_t before = form.FMaps.size();
    Check(form.ImportDxfFile(file, false), kind + " export: visszaolvasás");
    TMapDoc* map = form.FActiveMap;
    Check(form.FMaps.size() == before + 1 && map && map != original,
          kind + (dwg ? " import" : " export") + ": az új térkép nem lett aktív");
    if (dwg) {
        // The name must match the file stem, so the accented name chosen in RunDxfExport also has
        // to survive the conversion.
        const std::string stem = fs::path(file).stem().string();
        Check(map->Name == stem, "DWG import: a térkép neve " + map->Name);
    }
    const int32_t points = NonVertexPoints(*map);
    Check(points == stats.PointCount, fmt::format("{}: visszaolvasott pontok {} <> {}",
                                                  dwg ? "DWG" : "DXF export", points, stats.PointCount));
    form.ZoomAll();
    form.RefreshView(false);
    return stats.PointCount;
}

void RunDxfExport(TMainForm& form) {
    TMarkedUndoStep step(form, "DXF export");
    TMapDoc* const original = form.FActiveMap;
    Check(original->Template != nullptr, "nincs sablon");
    {
        TTemplate& tpl = *original->Template;
        const std::string profile = tpl.exportFormat;
        // Runs at the end of this block even when a check raises, and refreshes the action so that
        // the menu follows the restored format. The round trips below therefore export with the
        // original format.
        const TPutBack putBack([&form, &tpl, profile] {
            tpl.exportFormat = profile;
            UpdateEingAction(form);
        });
        CheckEingExport(form, tpl);
    }

    const std::string dxf = (TempFolder() / "zqt_selftest_export.dxf").string();
    RoundTrip(form, original, dxf, false);
    RemoveFileQuietly(dxf);

    if (DwgConverterAvailable()) {
        const std::string dwg = DwgTempFileName(" árvíztűrő.dwg");
        // Registered before the export, so the file is removed on failure as well.
        const TPutBack removeDwg([dwg] { RemoveFileQuietly(dwg); });
        const int32_t points = RoundTrip(form, original, dwg, true);
        form.FSelfTestLog.push_back(fmt::format("     DWG körpróba: {} pont", points));
        return;
    }
    const TDwgTempFile target(".dwg");
    try {
        // The program's own executable stands in as an input that certainly exists, so a "nem
        // található" error cannot be about the input and must mean the converter. Other errors are
        // passed on.
        ConvertDxfToDwg(QApplication::applicationFilePath().toStdString(), target.Path);
    } catch (const EDwgError& e) {
        if (std::string(e.what()).find("nem található") == std::string::npos) throw;
        form.FSelfTestLog.push_back("     DWG körpróba: nincs átalakító");
        return;
    }
    // Reached only when the conversion returned without an error although no converter is
    // available.
    Fail("DWG: hiányzó átalakítóval nincs hiba");
}

// ---- section 74

void RunDroppedFiles(TMainForm& form) {
    // The drop handler is called directly below, without real drag events, so the window's
    // readiness to accept drops has to be checked separately.
    Check(form.acceptDrops(), "ablakra ejtés: nincs engedélyezve");
    TMarkedUndoStep step(form, "ablakra ejtés");
    TSelfTestSampleMap opened(form);
    const size_t before = form.FMaps.size();
    form.FormDropFiles(&form, {SampleMapPath("terkepi_kivagat_Tatabanya_bt_3100.velm"),
                               SampleMapPath("terkepi_kivagat_Tatabanya_bt_3101.gml")});
    const int32_t added = opened.Added();
    Check(added == 2, fmt::format("ablakra ejtés: {} új térkép", added));
    // The count check must come first: with fewer than two new maps these indexes would run past
    // the end of FMaps.
    TMapDoc* first = form.FMaps[before].get();
    TMapDoc* second = form.FMaps[before + 1].get();
    // The last file dropped becomes the active map. The GML is imported and counts as modified,
    // while the opened map file must stay unmodified.
    Check(form.FActiveMap == second && second->Name == "terkepi_kivagat_Tatabanya_bt_3101" &&
              second->Modified && !first->Modified,
          "ablakra ejtés: térképek: " + first->Name + ", " + second->Name);
}

// ---- section 75

// Pixels of the background colour at every fourth column of every fourth row of the active map
// drawn on the background.
int32_t BackgroundSamples(TMainForm& form) {
    const QRgb background = FromBgr(AppSettings.Colors.background).rgb();
    // At least one pixel each way, because a QImage with a zero side is null and cannot be painted
    // on.
    QImage bitmap(std::max(1, form.FViewport->ClientWidth), std::max(1, form.FViewport->ClientHeight),
                  QImage::Format_ARGB32);
    bitmap.fill(background);
    {
        // The block ends the painting before pixels are read: the map painter goes first, then the
        // QPainter it draws with.
        QPainter canvas(&bitmap);
        const std::unique_ptr<TMapPainter> painter = form.CreateMapPainter(canvas);
        painter->DrawMap(form.FActiveMap);
    }
    int32_t n = 0;
    // An 800 × 600 view gives 200 × 150 = 30000 samples. The mask drops the alpha byte, so just
    // the colour counts.
    for (int y = 0; y < bitmap.height(); y += 4)
        for (int x = 0; x < bitmap.width(); x += 4)
            if ((bitmap.pixel(x, y) & 0xFFFFFF) == (background & 0xFFFFFF)) ++n;
    return n;
}

// F10 as a system key: pressed and released on the main window, which must be the active window
// for its window shortcuts to match.
void SendF10(TMainForm& form) {
    form.activateWindow();
    QApplication::processEvents();
    // activateWindow is a request that the window system may refuse; this sets the active window
    // within Qt itself.
    if (QApplication::activeWindow() != &form) QApplication::setActiveWindow(&form);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(&form, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(&form, &release);
    QApplication::processEvents();
}

void RunFills(TMainForm& form) {
    QAction* action = form.Action("acShowFills");
    // The first shortcut is the one the menu displays, so Alt+Shift+3 must lead. F10 has to come
    // after it: indexOf gives -1 if it is missing and 0 if it is first, and both fail the test.
    const QList<QKeySequence> keys = action ? action->shortcuts() : QList<QKeySequence>();
    Check(action && MenuOfItem(form, "mnuShowFills") == "mnuView" &&
              ItemActionName(form, "mnuShowFills") == "acShowFills" && !keys.isEmpty() &&
              keys.front() == QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_3) &&
              keys.indexOf(QKeySequence(Qt::Key_F10)) > 0 && action->isChecked() && form.FShowFills,
          "kitöltések: menü / action / Alt+Shift+3, F10");
    TMarkedUndoStep step(form, "kitöltések");
    // The action is a toggle, so it is executed only while fills are still off; otherwise the
    // put-back would switch them off.
    const TPutBack fillsBack([&form] {
        if (!form.FShowFills) ExecuteAction(form, "acShowFills");
    });
    // Both counts are taken in this same view, otherwise they could not be compared.
    form.ZoomAll();
    const int32_t on = BackgroundSamples(form);
    ExecuteAction(form, "acShowFills");
    const int32_t off = BackgroundSamples(form);
    Check(!form.FShowFills && !action->isChecked(), "kitöltések: az action nem kapcsol ki");
    form.FSelfTestLog.push_back(
        fmt::format("     kitöltések: háttérszínű képpontok (minta) be: {}, ki: {}", on, off));
    // Fills cover background, so switching them off must uncover more of it. Equal counts fail
    // too, which means the active map needs a visible fill that reaches some sampled pixels.
    Check(on < off, "kitöltések: kikapcsolva is látszanak");
    // Goes through the keyboard instead of ExecuteAction, so this also proves that the second
    // shortcut works. The form's flag and the action's check mark are tested separately, as one
    // could change without the other.
    SendF10(form);
    Check(form.FShowFills, "kitöltések: az F10 nem kapcsol vissza");
    Check(action->isChecked(), "kitöltések: a menüpont nincs bejelölve");
}
} // namespace

// The numbers must agree with the section marks above the bodies.
void InstallDxfDropSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 62, RunDxfImport);
    SetSectionBody(rows, 66, RunDxfExport);
    SetSectionBody(rows, 74, RunDroppedFiles);
    SetSectionBody(rows, 75, RunFills);
}
