#pragma once
// The frame an X window manager will draw around a window, asked before the window is mapped (the
// desktop conventions' _NET_REQUEST_FRAME_EXTENTS): where no window of the kind has been framed yet,
// its first place can reckon with it. xfwm4, for one, maximises a window mapped with a frame that
// fills the work area, so a frame reckoned too small turns a fitted window into a maximised one.
#include <QMargins>

class QWindow;

// The frame's extents in the window's device-independent pixels. False where it stays unknown:
// another platform than X11, a manager that does not take the request, or no answer within a second.
bool AskFrameExtents(QWindow* window, QMargins& margins);
