#pragma once
// The adjacent-area picker ("Csatlakozó nyomtatási terület"): on which side a new print frame
// joins the current one and how much the two sheets overlap.
#include <QDialog>

#include <cstdint>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TAdjacentAreaForm : public QDialog {
    Q_OBJECT
public:
    explicit TAdjacentAreaForm(QWidget* parent = nullptr);

    // rgSide's index: 0 right, 1 left, 2 above, 3 below.
    int32_t SideIndex() const;
    void SetSideIndex(int32_t side);
    void FormShow();
    void btnUpClick();
    void btnDownClick();
    void btnRightClick();
    void btnLeftClick();

    QGroupBox* rgSide;
    QRadioButton* rbSide[4];
    QLabel* Label1;
    QPushButton* btnUp;
    QPushButton* btnDown;
    QPushButton* btnRight;
    QPushButton* btnLeft;
    QLabel* lblOverlap;
    QDoubleSpinBox* seOverlap;
    QComboBox* cbUnit;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Choose(int32_t side);
};

// side: 0 right, 1 left, 2 above, 3 below; overlap: a percentage of the sheet side when percent
// is set, else millimetres on paper (shown in cm). True on a side button with the chosen values;
// false leaves the arguments unchanged.
bool ShowAdjacentAreaDialog(int32_t& side, double& overlap, bool& percent);
