#pragma once
// TStripForm ("Övezet"): the options of the zone command: where the width comes from (one value, a
// data field of the objects, or one value per layer), full or half width, line ends, joins, the
// cut angle, inward offsets, merging and the zone layer. It computes nothing: the command reads
// the choices, builds the zones from its preview callback and sets InputsValid there. The choices
// are remembered for the rest of the run (DialogChoices().Strip).
#include "construct/uStrip.h"
#include "data/uTemplateCatalog.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TRadioGroup;
class TStringGridView;

class TStripForm : public QDialog {
    Q_OBJECT
public:
    explicit TStripForm(QWidget* parent = nullptr);

    // The layers of the selection (one row each in sgLayers) and the fields offered for the width.
    void FillSelection(const std::vector<TLayerListItem>& layers, const std::vector<std::string>& fields);
    // The zone layers; the remembered layer wins over defaultLayer when listed.
    void FillLayerCombo(const std::vector<TLayerListItem>& layers, int32_t defaultLayer);
    // Enables the width editors, runs the preview and enables OK by its verdict and the layer.
    void RefreshState();
    void InputChange();
    // The single width and the line options; false with the Hungarian message on bad input.
    bool ValidateInputs(TStripParams& params, std::string& message) const;
    int32_t WidthSource() const; // 0 one value, 1 from a field, 2 per layer
    std::string SelectedField() const;
    double ApplyWidthKind(double value) const; // a full width becomes the half width
    // The half width typed for a layer; false when its row is empty, missing or not positive.
    bool LayerWidth(int32_t layerNo, double& width) const;
    int32_t JoinIndex() const;
    bool RoundCaps() const;
    bool InwardChosen() const;
    bool MergeChosen() const;
    int32_t SelectedLayer() const; // -1 when none
    void StoreChoices() const;

    std::function<void(TStripForm&)> OnPreview;
    bool InputsValid = false;

    QLabel* lblHead;
    QGroupBox* gbWidth;
    QRadioButton* rbSingle;
    QLineEdit* edWidth;
    QRadioButton* rbField;
    QComboBox* cbField;
    QRadioButton* rbLayer;
    TStringGridView* sgLayers;
    TRadioGroup* rgKind;
    TRadioGroup* rgCap;
    TRadioGroup* rgJoin;
    QLabel* lblAngle;
    QLineEdit* edAngle;
    QCheckBox* chkInward;
    QCheckBox* chkMerge;
    QLabel* lblLayer;
    QComboBox* cbLayer;
    QLabel* lblInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    std::vector<int32_t> RowLayers; // the layer number of each sgLayers row
    bool Filling = false;
};
