#include "reports/fReportWindow.h"

#include "model/uObjectCopy.h"
#include "reports/uReportPaint.h"
#include "ui/uButtonRow.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

QPushButton* ReportButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
}

namespace {

QString Qs(const std::string& s) {
    return QString::fromStdString(s);
}

QFont CellFont(const QTableWidget* grid, bool bold) {
    QFont f = grid->font();
    f.setBold(bold);
    return f;
}
} // namespace

QTableWidget* NewReportGrid(QWidget* parent, const char* name) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->verticalHeader()->hide();
    // No title row: heading rows are ordinary rows. A thin empty header keeps the columns resizable.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setFixedHeight(6);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->setAlternatingRowColors(true);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::AlternateBase, pal.color(QPalette::Button));
    grid->setPalette(pal);
    return grid;
}

void PrepareReportCellCanvas(QTableWidget* grid, const TReportTable* table, int32_t col, int32_t row) {
    if (!grid || !table || row < 0 || row >= ReportRowCount(*table) || col < 0 || col >= table->ColCount)
        return;
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) return;
    const TReportCell& cell = table->Rows[size_t(row)].Cells[size_t(col)];
    item->setFont(CellFont(grid, IsReportCellBold(*table, row, col)));
    // A spanning cell runs over its covered cells from the left.
    const TCellAlign align = cell.Span > 1 ? caLeft : cell.Align;
    item->setTextAlignment(Qt::AlignVCenter | (align == caCenter  ? Qt::AlignHCenter
                                               : align == caRight ? Qt::AlignRight
                                                                  : Qt::AlignLeft));
}

void FillGridFromReport(QTableWidget* grid, const TReportTable* table) {
    grid->setUpdatesEnabled(false);
    grid->clearSpans();
    grid->clearContents();
    const int32_t cols = table ? table->ColCount : 1;
    const int32_t rows = table ? std::max(1, ReportRowCount(*table)) : 1;
    grid->setColumnCount(cols);
    grid->setRowCount(rows);
    grid->setHorizontalHeaderLabels(QStringList(cols, QString()));
    std::vector<int32_t> widths(size_t(cols), 40);
    const QFontMetrics regular(CellFont(grid, false)), bold(CellFont(grid, true));
    for (int32_t r = 0; table && r < ReportRowCount(*table); ++r) {
        const TReportRow& row = table->Rows[size_t(r)];
        for (int32_t c = 0; c < cols; ++c) {
            const bool start = row.Kind != rkSpacer && IsReportCellStart(*table, r, c);
            const TReportCell& cell = row.Cells[size_t(c)];
            grid->setItem(r, c, new QTableWidgetItem(start ? Qs(cell.Text) : QString()));
            if (!start) continue;
            PrepareReportCellCanvas(grid, table, c, r);
            if (cell.Span > 1) {
                grid->setSpan(r, c, 1, cell.Span);
            } else {
                const QFontMetrics& fm = IsReportCellBold(*table, r, c) ? bold : regular;
                widths[size_t(c)] = std::max(widths[size_t(c)], fm.horizontalAdvance(Qs(cell.Text)) + 16);
            }
        }
        if (row.Kind == rkSpacer) grid->setRowHeight(r, grid->verticalHeader()->defaultSectionSize() / 2);
    }
    for (int32_t c = 0; c < cols; ++c) grid->setColumnWidth(c, widths[size_t(c)]);
    grid->setUpdatesEnabled(true);
}

TReportForm::TReportForm(QWidget* parent, const char* name) : QDialog(parent) {
    setObjectName(name);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setMinimumWidth(640);
    auto* root = new QVBoxLayout(this);
    OptionsBox = new QVBoxLayout();
    root->addLayout(OptionsBox);
    lblWarn = new QLabel(this);
    lblWarn->setObjectName("lblWarn");
    QPalette pal = lblWarn->palette();
    pal.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    lblWarn->setPalette(pal);
    lblWarn->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    root->addWidget(lblWarn);
    GridBox = new QVBoxLayout();
    root->addLayout(GridBox, 1);

    auto* buttons = new QHBoxLayout();
    btnCopyTable =
        ReportButton(this, "btnCopyTable", "Másolás táblázatként",
                     "A táblázat a vágólapra táblázatként: a Word / Writer szerkeszthető táblázatként, a "
                     "táblázatkezelő cellákba illeszti be");
    btnCopyPicture =
        ReportButton(this, "btnCopyPicture", "Másolás rajzként",
                     "A táblázat a vágólapra rajzként (SVG, EMF): pl. Inkscape-be, vagy képként a Word / "
                     "Writer dokumentumba");
    btnSave = ReportButton(
        this, "btnSave", "Mentés...",
        "A táblázat mentése fájlba: RTF vagy HTML (Word / Writer megnyitja), CSV (táblázatkezelő) "
        "vagy SVG (rajz)");
    btnRefresh = ReportButton(this, "btnRefresh", "Frissítés", "A táblázat újraszámolása a térképből");
    btnClose = ReportButton(this, "btnClose", "Bezárás", nullptr);
    btnOK = ReportButton(this, "btnOK", "OK", nullptr);
    btnOK->hide();
    // Enter in an option field applies it: only a window that names a default button closes on it.
    NoAutoDefaultButtons(this);
    for (QPushButton* b : {btnCopyTable, btnCopyPicture, btnSave, btnRefresh}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);

    connect(btnCopyTable, &QPushButton::clicked, this, [this] { btnCopyTableClick(); });
    connect(btnCopyPicture, &QPushButton::clicked, this, [this] { btnCopyPictureClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
    // Closing is the window's only answer: Esc (reject) and the close button both end it.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TReportForm::~TReportForm() = default;

template <class F> void TReportForm::Run(F action) {
    try {
        action();
    } catch (const std::exception& e) {
        MessageDlg(this, e.what(), mtError, mbOK);
    }
}

void TReportForm::btnCopyTableClick() {
    if (const TReportTable* t = CurrentTable()) Run([t] { CopyReportToClipboard(*t); });
}

void TReportForm::btnCopyPictureClick() {
    if (const TReportTable* t = CurrentTable()) Run([t] { CopyReportPicture(*t); });
}

void TReportForm::btnSaveClick() {
    const TReportTable* t = CurrentTable();
    if (!t) return;
    TFileDialogRequest request;
    request.Name = "dlgSave";
    request.Save = true;
    request.Filter = SaveFilter;
    request.Folder = DocumentFolder(Doc);
    request.File = SaveFileName;
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, request, filter);
    if (files.empty()) return;
    std::filesystem::path file(files.front());
    if (file.extension().empty() && filter >= 1 && size_t(filter) <= SaveExtensions.size())
        file += SaveExtensions[size_t(filter - 1)];
    Run([t, &file] { SaveReportFile(*t, file.string()); });
}

void TReportForm::btnRefreshClick() {
    RefreshReport();
}

void TReportForm::ShowWarnings(const std::string& messages) {
    QString text = Qs(messages).trimmed();
    lblWarn->setToolTip(text);
    text.replace("\r\n", "  ");
    text.replace('\n', "  ");
    lblWarn->setText(text);
}
