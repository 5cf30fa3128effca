/*
 * Builds the common ground of the GML tests: a document whose template has known tables and
 * layers, and plain string helpers that put together the input files. NewGmlDoc fills the template
 * first and then picks the default layers from it. The text helpers nest: a geometry string goes
 * into Feature, and joined features go into GmlDoc, which adds the root element and the metadata.
 * None of them escapes or checks its input, so a test can also build broken documents.
 */
#pragma once
// A small E-ING template, GML documents from feature snippets, and zip packages, for the GML tests.
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <zip.h>

// Layer numbers of the test template.
enum : int32_t {
    LyParcel = 1,   // FOLDRESZLETEK polygons, vertices on LyDetail
    LyBuilding = 2, // EPULETEK polygons, vertices on LyAux
    LyBoundary = 3, // HATARVONAL lines
    LyDetail = 10,  // RESZLETPONTOK points
    LyAux = 11,     // unnumbered vertex points, not exported
    LyText = 20,    // FELIRATOK texts
    LySymbol = 21,  // JELEK symbols
    // Marked for export in the template, so its objects can be left out for want of a table but
    // not because of the layer's flag.
    LyOther = 30    // a point layer without table
};

inline void BuildGmlTemplate(TTemplate& t) {
    t.SetDefaults();
    t.exportFormat = "EING28";
    // Adds a table with its fields in the given order. Each field is a pair of name and binding,
    // such as PONTSZAM bound to point.no.
    const auto table = [&](const char* id,
                           std::initializer_list<std::pair<const char*, const char*>> fields) {
        auto tb = std::make_unique<TTableDef>();
        tb->id = id;
        for (const auto& [name, bind] : fields) {
            auto f = std::make_unique<TFieldDef>();
            f->name = name;
            f->bind = bind;
            tb->Fields.push_back(std::move(f));
        }
        t.Tables.push_back(std::move(tb));
    };
    table("FOLDRESZLETEK", {{"GEOBJ_ID", ""}, {"HRSZ", ""}, {"RETEG_ID", ""}, {"RETEG_NEV", ""}});
    table("EPULETEK", {{"GEOBJ_ID", ""}, {"RETEG_ID", ""}});
    table("HATARVONAL", {{"GEOBJ_ID", ""}});
    table("RESZLETPONTOK", {{"GEOBJ_ID", ""}, {"PONTSZAM", "point.no"}});
    table("FELIRATOK", {{"GEOBJ_ID", ""}, {"FELIRAT", "text.text"}});
    table("JELEK", {{"GEOBJ_ID", ""}});
    // The table is named by its id, so the string has to match one given to the table helper
    // above. The default vertexLayer of -1 is for layers that name no vertex layer.
    const auto layer = [&](int32_t no, const char* name, TLayerGeom g, const char* tableId, bool eing,
                           int32_t vertexLayer = -1) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = name;
        l->geometry = g;
        l->table = tableId;
        l->export_ = eing ? "eing" : "none";
        l->vertexLayer = vertexLayer;
        t.Layers.push_back(std::move(l));
    };
    layer(LyParcel, "Földrészletek", lgPolygon, "FOLDRESZLETEK", true, LyDetail);
    layer(LyBuilding, "Épületek", lgPolygon, "EPULETEK", true, LyAux);
    layer(LyBoundary, "Határvonalak", lgLine, "HATARVONAL", true);
    layer(LyDetail, "Részletpontok", lgPoint, "RESZLETPONTOK", true);
    layer(LyAux, "Segédpontok", lgPoint, "", false);
    // This works on the layer added last, so it has to stay directly after the LyAux call.
    t.Layers.back()->pointNo = "-";
    layer(LyText, "Feliratok", lgText, "FELIRATOK", true);
    layer(LySymbol, "Jelek", lgSymbol, "JELEK", true);
    layer(LyOther, "Egyéb", lgPoint, "", true);
}

inline std::unique_ptr<TMapDoc> NewGmlDoc() {
    auto doc = std::make_unique<TMapDoc>();
    BuildGmlTemplate(*doc->Template);
    // Has to follow the template, since the default layers are chosen among those just added.
    doc->PickDefaultLayers();
    return doc;
}

// The document takes over the point. The returned pointer is borrowed and is used to set fields or
// to read the Id that rings refer to.
inline TMapPoint* AddPoint(TMapDoc& doc, double x, double y, int32_t layer) {
    auto p = std::make_unique<TMapPoint>();
    p->X = x;
    p->Y = y;
    p->Layer = layer;
    return static_cast<TMapPoint*>(doc.AddObject(std::move(p)));
}

// Leaves the root element open; GmlDoc closes it. The eing and gml prefixes declared here are the
// ones that the helpers below write.
inline const char* GmlRootStart =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    "\n"
    R"(<gml:FeatureCollection xmlns:eing="urn:eing" xmlns:gml="http://www.opengis.net/gml">)";

// A GML document with the metadata items (name, value) and the features inside one featureMembers.
inline std::string GmlDoc(const std::string& features,
                          std::initializer_list<std::pair<const char*, const char*>> meta = {}) {
    std::string s = GmlRootStart;
    s += "<gml:metaDataProperty><gml:GenericMetaData><MetaDataList>";
    // The name becomes the element's tag and the value goes in as it is, so an ampersand must
    // already be written as an entity.
    for (const auto& [k, v] : meta) s += std::string("<") + k + ">" + v + "</" + k + ">";
    s += "</MetaDataList></gml:GenericMetaData></gml:metaDataProperty>";
    s += "<gml:featureMembers>" + features + "</gml:featureMembers></gml:FeatureCollection>";
    return s;
}

// One feature: fields as (name, value), and the geometry element's text.
inline std::string Feature(const std::string& type,
                           std::initializer_list<std::pair<const char*, std::string>> fields,
                           const std::string& geometry) {
    std::string s = "<eing:" + type + ">";
    for (const auto& [k, v] : fields) s += std::string("<eing:") + k + ">" + v + "</eing:" + k + ">";
    // An empty geometry leaves the whole element out, which gives a feature without geometry and
    // not one with an empty element.
    if (!geometry.empty()) s += "<eing:geometry>" + geometry + "</eing:geometry>";
    return s + "</eing:" + type + ">";
}

inline std::string PointGeom(const std::string& pos) {
    return "<gml:Point><gml:pos>" + pos + "</gml:pos></gml:Point>";
}
// The list is a run of x y pairs with blanks between them: "0 0 10 0" is a line of two points.
inline std::string LineGeom(const std::string& posList) {
    return "<gml:LineString><gml:posList>" + posList + "</gml:posList></gml:LineString>";
}
// Rings are not closed here, so the caller repeats the first point, as in "0 0 10 0 10 10 0 0". An
// empty exterior gives a polygon without an outer ring.
inline std::string PolygonGeom(const std::string& exterior, const std::vector<std::string>& interiors = {}) {
    std::string s = "<gml:Polygon>";
    if (!exterior.empty())
        s += "<gml:exterior><gml:LinearRing><gml:posList>" + exterior +
             "</gml:posList></gml:LinearRing></gml:exterior>";
    for (const std::string& r : interiors)
        s += "<gml:interior><gml:LinearRing><gml:posList>" + r +
             "</gml:posList></gml:LinearRing></gml:interior>";
    return s + "</gml:Polygon>";
}

// Writes a zip archive of (member name, content) pairs; a name ending in "/" is a folder entry.
inline void WriteZip(const std::filesystem::path& file,
                     const std::vector<std::pair<std::string, std::string>>& members) {
    int err = 0;
    // An archive already at this path is emptied first, so old members do not remain beside the
    // new ones.
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw std::runtime_error("zip_open");
    for (const auto& [name, content] : members) {
        if (name.ends_with("/")) {
            zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The 0 leaves the buffer with the caller, and libzip reads it no earlier than zip_close.
        // The loop therefore binds the members by reference; a copy would be gone by then.
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        // With the overwrite flag, a name given twice replaces the earlier member.
        zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    }
    // The archive is written here, so trouble with the target file can show up as late as this
    // call.
    if (zip_close(z) != 0) throw std::runtime_error("zip_close");
}
