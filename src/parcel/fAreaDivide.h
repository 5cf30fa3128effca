#pragma once
// TAreaDivideForm "Területosztás": dividing one parcel by parallel lines into equal parts, typed
// areas, ownership shares or gold-crown values. The dialog re-plans on every change of its inputs,
// shows the parts in its grid and information line and lets the main window preview the plan
// through OnPreview. It closes with DirectionPickResult to have a direction picked on the map and
// is then shown again with its inputs kept. It changes no map itself.
#include "construct/uLegalGrid.h"
#include "model/uParcelRefs.h"
#include "parcel/uAranykorona.h"
#include "parcel/uDivPlanApply.h"
#include "parcel/uDivideParts.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;
class TRadioGroup;

constexpr int DirectionPickResult = 100;

class TAreaDivideForm : public QDialog {
    Q_OBJECT
public:
    explicit TAreaDivideForm(QWidget* parent = nullptr);

    void Prepare(TMapDoc* doc, TMapObject* parcel);
    void Recompute();
    void SetDirection(TPt a, TPt b);
    void SetAngle(double degrees);
    void SetDistrict(int32_t district, const std::string& caption);
    void StoreChoices();

    void AngleChange();
    void AngleStep(double step);
    void BecsloPick();
    void InputChange(QObject* sender);
    void SplitChange();
    void MethodChange();
    void LegalEdited();
    void LegalEnter();
    void LegalSelection();
    // Ends a cell edit in progress (which re-plans) and accepts an executable plan.
    void btnOKClick();

    QWidget* pnlTop;
    QLabel* lblParcel;
    QPushButton* btnDirection;
    QLabel* lblAngle;
    QLineEdit* edAngle;
    QPushButton* btnMinus45;
    QPushButton* btnPlus45;
    TRadioGroup* rgMode;
    QPushButton* tbReverse;
    TRadioGroup* rgSplit;
    TRadioGroup* rgMeasure;
    QLabel* lblCount;
    QSpinBox* edCount;
    QLabel* lblBecslo;
    QLineEdit* edBecslo;
    QPushButton* btnBecslo;
    QLabel* lblStart;
    QLineEdit* edStart;
    TRadioGroup* rgOrder;
    QLabel* lblLayers;
    QListWidget* clbLayers;
    QTableWidget* Grid;
    QWidget* pnlLegal;
    TRadioGroup* rgAreaMethod;
    QLabel* lblLegal;
    QTableWidget* gridLegal;
    QWidget* pnlBottom;
    QLabel* lblInfo;
    QPushButton* btnCancel;
    QPushButton* btnOK;

    TMapDoc* Doc = nullptr;
    TMapObject* Parcel = nullptr; // belongs to the document
    TPt A, B;
    double Area = 0;
    std::vector<int32_t> CoverLayers;
    std::vector<std::string> Typed;
    std::string RemainderText;
    // Gold crown: the parcel's settlement and its district, the district in use, the valuation.
    std::string SettlementName;
    int32_t SettlementDistrict = 0;
    std::string SettlementMessage;
    int32_t District = 0;
    std::string DistrictCaption;
    bool AkOk = false;
    std::string AkError, AkWarning;
    TAkItemArray AkItems;
    TDivWeightArray Weights;
    double AkTotal = 0;
    TAreaArray AkParts;
    TLegalRows LegalRows;
    TDivPlan Plan;
    bool Executable = false;
    TNewHrszArray NewHrsz;
    TFieldChangeArray FieldChanges;
    TAreaArray Parts;
    bool Filling = false;
    std::function<void(TAreaDivideForm&)> OnPreview;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ComputeGoldCrown();
    void GuessDistrict();
    void UpdateParcelLine();
    bool BuildParts(std::string& error, bool& remainder);
    void FillPartsGrid(bool remainder);
    void ShowInfo(const std::string& error, const std::string& warning);
    bool LegalDistribution() const;
    int64_t InitialLegal() const;
    void WriteAngle(double degrees);
};

// The modal loop: picking a direction (pickDirection gives two map points) shows the dialog again,
// and a plan that cuts buildings is confirmed first. True when the user confirmed an executable
// plan; the form is the caller's either way.
bool ShowAreaDivideDialog(TMapDoc* doc, TMapObject* parcel, std::function<void(TAreaDivideForm&)> preview,
                          std::function<bool(TPt&, TPt&)> pickDirection,
                          std::unique_ptr<TAreaDivideForm>& form, QWidget* parent = nullptr);
