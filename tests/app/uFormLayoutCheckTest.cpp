/*
 * Checks CheckFormLayout, which examines a window and adds one line of text for each finding: a
 * caption that does not fit, controls that overlap, or a control that sticks out of its parent.
 * The fixture tests place controls at chosen pixels in a plain window and compare the lines, so
 * wording and order count as well. The last two tests run the same check over the program's real
 * windows and expect no findings. A window is shown and its events are processed first, because
 * sizes and visibility are settled only then.
 */
#include "app/uFormLayoutCheck.h"

#include "app/fMain.h"
#include "app/fUcs.h"
#include "data/fNewMap.h"
#include "data/fUpdateTemplate.h"
#include "edit/fPointInput.h"
#include "edit/fTextEdit.h"
#include "platform/uAsyncCalls.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>

namespace {
class FormLayoutCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        Window = std::make_unique<QWidget>();
        Window->setObjectName("frmTest");
        Window->resize(600, 400);
    }
    // Qt's parent owns the new control, so callers keep plain pointers and delete nothing. The
    // name matters, since findings begin with it.
    template <class T> T* Add(const char* name, const QRect& geometry, QWidget* parent = nullptr) {
        auto* w = new T(parent ? parent : Window.get());
        w->setObjectName(name);
        w->setGeometry(geometry);
        return w;
    }
    // Can be called again after a change, as the lines start empty each time. The returned count
    // must agree with the number of lines added.
    std::vector<std::string> Check() {
        Window->show();
        QCoreApplication::processEvents();
        std::vector<std::string> lines;
        const int count = CheckFormLayout(Window.get(), lines);
        EXPECT_EQ(count, static_cast<int>(lines.size()));
        return lines;
    }
    std::unique_ptr<QWidget> Window;
};

TEST_F(FormLayoutCheckTest, CaptionsThatDoNotFit) {
    // The size a caption needs depends on font and style, so it is measured on a button of the
    // same text. That button has no parent and must be deleted by hand.
    auto* probe = new QPushButton("Mentés másként");
    const QSize hint = probe->sizeHint();
    delete probe;
    auto button = [&](const char* name, int y, int w, int h) {
        Add<QPushButton>(name, QRect(10, y, w, h))->setText("Mentés másként");
    };
    // One pixel too narrow is tolerated, two are reported. For btnLow the width fits exactly, so
    // the height alone is at fault.
    button("btnOneShort", 10, hint.width() - 1, hint.height());
    button("btnTwoShort", 60, hint.width() - 2, hint.height());
    button("btnLow", 110, hint.width(), hint.height() - 2);
    const std::vector<std::string> expected = {
        fmt::format("btnTwoShort: a felirat nem fér el („Mentés másként”): {} képpont széles kell, {} van",
                    hint.width(), hint.width() - 2),
        fmt::format("btnLow: a felirat nem fér el („Mentés másként”): {} képpont magas kell, {} van",
                    hint.height(), hint.height() - 2)};
    EXPECT_EQ(Check(), expected);
}

TEST_F(FormLayoutCheckTest, AWrappingLabelIsReportedOnlyWhenTooLow) {
    const QString text = "Ez a címke sok szóból áll, ezért több sorba törik a szűk helyen.";
    auto* tall = Add<QLabel>("lblTall", QRect(10, 10, 80, 10));
    tall->setWordWrap(true);
    tall->setText(text);
    // Given exactly the height its wrapped text needs, this label must not appear among the
    // findings.
    tall->resize(80, tall->heightForWidth(80));
    auto* low = Add<QLabel>("lblLow", QRect(200, 10, 80, 10));
    low->setWordWrap(true);
    low->setText(text);
    const int needed = low->heightForWidth(80);
    low->resize(80, needed - 2);
    // Makes sure the unwrapped text is wider than the label by more than the tolerated pixel.
    // Otherwise the missing width finding would prove nothing about wrapping.
    ASSERT_GT(low->sizeHint().width(), 80 + 1);
    EXPECT_EQ(Check(), std::vector<std::string>{
                           fmt::format("lblLow: a felirat nem fér el („{}”): {} képpont magas kell, {} van",
                                       text.toStdString(), needed, needed - 2)});
}

TEST_F(FormLayoutCheckTest, OverlapsOfMoreThanTwoPixelsAreReportedOnceAtTheEarlierControl) {
    Add<QLineEdit>("edA", QRect(10, 10, 100, 24));
    // Starts at 110, exactly where edA ends, so they share no pixel.
    Add<QLineEdit>("edTouching", QRect(110, 10, 100, 24));
    Add<QLineEdit>("edB", QRect(10, 60, 100, 24));
    Add<QLineEdit>("edTwoOver", QRect(108, 60, 100, 24));
    Add<QLineEdit>("edC", QRect(10, 110, 100, 24));
    // Starts at 107 against an end of 110, and at 131 against an end of 134: 3 x 3 pixels shared.
    // The pair above shares 2 columns and is let pass.
    Add<QLineEdit>("edThreeOver", QRect(107, 131, 100, 24));
    EXPECT_EQ(Check(), std::vector<std::string>{"edC: átfedi: edThreeOver (3 x 3 képpont)"});
}

TEST_F(FormLayoutCheckTest, ALeftAlignedLabelCountsOnlyItsText) {
    for (auto [name, align, y] :
         {std::tuple{"lblLeft", Qt::AlignLeft, 10}, {"lblRight", Qt::AlignRight, 60}}) {
        auto* label = Add<QLabel>(name, QRect(10, y, 300, 24));
        label->setText("Név:");
        label->setAlignment(align | Qt::AlignVCenter);
    }
    // Beside the text of the left one, inside the full bounds of both.
    Add<QLineEdit>("edBesideLeft", QRect(150, 10, 200, 24));
    // The right-aligned label counts with its full bounds, 10 to 310, so from 150 on 160 pixels
    // are shared. The left-aligned text ends long before 150.
    Add<QLineEdit>("edBesideRight", QRect(150, 60, 200, 24));
    EXPECT_EQ(Check(), std::vector<std::string>{"lblRight: átfedi: edBesideRight (160 x 24 képpont)"});
}

TEST_F(FormLayoutCheckTest, OnlyFreelyPlacedControlsStickOut) {
    auto* panel = Add<QWidget>("pnlFree", QRect(10, 10, 100, 50));
    // Reaches 80 + 60 = 140 in a panel 100 wide, but only 5 + 24 = 29 of its 50 in height, so the
    // right edge is the fault.
    Add<QLineEdit>("edOut", QRect(80, 5, 60, 24), panel);
    // In a layout that cannot give it room.
    auto* laid = Add<QWidget>("pnlLaid", QRect(150, 10, 100, 50));
    auto* row = new QHBoxLayout(laid);
    auto* wide = new QLineEdit(laid);
    wide->setObjectName("edLaid");
    // Wider than the panel can ever be, so the control would stick out if layouts were not exempt.
    wide->setMinimumWidth(200);
    row->addWidget(wide);
    laid->setFixedSize(100, 50);
    // On a scroll area's contents.
    auto* scroll = Add<QScrollArea>("sbxScroll", QRect(10, 100, 200, 100));
    auto* contents = new QWidget;
    contents->setObjectName("pnlContents");
    contents->resize(100, 50);
    // The same geometry as edOut, so the scroll area is the one thing that excuses it.
    Add<QLineEdit>("edScrolled", QRect(80, 5, 60, 24), contents);
    scroll->setWidget(contents);
    // On a tab page that is not shown.
    auto* tabs = Add<QTabWidget>("pcTabs", QRect(250, 100, 300, 200));
    auto* first = new QWidget;
    first->setObjectName("tsFirst");
    auto* second = new QWidget;
    second->setObjectName("tsSecond");
    tabs->addTab(first, "Első");
    tabs->addTab(second, "Második");
    // Ends at 450, beyond a page inside a tab control 300 wide, yet it must stay silent while its
    // page is hidden.
    Add<QLineEdit>("edHiddenPage", QRect(250, 5, 200, 24), second);
    std::vector<std::string> lines = Check();
    EXPECT_EQ(lines,
              std::vector<std::string>{
                  "edOut: kilóg a szülőjéből (pnlFree): jobb / alsó széle 140 / 29, a terület 100 x 50"});
    // The same page, shown, is checked.
    tabs->setCurrentIndex(1);
    lines = Check();
    ASSERT_EQ(lines.size(), 2u);
    // Only the start is compared, because the page's area in the rest of the line depends on the
    // style's tab bar and frame. A result of 0 from rfind with start 0 means that the line begins
    // with the text.
    EXPECT_EQ(lines[1].rfind("edHiddenPage: kilóg a szülőjéből (tsSecond): jobb / alsó széle 450 / 29", 0),
              0u);
}

TEST_F(FormLayoutCheckTest, LineBreaksInAFindingBecomeSlashes) {
    // Width 20 forces a finding. A CR LF pair must become one slash, not two, and a lone LF or, in
    // the label, a lone CR becomes one as well.
    Add<QPushButton>("btnLines", QRect(10, 10, 20, 80))->setText("Első\r\nmásodik\nharmadik");
    Add<QLabel>("lblCr", QRect(10, 100, 20, 80))->setText("egy\rkettő");
    const std::vector<std::string> lines = Check();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("btnLines: a felirat nem fér el („Első / második / harmadik”): ", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("lblCr: a felirat nem fér el („egy / kettő”): ", 0), 0u) << lines[1];
}

// Excuses a line only if it is a caption finding for a toolbar button whose action has no icon. An
// overlap reported for the same button still counts, and so does a caption finding once the icon
// exists.
bool IsImagelessToolbarButtonCaption(const TMainForm& form, const std::string& line) {
    for (QToolBar* tb : form.FToolbars)
        for (QAction* item : tb->actions()) {
            // The cast gives null for a missing widget or one of another kind, such as a
            // separator, and the test below then skips it.
            const auto* button = qobject_cast<QToolButton*>(tb->widgetForAction(item));
            if (button && item->icon().isNull() &&
                line.rfind(button->objectName().toStdString() + ": a felirat nem fér el", 0) == 0)
                return true;
        }
    return false;
}

// The windows built so far, as they first show at 96 DPI.
TEST(BuiltWindowsLayout, HaveNoFindings) {
    EnsureTestApplication();
    TestSettingsFolder folder;
    auto main = std::make_unique<TMainForm>();
    TNewMapForm newMap;
    newMap.LoadTemplates();
    TUcsForm ucs;
    TUpdateTemplateForm updateTemplate;
    updateTemplate.LoadTemplates();
    TOrthoShapeForm orthoShape(main.get());
    // The map and the text are declared before the forms that are given them, so they are
    // destroyed after those forms.
    TMapDoc map;
    map.NewFromTemplate(nullptr);
    TTextEnt text;
    TTextForm textForm;
    textForm.Setup(map, text, true);
    TPointForm pointForm(map);
    // One window at a time is shown, checked and hidden again, and the window's name is added to a
    // failure to tell which one it was.
    for (QWidget* w : std::initializer_list<QWidget*>{main.get(), &newMap, &ucs, &updateTemplate, &orthoShape,
                                                      &textForm, &pointForm}) {
        w->show();
        QCoreApplication::processEvents();
        std::vector<std::string> found, lines;
        CheckFormLayout(w, found);
        // Until the toolbar icons are painted, a 30 x 30 button shows its caption instead and
        // cannot hold it; every other finding counts.
        for (const std::string& l : found)
            if (!(w == main.get() && IsImagelessToolbarButtonCaption(*main, l))) lines.push_back(l);
        EXPECT_EQ(lines, std::vector<std::string>{}) << w->objectName().toStdString();
        w->hide();
    }
    // Has to run while the main window still exists, so that its pending calls are dropped before
    // it is destroyed.
    RemoveAsyncCalls(main.get());
}

// The orthogonal shape window's status after a few sides, with the direction the mouse points,
// fits the window as it first showed.
TEST(BuiltWindowsLayout, OrthoShapeStatusFitsTheWindow) {
    EnsureTestApplication();
    TestSettingsFolder folder;
    auto main = std::make_unique<TMainForm>();
    TOrthoShapeForm orthoShape(main.get());
    orthoShape.show();
    QCoreApplication::processEvents();
    // Set after the first show, so the long text has to fit the size the window already has
    // instead of helping to determine it.
    orthoShape.lblInfo->setText("4 töréspont; az utolsó oldal 10.000 m. Irány: hátra (egérrel 2.196 m).");
    std::vector<std::string> found;
    CheckFormLayout(&orthoShape, found);
    EXPECT_EQ(found, std::vector<std::string>{});
    RemoveAsyncCalls(main.get());
}
} // namespace
