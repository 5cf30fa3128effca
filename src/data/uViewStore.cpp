// The drawing types store. The merge of the template's drawing types with the user's settings
// comes with the drawing-types commands; until then no drawing type is found, so callers keep
// the view as it is.
#include "data/uViewStore.h"

std::unique_ptr<TViewDef> FindEffectiveView(const TTemplate*, const std::string&) {
    return nullptr;
}
