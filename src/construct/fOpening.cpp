/*
 * Runs the window that places a door, window or roof window on a wall face. A face comes in
 * through SetWallFace, its distance is typed or follows the mouse through SlideTo, and changes of
 * the values end in UpdateInfo, which asks ComputeCorners for the outline, shows the result or the
 * error and calls OnPreview. Handlers stay quiet while Updating is set, so code may write into the
 * boxes without starting another round. Setup must run first, since UpdateInfo does nothing
 * without a document. SaveState keeps the choices in a static store for the next window.
 */
#include "construct/fOpening.h"
#include "construct/fPolyOrtho.h" // MakeHeadLabel

#include "model/uMapDoc.h"
#include "model/uPointCodes.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uQtText.h"
#include "ui/uWindowPos.h"

#include <fmt/printf.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The distance is measured to the opening's centre at this index of cbRef, else to its near edge.
constexpr int CentreRef = 1;
// Mouse positions snap to this step along the face.
constexpr double SlideStep = 0.05;

// False when the trimmed text is not a number; callers use v only after true.
bool ReadNumber(const QLineEdit* box, double& v) {
    return TryStrToFloatInv(Trim(box->text().toStdString()), v);
}

// The value of an edit box, or fallback when it does not read.
double NumberOr(const QLineEdit* box, double fallback) {
    double v = 0;
    return ReadNumber(box, v) ? v : fallback;
}

// Only the mark is trimmed and lowered, so what has to be given in lower case.
bool SameMark(const std::string& mark, const char* what) {
    return LowerAscii(Trim(mark)) == what;
}

} // namespace

// Outlives the form, which Qt deletes on close: SaveState writes here and the next Setup reads it.
TOpeningDialogMemory& OpeningDialogMemory() {
    static TOpeningDialogMemory m;
    return m;
}

TOpeningForm::TOpeningForm(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("OpeningForm");
    setWindowTitle("Nyílászáró");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    lblHead = MakeHeadLabel(this);
    layout->addWidget(lblHead);
    auto* grid = new QGridLayout;
    int row = 0;
    // Both lambdas share row by reference and advance it, so the order of the calls is the order
    // on screen.
    auto addRow = [&](QLabel* label, QWidget* box) {
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row++, 1);
    };
    auto addWide = [&](QWidget* w) { grid->addWidget(w, row++, 0, 1, 2); };
    lblType = Named(new QLabel("Réteg:", this), "lblType");
    cbType = Named(new QComboBox(this), "cbType");
    addRow(lblType, cbType);
    lblKind = Named(new QLabel("Típus:", this), "lblKind");
    cbKind = Named(new QComboBox(this), "cbKind");
    cbKind->setToolTip("A nyílászáró típusa (a réteg adattáblájának TIPUS mezője, kódlistából): a jelölése "
                       "ebből; utólag az attribútumpanelen módosítható. Oldalt nyíló: a falnál állva, a "
                       "helyiség felé nézve balra / jobbra");
    addRow(lblKind, cbKind);
    lblRef = Named(new QLabel("A távolság:", this), "lblRef");
    cbRef = Named(new QComboBox(this), "cbRef");
    cbRef->addItems({"a sarokból a nyílás széléig", "a sarokból a nyílás közepéig"});
    addRow(lblRef, cbRef);
    lblDist = Named(new QLabel("Távolság (m):", this), "lblDist");
    edDist = Named(new QLineEdit(this), "edDist");
    addRow(lblDist, edDist);
    chkCenter = Named(new QCheckBox("A falsík közepére", this), "chkCenter");
    addWide(chkCenter);
    chkSlide =
        Named(new QCheckBox("Pozíció egérrel a falsíkon (5 cm-es lépésköz), elhelyezés kattintással", this),
              "chkSlide");
    addWide(chkSlide);
    chkNext = Named(new QCheckBox("Következő ugyanazon a falsíkon: a távolság az előző nyílás végétől", this),
                    "chkNext");
    chkNext->setToolTip("Elhelyezés után a falsík rögzítve marad, a következő nyílás távolsága az előző "
                        "nyílás végétől számít (Esc: a falsík elengedése)");
    addWide(chkNext);
    lblWidth = Named(new QLabel("Szélesség (m):", this), "lblWidth");
    edWidth = Named(new QLineEdit(this), "edWidth");
    addRow(lblWidth, edWidth);
    chkAuto = Named(new QCheckBox("Falvastagság: a szemközti falsíkig (helyiség vagy épület kontúr)", this),
                    "chkAuto");
    addWide(chkAuto);
    lblThick = Named(new QLabel("Falvastagság (m):", this), "lblThick");
    edThick = Named(new QLineEdit(this), "edThick");
    addRow(lblThick, edThick);
    lblRoofHeight = Named(new QLabel("Magasság (m):", this), "lblRoofHeight");
    edRoofHeight = Named(new QLineEdit(this), "edRoofHeight");
    edRoofHeight->setToolTip("Tetősík-ablak: a falsíkra merőleges mérete (alaprajzi vetület)");
    addRow(lblRoofHeight, edRoofHeight);
    lblRoofOffset = Named(new QLabel("Távolság a falsíktól (m):", this), "lblRoofOffset");
    edRoofOffset = Named(new QLineEdit(this), "edRoofOffset");
    edRoofOffset->setToolTip("Tetősík-ablak: a falsík és az ablak falsík felőli éle közti távolság (a "
                             "helyiség felé)");
    addRow(lblRoofOffset, edRoofOffset);
    layout->addLayout(grid);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);
    auto* buttons = new QHBoxLayout;
    btnPlace = Named(new QPushButton("Elhelyezés", this), "btnPlace");
    btnPlace->setDefault(true);
    btnClose = Named(new QPushButton("Bezárás", this), "btnClose");
    buttons->addStretch(1);
    buttons->addWidget(btnPlace);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    resize(460, 420);
    if (parent) CentreOnWindow(this, parent->window());

    // Connected last, so building the controls runs no handler.
    connect(cbType, &QComboBox::currentIndexChanged, this, [this] { cbTypeChange(); });
    connect(cbKind, &QComboBox::currentIndexChanged, this, [this] { cbKindChange(); });
    connect(cbRef, &QComboBox::currentIndexChanged, this, [this] { ValuesChange(); });
    for (QLineEdit* e : {edDist, edWidth, edThick, edRoofHeight, edRoofOffset})
        connect(e, &QLineEdit::textChanged, this, [this] { ValuesChange(); });
    connect(chkCenter, &QCheckBox::toggled, this, [this] { chkCenterChange(); });
    connect(chkSlide, &QCheckBox::toggled, this, [this] { chkSlideChange(); });
    connect(chkNext, &QCheckBox::toggled, this, [this] { chkNextChange(); });
    connect(chkAuto, &QCheckBox::toggled, this, [this] { chkAutoChange(); });
    connect(btnPlace, &QPushButton::clicked, this, [this] { btnPlaceClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

void TOpeningForm::Setup(TMapDoc* doc) {
    Doc = doc;
    HasFace = false;
    // Restoring the controls fires their signals; the flag holds the handlers back until the
    // single UpdateInfo at the end, when all values fit together.
    Updating = true;
    const TOpeningDialogMemory& m = OpeningDialogMemory();
    // The smallest int32_t in Left stands for no stored position; the window then stays where the
    // constructor put it.
    if (m.Left != std::numeric_limits<int32_t>::min())
        SetWindowFrame(this, QRect(QPoint(m.Left, m.Top), WindowFrame(this).size()));
    {
        // cbTypeChange does not look at Updating, so the signal itself has to be blocked. The
        // first addItem already selects entry 0, before its number is in LayerNos.
        const QSignalBlocker quiet(cbType);
        cbType->clear();
        LayerNos.clear();
        if (Doc && Doc->Template)
            for (const auto& l : Doc->Template->Layers)
                if (HasOpeningMark(l.get())) {
                    cbType->addItem(Q(fmt::sprintf("%d – %s", l->no, l->name)), l->no);
                    // Kept parallel to cbType: SelectedLayerNo turns the box's index straight into
                    // an index of this list.
                    LayerNos.push_back(l->no);
                }
        if (!LayerNos.empty()) {
            const auto it = std::find(LayerNos.begin(), LayerNos.end(), m.LayerNo);
            // A remembered layer that the current template does not offer falls back to the first
            // entry.
            cbType->setCurrentIndex(it == LayerNos.end() ? 0 : static_cast<int>(it - LayerNos.begin()));
        }
    }
    // The box has two entries, so a stored index outside 0 to 1 is brought back into range.
    cbRef->setCurrentIndex(std::clamp(m.RefIndex, 0, 1));
    chkCenter->setChecked(m.Center);
    chkSlide->setChecked(m.Slide);
    chkNext->setChecked(m.Next);
    edRoofHeight->setText(Q(m.RoofHeight));
    edRoofOffset->setText(Q(m.RoofOffset));
    // This setting is not stored; each Setup starts with the measured wall thickness.
    chkAuto->setChecked(true);
    // Set directly because toggled fires only when the state changes.
    edDist->setEnabled(!chkCenter->isChecked());
    LayerChanged(false);
    Updating = false;
    UpdateInfo();
}

const TLayerDef* TOpeningForm::SelectedLayer() const {
    const int32_t no = SelectedLayerNo();
    // Null without a document, a template or a chosen layer, so callers have to test the result.
    return Doc && Doc->Template && no >= 0 ? Doc->Template->LayerByNo(no) : nullptr;
}

// Gives -1 when nothing is chosen; the other methods take any negative number as no layer.
int32_t TOpeningForm::SelectedLayerNo() const {
    const int i = cbType->currentIndex();
    return i >= 0 && i < static_cast<int>(LayerNos.size()) ? LayerNos[static_cast<size_t>(i)] : -1;
}

std::string TOpeningForm::SelectedTypeLabel() const {
    const int i = cbKind->currentIndex();
    return i >= 0 && i < static_cast<int>(TypeLabels.size()) ? TypeLabels[static_cast<size_t>(i)] : "";
}

// For a layer marked wall or roof the code follows from the chosen type. Any other mark is itself
// the code, in lower case, and the type box has no say.
std::string TOpeningForm::SelectedTypeCode() const {
    const TLayerDef* l = SelectedLayer();
    if (!l) return "";
    if (!SameMark(l->openingMark, "wall") && !SameMark(l->openingMark, "roof"))
        return LowerAscii(l->openingMark);
    return OpeningTypeCode(SelectedTypeLabel());
}

bool TOpeningForm::IsRoofLayer() const {
    return IsRoofMark(SelectedLayer());
}

bool TOpeningForm::IsSlideMode() const {
    return chkSlide->isChecked() && !chkCenter->isChecked();
}

// Distance from the starting corner to the end of the previous opening, or 0 when the typed
// distance counts from the corner itself. Centring ignores the chain, because the middle of the
// face does not depend on earlier openings.
double TOpeningForm::ChainOffset() const {
    return chkNext->isChecked() && ChainActive && !chkCenter->isChecked() ? ChainEnd : 0;
}

double TOpeningForm::WidthValue() const {
    return NumberOr(edWidth, 0);
}

// Widths are remembered per layer and type: layer 3 with type ajtó gives "3|ajtó", and a layer
// with a fixed kind gives "3|".
std::string TOpeningForm::WidthKey() const {
    return std::to_string(SelectedLayerNo()) + "|" + SelectedTypeLabel();
}

void TOpeningForm::cbTypeChange() {
    LayerChanged(true);
}

// Refreshes what depends on the layer: types, width and the enabled boxes. Types come before the
// width, because both the width key and the default width use the selected type. asEvent is false
// in Setup, which calls UpdateInfo itself.
void TOpeningForm::LayerChanged(bool asEvent) {
    if (!Doc || SelectedLayerNo() < 0) return;
    // The previous value is put back instead of false, so a call from within Setup does not end
    // Setup's own quiet phase.
    const bool was = Updating;
    Updating = true;
    FillTypes();
    Updating = was;
    LoadWidth();
    const bool roof = IsRoofLayer();
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblRoofHeight, edRoofHeight, lblRoofOffset, edRoofOffset})
        w->setEnabled(roof);
    chkAuto->setEnabled(!roof);
    lblThick->setEnabled(!roof);
    // Open only when a thickness is needed and not measured; a roof window has none.
    edThick->setEnabled(!roof && !chkAuto->isChecked());
    if (asEvent) UpdateInfo();
}

// Fills cbKind and TypeLabels in step, one label for each entry. The box shows a code's display
// text, while the label holds the code that is looked up and remembered.
void TOpeningForm::FillTypes() {
    cbKind->clear();
    TypeLabels.clear();
    const TLayerDef* l = SelectedLayer();
    if (!l) return;
    // Any other mark fixes the kind: one entry with an empty label, and the box is disabled.
    // SaveState relies on that disabled state.
    if (!SameMark(l->openingMark, "wall") && !SameMark(l->openingMark, "roof")) {
        cbKind->addItem(Q(OpeningKindLabel(LowerAscii(l->openingMark)) + " (a réteg szerint)"));
        TypeLabels.emplace_back();
        cbKind->setCurrentIndex(0);
        cbKind->setEnabled(false);
        lblKind->setEnabled(false);
        return;
    }
    cbKind->setEnabled(true);
    lblKind->setEnabled(true);
    cbKind->addItem("(jelölés nélkül)");
    TypeLabels.emplace_back();
    const TTemplate& t = *Doc->Template;
    // If the table, its TIPUS field or the code list is absent, only the entry without a mark
    // remains.
    if (const TTableDef* table = t.TableByName(l->table))
        if (const TFieldDef* field = table->FieldByName("TIPUS"))
            if (const TCodeList* codes = t.CodeListByName(field->codeList))
                for (size_t i = 0; i < codes->Items.size(); ++i) {
                    cbKind->addItem(Q(codes->ItemDisplayText(static_cast<int32_t>(i))));
                    TypeLabels.push_back(codes->Items[i].code);
                }
    const TOpeningDialogMemory& m = OpeningDialogMemory();
    const auto remembered = m.Types.find(std::to_string(l->no));
    // The layer's remembered type wins; otherwise roof layers and wall layers each have their own
    // default.
    const std::string wished = remembered != m.Types.end() ? remembered->second
                               : IsRoofMark(l)             ? "felső tengely mentén nyíló"
                                                           : "ajtó";
    int chosen = 0;
    // Entry 0 is the unmarked one and is not compared. It stays chosen when the wished type is
    // empty or not in the list.
    for (size_t i = 1; i < TypeLabels.size(); ++i)
        if (TypeLabels[i] == wished) chosen = static_cast<int>(i);
    cbKind->setCurrentIndex(chosen);
}

// Restores the text last stored for this layer and type, or writes the default width with 2
// decimals. The flag keeps textChanged from starting an UpdateInfo here; callers do that once they
// are finished.
void TOpeningForm::LoadWidth() {
    const TOpeningDialogMemory& m = OpeningDialogMemory();
    const auto it = m.Widths.find(WidthKey());
    const std::string text = it != m.Widths.end()
                                 ? it->second
                                 : FormatFloatInv(DefaultOpeningWidth(IsRoofLayer(), SelectedTypeCode()), 2);
    const bool was = Updating;
    Updating = true;
    edWidth->setText(Q(text));
    Updating = was;
}

void TOpeningForm::SetDistanceText(double value) {
    const bool was = Updating;
    Updating = true;
    edDist->setText(Q(FormatFloatInv(value, 2)));
    Updating = was;
}

void TOpeningForm::SetWallFace(const TWallFace& face) {
    Face = face;
    HasFace = true;
    // Cleared before the distance is set, because PickDist is used as measured from the corner and
    // a leftover chain offset would shift the opening.
    ChainActive = false;
    const double w = WidthValue();
    // The click marks the opening's centre. With a width of 0.9 a click at 2.5 gives 2.5 in centre
    // mode and 2.05 in edge mode; a click at 0.3 would give -0.15 and is held at 0.
    SetDistanceText(cbRef->currentIndex() == CentreRef ? Face.PickDist
                                                       : std::max(0.0, Face.PickDist - w / 2));
    UpdateInfo();
}

void TOpeningForm::ReleaseWallFace() {
    HasFace = false;
    ChainActive = false;
    UpdateInfo();
}

// s is the wanted centre, measured along the face from its starting corner. Without a face, or
// while centring is on, the mouse has no effect.
void TOpeningForm::SlideTo(double s) {
    if (!HasFace || chkCenter->isChecked()) return;
    const double w = WidthValue(), len = Face.Length;
    // Keeps the whole opening on the face: with length 5 and width 0.9 the centre stays within
    // 0.45 and 4.55. The inner maximum keeps the range valid when the opening is wider than the
    // face; it then starts at 0.
    double c = std::min(std::max(s, w / 2), std::max(w / 2, len - w / 2));
    if (cbRef->currentIndex() != CentreRef) c -= w / 2;
    // Snaps the distance the user sees, counted from the chain end if there is one. In edge mode s
    // = 2.52 gives 2.07, which is 41.4 steps, so 41 steps and 2.05.
    const double d = static_cast<double>(RoundHalfEven((c - ChainOffset()) / SlideStep)) * SlideStep;
    // Most mouse moves stay within one step and end here without a new preview. An unreadable box
    // compares as -1.
    if (std::fabs(d - NumberOr(edDist, -1)) >= 1e-9) {
        SetDistanceText(d);
        UpdateInfo();
    }
}

// Turns the boxes into the outline. On failure it returns false with a message for the first
// problem found, and corners is left empty. It also has two side effects: LastStart is set for
// ContinueOnFace, and while centring the distance box is rewritten.
bool TOpeningForm::ComputeCorners(TPtArray& corners, std::string& error) {
    corners.clear();
    error.clear();
    if (SelectedLayerNo() < 0) {
        error = "A sablonban nincs nyílászáró réteg.";
        return false;
    }
    if (!HasFace) {
        error = "Kattintson a falsíkra (helyiség vagy épület kontúr éle) a mérés kezdősarkához közel.";
        return false;
    }
    double w = 0;
    if (!ReadNumber(edWidth, w) || w <= 0) {
        error = "Hibás szélesség.";
        return false;
    }
    const double len = Face.Length;
    double a = 0;
    if (chkCenter->isChecked()) {
        // Face 5 long, width 0.9: the opening starts at 2.05, and the box shows 2.5 in centre mode
        // or 2.05 in edge mode.
        a = (len - w) / 2;
        const double shown = cbRef->currentIndex() == CentreRef ? len / 2 : (len - w) / 2;
        if (std::fabs(shown - NumberOr(edDist, -1)) > 1e-9) SetDistanceText(shown);
    } else {
        double d = 0;
        if (!ReadNumber(edDist, d)) {
            error = "Hibás távolság.";
            return false;
        }
        // Start of the opening from the corner. In centre mode 2.5 with width 0.9 gives 2.05; in
        // edge mode 0.6 after a chain end of 2.95 gives 3.55.
        a = ChainOffset() + d - (cbRef->currentIndex() == CentreRef ? w / 2 : 0);
    }
    LastStart = a;
    // The small tolerance lets an opening end exactly at the corner despite rounding: on a face of
    // 5, width 0.9 fits at 4.1 but not at 4.11. The result is tested only after the remaining
    // boxes, so a wrong number there is reported first.
    const bool fits = a >= -1e-6 && a + w <= len + 1e-6;
    if (IsRoofLayer()) {
        double h = 0, g = 0;
        if (!ReadNumber(edRoofHeight, h) || h <= 0) {
            error = "Hibás magasság.";
            return false;
        }
        if (!ReadNumber(edRoofOffset, g) || g < 0) {
            error = "Hibás távolság a falsíktól.";
            return false;
        }
        if (!fits) {
            error = fmt::sprintf("Az ablak kilóg a falsík mellől (0 – %s m).", FormatDecimal(len));
            return false;
        }
        RoofWindowCorners(corners, Face, a, w, g, h);
        return true;
    }
    double t = 0;
    // With the automatic thickness t stays 0 and the box is not read; a typed thickness has to be
    // positive.
    if (!chkAuto->isChecked() && (!ReadNumber(edThick, t) || t <= 0)) {
        error = "Hibás falvastagság.";
        return false;
    }
    if (!fits) {
        error = fmt::sprintf("A nyílás kilóg a falsíkból (0 – %s m).", FormatDecimal(len));
        return false;
    }
    if (!Doc || !OpeningCorners(*Doc, Face, a, w, t, corners)) {
        // Emptied again, so that a failed search leaves no partial outline for the preview.
        corners.clear();
        error = fmt::sprintf("Nincs szemközti falsík %s m-en belül: adja meg a falvastagságot.",
                             FormatDecimal(OpeningThicknessReach));
        return false;
    }
    return true;
}

// Falls back from the chosen type to the name of the layer's fixed kind, then to the text for no
// mark.
std::string TOpeningForm::InfoTypeLabel() const {
    if (std::string label = SelectedTypeLabel(); !label.empty()) return label;
    if (std::string code = SelectedTypeCode(); !code.empty()) return OpeningKindLabel(code);
    return "jelölés nélkül";
}

// The one place that refreshes head text, info line, button and preview, so a change of any value
// should end here. OnPreview is called for an invalid state too, which gives the caller the chance
// to remove an old preview.
void TOpeningForm::UpdateInfo() {
    if (!Doc) return;
    const std::string hint =
        IsSlideMode() ? "Elhelyezés: kattintás a térképen / Enter." : "Elhelyezés: Enter.";
    if (!HasFace)
        lblHead->setText(
            "Kattintson a falsíkra (helyiség vagy épület kontúr éle) a mérés kezdősarkához közel. "
            "Esc: a falsík elengedése / a parancs vége.");
    else if (ChainOffset() > 0)
        lblHead->setText(Q(
            fmt::sprintf("Falsík: %s m hosszú; a távolság az előző nyílás végétől (%s m a kezdősaroktól). %s",
                         FormatDecimal(Face.Length), FormatDecimal(ChainOffset()), hint)));
    else
        lblHead->setText(
            Q(fmt::sprintf("Falsík: %s m hosszú; a kezdősarok (kör) a kattintáshoz közelebbi vége. %s",
                           FormatDecimal(Face.Length), hint)));
    TPtArray c;
    std::string error;
    const bool ok = ComputeCorners(c, error);
    if (!ok) {
        lblInfo->setText(Q(error));
    } else if (IsRoofLayer()) {
        lblInfo->setText(Q(fmt::sprintf("Tetősíkban: %s, %s × %s m, a falsíktól %s m.", InfoTypeLabel(),
                                        FormatDecimal(PtDist(c[0], c[1])), FormatDecimal(PtDist(c[1], c[2])),
                                        FormatDecimal(NumberOr(edRoofOffset, 0)))));
    } else {
        // Corners 0 and 1 lie along the face; 3 and 2 are their opposite ends. The thickness at
        // the start goes into the box, so switching the automatic off begins with the measured
        // value. Quiet, or textChanged would call UpdateInfo again.
        if (chkAuto->isChecked()) {
            const bool was = Updating;
            Updating = true;
            edThick->setText(Q(FormatFloatInv(PtDist(c[0], c[3]), 2)));
            Updating = was;
        }
        lblInfo->setText(Q(fmt::sprintf("%s, %s m széles, a fal %s – %s m vastag.", InfoTypeLabel(),
                                        FormatDecimal(PtDist(c[0], c[1])), FormatDecimal(PtDist(c[0], c[3])),
                                        FormatDecimal(PtDist(c[1], c[2])))));
    }
    btnPlace->setEnabled(ok);
    if (OnPreview) OnPreview(*this);
}

// For use after a placement: keeps the face and counts the next distance from the end of the
// opening just placed. False means that the chain is off or there is no face, and nothing was
// changed.
bool TOpeningForm::ContinueOnFace() {
    if (!chkNext->isChecked() || !HasFace) return false;
    // Taken before UpdateInfo, which overwrites LastStart. A start of 2.05 and a width of 0.9 give
    // a chain end of 2.95.
    ChainEnd = WidthValue() + LastStart;
    ChainActive = true;
    UpdateInfo();
    return true;
}

// Stores the box texts as typed, only trimmed, so an unfinished number comes back unchanged.
// Without a layer the remembered layer, widths and types keep their earlier values.
void TOpeningForm::SaveState() {
    TOpeningDialogMemory& m = OpeningDialogMemory();
    const QPoint corner = WindowFrame(this).topLeft();
    m.Left = corner.x();
    m.Top = corner.y();
    m.RefIndex = cbRef->currentIndex();
    m.Center = chkCenter->isChecked();
    m.Slide = chkSlide->isChecked();
    m.Next = chkNext->isChecked();
    m.RoofHeight = Trim(edRoofHeight->text().toStdString());
    m.RoofOffset = Trim(edRoofOffset->text().toStdString());
    const int32_t layer = SelectedLayerNo();
    if (layer < 0) return;
    m.LayerNo = layer;
    m.Widths[WidthKey()] = Trim(edWidth->text().toStdString());
    // A disabled box holds only the fixed kind's empty label, which would otherwise replace the
    // remembered type of this layer.
    if (cbKind->isEnabled()) m.Types[std::to_string(layer)] = SelectedTypeLabel();
}

void TOpeningForm::cbKindChange() {
    // FillTypes changes this box under the flag, and LayerChanged then loads the width itself.
    if (Updating) return;
    LoadWidth();
    UpdateInfo();
}

void TOpeningForm::ValuesChange() {
    if (!Updating) UpdateInfo();
}

void TOpeningForm::chkNextChange() {
    if (!Updating) UpdateInfo();
}

void TOpeningForm::chkCenterChange() {
    // Done before the Updating test, so the box follows the check mark even while Setup restores
    // it.
    edDist->setEnabled(!chkCenter->isChecked());
    if (Updating) return;
    UpdateInfo();
    if (OnModeChanged) OnModeChanged(*this);
}

void TOpeningForm::chkSlideChange() {
    if (!Updating && OnModeChanged) OnModeChanged(*this);
}

void TOpeningForm::chkAutoChange() {
    // The same condition as in LayerChanged: ticking or clearing the box on a roof layer must not
    // open the thickness.
    edThick->setEnabled(!chkAuto->isChecked() && !IsRoofLayer());
    if (!Updating) UpdateInfo();
}

void TOpeningForm::btnPlaceClick() {
    // The corners are not checked here; UpdateInfo has already disabled the button for an outline
    // that cannot be built.
    if (HasFace && OnPlace) OnPlace(*this);
}

void TOpeningForm::btnCloseClick() {
    close();
}

// Esc arrives here. QDialog's reject would only hide the window, without SaveState, OnClosed or
// the deletion on close.
void TOpeningForm::reject() {
    close();
}

void TOpeningForm::closeEvent(QCloseEvent* event) {
    // State is stored and OnClosed called once, while the controls still exist; a repeated close
    // event is only accepted.
    if (!Closed) {
        Closed = true;
        SaveState();
        if (OnClosed) OnClosed(*this);
    }
    // QDialog's own close would reject, which closes again: the window just goes.
    event->accept();
}
