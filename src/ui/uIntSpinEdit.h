#pragma once
// The whole-number field of every form. Whatever the desktop's locale, it shows its value as plain
// digits and reads a number as users type it (TryReadTypedFloat): digit groups with blanks or
// no-break spaces ("10 000"), and a decimal comma or point, the number then rounded to the nearest
// whole (halves to even). So "12,5" reads 12, never 125, and "-1,5" keeps its sign (-2). A text that
// does not read, or falls outside the range, keeps the value as it was and marks the box
// (uTypedSpin.h). Range, step, prefix and suffix are set as on QSpinBox.
#include "ui/uTypedSpin.h"

#include <QSpinBox>

class TIntSpinEdit : public TTypedSpin<QSpinBox, int> {
public:
    explicit TIntSpinEdit(QWidget* parent = nullptr);
};
