/*
 * Appends a named field to a table, which owns it; the returned pointer lasts while the field
 * does.
 */
#pragma once
// Building attribute tables for tests.
#include "model/uTemplate.h"

#include <memory>
#include <string>

inline TFieldDef* AddTestField(TTableDef& t, const std::string& name, TFieldType type = ftString) {
    auto f = std::make_unique<TFieldDef>();
    f->name = name;
    f->type = type;
    t.Fields.push_back(std::move(f));
    return t.Fields.back().get();
}
