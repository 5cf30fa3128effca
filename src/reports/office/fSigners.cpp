/*
 * Shows three lists, for the firm, the quality certifier and the maker, filled from the firms and
 * staff in the application settings. Signers go in and out as names, while the lists work by
 * position, so ShowSigners turns names into indexes and GetSigners turns the selection back into
 * names. An empty maker name means that the certifier is also the maker. After a successful edit
 * of the settings the lists are rebuilt and the earlier choice is looked up again.
 */
#include "reports/office/fSigners.h"

#include "platform/uAppSettings.h"
#include "ui/uQtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

// Empty until some code assigns it; calling an empty std::function throws, so btnEditClick tests
// it first.
std::function<bool(QWidget* parent)> StaffSettingsEditor;

namespace {
const char* const SameAsQa = "(a minőséget tanúsító)";

QComboBox* SignerCombo(QWidget* parent, const char* name, const char* hint) {
    auto* c = Named(new QComboBox(parent), name);
    c->setEditable(false);
    c->setToolTip(QString::fromUtf8(hint));
    // The width follows the 18 characters set below, not the longest item, so a long firm name
    // can't stretch the layout.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(18);
    return c;
}
} // namespace

TSignersFrame::TSignersFrame(QWidget* parent) : QWidget(parent) {
    setObjectName("Signers");
    pnlGrid = Named(new QWidget(this), "pnlGrid");
    auto* grid = new QGridLayout(pnlGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    lblFirm = Named(new QLabel("Vállalkozás:", pnlGrid), "lblFirm");
    cbFirm = SignerCombo(pnlGrid, "cbFirm",
                         "A vállalkozás (neve, székhelye, a készítés helye) a dokumentumon; a lista: "
                         "Beállítások › Vállalkozás");
    lblQa = Named(new QLabel("Minőséget tanúsító:", pnlGrid), "lblQa");
    cbQa = SignerCombo(pnlGrid, "cbQa",
                       "A minőséget tanúsító munkatárs (kötelező); ha nincs külön készítő, ő a készítő is");
    lblMaker = Named(new QLabel("Készítő:", pnlGrid), "lblMaker");
    cbMaker = SignerCombo(pnlGrid, "cbMaker",
                          "A készítő munkatárs; „(a minőséget tanúsító)”: nincs külön készítő, a minőséget "
                          "tanúsító adatai kerülnek a készítő helyére");
    grid->addWidget(lblFirm, 0, 0);
    grid->addWidget(cbFirm, 0, 1);
    grid->addWidget(lblQa, 1, 0);
    grid->addWidget(cbQa, 1, 1);
    grid->addWidget(lblMaker, 2, 0);
    grid->addWidget(cbMaker, 2, 1);
    grid->setColumnStretch(1, 1);
    btnEdit = Named(new QPushButton("Szerkesztés...", this), "btnEdit");
    btnEdit->setToolTip("A vállalkozások és a munkatársak adatai (Beállítások › Vállalkozás): minden munkán "
                        "ugyanazok");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(pnlGrid, 1);
    row->addWidget(btnEdit, 0, Qt::AlignTop);
    connect(cbQa, &QComboBox::currentIndexChanged, this, [this] { cbQaChange(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
}

void TSignersFrame::LoadSigners(const TAttrList* values) {
    ShowSigners(ReadSigners(values));
}

void TSignersFrame::ShowSigners(const TSigners& signers) {
    const TSettingsSheet& sheet = AppSettings.Sheet;
    FFilling = true;
    {
        // Adding the first item to an empty combo box selects it and emits currentIndexChanged,
        // which would run cbQaChange on half-filled lists.
        const QSignalBlocker b1(cbFirm), b2(cbQa), b3(cbMaker);
        cbFirm->clear();
        cbQa->clear();
        cbMaker->clear();
        for (const TFirm& f : sheet.Firms) cbFirm->addItem(Q(f.name));
        // This fixed first entry shifts the staff by one: Staff[2] is item 2 in cbQa but item 3 in
        // cbMaker.
        cbMaker->addItem(QString::fromUtf8(SameAsQa));
        for (const TStaffMember& m : sheet.Staff) {
            cbQa->addItem(Q(m.name));
            cbMaker->addItem(Q(m.name));
        }
        cbFirm->setCurrentIndex(FindFirm(signers.Firm));
        cbQa->setCurrentIndex(FindStaffMember(signers.Qa));
        cbMaker->setCurrentIndex(signers.Maker.empty() ? 0 : FindStaffMember(signers.Maker) + 1);
    }
    cbFirm->setEnabled(cbFirm->count() > 0);
    cbQa->setEnabled(cbQa->count() > 0);
    // With a single staff member the maker could only be the certifier, which item 0 already
    // expresses.
    cbMaker->setEnabled(sheet.Staff.size() >= 2);
    FFilling = false;
}

TSigners TSignersFrame::GetSigners() const {
    TSigners s;
    if (cbFirm->currentIndex() >= 0) s.Firm = cbFirm->currentText().toStdString();
    if (cbQa->currentIndex() >= 0) s.Qa = cbQa->currentText().toStdString();
    if (cbMaker->currentIndex() > 0) s.Maker = cbMaker->currentText().toStdString();
    // Choosing the same person in both lists yields the same result as item 0, an empty maker.
    if (SameNormalizedName(s.Maker, s.Qa)) s.Maker.clear();
    return s;
}

bool TSignersFrame::CheckSigners(std::string& message) const {
    message.clear();
    // Only the certifier is required; firm and maker may stay empty.
    if (!GetSigners().Qa.empty()) return true;
    message = "Válassza ki a minőséget tanúsítót. Munkatársat a Vállalkozás, munkatársak gombbal "
              "(Beállítások › Vállalkozás) lehet felvenni.";
    return false;
}

void TSignersFrame::cbQaChange() {
    if (FFilling) return;
    const int qa = cbQa->currentIndex();
    // When the new certifier is already the maker, for example cbQa at 2 and cbMaker at 3, the
    // maker falls back to item 0.
    if (cbMaker->currentIndex() > 0 && qa >= 0 && cbMaker->currentIndex() == qa + 1) cbMaker->setCurrentIndex(0);
}

void TSignersFrame::btnEditClick() {
    // Taken before the editor runs, as names, because positions may shift when staff are added or
    // removed.
    const TSigners previous = GetSigners();
    if (!StaffSettingsEditor || !StaffSettingsEditor(window())) return;
    ShowSigners(NormalizeSigners(previous));
}
