#pragma once
// Window places: every window with a key reappears where the user left it, on a screen that still
// exists. An application-wide watcher meets each window's first show (fit to the screen, the keys of
// a dialog, restore), its growing while shown (kept on the screen) and its hiding or closing (store);
// the places live in AppSettings.WindowBounds and reach the file when the caller saves the settings
// (at program end).
//
// Positions are the window frame's top-left (QWidget::pos), sizes the client size; both in device-
// independent pixels. Windows of fixed size store w = h = 0 and are never resized.
#include "platform/uAppSettings.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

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
void StoreWindowBounds(QWidget* form);
void RestoreWindowBounds(QWidget* form);
void PlaceNearMainWindow(QWidget* form);
// A window that is no dialog, centred on the main window and kept on its screen.
void CentreOnMainWindow(QWidget* form);
// The window centred on owner, kept inside the work area of the screen nearest to owner's centre
// (shrunk to it when larger).
void CentreOnWindow(QWidget* form, const QWidget* owner);
// The main window's place at its first show when none is stored, kept as a stored one is: its size
// shrunk to the work area of the first screen, centred there.
void CentreInWorkArea(QWidget* form);
// At a window's first show, after its place is restored: the window is kept inside the work area
// of the screen it opens on (its owner's, else the main window's), shrunk to it when larger, though
// not below its least size, which its ScrollableBody forms lower as far as they can. A dialog that Qt
// would centre past the work area's edges is centred here instead.
void FitIntoWorkArea(QWidget* form);
// While a window is shown, whenever the program makes it larger (a page, a panel or a mode shown,
// its layout's least size grown; the watcher calls this once the change has settled): a window
// whose frame left the work area of the screen nearest probe (its title's middle before it grew) is
// moved back inside, and shrunk to it where it is larger, as at its first show. Sizes that the user
// drags are left alone; so is the main window.
void KeepInWorkArea(QWidget* form, QPoint probe);
QRect MainRelativeBounds(const QWidget* form, const TWindowBounds& bounds);
void StoreAllWindowBounds();

// The watcher of first shows, hides and closes; installed by the start-up, removed at its end.
void InstallWindowWatcher();
void RemoveWindowWatcher();

// The screens as the placement sees them: QScreen geometry and available geometry. A non-empty
// override replaces them (tests of screen layouts that the machine does not have); screens of
// empty geometry count as none. A stored place off every screen goes to the nearest screen's work
// area; with no screen at all the window keeps the place Qt gives it.
struct TScreenArea {
    QRect Geometry, WorkArea;
};
std::vector<TScreenArea> ScreenAreas();
void SetScreenAreasOverride(std::vector<TScreenArea> areas);
// The work area of the screen holding p, else of the nearest screen (as the desktop's own monitor
// look-up does); false when there is no screen at all.
bool WorkAreaNear(QPoint p, QRect& workArea);
