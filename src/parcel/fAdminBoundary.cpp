/*
 * Lets the user edit an administrative plan in a modal dialog and hands it back to the caller.
 * ShowAdminBoundaryDialog calls Prepare, which builds Plan from the map and fills the widgets, so
 * Prepare must come before any setter that reads Doc. Changes of settlement, location or parcel
 * number then pass through Recheck, which copies the typed numbers into Plan, sets Message and
 * enables or disables the inputs. An empty Message is what allows OK. While Filling is true the
 * change handlers ignore signals, so values written by the code are not taken for user input.
 */
#include "parcel/fAdminBoundary.h"

#include "construct/fCodePick.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uTextTone.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

const char* const ParcelTypes = "OBJ_FELS_FOLDRESZLETEK";

// The item's text in the named list, or the code itself when there is none.
std::string CodeDisplayText(const TMapDoc& doc, const char* list, const std::string& code) {
    // An empty code stays empty. A missing list, or a code without text in it, shows the code
    // itself, so an unknown value remains visible.
    if (code.empty()) return {};
    const TCodeList* codes = doc.Template->CodeListByName(list);
    const std::string text = codes ? codes->TextOfCode(code) : std::string();
    return text.empty() ? code : text;
}

} // namespace

TAdminBoundaryForm::TAdminBoundaryForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TAdminBoundaryForm");
    setWindowTitle("Közigazgatási határ változás");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(680, 500);
    SetDesignedSize(this, QSize(560, 400));
    auto* v = new QVBoxLayout(this);

    pnlTop = Named(new QWidget(this), "pnlTop");
    auto* top = new QGridLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    lblSettlement = Named(new QLabel("Új település:", pnlTop), "lblSettlement");
    edSettlement = Named(new QLineEdit(pnlTop), "edSettlement");
    // The field only displays the choice: it takes no typing and no focus, and has the button
    // colour as background. The settlement changes through SetSettlement alone.
    edSettlement->setReadOnly(true);
    KeepTextWhole(edSettlement);
    edSettlement->setFocusPolicy(Qt::NoFocus);
    QPalette face = edSettlement->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    edSettlement->setPalette(face);
    edSettlement->setToolTip("A település, amelybe a változási terület földrészletei kerülnek");
    btnSettlement = Named(new QPushButton("Választás...", pnlTop), "btnSettlement");
    btnSettlement->setToolTip("Település keresése a teljes településlistában");
    lblFekves = Named(new QLabel("Új fekvés:", pnlTop), "lblFekves");
    cbFekves = Named(new QComboBox(pnlTop), "cbFekves");
    cbFekves->setToolTip("A fekvés, amelybe a földrészletek kerülnek; a földrészlet objektumfélesége "
                         "(belterületi / külterületi) és a felirata követi");
    lblFekves->setBuddy(cbFekves);
    top->addWidget(lblSettlement, 0, 0);
    top->addWidget(edSettlement, 0, 1);
    top->addWidget(btnSettlement, 0, 2);
    top->addWidget(lblFekves, 1, 0);
    top->addWidget(cbFekves, 1, 1);
    top->setColumnStretch(1, 1);
    lblInfo = Named(
        new QLabel("A változási terület földrészletei: az új helyrajzi szám a táblázatban írható (Enter). A "
                   "földrészletek és a rajtuk lévő alrészletek, minőségi osztályok, épületek, jogok és EÖI-k "
                   "új objektumként kerülnek a változási állományba. Kivett földrészletnek csak külterületen "
                   "van alrészlete és minőségi osztálya: onnan kikerülve megszűnik, oda kerülve létrejön.",
                   pnlTop),
        "lblInfo");
    lblInfo->setWordWrap(true);
    top->addWidget(lblInfo, 2, 0, 1, 3);
    v->addWidget(pnlTop);

    Grid = Named(new TStringGrid(this), "Grid");
    Grid->SetColumns({"Jelenlegi helyrajzi szám", "Új helyrajzi szám", "Jelenlegi objektumféleség",
                      "Alrészlet, min. osztály"});
    // Column 1 is left out here because its kind depends on the plan: FillGrid makes it text or
    // read-only.
    for (int c : {0, 2, 3}) Grid->SetColKind(c, gcReadOnly);
    const int widths[] = {150, 150, 220, 140};
    for (int c = 0; c < 4; ++c) Grid->setColumnWidth(c, widths[c]);
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setAlternatingRowColors(true);
    Grid->setToolTip(
        "Az új helyrajzi szám írható (Enter), a külterületi 0 előtag nélkül. Az utolsó oszlop: a "
        "földrészlet alrészletei és minőségi osztályai új objektumok lesznek, megszűnnek "
        "(belterületre vagy zártkertbe kerülő földrészlet, amelynek minden alrészlete kivett, és "
        "nincs betűjeles alrészlete), vagy létrejönnek (külterületre kerülő kivett földrészlet)");
    v->addWidget(Grid, 1);

    pnlBottom = Named(new QWidget(this), "pnlBottom");
    auto* bottom = new QVBoxLayout(pnlBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    lblMsg = Named(new QLabel(pnlBottom), "lblMsg");
    lblMsg->setWordWrap(true);
    SetTextTone(lblMsg, ttError);
    bottom->addWidget(lblMsg);
    rgAreaMethod = new TRadioGroup(
        "A földrészletek, alrészletek, minőségi osztályok jogi területének számítása",
        {"jogi alapján, ráosztással", "műszaki terület alapján, községi gyűjtővel"}, pnlBottom);
    rgAreaMethod->setObjectName("rgAreaMethod");
    rgAreaMethod->SetItemIndex(0);
    rgAreaMethod->setToolTip(
        "Jogi: a földrészlet jogi területe marad, az alrészletekre és a minőségi osztályokra a műszaki "
        "területek arányában oszlik. Műszaki: a jogi terület a kerekített műszaki terület, a különbség a "
        "községi gyűjtőbe kerül. Az épületek és az EÖI-k üres vagy 0 jogi területe mindkét esetben "
        "kitöltődik");
    bottom->addWidget(rgAreaMethod);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = Named(new QPushButton("Rendben", pnlBottom), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton("Mégse", pnlBottom), "btnCancel");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    bottom->addLayout(buttons);
    v->addWidget(pnlBottom);

    // accept is virtual, so the click reaches this class's override and FormCloseQuery can still
    // keep the dialog open.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSettlement, &QPushButton::clicked, this, [this] { btnSettlementClick(); });
    connect(cbFekves, &QComboBox::currentIndexChanged, this, [this] { cbFekvesChange(); });
    connect(rgAreaMethod, &TRadioGroup::ItemIndexChanged, this, [this] { rgAreaMethodClick(); });
    connect(Grid, &QTableWidget::itemChanged, this, [this] { GridSetEditText(); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { GridSelection(); });
    // An edit given up with Esc leaves the cell as it was: check that again.
    connect(Grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // Cleared before the check, so that TypedHrsz reads the cell and no longer the text of the
        // closing editor.
        Editor = nullptr;
        GridSetEditText();
    });
    // Two filters are needed: focus arrives at the grid itself, while cell editors are created as
    // children of its viewport.
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
}

bool TAdminBoundaryForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid && event->type() == QEvent::FocusIn) GridEnter();
    // A cell editor opening: what is typed into it is checked at once.
    if (watched == Grid->viewport() && event->type() == QEvent::ChildPolished)
        if (auto* edit = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child());
            edit && edit != Editor) {
            Editor = edit;
            // Qt counts the data rows from 0, Cell and TypedHrsz from 1: the first parcel is Qt
            // row 0 and EditorRow 1.
            EditorRow = Grid->currentRow() + 1;
            connect(edit, &QLineEdit::textChanged, this, [this] { GridSetEditText(); });
        }
    return QDialog::eventFilter(watched, event);
}

// row counts from 1, as in Grid->Cell. Editor is a QPointer, so it turns null when the editor is
// destroyed and the cell's own text counts again.
std::string TAdminBoundaryForm::TypedHrsz(int row) const {
    return Trim(Editor && row == EditorRow ? Editor->text().toStdString() : Grid->Cell(1, row));
}

// Plan and Doc are set first because FillGrid and both setters at the end use them. The setters
// run outside the Filling block and end in Recheck, so the dialog opens with its message and
// buttons already right.
void TAdminBoundaryForm::Prepare(TMapDoc& doc) {
    Plan = BuildAdminPlan(doc);
    Doc = &doc;
    {
        // Without this the first addItem would select index 0, and cbFekvesChange would overwrite
        // the location the plan came with.
        QScopedValueRollback<bool> filling(Filling, true);
        cbFekves->clear();
        if (const TCodeList* list = doc.Template->CodeListByName("FEKVES"))
            for (const TCodeItem& item : list->Items)
                cbFekves->addItem(Q(item.name.empty() ? item.code : item.name));
        FillGrid();
        rgAreaMethod->SetItemIndex(Plan.AreaMethod != 0 ? 0 : 1);
    }
    SetSettlement(Plan.NewSettlement);
    SetFekves(Plan.NewFekves);
}

void TAdminBoundaryForm::FillGrid() {
    Grid->SetColKind(1, Plan.Ok ? gcText : gcReadOnly);
    // One row is the header, and at least one data row is kept even without parcels: 0 parcels
    // give 2 rows, 3 parcels give 4. The last column stays blank until Recheck fills it.
    Grid->SetRowCount(int(std::max<size_t>(Plan.Parcels.size(), 1)) + 1);
    for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
        const TAdminParcel& p = Plan.Parcels[i];
        const int row = int(i) + 1;
        Grid->SetCell(0, row, p.Hrsz);
        Grid->SetCell(1, row, p.NewHrsz);
        Grid->SetCell(2, row, CodeDisplayText(*Doc, ParcelTypes, p.ObjFels));
        Grid->SetCell(3, row, "");
    }
    Grid->setCurrentCell(0, 1);
}

// Does nothing before Prepare has set Doc. It may be called at any time after that, since it
// derives everything from Plan and the grid.
void TAdminBoundaryForm::Recheck() {
    if (!Doc) return;
    {
        // SetCell raises itemChanged, which leads back here through GridSetEditText; Filling
        // breaks that circle.
        QScopedValueRollback<bool> filling(Filling, true);
        for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
            std::string covers;
            // Creation is tested first, whatever CoverCount says. A parcel that has no covers and
            // gets none keeps an empty cell.
            if (CoversCreated(Plan, i))
                covers = "létrejön";
            else if (Plan.Parcels[i].CoverCount > 0)
                covers = CoversCease(Plan, i) ? "megszűnik" : "új objektum";
            if (Grid->Cell(3, int(i) + 1) != covers) Grid->SetCell(3, int(i) + 1, covers);
        }
    }
    // A plan that could not be built is not validated: its own Error stays as the message and the
    // inputs below are disabled, leaving only cancel.
    if (Plan.Ok) {
        for (size_t i = 0; i < Plan.Parcels.size(); ++i) Plan.Parcels[i].NewHrsz = TypedHrsz(int(i) + 1);
        Message = ValidateAdminPlan(*Doc, Plan);
    } else {
        Message = Plan.Error;
    }
    lblMsg->setText(Q(Message));
    btnOK->setEnabled(Message.empty());
    for (QWidget* w : std::initializer_list<QWidget*>{btnSettlement, cbFekves, rgAreaMethod, Grid})
        w->setEnabled(Plan.Ok);
}

void TAdminBoundaryForm::SetSettlement(const std::string& code) {
    Plan.NewSettlement = code;
    // An empty code means no settlement is chosen yet, so the field shows a request to choose one
    // instead.
    edSettlement->setText(code.empty() ? QString("(a földrészletek települése eltér: válasszon)")
                                       : Q(CodeDisplayText(*Doc, "TELEPULES_ID", code)));
    Recheck();
}

void TAdminBoundaryForm::SetFekves(const std::string& code) {
    Plan.NewFekves = code;
    {
        // The handler must not run here: it would write the plan again from the combo index, and
        // the code just stored could be lost if the list does not have it.
        QScopedValueRollback<bool> filling(Filling, true);
        const TCodeList* list = Doc->Template->CodeListByName("FEKVES");
        cbFekves->setCurrentIndex(list ? list->IndexOfCode(code) : -1);
    }
    Recheck();
}

// row counts from 0, the grid from 1. An index outside the plan is ignored. Only the cell is
// written; Recheck carries the text into Plan.NewHrsz.
void TAdminBoundaryForm::SetNewHrsz(int row, const std::string& text) {
    if (row < 0 || row >= int(Plan.Parcels.size())) return;
    {
        QScopedValueRollback<bool> filling(Filling, true);
        Grid->SetCell(1, row + 1, text);
    }
    Recheck();
}

void TAdminBoundaryForm::SetAreaMethod(int32_t method) {
    {
        QScopedValueRollback<bool> filling(Filling, true);
        // The radio order is the reverse of the stored value: item 0 stands for method 1, item 1
        // for method 0. Prepare and rgAreaMethodClick use the same mapping.
        rgAreaMethod->SetItemIndex(method == 0 ? 1 : 0);
    }
    Plan.AreaMethod = method;
}

void TAdminBoundaryForm::btnSettlementClick() {
    if (!Doc) return;
    // A copy is offered to the picker, so the plan keeps its settlement unless PickCode returns
    // true.
    std::string code = Plan.NewSettlement;
    if (PickCode("Új település választása", Doc->Template->CodeListByName("TELEPULES_ID"), code))
        SetSettlement(code);
}

void TAdminBoundaryForm::cbFekvesChange() {
    if (Filling || !Doc) return;
    const TCodeList* list = Doc->Template->CodeListByName("FEKVES");
    const int i = cbFekves->currentIndex();
    // No selection (index -1) or a missing list gives an empty code, which Recheck then passes on
    // for validation.
    Plan.NewFekves =
        list && i >= 0 && i < int(list->Items.size()) ? list->Items[size_t(i)].code : std::string();
    Recheck();
}

void TAdminBoundaryForm::rgAreaMethodClick() {
    if (Filling) return;
    Plan.AreaMethod = rgAreaMethod->ItemIndex() == 1 ? 0 : 1;
}

void TAdminBoundaryForm::GridSelection() {
    // Keeps the current cell in the one editable column. setCurrentCell raises currentCellChanged
    // and calls this again, but then the column is 1 and it stops.
    if (Grid->currentRow() >= 0 && Grid->currentColumn() != 1) Grid->setCurrentCell(Grid->currentRow(), 1);
}

void TAdminBoundaryForm::GridEnter() {
    GridSelection();
}

void TAdminBoundaryForm::GridSetEditText() {
    if (!Filling) Recheck();
}

bool TAdminBoundaryForm::FormCloseQuery(bool ok) {
    // Cancelling needs no check. For OK the open editor is committed first, so Message describes
    // the values that are really in the grid.
    if (!ok) return true;
    Grid->EndEdit();
    Recheck();
    return Message.empty();
}

void TAdminBoundaryForm::accept() {
    if (FormCloseQuery(true)) QDialog::accept();
}

bool ShowAdminBoundaryDialog(TMapDoc& doc, TAdminPlan& plan, QWidget* parent) {
    TAdminBoundaryForm form(parent ? parent : QApplication::activeWindow());
    form.Prepare(doc);
    const bool ok = ExecModal(form) == mrOK;
    // Plan and Message are brought up to date, and the plan is copied out, before the result is
    // looked at. A cancelled dialog therefore overwrites the caller's plan too; the return value
    // tells whether it was confirmed.
    form.Recheck();
    plan = form.Plan;
    if (!ok) return false;
    if (!form.Message.empty()) {
        plan.Error = form.Message;
        return false;
    }
    return true;
}
