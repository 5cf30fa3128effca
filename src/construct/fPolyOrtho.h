#pragma once
// TPolyOrthoForm ("Poligon, vonallánc merőlegesítés"): the inputs of the squaring plan, one grid line
// per object and the summary. The dialog computes nothing: every input change calls OnRecompute, in
// which the owner plans, fills the grid and the texts and sets ResultCount. Closes with 1 (apply),
// 2 (cancel) or 4 (pick fixed points in the map, then show the dialog again).
#include <QDialog>

#include <cstdint>
#include <functional>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class TStringGridView;

// The bold, wrapping head line the construction dialogs open with.
QLabel* MakeHeadLabel(QWidget* parent, const char* name = "lblHead");

constexpr int mrPickFixedPoints = 4;

class TPolyOrthoForm : public QDialog {
public:
    explicit TPolyOrthoForm(QWidget* parent = nullptr);

    // ResultCount = 0, OnRecompute, then btnOK is enabled exactly when ResultCount > 0.
    void Recompute();
    void InputChange();

    std::function<void(TPolyOrthoForm&)> OnRecompute;
    int32_t ResultCount = 0;

    QLabel* lblHead;
    QLabel* lblTol;
    QDoubleSpinBox* edTol;
    QLabel* lblMaxShift;
    QDoubleSpinBox* edMaxShift;
    TStringGridView* Grid;
    QLabel* lblInfo;
    QLabel* lblFixed;
    QPushButton* btnFixed;
    QPushButton* btnCancel;
    QPushButton* btnOK;
};
