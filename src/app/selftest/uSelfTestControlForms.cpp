/*
 * Drives the control-survey window and the official-form windows over a sample map and checks
 * their fields, results, undo steps and filled documents. Two section runners do the work, and the
 * install function at the end enters them in the caller's section table. Both open the same sample
 * and put back the last-used survey parameters on leaving. In the forms section the helpers share
 * one document and run in a fixed order: the first leaves survey settings stored in the map, the
 * next ones work in that state, and a final undo removes it. Code after a check relies on the
 * checked condition having held.
 */
#include "app/selftest/uSelfTestControlForms.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/uControlSurvey.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "reports/fControlSurvey.h"
#include "reports/fReportGrid.h"
#include "reports/office/fSheetData.h"
#include "reports/office/uOdtFill.h"
#include "reports/office/uSheetPlaceholders.h"
#include "reports/office/uSheetTemplates.h"
#include "ui/uStringGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/printf.h>

namespace fs = std::filesystem;

namespace {

// The expected values below, such as five pairs and point 22 matched with 23, belong to this map
// and have to change together with it.
constexpr const char* ControlSurveySample = "2_2120_2026_mervaz.velm";

// The sample map opened and active, or the area's failure.
TMapDoc& OpenedSample(const TSelfTestSampleMap& sample, const TMainForm& form, const TAreaCheck& check) {
    // The dereference at the end relies on check not returning when its condition is false, so a
    // null map must be tested first.
    TMapDoc* doc = sample.Map();
    check(doc != nullptr, "a mintafájl nem nyitható meg");
    check(form.FActiveMap == doc, "a mintafájl nem lett aktív");
    return *doc;
}

// The window gets no Qt parent, so the returned pointer is its sole owner. It is given the address
// of doc and a callback holding form by reference, so it has to be destroyed before either of them
// goes away.
std::unique_ptr<TControlSurveyForm> ControlSurveyOn(TMainForm& form, TMapDoc& doc) {
    return std::make_unique<TControlSurveyForm>(nullptr, &doc, TShowObjectFn{},
                                                [&form](QObject*) { form.DocChanged(&form); });
}

// Overwrites the input fields with the InitCsParams values, so a check does not depend on
// parameters left by an earlier computation.
void ShowDefaultParams(TControlSurveyForm& cs) {
    TCsParams params;
    InitCsParams(params);
    cs.ShowParams(params);
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// Takes one window through defaults, computation, label writing, undo and pairing by point number.
// The steps build on each other: labels are written from the computed result, and the by-number
// run must find the same five pairs as the run by code.
void RunControlSurveySection(TMainForm& form) {
    const TAreaCheck check("ellenőrző mérés");
    check(MenuOfItem(form, "mnuControlSurvey") == "mnuCheckMenu" &&
              ItemActionName(form, "mnuControlSurvey") == "acControlSurvey",
          "menüpont");
    // The computations make their parameters the program's last-used ones.
    TPutBack lastParams([was = LastCsParams()] { LastCsParams() = was; });
    // Locals are destroyed in reverse order: the window declared further down goes first, then the
    // sample, and the last-used parameters are put back at the very end.
    TSelfTestSampleMap sample(form, ControlSurveySample);
    TMapDoc& doc = OpenedSample(sample, form, check);
    // Counted before the labels are written, so that the undo can be shown to leave neither an
    // extra nor a missing object.
    const size_t objects = doc.Objects.size();

    const auto cs = ControlSurveyOn(form, doc);
    ShowDefaultParams(*cs);
    check(Text(cs->edMeasCodeLo) == "2" && Text(cs->edMeasCodeHi) == "99" && Text(cs->edCtrlCodeLo) == "1" &&
              Text(cs->edCtrlCodeHi) == "1" && Text(cs->edSeparator) == ":" &&
              cs->chkDropCtrlLabels->isChecked(),
          "alapértékek");
    check(cs->Compute(), "számítás");
    check(cs->Result.Pairs.size() == 5, "öt pár");
    const TReportGrid* grid = cs->gridResult;
    // Row 1 still belongs to the heading, so the five pairs take rows 2 to 6. The last of them,
    // row 6, holds 22 in column 0 and its partner 23 in column 4, which puts the averages in row
    // 7.
    check(grid->columnCount() == 13 && CellText(grid, 8, 1) == "dY" && CellText(grid, 0, 6) == "22" &&
              CellText(grid, 4, 6) == "23",
          "a táblázat");
    check(Trim(CellText(grid, 0, 7)) == "Átlag: ∑d/n", "összesítő sor");
    check(cs->btnApply->isEnabled() && cs->pcMain->currentWidget() &&
              cs->pcMain->currentWidget()->objectName() == "tsResult",
          "Eredmény lap");

    TCsApplyCounts counts;
    cs->ApplyLabels(counts);
    // The measured points already carry number labels, so five are rewritten and none is created.
    // With the ":" separator the label of 22 becomes "22:23".
    check(counts.Modified == 5 && counts.Created == 0, "megírás: öt felirat");
    check(doc.UndoCaption() == "Ellenőrző mérés", "visszavonható lépés");
    const TTextEnt* label = FindNumberLabel(doc, doc.FindPointByNo("22"), nullptr);
    check(label && label->Text == "22:23", "a 22-es pont felirata");
    doc.Undo();
    // The label is looked up again, because a pointer obtained before the undo need not refer to
    // the object that is in the document now.
    label = FindNumberLabel(doc, doc.FindPointByNo("22"), nullptr);
    check(label && label->Text == "22" && doc.Objects.size() == objects, "visszavonás");

    check(!cs->chkCtrlByNo->isChecked() && cs->edCtrlCodeLo->isEnabled(), "pontszám szerint: alapból ki");
    cs->chkCtrlByNo->setChecked(true);
    check(!cs->edCtrlCodeLo->isEnabled() && !cs->edCtrlNoHi->isEnabled(),
          "pontszám szerint: letiltott mezők");
    // With the box ticked the measured code range may stay empty: the same five pairs must come
    // out and no point may be left unpaired.
    cs->edMeasCodeLo->clear();
    cs->edMeasCodeHi->clear();
    check(cs->Compute() && cs->Result.Pairs.size() == 5 && CellText(grid, 0, 6) == "22" &&
              CellText(grid, 4, 6) == "23" && cs->Result.Unpaired.empty(),
          "pontszám szerint: öt pár");
    // Brings back the code ranges cleared above as well as the unticked box, and the control code
    // field has to become editable again with it.
    ShowDefaultParams(*cs);
    check(!cs->chkCtrlByNo->isChecked() && cs->edCtrlCodeLo->isEnabled(),
          "pontszám szerint: visszakapcsolva");
}

// ---- the official forms

const char* const FactoryForms[] = {"megbizolevel.odt", "muszaki_leiras.odt", "meresi_jegyzokonyv.odt",
                                    "koordinata_jegyzek.odt", "gnss_jegyzokonyv.odt"};
// Contains accented letters, so comparing it after the commit also shows that the text passes
// unharmed from the grid to the document's metadata.
constexpr const char* SamplePrincipal = "Kovács Erzsébet";

std::string FactoryFormPath(const std::string& name) {
    return (fs::path(SheetFactoryTemplateFolder()) / name).string();
}

// Whether a handler is connected to the button's clicked signal.
bool HasClickHandler(const QAbstractButton* button) {
    // QObject::receivers is protected. Naming it through a derived class is allowed, and the
    // resulting member pointer has the type of a QObject member, so it can be applied to a button
    // that is not a TPeek. The signature in SIGNAL must match the signal exactly, or the count is
    // zero.
    struct TPeek : QObject {
        static int Receivers(const QObject* o) { return (o->*(&TPeek::receivers))(SIGNAL(clicked(bool))); }
    };
    return TPeek::Receivers(button) > 0;
}

std::string FileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

// The left edge of b at or right of a's right edge, in their common parent.
bool LeftToRight(const QWidget* a, const QWidget* b) {
    // geometry() is relative to the parent, so the positions compare only between siblings.
    // QRect::right() is left + width - 1: a button at 10 with width 80 ends at 89, and a neighbour
    // starting at 90 passes.
    return a->parentWidget() == b->parentWidget() && b->geometry().left() > a->geometry().right();
}

// The control-survey settings stored in the sample and the protocol button (steps up to the stored
// settings read back).
void CheckStoredControlSurvey(TMainForm& form, TMapDoc& doc, const TAreaCheck& check) {
    const auto cs = ControlSurveyOn(form, doc);
    // The window is not shown here, so the layout has to be activated by hand before the button
    // positions mean anything.
    if (QLayout* layout = cs->layout()) layout->activate();
    const bool sameRow = cs->btnSave->parentWidget() == cs->btnProtocol->parentWidget() &&
                         cs->btnSave->geometry().top() == cs->btnProtocol->geometry().top() &&
                         cs->btnClose->geometry().top() == cs->btnProtocol->geometry().top();
    check(sameRow && HasClickHandler(cs->btnProtocol) && LeftToRight(cs->btnSave, cs->btnProtocol) &&
              LeftToRight(cs->btnProtocol, cs->btnClose),
          "Jegyzőkönyv gomb");
    ShowDefaultParams(*cs);
    // The smaller radius drops one of the five pairs that the default radius finds, which shows
    // that the field takes part in the computation.
    cs->edRadius->setText("0.03");
    check(cs->Compute() && cs->Result.Pairs.size() == 4, "számítás 3 cm-es sugárral");
    // A copy of what the computation has just made the last-used parameters, hence with the 0.03
    // radius typed above.
    const TCsParams params = LastCsParams();
    check(cs->StoreParams(params) && doc.UndoCaption() == "Ellenőrző mérés beállításai" && doc.Modified,
          "a beállítások tárolása");
    // Storing equal settings again must return false and add no undo step. The caller depends on
    // this, since it takes the settings back with a single undo.
    const size_t steps = doc.UndoStack.size();
    check(!cs->StoreParams(params) && doc.UndoStack.size() == steps, "ismételt tárolás: nincs változás");
    // Read into a fresh record, so the values can come only from the document. The radius is
    // compared with a tolerance because it is a floating-point number, while the code limit is
    // text.
    TCsParams stored;
    check(LoadCsParams(&doc, stored) && std::abs(stored.Radius - 0.03) < 1e-9 && stored.MeasCode.Hi == "99",
          "a tárolt beállítások");
}

void CheckFormFills(TMapDoc& doc, const std::string& output, const TAreaCheck& check) {
    for (const char* name : FactoryForms) {
        // Removed before every fill, so that the existence test below cannot be satisfied by the
        // previous form's document.
        fs::remove(output);
        std::string error;
        TSheetFillResult result;
        MakeSheetDocument(error, &doc, FactoryFormPath(name), output, result, 0);
        check(error.empty() && fs::exists(output) && result.Pictures == 0 && result.Missing.empty(),
              fmt::sprintf("kitöltés: %s (%s; ismeretlen: %s)", name, error, result.Missing));
        // This form is expected to contain exactly one table, and its notes must not mention the
        // control survey. It is filled while the survey settings stored by the previous helper are
        // still in the map.
        if (std::string(name) == "gnss_jegyzokonyv.odt")
            check(result.Tables == 1 && !Contains(result.Notes, "Ellenőrző mérés"),
                  fmt::sprintf("GNSS jegyzőkönyv: %d táblázat; %s", result.Tables, result.Notes));
        else
            check(result.Tables == 0, std::string(name) + ": táblázat");
    }
    fs::remove(output);
}

bool IsListedOwnPlaceholder(const TSheetDataForm& sheet, const std::string& name) {
    const std::vector<std::string>& own = sheet.ExtraKeyNames();
    return std::find(own.begin(), own.end(), name) != own.end();
}

std::string CurrentKind(const TSheetDataForm& sheet) {
    // A negative row means that no template is selected, which gives an empty kind instead of
    // reading outside the model.
    const int row = sheet.gTemplates->CurrentDataRow();
    return row >= 0 ? sheet.gTemplates->Model()->Cell(row, 1) : std::string();
}

void CheckFormsWindow(TMainForm& form, TMapDoc& doc, const TAreaCheck& check) {
    const auto sheet = std::make_unique<TSheetDataForm>(nullptr);
    sheet->Prepare(&doc, nullptr, true, "gnss_jegyzokonyv.odt");
    sheet->show();
    // Lets Qt handle the pending show and layout events before the title, contents and visibility
    // are examined.
    SelfTestProcessMessages();
    const TStringGridModel* templates = sheet->gTemplates->Model();
    check(sheet->windowTitle() == "Nyomtatványok" && templates->ColCount() == 3 && templates->RowCount() >= 5,
          "ablak: nyomtatványok");
    for (int r = 0; r < templates->RowCount(); ++r)
        check(templates->Cell(r, 1) == "nyomtatvány", "ablak: csak nyomtatvány a listában");
    check(SameTextAscii(FileNameOf(sheet->SelectedTemplatePath()), "gnss_jegyzokonyv.odt") &&
              sheet->SelectedIsForm() && !sheet->gbPaper->isEnabled(),
          "ablak: a GNSS jegyzőkönyv előválasztva, a Lap tiltva");
    // The extra-values editor is shown exactly when the template has placeholders of its own. The
    // name of the table placeholder must not be offered there for typing.
    check(!IsListedOwnPlaceholder(*sheet, "ellenorzo_meres") &&
              sheet->vleExtra->isVisible() == !sheet->ExtraKeyNames().empty(),
          "ablak: a táblázat-helykitöltő nem saját helykitöltő");

    sheet->FillTemplateGrid(FactoryFormPath("megbizolevel.odt"));
    check(sheet->SelectedIsForm() && IsListedOwnPlaceholder(*sheet, "megbizo_nev") &&
              sheet->vleExtra->isVisible(),
          "ablak: a megbízólevél saját helykitöltői");
    SelfTestProcessMessages();
    check(HasClickHandler(sheet->btnOK) && sheet->btnCancel->text() == "Bezárás",
          "ablak: a Mentés után nyitva marad");

    const std::vector<std::string>& own = sheet->ExtraKeyNames();
    // The position in the key list doubles as the row in the editor. The name is known to be in
    // the list from the check after FillTemplateGrid, so the index stays within it.
    const int row = static_cast<int>(std::find(own.begin(), own.end(), "megbizo_nev") - own.begin());
    sheet->vleExtra->Model()->SetCell(row, 1, SamplePrincipal);
    std::string templatePath;
    TSheetPaper paper;
    // Committing a form must leave the paper width at 0 and write no paper entry to the metadata,
    // while the typed value is stored under the prefixed key in one undoable step. The window
    // stays open.
    const bool stored = sheet->CommitSheetData(templatePath, paper);
    check(stored && SameTextAscii(FileNameOf(templatePath), "megbizolevel.odt") && paper.Width == 0 &&
              doc.Meta.Value(std::string(SheetKeyPrefix) + "megbizo_nev") == SamplePrincipal &&
              doc.UndoCaption() == "Rajzlap adatai" && doc.Meta.Value(SheetPaperKey).empty() &&
              sheet->isVisible(),
          "ablak: az adatok rögzítése");
    // Takes back the step of the commit, so that the stored survey settings are again the newest
    // step for the caller's final undo.
    doc.Undo();
    form.SnapshotWindow(sheet.get(), "nyomtatvanyok");
    // "Bezárás" rejects: the window closes without a result.
    sheet->btnCancel->click();
    check(!sheet->isVisible() && sheet->result() == QDialog::Rejected, "ablak: a Mentés után nyitva marad");
}

void CheckSheetWindow(TMapDoc& doc, const TAreaCheck& check) {
    const auto sheet = std::make_unique<TSheetDataForm>(nullptr);
    sheet->Prepare(&doc, nullptr, false, "");
    sheet->FillTemplateGrid(FactoryFormPath("meresi_vazlat.odt"));
    check(SameTextAscii(FileNameOf(sheet->SelectedTemplatePath()), "meresi_vazlat.odt") &&
              !sheet->SelectedIsForm() && sheet->gbPaper->isEnabled() && CurrentKind(*sheet) == "rajzlap",
          "Rajzlap ablak: rajzlap");
    // Selecting a form in the same window has to switch the paper group off again, so the state
    // must follow the selection and not the mode given to Prepare.
    sheet->FillTemplateGrid(FactoryFormPath("koordinata_jegyzek.odt"));
    check(SameTextAscii(FileNameOf(sheet->SelectedTemplatePath()), "koordinata_jegyzek.odt") &&
              sheet->SelectedIsForm() && !sheet->gbPaper->isEnabled() && CurrentKind(*sheet) == "nyomtatvány",
          "Rajzlap ablak: nyomtatvány");
}

void RunFormsSection(TMainForm& form) {
    const TAreaCheck check("nyomtatványok");
    check(MenuPlaced(form, "mnuForms", "mnuFile", "acForms", "Fájl") &&
              MenuItemIndex(form, "mnuForms") == MenuItemIndex(form, "mnuPrint") + 1,
          "menüpont");
    for (const char* name : FactoryForms) {
        const std::string path = FactoryFormPath(name);
        check(fs::is_regular_file(path) && OdtTemplateIsForm(path) && !ReadOdtTitle(path).empty(),
              std::string("gyári nyomtatvány: ") + name);
    }
    check(!OdtTemplateIsForm(FactoryFormPath("meresi_vazlat.odt")), "a mérési vázlat rajzlap");

    TPutBack lastParams([was = LastCsParams()] { LastCsParams() = was; });
    // Storing the sheet data remembers the signers in the settings.
    TPutBack sheetSettings([was = AppSettings.Sheet] { AppSettings.Sheet = was; });
    const std::string output = (fs::path(SelfTestTempFolder()) / "velm_onteszt_nyomtatvany.odt").string();
    // Declared before the sample, so the file is removed after the map has been closed, also when
    // a check fails midway.
    TPutBack removeOutput([output] { fs::remove(output); });
    TSelfTestSampleMap sample(form, ControlSurveySample);
    TMapDoc* opened = sample.Map();
    check(opened != nullptr, "a mintafájl nem nyitható meg");
    TMapDoc& doc = *opened;
    TCsParams stored;
    // Without this precondition, reading settings back later would not prove that the window had
    // stored them.
    check(!LoadCsParams(&doc, stored), "a mintában nincs tárolt beállítás");

    CheckStoredControlSurvey(form, doc, check);
    CheckFormFills(doc, output, check);
    CheckFormsWindow(form, doc, check);
    CheckSheetWindow(doc, check);
    // One undo is enough because the helpers in between leave no step of their own. If one of them
    // did, this would take back that step and the settings would still load.
    doc.Undo();
    check(!LoadCsParams(&doc, stored), "visszavonás");
}

} // namespace

// Ties the two runners to their section numbers in the caller's table.
void InstallControlFormsSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 94, RunControlSurveySection);
    SetSectionBody(rows, 142, RunFormsSection);
}
