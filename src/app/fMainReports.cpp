// TMainForm: the report windows of the "Adatok" menu that read the active map.
#include "app/fMain.h"

#include "reports/fAreaCalc.h"
#include "reports/fStats.h"

void TMainForm::WireReportActions() {
    ConnectHandlers({{"acAreaCalc", &TMainForm::MiAreaCalc}, {"acStatistics", &TMainForm::MiStatistics}});
}

void TMainForm::MiAreaCalc(QObject*) {
    if (!RequireActiveMap()) return;
    ShowAreaCalcDialog(FActiveMap);
}

void TMainForm::MiStatistics(QObject*) {
    if (!RequireActiveMap()) return;
    ShowStatsDialog(FActiveMap);
}
