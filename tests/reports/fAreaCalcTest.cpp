/*
 * Works the area calculation and statistics windows through their own widgets: a map is built,
 * Prepare reads it, buttons are clicked, and the grid, labels, clipboard and files are compared
 * with the expected text. A modal dialog would hold up the click that opens it, so its answer is
 * queued before the click, in the order in which the dialogs will appear. The fixture's TearDown
 * checks that each queued answer was used. The answers, the clipboard and ClipboardBlocked are
 * shared by the whole process, so the fixture resets the answers and the flag between tests.
 */
#include "reports/fAreaCalc.h"

#include "platform/uClipboard.h"
#include "platform/uErrorLog.h"
#include "render/uPrintOut.h"
#include "reports/fStats.h"
#include "reports/uReportPaint.h"
#include "support/CadastreMap.h"
#include "support/FailingAllocation.h"
#include "support/FailingSaves.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"
#include "ui/uDialogs.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ReportWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // Drops answers that an earlier test may have left queued, as they would be given to this
        // test's first dialog.
        ClearModalAnswers();
        // The save dialog starts in the map's folder, so the map is given a name in the temporary
        // one.
        Doc.FileName = (Dir.Path / "terkep.velm").string();
        M.Parcel("2", "G2", {0, 0, 40, 25});
        // Added last, so this parcel's polygon is Doc.Objects.back(), which the tests use to
        // select it.
        M.Parcel("10", "G10", {100, 0, 40, 25});
    }
    void TearDown() override {
        // An answer still waiting means that a dialog the test expected never opened.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        ClipboardBlocked = false;
    }

    // The next message box's text.
    void CatchMessage() {
        // The cast to a reference throws if another kind of dialog comes up, so a wrong dialog
        // can't pass for a message. Message keeps its text until the next box or until a test
        // clears it.
        QueueModalAnswer([this](QDialog& d) {
            Message = dynamic_cast<QMessageBox&>(d).text().toStdString();
            return int(mrOK);
        });
    }
    // Answers the save dialog with a name in the test folder and the filter of the 1-based index.
    void AnswerSave(const std::string& name, int filter, std::string* folder = nullptr) {
        // The answer runs later, inside the click, so the name and filter are captured by value.
        // Of folder only the pointer is copied: the string it points to must outlive the click.
        QueueModalAnswer([=, this](QDialog& d) {
            auto& dlg = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(dlg.objectName().toStdString(), "dlgSave");
            // The four filters are, in order, RTF, HTML, CSV and SVG.
            EXPECT_EQ(dlg.nameFilters().size(), 4);
            if (folder) *folder = dlg.directory().absolutePath().toStdString();
            dlg.selectNameFilter(dlg.nameFilters().at(filter - 1));
            dlg.selectFile(QString::fromStdString((Dir.Path / name).string()));
            return int(mrOK);
        });
    }
    std::string Cell(QTableWidget* g, int r, int c) {
        const QTableWidgetItem* item = g->item(r, c);
        return item ? item->text().toStdString() : std::string("<none>");
    }
    std::string Cell(TReportGrid* g, int r, int c) {
        return r < g->rowCount() && c < g->columnCount() ? g->CellText(r, c) : std::string("<none>");
    }
    // Reads the look through the model's roles, where a view gets its fonts and alignment from.
    static QVariant Look(TReportGrid* g, int r, int c, int role) {
        return g->model()->index(r, c).data(role);
    }

    TempDir Dir;
    TMapDoc Doc;
    // Built from Doc, so it must stay declared after it: members are initialised in the order of
    // declaration.
    TCadastreMap M{Doc};
    std::string Message;
};

} // namespace

TEST_F(ReportWindows, SelectedPolygonsOpenInTheirModeWithTheTableInTheGrid) {
    Doc.Objects.back()->Selected = true; // parcel 10
    TAreaCalcForm f;
    for (const char* name : {"lblScope", "cbScope", "lblWarn", "gridCalc", "btnCopyTable", "btnCopyPicture",
                             "btnSave", "btnRefresh", "btnClose", "btnOK"})
        EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
    // With something selected the window opens in mode 1, the selected polygons; without a
    // selection it opens in mode 0, the change area.
    f.Prepare(&Doc);
    EXPECT_EQ(f.cbScope->currentIndex(), 1);
    EXPECT_EQ(f.cbScope->currentText().toStdString(), "A kijelölt poligonok");
    EXPECT_EQ(f.windowTitle().toStdString(), "Területszámítás – 1 objektum");
    EXPECT_TRUE(f.lblWarn->text().isEmpty());
    TReportGrid* g = f.gridCalc;
    EXPECT_EQ(g->columnCount(), 6);
    EXPECT_EQ(Cell(g, 0, 0), "1. Földrészlet");
    // The title takes one cell spanning all six columns.
    EXPECT_EQ(g->columnSpan(0, 0), 6);
    EXPECT_TRUE(Look(g, 1, 0, Qt::FontRole).value<QFont>().bold());  // heading row
    EXPECT_FALSE(Look(g, 2, 0, Qt::FontRole).value<QFont>().bold()); // data row
    EXPECT_EQ(Cell(g, 2, 0), "G10");
    EXPECT_EQ(Look(g, 5, 1, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(Cell(g, 9, 1), ""); // covered by the label
    // The first column must hold the title's text in the title's own font, with 16 pixels to
    // spare.
    EXPECT_GE(g->columnWidth(0),
              QFontMetrics(Look(g, 0, 0, Qt::FontRole).value<QFont>()).horizontalAdvance("1. Földrészlet") +
                  16);

    // Changing the mode recomputes at once; the change area is missing.
    f.cbScope->setCurrentIndex(0);
    EXPECT_EQ(f.windowTitle().toStdString(), "Területszámítás – 0 objektum");
    EXPECT_EQ(f.lblWarn->text().toStdString(),
              "A térképnek nincs változási területe: jelölje ki az objektumokat.");
    // Four parcels are listed, but G404 is never drawn and G3 is added only on the next line, so 3
    // of 4 are found.
    M.ChangeArea("G2 G3 G10 G404");
    TPolyEnt* thin = M.Parcel("3", "G3", {200, 0, 3, 4});
    // Cut down to two points, the ring no longer encloses an area; the parcel still counts as an
    // object but brings the second warning.
    thin->Rings[0].resize(2);
    f.btnRefresh->click();
    EXPECT_EQ(f.windowTitle().toStdString(), "Területszámítás – 3 objektum");
    // Both warnings stand on one line in the label, two spaces apart; the tooltip has them on
    // separate lines.
    EXPECT_EQ(f.lblWarn->text().toStdString(), "Az adatszolgáltatás 4 földrészletéből 3 van a térképen.  1 "
                                               "gyűrűnek háromnál kevesebb töréspontja van.");
    EXPECT_EQ(f.lblWarn->toolTip().toStdString(), "Az adatszolgáltatás 4 földrészletéből 3 van a "
                                                  "térképen.\n1 gyűrűnek háromnál kevesebb töréspontja van.");
}

TEST_F(ReportWindows, WithoutSelectionTheChangeAreaModeWarns) {
    TAreaCalcForm f;
    f.Prepare(&Doc);
    EXPECT_EQ(f.cbScope->currentIndex(), 0);
    EXPECT_EQ(f.lblWarn->text().toStdString(),
              "A térképnek nincs változási területe: jelölje ki az objektumokat.");
    // The table is not left empty: a summary title and one more row remain.
    EXPECT_EQ(f.gridCalc->rowCount(), 2);
    EXPECT_EQ(Cell(f.gridCalc, 0, 0), "Összesítés");
}

TEST_F(ReportWindows, EnterPressesTheFocusedButtonElseTheDefaultOne) {
    TAreaCalcForm f;
    f.Prepare(&Doc);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, TestWaitMs));
    // Key presses depend on the focus, and the focus on an active window, so the test waits for
    // both states before it sends any.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, TestWaitMs));
    // Set after Prepare, so the new count in the title can come only from Return pressing the
    // refresh button.
    M.ChangeArea("G2 G10");
    f.btnRefresh->setFocus();
    QTest::keyClick(f.btnRefresh, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle().toStdString(), "Területszámítás – 2 objektum");
    // Anywhere else Enter presses "Bezárás", the window's default button.
    f.cbScope->setFocus();
    QTest::keyClick(f.cbScope, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ReportWindows, CopyAndSaveDoNothingBeforeTheFirstTable) {
    // A marker text: if any of the three buttons wrote to the clipboard, it would be gone.
    QGuiApplication::clipboard()->setText("marad");
    TAreaCalcForm f;
    f.btnCopyTable->click();
    f.btnCopyPicture->click();
    f.btnSave->click(); // no dialog: nothing is queued for one
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "marad");
    EXPECT_TRUE(fs::is_empty(Dir.Path));
}

TEST_F(ReportWindows, CopiesPutTheTableOrThePictureOnTheClipboard) {
    M.ChangeArea("G2");
    TAreaCalcForm f;
    f.Prepare(&Doc);
    // Taken from the table the window holds, so the copy is compared with what is on show.
    const std::string text = ReportTableToText(*f.CurrentTable());
    f.btnCopyTable->click();
    EXPECT_EQ(ReadClipboardFormatBytes("text/plain"), text);
    EXPECT_EQ(ReadClipboardFormatBytes("text/html"), ReportTableToHtml(*f.CurrentTable()));
    // For the RTF and this HTML format only their presence is checked, not their bytes.
    EXPECT_FALSE(ReadClipboardFormatBytes(ClipFormatRtf).empty());
    EXPECT_FALSE(ReadClipboardFormatBytes(ClipFormatHtml).empty());
    f.btnCopyPicture->click();
    EXPECT_EQ(ReadClipboardFormatBytes(ClipFormatSvg), ReportToSvgText(*f.CurrentTable()));
    EXPECT_FALSE(ReadClipboardFormatBytes(ClipFormatEmf).empty());

    // From here on the clipboard counts as taken by another program, and the copy must end in a
    // message.
    ClipboardBlocked = true;
    CatchMessage();
    f.btnCopyTable->click();
    EXPECT_EQ(Message, "A vágólap foglalt (egy másik program használja). Próbálja újra.");
}

TEST_F(ReportWindows, SaveAddsTheFiltersExtensionAndKeepsAnOldFileOnFailure) {
    M.ChangeArea("G2");
    TAreaCalcForm f;
    f.Prepare(&Doc);
    std::string folder;
    // The name has no extension, so the third filter has to add .csv. The answer also reports the
    // folder in which the dialog opened.
    AnswerSave("lista", 3, &folder);
    f.btnSave->click();
    EXPECT_EQ(fs::path(folder), Dir.Path);
    // The CSV file begins with the UTF-8 byte order mark, which ReportTableToCsv does not add
    // itself.
    EXPECT_EQ(ReadAll(Dir.Path / "lista.csv"), "\xEF\xBB\xBF" + ReportTableToCsv(*f.CurrentTable()));
    // An extension typed by the user stays, while the content follows the filter: lista.txt holds
    // HTML.
    AnswerSave("lista.txt", 2);
    f.btnSave->click();
    EXPECT_EQ(ReadAll(Dir.Path / "lista.txt"), ReportTableToHtmlDocument(*f.CurrentTable()));
    AnswerSave("alap", 1);
    f.btnSave->click();
    EXPECT_TRUE(fs::exists(Dir.Path / "alap.rtf"));
    AnswerSave("kep", 4);
    f.btnSave->click();
    EXPECT_TRUE(fs::exists(Dir.Path / "kep.svg"));

    WriteAll(Dir.Path / "regi.rtf", "régi");
    {
        // While this guard lives no temporary file can be created, so the save fails before it
        // touches the old file. The two answers are queued in the order of their dialogs: the file
        // name first, then the error message.
        const TempCreationFails fails;
        AnswerSave("regi.rtf", 1);
        CatchMessage();
        f.btnSave->click();
    }
    EXPECT_FALSE(Message.empty());
    EXPECT_EQ(ReadAll(Dir.Path / "regi.rtf"), "régi");
}

namespace {
// Hears every event of the application while it lives.
class TEventWatcher : public QObject {
public:
    explicit TEventWatcher(std::function<void(QObject*, QEvent*)> heard) : Heard(std::move(heard)) {
        // A filter on the application object sees events before their receivers do, so the watcher
        // can catch a dialog that exists only during a click.
        qApp->installEventFilter(this);
    }
    ~TEventWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        Heard(o, e);
        // False lets each event go on to its receiver; true would swallow it.
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> Heard;
};

// A map of many parcels, all selected: its report's outputs are larger than the block a save
// holds in memory.
void AddSelectedParcels(TCadastreMap& m, TMapDoc& doc, int32_t count) {
    // Forty parcels to a row, 30 m apart with rows 50 m apart: number 40 starts the second row at
    // (650000, 230050). At 24.5 by 40.25 m they never overlap. Every third one gets a divided
    // number, "100/2" and then "101", "102", "103/2".
    for (int32_t i = 0; i < count; ++i)
        m.Parcel(std::to_string(100 + i) + (i % 3 ? "" : "/2"), "P" + std::to_string(i),
                 {650000.0 + (i % 40) * 30, 230000.0 + (i / 40) * 50, 24.5, 40.25});
    // The corner points and whatever the map held before are selected as well.
    for (const auto& o : doc.Objects) o->Selected = true;
}

// The files of a folder with their sizes.
std::vector<std::pair<std::string, uintmax_t>> FolderFiles(const fs::path& folder) {
    std::vector<std::pair<std::string, uintmax_t>> files;
    for (const auto& e : fs::directory_iterator(folder))
        files.emplace_back(e.path().filename(), e.file_size());
    // A directory is listed in no fixed order, so the list is sorted to be comparable.
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

TEST_F(ReportWindows, SavesWriteTheOutputsBytesAndShowTheirProgress) {
    AddSelectedParcels(M, Doc, 300);
    TAreaCalcForm f;
    f.Prepare(&Doc);
    const TReportTable& t = *f.CurrentTable();
    f.SaveProgressDelayMs = 0; // as a long save shows it, at once
    // The expected bytes are made before any save, from the same table.
    const struct {
        const char* Name;
        int Filter;
        std::string Bytes;
    } cases[] = {{"lista.rtf", 1, ReportToRtf(t, false)},
                 {"lista.html", 2, ReportTableToHtmlDocument(t)},
                 {"lista.csv", 3, "\xEF\xBB\xBF" + ReportTableToCsv(t)},
                 {"lista.svg", 4, ReportToSvgText(t)}};
    for (const auto& c : cases) {
        int shown = 0, last = -1;
        bool modal = false;
        QMetaObject::Connection watch;
        TEventWatcher watcher([&](QObject* o, QEvent* e) {
            auto* progress = qobject_cast<QProgressDialog*>(o);
            // Only the showing of the save's own progress dialog counts; other events and other
            // dialogs are passed over.
            if (!progress || e->type() != QEvent::Show || progress->objectName() != "dlgSaveProgress") return;
            ++shown;
            modal = progress->windowModality() == Qt::ApplicationModal;
            // The lambda writes to last by reference, so the connection is cut after the click,
            // before last goes out of scope at the end of the round.
            watch = QObject::connect(progress->findChild<QProgressBar*>(), &QProgressBar::valueChanged,
                                     [&last](int value) { last = value; });
        });
        AnswerSave(c.Name, c.Filter);
        f.btnSave->click();
        QObject::disconnect(watch);
        EXPECT_EQ(ReadAll(Dir.Path / c.Name), c.Bytes) << c.Name;
        EXPECT_EQ(shown, 1) << c.Name;
        EXPECT_TRUE(modal) << c.Name;
        // The bar must reach its end value of 1000, not merely vanish when the save is over.
        EXPECT_EQ(last, 1000) << c.Name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(FolderFiles(Dir.Path).size(), 4u); // nothing else stays
}

TEST_F(ReportWindows, MemoryRunningOutIsToldLoggedAndKeepsTheOldFile) {
    const TestSettingsFolder folder;
    const fs::path log = folder.ProgramDir() / ErrorLogName;
    AddSelectedParcels(M, Doc, 300);
    TAreaCalcForm f;
    f.Prepare(&Doc);
    // Held out here because the failure is set up inside the dialog's answer but must last until
    // the click returns.
    std::unique_ptr<FailingAllocation> failing;
    // Every large allocation of the save in turn fails, from the moment the file is chosen.
    for (const char* name : {"lista.svg", "lista.rtf"}) {
        const fs::path target = Dir.Path / name;
        WriteAll(target, "régi");
        int32_t failures = 0;
        // Round nth makes the nth allocation of at least 16 KiB fail. Once nth exceeds the number
        // the save makes, nothing fires, the save succeeds and the loop ends; 100 is only an upper
        // bound.
        for (long nth = 1; nth < 100; ++nth) {
            QueueModalAnswer([&, nth](QDialog& d) {
                dynamic_cast<QFileDialog&>(d).selectFile(QString::fromStdString(target.string()));
                failing = std::make_unique<FailingAllocation>(nth, 16 * 1024);
                return int(mrOK);
            });
            Message.clear();
            CatchMessage();
            f.btnSave->click();
            // Asked before the guard is released, so that the answer belongs to this round.
            const bool fired = FailingAllocation::Fired();
            failing.reset();
            if (!fired) {
                ClearModalAnswers(); // no box came
                // The round without a failure must really have replaced the old content.
                EXPECT_NE(ReadAll(target), "régi") << name;
                break;
            }
            ++failures;
            EXPECT_EQ(Message,
                      "Elfogyott a memória, a mentés megszakadt; a fájl nem változott. CSV formában a "
                      "mentés sokkal kevesebb memóriát igényel.\n\nRészletek: " +
                          log.string())
                << name << " " << nth;
            EXPECT_EQ(ReadAll(target), "régi") << name << " " << nth;
            // No temporary file may stay behind: there is one file in the SVG rounds, and two in
            // the RTF rounds, as lista.svg is still there.
            EXPECT_EQ(FolderFiles(Dir.Path).size(), 1u + (name == std::string("lista.rtf")));
        }
        // Without at least one failure the loop would have shown nothing about running out of
        // memory.
        EXPECT_GE(failures, 1) << name;
        const std::string entries = ReadAll(log);
        EXPECT_NE(entries.find("std::bad_alloc: std::bad_alloc\n0x"), std::string::npos);
    }

    QGuiApplication::clipboard()->setText("marad");
    failing = std::make_unique<FailingAllocation>(1, 16 * 1024);
    CatchMessage();
    f.btnCopyTable->click();
    EXPECT_TRUE(FailingAllocation::Fired());
    failing.reset();
    // Only the part before the blank line is compared; the message goes on after it.
    EXPECT_EQ(Message.substr(0, Message.find("\n\n")),
              "Elfogyott a memória, a táblázat nem került a vágólapra. Mentse inkább fájlba: a CSV mentés "
              "igényli a legkevesebb memóriát.");
    // A copy that fails must leave the clipboard's earlier content in place.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "marad");
}

TEST_F(ReportWindows, StatisticsWindowShowsLayersAndCopiesTabText) {
    Doc.Objects.back()->Selected = false;
    TStatsForm f;
    for (const char* name : {"rbAll", "rbSel", "lblInfo", "Grid", "btnCopy", "btnClose", "btnOK"})
        EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
    f.Prepare(&Doc);
    EXPECT_EQ(f.windowTitle().toStdString(), "Statisztika – Kataszter");
    EXPECT_EQ(f.rbSel->text().toStdString(), "A kijelölt objektumok (0)");
    // With nothing selected there is nothing to count in that mode, so its button is disabled.
    EXPECT_FALSE(f.rbSel->isEnabled());
    EXPECT_TRUE(f.rbAll->isChecked());
    ASSERT_EQ(f.Grid->rowCount(), 3); // parcels, their points on layer 0, the total
    EXPECT_EQ(Cell(f.Grid, 0, 0), "10 – Földrészlet");
    EXPECT_EQ(Cell(f.Grid, 0, 3), "2");
    // A count of zero is left blank in a layer's row.
    EXPECT_EQ(Cell(f.Grid, 0, 1), "");
    EXPECT_EQ(Cell(f.Grid, 1, 0), "(ismeretlen réteg: 0)");
    EXPECT_EQ(Cell(f.Grid, 2, 0), "Összesen");
    // Two polygons and the four corner points of each: 2 + 8 = 10.
    EXPECT_EQ(Cell(f.Grid, 2, 9), "10");
    EXPECT_TRUE(f.Grid->item(2, 0)->font().bold());
    EXPECT_FALSE(f.Grid->item(0, 0)->font().bold());

    f.btnCopy->click();
    const std::string text = f.StatsGridText();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
    // Tabs part the columns and CR LF ends the rows, so the first line break closes the header.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Réteg\tPont\tVonallánc\tPoligon\tFelirat\tJelkulcs\tÍv\tKör"
                                                 "\tRaszter\tÖsszesen\tHossz (m)\tTerület (m²)"
                                                 "\tKerület (m)");
    EXPECT_NE(text.find("\r\nÖsszesen\t8\t\t2\t\t\t\t\t\t10\t\t"), std::string::npos) << text;

    Doc.Objects.back()->Selected = true;
    f.Prepare(&Doc);
    EXPECT_EQ(f.rbSel->text().toStdString(), "A kijelölt objektumok (1)");
    f.rbSel->click();
    // Only the polygon of parcel 10 is selected, not its points, so one layer and the total
    // remain.
    EXPECT_EQ(f.Grid->rowCount(), 2);

    TMapDoc empty;
    f.Prepare(&empty);
    ASSERT_EQ(f.Grid->rowCount(), 1);
    // The total count is written even when it is 0, while the length beside it stays blank.
    EXPECT_EQ(Cell(f.Grid, 0, 9), "0");
    EXPECT_EQ(Cell(f.Grid, 0, 10), "");

    ClipboardBlocked = true;
    CatchMessage();
    f.btnCopy->click();
    EXPECT_EQ(Message, "A vágólap foglalt (egy másik program használja). Próbálja újra.");
}
