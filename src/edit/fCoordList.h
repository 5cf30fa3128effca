#pragma once
// The coordinate list "Koordináta-jegyzék": the points of one map in a grid, filtered by selection,
// layer, symbol and change state and sortable by any column; exported as delimited text or an HTML
// page, copied as a table or a picture, and fed by point-list imports. A non-modal tool window, at
// most one, bound to one map; it never calls the main window: the callbacks come with ShowCoordList.
#include "model/uChangeState.h"
#include "model/uMapDoc.h"
#include "ui/uGridFollow.h"
#include "ui/uStringGrid.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TReportTable;

// The grid's columns, which are also the export columns.
enum TCoordColumn : int32_t {
    ccNo = 0,
    ccY = 1,
    ccX = 2,
    ccZ = 3,
    ccCode = 4,
    ccDesc = 5,
    ccLayer = 6,
    ccSymbol = 7,
    ccState = 8
};
inline constexpr int32_t CoordColumnCount = 9;
inline constexpr std::array<const char*, CoordColumnCount> CoordColumnTitles = {
    "Pontszám", "Y (kelet)", "X (észak)", "Z", "Kód", "Leírás", "Réteg", "Jelkulcs", "Állapot"};
inline constexpr std::array<const char*, CoordColumnCount> CoordColumnKeys = {
    "no", "y", "x", "z", "code", "desc", "layer", "symbol", "state"};
inline constexpr std::array<const char*, CoordColumnCount> CoordColumnHeadings = {
    "Pontszám", "Y [m]", "X [m]", "Z [m]", "Kód", "Leírás", "Réteg", "Jelkulcs", "Állapot"};
// The layer filter's "(minden réteg)".
inline constexpr int32_t AllLayersItem = -100000;

// The default order of point numbers: a signed 64-bit integer as its digits zero-padded to 20 (a
// minus in front when negative), any other text as "Z" and the text.
std::string CoordSortKey(const std::string& no);
// One cell of the delimited export: quoted (quotes doubled) when it holds the separator or a quote,
// or a tab with the blank separator; an empty cell with the blank separator is "".
std::string CoordCsvField(const std::string& cell, const std::string& separator);
// The proposed export name: the map name + "_koordinatak", with path separators and characters a
// file name cannot hold replaced by "_".
std::string CoordExportFileName(const std::string& mapName);

// What the list was built for: rows follow a change of the map only while it stays the same.
struct TCoordListParams {
    TMapDoc* Map = nullptr;
    bool OnlySelected = false;
    int32_t Layer = AllLayersItem;
    std::string Symbol;
    int32_t State = 0;
    int32_t SortColumn = 0;
    bool SortDescending = false;
    int32_t Decimals = 0;
    bool operator==(const TCoordListParams&) const = default;
};

// A point that the filters let through, in the order of the map: what its row shows comes from
// the point, its layer's and symbol's texts and its state, and Print sums it up.
struct TCoordRow {
    const TMapPoint* Point = nullptr;
    TObjState State = osUnchanged;
    int32_t Id = 0; // -1 for a deleted point
    const std::string* Layer = nullptr;
    const std::string* Symbol = nullptr;
    uint64_t Print = 0;
};

using TCoordShowObject = std::function<void(TMapDoc*, TMapObject*)>;
using TCoordMapChanged = std::function<void(QObject*)>;

class TCoordForm : public QWidget {
public:
    explicit TCoordForm(QWidget* parent = nullptr);
    ~TCoordForm() override;

    // ---- handlers
    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void CbFilterChange(QObject* Sender);
    void cgColsItemClick(QObject* Sender);
    void CbSepChange(QObject* Sender);
    void cbXFirstChange(QObject* Sender);
    void btnImportClick(QObject* Sender);
    void btnExportClick(QObject* Sender);
    void btnCopyTableClick(QObject* Sender);
    void btnCopyPictureClick(QObject* Sender);
    void GridDblClick(QObject* Sender);

    // ---- work
    void BindMap(TMapDoc* map);
    void FillSymbolFilter();
    // Builds every row anew (the filters, the sort, "Frissítés", the window shown).
    void RefreshList();
    // After a change of the map: the rows of the points that changed, came or went are written,
    // inserted and removed, the others stay as they are, with the current row and the scroll
    // place; the list is built anew only when its filters, sort or decimals changed since, or a
    // state filter is on.
    void FollowMapChange();
    // column: the grid's 0-based column.
    void SortByColumn(int32_t column);
    void UpdateSortHeaders();
    std::vector<int32_t> ExportColumns() const;
    std::string BuildDelimitedText() const;
    std::string Separator() const;
    std::string BuildHtml() const;
    std::string FilterText() const;
    std::unique_ptr<TReportTable> BuildReportTable() const;
    // Runs a copy of the table; a failure (a busy clipboard) is shown.
    void CopyReport(const std::function<void(const TReportTable&)>& copy);
    // UTF-8 without a byte order mark, through the atomic writer; throws EVelmError.
    void WriteExport(const std::string& fileName, const std::string& text) const;
    // The list as the file's extension asks: an HTML page for ".html"/".htm" (any case), else the
    // delimited text; true for the page. Throws EVelmError.
    bool ExportToFile(const std::string& fileName) const;
    void SaveSettings();
    const std::string& Cell(int32_t row, int32_t col) const;
    int32_t RowCount() const;

    TMapDoc* Map = nullptr;
    TCoordShowObject OnShowObject;
    TCoordMapChanged OnMapChanged;
    // Per row: its point's id (-1 for a deleted point), what it shows summed up, and the point's
    // place in the map's order when the row was made.
    TGridRowKeys Keys;
    TIdArray& RowIds = Keys.Ids;
    int32_t SortColumn = 0; // 0 the default order, else the 1-based grid column
    bool SortDescending = false;
    std::vector<std::string> SymbolIds;
    TCoordListParams Built;
    int32_t Rebuilds = 0; // the times every row was made anew

    QLabel* lblFilter = nullptr;
    QComboBox* CbFilter = nullptr;
    QLabel* lblLayer = nullptr;
    QComboBox* CbLayer = nullptr;
    QLabel* lblSymbol = nullptr;
    QComboBox* CbSymbol = nullptr;
    QLabel* lblState = nullptr;
    QComboBox* CbState = nullptr;
    QLabel* lblCols = nullptr;
    QListWidget* cgCols = nullptr;
    QLabel* lblSep = nullptr;
    QComboBox* CbSep = nullptr;
    QCheckBox* cbXFirst = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnCopyTable = nullptr;
    QPushButton* btnCopyPicture = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnRefresh = nullptr;
    TStringGridView* Grid = nullptr;
    QLabel* lblStatus = nullptr;

private:
    void CreateControls();
    bool RequireExportColumn();
    bool StateShown() const;
    TCoordListParams ListParams() const;
    void CollectRows(const TCoordListParams& params, const TChangeStates* states,
                     std::vector<TCoordRow>& rows);
    TGridCells RowCells(const TCoordRow& row) const;
    // The rows' order (indexes into cells, which are in the map's order): by point number, then by
    // the sorted column.
    std::vector<int32_t> RowOrder(const std::vector<const TGridCells*>& cells) const;
    static std::vector<TGridFound> Found(const std::vector<TCoordRow>& rows);
    std::unordered_map<int32_t, std::string> LayerTexts;
    std::unordered_map<std::string, std::pair<bool, std::string>> SymbolTexts;
};

void ShowCoordList(TMapDoc* map, TCoordShowObject onShowObject, TCoordMapChanged onMapChanged);
void CloseCoordListFor(TMapDoc* map);
void RefreshCoordList();
TCoordForm* CoordListFormInstance();
