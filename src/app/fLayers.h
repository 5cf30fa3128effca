#pragma once
// The layers and styles dialog: the layers of a map's template with all their properties, its
// line types, text styles, hatches and symbol codes and sizes. It edits a copy of the template;
// "OK" and "Alkalmaz" validate everything and write it into the map, moving the objects of
// renumbered layers with them (no undo step: the caller marks the map modified and refreshes).
//
// Every layer is one row of texts in the layer buffer, 36 columns in a fixed order; the property
// controls are bound to buffer columns by their tag (100 + column) and met depth-first.
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <QDialog>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class TStringGrid;

constexpr int LayerBufferCols = 36;
using TLayerRow = std::array<std::string, LayerBufferCols>;

// The buffer columns that the code names.
enum TLayerCol : int {
    lcLocked = 0,
    lcGeom = 1,
    lcTable = 2,
    lcExport = 3,
    lcColor = 4,
    lcLineType = 5,
    lcWidth = 6,
    lcFill = 7,
    lcFillColor = 8,
    lcTransp = 9,
    lcHatch = 10,
    lcTextStyle = 13,
    lcLabel = 14,
    lcLabelBelow = 15,
    lcLabelAvoid = 16,
    lcLabelJustify = 18,
    lcLabelFrame = 19,
    lcHideEdges = 20,
    lcSymbol = 22,
    lcPointNo = 24,
    lcVertex = 25,
    lcChangeLType = 28,
    lcChangeHide = 30,
    lcFillPrintColor = 34
};

// The buffer texts of a layer, and what a layer added in the dialog starts with.
TLayerRow LayerToRow(const TLayerDef& layer);
TLayerRow NewLayerRow(const TTemplate& t);
// The row's texts into the layer's fields; newNo is the layer's new number.
void RowToLayer(const TLayerRow& row, int32_t newNo, TLayerDef& layer);

// "box" → "keret" and the other frames; any other value unchanged.
std::string LabelFrameCaption(const std::string& value);
std::string LabelFrameValue(const std::string& caption);
// The integers of a list text without n, joined by ",".
std::string LayerListWithout(const std::string& text, int32_t n);

// A button showing a colour; a click opens the colour dialog.
class TColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit TColorButton(QWidget* parent = nullptr);
    TColor Color() const { return FColor; }
    // Without the changed signal.
    void SetColor(TColor c);
    void Click();

signals:
    void ColorChanged();

private:
    TColor FColor = 0;
};

class TLayersForm : public QDialog {
    Q_OBJECT
public:
    explicit TLayersForm(QWidget* parent = nullptr);
    ~TLayersForm() override;

    // ---- the layer page
    void FormCreate();
    void CollectFieldControls(QObject* parent);
    void FillPickLists();
    void FillLayerGrid();
    void FillCombos();
    void RefreshPickLists();
    void LoadRow(int row);
    void SelectRow(int row);
    void EndCellEdits();
    std::string ControlValue(QObject* control) const;
    void SetControlValue(QObject* control, const std::string& text);
    void MoveLayerRow(int d);

    void FixSelection();
    void FieldChange(QObject* sender);
    void FillPrintColorCheck();
    void PagesChange();
    void BtnAddLayer();
    void BtnDelLayer();
    void BtnUp();
    void BtnDown();
    void btnRulesClick();

    // ---- style pages, write-back and the buttons
    void FillStyleGrids();
    bool ApplyEdits();
    void Reload();
    TStringGrid* GridOfButton(QObject* button) const;
    void OkClick();
    void ApplyClick();
    // The window's close box: true when the window may close (its result is then set).
    bool FormCloseQuery();
    void BtnAddRow(QObject* sender);
    void BtnDelRow(QObject* sender);
    void LineEditClick();

    // The buffer: row 0 stands for the header, data rows from 1, aligned with GLayersFix, whose
    // row tags are the template layer numbers (INT64_MIN for a layer added here).
    std::vector<TLayerRow> GLayers;
    std::array<std::vector<std::string>, LayerBufferCols> PickLists;

    bool FLoading = false;
    int FRow = 0;
    std::vector<QObject*> FFieldControls;
    TMapDoc* FDoc = nullptr;
    std::unique_ptr<TTemplate> FTemplate;
    std::function<void(QObject*)> FOnApply;

    QTabWidget* Pages;
    TStringGrid* GLayersFix;
    QScrollArea* sbLayerProps;
    QWidget* LayerPanel;
    QCheckBox* chkLocked;
    QComboBox* cbGeom;
    QComboBox* cbTable;
    QComboBox* cbExport;
    TColorButton* cbtnColor;
    TColorButton* cbtnPrintColor;
    QCheckBox* chkPrint;
    QComboBox* cbLType;
    QLineEdit* edWidth;
    QLineEdit* edDrawLevel;
    QComboBox* cbFill;
    TColorButton* cbtnFillColor;
    QSpinBox* seTransp;
    QComboBox* cbHatch;
    QLineEdit* edFillLevel;
    QCheckBox* chkFillPrint;
    QCheckBox* chkFillPrintColor;
    TColorButton* cbtnFillPrintColor;
    QComboBox* cbTStyle;
    QCheckBox* chkLabelShow;
    QLineEdit* edLabel;
    QLineEdit* edLabelBelow;
    QLineEdit* edLabelAvoid;
    QCheckBox* chkLabelInView;
    QComboBox* cbLabelJustify;
    QComboBox* cbLabelFrame;
    QLineEdit* edHideEdges;
    QLineEdit* edObjFels;
    QLineEdit* edSym;
    QLineEdit* edPointCode;
    QComboBox* cbPointNo;
    QComboBox* cbVertex;
    QLineEdit* edStep;
    QCheckBox* chkChange;
    QComboBox* cbChangeLType;
    QLineEdit* edChangeWidth;
    QLineEdit* edChangeHide;
    QPushButton* btnAddLayer;
    QPushButton* btnDelLayer;
    QPushButton* btnUp;
    QPushButton* btnDown;
    QPushButton* btnRules;

    TStringGrid* GLines;
    TStringGrid* GStyles;
    TStringGrid* GHatches;
    TStringGrid* GSymbols;
    QPushButton* btnLineEdit;

    QPushButton* BtnOK;
    QPushButton* BtnApply;
    QPushButton* btnCancel;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int Col(const QObject* control) const;
    bool Validate(std::string& message) const;
};

// The entry: the dialog on a copy of map's template, layerNumber preselected (-1 none); onApply
// runs after each successful "Alkalmaz". True when it closed with "OK"; with testMode it is shown
// without waiting, its layout checked (EVelmError) and the unchanged dialog written back.
bool ShowLayersDialog(TMapDoc* map, bool testMode = false, std::function<void(QObject*)> onApply = nullptr,
                      int32_t layerNumber = -1);

// Limits the form's design size to the work area of the screen minus 40 pixels each way.
void FitDesignSize(QWidget* form, int width, int height);
// Throws EVelmError unless the form's "BtnOK" is visible and lies inside its client area.
void CheckOkButtonInside(QWidget* form);

// The built-in self-test's two drives of the dialog; each returns "" or the first deviation.
std::string LayersDialogAddTextStyle(TMapDoc* map, int32_t layerNo, const std::string& styleName);
std::string LayersDialogSelfTest(TMapDoc* map);
