/*
 * Edits one source and target point pair in a modal dialog. EditPair drives the whole round:
 * ShowPair fills the fields, btnOKClick lets the dialog close with OK when the four coordinates
 * are readable, and TakePair writes the fields back. The texts put in by ShowPair are kept in
 * Shown, by which TakePair tells typed values from untouched ones. The coordinate arrays in these
 * methods share one order, source Y, X, then target Y, X, and must be changed together.
 */
#include "construct/fPairEdit.h"

#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uGuarded.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

std::string TextOf(const QLineEdit* e) {
    return e->text().toStdString();
}
} // namespace

TPairEditForm::TPairEditForm(QWidget* owner, const std::string& caption)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("PairEditForm");
    setWindowTitle(QString::fromStdString(caption));
    auto* col = new QVBoxLayout(this);
    // The fields are passed as references to the member pointers, so one call creates a box and
    // fills three members. With the prefix "Src" the object names become edSrcNo, edSrcY and
    // edSrcX.
    auto group = [&](const char* title, QLineEdit*& no, QLineEdit*& y, QLineEdit*& x, const char* prefix) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* form = new QFormLayout(box);
        no = Edit(box, (std::string("ed") + prefix + "No").c_str());
        y = Edit(box, (std::string("ed") + prefix + "Y").c_str());
        x = Edit(box, (std::string("ed") + prefix + "X").c_str());
        form->addRow("Pontszám:", no);
        form->addRow("Y:", y);
        form->addRow("X:", x);
        col->addWidget(box);
    };
    group("Forrás pont", edSrcNo, edSrcY, edSrcX, "Src");
    group("Cél pont", edTgtNo, edTgtY, edTgtX, "Tgt");
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Mégse", this);
    btnCancel->setObjectName("btnCancel");
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    col->addLayout(row);
    connect(btnOK, &QPushButton::clicked, this, Guarded(this, [this] { btnOKClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The window takes its size from the layout and follows it, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TPairEditForm::ShowPair(const TXfPair& pair) {
    edSrcNo->setText(QString::fromStdString(pair.SrcNo));
    edTgtNo->setText(QString::fromStdString(pair.TgtNo));
    const double values[4] = {pair.SrcY, pair.SrcX, pair.TgtY, pair.TgtX};
    QLineEdit* edits[4] = {edSrcY, edSrcX, edTgtY, edTgtX};
    for (int i = 0; i < 4; ++i) {
        // The text is a formatted form of the double and can hold fewer digits. Keeping it allows
        // TakePair to recognise a field nobody edited; call ShowPair before TakePair for that
        // reason.
        Shown[i] = FormatFloatInv(values[i], 4);
        edits[i]->setText(QString::fromStdString(Shown[i]));
    }
}

void TPairEditForm::TakePair(TXfPair& pair) const {
    pair.SrcNo = Trim(TextOf(edSrcNo));
    pair.TgtNo = Trim(TextOf(edTgtNo));
    double* values[4] = {&pair.SrcY, &pair.SrcX, &pair.TgtY, &pair.TgtX};
    const QLineEdit* edits[4] = {edSrcY, edSrcX, edTgtY, edTgtX};
    for (int i = 0; i < 4; ++i) {
        const std::string text = TextOf(edits[i]);
        double v = 0;
        // An unchanged text is skipped, since reading it back would replace the exact value with
        // the rounded one. An unreadable text also leaves the old value, so callers that need an
        // error must check first.
        if (text != Shown[i] && TryReadTypedFloat(text, v)) *values[i] = v;
    }
}

// Stops at the first unreadable field, and its index is also the index into the edits array of
// btnOKClick. message is written just in that case; on -1 it keeps what it held.
int TPairEditForm::FirstBadCoordinate(std::string& message) const {
    const QLineEdit* edits[4] = {edSrcY, edSrcX, edTgtY, edTgtX};
    const char* labels[4] = {"Forrás Y", "Forrás X", "Cél Y", "Cél X"};
    for (int i = 0; i < 4; ++i) {
        double v = 0;
        if (TryReadTypedFloat(TextOf(edits[i]), v)) continue; // "650 000,12" as typed
        message = std::string(labels[i]) + ": a koordináta szám legyen.";
        return i;
    }
    return -1;
}

// The check runs before the first write, so a failure cannot leave pair half updated.
bool TPairEditForm::StorePair(TXfPair& pair, std::string& message) const {
    if (FirstBadCoordinate(message) >= 0) return false;
    TakePair(pair);
    return true;
}

void TPairEditForm::btnOKClick() {
    std::string message;
    const int bad = FirstBadCoordinate(message);
    if (bad < 0) {
        accept();
        return;
    }
    MessageDlg(this, message, mtWarning, mbOK);
    QLineEdit* edits[4] = {edSrcY, edSrcX, edTgtY, edTgtX};
    // bad counts in the shared order: 2 is the target Y field.
    edits[bad]->setFocus();
}

bool EditPair(QWidget* owner, const std::string& caption, TXfPair& pair) {
    TPairEditForm form(owner, caption);
    form.ShowPair(pair);
    // Leaving the dialog any other way returns before TakePair, so pair keeps its old values.
    // After OK the coordinates have already passed the check in btnOKClick.
    if (ExecModal(form) != mrOK) return false;
    form.TakePair(pair);
    return true;
}
