#pragma once
// The DXF import dialog: the user checks the scan's proposals (code page, unit, scale, layers,
// entity types, block modes and tags) before the map is built. The code page, the import flags and
// the block settings are written into the import at once; the other options on OK only.
#include "exchange/dxf/uDxfImport.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;

class TDxfImportForm : public QDialog {
public:
    TDxfImportForm(TDxfImport& imp, QWidget* parent = nullptr);
    static std::unique_ptr<TDxfImportForm> CreateFor(TDxfImport& imp, QWidget* parent = nullptr);

    void OKClick();
    void UnitChange();
    void UnitEdit();
    void CodePageChange();
    void BlockSelect();
    void BlockEdit();
    void GridMouseUp(QTableWidget* grid, int row, int column);
    // True when the key was consumed (space toggles the current row).
    bool GridKeyDown(QTableWidget* grid, int key);
    void GridDrawCell(QTableWidget* grid, int row, int column);
    void LayersAll();
    void LayersNone();
    void LayersUsed();
    // Toggles the Import cell of a data row (row 0 is the first data row).
    void ToggleRow(QTableWidget* grid, int row);
    void ShowBlockRow(int row);
    void UpdateUnitInfo(double factor);

    TDxfImport& Imp;
    bool Loading = false;
    double LastFactor = 0;

    QLabel* lblInfo;
    QTabWidget* Pages;
    QWidget* tsGeneral;
    QWidget* tsLayers;
    QWidget* tsKinds;
    QWidget* tsBlocks;
    QComboBox* cbCodePage;
    QListWidget* lbSamples;
    QComboBox* cbUnit;
    QLineEdit* edUnit;
    QLabel* lblUnitHdr;
    QLabel* lblExtent;
    QLabel* lblCorner;
    QComboBox* cbScale;
    QLabel* lblScaleHint;
    QLineEdit* edTol;
    QLineEdit* edArcErr;
    QCheckBox* chkVertexLayer;
    QCheckBox* chkPolygon;
    QCheckBox* chkBulgeArcs;
    QCheckBox* chkKeepZ;
    QCheckBox* chkEntityStyles;
    QCheckBox* chkHideOff;
    QCheckBox* chkEmptyLayers;
    QLineEdit* edShx;
    QTableWidget* gLayers;
    QTableWidget* gKinds;
    QTableWidget* gBlocks;
    QLabel* lblBlock;
    QComboBox* cbMode;
    QSpinBox* seMaxElems;
    QCheckBox* chkAttribTexts;
    QComboBox* cbTagNo;
    QComboBox* cbTagCode;
    QComboBox* cbTagZ;
    QComboBox* cbTagDesc;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillSamples();
    void FillLayers();
    void FillKinds();
    void FillBlockRow(int row);
    void SetImportCell(QTableWidget* grid, int row, bool on);
    TDxfBlockInfo* CurrentBlock() const;
    std::string ModeText(const TDxfBlockInfo& b) const;
    bool Fail(QWidget* page, QWidget* focus, const char* msg);
};

// Shows the dialog modally; true when the user confirmed with "Importálás".
bool ShowDxfImportDialog(TDxfImport& imp, QWidget* parent = nullptr);

// At most max raw strings holding a byte of 128 or above: layer names, the first 80 bytes of the
// texts, block names and text style names, each kept once.
std::vector<std::string> CollectCodePageSamples(const TDxfImport& imp, int32_t max);
