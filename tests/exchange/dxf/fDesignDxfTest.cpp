/*
 * Runs the design DXF export form and its dialog function without a user, on two in-memory maps:
 * one with the "eing" export format, one with the design profile. The tests follow the maps from
 * the default ticks through the user's changes to the FH and GEOD lists handed back, and check
 * when the form refuses to close. Modal windows are answered from a queue, so an answer has to be
 * queued before the call that opens the window.
 */
#include "exchange/dxf/fDesignDxf.h"

#include "model/uMapDoc.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Maps points at the struct's own members, so it must outlive the form that is given them. Declare
// it before the form too: the constructor sets up the application that Qt widgets need.
struct TTwoMaps {
    TMapDoc Eing, Design;
    std::vector<TMapDoc*> Maps;
    TTwoMaps() {
        EnsureTestApplication();
        Eing.NewFromTemplate(nullptr);
        Eing.Name = "fh";
        Eing.Template->exportFormat = "eing";
        Design.NewFromTemplate(nullptr);
        Design.Name = "geod";
        Design.Template->profile = "Tervezesi";
        Maps = {&Eing, &Design};
    }
};

// Answers the next message box with OK and keeps its text.
std::string* AnswerWarning() {
    // Static, so the returned pointer outlives the call and the queued lambda can write to it
    // later; the next call clears it.
    static std::string text;
    text.clear();
    QueueModalAnswer([](QDialog& d) {
        if (auto* box = dynamic_cast<QMessageBox*>(&d)) text = box->text().toStdString();
        return int(mrOK);
    });
    return &text;
}

} // namespace

TEST(DesignDxfForm, TicksColourAndScale) {
    TestSettingsFolder settings;
    TTwoMaps m;
    ASSERT_TRUE(IsDesignProfile(&m.Design));
    ASSERT_FALSE(IsDesignProfile(&m.Eing));
    TDesignDxfForm form;
    form.SetMaps(m.Maps);
    // Rows follow the order of Maps in both lists: row 0 is Eing, row 1 is Design.
    EXPECT_EQ(form.clbFh->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form.clbGeod->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(form.clbGeod->item(0)->checkState(), Qt::Unchecked);
    // ticking the FH map in the GEOD list unticks it in the FH list
    form.clbGeod->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(form.clbFh->item(0)->checkState(), Qt::Unchecked);
    std::vector<TMapDoc*> fh, geod;
    form.SelectedMaps(fh, geod);
    EXPECT_TRUE(fh.empty());
    EXPECT_EQ(geod, (std::vector<TMapDoc*>{&m.Eing, &m.Design}));

    EXPECT_EQ(form.lblAci->text().toStdString(), "ACI 8 (AutoCAD színszám)");
    EXPECT_TRUE(form.rbFhLayer->isChecked());
    // Red sits in the low byte: ACI 1 is red, while 0x0000FF read as RGB would be blue.
    form.SetFhColor(0x0000FF, form.cbtnFhColor);
    EXPECT_EQ(form.lblAci->text().toStdString(), "ACI 1 (AutoCAD színszám)");
    EXPECT_TRUE(form.rbFhSingle->isChecked());

    EXPECT_FALSE(form.edPtScale->isEnabled());
    form.rbPtCustom->setChecked(true);
    EXPECT_TRUE(form.edPtScale->isEnabled());
    struct {
        const char* text;
        bool ok;
    } cases[] = {{"0,2", true}, {" 0.5 ", true}, {"0", false}, {"abc", false}, {"-1", false}};
    for (const auto& c : cases) {
        form.edPtScale->setText(c.text);
        std::string* warning = c.ok ? nullptr : AnswerWarning();
        EXPECT_EQ(form.FormCloseQuery(), c.ok) << c.text;
        if (warning != nullptr) {
            EXPECT_EQ(*warning, "A pontblokkok léptéke pozitív szám legyen (pl. 0.1).");
        }
    }
    // Zero left means each of the three refused texts opened exactly one box.
    EXPECT_EQ(PendingModalAnswers(), 0);
    // The loop left "-1" in the field.
    form.edPtScale->setText("0,2");
    form.StoreSettings();
    EXPECT_DOUBLE_EQ(AppSettings.DesignDxf.ptScale, 0.2);
    EXPECT_TRUE(AppSettings.DesignDxf.ptScaleCustom);
    EXPECT_TRUE(AppSettings.DesignDxf.fhSingleColor);
}

TEST(DesignDxfForm, NothingTickedIsRefused) {
    TestSettingsFolder settings;
    TTwoMaps m;
    TDesignDxfForm form;
    form.SetMaps(m.Maps);
    form.clbFh->item(0)->setCheckState(Qt::Unchecked);
    form.clbGeod->item(1)->setCheckState(Qt::Unchecked);
    std::string* warning = AnswerWarning();
    EXPECT_FALSE(form.FormCloseQuery());
    EXPECT_EQ(*warning, "Válasszon FH vagy GEOD térképet.");
}

TEST(DesignDxfForm, SilentAndCancelled) {
    TestSettingsFolder settings;
    TTwoMaps m;
    std::vector<TMapDoc*> fh, geod;
    EXPECT_TRUE(ExecuteDesignDxfDialog(nullptr, m.Maps, fh, geod, true));
    EXPECT_EQ(fh, std::vector<TMapDoc*>{&m.Eing});
    EXPECT_EQ(geod, std::vector<TMapDoc*>{&m.Design});

    TMapDoc plain;
    plain.NewFromTemplate(nullptr);
    // Both lists still hold the maps of the call before, so this also shows that they are emptied.
    EXPECT_TRUE(ExecuteDesignDxfDialog(nullptr, {&plain}, fh, geod, true));
    EXPECT_TRUE(fh.empty() && geod.empty());

    QueueModalAnswer(mrCancel);
    EXPECT_FALSE(ExecuteDesignDxfDialog(nullptr, m.Maps, fh, geod, false));
    EXPECT_TRUE(fh.empty() && geod.empty());
}
