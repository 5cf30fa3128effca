/*
 * Drives the symbol editor form and its import dialog by calling handlers and clicking buttons,
 * then reads the result back from labels, the grid and the form's working copy of the symbols. The
 * fixture supplies a map with symbols A, B and C, a second map to import from, and a form opened
 * on B. Dialogs are answered from a queue that has to be filled before the action that opens them,
 * in the order in which they appear. A second fixture adds a temporary folder for saving and
 * loading SVG files.
 */
#include "app/fSymbolEditor.h"
#include "app/fSymbolImport.h"

#include "app/QueuedAnswers.h"
#include "model/uMapDoc.h"
#include "model/uSymbolOps.h"
#include "model/uSymbolSvg.h"
#include "model/uTemplate.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"
#include "ui/uDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Gives the symbol one line element from x = -1 to x = 1, which the mask, drag and coordinate
// tests count on. It writes through doc.Template, so the document must already have a template.
void AddSymbol(TMapDoc& doc, const std::string& id, const std::string& code, const std::string& name) {
    auto s = std::make_unique<TSymbol>();
    s->id = id;
    s->code = code;
    s->name = name;
    TSymElem e;
    e.kind = seLine;
    e.x1 = -1;
    e.x2 = 1;
    s->Elems.push_back(e);
    doc.Template->Symbols.push_back(std::move(s));
}

struct SymbolEditorTest : ::testing::Test {
    // Declared before Form and therefore destroyed after it, so the maps passed to Setup by
    // pointer outlive the form.
    TMapDoc Doc, Other;
    TSymbolEditorForm Form;

    // Runs before the first fixture object is built. That matters because Form is a member and Qt
    // widgets cannot be constructed without an application object.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // An answer left behind by an earlier test would otherwise be taken by the first dialog of
        // this one.
        ClearModalAnswers();
        AddSymbol(Doc, "A", "1", "Alfa");
        AddSymbol(Doc, "B", "2", "Béta");
        // The empty code is deliberate: the SVG export builds the file name from code and id, and
        // this symbol covers the case with no code.
        AddSymbol(Doc, "C", "", "Gamma");
        Other.Name = "Másik";
        // Shares its id with Alfa but has another code and name, so an import that replaces A can
        // be recognised by the name.
        AddSymbol(Other, "A", "5", "Másik alfa");
        Form.resize(900, 700);
        // The drag test takes half the width as the centre for both axes, which needs a square
        // preview of known size.
        Form.pbPreview->resize(200, 200);
        Form.Setup(&Doc, {&Other}, "B");
    }
    // An answer still queued means that a dialog the test expected never opened.
    void TearDown() override { EXPECT_EQ(PendingModalAnswers(), 0); }
    std::string Info() const { return Form.lblInfo->text().toStdString(); }
    // Reads the working copy and not the list box, so a filter in force does not shorten the
    // result.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const TSymWork& w : Form.Work.Items) out.push_back(w.symbol->name);
        return out;
    }
    // The kinds of the current symbol's elements as the grid shows them.
    std::vector<std::string> GridKinds() const {
        std::vector<std::string> out;
        for (int r = 0; r < Form.sgElems->rowCount(); ++r)
            out.push_back(Form.sgElems->item(r, 0)->text().toStdString());
        return out;
    }
};

// While coordinates are being typed, the text passes through states that are not yet valid. Those
// must give a message and leave the element alone until four numbers are there.
TEST_F(SymbolEditorTest, CoordinatesTypedCharacterByCharacter) {
    ASSERT_EQ(Form.CurrentSymbol()->id, "B");
    EXPECT_EQ(Form.sgElems->rowCount(), 1);
    // A copy, not a reference, so it still holds the old coordinates if a bad prefix gets through
    // to the element.
    const TSymElem before = Form.CurrentSymbol()->Elems[0];
    const std::string text = "0 0 2 1";
    // Feeds the six proper prefixes, from "0" to "0 0 2 "; none of them holds four numbers.
    for (size_t n = 1; n < text.size(); ++n) {
        Form.sgElemsSetEditText(0, 1, text.substr(0, n));
        // rfind with position 0 tests for the beginning of the text, so the details after the
        // colon may vary.
        EXPECT_EQ(Info().rfind("Hibás koordináták: ", 0), 0u) << n;
        EXPECT_EQ(Form.CurrentSymbol()->Elems[0], before);
    }
    Form.sgElemsSetEditText(0, 1, text);
    EXPECT_EQ(Info(), "");
    EXPECT_EQ(Form.CurrentSymbol()->Elems[0].x2, 2);
    EXPECT_EQ(Form.CurrentSymbol()->Elems[0].y2, 1);
    // Leaving the cell with an invalid text throws it away, and the cell shows the stored
    // coordinates again.
    Form.sgElemsSetEditText(0, 1, "0 0,5 x");
    Form.sgElemsEditingDone();
    EXPECT_EQ(Form.sgElems->item(0, 1)->text().toStdString(), "0 0 2 1");
    EXPECT_FALSE(Form.SetElementText(0, "1 2"));
    EXPECT_TRUE(Form.SetElementText(0, "1 2 3 4"));
}

TEST_F(SymbolEditorTest, HeaderFields) {
    // Id "A" belongs to another symbol, so the edit is refused and the current symbol stays "B".
    Form.edId->setText("A");
    Form.HeaderChange(Form.edId);
    EXPECT_EQ(Info(), "Ilyen azonosítójú jelkulcs már van.");
    EXPECT_EQ(Form.CurrentSymbol()->id, "B");
    // Surrounding blanks are trimmed, and "a" is accepted beside the existing "A": the clash check
    // distinguishes upper and lower case.
    Form.edId->setText(" a ");
    Form.HeaderChange(Form.edId);
    EXPECT_EQ(Form.CurrentSymbol()->id, "a");
    EXPECT_EQ(Form.lbSymbols->currentItem()->text().toStdString(), "2 – Béta [a]");
    // A negative size is a legal value and is stored as typed, unlike the negative line width
    // below, which is refused and leaves 0.
    Form.edSize->setText("-3");
    Form.HeaderChange(Form.edSize);
    EXPECT_EQ(Form.CurrentSymbol()->size, -3);
    Form.edLineWidth->setText("-1");
    Form.HeaderChange(Form.edLineWidth);
    EXPECT_EQ(Info(), "Hibás vonalvastagság (0 / üres: a réteg szerinti; > 0: mm).");
    EXPECT_EQ(Form.CurrentSymbol()->lineWidth, 0);
}

TEST_F(SymbolEditorTest, MaskRulesAndMaskButton) {
    // Column 3 is the mask box. The refusal has to reach the grid too, or the box would stay
    // ticked while the element is no mask.
    Form.sgElemsCheckboxToggled(0, 3, true); // a line
    EXPECT_EQ(Info(), "Takaró elem csak kör, ív vagy poligon lehet.");
    EXPECT_FALSE(Form.CurrentSymbol()->Elems[0].mask);
    EXPECT_EQ(Form.sgElems->item(0, 3)->checkState(), Qt::Unchecked);

    // The new mask circle goes to the front, index 0, and pushes the line to index 1. It also
    // becomes the selected element.
    Form.btnAddMask->click();
    // Refers to the symbol in the working copy, so the effects of the later clicks are visible
    // through it.
    TSymbol& s = *Form.CurrentSymbol();
    ASSERT_EQ(s.Elems.size(), 2u);
    EXPECT_EQ(s.Elems[0].kind, seCircle);
    EXPECT_TRUE(s.Elems[0].mask);
    EXPECT_NEAR(s.Elems[0].r, 1.2, 1e-9);
    EXPECT_EQ(Form.SelectedElement(), 0);
    EXPECT_EQ(Form.sgElems->item(0, 4)->text().toStdString(), "(háttér)");

    // The plain circle is appended as the third element, index 2. Making it a mask must leave it
    // filled as well, both in the element and in column 2 of the grid.
    Form.btnAddCircle->click();
    Form.sgElemsCheckboxToggled(2, 3, true);
    EXPECT_TRUE(s.Elems[2].mask);
    EXPECT_TRUE(s.Elems[2].fill);
    EXPECT_EQ(Form.sgElems->item(2, 2)->checkState(), Qt::Checked);
    // Colours are stored with red in the lowest byte, so #ff8000 becomes 0x0080FF. The order of
    // the rows matters: "#ff80" has too few digits and must keep the value set by the row before
    // it, and its message is the one checked after the loop.
    const struct {
        const char* Text;
        int32_t Color;
    } colours[] = {{"#ff8000", 0x0080FF}, {"(háttér)", -1}, {"ff8000", 0x0080FF}, {"#ff80", 0x0080FF}};
    for (const auto& c : colours) {
        Form.sgElemsSetEditText(2, 4, c.Text);
        EXPECT_EQ(s.Elems[2].maskColor, c.Color) << c.Text;
    }
    EXPECT_EQ(Info(), "Hibás szín (#RRGGBB; üres: a térkép háttérszíne).");
}

// The filter finds part of a name without regard to case, accented letters included: "BÉ" finds
// "Béta". When the current symbol drops out of the list, a listed one takes its place.
TEST_F(SymbolEditorTest, Filter) {
    Form.edFilter->setText("gam");
    ASSERT_EQ(Form.lbSymbols->count(), 1);
    EXPECT_EQ(Form.CurrentSymbol()->id, "C");
    EXPECT_EQ(Form.edName->text().toStdString(), "Gamma");
    Form.edFilter->setText("BÉ");
    EXPECT_EQ(Form.CurrentSymbol()->id, "B");
    // With no match there is no current symbol, so the header fields are emptied and the element
    // group is disabled. Code that uses CurrentSymbol has to expect null here.
    Form.edFilter->setText("semmi");
    EXPECT_EQ(Form.lbSymbols->count(), 0);
    EXPECT_EQ(Form.CurrentSymbol(), nullptr);
    EXPECT_EQ(Form.edId->text().toStdString(), "");
    EXPECT_FALSE(Form.gbElems->isEnabled());
    // Selecting an id that the filter hides must bring the full list back, otherwise there would
    // be no row to select.
    Form.SelectSymbolById("A");
    EXPECT_EQ(Form.lbSymbols->count(), 3);
    EXPECT_EQ(Form.CurrentSymbol()->id, "A");
}

TEST_F(SymbolEditorTest, DraggingAHandleSnapsToTheGridStep) {
    Form.SelectElement(0);
    // Pixels per symbol unit. Symbol (x, y) lies at (c + x * s, c - y * s), because y grows upward
    // in the symbol and downward on the screen.
    const double s = Form.PreviewScale();
    const double c = Form.pbPreview->width() / 2.0;
    // The line's second end, (1, 0), sits at (c + s, c).
    Form.pbPreviewMouseDown(c + s + 2, c - 1);
    // The press was a few pixels off the handle and still has to catch it. The pointer is now at
    // (1.234, 0.468), which snaps to (1.2, 0.5). With the last argument true, the same position
    // gives the finer 1.23.
    Form.pbPreviewMouseMove(c + 1.234 * s, c - 0.468 * s, true, false);
    // Held across all the moves below, so dragging must change the element in place.
    const TSymElem& e = Form.CurrentSymbol()->Elems[0];
    EXPECT_NEAR(e.x2, 1.2, 1e-9);
    EXPECT_NEAR(e.y2, 0.5, 1e-9);
    Form.pbPreviewMouseMove(c + 1.234 * s, c - 0.468 * s, true, true);
    EXPECT_NEAR(e.x2, 1.23, 1e-9);
    // With a step of 0.25, the position 1.3 is 5.2 steps, which rounds to 5 and gives 1.25.
    Form.edGrid->setText("0.25");
    Form.pbPreviewMouseMove(c + 1.3 * s, c, true, false);
    EXPECT_NEAR(e.x2, 1.25, 1e-9);
    // Releasing the button ends the drag. The next move goes to the centre and would set x2 to 0
    // if the handle were still held.
    Form.pbPreviewMouseUp();
    Form.pbPreviewMouseMove(c, c, true, false);
    EXPECT_NEAR(e.x2, 1.25, 1e-9);
    // A click away from every handle and element selects nothing.
    Form.pbPreviewMouseDown(5, 5);
    EXPECT_EQ(Form.SelectedElement(), -1);
}

TEST_F(SymbolEditorTest, DeleteNewDuplicateAndCancel) {
    Doc.Objects.clear();
    auto p = std::make_unique<TMapPoint>();
    // The point refers to symbol B by id, which is what makes the current symbol count as used.
    // The one queued answer closes that message, and all three symbols remain.
    p->Sym = "B";
    Doc.AddObject(std::move(p));
    QueueModalAnswer(mrOK); // "A Jelkulcs használatban van, nem törlhető: "
    Form.DeleteSymbol(true);
    EXPECT_EQ(Form.Work.Items.size(), 3u);
    Form.NewSymbol();
    EXPECT_EQ(Form.CurrentSymbol()->id, "UJ");
    EXPECT_EQ(Info(), "Új jelkulcs.");
    // No answer is queued, so with false the unused new symbol has to go without a question.
    Form.DeleteSymbol(false);
    EXPECT_EQ(Form.Work.Items.size(), 3u);
    EXPECT_NE(Form.CurrentSymbol(), nullptr);
    Form.SelectSymbolById("A");
    // The copy needs an id of its own, and here it is formed from the old one: "A" gives "A_2".
    Form.DuplicateSymbol();
    EXPECT_EQ(Form.CurrentSymbol()->id, "A_2");
    // Nothing reached the map: the editor holds copies.
    EXPECT_EQ(Doc.Template->Symbols.size(), 3u);
}

TEST_F(SymbolEditorTest, ImportDialog) {
    TMapDoc empty;
    empty.Name = "Üres";
    // The function runs while the dialog is open and its return value becomes the dialog's result.
    // The cast relies on the import form being the next dialog to open.
    QueueModalAnswer([](QDialog& d) {
        auto& f = static_cast<TSymbolImportForm&>(d);
        EXPECT_EQ(f.cbMap->count(), 2);
        EXPECT_EQ(f.lstSymbols->count(), 1);
        EXPECT_EQ(f.lstSymbols->item(0)->text().toStdString(), "5 – Másik alfa [A]");
        f.lstSymbols->item(0)->setCheckState(Qt::Checked);
        f.cbMap->setCurrentIndex(1);
        EXPECT_EQ(f.lstSymbols->count(), 0);
        f.cbMap->setCurrentIndex(0);
        EXPECT_EQ(f.lstSymbols->item(0)->checkState(), Qt::Unchecked); // rebuilt
        f.lstSymbols->item(0)->setCheckState(Qt::Checked);
        f.chkReplace->setChecked(false);
        return int(mrOK);
    });
    TMapDoc* source = nullptr;
    std::vector<std::string> ids;
    // Starts as the opposite of the expected value, so the check below proves that the dialog's
    // box was read.
    bool replace = true;
    ASSERT_TRUE(RunSymbolImport(nullptr, {&Other, &empty}, source, ids, replace));
    EXPECT_EQ(source, &Other);
    EXPECT_EQ(ids, std::vector<std::string>{"A"});
    EXPECT_FALSE(replace);

    QueueModalAnswer(mrCancel);
    EXPECT_FALSE(RunSymbolImport(nullptr, {&Other}, source, ids, replace));

    QueueModalAnswer([](QDialog& d) {
        static_cast<TSymbolImportForm&>(d).lstSymbols->item(0)->setCheckState(Qt::Checked);
        return int(mrOK);
    });
    // The same dialog opened from the editor. The replace box is left as the form sets it, and the
    // editor's A takes the name of the imported one.
    Form.btnImportClick();
    EXPECT_EQ(Info(), "1 jelkulcs átvéve a(z) „Másik” térképből.");
    EXPECT_EQ(Form.Work.Items[0].symbol->name, "Másik alfa"); // replaced in place
    EXPECT_EQ(Form.CurrentSymbol()->id, "A");
}

TEST_F(SymbolEditorTest, DeleteAsksAndOnlyYesDeletes) {
    Form.SelectSymbolById("C");
    std::string question;
    // The answer is given by the button's caption, mnemonic sign included, and the text of the
    // question is stored through the pointer.
    QueueButtonAnswer("&Nem", &question);
    Form.btnDelete->click();
    EXPECT_EQ(question, "Törli a(z) „Gamma” jelkulcsot?");
    EXPECT_EQ(Form.Work.Items.size(), 3u);
    QueueModalAnswer(mrCancel); // the box closed without a button
    Form.btnDelete->click();
    EXPECT_EQ(Form.Work.Items.size(), 3u);
    EXPECT_EQ(Form.CurrentSymbol()->id, "C");
    QueueButtonAnswer("&Igen");
    Form.btnDelete->click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alfa", "Béta"}));
    ASSERT_NE(Form.CurrentSymbol(), nullptr); // the list's first row takes over
    EXPECT_EQ(Form.CurrentSymbol()->id, Form.Work.Items[static_cast<size_t>(0)].symbol->id);
}

TEST_F(SymbolEditorTest, ElementButtonsMoveAndDeleteTheSelectedElement) {
    Form.btnAddCircle->click();
    Form.btnAddPolygon->click();
    // Taken from the function that names the kinds, so the expected lists do not depend on how a
    // kind is worded.
    const std::string line = ElementKindName(seLine), circle = ElementKindName(seCircle),
                      polygon = ElementKindName(sePolygon);
    ASSERT_EQ(GridKinds(), (std::vector<std::string>{line, circle, polygon}));
    Form.SelectElement(1);
    // The rows build on each other: each expects the state its predecessor left. The selection
    // travels with a moved element, and deleting the last row selects the one before it, until -1
    // stands for none.
    const struct {
        QPushButton* Button;
        std::vector<std::string> Kinds;
        int32_t Selected;
    } steps[] = {
        {Form.btnElemUp, {circle, line, polygon}, 0},
        {Form.btnElemUp, {circle, line, polygon}, 0}, // already first
        {Form.btnElemDown, {line, circle, polygon}, 1},
        {Form.btnElemDown, {line, polygon, circle}, 2},
        {Form.btnElemDown, {line, polygon, circle}, 2}, // already last
        {Form.btnElemDelete, {line, polygon}, 1},
        {Form.btnElemDelete, {line}, 0},
        {Form.btnElemDelete, {}, -1},
        {Form.btnElemDelete, {}, -1}, // nothing selected
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // In Qt, click() on a disabled button does nothing, so the rows at either end hold whether
        // the form ignores the click or disables the button.
        steps[i].Button->click();
        EXPECT_EQ(GridKinds(), steps[i].Kinds) << i;
        EXPECT_EQ(Form.SelectedElement(), steps[i].Selected) << i;
        const TSymbol& s = *Form.CurrentSymbol();
        // Compares the symbol itself besides the grid. The sizes must agree first because the loop
        // indexes both lists.
        ASSERT_EQ(s.Elems.size(), steps[i].Kinds.size()) << i;
        for (size_t k = 0; k < s.Elems.size(); ++k)
            EXPECT_EQ(ElementKindName(s.Elems[k].kind), steps[i].Kinds[k]);
    }
}

// Inherits the three symbols and the check for unused answers, and adds a folder of its own for
// the files.
struct SymbolEditorSvgTest : SymbolEditorTest {
    TempDir Dir;
    std::string Path(const std::string& name) const { return (Dir.Path / name).string(); }
};

TEST_F(SymbolEditorSvgTest, SaveButtonWritesTheSelectedOrTheListedSymbols) {
    QueueButtonAnswer("Mégse");
    Form.btnSvgExport->click();
    EXPECT_TRUE(std::filesystem::is_empty(Dir.Path));

    // The button first asks what to save and then where, so the answers are queued in that order.
    QueueButtonAnswer("A kiválasztottat");
    QueueFileAnswer(Path("béta.svg"));
    Form.btnSvgExport->click();
    EXPECT_EQ(Info(), "Mentve: " + Path("béta.svg"));
    TSymbol read;
    bool own = false;
    std::string error;
    // Reads the file back with the importer, so id and name are checked after a full round trip.
    ASSERT_TRUE(ImportSymbolSvg(Path("béta.svg"), read, own, error)) << error;
    EXPECT_TRUE(own);
    EXPECT_EQ(read.id, "B");
    EXPECT_EQ(read.name, "Béta");

    Form.edFilter->setText("a"); // Alfa, Béta, Gamma
    const std::string folder = Path("jelek");
    std::filesystem::create_directory(folder);
    // The caption contains the number of listed symbols, so it also checks that the filter let all
    // three through.
    QueueButtonAnswer("A listában lévőket (3)");
    QueueFileAnswer(folder);
    Form.btnSvgExport->click();
    EXPECT_EQ(Info(), "3 jelkulcs mentve SVG-be: " + folder);
    // File names are code_id.svg, or just id.svg when the code is empty, as for C.
    for (const char* name : {"1_A.svg", "2_B.svg", "C.svg"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / name)) << name;

    // Files of the same names are replaced only on Yes.
    WriteAll(std::filesystem::path(folder) / "C.svg", "régi");
    std::string question;
    QueueButtonAnswer("A listában lévőket (3)");
    QueueFileAnswer(folder);
    QueueModalAnswer(mrNo);
    Form.btnSvgExport->click();
    EXPECT_EQ(ReadAll(std::filesystem::path(folder) / "C.svg"), "régi");
    QueueButtonAnswer("A listában lévőket (3)");
    QueueFileAnswer(folder);
    QueueButtonAnswer("&Igen", &question);
    Form.btnSvgExport->click();
    EXPECT_EQ(question, "A mappában már van 3 azonos nevű fájl. Felülírja?");
    EXPECT_NE(ReadAll(std::filesystem::path(folder) / "C.svg"), "régi");

    // A target that cannot be written is named in the error.
    std::filesystem::remove(std::filesystem::path(folder) / "2_B.svg");
    // A folder in the place of the target file makes writing fail. The file had to be removed
    // first because a folder cannot be created over it.
    std::filesystem::create_directory(std::filesystem::path(folder) / "2_B.svg");
    std::string shown;
    QueueButtonAnswer("A listában lévőket (3)");
    QueueFileAnswer(folder);
    // 1_A.svg and C.svg are still there, so the overwrite question comes before the error box and
    // needs its own answer.
    QueueButtonAnswer("&Igen");
    QueueButtonAnswer("OK", &shown);
    Form.btnSvgExport->click();
    EXPECT_EQ(shown.rfind("A(z) „" + folder + "/2_B.svg” fájl nem írható: ", 0), 0u) << shown;
}

TEST_F(SymbolEditorSvgTest, LoadButtonAsksOnIdClashesAndReportsBadFiles) {
    Form.Work.ExportSymbolsToFolder({"A"}, Dir.Path.string());
    const std::string own = Path("1_A.svg");
    // Renamed after the export, so the file says "Alfa" and the list "Átírt". The name then shows
    // which version a load left behind.
    Form.Work.Items[0].symbol->name = "Átírt";

    // Cancel at the question loads nothing.
    std::string question;
    // When loading, the file is chosen first and the question follows, because the clash is known
    // only from the file's contents.
    QueueFileAnswer(own);
    QueueButtonAnswer("Mégse", &question);
    Form.btnSvgImport->click();
    EXPECT_EQ(question, "1 betöltendő jelkulcs azonosítója már szerepel. Lecseréli a meglévőket (a "
                        "hivatkozások maradnak)? Nem: új azonosítóval kerülnek be.");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Átírt", "Béta", "Gamma"}));

    // No: the file comes in beside the symbol under a new id.
    QueueFileAnswer(own);
    QueueButtonAnswer("&Nem");
    Form.btnSvgImport->click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Átírt", "Béta", "Gamma", "Alfa"}));
    EXPECT_EQ(Form.CurrentSymbol()->name, "Alfa");
    EXPECT_NE(Form.CurrentSymbol()->id, "A");
    // Removes the copy just loaded, at index 3, so the next load starts again from three symbols.
    Form.Work.Delete(3);

    // Yes: the symbol of that id is replaced in place.
    QueueFileAnswer(own);
    QueueButtonAnswer("&Igen");
    Form.btnSvgImport->click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alfa", "Béta", "Gamma"}));
    EXPECT_EQ(Form.CurrentSymbol()->id, "A");
    EXPECT_EQ(Info(), "SVG betöltés: 0 új, 1 cserélt jelkulcs");

    // A file the reader refuses is listed with its reason, and the list keeps what it had.
    WriteAll(Dir.Path / "rossz.svg", "<html/>");
    std::string warning;
    QueueFileAnswer(Path("rossz.svg"));
    QueueButtonAnswer("OK", &warning);
    Form.btnSvgImport->click();
    EXPECT_EQ(warning,
              "SVG betöltés: 0 új, 0 cserélt jelkulcs.\r\nNem betölthető:\r\nrossz.svg: nem SVG fájl");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alfa", "Béta", "Gamma"}));

    // No box is queued after this file answer, so neither a question nor a warning is expected,
    // and the list must stay as it is.
    QueueFileAnswer("");
    Form.btnSvgImport->click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alfa", "Béta", "Gamma"}));
}

} // namespace
