/*
 * Plans the division of one parcel into parts along a direction and shows the result live while
 * the inputs change. ShowAreaDivideDialog fills the form with Prepare and runs it in a loop,
 * because picking a direction on the map closes the dialog for a while. Most input handlers end in
 * Recompute: BuildParts turns the inputs into target sizes, the divide engine makes Plan from
 * them, and the grid, info line, OK button and preview follow. ComputeGoldCrown must run before
 * Recompute whenever the district, the legal area or the legal method changes, as both use its
 * Weights and AkTotal. Filling silences the handlers while code writes to the widgets.
 */
#include "parcel/fAreaDivide.h"

#include "construct/fLegalGrid.h"
#include "model/uSymbolize.h"
#include "model/uText.h"
#include "parcel/fBecsloPick.h"
#include "parcel/uDivideEngine.h"
#include "platform/uDialogChoices.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"
#include "ui/uIntSpinEdit.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uScrollBody.h"
#include "ui/uTextTone.h"
#include "ui/uTypedBox.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

namespace {

// The order must match the header labels set in the constructor. gcRemainder is a hidden column:
// FillPartsGrid puts "R" there to mark the calculated remainder row, and InputChange reads it
// back.
enum TGridCol : int { gcPart, gcValue, gcHrsz, gcAk, gcRemainder, gcPrelim, gcCorrection, gcFinal };

// Puts a new item in the cell on each call; the table owns it and deletes the one it replaces.
// This raises itemChanged, so the parts grid is written only with Filling set. Cells are read-only
// unless editable is passed.
void SetCell(QTableWidget* g, int row, int col, const std::string& text, bool editable = false) {
    auto* item = new QTableWidgetItem(Q(text));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    if (col != gcPart) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, col, item);
}

// A cell that never got an item has a null pointer and reads as empty text.
std::string CellText(const QTableWidget* g, int row, int col) {
    const QTableWidgetItem* item = g->item(row, col);
    return item ? item->text().toStdString() : std::string();
}

// Brings an angle into the range from 0 up to but not including 360. fmod keeps the sign, so -45
// stays -45 and becomes 315 by the addition, while 405 gives 45. The last test is for a tiny
// negative value, whose sum with 360 rounds to exactly 360.
double Reduce360(double d) {
    d = std::fmod(d, 360);
    if (d < 0) d += 360;
    return d >= 360 ? 0 : d;
}

TRadioGroup* Radio(const char* name, const QString& title, const QStringList& items, QWidget* parent) {
    auto* g = new TRadioGroup(title, items, parent);
    g->setObjectName(name);
    return g;
}

} // namespace

TAreaDivideForm::TAreaDivideForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TAreaDivideForm");
    setWindowTitle("Területosztás");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(640, 700);
    // The form scrolls on a small screen; the message and the buttons stay below it.
    QVBoxLayout* outer = nullptr;
    auto* v = ScrollableColumn(this, outer, 1);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName("pnlTop");
    auto* top = new QGridLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    lblParcel = new QLabel("Földrészlet", pnlTop);
    lblParcel->setObjectName("lblParcel");
    QFont bold = lblParcel->font();
    bold.setBold(true);
    lblParcel->setFont(bold);
    top->addWidget(lblParcel, 0, 0, 1, 4);

    auto* dirRow = new QHBoxLayout;
    btnDirection = new QPushButton("Osztásirány...", pnlTop);
    btnDirection->setObjectName("btnDirection");
    btnDirection->setToolTip("Az osztás iránya a térképről: két pont, vagy egy vonal / poligon szakasza");
    lblAngle = new QLabel("Szög:", pnlTop);
    lblAngle->setObjectName("lblAngle");
    edAngle = new QLineEdit(pnlTop);
    edAngle->setObjectName("edAngle");
    edAngle->setToolTip("Irányszög fokban: északtól az óramutató járásával (a kezdőpont marad)");
    btnMinus45 = new QPushButton("−45°", pnlTop);
    btnMinus45->setObjectName("btnMinus45");
    btnPlus45 = new QPushButton("+45°", pnlTop);
    btnPlus45->setObjectName("btnPlus45");
    tbReverse = new QPushButton("Irány megfordítása", pnlTop);
    tbReverse->setObjectName("tbReverse");
    tbReverse->setCheckable(true);
    tbReverse->setToolTip("Az osztás a poligon másik végéről indul (az 1. rész a másik oldalra kerül)");
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnDirection, lblAngle, edAngle, btnMinus45, btnPlus45, tbReverse})
        dirRow->addWidget(w);
    top->addLayout(dirRow, 1, 0, 1, 4);

    rgMode = Radio("rgMode", "Osztóvonalak", {"párhuzamosak az iránnyal", "merőlegesek az irányra"}, pnlTop);
    rgSplit = Radio("rgSplit", "Felosztás",
                    {"n egyenlő részre", "értékek megadásával", "tulajdoni hányadokkal"}, pnlTop);
    rgMeasure = Radio("rgMeasure", "Arány alapja", {"terület", "aranykorona"}, pnlTop);
    rgMeasure->setToolTip(
        "A részek aránya a területük vagy az aranykorona értékük szerint (ez utóbbihoz minőségi "
        "osztályok és a becslőjárás kell)");
    rgOrder =
        Radio("rgOrder", "Helyrajzi számozás sorrendje", {"az osztás irányában", "ellentétesen"}, pnlTop);
    top->addWidget(rgMode, 2, 0, 1, 2);
    top->addWidget(rgSplit, 2, 2, 1, 2);
    top->addWidget(rgMeasure, 3, 0, 1, 2);
    top->addWidget(rgOrder, 3, 2, 1, 2);

    lblCount = new QLabel("Részek száma:", pnlTop);
    lblCount->setObjectName("lblCount");
    edCount = new TIntSpinEdit(pnlTop);
    edCount->setObjectName("edCount");
    // The range also limits the remembered count that Prepare sets: QSpinBox pulls a value outside
    // it to the nearest bound.
    edCount->setRange(2, 999);
    edCount->setValue(2);
    lblCount->setBuddy(edCount);
    lblStart = new QLabel("Kezdő HRSZ:", pnlTop);
    lblStart->setObjectName("lblStart");
    edStart = new QLineEdit(pnlTop);
    edStart->setObjectName("edStart");
    top->addWidget(lblCount, 4, 0);
    top->addWidget(edCount, 4, 1);
    top->addWidget(lblStart, 4, 2);
    top->addWidget(edStart, 4, 3);

    lblBecslo = new QLabel("Becslőjárás:", pnlTop);
    lblBecslo->setObjectName("lblBecslo");
    edBecslo = new QLineEdit(pnlTop);
    edBecslo->setObjectName("edBecslo");
    edBecslo->setReadOnly(true);
    KeepTextWhole(edBecslo);
    edBecslo->setToolTip(
        "Az aranykorona tábla becslőjárása (alapból a földrészlet települése szerint); dupla "
        "kattintás: választás");
    btnBecslo = new QPushButton("Választás...", pnlTop);
    btnBecslo->setObjectName("btnBecslo");
    btnBecslo->setToolTip("Becslőjárás választása a települések listájából (kereséssel)");
    top->addWidget(lblBecslo, 5, 0);
    top->addWidget(edBecslo, 5, 1, 1, 2);
    top->addWidget(btnBecslo, 5, 3);

    lblLayers = new QLabel("Lefedő poligonok: nincsenek.", pnlTop);
    lblLayers->setObjectName("lblLayers");
    clbLayers = new QListWidget(pnlTop);
    clbLayers->setObjectName("clbLayers");
    clbLayers->setMaximumHeight(50);
    top->addWidget(lblLayers, 6, 0, 1, 4);
    top->addWidget(clbLayers, 7, 0, 1, 4);
    v->addWidget(pnlTop);

    Grid = new TEditTable(this);
    Grid->setObjectName("Grid");
    Grid->setColumnCount(8);
    Grid->setHorizontalHeaderLabels(
        {"Rész", "Terület (m²)", "HRSZ", "AK", "maradék", "Előzetes (m²)", "Javítás (m²)", "Végleges (m²)"});
    Grid->setColumnHidden(gcRemainder, true);
    Grid->verticalHeader()->hide();
    v->addWidget(Grid, 1);

    // The panel comes with its method group, label and grid already built; the form keeps pointers
    // to them, so the handlers can treat them like its own widgets.
    const TLegalPanel legal = MakeLegalAreaPanel(this);
    pnlLegal = legal.Panel;
    rgAreaMethod = legal.Method;
    lblLegal = legal.Label;
    gridLegal = legal.Grid;
    gridLegal->setMaximumHeight(70);
    v->addWidget(pnlLegal);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName("pnlBottom");
    auto* bv = new QVBoxLayout(pnlBottom);
    bv->setContentsMargins(0, 0, 0, 0);
    lblInfo = new QLabel(pnlBottom);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    bv->addWidget(lblInfo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCancel = new QPushButton("Mégse", pnlBottom);
    btnCancel->setObjectName("btnCancel");
    btnOK = new QPushButton("Felosztás", pnlBottom);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    bv->addLayout(buttons);
    outer->addWidget(pnlBottom);

    // The signals are connected last, so the starting values set above reach no handler.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // Ends the modal run with a result of its own. ShowAreaDivideDialog recognises it, lets the
    // user pick on the map and runs the same form again, so the other inputs are kept.
    connect(btnDirection, &QPushButton::clicked, this, [this] { done(DirectionPickResult); });
    connect(edAngle, &QLineEdit::textChanged, this, [this] { AngleChange(); });
    connect(btnMinus45, &QPushButton::clicked, this, [this] { AngleStep(-45); });
    connect(btnPlus45, &QPushButton::clicked, this, [this] { AngleStep(45); });
    connect(rgMode, &TRadioGroup::ItemIndexChanged, this, [this] { InputChange(rgMode); });
    connect(tbReverse, &QPushButton::toggled, this, [this] { InputChange(tbReverse); });
    connect(rgSplit, &TRadioGroup::ItemIndexChanged, this, [this] { SplitChange(); });
    connect(rgMeasure, &TRadioGroup::ItemIndexChanged, this, [this] { SplitChange(); });
    connect(edCount, &QSpinBox::valueChanged, this, [this] { InputChange(edCount); });
    connect(btnBecslo, &QPushButton::clicked, this, [this] { BecsloPick(); });
    connect(edStart, &QLineEdit::textChanged, this, [this] { InputChange(edStart); });
    connect(rgOrder, &TRadioGroup::ItemIndexChanged, this, [this] { InputChange(rgOrder); });
    connect(clbLayers, &QListWidget::itemChanged, this, [this] { InputChange(clbLayers); });
    connect(Grid, &QTableWidget::itemChanged, this, [this] { InputChange(Grid); });
    connect(rgAreaMethod, &TRadioGroup::ItemIndexChanged, this, [this] { MethodChange(); });
    connect(gridLegal, &QTableWidget::itemChanged, this, [this] { LegalEdited(); });
    connect(gridLegal, &QTableWidget::currentCellChanged, this, [this] { LegalSelection(); });
    gridLegal->installEventFilter(this);
    edBecslo->installEventFilter(this);
}

// Handles what the widgets have no signal for here: focus entering the legal grid and a double
// click on the read-only district field. The event is passed on to the base class in both cases.
bool TAreaDivideForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridLegal && event->type() == QEvent::FocusIn) LegalEnter();
    if (watched == edBecslo && event->type() == QEvent::MouseButtonDblClick) BecsloPick();
    return QDialog::eventFilter(watched, event);
}

bool TAreaDivideForm::LegalDistribution() const {
    return IsLegalDistributionChosen(rgAreaMethod);
}

// The first row is the parcel itself, put there by Prepare. A missing row or a negative area
// counts as 0, and callers take 0 as having no legal area to work with.
int64_t TAreaDivideForm::InitialLegal() const {
    return LegalRows.empty() ? 0 : std::max<int64_t>(LegalRows[0].LegalArea, 0);
}

// Loads the parcel and the remembered choices with Filling set, so none of the many changes starts
// a calculation. The block ends before SetDirection, which then runs a single Recompute with all
// inputs in place. Without a document or parcel it returns at once and plans nothing.
void TAreaDivideForm::Prepare(TMapDoc* doc, TMapObject* parcel) {
    {
        QScopedValueRollback<bool> f(Filling, true);
        Doc = doc;
        Parcel = parcel;
        if (!Doc || !Parcel) return;
        Area = ParcelArea(*Doc, Parcel);
        SetLegalAreaEditable(rgAreaMethod, HasLegalAreaField(*Doc, Parcel));
        // The order matters from here: ComputeGoldCrown needs the legal area from LegalRows and
        // the district from GuessDistrict, so both must be ready before it.
        LegalRows = {{Parcel->Id, Doc->GetFieldValue(Parcel, "HRSZ"), Area, GetLegalArea(*Doc, Parcel)}};
        FillLegalAreaGrid(gridLegal, LegalRows);
        pnlLegal->setEnabled(rgAreaMethod->isEnabled());
        GuessDistrict();
        ComputeGoldCrown();

        // The longest edge of the outline (the first of equal ones) gives the first direction.
        const auto* poly = dynamic_cast<const TPolyEnt*>(Parcel);
        // Ring 0 is the outline. An object that is not a polygon gives no points, and A and B then
        // stay as they were.
        const TPtArray outer = poly ? Doc->RingCoords(poly, 0) : TPtArray();
        double longest = -1;
        for (size_t i = 0; i < outer.size(); ++i) {
            // The modulo closes the ring: with 4 points the last edge runs from point 3 back to
            // point 0.
            const TPt p = outer[i], q = outer[(i + 1) % outer.size()];
            if (PtLen(q - p) > longest) {
                longest = PtLen(q - p);
                A = p;
                B = q;
            }
        }

        CoverLayers = CoveringLayers(*Doc, Parcel, 2);
        clbLayers->clear();
        // The list gets one row for each entry of CoverLayers in the same order; Recompute pairs
        // them by index, so the list must not be sorted or filtered.
        for (int32_t no : CoverLayers) {
            const TLayerDef* l = Doc->Template->LayerByNo(no);
            const std::string name = l ? l->name : std::to_string(no);
            auto* item = new QListWidgetItem(
                Q(fmt::sprintf("%s (%d db)", name, int(PolygonsInsidePolygon(*Doc, Parcel, no).size()))),
                clbLayers);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Polygons on a locked layer are left out of the division unless the user ticks it. A
            // layer without a definition in the template starts ticked.
            item->setCheckState(l && l->locked ? Qt::Unchecked : Qt::Checked);
        }
        lblLayers->setText(CoverLayers.empty() ? "Lefedő poligonok: nincsenek."
                                               : "Lefedő poligonok felosztása:");

        edStart->setText(Q(NextFreeHrsz(*Doc, Parcel)));
        // These are the values StoreChoices saved when the dialog last ended. Reversal and typed
        // values are not among them, so they start afresh for each parcel.
        const TDialogChoices& c = DialogChoices();
        rgMode->SetItemIndex(c.DivideMode);
        rgSplit->SetItemIndex(c.DivideSplit);
        edCount->setValue(c.DivideCount);
        rgOrder->SetItemIndex(c.DivideOrder);
        rgMeasure->SetItemIndex(c.DivideMeasure);
        tbReverse->setChecked(false);
        Typed.clear();
    }
    SetDirection(A, B);
}

// Looks for the district of the parcel's settlement and keeps the message of the lookup for
// ComputeGoldCrown. It runs inside Prepare with Filling set, so SetDistrict only stores the result
// here and calculates nothing.
void TAreaDivideForm::GuessDistrict() {
    SettlementName = PolygonSettlementName(*Doc, Parcel);
    SettlementDistrict = 0;
    SettlementMessage.clear();
    ResolveDistrict(SettlementName, SettlementDistrict, SettlementMessage);
    const TAkSettlement* found = nullptr;
    const TAkSettlementArray list =
        SettlementDistrict > 0 ? FindSettlements(SettlementName) : TAkSettlementArray();
    // Among the entries in the resolved district an exact name match ends the search; otherwise
    // the last entry of that district is used. found points into list, so list must outlive it.
    for (const TAkSettlement& s : list) {
        if (s.District != SettlementDistrict) continue;
        if (SameTextAscii(s.Name, SettlementName)) {
            found = &s;
            break;
        }
        found = &s;
    }
    if (found)
        SetDistrict(found->District, AkSettlementCaption(*found));
    else
        SetDistrict(DialogChoices().DivideDistrict, DialogChoices().DivideDistrictCaption);
}

// A district of 0 or less means none: the caption is dropped and the field says so. Outside
// filling the gold crown values are renewed first, because Recompute plans with them.
void TAreaDivideForm::SetDistrict(int32_t district, const std::string& caption) {
    District = district;
    DistrictCaption = district > 0 ? caption : std::string();
    edBecslo->setText(Q(district > 0 ? caption : "(nincs megadva)"));
    if (Filling) return;
    ComputeGoldCrown();
    Recompute();
}

// Starts from the current settlement name and district; nothing changes when the picker is
// cancelled.
void TAreaDivideForm::BecsloPick() {
    if (Filling) return;
    TAkSettlement picked;
    if (PickDistrict(SettlementName, District, picked))
        SetDistrict(picked.District, AkSettlementCaption(picked));
}

// Rebuilds the gold crown data from nothing, so a failure leaves no old weights behind. AkOk tells
// whether Weights and AkTotal can be used; on failure AkError holds the reason that BuildParts
// shows if the user divides by gold crown.
void TAreaDivideForm::ComputeGoldCrown() {
    AkItems.clear();
    Weights.clear();
    AkError.clear();
    AkWarning.clear();
    AkTotal = 0;
    AkOk = Doc && Parcel && PolygonGoldCrown(*Doc, Parcel, District, AkItems, AkError, AkWarning);
    if (!AkOk) {
        // The lookup's message says more than the general error, but it applies only while the
        // district is unset or still the guessed one, and only if the parcel has a quality class
        // layer. A district picked by hand keeps the original error.
        if (!SettlementMessage.empty() && (District <= 0 || District == SettlementDistrict) &&
            FindQualityClassLayer(*Doc, Parcel) != -1)
            AkError = SettlementMessage;
    } else {
        Weights = AkItemsToWeights(AkItems);
        const int64_t v = InitialLegal();
        // Under the legal distribution the parts are legal areas: the values scale with them.
        if (LegalDistribution() && v > 0 && Area > 0)
            for (TDivWeight& w : Weights) w.Weight *= double(v) / Area;
        AkTotal = WeightedTotal(*Doc, Weights);
    }
    UpdateParcelLine();
}

// Needs Doc and Parcel, and must follow a change of AkOk or AkTotal, which is why ComputeGoldCrown
// ends with it. Rounding is for display only; AkTotal keeps its full value for the division.
void TAreaDivideForm::UpdateParcelLine() {
    const TLayerDef* l = Doc->Template->LayerByNo(Parcel->Layer);
    const std::string layer = l ? l->name : std::to_string(Parcel->Layer);
    const std::string hrsz = Trim(Doc->GetFieldValue(Parcel, "HRSZ"));
    std::string text =
        hrsz.empty() ? fmt::sprintf("%s,  terület: %s m²", layer, FormatFixedInv(Area, 2))
                     : fmt::sprintf("%s: HRSZ %s,  terület: %s m²", layer, hrsz, FormatFixedInv(Area, 2));
    if (rgAreaMethod->isEnabled()) text += fmt::sprintf(",  jogi: %d m²", GetLegalArea(*Doc, Parcel));
    if (AkOk) text += fmt::sprintf(",  %s AK", FormatFixedInv(RoundAk(AkTotal), 2));
    lblParcel->setText(Q(text));
}

void TAreaDivideForm::WriteAngle(double degrees) {
    // Without the blocker textChanged would call AngleChange, and SetAngle would turn B to the
    // angle rounded to 4 decimals, moving a direction that was picked exactly.
    const QSignalBlocker block(edAngle);
    edAngle->setText(Q(FormatFloatInv(degrees, 4)));
}

void TAreaDivideForm::SetDirection(TPt a, TPt b) {
    A = a;
    B = b;
    // While the user is typing in the angle box its text is left alone; otherwise it would be
    // rewritten under the cursor.
    if (!edAngle->hasFocus()) WriteAngle(DirectionBearing(A, B));
    Recompute();
}

// Turns B around A and keeps the distance between them. Angles run clockwise from north, hence
// sine for the first coordinate and cosine for the second: 90 degrees with a length of 20 puts B
// at A + (20, 0). The angle box is not written, so typed text stays as it is.
void TAreaDivideForm::SetAngle(double degrees) {
    const double d = Reduce360(degrees) * std::numbers::pi / 180;
    double len = PtLen(B - A);
    // When A and B coincide there is no length to keep, and B would stay on A without giving a
    // direction; a length of 10 makes the angle count.
    if (len < 1e-6) len = 10;
    B = A + TPt{std::sin(d), std::cos(d)} * len;
    Recompute();
}

void TAreaDivideForm::AngleChange() {
    if (Filling) return;
    double d = 0;
    // Text that is not yet a number, such as an empty box during typing, leaves the last valid
    // direction in force.
    if (ParseDecimalComma(edAngle->text().toStdString(), d)) SetAngle(d);
}

void TAreaDivideForm::AngleStep(double step) {
    if (Filling) return;
    double d = 0;
    // If the box has no readable number, the step starts from the direction in use. The sum is
    // reduced, so 350 plus 45 gives 35 and 0 minus 45 gives 315.
    if (!ParseDecimalComma(edAngle->text().toStdString(), d)) d = DirectionBearing(A, B);
    d = Reduce360(d + step);
    // WriteAngle is silent, so the new angle has to be applied by the explicit SetAngle call.
    WriteAngle(d);
    SetAngle(d);
}

void TAreaDivideForm::InputChange(QObject* sender) {
    if (Filling) return;
    // Only an edit in the parts grid changes Typed; any other sender just starts a new plan. In an
    // equal split the values are calculated, so nothing is collected.
    if (sender == Grid && rgSplit->ItemIndex() != dsEqual) {
        Typed.clear();
        for (int r = 0; r < Grid->rowCount(); ++r) {
            const std::string value = Trim(CellText(Grid, r, gcValue));
            // Empty rows are skipped, so clearing a value in the middle moves the later ones up by
            // a row.
            if (value.empty()) continue;
            // An untouched remainder is a result, not input. With 300 and 200 typed and a
            // remainder of 500, Typed becomes 300, 200; if the user overwrites the 500 with 100,
            // the text no longer equals RemainderText and Typed becomes 300, 200, 100.
            if (CellText(Grid, r, gcRemainder) == "R" && value == Trim(RemainderText)) continue;
            Typed.push_back(value);
        }
    }
    Recompute();
}

// Typed values are shares, areas or gold crowns depending on these two groups. After a switch the
// old numbers would be read in the wrong unit, so they are dropped.
void TAreaDivideForm::SplitChange() {
    if (Filling) return;
    Typed.clear();
    Recompute();
}

// The method decides whether typed areas are legal or technical and whether the weights are
// scaled. Typed is therefore cleared and the weights are renewed before the new plan.
void TAreaDivideForm::MethodChange() {
    if (Filling) return;
    RememberLegalMethod(rgAreaMethod);
    Typed.clear();
    ComputeGoldCrown();
    Recompute();
}

void TAreaDivideForm::LegalEdited() {
    if (Filling) return;
    bool changed = false;
    {
        // Filling is set during the reading so that a change signal raised meanwhile does not
        // enter this handler again. If no value really changed, the costly part below is skipped.
        QScopedValueRollback<bool> f(Filling, true);
        changed = ReadLegalAreaGrid(gridLegal, LegalRows, nullptr);
    }
    if (!changed) return;
    ComputeGoldCrown();
    Recompute();
}

void TAreaDivideForm::LegalEnter() {
    FocusLegalAreaColumn(gridLegal);
}

// Keeps the selection on the legal area column, but not while code fills the grid, when the
// current cell may change by itself.
void TAreaDivideForm::LegalSelection() {
    if (!Filling) FocusLegalAreaColumn(gridLegal);
}

// Turns the inputs into one target value per part, in Parts. The unit is gold crown, legal area or
// measured area, and in.Total is the whole in that same unit. On failure Parts stays empty, error
// holds the reason and the result is false.
bool TAreaDivideForm::BuildParts(std::string& error, bool& remainder) {
    Parts.clear();
    RemainderText.clear();
    remainder = false;
    const bool legal = LegalDistribution();
    const int64_t v = InitialLegal();
    // Checked before the measure, so legal distribution needs a positive legal area for a gold
    // crown division as well: its weights are scaled by that area.
    if (legal && v <= 0) {
        error = "Hibás kiinduló jogi terület (pozitív egész m²).";
        return false;
    }
    TDivPartsInput in;
    in.Split = rgSplit->ItemIndex();
    in.GoldCrown = rgMeasure->ItemIndex() == 1;
    in.Count = edCount->value();
    in.Typed = Typed;
    if (in.GoldCrown) {
        if (!AkOk) {
            error = AkError;
            return false;
        }
        if (AkTotal <= 0) {
            error = "A poligon aranykorona értéke 0.";
            return false;
        }
        in.Total = AkTotal;
    } else {
        in.Total = legal ? double(v) : Area;
    }
    TDivParts parts;
    if (!BuildDivParts(in, parts)) {
        error = parts.Error;
        return false;
    }
    Parts = parts.Values;
    remainder = parts.HasRemainder;
    RemainderText = parts.RemainderText;
    return true;
}

// Makes the whole plan again from the current inputs; nothing is updated piecemeal. Results are
// cleared first, so after a failure the grid, the preview and the OK button see an empty plan and
// not the previous one.
void TAreaDivideForm::Recompute() {
    if (Filling || !Doc || !Parcel) return;
    const bool equal = rgSplit->ItemIndex() == dsEqual;
    edCount->setEnabled(equal);
    lblCount->setEnabled(equal);
    Executable = false;
    AkParts.clear();
    NewHrsz.clear();
    FieldChanges.clear();
    std::string error, warning;
    bool remainder = false;
    Plan = TDivPlan();
    if (BuildParts(error, remainder)) {
        TMapObjArray covering;
        // Collects the polygons inside the parcel from the ticked layers only. The second bound
        // guards the pairing of list rows with CoverLayers.
        for (int i = 0; i < clbLayers->count() && i < int(CoverLayers.size()); ++i)
            if (clbLayers->item(i)->checkState() == Qt::Checked)
                for (TMapObject* o : PolygonsInsidePolygon(*Doc, Parcel, CoverLayers[size_t(i)]))
                    covering.push_back(o);
        const int32_t mode = rgMode->ItemIndex() == 1 ? dmPerpendicular : dmParallel;
        const bool legal = LegalDistribution();
        const int64_t v = InitialLegal();
        // Parts and Weights already share one scale here, as ComputeGoldCrown adjusted both the
        // weights and the total, so the targets go in unchanged.
        if (rgMeasure->ItemIndex() == 1) {
            DividePolygon(Plan, *Doc, Parcel, A, B, mode, tbReverse->isChecked(), Parts, Weights, "AK",
                          &covering);
        } else {
            TAreaArray technical = Parts;
            // Legal areas become technical targets in the ratio of the two totals.
            if (legal && v > 0)
                for (double& p : technical) p *= Area / double(v);
            DividePolygonByArea(Plan, *Doc, Parcel, A, B, mode, tbReverse->isChecked(), technical, &covering);
        }
        error = Plan.Error;
        Executable = Plan.Ok;
        // The legal area is shared out only after the cut, because it goes by the pieces that were
        // really made. LegalMode 1 tells FillPartsGrid to show these values instead of rounded
        // areas.
        if (Executable && legal && v > 0) {
            Plan.LegalMode = 1;
            DistributePiecesLegalArea(Plan.Legal, Plan.Pieces, v);
        }
        if (Executable && AkOk) AkParts = PartValues(*Doc, Plan, Weights);
        NewHrsz = HrszSequence(edStart->text().toStdString(), int32_t(Parts.size()));
        // Only the numbers are turned round, not the parts: 5/1, 5/2, 5/3 becomes 5/3, 5/2, 5/1,
        // so the first part gets the highest number.
        if (rgOrder->ItemIndex() == 1) std::reverse(NewHrsz.begin(), NewHrsz.end());
        // An empty first number means the start text gave no sequence. The plan is then blocked
        // even if the cut itself succeeded.
        if (!NewHrsz.empty() && NewHrsz[0].empty()) {
            Executable = false;
            error = "Hibás kezdő helyrajzi szám (a / utáni rész szám legyen).";
        }
        if (Executable)
            for (const auto& o : Doc->Objects) {
                // The parcel itself is left out, since one of the parts may keep its number. A
                // match on another object of the same layer only warns and does not block; with
                // several matches the last one is named.
                if (o.get() == Parcel || o->Layer != Parcel->Layer) continue;
                const std::string h = Doc->GetFieldValue(o.get(), "HRSZ");
                if (!h.empty() && std::find(NewHrsz.begin(), NewHrsz.end(), h) != NewHrsz.end())
                    warning = fmt::sprintf("Figyelem: a(z) %s helyrajzi szám már létezik a térképen.", h);
            }
    }
    {
        QScopedValueRollback<bool> f(Filling, true);
        FillPartsGrid(remainder);
    }
    ShowInfo(error, warning);
    btnOK->setEnabled(Executable);
    // Runs last and also after a failed plan, so the callback sees the final state and can take an
    // outdated drawing off the map.
    if (OnPreview) OnPreview(*this);
}

// Rewrites the grid from Parts, Typed, NewHrsz and Plan. It must be called with Filling set,
// otherwise each written cell would come back through InputChange as an edit.
void TAreaDivideForm::FillPartsGrid(bool remainder) {
    const int split = rgSplit->ItemIndex();
    const bool equal = split == dsEqual;
    const char* title = split == dsShares             ? "Tulajdoni hányad"
                        : rgMeasure->ItemIndex() == 1 ? "Aranykorona (AK)"
                        : LegalDistribution()         ? "Jogi terület (m²)"
                                                      : "Terület (m²)";
    Grid->setHorizontalHeaderItem(gcValue, new QTableWidgetItem(title));
    const int parts = int(Parts.size());
    const int typed = int(Typed.size());
    // A split by typed values keeps an empty row at the end for the next value. Two typed values
    // and a remainder make 3 parts and 4 rows; if the same input fails and Parts is empty, 3 rows
    // remain: the two values and the blank one.
    const int rows = equal ? std::max(2, parts + 1) : std::max({std::max(parts, 1), typed + 1, parts + 1});
    Grid->clearContents();
    Grid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < Grid->columnCount(); ++c) SetCell(Grid, r, c, "", !equal && c == gcValue);
        // Typed values without a part are still shown, so the user can correct an input that could
        // not be planned.
        if (r >= parts) {
            if (r < typed) SetCell(Grid, r, gcValue, Typed[size_t(r)], true);
            continue;
        }
        SetCell(Grid, r, gcPart, std::to_string(r + 1) + ".");
        if (equal) {
            SetCell(Grid, r, gcValue, FormatFixedInv(Parts[size_t(r)], 2));
        } else if (r < typed) {
            SetCell(Grid, r, gcValue, Typed[size_t(r)], true);
        } else if (remainder && r == parts - 1) {
            SetCell(Grid, r, gcPart, std::to_string(r + 1) + ". (maradék)");
            SetCell(Grid, r, gcRemainder, "R");
            SetCell(Grid, r, gcValue, RemainderText, true);
        }
        if (size_t(r) < NewHrsz.size()) SetCell(Grid, r, gcHrsz, NewHrsz[size_t(r)]);
        // The columns after the parcel number describe finished pieces, so they stay blank unless
        // the plan can be executed.
        if (!Executable || size_t(r) >= Plan.Pieces.size()) continue;
        if (size_t(r) < AkParts.size())
            SetCell(Grid, r, gcAk, FormatFixedInv(RoundAk(AkParts[size_t(r)]), 2));
        const double area = Plan.Pieces[size_t(r)].Area;
        const int64_t legal = Plan.LegalMode == 1 && size_t(r) < Plan.Legal.size() ? Plan.Legal[size_t(r)]
                                                                                   : RoundLegalArea(area);
        PutLegalAreaTotals(Grid, gcPrelim, r, area, legal);
    }
}

// A plan that cannot be executed shows only its error. Otherwise FieldChanges is worked out here,
// so it is filled only for an executable plan and depends on the final NewHrsz.
void TAreaDivideForm::ShowInfo(const std::string& error, const std::string& warningIn) {
    if (!Executable) {
        SetTextTone(lblInfo, ttError);
        lblInfo->setText(Q(error));
        return;
    }
    FieldChanges = PlanReferenceFieldChanges(*Doc, Parcel, Plan, NewHrsz);
    // One object's changes need not be adjacent (sequence numbers come before letters): count
    // the objects, not the runs.
    std::unordered_set<int32_t> renumberedIds;
    for (const TFieldChange& c : FieldChanges) renumberedIds.insert(c.ObjectId);
    const int renumbered = int(renumberedIds.size());
    std::string text =
        fmt::sprintf("%d rész, %d lefedő darab; %d hivatkozó objektum (épület, EÖI, címkoordináta ...), "
                     "ebből %d átszámozva.",
                     int(Plan.Pieces.size()), int(Plan.Covers.size()), int(Plan.RefIds.size()), renumbered);
    const int64_t v = InitialLegal();
    // Under the technical method each piece gets its rounded area, and the difference from the old
    // legal area is reported. With 1000 m² legal and pieces rounded to 400 and 601 the rest is -1;
    // a rest of 0 adds no text.
    if (rgAreaMethod->isEnabled() && !LegalDistribution() && v > 0) {
        int64_t rest = v;
        for (const TDivPiece& p : Plan.Pieces) rest -= RoundLegalArea(p.Area);
        if (rest != 0) text += " " + FormatMunicipalCollector(rest);
    }
    std::string warning = warningIn;
    // Joins the warnings with a space and gives each its own prefix. warningIn already has the
    // prefix from Recompute, so it does not pass through here.
    auto add = [&warning](const std::string& w) {
        if (w.empty()) return;
        warning += (warning.empty() ? "" : " ") + std::string("Figyelem: ") + w;
    };
    add(Plan.Warning);
    if (rgMeasure->ItemIndex() == 1) add(AkWarning);
    SetTextTone(lblInfo, warning.empty() ? ttPlain : ttWarning);
    lblInfo->setText(Q(warning.empty() ? text : text + " " + warning));
}

void TAreaDivideForm::btnOKClick() {
    // A cell still being edited is taken over first (its change re-plans), so that the plan
    // confirmed and asked about is the one the user sees.
    EndCellEdit(Grid, true);
    // Executable is read after the edit has ended, because the new plan may have failed.
    if (Executable && TypedBoxesRead(this)) accept();
}

void TAreaDivideForm::StoreChoices() {
    TDialogChoices& c = DialogChoices();
    c.DivideMode = rgMode->ItemIndex();
    c.DivideSplit = rgSplit->ItemIndex();
    c.DivideCount = edCount->value();
    c.DivideOrder = rgOrder->ItemIndex();
    c.DivideMeasure = rgMeasure->ItemIndex();
    // With no district set, the one remembered earlier is kept and can still be offered for a
    // later parcel.
    if (District > 0) {
        c.DivideDistrict = District;
        c.DivideDistrictCaption = DistrictCaption;
    }
    RememberLegalMethod(rgAreaMethod);
}

bool ShowAreaDivideDialog(TMapDoc* doc, TMapObject* parcel, std::function<void(TAreaDivideForm&)> preview,
                          std::function<bool(TPt&, TPt&)> pickDirection,
                          std::unique_ptr<TAreaDivideForm>& form, QWidget* parent) {
    form = std::make_unique<TAreaDivideForm>(parent);
    // Set before Prepare, which ends in Recompute and so already draws the first preview.
    form->OnPreview = std::move(preview);
    form->Prepare(doc, parcel);
    bool confirmed = false;
    for (;;) {
        const int result = ExecModal(*form);
        if (result == DirectionPickResult) {
            TPt a, b;
            // A missing callback, a cancelled pick or two coinciding points leave the direction as
            // it was. Recompute then only renews the plan and with it the preview.
            if (pickDirection && pickDirection(a, b) && PtLen(b - a) > 1e-6)
                form->SetDirection(a, b);
            else
                form->Recompute();
            continue;
        }
        if (result != mrOK || !form->Executable) break;
        // A division that cuts buildings needs a separate yes. Any answer but the first button
        // returns to the open form with its inputs intact.
        if (!form->Plan.CutBuildings.empty() &&
            AskButtons(form.get(), "Területosztás", form->Plan.Warning + "\n\nFolytatja a felosztást?",
                       {"&Igen", "&Nem"}, 1) != 0)
            continue;
        confirmed = true;
        break;
    }
    // Reached on cancelling too, so the choices are remembered either way. The form lives on in
    // the caller's pointer, where the confirmed plan can be read.
    form->StoreChoices();
    return confirmed;
}
