/*
 * Builds the application's main window anew for each test, opens small maps made in memory and
 * reads the outcome back from widgets, action properties, map fields and counters the window
 * keeps. Modal dialogs are answered from a queue: a test queues its answers first, in the order
 * the boxes will open, then makes the call that blocks on them. With the window's FSelfTest switch
 * on, questions are answered from FSelfTest fields and no queued answer is needed. Commands are
 * found by object name; toolbar buttons and menu items point to theirs through the "targetAction"
 * property, so names, tags and image indexes have to agree between them.
 */
#include "app/fMain.h"

#include "app/AppTestUtil.h"
#include "app/uIconPainter.h"
#include "platform/uAsyncCalls.h"
#include "support/TestLocale.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {
// Holds the window and the helpers shared by the tests. The window is built in SetUp and goes with
// the fixture object, so maps and actions reached through raw pointers last for the whole test
// body.
class MainWindowTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite: Qt needs an application object before a widget
    // is constructed.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // The queue of answers lives outside the fixture, so it is emptied before the window is
        // built; the count checked in TearDown then covers this test alone.
        ClearModalAnswers();
        Form = std::make_unique<TMainForm>();
    }
    void TearDown() override {
        // An answer still waiting means that a dialog the test counted on did not open. The queue
        // is cleared afterwards so that one failure does not spill over into the next test.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // Hands a map to the window as if it had just been opened and returns it for further use. The
    // raw pointer has to be taken before the move, since the unique_ptr is empty after it; from
    // then on the window owns the map.
    TMapDoc* Open(std::unique_ptr<TMapDoc> m) {
        TMapDoc* d = m.get();
        Form->RegisterOpenedMap(std::move(m));
        return d;
    }
    // Asks the window's enabling rules directly instead of reading the action's current state, so
    // a test can change a map field and see the effect without calling UpdateAllActions. An
    // unknown name is reported as a failure and counts as disabled.
    bool Enabled(const char* name) {
        QAction* a = Form->Action(name);
        EXPECT_NE(a, nullptr) << name;
        return a && Form->IsActionEnabled(a);
    }
    // Answers the next box and keeps its text.
    void AnswerBox(std::string& text, int result = mrOK) {
        // The string is captured by reference and filled when the box opens, so it must outlive
        // that moment. A dialog of another class leaves it unchanged but still gets the result.
        QueueModalAnswer([&text, result](QDialog& d) {
            if (auto* box = dynamic_cast<QMessageBox*>(&d)) text = box->text().toStdString();
            return result;
        });
    }
    // Types the value into the next input dialog and closes it with the result. The value is
    // captured by copy because the answer runs later, when the argument may be gone.
    void AnswerInput(const std::string& value, int result = mrOK) {
        QueueModalAnswer([value, result](QDialog& d) {
            if (auto* in = dynamic_cast<QInputDialog*>(&d)) in->setTextValue(QString::fromStdString(value));
            return result;
        });
    }
    // Declared before Form, so it exists before the window is built and is destroyed after the
    // window: members go in reverse order of declaration.
    TestSettingsFolder Folder;
    std::unique_ptr<TMainForm> Form;
};

// Looks the names up as plain QObjects, because menus, action lists and dialogs are among them as
// well as widgets. The texts checked afterwards are the Hungarian captions.
TEST_F(MainWindowTest, LayoutHasEveryNamedControl) {
    for (const char* name : {"pnlDockTop",
                             "pnlDockBottom",
                             "pnlDockLeft",
                             "pnlDockRight",
                             "pnlTbDrop",
                             "sbStatus",
                             "pnlLeft",
                             "gbMaps",
                             "lvMaps",
                             "btnMapUp",
                             "btnMapDown",
                             "lblMapsHint",
                             "splMaps",
                             "gbLayers",
                             "lblActiveLayer",
                             "lvLayers",
                             "chkHideEmptyLayers",
                             "chkLayerCounts",
                             "splLeft",
                             "pnlRight",
                             "lblAttrInfo",
                             "vleAttr",
                             "splRight",
                             "pnlMap",
                             "alMain",
                             "MainMenu",
                             "pmMap",
                             "pmLayers",
                             "pmMaps",
                             "pmRasterClip",
                             "pmToolbars",
                             "dlgRasterColor",
                             "FMapControl"})
        EXPECT_NE(Form->findChild<QObject*>(name), nullptr) << name;
    EXPECT_EQ(Form->findChild<QPushButton*>("btnMapUp")->text().toStdString(), "▲");
    EXPECT_EQ(Form->findChild<QLabel*>("lblAttrInfo")->text().toStdString(), "Nincs kijelölt objektum.");
    EXPECT_EQ(Form->findChild<QCheckBox*>("chkLayerCounts")->text().toStdString(), "Elemszám");
    EXPECT_EQ(Form->findChild<QGroupBox*>("gbMaps")->title().toStdString(), "Térképek");
    EXPECT_EQ(Form->windowTitle().toStdString(), "VELM");
    const char* bars[] = {"tbFile", "tbEdit",   "tbView",  "tbInfo",   "tbSnap",
                          "tbDraw", "tbModify", "tbLabel", "tbRaster", "tbSurface"};
    for (const char* tb : bars) {
        auto* bar = Form->findChild<QToolBar*>(tb);
        ASSERT_NE(bar, nullptr) << tb;
        // The grip is named after its toolbar: tb + 2 skips the first two letters, so "tbFile"
        // gives "pbGripFile".
        auto* grip = bar->findChild<QWidget*>(QString("pbGrip") + (tb + 2));
        ASSERT_NE(grip, nullptr) << tb;
        EXPECT_EQ(grip->toolTip().toStdString(), "Eszköztár áthelyezése");
    }
    EXPECT_EQ(Form->findChild<QToolBar*>("tbLabel")->windowTitle().toStdString(), "Felirat és jelkulcs");
}

// Panels 0, 1, 2 and 4 have set widths and panel 3 takes what is left. At 1600 pixels the four
// take 440 + 160 + 200 + 70 = 870, which leaves some 730 before margins and spacing, hence the
// bound of 600.
TEST_F(MainWindowTest, StatusPanelsKeepTheirWidthsAndPanelThreeFillsTheRest) {
    const int widths[] = {440, 160, 200, 70};
    // Pairs each entry of widths with its panel number; 3 is left out because it has no fixed
    // width.
    const int index[] = {0, 1, 2, 4};
    Form->show();
    Form->resize(1600, 820);
    // Delivers the pending show and resize events; the layout is then activated so that the widths
    // read below belong to the new size.
    QCoreApplication::processEvents();
    Form->sbStatus->layout()->activate();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Form->StatusPanelWidth(index[i]), widths[i]);
    EXPECT_GT(Form->StatusPanelWidth(3), 600);
    EXPECT_EQ(Form->width(), 1600);
    // Narrower than the panels together (a laptop's screen at 150 %): they give way, to half their
    // widths at most, and panel 3 keeps its least width.
    Form->sbStatus->resize(600, 22);
    Form->sbStatus->layout()->activate();
    EXPECT_EQ(Form->StatusPanelWidth(3), 50);
    // The full widths need 870 pixels and their halves 435. With 50 for panel 3 the least total is
    // 485, so 600 can be met with each of the four between half and full width.
    int together = Form->StatusPanelWidth(3);
    for (int i = 0; i < 4; ++i) {
        const int w = Form->StatusPanelWidth(index[i]);
        EXPECT_TRUE(w >= widths[i] / 2 && w < widths[i]) << index[i] << ": " << w;
        together += w;
    }
    EXPECT_LE(together, 600);
}

// Checks the links between commands, edit tools, menu items, toolbar buttons and icons. They are
// tied together by names and numbers kept as Qt properties, so adding or moving a command usually
// means changing several of them together.
TEST_F(MainWindowTest, ActionsCarryTheirCaptionsShortcutsAndTools) {
    struct Case {
        const char* Name;
        const char* Caption;
        const char* Shortcut;
    } cases[] = {
        {"acNew", "Új térkép...", "Ctrl+N"},
        {"acSave", "Mentés", "Ctrl+S"},
        {"acLeftPanel", "Bal oldali panel (térképek, rétegek)", "Shift+Alt+B"},
        {"acRightPanel", "Jobb oldali panel (attribútumok)", "Shift+Alt+J"},
        {"acEingExport", "Változási állomány export...", "Ctrl+E"},
        {"acSnapToggle", "Illesztés ki / be", "F3"},
        {"acCheck", "Ellenőrzés...", "F9"},
        {"acSelectLayer", "Aktív réteg minden eleme", "Ctrl+Shift+A"},
        {"acWebMapPick", "Háttér térkép választása...", "Shift+Alt+H"},
        {"acDelete", "Kijelöltek törlése", "Del"},
        {"acQuickCmd", "Gyors parancs...", "F2"},
        {"acOvUnion", "Unió...", ""},
        {"acToolRect3P", "Téglalap (3 pont)", ""},
        {"acToolBoundaryAdjust", "Telekhatár-rendezés", ""},
        {"acPointNumbers", "Pontcímkék megjelenítése (pontszám, pontkód, magasság)", "Shift+Alt+0"},
        {"acLayerExport", "Exportálás (Esri Shape / GeoPackage)...", ""},
    };
    for (const Case& c : cases) {
        QAction* a = Form->Action(c.Name);
        ASSERT_NE(a, nullptr) << c.Name;
        EXPECT_EQ(a->text().toStdString(), c.Caption) << c.Name;
        // An empty string gives an empty key sequence, so those entries check that the command has
        // no shortcut.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(c.Shortcut))) << c.Name;
    }
    EXPECT_EQ(Form->Action("acShowFills")->shortcuts().size(), 2);
    // The keypad modifier tells the keypad's plus key from the one on the main keyboard; without
    // it the two sequences would differ.
    EXPECT_EQ(Form->Action("acZoomIn")->shortcut(), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus));
    EXPECT_EQ(Form->Action("acToolSelect")->text().toStdString(), EditToolName(0));
    EXPECT_EQ(Form->Action("acAreaCalc")->property("category").toString().toStdString(), "Terület");
    // FToolActions is indexed by tool number, and each action in it carries the same number as its
    // "tag". Selecting a tool through its action depends on the two agreeing.
    for (int i = 0; i < EditToolCount; ++i) {
        ASSERT_NE(Form->FToolActions[i], nullptr) << i;
        EXPECT_EQ(Form->FToolActions[i]->property("tag").toInt(), i);
    }
    EXPECT_EQ(Form->FToolActions[0]->objectName().toStdString(), "acToolSelect");
    EXPECT_EQ(Form->FToolActions[80]->objectName().toStdString(), "acToolTinExport");
    // An action that looks like a tool, with a tag of 81 just past the 80 of the last tool checked
    // above, must not get into the tool array when it is collected again. The window is its parent
    // and deletes it.
    auto* extra = new QAction(Form.get());
    extra->setProperty("tag", 81);
    extra->setProperty("groupIndex", 1);
    Form->FActions.push_back(extra);
    Form->CollectToolActions();
    for (QAction* a : Form->FToolActions) EXPECT_NE(a, extra);
    // Taken out again before the icon check below: the action has no "imageIndex", an unset
    // property reads as 0, and it would count there as a second user of image 0.
    Form->FActions.pop_back();
    // Every name the enabling rules know is an action.
    for (const TActionDef& d : MainActionDefs()) EXPECT_NE(Form->Action(d.Name), nullptr) << d.Name;
    // A menu item is an action of its own that refers to its command, so its properties can differ
    // from the command's.
    EXPECT_EQ(Form->findChild<QAction*>("mnuDelete")->property("targetAction").value<QAction*>(),
              Form->Action("acDelete"));
    for (auto [name, index] : {std::pair{"acToolRect", 24},
                               {"acToolRect3P", 25},
                               {"acZoomAll", 38},
                               {"acMapScale", 58},
                               {"acToolTinCreate", 67},
                               {"acTinImport", 79},
                               {"acToolTinExport", 80},
                               {"acToolInsVertex", 13},
                               {"acStatistics", 17},
                               {"acSnapInt", 21},
                               {"acOrthoMode", 22},
                               {"acToolUcs", 23},
                               {"acNew", 26},
                               {"acSymbolize", 57},
                               {"acTinVolume", 77},
                               {"acWebMapPick", 78}})
        EXPECT_EQ(Form->Action(name)->property("imageIndex").toInt(), index) << name;
    // Every toolbar button has an icon of the set, and no two actions share one.
    std::set<int> used;
    // A negative index means no icon. For the others, insert reports false when the index was
    // already taken, which names the second action that uses it.
    for (QAction* a : Form->FActions)
        if (const int i = a->property("imageIndex").toInt(); i >= 0) {
            EXPECT_TRUE(used.insert(i).second) << a->objectName().toStdString() << " " << i;
        }
    ASSERT_NE(Form->ilToolbar, nullptr);
    // As no index repeats, equal counts mean there are as many icons as commands that use one. An
    // icon added without a command, or a command without its icon, breaks this.
    EXPECT_EQ(used.size(), static_cast<size_t>(Form->ilToolbar->Count()));
    for (int bar = 0; bar < 10; ++bar)
        for (QAction* button : Form->ToolbarByIndex(bar)->actions()) {
            if (button->isSeparator() || qobject_cast<QWidgetAction*>(button)) continue; // the grip
            // The index is looked up on the command behind the button, which has to be one of the
            // loaded images.
            const auto* target = button->property("targetAction").value<QAction*>();
            ASSERT_NE(target, nullptr) << button->objectName().toStdString();
            const int i = target->property("imageIndex").toInt();
            EXPECT_TRUE(i >= 0 && i < Form->ilToolbar->Count()) << button->objectName().toStdString();
        }
    // A disabled menu item names the faded copy; its action and toolbar button keep the index.
    QAction* zoomAll = Form->Action("acZoomAll");
    QAction* save = Form->Action("acSave");
    // Kept so that the command gets its own state back at the end of the test.
    const bool wasEnabled = zoomAll->isEnabled();
    zoomAll->setEnabled(true);
    save->setEnabled(true);
    Form->ReindexActionImages();
    // A menu item's index is the command's index plus the base of the menu images, and for a
    // disabled command also plus the number of icons, because the faded copies follow the normal
    // set. For acZoomAll that is 38 when enabled and 38 + 81 = 119 when disabled.
    EXPECT_EQ(Form->findChild<QAction*>("mnuSave")->property("imageIndex").toInt(),
              save->property("imageIndex").toInt() + Form->FMenuImageBase);
    EXPECT_EQ(Form->findChild<QAction*>("mnuZoomAll")->property("imageIndex").toInt(), 38);
    // An item without an icon has to stay negative through reindexing. Adding the offset blindly
    // would turn -1 into -1 + 81 = 80, the number of a real image.
    EXPECT_LT(Form->findChild<QAction*>("mnuTbFile")->property("imageIndex").toInt(), 0);
    zoomAll->setEnabled(false);
    Form->ReindexActionImages();
    EXPECT_EQ(Form->FMenuIconCount, 81);
    EXPECT_EQ(Form->findChild<QAction*>("mnuZoomAll")->property("imageIndex").toInt(), 38 + 81);
    // The map's popup menu has its own item for the command and is reindexed along with the main
    // menu.
    ASSERT_NE(Form->pmMap->findChild<QAction*>("mpZoomAll"), nullptr);
    EXPECT_EQ(Form->pmMap->findChild<QAction*>("mpZoomAll")->property("imageIndex").toInt(), 38 + 81);
    EXPECT_EQ(zoomAll->property("imageIndex").toInt(), 38);
    EXPECT_LT(Form->findChild<QAction*>("mnuTbFile")->property("imageIndex").toInt(), 0);
    zoomAll->setEnabled(true);
    Form->ReindexActionImages();
    EXPECT_EQ(Form->findChild<QAction*>("mnuZoomAll")->property("imageIndex").toInt(), 38);
    zoomAll->setEnabled(wasEnabled);
}

// The short hint is the caption without its trailing dots, either three full stops or the single
// ellipsis character. Mnemonic marks are dropped too: "&M" becomes "M", "&&" becomes one "&", and
// blanks at the end are cut.
TEST_F(MainWindowTest, ShortHintsAndHintTimes) {
    EXPECT_EQ(ShortHintOf("Exportálás..."), "Exportálás");
    EXPECT_EQ(ShortHintOf("Raszterkép hozzáadása…"), "Raszterkép hozzáadása");
    EXPECT_EQ(ShortHintOf("&Mentés && bezárás "), "Mentés & bezárás");
    // The display time depends on the text: a thousand characters raise it to 30000, while five
    // leave the 2500 passed in.
    EXPECT_EQ(HintHideTimeout(std::string(1000, 'x'), 2500), 30000);
    EXPECT_EQ(HintHideTimeout("abcde", 2500), 2500);
    auto* item = Form->findChild<QToolBar*>("tbFile")->findChild<QAction*>("tbExportMap");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->toolTip().toStdString(), "Exportálás");
    // The button's hint stays short however long the command's own hint is.
    EXPECT_GE(Form->Action("acOpen")->toolTip().toUtf8().size(), 100);
    EXPECT_EQ(Form->findChild<QToolBar*>("tbFile")->findChild<QAction*>("tbOpen")->toolTip().toStdString(),
              "Megnyitás");
    // A change of the action's state keeps the short hint.
    Form->Action("acExportMap")->setEnabled(!Form->Action("acExportMap")->isEnabled());
    EXPECT_EQ(item->toolTip().toStdString(), "Exportálás");
    auto* raster = Form->findChild<QToolBar*>("tbRaster")->findChild<QAction*>("tbRasterAdd");
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->toolTip().toStdString(), "Raszterkép hozzáadása");
}

// The same splitter has to tell a click on its arrow from a drag elsewhere on it: the first calls
// OnArrowClick once and leaves the width alone, the second resizes the panel and calls nothing.
TEST_F(MainWindowTest, SplitterArrowClicksOnceAndDragResizes) {
    Form->show();
    TSplitter* s = Form->splLeft;
    // A fixed height of 400 keeps the arrow well away from the point (3, 5) where the drag starts.
    s->resize(7, 400);
    int clicks = 0;
    s->OnArrowClick = [&clicks](QObject*) { ++clicks; };
    const int width = Form->pnlLeft->width();
    const QPoint mid = s->ArrowRect().center();
    // The two button arguments are the button that caused the event and the buttons held after it.
    // A press has the left button in both, a release has none held, and a move has no cause but
    // the left button held. sendEvent delivers at once, so results can be checked without an event
    // loop.
    QMouseEvent press(QEvent::MouseButtonPress, mid, s->mapToGlobal(mid), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(s, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, mid, s->mapToGlobal(mid), Qt::LeftButton, {}, {});
    QApplication::sendEvent(s, &release);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Form->pnlLeft->width(), width);
    const QPoint top(3, 5);
    QMouseEvent p2(QEvent::MouseButtonPress, top, s->mapToGlobal(top), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(s, &p2);
    // From x = 3 to x = 33 is 30 pixels, which is just what the panel has to grow by.
    const QPoint moved(33, 5);
    QMouseEvent m2(QEvent::MouseMove, moved, s->mapToGlobal(moved), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(s, &m2);
    QMouseEvent r2(QEvent::MouseButtonRelease, moved, s->mapToGlobal(moved), Qt::LeftButton, {}, {});
    QApplication::sendEvent(s, &r2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Form->pnlLeft->width(), width + 30);
}

// The map opened last becomes the active one. The edit tools get it as ActiveMap and the other
// visible maps as OtherMaps, so a map that is hidden must drop out of that list.
TEST_F(MainWindowTest, RegisteringMapsActivatesAndSharesSnapMaps) {
    TMapDoc* first = Open(MakeMap("Első"));
    TMapDoc* second = Open(MakeMap("Második"));
    EXPECT_EQ(Form->FActiveMap, second);
    EXPECT_EQ(second->Project, &Form->FMaps);
    EXPECT_TRUE(first->Visible);
    EXPECT_EQ(Form->FTools->ActiveMap, second);
    ASSERT_EQ(Form->FTools->OtherMaps.size(), 1u);
    EXPECT_EQ(Form->FTools->OtherMaps[0], first);
    // Goes through the row's check box, so the list's own change handling sets the map's Visible
    // field.
    Form->lvMaps->topLevelItem(0)->setCheckState(0, Qt::Unchecked); // the user hides the first map
    EXPECT_FALSE(first->Visible);
    Form->PassSnapMapsToTools();
    EXPECT_TRUE(Form->FTools->OtherMaps.empty());
    ASSERT_EQ(Form->lvMaps->topLevelItemCount(), 2);
    EXPECT_EQ(Form->lvMaps->topLevelItem(1)->data(0, Qt::UserRole + 1).toInt(), 1);
    EXPECT_EQ(Form->lvMaps->topLevelItem(0)->data(0, Qt::UserRole + 1).toInt(), 0);

    // A rename or a change updates the row in place and keeps its selection.
    QTreeWidgetItem* row = Form->lvMaps->topLevelItem(0);
    row->setSelected(true);
    first->Name = "Átnevezett";
    first->Modified = true;
    Form->RefreshMapList();
    EXPECT_EQ(Form->lvMaps->topLevelItem(0), row);
    EXPECT_EQ(row->text(0).toStdString(), "Átnevezett *");
    EXPECT_TRUE(row->isSelected());

    second->Objects.clear();
    auto pt = std::make_unique<TMapPoint>();
    // The map takes ownership and returns a raw pointer, which stays usable below because the map
    // remains open after it stops being active.
    TMapObject* p = second->AddObject(std::move(pt));
    p->SetSelected(true);
    // Leaving a map clears its selection, and the edit tools must let go of the map as well.
    Form->SetActiveMap(nullptr);
    EXPECT_FALSE(p->Selected);
    EXPECT_EQ(Form->windowTitle().toStdString(), "VELM");
    EXPECT_EQ(Form->FTools->ActiveMap, nullptr);
}

// A template scale of 0 means that the viewport derives its scale itself; a positive one, such as
// 500, is taken over when the map becomes active.
TEST_F(MainWindowTest, MapScaleReachesTheViewportAndAllMaps) {
    Open(MakeMap("A", lgAny, false, 0));
    EXPECT_TRUE(Form->FViewport->DerivedScale);
    TMapDoc* b = Open(MakeMap("B", lgAny, false, 500));
    EXPECT_FALSE(Form->FViewport->DerivedScale);
    EXPECT_EQ(Form->FViewport->Scale, 500);
    // The return value is the number of maps whose scale changed. A scale of 0.5 is refused, so it
    // is 0.
    EXPECT_EQ(Form->SetScaleOfAllMaps(0.5), 0);
    // This map already has the scale set below, so just the other one counts: the result is 1, and
    // this one must not be marked as modified.
    b->Template->mapScale = 1000;
    Form->FMaps[0]->Modified = false;
    b->Modified = false;
    EXPECT_EQ(Form->SetScaleOfAllMaps(1000), 1);
    EXPECT_TRUE(Form->FMaps[0]->Modified);
    EXPECT_FALSE(b->Modified);
}

// The title is put together from parts that may be missing: map name, a star for unsaved changes,
// file path, project name without folder and extension ("/tmp/proj/utca.velmproj" gives "utca")
// and the change type's name.
TEST_F(MainWindowTest, CaptionFollowsMapProjectAndTemplate) {
    TMapDoc* m = Open(MakeMap("Kert"));
    m->Modified = true;
    Form->UpdateCaption();
    EXPECT_EQ(Form->windowTitle().toStdString(), "VELM – Kert *");
    m->FileName = "/tmp/kert.velm";
    m->Modified = false;
    Form->FProjectFile = "/tmp/proj/utca.velmproj";
    auto ct = std::make_unique<TChangeTypeDef>();
    ct->id = "MV";
    ct->name = "Megosztás";
    m->Template->ChangeTypes.push_back(std::move(ct));
    // The stored value is matched to the template's id with blanks and letter case ignored, so "
    // mv " finds "MV" and the title shows that type's name.
    m->Meta.SetValue("changeType", " mv ");
    Form->UpdateCaption();
    EXPECT_EQ(Form->windowTitle().toStdString(), "VELM – Kert (/tmp/kert.velm) – projekt: utca – Megosztás");
    // An id the template does not define leaves the part out of the title; the raw value is not
    // shown.
    m->Meta.SetValue("changeType", "XX");
    Form->UpdateCaption();
    EXPECT_EQ(Form->windowTitle().toStdString(), "VELM – Kert (/tmp/kert.velm) – projekt: utca");
    Form->SetActiveMap(nullptr);
    EXPECT_EQ(Form->windowTitle().toStdString(), "VELM");

    // The step is recorded while no map is active, so the command's caption can get it only when
    // the map is activated. Redo has nothing to repeat and keeps its plain caption.
    m->PushUndo("Pont törlése", false);
    Form->SetActiveMap(m);
    EXPECT_EQ(Form->Action("acUndo")->text().toStdString(), "Visszavonás: Pont törlése");
    EXPECT_EQ(Form->Action("acRedo")->text().toStdString(), "Újra");
}

// The land registry menus depend on the active map's template, so they have to change on opening a
// map and on switching between open ones.
TEST_F(MainWindowTest, EingMenusFollowTheTemplate) {
    auto e = MakeMap("E");
    e->Template->exportFormat = "EING-2";
    TMapDoc* eing = Open(std::move(e));
    // Reads the menu's own action, which stands for its entry in the menu bar. The QMenu itself
    // counts as visible just while it is popped up.
    auto visible = [this](const char* menu) {
        return Form->MainMenu->findChild<QMenu*>(menu)->menuAction()->isVisible();
    };
    EXPECT_TRUE(visible("mnuEing"));
    EXPECT_TRUE(visible("mnuVezjog"));
    EXPECT_TRUE(Form->Action("acGmlReport")->isVisible());
    Open(MakeMap("Általános"));
    for (const char* m : {"mnuEing", "mnuSketch", "mnuArea", "mnuCondo", "mnuVezjog"})
        EXPECT_FALSE(visible(m)) << m;
    // Hiding the menu is not enough: its commands can also be reached by shortcut or toolbar, so
    // they are hidden by category.
    for (QAction* a : Form->FActions) {
        const QString cat = a->property("category").toString();
        if (cat == "E-ING" || cat == "Vázrajz" || cat == "Terület") {
            EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
        }
    }
    EXPECT_TRUE(visible("mnuRaster"));
    // Back to the map opened first, which shows that the menus follow the active map and not the
    // one opened last.
    Form->SetActiveMap(eing);
    EXPECT_TRUE(visible("mnuSketch"));
    EXPECT_TRUE(visible("mnuVezjog"));
    // A toolbar button that became hidden lays the toolbars out again; an unchanged one does not.
    const int layouts = Form->FToolbarLayouts;
    Form->UpdateCaption();
    EXPECT_EQ(Form->FToolbarLayouts, layouts);
    // Hides the command itself; its toolbar button follows during UpdateCaption, and that makes
    // the one extra layout counted below.
    Form->Action("acZoomSel")->setVisible(false);
    Form->UpdateCaption();
    EXPECT_EQ(Form->FToolbarLayouts, layouts + 1);
}

// A condominium map shows its own menu alone: the area commands go with the area menu.
TEST_F(MainWindowTest, CondominiumMapHidesTheAreaCommands) {
    // The profile is set before the map is opened, because opening it is what makes the window
    // choose its menus.
    auto c = MakeMap("Társasház");
    c->Template->profile = "tarsashaz";
    Open(std::move(c));
    EXPECT_TRUE(Form->MainMenu->findChild<QMenu*>("mnuCondo")->menuAction()->isVisible());
    for (const char* a : {"acCondoOpening", "acCondoLists"}) EXPECT_TRUE(Form->Action(a)->isVisible()) << a;
    for (const char* a : {"acEingExport", "acAreaReport", "acToolAreaDivide", "acToolAreaPolyCut"})
        EXPECT_FALSE(Form->Action(a)->isVisible()) << a;
}

TEST_F(MainWindowTest, GuardWithoutMapShowsTheInformation) {
    std::string text;
    AnswerBox(text);
    EXPECT_FALSE(Form->RequireActiveMap());
    EXPECT_EQ(text, "Nincs aktív térkép. Hozzon létre vagy nyisson meg egyet.");
}

// With a panel hidden, its splitter has to stay on screen, since it carries the arrow that brings
// the panel back. The window is shown before the checks because a widget in a hidden window counts
// as not visible.
TEST_F(MainWindowTest, HiddenPanelsComeBackThroughTheirArrows) {
    AppSettings.Panels.leftHidden = true;
    AppSettings.Panels.rightHidden = true;
    Form->ApplyPanelVisibility();
    Form->show();
    EXPECT_FALSE(Form->pnlLeft->isVisible());
    EXPECT_TRUE(Form->splLeft->isVisible());
    EXPECT_TRUE(Form->splRight->isVisible());
    // Called directly in place of a mouse click, with the splitter as the sender. The panel, the
    // setting and the check mark of the menu command all have to follow.
    Form->splLeft->OnArrowClick(Form->splLeft);
    EXPECT_TRUE(Form->pnlLeft->isVisible());
    EXPECT_FALSE(AppSettings.Panels.leftHidden);
    EXPECT_TRUE(Form->Action("acLeftPanel")->isChecked());
    Form->splRight->OnArrowClick(Form->splRight);
    EXPECT_TRUE(Form->pnlRight->isVisible());
    // Written at once: a fresh read finds the switch.
    AppSettings.Panels.rightHidden = true;
    // The value in memory was just set to the opposite, so the check below can pass only with what
    // the arrow click wrote to the settings.
    LoadSettings();
    EXPECT_FALSE(AppSettings.Panels.rightHidden);
}

TEST_F(MainWindowTest, ActionEnablingWithoutMap) {
    Form->UpdateAllActions();
    // Every name of the active-map list is an action.
    const std::string& list = Form->FActiveMapList;
    // The list begins and ends with a comma, so reading starts at 1 and ends when no comma
    // follows. In ",acA,acB," the first name runs from 1 to the comma at 4, the second from 5 to
    // the comma at 8.
    for (size_t b = 1, e; (e = list.find(',', b)) != std::string::npos; b = e + 1)
        EXPECT_NE(Form->Action(list.substr(b, e - b)), nullptr) << list.substr(b, e - b);
    for (QAction* a : Form->FActions) {
        const std::string n = a->objectName().toStdString();
        // The commas around the name make it match a whole entry; without them "acToolRect" would
        // also be found inside "acToolRect3P".
        if (Form->FActiveMapList.find("," + n + ",") != std::string::npos) {
            EXPECT_FALSE(a->isEnabled()) << n;
        }
    }
    AppSettings.WebMaps.enabled = true; // a background alone is not enough without a map
    for (const char* n : {"acUndo", "acRedo", "acLayerLock", "acMapFolder", "acMapDown", "acMapUp",
                          "acToolWebMapShift", "acProjectSave", "acToolPoint", "acToolText"})
        EXPECT_FALSE(Enabled(n)) << n;
    EXPECT_FALSE(Form->Action("acLayerLock")->isChecked());
    // These commands create or open something, or do not depend on a map, so they stay on with
    // none open.
    for (const char* n : {"acNew", "acOpen", "acProjectOpen", "acEingImport", "acToolSelect", "acLeftPanel"})
        EXPECT_TRUE(Enabled(n)) << n;
}

TEST_F(MainWindowTest, ActionEnablingByLayerAndMaps) {
    // On lists the tools that must be enabled for the layer; every other name in tools must then
    // be disabled. The last case shows that a lock outweighs the geometry: a locked layer that
    // takes anything enables none of them.
    struct Case {
        TLayerGeom Geom;
        bool Locked;
        std::vector<const char*> On;
    } cases[] = {
        {lgText, false, {"acToolText"}},
        {lgSymbol, false, {"acToolSymbol"}},
        {lgPoint, false, {"acToolPoint", "acToolSymbol"}},
        {lgLine, false, {"acToolLine", "acToolPolyline", "acToolOrthoShape", "acToolRect", "acToolRect3P"}},
        {lgAny, true, {}},
    };
    const char* tools[] = {"acToolPoint",      "acToolLine",  "acToolPolyline", "acToolPolygon",
                           "acToolOrthoShape", "acToolRect",  "acToolRect3P",   "acToolCircle",
                           "acToolCircle3P",   "acToolArc",   "acToolArc3P",    "acRasterAdd",
                           "acToolText",       "acToolSymbol"};
    TMapDoc* m = Open(MakeMap("A"));
    for (const Case& c : cases) {
        m->Template->LayerByNo(7)->geometry = c.Geom;
        m->Template->LayerByNo(7)->locked = c.Locked;
        for (const char* t : tools) {
            // The names are compared as strings, since comparing two const char pointers would
            // compare addresses.
            const bool want = std::find_if(c.On.begin(), c.On.end(),
                                           [t](const char* o) { return std::string(o) == t; }) != c.On.end();
            EXPECT_EQ(Enabled(t), want) << t << " on " << c.Geom;
        }
        EXPECT_TRUE(Enabled("acLayerLock"));
        // The layer was changed directly and nothing refreshed the window, so the check mark has
        // to be brought up to date by asking the enabling rule just before.
        EXPECT_EQ(Form->Action("acLayerLock")->isChecked(), c.Locked);
    }
    // An active layer number the template does not define counts as no layer: the drawing tools
    // and the lock command go off.
    m->ActiveLayer = 99; // no definition
    for (const char* t : tools) EXPECT_FALSE(Enabled(t)) << t;
    EXPECT_FALSE(Enabled("acLayerLock"));
    m->ActiveLayer = 7;
    EXPECT_FALSE(Enabled("acMapFolder"));
    // Saving a project needs either a project file or more than one map. One map alone has
    // neither; setting the file enables the command, and so does the second map opened below once
    // the file is cleared.
    EXPECT_FALSE(Enabled("acProjectSave"));
    Form->FProjectFile = "/tmp/p.velmproj";
    EXPECT_TRUE(Enabled("acProjectSave"));
    Form->FProjectFile.clear();
    Open(MakeMap("B"));
    EXPECT_TRUE(Enabled("acProjectSave"));
    EXPECT_TRUE(Enabled("acProjectSaveAs"));
    // The new map is active and last in the list, so it can move up but not down.
    EXPECT_TRUE(Enabled("acMapUp"));
    EXPECT_FALSE(Enabled("acMapDown"));
    EXPECT_FALSE(Enabled("acToolWebMapShift"));
    Form->FCmdLineWebMap = true;
    EXPECT_TRUE(Enabled("acToolWebMapShift"));
    Form->FCmdLineWebMap = false;

    // During a modal pick no state changes.
    Form->UpdateAllActions();
    // Checked with ASSERT because the steps below prove nothing unless the command was enabled
    // before the pick.
    ASSERT_TRUE(Form->Action("acSave")->isEnabled());
    Form->FModalPick = true;
    // There is no active map now, so the rules would disable acSave; it stays on as long as
    // FModalPick is set and goes off with the first update after that.
    Form->SetActiveMap(nullptr);
    Form->UpdateAllActions();
    EXPECT_TRUE(Form->Action("acSave")->isEnabled());
    Form->FModalPick = false;
    Form->UpdateAllActions();
    EXPECT_FALSE(Form->Action("acSave")->isEnabled());
}

// Covers the number questions in both modes: with real dialogs, where a wrong value brings an
// error box and the question again, and in self-test mode, where fields supply the answers.
TEST_F(MainWindowTest, NumberPrompts) {
    double v = 0;
    // A decimal comma is accepted: "1,5" is read as 1.5.
    AnswerInput("1,5");
    EXPECT_TRUE(Form->AskPositiveNumber("Sugár", "R:", v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    std::string error;
    // Three dialogs follow each other, so three answers are queued in that order: the wrong value,
    // the error box, and the repeated question, which is cancelled. Cancelling is what ends the
    // loop and returns false.
    AnswerInput("1,5,3");
    AnswerBox(error);
    AnswerInput("", mrCancel);
    EXPECT_FALSE(Form->AskPositiveNumber("Sugár", "R:", v));
    EXPECT_EQ(error, "Hibás érték (pozitív szám kell): 1,5,3");
    // AskNumber also takes negative values, which AskPositiveNumber does not.
    AnswerInput("-2");
    EXPECT_TRUE(Form->AskNumber("Szög", "A:", v));
    EXPECT_DOUBLE_EQ(v, -2);

    Form->FSelfTest = true;
    EXPECT_TRUE(Form->ToolConfirm("Törli?"));
    EXPECT_EQ(Form->FSelfTestConfirms, 1);
    // Zero is not a positive number, so it makes the question come back as refused.
    Form->FSelfTestPositive = 0;
    EXPECT_FALSE(Form->AskPositiveNumber("Sugár", "R:", v));
    Form->FSelfTestNumberOk = true;
    // The prepared numbers are used up in order, and once they run out FSelfTestNumber is
    // returned: 1, 2, then 9.
    Form->FSelfTestNumbers = {1, 2};
    Form->FSelfTestNumber = 9;
    for (double want : {1.0, 2.0, 9.0}) {
        EXPECT_TRUE(Form->AskNumber("Szög", "A:", v));
        EXPECT_EQ(v, want);
    }
}

TEST_F(MainWindowTest, ChoiceAndCoincidentBoxes) {
    for (int button = 0; button < 3; ++button) {
        QueueModalAnswer([button](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            // The button clicked in the box decides the result, not the code returned below: that
            // is the same mrOK in all three rounds, yet 0, 1 and 2 come back.
            box->buttons()[button]->click();
            return static_cast<int>(mrOK);
        });
        EXPECT_EQ(Form->AskChoice("Forgatás", "?", {"Egy", "Kettő", "Három"}, 2), button);
    }
    QueueModalAnswer(mrCancel);
    EXPECT_EQ(Form->AskChoice("Forgatás", "?", {"Egy", "Kettő"}, 1), -1);
    // The last argument, 3, points past a list of one choice. The result is -1 as for a cancelled
    // box, and no answer is queued for it.
    EXPECT_EQ(Form->AskChoice("Forgatás", "?", {"Egy"}, 3), -1);

    TMapDoc* m = Open(MakeMap("A"));
    auto a = std::make_unique<TMapPoint>();
    a->No = "12";
    a->Layer = 7;
    auto b = std::make_unique<TMapPoint>();
    b->Layer = 3;
    TMapPoint* pa = static_cast<TMapPoint*>(m->AddObject(std::move(a)));
    TMapPoint* pb = static_cast<TMapPoint*>(m->AddObject(std::move(b)));
    std::string text;
    AnswerBox(text, mrCancel);
    EXPECT_EQ(Form->AskCoincidentPoint(pa, pb), -1);
    // A point is named by its number, or by "#" and its id when it has none. Layer 7 is shown with
    // its name; layer 3 appears by number alone.
    EXPECT_NE(text.find("mozgatott: 12, 7 Réteg réteg"), std::string::npos) << text;
    EXPECT_NE(text.find("meglévő: #" + std::to_string(pb->Id) + ", 3 réteg"), std::string::npos) << text;
}

// The pick menu selects among objects under the cursor, and the choice menu hands the chosen ones
// to a continuation. Both are shown without blocking, so the test reads their actions and hides
// them itself.
TEST_F(MainWindowTest, PickAndChoiceMenus) {
    TMapDoc* m = Open(MakeMap("A"));
    TEditObjList three;
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_unique<TMapPoint>();
        p->No = std::to_string(i + 1);
        three.push_back(m->AddObject(std::move(p)));
    }
    Form->ShowPickMenu({three[0]}, 10, 10, 0);
    // With a single object there is no entry for all of them; with three, that entry comes last
    // and gives their number.
    EXPECT_EQ(Form->FPickMenu->actions().size(), 1);
    Form->FPickMenu->hide();
    Form->ShowPickMenu(three, 10, 10, 0);
    EXPECT_EQ(Form->FPickMenu->actions().back()->text().toStdString(), "Mindegyik (3)");
    Form->FPickMenu->hide();

    Form->FSelfTest = true;
    Form->ShowPickMenu(three, 10, 10, 0);
    ASSERT_FALSE(Form->FSelfTestLog.empty());
    // rfind with position 0 tests whether the line begins with this text; the rest, which names
    // the objects, is left open.
    EXPECT_EQ(Form->FSelfTestLog.back().rfind("     választómenü 3 elemmel: ", 0), 0u);
    Form->FSelfTest = false;

    std::vector<size_t> got;
    // Records how many objects each choice hands over, which is enough to tell them apart: 0 for a
    // cancelled menu, 3 for all, 1 for a single one.
    auto keep = [&got](const TEditObjList& l) { got.push_back(l.size()); };
    Form->ShowChoiceMenu("Töréspont", three, 0, 0, keep);
    Form->FChoiceMenu->hide();
    // Minus two stands for cancelling and gives an empty list, minus one for all the objects. The
    // menu is hidden first, and that alone must not use up the continuation, or the second round
    // could not give 3.
    Form->ChoiceMenuClick(-2);
    Form->ShowChoiceMenu("Töréspont", three, 0, 0, keep);
    Form->FChoiceMenu->hide();
    Form->ChoiceMenuClick(-1);
    Form->ChoiceMenuClick(-1); // the continuation ran once and was cleared
    EXPECT_EQ(got, (std::vector<size_t>{0, 3}));
    Form->FSelfTest = true;
    Form->FSelfTestChoice = 1;
    Form->ShowChoiceMenu("Töréspont", three, 0, 0, keep);
    EXPECT_EQ(Form->FSelfTestLog.back(), "     Töréspont 3 elem, választás: 1");
    EXPECT_EQ(got.back(), 1u);
}

// Checks the one-line description of each kind of object: kind and layer, then what identifies it,
// a measure in brackets and a mark when it is selected.
TEST_F(MainWindowTest, SummaryLines) {
    TMapDoc* m = Open(MakeMap("A"));
    auto p = std::make_unique<TMapPoint>();
    p->No = "101";
    p->Layer = 7;
    TMapObject* pt = m->AddObject(std::move(p));
    EXPECT_EQ(ObjectSummaryLine(m, pt).rfind(ObjKindName(okPoint) + " – Réteg", 0), 0u)
        << ObjectSummaryLine(m, pt);
    EXPECT_NE(ObjectSummaryLine(m, pt).find(": 101"), std::string::npos);
    pt->SetSelected(true);
    const std::string sel = ObjectSummaryLine(m, pt);
    // The mark takes several bytes in UTF-8, so the length of the ending is taken from the string
    // itself instead of being counted in characters.
    EXPECT_EQ(sel.substr(sel.size() - std::string("  ✓").size()), "  ✓");
    auto s = std::make_unique<TSymbolEnt>();
    s->Sym = "X1";
    s->Angle = 12.34;
    TMapObject* sym = m->AddObject(std::move(s));
    // The angle is written with a point on a Hungarian desktop too, in the line and in the pick menu.
    for (const char* name : TestLocales) {
        // Made anew in each pass, so one locale's number format does not carry over to the next.
        // The angle 12.34 has to read 12.3 in each of them, with one decimal.
        TTestLocale locale(name);
        ASSERT_TRUE(locale.Ok()) << name << " is not installed (scripts/setup.sh makes it)";
        EXPECT_NE(ObjectSummaryLine(m, sym).find(": X1, 12.3°"), std::string::npos)
            << ObjectSummaryLine(m, sym);
        Form->ShowPickMenu({sym}, 10, 10, 0);
        ASSERT_FALSE(Form->FPickMenu->actions().empty());
        const std::string item = Form->FPickMenu->actions().front()->text().toStdString();
        Form->FPickMenu->hide();
        EXPECT_NE(item.find(": X1, 12.3°"), std::string::npos) << name << ": " << item;
    }
    // A template symbol shows its code and its name, either alone when the other is empty.
    struct {
        const char *id, *code, *name, *caption;
    } const symbols[] = {{"MV_Nyil", "2", "Méretnyíl jobbra", "2 Méretnyíl jobbra"},
                         {"S195", "195", "", "195"},
                         {"S_nev", "", "Jel név", "Jel név"}};
    for (const auto& c : symbols) {
        auto def = std::make_unique<TSymbol>();
        def->id = c.id;
        def->code = c.code;
        def->name = c.name;
        m->Template->Symbols.push_back(std::move(def));
        auto placed = std::make_unique<TSymbolEnt>();
        placed->Sym = c.id;
        placed->Angle = 90;
        TMapObject* on = m->AddObject(std::move(placed));
        EXPECT_NE(ObjectSummaryLine(m, on).find(std::string(": ") + c.caption + ", 90.0°"), std::string::npos)
            << ObjectSummaryLine(m, on);
        // The same point gets each symbol in turn, so the bracketed form for points is checked
        // with the same captions as the placed symbol. The cast holds because pt was created as a
        // TMapPoint above.
        static_cast<TMapPoint*>(pt)->Sym = c.id;
        EXPECT_NE(ObjectSummaryLine(m, pt).find(std::string("  [jel: ") + c.caption + "]"), std::string::npos)
            << ObjectSummaryLine(m, pt);
    }
    auto tin = std::make_unique<TTinEnt>();
    tin->Name = "Domb";
    TMapObject* t = m->AddObject(std::move(tin));
    EXPECT_NE(ObjectSummaryLine(m, t).find("  Domb [0 háromszög]"), std::string::npos);
    // Lines, polygons and circles refer to their points by id, so the points are added to the map
    // first and the ids collected. Four corners are enough for the polygon: its ring closes
    // without repeating the first.
    TIdArray corners;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) {
        auto c = std::make_unique<TMapPoint>();
        c->X = x;
        c->Y = y;
        corners.push_back(m->AddObject(std::move(c))->Id);
    }
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Rings.push_back(corners);
    TMapObject* pg = m->AddObject(std::move(poly));
    // A square with sides of 10 has an area of 100, written with two decimals.
    EXPECT_NE(ObjectSummaryLine(m, pg).find("  [T = 100.00 m²]"), std::string::npos)
        << ObjectSummaryLine(m, pg);
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    // Three corners of the square make two sides, 10 + 10 = 20, written with three decimals.
    line->Rings.push_back({corners[0], corners[1], corners[2]});
    TMapObject* pl = m->AddObject(std::move(line));
    EXPECT_NE(ObjectSummaryLine(m, pl).find("  [L = 20.000 m]"), std::string::npos)
        << ObjectSummaryLine(m, pl);
    auto circle = std::make_unique<TArcEnt>(okCircle);
    circle->Pts = {corners[0]};
    circle->Radius = 5;
    TMapObject* ci = m->AddObject(std::move(circle));
    EXPECT_NE(ObjectSummaryLine(m, ci).find("  [R = 5.000 m]"), std::string::npos)
        << ObjectSummaryLine(m, ci);
    auto ras = std::make_unique<TRasterEnt>();
    ras->Path = "/x/y/ortho.tif";
    TMapObject* r = m->AddObject(std::move(ras));
    // Of the raster's path just the file name is shown.
    EXPECT_NE(ObjectSummaryLine(m, r).find("  [ortho.tif]"), std::string::npos);
}

TEST_F(MainWindowTest, EditingAnOtherObjectSelectsIt) {
    TMapDoc* m = Open(MakeMap("A"));
    TMapObject* a = m->AddObject(std::make_unique<TMapPoint>());
    TMapObject* b = m->AddObject(std::make_unique<TMapPoint>());
    a->SetSelected(true);
    // The object becomes the only one selected, so that the property panel shows it. The rebuild
    // of the panel is queued and has not run yet when the call returns.
    Form->EditObjectOnMap(b);
    EXPECT_FALSE(a->Selected);
    EXPECT_TRUE(b->Selected);
    EXPECT_TRUE(Form->FPropertiesQueued);
}

TEST_F(MainWindowTest, SymbolGhostIsDrawnFaint) {
    TMapDoc* m = Open(MakeMap("A"));
    auto sym = std::make_unique<TSymbol>();
    sym->id = "S1";
    sym->code = "101";
    sym->size = -20; // screen pixels
    TSymElem disc;   // a filled disc of the symbol's whole size
    disc.kind = seCircle;
    disc.r = 1;
    disc.fill = true;
    sym->Elems.push_back(disc);
    m->Template->Symbols.push_back(std::move(sym));
    // The viewport gets the size of the image below, so a symbol placed at its centre is drawn in
    // the middle of the image.
    Form->FViewport->ClientWidth = 100;
    Form->FViewport->ClientHeight = 100;
    Form->FSymbolPreview = std::make_unique<TSymbolEnt>();
    Form->FSymbolPreview->Sym = "S1";
    Form->FSymbolPreview->X = Form->FViewport->Center.X;
    Form->FSymbolPreview->Y = Form->FViewport->Center.Y;
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block because it has to finish before the pixels are read.
        QPainter canvas(&image);
        Form->PaintSymbolPreview(canvas);
    }
    int changed = 0, full = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c != Qt::white) ++changed;
            // The preview colour has no red and the ground is white, so red falls from 255 towards
            // 0 as the drawing gets stronger: half strength leaves about 127, full strength 0.
            // Values below 100 therefore mean more than some 60 per cent.
            if (c.red() < 100) ++full; // the preview colour (#0080FF) at full strength
        }
    // Needed along with the next check, which would also pass if nothing had been drawn.
    EXPECT_GT(changed, 0);
    EXPECT_EQ(full, 0);
    Form->ClearSymbolPreview();
    EXPECT_EQ(Form->FSymbolPreview, nullptr);
}

// A change of the document and a change of the selection refresh different things. FRefreshTrace
// lists the steps of the last document change in order; derived data comes first, as the displays
// are refreshed from it.
TEST_F(MainWindowTest, RefreshesAfterChanges) {
    TMapDoc* m = Open(MakeMap("A"));
    Form->DocChanged(nullptr);
    EXPECT_EQ(Form->FRefreshTrace.front(), "RecomputeDerived");
    EXPECT_NE(std::find(Form->FRefreshTrace.begin(), Form->FRefreshTrace.end(), "RefreshTableGrid"),
              Form->FRefreshTrace.end());
    // A plain object with the table window's name plays the sender. That window made the change
    // itself, so it must not be refreshed again.
    QObject grid;
    grid.setObjectName("TableGridForm");
    Form->DocChanged(&grid);
    EXPECT_EQ(std::find(Form->FRefreshTrace.begin(), Form->FRefreshTrace.end(), "RefreshTableGrid"),
              Form->FRefreshTrace.end());
    auto p = std::make_unique<TMapPoint>();
    m->AddObject(std::move(p))->SetSelected(true);
    const int refreshes = Form->FMapListRefreshes;
    // Cleared so that the check after the call shows whether a selection change asks for a new map
    // image. It must not: FSelectionDirty is set instead, and the map list is left alone too.
    Form->FMapImageDirty = false;
    Form->SelectionChanged(nullptr);
    EXPECT_FALSE(Form->FMapImageDirty);
    EXPECT_EQ(Form->StatusPanelText(2), "Kijelölve: 1");
    EXPECT_TRUE(Form->FSelectionDirty);
    EXPECT_EQ(Form->FMapListRefreshes, refreshes);
    // One property-panel rebuild is queued however many changes ask for it.
    RunAsyncCalls();
    // The queue was emptied just before, so the single call counted below comes from these two
    // changes together. The flag drops when the rebuild runs, which lets the next change queue
    // another.
    Form->SelectionChanged(nullptr);
    Form->SelectionChanged(nullptr);
    EXPECT_TRUE(Form->FPropertiesQueued);
    EXPECT_EQ(RunAsyncCalls(), 1);
    EXPECT_FALSE(Form->FPropertiesQueued);
}

TEST_F(MainWindowTest, PicksAndActionSwitching) {
    double angle = 5;
    Form->FSelfTest = true;
    Open(MakeMap("A"));
    // In self-test mode the pick returns at once as not made and sets the angle to 0, so the
    // earlier 5 does not survive.
    EXPECT_FALSE(Form->PickDirection(angle));
    EXPECT_EQ(angle, 0);
    Form->FSelfTest = false;
    Form->UpdateAllActions();
    // Collected in the order of FActions, because the list filled by DisableActions is compared
    // with it element by element.
    std::vector<QAction*> wereOn;
    for (QAction* a : Form->FActions)
        if (a->isEnabled()) wereOn.push_back(a);
    std::vector<QAction*> list;
    Form->DisableActions(list);
    EXPECT_EQ(list, wereOn);
    for (QAction* a : Form->FActions) EXPECT_FALSE(a->isEnabled());
    // Switches on what the list holds and nothing else, so commands that were disabled before the
    // pick stay disabled.
    Form->EnableActions(list);
    for (QAction* a : wereOn) EXPECT_TRUE(a->isEnabled());
    // A pick waits for the map input; cancelled from the event loop, it gives the window back.
    bool heldDuringPick = false;
    // Set up before the pick, since PickDirection does not return until it ends. The timer fires
    // in the event loop that runs inside the call, so the local variables captured by reference
    // are still there.
    QTimer::singleShot(0, Form.get(), [&] {
        heldDuringPick = Form->FModalPick;
        Form->FTools->EndDirectionMeasure(false);
    });
    EXPECT_FALSE(Form->PickDirection(angle));
    EXPECT_TRUE(heldDuringPick);
    // A cancelled pick has to restore everything it held: the commands, the panel, the menu bar
    // and the FModalPick flag.
    for (QAction* a : wereOn) EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(Form->pnlLeft->isEnabled());
    EXPECT_TRUE(Form->MainMenu->isEnabled());
    EXPECT_FALSE(Form->FModalPick);
}

TEST_F(MainWindowTest, OrthoShapeWindowFollowsThePoints) {
    // The main window is the parent and deletes it.
    Form->FOrthoShapeForm = new TOrthoShapeForm(Form.get());
    Form->FOrthoShapeForm->show();
    // With two points a side can be added or taken back and the shape can be finished as an open
    // line, but neither way of closing it is offered yet.
    Form->FTools->Vertices.resize(2);
    Form->UpdateOrthoShapeWindow();
    auto* f = Form->FOrthoShapeForm;
    EXPECT_TRUE(f->btnAdd->isEnabled());
    EXPECT_TRUE(f->btnBack->isEnabled());
    EXPECT_TRUE(f->btnDone->isEnabled());
    EXPECT_FALSE(f->btnClose->isEnabled());
    EXPECT_FALSE(f->btnClosePerp->isEnabled());
    // A distance has to be positive; the refusal goes to status panel 3 and opens no dialog, so no
    // answer is queued.
    f->edDist->setText("-1");
    Form->OrthoShapeAdd();
    EXPECT_EQ(Form->StatusPanelText(3), "Ortogonális alakzat: adjon meg pozitív távolságot (m).");
}
} // namespace

namespace {
// Calls the functions the window has set on the edit tools, as the tools would, and checks that
// each reaches the window. This is the way tools ask questions and report changes without knowing
// the window.
TEST_F(MainWindowTest, EditToolsReachTheWindowThroughTheirCallbacks) {
    Open(MakeMap("A"));
    Form->FSelfTest = true;
    Form->FTools->Prompt("Jelölje ki a pontot");
    EXPECT_EQ(Form->StatusPanelText(3), "Jelölje ki a pontot");
    EXPECT_TRUE(Form->FTools->Confirm("Törli?"));
    EXPECT_EQ(Form->FSelfTestConfirms, 1);
    Form->FSelfTestKeepPoint = -1;
    // The window's own result for cancelling is -1, so the callback has to translate it, while 0
    // passes through unchanged. The null points do no harm here because the answer comes from the
    // self-test field.
    EXPECT_EQ(Form->FTools->AskCoincidentPoint(nullptr, nullptr), 2); // the tools' cancel
    Form->FSelfTestKeepPoint = 0;
    EXPECT_EQ(Form->FTools->AskCoincidentPoint(nullptr, nullptr), 0);
    double v = 0;
    Form->FSelfTestPositive = 2.5;
    EXPECT_TRUE(Form->FTools->AskPositive("R", "R:", v));
    EXPECT_EQ(v, 2.5);
    Form->FSelfTestButton = 1;
    EXPECT_EQ(Form->FTools->AskChoice("Forgatás", "?", {"a", "b"}, 1), 1);
    TTextEnt text;
    Form->FSelfTestText = "Kert";
    // The new text is written into the entity passed in, and true tells the tool to go on with it.
    EXPECT_TRUE(Form->FTools->EditNewText(*Form->FActiveMap, text));
    EXPECT_EQ(text.Text, "Kert");
    // From here the real dialog opens, so an answer has to be queued; cancelling it returns false.
    Form->FSelfTest = false;
    QueueModalAnswer(mrCancel); // the text dialog, cancelled
    EXPECT_FALSE(Form->FTools->EditNewText(*Form->FActiveMap, text));
    // A change reported by a tool has to start the same refresh as DocChanged, beginning with the
    // derived data.
    Form->FTools->NotifyDocChanged();
    EXPECT_EQ(Form->FRefreshTrace.front(), "RecomputeDerived");
}
} // namespace
