// TMainForm: the file road. Opening any set of files by their extensions, loading, saving and
// closing maps, the save question and the recent-files bookkeeping.
#include "app/fMain.h"
#include "app/fMainDisk.h"
#include "app/fRecentFiles.h"
#include "app/uVelmApp.h"
#include "data/fMapData.h"
#include "data/fNewMap.h"
#include "data/uTemplateCatalog.h"
#include "edit/uEditTools.h"
#include "exchange/dxf/uDwg.h"
#include "exchange/gml/uGmlImport.h"
#include "exchange/gml/uGmlPackage.h"
#include "model/uDiskCall.h"
#include "model/uErrors.h"
#include "model/uFileStamp.h"
#include "model/uFiles.h"
#include "model/uMapFile.h"
#include "model/uObjectCopy.h"
#include "model/uSaveLock.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uTemplateText.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <optional>
#include <unordered_set>
#include <utility>

namespace {
std::string LowerExt(const std::string& file) {
    return LowerAscii(std::filesystem::path(file).extension().string());
}

std::string BareName(const std::string& file) {
    return std::filesystem::path(file).filename().string();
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

// A file dragged onto the window while a command is half done is refused, and the status bar says
// why: opening it would close, switch or add maps under the command.
bool DropRefused(TMainForm& form, QDropEvent& event) {
    if (!CommandWaiting()) return false;
    event.ignore();
    form.ShowStatus(DropRefusedText());
    return true;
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

void TMainForm::ReportSaveNotices(const std::string& done, const TSaveNotices& notices) {
    if (notices.Items.empty()) return;
    const std::string text = done + " " + notices.Text();
    if (FBatchJob)
        std::cerr << text << std::endl; // saved: told, but no reason to fail the job
    else
        MessageDlg(this, text, mtWarning, mbOK);
}

std::vector<std::string> TMainForm::AskFileNames(const TFileDialogRequest& request) {
    return ::AskFileNames(this, request, FLastFilterIndex);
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
    std::unique_ptr<TTemplate> gmlTemplate; // made at the first GML file, reloaded for each
    for (const std::string& f : files) {
        const std::string ext = LowerExt(f);
        bool ok = false;
        // The importers read on the window's thread: the file's disk is asked first. A map is read
        // on a thread of its own (LoadMapFile).
        if (ext != ".velm" && !DiskAnswersForOpen(*this, f)) continue;
        if (ext == ".velm") {
            if (auto map = LoadMapFile(f)) {
                RegisterOpenedMap(std::move(map));
                ok = true;
            }
        } else if (IsGmlPackage(f)) {
            ok = OpenGmlFile(f, gmlTemplate);
        } else if (ext == ".dat") {
            ok = ImportDatFile(f, true);
        } else if (ext == ".dxf" || IsDwgFile(f)) {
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

bool TMainForm::OpenGmlFile(const std::string& fileName, std::unique_ptr<TTemplate>& tpl) {
    try {
        // One open package serves the version read and the import.
        const TGmlPackage package(fileName);
        const std::string fileVersion = ReadGmlXsdVersion(package);
        const std::string path = FindEingTemplateByVersion(fileVersion);
        if (path.empty()) {
            ReportFileError("Nem található E-ING sablon (gyári sablonok: \"" + FactoryTemplateFolder() +
                            "\").");
            return false;
        }
        if (!tpl) tpl = std::make_unique<TTemplate>();
        tpl->LoadFromFile(path);
        WarnXsdVersionMismatch(*tpl, fileName, fileVersion);
        auto map = std::make_unique<TMapDoc>();
        map->NewFromTemplate(tpl.get());
        map->Name = std::filesystem::path(fileName).stem().string();
        if (!ImportGmlDocument(map.get(), package)) return false;
        InitImportedMap(map.get());
        map->SetModified(true);
        TMapDoc* doc = map.get();
        RegisterOpenedMap(std::move(map));
        ShowGmlImportReport(doc, 0, FLastGmlSummary, FLastGmlSkipped, FLastGmlWarnings);
        return true;
    } catch (const std::exception& e) {
        ReportFileError(ExceptionText(e));
        return false;
    }
}

void TMainForm::WarnXsdVersionMismatch(const TTemplate& tpl, const std::string& gmlPath,
                                       const std::string& fileVersion) {
    const std::string tplVersion = EingProfileVersion(tpl.exportFormat);
    if (fileVersion.empty() || tplVersion.empty() || CompareDottedNumbers(fileVersion, tplVersion) == 0 ||
        FSelfTest)
        return;
    const std::string text = fmt::format(
        "A(z) {} XSD-verziója {}, ehhez nincs E-ING sablon; a(z) \"{}\" sablon ({}) töltődik be. A "
        "változási állomány a sablon verziójával ({}) íródik ki.",
        BareName(gmlPath), fileVersion, tpl.name, tplVersion, tplVersion);
    if (FBatchJob)
        std::cerr << text << std::endl; // told, but no reason to fail the job
    else
        MessageDlg(this, text, mtWarning, mbOK);
}

void TMainForm::FormDropFiles(QObject*, const std::vector<std::string>& files) {
    OpenFiles(files);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (DropRefused(*this, *event)) return;
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    if (DropRefused(*this, *event)) return;
    std::vector<std::string> files;
    for (const QUrl& u : event->mimeData()->urls())
        if (u.isLocalFile()) files.push_back(u.toLocalFile().toStdString());
    if (files.empty()) return;
    event->acceptProposedAction();
    FormDropFiles(this, files);
}

namespace {
const TDiskWaitWords OpenWords{"Megnyitás", "a fájl nem nyílik meg.", {}};
} // namespace

std::unique_ptr<TMapDoc> TMainForm::LoadMapFile(const std::string& fileName) {
    // Known by where it is, not by the folder the program happens to run in: its save, its
    // auto-save copy and its recent-files entry all name the same file.
    const std::string path = AbsoluteFilePath(fileName);
    auto map = std::make_unique<TMapDoc>();
    try {
        map->LoadMapXml(path, OpeningReader(*this));
    } catch (const EDiskGivenUp& e) {
        TellOpenGivenUp(*this, e);
        return nullptr;
    } catch (const std::exception& e) {
        ReportFileError(std::string("Megnyitási hiba: ") + ExceptionText(e));
        return nullptr;
    }
    ReportMissingRasters(map.get());
    return map;
}

namespace {
std::string OpenGivenUpText(const std::string& path) {
    return "A(z) " + path + " megnyitása elmaradt: a lemez nem válaszol.";
}
} // namespace

void TellOpenGivenUp(TMainForm& form, const EDiskGivenUp& e) {
    if (form.FBatchJob)
        form.ReportFileError(std::string("Megnyitási hiba: ") + e.what());
    else
        form.ShowStatus(e.what());
}

bool DiskAnswersForOpen(TMainForm& form, const std::string& fileName) {
    if (!MayStopAnswering(fileName)) return true;
    if (WaitForDiskJob(form.FBatchJob ? nullptr : &form, *ProbeDiskOf(fileName), OpenWords, cwOpen))
        return true;
    TellOpenGivenUp(form, EDiskGivenUp(OpenGivenUpText(fileName)));
    return false;
}

TFileBytesReader OpeningReader(TMainForm& form) {
    return [&form](const std::string& path, std::string& content, TFileStamp& stamp, std::string& why) {
        if (!MayStopAnswering(path)) return ReadFileBytesWith({}, path, content, stamp, why);
        struct TRead {
            bool Ok = false;
            std::string Bytes, Why;
            TFileStamp Stamp;
        };
        // The thread's own: given up, it ends whenever the disk lets it and frees what it read.
        auto read = std::make_shared<TRead>();
        const std::shared_ptr<TDiskJob> job = TDiskJob::Start(path, [read, path](TDiskJob&) {
            read->Ok = ReadFileBytesWith({}, path, read->Bytes, read->Stamp, read->Why);
        });
        if (!WaitForDiskJob(form.FBatchJob ? nullptr : &form, *job, OpenWords, cwOpen))
            throw EDiskGivenUp(OpenGivenUpText(path));
        content = std::move(read->Bytes);
        stamp = std::move(read->Stamp);
        why = std::move(read->Why);
        return read->Ok;
    };
}

void TMainForm::RememberRecentFile(const std::string& fileName) {
    if (FSelfTest || HasOutputJobOption(CommandLineParams())) return;
    // The file is open or saved all the same; only its entry would name another file tomorrow.
    if (AddRecentFile(fileName)) {
        // Written at once: a logout, a shutdown or a crash ends the program without its close.
        // What the settings file's write notices is not the opened or saved file's.
        const TSaveNotices own;
        SaveSettingsOrTell();
    } else if (!fileName.empty())
        ShowStatus("A(z) „" + PrintableBytes(fileName, 4096) +
                   "” fájl neve nem tárolható a program beállításaiban (nem UTF-8 szöveg, vagy "
                   "vezérlőkaraktert tartalmaz): az Előzmények között nem jelenik meg.");
}

bool TMainForm::SaveMap(TMapDoc* map, bool SaveAs) {
    if (!map) return false;
    const TSaveRun run(*this);
    std::string path = map->FileName;
    if (SaveAs || path.empty()) {
        if (FBatchJob) return false; // an unattended run never waits at a dialog
        TFileDialogRequest request;
        request.Name = "dlgSave";
        request.Filter = SaveFilter;
        request.Save = true;
        request.DefaultSuffix = "velm";
        request.Folder = DocumentFolder(map);
        request.File = FileNameFromTitle(map->Name, ".velm");
        const std::vector<std::string> chosen = AskFileNames(request);
        if (chosen.empty()) return false;
        path = chosen.front();
    }
    return SaveMapToFile(map, path);
}

namespace {
// A write given up at its gate, before anything was written.
struct TSaveGivenUp {};

const TDiskWaitWords MapSaveWords{
    "Mentés", "a mentés elmarad: a térkép módosított marad, a fájl változatlan.",
    "a program nem vár tovább, de a fájl írása már elkezdődött: ha a lemez később válaszol, a fájl "
    "vagy a régi marad, vagy egészében az új lesz. A térkép módosított marad."};
} // namespace

bool TMainForm::SaveMapToFile(TMapDoc* map, const std::string& fileName) {
    if (!map) return false;
    const std::string path = AbsoluteFilePath(fileName);
    TSaveNotices notices;
    // The map as text here, on the window's thread; only the file calls go to the save's thread.
    auto text = std::make_shared<std::string>();
    try {
        *text = MapToXmlText(*map, path);
    } catch (const std::exception& e) {
        ReportFileError(std::string("Mentési hiba: ") + ExceptionText(e));
        return false;
    }
    const int32_t counter = map->ChangeCounter;
    // A save given up while its file was written ends later: the map learns what its file holds.
    const auto late = [form = QPointer<TMainForm>(this), map, serial = map->Serial,
                       path](const TDiskSave& r) {
        if (!form) return;
        const bool open = form->IsMapOpen(map) && map->Serial == serial;
        if (r.Written && open && map->FileName == path) map->DiskStamp = r.Stamp;
        const std::string name = open ? "A(z) „" + map->Name + "” térkép" : "A térkép";
        form->ShowStatus(r.Written ? name + " feladott mentése mégis befejeződött: a(z) " + path +
                                         " fájl a mentés kezdetén volt állapotot tartalmazza."
                                   : name + " feladott mentése nem íródott ki: a(z) " + path +
                                         " fájl változatlan.");
    };
    const TDiskSave saved = WriteOverOthersOnDisk(
        *this, path, map->DiskStamp, map->FileName,
        [text](const std::string& p, TFileStamp& written) { WriteMapText(p, *text, written); }, MapSaveWords,
        late);
    for (const std::string& n : saved.Notices) TSaveNotices::Tell(n);
    if (saved.GivenUp) {
        TellSaveGivenUp(*this, saved, path, "A térkép");
        RefreshMapList();
        UpdateCaption();
        return false;
    }
    if (!saved.Written && saved.Error.empty()) return false;
    if (saved.Written) {
        map->DiskStamp = saved.Stamp;
        map->FileName = path;
        // Nothing changes the map while its save waits; should anything have, that stays unsaved.
        if (map->ChangeCounter == counter) map->SetModified(false);
        ForgetAutoSave(map);
    } else {
        const std::string message = saved.KnownPlace ? FolderNoLongerThere(saved.Error) : saved.Error;
        ReportFileError(std::string("Mentési hiba: ") + message +
                        SaveElsewhereAdvice(path, message, "A térkép", "Mentés másként"));
    }
    RefreshMapList();
    UpdateCaption();
    if (saved.Written) {
        // Outside the save's error road: settings that cannot be written are told on their own.
        RememberRecentFile(path);
        ReportSaveNotices("A térkép mentve.", notices);
    }
    return saved.Written;
}

void TellSaveGivenUp(TMainForm& form, const TDiskSave& saved, const std::string& path,
                     const std::string& what) {
    const std::string text =
        saved.Late ? what + " mentésére a program nem vár tovább (a lemez nem válaszol: " + path +
                         "); ha a lemez később válaszol, a mentés eredménye az állapotsorban látszik."
                   : what + " mentése elmaradt (a lemez nem válaszol: " + path + "); a fájl változatlan.";
    if (form.FBatchJob)
        form.ReportFileError("Mentési hiba: a lemez nem válaszol: " + path);
    else
        form.ShowStatus(text);
}

// A folder that takes no new file refuses every save there, however writable the file is, and so
// does one that is gone: the way out is another folder. A name the disk refuses wants another name.
std::string TMainForm::SaveElsewhereAdvice(const std::string& path, const std::string& message,
                                           const char* what, const char* command) const {
    // The advice names a command of the window; an unattended job has none.
    if (FBatchJob) return {};
    if (IsNameRefusal(message))
        return std::string(". ") + what + " a " + command + " paranccsal más néven menthető.";
    if (!IsFolderRefusal(message)) return {};
    // Of a file whose disk does not answer now nothing is claimed.
    TDiskLook look;
    const bool exists = LookWithin(path, DiskLookMs, look) && look.Found;
    return std::string(exists ? ". A meglévő fájl változatlan maradt. " : ". ") + what + " a " + command +
           " paranccsal máshová menthető.";
}

std::string SaveLineOf(const std::string& path) {
    return "save:" + AbsoluteFilePath(path);
}

TDiskSave WriteOverOthersOnDisk(TMainForm& form, const std::string& path, const TFileStamp& known,
                                const std::string& knownFile, TDiskWriter write, const TDiskWaitWords& words,
                                std::function<void(const TDiskSave&)> late) {
    // Asked on the window's thread while the save's thread waits for the answer.
    const auto overwrite = [&form] {
        const char* question = "A fájlt időközben egy másik program módosította. Felülírja?";
        if (form.FBatchJob) {
            form.ReportFileError(std::string("Mentési hiba: ") + question);
            return false;
        }
        return MessageDlg(&form, question, mtConfirmation, mbYes | mbNo) == mrYes;
    };
    const auto waitAgain = [&form](const std::string& folder) {
        std::string busy = SaveLockBusyText(folder);
        busy[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(busy[0]))); // opens a sentence
        if (form.FBatchJob) {
            form.ReportFileError("Mentési hiba: " + busy + ".");
            return false;
        }
        return AskButtons(
                   &form, "Mentés",
                   busy +
                       ".\n\nMegvárja, amíg befejezi? A Mégse gombbal a mentés elmarad, semmi sem íródik ki.",
                   {"Tovább vár", "Mégse"}, 1) == 0;
    };
    auto result = std::make_shared<TDiskSave>();
    const int32_t patience = form.FSaveLockPatienceMs;
    // Everything that asks the disk goes to the save's thread: whether the path is the known
    // file, the folder's lock, the check for another program's save, the write, and what stands
    // at the path after a failure. One save of a file follows the one before it.
    const auto body = [result, path, known, knownFile, write = std::move(write), overwrite, waitAgain,
                       patience, late = std::move(late)](TDiskJob& job) {
        TSaveNotices notices; // the thread's own: handed to the window's with the result
        TDiskSave& r = *result;
        r.KnownPlace = !knownFile.empty() && SameFilePath(path, knownFile);
        const bool sameFile = !known.Path.empty() && SameFilePath(path, known.Path);
        TSaveLockWait wait;
        if (patience > 0) wait.PatienceMs = patience;
        wait.WaitAgain = [&job, waitAgain](const std::string& folder) {
            return job.Ask([&waitAgain, folder] { return waitAgain(folder); });
        };
        try {
            r.Written = WriteUnlessChanged(
                path, sameFile ? known : TFileStamp{}, [&job, &overwrite] { return job.Ask(overwrite); },
                [&] {
                    if (!job.Commit()) throw TSaveGivenUp{};
                    write(path, r.Stamp);
                },
                wait);
        } catch (const TSaveGivenUp&) {
        } catch (const std::exception& e) {
            r.Error = ExceptionText(e);
            std::error_code ec;
            r.TargetExists = std::filesystem::exists(path, ec);
        }
        r.Notices = notices.Items;
        if (job.GivenUp() && job.Committed())
            QueueAsyncCall(nullptr, [result, late] {
                if (!result->Late) return; // the wait saw the end itself
                if (late) late(*result);
            });
    };
    // No auto-save starts from the events handled while the save waits, nor anything else that
    // would open, close or switch maps.
    const TMainForm::TSaveRun run(form);
    const bool wasBusy = form.FBusy;
    form.FBusy = true;
    const auto notBusy = qScopeGuard([&form, wasBusy] { form.FBusy = wasBusy; });
    const std::shared_ptr<TDiskJob> job = TDiskJob::Start(path, body, SaveLineOf(path));
    if (WaitForDiskJob(form.FBatchJob ? nullptr : &form, *job, words, cwSave)) return *result;
    // Given up at the gate, nothing was written; past it, the end may have come just now.
    if (job->Committed() && job->Finished()) return *result;
    TDiskSave gaveUp;
    gaveUp.GivenUp = true;
    gaveUp.Late = job->Committed();
    result->Late = gaveUp.Late;
    return gaveUp;
}

bool TMainForm::ConfirmSaveModified(TMapDoc* map) {
    if (!map || !map->Modified) return true;
    const TSaveRun run(*this);
    const int r = MessageDlg(this, "A(z) \"" + map->Name + "\" térkép módosult. Menti?", mtConfirmation,
                             mbYes | mbNo | mbCancel);
    if (r == mrYes) return SaveMap(map, false);
    return r == mrNo;
}

bool TMainForm::CommitCellEdits() {
    const int32_t refused = FPanelEditsRefused;
    EndOpenCellEdits(this, true);
    return FPanelEditsRefused == refused;
}

bool TMainForm::WritesWhatWasTyped(const std::string& action) {
    // Every save of a map or a project, every export of the map into another file, every report
    // and list made of it, and the print; what they write or show must hold what was typed.
    static const std::unordered_set<std::string> writing = {
        "acSave",       "acSaveAs",      "acSaveAll",    "acProjectSave",      "acProjectSaveAs",
        "acExportMap",  "acLayerExport", "acEingExport", "acGmlDistribute",    "acSaveTemplate",
        "acPrint",      "acForms",       "acAreaReport", "acAreaCalc",         "acStatistics",
        "acCondoLists", "acCoordList",   "acCheck",      "acVezjogAreaReport", "acVezjogOwners",
        "acVezjogTkcs", "acGmlReport",   "acCadastre",   "acTinVolume",        "acControlSurvey",
    };
    return writing.contains(action);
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
            ReportFileError(std::string("Sablon betöltési hiba: ") + ExceptionText(e));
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
    std::unique_ptr<TMapDoc> map = NewMapFromCurrent(FActiveMap);
    if (!map) return;
    RegisterOpenedMap(std::move(map));
    InvalidateMap();
}

void TMainForm::MiOpen(QObject*) {
    TFileDialogRequest request;
    request.Name = "dlgOpen";
    request.Filter = OpenFilter;
    request.Multiple = true;
    const std::vector<std::string> files = AskFileNames(request);
    if (!files.empty()) OpenFiles(files);
}

void TMainForm::MiRecentFiles(QObject*) {
    std::vector<std::string> files;
    if (!ChooseRecentFiles(files) || files.empty()) return;
    // A map saved under a name of another ending ("terv.velm ", "terv.bak") is listed as well: it
    // opens as a map, as the command line opens it.
    std::vector<std::string> byKind;
    bool mapsOpened = false;
    for (const std::string& f : files) {
        if (OpensByKind(f))
            byKind.push_back(f);
        else if (OpenAsMapFile(f))
            mapsOpened = true;
    }
    if (!byKind.empty())
        OpenFiles(byKind);
    else if (mapsOpened)
        AfterMapsOpened();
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
    ExportMapWithDialog(FActiveMap);
}

bool TMainForm::ExportMapWithDialog(TMapDoc* map) {
    if (!map) return false;
    TFileDialogRequest request;
    request.Name = "dlgExport";
    request.Title = "Exportálás";
    request.Filter = ExportFileFilter();
    request.Save = true;
    // No default suffix: Qt would append it to a bare name and override the chosen filter; a bare
    // name gets the filter's extension below, ".dxf" for the first.
    request.Folder = DocumentFolder(map);
    request.File = FileNameFromTitle(map->Name, ".dxf");
    const std::vector<std::string> chosen = AskFileNames(request);
    if (chosen.empty()) return false;
    const std::string ext = ExportExtensionForFilter(chosen.front(), FLastFilterIndex);
    const std::string path = std::filesystem::path(chosen.front()).replace_extension(ext).string();
    std::error_code ec;
    // The dialog asked about the name it was given; a changed extension names another file, also
    // one that differs in letter case only, where the disk tells the two apart.
    if (!SameFilePath(path, chosen.front()) && std::filesystem::exists(path, ec) &&
        MessageDlg(this, "A(z) \"" + path + "\" fájl már létezik. Felülírja?", mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return false;
    if (ext == ".dxf" || ext == ".dwg") return ExportDxfOrDwg(map, path);
    const bool shape = ext == ".shp";
    const std::string name = shape ? "Esri Shape" : "GeoPackage";
    const std::string tail =
        shape ? "az Esri Shape állományokba?\r\n(rétegenként egy állomány: <név>_<réteg>.shp)"
              : "a GeoPackage-be?\r\n(rétegenként egy tábla)";
    int32_t layer = -1;
    if (const TLayerDef* active = map->Template ? map->Template->LayerByNo(map->ActiveLayer) : nullptr) {
        const int32_t r =
            AskChoice(name + " export", "Melyik réteg(ek) kerüljenek " + tail,
                      {"Csak az aktuális réteg (" + active->name + ")", "Minden réteg", "Mégse"}, 2);
        if (r == 0)
            layer = active->no;
        else if (r != 1)
            return false;
    }
    return ExportShapeFiles(map, path, shape ? 0 : 1, layer, false);
}

void TMainForm::MiClose(QObject*) {
    if (!RequireActiveMap() || !CommitCellEdits() || !FActiveMap) return;
    TMapDoc* map = FActiveMap;
    if (!ConfirmSaveModified(map)) return;
    CloseMapUnasked(map, nullptr);
}

void TMainForm::CloseMapUnasked(TMapDoc* map, TMapDoc* next) {
    size_t index = 0;
    while (index < FMaps.size() && FMaps[index].get() != map) ++index;
    if (index == FMaps.size()) return;
    ForgetAutoSave(map);
    DropLayerHistory(map);
    CloseBoundToolWindows(map);
    ReleaseChangeDisplay(map);
    // Nothing may keep pointing into the map once it is freed.
    FPanelObjects.clear();
    FActiveMap = nullptr;
    FTools->ActiveMap = nullptr;
    FTools->OtherMaps.clear();
    ReleaseMap(map);
    FMaps.erase(FMaps.begin() + static_cast<std::ptrdiff_t>(index));
    if (FMaps.empty()) CloseProject();
    if (!IsMapOpen(next)) next = FMaps.empty() ? nullptr : FMaps[std::min(index, FMaps.size() - 1)].get();
    SetActiveMap(next);
}

bool TMainForm::CloseAllMaps() {
    if (!CommitCellEdits()) return false;
    const TSaveRun run(*this);
    for (auto& m : FMaps)
        if (!ConfirmSaveModified(m.get())) return false;
    if (!ConfirmSaveProject()) return false;
    for (auto& m : FMaps) {
        ForgetAutoSave(m.get());
        DropLayerHistory(m.get());
        CloseBoundToolWindows(m.get());
    }
    ReleaseChangeDisplay(nullptr);
    FPanelObjects.clear();
    FActiveMap = nullptr;
    FTools->ActiveMap = nullptr;
    FTools->OtherMaps.clear();
    for (auto& m : FMaps) ReleaseMap(m.get());
    FMaps.clear();
    CloseProject();
    SetActiveMap(nullptr);
    return true;
}

bool TMainForm::SaveAll() {
    const TSaveRun run(*this);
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
    ConnectHandlers(handlers);
    WireProjectActions();
}

void TMainForm::ConnectHandlers(
    const std::vector<std::pair<const char*, void (TMainForm::*)(QObject*)>>& handlers) {
    for (const auto& [name, handler] : handlers)
        ConnectCommand(name, [this, h = handler] { (this->*h)(this); });
}

// ---- the export dialog's lookups and the factory-template lookups

std::string ExportFileFilter() {
    std::string f = "DXF rajz, AutoCAD 2000 (*.dxf)|*.dxf|";
    if (DwgConverterAvailable()) f += "DWG rajz, AutoCAD 2000 (*.dwg)|*.dwg|";
    f += "Esri Shape, rétegenként: <név>_<réteg>.shp (*.shp)|*.shp|"
         "GeoPackage, rétegenként egy tábla (*.gpkg)|*.gpkg|Minden fájl|*.*";
    return f;
}

std::string ExportExtensionForFilter(const std::string& fileName, int32_t filterIndex) {
    const std::string ext = LowerExt(fileName);
    if (ext == ".dxf" || ext == ".dwg" || ext == ".shp" || ext == ".gpkg") return ext;
    // Counted as if the DWG entry were there.
    if (!DwgConverterAvailable() && filterIndex > 1) ++filterIndex;
    switch (filterIndex) {
    case 2:
        return ".dwg";
    case 3:
        return ".shp";
    case 4:
        return ".gpkg";
    default:
        return ".dxf";
    }
}

std::string FindEingTemplateByVersion(const std::string& version) {
    TTemplateInfos infos;
    ListAllTemplates(infos);
    std::string result, best;
    TTemplate scratch;
    for (const TTemplateInfo& info : infos) {
        scratch.LoadFromFile(info.Path);
        if (!IsEingProfile(scratch.exportFormat)) continue;
        const std::string v = EingProfileVersion(scratch.exportFormat);
        if (!version.empty() && CompareDottedNumbers(v, version) == 0) return info.Path;
        if (result.empty() || CompareDottedNumbers(v, best) > 0) {
            result = info.Path;
            best = v;
        }
    }
    return result;
}

std::string FindDatTemplate() {
    TTemplateInfos infos;
    ListAllTemplates(infos);
    TTemplate scratch;
    for (const TTemplateInfo& info : infos) {
        scratch.LoadFromFile(info.Path);
        if (SameTextAscii(scratch.exportFormat, "dat")) return info.Path;
    }
    return {};
}
