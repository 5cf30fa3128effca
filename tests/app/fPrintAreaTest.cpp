/*
 * Drives the print area form as a user would, by typing into its boxes, clicking its buttons and
 * answering its dialogs, and checks the frame, the stored areas and the files and clipboard data
 * that come out. The fixture gives a test its own 1:1000 map, viewport and form, joined by
 * callbacks that count or record what the form reports. Modal dialogs are answered from a queue
 * that has to be filled, in the order the dialogs appear, before the call that opens them. Output
 * choices are remembered in the global AppSettings.Print, so some checks depend on which output
 * ran before. A derived fixture repeats the typing checks under the locales in TestLocales.
 */
#include "app/fPrintArea.h"

#include "data/fAdjacentArea.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "render/uPrintOut.h"
#include "support/FailingSaves.h"
#include "support/SheetFixture.h"
#include "support/SpinTyping.h"
#include "support/TestLocale.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace {
// Asks the shell whether a program is on the path, so that checks with outside tools are skipped
// where the tool is absent instead of failing. The name goes into the command unquoted and so has
// to be a plain word.
bool HaveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The state a test starts from: view and map share the scale 1:1000 and the view is centred on the
// map's line, so a frame taken from the view has something to print and raises no scale warning.
class PrintAreaFormTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is made, and SetUp makes the form,
    // so this has to run ahead of it.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    // Answers left by an earlier test are dropped first; otherwise the first dialog of this test
    // would take one of them.
    void SetUp() override {
        ClearModalAnswers();
        View.ClientWidth = 400;
        View.ClientHeight = 300;
        View.Center = {650000, 200000};
        View.SetScale(1000);
        Map = MakeMap("Utca", 1000);
        Form = std::make_unique<TPrintAreaForm>();
        // The form works on the fixture's own viewport, so a test can change View between two
        // showings and see what the form takes from it.
        Form->FViewport = &View;
        // With Printable false the form gets an empty list, which is how the tests bring about
        // "nothing to print" while the form still has its map.
        Form->OnGetPrintableMaps = [this](TMapDocArray& maps) {
            if (Printable) maps.push_back(Map.get());
        };
        Form->OnAdjustOutputOptions = [](TOutputOptions& o) { o.RasterWaitMs = 0; };
        // Records the start of a drawing type as "+name" and its end as "-name". An output with
        // the drawing type Vázlat that restores the display therefore reads "+Vázlat", "-", the
        // end coming with an empty name.
        Form->OnApplyView = [this](const std::string& view, bool begin) {
            ViewCalls.push_back((begin ? "+" : "-") + view);
        };
        Form->OnFrameChanged = [this] { ++FrameChanges; };
        Form->OnZoomToFrame = [this] { ++Zooms; };
    }
    // An answer still queued here means that a dialog the test expected did not open, so this
    // check covers the dialogs even where a test looks at nothing else.
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // Builds a map in memory with one layer and one line on it. The line runs from (649950,
    // 199950) to (650050, 200050), through the view's centre (650000, 200000), so even the 20 x 10
    // mm frame of SmallFrame has something to draw.
    static std::unique_ptr<TMapDoc> MakeMap(const std::string& name, double scale) {
        auto m = std::make_unique<TMapDoc>();
        m->NewFromTemplate(nullptr);
        m->Name = name;
        m->Template->mapScale = scale;
        auto layer = std::make_unique<TLayerDef>();
        layer->no = 7;
        m->Template->Layers.push_back(std::move(layer));
        // The points are added first because the line refers to them by the ids that AddObject
        // gives them.
        TIdArray ids;
        for (TPt p : {TPt{649950, 199950}, TPt{650050, 200050}}) {
            auto pt = std::make_unique<TMapPoint>();
            pt->X = p.X, pt->Y = p.Y, pt->Layer = 7;
            ids.push_back(m->AddObject(std::move(pt))->Id);
        }
        auto line = std::make_unique<TPolyEnt>();
        line->Layer = 7;
        line->Rings = {ids};
        m->AddObject(std::move(line));
        return m;
    }
    // Looks a widget up by object name, which ties the tests to the names and not to the form's
    // members. It uses EXPECT because gtest's ASSERT needs a function returning void; a missing
    // widget is reported but still comes back as null.
    template <class T> T* Find(const char* name) {
        T* w = Form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The next message box is answered with result; its text lands in text.
    static void AnswerBox(std::string& text, int result = mrOK) {
        // The text is captured by reference, so the caller's string has to live until the box has
        // been shown. It is filled in when the box opens, not when the answer is queued.
        QueueModalAnswer([&text, result](QDialog& d) {
            // A dialog of another kind fails the expectation here and leaves text as it was, which
            // shows that the dialogs came in another order than the test queued them.
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) text = box->text().toStdString();
            return result;
        });
    }
    // The next save dialog: its proposal and filter are noted, then file is chosen with filter.
    void AnswerSave(const std::string& file, int filter = -1) {
        // The path and the filter are copied into the answer, as they may be temporaries of the
        // caller; the proposal goes into the fixture's fields, to be read after the click.
        QueueModalAnswer([this, file, filter](QDialog& d) {
            auto* dlg = dynamic_cast<QFileDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg) return int(mrCancel);
            Proposed = QFileInfo(dlg->selectedFiles().value(0)).fileName().toStdString();
            // Filters count from 1 here, so 1 is the first filter, 2 the second, and 0 means that
            // the selected filter was not in the list.
            ProposedFilter = dlg->nameFilters().indexOf(dlg->selectedNameFilter()) + 1;
            SaveTitle = dlg->windowTitle().toStdString();
            // With the default of -1 the filter the form proposed stays selected, which lets a
            // test see what the file name alone decides.
            if (filter > 0) dlg->selectNameFilter(dlg->nameFilters().value(filter - 1));
            dlg->selectFile(QString::fromStdString(file));
            return int(mrOK);
        });
    }
    // A 20 x 10 mm frame at the first resolution, 150 dpi, is only about 118 x 59 pixels, which
    // keeps the export tests quick. The size is written straight into the frame, past the size
    // boxes.
    void SmallFrame() {
        Form->FArea->Width = 20;
        Form->FArea->Height = 10;
        Find<QComboBox>("cbDpi")->setCurrentIndex(0);
    }

    // Members are destroyed in reverse order, so the form goes before the map and the viewport it
    // points to.
    TestSettingsFolder Settings;
    TViewport View;
    std::unique_ptr<TMapDoc> Map;
    std::unique_ptr<TPrintAreaForm> Form;
    bool Printable = true;
    std::vector<std::string> ViewCalls;
    int FrameChanges = 0;
    int Zooms = 0;
    std::string Proposed, SaveTitle;
    int ProposedFilter = 0;
};

// Holds the object names, captions and list items in place. The other tests find widgets by these
// names and pick list entries by index, so a renamed widget or a reordered list would break them
// as well.
TEST_F(PrintAreaFormTest, ControlsCarryTheirNamesCaptionsAndItems) {
    EXPECT_EQ(Form->windowTitle().toStdString(), "Nyomtatás");
    EXPECT_TRUE(Form->windowFlags() & Qt::Tool);
    for (const char* name : {"gbStored",     "cbAreas",        "btnStore",   "btnRemove",   "gbArea",
                             "cbScale",      "btnMapScale",    "edY",        "edX",         "seW",
                             "seH",          "seRot",          "btnPickDir", "btnCenter",   "btnZoom",
                             "lblHint",      "gbImage",        "cbDpi",      "cbColorMode", "cbMonoHatch",
                             "lblMonoHatch", "chkTransparent", "lblSize",    "btnCopy",     "btnExport",
                             "cbView",       "btnViews",       "btnSheet",   "btnAdjacent", "btnClose"}) {
        QWidget* w = Form->findChild<QWidget*>(name);
        // ASSERT ends the test at the first missing widget, because the tooltip check below would
        // go through the null pointer.
        ASSERT_NE(w, nullptr) << name;
        // The size line, the hint and the group boxes, whose names begin with "gb", are let off
        // the tooltip; rfind with position 0 tests for that beginning.
        if (std::string(name) != "lblSize" && std::string(name) != "lblHint" &&
            std::string(name).rfind("gb", 0) != 0) {
            EXPECT_FALSE(w->toolTip().isEmpty()) << name;
        }
    }
    auto items = [](QComboBox* c) {
        std::string r;
        for (int i = 0; i < c->count(); ++i) r += c->itemText(i).toStdString() + "|";
        return r;
    };
    EXPECT_EQ(items(Find<QComboBox>("cbScale")), "250|500|1000|1500|2000|2500|4000|5000|10000|");
    EXPECT_EQ(items(Find<QComboBox>("cbColorMode")),
              "képernyő színekkel|nyomtatási színekkel|szürkeárnyalatos|fekete-fehér|");
    EXPECT_EQ(items(Find<QComboBox>("cbMonoHatch")), "a kitöltésen kívül|nincs|");
    EXPECT_EQ(Find<QDoubleSpinBox>("seRot")->toolTip().toStdString(),
              "A keret elforgatása az óramutatóval ellentétesen (a képen a térkép ennyivel visszaforgatva "
              "látszik)");
    // The box works in centimetres while the frame keeps millimetres, so this limit of 200 is a
    // frame 2000 mm wide.
    EXPECT_EQ(Find<QDoubleSpinBox>("seW")->maximum(), 200);
    EXPECT_EQ(Find<QDoubleSpinBox>("seRot")->minimum(), -360);
}

// A map scale of 0 means that the map has none, so there is nothing to differ from: the hint stays
// the one on moving the frame and the map scale button is disabled.
TEST_F(PrintAreaFormTest, MapWithoutScaleTakesTheViewsScaleAndNeverWarns) {
    Map->Template->mapScale = 0;
    struct Case {
        double zoom;
        double expected;
    };
    // At 96 dpi a zoom of 96 / 25.4 pixels per metre is 1:1000, as one millimetre on screen is
    // then one metre; half of that gives 1:2000. A zoom of 50000 would work out at about 1:0.08
    // and is raised to the lowest scale, 1.
    for (Case c : {Case{96 / 25.4 / 2, 2000}, Case{50000, 1}}) {
        View.Zoom = c.zoom;
        Form->ShowForMap(Map.get());
        EXPECT_EQ(Form->FArea->Scale, c.expected) << c.zoom;
        EXPECT_FALSE(Form->ScaleDiffers());
        EXPECT_EQ(Find<QLabel>("lblHint")->text().toStdString(), "Mozgatás: Ctrl lenyomva + egér a térképen");
        EXPECT_FALSE(Find<QPushButton>("btnMapScale")->isEnabled());
        Form->close();
    }
}

// The warning is tested through its text, colour and weight together, and has to go away again
// once the scale is back at the map's.
TEST_F(PrintAreaFormTest, DifferingScaleWarnsInRedAndMapScaleButtonTakesItBack) {
    Form->ShowForMap(Map.get());
    EXPECT_EQ(Form->FArea->Scale, 1000);
    auto* cbScale = Find<QComboBox>("cbScale");
    auto* lblHint = Find<QLabel>("lblHint");
    // Setting the edit text stands for typing: the form takes the value at once, with no Enter or
    // change of focus.
    cbScale->setEditText("500");
    EXPECT_EQ(Form->FArea->Scale, 500);
    EXPECT_EQ(lblHint->text().toStdString(), "Eltér a térkép méretarányától (1:1000)!");
    EXPECT_EQ(lblHint->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(lblHint->font().bold());
    EXPECT_EQ(cbScale->lineEdit()->palette().color(QPalette::Text), QColor(Qt::red));
    auto* btnMapScale = Find<QPushButton>("btnMapScale");
    ASSERT_TRUE(btnMapScale->isEnabled());
    btnMapScale->click();
    EXPECT_EQ(Form->FArea->Scale, 1000);
    EXPECT_EQ(cbScale->currentText().toStdString(), "1000");
    EXPECT_FALSE(lblHint->font().bold());
    // The label has to lose its red as well as its bold, since the same label goes back to the
    // plain hint.
    EXPECT_NE(lblHint->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(PrintAreaFormTest, TypedValuesAreTakenOnlyWhenTheyReadAndFit) {
    Form->ShowForMap(Map.get());
    auto* cbScale = Find<QComboBox>("cbScale");
    struct Case {
        const char* text;
        double expected;
        bool taken;
    };
    // The cases build on each other: a text that is not taken has to leave the value of the last
    // one that was, so "0,5", which is below 1, "ab" and the empty text are expected to keep 2000.
    // Comma and point both count as the decimal mark, and blanks around the number are ignored.
    for (Case c : {Case{"1000,5", 1000.5, true}, Case{" 2000 ", 2000, true}, Case{"0,5", 2000, false},
                   Case{"ab", 2000, false}, Case{"", 2000, false}, Case{"1500.25", 1500.25, true}}) {
        // The count is compared as well as the scale, because a refused text must not report a
        // frame change either.
        const int before = FrameChanges;
        cbScale->setEditText(c.text);
        EXPECT_EQ(Form->FArea->Scale, c.expected) << c.text;
        EXPECT_EQ(FrameChanges > before, c.taken) << c.text;
    }
    // The boxes follow the surveyors' axes, so edY, the easting, sets Center.X and edX, the
    // northing, sets Center.Y. The unreadable "x" leaves Center.Y at the view's 200000.
    Find<QLineEdit>("edY")->setText("650100,5");
    Find<QLineEdit>("edX")->setText("x");
    EXPECT_EQ(Form->FArea->Center.X, 650100.5);
    EXPECT_EQ(Form->FArea->Center.Y, 200000);
    Find<QDoubleSpinBox>("seW")->setValue(20);
    Find<QDoubleSpinBox>("seH")->setValue(12.5);
    EXPECT_EQ(Form->FArea->Width, 200);
    EXPECT_EQ(Form->FArea->Height, 125);
    // Shown in centimetres.
    Form->FArea->Width = 180;
    // The line above changes the frame without telling the form; setting the same map again makes
    // the form fill its boxes from the frame, and 180 mm shows as 18.
    Form->SetMap(Map.get());
    EXPECT_EQ(Find<QDoubleSpinBox>("seW")->value(), 18);
}

// The scale and the centre typed key by key as surveyors write them, on a Hungarian desktop and in
// the C locale alike: a value that reads is the frame's value, and Tárolás stores it; a text that does
// not read leaves the frame as it was, is marked, named in the size line, and Tárolás and the
// outputs refuse it.
class PrintAreaTypingTest : public PrintAreaFormTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The scale box is an editable combo box, so its inner line edit is what takes the keys and
    // the marking; the centre boxes are line edits themselves.
    QLineEdit* Box(const char* name) {
        return std::string(name) == "cbScale" ? Find<QComboBox>("cbScale")->lineEdit()
                                              : Find<QLineEdit>(name);
    }
    // Selecting the old text first lets the first key replace it. The form sees every text in
    // between, so typing "10 000" also passes through "1" and "10 ", and only the last state is
    // checked.
    void TypeInto(const char* name, const QString& text) {
        QLineEdit* edit = Box(name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // A box counts as marked when its background differs from the form's own active background, so
    // the test does not depend on which colour the marking uses.
    bool Marked(const char* name) {
        return Box(name)->palette().color(QPalette::Base) !=
               Form->palette().color(QPalette::Active, QPalette::Base);
    }
    // Gives the frame value behind a box, with the crossing of names that edY reads Center.X and
    // edX reads Center.Y.
    double Value(const char* name) const {
        const std::string n = name;
        return n == "cbScale" ? Form->FArea->Scale
               : n == "edY"   ? Form->FArea->Center.X
                              : Form->FArea->Center.Y;
    }
};

TEST_P(PrintAreaTypingTest, TypedScaleAndCentreAreTheFramesOrLeaveItMarkedAndRefused) {
    TTestLocale locale(GetParam());
    // A locale that is not installed fails the test instead of skipping it, as the run would
    // otherwise prove nothing about that locale.
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    Form->ShowForMap(Map.get());
    auto* lblSize = Find<QLabel>("lblSize");
    // Blanks, no-break ones included, may part groups of three digits, and the decimal mark may be
    // a comma or a point. The last edY and edX rows also set the centre (650123.25, 240000.75)
    // that the rest of the test relies on.
    const struct {
        const char* Box;
        QString Typed;
        double Value;
    } good[] = {
        {"cbScale", "10 000", 10000},     {"cbScale", QString("10") + QChar(0xA0) + "000", 10000},
        {"cbScale", "2 500", 2500},       {"cbScale", "1 234,5", 1234.5},
        {"cbScale", " 500 ", 500},        {"cbScale", "1000,5", 1000.5},
        {"edY", "650 123,5", 650123.5},   {"edY", "650123.25", 650123.25},
        {"edX", "240 000,75", 240000.75},
    };
    for (const auto& c : good) {
        TypeInto(c.Box, c.Typed);
        EXPECT_DOUBLE_EQ(Value(c.Box), c.Value) << c.Typed.toStdString();
        EXPECT_FALSE(Marked(c.Box)) << c.Typed.toStdString();
        // The size line in good order has one line break, between the pixels and the ground size;
        // a box that does not read changes that count.
        EXPECT_EQ(lblSize->text().count('\n'), 1) << c.Typed.toStdString();
    }
    // Stored as typed, and shown again as a plain number when recalled.
    TypeInto("cbScale", "10 000");
    QueueModalAnswer([](QDialog& d) {
        dynamic_cast<QInputDialog&>(d).setTextValue("Lap");
        return int(mrOK);
    });
    Find<QPushButton>("btnStore")->click();
    ASSERT_EQ(Map->PrintAreas.size(), 1u);
    EXPECT_EQ(Map->PrintAreas[0]->Scale, 10000);
    EXPECT_EQ(Map->PrintAreas[0]->Center, (TPt{650123.25, 240000.75}));
    // The frame gets another scale first, so that the recall has something to bring back and the
    // text "10000" cannot be left over from the typing.
    Form->FArea->Scale = 1;
    Form->RecallStoredArea(0);
    EXPECT_EQ(Find<QComboBox>("cbScale")->currentText().toStdString(), "10000");

    // Refused are groups that are not three digits long ("1 2 3", "650 12"), two decimal marks
    // ("12,5.1"), a point for thousands beside a decimal comma ("1.234,5"), a unit after the
    // number, an empty box, and "0,5", which is a number but below the lowest scale.
    const struct {
        const char* Box;
        const char* Typed;
        const char* Caption;
    } bad[] = {
        {"cbScale", "1 2 3", "Méretarány"}, {"cbScale", "12,5.1", "Méretarány"},
        {"cbScale", "0,5", "Méretarány"},   {"cbScale", "1.234,5", "Méretarány"},
        {"cbScale", "", "Méretarány"},      {"edY", "650 12", "Y (kelet)"},
        {"edX", "x", "X (észak)"},          {"edX", "240000 m", "X (észak)"},
    };
    for (const auto& c : bad) {
        // Recalling the stored area fills the boxes again, so the mark of the previous row is gone
        // and the box under test is the only one the messages can name.
        Form->RecallStoredArea(0);
        const int changes = FrameChanges;
        // One setText gives one change. Typed key by key, "650 12" would pass through readable
        // texts such as "6" and "65", and the frame would rightly follow those.
        Box(c.Box)->setText(c.Typed); // pasted: one edit
        EXPECT_EQ(Form->FArea->Scale, 10000) << c.Typed;
        EXPECT_EQ(Form->FArea->Center, (TPt{650123.25, 240000.75})) << c.Typed;
        EXPECT_EQ(FrameChanges, changes) << c.Typed;
        EXPECT_TRUE(Marked(c.Box)) << c.Typed;
        EXPECT_NE(lblSize->text().toStdString().find(std::string("„") + c.Caption +
                                                     "” nem olvasható, a keret nem változott."),
                  std::string::npos)
            << lblSize->text().toStdString();
        const std::string refusal =
            std::string("A(z) „") + c.Caption + "” mező értéke nem olvasható: „" + c.Typed + "”.";
        // One answer is queued for each button, so the refusal has to be the first dialog that
        // opens: a name, save or sheet dialog before it would take the answer and fail the check
        // on its kind.
        for (const char* button : {"btnStore", "btnCopy", "btnExport", "btnSheet", "btnAdjacent"}) {
            std::string text;
            AnswerBox(text);
            Find<QPushButton>(button)->click();
            EXPECT_EQ(text, refusal) << button;
        }
        // The refused btnStore must neither add an entry nor change the one already there.
        ASSERT_EQ(Map->PrintAreas.size(), 1u);
        EXPECT_EQ(Map->PrintAreas[0]->Scale, 10000) << c.Typed;
    }
    // Mended, the box is the frame's again and nothing is marked.
    TypeInto("edX", "240 001");
    EXPECT_EQ(Form->FArea->Center.Y, 240001);
    for (const char* name : {"cbScale", "edY", "edX"}) EXPECT_FALSE(Marked(name)) << name;
    EXPECT_EQ(lblSize->text().count('\n'), 1);

    // The size and rotation boxes alike: "1.234,5" is no 1 cm frame, "500" no 50 cm one.
    auto* seW = Find<QDoubleSpinBox>("seW");
    const double width = Form->FArea->Width;
    // The two problems have different wording: the first text is no number at all, the second is
    // one but lies outside 1 to 200 cm.
    const struct {
        const char* Typed;
        const char* Problem;
    } sizes[] = {{"1.234,5", "nem olvasható"}, {"500", "a megengedett tartományon (1.00–200.00) kívül esik"}};
    for (const auto& c : sizes) {
        TypeIntoSpinBox(seW, c.Typed);
        // The width has to be the one from before the typing even though "500" begins with the
        // valid sizes 5 and 50.
        EXPECT_EQ(Form->FArea->Width, width) << c.Typed;
        EXPECT_TRUE(MarkedUnread(seW)) << c.Typed;
        EXPECT_NE(lblSize->text().toStdString().find(std::string("„Szélesség (cm)” ") + c.Problem +
                                                     ", a keret nem változott."),
                  std::string::npos)
            << lblSize->text().toStdString();
        std::string text;
        AnswerBox(text);
        Find<QPushButton>("btnStore")->click();
        // The spin box shows a decimal comma as a point, so the refusal quotes "1.234,5" as
        // "1.234.5".
        EXPECT_EQ(text, std::string("A(z) „Szélesség (cm)” mező értéke ") + c.Problem + ": „" +
                            QString(c.Typed).replace(',', '.').toStdString() + "”.");
    }
    TypeIntoSpinBox(seW, "12,5");
    EXPECT_EQ(Form->FArea->Width, 125);
    EXPECT_EQ(lblSize->text().count('\n'), 1);
}

// Without this line the TEST_P above would have no parameters to run with; the locale's name
// becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Locales, PrintAreaTypingTest, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);

// The frame's rotation is brought to at most half a turn either way by whole turns: 270 - 360 =
// -90 and 540 - 360 = 180, while -30 and 90 stay as they are.
TEST_F(PrintAreaFormTest, FrameTakesTheViewsRotationFoldedToHalfTurns) {
    for (auto [view, frame] : {std::pair{270.0, -90.0}, {90.0, 90.0}, {-30.0, -30.0}, {540.0, 180.0}}) {
        View.SetRotation(view);
        Form->ShowForMap(Map.get());
        EXPECT_DOUBLE_EQ(Form->FArea->Rotation, frame) << view;
        Form->close();
        // Closing keeps a snapshot of the frame that the next showing on the same map may bring
        // back; dropping it makes the next case start from the view's rotation.
        Form->ResetFrameSnapshot();
    }
}

TEST_F(PrintAreaFormTest, SizeLineGivesPixelsAndGroundOrTooLarge) {
    Form->ShowForMap(Map.get());
    auto* cbDpi = Find<QComboBox>("cbDpi");
    auto* lblSize = Find<QLabel>("lblSize");
    // The pixels are the paper size times the resolution: 180 mm / 25.4 * 150 = 1062.99, rounded
    // to 1063, and 260 mm gives 1535. The ground size is the same for the three resolutions, as
    // 180 mm at 1:1000 is 180 m.
    const char* expected[] = {"1063 x 1535 képpont\nterep: 180.0 x 260.0 m",
                              "2126 x 3071 képpont\nterep: 180.0 x 260.0 m",
                              "4252 x 6142 képpont\nterep: 180.0 x 260.0 m"};
    for (int i = 0; i < 3; ++i) {
        cbDpi->setCurrentIndex(i);
        EXPECT_EQ(lblSize->text().toStdString(), expected[i]);
    }
    // The loop left the resolution at 600 dpi, where 2000 mm is 2000 / 25.4 * 600 = 47244 pixels.
    // The ground size then gives way to the note that this is too large.
    Find<QDoubleSpinBox>("seW")->setValue(200);
    Find<QDoubleSpinBox>("seH")->setValue(200);
    EXPECT_EQ(lblSize->text().toStdString(), "47244 x 47244 képpont: túl nagy");
}

TEST_F(PrintAreaFormTest, ImageOptionsComeFromTheSettingsAndMonoHatchOnlyForBlackAndWhite) {
    // The settings are read when a form is made, so they are set before a new form is built here;
    // the fixture's form already exists and would not show them.
    AppSettings.Print.dpi = 600;
    AppSettings.Print.colorMode = 7;
    AppSettings.Print.monoHatch = 1;
    AppSettings.Print.transparent = false;
    AppSettings.Print.w = 100;
    TPrintAreaForm f;
    EXPECT_EQ(f.SelectedDpi(), 600);
    // A stored colour mode of 7 is past the end of the four items and is brought back to the last
    // one, index 3, black and white.
    EXPECT_EQ(f.SelectedColorMode(), 3);
    EXPECT_EQ(f.SelectedMonoHatch(), 1);
    EXPECT_FALSE(f.chkTransparent->isChecked());
    EXPECT_EQ(f.FArea->Width, 100);
    EXPECT_TRUE(f.cbMonoHatch->isEnabled());
    f.cbColorMode->setCurrentIndex(1);
    EXPECT_FALSE(f.cbMonoHatch->isEnabled());
    EXPECT_FALSE(f.lblMonoHatch->isEnabled());
}

TEST_F(PrintAreaFormTest, SnapshotRestoresTheFrameOnlyOnTheSameMap) {
    // The map gets a file name here, which maps from MakeMap do not have.
    Map->FileName = (Settings.Dir.Path / "utca.velm").string();
    Form->ShowForMap(Map.get());
    Form->MoveFrameTo({650500, 200300});
    Form->SetRotation(15);
    Form->StoreArea("Lap");
    const int before = FrameChanges;
    Find<QPushButton>("btnClose")->click();
    EXPECT_FALSE(Form->isVisible());
    // Closing reports a frame change as well, so whoever draws the frame learns that the form is
    // gone.
    EXPECT_GT(FrameChanges, before);

    // The view is moved and turned before the second showing, so a frame taken from the view could
    // not be mistaken for the restored one.
    View.Center = {640000, 210000};
    View.SetRotation(270);
    Form->ShowForMap(Map.get());
    EXPECT_EQ(Form->FArea->Center, (TPt{650500, 200300}));
    EXPECT_EQ(Form->FArea->Rotation, 15);
    EXPECT_EQ(Form->FArea->Name, "Lap");
    EXPECT_EQ(Find<QComboBox>("cbAreas")->currentText().toStdString(), "Lap");
    Form->close();

    // Another map, or the same after a reset, starts from the view.
    auto other = MakeMap("Másik", 1000);
    // The other map comes first, while the snapshot of the first map is still there, to show that
    // it is not used for a different map. The reset at the end of the loop then lets the first map
    // start from the view too.
    for (TMapDoc* m : {other.get(), Map.get()}) {
        Form->ShowForMap(m);
        EXPECT_EQ(Form->FArea->Center, View.Center);
        // The view's 270 degrees, folded to half turns.
        EXPECT_EQ(Form->FArea->Rotation, -90);
        EXPECT_EQ(Form->FArea->Name, "");
        Form->close();
        Form->ResetFrameSnapshot();
    }
}

// The position and the name belong to the frame and outlive a change of map, while the list of
// stored areas and the scale come from the new map.
TEST_F(PrintAreaFormTest, SwitchingMapsKeepsTheFrameAndTakesOnlyTheNewScale) {
    Form->ShowForMap(Map.get());
    Form->MoveFrameTo({650200, 200100});
    Form->StoreArea("A");
    auto other = MakeMap("Másik", 2000);
    Form->SetMap(other.get());
    EXPECT_EQ(Form->FArea->Center, (TPt{650200, 200100}));
    EXPECT_EQ(Form->FArea->Name, "A");
    EXPECT_EQ(Form->FArea->Scale, 2000);
    EXPECT_EQ(Find<QComboBox>("cbAreas")->count(), 0);
    // A scale set in the settings afterwards follows too; an unchanged one leaves the typed scale.
    other->Template->mapScale = 2500;
    Form->MapScaleChanged();
    EXPECT_EQ(Form->FArea->Scale, 2500);
    // The map's scale is still the 2500 the form has already followed, so the second
    // MapScaleChanged finds nothing new and the typed 500 stays, differing from the map's.
    Find<QComboBox>("cbScale")->setEditText("500");
    Form->MapScaleChanged();
    EXPECT_EQ(Form->FArea->Scale, 500);
    EXPECT_TRUE(Form->ScaleDiffers());
}

TEST_F(PrintAreaFormTest, StoringAnExistingNameInOtherCaseAsksAndReusesTheEntry) {
    Form->ShowForMap(Map.get());
    Form->StoreArea("Terület 1");
    // Storing marks the map as modified, so the flag is cleared here to show that the overwrite
    // sets it again.
    Map->SetModified(false);
    Form->MoveFrameTo({650010, 200020});
    // Two dialogs follow each other, the name and then the question, and their answers are queued
    // in that order. The name is proposed from the frame, and the blanks around the entered text
    // are cut off before the comparison.
    QueueModalAnswer([](QDialog& d) {
        auto& box = dynamic_cast<QInputDialog&>(d);
        EXPECT_EQ(box.windowTitle().toStdString(), "Nyomtatási terület tárolása");
        EXPECT_EQ(box.textValue().toStdString(), "Terület 1");
        box.setTextValue("  terület 1 ");
        return int(mrOK);
    });
    std::string question;
    AnswerBox(question, mrYes);
    Find<QPushButton>("btnStore")->click();
    EXPECT_EQ(question, "Már van „terület 1” nevű terület. Felülírja?");
    // The names differ only in the case of their letters, accented ones included, so the entry is
    // reused: it takes the new spelling and the new centre, and the list stays at one.
    ASSERT_EQ(Map->PrintAreas.size(), 1u);
    EXPECT_EQ(Map->PrintAreas[0]->Name, "terület 1");
    EXPECT_EQ(Map->PrintAreas[0]->Center, (TPt{650010, 200020}));
    EXPECT_TRUE(Map->Modified);

    // No overwrites: nothing changes.
    Form->MoveFrameTo({1, 2});
    QueueModalAnswer([](QDialog& d) {
        dynamic_cast<QInputDialog&>(d).setTextValue("TERÜLET 1");
        return int(mrOK);
    });
    AnswerBox(question, mrNo);
    // Called directly with a null sender, which the handler has to stand, as no widget is passed
    // in.
    Form->btnStoreClick(nullptr);
    EXPECT_EQ(Map->PrintAreas[0]->Center, (TPt{650010, 200020}));

    // An unnamed frame is proposed the next number.
    Form->FArea->Name.clear();
    QueueModalAnswer([](QDialog& d) {
        // "terület 1" in small letters still counts as the number 1 being taken, so 2 is the next
        // free one.
        EXPECT_EQ(dynamic_cast<QInputDialog&>(d).textValue().toStdString(), "Terület 2");
        return int(mrCancel);
    });
    Form->btnStoreClick(nullptr);
    EXPECT_EQ(Map->PrintAreas.size(), 1u);
}

TEST_F(PrintAreaFormTest, RemovingTheFramesAreaClearsOnlyItsName) {
    Form->ShowForMap(Map.get());
    Form->StoreArea("Egy");
    Form->MoveFrameTo({650300, 200300});
    Form->StoreArea("Kettő");
    auto* cbAreas = Find<QComboBox>("cbAreas");
    // Index 1 is "Kettő", the area stored last and therefore the one the frame is named after.
    cbAreas->setCurrentIndex(1);
    std::string question;
    AnswerBox(question, mrYes);
    Find<QPushButton>("btnRemove")->click();
    EXPECT_EQ(question, "Törli a(z) „Kettő” tárolt nyomtatási területet?");
    ASSERT_EQ(Map->PrintAreas.size(), 1u);
    // Deleting takes away the stored entry and the link to it, but the frame itself stays where it
    // was, as the centre below shows.
    EXPECT_EQ(Form->FArea->Name, "");
    EXPECT_EQ(Form->FArea->Center, (TPt{650300, 200300}));
    EXPECT_EQ(cbAreas->currentIndex(), -1);
    EXPECT_FALSE(Find<QPushButton>("btnRemove")->isEnabled());
}

// The frame is 180 m wide, so its left edge lies 90 m west of its centre. Centred 80 m beyond the
// view's right edge it still reaches 10 m into the view and no zoom is wanted; 5000 m beyond it is
// fully outside.
TEST_F(PrintAreaFormTest, RecallingZoomsOnlyToAreasOutOfView) {
    Form->ShowForMap(Map.get());
    const TBBox seen = View.VisibleRect();
    Form->MoveFrameTo({seen.MaxX + 80, View.Center.Y}); // half a frame in view
    Form->StoreArea("Szélén");
    Form->MoveFrameTo({seen.MaxX + 5000, View.Center.Y});
    Form->StoreArea("Messze");
    // Moving and storing are no part of the check, so the count starts at the first recall.
    Zooms = 0;
    Form->RecallStoredArea(0);
    EXPECT_EQ(Zooms, 0);
    EXPECT_EQ(Form->FArea->Name, "Szélén");
    Find<QComboBox>("cbAreas")->setCurrentIndex(1);
    // Setting the index from code does not recall the area by itself; the handler is called as a
    // choice by the user would. The expected single zoom would fail if both did it.
    Form->cbAreasSelect(nullptr);
    EXPECT_EQ(Zooms, 1);
    EXPECT_EQ(Form->FArea->Center.X, seen.MaxX + 5000);
    EXPECT_EQ(Find<QLineEdit>("edY")->text().toStdString(), FormatDecimal(seen.MaxX + 5000));
}

// Goes through a real save and load into a second map, so it covers the name, drawing type,
// rotation and centre as they are written to the file and read back.
TEST_F(PrintAreaFormTest, StoredAreasReachTheMapFile) {
    Form->ShowForMap(Map.get());
    Form->FArea->View = "Vázlat";
    Form->SetRotation(12.5);
    Form->StoreArea("Első");
    const std::string file = (Settings.Dir.Path / "m.velm").string();
    Map->SaveMapXml(file);
    TMapDoc back;
    back.LoadMapXml(file);
    ASSERT_EQ(back.PrintAreas.size(), 1u);
    const TPrintArea& a = *back.PrintAreas[0];
    EXPECT_EQ(a.Name, "Első");
    EXPECT_EQ(a.View, "Vázlat");
    EXPECT_EQ(a.Rotation, 12.5);
    EXPECT_EQ(a.Center, View.Center);
}

// With a null map the calls return -1 or do nothing, and the handlers must not open a dialog: no
// answer is queued for one.
TEST_F(PrintAreaFormTest, WithoutAMapTheAreaCommandsDoNothing) {
    Form->ShowForMap(nullptr);
    EXPECT_EQ(Form->StoreArea("A"), -1);
    EXPECT_EQ(Form->AddAdjacentArea(psRight, 5, true), -1);
    Form->RecallStoredArea(0);
    Form->DeleteStoredArea(0);
    Form->btnStoreClick(nullptr);
    Form->btnRemoveClick(nullptr);
    Form->btnAdjacentClick(nullptr);
    Form->btnSheetClick(nullptr);
    EXPECT_FALSE(Find<QPushButton>("btnStore")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("btnViews")->isEnabled());
    EXPECT_EQ(Form->IndexOfStoredArea("A"), -1);
}

TEST_F(PrintAreaFormTest, AdjacentFramesMoveAlongTheirOwnAxisAndTakeFreeNames) {
    Form->ShowForMap(Map.get());
    for (double rot : {0.0, 30.0}) {
        Form->SetRotation(rot);
        const TPt c = Form->FArea->Center;
        // The defaults are the right side and 5 percent overlap, so the step is 180 mm less 9 mm,
        // 171 mm, which is 171 m at 1:1000.
        Form->AddAdjacentArea(Form->FAdjacentSide, Form->FAdjacentOverlap, Form->FAdjacentPercent);
        // The step follows the frame's own width axis. At 30 degrees it is about 148.1 m east and
        // 85.5 m north, and at 0 degrees 171 m due east.
        const double r = rot * std::numbers::pi / 180;
        EXPECT_NEAR(Form->FArea->Center.X - c.X, 171 * std::cos(r), 1e-6) << rot;
        EXPECT_NEAR(Form->FArea->Center.Y - c.Y, 171 * std::sin(r), 1e-6) << rot;
    }
    // The unnamed first frame was stored as the first free number.
    ASSERT_EQ(Map->PrintAreas.size(), 3u);
    EXPECT_EQ(Map->PrintAreas[0]->Name, "Terület 1");
    EXPECT_EQ(Map->PrintAreas[1]->Name, "Terület 1_J");
    EXPECT_EQ(Map->PrintAreas[2]->Name, "Terület 1_J_J");

    Form->FArea->Name = "A";
    Form->AddAdjacentArea(psRight, 5, true);
    EXPECT_EQ(Form->FArea->Name, "A_J");
    Form->RecallStoredArea(Form->IndexOfStoredArea("A"));
    // The result is the index of the new entry. The list held three entries, then "A" and "A_J"
    // made five, so "A_F" lands at index 5.
    EXPECT_EQ(Form->AddAdjacentArea(psTop, 10, false), 5);
    EXPECT_EQ(Form->FArea->Name, "A_F");
    Form->RecallStoredArea(Form->IndexOfStoredArea("A"));
    Form->AddAdjacentArea(psRight, 5, true);
    // "A_J" is already taken by the earlier neighbour of "A", so the new entry gets a number
    // instead of overwriting it.
    EXPECT_EQ(Form->FArea->Name, "A_J (2)");
    EXPECT_EQ(Find<QComboBox>("cbAreas")->currentText().toStdString(), "A_J (2)");
}

TEST_F(PrintAreaFormTest, TooLargeOverlapIsRefusedAndThePickerReopensWithWhatWasEntered) {
    Form->ShowForMap(Map.get());
    Form->FArea->Name = "A";
    const TPt c = Form->FArea->Center;
    // The queue holds the picker, the refusal and the picker again, because a refused overlap
    // brings the picker back within the same click.
    QueueModalAnswer([](QDialog& d) {
        auto& f = dynamic_cast<TAdjacentAreaForm&>(d);
        EXPECT_EQ(f.SideIndex(), 0);
        EXPECT_EQ(f.cbUnit->currentText().toStdString(), "%");
        EXPECT_EQ(f.seOverlap->value(), 5);
        // The unit is changed before the value, so 17 is entered as centimetres and not as a
        // percentage.
        f.cbUnit->setCurrentIndex(1);
        f.seOverlap->setValue(17);
        f.btnRight->click();
        return int(mrOK);
    });
    std::string refusal;
    AnswerBox(refusal);
    QueueModalAnswer([](QDialog& d) {
        auto& f = dynamic_cast<TAdjacentAreaForm&>(d);
        EXPECT_EQ(f.cbUnit->currentText().toStdString(), "cm");
        EXPECT_EQ(f.seOverlap->value(), 17);
        f.seOverlap->setValue(1);
        f.btnUp->click();
        return int(mrOK);
    });
    Find<QPushButton>("btnAdjacent")->click();
    // The limit is 90 percent of the side the step runs along: 18 cm * 0.9 = 16.2 cm for a
    // neighbour on the right.
    EXPECT_EQ(refusal, "Az átfedés ezen az oldalon legfeljebb 16.2 cm lehet (a lap méretének 90%-a).");
    EXPECT_EQ(Form->FArea->Name, "A_F");
    // Upwards the step runs along the height: 260 mm less the 10 mm overlap is 250 mm, or 250 m on
    // the ground.
    EXPECT_NEAR(Form->FArea->Center.Y - c.Y, 250, 1e-9);
    EXPECT_EQ(Form->FAdjacentSide, psTop);
    // The picker shows 1 cm, while the form remembers the overlap as 10 mm.
    EXPECT_EQ(Form->FAdjacentOverlap, 10);
    EXPECT_FALSE(Form->FAdjacentPercent);
    // A cancel ends the command and keeps the memory.
    QueueModalAnswer(mrCancel);
    Form->btnAdjacentClick(nullptr);
    // Only "A" and "A_F" are there, so neither the refused attempt nor the cancel has stored
    // anything.
    EXPECT_EQ(Map->PrintAreas.size(), 2u);
    EXPECT_EQ(Form->FAdjacentOverlap, 10);
}

// A drawing type the map does not know keeps its name in the frame and gets an item of its own
// with a note, so opening or refreshing the form does not lose the setting.
TEST_F(PrintAreaFormTest, MissingDrawingTypeKeepsItsNameUntilAnotherIsChosen) {
    Form->ShowForMap(Map.get());
    Form->FArea->View = "Régi";
    Form->SetMap(Map.get());
    auto* cbView = Find<QComboBox>("cbView");
    ASSERT_EQ(cbView->count(), 2);
    EXPECT_EQ(cbView->itemText(0).toStdString(), "(a képernyő szerint)");
    EXPECT_EQ(cbView->currentText().toStdString(), "Régi (nem található – a képernyő szerint)");
    EXPECT_EQ(Form->FViewMissingIndex, 1);
    // The handler runs with the placeholder item selected, and must keep the name "Régi" instead
    // of taking the item's long text.
    Form->cbViewChange(cbView);
    EXPECT_EQ(Form->FArea->View, "Régi");
    // Renames from the drawing-types dialog are followed.
    Form->SelectView({{"Másik", "X"}, {"Régi", "Új"}});
    EXPECT_EQ(Form->FArea->View, "Új");
    EXPECT_EQ(cbView->currentText().toStdString(), "Új (nem található – a képernyő szerint)");
    // The first item means "as on the screen" and is kept as an empty name.
    cbView->setCurrentIndex(0);
    EXPECT_EQ(Form->FArea->View, "");
}

TEST_F(PrintAreaFormTest, ExportNamesFollowTheFrameTheMapAndTheFilter) {
    TempDir dir;
    Form->ShowForMap(Map.get());
    SmallFrame();
    std::string box;
    struct Case {
        const char* frameName;
        bool map;
        const char* chosen;
        int filter;
        const char* proposed;
        const char* written;
    };
    // The rows run in order and depend on each other, as the format written last decides the next
    // proposal. A .png or .svg ending, in capitals too, wins over the filter; any other ending
    // stays and the filter's is added, so "frame.jpg" with the first filter becomes
    // "frame.jpg.png".
    const Case cases[] = {
        {"", true, "frame.PNG", 1, "Utca_nyomtatas.png", "frame.PNG"},
        {"", true, "frame.jpg", 1, "Utca_nyomtatas.png", "frame.jpg.png"},
        {"12/A hrsz", true, "hrsz.png", 1, "12_A hrsz.png", "hrsz.png"}, // no folder "12" in the name
        {"Lap 1", true, "frame.jpg", 2, "Lap 1.png", "frame.jpg.svg"},
        {"", true, "next.svg", 1, "Utca_nyomtatas.svg", "next.svg"}, // the SVG before is preferred now
        {"", false, "none.png", 2, "nyomtatas.svg", "none.png"},
    };
    for (const Case& c : cases) {
        // Without a map the form has no map name to build the proposal from, but the fixture still
        // supplies Map for printing, so the file is written all the same.
        Form->SetMap(c.map ? Map.get() : nullptr);
        Form->FArea->Name = c.frameName;
        AnswerSave((dir.Path / c.chosen).string(), c.filter);
        AnswerBox(box);
        Form->btnExportClick(nullptr);
        EXPECT_EQ(Proposed, c.proposed) << c.chosen;
        EXPECT_EQ(SaveTitle, "Nyomtatási kép mentése");
        ASSERT_TRUE(std::filesystem::exists(dir.Path / c.written)) << c.written;
        EXPECT_NE(box.find(c.written), std::string::npos) << box;
        const std::string head = ReadAll(dir.Path / c.written).substr(0, 5);
        // Compares two truths: the file starts with the PNG signature exactly when its name ends
        // in png or PNG. This shows that the content follows the final name.
        EXPECT_EQ(head == "\x89PNG\r",
                  std::string(c.written).ends_with("png") || std::string(c.written).ends_with("PNG"))
            << c.written;
    }
    EXPECT_FALSE(AppSettings.Print.format); // the last one was a PNG
    // After an SVG, the proposal is SVG with the second filter; a copy leaves that preference.
    AnswerSave((dir.Path / "v.svg").string());
    AnswerBox(box);
    Form->btnExportClick(nullptr);
    EXPECT_EQ(box, "A vektoros kép elkészült (2.00 x 1.00 cm):\n" + (dir.Path / "v.svg").string());
    AnswerBox(box);
    Form->btnCopyClick(nullptr);
    // Cancelled on purpose: neither the copy nor a cancelled save may change the preferred format,
    // which the next dialog's proposal then shows.
    QueueModalAnswer(mrCancel);
    Form->btnExportClick(nullptr);
    QueueModalAnswer([this](QDialog& d) {
        auto& dlg = dynamic_cast<QFileDialog&>(d);
        Proposed = QFileInfo(dlg.selectedFiles().value(0)).fileName().toStdString();
        ProposedFilter = dlg.nameFilters().indexOf(dlg.selectedNameFilter()) + 1;
        return int(mrCancel);
    });
    Form->btnExportClick(nullptr);
    EXPECT_EQ(Proposed, "nyomtatas.svg");
    EXPECT_EQ(ProposedFilter, 2);
}

TEST_F(PrintAreaFormTest, PngCarriesItsPixelSizeAndResolutionAndSvgIsWellFormed) {
    TempDir dir;
    Form->ShowForMap(Map.get());
    Find<QComboBox>("cbDpi")->setCurrentIndex(1);
    const std::string png = (dir.Path / "a.png").string(), svg = (dir.Path / "a.svg").string();
    std::string box;
    AnswerSave(png);
    AnswerBox(box);
    Form->btnExportClick(nullptr);
    EXPECT_EQ(box, "A kép elkészült (2126 x 3071 képpont, 18.00 x 26.00 cm, 300 dpi):\n" + png);
    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.size(), QSize(2126, 3071));
    // 300 dpi is 11811 pixels per metre, and 2126 px over 0.18 m gives just that.
    EXPECT_EQ(image.dotsPerMeterX(), 11811);
    // The resolution comes from the paper size of each side: 3071 px over 260 mm.
    EXPECT_EQ(image.dotsPerMeterY(), 11812);
    if (HaveTool("pngcheck")) {
        EXPECT_EQ(std::system(("pngcheck -q '" + png + "' >/dev/null").c_str()), 0);
    }
    // A successful export remembers its resolution and the frame's width, here the default of 180
    // mm, in the settings.
    EXPECT_EQ(AppSettings.Print.dpi, 300);
    EXPECT_EQ(AppSettings.Print.w, 180);

    std::string error;
    // Called without dialogs: the name's ending picks the format, and the outcome comes back in
    // error, empty on success.
    Form->ExportToFile(error, svg);
    EXPECT_EQ(error, "");
    EXPECT_NE(ReadAll(svg).find("<svg"), std::string::npos);
    if (HaveTool("xmllint")) {
        EXPECT_EQ(std::system(("xmllint --noout '" + svg + "'").c_str()), 0);
    }
    EXPECT_TRUE(AppSettings.Print.format);
    EXPECT_TRUE(std::filesystem::exists(Settings.SettingsFile()));
}

TEST_F(PrintAreaFormTest, NothingToPrintOrAFailingWriterLeavesNoFileAndTheDisplayRestored) {
    TempDir dir;
    Form->ShowForMap(Map.get());
    SmallFrame();
    Form->FArea->View = "Vázlat";
    Printable = false;
    std::string box;
    AnswerSave((dir.Path / "none.png").string());
    AnswerBox(box);
    Form->btnExportClick(nullptr);
    EXPECT_EQ(box, "A kép mentése nem sikerült: Nincs nyomtatható (látható) térkép.");
    EXPECT_FALSE(std::filesystem::exists(dir.Path / "none.png"));
    // The drawing type was switched on and off again although nothing was printed, so a failure
    // leaves the display as it was.
    EXPECT_EQ(ViewCalls, (std::vector<std::string>{"+Vázlat", "-"}));
    // The wait cursor has to be taken back on the way out of a failure too, or the whole
    // application would keep it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A frame too large for the resolution is refused by the writer, on the clipboard too.
    Printable = true;
    // 2000 mm a side at the 600 dpi chosen below is 47244 pixels a side, the size that the message
    // names.
    Form->FArea->Width = Form->FArea->Height = 2000;
    Find<QComboBox>("cbDpi")->setCurrentIndex(2);
    AnswerBox(box);
    Form->btnCopyClick(nullptr);
    EXPECT_EQ(box, "A kép vágólapra másolása nem sikerült: A kép túl nagy (47244 x 47244 képpont). Válasszon "
                   "kisebb felbontást vagy méretet.");
    SmallFrame();

    ViewCalls.clear();
    const auto old = dir.Path / "old.png";
    WriteAll(old, "régi");
    // SmallFrame chose 150 dpi, so a remembered resolution would show up as 150 in place of this
    // 600.
    AppSettings.Print.dpi = 600;
    std::string error;
    {
        // The failure lasts as long as this object, so the braces end it before the checks read
        // the files.
        TempCreationFails fails;
        Form->ExportToFile(error, old.string());
    }
    EXPECT_NE(error, "");
    // The earlier file is whole, which means the new picture does not overwrite it before its own
    // writing has succeeded.
    EXPECT_EQ(ReadAll(old), "régi");
    EXPECT_EQ(ViewCalls, (std::vector<std::string>{"+Vázlat", "-"}));
    EXPECT_EQ(AppSettings.Print.dpi, 600); // a failure remembers nothing
}

TEST_F(PrintAreaFormTest, ScaleQuestionGuardsEveryOutputExceptInQuietMode) {
    TempDir dir;
    Form->ShowForMap(Map.get());
    SmallFrame();
    Find<QComboBox>("cbScale")->setEditText("500");
    std::string question;
    // Each output gets just the one answer, "no". A save or sheet dialog opening afterwards would
    // find none queued for it.
    AnswerBox(question, mrNo);
    Form->btnExportClick(nullptr);
    EXPECT_EQ(question,
              "A kép méretaránya (1:500) eltér a térkép méretarányától (1:1000, Eszközök / Beállítások / "
              "Térkép).\nA feliratok és a jelkulcsok mérete a térkép méretarányához igazodik.\n\nMégis "
              "ezzel a méretaránnyal készüljön a kép?");
    AnswerBox(question, mrNo);
    Form->btnCopyClick(nullptr);
    AnswerBox(question, mrNo);
    Form->btnSheetClick(nullptr);

    // Quiet: no question (a box would take the save dialog's answer) and the settings stay.
    Form->FQuiet = true;
    // The settings are copied before the export, as an SVG at 150 dpi would otherwise be
    // remembered in them.
    const TSettingsPrint before = AppSettings.Print;
    std::string box;
    AnswerSave((dir.Path / "q.svg").string());
    // Quiet mode leaves out the question but still reports the finished picture, so this box needs
    // its answer.
    AnswerBox(box);
    Form->btnExportClick(nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir.Path / "q.svg"));
    EXPECT_EQ(AppSettings.Print.format, before.format);
    EXPECT_EQ(AppSettings.Print.dpi, before.dpi);
    EXPECT_FALSE(std::filesystem::exists(Settings.SettingsFile()));
}

TEST_F(PrintAreaFormTest, ClipboardHoldsEveryPictureFormat) {
    Form->ShowForMap(Map.get());
    SmallFrame();
    std::string box;
    AnswerBox(box);
    Form->btnCopyClick(nullptr);
    EXPECT_EQ(box,
              "A kép a vágólapon (2.00 x 1.00 cm; SVG, PNG 150 dpi és bitkép).\nBeillesztés a dokumentumba: "
              "Ctrl+V (vagy Irányított beillesztés a formátum választásához).");
    for (const char* format : {ClipFormatSvg, ClipFormatEmf, ClipFormatPng, ClipFormatDib})
        EXPECT_NE(ReadClipboardFormatBytes(format), "") << format;
    EXPECT_EQ(AppSettings.Print.dpi, 150);
    // Under the names a Linux desktop's programs ask for: the same PNG, and its pixels as a BMP file.
    const std::string png = ReadClipboardFormatBytes(ClipFormatPng);
    EXPECT_EQ(ReadClipboardFormatBytes(ClipFormatPngMime), png);
    const QImage picture = QImage::fromData(QByteArray(png.data(), qsizetype(png.size())), "PNG");
    ASSERT_FALSE(picture.isNull());
    const std::string bmp = ReadClipboardFormatBytes(ClipFormatBmp);
    const QImage bitmap = QImage::fromData(QByteArray(bmp.data(), qsizetype(bmp.size())), "BMP");
    // The sizes have to agree before the loop below, which reads both images at the same
    // coordinates.
    ASSERT_EQ(bitmap.size(), picture.size());
    EXPECT_EQ(bitmap.dotsPerMeterX(), picture.dotsPerMeterX());
    // The bitmap holds the picture on white, where the PNG may leave the paper transparent.
    QImage onWhite(picture.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    // The temporary painter ends with the statement, so the drawing is finished before the pixels
    // are read.
    QPainter(&onWhite).drawImage(0, 0, picture);
    int differ = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb a = bitmap.pixel(x, y), b = onWhite.pixel(x, y);
            // A difference of up to 2 per colour channel is allowed, as two ways of blending
            // half-transparent pixels with white may round differently.
            if (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
                std::abs(qBlue(a) - qBlue(b)) > 2)
                ++differ;
        }
    EXPECT_EQ(differ, 0);
}

// A raster whose file does not exist is no reason to fail: the picture is written, the message
// opens as for any success and then names the missing path.
TEST_F(PrintAreaFormTest, MissingRasterIsNamedAfterTheWrittenPicture) {
    TempDir dir;
    auto raster = std::make_unique<TRasterEnt>();
    raster->Layer = 7;
    raster->Path = "/velm-test/nincs.tif";
    raster->W = raster->H = 10;
    raster->A = 1, raster->E = -1;
    raster->C = 649995, raster->F = 200005;
    Map->AddObject(std::move(raster));
    Form->ShowForMap(Map.get());
    SmallFrame();
    const std::string file = (dir.Path / "r.png").string();
    std::string box;
    AnswerSave(file);
    AnswerBox(box);
    Form->btnExportClick(nullptr);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(box.rfind("A kép elkészült (", 0), 0u) << box;
    EXPECT_NE(box.find("/velm-test/nincs.tif"), std::string::npos) << box;
}

TEST_F(PrintAreaFormTest, DrawingSheetFailsWithTheFillersTextAndRestoresTheDisplay) {
    TempDir dir;
    Form->ShowForMap(Map.get());
    SmallFrame();
    Form->FArea->View = "Vázlat";
    const TSettingsPrint before = AppSettings.Print;
    // The sheet dialog closed without saving: nothing is made.
    QueueModalAnswer(mrCancel);
    Form->btnSheetClick(nullptr);
    EXPECT_TRUE(ViewCalls.empty());

    std::string error;
    TSheetFillResult result;
    const std::string out = (dir.Path / "lap.odt").string();
    Form->BuildSheetDocument(error, "/velm-test/rajzlap.odt", out, TSheetPaper{}, result);
    EXPECT_EQ(error, "A sablon nem található: /velm-test/rajzlap.odt");
    // This time the drawing type was switched on and off again, although the template was missing
    // and no sheet came out.
    EXPECT_EQ(ViewCalls, (std::vector<std::string>{"+Vázlat", "-"}));

    // The save dialog comes before the template is looked at, so a missing template is reported
    // only after a name was chosen. The name is given without its ending, and the check below
    // looks for lap.odt.
    QueueModalAnswer([&](QDialog& d) {
        auto& dlg = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Rajzlap mentése");
        EXPECT_EQ(QFileInfo(dlg.selectedFiles().value(0)).fileName().toStdString(), "Utca_rajzlap.odt");
        dlg.selectFile(QString::fromStdString((dir.Path / "lap").string()));
        return int(mrOK);
    });
    std::string box;
    AnswerBox(box);
    Form->ProduceSheet("/velm-test/rajzlap.odt", TSheetPaper{});
    EXPECT_EQ(box, "A rajzlap mentése nem sikerült: A sablon nem található: /velm-test/rajzlap.odt");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(AppSettings.Print.dpi, before.dpi);
    EXPECT_EQ(AppSettings.Print.format, before.format);
}

TEST_F(PrintAreaFormTest, DrawingSheetCarriesTheMapValuesAtTheFramesScaleAndAFormNoPicture) {
    TempDir dir;
    Form->ShowForMap(Map.get());
    SmallFrame();
    // Values under the prefix "rajzlap." in the map's data fill the placeholder of the same name
    // in the template, so {munkaszam} becomes M-5.
    Map->Meta.AddPair("rajzlap.munkaszam", "M-5");
    const std::string sheet = (dir.Path / "lap.odt").string(), form = (dir.Path / "urlap.odt").string();
    ASSERT_TRUE(
        WriteSheetTemplate(sheet,
                           "<text:p>{terkep}</text:p><text:p>{munkaszam} 1:{ma} [{ismeretlen}]</text:p>"
                           "<text:p>{beepitettseg}</text:p>",
                           "Lap"));
    ASSERT_TRUE(WriteSheetTemplate(form, "<text:p>{munkaszam} 1:{ma}</text:p>", "Űrlap"));
    const TSheetPaper a3{297, 420, 15, 15, 15, 15};
    std::string error;
    TSheetFillResult result;
    const std::string out = (dir.Path / "kesz.odt").string();
    Form->BuildSheetDocument(error, sheet, out, a3, result);
    ASSERT_EQ(error, "");
    // {terkep} gives the one picture and {beepitettseg} the one table. The unknown {ismeretlen}
    // leaves nothing between its brackets, yet is not listed in Missing.
    EXPECT_EQ(result.Pictures, 1);
    EXPECT_EQ(result.Tables, 1);
    EXPECT_EQ(result.Missing, "");
    const std::string content = ZipMember(out, "content.xml");
    EXPECT_NE(PlainText(content).find("M-5 1:1000 []"), std::string::npos) << PlainText(content);
    // The picture is placed at the frame's paper size, 20 x 10 mm, so it keeps its scale on the
    // sheet, and the page takes the 297 mm width of the paper passed in.
    EXPECT_NE(content.find("svg:width=\"20mm\" svg:height=\"10mm\""), std::string::npos);
    EXPECT_NE(ZipMember(out, "styles.xml").find("fo:page-width=\"297mm\""), std::string::npos);

    // The second template has no {terkep}. It is written over the same output file, so the check
    // for the picture also shows that nothing of the first sheet is left in it.
    Form->BuildSheetDocument(error, form, out, a3, result);
    ASSERT_EQ(error, "");
    EXPECT_EQ(result.Pictures, 0);
    EXPECT_EQ(ZipMember(out, "Pictures/velm_terkep1.emf"), "");
    EXPECT_NE(PlainText(ZipMember(out, "content.xml")).find("M-5 1:1000"), std::string::npos);
    EXPECT_NE(ZipMember(out, "styles.xml").find("fo:page-width=\"210mm\""), std::string::npos)
        << "a form keeps its own page";
}
} // namespace
