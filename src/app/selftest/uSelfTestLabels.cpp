/*
 * Operates labels, symbols and the property panel in the active map as a user would, and checks
 * the resulting object fields, in sections 10 to 14. Since the open map itself is changed, each
 * section first arranges what goes back: a marked undo step, undoing its own edits, or a TPutBack
 * where a reload rules undo out. Undo, panel edits and reloads can replace objects, so ids are
 * saved beforehand and objects fetched anew through Again. Map positions are turned into pixels
 * for the clicks, which makes the current view part of every step.
 */
#include "app/selftest/uSelfTestLabels.h"

#include "app/fLayers.h"
#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "construct/fSymbol.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QTableWidget>

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <functional>

namespace {

// The edit tools' shift bits.
constexpr int32_t ssShift = 1, ssCtrl = 4;
constexpr int32_t SelectionTool = 0, TextTool = 6, SymbolTool = 7, MoveTool = 8, RotateTool = 9;

// Ends the section when no map is open, so callers can use the reference without a test.
TMapDoc& ActiveMap(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    return *form.FActiveMap;
}

QPoint Shifted(QPoint p, int dx, int dy) {
    return QPoint(p.x() + dx, p.y() + dy);
}

TPt MapOf(const TMainForm& form, QPoint pixel) {
    return form.FViewport->ScreenToMap(pixel.x(), pixel.y());
}

// Moves to the pixel and clicks there.
void MoveAndClick(TMainForm& form, QPoint pixel, int32_t shift = 0) {
    // The tool must have followed the pointer to the pixel before it is clicked there, as with a
    // real mouse.
    MapMoveTo(form, pixel, shift);
    MapClickAt(form, pixel, shift);
}

void SelectOnly(TMapDoc& map, TMapObject* obj) {
    map.ClearSelection();
    obj->SetSelected(true);
}

// Searches from the back, so the most recently added object that fits is returned. The map keeps
// ownership, and null means that none fits.
template <class T> T* LastOfKind(const TMapDoc& map, const std::function<bool(const T&)>& accept) {
    for (auto it = map.Objects.rbegin(); it != map.Objects.rend(); ++it)
        if (auto* obj = dynamic_cast<T*>(it->get()); obj && accept(*obj)) return obj;
    return nullptr;
}

template <class T> T* LastOfKind(const TMapDoc& map) {
    return LastOfKind<T>(map, [](const T&) { return true; });
}

TMapObject* LastObject(const TMapDoc& map) {
    return map.Objects.empty() ? nullptr : map.Objects.back().get();
}

// Found again after an edit: undo and reload replace the objects, the ids stay.
template <class T> T* Again(const TMapDoc& map, int32_t id, const std::string& message) {
    // An id that now belongs to an object of another kind fails just like one that is gone.
    auto* obj = dynamic_cast<T*>(map.FindById(id));
    if (!obj) Fail(message);
    return obj;
}

const TSymbol& TemplateSymbol(const TMapDoc& map, const std::string& id) {
    const TSymbol* s = map.Template ? map.Template->SymbolById(id) : nullptr;
    if (!s) Fail("nincs ilyen jelkulcs a sablonban: " + id);
    return *s;
}

// Snapping is off while the section drags, and back as it was when the section leaves.
class TSnapOff {
public:
    explicit TSnapOff(TEditTools& tools) : FTools(tools), FOn(tools.SnapOn) { tools.SnapOn = false; }
    ~TSnapOff() { FTools.SnapOn = FOn; }
    TSnapOff(const TSnapOff&) = delete;
    TSnapOff& operator=(const TSnapOff&) = delete;

private:
    TEditTools& FTools;
    bool FOn;
};

// The map saved to a file of the temporary folder and read back into the same document, which is
// made active again. The map keeps its own file and modified flag: a later save must not go to
// the run's temporary folder, nor unsaved work pass for saved.
void SaveAndReload(TMainForm& form, TMapDoc& map, const std::string& fileName) {
    const std::string path = (std::filesystem::temp_directory_path() / fileName).string();
    const std::string ownFile = map.FileName;
    const TFileStamp ownStamp = map.DiskStamp;
    const bool modified = map.Modified;
    // Set up before saving, because the save gives the map the temporary path. It runs after the
    // map has been made active again, and also when the save or load fails.
    TPutBack putBack([&form, &map, ownFile, ownStamp, modified] {
        map.FileName = ownFile;
        map.DiskStamp = ownStamp;
        map.SetModified(modified);
        form.UpdateCaption();
    });
    map.SaveMapXml(path);
    // Every object pointer taken before this line is invalid afterwards; callers go on with ids.
    map.LoadMapXml(path);
    form.SetActiveMap(&map);
}

// Matches by prefix because the panel writes " *" after the name of a required field. Of several
// matching rows the last is returned, and -1 when there is none.
int LastRowWithKeyPrefix(const QTableWidget& grid, const QString& prefix) {
    int row = -1;
    for (int r = 0; r < grid.rowCount(); ++r)
        if (const QTableWidgetItem* key = grid.item(r, 0); key && key->text().startsWith(prefix)) row = r;
    return row;
}

// A row that is missing and a row with an empty value both give an empty text.
std::string PanelText(const QTableWidget& grid, const QString& key) {
    for (int r = 0; r < grid.rowCount(); ++r)
        if (const QTableWidgetItem* k = grid.item(r, 0); k && k->text() == key && grid.item(r, 1))
            return grid.item(r, 1)->text().toStdString();
    return {};
}

// The cell's editor, opened as a double click opens it.
void OpenCellEditor(QTableWidget& grid, int row) {
    grid.setCurrentCell(row, 1);
    if (QTableWidgetItem* cell = grid.item(row, 1)) grid.editItem(cell);
}

// The open editor of the current cell ends as Enter ends it: its text is written into the cell.
void EndCellEditing(QTableWidget& grid) {
    // Without an open editor nothing happens. The commit has to come before the close, since
    // closing discards the editor and the text in it.
    QWidget* editor = grid.indexWidget(grid.currentIndex());
    QAbstractItemDelegate* delegate = grid.itemDelegate();
    if (!editor || !delegate) return;
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
}

// ---- section 10

void LabelAngleRotateMove(TMainForm& form) {
    // What the section draws, edits and selects does not stay; snapping stays as the run set it.
    const bool snapOn = form.FTools->SnapOn;
    TMarkedUndoStep step(form, "LabelAngleRotateMove");
    // Set again once the step exists, so that the section runs with the snapping it found.
    form.FTools->SnapOn = snapOn;
    TMapDoc& map = ActiveMap(form);
    TTextEnt* text = LastOfKind<TTextEnt>(map);
    if (!text) Fail("nincs felirat a térképben");
    // The panel is built from the selection, so the label must be the only selected object first.
    SelectOnly(map, text);
    form.BuildPropertyPanel();

    QTableWidget& grid = *form.vleAttr;
    const int row = LastRowWithKeyPrefix(grid, "IRANY");
    if (row < 0) Fail("nincs IRANY sor");
    SelfTestRunCaught(form, [&] {
        // The text is written straight into the cell, so the form's two handlers are called by
        // hand, in the order in which an edit would reach them.
        OpenCellEditor(grid, row);
        grid.item(row, 1)->setText("45");
        form.AttrEditingDone(&grid);
        form.AttrValidate(&grid, 1, row, grid.item(row, 0)->text().toStdString(), "45");
        SelfTestProcessMessages();
    });
    // 45 degrees is the same direction whether counted anticlockwise from east or clockwise from
    // north. This check therefore shows that the edit arrived, not how the field is converted.
    if (std::fabs(text->Angle - 45) > 1e-6)
        Fail(fmt::format("IRANY=45 után a szög {} (várt: 45)", FormatFloatInv(text->Angle, 4)));

    TSnapOff snapOff(*form.FTools);
    map.ClearSelection();
    form.SelectTool(RotateTool);
    // The label turns about its insertion point, so this pixel serves as the pivot for both
    // rotations.
    QPoint p = SelfTestPixel(form, TPt{text->X, text->Y});
    MapClickAt(form, p);
    // The pointer goes 80 pixels right and 1 up, an angle of about 0.7 degrees. Values just below
    // 360 are accepted too, as the angle may settle on either side of zero.
    MoveAndClick(form, Shifted(p, 80, -1));
    if (text->Angle > 5 && text->Angle < 355)
        Fail(fmt::format("forgatás után a szög {} (várt: ~0)", FormatFloatInv(text->Angle, 4)));
    // The tool must be idle with nothing selected, because the next click is meant to pick the
    // label anew.
    if (text->Selected || form.FTools->IsBusy()) Fail("forgatás után a felirat kijelölve maradt");
    MapClickAt(form, p);
    // 1 pixel right and 80 up is about 89.3 degrees, well within the 5 allowed.
    MoveAndClick(form, Shifted(p, 1, -80));
    if (std::fabs(text->Angle - 90) > 5)
        Fail(fmt::format("második forgatás után a szög {} (várt: ~90)", FormatFloatInv(text->Angle, 4)));

    map.ClearSelection();
    form.SelectTool(MoveTool);
    p = SelfTestPixel(form, TPt{text->X, text->Y});
    // Clicked 3 and 2 pixels beside the insertion point on purpose. If the tool measured from the
    // clicked pixel, the label would end up off the target by that much and miss the 0.01 limit.
    MapClickAt(form, Shifted(p, 3, 2));
    const QPoint target(300, 300);
    MoveAndClick(form, target);
    const TPt aim = MapOf(form, target);
    if (std::hypot(text->X - aim.X, text->Y - aim.Y) > 0.01)
        Fail("mozgatás után a beszúrási pont nem a célpontban van");
    form.SelectTool(SelectionTool);
}

// ---- section 11

// The last point that a line, polygon, arc or TIN uses and that has no other point within 1 m.
TMapPoint* LonelyUsedPoint(const TMapDoc& map) {
    return LastOfKind<TMapPoint>(map, [&](const TMapPoint& p) {
        // The point's own id is passed to leave it out of the search; otherwise it would find
        // itself at distance 0.
        return map.IsPointUsed(p.Id) && !map.NearestPoint(TPt{p.X, p.Y}, 1.0, p.Id);
    });
}

// Every vertex of the polygon's first ring at its former place moved by d; the count of those that are.
int32_t VerticesMovedBy(const TMapDoc& map, const TPolyEnt& polygon, const TPtArray& before, TPt d) {
    const TPtArray now = map.RingCoords(&polygon, 0);
    int32_t moved = 0;
    // Stops at the shorter of the two rings. Callers compare the result with the former vertex
    // count, so a lost vertex counts as not moved.
    for (size_t i = 0; i < now.size() && i < before.size(); ++i)
        if (std::hypot(now[i].X - before[i].X - d.X, now[i].Y - before[i].Y - d.Y) <= 1e-6) ++moved;
    return moved;
}

bool OnlySelected(const TMapDoc& map, const TMapObject* obj) {
    return obj && obj->Selected && map.SelectedCount() == 1;
}

void CtrlSelectionModes(TMainForm& form, TMapDoc& map) {
    const QPoint corner(form.FMapControl->width(), form.FMapControl->height());
    // A frame over the whole control selects what is in view, whatever its layer; this is the
    // baseline for the modes below.
    form.FTools->FrameSelect(0, 0, corner.x(), corner.y(), 0);
    const int32_t all = map.SelectedCount();
    const int32_t layerBefore = map.ActiveLayer;
    int32_t layer = 0;
    TMapObject* other = nullptr;
    bool first = true;
    // Takes the layer of the first selected object, and as other the first selected one on a
    // different layer. Both are needed to show that Ctrl keeps to the active layer.
    for (const auto& o : map.Objects) {
        if (!o->Selected) continue;
        if (first) {
            layer = o->Layer;
            first = false;
        } else if (o->Layer != layer) {
            other = o.get();
            break;
        }
    }
    if (!other) Fail("Ctrl-kijelölés: nincs két rétegű minta a nézetben");
    map.ActiveLayer = layer;
    // Counted now, while the full selection still stands, because the next frame replaces it.
    int32_t onLayer = 0;
    for (const auto& o : map.Objects)
        if (o->Selected && o->Layer == layer) ++onLayer;

    // Ctrl limits the frame to the active layer. With 12 objects in view and 5 of them on that
    // layer, the counts must be 5 here, 0 after the Ctrl pick of other, and 6 after the last
    // frame.
    form.FTools->FrameSelect(0, 0, corner.x(), corner.y(), ssCtrl);
    if (map.SelectedCount() != onLayer) Fail("Ctrl-kijelölés: elemszám");
    for (const TMapObject* o : map.SelectedObjects())
        if (o->Layer != layer) Fail("Ctrl-kijelölés: más réteg eleme is kijelölődött");
    form.FTools->PickObject(other, ssCtrl);
    if (map.SelectedCount() != 0) Fail("Ctrl+kattintás: más réteg eleme kijelölődött");
    // other is selected without keys first, so that the frame with Ctrl and Shift has something to
    // add to. It lies on another layer and is not in onLayer, hence the + 1.
    form.FTools->PickObject(other, 0);
    form.FTools->FrameSelect(0, 0, corner.x(), corner.y(), ssCtrl | ssShift);
    if (!other->Selected || map.SelectedCount() != onLayer + 1) Fail("Ctrl+Shift-kijelölés: nem bővített");

    form.FSelfTestLog.push_back(
        fmt::format("     Ctrl-kijelölés: {} / {} elem az aktív rétegen", onLayer, all));
    // The caller goes on with its own layer, so the borrowed setting is returned along with an
    // empty selection.
    map.ActiveLayer = layerBefore;
    map.ClearSelection();
    form.SelectionChanged(&form);
}

void ChoiceMenuLines(TMainForm& form, TMapDoc& map, TMapObject* symbol, TMapPoint* point) {
    const TSymbol& arrow = TemplateSymbol(map, "MV_Nyil_jobbra");
    const std::string l1 = ObjectSummaryLine(&map, symbol);
    const auto has = [](const std::string& line, const std::string& part) {
        return line.find(part) != std::string::npos;
    };
    // The code is looked for only if the symbol has one. The name and the angle with its degree
    // sign must be in the line in any case.
    if ((!arrow.code.empty() && !has(l1, arrow.code)) || !has(l1, arrow.name) || !has(l1, "°"))
        Fail("választómenü: a jelkulcs sora: " + l1);
    const std::string l2 = ObjectSummaryLine(&map, point);
    // Relies on the caller having given the point symbol 195 beforehand.
    if (!has(l2, "[jel: 195")) Fail("választómenü: a pont sora: " + l2);
    form.FSelfTestLog.push_back("     választómenü sorai: " + l1 + " | " + l2);
}

void SymbolOnPointSeveralHits(TMainForm& form) {
    // What the section draws, edits and selects does not stay; snapping stays as the run set it.
    const bool snapOn = form.FTools->SnapOn;
    TMarkedUndoStep step(form, "SymbolOnPointSeveralHits");
    form.FTools->SnapOn = snapOn;
    TMapDoc& map = ActiveMap(form);
    TMapPoint* point = LonelyUsedPoint(map);
    if (!point) Fail("nincs vonalhoz kötött pont, amelytől 1 m-en belül nincs másik pont");
    // Copied, because the placed symbol is compared with the point's exact position.
    const TPt at{point->X, point->Y};
    SetSelfTestView(form, at, 200);
    form.RefreshView(false);
    const std::string ownSymbol = point->Sym;

    // The symbol tool places whatever LastSymbolId names, so setting it stands in for choosing
    // from the dialog.
    form.FTools->LastSymbolId = TemplateSymbol(map, "MV_Nyil_jobbra").id;
    map.ActiveLayer = 106;
    form.SelectTool(SymbolTool);
    const QPoint q = SelfTestPixel(form, at);
    const size_t count = map.Objects.size();
    // The click is 2 pixels off both ways, yet the symbol must land on the point to 1e-6, which
    // only snapping can do. Without Ctrl a new object appears and the point keeps its own symbol.
    MoveAndClick(form, Shifted(q, 2, 2));
    if (point->Sym != ownSymbol) Fail("a pont jelkulcsa megváltozott Ctrl nélkül");
    if (map.Objects.size() != count + 1) Fail("nem jött létre jelkulcs objektum");
    auto* symbol = dynamic_cast<TSymbolEnt*>(LastObject(map));
    if (!symbol) Fail("nem jött létre jelkulcs objektum");
    if (std::hypot(symbol->X - at.X, symbol->Y - at.Y) > 1e-6) Fail("a jelkulcs nem a pontra illeszkedett");

    form.SelectTool(RotateTool);
    MapClickAt(form, q);
    // 1 pixel right and 90 up is about 89.4 degrees, inside the tolerance of 2.
    MoveAndClick(form, Shifted(q, 1, -90));
    if (std::fabs(symbol->Angle - 90) > 2)
        Fail(fmt::format("a jelkulcs forgatása nem sikerült (szög: {})", FormatFloatInv(symbol->Angle, 1)));

    form.SelectTool(SymbolTool);
    const TSymbol* code195 = map.Template->SymbolWithCode("195");
    if (!code195) Fail("nincs 195 kódú jelkulcs a sablonban");
    form.FTools->LastSymbolId = code195->id;
    // With Ctrl the same click gives the symbol to the point itself.
    MoveAndClick(form, Shifted(q, 2, 2), ssCtrl);
    if (point->Sym != code195->id) Fail("Ctrl+kattintásra a pont jelkulcsa nem változott");

    form.SelectTool(SelectionTool);
    // Point, symbol and lines all lie under this pixel, and the click must still select exactly
    // one object.
    MapClickAt(form, q);
    if (map.SelectedCount() != 1) Fail("kijelölés többes találatnál");

    CtrlSelectionModes(form, map);
    ChoiceMenuLines(form, map, symbol, point);
    // Taken away so that only the polygon and its point are at this spot during the move. The
    // pointer must not be used after this.
    map.RemoveObject(symbol);

    auto* polygon = LastOfKind<TPolyEnt>(map, [&](const TPolyEnt& g) { return g.HasPoint(point->Id); });
    if (!polygon) Fail("nincs poligon a ponton");
    const int32_t polygonId = polygon->Id;
    SelectOnly(map, polygon);
    // The coordinates before any move; both targets are measured against them.
    const TPtArray before = map.RingCoords(polygon, 0);
    {
        // Snapping would pull the clicks onto the point nearby, and the displacement would no
        // longer equal the difference between the pixels.
        TSnapOff snapOff(*form.FTools);
        form.SelectTool(MoveTool);
        // From the base the first target is 38, 29 pixels away and the second 58, 49. The tool
        // keeps its base after the first placement, so the second displacement is checked from
        // base too, not from first.
        const QPoint base = Shifted(q, 2, 1), first = Shifted(q, 40, 30), second = Shifted(q, 60, 50);
        MoveAndClick(form, base);
        MoveAndClick(form, first);
        polygon = Again<TPolyEnt>(map, polygonId, "mozgatás: a poligon kijelölése megszűnt");
        if (!OnlySelected(map, polygon)) Fail("mozgatás: a poligon kijelölése megszűnt");
        const int32_t moved = VerticesMovedBy(map, *polygon, before, MapOf(form, first) - MapOf(form, base));
        if (moved != static_cast<int32_t>(before.size()))
            Fail(fmt::format("{} / {} töréspont mozdult el a bázispontból mérve", moved, before.size()));
        MoveAndClick(form, second);
        polygon = Again<TPolyEnt>(map, polygonId, "mozgatás: az ismételt célpont");
        if (VerticesMovedBy(map, *polygon, before, MapOf(form, second) - MapOf(form, base)) !=
            static_cast<int32_t>(before.size()))
            Fail("mozgatás: az ismételt célpont");
    }
    form.MiUndo(&form);
    form.MiUndo(&form);
    form.SelectTool(SelectionTool);
    form.ZoomAll();
}

// ---- section 12

// The grid's edit triggers of the former setting (an editor on every current cell) while it
// lives, the landed ones afterwards.
class TAlwaysShowEditor {
public:
    explicit TAlwaysShowEditor(QTableWidget& grid) : FGrid(grid), FLanded(grid.editTriggers()) {}
    ~TAlwaysShowEditor() { FGrid.setEditTriggers(FLanded); }
    TAlwaysShowEditor(const TAlwaysShowEditor&) = delete;
    TAlwaysShowEditor& operator=(const TAlwaysShowEditor&) = delete;
    // Adds its one trigger to the landed ones and takes it away again; the other triggers stay as
    // they were found.
    void Set(bool on) { FGrid.setEditTriggers(on ? FLanded | QAbstractItemView::CurrentChanged : FLanded); }

private:
    QTableWidget& FGrid;
    QAbstractItemView::EditTriggers FLanded;
};

// Three code list values typed into the OBJ_FELS row as a user does, the focus going to the map
// after each; what went wrong, empty when nothing did.
std::string CellEditorPass(TMainForm& form, TMapDoc& map, int32_t polygonId) {
    QTableWidget& grid = *form.vleAttr;
    // Fetched by id because undoing the previous pass may have replaced the polygon.
    SelectOnly(map, Again<TPolyEnt>(map, polygonId, "nincs már meg a poligon"));
    form.SelectionChanged(&form);
    SelfTestProcessMessages();
    std::string found;
    for (int k = 1; k <= 3; ++k) {
        // The passes type CA02, CA03 and CA04, so each differs from the one before and a value
        // left over from it would be noticed.
        const std::string code = "CA0" + std::to_string(k + 1);
        grid.setFocus();
        // An editor is opened in the first row before the one under test, so each value is typed
        // right after a change of row. The messages processed between the steps let the panel
        // react as it would to a user.
        OpenCellEditor(grid, 0);
        SelfTestProcessMessages();
        // Searched anew in each pass, as the panel may have been rebuilt and its rows shifted.
        const int row = LastRowWithKeyPrefix(grid, "OBJ_FELS");
        if (row < 0) Fail("nincs OBJ_FELS sor");
        OpenCellEditor(grid, row);
        SelfTestProcessMessages();
        // Typed as a list entry with its description; only the code before the dash may reach the
        // field.
        grid.item(row, 1)->setText(QString::fromStdString(code + " – próba"));
        EndCellEditing(grid);
        SelfTestProcessMessages();
        form.FMapControl->setFocus();
        SelfTestProcessMessages();

        const TPolyEnt* polygon = Again<TPolyEnt>(map, polygonId, "nincs már meg a poligon");
        const std::string value = map.GetFieldValue(polygon, "OBJ_FELS");
        if (value != code) found += " OBJ_FELS=" + value + ";";
        const std::string layerCell = PanelText(grid, "Réteg");
        // The caller picked a polygon on layer 8, so any other layer means that the typed value
        // went into the wrong row.
        if (polygon->Layer != 8)
            found += fmt::format(" réteg megváltozott: {}, cella: \"{}\", undo: {};", polygon->Layer,
                                 layerCell, map.UndoCaption());
        if (Trim(layerCell).empty()) found += " Réteg sor üres;";
    }
    return found;
}

void CellEditorPanel(TMainForm& form) {
    TMapDoc& map = ActiveMap(form);
    // The edits are undone, but the undo leaves the map marked as changed and the polygon selected.
    const bool modified = map.Modified;
    // Does nothing if the map has been closed meanwhile, since its reference would then be
    // invalid.
    TPutBack putBack([&form, &map, modified] {
        if (!form.IsMapOpen(&map)) return;
        form.MiSelectNone(&form);
        map.SetModified(modified);
        form.UpdateCaption();
    });
    const TPolyEnt* polygon = LastOfKind<TPolyEnt>(map, [](const TPolyEnt& g) { return g.Layer == 8; });
    if (!polygon) Fail("nincs poligon a 8. rétegen");
    const int32_t id = polygon->Id;
    TAlwaysShowEditor setting(*form.vleAttr);
    // The former setting runs first and only for comparison: its findings go to the log. Only the
    // landed setting can fail the section.
    for (const bool former : {true, false}) {
        setting.Set(former);
        std::string found;
        // Only what the pass added is undone: a value typed as it was adds no step.
        const TUndoStep* before = map.UndoStack.empty() ? nullptr : map.UndoStack.back().get();
        SelfTestRunCaught(form, [&] { found = CellEditorPass(form, map, id); });
        while (map.CanUndo() && map.UndoStack.back().get() != before) form.MiUndo(&form);
        if (former)
            form.FSelfTestLog.push_back("     (diagnosztika, régi beállítás: " +
                                        (found.empty() ? std::string("nincs eltérés") : found) + ")");
        else if (!found.empty())
            Fail(found);
    }
}

// ---- section 13

void OwnFormatTextStyle(TMainForm& form) {
    TMapDoc& map = ActiveMap(form);
    TTextEnt* text = LastOfKind<TTextEnt>(map);
    if (!text) Fail("nincs felirat a térképben");
    // The label is found by this id after the reload, and again when things are put back.
    const int32_t id = text->Id;
    const std::string style = "Helyszíni 1.5 dőlt aláhúzott";
    // The label's format and the template's styles as the section found them, however it ends:
    // the reload keeps both in the map.
    const TLayerDef* technical = map.Template ? map.Template->LayerByNo(100) : nullptr;
    // The format and the layer's style are captured by value here, before the edits below; the
    // label itself is captured by id, because the reload replaces it.
    const TPutBack back([&form, &map, id, style, was = text->TextFormat,
                         layerStyle = technical ? technical->textStyle : std::string(),
                         hadStyle = map.Template && map.Template->TextStyleById(style)] {
        if (!form.IsMapOpen(&map)) return;
        if (auto* label = dynamic_cast<TTextEnt*>(map.FindById(id))) {
            label->TextFormat = was;
            map.ObjectGeometryChanged(label);
        }
        if (map.Template) {
            // The layer gets its former style name back before the added style is erased, so layer
            // 100 is not left naming a style that is gone. A style that was there before the
            // section is kept.
            if (TLayerDef* layer = map.Template->LayerByNo(100)) layer->textStyle = layerStyle;
            auto& styles = map.Template->TextStyles;
            if (!hadStyle) std::erase_if(styles, [&style](const auto& s) { return s->id == style; });
        }
        form.InvalidateMap();
    });
    // This reference is good only up to SaveAndReload; afterwards the format is read from the
    // reloaded label.
    TTextFormat& format = text->TextFormat;
    format.Own = true;
    format.Font = "Times New Roman";
    format.Height = 3.5;
    format.Underline = format.StrikeOut = true;
    // The fields were set directly, so the map has to be told that the label changed before it is
    // drawn again.
    map.ObjectGeometryChanged(text);
    form.RefreshView(false);

    SaveAndReload(form, map, "zqt_fmt.velm");
    const char* const lost = "az egyedi formázás nem maradt meg mentés után";
    const TTextFormat& kept = Again<TTextEnt>(map, id, lost)->TextFormat;
    // Bold was not set by the section and is tested as well, so a flag that turns up on loading is
    // caught along with one that gets lost.
    if (!kept.Own || !kept.Underline || !kept.StrikeOut || kept.Bold || kept.Font != "Times New Roman" ||
        std::fabs(kept.Height - 3.5) > 1e-9)
        Fail(lost);

    // An empty text means success; anything else is the message to fail with.
    if (const std::string error = LayersDialogAddTextStyle(&map, 100, style); !error.empty()) Fail(error);
    const TLayerDef* layer = map.Template->LayerByNo(100);
    if (!layer || layer->textStyle != style) Fail("az új stílus nem lett a réteg betűstílusa");

    // Only labels with neither a format nor a style of their own fall under the rule for TX43, so
    // the others are passed over.
    for (const auto& o : map.Objects) {
        const auto* label = dynamic_cast<const TTextEnt*>(o.get());
        if (!label || label->TextFormat.Own || !label->Style.empty() ||
            map.GetFieldValue(label, "OBJ_FELS") != "TX43")
            continue;
        // The returned reference may point into scratch, so scratch has to live as long as
        // effective is used.
        TTextStyle scratch;
        const TTextStyle& effective = map.EffectiveTextStyle(label, scratch);
        if (effective.id != "3.00 dolt" || !effective.italic)
            Fail("a TX43 felirat nem a szabály szerinti stílust kapta: " + effective.id);
    }
    // The call above was given nothing but the name, yet the resulting style must have underline
    // set.
    const TTextStyle* added = map.Template->TextStyleById(style);
    if (!added || !added->underline) Fail("az új stílus aláhúzás jelzője elveszett");
    form.RefreshView(false);
}

// ---- section 14

void DrawCross(QPainter& canvas, QPoint at) {
    canvas.drawLine(at.x() - 6, at.y(), at.x() + 7, at.y());
    canvas.drawLine(at.x(), at.y() - 6, at.x(), at.y() + 7);
}

// Nine three-line labels, one per insertion point, in a 3 x 3 grid; the clicked pixels.
std::vector<QPoint> PlaceNineLabels(TMainForm& form, TMapDoc& map) {
    std::vector<QPoint> clicks;
    for (int32_t i = 0; i < 9; ++i) {
        // The text must be in place before the click, because the text tool takes it as the typed
        // answer.
        form.FSelfTestText = std::string("Sor ") + TextInsertionPointNames[static_cast<size_t>(i)] +
                             "\nmásodik, hosszabb sor\n3.";
        // Columns are 32 m apart and rows 16 m. For i = 5 that is column 2, row 1: the point
        // 603049, 247051, with HAlign 2 and VAlign 1.
        clicks.push_back(SelfTestPixel(form, TPt{602985.0 + 32 * (i % 3), 247035.0 + 16 * (i / 3)}));
        MapClickAt(form, clicks.back());
        auto* text = dynamic_cast<TTextEnt*>(LastObject(map));
        if (!text) Fail("nem jött létre felirat");
        // Tested on the first label only, before its alignment is overwritten below.
        if (i == 0 && (text->HAlign != 0 || text->VAlign != 0 || text->Just != 0))
            Fail("az új felirat alapértelmezése nem bal alsó / balra");
        if (text->Text.find('\n') == std::string::npos) Fail("a többsoros szöveg elveszett");
        text->HAlign = i % 3;
        text->VAlign = i / 3;
        text->Just = i % 3;
        // Each label is aligned directly in the object, and this call makes the map take note.
        map.ObjectGeometryChanged(text);
    }
    return clicks;
}

void LabelRowsOnPanel(TMainForm& form, TMapDoc& map, int32_t id) {
    form.SelectTool(SelectionTool);
    SelectOnly(map, Again<TTextEnt>(map, id, "nincs már meg a felirat"));
    form.BuildPropertyPanel();
    SetPanelValue(form, "Beillesztési pont", "jobb felső");
    SetPanelValue(form, "Igazítás", "középre");
    SetPanelValue(form, "Aláhúzott", "igen");
    SetPanelValue(form, "Betűtípus", "Times New Roman");
    // The panel's cell holds a single line, so ¶ stands for the line break and must come back as
    // one.
    SetPanelValue(form, "Szöveg", "egy¶kettő");
    const TTextEnt* text = Again<TTextEnt>(map, id, "nincs már meg a felirat");
    // The upper right insertion point is horizontal 2 and vertical 2; centred justification is 1.
    if (text->HAlign != 2 || text->VAlign != 2) Fail("beillesztési pont a panelen");
    if (text->Just != 1) Fail("igazítás a panelen");
    if (!text->TextFormat.Own || !text->TextFormat.Underline || text->TextFormat.Font != "Times New Roman")
        Fail("formázás a panelen");
    if (text->Text != "egy\nkettő") Fail("többsoros szöveg a panelen");
}

void SavePictureWithCrosses(TMainForm& form, const std::vector<QPoint>& clicks) {
    // The refresh has to come first, as it redraws the image and would wipe out the crosses. They
    // match the labels only while the view is the one that was clicked in.
    form.RefreshView(false);
    {
        QPainter canvas(&form.FMapImage);
        canvas.setPen(QPen(Qt::red));
        for (const QPoint& at : clicks) DrawCross(canvas, at);
    }
    SaveSelfTestPicture(form, form.FMapImage, "feliratok.png");
}

// The panel's row of a table field: its name, with " *" when the field is required.
std::string FieldRowKey(const TMapDoc& map, const TMapObject* obj, const std::string& name) {
    const TTableDef* table = map.TableOf(obj);
    const TFieldDef* field = table ? table->FieldByName(name) : nullptr;
    return name + (field && field->required ? " *" : "");
}

void SymbolRowsOnPanel(TMainForm& form, TMapDoc& map) {
    map.ActiveLayer = 106;
    form.FTools->LastSymbolId = TemplateSymbol(map, "MV_Ko").id;
    form.SelectTool(SymbolTool);
    MapClickAt(form, QPoint(50, 50));
    auto* symbol = dynamic_cast<TSymbolEnt*>(LastObject(map));
    if (!symbol) Fail("nem jött létre jelkulcs objektum");
    const int32_t symbolId = symbol->Id;
    form.SelectTool(SelectionTool);
    SelectOnly(map, symbol);
    form.BuildPropertyPanel();
    // The panel shows symbols by caption, while the object stores the id, so the text set here
    // must be translated back.
    SetPanelValue(form, "Jelkulcs", FormatSymbolCaption(TemplateSymbol(map, "MV_Szeg")));
    if (Again<TSymbolEnt>(map, symbolId, "jelkulcs csere a panelen")->Sym != "MV_Szeg")
        Fail("jelkulcs csere a panelen");

    TMapPoint* point = LastOfKind<TMapPoint>(map, [](const TMapPoint& p) { return p.Layer == 6; });
    if (!point) Fail("nincs pont a 6. rétegen");
    const int32_t pointId = point->Id;
    SelectOnly(map, point);
    form.BuildPropertyPanel();
    const TSymbol& stone = TemplateSymbol(map, "MV_Ko");
    SetPanelValue(form, FieldRowKey(map, point, "JELKULCS"), FormatSymbolCaption(stone));
    point = Again<TMapPoint>(map, pointId, "pont jelkulcs csere a panelen");
    // The point keeps the symbol's id, but the JELKULCS field gives its code; both must follow the
    // one edit.
    if (point->Sym != stone.id || map.GetFieldValue(point, "JELKULCS") != stone.code)
        Fail("pont jelkulcs csere a panelen");
}

void MultiLineLabelsOnPanel(TMainForm& form) {
    TMapDoc& map = ActiveMap(form);
    // The map is read back into its document, so no undo takes the labels away; the rest goes back.
    const int32_t activeLayer = map.ActiveLayer;
    const bool modified = map.Modified;
    TPutBack putBack([&form, &map, activeLayer, modified] {
        if (!form.IsMapOpen(&map)) return;
        form.MiSelectNone(&form);
        map.ActiveLayer = activeLayer;
        map.SetModified(modified);
        form.UpdateCaption();
    });
    // Without snapping the labels land at the clicked pixels, where the crosses are drawn later.
    TSnapOff snapOff(*form.FTools);
    map.ActiveLayer = 102;
    form.SelectTool(TextTool);
    // The grid spans 602985 to 603049 by 247035 to 247067. The view has to be set before the
    // labels are placed, since the clicks are computed from it.
    SetSelfTestView(form, TPt{603010, 247050}, 400);
    form.RefreshView(false);
    const std::vector<QPoint> clicks = PlaceNineLabels(form, map);
    // The ninth label is the last object at this point. Its id carries it through the panel edits
    // and the reload.
    const int32_t id = LastObject(map)->Id;
    LabelRowsOnPanel(form, map, id);
    SavePictureWithCrosses(form, clicks);

    SaveAndReload(form, map, "zqt_txt.velm");
    const char* const lost = "a felirat beállításai nem maradtak meg mentés után";
    const TTextEnt* text = Again<TTextEnt>(map, id, lost);
    // These are the values entered on the panel, so the check covers the way from the panel
    // through the file and back.
    if (text->Text != "egy\nkettő" || text->Just != 1 || text->HAlign != 2) Fail(lost);

    SymbolRowsOnPanel(form, map);
    form.ZoomAll();
}

} // namespace

void InstallLabelSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 10, LabelAngleRotateMove);
    SetSectionBody(rows, 11, SymbolOnPointSeveralHits);
    SetSectionBody(rows, 12, CellEditorPanel);
    SetSectionBody(rows, 13, OwnFormatTextStyle);
    SetSectionBody(rows, 14, MultiLineLabelsOnPanel);
}
