/*
 * Moves legal areas between TLegalRows and a table widget, and builds the panel that holds the
 * table and the method group. A fill writes every row and puts the cursor in the editable column;
 * a read collects that column's text, lets TakeTypedLegalAreas update the rows, and fills the
 * table again from them. The method functions keep the group's choice in the shared DialogChoices
 * store, but only while the group is enabled.
 */
#include "construct/fLegalGrid.h"

#include "platform/uDialogChoices.h"
#include "ui/uEditTable.h"
#include "ui/uRadioGroup.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The editable column; the fill, the cursor move and the read all go by this index, so they have
// to agree on it.
constexpr int LegalColumn = 2;

// A cell's item, made when the cell has none yet.
QTableWidgetItem* CellItem(QTableWidget* grid, int row, int col) {
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, col, item);
    }
    return item;
}

// Writes text, flags and alignment each time, because CellItem may return an item that had another
// role in an earlier fill. Changing an item raises the table's itemChanged signal, so a handler on
// that signal must expect calls during a fill.
void PutCell(QTableWidget* grid, int row, int col, const std::string& text, bool editable, bool right) {
    QTableWidgetItem* item = CellItem(grid, row, col);
    item->setText(QString::fromStdString(text));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    item->setTextAlignment(right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

void FillLegalAreaGrid(QTableWidget* grid, const TLegalRows& rows) {
    if (!grid) return;
    // Rows past the end of the list are dropped here, so a totals line below them has to be
    // written again after each fill.
    grid->setRowCount(static_cast<int>(rows.size()));
    if (grid->columnCount() <= LegalColumn) grid->setColumnCount(LegalColumn + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i);
        PutCell(grid, r, 0, rows[i].Caption, false, false);
        PutCell(grid, r, 1, LegalGridAreaText(rows[i].Area), false, true);
        PutCell(grid, r, LegalColumn, LegalGridLegalText(rows[i].LegalArea), true, true);
    }
    FocusLegalAreaColumn(grid);
}

void FocusLegalAreaColumn(QTableWidget* grid) {
    // The last test also ends the recursion: setCurrentCell changes the current cell, which leads
    // back here, and the second call finds the legal column already current.
    if (!grid || grid->columnCount() <= LegalColumn || grid->currentColumn() == LegalColumn) return;
    // With no current cell the row is -1 and row 0 is used; in an empty table even that fails the
    // next test and nothing moves.
    const int row = grid->currentRow() >= 0 ? grid->currentRow() : 0;
    if (row < grid->rowCount()) grid->setCurrentCell(row, LegalColumn);
}

bool ReadLegalAreaGridRows(QTableWidget* grid, TLegalRows& rows) {
    if (!grid) return false;
    std::vector<std::string> typed;
    // Only rows present on both sides are read: with 4 list rows and a fifth table row for totals,
    // n is 4 and the totals are never taken as input.
    const size_t n = std::min(rows.size(), static_cast<size_t>(std::max(grid->rowCount(), 0)));
    typed.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const QTableWidgetItem* item = grid->item(static_cast<int>(i), LegalColumn);
        // A cell without an item still adds an empty string, so typed[i] keeps belonging to
        // rows[i].
        typed.push_back(item ? item->text().toStdString() : std::string());
    }
    return TakeTypedLegalAreas(typed, rows);
}

bool ReadLegalAreaGrid(QTableWidget* grid, TLegalRows& rows, TLegalOverrides* legalOverrides) {
    const bool changed = ReadLegalAreaGridRows(grid, rows);
    if (changed && legalOverrides) PutLegalOverrides(rows, *legalOverrides);
    // Runs after the read, since it overwrites the typed text.
    FillLegalAreaGrid(grid, rows);
    return changed;
}

void PutLegalAreaTotals(QTableWidget* grid, int col, int row, double technicalTotal, int64_t legalTotal) {
    if (!grid || row < 0 || col < 0) return;
    if (grid->rowCount() <= row) grid->setRowCount(row + 1);
    if (grid->columnCount() <= col + 2) grid->setColumnCount(col + 3);
    // Rounded before the subtraction, so the three cells add up: a rounded 1250 and a legal total
    // of 1262 give a difference of 12.
    const int64_t technical = RoundLegalArea(technicalTotal);
    PutCell(grid, row, col, LegalGridLegalText(technical), false, true);
    PutCell(grid, row, col + 1, FormatSignedInt(legalTotal - technical), false, true);
    PutCell(grid, row, col + 2, LegalGridLegalText(legalTotal), false, true);
}

void SetLegalAreaEditable(TRadioGroup* methodGroup, bool enabled) {
    if (!methodGroup) return;
    // Enabled state goes first: when the group is being disabled, RememberLegalMethod then ignores
    // a change signal from the next line, and the forced technical method does not replace the
    // remembered one.
    methodGroup->setEnabled(enabled);
    methodGroup->SetItemIndex(enabled ? DialogChoices().LegalMethodChoice : lmTechnical);
}

bool IsLegalDistributionChosen(const TRadioGroup* methodGroup) {
    return methodGroup && methodGroup->isEnabled() && methodGroup->ItemIndex() == lmDistribute;
}

void RememberLegalMethod(const TRadioGroup* methodGroup) {
    // A negative index means that no item is chosen, and it is not stored.
    if (methodGroup && methodGroup->isEnabled() && methodGroup->ItemIndex() >= 0)
        DialogChoices().LegalMethodChoice = methodGroup->ItemIndex();
}

// The returned struct owns nothing: the controls are children of Panel, and Panel belongs to
// parent. With a null parent the caller has to own Panel.
TLegalPanel MakeLegalAreaPanel(QWidget* parent) {
    TLegalPanel p;
    p.Panel = new QWidget(parent);
    p.Panel->setObjectName("pnlLegal");
    auto* lv = new QVBoxLayout(p.Panel);
    lv->setContentsMargins(0, 0, 0, 0);
    p.Method = new TRadioGroup("Jogi terület számítása",
                               {"műszaki alapján, községi gyűjtővel", "jogi alapján, ráosztással"}, p.Panel);
    p.Method->setObjectName("rgAreaMethod");
    p.Method->setToolTip("Műszaki: a jogi terület a kerekített műszaki terület, a különbség a községi "
                         "gyűjtőbe kerül. Jogi: a kiinduló jogi terület a műszaki területek arányában oszlik "
                         "el (ráosztás)");
    lv->addWidget(p.Method);
    p.Label = new QLabel("Kiinduló jogi terület (a Jogi terület oszlop írható):", p.Panel);
    p.Label->setObjectName("lblLegal");
    lv->addWidget(p.Label);
    p.Grid = new TEditTable(p.Panel);
    p.Grid->setObjectName("gridLegal");
    p.Grid->setColumnCount(3);
    p.Grid->setHorizontalHeaderLabels({"Eredeti HRSZ", "Műszaki (m²)", "Jogi terület (m²)"});
    p.Grid->verticalHeader()->hide();
    p.Grid->setToolTip("A kiinduló jogi terület (a JOGI_TERULET értéke), felülírható: ráosztásnál ez oszlik "
                       "el, műszaki módszernél a községi gyűjtő számításához kell");
    lv->addWidget(p.Grid);
    return p;
}
