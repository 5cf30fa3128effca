// TMainForm: the "Raszter" commands (adding, clipping, ordering and finding raster images), the
// report of missing image files after a map opened, and the raster cache's repaint.
#include "app/fMain.h"
#include "model/uErrors.h"

#include "app/uVelmApp.h"
#include "model/uFiles.h"
#include "raster/uRasterCache.h"
#include "raster/uRasterOps.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

#include <fmt/printf.h>

namespace {
// Shown from two places: before the menu is built, and when the clipping itself finds no polygon.
const char* const NoClipPolygon = "Kivágás: jelöljön ki egy poligont vagy zárt vonalláncot.";
// The property that marks a clip-menu entry of one run, holding its raster's id.
const char* const ClipEntryRaster = "rasterId";

// A file name shown literally in a menu: "&" would underline the next letter.
QString MenuCaption(std::string_view text) {
    // The length is passed along because a string_view need not end in a null character. "A&B.tif"
    // becomes "A&&B.tif", which the menu shows as "A&B.tif".
    return QString::fromUtf8(text.data(), qsizetype(text.size())).replace('&', QStringLiteral("&&"));
}

} // namespace

void TMainForm::WireRasterActions() {
    // The cache outlives every window: a closed window is simply no longer told.
    QPointer<TMainForm> self(this);
    // The assignment replaces the handler set before, so the window wired last is the one that is
    // told.
    RasterCache().OnImageLoaded = [self](TRasterCache&) {
        if (self) self->RasterCacheChanged();
    };
    ConnectHandlers({
        {"acRasterAdd", &TMainForm::ActRasterAddExecute},
        {"acRasterClip", &TMainForm::ActRasterClipExecute},
        {"acRasterClipClear", &TMainForm::ActRasterClipClearExecute},
        {"acRasterFront", &TMainForm::ActRasterFrontExecute},
        {"acRasterBack", &TMainForm::ActRasterBackExecute},
        {"acRasterRelocate", &TMainForm::ActRasterRelocateExecute},
    });
    // The entry for all images is a fixed part of the menu and is connected once here. The entries
    // for single images are made and connected anew at each run of the clip command.
    if (QAction* all = pmRasterClip ? pmRasterClip->findChild<QAction*>("miRasterClipAll") : nullptr)
        connect(all, &QAction::triggered, this, Guarded(this, [this] { MiRasterClipAllClick(this); }));
}

// A loaded image changes only what is drawn, so the map is repainted but not marked as modified.
void TMainForm::RasterCacheChanged() {
    InvalidateMap();
}

// ---- adding an image

std::string TMainForm::AskRasterFile(const std::string& current) {
    TFileDialogRequest request;
    request.Name = "dlgRasterOpen";
    request.Title = "Raszterkép";
    request.Filter = "Raszterképek (*.tif;*.tiff;*.jpg;*.jpeg;*.png)|*.tif;*.tiff;*.jpg;*.jpeg;*.png|"
                     "Minden fájl (*.*)|*.*";
    request.File = current;
    const std::vector<std::string> files = AskFileNames(request);
    // An empty string means that no file was chosen; callers test for it.
    return files.empty() ? std::string() : files.front();
}

void TMainForm::ActRasterAddExecute(QObject*) {
    if (!FActiveMap) return;
    const std::string file = AskRasterFile("");
    if (!file.empty()) AddRasterImage(file);
}

// Creates the image object, adds it to the active map and makes it the selection. The file is read
// before the undo step is pushed, so a file that fails leaves the map and its undo list as they
// were. Returns null in that case and when no map is active; otherwise the pointer belongs to the
// map.
TRasterEnt* TMainForm::AddRasterImage(const std::string& FileName) {
    TMapDoc* map = FActiveMap;
    if (!map) return nullptr;
    std::unique_ptr<TMapObject> obj = CreateByKind(okRaster);
    auto& ent = static_cast<TRasterEnt&>(*obj);
    ent.Layer = map->ActiveLayer;
    // The visible area is handed over for images without a georeference, which are placed in the
    // middle of the view.
    const TBBox view = FViewport->VisibleRect();
    const double rect[4] = {view.MinX, view.MinY, view.MaxX, view.MaxY};
    bool georeferenced = false;
    try {
        georeferenced = InitRasterEntFromFile(ent, FileName, rect);
    } catch (const std::exception& e) {
        MessageDlg(this, ExceptionText(e), mtWarning, mbOK);
        return nullptr;
    }
    // Has to come before AddObject, so that the undo step holds the state without the new image.
    map->PushUndo("Raszterkép", false);
    auto* added = static_cast<TRasterEnt*>(map->AddObject(std::move(obj)));
    map->AfterObjectChanged(added, true);
    // The old selection is dropped first, so the property panel shows the new image alone, with
    // its position rows.
    map->ClearSelection();
    added->SetSelected(true);
    DocChangedByTools();
    InvalidateMap();
    // Not a failure: the image has been added already, and the message only tells where it went.
    if (!georeferenced)
        ShowStatus("A képnek nincs georeferenciája: a nézet közepére került, a helyzete az attribútumpanelen "
                   "állítható.");
    return added;
}

// ---- clipping

void TMainForm::ActRasterClipExecute(QObject*) {
    if (!FActiveMap) return;
    FRasterClipMenuShown = false;
    bool hasPolygon = false;
    // hasPolygon is reported separately because an empty result can also mean that a polygon is
    // selected but no image lies under it. That case goes on to ClipRastersBySelection, which has
    // its own message.
    std::vector<TRasterEnt*> candidates = ClipCandidates(*FActiveMap, &hasPolygon);
    if (!hasPolygon) {
        ShowStatus(NoClipPolygon);
        return;
    }
    // The selected images, when there are any, are the ones the user means.
    if (std::vector<TRasterEnt*> selected = SelectedRasters(*FActiveMap); !selected.empty())
        candidates = std::move(selected);
    // The map's serial and the object ids are kept, not pointers: the menu is answered later, when
    // the objects may be gone.
    FRasterClipMap = FActiveMap->Serial;
    FRasterClipIds.clear();
    for (const TRasterEnt* r : candidates) FRasterClipIds.push_back(r->Id);
    // With one image there is nothing to choose, so it is clipped without a menu.
    if (candidates.size() <= 1) {
        ClipRastersBySelection(candidates);
        return;
    }
    FRasterClipMenuShown = true;
    // Removes the entries of the previous run, which are known by their property; the fixed
    // entries don't have it and stay. actions() returns a copy of the list, so deleting inside the
    // loop is allowed.
    for (QAction* item : pmRasterClip->actions())
        if (item->property(ClipEntryRaster).isValid()) delete item;
    // The first fixed entry. Each image is inserted before it, so the images come first and in the
    // order of the candidates.
    QAction* first = pmRasterClip->actions().value(0);
    for (TRasterEnt* r : candidates) {
        auto* item = new QAction(MenuCaption(BaseNameOf(r->Path)), pmRasterClip);
        item->setProperty(ClipEntryRaster, r->Id);
        connect(item, &QAction::triggered, this, Guarded(this, [this, item] { MiRasterClipOneClick(item); }));
        pmRasterClip->insertAction(first, item);
    }
    if (auto* all = pmRasterClip->findChild<QAction*>("miRasterClipAll"))
        all->setText(QString::fromStdString(fmt::sprintf("Mindegyik képre (%d)", int(candidates.size()))));
    // In a self-test, or with a preset, no popup opens. The preset is an index into the whole
    // menu: with three images 0 to 2 are the images and 3 is the first fixed entry. An index out
    // of range triggers nothing.
    if (FSelfTest || FRasterClipPreset >= 0) {
        const QList<QAction*> items = pmRasterClip->actions();
        if (FRasterClipPreset >= 0 && FRasterClipPreset < items.size()) items[FRasterClipPreset]->trigger();
        return;
    }
    // popup() returns at once; the choice arrives later through the triggered signals.
    pmRasterClip->popup(QCursor::pos());
}

// The map may have changed since the menu was built: only rasters the active map still holds count.
std::vector<TRasterEnt*> TMainForm::RasterClipChoice(const TIdArray& ids) const {
    std::vector<TRasterEnt*> r;
    // Ids have a meaning only within their own map, so after a switch to another map the choice is
    // empty.
    if (!FActiveMap || FActiveMap->Serial != FRasterClipMap) return r;
    // The cast gives null for an id that is no longer found as well as for an object that is not a
    // raster, and both are skipped.
    for (int32_t id : ids)
        if (auto* raster = dynamic_cast<TRasterEnt*>(FActiveMap->FindById(id))) r.push_back(raster);
    return r;
}

// The raster's id is read from the clicked entry. If that raster is gone, nothing happens; passing
// on an empty list would show a misleading message about the polygon.
void TMainForm::MiRasterClipOneClick(QObject* Sender) {
    auto* item = qobject_cast<QAction*>(Sender);
    if (!item || !FActiveMap) return;
    const std::vector<TRasterEnt*> raster = RasterClipChoice({item->property(ClipEntryRaster).toInt()});
    if (!raster.empty()) ClipRastersBySelection(raster);
}

void TMainForm::MiRasterClipAllClick(QObject*) {
    const std::vector<TRasterEnt*> rasters = RasterClipChoice(FRasterClipIds);
    if (!rasters.empty()) ClipRastersBySelection(rasters);
}

// Does the clipping for the direct command and for both menu handlers. A negative result means no
// usable polygon, 0 means that no image was clipped, and a positive one is the number of clipped
// images. Only the last case marks the map as changed and repaints it.
void TMainForm::ClipRastersBySelection(const std::vector<TRasterEnt*>& rasters) {
    if (!FActiveMap) return;
    const int32_t n = ClipRasters(*FActiveMap, rasters);
    if (n < 0) {
        ShowStatus(NoClipPolygon);
    } else if (n == 0) {
        ShowStatus("Kivágás: a poligon alatt nincs raszterkép.");
    } else {
        DocChangedByTools();
        InvalidateMap();
        ShowStatus(fmt::sprintf("%d raszterkép kivágva.", n));
    }
}

// ---- clips and draw order

void TMainForm::ActRasterClipClearExecute(QObject*) {
    if (!FActiveMap) return;
    if (ClearRasterClips(*FActiveMap) > 0) {
        DocChangedByTools();
        InvalidateMap();
    } else {
        ShowStatus("Kivágás törlése: jelöljön ki egy kivágott raszterképet.");
    }
}

void TMainForm::ActRasterFrontExecute(QObject*) {
    ReorderRasters(true);
}

void TMainForm::ActRasterBackExecute(QObject*) {
    ReorderRasters(false);
}

void TMainForm::ReorderRasters(bool toFront) {
    if (!FActiveMap) return;
    // The count answers also when nothing had to move; only a change marks the map modified.
    const int32_t changes = FActiveMap->ChangeCounter;
    // The return value is left unused; whether anything moved is read from the change counter,
    // which must therefore be saved before this call.
    ReorderSelectedRasters(*FActiveMap, toFront);
    if (FActiveMap->ChangeCounter != changes) {
        DocChangedByTools();
        InvalidateMap();
    } else {
        ShowStatus("Sorrend: jelöljön ki egy raszterképet.");
    }
}

// ---- missing image files

void TMainForm::ReportMissingRasters(TMapDoc* map) {
    if (!map) return;
    std::string first;
    // Also fetches the name of one missing file, so the message can give an example beside the
    // count.
    const int32_t missing = CountMissingRasterFiles(*map, &first);
    if (missing > 0)
        ShowStatus(fmt::sprintf("%d raszterkép fájlja hiányzik (%s): a helyükön a keret látszik. Raszter › "
                                "Hiányzó képek keresése…",
                                missing, first));
}

void TMainForm::ActRasterRelocateExecute(QObject*) {
    if (!FActiveMap) return;
    // Checked before the dialog, so the user isn't asked for a folder when there is nothing to
    // look for.
    if (CountMissingRasterFiles(*FActiveMap) == 0) {
        ShowStatus("A térképnek nincs hiányzó raszterképe.");
        return;
    }
    TFileDialogRequest request;
    request.Name = "dlgRasterDir";
    request.Title = "A képek mappája";
    request.PickFolder = true;
    const std::vector<std::string> chosen = AskFileNames(request);
    if (chosen.empty()) return;
    int32_t found = 0, missing = 0, skipped = 0;
    {
        // The inner block ends the wait cursor as soon as the search is over, before the repaint
        // and the message.
        TWaitCursor wait;
        found = RelinkMissingRasters(*FActiveMap, chosen.front(), missing, skipped);
    }
    // A search without a hit leaves the map unmodified; the message below still reports the
    // counts.
    if (found > 0) {
        DocChangedByTools();
        InvalidateMap();
    }
    std::string text = fmt::sprintf("Megtalált képek: %d, továbbra is hiányzik: %d.", found, missing);
    // Skipped images are those left out because of equal file names. The hint is added only when
    // there are some, and points to the file row of the property panel.
    if (skipped > 0)
        text += fmt::sprintf(" Azonos fájlnév miatt kimaradt: %d, ezeket a Fájl mezőben adja meg.", skipped);
    ShowStatus(text);
}
