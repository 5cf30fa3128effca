#pragma once
// The dialog that manages a map's stored user coordinate systems. It works on its own copy of the
// set; only "Rendben" hands the result back.
#include "model/uUcs.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

class TUcsForm : public QDialog {
    Q_OBJECT
public:
    explicit TUcsForm(QWidget* parent = nullptr);

    void RefreshView();
    // The stored system of the selected grid row; -1 when no data row is selected.
    int32_t SelectedIndex() const;
    // Grid rows count the title row as row 0, so system i is row i + 1.
    void SelectRow(int32_t row);

    void btnSaveClick();
    void btnActivateClick();
    void GridDblClick();
    void btnRenameClick();
    void btnDeleteClick();
    void btnWorldClick();

    TUcsSet Work;

    QLabel* lbActive;
    QTableWidget* Grid;
    QPushButton* btnSave;
    QPushButton* btnActivate;
    QPushButton* btnRename;
    QPushButton* btnDelete;
    QPushButton* btnWorld;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    int32_t SelectedRow() const;
};

// True when confirmed: the set is then replaced by the dialog's copy.
bool ShowUcsManager(TUcsSet& set, QWidget* parent = nullptr);
