/*
 * Edits one right in a modal dialog: the full set of fields for a right entered by hand, the name
 * and holder alone for one from the map. EditAreaRight creates the form, Setup copies the right
 * into it and fills the fields, and btnOKClick checks them and stores them in the form's copy,
 * which goes back to the caller on OK. For a new right an identifier is proposed again when the
 * parcel changes, until the user types one. The Filling flag tells the handlers that code, not the
 * user, is changing a field.
 */
#include "reports/fAreaRight.h"

#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAreaRightForm::TAreaRightForm(QWidget* parent) : QDialog(parent) {
    setObjectName("AreaRightForm");
    setWindowTitle("Jog");
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    cbHrsz = Named(new QComboBox(this), "cbHrsz");
    cbHrsz->setEditable(true);
    cbHrsz->setToolTip(
        "A változás utáni helyrajzi szám, a kimutatásban látható formában (külterületen 0 előtaggal)");
    edRoman = Named(new QLineEdit(this), "edRoman");
    edRoman->setToolTip(
        "Földrészleten belül egyedi római szám; ha a jognak nincs ilyen azonosítója, üresen hagyható");
    cbKind = Named(new QComboBox(this), "cbKind");
    cbKind->setEditable(true);
    cbKind->addItems({"szolgalmi jog", "közérdekű használati jog", "földhasználati jog", "vezetékjog",
                      "használati jog", "haszonélvezeti jog"});
    cbKind->setToolTip(
        "A jog, tény vagy jogi jelleg megnevezése kisbetűvel; a listán kívüli szöveg is beírható");
    edArea = Named(new QLineEdit(this), "edArea");
    edArea->setToolTip("A jog területe egész m²-ben; üresen a szövegben nem jelenik meg terület");
    edHolder = Named(new QLineEdit(this), "edHolder");
    edHolder->setToolTip(
        "Földhasználati jognál az EÖI építmény tulajdonosa; a térkép nem tartalmaz tulajdonosi adatot");
    form->addRow("Földrészlet:", cbHrsz);
    form->addRow("Azonosító:", edRoman);
    form->addRow("Megnevezés:", cbKind);
    form->addRow("Terület (m²):", edArea);
    form->addRow("Jogosult:", edHolder);
    root->addLayout(form);
    auto* buttons = new QHBoxLayout();
    btnOK = Named(new QPushButton("OK", this), "btnOK");
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    btnOK->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    resize(420, 220);
    connect(cbHrsz, &QComboBox::editTextChanged, this, [this] { cbHrszChange(); });
    connect(edRoman, &QLineEdit::textChanged, this, [this] { edRomanChange(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TAreaRightForm::Setup(TMapDoc* doc, const TAreaRightArray& storedRights, const TAreaRight& right,
                           bool isNew, const std::vector<std::string>& parcelNumbers) {
    Doc = doc;
    StoredRights = storedRights;
    Right = right;
    IsNew = isNew;
    // Set before the fields are touched: setText and setEditText signal just as typing does, and
    // edRomanChange would take that for user input and clear IsNew.
    Filling = true;
    setWindowTitle(isNew ? "Új jog" : (right.ObjId != 0 ? "Térképi jog" : "Kézzel felvett jog"));
    cbHrsz->clear();
    for (const std::string& n : parcelNumbers) cbHrsz->addItem(Q(n));
    // Comes after the list is filled, because the first item added to an empty box puts its own
    // text into the edit field.
    cbHrsz->setEditText(Q(right.Hrsz));
    edRoman->setText(Q(right.Roman));
    cbKind->setEditText(Q(right.Name));
    edArea->setText(right.Area >= 1 ? Q(std::to_string(right.Area)) : QString());
    edHolder->setText(Q(right.Holder));
    const bool manual = right.ObjId == 0;
    cbHrsz->setEnabled(manual);
    edRoman->setEnabled(manual);
    edArea->setEnabled(manual);
    if (IsNew) ProposeId();
    Filling = false;
}

void TAreaRightForm::ProposeId() {
    // The former value is put back at the end rather than false, since Setup calls this while it
    // is still filling.
    const bool filling = Filling;
    Filling = true;
    const std::string hrsz = Trim(cbHrsz->currentText().toStdString());
    edRoman->setText(hrsz.empty() || !Doc ? QString() : Q(NextRightId(*Doc, hrsz, StoredRights)));
    Filling = filling;
}

void TAreaRightForm::cbHrszChange() {
    if (IsNew && !Filling) ProposeId();
}

void TAreaRightForm::edRomanChange() {
    // A typed identifier ends the proposals, so a later change of the parcel does not overwrite
    // it.
    if (!Filling) IsNew = false;
}

bool TAreaRightForm::Refuse(const char* text, QWidget* control) {
    MessageDlg(this, text, mtWarning, mbOK);
    control->setFocus();
    return false;
}

// Right is not touched until the checks have passed: a refused field returns early, with the
// dialog still open and the focus on that field.
void TAreaRightForm::btnOKClick() {
    const std::string hrsz = Trim(cbHrsz->currentText().toStdString());
    const std::string roman = Trim(edRoman->text().toStdString());
    const std::string name = Trim(cbKind->currentText().toStdString());
    const std::string area = Trim(edArea->text().toStdString());
    int32_t areaValue = 0;
    // For a map right the parcel, identifier and area are neither checked nor stored, and its name
    // may be left empty.
    if (Right.ObjId == 0) {
        if (hrsz.empty()) {
            Refuse("Adja meg a földrészlet helyrajzi számát.", cbHrsz);
            return;
        }
        if (!roman.empty() && RomanToInt(roman) <= 0) {
            Refuse("Az azonosító római szám, vagy üres.", edRoman);
            return;
        }
        if (name.empty()) {
            Refuse("Adja meg a jog megnevezését.", cbKind);
            return;
        }
        // The conversion runs before the range test, which reads its result. "250" is stored as
        // 250 and "0" is refused; a leading '$' is refused even if the conversion accepts it. An
        // empty field leaves areaValue at 0, which Setup shows as empty again.
        if (!area.empty() && (!TryStrToInt(area, areaValue) || areaValue < 1 || area[0] == '$')) {
            Refuse("A terület pozitív egész szám (m²), vagy üres.", edArea);
            return;
        }
        Right.Hrsz = hrsz;
        Right.Roman = NormalizeRoman(roman);
        Right.Area = areaValue;
    }
    Right.Name = name;
    Right.Holder = Trim(edHolder->text().toStdString());
    accept();
}

bool EditAreaRight(TMapDoc& doc, const TAreaRightArray& storedRights, TAreaRight& right, bool isNew,
                   const std::vector<std::string>& parcelNumbers) {
    // The form works on its own copies of the right and the stored list, so cancelling has nothing
    // to restore.
    TAreaRightForm form(QApplication::activeWindow());
    form.Setup(&doc, storedRights, right, isNew, parcelNumbers);
    if (ExecModal(form) != mrOK) return false;
    right = form.Right;
    return true;
}
