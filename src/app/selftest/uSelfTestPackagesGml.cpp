/*
 * Runs five self-test sections that load sample maps through the main form and compare the result
 * with fixed expectations. Each section is a plain function taking the form, and the installer at
 * the end ties it to its section number. A failed expectation goes to Fail or to a TAreaCheck, and
 * the code after such a call relies on it not returning, because pointers just tested are then
 * used without another guard. The import summary and merge sections need an active map beforehand,
 * since they build their new document from its template.
 */
#include "app/selftest/uSelfTestPackagesGml.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "eing/fGmlReport.h"
#include "eing/uGmlReport.h"
#include "exchange/dat/uDatImport.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "reports/fReportGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

namespace {

// Brings two spellings of a path to one form so they can be compared. If the file system lookup
// fails, only the text is normalised, so links are not followed in that case.
std::string SameFileName(const std::string& file) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(file, ec);
    return ec ? std::filesystem::path(file).lexically_normal().string() : p.string();
}

// The status panel is read at the moment of the call, so the view has to be up to date before this
// is used.
void LogMapLine(TMainForm& form, const TMapDoc& map) {
    form.FSelfTestLog.push_back(
        fmt::format("     {}: {} objektum; {}", map.Name, map.Objects.size(), form.StatusPanelText(3)));
}

// The opened map: exactly one more, the active one, named name and not yet saved.
TMapDoc& CheckOpenedMap(TMainForm& form, const TSelfTestSampleMap& opened, const std::string& label,
                        const std::string& name) {
    // Zero means nothing was opened, two or more that one source produced several maps; both fail.
    if (opened.Added() != 1) Fail(fmt::format("{}: {} új térkép", label, opened.Added()));
    TMapDoc* map = opened.Map();
    const std::string active = form.FActiveMap ? form.FActiveMap->Name : std::string();
    // The null test comes first, so map->Name is read only for a real map. A freshly opened map
    // must count as modified.
    if (!map || form.FActiveMap != map || map->Name != name || !map->Modified)
        Fail(label + ": térkép: " + active);
    return *map;
}

// ---- section 100

void OpenPackage(TMainForm& form) {
    const std::string package = SampleMapPath("FADATSZOLG-2026-17791-2.zip");
    TSelfTestSampleMap opened(form, "FADATSZOLG-2026-17791-2.zip", TSelfTestSampleMap::omDrop);
    TMapDoc& map = CheckOpenedMap(form, opened, "csomag", "FADATSZOLG-2026-17791-2");
    if (map.Objects.empty() || !map.HasBaseline())
        Fail(fmt::format("csomag: {} objektum", map.Objects.size()));
    // The package itself must be recorded as the single source, not some file taken out of it.
    const std::vector<std::string> sources = MapGmlSources(map);
    if (sources.size() != 1 || SameFileName(sources.front()) != SameFileName(package))
        Fail("csomag: forrás: " + map.Meta.Value("gmlSources"));
    LogMapLine(form, map);
}

// ---- section 139

void OpenItrDrawing(TMainForm& form) {
    TSelfTestSampleMap opened(form, "itr_meresi_vazlat.ibn", TSelfTestSampleMap::omDrop);
    TMapDoc& map = CheckOpenedMap(form, opened, "ITR", "itr_meresi_vazlat");
    if (!map.Template) Fail("ITR: a térképnek nincs sablonja");
    const TTemplate& tpl = *map.Template;
    // The scale is rounded to a whole number first, so a value such as 499.9999 still passes as
    // 500.
    const auto scale = static_cast<int64_t>(std::llround(tpl.mapScale));
    if (scale != 500) Fail(fmt::format("ITR: méretarány 1:{}", scale));
    const TLayerDef* parcels = tpl.LayerByNo(10);
    if (!parcels || parcels->name != "Földrészlet határ" || !parcels->visible) Fail("ITR: 10-es réteg");
    // A missing layer fails here as well as a visible one; the layer must exist and be hidden.
    const TLayerDef* records = tpl.LayerByNo(2010);
    if (!records || records->visible) Fail("ITR: az objektum rekordok rétege látszik");
    if (!tpl.SymbolById("JKDATB04")) Fail("ITR: nincs kapcsolójel (DAT sablon)");
    // Points count only when they carry a number and texts only when flagged, while every symbol
    // counts. The else-if chain lets an object add to one counter at most.
    int32_t points = 0, flags = 0, symbols = 0;
    for (const auto& o : map.Objects) {
        if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()))
            points += !p->No.empty();
        else if (const auto* t = dynamic_cast<const TTextEnt*>(o.get()))
            flags += t->Flagged;
        else if (dynamic_cast<const TSymbolEnt*>(o.get()))
            ++symbols;
    }
    // These totals belong to this sample drawing, so replacing the sample means counting again.
    if (points != 275 || flags != 8 || symbols != 104)
        Fail(fmt::format("ITR: pont {}, zászlós felirat {}, jel {}", points, flags, symbols));
    form.RefreshView(false);
    LogMapLine(form, map);
}

// ---- section 133

int32_t BaselineCount(const TMapDoc& doc) {
    // Returns -1 without a baseline, so a missing baseline is not mistaken for an empty one, which
    // gives 0.
    return doc.Baseline ? static_cast<int32_t>(doc.Baseline->Objects.size()) : -1;
}

// Drives the report window over a map that must hold exactly five duplicates. The steps build on
// each other: contents, tabs, filters, selection, deletion, undo, then reports over part of the
// map. The deletion is undone, so the caller gets its objects back.
void CheckSummaryWindow(TMainForm& form, TMapDoc& map, const TAreaCheck& check) {
    TGmlReportForm report(nullptr);
    // The handlers hold the form and map by reference, which works because the report is a local
    // object that ends before either of them.
    report.OnSelect = [&form, &map](const TIdArray& ids) { form.SelectObjects(&map, ids); };
    report.OnLocate = [&form, &map](const TIdArray& ids) { form.ZoomToObjects(&map, ids); };
    report.OnDeleted = [&form] { form.DocChanged(&form); };
    report.Quiet = true;
    report.Prepare(&map, 0, form.FLastGmlSummary, "");
    check(report.Report().DuplicateCount == 5,
          fmt::format("duplikátumok: {}", report.Report().DuplicateCount));
    check(report.Pages->currentWidget() == report.tsIssues, "a tételek lapja nem aktív");
    check(!report.Pages->isTabVisible(report.Pages->indexOf(report.tsMessages)), "üres Üzenetek lap látszik");
    // One header row and five duplicates make 6 rows.
    check(report.gridIssues->rowCount() == 6,
          fmt::format("tételek sorai: {}", report.gridIssues->rowCount()));
    // Besides one row per layer there is a header and a closing total. With 3 layers that is 5
    // rows, and the total sits at index 4, which is layerRows - 1.
    const int layerRows = report.gridLayers->rowCount();
    check(layerRows == static_cast<int>(report.Report().Layers.size()) + 2, "rétegek sorai");
    const std::string totalText = report.gridLayers->CellText(layerRows - 1, 8);
    check(totalText == std::to_string(map.Objects.size()), "összesen: " + totalText);
    // Row 0 is the header, so row 1 holds the first issue.
    const std::string kindText = report.gridIssues->CellText(1, 0);
    check(kindText == "Duplikátum", "tétel típusa: " + kindText);
    check(report.btnCopy->isEnabled() && report.btnSave->isEnabled() && report.btnDelete->isEnabled() &&
              report.btnSelect->isEnabled(),
          "gombok");

    // Widgets report themselves visible, and get a native window handle, only once the window is
    // shown, so the visibility checks have to follow this.
    report.show();
    SelfTestProcessMessages();
    check(report.gridIssues->isVisible() && report.gridIssues->window()->windowHandle() &&
              report.btnDelete->isVisible() && !report.gridLayers->isVisible(),
          "a tételek lapjának tartalma nem látszik");
    report.Pages->setCurrentWidget(report.tsLayers);
    SelfTestProcessMessages();
    check(report.gridLayers->isVisible() && !report.gridIssues->isVisible() && report.btnSave->isEnabled(),
          "lapváltás");
    form.SnapshotWindow(&report, "gmlreport_retegek");
    report.Pages->setCurrentWidget(report.tsIssues);
    SelfTestProcessMessages();
    form.SnapshotWindow(&report, "gmlreport");
    report.hide();

    // The change handler is called directly, as Qt sends no index-changed signal when the index
    // stays the same.
    report.cbFilter->setCurrentIndex(2);
    report.cbFilterChange();
    // With no orphans only the header row remains and deletion must be disabled; with 2 there
    // would be 3 rows and an enabled button.
    const int32_t orphans = report.Report().OrphanCount;
    check(report.gridIssues->rowCount() == orphans + 1 && report.btnDelete->isEnabled() == (orphans > 0),
          "árva pontok szűrése");
    // Going back to the duplicates also prepares the next step: selecting all rows must pick up
    // these five and not the orphans.
    report.cbFilter->setCurrentIndex(1);
    report.cbFilterChange();
    check(report.gridIssues->rowCount() == 6, "duplikátumok szűrése");

    report.btnAllRowsClick();
    const std::vector<int32_t> chosen = report.SelectedIssueRows();
    check(chosen.size() == 5, fmt::format("összes sor: {}", chosen.size()));
    // The selection reaches the map through the OnSelect handler set above, and the dialog must
    // end as accepted.
    report.btnSelectClick();
    check(map.SelectedCount() == 5 && report.result() == QDialog::Accepted,
          fmt::format("kijelölés: {}", map.SelectedCount()));

    // Both counts are taken before deleting, because the five objects have to leave the map and
    // its baseline together. From 100 and 100, both must drop to 95.
    const int32_t objects = static_cast<int32_t>(map.Objects.size()), baseline = BaselineCount(map);
    report.DeleteSelected();
    check(report.DeletedCount() == 5, "törlés");
    const int32_t afterObjects = static_cast<int32_t>(map.Objects.size()), afterBaseline = BaselineCount(map);
    check(afterObjects == objects - 5 && afterBaseline == baseline - 5,
          fmt::format("törlés után {} / {} objektum", afterObjects, afterBaseline));
    check(report.Report().DuplicateCount == 0 && report.gridIssues->rowCount() == 1 &&
              !report.btnDelete->isEnabled(),
          "a táblázat nem frissült");
    // Tests only the beginning of the caption: rfind with position 0 can match nowhere else.
    const std::string caption = map.UndoCaption();
    check(caption.rfind("GML import: duplikátumok", 0) == 0, "visszavonási lépés: " + caption);

    // A single undo step has to restore the objects and the baseline alike.
    form.MiUndo(&form);
    check(static_cast<int32_t>(map.Objects.size()) == objects && BaselineCount(map) == baseline,
          "visszavonás");
    // The undo went through the main form, so the report is rebuilt here before its count is read.
    report.Refresh();
    check(report.Report().DuplicateCount == 5, "visszavonás után a duplikátumok");

    // Keeps the id of the last duplicate listed. If there is none, the position search below is
    // expected to end in -1 and stop the check.
    int32_t lastId = 0;
    for (const TGmlIssue& issue : report.Report().Issues)
        if (issue.Kind == giDuplicate) lastId = issue.ObjectId;
    const TMapObject* last = map.FindById(lastId);
    const int32_t from = last ? map.IndexOf(last) : -1;
    check(from >= 0, "nincs utolsó duplikátum");
    // Reports from that object to the end of the map. The four earlier duplicates fall outside, so
    // exactly one may remain.
    const TGmlReport part = BuildGmlReport(map, from);
    check(part.DuplicateCount == 1 && !part.Issues.empty() && part.Issues.front().ObjectId == lastId,
          fmt::format("tartomány: {} duplikátum", part.DuplicateCount));
    for (const TGmlIssue& issue : part.Issues) {
        const TMapObject* o = map.FindById(issue.ObjectId);
        check(o && map.IndexOf(o) >= from, "tartományon kívüli tétel");
    }
    // A start equal to the object count is an empty range and must give no findings.
    check(!BuildGmlReport(map, static_cast<int32_t>(map.Objects.size())).HasFindings(),
          "a térkép végétől is van tétel");
}

// Imports a sample into a new document, hands it to the form and checks the summary in the status
// bar and in the report window.
void GmlImportSummary(TMainForm& form) {
    const TAreaCheck check("GML import összesítő");
    check(MenuPlaced(form, "mnuGmlReport", "mnuEing", "acGmlReport", "E-ING"), "menüpont");
    if (!form.FActiveMap) check.Fail("nincs aktív térkép");
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(form.FActiveMap->Template.get());
    doc->Name = "osszesito";
    if (!form.ImportGmlDocument(doc.get(), SampleMapPath("terkepi_kivagat_attekinto_Tatabanya_bt_14332.gml")))
        Fail("GML import összesítő: a minta nem olvasható be");
    // Initialisation uses the document while this function still owns it. After the move below,
    // doc is empty and the map is reached through opened.
    form.InitImportedMap(doc.get());
    TSelfTestDocument opened(form, std::move(doc));
    TMapDoc& map = opened.Doc();
    check(form.FActiveMap == &map, "az új térkép nem aktív");
    // The import must leave a baseline but no undo step, so a user cannot undo the loading itself.
    check(map.HasBaseline() && !map.CanUndo(), "betöltés után kiinduló állapot / visszavonási lépés");
    // The summary, skipped and warning values are those the form kept from the import above, so no
    // other import may run in between.
    form.ShowGmlImportReport(&map, 0, form.FLastGmlSummary, form.FLastGmlSkipped, form.FLastGmlWarnings);
    const std::string status = form.StatusPanelText(3);
    check(Contains(status, "duplikátum: 5"), "állapotsor: " + status);
    CheckSummaryWindow(form, map, check);
    form.FSelfTestLog.push_back("     " + form.StatusPanelText(3));
    // Cleared before closing, so the map no longer counts as having unsaved changes.
    map.SetModified(false);
    form.MiClose(&form);
}

// ---- section 76

int32_t ObjectCount(const TMapDoc& doc) {
    return static_cast<int32_t>(doc.Objects.size());
}

// Compares the number of objects only, not their contents.
bool BaselineHolds(const TMapDoc& doc, int32_t count) {
    return doc.HasBaseline() && BaselineCount(doc) == count;
}

// Merges files into a local document that is not handed to the form as an open map, so undo and
// redo are called on the document itself. Each step starts from the state the previous one left,
// so their order matters.
void GmlMerge(TMainForm& form) {
    if (!form.FActiveMap) Fail("GML összefésülés: nincs aktív térkép");
    TMapDoc doc;
    doc.NewFromTemplate(form.FActiveMap->Template.get());
    const std::string f3100 = SampleMapPath("terkepi_kivagat_Tatabanya_bt_3100.gml");
    const std::string f3101 = SampleMapPath("terkepi_kivagat_Tatabanya_bt_3101.gml");
    std::string text;
    if (!form.ImportGmlIntoMap(&doc, {f3100}, true, text)) Fail("GML összefésülés: első állomány: " + text);
    const int32_t n1 = ObjectCount(doc);
    if (!BaselineHolds(doc, n1)) Fail("GML összefésülés: üres térképbe olvasva nincs kiinduló állapot");
    // Undoing the first import must take away the baseline as well as the objects, and redo must
    // bring both back.
    doc.Undo();
    if (!doc.Objects.empty() || doc.HasBaseline())
        Fail("GML összefésülés: az első import visszavonása után maradt kiinduló állapot");
    doc.Redo();
    if (ObjectCount(doc) != n1 || !BaselineHolds(doc, n1)) Fail("GML összefésülés: az első import újra");
    // Leaves a map with objects but no baseline. Importing into it must not quietly create one.
    doc.ClearBaseline();
    if (!form.ImportGmlIntoMap(&doc, {f3100}, true, text) || doc.HasBaseline())
        Fail("GML összefésülés: nem üres térképen kérdés nélkül kiinduló állapot jött létre");
    // Gives the document a baseline again, which the later count checks need. Reading the same
    // file once more must then add nothing.
    doc.RecordBaseline();
    if (!form.ImportGmlIntoMap(&doc, {f3100}, true, text) || ObjectCount(doc) != n1)
        Fail(fmt::format("GML összefésülés: ugyanaz újra: {} -> {} objektum ({})", n1, ObjectCount(doc),
                         text));
    if (!form.ImportGmlIntoMap(&doc, {f3101, f3100}, true, text))
        Fail("GML összefésülés: 3101 + 3100: " + text);
    form.FSelfTestLog.push_back("     " + text);
    const int32_t n2 = ObjectCount(doc);
    // The text is matched literally: 13 objects are new and 259 were already there, so the total
    // has to grow beyond n1.
    if (n2 <= n1 || !Contains(text, "13 új, 259 már meglévő"))
        Fail(fmt::format("GML összefésülés: {} -> {} objektum ({})", n1, n2, text));
    // insert reports false for an id already in the set, which reveals an object merged twice.
    // Objects without an id are skipped, as they cannot be compared this way.
    std::set<std::string> ids;
    for (const auto& o : doc.Objects) {
        const std::string id = Trim(doc.GetFieldValue(o.get(), "GEOBJ_ID"));
        if (!id.empty() && !ids.insert(id).second) Fail("GML összefésülés: kétszeres GEOBJ_ID " + id);
    }
    const std::string changeIds = doc.Meta.Value("gmlGeobjIds");
    if (changeIds != "24832400005955,24832400005956") Fail("GML összefésülés: gmlGeobjIds = " + changeIds);
    if (!BaselineHolds(doc, n2))
        Fail("GML összefésülés: az átvett objektumok nincsenek a kiinduló állapotban");
    // The two files were imported in one call, so one undo must return both counts to n1. The redo
    // after it restores n2, which the version check at the end compares against.
    doc.Undo();
    if (ObjectCount(doc) != n1 || BaselineCount(doc) != n1)
        Fail(fmt::format("GML összefésülés: visszavonás után {} / {} objektum (várt: {})", ObjectCount(doc),
                         BaselineCount(doc), n1));
    doc.Redo();
    if (ObjectCount(doc) != n2 || BaselineCount(doc) != n2) Fail("GML összefésülés: újra");

    // The copy goes into the run's private temporary folder and never outlives the section.
    const std::filesystem::path copy = std::filesystem::temp_directory_path() / "zqt_selftest_xsd24.gml";
    // Set up before the copy is written. Removal uses an error code, so a file that is not there
    // raises no exception.
    const TPutBack removeCopy([copy] {
        std::error_code ec;
        std::filesystem::remove(copy, ec);
    });
    {
        // Binary mode keeps the bytes unchanged apart from the version. The block closes the
        // streams before the copy is read back.
        std::ifstream in(f3101, std::ios::binary);
        std::string gml((std::istreambuf_iterator<char>(in)), {});
        const std::string from = "<xsdVersion>2.8</xsdVersion>";
        // If the marker is not found the copy keeps its version, and the check after this block
        // fails.
        if (const size_t at = gml.find(from); at != std::string::npos)
            gml.replace(at, from.size(), "<xsdVersion>2.4</xsdVersion>");
        std::ofstream(copy, std::ios::binary | std::ios::trunc) << gml;
    }
    if (ReadGmlXsdVersion(copy.string()) != "2.4") Fail("GML összefésülés: XSD-verzió olvasása");
    // Files of differing versions must be refused as a whole: the call returns false, the text
    // names the XSD, and even the first file adds nothing.
    if (form.ImportGmlIntoMap(&doc, {f3101, copy.string()}, true, text) || !Contains(text, "XSD") ||
        ObjectCount(doc) != n2)
        Fail("GML összefésülés: eltérő XSD-verzió nem utasítva el: " + text);
}

// ---- section 110

void DatDataService(TMainForm& form) {
    const std::string file = SampleMapPath("dat/2_2213_2026.dat");
    std::string mainFile, neighbourFile;
    // The main file and its neighbour must both be located from the one given path before the
    // import is tried.
    if (!FindDatNeighbourFile(file, mainFile, neighbourFile)) Fail("DAT: a szomszéd fájl nem található");
    if (FindDatTemplate().empty()) Fail("DAT: a sablon nem található");
    bool imported = false;
    // The import runs inside the constructor's action, so its result is captured by reference and
    // read straight afterwards.
    TSelfTestSampleMap opened(form, [&] { imported = form.ImportDatFile(file, false); });
    if (!imported || opened.Added() != 1 || !form.FActiveMap || form.FActiveMap != opened.Map())
        Fail("DAT: a betöltés nem sikerült");
    TMapDoc& map = *opened.Map();
    if (!map.Template || !SameTextAscii(map.Template->exportFormat, "dat"))
        Fail("DAT: nem a DAT sablon töltődött be");
    const TTemplate& tpl = *map.Template;
    // The frame layer is found by its table name, not by number. If several layers matched, the
    // last would be used.
    const TLayerDef* frameLayer = nullptr;
    for (const auto& layer : tpl.Layers)
        if (SameTextAscii(layer->table, "T_OBJ_ATTRHA")) frameLayer = layer.get();
    // Without a frame layer the count stays 0, so the check below covers both a missing layer and
    // a wrong number of frames.
    int32_t frames = 0;
    if (frameLayer)
        for (const auto& o : map.Objects) frames += o->Layer == frameLayer->no;
    if (frames != 1) Fail(fmt::format("DAT: fekete keret: {}", frames));
    if (tpl.mapScale != 1000)
        Fail(fmt::format("DAT: a méretarány 1:{} (várt: 1:1000)", FormatFloatInv(tpl.mapScale, 0)));
    form.FSelfTestLog.push_back(fmt::format("     DAT: {} objektum, méretarány 1:{}", map.Objects.size(),
                                            FormatFloatInv(tpl.mapScale, 0)));
    map.SetModified(false);
    form.MiClose(&form);
}

} // namespace

// Rows are chosen by number alone, so each number must agree with its section heading above.
void InstallPackagesGmlSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 76, GmlMerge);
    SetSectionBody(rows, 100, OpenPackage);
    SetSectionBody(rows, 110, DatDataService);
    SetSectionBody(rows, 133, GmlImportSummary);
    SetSectionBody(rows, 139, OpenItrDrawing);
}
