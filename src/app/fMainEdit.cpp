// TMainForm: the Edit menu's commands.
#include "app/fMain.h"

void TMainForm::MiSelectAll(QObject*) {
    if (!FActiveMap) return;
    // Hidden and locked layers keep their objects out of the selection.
    for (auto& obj : FActiveMap->Objects) {
        const TLayerDef* layer = FActiveMap->LayerOf(obj.get());
        obj->SetSelected(!layer || (layer->visible && !layer->locked));
    }
    SelectionChanged(this);
}

void TMainForm::MiExit(QObject*) {
    close();
}

void TMainForm::WireEditActions() {
    ConnectHandlers({
        {"acSelectAll", &TMainForm::MiSelectAll},
        {"acExit", &TMainForm::MiExit},
    });
}
