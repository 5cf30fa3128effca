#pragma once
// The orthogonal-dimension settings frame: symbols, layers, decimals, offset and overrun of the
// dimensions of a baseline-and-offset survey, edited for a map's template. The survey and
// division dialogs embed it, read it when the user confirms and store it into the template.
#include "construct/fDimPage.h"
#include "model/uTemplate.h"

#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The enable box at the last store of the run; a new frame starts from it.
extern bool LastDimsEnabled;

class TOrthoDimFrame : public QWidget, public TDimPage {
    Q_OBJECT
public:
    explicit TOrthoDimFrame(QWidget* parent = nullptr);

    // Binds the frame to t and fills every control from its settings.
    QWidget* PageWidget() override { return this; }
    void LoadDef(TTemplate* t) override;
    // The settings the controls show; false when the offset or the overrun is not a number >= 0
    // (that value then reads as 0).
    bool ReadDef(TOrthoDimDef& def) const override;
    // Remembers the enable box; writes valid, changed settings into t. True when t changed.
    bool StoreDef(TTemplate* t) override;
    bool WantsDims() const override;
    // The note is shown only while the frame is unavailable.
    void SetAvailable(bool available, const std::string& note) override;
    void SetChangeHandler(std::function<void()> handler) override { OnDefChange = std::move(handler); }

    void Changed();
    void DefaultsClick();

    std::function<void()> OnDefChange;
    TTemplate* Template = nullptr;
    bool Loading = false;
    bool Available = true;

    QCheckBox* chkEnabled;
    QLabel* lblNote;
    QLineEdit* edArrowRight;
    QLineEdit* edArrowLeft;
    QLineEdit* edPerp;
    QLineEdit* edExt;
    QComboBox* cbArrowLayer;
    QComboBox* cbPerpLayer;
    QComboBox* cbExtLayer;
    QComboBox* cbBaseLayer;
    QComboBox* cbLineLayer;
    QComboBox* cbFootLayer;
    QComboBox* cbAbsLayer;
    QComboBox* cbOrdLayer;
    QComboBox* cbPrec;
    QLineEdit* edOffset;
    QLineEdit* edOverrun;
    QPushButton* btnDefaults;
    QLabel* lblSaveNote;

private:
    void UpdateEnabled();
    void AttachSymbolFields();
    void ShowDef(const TOrthoDimDef& d);
};

// A confirmation box with Yes and No; true for Yes.
bool AskYesNo(const std::string& question);
