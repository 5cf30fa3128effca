#pragma once
// The area-label dialog ("Terület megírás"): the template text, layer, style and smart flag of
// the labels written into a set of polygons, with a preview of the first polygon's label. Its
// inputs are remembered for the run in DialogChoices().AreaLabel.
#include "model/uMapDoc.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TAreaLabelForm : public QDialog {
    Q_OBJECT
public:
    explicit TAreaLabelForm(QWidget* parent = nullptr);

    void Setup(TMapDoc* doc, const TMapObjArray& objects);
    void PreviewText(std::string& text, int32_t& failed) const;
    bool CanApply() const;
    void UpdatePreview();
    // The chosen layer number; -1 for none.
    int32_t SelectedLayer() const;
    // The chosen text-style id; empty for the layer's style.
    std::string SelectedStyle() const;

    void SettingsChange();

    QLabel* lblHead;
    QLabel* lblTmpl;
    QLineEdit* edTmpl;
    QLabel* lblSampleCap;
    QLabel* lblSample;
    QLabel* lblLayer;
    QComboBox* cbLayer;
    QLabel* lblStyle;
    QComboBox* cbStyle;
    QCheckBox* chkSmart;
    QLabel* lblInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TMapDoc* Doc = nullptr;
    TMapObjArray Objects; // owned by the document

private:
    bool Loading = false;
};

// Shows the dialog (or takes modalResult instead when it is not 0) and writes the labels.
// Returns the number of labels created, or -1 when cancelled or not applicable.
int32_t ShowAreaLabelDialog(TMapDoc& doc, const TMapObjArray& objects, int32_t& skipped, int modalResult = 0);
