#include "checks/fCheckRules.h"

#include "checks/uCheckKinds.h"
#include "checks/uExprChecks.h"
#include "data/fExprEdit.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uQtText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr const char* ErrorText = "Hiba";
constexpr const char* WarningText = "Figyelmeztetés";

constexpr const char* GeneralHelp =
    "Rétegek: „*” mind; számok vesszővel („20, 21”); tartomány („1-99”); kizárás („!8”, „!100-199”). Rétegek "
    "2: "
    "a topológiai ellenőrzések másik rétegkészlete (üres: ugyanaz, mint a Rétegek). Sz.: a szabály sorszáma "
    "(egyedi; az ellenőrzés eredményében is látszik). Egy sor jelentése: ha a Rétegek objektumára [Nem] "
    "teljesül "
    "az Ellenőrzés feltétele, akkor Súlyosság. Kifejezés: a „Kifejezés” ellenőrzés feltétele (… gomb: "
    "szerkesztő "
    "mezőlistával). Változástípus: csak a térkép ilyen változástípusánál fut (azonosítók / csoportok "
    "vesszővel, "
    "kizárás „!”; üres: mindig). Javítás (Kifejezés ellenőrzésnél): „delete” törli az objektumot, „MEZŐ := "
    "kifejezés” a mezőt állítja be (az Ellenőrzés ablak Javítás gombja).";

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* tip = nullptr) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    if (tip) b->setToolTip(QString::fromUtf8(tip));
    return b;
}

const TCheckKindInfo* KindByTitle(const std::string& title) {
    for (const TCheckKindInfo& k : CheckKindInfos)
        if (title == k.Title) return &k;
    return nullptr;
}

int32_t NumberOf(const std::string& cell) {
    int32_t v = 0;
    return TryStrToInt(Trim(cell), v) ? v : 0;
}

} // namespace

TCheckRulesForm::TCheckRulesForm(QWidget* parent) : QDialog(parent) {
    setObjectName("CheckRulesForm");
    setWindowTitle(QString::fromUtf8("Ellenőrzési szabályok"));
    setSizeGripEnabled(true);
    resize(1100, 480);

    G = new TStringGrid(this);
    G->setObjectName("G");
    G->SetColumns({"Sz.", "Be", "Név", "Nem", "Ellenőrzés", "Rétegek", "Rétegek 2", "Kifejezés", "Súlyosság",
                   "Tűrés", "Változástípus", "Javítás"});
    const int widths[crColCount] = {44, 40, 280, 44, 150, 110, 90, 320, 110, 60, 150, 220};
    for (int c = 0; c < crColCount; ++c) G->setColumnWidth(c, widths[c]);
    if (QTableWidgetItem* h = G->horizontalHeaderItem(crNo))
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    G->setSelectionBehavior(QAbstractItemView::SelectRows);
    G->SetColKind(crEnabled, gcCheck);
    G->SetColKind(crNegate, gcCheck);
    G->SetColKind(crKind, gcPick);
    G->SetColKind(crSeverity, gcPick);
    G->SetColKind(crExpr, gcButton);
    std::vector<std::string> titles;
    for (const TCheckKindInfo& k : CheckKindInfos) titles.emplace_back(k.Title);
    G->SetPickList(crKind, titles);
    G->SetPickList(crSeverity, {ErrorText, WarningText});
    G->OnButtonClick = [this](int col, int row) { GButtonClick(col, row); };
    connect(G, &QTableWidget::currentCellChanged, this, [this] { GSelection(); });

    lblHelp = new QLabel(this);
    lblHelp->setObjectName("lblHelp");
    lblHelp->setWordWrap(true);
    auto* pnlHelp = new QWidget(this);
    pnlHelp->setObjectName("pnlHelp");
    auto* helpLay = new QVBoxLayout(pnlHelp);
    helpLay->setContentsMargins(0, 0, 0, 0);
    helpLay->addWidget(lblHelp);

    btnNew = Button(this, "btnNew", "Új szabály");
    btnDefaults = Button(this, "btnDefaults", "Alapkészlet",
                         "Minden ellenőrzés egy-egy szabállyal, minden rétegen, hibaként");
    btnDel = Button(this, "btnDel", "Törlés");
    btnUp = Button(this, "btnUp", "Fel", "A szabály feljebb (a futtatás és a lista sorrendje)");
    btnDown = Button(this, "btnDown", "Le", "A szabály lejjebb");
    btnCancel = Button(this, "btnCancel", "Mégse");
    btnOK = Button(this, "btnOK", "OK");
    btnOK->setDefault(true);
    auto* pnlButtons = new QWidget(this);
    pnlButtons->setObjectName("pnlButtons");
    auto* bar = new QHBoxLayout(pnlButtons);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {btnNew, btnDefaults, btnDel, btnUp, btnDown}) bar->addWidget(b);
    bar->addStretch(1);
    bar->addWidget(btnCancel);
    bar->addWidget(btnOK);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(G, 1);
    lay->addWidget(pnlHelp);
    lay->addWidget(pnlButtons);

    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnDefaults, &QPushButton::clicked, this, [this] { btnDefaultsClick(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
    connect(btnUp, &QPushButton::clicked, this, [this] { btnUpClick(); });
    connect(btnDown, &QPushButton::clicked, this, [this] { btnDownClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TCheckRule* TCheckRulesForm::RowRule(int row) const {
    const int64_t tag = G->RowTag(row);
    return tag >= 1 && tag <= int64_t(Working.size()) ? Working[size_t(tag - 1)].get() : nullptr;
}

int32_t TCheckRulesForm::RowNo(int row) const {
    return NumberOf(G->Cell(crNo, row));
}

void TCheckRulesForm::AddRuleRow(std::unique_ptr<TCheckRule> rule) {
    const TCheckRule& r = *rule;
    Working.push_back(std::move(rule));
    const int row = G->AppendRow();
    G->SetRowTag(row, int64_t(Working.size()));
    TCheckKind kind;
    G->SetCell(crNo, row, r.no >= 1 ? IntToStr(r.no) : "");
    G->SetCell(crEnabled, row, r.enabled ? "1" : "0");
    G->SetCell(crName, row, r.name);
    G->SetCell(crNegate, row, r.negate ? "1" : "0");
    G->SetCell(crKind, row, CheckKindByKey(r.check, kind) ? CheckKindInfos[size_t(kind)].Title : r.check);
    G->SetCell(crLayers, row, r.layers);
    G->SetCell(crLayers2, row, r.layers2);
    G->SetCell(crExpr, row, r.expr);
    G->SetCell(crSeverity, row, r.severity ? ErrorText : WarningText);
    G->SetCell(crTol, row, r.tolerance > 0 ? FormatFloatInv(r.tolerance, 4) : "");
    G->SetCell(crChangeTypes, row, r.changeTypes);
    G->SetCell(crFix, row, r.fix);
    if (QTableWidgetItem* it = G->item(row - 1, crNo))
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TCheckRulesForm::RulesToGrid(const TOwnedList<TCheckRule>& rules) {
    G->SetRowCount(1);
    for (const auto& r : rules) {
        auto copy = std::make_unique<TCheckRule>();
        copy->Assign(*r);
        AddRuleRow(std::move(copy));
    }
    if (G->RowCount() > 1) G->SetRow(1);
    UpdateHelpText();
}

void TCheckRulesForm::GridToRules(TOwnedList<TCheckRule>& rules) {
    G->EndEdit();
    rules.clear();
    for (int row = 1; row < G->RowCount(); ++row) {
        auto r = std::make_unique<TCheckRule>();
        if (const TCheckRule* kept = RowRule(row)) r->Assign(*kept);
        const TCheckKindInfo* kind = KindByTitle(G->Cell(crKind, row));
        if (kind) r->check = kind->Key;
        r->enabled = G->Cell(crEnabled, row) != "0";
        r->no = std::max(RowNo(row), 0);
        r->negate = G->Cell(crNegate, row) == "1";
        r->name = Trim(G->Cell(crName, row));
        if (r->name.empty() && kind) r->name = kind->Title;
        r->layers = Trim(G->Cell(crLayers, row));
        if (r->layers.empty()) r->layers = "*";
        r->layers2 = Trim(G->Cell(crLayers2, row));
        r->expr = Trim(G->Cell(crExpr, row));
        r->severity = G->Cell(crSeverity, row) != WarningText;
        std::string tol = Trim(G->Cell(crTol, row));
        std::replace(tol.begin(), tol.end(), ',', '.');
        r->tolerance = std::max(StrToFloatInvDef(tol, 0), 0.0);
        if (!(r->tolerance == r->tolerance)) r->tolerance = 0;
        r->changeTypes = Trim(G->Cell(crChangeTypes, row));
        r->fix = Trim(G->Cell(crFix, row));
        rules.push_back(std::move(r));
    }
    for (auto& r : rules)
        if (r->id.empty()) r->id = NewCheckRuleId(rules);
    AssignCheckRuleIds(rules);
}

int32_t TCheckRulesForm::NextFreeRuleNo() {
    int32_t most = 0;
    for (int row = 1; row < G->RowCount(); ++row) most = std::max(most, RowNo(row));
    return most + 1;
}

int32_t TCheckRulesForm::FindDuplicateRuleNo() {
    G->EndEdit();
    for (int row = 2; row < G->RowCount(); ++row) {
        const int32_t no = RowNo(row);
        if (no <= 0) continue;
        for (int earlier = 1; earlier < row; ++earlier)
            if (RowNo(earlier) == no) return row;
    }
    return 0;
}

void TCheckRulesForm::UpdateHelpText() {
    std::string text;
    const int row = G->Row();
    if (row >= 1)
        if (const TCheckKindInfo* k = KindByTitle(G->Cell(crKind, row))) {
            text = fmt::format("{}: {} (tűrés: {}, alapérték {})", k->Title, k->Description, k->TolUnit,
                               FormatFloatInv(k->DefaultTol, 4));
            if (k->Layers2Caption && *k->Layers2Caption)
                text += std::string("; Rétegek 2: ") + k->Layers2Caption;
            text += k->Negatable ? "; „Nem”: a feltétel ellentéte jelez" : "; a „Nem” itt nem értelmezett";
            text += "\r\n";
        }
    text += GeneralHelp;
    if (Doc && !Doc->Template->ChangeTypes.empty()) {
        text += "\r\nVáltozástípusok: ";
        bool first = true;
        for (const auto& c : Doc->Template->ChangeTypes) {
            if (!first) text += ", ";
            first = false;
            text += c->id;
            if (!c->group.empty()) text += " (" + c->group + ")";
        }
    }
    lblHelp->setText(Q(text));
}

bool TCheckRulesForm::FormCloseQuery() {
    int row = FindDuplicateRuleNo();
    int col = crNo;
    std::string message;
    if (row > 0) {
        message =
            fmt::format("A(z) {} sorszám többször szerepel ({}). A sorszám legyen egyedi; üresen hagyva a "
                        "program oszt ki újat.",
                        Trim(G->Cell(crNo, row)), G->Cell(crName, row));
    } else {
        for (int r = 1; r < G->RowCount() && message.empty(); ++r) {
            std::string error;
            if (!ValidateFixText(G->Cell(crFix, r), error)) {
                message = fmt::format("A(z) „{}” szabály javítása hibás: {}", G->Cell(crName, r), error);
                row = r;
                col = crFix;
            }
        }
    }
    if (message.empty()) return true;
    MessageDlg(this, message, mtWarning, mbOK);
    G->setCurrentCell(row - 1, col);
    return false;
}

void TCheckRulesForm::done(int r) {
    if (r == QDialog::Accepted && !FormCloseQuery()) return;
    QDialog::done(r);
}

void TCheckRulesForm::GSelection() {
    UpdateHelpText();
}

void TCheckRulesForm::GButtonClick(int col, int row) {
    if (col != crExpr || row < 1 || row >= G->RowCount() || !Doc) return;
    std::string expr = G->Cell(crExpr, row);
    if (!EditCheckExpr(this, Doc, G->Cell(crLayers, row), expr)) return;
    G->EndEdit();
    G->SetCell(crExpr, row, expr);
}

void TCheckRulesForm::btnNewClick() {
    auto r = std::make_unique<TCheckRule>();
    r->check = CheckKindInfos[0].Key;
    r->name = CheckKindInfos[0].Title;
    r->no = NextFreeRuleNo();
    AddRuleRow(std::move(r));
    G->setCurrentCell(G->RowCount() - 2, crName);
    UpdateHelpText();
}

void TCheckRulesForm::btnDefaultsClick() {
    TOwnedList<TCheckRule> defaults;
    AddDefaultCheckRules(defaults);
    for (auto& r : defaults) {
        r->id.clear();
        r->no = NextFreeRuleNo();
        AddRuleRow(std::move(r));
    }
    G->SetRow(G->RowCount() - 1);
    UpdateHelpText();
}

void TCheckRulesForm::btnDelClick() {
    const int row = G->Row();
    if (row < 1) return;
    G->EndEdit();
    G->DeleteRow(row);
    UpdateHelpText();
}

void TCheckRulesForm::btnUpClick() {
    const int row = G->Row();
    if (row < 2) return;
    G->EndEdit();
    G->MoveRow(row, row - 1);
    UpdateHelpText();
}

void TCheckRulesForm::btnDownClick() {
    const int row = G->Row();
    if (row < 1 || row >= G->RowCount() - 1) return;
    G->EndEdit();
    G->MoveRow(row, row + 1);
    UpdateHelpText();
}

bool CheckRuleListsEqual(const TOwnedList<TCheckRule>& a, const TOwnedList<TCheckRule>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const TCheckRule &x = *a[i], &y = *b[i];
        if (x.id != y.id || x.name != y.name || x.no != y.no || x.check != y.check || x.layers != y.layers ||
            x.layers2 != y.layers2 || x.negate != y.negate || x.expr != y.expr || x.severity != y.severity ||
            x.enabled != y.enabled || x.tolerance != y.tolerance || x.changeTypes != y.changeTypes ||
            x.fix != y.fix)
            return false;
    }
    return true;
}

bool ShowCheckRulesDialog(QWidget* owner, TMapDoc* doc) {
    if (!doc) return false;
    TCheckRulesForm form(owner);
    form.setWindowTitle(Q("Ellenőrzési szabályok – " + doc->Name));
    form.Doc = doc;
    form.RulesToGrid(doc->Template->CheckRules);
    if (ExecModal(form) != mrOK) return false;
    TOwnedList<TCheckRule> rules;
    form.GridToRules(rules);
    if (CheckRuleListsEqual(rules, doc->Template->CheckRules)) return false;
    doc->Template->CheckRules = std::move(rules);
    doc->SetModified(true);
    return true;
}
