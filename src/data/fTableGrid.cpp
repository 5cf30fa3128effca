/*
 * Shows the objects of one map table as rows and its fields as columns in a tool window, and edits
 * them cell by cell or by an expression over many rows. The form's methods count rows from 1, the
 * grid's model from 0; RowIds and Keys.Prints run beside the model's rows. Cell entries reach the
 * map through GridValidateEntry, bulk ones through RunFieldCalc; both work under an undo step,
 * then call OnDocChanged and ShowMapValues. RebuildGrid makes columns and rows again,
 * FollowMapChange updates them in place, and Busy keeps these paths from entering each other. The
 * functions at the end drive the single form held in Instance.
 */
#include "data/fTableGrid.h"

#include "data/fSelectExpr.h"
#include "data/uFieldExpr.h"
#include "model/uObjectFields.h"
#include "model/uText.h"
#include "ui/fPointCode.h"
#include "ui/uDialogs.h"
#include "ui/uGridFollow.h"
#include "ui/uQtText.h"
#include "ui/uStringGrid.h"
#include "ui/uSymbolField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <numeric>
#include <unordered_map>

namespace {
// Not an owner: the form deletes itself on close, and the QPointer then reads as null instead of
// dangling.
QPointer<TTableGridForm> Instance;

bool IsSymbolBound(const TFieldDef& f) {
    return SameTextAscii(f.bind, "point.symbol") || SameTextAscii(f.bind, "symbol.code");
}

// Fields whose stored value is a code: the display texts of their lists are cut back to it.
bool StoresCode(const TFieldDef& f) {
    return !f.codeList.empty() || IsSymbolBound(f);
}

// Busy for a scope, however it ends.
class TBusy {
public:
    // The flag is set to false at the end, not to its earlier value, so two of these on the same
    // flag must not nest: the inner one would end the outer one's protection. Code that needs Busy
    // off, such as RebuildGrid, has to run after the scope.
    explicit TBusy(bool& flag) : Flag(flag) { Flag = true; }
    ~TBusy() { Flag = false; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    bool& Flag;
};

// The pick lists and ellipsis buttons of the field columns.
class TTableGridDelegate : public QStyledItemDelegate {
public:
    explicit TTableGridDelegate(TTableGridForm* form) : QStyledItemDelegate(form), Form(form) {}

    // The editor follows the column's kind: a combo box for a pick list, a line edit with a button
    // for an ellipsis column, the default editor otherwise. setEditorData and setModelData tell
    // the three apart by type and by the object name edCell, so that name must stay the same in
    // all of them.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        switch (Form->ColumnKind(index.column())) {
        case gcPickList: {
            auto* box = new QComboBox(parent);
            box->setObjectName("cbPick");
            for (const std::string& item : Form->PickList(index.column())) box->addItem(Q(item));
            return box;
        }
        case gcEllipsis: {
            auto* panel = new QWidget(parent);
            panel->setObjectName("pnlEllipsis");
            panel->setAutoFillBackground(true);
            auto* row = new QHBoxLayout(panel);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            auto* edit = new QLineEdit(panel);
            edit->setObjectName("edCell");
            auto* button = new QToolButton(panel);
            button->setObjectName("btnEllipsis");
            button->setText("…");
            row->addWidget(edit, 1);
            row->addWidget(button);
            // Focus given to the panel goes on to the line edit, so typing works as soon as the
            // cell opens.
            panel->setFocusProxy(edit);
            QObject::connect(button, &QToolButton::clicked, Form, [f = Form] { f->GridEditButtonClick(f); });
            return panel;
        }
        default:
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            int found = -1;
            // The entries are display texts while the cell holds the bare code, so the code part
            // of each entry is compared with the cell. The first match wins and ends the loop.
            for (int i = 0; i < box->count() && found < 0; ++i)
                if (Q(CodePartOf(box->itemText(i).toStdString())) == text) found = i;
            // A stored value outside the list stays what it is unless another entry is chosen.
            if (found < 0) {
                box->addItem(text);
                found = box->count() - 1;
            }
            box->setCurrentIndex(found);
        } else if (auto* edit = editor->findChild<QLineEdit*>("edCell")) {
            edit->setText(text);
        } else {
            QStyledItemDelegate::setEditorData(editor, index);
        }
    }

    // For a pick list the whole display text is handed over; GridValidateEntry cuts it back to the
    // code before it is stored.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, box->currentText());
        } else if (auto* edit = editor->findChild<QLineEdit*>("edCell")) {
            model->setData(index, edit->text());
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

private:
    TTableGridForm* Form;
};
} // namespace

TTableGridForm::TTableGridForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("TableGridForm");
    // Closing the window destroys it together with its sorting and column widths; the next
    // ShowTableGrid makes a new form.
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
}

TTableGridForm::~TTableGridForm() {
    FormDestroy(this);
}

void TTableGridForm::CreateControls() {
    resize(1100, 500);
    auto named = [](auto* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    lblTable = named(new QLabel("Adattábla:", this), "lblTable");
    CbTable = named(new QComboBox(this), "CbTable");
    CbTable->setMaxVisibleItems(30);
    CbTable->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ChkSel = named(new QCheckBox("Csak a kijelöltek", this), "ChkSel");
    btnRefresh = named(new QPushButton("Frissítés", this), "btnRefresh");
    btnSelectExpr = named(new QPushButton("Kifejezéssel...", this), "btnSelectExpr");
    btnSelectExpr->setToolTip("Kijelölés kifejezéssel / érték szerint ebben a táblában (a térképen; a "
                              "táblázat sorai követik)");
    btnSelectOnMap = named(new QPushButton("Kijelölés a térképen", this), "btnSelectOnMap");
    btnSelectOnMap->setToolTip("A táblázatban kijelölt sorok objektumai lesznek kijelölve a térképen");
    btnZoomSel = named(new QPushButton("Nagyítás a kijelöltekre", this), "btnZoomSel");
    btnZoomSel->setToolTip("Nagyítás a táblázatban kijelölt sorok objektumaira (a térképen is ezek lesznek "
                           "kijelölve)");
    auto* top = new QHBoxLayout;
    top->addWidget(lblTable);
    top->addWidget(CbTable);
    top->addWidget(ChkSel);
    top->addWidget(btnRefresh);
    top->addWidget(btnSelectExpr);
    top->addWidget(btnSelectOnMap);
    top->addWidget(btnZoomSel);
    top->addStretch(1);

    Grid = named(new TStringGridView(this), "Grid");
    Grid->setItemDelegate(new TTableGridDelegate(this));
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    Grid->setToolTip("Dupla kattintás egy sorra: ugrás az objektumra; a fejlécre: rendezés az oszlop "
                     "szerint (újra: fordított)");
    // The model counts rows from 0 and GridValidateEntry from 1, hence the + 1. The new text goes
    // by reference, so the handler can replace it with what the map really stored.
    Grid->Model()->OnValidateEntry = [this](int col, int row, const std::string& old, std::string& now) {
        GridValidateEntry(col, row + 1, old, now);
    };

    pnlCalc = named(new QWidget(this), "pnlCalc");
    lblField = named(new QLabel("Mező:", pnlCalc), "lblField");
    CbField = named(new QComboBox(pnlCalc), "CbField");
    CbField->setEditable(true);
    // Typing a name only picks a field, it must not add entries to the list; CalcTargetField
    // checks the typed name against the table.
    CbField->setInsertPolicy(QComboBox::NoInsert);
    CbField->completer()->setCompletionMode(QCompleter::InlineCompletion);
    CbField->setMinimumWidth(180);
    lblExpr = named(new QLabel("=", pnlCalc), "lblExpr");
    edExpr = named(new QLineEdit(pnlCalc), "edExpr");
    edExpr->setToolTip("Érték vagy kifejezés:\n"
                       "  mező: NÉV vagy \"NÉV\"\n"
                       "  NULL: a mező törlése\n"
                       "  $area, $perimeter / $length, $x, $y, $z, $name, $code, $layer\n"
                       "  'szöveg', || összefűzés, + - * / és zárójelek\n"
                       "Ami nem értelmezhető kifejezésként (pl. 12/3), az szó szerint kerül a mezőbe.");
    btnUpdateAll = named(new QPushButton("Mindet módosít", pnlCalc), "btnUpdateAll");
    btnUpdateSel = named(new QPushButton("Kijelölteket módosít", pnlCalc), "btnUpdateSel");
    lblCalc = named(new QLabel(pnlCalc), "lblCalc");
    auto* calcRow = new QHBoxLayout;
    calcRow->addWidget(lblField);
    calcRow->addWidget(CbField);
    calcRow->addWidget(lblExpr);
    calcRow->addWidget(edExpr, 1);
    calcRow->addWidget(btnUpdateAll);
    calcRow->addWidget(btnUpdateSel);
    auto* calcBox = new QVBoxLayout(pnlCalc);
    calcBox->setContentsMargins(0, 0, 0, 0);
    calcBox->addLayout(calcRow);
    calcBox->addWidget(lblCalc);

    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(Grid, 1);
    box->addWidget(pnlCalc);

    connect(CbTable, &QComboBox::currentIndexChanged, this, [this] { CbTableChange(CbTable); });
    // The check box shares the handler of the table list, so switching it also drops the sorting
    // and rebuilds the rows.
    connect(ChkSel, &QCheckBox::toggled, this, [this] { CbTableChange(ChkSel); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(btnRefresh); });
    connect(btnSelectExpr, &QPushButton::clicked, this, [this] { btnSelectExprClick(btnSelectExpr); });
    connect(btnSelectOnMap, &QPushButton::clicked, this, [this] { btnSelectOnMapClick(btnSelectOnMap); });
    connect(btnZoomSel, &QPushButton::clicked, this, [this] { btnZoomSelClick(btnZoomSel); });
    // Both signals are needed: when no row is selected the current row counts as the selection, so
    // moving the current cell alone can change the button states and the preview.
    connect(Grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { GridSelection(Grid); });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { GridSelection(Grid); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { GridDblClick(Grid); });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { SortByColumn(section); });
    connect(CbField, &QComboBox::currentTextChanged, this, [this] { CalcInputChange(CbField); });
    connect(edExpr, &QLineEdit::textChanged, this, [this] { CalcInputChange(edExpr); });
    connect(btnUpdateAll, &QPushButton::clicked, this, [this] { btnUpdateAllClick(btnUpdateAll); });
    connect(btnUpdateSel, &QPushButton::clicked, this, [this] { btnUpdateSelClick(btnUpdateSel); });
}

// Looked up anew from the id kept as item data, so the list never holds a pointer into the
// template. Null without a map or a chosen table, which is how most handlers find out that there
// is nothing to do.
const TTableDef* TTableGridForm::CurrentTable() const {
    if (!Map || CbTable->currentIndex() < 0) return nullptr;
    return Map->Template->TableByName(CbTable->currentData().toString().toStdString());
}

// Takes a 1-based row: row 3 reads RowIds[2]. Null for a row out of range or an id the map no
// longer finds, so callers have to check the result.
TMapObject* TTableGridForm::RowObject(int32_t row) const {
    if (!Map || row < 1 || row > static_cast<int32_t>(RowIds.size())) return nullptr;
    return Map->FindById(RowIds[static_cast<size_t>(row - 1)]);
}

// Column 0 holds the object id and belongs to no field, so column 1 is Fields[0] and the last
// valid column equals the number of fields.
const TFieldDef* TTableGridForm::ColumnField(int32_t col) const {
    const TTableDef* t = CurrentTable();
    if (!t || col < 1 || col > static_cast<int32_t>(t->Fields.size())) return nullptr;
    return t->Fields[static_cast<size_t>(col - 1)].get();
}

TGridColumnKind TTableGridForm::ColumnKind(int32_t col) const {
    return col >= 0 && col < static_cast<int32_t>(ColumnKinds.size()) ? ColumnKinds[static_cast<size_t>(col)]
                                                                      : gcText;
}

// Gives a reference, either to the static empty list or into PickLists; RebuildGrid clears
// PickLists, so it must not be kept across a rebuild.
const std::vector<std::string>& TTableGridForm::PickList(int32_t col) const {
    static const std::vector<std::string> none;
    return col >= 0 && col < static_cast<int32_t>(PickLists.size()) ? PickLists[static_cast<size_t>(col)]
                                                                    : none;
}

// Turns the grid's 0-based row into the 1-based one used here; callers take anything below 1 as no
// current row.
int32_t TTableGridForm::CurrentRow() const {
    return Grid->CurrentDataRow() + 1;
}

std::string TTableGridForm::CellText(int32_t col, int32_t row) const {
    return Grid->Model()->Cell(row - 1, col);
}

// Refills the table list with object counts and keeps the chosen table by its id. Signals of the
// list are blocked, so the change does not reach CbTableChange: the caller has to call RebuildGrid
// afterwards.
void TTableGridForm::FillTableList() {
    const QSignalBlocker block(CbTable);
    const QString remembered = CbTable->currentData().toString();
    CbTable->clear();
    if (!Map) return;
    std::unordered_map<const TTableDef*, int32_t> counts;
    // Counted in one pass over the objects; a table with no objects gets 0 when its entry is read
    // below.
    for (const auto& o : Map->Objects) ++counts[Map->TableOf(o.get())];
    for (const auto& t : Map->Template->Tables)
        CbTable->addItem(Q(fmt::format("{} ({})", t->name.empty() ? t->id : t->name, counts[t.get()])),
                         Q(t->id));
    int index = CbTable->findData(remembered);
    // With no remembered table the first one that has objects is taken: of counts (0), (10) and
    // (3) the second wins, since "(10)" does not contain "(0)". If all are empty, the first table
    // is used.
    for (int i = 0; index < 0 && i < CbTable->count(); ++i)
        if (!CbTable->itemText(i).contains("(0)")) index = i;
    if (index < 0 && CbTable->count() > 0) index = 0;
    CbTable->setCurrentIndex(index);
    if (index >= 0) CbTable->setToolTip(CbTable->itemData(index).toString());
    setWindowTitle(Q("Táblázatos szerkesztés – " + Map->Name));
}

// Fills three parallel lists with one entry per grid column, the id column first. It writes only
// to its parameters, so RebuildGrid can fill the members with it while FollowMapChange makes a
// trial set to compare.
void TTableGridForm::MakeColumns(const TTableDef& t, std::vector<std::string>& titles,
                                 std::vector<TGridColumnKind>& kinds,
                                 std::vector<std::vector<std::string>>& pickLists) const {
    titles = {"#"};
    kinds = {gcText};
    pickLists = {{}};
    for (const auto& f : t.Fields) {
        titles.push_back(f->name + (f->required ? " *" : ""));
        std::vector<std::string> pick;
        TGridColumnKind kind = gcText;
        const TCodeList* list = f->codeList.empty() ? nullptr : Map->Template->CodeListByName(f->codeList);
        // The button goes before the list: a field bound to a symbol gets the ellipsis even if it
        // also names a code list. A code list name the template does not know leaves a plain text
        // column.
        if (IsSymbolBound(*f) ||
            (SameTextAscii(f->editor, "pointcode") && Map->Template->HasPointCodeGroup(t.id))) {
            kind = gcEllipsis;
        } else if (list) {
            kind = gcPickList;
            // The empty first entry lets the user clear the field; a code list of 3 items thus
            // gives 4 entries.
            pick.emplace_back();
            for (size_t i = 0; i < list->Items.size(); ++i)
                pick.push_back(list->ItemDisplayText(static_cast<int32_t>(i)));
        }
        kinds.push_back(kind);
        pickLists.push_back(std::move(pick));
    }
    // The arrow is part of the title, so a title comparison also notices a changed sort column or
    // direction.
    if (SortColumn >= 0 && static_cast<size_t>(SortColumn) < titles.size())
        titles[static_cast<size_t>(SortColumn)] += SortDescending ? " \xE2\x96\xBC" : " \xE2\x96\xB2";
}

// Cell 0 is the id and cell i + 1 the value of Fields[i], the same layout as in MakeColumns;
// RowOrder and the sort test in FollowMapChange index cells by column and rely on it.
TGridCells TTableGridForm::ObjectCells(const TMapObject* o, const TTableDef& t) const {
    TGridCells cells;
    cells.reserve(t.Fields.size() + 1);
    cells.push_back(IntToStr(o->Id));
    for (const auto& f : t.Fields) cells.push_back(Map->GetFieldValue(o, f->name));
    return cells;
}

// Collects the bound fields on every call, which is fine for a single row; loops over many rows
// collect them once and call the other overload.
uint64_t TTableGridForm::ObjectPrint(const TMapObject* o, const TTableDef& t) const {
    std::vector<const TFieldDef*> bound;
    for (const auto& f : t.Fields)
        if (!f->bind.empty()) bound.push_back(f.get());
    return ObjectPrint(o, bound);
}

uint64_t TTableGridForm::ObjectPrint(const TMapObject* o, const std::vector<const TFieldDef*>& bound) const {
    // A row's cells come from its object's attribute lines and the values of its bound fields.
    TRowPrint h;
    h.Add(uint64_t(uint32_t(o->Id)));
    for (const std::string& line : o->Attrs) h.Add(line);
    std::string value;
    for (const TFieldDef* f : bound) {
        Map->FieldValueByDef(value, o, f, f->name);
        h.Add(value);
    }
    return h.Value();
}

// Collects the table's objects in map order, only the selected ones if the box is checked. objects
// and found get their entries together, so the same index means the same object in both. Tables
// are compared by address, so t must be the template's own definition and not a copy.
void TTableGridForm::FindRows(const TTableDef& t, std::vector<const TMapObject*>& objects,
                              std::vector<TGridFound>& found) const {
    objects.clear();
    found.clear();
    std::vector<const TFieldDef*> bound;
    for (const auto& f : t.Fields)
        if (!f->bind.empty()) bound.push_back(f.get());
    for (const auto& o : Map->Objects) {
        if (Map->TableOf(o.get()) != &t || (ChkSel->isChecked() && !o->Selected)) continue;
        objects.push_back(o.get());
        found.push_back({o->Id, ObjectPrint(o.get(), bound)});
    }
}

// Returns positions into cells in the order the rows should appear. Without a sort column that is
// 0, 1, 2 and so on, the order of the map. A set SortColumn must lie inside every row; RebuildGrid
// sees to that before it sorts.
std::vector<int32_t> TTableGridForm::RowOrder(const std::vector<const TGridCells*>& cells) const {
    std::vector<int32_t> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    if (SortColumn < 0 || cells.size() < 2) return order;
    // The key of a row is its cell of the sort column: the id, or the field value as the document
    // gives it.
    std::vector<std::string> keys;
    keys.reserve(cells.size());
    for (const TGridCells* c : cells) keys.push_back((*c)[static_cast<size_t>(SortColumn)]);
    return NaturalSortIndexes(keys, SortDescending);
}

// Makes columns, rows and keys from nothing. This also sets the column widths back to their
// defaults, one reason why FollowMapChange avoids it where it can. Returns at once while Busy.
void TTableGridForm::RebuildGrid() {
    if (Busy) return;
    {
        // Selection signals sent while the model is reset find Busy set, so GridSelection does not
        // compute a preview from half-built rows; UpdateCalcState runs once after the scope.
        TBusy busy(Busy);
        ++Rebuilds;
        Keys.Clear();
        ColumnKinds.clear();
        PickLists.clear();
        const TTableDef* t = CurrentTable();
        // Kept so that FollowMapChange can tell whether the rows on screen still answer the chosen
        // table and check box.
        BuiltTable = t;
        BuiltOnlySelected = ChkSel->isChecked();
        if (!t) {
            Grid->Model()->Reset({}, {});
        } else {
            // With 5 fields the columns are 0 to 5: a SortColumn of 5 stays, 6 is dropped. This
            // must come before the sorting and MakeColumns, since RowOrder indexes the cells with
            // it unchecked.
            if (SortColumn > static_cast<int32_t>(t->Fields.size())) SortColumn = -1;
            std::vector<const TMapObject*> objects;
            std::vector<TGridFound> found;
            FindRows(*t, objects, found);
            std::vector<TGridCells> rows;
            rows.reserve(objects.size());
            for (const TMapObject* o : objects) rows.push_back(ObjectCells(o, *t));
            // rows and found go in with matching indexes, and Keys goes along so that ids and
            // prints end up in the sorted order of the rows.
            std::vector<TGridCells> sorted = OrderGridRows(
                std::move(rows), found, [this](const auto& cells) { return RowOrder(cells); }, Keys);
            std::vector<std::string> titles;
            MakeColumns(*t, titles, ColumnKinds, PickLists);
            Grid->Model()->Reset(std::move(titles), std::move(sorted));
            Grid->Model()->SetColumnReadOnly(0, true);
            Grid->setColumnWidth(0, 60);
            for (size_t i = 0; i < t->Fields.size(); ++i) {
                const int col = static_cast<int>(i) + 1;
                Grid->Model()->SetColumnReadOnly(col, IsReadOnlyField(t->Fields[i]->name));
                Grid->setColumnWidth(col, 110);
            }
        }
    }
    FillFieldList();
    UpdateCalcState();
}

// Brings the grid up to date after a change in the map while keeping its columns. It falls back to
// RebuildGrid if the table, the check box or anything about the columns differs from what was
// built; otherwise only the rows are followed.
void TTableGridForm::FollowMapChange() {
    if (Busy || !Map) return;
    const TTableDef* t = CurrentTable();
    if (!t || t != BuiltTable || ChkSel->isChecked() != BuiltOnlySelected) {
        RebuildGrid();
        return;
    }
    // Other fields or code lists: the columns are made again with the rows.
    std::vector<std::string> titles;
    std::vector<TGridColumnKind> kinds;
    std::vector<std::vector<std::string>> pickLists;
    MakeColumns(*t, titles, kinds, pickLists);
    bool sameColumns = kinds == ColumnKinds && pickLists == PickLists &&
                       static_cast<int>(titles.size()) == Grid->Model()->ColCount();
    // Titles carry the field name, the required mark and the sort arrow, so a renamed field or a
    // changed mark shows up here. The read-only state is not in the title and is compared
    // separately; column 0 has no field and is skipped.
    for (size_t c = 0; sameColumns && c < titles.size(); ++c)
        sameColumns = titles[c] == Grid->Model()->Title(static_cast<int>(c)) &&
                      (c == 0 || Grid->Model()->IsColumnReadOnly(static_cast<int>(c)) ==
                                     IsReadOnlyField(t->Fields[c - 1]->name));
    if (!sameColumns) {
        RebuildGrid();
        return;
    }
    {
        TBusy busy(Busy);
        std::vector<const TMapObject*> objects;
        std::vector<TGridFound> found;
        FindRows(*t, objects, found);
        TGridFollowWays ways;
        // The index refers to found, so this works only because objects was filled beside it; both
        // have to live until FollowGridRows returns.
        ways.Cells = [&](size_t i) { return ObjectCells(objects[i], *t); };
        // A changed row needs a new place only if its cell in the sort column differs; without
        // sorting, a change of values moves nothing.
        ways.Moves = [this](const TGridCells& now, const TGridCells& before) {
            return SortColumn >= 0 &&
                   now[static_cast<size_t>(SortColumn)] != before[static_cast<size_t>(SortColumn)];
        };
        ways.Order = [this](const std::vector<const TGridCells*>& cells) { return RowOrder(cells); };
        ways.WholeListOrder = SortColumn >= 0;
        FollowGridRows(*Grid->Model(), Keys, found, ways);
    }
    // The field list is not refilled: names and read-only states were just found to be the same.
    // The preview may still change with the values.
    UpdateCalcState();
}

// The same column again reverses the direction, another column starts ascending. Column 0 sorts by
// id.
void TTableGridForm::SortByColumn(int32_t column) {
    const TTableDef* t = CurrentTable();
    if (!t || column < 0 || column > static_cast<int32_t>(t->Fields.size())) return;
    Grid->CloseCellEditor(true);
    const int32_t row = CurrentRow();
    // The row number changes with the order, so the object's id is remembered and looked up after
    // the rebuild. 0 stands for no current row to restore.
    const int32_t keep =
        row >= 1 && row <= static_cast<int32_t>(RowIds.size()) ? RowIds[static_cast<size_t>(row - 1)] : 0;
    if (column == SortColumn) {
        SortDescending = !SortDescending;
    } else {
        SortColumn = column;
        SortDescending = false;
    }
    RebuildGrid();
    for (size_t i = 0; keep != 0 && i < RowIds.size(); ++i)
        if (RowIds[i] == keep) Grid->SetCurrentDataRow(static_cast<int>(i));
}

// The print is renewed with the cells; left old, it would make ShowMapValues write the row again.
void TTableGridForm::FillRow(int32_t row) {
    const TTableDef* t = CurrentTable();
    const TMapObject* o = RowObject(row);
    if (!t || !o) return;
    Keys.Prints[static_cast<size_t>(row - 1)] = ObjectPrint(o, *t);
    Grid->Model()->SetRow(row - 1, ObjectCells(o, *t));
}

// Writes changed values into the rows already shown. It neither adds, removes nor moves rows, so a
// new value in the sort column stays in its old place here.
void TTableGridForm::ShowMapValues() {
    const TTableDef* t = CurrentTable();
    if (!t) return;
    std::vector<const TFieldDef*> bound;
    for (const auto& f : t->Fields)
        if (!f->bind.empty()) bound.push_back(f.get());
    // Only the rows whose objects show something else are written.
    for (size_t r = 0; r < RowIds.size(); ++r) {
        const TMapObject* o = Map->FindById(RowIds[r]);
        if (!o) continue;
        const uint64_t print = ObjectPrint(o, bound);
        if (print == Keys.Prints[r]) continue;
        Keys.Prints[r] = print;
        Grid->Model()->SetRow(static_cast<int>(r), ObjectCells(o, *t));
    }
}

// Lists only the fields that may be edited and keeps the typed name if it is still among them,
// otherwise empties the box. Signals are blocked, so the caller refreshes the preview itself.
void TTableGridForm::FillFieldList() {
    const QSignalBlocker block(CbField);
    const QString remembered = CbField->currentText();
    CbField->clear();
    if (const TTableDef* t = CurrentTable())
        for (const auto& f : t->Fields)
            if (!IsReadOnlyField(f->name)) CbField->addItem(Q(f->name));
    const int index = CbField->findText(remembered);
    CbField->setCurrentIndex(index);
    if (index < 0) CbField->setEditText("");
}

// Works from the typed text, not the list index, as the box is editable. Null for an unknown or a
// read-only field, which stops RunFieldCalc.
const TFieldDef* TTableGridForm::CalcTargetField() const {
    const TTableDef* t = CurrentTable();
    if (!t) return nullptr;
    const TFieldDef* f = t->FieldByName(Trim(CbField->currentText().toStdString()));
    return f && !IsReadOnlyField(f->name) ? f : nullptr;
}

// Gives 1-based rows: data rows 0 and 4 come back as 1 and 5. With nothing selected the current
// row stands in, so the buttons for selected rows also work on the row under the cursor.
std::vector<int32_t> TTableGridForm::SelectedRowIndexes() const {
    std::vector<int32_t> rows;
    for (int r : Grid->SelectedDataRows()) rows.push_back(r + 1);
    if (rows.empty() && CurrentRow() >= 1) rows.push_back(CurrentRow());
    return rows;
}

TIdArray TTableGridForm::SelectedRowIds() const {
    TIdArray ids;
    for (int32_t r : SelectedRowIndexes())
        if (const TMapObject* o = RowObject(r)) ids.push_back(o->Id);
    return ids;
}

// Sets the buttons and works the expression out for the current row as a preview; nothing is
// written to the map. It overwrites lblCalc, so a message of its own can be shown there only after
// this call.
void TTableGridForm::UpdateCalcState() {
    const TTableDef* t = CurrentTable();
    const size_t selected = t ? SelectedRowIndexes().size() : 0;
    btnUpdateAll->setEnabled(t && !RowIds.empty());
    btnUpdateSel->setEnabled(selected > 0);
    btnUpdateSel->setText(Q(fmt::format("Kijelölteket módosít ({})", selected)));
    btnSelectOnMap->setEnabled(selected > 0 && OnSelectIds);
    btnZoomSel->setEnabled(selected > 0 && OnZoomIds);
    if (!Map || !t) {
        lblCalc->clear();
        return;
    }
    std::string message;
    if (const TFieldDef* f = CalcTargetField()) {
        const std::string text = edExpr->text().toStdString();
        std::string reason;
        // Text that does not parse as an expression is no error: it is taken as it stands, and the
        // message only says so with the reason.
        if (!Trim(text).empty() && !CheckInputExpr(t, text, reason))
            message = fmt::format("Szövegként kerül a mezőbe ({}). ", reason);
        if (TMapObject* o = RowObject(CurrentRow())) {
            TExprValue value;
            EvalInputValue(Map, t, o, text, value);
            std::string stored, error;
            // Tested before IsNull, so a NULL that the field does not accept is reported as an
            // error and not as an empty value.
            if (!NormalizeFieldValue(*f, value, stored, error))
                message += "Az aktuális sorban hibás: " + error;
            else if (value.IsNull())
                message += fmt::format("Az aktuális sorban: {} := NULL (üres)", f->name);
            else
                message += fmt::format("Az aktuális sorban: {} := {}", f->name, stored);
        }
    } else {
        const std::string name = Trim(CbField->currentText().toStdString());
        message =
            name.empty() ? "Válassza ki a módosítandó mezőt." : "Nincs ilyen (szerkeszthető) mező: " + name;
    }
    lblCalc->setText(Q(message));
}

// Writes the expression's value into the target field of the selected or all rows and returns how
// many objects changed. Values that do not fit are skipped, not fatal: of 5 rows where 2 already
// hold the value and 1 does not fit, 2 are changed and 1 is reported as skipped.
int32_t TTableGridForm::RunFieldCalc(bool selectedOnly) {
    const TTableDef* t = CurrentTable();
    if (!Map || !t) return 0;
    const TFieldDef* f = CalcTargetField();
    if (!f) {
        UpdateCalcState();
        return 0;
    }
    // Done before Busy is set, because GridValidateEntry ignores entries while Busy, and before
    // the rows are collected.
    Grid->CloseCellEditor(true);
    std::vector<int32_t> rows = selectedOnly ? SelectedRowIndexes() : std::vector<int32_t>();
    if (!selectedOnly)
        for (size_t r = 1; r <= RowIds.size(); ++r) rows.push_back(static_cast<int32_t>(r));
    const std::string text = edExpr->text().toStdString();
    int32_t changed = 0, skipped = 0;
    std::string firstFailure;
    {
        TBusy busy(Busy);
        // One undo step covers all rows, so a single undo takes the whole calculation back. It is
        // pushed before the first write and dropped below if no value changed.
        Map->PushUndo(fmt::format("Mezőszámítás ({})", f->name), false);
        for (int32_t r : rows) {
            TMapObject* o = RowObject(r);
            if (!o) continue;
            TExprValue value;
            EvalInputValue(Map, t, o, text, value);
            std::string stored, error;
            if (!NormalizeFieldValue(*f, value, stored, error)) {
                // The counter is still 0 only at the first failure, so the message names that
                // object and just counts the later ones.
                if (skipped++ == 0) firstFailure = fmt::format("#{}: {}", o->Id, error);
                continue;
            }
            // Cut before the comparison: a display text whose code the object already holds then
            // counts as no change.
            if (StoresCode(*f)) stored = CodePartOf(stored);
            if (stored != Map->GetFieldValue(o, f->name)) {
                Map->SetFieldValue(o, f->name, stored);
                ++changed;
            }
        }
        if (changed == 0) Map->DropLastUndo();
    }
    if (changed > 0) {
        // Called once for the whole run and after Busy is off, since RefreshTableGrid does nothing
        // while Busy. ShowMapValues then also covers the case where no callback is set.
        if (OnDocChanged) OnDocChanged(this);
        ShowMapValues();
    }
    UpdateCalcState();
    std::string message = fmt::format("{}: {} objektum módosult", f->name, changed);
    if (skipped > 0)
        message += fmt::format(", {} kimaradt (nem illik a mezőbe; első: {})", skipped, firstFailure);
    // Has to follow UpdateCalcState, which writes its preview into the same label.
    lblCalc->setText(Q(message + "."));
    return changed;
}

// Selects the rows whose objects are selected on the map. With the check box on, the selection
// decides which rows exist at all, so the rows are followed instead.
void TTableGridForm::SyncRowsToMapSelection() {
    if (!Map || Busy) return;
    Grid->CloseCellEditor(true);
    if (ChkSel->isChecked()) {
        FollowMapChange();
        return;
    }
    QItemSelection selection;
    int first = -1, lastTop = -1;
    const int lastCol = std::max(0, Grid->Model()->ColCount() - 1);
    for (size_t i = 0; i < RowIds.size();) {
        const TMapObject* o = Map->FindById(RowIds[i]);
        if (!o || !o->Selected) {
            ++i;
            continue;
        }
        // Neighbouring selected rows are joined into one range. If data rows 2, 3, 4 and 7 are
        // selected on the map, the ranges are 2 to 4 and 7 to 7, first is 2 and lastTop is 7.
        size_t e = i + 1;
        for (; e < RowIds.size(); ++e) {
            const TMapObject* n = Map->FindById(RowIds[e]);
            if (!n || !n->Selected) break;
        }
        const int top = static_cast<int>(i), bottom = static_cast<int>(e) - 1;
        selection.select(Grid->Model()->index(top, 0), Grid->Model()->index(bottom, lastCol));
        if (first < 0) first = top;
        lastTop = top;
        i = e;
    }
    QItemSelectionModel* sm = Grid->selectionModel();
    sm->clearSelection();
    // NoUpdate moves the current cell without touching the selection, which is set as a whole in
    // the next step. If no object is selected, the current row stays where it was.
    if (first >= 0) sm->setCurrentIndex(Grid->Model()->index(first, 0), QItemSelectionModel::NoUpdate);
    sm->select(selection, QItemSelectionModel::ClearAndSelect);
    if (lastTop >= 0) Grid->scrollTo(Grid->Model()->index(lastTop, 0), QAbstractItemView::PositionAtTop);
    UpdateCalcState();
}

void TTableGridForm::CbTableChange(QObject*) {
    // A column number means another field in another table, so the sorting does not carry over.
    SortColumn = -1;
    if (CbTable->currentIndex() >= 0) CbTable->setToolTip(CbTable->currentData().toString());
    RebuildGrid();
}

void TTableGridForm::btnRefreshClick(QObject*) {
    FillTableList();
    RebuildGrid();
}

void TTableGridForm::btnSelectExprClick(QObject*) {
    const TTableDef* t = CurrentTable();
    if (!Map || !t) return;
    Grid->CloseCellEditor(true);
    // The selection window gets copies of the callbacks, so it does not need this form to reach
    // the map view.
    ShowSelectExpr(Map, t->id, OnSelectIds, OnZoomIds);
}

void TTableGridForm::btnSelectOnMapClick(QObject*) {
    if (!Map || !OnSelectIds) return;
    // Closed before the ids are read, since finishing an entry can change the map and, through
    // OnDocChanged, the rows.
    Grid->CloseCellEditor(true);
    OnSelectIds(Map, SelectedRowIds());
}

void TTableGridForm::btnZoomSelClick(QObject*) {
    if (!Map || !OnZoomIds) return;
    Grid->CloseCellEditor(true);
    OnZoomIds(Map, SelectedRowIds());
}

void TTableGridForm::GridSelection(QObject*) {
    if (!Busy) UpdateCalcState();
}

// Stores an edited cell in the map and leaves in newText what the cell should show. An unchanged
// text or a call while Busy passes through untouched; a read-only field or a missing object puts
// the old text back.
void TTableGridForm::GridValidateEntry(int32_t col, int32_t row, const std::string& oldText,
                                       std::string& newText) {
    const TTableDef* t = CurrentTable();
    if (Busy || row < 1 || col < 1 || !t || row > static_cast<int32_t>(RowIds.size()) || newText == oldText)
        return;
    TMapObject* o = RowObject(row);
    const TFieldDef* f = ColumnField(col);
    if (!o || !f || IsReadOnlyField(f->name)) {
        newText = oldText;
        return;
    }
    // The code is cut out first, so that TypedFieldValue works on the value to be stored and not
    // on a display text such as a pick list entry.
    if (StoresCode(*f)) newText = CodePartOf(newText);
    newText = TypedFieldValue(*f, newText);
    {
        TBusy busy(Busy);
        Map->PushUndo("Adatmódosítás (táblázat)", false);
        Map->SetFieldValue(o, f->name, newText);
        // An automatic field's rule works it out again: the cell shows what the map keeps, and a
        // value the rule takes back is no edit.
        Map->RecomputeDerived();
        newText = Map->GetFieldValue(o, f->name);
        // This return leaves the callback and the other rows alone; TBusy still resets the flag on
        // the way out.
        if (Map->DropLastUndoIfUnchanged()) return;
    }
    // Busy is off by now, so a RefreshTableGrid called from here can do its work.
    if (OnDocChanged) OnDocChanged(this);
    // The rules may have derived other fields of the row, or of other rows, from the value.
    ShowMapValues();
}

// Opens the chooser that fits the field, symbol or point code, then stores the choice the same way
// as typed text. Cancelling the chooser leaves cell and map as they were.
void TTableGridForm::GridEditButtonClick(QObject*) {
    const int32_t row = CurrentRow();
    const int32_t col = Grid->currentIndex().column();
    const TTableDef* t = CurrentTable();
    const TFieldDef* f = ColumnField(col);
    if (!RowObject(row) || !f || !t) return;
    const std::string cell = CellText(col, row);
    std::string newText;
    if (IsSymbolBound(*f)) {
        const TSymbol* current = Map->Template->SymbolWithCode(CodePartOf(cell));
        std::string id;
        if (!ChooseSymbol(Map->Template.get(), current ? current->id : std::string(), "(nincs jelkulcs)",
                          true, "", id))
            return;
        const TSymbol* picked = id.empty() ? nullptr : Map->Template->SymbolById(id);
        // A confirmed choice with an empty id means no symbol, and the field is emptied.
        newText = picked ? picked->code : std::string();
    } else if (SameTextAscii(f->editor, "pointcode")) {
        newText = Trim(cell);
        if (!PickPointCode(*Map->Template, t->id, newText)) return;
    } else {
        return;
    }
    // The open editor is dropped without its text, which would otherwise compete with the chosen
    // code; the value goes through GridValidateEntry directly.
    Grid->CloseCellEditor(false);
    GridValidateEntry(col, row, cell, newText);
    // The change can make rows disappear through OnDocChanged, so the row is checked against the
    // present count before the cell is written.
    if (row <= Grid->Model()->RowCount()) Grid->Model()->SetCell(row - 1, col, newText);
}

void TTableGridForm::GridDblClick(QObject*) {
    if (TMapObject* o = RowObject(CurrentRow()); o && OnJump) OnJump(Map, o);
}

void TTableGridForm::CalcInputChange(QObject*) {
    UpdateCalcState();
}

void TTableGridForm::btnUpdateAllClick(QObject*) {
    RunFieldCalc(false);
}

void TTableGridForm::btnUpdateSelClick(QObject*) {
    RunFieldCalc(true);
}

void TTableGridForm::FormDestroy(QObject*) {
    if (Instance == this) Instance = nullptr;
}

// Opens the one form or reuses it, for another map too. The callbacks are replaced each time. An
// empty tableId keeps the table and the check box as they are and ignores onlySelected.
void ShowTableGrid(TMapDoc* map, TGridJump onJump, TGridDocChanged onDocChanged, TGridIds onSelectIds,
                   TGridIds onZoomIds, const std::string& tableId, bool onlySelected) {
    if (!Instance) {
        Instance = new TTableGridForm(ToolWindowOwner());
        Instance->Map = map;
        Instance->FillTableList();
    } else if (Instance->Map != map) {
        Instance->Map = map;
        Instance->FillTableList();
    }
    TTableGridForm* f = Instance;
    f->OnJump = std::move(onJump);
    f->OnDocChanged = std::move(onDocChanged);
    f->OnSelectIds = std::move(onSelectIds);
    f->OnZoomIds = std::move(onZoomIds);
    if (!tableId.empty()) {
        // Table and check box are set silently, so that the single RebuildGrid below replaces the
        // two their handlers would run. The block must end before it, since RebuildGrid returns
        // while Busy.
        TBusy busy(f->Busy);
        const QSignalBlocker blockTable(f->CbTable), blockSel(f->ChkSel);
        for (int i = 0; i < f->CbTable->count(); ++i) {
            if (!SameTextAscii(f->CbTable->itemData(i).toString().toStdString(), tableId)) continue;
            // Asking again for the table already shown keeps its sorting.
            if (i != f->CbTable->currentIndex()) f->SortColumn = -1;
            f->CbTable->setCurrentIndex(i);
            break;
        }
        f->CbTable->setToolTip(Q(tableId));
        f->ChkSel->setChecked(onlySelected);
    }
    f->RebuildGrid();
    f->show();
    f->raise();
    f->activateWindow();
}

// Deletes the form at once instead of closing it, so that it cannot outlive the map. Other maps'
// forms are left alone.
void CloseTableGridFor(TMapDoc* map) {
    if (!Instance || Instance->Map != map) return;
    TTableGridForm* f = Instance;
    // With Map cleared, CurrentTable and RowObject give null, so a signal sent during destruction
    // does not reach the document.
    f->Map = nullptr;
    Instance = nullptr;
    delete f;
}

// While Busy the form is making the change itself and updates its rows afterwards. A hidden form
// is skipped too; ShowTableGrid rebuilds it when it is shown again.
void RefreshTableGrid() {
    if (Instance && Instance->isVisible() && !Instance->Busy && Instance->Map) Instance->FollowMapChange();
}

void SyncTableGridSelection(TMapDoc* map) {
    if (Instance && Instance->isVisible() && Instance->Map == map) Instance->SyncRowsToMapSelection();
}

// Returns -1 if no visible form shows this map, with tableId empty and onlySelected false. An open
// table without rows returns 0, so the caller must test for a negative value, not for 0.
int32_t TableGridState(TMapDoc* map, std::string& tableId, bool& onlySelected) {
    tableId.clear();
    onlySelected = false;
    if (!Instance || !Instance->isVisible() || !map || Instance->Map != map) return -1;
    if (const TTableDef* t = Instance->CurrentTable()) tableId = t->id;
    onlySelected = Instance->ChkSel->isChecked();
    return static_cast<int32_t>(Instance->RowIds.size());
}

TTableGridForm* TableGridFormInstance() {
    return Instance;
}
