#pragma once
// The display rules dialog: the style rules of one template layer, each naming a field and a
// value pattern and the look that replaces the layer's own for matching objects. The layer is
// changed only by "OK".
#include "model/uTemplate.h"
#include "model/uText.h"

#include <QDialog>
#include <string>
#include <vector>

class QPushButton;
class TStringGrid;

class TRulesForm : public QDialog {
    Q_OBJECT
public:
    explicit TRulesForm(QWidget* parent = nullptr);

    void LoadRules(const TLayerDef& layer);
    void SaveRules(TLayerDef& layer);

    void btnRuleNewClick();
    void btnRuleDelClick();
    // The button of a colour (2, 6) or symbol (10) cell was pressed.
    void GButtonClick(int col, int row);

    const TTemplate* FTemplate = nullptr;
    TStringGrid* G;
    QPushButton* btnRuleNew;
    QPushButton* btnRuleDel;
    QPushButton* btnCancel;
    QPushButton* btnOK;
};

// Modal on layer; true when "OK" replaced its rules. The lists feed the pick lists.
bool ShowRulesDialog(QWidget* owner, const TTemplate* t, TLayerDef& layer,
                     const std::vector<std::string>& lineTypes, const std::vector<std::string>& textStyles,
                     const std::vector<std::string>& hatches);

// The colour dialog on the one modal road, starting at initial; true with the chosen colour.
bool PickColor(QWidget* parent, TColor initial, TColor& chosen);
