#pragma once
// TBoundaryAdjustForm: the dialog of the boundary adjustment. It re-plans after every change of its
// inputs (covering layers, legal-area method, starting legal areas), shows the plan as a table, a
// summary with warnings or the refusal in red, and lets the main window preview it through
// OnPreview. It changes no map itself: the main window executes the last plan after "Rendezés".
#include "construct/uLegalGrid.h"
#include "model/uParcelRefs.h"
#include "parcel/uBoundaryAdjust.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;
class TRadioGroup;

class TBoundaryAdjustForm : public QDialog {
    Q_OBJECT
public:
    explicit TBoundaryAdjustForm(QWidget* parent = nullptr);

    void Prepare(TMapDoc* doc, const TMapObjArray& selection);
    void Replan();
    void SaveOptions();

    void InputChange();
    void MethodChange();
    void LegalEnter();
    void LegalSelection();
    void LegalEdited();

    QWidget* pnlTop;
    QLabel* lblHead;
    QTableWidget* Grid;
    QWidget* pnlLegal;
    TRadioGroup* rgAreaMethod;
    QLabel* lblLegal;
    QTableWidget* gridLegal;
    QWidget* pnlBottom;
    QLabel* lblLayers;
    QListWidget* clbLayers;
    QCheckBox* chkDeleteCutters;
    QCheckBox* chkDeletePoints;
    QLabel* lblInfo;
    QPushButton* btnCancel;
    QPushButton* btnOK;

    bool Filling = false;
    TMapDoc* Doc = nullptr;
    TMapObjArray Selection; // the handed-over objects; they belong to the document
    TLegalOverrides LegalOverrides;
    TLegalRows LegalRows;
    TIdArray CoverLayers;
    TAdjPlan Plan;
    TFieldChangeArray FieldChanges;
    std::function<void(TBoundaryAdjustForm&)> OnPreview;

protected:
    // Entering the legal-area grid puts the cursor on its editable column.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TLegalArray StartingLegalAreas() const;
    void FillGrid();
    void FillLayerItems();
    void ShowInfo(const TLegalArray& start);
};

// Creates, prepares and shows the dialog; true when the user confirmed a valid plan, which is then
// computed once more. The form is the caller's either way.
bool RunBoundaryAdjustDialog(TMapDoc* doc, const TMapObjArray& selection,
                             std::function<void(TBoundaryAdjustForm&)> onPreview,
                             std::unique_ptr<TBoundaryAdjustForm>& form, QWidget* parent = nullptr);
