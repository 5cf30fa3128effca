#include "app/selftest/uSelfTestShapeGpkgPoints.h"

#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/selftest/uSelfTestArea.h"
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
#include "platform/uAppSettings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

TMapDoc& ActiveMap(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    return *form.FActiveMap;
}

// The system's temporary folder: under the self-test run its private folder.
fs::path WorkFolder() {
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec);
    return ec ? fs::path(".") : folder;
}

int32_t NonVertexPoints(const TMapDoc& doc) {
    int32_t n = 0;
    for (const auto& obj : doc.Objects)
        if (obj->GetKind() == okPoint && !IsPlainVertexPoint(doc, obj.get())) ++n;
    return n;
}

int32_t NumberedPoints(const TMapDoc& doc) {
    int32_t n = 0;
    for (const auto& obj : doc.Objects)
        if (obj->GetKind() == okPoint && !static_cast<const TMapPoint*>(obj.get())->No.empty()) ++n;
    return n;
}

int32_t ObjectCount(const TMapDoc& doc) {
    return static_cast<int32_t>(doc.Objects.size());
}

int32_t LayerCount(const TMapDoc& doc) {
    return static_cast<int32_t>(doc.Template->Layers.size());
}

// The import's undo step taken back as the user would.
void RefreshAndUndo(TMainForm& form) {
    form.DocChanged(nullptr);
    form.RefreshView(false);
    form.MiUndo(nullptr);
}

// The layers an import as new layers added, and its "onteszt_" tables, cut away again.
void CutImportedLayers(TMainForm& form, TMapDoc& doc, size_t layers) {
    auto& tpl = *doc.Template;
    while (tpl.Layers.size() > layers) tpl.Layers.pop_back();
    for (size_t i = tpl.Tables.size(); i-- > 0;) {
        const TTableDef& table = *tpl.Tables[i];
        if (table.name.rfind("onteszt_", 0) == 0 || table.id.rfind("onteszt_", 0) == 0)
            tpl.Tables.erase(tpl.Tables.begin() + static_cast<std::ptrdiff_t>(i));
    }
    form.RebuildLayerList();
}

// The map an import as a new map made active, looked at, then closed by the guard.
TMapDoc& NewActiveMap(TMainForm& form, const TSelfTestSampleMap& added, const TMapDoc& previous,
                      const std::string& failure) {
    TMapDoc* map = added.Map();
    if (!map || form.FActiveMap != map || map == &previous) Fail(failure);
    return *map;
}

void LeaveNewMap(TMainForm& form, TMapDoc& map) {
    form.ZoomAll();
    form.RefreshView(false);
    map.Modified = false;
}

// ---- section 81

void ShapeSection(TMainForm& form) {
    if (FindMenuItem(form, "mnuImportShape") || form.findChild<QObject*>("mnuImportShape") ||
        form.findChild<QObject*>("acImportShape"))
        Fail("Fájl menü: külön Esri Shape import nem kell (Megnyitás)");
    TMapDoc& doc = ActiveMap(form);
    const fs::path folder = WorkFolder() / "zqt_selftest_shp";
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) fs::remove(entry.path(), ec);
    const std::string target = (folder / "onteszt.shp").string();

    TShapeExportOptions options;
    InitShapeExportOptions(options);
    options.DryRun = true;
    TShapeExportResult dry;
    ExportShapefiles(dry, doc, target, options);
    const std::string firstFile = dry.OutputList.substr(0, dry.OutputList.find_first_of("\r\n"));
    if (dry.Outputs < 1 || firstFile.empty() || fs::exists(firstFile))
        Fail("Shape export: a próbafuttatás állományt írt / nincs eredménye");
    if (dry.RenameList.find("JOGI_STATUSZ -> ") == std::string::npos)
        Fail("Shape export: a rövidített mezőnevek listája hiányos: " + dry.RenameList);

    TMarkedUndoStep step(form, "Shape");
    if (!form.ExportShapeFiles(&doc, target, 0, 6, true))
        Fail("Shape export: az aktuális réteg nem került ki");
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
    for (const std::string& shp : files)
        for (const char* ext : {".dbf", ".shx", ".cpg", ".prj"})
            if (!fs::exists(fs::path(shp).replace_extension(ext)))
                Fail("Shape export: hiányzó társállomány: " + shp);

    const int32_t points = NonVertexPoints(doc);
    const int32_t objects = ObjectCount(doc);
    const size_t layers = doc.Template->Layers.size();
    if (!ShapesMatchMapLayers(doc, files))
        Fail("Shape import: a RETEG_ID szerinti betöltés nincs felkínálva");

    std::string message;
    if (!form.ImportShapeFilesIntoMap(&doc, files, 2, true, message))
        Fail("Shape import az aktív térképbe: " + message);
    if (doc.Template->Layers.size() != layers) Fail("Shape import: új réteg keletkezett");
    if (ObjectCount(doc) <= objects) Fail("Shape import: nincs új objektum");
    RefreshAndUndo(form);
    if (ObjectCount(doc) != objects)
        Fail(fmt::format("Shape import visszavonása: {} <> {} objektum", ObjectCount(doc), objects));

    step.Restore([&form, &doc, layers] { CutImportedLayers(form, doc, layers); });
    if (!form.ImportShapeFilesIntoMap(&doc, files, 1, true, message))
        Fail("Shape import új rétegként: " + message);
    const size_t addedLayers = doc.Template->Layers.size() - layers;
    if (addedLayers < files.size()) Fail(fmt::format("Shape import új rétegként: {} réteg", addedLayers));
    RefreshAndUndo(form);
    if (ObjectCount(doc) != objects)
        Fail(fmt::format("Shape import (új réteg) visszavonása: {} <> {} objektum", ObjectCount(doc),
                         objects));
    CutImportedLayers(form, doc, layers);

    TSelfTestSampleMap added(form, {}, TSelfTestSampleMap::omNone);
    if (!form.ImportShapeFilesAsNewMap(files, true)) Fail("Shape import: új térkép");
    TMapDoc& map = NewActiveMap(form, added, doc, "Shape import: az új térkép nem lett aktív");
    const int32_t numbered = NumberedPoints(map);
    if (numbered == 0) Fail("Shape import: nincs pontszámos pont");
    if (numbered > points) Fail(fmt::format("Shape import: visszaolvasott pontok {} > {}", numbered, points));
    LeaveNewMap(form, map);
}

// ---- section 82

void GeoPackageSection(TMainForm& form) {
    std::string message;
    if (!LoadSqlite(message)) Fail(message);
    TMapDoc& doc = ActiveMap(form);
    const std::string file = (WorkFolder() / "zqt_selftest.gpkg").string();
    std::error_code ec;
    fs::remove(file, ec);

    TMarkedUndoStep step(form, "GeoPackage");
    if (!form.ExportShapeFiles(&doc, file, 1, -1, true) || !fs::exists(file))
        Fail("GeoPackage export: nincs állomány");
    TShapeExportOptions options;
    InitShapeExportOptions(options);
    options.Format = 1;
    options.DryRun = true;
    TShapeExportResult dry;
    ExportShapefiles(dry, doc, file, options);
    if (!dry.RenameList.empty()) Fail("GeoPackage export: rövidített mezőnév: " + dry.RenameList);
    const std::vector<std::string> files{file};
    if (!ShapesMatchMapLayers(doc, files)) Fail("GeoPackage: a RETEG_ID szerinti betöltés nincs felkínálva");

    const int32_t points = NonVertexPoints(doc);
    const int32_t objects = ObjectCount(doc);
    const int32_t layers = LayerCount(doc);
    if (!form.ImportShapeFilesIntoMap(&doc, files, 2, true, message))
        Fail("GeoPackage import az aktív térképbe: " + message);
    if (LayerCount(doc) != layers) Fail("GeoPackage import: új réteg keletkezett");
    if (const int32_t added = ObjectCount(doc) - objects; added < points)
        Fail(fmt::format("GeoPackage import: {} új objektum (pont: {})", added, points));
    RefreshAndUndo(form);
    if (ObjectCount(doc) != objects)
        Fail(fmt::format("GeoPackage import visszavonása: {} <> {} objektum", ObjectCount(doc), objects));

    TSelfTestSampleMap added(form, {}, TSelfTestSampleMap::omNone);
    if (!form.ImportShapeFilesAsNewMap(files, true)) Fail("GeoPackage import: új térkép");
    TMapDoc& map = NewActiveMap(form, added, doc, "GeoPackage import: az új térkép nem lett aktív");
    const int32_t numbered = NumberedPoints(map);
    if (numbered < 1 || numbered > points)
        Fail(fmt::format("GeoPackage import: visszaolvasott pontok {} ({})", numbered, points));
    LeaveNewMap(form, map);
    // The file stays for the run's private folder to take away, so a reader can still check it.
}

// ---- section 95

std::string CellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

bool InfoHas(const TPointImportForm& form, const std::string& text) {
    return form.lblInfo->text().toStdString().find(text) != std::string::npos;
}

void PointImportSection(TMainForm&) {
    const TAreaCheck check("pontlista import");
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
    const std::string recognised = "no,y,x,z,code,desc,-,-,-,-";
    check(roles() == recognised, "felismerés: " + roles());
    const QTableWidget* preview = window.gPreview;
    check(preview->columnCount() == 10 && preview->rowCount() == 28, "előnézet");
    check(CellText(preview, 0, 0) == "1. Pontszám" && CellText(preview, 0, 5) == "6. Leírás" &&
              CellText(preview, 0, 6) == "7. —" && CellText(preview, 1, 5) == "kerites",
          "fejlécek");
    check(window.cbLayer->currentIndex() >= 0 && window.cbLayer->currentData().toInt() == 6, "célréteg");
    check(window.btnOK->isEnabled() && InfoHas(window, "27 pont"),
          "állapot: " + window.lblInfo->text().toStdString());

    window.SetColumnRole(6, pcDesc);
    check(roles() == "no,y,x,z,code,-,desc,-,-,-", "szerep áthelyezése");
    window.SetColumnRole(5, pcDesc);
    window.SetColumnRole(0, pcSkip);
    check(!window.btnOK->isEnabled() && InfoHas(window, "Pontszám"), "kötelező szerep");
    window.btnGuess->click();
    check(window.btnOK->isEnabled() && roles() == recognised, "újrafelismerés");

    int32_t added = 0, updated = 0, skipped = 0;
    const auto counts = [&](const char* what) {
        return fmt::format("{}: {} / {} / {}", what, added, updated, skipped);
    };
    window.Execute(added, updated, skipped);
    check(added == 27 && updated == 0 && skipped == 0, counts("beolvasás"));
    check(AppSettings.PointImport.roles == recognised, "tárolt szerepek");
    check(AppSettings.PointImport.layer == 6, "tárolt célréteg");
    check(window.rbAddNew->isChecked(), "alapból új pontként");
    window.Execute(added, updated, skipped);
    check(added == 27 && updated == 0 && skipped == 0, counts("azonos pontszámmal"));
    window.rbSkipExisting->click();
    window.Execute(added, updated, skipped);
    check(added == 0 && skipped == 27 && AppSettings.PointImport.existing == 1, counts("kihagyás"));

    const TMapPoint* p18 = doc.FindPointByNo("18");
    check(p18 && p18->Layer == 6 && p18->Code == "43" && p18->Desc == "karo", "a 18-as pont");
    const TTemplate& tpl = *doc.Template;
    check(tpl.PointLabelEnabled(nullptr, plDesc) &&
              !tpl.PointLabelEnabled(tpl.LayerByNo(p18->Layer), plDesc) && tpl.LayerByNo(102) &&
              tpl.PointLabelEnabled(tpl.LayerByNo(102), plDesc),
          "pontcímke");

    SetDefaultSettings();
    {
        TSettingsForm settings(nullptr);
        settings.LoadFromSettings(doc.Template.get());
        const QTableWidget* labels = settings.GLabels;
        check(CellText(labels, 0, 6) == "jobbra fent" && CellText(labels, 1, 6) == "balra lent" &&
                  CellText(labels, 2, 6) == "balra fent" && CellText(labels, 3, 6) == "jobbra lent" &&
                  CellText(labels, 4, 6).empty(),
              "címkehelyek a Beállításokban");
        labels->item(2, 6)->setText("jobbra lent");
        labels->item(3, 6)->setText("balra fent");
        check(settings.StoreToSettings(doc.Template.get()), "címkehelyek mentése");
    }
    check(AppSettings.PointLabelCorners[plZ] == 1 && AppSettings.PointLabelCorners[plDesc] == 2, "csere");
    check(!ValidateLabelCorners({0, 3, 1, 1}), "két címke egy sarokban");
}

} // namespace

void InstallShapeGpkgPointSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 81, ShapeSection);
    SetSectionBody(rows, 82, GeoPackageSection);
    SetSectionBody(rows, 95, PointImportSection);
}
