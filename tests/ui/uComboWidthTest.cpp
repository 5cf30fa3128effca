/*
 * Checks that a hooked combo box widens its drop list to the longest item, keeps it inside the
 * work area and narrows it again once the long items are gone. The hook is installed once for the
 * whole suite and reaches a dialog's combos at its first show, so tests add and configure them
 * before calling Show. The screen is simulated, which makes the expected right edge a fixed
 * number. The clamping arithmetic is also tested alone, without windows.
 */
#include "ui/uComboWidth.h"

#include "support/TestQtApp.h"
#include "ui/uWindowPos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {
const QStringList LongItems = {"rövid", "Egy nagyon hosszú réteg neve, amely sehogy sem fér el a mezőben",
                               "közepes hosszú"};

class ComboWidthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureTestApplication();
        InstallComboWidthHook();
    }
    static void TearDownTestSuite() { RemoveComboWidthHook(); }
    void SetUp() override {
        // One screen whose work area ends at x = 700.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The width is 700 minus the left edge, so the area ends at x = 700 wherever the real
        // screen begins.
        SetScreenAreasOverride(
            {{screen, QRect(screen.left(), screen.top(), 700 - screen.left(), screen.height())}});
        Dialog = std::make_unique<QDialog>();
        Dialog->setObjectName("dlgCombos");
    }
    void TearDown() override {
        // The dialog goes, with its child combos, while the simulated screen still holds.
        Dialog.reset();
        SetScreenAreasOverride({});
    }
    QComboBox* AddCombo(const QRect& geometry, const QStringList& items) {
        auto* combo = new QComboBox(Dialog.get());
        combo->addItems(items);
        combo->setGeometry(geometry);
        return combo;
    }
    void Show() {
        // The dialog starts at x = 400, so a combo at 200 inside it drops its list from about 600
        // and has only some 100 pixels before the edge at 700.
        Dialog->setGeometry(400, 100, 300, 200);
        Dialog->show();
        QCoreApplication::processEvents();
    }
    static QRect Drop(QComboBox* combo) {
        // The rectangle must be read while the list is open, since GetDropListRect returns false
        // for a closed one. The event rounds let showing and hiding take effect.
        combo->showPopup();
        QCoreApplication::processEvents();
        QRect rect;
        EXPECT_TRUE(GetDropListRect(combo, rect));
        combo->hidePopup();
        QCoreApplication::processEvents();
        return rect;
    }
    std::unique_ptr<QDialog> Dialog;
};

TEST_F(ComboWidthTest, ALongItemWidensTheListWhichEndsAtTheWorkAreasRightEdge) {
    QComboBox* combo = AddCombo(QRect(200, 10, 90, 24), LongItems);
    Show();
    ASSERT_TRUE(IsComboHooked(combo));
    QRect never;
    EXPECT_FALSE(GetDropListRect(combo, never));
    const QRect list = Drop(combo);
    const int needed = combo->fontMetrics().horizontalAdvance(LongItems[1]) + 12;
    EXPECT_EQ(combo->view()->minimumWidth(), needed);
    EXPECT_GE(list.width(), needed);
    // Left plus width is used because QRect::right() is one less than that for historical reasons
    // in Qt.
    EXPECT_EQ(list.left() + list.width(), 700);
    // A second drop clamps through the same watch, installed once.
    const QRect again = Drop(combo);
    EXPECT_EQ(again, list);
    EXPECT_EQ(combo->view()->window()->findChildren<QObject*>(DropClampProperty).size(), 1);
}

// Qt places the list by the widening of the drop before: once the long items are gone the list
// is as narrow as the control again.
TEST_F(ComboWidthTest, AListWhoseLongItemsWentShrinksBackAtTheNextDrop) {
    QComboBox* combo = AddCombo(QRect(10, 10, 90, 24), LongItems);
    // Holds the short items from the start, so its list gives the width that the emptied and
    // refilled combo must return to.
    QComboBox* twin = AddCombo(QRect(10, 40, 90, 24), {"a", "bb"});
    Show();
    const int wide = Drop(combo).width();
    combo->clear();
    combo->addItems({"a", "bb"});
    const int narrow = Drop(combo).width();
    EXPECT_EQ(combo->view()->minimumWidth(), 0);
    EXPECT_LT(narrow, wide);
    EXPECT_EQ(narrow, Drop(twin).width());
}

TEST_F(ComboWidthTest, ShortItemsAndOwnListsKeepTheDefaultWidth) {
    const QStringList shortItems = {"a", "bb"};
    QComboBox* plain = AddCombo(QRect(10, 10, 120, 24), shortItems);
    QComboBox* twin = AddCombo(QRect(10, 40, 120, 24), shortItems);
    // The property has to be set before Show to keep the hook off. The twin thus gives Qt's own
    // width for the same items and geometry, against which the hooked combo is measured.
    twin->setProperty(ComboOwnDropDownProperty, true);
    QComboBox* own = AddCombo(QRect(10, 70, 90, 24), LongItems);
    own->setProperty(ComboOwnDropDownProperty, true);
    Show();
    EXPECT_TRUE(IsComboHooked(plain));
    EXPECT_FALSE(IsComboHooked(twin));
    EXPECT_FALSE(IsComboHooked(own));
    EXPECT_EQ(Drop(plain).width(), Drop(twin).width());
    EXPECT_EQ(plain->view()->minimumWidth(), 0);
    Drop(own);
    EXPECT_EQ(own->view()->minimumWidth(), 0);
    EXPECT_FALSE(own->view()->window()->property(DropClampProperty).isValid());
}

TEST_F(ComboWidthTest, CombosMadeAfterTheFirstShowAreLeftButPickListEditorsAreHooked) {
    // A grid whose delegate edits its cells in a combo box.
    class TPickList : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                              const QModelIndex&) const override {
            auto* combo = new QComboBox(parent);
            combo->addItems(LongItems);
            return combo;
        }
    };
    auto* grid = new QTableWidget(2, 1, Dialog.get());
    grid->setGeometry(10, 10, 250, 150);
    grid->setItemDelegate(new TPickList(grid));
    Show();
    // Made after the first show, so even hiding and showing the dialog again must leave it
    // unhooked.
    auto* late = new QComboBox(Dialog.get());
    late->show();
    Dialog->hide();
    Dialog->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsComboHooked(late));
    grid->setItem(0, 0, new QTableWidgetItem("rövid"));
    // A persistent editor stays open without focus, so it can be fetched from the grid and
    // examined.
    grid->openPersistentEditor(grid->item(0, 0));
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QComboBox*>(grid->indexWidget(grid->model()->index(0, 0)));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(IsComboHooked(editor));
}

TEST(ClampDropLeftTest, KeepsTheListInsideTheWorkArea) {
    // The right edge is applied first and the left edge last, so the left one wins when the list
    // does not fit: 800 - 900 = -100 becomes 0. In the last row 1900 + 300 passes 2048, so the
    // list starts at 2048 - 300 = 1748, still right of 1024.
    struct TCase {
        int Left, Width, MinLeft, MaxRight, Expected;
    } cases[] = {
        {100, 200, 0, 800, 100}, // inside
        {700, 200, 0, 800, 600}, // off the right edge: ends at it
        {600, 200, 0, 800, 600}, // ending exactly at the edge
        {-50, 200, 0, 800, 0},   // off the left edge
        {300, 900, 0, 800, 0},   // wider than the area: starts at its left edge
        {1900, 300, 1024, 2048, 1748},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ClampDropLeft(c.Left, c.Width, c.MinLeft, c.MaxRight), c.Expected)
            << c.Left << " " << c.Width;
}
} // namespace
