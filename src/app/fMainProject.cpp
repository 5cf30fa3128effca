// TMainForm: the project commands, a list of maps in one file.
#include "app/fMain.h"
#include "app/uVelmApp.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uMapFile.h"
#include "model/uMapProject.h"
#include "model/uObjectCopy.h"
#include "model/uTemplateStore.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <filesystem>

namespace {
constexpr const char* ProjectFilter = "VELM Projekt (*.velmproj)|*.velmproj|Minden fájl|*.*";
} // namespace

bool TMainForm::OpenProject(const std::string& fileName) {
    if (!CloseAllMaps()) return false;
    TMapProjectFile project;
    try {
        project.LoadFromFile(fileName);
    } catch (const std::exception& e) {
        ReportFileError(std::string("Projekt megnyitási hiba: ") + ExceptionText(e));
        return false;
    }
    std::string missing;
    TMapDoc* active = nullptr;
    for (const TProjectMapEntry& entry : project.Maps) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(entry.File, ec)) {
            missing += "\r\n" + entry.File;
            continue;
        }
        std::unique_ptr<TMapDoc> map = LoadMapFile(entry.File);
        if (!map) continue;
        map->Visible = entry.Visible;
        if (entry.Active) active = map.get();
        AdoptMap(std::move(map));
    }
    FProjectFile = fileName;
    FProjectSeen = std::move(project);
    if (!active && !FMaps.empty()) active = FMaps.front().get();
    SetActiveMap(active);
    ZoomAll();
    if (!missing.empty()) {
        const std::string text = "A projekt alábbi térképei nem találhatók:" + missing;
        if (FBatchJob)
            ReportFileError(text);
        else
            MessageDlg(this, text, mtWarning, mbOK);
    }
    RememberRecentFile(fileName);
    return true;
}

bool TMainForm::SaveProject(std::string fileName) {
    const TSaveRun run(*this);
    for (auto& m : FMaps)
        if (m->FileName.empty()) {
            MessageDlg(this, "A(z) \"" + m->Name + "\" térkép még nincs fájlba mentve. Mentse el most.",
                       mtInformation, mbOK);
            if (!SaveMap(m.get(), true)) return false;
        }
    TMapProjectFile project;
    project.Name = BareFileName(fileName);
    for (auto& m : FMaps) project.AddMap(m->FileName, m->Visible, m.get() == FActiveMap);
    bool ok = false;
    // The project was read or written there: a folder missing now was there then.
    const bool knownPlace = !FProjectFile.empty() && SameFilePath(fileName, FProjectFile);
    TSaveNotices notices;
    try {
        if (WriteOverOthers(fileName, FProjectSeen.DiskStamp, [&] { WriteProjectFile(project, fileName); })) {
            FProjectFile = fileName;
            FProjectSeen = std::move(project);
            ok = true;
        }
    } catch (const std::exception& e) {
        const std::string message = knownPlace ? FolderNoLongerThere(ExceptionText(e)) : ExceptionText(e);
        ReportFileError(std::string("Projekt mentési hiba: ") + message +
                        SaveElsewhereAdvice(fileName, message, "A projekt", "Projekt mentése másként"));
    }
    RefreshMapList();
    UpdateCaption();
    if (ok) {
        RememberRecentFile(fileName);
        ReportSaveNotices("A projekt mentve.", notices);
    }
    return ok;
}

bool TMainForm::SaveProjectAs() {
    TFileDialogRequest request;
    request.Name = "dlgProjectSave";
    request.Filter = ProjectFilter;
    request.Save = true;
    request.DefaultSuffix = "velmproj";
    if (!FProjectFile.empty()) {
        request.Folder = FolderOfFile(FProjectFile);
        request.File = std::filesystem::path(FProjectFile).filename().string();
    } else {
        request.Folder = DocumentFolder(FActiveMap);
        if (FActiveMap) request.File = FileNameFromTitle(FActiveMap->Name, ".velmproj");
    }
    const std::vector<std::string> chosen = AskFileNames(request);
    if (chosen.empty()) return false;
    return SaveProject(chosen.front());
}

bool TMainForm::ProjectChanged() {
    if (FProjectFile.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::exists(FProjectFile, ec)) return !FMaps.empty();
    // Against what this window read or wrote: another window's save of the file is no change here.
    const std::vector<TProjectMapEntry>& seen = FProjectSeen.Maps;
    if (seen.size() != FMaps.size()) return true;
    for (size_t i = 0; i < FMaps.size(); ++i) {
        const TProjectMapEntry& e = seen[i];
        const TMapDoc* m = FMaps[i].get();
        if (m->FileName.empty() || !SameFilePath(e.File, m->FileName) || e.Visible != m->Visible ||
            e.Active != (m == FActiveMap))
            return true;
    }
    return false;
}

bool TMainForm::ConfirmSaveProject() {
    if (!ProjectChanged()) return true;
    const int r = MessageDlg(
        this, "A(z) \"" + BareFileName(FProjectFile) + "\" projekt (a térképek listája) módosult. Menti?",
        mtConfirmation, mbYes | mbNo | mbCancel);
    if (r == mrYes) return SaveProject(FProjectFile);
    return r == mrNo;
}

void TMainForm::CloseProject() {
    FProjectFile.clear();
    FProjectSeen = {};
}

void TMainForm::MiProjectOpen(QObject*) {
    TFileDialogRequest request;
    request.Name = "dlgProjectOpen";
    request.Filter = ProjectFilter;
    const std::vector<std::string> chosen = AskFileNames(request);
    if (!chosen.empty()) OpenProject(chosen.front());
}

void TMainForm::MiProjectSave(QObject*) {
    if (FMaps.empty()) return;
    if (!FProjectFile.empty())
        SaveProject(FProjectFile);
    else
        SaveProjectAs();
}

void TMainForm::MiProjectSaveAs(QObject*) {
    if (!FMaps.empty()) SaveProjectAs();
}

void TMainForm::WireProjectActions() {
    const std::vector<std::pair<const char*, void (TMainForm::*)(QObject*)>> handlers = {
        {"acProjectOpen", &TMainForm::MiProjectOpen},
        {"acProjectSave", &TMainForm::MiProjectSave},
        {"acProjectSaveAs", &TMainForm::MiProjectSaveAs},
    };
    ConnectHandlers(handlers);
}
