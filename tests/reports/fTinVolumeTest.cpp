// The volume dialog on the offscreen platform: its choices, recomputation, picture and outputs.
#include "reports/fTinVolume.h"

#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "platform/uClipboard.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"
#include "surface/TinDoc.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

// Two TINs over the same rectangle in one map. With nothing selected, Rising is the examined
// surface and Level the base once a TIN base is chosen, so fill and cut follow by hand from x / 5
// - 1.
class TinVolumeDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        // Both values live outside the dialog and would carry over from one test to the next, so
        // they are put back to method 0 and 1 m cells.
        TinVolumeLastMethod = 0;
        TinVolumeLastCellSize = 1.0;
        A.Doc.Name = "terep";
        // A 20 x 10 m strip rising from 100 to 104 eastwards, and a level one at 101 over it.
        Rising = Strip(A, "felmeres", [](double x) { return 100 + x / 5; });
        // Created after Rising, so it has index 1 in the dialog's list; the Preselect expectations
        // rely on this order.
        Level = Strip(A, "terv", [](double) { return 101.0; });
    }
    void TearDown() override {
        // An answer left in the queue means that an expected modal dialog did not open. Clearing
        // it keeps it from answering a dialog of a later test.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // Builds a 20 x 10 m rectangle from two triangles sharing a diagonal. The callers' heights are
    // linear in x, so both triangles lie in one plane and volumes follow from simple means.
    static TTinEnt* Strip(TTinDoc& t, const std::string& name, double (*z)(double)) {
        std::vector<int32_t> ids;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 10.0}, {0.0, 10.0}})
            ids.push_back(t.P(650000 + x, 240000 + y, z(x)));
        TTinEnt* tin = t.Tin({ids[0], ids[1], ids[2], ids[0], ids[2], ids[3]});
        tin->Name = name;
        return tin;
    }
    static std::string Cell(TReportGrid* g, int r, int c) { return g->CellText(r, c); }
    static std::string ValueOf(TReportGrid* g, const std::string& label, int col = 2) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (Cell(g, r, 0) == label) return Cell(g, r, col);
        return "<none>";
    }
    static void Show(TTinVolumeForm& f) {
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f, TestWaitMs));
    }

    TTinDoc A;
    TTinEnt* Rising = nullptr;
    TTinEnt* Level = nullptr;
};

} // namespace

// Heights run from 90 to 110, so the preset level 90 leaves nothing below the base and the cut is
// 0. A single TIN leaves no other to serve as base, hence the disabled TIN option and list.
TEST_F(TinVolumeDialog, OneTinGivesALevelBaseAtItsLowestHeight) {
    TTinDoc single;
    Strip(single, "egyetlen", [](double x) { return 90 + x; });
    TTinVolumeForm f(nullptr);
    f.Prepare(&single.Doc);
    EXPECT_EQ(1, f.TinCount());
    EXPECT_TRUE(f.rbLevel->isChecked());
    EXPECT_FALSE(f.rbTin->isEnabled());
    EXPECT_EQ(FormatDecimal(90), f.edLevel->text().toStdString());
    EXPECT_FALSE(f.cbBase->isEnabled());
    EXPECT_FALSE(f.edCell->isEnabled());
    EXPECT_EQ("egyetlen", f.cbTop->currentText().toStdString());
    EXPECT_EQ("vízszintes szint", ValueOf(f.gridVol, "Felület", 1));
    EXPECT_EQ(FormatVolumeValue(0), ValueOf(f.gridVol, "Bevágás (m³)"));
    EXPECT_EQ(FormatVolumeValue(2000), ValueOf(f.gridVol, "Töltés (m³)")); // 200 m² × mean 10 m
}

TEST_F(TinVolumeDialog, SelectionsPresetBaseAndExaminedAcrossMaps) {
    // The second selected TIN, in map order, is examined; a selected contour set stands for its TIN.
    Level->Selected = true;
    auto contour = std::make_unique<TContourEnt>();
    contour->TinId = Rising->Id;
    A.Doc.AddObject(std::move(contour))->Selected = true;
    {
        TTinVolumeForm f(nullptr);
        f.Prepare(&A.Doc);
        // The contour set was added after both TINs, so Level comes first and Rising, through the
        // contour's TinId, second. The indices are therefore 1 and 0: the first becomes the base,
        // the second the examined surface.
        EXPECT_EQ((std::vector<int32_t>{1, 0}), f.Preselect);
        EXPECT_TRUE(f.rbTin->isChecked());
        EXPECT_EQ("terv", f.cbBase->currentText().toStdString());
        EXPECT_EQ("felmeres", f.cbTop->currentText().toStdString());
        EXPECT_EQ("felmeres", f.cbBase->itemText(0).toStdString()); // one map: names only
        EXPECT_EQ("Felület (TIN)", Cell(f.gridVol, 1, 0));
    }
    // Another open map: every item carries its map's name.
    TTinDoc b;
    b.Doc.Name = "tervezett";
    Strip(b, "uj", [](double) { return 101.0; });
    // The list owns its maps, these two are the test's: it lets them go however the test ends.
    TMapDocList maps(2);
    // Declared after the list, so it is destroyed before it and releases the pointers in time,
    // also when an ASSERT leaves the test early. Otherwise the list would delete A.Doc and b.Doc,
    // which it did not allocate.
    struct TBorrowed {
        TMapDocList& Maps;
        ~TBorrowed() {
            for (auto& m : Maps) (void)m.release();
        }
    } borrowed{maps};
    maps[0].reset(&A.Doc);
    maps[1].reset(&b.Doc);
    // Prepare receives one map and reaches the other through this shared list. Two TINs of A and
    // one of b give the three items, with b's at index 2.
    A.Doc.Project = &maps;
    b.Doc.Project = &maps;
    {
        TTinVolumeForm f(nullptr);
        f.Prepare(&A.Doc);
        ASSERT_EQ(3, f.cbTop->count());
        EXPECT_EQ("felmeres (terep)", f.cbTop->itemText(0).toStdString());
        EXPECT_EQ("uj (tervezett)", f.cbBase->itemText(2).toStdString());
    }
}

TEST_F(TinVolumeDialog, ComputesOnChangesOnceSwapsAndKeepsWidths) {
    TTinVolumeForm f(nullptr);
    f.Prepare(&A.Doc);
    Show(f);
    // A new level and "Számítás": one computation; pressing it again changes nothing.
    f.edLevel->setFocus();
    f.edLevel->selectAll();
    QTest::keyClicks(f.edLevel, "101,5");
    // The grid tells that it computed: a new view may take the freed one's address.
    QTest::mouseClick(f.btnCalc, Qt::LeftButton);
    const TTinVolView* after = f.View.get();
    EXPECT_EQ("Szint magassága (m)", Cell(f.gridVol, 3, 0));
    EXPECT_EQ(FormatDecimal(101.5), Cell(f.gridVol, 3, 1));
    // No input changed since the last computation, so the view is kept and its address stays the
    // same.
    QTest::mouseClick(f.btnCalc, Qt::LeftButton);
    EXPECT_EQ(after, f.View.get());

    // Against the other TIN: "Csere" swaps fill and cut.
    f.rbTin->setChecked(true);
    ASSERT_EQ("terv", f.cbBase->currentText().toStdString());
    const std::string fill = ValueOf(f.gridVol, "Töltés (m³)"), cut = ValueOf(f.gridVol, "Bevágás (m³)");
    // The difference is zero at x = 5. Fill: mean 1.5 m over 15 x 10 m gives 225. Cut: mean 0.5 m
    // over 5 x 10 m gives 25.
    EXPECT_EQ(FormatVolumeValue(225), fill); // x/5 - 1 over 5..20 m, 10 m wide
    EXPECT_EQ(FormatVolumeValue(25), cut);
    QTest::mouseClick(f.btnSwap, Qt::LeftButton);
    EXPECT_EQ("felmeres", f.cbBase->currentText().toStdString());
    EXPECT_EQ(cut, ValueOf(f.gridVol, "Töltés (m³)"));
    EXPECT_EQ(fill, ValueOf(f.gridVol, "Bevágás (m³)"));

    // Switching the method keeps the column widths.
    std::vector<int> widths;
    for (int c = 0; c < 3; ++c) widths.push_back(f.gridVol->columnWidth(c));
    // Changing the index recomputes without the button, as the method row shows. Refilling the
    // grid must not reset the column widths.
    f.cbMethod->setCurrentIndex(1);
    EXPECT_TRUE(f.edCell->isEnabled());
    EXPECT_EQ("rácshálóval", ValueOf(f.gridVol, "Módszer"));
    for (int c = 0; c < 3; ++c) EXPECT_EQ(widths[size_t(c)], f.gridVol->columnWidth(c)) << c;
    f.cbMethod->setCurrentIndex(0);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(widths[size_t(c)], f.gridVol->columnWidth(c)) << c;
    EXPECT_EQ(0, TinVolumeLastMethod);
}

TEST_F(TinVolumeDialog, EnterInAFieldAppliesItAndKeepsTheWindowOpen) {
    TTinVolumeForm f(nullptr);
    f.Prepare(&A.Doc);
    // The cell size field is disabled under method 0, and a disabled field cannot take the focus.
    f.cbMethod->setCurrentIndex(1);
    Show(f);
    // Focus inside a window takes effect once the window is active; without this the hasFocus
    // check would fail.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, TestWaitMs));
    // A button that had the focus does not take Enter from the fields afterwards.
    f.btnCopyTable->setFocus();
    // In a QDialog a focused autoDefault button becomes the default one, and Enter would then
    // press it.
    ASSERT_TRUE(f.btnCopyTable->hasFocus());
    struct TCase {
        QLineEdit* Field;
        Qt::Key Key;
        const char* Text;
        const char* Row;
        int Col;
        double Value;
    };
    for (const TCase& k : {TCase{f.edLevel, Qt::Key_Return, "101,5", "Szint magassága (m)", 1, 101.5},
                           TCase{f.edCell, Qt::Key_Return, "2", "Cellaméret (m)", 2, 2},
                           TCase{f.edLevel, Qt::Key_Enter, "102.5", "Szint magassága (m)", 1, 102.5},
                           TCase{f.edCell, Qt::Key_Enter, "0,5", "Cellaméret (m)", 2, 0.5}}) {
        k.Field->setFocus();
        k.Field->selectAll();
        QTest::keyClicks(k.Field, k.Text);
        QTest::keyClick(k.Field, k.Key);
        EXPECT_TRUE(f.isVisible()) << k.Text;
        EXPECT_EQ(FormatDecimal(k.Value), ValueOf(f.gridVol, k.Row, k.Col)) << k.Text;
    }
    QTest::keyClick(f.edLevel, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// Bad input leaves no result behind, just the reason in the warning label. In the last case
// 0,001953125 is 1/512 m, so 20 x 10 m gives 10240 x 5120 = 52,428,800 cells, above the limit of
// 16,000,000.
TEST_F(TinVolumeDialog, InputErrorsEmptyTheGrid) {
    TTinVolumeForm f(nullptr);
    f.Prepare(&A.Doc);
    struct TCase {
        const char* Level;
        int Method;
        const char* Cell;
        const char* Warn;
    };
    for (const TCase& k : {TCase{"abc", 0, "1", "A szint magassága nem szám."},
                           TCase{"100", 1, "0", "A cellaméret legyen nullánál nagyobb szám."},
                           TCase{"100", 1, "0,001953125",
                                 "A rácsháló túl sűrű (10240 × 5120 cella, legfeljebb 16000000 lehet): "
                                 "nagyobb cellaméret kell."}}) {
        f.edLevel->setText(k.Level);
        f.edCell->setText(k.Cell);
        f.cbMethod->setCurrentIndex(k.Method);
        // Setting the index that is already current emits no signal, as in the third case, so the
        // computation is asked for directly.
        f.btnCalcClick();
        EXPECT_EQ(k.Warn, f.lblWarn->text().toStdString());
        EXPECT_EQ(1, f.gridVol->rowCount());
        EXPECT_EQ("", Cell(f.gridVol, 0, 0));
        EXPECT_FALSE(f.View);
        EXPECT_TRUE(f.BuildPicture(400, 300).isNull());
    }
}

TEST_F(TinVolumeDialog, PictureColoursOutlineLegendAndReadOut) {
    TTinVolumeForm f(nullptr);
    f.Prepare(&A.Doc);
    f.edLevel->setText("102");
    f.btnCalcClick();
    ASSERT_EQ("", f.lblWarn->text().toStdString());
    ASSERT_TRUE(f.View && f.View->Ready);
    EXPECT_TRUE(f.BuildPicture(39, 300).isNull());
    EXPECT_TRUE(f.BuildPicture(300, 85).isNull());
    // 20 x 10 m into 420 x 266 pixels: 20 px/m, the drawing 400 x 200 from (10, 10).
    const QImage img = f.BuildPicture(420, 266);
    ASSERT_FALSE(img.isNull());
    // The pixel mapping comes from the picture built last, so it is read after BuildPicture. Pixel
    // rows grow southwards, which puts the north-west corner at the top left.
    EXPECT_EQ(f.WorldToPixel({650000, 240010}), QPoint(10, 10));
    auto at = [&](double x, double y) {
        return img.pixel(f.WorldToPixel({650000 + x, 240000 + y})) & 0xFFFFFF;
    };
    // Fill in red and cut in blue, scaled by the largest difference either way (2 m).
    for (double x : {1.0, 7.3, 18.0}) {
        // The colour belongs to the pixel's centre, not to the x asked for. For x = 1 the pixel is
        // 30 and its centre 1.025 m: d = 0.205 - 2 = -1.795, and 255 * d / 2 rounds to -229.
        const QPoint px = f.WorldToPixel({650000 + x, 240005});
        TPt centre;
        ASSERT_TRUE(f.PixelToWorld(px.x(), px.y(), centre));
        const double d = (centre.X - 650000) / 5 - 2;
        EXPECT_EQ(VolumeDiffColor(std::nearbyint(255 * d / 2) / 255) & 0xFFFFFF, at(x, 5)) << x;
    }
    EXPECT_GT(qRed(at(18, 5)), qBlue(at(18, 5)) + 100);
    EXPECT_GT(qBlue(at(1, 5)), qRed(at(1, 5)) + 100);
    EXPECT_EQ(0xFFFAD7u, VolumeDiffColor(0) & 0xFFFFFF);
    EXPECT_EQ(0x202020u, img.pixel(10, 100) & 0xFFFFFF); // the outline inside the area's edge
    EXPECT_EQ(0x202020u, img.pixel(12, 100) & 0xFFFFFF);
    EXPECT_NE(0x202020u, img.pixel(13, 120) & 0xFFFFFF);
    EXPECT_EQ(0xFFFFFFu, img.pixel(5, 100) & 0xFFFFFF); // outside: white
    // A level base: no green triangle edges and no "Alap" in the legend.
    bool green = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) green = green || (img.pixel(x, y) & 0xFFFFFF) == 0x1B7F3B;
    EXPECT_FALSE(green);
    // The centre of pixel (10, 10) is half a pixel, 0.025 m, inside the corner: the height is 100
    // + 0.025 / 5 = 100.005, and 100.005 - 102 = -1.995.
    EXPECT_EQ("Y: " + FormatDecimal(650000.025) + "   X: " + FormatDecimal(240009.975) +
                  "   alap: " + FormatDecimal(102) + "   vizsgált: " + FormatDecimal(100.005) +
                  "   különbség: " + FormatDecimal(-1.995),
              f.CursorText(10, 10));
    EXPECT_EQ("", f.CursorText(5, 5));

    // Against the other TIN its edges are green; under the grid method whole cells show and the
    // read-out gives the cell centre's heights.
    f.rbTin->setChecked(true);
    f.edCell->setText("2");
    f.cbMethod->setCurrentIndex(1);
    ASSERT_TRUE(f.View && f.View->Ready);
    const QImage grid = f.BuildPicture(420, 266);
    bool greenNow = false;
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            greenNow = greenNow || (grid.pixel(x, y) & 0xFFFFFF) == 0x1B7F3B;
    EXPECT_TRUE(greenNow);
    // Edges drawn over the cells could disturb the comparison of the two pixels below.
    f.cbShowBase->setChecked(false);
    f.cbShowTop->setChecked(false);
    const QImage plain = f.BuildPicture(420, 266);
    // Pixels 60 and 85 in x lie in the cell 2..4 m: the same colour.
    EXPECT_EQ(plain.pixel(60, 100), plain.pixel(85, 100));
    // Pixel 60 is about 2.5 m from the west edge, but the centre of its cell is at 3 m: 100 + 3 /
    // 5 = 100.6.
    const std::string text = f.CursorText(60, 100);
    EXPECT_NE(std::string::npos, text.find("vizsgált: " + FormatDecimal(100.6))) << text;
}

TEST_F(TinVolumeDialog, SavesAndCopiesThePictureAndTheTable) {
    TempDir dir;
    A.Doc.FileName = (std::filesystem::path(dir.Path) / "terep.velm").string();
    TTinVolumeForm f(nullptr);
    f.Prepare(&A.Doc);
    f.resize(1000, 600);
    Show(f);
    // repaint draws at once instead of through the event loop, so Picture is filled before it is
    // saved and compared.
    f.pbPicture->repaint();
    ASSERT_FALSE(f.Picture.isNull());

    const std::string png = (std::filesystem::path(dir.Path) / "kep").string();
    bool asked = false;
    // Queued before the click, because the click does not return until the modal dialog is
    // answered. Both returns are cast to int so that the lambda has one return type; a dialog of
    // another kind is cancelled.
    QueueModalAnswer([&](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(nullptr, dlg);
        if (!dlg) return int(mrCancel);
        asked = true;
        if (!dlg->selectedFiles().isEmpty()) {
            EXPECT_TRUE(dlg->selectedFiles().value(0).section('/', -1).startsWith("terfogatszamitas"));
        }
        dlg->selectFile(QString::fromStdString(png));
        return int(mrOK);
    });
    QTest::mouseClick(f.btnPicSave, Qt::LeftButton);
    EXPECT_TRUE(asked);
    QImage saved(QString::fromStdString(png + ".png"));
    EXPECT_EQ(f.Picture.size(), saved.size());

    QTest::mouseClick(f.btnPicCopy, Qt::LeftButton);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(nullptr, data);
    EXPECT_TRUE(data->hasFormat("image/png"));
    QTest::mouseClick(f.btnCopyTable, Qt::LeftButton);
    // The clipboard's data object may be gone after a new copy, so the pointer is fetched again.
    data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(nullptr, data);
    EXPECT_TRUE(data->text().contains("Bemenő adatok"));

    const std::string table = (std::filesystem::path(dir.Path) / "tabla").string();
    QueueModalAnswer([&](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        if (!dlg) return int(mrCancel);
        dlg->selectNameFilter(dlg->nameFilters().value(2));
        dlg->selectFile(QString::fromStdString(table));
        return int(mrOK);
    });
    QTest::mouseClick(f.btnSave, Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(table + ".csv"));
}

// The picture's panel is found by its name beside the result table.
TEST_F(TinVolumeDialog, PicturePanelStandsBesideTheTable) {
    TTinVolumeForm f(nullptr);
    QWidget* panel = f.findChild<QWidget*>("pnlPicture");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, f.pnlPicture);
    EXPECT_EQ(f.pbPicture->parentWidget(), panel);
    EXPECT_EQ(panel->parentWidget(), f.gridVol->parentWidget());
}

// Prepared a second time, the dialog lists each TIN once and takes the new selection alone.
TEST_F(TinVolumeDialog, PreparedAgainListsEachTinOnceWithTheNewSelection) {
    Level->Selected = true;
    Rising->Selected = true;
    TTinVolumeForm f(nullptr);
    f.Prepare(&A.Doc);
    ASSERT_TRUE(f.rbTin->isChecked());
    // With one TIN still selected the dialog has to go back to a level base, and the index 1 of
    // the first preparation must not linger in Preselect.
    Level->Selected = false;
    f.Prepare(&A.Doc);
    EXPECT_EQ(2, f.TinCount());
    EXPECT_EQ(2, f.cbTop->count());
    EXPECT_EQ((std::vector<int32_t>{0}), f.Preselect);
    EXPECT_TRUE(f.rbLevel->isChecked());
    EXPECT_EQ("felmeres", f.cbTop->currentText().toStdString());
}
