/*
 * Collects the zone options and turns them into half widths, flags and a layer number that the
 * command can query. The caller fills the form with FillSelection and FillLayerCombo and then
 * calls RefreshState, since filling itself is muted by Filling. From then on each user change runs
 * RefreshState again, where OnPreview sets InputsValid and so decides on the OK button.
 * WidthSource selects which width editor is active and which one ValidateInputs checks.
 * StoreChoices writes the choices to the shared memory that the next form starts from.
 */
#include "construct/fStrip.h"

#include "model/uSymbolize.h"
#include "model/uText.h"
#include "platform/uDialogChoices.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uScrollBody.h"
#include "ui/uStringGrid.h"

#include <fmt/printf.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

TStripForm::TStripForm(QWidget* parent) : QDialog(parent) {
    setObjectName("StripForm");
    setWindowTitle("Övezet");
    // A reference into the shared choices. The widgets are filled from it before any signal is
    // connected, so the start values trigger no preview.
    const TStripChoices& c = DialogChoices().Strip;
    // The form scrolls on a small screen; the buttons stay below it.
    QVBoxLayout* outer = nullptr;
    // The call also sets outer, the layout around the scrolling part, which receives the button
    // row at the end.
    auto* layout = ScrollableColumn(this, outer);
    lblHead = Named(new QLabel("Vonalak:", this), "lblHead");
    QFont bold = lblHead->font();
    bold.setBold(true);
    lblHead->setFont(bold);
    lblHead->setWordWrap(true);
    layout->addWidget(lblHead);

    gbWidth = Named(new QGroupBox("Az övezet szélessége (vonalnál a két oldalán azonos; pontnál az átmérő; "
                                  "poligonnál a határtól)",
                                  this),
                    "gbWidth");
    auto* widths = new QGridLayout(gbWidth);
    rbSingle = Named(new QRadioButton("Egy érték mindegyikre (m):", gbWidth), "rbSingle");
    rbSingle->setChecked(true);
    edWidth = Named(new QLineEdit(Q(c.Width), gbWidth), "edWidth");
    widths->addWidget(rbSingle, 0, 0);
    widths->addWidget(edWidth, 0, 1);
    rbField = Named(new QRadioButton("Adatmezőből (objektumonként):", gbWidth), "rbField");
    rbField->setToolTip("Csak ha minden kijelölt objektum ugyanazon a rétegen van, és a réteghez adattábla "
                        "tartozik; az objektum övezetének szélessége a választott mező értéke");
    // Both alternative sources stay disabled until FillSelection knows the fields and layers;
    // WidthSource ignores a disabled button.
    rbField->setEnabled(false);
    cbField = Named(new QComboBox(gbWidth), "cbField");
    widths->addWidget(rbField, 1, 0);
    widths->addWidget(cbField, 1, 1);
    rbLayer = Named(new QRadioButton("Rétegenként:", gbWidth), "rbLayer");
    rbLayer->setToolTip("Csak ha a kijelölt objektumok több rétegen vannak; a táblázatban rétegenként adja "
                        "meg a szélességet (üres: a réteg objektumai kimaradnak)");
    rbLayer->setEnabled(false);
    sgLayers = Named(new TStringGridView(gbWidth), "sgLayers");
    sgLayers->Model()->Reset({"Réteg", "Szélesség (m)"}, {});
    // The layer names are fixed; only the width column can be typed into.
    sgLayers->Model()->SetColumnReadOnly(0, true);
    sgLayers->setMinimumHeight(90);
    widths->addWidget(rbLayer, 2, 0, Qt::AlignTop);
    widths->addWidget(sgLayers, 2, 1);
    layout->addWidget(gbWidth);

    rgKind = Named(new TRadioGroup("A megadott szélesség",
                                   {"A teljes övezet szélessége (a vonal, ill. a pont a közepén)",
                                    "Fél szélesség: a vonaltól (ponttól, poligonhatártól) mérve"},
                                   this),
                   "rgKind");
    rgKind->SetItemIndex(c.WidthKind);
    layout->addWidget(rgKind);
    rgCap = Named(new TRadioGroup("Vonalak lezárása a végeken",
                                  {"A végpontban", "Fél szélességgel túl", "Kerek"}, this),
                  "rgCap");
    rgCap->setToolTip(
        "Derékszögű lezárás a végpontban, vagy azon túl a sáv fél szélességével; kerek: félkör a "
        "végeken (a töréspontoknál az illesztés szerint)");
    rgCap->SetItemIndex(c.Cap);
    layout->addWidget(rgCap);
    rgJoin = Named(new TRadioGroup("Illesztés a töréspontoknál (poligon, kerek végű vonal)",
                                   {"Hegyes", "Kerek", "Szögletes"}, this),
                   "rgJoin");
    rgJoin->SetItemIndex(c.Join);
    layout->addWidget(rgJoin);

    auto* angle = new QHBoxLayout;
    lblAngle = Named(new QLabel("Levágás e törésszög alatt (fok):", this), "lblAngle");
    edAngle = Named(new QLineEdit(Q(c.CutAngle), this), "edAngle");
    edAngle->setToolTip("Vonalaknál (nem kerek véggel): ennél kisebb törésszögnél a külső oldalon levágás");
    angle->addWidget(lblAngle);
    angle->addWidget(edAngle);
    layout->addLayout(angle);
    chkInward = Named(new QCheckBox("Poligonoknál befelé (a határon belül)", this), "chkInward");
    chkInward->setChecked(c.Inward);
    layout->addWidget(chkInward);
    chkMerge =
        Named(new QCheckBox("Az egymást érő / átfedő övezetek egyesítése egy poligonná", this), "chkMerge");
    chkMerge->setChecked(c.Merge);
    layout->addWidget(chkMerge);
    auto* target = new QHBoxLayout;
    lblLayer = Named(new QLabel("Az övezet poligon rétege:", this), "lblLayer");
    cbLayer = Named(new QComboBox(this), "cbLayer");
    target->addWidget(lblLayer);
    target->addWidget(cbLayer, 1);
    layout->addLayout(target);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnCancel);
    btnOK = Named(new QPushButton("Létrehozás", this), "btnOK");
    btnOK->setDefault(true);
    buttons->addWidget(btnOK);
    outer->addLayout(buttons);

    // The clicked signal comes only from the user, so setChecked in FillSelection does not fire
    // it. Edits and combo boxes also signal changes made by code, which is why Filling is needed.
    for (QRadioButton* b : {rbSingle, rbField, rbLayer})
        connect(b, &QRadioButton::clicked, this, [this] { InputChange(); });
    for (TRadioGroup* g : {rgKind, rgCap, rgJoin})
        connect(g, &TRadioGroup::ItemIndexChanged, this, [this] { InputChange(); });
    for (QLineEdit* e : {edWidth, edAngle})
        connect(e, &QLineEdit::textChanged, this, [this] { InputChange(); });
    for (QCheckBox* b : {chkInward, chkMerge})
        connect(b, &QCheckBox::clicked, this, [this] { InputChange(); });
    for (QComboBox* b : {cbField, cbLayer})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { InputChange(); });
    connect(sgLayers->Model(), &QAbstractItemModel::dataChanged, this, [this] { InputChange(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // Accepts only while the last RefreshState has left the button enabled.
        if (btnOK->isEnabled()) accept();
    });
}

void TStripForm::FillSelection(const std::vector<TLayerListItem>& layers,
                               const std::vector<std::string>& fields) {
    Filling = true;
    const TStripChoices& c = DialogChoices().Strip;
    cbField->clear();
    for (const std::string& f : fields) cbField->addItem(Q(f));
    // The remembered field is looked up by name. If it is missing, a single offered field is
    // chosen automatically: remembered "A" with only "B" offered selects "B", but with "B" and "C"
    // nothing is selected and ValidateInputs asks for a field.
    int index = c.Field.empty() ? -1 : cbField->findText(Q(c.Field));
    if (index < 0 && fields.size() == 1) index = 0;
    cbField->setCurrentIndex(index);
    RowLayers.clear();
    std::vector<TGridCells> rows;
    for (const TLayerListItem& l : layers) {
        // Grows in step with rows, so index r means the same layer here and in the grid.
        // LayerWidth and StoreChoices rely on this.
        RowLayers.push_back(l.No);
        // Widths are remembered by layer number written as text; a layer not seen before gets an
        // empty cell.
        const auto it = c.LayerWidths.find(std::to_string(l.No));
        rows.push_back({l.Text, it != c.LayerWidths.end() ? it->second : std::string()});
    }
    sgLayers->Model()->Reset({"Réteg", "Szélesség (m)"}, std::move(rows));
    rbField->setEnabled(!fields.empty());
    // With one layer the table would only repeat the single value, so it needs at least two.
    rbLayer->setEnabled(layers.size() > 1);
    // Must follow the enabling above: the remembered source is restored only if this selection
    // allows it. Otherwise the currently checked button stays.
    if (c.WidthSource == 1 && rbField->isEnabled()) rbField->setChecked(true);
    if (c.WidthSource == 2 && rbLayer->isEnabled()) rbLayer->setChecked(true);
    Filling = false;
}

void TStripForm::FillLayerCombo(const std::vector<TLayerListItem>& layers, int32_t defaultLayer) {
    Filling = true;
    cbLayer->clear();
    for (const TLayerListItem& l : layers) cbLayer->addItem(Q(l.Text), l.No);
    // findData gives -1 for a default that is not listed, which leaves the combo box without a
    // selection and OK disabled.
    cbLayer->setCurrentIndex(cbLayer->findData(defaultLayer));
    if (const int remembered = cbLayer->findData(DialogChoices().Strip.Layer); remembered >= 0)
        cbLayer->setCurrentIndex(remembered);
    Filling = false;
}

void TStripForm::RefreshState() {
    const int32_t source = WidthSource();
    edWidth->setEnabled(source == 0);
    cbField->setEnabled(source == 1);
    sgLayers->setEnabled(source == 2);
    // Cleared before the callback, so a preview that returns without approving the input, or no
    // callback at all, keeps OK disabled.
    InputsValid = false;
    if (OnPreview) OnPreview(*this);
    const bool layer = SelectedLayer() >= 0;
    btnOK->setEnabled(InputsValid && layer);
    // Appended after the preview so that its text is not lost. The callback has to write lblInfo
    // anew on each run, or these hints would pile up.
    if (!layer) lblInfo->setText(lblInfo->text() + "\nVálasszon réteget az övezetnek.");
}

void TStripForm::InputChange() {
    // Without this test the preview would run in the middle of filling, with some lists still
    // empty.
    if (!Filling) RefreshState();
}

// Resets params first and then checks only the active width source, followed by the cut angle. On
// false, params may be partly filled and must not be used.
bool TStripForm::ValidateInputs(TStripParams& params, std::string& message) const {
    params = TStripParams();
    params.Beyond = rgCap->ItemIndex() == 1;
    message.clear();
    double value = 0;
    switch (WidthSource()) {
    case 0:
        // Written as a negated comparison so that a value that is not a number fails as well; the
        // angle test below does the same.
        if (!ParseDecimalComma(edWidth->text().toStdString(), value) || !(value > 0)) {
            message = "A szélesség pozitív szám (m).";
            return false;
        }
        // Both sides get the same half width. A typed 6 gives 3 and 3 as a full width, or 6 and 6
        // as a half width.
        params.LeftWidth = params.RightWidth = ApplyWidthKind(value);
        // The limit applies to the whole strip. A typed 0.0008 fails as a full width (2 × 0.0004)
        // but passes as a half width (2 × 0.0008 = 0.0016).
        if (2 * params.LeftWidth < 0.001) {
            message = "A sáv szélessége legalább 1 mm.";
            return false;
        }
        break;
    case 1:
        // Only the choice of a field is checked. The widths in params keep their defaults, because
        // each object brings its own value.
        if (SelectedField().empty()) {
            message = "Válassza ki a szélességet tartalmazó mezőt.";
            return false;
        }
        break;
    // Covers source 2, the only other value WidthSource returns. The widths stay out of params
    // here too and are fetched by layer through LayerWidth.
    default: {
        bool any = false;
        const TStringGridModel* m = sgLayers->Model();
        for (int r = 0; r < m->RowCount(); ++r) {
            const std::string text = Trim(m->Cell(r, 1));
            // An empty row is allowed and skips its layer, but one filled row must remain; any
            // filled row that is not a positive number stops the check.
            if (text.empty()) continue;
            if (!ParseDecimalComma(text, value) || !(value > 0)) {
                message = fmt::sprintf("A(z) „%s” réteg szélessége nem pozitív szám (m).", m->Cell(r, 0));
                return false;
            }
            any = true;
        }
        if (!any) {
            message = "Adjon meg legalább egy réteghez szélességet.";
            return false;
        }
    }
    }
    // Checked for every width source and line end. Zero is accepted, 180 is not.
    if (!ParseDecimalComma(edAngle->text().toStdString(), params.CutAngle) || !(params.CutAngle >= 0) ||
        !(params.CutAngle < 180)) {
        message = "A levágási szög 0 és 180 fok közötti szám.";
        return false;
    }
    return true;
}

int32_t TStripForm::WidthSource() const {
    // A checked but disabled button does not count, so a source that the selection no longer
    // allows falls back to the single value.
    if (rbField->isChecked() && rbField->isEnabled()) return 1;
    if (rbLayer->isChecked() && rbLayer->isEnabled()) return 2;
    return 0;
}

std::string TStripForm::SelectedField() const {
    return cbField->currentIndex() >= 0 ? cbField->currentText().toStdString() : std::string();
}

double TStripForm::ApplyWidthKind(double value) const {
    // Everything that leaves the form is a half width: 6 becomes 3 for the first item and stays 6
    // for the second.
    return rgKind->ItemIndex() == 0 ? value / 2 : value;
}

bool TStripForm::LayerWidth(int32_t layerNo, double& width) const {
    width = 0;
    for (size_t r = 0; r < RowLayers.size(); ++r) {
        // The first row with the number decides. A blank or bad cell there returns false with
        // width at 0, the same answer as for a layer that has no row.
        if (RowLayers[r] != layerNo) continue;
        double value = 0;
        if (!ParseDecimalComma(sgLayers->Model()->Cell(static_cast<int>(r), 1), value) || !(value > 0))
            return false;
        width = ApplyWidthKind(value);
        return true;
    }
    return false;
}

int32_t TStripForm::JoinIndex() const {
    // A group without a selection has a negative index, which is raised to the first join kind.
    return std::max(rgJoin->ItemIndex(), 0);
}

bool TStripForm::RoundCaps() const {
    // The third line end. The second one travels as Beyond in ValidateInputs, and the first is the
    // case where both are false.
    return rgCap->ItemIndex() == 2;
}

bool TStripForm::InwardChosen() const {
    // A tick on a disabled box does not count, so the option can be switched off by disabling the
    // box without losing the tick.
    return chkInward->isEnabled() && chkInward->isChecked();
}

bool TStripForm::MergeChosen() const {
    return chkMerge->isEnabled() && chkMerge->isChecked();
}

int32_t TStripForm::SelectedLayer() const {
    return cbLayer->currentIndex() >= 0 ? cbLayer->currentData().toInt() : -1;
}

// Saves raw texts and indexes without checking them, so call ValidateInputs first if only good
// values should be kept.
void TStripForm::StoreChoices() const {
    TStripChoices& c = DialogChoices().Strip;
    c.Width = edWidth->text().toStdString();
    c.WidthKind = rgKind->ItemIndex();
    // Stores the source in effect, so a field or layer choice that was disabled is remembered as
    // the single value.
    c.WidthSource = WidthSource();
    // The old name is kept when nothing is selected, so a selection without fields does not erase
    // it.
    if (!SelectedField().empty()) c.Field = SelectedField();
    // Only the layers of this selection are overwritten, an emptied cell included; widths of other
    // layers stay remembered.
    for (size_t r = 0; r < RowLayers.size(); ++r)
        c.LayerWidths[std::to_string(RowLayers[r])] = Trim(sgLayers->Model()->Cell(static_cast<int>(r), 1));
    c.Cap = rgCap->ItemIndex();
    c.CutAngle = edAngle->text().toStdString();
    // Stores the tick itself, not MergeChosen, so a box that is merely disabled keeps its setting
    // for next time. The inward option is treated the same way.
    c.Merge = chkMerge->isChecked();
    c.Join = rgJoin->ItemIndex();
    c.Inward = chkInward->isChecked();
    c.Layer = SelectedLayer();
}
