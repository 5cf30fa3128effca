#pragma once
// TAreaMergeForm: the dialog that merges the polygons handed in by the area-merge tool. It re-plans
// after every change of its inputs (new parcel number, lettering order, covering layers, legal-area
// method and starting legal areas), shows the plan as a table, a summary and warnings, and lets the
// main window preview it through OnChanged. It changes no map itself: the main window executes the
// last plan after "Egyesítés".
#include "construct/uLegalGrid.h"
#include "model/uParcelRefs.h"
#include "parcel/uAreaMerge.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;
class TRadioGroup;

class TAreaMergeForm : public QDialog {
    Q_OBJECT
public:
    explicit TAreaMergeForm(QWidget* parent = nullptr);

    void Prepare(TMapDoc* doc, const TMapObjArray& objects);
    void Replan();
    // Replan unless the plan was made from the inputs the dialog holds now and the map has not
    // changed since.
    void ReplanIfChanged();
    // The edit's text trimmed, else the proposal.
    std::string NewHrsz() const;
    void SaveChoices();

    void InputChange();
    void MethodChange();
    void LegalEnter();
    void LegalSelection();
    void LegalEdited();

    QWidget* pnlTop;
    QLabel* lblHead;
    QPushButton* tbReverse;
    QTableWidget* Grid;
    QWidget* pnlLegal;
    TRadioGroup* rgAreaMethod;
    QLabel* lblLegal;
    QTableWidget* gridLegal;
    QWidget* pnlBottom;
    QLabel* lblHrsz;
    QLineEdit* edHrsz;
    QLabel* lblHrszHint;
    QLabel* lblLayers;
    QListWidget* clbLayers;
    QCheckBox* chkDeletePoints;
    QLabel* lblInfo;
    QPushButton* btnCancel;
    QPushButton* btnOK;

    bool Filling = false;
    TMapObjArray Polygons; // the objects handed in; they belong to the document
    TLegalOverrides LegalOverrides;
    TIdArray RowIds;
    TLegalRows LegalRows;
    TMapDoc* Doc = nullptr;
    TIdArray CoverLayers;
    TMergePlan Plan;
    TFieldChangeArray Changes;
    std::function<void(TAreaMergeForm&)> OnChanged;

protected:
    // Entering the legal-area grid puts the cursor on its editable column.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a plan is made from besides the polygons.
    struct TPlanInputs {
        std::vector<bool> Merge;
        bool Reverse = false;
        bool Legal = false;
        int64_t LegalTotal = 0;
        int32_t MapChanges = 0;
        bool operator==(const TPlanInputs&) const = default;
    };
    TPlanInputs CurrentInputs() const;
    bool Planned = false;
    TPlanInputs PlannedFrom;

    void FillTable();
    void FillLayerItems();
    void ShowInfo();
};

// Creates, prepares and shows the dialog; true when the user confirmed a valid plan. The form is
// the caller's either way.
bool ShowAreaMergeDialog(TMapDoc* doc, const TMapObjArray& objects,
                         std::function<void(TAreaMergeForm&)> onChanged,
                         std::unique_ptr<TAreaMergeForm>& form, QWidget* parent = nullptr);
