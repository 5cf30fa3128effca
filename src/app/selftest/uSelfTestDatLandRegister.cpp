/*
 * Two self-test section bodies drive the real main form, its dialogs and its maps, and compare
 * what they show with fixed expected values. LandRegister opens one sample package, merges a
 * second into the same map, then follows the register through saving, reloading, its window and a
 * loose XML file. DatTakeOver replays each row of DatTakeOverRuns: it opens a GML and a DAT map,
 * exercises the dialog, cancels, accepts, tries again and undoes. The steps share the form's
 * active map and open-map list, so their order matters and references to maps are taken before the
 * active map changes. RunSelfTestSection calls the bodies and logs an exception as the section's
 * failure.
 */
#include "app/selftest/uSelfTestDatLandRegister.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "eing/dat/fDatChange.h"
#include "eing/dat/uDatApply.h"
#include "eing/dat/uDatPlan.h"
#include "exchange/gml/uGmlPackage.h"
#include "model/uCadastre.h"
#include "model/uChangeState.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "reports/fCadastre.h"
#include "reports/uReportTable.h"
#include "ui/uEditGrid.h"
#include "ui/uRadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>

namespace {

std::string CellText(const TReportGrid* grid, int row, int column) {
    return grid->CellText(row, column);
}

int32_t OpenMapCount(const TMainForm& form) {
    return static_cast<int32_t>(form.FMaps.size());
}

// The names are fixed, so a rerun meets the same paths; the caller has to remove the files.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// Binary mode keeps the bytes as extracted and trunc replaces a leftover of an earlier run. One
// test after the write also catches a failed open, since the stream stays in its failed state. The
// file is closed on return, so the caller may open it at once.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("földkönyv: nem írható: " + path);
}

// ---- section 141

void CheckPackageMap(const TMapDoc& m, const TAreaCheck& check) {
    // The register is dereferenced untested: LandRegister puts an empty one in place of a null, so
    // a package without a register fails on the counts instead.
    const TCadastre& reg = *m.Cadastre;
    const int32_t change = reg.CountByRole(fszValtozasi);
    check(change == 1, fmt::format("változási ingatlanok: {}", change));
    check(reg.CountByRole(fszSzomszed) > 0, "nincs szomszédos ingatlan");
    // The archive name has dashes where the stored filing number has slashes:
    // FADATSZOLG-2026-17791-3 becomes FADATSZOLG/2026/17791/3. The map and its drawing sheet keep
    // it under separate keys, which start equal and part after the merge.
    const std::string filing = m.Meta.Value("gmlIktato");
    check(filing == "FADATSZOLG/2026/17791/3", "iktatószám: " + filing);
    const std::string sheet = m.Meta.Value("rajzlap.adatszolg");
    check(sheet == "FADATSZOLG/2026/17791/3", "rajzlap: " + sheet);
    // The !p in the loop condition stops at the first match; with the count of one checked above,
    // that is the only changed parcel.
    const TCadIngatlan* p = nullptr;
    for (int32_t i = 0; i < reg.Count() && !p; ++i)
        if (reg.GetItem(i)->Role == fszValtozasi) p = reg.GetItem(i);
    check(p && p->Settlement == "Pécs" && CadLocationCode(*p) == 3719 && p->Hrsz == "20781" && p->Area > 0 &&
              !p->Subparcels.empty() && !p->Entries.empty(),
          "a változási ingatlan adatai: " + (p ? p->Hrsz : std::string()));
}

// Loading into a new map proves that the values come from the file and not from memory. The count
// is the one after the merge, and the two changed parcels are one from the first package and one
// added by the second.
void CheckSavedRegister(const std::string& velm, int32_t count, const TAreaCheck& check) {
    auto loaded = std::make_unique<TMapDoc>();
    loaded->LoadMapXml(velm);
    const TCadastre* reg = loaded->Cadastre.get();
    check(reg && reg->Count() == count && reg->CountByRole(fszValtozasi) == 2, "mentés / betöltés után");
    const TCadIngatlan* p = reg->FindParcel(313, 3719, "20781");
    check(p && p->Role == fszValtozasi && !p->Entries.empty(), "betöltve: 20781");
}

void CheckRegisterWindow(TMainForm& form, TMapDoc& m, int32_t count, const TAreaCheck& check) {
    TCadastreForm window(nullptr, &m, nullptr);
    window.RefreshTables();
    const TReportGrid* parcels = window.gridParcels;
    // Row 0 is the header, so data rows start at 1 and a register of n parcels gives n + 1 rows.
    check(parcels->rowCount() == count + 1, fmt::format("ingatlanok sorai: {}", parcels->rowCount()));
    // Changed parcels lead the table in lot-number order, not in order of import: 20780 arrives
    // with the second package yet stands above 20781.
    check(CellText(parcels, 1, 2) == "20780" && CellText(parcels, 2, 2) == "20781" &&
              CellText(parcels, 1, 8) == "változási terület",
          "sorrend: " + CellText(parcels, 1, 2));
    check(window.gridLand->rowCount() > count && window.gridOwners->rowCount() > 2 &&
              window.gridEntries->rowCount() >= window.gridOwners->rowCount(),
          "táblázatok sorai");
    const std::string info = window.lblInfo->text().toStdString();
    // rfind with position 0 is a prefix test, so the rest of the summary may vary freely.
    check(info.rfind("2 ingatlan a változási területen", 0) == 0, "összegzés: " + info);
    window.show();
    QApplication::processEvents();
    // CurrentTable must follow the visible page, so the page is switched in a shown window and the
    // events are processed before the table is asked for.
    window.Pages->setCurrentIndex(1);
    QApplication::processEvents();
    const TReportTable* table = window.CurrentTable();
    check(table && table->Title == "foldkonyv_teruleti_adatok", "a látható táblázat");
    form.SnapshotWindow(&window, "cadastre");
    // A click runs the same handler as a user's. Three rows remain: the header and the two changed
    // parcels.
    window.chkOnlyChange->click();
    check(parcels->rowCount() == 3, fmt::format("szűrve: {} sor", parcels->rowCount()));
    window.hide();
}

void CheckPlainGmlWindow(TMainForm& form, TMapDoc& g, const std::string& xml, const std::string& gml,
                         const TAreaCheck& check) {
    // Unlike the window of the package map, this one gets a callback, which tells the main form
    // about a change of the map.
    TCadastreForm window(nullptr, &g, [&form] { form.DocChanged(&form); });
    window.RefreshTables();
    check(window.gridParcels->rowCount() == 1, "üres ablak sorai");
    // Cleared first, so that the Modified flag checked below can only come from loading the XML.
    g.SetModified(false);
    std::string message;
    const int32_t read = window.LoadFiles({xml}, message);
    check(read == 1, "XML betöltése: " + message);
    check(message.empty() && g.Cadastre && g.Cadastre->Count() == 1 &&
              g.Cadastre->CountByRole(fszValtozasi) == 1 && g.Modified && window.gridParcels->rowCount() == 2,
          "XML betöltése után");
    // A map file is not a register: nothing may be read and the reason must come back in message.
    // The text was checked to be empty after the XML, so whatever it holds now is from this call.
    check(window.LoadFiles({gml}, message) == 0, "GML földkönyvként");
    check(!message.empty(), "hibás állomány üzenete");
}

void LandRegister(TMainForm& form) {
    const TAreaCheck check("földkönyv");
    check(MenuPlaced(form, "mnuCadastre", "mnuEing", "acCadastre", "E-ING") &&
              MenuItemIndex(form, "mnuCadastre") == MenuItemIndex(form, "mnuGmlReport") + 1,
          "menüpont");
    // Taken before anything opens; the package adds one map and the loose GML another, hence n0 +
    // 2 further down. The merge adds none.
    const int32_t n0 = OpenMapCount(form);
    const std::string velm = TempPath("velm_selftest_cadastre.velm");
    const std::string gml = TempPath("velm_selftest_cadastre.gml");
    const std::string xml = TempPath("foldmeresi_foldkonyv_selftest.xml");
    TSelfTestSampleMap opened(form, "FADATSZOLG-2026-17791-3.zip", TSelfTestSampleMap::omDrop);
    // Declared before the files are written, so an early failure cleans up too. The error_code
    // form of remove does not throw for a file that cannot be deleted.
    const TPutBack removeFiles([&] {
        std::error_code ec;
        for (const std::string& f : {velm, gml, xml}) std::filesystem::remove(f, ec);
    });
    check(opened.Added() == 1, fmt::format("{} új térkép", opened.Added()));
    TMapDoc& m = *form.FActiveMap;
    if (!m.Cadastre) m.Cadastre = std::make_unique<TCadastre>();
    CheckPackageMap(m, check);

    // The merge may leave the count as it was; only a loss of parcels is an error.
    const int32_t c0 = m.Cadastre->Count();
    std::string summary;
    check(form.ImportGmlIntoMap(&m, {SampleMapPath("FADATSZOLG-2026-17791-2.zip")}, true, summary),
          "összefésülés: " + summary);
    const int32_t change = m.Cadastre->CountByRole(fszValtozasi);
    check(change == 2, fmt::format("összefésülve változási: {}", change));
    check(m.Cadastre->Count() >= c0, "összefésülve kevesebb ingatlan");
    // The merged map lists both filing numbers, joined by a bar in order of import, while the
    // drawing sheet keeps the first alone.
    const std::string filings = m.Meta.Value("gmlIktato");
    check(filings == "FADATSZOLG/2026/17791/3|FADATSZOLG/2026/17791/2", "iktatószámok: " + filings);
    check(m.Meta.Value("rajzlap.adatszolg") == "FADATSZOLG/2026/17791/3",
          "a rajzlap iktatószáma felülíródott");

    // Counted again because the merge may have added parcels; the saved file and the window are
    // both compared with this value.
    const int32_t c1 = m.Cadastre->Count();
    m.SaveMapXml(velm);
    // From here the map has no file name and counts as unsaved, so it is not tied to the temporary
    // file that goes when the section ends.
    m.FileName.clear();
    m.SetModified(true);
    CheckSavedRegister(velm, c1, check);
    CheckRegisterWindow(form, m, c1, check);

    const std::string package = SampleMapPath("FADATSZOLG-2026-17791-2.zip");
    // The member names must match the archive letter for letter: the GML is spelled Pecs, the XML
    // Pécs.
    WriteWholeFile(gml, ExtractPackageMember(package, "terkepi_kivagat_Pecs_bt_20780.gml"));
    WriteWholeFile(xml, ExtractPackageMember(package, "foldmeresi_foldkonyv_Pécs_bt_20780.XML"));
    form.FormDropFiles(&form, {gml});
    check(OpenMapCount(form) == n0 + 2, "a GML nem nyílt meg");
    TMapDoc& g = *form.FActiveMap;
    // Opened outside its package, the GML brings neither parcels nor filing numbers. A missing
    // register and an empty one are both accepted.
    check((!g.Cadastre || g.Cadastre->Count() == 0) && g.Meta.Value("gmlIktato").empty() &&
              g.Meta.Value("rajzlap.adatszolg").empty(),
          "sima GML: földkönyv / iktatószám");
    CheckPlainGmlWindow(form, g, xml, gml, check);
    form.FSelfTestLog.push_back(fmt::format("     földkönyv: {} ingatlan a két csomagból", c1));
}

// ---- section 129

const TDatParcel& FirstOperationParcel(const TDatChangeForm& dialog, const TAreaCheck& check) {
    // A row of Kind 0 indexes Plan().Parcels. The result refers into the dialog's present plan, so
    // callers ask again after each change instead of keeping it.
    const auto& rows = dialog.OperationRows();
    check(!rows.empty() && rows.front().Kind == 0, "táblázat");
    return dialog.Plan().Parcels[size_t(rows.front().Index)];
}

void CheckPreparedDialog(TDatChangeForm& dialog, const TMapDoc& gml, const TDatTakeOverRun& run,
                         const TAreaCheck& check) {
    // Runs before any input, so everything seen here is what Prepare worked out by itself.
    const TDatChangePlan& plan = dialog.Plan();
    check(plan.Ok, "terv: " + plan.Error);
    check(plan.SuggestedType == run.Type, "javasolt típus: " + plan.SuggestedType);
    // With a single DAT map there is nothing to choose, so the map list holds one entry and is
    // disabled.
    check(dialog.btnOK->isEnabled() && dialog.cbMap->count() == 1 && !dialog.cbMap->isEnabled(), "gombok");
    // run.Type is the internal key; the list shows the display name that the GML map's template
    // gives for it.
    const TChangeTypeDef* type = gml.Template->ChangeTypeByName(run.Type);
    const std::string typeText = dialog.cbType->currentText().toStdString();
    check(dialog.cbType->currentIndex() >= 0 &&
              dialog.cbType->count() == int(gml.Template->ChangeTypes.size()) && type &&
              typeText == type->name,
          "változástípus-választó: " + typeText);
    const TStringGrid& grid = *dialog.Grid;
    // Cell takes the column first and then the row, the reverse of CellText above: Cell(0, 1) is
    // the first data row's first column.
    check(grid.ColCount() == 6 && grid.RowCount() == 1 + int(dialog.OperationRows().size()) &&
              !dialog.OperationRows().empty() && grid.Cell(0, 1) == "Földrészlet",
          "táblázat");
    check(dialog.lblInfo->text().toStdString() == DatPlanSummaryText(plan), "összesítés");
    const TStringGrid& area = *dialog.gridArea;
    check(area.ColCount() == 7 && area.RowCount() == 1 + int(dialog.AreaRows().size()) &&
              !dialog.AreaRows().empty(),
          "területkimutatás");
    // Both sides must agree: the collector button is chosen exactly when the plan's method is 0,
    // as in the second sample, and not when it is 1, as in the first.
    check((dialog.rgAreaMethod->ItemIndex() == TDatChangeForm::amCollector) == (plan.Method == 0),
          "módszer-választó");
    check(plan.Method == run.Method && plan.AutoMethod == run.Method, "fekvés szerinti módszer");
}

// A legal area typed by hand survives a change of method, goes with "Kézi értékek törlése", and the
// computed value returns.
void CheckHandTypedLegalArea(TDatChangeForm& dialog, const TDatTakeOverRun& run, const TAreaCheck& check) {
    // Kind 1 marks the area rows whose Index points to a parcel; without such a row there is
    // nothing to type into and the check ends quietly.
    const auto& rows = dialog.AreaRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [](const TDatAreaRow& r) { return r.Kind == 1; });
    if (it == rows.end()) return;
    // One is added for the header row. The index is copied out as well, because the edits below
    // may rebuild the rows that the iterator points into.
    const int row = int(it - rows.begin()) + 1;
    const size_t index = size_t(it->Index);
    // Looks the parcel up afresh at each use, since a change of method or value may replace the
    // plan's contents.
    const auto parcel = [&]() -> const TDatParcel& { return dialog.Plan().Parcels[index]; };
    const int64_t computed = parcel().Legal;
    TStringGrid& area = *dialog.gridArea;
    area.SetRow(row);
    check(area.currentColumn() == TDatChangeForm::acLegal, "az aktív oszlop a jogi terület");
    area.SetCell(TDatChangeForm::acLegal, row, std::to_string(computed + 1));
    // Called directly, in place of a user finishing the edit; this is the step that carries the
    // cell's text into the plan.
    dialog.gridAreaEditingDone(row);
    check(parcel().Legal == computed + 1 && parcel().LegalManual, "beírt jogi terület");
    check(area.Cell(TDatChangeForm::acLegal, row) == std::to_string(computed + 1), "a táblázatban");
    // False selects the municipal collector, Method 0, and true the distribution, Method 1. The
    // label of the last row shows that the table has followed the change.
    dialog.SetDistributionMethod(false);
    check(dialog.Plan().Method == 0 && dialog.rgAreaMethod->ItemIndex() == TDatChangeForm::amCollector &&
              area.Cell(0, area.RowCount() - 1) == "Községi gyűjtő",
          "községi gyűjtő");
    check(parcel().Legal == computed + 1, "a kézi érték marad");
    dialog.btnLegalResetClick();
    check(!parcel().LegalManual, "kézi értékek törlése");
    // The computed value was read under the run's own method, so that method has to be back before
    // the two can be compared.
    dialog.SetDistributionMethod(run.Method == 1);
    check(parcel().Legal == computed, "vissza a számított értékre");
}

void CheckMethodHint(TMainForm& form, const TDatChangeForm& dialog, const TAreaCheck& check) {
    // AppShowHint changes its arguments in place. Since maxWidth starts at 0, a positive value
    // shows that the form has set a wrapping width for this hint.
    std::string hint = dialog.rgAreaMethod->toolTip().toStdString();
    bool canShow = true;
    int hide = 0, maxWidth = 0;
    form.AppShowHint(hint, canShow, hide, maxWidth);
    check(maxWidth > 0 && hide > HintHidePause, "eszköztipp: szélesség, idő");
    const QFontMetrics metrics(QToolTip::font());
    // Lays the text out as the tooltip would, in a box of the allowed width and open height. A
    // word too long to break may stick out, hence the tolerance of 20 pixels at 96 dpi, which is
    // 30 at 144. The height must exceed two lines' worth, so the text really did wrap.
    const QRect rect =
        metrics.boundingRect(QRect(0, 0, maxWidth, 0), Qt::TextWordWrap, QString::fromStdString(hint));
    const int dpi = form.logicalDpiX() > 0 ? form.logicalDpiX() : 96;
    check(rect.width() <= maxWidth + 20 * dpi / 96 && rect.height() > 2 * metrics.boundingRect("Ág").height(),
          fmt::format("eszköztipp tördelése: {} x {}", rect.width(), rect.height()));
}

void SnapshotDialog(TMainForm& form, TDatChangeForm& dialog, const std::string& name) {
    // Events are processed between showing and the picture, so that the layout and painting are
    // done by then.
    dialog.show();
    QApplication::processEvents();
    form.SnapshotWindow(&dialog, name);
    dialog.hide();
}

// The lot-number rule of a regrouping, and the new lot number of a renewed parcel.
void CheckLotNumbers(TDatChangeForm& dialog, const TDatTakeOverRun& run, const TAreaCheck& check) {
    dialog.pcMain->setCurrentWidget(dialog.tsOps);
    // The rule is asked directly and compared with the dialog's text, so a warning that is missing
    // and one that is out of place both fail.
    const std::string warning = CheckRegroupHrsz(dialog.Plan());
    const bool shown =
        dialog.memWarn->toPlainText().toStdString().find("„/” előtti része") != std::string::npos;
    check(shown == !warning.empty(), "helyrajziszám-figyelmeztetés");
    // Only the regrouping type may raise this warning. The std::string makes the comparison go by
    // text; two char pointers would compare addresses.
    check(warning.empty() == (std::string(run.Type) != "telekcsoport-ujraosztas"),
          std::string("helyrajziszám-szabály: ") + run.Type);
    dialog.Grid->SetRow(1);
    dialog.GridSelection();
    // Where the type does not keep parcels, the lot number is open to editing and there is no
    // in-place change to test. The rest needs a parcel that is modified in place.
    if (!ChangeTypeKeepsParcels(run.Type)) {
        check(dialog.edHrsz->isEnabled() && !dialog.cbSkip->isEnabled(), "új földrészlet helyrajzi száma");
        return;
    }
    check(!dialog.edHrsz->isEnabled(), "helyben módosuló földrészlet helyrajzi száma írható");
    // Switching to regrouping turns the same parcel from modified to renewed, which opens its lot
    // number. The suggestion must stay the run's own type, as it comes from the data and not from
    // the choice.
    dialog.SelectChangeType("telekcsoport-ujraosztas");
    check(dialog.Plan().Ok && !dialog.Plan().KeepModified &&
              FirstOperationParcel(dialog, check).Op == dpRenew && dialog.Plan().SuggestedType == run.Type,
          "típusváltás");
    dialog.Grid->SetRow(1);
    dialog.GridSelection();
    check(dialog.edHrsz->isEnabled() &&
              dialog.edHrsz->text().toStdString() == FirstOperationParcel(dialog, check).Hrsz,
          "helyrajzi szám mező");
    dialog.edHrsz->setText("9999/1");
    // setText does not emit editingFinished in Qt, so the handler is called by hand to bring the
    // new number into the plan and the grid.
    dialog.edHrszEditingDone();
    check(FirstOperationParcel(dialog, check).Hrsz == "9999/1" && dialog.Grid->Cell(1, 1) == "9999/1",
          "átírt helyrajzi szám");
    // Returning to the suggested type drops the typed lot number, whereas a typed legal area
    // outlives a change of method. It also leaves the dialog in its proposed state for the picture
    // that follows.
    dialog.SelectChangeType(run.Type);
    check(dialog.Plan().KeepModified && FirstOperationParcel(dialog, check).Hrsz != "9999/1",
          "vissza a javasolt típusra");
}

void CheckTakeOverResult(TMainForm& form, TMapDoc& gml, const TDatTakeOverRun& run, const TAreaCheck& check) {
    // Built after the take-over, so the states counted are those of the changed map.
    const TChangeStates states(&gml);
    const int32_t made = states.CountState("FOLDRESZLETEK", osNew);
    const int32_t modified = states.CountState("FOLDRESZLETEK", osModified);
    const int32_t deleted = states.CountState("FOLDRESZLETEK", osDeleted);
    check(made == run.New, fmt::format("új földrészlet: {}", made));
    check(modified == run.Modified, fmt::format("módosított földrészlet: {}", modified));
    check(deleted == run.Deleted, fmt::format("törölt földrészlet: {}", deleted));
    int32_t points = 0;
    for (const auto& o : gml.Objects) {
        const auto* p = dynamic_cast<const TMapPoint*>(o.get());
        if (!p || p->Layer != 6 || states.LookupState(p) != osNew) continue;
        ++points;
        int64_t no = 0;
        // Text that is not a number becomes 0, which lies below every FirstNo in the table and so
        // fails the range test. The range is half open: 19 points from 201 give 201 to 219.
        if (!TryStrToInt64(p->No, no)) no = 0;
        check(!p->No.empty() && p->Code == run.Code && no >= run.FirstNo && no < run.FirstNo + run.Points,
              "új pont adatai: " + p->No + " " + p->Code);
    }
    check(points == run.Points, fmt::format("új pont: {}", points));
    const std::string panel = form.StatusPanelText(3);
    check(panel.find(fmt::format("Ellenőrzés: {} hiba", run.Errors)) != std::string::npos,
          "ellenőrzés: " + panel);
    form.FSelfTestLog.push_back(fmt::format("     {}: {}", gml.Name, panel));
}

void DatTakeOverRun(TMainForm& form, const TDatTakeOverRun& run, const TAreaCheck& check) {
    const size_t n0 = form.FMaps.size();
    TSelfTestSampleMap opened(form);
    form.FormDropFiles(&form, {SampleMapPath(std::string("dat_valtozas/") + run.Gml)});
    check(form.FMaps.size() == n0 + 1, std::string("a GML nem nyílt meg: ") + run.Gml);
    // Taken now, because importing the DAT makes that map the active one.
    TMapDoc& gml = *form.FActiveMap;
    check(form.ImportDatFile(SampleMapPath(std::string("dat_valtozas/") + run.Dat), false) &&
              form.FMaps.size() == n0 + 2,
          std::string("a DAT nem nyílt meg: ") + run.Dat);
    TMapDoc* dat = form.FActiveMap;
    check(IsDatMap(dat) && !IsDatMap(&gml), "sablonok");
    // The command works on the active map, so the GML has to be put back in front of the DAT just
    // imported.
    form.SetActiveMap(&gml);
    const size_t objects = gml.Objects.size();
    {
        // The dialog is tried out by itself and destroyed without being accepted, before the
        // command runs; the object count after the cancel also shows that these trials left the
        // map alone.
        TDatChangeForm dialog;
        dialog.Prepare(&gml, {dat});
        CheckPreparedDialog(dialog, gml, run, check);
        CheckHandTypedLegalArea(dialog, run, check);
        CheckMethodHint(form, dialog, check);
        dialog.pcMain->setCurrentWidget(dialog.tsArea);
        SnapshotDialog(form, dialog, "datchangeform_terulet");
        CheckLotNumbers(dialog, run, check);
        SnapshotDialog(form, dialog, "datchangeform");
    }
    // Sets the answer the command takes in place of a user's: 2 cancels and must change nothing, 1
    // accepts. The cancel goes first, while the map is still untouched.
    form.DatChangeTestResult = 2;
    ExecuteAction(form, "acDatChange");
    check(gml.Objects.size() == objects && GetChangeType(gml).empty(), "Mégse után változott");
    form.DatChangeTestResult = 1;
    ExecuteAction(form, "acDatChange");
    check(form.FActiveMap == &gml, "az aktív térkép megváltozott");
    check(GetChangeType(gml) == run.Type, "a térkép változástípusa: " + GetChangeType(gml));
    check(gml.UndoCaption() == "Változások átvétele DAT-ból", "visszavonási lépés: " + gml.UndoCaption());
    CheckTakeOverResult(form, gml, run, check);
    {
        // With the changes already in the map, a new plan finds nothing to take over and must
        // refuse, so a repeat cannot add the parcels twice.
        TDatChangeForm again;
        again.Prepare(&gml, {dat});
        check(!again.Plan().Ok && !again.btnOK->isEnabled() &&
                  again.memWarn->toPlainText().toStdString().find("nincs átvehető") != std::string::npos,
              "ismételt átvétel");
    }
    // One undo step must reverse the whole take-over, objects and change type alike. It is called
    // on the map itself, so the form is told separately.
    gml.Undo();
    form.DocChanged(&form);
    check(gml.Objects.size() == objects && GetChangeType(gml).empty(), "visszavonás");
}

void DatTakeOver(TMainForm& form) {
    const TAreaCheck check("DAT-átvétel");
    check(MenuPlaced(form, "mnuDatChange", "mnuEing", "acDatChange", "E-ING"), "nincs az E-ING menüben");
    // Puts the answer back to 0 even when a run throws, so that no prepared answer reaches a later
    // section.
    const TPutBack resetAnswer([&form] { form.DatChangeTestResult = 0; });
    for (const TDatTakeOverRun& run : DatTakeOverRuns) DatTakeOverRun(form, run, check);
}

} // namespace

// Attaches the bodies to their rows by section number. RunSelfTestSection logs a row without a
// body as not implemented and counts it as skipped, not failed.
void InstallDatLandRegisterSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 129, DatTakeOver);
    SetSectionBody(rows, 141, LandRegister);
}
