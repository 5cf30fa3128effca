#pragma once
// TOverlayForm: the dialog of one overlay operation. It picks the input layer A, the overlay layer
// B, the grouping and numbering and how the result is written, validates them after every change
// and lets the main window preview the pieces through OnPreview. It changes no map itself.
#include "parcel/uOverlay.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TRadioGroup;

class TOverlayForm : public QDialog {
    Q_OBJECT
public:
    explicit TOverlayForm(QWidget* parent);

    void Prepare(TMapDoc* doc, int32_t op);
    // Shows the first problem of the inputs in lblInfo, or runs the preview; OK follows the outcome.
    void CheckInput();
    bool ReadGroupOptions(TOvGroupOptions& options) const;
    bool ReadPointOptions(TOvApplyOptions& options, std::string& message) const;
    bool ReadApplyOptions(TOvApplyOptions& options) const;
    TMapObjArray InputObjects() const;
    TMapObjArray OverlayObjects() const;
    void SaveChoices() const;

    // -1 without a choice (or for "(minden réteg)" / "(nincs ...)").
    int32_t ALayer() const;
    int32_t BLayer() const;
    int32_t TargetLayer() const;
    // Where the result goes: the A layer in place, the target layer otherwise.
    int32_t DestLayer() const;

    void LayerChange();
    void InputChange(QObject* sender);
    void btnPtCodeClick();

    QTabWidget* pcMain;
    QWidget* tsInput;
    QWidget* tsResult;
    QLabel* lblA;
    QComboBox* cbA;
    QCheckBox* chkASel;
    QLabel* lblB;
    QComboBox* cbB;
    QCheckBox* chkBSel;
    QWidget* pnlHull;
    TRadioGroup* rgHullMode;
    QLabel* lblHullField;
    QComboBox* cbHullField;
    QWidget* pnlDissolve;
    QLabel* lblGroup;
    QListWidget* clbGroupFields;
    QWidget* pnlBFields;
    QLabel* lblBFields;
    QListWidget* clbBFields;
    QWidget* pnlNumber;
    TRadioGroup* rgNumbering;
    QRadioButton* rbInPlace;
    QRadioButton* rbTarget;
    QComboBox* cbTarget;
    QCheckBox* chkDeleteInputs;
    QCheckBox* chkDeletePts;
    QLabel* lblMinArea;
    QLineEdit* edMinArea;
    QLabel* lblTol;
    QLineEdit* edTol;
    QCheckBox* chkPtNo;
    QLineEdit* edPtNo;
    QCheckBox* chkPtCode;
    QLineEdit* edPtCode;
    QPushButton* btnPtCode;
    QLabel* lblInfo;
    QPushButton* btnCancel;
    QPushButton* btnOK;

    TMapDoc* Doc = nullptr;
    int32_t Op = ovClip;
    bool Filling = false;
    // Set by the preview when there is something to do.
    bool OkFlag = false;
    std::function<void(TOverlayForm&)> OnPreview;

private:
    void UpdateSelectionCounts();
    void FillTargetLayers();
    void FillFieldLists();
    std::string VertexTable() const;
    bool HasNumbering() const { return Op == ovIntersection; }
    bool HasBFields() const { return Op == ovIntersection || Op == ovUnion; }
};
