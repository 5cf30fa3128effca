/*
 * Turns a segment into a length label according to the dialog's controls, and carries those
 * settings from one use to the next. Setup fills the controls from DistLabelDefaults, input
 * handlers lead to Validate, MakeLabel writes a text from the current control state, and
 * SaveSettings copies the controls back. Setup has to come first, because it sets Map, fills the
 * lists and resolves FStyle, which MakeLabel compares with the check boxes. While Filling is set,
 * the change handlers return at once, so the form's own writes do not count as user input.
 */
#include "construct/fDistLabel.h"

#include "data/uTemplateCatalog.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "ui/uDesignedSize.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <fmt/printf.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>

namespace {
struct TAffix {
    const char* Prefix;
    const char* Suffix;
};
// The index is the row in cbAffix, so both must keep the same order. The combo has one more row,
// the custom one, whose index equals Affixes.size(), that is 7.
constexpr std::array<TAffix, 7> Affixes = {
    {{"", ""}, {"", "-"}, {"-", ""}, {"(", ")"}, {"[", "]"}, {"<", ">"}, {"{", "}"}}};
// Row 0 is automatic; rows 1 to 9 run left to right, from the bottom line to the top one.
// MakeLabel computes the alignment from the row number, so the order must not change.
const char* const AnchorItems[] = {"automatikus (+ eltolás: alul, − eltolás: felül középen)",
                                   "bal alsó",
                                   "közép alsó",
                                   "jobb alsó",
                                   "bal közép",
                                   "közép",
                                   "jobb közép",
                                   "bal felső",
                                   "közép felső",
                                   "jobb felső"};
} // namespace

// Returns a reference to the single instance, so what SaveSettings writes is seen by the next
// form's Setup.
TDistLabelDefaults& DistLabelDefaults() {
    static TDistLabelDefaults defaults;
    return defaults;
}

TDistLabelForm::TDistLabelForm(QWidget* parent) : QDialog(parent) {
    setObjectName("DistLabelForm");
    setWindowTitle("Távolság megírás");
    auto* layout = new QVBoxLayout(this);
    lblBase = Named(new QLabel("Alapvonal:", this), "lblBase");
    QFont bold = lblBase->font();
    bold.setBold(true);
    lblBase->setFont(bold);
    lblBase->setWordWrap(true);
    layout->addWidget(lblBase);
    rgScope =
        Named(new TRadioGroup("Megírás", {"Csak a kattintott szakasz", "Az objektum minden szakasza"}, this),
              "rgScope");
    layout->addWidget(rgScope);
    auto* form = new QFormLayout;
    cbPrec = Named(new QComboBox(this), "cbPrec");
    cbPrec->addItems({"0", "1", "2", "3"});
    form->addRow("Élesség (tizedesjegy):", cbPrec);
    edOffset = Named(new QLineEdit(this), "edOffset");
    form->addRow("Eltolás az alapvonaltól (m, + föl, − le):", edOffset);
    cbStyle = Named(new QComboBox(this), "cbStyle");
    cbStyle->setMaxVisibleItems(30);
    form->addRow("Felirat típusa (betűstílus):", cbStyle);
    cbLayer = Named(new QComboBox(this), "cbLayer");
    cbLayer->setMaxVisibleItems(30);
    form->addRow("Réteg:", cbLayer);
    layout->addLayout(form);
    gbFlags = Named(new QGroupBox("Jellemzők", this), "gbFlags");
    auto* flags = new QFormLayout(gbFlags);
    cbAnchor = Named(new QComboBox(gbFlags), "cbAnchor");
    cbAnchor->setMaxVisibleItems(12);
    for (const char* item : AnchorItems) cbAnchor->addItem(item);
    flags->addRow("Beillesztési pont:", cbAnchor);
    chkReadable =
        Named(new QCheckBox("Olvasható irányba fordítva (nem áll fejjel lefelé)", gbFlags), "chkReadable");
    flags->addRow(chkReadable);
    auto* styleRow = new QHBoxLayout;
    chkItalic = Named(new QCheckBox("Dőlt", gbFlags), "chkItalic");
    chkBold = Named(new QCheckBox("Félkövér", gbFlags), "chkBold");
    chkUnderline = Named(new QCheckBox("Aláhúzott", gbFlags), "chkUnderline");
    styleRow->addWidget(chkItalic);
    styleRow->addWidget(chkBold);
    styleRow->addWidget(chkUnderline);
    flags->addRow(styleRow);
    cbAffix = Named(new QComboBox(gbFlags), "cbAffix");
    cbAffix->setToolTip("Gyors választás: a távolság elé és mögé írt karakterek (Semmi: törlés)");
    cbAffix->addItems(
        {"Semmi", "123.45-", "-123.45", "(123.45)", "[123.45]", "<123.45>", "{123.45}", "Egyéni"});
    flags->addRow("Előtte, utána:", cbAffix);
    auto* affixRow = new QHBoxLayout;
    edPrefix = Named(new QLineEdit(gbFlags), "edPrefix");
    edPrefix->setToolTip("A távolság elé írt szöveg");
    lblAffixNum = Named(new QLabel(gbFlags), "lblAffixNum");
    edSuffix = Named(new QLineEdit(gbFlags), "edSuffix");
    edSuffix->setToolTip("A távolság mögé írt szöveg");
    affixRow->addWidget(edPrefix);
    affixRow->addWidget(lblAffixNum);
    affixRow->addWidget(edSuffix);
    flags->addRow(affixRow);
    layout->addWidget(gbFlags);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    btnOK = Named(new QPushButton("Létrehozás", this), "btnOK");
    btnOK->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (btnOK->isEnabled()) accept();
    });
    connect(rgScope, &TRadioGroup::ItemIndexChanged, this, [this] { InputChange(); });
    connect(cbPrec, &QComboBox::currentIndexChanged, this, [this] { InputChange(); });
    connect(edOffset, &QLineEdit::textChanged, this, [this] { InputChange(); });
    connect(cbAnchor, &QComboBox::currentIndexChanged, this, [this] { InputChange(); });
    for (QCheckBox* c : {chkReadable, chkItalic, chkBold, chkUnderline})
        connect(c, &QCheckBox::toggled, this, [this] { InputChange(); });
    // Layer and style share a handler because either one can change the resolved text style, and
    // with it the italic, bold and underline boxes.
    connect(cbStyle, &QComboBox::currentIndexChanged, this, [this] { StyleChange(); });
    connect(cbLayer, &QComboBox::currentIndexChanged, this, [this] { StyleChange(); });
    connect(cbAffix, &QComboBox::currentIndexChanged, this, [this] { AffixChange(); });
    // textEdited fires only for typing, unlike textChanged, so the texts that AffixChange writes
    // do not come back as a manual edit.
    connect(edPrefix, &QLineEdit::textEdited, this, [this] { AffixEdit(); });
    connect(edSuffix, &QLineEdit::textEdited, this, [this] { AffixEdit(); });
    SetDesignedSize(this, QSize(460, 0));
}

TDistLabelForm::~TDistLabelForm() = default;

// Filling stays set to the end, so nothing is validated halfway. This also means OkFlag and btnOK
// are not refreshed here; that takes a call to Validate afterwards.
void TDistLabelForm::Setup(TMapDoc& map, bool wholeObject) {
    Filling = true;
    Map = &map;
    if (!FStyle) FStyle = std::make_unique<TTextStyle>();
    const TDistLabelDefaults& d = DistLabelDefaults();
    rgScope->setEnabled(wholeObject);
    rgScope->SetItemIndex(d.WholeObject ? 1 : 0);
    cbPrec->setCurrentIndex(d.PrecIndex);
    edOffset->setText(Q(d.Offset));
    cbStyle->clear();
    cbStyle->addItem("(réteg szerint)");
    const TTemplate& t = *map.Template;
    for (const auto& s : t.TextStyles) cbStyle->addItem(Q(s->id));
    const int style = cbStyle->findText(Q(d.Style), Qt::MatchExactly);
    // An empty style, or one this map's template does not have, falls back to row 0, the layer's
    // own style.
    cbStyle->setCurrentIndex(d.Style.empty() || style < 0 ? 0 : style);
    cbLayer->clear();
    // Offers only layers that can hold text and are not locked. The layer number travels as item
    // data, which LayerNo reads back.
    for (const TLayerListItem& item : LayersOfGeometry(t, {lgText, lgAny}))
        if (const TLayerDef* l = t.LayerByNo(item.No); l && !l->locked)
            cbLayer->addItem(Q(item.Text), item.No);
    // Tries the remembered layer, then the map's active one, then the first in the list. With an
    // empty list the index stays -1, LayerNo gives -1 and Validate refuses the input.
    int layer = cbLayer->findData(d.Layer);
    if (layer < 0) layer = cbLayer->findData(map.ActiveLayer);
    if (layer < 0 && cbLayer->count() > 0) layer = 0;
    cbLayer->setCurrentIndex(layer);
    cbAnchor->setCurrentIndex(d.Anchor);
    chkReadable->setChecked(d.Readable);
    edPrefix->setText(Q(d.Prefix));
    edSuffix->setText(Q(d.Suffix));
    // Needs both affix texts in place, since it finds the preset by comparing them.
    SyncAffixPreset();
    RefreshAffixSamples();
    // Runs after layer and style are selected, because it resolves the style from them. Saved
    // flags then override the boxes but not FStyle, so MakeLabel can still see where they differ
    // from the style.
    TakeStyleFlags();
    if (d.FlagsSaved) {
        chkItalic->setChecked(d.Italic);
        chkBold->setChecked(d.Bold);
        chkUnderline->setChecked(d.Underline);
    }
    Filling = false;
}

void TDistLabelForm::SaveSettings() {
    TDistLabelDefaults& d = DistLabelDefaults();
    d.PrecIndex = PrecisionIndex();
    d.Offset = edOffset->text().toStdString();
    d.Style = StyleName();
    // With no layer to choose, the earlier remembered one is kept instead of being replaced by -1.
    if (LayerNo() >= 0) d.Layer = LayerNo();
    d.Anchor = std::max(0, cbAnchor->currentIndex());
    d.Readable = chkReadable->isChecked();
    d.Prefix = edPrefix->text().toStdString();
    d.Suffix = edSuffix->text().toStdString();
    // A disabled scope was not the user's choice, so the remembered one survives.
    if (rgScope->isEnabled()) d.WholeObject = rgScope->ItemIndex() == 1;
    d.Italic = chkItalic->isChecked();
    d.Bold = chkBold->isChecked();
    d.Underline = chkUnderline->isChecked();
    d.FlagsSaved = true;
}

// The row number is itself the number of decimals. Without a selected row it is 2, the same as the
// initial default.
int32_t TDistLabelForm::PrecisionIndex() const {
    return cbPrec->currentIndex() < 0 ? 2 : cbPrec->currentIndex();
}

bool TDistLabelForm::ParseOffset(double& value) const {
    const std::string text = Trim(edOffset->text().toStdString());
    if (text.empty()) {
        value = 0;
        return true;
    }
    return TryStrToFloatInv(text, value);
}

int32_t TDistLabelForm::LayerNo() const {
    return cbLayer->currentIndex() < 0 ? -1 : cbLayer->currentData().toInt();
}

std::string TDistLabelForm::StyleName() const {
    return cbStyle->currentIndex() <= 0 ? std::string() : cbStyle->currentText().toStdString();
}

// Setup may select the second row even when the group is disabled, so the enabled state has to be
// checked too.
bool TDistLabelForm::WholeObject() const {
    return rgScope->isEnabled() && rgScope->ItemIndex() == 1;
}

// With 2 decimals, "(" before and ")" after, a length of 12.5 becomes "(12.50)".
std::string TDistLabelForm::AffixedLength(double length) const {
    return edPrefix->text().toStdString() + FormatFixedInv(length, PrecisionIndex()) +
           edSuffix->text().toStdString();
}

// Reads everything from the controls, so it works on a form that was never shown. It does not
// check the layer: with none selected, text.Layer becomes -1.
void TDistLabelForm::MakeLabel(TTextEnt& text, TPt a, TPt b) const {
    double offset = 0;
    // Text that is not a number counts as 0 here; in the dialog Validate has already refused it.
    if (!ParseOffset(offset)) offset = 0;
    TPt pos;
    double angle = 0;
    SegmentLabelPose(a, b, offset, chkReadable->isChecked(), pos, angle);
    text.Layer = LayerNo();
    text.Style = StyleName();
    text.X = pos.X;
    text.Y = pos.Y;
    text.Angle = angle;
    text.Text = AffixedLength(PtDist(a, b));
    const int k = std::max(0, cbAnchor->currentIndex());
    if (k >= 1) {
        // Splits the row number into column and line: row 6, right middle, gives 5 % 3 = 2 and 5 /
        // 3 = 1; row 8, top centre, gives 1 and 2.
        text.HAlign = (k - 1) % 3;
        text.VAlign = (k - 1) / 3;
    } else {
        // Automatic anchoring centres the text along the segment. A negative offset anchors it by
        // its top, so it hangs below the line; zero or a positive one anchors it by its bottom, so
        // it stands above.
        text.HAlign = 1;
        text.VAlign = offset < 0 ? 2 : 0;
    }
    text.Just = text.HAlign;
    // Resets the format first, so a text passed in with its own format does not keep it when the
    // boxes agree with the style.
    text.TextFormat = TTextFormat();
    // The text gets its own format only if at least one box differs from the resolved style;
    // otherwise it keeps following the style. Font, height and strikeout are copied from the
    // style, so just the three flags can deviate.
    if (FStyle && (chkItalic->isChecked() != FStyle->italic || chkBold->isChecked() != FStyle->bold ||
                   chkUnderline->isChecked() != FStyle->underline)) {
        text.TextFormat.Own = true;
        text.TextFormat.Font = FStyle->font;
        text.TextFormat.Height = FStyle->height;
        text.TextFormat.Italic = chkItalic->isChecked();
        text.TextFormat.Bold = chkBold->isChecked();
        text.TextFormat.Underline = chkUnderline->isChecked();
        text.TextFormat.StrikeOut = FStyle->strikeout;
    }
}

void TDistLabelForm::Validate() {
    if (Filling) return;
    RefreshAffixSamples();
    // Starts from false, so only settings-only mode or OnChange can enable the button. OnChange
    // runs only once the offset and the layer are valid, and may rely on both.
    OkFlag = false;
    double offset = 0;
    if (!ParseOffset(offset)) {
        lblInfo->setText("Hibás eltolás (méter, + föl, − le).");
    } else if (LayerNo() < 0) {
        lblInfo->setText("Válasszon réteget a feliratoknak.");
    } else if (SettingsOnly) {
        OkFlag = true;
        lblInfo->clear();
    } else if (OnChange) {
        OnChange(*this);
    }
    if (SettingsOnly) btnOK->setText("OK");
    btnOK->setEnabled(OkFlag);
}

void TDistLabelForm::InputChange() {
    if (!Filling) Validate();
}

// Reloads the three flag boxes from the newly resolved style, which discards ticks the user set by
// hand for the previous one.
void TDistLabelForm::StyleChange() {
    if (Filling) return;
    TakeStyleFlags();
    Validate();
}

void TDistLabelForm::AffixChange() {
    if (Filling) return;
    const int i = cbAffix->currentIndex();
    // Rows 0 to 6 overwrite both texts, and row 0 empties them. The custom row leaves them as they
    // are and just moves the cursor to the prefix.
    if (i >= 0 && i < static_cast<int>(Affixes.size())) {
        Filling = true;
        edPrefix->setText(Affixes[static_cast<size_t>(i)].Prefix);
        edSuffix->setText(Affixes[static_cast<size_t>(i)].Suffix);
        Filling = false;
    } else if (edPrefix->isEnabled()) {
        edPrefix->setFocus();
    }
    Validate();
}

void TDistLabelForm::AffixEdit() {
    if (Filling) return;
    SyncAffixPreset();
    Validate();
}

// Selects the row whose pair equals both texts exactly: "(" and ")" give row 3, while "(" with an
// empty suffix gives the custom row 7.
void TDistLabelForm::SyncAffixPreset() {
    const std::string prefix = edPrefix->text().toStdString(), suffix = edSuffix->text().toStdString();
    int preset = static_cast<int>(Affixes.size());
    for (size_t i = 0; i < Affixes.size(); ++i)
        if (prefix == Affixes[i].Prefix && suffix == Affixes[i].Suffix) {
            preset = static_cast<int>(i);
            break;
        }
    // Without the block, AffixChange would run and could move the focus to the prefix while the
    // user is typing the suffix.
    const QSignalBlocker block(cbAffix);
    cbAffix->setCurrentIndex(preset);
}

// Uses the measured BaseLength when there is one. Otherwise 123.456 serves as the sample, so with
// 1 decimal row 3 reads "(123.5)".
void TDistLabelForm::RefreshAffixSamples() {
    const std::string sample = FormatFixedInv(BaseLength > 0 ? BaseLength : 123.456, PrecisionIndex());
    // The label is written last and together with the rows, so an equal label means the rows are
    // up to date as well.
    if (lblAffixNum->text().toStdString() == sample) return;
    const QSignalBlocker block(cbAffix);
    // Starts at 1 because row 0 has no sample in its text; the custom row lies beyond the loop.
    for (size_t i = 1; i < Affixes.size(); ++i)
        cbAffix->setItemText(static_cast<int>(i),
                             Q(std::string(Affixes[i].Prefix) + sample + Affixes[i].Suffix));
    lblAffixNum->setText(Q(sample));
}

// Lets the map resolve the style through a temporary text that has the chosen layer and style
// name. The result stays in FStyle as the base that MakeLabel compares with.
void TDistLabelForm::TakeStyleFlags() {
    if (!Map || !FStyle) return;
    TTextEnt probe;
    probe.Layer = LayerNo();
    probe.Style = StyleName();
    Map->ApplyLayerDefaults(&probe);
    *FStyle = TTextStyle();
    Map->EffectiveTextStyle(&probe, *FStyle);
    // Setup calls this with Filling already set, StyleChange without it. Restoring the earlier
    // value keeps Setup's guard alive until Setup itself ends it.
    const bool wasFilling = Filling;
    Filling = true;
    chkItalic->setChecked(FStyle->italic);
    chkBold->setChecked(FStyle->bold);
    chkUnderline->setChecked(FStyle->underline);
    Filling = wasFilling;
}
