#pragma once
// Every dialog and tool window of the program, each reached as a user reaches it: a command of a
// fresh main window over one of the bundled sample maps or a small map of the case's own (or the
// execute function of a dialog that a map pick or another dialog opens). A test hands a visit; the
// run shows the window it reaches as the program shows it and gives it to the visit. A window on
// the way that no step answers is closed, and named when the case's window never came.
#include <QMetaObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;
class QWidget;
struct TWindowBounds;
class TMainForm;
class TMapDoc;
class TMapObject;

// What a test does with a window once it is shown.
using TWindowVisit = std::function<void(QWidget& window)>;

// The steps a case takes to its window, on the main window of the run.
class TDialogRun {
public:
    TDialogRun(TMainForm& form, TWindowVisit visit) : Form(form), Visit(std::move(visit)) {}

    // The next modal window is the case's: it is shown, visited, then cancelled (with
    // KeepAnswer, a window the visit accepted stays accepted and its command goes on).
    void Meet();
    // The next modal window is a file dialog answered with the file.
    void File(const std::string& path);
    // The command as its menu item runs it, after the enabling pass.
    void Trigger(const char* action);
    // The window that the last step showed without the modal road (a tool window), by its object
    // name: visited, then closed.
    void MeetShown(const char* name);

    // A map of the case's own, made the active one.
    TMapDoc& Open(std::unique_ptr<TMapDoc> map);
    // The run's active map, and objects of it.
    TMapDoc& Map() const;
    // Exactly these objects of the active map selected, as a user's clicks leave them.
    void Select(const std::vector<TMapObject*>& objects);

    TMainForm& Form;
    bool KeepAnswer = false;
    // The windows the run visited, by caption, and the ones it closed on the way unanswered.
    std::vector<std::string> Met, Stray;
    // Closes a modal window that waits unanswered while no visit runs.
    void CloseStrayWindows();

private:
    void VisitShown(QWidget& window);

    int Visiting = 0;
    TWindowVisit Visit;
};

// The bundled samples, or a new map on the factory condominium template.
enum TCaseMap : int { cmMinta, cmEing, cmCondo };

struct TDialogCase {
    const char* Caption; // what the messages call it
    TCaseMap Map;
    std::function<void(TDialogRun&)> Open;
    // The button that Enter in the window's edit and number boxes presses ("" for none: Enter stays
    // with the box).
    const char* EnterPresses = "btnOK";
    // Boxes whose Enter is their own (a search that runs, a list that moves), by object name.
    std::vector<std::string> OwnEnter = {};
    // The controls that make the shown window grow, by object name: a panel's button (pressed), a
    // mode's drop-down list (each item chosen), a switch or a radio group (each state).
    std::vector<std::string> Grows = {};
};

const std::vector<TDialogCase>& EveryDialog();

// Runs the case on a fresh main window (shown, over a private settings folder and a copy of the
// factory data, with the start-up's window watcher) and returns the captions of the windows met.
// With places, the run starts from those stored window places and leaves the ones stored at its end
// there, as the settings file carries them from one start of the program to the next.
std::vector<std::string> RunDialogCase(const TDialogCase& c, const TWindowVisit& visit,
                                       std::vector<TWindowBounds>* places = nullptr);
// The same, with the answer the visit gives the case's window kept, and `after` called with the
// run once the case's steps have ended, before the main window goes.
std::vector<std::string> RunDialogCaseToEnd(const TDialogCase& c, const TWindowVisit& visit,
                                            const std::function<void(TDialogRun&)>& after,
                                            std::vector<TWindowBounds>* places = nullptr);

// A widget by its object name, else by its class.
std::string NameOf(const QObject* o);

// The buttons of the window pressed while it lives, by name.
class TPressed {
public:
    explicit TPressed(QWidget& window);
    ~TPressed();
    TPressed(const TPressed&) = delete;
    TPressed& operator=(const TPressed&) = delete;
    std::vector<std::string> Names;

private:
    std::vector<QMetaObject::Connection> Connections;
};
