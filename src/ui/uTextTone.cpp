#include "ui/uTextTone.h"

#include "model/uColorContrast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {
const char* const ToneProperty = "velmTextTone";

TColor TColorOf(const QColor& c) {
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

QColor QColorOf(TColor c) {
    return QColor(int(RedOf(c)), int(GreenOf(c)), int(BlueOf(c)));
}

// The colour each tone was designed in (on the light windows of its time), and the contrast it keeps.
struct TToneLook {
    TColor Colour;
    double Ratio;
};
TToneLook LookOf(TTextTone tone) {
    switch (tone) {
    case ttWarning:
        return {0x000080, 3.0}; // maroon
    case ttError:
        return {0x0000FF, 3.0}; // red
    case ttGood:
        return {0x008000, 3.0}; // green
    case ttHint:
        return {0x6D6D6D, 4.5}; // the grey text of the desktops the program was made on
    case ttPlain:
        break;
    }
    return {0, 0};
}

// The roles a tone colours, each against the background it is drawn on.
struct TToneRole {
    QPalette::ColorRole Text, Background;
};
constexpr TToneRole ToneRoles[] = {{QPalette::WindowText, QPalette::Window},
                                   {QPalette::Text, QPalette::Base},
                                   {QPalette::ButtonText, QPalette::Button}};

// The colours of the roles in a palette for the tone; the inherited ones for ttPlain.
bool ApplyTone(QWidget* w, TTextTone tone) {
    QPalette p = w->palette();
    const QPalette inherited = w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette(w);
    bool changed = false;
    // A disabled text keeps the disabled colour: it reads as a control that does nothing now.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const TToneRole& r : ToneRoles) {
            const QColor want = tone == ttPlain ? inherited.color(group, r.Text)
                                                : ToneColour(tone, p.color(group, r.Background));
            if (p.color(group, r.Text) == want) continue;
            p.setColor(group, r.Text, want);
            changed = true;
        }
    if (changed) w->setPalette(p);
    return changed;
}

// Follows a palette that changes under a toned text (the desktop's scheme, a parent's colours).
class TToneKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // (Its own change comes back here once, and then finds nothing to change.)
            ApplyTone(w, TextToneOf(w));
        }
        return false;
    }
};

TToneKeeper* Keeper() {
    static QPointer<TToneKeeper> keeper;
    if (!keeper) keeper = new TToneKeeper(QCoreApplication::instance());
    return keeper;
}
} // namespace

QColor ToneColour(TTextTone tone, const QColor& background) {
    return ToneColour(tone, {background});
}

QColor ToneColour(TTextTone tone, std::initializer_list<QColor> backgrounds) {
    const TToneLook look = LookOf(tone);
    if (look.Ratio <= 0 || backgrounds.size() == 0) return QColor();
    // Against the background it stands out from least; the others, on the same side, then hold too.
    TColor c = look.Colour;
    for (int round = 0; round < 2; ++round) {
        const QColor* weakest =
            std::min_element(backgrounds.begin(), backgrounds.end(), [c](const QColor& a, const QColor& b) {
                return ContrastRatio(c, TColorOf(a)) < ContrastRatio(c, TColorOf(b));
            });
        if (ContrastRatio(c, TColorOf(*weakest)) >= look.Ratio) break;
        c = EnsureContrast(c, TColorOf(*weakest), look.Ratio);
    }
    return QColorOf(c);
}

QColor ItemToneColour(TTextTone tone, const QWidget* view) {
    const QPalette& p = view->palette();
    return ToneColour(tone, {p.color(QPalette::Base), p.color(QPalette::AlternateBase)});
}

void SetTextTone(QWidget* widget, TTextTone tone) {
    if (!widget) return;
    const bool kept = widget->property(ToneProperty).isValid();
    if (!kept && tone == ttPlain) return;
    widget->setProperty(ToneProperty, int(tone));
    if (!kept) widget->installEventFilter(Keeper());
    ApplyTone(widget, tone);
}

void ShowColourSwatch(QAbstractButton* button, TColor colour) {
    const TColor c = colour & 0xFFFFFF;
    const bool white = ContrastRatio(c, 0xFFFFFF) > ContrastRatio(c, 0);
    button->setText(QString::fromStdString(ColorToHex(c)));
    button->setStyleSheet(QString::fromStdString("background-color: " + ColorToHex(c) +
                                                 "; color: " + (white ? "#ffffff" : "#000000")));
}

TTextTone TextToneOf(const QWidget* widget) {
    const QVariant v = widget ? widget->property(ToneProperty) : QVariant();
    return v.isValid() ? TTextTone(v.toInt()) : ttPlain;
}
