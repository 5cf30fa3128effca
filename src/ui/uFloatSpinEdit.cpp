#include "ui/uFloatSpinEdit.h"

#include <QLocale>

namespace {
// The comma becomes the point in place, so the edit shows what it reads and the cursor stays.
void CommaToPoint(QString& text) {
    text.replace(QLatin1Char(','), QLatin1Char('.'));
}
} // namespace

TFloatSpinEdit::TFloatSpinEdit(QWidget* parent) : QDoubleSpinBox(parent) {
    // The C locale writes "." and no group separator; its group separator "," never reaches the
    // spin box's own reading, the comma being a point by then.
    setLocale(QLocale::c());
}

QValidator::State TFloatSpinEdit::validate(QString& text, int& pos) const {
    CommaToPoint(text);
    return QDoubleSpinBox::validate(text, pos);
}

double TFloatSpinEdit::valueFromText(const QString& text) const {
    QString copy = text;
    CommaToPoint(copy);
    return QDoubleSpinBox::valueFromText(copy);
}

void TFloatSpinEdit::fixup(QString& text) const {
    CommaToPoint(text);
    QDoubleSpinBox::fixup(text);
}
