#pragma once
// The control-survey dialog "Ellenőrző mérés": the ranges of the first and the control
// measurement, the pairing and its table, the pairs written on the map as labels, the table
// copied or saved, and the GNSS protocol computed with the parameters stored in the map.
#include "construct/uControlSurvey.h"
#include "reports/uReportTable.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TReportGrid;

using TShowObjectFn = std::function<void(TMapDoc*, TMapObject*)>;
using TDocChangedFn = std::function<void(QObject*)>;

// The parameters of the last successful reading in this run; the defaults at first.
TCsParams& LastCsParams();

// Opens the printed-forms dialog for "Jegyzőkönyv..."; tests put an observer here.
extern std::function<void(TMapDoc*, const std::string&)> CsFormsOpener;

class TControlSurveyForm : public QDialog {
public:
    TControlSurveyForm(QWidget* parent, TMapDoc* doc, TShowObjectFn onShowObject, TDocChangedFn onDocChanged);
    ~TControlSurveyForm() override;

    void ShowParams(const TCsParams& params);
    bool ReadParams(TCsParams& params, std::string& error) const;
    bool Compute();
    void ApplyLabels(TCsApplyCounts& counts);
    bool StoreParams(const TCsParams& params);

    void btnComputeClick();
    void btnApplyClick();
    void btnCopyTableClick();
    void btnCopyPictureClick();
    void btnSaveClick();
    void btnProtocolClick();
    void chkCtrlByNoChange();
    void gridResultSelection(int row);

    TMapDoc* Doc;
    TShowObjectFn OnShowObject;
    TDocChangedFn OnDocChanged;
    TCsResult Result;
    std::unique_ptr<TReportTable> Table;

    QTabWidget* pcMain;
    QLineEdit* edMeasNoLo;
    QLineEdit* edMeasNoHi;
    QLineEdit* edMeasCodeLo;
    QLineEdit* edMeasCodeHi;
    QLabel* lblCtrlNo;
    QLabel* lblCtrlCode;
    QLineEdit* edCtrlNoLo;
    QLineEdit* edCtrlNoHi;
    QLineEdit* edCtrlCodeLo;
    QLineEdit* edCtrlCodeHi;
    QCheckBox* chkCtrlByNo;
    QLineEdit* edRadius;
    QCheckBox* chkOnlySelected;
    QLineEdit* edSeparator;
    QCheckBox* chkDropCtrlLabels;
    TReportGrid* gridResult;
    QLabel* lblInfo;
    QPushButton* btnCompute;
    QPushButton* btnApply;
    QPushButton* btnCopyTable;
    QPushButton* btnCopyPicture;
    QPushButton* btnSave;
    QPushButton* btnProtocol;
    QPushButton* btnClose;

private:
    void Warn(const std::string& text);
};

// Shows the dialog modally for doc; onShowObject shows a pair's first point on the map,
// onDocChanged is told after the dialog changed the map.
void ShowControlSurvey(TMapDoc* doc, TShowObjectFn onShowObject, TDocChangedFn onDocChanged);
