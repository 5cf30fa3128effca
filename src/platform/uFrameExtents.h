#pragma once
// The frame an X window manager will draw around a window, asked before the window is mapped (the
// desktop conventions' _NET_REQUEST_FRAME_EXTENTS): where no window of the kind has been framed yet,
// its first place can reckon with it. xfwm4, for one, maximises a window mapped with a frame that
// fills the work area, so a frame reckoned too small turns a fitted window into a maximised one.
#include <QMargins>
#include <QRect>

class QWindow;

// The frame's extents in the window's device-independent pixels. False where it stays unknown:
// another platform than X11, a manager that does not take the request, or no answer within a second.
bool AskFrameExtents(QWindow* window, QMargins& margins);

// The work area the X window manager tells for the desktop shown (_NET_WORKAREA at
// _NET_CURRENT_DESKTOP): the desktop less its panels, one rectangle over every monitor, in the
// server's pixels. False on another platform or where no manager tells one.
bool DesktopWorkArea(QRect& serverPixels);

// Where the X server has the window's client now, in its pixels, whatever the toolkit last heard (a
// manager that moves windows as a monitor goes may not tell them). False on another platform.
bool ClientOnServer(QWindow* window, QRect& serverPixels);
