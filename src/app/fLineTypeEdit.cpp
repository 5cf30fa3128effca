#include "app/fLineTypeEdit.h"

#include "model/uText.h"
#include "model/uViewport.h"
#include "render/uLineDeco.h"
#include "render/uMapPainter.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uRadioGroup.h"
#include "ui/uScrollBody.h"
#include "ui/uSymbolField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <fmt/format.h>

namespace {
struct TDecoAtItem {
    TLtDecoAt At;
    const char* Caption;
};
constexpr TDecoAtItem DecoAtItems[] = {
    {ldaStart, "a vonal kezdőpontja"},
    {ldaEnd, "a vonal végpontja"},
    {ldaBoth, "a vonal mindkét vége"},
    {ldaMid, "a vonal felezőpontja"},
    {ldaVertices, "minden töréspont (a két végpont is)"},
    {ldaInner, "belső töréspontok (a két végpont nélkül)"},
    {ldaSegMid, "minden szakasz felezőpontja"},
    {ldaSegEnds, "minden szakasz mindkét vége (a szakasz felé)"},
};

const char* const SymbolHint =
    "Választás kereső ablakban: kattintás, F4, ill. a kód / név begépelése (pl. 12, Enter)";
const char* const WidthHint = "A jel vonalvastagsága; 0: a vonal vastagsága";

std::string Num(double v) {
    return FormatFloatInv(v, 4);
}

const TSymbol* FindSymbol(const TTemplate* t, const std::string& key) {
    if (!t || key.empty()) return nullptr;
    if (const TSymbol* s = t->SymbolById(key)) return s;
    return t->SymbolWithCode(key);
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    return b;
}

QListWidget* List(QWidget* parent, const char* name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    return l;
}

QLabel* Help(QWidget* parent, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setWordWrap(true);
    return l;
}

// Deletes index i of a list the editor shows; the item at the same place, or the last, is next.
template <class T> int EraseAt(std::vector<T>& items, int i) {
    if (i < 0 || i >= static_cast<int>(items.size())) return -1;
    items.erase(items.begin() + i);
    return std::min(i, static_cast<int>(items.size()) - 1);
}

template <class T> int SwapWith(std::vector<T>& items, int i, int d) {
    if (i < 0 || i + d < 0 || i + d >= static_cast<int>(items.size())) return i;
    std::swap(items[i], items[i + d]);
    return i + d;
}

void SetItems(QListWidget* list, const std::vector<std::string>& texts, int current) {
    list->blockSignals(true);
    list->clear();
    for (const std::string& t : texts) list->addItem(QString::fromStdString(t));
    list->setCurrentRow(current);
    list->blockSignals(false);
}
} // namespace

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (OnPaint) OnPaint(p);
}

TLtDecoAt DecoAtOfItem(int item) {
    return item >= 0 && item < static_cast<int>(std::size(DecoAtItems)) ? DecoAtItems[item].At : ldaStart;
}

int ItemOfDecoAt(TLtDecoAt at) {
    for (int i = 0; i < static_cast<int>(std::size(DecoAtItems)); ++i)
        if (DecoAtItems[i].At == at) return i;
    return -1;
}

bool ReadNumField(const QLineEdit* edit, double def, double& value) {
    std::string s = edit->text().toStdString();
    if (const size_t comma = s.find(','); comma != std::string::npos) s[comma] = '.';
    s = Trim(s);
    if (s.empty()) {
        value = def;
        return true;
    }
    return TryStrToFloatInv(s, value);
}

std::string SymbolCaption(const TTemplate* t, const std::string& key) {
    if (const TSymbol* s = FindSymbol(t, key)) return s->code.empty() ? s->name : s->code + " – " + s->name;
    return key.empty() ? "(nincs kiválasztva)" : "„" + key + "” (ismeretlen jel)";
}

std::string PatternElemCaption(const TTemplate* t, const TLtElem& e) {
    std::string r;
    switch (e.kind) {
    case ltDash:
        return fmt::format("Vonal  {} mm", Num(e.l));
    case ltGap:
        return fmt::format("Hézag  {} mm", Num(e.l));
    case ltDot:
        return "Pont";
    case ltText:
        r = fmt::format("Felirat  „{}”, {} mm", e.t, Num(e.h));
        break;
    case ltSym:
        r = fmt::format("Jelkulcs  {}, lépték {}", SymbolCaption(t, e.id), Num(e.scale));
        break;
    }
    if (e.dx != 0 || e.dy != 0) r += fmt::format(", eltolás {} / {} mm", Num(e.dx), Num(e.dy));
    return r;
}

std::string DecoCaption(const TTemplate* t, const TLtDeco& d) {
    std::string r = d.isText ? fmt::format("Felirat „{}”", d.t) : "Jelkulcs " + SymbolCaption(t, d.id);
    const int item = ItemOfDecoAt(d.at);
    r += " – ";
    if (item >= 0) r += DecoAtItems[item].Caption;
    r += ", ";
    if (d.at == ldaSegEnds)
        r += d.back ? "kifelé" : "a szakasz felé";
    else
        r += d.back ? "visszafelé" : "előre";
    if (d.gap) r += ", megszakítja a vonalat";
    return r;
}

std::string ParallelCaption(double offset) {
    if (offset > 0) return Num(offset) + " mm balra (poligonon befelé)";
    if (offset < 0) return Num(-offset) + " mm jobbra (poligonon kifelé)";
    return "0 mm (nem rajzolódik)";
}

namespace {
// The decorations' form is longer than the designed window leaves its page: it scrolls instead of
// squeezing its rows.
QWidget* FormBody(QWidget* page, QFormLayout* form) {
    auto* body = new QWidget(page);
    body->setLayout(form);
    form->setContentsMargins(0, 0, 0, 0);
    return ScrollingBody(body);
}
} // namespace

TLineTypeEditForm::TLineTypeEditForm(QWidget* parent) : QDialog(parent) {
    setObjectName("LineTypeEditForm");
    setWindowTitle(QString::fromUtf8("Vonaltípus szerkesztése"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    SetDesignedSize(this, QSize(820, 520));
    resize(900, 560);

    edId = Edit(this, "edId");
    edDesc = Edit(this, "edDesc");
    auto* header = new QHBoxLayout();
    header->addWidget(new QLabel(QString::fromUtf8("Azonosító:"), this));
    header->addWidget(edId);
    header->addWidget(new QLabel(QString::fromUtf8("Leírás:"), this));
    header->addWidget(edDesc, 1);

    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");

    // Pattern page
    auto* pagePat = new QWidget();
    auto* patAdd = Button(pagePat, "btnPatAdd", "Új");
    auto* patDel = Button(pagePat, "btnPatDel", "Törlés");
    auto* patUp = Button(pagePat, "btnPatUp", "Fel");
    auto* patDown = Button(pagePat, "btnPatDown", "Le");
    gPat = List(pagePat, "gPat");
    cbPatKind = new QComboBox(pagePat);
    cbPatKind->setObjectName("cbPatKind");
    for (const char* k : {"Vonal", "Hézag", "Pont", "Felirat", "Jelkulcs"})
        cbPatKind->addItem(QString::fromUtf8(k));
    edPatLen = Edit(pagePat, "edPatLen");
    edPatSym = Edit(pagePat, "edPatSym");
    edPatSym->setToolTip(QString::fromUtf8(SymbolHint));
    edPatSym->setPlaceholderText(QString::fromUtf8("(válasszon jelet)"));
    edPatText = Edit(pagePat, "edPatText");
    edPatSize = Edit(pagePat, "edPatSize");
    lblPatSize = new QLabel(QString::fromUtf8("Lépték:"), pagePat);
    edPatWidth = Edit(pagePat, "edPatWidth");
    edPatWidth->setToolTip(QString::fromUtf8(WidthHint));
    edPatDX = Edit(pagePat, "edPatDX");
    edPatDY = Edit(pagePat, "edPatDY");
    {
        auto* lay = new QHBoxLayout(pagePat);
        auto* left = new QVBoxLayout();
        auto* bar = new QHBoxLayout();
        for (QPushButton* b : {patAdd, patDel, patUp, patDown}) bar->addWidget(b);
        left->addLayout(bar);
        left->addWidget(gPat, 1);
        auto* form = new QFormLayout();
        form->addRow(QString::fromUtf8("Fajta:"), cbPatKind);
        form->addRow(QString::fromUtf8("Hossz (mm):"), edPatLen);
        form->addRow(QString::fromUtf8("Jelkulcs:"), edPatSym);
        form->addRow(QString::fromUtf8("Felirat szövege:"), edPatText);
        form->addRow(lblPatSize, edPatSize);
        form->addRow(QString::fromUtf8("Vastagság (mm):"), edPatWidth);
        form->addRow(QString::fromUtf8("Eltolás előre (mm):"), edPatDX);
        form->addRow(QString::fromUtf8("balra (mm):"), edPatDY);
        form->addRow(Help(pagePat,
                          "A minta elemei a vonal elejétől sorban ismétlődnek (üres minta: folytonos "
                          "vonal). A felirat és a jelkulcs nulla hosszú, a vonal irányába fordul; az "
                          "eltolás a haladási irányban, ill. attól balra értendő."));
        lay->addLayout(left, 1);
        lay->addLayout(form, 1);
    }
    Pages->addTab(pagePat, QString::fromUtf8("Ismétlődő minta"));

    // Decorations page
    auto* pageDeco = new QWidget();
    auto* decoAdd = Button(pageDeco, "btnDecoAdd", "Új");
    auto* decoDel = Button(pageDeco, "btnDecoDel", "Törlés");
    auto* decoUp = Button(pageDeco, "btnDecoUp", "Fel");
    auto* decoDown = Button(pageDeco, "btnDecoDown", "Le");
    gDeco = List(pageDeco, "gDeco");
    cbDecoAt = new QComboBox(pageDeco);
    cbDecoAt->setObjectName("cbDecoAt");
    for (const TDecoAtItem& item : DecoAtItems) cbDecoAt->addItem(QString::fromUtf8(item.Caption));
    cbDecoDir = new QComboBox(pageDeco);
    cbDecoDir->setObjectName("cbDecoDir");
    rgDecoKind = new TRadioGroup(QString::fromUtf8("Fajta:"), {"Jelkulcs", "Felirat"}, pageDeco);
    rgDecoKind->setObjectName("rgDecoKind");
    edDecoSym = Edit(pageDeco, "edDecoSym");
    edDecoSym->setToolTip(QString::fromUtf8(SymbolHint));
    edDecoSym->setPlaceholderText(QString::fromUtf8("(válasszon jelet)"));
    edDecoText = Edit(pageDeco, "edDecoText");
    lblDecoSize = new QLabel(QString::fromUtf8("Lépték:"), pageDeco);
    edDecoSize = Edit(pageDeco, "edDecoSize");
    edDecoWidth = Edit(pageDeco, "edDecoWidth");
    edDecoWidth->setToolTip(QString::fromUtf8(WidthHint));
    edDecoDX = Edit(pageDeco, "edDecoDX");
    edDecoDY = Edit(pageDeco, "edDecoDY");
    chkDecoGap = new QCheckBox(QString::fromUtf8("a vonal megszakad alatta"), pageDeco);
    chkDecoGap->setObjectName("chkDecoGap");
    {
        auto* lay = new QHBoxLayout(pageDeco);
        auto* left = new QVBoxLayout();
        auto* bar = new QHBoxLayout();
        for (QPushButton* b : {decoAdd, decoDel, decoUp, decoDown}) bar->addWidget(b);
        left->addLayout(bar);
        left->addWidget(gDeco, 1);
        auto* form = new QFormLayout();
        form->addRow(QString::fromUtf8("Hely:"), cbDecoAt);
        form->addRow(QString::fromUtf8("Irány:"), cbDecoDir);
        form->addRow(rgDecoKind);
        form->addRow(QString::fromUtf8("Jelkulcs:"), edDecoSym);
        form->addRow(QString::fromUtf8("Felirat szövege:"), edDecoText);
        form->addRow(lblDecoSize, edDecoSize);
        form->addRow(QString::fromUtf8("Vastagság (mm):"), edDecoWidth);
        form->addRow(QString::fromUtf8("Eltolás előre (mm):"), edDecoDX);
        form->addRow(QString::fromUtf8("balra (mm):"), edDecoDY);
        form->addRow(chkDecoGap);
        lay->addLayout(left, 1);
        lay->addWidget(FormBody(pageDeco, form), 1);
    }
    Pages->addTab(pageDeco, QString::fromUtf8("Elhelyezett jelek, feliratok"));

    // Parallels page
    auto* pagePar = new QWidget();
    auto* parAdd = Button(pagePar, "btnParAdd", "Új");
    auto* parDel = Button(pagePar, "btnParDel", "Törlés");
    gPar = List(pagePar, "gPar");
    edParDist = Edit(pagePar, "edParDist");
    edParDist->setToolTip(QString::fromUtf8(
        "Pozitív: a vonal haladási irányától balra (poligon határán befelé), negatív: jobbra (kifelé)"));
    {
        auto* lay = new QHBoxLayout(pagePar);
        auto* left = new QVBoxLayout();
        auto* bar = new QHBoxLayout();
        bar->addWidget(parAdd);
        bar->addWidget(parDel);
        left->addLayout(bar);
        left->addWidget(gPar, 1);
        auto* form = new QFormLayout();
        form->addRow(QString::fromUtf8("Távolság (mm):"), edParDist);
        form->addRow(Help(
            pagePar, "A párhuzamos vonal a vonallal azonos mintájú, színű és vastagságú, a megadott "
                     "távolságra (papír-mm, mint a minta hosszai). Pozitív érték: a vonal haladási "
                     "irányától balra, poligon határán befelé; negatív: jobbra, ill. kifelé. A minta jelei, "
                     "feliratai és az elhelyezett elemek a párhuzamos vonalakra nem kerülnek."));
        lay->addLayout(left, 1);
        lay->addLayout(form, 1);
    }
    Pages->addTab(pagePar, QString::fromUtf8("Párhuzamos vonalak"));

    auto* previewGroup = new QGroupBox(QString::fromUtf8("Előnézet (papír-mm, 1:1000)"), this);
    pbPreview = new TPaintBox(previewGroup);
    pbPreview->setObjectName("pbPreview");
    pbPreview->setMinimumHeight(120);
    pbPreview->OnPaint = [this](QPainter& p) { PreviewPaint(p); };
    (new QVBoxLayout(previewGroup))->addWidget(pbPreview);

    edText = Edit(this, "edText");
    edText->setReadOnly(true);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    btnOk = Button(this, "btnOk", "OK");
    btnOk->setDefault(true);
    btnCancel = Button(this, "btnCancel", "Mégse");

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(header);
    lay->addWidget(Pages, 3);
    lay->addWidget(previewGroup, 2);
    auto* textRow = new QHBoxLayout();
    textRow->addWidget(new QLabel(QString::fromUtf8("Szöveges forma:"), this));
    textRow->addWidget(edText, 1);
    lay->addLayout(textRow);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(lblInfo, 1);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    lay->addLayout(bottom);

    FormCreate();

    connect(edId, &QLineEdit::textChanged, this, &TLineTypeEditForm::HeaderChanged);
    connect(edDesc, &QLineEdit::textChanged, this, &TLineTypeEditForm::HeaderChanged);
    connect(gPat, &QListWidget::currentRowChanged, this, &TLineTypeEditForm::PatSelected);
    connect(gDeco, &QListWidget::currentRowChanged, this, &TLineTypeEditForm::DecoSelected);
    connect(gPar, &QListWidget::currentRowChanged, this, &TLineTypeEditForm::ParSelected);
    connect(cbPatKind, &QComboBox::currentIndexChanged, this, [this] { PatChanged(cbPatKind); });
    for (QLineEdit* e : {edPatLen, edPatSym, edPatText, edPatSize, edPatWidth, edPatDX, edPatDY})
        connect(e, &QLineEdit::textChanged, this, [this, e] { PatChanged(e); });
    connect(cbDecoAt, &QComboBox::currentIndexChanged, this, [this] { DecoChanged(cbDecoAt); });
    connect(cbDecoDir, &QComboBox::currentIndexChanged, this, [this] { DecoChanged(cbDecoDir); });
    connect(rgDecoKind, &TRadioGroup::ItemIndexChanged, this, [this] { DecoChanged(rgDecoKind); });
    connect(chkDecoGap, &QCheckBox::toggled, this, [this] { DecoChanged(chkDecoGap); });
    for (QLineEdit* e : {edDecoSym, edDecoText, edDecoSize, edDecoWidth, edDecoDX, edDecoDY})
        connect(e, &QLineEdit::textChanged, this, [this, e] { DecoChanged(e); });
    connect(edParDist, &QLineEdit::textChanged, this, &TLineTypeEditForm::ParChanged);
    const std::pair<QPushButton*, void (TLineTypeEditForm::*)()> handlers[] = {
        {patAdd, &TLineTypeEditForm::PatAdd},   {patDel, &TLineTypeEditForm::PatDel},
        {patUp, &TLineTypeEditForm::PatUp},     {patDown, &TLineTypeEditForm::PatDown},
        {decoAdd, &TLineTypeEditForm::DecoAdd}, {decoDel, &TLineTypeEditForm::DecoDel},
        {decoUp, &TLineTypeEditForm::DecoUp},   {decoDown, &TLineTypeEditForm::DecoDown},
        {parAdd, &TLineTypeEditForm::ParAdd},   {parDel, &TLineTypeEditForm::ParDel},
        {btnOk, &TLineTypeEditForm::OkClick}};
    for (const auto& [button, handler] : handlers) connect(button, &QPushButton::clicked, this, handler);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TLineTypeEditForm::~TLineTypeEditForm() = default;

void TLineTypeEditForm::FormCreate() {
    FLineType = std::make_unique<TLineType>();
    SetTemplate(nullptr);
}

void TLineTypeEditForm::SetTemplate(TTemplate* t) {
    FTemplate = t;
    const bool was = FLoading;
    FLoading = true;
    AttachSymbolField(edPatSym, t, "", false);
    AttachSymbolField(edDecoSym, t, "", false);
    FLoading = was;
}

TLtElem* TLineTypeEditForm::SelectedElem() {
    const int i = gPat->currentRow();
    return i >= 0 && i < static_cast<int>(FLineType->Elems.size()) ? &FLineType->Elems[i] : nullptr;
}

TLtDeco* TLineTypeEditForm::SelectedDeco() {
    const int i = gDeco->currentRow();
    return i >= 0 && i < static_cast<int>(FLineType->Decos.size()) ? &FLineType->Decos[i] : nullptr;
}

double* TLineTypeEditForm::SelectedPar() {
    const int i = gPar->currentRow();
    return i >= 0 && i < static_cast<int>(FLineType->Parallels.size()) ? &FLineType->Parallels[i] : nullptr;
}

void TLineTypeEditForm::FillPat(int current) {
    std::vector<std::string> texts;
    for (const TLtElem& e : FLineType->Elems) texts.push_back(PatternElemCaption(FTemplate, e));
    SetItems(gPat, texts, current);
    LoadPatElem();
}

void TLineTypeEditForm::FillDeco(int current) {
    std::vector<std::string> texts;
    for (const TLtDeco& d : FLineType->Decos) texts.push_back(DecoCaption(FTemplate, d));
    SetItems(gDeco, texts, current);
    LoadDeco();
}

void TLineTypeEditForm::FillPar(int current) {
    std::vector<std::string> texts;
    for (double p : FLineType->Parallels) texts.push_back(ParallelCaption(p));
    SetItems(gPar, texts, current);
    LoadPar();
}

void TLineTypeEditForm::LoadLineType(const TLineType& lineType) {
    FLoading = true;
    FLineType->Assign(lineType);
    edId->setText(QString::fromStdString(FLineType->id));
    edDesc->setText(QString::fromStdString(FLineType->description));
    FLoading = false;
    FillPat(FLineType->Elems.empty() ? -1 : 0);
    FillDeco(FLineType->Decos.empty() ? -1 : 0);
    FillPar(FLineType->Parallels.empty() ? -1 : 0);
    UpdateTextForm();
}

void TLineTypeEditForm::ShowMessage(const std::string& message) {
    lblInfo->setText(QString::fromStdString(message));
}

void TLineTypeEditForm::LoadPatElem() {
    const bool was = FLoading;
    FLoading = true;
    const TLtElem* e = SelectedElem();
    cbPatKind->setCurrentIndex(e ? e->kind : -1);
    edPatLen->setText(e ? QString::fromStdString(Num(e->l)) : QString());
    edPatText->setText(e ? QString::fromStdString(e->t) : QString());
    const TSymbol* sym = e ? FindSymbol(FTemplate, e->id) : nullptr;
    SetSymbolFieldSymbol(edPatSym, sym);
    edPatSize->setText(e ? QString::fromStdString(Num(e->kind == ltText ? e->h : e->scale)) : QString());
    edPatDX->setText(e ? QString::fromStdString(Num(e->dx)) : QString());
    edPatDY->setText(e ? QString::fromStdString(Num(e->dy)) : QString());
    edPatWidth->setText(e ? QString::fromStdString(Num(e->width)) : QString());
    FLoading = was;
    EnablePat();
}

void TLineTypeEditForm::EnablePat() {
    const TLtElem* e = SelectedElem();
    const TLtElemKind k = e ? e->kind : ltDot;
    cbPatKind->setEnabled(e != nullptr);
    edPatLen->setEnabled(e && (k == ltDash || k == ltGap));
    edPatSym->setEnabled(e && k == ltSym);
    edPatWidth->setEnabled(e && k == ltSym);
    edPatText->setEnabled(e && k == ltText);
    const bool placed = e && (k == ltText || k == ltSym);
    edPatSize->setEnabled(placed);
    edPatDX->setEnabled(placed);
    edPatDY->setEnabled(placed);
    lblPatSize->setText(QString::fromUtf8(e && k == ltText ? "Betűmagasság (mm):" : "Lépték:"));
}

void TLineTypeEditForm::PatSelected() {
    LoadPatElem();
}

void TLineTypeEditForm::PatChanged(QObject* sender) {
    TLtElem* e = SelectedElem();
    if (FLoading || !e) return;
    std::string message;
    if (cbPatKind->currentIndex() >= 0) e->kind = static_cast<TLtElemKind>(cbPatKind->currentIndex());
    double v = 0;
    if (e->kind == ltDash || e->kind == ltGap) {
        if (!ReadNumField(edPatLen, 1, v) || v <= 0)
            message = "A hossz pozitív szám legyen.";
        else
            e->l = v;
        if (e->l <= 0) e->l = 1;
    }
    if (e->kind == ltText) {
        e->t = edPatText->text().toStdString();
        if (!ReadNumField(edPatSize, 2, v) || v <= 0)
            message = "Hibás betűmagasság.";
        else
            e->h = v;
        if (e->h <= 0) e->h = 2;
    }
    if (e->kind == ltSym) {
        if (sender == edPatSym || e->id.empty()) e->id = SymbolFieldId(edPatSym);
        if (!ReadNumField(edPatSize, 1, v) || v <= 0)
            message = "Hibás lépték.";
        else
            e->scale = v;
        if (e->scale <= 0) e->scale = 1;
        if (!ReadNumField(edPatWidth, 0, v) || v < 0)
            message = "Hibás vonalvastagság.";
        else
            e->width = v;
    }
    if (e->kind == ltText || e->kind == ltSym) {
        if (ReadNumField(edPatDX, 0, v))
            e->dx = v;
        else
            message = "Hibás eltolás.";
        if (ReadNumField(edPatDY, 0, v))
            e->dy = v;
        else
            message = "Hibás eltolás.";
    }
    gPat->item(gPat->currentRow())->setText(QString::fromStdString(PatternElemCaption(FTemplate, *e)));
    if (sender == cbPatKind)
        LoadPatElem();
    else
        EnablePat();
    UpdateTextForm();
    if (!message.empty()) ShowMessage(message);
}

void TLineTypeEditForm::PatAdd() {
    TLtElem e;
    e.kind = ltDash;
    e.l = 2;
    e.h = 2;
    e.scale = 1;
    FLineType->Elems.push_back(e);
    gPat->addItem(QString::fromStdString(PatternElemCaption(FTemplate, e)));
    gPat->setCurrentRow(gPat->count() - 1);
    UpdateTextForm();
}

void TLineTypeEditForm::PatDel() {
    if (gPat->currentRow() < 0) return;
    FillPat(EraseAt(FLineType->Elems, gPat->currentRow()));
    UpdateTextForm();
}

void TLineTypeEditForm::PatUp() {
    FillPat(SwapWith(FLineType->Elems, gPat->currentRow(), -1));
    UpdateTextForm();
}

void TLineTypeEditForm::PatDown() {
    FillPat(SwapWith(FLineType->Elems, gPat->currentRow(), 1));
    UpdateTextForm();
}

void TLineTypeEditForm::FillDecoDir(TLtDecoAt at, bool back) {
    const bool was = FLoading;
    FLoading = true;
    cbDecoDir->clear();
    if (at == ldaVertices || at == ldaInner)
        cbDecoDir->addItems({QString::fromUtf8("előre (a következő pont felé)"),
                             QString::fromUtf8("visszafelé (az előző pont felé)")});
    else if (at == ldaSegEnds)
        cbDecoDir->addItems(
            {QString::fromUtf8("a szakasz felé (befelé)"), QString::fromUtf8("kifelé (a szakasztól el)")});
    else
        cbDecoDir->addItems(
            {QString::fromUtf8("előre (a vonal haladási irányában)"), QString::fromUtf8("visszafelé")});
    cbDecoDir->setCurrentIndex(back ? 1 : 0);
    FLoading = was;
}

void TLineTypeEditForm::LoadDeco() {
    const bool was = FLoading;
    FLoading = true;
    const TLtDeco* d = SelectedDeco();
    cbDecoAt->setCurrentIndex(d ? ItemOfDecoAt(d->at) : -1);
    rgDecoKind->SetItemIndex(d ? (d->isText ? 1 : 0) : -1);
    SetSymbolFieldSymbol(edDecoSym, d ? FindSymbol(FTemplate, d->id) : nullptr);
    edDecoText->setText(d ? QString::fromStdString(d->t) : QString());
    edDecoSize->setText(d ? QString::fromStdString(Num(d->size)) : QString());
    edDecoDX->setText(d ? QString::fromStdString(Num(d->dx)) : QString());
    edDecoDY->setText(d ? QString::fromStdString(Num(d->dy)) : QString());
    edDecoWidth->setText(d ? QString::fromStdString(Num(d->width)) : QString());
    chkDecoGap->setChecked(d && d->gap);
    FLoading = was;
    EnableDeco();
}

void TLineTypeEditForm::EnableDeco() {
    const TLtDeco* d = SelectedDeco();
    for (QWidget* w : std::initializer_list<QWidget*>{cbDecoAt, cbDecoDir, rgDecoKind, edDecoSize, edDecoDX,
                                                      edDecoDY, chkDecoGap})
        w->setEnabled(d != nullptr);
    edDecoSym->setEnabled(d && !d->isText);
    edDecoWidth->setEnabled(d && !d->isText);
    edDecoText->setEnabled(d && d->isText);
    lblDecoSize->setText(QString::fromUtf8(d && d->isText ? "Betűmagasság (mm):" : "Lépték:"));
    if (d)
        FillDecoDir(d->at, d->back);
    else {
        const bool was = FLoading;
        FLoading = true;
        cbDecoDir->clear();
        FLoading = was;
    }
}

void TLineTypeEditForm::DecoSelected() {
    LoadDeco();
}

void TLineTypeEditForm::DecoChanged(QObject* sender) {
    TLtDeco* d = SelectedDeco();
    if (FLoading || !d) return;
    std::string message;
    if (cbDecoAt->currentIndex() >= 0) d->at = DecoAtOfItem(cbDecoAt->currentIndex());
    if (cbDecoDir->currentIndex() >= 0) d->back = cbDecoDir->currentIndex() == 1;
    if (rgDecoKind->ItemIndex() >= 0) {
        const bool isText = rgDecoKind->ItemIndex() == 1;
        if (isText != d->isText) {
            d->isText = isText;
            d->size = isText ? 2 : 1;
            FLoading = true;
            edDecoSize->setText(QString::fromStdString(Num(d->size)));
            FLoading = false;
        }
    }
    if (d->isText)
        d->t = edDecoText->text().toStdString();
    else if (sender == edDecoSym || d->id.empty())
        d->id = SymbolFieldId(edDecoSym);
    double v = 0;
    if (!ReadNumField(edDecoSize, 1, v) || v <= 0)
        message = "Hibás lépték / betűmagasság.";
    else
        d->size = v;
    if (ReadNumField(edDecoDX, 0, v))
        d->dx = v;
    else
        message = "Hibás eltolás.";
    if (ReadNumField(edDecoDY, 0, v))
        d->dy = v;
    else
        message = "Hibás eltolás.";
    if (!ReadNumField(edDecoWidth, 0, v) || v < 0)
        message = "Hibás vonalvastagság.";
    else
        d->width = v;
    d->gap = chkDecoGap->isChecked();
    gDeco->item(gDeco->currentRow())->setText(QString::fromStdString(DecoCaption(FTemplate, *d)));
    EnableDeco();
    UpdateTextForm();
    if (!message.empty()) ShowMessage(message);
}

void TLineTypeEditForm::DecoAdd() {
    TLtDeco d;
    d.at = ldaVertices;
    d.size = 1;
    FLineType->Decos.push_back(d);
    gDeco->addItem(QString::fromStdString(DecoCaption(FTemplate, d)));
    gDeco->setCurrentRow(gDeco->count() - 1);
    UpdateTextForm();
}

void TLineTypeEditForm::DecoDel() {
    if (gDeco->currentRow() < 0) return;
    FillDeco(EraseAt(FLineType->Decos, gDeco->currentRow()));
    UpdateTextForm();
}

void TLineTypeEditForm::DecoUp() {
    FillDeco(SwapWith(FLineType->Decos, gDeco->currentRow(), -1));
    UpdateTextForm();
}

void TLineTypeEditForm::DecoDown() {
    FillDeco(SwapWith(FLineType->Decos, gDeco->currentRow(), 1));
    UpdateTextForm();
}

void TLineTypeEditForm::LoadPar() {
    const bool was = FLoading;
    FLoading = true;
    const double* p = SelectedPar();
    edParDist->setText(p ? QString::fromStdString(Num(*p)) : QString());
    edParDist->setEnabled(p != nullptr);
    FLoading = was;
}

void TLineTypeEditForm::ParSelected() {
    LoadPar();
}

void TLineTypeEditForm::ParChanged() {
    double* p = SelectedPar();
    if (FLoading || !p) return;
    double v = 0;
    if (!ReadNumField(edParDist, 0, v)) {
        ShowMessage("Hibás távolság.");
        return;
    }
    *p = v;
    gPar->item(gPar->currentRow())->setText(QString::fromStdString(ParallelCaption(v)));
    UpdateTextForm();
}

void TLineTypeEditForm::ParAdd() {
    double v = FLineType->Parallels.empty() ? 1.0 : -FLineType->Parallels.back();
    if (v == 0) v = 1;
    FLineType->Parallels.push_back(v);
    gPar->addItem(QString::fromStdString(ParallelCaption(v)));
    gPar->setCurrentRow(gPar->count() - 1);
    UpdateTextForm();
}

void TLineTypeEditForm::ParDel() {
    if (gPar->currentRow() < 0) return;
    FillPar(EraseAt(FLineType->Parallels, gPar->currentRow()));
    UpdateTextForm();
}

void TLineTypeEditForm::HeaderChanged() {
    if (FLoading) return;
    FLineType->id = Trim(edId->text().toStdString());
    FLineType->description = edDesc->text().toStdString();
    UpdateTextForm();
}

void TLineTypeEditForm::UpdateTextForm() {
    if (FLoading) return;
    edText->setText(QString::fromStdString(FormatLineTypeDef(*FLineType)));
    TLineType scratch;
    std::string message;
    StoreLineType(scratch, message);
    ShowMessage(message);
    pbPreview->update();
}

bool TLineTypeEditForm::StoreLineType(TLineType& target, std::string& message) const {
    message.clear();
    for (size_t i = 0; i < FLineType->Elems.size() && message.empty(); ++i) {
        const TLtElem& e = FLineType->Elems[i];
        if ((e.kind == ltDash || e.kind == ltGap) && e.l <= 0)
            message = fmt::format("A minta {}. elemének hossza pozitív szám legyen.", i + 1);
        else if (e.kind == ltSym && !FindSymbol(FTemplate, e.id))
            message = fmt::format("A minta {}. eleme: válasszon jelkulcsot.", i + 1);
    }
    for (size_t j = 0; j < FLineType->Decos.size() && message.empty(); ++j) {
        const TLtDeco& d = FLineType->Decos[j];
        if (!d.isText && !FindSymbol(FTemplate, d.id))
            message = fmt::format("Az elhelyezett elemek {}. sora: válasszon jelkulcsot.", j + 1);
    }
    for (size_t k = 0; k < FLineType->Parallels.size() && message.empty(); ++k)
        if (FLineType->Parallels[k] == 0)
            message = fmt::format("A párhuzamos vonalak {}. sora: a távolság nem lehet 0.", k + 1);
    if (!message.empty()) return false;
    target.Assign(*FLineType);
    target.id = Trim(edId->text().toStdString());
    target.description = edDesc->text().toStdString();
    return true;
}

void TLineTypeEditForm::PreviewPaint(QPainter& canvas) {
    DrawLineTypePreview(canvas, pbPreview->width(), pbPreview->height(), FTemplate, FLineType.get());
}

void TLineTypeEditForm::OkClick() {
    if (Trim(edId->text().toStdString()).empty()) {
        MessageDlg(this, "Az azonosító nem lehet üres.", mtError, mbOK);
        return;
    }
    TLineType scratch;
    std::string message;
    if (!StoreLineType(scratch, message)) {
        MessageDlg(this, message, mtError, mbOK);
        return;
    }
    done(QDialog::Accepted);
}

bool EditLineType(TTemplate* t, TLineType& lineType) {
    TLineTypeEditForm form;
    form.SetTemplate(t);
    form.LoadLineType(lineType);
    if (ExecModal(form) != mrOK) return false;
    std::string message;
    return form.StoreLineType(lineType, message);
}

void DrawLineTypePreview(QPainter& canvas, int width, int height, TTemplate* t, const TLineType* lineType) {
    canvas.fillRect(0, 0, width, height, Qt::white);
    if (!lineType || !t) return;
    TViewport vp;
    vp.ClientWidth = width;
    vp.ClientHeight = height;
    vp.Scale = 1000;
    vp.DerivedScale = false;
    vp.Zoom = 6.0;
    const double w = width / 6.0;
    const double h = height / 6.0;
    vp.Center = {w / 2, h / 2};
    // A scratch template with the line type under the preview's own name and the symbols it
    // uses: the caller's template is never touched, and none of its line types can stand in.
    TTemplate scratch;
    scratch.SetDefaults();
    scratch.refScale = t->refScale;
    scratch.mapScale = t->mapScale;
    auto lt = std::make_unique<TLineType>();
    lt->Assign(*lineType);
    lt->id = "előnézet";
    auto keep = [&](const std::string& key) {
        const TSymbol* s = FindSymbol(t, key);
        if (s && !scratch.SymbolById(s->id)) scratch.Symbols.push_back(s->Clone());
    };
    for (const TLtElem& e : lt->Elems)
        if (e.kind == ltSym) keep(e.id);
    for (const TLtDeco& d : lt->Decos)
        if (!d.isText) keep(d.id);
    const std::string name = lt->id;
    scratch.LineTypes.push_back(std::move(lt));
    TMapPainter painter(canvas, vp);
    painter.SetTemplate(&scratch);
    const TPtArray line = {{6, 0.25 * h}, {0.3 * w, 0.7 * h}, {0.65 * w, 0.7 * h}, {w - 6, 0.3 * h}};
    painter.DrawLine(line, false, name, 0, 0.25);
}
