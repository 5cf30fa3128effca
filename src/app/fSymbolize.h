#pragma once
// The symbolisation dialog: which symbol goes where (selected points and vertices, or segment
// midpoints), as new symbol objects with a rotation on a layer or as the points' own symbol. The
// command that opens it supplies OnPreview, which tells the counts and sets Ok; the dialog
// remembers its inputs for the rest of the program run.
#include "model/uMapDoc.h"

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// The result code of "Lemér": the command measures a direction and shows the dialog again.
constexpr int SymbolizeMeasureResult = 100;

class TSymbolizeForm : public QDialog {
    Q_OBJECT
public:
    explicit TSymbolizeForm(QWidget* parent = nullptr);

    void Setup(TMapDoc* map);
    void RememberInputs();

    std::string SymbolId() const;
    // 0 points and vertices, 1 segment midpoints.
    int PlaceMode() const;
    bool SetsOwnSymbol() const;
    // A blank box is 0; false when the text is not a number.
    bool ReadAngle(double& angle) const;
    // The chosen layer's number, -1 when none.
    int32_t TargetLayer() const;

    void Validate();
    void InputChange();
    void btnMeasureClick();

    TMapDoc* Map = nullptr;
    bool Loading = false;
    bool Ok = false;
    std::function<void(TSymbolizeForm&)> OnPreview;

    QLabel* lblHead;
    QLabel* lblSymbol;
    QLineEdit* edSymbol;
    TRadioGroup* rgPlace;
    TRadioGroup* rgKind;
    QLabel* lblAngle;
    QLineEdit* edAngle;
    QPushButton* btnMeasure;
    QCheckBox* chkAutoRotate;
    QLabel* lblLayer;
    QComboBox* cbLayer;
    QCheckBox* chkSkipDup;
    QLabel* lblInfo;
    QPushButton* btnCancel;
    QPushButton* btnOK;
};

// Back to the starting values of the remembered inputs (a new program run).
void ForgetSymbolizeInputs();
