#pragma once
// The assessment-district picker "Becslőjárás választása": the settlements of the gold-crown
// settlement list with county, district and whether the district's table exists, filtered while
// the user types (accents and letter case ignored, or a district number).
#include "parcel/uAranykorona.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TStringGridView;

class TBecsloPickForm : public QDialog {
    Q_OBJECT
public:
    explicit TBecsloPickForm(QWidget* parent = nullptr);

    // The settlement the caller knows (may be empty) and the district in use (below 1: none).
    void Prepare(const std::string& settlement, int32_t currentDistrict);
    void Refilter();
    void ShowList(const TAkSettlementArray& list);
    bool SelectedSettlement(TAkSettlement& s) const;

    void edSearchChange();
    // True when the key moved the grid's row (and is consumed).
    bool edSearchKeyDown(int key);
    void GridDblClick();

    QWidget* pnlTop;
    QLabel* lblSearch;
    QLineEdit* edSearch;
    QLabel* lblInfo;
    TStringGridView* Grid;
    QWidget* pnlButtons;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TAkSettlementArray All;
    TAkSettlementArray Matches;
    std::vector<std::string> Keys;
    TAkSettlementArray Shown;
    std::string SettlementName;
    int32_t CurrentDistrict = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// True with the picked record when the user confirms with a row selected.
bool PickDistrict(const std::string& settlement, int32_t currentDistrict, TAkSettlement& picked);
