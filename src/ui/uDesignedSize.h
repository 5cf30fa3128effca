#pragma once
// Sizes and widths designed for the default font at 96 dpi are least ones, never fixed: with the
// font a desktop sets (15 pt for poor eyesight) or a scaled one, what a window holds may need more
// room, and gets it.
//
// A window's designed size is its least size, together with what its layout needs in the font in
// use (which a least size set on the window would otherwise replace); it opens at least at its
// layout's own size, both within the room the screen leaves it (where that is too little, the fit at
// its first show scrolls its form, uScrollBody). It stays resizable.
//
// A word-wrapped text gets the height its lines need at the width it is given: Qt's layouts reckon
// a window's least height with one line of it, so a window could squeeze its lines on each other.
// And a grid's columns are as wide as what they hold (uColumnWidth's GrowColumnsAsFilled). One
// application-wide watcher does this for every wrapped label and every item view of every window.
#include <QSize>

class QLineEdit;
class QWidget;

void SetDesignedSize(QWidget* window, QSize designed);
// The designed size the window was given (an invalid size for none).
QSize DesignedSizeOf(const QWidget* window);
// Its least size now: the designed one, within the room its screen leaves it, and its layout's.
QSize LeastSizeOf(const QWidget* window);

// The watcher: installed once for the application (idempotent), removed at the end of the start-up.
void InstallTextFit();
void RemoveTextFit();

// A read-only box that shows a value the program writes in it (a name, a choice made elsewhere) is at
// least as wide as that value, up to half the room the screen leaves its window. A text set while the
// box's signals are blocked is met as the box is drawn, or at once when this is called again.
void KeepTextWhole(QLineEdit* box);
