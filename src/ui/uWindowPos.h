#pragma once
// Window places: every window with a key reappears where the user left it, on the monitor it was
// left on where that still exists. An application-wide watcher meets each window's first show (fit to
// the screen, the keys of a dialog, restore), its growing while shown (kept on the screen), its
// hiding or closing (store), its showing again (where it hid) and the monitors that go or change
// while it is shown (kept whole on one); the places live in AppSettings.WindowBounds and reach the
// file when the caller saves the settings (at program end).
//
// A window is given its monitor before its place and size, so that they and its frame are reckoned
// at that monitor's scale (monitors of other scales side by side).
//
// Everything here reckons with a window's frame: the title bar and border that the window manager
// draws around the client area. The work area holds the whole frame, and a stored place is the
// frame's top-left corner (as every settings file has held it) with the client's size, from which the
// frame's size follows; both in device-independent pixels. Windows of fixed size store w = h = 0 and
// are never resized. Under X11 a window's frame is known only once the manager has framed the mapped
// window: until then it is reckoned with the frame the manager drew around the program's windows of
// the same kind (for the first of a kind, the one the manager says it will draw), and the window is
// placed again once its own is known.
//
// The states a manager gives a window (maximised, full screen) never make its place: its normal
// place is kept from the normal state, and the frame of a state is never taken for the normal one,
// however late the manager tells the state (icewm and xfwm4 give a maximised window its size first).
#include "platform/uAppSettings.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

// False when the command line holds "--selftest=" or "--png=" anywhere: then nothing is stored,
// restored or moved. Set by InitWindowPosEnabled; the self-test may change it.
extern bool WindowPosEnabled;
void InitWindowPosEnabled(const std::vector<std::string>& params);

// Windows with a key that have been shown, in the order of their first show.
extern std::vector<QPointer<QWidget>> TrackedForms;
// Keys of windows placed relative to the main window.
extern std::vector<std::string> MainRelativeKeys;

// "TForm." + objectName for a plain QDialog, QWidget or QMainWindow window (empty without a name);
// the class name for the program's own form classes (TFooForm); empty for Qt's own dialogs.
std::string WindowKey(const QWidget* form);
bool IsMainWindow(const QWidget* form);
bool IsMainRelative(const QWidget* form);
int32_t RegisterMainRelativeWindow(const std::string& key);
// Sizeable: not of fixed size and not sized by its layout alone.
bool CanResizeWindow(const QWidget* form);

void InitFormPlacement(QWidget* form);
// The window's frame on the screen: its client rectangle with the frame around it (its own once the
// window system has told it, else the one it was placed with or the one reckoned for it).
QRect WindowFrame(const QWidget* form);
// Places the window so that its frame is frame: the client goes inside it, and the size, where it
// changes, is the client's that the frame leaves.
void SetWindowFrame(QWidget* form, const QRect& frame);
// True while the window is still to be placed again: it stands in a frame reckoned before its own
// was known and waits for that, it grew and waits for the change to settle, or it was placed in its
// own frame and awaits the manager's answer.
bool PlacingPending(const QWidget* form);
// A maximised or full-screen window stores its normal place (its frame's corner and client size as it
// last stood in the normal state, framed), with max set for the main window; it gets the place back,
// in its frame inside the work area, when it leaves that state.
void StoreWindowBounds(QWidget* form);
// A window that a mode of its own widens for a while (a panel opened beside its form) stores the width
// it has without it, and so reopens at that; 0 stores its own width again.
void SetStoredWidth(QWidget* form, int width);
void RestoreWindowBounds(QWidget* form);
void PlaceNearMainWindow(QWidget* form);
// The place of a main-relative window: the record's frame corner counted from the main window's, its
// client size (the record's where it can be resized), clamped into the work area; the frame's rectangle.
QRect MainRelativeBounds(const QWidget* form, const TWindowBounds& bounds);
// A window that is no dialog, centred on the main window and kept on its screen.
void CentreOnMainWindow(QWidget* form);
// The window centred on owner, kept inside the work area of the screen nearest to owner's centre
// (shrunk to it when larger).
void CentreOnWindow(QWidget* form, const QWidget* owner);
// A tool window without a place of its own (the watcher gives it the stored one, the program may
// have put it somewhere) opens centred on its owner's window; false where it was left as it stands.
bool CentreOnOwnerUnlessPlaced(QWidget* form, const QWidget* owner);
// The main window's place at its first show when none is stored, kept as a stored one is: its size
// shrunk to the work area of the first screen, centred there.
void CentreInWorkArea(QWidget* form);
// At a window's first show, after its place is restored: the window is kept inside the work area
// of the monitor its place lies on (a place on no monitor: its owner's, else the main window's),
// shrunk to it when larger, though not below its least size, which its ScrollableBody forms lower as
// far as they can. A dialog that is not placed yet opens centred on its owner by its whole frame
// (where Qt would centre it by a guess), on its owner's monitor.
void FitIntoWorkArea(QWidget* form);
// While a window is shown, whenever the program makes it larger (a page, a panel or a mode shown,
// its layout's least size grown; the watcher calls this once the change has settled): a window
// whose frame left the work area of the monitor holding probe (its title's middle before it grew; on
// no monitor, its owner's) is moved back inside, and shrunk to it where it is larger, as at its first
// show. Sizes that the user drags are left alone; so is the main window.
void KeepInWorkArea(QWidget* form, QPoint probe);
// The most room the work area leaves a window's client: the work area of the monitor its place lies
// on (before its first show, its owner's), less its frame, as the fit at its first show reckons it.
// An empty size with no screen at all.
QSize RoomForClient(const QWidget* form);
void StoreAllWindowBounds();
// Every shown window that no longer lies whole on a monitor goes whole onto the nearest one, its
// size kept where it fits, and its close stores that place; a maximised or full-screen window (the
// manager's to place) has its normal place moved so. The watcher calls it whenever a monitor is
// added, removed, moved or resized, or its work area changes.
void KeepWindowsOnMonitors();

// The watcher of first shows, hides and closes, and with it the one that tells each window's owner
// to the window system (uWindowOwner); installed by the start-up, removed at its end. A watcher
// installed anew knows no window manager's frame yet, as at a start of the program.
void InstallWindowWatcher();
void RemoveWindowWatcher();

// False where the window system neither tells a window's place nor takes one from the program: on
// Wayland the compositor places every window, on the monitor it chooses. There a window is only
// sized: at its first show (its stored size where it can be resized) and whenever the monitors change
// or the program makes it larger, it is fitted into the work area of every monitor at once, since
// only the compositor knows the one it opens on (Qt reports a shown window's monitor, but its border
// may reach over a neighbour first); no monitor is given to it from a stored place. Its store keeps the
// stored place (the last one a platform that tells places gave, else the one the program gives a
// window without a place) and puts only the size and the maximised state, the size the window was to
// have where the fit made it smaller and nobody resized it since.
bool PlatformTellsPlaces();
// Tests of either kind of platform on another: a value replaces the platform's answer, none puts it
// back.
void SetPlacesToldOverride(std::optional<bool> told);

// The screens (monitors) as the placement sees them: QScreen geometry and available geometry, the
// latter on an X server of several monitors the part of the desktop's work area that the window
// manager tells (Qt gives there each monitor's whole rectangle); a monitor whose work area the manager
// has not told yet (switched on or moved a moment ago: Qt gives it none) counts whole until it does. A
// non-empty override replaces them (tests of screen layouts that the machine does not have); screens
// of empty geometry count as none.
// A window's place belongs to the monitor holding the middle of its title; a stored place off every
// monitor goes to the owner's monitor's work area (the main window's: the nearest monitor's); with
// no screen at all the window keeps the place Qt gives it.
struct TScreenArea {
    QRect Geometry, WorkArea;
};
std::vector<TScreenArea> ScreenAreas();
// The monitors' parts of the one work area an X window manager tells over all of them (its panels'
// struts counted from the desktop's edges), all in the server's pixels. A panel stands at a
// monitor's edge: the work area's edge on a side cuts only the monitors whose edge there lies nearest
// beyond it, so a panel at the foot of a low monitor leaves a higher one beside it whole.
std::vector<QRect> MonitorWorkAreas(const std::vector<QRect>& monitors, const QRect& desktop);
void SetScreenAreasOverride(std::vector<TScreenArea> areas);
// The work area of the screen holding p, else of the nearest screen (as the desktop's own monitor
// look-up does); false when there is no screen at all.
bool WorkAreaNear(QPoint p, QRect& workArea);
