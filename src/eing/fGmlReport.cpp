/*
 * Builds the modal window that shows what an import brought into a map and lets the user act on
 * the problem objects. Refresh is the centre: it derives the report from the document, turns it
 * into a layer table and a filtered issue table, and fills one grid from each. A row of the issue
 * grid leads through IssueRows to an entry of FReport.Issues, and select, locate and delete go
 * that way. The callbacks have to be set before Prepare, because the button states depend on them.
 * A deletion changes the document and ends in another Refresh.
 */
#include "eing/fGmlReport.h"

#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uObjectCopy.h"
#include "model/uText.h"
#include "platform/uClipboard.h"
#include "reports/fReportWindow.h"
#include "reports/uReportPaint.h"
#include "reports/uReportTable.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uWindowPos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <fmt/format.h>

TGmlReportForm::TGmlReportForm(QWidget* parent) : QDialog(parent) {
    setObjectName("GmlReportForm");
    setWindowTitle("Import összesítő");
    resize(820, 480);
    SetDesignedSize(this, QSize(600, 300));
    lblSummary = new QLabel(this);
    lblSummary->setObjectName("lblSummary");
    lblSummary->setWordWrap(true);
    lblSummary->setTextFormat(Qt::PlainText);
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");

    tsLayers = new QWidget;
    tsLayers->setObjectName("tsLayers");
    gridLayers = NewReportGrid(tsLayers, "gridLayers");
    gridLayers->setToolTip("A betöltött objektumok száma rétegenként és típusonként");
    (new QVBoxLayout(tsLayers))->addWidget(gridLayers);

    tsIssues = new QWidget;
    tsIssues->setObjectName("tsIssues");
    lblFilter = new QLabel("Tételek:", tsIssues);
    lblFilter->setObjectName("lblFilter");
    cbFilter = new QComboBox(tsIssues);
    cbFilter->setObjectName("cbFilter");
    cbFilter->addItems({"Minden tétel", "Duplikátumok", "Árva részletpontok"});
    cbFilter->setToolTip(
        "Duplikátum: a rétegén azonos típusú és geometriájú korábbi objektum párja (pl. egy "
        "helyre eső részletpont). Árva részletpont: egyetlen vonallánc vagy poligon töréspontjai "
        "között sem szerepel");
    btnAllRows =
        ReportButton(tsIssues, "btnAllRows", "Összes sor",
                     "A táblázat minden sorának kijelölése (Ctrl+A); több sor a Shift billentyűvel vagy "
                     "húzással jelölhető ki");
    btnSelect = ReportButton(tsIssues, "btnSelect", "Kijelölés a térképen",
                             "A kijelölt sorok objektumai lesznek a térkép kijelölése; az ablak bezárul");
    btnDelete =
        ReportButton(tsIssues, "btnDelete", "Törlés...",
                     "A kijelölt sorok objektumainak törlése a térképről és a kiinduló állapotból (nem "
                     "számít változásnak). A töréspontként használt pont és a zárolt réteg objektuma "
                     "megmarad");
    gridIssues = NewReportGrid(tsIssues, "gridIssues");
    gridIssues->setToolTip("Dupla kattintás: a térkép az objektumra közelít");
    gridIssues->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* filterBar = new QHBoxLayout;
    filterBar->addWidget(lblFilter);
    filterBar->addWidget(cbFilter);
    filterBar->addWidget(btnAllRows);
    filterBar->addWidget(btnSelect);
    filterBar->addWidget(btnDelete);
    filterBar->addStretch(1);
    auto* issuesBox = new QVBoxLayout(tsIssues);
    issuesBox->addLayout(filterBar);
    issuesBox->addWidget(gridIssues);

    tsMessages = new QWidget;
    tsMessages->setObjectName("tsMessages");
    memMessages = new QPlainTextEdit(tsMessages);
    memMessages->setObjectName("memMessages");
    memMessages->setReadOnly(true);
    memMessages->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(tsMessages))->addWidget(memMessages);

    Pages->addTab(tsLayers, "Rétegek");
    Pages->addTab(tsIssues, "Duplikátumok, árva pontok (0)");
    Pages->addTab(tsMessages, "Üzenetek");

    btnCopy =
        ReportButton(this, "btnCopy", "Másolás",
                     "A látható táblázat a vágólapra (táblázatkezelőbe, szövegszerkesztőbe illeszthető)");
    btnSave = ReportButton(this, "btnSave", "Mentés CSV-be...", "A látható táblázat mentése CSV fájlba");
    btnClose = ReportButton(this, "btnClose", "Bezárás", nullptr);
    btnClose->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnSave);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblSummary);
    main->addWidget(Pages, 1);
    main->addLayout(buttons);

    // Connected only once all widgets exist: adding the first tab already changes the current
    // page, and PagesChange would then reach UpdateButtons before btnCopy and btnSave were
    // created.
    connect(Pages, &QTabWidget::currentChanged, this, [this] { PagesChange(); });
    connect(cbFilter, &QComboBox::currentIndexChanged, this, [this] { cbFilterChange(); });
    connect(btnAllRows, &QPushButton::clicked, this, [this] { btnAllRowsClick(); });
    connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelectClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopyClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridIssues, &TReportGrid::cellDoubleClicked, this, [this] { gridIssuesDblClick(); });
    // Only the two grids are watched, so memMessages keeps its own Ctrl+C, which copies the
    // selected text.
    gridLayers->installEventFilter(this);
    gridIssues->installEventFilter(this);
    CentreOnMainWindow(this);
}

// Defined here because the header only forward-declares TReportTable, and the unique_ptr members
// need the complete type to destroy their tables.
TGmlReportForm::~TGmlReportForm() = default;

void TGmlReportForm::Prepare(TMapDoc* doc, int32_t first, const std::string& importText,
                             const std::string& messages) {
    Doc = doc;
    First = first;
    ImportText = importText;
    memMessages->setPlainText(QString::fromStdString(messages));
    // The messages page is hidden when the text is empty or only blanks.
    Pages->setTabVisible(Pages->indexOf(tsMessages), !Trim(messages).empty());
    Refresh();
    // Must follow Refresh, which fills FReport: the window opens on the issues if there are any,
    // otherwise on the layers.
    Pages->setCurrentWidget(FReport.Issues.empty() ? tsLayers : tsIssues);
    // Refresh returns early without a document, so the button states are set here in that case
    // too.
    UpdateButtons();
}

// Recomputes everything from the document, so it serves the first display, a filter change and the
// time after a deletion alike. Issue indexes taken before the call must not be used after it,
// since FReport and IssueRows are both replaced.
void TGmlReportForm::Refresh() {
    if (!Doc) return;
    FReport = BuildGmlReport(*Doc, First);
    LayerTable = GmlLayerTable(*Doc, FReport);
    // The position in cbFilter is passed on as the filter, so the order of its entries matters: 0
    // all, 1 duplicates, 2 orphan points. No selection (-1) counts as 0. IssueRows is refilled to
    // match the rows of the new table.
    IssueTable = GmlIssueTable(*Doc, FReport, std::max(cbFilter->currentIndex(), 0), IssueRows);
    FillGridFromReport(gridLayers, LayerTable.get());
    FillGridFromReport(gridIssues, IssueTable.get());
    // Row 0 of the grid is not a data row, so the first issue sits in row 1.
    if (gridIssues->rowCount() > 1) gridIssues->setCurrentCell(1, 0);
    const std::string summary = GmlReportSummary(FReport);
    lblSummary->setText(QString::fromStdString(ImportText.empty() ? summary : ImportText + "\n" + summary));
    // The tab shows the number of all issues, whatever the filter leaves visible.
    Pages->setTabText(
        Pages->indexOf(tsIssues),
        QString::fromStdString(fmt::format("Duplikátumok, árva pontok ({})", FReport.Issues.size())));
    UpdateButtons();
}

const TReportTable* TGmlReportForm::VisibleTable() const {
    if (Pages->currentWidget() == tsLayers) return LayerTable.get();
    if (Pages->currentWidget() == tsIssues) return IssueTable.get();
    return nullptr;
}

// The issue buttons follow IssueRows, the filtered list: a filter without hits disables them even
// if the report holds other issues. Copy stays enabled on each page because the messages page has
// text to copy, while saving needs a table.
void TGmlReportForm::UpdateButtons() {
    const bool any = !IssueRows.empty();
    btnAllRows->setEnabled(any);
    btnDelete->setEnabled(any);
    btnSelect->setEnabled(any && OnSelect != nullptr);
    btnCopy->setEnabled(true);
    btnSave->setEnabled(VisibleTable() != nullptr);
}

// Marks the rows in a bool per grid row first, because the selection can consist of several ranges
// in any order. The marks drop repeats and give ascending rows.
std::vector<int32_t> TGmlReportForm::SelectedIssueRows() const {
    std::vector<bool> picked(static_cast<size_t>(gridIssues->rowCount()), false);
    for (const QItemSelectionRange& r : gridIssues->selectionModel()->selection())
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (row >= 0 && row < static_cast<int>(picked.size())) picked[static_cast<size_t>(row)] = true;
    std::vector<int32_t> issues;
    // Grid row n belongs to IssueRows[n - 1]; row 0 is left out. With rows 3 and 1 selected the
    // result is IssueRows[0], IssueRows[2].
    for (size_t row = 1; row < picked.size(); ++row)
        if (picked[row] && row - 1 < IssueRows.size()) issues.push_back(IssueRows[row - 1]);
    return issues;
}

// The ids serve only to detect an empty case and to give the count in the question; the deletion
// itself works from the issue indexes. With Quiet set, neither the message nor the question
// appears and the deletion goes ahead at once.
void TGmlReportForm::DeleteSelected() {
    if (!Doc) return;
    const std::vector<int32_t> issues = SelectedIssueRows();
    const TIdArray ids = IssueObjectIds(*Doc, FReport, issues, true);
    if (ids.empty()) {
        if (!Quiet)
            MessageDlg(
                this,
                "A kijelölt sorok között nincs törölhető objektum (töréspontként használt pont vagy zárolt "
                "réteg).",
                mtInformation, mbOK);
        return;
    }
    if (!Quiet &&
        AskButtons(this, "Törlés",
                   fmt::format("{} objektum törlődik a térképről. A törlés nem számít változásnak: az "
                               "objektumok a kiinduló állapotból is kikerülnek, mintha be sem lettek "
                               "volna olvasva. Folytatja?",
                               ids.size()),
                   {"&Igen", "&Nem"}, 1) != 0)
        return;
    // The undo step is recorded before the document changes.
    Doc->PushUndo("GML import: duplikátumok, árva pontok törlése", true);
    // Adds up over several deletions in one session; ShowGmlReportDialog derives its result from
    // this sum.
    Deleted += DeleteIssueObjects(*Doc, FReport, issues);
    if (OnDeleted) OnDeleted();
    // The report still lists the deleted objects until it is rebuilt.
    Refresh();
}

// Selects through the model from row 1 to the last cell, so that row 0 stays out of the selection.
// A grid with fewer than 2 rows has no data row and is left alone.
void TGmlReportForm::btnAllRowsClick() {
    if (gridIssues->rowCount() < 2) return;
    gridIssues->clearSelection();
    QAbstractItemModel* m = gridIssues->model();
    gridIssues->selectionModel()->select(
        QItemSelection(m->index(1, 0), m->index(gridIssues->rowCount() - 1, gridIssues->columnCount() - 1)),
        QItemSelectionModel::Select);
}

// Unlike DeleteSelected, this asks for the ids with the last argument false. The window closes
// only if there was something to hand over; otherwise it stays open.
void TGmlReportForm::btnSelectClick() {
    if (!Doc) return;
    const TIdArray ids = IssueObjectIds(*Doc, FReport, SelectedIssueRows(), false);
    if (ids.empty() || !OnSelect) return;
    OnSelect(ids);
    accept();
}

void TGmlReportForm::btnCopyClick() {
    if (const TReportTable* t = VisibleTable())
        CopyReportToClipboard(*t);
    else
        ClipboardSetTextVerified(memMessages->toPlainText().toStdString());
}

void TGmlReportForm::btnSaveClick() {
    const TReportTable* t = VisibleTable();
    if (!t) return;
    TFileDialogRequest req;
    req.Name = "dlgSave";
    req.Save = true;
    req.Filter = "CSV fájl (*.csv)|*.csv";
    req.DefaultSuffix = "csv";
    req.Folder = DocumentFolder(Doc);
    req.File = FileNameFromTitle(t->Title);
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, req, filter);
    if (files.empty()) return;
    std::string name = files.front();
    // A name typed without an extension gets one: "lista" becomes "lista.csv", while "lista.txt"
    // is kept.
    if (std::filesystem::path(name).extension().empty()) name += ".csv";
    SaveReportFile(*t, name);
}

void TGmlReportForm::cbFilterChange() {
    Refresh();
}

// Does nothing on row 0 or when no locate callback is set. The object is looked up again by its id
// first, so the callback gets only ids that the document still holds.
void TGmlReportForm::gridIssuesDblClick() {
    const int row = gridIssues->currentRow();
    if (!Doc || !OnLocate || row < 1 || row - 1 >= static_cast<int>(IssueRows.size())) return;
    const TGmlIssue& issue = FReport.Issues[static_cast<size_t>(IssueRows[static_cast<size_t>(row - 1)])];
    if (Doc->FindById(issue.ObjectId)) OnLocate({issue.ObjectId});
}

void TGmlReportForm::PagesChange() {
    UpdateButtons();
}

// Ctrl+C in either grid copies the whole visible table, not just the selected cells. Ctrl+A is
// taken over for gridIssues alone, as the grid's own handling would select row 0 too. Returning
// true stops the grid from handling the key a second time.
bool TGmlReportForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->modifiers() & Qt::ControlModifier) {
            if (k->key() == Qt::Key_C) {
                if (btnCopy->isEnabled()) btnCopyClick();
                return true;
            }
            if (k->key() == Qt::Key_A && watched == gridIssues) {
                btnAllRowsClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ShowGmlReportDialog(TMapDoc* doc, int32_t first, const std::string& importText,
                         const std::string& messages, const TGmlIdsCallback& onSelect,
                         const TGmlIdsCallback& onLocate, const std::function<void()>& onDeleted) {
    if (!doc) return false;
    TGmlReportForm form(ToolWindowOwner());
    form.OnSelect = onSelect;
    form.OnLocate = onLocate;
    form.OnDeleted = onDeleted;
    form.Prepare(doc, first, importText, messages);
    // The dialog result is ignored: closing and selecting on the map end it differently, but the
    // caller only learns whether objects were deleted, even if the window was then simply closed.
    ExecModal(form);
    return form.DeletedCount() > 0;
}
