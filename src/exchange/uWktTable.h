#pragma once
// The WKT table: the clipboard form of map objects and the road of a geometry between documents.
// A table is tab-separated text, rows ending CR LF, its header "wkt_geom" and the attribute column
// names; each row one object's WKT and its values. Cells holding a TAB, CR, LF or double quote are
// quoted ("" for a quote inside).
#include "exchange/uWkt.h"
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <vector>

class TPointLookup;

struct TWktData {
    TWktGeomArray Geoms;
    std::vector<std::string> Fields;              // attribute column names, without "wkt_geom"
    std::vector<std::vector<std::string>> Values; // one row per data row, one value per field
};

// The objects with a WKT form as a table with the columns at least one of them has a value in;
// objects on "eing" layers add "gml_id", "lowerCorner" and "upperCorner". Count: data rows written.
void CopyObjectsAsWktTable(std::string& text, TMapDoc& doc, const TMapObjArray& objs, int32_t& count);

// A table (it holds a TAB or its first line is "wkt_geom") or bare WKT. False with the parser's
// message in error, prefixed "<n>. sor: " for a table row (the header is row 1, blank lines do not
// count), and an empty data; "nincs benne geometria" when nothing was read.
bool ParseWkt(const std::string& text, TWktData& data, std::string& error);

// The layer the geometry's row names in its first "RETEG_ID" column when that layer exists, is not
// locked and admits the geometry's kind; else -1.
int32_t WktRowLayer(const TMapDoc& doc, const TWktData& data, int32_t index);

// Creates the geometries as objects of doc: on their RETEG_ID layer, else on the layer given for
// their kind (-1 skips them). Vertices reuse the existing point nearest within 0.001, else become new
// points on the vertex layer; polygon outer rings are stored clockwise, holes counter-clockwise; a
// GEOBJ_ID or point number already used in the map is not taken from the row. With a source document,
// new points take the data of the source point at their place. lookup, when given, is kept current;
// without one a lookup lives for the call. Pushes no undo step: the caller does. Returns the created
// objects (vertex points not included) in creation order.
TMapObjArray PasteWktTable(TMapDoc& doc, const TWktData& data, int32_t pointLayer, int32_t lineLayer,
                           int32_t polygonLayer, int32_t arcLayer, TPointLookup* lookup = nullptr,
                           const TMapDoc* source = nullptr, const TPointLookup* sourceLookup = nullptr);
TMapObjArray PasteWktGeometries(TMapDoc& doc, const TWktGeomArray& geoms, int32_t pointLayer,
                                int32_t lineLayer, int32_t polygonLayer, int32_t arcLayer,
                                TPointLookup* lookup = nullptr, const TMapDoc* source = nullptr,
                                const TPointLookup* sourceLookup = nullptr);
