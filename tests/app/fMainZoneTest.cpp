// The zone command of tool 45 through the main window: objects picked on the map control or
// selected beforehand, the zone dialog answered with its own buttons, the zones written with shared
// vertex points in one undo step.
#include "app/MainMapPickFixture.h"
#include "support/TestTempDir.h"

#include "construct/fStrip.h"
#include "platform/uAppSettings.h"
#include "platform/uDialogChoices.h"
#include "ui/uRadioGroup.h"
#include "ui/uStringGrid.h"

#include <fmt/printf.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

namespace fs = std::filesystem;

// Each test queues its dialog answer before it starts the command, because the dialog runs inside
// that call. The resulting zones are recognised by their layer, 10.
class MainZoneTest : public MainMapPickTest {
protected:
    void SetUp() override {
        MainMapPickTest::SetUp();
        // The remembered dialog values are shared by the whole process. Without the reset, the
        // width or layer accepted in one test would show up in the next.
        DialogChoices().Strip = TStripChoices();
        // New corner points of zones on layer 10 go to layer 8, which the first picking test
        // checks.
        Map->Template->LayerByNo(10)->vertexLayer = 8;
    }
    static std::string Info(TStripForm& f) { return f.lblInfo->text().toStdString(); }
    // The box is searched by the layer number stored with each item, not by its text. An unknown
    // layer gives index -1, which leaves nothing chosen.
    static void Choose(QComboBox* box, int32_t layer) { box->setCurrentIndex(box->findData(layer)); }
    // Selects the objects (and the points of the polylines when asked) and starts the command.
    void RunOn(std::initializer_list<TMapObject*> objects, bool withVertices = false) {
        // Earlier selections are dropped first, so the command sees exactly the objects passed in.
        Map->ClearSelection();
        for (TMapObject* o : objects) {
            o->SetSelected(true);
            // Only the points of the first ring are selected, which is enough for the polylines
            // used here.
            if (auto* poly = dynamic_cast<TPolyEnt*>(o); poly && withVertices)
                for (int32_t id : poly->Rings[0]) Map->FindPointById(id)->SetSelected(true);
        }
        Form->SelectionChanged(nullptr);
        Trigger("acStrip");
    }
    // The zones come in the order in which All lists them. The tests rely on a new zone being last
    // when they read back() or index 1.
    std::vector<TPolyEnt*> Zones() const {
        std::vector<TPolyEnt*> r;
        for (TPolyEnt* p : All<TPolyEnt>())
            if (p->Layer == 10) r.push_back(p);
        return r;
    }
    // Ring 0 is the outline and later rings are holes, so their areas are subtracted. The absolute
    // value makes the result independent of ring direction: an outline of 144 with a hole of 64
    // gives 80.
    double ZoneArea(TPolyEnt* p) const {
        double a = 0;
        for (size_t r = 0; r < p->Rings.size(); ++r)
            a += std::fabs(PolygonArea(Map->RingCoords(p, int32_t(r)))) * (r ? -1 : 1);
        return a;
    }
};

TEST_F(MainZoneTest, TheCommandLeadsTheVectorMenu) {
    auto* vector = Form->MainMenu->findChild<QMenu*>("mnuVector");
    ASSERT_NE(vector, nullptr);
    // front() below is undefined on an empty list, so the test must stop here if the menu has no
    // entries.
    ASSERT_FALSE(vector->actions().isEmpty());
    EXPECT_EQ(vector->actions().front()->objectName().toStdString(), "mnuStrip");
    EXPECT_EQ(vector->actions().front()->text().toStdString(), "Övezet...");
    for (QAction* a : Form->MainMenu->findChild<QMenu*>("mnuDraw")->actions())
        EXPECT_NE(a->objectName().toStdString(), "mnuStrip");
}

TEST_F(MainZoneTest, LinesClickedOnTheMapGiveZonesInOneUndoStepAndTheToolStays) {
    AddLine({0, 0}, {10, 0});
    AddLine({0, 5}, {10, 5});
    View({5, 2.5});
    AnswerWith<TStripForm>([](TStripForm& f) {
        EXPECT_EQ(f.lblHead->text().toStdString(),
                  "2 kijelölt vonal / vonallánc, összesen " + FormatDecimal(20) + " m");
        // The active line layer takes no zones: a layer must be chosen first.
        EXPECT_EQ(f.SelectedLayer(), -1);
        EXPECT_FALSE(f.btnOK->isEnabled());
        EXPECT_NE(Info(f).find("\nVálasszon réteget az övezetnek."), std::string::npos);
        // Merging is offered because there are two sources. With a single line the box is
        // disabled.
        EXPECT_TRUE(f.chkMerge->isEnabled());
        EXPECT_FALSE(f.chkInward->isEnabled());
        Choose(f.cbLayer, 10);
        // Two separate strips with 4 corners each make 8 points.
        EXPECT_EQ(Info(f), "2 övezet, 8 új pont.");
        EXPECT_TRUE(f.btnOK->isEnabled());
        return int(mrOK);
    });
    // Nothing is selected yet, so the command starts the picking tool instead of opening the
    // dialog. The two clicks hit the middle of each line, and key 13 (Enter) ends the picking and
    // opens the dialog.
    Trigger("acStrip");
    ASSERT_EQ(Form->FTools->Tool, 45);
    ClickAt({5, 0});
    ClickAt({5, 5});
    Key(13);
    EXPECT_EQ(PendingModalAnswers(), 0);
    const auto zones = Zones();
    ASSERT_EQ(zones.size(), 2u);
    for (TPolyEnt* z : zones) {
        EXPECT_EQ(z->GetKind(), okPolygon);
        EXPECT_NEAR(ZoneArea(z), 20, 1e-6); // the initial width 1 is a half width
        EXPECT_FALSE(z->Selected);          // the command leaves nothing selected
        EXPECT_EQ(Map->FindPointById(z->Rings[0][0])->Layer, 8);
    }
    EXPECT_EQ(Map->UndoCaption(), "Övezet");
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    EXPECT_EQ(Status(),
              "Övezet: 2 poligon, 8 új pont. Újabb vonalak: kattintással, ablak: Enter / jobb gomb.");
    EXPECT_EQ(Form->FTools->Tool, 45);
    // The guide lines of the finished pick must not stay on the map while the tool waits for the
    // next one.
    EXPECT_TRUE(Form->FTools->GuideSegments.empty());

    // The next pick is cancelled: the selection tool takes over and the map stays.
    AnswerWith<TStripForm>([](TStripForm& f) {
        EXPECT_EQ(f.SelectedLayer(), 10); // remembered
        return int(mrCancel);
    });
    Map->ClearSelection();
    ClickAt({5, 0});
    Key(13);
    EXPECT_EQ(Status(), "Övezet: mégse.");
    EXPECT_EQ(Form->FTools->Tool, 0);
    // The count is still the one step of the accepted run, so a cancelled dialog pushes nothing.
    EXPECT_EQ(Map->UndoStack.size(), 1u);
}

TEST_F(MainZoneTest, WidthKindAndDecimalCommaDecideTheOffset) {
    TPolyEnt* line = AddLine({0, 0}, {10, 0});
    // Kind 0 reads the number as the full width, kind 1 as the half width on either side. On the
    // 10 m line, "1" gives 10 * 1 = 10 or 10 * 2 = 20, and "0,5" as a half width gives 10 * 1 =
    // 10.
    struct Case {
        const char* width;
        int kind;
        double area;
    } const cases[] = {{"1", 0, 10}, {"1", 1, 20}, {"0,5", 1, 10}};
    for (const Case& c : cases) {
        AnswerWith<TStripForm>([&](TStripForm& f) {
            f.edWidth->setText(c.width);
            f.rgKind->SetItemIndex(c.kind);
            Choose(f.cbLayer, 10);
            return int(mrOK);
        });
        // Zones of earlier cases stay on the map, so the count is compared with the one before
        // this run.
        const size_t before = Zones().size();
        RunOn({line});
        const auto zones = Zones();
        ASSERT_EQ(zones.size(), before + 1) << c.width;
        EXPECT_NEAR(ZoneArea(zones.back()), c.area, 1e-6) << c.width << " " << c.kind;
    }
    // Reopening shows the last values; bad entries are refused in the information line.
    AnswerWith<TStripForm>([](TStripForm& f) {
        EXPECT_EQ(f.edWidth->text().toStdString(), "0,5");
        EXPECT_EQ(f.rgKind->ItemIndex(), 1);
        EXPECT_EQ(f.SelectedLayer(), 10);
        // The last case left kind 1 remembered. Kind 0 is set so that the texts below are taken as
        // full widths.
        f.rgKind->SetItemIndex(0);
        // A full width below 1 mm is refused; 0.0006 as a half width is a 1.2 mm zone.
        for (const auto& [text, message] : {std::pair{"0.0004", "A sáv szélessége legalább 1 mm."},
                                            {"-1", "A szélesség pozitív szám (m)."},
                                            {"abc", "A szélesség pozitív szám (m)."},
                                            {"0.0006", "A sáv szélessége legalább 1 mm."}}) {
            f.edWidth->setText(text);
            EXPECT_EQ(Info(f), message) << text;
            EXPECT_FALSE(f.btnOK->isEnabled()) << text;
        }
        // The width text is still "0.0006" here. Changing the kind alone must run the check again
        // and enable the button.
        f.rgKind->SetItemIndex(1);
        EXPECT_TRUE(f.btnOK->isEnabled());
        // The accepted range includes 0 and excludes 180. The list ends with a valid value, and
        // the text is checked as soon as it is set, without leaving the field.
        for (const auto& [text, ok] : {std::pair{"180", false}, {"x", false}, {"0", true}, {"179,5", true}}) {
            f.edAngle->setText(text);
            if (!ok) {
                EXPECT_EQ(Info(f), "A levágási szög 0 és 180 fok közötti szám.") << text;
            }
            EXPECT_EQ(f.btnOK->isEnabled(), ok) << text;
        }
        return int(mrCancel);
    });
    RunOn({line});
    // The edit box held "0.0006" when the dialog was cancelled, yet the stored value is the one
    // from the last accepted run.
    EXPECT_EQ(DialogChoices().Strip.Width, "0,5"); // a cancelled dialog leaves the remembered values
}

TEST_F(MainZoneTest, WidthsPerLayerSkipEmptyRowsAndNameTheBadOne) {
    TPolyEnt* a = AddLine({0, 0}, {10, 0});
    // The second line lies on layer 7 while AddLine uses layer 9, so the two sources give the grid
    // two rows.
    TPolyEnt* b = AddPoly(okPolyline, {{0, 5}, {10, 5}}, 7);
    AnswerWith<TStripForm>([](TStripForm& f) {
        EXPECT_TRUE(f.rbLayer->isEnabled());
        EXPECT_FALSE(f.rbField->isEnabled()); // two layers: no field
        Choose(f.cbLayer, 10);
        f.rbLayer->click();
        EXPECT_EQ(Info(f), "Adjon meg legalább egy réteghez szélességet.");
        TStringGridModel* m = f.sgLayers->Model();
        EXPECT_EQ(m->RowCount(), 2);
        // The lambda returns an int, so an ASSERT macro cannot be used in it. This early return
        // keeps the cell accesses below inside the grid.
        if (m->RowCount() != 2) return int(mrCancel);
        EXPECT_EQ(m->Cell(0, 0), "Réteg 9");
        EXPECT_EQ(m->Cell(1, 0), "Réteg 7");
        // Column 0 holds the layer name and column 1 the width. A bad number blocks the whole
        // command and names its layer, while an empty cell merely leaves that layer's objects out.
        m->SetCell(1, 1, "-1");
        EXPECT_EQ(Info(f), "A(z) „Réteg 7” réteg szélessége nem pozitív szám (m).");
        EXPECT_FALSE(f.btnOK->isEnabled());
        m->SetCell(1, 1, "");
        m->SetCell(0, 1, "0,5");
        EXPECT_EQ(Info(f), "1 övezet, 4 új pont. 1 objektumnak nincs érvényes szélessége: kimarad.");
        return int(mrOK);
    });
    RunOn({a, b});
    ASSERT_EQ(Zones().size(), 1u);
    // The kind was not touched, so "0,5" is a half width: 10 * 2 * 0.5 = 10.
    EXPECT_NEAR(ZoneArea(Zones()[0]), 10, 1e-6);
    // One layer only: no per-layer widths, and the remembered choice falls back to one value.
    EXPECT_EQ(DialogChoices().Strip.WidthSource, 2);
    AnswerWith<TStripForm>([](TStripForm& f) {
        EXPECT_FALSE(f.rbLayer->isEnabled());
        EXPECT_EQ(f.WidthSource(), 0);
        return int(mrCancel);
    });
    RunOn({a});
}

TEST_F(MainZoneTest, SourcesPointsAndMergedRings) {
    // A polyline picked with its vertices is the only source; a free point is a disc.
    TPolyEnt* line = AddLine({0, 0}, {10, 0});
    AnswerWith<TStripForm>([](TStripForm& f) {
        EXPECT_EQ(f.lblHead->text().toStdString(),
                  "1 kijelölt vonal / vonallánc, összesen " + FormatDecimal(10) + " m");
        EXPECT_FALSE(f.chkMerge->isEnabled());
        return int(mrCancel);
    });
    // The selected end points belong to the selected line, so they must not be counted as point
    // sources of their own.
    RunOn({line}, true);
    TMapPoint* free = AddPoint(50, 50);
    AnswerWith<TStripForm>([](TStripForm& f) {
        EXPECT_EQ(f.lblHead->text().toStdString(),
                  "Kijelölve: 0 vonal / vonallánc (" + FormatDecimal(0) + " m), 0 poligon / kör, 1 pont");
        // A full width of 2 around a point is a disc of radius 1, with area pi.
        f.edWidth->setText("2");
        f.rgKind->SetItemIndex(0);
        Choose(f.cbLayer, 10);
        return int(mrOK);
    });
    RunOn({free});
    ASSERT_EQ(Zones().size(), 1u);
    const TPtArray disc = Map->RingCoords(Zones()[0], 0);
    // The corners may lie up to about 5 mm off the circle, so the area may differ by that distance
    // times the perimeter, roughly 0.005 * 6.28 = 0.03.
    EXPECT_NEAR(ZoneArea(Zones()[0]), std::numbers::pi, 0.005 * PolylineLength(disc, true));
    for (TPt p : disc) EXPECT_NEAR(PtDist(p, {50, 50}), 1, 0.0051);

    // Four sides of a square: merged, one polygon whose enclosed middle is an inner ring.
    std::vector<TMapObject*> frame;
    const TPt c[] = {{100, 0}, {110, 0}, {110, 10}, {100, 10}};
    // The index wraps round, so the fourth line runs from (100, 10) back to (100, 0) and closes
    // the square.
    for (int i = 0; i < 4; ++i) frame.push_back(AddLine(c[i], c[(i + 1) % 4]));
    AnswerWith<TStripForm>([](TStripForm& f) {
        f.edWidth->setText("1");
        f.rgKind->SetItemIndex(1);
        // The expected outline of 12 by 12 needs ends that reach 1 m past each line. Ends flush
        // with the line would leave four 1 by 1 corners open, and the outline would cover 140
        // instead of 144.
        f.rgCap->SetItemIndex(1);
        f.chkMerge->setChecked(true);
        // The information line is brought up to date by hand before it is read. No layer is chosen
        // in this dialog: layer 10 is remembered from the disc.
        f.InputChange();
        // Only the text after the first line break is compared. If there is none, npos + 1 wraps
        // to 0 and the whole text is compared, which then fails.
        EXPECT_EQ(Info(f).substr(Info(f).find('\n') + 1), "1 belső gyűrű (körbezárt terület).");
        return int(mrOK);
    });
    RunOn({frame[0], frame[1], frame[2], frame[3]});
    ASSERT_EQ(Zones().size(), 2u);
    TPolyEnt* merged = Zones()[1];
    EXPECT_EQ(merged->Rings.size(), 2u);
    // The outline measures 10 + 2 * 1 = 12 a side and the hole 10 - 2 * 1 = 8, hence 144 - 64.
    EXPECT_NEAR(ZoneArea(merged), 144 - 64, 1e-6);
    // A ring lists each corner once and does not repeat the first one at its end, so the square
    // hole has 4 ids.
    ASSERT_EQ(merged->Rings[1].size(), 4u);
    EXPECT_NE(Map->FindPointById(merged->Rings[1][0]), nullptr);
}

TEST_F(MainZoneTest, AServiceLineDrawnOutAndBackEndsSquareAtItsTurn) {
    // A utility line at grid coordinates, and a service line drawn on it with snapping: to its two
    // points and back to its midpoint. The turn is as straight back as the coordinates allow.
    const TPt a{650250.56, 250043.37}, b{650036.02, 250209.69};
    AddLine(a, b);
    View((a + b) * 0.5, 1);
    Trigger("acToolPolyline");
    Form->FTools->SnapOn = true;
    Form->FTools->SnapMask = 1 | 2;
    // The utility line is a polyline too. Counting first lets NewPolys return only what is drawn
    // afterwards.
    const size_t before = All<TPolyEnt>().size();
    ClickAt(a);
    ClickAt(b);
    ClickAt((a + b) * 0.5);
    Key(13);
    const auto drawn = NewPolys(before);
    ASSERT_EQ(drawn.size(), 1u);
    const TPtArray line = Map->RingCoords(drawn[0], 0);
    ASSERT_EQ(line.size(), 3u);
    // The comparison is exact on purpose: the drawn points must take over the snapped coordinates,
    // not ones computed from the screen position.
    EXPECT_EQ(line[0], a);
    EXPECT_EQ(line[1], b);
    EXPECT_EQ(line[2], (a + b) * 0.5);

    AnswerWith<TStripForm>([](TStripForm& f) {
        f.edWidth->setText("10");
        f.rgKind->SetItemIndex(1);
        f.rgCap->SetItemIndex(0);
        f.rgJoin->SetItemIndex(1);
        f.edAngle->setText("58,5");
        Choose(f.cbLayer, 10);
        return int(mrOK);
    });
    RunOn({drawn[0]});
    ASSERT_EQ(Zones().size(), 1u);
    // A second ring would mean that the strip folded back on itself had left a gap or a sliver
    // inside.
    EXPECT_EQ(Zones()[0]->Rings.size(), 1u);
    // The strip along the utility line and a square end of the half width beyond the turn.
    EXPECT_NEAR(ZoneArea(Zones()[0]), (PtDist(a, b) + 10) * 20, 0.05);
}

TEST_F(MainZoneTest, ExistingPointsAreReusedAndOnlyNewOnesCounted) {
    TPolyEnt* line = AddLine({0, 0}, {10, 0});
    // The strip corner falls at (0, 1), only 0.05 mm from this point. The zone must take the
    // existing point, so 3 of its 4 corners are new.
    TMapPoint* corner = AddPoint(0, 1.00005);
    AnswerWith<TStripForm>([](TStripForm& f) {
        Choose(f.cbLayer, 10);
        EXPECT_EQ(Info(f), "1 övezet, 3 új pont.");
        return int(mrOK);
    });
    RunOn({line});
    ASSERT_EQ(Zones().size(), 1u);
    const TIdArray& ring = Zones()[0]->Rings[0];
    // The count alone would not prove the reuse, so the ring is searched for the id of the old
    // point.
    EXPECT_NE(std::find(ring.begin(), ring.end(), corner->Id), ring.end());
    EXPECT_EQ(Status(),
              "Övezet: 1 poligon, 3 új pont. Újabb vonalak: kattintással, ablak: Enter / jobb gomb.");
}

TEST_F(MainZoneTest, WidthFromAFieldReadsTheDecimalComma) {
    auto table = std::make_unique<TTableDef>();
    table->id = table->name = "VEZETEK";
    auto field = std::make_unique<TFieldDef>();
    field->name = "SZEL";
    table->Fields.push_back(std::move(field));
    auto hidden = std::make_unique<TFieldDef>();
    hidden->name = "RENDSZER";
    // System fields are not offered as a source of widths, so the box lists one field although the
    // table has two.
    hidden->system = true;
    table->Fields.push_back(std::move(hidden));
    Map->Template->Tables.push_back(std::move(table));
    Map->Template->LayerByNo(9)->table = "VEZETEK";
    TPolyEnt* a = AddLine({0, 0}, {10, 0});
    TPolyEnt* b = AddLine({0, 5}, {10, 5});
    TPolyEnt* c = AddLine({0, 10}, {10, 10});
    // Of the three lines only this one has a usable width: the second has no value and the third
    // holds a word. The other two are left out and reported, and the command still runs.
    Map->SetFieldValue(a, "SZEL", "1,5");
    Map->SetFieldValue(c, "SZEL", "széles");
    AnswerWith<TStripForm>([](TStripForm& f) {
        EXPECT_EQ(f.cbField->count(), 1);
        EXPECT_EQ(f.SelectedField(), "SZEL");
        f.rbField->click();
        Choose(f.cbLayer, 10);
        EXPECT_EQ(Info(f), "1 övezet, 4 új pont. 2 objektumnak nincs érvényes szélessége: kimarad.");
        return int(mrOK);
    });
    RunOn({a, b, c});
    ASSERT_EQ(Zones().size(), 1u);
    // The 1,5 is a half width, so the strip is 3 m wide and 10 * 3 = 30 in area.
    EXPECT_NEAR(ZoneArea(Zones()[0]), 30, 1e-6);
}

TEST_F(MainZoneTest, ALockedTargetLayerKeepsOkDisabled) {
    TPolyEnt* line = AddLine({0, 0}, {10, 0});
    // A locked layer can still be picked in the box. The refusal comes from the check, which names
    // the layer and keeps the button disabled.
    Map->Template->LayerByNo(10)->locked = true;
    AnswerWith<TStripForm>([](TStripForm& f) {
        Choose(f.cbLayer, 10);
        EXPECT_EQ(Info(f), "A választott réteg („Réteg 10”) zárolt.");
        EXPECT_FALSE(f.btnOK->isEnabled());
        return int(mrOK); // pressing the disabled button does nothing
    });
    RunOn({line});
    EXPECT_TRUE(Zones().empty());
    EXPECT_FALSE(Map->CanUndo());
    // With the button disabled the dialog cannot be accepted, so the command ends as if it had
    // been cancelled.
    EXPECT_EQ(Status(), "Övezet: mégse.");
}

// Under the self-test the command pictures its dialog as the hook left it and takes the preset answer.
TEST_F(MainZoneTest, TheSelfTestPicturesTheFilledDialog) {
    TempDir dir;
    const fs::path log = dir.Path / "onteszt.log";
    Form->FSelfTest = true;
    // The picture is named after this log: "onteszt.log" gives "onteszt_stripform.png" in the same
    // folder.
    Form->FSelfTestRunName = log.string();
    // The hook fills the dialog in place of a queued answer, so nothing is queued in this test.
    Form->FSelfTestStripHook = [](TStripForm& f) {
        f.edWidth->setText("1,5");
        Choose(f.cbLayer, 10);
    };
    Form->FSelfTestStripResult = mrOK;
    // The source ids are set directly and the command is called on them, without the picking tool
    // or a selection.
    Form->ZoneIds = {AddPoint(50, 50)->Id};
    Form->ZoneCommand();
    // The self-test state is taken back before the checks, because a failing ASSERT leaves the
    // test at once and would skip it.
    Form->FSelfTestStripHook = nullptr;
    Form->FSelfTestStripResult = 0;
    Form->FSelfTest = false;
    Form->FSelfTestRunName.clear();
    EXPECT_TRUE(fs::is_regular_file(dir.Path / "onteszt_stripform.png"));
    ASSERT_EQ(Zones().size(), 1u);
    // The initial kind is the half width, so the radius is 1.5 and the area pi * 1.5 * 1.5 = pi *
    // 2.25, about 7.07.
    EXPECT_NEAR(ZoneArea(Zones()[0]), std::numbers::pi * 2.25, 0.05);
}

} // namespace
