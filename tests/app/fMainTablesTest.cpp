/*
 * Opens the table grid, the coordinate list and the search window on one map and checks that they
 * are rebuilt when it changes. Changes are announced by calling the main window's DocChanged with
 * the sender, or null for none. Closing the map must take all three windows with it.
 */
#include "app/fMain.h"

#include "data/fSearch.h"
#include "data/fTableGrid.h"
#include "edit/fCoordList.h"
#include "support/TestQtApp.h"
#include "support/TestTables.h"
#include "ui/uDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(MainTables, TheListWindowsFollowTheMapsChangesAndCloseWithIt) {
    EnsureTestApplication();
    ClearModalAnswers();
    auto form = std::make_unique<TMainForm>();
    auto m = std::make_unique<TMapDoc>();
    m->NewFromTemplate(nullptr);
    m->Name = "A";
    auto t = std::make_unique<TTableDef>();
    t->id = "T";
    AddTestField(*t, "N");
    m->Template->Tables.push_back(std::move(t));
    const auto add = [&](TMapDoc& doc) {
        auto p = std::make_unique<TMapPoint>();
        p->No = "1";
        p->Table = "T";
        doc.AddObject(std::move(p));
    };
    add(*m);
    m->SetModified(false);
    TMapDoc* map = m.get();
    form->RegisterOpenedMap(std::move(m));
    // The callback hands on the sender, which lets DocChanged leave out the window that made the
    // change.
    ShowTableGrid(
        map, nullptr, [&](QObject* s) { form->DocChanged(s); }, nullptr, nullptr, "T", false);
    ShowCoordList(map, nullptr, [&](QObject* s) { form->DocChanged(s); });
    ShowSearch(map, nullptr, nullptr);
    add(*map);
    form->DocChanged(nullptr);
    EXPECT_EQ(TableGridFormInstance()->RowIds.size(), 2u);
    EXPECT_EQ(CoordListFormInstance()->RowCount(), 2);
    // A change made in the grid rebuilds the others but not the grid itself.
    add(*map);
    form->DocChanged(TableGridFormInstance());
    // The map has three points by now; the grid still lists two because it was named as the
    // sender.
    EXPECT_EQ(TableGridFormInstance()->RowIds.size(), 2u);
    EXPECT_EQ(CoordListFormInstance()->RowCount(), 3);

    // A modified map would raise a question on closing, and no answer is queued for it.
    map->SetModified(false);
    form->MiClose(nullptr); // unmodified: no question
    EXPECT_EQ(TableGridFormInstance(), nullptr);
    EXPECT_EQ(CoordListFormInstance(), nullptr);
    EXPECT_EQ(SearchFormInstance(), nullptr);
    EXPECT_EQ(PendingModalAnswers(), 0);
}

} // namespace
