// TMainForm: the point labelling of tool 39 and the symbolisation of tool 40 on the picked points,
// lines and polygons, each with its dialog, live preview, "Lemér" loop and one undo step.
#include "app/fMain.h"

#include "annotate/fPointLabel.h"
#include "annotate/uPtLabelPlace.h"
#include "app/fSymbolize.h"
#include "model/uMapDoc.h"
#include "model/uSymbolize.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uSymbolField.h"

#include <fmt/printf.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

// Two labels with the same text this near are one point labelled twice.
constexpr double SamePlace = 0.001;

// A layer number the template doesn't define, or a map with no template, counts as visible, so
// such objects still stand in the way of labels.
bool OnVisibleLayer(const TMapDoc& map, const TMapObject* o) {
    const TLayerDef* l = map.Template ? map.Template->LayerByNo(o->Layer) : nullptr;
    return !l || l->visible;
}

// Puts a multi-line label on one line for the dialog's info text. Dropping '\r' makes both
// "A\r\nB" and "A\nB" come out as "A / B".
std::string OneLine(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c == '\n')
            s += " / ";
        else if (c != '\r')
            s += c;
    return s;
}

} // namespace

// Gives the self-test's answer in place of a modal run. Pass 0 returns the preset, or cancel when
// the preset is 0; later passes return OK. A preset with the measuring code thus goes through the
// measuring branch once and then ends the dialog loop.
int32_t TMainForm::SelfTestDialogResult(int32_t preset, int32_t pass) const {
    if (pass > 0) return mrOK;
    return preset != 0 ? preset : mrCancel;
}

void TMainForm::WireLabelCommands() {
    FTools->OnPointLabels = [this](const TEditObjList& objects) { PointLabelsPicked(objects); };
    FTools->OnSymbolise = [this](const TEditObjList& objects) { SymbolizePicked(objects); };
}

// ---- point labels

void TMainForm::PointLabelsPicked(const TEditObjList& objects) {
    // Ids are kept instead of pointers and looked up again at each use, so an object that no
    // longer exists is passed over.
    LabelIds.clear();
    for (const TMapObject* o : objects) LabelIds.push_back(o->Id);
    RunPointLabels();
}

// Picked points come first in pick order, then the vertices of the picked lines and polygons ring
// by ring. Each point appears once: picking point 5 and a polygon with ring 5, 6, 7, 5 gives 5, 6,
// 7.
std::vector<TMapPoint*> TMainForm::CollectLabelPoints() const {
    std::vector<TMapPoint*> points;
    if (!FActiveMap) return points;
    const TMapDoc& map = *FActiveMap;
    std::unordered_set<int32_t> taken;
    auto add = [&](int32_t id) {
        // The lookup runs before the insert, so an unknown id is never recorded as taken.
        if (TMapPoint* p = map.FindPointById(id); p && taken.insert(id).second) points.push_back(p);
    };
    for (int32_t id : LabelIds)
        if (const TMapObject* o = map.FindById(id); o && o->GetKind() == okPoint) add(id);
    for (int32_t id : LabelIds)
        if (const auto* poly = dynamic_cast<const TPolyEnt*>(map.FindById(id)))
            for (const TIdArray& ring : poly->Rings)
                for (int32_t v : ring) add(v);
    return points;
}

// Gathers what new labels must avoid, once per dialog run, so that the repeated previews needn't
// scan the map for it. The lists hold raw pointers to map objects and don't follow later changes;
// RunPointLabels empties them before it adds anything.
void TMainForm::BuildLabelObstacles() {
    ClearLabelObstacles();
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    for (const auto& o : map.Objects) {
        if (!OnVisibleLayer(map, o.get())) continue;
        if (const auto* t = dynamic_cast<const TTextEnt*>(o.get())) {
            LabelBoxes.push_back(FTools->TextCorners(&map, t));
            if (t->Flagged) {
                // Two consecutive entries make one leader segment, from the anchor to the text
                // position, so the list always has an even length.
                LeaderSegs.push_back(t->AnchorPoint());
                LeaderSegs.push_back({t->X, t->Y});
            }
        } else if (auto* p = dynamic_cast<TMapPoint*>(o.get())) {
            ObstaclePoints.push_back(p);
        }
    }
}

void TMainForm::ClearLabelObstacles() {
    LabelBoxes.clear();
    LeaderSegs.clear();
    ObstaclePoints.clear();
}

// Makes the label objects without adding them to the map. The preview and the final OK both use
// it, so the user gets what was shown. It reads the obstacle lists, which BuildLabelObstacles must
// have filled beforehand.
void TMainForm::BuildPointLabels(TPointLabelForm& form, std::vector<std::unique_ptr<TTextEnt>>& texts,
                                 int32_t& skipped, int32_t& unfit) {
    texts.clear();
    skipped = unfit = 0;
    if (!FActiveMap) return;
    const TMapDoc& map = *FActiveMap;
    TPtLabelOptions options;
    form.BuildOptions(options, MapUnitsPerMm());
    // Search radius for existing labels that have no anchor: their text sits at an offset from the
    // point, so an exact match can't be expected. With height 2 and offset 3, 4 it is 3 * 2 + 5 =
    // 11 map units.
    const double near = 3 * options.Height + std::hypot(options.DX, options.DY);
    const std::vector<TMapPoint*> points = CollectLabelPoints();
    // Holds every collected point, also those whose label is later left out, to keep them out of
    // the free obstacle points below.
    std::unordered_set<int32_t> labelled;
    for (const TMapPoint* p : points) labelled.insert(p->Id);

    // The labels already on the dialog's layer by text, found once instead of a map scan per point.
    std::unordered_map<std::string, std::vector<const TTextEnt*>> existing;
    // With the box unchecked the table stays empty and standsThere finds nothing; the check for
    // twins within this batch still applies.
    if (form.chkSkipDup->isChecked()) {
        const int32_t layer = form.LayerNo();
        for (const auto& o : map.Objects)
            if (const auto* t = dynamic_cast<const TTextEnt*>(o.get()); t && t->Layer == layer)
                existing[t->Text].push_back(t);
    }
    // An anchored label is matched by its anchor, within SamePlace; one without an anchor by its
    // text position, within the wider radius. The text must be identical in both cases.
    auto standsThere = [&](const std::string& text, TPt at) {
        const auto it = existing.find(text);
        if (it == existing.end()) return false;
        for (const TTextEnt* t : it->second)
            if (t->HasAnchorPoint() ? PtDist(t->AnchorPoint(), at) <= SamePlace
                                    : PtDist({t->X, t->Y}, at) <= near)
                return true;
        return false;
    };

    TPtLabelItems items;
    std::vector<std::string> templates;
    std::vector<const TMapPoint*> itemPoints;
    std::unordered_map<std::string, std::vector<TPt>> accepted;
    for (const TMapPoint* p : points) {
        std::string text;
        form.LabelText(*p, text);
        // A point with nothing to write is dropped without being counted as skipped.
        if (text.empty()) continue;
        const TPt at{p->X, p->Y};
        std::vector<TPt>& same = accepted[text];
        // Compares only with labels accepted earlier in this loop. Two points 0.0005 apart that
        // both read "12" give one label and add one to skipped; at 0.5 apart both are labelled.
        const bool twin =
            std::any_of(same.begin(), same.end(), [&](TPt q) { return PtDist(q, at) <= SamePlace; });
        if (twin || standsThere(text, at)) {
            ++skipped;
            continue;
        }
        // From here on no step may skip the point: items, templates and itemPoints grow together,
        // and index i must mean the same point in all three.
        same.push_back(at);
        TPtLabelItem item;
        item.Pt = at;
        item.Text = text;
        items.push_back(std::move(item));
        std::string tmpl;
        form.SmartTemplate(*p, tmpl);
        templates.push_back(std::move(tmpl));
        itemPoints.push_back(p);
    }
    // texts is empty here, but skipped keeps its count for the caller's message.
    if (items.empty()) return;

    TPtArray free;
    for (const TMapPoint* p : ObstaclePoints)
        if (!labelled.count(p->Id)) free.push_back({p->X, p->Y});
    TPtLabelPlaces places;
    PlaceLabels(places, items, options, LabelBoxes, free, LeaderSegs, {});
    // The second bound covers the case of fewer places than items; the surplus items then get no
    // label.
    for (size_t i = 0; i < items.size() && i < places.size(); ++i) {
        const TPtLabelPlace& place = places[i];
        auto t = std::make_unique<TTextEnt>();
        t->Text = items[i].Text;
        t->X = place.Pos.X;
        t->Y = place.Pos.Y;
        t->HAlign = place.HAlign;
        t->VAlign = place.VAlign;
        t->Flagged = place.Leader;
        t->FlagLeft = place.LeaderLeft;
        t->FlagX = place.Anchor.X;
        t->FlagY = place.Anchor.Y;
        t->Tmpl = templates[i];
        // A smart label keeps to its point through a flag nobody sees.
        if (!t->Tmpl.empty() && !t->Flagged) {
            // Flagged stays false, so the preview doesn't count this label among the flagged ones.
            // The point's own coordinates replace the anchor taken from the placement.
            t->FlagHidden = true;
            t->FlagX = itemPoints[i]->X;
            t->FlagY = itemPoints[i]->Y;
        }
        form.ApplyToText(*t);
        // Set after ApplyToText so that the angle from the placement is the one that remains.
        t->Angle = place.Angle;
        // A label without a clean place is still created and only counted, for the message.
        if (!place.Clean) ++unfit;
        texts.push_back(std::move(t));
    }
}

// Runs through the form's OnChange and rebuilds everything from the current settings. The texts
// made here serve the display only; on OK RunPointLabels builds its own set.
void TMainForm::PreviewPointLabels(TPointLabelForm& form) {
    ClearPreviewTexts();
    FTools->ClearInput();
    for (const TMapPoint* p : CollectLabelPoints()) FTools->GuidePoints.push_back({p->X, p->Y});
    int32_t skipped = 0, unfit = 0;
    BuildPointLabels(form, PreviewTexts, skipped, unfit);
    if (PreviewTexts.empty()) {
        form.lblInfo->setText(
            Q("Nincs megírandó felirat (a választott adatok üresek, vagy a pontok már meg vannak írva)."));
    } else {
        std::string shown;
        int32_t flagged = 0;
        // The whole list is walked to count the flagged labels, but only the first eight are
        // written out: ten labels show eight texts and then ", ...".
        for (size_t i = 0; i < PreviewTexts.size(); ++i) {
            if (PreviewTexts[i]->Flagged) ++flagged;
            if (i < 8) shown += (i ? ", " : "") + OneLine(PreviewTexts[i]->Text);
        }
        if (PreviewTexts.size() > 8) shown += ", ...";
        std::string info = fmt::sprintf("%d felirat: %s", static_cast<int>(PreviewTexts.size()), shown);
        if (flagged > 0) info += fmt::sprintf("\r\n%d zászlózva.", flagged);
        if (unfit > 0)
            info += fmt::sprintf("\r\n%d nem fért el ütközés nélkül (a megadott helyére kerül).", unfit);
        if (skipped > 0)
            info +=
                fmt::sprintf("\r\n%d pont már meg van írva (vagy egybeesik egy másikkal): kimarad.", skipped);
        form.lblInfo->setText(Q(info));
    }
    // RunPointLabels reads this in self-test, where an OK without any label turns into a cancel.
    form.Valid = !PreviewTexts.empty();
    InvalidateMap();
}

// Runs the dialog until it is accepted or cancelled, then adds the labels to the map as one undo
// step. Everything temporary (preview, obstacles, tool input) is removed before the map changes.
void TMainForm::RunPointLabels() {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    const std::vector<TMapPoint*> points = CollectLabelPoints();
    // Collects the names of the fields with an empty bind. The set merges a name found in several
    // tables and hands the names to the form in sorted order.
    std::set<std::string> names;
    for (const TMapPoint* p : points)
        if (const TTableDef* table = map.TableOf(p))
            for (const auto& f : table->Fields)
                if (f->bind.empty()) names.insert(f->name);
    const std::vector<std::string> fields(names.begin(), names.end());

    int32_t result = mrCancel;
    std::vector<std::unique_ptr<TTextEnt>> texts;
    int32_t skipped = 0, unfit = 0;
    {
        // The form lives only in this block; result, texts and the counters are declared outside
        // because they are needed after it is gone.
        TPointLabelForm form(this);
        form.lblHead->setText(
            Q(fmt::sprintf("%d pont (%d kijelölt objektumból)", static_cast<int>(points.size()),
                           static_cast<int>(LabelIds.size()))));
        // Must come before the preview handler is attached, since each preview places its labels
        // against these lists.
        BuildLabelObstacles();
        form.Setup(&map, fields);
        form.OnChange = [this](TPointLabelForm* f) { PreviewPointLabels(*f); };
        if (FSelfTest && FSelfTestPointLabelHook) FSelfTestPointLabelHook(form);
        // Each pass shows the dialog once. The measuring result closes it, lets the user pick a
        // direction on the map and shows the same form again with its settings kept; any other
        // result ends the loop.
        for (int32_t pass = 0;; ++pass) {
            form.Validate();
            if (FSelfTest) {
                result = SelfTestDialogResult(FSelfTestPointLabelResult, pass);
                if (result == mrOK && !form.Valid) result = mrCancel;
            } else {
                // Cleared so that the measuring result of the previous pass can't be taken for
                // this one's.
                form.setResult(0);
                const int r = ExecModal(form);
                result = form.result() == TPointLabelForm::mrMeasure ? TPointLabelForm::mrMeasure : r;
            }
            if (result != TPointLabelForm::mrMeasure) break;
            ClearPreviewTexts();
            FTools->ClearInput();
            InvalidateMap();
            double angle = 0;
            // If no direction is picked, the angle field keeps its text.
            if (PickDirection(angle)) form.edAngle->setText(Q(FormatFloatInv(angle, 3)));
        }
        if (result == mrOK) {
            form.SaveSettings();
            // Needs both the form's settings and the obstacle lists, so it runs before either is
            // gone.
            BuildPointLabels(form, texts, skipped, unfit);
        }
        // Detached so that nothing during the form's destruction can start another preview.
        form.OnChange = nullptr;
    }
    ClearLabelObstacles();
    ClearPreviewTexts();
    FTools->ClearInput();
    InvalidateMap();
    if (result != mrOK) {
        SelectTool(0);
        SetStatusPanel(3, "Pontmegírás: mégse.");
        return;
    }
    int32_t added = 0;
    for (auto& t : texts) {
        map.ApplyLayerDefaults(t.get());
        // Pushed just before the first label goes in: five labels make one undo step, and an empty
        // result makes none.
        if (added == 0) map.PushUndo("Pontmegírás", false);
        map.AfterObjectChanged(map.AddObject(std::move(t)), false);
        ++added;
    }
    map.ClearSelection();
    // Reached only after OK; on cancel the function has already returned and the picked ids stay.
    LabelIds.clear();
    if (added > 0) DocChangedByTools();
    SelectionChanged(nullptr);
    std::string status = fmt::sprintf("Pontmegírás: %d felirat", added);
    if (skipped > 0) status += fmt::sprintf(", %d már megírt pont kimaradt", skipped);
    if (unfit > 0) status += fmt::sprintf(", %d nem fért el", unfit);
    SetStatusPanel(3, status + ". Újabb pontok: kattintással, ablak: Enter / jobb gomb.");
}

// Puts every option the self-test relies on into a known state, whatever settings the form loaded.
// Validate comes last so that it sees them all.
void TMainForm::PresetPointLabelForm(TPointLabelForm& form) {
    form.chkNo->setChecked(true);
    for (QCheckBox* c :
         {form.chkCode, form.chkY, form.chkX, form.chkZ, form.chkOneLine, form.chkRotate, form.chkAllFlag})
        c->setChecked(false);
    form.cbAttr->setCurrentIndex(0);
    form.edAngle->setText("0");
    form.edDX->setText("1");
    form.edDY->setText("0.5");
    form.cbAnchor->setCurrentIndex(0);
    for (QCheckBox* c : {form.chkMirror, form.chkAutoFlag, form.chkSkipDup}) c->setChecked(true);
    form.chkSmart->setChecked(FSelfTestSmartLabel);
    // findData gives -1 when the list has no such layer; the current choice then stays.
    if (const int i = form.cbLayer->findData(101); i >= 0) form.cbLayer->setCurrentIndex(i);
    form.Validate();
}

// A template scale of 1000 gives 1 map unit per millimetre on paper, 2000 gives 2. Without a
// template or a positive scale the viewport's current scale is used, so the result then changes
// with the view.
double TMainForm::MapUnitsPerMm() const {
    if (FActiveMap && FActiveMap->Template && FActiveMap->Template->mapScale > 0)
        return FActiveMap->Template->mapScale / 1000;
    return FViewport->GetScale() / 1000;
}

// ---- symbolisation

void TMainForm::SymbolizePicked(const TEditObjList& objects) {
    SymbolizeIds.clear();
    for (const TMapObject* o : objects) SymbolizeIds.push_back(o->Id);
    RunSymbolize();
}

// Works out where symbols go, for the preview and for the final OK alike. Places that already have
// the symbol are counted in existing instead of being returned.
void TMainForm::BuildSymbolPlaces(TSymbolizeForm& form, TSymPlaces& places, int32_t& existing) {
    places.clear();
    existing = 0;
    if (!FActiveMap) return;
    const TMapDoc& map = *FActiveMap;
    double angle = 0;
    // An angle that can't be read counts as 0, so the preview still works while the field is being
    // typed into.
    if (!form.ReadAngle(angle)) angle = 0;
    const TSymPlaces candidates =
        form.PlaceMode() == 1
            ? CollectSegmentPlaces(map, SymbolizeIds, form.chkAutoRotate->isChecked(), angle)
            : CollectSymbolPlaces(map, SymbolizeIds, angle);
    const std::string id = form.SymbolId();
    const bool own = form.SetsOwnSymbol();
    const int32_t layer = form.TargetLayer();
    std::unique_ptr<TSymbolNearIndex> near;
    // Built once for all candidates, and only when new symbol objects are to be placed; the
    // own-symbol mode compares the point's symbol directly.
    if (!own && form.chkSkipDup->isChecked()) near = std::make_unique<TSymbolNearIndex>(map, id, SamePlace);
    for (TSymPlace place : candidates) {
        bool duplicate = false;
        // Here the symbol is written into the point itself, so the place must belong to an
        // existing point. Points on a locked layer are left out without being counted. Of ten
        // points, one locked and three with this symbol already, six are returned and existing is
        // 3.
        if (own) {
            const TMapPoint* p = map.FindPointById(place.PointId);
            const TLayerDef* l = p && map.Template ? map.Template->LayerByNo(p->Layer) : nullptr;
            if (!p || (l && l->locked)) continue;
            place.Angle = 0;
            duplicate = p->Sym == id;
        } else if (near) {
            duplicate = near->ExistsNear(layer, place);
        }
        if (duplicate)
            ++existing;
        else
            places.push_back(place);
    }
}

void TMainForm::PreviewSymbolize(TSymbolizeForm& form) {
    int32_t existing = 0;
    BuildSymbolPlaces(form, SymbolizePlaces, existing);
    SymbolizeSymbol = form.SymbolId();
    const TTemplate* t = FActiveMap ? FActiveMap->Template.get() : nullptr;
    const TSymbol* symbol = t ? t->SymbolById(SymbolizeSymbol) : nullptr;
    const TLayerDef* layer = t ? t->LayerByNo(form.TargetLayer()) : nullptr;
    const bool own = form.SetsOwnSymbol();
    std::string info;
    // The target layer's lock matters only when new objects would be put on it; in own-symbol mode
    // BuildSymbolPlaces has already checked each point's layer. An unknown layer counts as
    // unlocked.
    if (own || !layer || !layer->locked) {
        const int n = static_cast<int>(SymbolizePlaces.size());
        const std::string code = symbol ? symbol->code : "", name = symbol ? symbol->name : "";
        if (n > 0) {
            info = own ? fmt::sprintf("%d pont saját jelkulcsa lesz: %s %s.", n, code, name)
                       : fmt::sprintf("%d jelkulcs: %s %s.", n, code, name);
            if (existing > 0)
                info += fmt::sprintf("\r\n%d helyen már van ilyen jelkulcs: kimarad.", existing);
        } else if (existing == 0) {
            info = form.PlaceMode() == 1
                       ? "Nincs szakasz: felezőpontra csak vonallánc / poligon kijelölésével "
                         "kerül jelkulcs."
                       : "Nincs pont, amelyre jelkulcs kerülne.";
        } else {
            info = fmt::sprintf("Nincs új hely: mind a(z) %d helyen már van ilyen jelkulcs.", existing);
        }
    } else {
        info = fmt::sprintf("A választott réteg („%s”) zárolt.", layer->name);
        // Emptying the list also makes form.Ok false below.
        SymbolizePlaces.clear();
    }
    form.lblInfo->setText(Q(info));
    form.Ok = !SymbolizePlaces.empty();
    InvalidateMap();
}

// Same dialog loop as in RunPointLabels, with the measuring result reopening the form. New symbol
// objects are added while the form still exists; own symbols are written to the points after it is
// closed.
void TMainForm::RunSymbolize() {
    if (!FActiveMap) return;
    TMapDoc& map = *FActiveMap;
    int32_t result = mrCancel;
    TSymPlaces places;
    int32_t existing = 0;
    const TSymbol* symbol = nullptr;
    bool own = false;
    {
        TSymbolizeForm form(this);
        // Only the number of places is used here, so the angle is passed as 0.
        form.lblHead->setText(Q(fmt::sprintf(
            "%d kijelölt objektum: %d pont / töréspont, %d szakasz", static_cast<int>(SymbolizeIds.size()),
            static_cast<int>(CollectSymbolPlaces(map, SymbolizeIds, 0).size()),
            static_cast<int>(CollectSegmentPlaces(map, SymbolizeIds, false, 0).size()))));
        form.Setup(&map);
        form.OnPreview = [this](TSymbolizeForm& f) { PreviewSymbolize(f); };
        if (FSelfTest && FSelfTestSymbolizeHook) FSelfTestSymbolizeHook(form);
        for (int32_t pass = 0;; ++pass) {
            form.Validate();
            if (FSelfTest) {
                result = SelfTestDialogResult(FSelfTestSymbolizeResult, pass);
                if (result == mrOK && !form.Ok) result = mrCancel;
            } else {
                form.setResult(0);
                const int r = ExecModal(form);
                result = form.result() == SymbolizeMeasureResult ? SymbolizeMeasureResult : r;
            }
            if (result != SymbolizeMeasureResult) break;
            SymbolizePlaces.clear();
            InvalidateMap();
            double angle = 0;
            if (PickDirectionRaw(angle)) form.edAngle->setText(Q(FormatFloatInv(angle, 3)));
        }
        if (result == mrOK) {
            form.RememberInputs();
            // Filled into a local list, because SymbolizePlaces belongs to the preview and is
            // emptied below.
            BuildSymbolPlaces(form, places, existing);
            own = form.SetsOwnSymbol();
            symbol = map.Template->SymbolById(form.SymbolId());
            if (symbol) {
                // Remembered even when no place was left to fill.
                FTools->LastSymbolId = symbol->id;
                if (!own) AddSymbolObjects(map, places, symbol->id, form.TargetLayer());
            }
        }
        form.OnPreview = nullptr;
    }
    SymbolizePlaces.clear();
    InvalidateMap();
    if (result != mrOK) {
        SelectTool(0);
        SetStatusPanel(3, "Jelkulcsozás: mégse.");
        return;
    }
    // With an unknown symbol nothing was placed, so the count is 0 whatever the list holds.
    int32_t n = symbol ? static_cast<int32_t>(places.size()) : 0;
    if (symbol && own && n > 0) {
        // Taken before the first point changes, so one undo brings back the earlier symbols of all
        // of them.
        map.PushUndo("Jelkulcsozás", false);
        for (const TSymPlace& p : places)
            if (TMapPoint* point = map.FindPointById(p.PointId)) point->Sym = symbol->id;
    }
    if (n > 0) map.SetModified(true);
    map.ClearSelection();
    SymbolizeIds.clear();
    if (n > 0) DocChangedByTools();
    SelectionChanged(nullptr);
    std::string status = own ? fmt::sprintf("Jelkulcsozás: %d pont saját jelkulcsa", n)
                             : fmt::sprintf("Jelkulcsozás: %d jelkulcs", n);
    if (existing > 0) status += fmt::sprintf(", %d meglévő kimaradt", existing);
    SetStatusPanel(3, status + ". Újabb objektumok: kattintással, ablak: Enter / jobb gomb.");
}

// Sets the form for one of two self-test cases: own symbols with the last symbol in sorted order,
// or new symbol objects with the first. Using different symbols keeps the two cases apart.
void TMainForm::PresetSymbolizeForm(TSymbolizeForm& form) {
    if (FActiveMap && FActiveMap->Template) {
        const TSymbolArray sorted = FActiveMap->Template->SortedSymbols();
        if (!sorted.empty())
            SetSymbolFieldSymbol(form.edSymbol, FSelfTestSymbolizeOwn ? sorted.back() : sorted.front());
    }
    form.rgPlace->SetItemIndex(FSelfTestSymbolizeOwn ? 0 : 1);
    form.rgKind->SetItemIndex(FSelfTestSymbolizeOwn ? 1 : 0);
    form.edAngle->setText("0");
    form.chkAutoRotate->setChecked(true);
    form.chkSkipDup->setChecked(true);
    form.Validate();
}
