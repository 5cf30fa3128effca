/*
 * Distributes the changes of a work map over the original GML files and writes a change file for
 * each one that takes part. SourceList is the model behind the grid: source i is shown in grid row
 * i + 1, and the add, remove and run steps rely on that. A click on the run button goes through
 * RunAllowed, which asks its questions before any file is written, and then Run. Run pumps events
 * between files so that the same button can stop it; IsRunning and StopRequested carry that
 * between the nested handlers. Objects that found no file are left in Unplaced for the caller.
 */
#include "eing/fGmlDistribute.h"
#include "model/uErrors.h"

#include "eing/uGmlDistribute.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uChangeState.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "platform/uCommandWait.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uGuarded.h"
#include "ui/uWindowPos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <fmt/format.h>
#include <system_error>
#include <unordered_set>

namespace {

// Column numbers of the grid, in the order of the captions given to SetColumns. cNew to cWarnings
// must stay contiguous, because the loops that right-align the numbers run over that range.
constexpr int cSource = 0, cParcel = 1, cNew = 2, cModified = 3, cDeleted = 4, cNewPoint = 5, cErrors = 6,
              cWarnings = 7, cNote = 8;

// The error_code overload doesn't throw for a path that can't be queried; such a path, like a
// folder, counts as not existing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

QPushButton* Button(QWidget* parent, const char* caption, const char* name, const char* hint = nullptr) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (hint) b->setToolTip(hint);
    return b;
}

} // namespace

TGmlDistributeForm::TGmlDistributeForm(QWidget* parent) : QDialog(parent) {
    setObjectName("GmlDistributeForm");
    setWindowTitle("Szétosztás az adatszolgáltatásokra");
    resize(860, 440);
    SetDesignedSize(this, QSize(600, 320));

    lblInfo = new QLabel(
        "A munkatérkép változásai (új, módosított és törölt objektumok a kiinduló állapothoz képest) abba az "
        "eredeti GML-be kerülnek, amelynek változási területén vannak; az új objektumok a töréspontjaikkal "
        "együtt. Minden állományból változási állomány készül, ellenőrzéssel. A földrészlethatáron átnyúló "
        "objektumot előbb el kell metszeni (pl. Vektor › Metszés...).",
        this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);

    Grid = new TStringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColumns({"Eredeti GML", "Földrészlet", "Új", "Módosított", "Törölt", "Új pont", "Hiba", "Figy.",
                      "Megjegyzés"});
    for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetColKind(c, gcReadOnly);
    // One width for each of the nine columns; a new column needs an entry here and a higher loop
    // limit.
    const int widths[] = {200, 90, 44, 72, 52, 56, 44, 44, 220};
    for (int c = 0; c < 9; ++c) Grid->setColumnWidth(c, widths[c]);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);

    lblOutDir = new QLabel("Kimeneti mappa:", this);
    lblOutDir->setObjectName("lblOutDir");
    edOutDir = new QLineEdit(this);
    edOutDir->setObjectName("edOutDir");
    edOutDir->setToolTip("Ide kerülnek a változási állományok (<eredeti név>_valtozas.gml)");
    btnOutDir = Button(this, "...", "btnOutDir", "Mappa választása");
    lblChangeType = new QLabel("Változástípus:", this);
    lblChangeType->setObjectName("lblChangeType");
    cbChangeType = new QComboBox(this);
    cbChangeType->setObjectName("cbChangeType");
    cbChangeType->setToolTip("A közös térkép változástípusa (ugyanaz, mint az E-ING menü Változástípus "
                             "almenüje): ez kerül minden változási állományba, és a hozzá kötött ellenőrzési "
                             "szabályok csak ennél futnak");
    cbOnlySelected = new QCheckBox("Csak a kijelölt objektumok", this);
    cbOnlySelected->setObjectName("cbOnlySelected");
    cbOnlySelected->setToolTip(
        "Csak a munkatérkép kijelölt új és módosított objektumai kerülnek szét (törlés ekkor nem)");
    lblCands = new QLabel(this);
    lblCands->setObjectName("lblCands");
    btnAdd = Button(this, "Hozzáadás...", "btnAdd",
                    "Eredeti (adatszolgáltatási) GML állományok hozzáadása a listához");
    btnRemove = Button(this, "Eltávolítás", "btnRemove", "A kijelölt állományok eltávolítása a listából");
    btnRun = Button(this, "Szétosztás", "btnRun");
    btnRun->setDefault(true);
    btnClose = Button(this, "Bezárás", "btnClose");

    auto* options = new QGridLayout;
    options->addWidget(lblOutDir, 0, 0);
    options->addWidget(edOutDir, 0, 1);
    options->addWidget(btnOutDir, 0, 2);
    options->addWidget(lblChangeType, 1, 0);
    options->addWidget(cbChangeType, 1, 1, 1, 2);
    options->addWidget(cbOnlySelected, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnRemove);
    buttons->addWidget(lblCands, 1);
    buttons->addWidget(btnRun);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblInfo);
    main->addWidget(Grid, 1);
    main->addLayout(options);
    main->addLayout(buttons);

    connect(btnAdd, &QPushButton::clicked, this, Guarded(this, [this] { btnAddClick(); }));
    connect(btnRemove, &QPushButton::clicked, this, Guarded(this, [this] { btnRemoveClick(); }));
    connect(btnOutDir, &QPushButton::clicked, this, Guarded(this, [this] { btnOutDirClick(); }));
    connect(btnRun, &QPushButton::clicked, this, Guarded(this, [this] { btnRunClick(); }));
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(cbOnlySelected, &QCheckBox::toggled, this, Guarded(this, [this] { cbOnlySelectedChange(); }));
    connect(cbChangeType, &QComboBox::currentIndexChanged, this,
            Guarded(this, [this] { cbChangeTypeChange(); }));
    connect(Grid, &QTableWidget::itemSelectionChanged, this, [this] { GridSelection(); });
    CentreOnMainWindow(this);
}

// Also serves as the null test for Map and its template: code behind a true result uses both
// without checking again.
bool TGmlDistributeForm::HasChangeTypes() const {
    return Map && Map->Template && !Map->Template->ChangeTypes.empty();
}

// Adds a file unless the list has it under another case: after "Data/A.gml", "data/a.gml" is
// ignored and the first spelling stays. The paths are compared as text, so two different spellings
// of one folder count as two files.
void TGmlDistributeForm::AddSource(const std::string& path) {
    const std::string name = FoldCaseUnicode(path);
    for (const std::string& s : SourceList)
        if (FoldCaseUnicode(s) == name) return;
    SourceList.push_back(path);
}

// Resets the form for a map; sources, options and change types are taken from it. The signals of
// the check box and the combo are muted by Filling, since filling the combo would otherwise run
// cbChangeTypeChange and write a change type into the map. FillGrid and ShowCandidateCounts come
// last because they read the list and the check box set here.
void TGmlDistributeForm::Prepare(TMapDoc* map) {
    Map = map;
    SourceList.clear();
    if (Map)
        for (const std::string& s : MapGmlSources(*Map)) AddSource(s);
    edOutDir->setText(SourceList.empty() ? QString() : QString::fromStdString(FolderOf(SourceList.front())));
    Filling = true;
    const bool anySelected = Map && Map->SelectedCount() > 0;
    cbOnlySelected->setChecked(anySelected);
    cbOnlySelected->setEnabled(anySelected);
    // Kept because SetRunning disables the check box during a run and has to know afterwards
    // whether it may be enabled again.
    OnlySelectedEnabled = anySelected;
    cbChangeType->clear();
    cbChangeType->addItem("Nincs megadva", 0);
    int current = 0;
    if (HasChangeTypes()) {
        const TTemplate& t = *Map->Template;
        const std::string type = GetChangeType(*Map);
        for (int32_t i : SortedChangeTypeIndexes(t)) {
            // The entries are sorted, so the position in the combo isn't the index in ChangeTypes.
            // The item data holds the index plus one, leaving 0 for "Nincs megadva": index 2 is
            // stored as 3, and cbChangeTypeChange takes one off again.
            cbChangeType->addItem(QString::fromStdString(t.ChangeTypes[size_t(i)]->name), i + 1);
            // Remembers the position just added. If the map's type matches no entry, current stays
            // 0 and the combo shows "Nincs megadva".
            if (SameTextAscii(t.ChangeTypes[size_t(i)]->id, type)) current = cbChangeType->count() - 1;
        }
    }
    cbChangeType->setCurrentIndex(current);
    cbChangeType->setEnabled(HasChangeTypes());
    lblChangeType->setEnabled(HasChangeTypes());
    Filling = false;
    FillGrid();
    ShowCandidateCounts();
}

// Rebuilds the grid from SourceList and wipes the results of an earlier run, which would no longer
// belong to the rows after an addition or removal. The row count includes the header, so an empty
// list leaves 1.
void TGmlDistributeForm::FillGrid() {
    Grid->SetRowCount(int(SourceList.size()) + 1);
    for (size_t i = 0; i < SourceList.size(); ++i) {
        const int row = int(i) + 1;
        for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetCell(c, row, "");
        Grid->SetCell(cSource, row, FileNameOf(SourceList[i]));
        if (!FileExists(SourceList[i])) Grid->SetCell(cNote, row, "nem található");
        // item() counts data rows from 0, unlike SetCell, and returns null for a cell without an
        // item, hence the test.
        for (int c = cNew; c <= cWarnings; ++c)
            if (QTableWidgetItem* it = Grid->item(row - 1, c))
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Tests IsRunning as well, because Run calls this after SetRunning and the button must not
    // come back to life during the run.
    btnRemove->setEnabled(!SourceList.empty() && !IsRunning);
}

void TGmlDistributeForm::ShowCandidateCounts() {
    if (!Map) return;
    // A short-lived distributor built with the same arguments as the one in Run, so the label
    // counts the changes by the same selection rule.
    const TGmlDistributor dist(*Map, cbOnlySelected->isChecked());
    lblCands->setText(QString::fromStdString(
        fmt::format("Szétosztandó változás: {} új, {} módosított, {} törölt", dist.CountOf(dkNew),
                    dist.CountOf(dkModified), dist.CountOf(dkDeleted))));
}

void TGmlDistributeForm::btnAddClick() {
    TFileDialogRequest r;
    r.Name = "OpenDlg";
    r.Title = "Eredeti GML állományok";
    r.Filter = "E-ING GML, adatszolgáltatás (*.gml;*.zip;*.asice)|*.gml;*.zip;*.asice|Minden fájl|*.*";
    r.Multiple = true;
    if (!SourceList.empty()) r.Folder = FolderOf(SourceList.front());
    int32_t filter = 0;
    const std::vector<std::string> files = AskFileNames(this, r, filter);
    // An empty result leaves the list, the folder and the results in the grid untouched.
    if (files.empty()) return;
    for (const std::string& f : files) AddSource(f);
    // The output folder follows the added files just when it is blank; a folder already entered is
    // kept.
    if (Trim(edOutDir->text().toStdString()).empty())
        edOutDir->setText(QString::fromStdString(FolderOf(files.front())));
    FillGrid();
}

// Removes the selected files together with the current row, even if that one isn't selected. The
// indexes are collected first and the kept files copied to a new list in their old order, so no
// index shifts during the removal. With four files and rows 0 and 2 marked, the second and the
// fourth stay.
void TGmlDistributeForm::btnRemoveClick() {
    std::unordered_set<int> rows;
    for (const QModelIndex& i : Grid->selectionModel()->selectedRows()) rows.insert(i.row());
    // Row() counts from 1 past the header, while the model's rows count from 0, so one is taken
    // off to match the indexes of SourceList.
    if (Grid->Row() > 0) rows.insert(Grid->Row() - 1);
    std::vector<std::string> kept;
    for (size_t i = 0; i < SourceList.size(); ++i)
        if (!rows.contains(int(i))) kept.push_back(SourceList[i]);
    SourceList = std::move(kept);
    FillGrid();
    if (!SourceList.empty()) Grid->SetRow(int(SourceList.size()));
}

void TGmlDistributeForm::btnOutDirClick() {
    TFileDialogRequest r;
    r.Name = "DirDlg";
    r.Title = "Kimeneti mappa";
    r.PickFolder = true;
    r.Folder = Trim(edOutDir->text().toStdString());
    int32_t filter = 0;
    const std::vector<std::string> chosen = AskFileNames(this, r, filter);
    if (!chosen.empty()) edOutDir->setText(QString::fromStdString(chosen.front()));
}

void TGmlDistributeForm::cbOnlySelectedChange() {
    if (!Filling) ShowCandidateCounts();
}

void TGmlDistributeForm::cbChangeTypeChange() {
    if (Filling || !Map || cbChangeType->currentIndex() < 0) return;
    const int def = cbChangeType->currentData().toInt();
    // A positive value can come only from an entry added in Prepare under HasChangeTypes, so the
    // template exists here. Zero gives an empty id, which stands for no change type.
    const std::string id = def > 0 ? Map->Template->ChangeTypes[size_t(def - 1)]->id : std::string();
    // The callback runs only when SetChangeType returns true, so choosing an entry without effect
    // doesn't report a change of the map.
    if (SetChangeType(*Map, id) && OnDocChanged) OnDocChanged();
}

// The cell shows the bare file name; the tooltip gives the full path, which tells apart files of
// the same name from different folders.
void TGmlDistributeForm::GridSelection() {
    const int row = Grid->Row();
    Grid->setToolTip(row > 0 && row <= int(SourceList.size())
                         ? QString::fromStdString(SourceList[size_t(row - 1)])
                         : QString());
}

// During a run, closing the window becomes a stop request: Run is still on the call stack, below
// the event being handled, and goes on using the form. The window stays open after the stop and
// can then be closed.
void TGmlDistributeForm::closeEvent(QCloseEvent* event) {
    if (IsRunning) {
        StopRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Covers the Esc key and the close button in the same way as closeEvent covers the window frame.
void TGmlDistributeForm::reject() {
    if (IsRunning) {
        StopRequested = true;
        return;
    }
    QDialog::reject();
}

// Switches the window between editing and running. btnRun stays enabled, since it is the stop
// button during a run. The list buttons must be disabled: Run holds a reference into SourceList
// while it pumps events, and adding or removing a file then would invalidate it. When the run
// ends, each control returns only if its own condition holds, such as a non-empty list for
// btnRemove.
void TGmlDistributeForm::SetRunning(bool running) {
    IsRunning = running;
    btnRun->setText(running ? "Leállítás" : "Szétosztás");
    btnAdd->setEnabled(!running);
    btnClose->setEnabled(!running);
    edOutDir->setEnabled(!running);
    btnOutDir->setEnabled(!running);
    btnRemove->setEnabled(!running && !SourceList.empty());
    cbChangeType->setEnabled(!running && HasChangeTypes());
    cbOnlySelected->setEnabled(!running && OnlySelectedEnabled);
}

// Asks and checks what could stop the run, in order: XSD versions, missing change type, clashing
// output names, files to be overwritten, and the output folder. The folder comes last, so a
// refusal at an earlier question leaves the disk as it was. Map must not be null, which
// btnRunClick has tested.
bool TGmlDistributeForm::RunAllowed(const std::vector<std::string>& existing, const std::string& outDir) {
    std::string report;
    if (!CheckGmlXsdVersions(*Map, existing, report)) {
        MessageDlg(this, "A munkatérkép és az állományok XSD-verziója nem azonos:\r\n" + report, mtError,
                   mbOK);
        return false;
    }
    if (HasChangeTypes() && !Map->Template->ChangeTypeByName(GetChangeType(*Map)) &&
        MessageDlg(this,
                   "Nincs megadva változástípus, így a változástípusonkénti szerkesztési szabályok nem "
                   "ellenőrződnek. Szétosztja mégis?",
                   mtWarning, mbYes | mbNo) != mrYes)
        return false;
    std::unordered_set<std::string> names;
    std::vector<std::string> present;
    for (const std::string& s : existing) {
        std::string out;
        try {
            out = ChangeFileName(s, outDir);
        } catch (const EVelmError&) {
            continue; // marked in its row by the run
        }
        const std::string name = FileNameOf(out);
        // The outputs share one folder, so two sources of the same name from different folders
        // would write the same file, the second over the first. The names are compared without
        // regard to case, because some file systems treat them as equal.
        if (!names.insert(FoldCaseUnicode(name)).second) {
            MessageDlg(
                this,
                "Két állomány azonos nevű változási állományt adna, ezért nem osztható szét egyszerre: " +
                    name,
                mtWarning, mbOK);
            return false;
        }
        if (FileExists(out)) present.push_back(name);
    }
    if (!present.empty()) {
        std::string text = "Már létező változási állományok felülíródnak:";
        // At most five names are listed to keep the message short; with seven existing files, five
        // are named and the last line gives the total of 7.
        for (size_t i = 0; i < present.size() && i < 5; ++i) text += "\r\n" + present[i];
        if (present.size() > 5) text += fmt::format("\r\n... (összesen {})", present.size());
        if (MessageDlg(this, text, mtConfirmation, mbOK | mbCancel) != mrOK) return false;
    }
    std::string folderError;
    if (!EnsureFolder(outDir, folderError)) {
        MessageDlg(this, "A kimeneti mappa nem használható: " + folderError, mtError, mbOK);
        return false;
    }
    return true;
}

void TGmlDistributeForm::btnRunClick() {
    // This click arrives from processEvents inside Run, so it just sets the flag and returns to
    // the loop.
    if (IsRunning) {
        StopRequested = true;
        return;
    }
    if (!Map) return;
    const std::string outDir = Trim(edOutDir->text().toStdString());
    if (outDir.empty()) {
        MessageDlg(this, "Adja meg a kimeneti mappát.", mtWarning, mbOK);
        return;
    }
    std::vector<std::string> existing;
    // Missing files stay in the list with their note in the grid; Run skips them by the same test.
    // They are left out here so that the checks cover just the files that can be read.
    for (const std::string& s : SourceList)
        if (FileExists(s)) existing.push_back(s);
    if (existing.empty()) {
        MessageDlg(this, "Nincs elérhető eredeti GML állomány a listában (Hozzáadás...).", mtWarning, mbOK);
        return;
    }
    if (!RunAllowed(existing, outDir)) return;
    Run(outDir);
}

// Writes the change files one by one and reports the outcome. RunAllowed must have passed, since
// existing outputs aren't asked about again here.
void TGmlDistributeForm::Run(const std::string& outDir) {
    // One distributor serves the whole run, because it is asked after the loop which objects were
    // left without a file. The check box is read once, so the choice holds for every file.
    TGmlDistributor dist(*Map, cbOnlySelected->isChecked());
    if (dist.Count() == 0) {
        MessageDlg(this,
                   "A munkatérképen nincs szétosztandó változás (új, módosított vagy törölt objektum E-ING "
                   "rétegen).",
                   mtInformation, mbOK);
        return;
    }
    StopRequested = false;
    SetRunning(true);
    // Clears the results of the last run, so rows not reached after a stop don't show old numbers.
    FillGrid();
    int32_t produced = 0, failed = 0, withErrors = 0;
    // However the loop ends, the window is usable again before anything is reported.
    struct TRestore {
        TGmlDistributeForm* Form;
        ~TRestore() { Form->SetRunning(false); }
    };
    {
        // The inner block ends before the report is put together, so the destructor has already
        // reset the buttons when the message box opens, also if an exception leaves the loop.
        TRestore restore{this};
        // The loop lets events through for its stop button; the timers that open maps wait for it.
        const TCommandWait writing(cwSave);
        // The stop flag is tested between files only: a file that has been started is finished,
        // and its row is filled in.
        for (size_t i = 0; i < SourceList.size() && !StopRequested; ++i) {
            const std::string& source = SourceList[i];
            if (!FileExists(source)) continue;
            const int row = int(i) + 1;
            Grid->SetRow(row);
            Grid->SetCell(cNote, row, "feldolgozás...");
            // Lets the note be painted before the long step and gives a waiting click on the stop
            // button its chance.
            QApplication::processEvents();
            std::string out;
            try {
                // A source whose output name can't be formed is marked and counted, and the loop
                // goes on with the next one. RunAllowed passes over the same error so that the row
                // can show it here.
                out = ChangeFileName(source, outDir);
            } catch (const EVelmError& e) {
                Grid->SetCell(cNote, row, std::string("hiba: ") + ExceptionText(e));
                ++failed;
                continue;
            }
            TDistFileResult r;
            DistributeToFile(dist, r, source, out);
            Grid->SetCell(cParcel, row, r.ParcelHrsz);
            Grid->SetCell(cNew, row, IntToStr(r.NewCount));
            Grid->SetCell(cModified, row, IntToStr(r.ModifiedCount));
            Grid->SetCell(cDeleted, row, IntToStr(r.DeletedCount));
            Grid->SetCell(cNewPoint, row, IntToStr(r.NewPointCount));
            // An empty OutFile means that no change file came out of this source. The error and
            // warning cells then stay blank instead of showing 0, which would look like a check
            // without findings.
            if (!r.OutFile.empty()) {
                ++produced;
                Grid->SetCell(cErrors, row, IntToStr(r.Errors));
                Grid->SetCell(cWarnings, row, IntToStr(r.Warnings));
                if (r.Errors > 0) ++withErrors;
            }
            // A note from the distribution takes precedence; without one, the cell names the file
            // written.
            Grid->SetCell(cNote, row, !r.Note.empty() ? r.Note : FileNameOf(r.OutFile));
            for (int c = cNew; c <= cWarnings; ++c)
                if (QTableWidgetItem* it = Grid->item(row - 1, c))
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QApplication::processEvents();
        }
    }
    const bool stopped = StopRequested;
    // After a stop, the files not reached might have taken the remaining objects, so calling them
    // unplaced would mislead. The list is emptied, which also drops its line from the report.
    Unplaced = stopped ? TIdArray() : dist.UnplacedObjects();
    int32_t crossing = 0;
    for (int32_t id : Unplaced)
        if (dist.Crosses(Map->FindById(id))) ++crossing;
    std::string text =
        fmt::format("{}{} változási állomány készült ({}).", stopped ? "Leállítva. " : "", produced, outDir);
    bool more = false;
    // Adds a line to the report for a positive count and notes that something needs attention.
    // With no failed file and 2 with errors, one line is added and the message appears as a
    // warning; with all counts zero it stays plain information.
    const auto line = [&](int32_t n, const std::string& s) {
        if (n <= 0) return;
        text += "\r\n" + s;
        more = true;
    };
    line(failed,
         fmt::format("{} állomány nem dolgozható fel (hibás csomag, lásd a Megjegyzés oszlopot).", failed));
    line(withErrors,
         fmt::format("{} állomány ellenőrzése hibát talált (Hiba oszlop): nyissa meg az eredeti GML-t, "
                     "és nézze meg az Ellenőrzés ablakban.",
                     withErrors));
    line(int32_t(Unplaced.size()),
         fmt::format("{} új / módosított objektum egyik állományba sem került (ebből {} földrészlethatáron "
                     "átnyúlik); a munkatérképen kijelölve.",
                     Unplaced.size(), crossing));
    // Left out after a stop for the same reason as the unplaced objects.
    if (!stopped) {
        const int32_t deleted = dist.UnplacedDeletedCount();
        line(deleted, fmt::format("{} törölt objektum egyik állományba sem került (nem az adatszolgáltatások "
                                  "földrészletein volt, vagy átnyúlik).",
                                  deleted));
    }
    MessageDlg(this, text, more ? mtWarning : mtInformation, mbOK);
}

// The list is cleared first, so a null map returns it empty. The dialog stays open after a run and
// can run again; the caller gets the list as the form holds it at closing. The callback is set
// before Prepare, which doesn't trigger it because Filling is on while the combo is filled.
void ShowGmlDistributeDialog(TMapDoc* map, const std::function<void()>& onDocChanged, TIdArray& unplaced) {
    unplaced.clear();
    if (!map) return;
    TGmlDistributeForm form(ToolWindowOwner());
    form.OnDocChanged = onDocChanged;
    form.Prepare(map);
    ExecModal(form);
    unplaced = form.Unplaced;
}
