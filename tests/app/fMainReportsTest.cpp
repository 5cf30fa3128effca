// The area computation, the area statement and the statistics opened from the main window's menus.
#include "app/MainFormFixture.h"
#include "edit/uEditTools.h"
#include "render/uPrintOut.h"
#include "reports/fAreaCalc.h"
#include "reports/fAreaReport.h"
#include "reports/fAreaRight.h"
#include "reports/fStats.h"
#include "support/AkFixture.h"
#include "support/AreaStatementMap.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Opens small cadastre maps in the main window, triggers menu actions and inspects the windows
// that come up. A modal window would hold the test up, so its answer is queued before the trigger;
// the callback then runs while the window is open, does the checks there and returns the modal
// result. What a callback learns goes into locals of the test, checked after the trigger returns,
// so a window that never opened is noticed too. Where one window opens another, the inner answer
// is queued from inside the outer callback.
class MainReportsTest : public MainFilesTest {
protected:
    // Parcel 7 is added before parcel 5, so a report that sorts by parcel number can be told from
    // one that keeps the order of insertion. With select set, both polygons are selected before
    // the map is handed to the window. The returned pointer is not an owning one.
    TMapDoc* OpenCadastre(bool select) {
        auto m = std::make_unique<TMapDoc>();
        TCadastreMap c(*m);
        m->Name = "Kataszter";
        TPolyEnt* a = c.Parcel("7", "G7", {0, 0, 40, 25});
        TPolyEnt* b = c.Parcel("5", "G5", {100, 0, 10, 10});
        a->Selected = b->Selected = select;
        return Open(std::move(m));
    }
};

} // namespace

TEST_F(MainReportsTest, AreaCalcOpensOnTheSelectedPolygonsAndCopies) {
    OpenCadastre(true);
    bool shown = false;
    QueueModalAnswer([&](QDialog& d) {
        auto* f = dynamic_cast<TAreaCalcForm*>(&d);
        EXPECT_NE(f, nullptr);
        // The ASSERT macros return no value and cannot be used in a callback that returns int, so
        // a failed cast is recorded by the EXPECT and left here before f is dereferenced.
        if (!f) return int(mrCancel);
        shown = true;
        // Both parcels are selected, so the window starts with this scope and counts 2 objects in
        // its title.
        EXPECT_EQ(f->cbScope->currentIndex(), 1);
        EXPECT_EQ(f->windowTitle().toStdString(), "Területszámítás – 2 objektum");
        EXPECT_EQ(f->gridCalc->CellText(2, 1), "5"); // 5 before 7
        // The end of the report, as the grid reads it from the table once scrolled there.
        f->show();
        f->gridCalc->scrollToBottom();
        // repaint draws at once, without waiting for the event loop, so the last rows have been
        // read before the cells are checked.
        f->gridCalc->viewport()->repaint();
        const int last = f->gridCalc->rowCount() - 1;
        EXPECT_EQ(f->gridCalc->CellText(last, 2), "Összesen: földrészlet (2 db)");
        // The report ends with 5, 7 and the total, which puts parcel 5 two rows above the last
        // one.
        EXPECT_EQ(f->gridCalc->CellText(last - 2, 1), "5");
        f->btnCopyTable->click();
        // Compared with the text of the whole table, not with the cells the grid has read so far.
        EXPECT_EQ(ReadClipboardFormatBytes("text/plain"), ReportTableToText(*f->CurrentTable()));
        f->btnClose->click();
        return int(mrCancel);
    });
    Trigger("acAreaCalc");
    EXPECT_TRUE(shown);
}

TEST_F(MainReportsTest, StatisticsOpensWithTheMapsName) {
    // Nothing is selected here: the statistics need no selection.
    OpenCadastre(false);
    bool shown = false;
    QueueModalAnswer([&](QDialog& d) {
        auto* f = dynamic_cast<TStatsForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        shown = true;
        EXPECT_EQ(f->windowTitle().toStdString(), "Statisztika – Kataszter");
        EXPECT_EQ(f->Grid->item(0, 0)->text().toStdString(), "10 – Földrészlet");
        f->btnClose->click();
        return int(mrCancel);
    });
    Trigger("acStatistics");
    EXPECT_TRUE(shown);
}

TEST_F(MainReportsTest, AreaStatementEditsRightsAsOneUndoStepOfTheActiveMap) {
    TAkFixtureFolder ak;
    auto m = std::make_unique<TMapDoc>();
    TAreaStatementMap c(*m);
    c.Parcel("7", {0, 0, 40, 25});
    c.ChangeArea("G7");
    // Building the map must not count as a change; from here a " *" in the title can come only
    // from the edit made in the window.
    m->SetModified(false);
    TMapDoc* doc = Open(std::move(m));
    // Brings the title up to date, so the check below does not read an older one.
    Form->DocChanged(nullptr);
    ASSERT_EQ(Form->windowTitle().toStdString().find(" *"), std::string::npos);
    std::string caption;
    QueueModalAnswer([&](QDialog& d) {
        auto* f = dynamic_cast<TAreaReportForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        EXPECT_EQ(f->windowTitle().toStdString(), "Területkimutatás – előtte 0, utána 1 földrészlet");
        EXPECT_EQ(f->edBecslo->text().toStdString(), "123. becslőjárás (Aba)");
        // Queued before the click below, which opens the second window and comes back only once
        // that is answered. The cast to a reference throws if some other dialog turns up.
        QueueModalAnswer([](QDialog& r) {
            auto& right = dynamic_cast<TAreaRightForm&>(r);
            right.cbKind->setEditText("vezetékjog");
            return int(mrOK);
        });
        f->btnRightNew->click();
        // The main window's refresh ran while the window was open.
        caption = Form->windowTitle().toStdString();
        EXPECT_EQ(f->Report->Rights.size(), 1u);
        f->btnClose->click();
        return int(mrCancel);
    });
    Trigger("acAreaReport");
    EXPECT_NE(caption.find(" *"), std::string::npos) << caption;
    // Read back from the map itself: the right must be stored there, not just in the closed
    // window's report.
    ASSERT_EQ(ReadManualRights(*doc).size(), 1u);
    EXPECT_EQ(ReadManualRights(*doc)[0].Roman, "I.");
    EXPECT_EQ(doc->UndoCaption(), "Területkimutatás: jogok");
    // One undo must remove the right and leave nothing more to undo; had the edit made two steps,
    // CanUndo would still be true.
    doc->Undo();
    EXPECT_TRUE(ReadManualRights(*doc).empty());
    EXPECT_FALSE(doc->CanUndo());
}

TEST_F(MainReportsTest, WithoutAnActiveMapNeitherOpens) {
    // The enabled states are refreshed by hand before they are read.
    Form->UpdateAllActions();
    for (const char* name : {"acAreaCalc", "acStatistics"})
        EXPECT_FALSE(Form->Action(name)->isEnabled()) << name;
    std::string text;
    AnswerBox(text);
    // A disabled action ignores a trigger, so the handlers are called directly to reach their own
    // check for an active map.
    Form->MiAreaCalc(nullptr);
    EXPECT_EQ(text, "Nincs aktív térkép. Hozzon létre vagy nyisson meg egyet.");
    AnswerBox(text);
    Form->MiStatistics(nullptr);
    EXPECT_EQ(text, "Nincs aktív térkép. Hozzon létre vagy nyisson meg egyet.");
}

// The two area windows stand at the end of the area menu, after the administrative boundary
// change, and open from their items there.
TEST_F(MainReportsTest, AreaMenuEndsWithTheAreaWindowsWhichOpenFromIt) {
    auto m = std::make_unique<TMapDoc>();
    TAreaStatementMap c(*m);
    c.Parcel("7", {0, 0, 40, 25});
    c.ChangeArea("G7");
    Open(std::move(m));
    Form->UpdateAllActions();
    const QList<QAction*> items = Form->mnuArea->actions();
    // Guards the index n - 3 below; with exactly 3 items the loop would run over 1 and 2.
    ASSERT_GE(items.size(), 3);
    const qsizetype n = items.size();
    EXPECT_EQ(items[n - 3]->objectName().toStdString(), "mnuAdminBoundary");
    EXPECT_EQ(items[n - 2]->objectName().toStdString(), "mnuAreaCalc");
    EXPECT_EQ(items[n - 1]->objectName().toStdString(), "mnuAreaReport");
    std::vector<std::string> opened;
    for (qsizetype i = n - 2; i < n; ++i) {
        QueueModalAnswer([&](QDialog& d) {
            // A dialog of another type adds nothing, so the final comparison checks the type of
            // both windows as well as their order.
            if (dynamic_cast<TAreaCalcForm*>(&d)) opened.push_back("calc");
            if (dynamic_cast<TAreaReportForm*>(&d)) opened.push_back("report");
            return int(mrCancel);
        });
        items[i]->trigger();
    }
    EXPECT_EQ(opened, std::vector<std::string>({"calc", "report"}));
}

// The data menu's information submenu holds the two measuring tools and the statistics, and each
// item starts its tool or opens its window.
TEST_F(MainReportsTest, InfoSubmenuOfTheDataMenuStartsTheInformationTools) {
    OpenCadastre(false);
    Form->UpdateAllActions();
    auto* info = Form->MainMenu->findChild<QMenu*>("mnuInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title().toStdString(), "Információ");
    EXPECT_EQ(qobject_cast<QMenu*>(info->parent())->objectName().toStdString(), "mnuData");
    std::vector<std::string> names;
    for (const QAction* a : info->actions()) names.push_back(a->objectName().toStdString());
    // Stops the test on a difference, since the items are reached by index from here on.
    ASSERT_EQ(names, std::vector<std::string>({"mnuToolMeasure", "mnuToolOrthoInfo", "mnuStatistics"}));

    // The first two items switch the tool and need no queued answer; the third opens a window, so
    // its answer is queued just before it.
    info->actions()[0]->trigger();
    EXPECT_EQ(Form->FTools->Tool, 33);
    info->actions()[1]->trigger();
    EXPECT_EQ(Form->FTools->Tool, 34);
    bool shown = false;
    QueueModalAnswer([&](QDialog& d) {
        shown = dynamic_cast<TStatsForm*>(&d) != nullptr;
        return int(mrCancel);
    });
    info->actions()[2]->trigger();
    EXPECT_TRUE(shown);
}
