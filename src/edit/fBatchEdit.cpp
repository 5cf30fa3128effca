// The batch edit dialog: its pages, previews, enabling and the apply.
#include "edit/fBatchEdit.h"

#include "model/uModel.h"

int32_t TBatchEditForm::BatchKindOf(const TMapObject* obj) {
    if (!obj) return -1;
    switch (obj->GetKind()) {
    case okPoint:
        return bkPoint;
    case okText:
        return bkText;
    case okSymbol:
        return bkSymbol;
    case okPolygon:
        return bkArea;
    case okPolyline:
        return bkLine;
    case okArc:
    case okCircle:
        return bkArc;
    default:
        return -1;
    }
}

bool TBatchEditForm::PageOfObject(const TMapObject* obj, int32_t& page) {
    page = BatchKindOf(obj);
    return page >= 0;
}
