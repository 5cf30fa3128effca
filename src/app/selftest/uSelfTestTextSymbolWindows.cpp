/*
 * Drives the text and symbol windows, their previews on the map and the direction measuring tool
 * with simulated clicks and drags, and fails with a message at the first deviation. The sections
 * take real objects of the active map, set the view around them, and turn map positions into
 * pixels for the mouse calls. Snapping, the chosen tool and the view are shared state in the form,
 * so each step sets what it depends on. Where objects are added or might move, a marked undo step
 * puts the map back.
 */
#include "app/selftest/uSelfTestTextSymbolWindows.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fSymbol.h"
#include "edit/fTextEdit.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "ui/uRadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <memory>
#include <numbers>

namespace {

// Shift state bits as the edit tools receive them. Each is a separate power of two, so they can be
// added: left button with Ctrl is 8 + 4 = 12.
constexpr int32_t LeftHeld = 8;
constexpr int32_t CtrlHeld = 4;
constexpr int32_t DoublePress = 64;
constexpr int32_t EscKey = 27;
constexpr int32_t TextTool = 6;
constexpr int32_t SymbolTool = 7;

TMapDoc& ActiveDoc(TMainForm& form) {
    // Callers use the returned reference at once, which relies on Fail not returning.
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    return *form.FActiveMap;
}

// Click, double-click press and the double-click itself, as the map control delivers a double click.
void DoubleClickAt(TMainForm& form, QPoint at) {
    // A whole click comes first, then a second press and the double click. No release follows: the
    // button still counts as held, and a caller that goes on to drag must send the MouseUp itself.
    ToolClickAtPixel(form, at);
    form.FTools->MouseDown(0, DoublePress, at.x(), at.y());
    form.FTools->DoubleClick();
}

bool Near(TPt a, TPt b, double tolerance) {
    return PtDist(a, b) <= tolerance;
}

TPt Midpoint(TPt a, TPt b) {
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// Used to compare directions of lines. The sine of the difference is zero at 0 and at 180 degrees
// alike, so it does not matter which way a line runs.
double SinDeg(double degrees) {
    return std::sin(degrees * std::numbers::pi / 180.0);
}

bool Enabled(const TMainForm& form, const char* action) {
    const QAction* a = form.Action(action);
    // An action that does not exist counts as disabled.
    return a && a->isEnabled();
}

// Calls the update handler directly instead of waiting for the event loop, so its effect on the
// action can be checked on the next line.
void UpdateAction(TMainForm& form, const char* action) {
    bool handled = false;
    form.alMainUpdate(form.Action(action), handled);
}

std::string BoxText(const QLineEdit* box) {
    return box->text().toStdString();
}

// The edit tools' edit requests go to RecordEditedObject while it lives, and back when it ends,
// also after a failed check.
class TEditRecorder {
public:
    // The old handler is saved in the initializer list, before the body replaces it. The recorded
    // object is cleared so that a hit from an earlier step cannot pass, and it stays readable
    // after the recorder has ended.
    explicit TEditRecorder(TMainForm& form) : FForm(form), FWas(form.FTools->OnEditObject) {
        form.FSelfTestEditedObject = nullptr;
        form.FTools->OnEditObject = [&form](TMapObject* obj) { form.RecordEditedObject(obj); };
    }
    ~TEditRecorder() { FForm.FTools->OnEditObject = FWas; }
    TEditRecorder(const TEditRecorder&) = delete;
    TEditRecorder& operator=(const TEditRecorder&) = delete;

private:
    TMainForm& FForm;
    std::function<void(TMapObject*)> FWas;
};

// The first layer-20 parcel with at least four ring-0 vertices.
TTextEnt* FirstText(const TMapDoc& doc) {
    // Takes the first text in the order of the document's objects, on whatever layer. Null means
    // that the map has none; callers must test for it.
    for (const auto& obj : doc.Objects)
        if (auto* text = dynamic_cast<TTextEnt*>(obj.get())) return text;
    return nullptr;
}

// The first line whose first side is longer than minLength; its two ends in c0, c1.
bool FirstLongSide(const TMapDoc& doc, double minLength, TPt& c0, TPt& c1) {
    for (const auto& obj : doc.Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(obj.get());
        // Objects with no ring or with fewer than two vertices have no side to measure and are
        // skipped.
        if (!poly || poly->Rings.empty() || poly->Rings[0].size() < 2) continue;
        const TPtArray ring = doc.RingCoords(poly, 0);
        // Only the side between the first two vertices is looked at, and it must be strictly
        // longer than minLength. When nothing fits, c0 and c1 stay as the caller left them.
        if (ring.size() >= 2 && PtDist(ring[0], ring[1]) > minLength) {
            c0 = ring[0];
            c1 = ring[1];
            return true;
        }
    }
    return false;
}

TSymbolEnt* AddTestSymbol(TMapDoc& doc, TPt at, int32_t layer, const std::string& sym, double angle) {
    auto symbol = std::make_unique<TSymbolEnt>();
    symbol->Layer = layer;
    // The layer must be set before its defaults are applied, and the symbol's own values come
    // after them, so the defaults cannot overwrite the given code or angle.
    doc.ApplyLayerDefaults(symbol.get());
    symbol->Sym = sym;
    symbol->X = at.X;
    symbol->Y = at.Y;
    symbol->Angle = angle;
    return static_cast<TSymbolEnt*>(doc.AddObject(std::move(symbol)));
}

const TSymbol& Symbol12(const TMapDoc& doc) {
    // A map without a template and a template without this code are reported alike. The reference
    // points into the template and is valid only as long as that lives.
    const TSymbol* symbol = doc.Template ? doc.Template->SymbolWithCode("12") : nullptr;
    if (!symbol) Fail("nincs \"12\" jelkulcs a sablonban");
    return *symbol;
}

void SaveMapPicture(TMainForm& form, const std::string& name) {
    SaveSelfTestPicture(form, form.FMapImage, name);
}

// ---- 33

void TextAngleButtons() {
    TTextForm window;
    struct TRow {
        const char* Set;
        std::vector<QPushButton*> Buttons;
        const char* Expected;
        const char* Message;
    };
    // Angles wrap at 180: 170 + 45 = 215 becomes 215 - 360 = -145. A row without a starting value
    // goes on from the previous result, 75 - 45 - 45 = -15, so the order of the rows matters.
    const TRow rows[] = {
        {"30", {window.btnAnglePlus}, "75", "szög +45: "},
        {nullptr, {window.btnAngleMinus, window.btnAngleMinus}, "-15", "szög -45: "},
        {"170", {window.btnAnglePlus}, "-145", "szög átfordulás: "},
        {nullptr, {window.btnAngle0}, "0", "szög nullázás: "},
    };
    for (const TRow& row : rows) {
        if (row.Set) window.EdAngle->setText(row.Set);
        for (QPushButton* button : row.Buttons) window.AngleButtonClick(button);
        if (BoxText(window.EdAngle) != row.Expected) Fail(row.Message + BoxText(window.EdAngle));
    }
    // The result is cleared first, so the value checked can only come from the click.
    window.setResult(0);
    window.btnAngleMeasure->click();
    if (window.result() != TextMeasureResult) Fail("Mér gomb");
}

// While a direction is being measured the other commands must stay disabled, even when the
// periodic action update runs. Save may have been disabled before, so afterwards it is compared
// with its earlier state and not simply expected to be enabled.
void MeasureBlocksActions(TMainForm& form) {
    const bool saveWas = Enabled(form, "acSave");
    std::vector<QAction*> list;
    form.DisableActions(list);
    if (Enabled(form, "acSave") || Enabled(form, "acToolSelect") || Enabled(form, "acToolPan"))
        Fail("mérés közben a parancsok nincsenek tiltva");
    form.FTools->BeginDirectionMeasure(true, false);
    UpdateAction(form, "acToolSelect");
    if (Enabled(form, "acToolSelect")) Fail("mérés közben az action-frissítés engedélyez");
    form.FTools->EndDirectionMeasure(false);
    form.EnableActions(list);
    UpdateAction(form, "acToolSelect");
    if (!Enabled(form, "acToolSelect") || !Enabled(form, "acToolPan") || Enabled(form, "acSave") != saveWas)
        Fail("mérés után a Kijelölés / nézet mozgatás tiltva maradt");
}

void MeasureParcelSide(TMainForm& form, TPt c0, TPt c1) {
    TEditTools& tools = *form.FTools;
    tools.BeginDirectionMeasure(true, false);
    // Both clicks miss the vertex by a few pixels. Snapping, switched on by the caller, has to
    // pull them onto it, otherwise the angle would not agree to 1e-6.
    ToolClickAtPixel(form, SelfTestPixel(form, c1) + QPoint(2, 1));
    ToolClickAtPixel(form, SelfTestPixel(form, c0) + QPoint(2, 1));
    TPt pos;
    double expected = 0;
    // The expected angle comes from the routine that places labels along a segment, so measuring
    // and labelling must agree on the direction.
    SegmentLabelPose(c1, c0, 0, true, pos, expected);
    const double measured = tools.DirResult;
    if (tools.DirMeasuring || !tools.DirResultOk || std::fabs(measured - expected) > 1e-6)
        Fail(fmt::format("mért irány: {} (várt: {})", FormatFloatInv(measured, 4),
                         FormatFloatInv(expected, 4)));
    // Readable text needs an angle above -90 and at most 90. Written as a negated comparison, the
    // test also catches a result that is not a number.
    if (!(measured > -90) || measured > 90) Fail("mért irány: fejjel lefelé");
    if (tools.Tool != TextTool) Fail("mérés után eszközváltás");
    UpdateAction(form, "acSave");

    // Esc after the first of two clicks must end the measuring and leave no result from the
    // earlier, successful one.
    tools.BeginDirectionMeasure(true, false);
    ToolClickAtPixel(form, SelfTestPixel(form, c0));
    tools.KeyDown(EscKey, 0);
    if (tools.DirMeasuring || tools.DirResultOk) Fail("mérés: Esc");
}

// Opening a text by double click must not leave it attached to the mouse. The button is still down
// after the double click, so the moves that follow would drag the text if the tool had started a
// drag.
void TextDoubleClickStays(TMainForm& form, TMapDoc& doc) {
    if (doc.Objects.empty()) Fail("mérés: üres térkép");
    TTextEnt* text = FirstText(doc);
    if (!text) Fail("nincs felirat a teszthez");
    form.SelectTool(0);
    const TPt p{text->X, text->Y};
    SetSelfTestView(form, p, 300);
    // A text dragged by mistake goes back with the step, also when the check below fails.
    const TMarkedUndoStep step(form, "felirat");
    form.FTools->SnapOn = true;
    {
        // The recorder lives only for the mouse events. The checks stand after its block, when the
        // form's own handler is back in place.
        const TEditRecorder recorder(form);
        const QPoint s = SelfTestPixel(form, p) + QPoint(0, -2);
        const QPoint end = SelfTestPixel(form, p) + QPoint(90, 70);
        DoubleClickAt(form, s);
        ToolMoveToPixel(form, SelfTestPixel(form, p) + QPoint(60, 40), LeftHeld);
        ToolMoveToPixel(form, end, LeftHeld);
        form.FTools->MouseUp(0, 0, end.x(), end.y());
    }
    if (form.FSelfTestEditedObject != text) Fail("dupla kattintás: nem a felirat szerkesztése");
    if (!Near({text->X, text->Y}, p, 1e-9)) Fail("felirat módosítás után a felirat az egérrel mozog");
    UndoToMarker(form, doc, step.Marker());
}

// The text tool and snapping have to be set before the measuring steps: one of them checks that
// the tool is unchanged at the end, and the clicks beside the vertices need the snap.
void TextAngleMeasure(TMainForm& form) {
    TextAngleButtons();
    TMapDoc& doc = ActiveDoc(form);
    const TPolyEnt* parcel = FirstTestParcel(doc, 4);
    const TPtArray ring = doc.RingCoords(parcel, 0);
    SetSelfTestView(form, ring[0], 300);
    form.SelectTool(TextTool);
    form.FTools->SnapOn = true;
    MeasureBlocksActions(form);
    MeasureParcelSide(form, ring[0], ring[1]);
    TextDoubleClickStays(form, doc);
}

// ---- 34

void SymbolWindowOnPoint(TMainForm& form, TMapDoc& doc, const TSymbolEnt& symbol, TMapPoint* point) {
    auto window = std::make_unique<TSymbolForm>();
    window->Prepare(&doc, symbol, point, true, true);
    // With Ctrl the symbol becomes the mark of the point itself, mode 2. It then has no angle or
    // layer of its own, so both fields are locked.
    if (!window->rgMode->isEnabled() || window->PositionMode() != 2 || window->EdAngle->isEnabled() ||
        window->cbLayer->isEnabled())
        Fail("jelkulcs ablak: Ctrl = a pont jele");
    window->rgMode->SetItemIndex(0);
    if (window->PositionMode() != 0 || !window->EdAngle->isEnabled() || !window->btnOK->isEnabled() ||
        !window->cbLayer->isEnabled())
        Fail("jelkulcs ablak: pontra");
    const int32_t layer = window->LayerNo();
    // A free symbol needs a layer that accepts symbols. The window may therefore offer another
    // layer than the one passed in, but it has to be of the any or symbol kind.
    const TLayerDef* def = layer >= 0 ? doc.Template->LayerByNo(layer) : nullptr;
    if (!def || (def->geometry != lgAny && def->geometry != lgSymbol))
        Fail("jelkulcs ablak: réteg felülbírálása");
    if (BoxText(window->EdAngle) != "30" || window->SymbolId() != symbol.Sym)
        Fail("jelkulcs ablak: kezdőértékek");
    // 30 + 4 * 45 = 210, which wraps to 210 - 360 = -150.
    for (int i = 0; i < 4; ++i) window->AngleButtonClick(window->btnAnglePlus);
    if (BoxText(window->EdAngle) != "-150") Fail("jelkulcs irány +45: " + BoxText(window->EdAngle));
    window->AngleButtonClick(window->btnAngle0);
    if (window->ReadAngle() != 0) Fail("jelkulcs irány 0");

    window->setResult(0);
    // Choosing the mode between two points without having a pair must close the window with the
    // request to pick them. Until the pair is there, OK stays disabled.
    window->rgMode->SetItemIndex(1);
    if (window->result() != TSymbolForm::mrPickFromPlace) Fail("két pont közé: nem kéri a végpontot");
    if (window->btnOK->isEnabled() || !window->btnPickPoints->isEnabled())
        Fail("két pont közé: OK pár nélkül");
    window->setResult(0);
    const TPt q{symbol.X, symbol.Y};
    // Points 10 apart along X put the symbol at the middle, 5 from q, with an angle of 0.
    window->SetTwoPoints(q, {q.X + 10, q.Y});
    if (!window->btnOK->isEnabled() || !Near(window->TargetPosition(), {q.X + 5, q.Y}, 1e-9) ||
        window->ReadAngle() != 0)
        Fail("két pont közé: felezőpont / irány");

    // From here each change in the window updates the preview on the map. The typed 90 must
    // override the angle taken from the points, and one guide segment shows the pair.
    window->OnChange = [&form](TSymbolForm& f) { form.UpdateSymbolPreview(&f); };
    window->EdAngle->setText("90");
    const TSymbolEnt* preview = form.FSymbolPreview.get();
    if (!preview || !Near({preview->X, preview->Y}, window->TargetPosition(), 1e-9) || preview->Angle != 90 ||
        form.FTools->GuideSegments.size() != 1)
        Fail("jelkulcs előnézet a térképen");

    SetSelfTestView(form, window->TargetPosition(), 100);
    form.RefreshView(false);
    {
        // The painter must be finished before the picture is saved, hence the block.
        QPainter canvas(&form.FMapImage);
        form.FTools->PaintOverlay(canvas);
        form.PaintSymbolPreview(canvas);
    }
    SaveMapPicture(form, "jelkulcs_elonezet.png");

    // The handler is taken off before the window is shown for its picture, so showing and hiding
    // it cannot call back into the map preview. Non-modal display keeps show and the event loop
    // from blocking input to the rest.
    window->OnChange = nullptr;
    window->setWindowModality(Qt::NonModal);
    window->show();
    QApplication::processEvents();
    form.SnapshotWindow(window.get(), "jelkulcs_ablak");
    window->hide();
    window.reset();
    form.ClearSymbolPreview();
    form.FTools->ClearInput();
}

void SymbolWindowOtherModes(TMapDoc& doc, const TSymbolEnt& symbol, TPt at) {
    {
        TSymbolForm window;
        // The pair is given before Prepare, as when the user has clicked a segment beforehand.
        // Selecting mode 1 must then not ask for points. A segment 8 long going up gives its
        // middle at Y + 4 and an angle of 90.
        window.SetStartPoints(true, at, {at.X, at.Y + 8});
        window.Prepare(&doc, symbol, nullptr, true, false);
        window.rgMode->SetItemIndex(0);
        window.setResult(0);
        window.rgMode->SetItemIndex(1);
        if (window.result() != 0 || !window.HasTwoPoints() ||
            !Near(window.TargetPosition(), {at.X, at.Y + 4}, 1e-9) ||
            std::fabs(window.ReadAngle() - 90) > 1e-9)
            Fail("két pont közé: a kattintott szakasz");
    }
    TSymbolForm window;
    // When an existing symbol is modified its place is fixed, so the mode and the point picking
    // are locked while the layer can still be changed.
    window.Prepare(&doc, symbol, nullptr, false, false);
    if (window.rgMode->isEnabled() || window.btnPickPoints->isEnabled() ||
        !Near(window.TargetPosition(), {symbol.X, symbol.Y}, 1e-9) || !window.cbLayer->isEnabled())
        Fail("jelkulcs módosítás: a hely nem változhat");
}

void MeasureFromPointAndSide(TMainForm& form, TMapDoc& doc, TPt at) {
    TEditTools& tools = *form.FTools;
    SetSelfTestView(form, at, 300);
    // Without snapping the second point is exactly where the click lands, so its position can be
    // computed from the zoom.
    tools.SnapOn = false;
    form.SelectTool(SymbolTool);
    tools.BeginDirectionFromPoint(at, false);
    ToolClickAtPixel(form, SelfTestPixel(form, at) + QPoint(-100, 0));
    const double z = form.FViewport->Zoom;
    const double measured = tools.DirResult;
    // A click 100 pixels to the left points due west, which may come out as 180 or -180, hence the
    // absolute value. 100 pixels are 100 / z map units, and two pixels of error are allowed.
    if (!tools.DirResultOk || std::fabs(std::fabs(measured) - 180) > 1 ||
        std::fabs(tools.DirSegB.X - (at.X - 100 / z)) > 2 / z)
        Fail(fmt::format("második pont / irány: {}", FormatFloatInv(measured, 3)));
    tools.SnapOn = true;

    TPt c0, c1;
    if (!FirstLongSide(doc, 8, c0, c1)) Fail("nincs vonal a teszthez");
    const TPt m = Midpoint(c0, c1);
    SetSelfTestView(form, m, 200);
    // A single click on a side must deliver the whole side. Comparing middle and length leaves
    // open which end comes first.
    tools.BeginDirectionMeasure(false, true);
    ToolClickAtPixel(form, SelfTestPixel(form, m));
    if (!tools.DirResultOk || !Near(Midpoint(tools.DirSegA, tools.DirSegB), m, 1e-6) ||
        std::fabs(PtDist(tools.DirSegA, tools.DirSegB) - PtDist(c0, c1)) > 1e-6)
        Fail("kezdő- és végpont: a kattintott szakasz");
}

void SymbolDoubleClickStays(TMainForm& form, TMapDoc& doc, TPt at, const std::string& sym) {
    const TMarkedUndoStep step(form, "jelkulcs");
    form.FTools->SnapOn = true;
    // Placed 3 units away from the point in both directions, so the double click finds the symbol
    // and not the point.
    TSymbolEnt* symbol = AddTestSymbol(doc, {at.X + 3, at.Y + 3}, 1, sym, 0);
    form.DocChanged(&form);
    const TPt was{symbol->X, symbol->Y};
    form.SelectTool(0);
    {
        const TEditRecorder recorder(form);
        const QPoint s = SelfTestPixel(form, was);
        DoubleClickAt(form, s);
        ToolMoveToPixel(form, s + QPoint(60, 40), LeftHeld);
        form.FTools->MouseUp(0, 0, s.x() + 60, s.y() + 40);
    }
    if (form.FSelfTestEditedObject != symbol) Fail("dupla kattintás: nem a jelkulcs szerkesztése");
    if (!Near({symbol->X, symbol->Y}, was, 1e-9)) Fail("jelkulcs módosítás után az egérrel mozog");
    UndoToMarker(form, doc, step.Marker());
}

// The symbol prepared here is a local object and never enters the map; only SymbolDoubleClickStays
// adds one, inside its own undo step.
void SymbolWindow(TMainForm& form) {
    if (form.findChild<QObject*>("cbSymbol")) Fail("jelkulcsválasztó az eszköztáron");
    TMapDoc& doc = ActiveDoc(form);
    TMapPoint* point = nullptr;
    // The pointer is assigned in the condition, so when no point is found it ends up null and the
    // next line reports it.
    for (const auto& obj : doc.Objects)
        if ((point = dynamic_cast<TMapPoint*>(obj.get()))) break;
    if (!point) Fail("nincs pont a teszthez");
    const TPt at{point->X, point->Y};
    const std::string sym = Symbol12(doc).id;
    TSymbolEnt symbol;
    symbol.X = at.X;
    symbol.Y = at.Y;
    symbol.Sym = sym;
    symbol.Angle = 30.0;
    symbol.Layer = 2;
    {
        // The previews go with the window, also when a check failed.
        struct TPreviewsGone {
            TMainForm& Form;
            ~TPreviewsGone() {
                Form.ClearSymbolPreview();
                Form.FTools->ClearInput();
            }
        } gone{form};
        SymbolWindowOnPoint(form, doc, symbol, point);
    }
    SymbolWindowOtherModes(doc, symbol, at);
    MeasureFromPointAndSide(form, doc, at);
    SymbolDoubleClickStays(form, doc, at, sym);
}

// ---- 35

void CheckChangeHandlers(TMainForm& form, TTextForm& window) {
    // The preview is cleared before each change, so a preview found afterwards can only come from
    // that change.
    auto fires = [&form](const std::function<void()>& change) {
        form.ClearPreviewObject();
        change();
        return form.FPreviewObject != nullptr;
    };
    const QString text = window.EdText->toPlainText(), angle = window.EdAngle->text();
    const int anchor = window.CbAnchor->currentIndex(), just = window.CbJust->currentIndex();
    // Each index is switched to a value that differs from the current one, as setting the same
    // index again would send no signal. The original values are put back before the failure is
    // reported.
    const bool all = fires([&] { window.EdText->setPlainText(text + "x"); }) &&
                     fires([&] { window.EdAngle->setText(angle + "1"); }) &&
                     fires([&] { window.CbAnchor->setCurrentIndex(anchor == 0 ? 1 : 0); }) &&
                     fires([&] { window.CbJust->setCurrentIndex(just == 0 ? 1 : 0); });
    window.EdText->setPlainText(text);
    window.EdAngle->setText(angle);
    window.CbAnchor->setCurrentIndex(anchor);
    window.CbJust->setCurrentIndex(just);
    if (!all) Fail("Felirat ablak: a szöveg / szög / igazítás változása nem ad előnézetet");
}

const TTextEnt* TextPreview(const TMainForm& form) {
    return dynamic_cast<const TTextEnt*>(form.FPreviewObject.get());
}

void TextPreviewFollows(TMainForm& form, TMapDoc& doc, const TTextEnt& text) {
    // The window works on a clone, so the text in the document must stay as it was until the edit
    // is accepted; the last check below compares the two.
    const std::unique_ptr<TMapObject> clone = text.Clone();
    TTextForm window;
    window.Setup(doc, *clone, true);
    if (window.EdText->toPlainText().isEmpty()) Fail("Felirat ablak: a szöveg nem töltődött be");
    window.OnPreview = [&form](TMapObject* copy) { form.TextPreviewChanged(copy); };
    CheckChangeHandlers(form, window);

    // The line break typed as carriage return and line feed has to arrive in the preview as a
    // single line feed.
    window.EdText->setPlainText(QString::fromUtf8("Előnézet\r\nmásodik sor"));
    window.Sync(window.EdText);
    const TTextEnt* preview = TextPreview(form);
    if (!preview || preview->Text != "Előnézet\nmásodik sor" ||
        !Near({preview->X, preview->Y}, {text.X, text.Y}, 1e-9))
        Fail("felirat előnézet: szöveg / hely");
    window.EdAngle->setText("30");
    // The preview is fetched again after each change, since the form may have put a new object in
    // the place of the old.
    preview = TextPreview(form);
    if (!preview || std::fabs(preview->Angle - 30) > 1e-9) Fail("felirat előnézet: szög");
    // Index 4 is the middle of the nine insertion points in rows of three, which gives 1 for both
    // the horizontal and the vertical alignment.
    window.CbAnchor->setCurrentIndex(4);
    window.Sync(window.CbAnchor);
    preview = TextPreview(form);
    if (!preview || preview->HAlign != 1 || preview->VAlign != 1) Fail("felirat előnézet: beillesztési pont");
    if (text.Text == preview->Text) Fail("felirat előnézet: az eredeti felirat megváltozott");

    SetSelfTestView(form, {text.X, text.Y}, 250);
    form.RefreshView(false);
    {
        QPainter canvas(&form.FMapImage);
        form.PaintPreviewObject(canvas);
    }
    SaveMapPicture(form, "felirat_elonezet.png");
}

void TextWindowPreview(TMainForm& form) {
    TMapDoc& doc = ActiveDoc(form);
    const TTextEnt* text = FirstText(doc);
    if (!text) Fail("nincs felirat a teszthez");
    form.ClearPreviewObject();
    // Clears the preview also when a check fails, so no picture of a text stays on the map.
    struct TPreviewGone {
        TMainForm& Form;
        ~TPreviewGone() { Form.ClearPreviewObject(); }
    } gone{form};
    TextPreviewFollows(form, doc, *text);
    form.ClearPreviewObject();

    const std::unique_ptr<TMapObject> clone = text->Clone();
    TTextForm window;
    // Opened for formatting instead of editing one text, shown by the last argument. Here a change
    // must produce no preview, which can only be told because it was cleared just before.
    window.Setup(doc, *clone, false);
    window.OnPreview = [&form](TMapObject* copy) { form.TextPreviewChanged(copy); };
    window.ChkCustom->setChecked(true);
    window.Sync(window.ChkCustom);
    if (form.FPreviewObject) Fail("formázásnál nem kell felirat előnézet");
}

// ---- 36

void DragSymbolOntoLine(TMainForm& form, TMapDoc& doc, TPt c0, TPt c1, double a) {
    const TPt m = Midpoint(c0, c1);
    const QPoint ms = SelfTestPixel(form, m);
    // The symbol starts 150 and 120 pixels away from the middle of the line, so that reaching the
    // line needs a real drag.
    const TPt at = form.FViewport->ScreenToMap(ms.x() + 150, ms.y() + 120);
    TSymbolEnt* symbol = AddTestSymbol(doc, at, 1, Symbol12(doc).id, 10.0);
    form.DocChanged(&form);
    // Counted after the symbol was added; the drag, even with Ctrl held on the way, must not
    // create a copy.
    const int32_t n = static_cast<int32_t>(doc.Objects.size());
    form.SelectTool(0);
    const QPoint s = SelfTestPixel(form, at);
    ToolMoveToPixel(form, s);
    form.FTools->MouseDown(0, 0, s.x(), s.y());
    // A first short move gets the drag going before the jump to the line.
    ToolMoveToPixel(form, s + QPoint(-20, -20), LeftHeld);
    // Ctrl suspends snapping: the symbol must sit exactly under the mouse and keep its angle of
    // 10. Releasing Ctrl at the same pixel then has to move it onto the line and turn it.
    ToolMoveToPixel(form, ms, LeftHeld + CtrlHeld);
    if (std::fabs(symbol->Angle - 10) > 1e-9 ||
        !Near({symbol->X, symbol->Y}, form.FViewport->ScreenToMap(ms.x(), ms.y()), 1e-6))
        Fail("jelkulcs vonszolás Ctrl-lal: illesztett");

    ToolMoveToPixel(form, ms, LeftHeld);
    if (DistPtSegment({symbol->X, symbol->Y}, c0, c1) > 1e-6) Fail("jelkulcs vonszolás: nem a vonalon");
    const double angle = symbol->Angle;
    // The symbol must lie along the line, turned by no more than 90 degrees from its old angle.
    // For a line at 150 the choices are 150 and -30; starting from 10, only -30 passes, being 40
    // away instead of 140.
    if (std::fabs(SinDeg(angle - a)) > 1e-6 || std::cos((angle - 10) * std::numbers::pi / 180.0) < -1e-9)
        Fail(fmt::format("jelkulcs vonszolás: irány {} (vonal: {})", FormatFloatInv(angle, 3),
                         FormatFloatInv(a, 3)));
    if (PromptText(form).find("vonalon") == std::string::npos) Fail("jelkulcs vonszolás: állapotsor");
    form.FTools->MouseUp(0, 0, ms.x(), ms.y());
    if (static_cast<int32_t>(doc.Objects.size()) != n) Fail("jelkulcs vonszolás: objektumszám");
}

void SymbolDragAndLineDirection(TMainForm& form) {
    TMapDoc& doc = ActiveDoc(form);
    TPt c0, c1;
    if (!FirstLongSide(doc, 12, c0, c1)) Fail("nincs vonal a teszthez");
    const TPt m = Midpoint(c0, c1);
    const double a = Degrees(std::atan2(c1.Y - c0.Y, c1.X - c0.X));
    SetSelfTestView(form, m, 200);
    // The step switches snapping off and puts it back as it found it.
    const TMarkedUndoStep step(form, "jelkulcs vonszolás");
    DragSymbolOntoLine(form, doc, c0, c1, a);
    // Takes the dragged symbol off the line before the next click at the same place, which must
    // hit the line itself.
    UndoToMarker(form, doc, step.Marker());

    TEditTools& tools = *form.FTools;
    tools.BeginDirectionMeasure(true, true);
    // One click on a line gives its direction, brought into the readable range: a line at 150 is
    // measured as -30, and the sine of their difference of 180 is zero.
    ToolClickAtPixel(form, SelfTestPixel(form, m));
    const double measured = tools.DirResult;
    if (!tools.DirResultOk || std::fabs(SinDeg(measured - a)) > 1e-6 || !(measured > -90) || measured > 90)
        Fail(fmt::format("Mér vonalra: {} (vonal: {})", FormatFloatInv(measured, 3), FormatFloatInv(a, 3)));
}

} // namespace

void InstallTextSymbolWindowSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 33, TextAngleMeasure);
    SetSectionBody(rows, 34, SymbolWindow);
    SetSectionBody(rows, 35, TextWindowPreview);
    SetSectionBody(rows, 36, SymbolDragAndLineDirection);
}
