#pragma once
// The settings dialog: the program's settings (written to the settings file), the active map's
// template settings (scale, point labels, change sketch; they reach the map file with the map), and
// the firm and staff lists. Everything is checked before anything is stored; nothing is stored
// before the user confirms.
#include "model/uGeometry.h"
#include "platform/uAppSettings.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;
class TColorButton;
class TTemplate;

class TSettingsForm : public QDialog {
public:
    explicit TSettingsForm(QWidget* parent);

    // Fills the controls from AppSettings and, with a template, the map and sketch pages.
    void LoadFromSettings(const TTemplate* t);
    // Checks the controls (a box names the first fault, false) and stores them.
    bool StoreToSettings(TTemplate* t);
    // The name check of the firm and staff lists; empty when they are fine.
    void CheckFirmsAndStaff(std::string& message) const;
    void LoadCursorControls();
    void CrossChange();
    void btnDefaultsClick();
    void btnItrFontsClick();
    void btnAutoScaleClick();
    void lblFileClick();
    void GLabelsEditButtonClick(int row);
    void gridFirmsSelection();
    void gridStaffSelection();
    void FirmEditChange();
    void StaffEditChange();
    void btnFirmAddClick();
    void btnFirmDeleteClick();
    void btnStaffAddClick();
    void btnStaffDeleteClick();

    std::vector<TFirm> FFirms;
    std::vector<TStaffMember> FStaff;
    bool FUpdating = false;
    std::vector<int32_t> FLayerNos;
    TBBox FExtent;

    QTabWidget* Pages = nullptr;
    QWidget *tsProgram = nullptr, *tsMap = nullptr, *tsSketch = nullptr, *tsFirm = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;
    // Program page.
    TColorButton *cbtnSel = nullptr, *cbtnPreview = nullptr, *cbtnBack = nullptr, *cbtnCross = nullptr;
    QSpinBox *seVertexMark = nullptr, *seCrossSize = nullptr, *seCrossWidth = nullptr, *seSnapTol = nullptr,
             *seDecimals = nullptr, *seAutoSaveMin = nullptr;
    QCheckBox *chkCrossAuto = nullptr, *chkSnapCircle = nullptr, *chkAutoSave = nullptr,
              *chkToolbarCaptions = nullptr, *chkUpdateCheck = nullptr;
    QLabel *lblCrossColor = nullptr, *lblAutoSaveUnit = nullptr, *lblFile = nullptr;
    QComboBox* cbTheme = nullptr;
    QPushButton *btnDefaults = nullptr, *btnItrFonts = nullptr;
    // Map page.
    QSpinBox* seMapScale = nullptr;
    QPushButton* btnAutoScale = nullptr;
    QCheckBox* chkScaleAll = nullptr;
    QTableWidget *GLabels = nullptr, *GLayerLabels = nullptr;
    // Sketch page.
    QDoubleSpinBox* fseNewWidth = nullptr;
    QCheckBox *chkNewBold = nullptr, *chkDrawCeased = nullptr, *chkCeasedStrike = nullptr,
              *chkNewPointColor = nullptr;
    QLineEdit *edCeasedSym = nullptr, *edPointLayers = nullptr;
    QComboBox* cbCeasedLayer = nullptr;
    TColorButton* cbtnNewPoint = nullptr;
    // Firm page.
    QTableWidget *gridFirms = nullptr, *gridStaff = nullptr;
    QPushButton *btnFirmAdd = nullptr, *btnFirmDelete = nullptr, *btnStaffAdd = nullptr,
                *btnStaffDelete = nullptr;
    QLineEdit *edFirmName = nullptr, *edFirmAddress = nullptr, *edFirmPlace = nullptr, *edStaffName = nullptr,
              *edStaffFig = nullptr, *edStaffIrm = nullptr, *edStaffGdt = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildProgramPage();
    void BuildMapPage();
    void BuildSketchPage();
    void BuildFirmPage();
    void LoadProgramPage();
    void FillFirms(int row);
    void FillStaff(int row);
    void ShowFault(QWidget* page, const std::string& text);
};

// Set by the self-test: ShowSettingsDialog fills the dialog, hands it here instead of showing it,
// stores nothing and answers false.
extern std::function<void(TSettingsForm&)> SettingsDialogHook;

// page: 0 as designed, 1 the map page with the focus on the scale (with a template), 2 the firm
// page. True when the user confirmed and the values were stored; scaleAll (optional) tells whether
// the caller should give the template's new scale to every open map.
bool ShowSettingsDialog(QWidget* parent, TTemplate* t, const TBBox& extent, int32_t page, bool* scaleAll);

// The self-check of the ceasing-mark field on a template with the symbol "1005"; empty when it
// passes or the template has no such symbol.
void CheckSettingsSymbolField(std::string& message, TTemplate* t);

// The smallest round scale (1, 2, 2.5, 4 or 5 times a power of ten) at which the extent (metres)
// fits an A4 portrait sheet with 1 cm margins (190 × 277 mm); 1000 for an empty extent. Always
// within 1 … 100,000,000.
int32_t ScaleForExtent(const TBBox& extent);

// Asks for a folder ("ITR 2.5 jelkészlet könyvtár"), converts its ".fnt" symbol sets into the
// symbol file beside the settings and reports; false when cancelled, failed or nothing was read.
bool LoadItrSymbolSets(QWidget* owner);
