#pragma once
// The program's main window. One class over several units, each with the methods of its concern:
//   fMain.cpp         creation, layout, first show, close query, destroy handler, the error handler,
//                     the hint handler and the menu images
//   fMainActions.cpp  the action list, the main menu and popups, the toolbars' buttons, action enabling
//   fMainMaps.cpp     the open maps, the active map, the maps list, caption, status bar, side panels
//   fMainAnswers.cpp  the answers to the edit tools and the refreshes after a change
//   fMainSplitter.cpp the side splitter with its collapse arrow
//   fMainTools.cpp    tool selection, the map cursor, the auto-save timer and the recovery offer
//   fMainToolbars.cpp the movable toolbars, their docks, grips and drag
//   fMainSeams.cpp    handlers whose work belongs to windows and panels built elsewhere
//   fMainDraw.cpp     the text dialog, the manual point entry and the orthogonal shape window's events
//   fMainConstruct.cpp the construction commands on picked baselines and their previews
#include "annotate/uOrthoDim.h"
#include "app/fOrthoShape.h"
#include "app/uAutoSave.h"
#include "app/uCrosshair.h"
#include "checks/fCheck.h"
#include "checks/uCheckKinds.h"
#include "construct/fParallel.h"
#include "construct/uAreaFit.h"
#include "construct/uBaseline.h"
#include "construct/uPolyOrtho.h"
#include "construct/uStrip.h"
#include "edit/uEditTools.h"
#include "eing/dat/uDatApply.h"
#include "exchange/dxf/uDxfExport.h"
#include "model/uChangeDiff.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uMapProject.h"
#include "model/uSymbolize.h"
#include "model/uViewport.h"
#include "platform/uCommandWait.h"
#include "platform/uWebMap.h"
#include "rightsofway/uVezjogSplit.h"
#include "script/uScript.h"
#include "ui/uDialogs.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class QAction;
class QPainter;
class QPaintEvent;
class TGmlPackage;
class TMapPainter;
class TVezjogReport;
struct TOutputOptions;
struct TPrintArea;
class TWebMapLayer;
class QActionGroup;
class QCheckBox;
class QColorDialog;
class QEvent;
class QKeyEvent;
class QFileDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QDialog;
class QRadioButton;
class QLineEdit;
class TPrintAreaForm;
class TPolyCutForm;
class TOrthoForm;
class TProjectForm;
class TDivideForm;
class TLineIxForm;
class TArcIxForm;
class TIntersectForm;
class TDistLabelForm;
class TStripForm;
class TPointLabelForm;
class TSymbolizeForm;
class TBatchEditForm;
class TTransformForm;
class TAreaMergeForm;
class TSubparcelNewForm;
class TBoundaryAdjustForm;
struct TAdjCounts;
struct TAdminPlan;
class TAreaDivideForm;
class TAreaFitForm;
class TPolyOrthoForm;
struct TMergeResult;
class TOverlayForm;
class QStyleOptionViewItem;
class TImageList;
class TSymbol;

// The map control: no content of its own; the main window paints it. White, background left unerased.
class TMapControl : public QWidget {
    Q_OBJECT
public:
    explicit TMapControl(QWidget* parent);
    std::function<void(QPaintEvent*)> OnPaint;
    std::function<void()> OnResize;
    // Mouse and key events in the old toolkit's numbers: buttons 0 left, 1 right, 2 middle; shift
    // bits 0 Shift, 1 Alt, 2 Ctrl, 3-5 left, right, middle held; keys as virtual key codes.
    std::function<void(int32_t button, int32_t shift, int32_t x, int32_t y)> OnMouseDown, OnMouseUp;
    std::function<void(int32_t shift, int32_t x, int32_t y)> OnMouseMove;
    std::function<void(int32_t shift, int32_t delta, QPoint pos, bool& handled)> OnMouseWheel;
    std::function<void()> OnDblClick, OnMouseEnter;
    std::function<void(int32_t& key, int32_t shift)> OnKeyDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

// Qt's mouse button and modifiers in the old toolkit's numbers (-1: a button it has none for).
int32_t MouseButtonCode(Qt::MouseButton button);
int32_t ShiftStateCode(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);
// Qt's key as a virtual key code (0 when there is none).
int32_t VirtualKeyCode(int key, Qt::KeyboardModifiers mods);

// A side splitter with a collapse arrow: a plain widget between a side panel and the map panel.
// A press in the arrow band (or anywhere while collapsed) clicks the arrow instead of dragging.
class TSplitter : public QWidget {
    Q_OBJECT
public:
    // target: the panel it resizes; alignedLeft: the splitter stands right of a left panel.
    TSplitter(QWidget* parent, QWidget* target, bool alignedLeft);

    QRect ArrowRect() const;
    bool IsOnArrow(int x, int y) const;
    void SetArrowHot(bool hot);

    std::function<void(QObject* sender)> OnArrowClick; // no arrow while unset
    bool Collapsed = false;
    bool AlignedLeft = true;
    bool FArrowHot = false;
    bool FArrowPressed = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* FTarget;
    bool FDragging = false;
    int FDragStartX = 0;
    int FDragStartWidth = 0;
};

// An image copy of a bitmap, for the self-test's pixel checks: later drawing on the bitmap is not seen.
class TBmpPixels {
public:
    explicit TBmpPixels(const QImage& image) : Image(image.convertToFormat(QImage::Format_ARGB32)) {}
    // The colour at (x, y) as 0x00BBGGRR; 0x1FFFFFFF outside the image.
    uint32_t GetPixel(int32_t x, int32_t y) const;
    QImage Image;
};

// One action of the action list as the window builds it.
struct TActionDef {
    const char* Name;
    const char* Caption;
    const char* Shortcut; // Qt's portable text, several separated by "; "
    const char* Hint;
    const char* Category;
    int32_t Tag;
    int32_t GroupIndex;
};
const std::vector<TActionDef>& MainActionDefs();
// Whether the command is listed among those whose handler is still to come (kept disabled).
bool CommandToCome(const std::string& name);
// A picked frame direction folded into (-90, 90] degrees, so the frame's text stays upright.
double FoldFrameRotation(double angle);
// A menu item is an object of its own that mirrors its action and triggers it; with a caption of
// its own it keeps that instead of the action's.
QAction* MakeItem(QObject* parent, QAction* target, const QString& name, const QString& caption = QString());

struct TSettingsSnap;
// The snap mask handed to the edit tools: 0 while snapping is suspended.
int32_t SnapMaskOf(const TSettingsSnap& snap);

// The one-line description of an object in the pick and choice menus.
std::string ObjectSummaryLine(TMapDoc* map, TMapObject* obj);
// Filters that take everything.
bool AcceptAnyObject(TMapObject* obj);
bool AcceptAnyItem(QTreeWidgetItem* item);
void SelectListItem(QTreeWidgetItem* item);
// Whether the active layer of map takes what the drawing command creates: true when the command is
// one of the drawing commands (Allowed then says whether it may run), false for any other command.
bool CreateActionLayerOk(const std::string& action, const TMapDoc* map, bool& Allowed);
// The short hint of a toolbar button: the caption without accelerator marks and a trailing ellipsis.
std::string ShortHintOf(const std::string& caption);
// How long a hint stays, in milliseconds.
int HintHideTimeout(const std::string& hint, int hidePause);
// The application's pause before a hint hides (ms), as the old toolkit had it: the least any hint stays.
inline constexpr int HintHidePause = 2500;

// The resolution (pixels per paper millimetre) of the DXF export's label layout of bounds at
// 1:scale: 40000 / (the larger side on paper + 40 mm), between 3 and 8.
double DxfLabelResolution(const TBBox& bounds, double scale);
// The DXF export's off-screen label layout of a map whose bounds are not empty: the painter after
// its label placement over an unrotated view at 1:scale and that resolution, showing the bounds
// with a 20 mm margin, drawing on a 4 x 4 bitmap.
class TDxfLabelLayout {
public:
    TDxfLabelLayout(TMapDoc* map, const TBBox& bounds, double scale);
    ~TDxfLabelLayout();
    TDxfLabelLayout(const TDxfLabelLayout&) = delete;
    TDxfLabelLayout& operator=(const TDxfLabelLayout&) = delete;
    TMapPainter& Painter() { return *FPainter; }

private:
    TViewport FView;
    std::unique_ptr<QImage> FImage;
    std::unique_ptr<QPainter> FCanvas;
    std::unique_ptr<TMapPainter> FPainter;
};
// The export dialog's filter, with the DWG entry only when the converter exists.
std::string ExportFileFilter();
// The extension a chosen name and 1-based filter index stand for: a known extension of the name
// wins over the filter.
std::string ExportExtensionForFilter(const std::string& fileName, int32_t filterIndex);
// The template for an E-ING GML file of version: the one of that version, else the one of the
// highest version; "" when no E-ING template exists. Throws when a listed template cannot be read.
std::string FindEingTemplateByVersion(const std::string& version);
// The first template whose export format is "dat"; "" when none.
std::string FindDatTemplate();
// The "--webmap=" value as a source: an id of a known source, or an address ("wms:", "wmts:" or
// a tile URL template) made into the command line's own source.
void ParseCommandLineWebMap(const std::string& value, TWebMapDef& def);
// The layer export's target: the file with the extension of the chosen kind (0 Esri Shape,
// 1 GeoPackage: by the second filter unless ".shp" was typed, or by a ".gpkg" name).
std::string ShapeExportTarget(const std::string& file, int32_t filterIndex, int32_t& kind);
// A code-list value of the property panel without its text: the part before " – ".
std::string StripCodeText(const std::string& value);
struct TViewRenderPass;
class TStepBudget;
// "Esri Shape / GeoPackage" for a ".gpkg" among other files, "GeoPackage" when all are ".gpkg",
// else "Esri Shape".
std::string ShapeSourceKind(const std::vector<std::string>& files);

// The windows and operations of other subsystems that the E-ING, rights-of-way and check
// commands hand the map to. The main window starts with the real ones; tests put stand-ins in.
struct TCommandProviders {
    std::function<bool(TMapDoc*, const std::vector<TMapDoc*>&, int32_t, TDatChangePlan&, TMapDoc*&)>
        DatChangeDialog;
    std::function<void(TDatApplyCounts&, TMapDoc&, const TMapDoc&, const TDatChangePlan&)> DatApply;
    std::function<void(TMapDoc*, const std::function<void()>&, TIdArray&)> GmlDistribute;
    std::function<bool(TMapDoc*, TVjSplitOptions&)> SplitDialog;
    std::function<bool(TMapDoc&, const TVjSplitOptions&, TVjSplitResult&, std::string&)> SplitZone;
    std::function<void(TVezjogReport&, const TMapDoc&)> RightOfWay;
    std::function<void(const TVezjogReport&, const std::string&)> WriteTkcs;
    std::function<void(TMapDoc*, TCheckObjectJump, TCheckLocationJump, TCheckMapChanged)> MapCheck;
    std::function<bool(QWidget*, TMapDoc*)> CheckRules;
    std::function<void(TMapDoc*)> RerunCheck;
    std::function<void(TMapDoc&, TCheckIssueList&)> EingChecks; // the checks before a take-over or export
    TCommandProviders();
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void FormDestroy(QObject* Sender);
    // The application's error handler: logs the error and tells the user (or, in the self-test,
    // counts and logs it); the program goes on with the next event.
    void LogUnhandledException(QObject* Sender, std::exception_ptr error);
    // Hint width and hide time-out; text is the hint about to show.
    void AppShowHint(std::string& HintStr, bool& CanShow, int& HideTimeout, int& MaxWidth);
    void CollectImageMenuItems(QMenu* menu);
    void ReindexActionImages();
    // Keeps every action of group 1 with a tag 0..80 in FToolActions at its tag.
    void CollectToolActions();

    // ---- the action list (fMainActions)
    QAction* Action(const std::string& name) const;
    // Connects the named command of alMain to its handler, and records that it has one.
    void ConnectCommand(const std::string& name, std::function<void()> handler);
    // Runs a command of alMain. One that runs out of memory is abandoned whole: the undo steps it
    // pushed on the active map are reverted before the error goes on to the handler.
    void RunCommand(const std::function<void()>& command);
    // Reverts the steps pushed above top since the map's change counter stood at counter; true
    // when the map is as it was then.
    bool RevertCommandSteps(TMapDoc& map, const TUndoStep* top, int32_t counter);
    bool FMapKeptAfterMemoryError = false; // told by the handler of the error on its way
    // Whether a handler was connected to the command through ConnectCommand.
    bool HasHandler(const QAction* action) const;
    void alMainUpdate(QAction* action, bool& handled);
    void UpdateAllActions();
    // While the map takes a pick or a script runs, what was switched off stays off.
    bool ActionsFrozen() const;
    void ScheduleActionUpdate();
    bool IsActionEnabled(QAction* action);
    void DisableActions(std::vector<QAction*>& list);
    void EnableActions(std::vector<QAction*>& list);
    void ActToolExecute(QObject* Sender);
    void SelectTool(int32_t Tool);

    // ---- opening, saving and closing files (fMainFiles)
    void OpenFiles(const std::vector<std::string>& files);
    void FormDropFiles(QObject* Sender, const std::vector<std::string>& files);
    // A map read from a map file, not yet among the open maps, known by the file's absolute path;
    // nullptr after an error was told.
    std::unique_ptr<TMapDoc> LoadMapFile(const std::string& fileName);
    void RememberRecentFile(const std::string& fileName);
    bool CloseAllMaps();
    bool SaveAll();
    bool SaveMap(TMapDoc* map, bool SaveAs);
    // Writes the map to fileName as every save does: asks first (an unattended job refuses) when
    // another program changed that file since the map read or wrote it; true when written.
    bool SaveMapToFile(TMapDoc* map, const std::string& fileName);
    int32_t FSaveLockPatienceMs = 0; // 0: the save lock's own; tests shorten it
    // A save runs for the life of one: the map or project save with its wait for a busy folder and
    // its questions, and the close or save-all that walks the maps to save them. While it runs,
    // what comes from outside the command is refused or held (uCommandWait): the save writes the
    // map and file it began with.
    class TSaveRun {
    public:
        explicit TSaveRun(TMainForm&) : FWait(cwSave) {}

    private:
        TCommandWait FWait;
    };
    bool SaveRunning() const { return CommandWaiting(cwSave); }
    // A command that lets the window handle events while it runs, switched down to its own input
    // for its life: every action, the controls around the map but those kept, and every other
    // window of the program but those kept are off, and the command counts as waiting.
    class TCommandLockdown {
    public:
        TCommandLockdown(TMainForm& form, TCommandWaitKind kind, const std::vector<QWidget*>& keep);
        ~TCommandLockdown();
        TCommandLockdown(const TCommandLockdown&) = delete;
        TCommandLockdown& operator=(const TCommandLockdown&) = delete;

    private:
        TMainForm& Form;
        TCommandWait FWait;
        std::vector<QAction*> FActions;
        std::vector<QPointer<QWidget>> FDisabled;
    };
    // The program's other shown windows (not those kept, nor one holding the map) switched off,
    // and on again in reverse order.
    void DisableOtherWindows(const std::vector<QWidget*>& keep, std::vector<QPointer<QWidget>>& disabled);
    static void EnableAgain(std::vector<QPointer<QWidget>>& disabled);
    bool FRecoveryHeld = false; // the recovery offer came while a command waited: it follows it
    // What a failed save's box adds when the folder takes no new file or is gone: that what
    // ("A térkép") can be saved elsewhere with command; empty otherwise, and for a job.
    std::string SaveElsewhereAdvice(const std::string& path, const std::string& message, const char* what,
                                    const char* command) const;
    bool ConfirmSaveModified(TMapDoc* map);
    // Before a close asks about the maps, and before a command writes, exports, reports or prints
    // the map: every cell still being typed into, in the window and its tool windows, ended as
    // Enter ends it, so its value is in the map the question or the file is about. False when a
    // value was refused (its message told) and the close or the command is to stop.
    bool CommitCellEdits();
    // The commands that end the cells being typed into before they run (CommitCellEdits).
    static bool WritesWhatWasTyped(const std::string& action);
    void MiNew(QObject* Sender);
    void MiNewFromMap(QObject* Sender);
    void MiOpen(QObject* Sender);
    void MiRecentFiles(QObject* Sender);
    void MiSave(QObject* Sender);
    void MiSaveAs(QObject* Sender);
    void MiExportMap(QObject* Sender);
    void MiClose(QObject* Sender);
    void MiSaveAll(QObject* Sender);
    void MiCloseAll(QObject* Sender);
    // A file dialog through the modal road: the chosen files, none when cancelled; the chosen
    // filter's 1-based index is kept in FLastFilterIndex.
    std::vector<std::string> AskFileNames(const TFileDialogRequest& request);
    // The export dialog: true when an export ran and succeeded.
    bool ExportMapWithDialog(TMapDoc* map);
    void WarnXsdVersionMismatch(const TTemplate& tpl, const std::string& gmlPath,
                                const std::string& fileVersion);
    // Opens one GML file or package into a new map with the template fitting its version; tpl is
    // the template object reused for every GML file of one opening.
    bool OpenGmlFile(const std::string& fileName, std::unique_ptr<TTemplate>& tpl);
    // The readers of other formats (fMainImportFiles): each opens its file as a new map.
    bool ImportDatFile(const std::string& fileName, bool interactive);
    bool ImportDxfFile(const std::string& fileName, bool interactive);
    bool ImportItrFile(const std::string& fileName, bool interactive);
    void ReportMissingRasters(TMapDoc* map);
    // Work of other commands the closing of a map calls; each does the least until it is built.
    // ReleaseChangeDisplay(nullptr) releases the change display of every map.
    void ForgetAutoSave(TMapDoc* map);
    void CloseBoundToolWindows(TMapDoc* map);
    void ReleaseChangeDisplay(TMapDoc* map);
    // ---- import and export commands (fMainImport, fMainExport)
    void WireImportActions();
    void MiImportNew(QObject* Sender);
    void MiImportActive(QObject* Sender);
    bool ImportGmlDocument(TMapDoc* doc, const std::string& fileName);
    bool ImportGmlDocument(TMapDoc* doc, const TGmlPackage& package);
    // first: the index of the first imported object; the other three as stored by the import.
    void ShowGmlImportReport(TMapDoc* doc, int32_t first, const std::string& summary,
                             const std::string& skipped, bool hadWarnings);
    void InitImportedMap(TMapDoc* doc);
    bool ImportGmlIntoMap(TMapDoc* doc, const std::vector<std::string>& files, bool quiet,
                          std::string& message);
    bool ImportShapeFiles(const std::vector<std::string>& files);
    bool ImportShapeFilesAsNewMap(const std::vector<std::string>& files, bool quiet);
    // mode 1: new layers, 2: the layers named by RETEG_ID.
    bool ImportShapeFilesIntoMap(TMapDoc* doc, const std::vector<std::string>& files, int32_t mode,
                                 bool quiet, std::string& message);
    // kind 0 Esri Shape, 1 GeoPackage; layer -1 for all layers.
    bool ExportShapeFiles(TMapDoc* map, const std::string& fileName, int32_t kind, int32_t layer, bool quiet);
    // The DXF writer's text measure: the width of text at the given capital height, in the
    // style's font ("Arial" without a style or font name).
    double DxfTextWidth(const std::string& text, const TTextStyle* style, double height);
    // ---- DXF and DWG exports, the DWG converter's progress, the ITR symbol-set offer
    // (fMainExportDxf, fMainImportFiles)
    // A design-profile map goes to ExportDesignBaseMap; reports in the status bar and a box.
    bool ExportDxfOrDwg(TMapDoc* map, const std::string& fileName);
    // The writing alone (".dwg" through a temporary DXF and the converter); raises the writer's errors.
    void ExportDrawing(TDxfExportResult& stats, TMapDoc* map, const std::string& fileName);
    // Adds the label places of an off-screen label layout of map at its scale, in map coordinates.
    void ComputeDxfLabelPlaces(TMapDoc* map, TDxfLabelPlaces& places);
    bool ExportDesignBaseMap(TMapDoc* map, const std::string& fileName);
    // Raises "nincs választott térkép" when neither list holds a map.
    void ExportDesignDxf(TDxfExportResult& stats, const std::string& fileName,
                         const std::vector<TMapDoc*>& designMaps, const std::vector<TMapDoc*>& geodeticMaps,
                         TDxfMapParts& parts);
    // The converter's hook: 0 before it starts, 1 while it runs, 2 when it has ended.
    void DwgConverterProgress(int32_t stage);
    void OfferItrSymbolSets(const std::string& fileName);
    bool FDwgRunning = false;   // DwgConverterProgress holds the windows
    bool FItrOfferMade = false; // once per run
    std::vector<QPointer<QWidget>> FDwgDisabledWindows;
    std::unique_ptr<QObject> FDwgInputBlock;
    std::unique_ptr<TCommandWait> FDwgWait; // the converter's wait, as every other command's
    // The last GML import's summary line, skipped features and whether it had warnings.
    std::string FLastGmlSummary;
    std::string FLastGmlSkipped;
    bool FLastGmlWarnings = false;
    // ---- the Edit menu (fMainEdit)
    void MiSelectAll(QObject* Sender);
    void MiExit(QObject* Sender);
    void MiUndo(QObject* Sender);
    void MiRedo(QObject* Sender);
    void MiDelete(QObject* Sender);
    void MiSelectNone(QObject* Sender);
    // ---- keyboard routing (fMainKeys)
    // Copy ('C'), cut ('X') or paste ('V') done by the focused text box or typing table of the
    // window the key was pressed in (the active one, a tool window too); false when none has the
    // focus there and the map command is to run.
    bool RouteClipboardKey(char operation);
    // A key for the focused control when it is an edit box (line edit or editable combo box), neither
    // Alt nor Ctrl is held and the key is no F-key. key: virtual key code; shift: ShiftStateCode bits.
    bool IsTextInputKey(QWidget* control, int32_t key, int32_t shift) const;
    // No other window is active and the map control has the focus.
    bool IsMapControlFocused(QWidget* activeForm, QWidget* focused) const;
    // Whether the key may go to the action list; false gives it to the focused control.
    bool IsShortcut(int32_t key, int32_t shift);
    // The shortcut-override event of a control of this window: accepted when IsShortcut says no.
    bool RouteShortcutOverride(QObject* watched, QKeyEvent* event);
    // A keypad key pressed on a control of this window or of a tool window it owns that is the
    // shortcut of an action (Num+ and Num- of the zoom): the action triggered, true, when it is
    // enabled and IsShortcut gives the key to the action list; the toolkit matches no shortcut of
    // the keypad on X.
    bool RouteKeypadShortcut(QObject* watched, QKeyEvent* event);
    // The control has the focus and stands in this window or in a window it owns.
    bool OwnsFocusedControl(QObject* watched) const;
    // ---- label and field commands on the selection (fMainText)
    void WireTextActions();
    void MiHiddenFlag(QObject* Sender);
    void MiSmartFix(QObject* Sender);
    void MiFormatText(QObject* Sender);
    void MiAutoFields(QObject* Sender);
    // ---- the data, report and surface commands (fMainData)
    void WireDataActions();
    void MiTables(QObject* Sender);
    void MiMapData(QObject* Sender);
    void MiTableGrid(QObject* Sender);
    void MiSearch(QObject* Sender);
    void MiCoordList(QObject* Sender);
    void MiCondoLists(QObject* Sender);
    void MiAreaReport(QObject* Sender);
    void MiControlSurvey(QObject* Sender);
    void MiForms(QObject* Sender);
    void MiCleanup(QObject* Sender);
    void MiTinVolume(QObject* Sender);
    void MiView3D(QObject* Sender);
    // Every layer number of the map's template in template order, each followed by ",".
    std::string LayerNumbersKey(const TMapDoc* map) const;
    // The number of the point within 1e-6 of p in the active map, else in the other visible maps;
    // "(y; x)" when there is none.
    std::string PointLabelAt(TPt p) const;
    // The number of the point at p in the active or a visible map; empty for a free position.
    std::string PointNoAt(TPt p) const;
    // The layer that takes points made for an object on layerNo: its vertex layer when that takes
    // points, else layerNo itself when it does, else the user's choice; -1 when none or cancelled.
    int32_t ChooseNewPointLayer(int32_t layerNo);
    // A list choice of the active map's layers of the given kinds; -2 when there is none (after
    // noneMessage in an error box) or the user cancelled.
    int32_t AskLayerOfKinds(const std::vector<TLayerGeom>& kinds, const std::string& caption,
                            const std::string& prompt, const std::string& noneMessage);
    std::string FLayerNumbersKey; // remembered while the layer dialog is open
    // The self-test's answer to the cleanup dialog (0: none, which is Cancel there).
    int32_t FSelfTestCleanupAnswer = 0;
    // ---- projects (fMainProject)
    bool OpenProject(const std::string& fileName);
    bool ProjectChanged();
    // A copy of the name: the target is fixed as the save begins, whatever names the window's
    // project meanwhile.
    bool SaveProject(std::string fileName);
    bool SaveProjectAs();
    bool ConfirmSaveProject();
    // The window forgets its project; the file stays as it is.
    void CloseProject();
    void MiProjectOpen(QObject* Sender);
    void MiProjectSave(QObject* Sender);
    void MiProjectSaveAs(QObject* Sender);
    // ---- the command line's first show (fMainBatch)
    void RunCommandLine();
    // One file of the command line: by its kind, else read as a map file.
    void OpenCommandLineFile(const std::string& file);
    // The extensions the file road opens by kind (maps, projects, imports); a file of any other
    // name given by the command line or the recent list is read as a map file.
    static bool OpensByKind(const std::string& file);
    // A file of any name read as a map file, opened and remembered in the recent list; false (the
    // error told) when it cannot be read.
    bool OpenAsMapFile(const std::string& file);
    // "--run=" (and "--save=" after a script that succeeded).
    void RunScriptJob();
    int32_t RunEmfJob(const std::string& path, int32_t scale);
    int32_t RunPngJob(const std::string& path, int32_t scale);
    // Work of other commands the first show calls.
    void ShowUpdateResult();
    void ShowTemplateMergeNotice();
    void StartUpdateCheck();
    void MiCeasedLabels(QObject* Sender);
    std::string FSelfTestRunName;  // the log or section name the self-test was started with
    int32_t FStartupNotices = 0;   // start-up notice steps run, for tests
    std::string FViewMissingText;  // what the last view render missed, one line each (PNG job)
    bool FBatchHasRasters = false; // a visible map of the PNG job holds raster images
    // The exit code of a batch job; -1 when the command line holds none.
    int32_t BatchExitCode() const { return FBatchExitCode; }
    // An error of a file command: a box, or standard error while a batch job runs.
    void ReportFileError(const std::string& text);
    // What a save that went through could not keep (a file's group), after done ("A térkép
    // mentve."): a warning box, or standard error while a batch job runs. Nothing when none.
    void ReportSaveNotices(const std::string& done, const TSaveNotices& notices);

    // ---- maps, caption, panels (fMainMaps)
    void RegisterOpenedMap(std::unique_ptr<TMapDoc> map);
    // Takes an opened or created map into the open maps, listening to its undo stacks; returns it.
    TMapDoc* AdoptMap(std::unique_ptr<TMapDoc> map);
    // Stops listening to the map's undo stacks: before the map is freed or the window goes.
    void ReleaseMap(TMapDoc* map);
    void SetActiveMap(TMapDoc* map);
    void ApplyMapScale(TMapDoc* map);
    int32_t SetScaleOfAllMaps(double scale);
    void PassSnapMapsToTools();
    void ApplyViewRenames(TMapDoc* map);
    void RefreshMapList();
    void SizeMapListColumn(QTreeWidget* list);
    void UpdateCaption();
    // The window title alone: the active map, its file, its unsaved mark, the project, the change type.
    void UpdateWindowTitle();
    // The enabled state and caption of acUndo and acRedo from the active map's stacks.
    void UpdateUndoActions();
    bool RequireActiveMap();
    void InvalidateMap();
    void ApplyPanelVisibility();
    void MiToggleLeftPanel(QObject* Sender);
    void MiToggleRightPanel(QObject* Sender);
    void SplitterToggle(QObject* Sender);
    void SbStatusResize(QObject* Sender);
    void SetStatusPanel(int index, const std::string& text);
    std::string StatusPanelText(int index) const;
    int StatusPanelWidth(int index) const;

    // ---- answers to the edit tools (fMainAnswers)
    void DocChanged(QObject* Sender);
    void DocChangedByTools();
    void SelectionChanged(QObject* Sender);
    // Status panel 2 := "Kijelölve: " and the active map's selected objects (empty without a map).
    // The selection refresh and the property panel's rebuild, which every road that changes the
    // selection schedules (undo, redo, a map switch, a script, a dialog's pick), both write it.
    void ShowSelectionCount();
    // After a command changed the map, whatever it did: objects of hidden and locked layers leave
    // the active map's selection, with the selection refresh when any did; true when any did.
    bool KeepSelectionSelectable();
    void ToolOverlayChanged();
    void ToolStateChanged();
    void ToolUcsChanged();
    void ShowStatus(const std::string& text);
    void UpdateOrthoShapeWindow();
    // A key of a typed length pressed on the map handed to the shape's distance box, true, while the
    // shape waits for the length of its next side.
    bool OrthoShapeKeyOnMap(QObject* watched, const QKeyEvent& key);
    void OrthoShapeAdd();
    void OrthoShapeBack();
    void OrthoShapeClosePerp();
    void OrthoShapeClose();
    void OrthoShapeDone();
    void OrthoShapeKindChanged();
    void OrthoShapeDimSettings();
    void OrthoShapeWindowClosed();
    QDialog* CreateOrthoLabelSettingsForm();
    void AddOrthoSideLabels(TMapObject* obj);
    bool AskNewText(TMapDoc& map, TTextEnt& text);
    bool AskNewSymbol(TMapDoc& map, TSymbolEnt& symbol, TMapPoint* point, bool& ownSymbol);
    void UpdateSymbolPreview(QDialog* dialog);
    void EditObjectOnMap(TMapObject* obj);
    // The self-test's stand-in for EditObjectOnMap: notes the object instead of opening its window.
    void RecordEditedObject(TMapObject* obj);
    // The text window's preview: a copy of the dialog's values shown on the map.
    void TextPreviewChanged(TMapObject* copy);
    bool ToolConfirm(const std::string& message);
    bool AskPositiveNumber(const std::string& caption, const std::string& prompt, double& value);
    bool AskNumber(const std::string& caption, const std::string& prompt, double& value);
    int32_t AskChoice(const std::string& caption, const std::string& text,
                      const std::vector<std::string>& captions, int32_t kind);
    int32_t AskCoincidentPoint(TMapPoint* moved, TMapPoint* existing);
    bool PickDirection(double& angle);
    bool PickDirectionRaw(double& angle);
    bool PickPointPair(bool fromGivenPoint, TPt point, TPt& first, TPt& second);
    bool RunDirectionPick(bool fromPoint, TPt point, bool upright);
    // A dialog that closes itself for a pick on the map and opens again once it is over (the fixed
    // points of squaring and area fitting, the parallel's through point) holds the window down to
    // the pick's own input from the pick's start until the dialog is back, as a pick inside a
    // dialog does: nothing changes the map the dialog comes back to.
    void BeginDialogPick();
    void EndDialogPick();
    // The edit tools are in such a pick.
    bool DialogPicking() const;
    void ClearSymbolPreview();
    void ClearPreviewObject();
    void PaintSymbolPreview(QPainter& canvas);
    void PaintPreviewObject(QPainter& canvas);
    void PaintToolPlacementPreview(QPainter& canvas);
    void ShowPickMenu(const TEditObjList& list, int32_t x, int32_t y, int32_t flags);
    void PickMenuClick(int32_t tag);
    void PickAllCandidates();
    void ShowChoiceMenu(const std::string& title, const TEditObjList& list, int32_t x, int32_t y,
                        std::function<void(const TEditObjList&)> continuation);
    void ChoiceMenuClick(int32_t tag);
    std::string PointDescription(TMapPoint* p) const;

    // ---- construction commands on picked baselines (fMainConstruct): the baseline answer of
    // tools 12, 13, 14, 16, 17 and 20, the layer and numbers of new points, the dimension plans
    // as preview or as map objects, the orthogonal measurement, the projection and the distance
    // labels. Later construction commands build on the shared operations here and in
    // construct/uBaseline.h; their previews go into the tools' guides, PreviewTexts and
    // PreviewSymbols, which RemoveCommandPreview empties when their dialog closes.
    void BaselinePicked(const TBaseline& baseline);
    // The self-test's answer in place of BaselinePicked: keeps the baseline and counts it, no dialog.
    void RecordBaseline(const TBaseline& baseline);
    // ChooseNewPointLayer for the active layer.
    int32_t NewPointLayer();
    // Its first two steps only: -1 where it would ask.
    int32_t QuietNewPointLayer();
    // The numbers n new points on layerNo would get (QuietNewPointLayer for a negative layer);
    // nothing is reserved.
    void PreviewPointNumbers(std::vector<std::string>& numbers, int32_t n, int32_t layerNo);
    // One selected point per row in one undo step; NewPointLayer decides a missing layer. Returns
    // the points made (0 without rows or when no layer takes them).
    int32_t CreatePointsFromRows(const TOrthoRows& rows, const std::string& caption, int32_t layerNo);
    // The layer a polyline joining new points of a two-point baseline goes to; -1 when there is none.
    int32_t JoinLineLayer(const TBaseline& baseline);
    void SetupJoinBox(QCheckBox* box, const TBaseline& baseline);
    // Metres of map per drawing millimetre: the template's map scale, else the view's, over 1000.
    double DimScale() const;
    void ShowDimPlanPreview(const TOrthoDimPlan& plan);
    // Creates the plan's lines, symbols and texts that the map does not hold yet; their number.
    int32_t ApplyDimPlan(const TOrthoDimPlan& plan);
    int32_t DimVertexPoint(TPt p, int32_t lineLayer);
    // A point without number at p on layer.
    TMapPoint* CreateTechPoint(TPt p, int32_t layer);
    void ClearPreviewTexts();
    // Preview texts, symbols and the tools' guides emptied, the map control repainted.
    void RemoveCommandPreview();
    void RunOrthoMeasurement(const TBaseline& baseline);
    void OrthoPreview(TOrthoForm& form);
    void BuildOrthoFormDims(TOrthoDimPlan& plan, TOrthoForm& form);
    void RunProjection(const TBaseline& baseline);
    void ProjectPreview(TProjectForm& form);
    // The feet made or points moved.
    int32_t ExecuteProjection(const TBaseline& baseline, const TIdArray& ids, bool whole, bool join,
                              int32_t footLineLayer, bool move, bool dims);
    void BuildFootDims(TOrthoDimPlan& plan, const TBaseline& baseline, const TProjResArray& rows,
                       const TOrthoDimDef& def);
    void RunDistLabels(const TBaseline& baseline);
    void PreviewDistLabels(TDistLabelForm& form);
    std::vector<std::unique_ptr<TTextEnt>> BuildDistLabels(TDistLabelForm& form, const TBaseline& baseline);
    // Adds the texts the map does not hold yet, in one undo step pushed before the first; existing
    // counts the others. Returns the texts added.
    int32_t AddDistLabels(std::vector<std::unique_ptr<TTextEnt>>& texts, int32_t& existing);
    // ---- points on and between lines (fMainConstructLines)
    void RunDivide(const TBaseline& baseline);
    void DividePreview(TDivideForm& form);
    // The new points; count > 1 divides into equal parts, else by length.
    int32_t ExecuteDivide(const TBaseline& baseline, bool whole, int32_t count, double length, bool join);
    // The line intersection: the tools' first line, segment pair, confirm and end.
    void StartLineIntersection(const TBaseline& baseline);
    void ToolSegmentPicked(const TBaseline& reference, const TBaseline& picked);
    void LineIxConfirm();
    void LineIxToolEnded();
    void LineIxRecompute(TLineIxForm& form);
    void LineIxExecute(TLineIxForm& form);
    void LineIxFormClosed(TLineIxForm& form);
    // The rows handled (0: nothing done); newCount: the points made.
    int32_t CreateLineIntersections(TLineIxForm& form, const std::string& number, bool connect1,
                                    bool connect2, int32_t& newCount);
    // The distance-distance intersection from the picked base.
    void ArcIntersection(const TBaseline& baseline);
    void ArcIxPreview(TArcIxForm& form);
    // The crossings of the selected polylines and polygons ("Objektumok metszéspontjai...").
    void WireConstructLines();
    void MiIntersectObjects(QObject* Sender);
    void IntersectRecompute(TIntersectForm& form);
    // The new points (0: nothing done).
    int32_t CreateObjectIntersections(const TIdArray& objects, bool connect);
    TIdArray IxObjects; // the objects of the running command, found again by id
    // Tools 18 and 19: moves picked.B's point so that the segment turns parallel or perpendicular
    // to the reference, in one undo step; false when nothing moved.
    bool TurnSegment(const TBaseline& reference, const TBaseline& picked, bool perpendicular);
    void TurnPickedSegment(const TBaseline& reference, const TBaseline& picked);
    TBaseline CmdBase, DistBase;
    TIdArray ProjIds;
    std::vector<std::unique_ptr<TTextEnt>> PreviewTexts; // painted over the map, never in a map
    std::vector<TDimSym> PreviewSymbols;
    // The symbolisation's planned places and the identifier of its symbol, painted likewise.
    TSymPlaces SymbolizePlaces;
    std::string SymbolizeSymbol;
    // ---- point labels and symbolisation on picked objects, tools 39 and 40 (fMainLabels)
    void WireLabelCommands();
    void PointLabelsPicked(const TEditObjList& objects);
    // The points to label, each once: the picked points, then the vertex points of the picked lines
    // and polygons ring by ring.
    std::vector<TMapPoint*> CollectLabelPoints() const;
    void BuildLabelObstacles();
    void ClearLabelObstacles();
    void BuildPointLabels(TPointLabelForm& form, std::vector<std::unique_ptr<TTextEnt>>& texts,
                          int32_t& skipped, int32_t& unfit);
    void PreviewPointLabels(TPointLabelForm& form);
    void RunPointLabels();
    void PresetPointLabelForm(TPointLabelForm& form);
    // Map metres per paper millimetre: the template's scale / 1000 when set, else the view's.
    double MapUnitsPerMm() const;
    void SymbolizePicked(const TEditObjList& objects);
    void BuildSymbolPlaces(TSymbolizeForm& form, TSymPlaces& places, int32_t& existing);
    void PreviewSymbolize(TSymbolizeForm& form);
    void RunSymbolize();
    void PresetSymbolizeForm(TSymbolizeForm& form);
    // The self-test's answer to a dialog of these commands: its preset the first time (2 when none
    // is given), OK on every later pass of a dialog's loop.
    int32_t SelfTestDialogResult(int32_t preset, int32_t pass) const;
    TIdArray LabelIds, SymbolizeIds;
    // The point labels' obstacles while their dialog is open: text boxes, leader segments as point
    // pairs (anchor, text), and the points on visible layers.
    std::vector<TPtArray> LabelBoxes;
    TPtArray LeaderSegs;
    std::vector<TMapPoint*> ObstaclePoints;
    // ---- commands on picked objects: detail points, area labels, batch edit (fMainPicked)
    void WirePickedCommands();
    void AdoptVerticesPicked(const TEditObjList& objects);
    void AreaLabelsPicked(const TEditObjList& objects);
    void BatchEditPicked(const TEditObjList& objects);
    int32_t RunBatchDialog(TBatchEditForm& form);
    // kind: 0 point labels, 1 symbolisation, 2 zones, on the batch objects that fit.
    void RunBatchFollowUp(int32_t kind);
    void ReselectBatchIds();
    void PresetStripForm(TStripForm& form);
    TIdArray BatchIds;
    // Self-test presets of these commands (0: none given) and their dialog hooks.
    int32_t FSelfTestPointLabelResult = 0, FSelfTestSymbolizeResult = 0, FSelfTestAreaLabelResult = 0,
            FSelfTestAdoptResult = 0, FSelfTestBatchResult = 0, FSelfTestStripResult = 0;
    bool FSelfTestSmartLabel = false;   // PresetPointLabelForm writes smart labels
    bool FSelfTestSymbolizeOwn = false; // PresetSymbolizeForm gives the points their own symbol
    std::function<void(TPointLabelForm&)> FSelfTestPointLabelHook;
    std::function<void(TSymbolizeForm&)> FSelfTestSymbolizeHook;
    std::function<void(TBatchEditForm&)> FSelfTestBatchHook;
    std::function<void(TStripForm&)> FSelfTestStripHook;
    // ---- E-ING point maintenance (fMainEing)
    void WireEingActions();
    void MiOrphanPoints(QObject* Sender);
    void MiUniquePointNos(QObject* Sender);
    // Renumbers the detail points of the plan for the area (nullptr: the whole map) as one undo
    // step; the number of points renumbered.
    int32_t RenumberPointNumbers(const TMapObjArray* area);

    // ---- E-ING, cadastre, rights-of-way, change-type and check commands (fMainEingCmds)
    void WireEingCommands();
    void MiGmlReport(QObject* Sender);
    void MiCadastre(QObject* Sender);
    void MiDatChange(QObject* Sender);
    void MiGmlDistribute(QObject* Sender);
    void MiRenewSelected(QObject* Sender);
    void MiVezjogAreaReport(QObject* Sender);
    void MiVezjogSplit(QObject* Sender);
    void MiVezjogOwners(QObject* Sender);
    void MiVezjogTkcs(QObject* Sender);
    void MiCheck(QObject* Sender);
    void MiCheckRules(QObject* Sender);
    void MnuEingClick(QObject* Sender);
    // Sender: an item of the change-type submenu, whose "tag" indexes the template's change types.
    void MiSetChangeType(QObject* Sender);
    // The safety-zone split on the active map as one undo step, reverted when it fails; message:
    // the report line on success, the reason on failure.
    bool RunVezjogSplit(const TVjSplitOptions& options, TVjSplitResult& stats, std::string& message);
    // Writes the TKCS list of map to file; false when no parcel is affected.
    bool WriteVezjogTkcsList(TMapDoc* map, const std::string& file);
    // The self-test's answer to the DAT take-over dialog: 0 not set (cancel), 1 accept, 2 cancel.
    int32_t DatChangeTestResult = 0;
    QMenu* mnuChangeType = nullptr;
    TCommandProviders Providers;
    // ---- baseline commands and change highlighting (fMainSketch)
    void MiBaselineSet(QObject* Sender);
    void MiBaselineClear(QObject* Sender);
    void MiShowChanges(QObject* Sender);
    // ---- change-file export and template commands (fMainTemplates)
    void WireTemplateCommands();
    void MiExport(QObject* Sender);
    void MiSaveTemplate(QObject* Sender);
    void MiRestoreTemplate(QObject* Sender);
    void MiUpdateFromTemplate(QObject* Sender);
    // Merges the sections of mask (bit i: section i of the update dialog) of the template at path
    // into the active map's template; report gets what changed. No undo step.
    void UpdateMapFromTemplate(std::string& report, const std::string& path, int32_t mask);

    // ---- the change sketch: drawing types, baseline display, ceased labels (fMainSketch)
    void WireSketchActions();
    void MnuSketchClick(QObject* Sender);
    // Sender: an item of the drawing-type submenu, whose "tag" indexes FViewNames (-1: none).
    void MiApplyView(QObject* Sender);
    void MiEditViews(QObject* Sender);
    void MiShowBaseline(QObject* Sender);
    void MiShowChangeArea(QObject* Sender);
    std::vector<std::string> FViewNames; // the drawing types the submenu lists, in its order
    QMenu* mnuViews = nullptr;
    // Called with a command's undo caption once its step is pushed: a test fails a command midway here.
    std::function<void(const std::string&)> OnCommandStep;
    // The change display's caches and the keys they were built for.
    // Shared with the render pass under way, which may outlive a rebuild between its slices.
    std::shared_ptr<TMapDoc> FBaselineDoc;
    TMapDoc* FBaselineDocMap = nullptr;
    const TSnapshot* FBaselineDocSnap = nullptr;
    std::string FBaselineDocDate;
    int32_t FBaselineDocSerial = 0;
    std::shared_ptr<TChangeSet> FChangeSet;
    TMapDoc* FChangeSetMap = nullptr;
    uint64_t FChangeSetHash = 0;
    std::string FChangeSetKey;
    std::vector<TPtArray> FChangeAreaRings;
    TMapDoc* FChangeAreaMap = nullptr;
    std::string FChangeAreaKey;
    // How often each cache was built, for tests and the benchmark.
    int32_t FBaselineDocBuilds = 0, FChangeSetBuilds = 0, FChangeAreaBuilds = 0;

    // ---- cutting polygons along polylines (fMainPolyCut)
    void WirePolyCutActions();
    void MiPolyCut(QObject* Sender);
    // The new parcels made; 0 when nothing was cut (the map is then as before).
    int32_t ExecutePolyCut(TPolyCutForm& form);
    void PreviewPolyCut(TPolyCutForm& form);

    // ---- merging parcels (fMainAreaMerge)
    void WireAreaMerge();
    void AreaMergeCommand(const TEditObjList& objects);
    void ApplyAreaMerge(TMergeResult& result, TAreaMergeForm& form);
    void PreviewAreaMerge(TAreaMergeForm& form);
    // ---- subparcels from patches (fMainSubparcels) and settling sub-standard objects (fMainSubStandard)
    void WireSubparcels();
    void SubparcelsPicked(const TEditObjList& objects);
    void PreviewSubparcels(TSubparcelNewForm& form);
    void MiSubStandard(QObject* Sender);
    // The settling dialog's locate callback: the map centred on the object.
    void LocateSubStandard(TMapDoc& doc, TMapObject* obj);
    // Preset modal results of the two dialogs under the self-test (0: cancel).
    int32_t FSelfTestSubparcelResult = 0;
    int32_t FSelfTestSubStandardResult = 0;
    // Tool 78's dialog under the self-test: 1 confirms, 2 and 0 (no answer given) cancel.
    int32_t SelfTestEoiAnswer = 0;
    // ---- TIN and contour commands of the terrain tools (fMainTin)
    void WireTinCommands();
    void CreateTins(const TEditObjList& polygons);
    void RunTinTool(const TEditObjList& tins);
    void CleanTins(const TEditObjList& tins);
    void EnableTinTriangles(const TEditObjList& tins);
    void RecomputeTins(const TEditObjList& tins);
    void CreateContoursForTins(const TEditObjList& tins);
    // Tool 80's target: one TIN to 2DM, LandXML, IFC, COLLADA or a dense point list, by the
    // file's extension or the chosen filter. Changes nothing in the map.
    void ExportTin(const TEditObjList& tins);
    // 2DM or LandXML, by the file's content, into new TINs as one undo step.
    void MiTinImport(QObject* Sender);
    // The self-test's picture of a window beside the log ("_" + name + ".png"), its layout notes
    // logged and counted; raises what writing the picture raises.
    void SnapshotWindow(QWidget* window, const std::string& name);
    // A command's dialog: modal, or under the self-test handed to its hook, shown, captured and
    // answered with the preset result.
    int32_t RunTinDialog(QDialog& dialog, const std::function<void(QDialog&)>& hook, int32_t presetResult,
                         const std::string& snapshotName);
    // Status panel 3, and under the self-test the log with five leading blanks.
    void TinStatus(const std::string& text);
    std::function<void(QDialog&)> TinCreateTestHook, TinCleanTestHook, ContourTestHook;
    int32_t TinCreateTestResult = 0, TinCleanTestResult = 0, ContourTestResult = 0;
    // The self-test's file of the TIN export and import, and its answer to the import dialog.
    std::string TinFileTestName;
    std::function<void(QDialog&)> TinImportTestHook;
    int32_t TinImportTestResult = 0;
    // The TIN export's own filter, kept for the run (0: none chosen yet).
    int32_t FTinExportFilterIndex = 0;
    bool TinTestSelectedOnly = false;
    // ---- moving the common boundary of parcels (fMainBoundary)
    void WireBoundaryAdjust();
    void ApplyBoundaryAdjust(const TEditObjList& objects);
    TAdjCounts CommitBoundaryAdjust(TBoundaryAdjustForm& form);
    void PreviewBoundaryAdjust(TBoundaryAdjustForm& form);
    void MiAdminBoundary(QObject* Sender);
    // ---- dividing a parcel (fMainAreaDivide)
    void WireAreaDivision();
    void AreaDivisionCallback(TMapObject* polygon);
    bool PickDivisionDirection(TPt& a, TPt& b);
    int32_t ApplyAreaDivision(TAreaDivideForm& form);
    void PaintDivisionPreview(TAreaDivideForm& form);
    // ---- squaring and area fitting of picked shapes (fMainFit)
    // A dialog row's object: its layer's name, the OBJ_FELS kind in brackets, then its label.
    static std::string FitRowCaption(const TMapDoc& map, const TMapObject* obj);
    void WireFitCommands();
    void FitObjectsPicked(const TEditObjList& objects);
    void FixedPointsPicked();
    TMapObjArray CollectFitObjects() const;
    std::string FixedPointsCaption() const;
    void ShowMovePreview(const TMapObjArray& objects, const TOrthoMoveArray& moves);
    void RunPolyOrtho();
    void RecomputePolyOrtho(TPolyOrthoForm& form);
    void RunAreaFit();
    void RecomputeAreaFit(TAreaFitForm& form);
    void ResetAreaFit(TAreaFitForm& form);
    void AreaFitTargets(TAreaFitForm& form, const TMapObjArray& objects, std::vector<double>& targets,
                        bool& valid);
    void ReadAreaFitTargets(TAreaFitForm& form, std::vector<double>& targets, int32_t count);
    // The dialog's modal result, 4 for the fixed-point pick; the self-test's preset instead of showing.
    int32_t ExecFitDialog(QDialog& form, int32_t preset, int32_t resultCount);
    void KeepFitDialogPlace(QDialog& form, int32_t result);

    TIdArray FitIds;
    double OrthoTol = 0; // 0 until the first squaring of the run
    double OrthoMaxShift = 0;
    TOrthoPlan OrthoPlan;
    TAreaFitPlan AreaFitPlan;
    std::unordered_map<int32_t, std::string> FitAreaTexts; // the "Új terület" texts by object id
    bool FitTotalMode = false;
    std::string FitTotalText;
    bool KeepFitDialogPos = false;
    int32_t FitDialogLeft = 0, FitDialogTop = 0;
    // ---- parallels of a picked base, tool 17 (fMainParallel)
    void ParallelCommand(const TBaseline& base);
    // The signed distances to make, copy after copy, and ParZOffsets; false with the message.
    bool ParallelDistances(TParallelForm& form, const TBaseline& base, std::vector<double>& distances,
                           std::string& message);
    // The parallel lines of the base at distance (plus: left of A -> B).
    TStripLines OffsetBaseline(const TBaseline& base, bool whole, double distance);
    // The height of vertex vertexIndex of a new line of vertexCount vertices made at distance distIndex.
    bool ParallelZ(const TBaseline& base, bool whole, size_t distIndex, size_t vertexIndex,
                   size_t vertexCount, TPt vertex, double& z);
    void ParallelPreview(TParallelForm& form);
    int32_t CreateParallelPoints(const TBaseline& base, bool whole, const std::vector<double>& distances,
                                 int32_t pointLayer);
    int32_t CreateParallelObjects(const TBaseline& base, bool whole, const std::vector<double>& distances,
                                  int32_t objectLayer);
    // The layer that takes the vertex points of objects on layerNo without asking; -1 when none.
    int32_t PointLayerFor(int32_t layerNo);
    TBaseline ParBase;
    std::vector<double> ParZOffsets;
    // The window's state while the through point is picked; used once, for the same base.
    struct TParallelSaved {
        TParallelState State;
        TPt A, B;
        int32_t ObjId = 0; // the base's object, found again by it when the window comes back
        bool HadThrough = false;
        TPt Through;
    } ParSaved;

    // ---- zones around picked objects, tool 45 (fMainZone)
    void WireZoneCommand();
    void ZoneObjectsPicked(const TEditObjList& objects);
    void ZoneCommand();
    TMapObjArray CollectZoneSources() const;
    bool ComputeZones(TStripForm& form, TStripPolyArray& zones, std::string& error, int32_t& withoutWidth);
    void ZonePreview(TStripForm& form);
    int32_t ApplyZones(const TStripPolyArray& zones, int32_t targetLayer, int32_t& newPoints);
    TIdArray ZoneIds;

    // ---- the overlay operations (fMainOverlay)
    void WireOverlayActions();
    void MiOverlay(QObject* Sender);
    void OverlayPreview(TOverlayForm& form);
    int32_t ExecuteOverlay(TOverlayForm& form);

    // ---- the drawing tools' dialogs and the manual point entry (fMainDraw)
    void WireDrawActions();
    void MiPointInput(QObject* Sender);
    void MiSymbolEditor(QObject* Sender);
    // The text dialog on obj of map with the direction measurement and the preview on the map.
    bool RunTextDialog(TMapDoc& map, TMapObject& obj, bool textMode);

    // ---- the print window (fMainPrint)
    void WirePrintActions();
    void MiPrint(QObject* Sender);
    // The print window once the print command made it, else nullptr.
    TPrintAreaForm* PrintAreaForm() const;
    // The active map changed: the print window shows that one, or closes when no map is left.
    void PrintWindowFollowsMap(TMapDoc* map);

    // ---- handlers of later parts, declared with the least behaviour (fMainSeams)
    void MapMouseEnter();

    // ---- the map view: painting (fMainView)
    std::unique_ptr<TMapPainter> CreateMapPainter(QPainter& canvas);
    // A painter through another viewport, whose pixels are pixelRatio of the view's each (the
    // view's images on a scaled screen).
    std::unique_ptr<TMapPainter> CreateMapPainter(QPainter& canvas, TViewport& viewport, double pixelRatio);
    // The view's images have the screen's device pixels (FMapImage and FViewBuffer carry the ratio
    // as their devicePixelRatio); a picture job and the self-test draw at 1. ViewImageFits: an
    // image of the control's size at that ratio.
    double ViewPixelRatio() const;
    QSize ViewImageSize() const;
    bool ViewImageFits(const QImage& image) const;
    void RefreshView(bool allowDeferredLabels);
    void DeferredLabelPass(int32_t generation);
    void PaintMapToBuffer();
    bool IsMapImageCurrent() const;
    // The view shows its final picture: the wheel rests and no render or deferred label pass is to
    // come, so a grab now is what the user will see.
    bool ViewSettled() const;
    bool CanPreviewFromMapImage() const;
    void DrawMapImagePreview(QPainter& canvas);
    void BlitViewBuffer(QPainter& canvas);
    void MapPaint(QPaintEvent* event);
    void MapResize();
    void ZoomSettleTimer();
    TColor MapBackgroundColor() const;
    bool IsPrintColourDisplay() const;

    // ---- the map view: renders in slices (fMainView)
    // A render of a large map runs in slices of FSliceBudgetMs on the GUI thread, queued one after
    // the other through the asynchronous calls, while the control shows the preview of the last
    // finished image; a slice that finds the view, the maps or the display changed drops the pass.
    // Maps with fewer objects than FSliceMinObjects render at once, as does the first render.
    bool SlicedRenderFits() const;
    void BeginRenderPass(bool allowDeferredLabels);
    void BeginLabelPass();
    bool RunRenderSlice(TStepBudget& budget);
    std::function<bool(TStepBudget&)> LabelJob(TViewRenderPass& pass, TMapDoc* active);
    void RenderSliceQueued(int32_t serial);
    bool RenderPassCurrent() const;
    void DropRenderPass();
    void QueueRenderSlice();
    // Completes a pass still in slices at once (a batch image, the self-test, a test).
    void FinishPendingRender();
    bool RenderPending() const { return FRenderPass != nullptr; }
    std::shared_ptr<TViewRenderPass> FRenderPass;
    QImage FSpareImage; // the image a pass draws on, kept between passes
    double FSliceBudgetMs = 6;
    size_t FSliceMinObjects = 20000;
    int32_t FRenderPassSerial = 0;
    int32_t FDroppedPasses = 0; // passes dropped as stale, for tests
    // Parts of the view other commands bring; each draws or adds nothing until then.
    void PaintUcsIcon(QPainter& canvas, int height);
    void PaintCommandPreview(QPainter& canvas);
    void PaintPrintFrames(QPainter& canvas);
    void ApplyFrameToPainter(TMapPainter& painter);
    TChangeSet* GetViewChangeSet();
    TMapDoc* GetBaselineDoc();
    std::vector<TPtArray> GetChangeAreaRings();

    // ---- the map view: mouse, keys, wheel and zoom (fMainViewInput)
    void MapMouseDown(QObject* Sender, int32_t Button, int32_t Shift, int32_t X, int32_t Y);
    void MapMouseMove(QObject* Sender, int32_t Shift, int32_t X, int32_t Y);
    void MapMouseUp(QObject* Sender, int32_t Button, int32_t Shift, int32_t X, int32_t Y);
    void MapMouseWheel(QObject* Sender, int32_t Shift, int32_t WheelDelta, QPoint MousePos, bool& Handled);
    void MapDblClick(QObject* Sender);
    void MapKeyDown(QObject* Sender, int32_t& Key, int32_t Shift);
    // While a command is half done the map takes only the command's own input: a pick's clicks, the
    // point a script asks for. True when the input now arriving is not the command's.
    bool MapInputRefused() const;
    void ZoomAll();
    void ZoomToObjects(TMapDoc* map, const TIdArray& ids);
    void SelectObjects(TMapDoc* map, const TIdArray& ids);
    void LocateObject(TMapDoc* map, TMapObject* obj);
    void LocateAtPoint(TMapDoc* map, TMapObject* obj, TPt point);
    void CancelCurrentOperation();
    // Esc in the map or the window: the tool's own Esc level, else CancelCurrentOperation; during a
    // script run it stops the run, during another wait but a pick it does nothing.
    void EscapeKey();
    void FormKeyDown(QObject* Sender, int32_t& Key, int32_t Shift);
    void pmMapPopup();
    void MiRepeatTool(QObject* Sender);
    bool PrepareMapPopup(int32_t X, int32_t Y);
    bool FocusUsesEscape() const;
    void MiZoomAll(QObject* Sender);

    // ---- snap and ortho switches, view rotation (fMainViewSwitches)
    void ApplyOrthoMode(bool on);
    void ActSnapExecute(QObject* Sender);
    void ActSnapToggleExecute(QObject* Sender);
    void ActOrthoModeExecute(QObject* Sender);
    void SetViewRotation(double Angle, const std::string& Message);
    void ActViewRotNorthExecute(QObject* Sender);
    void ActViewRotUcsExecute(QObject* Sender);
    void ActUcsWorldExecute(QObject* Sender);

    // ---- display toggles (fMainViewToggles)
    void ToggleDisplayFlag(const char* actionName, bool& flag);
    void ToggleDisplaySetting(const char* actionName, bool& setting);
    void MiToggleNumbers(QObject* Sender);
    void MiToggleLineWidth(QObject* Sender);
    void MiToggleHatches(QObject* Sender);
    void MiToggleFills(QObject* Sender);
    void MiToggleSymbols(QObject* Sender);
    void MiToggleLabels(QObject* Sender);
    void MiToggleAntialias(QObject* Sender);
    void MiTogglePrintColors(QObject* Sender);
    void MiToggleRasters(QObject* Sender);
    void MiToggleSmoothRasters(QObject* Sender);
    void MiToggleHideLabels(QObject* Sender);
    void MiLabelInView(QObject* Sender);
    void SyncLabelActions();
    void MiZoomIn(QObject* Sender);
    void MiZoomOut(QObject* Sender);
    void MiZoomSel(QObject* Sender);
    void ShowScalePanel();
    void UpdateSnapButtons();
    void LoadLayerListOptions();
    void RebuildLayerList();
    void RefreshLayerList();
    void ScheduleProperties();
    void BuildPropertyPanel();
    void InstallThemedCheckBoxes();
    void ApplyCursorSettings();
    void RasterCacheChanged();
    void WebMapShiftDone(TPt from, TPt to);
    void RefreshMeasureWindows();
    void StopScript();
    void RefreshTableGrid();
    void RefreshCoordList();
    void View3DMapChanged();

    // ---- movable toolbars (fMainToolbars): the places of AppSettings.ToolbarPlaces laid out in
    // the four docks; client coordinates are those of the central widget, whose bottom is the
    // status bar's top.
    void WireToolbarActions();
    void ApplyToolbarLayout();
    void RelayoutToolbars();
    void LayoutToolbarDocks();
    void PersistToolbarLayout();
    QToolBar* ToolbarByIndex(int32_t Index) const;
    QWidget* ToolbarGripByIndex(int32_t Index) const;
    QAction* ToolbarActionByIndex(int32_t Index) const;
    // 1 bottom, 2 left, 3 right, anything else top.
    QWidget* DockPanelByIndex(int32_t Dock) const;
    uint64_t ToolbarLayoutSignature() const;
    // The drop place under Point (client coordinates) for the toolbar DraggedIndex; false off
    // every dock. Marker is the drop marker's rectangle in client coordinates.
    bool TrackToolbarDrag(QPoint Point, int32_t DraggedIndex, int32_t& Dock, std::string& Target, bool& After,
                          bool& NewRow, QRect& Marker) const;
    // Ends a grip drag; with Commit the dragged toolbar moves to the last tracked drop place.
    void EndToolbarDrag(bool Commit);
    void UpdateDockActions();
    bool CanDockPopupToolbar(int32_t Dock) const;
    void AcToolbarToggle(QObject* Sender);
    void AcToolbarCaptions(QObject* Sender);
    void AcToolbarReset(QObject* Sender);
    void AcToolbarDock(QObject* Sender);
    // PopupComponent: the control the toolbar menu was opened on (a toolbar, a control in one,
    // or a dock).
    void pmToolbarsPopup(QObject* PopupComponent);
    void TbGripPaint(QObject* Sender, QPainter& Canvas);
    // Grip coordinates; Button and Shift in the old toolkit's numbers (MouseButtonCode, ShiftStateCode).
    void TbGripMouseDown(QObject* Sender, int32_t Button, int32_t Shift, int32_t X, int32_t Y);
    void TbGripMouseMove(QObject* Sender, int32_t Shift, int32_t X, int32_t Y);
    void TbGripMouseUp(QObject* Sender, int32_t Button, int32_t Shift, int32_t X, int32_t Y);
    void FormResize(QObject* Sender);
    int32_t FDragToolbar = -1; // the toolbar dragged by its grip, -1 none
    QPoint FDragStart;         // screen position of the mouse-down
    bool FDragMoved = false;   // the mouse left the 5-pixel start square
    bool FDragValid = false;   // the last tracked position is a drop place
    int32_t FDragDock = 0;
    std::string FDropTarget; // the neighbouring toolbar's name, empty for none
    bool FDropAfter = false, FDropNewRow = false;
    int32_t FPopupToolbar = -1; // the toolbar pmToolbars was opened on, -1 none
    bool FLayingOutDocks = false;
    uint64_t FToolbarSignature = 0; // button visibility at the last layout
    bool FToolbarLayoutDone = false;
    int32_t FToolbarLayouts = 0; // layouts run, for tests
    // ---- the map view: its popup and keys, stored print frames on the map, the axis icon and the
    // drawing type of frame images (fMainViewFrames, fMainViewInput)
    void WireViewActions();
    void BuildMapPopup();
    void ActUcsManagerExecute(QObject* Sender);
    void ActViewRotPrintExecute(QObject* Sender);
    // The print window's side: whether it is shown, the frame it edits, moving and turning that frame
    // and hiding the window for a pick. No print window is connected yet: no frame, nothing moves.
    bool IsPrintWindowShown() const;
    TPrintArea* PrintWindowFrame() const;
    void MovePrintWindowFrame(TPt center);
    void SetPrintWindowRotation(double angle);
    TPrintArea* ShownPrintArea() const;
    TPrintArea* FramePrintArea() const;
    TPtArray FrameCorners() const;
    void SetShownPrintArea(const std::string& name);
    void SetFrameRotationFromPick(double Angle);
    void PickFrameDirection();
    void ZoomToFrame();
    std::string FrameCaption(const TPrintArea& area) const;
    void MnuShowPrintAreasClick(QObject* Sender);
    void MiShowPrintArea(QObject* Sender);
    void GetDisplayOptions(TOutputOptions& options);
    std::vector<TMapDoc*> VisibleMapsInPaintOrder() const;
    void ApplyViewForImage(const std::string& viewName, bool apply);
    std::string FShownPrintArea; // name of the stored print area shown on the map; empty: none
    struct TSavedViewState {
        bool Active = false;
        std::string Layers; // "1"/"0" per layer in layer order
        bool Changes = false;
    } FSavedViewState;
    QMenu* mnuShowPrintAreas = nullptr;
    QAction* mnuShowPrintAreaNone = nullptr;
    // ---- side panels (fMainPanels: images and wiring; fMainMapsList: the maps list; fMainLayers:
    //      the layers list and its history; fMainProps: the property panel; fMainPropEdit: its
    //      edits) and the layer selection of the Edit menu (fMainEdit)
    void WireSidePanelActions();
    void LoadMainImages();
    void ApplyActionImages();
    // Fits the view to a box (one grown by 20 on every side when it is under 20 both ways).
    void ZoomViewToBox(TBBox box);
    void LvMapsDblClick(QObject* Sender);
    void LvMapsItemChecked(QTreeWidgetItem* Item);
    void LvMapsCustomDrawItem(QTreeWidgetItem* Item, QStyleOptionViewItem& Option);
    void pmMapsPopup();
    void LvMapsDragOver(QObject* Source, bool& Accept);
    // X, Y: the drop point in the list's viewport.
    void LvMapsDragDrop(QObject* Source, int32_t X, int32_t Y);
    void btnMapUpClick(QObject* Sender);
    void btnMapDownClick(QObject* Sender);
    void MiMapZoom(QObject* Sender);
    void MiMapSolo(QObject* Sender);
    void MiMapsShowAll(QObject* Sender);
    void MiMapRename(QObject* Sender);
    void MiMapFolder(QObject* Sender);
    void MiMapUp(QObject* Sender);
    void MiMapDown(QObject* Sender);
    void MoveMap(int32_t from, int32_t to);
    int32_t SelectedMapRow() const;

    struct TLayerRow {
        int32_t No = 0;
        int32_t Count = 0;
    };
    std::vector<TLayerRow> ComputeLayerRows() const;
    std::string LayerRowCaption(const TLayerDef& layer, int32_t count) const;
    TLayerDef* RequireActiveLayer(TMapDoc* Map);
    std::vector<int32_t> HiddenLayerNumbers() const;
    void PushLayerHistory(const std::vector<int32_t>& Previous);
    int32_t LastLayerHistoryIndex() const;
    void DropLayerHistory(TMapDoc* Map);
    void WarnActiveLayerHidden();
    void LvLayersSelectItem(QTreeWidgetItem* Item, bool Selected);
    void LvLayersItemChecked(QTreeWidgetItem* Item);
    void LvLayersCustomDrawItem(QTreeWidgetItem* Item, QStyleOptionViewItem& Option);
    void LvLayersDragOver(QObject* Source, bool& Accept);
    void LvLayersDragDrop(QObject* Source, int32_t X, int32_t Y);
    void pmLayersPopup();
    void ChkLayerOptsChange(QObject* Sender);
    void MiLayerZoom(QObject* Sender);
    void MiLayerLock(QObject* Sender);
    void MiLayerSolo(QObject* Sender);
    void MiLayersShowAll(QObject* Sender);
    void MiLayerPrev(QObject* Sender);
    void MiSelLayerCurrent(QObject* Sender);
    void MiSelLayerOff(QObject* Sender);
    void MiSelLayerIso(QObject* Sender);
    void MiLayerRename(QObject* Sender);
    void MiLayerProps(QObject* Sender);
    void MiLayerTable(QObject* Sender);
    void MiLayerExport(QObject* Sender);
    // Commands of other work the layer panel calls, declared here with the least behaviour.
    void MiLayers(QObject* Sender);
    void MiSelectLayer(QObject* Sender);
    void DeselectOnLockedLayers();

    void AddPlainRow(const std::string& key, const std::string& value, bool readOnly);
    void AddPickRow(const std::string& key, const std::string& value, const std::vector<std::string>& items);
    void AddSymbolRow(const std::string& key, const TSymbol* symbol, bool allowEmpty);
    void AddEllipsisRow(const std::string& key, const std::string& value);
    bool HasPanelRow(const std::string& key) const;
    // The panel row edits its value through a "..." button.
    bool PanelRowHasEllipsis(int row) const;
    // FPanelObjects are still the active map's objects (an undo elsewhere replaces them).
    bool PanelObjectsCurrent() const;
    std::string PanelValue(const std::string& key) const;
    // The choices a pick-list row offers; empty for another row or none.
    std::vector<std::string> PanelPickItems(const std::string& key) const;
    void AddObjectKindRows(TMapObject* obj, std::string& info);
    void AddTableRows(const TTableDef& table);
    void ApplyPropertyEdit(const std::string& key, const std::string& value);
    void ApplyPropertyKey(const std::string& key, const std::string& value, int32_t& followers,
                          int32_t& locked, std::string& field);
    void AttrEditingDone(QObject* Sender);
    void AttrValidate(QObject* Sender, int32_t ACol, int32_t ARow, const std::string& KeyName,
                      const std::string& KeyValue);
    void AttrEditButtonClick(QObject* Sender);
    void AttrEditRow(int32_t row);
    std::string AttrSymbolId(const std::string& text) const;
    void acManualExecute(QObject* Sender);
    std::string ManualAddress() const;

    std::shared_ptr<TImageList> ilToolbar, ilToolbarDis, ilMenu, ilMaps, ilLayers;
    std::shared_ptr<TImageList> FMapStateImages, FLayerStateImages;
    // The layer history: entries of all maps in time order, at most 20 a map.
    std::vector<TMapDoc*> FLayerHistoryMaps;
    std::vector<std::vector<int32_t>> FLayerHistoryHidden;
    // The property panel: values as shown or last applied, the symbol rows with whether they may
    // be emptied, and the rebuilds done (for tests).
    std::vector<std::pair<std::string, std::string>> FPanelValues;
    std::vector<std::pair<std::string, bool>> FPanelSymbolRows;
    std::vector<int32_t> FPanelObjectIds; // the ids of FPanelObjects, to see that they still stand
    int32_t FPanelRebuilds = 0;
    std::set<std::string> FSettingsWarnings; // the settings write failures told in a box this run
    int32_t FPanelEditsRefused = 0;          // counts the edits whose check refused the value with a message
    int32_t FMenuIconCount = 0; // the opaque menu icons; their faded copies follow them in ilMenu
    std::string FSelfTestSettlement;
    // The administrative boundary command's answer during the self-test: mode 1 carries out the
    // prepared plan without the dialog, any other mode cancels.
    int32_t FSelfTestAdminMode = 0;
    std::shared_ptr<TAdminPlan> FSelfTestAdminPlan;

    // ---- members
    TMapDocList FMaps;
    bool FBatchJob = false;         // an unattended job runs: no box, errors on standard error
    bool FBatchFailed = false;      // an error was told while the job ran
    bool FBatchTookNothing = false; // an imported file with content gave the job nothing to draw
    int32_t FBatchExitCode = -1;
    int32_t FMapsOpenedHooks = 0; // how often AfterMapsOpened ran
    // After files opened: where the view zooms to everything.
    void AfterMapsOpened();
    void WireFileActions();
    // ---- raster images (fMainRaster): the "Raszter" commands, the clip menu and the relocation of
    // missing image files; a finished raster load repaints the map.
    void WireRasterActions();
    void ActRasterAddExecute(QObject* Sender);
    // The image as a new raster object on the active layer, selected; nil (after a message) when
    // the file cannot be read.
    TRasterEnt* AddRasterImage(const std::string& FileName);
    // The chosen image file of dlgRasterOpen, opened on current; empty when cancelled.
    std::string AskRasterFile(const std::string& current);
    void ActRasterClipExecute(QObject* Sender);
    // Clips those of rasters that lie under the selected polygons and reports the result.
    void ClipRastersBySelection(const std::vector<TRasterEnt*>& rasters);
    void MiRasterClipOneClick(QObject* Sender); // Sender: the menu entry carrying its raster
    void MiRasterClipAllClick(QObject* Sender);
    void ActRasterClipClearExecute(QObject* Sender);
    void ActRasterFrontExecute(QObject* Sender);
    void ActRasterBackExecute(QObject* Sender);
    void ReorderRasters(bool toFront);
    void ActRasterRelocateExecute(QObject* Sender);
    // The entry of pmRasterClip clicked instead of showing it (self-test, tests); -1 shows it.
    int32_t FRasterClipPreset = -1;
    bool FRasterClipMenuShown = false; // the last clip command offered a choice
    // The choice offered: the candidates' ids and the Serial of their map.
    TIdArray FRasterClipIds;
    int64_t FRasterClipMap = 0;
    std::vector<TRasterEnt*> RasterClipChoice(const TIdArray& ids) const;
    // ---- the web-map background (fMainWebMap): its source, the layer kept in step with the
    // settings, the source picker and the shift by two points
    void WireWebMapActions();
    // The command-line source, else the chosen one while the background is switched on; false
    // without an active map or a usable source (def then holds the defaults or the unusable source).
    bool CurrentWebMapDef(TWebMapDef& def);
    std::string CurrentWebMapId();
    // Brings FWebMapLayer in step with the current source and the settings; true when a web
    // background is to be drawn. Without a source the layer's pending requests are cancelled.
    bool UpdateWebMapLayer();
    // The notice of the background drawn last (its attribution, or its error in red) with its
    // lower-right corner at (right, bottom).
    void PaintWebMapBackground(QPainter& canvas, int right, int bottom);
    // Stores the current source's shift (a zero shift removes it), saves the settings, repaints.
    void SetCurrentWebMapShift(double dx, double dy);
    // Tiles or a WMS picture arrived (GUI thread).
    void WebMapContentArrived();
    void ActWebMapPickExecute(QObject* Sender);
    // ---- the WKT clipboard (fMainWkt)
    void WireWktActions();
    void MiCopy(QObject* Sender);
    void MiCut(QObject* Sender);
    void MiPaste(QObject* Sender);
    // The WKT table of the active map's selection; skipped: objects without WKT; withGeobjId: objects
    // with WKT and a GEOBJ_ID.
    void BuildSelectionWkt(std::string& text, int32_t& copied, int32_t& skipped, int32_t& withGeobjId);
    // The layer pasted geometries of a kind go to: the active layer when it takes them, else the
    // user's choice; -2 when there is none or the user cancelled.
    int32_t ChooseLayerForKind(const std::vector<TLayerGeom>& kinds, const std::string& kindName);
    void WireProjectActions();
    void WireEditActions();
    // ---- selection by expression, value, location and relation (fMainSelect)
    void WireSelectActions();
    // ---- the map check window and the check rules (fMainCheck)
    void WireCheckActions();
    void MiSelectExpr(QObject* Sender);
    // ---- the area computation and the layer statistics (fMainReports)
    void WireReportActions();
    void MiAreaCalc(QObject* Sender);
    void MiStatistics(QObject* Sender);
    // Connects each named action to its handler.
    void ConnectHandlers(const std::vector<std::pair<const char*, void (TMainForm::*)(QObject*)>>& handlers);
    int32_t FLastFilterIndex = 1;
    std::string FProjectFile;
    // The project file as this window last read or wrote it: what counts as a change of this window.
    TMapProjectFile FProjectSeen;
    TMapDoc* FActiveMap = nullptr;
    std::unique_ptr<TViewport> FViewport;
    std::unique_ptr<TEditTools> FTools;
    TMapControl* FMapControl = nullptr;
    QImage FMapImage;
    QImage FViewBuffer;
    std::unique_ptr<TWebMapLayer> FWebMapLayer; // created on demand by the web-map commands
    TWebMapDef FCmdLineWebMapDef;
    bool FCmdLineWebMap = false;
    QImage FUcsIconBuffer;
    // Modeless windows of later commands, none until they are built.
    QPointer<QWidget> FOpeningForm, FLineIxForm, FPrintForm;
    // Made by the first "Transzformáció...", kept while the program runs.
    QPointer<TTransformForm> FTransformForm;
    QTimer* FUiTimer = nullptr;
    QTimer* FActionTimer = nullptr;
    std::vector<TMapObject*> FPanelObjects;
    std::array<QAction*, EditToolCount> FToolActions{};
    bool FFillingLists = false;
    bool FFirstShow = true;
    std::vector<QAction*> FImageMenuItems;
    int32_t FMenuImageBase = 0;
    std::vector<std::string> FSelfTestLog;
    int32_t FSelfTestErrorCount = 0;
    int32_t FSelfTestLayoutNotes = 0;
    // The self-test run's state (app/selftest): windows made transparent, sections not built yet,
    // the sections' times, the watchdog, files that could not be written, and the handler error a
    // step run through SelfTestRunCaught waits for.
    int32_t FSelfTestTransparentCount = 0, FSelfTestSkipped = 0, FSelfTestCatching = 0;
    std::vector<std::string> FSelfTestTimes, FSelfTestUnwritable;
    size_t FSelfTestSavedLines = 0; // the log's lines on disk after its last save
    QTimer* FSelfTestWatchdog = nullptr;
    std::exception_ptr FSelfTestCaught;
    double FBatchPageAngle = std::nan("");
    int32_t FBatchColorMode = -1;
    bool FBatchPng = false;
    bool FShowBaseline = false, FShowChanges = false;
    bool FBatchScript = false;
    bool FSelfTest = false;
    int32_t FSelfTestMergeCount = 0;    // polygons the area-merge tool handed over in the self-test
    int32_t FSelfTestBoundaryCount = 0; // objects the boundary-adjustment tool handed over in the self-test
    int32_t FSelfTestDivideId = 0;      // the polygon the area-division tool handed over in the self-test
    // Preset modal results of the squaring and area-fitting dialogs (0: cancel), the area fit's
    // preset total and new-area texts, and whether it checks the reset.
    int32_t FSelfTestOrthoResult = 0;
    int32_t FSelfTestAreaFitResult = 0;
    std::string FSelfTestAreaFitTotal;
    std::vector<std::string> FSelfTestAreaFitTexts;
    bool FSelfTestAreaFitResetCheck = false;
    bool FShowPointLabels = true, FShowFills = true, FShowHatches = true, FShowSymbols = true,
         FShowLabels = true, FShowRasters = true;
    bool FLineWidthByScale = false, FPrintColors = false;
    bool FMapImageDirty = true;
    bool FViewCheckPending = false;
    bool FSelectionDirty = false;
    // The cache key of FMapImage and the render bookkeeping.
    TPt FImageCenter, FImageOrigin;
    double FImageZoom = 0, FImageScale = 0, FImageRotation = 0;
    TMapDoc* FImageMap = nullptr;
    uint64_t FImageHash = 0;
    bool FImageValid = false;
    bool FWebMapShown = false;
    int32_t FPaintGeneration = 0;
    bool FLabelPassPending = false;
    int64_t FLastLabelMs = 0, FLastRenderMs = 0;
    int64_t FLastSelectionMs = 0; // the selection drawn over the last image shown, 0 for none
    bool FWheelZooming = false;
    bool FRightClickUsed = false;
    int32_t FFullRenders = 0; // full renders done, for tests
    bool FPropertiesQueued = false;
    bool FModalPick = false;
    std::unique_ptr<TCommandLockdown> FDialogPick; // held from a dialog's pick until it is back
    bool FScriptRunning = false;
    std::string FActiveMapList;        // the active-map action names, each framed by commas
    std::vector<QAction*> FActions;    // alMain's actions in list order
    std::vector<int32_t> FActionRules; // the enabling rule of each, decided once from its name
    std::unordered_map<std::string, QAction*> FActionByName;
    std::vector<const QAction*> FHandledActions; // the commands ConnectCommand gave a handler
    int32_t FLastTool = 0;

    // The ghosts and menus of the answers.
    std::unique_ptr<TSymbolEnt> FSymbolPreview;
    std::unique_ptr<TMapObject> FPreviewObject;
    QMenu* FPickMenu = nullptr;
    TIdArray FPickIds;
    int32_t FPickFlags = 0;
    QMenu* FChoiceMenu = nullptr;
    TIdArray FChoiceIds;
    std::function<void(const TEditObjList&)> FChoiceCallback;
    TOrthoShapeForm* FOrthoShapeForm = nullptr;
    // Self-test presets.
    std::string FSelfTestText;
    double FSelfTestPositive = 0;
    bool FSelfTestNumberOk = false;
    double FSelfTestNumber = 0;
    std::vector<double> FSelfTestNumbers;
    int32_t FSelfTestButton = -1;
    int32_t FSelfTestKeepPoint = -1;
    bool FSelfTestPickAll = false;
    int32_t FSelfTestChoice = -1;
    int32_t FSelfTestConfirms = 0;
    TMapObject* FSelfTestEditedObject = nullptr; // what RecordEditedObject was last asked to edit
    TBaseline FSelfTestBaseline;
    int32_t FSelfTestBaselineCount = 0;
    // Counts of the refreshes, read by tests and the self-test to see what a change redrew.
    int32_t FMapListRefreshes = 0;
    int32_t FCaptionRefreshes = 0;
    std::vector<std::string> FRefreshTrace;

    // ---- tool selection, the map cursor, auto-save and the recovery offer (fMainTools)
    void StartAutoSaveTimer();
    void AutoSaveTimerTick();
    int32_t AutoSaveAllMaps();
    // The number of maps it opened: 0 when the user answered "Később" or "Elvetés".
    int32_t OfferAutoSaveRecovery();
    // Queued by the first show: the recovery offer once, then the auto-save timer.
    void AfterFirstShow();
    std::string AutoSaveRootFolder() const;
    bool IsFileOpenInMaps(const std::string& FileName) const;
    // Whether the map is still one of the open maps (windows and steps may outlive it).
    bool IsMapOpen(const TMapDoc* map) const;
    // Tool 59's window: created on first use, preset from the active layer, shown and refreshed.
    void ShowOrthoShapeWindow();
    // Tool 64's window: made once with its hooks, prepared and shown while it is hidden.
    void ShowTransformWindow();
    TTransformForm* TransformWindow() const;
    // The transformation window's hooks and tool 64's answers (fMainTransform).
    void TransformMaps(std::vector<TMapDoc*>& maps);
    void TransformPickMode(TTransformForm* form, bool on);
    void TransformLocate(TPt point);
    void TransformExecuted(TMapDoc* map, const std::string& text);
    void TransformPairsChanged(TTransformForm* form);
    void TransformPick(TPt mapPoint, double tolerance);
    void TransformPrompt(std::string& text, bool target);
    // Tool 46's window opens nothing until its command is built.
    void EnsureOpeningDialog();
    // A modal window is open or the left button is held: the auto-save waits.
    bool AutoSaveMustWait() const;
    std::function<bool()> FAutoSaveWaitQuery; // answers AutoSaveMustWait when set (tests)
    int32_t FAutoSaveCellWaits = 0;           // the ticks that waited for a cell being typed into
    TCursor FCursorKind = crCross;
    double FCursorPixelRatio = 1;                   // the ratio the custom crosshair was drawn at
    QPointer<QWidget> FOrthoInfoForm, FMeasureForm; // tools 34 and 33, none until built
    QTimer* FAutoSaveTimer = nullptr;
    std::unique_ptr<TAutoSaveSession> FAutoSave;
    std::vector<std::unique_ptr<TAutoSaveClaims>> FRecoveryClaims; // the sessions recovered but kept
    std::string FAutoSaveRoot;
    bool FRecoveryOffered = false;
    int32_t FRecoveryPreset = 0; // the self-test's answer to the recovery window; 0 is "Később"
    bool FBusy = false;

    // ---- controls, by their form names
    QWidget* pnlDockTop = nullptr;
    QWidget* pnlDockBottom = nullptr;
    QWidget* pnlDockLeft = nullptr;
    QWidget* pnlDockRight = nullptr;
    QWidget* pnlTbDrop = nullptr;
    std::vector<QToolBar*> FToolbars; // tbFile … tbSurface in the order of the toolbar names
    QStatusBar* sbStatus = nullptr;
    std::array<QLabel*, 5> FStatusPanels{};
    QWidget* pnlLeft = nullptr;
    QGroupBox* gbMaps = nullptr;
    QTreeWidget* lvMaps = nullptr;
    QPushButton* btnMapUp = nullptr;
    QPushButton* btnMapDown = nullptr;
    QLabel* lblMapsHint = nullptr;
    QWidget* splMaps = nullptr;
    QGroupBox* gbLayers = nullptr;
    QLabel* lblActiveLayer = nullptr;
    QTreeWidget* lvLayers = nullptr;
    QCheckBox* chkHideEmptyLayers = nullptr;
    QCheckBox* chkLayerCounts = nullptr;
    TSplitter* splLeft = nullptr;
    QWidget* pnlRight = nullptr;
    QLabel* lblAttrInfo = nullptr;
    QTableWidget* vleAttr = nullptr;
    TSplitter* splRight = nullptr;
    QWidget* pnlMap = nullptr;
    QObject* alMain = nullptr;
    QActionGroup* FToolGroup = nullptr;
    QMenuBar* MainMenu = nullptr;
    QMenu* mnuCondo = nullptr;
    QMenu* mnuSurface = nullptr;
    QMenu* mnuRaster = nullptr;
    QMenu* mnuEing = nullptr;
    QMenu* mnuSketch = nullptr;
    QMenu* mnuArea = nullptr;
    QMenu* mnuVezjog = nullptr;
    QMenu* pmMap = nullptr;
    QAction* mpRepeat = nullptr;
    QAction* mpSepRepeat = nullptr;
    QMenu* pmLayers = nullptr;
    QMenu* pmMaps = nullptr;
    QMenu* pmRasterClip = nullptr;
    QMenu* pmToolbars = nullptr;
    QColorDialog* dlgRasterColor = nullptr;

    // ---- the help menu, the quick command, the settings commands and the script host (fMainHelp)
    void WireHelpActions();
    void MiQuickCmd(QObject* Sender);
    void MiCheckUpdate(QObject* Sender);
    void MiAbout(QObject* Sender);
    void MiScripts(QObject* Sender);
    void MiSettings(QObject* Sender);
    void MiMapScale(QObject* Sender);
    // The settings dialog on page (0 as designed, 1 the map page) and the refresh after it.
    void ShowSettings(int32_t page);
    // Runs procedure (empty: the main block) of source on the active map with the window locked
    // down; true on success, else message (and line) say why.
    bool RunScript(const std::string& name, const std::string& source, const std::string& procedure,
                   std::string& message, int32_t& line);
    // A quick-command entry's command: path, "|", procedure.
    void RunQuickCommandScript(const std::string& command);
    bool ScriptGetMapPoint(const std::string& prompt, bool useRef, TPoint3 ref, TPoint3& point);
    bool ScriptGetText(const std::string& caption, const std::string& prompt, std::string& text);
    void ScriptMessage(const std::string& text);
    bool ScriptConfirm(const std::string& caption, const std::string& text);
    // While a script runs, its changes reach the map view at most every ScriptRepaintMs (and four
    // times a redraw's own time): redrawing a large map at every pause would outweigh the script.
    void ScriptMapChanged();
    void ScriptShowChanges();
    void ScriptProcessMessages();
    void ManualUpdateCheckDone();
    std::unique_ptr<TScriptRunner> FScriptRunner; // from the first run to the end of the window
    std::vector<QPointer<QWidget>> FScriptHidden; // hidden for the run
    bool FScriptMapChanged = false;               // a change of the run not yet drawn
    int64_t FScriptRepaintAt = 0;                 // TickMs from which the next one may be drawn
    bool FManualCheckRunning = false;
    int32_t FManualChecks = 0; // manual check threads started, for tests
    std::string FManualCheckVersion;
    bool FManualCheckOk = false;
    std::vector<TPoint3> FSelfTestPoints; // the self-test's map points, first in first out
    std::string FSelfTestPointLog, FSelfTestMessageLog;

    // ---- update and template notices (fMainUpdate)
    void OnUpdateCheckDone(const std::string& version, bool ok);
    void ShowPendingUpdateNotice();
    void ShowNewVersionNotice(const std::string& version, bool manual);
    void StartUpdateDownload();
    void OnUpdateDownloadDone(bool ok, const std::string& version, const std::string& error);
    void ShowPendingDownloadResult();
    void OfferRestart(const std::string& version);
    std::string ProgramFolder() const;
    // "Application active and no modal window"; tests answer it through FNoticeMomentQuery.
    bool IsNoticeMoment() const;
    std::function<bool()> FNoticeMomentQuery;
    std::string FPendingNoticeVersion;
    bool FDownloading = false;
    bool FDownloadOk = false;
    std::string FDownloadVersion, FDownloadError;
    bool FDownloadResultPending = false;
    bool FSelfTestDownloadWait = false;
    bool FSelfTestDownloadDone = false;
    bool FUpdateCheckRunning = false; // a check thread runs, for tests
    // The update threads' results are dropped once this goes with the window.
    std::shared_ptr<int> FUpdateLife = std::make_shared<int>(0);
    QTimer* FNoticeTimer = nullptr;

    // ---- the edit tools' choice menus among objects, layers and snap points (fMainChoice)
    void WireChoiceMenus();
    TMapDoc* MapOfObject(const TMapObject* obj) const;
    void ChooseMeasuredObject(const std::string& title, const TEditObjList& objects, bool allowNone,
                              int32_t x, int32_t y, std::function<void(int32_t)> answer);
    void ChooseSnapPoint(const TEditObjList& points, TPt cursor, int32_t x, int32_t y,
                         std::function<void(int32_t)> answer);
    void ChooseToolLayer(const std::string& title, const std::vector<int32_t>& layers, int32_t x, int32_t y,
                         std::function<void(int32_t)> answer);
    void ChooseObjectMenu(const std::string& title, const TEditObjList& objects, bool allowNone, int32_t x,
                          int32_t y, std::function<void(int32_t)> answer);
    void ChooseLayerMenu(const std::string& title, const std::vector<int32_t>& layers, int32_t x, int32_t y,
                         std::function<void(int32_t)> answer);
    void ChooseSnapPointMenu(const TEditObjList& points, TPt cursor, int32_t x, int32_t y,
                             std::function<void(int32_t)> answer);
    std::string SnapPointCaption(const TMapPoint* point, TPt cursor) const;
    // Caption and tag of each item; a tag of -100 is a separator.
    using TChoiceItems = std::vector<std::pair<std::string, int32_t>>;
    void PopupChoiceMenu(const std::string& title, const TChoiceItems& items, int32_t x, int32_t y);
    void ChoiceItemClick(int32_t tag);
    void SnapItemClick(int32_t tag);
    void SnapMenuClose();
    void SnapMenuClosed(int32_t data);
    QMenu* ChoicePopup = nullptr;
    QMenu* pmSnap = nullptr;
    std::function<void(int32_t)> ChoiceCallback;
    std::function<void(int32_t)> SnapCallback;
    bool SnapAnswered = true;
    int32_t FSnapMenuSerial = 0; // a close queued for an earlier snap menu answers nothing
    int32_t FSelfTestSnapChoice = -2;

    // ---- the self-test's search window check (selftest/fMainSnapshot) and the closing its clean-ups
    // share with MiClose (fMainFiles)
    // The search window's whole test on the active map; raises on the first failed check.
    void SelfTestSearchWindow();
    // Closes map without asking about changes: its tool windows, auto-save entry and change
    // display go with it. next becomes active when it is still open, else the map that took the
    // closed one's place in the list (nullptr: none).
    void CloseMapUnasked(TMapDoc* map, TMapDoc* next);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowSettingsBackupNotice();
    void CreateLayout();
    void CreateLeftPanel();
    void CreateRightPanel();
    void CreateToolbars();
    void CreateActions();
    void CreateMenus();
    void FillToolbars();
    void WireEditTools();
    void SetShortToolbarHints();
    QMenu* AddMenu(QWidget* parent, const std::string& name, const std::string& caption,
                   const std::vector<std::string>& items, const std::string& itemPrefix);
    bool FDestroyed = false;
};
