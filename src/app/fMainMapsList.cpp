// TMainForm: the maps list's events and the commands of its context menu. The list's rows come
// from RefreshMapList; the order of FMaps is the drawing order (the top row drawn on top).
#include "app/fMain.h"

#include "app/uIconPainter.h"
#include "model/uText.h"
#include "ui/uDialogs.h"

#include <QCursor>
#include <QDesktopServices>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QUrl>

#include <filesystem>

namespace {
// The row holds its map as a raw pointer in the user data of column 0. A null row or a row without
// that data gives nullptr, so callers need to test just the result. The cast from void* is
// unchecked, so whatever fills the rows must store a TMapDoc*.
TMapDoc* MapOfRow(QTreeWidgetItem* row) {
    return row ? static_cast<TMapDoc*>(row->data(0, Qt::UserRole).value<void*>()) : nullptr;
}
} // namespace

// A current row that is not selected counts as no selection and gives -1. MoveMap uses this number
// as an index into FMaps, so the list rows and FMaps must keep the same order.
int32_t TMainForm::SelectedMapRow() const {
    QTreeWidgetItem* row = lvMaps->currentItem();
    if (!row || !row->isSelected()) return -1;
    return lvMaps->indexOfTopLevelItem(row);
}

void TMainForm::LvMapsDblClick(QObject*) {
    if (FFillingLists) return;
    const int32_t row = SelectedMapRow();
    if (row < 0) return;
    TMapDoc* map = MapOfRow(lvMaps->topLevelItem(row));
    // Double-clicking the map that is already active does nothing.
    if (map && map != FActiveMap) SetActiveMap(map);
}

void TMainForm::LvMapsItemChecked(QTreeWidgetItem* Item) {
    if (FFillingLists) return;
    TMapDoc* map = MapOfRow(Item);
    if (!map) return;
    const bool checked = Item->checkState(0) == Qt::Checked;
    // Unticking the active map gives checked = false but Visible = true. That mismatch is what the
    // next test looks for; for another map the two values are equal and the tick stays as the user
    // set it.
    map->Visible = checked || map == FActiveMap;
    if (checked != map->Visible) {
        // The active map is always drawn: its tick comes back.
        FFillingLists = true;
        // The flag is up around this call so that, should the change lead back into this handler,
        // it returns at its first line.
        Item->setCheckState(0, Qt::Checked);
        FFillingLists = false;
    }
    PassSnapMapsToTools();
    InvalidateMap();
}

void TMainForm::LvMapsCustomDrawItem(QTreeWidgetItem* Item, QStyleOptionViewItem& Option) {
    TMapDoc* map = MapOfRow(Item);
    if (map && map == FActiveMap) Option.font.setBold(true);
    if (ilMaps) {
        Option.icon = ilMaps->Icon(map && map == FActiveMap ? 1 : 0);
        // The style draws a decoration when this feature flag is set, and the base delegate sets
        // it just for items with an icon of their own. Setting the icon alone would not be enough.
        Option.features |= QStyleOptionViewItem::HasDecoration;
        Option.decorationSize = QSize(ilMaps->Width, ilMaps->Height);
    }
}

void TMainForm::pmMapsPopup() {
    // The menu's aboutToShow signal carries no position, so the row is found from the mouse;
    // itemAt expects viewport coordinates, hence the mapping.
    QTreeWidgetItem* row = lvMaps->itemAt(lvMaps->viewport()->mapFromGlobal(QCursor::pos()));
    if (row && !row->isSelected()) {
        lvMaps->setCurrentItem(row);
        row->setSelected(true);
    }
    // The menu's commands work on FActiveMap, so the row under the mouse is made active first.
    // Below the last row there is no item, and the active map stays.
    if (TMapDoc* map = MapOfRow(row); map && map != FActiveMap) SetActiveMap(map);
    // Runs after the activation, so the actions are updated for the new active map.
    UpdateAllActions();
}

void TMainForm::LvMapsDragOver(QObject* Source, bool& Accept) {
    Accept = Source == lvMaps && SelectedMapRow() >= 0;
}

void TMainForm::LvMapsDragDrop(QObject* Source, int32_t X, int32_t Y) {
    if (Source != lvMaps) return;
    const int32_t from = SelectedMapRow();
    if (from < 0) return;
    QTreeWidgetItem* target = lvMaps->itemAt(X, Y);
    // A drop below the last row means the end of the list. With four maps that is index 3.
    const int32_t to = target ? lvMaps->indexOfTopLevelItem(target) : static_cast<int32_t>(FMaps.size()) - 1;
    if (from != to) MoveMap(from, to);
}

// The target is the index the map has after the move, so it needs no correction for the erased
// element. In A B C D, moving 0 to 2 gives B C D and then B C A D; moving 3 to 1 gives A B C and
// then A D B C.
void TMainForm::MoveMap(int32_t from, int32_t to) {
    const auto n = static_cast<int32_t>(FMaps.size());
    if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
    auto moved = std::move(FMaps[static_cast<size_t>(from)]);
    FMaps.erase(FMaps.begin() + from);
    FMaps.insert(FMaps.begin() + to, std::move(moved));
    RefreshMapList();
    InvalidateMap();
}

void TMainForm::btnMapUpClick(QObject*) {
    const int32_t i = SelectedMapRow();
    // Rules out both the top row (0) and no selection (-1).
    if (i > 0) MoveMap(i, i - 1);
}

void TMainForm::btnMapDownClick(QObject*) {
    const int32_t i = SelectedMapRow();
    if (i >= 0 && i < static_cast<int32_t>(FMaps.size()) - 1) MoveMap(i, i + 1);
}

// Moves the active map, whatever row is selected. The search starts at 1 because the top map has
// nowhere to go, and it returns straight after the move since the indices are then out of date.
void TMainForm::MiMapUp(QObject*) {
    for (size_t i = 1; i < FMaps.size(); ++i)
        if (FMaps[i].get() == FActiveMap)
            return MoveMap(static_cast<int32_t>(i), static_cast<int32_t>(i) - 1);
}

void TMainForm::MiMapDown(QObject*) {
    // Written as i + 1 < size because size() - 1 is unsigned and would wrap to a huge number on an
    // empty list. The last map is left out, as it cannot go lower.
    for (size_t i = 0; i + 1 < FMaps.size(); ++i)
        if (FMaps[i].get() == FActiveMap)
            return MoveMap(static_cast<int32_t>(i), static_cast<int32_t>(i) + 1);
}

void TMainForm::ZoomViewToBox(TBBox box) {
    // The viewport takes over the control's present size first, so that the zoom is fitted to the
    // window as it is now.
    FViewport->ClientWidth = FMapControl->width();
    FViewport->ClientHeight = FMapControl->height();
    // A single point or a short line would zoom into nothing.
    if (box.MaxX - box.MinX < 20 && box.MaxY - box.MinY < 20) box = BoxInflate(box, 20);
    FViewport->ZoomToRect(box, 20);
    ShowScalePanel();
    InvalidateMap();
}

void TMainForm::MiMapZoom(QObject*) {
    if (!RequireActiveMap()) return;
    const TBBox box = FActiveMap->DocumentBounds();
    // A map without objects has no box to zoom to, so the view stays where it was.
    if (BoxIsEmpty(box)) {
        ShowStatus("A(z) \"" + FActiveMap->Name + "\" térképen nincs elem.");
        return;
    }
    ZoomViewToBox(box);
}

void TMainForm::MiMapSolo(QObject*) {
    if (!RequireActiveMap()) return;
    // One pass both hides the others and makes sure the active map is shown.
    for (auto& m : FMaps) m->Visible = m.get() == FActiveMap;
    RefreshMapList();
    PassSnapMapsToTools();
    InvalidateMap();
}

void TMainForm::MiMapsShowAll(QObject*) {
    for (auto& m : FMaps) m->Visible = true;
    RefreshMapList();
    PassSnapMapsToTools();
    InvalidateMap();
}

void TMainForm::MiMapRename(QObject*) {
    if (!RequireActiveMap()) return;
    std::string name = FActiveMap->Name;
    if (!InputQuery(this, "Térkép átnevezése", "A térkép új neve:", name)) return;
    // Trimmed before the test, so a name of spaces counts as empty. An empty or unchanged name
    // leaves the map unmodified.
    name = Trim(name);
    if (name.empty() || name == FActiveMap->Name) return;
    FActiveMap->Name = name;
    FActiveMap->SetModified(true);
    RefreshMapList();
    UpdateCaption();
    DocChanged(nullptr);
}

void TMainForm::MiMapFolder(QObject*) {
    if (!RequireActiveMap()) return;
    if (FActiveMap->FileName.empty()) {
        MessageDlg(this, "A térkép még nincs fájlba mentve.", mtInformation, mbOK);
        return;
    }
    // A bare relative name has an empty parent_path, so the path is made absolute before its
    // folder is taken.
    const std::filesystem::path folder =
        std::filesystem::path(AbsoluteFilePath(FActiveMap->FileName)).parent_path();
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}
