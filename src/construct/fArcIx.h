#pragma once
// TArcIxForm ("Ívmetszés"): rows of point number, distance from A, distance from B and side; the
// measured end length corrects every distance by the ratio of the computed to the measured base.
// The dialog recomputes on every change and hands itself to a preview callback; the caller creates
// the points.
#include "construct/uArcIx.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class TStringGrid;

class TArcIxForm : public QDialog {
    Q_OBJECT
public:
    explicit TArcIxForm(QWidget* parent = nullptr);

    void Setup(TPt a, TPt b, const std::string& textA, const std::string& textB);
    void Recompute();
    void InputChange();
    // Tab and Shift+Tab walk the cells row by row; Tab past the last cell appends a "bal" row.
    bool GridKeyDown(int key, bool shift);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TPt PtA, PtB;
    std::function<void(TArcIxForm&)> OnPreview;
    TArcIxRows Rows;
    int32_t BadCount = 0;
    double Factor = 1;

    QLabel* lblBase;
    QLabel* lblEnd;
    QLineEdit* edEnd;
    QLabel* lblDiff;
    QLabel* lblHelp;
    TStringGrid* Grid; // row 0 is the title row
    QLabel* lblResult;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    bool Filling = false;
};

// Shows the dialog modally; true with at least one row and no bad row, the rows in rows.
bool RunArcIntersectionDialog(TPt a, TPt b, const std::string& textA, const std::string& textB,
                              std::function<void(TArcIxForm&)> preview, TArcIxRows& rows,
                              QWidget* parent = nullptr);
