/*
 * Edits a working copy of the drawing types of the map's template in a grid with input fields
 * below it, and stores the copy only after OK. LoadMap must come first: it fills Rows, the copy
 * being edited, OrigRows, the state at opening, and BaseRows, what the template alone gives. An
 * edit goes into Rows and from there to the grid, while the Updating flag keeps fills made by code
 * from being read back as input. OK passes through done and Validate; Apply then compares OrigRows
 * with Rows to find renames, saves, and updates the print areas.
 */
#include "data/fViews.h"

#include "model/uMapDoc.h"
#include "model/uPrintArea.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

std::string S(const QString& s) {
    return s.toStdString();
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
}

} // namespace

TViewsForm::TViewsForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ViewsForm");
    setWindowTitle("Rajztípusok");
    resize(640, 460);
    auto* root = new QVBoxLayout(this);

    lblInfo = new QLabel("A rajztípus a látható rétegeket és a változások kiemelését állítja be. A saját "
                         "beállítások a program "
                         "beállításai között tárolódnak, és a sablon minden térképére érvényesek; a nem "
                         "módosított rajztípusok a "
                         "sablont követik.",
                         this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    root->addWidget(lblInfo);

    G = new QTableWidget(0, 5, this);
    G->setObjectName("G");
    G->setHorizontalHeaderLabels({"Név", "Rétegek", "Kiemelés", "Kiinduló áll.", "Állapot"});
    G->setSelectionBehavior(QAbstractItemView::SelectRows);
    G->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cells are read-only; changes come through the input fields, so EditChange is the one
    // place where typed values enter Rows.
    G->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G->verticalHeader()->hide();
    G->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(G, 1);

    auto* editors = new QGridLayout();
    lblName = new QLabel("Név:", this);
    edName = new QLineEdit(this);
    edName->setObjectName("edName");
    edName->setToolTip("A saját rajztípus neve (a sablon rajztípusának neve nem írható át)");
    lblLayers = new QLabel("Rétegek:", this);
    edLayers = new QLineEdit(this);
    edLayers->setObjectName("edLayers");
    edLayers->setToolTip(
        "A látható rétegek száma vesszővel elválasztva: szám (105), tartomány (1-99), kizárás "
        "(!8), minden réteg (*)");
    btnVisible = Button(this, "btnVisible", "A látható rétegekből",
                        "A rétegek megadása a térképen most látható rétegekből");
    chkChanges = new QCheckBox("Változások kiemelése", this);
    chkChanges->setObjectName("chkChanges");
    chkChanges->setToolTip("A rajztípus választásakor a Változások kiemelése bekapcsol");
    chkBaseline = new QCheckBox("Kiinduló állapot megjelenítése", this);
    chkBaseline->setObjectName("chkBaseline");
    chkBaseline->setToolTip("A rajztípus választásakor a Kiinduló állapot megjelenítése bekapcsol");
    editors->addWidget(lblName, 0, 0);
    editors->addWidget(edName, 0, 1, 1, 2);
    editors->addWidget(lblLayers, 1, 0);
    editors->addWidget(edLayers, 1, 1);
    editors->addWidget(btnVisible, 1, 2);
    editors->addWidget(chkChanges, 2, 1, 1, 2);
    editors->addWidget(chkBaseline, 3, 1, 1, 2);
    root->addLayout(editors);

    auto* buttons = new QHBoxLayout();
    btnNew = Button(this, "btnNew", "Új", "Új saját rajztípus");
    btnDel = Button(this, "btnDel", "Törlés",
                    "A saját rajztípus törlése; a sablon rajztípusa elrejthető (a listákban nem látszik)");
    btnReset =
        Button(this, "btnReset", "Alapérték", "A kijelölt rajztípus vissza a sablon szerinti beállításra");
    btnCancel = Button(this, "btnCancel", "Mégse", nullptr);
    btnOK = Button(this, "btnOK", "OK", nullptr);
    btnOK->setDefault(true);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnDel);
    buttons->addWidget(btnReset);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);

    // Both signals are needed because the input fields follow the current row, not the selection;
    // a second run of ShowEditors for one click does no harm.
    connect(G, &QTableWidget::itemSelectionChanged, this, [this] { GSelection(); });
    connect(G, &QTableWidget::currentCellChanged, this, [this] { GSelection(); });
    connect(edName, &QLineEdit::textChanged, this, [this] { EditChange(); });
    connect(edLayers, &QLineEdit::textChanged, this, [this] { EditChange(); });
    connect(chkChanges, &QCheckBox::toggled, this, [this] { EditChange(); });
    connect(chkBaseline, &QCheckBox::toggled, this, [this] { EditChange(); });
    connect(btnVisible, &QPushButton::clicked, this, [this] { btnVisibleClick(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
    // accept ends in done, which may refuse to close while a row is faulty.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TViewsForm::LoadMap(TMapDoc* map) {
    Doc = map;
    const TTemplate* tmpl = map ? map->Template.get() : nullptr;
    setWindowTitle(Q("Rajztípusok – " + (tmpl ? tmpl->name : std::string())));
    Rows = GetViewRows(tmpl);
    // Taken before any edit: Apply finds the renames by comparing this copy with Rows.
    OrigRows = Rows;
    TOwnedList<TViewDef> templateViews;
    TemplateViews(tmpl, templateViews);
    BuildViewRows(BaseRows, templateViews, {}, tmpl ? tmpl->name : std::string());
    ShowRows();
    SelectRow(Rows.empty() ? -1 : 0);
}

// The grid and Rows may differ in length for a moment, for instance between erasing a row and
// ShowRows, so the grid's row is checked against Rows before it serves as an index.
int TViewsForm::CurrentRow() const {
    const int r = G->currentRow();
    return r >= 0 && r < static_cast<int>(Rows.size()) ? r : -1;
}

// The name must match exactly. The pointer leads into BaseRows and holds until LoadMap fills that
// list again.
const TViewRow* TViewsForm::BaseRow(const std::string& name) const {
    for (const TViewRow& b : BaseRows)
        if (b.Name == name) return &b;
    return nullptr;
}

// Hidden is left out of the comparison: hiding a row does not count as modifying it. Own rows and
// names the template lacks give false.
bool TViewsForm::RowDiffersFromTemplate(const TViewRow& row) const {
    if (!row.FromTemplate) return false;
    const TViewRow* b = BaseRow(row.Name);
    return b && (b->Layers != row.Layers || b->Changes != row.Changes || b->Baseline != row.Baseline);
}

void TViewsForm::ShowRow(int i) {
    if (i < 0 || i >= static_cast<int>(Rows.size())) return;
    const TViewRow& r = Rows[static_cast<size_t>(i)];
    // The first match wins, so a row both hidden and modified reads as hidden.
    const char* state = !r.FromTemplate             ? "saját"
                        : r.Hidden                  ? "rejtett"
                        : RowDiffersFromTemplate(r) ? "módosított"
                                                    : "a sablon szerint";
    const std::string cells[] = {r.Name, r.Layers, r.Changes ? "igen" : "", r.Baseline ? "igen" : "", state};
    for (int c = 0; c < 5; ++c) {
        QTableWidgetItem* item = G->item(i, c);
        // A row new to the grid has no items yet; later calls reuse the ones made here.
        if (!item) {
            item = new QTableWidgetItem();
            G->setItem(i, c, item);
        }
        item->setText(Q(cells[c]));
    }
}

void TViewsForm::ShowRows() {
    // Shrinking the grid can move the current cell and raise its signals while the rows are half
    // shown. The former flag value is put back, so a caller that has already set it stays
    // protected.
    const bool was = Updating;
    Updating = true;
    G->setRowCount(static_cast<int>(Rows.size()));
    for (int i = 0; i < static_cast<int>(Rows.size()); ++i) ShowRow(i);
    Updating = was;
}

void TViewsForm::SelectRow(int i) {
    if (i >= 0 && i < static_cast<int>(Rows.size()))
        G->setCurrentCell(i, 0);
    else
        G->setCurrentCell(-1, -1);
    // Needed even when the current cell does not move and no signal comes: after deleting row 0 of
    // three, the current row is still 0 but holds other data.
    ShowEditors();
}

void TViewsForm::ShowEditors() {
    // Without the flag, the first setText would call EditChange, which would write the former
    // row's layers and ticks, still in the other fields, into the row now current.
    Updating = true;
    const int i = CurrentRow();
    const TViewRow* r = i >= 0 ? &Rows[static_cast<size_t>(i)] : nullptr;
    edName->setText(r ? Q(r->Name) : QString());
    edLayers->setText(r ? Q(r->Layers) : QString());
    chkChanges->setChecked(r && r->Changes);
    chkBaseline->setChecked(r && r->Baseline);
    // A hidden row must be shown again before it can be edited.
    const bool editable = r && !r->Hidden;
    edLayers->setEnabled(editable);
    btnVisible->setEnabled(editable);
    chkChanges->setEnabled(editable);
    chkBaseline->setEnabled(editable);
    edName->setEnabled(editable && !r->FromTemplate);
    btnDel->setEnabled(r != nullptr);
    // For a template row the button switches between hiding and showing; only own rows can be
    // deleted.
    btnDel->setText(r && r->FromTemplate ? (r->Hidden ? "Megjelenítés" : "Elrejtés") : "Törlés");
    btnReset->setEnabled(r && r->FromTemplate && (r->Hidden || RowDiffersFromTemplate(*r)));
    Updating = false;
}

void TViewsForm::GSelection() {
    if (!Updating) ShowEditors();
}

void TViewsForm::EditChange() {
    if (Updating) return;
    const int i = CurrentRow();
    if (i < 0) return;
    TViewRow& r = Rows[static_cast<size_t>(i)];
    // The name of a template row stays fixed, as BaseRow finds its template counterpart by that
    // name.
    if (!r.FromTemplate) r.Name = Trim(S(edName->text()));
    r.Layers = Trim(S(edLayers->text()));
    r.Changes = chkChanges->isChecked();
    r.Baseline = chkBaseline->isChecked();
    r.Modified = RowDiffersFromTemplate(r);
    ShowRow(i);
    // Only this button is refreshed. ShowEditors would put the trimmed text back into the field
    // and swallow a space the user has just typed at the end.
    btnReset->setEnabled(r.FromTemplate && (r.Hidden || RowDiffersFromTemplate(r)));
}

void TViewsForm::AddOwnRow() {
    std::string name = "Új rajztípus";
    // Tries the plain name, then numbers from 2 on: with "Új rajztípus" and "Új rajztípus 2"
    // present, the new row gets 3. Case is ignored as in Validate, so the name offered does not
    // clash there.
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const TViewRow& r : Rows)
            if (FoldCaseUnicode(r.Name) == FoldCaseUnicode(name)) taken = true;
        if (!taken) break;
        name = "Új rajztípus " + IntToStr(n);
    }
    TViewRow row;
    row.Name = name;
    row.Layers = "*";
    Rows.push_back(row);
    ShowRows();
    SelectRow(static_cast<int>(Rows.size()) - 1);
    if (edName->isEnabled()) {
        edName->setFocus();
        edName->selectAll();
    }
}

void TViewsForm::btnNewClick() {
    AddOwnRow();
}

void TViewsForm::DeleteOrHideRow() {
    const int i = CurrentRow();
    if (i < 0) return;
    TViewRow& r = Rows[static_cast<size_t>(i)];
    // Template rows are never erased, only marked, so that the user can bring them back.
    if (r.FromTemplate) {
        r.Hidden = !r.Hidden;
        ShowRow(i);
        ShowEditors();
        return;
    }
    Rows.erase(Rows.begin() + i);
    ShowRows();
    // Selects the row that moved up, or the new last one: deleting index 2 of three rows gives
    // min(2, 1) = 1, and deleting the only row gives -1, no selection.
    SelectRow(std::min(i, static_cast<int>(Rows.size()) - 1));
}

void TViewsForm::btnDelClick() {
    DeleteOrHideRow();
}

void TViewsForm::btnResetClick() {
    const int i = CurrentRow();
    if (i < 0 || !Rows[static_cast<size_t>(i)].FromTemplate) return;
    const TViewRow* b = BaseRow(Rows[static_cast<size_t>(i)].Name);
    if (!b) return;
    // Copies the whole row, Hidden and Modified included, so a reset also undoes hiding.
    Rows[static_cast<size_t>(i)] = *b;
    ShowRow(i);
    ShowEditors();
}

void TViewsForm::btnVisibleClick() {
    if (!Doc || CurrentRow() < 0) return;
    const std::string layerList = LayerSpecFromVisible(Doc->Template.get());
    if (layerList.empty())
        MessageDlg(this, "A térképen nincs látható réteg.", mtInformation, mbOK);
    else
        edLayers->setText(Q(layerList));
}

std::string TViewsForm::Validate(int& row) const {
    row = -1;
    for (size_t i = 0; i < Rows.size(); ++i) {
        const TViewRow& r = Rows[i];
        std::string message;
        if (r.Name.empty()) message = "A rajztípus neve nem lehet üres.";
        // Compares with earlier rows only, so of two equal names the later row is reported. Hidden
        // rows take part too, while their layers are not checked below.
        for (size_t j = 0; message.empty() && j < i; ++j)
            if (FoldCaseUnicode(Rows[j].Name) == FoldCaseUnicode(r.Name))
                message = "Már van „" + r.Name + "” nevű rajztípus.";
        if (message.empty() && !r.Hidden) {
            const std::string layers = ValidateLayerSpec(r.Layers);
            if (!layers.empty()) message = r.Name + ": " + layers;
        }
        if (!message.empty()) {
            row = static_cast<int>(i);
            return message;
        }
    }
    return {};
}

bool TViewsForm::FormCloseQuery() {
    int row = -1;
    const std::string message = Validate(row);
    if (message.empty()) return true;
    // Selected before the message opens, so the user sees the row it speaks of.
    SelectRow(row);
    MessageDlg(this, message, mtError, mbOK);
    return false;
}

void TViewsForm::done(int r) {
    // Both buttons end here; only acceptance is checked, so Cancel closes the dialog even with
    // faulty rows.
    if (r == QDialog::Accepted && !FormCloseQuery()) return;
    QDialog::done(r);
}

TViewRenames TViewsForm::Apply() {
    const TTemplate* tmpl = Doc ? Doc->Template.get() : nullptr;
    const std::string name = tmpl ? tmpl->name : std::string();
    const TViewRenames renames = ComputeRenames(OrigRows, Rows);
    RecordRenames(name, renames);
    SaveUserViews(tmpl, Rows);
    if (!renames.empty() && Doc) {
        // The dialog's own map is handled apart and skipped in the loop, so it is updated even if
        // the project does not list it. Other maps follow when their template has the same name.
        RenamePrintAreaViews(Doc, renames);
        if (Doc->Project)
            for (const auto& other : *Doc->Project)
                if (other && other.get() != Doc && other->Template && other->Template->name == name)
                    RenamePrintAreaViews(other.get(), renames);
    }
    return renames;
}

bool ShowViewsDialog(TMapDoc* map, TViewRenames& renames) {
    // Cleared first, so the caller gets an empty list on Cancel as well.
    renames.clear();
    if (!map) return false;
    TViewsForm form(QApplication::activeWindow());
    form.LoadMap(map);
    if (ExecModal(form) != mrOK) return false;
    renames = form.Apply();
    return true;
}

std::string FollowViewRenames(const std::string& storedName, const TViewRenames& renames) {
    if (storedName.empty()) return storedName;
    for (const TViewRename& r : renames)
        if (r.OldName == storedName) return r.NewName;
    return storedName;
}

void RenamePrintAreaViews(TMapDoc* map, const TViewRenames& renames) {
    if (!map) return;
    for (auto& area : map->PrintAreas) {
        if (!area) continue;
        const std::string name = FollowViewRenames(area->View, renames);
        // An unchanged name must not mark the map as modified.
        if (name == area->View) continue;
        area->View = name;
        map->SetModified(true);
    }
}
