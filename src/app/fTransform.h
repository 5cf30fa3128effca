#pragma once
// TTransformForm: the modeless transformation window. Point pairs come from picks on the map, from
// equal point numbers of the active and the other visible maps, from the pair editor or from a
// parameter file; the window fits or reads the parameters, shows them with the residuals, saves
// them and the protocol, and transforms the active map. It keeps its state while hidden and talks
// to the main window only through its hooks.
#include "construct/uPlaneXform.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
struct TFileDialogRequest;

using TXfMapArray = std::vector<TMapDoc*>;

class TTransformForm : public QWidget {
public:
    explicit TTransformForm(QWidget* parent);

    // ---- called by the main window
    void Prepare();
    // The pick of a source (target false) or target point near click; false when nothing was taken.
    bool PickPoint(bool target, TPt click, double tolerance, TPt& taken);
    void PickPrompt(std::string& text, bool target) const;
    int32_t PairCount() const { return static_cast<int32_t>(Pairs.size()); }
    TPt PairSource(int32_t i) const;
    TPt PairTarget(int32_t i) const;
    // Sets the picking toggle without reporting it back.
    void SetPickDown(bool on);
    void RefreshMapsAndNotes();
    void UpdateNotes();
    // The pair operations of the buttons, without their questions and file dialogs.
    void ClearPairs();
    void AddPair(TXfPair pair);
    void AddPair(const std::string& srcNo, const std::string& tgtNo, TPt source, TPt target);
    // Nothing for a position outside the list.
    void ReplacePair(int32_t i, const TXfPair& pair);
    // The parameters and pairs of a saved file in place of the current ones; false with the
    // loader's message, the state kept, when the file cannot be read.
    bool LoadParamFile(const std::string& fileName, std::string& message);
    bool IsClosed() const { return Closed; }
    // Set by an opener that drives the window unseen: the notes stay current while it is hidden.
    bool KeepNotes = false;

    // ---- hooks; an unassigned one is skipped
    std::function<void(TXfMapArray&)> OnGetMaps;
    std::function<TMapDoc*()> OnGetActiveMap;
    std::function<void(TTransformForm*, bool)> OnPickModeChange;
    std::function<void(TPt)> OnLocatePoint;
    std::function<void(TMapDoc*, const std::string&)> OnExecuted;
    std::function<void(TTransformForm*)> OnChanged;

    // ---- handlers
    void Recompute();
    void MethodChanged();
    void PairByNumber();
    void btnNewClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnDeleteAllClick();
    void btnPickToggled(bool on);
    void gridPairsClick(int row, int col);
    void btnSaveClick();
    void btnLoadClick();
    void btnCopyProtocolClick();
    void btnSaveProtocolClick();
    void btnExecuteClick();
    void btnCloseClick();
    std::string ReportBaseName() const;

    // ---- state the tests read
    const TXfPairs& CurrentPairs() const { return Pairs; }
    const TXfParams& CurrentParams() const { return Params; }
    const TXfStats& CurrentStats() const { return Stats; }
    bool IsLoaded() const { return Loaded; }
    std::string SummaryText() const;
    std::string LastPairingText;

    QTabWidget* pgMain;
    QTableWidget* gridPairs;
    QPushButton *btnNew, *btnEdit, *btnDelete, *btnDeleteAll, *btnPick, *btnPairByNumber;
    QCheckBox *chkScreenPoint, *chkOnlySelected, *chkFixedScale;
    QComboBox *cbMethod, *cbOfficial;
    QSpinBox* edDegree;
    QLabel *lblOfficial, *lblDegree, *lblSummary;
    QTableWidget* gridParams;
    QPushButton *btnSave, *btnLoad, *btnCopyProtocol, *btnSaveProtocol;
    QRadioButton *rbWhole, *rbSelection, *rbTextsRotate, *rbTextsKeep, *rbSymbolsRotate, *rbSymbolsKeep;
    QLabel *lblRotation, *lblState;
    QPlainTextEdit* memNotes;
    QPushButton *btnExecute, *btnClose;

protected:
    void closeEvent(class QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMapDoc* ActiveMap() const;
    // A save dialog starting in the active map's folder with the report's base name.
    TFileDialogRequest SaveRequest(const char* name, const char* title, const char* filter,
                                   const char* suffix) const;
    TXfDef DefFromControls() const;
    void ShowDef(const TXfDef& def);
    void UpdateMethodControls();
    void PairsChanged();
    void FillPairGrid();
    void FillParamGrid();
    void UpdateButtons();
    void RefreshMaps();
    // Run-away and outside counts for the chosen scope, from the cache when nothing changed.
    void ScopeCounts(TMapDoc* map, bool wholeMap, int32_t& runaway, double& far, int32_t& outside);
    bool NeedsRunawayCheck() const;
    void UncheckPair(QRadioButton* a, QRadioButton* b);
    void Changed();

    TXfPairs Pairs;
    TXfParams Params;
    TXfStats Stats;
    std::string Message;
    TXfMapArray Maps;
    bool Loaded = false;
    int32_t Revision = 0;
    bool PendingSet = false;
    TXfPair Pending;
    TXfOfficialList Officials;
    std::string CacheKey;
    int32_t CacheRunaway = 0, CacheOutside = 0;
    double CacheFar = 0;
    bool Closed = false;
    bool Suppress = false;
};
