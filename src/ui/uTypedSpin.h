#pragma once
// What the toolkit's two number spin boxes share. Every key typed and every text pasted stays as it
// is; the box's value is what the one reading of typed numbers makes of its whole text, when that
// lies in the box's range. A text that does not read, or lies outside the range, leaves the value
// the box had before it was typed (not that of a half-typed prefix: "1.234,5" is no 1) and marks the
// box; the text stays shown through Enter, leaving the box and showing the window again, so that the
// form's accepting command can name it (TypedBoxesRead). Out of use (disabled), the box shows its
// value again.
#include "model/uText.h"
#include "ui/uTypedBox.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <string>
#include <type_traits>

template <class TBase, class TValue> class TTypedSpin : public TBase, public TTypedNumberBox {
public:
    explicit TTypedSpin(QWidget* parent) : TBase(parent) {
        // Plain digits and "." whatever the desktop writes; the C locale's group separator never
        // reaches a reading, the box doing its own.
        this->setLocale(QLocale::c());
        Kept = this->value();
        OnValue = QObject::connect(this, &TBase::valueChanged, this, [this] { ValueChanged(); });
        OnText = QObject::connect(this->lineEdit(), &QLineEdit::textChanged, this, [this] { TextChanged(); });
    }
    ~TTypedSpin() override {
        // The spin box's own destruction may still signal; this part is gone by then.
        QObject::disconnect(OnValue);
        QObject::disconnect(OnText);
    }
    TTypedSpin(const TTypedSpin&) = delete;
    TTypedSpin& operator=(const TTypedSpin&) = delete;

    // Nothing typed is refused: the reading decides what a text is worth.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    TValue valueFromText(const QString& text) const override {
        FromText = true;
        double v = 0;
        return ReadText(text, v) == trReads ? static_cast<TValue>(v) : Kept;
    }
    // The spin boxes' own fixup drops the locale's group separator ("1,2,5" would read 125).
    void fixup(QString&) const override {}

    std::string TypedProblem() const override {
        double v = 0;
        switch (ReadText(this->lineEdit()->text(), v)) {
        case trReads:
            return {};
        case trUnread:
            return "nem olvasható";
        default:
            return "a megengedett tartományon (" + this->textFromValue(this->minimum()).toStdString() + "–" +
                   this->textFromValue(this->maximum()).toStdString() + ") kívül esik";
        }
    }
    std::string TypedText() const override { return this->lineEdit()->text().toStdString(); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            TBase::keyPressEvent(event);
            return;
        }
        {
            TKeepText keep(*this);
            TBase::keyPressEvent(event);
        }
        Settle();
    }
    void focusOutEvent(QFocusEvent* event) override {
        {
            TKeepText keep(*this);
            TBase::focusOutEvent(event);
        }
        Settle();
    }
    void showEvent(QShowEvent* event) override {
        TKeepText keep(*this);
        TBase::showEvent(event);
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && !this->isEnabled() && !TypedProblem().empty()) {
            TBase::changeEvent(event);
            this->setValue(this->value());
            SyncMark();
            return;
        }
        TKeepText keep(*this);
        TBase::changeEvent(event);
    }
    // A value set by the program puts the text back without a text signal; the mark follows here.
    void paintEvent(QPaintEvent* event) override {
        SyncMark();
        TBase::paintEvent(event);
    }

private:
    enum TReading { trReads, trUnread, trOutOfRange };

    // The spin box writes the value's own text back on Enter, on leaving and on showing: a text that
    // does not read is put back, so it stays in sight.
    class TKeepText {
    public:
        explicit TKeepText(TTypedSpin& spin) : Spin(spin), Keep(!spin.TypedProblem().empty()) {
            if (!Keep) return;
            Text = spin.lineEdit()->text();
            Cursor = spin.lineEdit()->cursorPosition();
        }
        ~TKeepText() {
            QLineEdit* edit = Spin.lineEdit();
            if (Keep && edit->text() != Text) {
                edit->setText(Text);
                edit->setCursorPosition(Cursor);
            }
            Spin.FromText = false;
            Spin.SyncMark();
        }
        TKeepText(const TKeepText&) = delete;
        TKeepText& operator=(const TKeepText&) = delete;

    private:
        TTypedSpin& Spin;
        bool Keep;
        QString Text;
        int Cursor = 0;
    };

    // The number of a text without prefix and suffix, rounded as the box keeps its values: a whole
    // number halves to even, a fraction to the box's decimals as QDoubleSpinBox rounds what it is
    // given. Not virtual: the box reads while it is being built (a locale change is an event).
    bool ReadNumber(const QString& body, double& v) const {
        double typed = 0;
        if (!TryReadTypedFloat(body.toStdString(), typed) || !std::isfinite(typed)) return false;
        if constexpr (std::is_integral_v<TValue>) {
            if (!(std::fabs(typed) < 9e18)) return false;
            v = static_cast<double>(RoundHalfEven(typed));
        } else {
            v = QString::number(typed, 'f', this->decimals()).toDouble();
        }
        return true;
    }

    TReading ReadText(const QString& text, double& v) const {
        if (!this->specialValueText().isEmpty() && text == this->specialValueText()) {
            v = this->minimum();
            return trReads;
        }
        QString body = text;
        if (!this->prefix().isEmpty() && body.startsWith(this->prefix()))
            body.remove(0, this->prefix().size());
        if (!this->suffix().isEmpty() && body.endsWith(this->suffix())) body.chop(this->suffix().size());
        if (!ReadNumber(body, v)) return trUnread;
        return v >= this->minimum() && v <= this->maximum() ? trReads : trOutOfRange;
    }

    // A value that does not come from reading the typed text is the one to go back to.
    void ValueChanged() {
        if (FromText)
            FromText = false;
        else
            Kept = this->value();
        SyncMark();
    }
    void TextChanged() {
        FromText = false;
        SyncMark();
    }
    // Enter or leaving the box with a text that reads makes its value the one to go back to.
    void Settle() {
        FromText = false;
        if (TypedProblem().empty()) Kept = this->value();
    }
    void SyncMark() {
        const bool unread = this->isEnabled() && !TypedProblem().empty();
        if (unread == Marked) return;
        Marked = unread;
        MarkUnreadBox(this, unread);
    }

    QMetaObject::Connection OnValue, OnText;
    mutable bool FromText = false; // set while a reading of the text changes the value
    TValue Kept{};
    bool Marked = false;
};
