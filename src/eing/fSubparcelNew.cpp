/*
 * Runs the dialog in which subparcels made from patches are planned and adjusted. The shared state
 * is one plan: Prepare loads the lists and remembered choices, Replan computes the plan anew,
 * RefreshLegal spreads the legal area over it and redraws the table, and the editors under the
 * table write the selected row's values back into the plan. Filling is set while code changes
 * widgets, so that their signals are not taken for user input. Prepare has to run before the form
 * is shown, because the document, the code lists and the rows come from it.
 */
#include "eing/fSubparcelNew.h"

#include "construct/fLegalGrid.h"
#include "model/uText.h"
#include "platform/uDialogChoices.h"
#include "ui/uButtonRow.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uTextTone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include <fmt/printf.h>

namespace {

// The text has the same parentheses that mark a code in the other items, so CodeOfItem compares
// with it before looking for a code. The shown item and the comparison must therefore use this one
// constant.
constexpr const char* KeepClassesItem = "(a meglévő minőségi osztályok szerint)";
constexpr const char* NoClassText = "nem értelmezett";

// The table takes ownership of the new item and deletes the one it replaces. ItemIsEditable is
// left out of the flags, so a value can only change through the editors below the table, which
// write to the plan.
void SetCell(QTableWidget* g, int row, int col, const std::string& text, bool right = false) {
    auto* item = new QTableWidgetItem(Q(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, col, item);
}

// Returns the widget in its own type, so that creating, naming and hinting fit in one assignment.
template <class W> W* Hinted(W* w, const char* name, const char* hint = nullptr) {
    w->setObjectName(name);
    if (hint) w->setToolTip(QString::fromUtf8(hint));
    return w;
}

// Clearing and refilling changes the combo's current index, so a caller has to hold Filling or the
// change handlers would write to the selected row.
void FillCodeCombo(QComboBox* combo, const TMapDoc& doc, const char* list, const char* skip) {
    combo->clear();
    for (const std::string& text : CodeItemTexts(doc, list, skip)) combo->addItem(Q(text));
}

} // namespace

// The instance is made at the first call and handed out by reference: StoreChoices writes into the
// same object that the next form's Prepare reads.
TSubparcelChoices& SubparcelChoices() {
    static TSubparcelChoices choices;
    return choices;
}

TSubparcelNewForm::TSubparcelNewForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TSubparcelNewForm");
    setWindowTitle("Alrészlet kialakítása foltból");
    resize(720, 600);
    auto* v = new QVBoxLayout(this);
    lblInfo = Hinted(new QLabel("Alrészletek", this), "lblInfo");
    lblInfo->setWordWrap(true);
    v->addWidget(lblInfo);
    Grid = Hinted(
        new QTableWidget(this), "Grid",
        "Az alrészletek a művelet után: a meglévők (változatlan / megvágva) és a foltokból kialakított "
        "újak. A kijelölt sor adatai lent írhatók át");
    Grid->setColumnCount(7);
    Grid->setHorizontalHeaderLabels({"Helyrajzi szám", "Betű", "Állapot", "Művelési ág", "Minőségi osztály",
                                     "Terület (m²)", "Jogi terület (m²)"});
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(Grid, 1);

    pnlRow = Hinted(new QWidget(this), "pnlRow");
    auto* rowGrid = new QGridLayout(pnlRow);
    rowGrid->setContentsMargins(0, 0, 0, 0);
    lblLetter = Hinted(new QLabel("Betűjel:", pnlRow), "lblLetter");
    edLetter = Hinted(
        new QLineEdit(pnlRow), "edLetter",
        "A kijelölt alrészlet betűjele (a, b, c, d, f, g ...); a meglévő alrészlet átbetűzése törölt + "
        "új párt jelent a változási állományban");
    edLetter->setMaxLength(3);
    lblAg = Hinted(new QLabel("Művelési ág:", pnlRow), "lblAg");
    cbAg = Hinted(new QComboBox(pnlRow), "cbAg",
                  "Az új alrészlet művelési ága (alapból a legnagyobb átfedésű meglévő alrészleté)");
    lblClass = Hinted(new QLabel("Minőségi osztály:", pnlRow), "lblClass");
    cbClass = Hinted(
        new QComboBox(pnlRow), "cbClass",
        "Az új alrészlet minőségi osztálya: megadott osztálynál egyetlen minőségi osztály fedi az "
        "alrészletet; „a meglévő minőségi osztályok szerint” a meglévő osztályok határai megmaradnak az "
        "új alrészleten belül (csak ha a művelési águk az új alrészleté). Kivett, halastó és erdő ágnál "
        "nincs osztály (nem értelmezett)");
    rowGrid->addWidget(lblLetter, 0, 0);
    rowGrid->addWidget(edLetter, 0, 1);
    rowGrid->addWidget(lblAg, 0, 2);
    rowGrid->addWidget(cbAg, 0, 3);
    rowGrid->addWidget(lblClass, 1, 2);
    rowGrid->addWidget(cbClass, 1, 3);
    rowGrid->setColumnStretch(3, 1);
    v->addWidget(pnlRow);

    const TLegalPanel legal = MakeLegalAreaPanel(this);
    pnlLegal = legal.Panel;
    rgAreaMethod = legal.Method;
    lblLegal = legal.Label;
    lblLegal->setText("Kiinduló jogi terület (a Jogi terület oszlop írható):");
    gridLegal = legal.Grid;
    rgAreaMethod->setToolTip(
        "Műszaki: a földrészlet jogi területe a kerekített műszaki terület, a különbség a községi gyűjtőbe "
        "kerül. "
        "Jogi: a földrészlet kiinduló jogi területe marad. Mindkét esetben a földrészlet jogi területe "
        "oszlik el az "
        "összes alrészlete, majd a minőségi osztályok között a műszaki területek arányában (ráosztás)");
    gridLegal->setToolTip(
        "A földrészlet kiinduló jogi területe (a JOGI_TERULET értéke), felülírható: ráosztásnál "
        "ez oszlik el, műszaki módszernél a községi gyűjtő számításához kell");
    v->addWidget(pnlLegal);

    auto* tolRow = new QHBoxLayout;
    lblTol = Hinted(new QLabel("Illesztés tűrése (m):", this), "lblTol");
    edTol = Hinted(
        new QLineEdit(this), "edTol",
        "A folt töréspontja ezen belül a meglévő töréspontra, ennek híján a meglévő határvonalra "
        "(földrészlet, alrészlet, minőségi osztály) kerül, és a határ mentén a határ töréspontjait követi; "
        "az ennél keskenyebb maradék darab az új alrészletbe olvad. Átírása újraszámolja a táblázatot (a "
        "megadott betűjelek, művelési ágak az alapértékre állnak)");
    tolRow->addWidget(lblTol);
    tolRow->addWidget(edTol);
    tolRow->addStretch(1);
    v->addLayout(tolRow);
    chkDeletePatches = Hinted(new QCheckBox("A foltok törlése a kialakítás után", this), "chkDeletePatches",
                              "A kijelölt foltok (az alrészletet adó poligonok) törlése, a már nem használt "
                              "töréspontjaikkal");
    chkDeletePoints =
        Hinted(new QCheckBox("A már nem használt töréspontok törlése", this), "chkDeletePoints",
               "A megszűnő alrészlet- és minőségiosztály-határok már nem használt töréspontjainak "
               "törlése");
    chkJoinParcel = Hinted(
        new QCheckBox("A kifutó alrészlethatárok bekötése a földrészlet határába", this), "chkJoinParcel",
        "Ahol az új alrészlethatár töréspont nélkül fut ki a földrészlet határára, az új töréspont "
        "a földrészlet határába is bekerül (a földrészlet módosul a változási állományban); "
        "kikapcsolva csak az alrészletek, minőségi osztályok kapják meg. A szomszédos földrészlet "
        "egyik esetben sem módosul");
    v->addWidget(chkDeletePatches);
    v->addWidget(chkDeletePoints);
    v->addWidget(chkJoinParcel);
    AddOkCancelRow(this, v, "Kialakítás", btnOK, btnCancel, [this] { btnOKClick(); });
    btnOK->setToolTip(QString::fromUtf8(
        "Az alrészletek kialakítása egy visszavonási lépésben; a megvágott alrészletek, minőségi "
        "osztályok törölt + új párként kerülnek a változási állományba, a térkép változástípusa (ha még "
        "nincs megadva): művelési ág, minőségi osztály változása"));

    // The signals are connected only after all widgets exist, so building them starts no handler.
    // Each handler connected here does nothing while Filling is set; a new one has to keep to
    // that.
    connect(Grid, &QTableWidget::itemSelectionChanged, this, [this] { GridSelection(); });
    connect(edLetter, &QLineEdit::textChanged, this, [this] { edLetterChange(); });
    connect(cbAg, &QComboBox::currentIndexChanged, this, [this] { cbAgChange(); });
    connect(cbClass, &QComboBox::currentIndexChanged, this, [this] { cbClassChange(); });
    // editingFinished comes on Enter or on losing the focus, not at each keystroke as textChanged
    // does. A half-typed tolerance therefore does not re-plan and throw away the row edits.
    connect(edTol, &QLineEdit::editingFinished, this, [this] { TolEdited(); });
    connect(rgAreaMethod, &TRadioGroup::ItemIndexChanged, this, [this] { MethodChange(); });
    connect(gridLegal, &QTableWidget::itemChanged, this, [this] { LegalEdited(); });
    connect(gridLegal, &QTableWidget::currentCellChanged, this, [this] { LegalSelection(); });
    gridLegal->installEventFilter(this);
    edTol->installEventFilter(this);
}

// The focus event is only observed and goes on to the grid, while an Enter that confirms a new
// tolerance is consumed by returning true. Enter on an unchanged or unreadable tolerance passes
// through as usual.
bool TSubparcelNewForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridLegal && event->type() == QEvent::FocusIn) LegalEnter();
    // Enter after a new tolerance shows the new plan and stops there, as "Kialakítás" does: going on
    // to that default button would accept a plan (its letters and classes reset) that nobody saw.
    if (watched == edTol && IsEnterKey(event) && ToleranceTyped()) {
        TolEdited();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// With Tolerance 1.0 the text "1.00" gives false, "1.5" gives true and "abc" gives false. A number
// outside the accepted range, such as 200, also gives true; TolEdited then puts the old value
// back.
bool TSubparcelNewForm::ToleranceTyped() const {
    double v = 0;
    return TryStrToFloatInv(Trim(edTol->text().toStdString()), v) && std::fabs(v - Tolerance) > 1e-9;
}

std::string TSubparcelNewForm::CodeOfItem(const std::string& text) {
    return text == KeepClassesItem ? std::string() : CodeOfItemText(text);
}

// The leading :: is needed to reach the free function, which this member of the same name hides.
// Before a document is set the bare code is returned.
std::string TSubparcelNewForm::CodeDescription(const std::string& listName, const std::string& code) const {
    return Doc ? ::CodeDescription(*Doc, listName, code) : code;
}

// Dropping the selection first means that an empty or unlisted code leaves the combo blank rather
// than showing the previous row's value. The keep item has an empty code and is never found here,
// so UpdateRowEditors selects it by its index.
void TSubparcelNewForm::SelectCodeItem(QComboBox* combo, const std::string& code) {
    combo->setCurrentIndex(-1);
    if (code.empty()) return;
    for (int i = 0; i < combo->count(); ++i)
        if (CodeOfItem(combo->itemText(i).toStdString()) == code) {
            combo->setCurrentIndex(i);
            return;
        }
}

void TSubparcelNewForm::Prepare(TMapDoc* doc, const TMapObjArray& patches) {
    {
        // The guard lives in an inner block so that it is released before Replan is called; Replan
        // returns at once while Filling is set and no plan would be made.
        QScopedValueRollback<bool> f(Filling, true);
        Doc = doc;
        Patches = patches;
        if (!Doc) return;
        FillCodeCombo(cbAg, *Doc, "MUVEL_AG", "1000001970");
        cbClass->clear();
        cbClass->addItem(KeepClassesItem);
        FillCodeCombo(cbClass, *Doc, "MIN_OSZT", "7545");
        // The fill above clears the combo, and the keep item has to stand at index 0 afterwards:
        // UpdateRowEditors selects index 0 for an empty class and cbClassChange reads index 0 as
        // one.
        if (cbClass->count() > 0 && cbClass->itemText(0) != KeepClassesItem)
            cbClass->insertItem(0, KeepClassesItem);
        const TSubparcelChoices& c = SubparcelChoices();
        Tolerance = c.Tolerance;
        edTol->setText(Q(FormatFloatInv(Tolerance, 2)));
        chkDeletePatches->setChecked(c.DeletePatches);
        chkDeletePoints->setChecked(c.DeletePoints);
        chkJoinParcel->setChecked(c.JoinParcel);
        rgAreaMethod->SetItemIndex(DialogChoices().LegalMethodChoice);
    }
    Replan();
}

// Plans from scratch, so letters, branches and classes changed in the rows go back to the
// planner's values. LegalOverrides is kept outside the plan and is applied again by RefreshLegal.
void TSubparcelNewForm::Replan() {
    if (Filling || !Doc) return;
    Plan = PlanSubparcels(*Doc, Patches, Tolerance);
    bool legal = false, runOut = false;
    for (const TSnParcel& p : Plan.Parcels) {
        // One parcel with a legal area field is enough to open the legal panel, and one run-out is
        // enough to offer joining; the options hold for the whole plan, not for a single parcel.
        legal = legal || p.HasLegalField;
        runOut = runOut || p.RunOutCount >= 1;
    }
    {
        QScopedValueRollback<bool> f(Filling, true);
        SetLegalAreaEditable(rgAreaMethod, legal);
        pnlLegal->setEnabled(legal);
        chkJoinParcel->setEnabled(runOut);
    }
    // The table has to be filled before a row can be selected in it, so this comes ahead of the
    // search for the first new row.
    RefreshLegal();
    QScopedValueRollback<bool> f(Filling, true);
    for (size_t i = 0; i < Plan.Rows.size(); ++i)
        if (Plan.Rows[i].IsNew) {
            Grid->selectRow(int(i));
            break;
        }
    Filling = false;
    // GridSelection kept silent while the row was selected above, so the editors are loaded by a
    // direct call.
    UpdateRowEditors();
}

// Redraws everything that depends on the legal areas without planning again, which is why a change
// of method or starting area does not go through Replan.
void TSubparcelNewForm::RefreshLegal() {
    QScopedValueRollback<bool> f(Filling, true);
    // This works on Plan itself and has to come first: the legal grid below reads StartLegal and
    // FillRow reads Legal from it.
    DistributeSubparcelLegal(*Doc, Plan, IsLegalDistributionChosen(rgAreaMethod) ? 1 : 0, &LegalOverrides);
    LegalRows.clear();
    for (const TSnParcel& p : Plan.Parcels) LegalRows.push_back({p.ParcelId, p.Hrsz, p.Area, p.StartLegal});
    FillLegalAreaGrid(gridLegal, LegalRows);
    const int keep = Grid->currentRow();
    // An empty plan still gets one blank row. It matches no entry of Plan.Rows, so SelectedRow
    // reports -1 for it and the editors stay disabled.
    Grid->setRowCount(std::max<int>(1, int(Plan.Rows.size())));
    if (Plan.Rows.empty())
        for (int c = 0; c < Grid->columnCount(); ++c) SetCell(Grid, 0, c, "");
    for (size_t i = 0; i < Plan.Rows.size(); ++i) FillRow(int32_t(i));
    // The selection is put back only if the row still exists: a kept row 4 is dropped when the new
    // table has the rows 0 to 3.
    if (keep >= 0 && keep < Grid->rowCount()) Grid->selectRow(keep);
    UpdateInfo();
    btnOK->setEnabled(Plan.Ok);
    // The listener runs while Filling is still set, so widget changes it makes on the form start
    // no handler. During Replan it is called before the first new row gets selected.
    if (OnChanged) OnChanged(*this);
}

// Copies one plan row into the table and changes nothing in the plan. The status tests run from
// top to bottom and the first match wins, so a new row is called new whatever its other flags say.
void TSubparcelNewForm::FillRow(int32_t r) {
    if (r < 0 || size_t(r) >= Plan.Rows.size()) return;
    const TSnRow& row = Plan.Rows[size_t(r)];
    const TSnParcel& parcel = Plan.Parcels[size_t(row.ParcelIndex)];
    const char* status = row.IsNew                ? "új"
                         : row.Unchanged          ? "változatlan"
                         : row.KeepsIdentity      ? "megvágva"
                         : IsParcelRemainder(row) ? "maradék (új alrészlet)"
                                                  : "levágott darab";
    std::string cls;
    // A remainder of a parcel without qualities shows its own class, and other rows that are not
    // new leave the column blank. For a new row the branch is tested before the class, so one
    // without classes reads as not applicable even though cbAgChange has given it a class code.
    if (IsParcelRemainder(row) && !parcel.HasQualities)
        cls = IsNoClassAg(row.Ag) ? NoClassText : CodeDescription("MIN_OSZT", row.QualClass);
    else if (!row.IsNew)
        cls.clear();
    else if (IsNoClassAg(row.Ag))
        cls = NoClassText;
    else if (!row.QualClass.empty())
        cls = CodeDescription("MIN_OSZT", row.QualClass);
    else
        cls = "a meglévők szerint";
    SetCell(Grid, r, 0, parcel.Hrsz);
    SetCell(Grid, r, 1, row.Letter);
    SetCell(Grid, r, 2, status);
    SetCell(Grid, r, 3, CodeDescription("MUVEL_AG", row.Ag));
    SetCell(Grid, r, 4, cls);
    SetCell(Grid, r, 5, FormatFloatInv(row.Area, 2), true);
    SetCell(Grid, r, 6, parcel.HasLegalField ? std::to_string(row.Legal) : std::string(), true);
}

// A failed plan shows only its message. Otherwise the text is put together from the counts, with a
// sentence added for each thing that applies, and the tone turns to warning if the plan has
// warnings.
void TSubparcelNewForm::UpdateInfo() {
    if (!Plan.Ok) {
        SetTextTone(lblInfo, ttError);
        lblInfo->setText(Q(Plan.Message));
        return;
    }
    const auto fresh =
        std::count_if(Plan.Rows.begin(), Plan.Rows.end(), [](const TSnRow& r) { return r.IsNew; });
    std::string text = fmt::sprintf(
        "%d új alrészlet; %d meglévő alrészlet és %d minőségi osztály megvágva (törölt + új pár).",
        int(fresh), int(Plan.CutSubparcelIds.size()), int(Plan.CutQualIds.size()));
    if (Plan.MergedSliverCount > 0)
        text += fmt::sprintf(" A tűrésnél keskenyebb %d maradék darab (%s m²) az új alrészletbe olvad.",
                             Plan.MergedSliverCount, FormatFloatInv(Plan.MergedSliverArea, 2));
    // The limit is half of the last printed decimal: 0.004 would appear as 0.00 and say nothing,
    // so smaller losses are left out.
    if (Plan.LostArea >= 0.005)
        text += fmt::sprintf(" A foltok %s m²-e (földrészleten kívüli vagy keskeny rész) elmarad.",
                             FormatFloatInv(Plan.LostArea, 2));
    if (rgAreaMethod->isEnabled() && Plan.LegalMethod == 0) {
        int64_t collector = 0;
        // Sums starting minus planned legal area with its sign. Two parcels going from 1000 to 998
        // and from 500 to 502 give 2 and -2, so the sum is 0 and no sentence is added.
        for (const TSnParcel& p : Plan.Parcels)
            if (p.HasLegalField) collector += p.StartLegal - p.Legal;
        if (collector != 0) text += " " + FormatMunicipalCollector(collector);
    }
    const bool warn = !Plan.Warnings.empty();
    if (warn) text += "\r\nFigyelem: " + Plan.Warnings;
    SetTextTone(lblInfo, warn ? ttWarning : ttPlain);
    lblInfo->setText(Q(text));
}

int32_t TSubparcelNewForm::SelectedRow() const {
    const int r = Grid->currentRow();
    return r >= 0 && size_t(r) < Plan.Rows.size() ? r : -1;
}

// Loads the selected row into the editors and decides which of them can be used. It holds Filling
// itself, as setting the widgets would otherwise write half-loaded values back into the row.
void TSubparcelNewForm::UpdateRowEditors() {
    QScopedValueRollback<bool> f(Filling, true);
    const int32_t r = SelectedRow();
    if (r < 0) {
        pnlRow->setEnabled(false);
        edLetter->clear();
        cbAg->setCurrentIndex(-1);
        cbClass->setCurrentIndex(-1);
        return;
    }
    const TSnRow& row = Plan.Rows[size_t(r)];
    pnlRow->setEnabled(true);
    edLetter->setText(Q(row.Letter));
    // A letter can be edited only where the parcel has more than one row in the plan.
    const bool letter = ParcelRowCount(Plan, row.ParcelIndex) > 1;
    edLetter->setEnabled(letter);
    lblLetter->setEnabled(letter);
    SelectCodeItem(cbAg, row.Ag);
    // cbAgChange repeats this condition before it writes the branch, so the two have to be changed
    // together.
    const bool ag = row.IsNew || (IsParcelRemainder(row) && !AgFixedByQualities(Plan, r));
    cbAg->setEnabled(ag);
    lblAg->setEnabled(ag);
    // An empty class on a row that takes one means the existing classes are kept, which is the
    // item at index 0. Where no class applies, an empty code leaves the combo blank.
    if (ClassApplies(row) && row.QualClass.empty())
        cbClass->setCurrentIndex(0);
    else
        SelectCodeItem(cbClass, row.QualClass);
    const bool cls = ClassApplies(row) || NeedsClassChoice(Plan, r);
    cbClass->setEnabled(cls);
    lblClass->setEnabled(cls);
}

void TSubparcelNewForm::GridSelection() {
    if (!Filling) UpdateRowEditors();
}

// Runs at each keystroke and redraws only the table row. Calling UpdateRowEditors here would put
// the trimmed text back into the field and move the cursor during typing. The letter is not
// checked until OK validates the whole plan.
void TSubparcelNewForm::edLetterChange() {
    const int32_t r = SelectedRow();
    if (Filling || r < 0) return;
    Plan.Rows[size_t(r)].Letter = Trim(edLetter->text().toStdString());
    FillRow(r);
    if (OnChanged) OnChanged(*this);
}

void TSubparcelNewForm::cbAgChange() {
    const int32_t r = SelectedRow();
    if (Filling || r < 0 || cbAg->currentIndex() < 0) return;
    TSnRow& row = Plan.Rows[size_t(r)];
    if (!(row.IsNew || (IsParcelRemainder(row) && !AgFixedByQualities(Plan, r)))) return;
    row.Ag = CodeOfItem(cbAg->currentText().toStdString());
    // The class follows the branch: a branch without classes sets the fixed code, and going back
    // to one with classes clears it, so a class chosen before the detour is not restored. A
    // remainder whose parcel has qualities keeps its class untouched.
    if (!(IsParcelRemainder(row) && Plan.Parcels[size_t(row.ParcelIndex)].HasQualities)) {
        if (IsNoClassAg(row.Ag))
            row.QualClass = "7545";
        else if (row.QualClass == "7545")
            row.QualClass.clear();
    }
    FillRow(r);
    // The new branch can change whether a class applies, so the class combo is selected and
    // enabled again.
    UpdateRowEditors();
}

void TSubparcelNewForm::cbClassChange() {
    const int32_t r = SelectedRow();
    if (Filling || r < 0 || cbClass->currentIndex() < 0) return;
    TSnRow& row = Plan.Rows[size_t(r)];
    if (!(row.IsNew || NeedsClassChoice(Plan, r))) return;
    row.QualClass =
        cbClass->currentIndex() == 0 ? std::string() : CodeOfItem(cbClass->currentText().toStdString());
    FillRow(r);
}

// Accepts 0.001 to 100, both included. Anything else, such as "0", "150" or text that is not a
// number, is replaced by the tolerance in use and the plan stays as it is.
void TSubparcelNewForm::TolEdited() {
    if (Filling) return;
    double v = 0;
    if (!TryStrToFloatInv(Trim(edTol->text().toStdString()), v) || v < 0.001 || v > 100) {
        QScopedValueRollback<bool> f(Filling, true);
        edTol->setText(Q(FormatFloatInv(Tolerance, 2)));
        return;
    }
    // Leaving the field without a real change must not re-plan, since that would reset the edited
    // rows. ToleranceTyped uses the same limit of 1e-9.
    if (std::fabs(v - Tolerance) >= 1e-9) {
        Tolerance = v;
        Replan();
    }
}

void TSubparcelNewForm::MethodChange() {
    if (Filling) return;
    RefreshLegal();
    UpdateRowEditors();
}

void TSubparcelNewForm::LegalEnter() {
    FocusLegalAreaColumn(gridLegal);
}

void TSubparcelNewForm::LegalSelection() {
    if (!Filling) FocusLegalAreaColumn(gridLegal);
}

// Reads the grid into LegalOverrides, and a reading that changes nothing leaves the distribution
// alone. With Filling set, a cell written during the read does not run this handler again.
void TSubparcelNewForm::LegalEdited() {
    if (Filling) return;
    bool changed = false;
    {
        QScopedValueRollback<bool> f(Filling, true);
        changed = ReadLegalAreaGrid(gridLegal, LegalRows, &LegalOverrides);
    }
    if (changed) {
        RefreshLegal();
        UpdateRowEditors();
    }
}

// An unconfirmed tolerance is dealt with first and the dialog stays open, because the new plan has
// to be seen before it is accepted. After that the form closes only if validation returns no
// problem text.
void TSubparcelNewForm::btnOKClick() {
    if (ToleranceTyped()) {
        TolEdited();
        return;
    }
    const std::string problem = ValidateSubparcelPlan(Plan);
    if (!problem.empty()) {
        MessageDlg(this, problem, mtWarning, mbOK);
        return;
    }
    accept();
}

void TSubparcelNewForm::StoreChoices() {
    TSubparcelChoices& c = SubparcelChoices();
    c.Tolerance = Tolerance;
    c.DeletePatches = chkDeletePatches->isChecked();
    c.DeletePoints = chkDeletePoints->isChecked();
    c.JoinParcel = chkJoinParcel->isChecked();
    // While the group is disabled its index is not a choice of the user, so the method remembered
    // earlier is left in place.
    if (rgAreaMethod->isEnabled()) DialogChoices().LegalMethodChoice = rgAreaMethod->ItemIndex();
}

bool ShowSubparcelNewForm(TMapDoc* doc, const TMapObjArray& patches,
                          std::function<void(TSubparcelNewForm&)> notify,
                          std::unique_ptr<TSubparcelNewForm>& form, int32_t presetResult, QWidget* parent) {
    form = std::make_unique<TSubparcelNewForm>(parent);
    // The listener has to be set before Prepare, which already calls it through Replan and
    // RefreshLegal for the first plan.
    form->OnChanged = std::move(notify);
    form->Prepare(doc, patches);
    const int result = presetResult != 0 ? presetResult : ExecModal(*form);
    // The choices are kept after Cancel as well as after OK, but a preset result leaves them
    // unchanged.
    if (presetResult == 0) form->StoreChoices();
    // A preset OK does not pass through btnOKClick, so the plan is validated here again.
    return result == mrOK && form->Plan.Ok && ValidateSubparcelPlan(form->Plan).empty();
}
