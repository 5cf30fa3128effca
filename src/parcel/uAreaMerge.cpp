#include "parcel/uAreaMerge.h"

#include "model/uText.h"

#include <algorithm>

bool HasComputedRule(const TTableDef& table, const std::string& fieldName) {
    return std::any_of(table.Autos.begin(), table.Autos.end(), [&](const auto& r) {
        if (!SameTextAscii(r->field, fieldName)) return false;
        const std::string& v = r->value;
        return v.find("{area") != std::string::npos || v.find("{length") != std::string::npos ||
               HasGeobjIdPlaceholder(v);
    });
}
