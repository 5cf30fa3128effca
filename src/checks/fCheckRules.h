#pragma once
// The check rules editor: the rules of a map's template as a table, one row per rule, with pick
// lists for the kind and the severity, the condition editor behind the expression cell and a help
// line on the current row's kind. OK refuses repeated rule numbers and wrong fixes; rules that
// differ from the template's replace them and mark the map modified (no undo step).
#include "model/uTemplate.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
class TMapDoc;
class TStringGrid;

// Grid columns.
enum TCheckRuleCol : int {
    crNo,
    crEnabled,
    crName,
    crNegate,
    crKind,
    crLayers,
    crLayers2,
    crExpr,
    crSeverity,
    crTol,
    crChangeTypes,
    crFix,
    crColCount
};

class TCheckRulesForm : public QDialog {
public:
    explicit TCheckRulesForm(QWidget* parent = nullptr);

    // The rule joins the working list; its row carries it, so settings without a column survive.
    void AddRuleRow(std::unique_ptr<TCheckRule> rule);
    void RulesToGrid(const TOwnedList<TCheckRule>& rules);
    // New rules in grid order, bad cells repaired; missing ids given, numbers made unique.
    void GridToRules(TOwnedList<TCheckRule>& rules);
    int32_t NextFreeRuleNo();
    // The first data row repeating an earlier positive number; 0 when none.
    int32_t FindDuplicateRuleNo();
    void UpdateHelpText();

    // False (with the warning shown and the row made current) when OK must not close.
    bool FormCloseQuery();
    void GButtonClick(int col, int row);
    void GSelection();
    void btnNewClick();
    void btnDefaultsClick();
    void btnDelClick();
    void btnUpClick();
    void btnDownClick();

    void done(int r) override;

    TMapDoc* Doc = nullptr;
    TOwnedList<TCheckRule> Working;

    TStringGrid* G = nullptr;
    QLabel* lblHelp = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnDefaults = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOK = nullptr;

private:
    int32_t RowNo(int row) const;
    TCheckRule* RowRule(int row) const;
};

// Modal over the map's template rules; true when they were replaced.
bool ShowCheckRulesDialog(QWidget* owner, TMapDoc* doc);
// Equal counts and, position by position, every setting equal (texts and numbers exactly).
bool CheckRuleListsEqual(const TOwnedList<TCheckRule>& a, const TOwnedList<TCheckRule>& b);
