/*
 * Drives the live main window through its own mouse, menu and panel handlers, then compares the
 * map document with what those calls should have made. A wrong result goes to Fail with a message
 * for the user, and errors raised inside handlers are brought back to the section by
 * SelfTestRunCaught. The sections share the active map with its selection, active layer and undo
 * stack, so what one leaves behind the next one finds. Attribute editing therefore puts its state
 * back through TPutBack, and the mouse and drawing sections work inside a TMarkedUndoStep. The
 * function at the end ties the bodies to their section numbers.
 */
#include "app/selftest/uSelfTestSelection.h"

#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "edit/uEditTools.h"
#include "eing/uEingPoints.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uUcs.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include <cmath>
#include <fmt/format.h>

namespace {

// ShiftStateCode's bits: Shift, Alt, Ctrl, and the left button held.
constexpr int32_t ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8;
// The tools the mouse test walks: 0 to 80, all but the text tool, which asks for its text first.
constexpr int32_t TextTool = 6;

// Without an active map the section ends here, so callers use the reference without a check of
// their own.
TMapDoc& ActiveMap(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    return *form.FActiveMap;
}

// A left click without shift keys on the map control, in its client pixels.
void ClickAt(TMainForm& form, int32_t x, int32_t y) {
    form.MapMouseDown(form.FMapControl, 0, 0, x, y);
    form.MapMouseUp(form.FMapControl, 0, 0, x, y);
}

// Clicks in list order, which becomes the vertex order of a drawn ring; CheckDrawnSquares relies
// on that.
void ClickAll(TMainForm& form, std::initializer_list<QPoint> points) {
    for (const QPoint& p : points) ClickAt(form, p.x(), p.y());
}

// The selection is the one object, and the panel built for it.
void SelectOnly(TMainForm& form, TMapObject* obj) {
    // The old selection is cleared first, so the window is told of the change when just this
    // object is selected.
    TMapDoc& map = ActiveMap(form);
    map.ClearSelection();
    obj->SetSelected(true);
    form.SelectionChanged(&form);
}

// ---- section 1

void CheckImportScales(TMainForm& form) {
    for (const auto& m : form.FMaps) {
        if (!m->Template) continue;
        // The number from DetailPointStartNo is used as the expected scale if it is at least 1: a
        // result of 2000 means 1:2000. With 0 or less the scale is worked out from the extent of
        // the map.
        int32_t expected = DetailPointStartNo(*m);
        if (expected < 1) expected = ScaleForExtent(m->DocumentBounds());
        const double scale = m->Template->mapScale;
        if (scale != expected)
            Fail(fmt::format("GML betöltés: a méretarány 1:{} (várt: 1:{})", FormatFloatInv(scale, 0),
                             expected));
    }
}

// Checks the scales of the open maps first, then selects objects singly and redraws after each
// one. Nothing is compared in the loop: an object passes when its panel and its drawing raise no
// error.
void SelectOneByOne(TMainForm& form) {
    CheckImportScales(form);
    TMapDoc& map = ActiveMap(form);
    form.FSelfTestLog.push_back("     kezdeti méretarány: 1:" +
                                FormatFloatInv(map.Template ? map.Template->mapScale : 0, 0));
    // Large maps are sampled from the front: of 200 objects the first 81 are selected, of 10 all
    // ten.
    const size_t count = std::min<size_t>(map.Objects.size(), 81);
    for (size_t i = 0; i < count; ++i) {
        TMapObject* obj = map.Objects[i].get();
        // The panel is built from the queue the selection change fills; its errors end the section.
        SelfTestRunCaught(form, [&] {
            SelectOnly(form, obj);
            SelfTestProcessMessages();
            form.RefreshView(false);
        });
    }
    form.MiSelectNone(&form);
}

// ---- section 2

void SelectAll(TMainForm& form) {
    SelfTestRunCaught(form, [&] {
        form.MiSelectAll(&form);
        // The redraw comes between the two calls so that the map is drawn while everything is
        // still selected.
        form.RefreshView(false);
        form.MiSelectNone(&form);
    });
}

// ---- section 3

bool IsHrszKey(const QTableWidgetItem* key) {
    // A missing cell is no key, and only the beginning is compared, so a longer label such as
    // "HRSZ (1)" counts too.
    return key && key->text().startsWith("HRSZ");
}

// Returns -1 when no row has such a key; callers must test for it before using the row.
int FirstHrszRow(const QTableWidget& grid) {
    for (int r = 0; r < grid.rowCount(); ++r)
        if (IsHrszKey(grid.item(r, 0))) return r;
    return -1;
}

// Selects the first TPolyEnt, types a value into its HRSZ rows and proves that the value reached
// the object. It leaves the object selected and the panel built, which OpenHrszEditor needs
// afterwards.
void EnterHrsz(TMainForm& form) {
    TMapDoc& map = ActiveMap(form);
    TMapObject* parcel = nullptr;
    for (const auto& o : map.Objects)
        if (dynamic_cast<TPolyEnt*>(o.get())) {
            parcel = o.get();
            break;
        }
    if (!parcel) Fail("attribútum szerkesztés: a térképen nincs poligon");
    map.ClearSelection();
    parcel->SetSelected(true);
    form.BuildPropertyPanel();
    QTableWidget* grid = form.vleAttr;
    SelfTestRunCaught(form, [&] {
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (!IsHrszKey(grid->item(r, 0)) || !grid->item(r, 1)) continue;
            // AttrEditingDone is given the grid but no row, so the edited cell is made the current
            // one before the call.
            grid->setCurrentCell(r, 1);
            grid->item(r, 1)->setText("9999/1");
            form.AttrEditingDone(grid);
        }
    });
    // The value is read back from the map and not from the grid, where it would stand even if the
    // edit had been lost. The test for an empty selection also guards front().
    const TMapObjArray selected = map.SelectedObjects();
    if (selected.empty() || map.GetFieldValue(selected.front(), "HRSZ") != "9999/1")
        Fail("A HRSZ beírás nem érvényesült");
}

// The HRSZ row's cell editor, opened as a click into the value would open it.
QWidget* OpenHrszEditor(TMainForm& form) {
    QTableWidget* grid = form.vleAttr;
    // The edit queued a rebuild of the panel; it would close an editor opened before it.
    SelfTestProcessMessages();
    // The row is looked up only after the queue has run, because a rebuilt panel may hold its rows
    // elsewhere.
    const int row = FirstHrszRow(*grid);
    if (row < 0) Fail("attribútum szerkesztés: nincs HRSZ sor a panelen");
    grid->setFocus();
    grid->setCurrentCell(row, 1);
    grid->editItem(grid->item(row, 1));
    SelfTestProcessMessages();
    QWidget* editor = grid->indexWidget(grid->model()->index(row, 1));
    // The cast gives null for a missing editor as well as for one of another type, so both end
    // here.
    if (!qobject_cast<QLineEdit*>(editor)) Fail("az attribútumpanel szerkesztője nem szövegmező");
    return editor;
}

// Tests both directions of the key rule. The first loop makes eight calls, four keys with and
// without Shift, that must belong to the text field; the table lists combinations that must stay
// with the main window. Its last row repeats key 36 with the map control, so the answer must
// depend on the control as well as on the key.
void CheckEditorKeys(TMainForm& form, QWidget* editor) {
    for (const int32_t key : {36, 107, 109, 189})
        for (const int32_t shift : {0, ssShift})
            if (!form.IsTextInputKey(editor, key, shift))
                Fail(fmt::format("az attribútum szerkesztőjének billentyűjét ({}) a főablak kapná el", key));
    struct TShortcut {
        QWidget* Control;
        int32_t Key, Shift;
    };
    const TShortcut shortcuts[] = {
        {editor, 51, ssAlt | ssShift}, {editor, 121, 0}, {editor, 83, ssCtrl}, {form.FMapControl, 36, 0}};
    for (const TShortcut& s : shortcuts)
        if (form.IsTextInputKey(s.Control, s.Key, s.Shift))
            Fail("a főablak gyorsbillentyűjét (Alt+Shift+3, F10, Ctrl+S, térképen Home) a mező kapná el");
}

void CheckDeleteKey(TMainForm& form, QWidget* editor) {
    bool wrong = false;
    for (QWidget* focused : {static_cast<QWidget*>(form.vleAttr), editor,
                             static_cast<QWidget*>(form.lvLayers), static_cast<QWidget*>(form.lvMaps)})
        wrong = wrong || form.IsMapControlFocused(&form, focused);
    // The map control must be recognised both with the form as first argument and with nullptr.
    // The results are gathered in one flag, so a single message stands for all of these cases.
    wrong = wrong || !form.IsMapControlFocused(&form, form.FMapControl) ||
            !form.IsMapControlFocused(nullptr, form.FMapControl);
    if (wrong) Fail("Del: a térkép kijelölését csak a térképen fókusszal törölheti");
}

void EditAttributes(TMainForm& form) {
    // The edits are undone, but the undo leaves the map marked as changed and the parcel selected.
    TMapDoc* doc = &ActiveMap(form);
    const bool modified = doc->Modified;
    TPutBack putBack([&form, doc, modified] {
        // The map may have been closed by the time this runs, so the pointer is looked up among
        // the open maps before it is used.
        if (!form.IsMapOpen(doc)) return;
        form.MiSelectNone(&form);
        doc->SetModified(modified);
        form.UpdateCaption();
    });
    EnterHrsz(form);
    QWidget* editor = OpenHrszEditor(form);
    CheckEditorKeys(form, editor);
    CheckDeleteKey(form, editor);
    // As the editor does when it loses the focus; the cell's text is unchanged, nothing is written.
    emit form.vleAttr->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    TMapDoc& map = ActiveMap(form);
    SelfTestRunCaught(form, [&] {
        if (map.Template && !map.Template->Layers.empty())
            form.ApplyPropertyEdit("Réteg", map.Template->Layers.front()->DisplayName());
        form.BuildPropertyPanel();
        // Undo goes backwards: with one step for each edit, the first call takes back the layer
        // and the second the HRSZ value.
        form.MiUndo(&form);
        form.MiUndo(&form);
    });
}

// ---- section 4

// Five presses and drags across the view, from the lower left to the upper right; moves go to a
// mirrored spot first so that every tool also sees a hover away from its press.
void DragAcrossView(TMainForm& form, int32_t w, int32_t h) {
    for (int32_t k = 1; k <= 5; ++k) {
        // In a view of 600 by 600, k = 1 hovers at (100, 100), presses at (100, 500) and releases
        // at (120, 515). At k = 3 hover and press meet at (300, 300).
        const int32_t x = k * w / 6, y = (6 - k) * h / 6;
        form.MapMouseMove(form.FMapControl, 0, x, k * h / 6);
        form.MapMouseDown(form.FMapControl, 0, 0, x, y);
        form.MapMouseMove(form.FMapControl, ssLeft, x + 20, y + 15);
        form.MapMouseUp(form.FMapControl, 0, 0, x + 20, y + 15);
        // repaint() draws at once, where update() would only queue it, so a drawing error comes up
        // during the drag that caused it.
        form.FMapControl->repaint();
    }
}

void ToolsUnderMouse(TMainForm& form) {
    // The drags draw and convert objects and shift the web background; none of it stays.
    TMarkedUndoStep step(form, "eszközök egérrel");
    step.Restore([shifts = AppSettings.WebMaps.Shifts] { AppSettings.WebMaps.Shifts = shifts; });
    const int32_t w = form.FMapControl->width(), h = form.FMapControl->height();
    for (int32_t tool = 0; tool < EditToolCount; ++tool) {
        if (tool == TextTool) continue;
        try {
            SelfTestRunCaught(form, [&] {
                form.SelectTool(tool);
                DragAcrossView(form, w, h);
                form.FTools->FinishStep();
                form.FTools->KeyDown(27, 0);
                form.RefreshView(false);
            });
        } catch (const std::exception&) {
            // The error need not say which tool was at work, so the number is logged before the
            // same exception goes on.
            form.FSelfTestLog.push_back(fmt::format("     eszköz: {}", tool));
            throw;
        }
    }
    form.SelectTool(0);
    // A tool may have defined a user coordinate system.
    if (TMapDoc* map = form.FActiveMap; map && map->Ucs) map->Ucs->SetWorld();
}

// ---- section 5

int32_t ObjectCount(TMainForm& form) {
    return static_cast<int32_t>(ActiveMap(form).Objects.size());
}

void SetActiveLayer(TMainForm& form, int32_t layer) {
    ActiveMap(form).ActiveLayer = layer;
}

// New objects are appended, so the last one is taken as the polygon just drawn. An empty map,
// another type of object or a polygon without rings fails with the caller's message.
TPtArray LastRing(TMainForm& form, const std::string& message) {
    TMapDoc& map = ActiveMap(form);
    const auto* poly =
        map.Objects.empty() ? nullptr : dynamic_cast<const TPolyEnt*>(map.Objects.back().get());
    if (!poly || poly->Rings.empty()) Fail(message);
    return map.RingCoords(poly, 0);
}

// The clicked screen square's area within 0.1 %.
bool SquareArea(TMainForm& form, const TPtArray& ring, double& area) {
    // The squares are clicked 100 pixels wide: at Zoom 2 the side is 50, the area 2500 and the
    // tolerance 2.5. The area is filled in even when the result is false, so the caller can print
    // it.
    const double side = 100.0 / form.FViewport->Zoom;
    area = std::fabs(PolygonArea(ring));
    return std::fabs(area - side * side) <= 0.001 * side * side;
}

void CheckLayerRefusals(TMainForm& form) {
    SetActiveLayer(form, 6);
    form.SelectTool(5);
    // This count is the baseline for the whole method; the point placed on layer 52 is undone so
    // that it holds again.
    const int32_t n = ObjectCount(form);
    ClickAt(form, 100, 100);
    if (ObjectCount(form) != n) Fail("poligon pontrétegre került");

    SetActiveLayer(form, 52);
    form.SelectTool(2);
    ClickAt(form, 150, 130);
    TMapDoc& map = ActiveMap(form);
    if (map.Objects.empty() || map.Objects.back()->Layer != 52) Fail("a pont nem az aktív rétegre került");
    form.MiUndo(&form);

    SetActiveLayer(form, 6);
    form.SelectTool(5);
    // The first vertex is placed on layer 8 and the other two with layer 6 active. Three vertices
    // are enough for a polygon, so it is the layer that must make FinishStep refuse.
    SetActiveLayer(form, 8);
    ClickAt(form, 100, 100);
    SetActiveLayer(form, 6);
    ClickAll(form, {{200, 100}, {200, 200}});
    form.FTools->FinishStep();
    if (ObjectCount(form) != n) Fail("poligon pontrétegre került (befejezéskor)");

    // No new clicks here: the refused FinishStep must have kept the three vertices, and back on
    // layer 8 the same call must succeed.
    SetActiveLayer(form, 8);
    form.FTools->FinishStep();
    if (ObjectCount(form) <= n) Fail("rétegváltás után a poligon nem jött létre");
    form.MiUndo(&form);
    form.FTools->CancelOperation();
}

void CheckDrawnSquares(TMainForm& form) {
    SetActiveLayer(form, 8);
    form.SelectTool(5);
    int32_t n = ObjectCount(form);
    ClickAll(form, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    form.MapDblClick(form.FMapControl);
    // Growth by any number is accepted, since drawing may add more than one object.
    if (ObjectCount(form) <= n) Fail("A poligon nem jött létre");
    const TPtArray ring = LastRing(form, "A poligon nem jött létre");
    // Four clicks must give four vertices, so the double click that ends the polygon must not add
    // a fifth.
    if (ring.size() != 4) Fail("a poligon töréspontszáma hibás");
    if (!IsClockwise(ring)) Fail("a poligon nem óramutató járású");
    double area = 0;
    if (!SquareArea(form, ring, area)) Fail("a poligon területe hibás: " + FormatFloatInv(area, 3));

    form.SelectTool(5);
    n = ObjectCount(form);
    // These corners run the opposite way round to the first square's, yet the stored ring must be
    // clockwise again.
    ClickAll(form, {{300, 100}, {300, 200}, {400, 200}, {400, 100}});
    form.MapDblClick(form.FMapControl);
    if (ObjectCount(form) <= n) Fail("a második poligon hibás");
    const TPtArray second = LastRing(form, "a második poligon hibás");
    if (!IsClockwise(second) || !SquareArea(form, second, area)) Fail("a második poligon hibás");
}

void DrawPolygons(TMainForm& form) {
    // Snapping off; the squares, the layer switches and the deletion do not stay.
    TMarkedUndoStep step(form, "poligon rajzolás");
    SelfTestRunCaught(form, [&] {
        CheckLayerRefusals(form);
        CheckDrawnSquares(form);
        form.MiUndo(&form);
        form.BuildPropertyPanel();
        form.SelectTool(0);
        form.FTools->DeleteSelected("Törlés");
        // Undo and redo take the deletion back and repeat it; the test is that neither raises an
        // error.
        form.MiUndo(&form);
        form.MiRedo(&form);
    });
}

} // namespace

// Only bodies are handed over here; the titles belong to the rows themselves.
void InstallSelectionSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 1, SelectOneByOne);
    SetSectionBody(rows, 2, SelectAll);
    SetSectionBody(rows, 3, EditAttributes);
    SetSectionBody(rows, 4, ToolsUnderMouse);
    SetSectionBody(rows, 5, DrawPolygons);
}
