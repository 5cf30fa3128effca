/*
 * Runs four sections of the self-test on the active map: overlay operations with zones, area
 * labels, clean-up of superfluous objects, and selection by expression. The first three add sample
 * objects inside a marked undo step, run the real commands, compare the results with values worked
 * out beforehand, and undo back to the starting object count. The selection section works on a
 * parcel already in the map instead. Dialogs are either built and filled in directly, or answered
 * through the form's FSelfTest fields, which have to be reset once the command returns.
 */
#include "app/selftest/uSelfTestOverlaySelect.h"

#include "annotate/fAreaLabel.h"
#include "annotate/uAreaLabel.h"
#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestChecks.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fStrip.h"
#include "data/fSelectExpr.h"
#include "data/fTableGrid.h"
#include "data/uSelectExpr.h"
#include "edit/uEditTools.h"
#include "eing/fCleanup.h"
#include "eing/uCleanup.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "parcel/fOverlay.h"
#include "parcel/uOverlay.h"
#include "platform/uAppSettings.h"
#include "platform/uDialogChoices.h"
#include "ui/uDialogs.h"
#include "ui/uRadioGroup.h"
#include "ui/uStringGrid.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fmt/printf.h>
#include <memory>

namespace {

// Signed, so that counts can be subtracted and compared with the int32_t expectations.
int32_t ObjectCount(const TMapDoc& doc) {
    return static_cast<int32_t>(doc.Objects.size());
}

// The map point under the middle of the map control.
TPt ViewCentre(const TMainForm& form) {
    // Dividing by 2.0 keeps the half pixel when the control has an odd width or height.
    return form.FViewport->ScreenToMap(form.FMapControl->width() / 2.0, form.FMapControl->height() / 2.0);
}

// Shown, pictured under name and hidden again.
void PictureShown(TMainForm& form, QWidget& window, const std::string& name) {
    // Pending events are processed between showing and picturing, so that the window is laid out
    // and painted by then.
    window.show();
    SelfTestProcessMessages();
    form.SnapshotWindow(&window, name);
    window.hide();
}

// Finds the layer by the item's data, not by its caption. When the layer is not listed it returns
// false and leaves the box as it was.
bool ChooseLayer(QComboBox* box, int32_t layer) {
    const int i = box->findData(layer);
    if (i < 0) return false;
    box->setCurrentIndex(i);
    return true;
}

// ---- 90

struct TOverlayCase {
    // Op is the operation's code; InPlace chooses between changing the source objects and writing
    // to a target layer. Results is the number ExecuteOverlay must return, and Deleted the number
    // the status line must report.
    int32_t Op;
    bool InPlace;
    int32_t Results;
    int32_t Deleted;
};

constexpr int32_t WorkLayer = 35, OverlayLayer = 22;
// The figures follow from the squares of TOverlayArea: A1 spans eastings 0 to 10, A2 5 to 15 and
// B1 12 to 25. Clipping leaves A2 as 12 to 15 and deletes A1, which B1 does not touch. Union gives
// three pieces: A2 outside B1, the common part, and B1 outside A2. Dissolving merges A1 with A2,
// so one result remains and one object goes.
constexpr TOverlayCase OverlayCases[] = {
    {ovClip, true, 1, 1},  {ovDifference, true, 1, 0}, {ovIntersection, false, 1, 1}, {ovSymDiff, true, 2, 0},
    {ovUnion, true, 3, 0}, {ovDissolve, true, 1, 1},   {ovHull, false, 1, 0},
};

// Menu captions carry an & before the shortcut letter, which would break the comparison with the
// plain operation name.
std::string WithoutAccelerator(QString caption) {
    return caption.remove('&').toStdString();
}

void CheckVectorMenu(TMainForm& form, const TAreaCheck& check) {
    const auto* modify = form.findChild<QMenu*>("mnuModify");
    const auto* vector = form.findChild<QMenu*>("mnuVector");
    const QList<QAction*> bar = form.MainMenu->actions();
    // The Vektor menu has to stand directly after the modify menu in the bar.
    check(modify && vector && bar.indexOf(vector->menuAction()) == bar.indexOf(modify->menuAction()) + 1 &&
              MenuOfItem(form, "mnuStrip") == "mnuVector" &&
              MenuOfItem(form, "mnuToolToPolygon") == "mnuVector",
          "Vektor menü");
    for (const TOverlayCase& c : OverlayCases) {
        const std::string name = OvOpCaption(c.Op);
        const QAction* item = nullptr;
        for (const QAction* a : vector->actions()) {
            // A menu item points to its action through a property; items without one, such as
            // separators, give nullptr and are passed over. The operation code is read from the
            // item's own tag.
            const auto* target = a->property("targetAction").value<QAction*>();
            if (target && target->objectName().startsWith("acOv") && target->property("tag").toInt() == c.Op)
                item = a;
        }
        check(item != nullptr, "menüpont: " + name);
        const std::string caption = WithoutAccelerator(item->text());
        // Only the beginning has to match, so a caption may go on after the operation's name, for
        // instance with dots.
        check(caption.rfind(name, 0) == 0, "menüpont felirata: " + caption);
    }
}

// Owns the three sample squares and the undo step that holds them. The overlay operations all
// start from the same squares, because RunOperation undoes its own work; UndoAll then removes the
// squares themselves.
class TOverlayArea {
public:
    TOverlayArea(TMainForm& form, const TAreaCheck& check)
        : Form(form), Check(check), Bounds(ActiveBounds(form)), Count0(ObjectCount(*form.FActiveMap)),
          Undo0(form.FActiveMap->UndoCaption()), Step(form, "téradat teszt"),
          Doc(Step.Doc()), O{Bounds.MinX, Bounds.MaxY + 300} {
        // The strip choices are shared by the whole program and Zone fills in that dialog, so they
        // are copied first and put back by the step's clean-up, together with the hook, its
        // answer, the zone ids and the input shown on the map.
        const TStripChoices strip = DialogChoices().Strip;
        Step.Restore([&form, strip] {
            DialogChoices().Strip = strip;
            form.FSelfTestStripHook = nullptr;
            form.FSelfTestStripResult = 0;
            form.ZoneIds.clear();
            form.FTools->ClearInput();
        });
        // A1 and A2 overlap by 5 m, while B1 overlaps A2 by 3 m and stays 2 m clear of A1. Moving
        // any of them changes the figures in OverlayCases. Ids are stored instead of pointers,
        // since each operation ends with an undo.
        A1 = Square(WorkLayer, 0, 10, 0, 10);
        A2 = Square(WorkLayer, 5, 15, 0, 10);
        B1 = Square(OverlayLayer, 12, 25, -5, 15);
        Form.DocChanged(nullptr);
    }

    // Fills in the dialog as a user would, runs the operation, checks the result and undoes it.
    // The squares are looked up by id on every call, after the undo of the call before.
    void RunOperation(const TOverlayCase& c) {
        const std::string name = OvOpCaption(c.Op);
        TMapObject *a1 = Doc.FindById(A1), *a2 = Doc.FindById(A2), *b1 = Doc.FindById(B1);
        Check(a1 && a2 && b1, "a tesztobjektumok");
        Doc.ClearSelection();
        // All three are selected, and the layer boxes tell the two sides apart: the work layer
        // gives A1 and A2, the overlay layer B1.
        for (TMapObject* o : {a1, a2, b1}) o->SetSelected(true);
        // Declared before the dialog, so it runs after the dialog is destroyed and clears the
        // preview even when a check fails.
        TPutBack clearInput([this] { Form.FTools->ClearInput(); });
        TOverlayForm dialog(&Form);
        dialog.Prepare(&Doc, c.Op);
        dialog.OnPreview = [this](TOverlayForm& f) { Form.OverlayPreview(f); };
        ChooseIn(dialog.cbA, WorkLayer);
        dialog.LayerChange();
        dialog.chkASel->setChecked(true);
        // Operations on a single layer, such as dissolve, have no second side to fill in.
        if (OvOpNeedsOverlay(c.Op)) {
            ChooseIn(dialog.cbB, OverlayLayer);
            dialog.LayerChange();
            dialog.chkBSel->setChecked(true);
        }
        (c.InPlace ? dialog.rbInPlace : dialog.rbTarget)->setChecked(true);
        if (!c.InPlace) ChooseIn(dialog.cbTarget, WorkLayer);
        dialog.CheckInput();
        const std::string info = dialog.lblInfo->text().toStdString();
        // CheckInput has to accept the input first; the execution below works from the same
        // dialog.
        Check(dialog.OkFlag && dialog.btnOK->isEnabled(), name + ": előnézet: " + info);
        Form.FSelfTestLog.push_back(fmt::format("     {}: {}", name, info));
        // Pictures of three operations are enough; each shows the dialog as it opens and then its
        // result page.
        if (c.Op == ovHull || c.Op == ovDissolve || c.Op == ovIntersection) {
            const std::string picture = "overlay_" + std::to_string(c.Op);
            dialog.show();
            SelfTestProcessMessages();
            Form.SnapshotWindow(&dialog, picture);
            dialog.pcMain->setCurrentWidget(dialog.tsResult);
            SelfTestProcessMessages();
            Form.SnapshotWindow(&dialog, picture + "_eredmeny");
            dialog.hide();
        }
        // Counted just before the operation, so the undo is compared with the state that includes
        // the squares.
        const int32_t count = ObjectCount(Doc);
        const int32_t results = Form.ExecuteOverlay(dialog);
        Check(results == c.Results,
              fmt::format("{}: eredmény (várt: {}) – {}", name, c.Results, PromptText(Form)));
        Check(Contains(PromptText(Form), fmt::format("{} törölt", c.Deleted)),
              name + ": " + PromptText(Form));
        // The undo step has to carry the operation's name; this also makes sure that the undo
        // below takes back this operation and not the squares.
        Check(Doc.UndoCaption() == name, "visszavonási lépés: " + Doc.UndoCaption());
        Doc.Undo();
        Form.DocChangedByTools();
        Check(ObjectCount(Doc) == count, name + ": visszavonás");
        const TMapObject* again = Doc.FindById(A1);
        // The object count alone could not show a square that was changed and not put back. A1
        // measures 10 by 10 m, so its area has to be 100 m² again, within a small margin.
        Check(again && Doc.ObjectArea(again) > 99.99, name + ": visszavonás (A1)");
    }

    // Asks for zones around A1, a separate point and one of A1's own corners. The corner must be
    // left out because its polygon is in the list too, so three ids give two polygons.
    void Zone() {
        const TMapObject* a1 = Doc.FindById(A1);
        Check(a1 != nullptr, "a tesztobjektumok");
        const auto* polygon = static_cast<const TPolyEnt*>(a1);
        // Added before the objects are counted and without a new undo step, so it is not taken for
        // a result and disappears together with the squares.
        const TMapPoint* p = AddSamplePoint(Doc, At(40, 40), Doc.VertexLayerFor(WorkLayer));
        Form.ZoneIds = {A1, p->Id, polygon->Rings[0][0]};
        // The command opens its own dialog; this hook fills it in, and the result set below stands
        // for pressing OK. Merging is off, so the two zones stay separate objects.
        Form.FSelfTestStripHook = [](TStripForm& f) {
            f.rbSingle->setChecked(true);
            f.edWidth->setText("1,5");
            f.rgKind->SetItemIndex(0);
            f.rgCap->SetItemIndex(1);
            f.edAngle->setText("45");
            f.chkMerge->setChecked(false);
            ChooseLayer(f.cbLayer, OverlayLayer);
        };
        Form.FSelfTestStripResult = mrOK;
        const int32_t count = ObjectCount(Doc);
        {
            // The hook and the answer are withdrawn as soon as the command returns or fails, so a
            // later strip dialog is not answered by them.
            TPutBack answers([this] {
                Form.FSelfTestStripHook = nullptr;
                Form.FSelfTestStripResult = 0;
            });
            Form.ZoneCommand();
        }
        Check(Doc.UndoCaption() == "Övezet", "övezet: visszavonási lépés");
        int32_t polygons = 0;
        double area = 0;
        // New objects are appended, so everything from the earlier count onwards was made by the
        // command. Objects that are not polygons or lines are skipped.
        for (size_t i = static_cast<size_t>(count); i < Doc.Objects.size(); ++i)
            if (const auto* zone = dynamic_cast<const TPolyEnt*>(Doc.Objects[i].get())) {
                ++polygons;
                area += Doc.ObjectArea(zone);
            }
        Check(polygons == 2, fmt::format("övezet: {} poligon (2 kell: a töréspont kimarad)", polygons));
        // The total of both zones, with 0.03 m² allowed either way.
        Check(std::fabs(area - 134.01714586764425) < 0.03, fmt::sprintf("övezet: terület %g", area));
        Form.FSelfTestLog.push_back(fmt::format("     övezet pont és poligon köré: {} poligon, {} m²",
                                                polygons, FormatDecimal(area)));
    }

    // The first undo takes back the zones, the second the squares and the sample point. After that
    // both the object count and the undo caption must be what they were before the area was set
    // up.
    void UndoAll() {
        Doc.Undo();
        Doc.Undo();
        Form.DocChangedByTools();
        Check(ObjectCount(Doc) == Count0 && Doc.UndoCaption() == Undo0, "a tesztobjektumok visszavonása");
    }

private:
    // Runs while the members are being initialised, before anything else uses the active map, so a
    // missing map is reported here.
    static TBBox ActiveBounds(const TMainForm& form) {
        if (!form.FActiveMap) Fail("téradat műveletek: nincs aktív térkép");
        return form.FActiveMap->DocumentBounds();
    }
    TPt At(double e, double n) const { return TPt{O.X + e, O.Y + n}; }
    // Adds the rectangle's corners clockwise from the north-west and returns the polygon's id. The
    // arguments are west, east, south and north offsets from O.
    int32_t Square(int32_t layer, double w, double e, double s, double n) {
        return AddSampleLineAt(Doc, okPolygon, layer, {At(w, n), At(e, n), At(e, s), At(w, s)},
                               Doc.VertexLayerFor(layer))
            ->Id;
    }
    void ChooseIn(QComboBox* box, int32_t layer) const {
        Check(ChooseLayer(box, layer), fmt::sprintf("nincs %d-es réteg a listában", layer));
    }

    TMainForm& Form;
    const TAreaCheck& Check;
    const TBBox Bounds;
    // These members are initialised in the order of their declaration. The count and the undo
    // caption have to stay above Step, which adds an undo step of its own.
    const int32_t Count0;
    const std::string Undo0;
    TMarkedUndoStep Step;
    TMapDoc& Doc;
    const TPt O;
    int32_t A1 = 0, A2 = 0, B1 = 0;
};

void OverlayOperations(TMainForm& form) {
    const TAreaCheck check("téradat műveletek");
    CheckVectorMenu(form, check);
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    // The area keeps a reference to check, which therefore has to be declared first.
    TOverlayArea area(form, check);
    for (const TOverlayCase& c : OverlayCases) area.RunOperation(c);
    area.Zone();
    area.UndoAll();
}

// ---- 120

constexpr int32_t AreaLabelTool = 74, LabelledLayer = 106;

// The last text among the objects from position from on; nullptr when there is none.
TTextEnt* NewestLabel(const TMapDoc& doc, int32_t from) {
    for (size_t i = doc.Objects.size(); i > static_cast<size_t>(from); --i)
        if (auto* text = dynamic_cast<TTextEnt*>(doc.Objects[i - 1].get())) return text;
    return nullptr;
}

// Gives an empty text for a missing label, so messages can be put together without a null test.
std::string LabelText(const TTextEnt* label) {
    return label ? label->Text : std::string();
}

// Checks the dialog by itself, without running the command. The layer it offers is handed back,
// and AreaLabels later expects the created label on that layer.
void AreaLabelDialog(TMainForm& form, TMapDoc& doc, TMapObject* polygon, const TAreaCheck& check,
                     int32_t& layer) {
    TAreaLabelForm dialog;
    dialog.Setup(&doc, {polygon});
    // The default template gives the area without decimals, so the 20 by 10 m sample reads "200
    // m²".
    check(dialog.edTmpl->text().toStdString() == "{$area:0} m²" && dialog.chkSmart->isChecked() &&
              dialog.cbLayer->currentIndex() >= 0,
          "alapértékek");
    layer = dialog.SelectedLayer();
    const std::string sample = dialog.lblSample->text().toStdString();
    std::string text;
    int32_t failed = -1;
    dialog.PreviewText(text, failed);
    check(text == "200 m²" && failed == 0 && sample == "200 m²" && dialog.btnOK->isEnabled(),
          "minta: " + sample);
    PictureShown(form, dialog, "arealabel");
    // An unknown placeholder and an empty template both have to block the dialog; the first must
    // also disable OK.
    dialog.edTmpl->setText("{NINCS_ILYEN_MEZO}");
    check(!dialog.CanApply() && !dialog.btnOK->isEnabled(), "hibás helykitöltő elfogadva");
    dialog.edTmpl->setText("");
    check(!dialog.CanApply(), "üres felirat elfogadva");
}

// Follows one label through its life: cancelled, created, refused a second time, updated when the
// polygon changes, and undone. It then does the same in short for a label with fixed text. The
// steps build on each other's selection, tool and undo state, so they cannot be reordered freely.
void AreaLabels(TMainForm& form) {
    const TAreaCheck check("terület megírás");
    const QAction* action = form.Action("acAreaLabel");
    check(MenuOfItem(form, "mnuAreaLabel") == "mnuTextMenu" &&
              ItemActionName(form, "mnuAreaLabel") == "acAreaLabel" &&
              ToolActionName(form, AreaLabelTool) == "acAreaLabel" && action &&
              action->text().toStdString() == EditToolName(AreaLabelTool) + "..." &&
              MenuItemIndex(form, "mnuAreaLabel") == MenuItemIndex(form, "mnuPointLabel") + 1,
          "menüpont");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    // Taken before the sample polygon is added, so a search starting at n0 sees just the objects
    // of this test.
    const int32_t n0 = ObjectCount(*form.FActiveMap);
    TMarkedUndoStep step(form, "poligon");
    step.Restore([&form] { form.FSelfTestAreaLabelResult = 0; });
    TMapDoc& doc = step.Doc();
    const TPt c = ViewCentre(form);
    TIdArray ring;
    // The order of these corners matters later: entries 2 and 3 are the two northern ones that get
    // moved.
    for (const TPt d : {TPt{0, 0}, TPt{20, 0}, TPt{20, 10}, TPt{0, 10}})
        ring.push_back(AddSamplePoint(doc, TPt{c.X + d.X, c.Y + d.Y}, doc.VertexLayerFor(LabelledLayer))->Id);
    const int32_t polygonId = AddSampleLine(doc, okPolygon, LabelledLayer, ring)->Id;
    form.DocChanged(nullptr);
    // Looks the polygon up again on each use, so no pointer is carried across an undo.
    const auto polygon = [&] {
        TMapObject* o = doc.FindById(polygonId);
        check(o != nullptr, "a próbapoligon eltűnt");
        return o;
    };
    check(std::fabs(doc.ObjectArea(polygon()) - 200) < 1e-6, "a próbapoligon területe");

    int32_t layer = -1;
    AreaLabelDialog(form, doc, polygon(), check, layer);

    doc.ClearSelection();
    ExecuteAction(form, "acAreaLabel");
    // With nothing selected the command has no polygon to label, so it has to start the tool and
    // ask for one.
    check(form.FTools->Tool == AreaLabelTool && Contains(PromptText(form), "Enter / jobb gomb"),
          "eszköz kijelölés nélkül");

    const int32_t n1 = ObjectCount(doc);
    polygon()->SetSelected(true);
    // This answer stands for the user's choice in the dialog. Cancel must add no object and leave
    // no tool running.
    form.FSelfTestAreaLabelResult = mrCancel;
    ExecuteAction(form, "acAreaLabel");
    check(ObjectCount(doc) == n1 && form.FTools->Tool == 0, "Mégse");

    polygon()->SetSelected(true);
    form.FSelfTestAreaLabelResult = mrOK;
    {
        TPutBack rest([&form] { form.FSelfTestAreaLabelResult = 0; });
        ExecuteAction(form, "acAreaLabel");
    }
    check(ObjectCount(doc) == n1 + 1, "nem jött létre felirat: " + PromptText(form));
    const TTextEnt* label = NewestLabel(doc, n0);
    // A smart label keeps its template beside the text, which is what lets it follow the polygon
    // later.
    check(label && !label->Tmpl.empty() && label->Text == "200 m²" && label->Layer == layer,
          "okos felirat: " + LabelText(label));
    check(label->X > c.X && label->X < c.X + 20 && label->Y > c.Y && label->Y < c.Y + 10,
          "a felirat a poligonon kívül");
    // After labelling the selection is cleared but the tool goes on, so the next polygon can be
    // picked at once. The Enter test below depends on the running tool.
    check(doc.UndoCaption() == "Terület megírás" && doc.SelectedCount() == 0 &&
              form.FTools->Tool == AreaLabelTool,
          "visszavonási lépés / kijelölés / az eszköz fut");

    polygon()->SetSelected(true);
    form.FSelfTestAreaLabelResult = mrOK;
    {
        TPutBack rest([&form] { form.FSelfTestAreaLabelResult = 0; });
        // 13 is the Enter key, which makes the running tool label the selected polygon. It already
        // has such a label, so nothing may be added and the status line has to mention the one
        // left out.
        form.FTools->KeyDown(13, 0);
    }
    check(ObjectCount(doc) == n1 + 1 && Contains(PromptText(form), "kimaradt"),
          "kettőzött felirat: " + PromptText(form));

    // A step of its own for the move, so that the first undo below takes back just the corners.
    doc.PushUndo("önteszt: töréspontok mozgatása", false);
    for (size_t i : {size_t{2}, size_t{3}}) {
        TMapPoint* corner = doc.FindPointById(ring[i]);
        check(corner != nullptr, "a próbapoligon pontja eltűnt");
        // Moving both northern corners by 10 m turns 20 by 10 into 20 by 20 m, hence 400 m².
        corner->Y += 10;
    }
    // The corners were changed directly, so the dependent data, including the label text, has to
    // be recomputed by hand.
    doc.RecomputeDerived();
    check(LabelText(NewestLabel(doc, n0)) == "400 m²",
          "nem követi a változást: " + LabelText(NewestLabel(doc, n0)));
    form.MiUndo(&form);
    check(LabelText(NewestLabel(doc, n0)) == "200 m²",
          "visszavonás után: " + LabelText(NewestLabel(doc, n0)));
    // This second undo has to remove the label itself. That also proves the refused second
    // labelling left no undo step behind, since otherwise the label would still be there.
    form.MiUndo(&form);
    check(NewestLabel(doc, n0) == nullptr, "a megírás visszavonása");

    int32_t skipped = -1;
    // The argument false asks for fixed text: the label stores "200 m2" and no template. The
    // return value counts the labels added, and skipped those left out.
    check(ApplyAreaLabels(doc, {polygon()}, "{$area:0} m2", layer, "", false, skipped) == 1 && skipped == 0,
          "rögzített felirat");
    label = NewestLabel(doc, n0);
    check(label && label->Tmpl.empty() && label->Text == "200 m2", "rögzített szöveg");
    const int32_t n2 = ObjectCount(doc);
    // A fixed label has no template to recognise it by, yet the second call must still find it and
    // add nothing.
    check(ApplyAreaLabels(doc, {polygon()}, "{$area:0} m2", layer, "", false, skipped) == 0 && skipped == 1 &&
              ObjectCount(doc) == n2,
          "a rögzített felirat megkettőződött");
    form.MiUndo(&form);
    check(NewestLabel(doc, n0) == nullptr, "a rögzített felirat visszavonása");
}

// ---- 121

TMapPoint* AddBarePoint(TMapDoc& doc, TPt at) {
    // Sets the layer and the position and nothing more. The document takes ownership, and the
    // returned pointer is there for reading the new id.
    auto point = std::make_unique<TMapPoint>();
    point->Layer = 100;
    point->X = at.X;
    point->Y = at.Y;
    return static_cast<TMapPoint*>(doc.AddObject(std::move(point)));
}

TTextEnt* AddCleanupText(TMapDoc& doc, TPt at, const std::string& content) {
    auto text = std::make_unique<TTextEnt>();
    text->Layer = 106;
    // Applied once the layer is known, because the defaults come from it, and before the position
    // and text are filled in.
    doc.ApplyLayerDefaults(text.get());
    text->X = at.X;
    text->Y = at.Y;
    text->Text = content;
    return static_cast<TTextEnt*>(doc.AddObject(std::move(text)));
}

// Opens the window on the prepared map and compares its boxes with the counts in k1, which cover
// the whole map and not just the samples.
void CleanupDialog(TMainForm& form, TMapDoc& doc, const TCleanCounts& k1, const TAreaCheck& check) {
    TCleanupForm dialog;
    dialog.Prepare(doc);
    const std::string caption = dialog.chkEmptyText->text().toStdString();
    check(dialog.chkEmptyText->isChecked() && dialog.chkEmptyText->isEnabled() &&
              caption == fmt::sprintf("%s: %d", "Üres feliratok", k1[clEmptyText]) &&
              dialog.btnOK->isEnabled(),
          "ablak: " + caption);
    for (int32_t k = 0; k < CleanKindCount; ++k)
        check(((dialog.SelectedKinds() >> k) & 1) == (k1[static_cast<TCleanKind>(k)] > 0 ? 1 : 0),
              "bejelölt tételek");
    PictureShown(form, dialog, "cleanup");
    for (QCheckBox* box : {dialog.chkDuplicate, dialog.chkZeroSegment, dialog.chkDegenerate,
                           dialog.chkEmptyText, dialog.chkOrphanPoint})
        box->setChecked(false);
    // With every box cleared there is nothing to do, so OK has to be disabled.
    check(dialog.SelectedKinds() == 0 && !dialog.btnOK->isEnabled(), "üres választás elfogadva");
}

// Adds a few superfluous objects of known number, checks that they are counted, cancels once,
// cleans up, and then undoes both the cleaning and the samples.
void Cleanup(TMainForm& form) {
    const TAreaCheck check("tisztítás");
    const QAction* action = form.Action("acCleanup");
    check(MenuOfItem(form, "mnuCleanup") == "mnuTools" && ItemActionName(form, "mnuCleanup") == "acCleanup" &&
              action && action->property("category").toString() == "Eszközök",
          "menüpont");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    const TTemplate* eing = form.FActiveMap->Template.get();
    // The samples are placed on layers 106 and 100, so the map's template has to have both.
    check(eing && eing->LayerByNo(106) && eing->LayerByNo(100), "nem E-ING térkép");
    const int32_t n0 = ObjectCount(*form.FActiveMap);
    // The map may already contain superfluous objects, so the finds are judged by their increase
    // over these counts.
    const TCleanCounts k0 = CountCleanKinds(*form.FActiveMap);
    TMarkedUndoStep step(form, "felesleges elemek");
    step.Restore([&form] { form.FSelfTestCleanupAnswer = 0; });
    TMapDoc& doc = step.Doc();
    const TPt c = ViewCentre(form);
    const auto at = [&c](double e, double n) { return TPt{c.X + e, c.Y + n}; };
    // a and b lie 0.2 mm apart, which has to count as a segment of zero length; d is 7 m away.
    const int32_t a = AddBarePoint(doc, at(0.0123, 0.0456))->Id;
    const int32_t b = AddBarePoint(doc, at(0.0125, 0.0456))->Id;
    const int32_t d = AddBarePoint(doc, at(7.0123, 0.0456))->Id;
    // l3 goes a, b, d and stays a proper line once its zero segment is removed. l2 goes a, b and
    // has nothing else, so it counts both as a zero segment and as degenerate. That gives two zero
    // segments and one degenerate line in all.
    const int32_t l3 = AddSampleLine(doc, okPolyline, 106, {a, b, d})->Id;
    const int32_t l2 = AddSampleLine(doc, okPolyline, 106, {a, b})->Id;
    AddCleanupText(doc, at(3, 3), "tisztítás önteszt");
    // Same place and same text as the label before it, so one of the two is a duplicate. The
    // earlier one is expected to stay, and t2 to go.
    const int32_t t2 = AddCleanupText(doc, at(3, 3), "tisztítás önteszt")->Id;
    // Two blanks have to count as an empty label.
    const int32_t t3 = AddCleanupText(doc, at(3, 3), "  ")->Id;
    // No line uses this point, which makes it the single new orphan.
    const int32_t e = AddBarePoint(doc, at(11.0123, 5.0456))->Id;
    form.DocChanged(nullptr);

    const TCleanCounts k1 = CountCleanKinds(doc);
    const auto diff = [&](TCleanKind k) { return k1[k] - k0[k]; };
    // Duplicates need only to have increased, while the other four kinds have to match exactly.
    check(diff(clDuplicate) > 0 && diff(clZeroSegment) == 2 && diff(clDegenerate) == 1 &&
              diff(clEmptyText) == 1 && diff(clOrphanPoint) == 1,
          fmt::sprintf("találatok: %d %d %d %d %d", diff(clDuplicate), diff(clZeroSegment),
                       diff(clDegenerate), diff(clEmptyText), diff(clOrphanPoint)));
    CleanupDialog(form, doc, k1, check);

    const int32_t n1 = ObjectCount(doc);
    form.FSelfTestCleanupAnswer = mrCancel;
    ExecuteAction(form, "acCleanup");
    // The top undo step is still the samples' own, so a cancelled clean-up has recorded nothing.
    check(ObjectCount(doc) == n1 && doc.UndoCaption() == step.Marker(), "Mégse");
    form.FSelfTestCleanupAnswer = mrOK;
    {
        TPutBack rest([&form] { form.FSelfTestCleanupAnswer = 0; });
        ExecuteAction(form, "acCleanup");
    }
    check(doc.UndoCaption() == "Tisztítás", "visszavonási lépés: " + doc.UndoCaption());
    // Gives 0 when the line is gone or has no ring, so a lost l3 fails the check instead of being
    // dereferenced.
    const auto ringSize = [&](int32_t id) {
        const auto* line = dynamic_cast<const TPolyEnt*>(doc.FindById(id));
        return line && !line->Rings.empty() ? line->Rings[0].size() : size_t{0};
    };
    const int32_t removed[] = {t2, t3, e, l2};
    // With true it asks whether all four objects are gone, with false whether all four are there.
    // A partial result fails either way.
    const auto gone = [&](bool expected) {
        return std::all_of(std::begin(removed), std::end(removed),
                           [&](int32_t id) { return (doc.FindById(id) == nullptr) == expected; });
    };
    check(gone(true), "a felesleges elemek megmaradtak");
    // l3 drops from three points to two: its zero segment is removed but the line survives.
    check(ringSize(l3) == 2, "a vonallánc nulla hosszú szakasza megmaradt");
    check(PromptText(form).rfind("Tisztítás:", 0) == 0, "állapotsor: " + PromptText(form));
    const TCleanCounts k2 = CountCleanKinds(doc);
    // These four kinds have to be empty for the whole map, not just for the samples. Duplicates
    // are not tested here.
    check(k2[clZeroSegment] == 0 && k2[clDegenerate] == 0 && k2[clEmptyText] == 0 && k2[clOrphanPoint] == 0,
          "maradt törölhető elem");
    form.MiUndo(&form);
    check(gone(false) && ringSize(l3) == 3, "visszavonás");
    form.MiUndo(&form);
    check(ObjectCount(doc) == n0, "a próbaelemek visszavonása");
}

// ---- 91

bool SameText(const std::string& a, const std::string& b) {
    return SameTextUnicode(a, b);
}

// A table is known by its id ("FOLDRESZLETEK"); its name may be the caption.
bool IsTable(const TTableDef* table, const std::string& id) {
    // Accepts a match on the id or on the name; a missing table counts as no match.
    return table && (SameText(table->id, id) || SameText(table->name, id));
}

// The window's selection with its own button, in the given mode.
void SelectWith(TSelectExprForm& window, int mode) {
    window.CbMode->setCurrentIndex(mode);
    window.btnSelect->click();
}

void ChoosePage(TSelectExprForm& window, QWidget* page) {
    window.PageControl1->setCurrentWidget(page);
    // The page handler is called by hand with the new page already set, so the window is up to
    // date before its labels are read.
    window.PageControl1Change(window.PageControl1);
}

// Looks at the first ring, which must exist. Points that are gone or cannot be selected are passed
// over, since no selection could include them.
bool RingPointsSelected(const TMapDoc& doc, const TPolyEnt& parcel) {
    for (int32_t id : parcel.Rings[0]) {
        const TMapObject* p = doc.FindById(id);
        if (p && ObjectSelectable(doc, p) && !p->Selected) return false;
    }
    return true;
}

// Tests the window's pages one after the other on a single parcel. P and Table point into the open
// document for the whole run, so nothing here may delete or replace objects. Several methods start
// from the selection or the page left by the one before.
class TSelectionArea {
public:
    TSelectionArea(TMainForm& form, const TAreaCheck& check)
        : Form(form), Check(check), Doc(*form.FActiveMap) {
        for (const auto& o : Doc.Objects) {
            auto* poly = dynamic_cast<TPolyEnt*>(o.get());
            const TTableDef* table = poly ? Doc.TableOf(poly) : nullptr;
            // Takes the first parcel that has a parcel number, can be selected and has a ring; the
            // later tests depend on all three.
            if (IsTable(table, "FOLDRESZLETEK") && !Doc.GetFieldValue(poly, "HRSZ").empty() &&
                ObjectSelectable(Doc, poly) && !poly->Rings.empty()) {
                P = poly;
                break;
            }
        }
        Check(P != nullptr, "nincs földrészlet");
        Table = Doc.TableOf(P);
        H = Doc.GetFieldValue(P, "HRSZ");
        Q = "HRSZ = '";
        // A quote inside the number is doubled for the expression: 12'3 becomes HRSZ = '12''3'.
        for (char ch : H) Q += ch == '\'' ? std::string("''") : std::string(1, ch);
        Q += "'";
        // Several parcels may carry the same number, so the expected size of the selection is
        // counted and not taken to be 1.
        for (const auto& o : Doc.Objects)
            if (Doc.TableOf(o.get()) == Table && Doc.GetFieldValue(o.get(), "HRSZ") == H &&
                ObjectSelectable(Doc, o.get()))
                ++E;
    }

    TSelectExprForm& Window(const std::string& message) const {
        TSelectExprForm* window = SelectExprFormInstance();
        Check(window && window->isVisible(), message);
        // Takes the window out of a minimised or maximised state, so that it can be used and
        // pictured.
        window->setWindowState(Qt::WindowNoState);
        return *window;
    }
    void SelectParcelAlone() {
        Doc.ClearSelection();
        P->SetSelected(true);
        // Setting the flag on the object tells nobody, so the form is informed here; the reference
        // labels on the pages depend on it.
        Form.SelectionChanged(&Form);
    }
    void Open() {
        Doc.ClearSelection();
        ExecuteAction(Form, "acSelectExpr");
        TSelectExprForm& w = Window("nincs ablak");
        CheckComponentCaption(&w, "btnSelect", "Kijelölés");
        CheckComponentCaption(&w, "tsValue", "Érték szerint");
        Check(w.CbMode->count() == 4, "módok");
        // Called again on the open window to choose the parcel table by its id, with the main
        // form's own select and zoom functions as callbacks.
        ShowSelectExpr(
            &Doc, "FOLDRESZLETEK", [this](TMapDoc* m, const TIdArray& ids) { Form.SelectObjects(m, ids); },
            [this](TMapDoc* m, const TIdArray& ids) { Form.ZoomToObjects(m, ids); });
        const TTableDef* chosen = w.CurrentTable();
        Check(IsTable(chosen, "FOLDRESZLETEK"), "a tábla választása");
        Check(!w.lbFields->findItems("HRSZ", Qt::MatchExactly).isEmpty(), "mezőlista");
    }
    void ByExpression(TSelectExprForm& w) {
        ChoosePage(w, w.tsExpr);
        w.memExpr->setPlainText(QString::fromStdString(Q));
        SelectWith(w, 0);
        Check(P->Selected && Doc.SelectedCount() == E,
              fmt::format("új kijelölés: {} (várt: {})", Doc.SelectedCount(), E));
        // Removing with the same expression has to empty the selection, because nothing but its
        // matches was selected.
        SelectWith(w, 2);
        Check(!P->Selected && Doc.SelectedCount() == 0, "eltávolítás");
        P->SetSelected(true);
        w.memExpr->setPlainText("HRSZ = ");
        // An unfinished expression has to report an error and leave the existing selection alone.
        Check(!w.RunSelection() && w.lblResult->text().startsWith("Hiba") && P->Selected, "hibás kifejezés");
    }
    void ByValue(TSelectExprForm& w) {
        Doc.ClearSelection();
        ChoosePage(w, w.tsValue);
        QTableWidget& grid = *w.GridValues;
        int row = -1;
        for (int r = 0; r < grid.rowCount(); ++r)
            if (grid.item(r, 0) && grid.item(r, 0)->text() == "HRSZ") row = r;
        Check(row >= 0, "érték szerint: nincs HRSZ sor");
        // Asked before any value is entered: a grid with no values must not produce a condition.
        Check(w.BuildCondition().empty(), "érték szerint: üres feltétel");
        grid.setCurrentCell(row, 2);
        grid.editItem(grid.item(row, 2));
        // Opening the cell has to bring up a box listing the values that occur in the table, among
        // them the parcel's own number.
        auto* editor = qobject_cast<QComboBox*>(grid.indexWidget(grid.currentIndex()));
        const bool offered = editor && editor->findText(QString::fromStdString(H)) >= 0;
        // The editor is closed without taking over its value, and before the check below, so a
        // failure does not leave it open over the grid.
        if (editor)
            emit grid.itemDelegateForColumn(2)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        Check(offered, "érték szerint: előforduló értékek");
        grid.item(row, 2)->setText(QString::fromStdString(H));
        std::string expected;
        // The expected text comes from the same builder, so this tests how the window reads its
        // rows and not the syntax of the expression.
        BuildValueCondition(expected, "HRSZ", voEq, H, false);
        const std::string condition = w.BuildCondition();
        Check(condition == expected, "érték szerint: kifejezés " + condition);
        SelectWith(w, 0);
        Check(P->Selected && Doc.SelectedCount() == E, "érték szerint: kijelölés");
        // Moves the condition to the expression page, which also becomes the current one; the next
        // method types there.
        w.btnToExpr->click();
        Check(w.PageControl1->currentWidget() == w.tsExpr &&
                  w.memExpr->toPlainText().trimmed().toStdString() == condition,
              "átvitel a Kifejezés lapra");
    }
    void AllObjectsNarrowed(TSelectExprForm& w) {
        // The first entry stands for all objects, so there is no current table.
        w.CbTable->setCurrentIndex(0);
        w.CbTableChange(w.CbTable);
        Check(w.CurrentTable() == nullptr, "minden objektum");
        // The selection still holds the E parcels of the previous test. Narrowing by the parcel's
        // layer must keep them all and must not add other objects of that layer.
        w.memExpr->setPlainText(QString::fromStdString("$layer = " + std::to_string(P->Layer)));
        SelectWith(w, 3);
        Check(P->Selected && Doc.SelectedCount() == E, "szűkítés");
        SelfTestProcessMessages();
        Form.SnapshotWindow(&w, "selectexpr");
    }
    void ByPosition(TSelectExprForm& w) {
        SelectParcelAlone();
        ChoosePage(w, w.tsLocation);
        Check(Contains(w.lblLocRef->text().toStdString(), "kijelölt 1 objektum"),
              "helyzet: viszonyítás " + w.lblLocRef->text().toStdString());
        w.RgRel->SetItemIndex(3);
        SelectWith(w, 0);
        // The window has to remember the parcel as its reference even though the new selection no
        // longer contains it.
        Check(!P->Selected && !Contains(w.lblLocRef->text().toStdString(), "nincs kijelölés"),
              "helyzet: a viszonyítás nem marad kijelölve");
        // The parcel's corners lie on its boundary, so this relation has to include them.
        Check(RingPointsSelected(Doc, *P), "helyzet: töréspont a határon");
        w.RgRel->SetItemIndex(4);
        w.RgRelClick(w.RgRel);
        Check(w.edDist->isEnabled(), "helyzet: távolság mező");
        // Not a number, so the run has to fail with an error message. The 1 set afterwards is
        // there for the picture.
        w.edDist->setText("x");
        Check(!w.RunSelection() && w.lblResult->text().startsWith("Hiba"), "helyzet: hibás távolság");
        w.edDist->setText("1");
        SelfTestProcessMessages();
        Form.SnapshotWindow(&w, "selectexpr_location");
    }
    // Goes from the parcel to its points and back. The first run selects the corners in place of
    // the parcel, and the second, with those corners selected, has to bring in the parcel they
    // belong to.
    void ByRelation(TSelectExprForm& w) {
        SelectParcelAlone();
        ChoosePage(w, w.tsRelation);
        Check(Contains(w.lblRelRef->text().toStdString(), "kijelölt 1 objektum"),
              "kapcsolat: viszonyítás " + w.lblRelRef->text().toStdString());
        w.RgRelation->SetItemIndex(0);
        w.RgRelationClick(w.RgRelation);
        w.edRelTol->setText("0");
        SelectWith(w, 0);
        Check(!P->Selected, "kapcsolat: a poligon nem marad");
        Check(RingPointsSelected(Doc, *P), "kapcsolat: töréspont");
        w.RgRelation->SetItemIndex(2);
        w.RgRelationClick(w.RgRelation);
        Check(!w.edRelTol->isEnabled(), "kapcsolat: a tűrés csak feliratnál / jelkulcsnál");
        SelectWith(w, 1);
        Check(P->Selected, "kapcsolat: a pontokhoz tartozó poligon");
        SelfTestProcessMessages();
        Form.SnapshotWindow(&w, "selectexpr_relation");
        ChoosePage(w, w.tsExpr);
        // Hidden so that FromTable can tell whether the table's button really brings the window up
        // again.
        w.hide();
    }
    // Opens the selection window from the table grid and checks both directions: the window takes
    // over the grid's table, and the grid marks the rows of the objects selected in the window.
    void FromTable() {
        ShowTableGrid(
            &Doc, [this](TMapDoc* m, TMapObject* o) { Form.LocateObject(m, o); },
            [this](QObject*) { Form.DocChanged(&Form); },
            [this](TMapDoc* m, const TIdArray& ids) { Form.SelectObjects(m, ids); },
            [this](TMapDoc* m, const TIdArray& ids) { Form.ZoomToObjects(m, ids); }, "", false);
        TTableGridForm* grid = TableGridFormInstance();
        Check(grid != nullptr, "nincs táblázatos szerkesztő");
        grid->setWindowState(Qt::WindowNoState);
        CheckComponentCaption(grid, "btnSelectExpr", "Kifejezéssel...");
        grid->ChkSel->setChecked(false);
        // The table is found by its id in the item data, and the handler is then called by hand so
        // the rows are loaded.
        grid->CbTable->setCurrentIndex(grid->CbTable->findData(QString::fromStdString(Table->id)));
        grid->CbTableChange(grid->CbTable);
        Doc.ClearSelection();
        grid->btnSelectExpr->click();
        TSelectExprForm& w = Window("táblázatból: a tábla");
        Check(w.CurrentTable() == Table, "táblázatból: a tábla");
        ChoosePage(w, w.tsExpr);
        w.memExpr->setPlainText(QString::fromStdString(Q));
        SelectWith(w, 0);
        Check(P->Selected, "táblázatból: kijelölés");
        const auto it = std::find(grid->RowIds.begin(), grid->RowIds.end(), P->Id);
        const std::vector<int> rows = grid->Grid->SelectedDataRows();
        // The place of an id in RowIds is its data row: an id found at position 7 has to appear as
        // row 7 among the selected ones.
        Check(it != grid->RowIds.end() &&
                  std::find(rows.begin(), rows.end(), static_cast<int>(it - grid->RowIds.begin())) !=
                      rows.end(),
              "táblázat: a kijelölt sor");
        // The grid has to show the whole selection and nothing beyond it.
        Check(static_cast<int32_t>(rows.size()) == Doc.SelectedCount(),
              fmt::format("táblázat: kijelölt sorok {} (várt: {})", rows.size(), Doc.SelectedCount()));
    }

    TMainForm& Form;
    const TAreaCheck& Check;
    TMapDoc& Doc;
    TPolyEnt* P = nullptr;
    const TTableDef* Table = nullptr;
    std::string H, Q;
    int32_t E = 0;
};

void SelectionWindow(TMainForm& form) {
    const TAreaCheck check("kijelölés kifejezéssel");
    const QAction* action = form.Action("acSelectExpr");
    check(!MenuOfItem(form, "mnuSelectExpr").empty() &&
              MenuOfItem(form, "mnuSelectExpr") == MenuOfItem(form, "mnuSelectNone") &&
              ItemActionName(form, "mnuSelectExpr") == "acSelectExpr" && action &&
              ShortcutText(action) == "Ctrl+F3",
          "menüpont");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    TMarkedUndoStep step(form, "kijelölés kifejezéssel");
    // Either window may not exist when this runs, hence the null tests. The map could have been
    // closed as well, so doc is used only after the form confirms that it is still open.
    step.Restore([&form, doc = &step.Doc()] {
        if (TSelectExprForm* window = SelectExprFormInstance()) window->hide();
        if (TTableGridForm* grid = TableGridFormInstance()) grid->close();
        if (form.IsMapOpen(doc)) doc->ClearSelection();
        form.SelectionChanged(&form);
    });
    TSelectionArea area(form, check);
    // Open has to come first, since the window is fetched after it and shared by the next five
    // tests. FromTable fetches it again because ByRelation hides it.
    area.Open();
    TSelectExprForm& window = area.Window("nincs ablak");
    area.ByExpression(window);
    area.ByValue(window);
    area.AllObjectsNarrowed(window);
    area.ByPosition(window);
    area.ByRelation(window);
    area.FromTable();
}

} // namespace

// Puts the four test bodies into their rows by section number, so the order of these calls does
// not matter.
void InstallOverlaySelectSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 90, OverlayOperations);
    SetSectionBody(rows, 120, AreaLabels);
    SetSectionBody(rows, 121, Cleanup);
    SetSectionBody(rows, 91, SelectionWindow);
}
