// TMainForm: the layers list of the active map's template (visibility, active layer, drawing
// order, lock), its options, the per-map history of visibility states and the layer commands.
#include "app/fMain.h"

#include "app/fLayers.h"
#include "app/uIconPainter.h"
#include "data/fTableGrid.h"
#include "model/uFiles.h"
#include "model/uObjectCopy.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "ui/uDialogs.h"
#include "ui/uTextTone.h"

#include <QCheckBox>
#include <QCursor>
#include <QFileDialog>
#include <QLabel>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace {
// Sets the flag for a scope and gives back the value it had.
struct TFillingScope {
    bool& Flag;
    // Kept because scopes can nest: when an inner one ends during an outer fill, the flag goes
    // back to true and the list handlers stay quiet until the outer one ends too.
    bool Old;
    explicit TFillingScope(bool& f) : Flag(f), Old(f) { Flag = true; }
    ~TFillingScope() { Flag = Old; }
};

// Counted for each map on its own: two maps with 20 steps each keep 40 entries in the shared
// vectors.
constexpr size_t LayerHistoryPerMap = 20;

// Reads the layer number RebuildLayerList stored in the row, or 0 for no row. The number, not the
// row's position, ties a row to its layer, since hidden empty layers make positions differ.
int32_t LayerNoOfRow(const QTreeWidgetItem* row) {
    return row ? row->data(0, Qt::UserRole).toInt() : 0;
}
} // namespace

// Rows the list should show, in template order. RebuildLayerList fills the list from them and
// RefreshLayerList compares the list with them, so both follow the same filter. The counts stay 0
// when neither option needs them.
std::vector<TMainForm::TLayerRow> TMainForm::ComputeLayerRows() const {
    std::vector<TLayerRow> rows;
    TMapDoc* map = FActiveMap;
    if (!map || !map->Template) return rows;
    const auto& layers = map->Template->Layers;
    const bool hideEmpty = AppSettings.LayerList.hideEmpty;
    std::vector<int32_t> counts(layers.size(), 0);
    if (hideEmpty || AppSettings.LayerList.counts) {
        // One pass over the objects; the layer numbers map to template places once.
        std::unordered_map<int32_t, size_t> place;
        place.reserve(layers.size() * 2);
        for (size_t i = 0; i < layers.size(); ++i) place.emplace(layers[i]->no, i);
        int32_t lastNo = 0;
        // SIZE_MAX means no lookup has been made yet. lastNo alone could not tell, because the
        // first object may itself carry layer number 0.
        size_t lastPlace = SIZE_MAX;
        for (const auto& o : map->Objects) {
            // A run of objects on one layer costs one lookup. With layers 10 and 20 and objects on
            // 10, 10, 99, 99, 20 the map is searched three times: 99 gives SIZE_MAX - 1, which
            // counts as looked up.
            if (o->Layer != lastNo || lastPlace == SIZE_MAX) {
                auto it = place.find(o->Layer);
                lastNo = o->Layer;
                lastPlace = it == place.end() ? SIZE_MAX - 1 : it->second;
            }
            // Both markers lie beyond the vector, so objects whose layer the template lacks are
            // left out of the counts.
            if (lastPlace < counts.size()) ++counts[lastPlace];
        }
    }
    rows.reserve(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        // The active layer keeps its row even when it is empty, so there is still a row to select
        // for it.
        if (hideEmpty && counts[i] == 0 && layers[i]->no != map->ActiveLayer) continue;
        rows.push_back({layers[i]->no, counts[i]});
    }
    return rows;
}

// With counts on, a layer displayed as Utak with 12 objects reads "Utak [12]". RefreshLayerList
// compares row texts with this result, so the rows must get their text from here too.
std::string TMainForm::LayerRowCaption(const TLayerDef& layer, int32_t count) const {
    std::string caption = layer.DisplayName();
    if (AppSettings.LayerList.counts) caption += " [" + std::to_string(count) + "]";
    return caption;
}

// Deletes all rows and makes new ones, so row pointers kept from before the call are invalid.
// FFillingLists is on throughout; otherwise the check states and the current row set here would
// reach LvLayersItemChecked and LvLayersSelectItem as if the user had changed them.
void TMainForm::RebuildLayerList() {
    TFillingScope filling(FFillingLists);
    TMapDoc* map = FActiveMap;
    QTreeWidgetItem* activeRow = nullptr;
    {
        lvLayers->setUpdatesEnabled(false);
        // The destructor turns painting on again at the end of the block, also when filling
        // throws, so the list cannot stay frozen.
        struct TUpdates {
            QTreeWidget* L;
            ~TUpdates() { L->setUpdatesEnabled(true); }
        } updates{lvLayers};
        lvLayers->clear();
        if (!ilLayers) ilLayers = std::make_shared<TImageList>();
        PrepareIconList(*ilLayers);
        lvLayers->setIconSize(QSize(ilLayers->Width, ilLayers->Height));
        if (map && map->Template)
            for (const TLayerRow& r : ComputeLayerRows()) {
                const TLayerDef* layer = map->Template->LayerByNo(r.No);
                auto* row = new QTreeWidgetItem(lvLayers);
                row->setText(0, QString::fromStdString(LayerRowCaption(*layer, r.Count)));
                row->setData(0, Qt::UserRole, r.No);
                row->setIcon(0, ilLayers->Icon(PaintIcon(*ilLayers, layer->geometry,
                                                         static_cast<TColor>(layer->color), layer->locked)));
                row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
                row->setCheckState(0, layer->visible ? Qt::Checked : Qt::Unchecked);
                if (r.No == map->ActiveLayer) activeRow = row;
            }
    }
    SizeMapListColumn(lvLayers);
    if (IsDarkWindowColour()) InstallThemedCheckBoxes();
    if (!map) return;
    // Done once painting is on again and the column has its width. If the template lacks the
    // active number, no row is selected and the label shows a dash.
    if (activeRow) {
        lvLayers->setCurrentItem(activeRow);
        SelectListItem(activeRow);
        lvLayers->scrollToItem(activeRow);
    }
    const TLayerDef* active = map->Template ? map->Template->LayerByNo(map->ActiveLayer) : nullptr;
    lblActiveLayer->setText(QString::fromStdString("Aktív réteg: " + (active ? active->DisplayName() : "–")));
}

// Follows changes in the objects while keeping the rows when it can, and with them selection and
// scroll position. Icons and check boxes are not touched on that path, so a change of lock, colour
// or visibility needs RebuildLayerList.
void TMainForm::RefreshLayerList() {
    TMapDoc* map = FActiveMap;
    if (!map || !map->Template) return;
    const bool hideEmpty = AppSettings.LayerList.hideEmpty, counts = AppSettings.LayerList.counts;
    // With both options off the rows do not depend on the objects, so the counting pass is skipped
    // when the number of rows fits.
    if (!hideEmpty && !counts &&
        lvLayers->topLevelItemCount() == static_cast<int>(map->Template->Layers.size()))
        return;
    const std::vector<TLayerRow> rows = ComputeLayerRows();
    bool same = lvLayers->topLevelItemCount() == static_cast<int>(rows.size());
    // Numbers are compared place by place. With hideEmpty on, a layer that got its first object
    // needs a new row, and one that lost its last object drops out unless it is active.
    for (size_t i = 0; same && i < rows.size(); ++i)
        same = LayerNoOfRow(lvLayers->topLevelItem(static_cast<int>(i))) == rows[i].No;
    if (!same) return RebuildLayerList();
    TFillingScope filling(FFillingLists);
    for (size_t i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* row = lvLayers->topLevelItem(static_cast<int>(i));
        const QString caption =
            QString::fromStdString(LayerRowCaption(*map->Template->LayerByNo(rows[i].No), rows[i].Count));
        if (row->text(0) != caption) row->setText(0, caption);
    }
}

// Returns null without a word when there is no map or template, and with a message when the active
// number is not in the template. After a non-null result callers rely on the map and its template
// being there. The template owns the layer.
TLayerDef* TMainForm::RequireActiveLayer(TMapDoc* Map) {
    if (!Map || !Map->Template) return nullptr;
    TLayerDef* layer = Map->Template->LayerByNo(Map->ActiveLayer);
    if (!layer) MessageDlg(this, "Nincs aktív réteg.", mtInformation, mbOK);
    return layer;
}

// The numbers come in template order, so two results can be compared with == as long as the layers
// were not reordered in between.
std::vector<int32_t> TMainForm::HiddenLayerNumbers() const {
    std::vector<int32_t> hidden;
    if (FActiveMap && FActiveMap->Template)
        for (const auto& l : FActiveMap->Template->Layers)
            if (!l->visible) hidden.push_back(l->no);
    return hidden;
}

// Call it after the change, with the hidden numbers read before it: it compares them with the
// present state and records nothing when they are equal. The two history vectors run in parallel,
// entry i of one belonging to entry i of the other.
void TMainForm::PushLayerHistory(const std::vector<int32_t>& Previous) {
    if (!FActiveMap || HiddenLayerNumbers() == Previous) return;
    // The map file keeps which layers are shown, as it keeps which are locked: a change of it is
    // the map's, though its steps back are the history's and not the undo stack's.
    FActiveMap->SetModified(true);
    const auto own =
        static_cast<size_t>(std::count(FLayerHistoryMaps.begin(), FLayerHistoryMaps.end(), FActiveMap));
    if (own >= LayerHistoryPerMap) {
        const auto oldest = std::find(FLayerHistoryMaps.begin(), FLayerHistoryMaps.end(), FActiveMap);
        // The states go first, because erasing from FLayerHistoryMaps invalidates the iterator
        // that gives the index. A map with 20 steps loses its oldest here and is back at 20 after
        // the push.
        FLayerHistoryHidden.erase(FLayerHistoryHidden.begin() + (oldest - FLayerHistoryMaps.begin()));
        FLayerHistoryMaps.erase(oldest);
    }
    FLayerHistoryMaps.push_back(FActiveMap);
    FLayerHistoryHidden.push_back(Previous);
}

// Searches from the end, since the steps of several maps are mixed in one history. With entries
// for A, B, A, B and A active the result is 2; -1 means the active map has none.
int32_t TMainForm::LastLayerHistoryIndex() const {
    if (!FActiveMap) return -1;
    for (size_t i = FLayerHistoryMaps.size(); i-- > 0;)
        if (FLayerHistoryMaps[i] == FActiveMap) return static_cast<int32_t>(i);
    return -1;
}

void TMainForm::DropLayerHistory(TMapDoc* Map) {
    // Going backwards keeps the places still to be visited unchanged by the erasing.
    for (size_t i = FLayerHistoryMaps.size(); i-- > 0;)
        if (FLayerHistoryMaps[i] == Map) {
            FLayerHistoryMaps.erase(FLayerHistoryMaps.begin() + static_cast<std::ptrdiff_t>(i));
            FLayerHistoryHidden.erase(FLayerHistoryHidden.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

void TMainForm::WarnActiveLayerHidden() {
    if (!FActiveMap || !FActiveMap->Template) return;
    const TLayerDef* layer = FActiveMap->Template->LayerByNo(FActiveMap->ActiveLayer);
    if (layer && !layer->visible)
        ShowStatus("Az aktív réteg (\"" + layer->name + "\") rejtett: az új elemek nem fognak látszani.");
}

// Makes the selected row's layer the active one. Deselecting is ignored, so the map keeps its
// active layer when the selection is merely cleared.
void TMainForm::LvLayersSelectItem(QTreeWidgetItem* Item, bool Selected) {
    if (FFillingLists || !FActiveMap || !FActiveMap->Template || !Item || !Selected) return;
    const TLayerDef* layer = FActiveMap->Template->LayerByNo(LayerNoOfRow(Item));
    if (!layer) return;
    FActiveMap->ActiveLayer = layer->no;
    lblActiveLayer->setText(QString::fromStdString("Aktív réteg: " + layer->DisplayName()));
    SetStatusPanel(2, "Aktív réteg: " + layer->name);
    // After the event: the list may not be rebuilt under the selection it is reporting.
    if (AppSettings.LayerList.hideEmpty) QueueAsyncCall(this, [this] { RefreshLayerList(); });
    ScheduleActionUpdate();
}

void TMainForm::LvLayersItemChecked(QTreeWidgetItem* Item) {
    if (FFillingLists || !FActiveMap || !FActiveMap->Template || !Item) return;
    TLayerDef* layer = FActiveMap->Template->LayerByNo(LayerNoOfRow(Item));
    if (!layer) return;
    // Must be read before the flag changes, or PushLayerHistory would see no difference and record
    // no step.
    const std::vector<int32_t> previous = HiddenLayerNumbers();
    layer->visible = Item->checkState(0) == Qt::Checked;
    PushLayerHistory(previous);
    InvalidateMap();
}

// Gives locked layers the hint tone, but not on a selected row, which keeps the palette's own text
// colour.
void TMainForm::LvLayersCustomDrawItem(QTreeWidgetItem* Item, QStyleOptionViewItem& Option) {
    const TLayerDef* layer =
        FActiveMap && FActiveMap->Template ? FActiveMap->Template->LayerByNo(LayerNoOfRow(Item)) : nullptr;
    if (layer && layer->locked && !(Option.state & QStyle::State_Selected))
        Option.palette.setColor(QPalette::Text, ItemToneColour(ttHint, lvLayers));
}

void TMainForm::LvLayersDragOver(QObject* Source, bool& Accept) {
    QTreeWidgetItem* row = lvLayers->currentItem();
    Accept = Source == lvLayers && row && row->isSelected() && FActiveMap;
}

// Moves the dragged layer to the template place of the row it is dropped on, or to the last place
// when dropped below the rows.
void TMainForm::LvLayersDragDrop(QObject* Source, int32_t X, int32_t Y) {
    QTreeWidgetItem* row = lvLayers->currentItem();
    if (Source != lvLayers || !row || !row->isSelected() || !FActiveMap || !FActiveMap->Template) return;
    TTemplate& t = *FActiveMap->Template;
    const int32_t from = t.LayerIndexByNo(LayerNoOfRow(row));
    QTreeWidgetItem* target = lvLayers->itemAt(X, Y);
    // Template places, so with hidden empty layers the layer lands where the row dropped on is.
    const int32_t to =
        target ? t.LayerIndexByNo(LayerNoOfRow(target)) : static_cast<int32_t>(t.Layers.size()) - 1;
    if (from < 0 || to < 0 || from == to) return;
    // The target index is used unchanged after the erase. With layers A B C D, moving B (1) onto D
    // (3) gives A C D and then A C D B; moving D (3) onto B (1) gives A D B C. The index never
    // exceeds the shortened vector's size.
    auto moved = std::move(t.Layers[static_cast<size_t>(from)]);
    t.Layers.erase(t.Layers.begin() + from);
    t.Layers.insert(t.Layers.begin() + to, std::move(moved));
    FActiveMap->SetModified(true);
    RebuildLayerList();
    DocChanged(nullptr);
}

// The row under the pointer becomes current before the actions are updated, so their state is
// worked out for that row. itemAt expects viewport coordinates, hence the mapping.
void TMainForm::pmLayersPopup() {
    QTreeWidgetItem* row = lvLayers->itemAt(lvLayers->viewport()->mapFromGlobal(QCursor::pos()));
    if (row && !row->isSelected()) {
        lvLayers->setCurrentItem(row);
        row->setSelected(true);
    }
    UpdateAllActions();
}

// Reads both boxes whichever of them changed. The guard keeps boxes set by code during a fill from
// saving the settings.
void TMainForm::ChkLayerOptsChange(QObject*) {
    if (FFillingLists) return;
    AppSettings.LayerList.hideEmpty = chkHideEmptyLayers->isChecked();
    AppSettings.LayerList.counts = chkLayerCounts->isChecked();
    SaveSettingsOrTell();
    RebuildLayerList();
}

// Joins the bounds of all objects on the active layer, selected or not. A box that is still empty
// afterwards gives a status message and leaves the view alone.
void TMainForm::MiLayerZoom(QObject*) {
    TLayerDef* layer = RequireActiveLayer(FActiveMap);
    if (!layer) return;
    TBBox box;
    for (const auto& o : FActiveMap->Objects)
        if (o->Layer == layer->no) BoxExtendBox(box, FActiveMap->ObjectBounds(o.get()));
    if (BoxIsEmpty(box)) {
        ShowStatus("A(z) \"" + layer->name + "\" rétegen nincs elem.");
        return;
    }
    ZoomViewToBox(box);
}

void TMainForm::MiLayerLock(QObject*) {
    TLayerDef* layer = RequireActiveLayer(FActiveMap);
    if (!layer) return;
    layer->locked = !layer->locked;
    FActiveMap->SetModified(true);
    // Only locking needs this: objects that were selectable before may now lie on a locked layer.
    // The rebuild after it is what changes the lock in the row's icon.
    if (layer->locked) DeselectOnLockedLayers();
    RebuildLayerList();
    UpdateCaption();
    ShowStatus("A(z) \"" + layer->name +
               (layer->locked ? "\" réteg zárolva." : "\" réteg zárolása feloldva."));
}

// Leaves only the active layer visible. The whole switch is one history step, so MiLayerPrev
// brings the earlier set back at once.
void TMainForm::MiLayerSolo(QObject*) {
    TLayerDef* active = RequireActiveLayer(FActiveMap);
    if (!active) return;
    const std::vector<int32_t> previous = HiddenLayerNumbers();
    for (auto& l : FActiveMap->Template->Layers) l->visible = l.get() == active;
    PushLayerHistory(previous);
    RebuildLayerList();
    InvalidateMap();
}

void TMainForm::MiLayersShowAll(QObject*) {
    if (!FActiveMap || !FActiveMap->Template) return;
    const std::vector<int32_t> previous = HiddenLayerNumbers();
    for (auto& l : FActiveMap->Template->Layers) l->visible = true;
    PushLayerHistory(previous);
    RebuildLayerList();
    InvalidateMap();
}

// Hides the layers of the selected objects. Several objects on one layer just set the same flag
// again, and objects whose layer the template lacks are passed over.
void TMainForm::MiSelLayerOff(QObject*) {
    if (!FActiveMap || !FActiveMap->Template) return;
    const TMapObjArray selected = FActiveMap->SelectedObjects();
    if (selected.empty()) return;
    const std::vector<int32_t> previous = HiddenLayerNumbers();
    for (TMapObject* o : selected)
        if (TLayerDef* l = FActiveMap->Template->LayerByNo(o->Layer)) l->visible = false;
    PushLayerHistory(previous);
    // The selected objects now lie on hidden layers, so the selection is dropped before the views
    // are refreshed.
    FActiveMap->ClearSelection();
    SelectionChanged(nullptr);
    RebuildLayerList();
    InvalidateMap();
    WarnActiveLayerHidden();
}

void TMainForm::MiSelLayerIso(QObject*) {
    if (!FActiveMap || !FActiveMap->Template) return;
    const TMapObjArray selected = FActiveMap->SelectedObjects();
    if (selected.empty()) return;
    const std::vector<int32_t> previous = HiddenLayerNumbers();
    // Two passes are needed: hiding inside the second loop would undo layers shown for earlier
    // objects.
    for (auto& l : FActiveMap->Template->Layers) l->visible = false;
    for (TMapObject* o : selected)
        if (TLayerDef* l = FActiveMap->Template->LayerByNo(o->Layer)) l->visible = true;
    PushLayerHistory(previous);
    RebuildLayerList();
    InvalidateMap();
    WarnActiveLayerHidden();
}

// Takes back the active map's latest visibility step. The step is removed and nothing is pushed
// for it, so repeated calls walk further back and there is no way forward again.
void TMainForm::MiLayerPrev(QObject*) {
    const int32_t i = LastLayerHistoryIndex();
    if (i < 0 || !FActiveMap->Template) return;
    // A copy, because the entry is erased from the history below.
    const std::vector<int32_t> hidden = FLayerHistoryHidden[static_cast<size_t>(i)];
    const std::vector<int32_t> before = HiddenLayerNumbers();
    for (auto& l : FActiveMap->Template->Layers)
        l->visible = std::find(hidden.begin(), hidden.end(), l->no) == hidden.end();
    if (HiddenLayerNumbers() != before) FActiveMap->SetModified(true);
    FLayerHistoryMaps.erase(FLayerHistoryMaps.begin() + i);
    FLayerHistoryHidden.erase(FLayerHistoryHidden.begin() + i);
    // Restoring can hide layers again, so objects selected on them are deselected one by one; the
    // rest of the selection stays.
    for (const auto& o : FActiveMap->Objects)
        if (o->Selected)
            if (const TLayerDef* l = FActiveMap->Template->LayerByNo(o->Layer); l && !l->visible)
                o->SetSelected(false);
    SelectionChanged(nullptr);
    RebuildLayerList();
    InvalidateMap();
}

// The first selected object, in the map's object order, whose layer the template knows decides;
// objects with an unknown layer are skipped.
void TMainForm::MiSelLayerCurrent(QObject*) {
    if (!FActiveMap || !FActiveMap->Template) return;
    for (const auto& o : FActiveMap->Objects) {
        if (!o->Selected) continue;
        const TLayerDef* layer = FActiveMap->Template->LayerByNo(o->Layer);
        if (!layer) continue;
        FActiveMap->ActiveLayer = layer->no;
        RebuildLayerList();
        SetStatusPanel(2, "Aktív réteg: " + layer->name);
        return;
    }
}

void TMainForm::MiLayerRename(QObject*) {
    TLayerDef* layer = RequireActiveLayer(FActiveMap);
    if (!layer) return;
    std::string name = layer->name;
    if (!InputQuery(this, "Réteg átnevezése", "A(z) " + std::to_string(layer->no) + ". réteg új neve:", name))
        return;
    // Blanks around the name do not count, and an empty or unchanged name ends here, before the
    // map is marked as modified.
    name = Trim(name);
    if (name.empty() || name == layer->name) return;
    layer->name = name;
    FActiveMap->SetModified(true);
    RebuildLayerList();
    DocChanged(nullptr);
}

// MiLayers recognises this action as its sender and opens with the active layer preselected.
void TMainForm::MiLayerProps(QObject*) {
    if (RequireActiveLayer(FActiveMap)) MiLayers(Action("acLayerProps"));
}

void TMainForm::MiLayerTable(QObject*) {
    TLayerDef* layer = RequireActiveLayer(FActiveMap);
    if (!layer) return;
    const TTableDef* table = FActiveMap->Template->TableByName(layer->table);
    if (layer->table.empty() || !table) {
        MessageDlg(this, "A(z) \"" + layer->name + "\" rétegnek nincs adattáblája.", mtInformation, mbOK);
        return;
    }
    // Only a visible and unlocked layer has MiSelectLayer run before the grid opens; the same flag
    // is handed to the grid.
    const bool onlyLayer = layer->visible && !layer->locked;
    if (onlyLayer) MiSelectLayer(nullptr);
    ShowTableGrid(
        FActiveMap, [this](TMapDoc* m, TMapObject* o) { LocateObject(m, o); },
        [this](QObject* sender) { DocChanged(sender); },
        [this](TMapDoc* m, const TIdArray& ids) { SelectObjects(m, ids); },
        [this](TMapDoc* m, const TIdArray& ids) { ZoomToObjects(m, ids); }, table->id, onlyLayer);
}

// Settles format and file name together; kind is 1 for GeoPackage, 0 for shape. A known extension
// beats the filter: "a.shp" with filter 1 stays shape, and "a.GPKG" with filter 0 becomes "a.gpkg"
// with kind 1. Other extensions follow the filter, so "a.dat" with filter 1 gives "a.gpkg".
std::string ShapeExportTarget(const std::string& file, int32_t filterIndex, int32_t& kind) {
    std::filesystem::path path(file);
    const std::string ext = LowerAscii(path.extension().string());
    kind = (filterIndex == 1 && ext != ".shp") || ext == ".gpkg" ? 1 : 0;
    path.replace_extension(kind == 1 ? ".gpkg" : ".shp");
    return path.string();
}

void TMainForm::MiLayerExport(QObject*) {
    TLayerDef* layer = RequireActiveLayer(FActiveMap);
    if (!layer) return;
    QFileDialog dialog(this, QString::fromStdString("A(z) \"" + layer->name + "\" réteg exportja"));
    dialog.setObjectName("dlgLayerExport");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({"Esri Shape: <név>_<réteg>.shp (*.shp)", "GeoPackage (*.gpkg)"});
    dialog.setDefaultSuffix("shp");
    dialog.setDirectory(QString::fromStdString(DocumentFolder(FActiveMap)));
    dialog.selectFile(QString::fromStdString(FileNameFromTitle(FActiveMap->Name, ".shp")));
    if (ExecModal(dialog) != mrOK || dialog.selectedFiles().isEmpty()) return;
    int32_t kind = 0;
    const std::string path =
        ShapeExportTarget(dialog.selectedFiles().first().toStdString(),
                          dialog.nameFilters().indexOf(dialog.selectedNameFilter()), kind);
    ExportShapeFiles(FActiveMap, path, kind, layer->no, false);
}

// Layers 1 and 12 give "1,12,"; without the commas they would look like 11 and 2. The order counts
// too, so moving a layer changes the key.
std::string TMainForm::LayerNumbersKey(const TMapDoc* map) const {
    std::string key;
    if (map && map->Template)
        for (const auto& l : map->Template->Layers) key += std::to_string(l->no) + ",";
    return key;
}

void TMainForm::MiLayers(QObject* Sender) {
    if (!RequireActiveMap()) return;
    TMapDoc* map = FActiveMap;
    const int32_t preselect = Sender && Sender == Action("acLayerProps") ? map->ActiveLayer : -1;
    // Taken before the dialog can change anything, as the state afterChange compares with.
    FLayerNumbersKey = LayerNumbersKey(map);
    // A new or removed layer makes the remembered hidden-layer states meaningless; colours do not.
    auto afterChange = [this, map](bool remember) {
        const std::string key = LayerNumbersKey(map);
        if (key != FLayerNumbersKey) {
            DropLayerHistory(map);
            // After an apply the dialog stays in use, so the next change must be measured against
            // the new set; otherwise the history would be dropped again for a difference already
            // handled.
            if (remember) FLayerNumbersKey = key;
        }
        DeselectOnLockedLayers();
        map->MigratePointCodeAttrs();
        map->SetModified(true);
        RebuildLayerList();
        DocChanged(this);
    };
    const bool ok = ShowLayersDialog(
        map, false,
        [this, afterChange](QObject*) {
            afterChange(true);
            if (FMapControl) FMapControl->repaint();
        },
        preselect);
    // The active map is checked again after the dialog, since afterChange refreshes the lists and
    // the selection of the active map.
    if (ok && FActiveMap == map) afterChange(false);
}
