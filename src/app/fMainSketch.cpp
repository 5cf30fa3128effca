// TMainForm: the change sketch. Drawing types, the baseline and change-area display with the
// caches the painter reads, and the ceased labels placed as real text objects.
#include "app/fMain.h"

#include "app/fPrintArea.h"
#include "data/fViews.h"
#include "data/uViewStore.h"
#include "model/uChangeArea.h"
#include "model/uChangeDiff.h"
#include "model/uSegIndex.h"
#include "model/uTemplateText.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "render/uMapPainter.h"
#include "ui/uDialogs.h"
#include "ui/uGuarded.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QVariant>

#include <fmt/format.h>

#include <cmath>
#include <map>

namespace {

// The code compares the active map with its recorded baseline, for display and for placing labels
// of ceased objects. The baseline document, the change set and the change-area rings are built on
// demand and cached in the form; each getter compares the owning map and key values, and rebuilds
// when they differ. GetViewChangeSet and GetChangeAreaRings both draw on GetBaselineDoc, so a
// stale baseline copy would spoil both. Menu handlers only switch flags, layer visibility or map
// data and then ask for a repaint. MiCeasedLabels works apart from the display switches and builds
// its own change set.
constexpr const char* CeasedKeyAttr = "VR_KEY";
// Both BuildChangeSet calls get this tolerance, so the highlighted changes and the placed ceased
// labels are judged alike.
constexpr double ChangeTolerance = 0.001;

// Tolerates a null action, so a handler can still switch its flag when Action finds nothing to
// tick.
void Check(QAction* a, bool on) {
    if (a) a->setChecked(on);
}

// Collects the numbers of the layers flagged for the sketch, in template order. The result may be
// empty, which MiCeasedLabels checks for.
TIntArray SketchLayers(const TTemplate& tmpl) {
    TIntArray layers;
    for (const auto& l : tmpl.Layers)
        if (l->change) layers.push_back(l->no);
    return layers;
}

} // namespace

void TMainForm::WireSketchActions() {
    ConnectHandlers({{"acShowBaseline", &TMainForm::MiShowBaseline},
                     {"acCeasedLabels", &TMainForm::MiCeasedLabels},
                     {"acEditViews", &TMainForm::MiEditViews},
                     {"acShowChangeArea", &TMainForm::MiShowChangeArea}});
    if (!mnuSketch) return;
    mnuViews = mnuSketch->findChild<QMenu*>("mnuViews");
    // The view list is rebuilt at each opening of the menu, so it follows the active map and its
    // template without being told of changes.
    connect(mnuSketch, &QMenu::aboutToShow, this, Guarded(this, [this] { MnuSketchClick(this); }));
}

// ---- the caches the painter reads

TMapDoc* TMainForm::GetBaselineDoc() {
    TMapDoc* map = FActiveMap;
    // Without a map or a baseline the old copy is dropped at once, so the getters that rely on
    // this one see null.
    if (!map || !map->HasBaseline()) {
        FBaselineDoc.reset();
        FBaselineDocMap = nullptr;
        return nullptr;
    }
    // The copy is reused only while the map, the snapshot's address, its date and its serial all
    // match. Recording a baseline again is thus noticed here without an explicit release. The
    // returned pointer belongs to the form and lasts until the next rebuild or release.
    if (FBaselineDoc && FBaselineDocMap == map && FBaselineDocSnap == map->Baseline.get() &&
        FBaselineDocDate == map->BaselineDate && FBaselineDocSerial == map->BaselineSerial)
        return FBaselineDoc.get();
    FBaselineDoc = map->BaselineAsDocument();
    FBaselineDocMap = map;
    FBaselineDocSnap = map->Baseline.get();
    FBaselineDocDate = map->BaselineDate;
    FBaselineDocSerial = map->BaselineSerial;
    // Counts real builds only; a cache hit returns before reaching it.
    ++FBaselineDocBuilds;
    return FBaselineDoc.get();
}

// Returns null, and drops the cached set, when highlighting is off, no map is active or the map
// has no baseline. Otherwise the set stays owned by the form, so callers must not keep the pointer
// past a later call.
TChangeSet* TMainForm::GetViewChangeSet() {
    TMapDoc* baseline = FShowChanges && FActiveMap ? GetBaselineDoc() : nullptr;
    if (!baseline) {
        FChangeSet.reset();
        FChangeSetMap = nullptr;
        return nullptr;
    }
    TMapDoc& map = *FActiveMap;
    const TTemplate& tmpl = *map.Template;
    // The key gathers the settings that shape the set: the baseline's date and serial, the point
    // layers, and each sketch layer with its two hide settings. Turning one layer's sketch flag on
    // or off changes the key and forces a rebuild.
    std::string key =
        map.BaselineDate + "|" + std::to_string(map.BaselineSerial) + "|" + tmpl.ChangeView.pointLayers;
    for (const auto& l : tmpl.Layers)
        if (l->change) key += fmt::format(",{}:{}:{}", l->no, l->hideEdgesOn, l->changeHideOn);
    // The key says nothing about the map's objects, so the content hash has to catch edits to
    // them. It is computed on each call that has a baseline, even when the cached set is then
    // reused.
    const uint64_t hash = map.ContentHash();
    if (FChangeSet && FChangeSetMap == &map && FChangeSetHash == hash && FChangeSetKey == key)
        return FChangeSet.get();
    FChangeSet = BuildChangeSet(*baseline, map, SketchLayers(tmpl), ParseIntList(tmpl.ChangeView.pointLayers),
                                ChangeTolerance);
    FChangeSetMap = &map;
    FChangeSetHash = hash;
    FChangeSetKey = std::move(key);
    ++FChangeSetBuilds;
    return FChangeSet.get();
}

// Gives a copy of the rings, empty when no map is active or its metadata names no ids.
std::vector<TPtArray> TMainForm::GetChangeAreaRings() {
    const std::string ids = FActiveMap ? Trim(FActiveMap->Meta.Value("gmlGeobjIds")) : std::string();
    if (ids.empty()) {
        FChangeAreaRings.clear();
        FChangeAreaMap = nullptr;
        return {};
    }
    TMapDoc& map = *FActiveMap;
    // With a baseline the key ignores later edits: ids "7" and baseline serial 2 give "7|B2".
    // Without one the current map is the source, so its serial and change counter take part:
    // serial 4 and counter 9 give "7|C4|9", and the next counted change rebuilds the rings.
    const std::string key = ids + (map.HasBaseline() ? fmt::format("|B{}", map.BaselineSerial)
                                                     : fmt::format("|C{}|{}", map.Serial, map.ChangeCounter));
    if (FChangeAreaMap != &map || FChangeAreaKey != key) {
        // GetBaselineDoc gives null for a map without a baseline, and the rings are then asked for
        // with the map alone.
        FChangeAreaRings = ChangeAreaRings(map, GetBaselineDoc());
        FChangeAreaMap = &map;
        FChangeAreaKey = key;
        ++FChangeAreaBuilds;
    }
    return FChangeAreaRings;
}

// Drops the caches that belong to the given map, or all of them for null. The caches compare maps
// by address, so a map's entries have to go before another map could appear at the same address.
void TMainForm::ReleaseChangeDisplay(TMapDoc* map) {
    if (!map || FBaselineDocMap == map) {
        FBaselineDoc.reset();
        FBaselineDocMap = nullptr;
    }
    if (!map || FChangeSetMap == map) {
        FChangeSet.reset();
        FChangeSetMap = nullptr;
    }
    if (!map || FChangeAreaMap == map) {
        FChangeAreaRings.clear();
        FChangeAreaMap = nullptr;
    }
}

// ---- drawing types

void TMainForm::MnuSketchClick(QObject*) {
    if (!mnuViews) return;
    mnuViews->clear();
    // Names and menu items are filled in the same loop, so an item's tag is its index in
    // FViewNames. MiApplyView depends on the two staying in step.
    FViewNames.clear();
    if (FActiveMap) {
        TOwnedList<TViewDef> views;
        GetEffectiveViews(FActiveMap->Template.get(), views);
        for (size_t i = 0; i < views.size(); ++i) {
            FViewNames.push_back(views[i]->name);
            QAction* item = mnuViews->addAction(QString::fromStdString(views[i]->name));
            item->setObjectName(QString("miView%1").arg(i));
            item->setProperty("tag", int(i));
            // The signal does not say which item fired, so each connection captures its own.
            // Clearing the menu deletes the items it owns, and their connections go with them.
            connect(item, &QAction::triggered, this, Guarded(this, [this, item] { MiApplyView(item); }));
        }
    }
    if (!mnuViews->isEmpty()) mnuViews->addSeparator();
    QAction* all = mnuViews->addAction("Minden réteg látható, kiemelés nélkül");
    all->setObjectName("miViewAll");
    // No index matches -1, so MiApplyView finds no view and shows every layer with both highlights
    // off.
    all->setProperty("tag", -1);
    all->setEnabled(FActiveMap != nullptr);
    connect(all, &QAction::triggered, this, Guarded(this, [this, all] { MiApplyView(all); }));
}

void TMainForm::MiApplyView(QObject* Sender) {
    if (!RequireActiveMap()) return;
    TMapDoc& map = *FActiveMap;
    const int i = Sender ? Sender->property("tag").toInt() : -1;
    std::unique_ptr<TViewDef> view;
    // The definitions read for the menu were local to it, so the view is looked up again by name.
    // A null sender, a tag out of range or a name no longer found leaves the view empty, which
    // acts as "show all".
    if (i >= 0 && i < int(FViewNames.size()))
        view = FindEffectiveView(map.Template.get(), FViewNames[size_t(i)]);
    // Must be read before the loop below changes visibility, or the layer history would receive
    // the new state instead of the previous one.
    const std::vector<int32_t> previous = HiddenLayerNumbers();
    // An empty view short-circuits the test, so its layer list is never read through a null
    // pointer.
    for (auto& l : map.Template->Layers) l->visible = !view || LayerListMatches(l->no, view->layers);
    PushLayerHistory(previous);
    // A view sets both switches outright; what the user had toggled before does not carry over.
    FShowChanges = view && view->changes;
    Check(Action("acShowChanges"), FShowChanges);
    FShowBaseline = view && view->baseline;
    Check(Action("acShowBaseline"), FShowBaseline);
    // Visibility is stored in the map's own template, so applying a view counts as a change to the
    // map.
    map.SetModified(true);
    RebuildLayerList();
    InvalidateMap();
    std::string status = view ? "Rajztípus: " + view->name : std::string("Minden réteg látható.");
    if (view && (view->changes || view->baseline) && !map.HasBaseline())
        status += " – a térképnek nincs kiinduló állapota.";
    ShowStatus(status);
}

void TMainForm::MiEditViews(QObject*) {
    if (!RequireActiveMap()) return;
    TViewRenames renames;
    if (!ShowViewsDialog(FActiveMap, renames)) return;
    // An open print area window may have one of the renamed views selected, so it is given the
    // renames. Templates are compared by name, so a window showing another map with a template of
    // the same name is updated too.
    if (TPrintAreaForm* form = PrintAreaForm())
        if (form->FMap && form->FMap->Template && form->FMap->Template->name == FActiveMap->Template->name)
            form->SelectView(renames);
    ShowStatus("A rajztípusok tárolva.");
}

// ---- display switches

void TMainForm::MiShowBaseline(QObject*) {
    ToggleDisplayFlag("acShowBaseline", FShowBaseline);
}

void TMainForm::MiShowChangeArea(QObject*) {
    // This is a reference into the settings, so flipping it changes the stored option itself. A
    // self-test run flips it in memory without saving.
    bool& on = AppSettings.Labels.changeArea;
    on = !on;
    Check(Action("acShowChangeArea"), on);
    if (!FSelfTest) SaveSettingsOrTell();
    if (!on)
        ShowStatus("Változási terület kiemelése: ki.");
    else if (GetChangeAreaRings().empty())
        ShowStatus("Változási terület kiemelése: be. Az aktív térképnek nincs változási területe.");
    else
        ShowStatus("Változási terület kiemelése: be.");
    InvalidateMap();
}

// ---- ceased labels

void TMainForm::MiCeasedLabels(QObject*) {
    // Reconciles the labels placed earlier with the labels ceased now: matching ones are
    // refreshed, missing ones added and outdated ones removed. All refusals come before the first
    // change to the map.
    if (!RequireActiveMap()) return;
    TMapDoc& map = *FActiveMap;
    TMapDoc* baseline = GetBaselineDoc();
    if (!baseline) {
        MessageDlg(this, "Az aktív térképnek nincs kiinduló állapota (Vázrajz → Kiinduló állapot rögzítése).",
                   mtInformation, mbOK);
        return;
    }
    const TTemplate& tmpl = *map.Template;
    // The target layer has to exist and accept text, since TTextEnt objects are put on it.
    const TLayerDef* target = tmpl.LayerByNo(tmpl.ChangeView.ceasedTextLayer);
    if (!target || (target->geometry != lgAny && target->geometry != lgText)) {
        MessageDlg(
            this,
            "Nincs megadva a megszűnt feliratok (feliratot fogadó) rétege: Szerkesztés → Beállítások → "
            "Vázrajz.",
            mtInformation, mbOK);
        return;
    }
    if (target->locked || !target->visible) {
        MessageDlg(this,
                   fmt::format("A megszűnt feliratok rétege (\"{}\") rejtett vagy zárolt.", target->name),
                   mtInformation, mbOK);
        return;
    }
    const TIntArray layers = SketchLayers(tmpl);
    if (layers.empty()) {
        MessageDlg(this, "Egyetlen réteg sincs a vázrajzba bevonva (Rétegek ablak, „Vázrajz” oszlop).",
                   mtInformation, mbOK);
        return;
    }
    // Built afresh because GetViewChangeSet gives null while highlighting is off. The point layer
    // list is empty, as only the labels are used here.
    const std::unique_ptr<TChangeSet> changes = BuildChangeSet(*baseline, map, layers, {}, ChangeTolerance);

    std::map<std::string, TTextEnt*> existing;
    for (const auto& o : map.Objects)
        if (o->GetKind() == okText && o->Attrs.IndexOfName(CeasedKeyAttr) >= 0)
            existing[o->GetAttrValue(CeasedKeyAttr)] = static_cast<TTextEnt*>(o.get());
    std::map<std::string, bool> wanted;
    // The key is "B" and the baseline object's id, so id 42 gives "B42". Stored as an attribute on
    // the placed text, it lets a later run recognise that text.
    for (const TCeasedLabel& c : changes->CeasedLabels) wanted["B" + std::to_string(c.Id)] = true;
    std::vector<TTextEnt*> stale;
    for (const auto& [key, text] : existing)
        if (!wanted.count(key)) stale.push_back(text);
    if (changes->CeasedLabels.empty() && stale.empty()) {
        MessageDlg(this, "Nincs megszűnt felirat.", mtInformation, mbOK);
        return;
    }
    // The question is asked only when something would be deleted. Refusing leaves the map as it
    // was, because no undo step is open yet.
    if (!stale.empty() &&
        MessageDlg(
            this,
            fmt::format("{} korábban elhelyezett megszűnt felirat már nem érvényes (a felirat nem szűnt "
                        "meg). Ezek törlődnek. Folytatja?",
                        stale.size()),
            mtConfirmation, mbYes | mbNo) != mrYes)
        return;

    // Where the painter puts each baseline label in the current view.
    QImage image(std::max(1, FViewport->ClientWidth), std::max(1, FViewport->ClientHeight),
                 QImage::Format_ARGB32);
    // The baseline is drawn off screen only so that the painter works out its label places; the
    // picture is thrown away. The image is at least 1 by 1 pixel because Qt cannot paint on an
    // empty one.
    QPainter canvas(&image);
    TMapPainter painter(canvas, *FViewport);
    TPaintOptions o;
    o.LabelInViewMode = AppSettings.Labels.inView;
    // A label hidden for lack of room would have no usable place, so collision hiding is turned
    // off for this pass.
    o.HideCollidingLabels = false;
    painter.SetOptions(o);
    ApplyFrameToPainter(painter);
    ApplyMapScale(FActiveMap);
    painter.DrawMap(baseline);

    TUndoStepScope step(map, "Megszűnt feliratok elhelyezése");
    if (OnCommandStep) OnCommandStep("Megszűnt feliratok elhelyezése");
    const bool strike = tmpl.ChangeView.ceasedTextStrike;
    int32_t added = 0, updated = 0;
    for (const TCeasedLabel& c : changes->CeasedLabels) {
        const TMapObject* source = baseline->FindById(c.Id);
        if (!source) continue;
        const std::string key = "B" + std::to_string(c.Id);
        // A label already in the map keeps its position, angle and layer, so moving it by hand is
        // not undone. Text and style are refreshed, but only a differing text counts as updated.
        if (auto it = existing.find(key); it != existing.end()) {
            TTextEnt* label = it->second;
            if (label->Text != c.Text) ++updated;
            label->Text = c.Text;
            CopyEffectiveTextStyle(*baseline, source, strike, label);
            map.ObjectGeometryChanged(label); // a new text or size moves its bounds
            continue;
        }
        auto label = std::make_unique<TTextEnt>();
        // The layer is set first because ApplyLayerDefaults receives nothing but the object.
        label->Layer = target->no;
        map.ApplyLayerDefaults(label.get());
        label->Text = c.Text;
        TLabelPlace place;
        TPt at;
        // A baseline text gives its exact placement. Other objects have only a drawn label, so
        // theirs comes from the painter, or from the object's anchor when the painter has no
        // visible place for it.
        if (source->GetKind() == okText) {
            const auto* t = static_cast<const TTextEnt*>(source);
            label->X = t->X;
            label->Y = t->Y;
            label->Angle = t->Angle;
            label->HAlign = t->HAlign;
            label->VAlign = t->VAlign;
            label->Just = t->Just;
        } else {
            if (painter.TryGetLabelPlace(source, place) && !place.Hidden) {
                at = FViewport->ScreenToMap(place.X, place.Y);
                // The view's rotation is added and the sum brought into 0 to 360: 350 with a
                // rotation of 30 gives 20, while -30 in total gives 330.
                double angle = std::fmod(place.Angle + FViewport->Rotation, 360.0);
                if (angle < 0) angle += 360;
                label->Angle = angle;
            } else if (!baseline->ObjectAnchor(source, at)) {
                // With neither a place nor an anchor the label is skipped, and the unique_ptr
                // frees it.
                continue;
            }
            label->X = at.X;
            label->Y = at.Y;
            label->HAlign = label->VAlign = label->Just = 1;
        }
        CopyEffectiveTextStyle(*baseline, source, strike, label.get());
        label->SetAttrValue(CeasedKeyAttr, key);
        TMapObject* placed = map.AddObject(std::move(label));
        map.AfterObjectChanged(placed, true);
        ++added;
    }
    // In one pass over the map rather than one for each.
    map.RemoveObjects(TMapObjArray(stale.begin(), stale.end()));
    step.Keep();
    map.SetModified(true);
    DocChanged(this);
    // The texts in stale have been removed by now; only their number is still used.
    ShowStatus(fmt::format("Megszűnt feliratok: {} új, {} frissítve, {} törölve (réteg: {}).", added, updated,
                           stale.size(), target->name));
}

// ---- the baseline and the change highlighting

void TMainForm::MiBaselineSet(QObject*) {
    if (!RequireActiveMap()) return;
    TMapDoc& map = *FActiveMap;
    if (map.HasBaseline() &&
        MessageDlg(this,
                   fmt::format("A térképben már van kiinduló állapot ({}). Felülírja a jelenlegi állapottal?",
                               map.BaselineDate),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The undo state has to be stored before the baseline is replaced, otherwise undoing would
    // bring back the new one.
    map.PushUndo("Kiinduló állapot rögzítése", true);
    map.RecordBaseline();
    ShowStatus(fmt::format("Kiinduló állapot rögzítve ({} objektum).", map.Baseline->Objects.size()));
    RefreshMapList();
    UpdateCaption(); // the title shows the modified mark
    InvalidateMap();
}

void TMainForm::MiBaselineClear(QObject*) {
    if (!FActiveMap || !FActiveMap->HasBaseline()) return;
    TMapDoc& map = *FActiveMap;
    if (MessageDlg(this,
                   fmt::format("Törli a térkép kiinduló állapotát ({})? A változási vázrajz jelölései ezután "
                               "nem készíthetők el.",
                               map.BaselineDate),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    map.PushUndo("Kiinduló állapot törlése", true);
    // No cache is released here: GetBaselineDoc drops its copy as soon as it finds the map without
    // a baseline.
    map.ClearBaseline();
    ShowStatus("A kiinduló állapot törölve.");
    RefreshMapList();
    UpdateCaption(); // the title shows the modified mark
    InvalidateMap();
}

void TMainForm::MiShowChanges(QObject*) {
    // Flipped first because GetViewChangeSet reads it. After switching off, that call returns null
    // and drops the set, so no status text is shown.
    FShowChanges = !FShowChanges;
    Check(Action("acShowChanges"), FShowChanges);
    if (const TChangeSet* changes = GetViewChangeSet())
        ShowStatus(
            fmt::format("Változások: {} új és {} megszűnt szakasz, {} új és {} megszűnt felirat, {} új pont.",
                        changes->NewSegs.size(), changes->CeasedSegs.size(), changes->NewLabels.size(),
                        changes->CeasedLabels.size(), changes->NewPoints.size()));
    else if (FShowChanges && FActiveMap && !FActiveMap->HasBaseline())
        ShowStatus("Az aktív térképnek nincs kiinduló állapota (Vázrajz → Kiinduló állapot rögzítése).");
    InvalidateMap();
}
