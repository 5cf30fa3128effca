// TMainForm: the project commands, a list of maps in one file.
#include "app/fMain.h"
#include "app/fMainDisk.h"
#include "app/uVelmApp.h"
#include "model/uDiskCall.h"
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
// Opens, saves and closes a project, which is a list of map files with their visible and active
// flags. FProjectFile names the open project and FProjectSeen keeps its record as this window last
// read or wrote it; the question about unsaved changes compares the open maps with that record.
// Opening closes all the maps first, and saving first makes sure that each map has a file name.
// Disk checks are limited in time, so a silent disk ends in a message and not in an endless wait.
constexpr const char* ProjectFilter = "VELM Projekt (*.velmproj)|*.velmproj|Minden fájl|*.*";

const TDiskWaitWords ProjectSaveWords{
    "Projekt mentése", "a projekt mentése elmarad, a projektfájl változatlan.",
    "a program nem vár tovább, de a projektfájl írása már elkezdődött: ha a lemez később válaszol, a "
    "fájl vagy a régi marad, vagy egészében az új lesz."};
} // namespace

// The current maps are closed before the file is read, so a project that cannot be read returns
// false with the old maps already gone. Maps that are missing or unreachable do not make the
// opening fail: they are listed in one message and the result is still true.
bool TMainForm::OpenProject(const std::string& fileName) {
    if (!CloseAllMaps()) return false;
    TMapProjectFile project;
    try {
        project.LoadFromFile(fileName, OpeningReader(*this));
    } catch (const EDiskGivenUp& e) {
        TellOpenGivenUp(*this, e);
        return false;
    } catch (const std::exception& e) {
        ReportFileError(std::string("Projekt megnyitási hiba: ") + ExceptionText(e));
        return false;
    }
    std::string missing, unreachable;
    bool gaveUp = false;
    TMapDoc* active = nullptr;
    for (const TProjectMapEntry& entry : project.Maps) {
        TDiskLook look;
        const bool answered = LookWithin(entry.File, DiskLookMs, look);
        // Only a regular file counts as found, so a folder of that name is listed as missing.
        if (answered && !(look.Found && S_ISREG(look.State.st_mode))) {
            missing += "\r\n" + entry.File;
            continue;
        }
        // Given up once, the other maps of a silent disk are not asked about again.
        if (!answered && (gaveUp || !DiskAnswersForOpen(*this, entry.File))) {
            // Maps whose disk answers in time are still opened after this.
            gaveUp = true;
            unreachable += "\r\n" + entry.File;
            continue;
        }
        std::unique_ptr<TMapDoc> map = LoadMapFile(entry.File);
        if (!map) continue;
        map->Visible = entry.Visible;
        // The plain pointer stays valid after the move below, which hands over ownership but does
        // not move the map itself.
        if (entry.Active) active = map.get();
        AdoptMap(std::move(map));
    }
    FProjectFile = fileName;
    // Moved only after the loop, which still reads project.Maps.
    FProjectSeen = std::move(project);
    // The map marked active may have failed to open. The first opened map takes its place, or null
    // when none opened.
    if (!active && !FMaps.empty()) active = FMaps.front().get();
    SetActiveMap(active);
    ZoomAll();
    if (!missing.empty() || !unreachable.empty()) {
        std::string text = missing.empty() ? "" : "A projekt alábbi térképei nem találhatók:" + missing;
        if (!unreachable.empty())
            text += (text.empty() ? "" : "\r\n\r\n") +
                    std::string("A projekt alábbi térképeinek lemeze nem válaszol, ezek nem nyíltak meg:") +
                    unreachable;
        if (FBatchJob)
            ReportFileError(text);
        else
            MessageDlg(this, text, mtWarning, mbOK);
    }
    RememberRecentFile(fileName);
    return true;
}

// The name is taken by value because callers pass FProjectFile itself: path then stays the same
// whatever happens to that member during the save.
bool TMainForm::SaveProject(std::string fileName) {
    const TSaveRun run(*this);
    for (auto& m : FMaps)
        if (m->FileName.empty()) {
            MessageDlg(this, "A(z) \"" + m->Name + "\" térkép még nincs fájlba mentve. Mentse el most.",
                       mtInformation, mbOK);
            // Giving up one map's save stops the project's save, but maps saved earlier in the
            // loop stay saved.
            if (!SaveMap(m.get(), true)) return false;
        }
    TMapProjectFile project;
    project.Name = BareFileName(fileName);
    for (auto& m : FMaps) project.AddMap(m->FileName, m->Visible, m.get() == FActiveMap);
    bool ok = false;
    TSaveNotices notices;
    const std::string& path = fileName;
    // The project's record is copied to the save's thread, which writes it.
    auto written = std::make_shared<TMapProjectFile>(project);
    // Runs when a save that was given up finishes after all. The window may be gone by then, hence
    // the QPointer, and another project may be open, hence the comparison of paths. The new stamp
    // is needed because the next save passes it on as the last known state of the file.
    const auto late = [form = QPointer<TMainForm>(this), path](const TDiskSave& r) {
        if (!form) return;
        if (r.Written && form->FProjectFile == path) form->FProjectSeen.DiskStamp = r.Stamp;
        form->ShowStatus(r.Written ? "A projekt feladott mentése mégis befejeződött: " + path
                                   : "A projekt feladott mentése nem íródott ki: a(z) " + path +
                                         " fájl változatlan.");
    };
    // The stamp belongs to FProjectFile, which differs from path when saving under another name,
    // so both are passed.
    const TDiskSave saved = WriteOverOthersOnDisk(
        *this, path, FProjectSeen.DiskStamp, FProjectFile,
        [written](const std::string& p, TFileStamp& stamp) {
            WriteProjectFile(*written, p);
            stamp = written->DiskStamp;
        },
        ProjectSaveWords, late);
    for (const std::string& n : saved.Notices) TSaveNotices::Tell(n);
    if (saved.GivenUp) {
        TellSaveGivenUp(*this, saved, path, "A projekt");
    } else if (saved.Written) {
        FProjectFile = path;
        // Copied from written, not from project: the stamp was taken from that record, and the
        // local one lacks it.
        FProjectSeen = *written;
        ok = true;
    } else if (!saved.Error.empty()) {
        // The project was read or written there: a folder missing now was there then.
        const std::string message = saved.KnownPlace ? FolderNoLongerThere(saved.Error) : saved.Error;
        ReportFileError(std::string("Projekt mentési hiba: ") + message +
                        SaveElsewhereAdvice(path, message, "A projekt", "Projekt mentése másként"));
    }
    // Refreshed after a failed save too, since the loop above may have given maps their file
    // names.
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
    // An open project offers its own folder and name; otherwise the active map supplies both.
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
    // A project file whose disk does not answer now counts as there: what decides then is the list.
    TDiskLook look;
    // If the file is surely gone, having maps open is enough to count as a change.
    if (LookWithin(FProjectFile, DiskLookMs, look) && !look.Found) return !FMaps.empty();
    // Against what this window read or wrote: another window's save of the file is no change here.
    const std::vector<TProjectMapEntry>& seen = FProjectSeen.Maps;
    if (seen.size() != FMaps.size()) return true;
    // Compared position by position, so the order matters: a record of A, B against open maps B, A
    // differs at the first entry.
    for (size_t i = 0; i < FMaps.size(); ++i) {
        const TProjectMapEntry& e = seen[i];
        const TMapDoc* m = FMaps[i].get();
        // Two spellings that a silent disk cannot tell apart count as a change: the question errs
        // on the side of asking.
        if (m->FileName.empty() || !SameFilePathWithin(e.File, m->FileName, DiskLookMs, false) ||
            e.Visible != m->Visible || e.Active != (m == FActiveMap))
            return true;
    }
    return false;
}

// True means that the caller may go on. A "yes" returns the result of the save, so a failed save
// stops the caller just as cancelling does.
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
    // Cleared together with the name, so that no old list or stamp is held against the next
    // project.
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
    // Without this an empty list could be written over the project file.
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
