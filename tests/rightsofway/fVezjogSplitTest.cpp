/*
 * Drives the zone-splitting dialog against a small map and checks what it offers, previews,
 * accepts and stores. The fixture lays one zone strip over three parcels and lets it reach just 3
 * cm into the last, so the preview has a piece to drop. Some tests open the dialog through
 * ShowVezjogSplitDialog with a queued answer that plays the user; others build the form and call
 * LoadOptions directly. Accepted options travel as text through the global AppSettings, which is
 * why SetUp empties that text first.
 */
#include "rightsofway/fVezjogSplit.h"

#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"
#include "support/DocBuilder.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class VezjogSplitDialog : public ::testing::Test {
protected:
    // Qt widgets need an application object before the first of them is built.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // An answer left in the queue by an earlier test would otherwise answer this test's
        // dialog.
        ClearModalAnswers();
        AppSettings.Vezjog.felosztas.clear();
        TDocBuilder::Field(B.Table("BIZTONSAGI_OVEZET"), "FELIRAT");
        B.Layer(108).geometry = lgLine;
        B.Layer(22, "BIZTONSAGI_OVEZET").geometry = lgPolygon;
        // A polygon layer like 22 but with nothing drawn on it: the zone list offers it, yet it
        // meets no parcel.
        B.Layer(23, "BIZTONSAGI_OVEZET").geometry = lgPolygon;
        B.Layer(109).geometry = lgPolygon;
        // The fifth layer added. The last test erases it by that position, so a change of order
        // here must be followed there.
        B.Layer(107);
        B.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        auto sym = std::make_unique<TSymbol>();
        sym->id = "S1017";
        sym->code = "1017";
        Doc.Template->Symbols.push_back(std::move(sym));
        // The strip cuts the parcels into pieces of 1000, 999.7 and (200 - 199.97) × 10 = 0.3
        // square metres; the last lies below the default minimum of 0.5.
        Rect(0, 0, 200, 10, 22);
        Rect(-10, -50, 100, 50, 20);
        Rect(100, -50, 199.97, 50, 20);
        Rect(199.97, -50, 300, 50, 20);
    }
    void Rect(double x0, double y0, double x1, double y1, int32_t layer) {
        B.Poly(okPolygon, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, layer);
    }
    static std::string Info(const TVezjogSplitForm& f) { return f.lblInfo->text().toStdString(); }

    TMapDoc Doc;
    // Must stay below Doc: members are built in the order of declaration, and the builder is bound
    // to the document.
    TDocBuilder B{Doc};
};

} // namespace

TEST_F(VezjogSplitDialog, EmptySettingsShowTheDefaultsAndOkStoresTheOptions) {
    const uint64_t before = Doc.ContentHash();
    // The lambda runs on the open dialog, so its expectations see the fields as filled from empty
    // settings.
    QueueModalAnswer([](QDialog& d) {
        auto& f = static_cast<TVezjogSplitForm&>(d);
        EXPECT_EQ(SelectedLayerOf(f.cbLine), 108);
        EXPECT_EQ(SelectedLayerOf(f.cbZone), 22);
        EXPECT_EQ(SelectedLayerOf(f.cbTrafo), 109);
        EXPECT_EQ(SelectedLayerOf(f.cbNumber), 107);
        EXPECT_EQ(SelectedLayerOf(f.cbLabel), 107);
        EXPECT_EQ(f.cbLine->findData(22), -1); // a polygon layer offers no route
        EXPECT_EQ(f.edMinArea->text().toStdString(), "0.5");
        EXPECT_EQ(f.edFlag->text().toStdString(), "10");
        EXPECT_TRUE(f.chkLineRenumber->isChecked());
        EXPECT_EQ(f.edLineNo->text().toStdString(), "201");
        EXPECT_EQ(f.edLineCode->text().toStdString(), "3336");
        EXPECT_TRUE(f.chkZoneRenumber->isChecked());
        EXPECT_EQ(f.edZoneNo->text().toStdString(), "301");
        EXPECT_EQ(f.edZoneCode->text().toStdString(), "5216");
        EXPECT_EQ(f.rgOrder->ItemIndex(), 0);
        EXPECT_EQ(Info(f),
                  "2 övezetdarab 2 földrészletben. A minimális területnél kisebb, elhagyott darab: 1.");
        // A decimal comma is accepted: 12,5 reaches the options as 12.5 and is stored with a dot.
        f.edFlag->setText("12,5");
        return mrOK;
    });
    TVjSplitOptions o;
    ASSERT_TRUE(ShowVezjogSplitDialog(&Doc, o));
    EXPECT_EQ(o.flag, 12.5);
    EXPECT_EQ(AppSettings.Vezjog.felosztas,
              "line=108;zone=22;trafo=109;number=107;label=107;minArea=0.5;lineRenumber=1;lineNo=201;"
              "lineCode=3336;zoneRenumber=1;zoneNo=301;zoneCode=5216;order=0;flag=12.5");
    // Choosing options must not touch the map; the hash would show any edit.
    EXPECT_EQ(Doc.ContentHash(), before);

    QueueModalAnswer([](QDialog& d) {
        auto& f = static_cast<TVezjogSplitForm&>(d);
        EXPECT_EQ(f.edFlag->text().toStdString(), "12.5"); // the stored options come back
        f.edFlag->setText("3");
        f.btnCancel->click();
        return mrCancel;
    });
    EXPECT_FALSE(ShowVezjogSplitDialog(&Doc, o));
    // Cancel leaves the text of the first run in place, although 3 was typed into the flag field.
    EXPECT_NE(AppSettings.Vezjog.felosztas.find("flag=12.5"), std::string::npos);
}

TEST_F(VezjogSplitDialog, ThePreviewRerunsOnlyForTheZoneLayerAndTheMinimumArea) {
    TVezjogSplitForm f;
    f.LoadOptions(&Doc, TVjSplitOptions{});
    EXPECT_EQ(f.PreviewRuns, 1);
    // These two fields have no say in which pieces arise, so the count stays at 1, even with an
    // empty line code.
    f.edFlag->setText("15");
    f.edLineCode->setText("");
    EXPECT_EQ(f.PreviewRuns, 1);
    // Without a minimum the 0.3 piece counts as well: 2 pieces become 3 and the sentence about
    // dropped pieces disappears.
    f.edMinArea->setText("0");
    EXPECT_EQ(f.PreviewRuns, 2);
    EXPECT_EQ(Info(f), "3 övezetdarab 3 földrészletben.");
    f.cbZone->setCurrentIndex(f.cbZone->findData(23));
    EXPECT_EQ(f.PreviewRuns, 3);
    EXPECT_EQ(Info(f), "A biztonsági övezet egyetlen földrészletet sem érint.");
    EXPECT_FALSE(f.btnOK->isEnabled());
}

TEST_F(VezjogSplitDialog, BadInputShowsItsMessageAndKeepsOkDisabled) {
    TVezjogSplitForm f;
    f.LoadOptions(&Doc, TVjSplitOptions{});
    // Area and flag length tell unreadable text from a number out of range; the start numbers give
    // one message for both 0 and abc.
    const struct {
        QLineEdit* Edit;
        const char* Text;
        const char* Message;
    } cases[] = {
        {f.edMinArea, "-1", "A minimális terület nem lehet negatív."},
        {f.edMinArea, "x", "Hibás szám: minimális terület"},
        {f.edFlag, "0", "A zászló hossza pozitív szám legyen."},
        {f.edFlag, "", "Hibás szám: a zászló hossza"},
        {f.edZoneNo, "0", "A kezdő pontszám pozitív egész szám legyen."},
        {f.edLineNo, "abc", "A kezdő pontszám pozitív egész szám legyen."},
    };
    for (const auto& k : cases) {
        const QString was = k.Edit->text();
        k.Edit->setText(QString::fromUtf8(k.Text));
        EXPECT_EQ(Info(f), k.Message);
        EXPECT_FALSE(f.btnOK->isEnabled()) << k.Text;
        // Putting the old text back shows that the error does not linger, and lets the next case
        // start from valid input.
        k.Edit->setText(was);
        EXPECT_TRUE(f.btnOK->isEnabled()) << k.Text;
    }

    // An unticked start number is read leniently and stored as its default.
    f.chkLineRenumber->click();
    EXPECT_FALSE(f.edLineNo->isEnabled());
    f.edLineNo->setText("abc");
    EXPECT_TRUE(f.btnOK->isEnabled());
    // The click alone stores the options, without a modal run, so the settings can be parsed back
    // at once.
    f.btnOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const TVjSplitOptions stored = ParseSplitOptions(AppSettings.Vezjog.felosztas);
    EXPECT_FALSE(stored.lineRenumber);
    EXPECT_EQ(stored.lineNo, 201);
}

TEST_F(VezjogSplitDialog, ATemplateWithoutTheNumberLayerDisablesOk) {
    // Index 4 is layer 107 in the order SetUp adds them; the assertion below catches a shift.
    Doc.Template->Layers.erase(Doc.Template->Layers.begin() + 4);
    ASSERT_EQ(Doc.Template->LayerByNo(107), nullptr);
    TVezjogSplitForm f;
    f.LoadOptions(&Doc, TVjSplitOptions{});
    EXPECT_EQ(SelectedLayerOf(f.cbNumber), -1);
    EXPECT_EQ(Info(f), "Nincs -1. réteg (földrészlet sorszám).");
    EXPECT_FALSE(f.btnOK->isEnabled());
    TVjSplitOptions o;
    // Even an OK answer must not get through while the number layer is missing.
    QueueModalAnswer(mrOK);
    EXPECT_FALSE(ShowVezjogSplitDialog(&Doc, o));
}
