// TMainForm: the file road. Opening any set of files by their extensions, loading, saving and
// closing maps, the save question and the recent-files bookkeeping.
#include "app/fMain.h"
#include "app/uDialogs.h"
#include "app/uVelmApp.h"
#include "data/fNewMap.h"
#include "edit/uEditTools.h"
#include "model/uFiles.h"
#include "model/uObjectCopy.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <iostream>

namespace {
std::string LowerExt(const std::string& file) {
    return LowerAscii(std::filesystem::path(file).extension().string());
}

std::string BareName(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}

// Qt's filter form of a "caption|patterns|caption|patterns" list.
QStringList QtFilters(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList r;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        // The caption already names its patterns; Qt reads the last parenthesis as the patterns.
        const int open = caption.lastIndexOf('(');
        if (open >= 0) caption = caption.left(open).trimmed();
        r << caption + " (" + patterns + ")";
    }
    return r;
}

constexpr const char* OpenFilter =
    "Minden megnyitható (*.velm;*.velmproj;*.gml;*.zip;*.asice;*.dat;*.ibn;*.dxf;*.dwg;*.shp;*.gpkg)|"
    "*.velm;*.velmproj;*.gml;*.zip;*.asice;*.dat;*.ibn;*.dxf;*.dwg;*.shp;*.gpkg|"
    "VELM fájl (*.velm)|*.velm|VELM Projekt (*.velmproj)|*.velmproj|"
    "E-ING GML / adatszolgáltatás, új térképbe (*.gml;*.zip;*.asice)|*.gml;*.zip;*.asice|"
    "DAT adatcsere-állomány, új térképbe (*.dat)|*.dat|ITR rajz, új térképbe (*.ibn)|*.ibn|"
    "DXF rajz, új térképbe (*.dxf)|*.dxf|DWG rajz, új térképbe (*.dwg)|*.dwg|"
    "Esri Shape (*.shp)|*.shp|GeoPackage (*.gpkg)|*.gpkg|Minden fájl|*.*";
constexpr const char* SaveFilter = "VELM fájl (*.velm)|*.velm|Minden fájl|*.*";

bool HasOutputJobOption(const std::vector<std::string>& params) {
    for (const std::string& p : params)
        for (const char* opt : {"--png=", "--dxf=", "--emf=", "--selftest="})
            if (p.rfind(opt, 0) == 0) return true;
    return false;
}
} // namespace

void TMainForm::ReportFileError(const std::string& text) {
    if (FBatchJob) {
        std::cerr << text << std::endl;
        FBatchFailed = true;
        return;
    }
    MessageDlg(this, text, mtError, mbOK);
}

void TMainForm::AfterMapsOpened() {
    // Opened maps are shown whole.
    ++FMapsOpenedHooks;
    ZoomAll();
    InvalidateMap();
}

void TMainForm::OpenFiles(const std::vector<std::string>& files) {
    for (const std::string& f : files)
        if (LowerExt(f) == ".velmproj") {
            OpenProject(f);
            return;
        }
    bool opened = false;
    std::string unknown;
    std::vector<std::string> shapes;
    for (const std::string& f : files) {
        const std::string ext = LowerExt(f);
        bool ok = false;
        if (ext == ".velm") {
            if (auto map = LoadMapFile(f)) {
                RegisterOpenedMap(std::move(map));
                ok = true;
            }
        } else if (ext == ".gml" || ext == ".zip" || ext == ".asice") {
            ok = ImportGmlFile(f);
        } else if (ext == ".dat") {
            ok = ImportDatFile(f, true);
        } else if (ext == ".dxf" || ext == ".dwg") {
            ok = ImportDxfFile(f, true);
        } else if (ext == ".ibn") {
            ok = ImportItrFile(f, !FSelfTest);
        } else if (ext == ".shp" || ext == ".gpkg") {
            shapes.push_back(f);
            continue;
        } else {
            unknown += "\r\n" + BareName(f);
            continue;
        }
        if (ok) {
            opened = true;
            RememberRecentFile(f);
        }
    }
    if (!shapes.empty() && ImportShapeFiles(shapes)) {
        opened = true;
        for (const std::string& f : shapes) RememberRecentFile(f);
    }
    if (opened) AfterMapsOpened();
    if (!unknown.empty()) {
        const std::string text =
            "Ezek a fájlok nem nyithatók meg (térkép: *.velm, projekt: *.velmproj, E-ING "
            "GML: *.gml, *.zip, *.asice, DAT: *.dat, DXF / DWG rajz: *.dxf, *.dwg, ITR "
            "rajz: *.ibn, Esri Shape: *.shp, GeoPackage: *.gpkg):" +
            unknown;
        if (FBatchJob)
            ReportFileError(text);
        else
            MessageDlg(this, text, mtWarning, mbOK);
    }
}

void TMainForm::FormDropFiles(QObject*, const std::vector<std::string>& files) {
    OpenFiles(files);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    std::vector<std::string> files;
    for (const QUrl& u : event->mimeData()->urls())
        if (u.isLocalFile()) files.push_back(u.toLocalFile().toStdString());
    if (files.empty()) return;
    event->acceptProposedAction();
    FormDropFiles(this, files);
}

std::unique_ptr<TMapDoc> TMainForm::LoadMapFile(const std::string& fileName) {
    auto map = std::make_unique<TMapDoc>();
    try {
        map->LoadMapXml(fileName);
    } catch (const std::exception& e) {
        ReportFileError(std::string("Megnyitási hiba: ") + e.what());
        return nullptr;
    }
    ReportMissingRasters(map.get());
    return map;
}

void TMainForm::RememberRecentFile(const std::string& fileName) {
    if (FSelfTest || HasOutputJobOption(CommandLineParams())) return;
    AddRecentFile(fileName);
}

bool TMainForm::SaveMap(TMapDoc* map, bool SaveAs) {
    if (!map) return false;
    std::string path = map->FileName;
    if (SaveAs || path.empty()) {
        if (FBatchJob) return false; // an unattended run never waits at a dialog
        QFileDialog dlg(this);
        dlg.setObjectName("dlgSave");
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setNameFilters(QtFilters(SaveFilter));
        dlg.setDefaultSuffix("velm");
        dlg.setDirectory(QString::fromStdString(DocumentFolder(map)));
        dlg.selectFile(QString::fromStdString(map->Name + ".velm"));
        if (ExecModal(dlg) != mrOK || dlg.selectedFiles().isEmpty()) return false;
        path = dlg.selectedFiles().front().toStdString();
    }
    bool ok = false;
    try {
        map->SaveMapXml(path);
        ok = true;
        RememberRecentFile(path);
    } catch (const std::exception& e) {
        ReportFileError(std::string("Mentési hiba: ") + e.what());
    }
    RefreshMapList();
    UpdateCaption();
    return ok;
}

bool TMainForm::ConfirmSaveModified(TMapDoc* map) {
    if (!map || !map->Modified) return true;
    const int r = MessageDlg(this, "A(z) \"" + map->Name + "\" térkép módosult. Menti?", mtConfirmation,
                             mbYes | mbNo | mbCancel);
    if (r == mrYes) return SaveMap(map, false);
    return r == mrNo;
}

void TMainForm::MiNew(QObject*) {
    std::string templatePath, mapName;
    if (!ShowNewMapDialog(templatePath, mapName)) return;
    auto map = std::make_unique<TMapDoc>();
    auto tpl = std::make_unique<TTemplate>();
    if (!templatePath.empty()) {
        try {
            tpl->LoadFromFile(templatePath);
        } catch (const std::exception& e) {
            ReportFileError(std::string("Sablon betöltési hiba: ") + e.what());
            return;
        }
    } else {
        tpl->name = "Üres";
        auto layer = std::make_unique<TLayerDef>();
        layer->no = 0;
        layer->name = "Alap";
        layer->textStyle = "Alap";
        tpl->Layers.push_back(std::move(layer));
        auto style = std::make_unique<TTextStyle>();
        style->id = "Alap";
        style->font = "Arial";
        style->height = 2.0;
        tpl->TextStyles.push_back(std::move(style));
    }
    map->NewFromTemplate(tpl.get());
    map->Name = mapName;
    RegisterOpenedMap(std::move(map));
}

void TMainForm::MiNewFromMap(QObject*) {
    if (!RequireActiveMap()) return;
    // The dialog that copies the active map's template, layers and data comes with the map-data
    // commands.
    MessageDlg(this, "Az új térkép a jelenlegiből még nem készült el.", mtInformation, mbOK);
}

void TMainForm::MiOpen(QObject*) {
    QFileDialog dlg(this);
    dlg.setObjectName("dlgOpen");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setNameFilters(QtFilters(OpenFilter));
    if (ExecModal(dlg) != mrOK) return;
    std::vector<std::string> files;
    for (const QString& f : dlg.selectedFiles()) files.push_back(f.toStdString());
    if (!files.empty()) OpenFiles(files);
}

void TMainForm::MiRecentFiles(QObject*) {
    // The recent-files dialog comes with the help and script dialogs; until then nothing opens.
}

void TMainForm::MiSave(QObject*) {
    if (!RequireActiveMap()) return;
    SaveMap(FActiveMap, false);
}

void TMainForm::MiSaveAs(QObject*) {
    if (!RequireActiveMap()) return;
    SaveMap(FActiveMap, true);
}

void TMainForm::MiExportMap(QObject*) {
    if (!RequireActiveMap()) return;
    MessageDlg(this, "Az exportálás (DXF, DWG, Esri Shape, GeoPackage) még nem készült el.", mtInformation,
               mbOK);
}

void TMainForm::MiClose(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc* map = FActiveMap;
    if (!ConfirmSaveModified(map)) return;
    size_t index = 0;
    while (index < FMaps.size() && FMaps[index].get() != map) ++index;
    if (index == FMaps.size()) return;
    // Nothing may keep pointing into the map once it is freed.
    FPanelObjects.clear();
    FActiveMap = nullptr;
    FTools->ActiveMap = nullptr;
    FTools->OtherMaps.clear();
    FMaps.erase(FMaps.begin() + static_cast<std::ptrdiff_t>(index));
    if (FMaps.empty()) FProjectFile.clear();
    TMapDoc* next = nullptr;
    if (!FMaps.empty()) next = FMaps[std::min(index, FMaps.size() - 1)].get();
    SetActiveMap(next);
}

bool TMainForm::CloseAllMaps() {
    for (auto& m : FMaps)
        if (!ConfirmSaveModified(m.get())) return false;
    if (!ConfirmSaveProject()) return false;
    FPanelObjects.clear();
    FActiveMap = nullptr;
    FTools->ActiveMap = nullptr;
    FTools->OtherMaps.clear();
    FMaps.clear();
    FProjectFile.clear();
    SetActiveMap(nullptr);
    return true;
}

bool TMainForm::SaveAll() {
    for (auto& m : FMaps)
        if ((m->Modified || m->FileName.empty()) && !SaveMap(m.get(), false)) return false;
    if (!FProjectFile.empty() && ProjectChanged()) return SaveProject(FProjectFile);
    return true;
}

void TMainForm::MiSaveAll(QObject*) {
    if (!FMaps.empty()) SaveAll();
}

void TMainForm::MiCloseAll(QObject*) {
    if (!FMaps.empty()) CloseAllMaps();
}

// ---- the readers of later work: each names its format, so nothing passes for done

bool TMainForm::ImportDatFile(const std::string& fileName, bool) {
    ReportFileError("A DAT adatcsere-állomány beolvasása még nem készült el: " + BareName(fileName));
    return false;
}

bool TMainForm::ImportDxfFile(const std::string& fileName, bool) {
    ReportFileError("A DXF / DWG rajz beolvasása még nem készült el: " + BareName(fileName));
    return false;
}

bool TMainForm::ImportItrFile(const std::string& fileName, bool) {
    ReportFileError("Az ITR rajz beolvasása még nem készült el: " + BareName(fileName));
    return false;
}

bool TMainForm::ImportGmlFile(const std::string& fileName) {
    ReportFileError("Az E-ING GML / adatszolgáltatás beolvasása még nem készült el: " + BareName(fileName));
    return false;
}

bool TMainForm::ImportShapeFiles(const std::vector<std::string>& files) {
    std::string names;
    for (const std::string& f : files) names += (names.empty() ? "" : ", ") + BareName(f);
    ReportFileError("Az Esri Shape / GeoPackage beolvasása még nem készült el: " + names);
    return false;
}

void TMainForm::ReportMissingRasters(TMapDoc*) {
    // The raster check comes with the raster commands.
}

void TMainForm::WireFileActions() {
    const std::vector<std::pair<const char*, void (TMainForm::*)(QObject*)>> handlers = {
        {"acNew", &TMainForm::MiNew},
        {"acNewFromMap", &TMainForm::MiNewFromMap},
        {"acCondoNewFloor", &TMainForm::MiNewFromMap},
        {"acOpen", &TMainForm::MiOpen},
        {"acRecentFiles", &TMainForm::MiRecentFiles},
        {"acSave", &TMainForm::MiSave},
        {"acSaveAs", &TMainForm::MiSaveAs},
        {"acExportMap", &TMainForm::MiExportMap},
        {"acClose", &TMainForm::MiClose},
        {"acMapRemove", &TMainForm::MiClose},
        {"acSaveAll", &TMainForm::MiSaveAll},
        {"acCloseAll", &TMainForm::MiCloseAll},
    };
    for (const auto& [name, handler] : handlers)
        if (QAction* a = Action(name))
            connect(a, &QAction::triggered, this, Guarded(this, [this, h = handler] { (this->*h)(this); }));
}
