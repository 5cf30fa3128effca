// TMainForm: the layer that new points made for an object or a tool go to.
#include "app/fMain.h"
#include "data/uTemplateCatalog.h"

#include <fmt/printf.h>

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
    if (FSelfTest) {
        // The self-test answers the question in advance: the FSelfTestChoice-th layer, none when out of
        // range.
        const std::vector<TLayerListItem> layers = LayersOfGeometry(t, {lgPoint, lgAny});
        FSelfTestLog.push_back(fmt::sprintf("     Új pontok rétege %d réteg, választás: %d",
                                            static_cast<int>(layers.size()), FSelfTestChoice));
        const bool inRange = FSelfTestChoice >= 0 && FSelfTestChoice < static_cast<int32_t>(layers.size());
        return inRange ? layers[static_cast<size_t>(FSelfTestChoice)].No : -1;
    }
    const int32_t chosen = AskLayerOfKinds({lgPoint, lgAny}, "Új pontok rétege",
                                           "Az aktív réteg nem fogad pontot, és nincs töréspontrétege.\r\n"
                                           "Melyik rétegre kerüljenek az új pontok?",
                                           "A térképen nincs pontot fogadó réteg.");
    return chosen < 0 ? -1 : chosen;
}
