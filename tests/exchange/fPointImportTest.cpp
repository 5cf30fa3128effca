/*
 * Runs the point list import dialog on small text files and checks what it guesses, says and
 * stores, with no user at the screen. The fixture supplies a five-column list and a document with
 * a line, a point and an any-geometry layer. Tests either call Setup on a form and read its
 * widgets, or queue a modal answer and call ShowPointImport, which runs that answer in the user's
 * place. AppSettings.PointImport links the steps: values stored before Setup steer the opening
 * state, and an accepted dialog writes its choices back. The parametrised test repeats its imports
 * under the listed locales.
 */
#include "exchange/fPointImport.h"
#include "app/AppTestUtil.h"
#include "model/uMapDoc.h"
#include "support/DocBuilder.h"
#include "support/TestLocale.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <memory>

namespace {

// Each test gets a new document, list file and form. The form is created but not filled: Setup has
// to run before its grid, labels or roles mean anything.
class PointImportFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        TDocBuilder b{Doc};
        // Layers 6 and 7 can take points and layer 1 cannot, which is why the layer box is later
        // expected to hold two entries.
        b.Layer(1).geometry = lgLine;
        b.Layer(6).geometry = lgPoint;
        b.Layer(7).geometry = lgAny;
        // The list has a caption line and two points. In its text the escape \xE9 ends at the g,
        // which is no hex digit, so one byte is followed by a plain "gi".
        File = (Settings.Dir.Path / "lista.txt").string();
        // Code page 1250: "é" is the byte E9.
        WriteAll(File, "pont y x kod leiras\n1 650000.1 240000.2 12 r\xE9gi\n2 650001 240001 12 fa\n");
        Form = std::make_unique<TPointImportForm>();
    }
    void TearDown() override {
        // An answer still queued means that a dialog the test counted on never opened. The queue
        // is emptied afterwards so that the failure stays with this test.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // Row 0 of the preview holds the column captions with their roles, such as "1. Pontszám"; the
    // lines of the file start at row 1.
    std::string Header(int32_t c) const { return Form->gPreview->item(0, c)->text().toStdString(); }
    std::string Info() const { return Form->lblInfo->text().toStdString(); }

    // Members are destroyed in reverse order, so the form goes first, while the document given to
    // Setup still exists, and the settings folder with the list file goes last.
    TestSettingsFolder Settings;
    TMapDoc Doc;
    std::string File;
    std::unique_ptr<TPointImportForm> Form;
};

// findChild looks up the Qt object name, not the C++ member. Later tests reach the menu actions
// through these same names, so a renamed action would give them a null pointer.
TEST_F(PointImportFormTest, WidgetsCarryTheirNames) {
    for (const char* n :
         {"lblFile",   "cbLayer",     "cbEnc",   "cbSep",    "seSkip",   "rbAddNew", "rbSkipExisting",
          "rbUpdate",  "lblExisting", "lblHelp", "btnGuess", "gPreview", "lblInfo",  "btnOK",
          "btnCancel", "pmRole",      "miSkip",  "miNo",     "miY",      "miX",      "miZ",
          "miCode",    "miDesc"})
        EXPECT_NE(Form->findChild<QObject*>(n), nullptr) << n;
}

TEST_F(PointImportFormTest, OpensWithGuessedRolesAndThePreferredLayer) {
    AppSettings.PointImport.roles = "no,y,x"; // stored for a file of another column count
    Form->Setup(Doc, File, 7);
    // Three stored roles do not fit five columns, so they are dropped and the guess is used.
    EXPECT_EQ(PointRolesToText(Form->Roles), "no,y,x,code,desc");
    EXPECT_EQ(Form->cbLayer->count(), 2);
    EXPECT_EQ(Form->cbLayer->currentData().toInt(), 7);
    // The byte E9 followed by "gi" is not valid UTF-8, so the file can be told apart as
    // Windows-1250.
    EXPECT_EQ(Form->lblFile->text().toStdString(), "Fájl: lista.txt  (3 sor, Windows-1250)");
    EXPECT_EQ(Form->gPreview->rowCount(), 4); // the captions and three data lines
    EXPECT_EQ(Header(0), "1. Pontszám");
    // Row 2 is the second line of the file, because the grid's captions take row 0 and the file's
    // own caption line row 1.
    EXPECT_EQ(Form->gPreview->item(2, 4)->text().toStdString(), "régi");
    // The caption line counts as a data line but has no numeric coordinates: 3 lines, 2 points, 1
    // left out.
    EXPECT_EQ(Info(), "3 adatsor, ebből 2 pont olvasható be a(z) „" +
                          Form->cbLayer->currentText().toStdString() +
                          "” rétegre. 1 sor kimarad (fejléc, hiányzó pontszám vagy nem szám koordináta).");
    EXPECT_TRUE(Form->btnOK->isEnabled());

    // The stored layer wins over the caller's.
    AppSettings.PointImport.layer = 6;
    TPointImportForm again;
    again.Setup(Doc, File, 7);
    EXPECT_EQ(again.cbLayer->currentData().toInt(), 6);
}

// The caller asks for layer 1, which exists but holds lines. It must not be offered as a target,
// so the box stays empty and the import is blocked.
TEST_F(PointImportFormTest, WithoutPointLayerNothingCanBeImported) {
    TMapDoc lines;
    TDocBuilder{lines}.Layer(1).geometry = lgLine;
    Form->Setup(lines, File, 1);
    EXPECT_EQ(Form->cbLayer->count(), 0);
    EXPECT_EQ(Info(), "A sablonban nincs pontréteg.");
    EXPECT_FALSE(Form->btnOK->isEnabled());
}

TEST_F(PointImportFormTest, ARoleMovesToTheColumnThatTakesIt) {
    Form->Setup(Doc, File, 6);
    // The roles were no,y,x,code,desc. Column 2 gives up x and takes no, and column 0 loses no,
    // since a role belongs to one column at a time. That leaves x with no column, and the import
    // cannot run without it.
    Form->SetColumnRole(2, pcNo);
    EXPECT_EQ(PointRolesToText(Form->Roles), "-,y,no,code,desc");
    EXPECT_EQ(Header(0), "1. —");
    EXPECT_FALSE(Form->gPreview->item(0, 0)->font().bold());
    EXPECT_TRUE(Form->gPreview->item(0, 2)->font().bold());
    // Data cells of a column without a role are drawn in another colour than those of a column in
    // use.
    EXPECT_NE(Form->gPreview->item(1, 0)->foreground().color(),
              Form->gPreview->item(1, 1)->foreground().color());
    EXPECT_EQ(Info(), "Rendelje hozzá a(z) „X (észak)” szerepet egy oszlophoz.");
    EXPECT_FALSE(Form->btnOK->isEnabled());
    // Out of the roles: no menu, no change.
    EXPECT_FALSE(Form->gPreviewContextPopup(5));
    // The popup call fixes the column that the menu actions work on, so it has to come before the
    // trigger. Here x goes to column 3 and replaces code there; no other column held x.
    EXPECT_TRUE(Form->gPreviewContextPopup(3));
    Form->pmRole->findChild<QAction*>("miX")->trigger();
    EXPECT_EQ(PointRolesToText(Form->Roles), "-,y,no,x,desc");
    // Guessing again discards the roles set by hand and brings back those the form opened with.
    Form->btnGuessClick();
    EXPECT_EQ(PointRolesToText(Form->Roles), "no,y,x,code,desc");
}

TEST_F(PointImportFormTest, ANewEncodingReloadsTheFile) {
    Form->Setup(Doc, File, 6);
    // The new content has four lines instead of three, so the line count shows that the file was
    // read again and not merely decoded anew from memory.
    WriteAll(File,
             "1 650000 240000 12 r\xC3\xA9gi\n2 650001 240001 12 fa\n3 650002 240002 12 fa\n4 6 2 1 x\n");
    Form->cbEnc->setCurrentIndex(peUtf8);
    EXPECT_EQ(Form->lblFile->text().toStdString(), "Fájl: lista.txt  (4 sor, UTF-8)");
    // This list has no caption line, so its first point is already in row 1.
    EXPECT_EQ(Form->gPreview->item(1, 4)->text().toStdString(), "régi");
    EXPECT_EQ(Form->gPreview->rowCount(), 5);
}

TEST_F(PointImportFormTest, NoImportablePointDisablesImport) {
    WriteAll(File, "1 a b\n2 c d\n");
    // The stored roles match the three columns of this file and are therefore kept, even though
    // the y and x columns hold letters.
    AppSettings.PointImport.roles = "no,y,x";
    Form->Setup(Doc, File, 6);
    EXPECT_EQ(PointRolesToText(Form->Roles), "no,y,x");
    EXPECT_EQ(Info(), "2 adatsor, ebből 0 pont olvasható be a(z) „" +
                          Form->cbLayer->currentText().toStdString() +
                          "” rétegre. 2 sor kimarad (fejléc, hiányzó pontszám vagy nem szám koordináta).");
    EXPECT_FALSE(Form->btnOK->isEnabled());
}

TEST_F(PointImportFormTest, SettingsAreRememberedOnlyOnOK) {
    // The counters start at -1, so a sum of 0 after Cancel shows that the call has set them.
    int32_t added = -1, updated = -1, skipped = -1;
    // The answer has to be queued before ShowPointImport, which blocks until the dialog is
    // answered. It changes widgets first, so that Cancel has something to throw away.
    QueueModalAnswer([](QDialog& d) {
        auto& f = dynamic_cast<TPointImportForm&>(d);
        f.seSkip->setValue(1);
        f.rbUpdate->setChecked(true);
        return static_cast<int>(mrCancel);
    });
    EXPECT_FALSE(ShowPointImport(Doc, File, 6, added, updated, skipped));
    EXPECT_EQ(AppSettings.PointImport.skip, 0);
    EXPECT_EQ(AppSettings.PointImport.roles, "");
    EXPECT_EQ(Doc.Objects.size(), 0u);
    EXPECT_EQ(added + updated + skipped, 0);

    QueueModalAnswer([](QDialog& d) {
        auto& f = dynamic_cast<TPointImportForm&>(d);
        // Skipping one line removes the captions before they are judged, so skipped is 0 below and
        // not 1.
        f.seSkip->setValue(1);
        f.rbUpdate->setChecked(true);
        f.cbSep->setCurrentIndex(psSpace);
        return static_cast<int>(mrOK);
    });
    EXPECT_TRUE(ShowPointImport(Doc, File, 6, added, updated, skipped));
    EXPECT_EQ(added, 2);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(Doc.UndoCaption(), "Pontlista import");
    const TSettingsPointImport& s = AppSettings.PointImport;
    EXPECT_EQ(s.skip, 1);
    EXPECT_EQ(s.sep, psSpace);
    // The encoding box was not touched, so its first entry is what gets stored, not the encoding
    // found in the file.
    EXPECT_EQ(s.encoding, 0);
    EXPECT_EQ(s.roles, "no,y,x,code,desc");
    EXPECT_EQ(s.existing, 2);
    EXPECT_EQ(s.layer, 6);
    // The point proves the whole path: the accented text arrives as UTF-8 from a Windows-1250
    // file, and the code stays text.
    const TMapPoint* p = Doc.FindPointByNo("1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Desc, "régi");
    EXPECT_EQ(p->Code, "12");
}

TEST_F(PointImportFormTest, UnreadableFileFailsAtTheCaller) {
    // The counters can stay unset because the call throws and nothing reads them afterwards.
    int32_t added, updated, skipped;
    EXPECT_THROW(ShowPointImport(Doc, File + ".nincs", 6, added, updated, skipped), EVelmError);
    EXPECT_EQ(Doc.Objects.size(), 0u);
}

// Lists as Hungarian spreadsheets write them: digit groups with a blank or a no-break space and a
// decimal comma. Where blanks do not separate the fields, the numbers read as written, with the
// guessed columns and with columns set by hand. Between blanks, no-break groups read as they are,
// and blank groups are joined where that gives the EOV columns, and the dialog says so. The
// dialog's own Import button runs its check, on a Hungarian desktop and in the C locale alike.
class PointImportGroupedTest : public PointImportFormTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(PointImportGroupedTest, GroupedNumbersAreReadWhereBlanksDoNotSeparate) {
    // The locale object must live through the whole test, since numbers are read and written
    // inside the loop. A locale that is not installed fails the test instead of letting it pass
    // under another one.
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    // Kept apart from the digits: in a single literal, the zeros after \xA0 would be taken as more
    // hex digits of the escape.
    const std::string nbsp = "\xC2\xA0";
    const struct {
        const char* Name;
        std::string Text;
        TPtSep Sep;            // chosen in the dialog
        const char* HandRoles; // nullptr: the guess is kept
        const char* Roles;
        int32_t Added, Skipped;
        // A Z of 0 stands for a list without heights, so no case can use 0 as a real height.
        double Y, X, Z;   // of point 1
        const char* Note; // said in the status line
    } cases[] = {
        {"semicolons, blank groups", "1;650 000,12;240 000,55;123,40\n2;650 010,5;240 010;124\n", psAuto,
         nullptr, "no,y,x,z", 2, 0, 650000.12, 240000.55, 123.4, nullptr},
        {"semicolons, no-break groups",
         "pont;Y;X;Z\n1;650" + nbsp + "000,12;240" + nbsp + "000,55;1" + nbsp + "014,5\n", psAuto, nullptr,
         "no,y,x,z", 1, 1, 650000.12, 240000.55, 1014.5, nullptr},
        {"tabs", "1\t650 000.12\t240 000.55\t123,4\n", psAuto, nullptr, "no,y,x,z", 1, 0, 650000.12,
         240000.55, 123.4, nullptr},
        {"quoted after commas", "1,\"650 000,12\",\"240 000,55\"\n2,\"650 001\",\"240 001\"\n", psComma,
         nullptr, "no,y,x", 2, 0, 650000.12, 240000.55, 0, nullptr},
        {"set by hand, X first", "240 000,55;650 000,12;1\n240 001;650 001;2\n", psAuto, "x,y,no", "x,y,no",
         2, 0, 650000.12, 240000.55, 0, nullptr},
        {"a bad group is skipped", "1;650 000,12;240 000,55\n2;65 0000;240 000\n", psAuto, nullptr, "no,y,x",
         1, 1, 650000.12, 240000.55, 0, nullptr},
        {"blanks: decimal commas", "1 650000,12 240000,55 123,4\n", psAuto, nullptr, "no,y,x,z", 1, 0,
         650000.12, 240000.55, 123.4, nullptr},
        {"blanks: blank groups joined", "1 650 000,12 240 000,55 123,4\n2 650 010 240 010,5 124\n", psAuto,
         nullptr, "no,y,x,z", 2, 0, 650000.12, 240000.55, 123.4,
         "A szóközzel tagolt számokat (pl. „650 000,12”) a program egy-egy számként olvassa."},
        {"blanks: no-break groups", "1 650" + nbsp + "000,12 240" + nbsp + "000,55 123,4\n", psAuto, nullptr,
         "no,y,x,z", 1, 0, 650000.12, 240000.55, 123.4, nullptr},
        {"commas: blank groups", "1,650 000.12,240 000.55,123.4\n2,650 010.5,240 010.25,124\n", psAuto,
         nullptr, "no,y,x,z", 2, 0, 650000.12, 240000.55, 123.4, nullptr},
    };
    for (const auto& c : cases) {
        TMapDoc doc;
        TDocBuilder{doc}.Layer(6).geometry = lgPoint;
        WriteAll(File, c.Text);
        // The case before has stored its roles and separator on OK. Without this reset, a list
        // with the same number of columns would open with them instead of its own guess.
        AppSettings.PointImport = TSettingsPointImport();
        int32_t added = -1, updated = -1, skipped = -1;
        std::string roles, info;
        // The captured variables are filled while ShowPointImport runs, so they are still alive
        // when the answer uses them.
        QueueModalAnswer([&](QDialog& d) {
            auto& f = dynamic_cast<TPointImportForm&>(d);
            f.cbSep->setCurrentIndex(c.Sep);
            if (c.HandRoles) {
                const TPtColRoles wanted = PointRolesFromText(c.HandRoles);
                // Columns are set from left to right. The wanted roles differ, so giving y to
                // column 1 cannot take x away from column 0.
                for (int32_t col = 0; col < static_cast<int32_t>(wanted.size()); ++col) {
                    EXPECT_TRUE(f.gPreviewContextPopup(col)) << c.Name;
                    // The role value is the index here, so the names must stay in the order of the
                    // role enum.
                    const char* item[] = {"miSkip", "miNo", "miY", "miX", "miZ", "miCode", "miDesc"};
                    f.pmRole->findChild<QAction*>(item[wanted[static_cast<size_t>(col)]])->trigger();
                }
            }
            // Roles and status are read before the click, because they describe the state that the
            // import button is about to judge.
            roles = PointRolesToText(f.Roles);
            info = f.lblInfo->text().toStdString();
            f.btnOK->click();
            // The result is Accepted if the dialog's own check let the click through. Otherwise
            // the answer is Cancel, and the assertion below prints the status text.
            return f.result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
        });
        ASSERT_TRUE(ShowPointImport(doc, File, 6, added, updated, skipped)) << c.Name << ": " << info;
        EXPECT_EQ(roles, c.Roles) << c.Name;
        EXPECT_NE(info.find(fmt::format("ebből {} pont olvasható be", c.Added)), std::string::npos)
            << c.Name << ": " << info;
        if (c.Note) {
            EXPECT_NE(info.find(c.Note), std::string::npos) << c.Name << ": " << info;
        }
        EXPECT_EQ(added, c.Added) << c.Name;
        EXPECT_EQ(skipped, c.Skipped) << c.Name;
        const TMapPoint* p = doc.FindPointByNo("1");
        ASSERT_NE(p, nullptr) << c.Name;
        // The list's Y is the easting, about 650000, and the map keeps it in X; the list's X goes
        // to the map's Y.
        EXPECT_DOUBLE_EQ(p->X, c.Y) << c.Name;
        EXPECT_DOUBLE_EQ(p->Y, c.X) << c.Name;
        EXPECT_EQ(p->HasZ, c.Z != 0) << c.Name;
        if (c.Z != 0) {
            EXPECT_DOUBLE_EQ(p->Z, c.Z) << c.Name;
        }
    }
}

// Numbers that do not read are named, not hidden behind a missing column; a blank-separated list
// whose joined groups give one EOV column only asks for another separator.
TEST_F(PointImportFormTest, TheStatusNamesTheNumbersItCannotRead) {
    // Said is searched for inside the status line, so it may be just a part of it. In the second
    // case the blanks still split each line into five fields and the button stays enabled: the
    // message is advice, not a refusal.
    const struct {
        const char* Text;
        const char* Said;
        bool Importable;
    } cases[] = {
        {"1;650.123,45;240.050,25\n2;650.124,45;240.051,25\n",
         "Rendelje hozzá a(z) „Pontszám” szerepet egy oszlophoz. A(z) 1. sor 2. oszlopában a(z) „650.123,45” "
         "nem olvasható számként (olvasható alakok: 650123,45, 650123.45, 650 123,45).",
         false},
        {"1 650 123,45 1 234,5\n2 650 130 1 240\n",
         " A számok szóközzel tagoltnak látszanak (pl. „650 123,45”), de a szóköz az oszlopokat is "
         "elválasztja: "
         "mentse a listát más elválasztóval (pontosvessző, tabulátor) vagy tagolás nélkül.",
         true},
    };
    for (const auto& c : cases) {
        WriteAll(File, c.Text);
        AppSettings.PointImport = TSettingsPointImport();
        // A new form for each text, so that no roles or separator carry over from the one before.
        TPointImportForm form;
        form.Setup(Doc, File, 6);
        const std::string info = form.lblInfo->text().toStdString();
        EXPECT_NE(info.find(c.Said), std::string::npos) << info;
        EXPECT_EQ(form.btnOK->isEnabled(), c.Importable) << info;
    }
}

// Runs the whole table of cases once for each test locale, with the locale in the test's name.
INSTANTIATE_TEST_SUITE_P(Locales, PointImportGroupedTest, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);

} // namespace
