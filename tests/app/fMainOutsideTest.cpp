// The main window as a newcomer meets it on the sample map: which commands are enabled and do
// something, the status bar, the view switches, where windows open, Esc and the tool overlay.
#include "app/SidePanelFixture.h"

#include "app/AppTestUtil.h"
#include "app/QueuedAnswers.h"
#include "app/fSymbolEditor.h"
#include "data/fSelectExpr.h"
#include "data/fTableGrid.h"
#include "edit/uEditPaint.h"
#include "model/uTemplate.h"
#include "render/uMapPainter.h"
#include "support/TestTempDir.h"
#include "ui/uWindowPos.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>

namespace {

// Two levels above the fixtures directory, so a test can load the factory template from the
// resources folder of the source tree itself.
const std::string SourceDir = std::string(VELM_TEST_FIXTURES_DIR) + "/../..";

// Names as Form->Action() looks them up. The tests walk the whole list, so a command added here
// must be off without a map and on a locked layer, and on for some layer of the general template
// and for the layer the sample map opens with.
const char* const DrawingCommands[] = {"acToolPoint",      "acToolLine",   "acToolPolyline", "acToolPolygon",
                                       "acToolText",       "acToolSymbol", "acToolCircle",   "acToolCircle3P",
                                       "acToolArc",        "acToolArc3P",  "acToolRect",     "acToolRect3P",
                                       "acToolOrthoShape", "acRasterAdd"};

// Drives the form from inside. Mouse input calls the map handlers directly, and just Esc goes
// through Qt's event delivery.
class MainOutsideTest : public SidePanelTest {
protected:
    // Refreshes the actions first, so the answer fits the state the test has just set. Tests that
    // want to see whether the form refreshes by itself read isEnabled() from the action instead.
    // An unknown name is a test failure and counts as disabled, without a null access here.
    bool Enabled(const char* name) {
        Form->UpdateAllActions();
        QAction* a = Form->Action(name);
        EXPECT_NE(a, nullptr) << name;
        return a && a->isEnabled();
    }
    // Refuses a disabled command, which QAction::trigger() would silently ignore. The assertion
    // leaves this helper alone, so the calling test goes on after the failure is recorded.
    void Trigger(const char* name) {
        ASSERT_TRUE(Enabled(name)) << name;
        Form->Action(name)->trigger();
    }
    // The tests here read panel 1 for the scale and panel 3 for the message of the last operation.
    std::string Panel(int i) const { return Form->StatusPanelText(i); }
    // Takes pixels of the map control. The move comes first, as with a real mouse, so the tool
    // knows the cursor's place before the button goes down.
    void Click(QPoint p) {
        Form->MapMouseMove(nullptr, 0, p.x(), p.y());
        Form->MapMouseDown(nullptr, 0, 0, p.x(), p.y());
        Form->MapMouseUp(nullptr, 0, 0, p.x(), p.y());
    }
    // sendEvent delivers at once, so the effect can be checked in the next statement. There is no
    // key release.
    void Esc() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(Form->FMapControl, &press);
    }
    // Every enabled action of the main window has a handler connected.
    void ExpectNoSilentCommand(const std::string& where) {
        // The refresh belongs here because the callers have just changed the map or the selection.
        // A disabled action passes with or without a handler.
        Form->UpdateAllActions();
        for (QAction* a : Form->FActions)
            EXPECT_TRUE(!a->isEnabled() || Form->HasHandler(a))
                << where << ": " << a->objectName().toStdString() << " is enabled without a handler";
    }
};

TEST_F(MainOutsideTest, NoEnabledCommandIsWithoutAHandler) {
    // The registry tells the handled from the unhandled.
    EXPECT_TRUE(Form->HasHandler(Form->Action("acOpen")));
    EXPECT_TRUE(Form->HasHandler(Form->Action("acToolLine")));
    // An action the form has never seen. Without this negative check, a HasHandler that returned
    // true for everything would let the rest of the test pass.
    QAction stray;
    EXPECT_FALSE(Form->HasHandler(&stray));
    // A command kept disabled for its handler to come loses its line once the handler is there.
    for (QAction* a : Form->FActions)
        EXPECT_FALSE(CommandToCome(a->objectName().toStdString()) && Form->HasHandler(a))
            << a->objectName().toStdString() << " has its handler: delete its line from CommandsToCome";

    // Which commands are enabled depends on the state, so the check runs three times: with no map,
    // with a map, and with a selected object.
    ExpectNoSilentCommand("without a map");
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    ExpectNoSilentCommand("on the sample map");
    map->Objects.front()->SetSelected(true);
    // The object was selected directly in the model, so the form is told by hand before its
    // commands are looked at again.
    Form->SelectionChanged(nullptr);
    ExpectNoSilentCommand("with a selection");
}

TEST_F(MainOutsideTest, DrawingCommandsNeedAMapAndAnUnlockedLayerThatTakesTheirKind) {
    // Greyed out in a fresh window and once the last map is closed, with no pass of our own.
    for (const char* name : DrawingCommands)
        EXPECT_FALSE(Form->Action(name)->isEnabled()) << name << " at start";
    TMapDoc* sample = OpenSampleMapOnScreen();
    ASSERT_NE(sample, nullptr);
    // No answer is queued for a dialog, so the close below must not have a reason to ask about
    // changes.
    ASSERT_FALSE(sample->Modified);
    Trigger("acClose");
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form->FMaps.empty());
    for (const char* name : DrawingCommands)
        EXPECT_FALSE(Form->Action(name)->isEnabled()) << name << " after closing the map";

    // The general factory template has a layer for every drawing command.
    TTemplate factory;
    factory.LoadFromFile(SourceDir + "/resources/sablonok/altalanos.velms");
    auto made = std::make_unique<TMapDoc>();
    made->NewFromTemplate(&factory);
    made->Name = "Új";
    // Taken before the move below. Afterwards made is empty and this pointer is how the test still
    // reaches the map.
    TMapDoc* map = made.get();
    Form->RegisterOpenedMap(std::move(made));
    for (const char* name : DrawingCommands) {
        bool somewhere = false;
        for (const auto& layer : map->Template->Layers) {
            map->ActiveLayer = layer->no;
            // Once one layer has accepted the command, the short circuit skips further refreshes.
            // A command that no layer takes leaves somewhere false and fails by name.
            somewhere = somewhere || Enabled(name);
        }
        EXPECT_TRUE(somewhere) << name << " has no layer of the general template";
    }
    // A layer open to any geometry, so that the lock is the one thing left to refuse the commands.
    // The loop does not stop at a match, so the last such layer is used.
    TLayerDef* any = nullptr;
    for (const auto& layer : map->Template->Layers)
        if (layer->geometry == lgAny) any = layer.get();
    ASSERT_NE(any, nullptr);
    map->ActiveLayer = any->no;
    any->locked = true;
    for (const char* name : DrawingCommands) EXPECT_FALSE(Enabled(name)) << name << " on a locked layer";
}

TEST_F(MainOutsideTest, ZoomCommandsShowTheNewScale) {
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    Trigger("acZoomAll");
    const std::string all = Panel(1);
    // rfind with position 0 can match at the very start only, which makes this a test for the
    // prefix. The scale number itself is left open.
    EXPECT_EQ(all.rfind("Nagyítás 1:", 0), 0u) << all;
    Trigger("acZoomIn");
    const std::string in = Panel(1);
    EXPECT_NE(in, all);
    Trigger("acZoomOut");
    // Zooming out has to change the scale, but it is not required to land exactly on the first
    // one.
    EXPECT_NE(Panel(1), in);
    Trigger("acZoomIn");
    Trigger("acZoomAll");
    // Zooming to the whole map must give the same scale whatever the view was before, here after
    // one more zoom in.
    EXPECT_EQ(Panel(1), all);
    // Selects the first point object and nothing else, so the zoom to the selection has a far
    // smaller target than the whole map.
    for (const auto& o : map->Objects)
        if (o->GetKind() == okPoint) {
            o->SetSelected(true);
            break;
        }
    Trigger("acZoomSel");
    EXPECT_NE(Panel(1), all);
}

TEST_F(MainOutsideTest, DisplaySwitchesAreCheckedAsTheMapIsDrawn) {
    // Pairs each action with the form's flag it stands for. The pointer to member lets one loop
    // compare check mark and flag at the start, after one trigger and after two. No default is
    // written down, so changing one does not break the test.
    const std::pair<const char*, bool TMainForm::*> switches[] = {
        {"acPointNumbers", &TMainForm::FShowPointLabels}, {"acShowHatches", &TMainForm::FShowHatches},
        {"acShowFills", &TMainForm::FShowFills},          {"acShowSymbols", &TMainForm::FShowSymbols},
        {"acShowLabels", &TMainForm::FShowLabels},        {"acShowRasters", &TMainForm::FShowRasters},
        {"acLineWidth", &TMainForm::FLineWidthByScale},   {"acPrintColors", &TMainForm::FPrintColors}};
    for (const auto& [name, flag] : switches) {
        QAction* a = Form->Action(name);
        EXPECT_EQ(a->isChecked(), (*Form).*flag) << name;
        a->trigger();
        EXPECT_EQ(a->isChecked(), (*Form).*flag) << name << " after a click";
        a->trigger();
        EXPECT_EQ(a->isChecked(), (*Form).*flag) << name << " after two clicks";
    }
}

TEST_F(MainOutsideTest, AntialiasingChangesTheMapPicture) {
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    Form->ZoomAll();
    auto draw = [&](bool on) {
        // The action toggles, so it is triggered only when the setting differs from the wanted
        // one. Triggering it every time would turn draw(true) into "off" whenever the setting was
        // already on.
        if (AppSettings.Labels.antialias != on) Form->Action("acAntialias")->trigger();
        EXPECT_EQ(Form->Action("acAntialias")->isChecked(), on);
        QImage image(Form->FViewport->ClientWidth, Form->FViewport->ClientHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        Form->CreateMapPainter(canvas)->DrawMap(map);
        // Closes the painter before the image is returned, so no painter is still active on it
        // while it is copied or moved out.
        canvas.end();
        return image;
    };
    // The declarators are evaluated from left to right, so the smooth picture is drawn first and
    // the setting ends up off.
    const QImage smooth = draw(true), rough = draw(false);
    int differing = 0;
    // Every second pixel in both directions, a quarter of the picture, is enough: smoothed edges
    // change many pixels. Each comparison adds 0 or 1.
    for (int y = 0; y < smooth.height(); y += 2)
        for (int x = 0; x < smooth.width(); x += 2) differing += smooth.pixel(x, y) != rough.pixel(x, y);
    EXPECT_GT(differing, 0);
}

TEST_F(MainOutsideTest, SymbolEditorItemOfTheLabelMenuOpens) {
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    auto* menu = Form->MainMenu->findChild<QMenu*>("mnuTextMenu");
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->findChildren<QAction*>();
    // Finds the item by its caption. A missing item ends the test at the assertion below, before
    // the iterator is dereferenced.
    const auto found = std::find_if(items.begin(), items.end(), [](const QAction* item) {
        return item->text().toStdString() == "Jelkulcs szerkesztő...";
    });
    ASSERT_NE(found, items.end());
    QAction* last = *found;
    EXPECT_EQ(last->text().toStdString(), "Jelkulcs szerkesztő...");
    bool editor = false;
    // Must be queued before the trigger, which does not come back until the modal dialog has its
    // answer. The callback writes to the local flag by reference, and that is valid because it
    // runs while this test is still on the stack. A dialog of another type leaves the flag false.
    QueueModalAnswer([&editor](QDialog& d) {
        auto* form = dynamic_cast<TSymbolEditorForm*>(&d);
        editor = form && form->CurrentSymbol() != nullptr;
        return mrCancel;
    });
    Form->UpdateAllActions();
    ASSERT_TRUE(last->isEnabled());
    last->trigger();
    EXPECT_TRUE(editor);

    const std::pair<const char*, const char*> captions[] = {{"acStrip", "Övezet..."},
                                                            {"acToolAreaFit", "Területre állás..."}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(Form->Action(name)->text().toStdString(), caption);
    EXPECT_EQ(Form->Action("acCopy")->toolTip().toStdString(),
              "A kijelölt pontok, vonalláncok, poligonok geometriája WKT-ként a vágólapra");
    EXPECT_EQ(
        Form->Action("acSmartFix")->toolTip().toStdString(),
        "A kijelölt okos feliratok a jelenlegi szövegükkel közönséges feliratok lesznek (pl. a változási "
        "vázrajz régi állapota): a továbbiakban nem frissülnek");
}

TEST_F(MainOutsideTest, ToolWindowsOpenCentredOnTheMainWindow) {
    // Puts the map control inside the form for as long as the window is really shown. The last
    // line of the test undoes this.
    Form->FMapControl->setParent(Form->pnlMap);
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    // A made-up screen of 1920 by 1080 with 40 pixels taken off the work area, so the result does
    // not depend on the machine. The form placed below leaves space around it: without a frame its
    // centre is (799, 449).
    SetScreenAreasOverride({{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}});
    WindowPosEnabled = true;
    InstallWindowWatcher();
    Form->setGeometry(300, 100, 1000, 700);
    Form->show();
    QCoreApplication::processEvents();
    const QPoint centre = Form->frameGeometry().center();
    // Checks one window and hides it again before the next one opens. Events are processed first
    // so that a placement done on showing has taken effect.
    auto expectCentred = [&](QWidget* w, const char* what) {
        ASSERT_NE(w, nullptr) << what;
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->isVisible()) << what;
        // Allows for rounding with odd sizes: an offset of (1, 1) gives 2 and passes, (2, 1) gives
        // 3 and fails.
        EXPECT_LE((w->frameGeometry().center() - centre).manhattanLength(), 2)
            << what << " at " << w->x() << ", " << w->y();
        w->hide();
    };
    Trigger("acSelectExpr");
    expectCentred(SelectExprFormInstance(), "the selection window");
    map->ActiveLayer = 11; // parcels, with their table
    Trigger("acLayerTable");
    expectCentred(TableGridFormInstance(), "the table editor");
    // The shape tool is a drawing command and needs a layer that takes it, so the layer is changed
    // before Trigger, which refuses a disabled command.
    map->ActiveLayer = 90;
    Trigger("acToolOrthoShape");
    expectCentred(Form->FOrthoShapeForm, "the orthogonal shape window");
    // The watcher, the screen override and the list of tracked forms live outside the fixture
    // object, so they are cleared here and do not reach the next test.
    RemoveWindowWatcher();
    SetScreenAreasOverride({});
    TrackedForms.clear();
    Form->hide();
    // A Qt parent deletes its children, so a control still hanging on the panel would be deleted
    // along with it.
    Form->FMapControl->setParent(nullptr);
}

TEST_F(MainOutsideTest, SampleMapOpensWithAnActiveLayerThatTakesEveryDrawing) {
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(Form->lblActiveLayer->text().toStdString(), "Aktív réteg: –");
    const TLayerDef* layer = map->Template->LayerByNo(map->ActiveLayer);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->geometry, lgAny);
    for (const char* name : DrawingCommands) EXPECT_TRUE(Enabled(name)) << name;

    // The active layer goes with the map file.
    TempDir dir;
    const std::string path = (dir.Path / "aktiv.velm").string();
    map->ActiveLayer = 60;
    map->SaveMapXml(path);
    // A second document reads the file, so the layer number compared is the loaded one and not the
    // one still in memory.
    TMapDoc again;
    again.LoadMapXml(path);
    EXPECT_EQ(again.ActiveLayer, 60);
}

TEST_F(MainOutsideTest, LineOnTheAuxiliaryLayerPutsItsEndsOnDetailPoints) {
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    map->ActiveLayer = 60;
    const size_t before = map->Objects.size();
    Trigger("acToolLine");
    Click({6, 6});
    Click({6, 60});
    // Two end points and the line make three. An end that snapped to an existing point would add
    // fewer objects. The line is added last, which the use of back() below relies on.
    ASSERT_EQ(map->Objects.size(), before + 3);
    const auto* line = dynamic_cast<const TPolyEnt*>(map->Objects.back().get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Layer, 60);
    // Rings hold point ids, not coordinates. The ends belong to layer 1 although the line itself
    // was drawn on layer 60.
    for (int32_t id : line->Rings.at(0)) EXPECT_EQ(map->FindPointById(id)->Layer, 1);
}

TEST_F(MainOutsideTest, EscStepsBackTheToolsOwnLevelBeforeLeavingTheTool) {
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    Trigger("acIntersectLines");
    TEditTools& tools = *Form->FTools;
    ASSERT_EQ(tools.Tool, 15);
    // The first line is given and the second one has its start point.
    tools.RefBaselineSet = true;
    // The state is written directly instead of being clicked together. The first Esc takes the
    // phase from 1 to 0 and keeps tool 15, the second finds nothing to step back from and returns
    // to tool 0.
    tools.BaselinePhase = 1;
    Esc();
    EXPECT_EQ(tools.Tool, 15);
    EXPECT_EQ(tools.BaselinePhase, 0);
    EXPECT_TRUE(Form->Action("acIntersectLines")->isChecked());
    Esc();
    EXPECT_EQ(tools.Tool, 0);
    EXPECT_EQ(Panel(3), "Megszakítva.");
}

// The overlay steps of the running tool: each state paints at its place in its colour.
TEST_F(MainOutsideTest, OverlayDrawsTheStateOfTheRunningTool) {
    TMapDoc* map = OpenSampleMapOnScreen();
    ASSERT_NE(map, nullptr);
    TEditTools& tools = *Form->FTools;
    const QColor overlay = FromBgr(tools.OverlayColor), red(255, 0, 0);
    const QPoint p(300, 300), q(500, 300), cursor(400, 450);
    // The places are chosen in pixels and converted to map coordinates, so the expected pixels
    // hold at whatever scale the map has opened.
    const TPt mp = Form->FViewport->ScreenToMap(p.x(), p.y()),
              mq = Form->FViewport->ScreenToMap(q.x(), q.y());
    // One state of the tools: Set writes it, At is a pixel the overlay must then paint, Color is
    // the colour expected there.
    struct TCase {
        const char* Name;
        std::function<void()> Set;
        QPoint At;
        QColor Color;
    };
    // The closures capture by reference and run later, one per turn of the loop. Marks at p are
    // probed a few pixels off its centre, baselines at (400, 300), halfway between p and q.
    const TCase cases[] = {
        {"direction measurement", [&] { tools.DirMeasuring = tools.DirFirstSet = true, tools.DirFirst = mp; },
         p + QPoint(-4, 0), overlay},
        {"local frame origin", [&] { tools.Tool = 58, tools.UcsOriginSet = true, tools.UcsOrigin = mp; },
         p + QPoint(-4, 0), overlay},
        {"projection baseline",
         [&] { tools.Tool = 14, tools.BaselinePhase = 2, tools.Baseline.A = mp, tools.Baseline.B = mq; },
         QPoint(400, 300), overlay},
        {"reference line",
         [&] {
             tools.Tool = 15, tools.RefBaselineSet = true, tools.RefBaseline.A = mp, tools.RefBaseline.B = mq;
         },
         QPoint(400, 300), overlay},
        {"baseline start", [&] { tools.Tool = 12, tools.BaselinePhase = 1, tools.Baseline.A = mp; },
         p + QPoint(-4, 0), overlay},
        {"pending move", [&] { tools.Tool = 8, tools.MoveActive = true, tools.MoveBase = mp; },
         p + QPoint(0, 1), red},
        {"rotation base", [&] { tools.Tool = 9, tools.XformPhase = 2, tools.XformBase = mp; },
         p + QPoint(-4, 0), red},
        {"detached vertex", [&] { tools.Tool = 76, tools.DetachPointId = 1, tools.DetachOrigin = mp; },
         p + QPoint(3, 3), red},
    };
    for (const TCase& c : cases) {
        // Must come before Set, which writes the tool number directly in most cases. The direction
        // measurement sets none and so runs with tool 0.
        Form->SelectTool(0);
        c.Set();
        Form->MapMouseMove(nullptr, 0, cursor.x(), cursor.y());
        // The mouse move may have snapped to a map object. Clearing the flag after it keeps a snap
        // mark from covering the probed pixel.
        tools.Snapped = false;
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        tools.PaintOverlay(canvas);
        canvas.end();
        EXPECT_EQ(QColor(image.pixel(c.At)), c.Color) << c.Name;
        // What was written by hand is cleared by hand. Most cases use the same point p, so a flag
        // left set could paint the mark the next case is looking for.
        tools.DirMeasuring = tools.DirFirstSet = tools.UcsOriginSet = tools.RefBaselineSet =
            tools.MoveActive = false;
        tools.BaselinePhase = tools.XformPhase = tools.DetachPointId = 0;
    }
}

// The break tool's first place is marked with a red cross where it was clicked.
TEST_F(MainOutsideTest, BreakToolMarksItsFirstPlace) {
    TMapDoc* map = OpenMap("Vonal", 1);
    Form->FMapControl->resize(240, 180);
    map->Template->Layers[0]->geometry = lgAny;
    TMapPoint* a = AddPoint(map, 1, 0, 0);
    TMapPoint* b = AddPoint(map, 1, 100, 0);
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Layer = 1;
    line->Rings.push_back({a->Id, b->Id});
    map->AddObject(std::move(line));
    // Changes the view, so it has to come before Screen() turns the map point (30, 0) into a
    // pixel.
    Form->ZoomAll();
    Trigger("acToolBreak");
    const QPoint at = Screen({30, 0});
    Click(at);
    // Shows that the click has found the line. Without a hit there is no first place to mark.
    ASSERT_NE(Form->FTools->BreakObjectId, 0);
    QImage image(240, 180, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    Form->FTools->Snapped = false;
    Form->FTools->PaintOverlay(canvas);
    canvas.end();
    // One pixel on each diagonal, (4, 4) and (4, -4) from the click, so both strokes of the cross
    // are needed.
    EXPECT_EQ(QColor(image.pixel(at + QPoint(4, 4))), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(at + QPoint(4, -4))), QColor(255, 0, 0));
}

} // namespace
