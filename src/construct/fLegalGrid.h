#pragma once
// The widget half of the legal-area grid of the parcel dialogs, on a QTableWidget whose header
// is the grid's title row: table row i shows TLegalRow i; column 0 the caption (read-only),
// column 1 the technical area (read-only), column 2 the legal area (editable), both right-aligned.
// The dialogs route the grid's events here: entering it and changing its current cell call
// FocusLegalAreaColumn, a finished edit calls ReadLegalAreaGrid and then re-plans.
#include "construct/uLegalGrid.h"

class QLabel;
class QTableWidget;
class QWidget;
class TRadioGroup;

void FillLegalAreaGrid(QTableWidget* grid, const TLegalRows& rows);
void FocusLegalAreaColumn(QTableWidget* grid);
// Valid edited legal areas of column 2 into the rows; true when one changed.
bool ReadLegalAreaGridRows(QTableWidget* grid, TLegalRows& rows);
// ReadLegalAreaGridRows; a change goes into legalOverrides (may be null) for every row. The grid
// is refilled either way, so an entry that was dropped shows the previous value again.
bool ReadLegalAreaGrid(QTableWidget* grid, TLegalRows& rows, TLegalOverrides* legalOverrides);
// A totals line in cells (col, row), (col + 1, row), (col + 2, row) of table row row: the rounded
// technical total, the signed difference of the legal total from it, the legal total.
void PutLegalAreaTotals(QTableWidget* grid, int col, int row, double technicalTotal, int64_t legalTotal);
// Enables or disables the method group (rgAreaMethod); enabled it shows the run's remembered
// method, disabled the first item.
void SetLegalAreaEditable(TRadioGroup* methodGroup, bool enabled);
bool IsLegalDistributionChosen(const TRadioGroup* methodGroup);
// Stores the group's choice into the run's store while the group is enabled; the dialogs call it
// from the group's change signal.
void RememberLegalMethod(const TRadioGroup* methodGroup);

// The legal-area panel of the parcel dialogs: pnlLegal holding the method group rgAreaMethod, the
// label lblLegal and the grid gridLegal, with their captions and hints.
struct TLegalPanel {
    QWidget* Panel = nullptr;
    TRadioGroup* Method = nullptr;
    QLabel* Label = nullptr;
    QTableWidget* Grid = nullptr;
};
TLegalPanel MakeLegalAreaPanel(QWidget* parent);
