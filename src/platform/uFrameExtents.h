#pragma once
// What an X window manager tells of the program's windows, read from the X server: the frame it will
// draw around a window (asked before the window is mapped: the desktop conventions'
// _NET_REQUEST_FRAME_EXTENTS), the frame it drew (_NET_FRAME_EXTENTS) and the states it gave a window
// (_NET_WM_STATE), as the server holds them; and a watch on its answers, whenever and in whatever order
// they come. The toolkit hears a frame only once an event of its own follows it, takes a frame from its
// windows' parents until the manager has told one (a pixel off under fluxbox), and misses a state the
// manager deletes (fluxbox, leaving full screen).
#include <QMargins>
#include <QRect>

#include <functional>

class QWindow;

// The frame's extents in the window's device-independent pixels. False where it stays unknown:
// another platform than X11, a manager that does not take the request, or no answer within a second.
// xfwm4, for one, maximises a window mapped with a frame that fills the work area, so a frame
// reckoned too small turns a fitted window into a maximised one.
bool AskFrameExtents(QWindow* window, QMargins& margins);

enum class TToldFrame : int {
    tfNotTold,   // the manager tells frames on this X server, but none for the window yet
    tfTold,      // as it told it
    tfNoManager, // another platform than X11, or a manager that tells no frames
};
// The frame the manager drew around the window, in its device-independent pixels, as the events the
// program has handled so far have told it (kept until the manager tells it anew).
TToldFrame ToldFrameExtents(const QWindow* window, QMargins& margins);

// The states the manager has put on the window, read from the server now: ahead of the toolkit,
// which hears them in its own time and has no word for one direction maximised alone.
enum TToldState : int { tsMaximisedVert = 1, tsMaximisedHorz = 2, tsFullScreen = 4 };
// False where unknown (another platform than X11, no platform window).
bool ToldStates(const QWindow* window, int& states);

// Before a window hidden is shown again: waits (a second at the most) until the manager has let it
// go, as the conventions ask (WM_STATE withdrawn or deleted). A window mapped again while the manager
// still holds it is left on the screen without a frame when the manager then lets the old one go
// (icewm, on a busy machine). A manager that once does not let a window go in that time is not
// waited for again.
void AwaitWithdrawn(QWindow* window);

// told is called on the GUI thread, once the toolkit has handled the events in question, for each
// window of the program whose frame or states the manager has told anew, or that it has framed or
// mapped. One watch at a time; a watch set anew replaces the last, an empty one ends it. While it
// runs, the toolkit does not hear a manager's word on the place of a window it has not framed (a
// synthetic ConfigureNotify, which openbox sends in answer to the frame's question and which may be
// handled after the window was placed elsewhere).
void WatchManagerAnswers(std::function<void(QWindow*)> told);

// The work area the X window manager tells for the desktop shown (_NET_WORKAREA at
// _NET_CURRENT_DESKTOP): the desktop less its panels, one rectangle over every monitor, in the
// server's pixels. False on another platform or where no manager tells one.
bool DesktopWorkArea(QRect& serverPixels);

// Where the X server has the window's client now, in its pixels, whatever the toolkit last heard (a
// manager that moves windows as a monitor goes may not tell them). False on another platform.
bool ClientOnServer(QWindow* window, QRect& serverPixels);
