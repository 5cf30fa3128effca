/*
 * Runs the modal editing of a text label, or of just the style and own font of another map object.
 * ShowTextEditDialog builds the form, Setup copies the object's values into the controls, and a
 * change in a control passes through Sync, which refreshes the font boxes, the smart-text result
 * and the preview. These steps work on clones, so the edited object is written once, after OK.
 * Loading mutes Sync while code fills the controls, and Sync does nothing until Setup has set
 * TextObj. Measuring an angle closes the dialog with its own result code and the same form is then
 * shown again.
 */
#include "edit/fTextEdit.h"

#include "data/uSmartText.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "ui/uButtonRow.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uTextTone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// First item of the style list. Index 0 stands for an empty Style, so ApplyToText and
// LoadStyleFormat test the index and don't compare this caption.
const char* const ByLayer = "(réteg szerint)";

// A trimmed decimal box ("," is taken as the separator too); false for anything but a finite number.
bool ReadBox(const QLineEdit* box, double& v) {
    // v is written on success only, so the callers pick their own fallback for a bad box. The
    // isfinite test keeps a nan or an infinity out of the object should the parser accept one.
    double x = 0;
    if (!TryStrToFloatInv(Trim(box->text().toStdString()), x) || !std::isfinite(x)) return false;
    v = x;
    return true;
}

// A push button in a QDialog is autoDefault unless told otherwise, and Enter could then press it.
// Turning that off here leaves Enter to the explicit default button, or to new lines in the text
// mode.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(name);
    return c;
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

// The box's text as it is stored: line breaks as line feeds, nothing blank or control at the end.
std::string StoredContent(const QPlainTextEdit* box) {
    // The trim runs before the line breaks are unified, so trailing empty lines are gone by then.
    // "a\r\nb\rc" gives "a\nb\nc": the extra step of i swallows the line feed of a pair, which
    // would otherwise count as a second break.
    std::string s = TrimRight(box->toPlainText().toStdString());
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// lblResult shows the evaluated text as one line, so "a\nb" is displayed as "a / b". The stored
// text isn't touched by this.
std::string LinesJoined(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += " / ";
        else
            out += c;
    }
    return out;
}
} // namespace

// Builds the controls once and connects their change signals last, so the starting values set on
// the way reach no handler. The widgets and menus have Qt parents and are deleted with the form.
TTextForm::TTextForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TextForm");
    setWindowTitle("Felirat");
    auto* col = new QVBoxLayout(this);

    pnlText = new QWidget(this);
    pnlText->setObjectName("pnlText");
    auto* text = new QGridLayout(pnlText);
    text->setContentsMargins(0, 0, 0, 0);
    text->addWidget(new QLabel("Szöveg:", pnlText), 0, 0, Qt::AlignTop);
    EdText = new QPlainTextEdit(pnlText);
    EdText->setObjectName("EdText");
    EdText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EdText->setMinimumHeight(70);
    // EdText takes the Enter key for itself, so Ctrl+Enter would not reach keyPressEvent of the
    // dialog. The filter sees the key first.
    EdText->installEventFilter(this);
    text->addWidget(EdText, 0, 1, 1, 6);

    text->addWidget(new QLabel("Szög:", pnlText), 1, 0);
    EdAngle = new QLineEdit("0", pnlText);
    EdAngle->setObjectName("EdAngle");
    EdAngle->setToolTip("Szög fokban, kelettől az óramutató járásával ellentétesen");
    text->addWidget(EdAngle, 1, 1);
    text->addWidget(new QLabel("fok", pnlText), 1, 2);
    btnAngleMeasure = Button(pnlText, "btnAngleMeasure", "Mér",
                             "Irány mérése a térképről: kattintson két pontra (illesztés pontra működik); a "
                             "felirat olvasható irányba áll. Esc / jobb gomb: mégse");
    btnAngle0 = Button(pnlText, "btnAngle0", "0", "Vízszintes (0 fok)");
    btnAngleMinus =
        Button(pnlText, "btnAngleMinus", "−45", "Forgatás 45 fokkal az óramutató járásával megegyezően");
    btnAnglePlus =
        Button(pnlText, "btnAnglePlus", "+45", "Forgatás 45 fokkal az óramutató járásával ellentétesen");
    text->addWidget(btnAngleMeasure, 1, 3);
    text->addWidget(btnAngle0, 1, 4);
    text->addWidget(btnAngleMinus, 1, 5);
    text->addWidget(btnAnglePlus, 1, 6);

    text->addWidget(new QLabel("Beillesztési pont:", pnlText), 2, 0);
    // The order of the items is part of the logic: index = VAlign * 3 + HAlign, rows from bottom
    // to top and left to right within a row. Index 5 is VAlign 1 and HAlign 2, "jobb közép". Setup
    // and ApplyToText rely on it.
    CbAnchor = List(pnlText, "CbAnchor",
                    {"bal alsó", "közép alsó", "jobb alsó", "bal közép", "közép", "jobb közép", "bal felső",
                     "közép felső", "jobb felső"});
    text->addWidget(CbAnchor, 2, 1, 1, 2);
    text->addWidget(new QLabel("Igazítás:", pnlText), 2, 3);
    CbJust = List(pnlText, "CbJust", {"balra", "középre", "jobbra"});
    text->addWidget(CbJust, 2, 4, 1, 3);

    btnData = Button(pnlText, "btnData", "Adat >",
                     "Okos felirat: a hivatkozási ponton lévő objektum adatának beszúrása (helykitöltő)");
    SpeedButton1 = Button(pnlText, "SpeedButton1", "Szimbólum >");
    text->addWidget(btnData, 3, 1);
    text->addWidget(SpeedButton1, 3, 2, 1, 2);
    lblResult = new QLabel(pnlText);
    lblResult->setObjectName("lblResult");
    lblResult->setWordWrap(true);
    text->addWidget(lblResult, 4, 0, 1, 7);
    ChkHidden = Check(pnlText, "ChkHidden", "Láthatatlan zászló (csak a képernyőn)");
    ChkHidden->setToolTip("A zászló vonala csak kijelöléskor látszik (szaggatottan), nyomtatásban nem; a "
                          "felirat zászló nélküliként áll, de megjegyzi a pontot, amire vonatkozik");
    text->addWidget(ChkHidden, 5, 0, 1, 7);
    col->addWidget(pnlText);

    pnlFormat = new QWidget(this);
    pnlFormat->setObjectName("pnlFormat");
    auto* format = new QGridLayout(pnlFormat);
    format->setContentsMargins(0, 0, 0, 0);
    format->addWidget(new QLabel("Betűstílus:", pnlFormat), 0, 0);
    CbStyle = List(pnlFormat, "CbStyle", {});
    format->addWidget(CbStyle, 0, 1, 1, 3);
    ChkCustom = Check(pnlFormat, "ChkCustom", "Egyedi formázás (felülírja a betűstílust)");
    format->addWidget(ChkCustom, 1, 0, 1, 4);
    format->addWidget(new QLabel("Betűtípus:", pnlFormat), 2, 0);
    CbFont = List(pnlFormat, "CbFont", QFontDatabase::families());
    CbFont->setEditable(true);
    format->addWidget(CbFont, 2, 1, 1, 3);
    format->addWidget(new QLabel("Magasság (mm):", pnlFormat), 3, 0);
    EdH = new QLineEdit(pnlFormat);
    EdH->setObjectName("EdH");
    format->addWidget(EdH, 3, 1);
    format->addWidget(new QLabel("negatív szám: képpont", pnlFormat), 3, 2, 1, 2);
    ChkI = Check(pnlFormat, "ChkI", "Dőlt");
    ChkB = Check(pnlFormat, "ChkB", "Félkövér");
    ChkU = Check(pnlFormat, "ChkU", "Aláhúzott");
    ChkS = Check(pnlFormat, "ChkS", "Áthúzott");
    format->addWidget(ChkI, 4, 0);
    format->addWidget(ChkB, 4, 1);
    format->addWidget(ChkU, 4, 2);
    format->addWidget(ChkS, 4, 3);
    col->addWidget(pnlFormat);

    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName("pnlButtons");
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    btnOK = Button(pnlButtons, "btnOK", "OK");
    btnOK->setDefault(true);
    // The text mode takes the default away (Enter makes new lines); no other button takes it then.
    NoAutoDefaultButtons(this);
    btnCancel = Button(pnlButtons, "btnCancel", "Mégse");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    col->addWidget(pnlButtons);

    pmData = new QMenu(this);
    pmData->setObjectName("pmData");
    pmSymbol = new QMenu(this);
    pmSymbol->setObjectName("pmSymbol");
    for (const char* s : {"²", "³", "©", "®", "°", "±", "Ø"}) {
        const std::string symbol = s;
        connect(pmSymbol->addAction(Q(symbol)), &QAction::triggered, this,
                [this, symbol] { InsertSymbol(symbol); });
    }

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Ends the modal run with a code of its own, which ShowTextEditDialog tells apart from OK and
    // cancel. The form object and its typed values live on.
    connect(btnAngleMeasure, &QPushButton::clicked, this, [this] { done(TextMeasureResult); });
    for (QPushButton* b : {btnAngle0, btnAngleMinus, btnAnglePlus})
        connect(b, &QPushButton::clicked, this, [this, b] { AngleButtonClick(b); });
    connect(btnData, &QPushButton::clicked, this, [this] { btnDataClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    connect(EdText, &QPlainTextEdit::textChanged, this, [this] { Sync(EdText); });
    for (QLineEdit* e : {EdAngle, EdH}) connect(e, &QLineEdit::textChanged, this, [this, e] { Sync(e); });
    for (QComboBox* c : {CbAnchor, CbJust, CbStyle})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { Sync(c); });
    // The font box is editable, and a typed name that isn't in the list changes no index. The text
    // signal catches both typing and picking.
    connect(CbFont, &QComboBox::currentTextChanged, this, [this] { Sync(CbFont); });
    for (QCheckBox* c : {ChkHidden, ChkCustom, ChkI, ChkB, ChkU, ChkS})
        connect(c, &QCheckBox::toggled, this, [this, c] { Sync(c); });
}

// Must run before Sync, preview or apply can do anything useful. It keeps plain pointers to map
// and obj, so both have to stay alive as long as the form works with them. Loading stays true
// until the controls are filled; otherwise each setter would fire a preview of a half-filled
// dialog.
void TTextForm::Setup(TMapDoc& map, TMapObject& obj, bool textMode) {
    Loading = true;
    Map = &map;
    auto* text = dynamic_cast<TTextEnt*>(&obj);
    // A request for text mode on an object that isn't a TTextEnt falls back to the format-only
    // mode, so text is non-null wherever IsTextMode holds.
    IsTextMode = textMode && text;
    if (IsTextMode) {
        setWindowTitle("Felirat");
        // A smart label is edited through its template. Showing the expanded Text instead would
        // lose the placeholders on OK.
        EdText->setPlainText(Q(text->Tmpl.empty() ? text->Text : text->Tmpl));
        EdAngle->setText(Q(FormatFloatInv(text->Angle, 3)));
        // A negative VAlign is shown as the top row, and other values are clamped so that the
        // index stays within 0 to 8. VAlign -1 with HAlign 1 selects 2 * 3 + 1 = 7.
        const int v = text->VAlign < 0 ? 2 : std::clamp(text->VAlign, 0, 2);
        CbAnchor->setCurrentIndex(v * 3 + std::clamp(text->HAlign, 0, 2));
        CbJust->setCurrentIndex(std::clamp(text->Just, 0, 2));
        ChkHidden->setChecked(text->FlagHidden);
        ChkHidden->setEnabled(text->HasAnchorPoint());
        // Enter makes a new line in the text; Ctrl+Enter confirms.
        btnOK->setDefault(false);
        EdText->setFocus();
    } else {
        setWindowTitle("Felirat / címke formázása");
        pnlText->hide();
    }

    BuildDataMenu();
    CbStyle->clear();
    CbStyle->addItem(ByLayer);
    int styleIndex = 0;
    for (const auto& s : map.Template->TextStyles) {
        CbStyle->addItem(Q(s->id));
        // The position is noted while filling and selected afterwards. A Style that is empty or
        // not in the template leaves index 0, the entry for the layer's style.
        if (!obj.Style.empty() && s->id == obj.Style) styleIndex = CbStyle->count() - 1;
    }
    CbStyle->setCurrentIndex(styleIndex);

    const TTextFormat& f = obj.TextFormat;
    ChkCustom->setChecked(f.Own);
    // Has to be set before LoadStyleFormat below, which returns at once without a TextObj.
    TextObj = &obj;
    if (f.Own) {
        CbFont->setCurrentText(Q(f.Font));
        EdH->setText(Q(FormatFloatInv(f.Height, 2)));
        ChkI->setChecked(f.Italic);
        ChkB->setChecked(f.Bold);
        ChkU->setChecked(f.Underline);
        ChkS->setChecked(f.StrikeOut);
    } else {
        LoadStyleFormat();
    }
    SetOwnFormatEnabled(f.Own);
    Loading = false;
    adjustSize();
}

void TTextForm::SetOwnFormatEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{CbFont, EdH, ChkI, ChkB, ChkU, ChkS}) w->setEnabled(on);
}

void TTextForm::LoadStyleFormat() {
    if (!Map || !TextObj) return;
    // The old value is saved and put back because this runs in two situations: inside Setup, where
    // the muting must go on afterwards, and from Sync, where it must end here.
    const bool loading = Loading;
    Loading = true;
    // The style is looked up on a clone that carries the selected style and has its own format
    // switched off. The boxes then show what the style alone would give, and the edited object
    // stays unchanged before OK.
    std::unique_ptr<TMapObject> copy = TextObj->Clone();
    copy->Style = CbStyle->currentIndex() <= 0 ? std::string() : CbStyle->currentText().toStdString();
    copy->TextFormat.Own = false;
    TTextStyle style;
    const TTextStyle& s = Map->EffectiveTextStyle(copy.get(), style);
    CbFont->setCurrentText(Q(s.font));
    EdH->setText(Q(FormatFloatInv(s.height, 2)));
    ChkI->setChecked(s.italic);
    ChkB->setChecked(s.bold);
    ChkU->setChecked(s.underline);
    ChkS->setChecked(s.strikeout);
    Loading = loading;
}

// Used for the final write and also on the clones of UpdateResult and FirePreview, so what the
// user previews comes from the same code as what OK stores. Outside the text mode just Style and
// TextFormat are written.
void TTextForm::ApplyToText(TMapObject& obj) {
    if (auto* t = dynamic_cast<TTextEnt*>(&obj); t && IsTextMode) {
        double angle = 0;
        // An unreadable angle counts as 0, so half-typed input such as a lone minus sign doesn't
        // stop the preview.
        t->Angle = ReadBox(EdAngle, angle) ? angle : 0;
        // The reverse of the index built in Setup: 7 gives HAlign 7 % 3 = 1 and VAlign 7 / 3 = 2.
        // The max turns the -1 of a box without a selection into 0.
        const int anchor = std::max(CbAnchor->currentIndex(), 0);
        t->HAlign = anchor % 3;
        t->VAlign = anchor / 3;
        t->Just = std::max(CbJust->currentIndex(), 0);

        // Runs after the placement boxes were read and overrides them when a visible flag becomes
        // hidden: a left flag gets HAlign and Just 2, a right one 0. An object whose flag is
        // already hidden skips this, so its chosen placement is kept.
        if (ChkHidden->isChecked() && t->Flagged && !t->FlagHidden) {
            // A hidden flag stands like a plain text on the flag's side.
            t->Flagged = false;
            t->FlagHidden = true;
            t->HAlign = t->FlagLeft ? 2 : 0;
            t->VAlign = 0;
            t->Just = t->HAlign;
        } else if (!ChkHidden->isChecked() && t->FlagHidden) {
            t->FlagHidden = false;
            t->Flagged = true;
            // With the flag visible again, its side is taken from the alignment: right-aligned
            // text is on the left side, the counterpart of the mapping above.
            t->FlagLeft = t->HAlign == 2;
        }

        const std::string content = StoredContent(EdText);
        // Tmpl is assigned before the expansion because ExpandLabelSmartText gets no template
        // argument, just the map and t. The placement and flag fields are set by then too. Plain
        // content clears Tmpl, which turns a former smart label into an ordinary text.
        if (IsSmartText(content)) {
            t->Tmpl = content;
            t->Text = ExpandLabelSmartText(Map, t);
        } else {
            t->Tmpl.clear();
            t->Text = content;
        }
    }
    obj.Style = CbStyle->currentIndex() <= 0 ? std::string() : CbStyle->currentText().toStdString();
    TTextFormat& f = obj.TextFormat;
    f.Own = ChkCustom->isChecked();
    if (f.Own) {
        f.Font = CbFont->currentText().toStdString();
        // The height falls back to 2 when the box can't be read. With the own format off, the
        // stored font values are left as they are and just Own changes.
        double h = 2;
        f.Height = ReadBox(EdH, h) ? h : 2;
        f.Italic = ChkI->isChecked();
        f.Bold = ChkB->isChecked();
        f.Underline = ChkU->isChecked();
        f.StrikeOut = ChkS->isChecked();
    }
}

// Depends on Map for the layer submenus, so Setup calls it after setting Map. The fixed entries
// need no map.
void TTextForm::BuildDataMenu() {
    pmData->clear();
    const std::pair<const char*, const char*> point[] = {
        {"Pontszám", "{$name}"},      {"Pontkód", "{$code}"},       {"Leírás", "{$desc}"},
        {"Y koordináta", "Y={$y:2}"}, {"X koordináta", "X={$x:2}"}, {"Magasság", "Z={$z:2}"},
    };
    for (const auto& [caption, insert] : point) AddDataItem(pmData, caption, insert);
    pmData->addSeparator();
    QMenu* area = pmData->addMenu("Terület (m²)");
    QMenu* perimeter = pmData->addMenu("Kerület (m)");
    QMenu* length = pmData->addMenu("Vonal hossza (m)");
    if (Map)
        for (const auto& l : Map->Template->Layers) {
            const std::string caption = fmt::format("{} {}", l->no, l->name);
            if (l->geometry == lgAny || l->geometry == lgPolygon) {
                // In a fmt pattern a doubled brace is a literal one, so layer 12 yields
                // "{12.$area:0} m²". A layer of type lgAny appears in all three submenus, since it
                // may hold polygons and lines.
                AddDataItem(area, caption, fmt::format("{{{}.$area:0}} m²", l->no));
                AddDataItem(perimeter, caption, fmt::format("{{{}.$perimeter:2}}", l->no));
            }
            if (l->geometry == lgAny || l->geometry == lgLine)
                AddDataItem(length, caption, fmt::format("{{{}.$length:2}}", l->no));
        }
    // A submenu without a matching layer is greyed out, so it can't open empty.
    for (QMenu* m : {area, perimeter, length}) m->setEnabled(!m->isEmpty());
    pmData->addSeparator();
    connect(AddDataItem(pmData, "Leírás...", {}), &QAction::triggered, this, [this] { SmartHelpClick(); });
}

// insert is captured by value because the action outlives this call. The returned action lets
// BuildDataMenu attach the help to an entry that inserts nothing.
QAction* TTextForm::AddDataItem(QMenu* menu, const std::string& caption, const std::string& insert) {
    QAction* item = menu->addAction(Q(caption));
    item->setData(Q(insert));
    if (!insert.empty()) connect(item, &QAction::triggered, this, [this, insert] { DataItemClick(insert); });
    return item;
}

void TTextForm::DataItemClick(const std::string& insert) {
    EdText->insertPlainText(Q(insert));
    EdText->setFocus();
}

void TTextForm::SmartHelpClick() {
    AskButtons(this, "Okos felirat", SmartTextHelpText(), {"OK"});
}

void TTextForm::UpdateResult() {
    // Cleared first, so that the result of an earlier template doesn't linger once the text has
    // become plain or the mode has no text.
    lblResult->clear();
    lblResult->setToolTip({});
    auto* text = dynamic_cast<TTextEnt*>(TextObj);
    if (!IsTextMode || !text || !IsSmartText(StoredContent(EdText))) return;
    // The evaluation runs on a clone with the dialog's present values, so that anchor and flag
    // changes not yet confirmed count as well.
    std::unique_ptr<TMapObject> copy = text->Clone();
    auto* t = static_cast<TTextEnt*>(copy.get());
    ApplyToText(*t);
    int32_t failed = 0;
    std::string reason;
    const std::string result =
        ExpandSmartText(Map, t->Tmpl, t->AnchorPoint(), nullptr, nullptr, failed, reason);
    const bool ok = failed == 0;
    // On success a two-line value reads like "= a / b"; otherwise the reason given by
    // ExpandSmartText is shown. The tooltip repeats the line.
    const QString line = Q(ok ? "= " + LinesJoined(result) : "Nem értékelhető: " + reason);
    SetTextTone(lblResult, ok ? ttHint : ttError);
    lblResult->setText(line);
    lblResult->setToolTip(line);
}

void TTextForm::FirePreview() {
    if (!IsTextMode || !OnPreview || !TextObj) return;
    std::unique_ptr<TMapObject> copy = TextObj->Clone();
    ApplyToText(*copy);
    // The clone is destroyed when this method returns, so the pointer is good for the duration of
    // the callback.
    OnPreview(copy.get());
}

// The 0 button ignores the present value, the other two turn it by 45 degrees. Setting the box
// fires Sync when its text changes, so the preview follows without a call here.
void TTextForm::AngleButtonClick(QObject* sender) {
    double a = 0;
    if (sender != btnAngle0) {
        if (!ReadBox(EdAngle, a)) a = 0;
        a += sender == btnAnglePlus ? 45 : -45;
        // Brings the sum into the range above -180 up to 180. 170 + 45 = 215 becomes -145; 0 - 45
        // goes through 315 back to -45. The small margin keeps a computed 180 from flipping to
        // -180.
        a = std::fmod(a, 360.0);
        if (a < 0) a += 360;
        if (a > 180.000000001) a -= 360;
    }
    EdAngle->setText(Q(FormatFloatInv(a, 3)));
}

// Shared by eventFilter for keys typed in EdText and by keyPressEvent for keys that reach the
// dialog. A plain Enter returns false and keeps its usual effect.
bool TTextForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & Qt::ControlModifier)) {
        accept();
        return true;
    }
    return false;
}

bool TTextForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TTextForm::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key(), event->modifiers())) QDialog::keyPressEvent(event);
}

void TTextForm::InsertSymbol(const std::string& symbol) {
    EdText->insertPlainText(Q(symbol));
}

void TTextForm::SpeedButton1Click() {
    pmSymbol->popup(SpeedButton1->mapToGlobal(QPoint(0, SpeedButton1->height())));
}

void TTextForm::btnDataClick() {
    pmData->popup(btnData->mapToGlobal(QPoint(0, btnData->height())));
}

// The common end of the change signals. sender may be null, which refreshes everything except the
// font boxes.
void TTextForm::Sync(QObject* sender) {
    if (Loading || !TextObj) return;
    // The font boxes are refilled from the style when another style is chosen without an own
    // format, or when the own format is switched off. With an own format on they hold the user's
    // values and must not be overwritten.
    if ((sender == CbStyle && !ChkCustom->isChecked()) || (sender == ChkCustom && !ChkCustom->isChecked()))
        LoadStyleFormat();
    SetOwnFormatEnabled(ChkCustom->isChecked());
    UpdateResult();
    FirePreview();
}

bool ShowTextEditDialog(TMapDoc& map, TMapObject& obj, bool textMode, const TTextMeasure& measure,
                        const TTextPreview& preview, QWidget* parent) {
    TTextForm form(parent);
    form.Setup(map, obj, textMode);
    form.OnPreview = preview;
    // A first refresh by hand, because the signals were muted during Setup. OnPreview has to be
    // assigned before it, or the first preview would be missed.
    form.Sync(nullptr);
    form.btnAngleMeasure->setVisible(static_cast<bool>(measure));
    for (;;) {
        // Clears the code of the previous round, so that an old measuring result can't be taken
        // for the new one.
        form.setResult(0);
        const int r = ExecModal(form);
        if (r == TextMeasureResult || form.result() == TextMeasureResult) {
            form.hide();
            double angle = 0;
            bool mapLost = false;
            const bool measured = measure && measure(angle, mapLost);
            // The map the object belongs to is gone or no longer the one edited: nothing is written.
            if (mapLost) return false;
            // Reached after the mapLost test, which matters: changing the box runs Sync, and that
            // clones the object through TextObj. A cancelled measurement leaves the typed angle as
            // it was and the dialog opens again.
            if (measured) form.EdAngle->setText(Q(FormatFloatInv(angle, 3)));
            continue;
        }
        // Every result other than OK ends here without ApplyToText, so obj keeps its values.
        if (r != mrOK) return false;
        form.ApplyToText(obj);
        return true;
    }
}
