/*
 * Drives a real main window with synthetic mouse events, popup commands and resizes, and checks
 * where its ten toolbars end up in the four docks. The tests compare three views of one state: the
 * widgets' geometry in client coordinates, the global AppSettings.ToolbarPlaces, and the places
 * read back from the settings file. A drag runs as press, moves and release on a toolbar's grip,
 * with a marker showing the drop place in between. A dock command needs pmToolbarsPopup first to
 * choose the toolbar it acts on. Toolbars are named by index 0 to 9 in some calls and by their
 * stored name in others.
 */
#include "app/fMain.h"

#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "platform/uToolbarPlaces.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uWindowPos.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace {
class MainToolbarsTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is made.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    // The fixed size matters: points such as (640, 400) are chosen for it. Events are processed
    // after show so that the geometry read by the tests is the settled one.
    void SetUp() override {
        Form = std::make_unique<TMainForm>();
        Form->resize(1280, 820);
        Form->show();
        QCoreApplication::processEvents();
    }
    // Runs while Form is still alive, so no queued call can reach the window after the fixture has
    // destroyed it.
    void TearDown() override { RemoveAsyncCalls(Form.get()); }

    QWidget* Client() const { return Form->centralWidget(); }
    QToolBar* Bar(int index) const { return Form->ToolbarByIndex(index); }
    // A toolbar's rectangle in client coordinates.
    QRect BarRect(int index) const {
        QToolBar* tb = Bar(index);
        return QRect(tb->mapTo(Client(), QPoint(0, 0)), tb->size());
    }
    // The name must be in the list, since its index is used directly. The reference points into
    // the global list, so read it again after anything that reorders or replaces the places.
    const TToolbarPlace& Place(const char* name) const {
        return AppSettings.ToolbarPlaces[IndexOfToolbarPlace(AppSettings.ToolbarPlaces, name)];
    }
    // button is the one that changed and held those down after the event, so a move carries
    // NoButton with the left button held. sendEvent delivers at once: the window has handled the
    // event on return.
    void Mouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Presses the grip of toolbar index, moves the mouse to the client points and, with release,
    // lets go at the last of them.
    void DragGrip(int index, const std::vector<QPoint>& clientPoints, bool release = true) {
        QWidget* grip = Form->ToolbarGripByIndex(index);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(grip, nullptr);
        const QPoint start = grip->rect().center();
        Mouse(grip, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // With no points this stays at the press position, so the release makes a plain click.
        QPoint at = start;
        for (const QPoint& p : clientPoints) {
            // Converted afresh for each point, because the event needs coordinates local to the
            // grip.
            at = grip->mapFrom(Client(), p);
            Mouse(grip, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        }
        // Without release the drag stays open, so that a test can look at the marker and the drag
        // state and then end it itself.
        if (release) Mouse(grip, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    QPoint GripCentre(int index) const {
        QWidget* grip = Form->ToolbarGripByIndex(index);
        return grip->mapTo(Client(), grip->rect().center());
    }
    // The places as the settings file holds them now.
    TToolbarPlaces StoredPlaces() const {
        // LoadSettings reads into the global AppSettings, so the live settings are set aside and
        // put back; otherwise the comparison would be of the file with itself.
        const TAppSettings kept = AppSettings;
        LoadSettings();
        TToolbarPlaces stored = AppSettings.ToolbarPlaces;
        AppSettings = kept;
        return stored;
    }
    void Trigger(const char* action) {
        // The enabled states must be brought up to date first: a disabled QAction ignores trigger,
        // and the dock commands are enabled by the toolbar last chosen.
        Form->UpdateAllActions();
        Form->Action(action)->trigger();
        QCoreApplication::processEvents();
    }

    // Declared before Form, so the folder outlives the window when the members are destroyed in
    // reverse order.
    TestSettingsFolder Folder;
    std::unique_ptr<TMainForm> Form;
};

TEST_F(MainToolbarsTest, DefaultPlacesGiveTwoRowsOnTheTopDock) {
    const int firstRow = BarRect(0).top();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Bar(i)->parentWidget(), Form->pnlDockTop) << i;
        EXPECT_EQ(Bar(i)->orientation(), Qt::Horizontal) << i;
        // Compares two truth values: toolbars 0 to 4 must share the first row's top and 5 to 9
        // must not.
        EXPECT_EQ(BarRect(i).top() == firstRow, i < 5) << i;
        // 0 and 5 start rows and have no left neighbour; 9 may wrap, and is checked on its own
        // below.
        if (i != 0 && i != 5 && i != 9) {
            EXPECT_EQ(BarRect(i).left(), BarRect(i - 1).right() + 1) << i;
        }
    }
    EXPECT_EQ(BarRect(0).left(), 0);
    EXPECT_EQ(BarRect(5).left(), 0);
    // QRect::bottom is the last pixel inside, so the next row starts at bottom + 1 with no gap.
    EXPECT_EQ(BarRect(5).top(), BarRect(0).bottom() + 1);
    // The surface toolbar ends the second row, or wraps to a third when the row is too long.
    const QRect raster = BarRect(8), surface = BarRect(9);
    if (surface.top() == raster.top()) {
        EXPECT_EQ(surface.left(), raster.right() + 1);
    } else {
        EXPECT_EQ(surface.topLeft(), QPoint(0, BarRect(5).bottom() + 1));
    }
    // The rows and a 1-pixel gap above and below them.
    EXPECT_EQ(Form->pnlDockTop->height(), surface.bottom() + 2);
    for (QWidget* dock : {Form->pnlDockBottom, Form->pnlDockLeft, Form->pnlDockRight})
        EXPECT_TRUE(dock->isHidden());
    EXPECT_TRUE(Form->pnlTbDrop->isHidden());
    EXPECT_EQ(Bar(0)->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Laid out alike before the window is first shown.
    TMainForm hidden;
    EXPECT_EQ(hidden.pnlDockTop->height(), Form->pnlDockTop->height());
    EXPECT_EQ(hidden.ToolbarByIndex(9)->geometry(), Bar(9)->geometry());
}

// No frame, margin or spacing: the grip and the buttons stand edge to edge, across as along a side dock.
TEST_F(MainToolbarsTest, ButtonsStandEdgeToEdgeBehindTheGrip) {
    // Puts tbSnap, toolbar 4, in dock 2, the left one, so that the loop sees one horizontal and
    // one vertical toolbar.
    MoveToolbarPlace(AppSettings.ToolbarPlaces, "tbSnap", 2, "", false, false);
    Form->ApplyToolbarLayout();
    for (const int index : {0, 4}) {
        QToolBar* tb = Bar(index);
        const bool vertical = tb->orientation() == Qt::Vertical;
        const auto start = [vertical](const QWidget* w) { return vertical ? w->y() : w->x(); };
        // The end is exclusive (position plus size, not right or bottom), so two widgets touch
        // when one's start equals the other's end.
        const auto end = [vertical](const QWidget* w) {
            return vertical ? w->y() + w->height() : w->x() + w->width();
        };
        const QWidget* grip = Form->ToolbarGripByIndex(index);
        EXPECT_EQ(start(grip), 0) << index;
        int next = end(grip);
        for (QAction* item : tb->actions()) {
            const QWidget* w = tb->widgetForAction(item);
            // Skipped items leave next as it is, so the widgets on either side of a hidden button
            // must still touch.
            if (!w || w == grip || w->isHidden()) continue;
            EXPECT_EQ(start(w), next) << item->objectName().toStdString();
            EXPECT_EQ(vertical ? w->x() : w->y(), 0) << item->objectName().toStdString();
            next = end(w);
        }
        // The size across the toolbar is the same in both directions.
        EXPECT_EQ(vertical ? tb->width() : tb->height(), 30) << index;
    }
}

TEST_F(MainToolbarsTest, ShortDragsClicksAndFarDropsChangeNothing) {
    const TToolbarPlaces before = AppSettings.ToolbarPlaces;
    const QRect rect = BarRect(0);
    // Four pixels each way is too short to count as a drag, and the empty list after it is a
    // click.
    DragGrip(0, {GripCentre(0) + QPoint(4, -4)});
    DragGrip(0, {});
    EXPECT_EQ(Form->FDragToolbar, -1);
    // Over the map, more than 28 pixels from every dock edge.
    DragGrip(2, {GripCentre(2) + QPoint(0, 10), QPoint(640, 400)}, false);
    EXPECT_TRUE(Form->FDragMoved);
    EXPECT_FALSE(Form->FDragValid);
    EXPECT_TRUE(Form->pnlTbDrop->isHidden());
    Mouse(Form->ToolbarGripByIndex(2), QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton,
          Qt::NoButton);
    EXPECT_EQ(AppSettings.ToolbarPlaces, before);
    EXPECT_EQ(BarRect(0), rect);
    // A drag that changes nothing must not write the settings either.
    EXPECT_FALSE(std::filesystem::exists(Folder.SettingsFile()));
}

TEST_F(MainToolbarsTest, NearTheEmptyLeftEdgeMakesAVerticalDockWithoutCaptions) {
    Trigger("acTbCaptions");
    ASSERT_TRUE(AppSettings.Toolbar.captions);
    EXPECT_EQ(Bar(2)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // The caption beside the image is the command's name, without its shortcut.
    auto* open = qobject_cast<QToolButton*>(Bar(0)->widgetForAction(Bar(0)->findChild<QAction*>("tbOpen")));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text().toStdString(), "Megnyitás");
    // Read before the drop, for the marker. The top dock may change height once tbView has left
    // it, so the check of the final place reads the height again.
    const int top = Form->pnlDockTop->height();
    // 20 pixels from the left edge is within reach of the empty left dock, while 100 below the top
    // dock is out of that one's reach.
    DragGrip(2, {QPoint(20, top + 100)}, false);
    EXPECT_FALSE(Form->pnlTbDrop->isHidden());
    EXPECT_EQ(Form->pnlTbDrop->geometry(), QRect(0, top, 3, Client()->height() - top));
    // The release point (1, 1) lies on the grip, yet the toolbar lands in the left dock: the last
    // move decides the drop, not the release position.
    Mouse(Form->ToolbarGripByIndex(2), QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton,
          Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form->pnlTbDrop->isHidden());
    EXPECT_EQ(Bar(2)->parentWidget(), Form->pnlDockLeft);
    EXPECT_EQ(Bar(2)->orientation(), Qt::Vertical);
    // The captions setting is still on; a vertical toolbar just does not show them, while tbInfo
    // on the top dock does.
    EXPECT_EQ(Bar(2)->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_GT(Bar(2)->height(), Bar(2)->width());
    EXPECT_FALSE(Form->pnlDockLeft->isHidden());
    // One pixel of gap on each side, which is also why the toolbar starts at x = 1.
    EXPECT_EQ(Form->pnlDockLeft->width(), Bar(2)->width() + 2);
    EXPECT_EQ(BarRect(2).topLeft(), QPoint(1, Form->pnlDockTop->height()));
    EXPECT_EQ(Bar(3)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(Place("tbView").dock, 2);
    // In the file at once, and laid out from it by the next window.
    const TToolbarPlaces stored = StoredPlaces();
    EXPECT_EQ(stored, AppSettings.ToolbarPlaces);
    // The old window goes first, so that two main windows never exist side by side here.
    Form.reset();
    Form = std::make_unique<TMainForm>();
    EXPECT_EQ(Bar(2)->parentWidget(), Form->pnlDockLeft);
    EXPECT_TRUE(AppSettings.Toolbar.captions);
}

TEST_F(MainToolbarsTest, NearADockWithToolbarsOpensANewLastRow) {
    const int secondRow = BarRect(5).top();
    // Ten pixels below the dock is near enough to belong to it, but on none of its toolbars, so
    // tbEdit moves to the end of the list with a row of its own.
    DragGrip(1, {QPoint(600, Form->pnlDockTop->height() + 10)});
    EXPECT_EQ(AppSettings.ToolbarPlaces.back().name, "tbEdit");
    EXPECT_TRUE(AppSettings.ToolbarPlaces.back().newRow);
    // Takes the lowest edge of the other nine, so the check holds whether or not the surface
    // toolbar has wrapped to a third row.
    int lastRowEnd = 0;
    for (int i = 0; i < 10; ++i)
        if (i != 1) lastRowEnd = std::max(lastRowEnd, BarRect(i).bottom());
    EXPECT_EQ(BarRect(1).left(), 0);
    EXPECT_EQ(BarRect(1).top(), lastRowEnd + 1);
    EXPECT_EQ(BarRect(5).top(), secondRow);
    // tbView closes the gap that tbEdit left in the first row.
    EXPECT_EQ(BarRect(2).left(), BarRect(0).right() + 1);
    EXPECT_EQ(StoredPlaces(), AppSettings.ToolbarPlaces);
}

TEST_F(MainToolbarsTest, TheFirstToolbarOfARowLeavesTheRowStartToTheNext) {
    const QRect draw = BarRect(5);
    DragGrip(5, {QPoint(600, Client()->height() - 10)});
    EXPECT_EQ(Bar(5)->parentWidget(), Form->pnlDockBottom);
    EXPECT_FALSE(Form->pnlDockBottom->isHidden());
    // tbDraw carried the mark that starts the second row. If the mark left with it, tbModify and
    // the toolbars after it would run on in the first row, so it passes to the next toolbar and
    // tbDraw arrives without it.
    EXPECT_TRUE(Place("tbModify").newRow);
    EXPECT_FALSE(Place("tbDraw").newRow);
    EXPECT_EQ(BarRect(6).topLeft(), draw.topLeft());
    // The + 1 is the gap above the dock's first row.
    EXPECT_EQ(BarRect(5).topLeft(), QPoint(0, Client()->height() - Form->pnlDockBottom->height() + 1));
}

TEST_F(MainToolbarsTest, DropOnAToolbarGoesBeforeOrAfterIt) {
    const QRect info = BarRect(3);
    // Five pixels in from the left edge is the left half of tbInfo, so tbSurface goes before it.
    DragGrip(9, {QPoint(info.left() + 5, info.center().y())});
    const std::vector<std::string> order = {"tbFile", "tbEdit", "tbView", "tbSurface", "tbInfo", "tbSnap"};
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(AppSettings.ToolbarPlaces[i].name, order[i]) << i;
    // info was taken before the drop: the dragged toolbar stands exactly where tbInfo stood.
    EXPECT_EQ(BarRect(9).left(), info.left());
    EXPECT_EQ(BarRect(3).left(), BarRect(9).right() + 1);
    // Inserting into the first row must not disturb the start of the second.
    EXPECT_TRUE(Place("tbDraw").newRow);
}

// One pointer position and the drop it must give. For a case that is not Valid the fields after it
// are not compared.
struct TDropCase {
    const char* What;
    int Dragged;
    // A point given relative to a toolbar (index >= 0) or the client area (-1; negative
    // coordinates count from the right or bottom edge).
    int Near;
    QPoint At;
    bool Valid;
    int Dock;
    // The neighbour in the dock, or empty when the drop goes to an empty dock or a new row.
    const char* Target;
    bool After, NewRow;
};

TEST_F(MainToolbarsTest, DropPlacesAndMarkers) {
    // T is where the area below the top dock begins, so the cases and strips hold for any number
    // of rows.
    const int W = Client()->width(), H = Client()->height(), T = Form->pnlDockTop->height();
    // The right half of a toolbar means before the next one in the row; only past the row's last
    // toolbar is After true. Dragging that last one over itself names its left neighbour, since a
    // toolbar cannot be its own target. The reach of a dock ends between 27 and 28 pixels, tested
    // on both sides of the limit.
    const TDropCase cases[] = {
        {"over the map", 0, -1, {640, 400}, false, -1, "", false, false},
        {"left half of a toolbar", 9, 1, {5, 10}, true, 0, "tbEdit", false, false},
        {"right half of a toolbar", 9, 1, {-5, 10}, true, 0, "tbView", false, false},
        {"top pixel of the second row", 9, 6, {5, 0}, true, 0, "tbModify", false, false},
        {"beyond the last of the row", 0, 4, {-5, 10}, true, 0, "tbSnap", true, false},
        {"beyond the row, dragging its last", 4, 4, {-5, 10}, true, 0, "tbInfo", true, false},
        {"below the top dock", 3, -1, {600, T + 27}, true, 0, "", false, true},
        {"just past the snap distance", 3, -1, {600, T + 28}, false, -1, "", false, false},
        {"near the empty left edge", 3, -1, {27, 300}, true, 2, "", false, false},
        {"past the left snap distance", 3, -1, {28, 300}, false, -1, "", false, false},
        {"near the empty right edge", 3, -1, {-10, 300}, true, 3, "", false, false},
        {"near the bottom corner: bottom before left", 3, -1, {10, -10}, true, 1, "", false, false},
    };
    for (const TDropCase& c : cases) {
        QPoint p = c.At;
        if (c.Near >= 0) {
            const QRect r = BarRect(c.Near);
            // For a toolbar spanning x = 100 to 199, an offset of 5 gives 105 and -5 gives 199 + 1
            // - 5 = 195.
            p = QPoint(c.At.x() >= 0 ? r.left() + c.At.x() : r.right() + 1 + c.At.x(), r.top() + c.At.y());
        } else {
            p = QPoint(p.x() < 0 ? W + p.x() : p.x(), p.y() < 0 ? H + p.y() : p.y());
        }
        // dock and target start at values that no valid case expects, so a call that leaves them
        // unset fails.
        int dock = -1;
        std::string target = "?";
        bool after = true, newRow = true;
        QRect marker;
        // Asks for the drop place without performing the drop, so every case meets the same
        // default layout.
        const bool valid = Form->TrackToolbarDrag(p, c.Dragged, dock, target, after, newRow, marker);
        EXPECT_EQ(valid, c.Valid) << c.What;
        if (!valid) continue;
        EXPECT_EQ(dock, c.Dock) << c.What;
        EXPECT_EQ(target, c.Target) << c.What;
        EXPECT_EQ(after, c.After) << c.What;
        EXPECT_EQ(newRow, c.NewRow) << c.What;
        QRect expected;
        // Tests for a non-empty name, not for a null pointer.
        if (*c.Target) {
            const QRect r = BarRect(IndexOfToolbarName(c.Target));
            // For the toolbar at 100 to 199 the marker covers x = 200 to 202 after it and 99 to
            // 101 before it, straddling the left edge.
            expected = c.After ? QRect(r.right() + 1, r.top(), 3, r.height())
                               : QRect(r.left() - 1, r.top(), 3, r.height());
        } else {
            // Indexed by dock number: 0 top, 1 bottom, 2 left, 3 right. The side strips start
            // below the top dock and run to the bottom of the client area.
            const QRect strips[4] = {QRect(0, T, W, 3), QRect(0, H - 3, W, 3), QRect(0, T, 3, H - T),
                                     QRect(W - 3, T, 3, H - T)};
            expected = strips[dock];
        }
        EXPECT_EQ(marker, expected) << c.What;
    }
}

TEST_F(MainToolbarsTest, SideDockDropsFollowTheColumn) {
    // tbView and tbInfo stand in the left column; a point on tbInfo's upper half goes before it.
    for (int index : {2, 3}) {
        // Needed before each command, because carrying out a dock command forgets the chosen
        // toolbar.
        Form->pmToolbarsPopup(Form->ToolbarGripByIndex(index));
        Trigger("acTbDockLeft");
    }
    ASSERT_EQ(Bar(3)->parentWidget(), Form->pnlDockLeft);
    EXPECT_EQ(BarRect(3).top(), BarRect(2).bottom() + 1);
    const QRect info = BarRect(3);
    int dock = -1;
    std::string target;
    bool after = true, newRow = true;
    QRect marker;
    // In a column the halves are upper and lower, and the marker lies flat: as wide as the toolbar
    // and 3 pixels high.
    ASSERT_TRUE(Form->TrackToolbarDrag(QPoint(info.center().x(), info.top() + 4), 0, dock, target, after,
                                       newRow, marker));
    EXPECT_EQ(dock, 2);
    EXPECT_EQ(target, "tbInfo");
    EXPECT_FALSE(after);
    EXPECT_EQ(marker, QRect(info.left(), info.top() - 1, info.width(), 3));
    // 20 pixels below the column's last toolbar still belongs to the column, so the drop goes
    // after tbInfo.
    ASSERT_TRUE(Form->TrackToolbarDrag(QPoint(info.center().x(), info.bottom() + 20), 0, dock, target, after,
                                       newRow, marker));
    EXPECT_EQ(target, "tbInfo");
    EXPECT_TRUE(after);
    EXPECT_EQ(marker, QRect(info.left(), info.bottom() + 1, info.width(), 3));
}

TEST_F(MainToolbarsTest, DockCommandsMoveTheRightClickedToolbarToTheEndOfThatDock) {
    // One digit for each dock in the order top, bottom, left, right. "0111" thus means a toolbar
    // in the top dock: the command for the dock it already stands in is disabled.
    auto enabled = [this] {
        Form->UpdateAllActions();
        std::string e;
        for (const char* n : {"acTbDockTop", "acTbDockBottom", "acTbDockLeft", "acTbDockRight"})
            e += Form->Action(n)->isEnabled() ? '1' : '0';
        return e;
    };
    // No toolbar has been chosen yet, so there is nothing to move.
    EXPECT_EQ(enabled(), "0000");
    Form->pmToolbarsPopup(Form->ToolbarGripByIndex(3));
    EXPECT_EQ(Form->FPopupToolbar, 3);
    EXPECT_EQ(enabled(), "0111");
    Trigger("acTbDockRight");
    EXPECT_EQ(Bar(3)->parentWidget(), Form->pnlDockRight);
    EXPECT_EQ(AppSettings.ToolbarPlaces.back().name, "tbInfo");
    // Forgotten after the command, so that a later trigger cannot move the same toolbar again.
    EXPECT_EQ(Form->FPopupToolbar, -1);
    EXPECT_EQ(enabled(), "0000");
    // A button stands for its toolbar.
    Form->pmToolbarsPopup(Bar(7)->widgetForAction(Bar(7)->actions().at(1)));
    EXPECT_EQ(Form->FPopupToolbar, 7);
    EXPECT_EQ(enabled(), "0111");
    Trigger("acTbDockRight");
    EXPECT_EQ(AppSettings.ToolbarPlaces.back().name, "tbLabel");
    // The second toolbar joins the same column below the first, as the command appends to the
    // dock.
    EXPECT_EQ(BarRect(7).left(), BarRect(3).left());
    EXPECT_EQ(BarRect(7).top(), BarRect(3).bottom() + 1);
    EXPECT_EQ(StoredPlaces(), AppSettings.ToolbarPlaces);
    // The dock panel is no toolbar, so choosing it clears the choice left by an earlier popup.
    Form->pmToolbarsPopup(Form->pnlDockTop);
    EXPECT_EQ(Form->FPopupToolbar, -1);
    EXPECT_EQ(enabled(), "0000");
    // A right click on a button opens the menu for its toolbar.
    QWidget* button = Bar(4)->widgetForAction(Bar(4)->actions().at(2));
    // The signal carries a position in the toolbar's coordinates, which is what the button's
    // geometry is relative to.
    emit Bar(4)->customContextMenuRequested(button->geometry().center());
    EXPECT_EQ(Form->FPopupToolbar, 4);
    EXPECT_TRUE(Form->pmToolbars->isVisible());
    EXPECT_EQ(enabled(), "0111");
    Form->pmToolbars->hide();
}

TEST_F(MainToolbarsTest, ToggleCaptionsAndResetAreStored) {
    Trigger("acTbRaster");
    EXPECT_TRUE(Bar(8)->isHidden());
    EXPECT_FALSE(Form->Action("acTbRaster")->isChecked());
    // A switched-off toolbar keeps its entry in the list and is only marked hidden.
    EXPECT_TRUE(Place("tbRaster").hidden);
    EXPECT_EQ(StoredPlaces(), AppSettings.ToolbarPlaces);
    // The context menu's captions item is known by its own name.
    QAction* captions = Form->pmToolbars->findChild<QAction*>("mpTbCaptions");
    ASSERT_NE(captions, nullptr);
    captions->trigger();
    // Moves a toolbar as well, so the reset has both a hidden toolbar and a changed dock to undo.
    Form->pmToolbarsPopup(Bar(0));
    Trigger("acTbDockBottom");
    Trigger("acTbReset");
    TToolbarPlaces defaults;
    DefaultToolbarPlaces(defaults);
    EXPECT_EQ(AppSettings.ToolbarPlaces, defaults);
    EXPECT_EQ(StoredPlaces(), defaults);
    // The reset restores the places alone; the captions switched on above stay on.
    EXPECT_TRUE(AppSettings.Toolbar.captions);
    EXPECT_TRUE(Form->Action("acTbCaptions")->isChecked());
    EXPECT_TRUE(Form->Action("acTbRaster")->isChecked());
    EXPECT_FALSE(Bar(8)->isHidden());
    EXPECT_TRUE(Form->pnlDockBottom->isHidden());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Bar(i)->parentWidget(), Form->pnlDockTop) << i;
    EXPECT_EQ(BarRect(5).left(), 0);
}

TEST_F(MainToolbarsTest, AToolbarWithEveryButtonHiddenDisappearsWithItsDock) {
    Form->pmToolbarsPopup(Bar(9));
    Trigger("acTbDockBottom");
    ASSERT_FALSE(Form->pnlDockBottom->isHidden());
    std::vector<QAction*> targets;
    // A toolbar item points to its command through the targetAction property; items without one
    // are passed over.
    for (QAction* item : Bar(9)->actions())
        if (QAction* a = item->property("targetAction").value<QAction*>()) targets.push_back(a);
    // targets[1] is used further down, so there must be at least two.
    ASSERT_GT(targets.size(), 1u);
    // Hides the commands, not the toolbar's own items; the toolbar has to follow them.
    for (QAction* a : targets) a->setVisible(false);
    // The window notices the changed visibility during this call and lays the docks out again.
    Form->UpdateCaption();
    EXPECT_TRUE(Bar(9)->isHidden());
    EXPECT_TRUE(Form->pnlDockBottom->isHidden());
    // The toolbar is gone only because it is empty. Its own switch stays on, which lets it come
    // back below without a command.
    EXPECT_TRUE(Form->Action("acTbSurface")->isChecked());
    // One visible button is enough to bring back both the toolbar and its dock.
    targets[1]->setVisible(true);
    Form->UpdateCaption();
    EXPECT_FALSE(Bar(9)->isHidden());
    EXPECT_FALSE(Form->pnlDockBottom->isHidden());
    EXPECT_EQ(Form->pnlDockBottom->height(), Bar(9)->height() + 2);
}

TEST_F(MainToolbarsTest, EscapeDuringADragEndsItWithNothingChanged) {
    const TToolbarPlaces before = AppSettings.ToolbarPlaces;
    DragGrip(2, {QPoint(20, 400)}, false);
    // The drag must have a valid drop place, or ending it without a change would prove nothing.
    ASSERT_TRUE(Form->FDragValid);
    ASSERT_FALSE(Form->pnlTbDrop->isHidden());
    // The argument false gives up the drop. The test calls this directly instead of sending the
    // key.
    Form->EndToolbarDrag(false);
    EXPECT_EQ(Form->FDragToolbar, -1);
    EXPECT_TRUE(Form->pnlTbDrop->isHidden());
    // The button is still held: moving and letting go do nothing more.
    QWidget* grip = Form->ToolbarGripByIndex(2);
    // (25, 400) is within reach of the left dock, so a drag still alive would show the marker here
    // and move the toolbar on release.
    Mouse(grip, QEvent::MouseMove, grip->mapFrom(Client(), QPoint(25, 400)), Qt::NoButton, Qt::LeftButton);
    Mouse(grip, QEvent::MouseButtonRelease, grip->mapFrom(Client(), QPoint(25, 400)), Qt::LeftButton,
          Qt::NoButton);
    EXPECT_TRUE(Form->pnlTbDrop->isHidden());
    EXPECT_EQ(AppSettings.ToolbarPlaces, before);
    EXPECT_EQ(Bar(2)->parentWidget(), Form->pnlDockTop);
}

TEST_F(MainToolbarsTest, ResizingTheWindowRelaysTheDocks) {
    // The first row in the left dock is longer than the side's room: it wraps into two columns,
    // and stands in one again when the window is tall enough.
    for (int index = 0; index < 5; ++index) {
        Form->pmToolbarsPopup(Bar(index));
        Trigger("acTbDockLeft");
    }
    // Tells one column from more than one, and does not count beyond two; the width of the dock
    // confirms that there are exactly two.
    auto columns = [this] {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += BarRect(i).left() != BarRect(0).left();
        return n > 0 ? 2 : 1;
    };
    int length = 0;
    for (int i = 0; i < 5; ++i) length += BarRect(i).height();
    // The premise of the test: the five toolbars together must not fit below the top dock.
    ASSERT_GT(length, Client()->height() - Form->pnlDockTop->height());
    EXPECT_EQ(columns(), 2);
    // Two toolbars side by side plus the 1-pixel gaps at the outer edges.
    EXPECT_EQ(Form->pnlDockLeft->width(), 2 * Bar(0)->width() + 2);
    // The extra 200 pixels make room for the top dock and the parts outside the client area; the
    // ASSERT below checks that they suffice.
    Form->resize(1280, length + 200);
    QCoreApplication::processEvents();
    ASSERT_GT(Client()->height() - Form->pnlDockTop->height(), length);
    EXPECT_EQ(columns(), 1);
    EXPECT_EQ(Form->pnlDockLeft->width(), Bar(0)->width() + 2);
}

TEST_F(MainToolbarsTest, SignatureIsFnv1aOverTheButtonsVisibility) {
    // Buttons per toolbar, separators included, all visible: 2 for each, 7 after each toolbar.
    const int buttons[10] = {5, 6, 7, 5, 7, 9, 10, 5, 4, 16};
    // The expected value is built here step by step, 74 buttons and 10 end marks making 84 rounds.
    // The multiplication is meant to wrap at 64 bits, which unsigned arithmetic guarantees.
    uint64_t h = 0xCBF29CE484222325ULL;
    for (int n : buttons) {
        for (int i = 0; i < n; ++i) h = (h ^ 2u) * 0x100000001B3ULL;
        // The end mark keeps the toolbars apart: without it, 5 buttons then 6 would hash like 6
        // then 5.
        h = (h ^ 7u) * 0x100000001B3ULL;
    }
    EXPECT_EQ(Form->ToolbarLayoutSignature(), h);
    // Enabled and checked states do not alter the layout, so they must not alter the signature.
    Form->Action("acOpen")->setEnabled(false);
    Form->Action("acOpen")->setChecked(true);
    EXPECT_EQ(Form->ToolbarLayoutSignature(), h);
    Form->Action("acOpen")->setVisible(false);
    const uint64_t hidden = Form->ToolbarLayoutSignature();
    EXPECT_NE(hidden, h);
    // The same count of hidden buttons elsewhere is another signature.
    Form->Action("acOpen")->setVisible(true);
    Form->Action("acSave")->setVisible(false);
    EXPECT_NE(Form->ToolbarLayoutSignature(), hidden);
    Form->Action("acSave")->setVisible(true);
    // The signature depends on the present state alone: with everything visible again it returns
    // to the first value.
    EXPECT_EQ(Form->ToolbarLayoutSignature(), h);
}
} // namespace

// The toolbars' rows follow the window's width alone: at each width the rows, and so the window's
// least height, are the same whatever width the window had before, and a window placed at that width
// and height keeps both: placed by the program, at a start from the stored place (the window made at
// its designed width, which takes a row more), and coming back from a maximise on a narrower screen.
TEST_F(MainToolbarsTest, AtOneWidthTheRowsAreTheSameWhateverWidthTheyWereLaidOutAtBefore) {
    // Several rounds, because handling one layout request can post another.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    // What must agree at one width. The defaulted comparison covers both the toolbar rectangles
    // and the height.
    struct TRows {
        std::vector<QRect> Bars;
        int Height = 0; // the window's, placed as low as it may be
        bool operator==(const TRows&) const = default;
    };
    const auto rows = [this] {
        TRows r;
        for (int i = 0; i < 10; ++i) r.Bars.push_back(BarRect(i));
        r.Height = Form->height();
        return r;
    };
    // Placed by the program at the width, as low as the window may be there: at once, and once every
    // request of its layouts has come round.
    const auto placedAt = [&](int width, TRows& now) {
        // What the window's frame adds to its inner size; SetWindowFrame takes the outer
        // rectangle, so this is added to the wanted inner size.
        const QSize frame = Form->frameGeometry().size() - Form->size();
        // A height of 1 is below what the window allows, so it ends up at its least height for
        // that width.
        SetWindowFrame(Form.get(), QRect(Form->pos(), QSize(width, 1) + frame));
        // now holds the rows before any event is processed and the return value those after, so
        // the caller can tell whether the layout was final at once.
        now = rows();
        settle();
        return rows();
    };
    // All 36 ordered pairs are walked, including a width followed by itself.
    const int widths[] = {Form->minimumWidth(), 900, 1280, 1664, 1920, 2400};
    std::map<int, TRows> first;
    for (const int before : widths)
        for (const int width : widths) {
            SCOPED_TRACE(std::to_string(before) + " -> " + std::to_string(width));
            TRows now;
            placedAt(before, now);
            const TRows at = placedAt(width, now);
            EXPECT_EQ(Form->width(), width);
            EXPECT_EQ(at.Height, Form->minimumHeight());
            EXPECT_TRUE(now == at) << "laid out at once " << now.Height << " high, then " << at.Height;
            // emplace keeps an existing entry, so the first result for a width stays the reference
            // and the five later ones are compared with it.
            const auto [seen, fresh] = first.emplace(width, at);
            if (!fresh) {
                EXPECT_TRUE(at == seen->second)
                    << "height " << at.Height << ", before " << seen->second.Height;
            }
        }
    // (The widths take rows of their own, or the walk proves nothing.)
    ASSERT_GT(first[widths[0]].Height, first[2400].Height);
    // Sized by the window system to another width at the height it had: the toolbars wrap there at
    // once, the window's least height follows once the request comes round, and a place given at that
    // width before then keeps its height.
    {
        TRows now;
        placedAt(1280, now);
        // No events are processed between this and SetWindowFrame, so the window's least height
        // for the new width is still a pending request when the place is given.
        Form->resize(1664, Form->height());
        const QSize frame = Form->frameGeometry().size() - Form->size();
        SetWindowFrame(Form.get(), QRect(Form->pos(), QSize(1664, first[1664].Height) + frame));
        settle();
        EXPECT_EQ(Form->size(), QSize(1664, first[1664].Height)) << "placed after the window system sized it";
    }

    // (The window is made 1280 wide.)
    const int width = 1664, height = first[width].Height;
    // 1664 must need fewer rows than 1280. Otherwise a window that kept the height of its designed
    // width would pass unnoticed.
    ASSERT_GT(first[1280].Height, height);
    // Sets up the pretended screen and the window watcher, and takes both away in the destructor,
    // so that an ASSERT leaving the test early cannot leave them to the next one. The screen has
    // room for the stored place: 100 + 1664 = 1764 of 2560.
    struct TWatched {
        TWatched() {
            SetScreenAreasOverride({{QRect(0, 0, 2560, 1440), QRect(0, 0, 2560, 1440)}});
            InstallWindowWatcher();
        }
        ~TWatched() {
            RemoveWindowWatcher();
            TrackedForms.clear();
            SetScreenAreasOverride({});
        }
    } watched;
    // The watcher is already installed, so it is there when the new window is first shown.
    Form.reset();
    Form = std::make_unique<TMainForm>();
    // Cleared once the old window is gone, so the entry put next is the only stored place.
    AppSettings.WindowBounds.clear();
    PutWindowBounds({"TMainForm", 100, 50, width, height, false});
    // Unlike SetUp, nothing resizes the window here: its size has to come from the stored place.
    Form->show();
    settle();
    EXPECT_EQ(Form->size(), QSize(width, height)) << "at the start";
    // (Qt's offscreen screen is narrower than the window.)
    Form->showMaximized();
    settle();
    // Makes sure the maximised window really was narrower, so that coming back has to undo the
    // layout of another width.
    EXPECT_LT(Form->width(), width);
    Form->showNormal();
    settle();
    EXPECT_EQ(Form->size(), QSize(width, height)) << "restored";
}
