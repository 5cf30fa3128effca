#pragma once
// The web-map source picker: chooses or switches off the background behind the drawing, manages
// the own sources and sets the display options and the disk cache size, all on a copy of the
// settings until OK.
#include "platform/uWebMap.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;

class TWebMapPickForm : public QDialog {
public:
    explicit TWebMapPickForm(QWidget* parent = nullptr);

    void LoadFromSettings();
    void SaveToSettings();
    // '' for the none row.
    std::string SelectedId() const;
    void SelectId(const std::string& id);

    void GridSelection();
    void GridDblClick();
    void btnNewClick();
    void btnEditClick();
    void btnCopyClick();
    void btnDeleteClick();
    void btnShiftClearClick();
    void tsOptionsShow();
    void btnClearCacheClick();

    // The steps of the algorithms, also driven by the self-test.
    std::string NewOwnId() const;
    void PutOwnSource(const TWebMapDef& def);
    void DeleteOwnSource(const std::string& id);
    void FillGrid(const std::string& wantedId);
    // False on the none row.
    bool SelectedDef(TWebMapDef& def) const;

    // How often the disk usage was computed in this dialog (at most once).
    int UsageComputations() const { return FUsageComputations; }

    QTabWidget* Pages;
    QWidget *tsMaps, *tsOptions;
    QLabel* lblInfo;
    QTableWidget* Grid;
    QPushButton *btnNew, *btnEdit, *btnCopy, *btnDelete, *btnShiftClear;
    QLabel *lblOpacity, *lblOpacityUnit, *lblCache, *lblCacheUnit, *lblCacheUsed;
    QSpinBox *seOpacity, *seCacheMb;
    QCheckBox *chkGray, *chkGrid;
    QPushButton* btnClearCache;
    QPushButton *btnOK, *btnCancel;

private:
    void ShowCacheUsage();
    void EditAndPut(TWebMapDef def, const std::string& caption);

    TWebMapDefArray FOwn, FDeleted, FShown;
    TWebMapShiftArray FShifts;
    bool FUsageDone = false;
    int FUsageComputations = 0;
};

// True when the user closed the dialog with OK and the web-map settings (the current source, the
// switch of this session, the display options, the own sources and shifts) were updated.
bool ShowWebMapPicker();
// Unset in normal use: when set, ShowWebMapPicker hands it the loaded dialog instead of showing it,
// and answers false.
extern std::function<void(TWebMapPickForm&)> WebMapPickHook;
