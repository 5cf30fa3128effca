// The area division through the main window: the area-division tool picks the parcel on the map
// control, the dialog is answered through its own widgets, and the division is one undo step.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "construct/uLegalArea.h"
#include "model/uText.h"
#include "parcel/fAreaDivide.h"
#include "platform/uDialogChoices.h"
#include "support/AkFixture.h"
#include "support/CadastreMap.h"
#include "support/DocBuilder.h"
#include "support/LeadingNumber.h"
#include "ui/uRadioGroup.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Drives the division of a parcel from a click on the map to the dialog, the new polygons and the
// undo. SetUp builds one map of known rectangles; a test queues its dialog handlers with Answer,
// then DivideByClick picks the parcel and so opens the dialog in which they run. Inside a handler
// the plan, grid and messages are checked as the inputs change, and the return value accepts or
// cancels. Results are read from the map after DivideByClick returns, with Describe as the
// fingerprint for an unchanged or undone map.
class MainAreaDivideTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        // The dialog choices outlive a dialog, so they are reset here; otherwise the mode or split
        // left by one test would be the starting state of the next.
        DialogChoices() = TDialogChoices();
        Form->FMapControl->resize(800, 600);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
        auto m = std::make_unique<TMapDoc>();
        m->Name = "osztas";
        Map = m.get();
        Map->Template->exportFormat = "eing";
        TDocBuilder b{*Map};
        TTableDef& parcels = b.Table("FOLDRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "JOGI_TERULET"}) TDocBuilder::Field(parcels, f);
        TTableDef& subs = b.Table("ALRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "ALATORES", "FELIRAT", "JOGI_TERULET"})
            TDocBuilder::Field(subs, f);
        TTableDef& houses = b.Table("EPULETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "ALATORES", "FELIRAT", "FR_REF", "SORSZ"})
            TDocBuilder::Field(houses, f);
        // These two rules decide what the houses show after the division: the reference takes the
        // GEOBJ_ID of the parcel the house belongs to, and the sequence number counts within that
        // parcel.
        TDocBuilder::AutoRule(houses, "FR_REF", "{parent:FOLDRESZLETEK:GEOBJ_ID}", awRef);
        TDocBuilder::AutoRule(houses, "SORSZ", "{seq:FOLDRESZLETEK}", awCreate);
        b.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        b.Layer(21, "ALRESZLETEK").geometry = lgPolygon;
        b.Layer(24, "EPULETEK").geometry = lgPolygon;
        b.Layer(1, "").geometry = lgPoint;
        Map->Template->LayerByNo(20)->name = "Földrészletek";
        Map->Template->LayerByNo(21)->name = "Alrészletek";
        // Parcel 123: 30 × 30 m, two subparcels one above the other, a house in each half.
        P123 = Rect(b, 0, 0, 30, 30, 20, {{"HRSZ", "123"}, {"GEOBJ_ID", "P123"}, {"JOGI_TERULET", "901"}});
        Rect(b, 0, 0, 30, 15, 21, {{"HRSZ", "123"}, {"ALATORES", "a"}, {"FELIRAT", "a"}});
        Rect(b, 0, 15, 30, 30, 21, {{"HRSZ", "123"}, {"ALATORES", "b"}, {"FELIRAT", "b"}});
        // The houses span x 2 to 6 and 24 to 28, so a dividing line at x = 15 cuts neither and
        // leaves one on each side.
        West =
            Rect(b, 2, 2, 6, 6, 24,
                 {{"HRSZ", "123"}, {"ALATORES", "A"}, {"FR_REF", "P123"}, {"SORSZ", "1"}, {"FELIRAT", "A"}});
        East =
            Rect(b, 24, 2, 28, 6, 24,
                 {{"HRSZ", "123"}, {"ALATORES", "B"}, {"FR_REF", "P123"}, {"SORSZ", "2"}, {"FELIRAT", "B"}});
        // Parcel 12/3 beside numbers 12/4 and 12/9.
        P12_3 = Rect(b, 40, 0, 50, 10, 20, {{"HRSZ", "12/3"}});
        Rect(b, 50, 0, 60, 10, 20, {{"HRSZ", "12/4"}});
        Rect(b, 60, 0, 70, 10, 20, {{"HRSZ", "12/9"}});
        Open(std::move(m));
        Form->SetActiveMap(Map);
        Map->ActiveLayer = 20;
        Form->ZoomAll();
        // Without snapping, a click keeps the position of its pixel and does not jump to a nearby
        // corner.
        Form->FTools->SnapOn = false;
    }
    TPolyEnt* Rect(TDocBuilder& b, double x0, double y0, double x1, double y1, int32_t layer,
                   std::initializer_list<std::pair<const char*, const char*>> attrs) {
        TPolyEnt* p = b.Poly(okPolygon, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, layer);
        for (const auto& [n, v] : attrs) p->SetAttrValue(n, v);
        return p;
    }
    // The mouse handlers get whole pixels, so the position clicked can be off by half a pixel in
    // each direction; checks on picked coordinates must allow for this.
    QPoint Pixel(TPt p) const {
        const TScreenPt s = Form->FViewport->MapToScreen(p);
        return {int(std::lround(s.X)), int(std::lround(s.Y))};
    }
    void Click(QPoint p) {
        Form->MapMouseMove(nullptr, 0, p.x(), p.y());
        Form->MapMouseDown(nullptr, 0, 0, p.x(), p.y());
        Form->MapMouseUp(nullptr, 0, 0, p.x(), p.y());
    }
    // The tool is chosen with nothing selected and the parcel clicked where only it is picked.
    void DivideByClick(TPolyEnt* parcel, TPt inside) {
        // With a parcel already selected the tool acts at once, as the self-test below relies on,
        // and the click would have nothing left to pick.
        Map->ClearSelection();
        Trigger("acToolAreaDivide");
        EXPECT_EQ(Form->FTools->Tool, 31);
        Click(Pixel(inside));
        // The subparcels lie under the click too: the parcel is chosen from the offered list.
        const TEditObjList& offered = Form->FTools->PickCandidates;
        if (offered.size() > 1) {
            const auto it = std::find(offered.begin(), offered.end(), parcel);
            ASSERT_NE(it, offered.end());
            Form->ChoiceItemClick(int32_t(it - offered.begin()));
            if (Form->ChoicePopup) Form->ChoicePopup->hide();
        }
    }
    // Queues a handler for a modal dialog, so it must be called before the action that opens one.
    // A dialog of another type fails the test and gets a cancel, so that check never sees a wrong
    // form.
    void Answer(std::function<int(TAreaDivideForm&)> check) {
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<TAreaDivideForm*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
    }
    // Column 1 holds the typed value of a part: an area, a legal area or a share, depending on the
    // dialog's settings. The dialog recalculates within setText, so the next line of a test can
    // read the new plan.
    static void Type(TAreaDivideForm& f, int row, const char* text) { f.Grid->item(row, 1)->setText(text); }
    static std::string Cell(const QTableWidget* g, int row, int col) {
        const QTableWidgetItem* item = g->item(row, col);
        return item ? item->text().toStdString() : std::string();
    }
    static std::string Info(const TAreaDivideForm& f) { return f.lblInfo->text().toStdString(); }
    static QColor InfoColour(const TAreaDivideForm& f) {
        return f.lblInfo->palette().color(QPalette::WindowText);
    }
    // Returns polygons alone, so points on the same layer do not disturb the counts. The list
    // keeps the map's object order, which the lettering check depends on.
    std::vector<TMapObject*> OnLayer(int32_t layer, const std::string& hrsz) const {
        std::vector<TMapObject*> list;
        for (const auto& o : Map->Objects)
            if (o->Layer == layer && o->GetKind() == okPolygon && Map->GetFieldValue(o.get(), "HRSZ") == hrsz)
                list.push_back(o.get());
        return list;
    }
    // Writes the id, layer and attributes of each object, with coordinates for points and ring ids
    // for polygons, so equal strings mean equal content down to the sixth decimal. The selection
    // is not part of it.
    std::string Describe() const {
        std::string s;
        for (const auto& o : Map->Objects) {
            s += std::to_string(o->Id) + ":" + std::to_string(o->Layer);
            for (const std::string& a : o->Attrs) s += "|" + a;
            if (const auto* p = dynamic_cast<const TMapPoint*>(o.get()))
                s += "@" + FormatFixedInv(p->X, 6) + "," + FormatFixedInv(p->Y, 6);
            if (const auto* poly = dynamic_cast<const TPolyEnt*>(o.get()))
                for (const TIdArray& ring : poly->Rings) {
                    s += "[";
                    for (int32_t id : ring) s += std::to_string(id) + " ";
                    s += "]";
                }
            s += "\n";
        }
        return s;
    }

    TMapDoc* Map = nullptr;
    // Good while the objects exist: a division replaces the parcel and an undo may build objects
    // anew, so tests keep ids for what they look up afterwards.
    TPolyEnt *P123 = nullptr, *P12_3 = nullptr, *West = nullptr, *East = nullptr;
};

TEST_F(MainAreaDivideTest, TheParcelIsDividedInOneUndoStep) {
    const std::string before = Describe();
    const int32_t westId = West->Id, eastId = East->Id, oldId = P123->Id;
    Answer([this](TAreaDivideForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Területosztás");
        EXPECT_EQ(f.lblParcel->text().toStdString(),
                  "Földrészletek: HRSZ 123,  terület: 900.00 m²,  jogi: 901 m²");
        EXPECT_EQ(f.edStart->text().toStdString(), "123/1");
        EXPECT_EQ(f.edAngle->text().toStdString(), "90");
        EXPECT_EQ(f.lblLayers->text().toStdString(), "Lefedő poligonok felosztása:");
        EXPECT_EQ(f.clbLayers->count(), 1);
        if (f.clbLayers->count() > 0) {
            EXPECT_EQ(f.clbLayers->item(0)->text().toStdString(), "Alrészletek (2 db)");
        }
        // Two equal parts along the southern edge: the line runs east-west and cuts no subparcel.
        EXPECT_TRUE(f.btnOK->isEnabled());
        // The line lies at y = 15, where the subparcels already meet, so each of them stays whole
        // and there are two covering pieces.
        EXPECT_EQ(Info(f).rfind("2 rész, 2 lefedő darab; 2 hivatkozó objektum", 0), 0u) << Info(f);
        // The legal 901 m² less 450 + 450 for the parts leaves the 1 m² reported here.
        EXPECT_NE(Info(f).find("Községi gyűjtő: +1 m²"), std::string::npos) << Info(f);
        // Perpendicular lines split both subparcels and put one house in each part.
        f.rgMode->SetItemIndex(1);
        // At x = 15 each of the two subparcels is cut in two, which makes four pieces, and both
        // houses get the number of a new parcel.
        EXPECT_EQ(Info(f),
                  "2 rész, 4 lefedő darab; 2 hivatkozó objektum (épület, EÖI, címkoordináta ...), ebből 2 "
                  "átszámozva. Községi gyűjtő: +1 m².");
        EXPECT_EQ(InfoColour(f), f.palette().color(QPalette::WindowText));
        EXPECT_EQ(Cell(f.Grid, 0, 0), "1.");
        EXPECT_EQ(Cell(f.Grid, 0, 1), "450.00");
        EXPECT_EQ(Cell(f.Grid, 0, 2), "123/1");
        EXPECT_EQ(Cell(f.Grid, 1, 2), "123/2");
        EXPECT_EQ(Cell(f.Grid, 1, 7), "450");
        EXPECT_EQ(f.Grid->rowCount(), 3);
        // The preview: the direction, the dividing line, part labels and the renumbering.
        EXPECT_TRUE(Form->FTools->GuideArrowOn);
        EXPECT_EQ(Form->FTools->GuideSegments.size(), 2u);
        EXPECT_NE(std::find(Form->FTools->GuideLabels.begin(), Form->FTools->GuideLabels.end(),
                            "1.  123/1  450 m²"),
                  Form->FTools->GuideLabels.end());
        EXPECT_NE(std::find(Form->FTools->GuideLabels.begin(), Form->FTools->GuideLabels.end(), "→ 123/2"),
                  Form->FTools->GuideLabels.end());
        return int(mrOK);
    });
    DivideByClick(P123, {15, 20});
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(Map->FindById(oldId), nullptr);
    const auto first = OnLayer(20, "123/1"), second = OnLayer(20, "123/2");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_GT(first[0]->Id, oldId);
    EXPECT_EQ(Map->GetFieldValue(first[0], "GEOBJ_ID"), "");
    EXPECT_NEAR(Map->ObjectArea(first[0]), 450, 1e-6);
    EXPECT_EQ(GetLegalArea(*Map, first[0]), 450);
    EXPECT_EQ(GetLegalArea(*Map, second[0]), 450);
    // Subparcels cut along and lettered anew within each new parcel.
    for (const char* hrsz : {"123/1", "123/2"}) {
        const auto subs = OnLayer(21, hrsz);
        ASSERT_EQ(subs.size(), 2u) << hrsz;
        std::string letters;
        int64_t legal = 0;
        for (TMapObject* s : subs) {
            // A subparcel adds its letter twice, from ALATORES and from FELIRAT, so a and b in map
            // order give "aabb"; a label that was not renewed would show here.
            letters += Map->GetFieldValue(s, "ALATORES") + Map->GetFieldValue(s, "FELIRAT");
            legal += GetLegalArea(*Map, s);
        }
        EXPECT_EQ(letters, "aabb") << hrsz;
        // Whatever the rounding of the single pieces, the subparcels' legal areas must add up to
        // their parcel's 450 m².
        EXPECT_EQ(legal, 450) << hrsz;
    }
    // The houses follow their parts: new numbers, letters and sequence numbers.
    const TMapObject* west = Map->FindById(westId);
    const TMapObject* east = Map->FindById(eastId);
    ASSERT_TRUE(west && east);
    EXPECT_EQ(Map->GetFieldValue(west, "HRSZ"), "123/1");
    EXPECT_EQ(Map->GetFieldValue(east, "HRSZ"), "123/2");
    // East was number 2 in parcel 123 and becomes the first house of 123/2, so its sequence starts
    // again at 1.
    EXPECT_EQ(Map->GetFieldValue(east, "SORSZ"), "1");
    EXPECT_EQ(Map->GetFieldValue(west, "SORSZ"), "1");
    EXPECT_EQ(Map->GetFieldValue(west, "ALATORES"), "A");
    EXPECT_EQ(Map->GetFieldValue(east, "ALATORES"), "B") << "letters continue under the new numbers";
    // The old value P123 would refer to a parcel that is gone; the new parcel has no GEOBJ_ID, so
    // the reference becomes empty.
    EXPECT_EQ(Map->GetFieldValue(east, "FR_REF"), "");
    EXPECT_EQ(Map->GetFieldValue(east, "GEOBJ_ID"), "");
    EXPECT_EQ(Form->StatusPanelText(3).rfind("Területosztás: 2 rész, 4 lefedő darab, ", 0), 0u);
    EXPECT_NE(Form->StatusPanelText(3).find("; 2 érintett objektum, 2 átszámozva."), std::string::npos)
        << Form->StatusPanelText(3);
    EXPECT_TRUE(Form->FTools->GuideSegments.empty()) << "the preview is gone";
    EXPECT_EQ(DialogChoices().DivideMode, 1);
    EXPECT_EQ(Map->UndoCaption(), "Területosztás");
    Map->Undo();
    EXPECT_EQ(Describe(), before);
    EXPECT_FALSE(Map->CanUndo());
}

// Under the legal distribution the typed values are legal areas: they become technical targets in
// the ratio of the two totals, and the new parcels get the legal areas typed.
TEST_F(MainAreaDivideTest, TypedLegalAreasAreDistributed) {
    Answer([](TAreaDivideForm& f) {
        f.rgMode->SetItemIndex(1);
        f.rgAreaMethod->SetItemIndex(1);
        f.rgSplit->SetItemIndex(1);
        EXPECT_EQ(f.Grid->horizontalHeaderItem(1)->text().toStdString(), "Jogi terület (m²)");
        Type(f, 0, "601");
        EXPECT_TRUE(f.btnOK->isEnabled()) << Info(f);
        // Of the legal 901 m², 601 become 601 × 900 / 901 = 600.33 m² to be cut out, and 299.67 m²
        // remain for the second part.
        EXPECT_NEAR(f.Plan.Pieces.at(0).Area, 601.0 * 900 / 901, 1e-6);
        EXPECT_EQ(Cell(f.Grid, 0, 7), "601");
        EXPECT_EQ(Cell(f.Grid, 1, 7), "300");
        // A starting legal area that is not a positive whole number stops the division.
        f.gridLegal->item(0, 2)->setText("0");
        EXPECT_EQ(f.gridLegal->item(0, 2)->text().toStdString(), "901") << "refused, the previous value back";
        return int(mrOK);
    });
    DivideByClick(P123, {15, 20});
    const auto first = OnLayer(20, "123/1"), second = OnLayer(20, "123/2");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(GetLegalArea(*Map, first[0]), 601);
    EXPECT_EQ(GetLegalArea(*Map, second[0]), 300);
    EXPECT_EQ(DialogChoices().LegalMethodChoice, 1);
}

TEST_F(MainAreaDivideTest, SharesValuesAndStartNumbers) {
    Answer([](TAreaDivideForm& f) {
        f.rgSplit->SetItemIndex(2);
        EXPECT_EQ(f.Grid->horizontalHeaderItem(1)->text().toStdString(), "Tulajdoni hányad");
        Type(f, 0, "1/3");
        Type(f, 1, "1/3");
        EXPECT_TRUE(f.btnOK->isEnabled()) << Info(f);
        // Two typed shares leave 1 - 2/3 = 1/3, for which the dialog adds a remainder part, and of
        // 900 m² each gets 300. One further row below the three parts makes four.
        EXPECT_EQ(f.Grid->rowCount(), 4);
        EXPECT_EQ(Cell(f.Grid, 2, 0), "3. (maradék)");
        EXPECT_EQ(Cell(f.Grid, 2, 1), "1/3");
        EXPECT_EQ(Cell(f.Grid, 2, 4), "R");
        EXPECT_EQ(Cell(f.Grid, 2, 2), "123/3");
        for (int r = 0; r < 3; ++r) EXPECT_EQ(Cell(f.Grid, r, 5), "300") << r;
        Type(f, 0, "1/2");
        Type(f, 1, "2/3");
        // 1/2 + 2/3 is 3/6 + 4/6 = 7/6. Above 1 there is no remainder to give, so the plan is
        // refused and OK disabled.
        EXPECT_EQ(Info(f), "A tulajdoni hányadok összege (7/6) nagyobb 1-nél.");
        EXPECT_EQ(InfoColour(f), QColor(255, 0, 0));
        EXPECT_FALSE(f.btnOK->isEnabled());
        // Typed areas and a refused start number.
        f.rgSplit->SetItemIndex(1);
        Type(f, 0, "400");
        Type(f, 1, "499");
        EXPECT_EQ(Cell(f.Grid, 2, 0), "3. (maradék)");
        // 400 + 499 = 899, which leaves 1 m² of the 900 for the remainder part.
        EXPECT_EQ(Cell(f.Grid, 2, 1), "1.00");
        EXPECT_TRUE(f.btnOK->isEnabled()) << Info(f);
        f.edStart->setText("123/a");
        EXPECT_EQ(Info(f), "Hibás kezdő helyrajzi szám (a / utáni rész szám legyen).");
        EXPECT_FALSE(f.btnOK->isEnabled());
        f.edStart->setText("45");
        f.rgOrder->SetItemIndex(1);
        // 45 has no number after a slash, so numbering starts at 45/1; in the reversed order the
        // last part gets it and the first of three parts gets 45/3.
        EXPECT_EQ(Cell(f.Grid, 0, 2), "45/3");
        EXPECT_EQ(Cell(f.Grid, 2, 2), "45/1");
        // The gold crown needs quality classes: its error shows in red.
        f.rgMeasure->SetItemIndex(1);
        EXPECT_EQ(InfoColour(f), QColor(255, 0, 0));
        EXPECT_FALSE(Info(f).empty());
        EXPECT_FALSE(f.btnOK->isEnabled());
        return int(mrOK); // OK is disabled: the dialog stays, the answer cancels
    });
    const std::string before = Describe();
    DivideByClick(P123, {15, 20});
    EXPECT_EQ(Describe(), before);
    EXPECT_FALSE(Map->CanUndo());
    // The split is remembered although the division was not carried out; the next dialog below
    // starts from it.
    EXPECT_EQ(DialogChoices().DivideSplit, 1);

    Answer([](TAreaDivideForm& f) {
        // 12/3, 12/4 and 12/9 exist, so the suggestion follows the highest of them, compared as
        // numbers: not the first gap, 12/5, but 12/10.
        EXPECT_EQ(f.edStart->text().toStdString(), "12/10");
        EXPECT_EQ(f.rgSplit->ItemIndex(), 1) << "remembered for the run";
        return int(mrCancel);
    });
    DivideByClick(P12_3, {45, 5});
}

TEST_F(MainAreaDivideTest, TheDirectionIsPickedOnTheMap) {
    // Inside the parcel, away from every edge (a click on an edge takes that edge at once).
    const QPoint a = Pixel({10, 8}), b = Pixel({10, 25});
    Answer([this, a, b](TAreaDivideForm& f) {
        // These entries must survive the pick: the dialog ends for it, and the one answered below
        // opens with them again.
        f.rgSplit->SetItemIndex(1);
        Type(f, 0, "300");
        // With a zero delay the clicks wait until an event loop runs, so they are not handled
        // before the direction button is pressed. Form is the timer's context, so they are dropped
        // if the window is destroyed first.
        QTimer::singleShot(0, Form.get(), [this, a, b] {
            Click(a);
            Click(b);
        });
        f.btnDirection->click();
        return DirectionPickResult;
    });
    Answer([this, a, b](TAreaDivideForm& f) {
        // Zoom is pixels per map unit, so this is one and a half pixels in map units, enough for
        // the rounding on the way there and back.
        const double pixel = 1.5 / Form->FViewport->Zoom;
        EXPECT_NEAR(f.A.X, 10, pixel);
        EXPECT_NEAR(f.A.Y, 8, pixel);
        EXPECT_NEAR(f.B.X, 10, pixel);
        EXPECT_NEAR(f.B.Y, 25, pixel);
        EXPECT_EQ(f.edAngle->text().toStdString(), FormatFloatInv(DirectionBearing(f.A, f.B), 4));
        EXPECT_EQ(f.rgSplit->ItemIndex(), 1);
        EXPECT_EQ(Cell(f.Grid, 0, 1), "300");
        // Parallel to the western edge now: part 1 (300 m²) is the western strip.
        EXPECT_TRUE(f.btnOK->isEnabled()) << Info(f);
        EXPECT_NEAR(f.Plan.Normal.X, 1, 1e-3);
        // 300 m² off a parcel 30 m high is a strip 300 / 30 = 10 m wide, measured from the western
        // edge at x = 0. The tolerance covers the slight tilt that pixel rounding may give the
        // direction.
        if (!f.Plan.Offsets.empty()) {
            EXPECT_NEAR(f.Plan.Offsets[0], 10, 0.01);
        }
        const double bearing = LeadingNumber(f.edAngle->text().toStdString());
        f.btnPlus45->click();
        // Adding 360 before the remainder covers a turn past north: from 350 to 35 gives 35 - 350
        // + 360 = 45.
        EXPECT_NEAR(std::fmod(LeadingNumber(f.edAngle->text().toStdString()) - bearing + 360, 360), 45, 1e-4);
        EXPECT_NEAR(DirectionBearing(f.A, f.B), LeadingNumber(f.edAngle->text().toStdString()), 1e-4);
        return int(mrCancel);
    });
    DivideByClick(P123, {15, 20});
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainAreaDivideTest, ACrossedBuildingAsksAndNoReturnsToTheDialog) {
    TDocBuilder b{*Map};
    // Spans x 13 to 17, so the perpendicular line at x = 15 passes through it. The builder leaves
    // no undo step for it, which the last check of this test needs.
    Rect(b, 13, 20, 17, 24, 24, {{"HRSZ", "123"}, {"FELIRAT", "Lakóház"}});
    Answer([](TAreaDivideForm& f) {
        f.rgMode->SetItemIndex(1);
        f.edCount->setValue(2);
        // Differs from the suggested 123/1, so the reopened dialog can be told from a fresh one.
        f.edStart->setText("123/5");
        EXPECT_EQ(InfoColour(f), QColor(128, 0, 0)) << Info(f);
        EXPECT_NE(Info(f).find("Figyelem: "), std::string::npos) << Info(f);
        return int(mrOK);
    });
    std::string question;
    // Answers are used in the order queued: the dialog, the question, then the dialog again.
    AnswerButton("&Nem", &question);
    Answer([](TAreaDivideForm& f) {
        EXPECT_EQ(f.rgMode->ItemIndex(), 1);
        EXPECT_EQ(f.edStart->text().toStdString(), "123/5");
        EXPECT_TRUE(f.btnOK->isEnabled());
        return int(mrCancel);
    });
    DivideByClick(P123, {15, 10});
    EXPECT_NE(question.find("\n\nFolytatja a felosztást?"), std::string::npos) << question;
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainAreaDivideTest, APieceThatGivesNoPolygonLeavesTheMapAsItWas) {
    const std::string before = Describe();
    Answer([](TAreaDivideForm& f) {
        EXPECT_TRUE(f.btnOK->isEnabled());
        // Emptied after the plan was made and with no input changed afterwards, so OK carries the
        // empty outline into the execution, past the dialog's own checks.
        f.Plan.Pieces[1].Outer.clear();
        return int(mrOK);
    });
    std::string warning;
    AnswerBox(warning);
    const std::string status = Form->StatusPanelText(3);
    DivideByClick(P123, {15, 20});
    EXPECT_EQ(
        warning,
        "A földrészlet egyik része nem alakítható poligonná; a felosztás elmaradt, a térkép változatlan.");
    EXPECT_EQ(Describe(), before);
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(Form->StatusPanelText(3).find("rész,"), std::string::npos) << Form->StatusPanelText(3);
}

TEST_F(MainAreaDivideTest, SelfTestLogsInsteadOfOpeningTheDialog) {
    Map->ClearSelection();
    P123->SetSelected(true);
    Form->FSelfTest = true;
    Trigger("acToolAreaDivide");
    // Switched off before the checks, because an ASSERT can leave the test early.
    Form->FSelfTest = false;
    ASSERT_FALSE(Form->FSelfTestLog.empty());
    EXPECT_EQ(Form->FSelfTestLog.back(), "     területosztás: " + ObjectSummaryLine(Map, P123));
    EXPECT_EQ(Form->FSelfTestDivideId, P123->Id);
    EXPECT_FALSE(Map->CanUndo());
}

// The gold-crown basis: the parts follow the quality classes' values, not their areas.
TEST_F(MainAreaDivideTest, GoldCrownPartsFollowTheQualityClasses) {
    TAkFixtureFolder folder;
    auto m = std::make_unique<TMapDoc>();
    TMapDoc* map = m.get();
    TCadastreMap cad{*map};
    // Rectangles are given here as x, y, width and height, unlike in Rect: the parcel is 100 × 100
    // m, one hectare, and its two halves meet at x = 50.
    TPolyEnt* parcel = cad.Parcel("7", "G7", {0, 0, 100, 100});
    cad.Quality("Q3", "Sz", {0, 0, 50, 100}); // 80 AK/ha: 40 AK
    cad.Quality("", "mk", {50, 0, 50, 100});  // exempt
    Open(std::move(m));
    Form->SetActiveMap(map);
    map->ActiveLayer = LayerParcels;
    Form->ZoomAll();
    // Set after the reset in SetUp and before the dialog opens, which shows the caption of this
    // district.
    DialogChoices().DivideDistrict = 123;
    DialogChoices().DivideDistrictCaption = "Próba (Megye) – 123. becslőjárás";
    Answer([](TAreaDivideForm& f) {
        EXPECT_EQ(f.edBecslo->text().toStdString(), "Próba (Megye) – 123. becslőjárás");
        EXPECT_NE(f.lblParcel->text().toStdString().find(",  40.00 AK"), std::string::npos)
            << f.lblParcel->text().toStdString();
        f.rgMode->SetItemIndex(1);
        f.rgMeasure->SetItemIndex(1);
        EXPECT_EQ(f.Grid->horizontalHeaderItem(1)->text().toStdString(), "Aranykorona (AK)");
        EXPECT_TRUE(f.btnOK->isEnabled()) << Info(f);
        // The western half is worth 0.5 ha × 80 = 40 AK and the eastern half nothing, so 20 AK
        // each puts the line at x = 25: 25 × 100 = 2500 m² against 7500 m².
        if (!f.Plan.Offsets.empty()) {
            EXPECT_NEAR(f.Plan.Offsets[0], 25, 1e-6);
        }
        EXPECT_EQ(Cell(f.Grid, 0, 1), "20.00");
        EXPECT_EQ(Cell(f.Grid, 0, 3), "20.00");
        EXPECT_EQ(Cell(f.Grid, 1, 3), "20.00");
        EXPECT_EQ(Cell(f.Grid, 0, 5), "2500");
        EXPECT_EQ(Cell(f.Grid, 1, 5), "7500");
        return int(mrCancel);
    });
    // DivideByClick works on the member Map, which is the document from SetUp, so the parcel of
    // this second map is selected directly.
    map->ClearSelection();
    parcel->SetSelected(true);
    Trigger("acToolAreaDivide");
    EXPECT_EQ(PendingModalAnswers(), 0);
}

} // namespace
