#include "data/uViewStore.h"

void GetEffectiveViews(const TTemplate*, TOwnedList<TViewDef>& list) {
    list.clear();
}

std::unique_ptr<TViewDef> FindEffectiveView(const TTemplate* tmpl, const std::string& name) {
    TOwnedList<TViewDef> list;
    GetEffectiveViews(tmpl, list);
    for (auto& v : list)
        if (v->name == name) return std::move(v);
    return nullptr;
}
