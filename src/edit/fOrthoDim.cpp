#include "edit/fOrthoDim.h"

#include "data/uTemplateCatalog.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uSymbolField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

bool LastDimsEnabled = false;

namespace {

constexpr const char* NoneText = "(nincs)";
constexpr const char* SymbolHint =
    "Választás kereső ablakban: kattintás, F4, ill. a kód / név begépelése; Delete: nincs";
// Offsets are map millimetres typed with three decimals: a smaller difference is no change.
constexpr double OffsetEpsilon = 1e-9;

// "(nincs)", the template's layers of geom and of any geometry, and the layer the settings hold
// whatever its geometry, so that confirming untouched stores what was there; that one selected.
void FillLayerBox(QComboBox* box, const TTemplate& t, TLayerGeom geom, int32_t held) {
    box->clear();
    box->addItem(NoneText, -1);
    for (const TLayerListItem& item : LayersOfGeometry(t, {geom, lgAny}, held))
        box->addItem(QString::fromStdString(item.Text), item.No);
    const int i = box->findData(held);
    box->setCurrentIndex(i < 0 ? 0 : i);
}

int32_t SelectedLayer(const QComboBox* box) {
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

// Trimmed, "," accepted; false (and 0) for anything but a number >= 0.
bool ReadLength(const QLineEdit* box, double& v) {
    std::string text = Trim(box->text().toStdString());
    for (char& c : text)
        if (c == ',') c = '.';
    if (TryStrToFloatInv(text, v) && std::isfinite(v) && v >= 0) return true;
    v = 0;
    return false;
}

} // namespace

TOrthoDimFrame::TOrthoDimFrame(QWidget* parent) : QWidget(parent) {
    setObjectName("OrthoDimFrame");
    auto* root = new QVBoxLayout(this);
    chkEnabled = new QCheckBox("Ortogonális méretezés készítése", this);
    chkEnabled->setObjectName("chkEnabled");
    root->addWidget(chkEnabled);
    lblNote = new QLabel(this);
    lblNote->setObjectName("lblNote");
    lblNote->setWordWrap(true);
    lblNote->hide();
    root->addWidget(lblNote);

    auto* grid = new QGridLayout();
    int row = 0;
    auto label = [&](const char* text, int r, int c) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        grid->addWidget(l, r, c);
        return l;
    };
    auto symbolBox = [&](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setToolTip(QString::fromUtf8(SymbolHint));
        return e;
    };
    auto combo = [&](const char* name) {
        auto* b = new QComboBox(this);
        b->setObjectName(name);
        return b;
    };
    label("Jelkulcs", row, 1);
    label("Réteg", row, 2);
    ++row;
    // Each row: its caption, an optional symbol box and a layer combo or a note.
    const struct {
        const char* caption;
        const char* symbolName;
        QLineEdit** symbol;
        const char* comboName;
        QComboBox** combo;
        const char* note;
    } rows[] = {
        {"Kezdőponti nyíl, jobbos:", "edArrowRight", &edArrowRight, "cbArrowLayer", &cbArrowLayer, nullptr},
        {"Kezdőponti nyíl, balos:", "edArrowLeft", &edArrowLeft, nullptr, nullptr,
         "(a jobbos / balos automatikus)"},
        {"Merőleges jel (talppont):", "edPerp", &edPerp, "cbPerpLayer", &cbPerpLayer, nullptr},
        {"Kihosszabbítás:", "edExt", &edExt, "cbExtLayer", &cbExtLayer, nullptr},
        {"Alapvonal (és kihosszabbítása):", nullptr, nullptr, "cbBaseLayer", &cbBaseLayer, nullptr},
        {"Vetítővonal (pont – talppont):", nullptr, nullptr, "cbLineLayer", &cbLineLayer, nullptr},
        {"Talppontok (technikai pontok, pontszám nélkül):", nullptr, nullptr, "cbFootLayer", &cbFootLayer,
         nullptr},
        {"Abszcissza feliratok:", nullptr, nullptr, "cbAbsLayer", &cbAbsLayer, nullptr},
        {"Ordináta feliratok:", nullptr, nullptr, "cbOrdLayer", &cbOrdLayer, nullptr},
    };
    for (const auto& r : rows) {
        label(r.caption, row, 0);
        if (r.symbol) {
            *r.symbol = symbolBox(r.symbolName);
            grid->addWidget(*r.symbol, row, 1);
        }
        if (r.combo) {
            *r.combo = combo(r.comboName);
            grid->addWidget(*r.combo, row, 2);
        } else {
            label(r.note, row, 2);
        }
        ++row;
    }
    label("Élesség (tizedesjegy):", row, 0);
    cbPrec = combo("cbPrec");
    cbPrec->addItems({"0", "1", "2", "3"});
    grid->addWidget(cbPrec, row++, 1);
    label("Eltolás (térképi mm):", row, 0);
    edOffset = new QLineEdit(this);
    edOffset->setObjectName("edOffset");
    grid->addWidget(edOffset, row, 1);
    label("az alapvonaltól / a vetítővonaltól", row++, 2);
    label("Túlfuttatás (térképi mm):", row, 0);
    edOverrun = new QLineEdit(this);
    edOverrun->setObjectName("edOverrun");
    grid->addWidget(edOverrun, row, 1);
    label("kihosszabbításkor a legtávolabbi talppont után", row++, 2);
    root->addLayout(grid);

    auto* bottom = new QHBoxLayout();
    btnDefaults = new QPushButton("Alapértékek", this);
    btnDefaults->setObjectName("btnDefaults");
    lblSaveNote = new QLabel("A beállítások a térkép sablonjába mentődnek.", this);
    lblSaveNote->setObjectName("lblSaveNote");
    bottom->addWidget(btnDefaults);
    bottom->addWidget(lblSaveNote, 1);
    root->addLayout(bottom);

    connect(chkEnabled, &QCheckBox::toggled, this, [this] { Changed(); });
    for (QLineEdit* e : {edArrowRight, edArrowLeft, edPerp, edExt, edOffset, edOverrun})
        connect(e, &QLineEdit::textChanged, this, [this] { Changed(); });
    for (QComboBox* b : {cbArrowLayer, cbPerpLayer, cbExtLayer, cbBaseLayer, cbLineLayer, cbFootLayer,
                         cbAbsLayer, cbOrdLayer, cbPrec})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    connect(btnDefaults, &QPushButton::clicked, this, [this] { DefaultsClick(); });

    Loading = true;
    chkEnabled->setChecked(LastDimsEnabled);
    UpdateEnabled();
    Loading = false;
}

void TOrthoDimFrame::AttachSymbolFields() {
    for (QLineEdit* e : {edArrowRight, edArrowLeft, edPerp, edExt})
        AttachSymbolField(e, Template, NoneText, false);
}

void TOrthoDimFrame::ShowDef(const TOrthoDimDef& d) {
    const bool was = Loading;
    Loading = true;
    SetSymbolFieldByCode(edArrowRight, d.arrowRight);
    SetSymbolFieldByCode(edArrowLeft, d.arrowLeft);
    SetSymbolFieldByCode(edPerp, d.perpSymbol);
    SetSymbolFieldByCode(edExt, d.extSymbol);
    const struct {
        QComboBox* box;
        TLayerGeom geom;
        int32_t layer;
    } lists[] = {{cbArrowLayer, lgSymbol, d.arrowLayer}, {cbPerpLayer, lgSymbol, d.perpLayer},
                 {cbExtLayer, lgSymbol, d.extLayer},     {cbBaseLayer, lgLine, d.baseLayer},
                 {cbLineLayer, lgLine, d.lineLayer},     {cbFootLayer, lgPoint, d.footLayer},
                 {cbAbsLayer, lgText, d.absLayer},       {cbOrdLayer, lgText, d.ordLayer}};
    for (const auto& l : lists) FillLayerBox(l.box, *Template, l.geom, l.layer);
    cbPrec->setCurrentIndex(d.prec >= 0 && d.prec <= 3 ? d.prec : 2);
    edOffset->setText(QString::fromStdString(FormatFloatInv(d.offset, 3)));
    edOverrun->setText(QString::fromStdString(FormatFloatInv(d.overrun, 3)));
    Loading = was;
}

void TOrthoDimFrame::LoadDef(TTemplate* t) {
    Template = t;
    Loading = true;
    if (t) {
        AttachSymbolFields();
        ShowDef(t->OrthoDim);
    }
    Loading = false;
    UpdateEnabled();
}

bool TOrthoDimFrame::ReadDef(TOrthoDimDef& def) const {
    def.arrowRight = SymbolFieldCode(edArrowRight);
    def.arrowLeft = SymbolFieldCode(edArrowLeft);
    def.perpSymbol = SymbolFieldCode(edPerp);
    def.extSymbol = SymbolFieldCode(edExt);
    def.arrowLayer = SelectedLayer(cbArrowLayer);
    def.perpLayer = SelectedLayer(cbPerpLayer);
    def.extLayer = SelectedLayer(cbExtLayer);
    def.baseLayer = SelectedLayer(cbBaseLayer);
    def.lineLayer = SelectedLayer(cbLineLayer);
    def.absLayer = SelectedLayer(cbAbsLayer);
    def.ordLayer = SelectedLayer(cbOrdLayer);
    def.footLayer = SelectedLayer(cbFootLayer);
    def.pointLayer = Template ? Template->OrthoDim.pointLayer : -1;
    def.prec = cbPrec->currentIndex() < 0 ? 2 : cbPrec->currentIndex();
    const bool offsetOk = ReadLength(edOffset, def.offset);
    const bool overrunOk = ReadLength(edOverrun, def.overrun);
    return offsetOk && overrunOk;
}

bool TOrthoDimFrame::StoreDef(TTemplate* t) {
    LastDimsEnabled = chkEnabled->isChecked();
    if (!t) return false;
    TOrthoDimDef d;
    if (!ReadDef(d)) return false;
    const TOrthoDimDef& o = t->OrthoDim;
    const bool changed =
        d.arrowRight != o.arrowRight || d.arrowLeft != o.arrowLeft || d.perpSymbol != o.perpSymbol ||
        d.extSymbol != o.extSymbol || d.arrowLayer != o.arrowLayer || d.perpLayer != o.perpLayer ||
        d.extLayer != o.extLayer || d.baseLayer != o.baseLayer || d.footLayer != o.footLayer ||
        d.lineLayer != o.lineLayer || d.absLayer != o.absLayer || d.ordLayer != o.ordLayer ||
        d.prec != o.prec || std::fabs(d.offset - o.offset) > OffsetEpsilon ||
        std::fabs(d.overrun - o.overrun) > OffsetEpsilon;
    if (changed) t->OrthoDim = d;
    return changed;
}

bool TOrthoDimFrame::WantsDims() const {
    return Available && Template && chkEnabled->isChecked();
}

void TOrthoDimFrame::SetAvailable(bool available, const std::string& note) {
    Available = available;
    lblNote->setText(QString::fromStdString(note));
    lblNote->setVisible(!available);
    UpdateEnabled();
}

void TOrthoDimFrame::UpdateEnabled() {
    chkEnabled->setEnabled(Available);
    const bool on = WantsDims();
    for (QWidget* w : std::initializer_list<QWidget*>{
             edArrowRight, edArrowLeft, edPerp, edExt, cbArrowLayer, cbPerpLayer, cbExtLayer, cbBaseLayer,
             cbLineLayer, cbFootLayer, cbAbsLayer, cbOrdLayer, cbPrec, edOffset, edOverrun, btnDefaults})
        w->setEnabled(on);
}

void TOrthoDimFrame::Changed() {
    if (Loading) return;
    UpdateEnabled();
    if (OnDefChange) OnDefChange();
}

void TOrthoDimFrame::DefaultsClick() {
    if (!Template) return;
    const std::string path = TemplatePathByName(Template->name);
    if (path.empty()) {
        MessageDlg(this, "Nincs „" + Template->name + "” nevű sablon: az alapértékek nem tölthetők be.",
                   mtInformation, mbOK);
        return;
    }
    TTemplate defaults;
    defaults.LoadFromFile(path);
    ShowDef(defaults.OrthoDim);
    if (OnDefChange) OnDefChange();
}

bool AskYesNo(const std::string& question) {
    return MessageDlg(nullptr, question, mtConfirmation, mbYes | mbNo) == mrYes;
}
