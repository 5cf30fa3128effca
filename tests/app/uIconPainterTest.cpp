/*
 * Checks how icons are painted and loaded into TImageList objects: layer icons and locks at
 * several resolutions, toolbar and menu pictures read from numbered resources, check box images,
 * and outlines that must stay visible on a dark toolbar. Most cases fill a list and compare its
 * pixels with a resource, or with a list loaded under the light palette. Light or dark is decided
 * by the application palette, which the whole process shares, so a case has to load its lists in
 * the right order around a palette change. The last two cases go through a live TMainForm to see
 * that the lists reach its actions.
 */
#include "app/uIconPainter.h"

#include "app/fMain.h"

#include "model/uColorContrast.h"
#include "support/IconOutline.h"
#include "support/TestQtApp.h"

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
class IconPainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    // Also runs after a failed ASSERT; a dark palette left behind would break the cases that start
    // by requiring a light window.
    void TearDown() override { QApplication::setPalette(QApplication::style()->standardPalette()); }

    static QRgb Pixel(const TImageList& list, int32_t index, int x, int y) {
        // Converted first so that the colour bytes are not multiplied by alpha, whatever format
        // the list stores.
        return list.Image(index).convertToFormat(QImage::Format_ARGB32).pixel(x, y);
    }
};

TEST_F(IconPainterTest, PaintedSizeAndLockFollowTheResolution) {
    struct TCase {
        int32_t Ppi, Size, Lock;
    };
    // The size is 16 * Ppi / 96, so 168 gives 28. Only the 240 row has a lock smaller than its
    // image (32 in 40) and so reaches the else branch.
    for (const TCase c : {TCase{96, 16, 16}, TCase{120, 20, 20}, TCase{168, 28, 28}, TCase{240, 40, 32}}) {
        TImageList list;
        PrepareIconList(list, c.Ppi);
        EXPECT_EQ(list.Width, c.Size) << c.Ppi;
        EXPECT_EQ(LockIconSize(list.Width), c.Lock) << c.Ppi;
        const int32_t i = PaintIcon(list, 1, 0x0000FF, true);
        const QImage lock = list.Image(i);
        ASSERT_EQ(lock.size(), QSize(c.Size, c.Size)) << c.Ppi;
        const QImage resource(QString(":/LOCK_%1").arg(c.Lock));
        ASSERT_FALSE(resource.isNull());
        if (c.Size == c.Lock) {
            // QImage counts images of different formats as unequal, so both sides are brought to
            // ARGB32 before the comparison.
            EXPECT_EQ(lock.convertToFormat(QImage::Format_ARGB32),
                      resource.convertToFormat(QImage::Format_ARGB32))
                << c.Ppi;
        } else {
            // Drawn unscaled in the middle of a transparent image.
            const int off = (c.Size - c.Lock) / 2;
            // With 40 and 32 the offset is (40 - 32) / 2 = 4, so the lock covers pixels 4 to 35
            // and the corner lies outside it.
            EXPECT_EQ(qAlpha(lock.pixel(0, 0)), 0);
            EXPECT_EQ(lock.copy(off, off, c.Lock, c.Lock).convertToFormat(QImage::Format_ARGB32),
                      resource.convertToFormat(QImage::Format_ARGB32));
        }
    }
}

TEST_F(IconPainterTest, LayerIconsKeepClearOfTheKeyColour) {
    TImageList list;
    PrepareIconList(list, 96);
    const int32_t disc = PaintIcon(list, 1, IconKeyColor, false);
    // The disc's middle in $C000C0 (red in the low byte, so the same bytes either way round).
    EXPECT_EQ(Pixel(list, disc, 8, 8) & 0xFFFFFF, 0xC000C0u);
    EXPECT_EQ(qAlpha(Pixel(list, disc, 0, 0)), 0) << "the background is transparent";
    // A polygon is filled with each channel of the layer colour taken to (c + 510) / 3.
    const int32_t polygon = PaintIcon(list, 3, 0xFF00FF, false);
    // For 0xFF00FF the full channels stay (255 + 510) / 3 = 255 and the empty one becomes 510 / 3
    // = 170, which is 0xAA.
    EXPECT_EQ(Pixel(list, polygon, 8, 8) & 0xFFFFFF, 0xFFAAFFu);
    // Outside 1..5: the any-geometry icon.
    const int32_t any = PaintIcon(list, 0, 0x008000, false);
    const int32_t odd = PaintIcon(list, 9, 0x008000, false);
    EXPECT_EQ(list.Image(any), list.Image(odd));
    EXPECT_NE(list.Image(any), list.Image(PaintIcon(list, 2, 0x008000, false)));
    // Disc, polygon, any, odd and the icon painted inside the comparison above: each call adds an
    // image, even when an equal picture is already in the list.
    EXPECT_EQ(list.Count(), 5);
}

TEST_F(IconPainterTest, LoadersStopAtTheFirstMissingNumber) {
    TImageList toolbar, disabled, menu, none;
    EXPECT_EQ(LoadToolbarIcons(toolbar), 81);
    EXPECT_EQ(toolbar.Count(), 81);
    EXPECT_EQ(toolbar.Width, 24);
    // One index holds the picture in several sizes; Width is only the size the list goes by.
    EXPECT_EQ(toolbar.Image(5, 48).size(), QSize(48, 48));
    EXPECT_EQ(LoadDisabledToolbarIcons(disabled), 81);
    EXPECT_EQ(LoadMenuIcons(menu), 81);
    // The menu list holds 81 opaque pictures and then their 81 faded copies, so the copy of
    // picture i is at i + 81. The loader returns the opaque number, not Count().
    ASSERT_EQ(menu.Count(), 162);
    EXPECT_EQ(menu.Width, 16);
    // The faded copy: each alpha at 30 % of the opaque one.
    const QImage opaque = menu.Image(2), faded = menu.Image(2 + 81);
    // Counts fully opaque pixels, because a wholly transparent picture would satisfy the alpha
    // comparison without proving anything.
    int strong = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Integer division rounds down: an alpha of 255 becomes 255 * 30 / 100 = 76.
            EXPECT_EQ(qAlpha(faded.pixel(x, y)), qAlpha(opaque.pixel(x, y)) * 30 / 100);
            strong += qAlpha(opaque.pixel(x, y)) == 255;
        }
    EXPECT_GT(strong, 0);
    EXPECT_EQ(qAlpha(disabled.Image(2).pixel(8, 8)), qAlpha(toolbar.Image(2).pixel(8, 8)) * 30 / 100);
    // No resource has this prefix, so the loader stops at the first number and returns 0.
    EXPECT_EQ(LoadResourceIcons(none, "NOPE", {16, 24, 32}, 100, false), 0);
}

TEST_F(IconPainterTest, CheckBoxImagesUnderLightAndDarkWindows) {
    QTreeWidget list;
    auto* row = new QTreeWidgetItem(&list);
    row->setCheckState(0, Qt::Checked);
    std::shared_ptr<TImageList> installed;
    ASSERT_FALSE(IsDarkWindowColour());
    InstallThemedCheckBoxes(&list, installed);
    EXPECT_EQ(installed, nullptr) << "a light window keeps the list as it is";
    EXPECT_TRUE(ThemedCheckBoxesOk(&list, installed.get()));

    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    ASSERT_TRUE(IsDarkWindowColour());
    // The same arguments passed under the light palette: the answer depends on the palette at the
    // time of the call, and a missing list is right only while the window is light.
    EXPECT_FALSE(ThemedCheckBoxesOk(&list, installed.get()));
    InstallThemedCheckBoxes(&list, installed);
    ASSERT_NE(installed, nullptr);
    EXPECT_TRUE(CheckBoxImagesLookRight(installed.get()));
    EXPECT_TRUE(ThemedCheckBoxesOk(&list, installed.get()));
    // The address tells a list that was kept from one that was built anew.
    const TImageList* first = installed.get();
    InstallThemedCheckBoxes(&list, installed);
    EXPECT_EQ(installed.get(), first) << "an installed list is not built again";
    EXPECT_FALSE(ThemedCheckBoxesOk(nullptr, installed.get()));
}
namespace {
// The toolbar's colour as a TColor gives its outline's share through the shared measure.
double OutlineKept(const QImage& icon, TColor background) {
    // The QColor argument selects the shared overload, so this does not call itself. TColor keeps
    // red in its low byte.
    return OutlineKept(
        icon, QColor(int(background & 0xFF), int((background >> 8) & 0xFF), int((background >> 16) & 0xFF)));
}

// Starts from the current palette, so roles not set here keep their present colours.
QPalette DarkPalette() {
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::Button, QColor(45, 45, 48));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    return dark;
}
} // namespace

// Under a light toolbar the icons are the pictures as drawn; under a dark one each keeps its outline
// at 3:1 (a dark slate outline turns light), its transparency as drawn, in every size and faded.
TEST_F(IconPainterTest, UnderADarkToolbarEveryIconKeepsItsOutline) {
    // Must be loaded before the palette turns dark, since the loader looks at the palette; this
    // list is the reference for the pictures as drawn.
    TImageList light;
    ASSERT_EQ(LoadToolbarIcons(light), 81);
    EXPECT_FALSE(IsDarkIconBackground());
    EXPECT_EQ(light.Image(0, 24).convertToFormat(QImage::Format_ARGB32),
              QImage(":/TBI_0_24").convertToFormat(QImage::Format_ARGB32));
    QApplication::setPalette(DarkPalette());
    ASSERT_TRUE(IsDarkIconBackground());
    // Red is in the low byte, so QColor(45, 45, 48) becomes 0x302D2D.
    EXPECT_EQ(IconBackgroundColour(), TColor(45 | (45 << 8) | (48 << 16)));
    TImageList toolbar, menu;
    LoadToolbarIcons(toolbar);
    const int32_t opaque = LoadMenuIcons(menu);
    int weakBefore = 0;
    for (int32_t i = 0; i < toolbar.Count(); ++i) {
        weakBefore += OutlineKept(light.Image(i, 24), IconBackgroundColour()) < 0.4;
        for (int32_t s : {24, 36, 48})
            EXPECT_GE(OutlineKept(toolbar.Image(i, s), IconBackgroundColour()), 0.9)
                << "TBI " << i << " at " << s;
        EXPECT_GE(OutlineKept(menu.Image(i, 16), IconBackgroundColour()), 0.9) << "MNI " << i;
        // Lifting may change colours only, so the alpha of every pixel has to match the picture as
        // drawn.
        const QImage drawn = light.Image(i, 24).convertToFormat(QImage::Format_ARGB32),
                     lifted = toolbar.Image(i, 24).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(qAlpha(lifted.pixel(x, y)), qAlpha(drawn.pixel(x, y))) << i;
    }
    // Also fails if the toolbar list came out empty and the loop above never ran.
    EXPECT_GT(weakBefore, 20) << "the icons as drawn lose their outline on the dark toolbar";
    // The faded copies of the menu are the lifted ones, faded.
    EXPECT_EQ(qAlpha(menu.Image(2 + opaque).pixel(8, 8)), qAlpha(menu.Image(2).pixel(8, 8)) * 30 / 100);
}

// A desktop that switches to a dark scheme while the program runs: the buttons of the toolbars
// show the lifted icons at once.
TEST_F(IconPainterTest, TheWindowLiftsItsIconsWhenTheDesktopTurnsDark) {
    TMainForm form;
    const QAction* button = form.findChild<QAction*>("tbCut");
    ASSERT_NE(button, nullptr);
    // Asks the action for its icon on each call, so an icon replaced after the palette change is
    // the one measured.
    const auto kept = [button] {
        return OutlineKept(button->icon().pixmap(24, 24).toImage(), TColor(45 | (45 << 8) | (48 << 16)));
    };
    EXPECT_LT(kept(), 0.4);
    QApplication::setPalette(DarkPalette());
    QCoreApplication::processEvents();
    EXPECT_GE(kept(), 0.9);
}

TEST_F(IconPainterTest, TheWindowShowsTheIconsOnItsButtonsAndMenus) {
    TMainForm form;
    EXPECT_EQ(form.ilToolbar->Count(), 81);
    EXPECT_EQ(form.ilMenu->Count(), 162);
    EXPECT_EQ(form.ilMaps->Count(), 2);
    const QAction* button = form.findChild<QAction*>("tbSave");
    const QAction* item = form.findChild<QAction*>("mnuSave");
    ASSERT_TRUE(button && item);
    EXPECT_EQ(button->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32),
              form.ilToolbar->Image(2).convertToFormat(QImage::Format_ARGB32));
    // Without a disabled pixmap of its own QIcon would derive a grey one through the style, and
    // that would not equal the faded copy at 2 + 81 = 83.
    EXPECT_EQ(
        item->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32),
        form.ilMenu->Image(2 + 81).convertToFormat(QImage::Format_ARGB32));
}
} // namespace
