/*
 * Holds the bodies of five self-test sections: recent files with tool availability and tool
 * windows, version checking, map export, auto-save with recovery, and the program update. The
 * bodies drive the running main form and the model functions directly and report a wrong result
 * through Fail or a TAreaCheck. They change live state, such as the settings, the update
 * overrides, the open maps and the auto-save session, so a TPutBack is set up close to such a
 * change and restores it when its scope ends. The install function at the end binds the bodies to
 * their section numbers.
 */
#include "app/selftest/uSelfTestFilesSessions.h"

#include "app/fMain.h"
#include "app/fRecentFiles.h"
#include "app/fRecover.h"
#include "app/fSymbolImport.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "app/uAutoSave.h"
#include "app/uUpdateCheck.h"
#include "app/uUpdatePackage.h"
#include "construct/fOrtho.h"
#include "construct/fProject.h"
#include "edit/fOrthoDim.h"
#include "exchange/dxf/uDwg.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uObjectCopy.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "model/uTextLines.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "ui/uDialogs.h"
#include "ui/uStringGrid.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The error_code overload gives an empty path when the lookup fails, where the other overload
// would throw.
std::string TempFolderPath() {
    std::error_code ec;
    return fs::temp_directory_path(ec).string();
}

// Binary mode keeps the "\r\n" exactly as written on any platform. Truncation lets one path be
// rewritten between two checks.
void WriteOneLine(const std::string& path, const std::string& line) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << line << "\r\n";
}

// Lets the update code fetch a local file through the same address override as a download, so the
// checks need no network.
std::string FileUrl(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return "file://" + path; // the path is absolute, so this gives "file:///..."
}

// Checks the comparison rules on a table first, then the fetching against a local file that holds
// in turn a valid version, an error page and nothing at all.
void RunVersionCheck(TMainForm& form) {
    struct TRow {
        const char* a;
        const char* b;
        int expected;
    };
    static const TRow rows[] = {{"1.1.0.12", "1.1.0.11", 1}, {"1.2", "1.1.0.99", 1},
                                {"1.1", "1.1.0.0", 0},       {"10.0", "9.9", 1},
                                {"1.1.0.9", "1.1.0.10", -1}, {"2.0.0.0", "2", 0}};
    for (const TRow& row : rows) {
        const int got = CompareVersions(row.a, row.b);
        // Only the sign of the result is compared: a return of 5 becomes 1 - 0 = 1, and -3 becomes
        // 0 - 1 = -1.
        if ((got > 0) - (got < 0) != row.expected)
            Fail(fmt::format("verzió-összevetés: {} ? {}", row.a, row.b));
    }
    // A single number is no version either: "1" must be refused just like text with a non-numeric
    // part.
    if (!IsValidVersion("1.1.0.11") || IsValidVersion("1.1.x") || IsValidVersion("<html>") ||
        IsValidVersion("1"))
        Fail("IsVersionString");
    const std::string path = (fs::path(TempFolderPath()) / "velm_selftest_verzio.txt").string();
    // The overrides are cleared as well as the file removed, so a failed check cannot leave the
    // program asking the test address.
    const TPutBack cleanUp([&path] {
        SetUpdateOverrides("", "", "");
        std::error_code ec;
        fs::remove(path, ec);
    });
    const std::string address = FileUrl(path);
    WriteOneLine(path, "9999.0.0.1");
    SetUpdateOverrides(address, "", "");
    std::string version;
    if (!FetchLatestVersion(version, 5) || version != "9999.0.0.1") Fail("verzio.txt olvasása: " + version);
    const std::string own = GetProgramVersion();
    // Equality fails too: the fetched version has to be strictly newer than the running one.
    if (CompareVersions(version, own) < 1) Fail("a futó verzió (" + own + ") nem régebbi");
    // A server may answer with an error page instead of the file, and its text must not pass for a
    // version.
    WriteOneLine(path, "<html>404</html>");
    // Cleared so that the failure message shows what the refused call wrote, not the value left
    // from the successful fetch.
    version.clear();
    if (FetchLatestVersion(version, 5)) Fail("hibás verzio.txt elfogadva: " + version);
    SetUpdateOverrides(address + ".nincs", "", "");
    version.clear();
    if (FetchLatestVersion(version, 5)) Fail("hiányzó verzio.txt elfogadva");
    form.FSelfTestLog.push_back("     futó verzió: " + own);
}

// An unreadable file and an empty one both give an empty text, so a caller comparing with expected
// content fails in either case.
std::string FirstLine(const std::string& path) {
    std::string content;
    if (!ReadFileBytes(path, content)) return {};
    const std::vector<std::string> lines = TextLines(content);
    return lines.empty() ? std::string() : lines.front();
}

// Unlike FirstLine, a missing file fails here at once. An empty text would be refused by the
// verification, and the check that expects a refusal would then pass for the wrong reason.
std::string ReadManifest(const std::string& path) {
    std::string text;
    if (!ReadFileBytes(path, text)) Fail("hiányzik a tesztjegyzék: " + path);
    return text;
}

// The update end to end on the packages in tests/adatok/frissites, with a folder of the run's
// private temporary folder standing in for the program folder.
void RunUpdate(TMainForm& form) {
    // Both folder names end in a slash because the file names are joined to them by plain
    // concatenation.
    const std::string data = SampleMapPath("frissites") + "/";
    const std::string work = (fs::path(TempFolderPath()) / "velm_selftest_frissites").string() + "/";
    const std::string proba = work + "proba.txt", sajat = work + "sajat.txt";
    // Declared after work and before any step that changes something, so the closure still finds
    // the folder name and undoes the steps wherever a check stops the run.
    const TPutBack cleanUp([&form, &work] {
        form.FSelfTestDownloadWait = false;
        SetUpdateOverrides("", "", "");
        DeleteFolderTree(work);
    });
    // Clears what an interrupted run may have left, since an old package or an already replaced
    // file would falsify the checks below.
    DeleteFolderTree(work);
    // A missing key file gives an empty text, so the length test catches that as well as a cut-off
    // key.
    std::string key = Trim(FirstLine(data + "teszt_kulcs.txt"));
    if (key.size() != 64) Fail("hiányzik a tesztkulcs: " + data + "teszt_kulcs.txt");
    const std::string manifestText = ReadManifest(data + "velm_update.txt");
    TUpdateManifest manifest;
    std::string error;
    // The order carries the check: the manifest must be refused while the test key is not set, and
    // the very same text must pass once it is.
    SetUpdateOverrides("", "", "");
    if (VerifyUpdateManifest(manifestText, manifest, error))
        Fail("a tesztjegyzék a kiadási kulccsal is érvényes");
    SetUpdateOverrides("", "", key);
    if (!VerifyUpdateManifest(manifestText, manifest, error) || manifest.version != "999.0.0.1")
        Fail("jegyzék: " + error);
    // The test key is still in force here, so a refusal can only come from the manifest's content.
    if (VerifyUpdateManifest(ReadManifest(data + "rossz_alairas.txt"), manifest, error))
        Fail("módosított jegyzék elfogadva");

    std::error_code ec;
    fs::create_directories(work, ec);
    // Two files stand for the installed program: proba.txt is replaced by the package, while
    // sajat.txt is the user's own and has to come through the swap unchanged.
    WriteOneLine(proba, "régi");
    WriteOneLine(sajat, "saját");
    SetUpdateOverrides("", FileUrl(data + "velm_update.txt"), key);
    const std::string own = GetProgramVersion();
    // Both flags are set before the thread starts; resetting the done flag later could wipe out
    // the report of a quick finish and make the loop wait until its time limit.
    form.FSelfTestDownloadWait = true;
    form.FSelfTestDownloadDone = false;
    // A thread that outlives the area only marks itself done: it offers the user nothing.
    const auto areaRuns = std::make_shared<bool>(true);
    // Being declared after cleanUp, this runs before it: the area counts as ended before the
    // overrides and the folder go.
    const TPutBack areaEnds([&areaRuns] { *areaRuns = false; });
    // No handle to the thread is kept here, so the loop below learns of its end only through the
    // form's done flag.
    TUpdateDownloadThread(form.FUpdateLife, work, own,
                          [&form, areaRuns](bool ok, const std::string& version, const std::string& text) {
                              if (*areaRuns)
                                  form.OnUpdateDownloadDone(ok, version, text);
                              else
                                  form.FSelfTestDownloadDone = true;
                          });
    const auto start = std::chrono::steady_clock::now();
    // Waits at most 30 seconds on the steady clock, which a change of the system time does not
    // disturb. Queued calls are run in each round because this loop keeps control from the event
    // loop. The flag is tested again before the sleep, so a finished download is not held up for
    // another 20 ms.
    while (!form.FSelfTestDownloadDone &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(30000)) {
        RunAsyncCalls();
        if (!form.FSelfTestDownloadDone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!form.FSelfTestDownloadDone) Fail("a letöltő szál nem végzett");
    if (!form.FDownloadOk || form.FDownloadVersion != "999.0.0.1") Fail("letöltés: " + form.FDownloadError);
    if (ReadStagedVersion(work) != "999.0.0.1") Fail("kicsomagolt verzió");
    // Downloading and unpacking must leave the program files alone; replacing them is the job of
    // ApplyStagedUpdate.
    if (FirstLine(proba) != "régi") Fail("a csere túl korán");
    std::string staged;
    {
        // The file is held for the length of this block so that the swap has to fail. Leaving the
        // block releases it, which the second attempt needs in order to succeed.
        THeldUpdateFile held(proba);
        if (!held.IsOpen()) Fail("a próbafájl nem nyitható meg: " + proba);
        if (ApplyStagedUpdate(work, own, staged, error) != auFailed)
            Fail("zárolt fájl mellett is sikeres csere");
    }
    // After a failed swap the old content must stand again, and the staged package must be gone so
    // that it is not tried over and over.
    if (FirstLine(proba) != "régi") Fail("visszagörgetés");
    if (!ReadStagedVersion(work).empty()) Fail("sikertelen csere után maradt a csomag");
    std::string version;
    // The failed swap dropped the package, so it is fetched anew, this time by a direct call that
    // returns when the work is done.
    if (!DownloadAndStageUpdate(work, own, version, error)) Fail("újra letöltés: " + error);
    if (ApplyStagedUpdate(work, own, staged, error) != auInstalled) Fail("csere: " + error);
    if (FirstLine(proba) != "új változat") Fail("az új fájl nem került a helyére");
    if (FirstLine(sajat) != "saját") Fail("a saját fájl megváltozott");
    if (fs::exists(work + "update", ec)) Fail("az update mappa megmaradt");
    // Two bad packages follow, one with a wrong hash and one with an entry that climbs out of its
    // folder. Both must be refused at staging, before any swap.
    SetUpdateOverrides("", FileUrl(data + "rossz_hash/velm_update.txt"), key);
    if (DownloadAndStageUpdate(work, own, version, error)) Fail("sérült csomag elfogadva");
    SetUpdateOverrides("", FileUrl(data + "rossz_ut/velm_update.txt"), key);
    if (DownloadAndStageUpdate(work, own, version, error)) Fail("../ bejegyzés elfogadva");
    // Refusing is not enough: the file is also looked for in the temporary folder, one level above
    // work, to prove that nothing was written on the way.
    if (fs::exists(fs::path(TempFolderPath()) / "gonosz.txt", ec)) Fail("a mappán kívülre írt");
    form.FSelfTestLog.push_back("     csere ideiglenes mappában: " + work);
}

// An item that is not in the menu gives -1, which turns into the largest size_t and wraps to 0
// when a caller adds 1. Callers therefore compare the parents before they compare positions. The
// const_cast only satisfies indexOf; the action is not changed.
size_t MenuIndexOf(const QMenu* menu, const QAction* item) {
    const QList<QAction*> items = menu->actions();
    return size_t(items.indexOf(const_cast<QAction*>(item)));
}

// Checks the export command and its filters first, then the rule for the target extension, and
// last the folder offered for a map: its own, that of its import source, or the documents folder.
void RunExportFolders(TMainForm& form) {
    const TAreaCheck check("exportálás");
    const QAction* exportItem = FindMenuItem(form, "mnuExportMap");
    const QAction* saveAsItem = FindMenuItem(form, "mnuSaveAs");
    const auto* fileMenu = exportItem ? qobject_cast<const QMenu*>(exportItem->parent()) : nullptr;
    // The pointers are tested first and the parents next, so the position comparison only sees two
    // items of one menu. Export has to stand directly after Save as.
    check(exportItem && saveAsItem && fileMenu &&
              MenuPlaced(form, "mnuExportMap", "mnuFile", "acExportMap", "Fájl") &&
              saveAsItem->parent() == fileMenu &&
              MenuIndexOf(fileMenu, exportItem) == MenuIndexOf(fileMenu, saveAsItem) + 1,
          "menüpont");
    check(form.FActiveMapList.find(",acExportMap,") != std::string::npos, "parancslisták");
    QAction* exportAction = form.Action("acExportMap");
    bool handled = false;
    // The update handler is called by hand because the enabled state is read right away, without
    // waiting for the usual refresh.
    form.alMainUpdate(exportAction, handled);
    check(exportAction->isEnabled(), "engedélyezés");
    const std::string filter = ExportFileFilter();
    const bool dwg = DwgConverterAvailable();
    auto has = [&filter](const char* s) { return filter.find(s) != std::string::npos; };
    // The DWG test works both ways: the filter must be there when the converter is available and
    // must be absent when it is not.
    check(!has("*.velm") && has("*.dxf") && has("*.shp") && has("*.gpkg") && has("*.dwg") == dwg, "szűrő");
    // The tool tip is only a fallback for an empty status tip. Lower case makes the search below
    // find "DXF" in any spelling.
    std::string hint = form.Action("acSaveAs")->statusTip().toLower().toStdString();
    if (hint.empty()) hint = form.Action("acSaveAs")->toolTip().toLower().toStdString();
    check(hint.find("dxf") == std::string::npos, "a Mentés másként súgója még exportot ígér");
    // A known extension in the name wins over the chosen filter, whatever its letter case. Without
    // one the filter number decides, counted from 1, so "a.v2" with filter 1 becomes .dxf; a
    // number out of range, such as 99, gives .dxf too.
    check(ExportExtensionForFilter("a.shp", 1) == ".shp" &&
              ExportExtensionForFilter("a.GPKG", 1) == ".gpkg" &&
              ExportExtensionForFilter("a.dwg", 1) == ".dwg" && ExportExtensionForFilter("a", 1) == ".dxf" &&
              ExportExtensionForFilter("a.v2", 1) == ".dxf" && ExportExtensionForFilter("a", 99) == ".dxf",
          "célformátum a névből");
    // The DWG filter takes second place when it is offered and moves the later ones by one: .shp
    // goes from 2 to 3 and .gpkg from 3 to 4.
    if (dwg)
        check(ExportExtensionForFilter("a", 2) == ".dwg" && ExportExtensionForFilter("a", 3) == ".shp" &&
                  ExportExtensionForFilter("a", 4) == ".gpkg",
              "célformátum a szűrőből (DWG-vel)");
    else
        check(ExportExtensionForFilter("a", 2) == ".shp" && ExportExtensionForFilter("a", 3) == ".gpkg",
              "célformátum a szűrőből");
    const std::string documents = DefaultFolder();
    std::error_code ec;
    check(fs::is_directory(documents, ec) && DocumentFolder(nullptr) == documents, "Dokumentumok");
    TMapDoc* active = form.FActiveMap;
    // This needs an active map that has already been saved. The name is made absolute first, since
    // a relative one would have no comparable folder.
    check(active && !active->FileName.empty() &&
              SameFilePath(DocumentFolder(active), fs::absolute(active->FileName).parent_path().string()),
          "mentett térkép könyvtára");

    const size_t openBefore = form.FMaps.size();
    const std::string dat = SampleMapPath("dat/2_2213_2026.dat");
    const bool imported = form.ImportDatFile(dat, false);
    // Taken as the sample only if exactly one map was added and it is not the map that was active
    // before; otherwise the closing step below could close the user's own map.
    TMapDoc* sample = form.FMaps.size() == openBefore + 1 ? form.FActiveMap : nullptr;
    if (sample == active) sample = nullptr;
    {
        // MiClose is given no map and acts on the active one, so the sample is activated first.
        // Its name and modified flag are cleared so that it closes as a map with nothing to save.
        const TPutBack close([&form, sample] {
            if (!sample) return;
            sample->FileName.clear();
            sample->SetModified(false);
            form.SetActiveMap(sample);
            form.MiClose(nullptr);
        });
        check(imported && sample, "a DAT minta nem tölthető be");
        // A map that was imported but not yet saved offers the folder of the file it came from.
        std::string offered = DocumentFolder(sample);
        check(sample->FileName.empty() && SameFilePath(offered, fs::path(dat).parent_path().string()),
              "import forrásának könyvtára: " + offered);
        const std::string temp = fs::absolute(TempFolderPath()).string();
        // No file is written: the folder follows from the name alone, and it takes precedence over
        // the import source, which is still set.
        sample->FileName = (fs::path(temp) / "zqt_export.velm").string();
        offered = DocumentFolder(sample);
        check(SameFilePath(offered, temp), "mentés után a térkép könyvtára: " + offered);
        // With neither a file name nor a source left, the documents folder is the last resort.
        sample->FileName.clear();
        sample->SourceFile.clear();
        offered = DocumentFolder(sample);
        check(offered == documents, "forrás nélküli új rajz: " + offered);
    }
    // Can be checked only here, after the block has ended and its closing step has run.
    check(form.FMaps.size() == openBefore, "a próbatérkép nem záródott be");
    if (active && form.FActiveMap != active) form.SetActiveMap(active);
    // The filter text alternates names and patterns, all separated by bars, so 7 bars make 8 parts
    // and 8 / 2 = 4 filters.
    const auto parts = std::count(filter.begin(), filter.end(), '|') + 1;
    form.FSelfTestLog.push_back(fmt::format("     exportálás: {} szűrő", parts / 2));
}

// The recent-files rules and window; the missing files lie under the run's private temporary
// folder, in folders nobody makes.
void RecentFilesPart(TMainForm& form) {
    const QAction* recentItem = FindMenuItem(form, "mnuRecentFiles");
    const QAction* openItem = FindMenuItem(form, "mnuOpen");
    const auto* fileMenu = recentItem ? qobject_cast<const QMenu*>(recentItem->parent()) : nullptr;
    if (!recentItem || !openItem || !fileMenu || MenuOfItem(form, "mnuRecentFiles") != "mnuFile" ||
        ItemActionName(form, "mnuRecentFiles") != "acRecentFiles" || openItem->parent() != fileMenu ||
        MenuIndexOf(fileMenu, recentItem) != MenuIndexOf(fileMenu, openItem) + 1 ||
        form.Action("acRecentFiles")->text().toStdString() != "Előzmények...")
        Fail("előzmények: menü");
    // The closure keeps its own copy of the user's list, and the list comes back even when a check
    // fails halfway.
    const std::vector<std::string> userList = AppSettings.RecentFiles;
    const TPutBack putBack([userList] { AppSettings.RecentFiles = userList; });
    const std::string missingBase =
        (fs::path(TempFolderPath()) / "velm_selftest_nincs" / "ilyen" / "fajl").string();
    auto missing = [&missingBase](int n) { return missingBase + std::to_string(n) + ".velm"; };
    AppSettings.RecentFiles.clear();
    // Two more than the limit: after 22 additions the entries 1 and 2 must have dropped off and 22
    // must stand first.
    for (int n = 1; n <= 22; ++n) AddRecentFile(missing(n));
    std::vector<std::string>& list = AppSettings.RecentFiles;
    if (list.size() != 20 || !SameTextAscii(list.front(), missing(22)))
        Fail("előzmények: legfeljebb 20, a legfrissebb elöl");
    // Only the 19 letters of "velm_selftest_nincs" are put in upper case; the temporary folder
    // before it keeps its spelling. The cast to unsigned char is needed because toupper is
    // undefined for negative char values.
    const size_t cut = missingBase.find("velm_selftest_nincs");
    std::string otherCase = missing(5);
    for (size_t i = cut; i < cut + 19; ++i)
        otherCase[i] = char(std::toupper(static_cast<unsigned char>(otherCase[i])));
    // Names in other letter case are two files on this disk: each keeps an entry of its own, and
    // the same name again moves to the front instead of standing twice.
    const auto times = [&list](const std::string& path) {
        return std::count(list.begin(), list.end(), path);
    };
    // The list holds 3 to 22 at this point, so the new spelling pushes out 3, while 5 keeps its
    // entry. Adding 5 again then only moves it and the size stays 20.
    AddRecentFile(otherCase);
    if (list.size() != 20 || list.front() != otherCase || times(missing(5)) != 1)
        Fail("előzmények: más betűméretű név külön elem");
    AddRecentFile(missing(5));
    if (list.size() != 20 || list.front() != missing(5) || times(missing(5)) != 1 || times(otherCase) != 1)
        Fail("előzmények: az ismétlődés az elejére kerül");

    const std::string file3100 =
        fs::absolute(SampleMapPath("terkepi_kivagat_Tatabanya_bt_3100.gml")).string();
    std::string file3101 = file3100;
    file3101.replace(file3101.find("3100"), 4, "3101");
    list.clear();
    AddRecentFile(file3100);
    // The missing file is added last and so stands first in the list, yet the window must show and
    // select only the file that exists.
    AddRecentFile(missing(1));
    TRecentFilesForm window(nullptr);
    window.FillList();
    TStringGridModel& grid = *window.Grid->Model();
    // One is added for the header, so an empty window counts as 1 and the expected numbers below
    // are one above the files shown.
    auto rows = [&grid] { return grid.RowCount() + 1; };
    if (rows() != 2 || window.CurrentPath() != file3100 ||
        grid.Cell(0, 0) != fs::path(file3100).filename().string() || !window.btnOpen->isEnabled())
        Fail(fmt::sprintf("előzmények: ablak (%d sor, %s)", rows(), window.CurrentPath()));
    // With nothing selected, Remove has to act on the current row. Afterwards the window is empty,
    // but the missing file, which it never showed, must remain in the list.
    window.Grid->clearSelection();
    window.btnRemove->click();
    if (rows() != 1 || window.btnOpen->isEnabled() || list.size() != 1 || list.front() != missing(1))
        Fail("előzmények: eltávolítás a listából");
    const std::string exe = QCoreApplication::applicationFilePath().toStdString();
    // The running program is used as a file that is sure to exist. The list now has four entries,
    // three of them present on disk, which gives 4 with the header.
    AddRecentFile(exe);
    AddRecentFile(fs::path(file3100).replace_extension(".gml").string());
    AddRecentFile(file3101);
    window.FillList();
    if (rows() != 4) Fail(fmt::sprintf("előzmények: három elérhető fájl (%d sor)", rows() - 1));
    const std::vector<std::string> current = window.SelectedPaths();
    if (current.size() != 1 || current.front() != window.CurrentPath())
        Fail("előzmények: kijelölés nélkül az aktuális sor");
    // The selection covers two rows and three columns, six cells in all, and must still give two
    // paths rather than six.
    window.Grid->selectionModel()->select(QItemSelection(grid.index(0, 0), grid.index(1, 2)),
                                          QItemSelectionModel::ClearAndSelect);
    const std::vector<std::string> two = window.SelectedPaths();
    if (two.size() != 2 || !SameTextAscii(two[0], window.FPaths[0]) ||
        !SameTextAscii(two[1], window.FPaths[1]))
        Fail(fmt::sprintf("előzmények: két kijelölt sor (%d)", int(two.size())));
    // Read before the click, since removing shifts the rows. Of the four entries two remain: this
    // one, which becomes the only row shown, and the missing file, which makes the list's size 2.
    const std::string third = window.FPaths[2];
    window.btnRemove->click();
    if (rows() != 2 || window.FPaths.empty() || window.FPaths.front() != third || list.size() != 2)
        Fail("előzmények: a kijelöltek eltávolítása");
}

// Makes a layer of each geometry active in turn and compares which drawing commands are enabled.
// The user's active layer is put back at the end.
void CreationCommandsPart(TMainForm& form) {
    if (!form.FActiveMap || !form.FActiveMap->Template) Fail("nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    const int32_t activeLayer = doc.ActiveLayer;
    const TPutBack putBack([&doc, activeLayer] { doc.ActiveLayer = activeLayer; });
    auto enabled = [&form](const char* name) {
        QAction* action = form.Action(name);
        if (!action) Fail(std::string("nincs ilyen parancs: ") + name);
        bool handled = false;
        // Brings the command up to date for the layer just made active; without it the state of
        // the previous case would be read.
        form.alMainUpdate(action, handled);
        return action->isEnabled();
    };
    // The commands in on must be enabled and those in off disabled; the message names the case,
    // not the single command that failed.
    struct TCase {
        TLayerGeom geometry;
        std::vector<const char*> on, off;
        const char* message;
    };
    const TCase cases[] = {
        {lgPolygon,
         {"acToolPolygon"},
         {"acToolPolyline", "acToolLine", "acToolPoint", "acToolText", "acToolCircle"},
         "létrehozás: poligonréteg"},
        {lgLine, {"acToolPolyline", "acToolLine"}, {"acToolPolygon", "acToolArc"}, "létrehozás: vonalréteg"},
        {lgPoint, {"acToolPoint", "acToolSymbol"}, {"acToolPolyline"}, "létrehozás: pontréteg"},
        {lgText, {"acToolText"}, {"acToolPoint"}, "létrehozás: feliratréteg"},
        {lgAny,
         {"acToolPolygon", "acToolCircle", "acToolArc3P", "acToolText", "acToolPoint"},
         {},
         "létrehozás: bármilyen geometriájú réteg"},
    };
    for (const TCase& c : cases) {
        doc.ActiveLayer = FirstLayerOfGeometry(doc, c.geometry);
        for (const char* name : c.on)
            if (!enabled(name)) Fail(c.message);
        for (const char* name : c.off)
            if (enabled(name)) Fail(c.message);
    }
    TLayerDef* any = doc.Template->LayerByNo(FirstLayerOfGeometry(doc, lgAny));
    {
        // A layer that takes any geometry is locked, so the lock alone can be the reason for the
        // commands being disabled.
        any->locked = true;
        const TPutBack unlock([any] { any->locked = false; });
        if (enabled("acToolPolygon") || enabled("acToolPoint")) Fail("létrehozás: zárolt réteg");
    }
    // The block above has unlocked the layer again, and Move has to be available without regard to
    // the creation rules.
    if (!enabled("acToolMove")) Fail("létrehozás: a Mozgatás is tiltva");
}

// The page may be the tab itself or lie anywhere inside it. The result is -1 when no tab holds it.
int TabOf(const QTabWidget* pages, const QWidget* page) {
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i) == page || pages->widget(i)->isAncestorOf(page)) return i;
    return -1;
}

// A null frame gives false, so callers can test this first and use the frame after it. The "&"
// that marks a shortcut letter is removed before the caption is compared.
bool OnDimTab(const QTabWidget* pages, const TOrthoDimFrame* frame) {
    const int tab = frame ? TabOf(pages, frame) : -1;
    return tab >= 0 && pages->tabText(tab).remove('&').toStdString() == "Méretezés";
}

// Relies on RunRecentFiles having checked that there is an active map with a template.
void ToolWindowsPart(TMainForm& form) {
    TTemplate* tmpl = form.FActiveMap->Template.get();
    {
        TOrthoForm ortho;
        auto* frame = dynamic_cast<TOrthoDimFrame*>(ortho.DimPage);
        if (!OnDimTab(ortho.pcPages, frame) ||
            frame->chkEnabled->text().toStdString() != "Ortogonális méretezés készítése")
            Fail("méretezés keret: ortogonális ablak");
        // Setup fills the frame from the template, so the tab's visibility and the combo box
        // counts can be judged only after it.
        ortho.Setup(TPt{0, 0}, TPt{10, 0}, "1", "2", tmpl);
        if (!ortho.pcPages->isTabVisible(TabOf(ortho.pcPages, frame)) || frame->cbBaseLayer->count() < 2 ||
            frame->cbPrec->count() != 4)
            Fail("méretezés keret: betöltés");
    }
    {
        TProjectForm project;
        auto* frame = dynamic_cast<TOrthoDimFrame*>(project.DimPage);
        if (!OnDimTab(project.pcPages, frame) || project.WantsDims())
            Fail("méretezés keret: vetítés ablak (sablon nélkül nem aktív)");
        project.LoadDimDef(tmpl);
        frame->chkEnabled->setChecked(true);
        // The answer is kept and the box cleared before it is judged, so a failure does not leave
        // the dimensions switched on.
        const bool wants = project.WantsDims();
        frame->chkEnabled->setChecked(false);
        if (!wants) Fail("méretezés keret: vetítés, bekapcsolva");
    }
    TSymbolImportForm symbols;
    // The active map is the only source offered, so the window must have it selected and list as
    // many symbols as its template has.
    symbols.Setup({form.FActiveMap});
    if (symbols.SelectedSourceMap() != form.FActiveMap ||
        size_t(symbols.lstSymbols->count()) != tmpl->SortedSymbols().size() ||
        !symbols.chkReplace->isChecked())
        Fail("jelkulcs átvétel: ablak");
}

void RunRecentFiles(TMainForm& form) {
    if (!form.FActiveMap || !form.FActiveMap->Template) Fail("nincs aktív térkép");
    RecentFilesPart(form);
    CreationCommandsPart(form);
    ToolWindowsPart(form);
}

// The auto-save area: its sessions live in a folder of the run's private temporary folder, and
// the user's session, root, settings and timer come back however it ends.
class TAutoSaveArea {
public:
    explicit TAutoSaveArea(TMainForm& form) : Form(form), check("automatikus mentés") {}

    // Runs four numbered stages that build on each other: a copy is made without touching the map;
    // a crashed session is postponed and then recovered; an outdated copy is kept and a session
    // discarded; recovery works with auto-save off, followed by the timer. A crash is simulated
    // between them, and each stage makes the copies it needs.
    void Run() {
        TMainForm& form = Form;
        TMapDoc* const m = form.FActiveMap;
        if (!m) Fail("nincs aktív térkép");
        Map = m;
        root = (fs::path(TempFolderPath()) / "velm_selftest_autosave").string() + "/";
        PurgeAutoSaveSessions(root, "", false);
        // The marker is the first sample change's undo step; undoing it takes the later ones along.
        TMarkedUndoStep step(form, "automatikus mentés");
        const TAppSettings settings = AppSettings;
        // The user's session is taken out of the form, so the copies made here go to a session of
        // the area's own under its separate root.
        std::unique_ptr<TAutoSaveSession> userSession = std::move(form.FAutoSave);
        // The order matters: the area's session ends before its folder is deleted, the user's
        // session returns after that, and the timer starts only from the restored settings. Extra
        // maps are closed from the newest back, and the loop stops if one stays open, since it
        // would otherwise never end.
        const TPutBack putBack([&] {
            form.FRecoveryPreset = 0;
            form.FAutoSave.reset();
            PurgeAutoSaveSessions(root, "", false);
            DeleteFolderTree(root);
            form.FAutoSave = std::move(userSession);
            form.FAutoSaveRoot.clear();
            AppSettings = settings;
            form.StartAutoSaveTimer();
            while (form.FMaps.size() > OpenBefore && form.FMaps.back().get() != m)
                if (!CloseNewest()) break;
            if (form.IsMapOpen(m) && form.FActiveMap != m) form.SetActiveMap(m);
        });
        OpenBefore = form.FMaps.size();
        form.FAutoSaveRoot = root;
        const std::string file = m->FileName;
        AppSettings.AutoSave.on = true;
        TAutoSaveInfos list;
        FindOrphanAutoSaves(list, root, "");
        check(list.empty(), "a próbamappa nem üres");
        // 1
        Change(false);
        // At least one, not exactly one, because other open maps may be due for a copy as well.
        check(form.AutoSaveAllMaps() >= 1, "nem készült másolat");
        std::string copy = CopyOf(m);
        std::error_code ec;
        check(!copy.empty() && fs::exists(copy, ec) && fs::exists(copy + ".info", ec) &&
                  copy.starts_with(root),
              "a másolat fájlja: " + copy);
        // An automatic copy is not a save: the map must keep its own file name and still count as
        // modified.
        check(m->FileName == file && m->Modified, "a térkép fájlneve / módosított állapota megváltozott");
        check(form.AutoSaveAllMaps() == 0, "változás nélkül is újra mentett");
        // 2
        Change();
        check(form.AutoSaveAllMaps() >= 1, "változás után nem mentett");
        const size_t objects = m->Objects.size();
        // The copies of a session still running must not be offered for recovery; they become
        // orphans only with the simulated crash that follows.
        check(Orphans() == 0, "a futó munkamenet mentése árvának látszik");
        AbnormalEnd();
        FindOrphanAutoSaves(list, root, "");
        check(std::any_of(list.begin(), list.end(),
                          [&](const TAutoSaveInfo& i) { return i.name == m->Name && i.orig == file; }),
              fmt::sprintf("a megmaradt mentések között nincs a térkép (%d mentés)", int(list.size())));
        RecoverWindow(list);
        const size_t before = form.FMaps.size();
        // The preset stands in for the user's answer. Postponing must open nothing and leave every
        // copy in place for the next offer.
        form.FRecoveryPreset = mrCancel;
        check(form.OfferAutoSaveRecovery() == 0 && form.FMaps.size() == before && Orphans() == list.size(),
              "Később");
        form.FRecoveryPreset = mrYes;
        const int32_t recovered = form.OfferAutoSaveRecovery();
        check(size_t(recovered) == list.size() && form.FMaps.size() == before + size_t(recovered),
              fmt::sprintf("helyreállítás: %d térkép", recovered));
        TMapDoc* copyMap = nullptr;
        for (size_t i = before; i < form.FMaps.size(); ++i)
            if (form.FMaps[i]->Name == Trim(m->Name + " (helyreállított)")) copyMap = form.FMaps[i].get();
        // The recovered map must have all objects and count as modified. If the original had a
        // file, the recovered map must not carry a file name, which keeps it apart from that file.
        check(copyMap && copyMap != m && copyMap->Objects.size() == objects && copyMap->Modified &&
                  (file.empty() || copyMap->FileName.empty()),
              "a helyreállított térkép");
        // The old copies may go only because the recovered map has a new copy in the current
        // session, which the next check confirms.
        check(Orphans() == 0 && !fs::exists(copy, ec), "a régi mentések megmaradtak");
        const std::string recoveredCopy = form.FAutoSave ? CopyOf(copyMap) : std::string();
        check(!recoveredCopy.empty() && fs::exists(recoveredCopy, ec),
              "a helyreállított térképről nem készült új másolat");
        CloseDownTo(before);
        check(!fs::exists(recoveredCopy, ec), "a bezárt térkép másolata megmaradt");
        {
            // A new map needs a serial of its own; with one already in use, the lookup would give
            // it another map's copy.
            TMapDoc fresh;
            check(fresh.Serial != m->Serial && CopyOf(&fresh).empty(), "új térkép: a sorszáma");
        }
        // 3
        Change();
        form.AutoSaveAllMaps();
        copy = CopyOf(m);
        check(!copy.empty() && fs::exists(copy, ec), "a térkép másolata");
        // Only a map with a file has an original whose time and size the copy's info can be
        // compared with.
        if (!file.empty()) StaleCopy(copy);
        AbnormalEnd();
        check(Orphans() >= 1, "nincs elvethető mentés");
        form.FRecoveryPreset = mrNo;
        check(form.OfferAutoSaveRecovery() == 0 && Orphans() == 0 && form.FMaps.size() == before, "Elvetés");
        // 4
        Change();
        check(form.AutoSaveAllMaps() >= 1, "másolat a kikapcsolás előtt");
        AbnormalEnd();
        AppSettings.AutoSave.on = false;
        // Counted before the offer, as the number that must be reopened and must still be there
        // afterwards. With auto-save off the recovered maps get no new copies, so the old ones are
        // the only ones left.
        const size_t left = Orphans();
        form.FRecoveryPreset = mrYes;
        const int32_t reopened = form.OfferAutoSaveRecovery();
        check(size_t(reopened) == left && left > 0 && form.FMaps.size() == before + left,
              "helyreállítás kikapcsolt mentésnél");
        check(Orphans() == left, "a régi másolatok új másolat nélkül törlődtek");
        CloseDownTo(before);
        AppSettings.AutoSave.on = true;
        check(form.AutoSaveAllMaps() >= 1, "másolat");
        check(form.AutoSaveAllMaps() == 0, "változás nélkül");
        // The map is already flagged as modified, yet setting the flag again must count as a new
        // change. Exactly one copy is expected, since no other map was touched.
        m->SetModified(true);
        check(form.AutoSaveAllMaps() == 1, "a Modified beállítása után nem készült új másolat");
        AppSettings.AutoSave.minutes = 7;
        form.StartAutoSaveTimer();
        // 7 minutes are 7 * 60 * 1000 = 420000 ms. The timer must take the interval but must not
        // be running during the self-test.
        check(form.FAutoSaveTimer && form.FAutoSaveTimer->interval() == 420000 &&
                  !form.FAutoSaveTimer->isActive(),
              "időzítő");
    }

private:
    // A sample change: an undo step (the first is the area's marker), a point under the view's
    // centre and the modified flag.
    void Change(bool pushUndo = true) {
        TMapDoc& doc = *Map;
        ++Changes;
        // The counter has already been raised, so each step gets a different label.
        if (pushUndo) doc.PushUndo(fmt::format("önteszt: automatikus mentés {}", Changes), false);
        const TViewport& view = *Form.FViewport;
        // The point is given in map coordinates. Dividing by 2.0 keeps the half pixel of an odd
        // size: a width of 801 gives 400.5.
        AddSamplePoint(doc, view.ScreenToMap(view.ClientWidth / 2.0, view.ClientHeight / 2.0), 100);
        doc.SetModified(true);
    }
    // Empty without a session and when the map has no copy in it, so callers test for an empty
    // path before they look on disk.
    std::string CopyOf(const TMapDoc* doc) const {
        std::string path;
        if (Form.FAutoSave) GetAutoSaveFile(*Form.FAutoSave, path, doc);
        return path;
    }
    size_t Orphans() const {
        TAutoSaveInfos infos;
        FindOrphanAutoSaves(infos, root, "");
        return infos.size();
    }
    // The running session is left behind as a crashed run leaves it: unlocked, its files kept.
    void AbnormalEnd() {
        // Detach has to come before the reset: the reset destroys the session object, which after
        // that can no longer be told to leave its files.
        if (Form.FAutoSave) Form.FAutoSave->Detach();
        Form.FAutoSave.reset();
    }
    // False when the map stayed open.
    bool CloseNewest() {
        // The pointer is taken before closing. Afterwards the map may be gone, so it is only
        // handed to IsMapOpen and not dereferenced here.
        TMapDoc* last = Form.FMaps.back().get();
        last->SetModified(false);
        Form.SetActiveMap(last);
        Form.MiClose(nullptr);
        return !Form.IsMapOpen(last);
    }
    // Closes from the newest back, so the maps opened earlier stay untouched. A map that stays
    // open ends the run through Fail instead of looping forever, and the area's map is active
    // again at the end.
    void CloseDownTo(size_t count) {
        while (Form.FMaps.size() > count)
            if (!CloseNewest()) Fail("automatikus mentés: a térkép nem zárult be");
        Form.SetActiveMap(Map);
    }
    void RecoverWindow(const TAutoSaveInfos& list) {
        TRecoverForm window;
        AskRecoverAutoSaves(window, list);
        // QTableWidget returns null for a cell that was never filled, so the item is tested before
        // its text is read.
        check(window.Grid->rowCount() == int(list.size()) && window.Grid->item(0, 0) &&
                  !window.Grid->item(0, 0)->text().isEmpty(),
              "helyreállítás ablak");
        window.show();
        // Lets the window be laid out and painted before the picture is taken.
        QApplication::processEvents();
        Form.SnapshotWindow(&window, "recover");
        window.btnRecover->click();
        // Kept in a variable because the second click overwrites Answer.
        const int recover = window.Answer;
        window.show();
        window.btnDiscard->click();
        check(recover == mrYes && window.Answer == mrNo, "helyreállítás ablak");
        window.hide();
    }
    // The copy's original file made younger than its info says: the copy is marked and kept.
    void StaleCopy(const std::string& copy) {
        std::ifstream in(copy + ".info", std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        bool aged = false;
        while (std::getline(in, line)) {
            // The file is read in binary mode, so a "\r" at the line end would stay and get into
            // the rewritten text.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The key with its equals sign is 8 characters long, and a line without a value is
            // skipped because stoll would throw on it. "origage=100" becomes "origage=99", which
            // makes the file on disk look younger than the copy remembers.
            if (line.starts_with("origage=") && line.size() > 8) {
                line = "origage=" + std::to_string(std::stoll(line.substr(8)) - 1);
                aged = true;
            } else if (const size_t space = line.find(' ');
                       line.starts_with("origstamp=") && space != line.npos) {
                // The file as the copy's map knew it was one byte longer.
                line = "origstamp=" + std::to_string(std::stoll(line.substr(10, space - 10)) + 1) +
                       line.substr(space);
            }
            lines.push_back(line);
        }
        // Closed before the same file is opened again and truncated.
        in.close();
        check(aged, "az .info-ban nincs az eredeti fájl ideje");
        {
            // The block closes the stream, so the new text is on disk before the search below
            // reads it.
            std::ofstream out(copy + ".info", std::ios::binary | std::ios::trunc);
            for (const std::string& l : lines) out << l << "\n";
        }
        // The copy shows up in the search only once its session no longer runs.
        AbnormalEnd();
        TAutoSaveInfos infos;
        FindOrphanAutoSaves(infos, root, "");
        check(
            std::any_of(infos.begin(), infos.end(),
                        [&](const TAutoSaveInfo& i) { return SameFilePath(i.path, copy) && i.origChanged; }),
            "az elavult másolat nincs a listán „azóta módosult” jelzéssel");
        // The answer is to postpone, so an outdated copy must survive the offer; being outdated
        // alone is no reason to delete it.
        Form.FRecoveryPreset = mrCancel;
        Form.OfferAutoSaveRecovery();
        std::error_code ec;
        check(fs::exists(copy, ec), "az elavult másolat csendben törlődött");
        // Clears the altered copy away and has a new session make a fresh one, which the discard
        // check in the caller then finds as an orphan.
        PurgeAutoSaveSessions(root, "", false);
        check(Form.AutoSaveAllMaps() >= 1, "másolat az elavult-próba után");
    }

    TMainForm& Form;
    const TAreaCheck check;
    // Set at the start of Run; Change and CloseDownTo rely on it.
    TMapDoc* Map = nullptr;
    std::string root;
    // The number of maps open at the start, down to which the clean-up closes the ones that
    // recovery added.
    size_t OpenBefore = 0;
    int32_t Changes = 0;
};

void RunAutoSave(TMainForm& form) {
    TAutoSaveArea(form).Run();
}

} // namespace

// A body is bound by its section number, so the two must be changed together. Section 84 also
// covers the creation commands and the tool windows, which have no row of their own here.
void InstallFilesSessionSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 84, RunRecentFiles);
    SetSectionBody(rows, 101, RunVersionCheck);
    SetSectionBody(rows, 148, RunExportFolders);
    SetSectionBody(rows, 123, RunAutoSave);
    SetSectionBody(rows, 138, RunUpdate);
}
