#pragma once
// The split dialog "Övezetek felosztása": layers and options of the safety-zone split for the active
// map, with a preview of the pieces and parcels while typing; the options are kept in the settings.
#include "data/uTemplateCatalog.h"
#include "rightsofway/uVezjogSplit.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMapDoc;
class TRadioGroup;

class TVezjogSplitForm : public QDialog {
    Q_OBJECT
public:
    explicit TVezjogSplitForm(QWidget* parent = nullptr);

    void LoadOptions(TMapDoc* map, const TVjSplitOptions& options);
    // The dialog's options, validated against the map; false with the Hungarian message.
    bool ReadOptions(TVjSplitOptions& options, std::string& message) const;
    void UpdatePreview();
    void InputChange();
    void btnOKClick();

    QComboBox* cbLine;
    QComboBox* cbZone;
    QComboBox* cbTrafo;
    QComboBox* cbNumber;
    QComboBox* cbLabel;
    QLineEdit* edMinArea;
    QLineEdit* edFlag;
    QCheckBox* chkLineRenumber;
    QLineEdit* edLineNo;
    QLineEdit* edLineCode;
    QCheckBox* chkZoneRenumber;
    QLineEdit* edZoneNo;
    QLineEdit* edZoneCode;
    TRadioGroup* rgOrder;
    QLabel* lblInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // How often the overlay ran for the preview: only the zone layer and the minimum area rerun it.
    int32_t PreviewRuns = 0;

private:
    TMapDoc* Doc = nullptr;
    bool Loading = false;
    std::string PreviewKey;
    int32_t PreviewPieces = 0;
    int32_t PreviewParcels = 0;
    int32_t PreviewDropped = 0;
};

void FillLayerCombo(QComboBox* combo, const TTemplate* t, const std::vector<TLayerGeom>& kinds,
                    int32_t select);
// The chosen layer's number, -1 without a choice.
int32_t SelectedLayerOf(const QComboBox* combo);

// True when the user confirmed valid options, which options then holds; the stored options fill
// the dialog and OK stores the new ones.
bool ShowVezjogSplitDialog(TMapDoc* map, TVjSplitOptions& options);
