#pragma once
// What every self-test area uses on the live main window: its check and fail procedures, its test
// data (a test document, a sample map or a marked undo step, each a guard whose clean-up runs
// after success and failure alike), simulated clicks and keys, menu and action checks, and the
// four operations of the dispatcher's own sections.
//
// A failure is an Exception (uSelfTestException.h) with a Hungarian message. Guards are declared
// after the data they protect is ready and before the first check that may fail; their clean-up
// runs before the dispatcher sees the failure, so the next section starts from the map, tool and
// snap settings that were there before.
#include "app/selftest/uSelfTestException.h"
#include "model/uGeometry.h"

#include <QPoint>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QImage;
class TArcEnt;
class TMainForm;
class TMapDoc;
class TMapObject;

// ---- failing

// A literal message: the area's name already opens it ("lépcső: eszköz").
[[noreturn]] void Fail(const std::string& message);
void Check(bool condition, const std::string& message);

// An area's check and fail procedures. With a prefix the message is "prefix: text"; with a main
// window the text is followed by ": " and the status bar's prompt panel, so the log shows what the
// tool was asking for ("téglalap: második sarok: Adja meg ...").
class TAreaCheck {
public:
    explicit TAreaCheck(std::string prefix, const TMainForm* promptOf = nullptr);
    void operator()(bool condition, const std::string& text) const;
    [[noreturn]] void Fail(const std::string& text) const;
    std::string Message(const std::string& text) const;

private:
    std::string FPrefix;
    const TMainForm* FPromptOf;
};

// ---- test data

// The samples beside the program: ProgramFolder()/tests/adatok/name.
std::string SampleMapPath(const std::string& name);
// 300 m (or distance) east and north of the upper-right corner of the document's bounds.
TPt WorkOrigin(const TMapDoc& doc, double distance = 300);
// The view centred on centre at 1:scale.
void SetSelfTestView(TMainForm& form, TPt centre, double scale);

// A document of a factory template ("tarsashaz.velms"), named name (which begins with "önteszt"),
// registered as the active map. Its clean-up closes it unasked with its tool windows and makes
// the map active that was active before (and zooms to all when ZoomAllAfter is set).
class TSelfTestDocument {
public:
    // Raises what reading the template raises; nothing is registered then.
    TSelfTestDocument(TMainForm& form, const std::string& templateFile, const std::string& name);
    // A document the area made itself (an imported sample), registered as it stands.
    TSelfTestDocument(TMainForm& form, std::unique_ptr<TMapDoc> doc);
    ~TSelfTestDocument();
    TSelfTestDocument(const TSelfTestDocument&) = delete;
    TSelfTestDocument& operator=(const TSelfTestDocument&) = delete;
    TMapDoc& Doc() const { return *FDoc; }
    bool ZoomAllAfter = false;

private:
    TMainForm& FForm;
    TMapDoc* FPrevious;
    TMapDoc* FDoc = nullptr;
};

// A sample map opened as the user would: read and registered, or dropped on the window. Added()
// tells how many maps the opening added; Map() is the one added when it was exactly one. The
// clean-up closes every map added beyond those open at the start, the last first, and makes the
// map active that was active before.
class TSelfTestSampleMap {
public:
    enum TOpening { omLoad, omDrop };
    TSelfTestSampleMap(TMainForm& form, const std::string& fileName, TOpening opening = omLoad);
    // The maps open adds (an import that registers its map), cleaned up the same way.
    TSelfTestSampleMap(TMainForm& form, const std::function<void()>& open);
    // Opens nothing: the area opens its maps itself (imports, several files dropped at once).
    explicit TSelfTestSampleMap(TMainForm& form);
    ~TSelfTestSampleMap();
    TSelfTestSampleMap(const TSelfTestSampleMap&) = delete;
    TSelfTestSampleMap& operator=(const TSelfTestSampleMap&) = delete;
    int32_t Added() const;
    TMapDoc* Map() const;
    bool ZoomAllAfter = false;

private:
    TMainForm& FForm;
    TMapDoc* FPrevious;
    size_t FOpenBefore;
};

// Undoes doc back to the step captioned marker and that step itself, with the edit tools'
// pending input dropped first; the undone steps stand on the redo stack. False, and nothing
// undone, when no undo step has that caption (it fell off the stack or was never pushed).
bool UndoToMarker(TMainForm& form, TMapDoc& doc, const std::string& marker);

// The area works in the active map under one undo step "önteszt: " + name. The active layer and
// the snap switch are recorded and snapping is switched off; the clean-up selects tool 0, undoes
// back through the marker and puts the recorded settings and the map's modified flag back, then
// runs what Restore was given, newest first. An area that undid its steps itself, the marker
// last, leaves nothing to undo. Raises "nincs aktív térkép" without an active map (nothing is
// changed then).
class TMarkedUndoStep {
public:
    TMarkedUndoStep(TMainForm& form, const std::string& name);
    ~TMarkedUndoStep();
    TMarkedUndoStep(const TMarkedUndoStep&) = delete;
    TMarkedUndoStep& operator=(const TMarkedUndoStep&) = delete;
    TMapDoc& Doc() const { return *FDoc; }
    TMainForm& Form() const { return FForm; }
    const std::string& Marker() const { return FMarker; }
    // The work origin of this area (WorkOrigin of the map when the step was pushed).
    TPt Origin(double distance = 300) const;
    // One more setting to put back in the clean-up.
    void Restore(std::function<void()> undo) { FRestores.push_back(std::move(undo)); }
    // The area has undone its own steps, the marker last: the clean-up undoes nothing more and
    // only puts the modified flag and the settings back.

private:
    TMainForm& FForm;
    TMapDoc* FDoc;
    std::string FMarker;
    TBBox FBounds;
    int32_t FActiveLayer;
    bool FModified;
    bool FSnapOn;
    std::vector<std::function<void()>> FRestores;
};

// A step's put-back that runs when the step ends, also when one of its checks failed.
class TPutBack {
public:
    explicit TPutBack(std::function<void()> work) : FWork(std::move(work)) {}
    ~TPutBack();
    TPutBack(const TPutBack&) = delete;
    TPutBack& operator=(const TPutBack&) = delete;

private:
    std::function<void()> FWork;
};

// The map's user coordinate systems, as the step found them, come back with its clean-up; a map
// without a set gets an empty one first.
void KeepUserSystems(TMarkedUndoStep& step);

// ---- simulated input

// The map point's pixel on the map control, both coordinates rounded halves to even.
QPoint SelfTestPixel(const TMainForm& form, TPt p);
enum TClickRoad : int32_t {
    crTools,       // the edit tools' move, press and release
    crToolsNoMove, // press and release only
    crOverlay,     // the overlay painted between move and press (ClickWithOverlay)
    crMapControl   // the map control's handlers, which update the status-bar read-outs too
};
// A left click without shift keys at a map point.
void SimulatedClick(TMainForm& form, TPt p, TClickRoad road = crTools);
// The move alone.
void SimulatedHover(TMainForm& form, TPt p, TClickRoad road = crTools);
// A click of the left button on the map control at its client pixel, through the main window's
// handlers, with the shift keys of the edit tools' bit set (1 Shift, 4 Ctrl); no move before it.
void MapClickAt(TMainForm& form, QPoint pixel, int32_t shift = 0);
// The mouse moved to the pixel through the main window's handler, no button held.
void MapMoveTo(TMainForm& form, QPoint pixel, int32_t shift = 0);
// The edit tools' move to a pixel of the map control, with the shift state (8: left button held).
void ToolMoveToPixel(TMainForm& form, QPoint pixel, int32_t shift = 0);
// The edit tools' move, press and release of the left button without shift keys at the pixel.
void ToolClickAtPixel(TMainForm& form, QPoint pixel);
// A virtual key without shift keys (13 Enter, 27 Esc, 90 Z): to the edit tools, or with
// viaMapControl through the map control's key handler.
void SimulatedKey(TMainForm& form, int32_t key, bool viaMapControl = false);
// The status bar's prompt panel.
std::string PromptText(const TMainForm& form);

// A picture of the run, saved as a PNG side file of the log (SelfTestSideFile with suffix, which
// ends in ".png"); nothing without a log.
void SaveSelfTestPicture(const TMainForm& form, const QImage& picture, const std::string& suffix);

// ---- menus and actions

// The menu item or tool button of that name ("mnuCondoStair", "tbUndo"); nullptr when none.
QAction* FindMenuItem(const TMainForm& form, const std::string& name);
// The object name of the menu holding the item; empty when there is no such item or menu.
std::string MenuOfItem(const TMainForm& form, const std::string& itemName);
// The command a menu item or tool button stands for; empty when there is no such item.
std::string ItemActionName(const TMainForm& form, const std::string& item);
// The object name of what holds the (sub)menu; empty when there is no such menu.
std::string MenuParentName(const TMainForm& form, const std::string& menu);
// The name of the action that starts the tool; empty when none.
std::string ToolActionName(const TMainForm& form, int32_t tool);
// The action's shortcuts in Qt's portable text, several separated by "; ".
std::string ShortcutText(const QAction* action);
// Runs the command through its action after the enabling pass, as a click would; raises
// "nincs ilyen parancs: " or "a parancs nem engedélyezett: " + name, and re-raises what the
// command raised (kept from the error sink, so it is reported once, by the section).
void ExecuteAction(TMainForm& form, const std::string& name);

// ---- the dispatcher's own sections

// Enters value in the last row of the attribute panel whose key is key, as a user's edit; raises
// "nincs ilyen sor a panelen: " + key, changing nothing, when no row has it.
void SetPanelValue(TMainForm& form, const std::string& key, const std::string& value);
// A polygon on layer whose one ring is pointIds at the indices, in that order (not closed by
// repeating the first), with the layer defaults, added to the active map.
TMapObject* AddSectionPolygon(TMainForm& form, const std::vector<int32_t>& pointIds, int32_t layer,
                              std::initializer_list<int32_t> indices);
// The one selected object of the active map when it is an arc or a circle; else raises
// "<label>: <n> kijelölt objektum, nem ív / kör".
TArcEnt* SingleSelectedArc(TMainForm& form, const std::string& label);
// A click that paints the running tool's overlay onto the view's screen bitmap between move and
// press, as a repaint would.
void ClickWithOverlay(TMainForm& form, TPt p);

// The redrawn map with the tools' overlay (the command's preview) over it, beside the log.
void SaveOverlayPicture(TMainForm& form, const std::string& suffix);

// The menu item stands in menu, carries action, and the action's category is category.
bool MenuPlaced(const TMainForm& form, const std::string& item, const std::string& menu,
                const std::string& action, const std::string& category);

// ---- files

// The system's temporary folder (TEMP, then TMP): under the self-test run the run's private folder,
// which goes with the run.
std::string SelfTestTempFolder();
// The named file in that folder.
std::string SelfTestTempFile(const std::string& name);
// The file removed if it is there; a missing one is no error.
void RemoveFileQuietly(const std::string& path);

// The item's index among its menu's actions; -1 when there is no such item.
int32_t MenuItemIndex(const TMainForm& form, const std::string& itemName);

// The text holds the part.
bool Contains(const std::string& text, const std::string& part);

// The texts one after the other, the separator between each two.
std::string JoinedTexts(const std::vector<std::string>& parts, const std::string& separator = ",");
