#pragma once
// The distribution dialog "Szétosztás az adatszolgáltatásokra": the changes of a working map
// written into one checked change file per source delivery, one grid row per source; the new and
// modified objects that went into no change file are handed back for the main window to select.
#include "model/uGeometry.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMapDoc;
class TStringGrid;

class TGmlDistributeForm : public QDialog {
public:
    explicit TGmlDistributeForm(QWidget* parent = nullptr);

    // Sources from the map datum "gmlSources", the output folder of the first one, the selection
    // option, the change types, the grid and the candidate counts.
    void Prepare(TMapDoc* map);
    // Added unless the list holds the same file name in any letter case.
    void AddSource(const std::string& path);
    void FillGrid();
    void ShowCandidateCounts();
    const std::vector<std::string>& Sources() const { return SourceList; }
    bool Running() const { return IsRunning; }

    void btnAddClick();
    void btnRemoveClick();
    void btnOutDirClick();
    void btnRunClick();
    void cbOnlySelectedChange();
    void cbChangeTypeChange();
    void GridSelection();

    QLabel* lblInfo;
    TStringGrid* Grid;
    QLabel* lblOutDir;
    QLineEdit* edOutDir;
    QPushButton* btnOutDir;
    QLabel* lblChangeType;
    QComboBox* cbChangeType;
    QCheckBox* cbOnlySelected;
    QLabel* lblCands;
    QPushButton* btnAdd;
    QPushButton* btnRemove;
    QPushButton* btnRun;
    QPushButton* btnClose;

    std::function<void()> OnDocChanged;
    TIdArray Unplaced; // of the last completed run

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool RunAllowed(const std::vector<std::string>& existing, const std::string& outDir);
    void Run(const std::string& outDir);
    void SetRunning(bool running);
    bool HasChangeTypes() const;

    TMapDoc* Map = nullptr;
    std::vector<std::string> SourceList;
    bool IsRunning = false;
    bool StopRequested = false;
    bool OnlySelectedEnabled = false;
    bool Filling = false;
};

// Shows the dialog modally; unplaced gets the ids of the new or modified objects of the last run
// that went into no change file.
void ShowGmlDistributeDialog(TMapDoc* map, const std::function<void()>& onDocChanged, TIdArray& unplaced);
