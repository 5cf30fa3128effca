#pragma once
// The dialog "EÖI kialakítása épületből": the buildings and the letters of their new EÖI objects,
// the start letter of a parcel, one building's letter and the EÖI kind. It changes no map.
#include "eing/uEoiFromBuilding.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TStringGrid;

class TEoiFromBuildingForm : public QDialog {
public:
    explicit TEoiFromBuildingForm(QWidget* parent = nullptr);

    void Prepare(TMapDoc* doc, const TMapObjArray& buildings);
    void ShowPlanRow(int32_t row);
    // -1 outside the rows.
    int32_t CurrentPlanRow() const;
    void SelectPlanRow(int32_t row);
    void ShowRowDetails();
    void UpdateInfo();
    const TEbPlan& Plan() const { return FPlan; }

    void GridSelection();
    void edStartChange();
    void edLetterChange();
    void cbObjFelsChange();
    void btnOKClick();

    QLabel* lblInfo;
    TStringGrid* Grid;
    QLabel* lblStart;
    QLineEdit* edStart;
    QLabel* lblLetter;
    QLineEdit* edLetter;
    QLabel* lblObjFels;
    QComboBox* cbObjFels;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    TMapDoc* Doc = nullptr;
    TEbPlan FPlan;
    bool Updating = false;
};

// True when the dialog ended with OK on a plan that may be executed; form gets the dialog either
// way, for the caller to execute its plan. preset 0 shows it, another value stands for its result;
// with a preset, a non-empty startLetter is typed into the start letter of a valid plan first.
bool ShowEoiFromBuildingDialog(TMapDoc* doc, const TMapObjArray& buildings,
                               std::unique_ptr<TEoiFromBuildingForm>& form, int32_t preset,
                               const std::string& startLetter = {});
