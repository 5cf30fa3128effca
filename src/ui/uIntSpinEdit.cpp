#include "ui/uIntSpinEdit.h"

#include "model/uText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
// The characters a number may hold on its way to "10 000" or "-1 234,5" while it is typed.
bool MayBeTyped(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u',' ||
           c == u'.' || c == u'-' || c == u'+';
}

bool ReadWhole(const QString& body, int64_t& n) {
    double v = 0;
    if (!TryReadTypedFloat(body.toStdString(), v) || !(std::fabs(v) < 9e18)) return false;
    n = RoundHalfEven(v);
    return true;
}
} // namespace

TIntSpinEdit::TIntSpinEdit(QWidget* parent) : QSpinBox(parent) {
    // Plain digits whatever the desktop writes; the C locale's group separator "," is never read
    // here, since this box does its own reading.
    setLocale(QLocale::c());
}

QString TIntSpinEdit::Body(const QString& text) const {
    QString body = text;
    if (!prefix().isEmpty() && body.startsWith(prefix())) body.remove(0, prefix().size());
    if (!suffix().isEmpty() && body.endsWith(suffix())) body.chop(suffix().size());
    return body;
}

QValidator::State TIntSpinEdit::validate(QString& text, int&) const {
    if (!specialValueText().isEmpty() && text == specialValueText()) return QValidator::Acceptable;
    const QString body = Body(text);
    int64_t n = 0;
    if (ReadWhole(body, n)) {
        if (n >= minimum() && n <= maximum()) return QValidator::Acceptable;
        // As QSpinBox: past the end on the side that more digits only take further.
        if ((n >= 0 && n > maximum()) || (n < 0 && n < minimum())) return QValidator::Invalid;
        return QValidator::Intermediate;
    }
    // A number half typed ("10 0", "-", "1 234,") reads once it is complete.
    return std::all_of(body.begin(), body.end(), MayBeTyped) ? QValidator::Intermediate : QValidator::Invalid;
}

int TIntSpinEdit::valueFromText(const QString& text) const {
    if (!specialValueText().isEmpty() && text == specialValueText()) return minimum();
    int64_t n = 0;
    if (!ReadWhole(Body(text), n)) return value();
    return static_cast<int>(std::clamp<int64_t>(n, minimum(), maximum()));
}

void TIntSpinEdit::fixup(QString&) const {
    // QSpinBox's fixup drops the locale's group separator, which would make "1,2,5" read 125: a text
    // that does not read stays as it is, and the box goes back to its value.
}
