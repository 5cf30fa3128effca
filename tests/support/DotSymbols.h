#pragma once
// Symbols of a filled dot, for tests that list, search and pick symbols.
#include "model/uTemplate.h"

#include <memory>
#include <string>

inline void AddDotSymbol(TTemplate& t, const std::string& id, const std::string& code,
                         const std::string& name) {
    auto s = std::make_unique<TSymbol>();
    s->id = id;
    s->code = code;
    s->name = name;
    TSymElem dot;
    dot.kind = seCircle;
    dot.r = 1;
    dot.fill = true;
    s->Elems.push_back(dot);
    t.Symbols.push_back(std::move(s));
}
