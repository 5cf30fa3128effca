// The symbol placement dialog and the caption texts of symbol fields.
#include "construct/fSymbol.h"

#include "data/uTemplateCatalog.h"
#include "model/uMapDoc.h"
#include "model/uTemplateSymbology.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uSymbolField.h"

#include <fmt/printf.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {
// Remembered for the program run: the placement of the last new symbol (0 or 1) and its layer.
int RememberedMode = 0;
// A confirmed dialog with a chosen layer sets this, also when an existing symbol was edited; -1
// means no layer yet.
int32_t RememberedLayer = -1;

QString U(const char* s) {
    return QString::fromUtf8(s);
}

std::string Coord(double v) {
    return FormatDecimal(v);
}
} // namespace

// The id goes last so that SymbolIdOfCaption can take it back out of the caption. Code "12", name
// "Fa" and id "s7" give "12 – Fa [s7]".
std::string FormatSymbolCaption(const TSymbol& symbol) {
    std::string caption = symbol.code.empty() ? symbol.name : symbol.code + " – " + symbol.name;
    return caption + " [" + symbol.id + "]";
}

// Both brackets are searched from the end, so brackets inside a name do no harm: "Kút [régi] [s7]"
// gives "s7". An empty pair gives an empty string, the same as a caption without an id.
std::string SymbolIdOfCaption(const std::string& text) {
    const size_t close = text.rfind(']');
    if (close == std::string::npos) return {};
    const size_t open = text.rfind('[');
    if (open == std::string::npos || open > close) return {};
    return text.substr(open + 1, close - open - 1);
}

double NormalizeAngle180(double a) {
    a = NormalizeDeg360(a);
    // The small tolerance keeps 180 with a rounding error at 180 instead of flipping it to about
    // -180; 270 becomes -90.
    if (a > 180.000000001) a -= 360;
    return a;
}

void EnableRadioItem(TRadioGroup* group, int index, bool enabled) {
    if (!group || index < 0) return;
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    if (index < buttons.size()) buttons[index]->setEnabled(enabled);
}

void ForgetSymbolFormChoices() {
    RememberedMode = 0;
    RememberedLayer = -1;
}

// Builds the widgets, lays them out and connects the signals last. The handlers lead to
// UpdateInfo, which uses widgets created at different points of this constructor, so no signal may
// reach it while some of the pointers are still unset.
TSymbolForm::TSymbolForm(QWidget* parent) : QDialog(parent) {
    setObjectName("SymbolForm");
    setWindowTitle(U("Jelkulcs"));
    lblPos = Named(new QLabel(U("Hely:"), this), "lblPos");
    lblPos->setWordWrap(true);
    rgMode = Named(new TRadioGroup(U("Elhelyezés"),
                                   {U("Pontra (a kattintott helyre)"),
                                    U("Két pont közé (felezőpont, a két pont irányában)"),
                                    U("A pont saját jelkulcsa (nem új objektum)")},
                                   this),
                   "rgMode");
    btnPickPoints = Named(new QPushButton(U("Kezdő- és végpont..."), this), "btnPickPoints");
    btnPickPoints->setToolTip(U("Két pont közé: a kezdő- és a végpont újbóli megadása a térképen, vagy "
                                "kattintás egy vonal / poligon szakaszára"));
    lblSymbol = Named(new QLabel(U("Jelkulcs:"), this), "lblSymbol");
    edSymbol = Named(new QLineEdit(this), "edSymbol");
    edSymbol->setToolTip(
        U("Választás kereső ablakban: kattintás, F4, ill. a kód / név begépelése (pl. 12, Enter)"));
    lblAngle = Named(new QLabel(U("Irány:"), this), "lblAngle");
    EdAngle = Named(new QLineEdit(U("0"), this), "EdAngle");
    EdAngle->setToolTip(U("Irány fokban, kelettől az óramutató járásával ellentétesen"));
    lblAngleUnit = Named(new QLabel(U("fok"), this), "lblAngleUnit");
    btnAngleMeasure = Named(new QPushButton(U("Mér"), this), "btnAngleMeasure");
    btnAngleMeasure->setToolTip(U("Irány mérése a térképről: kattintson két pontra (az elsőtől a második "
                                  "felé; illesztés pontra működik). Esc / jobb gomb: mégse"));
    btnAngle0 = Named(new QPushButton(U("0"), this), "btnAngle0");
    btnAngle0->setToolTip(U("Kelet felé (0 fok)"));
    btnAngleMinus = Named(new QPushButton(U("−45"), this), "btnAngleMinus");
    btnAngleMinus->setToolTip(U("Forgatás 45 fokkal az óramutató járásával megegyezően"));
    btnAnglePlus = Named(new QPushButton(U("+45"), this), "btnAnglePlus");
    btnAnglePlus->setToolTip(U("Forgatás 45 fokkal az óramutató járásával ellentétesen"));
    lblLayer = Named(new QLabel(U("Réteg:"), this), "lblLayer");
    cbLayer = Named(new QComboBox(this), "cbLayer");
    cbLayer->setToolTip(U("A jelkulcs rétege (alapból az aktív réteg, ha jelkulcsot fogad)"));
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    btnCancel = Named(new QPushButton(U("Mégse"), this), "btnCancel");
    btnOK = Named(new QPushButton(U("OK"), this), "btnOK");
    btnOK->setDefault(true);

    auto* root = new QVBoxLayout(this);
    root->addWidget(lblPos);
    auto* mode = new QHBoxLayout;
    mode->addWidget(rgMode, 1);
    mode->addWidget(btnPickPoints, 0, Qt::AlignBottom);
    root->addLayout(mode);
    auto* grid = new QGridLayout;
    grid->addWidget(lblSymbol, 0, 0);
    grid->addWidget(edSymbol, 0, 1, 1, 5);
    grid->addWidget(lblAngle, 1, 0);
    grid->addWidget(EdAngle, 1, 1);
    grid->addWidget(lblAngleUnit, 1, 2);
    auto* angleButtons = new QHBoxLayout;
    for (QPushButton* b : {btnAngleMeasure, btnAngle0, btnAngleMinus, btnAnglePlus})
        angleButtons->addWidget(b);
    grid->addLayout(angleButtons, 1, 3, 1, 3);
    grid->addWidget(lblLayer, 2, 0);
    grid->addWidget(cbLayer, 2, 1, 1, 5);
    root->addLayout(grid);
    root->addWidget(lblInfo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);

    connect(rgMode, &TRadioGroup::ItemIndexChanged, this, [this] { rgModeClick(); });
    // done closes the modal dialog with a request code as its result; the loop in ShowSymbolForm
    // carries out the request and shows the same form again, with the typed values kept.
    connect(btnPickPoints, &QPushButton::clicked, this, [this] { done(mrPickPoints); });
    connect(btnAngleMeasure, &QPushButton::clicked, this, [this] { done(mrMeasureAngle); });
    for (QPushButton* b : {btnAngle0, btnAngleMinus, btnAnglePlus})
        connect(b, &QPushButton::clicked, this, [this, b] { AngleButtonClick(b); });
    connect(edSymbol, &QLineEdit::textChanged, this, [this] { InputChange(); });
    connect(EdAngle, &QLineEdit::textChanged, this, [this] { InputChange(); });
    connect(cbLayer, &QComboBox::currentIndexChanged, this, [this] { InputChange(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (btnOK->isEnabled()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Loads the form from symbol. While Filling is set the change handlers return at once, so choosing
// mode 1 here neither refreshes half-filled widgets nor closes the dialog with a pick request; one
// UpdateInfo at the end brings everything up to date. ShowSymbolForm deals with a start in mode 1.
void TSymbolForm::Prepare(TMapDoc* doc, const TSymbolEnt& symbol, TMapPoint* point, bool isNew,
                          bool usePointSymbol) {
    Filling = true;
    Doc = doc;
    Point = point;
    NewSymbol = isNew;
    Place = {symbol.X, symbol.Y};
    // Points from an earlier use no longer count; P1 and P2 keep their old values, but
    // TargetPosition and UpdateInfo use them only when TwoSet is true.
    TwoSet = false;
    const TTemplate* t = doc ? doc->Template.get() : nullptr;
    AttachSymbolField(edSymbol, t, "", false);
    SetSymbolFieldById(edSymbol, symbol.Sym);
    // A symbol id unknown to the template would leave the field without a symbol and OK disabled,
    // so the first symbol in sorted order is offered instead.
    if (!SymbolFieldSymbol(edSymbol) && t) {
        const TSymbolArray sorted = t->SortedSymbols();
        if (!sorted.empty()) SetSymbolFieldSymbol(edSymbol, sorted.front());
    }
    EdAngle->setText(Q(FormatFloatInv(NormalizeAngle180(symbol.Angle), 3)));
    cbLayer->clear();
    if (t)
        for (const TLayerListItem& l : LayersOfGeometry(*t, {lgSymbol, lgAny}))
            cbLayer->addItem(Q(l.Text), l.No);
    // The layer is looked for in three steps: the symbol's own, the last confirmed one, then the
    // first in the list. findData returns -1 when nothing matches; with an empty list that -1
    // stays, LayerNo returns -1 and UpdateInfo keeps OK disabled except in mode 2.
    int layer = cbLayer->findData(symbol.Layer);
    if (layer < 0) layer = cbLayer->findData(RememberedLayer);
    if (layer < 0 && cbLayer->count() > 0) layer = 0;
    cbLayer->setCurrentIndex(layer);
    if (isNew) {
        setWindowTitle(U("Jelkulcs elhelyezése"));
        EnableRadioItem(rgMode, 2, point != nullptr);
        // The own-symbol mode needs a clicked point; without one the wish for it is dropped and
        // the remembered mode is used.
        rgMode->SetItemIndex(usePointSymbol && point ? 2 : RememberedMode);
        rgMode->setEnabled(true);
        rgMode->show();
        btnPickPoints->show();
    } else {
        setWindowTitle(U("Jelkulcs módosítása"));
        rgMode->SetItemIndex(0);
        // Hidden is not enough: the place of an existing symbol must not change by any road.
        rgMode->setEnabled(false);
        rgMode->hide();
        btnPickPoints->hide();
    }
    Filling = false;
    UpdateInfo();
}

std::string TSymbolForm::SymbolId() const {
    return SymbolFieldId(edSymbol);
}

int TSymbolForm::PositionMode() const {
    // Hidden for an existing symbol; the test does not depend on the dialog being on screen.
    if (rgMode->isHidden() || rgMode->ItemIndex() < 0) return 0;
    return rgMode->ItemIndex();
}

TPt TSymbolForm::TargetPosition() const {
    const int mode = PositionMode();
    if (mode == 1 && TwoSet) return {(P1.X + P2.X) / 2, (P1.Y + P2.Y) / 2};
    if (mode == 2 && Point) return {Point->X, Point->Y};
    return Place;
}

// "12,5" is read as 12.5. One comma is replaced, the first; text that is still no number gives 0,
// and so do infinity and NaN, which the finite test keeps out of the symbol.
double TSymbolForm::ReadAngle() const {
    std::string s = Trim(EdAngle->text().toStdString());
    if (auto p = s.find(','); p != std::string::npos) s[p] = '.';
    double v = 0;
    return TryStrToFloatInv(s, v) && std::isfinite(v) ? v : 0;
}

int32_t TSymbolForm::LayerNo() const {
    return cbLayer->currentIndex() >= 0 ? cbLayer->currentData().toInt() : -1;
}

// Recomputes the labels and the enabled states from the current input. A change of input has to
// end here, because accepting depends on the state of btnOK. OnChange runs last and so sees the
// finished state.
void TSymbolForm::UpdateInfo() {
    const TSymbol* symbol = Doc && Doc->Template ? Doc->Template->SymbolById(SymbolId()) : nullptr;
    const int mode = PositionMode();
    std::string pos;
    if (!NewSymbol) {
        // The label calls the easting Y, while TPt holds the easting in X, so Place.X is printed
        // after "Y=".
        pos = fmt::sprintf("Hely: Y=%s X=%s (marad; áthelyezés: Mozgatás)", Coord(Place.X), Coord(Place.Y));
    } else if (mode == 1 && TwoSet) {
        const TPt m = TargetPosition();
        pos = fmt::sprintf("Két pont között, a felezőpontban: Y=%s X=%s (távolság: %s m)", Coord(m.X),
                           Coord(m.Y), Coord(PtDist(P1, P2)));
    } else if (mode == 1) {
        pos = "Két pont közé: adja meg a pontokat a térképen (Kezdő- és végpont...).";
    } else if (Point) {
        pos = fmt::sprintf("Pont: %s (Y=%s X=%s)", Point->No, Coord(Place.X), Coord(Place.Y));
    } else {
        pos = fmt::sprintf("Hely: Y=%s X=%s", Coord(Place.X), Coord(Place.Y));
    }
    lblPos->setText(Q(pos));
    const bool own = mode == 2;
    std::string info;
    if (!symbol)
        info = "Válasszon jelkulcsot.";
    else if (own)
        info =
            fmt::sprintf("A(z) %s pont jelkulcsa lesz (a pont jele, irány nélkül).", Point ? Point->No : "");
    else if (LayerNo() < 0)
        info = "Nincs jelkulcsot fogadó réteg.";
    lblInfo->setText(Q(info));
    btnOK->setEnabled(symbol && (mode != 1 || TwoSet) && (own || LayerNo() >= 0));
    // A point's own symbol takes no direction or layer, so these inputs are locked in mode 2;
    // WriteTo agrees by storing angle 0 and leaving the layer alone.
    for (QWidget* w : std::initializer_list<QWidget*>{EdAngle, btnAngle0, btnAngleMinus, btnAnglePlus,
                                                      btnAngleMeasure, cbLayer})
        w->setEnabled(!own);
    btnPickPoints->setEnabled(mode == 1);
    if (OnChange) OnChange(*this);
}

void TSymbolForm::SetTwoPoints(TPt p1, TPt p2) {
    P1 = p1;
    P2 = p2;
    TwoSet = true;
    // The direction runs from p1 to p2, so swapping them turns the symbol round: (0, 0) to (0, 10)
    // gives 90, the reverse gives -90.
    const double a = std::atan2(p2.Y - p1.Y, p2.X - p1.X) * 180 / std::numbers::pi;
    const bool filling = Filling;
    Filling = true;
    EdAngle->setText(Q(FormatFloatInv(NormalizeAngle180(a), 3)));
    Filling = filling;
    UpdateInfo();
}

void TSymbolForm::SetStartPoints(bool given, TPt p1, TPt p2) {
    StartGiven = given;
    Start1 = p1;
    Start2 = p2;
}

void TSymbolForm::FallBackToPlace() {
    const bool filling = Filling;
    Filling = true;
    rgMode->SetItemIndex(0);
    Filling = filling;
    UpdateInfo();
}

// The symbol id is not checked here; ShowSymbolForm does that before the call. An existing symbol
// keeps its coordinates, because the position is written for a new one alone.
void TSymbolForm::WriteTo(TSymbolEnt& symbol) const {
    const int mode = PositionMode();
    symbol.Sym = SymbolId();
    symbol.Angle = mode == 2 ? 0 : ReadAngle();
    if (NewSymbol) {
        const TPt p = TargetPosition();
        symbol.X = p.X;
        symbol.Y = p.Y;
    }
    if (mode != 2 && LayerNo() >= 0) symbol.Layer = LayerNo();
}

void TSymbolForm::InputChange() {
    if (!Filling) UpdateInfo();
}

// The step starts from the number in the box, with unreadable text counted as 0, and the result is
// brought back into range: 170 plus 45 is 215 and becomes -145. The changed text then runs
// UpdateInfo through InputChange.
void TSymbolForm::AngleButtonClick(QObject* sender) {
    double a = ReadAngle();
    if (sender == btnAngle0)
        a = 0;
    else if (sender == btnAngleMinus)
        a -= 45;
    else if (sender == btnAnglePlus)
        a += 45;
    EdAngle->setText(Q(FormatFloatInv(NormalizeAngle180(a), 3)));
}

// Mode 1 without points has two outcomes: start points from the caller are taken at once,
// otherwise the dialog closes to ask for the end point on the map.
void TSymbolForm::rgModeClick() {
    if (Filling) return;
    if (PositionMode() != 1 || TwoSet) {
        UpdateInfo();
    } else if (StartGiven) {
        SetTwoPoints(Start1, Start2);
    } else {
        UpdateInfo();
        done(mrPickFromPlace);
    }
}

// Runs the dialog as a loop over code: 0 shows it, a value from mrMeasureAngle up is a map request
// to carry out, anything else ends the loop. mrOK and mrCancel must therefore be nonzero and below
// mrMeasureAngle. symbol is written only after confirmation.
bool ShowSymbolForm(TMapDoc& doc, TSymbolEnt& symbol, TMapPoint* point, bool isNew, bool& usePointSymbol,
                    bool hasTwoPoints, TPt p1, TPt p2, const TSymbolAngleMeasure& measureAngle,
                    const TSymbolPointsPick& pickPoints, const std::function<void(TSymbolForm&)>& onChange,
                    QWidget* parent) {
    TSymbolForm form(parent);
    form.SetStartPoints(hasTwoPoints, p1, p2);
    form.Prepare(&doc, symbol, point, isNew, usePointSymbol);
    form.btnAngleMeasure->setVisible(static_cast<bool>(measureAngle));
    if (!pickPoints) EnableRadioItem(form.rgMode, 1, false);
    form.OnChange = onChange;
    int code = 0;
    // Prepare chose mode 1 with the handlers silent, so the step that a click on it would start is
    // taken here: use the given points, ask for the end point before the first showing, or go back
    // to mode 0 when there is no picker.
    if (isNew && form.PositionMode() == 1) {
        if (hasTwoPoints)
            form.SetTwoPoints(p1, p2);
        else if (pickPoints)
            code = TSymbolForm::mrPickFromPlace;
        else
            form.FallBackToPlace();
    }
    while (code == 0 || code >= TSymbolForm::mrMeasureAngle) {
        if (code == 0) {
            form.UpdateInfo();
            // Clears the previous request, so that it cannot be read as a new one after this
            // showing.
            form.setResult(0);
            const int r = ExecModal(form);
            // Requests come back through the dialog's own result; ExecModal folds them for answers.
            code = form.result() >= TSymbolForm::mrMeasureAngle ? form.result() : r == mrOK ? mrOK : mrCancel;
            continue;
        }
        if (code == TSymbolForm::mrMeasureAngle) {
            double a = 0;
            if (measureAngle && measureAngle(a))
                form.EdAngle->setText(Q(FormatFloatInv(NormalizeAngle180(a), 3)));
        } else if (code == TSymbolForm::mrPickPoints || code == TSymbolForm::mrPickFromPlace) {
            // symbol is still unchanged here, so its X and Y are the clicked place. Two picks
            // within 1e-6 of each other give no usable direction and count as cancelled; points
            // set earlier then stay, and without them the form returns to mode 0.
            TPt place{symbol.X, symbol.Y}, a, b;
            if (pickPoints && pickPoints(code == TSymbolForm::mrPickFromPlace, place, a, b) &&
                PtDist(a, b) > 1e-6)
                form.SetTwoPoints(a, b);
            else if (!form.HasTwoPoints())
                form.FallBackToPlace();
        } else {
            code = mrCancel;
            break;
        }
        code = 0;
    }
    form.OnChange = nullptr;
    if (code != mrOK || !doc.Template || !doc.Template->SymbolById(form.SymbolId())) return false;
    form.WriteTo(symbol);
    if (isNew) {
        usePointSymbol = form.PositionMode() == 2;
        // Mode 2 is not remembered, as it depends on a clicked point that the next call may lack.
        if (form.PositionMode() <= 1) RememberedMode = form.PositionMode();
    }
    if (form.LayerNo() >= 0) RememberedLayer = form.LayerNo();
    return true;
}
