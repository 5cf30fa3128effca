#pragma once
// TStairForm ("Lépcső"): the parameters of the stair command once the outline, the obstacles and
// the two edges were picked: steps, flight width, turn kind, the rising direction of a spiral
// stair and the layers of the step lines, the walking line and the hidden steps above the cut. It
// validates them into a TStairInput, reads and writes them as the key=value settings the command
// keeps on the outline, and remembers them for the rest of the run (StairDialogMemory). The command
// recomputes the stair from OnInputChange on every change and sets CanAccept, which enables OK.
#include "construct/uStair.h"
#include "data/uTemplateCatalog.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// The result of "Kezdő / záró él újra": pick the two edges again (a request code, 100 and up).
constexpr int mrStairEdgesAgain = 100;

// The settings kept on the outline, in order: FOK, SZEL, FORDULO, IRANY, RETEG, JARO, METSZES.
using TStairOptions = std::vector<std::pair<std::string, std::string>>;

struct TStairDialogMemory {
    std::string Steps = "12";
    std::string Width;
    bool AutoWidth = true;
    int32_t Turn = 0;
    int32_t Dir = 0;
    int32_t StepLayer = -1; // none
    bool Walk = true;
    bool Cut = true;
};
TStairDialogMemory& StairDialogMemory();

class TStairForm : public QDialog {
    Q_OBJECT
public:
    explicit TStairForm(QWidget* parent = nullptr);

    void FillLayers(const std::vector<TLayerListItem>& layers, int32_t stepDefault, int32_t walkDefault,
                    int32_t cutDefault);
    void LoadOptions(const TStairOptions& options);
    void SaveOptions(TStairOptions& options) const;
    // Steps, width, turn and direction into input; false with the Hungarian message.
    bool ReadInput(TStairInput& input, std::string& message) const;
    int32_t StepLayer() const; // -1 when none
    int32_t WalkLayer() const; // -1 also when its box is unchecked
    int32_t CutLayer() const;
    void SetAutoWidth(double value);
    void RememberValues() const;
    void UpdateControls();
    void AutoWidthChange();
    void InputChange();

    bool FLoading = false;
    double FAutoWidth = 0;
    std::function<void(TStairForm&)> FOnInputChange;
    bool FCanAccept = false;
    bool FSpiral = false;

    QLabel* lblHead;
    QLabel* lblSteps;
    QLineEdit* edSteps;
    QLabel* lblWidth;
    QLineEdit* edWidth;
    QCheckBox* chkAutoWidth;
    TRadioGroup* rgTurn;
    TRadioGroup* rgDir;
    QLabel* lblLayer;
    QComboBox* cbLayer;
    QCheckBox* chkWalk;
    QComboBox* cbWalkLayer;
    QCheckBox* chkCut;
    QComboBox* cbCutLayer;
    QLabel* lblInfo;
    QPushButton* btnEdges;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
