// TMainForm: the Edit menu's commands.
#include "app/fMain.h"
#include "data/uSelectExpr.h"

// Carries out the selection, undo, redo, delete and exit requests on the active map. A change of
// selection is passed on through SelectionChanged, while undo and redo end in DocChanged because
// the content of the map may differ afterwards. The selection and undo handlers do nothing without
// an active map; deleting is left to FTools.
void TMainForm::MiSelectAll(QObject*) {
    if (!FActiveMap) return;
    // Hidden and locked layers keep their objects out of the selection.
    for (auto& obj : FActiveMap->Objects) obj->SetSelected(ObjectSelectable(*FActiveMap, obj.get()));
    SelectionChanged(this);
}

void TMainForm::MiExit(QObject*) {
    close();
}

void TMainForm::MiUndo(QObject*) {
    if (!FActiveMap || !FActiveMap->CanUndo()) return;
    // What a running tool collected belongs to the state being left.
    FTools->CancelOperation();
    FActiveMap->Undo();
    DocChanged(this);
}

void TMainForm::MiRedo(QObject*) {
    if (!FActiveMap || !FActiveMap->CanRedo()) return;
    FTools->CancelOperation();
    FActiveMap->Redo();
    DocChanged(this);
}

void TMainForm::MiDelete(QObject*) {
    FTools->DeleteSelected("Törlés"); // the tools ask and report themselves
}

void TMainForm::MiSelectNone(QObject*) {
    if (!FActiveMap) return;
    FActiveMap->ClearSelection();
    SelectionChanged(this);
}

void TMainForm::WireEditActions() {
    ConnectHandlers({
        {"acUndo", &TMainForm::MiUndo},
        {"acRedo", &TMainForm::MiRedo},
        {"acDelete", &TMainForm::MiDelete},
        {"acSelectAll", &TMainForm::MiSelectAll},
        {"acSelectNone", &TMainForm::MiSelectNone},
        {"acExit", &TMainForm::MiExit},
    });
}

void TMainForm::MiSelectLayer(QObject*) {
    if (!FActiveMap || !FActiveMap->Template) return;
    const TLayerDef* layer = FActiveMap->Template->LayerByNo(FActiveMap->ActiveLayer);
    if (!layer) {
        ShowStatus("Nincs aktív réteg.");
        return;
    }
    // A refusal here comes before the loop, so the selection the user had stays as it was.
    if (!layer->visible || layer->locked) {
        ShowStatus("Az aktív réteg (\"" + layer->name + "\") rejtett vagy zárolt: nem jelölhető ki.");
        return;
    }
    int32_t n = 0;
    for (const auto& o : FActiveMap->Objects) {
        const bool on = o->Layer == layer->no;
        // One pass both selects and deselects, so the layer's objects replace the old selection. n
        // counts matches, not changes: 3 objects on the layer give 3 even when 2 were selected
        // already.
        if (o->Selected != on) o->SetSelected(on);
        n += on ? 1 : 0;
    }
    SelectionChanged(nullptr);
    ShowStatus("Kijelölve: " + std::to_string(n) + " elem (" + layer->DisplayName() + ").");
}

// Looks at locked layers only: objects on hidden layers, and those for which LayerOf finds no
// layer, stay selected. Listeners hear of it only when something was really dropped.
void TMainForm::DeselectOnLockedLayers() {
    if (!FActiveMap) return;
    bool any = false;
    for (const auto& o : FActiveMap->Objects)
        if (o->Selected)
            if (const TLayerDef* l = FActiveMap->LayerOf(o.get()); l && l->locked) {
                o->SetSelected(false);
                any = true;
            }
    if (any) SelectionChanged(nullptr);
}
