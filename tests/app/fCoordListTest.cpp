/*
 * Drives the coordinate list window of a map and checks its rows, its exports, its clipboard
 * copies and its import. A fixture builds a map of four points in a temporary folder, opens the
 * list on it through ShowCoordList and records what the list calls back: the object to show, the
 * count of changes, the pages opened. Dialogs are answered from a queue that a test fills before
 * the click that opens them, in the order in which they will appear. The list is one shared form
 * that reads and writes the global AppSettings, so the fixture closes the form and puts the
 * settings back after each test.
 */
#include "edit/fCoordList.h"

#include "app/AppTestUtil.h"
#include "model/uClock.h"
#include "platform/uAppSettings.h"
#include "platform/uClipboard.h"
#include "render/uPrintOut.h"
#include "reports/uReportPaint.h"
#include "reports/uReportTable.h"
#include "ui/uDialogs.h"
#include "ui/uStringGrid.h"

#include "support/FailingSaves.h"
#include "support/RenderTestUtil.h"
#include "support/TestTempDir.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace fs = std::filesystem;

namespace {

// Checks the text helpers by themselves, with no form or map. The sort key lets a plain text
// comparison order whole numbers by value: padded to 20 digits, 9 comes before 10, which the bare
// texts would reverse. Other names get a Z in front, which places them after the digits.
TEST(CoordListText, SortKeysAndCsvFields) {
    EXPECT_EQ(CoordSortKey("42"), "00000000000000000042");
    EXPECT_EQ(CoordSortKey("-7"), "-00000000000000000007");
    // The smallest 64-bit integer has 19 digits, so it gets one zero after its sign. Its magnitude
    // does not fit a signed 64-bit integer, so a key made by negating the value would overflow.
    EXPECT_EQ(CoordSortKey("-9223372036854775808"), "-09223372036854775808");
    EXPECT_EQ(CoordSortKey("A1"), "ZA1");
    struct Case {
        const char* cell;
        const char* sep;
        const char* written;
    };
    // A field is quoted only where a reader would otherwise split or lose it: a;b stays bare
    // between tabs but not between semicolons. With a space as separator an empty field becomes
    // two quotes, since nothing between two spaces would be hard to see as a field, and a tab
    // inside a field is quoted too. A quote inside a field is doubled.
    const Case cases[] = {
        {"a;b", "\t", "a;b"},
        {"a;b", ";", "\"a;b\""},
        {"", " ", "\"\""},
        {"", ";", ""},
        {"a b", " ", "\"a b\""},
        {"a\tb", " ", "\"a\tb\""},
        {"say \"x\"", ",", "\"say \"\"x\"\"\""},
        {"1,5", ",", "\"1,5\""},
        {"plain", ";", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(CoordCsvField(c.cell, c.sep), c.written) << c.cell;
    // The slash, colon, star and question mark each turn into an underscore while the space stays.
    // Of the three underscores before the suffix, two come from the star and the question mark and
    // one belongs to the suffix.
    EXPECT_EQ(CoordExportFileName("Bp/XI: 12*?"), "Bp_XI_ 12___koordinatak");
    // A name of dots alone would mean the parent folder, so the dots are replaced as well.
    EXPECT_EQ(CoordExportFileName(".."), "___koordinatak");
}

// Points 10, 9, A1, 2 on layer 7 (point 9 without height, 2 with a symbol); the settings of the
// list kept for the test.
class CoordList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    // The points are added out of order, so a list in the right order shows that the form sorted
    // them. The settings are replaced by defaults before a form exists, because the form takes its
    // ticks and separator from them.
    void SetUp() override {
        SavedSettings = AppSettings.CoordList;
        AppSettings.CoordList = TSettingsCoordList{};
        map = MakeMap("Jegyzék");
        // The save dialog proposes the folder of the map's file, so this path keeps the exports
        // inside the temporary folder. The map itself is not saved there: one test expects the
        // folder to be empty.
        map->FileName = (Dir.Path / "jegyzek.velm").string();
        auto sym = std::make_unique<TSymbol>();
        sym->id = "s1";
        sym->code = "K12";
        sym->name = "Kút";
        map->Template->Symbols.push_back(std::move(sym));
        Add("10", 650010.5, 230020.25, 101.5, "", "határ; kő");
        Add("9", 650009, 230009, std::nullopt, "", "");
        Add("A1", 650001, 230001, 99.125, "AK", "");
        Add("2", 650002, 230002, 100, "BK", "")->Sym = "s1";
        // Records the address instead of starting a browser; returning true reports the opening as
        // done.
        SetUrlOpener([this](const QUrl& url) {
            Opened.push_back(url);
            return true;
        });
    }
    // The form goes first, while its map is still alive and before the settings are restored,
    // since changes made in the form are written to the settings. The opener captures the fixture,
    // so it must be removed before the fixture is destroyed.
    void TearDown() override {
        CloseCoordListFor(map.get());
        SetUrlOpener(nullptr);
        ClearModalAnswers();
        AppSettings.CoordList = SavedSettings;
    }

    // The arguments follow the list's columns, Y before X, while the point keeps the list's Y in
    // its member X and the list's X in its member Y. The map owns the point; the returned pointer
    // is good only until the object is removed or an undo makes the objects anew.
    TMapPoint* Add(const std::string& no, double y, double x, std::optional<double> z,
                   const std::string& code, const std::string& desc) {
        auto p = std::make_unique<TMapPoint>();
        p->Layer = 7;
        p->No = no;
        p->X = y;
        p->Y = x;
        // A missing height is told by HasZ alone. The 0 stored in Z must not show: the cell of
        // such a point is empty, not 0.000.
        p->HasZ = z.has_value();
        p->Z = z.value_or(0);
        p->Code = code;
        p->Desc = desc;
        return static_cast<TMapPoint*>(map->AddObject(std::move(p)));
    }

    // Shows the list on the fixture's map with callbacks that note the id of the object to show
    // and count the changes. Both capture the fixture, so the form must not outlive it.
    TCoordForm* Open() {
        ShowCoordList(
            map.get(), [this](TMapDoc*, TMapObject* o) { Shown = o->Id; }, [this](QObject*) { ++Changed; });
        return CoordListFormInstance();
    }

    // The cells of one column from top to bottom, as filtered and sorted at the moment of the
    // call.
    std::vector<std::string> Column(TCoordForm* f, int col) {
        std::vector<std::string> r;
        for (int row = 0; row < f->RowCount(); ++row) r.push_back(f->Cell(row, col));
        return r;
    }

    // Sets the tick of every column, so those not named are cleared whatever the settings held.
    // The order of cols does not matter; the form decides the order of the export.
    void Tick(TCoordForm* f, std::initializer_list<int> cols) {
        for (int c = 0; c < CoordColumnCount; ++c)
            f->cgCols->item(c)->setCheckState(
                std::find(cols.begin(), cols.end(), c) != cols.end() ? Qt::Checked : Qt::Unchecked);
    }

    // Answers the save dialog with name (in the test folder) and the filter of the 1-based index;
    // proposed receives the name the dialog was opened with.
    void AnswerSave(const std::string& name, int filter, std::string* proposed = nullptr) {
        // The handler runs later, when the dialog appears, so name and filter are copied into it.
        // The cast to a reference throws if another kind of dialog comes up, so a wrong order of
        // dialogs does not go unnoticed.
        QueueModalAnswer([this, name, filter, proposed](QDialog& d) {
            auto& dlg = dynamic_cast<QFileDialog&>(d);
            // Must be read before selectFile below replaces the proposed name.
            if (proposed && !dlg.selectedFiles().isEmpty())
                *proposed = dlg.selectedFiles().front().toStdString();
            dlg.selectNameFilter(dlg.nameFilters().at(filter - 1));
            dlg.selectFile(QString::fromStdString((Dir.Path / name).string()));
            return int(mrOK);
        });
    }

    // The next message box's text.
    void CatchMessage() {
        // Queue this after the answers to the dialogs that come before the message. Message keeps
        // its old text until the next box appears.
        QueueModalAnswer([this](QDialog& d) {
            Message = dynamic_cast<QMessageBox&>(d).text().toStdString();
            return int(mrOK);
        });
    }

    TempDir Dir;
    std::unique_ptr<TMapDoc> map;
    TSettingsCoordList SavedSettings;
    std::vector<QUrl> Opened;
    std::string Message;
    // Shown stays 0 until the list asks for an object to be shown, which is how the tests see that
    // a double click did nothing.
    int32_t Shown = 0, Changed = 0;
};

TEST_F(CoordList, ListsInTheDefaultOrderWithTheCellsOfEachColumn) {
    TCoordForm* f = Open();
    ASSERT_NE(f, nullptr);
    for (const char* name :
         {"CbFilter", "CbLayer", "CbSymbol", "CbState", "cgCols", "CbSep", "cbXFirst", "btnExport",
          "btnCopyTable", "btnCopyPicture", "btnImport", "btnRefresh", "Grid"})
        EXPECT_NE(f->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(f->windowTitle().toStdString(), "Koordináta-jegyzék – Jegyzék");
    // Numbers by value first, then names with letters. The tests below rely on these places: point
    // 10 is row 2 and A1 is row 3.
    EXPECT_EQ(Column(f, ccNo), (std::vector<std::string>{"2", "9", "10", "A1"}));
    EXPECT_EQ(Column(f, ccY)[2], "650010.500");
    EXPECT_EQ(Column(f, ccX)[2], "230020.250");
    EXPECT_EQ(Column(f, ccZ), (std::vector<std::string>{"100.000", "", "101.500", "99.125"}));
    EXPECT_EQ(Column(f, ccLayer)[0], "7 – Réteg");
    EXPECT_EQ(Column(f, ccSymbol), (std::vector<std::string>{"K12 Kút", "", "", ""}));
    // Without a baseline the state filter is off and its column hidden.
    EXPECT_FALSE(f->CbState->isEnabled());
    EXPECT_TRUE(f->Grid->isColumnHidden(ccState));
    // Entry 0 lists every point, entry 1 those with the map's one symbol and entry 2 those without
    // a symbol.
    EXPECT_EQ(f->CbSymbol->count(), 3);
    EXPECT_EQ(f->CbSymbol->itemText(1).toStdString(), "K12 Kút");
    EXPECT_EQ(f->CbSymbol->itemText(2).toStdString(), "(jelkulcs nélkül)");

    f->CbSymbol->setCurrentIndex(2);
    EXPECT_EQ(Column(f, ccNo), (std::vector<std::string>{"9", "10", "A1"}));
    f->CbSymbol->setCurrentIndex(1);
    EXPECT_EQ(Column(f, ccNo), (std::vector<std::string>{"2"}));
    f->CbSymbol->setCurrentIndex(0);
    // RowIds runs parallel to the rows, so index 3 is A1. The point is selected before the filter
    // is switched, because the switch is what makes the list look at the selection.
    map->FindById(f->RowIds[3])->SetSelected(true);
    f->CbFilter->setCurrentIndex(1);
    EXPECT_EQ(Column(f, ccNo), (std::vector<std::string>{"A1"}));
    f->GridDblClick(f->Grid); // no current row yet
    EXPECT_EQ(Shown, 0);
    f->Grid->SetCurrentDataRow(0);
    f->GridDblClick(f->Grid);
    EXPECT_EQ(Shown, f->RowIds[0]);
}

// The first sort by a column is ascending and the second descending, but a point without height
// stays last both ways. Heights compare as numbers: 99.125 comes before 100.000, which a
// comparison of the texts would reverse.
TEST_F(CoordList, SortsByAColumnWithPointsWithoutHeightLast) {
    TCoordForm* f = Open();
    f->Grid->SetCurrentDataRow(2); // point 10
    f->SortByColumn(ccZ);
    EXPECT_EQ(Column(f, ccNo), (std::vector<std::string>{"A1", "2", "10", "9"}));
    EXPECT_EQ(f->Grid->Model()->Title(ccZ), "Z ▲");
    // The current row is tied to the point, not to the row's index.
    EXPECT_EQ(f->Cell(f->Grid->CurrentDataRow(), ccNo), "10");
    f->SortByColumn(ccZ);
    EXPECT_EQ(Column(f, ccNo), (std::vector<std::string>{"10", "2", "A1", "9"}));
    EXPECT_EQ(f->Grid->Model()->Title(ccZ), "Z ▼");
    // Sorting by another column starts ascending again and takes the arrow off the old title.
    f->SortByColumn(ccNo);
    EXPECT_EQ(f->Grid->Model()->Title(ccZ), "Z");
    EXPECT_EQ(Column(f, ccNo), (std::vector<std::string>{"2", "9", "10", "A1"}));
}

// The baseline holds the four points; afterwards 9 is removed and 77 added, which gives one
// deleted and one new point to filter.
TEST_F(CoordList, StateFilterListsDeletedBaselinePointsWhoseRowsCannotBeShown) {
    map->RecordBaseline();
    map->RemoveObject(map->FindPointByNo("9"));
    Add("77", 1, 2, std::nullopt, "", "");
    TCoordForm* f = Open();
    EXPECT_TRUE(f->CbState->isEnabled());
    f->CbState->setCurrentIndex(4); // "törölt"
    EXPECT_EQ(Column(f, ccNo), (std::vector<std::string>{"9"}));
    // A deleted point has no object in the map any more, so its row carries -1 instead of an id
    // and a double click on it shows nothing.
    EXPECT_EQ(f->RowIds, TIdArray{-1});
    EXPECT_FALSE(f->Grid->isColumnHidden(ccState));
    EXPECT_EQ(Column(f, ccState), (std::vector<std::string>{"törölt"}));
    f->Grid->SetCurrentDataRow(0);
    f->GridDblClick(f->Grid);
    EXPECT_EQ(Shown, 0);
    f->CbState->setCurrentIndex(5); // "új és törölt"
    EXPECT_EQ(Column(f, ccNo), (std::vector<std::string>{"9", "77"}));
    EXPECT_EQ(Column(f, ccState), (std::vector<std::string>{"törölt", "új"}));
    // A baseline alone does not bring the state column out; it is visible only while a state
    // filter is chosen.
    f->CbState->setCurrentIndex(0);
    EXPECT_TRUE(f->Grid->isColumnHidden(ccState));
    // The state column is exported only while it is shown.
    Tick(f, {ccNo, ccState});
    EXPECT_EQ(f->ExportColumns(), std::vector<int32_t>{ccNo});
}

TEST_F(CoordList, SettingsAreReadAndWrittenBackOnEveryChange) {
    // Columns by their keys, the separator by its index (1 is the tab), and X before Y. They must
    // be set before Open, which reads them.
    AppSettings.CoordList = {"no,z", 1, true};
    TCoordForm* f = Open();
    EXPECT_EQ(f->cgCols->item(ccNo)->checkState(), Qt::Checked);
    EXPECT_EQ(f->cgCols->item(ccY)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f->Separator(), "\t");
    EXPECT_TRUE(f->cbXFirst->isChecked());
    f->cgCols->item(ccY)->setCheckState(Qt::Checked);
    // The keys are written in the order of the columns, not of the ticking: y was ticked last and
    // still stands between no and z.
    EXPECT_EQ(AppSettings.CoordList.cols, "no,y,z");
    f->CbSep->setCurrentIndex(2);
    EXPECT_EQ(AppSettings.CoordList.sep, 2);
    f->cbXFirst->setChecked(false);
    EXPECT_FALSE(AppSettings.CoordList.xFirst);
    // X before Y swaps the adjacent pair.
    Tick(f, {ccNo, ccY, ccX});
    EXPECT_EQ(f->ExportColumns(), (std::vector<int32_t>{ccNo, ccY, ccX}));
    f->cbXFirst->setChecked(true);
    EXPECT_EQ(f->ExportColumns(), (std::vector<int32_t>{ccNo, ccX, ccY}));
    // The swap touches the export only. The stored keys keep the order of the columns, so they can
    // be read back whatever the X first box says.
    EXPECT_EQ(AppSettings.CoordList.cols, "no,y,x");
}

// Lets an independent reader judge the quoting: whatever the separator, the cells read back must
// equal the cells shown. The description of point 10 holds both a semicolon and a space, so it
// needs quotes under two of the separators.
TEST_F(CoordList, DelimitedExportReadsBackThroughPythonsCsvModule) {
    if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    TCoordForm* f = Open();
    Tick(f, {ccNo, ccY, ccX, ccZ, ccCode, ccDesc});
    // Opening with newline='' leaves the line ends to the csv module, as it requires. The rows
    // come back as JSON, so their cells can be compared without parsing delimited text a second
    // time.
    const char* const script = "import csv, json, sys\n"
                               "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                               "    rows = list(csv.reader(f, delimiter=sys.argv[2]))\n"
                               "json.dump(rows, sys.stdout)\n";
    for (int sep = 0; sep < 4; ++sep) {
        f->CbSep->setCurrentIndex(sep);
        const std::string file = "lista" + std::to_string(sep) + ".csv";
        AnswerSave(file, 1);
        f->btnExportClick(f->btnExport);
        const fs::path out = Dir.Path / "rows.json";
        ASSERT_TRUE(
            RunTool({"python3", "-c", script, (Dir.Path / file).string(), f->Separator()}, out.string()));
        const nlohmann::json rows = nlohmann::json::parse(ReadAll(out));
        // Four points and four rows: the file has no heading row.
        ASSERT_EQ(rows.size(), 4u) << sep;
        // c counts both the exported fields and the columns of the list, so the six ticked columns
        // have to be the first six, in their order.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c) {
                std::string expected = f->Cell(r, c);
                // Python reads the space separator's "" as an empty cell, as it was.
                EXPECT_EQ(rows[r][c].get<std::string>(), expected)
                    << "sep " << sep << " row " << r << " col " << c;
            }
    }
    // Only a page is opened after the export; delimited text is just written.
    EXPECT_TRUE(Opened.empty());
    const std::string text = ReadAll(Dir.Path / "lista0.csv");
    EXPECT_EQ(text.substr(0, 3), "2;6"); // no byte order mark, no heading
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(CoordList, HtmlExportGetsItsExtensionPassesXmllintAndOpens) {
    // The page prints the day it was made, so the clock is held still to give a known text.
    const TPinnedClock clock({2026, 3, 4, 10, 0, 0, 0});
    // The name holds characters that must be replaced in a file name and others that must be
    // escaped in HTML, so one export checks both.
    map->Name = "Bp/XI: <próba>";
    TCoordForm* f = Open();
    Tick(f, {ccNo, ccY, ccX, ccDesc});
    f->CbLayer->setCurrentIndex(1);
    std::string proposed;
    // The name has no extension, so the chosen filter supplies it: the third gives .html and,
    // further down, the second gives .txt.
    AnswerSave("lap", 3, &proposed);
    f->btnExportClick(f->btnExport);
    EXPECT_EQ(fs::path(proposed).filename().string(), "Bp_XI_ _próba__koordinatak");
    EXPECT_EQ(fs::path(proposed).parent_path(), Dir.Path);
    const fs::path file = Dir.Path / "lap.html";
    ASSERT_TRUE(fs::exists(file));
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], QUrl::fromLocalFile(QString::fromStdString(file.string())));
    const std::string html = ReadAll(file);
    EXPECT_NE(html.find("<title>Koordináta-jegyzék – Bp/XI: &lt;próba&gt;</title>"), std::string::npos);
    // The layer filter set above appears in the page's head, so a reader can tell a filtered list
    // from a whole one.
    EXPECT_NE(html.find("Készült: 2026.03.04.<br>Pontok száma: 4<br>Szűrés: réteg: 7 – Réteg</p>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><th>Pontszám</th><th>Y [m]</th><th>X [m]</th><th>Leírás</th></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>10</td><td class=\"n\">650010.500</td><td class=\"n\">230020.250</td><td>határ; "
                        "kő</td>"),
              std::string::npos);
    // Unlike python3 above, a missing xmllint fails the test instead of skipping it.
    ASSERT_TRUE(HaveTool("xmllint")) << "the setup script installs libxml2-utils";
    EXPECT_TRUE(RunTool({"xmllint", "--html", "--noout", file.string()}));
    // A name with another extension is written as it is, as delimited text.
    AnswerSave("lap.txt", 3);
    f->btnExportClick(f->btnExport);
    EXPECT_EQ(ReadAll(Dir.Path / "lap.txt").substr(0, 2), "2;");
    AnswerSave("lap2", 2);
    f->btnExportClick(f->btnExport);
    EXPECT_TRUE(fs::exists(Dir.Path / "lap2.txt"));
}

// The file export without the dialog: the extension, in any case, picks the HTML page; anything
// else is the delimited text with the chosen separator.
TEST_F(CoordList, ExportToFileWritesThePageOrTheTextByTheExtension) {
    TCoordForm* f = Open();
    Tick(f, {ccNo, ccY, ccX});
    f->CbSep->setCurrentIndex(1); // tabulátor
    struct Case {
        const char* name;
        bool html;
    };
    for (const Case c : {Case{"lista.html", true}, Case{"LISTA.HTM", true}, Case{"lista.csv", false},
                         Case{"lista", false}}) {
        const fs::path file = Dir.Path / c.name;
        // The return value tells the caller whether a page was written.
        EXPECT_EQ(f->ExportToFile(file.string()), c.html) << c.name;
        const std::string text = ReadAll(file);
        if (c.html) {
            EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u) << c.name;
            EXPECT_NE(text.find("<tr><th>Pontszám</th><th>Y [m]</th><th>X [m]</th></tr>"), std::string::npos);
        } else {
            EXPECT_EQ(text, "2\t650002.000\t230002.000\r\n9\t650009.000\t230009.000\r\n"
                            "10\t650010.500\t230020.250\r\nA1\t650001.000\t230001.000\r\n")
                << c.name;
        }
    }
    // Opening the page belongs to the export button; ExportToFile leaves it to its caller.
    EXPECT_TRUE(Opened.empty());
    // A folder that is not there: the error reaches the caller and no file appears.
    EXPECT_THROW(f->ExportToFile((Dir.Path / "nincs" / "lista.csv").string()), std::exception);
    EXPECT_FALSE(fs::exists(Dir.Path / "nincs"));
}

TEST_F(CoordList, TheColumnChooserCarriesItsCaptionInANamedLabel) {
    TCoordForm* f = Open();
    auto* label = f->findChild<QLabel*>("lblCols");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "Exportált oszlopok");
    EXPECT_EQ(label->buddy(), f->cgCols);
}

TEST_F(CoordList, WithoutColumnsNothingIsWrittenOrCopied) {
    TCoordForm* f = Open();
    Tick(f, {});
    // With no column ticked, the text has no empty lines and the table not even a heading row.
    EXPECT_EQ(f->BuildDelimitedText(), "");
    EXPECT_EQ(ReportRowCount(*f->BuildReportTable()), 0);
    for (QPushButton* b : {f->btnExport, f->btnCopyTable, f->btnCopyPicture}) {
        CatchMessage();
        b->click();
        EXPECT_EQ(Message, "Jelöljön ki legalább egy exportálandó oszlopot.");
        // No answer left over means that the message box really came up. As it was the only answer
        // queued, the export did not ask for a file name first.
        EXPECT_EQ(PendingModalAnswers(), 0);
    }
    EXPECT_TRUE(fs::is_empty(Dir.Path));
}

TEST_F(CoordList, CopyButtonsPutTheListOnTheClipboardOrSayItIsBusy) {
    TCoordForm* f = Open();
    Tick(f, {ccNo, ccY});
    f->btnCopyTable->click();
    const std::string text = ReadClipboardFormatBytes("text/plain");
    // Takes the first two lines, by looking for the second line end from just behind the first.
    // Unlike the exported file, the copied text begins with the headings.
    EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n") + 2)),
              "Pontszám\tY [m]\r\n2\t" + Column(f, ccY)[0]);
    EXPECT_NE(ReadClipboardFormatBytes("Rich Text Format").find("\\cellx"), std::string::npos);
    EXPECT_NE(ReadClipboardFormatBytes("text/html").find("<th nowrap"), std::string::npos);
    f->btnCopyPicture->click();
    EXPECT_NE(ReadClipboardFormatBytes(ClipFormatSvg).find("Pontszám"), std::string::npos);
    EXPECT_FALSE(ReadClipboardFormatBytes(ClipFormatEmf).empty());

    // A global switch that makes the clipboard refuse the copies. It has to be cleared again, both
    // for the reading below and for the tests that follow.
    ClipboardBlocked = true;
    for (QPushButton* b : {f->btnCopyTable, f->btnCopyPicture}) {
        CatchMessage();
        b->click();
        EXPECT_EQ(Message, "A vágólap foglalt (egy másik program használja). Próbálja újra.");
    }
    ClipboardBlocked = false;
    EXPECT_FALSE(ReadClipboardFormatBytes(ClipFormatEmf).empty()); // the picture stayed
}

TEST_F(CoordList, CopiesWaitWithTheWaitCursorAndAPictureTooLargeToUseIsRefused) {
    TCoordForm* f = Open();
    Tick(f, {ccNo, ccY});
    std::vector<int> cursors; // the cursor shown when the clipboard took the copy
    // The slot runs inside the copy, at the moment the clipboard changes, so it sees the cursor
    // the user sees then; -1 stands for no override cursor. It refers to the local vector, so it
    // is disconnected before the test ends.
    const QMetaObject::Connection taken =
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [&] {
            cursors.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1);
        });
    f->btnCopyTable->click();
    f->btnCopyPicture->click();
    EXPECT_EQ(cursors, (std::vector<int>{Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // As many points as a picture may have rows, on top of the four already there, so the list is
    // over the limit whatever its value.
    for (int i = 0; i < ReportPictureMaxRows; ++i)
        Add(IntToStr(1000 + i), 650000 + i, 230000, std::nullopt, "", "");
    f->RefreshList();
    // A known text on the clipboard shows afterwards that the refused copy did not replace it.
    ASSERT_TRUE(ClipboardSetTextVerified("régi"));
    // Putting that text on the clipboard may itself have been recorded, so the record is emptied
    // first.
    cursors.clear();
    CatchMessage();
    f->btnCopyPicture->click();
    // The count in the message is one more than the points, for the row of headings.
    EXPECT_EQ(Message, ReportPictureTooLargeText(f->RowCount() + 1));
    std::string clip;
    ClipboardGetTextRetry(clip);
    EXPECT_EQ(clip, "régi");
    EXPECT_TRUE(cursors.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QObject::disconnect(taken);
}

TEST_F(CoordList, FailedExportsAndImportsSayWhyAndLoseNothing) {
    TCoordForm* f = Open();
    // A folder under the chosen name cannot be replaced by a file, so this export fails at its
    // target. It must leave the folder standing.
    fs::create_directory(Dir.Path / "mappa.csv");
    AnswerSave("mappa.csv", 1);
    CatchMessage();
    f->btnExportClick(f->btnExport);
    EXPECT_EQ(Message.rfind("Export hiba: ", 0), 0u) << Message;
    EXPECT_TRUE(fs::is_directory(Dir.Path / "mappa.csv"));

    WriteAll(Dir.Path / "regi.csv", "régi tartalom");
    {
        // In force until the end of the block only, so that the next export fails for its own
        // reason.
        const TempCreationFails fails;
        AnswerSave("regi.csv", 1);
        CatchMessage();
        f->btnExportClick(f->btnExport);
    }
    EXPECT_EQ(Message.rfind("Export hiba: ", 0), 0u) << Message;
    EXPECT_EQ(ReadAll(Dir.Path / "regi.csv"), "régi tartalom");
    // Renaming a new file over a read-only one needs just the folder's write permission on POSIX
    // systems, so the export has to respect the permission of the file itself.
    fs::permissions(Dir.Path / "regi.csv", fs::perms::owner_read);
    AnswerSave("regi.csv", 1);
    CatchMessage();
    f->btnExportClick(f->btnExport);
    EXPECT_EQ(Message.rfind("Export hiba: ", 0), 0u) << Message;
    EXPECT_EQ(ReadAll(Dir.Path / "regi.csv"), "régi tartalom");

    // Taken before the import: a failed one must change neither the map's content nor its undo
    // history, and must not report a change.
    const uint64_t content = map->ContentHash();
    const size_t steps = map->UndoStack.size();
    QueueModalAnswer([this](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(QString::fromStdString((Dir.Path / "nincs.csv").string()));
        return int(mrOK);
    });
    CatchMessage();
    f->btnImportClick(f->btnImport);
    EXPECT_EQ(Message.rfind("Import hiba: ", 0), 0u) << Message;
    EXPECT_EQ(map->ContentHash(), content);
    EXPECT_EQ(map->UndoStack.size(), steps);
    EXPECT_EQ(Changed, 0);
}

TEST_F(CoordList, ImportAddsPointsAndReports) {
    TCoordForm* f = Open();
    // One line with a height, one without and one that is no point: two points added, one line
    // skipped.
    WriteAll(Dir.Path / "uj.csv", "500;650500;230500;12.5\r\n501;650501;230501\r\nrossz\r\n");
    QueueModalAnswer([this](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(QString::fromStdString((Dir.Path / "uj.csv").string()));
        return int(mrOK);
    });
    // Answers are used in the order queued: the file, the import's own dialog, then the report.
    QueueModalAnswer(mrOK); // the import dialog as it opens
    CatchMessage();
    f->btnImportClick(f->btnImport);
    EXPECT_EQ(Message, "Új pont: 2, frissített: 0, kihagyott sor: 1");
    EXPECT_EQ(Changed, 1);
    EXPECT_EQ(f->RowCount(), 6);
    // Cancelled at the file: nothing.
    QueueModalAnswer(mrCancel);
    f->btnImportClick(f->btnImport);
    EXPECT_EQ(Changed, 1);
}

// The same form serves one map after another: showing it on a second map rebinds it and clears the
// filters. Closing for a map acts only when the form is bound to that map, so the first close here
// leaves it open and the last one destroys it.
TEST_F(CoordList, RebindsResetsFiltersAndClosesWithItsMap) {
    TCoordForm* f = Open();
    f->CbFilter->setCurrentIndex(1);
    auto other = MakeMap("Másik");
    ShowCoordList(other.get(), nullptr, nullptr);
    EXPECT_EQ(CoordListFormInstance(), f);
    EXPECT_EQ(f->CbFilter->currentIndex(), 0);
    EXPECT_EQ(f->RowCount(), 0);
    CloseCoordListFor(map.get());
    EXPECT_EQ(CoordListFormInstance(), f);
    ShowCoordList(map.get(), nullptr, nullptr);
    Add("3", 1, 1, std::nullopt, "", "");
    RefreshCoordList();
    EXPECT_EQ(f->RowCount(), 5);
    CloseCoordListFor(map.get());
    EXPECT_EQ(CoordListFormInstance(), nullptr);
}

// A change of the map reaches the rows of the points it changed; what the list then shows is what
// building it anew shows, and it was not built anew.
TEST_F(CoordList, AChangeOfTheMapReachesOnlyTheRowsOfThePointsItChanged) {
    TCoordForm* f = Open();
    // A picture of the whole list, with ids and the cells of every column, so two states can be
    // compared at once.
    const auto rows = [f] {
        std::vector<std::string> r;
        for (int row = 0; row < f->RowCount(); ++row) {
            std::string line = IntToStr(f->RowIds[static_cast<size_t>(row)]);
            for (int c = 0; c < CoordColumnCount; ++c) line += "|" + f->Cell(row, c);
            r.push_back(line);
        }
        return r;
    };
    // Looks the point up anew at each use, because an undo makes new objects and a kept pointer
    // would then dangle.
    const auto point = [this](const std::string& no) { return map->FindPointByNo(no); };
    struct Step {
        const char* Name;
        std::function<void()> Change;
        std::vector<std::string> Numbers; // the list afterwards
        bool Rewritten;                   // a row kept told the view it shows other values
    };
    int32_t second = 0;
    // The steps build on one another and must stay in this order: the undo step removes the second
    // point 2 by the id that an earlier step stored.
    const Step steps[] = {
        {"a point moved", [&] { point("10")->X += 1; }, {"2", "9", "10", "A1"}, true},
        {"a point renumbered", [&] { point("9")->No = "11"; }, {"2", "10", "11", "A1"}, true},
        {"a second point 2, after the first in the map",
         [&] { second = Add("2", 5, 5, 1, "", "")->Id; },
         {"2", "2", "10", "11", "A1"},
         false},
        {"a point deleted", [&] { map->RemoveObject(point("A1")); }, {"2", "2", "10", "11"}, false},
        {"a text written",
         [&] { map->AddObject(std::make_unique<TTextEnt>()); },
         {"2", "2", "10", "11"},
         false},
        {"undone, every object made anew",
         [&] {
             map->PushUndo("Törlés", false);
             map->RemoveObject(map->FindById(second));
             map->Undo();
         },
         {"2", "2", "10", "11"},
         false},
        {"the template's layer renamed",
         [&] { map->Template->LayerByNo(7)->name = "Pontok"; },
         {"2", "2", "10", "11"},
         true},
    };
    // Point 10 must stay current through its id while its row changes: renumbering 9 to 11 moves
    // it from row 2 to row 1.
    f->Grid->SetCurrentDataRow(2); // point 10
    const int32_t current = f->RowIds[2];
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        // Read anew for each step, because the RefreshList at the end of the step before raised
        // the count.
        const int32_t rebuilds = f->Rebuilds;
        QSignalSpy resets(f->Grid->Model(), &QAbstractItemModel::modelReset);
        QSignalSpy rewrites(f->Grid->Model(), &QAbstractItemModel::dataChanged);
        s.Change();
        RefreshCoordList();
        EXPECT_EQ(f->Rebuilds, rebuilds);
        EXPECT_EQ(resets.count(), 0);
        // Rows that come or go do not count as rewritten; only a kept row whose values differ
        // does. Undone objects with equal values therefore give no signal.
        EXPECT_EQ(rewrites.count() > 0, s.Rewritten);
        EXPECT_EQ(Column(f, ccNo), s.Numbers);
        EXPECT_EQ(f->RowIds[static_cast<size_t>(f->Grid->CurrentDataRow())], current);
        const std::vector<std::string> followed = rows();
        // Builds the whole list again and compares: following the changes must end in the same
        // rows as starting over.
        f->RefreshList();
        EXPECT_EQ(rows(), followed);
        // Puts the current row back on point 10 after the rebuild, as the next step's check
        // expects.
        f->Grid->SetCurrentDataRow(
            static_cast<int>(std::find(f->RowIds.begin(), f->RowIds.end(), current) - f->RowIds.begin()));
    }
    EXPECT_EQ(Column(f, ccLayer)[0], "7 – Pontok");
    EXPECT_EQ(f->RowIds[1], second);

    // Sorted by a column, a row whose sorted cell changed finds its place.
    f->SortByColumn(ccZ);
    EXPECT_EQ(Column(f, ccNo), (std::vector<std::string>{"2", "2", "10", "11"}));
    int32_t rebuilds = f->Rebuilds;
    // Point 11 was last for want of a height. With 0.5 it goes before the second point 2 (1), the
    // first (100) and point 10 (101.5), without a rebuild.
    point("11")->HasZ = true;
    point("11")->Z = 0.5;
    RefreshCoordList();
    EXPECT_EQ(Column(f, ccNo), (std::vector<std::string>{"11", "2", "2", "10"}));
    EXPECT_EQ(f->Rebuilds, rebuilds);

    // Another filter, the decimals, a state filter: the list is built anew.
    f->CbLayer->setCurrentIndex(1);
    // Raising the expected count by one asks for exactly one rebuild, not just for some.
    EXPECT_EQ(f->Rebuilds, ++rebuilds);
    const int32_t decimals = AppSettings.Format.decimals;
    AppSettings.Format.decimals = 1;
    RefreshCoordList();
    // Put back before the check, so the cell must hold the text made at the refresh. The last row
    // by height is point 10, whose coordinate an earlier step moved from 650010.5 to 650011.5.
    AppSettings.Format.decimals = decimals;
    EXPECT_EQ(f->Rebuilds, ++rebuilds);
    EXPECT_EQ(Column(f, ccY).back(), "650011.5");
    map->RecordBaseline();
    RefreshCoordList();
    f->CbState->setCurrentIndex(3); // "változatlan"
    // Read after the filter was chosen, so that only the next refresh counts. With a state filter
    // on, a refresh builds the list anew even when no point changed.
    rebuilds = f->Rebuilds;
    RefreshCoordList();
    EXPECT_EQ(f->Rebuilds, rebuilds + 1);
}

} // namespace
