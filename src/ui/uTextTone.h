#pragma once
// Texts that the program colours itself: warnings (maroon), errors (red), good news (green) and hints
// (grey). Each tone is its colour where that reads well on what the text stands on, and the same hue
// lighter or darker where it does not: maroon on a light window, a light red on a dark one. Warnings,
// errors and good news keep a contrast of 3:1 with their background, hints 4.5:1 (they are small and
// must not read as a disabled control).
#include "model/uText.h"

#include <QColor>

#include <initializer_list>

class QAbstractButton;
class QWidget;

enum TTextTone : int { ttPlain = 0, ttWarning = 1, ttError = 2, ttGood = 3, ttHint = 4 };

// The tone's colour on the background; ttPlain has none of its own (an invalid colour).
QColor ToneColour(TTextTone tone, const QColor& background);
// The same on every one of several backgrounds (the rows of a list and their alternate colour).
QColor ToneColour(TTextTone tone, std::initializer_list<QColor> backgrounds);
// A list's item text in the tone, on the list's base and alternate-row colours.
QColor ItemToneColour(TTextTone tone, const QWidget* view);

// The widget's text (its window text and, for a box, its text) in the tone against the widget's own
// background, as its palette resolves it now and whenever it changes (a desktop that switches its
// scheme); ttPlain gives the text back the colour it inherits.
void SetTextTone(QWidget* widget, TTextTone tone);
TTextTone TextToneOf(const QWidget* widget);

// A button that shows a colour: painted in it, with its name ("#RRGGBB") in black or white, whichever
// reads on it.
void ShowColourSwatch(QAbstractButton* button, TColor colour);
