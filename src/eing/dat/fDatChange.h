#pragma once
// The take-over dialog "Változások átvétele DAT-ból": the DAT map, the change type and the options
// of a take-over, its planned operations and legal-area statement, new parcel numbers, buildings
// kept and legal areas typed by hand. Every choice rebuilds or recomputes the plan; the dialog
// changes no map.
#include "eing/dat/uDatChange.h"
#include "eing/dat/uDatLegal.h"

#include <QDialog>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TRadioGroup;
class TStringGrid;
class TMapDoc;

// One data row of a grid: its kind and the index into the plan array of that kind (-1 for
// summary rows). Operations: 0 parcel, 1 ceasing working-map parcel, 2 subparcel or quality class,
// 3 building-like object, 4 address coordinate, 5 text, 6 summary row. Area statement: 0 before,
// 1 parcel after, 2 subparcel or quality class after, 3 total, municipal collector or difference.
struct TDatRow {
    int32_t Kind = 6;
    int32_t Index = -1;
};
struct TDatAreaRow {
    int32_t Kind = 3;
    int32_t Index = -1;
};

class TDatChangeForm : public QDialog {
public:
    // Items of rgAreaMethod.
    enum { amDistribute = 0, amCollector = 1, amSubtract = 2 };
    // Columns of gridArea.
    enum { acLegal = 6 };

    explicit TDatChangeForm(QWidget* parent = nullptr);

    void Prepare(TMapDoc* map, const std::vector<TMapDoc*>& datMaps);
    // Exact name of one of the template's change types; nothing happens for an unknown name.
    void SelectChangeType(const std::string& name);
    // true "ráosztással", false "községi gyűjtővel".
    void SetDistributionMethod(bool distribute);

    void Reanalyse();
    void RecomputeLegalAreas();

    const TDatChangePlan& Plan() const { return FPlan; }
    // The DAT map chosen in cbMap, nullptr when none.
    TMapDoc* SelectedDatMap() const;
    const TDatManualLegal& ManualLegal() const { return FManualLegal; }
    const std::map<int32_t, std::string>& ManualHrsz() const { return FManualHrsz; }
    const std::vector<int32_t>& KeptBuildings() const { return FKept; }
    const std::vector<TDatRow>& OperationRows() const { return FRows; }
    const std::vector<TDatAreaRow>& AreaRows() const { return FAreaRows; }
    // The data row (1-based, as the grids count) of an area row of that kind and index; 0 when none.
    int AreaGridRow(int32_t kind, int32_t index) const;
    // The same for the operations grid.
    int OperationGridRow(int32_t kind, int32_t index) const;

    // Handlers.
    void cbMapChange();
    void cbTypeChange();
    void OptionChange();
    void rgAreaMethodClick();
    void cbDatLegalChange();
    void cbBearerChange();
    void cbNearestHalfChange();
    void btnLegalResetClick();
    void GridSelection();
    void edHrszEditingDone();
    void cbSkipChange();
    // Whether the cell (column, 1-based data row) gets an editor.
    bool gridAreaSelectEditor(int col, int row) const;
    void gridAreaSelection();
    void gridAreaEnter();
    void gridAreaEditingDone(int row);
    // Bold for summary rows and for the legal area of a row whose value was typed.
    void gridAreaPrepareCanvas(int col, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    QComboBox* cbMap;
    QLabel* lblType;
    QComboBox* cbType;
    QLabel* lblSuggested;
    QTabWidget* pcMain;
    QWidget* tsOps;
    QWidget* tsArea;
    TStringGrid* Grid;
    QLabel* lblHrsz;
    QLineEdit* edHrsz;
    QCheckBox* cbSkip;
    TRadioGroup* rgAreaMethod;
    QCheckBox* cbDatLegal;
    QPushButton* btnLegalReset;
    QLabel* lblBearer;
    QComboBox* cbBearer;
    QCheckBox* cbNearestHalf;
    TStringGrid* gridArea;
    QLabel* lblBalance;
    QCheckBox* cbAddresses;
    QCheckBox* cbDeletePoints;
    QLabel* lblSnapTol;
    QDoubleSpinBox* edSnapTol;
    QPlainTextEdit* memWarn;
    QLabel* lblInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    std::string SelectedChangeType() const;
    int32_t SelectedBearer() const;
    void FillChangeTypes();
    void ShowPlanTexts();
    void FillOperationsGrid();
    void ShowLegalMethod();
    void FillBearers();
    void FillAreaGrid();
    void UpdateRowPanel();
    void UpdateOkButton();
    void TakeMethodFromControls();
    const TDatRow* SelectedRow() const;
    std::string ParcelHrsz(int32_t parcelIndex) const;
    std::string CodeText(const char* list, const std::string& code) const;
    // The key of a manual legal area of an area row, 0 for none; the entry's Legal and LegalManual.
    int32_t AreaRowKey(int row, int64_t* legal = nullptr, bool* manual = nullptr) const;

    TMapDoc* FMap = nullptr;
    std::vector<TMapDoc*> FDatMaps;
    bool FUpdating = false;
    bool FTypeChosen = false;
    bool FMethodChosen = false;
    std::map<int32_t, std::string> FManualHrsz; // DatId of a new parcel → its HRSZ
    std::vector<int32_t> FKept;                 // MapId of buildings kept
    TDatManualLegal FManualLegal;
    TDatChangePlan FPlan;
    std::vector<TDatRow> FRows;
    std::vector<TDatAreaRow> FAreaRows;
};

// True when the take-over may run (dialog accepted, plan Ok, no failed subtraction, a DAT map
// chosen); plan and datMap are set either way. mode 0 shows the dialog, another value is used as
// its result without showing it (1 accepted, 2 cancelled). When an accepted Ok plan has a failed
// subtraction, its Error carries the reason (LegalWarnings).
bool ShowDatChangeDialog(TMapDoc* map, const std::vector<TMapDoc*>& datMaps, int32_t mode,
                         TDatChangePlan& plan, TMapDoc*& datMap);
