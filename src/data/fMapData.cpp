/*
 * Edits a map's name, its map-data table and the values of that table's fields, and builds a new
 * map from an existing one with the same form. CreateMapDataForm loads the form from the map;
 * while it is open, SaveGrid and FillGrid move values between the grid and the form's own Values,
 * so switching tables loses no typing. Nothing reaches a document until ApplyMapData runs.
 * EditMapData applies the result to the map itself inside an undo step, while NewMapFromCurrent
 * applies it to a freshly made document.
 */
#include "data/fMapData.h"

#include "model/uMapDoc.h"
#include "model/uPointCodes.h"
#include "model/uTemplateText.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"
#include "ui/uQtText.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* NoTable = "(nincs)";
// FormFieldValue cuts a code list's item at this text to get its code, so it has to agree with
// what ItemDisplayText puts between code and text.
constexpr const char* CodeSep = " – ";

// The value column edits through the row's pick list when it has one.
class TMapDataDelegate : public QStyledItemDelegate {
public:
    explicit TMapDataDelegate(TMapDataForm* form) : QStyledItemDelegate(form), Form(form) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const size_t row = static_cast<size_t>(index.row());
        // PickLists runs parallel to the grid rows; an empty list means a plain text editor for
        // that row.
        if (row >= Form->PickLists.size() || Form->PickLists[row].empty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setObjectName("cbPick");
        for (const std::string& item : Form->PickLists[row]) box->addItem(Q(item));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = qobject_cast<QComboBox*>(editor);
        if (!box) return QStyledItemDelegate::setEditorData(editor, index);
        // A value that has to be added goes into this editor's box only, not into PickLists, so it
        // is offered just for this edit.
        const int i = box->findText(index.data().toString());
        if (i < 0) box->addItem(index.data().toString()); // a stored value outside the list stays
        box->setCurrentIndex(i < 0 ? box->count() - 1 : i);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TMapDataForm* Form;
};

const TCodeList* FieldCodeList(const TTemplate* t, const TFieldDef& f) {
    return t && !f.codeList.empty() ? t->CodeListByName(f.codeList) : nullptr;
}

} // namespace

std::string TableDisplayName(const TTableDef& table) {
    if (table.name.empty() || table.name == table.id) return table.id;
    return table.id + CodeSep + table.name;
}

TMapDataForm::TMapDataForm(QWidget* parent) : QDialog(parent) {
    setObjectName("MapDataForm");
    setWindowTitle("Térkép adatai");
    resize(720, 460);
    auto* root = new QVBoxLayout(this);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName("pnlTop");
    auto* top = new QVBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    lblName = new QLabel("Térkép neve:", pnlTop);
    lblName->setObjectName("lblName");
    edName = new QLineEdit(pnlTop);
    edName->setObjectName("edName");
    lblTable = new QLabel("Térképadat-tábla (a mezői a térkép adatai):", pnlTop);
    lblTable->setObjectName("lblTable");
    cbTable = new QComboBox(pnlTop);
    cbTable->setObjectName("cbTable");
    for (QWidget* w : std::initializer_list<QWidget*>{lblName, edName, lblTable, cbTable}) top->addWidget(w);
    root->addWidget(pnlTop);

    auto* middle = new QHBoxLayout();
    auto* dataSide = new QVBoxLayout();
    vleData = new TEditTable(0, 2, this);
    vleData->setObjectName("vleData");
    vleData->setHorizontalHeaderLabels({"Mező", "Érték"});
    vleData->verticalHeader()->hide();
    vleData->horizontalHeader()->setStretchLastSection(true);
    // The view does not take ownership of a delegate; the form does, as its parent.
    vleData->setItemDelegateForColumn(1, new TMapDataDelegate(this));
    dataSide->addWidget(vleData, 1);
    lblHint = new QLabel(this);
    lblHint->setObjectName("lblHint");
    lblHint->setWordWrap(true);
    dataSide->addWidget(lblHint);
    middle->addLayout(dataSide, 1);
    pnlLayers = new QWidget(this);
    pnlLayers->setObjectName("pnlLayers");
    auto* layers = new QVBoxLayout(pnlLayers);
    layers->setContentsMargins(0, 0, 0, 0);
    lblLayers = new QLabel("Átmásolt rétegek:", pnlLayers);
    lblLayers->setObjectName("lblLayers");
    clbLayers = new QListWidget(pnlLayers);
    clbLayers->setObjectName("clbLayers");
    layers->addWidget(lblLayers);
    layers->addWidget(clbLayers, 1);
    middle->addWidget(pnlLayers);
    root->addLayout(middle, 1);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName("pnlBottom");
    auto* bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    btnOK = new QPushButton("OK", pnlBottom);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Mégse", pnlBottom);
    btnCancel->setObjectName("btnCancel");
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    root->addWidget(pnlBottom);

    connect(cbTable, &QComboBox::currentIndexChanged, this, [this] { cbTableChange(); });
    connect(vleData, &QTableWidget::currentCellChanged, this, [this] { vleDataSelection(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The combo's item data is an index into Template->Tables, with -1 for the entry without a table,
// so the template's table list must not change while the form is open.
const TTableDef* TMapDataForm::SelectedTable() const {
    const int i = cbTable->currentData().toInt();
    return Template && i >= 0 && i < static_cast<int>(Template->Tables.size())
               ? Template->Tables[static_cast<size_t>(i)].get()
               : nullptr;
}

// Works from the field names in the grid, not from SelectedTable, because cbTableChange calls it
// when the combo already shows the new table. Values of fields not in the grid stay as they were.
// Cells with a code list are stored as displayed, code and text together; FormFieldValue reduces
// them later.
void TMapDataForm::SaveGrid() {
    for (int r = 0; r < vleData->rowCount(); ++r) {
        const QTableWidgetItem* name = vleData->item(r, 0);
        const QTableWidgetItem* value = vleData->item(r, 1);
        if (!name || name->text().isEmpty()) continue;
        Values.SetValue(name->text().toStdString(), value ? value->text().toStdString() : std::string());
    }
}

void TMapDataForm::FillGrid() {
    vleData->setRowCount(0);
    PickLists.clear();
    lblHint->clear();
    const TTableDef* table = SelectedTable();
    if (!table) {
        lblHint->setText(
            "Válasszon adattáblát: a mezői lesznek a térkép adatai (kifejezésben: map('MEZŐ')).");
        return;
    }
    for (const auto& f : table->Fields) {
        std::string value = Values.Value(f->name);
        std::vector<std::string> pick;
        if (const TCodeList* list = FieldCodeList(Template, *f)) {
            // A bare code is shown as its list item. A value not found as a code, such as display
            // text saved earlier by SaveGrid, is shown unchanged.
            const int32_t at = list->IndexOfCode(value);
            if (at >= 0) value = list->ItemDisplayText(at);
            // The empty first entry lets the user clear the value. It also keeps the pick list
            // from being empty, so the row gets a combo box even for a code list without items.
            pick.emplace_back();
            for (int32_t i = 0; i < static_cast<int32_t>(list->Items.size()); ++i)
                pick.push_back(list->ItemDisplayText(i));
        }
        const int r = vleData->rowCount();
        vleData->insertRow(r);
        auto* name = new QTableWidgetItem(Q(f->name));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        vleData->setItem(r, 0, name);
        vleData->setItem(r, 1, new QTableWidgetItem(Q(value)));
        // Exactly one entry per row, empty or not; skipping one would shift the lists of the rows
        // below.
        PickLists.push_back(std::move(pick));
    }
    if (vleData->rowCount() > 0) {
        vleData->setCurrentCell(0, 1);
        vleDataSelection();
    }
}

// Saving must come first, since FillGrid deletes the rows. A field name that both tables have
// carries its value over to the new table.
void TMapDataForm::cbTableChange() {
    SaveGrid();
    FillGrid();
}

void TMapDataForm::vleDataSelection() {
    const TTableDef* table = SelectedTable();
    const int r = vleData->currentRow();
    // The selection can also change while the grid is emptied or a row is still without its name
    // cell.
    if (!table || r < 0 || !vleData->item(r, 0)) return;
    if (const TFieldDef* f = table->FieldByName(vleData->item(r, 0)->text().toStdString()))
        lblHint->setText(Q(f->description));
}

std::unique_ptr<TMapDataForm> CreateMapDataForm(TMapDoc* map, bool newMapMode) {
    // The returned pointer owns the form although it has a parent, so it must be released before
    // that window is destroyed.
    auto form = std::make_unique<TMapDataForm>(QApplication::activeWindow());
    form->Template = map->Template.get();
    form->Values = map->Meta;
    const TTemplate* t = form->Template;
    {
        // Adding the first item changes the current index, which would run cbTableChange on a
        // half-filled form. The grid is filled once, at the end.
        const QSignalBlocker block(form->cbTable);
        form->cbTable->addItem(NoTable, -1);
        int selected = 0;
        for (size_t i = 0; t && i < t->Tables.size(); ++i) {
            form->cbTable->addItem(Q(TableDisplayName(*t->Tables[i])), static_cast<int>(i));
            // The first matching table wins. The shift by one allows for the entry without a
            // table: Tables[2] is combo entry 3.
            if (selected == 0 && SameTextUnicode(t->Tables[i]->id, t->mapTable))
                selected = static_cast<int>(i) + 1;
        }
        form->cbTable->setCurrentIndex(selected);
    }
    if (newMapMode) {
        form->setWindowTitle("Új térkép a jelenlegiből");
        form->edName->clear();
        for (size_t i = 0; t && i < t->Layers.size(); ++i) {
            const TLayerDef& l = *t->Layers[i];
            auto* item = new QListWidgetItem(Q(l.DisplayName()), form->clbLayers);
            item->setData(Qt::UserRole, l.no);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Without a preset layer list nothing is ticked, rather than leaving the empty list to
            // LayerListMatches.
            const bool ticked = !t->newMapLayers.empty() && LayerListMatches(l.no, t->newMapLayers);
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
    } else {
        form->pnlLayers->hide();
        // The window gives up the width of the hidden layer panel, so the grid keeps roughly its
        // size.
        form->resize(form->width() - form->pnlLayers->sizeHint().width(), form->height());
        form->edName->setText(Q(map->Name));
    }
    form->FillGrid();
    return form;
}

namespace {
// The value the form gives a field: trimmed, a code list's item cut to its code.
std::string FormFieldValue(const TMapDataForm& form, const TFieldDef& f) {
    // With a code list, "12 – Út" gives "12". In a field without one the separator is ordinary
    // text and the value stays whole.
    std::string value = Trim(form.Values.Value(f.name));
    if (FieldCodeList(form.Template, f)) {
        const size_t sep = value.find(CodeSep);
        if (sep != std::string::npos) value = Trim(value.substr(0, sep));
    }
    return value;
}

// Whether OK changes the map: its name, the map-data table or a value of the table's fields.
bool MapDataChanges(TMapDataForm& form, const TMapDoc& map) {
    // Brings typed values into Values first; the comparisons below read from there, not from the
    // grid. An emptied name counts as no change, in line with EditMapData, which then keeps the
    // old one.
    form.SaveGrid();
    const std::string name = Trim(form.edName->text().toStdString());
    if (!name.empty() && name != map.Name) return true;
    const TTableDef* table = form.SelectedTable();
    if ((table ? table->id : std::string()) != map.Template->mapTable) return true;
    // Without a table before and after, there are no fields left to compare.
    if (!table) return false;
    for (const auto& f : table->Fields)
        if (FormFieldValue(form, *f) != map.Meta.Value(f->name)) return true;
    return false;
}
} // namespace

// Writes only the selected table's fields; values typed for a table that was then switched away
// from are dropped. With no table selected, the map's stored values stay and only the table
// reference is cleared. The map may be another document than the one the form was loaded from, as
// in NewMapFromCurrent.
void ApplyMapData(TMapDataForm& form, TMapDoc* map) {
    form.SaveGrid();
    const TTableDef* table = form.SelectedTable();
    map->Template->mapTable = table ? table->id : std::string();
    if (!table) return;
    for (const auto& f : table->Fields) {
        const std::string value = FormFieldValue(form, *f);
        if (value != map->Meta.Value(f->name)) map->SetMapData(f->name, value);
    }
}

bool EditMapData(TMapDoc* map) {
    if (!map || !map->Template) return false;
    std::unique_ptr<TMapDataForm> form = CreateMapDataForm(map, false);
    if (ExecModal(*form) != mrOK) return false;
    // OK without a change: no step, no modified mark, the redo steps kept.
    if (!MapDataChanges(*form, *map)) return false;
    // The undo step and the settings in before must be taken ahead of ApplyMapData, which
    // overwrites the table reference and the values. Derived data is recomputed only once name and
    // values are final.
    map->PushUndo("Térkép adatai", false);
    const TStepSettings before = StepSettingsOf(*map);
    ApplyMapData(*form, map);
    const std::string name = Trim(form->edName->text().toStdString());
    if (!name.empty()) map->Name = name;
    map->KeepSettingsInStep(before);
    map->RecomputeDerived();
    map->SetModified(true);
    return true;
}

std::unique_ptr<TMapDoc> NewMapFromCurrent(TMapDoc* map) {
    if (!map || !map->Template) return nullptr;
    std::unique_ptr<TMapDataForm> form = CreateMapDataForm(map, true);
    std::string name;
    // The same form is shown again after an empty name, so everything else entered survives the
    // message.
    for (;;) {
        if (ExecModal(*form) != mrOK) return nullptr;
        name = Trim(form->edName->text().toStdString());
        if (!name.empty()) break;
        MessageDlg(form.get(), "Adja meg az új térkép nevét.", mtInformation, mbOK);
    }
    // Ticking layers 3 and 7 gives "3,7"; with none ticked the mask becomes "!*" and is never
    // empty.
    std::string mask;
    for (int i = 0; i < form->clbLayers->count(); ++i) {
        const QListWidgetItem* item = form->clbLayers->item(i);
        if (item->checkState() != Qt::Checked) continue;
        if (!mask.empty()) mask += ",";
        mask += IntToStr(item->data(Qt::UserRole).toInt());
    }
    if (mask.empty()) mask = "!*";
    auto doc = std::make_unique<TMapDoc>();
    doc->InitFromDocument(*map, mask);
    // Cleared before ApplyMapData, so the new map ends up with the values of the selected table's
    // fields and no others.
    doc->Meta.Clear();
    ApplyMapData(*form, doc.get());
    doc->Name = name;
    // Follows the name and the map data, so that the refresh sees their new values.
    doc->RefreshSmartTexts();
    doc->SetModified(true);
    return doc;
}
