/*
 * Tests triangulated surfaces (TINs) and their contour drawings by driving the main form as a user
 * would, with tools, clicks, keys, panel edits and answered dialogs, then reading results back
 * from the document, the prompt text, the undo caption and drawn pixels. The first section builds
 * one TIN inside a boundary polygon and passes it through steps that share TTinArea; their order
 * matters, because later steps count on the triangle left off and the heights set earlier. The
 * second section places a hand-made pyramid and compares colours on screen and in SVG and EMF
 * output through TColouring. Both work inside a marked undo step and finally compare the object
 * count with the one at the start.
 */
#include "app/selftest/uSelfTestTin.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestChecks.h"
#include "app/selftest/uSelfTestSample.h"
#include "edit/uEditTools.h"
#include "exchange/dxf/uDxfExport.h"
#include "exchange/uWkt.h"
#include "model/uMapDoc.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "render/uPrintOut.h"
#include "surface/fContourCreate.h"
#include "surface/fTinClean.h"
#include "surface/fTinCreate.h"
#include "surface/uColorRamp.h"
#include "surface/uContour.h"
#include "surface/uTin.h"
#include "ui/uRadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

// Picks the first layer in template order that accepts every geometry type. Returns -1 both when
// the document has no template and when no such layer exists, so callers test for a value of at
// least 0 before placing anything on it.
int32_t AnyGeometryLayer(const TMapDoc& doc) {
    if (doc.Template)
        for (const auto& l : doc.Template->Layers)
            if (l->geometry == lgAny) return l->no;
    return -1;
}

// Adds the point through the common sample helper and then gives it a height. Z and HasZ are set
// together: the creation step further down shows that a numbered point without a height stops the
// TIN from being built.
TMapPoint* AddHeightPoint(TMapDoc& doc, TPt p, double z, const std::string& number) {
    TMapPoint* point = AddSamplePoint(doc, p, 6, number);
    point->Z = z;
    point->HasZ = true;
    return point;
}

// Returns to tool 0 before touching the selection, so the tool used by the previous step is no
// longer active. A null object just leaves the selection empty. SelectionChanged is called by hand
// at the end because the selection was changed directly on the objects and not through the form.
void SelectOnlyObject(TMainForm& form, TMapObject* obj) {
    form.SelectTool(0);
    form.FActiveMap->ClearSelection();
    if (obj) obj->SetSelected(true);
    form.SelectionChanged(nullptr);
}

// Reads the colour from the map image already drawn, so a change to the document shows up here
// only after RedrawSelfTestMap. The map position is rounded to the nearest pixel. A position
// outside the image gives 0, which is black with zero alpha and therefore never counts as blue in
// IsBlue.
QRgb SelfTestMapPixel(const TMainForm& form, TPt p) {
    const TScreenPt s = form.FViewport->MapToScreen(p);
    const int x = static_cast<int>(std::lround(s.X)), y = static_cast<int>(std::lround(s.Y));
    return form.FMapImage.valid(x, y) ? form.FMapImage.pixel(x, y) : 0;
}

// Marks the map image dirty as well as invalidating the map, so that RefreshView draws a new
// picture and the pixel checks that follow don't read the previous one.
void RedrawSelfTestMap(TMainForm& form) {
    form.InvalidateMap();
    form.FMapImageDirty = true;
    form.RefreshView(false);
}

// The menu handler toggles the display, so it is called only when the present state differs from
// the wanted one. Calling this twice with the same value therefore changes nothing the second
// time.
void SetPointLabelDisplay(TMainForm& form, bool on) {
    if (form.FShowPointLabels != on) form.MiToggleNumbers(nullptr);
}

// Drops half-finished tool input before the undo, since that input may refer to objects the undo
// changes, and tells the form about the changed document afterwards. Pointers and references taken
// before the call should be looked up again by id or name.
void UndoOneStep(TMainForm& form, TMapDoc& doc) {
    form.FTools->ClearInput();
    doc.Undo();
    form.DocChangedByTools();
}

TTinEnt* AddSampleTin(TMainForm& form, int32_t layer, const std::string& name, const TIdArray& triangles) {
    return AddSampleTinTo(form, *form.FActiveMap, layer, name, triangles);
}

// Builds a TIN straight from a list of point ids, without the creation tool or its dialog. Three
// consecutive ids make one triangle, so 12 ids give 4 triangles and 4 switched-on flags. The name
// may be altered to stay unique, so a caller that wants to find the TIN again must read the name
// from the returned object. The document owns that object.
TTinEnt* AddSampleTinTo(TMainForm& form, TMapDoc& doc, int32_t layer, const std::string& name,
                        const TIdArray& triangles) {
    auto tin = std::make_unique<TTinEnt>();
    tin->Layer = layer;
    tin->Name = doc.UniqueTinName(name, nullptr);
    tin->Tris = triangles;
    tin->Off.assign(triangles.size() / 3, false);
    auto* added = static_cast<TTinEnt*>(doc.AddObject(std::move(tin)));
    doc.AfterObjectChanged(added, false);
    doc.SetModified(true);
    form.DocChangedByTools();
    return added;
}

namespace {

// The layer for the section's technical points; AddHeightPoint puts its points on the same number.
// The drawing check also parks the boundary polygon here.
constexpr int32_t PointLayer = 6;

// The newest TIN built on the boundary polygon; nullptr when none.
TTinEnt* TinOfBoundary(const TMapDoc& doc, int32_t boundaryId) {
    // Walks backwards because later objects stand nearer the end of the list. When two TINs are
    // built on the same boundary, the first one met here is the younger.
    for (auto it = doc.Objects.rbegin(); it != doc.Objects.rend(); ++it)
        if (auto* tin = dynamic_cast<TTinEnt*>(it->get()); tin && tin->SrcId == boundaryId) return tin;
    return nullptr;
}

void ClickAt(TMainForm& form, TPt p) {
    SimulatedClick(form, p, crToolsNoMove);
}

// Every row of the attribute panel as "key=value; ...".
std::string PanelRows(const TMainForm& form) {
    std::string rows;
    const QTableWidget* grid = form.vleAttr;
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (!rows.empty()) rows += "; ";
        rows += CellText(grid, 0, r) + "=" + CellText(grid, 1, r);
    }
    return rows;
}

// The panel's row with the key is editable; false too when there is no such row.
bool PanelRowEditable(const TMainForm& form, const std::string& key) {
    // Searches from the last row upwards, so if a key occurs more than once the lowest row
    // decides. A row whose value cell holds no item counts as not editable.
    const QTableWidget* grid = form.vleAttr;
    for (int r = grid->rowCount() - 1; r >= 0; --r)
        if (CellText(grid, 0, r) == key)
            return grid->item(r, 1) && (grid->item(r, 1)->flags() & Qt::ItemIsEditable);
    return false;
}

bool PanelRowIs(const TMainForm& form, const std::string& key, const std::string& expected) {
    std::string value;
    return PanelRowValue(form, key, value) && value == expected;
}

bool HasPanelRow(const TMainForm& form, const std::string& key) {
    std::string value;
    return PanelRowValue(form, key, value);
}

// ---- the TIN area's data

struct TTinArea {
    TMainForm& Form;
    TMapDoc& Doc;
    TAreaCheck Check{"TIN"};
    int32_t Any = -1;
    // Ids are kept here, not pointers, and each accessor searches the document again. Steps can
    // thus edit and undo freely, as long as they ask for the TIN or the boundary anew afterwards.
    int32_t BoundaryId = 0;
    // G11 and G22 are two inner grid points that CreateFromSelection later selects by id.
    int32_t G11 = 0, G22 = 0;
    // BareId is the point with no number, code or height, which the creation must leave out. NoZId
    // is the numbered point that lacks only its height, which must stop the creation until a
    // height is given.
    int32_t BareId = 0, NoZId = 0;

    TTinEnt* Tin() const { return TinOfBoundary(Doc, BoundaryId); }
    // For steps that can't go on without the TIN. The dereference at the end relies on Fail not
    // returning, so Fail has to leave by an exception or a similar exit.
    TTinEnt& NeedTin(const std::string& text) const {
        TTinEnt* tin = Tin();
        if (!tin) Check.Fail(text);
        return *tin;
    }
    TMapObject* Boundary() const { return Doc.FindById(BoundaryId); }
    void Undo() { UndoOneStep(Form, Doc); }
};

void CheckTinMenus(TMainForm& form, const TAreaCheck& check) {
    check(MenuOfItem(form, "mnuToolTinCreate") == "mnuSurface" &&
              MenuOfItem(form, "mnuToolTinToggle") == "mnuSurface" &&
              ItemActionName(form, "mnuTinRebuild") == "acTinRebuild",
          "menü");
    // The order of this table is the tool numbering: entry i belongs to tool 65 + i. So
    // acToolTinCreate is 65, acToolTinClean is 68 and acToolContourTick is 73, the same numbers
    // the later steps pass to SelectTool. A new entry needs the loop limit of 9 raised as well.
    static const char* const tools[] = {"acToolTinCreate",     "acToolTinToggle",    "acToolTinFlip",
                                        "acToolTinClean",      "acTinAllOn",         "acTinRebuild",
                                        "acToolContourCreate", "acToolContourLabel", "acToolContourTick"};
    bool ok = true;
    for (int32_t i = 0; i < 9; ++i) ok = ok && ToolActionName(form, 65 + i) == tools[i];
    check(ok && MenuOfItem(form, "mnuToolTinFlip") == "mnuSurface" &&
              MenuOfItem(form, "mnuToolContourTick") == "mnuSurface" &&
              ItemActionName(form, "mnuTinAllOn") == "acTinAllOn",
          "eszközök");
    // The enabled states are refreshed first, because they are read directly from the actions just
    // below.
    form.UpdateAllActions();
    const QAction* create = form.Action("acToolTinCreate");
    const QAction* rebuild = form.Action("acTinRebuild");
    check(create && create->isEnabled() && rebuild && rebuild->isEnabled(), "engedélyezve");
}

// The dialog's answers for the creation command.
void AnswerTinCreate(TMainForm& form, QDialog& dialog) {
    // Runs as the hook of the creation dialog, for both the full TIN and the one made from
    // selected points; TinTestSelectedOnly tells them apart. The cast is unchecked, so the hook
    // may be installed only for that dialog. The chosen names matter: later steps look for exactly
    // these texts.
    auto& d = static_cast<TTinCreateForm&>(dialog);
    const std::string name = d.edName->text().toStdString();
    if (name.compare(0, 4, "TIN ") != 0) Fail("TIN: alapnév: " + name);
    d.edName->setText(QString::fromUtf8("Önteszt domb"));
    d.rgMode->SetItemIndex(1);
    // The mode's click handler is called directly after the index is set, so the dialog's
    // dependent state matches mode 1, which the creation step later expects in the finished TIN.
    d.rgModeClick();
    d.chkSelOnly->setChecked(form.TinTestSelectedOnly);
    if (form.TinTestSelectedOnly) {
        d.edName->setText(QString::fromUtf8("Önteszt kijelölt"));
        const std::string caption = d.chkSelOnly->text().toStdString();
        if (!d.chkSelOnly->isEnabled() || !Contains(caption, "2 pont"))
            Fail("TIN: kijelölt elemek opció: " + caption);
    }
    const TMapDoc& doc = *form.FActiveMap;
    const int32_t layer = doc.DefPointLayer;
    // Stays true only if every point on the default point layer is a technical one without number,
    // code and height, and also when that layer holds no points at all. One ordinary point there
    // makes the layer a legitimate choice, and the list isn't examined.
    bool onlyBare = true;
    for (const auto& o : doc.Objects)
        if (o->Layer == layer && dynamic_cast<const TMapPoint*>(o.get()) &&
            !IsBarePointWithoutZ(doc, o.get()))
            onlyBare = false;
    if (!onlyBare) return;
    for (int i = 0; i < d.clbPoints->count(); ++i) {
        const std::string item = d.clbPoints->item(i)->text().toStdString();
        // Each list item is expected to begin with its layer number, so the text up to the first
        // space is compared: an item such as "6 name" gives 6. An item whose first word is empty
        // or not all digits is passed over, which also keeps std::stoi from being given text it
        // can't convert.
        const std::string head = item.substr(0, item.find(' '));
        if (!head.empty() && head.find_first_not_of("0123456789") == std::string::npos &&
            std::stoi(head) == layer)
            Fail("TIN: technikai pontréteg a listában: " + item);
    }
}

// Lays out a 100 m square with four corner points and nine inner points, plus one point lacking a
// height and one technical point. The corner ids also form the boundary polygon. The lowest
// height, 100, is on the first corner, since the inner heights start at 101.1; the panel check
// relies on this minimum.
void BuildTinData(TTinArea& a) {
    TMapDoc& doc = a.Doc;
    const TIdArray corners = {
        AddHeightPoint(doc, {700000, 345000}, 100)->Id, AddHeightPoint(doc, {700100, 345000}, 101)->Id,
        AddHeightPoint(doc, {700100, 345100}, 102)->Id, AddHeightPoint(doc, {700000, 345100}, 103)->Id};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            // Each row is shifted by j metres, so the grid cells are slanted and their two
            // diagonals differ in length; in exact squares either diagonal would do equally well.
            // For i = 1, j = 1 the point is at 700026, 345025 with height 101.1, and for i = 2, j
            // = 2 at 700052, 345050 with height 102.2.
            TMapPoint* g =
                AddHeightPoint(doc, {700000.0 + 25 * i + j, 345000.0 + 25 * j}, 100 + i + j / 10.0);
            if (i == 1 && j == 1) a.G11 = g->Id;
            if (i == 2 && j == 2) a.G22 = g->Id;
        }
    a.NoZId = AddSamplePoint(doc, {700060, 345040}, PointLayer, "NZ1")->Id;
    TMapPoint* bare = AddSamplePoint(doc, {700040, 345060}, PointLayer);
    // The number, code and height are all cleared, because together they make a technical point;
    // the check below confirms that the program sees it that way before the creation step depends
    // on it.
    bare->No.clear();
    bare->Code.clear();
    bare->HasZ = false;
    a.BareId = bare->Id;
    a.Check(IsBarePointWithoutZ(doc, bare), "technikai pont");
    a.BoundaryId = AddSampleLine(doc, okPolygon, a.Any, corners)->Id;
    a.Form.FViewport->ZoomToRect(doc.ObjectBounds(a.Boundary()), 20);
    a.Form.DocChangedByTools();
}

// First lets the creation fail on the numbered point without a height, then supplies the height
// and creates the TIN by clicking the boundary and pressing Enter. Leaves behind the TIN used by
// nearly all later steps.
void CreateByClickAndEnter(TTinArea& a) {
    TMainForm& form = a.Form;
    TMapDoc& doc = a.Doc;
    SelectOnlyObject(form, a.Boundary());
    // Choosing the tool with a boundary already selected starts the creation at once. It must
    // stop, and the selection must move from the boundary to the single point that is at fault.
    form.SelectTool(65);
    a.Check(!a.Tin(), "magasság nélküli ponttal nem jöhet létre");
    TMapObject* noZ = doc.FindById(a.NoZId);
    a.Check(noZ && noZ->Selected && doc.SelectedCount() == 1, "a magasság nélküli pont kijelölve");
    a.Check(Contains(PromptText(form), "nincs magassága"), "hibaüzenet: " + PromptText(form));

    auto* h = static_cast<TMapPoint*>(noZ);
    h->Z = 101.5;
    h->HasZ = true;
    SelectOnlyObject(form, nullptr);
    form.SelectTool(65);
    ClickAt(form, {700090, 345005});
    a.Check(a.Boundary()->Selected, "kattintás: " + PromptText(form));
    SimulatedKey(form, 13);
    TTinEnt& tin = a.NeedTin("létrehozás: " + PromptText(form));
    // The square has 4 corners and 10 inner points, nine from the grid and the one just given a
    // height. A triangulation with 4 points on its outline and 10 inside has 2 * 10 + 4 - 2 = 22
    // triangles. The technical point would have raised this to 24.
    a.Check(tin.TriangleCount() == 22, fmt::format("háromszögek: {}", tin.TriangleCount()));
    a.Check(!tin.HasPoint(a.BareId) &&
                Contains(PromptText(form), "1 pontszám és magasság nélküli technikai pont kimaradt"),
            "technikai pont kimaradt: " + PromptText(form));
    a.Check(!tin.SelOnly, "nem a kijelöltekből");
    a.Check(tin.Layer == a.Any && tin.Mode == 1 && !tin.PointLayers.empty(), "réteg, mód");
    a.Check(tin.Name == "Önteszt domb", "név: " + tin.Name);
    a.Check(doc.UndoCaption() == EditToolName(65), "visszavonási lépés: " + doc.UndoCaption());
}

// Gives the centre of gravity of a triangle as a place to click that surely lies inside it. Fails
// with the given text when the triangle's centroid can't be worked out.
TPt Centroid(const TTinArea& a, const TTinEnt& tin, int32_t tri, const std::string& text) {
    TPt c;
    if (!TinTriangleCentroid(a.Doc, tin, tri, c)) a.Check.Fail(text);
    return c;
}

// Clicks the same spot three times: off, on, and off again. Triangle 0 is left switched off on
// purpose, because the drawing check, the cleaning count and the panel check all expect exactly
// one such triangle.
void ToggleTriangle(TTinArea& a) {
    a.Form.SelectTool(66);
    const TPt c = Centroid(a, a.NeedTin("ki/be"), 0, "súlypont");
    ClickAt(a.Form, c);
    TTinEnt& tin = a.NeedTin("kikapcsolás");
    a.Check(tin.IsTriangleOff(0), "kikapcsolás: " + PromptText(a.Form));
    a.Check(a.Doc.UndoCaption() == EditToolName(66), "ki/be visszavonási lépés");
    TTinStats stats;
    ComputeTinStatistics(stats, a.Doc, tin);
    // TriangleCount includes the switched-off triangles while the statistics count only the usable
    // ones, so with one triangle off the two differ by 1, here 22 against 21.
    a.Check(tin.TriangleCount() == stats.Usable + 1, "aktív háromszögek");
    ClickAt(a.Form, c);
    a.Check(!a.NeedTin("visszakapcsolás").IsTriangleOff(0), "visszakapcsolás");
    ClickAt(a.Form, c);
}

bool IsBlue(QRgb c) {
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}

// Makes the TIN's layer fill solid blue and colours the TIN by layer, then looks at the pixel in
// the centre of each triangle. All changed settings are put back when the function is left, so the
// following steps find the TIN as it was.
void CheckOffTriangleDrawing(TTinArea& a) {
    TMainForm& form = a.Form;
    TTinEnt& tin = a.NeedTin("kitöltés");
    TMapObject* boundary = a.Boundary();
    TLayerDef* def = a.Doc.Template->LayerByNo(tin.Layer);
    a.Check(def != nullptr, "kitöltés: nincs a TIN rétege");
    const TTinColorMode color = tin.Color;
    const bool shade = tin.Hillshade, labels = form.FShowPointLabels;
    const int32_t opacity = tin.Opacity, boundaryLayer = boundary->Layer;
    const TFillMode fill = def->fill;
    const int32_t fillColor = def->fillColor, fillTransparency = def->fillTransparency;
    const int32_t tinId = tin.Id;
    // The restoring code keeps the TIN's id and looks the object up again instead of holding a
    // reference. It also drops the cached shading, as the colour settings it was made from change
    // back, and ends with a redraw so the map image matches the restored state.
    TPutBack back([&form, &a, tinId, color, shade, opacity, boundaryLayer, def, fill, fillColor,
                   fillTransparency, labels] {
        if (auto* t = dynamic_cast<TTinEnt*>(a.Doc.FindById(tinId))) {
            t->Color = color;
            t->Hillshade = shade;
            t->Opacity = opacity;
            t->Shade.reset();
        }
        if (TMapObject* b = a.Boundary()) b->Layer = boundaryLayer;
        def->fill = fill;
        def->fillColor = fillColor;
        def->fillTransparency = fillTransparency;
        SetPointLabelDisplay(form, labels);
        RedrawSelfTestMap(form);
    });
    tin.Color = tcLayer;
    tin.Hillshade = false;
    tin.Opacity = 100;
    tin.Shade.reset();
    // The boundary polygon lies on the same layer as the TIN and would be filled blue too, hiding
    // the gap at the switched-off triangle. It is moved to another layer while the picture is
    // tested.
    boundary->Layer = PointLayer;
    def->fill = fmColor;
    def->fillColor = HexToColor("#0000FF", 0);
    def->fillTransparency = 0;
    SetPointLabelDisplay(form, false);
    SelectOnlyObject(form, nullptr);
    RedrawSelfTestMap(form);
    SaveSelfTestPicture(form, form.FMapImage, "tin_kitoltes.png");

    TPt c;
    a.Check(tin.IsTriangleOff(0) && TinTriangleCentroid(a.Doc, tin, 0, c) &&
                !IsBlue(SelfTestMapPixel(form, c)),
            "a kikapcsolt háromszög kitöltetlen");
    const int32_t n = tin.TriangleCount();
    int32_t blue = 0;
    for (int32_t i = 1; i < n; ++i)
        if (TinTriangleCentroid(a.Doc, tin, i, c) && IsBlue(SelfTestMapPixel(form, c))) ++blue;
    // Three quarters is enough, since points, lines or other drawing may cover some of the
    // centres. With 22 triangles, 21 are examined and the integer division 63 / 4 asks for at
    // least 15 blue ones.
    a.Check(blue >= 3 * (n - 1) / 4, fmt::format("kitöltés: {} / {} kék", blue, n - 1));
}

// Flips the common edge of two neighbouring triangles by two clicks, checks the result, tests
// cancelling after a first click, and finally undoes the flip so the triangles are the original
// ones for the next step.
void SwapEdge(TTinArea& a) {
    TMainForm& form = a.Form;
    TTinEnt& tin = a.NeedTin("oldalcsere");
    int32_t first = -1, second = -1;
    {
        // Not every neighbouring pair can be flipped, so the search tries the flips on a copy and
        // leaves the document's TIN unchanged. The first pair that succeeds is enough: the break
        // leaves the inner loop and the condition on first ends the outer one.
        std::unique_ptr<TMapObject> copy = tin.Clone();
        auto& c = static_cast<TTinEnt&>(*copy);
        const int32_t n = c.TriangleCount();
        for (int32_t i = 0; i < n && first < 0; ++i)
            for (int32_t j = i + 1; j < n; ++j) {
                int32_t p = 0, q = 0;
                std::string message;
                if (TinSharedEdge(c, i, j, p, q) && FlipTinEdge(a.Doc, c, i, j, message)) {
                    first = i;
                    second = j;
                    break;
                }
            }
    }
    a.Check(first >= 0, "nincs cserélhető háromszögpár");
    int32_t e1 = 0, e2 = 0;
    TinSharedEdge(tin, first, second, e1, e2);
    const std::string u0 = a.Doc.UndoCaption();
    form.SelectTool(67);
    TPt ci, cj;
    a.Check(TinTriangleCentroid(a.Doc, tin, first, ci) && TinTriangleCentroid(a.Doc, tin, second, cj),
            "súlypontok");
    ClickAt(form, ci);
    // The first click only chooses a triangle, so the undo caption must be the same as before it.
    // The second click carries out the change and records the step.
    a.Check(a.Doc.UndoCaption() == u0, "az első kattintás nem módosít");
    ClickAt(form, cj);
    a.Check(a.Doc.UndoCaption() == EditToolName(67), "oldalcsere: " + PromptText(form));
    int32_t f1 = 0, f2 = 0;
    const TTinEnt& swapped = a.NeedTin("oldalcsere");
    // After a flip the shared edge joins the two corners that were opposite the old one. If the
    // triangles 1-2-3 and 2-1-4 shared 1 and 2, they then share 3 and 4, so neither new end may
    // equal an old one. The triangles are expected to keep their indexes.
    a.Check(TinSharedEdge(swapped, first, second, f1, f2) && f1 != e1 && f1 != e2 && f2 != e1 && f2 != e2,
            "a közös oldal nem cserélődött");
    ClickAt(form, ci);
    form.FTools->CancelOperation();
    a.Check(Contains(PromptText(form), "kattintson az egyik háromszögre"), "Esc: " + PromptText(form));
    a.Undo();
    form.SelectTool(0);
}

// The switched-on triangles with an edge longer than 30 m.
int32_t LongEdgedTriangles(const TMapDoc& doc, const TTinEnt& tin) {
    int32_t count = 0;
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        TMapPoint *p1 = nullptr, *p2 = nullptr, *p3 = nullptr;
        // Triangles already off, or whose points can't be found, are skipped. The count is
        // therefore the number of triangles the cleaning should newly switch off, not the total
        // off afterwards.
        if (tin.IsTriangleOff(i) || !doc.TinTrianglePoints(&tin, i, p1, p2, p3)) continue;
        const auto longer = [](const TMapPoint* p, const TMapPoint* q) {
            return std::hypot(p->X - q->X, p->Y - q->Y) > 30;
        };
        if (longer(p1, p2) || longer(p2, p3) || longer(p3, p1)) ++count;
    }
    return count;
}

// Leaves the longest edge as the sole active criterion, with the same 30 m limit as
// LongEdgedTriangles, so the two results can be compared. The border restriction is off too, as it
// would spare inner triangles; OptChange then has to disable the recursive option.
void AnswerTinClean(QDialog& dialog) {
    auto& d = static_cast<TTinCleanForm&>(dialog);
    for (QCheckBox* box : {d.cbMinAngle, d.cbMinArea, d.cbMaxArea, d.cbMinEdge, d.cbMaxSlope})
        box->setChecked(false);
    d.cbMaxEdge->setChecked(true);
    d.seMaxEdge->setValue(30);
    d.cbOnlyBorder->setChecked(false);
    d.OptChange();
    if (d.cbRecursive->isEnabled()) Fail("TIN: TIN tisztítás: a rekurzív csak a szélen engedélyezett");
}

void CleanAndAllOn(TTinArea& a) {
    TMainForm& form = a.Form;
    const TTinEnt& start = a.NeedTin("tisztítás");
    const int32_t d0 = CountDisabledTriangles(start);
    const int32_t l = LongEdgedTriangles(a.Doc, start);
    // The test data must give the cleaning something to do without letting it switch off
    // everything; otherwise the sum checked below would prove little.
    a.Check(l > 0 && l < start.TriangleCount() - d0, fmt::format("tisztítás tesztadata: {}", l));
    form.TinCleanTestHook = AnswerTinClean;
    form.TinCleanTestResult = 1;
    {
        TPutBack clearHook([&form] { form.TinCleanTestHook = nullptr; });
        SelectOnlyObject(form, a.Tin());
        form.SelectTool(68);
    }
    const int32_t now = CountDisabledTriangles(a.NeedTin("tisztítás"));
    // The triangles off before and the newly cleaned ones must add up exactly, since the
    // long-edged count left out those that were already off.
    a.Check(now == d0 + l, fmt::format("tisztítás: {} + {} <> {} ({})", d0, l, now, PromptText(form)));
    a.Check(a.Doc.UndoCaption() == EditToolName(68), "tisztítás visszavonási lépés");

    SelectOnlyObject(form, nullptr);
    // With nothing selected the command can't act yet and waits for a TIN to be clicked. Only
    // Enter after that click switches the triangles on.
    ExecuteAction(form, "acTinAllOn");
    a.Check(CountDisabledTriangles(a.NeedTin("visszakapcsolás")) > 0, "kijelölés nélkül nem kapcsol vissza");
    ClickAt(form, Centroid(a, a.NeedTin("súlypont"), 0, "súlypont"));
    a.Check(a.NeedTin("kattintás").Selected, "kattintás: " + PromptText(form));
    SimulatedKey(form, 13);
    a.Check(CountDisabledTriangles(a.NeedTin("visszakapcsolás")) == 0,
            "visszakapcsolás: " + PromptText(form));
    a.Check(a.Doc.UndoCaption() == "TIN háromszögek visszakapcsolása", "visszakapcsolás visszavonási lépés");
    // Two steps are taken back, first the switching on and then the cleaning, which must bring
    // back the original number of switched-off triangles.
    a.Undo();
    a.Undo();
    a.Check(CountDisabledTriangles(a.NeedTin("tisztítás visszavonása")) == d0, "tisztítás visszavonása");
    SelectOnlyObject(form, nullptr);
}

// Compares the property panel with the state left by the earlier steps: the name given in the
// dialog, one triangle off and a lowest height of 100. Computed rows such as the mean slope must
// be read-only, while the name can be edited.
void CheckTinPanel(TTinArea& a) {
    TMainForm& form = a.Form;
    TTinEnt& tin = a.NeedTin("adatok");
    SelectOnlyObject(form, &tin);
    form.BuildPropertyPanel();
    a.Check(PanelRowIs(form, "TIN neve", "Önteszt domb") &&
                PanelRowIs(form, "Háromszögek", std::to_string(tin.TriangleCount())) &&
                PanelRowIs(form, "Kikapcsolt háromszögek", "1") &&
                PanelRowIs(form, "Z min (m)", FormatDecimal(100)) &&
                HasPanelRow(form, "Térfogat a Z átlag szinthez (m³)") &&
                HasPanelRow(form, "Átlagos lejtés (%)"),
            "adatok: " + PanelRows(form));
    a.Check(!PanelRowEditable(form, "Átlagos lejtés (%)") && PanelRowEditable(form, "TIN neve"),
            "csak olvasható adatok");
}

void RebuildAndRename(TTinArea& a) {
    TMainForm& form = a.Form;
    // One more inner point adds two triangles, so the rebuilt TIN must have 24 instead of 22. It
    // is added to the document only; the TIN takes it in when the rebuild command runs.
    AddHeightPoint(a.Doc, {700095, 345095}, 103);
    SelectOnlyObject(form, a.Tin());
    ExecuteAction(form, "acTinRebuild");
    TTinEnt& tin = a.NeedTin("újraszámítás");
    a.Check(tin.TriangleCount() == 24,
            fmt::format("újraszámítás: {} ({})", tin.TriangleCount(), PromptText(form)));
    a.Check(CountDisabledTriangles(tin) <= 1, "kikapcsoltak");
    a.Check(a.Doc.UndoCaption() == "TIN újraszámítása", "újraszámítás visszavonási lépés");
    a.Undo();
    TTinEnt& back = a.NeedTin("visszavonás: nincs TIN");
    a.Check(back.TriangleCount() == 22,
            fmt::format("visszavonás: {} háromszög, {}", back.TriangleCount(), a.Doc.UndoCaption()));

    SelectOnlyObject(form, &back);
    form.BuildPropertyPanel();
    // The name is entered with spaces at both ends, which must be trimmed. The search that follows
    // uses different letter case, including the accented first letter, so the comparison has to
    // ignore case beyond plain ASCII.
    form.ApplyPropertyEdit("TIN neve", " Önteszt domb 2 ");
    TTinEnt& renamed = a.NeedTin("átnevezés");
    a.Check(renamed.Name == "Önteszt domb 2", "átnevezés: " + renamed.Name);
    a.Check(a.Doc.FindTinByName("önteszt DOMB 2", nullptr) == &renamed, "név szerinti keresés");
    a.Undo();
    const TTinEnt* again = a.Tin();
    a.Check(again && again->Name == "Önteszt domb", "átnevezés visszavonása");
}

// ---- contours on the test TIN

TContourEnt* Contour(const TTinArea& a) {
    const TTinEnt* tin = a.Tin();
    return tin ? FindContourOfTin(a.Doc, *tin) : nullptr;
}

TContourEnt& NeedContour(const TTinArea& a, const std::string& text) {
    TContourEnt* c = Contour(a);
    if (!c) a.Check.Fail(text);
    return *c;
}

void AnswerContour(QDialog& dialog) {
    auto& d = static_cast<TContourCreateForm&>(dialog);
    // The caption must show the basic interval derived from the defaults: a major interval of 1 m
    // with 4 minor lines between makes 5 equal parts, 1 / (4 + 1) = 0.2 m. The dialog's own values
    // are then set back unchanged, so the defaults are what gets created.
    const std::string caption = d.lblStep->text().toStdString();
    if (!Contains(caption, FormatDecimal(0.2) + " m")) Fail("TIN: szintvonalrajz ablak: " + caption);
    d.SetValues(d.StartHeight(), d.MajorInterval(), d.MinorCount());
}

void CreateContours(TTinArea& a) {
    TMainForm& form = a.Form;
    TMapDoc& doc = a.Doc;
    const size_t n1 = doc.Objects.size();
    form.ContourTestHook = nullptr;
    // First run without a hook and with the dialog answered by cancel: neither a contour drawing
    // nor any other object may appear.
    form.ContourTestResult = 2;
    SelectOnlyObject(form, a.Tin());
    form.SelectTool(71);
    a.Check(!Contour(a) && doc.Objects.size() == n1, "mégse");
    form.ContourTestHook = AnswerContour;
    form.ContourTestResult = 1;
    {
        TPutBack clearHook([&form] { form.ContourTestHook = nullptr; });
        SelectOnlyObject(form, a.Tin());
        form.SelectTool(71);
    }
    TContourEnt& c = NeedContour(a, "szintvonalrajz: " + PromptText(form));
    const int32_t layer = a.NeedTin("szintvonalrajz").Layer;
    a.Check(c.Layer == layer && c.MinorLayer == layer && c.Smooth, "rétegek, simítás");
    a.Check(c.Selected && doc.UndoCaption() == EditToolName(71), "szintvonalrajz kijelölve, lépés");
    a.Check(c.MajorStep == 1.0 && c.MinorCount == 4 && c.Start == 100.0,
            fmt::format("alapértékek: {} {} {}", FormatFloatInv(c.Start, 3), FormatFloatInv(c.MajorStep, 3),
                        c.MinorCount));
    a.Check(!GetContourGeom(doc, c)->Lines.empty(), "görbék");

    SelectOnlyObject(form, a.Tin());
    form.SelectTool(71);
    // Starting the tool again on the same TIN must select the existing drawing and say so, not
    // make a second one. The count covers the whole document, so the map must contain no other
    // contour drawing when the section starts.
    a.Check(CountOfKind(doc, okContour) == 1 && NeedContour(a, "második").Selected &&
                Contains(PromptText(form), "már megvolt"),
            "második szintvonalrajz: " + PromptText(form));
}

void CheckContourPanel(TTinArea& a) {
    TMainForm& form = a.Form;
    TContourEnt& c = NeedContour(a, "panel");
    SelectOnlyObject(form, &c);
    form.BuildPropertyPanel();
    const size_t m = GetContourGeom(a.Doc, c)->Lines.size();
    a.Check(PanelRowIs(form, "Felület neve", a.NeedTin("panel").Name) &&
                PanelRowIs(form, "Szintvonalak száma", std::to_string(m)) &&
                PanelRowIs(form, "Alapszintköz (m)", FormatDecimal(0.2)) &&
                !PanelRowEditable(form, "Szintvonalak száma") &&
                PanelRowEditable(form, "Főszintvonalak távolsága (m)"),
            "panel: " + PanelRows(form));
    // With no minor lines only the major ones remain, so there must be fewer lines than before.
    // The edit is undone at once, because the label steps work with the default of 4.
    form.ApplyPropertyEdit("Alapszintvonalak száma", "0");
    TContourEnt& edited = NeedContour(a, "alapszintvonalak száma");
    a.Check(edited.MinorCount == 0 && GetContourGeom(a.Doc, edited)->Lines.size() < m,
            "alapszintvonalak száma");
    a.Undo();
    const TContourEnt* back = Contour(a);
    a.Check(back && back->MinorCount == 4, "panel visszavonása");
}

// Labels by click and along a line, a slope tick; returns the text of the newest label.
std::string PlaceDecorations(TTinArea& a) {
    TMainForm& form = a.Form;
    TMapDoc& doc = a.Doc;
    const TContourLine& first = GetContourGeom(doc, NeedContour(a, "megírás"))->Lines.at(0);
    // Takes the middle vertex of the first contour line as the click position. It is copied as a
    // point, so it stays usable after the clicks below change the drawing and its geometry.
    const TPt q = first.Pts.at(first.Pts.size() / 2);
    form.SelectTool(72);
    ClickAt(form, q);
    a.Check(NeedContour(a, "megírás").Decors.size() == 1, "megírás: " + PromptText(form));
    a.Check(doc.UndoCaption() == EditToolName(72), "megírás lépés");
    // The same click on a contour places a label the first time and removes it the second. The
    // third click, 10 m to the left of the TIN, hits no line and must leave the drawing without
    // labels.
    ClickAt(form, q);
    a.Check(NeedContour(a, "megírás ki").Decors.empty(), "megírás ki: " + PromptText(form));
    ClickAt(form, {699990, 345050});
    a.Check(NeedContour(a, "kézi mód").Decors.empty() && Contains(PromptText(form), "kézi mód"),
            "kézi mód: " + PromptText(form));

    const size_t n2 = doc.Objects.size();
    // Key 86 is the letter V, which switches between labelling by single clicks and labelling
    // along a line. In the second mode the clicks only collect vertices; labels appear on Enter,
    // where the line crosses contours, and the line itself must not become an object.
    SimulatedKey(form, 86);
    a.Check(Contains(PromptText(form), "vonallánc mód"), "V: " + PromptText(form));
    for (TPt p : {TPt{699990, 345050}, TPt{700050, 345050}, TPt{700050, 345090}}) ClickAt(form, p);
    a.Check(NeedContour(a, "töréspontok").Decors.empty(), "a töréspontok nem módosítanak");
    SimulatedKey(form, 13);
    a.Check(!NeedContour(a, "vonallánc mód").Decors.empty(), "vonallánc mód: " + PromptText(form));
    a.Check(doc.Objects.size() == n2, "vonallánc nem jött létre");
    a.Check(doc.UndoCaption() == EditToolName(72), "vonallánc mód lépés");
    // Starts another line and cancels it, so no vertices are pending when V switches back to
    // single clicks.
    ClickAt(form, {699990, 345010});
    form.FTools->CancelOperation();
    SimulatedKey(form, 86);
    a.Check(Contains(PromptText(form), "kézi mód"), "V vissza: " + PromptText(form));

    form.SelectTool(73);
    ClickAt(form, q);
    TContourEnt& c = NeedContour(a, "jelek");
    TContourGeom* geom = GetContourGeom(doc, c);
    a.Check(geom->DecoObjects.size() == c.Decors.size(), "jelek");
    a.Check(!doc.Template->SymbolById("Esestuske"), "az E-ING sablonban nincs szintvonal-jel");
    a.Check(FindSymbolOrBuiltin(doc, "Esestuske") == BuiltinSlopeTickSymbol(), "beépített alapjel");
    const TTextEnt* label = nullptr;
    for (const auto& o : geom->DecoObjects)
        if (auto* t = dynamic_cast<const TTextEnt*>(o.get())) label = t;
    a.Check(label && !label->Text.empty(), "nincs megírás");
    // The text is copied now, since the label object belongs to the contour geometry and the click
    // further down takes this label away.
    const std::string text = label->Text;

    // The length on the map that corresponds to 1 mm on the screen, so the click stays equally
    // close to the label at any zoom. The label's half height must be larger than this, or the
    // shifted click below could miss its rectangle.
    const double d = form.FViewport->MmToPixels(1) / form.FViewport->Zoom;
    const TContourGap gap = ContourLabelGap(doc, *label, d);
    a.Check(gap.HalfHeight > d,
            fmt::format("a felirat téglalapja: {} × {}", 2 * gap.HalfWidth, 2 * gap.HalfHeight));
    const double alpha = label->Angle * M_PI / 180;
    // Moves from the label's position at right angles to its writing direction. At an angle of 0
    // this is (0, d), straight up; at 90 degrees it is (-d, 0). The click is thus beside the
    // middle of the text but still on it, and must remove exactly one decoration.
    const TPt on{label->X - std::sin(alpha) * d, label->Y + std::cos(alpha) * d};
    const size_t k = c.Decors.size();
    form.SelectTool(72);
    ClickAt(form, on);
    const size_t now = NeedContour(a, "feliratra kattintás").Decors.size();
    a.Check(now + 1 == k, fmt::format("feliratra kattintás: {} -> {} ({})", k, now, PromptText(form)));
    a.Undo();
    return text;
}

void CheckContourOutputs(TTinArea& a, const std::string& label) {
    TMainForm& form = a.Form;
    TMapDoc& doc = a.Doc;
    NeedContour(a, "DXF");
    TDxfExportOptions options;
    ClearDxfExportOptions(options);
    TDxfExportResult result;
    std::string dxf;
    ExportMapDxfString(dxf, &doc, options, result);
    // The text is searched with its line breaks, so only a whole line reading TEXT counts and an
    // MTEXT entity doesn't. Both line endings are accepted here.
    const bool textEntity = Contains(dxf, "\nTEXT\r\n") || Contains(dxf, "\nTEXT\n");
    a.Check(!Contains(dxf, "Szintvonal_magassag") && Contains(dxf, "Esestuske") && textEntity &&
                Contains(dxf, "\n" + label + "\r\n"),
            "DXF: a megírás felirat, a tüske blokk");

    {
        auto own = std::make_unique<TSymbol>();
        own->id = "Esestuske";
        // The address is remembered before ownership passes to the template's list. It remains
        // valid because the list holds the object by pointer, and it lets the cleanup remove just
        // this symbol, even if another has the same id.
        const TSymbol* added = own.get();
        auto& symbols = doc.Template->Symbols;
        symbols.push_back(std::move(own));
        TPutBack remove([&symbols, added] {
            std::erase_if(symbols, [added](const auto& s) { return s.get() == added; });
        });
        a.Check(FindSymbolOrBuiltin(doc, "Esestuske") == added, "a sablon jele felülírja");
    }
    form.SelectTool(0);
    form.RefreshView(false);
    a.Check(ObjectToWkt(doc, &NeedContour(a, "WKT")).rfind("MULTILINESTRING Z", 0) == 0, "WKT");

    TTinEnt& tin = a.NeedTin("törlés");
    // The id is saved because the TIN is deleted next and the reference can't be used after that.
    // Contours are then searched by this id: none may outlive its surface, and a single undo must
    // bring back both.
    const int32_t tinId = tin.Id;
    SelectOnlyObject(form, &tin);
    ExecuteAction(form, "acDelete");
    bool orphan = false;
    for (const auto& o : doc.Objects)
        if (auto* c = dynamic_cast<const TContourEnt*>(o.get()); c && c->TinId == tinId) orphan = true;
    a.Check(!orphan && !a.Tin(), "a TIN-nel törlődik");
    a.Undo();
    a.Check(a.Tin() && Contour(a), "törlés visszavonása");
}

void RunContourSteps(TTinArea& a) {
    CreateContours(a);
    CheckContourPanel(a);
    // Remembers which step is on top once the panel edit has been undone, that is, the creation of
    // the contours. The loop below undoes labels, ticks and everything else until this caption is
    // on top again, so the contour drawing stays but its decorations go.
    const std::string u1 = a.Doc.UndoCaption();
    const std::string label = PlaceDecorations(a);
    CheckContourOutputs(a, label);
    while (a.Doc.CanUndo() && a.Doc.UndoCaption() != u1) a.Undo();
    a.Doc.ClearSelection();
}

// Builds a second TIN on the same boundary from two selected points, and looks it up by name
// because the boundary now has two TINs. Both of its steps are undone at the end.
void CreateFromSelection(TTinArea& a) {
    TMainForm& form = a.Form;
    TMapDoc& doc = a.Doc;
    SelectOnlyObject(form, a.Boundary());
    doc.FindById(a.G11)->SetSelected(true);
    doc.FindById(a.G22)->SetSelected(true);
    form.SelectionChanged(nullptr);
    form.TinTestSelectedOnly = true;
    {
        TPutBack clear([&form] { form.TinTestSelectedOnly = false; });
        form.SelectTool(65);
    }
    TTinEnt* tin = doc.FindTinByName("Önteszt kijelölt", nullptr);
    a.Check(tin != nullptr, "kijelölt elemekből: " + PromptText(form));
    // Four corners and two inner points give 2 * 2 + 4 - 2 = 6 triangles. The rebuild must again
    // give 6, which shows that the TIN remembers its selected points and doesn't take in the
    // others inside the boundary.
    a.Check(tin->SelOnly && tin->SelPoints.size() == 2 && tin->TriangleCount() == 6,
            fmt::format("kijelölt elemekből: {} háromszög", tin->TriangleCount()));
    SelectOnlyObject(form, tin);
    ExecuteAction(form, "acTinRebuild");
    tin = doc.FindTinByName("Önteszt kijelölt", nullptr);
    a.Check(tin && tin->TriangleCount() == 6 && doc.UndoCaption() == "TIN újraszámítása",
            "kijelölt elemekből újraszámítás: " + PromptText(form));
    a.Undo();
    a.Undo();
    a.Check(!doc.FindTinByName("Önteszt kijelölt", nullptr), "kijelölt elemekből: visszavonás");
}

void RunTinSection(TMainForm& form) {
    const TAreaCheck check("TIN");
    CheckTinMenus(form, check);
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    const size_t n0 = doc.Objects.size();
    {
        // Everything from here to the end of the block belongs to one marked step, which is closed
        // when the block is left; the object count is compared only after that. The hooks object
        // is declared later and so is destroyed earlier: hooks, tool and selection are cleared
        // before the step ends.
        TMarkedUndoStep step(form, "TIN");
        TTinArea a{form, doc};
        a.Any = AnyGeometryLayer(doc);
        check(a.Any >= 0, "nincs \"any\" réteg");
        TPutBack hooks([&form] {
            form.TinCreateTestHook = nullptr;
            form.TinCleanTestHook = nullptr;
            form.ContourTestHook = nullptr;
            form.TinTestSelectedOnly = false;
            form.SelectTool(0);
            form.FActiveMap->ClearSelection();
        });
        BuildTinData(a);
        form.TinCreateTestHook = [&form](QDialog& d) { AnswerTinCreate(form, d); };
        form.TinCreateTestResult = 1;
        CreateByClickAndEnter(a);
        ToggleTriangle(a);
        CheckOffTriangleDrawing(a);
        SwapEdge(a);
        CleanAndAllOn(a);
        CheckTinPanel(a);
        RebuildAndRename(a);
        RunContourSteps(a);
        a.Check(ObjectToWkt(doc, &a.NeedTin("WKT")).rfind("TIN Z ((", 0) == 0, "WKT");
        CreateFromSelection(a);
        form.RefreshView(false);
    }
    form.DocChangedByTools();
    check(doc.Objects.size() == n0, fmt::format("takarítás: {} / {}", doc.Objects.size(), n0));
}

// ---- section 119

struct TColouring {
    TMainForm& Form;
    TMapDoc& Doc;
    TAreaCheck Check{"TIN színezés"};
    // The name is the key for finding the TIN again after each undo, so it must be the unique name
    // the document gave, not the one asked for.
    std::string Name{};
    TPrintArea Frame{};
    TOutputOptions Options = DefaultOutputOptions();

    TTinEnt& Tin() const {
        TTinEnt* tin = Doc.FindTinByName(Name, nullptr);
        if (!tin) Check.Fail("nincs meg a TIN");
        return *tin;
    }
    // The TIN's colouring changed: the shading is made anew on the next drawing.
    TTinEnt& Changed() const {
        TTinEnt& tin = Tin();
        // The fields are usually assigned through the returned reference after this reset. That
        // works because nothing is drawn in between; the shading is made at the next drawing, with
        // the new values.
        tin.Shade.reset();
        Doc.AfterObjectChanged(&tin, true);
        return tin;
    }
    QRgb Screen(TPt p) const {
        RedrawSelfTestMap(Form);
        return SelfTestMapPixel(Form, p);
    }
    QImage Emf() const { return RenderFrameToBitmap({&Doc}, Frame, Options, 400, 400); }
    QRgb EmfPixel(const QImage& image, TPt p) const {
        const TPt paper = Frame.MapToPaper(p);
        // The frame is 40 units wide on paper and the picture 400 pixels, hence the factor of 10.
        // There is no range check, so the position must lie inside the frame.
        return image.pixel(static_cast<int>(std::lround(paper.X * 10)),
                           static_cast<int>(std::lround(paper.Y * 10)));
    }
};

// Both points lie in the southern face of the pyramid, which rises from 120 to 140 over 20 m. S1
// is 15 m up the slope at height 135 and S2 is 3 m up at 123. The face has one slope, so hill
// shading alone would colour them alike; a difference proves colouring by height within a
// triangle.
constexpr TPt S1{704020, 349015}, S2{704020, 349003};

// True when at least one colour channel differs by more than the tolerance. Small rounding
// differences in drawing are thus ignored, and alpha isn't compared.
bool Differ(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
           std::abs(qBlue(a) - qBlue(b)) > tolerance;
}

// Six hexadecimal digits, blue first.
std::string ColourText(QRgb c) {
    return fmt::format("{:02X}{:02X}{:02X}", qBlue(c), qGreen(c), qRed(c));
}

int Lightness(QRgb c) {
    return qRed(c) + qGreen(c) + qBlue(c);
}

// Sets four corners at 120 and an apex at 140, 20 m in from every side. Each triangle joins two
// neighbouring corners and the apex; the remainder closes the ring, so the last one, k = 3, uses
// corners 3 and 0.
void BuildPyramid(TColouring& c, int32_t any) {
    const TPt corners[] = {{704000, 349000}, {704040, 349000}, {704040, 349040}, {704000, 349040}};
    TIdArray ids;
    for (TPt p : corners) ids.push_back(AddHeightPoint(c.Doc, p, 120)->Id);
    ids.push_back(AddHeightPoint(c.Doc, {704020, 349020}, 140)->Id);
    TIdArray triangles;
    for (int k = 0; k < 4; ++k) triangles.insert(triangles.end(), {ids[k], ids[(k + 1) % 4], ids[4]});
    c.Name = AddSampleTin(c.Form, any, "önteszt színezés", triangles)->Name;
}

void CheckPrintColouring(TColouring& c) {
    c.Changed().Opacity = 100;
    const std::string svg = RenderFrameToSvg({&c.Doc}, c.Frame, c.Options);
    QImage png;
    double x = 0, y = 0, w = 0, h = 0;
    c.Check(ParseSvgPngImage(svg, png, x, y, w, h), "SVG: nincs kép");
    // Converts a map position to paper, then to hundredths of a paper unit as used by the SVG, and
    // finally to a pixel by its relative place within the embedded image. A position outside the
    // image gives 0.
    const auto svgPixel = [&](TPt p) {
        const TPt paper = c.Frame.MapToPaper(p);
        const int px = static_cast<int>(std::lround((paper.X * 100 - x) / w * png.width()));
        const int py = static_cast<int>(std::lround((paper.Y * 100 - y) / h * png.height()));
        return png.valid(px, py) ? png.pixel(px, py) : 0;
    };
    const QRgb s1 = svgPixel(S1), s2 = svgPixel(S2);
    c.Check(Differ(s1, s2, 8),
            fmt::format("SVG: a háromszögön belül egyforma: {} / {}", ColourText(s1), ColourText(s2)));

    QRgb full = 0;
    {
        const QImage emf = c.Emf();
        full = c.EmfPixel(emf, S1);
        const QRgb e2 = c.EmfPixel(emf, S2);
        c.Check(Differ(full, e2, 8),
                fmt::format("EMF: a háromszögön belül egyforma: {} / {}", ColourText(full), ColourText(e2)));
        // At 1:1500 a frame of 40 mm covers 60 m, so the 40 m pyramid leaves a margin on each
        // side. The pixel near the corner lies in that margin and must be white, ignoring alpha.
        c.Check((emf.pixel(5, 5) & 0xFFFFFF) == 0xFFFFFF, "EMF: a TIN-en kívül");
    }
    c.Check(CountEmfRecords({&c.Doc}, c.Frame, c.Options, 114) >= 1, "EMF: nincs EMR_ALPHABLEND");
    TPutBack half([&c] { c.Changed().Opacity = 50; });
    c.Changed().Opacity = 50;
    // At half opacity the white paper shows through, so the sum of the three channels, at most
    // 765, must grow by more than 30. Opacity is left at 50, the value the panel check expects
    // next.
    const QRgb lighter = c.EmfPixel(c.Emf(), S1);
    c.Check(
        Lightness(lighter) > Lightness(full) + 30,
        fmt::format("EMF: 50%-os fedésnél nem világosabb: {} / {}", ColourText(lighter), ColourText(full)));
}

void CheckScreenColouring(TColouring& c) {
    TMainForm& form = c.Form;
    SelectOnlyObject(form, &c.Tin());
    form.BuildPropertyPanel();
    c.Check(PanelRowIs(form, "Háromszögoldalak", "igen") &&
                PanelRowIs(form, "Színezés", "magasság szerint") &&
                PanelRowIs(form, "Domborzatárnyékolás", "igen") && PanelRowIs(form, "Fedés (%)", "50"),
            "panel");
    // The selection is cleared before colours are read, so that no selection marking can affect
    // the sampled pixels.
    SelectOnlyObject(form, nullptr);
    const QRgb s1 = c.Screen(S1), s2 = c.Screen(S2);
    c.Check(Differ(s1, s2, 8),
            fmt::format("magasság szerint egyforma: {} / {}", ColourText(s1), ColourText(s2)));
    const auto at = [&c](int32_t opacity) {
        c.Changed().Opacity = opacity;
        return c.Screen(S1);
    };
    // The colour at zero opacity is the bare background, and e0 serves as the reference for every
    // later check that expects no fill. The three samples must differ from step to step.
    const QRgb e0 = at(0), e50 = at(50), e100 = at(100);
    c.Check(Differ(e50, e0, 8) && Differ(e100, e50, 8),
            fmt::format("fedés: {} / {} / {}", ColourText(e0), ColourText(e50), ColourText(e100)));

    TTinEnt& none = c.Changed();
    none.Color = tcNone;
    none.Hillshade = false;
    c.Check(!Differ(c.Screen(S1), e0, 2), "színezés nélkül kitöltés maradt");
    c.Changed().Hillshade = true;
    const QRgb grey = c.Screen(S1);
    // Shading without a colour mode has to be neutral grey: visibly different from the background,
    // but with the three channels within 2 of each other.
    c.Check(Differ(grey, e0, 4) && std::abs(qRed(grey) - qGreen(grey)) <= 2 &&
                std::abs(qGreen(grey) - qBlue(grey)) <= 2,
            "szürke árnyékolás: " + ColourText(grey));

    {
        TLayerDef* def = c.Doc.Template->LayerByNo(c.Tin().Layer);
        c.Check(def != nullptr, "nincs a TIN rétege");
        const TFillMode fill = def->fill;
        const int32_t fillColor = def->fillColor, transparency = def->fillTransparency;
        TPutBack back([&c, def, fill, fillColor, transparency] {
            def->fill = fill;
            def->fillColor = fillColor;
            def->fillTransparency = transparency;
            c.Changed().Hillshade = true;
        });
        def->fill = fmColor;
        def->fillColor = HexToColor("#0000FF", 0);
        def->fillTransparency = 0;
        TTinEnt& byLayer = c.Changed();
        byLayer.Color = tcLayer;
        byLayer.Hillshade = false;
        byLayer.Opacity = 100;
        const QRgb f = c.Screen(S1);
        c.Check(qBlue(f) >= 201 && qRed(f) <= 59, "réteg szerint, fedő réteg: " + ColourText(f));
        // The transparency belongs to the layer, not the TIN, so Changed is called after each new
        // value to discard the shading made with the old one. Full transparency must look like the
        // background, and half must differ from both extremes.
        def->fillTransparency = 100;
        c.Changed();
        c.Check(!Differ(c.Screen(S1), e0, 2), "réteg szerint, áttetsző réteg: kitöltés maradt");
        def->fillTransparency = 50;
        c.Changed();
        const QRgb mid = c.Screen(S1);
        c.Check(Differ(mid, f, 8) && Differ(mid, e0, 8),
                "réteg szerint, félig áttetsző réteg: " + ColourText(mid));
    }
    // Returns to the default colour mode and opacity; hill shading was already switched back on by
    // the cleanup of the block above. The palette checks need height colouring and compare with
    // these values after their undos.
    TTinEnt& back = c.Changed();
    back.Color = tcHeight;
    back.Opacity = 50;
}

void CheckEdges(TColouring& c) {
    const TPt c0{704000, 349000}, c4{704020, 349020};
    const auto samples = [&c, c0, c4] {
        RedrawSelfTestMap(c.Form);
        std::vector<QRgb> colours;
        for (int i = 0; i <= 20; ++i) {
            // Samples 21 places along the edge from a corner to the apex, from 20 to 80 percent of
            // its length: the first at 704004, 349004 and the last at 704016, 349016. The ends are
            // left out because points are located there. One differing pixel is enough to show
            // that the edge drawing changed.
            const double t = 0.2 + 0.03 * i;
            colours.push_back(SelfTestMapPixel(c.Form, {c0.X + t * (c4.X - c0.X), c0.Y + t * (c4.Y - c0.Y)}));
        }
        return colours;
    };
    const std::vector<QRgb> with = samples();
    c.Changed().Edges = !c.Tin().Edges;
    const std::vector<QRgb> without = samples();
    c.Changed().Edges = !c.Tin().Edges;
    c.Check(with != without, "az élek kikapcsolása nem látszik");
}

void CheckColouringPanel(TColouring& c) {
    TMainForm& form = c.Form;
    const QRgb p0 = c.Screen(S1);
    SelectOnlyObject(form, &c.Tin());
    form.BuildPropertyPanel();
    const std::vector<std::string> ramps = form.PanelPickItems("Paletta");
    const bool offered = std::find(ramps.begin(), ramps.end(), "Spektrum") != ramps.end();
    c.Check(PanelRowIs(form, "Paletta", ColorRampCaption(*FindColorRamp(""))) && offered, "panel: paletta");
    form.ApplyPropertyEdit("Paletta", "Spektrum");
    // The panel shows the palette's caption, while the TIN stores its lower-case key, so the two
    // texts differ.
    c.Check(c.Tin().Palette == "spektrum" && c.Doc.UndoCaption() == "Adatmódosítás", "panel: palettaváltás");
    SelectOnlyObject(form, nullptr);
    const QRgb p1 = c.Screen(S1);
    c.Check(Differ(p0, p1, 8), fmt::format("palettaváltás: {} / {}", ColourText(p0), ColourText(p1)));
    UndoOneStep(c.Form, c.Doc);
    const TTinEnt* undone = c.Doc.FindTinByName(c.Name, nullptr);
    c.Check(undone && undone->Palette.empty(), "paletta visszavonása");

    SelectOnlyObject(form, &c.Tin());
    form.BuildPropertyPanel();
    form.ApplyPropertyEdit("Színezés", "nincs");
    c.Check(c.Tin().Color == tcNone && c.Doc.UndoCaption() == "Adatmódosítás", "panel: színezés");
    // The panel is built again before each edit, so each one works on a panel showing the current
    // values.
    form.BuildPropertyPanel();
    form.ApplyPropertyEdit("Háromszögoldalak", "nem");
    form.BuildPropertyPanel();
    form.ApplyPropertyEdit("Fedés (%)", "70");
    c.Check(!c.Tin().Edges && c.Tin().Opacity == 70, "panel: élek, fedés");
    // The three edits, colour mode, edges and opacity, are separate undo steps, so three undos
    // must restore all the defaults.
    for (int i = 0; i < 3; ++i) UndoOneStep(c.Form, c.Doc);
    const TTinEnt* back = c.Doc.FindTinByName(c.Name, nullptr);
    c.Check(back && back->Edges && back->Color == tcHeight && back->Opacity == 50,
            "visszavonás: " + c.Doc.UndoCaption());
}

void RunTinColouringSection(TMainForm& form) {
    const TAreaCheck check("TIN színezés");
    check(form.FActiveMap != nullptr, "nincs aktív térkép");
    TMapDoc& doc = *form.FActiveMap;
    const int32_t any = AnyGeometryLayer(doc);
    check(any >= 0, "nincs \"any\" réteg");
    const size_t n0 = doc.Objects.size();
    {
        const bool labels = form.FShowPointLabels;
        TMarkedUndoStep step(form, "TIN színezés");
        // The label display is a setting of the form and not part of the document, so undoing
        // can't restore it; its restoration is registered separately with the step.
        step.Restore([&form, labels] { SetPointLabelDisplay(form, labels); });
        TColouring c{form, doc};
        c.Frame.Center = {704020, 349020};
        c.Frame.Width = c.Frame.Height = 40;
        c.Frame.Scale = 1500;
        c.Options.Dpi = 200;
        BuildPyramid(c, any);
        SetPointLabelDisplay(form, false);
        form.FViewport->ZoomToRect(BoxInflate(doc.ObjectBounds(&c.Tin()), 10), 20);
        const TTinEnt& fresh = c.Tin();
        // Checked before anything is changed, as the later steps both assume these defaults and
        // return to them.
        c.Check(fresh.Edges && fresh.Color == tcHeight && fresh.Hillshade && fresh.Opacity == 50,
                "alapértékek");
        CheckPrintColouring(c);
        CheckScreenColouring(c);
        CheckEdges(c);
        CheckColouringPanel(c);
        SaveSelfTestPicture(form, form.FMapImage, "tin_szinezes.png");
        doc.ClearSelection();
    }
    form.DocChangedByTools();
    check(doc.Objects.size() == n0, fmt::format("takarítás: {} / {}", doc.Objects.size(), n0));
}

} // namespace

void InstallTinSections(std::vector<TSelfTestSection>& rows) {
    // Attaches the two bodies to the existing section rows by number, 114 for the TIN and contour
    // steps and 119 for the colouring.
    SetSectionBody(rows, 114, RunTinSection);
    SetSectionBody(rows, 119, RunTinColouringSection);
}
