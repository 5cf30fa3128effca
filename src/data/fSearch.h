#pragma once
// The search window: a text found in the point numbers, codes, texts, labels and fields of one map,
// every hit listed with its object's kind and layer, and handed to the map (jump to one, select
// several). A non-modal tool window, at most one, bound to one map; closing it only hides it.
#include "data/uSearch.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TStringGridView;

using TSearchJump = std::function<void(TMapDoc*, TMapObject*)>;
using TSearchIds = std::function<void(TMapDoc*, const TIdArray&)>;

class TSearchForm : public QWidget {
public:
    explicit TSearchForm(QWidget* parent = nullptr);

    // ---- handlers
    void btnSearchClick(QObject* Sender);
    void GridSelection(QObject* Sender);
    void GridDblClick(QObject* Sender);
    void btnSelectOnMapClick(QObject* Sender);

    // ---- work
    void RunSearch();
    TIdArray SelectedHitIds() const;
    void UpdateButtons();
    void ClearHits();

    TMapDoc* Map = nullptr;
    TSearchHitArray Hits;
    TSearchJump OnJump;
    TSearchIds OnSelectIds;

    QLabel* lblText = nullptr;
    QLineEdit* edText = nullptr;
    QLabel* lblWhere = nullptr;
    QComboBox* CbWhere = nullptr;
    QPushButton* btnSearch = nullptr;
    QCheckBox* ChkWhole = nullptr;
    TStringGridView* Grid = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* btnSelectOnMap = nullptr;
    QLabel* lblHint = nullptr;

private:
    void CreateControls();
};

// Shows the window for map (created on first use; another map clears the hits) with the callbacks.
void ShowSearch(TMapDoc* map, TSearchJump onJump, TSearchIds onSelectIds);
// Releases the window when it is bound to map (the map is being closed).
void CloseSearchFor(TMapDoc* map);
TSearchForm* SearchFormInstance();
