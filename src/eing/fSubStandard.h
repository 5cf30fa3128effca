#pragma once
// TSubStandardForm: the list of sub-standard, technical and "Nem ismert" objects with a decision
// per row (independent with branch and class, or merged into a chosen neighbour). It checks the
// decisions before it closes and hands the edited list back; it changes nothing on the map.
#include "eing/uSubStandard.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;
class TRadioGroup;

using TLocateCallback = std::function<void(TMapDoc&, TMapObject*)>;

class TSubStandardForm : public QDialog {
    Q_OBJECT
public:
    explicit TSubStandardForm(QWidget* parent = nullptr);

    void Load(TMapDoc* doc, const TSubStdItemArray& items, TLocateCallback onLocate);
    void FillRow(int32_t row);
    void ShowItem();
    int32_t Current() const;
    std::string CodeLabel(const char* list, const std::string& code) const;
    std::string ReceiverName(int32_t id) const;

    void GridSelection();
    void rgActionClick();
    void cbTargetChange();
    void cbAgChange();
    void cbClassChange();
    void btnOKClick();

    QLabel* lblInfo;
    QTableWidget* Grid;
    QWidget* pnlRow;
    TRadioGroup* rgAction;
    QLabel* lblTarget;
    QComboBox* cbTarget;
    QLabel* lblAg;
    QComboBox* cbAg;
    QLabel* lblClass;
    QComboBox* cbClass;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TMapDoc* FDoc = nullptr;
    bool FLoading = false;
    TLocateCallback FOnLocate;
    TSubStdItemArray FItems;
};

// Shows the form (presetResult 0) or takes presetResult (1 OK, 2 Cancel) as its result; on OK the
// form's list replaces items.
bool ExecuteSubStandardForm(TMapDoc* doc, TSubStdItemArray& items, TLocateCallback onLocate,
                            int32_t presetResult, QWidget* parent = nullptr);
