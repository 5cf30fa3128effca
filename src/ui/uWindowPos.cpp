#include "ui/uWindowPos.h"

#include "platform/uFrameExtents.h"
#include "ui/uButtonRow.h"
#include "ui/uComboWidth.h"
#include "ui/uGuarded.h"
#include "ui/uScrollBody.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <utility>

bool WindowPosEnabled = true;
std::vector<QPointer<QWidget>> TrackedForms;
std::vector<std::string> MainRelativeKeys;

namespace {
// The key is kept from the first show: a window destroyed while visible is hidden from QWidget's
// destructor, when its own class (and so its key) is already gone.
const char* const KeyProperty = "velmWindowKey";

std::vector<TScreenArea>& AreasOverride() {
    static std::vector<TScreenArea> areas;
    return areas;
}

int64_t DistanceSquared(const QRect& r, QPoint p) {
    const int64_t dx = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
    const int64_t dy = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
    return dx * dx + dy * dy;
}
} // namespace

bool WorkAreaNear(QPoint p, QRect& workArea) {
    const std::vector<TScreenArea> areas = ScreenAreas();
    int64_t best = INT64_MAX;
    for (const TScreenArea& a : areas) {
        if (a.Geometry.isEmpty()) continue;
        const int64_t d = DistanceSquared(a.Geometry, p);
        if (d < best) {
            best = d;
            workArea = a.WorkArea;
        }
    }
    return best != INT64_MAX;
}

namespace {
const char* const PlacedProperty = "velmPlaced";
const char* const RefitProperty = "velmRefitProbe";
// The frame a window was last given here (or stood in when it hid) and its client rectangle then.
// While the window is hidden that is its frame: under X11 the manager lets a hidden window go, moves
// its client where its own rules say and forgets the frame. While it is shown and its own frame is not
// known yet, the frame it was given holds as long as its client stands where that put it.
const char* const FrameProperty = "velmFrame";
const char* const ClientProperty = "velmClient";
// Set while the window stands in a frame reckoned before its own was known, or given while it was not
// on the screen.
const char* const ReckonedProperty = "velmFrameReckoned";
const char* const CheckQueuedProperty = "velmFrameCheckQueued";
// The window's normal place: its frame's corner and its client's size, as it last stood in the normal
// state, framed (the place a maximised or full-screen window is stored with and given back).
const char* const NormalPlaceProperty = "velmNormalPlace";
const char* const GiveBackQueuedProperty = "velmNormalPlaceQueued";
// The margins a window last stood in in the frame of a maximised or full-screen state.
const char* const StateMarginsProperty = "velmStateMargins";
// On the platform window: the program took the window out of a state, and the manager has not told
// the normal state yet.
const char* const AwaitsManagerProperty = "velmAwaitsManager";
// The window left a state while the manager still held it in one: it gets its normal place back once
// the manager lets it go.
const char* const GiveBackPendingProperty = "velmNormalPlacePending";
// The width a window stores in place of its own while a mode of its own widens it.
const char* const StoredWidthProperty = "velmStoredWidth";

bool NormalState(const QWidget* w) {
    return !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// On its way out of a maximised or full-screen state until it has its normal place back: a manager
// may give it back a little off (openbox by its frame's corner) or in the size it was mapped with,
// which is no place of the user's.
bool LeavingState(const QWidget* form) {
    return form->property(GiveBackQueuedProperty).isValid() ||
           form->property(GiveBackPendingProperty).isValid() ||
           (form->windowHandle() && form->windowHandle()->property(AwaitsManagerProperty).isValid());
}

// How a frame fills the work area of its screen, give or take the rounding of a scaled desktop: in
// width, and in height.
std::pair<bool, bool> FillsWorkArea(const QRect& frame) {
    QRect workArea;
    if (!WorkAreaNear(frame.center(), workArea)) return {false, false};
    return {frame.width() >= workArea.width() - 2, frame.height() >= workArea.height() - 2};
}

// The manager holds the window in a state (maximised one way or both, full screen), as the X server
// tells it now: ahead of the toolkit, which hears it in its own time.
bool ManagerHoldsState(const QWidget* form) {
    int states = 0;
    return form->windowHandle() && ToldStates(form->windowHandle(), states) && states != 0;
}

// The window in the frame margins m is in a maximised or full-screen state, as the toolkit has heard
// it or the manager holds it: its frame is that state's. (Not a frame the manager gives in the normal
// state as large as the work area: fluxbox gives a window back the size it was mapped with.)
bool HeldInState(const QWidget* form, const QMargins& m) {
    if (!NormalState(form)) return true;
    const auto [wide, high] = FillsWorkArea(form->geometry().marginsAdded(m));
    return (wide || high) && ManagerHoldsState(form);
}

// The window stands in the frame of a maximised or full-screen state: it is in one; or its frame fills
// the work area of its screen in a direction and the manager holds it in a state, which the toolkit
// may not have heard yet, and has no word for when it is one direction alone; or the manager gave the
// window on the screen a size other than the one given here that fills the work area both ways, or
// in a direction that its normal place does not fill. icewm and xfwm4 give a maximised window its
// size before they tell its state, fluxbox maximises and restores one direction after the other; a
// manager that lets it go gives it its normal size only after it has told the normal state, and icewm
// gives a window mapped maximised no other size when it leaves the state. (A manager that only pushes
// a window onto the screen keeps its size.)
bool InStateFrame(const QWidget* form, const QMargins& m) {
    if (!NormalState(form)) return true;
    if (!form->windowHandle() || !form->windowHandle()->isExposed()) return false;
    const auto [wide, high] = FillsWorkArea(form->geometry().marginsAdded(m));
    if (!wide && !high) return false;
    if (ManagerHoldsState(form)) return true;
    if (form->property(ClientProperty).toRect().size() == form->size()) return false;
    if (wide && high) return true;
    const QRect normal = form->property(NormalPlaceProperty).toRect();
    if (!normal.isValid()) return false;
    const auto [normalWide, normalHigh] = FillsWorkArea(
        QRect(normal.topLeft(), normal.size() + QSize(m.left() + m.right(), m.top() + m.bottom())));
    return (wide && !normalWide) || (high && !normalHigh);
}

// Window managers frame a dialog, a tool window and a main window each in their own way, and a
// window of fixed size without a resize handle.
using TFrameKind = std::pair<int, bool>;
TFrameKind FrameKind(const QWidget* w) {
    return {int(w->windowType()), w->minimumSize() == w->maximumSize()};
}

// The frames the window manager drew around the program's windows in their normal state, by kind,
// since the watcher was installed.
std::map<TFrameKind, QMargins>& SeenFrames() {
    static std::map<TFrameKind, QMargins> seen;
    return seen;
}

// The window in the frame margins m stands in its normal frame: neither in a maximised or full-screen
// state's frame nor in the margins it had there, which a manager keeps a moment after the program
// has told it the normal state, where it frames the kind otherwise in the normal state.
bool InNormalFrame(const QWidget* form, const QMargins& m) {
    if (InStateFrame(form, m)) return false;
    const QVariant state = form->property(StateMarginsProperty);
    if (!state.isValid() || state.value<QMargins>() != m) return true;
    const auto seen = SeenFrames().find(FrameKind(form));
    return seen == SeenFrames().end() || seen->second == m;
}

// The frame the window system gives the window now, once it is known: false before (under X11 until
// the manager has framed the mapped window, and again once the window is hidden). No frame at all is
// never taken for known: under X11 a window mapped reads none until the manager has told it, and
// where no manager frames windows the frame reckoned for it is none as well.
bool OwnFrame(const QWidget* form, QMargins& m) {
    const QWindow* window = form->windowHandle();
    if (form->windowFlags() & Qt::FramelessWindowHint) {
        m = QMargins();
        return true;
    }
    if (!window || !window->handle()) return false;
    // The frame as the manager told it; until it has, the toolkit's reckons it from the window's
    // parents, which fluxbox's frame leaves a pixel off.
    switch (ToldFrameExtents(window, m)) {
    case TToldFrame::tfNotTold:
        return false;
    case TToldFrame::tfNoManager:
        m = window->frameMargins();
        break;
    case TToldFrame::tfTold:
        break;
    }
    if (m.isNull()) return false;
    // Not on the way out of a state: the manager may tell the state's frame a moment longer.
    if (InNormalFrame(form, m) && !LeavingState(form)) SeenFrames()[FrameKind(form)] = m;
    return true;
}

// The frame a window of this kind gets, as the manager drew it around the program's other windows:
// its kind's, else that of another kind sized alike, else any; none before the first.
QMargins ReckonedFrame(const QWidget* form) {
    if (form->windowFlags() & Qt::FramelessWindowHint) return {};
    const std::map<TFrameKind, QMargins>& seen = SeenFrames();
    const TFrameKind kind = FrameKind(form);
    if (const auto it = seen.find(kind); it != seen.end()) return it->second;
    for (const auto& [k, m] : seen)
        if (k.second == kind.second) return m;
    return seen.empty() ? QMargins() : seen.begin()->second;
}

// The frame around the window in its normal state: its own where known, else reckoned.
QMargins NormalFrame(const QWidget* form, bool& known) {
    QMargins m;
    known = NormalState(form) && OwnFrame(form, m) && InNormalFrame(form, m);
    return known ? m : ReckonedFrame(form);
}

// The window's base size reaches the window system before it maps. Qt hands it over only when a size
// constraint of the widget changes once its platform window exists, so a window whose least size was
// set before (and never changed since) goes with the platform's "none", -1 x -1: on a scaled desktop
// Qt asks every window's size in steps of the scale, and from a base of -2 x -2 fluxbox reckons a
// window 65,534 pixels square.
void KeepBaseSize(QWidget* form) {
    QWindow* window = form->windowHandle();
    if (window && window->baseSize() != form->baseSize()) window->setBaseSize(form->baseSize());
}

// Before a window of a kind that no window has shown yet is placed: the frame the manager says it
// will draw, as if one had.
void AskFrameAhead(QWidget* form) {
    if (form->windowFlags() & Qt::FramelessWindowHint) return;
    const TFrameKind kind = FrameKind(form);
    QMargins m;
    if (SeenFrames().count(kind) || !form->windowHandle() || !AskFrameExtents(form->windowHandle(), m) ||
        m.isNull())
        return;
    SeenFrames()[kind] = m;
}

QSize Extra(const QMargins& m) {
    return {m.left() + m.right(), m.top() + m.bottom()};
}

// What the frame adds to the client's size in the window's normal state.
QSize FrameExtra(const QWidget* form) {
    bool known = false;
    return Extra(NormalFrame(form, known));
}

// The frame around a client of size with its middle at centre.
QRect CentredFrame(const QWidget* form, QSize size, QPoint centre) {
    QRect r(QPoint(), size + FrameExtra(form));
    r.moveCenter(centre);
    return r;
}

// The frame around the client where the window system knows it now: not while the window is hidden
// (but for the moment it hides) or not framed yet.
bool FrameNow(const QWidget* form, QRect& frame, bool hiding = false) {
    QMargins m;
    if ((!hiding && !form->isVisible()) || !OwnFrame(form, m)) return false;
    frame = form->geometry().marginsAdded(m);
    return true;
}

// The frame recorded for the window (given here, or hidden in) around its client's size now, and the
// margins it was reckoned with; false when there is none.
bool RecordedFrame(const QWidget* form, QRect& frame, QMargins& m) {
    const QRect given = form->property(FrameProperty).toRect(),
                client = form->property(ClientProperty).toRect();
    if (!client.isValid()) return false;
    m = QMargins(client.left() - given.left(), client.top() - given.top(), given.right() - client.right(),
                 given.bottom() - client.bottom());
    frame = QRect(given.topLeft(), form->size() + Extra(m));
    return true;
}

// The corner of the frame the window was given here, while its client's corner stands where that put
// it; the margins it was reckoned with.
bool GivenCorner(const QWidget* form, QPoint clientCorner, QPoint& corner, QMargins& m) {
    QRect frame;
    if (!RecordedFrame(form, frame, m) || frame.topLeft() + QPoint(m.left(), m.top()) != clientCorner)
        return false;
    corner = frame.topLeft();
    return true;
}

// The window's frame now (or as it hides): the window system's where it knows it, else the one given
// here, else one reckoned around the client.
QRect CurrentFrame(const QWidget* form, bool hiding) {
    QRect frame;
    QMargins m;
    QPoint corner;
    // Until it is placed again in its own frame, a window counts as standing where it goes then.
    const bool given = GivenCorner(form, form->geometry().topLeft(), corner, m);
    if (given && form->property(ReckonedProperty).isValid()) return QRect(corner, form->size() + Extra(m));
    if (FrameNow(form, frame, hiding)) return frame;
    if (!hiding && !form->isVisible() && RecordedFrame(form, frame, m)) return frame;
    if (given) return QRect(corner, form->size() + Extra(m));
    return form->geometry().marginsAdded(ReckonedFrame(form));
}

QRect ClampIntoWorkArea(int x, int y, int w, int h, const QRect& r) {
    w = std::min(w, r.width());
    h = std::min(h, r.height());
    x = std::min(r.left() + r.width() - w, std::max(x, r.left()));
    y = std::min(r.top() + r.height() - h, std::max(y, r.top()));
    return QRect(x, y, w, h);
}

// The part of the work area that a window's frame of size outer may take: all of it, but on a scaled
// desktop two pixels less each way (the manager's frame and the work area, told in the server's
// pixels, are rounded to these by up to that much), and a pixel less high where the frame would fill
// it both ways (xfwm4 maximises a window that it maps so).
QRect FrameRoom(const QWidget* form, const QRect& workArea, QSize outer) {
    const int rounding = form->devicePixelRatioF() > 1 ? 2 : 0;
    QRect room = workArea.adjusted(0, 0, -rounding, -rounding);
    if (outer.width() >= room.width() && outer.height() >= room.height()) room.setHeight(room.height() - 1);
    return room;
}

// The frame with its corner at corner around a client of size (never below the window's least size),
// kept inside the work area: where it is when it lies inside, else inside the room.
QRect ClampFrame(const QWidget* form, QPoint corner, QSize size, const QRect& workArea) {
    const QSize outer = size.expandedTo(form->minimumSize()) + FrameExtra(form);
    const QRect room = FrameRoom(form, workArea, outer);
    const QRect frame(corner, outer.boundedTo(room.size()));
    if (workArea.contains(frame)) return frame;
    return ClampIntoWorkArea(corner.x(), corner.y(), outer.width(), outer.height(), room);
}

// The point whose screen a window's place belongs to: the middle of its title.
QPoint TitleProbe(const QRect& frame) {
    return {frame.x() + frame.width() / 2, frame.y() + 8};
}

// A client of size shrunk to what the room of the work area leaves inside the frame where it is
// larger, its form scrolling and its boxes sized by their items narrower where it cannot be shrunk so
// far, though not below its least size. A least size set for a larger screen gives way to the work
// area, down to what the form needs.
QSize FittedSize(QWidget* form, QSize size, const QRect& workArea) {
    const QSize extra = FrameExtra(form);
    const QSize room = FrameRoom(form, workArea, size.expandedTo(form->minimumSize()) + extra).size() - extra;
    FitScrollingBodies(form, room.height());
    NarrowContentBoxes(form, room.width());
    if (!(form->minimumSize().width() <= room.width() && form->minimumSize().height() <= room.height()))
        form->setMinimumSize(form->minimumSize().boundedTo(room).expandedTo(form->minimumSizeHint()));
    return size.boundedTo(room).expandedTo(form->minimumSize());
}

// The window with its frame's corner at corner and a client of size, fitted and kept inside the work
// area (its buttons in view).
void PlaceInside(QWidget* form, QPoint corner, QSize size, const QRect& workArea) {
    SetWindowFrame(form, ClampFrame(form, corner, FittedSize(form, size, workArea), workArea));
}

// The frame the window is to open in: the one it was given here (or hid in), else the program's
// place for it (QWidget::move names the frame's corner, and QWidget::pos gives it back).
QRect FrameToOpen(const QWidget* form, bool firstShow) {
    QRect frame;
    QMargins m;
    QPoint corner;
    if (firstShow ? GivenCorner(form, form->geometry().topLeft(), corner, m) : RecordedFrame(form, frame, m))
        return firstShow ? QRect(corner, form->size() + Extra(m)) : frame;
    return QRect(form->pos(), form->size() + FrameExtra(form));
}

// The window is placed again in its own frame once it is on the screen and the window system tells
// the frame: at the corner it was given, its client's size kept, inside the work area.
void PlaceInOwnFrame(QWidget* form) {
    form->setProperty(CheckQueuedProperty, QVariant());
    if (!form->property(ReckonedProperty).isValid() || !form->isVisible() || !NormalState(form)) return;
    // Never against a state the manager is giving it: the window is placed once it lets it go.
    if (ManagerHoldsState(form)) return;
    QMargins own;
    if (!form->windowHandle() || !form->windowHandle()->isExposed() || !OwnFrame(form, own) ||
        !InNormalFrame(form, own))
        return;
    form->setProperty(ReckonedProperty, QVariant());
    // Where it was given: nobody can have moved a window before it was framed, but the manager may
    // have pushed a frame reckoned too small back onto the screen, or moved the client of a window
    // it let go and took anew.
    QRect given;
    QMargins used;
    if (!RecordedFrame(form, given, used) ||
        (used == own && given.topLeft() + QPoint(own.left(), own.top()) == form->geometry().topLeft()))
        return;
    const QPoint corner = given.topLeft();
    const QRect frame(corner, form->size() + Extra(own));
    QRect workArea;
    if (!WorkAreaNear(TitleProbe(frame), workArea))
        SetWindowFrame(form, frame);
    else if (IsMainWindow(form))
        SetWindowFrame(form, ClampFrame(form, corner, form->size(), workArea));
    else
        PlaceInside(form, corner, form->size(), workArea);
}

// The place a window shown in the normal state stands in as the program, the user or the manager
// move or size it is its normal place; not the frame of a state the manager has not told yet, nor
// the stages of its way out of one.
void TakeNormalPlace(QWidget* form) {
    QMargins m;
    OwnFrame(form, m);
    if (!form->isVisible() || !InNormalFrame(form, m) || LeavingState(form)) return;
    const QRect frame = WindowFrame(form);
    form->setProperty(NormalPlaceProperty, QRect(frame.topLeft(), form->size()));
}

// A window that leaves the maximised or full-screen state gets its normal place back, in its frame
// inside the work area, where the manager gave it another (icewm keeps a window mapped maximised at
// the whole screen's size) or the place it was stored with does not fit its frame.
void GiveBackNormalPlace(QWidget* form) {
    form->setProperty(GiveBackQueuedProperty, QVariant());
    form->setProperty(GiveBackPendingProperty, QVariant());
    const QRect place = form->property(NormalPlaceProperty).toRect();
    if (!form->isVisible() || !NormalState(form) || !place.isValid()) return;
    // The toolkit has heard the normal state, but the manager still holds the window in one (fluxbox
    // lets one direction go after the other): a place set now would cross its answer.
    if (ManagerHoldsState(form)) {
        form->setProperty(GiveBackPendingProperty, true);
        return;
    }
    bool known = false;
    const QMargins m = NormalFrame(form, known);
    const QRect frame(place.topLeft(), place.size() + Extra(m));
    QRect workArea;
    if (!WorkAreaNear(TitleProbe(frame), workArea)) {
        SetWindowFrame(form, frame);
        return;
    }
    // Where the manager gave it back, inside the work area (on a scaled desktop its frame, counted from
    // the manager's margins rounded, may reach a pixel beyond the right and bottom edges).
    const int rounding = form->devicePixelRatioF() > 1 ? 1 : 0;
    if (known && form->geometry() == frame.marginsRemoved(m) &&
        workArea.adjusted(0, 0, rounding, rounding).contains(frame))
        return;
    if (IsMainWindow(form))
        SetWindowFrame(form, ClampFrame(form, place.topLeft(), place.size(), workArea));
    else
        PlaceInside(form, place.topLeft(), place.size(), workArea);
}

void GiveBackNormalPlaceLater(QWidget* form) {
    if (form->property(GiveBackQueuedProperty).isValid()) return;
    form->setProperty(GiveBackQueuedProperty, true);
    QTimer::singleShot(0, form, [form] { GiveBackNormalPlace(form); });
}

// The program took the window out of a state the manager holds it in (as the X server tells it, also
// one the manager gave before the window listened, as it maps one maximised): the manager answers in
// its own time, and a place set before it has told the normal state crosses its answer (openbox then
// leaves the window at the maximised size in the normal state).
bool AnsweredByManager(const QWidget* form) {
    const QWindow* window = form->windowHandle();
    return window && window->isExposed() && ManagerHoldsState(form);
}

// The manager told a state of the window; once it tells the normal state that the program asked for,
// its answer is in, and the window gets its normal place where the manager gave it another.
void ManagerToldState(QWindow* window) {
    if (!window->property(AwaitsManagerProperty).isValid() ||
        (window->windowStates() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    window->setProperty(AwaitsManagerProperty, QVariant());
    if (QWidget* form = QWidget::find(window->winId()); form && form->isWindow() && NormalState(form))
        GiveBackNormalPlaceLater(form);
}

// Once an event tells the window's frame may be known (mapped, moved, activated), after it.
void CheckFrameLater(QWidget* form) {
    if (!form->property(ReckonedProperty).isValid() || form->property(CheckQueuedProperty).isValid()) return;
    form->setProperty(CheckQueuedProperty, true);
    QTimer::singleShot(0, form, [form] { PlaceInOwnFrame(form); });
}

// The manager told a frame or a state of the window, framed it or mapped it, in whatever order and
// however late (the toolkit hears some of it only with a later event of its own, and a state deleted
// not at all): a window waiting for its frame is placed in it, and one the program took out of a state
// gets its normal place once the manager holds it in none.
void ManagerAnswered(QWindow* window) {
    QWidget* form = QWidget::find(window->winId());
    if (!form || !form->isWindow() || !form->isVisible()) return;
    QMargins m;
    if (OwnFrame(form, m) && HeldInState(form, m))
        form->setProperty(StateMarginsProperty, QVariant::fromValue(m));
    if ((window->property(AwaitsManagerProperty).isValid() ||
         form->property(GiveBackPendingProperty).isValid()) &&
        NormalState(form) && window->isExposed() && !ManagerHoldsState(form)) {
        window->setProperty(AwaitsManagerProperty, QVariant());
        GiveBackNormalPlaceLater(form);
    }
    CheckFrameLater(form);
}

// The windows standing in a reckoned frame, found by their platform window when it is exposed.
std::vector<QPointer<QWidget>>& Reckoned() {
    static std::vector<QPointer<QWidget>> forms;
    return forms;
}

void WindowExposed(const QWindow* window) {
    std::vector<QPointer<QWidget>>& forms = Reckoned();
    std::erase_if(forms,
                  [](const QPointer<QWidget>& p) { return !p || !p->property(ReckonedProperty).isValid(); });
    for (const QPointer<QWidget>& p : forms)
        if (p->windowHandle() == window) CheckFrameLater(p.data());
}

bool IsTracked(const QWidget* form) {
    return std::any_of(TrackedForms.begin(), TrackedForms.end(),
                       [form](const QPointer<QWidget>& p) { return p.data() == form; });
}

std::string KeptKey(const QWidget* form) {
    const QVariant v = form->property(KeyProperty);
    return v.isValid() ? v.toString().toStdString() : WindowKey(form);
}

// The window keeps its title, system menu, close and (when sizeable) maximise buttons only.
void DropMinimizeButton(QWidget* form) {
    Qt::WindowFlags flags = form->windowFlags();
    if (!(flags & Qt::CustomizeWindowHint)) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        if (CanResizeWindow(form) && !qobject_cast<QDialog*>(form)) flags |= Qt::WindowMaximizeButtonHint;
    }
    flags &= ~Qt::WindowMinimizeButtonHint;
    // Only before the native window exists: setWindowFlags would re-parent the window in the
    // middle of its show.
    if (flags != form->windowFlags() && !form->testAttribute(Qt::WA_WState_Created))
        form->overrideWindowFlags(flags);
}

// The program's own form classes (TFooForm), not Qt's.
bool IsProgramClass(const std::string& cls) {
    return cls.size() >= 2 && cls[0] == 'T' && cls[1] >= 'A' && cls[1] <= 'Z';
}

// The program's dialogs, not Qt's message, file and input boxes (which keep their own keys).
bool IsOwnDialog(const QDialog* dialog) {
    const std::string cls = dialog->metaObject()->className();
    return cls == "QDialog" || IsProgramClass(cls);
}

// A shown window that the program made larger (a page, a panel, a mode shown; its layout's least
// size grown): refitted once the change has settled, probed on the screen its title was on. A
// size the user drags is the window system's, and stays.
void RefitWhenGrown(QWidget* w, const QResizeEvent& resize) {
    if (resize.spontaneous() || !w->isVisible() || !w->property(PlacedProperty).isValid() ||
        IsMainWindow(w) || !NormalState(w))
        return;
    const QSize old = resize.oldSize();
    if (!old.isValid() || (resize.size().width() <= old.width() && resize.size().height() <= old.height()))
        return;
    if (w->property(RefitProperty).isValid()) return;
    const QRect frame = WindowFrame(w);
    w->setProperty(RefitProperty, TitleProbe(QRect(frame.topLeft(), old + frame.size() - w->size())));
    QTimer::singleShot(0, w, [w] {
        const QPoint probe = w->property(RefitProperty).toPoint();
        w->setProperty(RefitProperty, QVariant());
        if (w->isVisible() && !ManagerHoldsState(w)) KeepInWorkArea(w, probe);
    });
}

// A window shown again stands where it hid (or where the program has put it since), inside the work
// area: so the window system's own memory of the place (which the frame's gravity steers) counts
// for nothing.
void ShowAgain(QWidget* w) {
    if (!WindowPosEnabled || !IsTracked(w) || IsMainWindow(w) || !NormalState(w)) return;
    const QRect frame = FrameToOpen(w, false);
    QRect workArea;
    if (WorkAreaNear(TitleProbe(frame), workArea))
        PlaceInside(w, frame.topLeft(), w->size(), workArea);
    else
        SetWindowFrame(w, frame);
}

class TWindowWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose) {
            if (!Reckoned().empty())
                if (const auto* window = qobject_cast<QWindow*>(watched)) WindowExposed(window);
            return false;
        }
        if (type == QEvent::WindowStateChange && event->spontaneous())
            if (auto* window = qobject_cast<QWindow*>(watched)) {
                ManagerToldState(window);
                return false;
            }
        if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::Hide &&
            type != QEvent::Resize && type != QEvent::Move && type != QEvent::WindowStateChange &&
            type != QEvent::WindowActivate)
            return false;
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            return false;
        if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::WindowStateChange ||
            type == QEvent::WindowActivate) {
            // Learns the frame the manager drew, for windows whose own is not known yet, and the one
            // it draws in a maximised or full-screen state.
            QMargins m;
            if (OwnFrame(w, m) && HeldInState(w, m))
                w->setProperty(StateMarginsProperty, QVariant::fromValue(m));
            if (type == QEvent::Resize) RefitWhenGrown(w, *static_cast<QResizeEvent*>(event));
            if (type == QEvent::Resize || type == QEvent::Move) TakeNormalPlace(w);
            if (type == QEvent::WindowStateChange && NormalState(w) &&
                (static_cast<QWindowStateChangeEvent*>(event)->oldState() &
                 (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                if (event->spontaneous() || !AnsweredByManager(w))
                    GiveBackNormalPlaceLater(w);
                else
                    w->windowHandle()->setProperty(AwaitsManagerProperty, true);
            }
            CheckFrameLater(w);
        } else if (type == QEvent::Polish) {
            // Before the window exists on the screen, so the flag change does not hide it again.
            if (!IsMainWindow(w) && !WindowKey(w).empty()) DropMinimizeButton(w);
        } else if (type == QEvent::Show) {
            KeepBaseSize(w);
            AskFrameAhead(w);
            if (!w->property(PlacedProperty).isValid()) {
                w->setProperty(PlacedProperty, true);
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && IsOwnDialog(dialog))
                    SetDialogKeys(dialog);
                InitFormPlacement(w);
                if (!IsMainWindow(w)) FitIntoWorkArea(w);
                // Where the program put a window that was not placed here.
                if (!w->property(NormalPlaceProperty).isValid() && NormalState(w))
                    w->setProperty(NormalPlaceProperty, QRect(FrameToOpen(w, true).topLeft(), w->size()));
            } else {
                // Mapped again only once the manager has let it go.
                if (w->windowHandle()) AwaitWithdrawn(w->windowHandle());
                ShowAgain(w);
            }
        } else {
            // A window taken off the screen is told its states anew when it comes back.
            if (QWindow* window = w->windowHandle()) {
                window->setProperty(AwaitsManagerProperty, QVariant());
            }
            w->setProperty(GiveBackPendingProperty, QVariant());
            // The frame it hides in, while the window system still knows it.
            const QRect frame = CurrentFrame(w, true);
            w->setProperty(FrameProperty, frame);
            w->setProperty(ClientProperty, w->geometry());
            StoreWindowBounds(w);
            // Placed once; Qt would centre a dialog again at its next show.
            if (WindowPosEnabled && IsTracked(w) && !IsMainWindow(w)) w->setAttribute(Qt::WA_Moved, true);
        }
        return false;
    }
};

QPointer<TWindowWatcher>& Watcher() {
    static QPointer<TWindowWatcher> watcher;
    return watcher;
}
} // namespace

void InitWindowPosEnabled(const std::vector<std::string>& params) {
    std::string text;
    for (const std::string& p : params) text += p + " ";
    WindowPosEnabled =
        text.find("--selftest=") == std::string::npos && text.find("--png=") == std::string::npos;
}

std::string WindowKey(const QWidget* form) {
    if (!form) return {};
    const std::string cls = form->metaObject()->className();
    if (cls == "QDialog" || cls == "QWidget" || cls == "QMainWindow") {
        const std::string name = form->objectName().toStdString();
        return name.empty() ? std::string() : "TForm." + name;
    }
    if (IsProgramClass(cls)) return cls;
    return {};
}

bool IsMainWindow(const QWidget* form) {
    return form && form == ApplicationMainForm();
}

bool IsMainRelative(const QWidget* form) {
    if (!form || IsMainWindow(form) || !ApplicationMainForm()) return false;
    const std::string key = KeptKey(form);
    return std::any_of(MainRelativeKeys.begin(), MainRelativeKeys.end(),
                       [&](const std::string& k) { return SameTextAscii(k, key); });
}

int32_t RegisterMainRelativeWindow(const std::string& key) {
    for (size_t i = 0; i < MainRelativeKeys.size(); ++i)
        if (SameTextAscii(MainRelativeKeys[i], key)) return static_cast<int32_t>(i);
    MainRelativeKeys.push_back(key);
    return static_cast<int32_t>(MainRelativeKeys.size()) - 1;
}

bool CanResizeWindow(const QWidget* form) {
    if (!form) return false;
    if (form->minimumSize() == form->maximumSize()) return false;
    if (form->windowFlags() & Qt::MSWindowsFixedSizeDialogHint) return false;
    if (form->layout() && form->layout()->sizeConstraint() == QLayout::SetFixedSize) return false;
    return true;
}

void InitFormPlacement(QWidget* form) {
    const std::string key = WindowKey(form);
    if (key.empty()) return;
    form->setProperty(KeyProperty, QString::fromStdString(key));
    std::erase_if(TrackedForms, [](const QPointer<QWidget>& p) { return p.isNull(); });
    if (!IsTracked(form)) TrackedForms.emplace_back(form);
    if (!WindowPosEnabled) return;
    if (!form->testAttribute(Qt::WA_Moved)) RestoreWindowBounds(form);
}

QRect WindowFrame(const QWidget* form) {
    return form ? CurrentFrame(form, false) : QRect();
}

void SetWindowFrame(QWidget* form, const QRect& frame) {
    if (!form) return;
    bool known = false;
    const QMargins m = NormalFrame(form, known);
    const QRect client = frame.marginsRemoved(m);
    // Set as the client's rectangle, which the window system keeps as it is (static gravity) and
    // frames around it. Qt's own move would add its guess of the frame.
    const bool sized = form->testAttribute(Qt::WA_Resized);
    const bool sameSize = client.size() == form->size();
    form->setGeometry(client);
    // An unchanged size is no size of the window's own: Qt still fits it to its layout at its show.
    if (sameSize && !sized) form->setAttribute(Qt::WA_Resized, false);
    const QRect placed(client.topLeft(), form->size());
    form->setProperty(FrameProperty, placed.marginsAdded(m));
    form->setProperty(ClientProperty, placed);
    if (NormalState(form)) form->setProperty(NormalPlaceProperty, QRect(frame.topLeft(), form->size()));
    // A window placed while it is not on the screen waits to be framed even where its frame is known:
    // a manager that lets a window go, or takes it anew, may move it by its own rules meanwhile.
    if (known && form->windowHandle() && form->windowHandle()->isExposed()) {
        form->setProperty(ReckonedProperty, QVariant());
        return;
    }
    form->setProperty(ReckonedProperty, true);
    std::vector<QPointer<QWidget>>& reckoned = Reckoned();
    if (std::find(reckoned.begin(), reckoned.end(), form) == reckoned.end()) reckoned.emplace_back(form);
    CheckFrameLater(form);
}

bool PlacingPending(const QWidget* form) {
    return form && (form->property(ReckonedProperty).isValid() || form->property(RefitProperty).isValid());
}

void StoreWindowBounds(QWidget* form) {
    if (!WindowPosEnabled || !form || !IsTracked(form) || form->isMinimized()) return;
    TWindowBounds b;
    b.name = KeptKey(form);
    if (b.name.empty()) return;
    // A maximised or full-screen window stores its normal place, kept from the normal state: what Qt
    // keeps as its normal geometry is the maximised one under managers that tell the state after the
    // size.
    const bool inState = form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QRect place = inState ? form->property(NormalPlaceProperty).toRect()
                                : QRect(WindowFrame(form).topLeft(), form->size());
    if (!place.isValid()) {
        TWindowBounds old;
        if (!GetWindowBounds(b.name, old)) return;
        b = old;
    } else {
        b.x = place.x();
        b.y = place.y();
        if (IsMainRelative(form)) {
            const QRect main = WindowFrame(ApplicationMainForm());
            b.x -= main.x();
            b.y -= main.y();
        }
        if (CanResizeWindow(form)) {
            // A mode that widens the window for a while (a panel beside its form) is not stored.
            const int width = form->property(StoredWidthProperty).toInt();
            b.w = width > 0 ? width : place.width();
            b.h = place.height();
        }
    }
    b.max = IsMainWindow(form) && form->isMaximized();
    PutWindowBounds(b);
}

void SetStoredWidth(QWidget* form, int width) {
    if (form) form->setProperty(StoredWidthProperty, width > 0 ? QVariant(width) : QVariant());
}

void CentreOnWindow(QWidget* form, const QWidget* owner) {
    if (!form || !owner) return;
    QRect r = CentredFrame(form, form->size(), WindowFrame(owner).center());
    QRect workArea;
    if (WorkAreaNear(r.center(), workArea)) r = ClampFrame(form, r.topLeft(), form->size(), workArea);
    SetWindowFrame(form, r);
}

// A window with no stored place opens centred on the main window. Qt centres dialogs on their
// parent itself (and the fit at the first show does so by the whole frame); a tool window would open
// where the window manager puts it.
bool CentreOnOwnerUnlessPlaced(QWidget* form, const QWidget* owner) {
    if (!form || !owner || form->testAttribute(Qt::WA_Moved)) return false;
    CentreOnWindow(form, owner->window());
    return true;
}

void CentreOnMainWindow(QWidget* form) {
    QWidget* main = ApplicationMainForm();
    if (!main || form == main || IsMainWindow(form) || qobject_cast<QDialog*>(form)) return;
    CentreOnWindow(form, main);
}

void CentreInWorkArea(QWidget* form) {
    const std::vector<TScreenArea> areas = ScreenAreas();
    const auto screen =
        std::find_if(areas.begin(), areas.end(), [](const TScreenArea& a) { return !a.Geometry.isEmpty(); });
    if (!form || screen == areas.end()) return;
    const QRect& workArea = screen->WorkArea;
    const QRect r = CentredFrame(form, form->size(), workArea.center());
    SetWindowFrame(form, ClampFrame(form, r.topLeft(), form->size(), workArea));
}

void FitIntoWorkArea(QWidget* form) {
    if (!form) return;
    const QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) owner = ApplicationMainForm();
    if (owner == form || (owner && !owner->isVisible())) owner = nullptr;
    QRect workArea;
    if (!WorkAreaNear((owner ? WindowFrame(owner) : WindowFrame(form)).center(), workArea)) return;
    if (form->testAttribute(Qt::WA_Moved)) {
        // Placed already (a stored place, or the program's): kept inside.
        PlaceInside(form, FrameToOpen(form, true).topLeft(), form->size(), workArea);
        return;
    }
    const QSize size = FittedSize(form, form->size(), workArea);
    if (!qobject_cast<QDialog*>(form)) {
        // Where the window manager places the window: only its size is fitted.
        if (size != form->size()) form->resize(size);
        return;
    }
    // Qt would centre a dialog on its owner at its show by a guess of the frame, keeping only its
    // top-left corner on the screen: it is centred here by its whole frame.
    const QRect centred = CentredFrame(form, size, owner ? WindowFrame(owner).center() : workArea.center());
    SetWindowFrame(form, ClampFrame(form, centred.topLeft(), size, workArea));
}

void KeepInWorkArea(QWidget* form, QPoint probe) {
    if (!form) return;
    const QRect frame = WindowFrame(form);
    QRect workArea;
    if (!frame.isEmpty() && WorkAreaNear(probe, workArea) && !workArea.contains(frame))
        PlaceInside(form, frame.topLeft(), form->size(), workArea);
}

void RestoreWindowBounds(QWidget* form) {
    if (!form) return;
    if (IsMainRelative(form)) {
        PlaceNearMainWindow(form);
        return;
    }
    TWindowBounds b;
    if (!GetWindowBounds(KeptKey(form), b)) {
        if (IsMainWindow(form))
            CentreInWorkArea(form);
        else
            CentreOnMainWindow(form);
        return;
    }
    QSize size = form->size();
    if (CanResizeWindow(form) && b.w > 0 && b.h > 0) size = QSize(b.w, b.h);
    const QRect frame(QPoint(b.x, b.y), size + FrameExtra(form));
    QRect workArea;
    if (!WorkAreaNear(TitleProbe(frame), workArea)) return;
    const QRect placed = ClampFrame(form, frame.topLeft(), size, workArea);
    SetWindowFrame(form, placed);
    if (!b.max || !IsMainWindow(form)) return;
    // Maximised, it keeps its normal place here and gets it back when it leaves the state. Under X11,
    // until the manager has maximised it, it stands as large as the work area: a least size that its
    // content raises meanwhile makes the toolkit ask for a larger normal size, which crosses the
    // manager's answer (fluxbox takes it for the user's resize, which ends the state).
    QPoint corner = placed.topLeft();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QRect normal = form->property(NormalPlaceProperty).toRect();
        const QRect large = ClampFrame(form, workArea.topLeft(), workArea.size(), workArea);
        SetWindowFrame(form, large);
        form->setProperty(NormalPlaceProperty, normal);
        corner = large.topLeft();
    }
    // Maximised before its frame is known: the manager keeps the frame's corner whatever frame it
    // draws (north-west gravity).
    if (form->property(ReckonedProperty).isValid()) {
        if (QWindow* window = form->windowHandle()) window->setFramePosition(corner);
        form->setProperty(ReckonedProperty, QVariant());
    }
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

void PlaceNearMainWindow(QWidget* form) {
    QWidget* main = ApplicationMainForm();
    if (!form || !main || form == main) return;
    TWindowBounds b;
    if (!WindowPosEnabled || !GetWindowBounds(KeptKey(form), b)) {
        const QSize outer = form->size() + FrameExtra(form);
        const QRect mainFrame = WindowFrame(main);
        b = TWindowBounds{};
        b.x = (mainFrame.width() - outer.width()) / 2;
        b.y = std::min(std::max(0, mainFrame.height() - outer.height()) / 2, 120);
    }
    SetWindowFrame(form, MainRelativeBounds(form, b));
}

QRect MainRelativeBounds(const QWidget* form, const TWindowBounds& bounds) {
    QSize size = form->size();
    if (CanResizeWindow(form) && bounds.w > 0 && bounds.h > 0) size = QSize(bounds.w, bounds.h);
    QRect frame(QPoint(bounds.x, bounds.y), size.expandedTo(form->minimumSize()) + FrameExtra(form));
    QPoint probe = TitleProbe(frame);
    if (const QWidget* main = ApplicationMainForm()) {
        const QRect mainFrame = WindowFrame(main);
        frame.translate(mainFrame.topLeft());
        probe = mainFrame.center();
    }
    QRect workArea;
    if (!WorkAreaNear(probe, workArea)) return frame;
    return ClampFrame(form, frame.topLeft(), size, workArea);
}

void StoreAllWindowBounds() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) StoreWindowBounds(w);
}

void InstallWindowWatcher() {
    if (Watcher() || !QCoreApplication::instance()) return;
    SeenFrames().clear();
    Watcher() = new TWindowWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Watcher());
    WatchManagerAnswers(ManagerAnswered);
}

void RemoveWindowWatcher() {
    if (!Watcher()) return;
    WatchManagerAnswers({});
    QCoreApplication::instance()->removeEventFilter(Watcher());
    delete Watcher().data();
}

std::vector<TScreenArea> ScreenAreas() {
    if (!AreasOverride().empty()) return AreasOverride();
    std::vector<TScreenArea> areas;
    for (QScreen* s : QGuiApplication::screens()) areas.push_back({s->geometry(), s->availableGeometry()});
    return areas;
}

void SetScreenAreasOverride(std::vector<TScreenArea> areas) {
    AreasOverride() = std::move(areas);
}
