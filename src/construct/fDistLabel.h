#pragma once
// TDistLabelForm ("Távolság megírás"): the length labels of segments, and the remembered defaults
// that other commands make their side-length labels with. Shown by the distance-label command; in
// settings-only mode it edits the defaults alone (its button then reads "OK"); unshown, after
// Setup, it is the label factory of the orthogonal shape tool and the batch edit. The defaults
// live for the program run and are not saved to the settings file.
#include "model/uGeometry.h"
#include "model/uTemplate.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMapDoc;
class TRadioGroup;
class TTextEnt;

// The remembered defaults of the run.
struct TDistLabelDefaults {
    int32_t PrecIndex = 2;
    std::string Offset = "0.5";
    std::string Style; // empty: the layer's style
    int32_t Layer = -1;
    int32_t Anchor = 0; // 0 automatic, 1..9 fixed anchors
    bool Readable = true;
    bool WholeObject = true;
    std::string Prefix, Suffix;
    bool FlagsSaved = false;
    bool Italic = false, Bold = false, Underline = false;
};
TDistLabelDefaults& DistLabelDefaults();

class TDistLabelForm : public QDialog {
    Q_OBJECT
public:
    explicit TDistLabelForm(QWidget* parent = nullptr);
    ~TDistLabelForm() override;

    // Fills the dialog from the defaults; wholeObject: the scope may be the whole object.
    void Setup(TMapDoc& map, bool wholeObject);
    // Stores the dialog's values as the remembered defaults for the rest of the run.
    void SaveSettings();
    int32_t PrecisionIndex() const;
    // A blank offset is 0.
    bool ParseOffset(double& value) const;
    // The chosen text layer, -1 for none.
    int32_t LayerNo() const;
    // Empty for "(réteg szerint)".
    std::string StyleName() const;
    bool WholeObject() const;
    std::string AffixedLength(double length) const;
    // Fills a new text for the segment a-b: its length above (offset +) or below (-) its middle.
    void MakeLabel(TTextEnt& text, TPt a, TPt b) const;
    // Checks the inputs, refreshes the samples, runs OnChange and enables btnOK.
    void Validate();
    void InputChange();
    void StyleChange();
    void AffixChange();
    void AffixEdit();

    TMapDoc* Map = nullptr;
    bool Filling = false;
    bool SettingsOnly = false;
    std::function<void(TDistLabelForm&)> OnChange; // sets lblInfo and OkFlag
    double BaseLength = 0;
    bool OkFlag = false;

    QLabel* lblBase;
    TRadioGroup* rgScope;
    QComboBox* cbPrec;
    QLineEdit* edOffset;
    QComboBox* cbStyle;
    QComboBox* cbLayer;
    QGroupBox* gbFlags;
    QComboBox* cbAnchor;
    QCheckBox* chkReadable;
    QCheckBox* chkItalic;
    QCheckBox* chkBold;
    QCheckBox* chkUnderline;
    QComboBox* cbAffix;
    QLineEdit* edPrefix;
    QLabel* lblAffixNum;
    QLineEdit* edSuffix;
    QLabel* lblInfo;
    QPushButton* btnCancel;
    QPushButton* btnOK;

private:
    void SyncAffixPreset();
    void RefreshAffixSamples();
    void TakeStyleFlags();
    std::unique_ptr<TTextStyle> FStyle; // the resolved style of the chosen layer and style
};
