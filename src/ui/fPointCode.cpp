/*
 * Keeps a chain of dependent lists and a code box in step, in both directions. A choice in a list
 * runs down through cbGroupChange, cbRankChange and cbPartChange, which writes the joined code
 * into the box; a typed code goes the other way through edCodeChange, which sets the lists from
 * the match. Both paths lead to ShowMeaning, which also decides whether OK is enabled. The shared
 * Updating flag mutes the change handlers while the program itself fills the widgets, so one path
 * does not set off the other. The constructor fills the group list alone, so Prepare must run
 * before the form is shown.
 */
#include "ui/fPointCode.h"

#include "model/uPointCodes.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uGuarded.h"
#include "ui/uQtText.h"
#include "ui/uTextTone.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// ItemText writes it, and CodeOfItem and SelectCode search for it to get a code back from the
// visible text.
constexpr const char* ItemSep = " – ";

// Holds the flag true for one scope, then puts back its earlier value rather than plain false, so
// an inner scope cannot unmute an outer one.
struct TUpdating {
    bool& Flag;
    bool Old;
    explicit TUpdating(bool& f) : Flag(f), Old(f) { Flag = true; }
    ~TUpdating() { Flag = Old; }
};

std::string ItemText(const std::string& code, const std::string& name) {
    return code + ItemSep + name;
}

// The code part of a list item: the text before the first separator.
std::string CodeOfItem(const QComboBox* box) {
    // With nothing selected the part is empty and adds nothing to the joined code.
    if (box->currentIndex() < 0) return {};
    const std::string text = box->currentText().toStdString();
    const size_t sep = text.find(ItemSep);
    // "4 – Stone" gives "4"; an item with an empty code starts with the separator and gives "".
    return sep == std::string::npos ? Trim(text) : text.substr(0, sep);
}

QComboBox* MakeList(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMaxVisibleItems(20);
    return box;
}

// Selects the item whose code is code; false when none has it.
bool SelectCode(QComboBox* box, const std::string& code) {
    for (int i = 0; i < box->count(); ++i) {
        const std::string text = box->itemText(i).toStdString();
        const size_t sep = text.find(ItemSep);
        // Splits the text as CodeOfItem does, so a code read before a list was refilled finds its
        // item again afterwards.
        if ((sep == std::string::npos ? Trim(text) : text.substr(0, sep)) == code) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

TPointCodeForm::TPointCodeForm(QWidget* parent, const TTemplate& tmpl, const std::string& table)
    : QDialog(parent), Tmpl(tmpl), Table(table) {
    setObjectName("TPointCodeForm");
    setWindowTitle("Pontkód összeállítása");
    auto* v = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto row = [this, grid](const char* labelName, const char* caption, QWidget* field) {
        auto* l = Named(new QLabel(QString::fromUtf8(caption), this), labelName);
        // Read before either widget is added, so that caption and field land in the same row.
        const int r = grid->rowCount();
        grid->addWidget(l, r, 0);
        grid->addWidget(field, r, 1);
        return l;
    };
    cbGroup = MakeList(this, "cbGroup");
    cbRank = MakeList(this, "cbRank");
    cbStab = MakeList(this, "cbStab");
    cbKind = MakeList(this, "cbKind");
    edCode = Named(new QLineEdit(this), "edCode");
    lblGroup = row("lblGroup", "Pontcsoport:", cbGroup);
    lblRank = row("lblRank", "Rendűség:", cbRank);
    lblStab = row("lblStab", "Állandósítás:", cbStab);
    lblKind = row("lblKind", "Határpont jellege:", cbKind);
    lblCode = row("lblCode", "Pontkód:", edCode);
    grid->setColumnStretch(1, 1);
    v->addLayout(grid);
    lblMeaning = Named(new QLabel("–", this), "lblMeaning");
    lblMeaning->setWordWrap(true);
    v->addWidget(lblMeaning);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = Named(new QPushButton("OK", this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    v->addLayout(buttons);
    resize(420, 240);

    // The pointers stay owned by the template, which must outlive the form. Groups and the items
    // of cbGroup are filled in the same order, which Group relies on.
    for (const auto& g : Tmpl.PointCodes)
        if (g->HasTable(Table)) Groups.push_back(g.get());
    for (const TPointCodeGroup* g : Groups) cbGroup->addItem(Q(g->name));

    // Connected after the group list is filled: the first item added to an empty combo box becomes
    // current and would start cbGroupChange too early.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The flag is tested here because cbGroupChange, unlike the other handlers, does not test it
    // itself.
    connect(cbGroup, &QComboBox::currentIndexChanged, this, Guarded(this, [this] {
                if (!Updating) cbGroupChange();
            }));
    connect(cbRank, &QComboBox::currentIndexChanged, this, Guarded(this, [this] { cbRankChange(); }));
    connect(cbStab, &QComboBox::currentIndexChanged, this, Guarded(this, [this] { cbPartChange(); }));
    connect(cbKind, &QComboBox::currentIndexChanged, this, Guarded(this, [this] { cbPartChange(); }));
    connect(edCode, &QLineEdit::textChanged, this, Guarded(this, [this] { edCodeChange(); }));
}

void TPointCodeForm::Prepare(const std::string& code) {
    {
        TUpdating u(Updating);
        cbGroup->setCurrentIndex(Groups.empty() ? -1 : 0);
    }
    const std::string c = Trim(code);
    if (!c.empty()) {
        {
            TUpdating u(Updating);
            edCode->setText(Q(c));
        }
        // Called directly, since the signal of the muted setText was ignored.
        edCodeChange();
    } else {
        cbGroupChange();
    }
}

std::string TPointCodeForm::Code() const {
    return Trim(edCode->text().toStdString());
}

const TPointCodeGroup* TPointCodeForm::Group() const {
    const int i = cbGroup->currentIndex();
    return i >= 0 && size_t(i) < Groups.size() ? Groups[size_t(i)] : nullptr;
}

void TPointCodeForm::cbGroupChange() {
    const TPointCodeGroup* g = Group();
    {
        TUpdating u(Updating);
        cbRank->clear();
        if (g) {
            lblRank->setText(Q(g->rankName + ":"));
            lblStab->setText(Q(g->stabName + ":"));
            lblKind->setText(Q(g->kindName + ":"));
            for (const auto& r : g->Ranks) cbRank->addItem(Q(ItemText(r->code, r->name)));
            cbRank->setCurrentIndex(cbRank->count() > 0 ? 0 : -1);
        }
    }
    // Must stay outside the scope above: cbRankChange returns at once while Updating is set.
    cbRankChange();
}

// Refills the part lists with what the rank entry admits, keeping the shown codes where they stay.
void TPointCodeForm::FillParts() {
    // Callers hold Updating. Clearing a list and adding its first item both change the current
    // index, and cbPartChange would then write a half-built code into the box.
    const TPointCodeGroup* g = Group();
    const int r = cbRank->currentIndex();
    const TPointCodeRank* rank =
        g && r >= 0 && size_t(r) < g->Ranks.size() ? g->Ranks[size_t(r)].get() : nullptr;
    // Read before the lists are cleared. If "2" was selected and the new rank admits "2" as well,
    // it is selected again below.
    const std::string stab = CodeOfItem(cbStab), kind = CodeOfItem(cbKind);
    cbStab->clear();
    cbKind->clear();
    if (!g || !rank) return;
    for (const TPointCodeItem& s : g->Stabs)
        if (CommaListHas(s.code, rank->stab)) cbStab->addItem(Q(ItemText(s.code, s.name)));
    for (const TPointCodeItem& k : g->Kinds)
        if (CommaListHas(k.code, rank->kind)) cbKind->addItem(Q(ItemText(k.code, k.name)));
    // When the old code is no longer admitted, this list falls back to its first item but the kind
    // list to its last. For an empty list count() - 1 is -1, which means no selection.
    if (!SelectCode(cbStab, stab)) cbStab->setCurrentIndex(cbStab->count() > 0 ? 0 : -1);
    if (!SelectCode(cbKind, kind)) cbKind->setCurrentIndex(cbKind->count() - 1);
}

void TPointCodeForm::cbRankChange() {
    if (Updating) return;
    {
        TUpdating u(Updating);
        FillParts();
    }
    cbPartChange();
}

// Joins the codes in the fixed order rank, stab, kind: "51", "2" and "3" give "5123". The text is
// set muted, as edCodeChange would otherwise decode it and refill the lists the user is working
// in; ShowMeaning is therefore called here.
void TPointCodeForm::cbPartChange() {
    if (Updating) return;
    const TPointCodeGroup* g = Group();
    const int r = cbRank->currentIndex();
    if (!g || r < 0 || size_t(r) >= g->Ranks.size()) return;
    {
        TUpdating u(Updating);
        edCode->setText(Q(g->Ranks[size_t(r)]->code + CodeOfItem(cbStab) + CodeOfItem(cbKind)));
    }
    ShowMeaning();
}

// Leaves the typed text as it is. A code that does not match, as happens halfway through typing,
// leaves the lists unchanged and just updates the meaning.
void TPointCodeForm::edCodeChange() {
    if (Updating) return;
    TPointCodeInfo info;
    if (Tmpl.MatchPointCode(Table, Code(), info)) {
        TUpdating u(Updating);
        const auto g = std::find(Groups.begin(), Groups.end(), info.group);
        if (g != Groups.end()) {
            cbGroup->setCurrentIndex(int(g - Groups.begin()));
            cbRank->clear();
            lblRank->setText(Q(info.group->rankName + ":"));
            lblStab->setText(Q(info.group->stabName + ":"));
            lblKind->setText(Q(info.group->kindName + ":"));
            int rankIndex = -1;
            for (size_t i = 0; i < info.group->Ranks.size(); ++i) {
                const TPointCodeRank* rank = info.group->Ranks[i].get();
                cbRank->addItem(Q(ItemText(rank->code, rank->name)));
                if (rank == info.rank) rankIndex = int(i);
            }
            cbRank->setCurrentIndex(rankIndex);
            // Needs the rank selected first, as it filters by the current rank. It keeps the
            // previously shown parts where it can, so the decoded ones are selected after it.
            FillParts();
            SelectCode(cbStab, info.stab);
            SelectCode(cbKind, info.kind);
        }
    }
    ShowMeaning();
}

void TPointCodeForm::ShowMeaning() {
    const std::string code = Code();
    TTextTone tone = ttPlain;
    TPointCodeInfo info;
    if (code.empty()) {
        lblMeaning->setText("(nincs pontkód)");
        // An empty code can be confirmed, which lets the user remove a point code.
        btnOK->setEnabled(true);
    } else if (!Tmpl.MatchPointCode(Table, code, info)) {
        lblMeaning->setText(QString::fromUtf8("Érvénytelen pontkód ennél a pontfajtánál."));
        tone = ttError;
        btnOK->setEnabled(false);
    } else {
        std::string text = Tmpl.PointCodeText(Table, code);
        if (!info.rank->objFels.empty()) {
            std::string fels = info.rank->objFels;
            // "A,B,C" becomes "A / B / C"; the search goes on after the three characters just
            // inserted.
            for (size_t p = fels.find(','); p != std::string::npos; p = fels.find(',', p + 3))
                fels.replace(p, 1, " / ");
            text += "\nOBJ_FELS: " + fels;
        }
        const std::string symbol = Tmpl.SymbolOfPointCode(Table, code);
        if (!symbol.empty()) text += "    jelkulcs: " + symbol;
        lblMeaning->setText(Q(text));
        btnOK->setEnabled(true);
    }
    SetTextTone(lblMeaning, tone);
}

// Cancelling and confirming the same code both return false and leave code untouched. The
// comparison is with the untrimmed input, so confirming " 51" unedited stores "51" and returns
// true.
bool PickPointCode(const TTemplate& tmpl, const std::string& table, std::string& code) {
    TPointCodeForm form(nullptr, tmpl, table);
    form.Prepare(code);
    if (ExecModal(form) != mrOK) return false;
    const std::string chosen = form.Code();
    if (chosen == code) return false;
    code = chosen;
    return true;
}
