#pragma once
// TIntersectForm ("Metszés"): a general intersection window listing points with their numbers and
// the two lines or objects they come from. The caller relabels and hides controls, fills the grid
// through OnRecompute and sets NewCount, which enables the OK button when positive.
#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TIntersectForm : public QDialog {
    Q_OBJECT
public:
    explicit TIntersectForm(QWidget* parent = nullptr);

    void Recompute();
    void InputChange();

    std::function<void(TIntersectForm&)> OnRecompute;
    int32_t NewCount = 0;

    QLabel* lblHead;
    QLabel* lblNo;
    QLineEdit* edNo;
    QTableWidget* Grid;
    QLabel* lblInfo;
    QCheckBox* chkConnect1;
    QCheckBox* chkConnect2;
    QPushButton* btnCancel;
    QPushButton* btnOK;
};
