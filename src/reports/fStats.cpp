/*
 * Shows object counts, lengths, areas and perimeters by layer in a modal window, with a total in
 * the last row. ShowStatsDialog builds the window and calls Prepare, which takes the map, resets
 * the scope to the whole map and fills the grid. After that, switching the scope recomputes the
 * rows through RefreshStats. StatsRow turns one statistic into cell texts, and copying reads those
 * texts back from the grid, so the clipboard holds what is shown. A null Doc makes RefreshStats
 * return at once, which Prepare uses to hold back early refreshes.
 */
#include "reports/fStats.h"

#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"
#include "platform/uClipboard.h"
#include "ui/uDialogs.h"
#include "ui/uTextTone.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace {
struct TStatsColumn {
    const char* Title;
    int Width;
};

// The order must match the cells StatsRow pushes: the layer name, eight object kinds, the object
// total and three measures, 1 + 8 + 1 + 3 = 13. A column added here needs its cell at the same
// place there.
const std::array<TStatsColumn, 13> Columns = {{{"Réteg", 250},
                                               {"Pont", 60},
                                               {"Vonallánc", 70},
                                               {"Poligon", 60},
                                               {"Felirat", 60},
                                               {"Jelkulcs", 60},
                                               {"Ív", 50},
                                               {"Kör", 50},
                                               {"Raszter", 50},
                                               {"Összesen", 70},
                                               {"Hossz (m)", 110},
                                               {"Terület (m²)", 110},
                                               {"Kerület (m)", 110}}};

// Zero becomes a blank cell, so the kinds a layer does have stand out: 0 gives an empty text, 12
// gives "12".
std::string CountText(int32_t n) {
    return n == 0 ? std::string() : std::to_string(n);
}

std::vector<std::string> StatsRow(const TLayerStat& s) {
    std::vector<std::string> cells{s.LayerName};
    // The loop relies on the kinds from okPoint to okRaster being consecutive and in the order of
    // the column titles.
    for (int32_t k = okPoint; k <= okRaster; ++k) cells.push_back(CountText(s.KindCounts[size_t(k)]));
    // The total is written even when it is 0, unlike the counts by kind, so a layer without
    // objects still shows a number.
    cells.push_back(std::to_string(s.ObjectCount));
    cells.push_back(s.Length == 0 ? "" : FormatDecimal(s.Length));
    cells.push_back(s.Area == 0 ? "" : FormatAreaValue(s.Area));
    cells.push_back(s.Perimeter == 0 ? "" : FormatDecimal(s.Perimeter));
    return cells;
}
} // namespace

TStatsForm::TStatsForm(QWidget* parent) : QDialog(parent) {
    setObjectName("StatsForm");
    setWindowTitle("Statisztika");
    auto* root = new QVBoxLayout(this);
    auto* scope = new QHBoxLayout();
    rbAll = new QRadioButton("A teljes térkép", this);
    rbAll->setObjectName("rbAll");
    rbAll->setChecked(true);
    rbSel = new QRadioButton("A kijelölt objektumok", this);
    rbSel->setObjectName("rbSel");
    scope->addWidget(rbAll);
    scope->addWidget(rbSel);
    scope->addStretch(1);
    root->addLayout(scope);
    lblInfo = new QLabel(
        "Hossz: vonalláncok, ívek; terület, kerület: poligonok, körök (a terület a lyukak nélkül).", this);
    lblInfo->setObjectName("lblInfo");
    SetTextTone(lblInfo, ttHint);
    root->addWidget(lblInfo);

    Grid = new QTableWidget(this);
    Grid->setObjectName("Grid");
    Grid->setColumnCount(int(Columns.size()));
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setAlternatingRowColors(true);
    QPalette gridPal = Grid->palette();
    gridPal.setColor(QPalette::AlternateBase, gridPal.color(QPalette::Button));
    Grid->setPalette(gridPal);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (size_t c = 0; c < Columns.size(); ++c) {
        auto* head = new QTableWidgetItem(QString::fromUtf8(Columns[c].Title));
        head->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
        Grid->setHorizontalHeaderItem(int(c), head);
        Grid->setColumnWidth(int(c), Columns[c].Width);
    }
    root->addWidget(Grid, 1);

    auto* buttons = new QHBoxLayout();
    btnCopy = new QPushButton("Másolás vágólapra", this);
    btnCopy->setObjectName("btnCopy");
    btnCopy->setToolTip("A táblázat a vágólapra (tabulátorral tagolt szöveg, pl. táblázatkezelőbe)");
    btnClose = new QPushButton("Bezárás", this);
    btnClose->setObjectName("btnClose");
    btnClose->setDefault(true);
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    // Push buttons in a dialog are auto-default unless told otherwise. Switching it off leaves
    // Enter to btnClose instead of the hidden OK.
    btnOK->setAutoDefault(false);
    btnOK->hide();
    buttons->addWidget(btnCopy);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);
    resize(1180, 480);

    // A switch of scope makes both radio buttons emit toggled, one with false. Acting on true
    // alone gives one refresh for a switch. The connections come after the first setChecked, so
    // building the window computes nothing.
    connect(rbAll, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RefreshStats();
    });
    connect(rbSel, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RefreshStats();
    });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopyClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TStatsForm::Prepare(TMapDoc* doc) {
    // Checking rbAll below can emit toggled. With Doc null that refresh returns at once, and the
    // call at the end fills the grid once, for the new map. Without this, a window left on the
    // selection would be computed twice.
    Doc = nullptr;
    const int32_t selected = doc ? doc->SelectedCount() : 0;
    setWindowTitle(QString::fromStdString("Statisztika – " + (doc ? doc->Name : std::string())));
    rbSel->setText(QString::fromStdString("A kijelölt objektumok (" + std::to_string(selected) + ")"));
    rbSel->setEnabled(selected > 0);
    // The scope goes back to the whole map, because the new map may have nothing selected and
    // rbSel is then disabled.
    rbAll->setChecked(true);
    Doc = doc;
    RefreshStats();
}

void TStatsForm::RefreshStats() {
    if (!Doc) return;
    TLayerStatArray stats = ComputeLayerStats(*Doc, rbSel->isChecked());
    // The total is worked out from the layer rows before it is appended, so it does not count
    // itself. It also means that the grid has at least one row.
    stats.push_back(TotalLayerStat(stats));
    Grid->clearContents();
    Grid->setRowCount(int(stats.size()));
    for (size_t r = 0; r < stats.size(); ++r) {
        const std::vector<std::string> cells = StatsRow(stats[r]);
        for (size_t c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
            item->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
            // The last row is the total and is set in bold: with three layers, stats has four
            // entries and r = 3 meets the test.
            if (r + 1 == stats.size()) {
                QFont f = Grid->font();
                f.setBold(true);
                item->setFont(f);
            }
            // The grid takes ownership of the item, and clearContents deletes it at the next
            // refresh while the headings stay.
            Grid->setItem(int(r), int(c), item);
        }
    }
}

// Builds the titles and rows as tab-separated lines, each ended by \r\n. A blank cell still gets
// its tab, so the columns stay aligned: a layer "Utak" with no points and three polylines begins
// "Utak", tab, tab, "3".
std::string TStatsForm::StatsGridText() const {
    std::string s;
    for (size_t c = 0; c < Columns.size(); ++c) s += (c ? "\t" : "") + std::string(Columns[c].Title);
    s += "\r\n";
    for (int r = 0; r < Grid->rowCount(); ++r) {
        for (int c = 0; c < Grid->columnCount(); ++c) {
            const QTableWidgetItem* item = Grid->item(r, c);
            s += (c ? "\t" : "") + (item ? item->text().toStdString() : std::string());
        }
        s += "\r\n";
    }
    return s;
}

void TStatsForm::btnCopyClick() {
    if (!ClipboardSetTextVerified(StatsGridText()))
        MessageDlg(this, "A vágólap foglalt (egy másik program használja). Próbálja újra.", mtError, mbOK);
}

void ShowStatsDialog(TMapDoc* doc) {
    TStatsForm form(QApplication::activeWindow());
    form.Prepare(doc);
    ExecModal(form);
}
