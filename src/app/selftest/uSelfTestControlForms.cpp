#include "app/selftest/uSelfTestControlForms.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/uControlSurvey.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "reports/fControlSurvey.h"
#include "reports/office/fSheetData.h"
#include "reports/office/uOdtFill.h"
#include "reports/office/uSheetPlaceholders.h"
#include "reports/office/uSheetTemplates.h"
#include "ui/uStringGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/printf.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* ControlSurveySample = "2_2120_2026_mervaz.velm";

// The sample map opened and active, or the area's failure.
TMapDoc& OpenedSample(const TSelfTestSampleMap& sample, const TMainForm& form, const TAreaCheck& check) {
    TMapDoc* doc = sample.Map();
    check(doc != nullptr, "a mintafájl nem nyitható meg");
    check(form.FActiveMap == doc, "a mintafájl nem lett aktív");
    return *doc;
}

std::unique_ptr<TControlSurveyForm> ControlSurveyOn(TMainForm& form, TMapDoc& doc) {
    return std::make_unique<TControlSurveyForm>(nullptr, &doc, TShowObjectFn{},
                                                [&form](QObject*) { form.DocChanged(&form); });
}

void ShowDefaultParams(TControlSurveyForm& cs) {
    TCsParams params;
    InitCsParams(params);
    cs.ShowParams(params);
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

void RunControlSurveySection(TMainForm& form) {
    const TAreaCheck check("ellenőrző mérés");
    check(MenuOfItem(form, "mnuControlSurvey") == "mnuCheckMenu" &&
              ItemActionName(form, "mnuControlSurvey") == "acControlSurvey",
          "menüpont");
    // The computations make their parameters the program's last-used ones.
    TPutBack lastParams([was = LastCsParams()] { LastCsParams() = was; });
    TSelfTestSampleMap sample(form, ControlSurveySample);
    TMapDoc& doc = OpenedSample(sample, form, check);
    const size_t objects = doc.Objects.size();

    const auto cs = ControlSurveyOn(form, doc);
    ShowDefaultParams(*cs);
    check(Text(cs->edMeasCodeLo) == "2" && Text(cs->edMeasCodeHi) == "99" && Text(cs->edCtrlCodeLo) == "1" &&
              Text(cs->edCtrlCodeHi) == "1" && Text(cs->edSeparator) == ":" &&
              cs->chkDropCtrlLabels->isChecked(),
          "alapértékek");
    check(cs->Compute(), "számítás");
    check(cs->Result.Pairs.size() == 5, "öt pár");
    const QTableWidget* grid = cs->gridResult;
    check(grid->columnCount() == 13 && CellText(grid, 8, 1) == "dY" && CellText(grid, 0, 6) == "22" &&
              CellText(grid, 4, 6) == "23",
          "a táblázat");
    check(Trim(CellText(grid, 0, 7)) == "Átlag: ∑d/n", "összesítő sor");
    check(cs->btnApply->isEnabled() && cs->pcMain->currentWidget() &&
              cs->pcMain->currentWidget()->objectName() == "tsResult",
          "Eredmény lap");

    TCsApplyCounts counts;
    cs->ApplyLabels(counts);
    check(counts.Modified == 5 && counts.Created == 0, "megírás: öt felirat");
    check(doc.UndoCaption() == "Ellenőrző mérés", "visszavonható lépés");
    const TTextEnt* label = FindNumberLabel(doc, doc.FindPointByNo("22"), nullptr);
    check(label && label->Text == "22:23", "a 22-es pont felirata");
    doc.Undo();
    label = FindNumberLabel(doc, doc.FindPointByNo("22"), nullptr);
    check(label && label->Text == "22" && doc.Objects.size() == objects, "visszavonás");

    check(!cs->chkCtrlByNo->isChecked() && cs->edCtrlCodeLo->isEnabled(), "pontszám szerint: alapból ki");
    cs->chkCtrlByNo->setChecked(true);
    check(!cs->edCtrlCodeLo->isEnabled() && !cs->edCtrlNoHi->isEnabled(),
          "pontszám szerint: letiltott mezők");
    cs->edMeasCodeLo->clear();
    cs->edMeasCodeHi->clear();
    check(cs->Compute() && cs->Result.Pairs.size() == 5 && CellText(grid, 0, 6) == "22" &&
              CellText(grid, 4, 6) == "23" && cs->Result.Unpaired.empty(),
          "pontszám szerint: öt pár");
    ShowDefaultParams(*cs);
    check(!cs->chkCtrlByNo->isChecked() && cs->edCtrlCodeLo->isEnabled(),
          "pontszám szerint: visszakapcsolva");
}

} // namespace

void InstallControlFormsSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 94, RunControlSurveySection);
}
