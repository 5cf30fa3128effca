#pragma once
// The sheet data dialog ("Rajzlap" for drawing sheets from the print window, "Nyomtatványok" for
// printed forms): the template, the work data, the signers, the template's own placeholders and
// the page, stored with the map in one undo step on each "Mentés..."; the dialog stays open for
// further documents. Also the file chooser of a filled document and the report of a finished one.
#include "reports/office/uOdtFill.h"
#include "reports/office/uSheetTemplates.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMapDoc;
class TSignersFrame;
class TStringGridView;
struct TPrintArea;

// Called when the user asks for the document: the template and the page chosen (all zeros for a
// printed form). The dialog's data are stored in the map before.
using TSheetRequest = std::function<void(const std::string& templatePath, const TSheetPaper& paper)>;

class TSheetDataForm : public QDialog {
public:
    explicit TSheetDataForm(QWidget* parent);

    void Prepare(TMapDoc* doc, const TPrintArea* area, bool formsMode, const std::string& preselect);
    std::string SelectedTemplatePath() const;
    bool SelectedIsForm() const;
    // Lists the templates and selects the last one of that file name (else the first).
    void FillTemplateGrid(const std::string& preselect);
    // Selects the drawing type and fills the name with its title; false when it is not listed.
    bool SelectDrawingType(const std::string& typeName);
    void SetPaper(const TSheetPaper& paper);
    TSheetPaper GetPaper() const;
    // Stores the dialog's data in the map (one undo step "Rajzlap adatai" when anything changed)
    // and the signers and the template in the settings; false without a selected template.
    bool CommitSheetData(std::string& templatePath, TSheetPaper& paper);
    void SaveFormDocument(const std::string& templatePath);
    // The names of the work data the dialog stores with the map.
    std::vector<std::string> WorkValueNames() const;
    const std::vector<std::string>& ExtraKeyNames() const { return ExtraKeys; }

    void gTemplatesSelection();
    void cbTypeChange();
    void edMegnevezesChange();
    void PaperChange(QObject* Sender);
    void SizeChange(QObject* Sender);
    void btnFromMapClick();
    void btnTplEditClick();
    void btnTplFolderClick();
    void btnTplRefreshClick();
    void vleExtraSelection();
    void btnOKClick();

    TSheetRequest OnSheetRequest;

    QPushButton *btnOK = nullptr, *btnCancel = nullptr;
    QWidget *pnlLeft = nullptr, *pnlRight = nullptr;
    QLabel* lblTemplates = nullptr;
    TStringGridView* gTemplates = nullptr;
    QLabel* lblTplPath = nullptr;
    QPushButton *btnTplEdit = nullptr, *btnTplRefresh = nullptr, *btnTplFolder = nullptr;
    QGroupBox* gbWork = nullptr;
    QLineEdit *edMunkaszam = nullptr, *edAdatszolg = nullptr, *edTelepules = nullptr, *edKerulet = nullptr,
              *edFekves = nullptr, *edHrsz = nullptr, *edMegnevezes = nullptr;
    QComboBox* cbType = nullptr;
    QDateEdit* deDate = nullptr;
    QPushButton* btnFromMap = nullptr;
    TSignersFrame* Signers = nullptr;
    QLabel* lblExtra = nullptr;
    TStringGridView* vleExtra = nullptr;
    QGroupBox* gbPaper = nullptr;
    QComboBox *cbPaper = nullptr, *cbOrient = nullptr;
    QDoubleSpinBox *seW = nullptr, *seH = nullptr, *seML = nullptr, *seMR = nullptr, *seMT = nullptr,
                   *seMB = nullptr;
    QLabel *lblSize = nullptr, *lblHint = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void FillEditors();
    void StoreEditors();
    void ValuesFromMap(bool onlyEmpty, int32_t* parcels);
    void UpdateSizeLabel();
    void ShowTemplatePath();
    void SyncTypeWithName();
    void LoadTypes();
    const TSheetTemplate* Selected() const;

    TMapDoc* Doc = nullptr;
    const TPrintArea* Area = nullptr;
    bool FormsMode = false;
    TSheetTemplates Templates;
    TSheetValues Values;
    std::vector<std::string> ExtraKeys;
    std::vector<std::string> TypeNames, TypeTitles;
    std::string CurPath;
    bool Loading = false;
    bool EditorsFilled = false;
    bool PaperFixed = false;
};

void ShowSheetDataDialog(TMapDoc* doc, const TPrintArea* area, TSheetRequest onSheetRequest, bool formsMode,
                         const std::string& preselect);
// The dialog in forms mode ("Nyomtatványok") for doc, with the office template preselect chosen
// (none when empty); nothing without a document.
void ShowFormsForMap(TMapDoc* doc, const std::string& preselect);
// The save dialog "Rajzlap mentése" or "Nyomtatvány mentése"; false when cancelled. The name
// chosen always ends in ".odt".
bool AskSheetFileName(const TMapDoc* doc, const std::string& areaName, const std::string& templatePath,
                      bool isForm, std::string& fileName);
// The finished document's message and the offer to open it; mapWidth and mapHeight are the map
// piece on paper in mm (0 for a printed form).
void ShowSheetResult(const std::string& fileName, const TSheetFillResult& result, const TSheetPaper& paper,
                     double mapWidth, double mapHeight, bool isForm);
