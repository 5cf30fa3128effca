#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "model/DocBuilder.h"
#include "parcel/fPolyCut.h"
#include "platform/uDialogChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class MainPolyCutTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        DialogChoices() = TDialogChoices();
        auto m = std::make_unique<TMapDoc>();
        m->Name = "vagas";
        Map = m.get();
        // The area commands belong to the cadastral (E-ING) templates.
        Map->Template->exportFormat = "eing";
        TDocBuilder b{*Map};
        for (const char* name : {"FOLDRESZLETEK", "EPULETEK"}) {
            TTableDef& t = b.Table(name);
            for (const char* f : {"GEOBJ_ID", "HRSZ", "FELIRAT"}) TDocBuilder::Field(t, f);
        }
        b.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        b.Layer(24, "EPULETEK").geometry = lgPolygon;
        b.Layer(106, "").geometry = lgLine;
        b.Layer(1, "").geometry = lgPoint;
        Map->Template->Layers[0]->name = "Földrészletek";
        Map->Template->Layers[2]->name = "Vágóvonalak";
        P11 = Parcel(b, 0, "11");
        P12 = Parcel(b, 10, "12");
        Line = b.Poly(okPolyline, {{{15, -2}, {15, -1}, {15, 11}}}, 106);
        Open(std::move(m));
        Form->SetActiveMap(Map);
        Map->ActiveLayer = 1;
    }
    TPolyEnt* Parcel(TDocBuilder& b, double x0, const char* hrsz) {
        TPolyEnt* p = b.Poly(okPolygon, {{{x0, 0}, {x0 + 10, 0}, {x0 + 10, 10}, {x0, 10}}}, 20);
        p->SetAttrValue("HRSZ", hrsz);
        return p;
    }
    // Answers the dialog: check runs on the prepared form and gives the modal result.
    void AnswerForm(std::function<int(TPolyCutForm&)> check) {
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<TPolyCutForm*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
    }
    static std::string Info(TPolyCutForm& f) { return f.lblInfo->text().toStdString(); }
    static QColor InfoColour(TPolyCutForm& f) { return f.lblInfo->palette().color(QPalette::WindowText); }

    TMapDoc* Map = nullptr;
    TPolyEnt* P11 = nullptr;
    TPolyEnt* P12 = nullptr;
    TPolyEnt* Line = nullptr;
};

TEST_F(MainPolyCutTest, SelectionChoosesTheLayersAndTheCutIsOneUndoStep) {
    P11->SetSelected(true);
    P12->SetSelected(true);
    Line->SetSelected(true);
    const size_t before = Map->Objects.size();
    const std::string status = Form->StatusPanelText(3);
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(f.cbSubj->currentData().toInt(), 20);
        EXPECT_EQ(f.cbCut->currentData().toInt(), 106);
        EXPECT_TRUE(f.chkSubjSel->isChecked());
        EXPECT_TRUE(f.chkCutSel->isChecked());
        EXPECT_EQ(f.chkSubjSel->text().toStdString(), "csak a kijelöltek (2)");
        EXPECT_EQ(f.chkCutSel->text().toStdString(), "csak a kijelöltek (1)");
        EXPECT_TRUE(f.Valid);
        EXPECT_EQ(Info(f).rfind("1 poligon kettévágva: 2 rész, 0 lefedő darab;", 0), 0u) << Info(f);
        EXPECT_FALSE(f.chkDeletePts->isEnabled());
        f.chkDeleteCut->setChecked(true);
        EXPECT_TRUE(f.chkDeletePts->isEnabled());
        f.chkDeletePts->setChecked(true);
        return int(mrOK);
    });
    Trigger("acToolAreaPolyCut");
    EXPECT_EQ(Form->StatusPanelText(3).rfind("Poligonok vágása: 1 poligon -> 2 rész", 0), 0u)
        << Form->StatusPanelText(3);
    const std::string tail = "; 1 vágó vonallánc, 3 töréspont törölve.";
    const std::string text = Form->StatusPanelText(3);
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_NE(text, status);
    EXPECT_EQ(Map->UndoCaption(), "Poligonok vágása vonallánccal");
    EXPECT_TRUE(DialogChoices().PolyCutDeleteLines);
    Map->Undo();
    EXPECT_EQ(Map->Objects.size(), before);
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainPolyCutTest, ToleranceAndOnlyEnteredMessages) {
    AnswerForm([](TPolyCutForm& f) {
        for (const char* bad : {"0", "1.5", "szoveg"}) {
            f.edTol->setText(bad);
            EXPECT_EQ(Info(f), "Hibás tűrés (m, 0 és 1 között).") << bad;
            EXPECT_EQ(InfoColour(f), QColor(Qt::red)) << bad;
            EXPECT_FALSE(f.btnOK->isEnabled()) << bad;
        }
        f.edTol->setText("1");
        EXPECT_TRUE(f.btnOK->isEnabled()) << Info(f);
        f.edTol->setText("0,001");
        EXPECT_TRUE(f.btnOK->isEnabled());
        return int(mrCancel);
    });
    Trigger("acToolAreaPolyCut");
    EXPECT_FALSE(Map->CanUndo());

    // A line that only enters parcel 11.
    Line->Rings[0] = {TDocBuilder{*Map}.Point(5, -1)->Id, TDocBuilder{*Map}.Point(5, 4)->Id};
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(Info(f),
                  "Nincs kettévágott poligon (a vágó vonalláncnak a poligont teljesen át kell metszenie). "
                  "1 poligonba a vonal csak belemetsz.");
        return int(mrOK); // a disabled OK executes nothing
    });
    Trigger("acToolAreaPolyCut");
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainPolyCutTest, TypedStartAndItsOverride) {
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(f.Plan.Series.size(), 1u);
        if (f.Plan.Series.size() != 1) return int(mrCancel);
        EXPECT_EQ(f.gridSeries->item(0, 2)->text().toStdString(), "12/1");
        f.gridSeries->item(0, 2)->setText("12/x");
        EXPECT_EQ(Info(f), "Hibás kezdő helyrajzi szám (12 sorozat): a / utáni rész pozitív egész legyen.");
        EXPECT_EQ(f.Overrides, TCutOverrides{"12=12/x"});
        f.gridSeries->item(0, 2)->setText("12/1");
        EXPECT_TRUE(f.Overrides.empty());
        EXPECT_TRUE(f.Valid);
        return int(mrCancel);
    });
    Trigger("acToolAreaPolyCut");
}

TEST_F(MainPolyCutTest, CrossedBuildingAsksAndNoReturnsToTheDialog) {
    TDocBuilder b{*Map};
    TPolyEnt* house = b.Poly(okPolygon, {{{14, 2}, {17, 2}, {17, 4}, {14, 4}}}, 24);
    house->SetAttrValue("HRSZ", "12");
    house->SetAttrValue("FELIRAT", "Lakóház");
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(InfoColour(f), QColor(128, 0, 0));
        EXPECT_NE(Info(f).find("Figyelem: A vágóvonal 1 épületet metsz (Lakóház)!"), std::string::npos)
            << Info(f);
        f.edTol->setText("0.002");
        return int(mrOK);
    });
    std::string question;
    AnswerButton("&Nem", &question);
    AnswerForm([](TPolyCutForm& f) {
        EXPECT_EQ(f.edTol->text().toStdString(), "0.002");
        return int(mrCancel);
    });
    Trigger("acToolAreaPolyCut");
    EXPECT_NE(question.find("\n\nFolytatja a vágást?"), std::string::npos) << question;
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(DialogChoices().PolyCutTolerance, "0.001");
}

TEST_F(MainPolyCutTest, PreviewMarksLieInTheVisibleMap) {
    Form->FViewport->Center = TPt{15, 5};
    Form->FViewport->SetScale(100);
    AnswerForm([this](TPolyCutForm& f) {
        const TEditTools& tools = *Form->FTools;
        const TBBox view = Form->FViewport->VisibleRect();
        for (TPt p : tools.GuidePoints)
            EXPECT_TRUE(p.X >= view.MinX && p.X <= view.MaxX && p.Y >= view.MinY && p.Y <= view.MaxY);
        EXPECT_EQ(tools.GuideLabels.size(), 2u);
        if (tools.GuideLabels.size() == 2) {
            EXPECT_EQ(tools.GuideLabels[0], "1. 12/1  50 m²");
            EXPECT_EQ(tools.GuideLabels[1], "2. 12/2  50 m²");
        }
        // One solid cut segment and the thin arrow between the two marks.
        EXPECT_EQ(tools.GuideSegments.size(), 2u);
        if (tools.GuideSegments.size() == 2) {
            EXPECT_FALSE(tools.GuideSegments[0].Thin);
            EXPECT_TRUE(tools.GuideSegments[1].Thin && tools.GuideSegments[1].Arrow);
        }
        EXPECT_TRUE(f.Valid);
        return int(mrCancel);
    });
    Trigger("acToolAreaPolyCut");
    EXPECT_TRUE(Form->FTools->GuideLabels.empty());
}

} // namespace
