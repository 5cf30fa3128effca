#pragma once
// The recent-files dialog: the stored recent files that still exist, several may be chosen for
// opening; entries can be taken off the list (the files are never touched).
#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class TStringGridView;

class TRecentFilesForm : public QDialog {
public:
    explicit TRecentFilesForm(QWidget* parent);
    void FillList();
    std::string CurrentPath() const;
    // The selected rows' paths top to bottom; without a selection the current row's.
    std::vector<std::string> SelectedPaths() const;
    void btnRemoveClick();
    void GridDblClick(const QModelIndex& index);
    void GridSelection();

    std::vector<std::string> FPaths;
    QLabel* lblInfo = nullptr;
    TStringGridView* Grid = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the dialog; true and the chosen paths when it was closed with "Megnyitás" on at least one.
bool ChooseRecentFiles(std::vector<std::string>& files);
