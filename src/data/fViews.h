#pragma once
// The drawing-types dialog of a map ("Rajztípusok") and the following of its renames.
#include "data/uViewStore.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TMapDoc;

class TViewsForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewsForm(QWidget* parent = nullptr);

    void LoadMap(TMapDoc* map);
    // Stores the rows, records the renames and lets the print areas follow them.
    TViewRenames Apply();

    void GSelection();
    void EditChange();
    void btnNewClick();
    void btnDelClick();
    void btnResetClick();
    void btnVisibleClick();
    // The first fault of the rows in row order, with its row; empty and -1 when they may be stored.
    std::string Validate(int& row) const;
    // True when the rows may be stored; otherwise the faulty row is selected and the error shown.
    bool FormCloseQuery();

    QLabel* lblInfo;
    QTableWidget* G;
    QLabel* lblName;
    QLineEdit* edName;
    QLabel* lblLayers;
    QLineEdit* edLayers;
    QCheckBox* chkChanges;
    QCheckBox* chkBaseline;
    QPushButton* btnVisible;
    QPushButton* btnNew;
    QPushButton* btnDel;
    QPushButton* btnReset;
    QPushButton* btnCancel;
    QPushButton* btnOK;

    TMapDoc* Doc = nullptr;
    bool Updating = false;
    TViewRows OrigRows, BaseRows, Rows;

    // The data row shown in the grid's current row, -1 for none.
    int CurrentRow() const;
    bool RowDiffersFromTemplate(const TViewRow& row) const;

protected:
    void done(int r) override;

private:
    void ShowRow(int i);
    void ShowRows();
    void ShowEditors();
    void SelectRow(int i);
    void AddOwnRow();
    void DeleteOrHideRow();
    const TViewRow* BaseRow(const std::string& name) const;
};

// The modal drawing-types dialog; true on OK with the old and new name of every own drawing type
// renamed (or deleted: new name empty) in it. Cancel stores nothing.
bool ShowViewsDialog(TMapDoc* map, TViewRenames& renames);
// The name a stored drawing-type reference uses after the renames: the stored name when it is
// empty or not renamed, else the new name of the first rename of it (empty: deleted).
std::string FollowViewRenames(const std::string& storedName, const TViewRenames& renames);
// Every print area of the map follows the renames; a changed name marks the map modified.
void RenamePrintAreaViews(TMapDoc* map, const TViewRenames& renames);
