/*
 * Asks what to do with auto-saved copies left over from earlier runs: recover them, discard them
 * or leave them for the next start. ShowRecoverDialog builds the form, AskRecoverAutoSaves fills
 * the heading and the table, and the modal run lasts until a button or closing the window ends it.
 * The button handlers only store Answer and close; nothing is recovered or deleted here, the
 * caller acts on the returned mrYes, mrNo or mrCancel.
 */
#include "app/fRecover.h"

#include "app/uVelmApp.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <fmt/format.h>

namespace {
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    return b;
}

// The first matching case wins: no original path, then an original whose disk does not answer,
// then a changed one. An original that is out of reach is therefore reported as such even if
// origChanged is set.
std::string OrigText(const TAutoSaveInfo& info) {
    if (info.orig.empty()) return "(még nem volt mentve)";
    // The copy is recovered all the same: it is on the local disk.
    if (info.origOutOfReach) return info.orig + " (most nem érhető el: a lemeze nem válaszol)";
    return info.origChanged ? info.orig + " (az eredeti azóta módosult)" : info.orig;
}
} // namespace

// Answer starts as mrCancel, the same as "Később", so closing the window without a button counts
// as putting the decision off.
TRecoverForm::TRecoverForm(QWidget* parent) : QDialog(parent), Answer(mrCancel) {
    setObjectName("RecoverForm");
    setWindowTitle(QString::fromUtf8("Helyreállítás"));
    setSizeGripEnabled(true);
    SetDesignedSize(this, QSize(480, 260));
    resize(640, 340);

    lblHead = new QLabel(this);
    lblHead->setObjectName("lblHead");
    QFont bold = lblHead->font();
    bold.setBold(true);
    lblHead->setFont(bold);
    lblHead->setWordWrap(true);

    Grid = new QTableWidget(this);
    Grid->setObjectName("Grid");
    Grid->setColumnCount(3);
    Grid->setHorizontalHeaderLabels(
        {QString::fromUtf8("Térkép"), QString::fromUtf8("Eredeti fájl"), QString::fromUtf8("Mentés ideje")});
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);

    lblInfo =
        new QLabel(QString::fromUtf8(
                       "Helyreállítás: a mentések megnyílnak módosított térképként; az eredeti fájl csak "
                       "mentéskor íródik felül. Elvetés: a mentések törlődnek. Később: a lista a következő "
                       "indításkor újra megjelenik."),
                   this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);

    btnRecover = MakeButton(this, "btnRecover", "Helyreállítás");
    btnDiscard = MakeButton(this, "btnDiscard", "Elvetés");
    btnLater = MakeButton(this, "btnLater", "Később");
    btnRecover->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnRecover, btnDiscard, btnLater}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(lblHead);
    all->addWidget(Grid, 1);
    all->addWidget(lblInfo);
    all->addLayout(buttons);

    connect(btnRecover, &QPushButton::clicked, this, [this] { btnRecoverClick(); });
    connect(btnDiscard, &QPushButton::clicked, this, [this] { btnDiscardClick(); });
    connect(btnLater, &QPushButton::clicked, this, [this] { btnLaterClick(); });
}

void TRecoverForm::btnRecoverClick() {
    // Set before accept, because ShowRecoverDialog reads Answer once the modal run is over; accept
    // alone cannot tell recover from discard, as both buttons use it.
    Answer = mrYes;
    accept();
}

void TRecoverForm::btnDiscardClick() {
    Answer = mrNo;
    accept();
}

void TRecoverForm::btnLaterClick() {
    Answer = mrCancel;
    reject();
}

void AskRecoverAutoSaves(TRecoverForm& form, const TAutoSaveInfos& infos) {
    form.lblHead->setText(QString::fromStdString(
        fmt::format("A program legutóbb nem szabályosan állt le: {} térkép automatikus mentése maradt meg.",
                    infos.size())));
    // The table is emptied and resized to the list, so the same form can be filled again; row i
    // stands for infos[i].
    form.Grid->clearContents();
    form.Grid->setRowCount(static_cast<int>(infos.size()));
    for (size_t i = 0; i < infos.size(); ++i) {
        const TAutoSaveInfo& info = infos[i];
        const std::string cells[] = {info.name.empty() ? "(névtelen)" : info.name, OrigText(info),
                                     FormatDateTime("yyyy.mm.dd. hh:nn", info.saved)};
        for (int c = 0; c < 3; ++c)
            form.Grid->setItem(int(i), c, new QTableWidgetItem(QString::fromStdString(cells[c])));
    }
    if (!infos.empty()) form.Grid->selectRow(0);
    // Measured after the rows are in, since the widths come from the cell texts.
    form.Grid->resizeColumnsToContents();
}

int ShowRecoverDialog(const TAutoSaveInfos& infos, int forcedResult) {
    if (forcedResult != 0) return forcedResult;
    TRecoverForm form(ApplicationMainForm());
    AskRecoverAutoSaves(form, infos);
    const int r = ExecModal(form);
    // A queued answer may name its result or click a button; a plain accept is the default button.
    if (r == mrYes || r == mrNo) return r;
    // A click on "Elvetés" arrives here: Answer is mrNo, accept has ended the run as accepted, and
    // mrNo is returned.
    if (form.result() == QDialog::Accepted) return form.Answer;
    return r == mrOK ? mrYes : mrCancel;
}
