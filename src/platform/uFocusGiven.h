#pragma once
// The X server gave a window of the program the keyboard: a FocusIn on the window itself (not the
// pointer's). The toolkit hears such a change only where its own focus window was another: a window
// that hid while it had the keyboard stays the toolkit's focus window, and when it is shown again and
// the manager gives it the keyboard, the toolkit makes nothing active.
#include <functional>

class QWindow;

// told is called on the GUI thread, once the toolkit has handled the event, for each window of the
// program the X server gave the keyboard. One watch at a time; a watch set anew replaces the last, an
// empty one ends it. Nothing is told on another platform than X11.
void WatchFocusGiven(std::function<void(QWindow*)> told);
