#pragma once
// TDistLabelForm ("Távolság megírás"): the length labels of segments, and the remembered defaults
// that other commands make their side-length labels with. For now it holds no settings: it answers
// "cancelled" when shown, has no text layer and makes no labels.
#include "model/uGeometry.h"

#include <QDialog>

class QLabel;
class QWidget;
class TMapDoc;
class TTextEnt;

class TDistLabelForm : public QDialog {
    Q_OBJECT
public:
    explicit TDistLabelForm(QWidget* parent = nullptr);

    // Fills the dialog from the remembered defaults; wholeObject: the scope may be the whole object.
    void Setup(TMapDoc& map, bool wholeObject);
    void Validate();
    // Stores the dialog's values as the remembered defaults for the rest of the run.
    void SaveSettings();
    // The chosen text layer, -1 for none (no labels are made then).
    int32_t LayerNo() const;
    // Fills a new text for the segment a-b.
    void MakeLabel(TTextEnt& text, TPt a, TPt b) const;
    int exec() override;

    TMapDoc* Map = nullptr;
    bool SettingsOnly = false;
    QLabel* lblCaption;
    QWidget* rgScope;
};
