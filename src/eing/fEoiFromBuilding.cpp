/*
 * Shows a plan for turning buildings into EÖI objects and lets the user edit its letters and
 * object kind. Prepare builds FPlan from the selected buildings, and the grid and the editors are
 * views of it: an edit changes FPlan first and the affected grid rows are then redrawn from it.
 * Updating is set while code fills the controls, so that their change signals aren't taken for
 * user input and written back. The caller gets the form and reads the edited plan through Plan().
 */
#include "eing/fEoiFromBuilding.h"

#include "model/uParcelRefs.h"
#include "model/uPointCodes.h"
#include "model/uText.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uTextTone.h"
#include "ui/uWindowPos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Upper case as typed, at most three characters.
QLineEdit* LetterEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(3);
    // textEdited fires for typing but not for setText, so replacing the text here doesn't call
    // this handler again. setText moves the cursor to the end, hence the saved position; without
    // it, typing in the middle of the text would throw the cursor forward.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = e->cursorPosition();
            e->setText(up);
            e->setCursorPosition(pos);
        }
    });
    return e;
}

// Takes the code out of a combo entry written as "name (code)". For "Garage (12)" the parenthesis
// is at 7 and the size is 11, so two characters from position 8 give "12". The size test keeps the
// length from going below zero for an entry that ends at the parenthesis; such an entry, or one
// without a parenthesis, gives an empty code.
std::string CodeOfEntry(const std::string& entry) {
    const size_t open = entry.find('(');
    if (open == std::string::npos || entry.size() < open + 2) return {};
    return entry.substr(open + 1, entry.size() - open - 2);
}
} // namespace

TEoiFromBuildingForm::TEoiFromBuildingForm(QWidget* parent) : QDialog(parent) {
    setObjectName("EoiFromBuildingForm");
    setWindowTitle("EÖI kialakítása épületből");
    resize(640, 420);
    SetDesignedSize(this, QSize(600, 320));

    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    Grid = new TStringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColumns({"Helyrajzi szám", "Épület", "Terület (m²)", "Betűjel", "Megjegyzés"});
    const int widths[] = {110, 70, 96, 60, 284};
    for (int c = 0; c < 5; ++c) {
        Grid->setColumnWidth(c, widths[c]);
        Grid->SetColKind(c, gcReadOnly);
    }
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setAlternatingRowColors(true);
    Grid->setToolTip(
        "A kijelölt épületek a kijelölés sorrendjében és az új EÖI-k betűjele; a kijelölt sor adatai "
        "lent írhatók át");
    lblStart = new QLabel("Kezdő alátörés a földrészleten:", this);
    lblStart->setObjectName("lblStart");
    edStart = LetterEdit(this, "edStart");
    lblLetter = new QLabel("A kijelölt épület betűjele:", this);
    lblLetter->setObjectName("lblLetter");
    edLetter = LetterEdit(this, "edLetter");
    edLetter->setToolTip("A kijelölt épületből készülő EÖI betűjele (A, B, C ... a Q, W, X, Y nélkül); a "
                         "földrészleten nem ismétlődhet");
    lblObjFels = new QLabel("Objektumféleség:", this);
    lblObjFels->setObjectName("lblObjFels");
    cbObjFels = new QComboBox(this);
    cbObjFels->setObjectName("cbObjFels");
    cbObjFels->setToolTip("Az új EÖI-k objektumfélesége");
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Mégse", this);
    btnCancel->setObjectName("btnCancel");

    auto* details = new QGridLayout;
    details->addWidget(lblStart, 0, 0);
    details->addWidget(edStart, 0, 1);
    details->addWidget(lblLetter, 1, 0);
    details->addWidget(edLetter, 1, 1);
    details->addWidget(lblObjFels, 2, 0);
    details->addWidget(cbObjFels, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblInfo);
    main->addWidget(Grid, 1);
    main->addLayout(details);
    main->addLayout(buttons);

    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { GridSelection(); });
    connect(edStart, &QLineEdit::textChanged, this, [this] { edStartChange(); });
    connect(edLetter, &QLineEdit::textChanged, this, [this] { edLetterChange(); });
    connect(cbObjFels, &QComboBox::currentIndexChanged, this, [this] { cbObjFelsChange(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnMainWindow(this);
}

// Loads the form for a new set of buildings. A null doc gives a default plan and an empty kind
// list. The order matters: the plan comes first because the combo, the grid and the info text are
// filled from it, and a row is selected last, once the rows exist.
void TEoiFromBuildingForm::Prepare(TMapDoc* doc, const TMapObjArray& buildings) {
    Doc = doc;
    Updating = true;
    FPlan = doc ? BuildEoiPlan(*doc, buildings) : TEbPlan{};
    cbObjFels->clear();
    const TTemplate* t = doc ? doc->Template.get() : nullptr;
    const TTableDef* table = t ? t->TableByName("EGYEB_ONALLO_INGATLANOK_FELULETSZERU") : nullptr;
    const TFieldDef* field = table ? table->FieldByName("OBJ_FELS") : nullptr;
    // Each lookup depends on the one before and falls through to null, so a template without this
    // table, field or code list leaves the combo empty and the plan's ObjFels as it was built.
    const TCodeList* list = field ? t->CodeListByName(field->codeList) : nullptr;
    if (list) {
        int selected = -1;
        for (const TCodeItem& item : list->Items) {
            cbObjFels->addItem(Q(item.name + " (" + item.code + ")"));
            if (selected < 0 && item.code == FPlan.ObjFels) selected = cbObjFels->count() - 1;
        }
        // When the plan's code isn't in the list, the first entry is taken. The plan has to be set
        // by hand here, because cbObjFelsChange returns early while Updating is on and the combo
        // would otherwise show a kind the plan doesn't hold.
        if (selected < 0 && cbObjFels->count() > 0) {
            selected = 0;
            FPlan.ObjFels = CodeOfEntry(cbObjFels->itemText(0).toStdString());
        }
        cbObjFels->setCurrentIndex(selected);
    }
    // Row 0 of this count is the header, and at least one data row is kept: 3 buildings give 4
    // rows, and none gives 2, the second being blanked below.
    Grid->SetRowCount(1 + std::max<int>(1, int(FPlan.Rows.size())));
    if (FPlan.Rows.empty())
        for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetCell(c, 1, "");
    for (size_t i = 0; i < FPlan.Rows.size(); ++i) ShowPlanRow(int32_t(i));
    Updating = false;
    UpdateInfo();
    btnOK->setEnabled(FPlan.Ok);
    // Starts on the first building that takes part, so the editors are usable at once. If every
    // row is skipped or there are none, ShowRowDetails clears and disables them.
    for (size_t i = 0; i < FPlan.Rows.size(); ++i)
        if (!FPlan.Rows[i].Skip) return SelectPlanRow(int32_t(i));
    ShowRowDetails();
}

// Redraws one building from the plan. Plan rows count from 0 and SetCell rows from 1 because of
// the header, while item() is the Qt call that counts data rows from 0; plan row 2 is therefore g
// = 3 for SetCell but 2 for item(). A negative ParcelIndex leaves the parcel cell blank.
void TEoiFromBuildingForm::ShowPlanRow(int32_t row) {
    if (row < 0 || size_t(row) >= FPlan.Rows.size()) return;
    const TEbRow& r = FPlan.Rows[size_t(row)];
    const int g = row + 1;
    Grid->SetCell(0, g, r.ParcelIndex >= 0 ? FPlan.Parcels[size_t(r.ParcelIndex)].Hrsz : "");
    Grid->SetCell(1, g, r.Sorszam.empty() ? "" : r.Sorszam + ".ép");
    Grid->SetCell(2, g, FormatFloatInv(r.Area, 2));
    if (QTableWidgetItem* it = Grid->item(row, 2)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->SetCell(3, g, r.Skip ? "" : r.Letter);
    Grid->SetCell(4, g, r.Skip ? "kimarad: " + r.Note : "");
}

// Turns the grid's current row into an index of FPlan.Rows. The blank row shown for an empty plan
// also gives -1, since index 0 isn't below a size of 0.
int32_t TEoiFromBuildingForm::CurrentPlanRow() const {
    const int r = Grid->Row() - 1;
    return r >= 0 && size_t(r) < FPlan.Rows.size() ? r : -1;
}

// The selection signal is muted and the details are shown by an explicit call, so they are
// refreshed once, even if the row was already current. The earlier value of Updating is restored
// rather than false, so that a caller which had set it stays muted.
void TEoiFromBuildingForm::SelectPlanRow(int32_t row) {
    const bool was = Updating;
    Updating = true;
    Grid->SetRow(row + 1);
    Updating = was;
    ShowRowDetails();
}

// Fills the editors from the current plan row, or clears and disables them when there is no row or
// the building is skipped. Updating must be on: otherwise setting edStart would run edStartChange
// and pass the start letter to the plan although the user typed nothing.
void TEoiFromBuildingForm::ShowRowDetails() {
    const bool was = Updating;
    Updating = true;
    const int32_t i = CurrentPlanRow();
    const TEbRow* r = i >= 0 && !FPlan.Rows[size_t(i)].Skip ? &FPlan.Rows[size_t(i)] : nullptr;
    for (QWidget* w : {static_cast<QWidget*>(lblStart), static_cast<QWidget*>(edStart),
                       static_cast<QWidget*>(lblLetter), static_cast<QWidget*>(edLetter)})
        w->setEnabled(r != nullptr);
    if (!r) {
        edStart->clear();
        edLetter->clear();
        lblStart->setText("Kezdő alátörés a földrészleten:");
    } else {
        // ParcelIndex is used without a check here, so a row that isn't skipped must have a
        // parcel.
        const TEbParcel& p = FPlan.Parcels[size_t(r->ParcelIndex)];
        edLetter->setText(Q(r->Letter));
        edStart->setText(Q(p.StartLetter));
        lblStart->setText(Q("Kezdő alátörés a(z) " + p.Hrsz + " hrsz-ú földrészleten:"));
        std::string hint = "A földrészleten még nincs EÖI.";
        if (!p.Letters.empty()) {
            hint = "A földrészlet meglévő EÖI-jeinek betűjelei: ";
            for (size_t k = 0; k < p.Letters.size(); ++k) hint += (k ? ", " : "") + p.Letters[k];
            hint += ".";
        }
        edStart->setToolTip(Q(hint +
                              " Átírva a földrészlet kijelölt épületei innen kapják sorban a betűjelet (a "
                              "kijelölés sorrendjében)"));
    }
    Updating = was;
}

// Gives the state of the plan as built by Prepare: the counts when it is usable, with a warning
// added on its own line, or the error alone. The tone follows the same choice.
void TEoiFromBuildingForm::UpdateInfo() {
    TTextTone tone = ttPlain;
    if (FPlan.Ok) {
        std::string text =
            std::to_string(CountEoiPlanRows(FPlan)) + " épületből lesz EÖI, " +
            std::to_string(CountEoiPlanParcels(FPlan)) +
            " földrészleten. A betűjel a földrészlet kezdő alátörésétől a kijelölés sorrendjében "
            "halad, a meglévő EÖI-k betűjelei kimaradnak.";
        if (!FPlan.Warning.empty()) {
            text += "\nFigyelem: " + FPlan.Warning;
            tone = ttWarning;
        }
        lblInfo->setText(Q(text));
    } else {
        tone = ttError;
        lblInfo->setText(Q(FPlan.Error));
    }
    SetTextTone(lblInfo, tone);
}

void TEoiFromBuildingForm::GridSelection() {
    if (!Updating) ShowRowDetails();
}

// Passes the typed start letter to the plan for the parcel of the current building. When
// SetParcelStartLetter returns false, the grid and the letter editor stay as they are and the
// typed text remains. Otherwise every row is redrawn, since other buildings of the same parcel may
// have got new letters, and edLetter is reloaded for the same reason.
void TEoiFromBuildingForm::edStartChange() {
    if (Updating) return;
    const int32_t i = CurrentPlanRow();
    if (i < 0 || FPlan.Rows[size_t(i)].Skip) return;
    if (!SetParcelStartLetter(FPlan, FPlan.Rows[size_t(i)].ParcelIndex, edStart->text().toStdString()))
        return;
    Updating = true;
    for (size_t k = 0; k < FPlan.Rows.size(); ++k) ShowPlanRow(int32_t(k));
    edLetter->setText(Q(FPlan.Rows[size_t(i)].Letter));
    Updating = false;
}

void TEoiFromBuildingForm::edLetterChange() {
    if (Updating) return;
    const int32_t i = CurrentPlanRow();
    if (i < 0 || FPlan.Rows[size_t(i)].Skip) return;
    // The letter is stored as typed, apart from trimming and upper case, so a half-typed or
    // repeated one can be in the plan for a while; the plan is validated on OK. The editor isn't
    // rewritten, which leaves the cursor alone.
    FPlan.Rows[size_t(i)].Letter = UpperAscii(Trim(edLetter->text().toStdString()));
    Updating = true;
    ShowPlanRow(i);
    Updating = false;
}

void TEoiFromBuildingForm::cbObjFelsChange() {
    if (Updating) return;
    FPlan.ObjFels = CodeOfEntry(cbObjFels->currentText().toStdString());
}

// A message from ValidateEoiPlan keeps the dialog open with the edits intact; the dialog accepts
// just when the message is empty.
void TEoiFromBuildingForm::btnOKClick() {
    const std::string message = ValidateEoiPlan(FPlan);
    if (!message.empty()) {
        MessageDlg(this, message, mtWarning, mbOK);
        return;
    }
    accept();
}

bool ShowEoiFromBuildingDialog(TMapDoc* doc, const TMapObjArray& buildings,
                               std::unique_ptr<TEoiFromBuildingForm>& form, int32_t preset,
                               const std::string& startLetter) {
    form = std::make_unique<TEoiFromBuildingForm>(ToolWindowOwner());
    form->Prepare(doc, buildings);
    // Setting the text fires textChanged and so takes the same path as typing, through
    // edStartChange. It reaches the parcel of the row Prepare selected; an enabled editor shows
    // that this row takes part.
    if (preset != 0 && !startLetter.empty() && form->Plan().Ok && form->edStart->isEnabled())
        form->edStart->setText(QString::fromStdString(startLetter));
    const int result = preset != 0 ? preset : ExecModal(*form);
    // A preset result doesn't pass through btnOKClick, so the plan is validated here again before
    // the caller may execute it.
    return result == mrOK && form->Plan().Ok && ValidateEoiPlan(form->Plan()).empty();
}
