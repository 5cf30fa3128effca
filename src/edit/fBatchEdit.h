#pragma once
// TBatchEditForm ("Csoportos módosítás"): sorts the selected objects of one map by kind onto six
// pages, previews the point and text settings while they are typed, and applies every requested
// change through the batch edit operations. The command around it shows it in a loop (modal results
// below), pushes one undo step around Apply and deletes DeletionList. Invalid input never reaches
// the map: OK stays disabled while any requested value is invalid.
#include "edit/uBatchEdit.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TStringGrid;
class QWidget;
class TMapDoc;
class TMapObject;

enum TBatchKind : int32_t { bkPoint = 0, bkText = 1, bkSymbol = 2, bkLine = 3, bkArea = 4, bkArc = 5 };
inline constexpr int32_t BatchKindCount = 6;
inline constexpr std::array<const char*, BatchKindCount> BatchKindCaptions = {
    "Pont", "Felirat", "Jelkulcs", "Vonallánc", "Poligon", "Ív, kör"};

// Modal results of the dialog.
inline constexpr int BatchResultApply = 1;
inline constexpr int BatchResultCancel = 2;
inline constexpr int BatchResultTextAngle = 101;   // "Mér" on the text page
inline constexpr int BatchResultSymbolAngle = 102; // "Mér" on the symbol page
inline constexpr int BatchResultRelation = 103;    // a relation button

class TBatchEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TBatchEditForm(QWidget* parent = nullptr);
    ~TBatchEditForm() override;

    // The page of an object, or -1 for rasters, TINs, contours and anything else.
    static int32_t BatchKindOf(const TMapObject* obj);
    // The same mapping as BatchKindOf: true and the page, or false for an object of no page.
    static bool PageOfObject(const TMapObject* obj, int32_t& page);

    // Binds the dialog to the map and the selection; the settings stay from an earlier Prepare.
    void Prepare(TMapDoc& map, const TMapObjArray& selection);
    void UpdateSummary();
    bool HasChanges() const;
    const TMapObjArray& PageObjects(int32_t page) const;
    // All objects of the pages whose delete box is ticked.
    TMapObjArray DeletionList() const;
    // Every requested change; the total count, and the result message.
    int32_t Apply(std::string& message);
    bool WantsPointLabels() const;
    bool WantsSymbolise() const;
    bool WantsZones() const;

    // Queries of the pages, each false or empty for a page without objects.
    int32_t KindCount(int32_t page) const;
    bool IsDeleting(int32_t page) const;
    // The layer number, or -1 when the page moves nothing.
    int32_t TargetLayer(int32_t page) const;
    bool PointOptionsWanted() const;
    bool TextOptionsWanted() const;
    bool SymbolOptionsWanted() const;
    bool LineOptionsWanted() const;
    bool AreaOptionsWanted() const;
    bool ReadPointOptions(TPointBatchOpt& opt, std::string& errorText) const;
    bool ReadTextOptions(TTextBatchOpt& opt) const;
    bool ReadSymbolOptions(TSymbolBatchOpt& opt) const;
    bool MergeTolerance(double& tol) const;
    // page: bkLine or bkArea.
    bool SimplifyTolerance(int32_t page, double& tol) const;
    bool ReadAreaLabelOptions(std::string& tmpl, int32_t& layerNo, std::string& styleId) const;
    // The flag distance in ground metres, -1 when the box holds no number.
    double FlagDistanceMetres() const;
    // Trimmed, "," read as "."; false when the box holds no number.
    static bool ReadAngleBox(const QLineEdit* box, double& value);

    // Event handlers.
    void RelButtonClick(QObject* sender);
    void SettingsChange();
    void btnDimsClick(QObject* sender);
    void FormDestroy();

    // Apply's helpers.
    void MakeSideLengthLabels(int32_t page, std::vector<std::unique_ptr<TTextEnt>>& labels) const;
    // Adds the labels that are new; returns how many, existing: those already in the map.
    int32_t AddNewTexts(std::vector<std::unique_ptr<TTextEnt>>& labels, int32_t& existing);
    void RefreshPageLists();

    TMapDoc* Map = nullptr;
    std::array<TMapObjArray, BatchKindCount> KindLists;
    bool Loading = false;
    bool Initialised = false;
    int32_t RelationPage = 0;
    int32_t RelationKind = 0;
    bool RelationAdd = false;
    double RelationTolerance = 0;
    TIdArray NewIds;

    QTabWidget* PageControl;
    std::array<QWidget*, BatchKindCount> Tabs{};
    std::array<QCheckBox*, BatchKindCount> ChkLayer{};
    std::array<QComboBox*, BatchKindCount> CbLayer{};
    std::array<QCheckBox*, BatchKindCount> ChkDel{};
    std::vector<QPushButton*> RelButtons;
    std::array<QLineEdit*, 3> RelTol{}; // pages 0..2: edPRelTol, edTRelTol, edSRelTol

    // Point page
    QCheckBox* ChkRenum;
    QLineEdit* edStart;
    QLineEdit* edStep;
    QComboBox* CbOrder;
    QCheckBox* ChkCode;
    QLineEdit* edCode;
    QComboBox* CbZ;
    QLineEdit* edZ;
    QCheckBox* ChkAffix;
    QLineEdit* edPrefix;
    QLabel* lblAffixMid;
    QLineEdit* edSuffix;
    QComboBox* CbAffixMode;
    QCheckBox* ChkPMerge;
    QLineEdit* edPMergeTol;
    QCheckBox* ChkPLabel;
    QCheckBox* ChkPSymz;
    QLabel* lblPtPreview;
    std::vector<QWidget*> RenumWidgets; // start, increment, order and their labels

    // Text page
    QCheckBox* ChkTStyle;
    QComboBox* CbTStyle;
    QCheckBox* ChkTAnchor;
    QComboBox* CbTAnchor;
    QCheckBox* ChkTAngle;
    QLineEdit* edTAngle;
    QCheckBox* ChkTAngleRel;
    QPushButton* btnTAngle;
    QCheckBox* ChkTJustify;
    QComboBox* CbTJustify;
    QCheckBox* ChkTHeight;
    QLineEdit* edTHeight;
    QComboBox* CbTBold;
    QComboBox* CbTItalic;
    QComboBox* CbTUnder;
    std::vector<QWidget*> FontStyleLabels;
    QCheckBox* ChkTClearFmt;
    QComboBox* CbTSmart;
    QLineEdit* edTTmpl;
    QComboBox* CbTFlag;
    QLineEdit* edTFlagDist;
    QLabel* lblTFlagM;
    QComboBox* CbTFlagDir;
    std::vector<QWidget*> FlagLabels;
    QLineEdit* edFind;
    QCheckBox* ChkCase;
    QLineEdit* edRepl;
    QLabel* lblTextPreview;
    TStringGrid* GridText;

    // Symbol page
    QCheckBox* ChkSSym;
    QLineEdit* EdSSym;
    QCheckBox* ChkSAngle;
    QLineEdit* edSAngle;
    QPushButton* btnSAngle;

    // Polyline page
    QComboBox* CbLClosed;
    QComboBox* CbLOrient;
    QCheckBox* ChkLSimp;
    QLineEdit* edLSimpTol;
    QCheckBox* ChkLZero;
    QCheckBox* ChkLDims;
    QPushButton* btnLDims;
    QCheckBox* ChkLToPoly;
    QComboBox* CbLPolyLayer;
    QCheckBox* ChkLStrip;

    // Polygon page
    QComboBox* CbAOrient;
    QCheckBox* ChkASimp;
    QLineEdit* edASimpTol;
    QCheckBox* ChkAZero;
    QCheckBox* ChkADims;
    QPushButton* btnADims;
    QCheckBox* ChkALabel;
    QLineEdit* edATmpl;
    QComboBox* CbALabelLayer;
    QComboBox* CbALabelStyle;
    std::vector<QWidget*> AreaLabelLabels;
    QCheckBox* ChkAToLine;
    QComboBox* CbALineLayer;
    QCheckBox* ChkAStrip;

    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void BuildPages();
    void FillLayerCombo(int32_t page);
    void FillTextStyleCombo(QComboBox* combo);
    // Fills combo with the layers taking an object of that kind, preselecting layerNo.
    void FillKindLayerCombo(QComboBox* combo, TObjKind kind, int32_t layerNo);
    void UpdateEnabling();
    void UpdatePointPreview();
    void UpdateTextPreview();
    // The ids each page held when Apply began; RefreshPageLists keeps the objects still there.
    std::array<TIdArray, BatchKindCount> PageIds;
};
