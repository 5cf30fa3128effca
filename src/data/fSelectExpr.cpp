/*
 * Selects map objects by a typed expression, by field values, by position or by relation to the
 * present selection, one tab page for each. The form is a single reused tool window:
 * ShowSelectExpr binds it to a map, FillTables lists the tables, and a table change rebuilds the
 * field list and the value grid. RunSelection reads the current page, gets the matching ids,
 * merges them with the present selection by the chosen mode and hands the result to a callback.
 * The value page is turned into expression text by BuildCondition, so both pages share one
 * evaluation. CloseSelectExprFor must run before the bound map is destroyed.
 */
#include "data/fSelectExpr.h"

#include "data/fExprEdit.h"
#include "data/fTableGrid.h"
#include "data/uFieldExpr.h"
#include "data/uTableGrid.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uTextTone.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {
// Becomes null when the form is destroyed, also when its parent does it, so ShowSelectExpr knows
// to build a new one.
QPointer<TSelectExprForm> Instance;

// Upper limit on the distinct values offered in one drop-down; ValueListForRow stops scanning the
// map once it is reached.
constexpr int32_t MaxValues = 500;
constexpr int ColField = 0, ColOp = 1, ColValue = 2;

// Captions for ValueVariables, matched by index: both loops that use them read the two arrays at
// the same i, so a variable added or moved there needs the same change here.
const char* const VariableText[] = {"rétegszám", "pontszám",    "pontkód",
                                    "leírás",    "magasság",    "X (észak)",
                                    "Y (kelet)", "terület, m²", "hossz / kerület, m"};

// A cell without an item reads as empty, the same as one holding just spaces.
std::string Cell(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text().trimmed().toStdString() : std::string();
}

// A number typed with "," or "."; false for anything else.
bool ReadNumber(const QLineEdit* edit, double& x) {
    std::string s = edit->text().trimmed().toStdString();
    // A decimal comma becomes a point before parsing, so "1,5" is read as 1.5.
    std::replace(s.begin(), s.end(), ',', '.');
    return !s.empty() && TryStrToFloatInv(s, x);
}

// Pick lists of the operator and value columns; the value list is built on first use.
class TValueDelegate : public QStyledItemDelegate {
public:
    // The form is also the QObject parent, so it owns the delegate and the Form pointer stays
    // valid for the delegate's whole life.
    explicit TValueDelegate(TSelectExprForm* form) : QStyledItemDelegate(form), Form(form) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* box = new QComboBox(parent);
        box->setObjectName(index.column() == ColOp ? "cbValueOp" : "cbValue");
        if (index.column() == ColOp) {
            for (const char* op : ValueOpText) box->addItem(QString::fromUtf8(op));
        } else {
            // Values can be typed as well as picked, because the list is just an aid: it is
            // limited in length and left empty for measured quantities.
            box->setEditable(true);
            for (const auto& v : Form->ValueListForRow(index.row())) box->addItem(Q(v));
        }
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        const QString text = index.data().toString();
        if (box->isEditable()) {
            box->setEditText(text);
            SelectCellEditorText(box);
        } else {
            // findText gives -1 for a text that is not in the list; the editor then opens on the
            // first operator.
            box->setCurrentIndex(std::max(0, box->findText(text)));
        }
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The cast holds because createEditor makes a QComboBox for both columns. currentText
        // gives the typed text in the editable box and the picked one in the other.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    TSelectExprForm* Form;
};
} // namespace

TSelectExprForm::TSelectExprForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("SelectExprForm");
    // The controls must exist before FormCreate, which writes the help text and sets the state of
    // the distance and tolerance fields.
    CreateControls();
    FormCreate(this);
}

TSelectExprForm::~TSelectExprForm() {
    FormDestroy(this);
}

void TSelectExprForm::CreateControls() {
    resize(860, 560);
    // Passes the widget back with its own type, so that one expression creates, names and stores
    // it.
    auto named = [](auto* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    lblTable = named(new QLabel("Tábla:", this), "lblTable");
    CbTable = named(new QComboBox(this), "CbTable");
    CbTable->setMaxVisibleItems(24);
    CbTable->setToolTip(
        "Csak ennek a táblának az objektumai közül választ.\n„Minden objektum”: mindegyik a saját "
        "táblája szerint; a táblájában nem létező mezőre hivatkozó feltétel nem egyezik.");
    auto* top = new QHBoxLayout;
    top->addWidget(lblTable);
    top->addWidget(CbTable, 1);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // expression page
    tsExpr = named(new QWidget, "tsExpr");
    auto* split = new QSplitter(tsExpr);
    auto* fieldsPane = new QWidget(split);
    auto* fieldsBox = new QVBoxLayout(fieldsPane);
    lblFields = named(new QLabel("Mezők (dupla kattintás: beillesztés):", fieldsPane), "lblFields");
    lbFields = named(new QListWidget(fieldsPane), "lbFields");
    fieldsBox->addWidget(lblFields);
    fieldsBox->addWidget(lbFields);
    auto* exprPane = new QWidget(split);
    auto* exprBox = new QVBoxLayout(exprPane);
    memExpr = named(new QPlainTextEdit(exprPane), "memExpr");
    SetExprFont(memExpr);
    memExpr->setToolTip("Pl. HRSZ LIKE '12/%' AND $area > 1000\n$name IN ('101', '102')\nMUVAG IS NULL");
    lblStatus = named(new QLabel(exprPane), "lblStatus");
    memHelp = named(new QPlainTextEdit(exprPane), "memHelp");
    memHelp->setReadOnly(true);
    exprBox->addWidget(memExpr, 1);
    exprBox->addWidget(lblStatus);
    exprBox->addWidget(memHelp, 1);
    (new QVBoxLayout(tsExpr))->addWidget(split);
    PageControl1->addTab(tsExpr, "Kifejezés");

    // value page
    tsValue = named(new QWidget, "tsValue");
    auto* valueBox = new QVBoxLayout(tsValue);
    lblValueHint =
        named(new QLabel("Az érték melletti nyíl: a térképen előforduló értékek. Az üres sorok nem "
                         "számítanak; művelet nélkül az egyenlőség.",
                         tsValue),
              "lblValueHint");
    lblValueHint->setWordWrap(true);
    GridValues = named(new TEditTable(0, 3, tsValue), "GridValues");
    GridValues->setHorizontalHeaderLabels({"Mező", "Művelet", "Érték"});
    GridValues->verticalHeader()->hide();
    GridValues->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A table view does not take ownership of a column delegate; the form given to the constructor
    // does.
    GridValues->setItemDelegateForColumn(ColOp, new TValueDelegate(this));
    GridValues->setItemDelegateForColumn(ColValue, new TValueDelegate(this));
    ChkAny = named(new QCheckBox("Bármelyik feltétel teljesüljön (VAGY)", tsValue), "ChkAny");
    btnToExpr = named(new QPushButton("Átvitel a Kifejezés lapra", tsValue), "btnToExpr");
    btnToExpr->setToolTip("Az összeállított feltétel átvitele a Kifejezés lapra (ott tovább szerkeszthető).");
    lblValueExpr = named(new QLabel(tsValue), "lblValueExpr");
    SetExprFont(lblValueExpr);
    SetTextTone(lblValueExpr, ttHint);
    lblValueExpr->setWordWrap(true);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(ChkAny);
    valueRow->addStretch();
    valueRow->addWidget(btnToExpr);
    valueBox->addWidget(lblValueHint);
    valueBox->addWidget(GridValues, 1);
    valueBox->addLayout(valueRow);
    valueBox->addWidget(lblValueExpr);
    PageControl1->addTab(tsValue, "Érték szerint");

    // position page
    tsLocation = named(new QWidget, "tsLocation");
    auto* locBox = new QVBoxLayout(tsLocation);
    lblLocRef = named(new QLabel(tsLocation), "lblLocRef");
    // RunSelection passes the item's index as the relation, and RgRelClick treats index 4 as the
    // one that needs a distance, so items cannot be reordered here alone.
    RgRel = named(
        new TRadioGroup("Azok az objektumok, amelyek",
                        {"a kijelölt poligonokon belül vannak", "metszik vagy érintik a kijelölt poligonokat",
                         "kívül esnek a kijelölt poligonokon",
                         "a kijelölt poligonok határán vannak (pl. a töréspontok)",
                         "legfeljebb a megadott távolságra vannak a kijelöltektől"},
                        tsLocation),
        "RgRel");
    RgRel->SetItemIndex(0);
    lblDist = named(new QLabel("Távolság (m):", tsLocation), "lblDist");
    edDist = named(new QLineEdit("1", tsLocation), "edDist");
    edDist->setToolTip("A legközelebbi részek távolsága (a metsző, tartalmazó objektumoké 0)");
    lblLocHint =
        named(new QLabel("Terület a poligon (a belső gyűrűk lyukak), a zárt vonallánc és a kör; a pont, a "
                         "felirat és a jelkulcs a beszúrási pontja számít. Belül: a határt érintheti, de nem "
                         "csak a határán fekszik. A viszonyítási objektumok maguk nem kerülnek az "
                         "eredménybe; a tábla választása ezekre nem vonatkozik.",
                         tsLocation),
              "lblLocHint");
    lblLocHint->setWordWrap(true);
    auto* distRow = new QHBoxLayout;
    distRow->addWidget(lblDist);
    distRow->addWidget(edDist);
    distRow->addStretch();
    locBox->addWidget(lblLocRef);
    locBox->addWidget(RgRel);
    locBox->addLayout(distRow);
    locBox->addWidget(lblLocHint);
    locBox->addStretch();
    PageControl1->addTab(tsLocation, "Helyzet szerint");

    // relation page
    tsRelation = named(new QWidget, "tsRelation");
    auto* relBox = new QVBoxLayout(tsRelation);
    lblRelRef = named(new QLabel(tsRelation), "lblRelRef");
    // The index goes to SelectByRelation as it is, and RgRelationClick names 0, 4 and 5 as the
    // choices with a tolerance; a changed order must be followed in both places.
    RgRelation =
        named(new TRadioGroup(
                  "Kijelölendők",
                  {"a kijelöltek töréspontjai / pontjai (vonallánc, poligon, ív, kör; a felirat, a jelkulcs "
                   "alatti pont)",
                   "a kijelölt pontokhoz tartozó vonalláncok", "a kijelölt pontokhoz tartozó poligonok",
                   "a kijelölt pontokhoz tartozó ívek, körök",
                   "a kijelölt pontokon álló feliratok (zászlónál a rúd kezdőpontja számít)",
                   "a kijelölt pontokon álló jelkulcsok"},
                  tsRelation),
              "RgRelation");
    RgRelation->SetItemIndex(0);
    lblRelTol = named(new QLabel("Tűrés (mm):", tsRelation), "lblRelTol");
    edRelTol = named(new QLineEdit("0", tsRelation), "edRelTol");
    edRelTol->setToolTip(
        "A felirat / jelkulcs helye és a pont távolsága, terepi mm-ben (0: pontosan ugyanott)");
    lblRelHint =
        named(new QLabel("A vonalláncok, poligonok, ívek pontjai a hozzájuk kötött pontok (tűrés nélkül); "
                         "a felirat (a hivatkozási pontja, zászlónál a rúd kezdete) és a jelkulcs (a "
                         "beszúrási pontja) a tűrésen belüli ponthoz tartozik. Bővítés / szűkítés: a Mód "
                         "választóval (hozzáadás, eltávolítás, szűkítés).",
                         tsRelation),
              "lblRelHint");
    lblRelHint->setWordWrap(true);
    auto* tolRow = new QHBoxLayout;
    tolRow->addWidget(lblRelTol);
    tolRow->addWidget(edRelTol);
    tolRow->addStretch();
    relBox->addWidget(lblRelRef);
    relBox->addWidget(RgRelation);
    relBox->addLayout(tolRow);
    relBox->addWidget(lblRelHint);
    relBox->addStretch();
    PageControl1->addTab(tsRelation, "Kapcsolat szerint");

    // bottom
    lblMode = named(new QLabel("Mód:", this), "lblMode");
    CbMode = named(new QComboBox(this), "CbMode");
    // The index is cast straight to TSelectMode, so the texts must stand in the order of that
    // enum's values.
    for (const char* m : SelectModeText) CbMode->addItem(QString::fromUtf8(m));
    CbMode->setToolTip(
        "Új kijelölés: a régi megszűnik; Hozzáadás / Eltávolítás: a meglévőhöz képest; Szűkítés: a "
        "már kijelöltek közül csak az egyezők maradnak.");
    ChkZoom = named(new QCheckBox("Nagyítás a kijelöltekre", this), "ChkZoom");
    lblResult = named(new QLabel(this), "lblResult");
    btnClose = named(new QPushButton("Bezárás", this), "btnClose");
    btnSelect = named(new QPushButton("Kijelölés", this), "btnSelect");
    btnSelect->setDefault(true);
    btnSelect->setToolTip(
        "A feltételnek megfelelő objektumok kijelölése a választott mód szerint (rejtett és "
        "zárolt réteg eleme nem jelölhető ki).");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblMode);
    bottom->addWidget(CbMode);
    bottom->addWidget(ChkZoom);
    bottom->addWidget(lblResult, 1);
    bottom->addWidget(btnSelect);
    bottom->addWidget(btnClose);

    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(PageControl1, 1);
    box->addLayout(bottom);

    // A plain QWidget does not close on Escape by itself. The context limits the shortcut to times
    // when the focus is in this window, so it does not take the key from the main window.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { btnCloseClick(btnClose); });
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    // The signals are connected last, so adding tabs and setting the first radio items above do
    // not run handlers on half-built controls. activated is sent for the user's choice but not for
    // setCurrentIndex, which is why FillTables calls CbTableChange itself.
    connect(CbTable, &QComboBox::activated, this, [this] { CbTableChange(CbTable); });
    connect(lbFields, &QListWidget::itemDoubleClicked, this, [this] { lbFieldsDblClick(lbFields); });
    connect(memExpr, &QPlainTextEdit::textChanged, this, [this] { memExprChange(memExpr); });
    // itemChanged also comes when code sets an item, so FillValueGrid blocks the grid's signals
    // while it adds rows.
    connect(GridValues, &QTableWidget::itemChanged, this, [this] { GridValuesEditingDone(GridValues); });
    connect(ChkAny, &QCheckBox::toggled, this, [this] { ChkAnyChange(ChkAny); });
    connect(btnToExpr, &QPushButton::clicked, this, [this] { btnToExprClick(btnToExpr); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(PageControl1); });
    connect(RgRel, &TRadioGroup::ItemIndexChanged, this, [this] { RgRelClick(RgRel); });
    connect(RgRelation, &TRadioGroup::ItemIndexChanged, this, [this] { RgRelationClick(RgRelation); });
    connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelectClick(btnSelect); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(btnClose); });
}

void TSelectExprForm::FormCreate(QObject*) {
    TableIds.clear();
    memHelp->setPlainText(Q(FieldExprHelpText()));
    // The radio groups got their first items before any handler was connected, so the handlers are
    // called here to enable or disable the distance and tolerance fields.
    RgRelClick(RgRel);
    RgRelationClick(RgRelation);
}

void TSelectExprForm::FormDestroy(QObject*) {
    RowValues.clear();
    TableIds.clear();
    // The test matters after CloseSelectExprFor, which has already cleared Instance: a form clears
    // the variable just when it still points to that form.
    if (Instance == this) Instance = nullptr;
}

// Closing hides the window; it keeps its state for the next ShowSelectExpr.
void TSelectExprForm::closeEvent(QCloseEvent* event) {
    event->accept();
    hide();
}

void TSelectExprForm::btnCloseClick(QObject*) {
    close();
}

// Rebuilding the value grid discards the operators and values typed there, as its rows belong to
// the old table; the text on the expression page is kept.
void TSelectExprForm::CbTableChange(QObject*) {
    FillFieldList();
    FillValueGrid();
    lblResult->clear();
}

void TSelectExprForm::lbFieldsDblClick(QObject*) {
    if (QListWidgetItem* item = lbFields->currentItem()) InsertFieldName(memExpr, item->text());
}

void TSelectExprForm::memExprChange(QObject*) {
    ShowExprStatus(lblStatus, memExpr->toPlainText().toStdString(),
                   "Írja be a feltételt (a mezőnév dupla kattintással beilleszthető).");
}

void TSelectExprForm::GridValuesEditingDone(QObject*) {
    UpdateValueExpr();
}

void TSelectExprForm::ChkAnyChange(QObject*) {
    UpdateValueExpr();
}

void TSelectExprForm::btnToExprClick(QObject*) {
    GridValues->setCurrentItem(nullptr); // commits an open editor
    // The condition has to be built before the page changes: once the expression page is current,
    // BuildCondition returns the text of memExpr instead of the grid's conditions.
    memExpr->setPlainText(Q(BuildCondition()));
    PageControl1->setCurrentWidget(tsExpr);
    PageControl1Change(PageControl1);
}

// UpdateValueExpr and UpdateRefText do nothing unless their own page is showing, so arriving on a
// page is the moment to bring its texts up to date. The last result is cleared because it belonged
// to another page.
void TSelectExprForm::PageControl1Change(QObject*) {
    UpdateValueExpr();
    UpdateRefText();
    lblResult->clear();
}

void TSelectExprForm::RgRelClick(QObject*) {
    // Just the last choice, objects within a given distance, reads the field.
    const bool on = RgRel->ItemIndex() == 4;
    edDist->setEnabled(on);
    lblDist->setEnabled(on);
}

void TSelectExprForm::RgRelationClick(QObject*) {
    const int i = RgRelation->ItemIndex();
    // Labels and symbols are matched to points by place, which needs a tolerance; these are
    // choices 4 and 5, and 0 covers points under them. The choices between go by the points bound
    // to the lines, polygons and arcs.
    const bool on = i == 0 || i == 4 || i == 5;
    edRelTol->setEnabled(on);
    lblRelTol->setEnabled(on);
}

void TSelectExprForm::btnSelectClick(QObject*) {
    RunSelection();
}

void TSelectExprForm::FillTables(const std::string& tableId) {
    CbTable->clear();
    TableIds.clear();
    CbTable->addItem("Minden objektum (mindegyik a saját táblája szerint)");
    // TableIds runs parallel to the combo box; the empty id at index 0 stands for all objects, so
    // CurrentTable can use the combo index directly.
    TableIds.push_back("");
    if (Map && Map->Template) {
        std::map<const TTableDef*, int32_t> counts;
        // Objects are counted once for all tables instead of once per table; a table without
        // objects gets 0 when its count is read below.
        for (const auto& o : Map->Objects) ++counts[Map->TableOf(o.get())];
        for (const auto& t : Map->Template->Tables) {
            const std::string name = t->name.empty() ? t->id : t->name;
            CbTable->addItem(Q(name + " (" + std::to_string(counts[t.get()]) + ")"));
            TableIds.push_back(t->id);
        }
    }
    // The search skips the first entry, which exists because it was added above. With the ids "",
    // "A", "B", asking for "B" gives index 2, while an unknown or empty id gives 0, all objects.
    const auto it = std::find(TableIds.begin() + 1, TableIds.end(), tableId);
    CbTable->setCurrentIndex(
        tableId.empty() || it == TableIds.end() ? 0 : static_cast<int>(it - TableIds.begin()));
    CbTableChange(CbTable);
}

// nullptr means that no single table is chosen, and the selecting functions receive it as such;
// index 0 and an index beyond TableIds both give it.
const TTableDef* TSelectExprForm::CurrentTable() const {
    const int i = CbTable->currentIndex();
    if (!Map || !Map->Template || i <= 0 || i >= static_cast<int>(TableIds.size())) return nullptr;
    return Map->Template->TableByName(TableIds[i]);
}

void TSelectExprForm::FillFieldList() {
    lbFields->clear();
    if (const TTableDef* table = CurrentTable()) {
        // The names are sorted in a copy, so the order of the fields in the template is untouched.
        std::vector<std::string> names;
        for (const auto& f : table->Fields) names.push_back(f->name);
        std::sort(names.begin(), names.end());
        for (const auto& n : names) lbFields->addItem(Q(n));
    } else if (Map && Map->Template) {
        // With all objects in view, the fields of every table are gathered by name along with the
        // ids of the tables that have them, and FieldTableItems turns that into the list entries.
        TFieldTables fields;
        for (const auto& t : Map->Template->Tables)
            for (const auto& f : t->Fields) AddFieldTables(fields, f->name, t->id);
        for (const auto& item : FieldTableItems(fields)) lbFields->addItem(Q(item));
    }
    for (size_t i = 0; i < ValueVariables.size(); ++i)
        lbFields->addItem(Q(std::string(ValueVariables[i]) + "  (" + VariableText[i] + ")"));
}

void TSelectExprForm::FillValueGrid() {
    // An editor still open is committed here, while RowKeys and the other row arrays still match
    // the grid; the change it causes runs UpdateValueExpr, which reads them.
    GridValues->setCurrentItem(nullptr);
    RowValues.clear();
    RowKeys.clear();
    RowNumeric.clear();
    // Without the blocker each new cell would run UpdateValueExpr on a partly filled grid; the
    // single call at the end replaces them.
    const QSignalBlocker block(GridValues);
    GridValues->setRowCount(0);
    // Adds the grid row and its entries in RowKeys, RowNumeric and RowValues together, so one row
    // number is valid in all of them.
    auto addRow = [this](const std::string& caption, const std::string& key, bool numeric) {
        const int row = GridValues->rowCount();
        GridValues->insertRow(row);
        auto* field = new QTableWidgetItem(Q(caption));
        // The field name is fixed; just the operator and value columns can be edited.
        field->setFlags(field->flags() & ~Qt::ItemIsEditable);
        GridValues->setItem(row, ColField, field);
        GridValues->setItem(row, ColOp, new QTableWidgetItem);
        GridValues->setItem(row, ColValue, new QTableWidgetItem);
        RowKeys.push_back(key);
        RowNumeric.push_back(numeric);
        // A null pointer marks a list not built yet, as opposed to one that was built and is
        // empty.
        RowValues.emplace_back();
    };
    // System fields get no row here, although FillFieldList does list them for the expression
    // page. With all objects chosen there is no table, so the grid holds just the variables.
    if (const TTableDef* table = CurrentTable())
        for (const auto& f : table->Fields)
            if (!f->system) addRow(f->name, f->name, IsNumericField(f.get()));
    if (Map)
        for (size_t i = 0; i < ValueVariables.size(); ++i)
            addRow(std::string(ValueVariables[i]) + " (" + VariableText[i] + ")", ValueVariables[i],
                   IsNumericVariable(ValueVariables[i]));
    UpdateValueExpr();
}

// Builds the list the first time a row's drop-down opens and returns the stored one afterwards.
// The reference stays valid until FillValueGrid clears RowValues, so a caller should not hold it
// across a table change.
const std::vector<std::string>& TSelectExprForm::ValueListForRow(int32_t row) {
    static const std::vector<std::string> none;
    if (!Map || row < 0 || row >= static_cast<int32_t>(RowKeys.size())) return none;
    if (RowValues[row]) return *RowValues[row];
    // Stored before the test below, so measured quantities also end up with a built, empty list.
    RowValues[row] = std::make_unique<std::vector<std::string>>();
    const std::string& key = RowKeys[row];
    // Coordinates, areas and lengths differ from object to object, so a list of them would be of
    // little help; the user types the value.
    if (key == "$x" || key == "$y" || key == "$z" || key == "$area" || key == "$length")
        return *RowValues[row];
    const TTableDef* table = CurrentTable();
    std::set<std::string> values;
    for (const auto& o : Map->Objects) {
        // Each object adds at most one value, so the set cannot grow past MaxValues.
        if (static_cast<int32_t>(values.size()) >= MaxValues) break;
        if (table && Map->TableOf(o.get()) != table) continue;
        std::string v;
        const auto* pt = dynamic_cast<const TMapPoint*>(o.get());
        if (key == "$layer") {
            v = std::to_string(o->Layer);
        } else if (key == "$name" || key == "$code" || key == "$desc") {
            // Number, code and description exist on points alone; for other objects v stays empty
            // and is not added.
            if (pt) v = key == "$name" ? pt->No : key == "$code" ? pt->Code : pt->Desc;
        } else {
            Map->GetFieldValue(v, o.get(), key);
        }
        if (!v.empty()) values.insert(v);
    }
    auto& list = *RowValues[row];
    if (key == "$layer") {
        list.assign(values.begin(), values.end());
        // The set orders layer numbers as text, for example 10, 2, 9; comparing them as numbers
        // gives 2, 9, 10. stoll cannot fail here, since the texts were made by to_string.
        std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
            return std::stoll(a) < std::stoll(b);
        });
        return list;
    }
    // As the table grid sorts the same values: digit runs by value, letters in the Hungarian alphabet.
    const std::vector<std::string> found(values.begin(), values.end());
    list.reserve(found.size());
    // The sort returns positions in found, not values, so the list is filled by looking each one
    // up.
    for (int32_t i : NaturalSortIndexes(found, false)) list.push_back(found[static_cast<size_t>(i)]);
    return list;
}

// The result depends on the current page: the expression page gives its own text on one line,
// while otherwise the grid's rows are joined. RunSelection calls it just for the expression and
// value pages.
std::string TSelectExprForm::BuildCondition() const {
    if (PageControl1->currentWidget() == tsExpr) return OneLineExpr(memExpr->toPlainText());
    std::vector<std::string> conditions;
    // The bound on RowKeys keeps the row arrays from being read past their end if the grid has
    // more rows than they do.
    for (int row = 0; row < GridValues->rowCount() && row < static_cast<int>(RowKeys.size()); ++row) {
        std::string c;
        BuildValueCondition(c, RowKeys[row], ValueOpFromText(Cell(GridValues, row, ColOp)),
                            Cell(GridValues, row, ColValue), RowNumeric[row]);
        conditions.push_back(std::move(c));
    }
    std::string text;
    // The check box decides whether one matching condition is enough or all of them must hold.
    JoinConditions(text, conditions, ChkAny->isChecked());
    return text;
}

void TSelectExprForm::UpdateValueExpr() {
    if (PageControl1->currentWidget() != tsValue) return;
    const std::string c = BuildCondition();
    lblValueExpr->setText(
        c.empty() ? QString("Nincs feltétel: adjon meg műveletet vagy értéket legalább egy sorban.") : Q(c));
    // With no condition there is nothing to carry over, and pressing the button would empty the
    // expression page.
    btnToExpr->setEnabled(!c.empty());
}

void TSelectExprForm::UpdateRefText() {
    if (!Map) return;
    QWidget* page = PageControl1->currentWidget();
    // Counting walks through all objects of the map, so it is skipped on pages that do not show
    // these texts.
    if (page != tsLocation && page != tsRelation) return;
    int32_t all = 0, points = 0, areas = 0;
    for (const auto& o : Map->Objects) {
        if (!o->Selected) continue;
        ++all;
        if (o->GetKind() == okPoint) ++points;
        const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
        // Areas are polygons, closed polylines and circles. With a point, a circle and a closed
        // polyline selected, the counts are 3 in all, 1 point and 2 areas.
        if ((poly && (poly->IsPolygon() || poly->IsClosed())) || o->GetKind() == okCircle) ++areas;
    }
    if (all == 0) {
        lblLocRef->setText("Viszonyítás: a térképen kijelölt objektumok – most nincs kijelölés.");
        lblRelRef->setText(lblLocRef->text());
    } else {
        lblLocRef->setText(
            QString("Viszonyítás: a térképen kijelölt %1 objektum (ebből poligon, zárt vonallánc, kör: %2).")
                .arg(all)
                .arg(areas));
        lblRelRef->setText(
            QString("Viszonyítás: a térképen kijelölt %1 objektum (ebből pont: %2).").arg(all).arg(points));
    }
    RgRelClick(RgRel);
    RgRelationClick(RgRelation);
}

// Returns the ids in the order of the map's objects; with no map the list is empty.
TIdArray TSelectExprForm::SelectedIds() const {
    TIdArray ids;
    if (Map)
        for (const auto& o : Map->Objects)
            if (o->Selected) ids.push_back(o->Id);
    return ids;
}

void TSelectExprForm::ShowResult(const std::string& text, bool error) {
    lblResult->setText(Q(error ? "Hiba: " + text : text));
    // The tone is set on success too, otherwise a result shown after an error would keep the error
    // colour.
    SetTextTone(lblResult, error ? ttError : ttPlain);
}

// Returns false without touching the map's selection when there is no map, when a number is bad or
// when the matching fails. A search that runs but finds nothing is still a success and goes on to
// the callbacks.
bool TSelectExprForm::RunSelection() {
    if (!Map) return false;
    // Commits a cell still being edited, so that the value just typed takes part in the condition.
    GridValues->setCurrentItem(nullptr);
    TIdArray found;
    std::string message;
    bool ok = false;
    QWidget* page = PageControl1->currentWidget();
    if (page == tsLocation) {
        const int32_t relation = RgRel->ItemIndex();
        double distance = 0;
        if (!ReadNumber(edDist, distance)) {
            // Unreadable text stops the run just for the distance relation; for the others the
            // field is disabled, so its content is ignored and 0 is passed.
            if (relation == 4) {
                ShowResult("a távolság nem szám", true);
                return false;
            }
            distance = 0;
        }
        ok = SelectByLocation(*Map, CurrentTable(), SelectedIds(), relation, distance, found, message);
    } else if (page == tsRelation) {
        double tolerance = 0;
        // Read just when the chosen relation uses it; otherwise the tolerance stays 0 whatever the
        // disabled field holds.
        if (edRelTol->isEnabled() && (!ReadNumber(edRelTol, tolerance) || tolerance < 0)) {
            ShowResult("a tűrés nem szám", true);
            return false;
        }
        const TIdArray refs = SelectedIds();
        if (refs.empty()) {
            message = "nincs kijelölés a viszonyításhoz";
        } else {
            // The field is in millimetres and the function gets a thousandth of it: 25 typed
            // becomes 0.025.
            SelectByRelation(found, *Map, CurrentTable(), refs, RgRelation->ItemIndex(), tolerance / 1000);
            ok = true;
        }
    } else {
        ok = SelectByExpression(*Map, CurrentTable(), BuildCondition(), found, message);
    }
    if (!ok) {
        ShowResult(message, true);
        return false;
    }
    TIdArray result;
    // Here found holds what matched and result what is to be selected, after the mode has combined
    // the matches with the present selection.
    ApplySelection(result, *Map, found, static_cast<TSelectMode>(std::max(0, CbMode->currentIndex())));
    // The zoom callback is called in place of the selecting one, not after it. An empty result
    // goes to OnSelectIds even with zoom asked for, as there is nothing to zoom to but the old
    // selection may have to be dropped.
    if (ChkZoom->isChecked() && !result.empty() && OnZoomIds) {
        OnZoomIds(Map, result);
    } else if (OnSelectIds) {
        OnSelectIds(Map, result);
    }
    // Comes after the callback, so that the table grid takes over the new selection and not the
    // previous one.
    SyncTableGridSelection(Map);
    ShowResult(QString("%1 objektum felel meg a feltételnek; kijelölve: %2.")
                   .arg(found.size())
                   .arg(result.size())
                   .toStdString(),
               false);
    // The objects just selected are the reference for the next search by position or relation, so
    // the counts on those pages are renewed.
    UpdateRefText();
    return true;
}

void ShowSelectExpr(TMapDoc* map, const std::string& tableId, TSelectIds onSelectIds, TSelectIds onZoomIds) {
    if (!Instance) {
        Instance = new TSelectExprForm(ToolWindowOwner());
    }
    TSelectExprForm* f = Instance;
    // The tables are refilled for another map, for a requested table or on first use. Reopening
    // with the same map and an empty tableId skips this, so the chosen table and the typed
    // conditions remain.
    if (map != f->Map || !tableId.empty() || f->CbTable->count() == 0) {
        // Must be set before FillTables, which reads the tables and counts the objects through
        // Map.
        f->Map = map;
        f->FillTables(tableId);
    }
    f->OnSelectIds = std::move(onSelectIds);
    f->OnZoomIds = std::move(onZoomIds);
    f->setWindowTitle(Q("Kijelölés kifejezéssel, érték, helyzet vagy kapcsolat szerint – " +
                        (map ? map->Name : std::string())));
    // Nothing may have been typed yet, so no textChanged has set the status line; this call fills
    // it.
    f->memExprChange(f->memExpr);
    f->UpdateValueExpr();
    f->UpdateRefText();
    f->show();
    f->raise();
    f->activateWindow();
    if (f->PageControl1->currentWidget() == f->tsExpr) f->memExpr->setFocus();
}

void CloseSelectExprFor(TMapDoc* map) {
    // A form bound to another map is left alone.
    if (!Instance || Instance->Map != map) return;
    TSelectExprForm* f = Instance;
    f->Map = nullptr;
    // Cleared before the deletion, so SelectExprFormInstance and NotifySelectExprSelection no
    // longer find the form while it is being destroyed.
    Instance = nullptr;
    delete f;
}

void NotifySelectExprSelection(TMapDoc* map) {
    // A hidden window is not refreshed, since ShowSelectExpr brings the texts up to date when it
    // shows it again.
    if (Instance && Instance->isVisible() && Instance->Map == map) Instance->UpdateRefText();
}

TSelectExprForm* SelectExprFormInstance() {
    return Instance;
}
