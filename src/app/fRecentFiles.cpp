/*
 * Lists the stored recent files that can be reached right now and lets the user open or forget
 * several at once. FillList rebuilds FPaths and the grid together from AppSettings.RecentFiles, so
 * data row i of the grid is FPaths[i]; the other methods turn grid rows into paths by that index.
 * Removing entries changes the stored list, saves it and fills again, while opening only closes
 * the dialog with accept. ChooseRecentFiles runs the form modally and reads the selection after it
 * has closed.
 */
#include "app/fRecentFiles.h"

#include "model/uDiskCall.h"
#include "platform/uAppSettings.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uStringGrid.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {
const char* const InfoText = "A legutóbb megnyitott / mentett fájlok (a nem elérhetők nem látszanak; több is "
                             "kijelölhető):";
const char* const EmptyText = "Nincs elérhető korábbi fájl.";
} // namespace

TRecentFilesForm::TRecentFilesForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TRecentFilesForm");
    setWindowTitle("Előzmények");
    SetDesignedSize(this, QSize(420, 220));
    resize(680, 360);
    auto* column = new QVBoxLayout(this);
    lblInfo = Named(new QLabel(InfoText, this), "lblInfo");
    lblInfo->setWordWrap(true);
    column->addWidget(lblInfo);
    Grid = Named(new TStringGridView(this), "Grid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout();
    btnRemove = Named(new QPushButton("Eltávolítás a listából", this), "btnRemove");
    btnRemove->setToolTip("A kijelölt fájlok lekerülnek a listáról (maguk a fájlok megmaradnak)");
    btnOpen = Named(new QPushButton("Megnyitás", this), "btnOpen");
    btnOpen->setDefault(true);
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    buttons->addWidget(btnRemove);
    buttons->addStretch(1);
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);
    connect(btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
    connect(btnOpen, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { GridDblClick(i); });
    FillList();
    // FillList has already set the tooltip itself, so connecting only after it loses nothing; from
    // here on a change of the current row refreshes it.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { GridSelection(); });
}

// Entries left out here stay in AppSettings.RecentFiles and show up again once the file can be
// found.
void TRecentFilesForm::FillList() {
    FPaths.clear();
    std::vector<TGridCells> rows;
    for (const std::string& path : AppSettings.RecentFiles) {
        // A file whose disk does not answer soon (a file server that stopped) is not reachable now:
        // the list does not wait for it.
        TDiskLook look;
        if (!LookWithin(path, DiskLookMs, look) || !look.Found || !S_ISREG(look.State.st_mode)) continue;
        FPaths.push_back(path);
        // Trailing slashes are cut, but a lone "/" stays: for "/a.txt" the folder is "/" and
        // size() > 1 ends the loop.
        std::string folder = std::filesystem::path(path).parent_path().string();
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        const QDateTime modified = QDateTime::fromSecsSinceEpoch(look.State.st_mtim.tv_sec);
        rows.push_back({std::filesystem::path(path).filename().string(), folder,
                        modified.toString("yyyy.MM.dd. hh:mm").toStdString()});
    }
    Grid->Model()->Reset({"Fájl", "Mappa", "Módosítva"}, std::move(rows));
    Grid->clearSelection();
    if (!FPaths.empty()) Grid->SetCurrentDataRow(0);
    const bool any = !FPaths.empty();
    btnOpen->setEnabled(any);
    btnRemove->setEnabled(any);
    lblInfo->setText(any ? InfoText : EmptyText);
    GridSelection();
}

// Empty when no row is current (row below 0) or the row has no entry in FPaths; callers test for
// the empty string instead of the row.
std::string TRecentFilesForm::CurrentPath() const {
    const int row = Grid->CurrentDataRow();
    return row >= 0 && row < static_cast<int>(FPaths.size()) ? FPaths[static_cast<size_t>(row)]
                                                             : std::string();
}

std::vector<std::string> TRecentFilesForm::SelectedPaths() const {
    std::vector<std::string> paths;
    for (int row : Grid->SelectedDataRows())
        if (row < static_cast<int>(FPaths.size())) paths.push_back(FPaths[static_cast<size_t>(row)]);
    if (paths.empty() && !CurrentPath().empty()) paths.push_back(CurrentPath());
    return paths;
}

void TRecentFilesForm::btnRemoveClick() {
    // Taken before FillList, which puts the current row back to 0. With 5 rows and the last one
    // (4) removed, 4 remain and min(4, 3) selects row 3; a row of -1 becomes 0.
    const int row = Grid->CurrentDataRow();
    for (const std::string& path : SelectedPaths()) RemoveRecentFile(path);
    // As every change of the list: written at once, so a logout does not bring the entries back.
    SaveSettingsOrTell();
    FillList();
    if (!FPaths.empty())
        Grid->SetCurrentDataRow(std::min(std::max(row, 0), static_cast<int>(FPaths.size()) - 1));
}

void TRecentFilesForm::GridDblClick(const QModelIndex& index) {
    // Only a double click on the current row, and one that has a path, reaches accept; otherwise
    // the dialog stays open.
    if (!index.isValid() || index.row() != Grid->CurrentDataRow() || CurrentPath().empty()) return;
    Grid->SetCurrentDataRow(index.row()); // only this row stays selected
    accept();
}

void TRecentFilesForm::GridSelection() {
    Grid->setToolTip(Q(CurrentPath()));
}

bool ChooseRecentFiles(std::vector<std::string>& files) {
    // Cleared first, so a cancelled dialog leaves files empty rather than with the caller's
    // earlier content.
    files.clear();
    TRecentFilesForm form(ToolWindowOwner());
    if (ExecModal(form) != mrOK) return false;
    files = form.SelectedPaths();
    return !files.empty();
}
