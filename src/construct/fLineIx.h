#pragma once
// TLineIxForm ("Egyenesek metszése"): the modeless window of the line intersection. It keeps the
// first line and the picked elements; the main window computes the rows, the grid and the preview
// through OnRecompute and creates the points through OnExecute. It frees itself when closed.
#include "construct/uLineIx.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TLineIxForm : public QDialog {
    Q_OBJECT
public:
    explicit TLineIxForm(QWidget* parent = nullptr);

    void SetBaseline(const TBaseline& baseline);
    // Empties the items, the rows and the number, then recomputes.
    void Reset();
    // True when the line was added, false when it was taken out.
    bool ToggleItem(const TBaseline& line);
    void Recompute();
    bool WholeMode() const;

    TBaseline Baseline;
    int32_t BaseId = 0;
    TLineIxItems Items;
    TLineIxRows Rows;
    int32_t NewCount = 0;
    std::function<void(TLineIxForm&)> OnRecompute;
    std::function<void(TLineIxForm&)> OnExecute;
    std::function<void(TLineIxForm&)> OnClosed;

    QLabel* lblHead;
    QRadioButton* rbSeg;
    QRadioButton* rbWhole;
    QLineEdit* edNo;
    QTableWidget* Grid;
    QLabel* lblInfo;
    QCheckBox* chkConnect1;
    QCheckBox* chkConnect2;
    QPushButton* btnRemove;
    QPushButton* btnOK;
    QPushButton* btnClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void RemoveSelectedRow();
    bool Closing = false;
};
