// The self-test's checks of windows and texts that need no main window.
#include "app/selftest/uSelfTestChecks.h"
#include "app/fMain.h"
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/uSelfTestLog.h"
#include "model/uBase64.h"
#include "support/TestQtApp.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
// Exercises the self-test's helper checks directly on small widgets and images built in each test:
// text keys, side file names, selections, captions, pixel reads and the PNG inside an SVG. Widgets
// cannot exist without a Qt application, so the suite sets one up before its first test. Checks
// that report by throwing run through FailureOf, whose text is either the failure message or "(nem
// hibázott)" when nothing was thrown.
class SelfTestChecks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
};

// The PNG is written into a memory buffer, so no file is left behind. The result is bare Base64:
// the caller puts the "data:image/png;base64," prefix before it. The size given here is the
// picture's own pixel size, independent of the width and height of an SVG element that holds it.
std::string PngBase64(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return EncodeBase64(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace

TEST_F(SelfTestChecks, ComboItemKeyTakesThePartBeforeTheFirstDash) {
    // Only the long dash separates key from text; a plain hyphen belongs to the key, so
    // "kulcs-kötőjellel" stays whole. Spaces and tabs around the key are dropped, and with several
    // dashes the first one counts.
    const std::pair<const char*, const char*> cases[] = {
        {"12 – Lakóépület", "12"},
        {"  Szántó \t", "Szántó"},
        {"a – b – c", "a"},
        {"kulcs-kötőjellel", "kulcs-kötőjellel"},
        {"", ""},
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(ComboItemKey(text), key) << text;
}

TEST_F(SelfTestChecks, SideFilesReplaceTheLogsExtension) {
    // Only the last extension is cut, so "onteszt.tar.log" keeps ".tar". A dot in a folder name is
    // not an extension: "/tmp/mappa.v2/onteszt" has none and gets the suffix at its end.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/onteszt.log", "/tmp/onteszt_idok.txt"},
        {"/tmp/mappa.v2/onteszt", "/tmp/mappa.v2/onteszt_idok.txt"},
        {"onteszt.tar.log", "onteszt.tar_idok.txt"},
    };
    for (const auto& [log, side] : cases) EXPECT_EQ(SelfTestSideFile(log, "idok.txt"), side) << log;
}

TEST_F(SelfTestChecks, ComboSelectionByKeyKeepsTheLastMatchAndLeavesOthersAlone) {
    QComboBox combo;
    combo.addItems({"1 – egy", "2 – kettő", "1 – másik egy", "3"});
    combo.setCurrentIndex(3);
    // An unknown key must not clear or move the selection: index 3 stays.
    SelectComboItemByKey(&combo, "9");
    EXPECT_EQ(combo.currentIndex(), 3);
    // Key "1" fits the items at 0 and 2. The later one wins, so a search that stopped at its first
    // match would fail here.
    SelectComboItemByKey(&combo, "1");
    EXPECT_EQ(combo.currentIndex(), 2);
}

TEST_F(SelfTestChecks, ListViewSelectedIndex) {
    QTreeWidget list;
    for (const char* t : {"a", "b", "c"}) list.addTopLevelItem(new QTreeWidgetItem(QStringList{t}));
    EXPECT_EQ(ListViewSelectedIndex(&list), -1);
    list.topLevelItem(2)->setSelected(true);
    EXPECT_EQ(ListViewSelectedIndex(&list), 2);
}

TEST_F(SelfTestChecks, CaptionChecksNameTheFormTheComponentAndBothTexts) {
    // A form without Q_OBJECT is known by its object name, with or without the "T".
    auto form = std::make_unique<QWidget>();
    form->setObjectName("ProbaForm");
    auto* ok = new QPushButton("&Rendben", form.get());
    ok->setObjectName("btnOK");
    (new QLabel("Név:", form.get()))->setObjectName("lblName");
    // The caption is compared with its "&" shortcut mark, and the next check shows that case
    // counts too: "Név:" is not "név:".
    EXPECT_EQ(FailureOf([&] { CheckComponentCaption(form.get(), "btnOK", "&Rendben"); }), "(nem hibázott)");
    EXPECT_EQ(FailureOf([&] { CheckComponentCaption(form.get(), "lblName", "név:"); }),
              "TProbaForm.lblName felirata \"Név:\" (várt: \"név:\")");
    // The form is looked up among the existing windows although it was never shown, and it is
    // found by the name with the "T" while its object name lacks it.
    EXPECT_EQ(FailureOf([&] { CheckOpenFormCaption("TProbaForm", "btnNo", "x"); }),
              "TProbaForm: nincs btnNo komponens");
    EXPECT_EQ(FailureOf([&] { CheckOpenFormCaption("TNincsIlyenForm", "btnOK", "x"); }),
              "nincs megnyitva: TNincsIlyenForm");
    // A list has no caption of its own: its buddy label's text is its caption; without one, none.
    auto* list = new QListWidget(form.get());
    list->setObjectName("cgCols");
    EXPECT_EQ(FailureOf([&] { CheckComponentCaption(form.get(), "cgCols", "Oszlopok"); }),
              "TProbaForm.cgCols felirata \"\" (várt: \"Oszlopok\")");
    (new QLabel("Oszlopok", form.get()))->setBuddy(list);
    EXPECT_EQ(FailureOf([&] { CheckComponentCaption(form.get(), "cgCols", "Oszlopok"); }), "(nem hibázott)");
}

TEST_F(SelfTestChecks, ATabPageIsCaptionedByItsTabAndALoosePageByItsTitle) {
    auto form = std::make_unique<QWidget>();
    auto* tabs = new QTabWidget(form.get());
    // The page is made without a parent; addTab hands it to the tab widget, so it is freed with
    // the form. Its own title differs from the tab text to show which of them wins.
    auto* page = new QWidget;
    page->setObjectName("tsValue");
    page->setWindowTitle("cím");
    tabs->addTab(page, "Érték szerint");
    (new QWidget(form.get()))->setObjectName("pnlLoose");
    form->findChild<QWidget*>("pnlLoose")->setWindowTitle("Szabad");
    EXPECT_EQ(ComponentCaption(page), "Érték szerint");
    EXPECT_EQ(ComponentCaption(form->findChild<QWidget*>("pnlLoose")), "Szabad");
}

TEST_F(SelfTestChecks, PixelsOutsideTheImageAnswerTheMarker) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(QColor(0x10, 0x20, 0x30));
    img.setPixel(3, 2, qRgb(0xAA, 0xBB, 0xCC));
    const TBmpPixels pixels(img);
    img.fill(Qt::black); // taken when made: later drawing is not seen
    // The image is 4 by 3, so x runs from 0 to 3 and y from 0 to 2; each point lies one step
    // outside a different edge. The marker has bits above the 24 colour bits, so no pixel colour
    // can equal it.
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 3}, {0, -1}})
        EXPECT_EQ(pixels.GetPixel(x, y), 0x1FFFFFFFu);
    // Colours come back with blue in the high byte and red in the low one: red AA, green BB, blue
    // CC reads as 0x00CCBBAA.
    EXPECT_EQ(pixels.GetPixel(3, 2), 0x00CCBBAAu);
    EXPECT_EQ(pixels.GetPixel(0, 0), 0x00302010u);
}

TEST_F(SelfTestChecks, SvgPictureNeedsAPositiveSizeAndPngData) {
    const std::string data = "data:image/png;base64," + PngBase64(5, 4);
    struct TCase {
        std::string Svg;
        bool Found;
        double X, Y, W, H;
    } cases[] = {
        {"<svg><rect width=\"3\"/></svg>", false, 0, 0, 0, 0},
        {"<svg><image x=\"1.5\" y=\"2\" width=\"50\" height=\"40\" href=\"" + data + "\"/></svg>", true, 1.5,
         2, 50, 40},
        {"<svg><image x=\"1\" y=\"2\" width=\"0\" height=\"40\" href=\"" + data + "\"/></svg>", false, 1, 2,
         0, 40},
        {"<svg><image x=\"a\" y=\"2\" width=\"5\" height=\"4\" href=\"" + data + "\"/></svg>", true, -1, 2, 5,
         4},
        {"<svg><image x=\"1\" y=\"2\" width=\"5\" height=\"4\" href=\"kep.png\"/></svg>", false, 1, 2, 5, 4},
    };
    for (const TCase& c : cases) {
        QImage png;
        // The 9s prove that all four numbers are written even when the answer is false. A missing
        // attribute gives 0, an unreadable one such as x="a" gives -1, and a zero width or a link
        // to a file still reports the numbers it read.
        double x = 9, y = 9, w = 9, h = 9;
        EXPECT_EQ(ParseSvgPngImage(c.Svg, png, x, y, w, h), c.Found) << c.Svg.substr(0, 60);
        EXPECT_EQ(std::vector<double>({x, y, w, h}), std::vector<double>({c.X, c.Y, c.W, c.H}));
    }
    QImage png;
    double x, y, w, h;
    // Embedded data that is not a PNG throws, unlike a missing or linked picture, which only
    // answers false.
    EXPECT_THROW(ParseSvgPngImage("<image width=\"5\" height=\"4\" href=\"data:image/png;base64,AAAA\"/>",
                                  png, x, y, w, h),
                 Exception);
}
