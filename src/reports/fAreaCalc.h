#pragma once
// The area computation window: the areas of the change area's parcels (with their subparcels and
// quality classes) or of the selected polygons, ring by ring, as a report.
#include "reports/fReportWindow.h"
#include "reports/uAreaCalc.h"

class QComboBox;

class TAreaCalcForm : public TReportForm {
    Q_OBJECT
public:
    explicit TAreaCalcForm(QWidget* parent = nullptr);

    // Binds the document, starts with the selected polygons when there are any, and computes.
    void Prepare(TMapDoc* doc);
    void RefreshReport() override;
    void OptionChange();

    QLabel* lblScope;
    QComboBox* cbScope;
    TReportGrid* gridCalc;
    std::unique_ptr<TAreaCalc> Calc;
};

void ShowAreaCalcDialog(TMapDoc* doc);
