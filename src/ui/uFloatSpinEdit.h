#pragma once
// The fractional number field of every form. Whatever the desktop's locale, it shows its value with
// "." as the line edits of the program write numbers, and reads a number as users type it
// (TryReadTypedFloat): digit groups with blanks or no-break spaces, and "," or "." as the decimal
// sign; a typed "," shows as "." at once. The number is rounded to the box's decimals. A text that
// does not read, or falls outside the range, keeps the value as it was and marks the box
// (uTypedSpin.h). Range, step and decimals are set as on QDoubleSpinBox.
#include "ui/uTypedSpin.h"

#include <QDoubleSpinBox>

class TFloatSpinEdit : public TTypedSpin<QDoubleSpinBox, double> {
public:
    explicit TFloatSpinEdit(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
};
