#include "ui/uTextTone.h"

#include "model/uColorContrast.h"
#include "support/TestQtApp.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
TColor TColorOf(const QColor& c) {
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

double Contrast(const QColor& a, const QColor& b) {
    return ContrastRatio(TColorOf(a), TColorOf(b));
}

// The windows of light desktops and of dark ones: Fusion's, Windows', the program's dark scheme,
// Breeze Dark's, Adwaita dark's.
const QColor Light[] = {QColor(239, 239, 239), QColor(240, 240, 240), Qt::white};
const QColor Dark[] = {QColor(45, 45, 48), QColor(49, 54, 59), QColor(53, 53, 53), QColor(30, 30, 30)};

struct TToneCase {
    TTextTone Tone;
    QColor Designed;
    double Ratio;
};
const TToneCase Tones[] = {{ttWarning, QColor(128, 0, 0), 3.0},
                           {ttError, QColor(255, 0, 0), 3.0},
                           {ttGood, QColor(0, 128, 0), 3.0},
                           {ttHint, QColor(0x6D, 0x6D, 0x6D), 4.5}};
} // namespace

// Each tone keeps its contrast on every window; on a light one a warning stays maroon, an error red,
// as the windows were designed; on a dark one they turn light, of the same hue.
TEST(TextTone, EveryToneReadsOnLightAndDarkWindows) {
    for (const TToneCase& t : Tones) {
        for (const QColor& back : Light) {
            const QColor c = ToneColour(t.Tone, back);
            EXPECT_GE(Contrast(c, back), t.Ratio) << t.Tone << " on " << back.name().toStdString();
            if (t.Tone != ttHint) {
                EXPECT_EQ(c, t.Designed) << t.Tone << " on " << back.name().toStdString();
            }
        }
        for (const QColor& back : Dark) {
            const QColor c = ToneColour(t.Tone, back);
            EXPECT_GE(Contrast(c, back), t.Ratio) << t.Tone << " on " << back.name().toStdString();
            EXPECT_GT(c.lightness(), back.lightness()) << t.Tone << " on " << back.name().toStdString();
            if (t.Tone != ttHint) {
                EXPECT_NEAR(c.hslHue(), t.Designed.hslHue(), 3) << t.Tone;
            }
        }
        // A list's rows and their alternate colour both.
        const QColor both = ToneColour(t.Tone, {QColor(30, 30, 30), QColor(53, 53, 53)});
        EXPECT_GE(Contrast(both, QColor(53, 53, 53)), t.Ratio) << t.Tone;
        EXPECT_GE(Contrast(both, QColor(30, 30, 30)), t.Ratio) << t.Tone;
    }
    EXPECT_FALSE(ToneColour(ttPlain, Qt::white).isValid());
}

// A toned label follows its window's colours when the desktop switches its scheme, and plain again
// takes the text colour it inherits; a box is toned on its base.
TEST(TextTone, AToneFollowsThePaletteItStandsOn) {
    EnsureTestApplication();
    QWidget window;
    QPalette light = window.palette();
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Base, Qt::white);
    window.setPalette(light);
    auto* label = new QLabel("Figyelem", &window);
    auto* box = new QLineEdit("1000", &window);
    SetTextTone(label, ttWarning);
    SetTextTone(box, ttError);
    EXPECT_EQ(TextToneOf(label), ttWarning);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 0, 0));

    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    window.setPalette(dark);
    EXPECT_GE(Contrast(label->palette().color(QPalette::WindowText), QColor(45, 45, 48)), 3.0);
    EXPECT_GE(Contrast(box->palette().color(QPalette::Text), QColor(30, 30, 30)), 3.0);
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(45, 45, 48));

    SetTextTone(label, ttPlain);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(230, 230, 230));
    window.setPalette(light);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Qt::black);
    // A disabled text keeps the disabled colour of its palette.
    SetTextTone(label, ttWarning);
    EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText),
              light.color(QPalette::Disabled, QPalette::WindowText));
}
