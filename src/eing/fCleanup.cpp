/*
 * Runs the choice of cleanup kinds as a modal dialog and hands the chosen ones to RunCleanup as a
 * set of bit flags. Prepare must come first: it fills FCounts, which drives the captions, the
 * ticks and the info text, and SelectedKinds then reads the choice back from the boxes. Ticking a
 * box goes through KindChange to UpdateInfo, which keeps the OK button in step with the choice.
 * The form itself leaves the map alone; ShowCleanupDialog opens the undo step and does the
 * removal.
 */
#include "eing/fCleanup.h"

#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uWindowPos.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <fmt/format.h>

namespace {
// Indexed by the numeric value of TCleanKind, so the order here must follow the enumerators. A new
// kind needs a caption here and a case in KindBox.
const char* const KindCaptions[CleanKindCount] = {
    "Dupla objektumok", "Nulla hosszú szakaszok",
    "Elfajult objektumok (0 területű poligon, egy pontból álló vonallánc)", "Üres feliratok",
    "Árva technikai pontok"};
} // namespace

TCleanupForm::TCleanupForm(QWidget* parent) : QDialog(parent) {
    setObjectName("CleanupForm");
    setWindowTitle("Tisztítás");
    SetDesignedSize(this, QSize(520, 290));
    lblHead = new QLabel("A térkép felesleges elemeinek törlése", this);
    lblHead->setObjectName("lblHead");
    QFont bold = lblHead->font();
    bold.setBold(true);
    lblHead->setFont(bold);
    auto box = [this](const char* name, const char* hint) {
        auto* c = new QCheckBox(this);
        c->setObjectName(name);
        c->setToolTip(hint);
        // toggled also fires when code calls setChecked, which is why KindChange tests Updating.
        connect(c, &QCheckBox::toggled, this, [this] { KindChange(); });
        return c;
    };
    chkDuplicate =
        box("chkDuplicate",
            "A rétegén azonos típusú és geometriájú másik objektum (felirat: azonos szöveg, jelkulcs: "
            "azonos jel is): a későbbi törlődik; a töréspontként használt dupla pont a megmaradóval "
            "egyesül");
    chkZeroSegment = box("chkZeroSegment",
                         "A vonalláncok, poligonok egybeeső szomszédos töréspontjai közül csak egy marad");
    chkDegenerate =
        box("chkDegenerate", "A 0 területű poligon és az egyetlen pontból álló vonallánc törlődik; a "
                             "poligon 0 területű belső gyűrűje kimarad");
    chkEmptyText = box("chkEmptyText", "Szöveg nélküli feliratok (az okos felirat nem számít)");
    chkOrphanPoint =
        box("chkOrphanPoint",
            "Pontszám nélküli technikai pontok, amelyeket egyetlen vonal, poligon vagy ív sem használ");
    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    btnOK = new QPushButton("Tisztítás", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Mégse", this);
    btnCancel->setObjectName("btnCancel");
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (SelectedKinds() != 0) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* main = new QVBoxLayout(this);
    main->addWidget(lblHead);
    for (int k = 0; k < CleanKindCount; ++k) main->addWidget(KindBox(static_cast<TCleanKind>(k)));
    main->addWidget(lblInfo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    main->addLayout(buttons);
    CentreOnMainWindow(this);
}

QCheckBox* TCleanupForm::KindBox(TCleanKind kind) const {
    switch (kind) {
    case clDuplicate:
        return chkDuplicate;
    case clZeroSegment:
        return chkZeroSegment;
    case clDegenerate:
        return chkDegenerate;
    case clEmptyText:
        return chkEmptyText;
    case clOrphanPoint:
        return chkOrphanPoint;
    }
    // Reached for a value outside the handled kinds. The loops over CleanKindCount use the result
    // unchecked, so each kind below that count needs its case above.
    return nullptr;
}

void TCleanupForm::Prepare(TMapDoc& doc) {
    FCounts = CountCleanKinds(doc);
    // Ticking the boxes one by one would run UpdateInfo for half-filled states; the flag holds it
    // back until the single call at the end.
    Updating = true;
    for (int k = 0; k < CleanKindCount; ++k) {
        const auto kind = static_cast<TCleanKind>(k);
        QCheckBox* b = KindBox(kind);
        b->setText(QString::fromStdString(fmt::format("{}: {}", KindCaptions[k], FCounts[kind])));
        b->setEnabled(FCounts[kind] > 0);
        b->setChecked(FCounts[kind] > 0);
    }
    Updating = false;
    UpdateInfo();
}

int32_t TCleanupForm::SelectedKinds() const {
    int32_t flags = 0;
    for (int k = 0; k < CleanKindCount; ++k) {
        const QCheckBox* b = KindBox(static_cast<TCleanKind>(k));
        // A kind counted as zero has a disabled box and adds no flag. With duplicates 3, empty
        // texts 1 and the rest 0, a fresh form yields the flags of those two kinds combined.
        if (b->isEnabled() && b->isChecked()) flags |= CleanKindFlag(static_cast<TCleanKind>(k));
    }
    return flags;
}

void TCleanupForm::UpdateInfo() {
    lblInfo->setText(
        FCounts.Total() > 0
            ? "A számok a mostani állapotot mutatják; egy tétel törlése után a következők száma "
              "változhat (pl. árva pontok). A zárolt rétegek érintetlenek. A tisztítás egy lépésben "
              "visszavonható."
            : "A térképen nincs törölhető felesleges elem.");
    // With nothing ticked the button is disabled, so OK can't be reached with an empty set of
    // kinds.
    btnOK->setEnabled(SelectedKinds() != 0);
}

void TCleanupForm::KindChange() {
    if (!Updating) UpdateInfo();
}

bool ShowCleanupDialog(TMapDoc* map, TCleanCounts& counts, int32_t preset) {
    counts = {};
    if (!map) return false;
    TCleanupForm form(ToolWindowOwner());
    form.Prepare(*map);
    // Prepare has already ticked the kinds that have something, so a preset of mrOK runs with that
    // default choice.
    const int result = preset != 0 ? preset : ExecModal(form);
    const int32_t kinds = form.SelectedKinds();
    if (result != mrOK || kinds == 0) return false;
    TUndoStepScope step(*map, "Tisztítás");
    counts = RunCleanup(*map, kinds);
    if (counts.Total() > 0) {
        step.Keep();
        return true;
    }
    // The counts shown may be positive while the removal takes nothing; dropping the step then
    // avoids an undo entry without effect.
    step.Drop();
    return false;
}
