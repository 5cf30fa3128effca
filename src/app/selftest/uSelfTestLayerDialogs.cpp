/*
 * Runs three self-test sections against the live main form: the layer and table dialogs, the layer
 * and map list panels, and undo/redo with a save and reload. Each section drives the form's real
 * commands and handlers, then compares the list widgets with the map document and its template,
 * reporting a mismatch through Fail. Code after a Fail call relies on it not returning, since
 * pointers tested just before are then dereferenced. What a check changes is put back by TPutBack
 * guards and by the actions registered on a marked undo step, so a failing check restores the
 * user's state too. In the list section the order of the checks matters, because later ones start
 * from the list options, active layer or active map that earlier ones leave behind.
 */
#include "app/selftest/uSelfTestLayerDialogs.h"

#include "app/fLayers.h"
#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/fTables.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestChecks.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/uIconPainter.h"
#include "data/fTableGrid.h"
#include "edit/uEditPaint.h"
#include "model/uFiles.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uMapFile.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <memory>

namespace {

// Both the map and its template must exist, so callers use map.Template without testing it again.
TMapDoc& ActiveMap(TMainForm& form) {
    if (!form.FActiveMap || !form.FActiveMap->Template) Fail("nincs aktív térkép");
    return *form.FActiveMap;
}

// The layer number sits in the row's user data, so it still identifies the layer when empty layers
// are hidden and row indexes no longer match template indexes. A null row gives 0.
int32_t LayerNoOfRow(const QTreeWidgetItem* row) {
    return row ? row->data(0, Qt::UserRole).toInt() : 0;
}

// The row carries the address of its map. Null comes back for a missing row, so test the result
// before dereferencing it.
TMapDoc* MapOfRow(const QTreeWidgetItem* row) {
    return row ? static_cast<TMapDoc*>(row->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Counts by layer number. The result is the expected value for the row captions, for the size of
// the selection and for the number of rows in the table grid.
int32_t ObjectsOnLayer(const TMapDoc& map, int32_t layer) {
    return static_cast<int32_t>(std::count_if(map.Objects.begin(), map.Objects.end(),
                                              [layer](const auto& o) { return o->Layer == layer; }));
}

// Compares addresses only and never reads through the map pointer. A map that is not in the list
// gives -1, which callers must rule out before using the result as a row index.
int32_t MapIndex(const TMainForm& form, const TMapDoc* map) {
    for (size_t i = 0; i < form.FMaps.size(); ++i)
        if (form.FMaps[i].get() == map) return static_cast<int32_t>(i);
    return -1;
}

// Zoomed far out first, so that a zoom that does nothing leaves the box outside the view.
void ZoomOutFar(TMainForm& form) {
    form.FViewport->SetScale(50 * form.FViewport->ScaleFromZoom());
}

bool BoxInView(const TMainForm& form, const TBBox& box) {
    // The visible rectangle is widened by 1 first, so a box that just reaches the edge after a
    // zoom still counts as being in view.
    return BoxContainsBox(BoxInflate(form.FViewport->VisibleRect(), 1), box);
}

// The commands of a context menu, each after the enabling pass.
std::vector<std::pair<QAction*, QAction*>> MenuCommands(TMainForm& form, const QMenu* menu) {
    // The enabling pass has to run first, because the callers read isEnabled from the returned
    // targets.
    form.UpdateAllActions();
    std::vector<std::pair<QAction*, QAction*>> items;
    // Menu entries without a targetAction property, such as separators, yield a null pointer here
    // and are left out.
    for (QAction* item : menu->actions())
        if (QAction* target = item->property("targetAction").value<QAction*>())
            items.emplace_back(item, target);
    return items;
}

// The command when it is enabled; a disabled one does nothing, as a click on it would.
void ExecuteIfEnabled(TMainForm& form, const std::string& name) {
    form.UpdateAllActions();
    if (QAction* a = form.Action(name); a && a->isEnabled()) SelfTestExecute(form, a);
}

// The tick is read after an enabling pass, so it reflects the present state of the layer. An
// unknown command name counts as not ticked.
bool ActionChecked(TMainForm& form, const std::string& name) {
    form.UpdateAllActions();
    const QAction* a = form.Action(name);
    return a && a->isChecked();
}

// ---- section 7

void LayerAndTableDialogs(TMainForm& form) {
    // Called only for its check: a form without a usable map fails here, before the undo step is
    // opened.
    ActiveMap(form);
    TMarkedUndoStep step(form, "réteg- és táblaszerkesztő");
    TMapDoc& map = step.Doc();
    if (!ShowLayersDialog(&map, true)) Fail("rétegszerkesztő: az OK nem fogadta el a változatlan rétegeket");
    // An empty string means success here, as it does for the message filled in further down.
    if (const std::string error = LayersDialogSelfTest(&map); !error.empty()) Fail("rétegtáblázat: " + error);
    // The dialog ran on this map's layers, so the list and the view are brought up to date before
    // the next dialog opens.
    form.RebuildLayerList();
    form.RefreshView(false);
    if (!ShowTablesDialog(&map, true)) Fail("táblaszerkesztő: az OK nem zárta be");
    form.BuildPropertyPanel();
    std::string message;
    CheckSettingsSymbolField(message, map.Template.get());
    if (!message.empty()) Fail("Beállítások / Vázrajz, megszüntető jel: " + message);
}

// ---- section 8: the layer list

void SelectRow(QTreeWidget* list, QTreeWidgetItem* row) {
    // Qt keeps the current item and the selected flag apart. Both are set, because the handlers
    // and ListViewSelectedIndex may look at the selection and not at the current item.
    list->setCurrentItem(row);
    row->setSelected(true);
}

// Walks the layer list through three option states: everything shown, object counts shown, empty
// layers hidden. It ends with counts and hideEmpty both on, and the checks that follow work on
// that filtered list.
void CheckLayerRows(TMainForm& form, TMapDoc& map) {
    TTemplate& t = *map.Template;
    // With nothing hidden the list must have one row per template layer, in template order. The
    // row count check and the pairing of row 0 with the first layer both depend on this.
    AppSettings.LayerList.hideEmpty = false;
    AppSettings.LayerList.counts = false;
    form.RebuildLayerList();
    QTreeWidget* list = form.lvLayers;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        SelectRow(list, row);
        // Selecting a row must change the active layer at once, with no message processing in
        // between. After the loop the layer of the last row is the active one.
        if (map.ActiveLayer != LayerNoOfRow(row)) Fail("réteglista: a kijelölés nem lett aktív réteg");
    }
    if (list->topLevelItemCount() != static_cast<int>(t.Layers.size())) Fail("réteglista elemszám");
    if (form.ilLayers->Count() != list->topLevelItemCount()) Fail("rétegikonok száma");

    InstallThemedCheckBoxes(form.lvMaps, form.FMapStateImages);
    if (!ThemedCheckBoxesOk(form.lvLayers, form.FLayerStateImages.get())) Fail("réteglista: a pipák képe");
    if (!ThemedCheckBoxesOk(form.lvMaps, form.FMapStateImages.get())) Fail("térképlista: a pipák képe");

    // topLevelItem returns null for an empty list, so this is tested before the tick is touched.
    QTreeWidgetItem* first = list->topLevelItem(0);
    if (!first) Fail("réteglista elemszám");
    const TLayerDef* firstLayer = t.Layers.front().get();
    first->setCheckState(0, Qt::Unchecked);
    form.LvLayersItemChecked(first);
    // The outcome is only noted here and reported after the box has been ticked again, so a
    // failure does not leave the first layer hidden.
    const bool stillVisible = firstLayer->visible;
    first->setCheckState(0, Qt::Checked);
    form.LvLayersItemChecked(first);
    if (stillVisible) Fail("réteg pipa: láthatóság");

    AppSettings.LayerList.counts = true;
    form.RebuildLayerList();
    for (int i = 0; i < list->topLevelItemCount() && i < static_cast<int>(t.Layers.size()); ++i) {
        const TLayerDef& layer = *t.Layers[static_cast<size_t>(i)];
        const std::string caption = list->topLevelItem(i)->text(0).toStdString();
        // The caption must be the display name, a space and the object count in brackets: a layer
        // shown as "Walls" with 12 objects reads "Walls [12]".
        if (caption != layer.DisplayName() + " [" + std::to_string(ObjectsOnLayer(map, layer.no)) + "]")
            Fail("réteglista elemszám: " + caption);
    }

    AppSettings.LayerList.hideEmpty = true;
    form.RebuildLayerList();
    // The list must have become shorter, so the map needs at least one empty layer that is not the
    // active one for this check to pass.
    if (list->topLevelItemCount() >= static_cast<int>(t.Layers.size())) Fail("üres rétegek elrejtése");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        // The active layer may stay listed although it is empty; any other row ending in a zero
        // count is an error.
        if (row->text(0).contains(" [0]") && LayerNoOfRow(row) != map.ActiveLayer)
            Fail("üres réteg a listában: " + row->text(0).toStdString());
    }
}

// A layer row dropped on its neighbour: the layer lands there in the list and in the template.
void DragLayerRow(TMainForm& form, TMapDoc& map, int32_t n) {
    // Expects the selected row to be the active layer and n to be the current row count. With
    // fewer than two rows, or no selection, there is nothing to drag and the check is skipped.
    QTreeWidget* list = form.lvLayers;
    const int s = ListViewSelectedIndex(list);
    if (n < 2 || s < 0) return;
    TTemplate& t = *map.Template;
    std::vector<int32_t> order;
    for (const auto& l : t.Layers) order.push_back(l->no);
    // The old order is kept as layer numbers, copied into the guard, and the template's layers are
    // sorted back by their position in it. A number missing from the saved order would sort to the
    // end. The map is looked up among the open ones before it is touched.
    const TPutBack putBack([&form, &map, order] {
        if (!form.IsMapOpen(&map) || !map.Template) return;
        auto& layers = map.Template->Layers;
        std::stable_sort(layers.begin(), layers.end(), [&order](const auto& a, const auto& b) {
            return std::find(order.begin(), order.end(), a->no) <
                   std::find(order.begin(), order.end(), b->no);
        });
        form.RebuildLayerList();
    });
    // The target is the next row, or the previous one when the last row is selected: with 5 rows,
    // row 1 goes to 2 and row 4 goes to 3.
    const int d = s + 1 < n ? s + 1 : s - 1;
    // visualItemRect gives a usable rectangle only for a row that is laid out and on screen, hence
    // the scroll and the message processing before it is read.
    list->scrollToItem(list->topLevelItem(d));
    SelfTestProcessMessages();
    const QRect r = list->visualItemRect(list->topLevelItem(d));
    // The drop point lies 4 pixels inside the left edge, at half the height of the target row.
    form.LvLayersDragDrop(list, r.left() + 4, (r.top() + r.bottom()) / 2);
    if (list->topLevelItemCount() != n || LayerNoOfRow(list->topLevelItem(d)) != map.ActiveLayer ||
        ListViewSelectedIndex(list) != d)
        Fail(fmt::format(
            "réteg sorrend húzással: a réteg nem a célhelyre került ({} -> {}, a kijelölt sor: {}, "
            "a célsor téglalapja: {}, {} - {}, {})",
            s, d, ListViewSelectedIndex(list), r.left(), r.top(), r.right(), r.bottom()));
    // Row s now holds the neighbour, and the two layers must be as far apart in the template as in
    // the list. Differences are compared because hidden empty layers shift the indexes: moving row
    // 1 to row 2 with the neighbour at template index 4 requires index 5, as 5 + 1 equals 2 + 4.
    if (t.LayerIndexByNo(map.ActiveLayer) + s != d + t.LayerIndexByNo(LayerNoOfRow(list->topLevelItem(s))))
        Fail("réteg sorrend húzással: a sablon sorrendje");
    form.FSelfTestLog.push_back(fmt::format("     rétegpanel: húzás {}. -> {}. sor", s + 1, d + 1));
}

// The visible, unlocked layer with the most objects, the first in template order on a tie.
TLayerDef* FullestLayer(const TMapDoc& map) {
    // The strict comparison against a count starting at 0 keeps the first layer on a tie and rules
    // out empty ones. If nothing qualifies the check fails, so the returned pointer is not null.
    TLayerDef* best = nullptr;
    int32_t most = 0;
    for (const auto& l : map.Template->Layers) {
        if (!l->visible || l->locked) continue;
        if (const int32_t n = ObjectsOnLayer(map, l->no); n > most) {
            best = l.get();
            most = n;
        }
    }
    if (!best) Fail("rétegpanel helyi menü: nincs elemes réteg");
    return best;
}

// Selection commands work on the selected objects, not on the row's layer: without a selection
// they are rightly disabled.
bool ActsOnSelection(const std::string& action) {
    return action == "acToolToLayer" || action == "acSelLayerCurrent" || action == "acSelLayerOff" ||
           action == "acSelLayerIso";
}

// Expects m to be the active layer, unlocked, holding count objects, with the list already
// rebuilt, because the commands are run without naming a layer. It leaves the layer unlocked
// again.
void LayerMenuZoomSelectLock(TMainForm& form, TMapDoc& map, TLayerDef& m, int32_t count) {
    for (const auto& [item, target] : MenuCommands(form, form.pmLayers))
        if (!target->isEnabled() && !ActsOnSelection(target->objectName().toStdString()))
            Fail("rétegpanel helyi menü: tiltott parancs: " + item->text().toStdString());

    ZoomOutFar(form);
    ExecuteAction(form, "acLayerZoom");
    TBBox box;
    // The union of the bounds of the layer's objects is the area that the zoom has to bring into
    // view.
    for (const auto& o : map.Objects)
        if (o->Layer == m.no) BoxExtendBox(box, map.ObjectBounds(o.get()));
    if (!BoxInView(form, box)) Fail("rétegpanel: nagyítás a réteg elemeire: elem a nézeten kívül");

    ExecuteAction(form, "acLayerSelect");
    if (map.SelectedCount() != count)
        Fail(fmt::format("rétegpanel: réteg elemeinek kijelölése {} / {}", map.SelectedCount(), count));

    // The layer's objects are still selected at this point, so this also shows that locking drops
    // them from the selection.
    ExecuteAction(form, "acLayerLock");
    if (!m.locked || !ActionChecked(form, "acLayerLock")) Fail("rétegpanel: zárolás");
    if (map.SelectedCount() != 0) Fail("rétegpanel: zárolt réteg elemei kijelölve maradtak");
    if (form.ilLayers->Count() != form.lvLayers->topLevelItemCount()) Fail("rétegpanel: zárolt réteg ikonja");
    // On a locked layer the command may be disabled or may run without effect; either way the
    // selection has to stay empty.
    ExecuteIfEnabled(form, "acLayerSelect");
    if (map.SelectedCount() != 0) Fail("rétegpanel: zárolt réteg elemei kijelölhetők");
    // The same command works as a toggle, so the second run must clear both the flag and the tick.
    ExecuteAction(form, "acLayerLock");
    if (m.locked || ActionChecked(form, "acLayerLock")) Fail("rétegpanel: zárolás feloldása");
}

void LayerMenuVisibilityTable(TMainForm& form, TMapDoc& map, TLayerDef& m, int32_t count) {
    TTemplate& t = *map.Template;
    {
        // Visibility is saved by layer number and looked up again on the way back. The block ends
        // before the table check, so that check sees the original visibility.
        std::vector<std::pair<int32_t, bool>> visible;
        for (const auto& l : t.Layers) visible.emplace_back(l->no, l->visible);
        const TPutBack putBack([&form, &map, visible] {
            if (!form.IsMapOpen(&map) || !map.Template) return;
            for (const auto& [no, on] : visible)
                if (TLayerDef* l = map.Template->LayerByNo(no)) l->visible = on;
            form.RebuildLayerList();
        });
        ExecuteAction(form, "acLayerSolo");
        // The flag must be set on m and clear on every other layer, so a wrongly hidden m is
        // caught as well as a neighbour left visible.
        if (std::any_of(t.Layers.begin(), t.Layers.end(),
                        [&m](const auto& l) { return l->visible != (l.get() == &m); }))
            Fail("rétegpanel: csak ez a réteg látható");
        QTreeWidget* list = form.lvLayers;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            if ((row->checkState(0) == Qt::Checked) != (LayerNoOfRow(row) == m.no))
                Fail("rétegpanel: csak ez a réteg látható (pipák)");
        }
        ExecuteAction(form, "acLayersShowAll");
        if (std::any_of(t.Layers.begin(), t.Layers.end(), [](const auto& l) { return !l->visible; }))
            Fail("rétegpanel: minden réteg látható");
    }
    // The grid is tried only for a visible layer whose table exists in the template; other layers
    // skip this part.
    if (!m.table.empty() && t.TableByName(m.table) && m.visible) {
        const TPutBack closeGrid([&map] { CloseTableGridFor(&map); });
        ExecuteAction(form, "acLayerTable");
        std::string tableId;
        bool onlySelected = false;
        // The grid must show exactly the layer's objects: the same row count, restricted to the
        // selection, and opened on the layer's own table.
        if (TableGridState(&map, tableId, onlySelected) != count || !onlySelected ||
            !SameTextUnicode(tableId, m.table))
            Fail("rétegpanel: táblázatos szerkesztés a réteg elemeivel");
    }
}

void LayerContextMenu(TMainForm& form, TMapDoc& map) {
    TLayerDef& m = *FullestLayer(map);
    const int32_t count = ObjectsOnLayer(map, m.no);
    const int32_t active = map.ActiveLayer;
    // The active layer is set before the list is rebuilt, so the rebuilt rows reflect it. The
    // guard also clears the selection made by the layer commands.
    const TPutBack putBack([&form, &map, active] {
        if (!form.IsMapOpen(&map)) return;
        map.ClearSelection();
        form.SelectionChanged(&form);
        map.ActiveLayer = active;
        form.RebuildLayerList();
    });
    map.ActiveLayer = m.no;
    form.RebuildLayerList();
    LayerMenuZoomSelectLock(form, map, m, count);
    LayerMenuVisibilityTable(form, map, m, count);
    form.FSelfTestLog.push_back(
        fmt::format("     rétegpanel helyi menü: {}, {} elem", m.DisplayName(), count));
}

// The list icons enlarged three times for review: the two map markers, the layer icons (the
// fullest layer locked), the two check-box states.
void SaveIconSheet(TMainForm& form, TMapDoc& map) {
    TLayerDef& m = *FullestLayer(map);
    // FullestLayer returns only unlocked layers, so the guard can write false without having saved
    // the old value. The rebuild that follows makes the icon list show the lock.
    m.locked = true;
    const TPutBack unlock([&form, &map, &m] {
        if (form.IsMapOpen(&map)) m.locked = false;
        form.RebuildLayerList();
    });
    form.RebuildLayerList();
    const TImageList& layers = *form.ilLayers;
    const int32_t h = layers.Height, c = layers.Count();
    // Cells are h + 4 wide with a margin of 2: two map markers, c layer icons, then two check
    // boxes. With h = 16 and c = 10 the sheet is 280 by 20, the layer icons start at x = 42, the
    // check boxes at 242, and the saved picture is 840 by 60.
    QImage sheet((c + 4) * (h + 4), h + 4, QImage::Format_ARGB32);
    sheet.fill(FromBgr(WindowColour()));
    {
        // The painter lives in its own block so that it has finished with the image before the
        // sheet is scaled.
        QPainter canvas(&sheet);
        canvas.drawImage(2, 2, form.ilMaps->Image(0));
        canvas.drawImage(h + 6, 2, form.ilMaps->Image(1));
        for (int32_t i = 0; i < c; ++i) canvas.drawImage((i + 2) * (h + 4) + 2, 2, layers.Image(i));
        DrawCheckBoxPair(canvas, (c + 2) * (h + 4) + 2, 2, h);
    }
    SaveSelfTestPicture(form, sheet.scaled(sheet.width() * 3, sheet.height() * 3), "ikonok.png");
}

// ---- section 8: the map list

void CheckMapRowsAndScale(TMainForm& form, TMapDoc& map) {
    QTreeWidget* list = form.lvMaps;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        // The marker value 1 must be on the row of the active map and on no other.
        if ((row->data(0, Qt::UserRole + 1).toInt() == 1) != (MapOfRow(row) == form.FActiveMap))
            Fail("térképlista: aktív ikon");
    }
    for (int k = 0; k < 4; ++k) {
        // Gives 537, 1037, 1537 and 2037. The view has to take each one over exactly and must not
        // report it as a derived scale.
        const double scale = 500 * k + 537;
        map.Template->mapScale = scale;
        form.RefreshView(false);
        if (form.FViewport->DerivedScale || form.FViewport->GetScale() != scale)
            Fail("térkép méretarány: a nézet nem követi");
    }
    // Overwrites the scale of every map that has a template; the calling section has saved the old
    // values and puts them back.
    for (auto& m : form.FMaps)
        if (m->Template) m->Template->mapScale = 250;
    form.RefreshView(false);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // The handler receives only the list, so the row is selected beforehand. After the loop
        // another map may be active than at the start.
        SelectRow(list, list->topLevelItem(i));
        form.LvMapsDblClick(list);
        form.RefreshView(false);
    }
}

void MapMenuZoomVisibility(TMainForm& form) {
    for (const auto& [item, target] : MenuCommands(form, form.pmMaps)) {
        const std::string name = target->objectName().toStdString();
        if ((name == "acMapZoom" || name == "acMapRename" || name == "acMapRemove") && !target->isEnabled())
            Fail("térképlista helyi menü: tiltott parancs");
    }
    // The active map is asked for afresh, since the double-clicks on the map list may have changed
    // it.
    TMapDoc& map = ActiveMap(form);
    // A map without any extent has nothing to zoom to, so the zoom check is skipped for it.
    if (const TBBox box = map.DocumentBounds(); !BoxIsEmpty(box)) {
        ZoomOutFar(form);
        ExecuteAction(form, "acMapZoom");
        if (!BoxInView(form, box)) Fail("térképlista: nagyítás a térképre: elem a nézeten kívül");
    }
    std::vector<std::pair<TMapDoc*, bool>> visible;
    for (auto& m : form.FMaps) visible.emplace_back(m.get(), m->Visible);
    // The saved pointers are checked with IsMapOpen before use. The map active at that moment
    // stays visible even if it was hidden before.
    const TPutBack putBack([&form, visible] {
        for (const auto& [m, on] : visible)
            if (form.IsMapOpen(m)) m->Visible = on || m == form.FActiveMap;
        form.RefreshMapList();
        form.PassSnapMapsToTools();
    });
    // The ticks are compared with the documents row by row; a row that carries no map counts as a
    // mismatch.
    auto ticksFollow = [&form] {
        for (int i = 0; i < form.lvMaps->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = form.lvMaps->topLevelItem(i);
            const TMapDoc* m = MapOfRow(row);
            if (!m || (row->checkState(0) == Qt::Checked) != m->Visible) return false;
        }
        return true;
    };
    ExecuteAction(form, "acMapSolo");
    if (std::any_of(form.FMaps.begin(), form.FMaps.end(),
                    [&form](const auto& m) { return m->Visible != (m.get() == form.FActiveMap); }) ||
        !ticksFollow())
        Fail("térképlista: csak ez a térkép látható");
    ExecuteAction(form, "acMapsShowAll");
    if (std::any_of(form.FMaps.begin(), form.FMaps.end(), [](const auto& m) { return !m->Visible; }) ||
        !ticksFollow())
        Fail("térképlista: minden térkép látható");
}

void MapRenameAndOrder(TMainForm& form) {
    TMapDoc& map = ActiveMap(form);
    {
        const std::string name = map.Name;
        const TPutBack putBack([&form, &map, name] {
            if (form.IsMapOpen(&map)) map.Name = name;
            form.RefreshMapList();
        });
        map.Name = name + " (átnevezve)";
        form.RefreshMapList();
        // Relies on the list rows being in the same order as FMaps. Only the start of the text is
        // compared, so the row may show more after the name.
        const int row = MapIndex(form, &map);
        const QTreeWidgetItem* item = row >= 0 ? form.lvMaps->topLevelItem(row) : nullptr;
        if (!item || !item->text(0).startsWith(QString::fromStdString(map.Name)))
            Fail("térképlista: átnevezés");
    }
    if (form.FMaps.size() < 2) return;
    const int32_t i = MapIndex(form, &map);
    // Acts only if a failed check left the map away from its old place; normally the two moves
    // below cancel out.
    const TPutBack putBack([&form, &map, i] {
        if (const int32_t now = MapIndex(form, &map); now >= 0 && now != i) form.MoveMap(now, i);
    });
    // The first map cannot go up, so it goes down and back; any other goes up and back. A map at
    // index 2 moves to 1 and then returns to 2.
    if (i == 0) {
        ExecuteAction(form, "acMapDown");
        if (MapIndex(form, &map) != 1) Fail("térképlista: lejjebb");
        ExecuteAction(form, "acMapUp");
    } else {
        ExecuteAction(form, "acMapUp");
        if (MapIndex(form, &map) != i - 1) Fail("térképlista: feljebb");
        ExecuteAction(form, "acMapDown");
    }
    if (MapIndex(form, &map) != i) Fail("térképlista: sorrend vissza");
}

void LayerAndMapLists(TMainForm& form) {
    ActiveMap(form);
    TMarkedUndoStep step(form, "rétegek és térképek listája");
    TMapDoc& map = step.Doc();
    TMapDoc* const active = &map;
    // What the section changes beyond the map, put back on every path (the marked step has
    // already put the map's own state back when these run).
    const TSettingsLayerList options = AppSettings.LayerList;
    // Switching maps shows each of them: a map the user had hidden is hidden again.
    struct TMapSetting {
        TMapDoc* Map;
        double Scale;
        bool Visible;
    };
    std::vector<TMapSetting> maps;
    // A map without a template is stored with scale 0, which is not written back while it still
    // has no template.
    for (auto& m : form.FMaps) maps.push_back({m.get(), m->Template ? m->Template->mapScale : 0, m->Visible});
    step.Restore([&form, active, maps] {
        for (const TMapSetting& m : maps)
            if (form.IsMapOpen(m.Map)) {
                if (m.Map->Template) m.Map->Template->mapScale = m.Scale;
                m.Map->Visible = m.Visible;
            }
        // Checks may leave another map active, so the original one is made active again, provided
        // it is still open.
        if (form.IsMapOpen(active) && form.FActiveMap != active) form.SetActiveMap(active);
        form.RefreshMapList();
        form.PassSnapMapsToTools();
        form.RefreshView(false);
    });
    step.Restore([&form, options] {
        AppSettings.LayerList = options;
        form.LoadLayerListOptions();
        form.RebuildLayerList();
    });

    CheckLayerRows(form, map);
    // CheckLayerRows has left the empty layers hidden, so n counts the filtered rows, and a plain
    // refresh must not alter that number.
    const int32_t n = form.lvLayers->topLevelItemCount();
    form.RefreshLayerList();
    if (form.lvLayers->topLevelItemCount() != n) Fail("réteglista frissítése");
    DragLayerRow(form, map, n);
    form.FSelfTestLog.push_back(
        fmt::format("     rétegpanel: {} / {} nem üres réteg", n, map.Template->Layers.size()));
    LayerContextMenu(form, map);
    // The user's list options return here already, so the icon sheet is drawn from the list as the
    // user has it. The registered restore covers the paths that fail earlier.
    AppSettings.LayerList = options;
    form.LoadLayerListOptions();
    SaveIconSheet(form, map);

    CheckMapRowsAndScale(form, map);
    MapMenuZoomVisibility(form);
    MapRenameAndOrder(form);
    // Only runs these zoom commands; the resulting view is not compared with anything.
    SelfTestRunCaught(form, [&form] {
        form.MiZoomIn(&form);
        form.MiZoomOut(&form);
        form.MiZoomSel(&form);
        form.ZoomAll();
    });
}

// ---- section 9

// Every step undone and redone, then the map written to the run's private temporary folder and
// read back: what it reads must write the same file again.
void UndoRedoSaveLoad(TMainForm& form) {
    TMapDoc& map = ActiveMap(form);
    // A command that takes no step off its stack would loop for ever.
    auto walk = [&form, &map](bool undo) {
        while (undo ? map.CanUndo() : map.CanRedo()) {
            const size_t before = (undo ? map.UndoStack : map.RedoStack).size();
            SelfTestRunCaught(form, [&form, undo] { undo ? form.MiUndo(&form) : form.MiRedo(&form); });
            // The stack has to shrink with each command; an equal or larger size ends the loop
            // with a failure.
            if ((undo ? map.UndoStack : map.RedoStack).size() >= before)
                Fail(undo ? "visszavonás: a lépés a veremben maradt" : "újra: a lépés a veremben maradt");
        }
    };
    // Everything is undone and then redone, so the map that gets saved is back at its latest
    // state.
    walk(true);
    walk(false);
    const std::string path = (std::filesystem::temp_directory_path() / "zqt_selftest.velm").string();
    map.SaveMapXml(path);
    std::string saved;
    if (!ReadFileBytes(path, saved)) Fail("mentés: a fájl nem olvasható vissza: " + path);
    // The file is read into the same map object, which is then made active again so that the form
    // shows the reloaded content.
    map.LoadMapXml(path);
    form.SetActiveMap(&map);
    form.RefreshView(false);
    // The whole text is compared, so a difference in order or number formatting after loading
    // fails just as lost data does.
    if (MapToXmlText(map, path) != saved) Fail("betöltés: a visszaolvasott térkép eltér a mentettől");
}

} // namespace

// Attaches the bodies to sections 7, 8 and 9, the numbers used in the banners above; a renumbering
// has to change both.
void InstallLayerDialogSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 7, LayerAndTableDialogs);
    SetSectionBody(rows, 8, LayerAndMapLists);
    SetSectionBody(rows, 9, UndoRedoSaveLoad);
}
