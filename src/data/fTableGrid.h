#pragma once
// The table grid: the objects of one attribute table of one map as rows, one column a field,
// edited in place, filled for many objects by a value or a field expression, sorted naturally by
// any column and handed to the map. A non-modal tool window, at most one, bound to one map; it never
// calls the main window: the callbacks come with every ShowTableGrid.
#include "data/uTableGrid.h"
#include "model/uMapDoc.h"
#include "ui/uGridFollow.h"
#include "ui/uStringGrid.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

using TGridJump = std::function<void(TMapDoc*, TMapObject*)>;
using TGridDocChanged = std::function<void(QObject*)>;
using TGridIds = std::function<void(TMapDoc*, const TIdArray&)>;

// How a field column edits: typed text, a pick list of its code list, or the ellipsis button of the
// symbol and point-code pickers.
enum TGridColumnKind : int32_t { gcText = 0, gcPickList = 1, gcEllipsis = 2 };

class TTableGridForm : public QWidget {
public:
    explicit TTableGridForm(QWidget* parent = nullptr);
    ~TTableGridForm() override;

    // ---- handlers
    void CbTableChange(QObject* Sender);
    void btnRefreshClick(QObject* Sender);
    void btnSelectExprClick(QObject* Sender);
    void btnSelectOnMapClick(QObject* Sender);
    void btnZoomSelClick(QObject* Sender);
    void GridSelection(QObject* Sender);
    // Grid rows count the header as row 0, so data row r is row ids[r - 1].
    void GridValidateEntry(int32_t col, int32_t row, const std::string& oldText, std::string& newText);
    void GridEditButtonClick(QObject* Sender);
    void GridDblClick(QObject* Sender);
    void CalcInputChange(QObject* Sender);
    void btnUpdateAllClick(QObject* Sender);
    void btnUpdateSelClick(QObject* Sender);
    void FormDestroy(QObject* Sender);

    // ---- work
    void FillTableList();
    // Every row made anew (the table or the box changed, the window shown, "Frissítés").
    void RebuildGrid();
    // After a change of the map: the rows of the objects that changed, came or went are written,
    // inserted and removed, and the others stay as they are, with the current cell, the selection
    // and the scroll place; the grid is built anew when its table, box or columns changed since.
    void FollowMapChange();
    void SortByColumn(int32_t column);
    void FillRow(int32_t row);
    // Every row shows what the map holds, refilled in place: the current cell, the selection and an
    // open editor stay.
    void ShowMapValues();
    void FillFieldList();
    const TFieldDef* CalcTargetField() const;
    void UpdateCalcState();
    // The number of objects changed; nothing changed leaves no undo step.
    int32_t RunFieldCalc(bool selectedOnly);
    void SyncRowsToMapSelection();
    std::vector<int32_t> SelectedRowIndexes() const;
    TIdArray SelectedRowIds() const;
    const TTableDef* CurrentTable() const;
    // The grid row of the current cell (0 when none), and its text.
    int32_t CurrentRow() const;
    std::string CellText(int32_t col, int32_t row) const;
    TGridColumnKind ColumnKind(int32_t col) const;
    const std::vector<std::string>& PickList(int32_t col) const;

    TMapDoc* Map = nullptr;
    TGridJump OnJump;
    TGridIds OnSelectIds;
    TGridIds OnZoomIds;
    TGridDocChanged OnDocChanged;
    int32_t SortColumn = -1;
    bool SortDescending = false;
    // Per row: its object's id, what the row shows summed up, its place in the map's order when
    // the row was made.
    TGridRowKeys Keys;
    TIdArray& RowIds = Keys.Ids;
    bool Busy = false;
    int32_t Rebuilds = 0; // the times every row was made anew

    QLabel* lblTable = nullptr;
    QComboBox* CbTable = nullptr;
    QCheckBox* ChkSel = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnSelectExpr = nullptr;
    QPushButton* btnSelectOnMap = nullptr;
    QPushButton* btnZoomSel = nullptr;
    TStringGridView* Grid = nullptr;
    QWidget* pnlCalc = nullptr;
    QLabel* lblField = nullptr;
    QComboBox* CbField = nullptr;
    QLabel* lblExpr = nullptr;
    QLineEdit* edExpr = nullptr;
    QPushButton* btnUpdateAll = nullptr;
    QPushButton* btnUpdateSel = nullptr;
    QLabel* lblCalc = nullptr;

private:
    void CreateControls();
    TMapObject* RowObject(int32_t row) const;
    const TFieldDef* ColumnField(int32_t col) const;
    void MakeColumns(const TTableDef& t, std::vector<std::string>& titles,
                     std::vector<TGridColumnKind>& kinds,
                     std::vector<std::vector<std::string>>& pickLists) const;
    TGridCells ObjectCells(const TMapObject* o, const TTableDef& t) const;
    // What the object's row shows, summed up; bound: the table's fields bound to a property.
    uint64_t ObjectPrint(const TMapObject* o, const TTableDef& t) const;
    uint64_t ObjectPrint(const TMapObject* o, const std::vector<const TFieldDef*>& bound) const;
    // The table's objects that the box lets through, in the map's order, with their prints.
    void FindRows(const TTableDef& t, std::vector<const TMapObject*>& objects,
                  std::vector<TGridFound>& found) const;
    // Indexes into cells (in the map's order) in the order of the sort column.
    std::vector<int32_t> RowOrder(const std::vector<const TGridCells*>& cells) const;
    std::vector<TGridColumnKind> ColumnKinds;
    std::vector<std::vector<std::string>> PickLists;
    const TTableDef* BuiltTable = nullptr;
    bool BuiltOnlySelected = false;
};

// Shows the window for map (created on first use, rebound to another map), stores the callbacks,
// preselects tableId (none when empty) with the only-selected box set to onlySelected, and rebuilds.
void ShowTableGrid(TMapDoc* map, TGridJump onJump, TGridDocChanged onDocChanged, TGridIds onSelectIds,
                   TGridIds onZoomIds, const std::string& tableId, bool onlySelected);
// Releases the window when it is bound to map (the map is being closed).
void CloseTableGridFor(TMapDoc* map);
// Rebuilds the visible, bound window after a change of its map's data.
void RefreshTableGrid();
// The map's selection changed elsewhere: the visible grid of that map follows it.
void SyncTableGridSelection(TMapDoc* map);
// -1 when no visible window shows map; else the row count, with the table's id and the box state.
int32_t TableGridState(TMapDoc* map, std::string& tableId, bool& onlySelected);
TTableGridForm* TableGridFormInstance();
