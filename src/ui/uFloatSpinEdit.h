#pragma once
// The fractional number field of every form. Whatever the desktop's locale, it shows its value with
// "." as the line edits of the program write numbers, and takes a typed "," as a decimal point as
// well: "12,5" and "12.5" both read 12.5. Range, step and decimals are set as on QDoubleSpinBox.
#include <QDoubleSpinBox>

class TFloatSpinEdit : public QDoubleSpinBox {
public:
    explicit TFloatSpinEdit(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;
};
