/*
 * Runs the select-by-expression command on a three-point map in the main window, checks which
 * points end up selected, then closes the map and expects the expression window gone.
 */
#include "app/fMain.h"

#include "data/fSelectExpr.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

TEST(MainSelect, TheCommandOpensTheWindowThatSelectsOnTheMapAndClosesWithIt) {
    EnsureTestApplication();
    ClearModalAnswers();
    auto form = std::make_unique<TMainForm>();
    auto m = std::make_unique<TMapDoc>();
    m->NewFromTemplate(nullptr);
    m->Name = "A";
    TIdArray ids;
    for (const char* no : {"1", "2", "3"}) {
        auto p = std::make_unique<TMapPoint>();
        p->No = no;
        ids.push_back(m->AddObject(std::move(p))->Id);
    }
    m->SetModified(false);
    // Taken before the move below empties m; the form owns the map from then on.
    TMapDoc* map = m.get();
    form->RegisterOpenedMap(std::move(m));
    form->UpdateAllActions();
    form->Action("acSelectExpr")->trigger();
    TSelectExprForm* f = SelectExprFormInstance();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Map, map);
    // Matches the No values given above, so the first and third points are selected and the count
    // is 2.
    f->memExpr->setPlainText("$name IN ('1', '3')");
    EXPECT_TRUE(f->RunSelection());
    EXPECT_TRUE(map->FindById(ids[0])->Selected);
    EXPECT_FALSE(map->FindById(ids[1])->Selected);
    EXPECT_TRUE(map->FindById(ids[2])->Selected);
    EXPECT_EQ(map->SelectedCount(), 2);

    form->MiClose(nullptr); // unmodified: no question
    // Asks for the instance again, since f may dangle once the map is closed.
    EXPECT_EQ(SelectExprFormInstance(), nullptr);
    EXPECT_EQ(PendingModalAnswers(), 0);
}

} // namespace
