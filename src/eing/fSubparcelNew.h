#pragma once
// TSubparcelNewForm: the dialog of "Alrészlet kialakítása foltból". It plans the subparcels of the
// selected patches, shows them as a table, lets the user change letters, branches, classes, the
// legal-area method and the starting legal areas, re-plans when the snapping tolerance changes,
// and closes with OK only on a plan that passes validation. It changes no map itself: the main
// window executes its plan.
#include "construct/uLegalGrid.h"
#include "eing/uSubparcelNew.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class TRadioGroup;

// The dialog's choices kept for the rest of the run (never written to the settings file).
struct TSubparcelChoices {
    double Tolerance = 1.0;
    bool DeletePatches = true;
    bool DeletePoints = true;
    bool JoinParcel = false;
};
TSubparcelChoices& SubparcelChoices();

class TSubparcelNewForm : public QDialog {
    Q_OBJECT
public:
    explicit TSubparcelNewForm(QWidget* parent = nullptr);

    void Prepare(TMapDoc* doc, const TMapObjArray& patches);
    void Replan();
    void RefreshLegal();
    void FillRow(int32_t row);
    void UpdateInfo();
    void UpdateRowEditors();
    void StoreChoices();
    int32_t SelectedRow() const;

    void GridSelection();
    void edLetterChange();
    void cbAgChange();
    void cbClassChange();
    void TolEdited();
    void MethodChange();
    void LegalEnter();
    void LegalSelection();
    void LegalEdited();
    void btnOKClick();
    // edTol holds a number other than the tolerance: typed, not yet confirmed.
    bool ToleranceTyped() const;

    // The code of a combo text "description (code)"; empty without "(" and for the keep item.
    static std::string CodeOfItem(const std::string& text);
    std::string CodeDescription(const std::string& listName, const std::string& code) const;

    QLabel* lblInfo;
    QTableWidget* Grid;
    QWidget* pnlRow;
    QLabel* lblLetter;
    QLineEdit* edLetter;
    QLabel* lblAg;
    QComboBox* cbAg;
    QLabel* lblClass;
    QComboBox* cbClass;
    QWidget* pnlLegal;
    TRadioGroup* rgAreaMethod;
    QLabel* lblLegal;
    QTableWidget* gridLegal;
    QLabel* lblTol;
    QLineEdit* edTol;
    QCheckBox* chkDeletePatches;
    QCheckBox* chkDeletePoints;
    QCheckBox* chkJoinParcel;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    bool Filling = false;
    TMapDoc* Doc = nullptr;
    TMapObjArray Patches; // belong to the document
    TLegalOverrides LegalOverrides;
    TLegalRows LegalRows;
    double Tolerance = 1.0;
    TSnPlan Plan;
    std::function<void(TSubparcelNewForm&)> OnChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectCodeItem(QComboBox* combo, const std::string& code);
};

// Creates and prepares the form, then shows it (presetResult 0) or takes presetResult as the
// modal result; true for OK on a plan that validates. The form is the caller's either way.
bool ShowSubparcelNewForm(TMapDoc* doc, const TMapObjArray& patches,
                          std::function<void(TSubparcelNewForm&)> notify,
                          std::unique_ptr<TSubparcelNewForm>& form, int32_t presetResult,
                          QWidget* parent = nullptr);
