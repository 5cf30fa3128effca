/*
 * Drives the main form through its sketch menu and change-display commands, then checks flags,
 * hidden layers, cache build counters, message texts and the objects in the map. The fixture
 * extends the general editing one with a template and viewport that suit these commands, and the
 * tests share its Map and Form. Most tests follow one path: set up objects, record a baseline,
 * alter something, trigger a command and read the result back. The order matters, because a change
 * is measured against the baseline, so whatever is to count as the old state must be in place
 * before RecordBaseline. Later tests cover refusals and a command that throws partway.
 */
#include "app/MainEditFixture.h"

#include <QMenu>

#include <algorithm>
#include <stdexcept>

namespace {

// Has to differ from the numbers the base map already uses (7 to 10 appear below), since layers
// are looked up by number.
constexpr int32_t CeasedLayer = 11;

// The fixture's map as a change sketch: layers 7, 9 and 10 take part, ceased labels go to 11.
class MainSketchTest : public MainEditTest {
protected:
    void SetUp() override {
        // Runs first because the lines below dereference the Map and Form it prepares.
        MainEditTest::SetUp();
        // The sketch menu is offered for E-ING maps.
        Map->Template->exportFormat = "eing28";
        // LayerByNo is dereferenced unchecked, so the base template must contain these three
        // layers.
        for (int32_t no : {7, 9, 10}) Map->Template->LayerByNo(no)->change = true;
        auto layer = std::make_unique<TLayerDef>();
        layer->no = CeasedLayer;
        layer->name = "Megszűnt feliratok";
        // The geometry matters: pointing the setting at line layer 9 makes the command refuse, as
        // a later test shows.
        layer->geometry = lgText;
        Map->Template->Layers.push_back(std::move(layer));
        Map->Template->ChangeView.ceasedTextLayer = CeasedLayer;
        // Size, centre and scale are fixed so that what falls inside the view is known; a parcel
        // at 5000, 5000 lies well outside it.
        Form->FViewport->ClientWidth = 400;
        Form->FViewport->ClientHeight = 300;
        Form->FViewport->Center = TPt{50, 50};
        Form->FViewport->SetScale(1000);
        // Comes last, so the form takes on a map whose template is already complete.
        Form->SetActiveMap(Map);
    }
    // Opens the sketch menu as the user does and answers the items of its drawing-type submenu.
    std::vector<QAction*> OpenViewsMenu() {
        // The submenu is filled in response to this signal, so its contents follow the current map
        // and template. Fetch the actions again after each opening instead of keeping earlier
        // pointers.
        emit Form->mnuSketch->aboutToShow();
        const QList<QAction*> items = Form->mnuViews->actions();
        return {items.begin(), items.end()};
    }
    std::vector<TTextEnt*> CeasedLabels() const {
        std::vector<TTextEnt*> out;
        // A non-empty VR_KEY tells labels placed by the command from ordinary texts such as those
        // made by TextAt. The returned pointers are owned by the map and dangle once a command
        // removes the object.
        for (const auto& o : Map->Objects)
            if (o->GetKind() == okText && !o->GetAttrValue("VR_KEY").empty())
                out.push_back(static_cast<TTextEnt*>(o.get()));
        return out;
    }
    TTextEnt* TextAt(const std::string& text, double x, double y) {
        TTextEnt* t = AddText(text);
        t->X = x;
        t->Y = y;
        // The alignment and angle are distinctive values, so a test can tell that they were copied
        // from the old label; a polygon label without a place gets 1 and 0 instead.
        t->HAlign = 2;
        t->Angle = 30;
        return t;
    }
};

TEST_F(MainSketchTest, DrawingTypesSetLayersDisplaysAndTheLayerHistory) {
    auto add = [&](const char* name, const char* layers, bool changes, bool baseline) {
        auto v = std::make_unique<TViewDef>();
        v->name = name;
        v->layers = layers;
        v->changes = changes;
        v->baseline = baseline;
        Map->Template->Views.push_back(std::move(v));
    };
    add("Vázrajz", "9,10", true, true);
    add("Pontok", "8", false, false);
    std::vector<QAction*> items = OpenViewsMenu();
    // Two drawing types, a separator and the closing item that shows every layer.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->text(), "Vázrajz");
    EXPECT_EQ(items[1]->text(), "Pontok");
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3]->text(), "Minden réteg látható, kiemelés nélkül");

    const size_t history = Form->FLayerHistoryHidden.size();
    items[0]->trigger();
    // The type lists the layers to show and the rest are hidden: of 7 to 11 it names 9 and 10,
    // which leaves 7, 8 and 11. The ceased label layer gets no exemption.
    EXPECT_EQ(Form->HiddenLayerNumbers(), (std::vector<int32_t>{7, 8, CeasedLayer}));
    ASSERT_EQ(Form->FLayerHistoryHidden.size(), history + 1);
    // The history receives the hidden set from before the switch, which was empty.
    EXPECT_TRUE(Form->FLayerHistoryHidden.back().empty());
    EXPECT_TRUE(Form->FShowChanges && Form->FShowBaseline);
    EXPECT_TRUE(Form->Action("acShowChanges")->isChecked());
    EXPECT_TRUE(Form->Action("acShowBaseline")->isChecked());
    // No baseline exists yet, so the display flags are set all the same and the status line adds a
    // warning. After RecordBaseline the same item reports the name alone.
    EXPECT_EQ(Status(), "Rajztípus: Vázrajz – a térképnek nincs kiinduló állapota.");
    // The same type again leaves the hidden set as it is: nothing goes onto the history.
    items = OpenViewsMenu();
    items[0]->trigger();
    EXPECT_EQ(Form->FLayerHistoryHidden.size(), history + 1);

    Map->RecordBaseline();
    items = OpenViewsMenu();
    items[0]->trigger();
    EXPECT_EQ(Status(), "Rajztípus: Vázrajz");
    items[1]->trigger();
    EXPECT_FALSE(Form->FShowChanges || Form->FShowBaseline);
    EXPECT_EQ(Status(), "Rajztípus: Pontok");

    items[3]->trigger();
    EXPECT_TRUE(Form->HiddenLayerNumbers().empty());
    EXPECT_FALSE(Form->FShowChanges || Form->FShowBaseline);
    EXPECT_FALSE(Form->Action("acShowBaseline")->isChecked());
    EXPECT_EQ(Status(), "Minden réteg látható.");
    EXPECT_TRUE(Map->Modified);

    // Without a map the submenu holds only the disabled "every layer" item.
    Form->SetActiveMap(nullptr);
    items = OpenViewsMenu();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0]->isEnabled());
}

TEST_F(MainSketchTest, DisplaySwitchesFlipTheirFlagAndReport) {
    // The starting value is read, not assumed, so the two flips hold for either setting. It is
    // pinned to false further down because the status text depends on the direction of the switch.
    const bool was = AppSettings.Labels.changeArea;
    Trigger("acShowChangeArea");
    EXPECT_EQ(AppSettings.Labels.changeArea, !was);
    Trigger("acShowChangeArea");
    EXPECT_EQ(AppSettings.Labels.changeArea, was);
    AppSettings.Labels.changeArea = false;
    Trigger("acShowChangeArea");
    EXPECT_EQ(Status(), "Változási terület kiemelése: be. Az aktív térképnek nincs változási területe.");
    Trigger("acShowChangeArea");
    EXPECT_EQ(Status(), "Változási terület kiemelése: ki.");

    Map->RecordBaseline();
    Trigger("acShowBaseline");
    EXPECT_TRUE(Form->FShowBaseline);
    EXPECT_TRUE(Form->Action("acShowBaseline")->isChecked());
    Trigger("acShowBaseline");
    EXPECT_FALSE(Form->FShowBaseline);
}

TEST_F(MainSketchTest, CachesRebuildOnlyWhenTheirKeysChange) {
    // Drawn before the baseline is recorded, so the first change set has no new segments.
    TPolyEnt* line = AddLine({10, 10}, {90, 90});
    Map->RecordBaseline();
    Form->FShowChanges = true;
    Form->FShowBaseline = true;
    AppSettings.Labels.changeArea = true;
    Map->Meta.SetValue("gmlGeobjIds", "X1");
    // Three refreshes with unchanged keys must cost one build of each cache.
    for (int i = 0; i < 3; ++i) Form->RefreshView(false);
    EXPECT_EQ(Form->FBaselineDocBuilds, 1);
    EXPECT_EQ(Form->FChangeSetBuilds, 1);
    EXPECT_EQ(Form->FChangeAreaBuilds, 1);
    ASSERT_NE(Form->GetViewChangeSet(), nullptr);
    EXPECT_TRUE(Form->GetViewChangeSet()->NewSegs.empty());
    const QImage unchanged = Form->FMapImage;

    // A moved corner is a change: the set is built again and the view shows it.
    auto* corner = static_cast<TMapPoint*>(Map->FindById(line->Rings[0][1]));
    corner->X = 95;
    Map->ObjectGeometryChanged(corner);
    Form->RefreshView(false);
    EXPECT_EQ(Form->FChangeSetBuilds, 2);
    EXPECT_FALSE(Form->GetViewChangeSet()->NewSegs.empty());
    Form->FShowChanges = false;
    Form->RefreshView(false);
    // Taken after the move with the display off. The moved line is in both this image and the
    // next, so a difference between them comes from the change display and not from the geometry.
    const QImage plain = Form->FMapImage;
    Form->FShowChanges = true;
    Form->RefreshView(false);
    EXPECT_NE(Form->FMapImage, plain);
    EXPECT_NE(Form->FMapImage, unchanged);
    // Read back instead of hard-coded, so the check below does not depend on whether switching the
    // display off and on caused a build.
    const int32_t builds = Form->FChangeSetBuilds;

    // A layer's part in the sketch belongs to the key of the change set but not to that of the
    // change area, whose count stays at 1 until gmlGeobjIds changes.
    Map->Template->LayerByNo(9)->change = false;
    Form->RefreshView(false);
    EXPECT_EQ(Form->FChangeSetBuilds, builds + 1);
    EXPECT_EQ(Form->FChangeAreaBuilds, 1);
    Map->Meta.SetValue("gmlGeobjIds", "X2");
    Form->RefreshView(false);
    EXPECT_EQ(Form->FChangeAreaBuilds, 2);
    EXPECT_EQ(Form->FBaselineDocBuilds, 1);
    // Edits to the map left the baseline document at one build; recording a new baseline is what
    // makes it stale.
    Map->RecordBaseline();
    Form->RefreshView(false);
    EXPECT_EQ(Form->FBaselineDocBuilds, 2);

    // Closing every map lets go of what was kept for it.
    Form->ReleaseChangeDisplay(nullptr);
    EXPECT_EQ(Form->FBaselineDoc, nullptr);
    EXPECT_EQ(Form->FChangeSet, nullptr);
}

TEST_F(MainSketchTest, CeasedLabelsArePlacedKeptRefreshedAndRemoved) {
    TTextEnt* name = TextAt("12/3", 10, 20);
    Map->RecordBaseline();
    // The id outlives the commands below, after which the object is looked up again by it.
    const int32_t baseId = name->Id;
    name->Text = "12/4";

    Trigger("acCeasedLabels");
    std::vector<TTextEnt*> ceased = CeasedLabels();
    ASSERT_EQ(ceased.size(), 1u);
    EXPECT_EQ(ceased[0]->Text, "12/3");
    EXPECT_EQ(ceased[0]->Layer, CeasedLayer);
    // The key is "B" plus the id of the baseline object. It ties the placed label to its source,
    // so a second run finds it and reports 0 new.
    EXPECT_EQ(ceased[0]->GetAttrValue("VR_KEY"), "B" + std::to_string(baseId));
    EXPECT_EQ(ceased[0]->X, 10);
    EXPECT_EQ(ceased[0]->Y, 20);
    EXPECT_EQ(ceased[0]->Angle, 30);
    EXPECT_EQ(ceased[0]->HAlign, 2);
    EXPECT_EQ(Map->UndoCaption(), "Megszűnt feliratok elhelyezése");
    EXPECT_EQ(Status(), "Megszűnt feliratok: 1 új, 0 frissítve, 0 törölve (réteg: Megszűnt feliratok).");

    // Moved by the user, it stays where it was put.
    ceased[0]->X = 60;
    Trigger("acCeasedLabels");
    ASSERT_EQ(CeasedLabels().size(), 1u);
    EXPECT_EQ(CeasedLabels()[0]->X, 60);
    EXPECT_EQ(Status(), "Megszűnt feliratok: 0 új, 0 frissítve, 0 törölve (réteg: Megszűnt feliratok).");

    // The old label given back: the ceased one is no longer valid and goes after the question.
    name = static_cast<TTextEnt*>(Map->FindById(baseId));
    name->Text = "12/3";
    std::string question;
    // The text of the box is written into the string when the command runs, so the string must
    // outlive the trigger. Answering no keeps the label; yes deletes it.
    AnswerBox(question, mrNo);
    Trigger("acCeasedLabels");
    EXPECT_EQ(CeasedLabels().size(), 1u);
    AnswerBox(question, mrYes);
    Trigger("acCeasedLabels");
    EXPECT_EQ(question, "1 korábban elhelyezett megszűnt felirat már nem érvényes (a felirat nem szűnt meg). "
                        "Ezek törlődnek. Folytatja?");
    EXPECT_TRUE(CeasedLabels().empty());
    EXPECT_EQ(Status(), "Megszűnt feliratok: 0 új, 0 frissítve, 1 törölve (réteg: Megszűnt feliratok).");
    std::string box;
    AnswerBox(box);
    Trigger("acCeasedLabels");
    EXPECT_EQ(box, "Nincs megszűnt felirat.");
}

TEST_F(MainSketchTest, CeasedPolygonLabelWithoutAPlaceGoesToItsAnchor) {
    TLayerDef* parcels = Map->Template->LayerByNo(10);
    // The label text comes from the HRSZ attribute, so changing it from 7 to 8 makes "7" a ceased
    // label although no text object is involved.
    parcels->labelShow = true;
    parcels->labelField = "HRSZ";
    // Far outside the view, so the painter records no place for its label.
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    TIdArray ring;
    for (TPt c : {TPt{5000, 5000}, TPt{5000, 5010}, TPt{5010, 5010}, TPt{5010, 5000}})
        ring.push_back(AddPoint(c.X, c.Y, 10)->Id);
    poly->Rings.push_back(ring);
    poly->Layer = 10;
    poly->SetAttrValue("HRSZ", "7");
    TMapObject* parcel = Map->AddObject(std::move(poly));
    Map->RecordBaseline();
    parcel->SetAttrValue("HRSZ", "8");
    TPt anchor;
    // The expected place comes from the baseline document, where the parcel has the same id as in
    // the live map.
    ASSERT_TRUE(Form->GetBaselineDoc()->ObjectAnchor(Form->GetBaselineDoc()->FindById(parcel->Id), anchor));

    Trigger("acCeasedLabels");
    const std::vector<TTextEnt*> ceased = CeasedLabels();
    ASSERT_EQ(ceased.size(), 1u);
    EXPECT_EQ(ceased[0]->Text, "7");
    EXPECT_EQ(ceased[0]->GetAttrValue("VR_KEY"), "B" + std::to_string(parcel->Id));
    EXPECT_DOUBLE_EQ(ceased[0]->X, anchor.X);
    EXPECT_DOUBLE_EQ(ceased[0]->Y, anchor.Y);
    EXPECT_EQ(ceased[0]->Angle, 0);
    EXPECT_EQ(ceased[0]->HAlign, 1);
    EXPECT_EQ(ceased[0]->VAlign, 1);
}

TEST_F(MainSketchTest, CeasedLabelsRefuseWithoutWhatTheyNeed) {
    // Each case breaks one precondition through set and names the exact message expected; what
    // identifies the case when a check fails.
    struct Case {
        const char* what;
        std::function<void(TMapDoc&)> set;
        std::string text;
    } cases[] = {
        {"no baseline", [](TMapDoc& m) { m.ClearBaseline(); },
         "Az aktív térképnek nincs kiinduló állapota (Vázrajz → Kiinduló állapot rögzítése)."},
        {"a line layer", [](TMapDoc& m) { m.Template->ChangeView.ceasedTextLayer = 9; },
         "Nincs megadva a megszűnt feliratok (feliratot fogadó) rétege: Szerkesztés → Beállítások → "
         "Vázrajz."},
        {"a locked layer", [](TMapDoc& m) { m.Template->LayerByNo(CeasedLayer)->locked = true; },
         "A megszűnt feliratok rétege (\"Megszűnt feliratok\") rejtett vagy zárolt."},
        {"no sketch layer",
         [](TMapDoc& m) {
             for (auto& l : m.Template->Layers) l->change = false;
         },
         "Egyetlen réteg sincs a vázrajzba bevonva (Rétegek ablak, „Vázrajz” oszlop)."},
    };
    TextAt("1", 0, 0);
    for (const Case& c : cases) {
        // The cases share one map, so every precondition is restored before the next one is
        // broken. Otherwise the layer locked by the third case would still be locked in the
        // fourth.
        Map->RecordBaseline();
        Map->Template->ChangeView.ceasedTextLayer = CeasedLayer;
        Map->Template->LayerByNo(CeasedLayer)->locked = false;
        for (int32_t no : {7, 9, 10}) Map->Template->LayerByNo(no)->change = true;
        c.set(*Map);
        std::string box;
        AnswerBox(box);
        // Directly: without a baseline the action is disabled, but the batch job still calls it.
        Form->MiCeasedLabels(Form.get());
        EXPECT_EQ(box, c.text) << c.what;
        // A refusal must come before anything is put on the undo stack.
        EXPECT_TRUE(Map->UndoStack.empty()) << c.what;
    }
}

TEST_F(MainSketchTest, ACommandFailingMidwayLeavesTheMapAsItWas) {
    TTextEnt* name = TextAt("12/3", 10, 20);
    Map->RecordBaseline();
    name->Text = "12/4";
    const int32_t id = name->Id;
    const size_t objects = Map->Objects.size();
    // Stands in for a command that has already altered the map when it fails: the hook edits the
    // label, then throws.
    Form->OnCommandStep = [this, id](const std::string&) {
        static_cast<TTextEnt*>(Map->FindById(id))->Text = "half";
        throw std::runtime_error("midway");
    };
    // Called directly so that the exception reaches the test; Qt does not support throwing through
    // signal delivery.
    EXPECT_THROW(Form->MiCeasedLabels(Form.get()), std::runtime_error);
    EXPECT_EQ(Map->Objects.size(), objects);
    // The text returns to its value just before the command, "12/4", not to the baseline's "12/3"
    // or the hook's "half".
    EXPECT_EQ(static_cast<TTextEnt*>(Map->FindById(id))->Text, "12/4");
    EXPECT_TRUE(Map->UndoStack.empty());
}

} // namespace
