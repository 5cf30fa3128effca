/*
 * Lets the user decide, row by row, whether a listed object becomes independent or is merged into
 * a neighbour. The form works on its own copy of the items, FItems, where the index equals the
 * grid row. Selecting a row makes ShowItem load its decision into the boxes below; a change in a
 * box is written to the item and shown in the grid by FillRow. FLoading separates the two
 * directions, so that filling the boxes is not taken for user input. OK validates the decisions,
 * and ExecuteSubStandardForm copies them back to the caller only when it is accepted.
 */
#include "eing/fSubStandard.h"

#include "eing/uSubparcelNew.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uButtonRow.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include <fmt/printf.h>

namespace {

// The table takes ownership of the new item and deletes the one that was in the cell, so rows can
// be refilled at will.
void SetCell(QTableWidget* g, int row, int col, const std::string& text, bool right = false) {
    auto* item = new QTableWidgetItem(Q(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, col, item);
}

void FillCodeCombo(QComboBox* combo, const TMapDoc& doc, const char* list, const char* skip) {
    combo->clear();
    for (const std::string& text : CodeItemTexts(doc, list, skip)) combo->addItem(Q(text));
}

// Finds an entry by the code in brackets at its end. The opening bracket is part of the
// comparison, so "12" matches a text ending in "(12)" but not one ending in "(112)". If several
// entries match, the last one wins; without a match the box shows no selection.
void SelectByCode(QComboBox* combo, const std::string& code) {
    int found = -1;
    const std::string tail = "(" + code + ")";
    for (int i = 0; i < combo->count(); ++i) {
        const std::string t = combo->itemText(i).toStdString();
        if (t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0) found = i;
    }
    combo->setCurrentIndex(found);
}

} // namespace

TSubStandardForm::TSubStandardForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TSubStandardForm");
    setWindowTitle("Szabvány alatti objektumok rendezése");
    SetDesignedSize(this, QSize(560, 320));
    resize(760, 480);
    auto* v = new QVBoxLayout(this);
    lblInfo = Named(new QLabel("Rendezendő objektumok", this), "lblInfo");
    v->addWidget(lblInfo);
    Grid = Named(new QTableWidget(this), "Grid");
    Grid->setColumnCount(7);
    Grid->setHorizontalHeaderLabels({"Helyrajzi szám", "Betű", "Objektum", "Művelési ág", "Terület (m²)",
                                     "Döntés", "Fogadó / új adatok"});
    const int widths[] = {100, 44, 70, 110, 84, 100, 236};
    for (int c = 0; c < 7; ++c) Grid->setColumnWidth(c, widths[c]);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(Grid, 1);
    pnlRow = Named(new QWidget(this), "pnlRow");
    auto* g = new QGridLayout(pnlRow);
    g->setContentsMargins(0, 0, 0, 0);
    rgAction = Named(new TRadioGroup("Döntés", {"önálló", "beolvasztás"}, pnlRow), "rgAction");
    rgAction->setToolTip("Önálló: az alrészlet szabályos alrészlet (BE01), a minőségi osztály szabályos "
                         "minőségi osztály (BF01) lesz a "
                         "választott adatokkal; ha a minőségi osztály ága eltér az alrészletétől, új "
                         "alrészlet lesz (a befoglaló "
                         "alrészletből kivágva). Beolvasztás: a választott szomszédba olvad");
    lblTarget = Named(new QLabel("Beolvasztás ebbe:", pnlRow), "lblTarget");
    cbTarget = Named(new QComboBox(pnlRow), "cbTarget");
    cbTarget->setToolTip(
        "A szomszédos fogadók (azonos földrészleten, minőségi osztálynál azonos alrészleten) a "
        "közös határ hossza szerint");
    lblAg = Named(new QLabel("Művelési ág:", pnlRow), "lblAg");
    cbAg = Named(new QComboBox(pnlRow), "cbAg");
    cbAg->setToolTip(
        "Az önálló objektum művelési ága (technikai vagy „Nem ismert” ágú objektumnál alapból kivett)");
    lblClass = Named(new QLabel("Minőségi osztály:", pnlRow), "lblClass");
    cbClass = Named(new QComboBox(pnlRow), "cbClass");
    cbClass->setToolTip("Az önálló minőségi osztály osztálya: nem kivett, nem halastó művelési ágnál 1–8.");
    g->addWidget(rgAction, 0, 0, 3, 1);
    g->addWidget(lblTarget, 0, 1);
    g->addWidget(cbTarget, 0, 2);
    g->addWidget(lblAg, 1, 1);
    g->addWidget(cbAg, 1, 2);
    g->addWidget(lblClass, 2, 1);
    g->addWidget(cbClass, 2, 2);
    g->setColumnStretch(2, 1);
    v->addWidget(pnlRow);
    AddOkCancelRow(this, v, "Rendezés", btnOK, btnCancel, [this] { btnOKClick(); });
    btnOK->setToolTip(
        "A döntések végrehajtása egy visszavonási lépésben; az érintett földrészletek alrészletei "
        "újrabetűződnek, a módosult objektumok törölt + új párként kerülnek a változási állományba");

    // These handlers also fire when the code itself changes a box or the selection, which is why
    // they check FLoading before they touch an item.
    connect(Grid, &QTableWidget::itemSelectionChanged, this, [this] { GridSelection(); });
    connect(rgAction, &TRadioGroup::ItemIndexChanged, this, [this] { rgActionClick(); });
    connect(cbTarget, &QComboBox::currentIndexChanged, this, [this] { cbTargetChange(); });
    connect(cbAg, &QComboBox::currentIndexChanged, this, [this] { cbAgChange(); });
    connect(cbClass, &QComboBox::currentIndexChanged, this, [this] { cbClassChange(); });
}

// Without a document the bare code is returned, so a row can still be filled.
std::string TSubStandardForm::CodeLabel(const char* list, const std::string& code) const {
    return FDoc ? CodeDescription(*FDoc, list, code) : code;
}

// Takes the first non-empty value of ALATORES and FELIRAT; if both are empty, id 42 is shown as
// "#42". An id not found in the document gives an empty name.
std::string TSubStandardForm::ReceiverName(int32_t id) const {
    const TMapObject* o = FDoc ? FDoc->FindById(id) : nullptr;
    if (!o) return {};
    std::string name = TrimmedFieldValue(*FDoc, o, "ALATORES");
    if (name.empty()) name = TrimmedFieldValue(*FDoc, o, "FELIRAT");
    return name.empty() ? "#" + std::to_string(id) : name;
}

void TSubStandardForm::Load(TMapDoc* doc, const TSubStdItemArray& items, TLocateCallback onLocate) {
    {
        // Clearing and filling the code boxes changes their current index; without the guard
        // cbAgChange and cbClassChange could write those passing values into the current item.
        QScopedValueRollback<bool> f(FLoading, true);
        FDoc = doc;
        FOnLocate = std::move(onLocate);
        FItems = items;
        if (FDoc) {
            FillCodeCombo(cbAg, *FDoc, "MUVEL_AG", "1000001970");
            FillCodeCombo(cbClass, *FDoc, "MIN_OSZT", "");
        }
        Grid->setRowCount(int(FItems.size()));
        for (size_t i = 0; i < FItems.size(); ++i) FillRow(int32_t(i));
    }
    lblInfo->setText(Q(fmt::sprintf("%d rendezendő objektum. A sorra kattintva a térkép az objektumra ugrik.",
                                    int(FItems.size()))));
    btnOK->setEnabled(!FItems.empty());
    if (!FItems.empty()) {
        {
            // The row is selected under the guard and ShowItem is called explicitly afterwards, so
            // the first item is shown and located exactly once, whether or not the selection
            // really changed.
            QScopedValueRollback<bool> f(FLoading, true);
            Grid->selectRow(0);
        }
        ShowItem();
    }
}

// Writes one grid row from its item. The decision columns have three forms: the object goes with
// its subparcel, is merged into a target, or becomes independent. The first form leaves the data
// column empty, and it depends on other items through ParentSubparcelMerged, so a change in one
// row can alter the text of another.
void TSubStandardForm::FillRow(int32_t r) {
    if (r < 0 || size_t(r) >= FItems.size()) return;
    const TSubStdItem& item = FItems[size_t(r)];
    SetCell(Grid, r, 0, item.Hrsz);
    SetCell(Grid, r, 1, item.SubLetter);
    SetCell(Grid, r, 2, item.ObjFels);
    SetCell(Grid, r, 3, CodeLabel("MUVEL_AG", item.Branch));
    SetCell(Grid, r, 4, FormatFloatInv(item.Area, 1), true);
    std::string action, data;
    if (item.FollowsSubparcel || ParentSubparcelMerged(FItems, size_t(r))) {
        action = "az alrészlettel";
    } else if (item.Action == 1) {
        action = "beolvasztás";
        data = "ebbe: " + ReceiverName(item.TargetId);
    } else {
        action = "önálló";
        data = CodeLabel("MUVEL_AG", item.NewBranch);
        // The class is added only where one applies: not for a branch without classes, and for a
        // subparcel only if NeedsClass is set. ShowItem enables cbClass by the same condition, so
        // both places must change together.
        if (!IsNoClassAg(item.NewBranch) && (!item.IsSubparcel || item.NeedsClass))
            data += ", " + CodeLabel("MIN_OSZT", item.NewClass);
    }
    SetCell(Grid, r, 5, action);
    SetCell(Grid, r, 6, data);
}

// Gives -1 when no row is current or the row has no item; callers test for this before they index
// FItems.
int32_t TSubStandardForm::Current() const {
    const int r = Grid->currentRow();
    return r >= 0 && size_t(r) < FItems.size() ? r : -1;
}

// Loads the current item into the boxes and then moves the map to it. It is also called after a
// change of decision or branch, because these determine which boxes are enabled.
void TSubStandardForm::ShowItem() {
    const int32_t r = Current();
    {
        QScopedValueRollback<bool> f(FLoading, true);
        // An object that goes with its subparcel has no decision of its own, so the whole panel is
        // disabled for it.
        const bool editable =
            r >= 0 && !FItems[size_t(r)].FollowsSubparcel && !ParentSubparcelMerged(FItems, size_t(r));
        pnlRow->setEnabled(editable);
        if (r < 0) return;
        const TSubStdItem& item = FItems[size_t(r)];
        rgAction->SetItemIndex(item.Action == 1 ? 1 : 0);
        cbTarget->clear();
        for (size_t i = 0; i < item.Candidates.size(); ++i) {
            const int32_t id = item.Candidates[i];
            // Candidates no longer in the document are left out, so a position in cbTarget need
            // not equal the position in Candidates. The id is therefore stored with the entry and
            // read back from there.
            if (!FDoc || !FDoc->FindById(id)) continue;
            const double score = i < item.Scores.size() ? item.Scores[i] : 0;
            // The score has two meanings: below OverlapScore it is the length of the common border
            // in metres, from that value on it marks an overlap. A missing score counts as 0.
            const std::string tail = score < OverlapScore ? " (közös határ " + FormatDecimal(score) + " m)"
                                                          : std::string(" (átfedi: a folt rajta fekszik)");
            cbTarget->addItem(Q(ReceiverName(id) + tail), id);
        }
        const int at = cbTarget->findData(item.TargetId);
        cbTarget->setCurrentIndex(at >= 0 ? at : (cbTarget->count() > 0 ? 0 : -1));
        // The target box is usable only if merging is chosen and at least one receiver is listed.
        const bool merge = item.Action == 1 && cbTarget->count() > 0;
        cbTarget->setEnabled(merge);
        lblTarget->setEnabled(merge);
        SelectByCode(cbAg, item.NewBranch);
        SelectByCode(cbClass, item.NewClass);
        const bool own = item.Action == 0;
        cbAg->setEnabled(own);
        lblAg->setEnabled(own);
        const bool cls = own && !IsNoClassAg(item.NewBranch) && (!item.IsSubparcel || item.NeedsClass);
        cbClass->setEnabled(cls);
        lblClass->setEnabled(cls);
    }
    // Runs after the guard is released. The early return above for r < 0 ensures that the index is
    // valid here.
    if (FOnLocate && FDoc) FOnLocate(*FDoc, FDoc->FindById(FItems[size_t(r)].Id));
}

void TSubStandardForm::GridSelection() {
    if (!FLoading) ShowItem();
}

void TSubStandardForm::rgActionClick() {
    const int32_t r = Current();
    if (FLoading || r < 0) return;
    TSubStdItem& item = FItems[size_t(r)];
    item.Action = rgAction->ItemIndex() == 1 ? 1 : 0;
    // A merge needs a target, so the first candidate is taken if none was set. With TargetId 0 and
    // candidates 17 and 23 the target becomes 17; a target chosen earlier survives switching to
    // independent and back.
    if (item.Action == 1 && item.TargetId == 0 && !item.Candidates.empty())
        item.TargetId = item.Candidates[0];
    // Merging a subparcel also changes how the rows of the objects inside it read, so all rows are
    // refilled. For other objects their own row is enough.
    if (item.IsSubparcel)
        for (size_t i = 0; i < FItems.size(); ++i) FillRow(int32_t(i));
    else
        FillRow(r);
    ShowItem();
}

// No ShowItem is needed here, since no other box depends on the target.
void TSubStandardForm::cbTargetChange() {
    const int32_t r = Current();
    if (FLoading || r < 0 || cbTarget->currentIndex() < 0) return;
    FItems[size_t(r)].TargetId = cbTarget->currentData().toInt();
    FillRow(r);
}

void TSubStandardForm::cbAgChange() {
    const int32_t r = Current();
    if (FLoading || r < 0 || cbAg->currentIndex() < 0) return;
    TSubStdItem& item = FItems[size_t(r)];
    item.NewBranch = CodeOfItemText(cbAg->currentText().toStdString());
    // A branch without classes gets the fixed class "7545". Going back to a branch with classes
    // clears just that value, so it is not carried over as a class; changing between two branches
    // with classes keeps the class already chosen.
    if (IsNoClassAg(item.NewBranch))
        item.NewClass = "7545";
    else if (item.NewClass == "7545")
        item.NewClass.clear();
    FillRow(r);
    // Needed because the new branch may have changed the class and whether cbClass is enabled.
    ShowItem();
}

void TSubStandardForm::cbClassChange() {
    const int32_t r = Current();
    if (FLoading || r < 0 || cbClass->currentIndex() < 0) return;
    FItems[size_t(r)].NewClass = CodeOfItemText(cbClass->currentText().toStdString());
    FillRow(r);
}

void TSubStandardForm::btnOKClick() {
    std::string message;
    if (FDoc) {
        // A branch the branch box does not offer counts as none chosen; the validation then names
        // the first row at fault, its branch before its class.
        TSubStdItemArray items = FItems;
        for (TSubStdItem& item : items) {
            const QString tail = Q("(" + item.NewBranch + ")");
            bool offered = false;
            // Uses the same bracketed ending as SelectByCode, so a branch counts as offered
            // exactly when the box can show it. Clearing it happens in the copy, and FItems keeps
            // its value if the validation stops the OK.
            for (int k = 0; k < cbAg->count() && !offered; ++k) offered = cbAg->itemText(k).endsWith(tail);
            if (!offered) item.NewBranch.clear();
        }
        ValidateSubStandard(message, *FDoc, items);
    }
    if (!message.empty()) {
        MessageDlg(this, message, mtWarning, mbOK);
        return;
    }
    accept();
}

// A presetResult other than 0 replaces showing the window, and btnOKClick with its validation is
// then skipped too. Load runs in either case, including its locate call for the first item. Unless
// the result is mrOK, the caller's items stay as they were.
bool ExecuteSubStandardForm(TMapDoc* doc, TSubStdItemArray& items, TLocateCallback onLocate,
                            int32_t presetResult, QWidget* parent) {
    TSubStandardForm form(parent);
    form.Load(doc, items, std::move(onLocate));
    const int result = presetResult != 0 ? presetResult : ExecModal(form);
    if (result != mrOK) return false;
    items = form.FItems;
    return true;
}
