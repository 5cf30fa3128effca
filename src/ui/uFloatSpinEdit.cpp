#include "ui/uFloatSpinEdit.h"

TFloatSpinEdit::TFloatSpinEdit(QWidget* parent) : TTypedSpin(parent) {}

QValidator::State TFloatSpinEdit::validate(QString& text, int& pos) const {
    // The comma becomes the point in place, so the edit shows what it reads and the cursor stays.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return TTypedSpin::validate(text, pos);
}
