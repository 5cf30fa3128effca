// The keys of a table typed into when what a commit sets off refills the table or moves its
// current cell: the cell committed by Enter stays current with the focus, Tab opens the next cell
// that takes typing, and Qt has nothing to warn about, also when the focus moves on afterwards.
#include "ui/uEditTable.h"

#include "support/TestQtApp.h"
#include "ui/uStringGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

std::vector<std::string>& Logged() {
    static std::vector<std::string> lines;
    return lines;
}

void Keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && !text.startsWith("This plugin does not support"))
        Logged().push_back(text.toStdString());
}

void Click(QAbstractItemView& v, const QModelIndex& cell) {
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, v.visualRect(cell).center());
    Settle();
}

void Type(const char* text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    Settle();
}

void Press(int key) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    Settle();
}

// A window with the table (rows of a read-only label and a value) and a box beside it.
struct TWindow {
    QWidget Window;
    QAbstractItemView* View = nullptr;
    QLineEdit* Box = nullptr;
    std::vector<std::string> Values = {"1", "2", "3"};
};

// What an edit of a value sets off in the table.
enum TRefill : int { rfNone, rfReset, rfRowsAnew, rfRowSelected };

std::unique_ptr<TWindow> TableWindow(bool widget, TRefill refill) {
    auto w = std::make_unique<TWindow>();
    auto* lay = new QVBoxLayout(&w->Window);
    TWindow* self = w.get();
    if (widget) {
        auto* t = new TEditTable(3, 2, &w->Window);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        auto fill = [self, t] {
            const QSignalBlocker quiet(t);
            for (int r = 0; r < 3; ++r) {
                auto* label = new QTableWidgetItem(QString("sor %1").arg(r));
                label->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                t->setItem(r, 0, label);
                t->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(self->Values[size_t(r)])));
            }
        };
        fill();
        QObject::connect(t, &QTableWidget::itemChanged, t, [self, t, fill, refill](QTableWidgetItem* item) {
            self->Values[size_t(item->row())] = item->text().toStdString();
            if (refill == rfReset) {
                t->clearContents();
                fill();
            } else if (refill == rfRowsAnew) {
                t->setRowCount(0);
                t->setRowCount(3);
                fill();
            } else if (refill == rfRowSelected) {
                t->selectRow(item->row());
            }
        });
        w->View = t;
    } else {
        auto* g = new TStringGridView(&w->Window);
        auto rows = [self] {
            std::vector<TGridCells> r;
            for (size_t i = 0; i < self->Values.size(); ++i)
                r.push_back({"sor " + std::to_string(i), self->Values[i]});
            return r;
        };
        g->Model()->Reset({"Név", "Érték"}, rows());
        g->Model()->SetColumnReadOnly(0, true);
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
        g->Model()->OnValidateEntry = [self, g, rows, refill](int, int row, const std::string&,
                                                              std::string& now) {
            self->Values[size_t(row)] = now;
            if (refill == rfReset) g->Model()->Reset({"Név", "Érték"}, rows());
            if (refill == rfRowSelected) g->selectRow(row);
        };
        w->View = g;
    }
    w->Box = new QLineEdit(&w->Window);
    lay->addWidget(w->View);
    lay->addWidget(w->Box);
    w->Window.show();
    w->Window.activateWindow();
    QApplication::setActiveWindow(&w->Window);
    Settle();
    return w;
}

struct TCase {
    const char* Name;
    bool Widget;
    TRefill Refill;
};

const TCase Cases[] = {
    {"a QTableWidget that nothing refills", true, rfNone},
    {"a QTableWidget refilled by clearContents", true, rfReset},
    {"a QTableWidget whose rows are made anew", true, rfRowsAnew},
    {"a QTableWidget whose row is selected anew", true, rfRowSelected},
    {"a string grid view whose model is reset", false, rfReset},
    {"a string grid view whose row is selected anew", false, rfRowSelected},
};

} // namespace

TEST(EditTable, EnterKeepsTheCommittedCellAndTabOpensTheNextValue) {
    EnsureTestApplication();
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        Logged().clear();
        const QtMessageHandler old = qInstallMessageHandler(Keep);
        {
            auto w = TableWindow(c.Widget, c.Refill);
            QAbstractItemView& v = *w->View;
            Click(v, v.model()->index(0, 1));
            Type("7");
            Press(Qt::Key_Return);
            EXPECT_EQ(w->Values[0], "7");
            EXPECT_EQ(v.currentIndex(), v.model()->index(0, 1));
            EXPECT_EQ(QApplication::focusWidget(), &v);
            // Down, a value, Tab: the next value opens, past the read-only label.
            Press(Qt::Key_Down);
            EXPECT_EQ(v.currentIndex(), v.model()->index(1, 1));
            Type("8");
            Press(Qt::Key_Tab);
            EXPECT_EQ(w->Values[1], "8");
            const QModelIndex third = v.model()->index(2, 1);
            EXPECT_EQ(v.currentIndex(), third);
            EXPECT_NE(v.indexWidget(third), nullptr);
            Type("9");
            Press(Qt::Key_Return);
            EXPECT_EQ(w->Values[2], "9");
            EXPECT_EQ(v.currentIndex(), v.model()->index(2, 1));
            // The focus goes on to the box and back: nothing is committed again.
            w->Box->setFocus();
            Settle();
            v.setFocus();
            Settle();
            EXPECT_EQ(w->Values, (std::vector<std::string>{"7", "8", "9"}));
        }
        qInstallMessageHandler(old);
        EXPECT_TRUE(Logged().empty()) << Logged().front();
    }
}

// A click on another cell while one is being typed into commits it and makes the clicked cell
// current, whatever the commit refilled.
TEST(EditTable, AClickOnAnotherCellGoesThere) {
    EnsureTestApplication();
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        auto w = TableWindow(c.Widget, c.Refill);
        QAbstractItemView& v = *w->View;
        const QModelIndex third = v.model()->index(2, 1);
        Click(v, v.model()->index(0, 1));
        Type("7");
        Click(v, third);
        EXPECT_EQ(w->Values[0], "7");
        EXPECT_EQ(v.currentIndex(), third);
    }
}
