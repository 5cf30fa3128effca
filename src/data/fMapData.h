#pragma once
// The map-data dialog ("Térkép adatai"): the map's name and the values of the fields of its
// map-data table; with a list of layers it makes a new map from the current one.
#include "model/uModel.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;
class TMapDoc;
class TTableDef;
class TTemplate;

class TMapDataForm : public QDialog {
    Q_OBJECT
public:
    explicit TMapDataForm(QWidget* parent = nullptr);

    void cbTableChange();
    void vleDataSelection();

    // The chosen table, nullptr for "(nincs)".
    const TTableDef* SelectedTable() const;
    // The value cells into Values.
    void SaveGrid();
    void FillGrid();

    QWidget* pnlTop;
    QLabel* lblName;
    QLineEdit* edName;
    QLabel* lblTable;
    QComboBox* cbTable;
    QWidget* pnlLayers;
    QLabel* lblLayers;
    QListWidget* clbLayers;
    QTableWidget* vleData;
    QLabel* lblHint;
    QWidget* pnlBottom;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    const TTemplate* Template = nullptr;
    TAttrList Values;
    // The pick list of each grid row; empty for a free field.
    std::vector<std::vector<std::string>> PickLists;
};

std::unique_ptr<TMapDataForm> CreateMapDataForm(TMapDoc* map, bool newMapMode);
// The chosen table becomes the template's map-data table and its fields' values the map's.
void ApplyMapData(TMapDataForm& form, TMapDoc* map);
// The table's id, with " – " and its name when that is set and differs.
std::string TableDisplayName(const TTableDef& table);

// True when the user confirmed and the map was changed (one undo step "Térkép adatai").
bool EditMapData(TMapDoc* map);
// A new map with the current one's template, the chosen layers' objects and the dialog's map
// data; nullptr when cancelled. The caller adds it to the open maps.
std::unique_ptr<TMapDoc> NewMapFromCurrent(TMapDoc* map);
