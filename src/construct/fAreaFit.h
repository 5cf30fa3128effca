#pragma once
// TAreaFitForm ("Területre állás"): the wanted areas of the picked polygons, typed one by one or as
// one total shared in proportion to the current areas, and the outcome line by line. The dialog
// computes nothing: every change calls OnRecompute, in which the owner reads the areas, plans, fills
// the grid and the texts and sets ResultCount. Closes with 1 (apply), 2 (cancel) or 4 (pick fixed
// points in the map, then show the dialog again).
#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TStringGridView;

class TAreaFitForm : public QDialog {
public:
    // Grid columns.
    enum : int { colPoly, colArea, colNewArea, colShift, colMoved, colMaxShift, colMsg };

    explicit TAreaFitForm(QWidget* parent = nullptr);

    // ResultCount = 0, OnRecompute, then btnOK is enabled exactly when ResultCount > 0.
    void Recompute();
    // edTotal enabled and the new-area column read-only exactly in total mode.
    void UpdateMode();
    void ModeChange();
    void TotalChange();
    void GridEditingDone();
    void btnResetClick();

    std::function<void(TAreaFitForm&)> OnRecompute;
    std::function<void(TAreaFitForm&)> OnReset;
    int32_t ResultCount = 0;
    // Set while the dialog or its owner writes the controls: their change handlers then do nothing.
    bool Filling = false;

    QLabel* lblHead;
    QRadioButton* rbManual;
    QRadioButton* rbTotal;
    QLineEdit* edTotal;
    QLabel* lblTotalUnit;
    TStringGridView* Grid;
    QLabel* lblSum;
    QLabel* lblInfo;
    QLabel* lblFixed;
    QPushButton* btnReset;
    QPushButton* btnFixed;
    QPushButton* btnCancel;
    QPushButton* btnOK;
};
