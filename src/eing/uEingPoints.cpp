#include "eing/uEingPoints.h"

#include "model/uMapDoc.h"
#include "model/uText.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <unordered_map>

int32_t DetailPointStartNo(const TMapDoc& doc) {
    std::string list = Trim(doc.Meta.Value("gmlGeobjIds"));
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream in(list);
    std::vector<std::string> ids;
    for (std::string id; in >> id;) ids.push_back(id);
    if (ids.empty()) return 0;
    // One walk over the polygons: the FEKVES of the first polygon of each GEOBJ_ID that has one.
    std::unordered_map<std::string, std::string> fekves;
    for (const std::string& id : ids) fekves.emplace(id, std::string());
    for (const auto& o : doc.Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
        if (!poly || !poly->IsPolygon()) continue;
        auto it = fekves.find(Trim(doc.GetFieldValue(poly, "GEOBJ_ID")));
        if (it == fekves.end() || !it->second.empty()) continue;
        it->second = Trim(doc.GetFieldValue(poly, "FEKVES"));
    }
    for (const std::string& id : ids) {
        const std::string& value = fekves[id];
        if (value.empty()) continue;
        if (value == "3719") return 1000;
        if (value == "3720") return 4000;
        if (value == "3721") return 2000;
        return 0;
    }
    return 0;
}
