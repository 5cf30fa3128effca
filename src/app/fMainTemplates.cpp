// TMainForm: the E-ING change-file export, with the map check before it, and the template
// commands of the File menu: saving the map's template as a user template, going back to the
// factory template, and updating the map's template from another one.
#include "app/fMain.h"
#include "model/uErrors.h"

#include "checks/uCheckEngine.h"
#include "data/fUpdateTemplate.h"
#include "data/uTemplateCatalog.h"
#include "exchange/gml/uGmlExport.h"
#include "model/uChangeState.h"
#include "model/uClock.h"
#include "model/uFiles.h"
#include "model/uObjectCopy.h"
#include "model/uTemplateStore.h"
#include "model/uTemplateSymbology.h"
#include "model/uTemplateUpdate.h"
#include "model/uText.h"

#include <fmt/format.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Exports the active map as a change file and moves template data between the map and template
// files. The export runs the map checks first and lets the user turn to the issue list instead.
// Saving writes a copy of the map's template, normally into the user folder; updating goes the
// other way and takes chosen parts of a file into the map's template. Restoring works on the user
// folder alone and leaves the open map as it is.
constexpr const char* TemplateFilter = "VELM Sablon (*.velms)|*.velms";

std::string FileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

} // namespace

void TMainForm::WireTemplateCommands() {
    ConnectHandlers({{"acEingExport", &TMainForm::MiExport},
                     {"acSaveTemplate", &TMainForm::MiSaveTemplate},
                     {"acRestoreTemplate", &TMainForm::MiRestoreTemplate},
                     {"acUpdateTemplate", &TMainForm::MiUpdateFromTemplate}});
}

// ---- the change file

void TMainForm::MiExport(QObject* Sender) {
    if (!RequireActiveMap()) return;
    TMapDoc& map = *FActiveMap;
    TCheckIssueList issues;
    // The checks run afresh for each export, because their summary is handed to the export
    // together with the map.
    Providers.EingChecks(map, issues);
    const std::string summary = CheckSummaryText(issues, NowLocal());
    // Detail entries belong to an issue already counted: one error with three details counts as 1,
    // not 4.
    int32_t errors = 0;
    for (const auto& i : issues)
        if (!i->IsDetail && i->IsError) ++errors;
    // A call without a sender skips the questions about errors and the missing change type and
    // goes straight to the file name.
    if (Sender) {
        if (errors > 0) {
            const int answer =
                MessageDlg(this,
                           fmt::format("Az ellenőrzés {} hibát talált. Megnyitja az ellenőrzési "
                                       "listát?\n(Nem = exportálás a hibák ellenére)",
                                       errors),
                           mtWarning, mbYes | mbNo | mbCancel);
            if (answer == mrYes) {
                TMapDoc* doc = &map;
                // Yes ends the export here. The list's callbacks lead to the object or point on
                // the map, and the export has to be started again afterwards.
                Providers.MapCheck(
                    doc, [this](TMapDoc* m, TMapObject* o) { LocateObject(m, o); },
                    [this](TMapDoc* m, TMapObject* o, TPt p) { LocateAtPoint(m, o, p); },
                    [this](QObject*) { DocChanged(this); });
                return;
            }
            // Only No carries on in spite of the errors; Cancel ends the command.
            if (answer != mrNo) return;
        }
        const TTemplate& tmpl = *map.Template;
        // A template that defines no change types has none to ask for, so the question comes up
        // only when it has some and the map's type is not among them.
        if (!tmpl.ChangeTypes.empty() && !tmpl.ChangeTypeByName(GetChangeType(map)) &&
            MessageDlg(this,
                       "A térképnek nincs változástípusa (E-ING menü → Változástípus), így a "
                       "változástípusonkénti szerkesztési szabályok nem ellenőrződtek. Exportálja mégis?",
                       mtWarning, mbYes | mbNo) != mrYes)
            return;
    }
    TFileDialogRequest request;
    request.Name = "dlgEingExport";
    request.Filter = "E-ING GML (*.gml)|*.gml";
    request.Save = true;
    request.DefaultSuffix = "gml";
    request.Folder = DocumentFolder(&map);
    request.File = FileNameFromTitle(map.Name, "_valtozas.gml");
    const std::vector<std::string> files = AskFileNames(request);
    if (files.empty()) return;
    const int32_t written = ExportEingGml(map, files.front(), false, summary);
    MessageDlg(this, fmt::format("{} objektum kiírva:\n{}", written, files.front()), mtInformation, mbOK);
}

// ---- templates

void TMainForm::MiSaveTemplate(QObject*) {
    if (!RequireActiveMap()) return;
    const TTemplate& active = *FActiveMap->Template;
    std::string name = active.name;
    if (!InputQuery(this, "Sablon mentése", "Sablon neve:", name)) return;
    const std::string userFolder = UserTemplateFolder();
    std::string folderError;
    // Without its folder the template can still be saved elsewhere: the dialog opens all the same.
    const bool folderMade = EnsureFolder(userFolder, folderError);
    if (!folderMade)
        MessageDlg(this,
                   "A saját sablonok mappája nem használható: " + folderError +
                       ". A sablon más mappába menthető, de az új térképek sablonjai között csak a saját "
                       "sablonok mappájából látszik.",
                   mtWarning, mbOK);
    TFileDialogRequest request;
    request.Name = "dlgTemplateSave";
    request.Filter = TemplateFilter;
    request.Save = true;
    request.DefaultSuffix = "velms";
    // When the user folder could not be made, the dialog starts in the folder of the document.
    request.Folder = folderMade ? userFolder : DocumentFolder(FActiveMap);
    // The offered file name comes from the template's present name, not from the name just typed.
    // A template renamed from A to B is thus offered the file of A unless the user changes it.
    request.File = FileNameOf(TemplatePathByName(active.name));
    const std::vector<std::string> files = AskFileNames(request);
    if (files.empty()) return;
    std::string target = files.front();
    // The factory folder is overwritten by every program update.
    if (SameFilePath(FolderOf(target), FactoryTemplateFolder())) {
        // Only the folder is replaced. The file name has to stay, since a user template takes the
        // place of the factory one by having the same file name.
        target = (fs::path(userFolder) / FileNameOf(target)).string();
        if (MessageDlg(
                this,
                "A gyári sablonok mappáját a program frissítése felülírja, ezért a sablon a saját sablonok "
                "közé kerül (a gyári helyett ez lesz használatban):\r\n" +
                    target + "\r\n\r\nFolytatja?",
                mtConfirmation, mbYes | mbNo) != mrYes)
            return;
    }
    // The test uses the final target, so a file redirected from the factory folder gets its base
    // copy as well.
    if (SameFilePath(FolderOf(target), userFolder)) EnsureBaseCopy(FileNameOf(target));
    // The typed name and the switched-on layers go into a copy. The map's own template keeps its
    // name and its hidden layers, and the map does not count as modified.
    TTemplate copy;
    copy.Assign(active);
    copy.name = name;
    for (auto& l : copy.Layers) l->visible = true;
    TSaveNotices notices;
    try {
        copy.SaveToFile(target);
    } catch (const std::exception& e) {
        ReportFileError(std::string("Mentési hiba: ") + ExceptionText(e));
        return;
    }
    ReportSaveNotices("A sablon mentve.", notices);
}

void TMainForm::MiRestoreTemplate(QObject*) {
    const std::string userFolder = UserTemplateFolder();
    TTemplateInfos infos;
    // With no user template in the folder there is nothing to take out of use, so the command ends
    // before the file dialog.
    ReadTemplateInfos(infos, userFolder);
    if (infos.empty()) {
        MessageDlg(this, "Nincs saját sablon: a gyári sablonok vannak használatban.", mtInformation, mbOK);
        return;
    }
    TFileDialogRequest request;
    request.Name = "dlgTemplateRestore";
    request.Title = "Gyári sablon visszaállítása: a saját sablon kiválasztása";
    request.Filter = TemplateFilter;
    request.Folder = userFolder;
    const std::vector<std::string> files = AskFileNames(request);
    if (files.empty()) return;
    const std::string& file = files.front();
    // The dialog lets the user walk to other folders, but DiscardUserTemplate gets a bare file
    // name. A file picked elsewhere must not get that far, or its name would stand for a file that
    // was not chosen.
    if (!SameFilePath(FolderOf(file), userFolder)) {
        MessageDlg(this, "Csak a saját sablonok mappájából (" + userFolder + ") választható sablon.", mtError,
                   mbOK);
        return;
    }
    const std::string fileName = FileNameOf(file);
    // The file name serves as the shown name when no entry of the list has the chosen path.
    std::string display = fileName;
    for (const TTemplateInfo& info : infos)
        if (SameTextUnicode(info.Path, file)) display = info.Name;
    std::error_code ec;
    // With the error code a failed lookup does not throw but counts as no factory template. The
    // result only decides the wording of the question.
    const bool hasFactory = fs::exists(FactoryTemplatePath(fileName), ec);
    const std::string question =
        hasFactory
            ? fmt::format("A saját „{}” sablon helyett újra a gyári lesz használatban. A saját változat "
                          "biztonsági másolatként (.bak) megmarad. Folytatja?",
                          display)
            : fmt::format("A(z) „{}” saját sablonnak nincs gyári megfelelője: kikerül a sablonok közül "
                          "(biztonsági másolatként, .bak megmarad). Folytatja?",
                          display);
    if (MessageDlg(this, question, mtConfirmation, mbYes | mbNo) != mrYes) return;
    DiscardUserTemplate(fileName);
}

void TMainForm::MiUpdateFromTemplate(QObject*) {
    if (!RequireActiveMap()) return;
    std::string path;
    int32_t mask = 0;
    if (!ShowUpdateTemplateDialog(path, mask)) return;
    // UpdateMapFromTemplate shows the report itself, so the string is dropped here.
    std::string report;
    UpdateMapFromTemplate(report, path, mask);
}

// Loads the file into a template of its own, so a failed load leaves the map unchanged and the
// report empty. The bits of mask choose the parts to take over, tsSymbols being the one for
// symbols. Under the self-test the report reaches the caller without the closing box.
void TMainForm::UpdateMapFromTemplate(std::string& report, const std::string& path, int32_t mask) {
    report.clear();
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    auto loaded = std::make_unique<TTemplate>();
    try {
        loaded->LoadFromFile(path);
    } catch (const std::exception& e) {
        MessageDlg(this, std::string("Sablon betöltési hiba: ") + ExceptionText(e), mtError, mbOK);
        return;
    }
    TTemplate& tmpl = *map.Template;
    // A symbol whose new drawing is the old one turned half round: its objects turn with it, so
    // the map looks as before.
    std::vector<std::string> turned;
    // Both drawings are needed for the comparison, so it has to run before UpdateTemplateFrom
    // replaces the old ones. A symbol the map's template does not have yet is passed over.
    if (mask & tsSymbols)
        for (const auto& s : loaded->Symbols)
            if (const TSymbol* old = tmpl.SymbolById(s->id); old && IsReversedSymbolPair(old, s.get()))
                turned.push_back(s->id);
    UpdateTemplateFrom(tmpl, report, *loaded, mask);
    int32_t count = 0;
    // The codes were only noted above; the objects turn now that the new drawings are in place,
    // and the line about them is added after the report of the update.
    for (const std::string& code : turned) count += map.TurnSymbolsOfCode(code);
    if (count > 0)
        report += fmt::format("{} jelkulcs az új rajzhoz forgatva (a képe nem változott).\r\n", count);
    // These steps come after the update because they have to work with the new template; the layer
    // list and the views are refreshed last and so show the final state.
    map.MigratePointCodeAttrs();
    map.SetModified(true);
    map.RecomputeDerived();
    loaded.reset();
    RebuildLayerList();
    DocChanged(this);
    if (!FSelfTest)
        MessageDlg(this,
                   "A rajz sablonja frissítve: " + FileNameOf(path) + "\r\n\r\n" + report + "\r\n" +
                       "A rajz objektumai nem változtak. A változtatás a térkép mentésével válik véglegessé.",
                   mtInformation, mbOK);
}
