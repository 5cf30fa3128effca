/*
 * Fills the point-label dialog and turns its inputs into label texts, smart templates, placement
 * options and text settings. Setup has to run first: it loads the remembered settings into the
 * widgets and stores the document that StyleChange and Parts read. After that, edits of the
 * connected inputs go through InputChange or StyleChange to Validate, which either shows a message
 * or hands over to OnChange, then enables btnOK from Valid. Style holds the resolved text style of
 * the chosen layer and style name, and TextHeight and ApplyToText depend on it. Guard silences
 * Validate while code is setting the widgets.
 */
#include "annotate/fPointLabel.h"

#include "data/uTemplateCatalog.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "platform/uDialogChoices.h"
#include "ui/uQtText.h"
#include "ui/uScrollBody.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The caption is a UTF-8 literal, so it is decoded explicitly. The box has no parent yet; it gets
// one when its layout is installed.
QCheckBox* Check(const char* name, const char* caption) {
    return Named(new QCheckBox(QString::fromUtf8(caption)), name);
}

QLabel* Label(const char* name, const char* caption) {
    return Named(new QLabel(QString::fromUtf8(caption)), name);
}

} // namespace

// Works in a fixed order: create the widgets, lay them out, connect the signals. Connecting last
// means that filling cbPrec here fires no handler. The combo boxes other than cbPrec stay empty
// until Setup.
TPointLabelForm::TPointLabelForm(QWidget* parent) : QDialog(parent) {
    setObjectName("PointLabelForm");
    setWindowTitle(QString::fromUtf8("Pontmegírás"));
    lblHead = Label("lblHead", "Pontok:");
    gbContent = Named(new QGroupBox(QString::fromUtf8("Tartalom")), "gbContent");
    chkNo = Check("chkNo", "Pontszám");
    chkCode = Check("chkCode", "Pontkód");
    chkDesc = Check("chkDesc", "Leírás");
    chkY = Check("chkY", "Y");
    chkX = Check("chkX", "X");
    chkZ = Check("chkZ", "Z (magasság)");
    lblAttr = Label("lblAttr", "Egyéb mező:");
    cbAttr = Named(new QComboBox, "cbAttr");
    lblPrec = Label("lblPrec", "Koord. élesség:");
    cbPrec = Named(new QComboBox, "cbPrec");
    // The item index equals the number of decimals, and Precision returns the index itself. A new
    // entry must keep that match.
    cbPrec->addItems({"0", "1", "2", "3"});
    chkOneLine = Check("chkOneLine", "Egy sorban (szóközzel elválasztva)");
    chkSmart = Check("chkSmart", "Okos felirat: élő adat, a ponthoz kötve (láthatatlan zászlóval)");
    chkSmart->setToolTip(QString::fromUtf8(
        "A felirat a pont adatát mutatja, és frissül, ha a pont változik (átszámozás, áthelyezés); a zászló "
        "nélkül elhelyezett felirat láthatatlan zászlóval kötődik a ponthoz (kijelölve szaggatott vonal, "
        "nyomtatásban nem látszik)"));
    lblAngle = Label("lblAngle", "Forgatási szög (fok, K-től balra forgatva):");
    edAngle = Named(new QLineEdit, "edAngle");
    btnMeasure = Named(new QPushButton(QString::fromUtf8("Lemér")), "btnMeasure");
    btnMeasure->setToolTip(QString::fromUtf8("Az ablak bezárul: kattintson két pontra (vagy egy vonalra) a "
                                             "térképen; utána az ablak újra megnyílik"));
    lblOffset = Label("lblOffset", "Eltolás a ponttól (térképi mm): jobbra, föl:");
    edDX = Named(new QLineEdit, "edDX");
    edDY = Named(new QLineEdit, "edDY");
    lblStyle = Label("lblStyle", "Felirat típusa (betűstílus):");
    cbStyle = Named(new QComboBox, "cbStyle");
    lblLayer = Label("lblLayer", "Réteg:");
    cbLayer = Named(new QComboBox, "cbLayer");
    gbFlags = Named(new QGroupBox(QString::fromUtf8("Jellemzők")), "gbFlags");
    lblAnchor = Label("lblAnchor", "Beillesztési pont:");
    cbAnchor = Named(new QComboBox, "cbAnchor");
    chkItalic = Check("chkItalic", "Dőlt");
    chkBold = Check("chkBold", "Félkövér");
    chkUnderline = Check("chkUnderline", "Aláhúzott");
    gbPlace = Named(new QGroupBox(QString::fromUtf8("Elhelyezés")), "gbPlace");
    chkMirror = Check("chkMirror", "Ha nem fér el: a pont másik oldalára (tükrözött eltolással)");
    chkAutoFlag = Check("chkAutoFlag", "Ha így sem fér el: automatikus zászlózás");
    chkRotate = Check("chkRotate", "Elforgatás a jobb elhelyezésért (a zászlók csoportonként egy irányban)");
    chkAllFlag = Check("chkAllFlag", "Minden felirat zászlózva");
    chkSkipDup = Check("chkSkipDup", "A pontnál már meglévő azonos feliratot nem írja meg újra");
    lblInfo = Label("lblInfo", "");
    lblInfo->setWordWrap(true);
    btnCancel = Named(new QPushButton(QString::fromUtf8("Mégse")), "btnCancel");
    btnOK = Named(new QPushButton(QString::fromUtf8("Létrehozás")), "btnOK");

    auto* content = new QGridLayout(gbContent);
    content->addWidget(chkNo, 0, 0);
    content->addWidget(chkCode, 0, 1);
    content->addWidget(chkDesc, 0, 2);
    content->addWidget(chkY, 1, 0);
    content->addWidget(chkX, 1, 1);
    content->addWidget(chkZ, 1, 2);
    content->addWidget(lblAttr, 2, 0);
    content->addWidget(cbAttr, 2, 1, 1, 2);
    content->addWidget(lblPrec, 3, 0);
    content->addWidget(cbPrec, 3, 1);
    content->addWidget(chkOneLine, 4, 0, 1, 3);
    content->addWidget(chkSmart, 5, 0, 1, 3);
    auto* flags = new QGridLayout(gbFlags);
    flags->addWidget(lblAnchor, 0, 0);
    flags->addWidget(cbAnchor, 0, 1, 1, 2);
    flags->addWidget(chkItalic, 1, 0);
    flags->addWidget(chkBold, 1, 1);
    flags->addWidget(chkUnderline, 1, 2);
    auto* place = new QVBoxLayout(gbPlace);
    for (QCheckBox* c : {chkMirror, chkAutoFlag, chkRotate, chkAllFlag, chkSkipDup}) place->addWidget(c);
    auto* form = new QGridLayout;
    form->addWidget(lblAngle, 0, 0);
    form->addWidget(edAngle, 0, 1);
    form->addWidget(btnMeasure, 0, 2);
    form->addWidget(lblOffset, 1, 0);
    form->addWidget(edDX, 1, 1);
    form->addWidget(edDY, 1, 2);
    form->addWidget(lblStyle, 2, 0);
    form->addWidget(cbStyle, 2, 1, 1, 2);
    form->addWidget(lblLayer, 3, 0);
    form->addWidget(cbLayer, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    // The form scrolls on a small screen; the buttons stay below it.
    QVBoxLayout* outer = nullptr;
    auto* main = ScrollableColumn(this, outer);
    main->addWidget(lblHead);
    main->addWidget(gbContent);
    main->addLayout(form);
    main->addWidget(gbFlags);
    main->addWidget(gbPlace);
    main->addWidget(lblInfo);
    outer->addLayout(buttons);

    for (QCheckBox* c : {chkNo, chkCode, chkDesc, chkY, chkX, chkZ, chkOneLine, chkSmart, chkMirror,
                         chkAutoFlag, chkRotate, chkAllFlag, chkSkipDup})
        connect(c, &QCheckBox::toggled, this, [this] { InputChange(); });
    for (QLineEdit* e : {edAngle, edDX, edDY})
        connect(e, &QLineEdit::textChanged, this, [this] { InputChange(); });
    for (QComboBox* c : {cbAttr, cbPrec, cbAnchor})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { InputChange(); });
    // Both combos lead to StyleChange because the effective style depends on the layer as well as
    // on the style name.
    for (QComboBox* c : {cbStyle, cbLayer})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { StyleChange(); });
    // Closing with either button stores nothing; the inputs are remembered only when SaveSettings
    // is called.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnMeasure, &QPushButton::clicked, this, [this] { btnMeasureClick(); });
    btnOK->setDefault(true);
}

// Closes with 100, which differs from QDialog's Accepted (1) and Rejected (0), so the caller can
// tell a measuring request from OK and cancel.
void TPointLabelForm::btnMeasureClick() {
    done(mrMeasure);
}

void TPointLabelForm::Setup(TMapDoc* doc, const std::vector<std::string>& fieldNames) {
    Doc = doc;
    // Every setter below may fire a signal. With Guard set, Validate returns at once, so OnChange
    // never sees a half-filled form.
    Guard = true;
    const TPointLabelSettings& s = DialogChoices().PointLabel;
    chkNo->setChecked(s.No);
    chkCode->setChecked(s.Code);
    chkDesc->setChecked(s.Desc);
    chkY->setChecked(s.Y);
    chkX->setChecked(s.X);
    chkZ->setChecked(s.Z);
    chkOneLine->setChecked(s.OneLine);
    chkSmart->setChecked(s.Smart);
    edAngle->setText(Q(s.Angle));
    edDX->setText(Q(s.DX));
    edDY->setText(Q(s.DY));
    cbAttr->clear();
    cbAttr->addItem(QStringLiteral("(nincs)"));
    for (const std::string& f : fieldNames) cbAttr->addItem(Q(f));
    // Index 0 is the "(nincs)" entry. A remembered field that is missing from fieldNames gives -1
    // and falls back to that entry, as does an empty name.
    const int attr = s.AttrField.empty() ? -1 : cbAttr->findText(Q(s.AttrField), Qt::MatchExactly);
    cbAttr->setCurrentIndex(attr > 0 ? attr : 0);
    // An index outside the list falls back to 2, that is two decimals, the same default as in
    // Precision.
    cbPrec->setCurrentIndex(s.PrecIndex >= 0 && s.PrecIndex < cbPrec->count() ? s.PrecIndex : 2);
    cbStyle->clear();
    cbStyle->addItem(QString::fromUtf8("(réteg szerint)"));
    cbLayer->clear();
    if (doc && doc->Template) {
        // The style id is the item text itself, so StyleName can read it back from the combo and
        // the search below can find it.
        for (const auto& st : doc->Template->TextStyles) cbStyle->addItem(Q(st->id));
        for (const TLayerListItem& l : LayersOfGeometry(*doc->Template, {lgText, lgAny}))
            cbLayer->addItem(Q(l.Text), l.No);
    }
    const int style = s.StyleName.empty() ? -1 : cbStyle->findText(Q(s.StyleName), Qt::MatchExactly);
    cbStyle->setCurrentIndex(style > 0 ? style : 0);
    // The layer is tried in three steps: the remembered one, the document's active one, then the
    // first in the list. The active layer may be absent because the list holds only layers
    // accepting texts. An empty list leaves -1, which Validate reports.
    int layer = cbLayer->findData(s.LayerNo);
    if (layer < 0 && doc) layer = cbLayer->findData(doc->ActiveLayer);
    if (layer < 0 && cbLayer->count() > 0) layer = 0;
    cbLayer->setCurrentIndex(layer);
    cbAnchor->clear();
    for (const char* name : TextInsertionPointNames) cbAnchor->addItem(QString::fromUtf8(name));
    cbAnchor->setCurrentIndex(s.AnchorIndex >= 0 && s.AnchorIndex < 9 ? s.AnchorIndex : 0);
    chkMirror->setChecked(s.Mirror);
    chkAutoFlag->setChecked(s.AutoFlag);
    chkRotate->setChecked(s.Rotate);
    chkAllFlag->setChecked(s.AllFlag);
    chkSkipDup->setChecked(s.SkipDup);
    // Resolves Style for the restored layer and style name and resets the three format ticks from
    // it. The remembered ticks must therefore be applied after this call, or they would be
    // overwritten.
    StyleChange();
    // False until SaveSettings has run once; until then the ticks keep the values of the style.
    if (s.FormatStored) {
        chkItalic->setChecked(s.Italic);
        chkBold->setChecked(s.Bold);
        chkUnderline->setChecked(s.Underline);
    }
    // Guard must be released before the call below, otherwise Validate would return at once and
    // leave btnOK in its previous state.
    Guard = false;
    Validate();
}

// Numbers are kept as typed text, so an empty field comes back empty and not as 0.
void TPointLabelForm::SaveSettings() {
    TPointLabelSettings& s = DialogChoices().PointLabel;
    s.No = chkNo->isChecked();
    s.Code = chkCode->isChecked();
    s.Desc = chkDesc->isChecked();
    s.Y = chkY->isChecked();
    s.X = chkX->isChecked();
    s.Z = chkZ->isChecked();
    s.OneLine = chkOneLine->isChecked();
    s.Smart = chkSmart->isChecked();
    s.AttrField = cbAttr->currentIndex() > 0 ? cbAttr->currentText().toStdString() : "";
    s.PrecIndex = cbPrec->currentIndex();
    s.Angle = edAngle->text().toStdString();
    s.DX = edDX->text().toStdString();
    s.DY = edDY->text().toStdString();
    s.StyleName = StyleName();
    s.LayerNo = LayerNo();
    s.AnchorIndex = cbAnchor->currentIndex();
    s.Mirror = chkMirror->isChecked();
    s.AutoFlag = chkAutoFlag->isChecked();
    s.SkipDup = chkSkipDup->isChecked();
    s.Rotate = chkRotate->isChecked();
    s.AllFlag = chkAllFlag->isChecked();
    s.Italic = chkItalic->isChecked();
    s.Bold = chkBold->isChecked();
    s.Underline = chkUnderline->isChecked();
    // Tells the next Setup that the three format ticks are real choices to restore.
    s.FormatStored = true;
}

// The layer number is the item's data, not its index. Without a selection the answer is -1.
int32_t TPointLabelForm::LayerNo() const {
    return cbLayer->currentIndex() >= 0 ? cbLayer->currentData().toInt() : -1;
}

// Index 0, "(réteg szerint)", is returned as an empty name, meaning the layer's own style.
std::string TPointLabelForm::StyleName() const {
    return cbStyle->currentIndex() > 0 ? cbStyle->currentText().toStdString() : "";
}

int32_t TPointLabelForm::Precision() const {
    return cbPrec->currentIndex() >= 0 ? cbPrec->currentIndex() : 2;
}

// Falls back to 2 mm when the style has no positive height, so that BuildOptions gets a usable
// size.
double TPointLabelForm::TextHeight() const {
    return Style.height > 0 ? Style.height : 2;
}

// Empty, unreadable or non-finite text counts as 0. Validate accepts an empty field as well, so
// leaving an offset blank means no offset.
double TPointLabelForm::Number(const QLineEdit* ed) const {
    double v = 0;
    return TryStrToFloatInv(Trim(ed->text().toStdString()), v) && std::isfinite(v) ? v : 0;
}

// Shared by LabelText and SmartTemplate, so the fixed text and the template have the same parts in
// the same order.
std::vector<std::string>
TPointLabelForm::Parts(const TMapPoint& pt,
                       const std::function<std::string(int, const std::string&)>& part) const {
    std::vector<std::string> out;
    auto add = [&](bool on, int kind, const std::string& value) {
        // A blank value is dropped together with its prefix or placeholder, so a point without a
        // code gets no empty line.
        if (on && !Trim(value).empty()) out.push_back(part(kind, Trim(value)));
    };
    const int32_t prec = Precision();
    add(chkNo->isChecked(), 0, pt.No);
    add(chkCode->isChecked(), 1, pt.Code);
    add(chkDesc->isChecked(), 2, pt.Desc);
    // The part labelled Y takes pt.X and the one labelled X takes pt.Y. The placeholders in
    // SmartTemplate follow the same naming.
    add(chkY->isChecked(), 3, FormatFixedInv(pt.X, prec));
    add(chkX->isChecked(), 4, FormatFixedInv(pt.Y, prec));
    add(chkZ->isChecked() && pt.HasZ, 5, FormatFixedInv(pt.Z, prec));
    if (cbAttr->currentIndex() > 0 && Doc)
        add(true, 6, Doc->GetFieldValue(&pt, cbAttr->currentText().toStdString()));
    return out;
}

// Parts "12" and "A" give "12 A" on one line, otherwise "12" and "A" on two lines.
std::string TPointLabelForm::Join(const std::vector<std::string>& parts) const {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) s += chkOneLine->isChecked() ? " " : "\n";
        s += parts[i];
    }
    std::string out;
    // Turns CR LF pairs inside the values into plain LF; a lone CR stays. The loop after it
    // removes trailing line breaks.
    for (size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void TPointLabelForm::LabelText(const TMapPoint& pt, std::string& text) const {
    // Indexed by the kind that Parts passes, so it needs an entry for each of 0 to 6. With two
    // decimals, pt.X = 100.5 becomes "Y=100.50".
    static const char* prefix[7] = {"", "", "", "Y=", "X=", "Z=", ""};
    text = Join(Parts(pt, [](int kind, const std::string& v) { return prefix[kind] + v; }));
}

// Leaves the text empty when smart labels are off. The values are ignored here, but Parts has
// already filtered on them, so a field that is blank at this point gets no placeholder.
void TPointLabelForm::SmartTemplate(const TMapPoint& pt, std::string& text) const {
    text.clear();
    if (!chkSmart->isChecked()) return;
    const std::string prec = std::to_string(Precision());
    const std::string field = cbAttr->currentText().toStdString();
    text = Join(Parts(pt, [&](int kind, const std::string&) -> std::string {
        switch (kind) {
        case 0:
            return "{$name}";
        case 1:
            return "{$code}";
        case 2:
            return "{$desc}";
        case 3:
            return "Y={$y:" + prec + "}";
        case 4:
            return "X={$x:" + prec + "}";
        case 5:
            return "Z={$z:" + prec + "}";
        default: {
            std::string q = "{\"";
            // Quotes in the field name are doubled because the name itself stands in quotes: a"b
            // becomes {"a""b"}.
            for (char c : field) q += c == '"' ? std::string("\"\"") : std::string(1, c);
            return q + "\"}";
        }
        }
    }));
}

// Offsets, height and clearance are given in map millimetres and multiplied by k; the angle stays
// in degrees. With k = 0.5, an offset of 3 becomes 1.5 map units.
void TPointLabelForm::BuildOptions(TPtLabelOptions& o, double k) const {
    o = TPtLabelOptions{};
    o.Angle = Number(edAngle);
    o.DX = Number(edDX) * k;
    o.DY = Number(edDY) * k;
    const int anchor = cbAnchor->currentIndex();
    // The anchor list is read in rows of three: the remainder is the horizontal position, the
    // quotient the vertical one. Index 5 gives HAlign 2 and VAlign 1.
    o.HAlign = anchor >= 0 ? anchor % 3 : 0;
    o.VAlign = anchor >= 0 ? anchor / 3 : 0;
    o.Height = TextHeight() * k;
    o.Clearance = 0.6 * k;
    o.Mirror = chkMirror->isChecked();
    o.AutoLeader = chkAutoFlag->isChecked();
    o.Rotate = chkRotate->isChecked();
    o.AllLeader = chkAllFlag->isChecked();
    o.MaxLeader = 0;
}

// HAlign must already be set on the text, since Just is copied from it.
void TPointLabelForm::ApplyToText(TTextEnt& t) const {
    t.Layer = LayerNo();
    t.Style = StyleName();
    t.Angle = Number(edAngle);
    t.Just = t.HAlign;
    // If the ticks agree with the style, the text gets a default format and no own one. Otherwise
    // the own format starts from the style's font, height and strikeout, and only the three ticked
    // properties can differ.
    if (chkItalic->isChecked() == Style.italic && chkBold->isChecked() == Style.bold &&
        chkUnderline->isChecked() == Style.underline) {
        t.TextFormat = TTextFormat{};
        return;
    }
    t.TextFormat.Own = true;
    t.TextFormat.Font = Style.font;
    t.TextFormat.Height = Style.height;
    t.TextFormat.Italic = chkItalic->isChecked();
    t.TextFormat.Bold = chkBold->isChecked();
    t.TextFormat.Underline = chkUnderline->isChecked();
    t.TextFormat.StrikeOut = Style.strikeout;
}

// Choosing another layer or style replaces the italic, bold and underline ticks with those of the
// new style.
void TPointLabelForm::StyleChange() {
    if (Doc && Doc->Template) {
        TTextEnt scratch;
        scratch.Layer = LayerNo();
        scratch.Style = StyleName();
        Doc->ApplyLayerDefaults(&scratch);
        // Set again so that the combo's choice is what gets resolved, whatever ApplyLayerDefaults
        // left in the field.
        scratch.Style = StyleName();
        Doc->EffectiveTextStyle(&scratch, Style);
        // The old value is put back instead of false, because Setup also gets here with Guard set
        // and must stay guarded.
        const bool guard = Guard;
        Guard = true;
        chkItalic->setChecked(Style.italic);
        chkBold->setChecked(Style.bold);
        chkUnderline->setChecked(Style.underline);
        Guard = guard;
    }
    Validate();
}

void TPointLabelForm::InputChange() {
    Validate();
}

void TPointLabelForm::Validate() {
    if (Guard) return;
    // Starts from false, so btnOK is enabled only if OnChange sets Valid during this call.
    Valid = false;
    // With every label flagged, mirroring and automatic flagging have no role. The boxes are only
    // disabled; their ticks stay and are still saved and passed on.
    chkMirror->setEnabled(!chkAllFlag->isChecked());
    chkAutoFlag->setEnabled(!chkAllFlag->isChecked());
    auto numberOrEmpty = [](const QLineEdit* e) {
        const std::string s = Trim(e->text().toStdString());
        double v = 0;
        return s.empty() || (TryStrToFloatInv(s, v) && std::isfinite(v));
    };
    std::string message;
    if (!numberOrEmpty(edAngle))
        message = "Hibás forgatási szög (fok).";
    else if (!numberOrEmpty(edDX) || !numberOrEmpty(edDY))
        message = "Hibás eltolás (térképi mm).";
    else if (!(chkNo->isChecked() || chkCode->isChecked() || chkDesc->isChecked() || chkX->isChecked() ||
               chkY->isChecked() || chkZ->isChecked() || cbAttr->currentIndex() > 0))
        message = "Válassza ki a felirat tartalmát.";
    else if (cbLayer->currentIndex() < 0)
        message = "Válasszon réteget a feliratoknak.";
    // The first failed check decides the message, and OnChange is then skipped, so the command
    // never computes with unreadable numbers or without a layer.
    if (!message.empty())
        lblInfo->setText(Q(message));
    else if (OnChange)
        OnChange(this);
    btnOK->setEnabled(Valid);
}
