#pragma once
// The TIN cleaning dialog "TIN tisztítás": the rules by which triangles are switched off.
#include "surface/uTin.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class TTinCleanForm : public QDialog {
    Q_OBJECT
public:
    explicit TTinCleanForm(QWidget* parent = nullptr);

    void Prepare(const TTinCleanRules& rules, int32_t tinCount);
    void GetRules(TTinCleanRules& rules) const;
    // Each number field follows its check box, the recursive switch the border switch.
    void OptChange();
    // True when at least one rule is ticked; otherwise an error box says so.
    bool FormCloseQuery();

    QCheckBox *cbMinAngle, *cbMinArea, *cbMaxArea, *cbMinEdge, *cbMaxEdge, *cbMaxSlope;
    QDoubleSpinBox *seMinAngle, *seMinArea, *seMaxArea, *seMinEdge, *seMaxEdge, *seMaxSlope;
    QCheckBox* cbOnlyBorder;
    QCheckBox* cbRecursive;
    QLabel* lblWarn;
    QLabel* lblInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void done(int r) override;
};
