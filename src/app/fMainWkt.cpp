// TMainForm: copying the selection to the clipboard as a WKT table and pasting WKT from it.
#include "app/fMain.h"

#include "app/uVelmApp.h"
#include "data/uTemplateCatalog.h"
#include "exchange/uWktTable.h"
#include "platform/uClipboard.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QInputDialog>

#include <fmt/format.h>

namespace {

// The match is exact: lgAny is no wildcard here, so a caller that also takes layers of any
// geometry must list it in kinds. A null or locked layer accepts nothing.
bool Accepts(const TLayerDef* layer, const std::vector<TLayerGeom>& kinds) {
    if (!layer || layer->locked) return false;
    for (TLayerGeom k : kinds)
        if (layer->geometry == k) return true;
    return false;
}

} // namespace

void TMainForm::WireWktActions() {
    ConnectHandlers(
        {{"acCopy", &TMainForm::MiCopy}, {"acCut", &TMainForm::MiCut}, {"acPaste", &TMainForm::MiPaste}});
}

// Shared by MiCopy and MiCut, which must have checked for an active map first. The GEOBJ_ID count
// covers only objects that have a WKT form, so skipped texts and symbols do not raise it.
void TMainForm::BuildSelectionWkt(std::string& text, int32_t& copied, int32_t& skipped,
                                  int32_t& withGeobjId) {
    text.clear();
    copied = skipped = withGeobjId = 0;
    const TMapObjArray selected = FActiveMap->SelectedObjects();
    for (TMapObject* o : selected) {
        if (ObjectToWkt(*FActiveMap, o).empty())
            ++skipped;
        else if (!FActiveMap->GetFieldValue(o, "GEOBJ_ID").empty())
            ++withGeobjId;
    }
    CopyObjectsAsWktTable(text, *FActiveMap, selected, copied);
}

void TMainForm::MiCopy(QObject*) {
    // The order matters: when RouteClipboardKey returns true the command ends at once, before an
    // active map is required.
    if (RouteClipboardKey('C') || !RequireActiveMap()) return;
    std::string text;
    int32_t copied, skipped, withGeobjId;
    BuildSelectionWkt(text, copied, skipped, withGeobjId);
    // With nothing to copy the clipboard keeps its old content. A skipped count of 0 tells an
    // empty selection from one made up only of objects without WKT.
    if (copied == 0) {
        ShowStatus(skipped == 0 ? "Nincs kijelölt objektum." : "Felirat és jelkulcs nem másolható WKT-ként.");
        return;
    }
    if (!ClipboardSetTextVerified(text)) {
        ShowStatus("A vágólap foglalt (más program használja), a másolás nem történt meg.");
        return;
    }
    ShowStatus(fmt::format("Vágólapra (WKT): {} objektum", copied) +
               (skipped > 0 ? fmt::format("; {} felirat / jelkulcs kimaradt", skipped) : std::string()) +
               ".");
}

// Returns a layer number, or -2 when no layer was chosen. An unlocked active layer of a fitting
// kind is taken without asking; a self-test logs the refusal instead of opening a dialog.
int32_t TMainForm::ChooseLayerForKind(const std::vector<TLayerGeom>& kinds, const std::string& kindName) {
    const TTemplate& t = *FActiveMap->Template;
    const TLayerDef* active = t.LayerByNo(FActiveMap->ActiveLayer);
    if (Accepts(active, kinds)) return active->no;
    if (FSelfTest) {
        FSelfTestLog.push_back("     beillesztés: az aktív réteg nem fogad " + kindName + " geometriát");
        return -2;
    }
    return AskLayerOfKinds(kinds, "Beillesztés (WKT)",
                           "Az aktív réteg nem fogad " + kindName +
                               " geometriát.\r\nMelyik rétegre kerüljenek?",
                           "A térképen nincs " + kindName + " geometriát fogadó réteg.");
}

// The items and numbers lists are filled in step, so the position of the chosen text in one gives
// the layer number in the other. No fitting layer, a cancelled box and an unknown text all return
// -2.
int32_t TMainForm::AskLayerOfKinds(const std::vector<TLayerGeom>& kinds, const std::string& caption,
                                   const std::string& prompt, const std::string& noneMessage) {
    QStringList items;
    std::vector<int32_t> numbers;
    for (const TLayerListItem& l : LayersOfGeometry(*FActiveMap->Template, kinds)) {
        items << QString::fromStdString(l.Text);
        numbers.push_back(l.No);
    }
    if (numbers.empty()) {
        MessageDlg(this, noneMessage, mtError, mbOK);
        return -2;
    }
    QInputDialog box(this);
    box.setObjectName("LayerChoice");
    box.setWindowTitle(QString::fromStdString(caption));
    box.setLabelText(QString::fromStdString(prompt));
    box.setComboBoxItems(items);
    box.setComboBoxEditable(false);
    if (ExecModal(box) != mrOK) return -2;
    const int32_t index = static_cast<int32_t>(items.indexOf(box.textValue()));
    return index < 0 ? -2 : numbers[static_cast<size_t>(index)];
}

void TMainForm::MiCut(QObject*) {
    if (RouteClipboardKey('X') || !RequireActiveMap()) return;
    FTools->CancelOperation();
    TMapDoc& map = *FActiveMap;
    std::string text;
    int32_t copied, skipped, withGeobjId;
    // The text has to be built before the deletion, while the selected objects still exist.
    BuildSelectionWkt(text, copied, skipped, withGeobjId);
    if (copied == 0) {
        ShowStatus(skipped == 0 ? "Nincs kijelölt objektum."
                                : "Felirat és jelkulcs nem vágható ki (nem kerül WKT-be).");
        return;
    }
    // The question is asked only if an object with a GEOBJ_ID is about to go; a refusal leaves map
    // and clipboard as they were.
    if (withGeobjId > 0 &&
        !FTools->Confirm(
            fmt::format("{} kijelölt objektumnak van GEOBJ_ID-je; a kivágással törlődnek a térképről.",
                        withGeobjId) +
            "\rA vágólapon az attribútumaikkal megmaradnak (a rájuk hivatkozó objektumok nem); "
            "beillesztéskor a GEOBJ_ID akkor marad meg, ha a térképen nincs másik ilyen. Folytatja?"))
        return;
    // Texts and symbols have no WKT: they stay on the map.
    TMapObjArray keep;
    // DeleteSelected works on the selection, so taking these objects out of it is what spares
    // them. The keep list lets the end of the method select them again.
    for (TMapObject* o : map.SelectedObjects())
        if (o->GetKind() == okText || o->GetKind() == okSymbol) {
            keep.push_back(o);
            o->SetSelected(false);
        }
    // The deletion comes before the clipboard write, so a deletion that does not happen leaves the
    // clipboard alone. If the write then fails, the deletion is taken back through the undo step.
    if (FTools->DeleteSelected("Kivágás")) {
        if (ClipboardSetTextVerified(text)) {
            ShowStatus(fmt::format("Kivágva (WKT): {} objektum", copied) +
                       (keep.empty() ? std::string()
                                     : fmt::format("; {} felirat / jelkulcs nem kerül WKT-be, megmaradt",
                                                   keep.size())) +
                       ".");
        } else {
            // The caption check makes sure that the step taken back is the cut's own and not an
            // earlier edit.
            if (map.UndoCaption() == "Kivágás") {
                // The revert replaces every object: the kept ones are found again by id.
                TIdArray ids;
                // The ids must be read before RevertToLastUndo, because the pointers in keep do
                // not outlast it.
                for (TMapObject* o : keep) ids.push_back(o->Id);
                map.RevertToLastUndo();
                keep.clear();
                for (int32_t id : ids)
                    if (TMapObject* o = map.FindById(id)) keep.push_back(o);
            }
            ShowStatus("A vágólap foglalt, a kivágás nem történt meg.");
            if (!FSelfTest)
                MessageDlg(this, "A vágólap foglalt (más program használja), a kivágás nem történt meg.",
                           mtWarning, mbOK);
        }
    }
    // Reached on success, after a failed clipboard write and when DeleteSelected declines, so the
    // kept texts and symbols are selected again in each case.
    for (TMapObject* o : keep) o->SetSelected(true);
    SelectionChanged(this);
    DocChanged(this);
}

void TMainForm::MiPaste(QObject*) {
    if (RouteClipboardKey('V') || !RequireActiveMap()) return;
    FTools->CancelOperation();
    std::string text, error;
    ClipboardGetTextRetry(text);
    TWktData data;
    if (!ParseWkt(text, data, error)) {
        if (FSelfTest)
            ShowStatus("A vágólap tartalma nem beilleszthető: " + error);
        else
            MessageDlg(this, "A vágólap tartalma nem beilleszthető: nem WKT geometria.\r\n(" + error + ")",
                       mtWarning, mbOK);
        return;
    }
    TMapDoc& map = *FActiveMap;
    bool need[4] = {false, false, false, false}; // points, lines, polygons, arcs and circles
    int32_t ownLayer = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(data.Geoms.size()); ++i) {
        // A row that names a usable layer of its own goes there, so its kind alone raises no layer
        // question; -1 marks a row that needs one chosen.
        if (WktRowLayer(map, data, i) != -1) {
            ++ownLayer;
            continue;
        }
        const int32_t k = data.Geoms[static_cast<size_t>(i)].Kind;
        // The index is the same in need and layers: 0 point, 1 polyline, 2 polygon, 3 for whatever
        // is left.
        need[k == okPoint ? 0 : k == okPolyline ? 1 : k == okPolygon ? 2 : 3] = true;
    }
    // A kind that no row needs keeps -1 and is handed on to PasteWktTable that way.
    int32_t layers[4] = {-1, -1, -1, -1};
    if (need[0]) {
        const TLayerDef* active = map.Template->LayerByNo(map.ActiveLayer);
        // Points take the active layer if it accepts them and otherwise go through
        // ChooseNewPointLayer, not the layer question used for the other kinds.
        layers[0] = Accepts(active, {lgAny, lgPoint}) ? active->no : ChooseNewPointLayer(map.ActiveLayer);
        if (layers[0] < 0) return;
    }
    const std::pair<std::vector<TLayerGeom>, const char*> asks[] = {
        {{lgLine, lgAny}, "vonal"}, {{lgPolygon, lgAny}, "felület"}, {{lgAny}, "ív / kör"}};
    // The asks table has no entry for points, hence k - 1: polygons are k = 2 and read asks[1].
    for (int32_t k = 1; k < 4; ++k) {
        if (!need[k]) continue;
        layers[k] = ChooseLayerForKind(asks[k - 1].first, asks[k - 1].second);
        if (layers[k] < 0) return;
    }
    // The undo step opens only after all layer choices are made, so cancelling any of them leaves
    // neither a change nor an empty step.
    map.PushUndo("Beillesztés (WKT)", false);
    const TMapObjArray made = PasteWktTable(map, data, layers[0], layers[1], layers[2], layers[3]);
    // The old selection is cleared first, so that afterwards exactly the pasted objects are
    // selected.
    map.ClearSelection();
    for (TMapObject* o : made) o->SetSelected(true);
    map.SetModified(true);
    ShowStatus(ownLayer == 0
                   ? fmt::format("Beillesztve (WKT): {} objektum.", made.size())
                   : fmt::format("Beillesztve (WKT): {} objektum, ebből {} a RETEG_ID szerinti rétegre.",
                                 made.size(), ownLayer));
    SelectionChanged(this);
    DocChanged(this);
}
