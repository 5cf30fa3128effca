// TMainForm: the open maps and the active map, the maps list, the window caption with the menus it
// shows, the status bar, the side panels and the active-map guards.
#include "app/fMain.h"
#include "app/fMainOpening.h"

#include "app/fTransform.h"
#include "data/uViewStore.h"
#include "model/uPrintArea.h"
#include "model/uTemplateText.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>

namespace {
// File name without folder and last extension: "munka/terv.dat" gives "terv".
std::string ProjectName(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

// Used by the full refresh and by the single-row update, so both compare a row with the same text.
// A modified map named Terv reads "Terv *".
std::string MapRowCaption(const TMapDoc& map) {
    return map.Name + (map.Modified ? " *" : "");
}

// Clears the flag on every way out, also when refilling the list fails.
struct TFillingGuard {
    bool& Flag;
    explicit TFillingGuard(bool& f) : Flag(f) { Flag = true; }
    ~TFillingGuard() { Flag = false; }
};

// The map's row, when the list has one, with the caption it shows now.
void ShowRowCaption(QTreeWidget* list, TMapDoc* map, bool& filling) {
    if (!list) return;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        // The stored pointer is only compared, not followed.
        if (row->data(0, Qt::UserRole).value<void*>() != map) continue;
        const QString caption = QString::fromStdString(MapRowCaption(*map));
        if (row->text(0) == caption) return;
        // A caption is no tick of the row's box.
        const bool was = filling;
        filling = true;
        row->setText(0, caption);
        filling = was;
        return;
    }
}

// A hidden menu of the bar keeps no Alt letter: the bar still takes the letter of a hidden menu, and
// where a shown one has the same letter it hands every other press of it to the hidden one.
void SetMenuVisible(QMenu* menu, bool visible) {
    if (!menu) return;
    QAction* item = menu->menuAction();
    // The full caption with its & comes from the property, because the title loses it while the
    // menu is hidden. "&Nézet" becomes "Nézet" when hidden and gets its letter back when shown.
    // Without the property the title is left alone.
    const QString caption = item->property("caption").toString();
    const QString title = visible ? caption : QString(caption).remove('&');
    if (!caption.isEmpty() && menu->title() != title) menu->setTitle(title);
    if (item->isVisible() != visible) item->setVisible(visible);
}

} // namespace

// A null map changes nothing: AdoptMap returns null and the active map stays.
void TMainForm::RegisterOpenedMap(std::unique_ptr<TMapDoc> map) {
    if (TMapDoc* doc = AdoptMap(std::move(map))) SetActiveMap(doc);
}

// Takes ownership and wires the document to the window without making it active. The returned
// pointer stays valid when FMaps grows, since the vector moves the unique_ptrs and not the
// documents.
TMapDoc* TMainForm::AdoptMap(std::unique_ptr<TMapDoc> map) {
    if (!map) return nullptr;
    ApplyViewRenames(map.get());
    map->Project = &FMaps;
    // Taken before the move, after which map is null. The callbacks hold this raw pointer, so it
    // must not be used once the document is gone.
    TMapDoc* doc = map.get();
    // Only the active map's steps are what Undo and Redo offer.
    doc->OnUndoChanged = [this, doc] {
        if (doc == FActiveMap) UpdateUndoActions();
    };
    // The unsaved mark follows the flag whoever changes it, a tool's cancel too: in the title and
    // in the map's row of the list.
    doc->OnModifiedChanged = [this, doc] {
        if (doc == FActiveMap) UpdateWindowTitle();
        ShowRowCaption(lvMaps, doc, FFillingLists);
    };
    FMaps.push_back(std::move(map));
    return doc;
}

// Cuts the callbacks AdoptMap set, so that the document can no longer call into the window. It
// neither removes the map from FMaps nor deletes it.
void TMainForm::ReleaseMap(TMapDoc* map) {
    if (!map) return;
    map->OnUndoChanged = nullptr;
    map->OnModifiedChanged = nullptr;
}

// Compares addresses only, so it can be asked about a pointer whose map may already be closed;
// null gives false.
bool TMainForm::IsMapOpen(const TMapDoc* map) const {
    return map && std::any_of(FMaps.begin(), FMaps.end(), [map](const auto& m) { return m.get() == map; });
}

void TMainForm::ApplyViewRenames(TMapDoc* map) {
    if (!map) return;
    // An empty view name stays empty and is not resolved.
    for (auto& area : map->PrintAreas)
        if (area && !area->View.empty()) area->View = ResolveViewName(map->Template.get(), area->View);
}

// The single way these methods change the active map; null leaves none active. The old map's
// selection is cleared while FActiveMap still points to it, so that map must still exist here.
// FActiveMap is set before the refreshes, as they read it and not the parameter.
void TMainForm::SetActiveMap(TMapDoc* map) {
    if (FActiveMap) FActiveMap->ClearSelection();
    FActiveMap = map;
    ApplyMapScale(map);
    // Activating a map also shows it. This precedes RefreshMapList, which copies the flag into the
    // row's check box.
    if (map) map->Visible = true;
    FTools->CancelOperation();
    if (FLineIxForm) FLineIxForm->close();
    OpeningFollowsMap(*this, map);
    PrintWindowFollowsMap(map);
    PassSnapMapsToTools();
    RefreshMapList();
    RebuildLayerList();
    ScheduleProperties();
    UpdateCaption();
    InvalidateMap();
    ScheduleActionUpdate();
}

void TMainForm::ApplyMapScale(TMapDoc* map) {
    if (!map) return;
    const double scale = map->Template ? map->Template->mapScale : 0;
    // A template scale of 0 or less, or no template, makes the viewport derive its scale; the
    // stored Scale is then left as it was.
    FViewport->DerivedScale = scale <= 0;
    if (scale > 0) FViewport->Scale = scale;
}

// Returns how many maps changed. Maps without a template or already at this scale are neither
// counted nor marked as modified; a scale below 1 changes nothing. The viewport is not touched
// here.
int32_t TMainForm::SetScaleOfAllMaps(double scale) {
    if (scale < 1) return 0;
    int32_t changed = 0;
    for (auto& m : FMaps) {
        if (!m->Template || m->Template->mapScale == scale) continue;
        m->Template->mapScale = scale;
        m->SetModified(true);
        ++changed;
    }
    return changed;
}

void TMainForm::PassSnapMapsToTools() {
    FTools->ActiveMap = FActiveMap;
    // The list holds raw pointers into FMaps and is built anew on each call, so a call is needed
    // after maps are opened, closed, shown or hidden, and before a removed one is destroyed. The
    // active map is passed separately and left out here.
    FTools->OtherMaps.clear();
    for (auto& m : FMaps)
        if (m->Visible && m.get() != FActiveMap) FTools->OtherMaps.push_back(m.get());
    FTools->CheckInputMap();
}

// Updates rows in place when they show the same maps in the same order, and otherwise fills the
// list anew. The in-place path writes only what differs, so an unchanged list keeps its selection
// and is not repainted.
void TMainForm::RefreshMapList() {
    ++FMapListRefreshes;
    // 1
    if (FTransformForm) FTransformForm->RefreshMapsAndNotes();
    TFillingGuard filling(FFillingLists);
    const int n = static_cast<int>(FMaps.size());
    bool same = lvMaps->topLevelItemCount() == n;
    for (int i = 0; same && i < n; ++i)
        same = lvMaps->topLevelItem(i)->data(0, Qt::UserRole).value<void*>() == FMaps[i].get();
    if (same) {
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem* row = lvMaps->topLevelItem(i);
            TMapDoc* m = FMaps[i].get();
            const QString caption = QString::fromStdString(MapRowCaption(*m));
            if (row->text(0) != caption) row->setText(0, caption);
            // The second user role holds 1 for the active map and 0 for the others.
            const int image = m == FActiveMap ? 1 : 0;
            if (row->data(0, Qt::UserRole + 1).toInt() != image) {
                row->setData(0, Qt::UserRole + 1, image);
                lvMaps->viewport()->update();
            }
            const Qt::CheckState check = m->Visible ? Qt::Checked : Qt::Unchecked;
            if (row->checkState(0) != check) row->setCheckState(0, check);
        }
    } else {
        // The selected row need not be the active map's, so the selection is carried over a refill
        // by its document pointer. If that map is gone no row matches and none is selected; with
        // no selection the active map's row is taken.
        TMapDoc* keep = FActiveMap;
        if (QTreeWidgetItem* sel = lvMaps->currentItem())
            if (sel->isSelected()) keep = static_cast<TMapDoc*>(sel->data(0, Qt::UserRole).value<void*>());
        lvMaps->setUpdatesEnabled(false);
        struct TUpdates {
            QTreeWidget* L;
            ~TUpdates() { L->setUpdatesEnabled(true); }
        } updates{lvMaps};
        lvMaps->clear();
        QTreeWidgetItem* keepRow = nullptr;
        for (auto& m : FMaps) {
            auto* row = new QTreeWidgetItem(lvMaps);
            row->setText(0, QString::fromStdString(MapRowCaption(*m)));
            row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(m.get())));
            row->setData(0, Qt::UserRole + 1, m.get() == FActiveMap ? 1 : 0);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(0, m->Visible ? Qt::Checked : Qt::Unchecked);
            if (m.get() == keep) keepRow = row;
        }
        SizeMapListColumn(lvMaps);
        if (keepRow) {
            lvMaps->setCurrentItem(keepRow);
            SelectListItem(keepRow);
        }
    }
    btnMapUp->setEnabled(n > 1);
    btnMapDown->setEnabled(n > 1);
    // One map without a project file gives false; a second map, or a project file with at least
    // one map, gives true.
    const bool projectSave = n > 1 || (!FProjectFile.empty() && n > 0);
    if (!ActionsFrozen()) {
        if (QAction* a = Action("acProjectSave")) a->setEnabled(projectSave);
        if (QAction* a = Action("acProjectSaveAs")) a->setEnabled(projectSave);
    }
    const QString caption = QString::fromStdString(
        FProjectFile.empty() ? std::string("Térképek") : "Térképek – projekt: " + ProjectName(FProjectFile));
    if (gbMaps->title() != caption) gbMaps->setTitle(caption);
}

void TMainForm::SizeMapListColumn(QTreeWidget* list) {
    const int w = list->viewport()->width();
    // The last column is 2 pixels narrower than the viewport but at least 40: a width of 200 gives
    // 198, while 42 and anything below give 40.
    const int want = w <= 41 ? 40 : w - 2;
    const int last = list->columnCount() - 1;
    if (list->columnWidth(last) != want) list->setColumnWidth(last, want);
}

void SelectListItem(QTreeWidgetItem* item) {
    if (item) item->setSelected(true);
}

bool AcceptAnyObject(TMapObject*) {
    return true;
}

bool AcceptAnyItem(QTreeWidgetItem*) {
    return true;
}

// Builds the title in a fixed order: map name, file in brackets, the star for unsaved changes,
// project, change type. Without an active map only the program's name is left, even with a project
// open.
void TMainForm::UpdateWindowTitle() {
    TMapDoc* m = FActiveMap;
    std::string caption = "VELM";
    if (m) {
        std::string text = m->Name;
        if (!m->FileName.empty()) text += " (" + m->FileName + ")";
        if (m->Modified) text += " *";
        caption = "VELM – " + text;
        if (!FProjectFile.empty()) caption += " – projekt: " + ProjectName(FProjectFile);
        const std::string change = Trim(m->Meta.Value("changeType"));
        if (m->Template && !change.empty())
            for (const auto& ct : m->Template->ChangeTypes)
                if (SameTextUnicode(ct->id, change)) {
                    caption += " – " + ct->name;
                    break;
                }
    }
    const QString title = QString::fromStdString(caption);
    if (windowTitle() != title) setWindowTitle(title);
}

// Brings the title, menus, actions and toolbar in line with the active map's template. Without a
// map or template both profile tests are false, so everything tied to them is hidden.
void TMainForm::UpdateCaption() {
    ++FCaptionRefreshes;
    TMapDoc* m = FActiveMap;
    UpdateWindowTitle();

    const bool condo = m && m->Template && SameTextAscii(m->Template->profile, "tarsashaz");
    const bool eing = m && m->Template && IsEingProfile(m->Template->exportFormat);
    SetMenuVisible(mnuCondo, condo);
    SetMenuVisible(mnuSurface, m != nullptr);
    SetMenuVisible(mnuRaster, true);
    SetMenuVisible(mnuEing, eing);
    SetMenuVisible(mnuSketch, eing);
    SetMenuVisible(mnuArea, eing);
    for (QAction* a : FActions) {
        // Actions of other categories keep their visibility in this loop; the named lists further
        // down handle single actions.
        const QString cat = a->property("category").toString();
        if (cat == "Társasház") {
            if (a->isVisible() != condo) a->setVisible(condo);
        } else if (cat == "E-ING" || cat == "Vázrajz" || cat == "Terület") {
            if (a->isVisible() != eing) a->setVisible(eing);
        }
    }
    SetMenuVisible(mnuVezjog, eing);
    for (const char* n : {"acDatChange", "acCadastre", "acVezjogSplit", "acVezjogAreaReport",
                          "acVezjogOwners", "acVezjogTkcs", "acAdminBoundary"})
        if (QAction* a = Action(n)) a->setVisible(eing);
    // The separator above the administrative-boundary item goes with it.
    if (mnuArea) {
        const QList<QAction*> items = mnuArea->actions();
        // Starts at 1 because each step looks at the item before it.
        for (int i = 1; i < items.size(); ++i)
            if (items[i]->objectName() == "mnuAdminBoundary" && items[i - 1]->isSeparator())
                items[i - 1]->setVisible(eing);
    }
    for (const char* n : {"acForms", "acWebMapPick", "acToolWebMapShift"})
        if (QAction* a = Action(n)) a->setVisible(true);
    // Comes after the visibility changes, and lays the toolbar out again only the first time or
    // when its signature differs.
    if (!FToolbarLayoutDone || ToolbarLayoutSignature() != FToolbarSignature) ApplyToolbarLayout();
    InstallThemedCheckBoxes();

    UpdateUndoActions();
}

// Runs the two actions through the general update handler, so a change of the undo steps does not
// need an update of all actions.
void TMainForm::UpdateUndoActions() {
    bool handled = false;
    for (const char* name : {"acUndo", "acRedo"}) alMainUpdate(Action(name), handled);
}

// Guard for commands: it tells the user itself, so callers just return on false. It checks for a
// map only, not for a template.
bool TMainForm::RequireActiveMap() {
    if (FActiveMap) return true;
    MessageDlg(this, "Nincs aktív térkép. Hozzon létre vagy nyisson meg egyet.", mtInformation, mbOK);
    return false;
}

// The dirty flag must be set as well as asking for a repaint. update() only schedules the
// painting, so several calls in a row can end in one.
void TMainForm::InvalidateMap() {
    FMapImageDirty = true;
    if (FMapControl) FMapControl->update();
}

// Applies the stored settings to panels, splitters, actions and tooltips. The splitters stay
// visible even when their panel is hidden, since a click on them is the way to bring it back.
void TMainForm::ApplyPanelVisibility() {
    const bool leftHidden = AppSettings.Panels.leftHidden;
    const bool rightHidden = AppSettings.Panels.rightHidden;
    // The layout keeps the order dock, panel, splitter, so only visibility changes here.
    pnlLeft->setVisible(!leftHidden);
    pnlRight->setVisible(!rightHidden);
    for (TSplitter* s : {splLeft, splRight}) {
        s->setVisible(true);
        s->OnArrowClick = [this](QObject* sender) { SplitterToggle(sender); };
        s->Collapsed = s == splLeft ? leftHidden : rightHidden;
        s->update();
    }
    if (QAction* a = Action("acLeftPanel")) a->setChecked(!leftHidden);
    if (QAction* a = Action("acRightPanel")) a->setChecked(!rightHidden);
    splLeft->setToolTip(leftHidden
                            ? "Kattintás: a bal oldali panel (térképek, rétegek) megjelenítése"
                            : "Húzás: méretezés; a nyíl: a bal oldali panel (térképek, rétegek) elrejtése");
    splRight->setToolTip(rightHidden
                             ? "Kattintás: a jobb oldali panel (attribútumok) megjelenítése"
                             : "Húzás: méretezés; a nyíl: a jobb oldali panel (attribútumok) elrejtése");
}

// The setting is changed first, as ApplyPanelVisibility reads it from there and takes no
// parameter.
void TMainForm::MiToggleLeftPanel(QObject*) {
    AppSettings.Panels.leftHidden = !AppSettings.Panels.leftHidden;
    ApplyPanelVisibility();
    SaveSettingsOrTell();
}

void TMainForm::MiToggleRightPanel(QObject*) {
    AppSettings.Panels.rightHidden = !AppSettings.Panels.rightHidden;
    ApplyPanelVisibility();
    SaveSettingsOrTell();
}

// Goes through the action instead of changing the setting directly, so the arrow and the menu
// command take the same way. Any sender other than the left splitter counts as the right one.
void TMainForm::SplitterToggle(QObject* Sender) {
    Action(Sender == splLeft ? "acLeftPanel" : "acRightPanel")->trigger();
}

void TMainForm::SbStatusResize(QObject*) {
    // The status bar's layout gives panel 3 the width the other four leave; a fixed width here would
    // also fix the window's least width.
    if (FStatusPanels[3]->minimumWidth() != 50) FStatusPanels[3]->setMinimumWidth(50);
}

// Valid panels are 0 to 4; any other index is ignored here and gives an empty text or a width of 0
// in the two readers below.
void TMainForm::SetStatusPanel(int index, const std::string& text) {
    if (index >= 0 && index < 5) FStatusPanels[index]->setText(QString::fromStdString(text));
}

std::string TMainForm::StatusPanelText(int index) const {
    return index >= 0 && index < 5 ? FStatusPanels[index]->text().toStdString() : std::string();
}

int TMainForm::StatusPanelWidth(int index) const {
    return index >= 0 && index < 5 ? FStatusPanels[index]->width() : 0;
}
