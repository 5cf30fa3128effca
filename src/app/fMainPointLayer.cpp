// TMainForm: the layer that new points made for an object or a tool go to.
#include "app/fMain.h"

namespace {

bool TakesPoints(const TLayerDef* layer) {
    return layer && (layer->geometry == lgAny || layer->geometry == lgPoint);
}

} // namespace

int32_t TMainForm::ChooseNewPointLayer(int32_t layerNo) {
    if (!FActiveMap || !FActiveMap->Template) return -1;
    const TTemplate& t = *FActiveMap->Template;
    const TLayerDef* layer = t.LayerByNo(layerNo);
    if (layer && layer->vertexLayer >= 0)
        if (const TLayerDef* vertex = t.LayerByNo(layer->vertexLayer); TakesPoints(vertex)) return vertex->no;
    if (TakesPoints(layer)) return layer->no;
    const int32_t chosen = AskLayerOfKinds({lgPoint, lgAny}, "Új pontok rétege",
                                           "Az aktív réteg nem fogad pontot, és nincs töréspontrétege.\r\n"
                                           "Melyik rétegre kerüljenek az új pontok?",
                                           "A térképen nincs pontot fogadó réteg.");
    return chosen < 0 ? -1 : chosen;
}
