// The label pass: label placement and the drawing of texts and labels layer by layer. Only what
// the geometry pass needs of it is here so far.
#include "uMapPainter.h"

// Labels are not drawn yet: the geometry pass runs alone.
void TMapPainter::DrawLabels(TMapDoc* doc) {
    if (ListsDoc == doc) ClearLayerLists();
}

TTextStyle& TMapPainter::TextStyleForDraw(TMapDoc* doc, const TMapObject* obj) {
    return doc->EffectiveTextStyle(obj, ObjTextStyle);
}
