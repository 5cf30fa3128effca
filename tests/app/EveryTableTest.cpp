// Every table of the program typed into from the keyboard, as a surveyor types into it: a click on
// the current cell and at once a value, Enter, Down, a value, Enter, then a value, Tab, a value,
// Enter, then Ctrl+X, Esc, Ctrl+C and Ctrl+V, with real keys into the focused widget. Both values of
// each pair stay where they were typed, the committed cell stays current, the table keeps the
// focus, what a rule derives from the value shows at once, Enter never presses the window's button,
// the clipboard keys work on the cells' text and never on the map, a value left open is committed
// by a close as by Enter, and Qt has nothing to warn about; also where the commit refills the
// table (a dialog that re-plans, a panel rebuilt).
#include "app/EveryDialog.h"

#include "app/QueuedAnswers.h"
#include "app/fMain.h"
#include "data/fTableGrid.h"
#include "edit/uEditTools.h"
#include "eing/dat/fDatChange.h"
#include "model/uMapDoc.h"
#include "parcel/fAreaDivide.h"
#include "platform/uClipboard.h"
#include "support/DatPlanMaps.h"
#include "support/DocBuilder.h"
#include "support/TestQtApp.h"
#include "support/TestWait.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"
#include "ui/uRadioGroup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool FocusIn(const QWidget& w) {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == &w || w.isAncestorOf(f));
}

std::string Text(const QModelIndex& i) {
    return i.data(Qt::DisplayRole).toString().trimmed().toStdString();
}

std::string Cell(const QModelIndex& i) {
    return "(" + std::to_string(i.row()) + ", " + std::to_string(i.column()) + ")";
}

// A cell editor open on the cell.
QWidget* EditorAt(const QAbstractItemView& view, const QModelIndex& cell) {
    QWidget* w = cell.isValid() ? view.indexWidget(cell) : nullptr;
    return w && w->isVisible() ? w : nullptr;
}

// The keys go where a user's keys go: to the widget with the focus.
void Press(int key) {
    QWidget* w = QApplication::focusWidget();
    if (!w) {
        ADD_FAILURE() << "no widget has the focus for key " << key;
        return;
    }
    QTest::keyClick(w, Qt::Key(key));
    Settle();
}

void Type(const std::string& text) {
    for (const char ch : text) {
        QWidget* w = QApplication::focusWidget();
        if (!w) {
            ADD_FAILURE() << "no widget has the focus for \"" << text << "\"";
            return;
        }
        QTest::keyClick(w, ch);
        Settle();
    }
}

// What Qt and the program log while it lives (the offscreen platform's own notes left out).
class TLogged {
public:
    TLogged() {
        Lines().clear();
        Old = qInstallMessageHandler(&TLogged::Handle);
    }
    ~TLogged() { qInstallMessageHandler(Old); }
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && !text.startsWith("This plugin does not support"))
            Lines().push_back(text.toStdString());
    }
    QtMessageHandler Old = nullptr;
};

// The window is the active one, as the one a user works in; the page holding the table is in front,
// as a click on its tab brings it.
void Bring(QWidget& window, QWidget& table) {
    if (!window.isVisible()) window.show();
    for (QWidget* w = &table; w && w != &window; w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
    window.raise();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    Settle();
}

// A click on the cell; what comes next comes at once, as a user types right after it.
void Click(QAbstractItemView& view, const QModelIndex& cell) {
    view.scrollTo(cell);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    Settle();
}

void PressCtrl(int key) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the focus for Ctrl+" << char(key);
    QTest::keyClick(w, Qt::Key(key), Qt::ControlModifier);
    Settle();
}

std::string ClipboardText() {
    std::string text;
    ClipboardGetTextRetry(text);
    return text;
}

// The text of a cell's editor.
std::string EditorText(QWidget* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line && editor) line = editor->findChild<QLineEdit*>();
    return line ? line->text().toStdString() : "(no text box)";
}

// The maps of the main window the case runs on, by their objects: a clipboard key that reached a
// map command adds or deletes some.
size_t MapObjects() {
    size_t n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TMainForm*>(w))
            for (const auto& map : form->FMaps) n += map->Objects.size();
    return n;
}

// A window that opens while the keys are the table's (the question of a button that Enter pressed,
// a paste's layer question, the box that the clipboard holds no geometry) is a failure, closed so
// that the run goes on.
class TNoOtherWindow {
public:
    explicit TNoOtherWindow(const std::string& where) {
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        QObject::connect(&Timer, &QTimer::timeout, [where, before] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && !before.count(d)) {
                    auto* box = qobject_cast<QMessageBox*>(d);
                    ADD_FAILURE() << where << ": a command opened " << NameOf(d) << " "
                                  << (box ? box->text().toStdString() : d->windowTitle().toStdString());
                    d->reject();
                }
        });
        Timer.start(20);
    }

private:
    QTimer Timer;
};

// One table of a window: where the keys begin and what they type.
struct TTableCase {
    const char* Window; // the caption of the case that reaches the window
    const char* Table;  // the table's object name
    // The first cell: by row and column, or in the row whose key column (0) reads RowKey and the
    // column whose title begins with ColumnTitle.
    int Row = 0; // -1: the first row whose cell in Column takes typing
    int Column = 0;
    const char* RowKey = nullptr;
    const char* ColumnTitle = nullptr;
    // The row of the Tab part by its key (else the next row below those of Enter).
    const char* TabRowKey = nullptr;
    // Typed: the first value, the one after Down, the one before Tab and the one after it.
    std::vector<std::string> Values = {"7", "8", "5", "6"};
    // The Tab part is left out where Tab goes on to a cell that shows no typed text (a pick list of
    // codes, a colour shown only on a masking element); another case of the table types it.
    bool Tab = true;
    // The window made ready as a user makes it (a mode chosen), before the click.
    std::function<void(QWidget&)> Prepare = nullptr;
    // The cell where a rule of the template derives the value typed into the cell, as soon as it is
    // committed.
    std::function<QModelIndex(const QModelIndex& typed)> Derived = nullptr;
    // The clipboard keys at the end, left out where a test goes on with what was typed.
    bool Clipboard = true;
    // What the values did beyond the table (the map, the plan).
    std::function<void(QWidget&, QAbstractItemView&)> Check = nullptr;
};

// The cell of the row in the column whose title begins with the text.
std::function<QModelIndex(const QModelIndex&)> InColumn(const char* title) {
    return [title](const QModelIndex& typed) {
        const QAbstractItemModel* m = typed.model();
        for (int k = 0; k < m->columnCount(); ++k)
            if (m->headerData(k, Qt::Horizontal).toString().startsWith(QString::fromUtf8(title)))
                return typed.siblingAtColumn(k);
        return QModelIndex();
    };
}

// The value cell of the row whose key (column 0) reads the text.
std::function<QModelIndex(const QModelIndex&)> InRow(const char* key) {
    return [key](const QModelIndex& typed) {
        const QAbstractItemModel* m = typed.model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (Text(m->index(r, 0)) == key) return m->index(r, typed.column());
        return QModelIndex();
    };
}

QModelIndex FirstCell(QAbstractItemView& view, const TTableCase& c) {
    const QAbstractItemModel* m = view.model();
    int row = c.Row, col = c.Column;
    if (c.RowKey)
        for (int r = 0; r < m->rowCount(); ++r)
            if (Text(m->index(r, 0)) == c.RowKey) row = r;
    for (int r = 0; row < 0 && r < m->rowCount(); ++r)
        if (m->flags(m->index(r, col)) & Qt::ItemIsEditable) row = r;
    if (c.ColumnTitle)
        for (int k = 0; k < m->columnCount(); ++k)
            if (m->headerData(k, Qt::Horizontal).toString().startsWith(QString::fromUtf8(c.ColumnTitle)))
                col = k;
    return m->index(row, col);
}

// The value typed into the current cell and Enter (or Tab): it went in there.
void TypeAndCommit(QAbstractItemView& view, const std::string& value, int key, const std::string& where) {
    const QModelIndex at = view.currentIndex();
    Type(value);
    EXPECT_NE(EditorAt(view, at), nullptr) << where << ": typing opened no editor in " << Cell(at);
    Press(key);
    if (key == Qt::Key_Tab) return;
    EXPECT_EQ(EditorAt(view, at), nullptr) << where << ": the editor of " << Cell(at) << " stays open";
    EXPECT_EQ(view.currentIndex(), at) << where << ": after Enter the current cell is "
                                       << Cell(view.currentIndex()) << ", not the committed " << Cell(at);
    EXPECT_TRUE(FocusIn(view)) << where << ": after Enter the focus is on "
                               << (QApplication::focusWidget() ? NameOf(QApplication::focusWidget())
                                                               : "nothing");
    EXPECT_EQ(Text(at), value) << where << ": " << Cell(at);
}

// Ctrl+X on one cell, Esc, Ctrl+C on another, Ctrl+V on the first, Enter: the cells' texts go to and
// from the clipboard, the map and the window's buttons never see the keys.
void CutCopyAndPaste(QWidget& window, QAbstractItemView& view, const QModelIndex& from, const QModelIndex& to,
                     const std::string& where) {
    TPressed pressed(window);
    const size_t objects = MapObjects();
    const std::string was = Text(to), copied = Text(from);
    ASSERT_TRUE(ClipboardSetTextVerified("előtte"));

    Click(view, to);
    PressCtrl(Qt::Key_X);
    EXPECT_EQ(ClipboardText(), was) << where << ": Ctrl+X on " << Cell(to);
    QWidget* editor = EditorAt(view, to);
    EXPECT_NE(editor, nullptr) << where << ": Ctrl+X opened no editor in " << Cell(to);
    if (editor) {
        EXPECT_EQ(EditorText(editor), "") << where << ": Ctrl+X left text in " << Cell(to);
    }
    Press(Qt::Key_Escape);
    EXPECT_EQ(EditorAt(view, to), nullptr) << where << ": Esc left the editor of " << Cell(to) << " open";
    EXPECT_EQ(Text(to), was) << where << ": Esc after Ctrl+X in " << Cell(to);

    Click(view, from);
    PressCtrl(Qt::Key_C);
    EXPECT_EQ(ClipboardText(), copied) << where << ": Ctrl+C on " << Cell(from);
    Click(view, to);
    PressCtrl(Qt::Key_V);
    editor = EditorAt(view, to);
    EXPECT_NE(editor, nullptr) << where << ": Ctrl+V opened no editor in " << Cell(to);
    if (editor) {
        EXPECT_EQ(EditorText(editor), copied) << where << ": Ctrl+V in " << Cell(to);
    }
    Press(Qt::Key_Return);
    EXPECT_EQ(Text(to), copied) << where << ": Ctrl+V and Enter in " << Cell(to);
    EXPECT_EQ(view.currentIndex(), to)
        << where << ": after the paste the current cell is " << Cell(view.currentIndex());
    EXPECT_TRUE(FocusIn(view)) << where << ": after the paste the focus left the table";
    EXPECT_EQ(MapObjects(), objects) << where << ": the keys reached the map";
    EXPECT_TRUE(window.isVisible()) << where << ": the window closed";
    EXPECT_TRUE(pressed.Names.empty()) << where << ": pressed " << pressed.Names.front();
}

// A value typed and left open, as the window's close finds it: the close ends it as Enter does
// before it asks, so the value is in the cell (and the map) and the window's buttons see nothing.
void EndedByAClose(QWidget& window, QAbstractItemView& view, const QModelIndex& cell,
                   const std::string& value, const std::string& where) {
    TPressed pressed(window);
    Click(view, cell);
    Type(value);
    ASSERT_NE(EditorAt(view, cell), nullptr) << where << ": typing opened no editor in " << Cell(cell);
    EndOpenCellEdits(&window, true);
    EXPECT_EQ(EditorAt(view, cell), nullptr) << where << ": the editor of " << Cell(cell) << " stays open";
    EXPECT_EQ(Text(cell), value) << where << ": " << Cell(cell) << " after the close";
    EXPECT_TRUE(window.isVisible()) << where << ": the window closed";
    EXPECT_TRUE(pressed.Names.empty()) << where << ": pressed " << pressed.Names.front();
}

// A value, Tab, a value, in the next row below those of Enter that takes typing (the first cell
// again in a shorter table): Tab opens the next cell that takes typing. A drop-down there gets one
// of its own entries.
void TypeAndTab(QAbstractItemView& view, const TTableCase& c, const QModelIndex& first,
                const QModelIndex& below, const std::string& where) {
    const QAbstractItemModel* m = view.model();
    QModelIndex third = first;
    for (int r = m->rowCount() - 1; r > below.row(); --r)
        if (m->flags(m->index(r, first.column())) & Qt::ItemIsEditable) third = m->index(r, first.column());
    for (int r = 0; c.TabRowKey && r < m->rowCount(); ++r)
        if (Text(m->index(r, 0)) == c.TabRowKey) third = m->index(r, first.column());
    Click(view, third);
    TypeAndCommit(view, c.Values[2], Qt::Key_Tab, where);
    const QModelIndex next = view.currentIndex();
    QWidget* editor = EditorAt(view, next);
    ASSERT_NE(editor, nullptr) << where << ": Tab opened no editor, at " << Cell(next);
    std::string value = c.Values[3];
    if (auto* box = qobject_cast<QComboBox*>(editor))
        for (int i = box->count() - 1; i >= 0; --i)
            if (const std::string item = box->itemText(i).toStdString();
                !item.empty() && std::all_of(item.begin(), item.end(),
                                             [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
                value = item;
    TypeAndCommit(view, value, Qt::Key_Return, where);
    if (next != third) {
        EXPECT_EQ(Text(third), c.Values[2]) << where << ": " << Cell(third);
    }
}

void TypeIntoTable(QWidget& window, QAbstractItemView& view, const TTableCase& c) {
    const std::string where = std::string(c.Window) + " / " + c.Table;
    if (c.Prepare) c.Prepare(window);
    Bring(window, view);
    ASSERT_TRUE(view.isVisible() && view.isEnabled()) << where;
    TLogged logged;
    TNoOtherWindow none(where);
    TPressed pressed(window);
    const QModelIndex first = FirstCell(view, c);
    ASSERT_TRUE(first.isValid() && (first.flags() & Qt::ItemIsEditable)) << where << ": " << Cell(first);

    // A click on the current cell, and at once a value, Enter, Down, a value, Enter.
    Click(view, first);
    ASSERT_EQ(view.currentIndex(), first) << where;
    Click(view, first);
    TypeAndCommit(view, c.Values[0], Qt::Key_Return, where);
    if (c.Derived) {
        const QModelIndex derived = c.Derived(first);
        ASSERT_TRUE(derived.isValid()) << where;
        EXPECT_EQ(Text(derived), c.Values[0])
            << where << ": the rule's " << Cell(derived) << " after " << Cell(first);
    }
    Press(Qt::Key_Down);
    const QModelIndex below = view.currentIndex();
    const int lastRow = view.model()->rowCount() - 1;
    EXPECT_EQ(below, view.model()->index(std::min(first.row() + 1, lastRow), first.column()))
        << where << ": Down went to " << Cell(below);
    TypeAndCommit(view, c.Values[1], Qt::Key_Return, where);
    if (below != first) {
        EXPECT_EQ(Text(first), c.Values[0]) << where << ": " << Cell(first);
    }

    if (c.Tab) TypeAndTab(view, c, first, below, where);
    EXPECT_TRUE(window.isVisible()) << where << ": the window closed";
    EXPECT_TRUE(pressed.Names.empty()) << where << ": pressed " << pressed.Names.front();
    if (c.Check) c.Check(window, view);
    if (c.Clipboard) CutCopyAndPaste(window, view, first, below, where);
    if (c.Clipboard) EndedByAClose(window, view, first, c.Values[1], where);
    EXPECT_TRUE(TLogged::Lines().empty()) << where << ": " << TLogged::Lines().front();
}

// ---- the cases

// The map's objects of the kind on the layer, in map order.
std::vector<TMapObject*> Objects(TMapDoc& map, TObjKind kind, int32_t layer) {
    std::vector<TMapObject*> r;
    for (const auto& o : map.Objects)
        if (o->GetKind() == kind && o->Layer == layer) r.push_back(o.get());
    return r;
}

TMapObject* ParcelNumbered(TMapDoc& map, const std::string& hrsz) {
    for (TMapObject* o : Objects(map, okPolygon, 20))
        if (map.GetFieldValue(o, "HRSZ") == hrsz) return o;
    return nullptr;
}

// On its round mark, where a click takes it.
void ClickRadio(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    Settle();
    EXPECT_TRUE(button->isChecked()) << NameOf(button);
}

void ChooseItem(QWidget& window, const char* group, int item) {
    auto* g = window.findChild<TRadioGroup*>(group);
    ASSERT_NE(g, nullptr) << group;
    const QList<QRadioButton*> buttons = g->findChildren<QRadioButton*>();
    ASSERT_LT(item, buttons.size());
    ClickRadio(buttons[item]);
}

void ClickButton(QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(name);
    ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
}

void ChooseTable(QWidget& window, const char* name) {
    auto* box = window.findChild<QComboBox*>("CbTable");
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(QString::fromUtf8(name))) box->setCurrentIndex(i);
    Settle();
}

// The objects of the table grid's rows r0 and r1 hold the values in the field.
void ExpectFieldValues(QWidget& window, const char* field, int r0, const std::string& v0, int r1,
                       const std::string& v1) {
    auto& form = dynamic_cast<TTableGridForm&>(window);
    ASSERT_GT(form.RowIds.size(), size_t(std::max(r0, r1)));
    TMapObject* a = form.Map->FindById(form.RowIds[size_t(r0)]);
    TMapObject* b = form.Map->FindById(form.RowIds[size_t(r1)]);
    EXPECT_EQ(form.Map->GetFieldValue(a, field), v0);
    EXPECT_EQ(form.Map->GetFieldValue(b, field), v1);
}

const std::vector<TTableCase>& TableCases() {
    static const std::vector<TTableCase> cases = {
        // ---- parcels
        {.Window = "Területosztás",
         .Table = "Grid",
         .Column = 1,
         .Values = {"300", "200", "250", "150"},
         .Prepare = [](QWidget& w) { ChooseItem(w, "rgSplit", 1); },
         .Check =
             [](QWidget& w, QAbstractItemView&) {
                 auto& f = dynamic_cast<TAreaDivideForm&>(w);
                 EXPECT_EQ(f.Typed, (std::vector<std::string>{"300", "200", "250", "150"}));
                 ASSERT_EQ(f.Parts.size(), 5u);
                 for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(f.Parts[i], std::stod(f.Typed[i]), 1e-9);
                 EXPECT_TRUE(f.Executable) << f.lblInfo->text().toStdString();
             }},
        {.Window = "Területosztás",
         .Table = "gridLegal",
         .Column = 2,
         .Values = {"1150", "1151", "1152", "1153"}},
        {.Window = "Egyesítés", .Table = "gridLegal", .Column = 2, .Values = {"600", "601", "602", "603"}},
        {.Window = "Határrendezés",
         .Table = "gridLegal",
         .Column = 2,
         .Values = {"900", "901", "902", "903"}},
        {.Window = "Alrészlet kialakítása",
         .Table = "gridLegal",
         .Column = 2,
         .Values = {"4000", "4001", "4002", "4003"}},
        {.Window = "Vágás: két földrészlet",
         .Table = "gridSeries",
         .Column = 2,
         .Values = {"11/5", "11/6", "11/7", "11/8"}},
        {.Window = "Vágás: két földrészlet",
         .Table = "gridLegal",
         .Column = 2,
         .Values = {"99", "98", "97", "96"}},
        {.Window = "Közigazgatási határ változás",
         .Table = "Grid",
         .Column = 1,
         .Values = {"12/1", "12/2", "12/3", "12/4"}},
        {.Window = "Részletponttá alakítás", .Table = "Grid", .Column = 4},
        {.Window = "DAT: Területkimutatás",
         .Table = "gridArea",
         .Row = -1,
         .Column = TDatChangeForm::acLegal,
         .Values = {"41", "59", "42", "58"}},
        // ---- data
        {.Window = "Táblázatos szerkesztés",
         .Table = "Grid",
         .Row = 1,
         .ColumnTitle = "MEGJEGYZES",
         .Values = {"9", "8"},
         .Tab = false,
         .Prepare = [](QWidget& w) { ChooseTable(w, "Részletpontok"); },
         .Check = [](QWidget& w, QAbstractItemView&) { ExpectFieldValues(w, "MEGJEGYZES", 1, "9", 2, "8"); }},
        {.Window = "Táblázatos szerkesztés",
         .Table = "Grid",
         .ColumnTitle = "TERULET",
         .Values = {"900", "850", "700", "650"},
         .Prepare = [](QWidget& w) { ChooseTable(w, "Földrészletek"); },
         .Check = [](QWidget& w,
                     QAbstractItemView&) { ExpectFieldValues(w, "TERULET", 0, "900", 1, "850"); }},
        // The template's rule writes the point number into FELIRAT; opened with Ctrl+T and from the
        // layer list.
        {.Window = "Táblázatos szerkesztés (E-ING)",
         .Table = "Grid",
         .ColumnTitle = "PONTSZAM",
         .Values = {"501", "502"},
         .Tab = false,
         .Prepare = [](QWidget& w) { ChooseTable(w, "Részletpontok"); },
         .Derived = InColumn("FELIRAT")},
        {.Window = "Táblázatos szerkesztés a rétegből",
         .Table = "Grid",
         .ColumnTitle = "PONTSZAM",
         .Values = {"601", "602"},
         .Tab = false,
         .Derived = InColumn("FELIRAT")},
        {.Window = "Térkép adatai", .Table = "vleData", .Column = 1},
        {.Window = "Új térkép a jelenlegiből", .Table = "vleData", .Column = 1},
        {.Window = "Kijelölés kifejezéssel",
         .Table = "GridValues",
         .Column = 2,
         .Values = {"7", "8", "5", "<"}},
        // ---- layers, tables and styles
        // A letter that another row's name begins with.
        {.Window = "Rétegek és stílusok",
         .Table = "GLayersFix",
         .Column = 1,
         .Values = {"Kert", "Kertek", "Kapu", "Kutak"}},
        {.Window = "Rétegek és stílusok", .Table = "GLines", .Values = {"a", "b", "c", "d"}},
        {.Window = "Rétegek és stílusok", .Table = "GStyles", .Values = {"a", "b", "c", "d"}},
        {.Window = "Rétegek és stílusok", .Table = "GHatches", .Values = {"a", "b", "c", "d"}},
        {.Window = "Rétegek és stílusok", .Table = "GSymbols", .Column = 1, .Values = {"a", "b", "c", "d"}},
        {.Window = "Megjelenési szabályok", .Table = "G", .Column = 1},
        {.Window = "Adattáblák és kódlisták", .Table = "GFields", .Values = {"A", "B", "C", "D"}},
        // A new rule's field, current and selected as the button leaves it.
        {.Window = "Adattáblák és kódlisták",
         .Table = "GAuto",
         .Row = -1,
         .Values = {"x1", "x2", "x3", "x4"},
         .Prepare = [](QWidget& w) { ClickButton(w, "btnAutoNew"); }},
        {.Window = "Adattáblák és kódlisták", .Table = "GItems", .Values = {"a", "b", "c", "d"}},
        {.Window = "Ellenőrzési szabályok", .Table = "G", .Column = 2, .Values = {"a", "b", "c", "d"}},
        // The colour after Tab shows only on a masking element.
        {.Window = "Jelkulcs szerkesztő",
         .Table = "sgElems",
         .Column = 1,
         .Values = {"0 0 0.4", "0 0 0.5"},
         .Tab = false},
        {.Window = "Beállítások", .Table = "GLabels", .Column = 3},
        {.Window = "Rajzlap", .Table = "vleExtra", .Column = 1},
        // ---- construction
        {.Window = "Ortogonális mérés", .Table = "Grid", .Column = 1},
        {.Window = "Ív metszés", .Table = "Grid"},
        {.Window = "Területre állás", .Table = "Grid", .Column = 2, .Values = {"700", "800", "750", "850"}},
        {.Window = "Övezet: rétegenként",
         .Table = "sgLayers",
         .Column = 1,
         .Values = {"2,5", "3", "1,5", "4"},
         .Prepare =
             [](QWidget& w) {
                 auto* layers = w.findChild<QRadioButton*>("rbLayer");
                 ASSERT_TRUE(layers && layers->isEnabled());
                 ClickRadio(layers);
             }},
    };
    return cases;
}

// Windows reached by a case of their own: the take-over's area statement with parcels in it, a
// cut of two parcels by a line, the zone of lines on two layers.
std::vector<TDialogCase> OwnWindows() {
    return {
        {"DAT: Területkimutatás", cmEing,
         [](TDialogRun& r) {
             // Parcel 13 of the working map, divided into 13/1 and 13/2 in the DAT map.
             using R = TDatPlanMaps;
             TDatPlanMaps m;
             m.WorkParcel("12", R::Rect(0, 0, 10, 10));
             m.WorkParcel("13", R::Rect(10, 0, 20, 10));
             m.Baseline();
             m.Poly(m.Dat, R::DInner, {R::Rect(10, 0, 14, 10)}, {{"HELYR_SZAM", "13/1"}});
             m.Poly(m.Dat, R::DInner, {R::Rect(14, 0, 20, 10)}, {{"HELYR_SZAM", "13/2"}});
             const fs::path folder = fs::path(r.Map().FileName).parent_path();
             const std::string work = (folder / "munka.velm").string(),
                               dat = (folder / "valtozas.velm").string();
             m.Work.Name = "munka";
             m.Dat.Name = "valtozas";
             m.Work.SaveMapXml(work);
             m.Dat.SaveMapXml(dat);
             r.Form.OpenFiles({work, dat});
             for (const auto& map : r.Form.FMaps)
                 if (map->Name == "munka") r.Form.SetActiveMap(map.get());
             r.Meet();
             r.Trigger("acDatChange");
         }},
        {"Vágás: két földrészlet", cmEing,
         [](TDialogRun& r) {
             // Parcels 11 and 12 side by side, a line through 12.
             auto own = std::make_unique<TMapDoc>();
             own->Name = "vagas";
             own->Template->exportFormat = "eing";
             TDocBuilder b{*own};
             TTableDef& parcels = b.Table("FOLDRESZLETEK");
             for (const char* f : {"GEOBJ_ID", "HRSZ", "JOGI_TERULET"}) TDocBuilder::Field(parcels, f);
             b.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
             b.Layer(106, "").geometry = lgLine;
             b.Layer(1, "").geometry = lgPoint;
             std::vector<TMapObject*> picked;
             for (const auto& [x0, hrsz] : {std::pair<double, const char*>{0, "11"}, {10, "12"}}) {
                 TPolyEnt* p = b.Poly(okPolygon, {{{x0, 0}, {x0 + 10, 0}, {x0 + 10, 10}, {x0, 10}}}, 20);
                 p->SetAttrValue("HRSZ", hrsz);
                 p->SetAttrValue("JOGI_TERULET", "100");
                 picked.push_back(p);
             }
             picked.push_back(b.Poly(okPolyline, {{{15, -2}, {15, -1}, {15, 11}}}, 106));
             r.Open(std::move(own)).ActiveLayer = 1;
             r.Select(picked);
             r.Meet();
             r.Trigger("acToolAreaPolyCut");
         }},
        {"Táblázatos szerkesztés (E-ING)", cmEing,
         [](TDialogRun& r) {
             QApplication::setActiveWindow(&r.Form);
             r.Form.FMapControl->setFocus();
             Settle();
             QTest::keyClick(r.Form.FMapControl, Qt::Key_T, Qt::ControlModifier);
             r.MeetShown("TableGridForm");
         }},
        {"Táblázatos szerkesztés a rétegből", cmEing,
         [](TDialogRun& r) {
             r.Map().ActiveLayer = 6;
             r.Trigger("acLayerTable");
             r.MeetShown("TableGridForm");
         }},
        {"Övezet: rétegenként", cmMinta,
         [](TDialogRun& r) {
             TEditObjList lines;
             std::set<int32_t> layers;
             for (const auto& o : r.Map().Objects)
                 if ((o->GetKind() == okPolyline || o->GetKind() == okPolygon) && layers.size() < 2 &&
                     layers.insert(o->Layer).second)
                     lines.push_back(o.get());
             r.Meet();
             r.Form.ZoneObjectsPicked(lines);
         }},
    };
}

// Tables that take typing and are visible in the window as it opens (or after a case's preparing).
std::vector<QAbstractItemView*> TypedTables(QWidget& window) {
    std::vector<QAbstractItemView*> r;
    for (QAbstractItemView* v : window.findChildren<QAbstractItemView*>()) {
        if (v->window() != &window || v->inherits("QHeaderView") || !v->isVisible() || !v->isEnabled() ||
            v->editTriggers() == QAbstractItemView::NoEditTriggers || !v->model())
            continue;
        const QAbstractItemModel* m = v->model();
        bool editable = false;
        for (int row = 0; row < std::min(m->rowCount(), 50) && !editable; ++row)
            for (int col = 0; col < m->columnCount() && !editable; ++col)
                editable = (m->flags(m->index(row, col)) & Qt::ItemIsEditable) != 0;
        if (editable) r.push_back(v);
    }
    return r;
}

// Every page of the window's page controls in turn, the first one last.
void ForEachPage(QWidget& window, const std::function<void()>& f) {
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        if (pages->window() != &window) continue;
        const int first = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            Settle();
            f();
        }
        pages->setCurrentIndex(first);
    }
    f();
}

void VisitTables(QWidget& window, const char* caption, std::set<std::string>& typed) {
    // Every table that takes typing is one of the cases.
    ForEachPage(window, [&] {
        for (QAbstractItemView* v : TypedTables(window)) {
            const bool known =
                std::any_of(TableCases().begin(), TableCases().end(), [&](const TTableCase& c) {
                    return std::string(c.Window) == caption && NameOf(v) == c.Table;
                });
            EXPECT_TRUE(known) << caption << " / " << NameOf(v)
                               << ": a table that takes typing without a case";
            // Its keys are a typed table's.
            EXPECT_EQ(TypingTableOf(v), v)
                << caption << " / " << NameOf(v) << ": a table that takes typing not on the table adapter";
        }
    });
    for (const TTableCase& c : TableCases()) {
        if (std::string(c.Window) != caption) continue;
        QAbstractItemView* view = nullptr;
        for (QAbstractItemView* v : window.findChildren<QAbstractItemView*>())
            if (v->window() == &window && NameOf(v) == c.Table && !v->inherits("QHeaderView")) view = v;
        EXPECT_NE(view, nullptr) << caption << " / " << c.Table;
        if (!view) continue;
        SCOPED_TRACE(std::string(caption) + " / " + c.Table);
        TypeIntoTable(window, *view, c);
        typed.insert(std::string(caption) + " / " + c.Table);
    }
}

} // namespace

TEST(EveryTable, EachTableKeepsTheCellTypedIntoAndTheFocus) {
    std::set<std::string> typed;
    std::vector<TDialogCase> windows = EveryDialog();
    for (TDialogCase& own : OwnWindows()) windows.push_back(own);
    for (const TDialogCase& c : windows) {
        SCOPED_TRACE(c.Caption);
        RunDialogCase(c, [&c, &typed](QWidget& window) { VisitTables(window, c.Caption, typed); });
    }
    for (const TTableCase& c : TableCases())
        EXPECT_EQ(typed.count(std::string(c.Window) + " / " + c.Table), 1u) << c.Window << " / " << c.Table;
}

// The property panel: 900 typed into TERULET, Enter, Down, 850, Enter: both are the parcel's; on a
// detail point of the E-ING sample, 501 typed into PONTSZAM shows in FELIRAT, which the
// template's rule fills from it. Táblázatos szerkesztés, open meanwhile, shows the same values.
TEST(EveryTable, ThePropertyPanelKeepsTheRowTypedInto) {
    struct TPanelCase {
        TCaseMap Map;
        int32_t Layer;
        TObjKind Kind;
        const char* DataTable; // open in Táblázatos szerkesztés meanwhile
        TTableCase Table;
        std::vector<std::pair<const char*, const char*>> Stored;
    };
    const std::vector<TPanelCase> cases = {
        {cmMinta,
         11,
         okPolygon,
         "Földrészletek",
         {.Window = "Tulajdonságok",
          .Table = "vleAttr",
          .Column = 1,
          .RowKey = "TERULET",
          .TabRowKey = "TERULET",
          .Values = {"900", "850", "700", "650"}},
         {{"TERULET", "700"}, {"JOGI_TERULET", "650"}}},
        {cmEing,
         6,
         okPoint,
         "Részletpontok",
         {.Window = "Tulajdonságok",
          .Table = "vleAttr",
          .Column = 1,
          .RowKey = "PONTSZAM *",
          .Values = {"501", "3135"},
          .Tab = false,
          .Derived = InRow("FELIRAT")},
         {{"PONTSZAM", "501"}, {"FELIRAT", "501"}}},
    };
    for (const TPanelCase& c : cases) {
        SCOPED_TRACE(c.Table.RowKey);
        const TDialogCase panel{
            "Tulajdonságok", c.Map, [&c](TDialogRun& r) {
                TMapObject* object = Objects(r.Map(), c.Kind, c.Layer).front();
                r.Trigger("acTableGrid");
                TTableGridForm* grid = TableGridFormInstance();
                ASSERT_NE(grid, nullptr);
                ChooseTable(*grid, c.DataTable);
                r.Select({object});
                Settle();
                r.Met.push_back("Tulajdonságok");
                TTableCase typed = c.Table;
                typed.Check = [&](QWidget&, QAbstractItemView&) {
                    const auto at = std::find(grid->RowIds.begin(), grid->RowIds.end(), object->Id);
                    ASSERT_NE(at, grid->RowIds.end());
                    const QModelIndex row = grid->Grid->model()->index(int(at - grid->RowIds.begin()), 0);
                    for (const auto& [field, value] : c.Stored) {
                        EXPECT_EQ(r.Map().GetFieldValue(object, field), value) << field;
                        EXPECT_EQ(Text(InColumn(field)(row)), value) << "Táblázatos szerkesztés: " << field;
                    }
                };
                TypeIntoTable(r.Form, *r.Form.vleAttr, typed);
            }};
        RunDialogCase(panel, [](QWidget&) {});
    }
}

// Parcel 204 of the E-ING sample, and 202 with its building: 300, Enter, Down, 200, Enter, then
// Felosztás (answered Igen for the building) divides it into 300 m², 200 m² and the rest.
TEST(EveryTable, TheDivisionTakesBothValuesTyped) {
    for (const char* hrsz : {"204", "202"}) {
        const TDialogCase division{
            "Területosztás", cmEing, [hrsz](TDialogRun& r) {
                TMapObject* parcel = ParcelNumbered(r.Map(), hrsz);
                ASSERT_NE(parcel, nullptr) << hrsz;
                const double area = r.Map().ObjectArea(parcel);
                std::string question;
                QueueModalAnswer([&r](QDialog& d) {
                    auto& f = dynamic_cast<TAreaDivideForm&>(d);
                    d.show();
                    r.Met.push_back("Területosztás");
                    const TTableCase c{.Window = "Területosztás",
                                       .Table = "Grid",
                                       .Column = 1,
                                       .Values = {"300", "200"},
                                       .Tab = false,
                                       .Prepare = [](QWidget& w) { ChooseItem(w, "rgSplit", 1); },
                                       .Clipboard = false};
                    TypeIntoTable(f, *f.Grid, c);
                    EXPECT_EQ(f.Typed, (std::vector<std::string>{"300", "200"}));
                    QTest::mouseClick(f.btnOK, Qt::LeftButton);
                    return f.result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
                });
                if (std::string(hrsz) == "202") QueueButtonAnswer("&Igen", &question);
                r.Form.AreaDivisionCallback(parcel);
                EXPECT_EQ(PendingModalAnswers(), 0) << hrsz;
                if (std::string(hrsz) == "202") {
                    EXPECT_NE(question.find("Folytatja a felosztást?"), std::string::npos) << question;
                }
                std::vector<double> areas;
                for (TMapObject* o : Objects(r.Map(), okPolygon, 20))
                    if (r.Map().GetFieldValue(o, "HRSZ").rfind(std::string(hrsz) + "/", 0) == 0)
                        areas.push_back(r.Map().ObjectArea(o));
                std::vector<double> wanted = {300, 200, area - 500};
                std::sort(areas.begin(), areas.end());
                std::sort(wanted.begin(), wanted.end());
                ASSERT_EQ(areas.size(), 3u) << hrsz;
                for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(areas[i], wanted[i], 0.01) << hrsz;
            }};
        SCOPED_TRACE(hrsz);
        RunDialogCase(division, [](QWidget&) {});
    }
}

// Rétegek és stílusok: the name of Határpontok clicked again and "Kert" typed at once, Enter, OK:
// Határpontok is renamed, Kerítések (the row a search for "K" reaches) keeps its name, and only OK
// closed the dialog.
TEST(EveryTable, TypingRightAfterAClickRenamesTheLayerClicked) {
    const TDialogCase layers{"Rétegek és stílusok", cmMinta, [](TDialogRun& r) {
                                 QueueModalAnswer([&r](QDialog& d) {
                                     d.show();
                                     r.Met.push_back("Rétegek és stílusok");
                                     auto* grid = d.findChild<QAbstractItemView*>("GLayersFix");
                                     Bring(d, *grid);
                                     const QAbstractItemModel* m = grid->model();
                                     QModelIndex name;
                                     for (int row = 0; row < m->rowCount(); ++row)
                                         if (Text(m->index(row, 1)) == "Határpontok") name = m->index(row, 1);
                                     EXPECT_TRUE(name.isValid());
                                     TNoOtherWindow none("Rétegek és stílusok");
                                     TPressed pressed(d);
                                     Click(*grid, name);
                                     Click(*grid, name);
                                     Type("Kert");
                                     Press(Qt::Key_Return);
                                     EXPECT_TRUE(d.isVisible());
                                     EXPECT_TRUE(pressed.Names.empty()) << pressed.Names.front();
                                     QTest::mouseClick(d.findChild<QAbstractButton*>("BtnOK"),
                                                       Qt::LeftButton);
                                     return d.result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
                                 });
                                 r.Trigger("acLayers");
                                 EXPECT_EQ(r.Map().Template->LayerByNo(2)->name, "Kert");
                                 EXPECT_EQ(r.Map().Template->LayerByNo(21)->name, "Kerítések");
                             }};
    RunDialogCase(layers, [](QWidget&) {});
}
