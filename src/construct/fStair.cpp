/*
 * Puts the stair parameters into widgets and gets them back out in three forms: the run-wide
 * memory, the key=value settings and a checked TStairInput. The constructor starts from the
 * memory; FillLayers must run before LoadOptions, because stored layer numbers can only be
 * selected in lists that are already filled. User edits go through InputChange to UpdateControls,
 * which calls FOnInputChange and then sets the OK button from FCanAccept. FLoading mutes that path
 * while code fills the widgets, so the caller has to run UpdateControls itself after loading.
 */
#include "construct/fStair.h"
#include "construct/fPolyOrtho.h" // MakeHeadLabel

#include "model/uText.h"
#include "ui/uDesignedSize.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Selects the last entry carrying the layer number; leaves the list alone when none does.
void SelectLayerNo(QComboBox* box, int32_t no) {
    // The backward scan makes the last of several entries with the same number win.
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i).toInt() == no) {
            // Emits currentIndexChanged when the index moves, so the callers raise FLoading first.
            box->setCurrentIndex(i);
            return;
        }
}

// An empty list and a cleared selection both give -1. Without the index test, the missing item
// data would turn into layer 0.
int32_t LayerOf(const QComboBox* box) {
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

// A layer value of the settings: "-" for none, else a layer number; false for anything else.
bool ReadLayerValue(const std::string& value, bool& none, int32_t& no) {
    // The "-" is tested before the number, and in that case no is left untouched: "-" gives none =
    // true, "7" gives none = false and no = 7.
    none = value == "-";
    return none || TryStrToInt(value, no);
}

} // namespace

// The static is built on the first call and shared by all later forms. It is returned by
// reference, so what RememberValues writes is what the next constructor reads.
TStairDialogMemory& StairDialogMemory() {
    static TStairDialogMemory m;
    return m;
}

TStairForm::TStairForm(QWidget* parent) : QDialog(parent) {
    setObjectName("StairForm");
    setWindowTitle("Lépcső");
    auto* layout = new QVBoxLayout(this);
    lblHead = MakeHeadLabel(this);
    layout->addWidget(lblHead);
    auto* grid = new QGridLayout;
    lblSteps = Named(new QLabel("Fokok száma:", this), "lblSteps");
    edSteps = Named(new QLineEdit(this), "edSteps");
    grid->addWidget(lblSteps, 0, 0);
    grid->addWidget(edSteps, 0, 1);
    lblWidth = Named(new QLabel("Karszélesség (m):", this), "lblWidth");
    edWidth = Named(new QLineEdit(this), "edWidth");
    edWidth->setToolTip("A lépcsőkar szélessége: a járóvonal ennek felénél halad a faltól");
    chkAutoWidth = Named(new QCheckBox("a kezdő élből", this), "chkAutoWidth");
    grid->addWidget(lblWidth, 1, 0);
    grid->addWidget(edWidth, 1, 1);
    grid->addWidget(chkAutoWidth, 1, 2);
    layout->addLayout(grid);
    rgTurn = Named(new TRadioGroup("Forduló", {"kiegyenlítő fokok (legyező)", "pihenő (fok nélkül)"}, this),
                   "rgTurn");
    rgDir = Named(new TRadioGroup("Csigalépcső: az emelkedés iránya",
                                  {"az óramutatóval ellentétesen", "az óramutató járásával"}, this),
                  "rgDir");
    layout->addWidget(rgTurn);
    layout->addWidget(rgDir);
    auto* layers = new QGridLayout;
    lblLayer = Named(new QLabel("A fokvonalak rétege:", this), "lblLayer");
    cbLayer = Named(new QComboBox(this), "cbLayer");
    cbLayer->setToolTip(
        "Látható lépcső: Szintáthidaló; a szint fölötti / alatti, takart lépcső: Szintáthidaló (takart)");
    chkWalk = Named(new QCheckBox("Járóvonal a rétegre:", this), "chkWalk");
    cbWalkLayer = Named(new QComboBox(this), "cbWalkLayer");
    cbWalkLayer->setToolTip("A járóvonal (kezdőkör, a végén emelkedési nyíl: a réteg vonaltípusa szerint)");
    chkCut = Named(new QCheckBox("Metszősík (a járóvonal fele) fölött:", this), "chkCut");
    cbCutLayer = Named(new QComboBox(this), "cbCutLayer");
    cbCutLayer->setToolTip("A szint metszősíkja a járóvonal felénél: a fölötte lévő fokvonalak a takart "
                           "rétegre kerülnek");
    layers->addWidget(lblLayer, 0, 0);
    layers->addWidget(cbLayer, 0, 1);
    layers->addWidget(chkWalk, 1, 0);
    layers->addWidget(cbWalkLayer, 1, 1);
    layers->addWidget(chkCut, 2, 0);
    layers->addWidget(cbCutLayer, 2, 1);
    layout->addLayout(layers);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);
    auto* buttons = new QHBoxLayout;
    btnEdges = Named(new QPushButton("Kezdő / záró él újra", this), "btnEdges");
    btnEdges->setToolTip("A kezdő és a záró él újra kijelölése a térképen (kattintással)");
    btnOK = Named(new QPushButton("OK", this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    buttons->addWidget(btnEdges);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    SetDesignedSize(this, QSize(480, 470));

    // FormCreate
    FLoading = true;
    // The remembered texts go in unchecked, just as they were typed; ReadInput judges them later.
    // The signals are connected only after this block, so restoring the values does not start a
    // recalculation.
    const TStairDialogMemory& m = StairDialogMemory();
    edSteps->setText(Q(m.Steps));
    edWidth->setText(Q(m.Width));
    chkAutoWidth->setChecked(m.AutoWidth);
    rgTurn->SetItemIndex(m.Turn);
    rgDir->SetItemIndex(m.Dir);
    chkWalk->setChecked(m.Walk);
    chkCut->setChecked(m.Cut);
    FLoading = false;

    for (QLineEdit* e : {edSteps, edWidth})
        connect(e, &QLineEdit::textChanged, this, [this] { InputChange(); });
    connect(chkAutoWidth, &QCheckBox::toggled, this, [this] { AutoWidthChange(); });
    for (TRadioGroup* g : {rgTurn, rgDir})
        connect(g, &TRadioGroup::ItemIndexChanged, this, [this] { InputChange(); });
    for (QComboBox* c : {cbLayer, cbWalkLayer, cbCutLayer})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { InputChange(); });
    for (QCheckBox* c : {chkWalk, chkCut}) connect(c, &QCheckBox::toggled, this, [this] { InputChange(); });
    // Ends the dialog with a result that differs from both accept and reject. RememberValues is
    // not called here, so a caller that wants to keep the typed values must do it.
    connect(btnEdges, &QPushButton::clicked, this, [this] { done(mrStairEdgesAgain); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // FCanAccept starts as false, so a click does nothing until the change callback has
        // approved the input.
        if (FCanAccept) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TStairForm::FillLayers(const std::vector<TLayerListItem>& layers, int32_t stepDefault,
                            int32_t walkDefault, int32_t cutDefault) {
    // The former value is restored instead of a plain false, so a call made inside another load
    // does not unmute the handlers too early.
    const bool was = FLoading;
    FLoading = true;
    for (QComboBox* box : {cbLayer, cbWalkLayer, cbCutLayer}) {
        box->clear();
        for (const TLayerListItem& l : layers) box->addItem(Q(l.Text), l.No);
        // A combo box selects its first item by itself when items are added to an empty list.
        // Clearing that keeps a default missing from the list from silently becoming the first
        // layer.
        box->setCurrentIndex(-1);
    }
    SelectLayerNo(cbLayer, stepDefault);
    // Runs after the default, so a remembered layer replaces it only when listed. With default 5
    // and remembered 9, a list without 9 stays on 5.
    if (const int32_t remembered = StairDialogMemory().StepLayer; remembered >= 0)
        SelectLayerNo(cbLayer, remembered);
    SelectLayerNo(cbWalkLayer, walkDefault);
    SelectLayerNo(cbCutLayer, cutDefault);
    // An optional line without a layer to go to is switched off, so its box never stays ticked
    // over an empty choice after filling.
    if (cbWalkLayer->currentIndex() < 0) chkWalk->setChecked(false);
    if (cbCutLayer->currentIndex() < 0) chkCut->setChecked(false);
    FLoading = was;
}

// Applies the pairs in their order. Keys that are absent or unknown leave the widgets as they are,
// so the remembered values and layer defaults show through.
void TStairForm::LoadOptions(const TStairOptions& options) {
    const bool was = FLoading;
    FLoading = true;
    for (const auto& [key, raw] : options) {
        const std::string value = Trim(raw);
        int32_t no = 0;
        bool none = false;
        if (key == "FOK") {
            if (!value.empty()) edSteps->setText(Q(value));
        } else if (key == "SZEL") {
            // An empty width is how SaveOptions records the automatic one. "1.2" unticks the box
            // and fills the edit; a text that is no number unticks it but keeps the old edit text.
            chkAutoWidth->setChecked(value.empty());
            if (double w = 0; TryStrToFloatInv(value, w)) edWidth->setText(Q(value));
        } else if (key == "FORDULO") {
            // Any other non-empty text selects the first item, so only the exact word "pihenő"
            // gives the landing.
            if (!value.empty()) rgTurn->SetItemIndex(value == "pihenő" ? 1 : 0);
        } else if (key == "IRANY") {
            if (!value.empty()) rgDir->SetItemIndex(value == "cw" ? 1 : 0);
        } else if (key == "RETEG") {
            if (!value.empty() && TryStrToInt(value, no)) SelectLayerNo(cbLayer, no);
        } else if (key == "JARO" || key == "METSZES") {
            QCheckBox* box = key == "JARO" ? chkWalk : chkCut;
            // Three outcomes here: empty changes nothing, an unreadable text ticks the box but
            // keeps the layer already selected, and "-" or a number goes on below.
            if (value.empty() || !ReadLayerValue(value, none, no)) {
                if (!value.empty()) box->setChecked(true);
                continue;
            }
            // "-" unticks the box and keeps the list selection; "7" ticks it and selects layer 7
            // if listed.
            box->setChecked(!none);
            if (!none) SelectLayerNo(key == "JARO" ? cbWalkLayer : cbCutLayer, no);
        }
    }
    FLoading = was;
}

void TStairForm::SaveOptions(TStairOptions& options) const {
    options.clear();
    if (std::string steps = Trim(edSteps->text().toStdString()); !steps.empty())
        options.emplace_back("FOK", steps);
    // Written even when empty, since the empty value itself means automatic width to LoadOptions.
    options.emplace_back("SZEL",
                         chkAutoWidth->isChecked() ? std::string() : Trim(edWidth->text().toStdString()));
    options.emplace_back("FORDULO", rgTurn->ItemIndex() == 1 ? "pihenő" : "kiegyenlítő");
    options.emplace_back("IRANY", rgDir->ItemIndex() == 1 ? "cw" : "ccw");
    if (StepLayer() >= 0) options.emplace_back("RETEG", std::to_string(StepLayer()));
    // WalkLayer is -1 both for an unticked box and for a ticked one without a layer. Both are
    // saved as "-", so loading them back unticks the box.
    options.emplace_back("JARO", WalkLayer() >= 0 ? std::to_string(WalkLayer()) : "-");
    options.emplace_back("METSZES", CutLayer() >= 0 ? std::to_string(CutLayer()) : "-");
}

// Checks run in the order steps, width, layer, and the first failure sets the message. The input
// is filled before the layer check, so it may already be changed when that last check returns
// false.
bool TStairForm::ReadInput(TStairInput& input, std::string& message) const {
    message.clear();
    int32_t steps = 0;
    if (!TryStrToInt(Trim(edSteps->text().toStdString()), steps) || steps < 1 || steps > 200) {
        message = "A fokok száma 1 és 200 közötti egész szám.";
        return false;
    }
    // A spiral stair or a ticked box takes the width from the edge. The edit is then not parsed at
    // all, so leftover text in it cannot block the input.
    const bool fromEdge = FSpiral || chkAutoWidth->isChecked();
    double width = 0;
    if (!fromEdge &&
        (!TryStrToFloatInv(Trim(edWidth->text().toStdString()), width) || width < 0.2 || width > 10)) {
        message = "A karszélesség 0,2 és 10 m közötti szám.";
        return false;
    }
    input.Steps = steps;
    // Zero tells the receiver that no width was typed; a typed one is at least 0.2, so the two
    // cannot be confused.
    input.Width = fromEdge ? 0 : width;
    input.Turn = rgTurn->ItemIndex() == 1 ? 1 : 0;
    input.CounterClockwise = rgDir->ItemIndex() != 1;
    if (StepLayer() < 0) {
        message = "Válasszon réteget a fokvonalaknak.";
        return false;
    }
    return true;
}

int32_t TStairForm::StepLayer() const {
    return LayerOf(cbLayer);
}

int32_t TStairForm::WalkLayer() const {
    return chkWalk->isChecked() ? LayerOf(cbWalkLayer) : -1;
}

int32_t TStairForm::CutLayer() const {
    return chkCut->isChecked() ? LayerOf(cbCutLayer) : -1;
}

// The value is always stored, but the edit is overwritten only if the box is ticked or the edit is
// empty. A width typed by the user therefore survives.
void TStairForm::SetAutoWidth(double value) {
    FAutoWidth = value;
    if (!chkAutoWidth->isChecked() && !edWidth->text().isEmpty()) return;
    // Muting textChanged lets the change callback call this method without starting itself again.
    const bool was = FLoading;
    FLoading = true;
    edWidth->setText(Q(FormatFloatInv(value, 3)));
    FLoading = was;
}

void TStairForm::RememberValues() const {
    TStairDialogMemory& m = StairDialogMemory();
    m.Steps = edSteps->text().toStdString();
    m.Width = edWidth->text().toStdString();
    m.AutoWidth = chkAutoWidth->isChecked();
    m.Turn = rgTurn->ItemIndex();
    m.Dir = rgDir->ItemIndex();
    // Only the step layer is remembered. The walking and cut layers start from the defaults passed
    // to FillLayers, and a stored -1 is skipped there.
    m.StepLayer = StepLayer();
    m.Walk = chkWalk->isChecked();
    m.Cut = chkCut->isChecked();
}

void TStairForm::UpdateControls() {
    // A spiral stair uses only the direction, the other kinds only the turn and the width; the
    // opposite controls are greyed but keep their values.
    rgTurn->setEnabled(!FSpiral);
    chkAutoWidth->setEnabled(!FSpiral);
    lblWidth->setEnabled(!FSpiral);
    rgDir->setEnabled(FSpiral);
    edWidth->setEnabled(!FSpiral && !chkAutoWidth->isChecked());
    cbWalkLayer->setEnabled(chkWalk->isChecked());
    cbCutLayer->setEnabled(chkCut->isChecked());
    // Must come before the OK button is set, because the callback is where FCanAccept gets its new
    // value.
    if (FOnInputChange) FOnInputChange(*this);
    btnOK->setEnabled(FCanAccept);
}

void TStairForm::InputChange() {
    if (!FLoading) UpdateControls();
}

void TStairForm::AutoWidthChange() {
    if (FLoading) return;
    edWidth->setEnabled(!FSpiral && !chkAutoWidth->isChecked());
    // Ticking the box brings back the last computed width. With FAutoWidth at 1.2 the edit is
    // refilled silently, so the InputChange below causes a single recalculation; at 0 nothing has
    // been computed yet and the text stays.
    if (chkAutoWidth->isChecked() && FAutoWidth > 0) SetAutoWidth(FAutoWidth);
    InputChange();
}
