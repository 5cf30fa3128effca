// The self-test's pictures of windows and its checks of the settings' firm page and the search window.
#include "app/fSettings.h"
#include "app/selftest/SelfTestMainFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "data/fSearch.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace fs = std::filesystem;

// Drives the main form's window checks directly, without running a numbered section.
// SnapshotWindow writes its picture beside the log named in FSelfTestRunName, adds its layout
// notes to FSelfTestLog and raises FSelfTestLayoutNotes, so the tests set or read these fields
// around each call. The staff page check returns its complaint as text, empty when the layout is
// in order, while the search window check reports a failure by throwing.
class SelfTestWindows : public SelfTestMainTest {};

// ---- snapshots

TEST_F(SelfTestWindows, SnapshotIsTheWindowOnAButtonColouredMargin) {
    // The picture's name comes from the log's: onteszt.log and "ablak" give onteszt_ablak.png in
    // the same folder.
    Form->FSelfTestRunName = (Settings.Dir.Path / "onteszt.log").string();
    QWidget window;
    window.setFixedSize(300, 200);
    window.setAutoFillBackground(true);
    QPalette red = window.palette();
    red.setColor(QPalette::Window, Qt::red);
    window.setPalette(red);
    window.show();
    Form->SnapshotWindow(&window, "ablak");
    QImage png((Settings.Dir.Path / "onteszt_ablak.png").string().c_str());
    // The 300 x 200 window gains 16 pixels in width and 48 in height.
    ASSERT_EQ(png.size(), QSize(316, 248));
    const QRgb button = QGuiApplication::palette().color(QPalette::Button).rgb();
    EXPECT_EQ(png.pixel(150, 100) & 0xFFFFFF, 0xFF0000u);
    // Each point lies outside the window's 300 x 200 area: x 305 and 315 are to the right of it, y
    // 210 and 247 below it. (315, 247) is the last pixel of the picture. The mask drops the alpha
    // byte, leaving only the colours to compare.
    for (auto [x, y] : {std::pair{305, 10}, {315, 247}, {10, 210}, {299, 247}})
        EXPECT_EQ(png.pixel(x, y) & 0xFFFFFF, button & 0xFFFFFF) << x << "," << y;
    EXPECT_EQ(Form->FSelfTestLayoutNotes, 0);
}

TEST_F(SelfTestWindows, SnapshotLogsOneLinePerLayoutNoteAndCountsThem) {
    QWidget window;
    window.resize(400, 300);
    auto* a = new QPushButton("A", &window);
    a->setObjectName("btnA");
    a->setGeometry(10, 10, 100, 30);
    auto* b = new QPushButton("B", &window);
    b->setObjectName("btnB");
    // btnA covers x 10 to 109 and y 10 to 39, btnB x 50 to 149 and y 20 to 49, so they share the
    // area from 50 to 109 by 20 to 39.
    b->setGeometry(50, 20, 100, 30);
    auto* label = new QLabel("Ez a felirat sehogy sem fér el a helyén", &window);
    label->setObjectName("lblLong");
    label->setGeometry(200, 100, 20, 20);
    window.show();
    // Starting from 3 shows that the notes are added to the count: 3 + 2 = 5, where an overwritten
    // counter would read 2.
    Form->FSelfTestLayoutNotes = 3;
    Form->SnapshotWindow(&window, "kettő");
    // One line is for the overlap and one for the label, so the overlapping pair is reported once
    // and not again from btnB's side.
    ASSERT_EQ(Form->FSelfTestLog.size(), 2u) << LogText();
    for (const std::string& line : Form->FSelfTestLog)
        EXPECT_EQ(line.rfind("     elrendezés (kettő): ", 0), 0u) << line;
    EXPECT_NE(LogText().find("btnA: átfedi: btnB"), std::string::npos) << LogText();
    EXPECT_NE(LogText().find("lblLong: a felirat nem fér el"), std::string::npos) << LogText();
    EXPECT_EQ(Form->FSelfTestLayoutNotes, 5);
    // Outside the self-test nothing is checked, and without a log no picture is written.
    Form->FSelfTest = false;
    Form->SnapshotWindow(&window, "kettő");
    // The overlap and the cramped label are still there, yet the log stays at two lines.
    EXPECT_EQ(Form->FSelfTestLog.size(), 2u);
    EXPECT_FALSE(fs::exists(Settings.Dir.Path / "_kettő.png"));
}

// The display server may answer an earlier resize of a window just shown after its last one: the
// window is then smaller than its layout allows for a moment. The picture waits for the last answer.
TEST_F(SelfTestWindows, ShownWindowIsJudgedAtTheSizeItsLayoutAllows) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel("Egy felirat, amely a gombsort szélesre szabja"));
    auto* row = new QHBoxLayout();
    row->addStretch();
    for (const char* caption : {"Végrehajtás", "Mégse"}) row->addWidget(new QPushButton(caption));
    column->addLayout(row);
    window.show();
    SelfTestProcessMessages();
    // The size is read after the events have run, when the layout has settled the window. It is
    // the size the picture must wait for.
    const QSize full = window.size();
    ASSERT_GE(full.width(), window.minimumSize().width());
    // The server's late answer to an early request; its answer to the last one is still on the way.
    window.windowHandle()->resize(60, 40);
    SelfTestProcessMessages();
    // The resize went to the QWindow because QWidget's own resize would hold to the minimum size.
    // If the window is not too small at this point, the rest of the test proves nothing.
    ASSERT_LT(window.width(), window.minimumSize().width()) << "the early answer did not arrive";
    // No events are processed after this request, so SnapshotWindow has to let the answer in
    // itself before it judges the layout.
    window.windowHandle()->resize(full);
    Form->SnapshotWindow(&window, "atmeretezett");
    EXPECT_EQ(window.size(), full);
    EXPECT_EQ(Form->FSelfTestLayoutNotes, 0) << LogText();
}

TEST_F(SelfTestWindows, NeverShownWindowIsLaidOutBeforeItsPicture) {
    Form->FSelfTestRunName = (Settings.Dir.Path / "onteszt.log").string();
    QWidget window;
    window.resize(200, 100);
    auto* column = new QVBoxLayout(&window);
    auto* button = new QPushButton("Gomb", &window);
    column->addWidget(button);
    Form->SnapshotWindow(&window, "rejtett");
    // A child widget that no layout has placed yet is 100 pixels wide by Qt's default, so a
    // greater width shows that the layout ran although the window was never shown.
    EXPECT_GT(button->width(), 100);
    EXPECT_TRUE(fs::exists(Settings.Dir.Path / "onteszt_rejtett.png"));
}

TEST_F(SelfTestWindows, UnwritableLogFolderFailsTheSnapshot) {
    // The folder "nincs" is not created, so the picture has nowhere to go, and the call must throw
    // instead of passing silently.
    Form->FSelfTestRunName = (Settings.Dir.Path / "nincs" / "onteszt.log").string();
    QWidget window;
    window.resize(20, 20);
    EXPECT_THROW(Form->SnapshotWindow(&window, "x"), std::exception);
}

// ---- the firm and staff page

TEST_F(SelfTestWindows, StaffPageInOrderAndWithOverlappingGroups) {
    // The sample settings must be in place before LoadFromSettings reads them, and the page must
    // be shown and its events processed before positions can be compared.
    FillSampleStaffSettings();
    TSettingsForm form(nullptr);
    form.LoadFromSettings(nullptr);
    form.Pages->setCurrentWidget(form.tsFirm);
    form.resize(640, 520);
    form.show();
    SelfTestProcessMessages();
    EXPECT_EQ(form.gridFirms->rowCount(), 2);
    EXPECT_EQ(form.gridStaff->item(1, 3)->text().toStdString(), "GDT-2");
    EXPECT_EQ(AppSettings.Sheet.qa, SampleStaffNames[1]);
    EXPECT_EQ(CheckStaffPageLayout(form), "");
    auto* firms = form.findChild<QGroupBox*>("gbFirms");
    auto* staff = form.findChild<QGroupBox*>("gbStaff");
    const int bottom = firms->y() + firms->height();
    // Moves the staff group's top 5 pixels above the firms group's bottom edge. With a bottom of
    // 200 the message would carry 200 and 195. No events run between the move and the check, so
    // the layout cannot put the group back first.
    staff->move(staff->x(), bottom - 5);
    EXPECT_EQ(CheckStaffPageLayout(form), "gbFirms alja (" + std::to_string(bottom) +
                                              ") a gbStaff fölé lóg (" + std::to_string(bottom - 5) + ")");
}

// ---- the search window

TEST_F(SelfTestWindows, SearchWindowTestPassesOnNumberedPoints) {
    // Before any numbered point is added the check must fail with its own message, not pass for
    // want of anything to search.
    EXPECT_EQ(FailureOf([&] { Form->SelfTestSearchWindow(); }), "keresés: nincs pontszámos pont");
    // The first point has no number, and 91201 contains 1201. Picking simply the first point, or
    // keeping every partial match selected, would therefore fail the checks at the end.
    AddPoint(650000, 250000);
    AddPoint(650010, 250000, "1201");
    AddPoint(650020, 250000, "1202");
    AddPoint(650030, 250000, "91201");
    Form->show();
    EXPECT_EQ(FailureOf([&] { Form->SelfTestSearchWindow(); }), "(nem hibázott)");
    // The search window is only hidden after the check, so its instance still exists.
    ASSERT_NE(SearchFormInstance(), nullptr);
    EXPECT_FALSE(SearchFormInstance()->isVisible());
    const auto selected = Map->SelectedObjects();
    ASSERT_EQ(selected.size(), 1u);
    // The cast relies on the selected object being one of the points added above.
    EXPECT_EQ(static_cast<TMapPoint*>(selected[0])->No, "1201");
}
