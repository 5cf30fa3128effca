#pragma once
// TAdminBoundaryForm: the dialog of the administrative boundary change. It edits the plan of the
// change area's parcels (new settlement, location, parcel numbers, legal-area method), checks it
// after every change and keeps "Rendben" disabled while a problem shows in red. It changes no map:
// the main window executes the plan it hands back.
#include "parcel/uAdminBoundary.h"

#include <QDialog>
#include <QPointer>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TRadioGroup;
class TStringGrid;

class TAdminBoundaryForm : public QDialog {
    Q_OBJECT
public:
    explicit TAdminBoundaryForm(QWidget* parent = nullptr);

    void Prepare(TMapDoc& doc);
    void Recheck();
    void SetSettlement(const std::string& code);
    void SetFekves(const std::string& code);
    // row: the parcel's index in the plan.
    void SetNewHrsz(int row, const std::string& text);
    // 1 legal area with distribution, 0 technical area with municipal collector.
    void SetAreaMethod(int32_t method);

    void btnSettlementClick();
    void cbFekvesChange();
    void rgAreaMethodClick();
    void GridSelection();
    void GridEnter();
    void GridSetEditText();
    // Closing with OK takes over a typed value and is allowed only without a problem.
    bool FormCloseQuery(bool ok);
    void accept() override;

    QWidget* pnlTop;
    QLabel* lblSettlement;
    QLineEdit* edSettlement;
    QPushButton* btnSettlement;
    QLabel* lblFekves;
    QComboBox* cbFekves;
    QLabel* lblInfo;
    TStringGrid* Grid;
    QWidget* pnlBottom;
    QLabel* lblMsg;
    TRadioGroup* rgAreaMethod;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TMapDoc* Doc = nullptr;
    bool Filling = false;
    TAdminPlan Plan;
    std::string Message;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillGrid();
    // The parcel number as typed so far: an open cell editor's text counts before it is committed.
    std::string TypedHrsz(int row) const;
    QPointer<QLineEdit> Editor;
    int EditorRow = -1;
};

// Shows the dialog on a plan built from doc; true with the plan when it closed with OK and no
// problem is left. Otherwise false, and a problem left is the plan's Error.
bool ShowAdminBoundaryDialog(TMapDoc& doc, TAdminPlan& plan, QWidget* parent = nullptr);
