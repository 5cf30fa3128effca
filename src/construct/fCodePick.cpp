/*
 * Runs a modal picker over a code list: typing narrows the rows, and the code of the confirmed row
 * goes back to the caller. PickCode builds the form, calls Setup, and after acceptance turns the
 * grid row into a list item with ChosenIndex. Filter rebuilds Shown, the grid rows, the count text
 * and the OK state together, so data row r stands for list item Shown[r]. SearchKeys runs parallel
 * to the list's Items, so the list must not change while the form is in use.
 */
#include "construct/fCodePick.h"

#include "model/uChangeState.h"
#include "model/uPointCodes.h"
#include "model/uText.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uStringGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCodePickForm::TCodePickForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TCodePickForm");
    setWindowTitle("Választás");
    resize(460, 420);
    SetDesignedSize(this, QSize(340, 240));
    auto* root = new QVBoxLayout(this);
    pnlTop = Named(new QWidget(this), "pnlTop");
    auto* top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    lblSearch = Named(new QLabel("Keresés:", pnlTop), "lblSearch");
    edSearch = Named(new QLineEdit(pnlTop), "edSearch");
    edSearch->setToolTip(
        "A megnevezés részlete (ékezet nélkül is) vagy a kód; le / fel nyíl: sor választása, "
        "Enter: kiválasztás");
    lblSearch->setBuddy(edSearch);
    lblInfo = Named(new QLabel("Minden elem", pnlTop), "lblInfo");
    top->addWidget(lblSearch);
    top->addWidget(edSearch, 1);
    top->addWidget(lblInfo);
    root->addWidget(pnlTop);
    Grid = Named(new TStringGridView(this), "Grid");
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setAlternatingRowColors(true);
    Grid->Model()->Reset({"Megnevezés", "Kód"}, {});
    Grid->Model()->SetColumnRightAligned(1, true);
    for (int c = 0; c < 2; ++c) Grid->Model()->SetColumnReadOnly(c, true);
    Grid->setColumnWidth(0, 320);
    Grid->setColumnWidth(1, 100);
    root->addWidget(Grid, 1);
    pnlButtons = Named(new QWidget(this), "pnlButtons");
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnOK = Named(new QPushButton("Kiválasztás", pnlButtons), "btnOK");
    btnCancel = Named(new QPushButton("Mégse", pnlButtons), "btnCancel");
    btnOK->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addWidget(pnlButtons);

    // Key presses meant for the edit reach eventFilter first, so the arrows can move the grid row
    // while the focus stays in the search box.
    edSearch->installEventFilter(this);
    connect(edSearch, &QLineEdit::textChanged, this, [this] { edSearchChange(); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { GridDblClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TCodePickForm::Setup(const std::string& caption, const TCodeList& codeList, const std::string& code) {
    setWindowTitle(Q(caption));
    CodeList = &codeList;
    InitialCode = code;
    SearchKeys.clear();
    SearchKeys.reserve(codeList.Items.size());
    // Names are folded once here, so a keystroke has to fold only the typed text.
    for (const TCodeItem& item : codeList.Items) SearchKeys.push_back(FoldHungarianAccents(item.name));
    // Clearing a filled box would run Filter through textChanged, while clearing an empty one
    // emits nothing. Blocking the signal and calling Filter directly gives exactly one rebuild in
    // both cases.
    const QSignalBlocker block(edSearch);
    edSearch->clear();
    Filter();
}

void TCodePickForm::Filter() {
    if (!CodeList) return;
    const std::string q = Trim(edSearch->text().toStdString());
    const std::string qk = FoldHungarianAccents(q);
    Shown.clear();
    std::vector<TGridCells> rows;
    int current = 0; // data row: the first match
    for (size_t i = 0; i < CodeList->Items.size(); ++i) {
        const TCodeItem& item = CodeList->Items[i];
        // The name matches on any part, the code only as a whole: "12" finds the code 12 but not
        // 123, unless the name of that item contains "12".
        if (!qk.empty() && SearchKeys[i].find(qk) == std::string::npos && !SameTextUnicode(item.code, q))
            continue;
        // Taken before the push_back, so it is the row this item is about to get. Once something
        // is typed, the initial code no longer counts and the first match becomes current.
        if (q.empty() && item.code == InitialCode) current = int(Shown.size());
        Shown.push_back(int32_t(i));
        rows.push_back({item.name, item.code});
    }
    Grid->Model()->Reset({"Megnevezés", "Kód"}, std::move(rows));
    if (!Shown.empty())
        Grid->SetCurrentDataRow(current);
    else
        Grid->clearSelection();
    btnOK->setEnabled(!Shown.empty());
    const std::string count = std::to_string(Shown.size());
    lblInfo->setText(Shown.empty() ? QString("Nincs találat.")
                                   : Q(q.empty() ? "Minden elem (" + count + ")" : "Találatok: " + count));
}

// Translates through Shown: if only items 4 and 9 match, row 1 gives 9. The range check covers an
// empty result, where there is no current row.
int32_t TCodePickForm::ChosenIndex() const {
    const int r = Grid->CurrentDataRow();
    return r >= 0 && r < int(Shown.size()) ? Shown[size_t(r)] : -1;
}

void TCodePickForm::edSearchChange() {
    Filter();
}

bool TCodePickForm::edSearchKeyDown(int key) {
    return Grid->StepCurrentRow(key);
}

// Goes through btnOK, so a double click accepts under the same condition as the button.
void TCodePickForm::GridDblClick() {
    if (btnOK->isEnabled()) btnOK->click();
}

// Returning true swallows the key, so the edit does not act on it as well; other keys continue to
// the edit as usual.
bool TCodePickForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edSearch && event->type() == QEvent::KeyPress)
        if (edSearchKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
    return QDialog::eventFilter(watched, event);
}

bool PickCode(const std::string& caption, const TCodeList* codeList, std::string& code) {
    if (!codeList) return false;
    TCodePickForm form(QApplication::activeWindow());
    form.Setup(caption, *codeList, code);
    form.edSearch->setFocus();
    if (ExecModal(form) != mrOK) return false;
    // The form has closed but still exists, so its current row can be read. The caller's code is
    // written only after both early exits.
    const int32_t i = form.ChosenIndex();
    if (i < 0) return false;
    code = codeList->Items[size_t(i)].code;
    return true;
}
