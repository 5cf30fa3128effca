#include "ui/uDesignedSize.h"

#include "support/TestQtApp.h"
#include "ui/uColumnWidth.h"
#include "ui/uWindowPos.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {
class DesignedSizeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        Font = QApplication::font();
        const QRect screen(0, 0, 1366, 768);
        SetScreenAreasOverride({{screen, screen}});
    }
    void TearDown() override {
        QApplication::setFont(Font);
        SetScreenAreasOverride({});
    }
    static void Large() {
        QFont f = QApplication::font();
        f.setPointSizeF(15);
        QApplication::setFont(f);
    }
    // A small dialog of two options and a note, designed 300 x 150.
    static std::unique_ptr<QDialog> Dialog() {
        auto d = std::make_unique<QDialog>();
        auto* v = new QVBoxLayout(d.get());
        for (const char* option : {"A kijelölt pontokon és a vonalláncok / poligonok töréspontjain",
                                   "A vonalláncok / poligonok szakaszainak felezőpontjain"})
            v->addWidget(new QRadioButton(QString::fromUtf8(option), d.get()));
        auto* note = new QLabel("Megjegyzés", d.get());
        note->setObjectName("note");
        v->addWidget(note);
        SetDesignedSize(d.get(), QSize(300, 150));
        return d;
    }
    static void Show(QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
    }
    QFont Font;
};
} // namespace

// The designed size holds where the layout needs less, and gives way where it needs more: the window
// opens at least at its layout's size, as wide as its longest option, and stays resizable.
TEST_F(DesignedSizeTest, TheDesignedSizeIsTheLeastAndTheLayoutGetsWhatItNeeds) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "15 pt" : "the default font");
        if (large) Large();
        auto d = Dialog();
        Show(*d);
        EXPECT_EQ(DesignedSizeOf(d.get()), QSize(300, 150));
        EXPECT_GE(d->width(), 300);
        EXPECT_GE(d->height(), 150);
        EXPECT_GE(d->width(), d->minimumSizeHint().width());
        EXPECT_GE(d->width(), d->sizeHint().width());
        EXPECT_EQ(d->minimumSize(), QSize(300, 150).expandedTo(d->minimumSizeHint()));
        EXPECT_NE(d->minimumSize(), d->maximumSize());
        // Its content grows while shown: so does its least size.
        auto* note = d->findChild<QLabel*>("note");
        const QSize before = d->minimumSize();
        note->setText(QString(200, 'x'));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_GT(d->minimumSize().width(), before.width());
        EXPECT_GE(d->width(), d->minimumSize().width());
    }
}

// A screen that leaves less than the designed size: the least size gives way to it, down to what the
// layout needs.
TEST_F(DesignedSizeTest, ALeastSizeLargerThanTheScreenGivesWay) {
    const QRect screen(0, 0, 400, 120);
    SetScreenAreasOverride({{screen, screen}});
    auto d = std::make_unique<QDialog>();
    auto* v = new QVBoxLayout(d.get());
    v->addWidget(new QLabel("rövid", d.get()));
    SetDesignedSize(d.get(), QSize(600, 300));
    Show(*d);
    EXPECT_LE(d->minimumSize().width(), 400);
    EXPECT_LE(d->minimumSize().height(), 120);
    EXPECT_GE(d->minimumSize().width(), d->minimumSizeHint().width());
}

// A word-wrapped note in a window whose layout would give it one line: it gets the height its lines
// need at its width, and less again when its text gets shorter.
TEST_F(DesignedSizeTest, AWrappedTextGetsTheHeightOfItsLines) {
    InstallTextFit();
    QDialog d;
    auto* v = new QVBoxLayout(&d);
    auto* note =
        new QLabel(QString::fromUtf8("A mért pont pontszám-felirata okos felirattá válik, így a pontszáma "
                                     "követi a változást; ha nincs felirata, új felirat készül a pontszám "
                                     "helyén. A megírás egy lépésben visszavonható."),
                   &d);
    note->setWordWrap(true);
    v->addWidget(note);
    v->addStretch(1);
    d.resize(220, 40);
    d.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    EXPECT_GT(note->height(), 2 * note->fontMetrics().lineSpacing());
    note->setText("rövid");
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_LE(note->minimumHeight(), note->fontMetrics().lineSpacing() + 2);
    RemoveTextFit();
}

// A window opens at the height its wrapped texts need at the widths its layout gives them, also a text
// in a box of its own: already as it is mapped, not a moment later (the window grown after its show
// kept that height at the next opening, and each opening grew it anew).
TEST_F(DesignedSizeTest, AWindowOpensAtTheHeightOfItsWrappedTexts) {
    InstallTextFit();
    QDialog d;
    auto* v = new QVBoxLayout(&d);
    auto* box = new QGroupBox(QString::fromUtf8("Megjegyzés"), &d);
    auto* inBox = new QVBoxLayout(box);
    auto* note =
        new QLabel(QString::fromUtf8("A mért pont pontszám-felirata okos felirattá válik, így a "
                                     "pontszáma követi a változást; ha nincs felirata, új felirat "
                                     "készül a pontszám helyén. A megírás egy lépésben visszavonható."),
                   box);
    note->setWordWrap(true);
    inBox->addWidget(note);
    v->addWidget(box);
    d.resize(260, 40);
    d.show();
    const int lines = note->heightForWidth(note->width());
    EXPECT_GT(lines, 2 * note->fontMetrics().lineSpacing());
    EXPECT_GE(note->minimumHeight(), lines);
    EXPECT_GE(d.height(), d.layout()->totalMinimumSize().height());
    EXPECT_GE(note->height(), lines);
    RemoveTextFit();
}

// A read-only box shows the whole value the program writes into it.
TEST_F(DesignedSizeTest, AReadOnlyBoxShowsItsWholeValue) {
    QDialog d;
    auto* v = new QVBoxLayout(&d);
    auto* box = new QLineEdit(&d);
    box->setReadOnly(true);
    v->addWidget(box);
    KeepTextWhole(box);
    box->setText(QString::fromUtf8("12. becslőjárás (Aba, Sárszentmihály, Soponya és környéke)"));
    d.show();
    QCoreApplication::processEvents();
    EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(box->text()));
}

// A coordinate column: its designed width at the default font, the width of an EOV coordinate in the
// set decimals at 15 pt; never narrower than its title.
TEST_F(DesignedSizeTest, AColumnIsAsWideAsTheValueItIsMadeFor) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "15 pt" : "the default font");
        if (large) Large();
        QTableView view;
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({"Y (kelet)", QString::fromUtf8("Egy nagyon hosszú oszlopcím")});
        view.setModel(&model);
        SetColumnWidthFor(&view, 0, 120, WidestNumber(7));
        SetColumnWidthFor(&view, 1, 30);
        const int coordinate = view.fontMetrics().horizontalAdvance("650000.000");
        EXPECT_GE(view.columnWidth(0), 120);
        EXPECT_GT(view.columnWidth(0), coordinate + 4);
        EXPECT_GE(view.columnWidth(1), view.horizontalHeader()->sectionSizeHint(1));
        if (!large) {
            EXPECT_EQ(view.columnWidth(0), 120);
        }
    }
    EXPECT_EQ(WidestNumber(3, true).toStdString(), "-888.888");
}

// A stretching column beside fixed ones gets its value's width where the window can still grow on
// the screen, also when the view stands wider than its own least (its window's other controls set
// the width) and little room is left beside the window.
TEST_F(DesignedSizeTest, AStretchingColumnGrowsAsFarAsTheWindowStillFits) {
    QDialog d;
    auto* row = new QHBoxLayout(&d);
    auto* left = new QVBoxLayout;
    auto* view = new QTableView(&d);
    view->setMinimumWidth(300);
    QStandardItemModel model(1, 3);
    const QString value = QString::fromUtf8("GNSS mérési jegyzőkönyv, a második változat");
    model.setItem(0, 0, new QStandardItem(value));
    view->setModel(&model);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    view->setColumnWidth(1, 100);
    view->setColumnWidth(2, 100);
    left->addWidget(view);
    auto* wide = new QWidget(&d);
    wide->setMinimumSize(480, 10);
    left->addWidget(wide);
    row->addLayout(left);
    auto* beside = new QWidget(&d);
    beside->setMinimumSize(760, 10);
    row->addWidget(beside);
    Show(d);
    // The text and the cell's margins as the view draws them.
    const int need = view->fontMetrics().horizontalAdvance(value) +
                     2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    ASSERT_LT(view->columnWidth(0), need) << "the fixture must start with the value cut";
    ASSERT_LT(d.minimumSizeHint().width() + need - view->columnWidth(0), 1366);
    GrowColumnsAsFilled(view);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_GE(view->columnWidth(0), need);
    EXPECT_LE(d.width(), 1366);
}
