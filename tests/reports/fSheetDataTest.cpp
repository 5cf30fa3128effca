/*
 * Exercises the dialog that gathers the data of a drawing sheet or form, and the commands around
 * it: choosing a template, filling its placeholders, storing the values with the map and asking
 * where to write the result. The tests work on a map of their own and on temporary factory and own
 * template folders. Message boxes and file dialogs take their answers from a queue, which has to
 * be filled in the order in which they will open. Functions that would start another program are
 * replaced by recorders in the tests that expect a file to be opened.
 */
#include "reports/office/fSheetData.h"

#include "app/QueuedAnswers.h"
#include "model/uPrintArea.h"
#include "reports/office/fSigners.h"
#include "reports/office/uOfficeUtils.h"
#include "reports/office/uSheetPlaceholders.h"
#include "support/SheetFixture.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uStringGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// Holds the map, the folders and the helpers. Several dialogs can be made one after another in a
// test; what an earlier one stored in the map or in the global settings is there for the next.
class SheetDataFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        FillSampleStaff();
        fs::create_directories(Factory);
        fs::create_directories(Own);
        // Three drawing types under a heading line. The combo has an entry for no type at index 0,
        // so kitűzési vázrajz is 1, megosztás 2 and mérési vázlat 3.
        WriteAll(Factory / "rajz_tipusok.csv",
                 "Típus;Megnevezés\nkitűzési vázrajz;{az} {hrsz} kitűzéséről\n"
                 "megosztás;{az} {hrsz} megosztásáról\nmérési vázlat;Mérési vázlat\n");
        Sheet("vazlat.odt", "Mérési vázlat", "<text:p>{terkep} {hrsz}</text:p>");
        // The only template here with a keyword. It names a drawing type from the table above, and
        // choosing the template brings in that type's title.
        Sheet("kituzes.odt", "Kitűzési vázrajz", "<text:p>{terkep} {megnevezes}</text:p>",
              "kitűzési vázrajz");
        Sheet("alaprajz.odt", "Alaprajz",
              "<text:p>{terkep} {szint} {hrsz} {mintan} {ma} {teruletkimutatas} {cim}</text:p>");
        // This template and the next have no {terkep}, and that makes them forms; the three above
        // are drawing sheets.
        Sheet("gnss_jegyzokonyv.odt", "GNSS jegyzőkönyv", "<text:p>{ellenorzo_meres} {munkaszam}</text:p>");
        Sheet("urlap.odt", "Űrlap", "<text:p>{munkaszam} {megbizo_nev}</text:p>");
    }
    // The openers are global and the tests' lambdas hold references to local variables, so they
    // are reset before a later test could call into variables that are gone. Leftover answers are
    // cleared for the same reason.
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        SetOfficeLauncher(nullptr);
        SetDesktopOpener(nullptr);
        SetUrlOpener(nullptr);
    }
    // Writes into the factory folder unless another is given. A failed ASSERT in a helper leaves
    // just the helper; the test goes on with its failure recorded.
    void Sheet(const char* file, const char* title, const std::string& body, const char* keyword = "",
               const char* width = "210mm", const char* height = "297mm", const fs::path* folder = nullptr) {
        ASSERT_TRUE(WriteSheetTemplate((folder ? *folder : Factory) / file, body, title, keyword,
                                       SheetStyles("", width, height)));
    }
    // Opens no window: the dialog is created without a parent and prepared on the fixture's map,
    // and the caller owns it. An empty preselect leaves the choice of template to the dialog.
    std::unique_ptr<TSheetDataForm> Prepared(bool formsMode, const std::string& preselect = "",
                                             const TPrintArea* area = nullptr) {
        auto f = std::make_unique<TSheetDataForm>(nullptr);
        f->Prepare(&M.Doc, area, formsMode, preselect);
        return f;
    }
    static std::string File(const std::string& path) { return fs::path(path).filename().string(); }
    static std::string Cell(TStringGridView* g, int row, int col) { return g->Model()->Cell(row, col); }
    static bool IsRed(QLabel* l) { return l->palette().color(QPalette::WindowText) == QColor(Qt::red); }
    // The next message box: its text noted, answered with result.
    static void AnswerBox(std::string& text, int result = mrOK) {
        // The string is captured by reference and written when the box opens, so it must outlive
        // the click; the result is copied. A dialog of another kind fails the test but is still
        // answered, so the run does not hang on it.
        QueueModalAnswer([&text, result](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) text = box->text().toStdString();
            return result;
        });
    }

    // Members are initialised in the order of declaration, and both folders are derived from
    // Settings, so it has to stay first.
    TestSettingsFolder Settings;
    fs::path Factory = Settings.ProgramDir() / "sablonok";
    fs::path Own = Settings.Dir.Path / "appdata" / "VELM" / "sablonok";
    TSheetMap M;
};

TEST_F(SheetDataFormTest, FormsModeListsFormsAndPreselectsFromEitherFolder) {
    // The name is given in capitals, yet finds gnss_jegyzokonyv.odt: the match ignores case.
    auto f = Prepared(true, "GNSS_JEGYZOKONYV.odt");
    EXPECT_EQ(f->windowTitle().toStdString(), "Nyomtatványok");
    EXPECT_EQ(f->lblTemplates->text().toStdString(), "Nyomtatvány-sablonok:");
    ASSERT_EQ(f->gTemplates->Model()->RowCount(), 2);
    for (int r = 0; r < 2; ++r) EXPECT_EQ(Cell(f->gTemplates, r, 1), "nyomtatvány");
    EXPECT_EQ(File(f->SelectedTemplatePath()), "gnss_jegyzokonyv.odt");
    EXPECT_TRUE(f->SelectedIsForm());
    EXPECT_FALSE(f->gbPaper->isEnabled());
    EXPECT_TRUE(f->vleExtra->isHidden()) << "a table name is no own placeholder";
    EXPECT_TRUE(f->ExtraKeyNames().empty());
    EXPECT_EQ(f->lblSize->text().toStdString(),
              "Nyomtatvány: térképrészlet nem kerül bele, a lap mérete és margói a sablon szerintiek.");

    // Moves the file instead of copying it, so the name now exists in the own folder alone and the
    // preselection has to search there as well.
    fs::rename(Factory / "gnss_jegyzokonyv.odt", Own / "gnss_jegyzokonyv.odt");
    f = Prepared(true, "gnss_jegyzokonyv.odt");
    EXPECT_EQ(f->SelectedTemplatePath(), (Own / "gnss_jegyzokonyv.odt").string());
    EXPECT_EQ(Cell(f->gTemplates, f->gTemplates->CurrentDataRow(), 2), "saját");

    // Drawing-sheet mode lists both kinds; the page group follows the kind.
    f = Prepared(false, "vazlat.odt");
    EXPECT_EQ(f->windowTitle().toStdString(), "Rajzlap");
    EXPECT_EQ(f->gTemplates->Model()->RowCount(), 5);
    EXPECT_TRUE(f->gbPaper->isEnabled());
    f->FillTemplateGrid("urlap.odt");
    EXPECT_FALSE(f->gbPaper->isEnabled());
    // The form has two placeholders, but munkaszam has a field of its own in the dialog, so
    // megbizo_nev alone needs an extra row.
    EXPECT_EQ(f->ExtraKeyNames(), std::vector<std::string>{"megbizo_nev"});
}

TEST_F(SheetDataFormTest, PageSizesLockAndOrientationFollowsTheSize) {
    auto f = Prepared(false, "vazlat.odt");
    auto page = [&] { return std::make_pair(f->seW->value(), f->seH->value()); };
    EXPECT_EQ(f->cbPaper->currentText().toStdString(), "A4");
    f->cbPaper->setCurrentIndex(2);
    // Index 1 is landscape. A3 is 297 × 420 upright, so the width becomes 420 and the height 297.
    f->cbOrient->setCurrentIndex(1);
    EXPECT_EQ(page(), std::make_pair(420.0, 297.0));
    EXPECT_FALSE(f->seW->isEnabled());
    EXPECT_FALSE(f->seH->isEnabled());
    // Index 6 is the custom size, the entry that unlocks the two size fields.
    f->cbPaper->setCurrentIndex(6);
    EXPECT_EQ(f->cbPaper->currentText().toStdString(), "Egyéni");
    EXPECT_TRUE(f->seW->isEnabled());
    EXPECT_EQ(page(), std::make_pair(420.0, 297.0)) << "the custom size keeps the values";
    f->cbOrient->setCurrentIndex(0);
    EXPECT_EQ(page(), std::make_pair(297.0, 420.0));
    // The page was 297 × 420. A width of 500 makes it wider than high, so the orientation turns to
    // landscape by itself, and the typed values must not be swapped by that: the result is 500 ×
    // 420.
    f->seW->setValue(500);
    f->seML->setValue(20);
    EXPECT_EQ(f->cbOrient->currentIndex(), 1);
    EXPECT_EQ(f->cbPaper->currentIndex(), 6);
    const TSheetPaper p = f->GetPaper();
    EXPECT_EQ(p.Width, 500);
    EXPECT_EQ(p.Height, 420);
    EXPECT_EQ(p.Left, 20);
}

TEST_F(SheetDataFormTest, AStoredPageOrATouchedOneSurvivesATemplateChange) {
    Sheet("kicsi.odt", "Kicsi lap", "<text:p>{terkep}</text:p>", "", "148mm", "210mm");
    auto f = Prepared(false, "kicsi.odt");
    EXPECT_EQ(f->cbPaper->currentText().toStdString(), "A5");
    f->FillTemplateGrid("vazlat.odt");
    EXPECT_EQ(f->cbPaper->currentText().toStdString(), "A4") << "untouched: the template's page";
    // Changing a single margin counts as touching the page. The A5 template chosen next therefore
    // leaves the width at 210 and the margin at 25.
    f->seMB->setValue(25);
    f->FillTemplateGrid("kicsi.odt");
    EXPECT_EQ(f->GetPaper().Width, 210);
    EXPECT_EQ(f->GetPaper().Bottom, 25);

    // The order is width, height, left, right, top, bottom. The key is put in before the dialog is
    // prepared, and from then on the stored page wins over those of both templates.
    M.Doc.Meta.AddPair(SheetPaperKey, "420;297;10;11;12;13");
    f = Prepared(false, "kicsi.odt");
    f->FillTemplateGrid("vazlat.odt");
    const TSheetPaper p = f->GetPaper();
    EXPECT_EQ(std::vector<double>({p.Width, p.Height, p.Left, p.Right, p.Top, p.Bottom}),
              std::vector<double>({420, 297, 10, 11, 12, 13}));
    // Neither the size name nor the orientation is stored; both are worked out from 420 × 297.
    EXPECT_EQ(f->cbPaper->currentText().toStdString(), "A3");
    EXPECT_EQ(f->cbOrient->currentText().toStdString(), "fekvő");
}

TEST_F(SheetDataFormTest, DrawingTypesFillTheNameUnlessItWasTypedByHand) {
    auto f = Prepared(false, "kituzes.odt");
    EXPECT_EQ(f->edMegnevezes->text().toStdString(), "{az} {hrsz} kitűzéséről")
        << "the keyword's type fills an empty name";
    EXPECT_EQ(f->cbType->currentText().toStdString(), "kitűzési vázrajz");
    // Another type's title is replaced by the new template's type.
    ASSERT_TRUE(f->SelectDrawingType("MEGOSZTÁS"));
    EXPECT_EQ(f->edMegnevezes->text().toStdString(), "{az} {hrsz} megosztásáról");
    // vazlat.odt has no keyword. Going there and back makes kituzes.odt a new choice, so its type
    // replaces the title of megosztás, which came from the table and was not typed.
    f->FillTemplateGrid("vazlat.odt");
    f->FillTemplateGrid("kituzes.odt");
    EXPECT_EQ(f->edMegnevezes->text().toStdString(), "{az} {hrsz} kitűzéséről");
    EXPECT_FALSE(f->SelectDrawingType("nincs ilyen"));

    // The combo fills the name, typing selects or clears the type.
    f->cbType->setCurrentIndex(2);
    EXPECT_EQ(f->edMegnevezes->text().toStdString(), "{az} {hrsz} megosztásáról");
    // Typed text is compared with the titles of the table regardless of case, accented letters
    // included, and selects the type it matches.
    f->edMegnevezes->setText("MÉRÉSI VÁZLAT");
    EXPECT_EQ(f->cbType->currentText().toStdString(), "mérési vázlat");
    f->edMegnevezes->setText("egyedi megnevezés");
    EXPECT_EQ(f->cbType->currentIndex(), 0);
    // The same round trip as before, but now the name matches no title in the table, so it counts
    // as typed by hand and stays.
    f->FillTemplateGrid("vazlat.odt");
    f->FillTemplateGrid("kituzes.odt");
    EXPECT_EQ(f->edMegnevezes->text().toStdString(), "egyedi megnevezés");

    // Opening with a stored name that is a standard title keeps it.
    M.Doc.Meta.AddPair("rajzlap.megnevezes", "{az} {hrsz} megosztásáról");
    f = Prepared(false, "kituzes.odt");
    EXPECT_EQ(f->cbType->currentText().toStdString(), "megosztás");
}

TEST_F(SheetDataFormTest, SizeLabelComparesTheFrameWithTheTextArea) {
    TPrintArea area;
    area.Width = 250;
    area.Height = 180;
    auto f = Prepared(false, "vazlat.odt", &area);
    // A4 upright less margins of 15 on each side leaves 180 × 267. The frame's width of 250 does
    // not fit into 180, although its height of 180 would fit.
    EXPECT_TRUE(IsRed(f->lblSize));
    EXPECT_EQ(f->lblSize->text().toStdString(),
              "A térképrészlet (250 × 180 mm) nagyobb, mint a lap szövegterülete (180 × 267 mm): válasszon "
              "nagyobb lapot, vagy csökkentse a nyomtatási terület méretét.");
    // Landscape turns the text area into 267 × 180. The frame's height equals the 180 available,
    // so an exact fit counts as fitting.
    f->cbOrient->setCurrentIndex(1);
    EXPECT_FALSE(IsRed(f->lblSize));
    EXPECT_EQ(f->lblSize->text().toStdString(),
              "A térképrészlet 250 × 180 mm; a lap szövegterülete 267 × 180 mm (ebből a fejléc még elvesz).");
}

TEST_F(SheetDataFormTest, OwnPlaceholdersGetRowsAndAreStoredWithTheMap) {
    // A placeholder's value is kept under its name with the prefix rajzlap., which is how the
    // {szint} row finds its text.
    M.Doc.Meta.AddPair("rajzlap.szint", "földszint");
    auto f = Prepared(false, "alaprajz.odt");
    // Of the seven placeholders two are left over: the others are known to the program and get no
    // row. The rows follow the order in the template.
    EXPECT_EQ(f->ExtraKeyNames(), (std::vector<std::string>{"szint", "cim"}));
    EXPECT_FALSE(f->vleExtra->isHidden());
    EXPECT_EQ(Cell(f->vleExtra, 0, 0), "{szint}");
    EXPECT_EQ(Cell(f->vleExtra, 0, 1), "földszint");
    f->vleExtra->SetCurrentDataRow(1);
    EXPECT_EQ(f->lblHint->text().toStdString(),
              "A sablon saját helykitöltője: {cim}; az értéke a térképpel mentődik.");
    // The spaces around the text are there to be trimmed: the value comes back without them after
    // the template was changed twice, with no click on OK in between.
    f->vleExtra->Model()->SetCell(1, 1, " Fő utca 1. ");
    f->FillTemplateGrid("vazlat.odt");
    EXPECT_TRUE(f->vleExtra->isHidden());
    f->FillTemplateGrid("alaprajz.odt");
    EXPECT_EQ(Cell(f->vleExtra, 1, 1), "Fő utca 1.") << "the values outlive a template change";
}

TEST_F(SheetDataFormTest, SavingStoresEverythingInOneUndoStepAndOnlyChanges) {
    TPrintArea area;
    area.Width = 100;
    area.Height = 150;
    auto f = Prepared(false, "alaprajz.odt", &area);
    std::vector<std::string> requests;
    // The order matters to whoever handles the request: the map's data must already hold the new
    // values by then, so the handler checks one of them itself.
    f->OnSheetRequest = [&](const std::string& path, const TSheetPaper& paper) {
        requests.push_back(File(path) + " " + SheetPaperText(paper));
        EXPECT_EQ(M.Doc.Meta.Value("rajzlap.munkaszam"), "M-42") << "stored before the request";
    };
    f->edMunkaszam->setText(" M-42 ");
    f->edHrsz->setText("512");
    f->deDate->setDate(QDate(2026, 11, 2));
    f->vleExtra->Model()->SetCell(0, 1, "2. emelet");
    f->Signers->cbMaker->setCurrentIndex(3);
    f->cbPaper->setCurrentIndex(2);
    // Counted just before the click, so that the many values written by one save can be shown to
    // add exactly one undo step.
    const size_t steps = M.Doc.UndoStack.size();
    f->btnOK->click();
    // Paper index 2 is A3, left upright, hence 297 × 420; the four margins of 15 were not touched.
    ASSERT_EQ(requests, std::vector<std::string>{"alaprajz.odt 297;420;15;15;15;15"});
    EXPECT_EQ(M.Doc.UndoStack.size(), steps + 1);
    EXPECT_EQ(M.Doc.UndoCaption(), "Rajzlap adatai");
    EXPECT_TRUE(M.Doc.Modified);
    // Firm and quality certifier were not set by the test. The dialog's own choices are stored
    // too, not just the fields that were edited.
    const std::pair<const char*, const char*> stored[] = {
        {"rajzlap.munkaszam", "M-42"},
        {"rajzlap.hrsz", "512"},
        {"rajzlap.keszites_datum", "2026-11-02"},
        {"rajzlap.szint", "2. emelet"},
        {"rajzlap.cim", ""},
        {"rajzlap.lap", "297;420;15;15;15;15"},
        {SignerFirmKey, "Első Kft."},
        {SignerMakerKey, "Teszt Cili"},
        {SignerQaKey, "Próba Béla"},
    };
    for (const auto& [key, value] : stored) EXPECT_EQ(M.Doc.Meta.Value(key), value) << key;
    // An index of -1 means that the key is absent altogether, which an empty value alone would not
    // prove.
    EXPECT_EQ(M.Doc.Meta.IndexOfName("rajzlap.vallalkozas_nev"), -1);
    // Maker and template also go into the program's settings, so they are remembered beyond this
    // map.
    EXPECT_EQ(AppSettings.Sheet.maker, "Teszt Cili");
    EXPECT_EQ(AppSettings.Sheet.template_, (Factory / "alaprajz.odt").string());
    EXPECT_TRUE(fs::exists(Settings.SettingsFile()));

    // A second save without changes: the request again, but no undo step.
    M.Doc.Modified = false;
    f->btnOK->click();
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(M.Doc.UndoStack.size(), steps + 1);
    EXPECT_FALSE(M.Doc.Modified);

    // The next opening starts from the stored data.
    f = Prepared(false, "");
    EXPECT_EQ(File(f->SelectedTemplatePath()), "alaprajz.odt");
    EXPECT_EQ(f->edMunkaszam->text().toStdString(), "M-42");
    EXPECT_EQ(f->deDate->date(), QDate(2026, 11, 2));
    EXPECT_EQ(f->cbPaper->currentText().toStdString(), "A3");
    EXPECT_EQ(f->Signers->cbMaker->currentText().toStdString(), "Teszt Cili");
}

TEST_F(SheetDataFormTest, SavingWithoutCertifierOrTemplateStoresNothingAndSaysWhy) {
    auto f = Prepared(false, "vazlat.odt");
    int requests = 0;
    f->OnSheetRequest = [&](const std::string&, const TSheetPaper&) { ++requests; };
    // The dialog filled its signer lists while the staff was still there, so they have to be
    // loaded again to become empty.
    AppSettings.Sheet.Staff.clear();
    f->Signers->LoadSigners(nullptr);
    std::string box;
    AnswerBox(box);
    f->btnOK->click();
    EXPECT_EQ(
        box, "Válassza ki a minőséget tanúsítót. Munkatársat a Vállalkozás, munkatársak gombbal (Beállítások "
             "› Vállalkozás) lehet felvenni.");

    FillSampleStaff();
    // The own folder is empty as well, so with the factory folder gone the grid shows one row
    // saying that there is no template, and OK has nothing to work with.
    fs::remove_all(Factory);
    f = Prepared(false, "");
    f->OnSheetRequest = [&](const std::string&, const TSheetPaper&) { ++requests; };
    EXPECT_EQ(Cell(f->gTemplates, 0, 0), "(nincs sablon)");
    AnswerBox(box);
    f->btnOK->click();
    EXPECT_EQ(box, "Válasszon rajzlap-sablont.");
    // Both dialogs share this counter, so a request from either would show here; the map is
    // checked for both at once too.
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(M.Doc.Meta.Empty());
    EXPECT_TRUE(M.Doc.UndoStack.empty());
}

TEST_F(SheetDataFormTest, EditingAFactoryTemplateOpensAnOwnCopy) {
    std::vector<std::string> opened;
    // Which of the two openers is used depends on the machine, so both write into the same list.
    // The file is the last argument of the command line.
    SetOfficeLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    SetDesktopOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    auto f = Prepared(false, "vazlat.odt");
    std::string box;
    // Cancelling the question must stop before anything is copied, so the own folder still has no
    // file afterwards.
    AnswerBox(box, mrCancel);
    f->btnTplEdit->click();
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(fs::exists(Own / "vazlat.odt"));

    AnswerBox(box, mrOK);
    f->btnTplEdit->click();
    const std::string copy = (Own / "vazlat.odt").string();
    EXPECT_EQ(box,
              "A gyári sablon nem módosítható: saját másolat készül, és az nyílik meg (LibreOffice, ennek "
              "hiányában Word):\n" +
                  copy + "\n\nA mentése után a Frissítés gombbal látszanak a változások.");
    EXPECT_EQ(opened, std::vector<std::string>{copy});
    // After copying, the selection moves from the factory template to the own copy, so later edits
    // and saves use the copy.
    EXPECT_EQ(f->SelectedTemplatePath(), copy);
    EXPECT_EQ(Cell(f->gTemplates, f->gTemplates->CurrentDataRow(), 2), "saját");

    // A failed copy says where it went wrong and opens nothing.
    fs::remove_all(Own);
    // A plain file under the folder's name makes creating the folder fail. The real folder has to
    // be removed first, as the name would still be taken.
    WriteAll(Own, "a file where the folder should be");
    f->FillTemplateGrid("kituzes.odt");
    AnswerBox(box, mrOK);
    std::string error;
    // Second in the queue: the question whether to copy comes first, then the error.
    AnswerBox(error);
    f->btnTplEdit->click();
    EXPECT_EQ(error, "A másolat nem készült el: " + (Own / "kituzes.odt").string() +
                         ". A mappa nem hozható létre: " + Own.string() + " (a(z) " + Own.string() +
                         " nem mappa, hanem fájl).");
    // Still the one opening from the successful copy above.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SheetDataFormTest, FormsCommandWritesTheChosenFormThroughTheDialogsOwnButtons) {
    TempDir out;
    const std::string target = (out.Path / "megbizas").string();
    // The slash cannot stand in a file name, so the proposal further down has A_B in its place.
    M.Doc.Name = "A/B";
    // The three answers are used in nested order. This one plays the user inside the form dialog;
    // its click on OK opens the file dialog, and then the result box, while this function is still
    // running.
    QueueModalAnswer([&](QDialog& d) {
        auto* f = dynamic_cast<TSheetDataForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        EXPECT_EQ(File(f->SelectedTemplatePath()), "urlap.odt");
        f->edMunkaszam->setText("M-9");
        f->vleExtra->Model()->SetCell(0, 1, "Megbízó Mária");
        f->btnOK->click();
        f->btnCancel->click();
        return int(mrCancel);
    });
    std::string proposed;
    QueueModalAnswer([&](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(mrCancel);
        EXPECT_EQ(dlg->windowTitle().toStdString(), "Nyomtatvány mentése");
        proposed = QFileInfo(dlg->selectedFiles().value(0)).fileName().toStdString();
        // The target has no extension; the file is then looked for under the name with .odt added.
        dlg->selectFile(QString::fromStdString(target));
        return int(mrOK);
    });
    std::string result;
    // No is chosen, so the finished file is not opened.
    AnswerBox(result, mrNo);
    ShowFormsForMap(&M.Doc, "urlap.odt");
    EXPECT_EQ(proposed, "A_B_urlap.odt");
    ASSERT_TRUE(fs::exists(target + ".odt"));
    EXPECT_NE(PlainText(ZipMember(target + ".odt", "content.xml")).find("M-9 Megbízó Mária"),
              std::string::npos);
    // Only the start of the message is compared, since its end depends on whether LibreOffice is
    // installed.
    EXPECT_EQ(result.rfind("A nyomtatvány elkészült:\n" + target + ".odt\n\nMegnyitja", 0), 0u) << result;
    EXPECT_EQ(M.Doc.Meta.Value("rajzlap.megbizo_nev"), "Megbízó Mária");
    EXPECT_EQ(M.Doc.Meta.IndexOfName(SheetPaperKey), -1) << "a form stores no page";
    EXPECT_EQ(AppSettings.Sheet.template_, "") << "forms mode leaves the sheet template";

    // Nothing happens without a map.
    ShowFormsForMap(nullptr, "");

    // A template folder holding a file that is no OpenDocument text: the reader's error, no dialog.
    WriteAll(Own / "hibas.odt", "nem zip");
    std::string error;
    AnswerBox(error);
    ShowFormsForMap(&M.Doc, "");
    EXPECT_NE(error.find("hibas.odt"), std::string::npos) << error;
}

TEST_F(SheetDataFormTest, FileNameProposalAndResultMessage) {
    M.Doc.Name = "A/B";
    std::string proposed, title;
    QueueModalAnswer([&](QDialog& d) {
        // A cast to a reference throws if another kind of dialog opens, which ends the test as
        // failed.
        auto& dlg = dynamic_cast<QFileDialog&>(d);
        proposed = QFileInfo(dlg.selectedFiles().value(0)).fileName().toStdString();
        title = dlg.windowTitle().toStdString();
        // The extension in capitals must be accepted as it is: the chosen name comes back
        // unchanged, without a second .odt.
        dlg.selectFile("/tmp/velm-lap.ODT");
        return int(mrOK);
    });
    std::string chosen;
    // The proposal joins the map's name, the given part and the template's name with underscores.
    // The slash in A/B and the colon in K:1 become underscores too, which gives
    // A_B_K_1_meresi_vazlat.odt.
    ASSERT_TRUE(AskSheetFileName(&M.Doc, "K:1", "/x/meresi_vazlat.odt", false, chosen));
    EXPECT_EQ(proposed, "A_B_K_1_meresi_vazlat.odt");
    EXPECT_EQ(title, "Rajzlap mentése");
    EXPECT_EQ(chosen, "/tmp/velm-lap.ODT");
    QueueModalAnswer(mrCancel);
    EXPECT_FALSE(AskSheetFileName(&M.Doc, "", "/x/a.odt", true, chosen));

    std::vector<std::string> opened;
    SetOfficeLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.front() + " " + argv.back());
        return true;
    });
    SetUrlOpener([&](const QUrl& url) {
        opened.push_back(url.toLocalFile().toStdString());
        return true;
    });
    // The closing question and the opener both depend on the machine, so the expected values are
    // chosen from this.
    const bool libre = !FindLibreOffice().empty();
    // The number of pictures is left at its default, and this brings up the sentence about the
    // missing {terkep}.
    TSheetFillResult r;
    r.Missing = "x,y";
    r.Notes = "egy\r\nkettő";
    std::string box;
    AnswerBox(box, mrYes);
    ShowSheetResult("/tmp/lap.odt", r, TSheetPaper{210, 297}, 100, 150, false);
    EXPECT_EQ(box, std::string(
                       "A rajzlap elkészült:\n/tmp/lap.odt\n\nA sablonban nincs {terkep} helykitöltő: a "
                       "térképrészlet nem került bele.\n\nIsmeretlen helykitöltők (változatlanul maradtak): "
                       "x,y\n\nMegjegyzések:\negy\r\nkettő") +
                       (libre ? "\n\nMegnyitja a LibreOffice-szal?" : "\n\nMegnyitja?"));
    EXPECT_EQ(opened, std::vector<std::string>{libre ? FindLibreOffice() + " /tmp/lap.odt" : "/tmp/lap.odt"});
    // The rest applies only where Word would be the program to open the file.
    if (libre) return;
    // Too large for Word and no LibreOffice: nothing is offered.
    r = {};
    r.Pictures = 1;
    AnswerBox(box);
    // One side over the limit is enough: 600 is more than 558.8, while 300 is below it. The box
    // then asks nothing, and the list of opened files does not grow.
    ShowSheetResult("/tmp/lap.odt", r, TSheetPaper{600, 300}, 100, 150, false);
    EXPECT_EQ(box,
              "A rajzlap elkészült:\n/tmp/lap.odt\n\nA lap 558,8 × 558,8 mm-nél nagyobb: a Word átméretezné, "
              "ezért nem nyílik meg. A megnyitásához LibreOffice szükséges (letölthető: "
              "https://hu.libreoffice.org/letoltes/).");
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SheetDataFormTest, LayoutKeepsThePageBelowTheWorkDataAndTheButtonsOpen) {
    auto f = Prepared(false, "alaprajz.odt");
    // The layout gives its final positions once the dialog is shown and the pending events are
    // handled; before that the rectangles mean nothing.
    f->show();
    QCoreApplication::processEvents();
    const QRect work = f->gbWork->geometry(), paper = f->gbPaper->geometry();
    EXPECT_GE(paper.top(), work.bottom());
    EXPECT_LE(paper.bottom(), f->pnlRight->height());
    // Geometry is relative to the parent widget, so the extra rows are compared with the height of
    // the work group and not with its bottom edge.
    EXPECT_LE(f->vleExtra->geometry().bottom(), work.height());
    EXPECT_TRUE(f->vleExtra->isVisible());
    EXPECT_TRUE(f->btnOK->isDefault());
    EXPECT_EQ(f->btnCancel->text().toStdString(), "Bezárás");
    f->hide();
}
} // namespace
