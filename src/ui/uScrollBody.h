#pragma once
// Forms that can be taller than their window leaves them. A laptop's 1366 x 768 screen at 125 %
// has 614 logical pixels: a dialog whose least height is more cannot be shrunk onto it.
//
// ScrollableBody marks a widget of a dialog's layout that holds its form (everything but the
// closing buttons): where the screen has the room nothing changes, the window opens as designed and
// grows with its form. Where it has not, the window's first show or its growing while shown (the
// window watcher calls FitScrollingBodies) puts the marked bodies into scroll areas, one after the
// other, until the window's least height fits the screen; the form scrolls and the buttons below
// stay in view.
//
// ScrollingBody puts a body into such a scroll area at once, for a form that is longer than its
// window's designed size leaves it on any screen.
//
// A scrolled body is never squeezed across: its whole least width stays, beside the scroll bar, and
// a few lines of it are always shown.
#include <QScrollArea>

class QVBoxLayout;

QWidget* ScrollableBody(QWidget* body);
QScrollArea* ScrollingBody(QWidget* body);

// A dialog's form as a marked body: the returned column lays out the form; the window's own layout
// (below) holds the body, with the stretch, and what the caller adds under it (the buttons).
QVBoxLayout* ScrollableColumn(QWidget* window, QVBoxLayout*& below, int stretch = 0);

// The window's marked bodies go into scroll areas, giving up height, until the window's least
// height is at most height (or no body is left). A window that marks no body has its form scrolled:
// everything its top-to-bottom layout holds above the row of its buttons; a window laid out in
// another way keeps its least height.
void FitScrollingBodies(QWidget* window, int height);
