#pragma once
// TPolyCutForm: the dialog that cuts the polygons of one layer along the polylines of another. It
// re-plans the cut after every change of its inputs, shows the plan in its grids and information
// line and lets the user reorder and renumber; the main window previews the plan through
// OnPlanChanged and executes it after OK. It changes no map itself.
#include "construct/uLegalGrid.h"
#include "parcel/uCutPlan.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;
class TRadioGroup;

class TPolyCutForm : public QDialog {
    Q_OBJECT
public:
    explicit TPolyCutForm(QWidget* parent);

    void Prepare(TMapDoc* doc);
    void Replan();
    void Validate();
    void StoreOptions();
    bool ReadTolerance(double& value) const;
    TMapObjArray SubjectObjects() const;
    TMapObjArray CutObjects() const;
    // A start number still in its editor is taken over (and re-numbered) now, not only when the
    // editor loses the focus.
    void CloseSeriesEditor();

    void InputChange();
    void LayerChange();
    void OptionChange();
    void MethodChange();
    void LegalEnter();
    void LegalSelection();
    void LegalEdited();
    void SeriesEdited();
    void BlockSwapClick();
    void SeriesSelection();
    void ParcelsToggled(int row);

    QLabel* lblSubj;
    QComboBox* cbSubj;
    QCheckBox* chkSubjSel;
    QLabel* lblCut;
    QComboBox* cbCut;
    QCheckBox* chkCutSel;
    QLabel* lblLayers;
    QListWidget* clbLayers;
    QLabel* lblTol;
    QLineEdit* edTol;
    QCheckBox* chkDeleteCut;
    QCheckBox* chkDeletePts;
    QLabel* lblSeries;
    QPushButton* btnBlockSwap;
    QTableWidget* gridSeries;
    QLabel* lblParcels;
    QTableWidget* gridParcels;
    QWidget* pnlLegal;
    TRadioGroup* rgAreaMethod;
    QLabel* lblLegal;
    QTableWidget* gridLegal;
    QLabel* lblInfo;
    QPushButton* btnCancel;
    QPushButton* btnOK;

    TMapDoc* Doc = nullptr;
    TCutPlan Plan;
    bool Updating = false;
    TCutOverrides Overrides;
    TIdArray ReversedParcels;
    TStringArray ReversedBases;
    TIdArray CoverLayers;
    std::vector<int32_t> RowParcel;
    TLegalOverrides LegalOverrides;
    TLegalRows LegalRows;
    TFieldChangeArray FieldChanges;
    bool Valid = false;
    std::function<void(TPolyCutForm&)> OnPlanChanged;

private:
    void UpdateSelectionCounts();
    void FillCoverLayers(const std::vector<int32_t>& layers);
    void UpdateLegalPanel();
    void FillGrids();
    void UpdateBlockSwap();
    int32_t ChosenLayer(const QComboBox* box) const;
    std::vector<int32_t> TickedCoverLayers() const;
};
