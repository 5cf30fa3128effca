#include "ui/uWindowPos.h"

#include "platform/uFrameExtents.h"
#include "ui/uActiveWindow.h"
#include "ui/uButtonRow.h"
#include "ui/uColumnWidth.h"
#include "ui/uComboWidth.h"
#include "ui/uGuarded.h"
#include "ui/uScrollBody.h"
#include "ui/uWindowOwner.h"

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
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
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

namespace {
// The screen holding p, else the nearest one; how far p is from it (0: on it), -1 with no screen.
int64_t NearestScreen(QPoint p, TScreenArea& screen) {
    int64_t best = -1;
    for (const TScreenArea& a : ScreenAreas()) {
        if (a.Geometry.isEmpty()) continue;
        const int64_t d = DistanceSquared(a.Geometry, p);
        if (best < 0 || d < best) {
            best = d;
            screen = a;
        }
    }
    return best;
}
} // namespace

// Where the window system tells no place (below, at the end).
namespace {
QSize WantedSize(const QWidget* form);
void FitIntoEveryScreen(QWidget* form, QSize wanted);
void RestoreSize(QWidget* form);
void StoreSize(QWidget* form, const std::string& key);
} // namespace

bool WorkAreaNear(QPoint p, QRect& workArea) {
    TScreenArea screen;
    if (NearestScreen(p, screen) < 0) return false;
    workArea = screen.WorkArea;
    return true;
}

namespace {
const char* const PlacedProperty = "velmPlaced";
const char* const RefitProperty = "velmRefitProbe";
// The size the program last grew a shown window to, until a refit has met the window at it.
const char* const GrownToProperty = "velmGrownTo";
// And the rectangle the toolkit asked the window system for then (the new size at the old place).
const char* const GrownAtProperty = "velmGrownAt";
// The frame a window was last given here (or stood in when it hid) and its client rectangle then.
// While the window is hidden that is its frame: under X11 the manager lets a hidden window go, moves
// its client where its own rules say and forgets the frame. While it is shown and its own frame is not
// known yet, the frame it was given holds as long as its client stands where that put it.
const char* const FrameProperty = "velmFrame";
const char* const ClientProperty = "velmClient";
// Set while the window stands in a frame reckoned before its own was known, or given while it was not
// on the screen.
const char* const ReckonedProperty = "velmFrameReckoned";
// Set while the main window waits for its frame and the window system has told it another size than
// the one it was given: mapped on a busy machine before its place reached the server, it was framed
// where and as large as it was made (nobody can have sized a window before it was framed).
const char* const UnaskedSizeProperty = "velmUnaskedSize";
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
// A window placed again in its own frame while the manager frames it awaits the manager's answer:
// the rectangle asked for (as the platform window counts it), and how often it was asked. A manager
// still placing the window may answer with a place of its own (fluxbox, on a busy machine, with the
// one the window was mapped at), which the window's next close would store.
const char* const AskedProperty = "velmAskedPlace";
const char* const AskedTimesProperty = "velmAskedTimes";
const char* const AskAgainQueuedProperty = "velmAskAgainQueued";
const char* const AskedSerialProperty = "velmAskedSerial";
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

// The scale of the window's monitor, in hundredths: a window counts its frame in the logical pixels
// of that scale, so on monitors of other scales the same frame of the manager's counts otherwise.
int ScaleOf(const QWidget* w) {
    return qRound(w->devicePixelRatioF() * 100);
}

// The frames the window manager drew around the program's windows in their normal state, by kind
// and scale, since the watcher was installed.
using TSeenKind = std::pair<TFrameKind, int>;
std::map<TSeenKind, QMargins>& SeenFrames() {
    static std::map<TSeenKind, QMargins> seen;
    return seen;
}

// The window in the frame margins m stands in its normal frame: neither in a maximised or full-screen
// state's frame nor in the margins it had there, which a manager keeps a moment after the program
// has told it the normal state, where it frames the kind otherwise in the normal state.
bool InNormalFrame(const QWidget* form, const QMargins& m) {
    if (InStateFrame(form, m)) return false;
    const QVariant state = form->property(StateMarginsProperty);
    if (!state.isValid() || state.value<QMargins>() != m) return true;
    const auto seen = SeenFrames().find({FrameKind(form), ScaleOf(form)});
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
    if (InNormalFrame(form, m) && !LeavingState(form)) SeenFrames()[{FrameKind(form), ScaleOf(form)}] = m;
    return true;
}

// The frame a window of this kind gets, as the manager drew it around the program's other windows:
// its kind's, else that of another kind sized alike, else any; none before the first. One seen at
// the window's scale before one seen at another, which is counted over to the window's (to a pixel).
QMargins ReckonedFrame(const QWidget* form) {
    if (form->windowFlags() & Qt::FramelessWindowHint) return {};
    const TFrameKind kind = FrameKind(form);
    const int scale = ScaleOf(form);
    const std::pair<const TSeenKind, QMargins>* best = nullptr;
    int bestRank = INT_MAX;
    for (const auto& seen : SeenFrames()) {
        const TFrameKind& k = seen.first.first;
        const int rank = (k == kind                 ? 0
                          : k.second == kind.second ? 2
                                                    : 4) +
                         (seen.first.second == scale ? 0 : 1);
        if (rank < bestRank) {
            bestRank = rank;
            best = &seen;
        }
    }
    if (!best) return {};
    if (best->first.second == scale) return best->second;
    return (QMarginsF(best->second) * best->first.second / scale).toMargins();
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

// A rectangle of the X server's pixels in the logical pixels of the monitor screen.
QRect ServerToLogical(const QScreen* screen, const QRect& server) {
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    return {origin + (QPointF(server.topLeft() - origin) / ratio).toPoint(),
            (QSizeF(server.size()) / ratio).toSize()};
}

// The X server has the window's client at the rectangle (logical, on the window's monitor), whatever
// the toolkit has heard.
bool ServerHolds(QWindow* window, const QRect& logical) {
    QRect server;
    return window->screen() && ClientOnServer(window, server) &&
           ServerToLogical(window->screen(), server) == logical;
}

// Before a window of a kind that no window has shown yet at its scale is placed: the frame the manager says
// it will draw, as if one had.
void AskFrameAhead(QWidget* form) {
    if (form->windowFlags() & Qt::FramelessWindowHint) return;
    const TSeenKind kind{FrameKind(form), ScaleOf(form)};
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

// A manager will tell the window's frame: an X window manager that tells frames, the window not
// frameless.
bool FrameToBeTold(const QWidget* form) {
    const QWindow* window = form->windowHandle();
    QMargins m;
    return window && window->handle() && !(form->windowFlags() & Qt::FramelessWindowHint) &&
           ToldFrameExtents(window, m) != TToldFrame::tfNoManager;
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

// The main window's frame that windows placed from its corner count from: while it waits for its own
// frame where a manager tells frames, the one it goes to, wherever the window system has it meanwhile
// (openbox passes a window through places of its own as it frames it).
QRect MainFrameToCountFrom(const QWidget* main) {
    QRect frame;
    QMargins m;
    if (main->property(ReckonedProperty).isValid() && FrameToBeTold(main) && RecordedFrame(main, frame, m))
        return frame;
    return WindowFrame(main);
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

// The window's layouts run now, each handing its least size on to the one above it (a main window's
// central widget's, then its own), not once their requests come round: until then the window's least
// size is that of the width it had before.
void LayOutNow(QWidget* form) {
    if (const auto* main = qobject_cast<QMainWindow*>(form); main && main->centralWidget())
        if (QLayout* central = main->centralWidget()->layout()) central->activate();
    if (QLayout* own = form->layout()) own->activate();
}

// The main window's least height follows its width (its toolbars wrap into rows at it): given a new
// width and a height below the least one of the width it has, it takes the width first, where it is
// to stand, and lays itself out there. The height is then held back only by the least height of the
// new width, as at every other time the window has that width, not by that of the width it had. True
// when it did. (Sized by the window system a moment ago, its toolbars wrapped at the width it has, but
// their least height reaches the window only once it lays itself out.)
bool TakeWidthFirst(QWidget* form, const QRect& client) {
    if (!IsMainWindow(form)) return false;
    LayOutNow(form);
    if (client.width() == form->width() || client.height() >= form->minimumHeight()) return false;
    form->setGeometry(QRect(client.topLeft(), QSize(client.width(), form->height())));
    LayOutNow(form);
    return true;
}

// ClampFrame at the least height of the width the window gets there.
QRect ClampAtWidth(QWidget* form, QPoint corner, QSize size, const QRect& workArea) {
    const QRect frame = ClampFrame(form, corner, size, workArea);
    bool known = false;
    const QRect client = frame.marginsRemoved(NormalFrame(form, known));
    if (!TakeWidthFirst(form, QRect(client.topLeft(), QSize(client.width(), size.height())))) return frame;
    return ClampFrame(form, corner, size, workArea);
}

// The point whose screen a window's place belongs to: the middle of its title.
QPoint TitleProbe(const QRect& frame) {
    return {frame.x() + frame.width() / 2, frame.y() + 8};
}

// The window goes onto the monitor holding p, the one its place is reckoned on, before its frame is
// reckoned and it gets its place and size: so the toolkit reckons them, and the frame, at that
// monitor's scale. A window made on a monitor of another scale and given its place there before the
// window system told its new monitor would be laid out at the wrong size, its size in the server's
// pixels taken for its logical size. True when it went onto another monitor; then size, a client's
// size at the scale it had, becomes the one at the new scale for a window already on the screen,
// which keeps the size it shows, as the toolkit keeps it wherever the window system takes a window
// onto a monitor of another scale. (Not for screens that a test makes up.)
bool GiveMonitor(QWidget* form, QPoint p, QSize* size = nullptr) {
    if (!AreasOverride().empty() || !form->isWindow() || !PlatformTellsPlaces()) return false;
    QScreen* screen = QGuiApplication::screenAt(p);
    if (!screen || screen == form->screen()) return false;
    const qreal before = form->devicePixelRatioF();
    QWindow* window = form->windowHandle();
    const bool shown = window && window->isExposed();
    if (window)
        window->setScreen(screen);
    else
        form->setScreen(screen);
    if (size && shown) *size = (QSizeF(*size) * before / form->devicePixelRatioF()).toSize();
    return true;
}

// The shown window a window opens beside: its parent's, else the main window; none for the main
// window itself.
const QWidget* OwnerOf(const QWidget* form) {
    const QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) owner = ApplicationMainForm();
    if (owner == form || (owner && !owner->isVisible())) owner = nullptr;
    return owner;
}

// The work area a window's place is kept in: the one of the monitor its place lies on (the monitor
// holding probe, its title's middle), wherever its owner stands; a place on no monitor goes to the
// owner's monitor, and without an owner to the nearest one. False with no monitor at all.
bool PlaceWorkArea(const QWidget* form, QPoint probe, QRect& workArea) {
    TScreenArea screen;
    if (NearestScreen(probe, screen) == 0) {
        workArea = screen.WorkArea;
        return true;
    }
    const QWidget* owner = OwnerOf(form);
    return WorkAreaNear(owner ? WindowFrame(owner).center() : probe, workArea);
}

// A client of size shrunk to what the room of the work area leaves inside the frame where it is
// larger, its form scrolling, its boxes sized by their items and its lists widened by their columns
// narrower where it cannot be shrunk so far, though not below its least size. A least size set for a
// larger screen (or before the frame was known) gives way to the work area, down to what the form
// needs.
QSize FittedSize(QWidget* form, QSize size, const QRect& workArea) {
    const QSize extra = FrameExtra(form);
    const QSize room = FrameRoom(form, workArea, size.expandedTo(form->minimumSize()) + extra).size() - extra;
    FitScrollingBodies(form, room.height());
    NarrowContentBoxes(form, room.width());
    NarrowGrownViews(form, room.width());
    if (!(form->minimumSize().width() <= room.width() && form->minimumSize().height() <= room.height()))
        form->setMinimumSize(form->minimumSize().boundedTo(room).expandedTo(form->minimumSizeHint()));
    return size.boundedTo(room).expandedTo(form->minimumSize());
}

// The window with its frame's corner at corner and a client of size, fitted and kept inside the work
// area (its buttons in view), on that work area's monitor.
void PlaceInside(QWidget* form, QPoint corner, QSize size, const QRect& workArea) {
    GiveMonitor(form, workArea.center(), &size);
    SetWindowFrame(form, ClampFrame(form, corner, FittedSize(form, size, workArea), workArea));
}

// The same, the client kept at its size (the main window, which its own layout fits).
void PlaceClamped(QWidget* form, QPoint corner, QSize size, const QRect& workArea) {
    GiveMonitor(form, workArea.center(), &size);
    SetWindowFrame(form, ClampAtWidth(form, corner, size, workArea));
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

// The window placed while shown awaits the manager's answer where the placing asked the window system
// for another rectangle than before and the server does not hold it there already (a manager may then
// answer nothing); a late answer is not waited for longer than a few seconds.
void AwaitPlaceAnswer(QWidget* form, const QRect& before, int times) {
    QWindow* window = form->windowHandle();
    if (!window || !window->handle() || window->geometry() == before ||
        ServerHolds(window, window->geometry()))
        return;
    static int serial = 0;
    const int mine = ++serial;
    form->setProperty(AskedProperty, window->geometry());
    form->setProperty(AskedTimesProperty, times);
    form->setProperty(AskedSerialProperty, mine);
    QTimer::singleShot(3000, form, [form, mine] {
        if (form->property(AskedSerialProperty).toInt() == mine) form->setProperty(AskedProperty, QVariant());
    });
}

// The manager answered otherwise: the window is asked for its place once more, twice at the most, so
// that no manager (nor a user's drag that a silent manager leaves for the answer) is fought; never
// against a state or a hide.
void AskAgain(QWidget* form) {
    form->setProperty(AskAgainQueuedProperty, QVariant());
    const QVariant asked = form->property(AskedProperty);
    form->setProperty(AskedProperty, QVariant());
    const int times = form->property(AskedTimesProperty).toInt() + 1;
    QWindow* window = form->windowHandle();
    if (!asked.isValid() || times > 2 || !window || !form->isVisible() || !NormalState(form) ||
        ManagerHoldsState(form))
        return;
    // Only in its own normal frame: a place reckoned anew would wait for the frame again.
    bool known = false;
    const QMargins m = NormalFrame(form, known);
    if (!known) return;
    const QRect before = window->geometry();
    SetWindowFrame(form, asked.toRect().marginsAdded(m));
    AwaitPlaceAnswer(form, before, times);
}

// The window system told the main window, still waiting for its frame, a size: another than the one
// it was given marks it (not the size the program has given the widget since, which the window system
// tells back; on a scaled desktop either may come back rounded through the server's pixels).
void NoteUnaskedSize(QWindow* window) {
    QWidget* form = QWidget::find(window->winId());
    if (!form || !IsMainWindow(form) || !form->property(ReckonedProperty).isValid()) return;
    const QRect client = form->property(ClientProperty).toRect();
    const QSize told = window->geometry().size();
    const int slack = window->devicePixelRatio() == 1 ? 0 : 2;
    const auto differs = [told, slack](QSize s) {
        return std::abs(told.width() - s.width()) > slack || std::abs(told.height() - s.height()) > slack;
    };
    if (client.isValid() && differs(client.size()) && differs(form->size()))
        form->setProperty(UnaskedSizeProperty, true);
}

// The first word of the window system on the window's place after it was asked: the place asked for,
// or another that the manager gave.
void ManagerPlaced(QWindow* window) {
    QWidget* form = QWidget::find(window->winId());
    if (!form || !form->isWindow() || !form->property(AskedProperty).isValid() ||
        form->property(AskAgainQueuedProperty).isValid())
        return;
    if (window->geometry() == form->property(AskedProperty).toRect()) {
        form->setProperty(AskedProperty, QVariant());
        return;
    }
    // Once the toolkit has given the widget the manager's place.
    form->setProperty(AskAgainQueuedProperty, true);
    QTimer::singleShot(0, form, [form] { AskAgain(form); });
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
    const bool unasked = form->property(UnaskedSizeProperty).isValid();
    form->setProperty(UnaskedSizeProperty, QVariant());
    // Where it was given: nobody can have moved a window before it was framed, but the manager may
    // have pushed a frame reckoned too small back onto the screen, or moved the client of a window
    // it let go and took anew.
    QRect given;
    QMargins used;
    if (!RecordedFrame(form, given, used) ||
        (used == own && !unasked &&
         given.topLeft() + QPoint(own.left(), own.top()) == form->geometry().topLeft()))
        return;
    const QPoint corner = given.topLeft();
    // At the size it was given where the window system told another, on the monitor it was given
    // (that size is the one of its scale).
    QSize size = form->size();
    if (unasked) {
        size = form->property(ClientProperty).toRect().size();
        GiveMonitor(form, TitleProbe(QRect(corner, size + Extra(own))));
    }
    const QRect frame(corner, size + Extra(own));
    const QRect before = form->windowHandle()->geometry();
    QRect workArea;
    if (!PlaceWorkArea(form, TitleProbe(frame), workArea))
        SetWindowFrame(form, frame);
    else if (IsMainWindow(form))
        PlaceClamped(form, corner, size, workArea);
    else
        PlaceInside(form, corner, size, workArea);
    // (Not the main window: its own layout and the manager's states move it on their own.)
    if (!IsMainWindow(form)) AwaitPlaceAnswer(form, before, 0);
}

// The frame a shown window stands in as the X server has it: fluxbox tells a window's place a pixel
// off while it frames it and may not tell it again, and the place stored is the one the user sees.
QRect FrameOnServer(const QWidget* form) {
    const QRect frame = WindowFrame(form);
    QWindow* window = form->windowHandle();
    QRect server;
    if (!form->isVisible() || !window || !window->isExposed() || !AreasOverride().empty() ||
        PlacingPending(form) || !window->screen() || !ClientOnServer(window, server))
        return frame;
    const QRect logical = ServerToLogical(window->screen(), server);
    const QPoint off = logical.topLeft() - form->geometry().topLeft();
    if (logical.size() != form->size() || std::abs(off.x()) > 2 || std::abs(off.y()) > 2) return frame;
    return frame.translated(off);
}

// The place a window shown in the normal state stands in as the program, the user or the manager
// move or size it is its normal place; not the frame of a state the manager has not told yet, nor
// the stages of its way out of one.
void TakeNormalPlace(QWidget* form) {
    QMargins m;
    const bool framed = OwnFrame(form, m);
    if (!form->isVisible() || !InNormalFrame(form, m) || LeavingState(form)) return;
    // Nor where the manager tells no frame around a window of a kind it frames: the window is on its
    // way into a state (fluxbox takes the frame away, and moves the client, before it tells full screen).
    if (QMargins told; !framed && form->windowHandle() &&
                       ToldFrameExtents(form->windowHandle(), told) == TToldFrame::tfTold && told.isNull() &&
                       !ReckonedFrame(form).isNull())
        return;
    const QRect frame = FrameOnServer(form);
    form->setProperty(NormalPlaceProperty, QRect(frame.topLeft(), form->size()));
}

// A window that leaves the maximised or full-screen state gets its normal place back, in its frame
// inside the work area, where the manager gave it another (icewm keeps a window mapped maximised at
// the whole screen's size) or the place it was stored with does not fit its frame.
void GiveBackNormalPlace(QWidget* form) {
    form->setProperty(GiveBackQueuedProperty, QVariant());
    form->setProperty(GiveBackPendingProperty, QVariant());
    const QRect place = form->property(NormalPlaceProperty).toRect();
    // (Where places are not told, the window system gives the normal size back itself.)
    if (!form->isVisible() || !NormalState(form) || !place.isValid() || !PlatformTellsPlaces()) return;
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
    if (!PlaceWorkArea(form, TitleProbe(frame), workArea)) {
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
        PlaceClamped(form, place.topLeft(), place.size(), workArea);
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
    if (const QVariant asked = form->property(AskedProperty);
        asked.isValid() && !form->property(AskAgainQueuedProperty).isValid() &&
        ServerHolds(window, asked.toRect()))
        form->setProperty(AskedProperty, QVariant());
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

// Once the change has settled.
void RefitLater(QWidget* w, QPoint probe) {
    if (w->property(RefitProperty).isValid()) return;
    w->setProperty(RefitProperty, probe);
    QTimer::singleShot(0, w, [w] {
        const QPoint probe = w->property(RefitProperty).toPoint();
        w->setProperty(RefitProperty, QVariant());
        if (w->property(GrownToProperty).toSize() == w->size()) w->setProperty(GrownToProperty, QVariant());
        if (w->isVisible() && !ManagerHoldsState(w)) KeepInWorkArea(w, probe);
    });
}

// A shown window that the program made larger (a page, a panel, a mode shown; its layout's least
// size grown): refitted once the change has settled, probed on the screen its title was on. A
// size the user drags is the window system's, and stays. The window system may tell the sizes a
// window grew through after the program grew it further, and the refit meanwhile finds it inside at
// one of them: the size it grew to, told back, is the program's growth still.
void RefitWhenGrown(QWidget* w, const QResizeEvent& resize) {
    if (!w->isVisible() || !w->property(PlacedProperty).isValid() || IsMainWindow(w) || !NormalState(w))
        return;
    const QSize old = resize.oldSize();
    if (!old.isValid() || (resize.size().width() <= old.width() && resize.size().height() <= old.height()))
        return;
    if (!resize.spontaneous()) {
        w->setProperty(GrownToProperty, resize.size());
        w->setProperty(GrownAtProperty, w->geometry());
    } else if (w->property(GrownToProperty).toSize() != resize.size()) {
        return;
    }
    const QRect frame = WindowFrame(w);
    RefitLater(w, TitleProbe(QRect(frame.topLeft(), old + frame.size() - w->size())));
}

// The window system tells the rectangle the program grew the window at after the window stood
// elsewhere: the manager carried the growth's request out late (openbox, once it had pushed the grown
// window back onto the screen itself and the refit had found it there), and it is refitted again.
void RefitWhenToldGrowth(QWidget* w) {
    const QVariant at = w->property(GrownAtProperty);
    if (!at.isValid() || w->geometry() != at.toRect() || !w->isVisible() || !NormalState(w)) return;
    w->setProperty(GrownAtProperty, QVariant());
    RefitLater(w, TitleProbe(WindowFrame(w)));
}

// A window shown again stands where it hid (or where the program has put it since), inside the work
// area: so the window system's own memory of the place (which the frame's gravity steers) counts
// for nothing.
void ShowAgain(QWidget* w) {
    if (!WindowPosEnabled || !IsTracked(w) || IsMainWindow(w) || !NormalState(w) || !PlatformTellsPlaces())
        return;
    const QRect frame = FrameToOpen(w, false);
    QRect workArea;
    if (PlaceWorkArea(w, TitleProbe(frame), workArea))
        PlaceInside(w, frame.topLeft(), w->size(), workArea);
    else
        SetWindowFrame(w, frame);
}

// A window the window system took onto another monitor (under X11 also for a moment, where it reads
// its place before the manager has framed it) stands where its platform window does: Qt may leave it
// at the size it reckoned at the other monitor's scale when it comes back onto one of another scale.
void TakeWindowGeometry(QWidget* form) {
    const QWindow* window = form->windowHandle();
    if (window && window->handle() && form->isVisible() && form->geometry() != window->geometry()) {
        const QRect there = window->geometry();
        TakeWidthFirst(form, there);
        form->setGeometry(there);
    }
}

// A window stands where the X server has it, on the monitor that holds it there: Qt leaves a window
// on a monitor that moved away from under it, counting its place from that monitor's corner, and a
// manager that moves the windows of a monitor gone may not tell them (icewm). Where Qt heard another
// place, the window asks for the one it has, which the manager tells back.
void TakeServerPlace(QWidget* form) {
    QWindow* window = form->windowHandle();
    QRect server;
    if (!window || !window->handle() || !AreasOverride().empty() || !ClientOnServer(window, server)) {
        TakeWindowGeometry(form);
        return;
    }
    // The monitor holding its middle, else the nearest (off every monitor, it goes onto one then).
    QScreen* screen = nullptr;
    int64_t best = -1;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        const int64_t d = DistanceSquared(
            QRect(g.topLeft(), (QSizeF(g.size()) * s->devicePixelRatio()).toSize()), server.center());
        if (best < 0 || d < best) {
            best = d;
            screen = s;
        }
    }
    if (!screen) return;
    if (screen != window->screen()) window->setScreen(screen);
    const QRect logical = ServerToLogical(screen, server);
    if (form->geometry() != logical) {
        TakeWidthFirst(form, logical);
        form->setGeometry(logical);
    }
}

// On a minimised window: the monitors changed meanwhile, and it follows them once it comes back.
const char* const FollowMonitorsProperty = "velmFollowMonitors";
void FollowMonitorsLater();

class TWindowWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::ScreenChangeInternal)
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow())
                QTimer::singleShot(0, w, [w] { TakeWindowGeometry(w); });
        if (type == QEvent::WindowStateChange)
            if (auto* w = qobject_cast<QWidget*>(watched);
                w && w->isWindow() && !w->isMinimized() && w->property(FollowMonitorsProperty).isValid()) {
                w->setProperty(FollowMonitorsProperty, QVariant());
                FollowMonitorsLater();
            }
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
        if ((type == QEvent::Move || type == QEvent::Resize) && event->spontaneous())
            if (auto* window = qobject_cast<QWindow*>(watched)) {
                NoteUnaskedSize(window);
                ManagerPlaced(window);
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
            if ((type == QEvent::Resize || type == QEvent::Move) && event->spontaneous())
                RefitWhenToldGrowth(w);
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
            w->setProperty(AskedProperty, QVariant());
            w->setProperty(UnaskedSizeProperty, QVariant());
            w->setProperty(GrownToProperty, QVariant());
            w->setProperty(GrownAtProperty, QVariant());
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

// ---- monitors that go or change while the program runs

// The whole frame lies in the work area of a monitor.
bool WholeOnAMonitor(const QRect& frame) {
    const std::vector<TScreenArea> areas = ScreenAreas();
    return std::any_of(areas.begin(), areas.end(), [&frame](const TScreenArea& a) {
        return !a.Geometry.isEmpty() && a.WorkArea.contains(frame);
    });
}

// The work area of the monitor nearest to a frame: the one holding the most of it, else the nearest
// to its middle.
bool NearestWorkArea(const QRect& frame, QRect& workArea) {
    int64_t most = 0;
    for (const TScreenArea& a : ScreenAreas()) {
        const QRect common = a.WorkArea & frame;
        const int64_t area = int64_t(common.width()) * common.height();
        if (!a.Geometry.isEmpty() && !common.isEmpty() && area > most) {
            most = area;
            workArea = a.WorkArea;
        }
    }
    return most > 0 || WorkAreaNear(frame.center(), workArea);
}

// A window shown as the monitors changed (one gone, moved or resized, or its panels): where it no
// longer lies whole on one of them it goes whole onto the nearest one, its size kept where it fits, so
// that its close stores that place. A maximised or full-screen window is the manager's to place:
// its normal place goes onto the monitors instead, for its way back and its close; a window on its
// way into or out of such a state is left to that way, which ends inside a work area. A minimised
// window follows once it comes back.
void FollowMonitors(QWidget* form) {
    if (form->isMinimized()) {
        form->setProperty(FollowMonitorsProperty, true);
        return;
    }
    if (!NormalState(form)) {
        const QRect place = form->property(NormalPlaceProperty).toRect();
        const QRect frame(place.topLeft(), place.size() + FrameExtra(form));
        QRect workArea;
        if (!place.isValid() || WholeOnAMonitor(frame) || !NearestWorkArea(frame, workArea)) return;
        const QRect placed = ClampFrame(form, place.topLeft(), place.size(), workArea);
        form->setProperty(NormalPlaceProperty, QRect(placed.topLeft(), placed.size() - FrameExtra(form)));
        return;
    }
    QMargins m;
    if (LeavingState(form) || (OwnFrame(form, m) && InStateFrame(form, m))) return;
    // Where it stands, on the monitor that holds it: the toolkit takes the windows of a monitor gone
    // onto another without telling their widgets the size they have at its scale.
    TakeServerPlace(form);
    const QRect frame = WindowFrame(form);
    QRect workArea;
    if (frame.isEmpty() || WholeOnAMonitor(frame) || !NearestWorkArea(frame, workArea)) return;
    if (IsMainWindow(form))
        PlaceClamped(form, frame.topLeft(), form->size(), workArea);
    else
        PlaceInside(form, frame.topLeft(), form->size(), workArea);
}

bool FollowQueued = false;

// Once the toolkit has told every change of the monitors that came together, after them.
void FollowMonitorsLater() {
    if (FollowQueued || !Watcher()) return;
    FollowQueued = true;
    QTimer::singleShot(0, Watcher(), [] {
        FollowQueued = false;
        KeepWindowsOnMonitors();
    });
}

void WatchScreen(QScreen* screen) {
    QObject::connect(screen, &QScreen::geometryChanged, Watcher(), [] { FollowMonitorsLater(); });
    QObject::connect(screen, &QScreen::availableGeometryChanged, Watcher(), [] { FollowMonitorsLater(); });
}

// Every monitor added, removed, moved or resized, and every change of its panels.
void WatchScreens() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
    QObject::connect(app, &QGuiApplication::screenAdded, Watcher(), [](QScreen* screen) {
        WatchScreen(screen);
        FollowMonitorsLater();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, Watcher(), [] { FollowMonitorsLater(); });
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, Watcher(), [] { FollowMonitorsLater(); });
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
    // A place set anew answers for itself.
    form->setProperty(AskedProperty, QVariant());
    bool known = false;
    QMargins m = NormalFrame(form, known);
    QRect client = frame.marginsRemoved(m);
    // Onto the monitor of its place, if it is not there yet: the client in the frame's corner, its
    // frame reckoned at that monitor's scale.
    QSize size = client.size();
    if (GiveMonitor(form, TitleProbe(frame), &size)) {
        m = NormalFrame(form, known);
        client = QRect(frame.topLeft() + QPoint(m.left(), m.top()), size);
    }
    // Set as the client's rectangle, which the window system keeps as it is (static gravity) and
    // frames around it. Qt's own move would add its guess of the frame.
    const bool sized = form->testAttribute(Qt::WA_Resized);
    const bool sameSize = client.size() == form->size();
    TakeWidthFirst(form, client);
    form->setGeometry(client);
    // A window made already keeps its size in the server's pixels as it goes onto a monitor of another
    // scale, where Qt finds its logical size unchanged: set once it stands there.
    if (QWindow* window = form->windowHandle();
        window && window->handle() && window->geometry() != form->geometry())
        window->setGeometry(form->geometry());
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
    return form && (form->property(ReckonedProperty).isValid() || form->property(RefitProperty).isValid() ||
                    form->property(AskedProperty).isValid());
}

void StoreWindowBounds(QWidget* form) {
    if (!WindowPosEnabled || !form || !IsTracked(form) || form->isMinimized()) return;
    TWindowBounds b;
    b.name = KeptKey(form);
    if (b.name.empty()) return;
    if (!PlatformTellsPlaces()) {
        StoreSize(form, b.name);
        return;
    }
    // A maximised or full-screen window stores its normal place, kept from the normal state: what Qt
    // keeps as its normal geometry is the maximised one under managers that tell the state after the
    // size.
    const bool inState = form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QRect place = inState ? form->property(NormalPlaceProperty).toRect()
                                : QRect(FrameOnServer(form).topLeft(), form->size());
    if (!place.isValid()) {
        TWindowBounds old;
        if (!GetWindowBounds(b.name, old)) return;
        b = old;
    } else {
        b.x = place.x();
        b.y = place.y();
        if (IsMainRelative(form)) {
            const QRect main = MainFrameToCountFrom(ApplicationMainForm());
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
    if (!form || !owner || !PlatformTellsPlaces()) return;
    GiveMonitor(form, WindowFrame(owner).center());
    QRect r = CentredFrame(form, form->size(), WindowFrame(owner).center());
    QRect workArea;
    if (WorkAreaNear(r.center(), workArea)) r = ClampFrame(form, r.topLeft(), form->size(), workArea);
    SetWindowFrame(form, r);
}

// A window with no stored place opens centred on the main window. Qt centres dialogs on their
// parent itself (and the fit at the first show does so by the whole frame); a tool window would open
// where the window manager puts it.
bool CentreOnOwnerUnlessPlaced(QWidget* form, const QWidget* owner) {
    if (!form || !owner || form->testAttribute(Qt::WA_Moved) || !PlatformTellsPlaces()) return false;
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
    if (!PlatformTellsPlaces()) {
        FitIntoEveryScreen(form, WantedSize(form));
        return;
    }
    const QRect& workArea = screen->WorkArea;
    GiveMonitor(form, workArea.center());
    const QRect r = CentredFrame(form, form->size(), workArea.center());
    PlaceClamped(form, r.topLeft(), form->size(), workArea);
}

void FitIntoWorkArea(QWidget* form) {
    if (!form) return;
    if (!PlatformTellsPlaces()) {
        FitIntoEveryScreen(form, WantedSize(form));
        return;
    }
    const QWidget* owner = OwnerOf(form);
    QRect workArea;
    if (form->testAttribute(Qt::WA_Moved)) {
        // Placed already (a stored place, or the program's): kept inside, on its own monitor.
        const QRect frame = FrameToOpen(form, true);
        if (PlaceWorkArea(form, TitleProbe(frame), workArea))
            PlaceInside(form, frame.topLeft(), form->size(), workArea);
        return;
    }
    if (!WorkAreaNear((owner ? WindowFrame(owner) : WindowFrame(form)).center(), workArea)) return;
    GiveMonitor(form, workArea.center());
    const QSize size = FittedSize(form, form->size(), workArea);
    if (!qobject_cast<QDialog*>(form)) {
        // Where the window manager places the window: only its size is fitted.
        if (size != form->size()) form->resize(size);
        return;
    }
    // Qt would centre a dialog on its owner at its show by a guess of the frame, keeping only its
    // top-left corner on the screen: it is centred here by its whole frame.
    const QRect centred = CentredFrame(form, size, owner ? WindowFrame(owner).center() : workArea.center());
    PlaceClamped(form, centred.topLeft(), size, workArea);
}

void KeepInWorkArea(QWidget* form, QPoint probe) {
    if (!form) return;
    if (!PlatformTellsPlaces()) {
        FitIntoEveryScreen(form, WantedSize(form));
        return;
    }
    const QRect frame = WindowFrame(form);
    QRect workArea;
    if (!frame.isEmpty() && PlaceWorkArea(form, probe, workArea) && !workArea.contains(frame))
        PlaceInside(form, frame.topLeft(), form->size(), workArea);
}

void RestoreWindowBounds(QWidget* form) {
    if (!form) return;
    if (!PlatformTellsPlaces()) {
        RestoreSize(form);
        return;
    }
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
    if (!PlaceWorkArea(form, TitleProbe(frame), workArea)) return;
    GiveMonitor(form, workArea.center());
    const QRect placed = ClampAtWidth(form, frame.topLeft(), size, workArea);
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
    if (!PlatformTellsPlaces()) {
        RestoreSize(form);
        return;
    }
    GiveMonitor(form, MainFrameToCountFrom(main).center());
    TWindowBounds b;
    if (!WindowPosEnabled || !GetWindowBounds(KeptKey(form), b)) {
        const QSize outer = form->size() + FrameExtra(form);
        const QRect mainFrame = MainFrameToCountFrom(main);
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
        const QRect mainFrame = MainFrameToCountFrom(main);
        frame.translate(mainFrame.topLeft());
        probe = mainFrame.center();
    }
    QRect workArea;
    if (!WorkAreaNear(probe, workArea)) return frame;
    return ClampFrame(form, frame.topLeft(), size, workArea);
}

void KeepWindowsOnMonitors() {
    if (!WindowPosEnabled) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->property(PlacedProperty).isValid() && w->windowType() != Qt::ToolTip &&
            w->windowType() != Qt::Popup) {
            if (PlatformTellsPlaces())
                FollowMonitors(w);
            else if (NormalState(w))
                FitIntoEveryScreen(w, WantedSize(w));
        }
}

QSize RoomForClient(const QWidget* form) {
    if (!form) return {};
    QRect workArea;
    const bool found =
        form->property(PlacedProperty).isValid()
            ? PlaceWorkArea(form, TitleProbe(WindowFrame(form)), workArea)
            : WorkAreaNear(WindowFrame(OwnerOf(form) ? OwnerOf(form) : form).center(), workArea);
    if (!found) return {};
    const QSize extra = FrameExtra(form);
    return FrameRoom(form, workArea, workArea.size()).size() - extra;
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
    WatchScreens();
    WatchManagerAnswers(ManagerAnswered);
    InstallOwnerWatch();
    InstallActiveWindowWatch();
}

void RemoveWindowWatcher() {
    FollowQueued = false;
    RemoveOwnerWatch();
    RemoveActiveWindowWatch();
    if (!Watcher()) return;
    WatchManagerAnswers({});
    QCoreApplication::instance()->removeEventFilter(Watcher());
    delete Watcher().data();
}

std::vector<QRect> MonitorWorkAreas(const std::vector<QRect>& monitors, const QRect& desktop) {
    std::vector<QRect> areas = monitors;
    // Each side: the monitors whose edge there lies nearest beyond the work area's.
    const auto cut = [&](auto edge, auto beyond, auto nearer, auto set) {
        const QRect* nearest = nullptr;
        for (const QRect& m : monitors)
            if (beyond(edge(m), edge(desktop)) && (!nearest || nearer(edge(m), edge(*nearest)))) nearest = &m;
        if (!nearest) return;
        for (size_t i = 0; i < monitors.size(); ++i)
            if (edge(monitors[i]) == edge(*nearest)) set(areas[i], edge(desktop));
    };
    const auto less = [](int a, int b) { return a < b; };
    const auto more = [](int a, int b) { return a > b; };
    const auto atLeast = [](int a, int b) { return a >= b; };
    const auto atMost = [](int a, int b) { return a <= b; };
    cut([](const QRect& r) { return r.bottom(); }, atLeast, less,
        [](QRect& r, int v) { r.setBottom(std::min(r.bottom(), v)); });
    cut([](const QRect& r) { return r.top(); }, atMost, more,
        [](QRect& r, int v) { r.setTop(std::max(r.top(), v)); });
    cut([](const QRect& r) { return r.right(); }, atLeast, less,
        [](QRect& r, int v) { r.setRight(std::min(r.right(), v)); });
    cut([](const QRect& r) { return r.left(); }, atMost, more,
        [](QRect& r, int v) { r.setLeft(std::max(r.left(), v)); });
    return areas;
}

namespace {
// A monitor whose work area the window manager has not told yet counts whole until it does: Qt cuts
// the work area told for the monitors as they stood before from it, which leaves a monitor switched
// on or moved none (and a window placed by it squeezed into nothing).
std::vector<TScreenArea> WholeWhereNotTold(std::vector<TScreenArea> areas) {
    for (TScreenArea& a : areas)
        if (!a.Geometry.isEmpty() && a.WorkArea.isEmpty()) a.WorkArea = a.Geometry;
    return areas;
}
} // namespace

std::vector<TScreenArea> ScreenAreas() {
    if (!AreasOverride().empty()) return WholeWhereNotTold(AreasOverride());
    std::vector<TScreenArea> areas;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* s : screens) areas.push_back({s->geometry(), s->availableGeometry()});
    // Qt takes the work area an X window manager tells for the one monitor alone; beside a second it
    // gives each monitor's whole rectangle, panels included: its part of the desktop's work area here.
    QRect desktop;
    if (screens.size() < 2 || !DesktopWorkArea(desktop)) return WholeWhereNotTold(areas);
    // In the server's pixels, counted from each monitor's corner, where they meet Qt's.
    std::vector<QRect> monitors;
    for (const QScreen* s : screens)
        monitors.emplace_back(s->geometry().topLeft(),
                              (QSizeF(s->geometry().size()) * s->devicePixelRatio()).toSize());
    const std::vector<QRect> parts = MonitorWorkAreas(monitors, desktop);
    for (size_t i = 0; i < areas.size(); ++i) {
        const QRect& part = parts[i];
        if (part.isEmpty()) continue;
        const QPoint g = areas[i].Geometry.topLeft();
        const qreal ratio = screens[int(i)]->devicePixelRatio();
        const QPointF from = QPointF(part.topLeft() - g) / ratio,
                      to = QPointF(part.topLeft() - g + QPoint(part.width(), part.height())) / ratio;
        const QPoint a = g + QPoint(int(std::ceil(from.x())), int(std::ceil(from.y())));
        const QPoint b = g + QPoint(int(std::floor(to.x())), int(std::floor(to.y())));
        areas[i].WorkArea &= QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
    }
    return WholeWhereNotTold(areas);
}

void SetScreenAreasOverride(std::vector<TScreenArea> areas) {
    AreasOverride() = std::move(areas);
}

// ---- platforms that place windows themselves (Wayland)

namespace {
std::optional<bool>& PlacesToldOverride() {
    static std::optional<bool> told;
    return told;
}

// The size the window was to have where a fit made it smaller and it has kept the fitted size since
// (nobody resized it): the size it stores, so that a smaller monitor's fit is never taken for the
// user's size. Else size itself.
const char* const WantedSizeProperty = "velmWantedSize";
const char* const FittedSizeProperty = "velmFittedSize";
QSize UnshrunkSize(const QWidget* form, QSize size) {
    const QVariant wanted = form->property(WantedSizeProperty);
    return wanted.isValid() && form->property(FittedSizeProperty).toSize() == size ? wanted.toSize() : size;
}
QSize WantedSize(const QWidget* form) {
    return UnshrunkSize(form, form->size());
}

// The room a window has on every screen at once: the compositor alone knows the one it opens on, and
// the screen Qt reports for a shown window may be a neighbour that its border reaches over.
bool EveryScreenRoom(QRect& room) {
    int w = INT_MAX, h = INT_MAX;
    for (const TScreenArea& a : ScreenAreas())
        if (!a.Geometry.isEmpty()) {
            w = std::min(w, a.WorkArea.width());
            h = std::min(h, a.WorkArea.height());
        }
    if (w == INT_MAX) return false;
    room = QRect(0, 0, w, h);
    return true;
}

// The window at the size wanted, made smaller where it would not fit on every screen.
void FitIntoEveryScreen(QWidget* form, QSize wanted) {
    QRect room;
    if (!EveryScreenRoom(room)) return;
    const QSize fitted = FittedSize(form, wanted, room);
    if (fitted != form->size()) form->resize(fitted);
    if (form->size() != wanted) {
        form->setProperty(WantedSizeProperty, wanted);
        form->setProperty(FittedSizeProperty, form->size());
    } else {
        form->setProperty(WantedSizeProperty, QVariant());
        form->setProperty(FittedSizeProperty, QVariant());
    }
}

// A window's first show: its stored size where it can be resized, fitted; the main window maximised
// again where it was. The stored place is kept for the platforms that tell places.
void RestoreSize(QWidget* form) {
    TWindowBounds b;
    const bool stored = WindowPosEnabled && GetWindowBounds(KeptKey(form), b);
    QSize size = form->size();
    if (stored && CanResizeWindow(form) && b.w > 0 && b.h > 0) size = QSize(b.w, b.h);
    FitIntoEveryScreen(form, size);
    if (stored && b.max && IsMainWindow(form))
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

// The place of a window that has none stored yet, as the program gives it where places are told:
// near the main window for a main-relative one (counted from its corner), else centred on the first
// screen, as the main window opens.
QPoint UnplacedCorner(const QWidget* form, QSize size) {
    if (IsMainRelative(form)) {
        const QSize outer = size + FrameExtra(form);
        const QSize main = MainFrameToCountFrom(ApplicationMainForm()).size();
        return {(main.width() - outer.width()) / 2,
                std::min(std::max(0, main.height() - outer.height()) / 2, 120)};
    }
    const std::vector<TScreenArea> areas = ScreenAreas();
    const auto screen =
        std::find_if(areas.begin(), areas.end(), [](const TScreenArea& a) { return !a.Geometry.isEmpty(); });
    if (screen == areas.end()) return {};
    const QRect& workArea = screen->WorkArea;
    return ClampFrame(form, CentredFrame(form, size, workArea.center()).topLeft(), size, workArea).topLeft();
}

// The store where the window system tells no place: the stored place is kept (one a platform that
// tells places gave), and only what is known goes in: the size (its normal one while maximised, and
// the one it was to have where a fit made it smaller) and the maximised state.
void StoreSize(QWidget* form, const std::string& key) {
    TWindowBounds b;
    const bool stored = GetWindowBounds(key, b);
    b.name = stored ? b.name : key;
    QSize size = form->size();
    if (form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        const QRect normal = form->property(NormalPlaceProperty).toRect();
        if (!normal.isValid() && !stored) return;
        size = normal.isValid() ? normal.size() : QSize(b.w, b.h);
    }
    size = UnshrunkSize(form, size);
    if (!stored) {
        const QPoint corner = UnplacedCorner(form, size);
        b.x = corner.x();
        b.y = corner.y();
    }
    b.w = b.h = 0;
    if (CanResizeWindow(form)) {
        const int width = form->property(StoredWidthProperty).toInt();
        b.w = width > 0 ? width : size.width();
        b.h = size.height();
    }
    b.max = IsMainWindow(form) && form->isMaximized();
    PutWindowBounds(b);
}
} // namespace

bool PlatformTellsPlaces() {
    if (PlacesToldOverride()) return *PlacesToldOverride();
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetPlacesToldOverride(std::optional<bool> told) {
    PlacesToldOverride() = told;
}
