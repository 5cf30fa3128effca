/*
 * Drives the main form through exporting and re-reading data in several exchange formats and
 * compares the result with counts taken beforehand. The Shape and GeoPackage bodies follow one
 * path: export the active map, import the files into that same map, undo, then import them again
 * as a new map. The point-list body works on its own document and window, while the design body
 * builds a temporary drawing beside the open maps and reads the exported DXF back as text lines.
 * Shared state such as the active map, the edit tools and AppSettings is put back by scope guards,
 * so their declaration order matters.
 */
#include "app/selftest/uSelfTestShapeGpkgPoints.h"

#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "exchange/dxf/fDesignDxf.h"
#include "exchange/dxf/uDxfExport.h"
#include "exchange/fPointImport.h"
#include "exchange/uGpkg.h"
#include "exchange/uPointList.h"
#include "exchange/uShapeExport.h"
#include "exchange/uShapeImport.h"
#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uTemplateText.h"
#include "platform/uAppSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The dereference relies on Fail not returning, so callers get a reference they need not test
// again.
TMapDoc& ActiveMap(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    return *form.FActiveMap;
}

// The system's temporary folder: under the self-test run its private folder.
fs::path WorkFolder() {
    // The error_code overload reports a missing temporary folder without throwing, and the current
    // directory then takes its place.
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec);
    return ec ? fs::path(".") : folder;
}

// Counts the points that are more than bare vertices of other objects. The import checks use the
// number as a bound: a new map may not hold more numbered points than this, and the GeoPackage
// import must add at least this many objects.
int32_t NonVertexPoints(const TMapDoc& doc) {
    int32_t n = 0;
    for (const auto& obj : doc.Objects)
        if (obj->GetKind() == okPoint && !IsPlainVertexPoint(doc, obj.get())) ++n;
    return n;
}

// The kind is tested before the cast because static_cast checks nothing at run time.
int32_t NumberedPoints(const TMapDoc& doc) {
    int32_t n = 0;
    for (const auto& obj : doc.Objects)
        if (obj->GetKind() == okPoint && !static_cast<const TMapPoint*>(obj.get())->No.empty()) ++n;
    return n;
}

// Signed on purpose: the sections subtract two such counts, and a loss of objects then shows as a
// negative number where size_t would wrap to a huge one.
int32_t ObjectCount(const TMapDoc& doc) {
    return static_cast<int32_t>(doc.Objects.size());
}

int32_t LayerCount(const TMapDoc& doc) {
    return static_cast<int32_t>(doc.Template->Layers.size());
}

// The import's undo step taken back as the user would.
void RefreshAndUndo(TMainForm& form) {
    // MiUndo is called once, so the callers' object counts match again only if the whole import
    // was recorded as a single undo step.
    form.DocChanged(nullptr);
    form.RefreshView(false);
    form.MiUndo(nullptr);
}

// The layers an import as new layers added, and its "onteszt_" tables, cut away again.
void CutImportedLayers(TMainForm& form, TMapDoc& doc, size_t layers) {
    // Layers are dropped from the end until the old count is reached, which assumes that the
    // import appended its layers and left the earlier ones in place.
    auto& tpl = *doc.Template;
    while (tpl.Layers.size() > layers) tpl.Layers.pop_back();
    // Runs backwards because erase shifts the later elements down: with three tables i takes 2, 1,
    // 0, and none is skipped. With no tables the test ends the loop before the index is used.
    for (size_t i = tpl.Tables.size(); i-- > 0;) {
        const TTableDef& table = *tpl.Tables[i];
        // rfind with start position 0 can match only at the beginning, so this is a prefix test on
        // the name or the id.
        if (table.name.rfind("onteszt_", 0) == 0 || table.id.rfind("onteszt_", 0) == 0)
            tpl.Tables.erase(tpl.Tables.begin() + static_cast<std::ptrdiff_t>(i));
    }
    form.RebuildLayerList();
}

// The map an import as a new map made active, looked at, then closed by the guard.
TMapDoc& NewActiveMap(TMainForm& form, const TSelfTestSampleMap& added, const TMapDoc& previous,
                      const std::string& failure) {
    // Three things must hold: the guard found a map, that map is the active one, and it is not the
    // map that was active before. The last one catches an import that quietly went into the old
    // map.
    TMapDoc* map = added.Map();
    if (!map || form.FActiveMap != map || map == &previous) Fail(failure);
    return *map;
}

// The redraw comes first so that drawing the imported data is exercised too; Modified is cleared
// last, leaving the map marked as unchanged when the guard closes it.
void LeaveNewMap(TMainForm& form, TMapDoc& map) {
    form.ZoomAll();
    form.RefreshView(false);
    map.Modified = false;
}

// ---- section 81

void ShapeSection(TMainForm& form) {
    // The body first asserts that no separate import command exists, since opening a file is the
    // way in, and then runs dry run, export, import by layer, import as new layers and import as a
    // new map, in that order. Each import works on the files the full export wrote.
    if (FindMenuItem(form, "mnuImportShape") || form.findChild<QObject*>("mnuImportShape") ||
        form.findChild<QObject*>("acImportShape"))
        Fail("Fájl menü: külön Esri Shape import nem kell (Megnyitás)");
    TMapDoc& doc = ActiveMap(form);
    const fs::path folder = WorkFolder() / "zqt_selftest_shp";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Leftovers of an earlier run have to go, because the number of .shp files in this folder is
    // compared with exactly 1 further down.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) fs::remove(entry.path(), ec);
    const std::string target = (folder / "onteszt.shp").string();

    TShapeExportOptions options;
    InitShapeExportOptions(options);
    options.DryRun = true;
    TShapeExportResult dry;
    ExportShapefiles(dry, doc, target, options);
    // OutputList holds one path per line, so the text is cut at the first CR or LF;
    // "a.shp\r\nb.shp" gives "a.shp". With a single path find_first_of returns npos and the whole
    // text is kept. A dry run must name this file without creating it.
    const std::string firstFile = dry.OutputList.substr(0, dry.OutputList.find_first_of("\r\n"));
    if (dry.Outputs < 1 || firstFile.empty() || fs::exists(firstFile))
        Fail("Shape export: a próbafuttatás állományt írt / nincs eredménye");
    // A DBF field name holds at most ten characters. JOGI_STATUSZ has twelve, so a complete list
    // of shortened names must mention it.
    if (dry.RenameList.find("JOGI_STATUSZ -> ") == std::string::npos)
        Fail("Shape export: a rövidített mezőnevek listája hiányos: " + dry.RenameList);

    TMarkedUndoStep step(form, "Shape");
    // The third argument is the format, 0 here and 1 for GeoPackage. The fourth limits the export
    // to one layer, here 6, while -1 in the later call lifts that limit.
    if (!form.ExportShapeFiles(&doc, target, 0, 6, true))
        Fail("Shape export: az aktuális réteg nem került ki");
    // Directory order is unspecified, so the list is sorted to hand the files to the imports in
    // the same order on each run.
    auto shapeFiles = [&] {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".shp") files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        return files;
    };
    if (const size_t n = shapeFiles().size(); n != 1)
        Fail(fmt::format("Shape export: csak a réteg: {} állomány", n));
    if (!form.ExportShapeFiles(&doc, target, 0, -1, true)) Fail("Shape export: nincs kiírt állomány");
    const std::vector<std::string> files = shapeFiles();
    // replace_extension changes a temporary path, so shp itself keeps its .shp ending for the next
    // extension and for the message.
    for (const std::string& shp : files)
        for (const char* ext : {".dbf", ".shx", ".cpg", ".prj"})
            if (!fs::exists(fs::path(shp).replace_extension(ext)))
                Fail("Shape export: hiányzó társállomány: " + shp);

    // These baselines are taken after the exports and before the first import; the undo checks
    // below compare with them.
    const int32_t points = NonVertexPoints(doc);
    const int32_t objects = ObjectCount(doc);
    const size_t layers = doc.Template->Layers.size();
    if (!ShapesMatchMapLayers(doc, files))
        Fail("Shape import: a RETEG_ID szerinti betöltés nincs felkínálva");

    std::string message;
    // Mode 2 puts the objects on the layers the map already has: the layer count must stay the
    // same while the object count grows. Mode 1, used further down, makes new layers instead.
    if (!form.ImportShapeFilesIntoMap(&doc, files, 2, true, message))
        Fail("Shape import az aktív térképbe: " + message);
    if (doc.Template->Layers.size() != layers) Fail("Shape import: új réteg keletkezett");
    if (ObjectCount(doc) <= objects) Fail("Shape import: nincs új objektum");
    RefreshAndUndo(form);
    if (ObjectCount(doc) != objects)
        Fail(fmt::format("Shape import visszavonása: {} <> {} objektum", ObjectCount(doc), objects));

    // The clean-up is registered before the import that adds the layers, so a check failing in
    // between still gets them cut away. When all goes well the cut at the end of this step has
    // already run, and the repeated one finds no surplus layer.
    step.Restore([&form, &doc, layers] { CutImportedLayers(form, doc, layers); });
    if (!form.ImportShapeFilesIntoMap(&doc, files, 1, true, message))
        Fail("Shape import új rétegként: " + message);
    // Measured before the undo and the cut. Each file needs at least one layer of its own, so
    // three files with two new layers would fail.
    const size_t addedLayers = doc.Template->Layers.size() - layers;
    if (addedLayers < files.size()) Fail(fmt::format("Shape import új rétegként: {} réteg", addedLayers));
    RefreshAndUndo(form);
    if (ObjectCount(doc) != objects)
        Fail(fmt::format("Shape import (új réteg) visszavonása: {} <> {} objektum", ObjectCount(doc),
                         objects));
    // The undo above is judged by objects alone; the layers are cut here so that the new-map
    // import starts with the template back at its old layer count.
    CutImportedLayers(form, doc, layers);

    // Declared after step and therefore destroyed before it: the new map is dealt with first, and
    // the clean-up on doc follows.
    TSelfTestSampleMap added(form);
    if (!form.ImportShapeFilesAsNewMap(files, true)) Fail("Shape import: új térkép");
    TMapDoc& map = NewActiveMap(form, added, doc, "Shape import: az új térkép nem lett aktív");
    // The exact number is not demanded, only a range: with 40 non-vertex points in the source, 1
    // to 40 numbered points pass, while 0 means that the numbers were lost and 41 that points were
    // multiplied.
    const int32_t numbered = NumberedPoints(map);
    if (numbered == 0) Fail("Shape import: nincs pontszámos pont");
    if (numbered > points) Fail(fmt::format("Shape import: visszaolvasott pontok {} > {}", numbered, points));
    LeaveNewMap(form, map);
}

// ---- section 82

void GeoPackageSection(TMainForm& form) {
    // A GeoPackage is an SQLite database, so the library has to load before any export or import;
    // on failure its message becomes the section's.
    std::string message;
    if (!LoadSqlite(message)) Fail(message);
    TMapDoc& doc = ActiveMap(form);
    const std::string file = (WorkFolder() / "zqt_selftest.gpkg").string();
    std::error_code ec;
    // Removed first, so that fs::exists after the export proves a newly written file.
    fs::remove(file, ec);

    TMarkedUndoStep step(form, "GeoPackage");
    if (!form.ExportShapeFiles(&doc, file, 1, -1, true) || !fs::exists(file))
        Fail("GeoPackage export: nincs állomány");
    // The same export is repeated as a dry run just to get its RenameList. It must be empty, in
    // contrast to the Shape section, because the ten-character limit of DBF does not apply to
    // GeoPackage columns.
    TShapeExportOptions options;
    InitShapeExportOptions(options);
    options.Format = 1;
    options.DryRun = true;
    TShapeExportResult dry;
    ExportShapefiles(dry, doc, file, options);
    if (!dry.RenameList.empty()) Fail("GeoPackage export: rövidített mezőnév: " + dry.RenameList);
    // One file carries all the layers here, whereas the Shape export writes a separate .shp for
    // each.
    const std::vector<std::string> files{file};
    if (!ShapesMatchMapLayers(doc, files)) Fail("GeoPackage: a RETEG_ID szerinti betöltés nincs felkínálva");

    const int32_t points = NonVertexPoints(doc);
    const int32_t objects = ObjectCount(doc);
    const int32_t layers = LayerCount(doc);
    if (!form.ImportShapeFilesIntoMap(&doc, files, 2, true, message))
        Fail("GeoPackage import az aktív térképbe: " + message);
    if (LayerCount(doc) != layers) Fail("GeoPackage import: új réteg keletkezett");
    // Lines and areas come in beside the points, so the growth may exceed points but not fall
    // short of it: 29 new objects for 30 points would fail.
    if (const int32_t added = ObjectCount(doc) - objects; added < points)
        Fail(fmt::format("GeoPackage import: {} új objektum (pont: {})", added, points));
    RefreshAndUndo(form);
    if (ObjectCount(doc) != objects)
        Fail(fmt::format("GeoPackage import visszavonása: {} <> {} objektum", ObjectCount(doc), objects));

    TSelfTestSampleMap added(form);
    if (!form.ImportShapeFilesAsNewMap(files, true)) Fail("GeoPackage import: új térkép");
    TMapDoc& map = NewActiveMap(form, added, doc, "GeoPackage import: az új térkép nem lett aktív");
    const int32_t numbered = NumberedPoints(map);
    if (numbered < 1 || numbered > points)
        Fail(fmt::format("GeoPackage import: visszaolvasott pontok {} ({})", numbered, points));
    LeaveNewMap(form, map);
    // The file stays for the run's private folder to take away, so a reader can still check it.
}

// ---- section 95

bool InfoHas(const TPointImportForm& form, const std::string& text) {
    // A substring test, so a check can look for the one part it cares about, such as "27 pont",
    // whatever else the label says.
    return form.lblInfo->text().toStdString().find(text) != std::string::npos;
}

// The form is left unnamed because nothing is done to the main window; the parameter is there to
// fit the signature shared by the section bodies.
void PointImportSection(TMainForm&) {
    const TAreaCheck check("pontlista import");
    // Copied by value into the put-back, so the settings return as they were even if a check ends
    // the section early. PointImport is then reset, because remembered column roles could
    // otherwise influence the recognition being tested.
    const TAppSettings saved = AppSettings;
    TPutBack settingsBack([saved] { AppSettings = saved; });
    AppSettings.PointImport = TSettingsPointImport{};

    TTemplate eing;
    eing.LoadFromFile(FactoryTemplateFolder() + "/eing_28.velms");
    TMapDoc doc;
    doc.NewFromTemplate(&eing);
    TPointImportForm window(nullptr);
    window.Setup(doc, SampleMapPath("pecs_60711-2.pnt.txt"), 6);
    const auto roles = [&window] { return PointRolesToText(window.Roles); };
    // One entry for each of the ten columns, with "-" for a column that is not read. The later
    // checks return to this text to see that recognition and storage agree.
    const std::string recognised = "no,y,x,z,code,desc,-,-,-,-";
    check(roles() == recognised, "felismerés: " + roles());
    const QTableWidget* preview = window.gPreview;
    // The 28 rows are one row of titles and 27 points. CellText takes the column before the row,
    // so (5, 1) is the sixth column of the first point.
    check(preview->columnCount() == 10 && preview->rowCount() == 28, "előnézet");
    check(CellText(preview, 0, 0) == "1. Pontszám" && CellText(preview, 5, 0) == "6. Leírás" &&
              CellText(preview, 6, 0) == "7. —" && CellText(preview, 5, 1) == "kerites",
          "fejlécek");
    check(window.cbLayer->currentIndex() >= 0 && window.cbLayer->currentData().toInt() == 6, "célréteg");
    check(window.btnOK->isEnabled() && InfoHas(window, "27 pont"),
          "állapot: " + window.lblInfo->text().toStdString());

    // A role belongs to one column at a time: giving the description to column 6, counted from
    // zero, must turn column 5 into "-" without a separate call.
    window.SetColumnRole(6, pcDesc);
    check(roles() == "no,y,x,z,code,-,desc,-,-,-", "szerep áthelyezése");
    window.SetColumnRole(5, pcDesc);
    // Taking away the point number, a required role, must disable OK and name the missing role in
    // the label. The guess button then has to rebuild the full recognised list.
    window.SetColumnRole(0, pcSkip);
    check(!window.btnOK->isEnabled() && InfoHas(window, "Pontszám"), "kötelező szerep");
    window.btnGuess->click();
    check(window.btnOK->isEnabled() && roles() == recognised, "újrafelismerés");

    int32_t added = 0, updated = 0, skipped = 0;
    // Captures by reference, so each call prints the numbers of the latest Execute.
    const auto counts = [&](const char* what) {
        return fmt::format("{}: {} / {} / {}", what, added, updated, skipped);
    };
    window.Execute(added, updated, skipped);
    check(added == 27 && updated == 0 && skipped == 0, counts("beolvasás"));
    check(AppSettings.PointImport.roles == recognised, "tárolt szerepek");
    check(AppSettings.PointImport.layer == 6, "tárolt célréteg");
    check(window.rbAddNew->isChecked(), "alapból új pontként");
    // The same file is run again with "add new" still chosen: existing numbers do not stop it and
    // 27 more points are added. Only after switching to "skip existing" must the third run add 0
    // and skip 27.
    window.Execute(added, updated, skipped);
    check(added == 27 && updated == 0 && skipped == 0, counts("azonos pontszámmal"));
    window.rbSkipExisting->click();
    window.Execute(added, updated, skipped);
    check(added == 0 && skipped == 27 && AppSettings.PointImport.existing == 1, counts("kihagyás"));

    const TMapPoint* p18 = doc.FindPointByNo("18");
    check(p18 && p18->Layer == 6 && p18->Code == "43" && p18->Desc == "karo", "a 18-as pont");
    const TTemplate& tpl = *doc.Template;
    // Asking with a null layer gives the general setting. The description label is on there, off
    // for layer 6 and on for layer 102, so a layer's own choice must win over the general one.
    check(tpl.PointLabelEnabled(nullptr, plDesc) &&
              !tpl.PointLabelEnabled(tpl.LayerByNo(p18->Layer), plDesc) && tpl.LayerByNo(102) &&
              tpl.PointLabelEnabled(tpl.LayerByNo(102), plDesc),
          "pontcímke");

    // Back to defaults, so that the corner texts expected below do not depend on the user's own
    // choice; settingsBack still restores the saved copy at the end.
    SetDefaultSettings();
    {
        TSettingsForm settings(nullptr);
        settings.LoadFromSettings(doc.Template.get());
        const QTableWidget* labels = settings.GLabels;
        check(CellText(labels, 6, 0) == "jobbra fent" && CellText(labels, 6, 1) == "balra lent" &&
                  CellText(labels, 6, 2) == "balra fent" && CellText(labels, 6, 3) == "jobbra lent" &&
                  CellText(labels, 6, 4).empty(),
              "címkehelyek a Beállításokban");
        // QTableWidget::item takes the row first, unlike CellText. Both cells are changed before
        // storing, which swaps two corners and keeps all four different.
        labels->item(2, 6)->setText("jobbra lent");
        labels->item(3, 6)->setText("balra fent");
        check(settings.StoreToSettings(doc.Template.get()), "címkehelyek mentése");
    }
    check(AppSettings.PointLabelCorners[plZ] == 1 && AppSettings.PointLabelCorners[plDesc] == 2, "csere");
    // The last two labels both ask for corner 1, so the set must be refused.
    check(!ValidateLabelCorners({0, 3, 1, 1}), "két címke egy sarokban");
}

// ---- section 102

// A drag with the left button from a to b in five steps, at the nearest pixels.
void DragOnMap(TMainForm& form, TPt a, TPt b) {
    // The pointer is brought to the start pixel before the press, as a real mouse would arrive
    // there.
    const QPoint from = SelfTestPixel(form, a);
    ToolMoveToPixel(form, from);
    form.FTools->MouseDown(0, 0, from.x(), from.y());
    QPoint at = from;
    for (int k = 1; k <= 5; ++k) {
        // Each step is a fifth of the way: from 0 to 10 the stops are 2, 4, 6, 8 and 10. The last
        // stop is b itself, and at keeps its pixel for the release.
        at = SelfTestPixel(form, {a.X + k * (b.X - a.X) / 5, a.Y + k * (b.Y - a.Y) / 5});
        ToolMoveToPixel(form, at, 8);
    }
    form.FTools->MouseUp(0, 0, at.x(), at.y());
}

// A null map, or one without a template, counts as not E-ING.
bool IsEingMap(const TMapDoc* map) {
    return map && map->Template && IsEingProfile(map->Template->exportFormat);
}

// A QMenu is itself visible only while popped up, so the entry's menuAction is asked instead. A
// missing menu counts as not shown.
bool MenuShown(const TMainForm& form, const char* name) {
    const QMenu* menu = form.findChild<QMenu*>(name);
    return menu && menu->menuAction()->isVisible();
}

bool ActionShown(const TMainForm& form, const char* name) {
    const QAction* action = form.Action(name);
    return action && action->isVisible();
}

// Read in binary with one trailing CR removed, so CRLF and LF files give the same lines. A file
// that cannot be opened gives an empty list, and the HasLine checks that expect a line then fail.
std::vector<std::string> FileLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Compares whole lines. DXF puts group codes and values on lines of their own, so "0.1" matches
// that value but not "10.1".
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Builds a small design drawing with heights, checks snapping and dragging on it, then the map
// selection window, then the DXF made by the direct export and by Save As. The later parts use the
// fence and points made at the start.
void DesignBaseMapSection(TMainForm& form) {
    if (form.findChild<QObject*>("mnuDesign") || form.findChild<QObject*>("acDesignDxfExport"))
        Fail("tervezési alaptérkép: a külön menü / parancs megmaradt");
    TMapDoc& remembered = ActiveMap(form);
    if (IsDesignProfile(&remembered)) Fail("tervezési mentés: E-ING térképnél");
    // Taken while the earlier map is still active, so the sample drawing can be placed just inside
    // that map's area.
    const TBBox bounds = remembered.DocumentBounds();
    const std::string output = (WorkFolder() / "velm_selftest_tervezesi.dxf").string();
    TPutBack outputGone([output] {
        std::error_code ec;
        fs::remove(output, ec);
    });
    TEditTools& tools = *form.FTools;
    // The init-captures copy the snap state now, so the changes below do not reach them. The guard
    // is declared before test, so the temporary document goes first and the tool is reset after
    // that.
    TPutBack snapBack([&form, &tools, on = tools.SnapOn, mask = tools.SnapMask] {
        tools.SnapOn = on;
        tools.SnapMask = mask;
        form.SelectTool(0);
    });

    TSelfTestDocument test(form, "tervezesi.velms", "Tervezési önteszt");
    TMapDoc& doc = test.Doc();
    // Ten units apart on one horizontal line, with heights 120.5 and 121.25, so the height rises
    // by 0.075 per unit.
    const TPt p1{bounds.MinX + 1, bounds.MinY + 1}, p2{bounds.MinX + 11, bounds.MinY + 1};
    TMapPoint* a = AddSamplePoint(doc, p1, 2, "9001");
    TMapPoint* b = AddSamplePoint(doc, p2, 2, "9002");
    a->Z = 120.5;
    b->Z = 121.25;
    a->HasZ = b->HasZ = true;
    TPolyEnt* fence = AddSampleLine(doc, okPolyline, 4, {a->Id, b->Id});
    doc.SetFieldValue(fence, "OBJ_FELS", "drót");
    if (form.FActiveMap != &doc) Fail("tervezési térkép: nem aktív");
    form.UpdateCaption();
    if (MenuShown(form, "mnuCondo") || MenuShown(form, "mnuEing") || ActionShown(form, "acCondoOpening") ||
        ActionShown(form, "acEingExport"))
        Fail("tervezési térkép: a szakterületi menük / parancsok láthatósága");
    if (!IsDesignProfile(&doc)) Fail("tervezési mentés: a tervezési térképnél nem a beállító ablakkal");
    // Linear height along the fence: 2.5 units from p1 it gives 120.5 + 2.5 * 0.75 / 10 =
    // 120.6875.
    const auto heightAt = [&](double e) { return 120.5 + (e - p1.X) * 0.75 / 10; };

    // A circle whose centre snaps to the line's midpoint takes the mean height.
    const TPt mid{(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2};
    SetSelfTestView(form, mid, 200);
    form.RefreshView(false);
    tools.SnapOn = true;
    // Midpoint snapping alone, so the centre cannot catch one of the fence's end points instead.
    tools.SnapMask = 2;
    doc.ActiveLayer = 4;
    form.SelectTool(41);
    SimulatedClick(form, mid);
    SimulatedClick(form, {mid.X, mid.Y + 2});
    tools.SnapMask = 1;
    form.SelectTool(0);
    const TMapObjArray selected = doc.SelectedObjects();
    const auto* circle = selected.size() == 1 ? dynamic_cast<const TArcEnt*>(selected[0]) : nullptr;
    if (!circle) Fail(fmt::format("felezőpontra illesztett kör: {} kijelölt objektum", selected.size()));
    const TMapPoint* centre = circle->Pts.empty() ? nullptr : doc.FindPointById(circle->Pts[0]);
    // The mean of 120.5 and 121.25 is 120.875, which the newly made centre point must carry with
    // HasZ set.
    if (!centre || std::hypot(centre->X - mid.X, centre->Y - mid.Y) > 1e-6 || !centre->HasZ ||
        std::fabs(centre->Z - 120.875) > 1e-6)
        Fail("felezőpontra illesztett kör: a középpont magassága");
    // Nothing here sets OBJ_FELS on the circle; the value has to come from the fence, drawn
    // earlier on the same layer 4.
    if (const std::string kind = doc.GetFieldValue(circle, "OBJ_FELS"); kind != "drót")
        Fail("tervezési réteg: a típus nem öröklődött: " + kind);

    // A symbol dragged onto the line by the perpendicular foot takes the height along it.
    doc.PushUndo("önteszt: jelkulcs", false);
    auto made = std::make_unique<TSymbolEnt>();
    made->Layer = 30;
    made->Sym = "AknaKerek";
    made->X = p1.X + 2.5;
    made->Y = p1.Y + 3;
    // The unique_ptr is empty after the move, so the section goes on with the pointer AddObject
    // returns.
    auto* symbol = static_cast<TSymbolEnt*>(doc.AddObject(std::move(made)));
    doc.ClearSelection();
    form.RefreshView(false);
    form.SelectTool(0);
    tools.SnapMask = 4;
    // The drag ends 0.05 above the line, so an exact Y and a height of 120.6875 can come only from
    // snapping to the perpendicular foot.
    DragOnMap(form, {symbol->X, symbol->Y}, {p1.X + 2.5, p1.Y + 0.05});
    if (std::fabs(symbol->Y - p1.Y) > 1e-6 || !symbol->HasZ ||
        std::fabs(symbol->Z - heightAt(symbol->X)) > 1e-6)
        Fail(fmt::format("szakaszra vonszolt jelkulcs: hely {}, magasság {} / {}",
                         FormatDecimal(symbol->Y - p1.Y), FormatDecimal(symbol->Z), symbol->HasZ ? 1 : 0));
    tools.SnapMask = 0;
    const double height = symbol->Z;
    // With snapping off, the symbol leaves the line sideways as well as upwards. Had the height
    // still followed the line it would have grown by 0.075, which the 1e-9 tolerance would catch.
    DragOnMap(form, {symbol->X, symbol->Y}, {symbol->X + 1, symbol->Y + 4});
    if (std::fabs(symbol->Y - p1.Y) < 1 || !symbol->HasZ || std::fabs(symbol->Z - height) > 1e-9)
        Fail("szakaszról lehúzott jelkulcs: a magasság megváltozott");
    tools.SnapMask = 1;

    // Plain pointers to maps the form still owns. Their order is kept, because a position in this
    // list is also used as the row in the window's check lists.
    std::vector<TMapDoc*> maps;
    for (const auto& map : form.FMaps) maps.push_back(map.get());
    int32_t eingMaps = 0;
    for (TMapDoc* map : maps)
        if (IsEingMap(map)) ++eingMaps;
    std::vector<TMapDoc*> fh, geod;
    {
        TDesignDxfForm window(nullptr);
        window.SetMaps(maps);
        window.SelectedMaps(fh, geod);
        if (static_cast<int32_t>(fh.size()) != eingMaps)
            Fail(fmt::format("beállító ablak: FH térképek {} / {}", fh.size(), eingMaps));
        if (!std::all_of(fh.begin(), fh.end(), [](TMapDoc* m) { return IsEingMap(m); }))
            Fail("beállító ablak: FH térkép");
        if (geod.size() != 1 || geod[0] != &doc || window.clbGeod->count() != static_cast<int>(maps.size()))
            Fail(fmt::format("beállító ablak: GEOD térképek {} / {}", geod.size(), window.clbGeod->count()));
        // Needs at least one E-ING map. Ticking it in one list must clear it in the other, tried
        // in both directions; the click handlers are called by hand after the state is set from
        // code.
        if (!fh.empty()) {
            const int row = static_cast<int>(std::find(maps.begin(), maps.end(), fh[0]) - maps.begin());
            window.clbGeod->item(row)->setCheckState(Qt::Checked);
            window.clbGeodClickCheck();
            if (window.clbFh->item(row)->checkState() == Qt::Checked) Fail("beállító ablak: kizárás (GEOD)");
            window.clbFh->item(row)->setCheckState(Qt::Checked);
            window.clbFhClickCheck();
            if (window.clbGeod->item(row)->checkState() == Qt::Checked) Fail("beállító ablak: kizárás (FH)");
        }
        if (!window.gbFhColor->isAncestorOf(window.cbtnFhColor) ||
            !window.gbPtScale->isAncestorOf(window.edPtScale))
            Fail("beállító ablak: a színválasztó / a lépték nincs a csoportban");
        window.show();
        // Pending events are handled first, so that the window has a chance to lay itself out and
        // paint before the snapshot.
        QApplication::processEvents();
        form.SnapshotWindow(&window, "designdxfform");
        window.close();
    }

    TDxfExportResult stats;
    TDxfMapParts parts;
    {
        // The settings guard lives in this inner block, so the changed colour and scale apply to
        // this export only and the Save As check runs with the user's own.
        const TAppSettings saved = AppSettings;
        TPutBack settingsBack([saved] { AppSettings = saved; });
        AppSettings.DesignDxf.fhSingleColor = true;
        AppSettings.DesignDxf.fhColor = 0x808080;
        AppSettings.DesignDxf.ptScaleCustom = true;
        AppSettings.DesignDxf.ptScale = 0.1;
        form.ExportDesignDxf(stats, output, fh, geod, parts);
    }
    const std::vector<std::string> lines = FileLines(output);
    // The design map must come first, with its prefix, followed by one part for each FH map.
    if (parts.size() != fh.size() + 1 || parts[0].Doc != &doc || parts[0].Prefix != "GEOD_")
        Fail(fmt::format("tervezési export: {} térkép", parts.size()));
    if (stats.PolylineCount < 1 || stats.PointCount < 2)
        Fail(fmt::format("tervezési export: vonallánc {}, pont {}", stats.PolylineCount, stats.PointCount));
    if (!HasLine(lines, "GEOD_KERITES_DROT") || !HasLine(lines, "AcDb3dPolyline") ||
        !HasLine(lines, "121.25"))
        Fail("tervezési export: GEOD réteg / 3D vonallánc");
    if (!HasLine(lines, "GEOD_KERITES") || !HasLine(lines, "GEOD_BURKOLAT_SZILARD_ASZFALT") ||
        !HasLine(lines, "GEOD_ALAPPONT_VIZSZINTES"))
        Fail("tervezési export: típus szerinti rétegek");
    if (eingMaps > 0) {
        if (!HasLine(lines, "FH_FOLDRESZLETEK")) Fail("tervezési export: FH réteg");
        if (!HasLine(lines, " 62")) Fail("tervezési export: FH szín");
        // Finds the layer name, then the next group code 62, and takes the line after it as the
        // colour: "FH_FOLDRESZLETEK", " 62", "8" gives 8. The end of the list is tested before
        // each step forward.
        auto it = std::find(lines.begin(), lines.end(), "FH_FOLDRESZLETEK");
        it = std::find(it, lines.end(), " 62");
        const std::string colour = it != lines.end() && it + 1 != lines.end() ? *(it + 1) : std::string();
        int32_t aci = 0;
        // Text that is not a number leaves aci at 0, which fails the check below and shows the raw
        // text in its message.
        try {
            aci = std::stoi(colour);
        } catch (...) {
        }
        // Colour index 8 is the grey for 0x808080; DXF writes a layer's colour as negative when
        // the layer is off, so -8 is accepted too.
        if (aci != 8 && aci != -8) Fail("tervezési export: FH szín " + colour);
    }
    if (!HasLine(lines, "0.1")) Fail("tervezési export: pontlépték");
    if (HasLine(lines, "FH_FOLDRESZLETEK_2")) Fail("tervezési export: FH rétegek kettőzve");

    std::error_code ec;
    // The first export is deleted, so the lines read next can come only from Save As.
    fs::remove(output, ec);
    if (!form.ExportDxfOrDwg(&doc, output)) Fail("tervezési mentés: Mentés másként, DXF");
    const std::vector<std::string> saved = FileLines(output);
    if (!HasLine(saved, "GEOD_KERITES_DROT") || (eingMaps > 0 && !HasLine(saved, "FH_FOLDRESZLETEK")))
        Fail("tervezési mentés: a Mentés másként nem a közös FH_ / GEOD_ rajzot adta");
    if (const std::string status = form.StatusPanelText(3); status.rfind("Tervezési alaptérkép DXF", 0) != 0)
        Fail("tervezési mentés: állapotsor: " + status);
    form.FSelfTestLog.push_back(fmt::format("     {} térkép, réteg {}, pont {}, vonallánc {}, poligon {}",
                                            parts.size(), stats.LayerCount, stats.PointCount,
                                            stats.PolylineCount, stats.PolygonCount));
}

} // namespace

// Ties each body to its section number; the numbers must match those in the shared table.
void InstallShapeGpkgPointSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 81, ShapeSection);
    SetSectionBody(rows, 82, GeoPackageSection);
    SetSectionBody(rows, 95, PointImportSection);
    SetSectionBody(rows, 102, DesignBaseMapSection);
}
