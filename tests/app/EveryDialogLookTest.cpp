// Every window of the program as a desktop sets it up: at the default font, at 15 pt (the
// toolkit's application font, as a desktop sets it for poor eyesight) and under the program's dark
// scheme, on a 1366 x 768 screen. Measured as a person would read them: each control's text against
// its room (a label's, a button's, a group's title, a read-only box's, a word-wrapped text's lines,
// a grid's cells), no two captions over each other, each text against what it stands on (3:1, a hint
// 4.5:1), and under the dark scheme each tool icon's outline against its toolbar and menu.
#include "app/EveryDialog.h"

#include "app/fMain.h"
#include "app/uStartup.h"
#include "model/uColorContrast.h"
#include "model/uMapDoc.h"
#include "support/IconOutline.h"
#include "support/TestQtApp.h"
#include "ui/uTextTone.h"
#include "ui/uWrappedTitleBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// ---- the child runs: the test's own executable again on the screen and look of the case

const char* const LookChild = "VELM_TEST_LOOK";

void RunInLook(const std::string& look, const std::string& test) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(LookChild, QString::fromStdString(look));
    env.insert("QT_QPA_PLATFORM",
               QString("offscreen:configfile=") + VELM_TEST_FIXTURES_DIR + "/app/screen_1366x768.json");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                {QString::fromStdString("--gtest_filter=" + test)});
    ASSERT_TRUE(child.waitForFinished(-1));
    const std::string out = child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out;
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
}

// In the child: the application with the look's font and palette.
std::string InLook() {
    EnsureTestApplication();
    const char* look = std::getenv(LookChild);
    const std::string name = look ? look : "";
    if (name == "15pt") {
        QFont font = QApplication::font();
        font.setPointSizeF(15);
        QApplication::setFont(font);
    } else if (name == "dark") {
        ApplyUiTheme(utDark);
    }
    return name;
}

std::string Str(const QString& s) {
    return s.toStdString();
}

std::string NameAndText(const QWidget* w, const QString& text) {
    return NameOf(w) + " \"" + Str(text.simplified()) + "\"";
}

TColor TColorOf(const QColor& c) {
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

double Contrast(const QColor& a, const QColor& b) {
    return ContrastRatio(TColorOf(a), TColorOf(b));
}

// A caption as drawn: the mnemonic marks gone, its widest line.
QString Shown(QString text) {
    return text.replace("&&", QChar(1)).remove('&').replace(QChar(1), '&');
}

int TextWidth(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : Shown(text).split('\n')) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

bool Shows(const QWidget* w, const QWidget& window) {
    return w->window() == &window && w->isVisible() && w->width() > 0 && w->height() > 0;
}

// What a window's texts lack: cut texts, captions over each other, colours too faint.
struct TFindings {
    std::vector<std::string> Cut, Overlaps, Faint;
    std::set<std::string> Seen;

    void Add(std::vector<std::string>& list, const std::string& line) {
        if (Seen.insert(line).second) list.push_back(line);
    }
};

// ---- text against its room

void CheckLabel(const QLabel* label, const std::string& where, TFindings& f) {
    const QString text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return;
    if (label->wordWrap()) {
        const int need = label->heightForWidth(label->width());
        if (need > label->height() + 1)
            f.Add(f.Cut, where + ": " + NameAndText(label, text) + " needs " + std::to_string(need) +
                             " px high, has " + std::to_string(label->height()));
        return;
    }
    const QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    const int need = TextWidth(label->fontMetrics(), text) + std::max(0, label->indent());
    const int lines = int(Shown(text).count('\n')) + 1;
    const int high = lines * label->fontMetrics().lineSpacing() - label->fontMetrics().leading();
    if (need > room.width() + 1 || high > room.height() + 1)
        f.Add(f.Cut, where + ": " + NameAndText(label, text) + " needs " + std::to_string(need) + " x " +
                         std::to_string(high) + ", has " + std::to_string(room.width()) + " x " +
                         std::to_string(room.height()));
}

void CheckButton(const QAbstractButton* b, const std::string& where, TFindings& f) {
    const QString text = b->text();
    if (text.isEmpty()) return;
    if (const auto* tool = qobject_cast<const QToolButton*>(b);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = text;
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(b))
        return;
    const QRect room = b->style()->subElementRect(contents, &option, b);
    const int need = TextWidth(b->fontMetrics(), text) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
    if (need > room.width() + 1 || b->fontMetrics().height() > room.height() + 1)
        f.Add(f.Cut, where + ": " + NameAndText(b, text) + " needs " + std::to_string(need) + ", has " +
                         std::to_string(room.width()) + " x " + std::to_string(room.height()));
}

void CheckGroupTitle(const QGroupBox* box, const std::string& where, TFindings& f) {
    if (box->title().isEmpty()) return;
    // A title that wraps: each of its lines within the box, beside the frame's margins.
    if (const auto* wrapped = dynamic_cast<const TWrappedTitleBox*>(box)) {
        for (const QString& line : wrapped->TitleLines())
            if (box->fontMetrics().horizontalAdvance(line) > box->width() - 8)
                f.Add(f.Cut, where + ": the title line \"" + Str(line) + "\" of " + NameOf(box) + " needs " +
                                 std::to_string(box->fontMetrics().horizontalAdvance(line)) +
                                 ", the box is " + std::to_string(box->width()) + " wide");
        return;
    }
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat()) option.features |= QStyleOptionFrame::Flat;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    if (label.right() > box->rect().right() + 1)
        f.Add(f.Cut, where + ": the title of " + NameAndText(box, box->title()) + " reaches " +
                         std::to_string(label.right()) + ", the box is " + std::to_string(box->width()) +
                         " wide");
}

// A read-only box shows what the program wrote into it; a box being typed in scrolls its text.
void CheckReadOnlyBox(const QLineEdit* box, const std::string& where, TFindings& f) {
    if (!box->isReadOnly() || box->text().isEmpty()) return;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect room = box->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                           .marginsRemoved(box->textMargins());
    // Beside the buttons it carries (a symbol field's "…").
    int buttons = 0;
    for (const QWidget* b : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!b->isWindow() && b->isVisible()) buttons += b->width();
    const int need = box->fontMetrics().horizontalAdvance(box->text()) + 4 + buttons;
    if (need > room.width() + 1)
        f.Add(f.Cut, where + ": " + NameAndText(box, box->text()) + " needs " + std::to_string(need) +
                         ", has " + std::to_string(room.width()));
}

// Cells of a grid or list: each text within its cell (a spanning cell's whole width), beside its
// check box and picture; at most the first rows, as a window opens.
void CheckCells(const QAbstractItemView* view, const std::string& where, TFindings& f) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    const auto* table = qobject_cast<const QTableView*>(view);
    const auto* tree = qobject_cast<const QTreeView*>(view);
    if (!table && !tree) return;
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const int indicator = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + 4;
    int cut = 0;
    std::string first;
    const int rows = std::min(model->rowCount(), 60);
    // A free text wider than two fifths of the screen (an expression, a note) shows as far as its
    // cell goes, and whole in its editor.
    const int freeText = QGuiApplication::primaryScreen()->availableGeometry().width() * 2 / 5;
    for (int c = 0; c < model->columnCount(); ++c) {
        if ((table && table->isColumnHidden(c)) || (tree && tree->isColumnHidden(c))) continue;
        for (int r = 0; r < rows; ++r) {
            if (table && table->isRowHidden(r)) continue;
            const QModelIndex i = model->index(r, c);
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || text.contains('\n')) continue;
            const QRect cell = view->visualRect(i);
            if (cell.width() <= 0) continue;
            const QVariant font = i.data(Qt::FontRole);
            const QFontMetrics fm(font.isValid() ? font.value<QFont>() : view->font());
            int need = fm.horizontalAdvance(text) + margin;
            if (i.data(Qt::CheckStateRole).isValid()) need += indicator;
            if (!i.data(Qt::DecorationRole).isNull()) need += view->iconSize().width() + 4;
            if (need <= cell.width() + 1 || need > freeText) continue;
            if (cut++ == 0)
                first = "\"" + Str(text) + "\" in column " + std::to_string(c) + " needs " +
                        std::to_string(need) + ", has " + std::to_string(cell.width());
        }
    }
    if (cut > 0)
        f.Add(f.Cut,
              where + ": " + NameOf(view) + " cuts " + std::to_string(cut) + " cells, the first " + first);
}

// ---- captions over each other

QRect CaptionRect(const QWidget* w) {
    return w->geometry();
}

void CheckOverlaps(const QWidget* parent, const QWidget& window, const std::string& where, TFindings& f) {
    std::vector<const QWidget*> captions;
    for (const QObject* o : parent->children())
        if (o->isWidgetType()) {
            const auto* w = static_cast<const QWidget*>(o);
            if (Shows(w, window) &&
                (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)))
                captions.push_back(w);
        }
    for (size_t i = 0; i < captions.size(); ++i)
        for (size_t j = i + 1; j < captions.size(); ++j) {
            const QRect common = CaptionRect(captions[i]) & CaptionRect(captions[j]);
            if (common.width() > 2 && common.height() > 2)
                f.Add(f.Overlaps, where + ": " + NameOf(captions[i]) + " over " + NameOf(captions[j]) + " (" +
                                      std::to_string(common.width()) + " x " +
                                      std::to_string(common.height()) + ")");
        }
}

// ---- colours

// The text's colour against what it stands on: a label and a button on their window colour, a box
// on its base.
void CheckContrast(const QWidget* w, const std::string& where, TFindings& f) {
    if (!w->isEnabled()) return;
    QString text;
    QPalette::ColorRole fg = QPalette::WindowText, bg = QPalette::Window;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text();
        if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w)) {
            fg = QPalette::ButtonText;
            bg = QPalette::Button;
        }
    } else if (const auto* box = qobject_cast<const QGroupBox*>(w))
        text = box->title();
    else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        text = edit->text();
        fg = QPalette::Text;
        bg = QPalette::Base;
    }
    if (text.trimmed().isEmpty()) return;
    const double want = TextToneOf(w) == ttHint ? 4.5 : 3.0;
    const QColor a = w->palette().color(QPalette::Active, fg), b = w->palette().color(QPalette::Active, bg);
    const double ratio = Contrast(a, b);
    if (ratio + 1e-9 < want)
        f.Add(f.Faint, where + ": " + NameAndText(w, text) + " " + Str(a.name()) + " on " + Str(b.name()) +
                           " " + std::to_string(ratio).substr(0, 4) + ":1");
}

void CheckItemColours(const QAbstractItemView* view, const std::string& where, TFindings& f) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    const QColor base = view->palette().color(QPalette::Base),
                 alternate = view->palette().color(QPalette::AlternateBase);
    const int rows = std::min(model->rowCount(), 60);
    for (int c = 0; c < model->columnCount(); ++c)
        for (int r = 0; r < rows; ++r) {
            const QModelIndex i = model->index(r, c);
            const QVariant brush = i.data(Qt::ForegroundRole);
            if (!brush.isValid() || i.data(Qt::DisplayRole).toString().isEmpty()) continue;
            const QColor colour = brush.value<QBrush>().color();
            const double ratio = std::min(Contrast(colour, base), Contrast(colour, alternate));
            if (ratio < 3.0)
                f.Add(f.Faint, where + ": " + NameOf(view) + " cell \"" + Str(i.data().toString()) + "\" " +
                                   Str(colour.name()) + " " + std::to_string(ratio).substr(0, 4) + ":1");
        }
}

// ---- one window

void CheckWindow(const QWidget& window, const std::string& where, TFindings& f) {
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!Shows(w, window)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            CheckLabel(label, where, f);
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            CheckButton(b, where, f);
        else if (const auto* box = qobject_cast<const QGroupBox*>(w))
            CheckGroupTitle(box, where, f);
        else if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            CheckReadOnlyBox(edit, where, f);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            CheckCells(view, where, f);
            CheckItemColours(view, where, f);
        }
        CheckContrast(w, where, f);
        CheckOverlaps(w, window, where, f);
    }
    CheckOverlaps(&window, window, where, f);
}

// The window as it opens, then on every other page of each of its page controls.
void EveryPage(QWidget& window, const std::function<void(const std::string&)>& check) {
    check("");
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        if (pages->window() != &window) continue;
        const int first = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == first || !pages->isTabVisible(i) || !pages->isTabEnabled(i)) continue;
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
            check(" / " + Str(pages->tabText(i)));
        }
        pages->setCurrentIndex(first);
    }
}

std::string Listed(const std::vector<std::string>& lines) {
    std::string r;
    for (const std::string& l : lines) r += "\n  " + l;
    return r;
}

// Beside the walk: the area fit of two polygons of the E-ING sample, whose parcel numbers and
// areas are longer than the general sample's.
std::vector<TDialogCase> AndTheEingAreaFit() {
    std::vector<TDialogCase> cases = EveryDialog();
    cases.push_back({"Területre állás (E-ING)", cmEing,
                     [](TDialogRun& r) {
                         TEditObjList polygons;
                         for (const auto& o : r.Map().Objects)
                             if (o->GetKind() == okPolygon && polygons.size() < 2)
                                 polygons.push_back(o.get());
                         r.Meet();
                         r.Form.SelectTool(36);
                         r.Form.FitObjectsPicked(polygons);
                     },
                     ""});
    return cases;
}

// The walk goes in parts, each its own test run: every part-th case from the part's number on.
constexpr int WalkParts = 5;

// Those cases' windows, and with the first part the main window of the first case, checked in the
// look of the run.
TFindings WalkWindows(int part) {
    TFindings f;
    bool mainChecked = part != 0;
    const std::vector<TDialogCase> cases = AndTheEingAreaFit();
    size_t walked = 0;
    for (size_t i = size_t(part); i < cases.size(); i += WalkParts) {
        const TDialogCase& c = cases[i];
        ++walked;
        RunDialogCase(c, [&](QWidget& window) {
            if (!mainChecked) {
                mainChecked = true;
                CheckWindow(*ApplicationMainForm(), "the main window", f);
            }
            EveryPage(window, [&](const std::string& page) {
                CheckWindow(window, std::string(c.Caption) + page, f);
            });
        });
    }
    EXPECT_GT(walked, 0u);
    return f;
}

void ExpectEveryTextWhole(const std::string& look, int part) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
    const TFindings f = WalkWindows(part);
    EXPECT_TRUE(f.Cut.empty()) << look << ": texts cut" << Listed(f.Cut);
    EXPECT_TRUE(f.Overlaps.empty()) << look << ": captions over each other" << Listed(f.Overlaps);
    EXPECT_TRUE(f.Faint.empty()) << look << ": texts too faint" << Listed(f.Faint);
}

// The walk of every window, in parts: a look (its name for the child run, its name in the test's)
// and a part of the windows.
struct TLookName {
    const char* Look;
    const char* Name;
};
void PrintTo(const TLookName& look, std::ostream* out) {
    *out << look.Name;
}
const TLookName Looks[] = {
    {"default", "AtTheDefaultFont"}, {"15pt", "At15Point"}, {"dark", "UnderTheDarkScheme"}};

} // namespace

class EveryDialogLook : public ::testing::TestWithParam<std::tuple<TLookName, int>> {};

TEST_P(EveryDialogLook, EveryTextHasItsRoomAndReads) {
    const auto [look, part] = GetParam();
    if (!std::getenv(LookChild)) {
        const ::testing::TestInfo* me = ::testing::UnitTest::GetInstance()->current_test_info();
        return RunInLook(look.Look, std::string(me->test_suite_name()) + "." + me->name());
    }
    EXPECT_EQ(InLook(), look.Look);
    ExpectEveryTextWhole(look.Look, part);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, EveryDialogLook,
                         ::testing::Combine(::testing::ValuesIn(Looks), ::testing::Range(0, WalkParts)),
                         [](const ::testing::TestParamInfo<std::tuple<TLookName, int>>& info) {
                             return std::string(std::get<0>(info.param).Name) + "_Windows" +
                                    std::to_string(std::get<1>(info.param) + 1) + "of" +
                                    std::to_string(WalkParts);
                         });

// Under the dark scheme every icon of the toolbars and the menus keeps its outline at 3:1 against
// the toolbar's and the menu's colour.
TEST(EveryDialogLook, UnderTheDarkSchemeEveryToolIconKeepsItsOutline) {
    if (!std::getenv(LookChild))
        return RunInLook("dark", "EveryDialogLook.UnderTheDarkSchemeEveryToolIconKeepsItsOutline");
    InLook();
    std::vector<std::string> faint;
    size_t icons = 0;
    RunDialogCase(EveryDialog().front(), [&](QWidget&) {
        auto* main = static_cast<TMainForm*>(ApplicationMainForm());
        for (QToolBar* bar : main->findChildren<QToolBar*>())
            for (QToolButton* b : bar->findChildren<QToolButton*>()) {
                if (b->icon().isNull() || !b->defaultAction()) continue;
                ++icons;
                const double kept = OutlineKept(b->icon().pixmap(bar->iconSize()).toImage(),
                                                bar->palette().color(QPalette::Window));
                if (kept < 0.9)
                    faint.push_back(NameOf(bar) + " / " + NameOf(b->defaultAction()) + " " +
                                    std::to_string(int(kept * 100)) + " %");
            }
        for (QAction* a : main->menuBar()->findChildren<QAction*>()) {
            if (a->icon().isNull()) continue;
            ++icons;
            for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
                const double kept = OutlineKept(a->icon().pixmap(16).toImage(), main->palette().color(role));
                if (kept < 0.9)
                    faint.push_back("menu / " + NameOf(a) + " " + std::to_string(int(kept * 100)) + " %");
            }
        }
    });
    EXPECT_GT(icons, 60u);
    EXPECT_TRUE(faint.empty()) << "icons that lose their outline:" << Listed(faint);
}
