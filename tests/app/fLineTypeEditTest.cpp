/*
 * Drives the line type editor through its own widgets and checks, after each input, the edited
 * copy in FLineType, the list rows and the info label. The fixture gives each test a template with
 * one symbol and a line type made of a dash and a gap, then loads both into the form. Three tests
 * edit that form directly, while the one about OK and Cancel opens its own dialog through
 * EditLineType. The last test leaves the form alone and compares rendered preview pixels.
 */
#include "app/fLineTypeEdit.h"

#include "app/TemplateDialogUtil.h"
#include "render/uLineDeco.h"
#include "support/TestQtApp.h"
#include "ui/uRadioGroup.h"
#include "ui/uSymbolField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace {
class LineTypeEditTest : public ::testing::Test {
protected:
    // Form is a widget held by value, so the application must exist before the fixture object is
    // constructed. SetUp would be too late for that.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        Tmpl.SetDefaults();
        auto s = std::make_unique<TSymbol>();
        s->id = "kor";
        s->code = "12";
        s->name = "Kör";
        TSymElem c;
        c.kind = seCircle;
        c.r = 1;
        s->Elems.push_back(c);
        Tmpl.Symbols.push_back(std::move(s));
        // The template goes in before the line type, so that the symbol "kor" is already known
        // when the form loads.
        Form.SetTemplate(&Tmpl);
        Line.id = "kerites";
        Line.description = "Kerítés";
        // Positive numbers are dashes and negative ones gaps: "2 -1" gives a 2 mm dash and a 1 mm
        // gap.
        ParseLineTypeDef(Line, "2 -1");
        Form.LoadLineType(Line);
    }
    // An answer still queued here means that an expected dialog or message box did not open.
    void TearDown() override { EXPECT_EQ(PendingModalAnswers(), 0); }
    std::string Info() const { return Form.lblInfo->text().toStdString(); }
    static void Type(QLineEdit* e, const char* text) { e->setText(QString::fromUtf8(text)); }
    std::string ItemText(QListWidget* l, int i) const { return l->item(i)->text().toStdString(); }

    // Declared before Form, so it is destroyed after Form, which holds a pointer to it.
    TTemplate Tmpl;
    TLineType Line;
    TLineTypeEditForm Form;
};

TEST_F(LineTypeEditTest, ParallelsAlternateAndAZeroDistanceBlocksOk) {
    Form.ParAdd();
    Form.ParAdd();
    Form.ParAdd();
    EXPECT_EQ(Form.FLineType->Parallels, (std::vector<double>{1, -1, 1}));
    // Typing edits the selected row, here the third one just added: 1 becomes 2.5, with a decimal
    // comma accepted. The next ParAdd repeats that distance on the other side, giving -2.5.
    Type(Form.edParDist, "2,5");
    Form.ParAdd();
    EXPECT_EQ(Form.FLineType->Parallels.back(), -2.5);
    EXPECT_EQ(ItemText(Form.gPar, 3), "2.5 mm jobbra (poligonon kifelé)");
    EXPECT_EQ(ItemText(Form.gPar, 0), "1 mm balra (poligonon befelé)");

    Form.gPar->setCurrentRow(0);
    // Unparsable text leaves the stored distance at 1. An emptied box, tested next, is stored as 0
    // instead, and that value then blocks OK.
    Type(Form.edParDist, "x");
    EXPECT_EQ(Info(), "Hibás távolság.");
    EXPECT_EQ(Form.FLineType->Parallels[0], 1);
    Type(Form.edParDist, "");
    EXPECT_EQ(Form.FLineType->Parallels[0], 0);
    EXPECT_EQ(ItemText(Form.gPar, 0), "0 mm (nem rajzolódik)");
    EXPECT_EQ(Info(), "A párhuzamos vonalak 1. sora: a távolság nem lehet 0.");
    std::vector<std::string> errors;
    // Queued before OkClick, because the message box opens and has to be answered inside that
    // call.
    QueueMessage(errors);
    Form.OkClick();
    EXPECT_EQ(errors, (std::vector<std::string>{"A párhuzamos vonalak 1. sora: a távolság nem lehet 0."}));
    EXPECT_NE(Form.result(), QDialog::Accepted);
}

TEST_F(LineTypeEditTest, PatternDetailsAreReadAndCheckedOneByOne) {
    ASSERT_EQ(Form.gPat->count(), 2);
    EXPECT_EQ(ItemText(Form.gPat, 0), "Vonal  2 mm");
    EXPECT_EQ(ItemText(Form.gPat, 1), "Hézag  1 mm");
    Form.gPat->setCurrentRow(0);
    // A refused length changes the message but not the element, which keeps its 2 mm until "1,5"
    // arrives.
    Type(Form.edPatLen, "0");
    EXPECT_EQ(Info(), "A hossz pozitív szám legyen.");
    EXPECT_EQ(Form.FLineType->Elems[0].l, 2);
    Type(Form.edPatLen, "1,5");
    EXPECT_EQ(Form.FLineType->Elems[0].l, 1.5);
    EXPECT_EQ(Info(), "");

    Form.PatAdd();
    EXPECT_EQ(Form.FLineType->Elems.back(), (TLtElem{ltDash, 2, "", 2, 0, 0, "", 1, 0}));
    // The combo's item order follows the kind enum, so the enum value serves directly as the
    // index.
    Form.cbPatKind->setCurrentIndex(ltSym);
    EXPECT_EQ(Form.FLineType->Elems.back().kind, ltSym);
    EXPECT_TRUE(Form.edPatSym->isEnabled());
    EXPECT_FALSE(Form.edPatLen->isEnabled());
    EXPECT_EQ(Info(), "A minta 3. eleme: válasszon jelkulcsot.");
    SetSymbolFieldValue(Form.edPatSym, Tmpl.SymbolById("kor"), true);
    EXPECT_EQ(Form.FLineType->Elems.back().id, "kor");
    EXPECT_EQ(Info(), "");
    Type(Form.edPatDX, "1");
    Type(Form.edPatWidth, "-1");
    EXPECT_EQ(Info(), "Hibás vonalvastagság.");
    EXPECT_EQ(ItemText(Form.gPat, 2), "Jelkulcs  12 – Kör, lépték 1, eltolás 1 / 0 mm");

    Form.cbPatKind->setCurrentIndex(ltText);
    EXPECT_EQ(Form.lblPatSize->text().toStdString(), "Betűmagasság (mm):");
    Type(Form.edPatText, "V");
    // The size box still holds the scale, which becomes the text height.
    EXPECT_EQ(ItemText(Form.gPat, 2), "Felirat  „V”, 1 mm, eltolás 1 / 0 mm");
    // The new element moves from index 2 to 1 and the selection follows it. Deleting it lets the
    // gap slide back into index 1, where the selection stays.
    Form.PatUp();
    EXPECT_EQ(Form.gPat->currentRow(), 1);
    EXPECT_EQ(Form.FLineType->Elems[1].kind, ltText);
    Form.PatDel();
    EXPECT_EQ(Form.gPat->currentRow(), 1);
    ASSERT_EQ(Form.FLineType->Elems.size(), 2u);
    EXPECT_EQ(Form.FLineType->Elems[1].kind, ltGap);
    EXPECT_EQ(Form.edText->text().toStdString(), FormatLineTypeDef(*Form.FLineType));
}

TEST_F(LineTypeEditTest, DecorationsKeepTheirPlaceKindAndDirection) {
    Form.DecoAdd();
    // This reference is used to the end of the test, so no second decoration may be added: growing
    // the vector could leave it dangling.
    const TLtDeco& d = Form.FLineType->Decos[0];
    EXPECT_EQ(d.at, ldaVertices);
    EXPECT_EQ(Info(), "Az elhelyezett elemek 1. sora: válasszon jelkulcsot.");
    EXPECT_EQ(Form.cbDecoDir->itemText(0).toStdString(), "előre (a következő pont felé)");

    // Switching the kind also resets the size to that kind's default: 2 for a text, 1 for a
    // symbol.
    Form.rgDecoKind->SetItemIndex(1);
    EXPECT_TRUE(d.isText);
    EXPECT_EQ(d.size, 2);
    EXPECT_EQ(Form.edDecoSize->text().toStdString(), "2");
    Form.rgDecoKind->SetItemIndex(0);
    EXPECT_EQ(d.size, 1);

    struct Case {
        int item;
        // The combo's item order is mapped to the enum explicitly here. Item 0 comes last, so
        // selecting item 7 again after the loop is a real index change.
        TLtDecoAt at;
    } cases[] = {{5, ldaInner}, {6, ldaSegMid}, {7, ldaSegEnds}, {0, ldaStart}};
    for (const Case& c : cases) {
        Form.cbDecoAt->setCurrentIndex(c.item);
        EXPECT_EQ(d.at, c.at) << c.item;
    }
    Form.cbDecoAt->setCurrentIndex(7);
    EXPECT_EQ(Form.cbDecoDir->itemText(0).toStdString(), "a szakasz felé (befelé)");
    EXPECT_EQ(Form.cbDecoDir->itemText(1).toStdString(), "kifelé (a szakasztól el)");
    Form.rgDecoKind->SetItemIndex(1);
    Type(Form.edDecoText, "K");
    EXPECT_TRUE(
        QString::fromStdString(ItemText(Form.gDeco, 0)).endsWith(QString::fromUtf8("a szakasz felé")));
    // The backward direction replaces the closing "a szakasz felé" of the row with "kifelé", and
    // the gap flag appends its own phrase after it.
    Form.cbDecoDir->setCurrentIndex(1);
    Form.chkDecoGap->setChecked(true);
    EXPECT_TRUE(d.back && d.gap);
    EXPECT_EQ(ItemText(Form.gDeco, 0),
              "Felirat „K” – minden szakasz mindkét vége (a szakasz felé), kifelé, megszakítja a vonalat");
    Type(Form.edDecoSize, "0");
    EXPECT_EQ(Info(), "Hibás lépték / betűmagasság.");
    EXPECT_EQ(d.size, 2);
}

TEST_F(LineTypeEditTest, EditLineTypeChangesTheCallersLineTypeOnlyOnOk) {
    const TLineType before = [&] {
        TLineType c;
        c.Assign(Line);
        return c;
    }();
    std::vector<std::string> errors;
    // Queues the edit as the dialog's answer, then opens the dialog. The answer is taken from the
    // form's own result, so an OK that the form refuses comes back as a cancel. With refused set,
    // the error box is queued second, since it opens while the dialog is being answered.
    auto run = [&](const std::function<void(TLineTypeEditForm&)>& edit, bool ok, bool refused = false) {
        QueueModalAnswer([edit, ok](QDialog& dlg) {
            auto& f = static_cast<TLineTypeEditForm&>(dlg);
            edit(f);
            if (ok) f.OkClick();
            return f.result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
        });
        if (refused) QueueMessage(errors);
        return EditLineType(&Tmpl, Line);
    };
    auto edit = [](TLineTypeEditForm& f) {
        f.edId->setText("  uj  ");
        f.edDesc->setText(" Új vonal");
        f.ParAdd();
        f.DecoAdd();
        // Without a symbol the new decoration would be incomplete and OK would be refused.
        SetSymbolFieldValue(f.edDecoSym, f.FTemplate->SymbolById("kor"), true);
    };
    EXPECT_FALSE(run(edit, false));
    EXPECT_EQ(FormatLineTypeDef(Line), FormatLineTypeDef(before));
    EXPECT_EQ(Line.id, "kerites");

    EXPECT_FALSE(run([](TLineTypeEditForm& f) { f.edId->setText("   "); }, true, true));
    EXPECT_EQ(errors, (std::vector<std::string>{"Az azonosító nem lehet üres."}));

    std::string shown;
    EXPECT_TRUE(run(
        [&](TLineTypeEditForm& f) {
            edit(f);
            // Captured while the dialog is open, to compare its definition text with what the
            // caller receives.
            shown = f.edText->text().toStdString();
        },
        true));
    // The identifier is trimmed, but the description keeps its leading space.
    EXPECT_EQ(Line.id, "uj");
    EXPECT_EQ(Line.description, " Új vonal");
    EXPECT_EQ(shown, FormatLineTypeDef(Line));
    TLineType back;
    ParseLineTypeDef(back, shown);
    EXPECT_EQ(back.Elems, Line.Elems);
    EXPECT_EQ(back.Decos, Line.Decos);
    EXPECT_EQ(back.Parallels, Line.Parallels);
}

// Looks at three pixels in one column, which tolerates a line drawn one pixel off. The mask drops
// alpha. The caller must keep y at least one pixel away from the top and bottom edges.
bool BlackNear(const QImage& img, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        if ((img.pixel(x, y + dy) & 0xFFFFFF) == 0) return true;
    return false;
}

QImage Preview(TTemplate& t, const TLineType& lt) {
    QImage img(300, 150, QImage::Format_ARGB32);
    // Red is neither the background nor the line colour, so a pixel the preview failed to paint
    // would show.
    img.fill(Qt::red);
    QPainter p(&img);
    DrawLineTypePreview(p, img.width(), img.height(), &t, &lt);
    return img;
}

TEST_F(LineTypeEditTest, PreviewDrawsTheEditedLineAndLeavesTheTemplateAlone) {
    TLineType solid;
    solid.id = "x";
    const QImage plain = Preview(Tmpl, solid);
    // The sample line's middle segment runs at 0.7 H from the bottom: y = 0.3 * 150 = 45 pixels.
    EXPECT_TRUE(BlackNear(plain, 150, 45));
    EXPECT_EQ(plain.pixel(150, 100) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(plain.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);

    TLineType dashed;
    ParseLineTypeDef(dashed, "2 -2");
    EXPECT_NE(Preview(Tmpl, dashed), plain);

    auto decoy = std::make_unique<TLineType>();
    // A line type already in the template under this id must not be drawn in place of the one
    // passed in, nor be altered or removed.
    decoy->id = "előnézet";
    ParseLineTypeDef(*decoy, "1 -5 P(3) P(-3)");
    Tmpl.LineTypes.push_back(std::move(decoy));
    const std::string before = TemplateToXmlText(Tmpl);
    EXPECT_EQ(Preview(Tmpl, solid), plain);
    EXPECT_EQ(TemplateToXmlText(Tmpl), before);

    QImage none(20, 20, QImage::Format_ARGB32);
    none.fill(Qt::red);
    QPainter p(&none);
    // With no template the background is still painted: the red pixel turns white.
    DrawLineTypePreview(p, 20, 20, nullptr, &solid);
    p.end();
    EXPECT_EQ(none.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}
} // namespace
