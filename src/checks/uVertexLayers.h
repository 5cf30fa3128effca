#pragma once
// Vertex point layers: the template names for each line or polygon layer the point layer its vertex
// points belong on. A vertex point on another layer that is not exported the way that layer is
// would not travel as a vertex of the object: a foreign vertex point. These routines find such
// points, pick the vertex layer to offer for adopting them, list the point codes of a point layer,
// and narrow the users of a point to those whose vertex layer is a given layer. None reports an
// error: missing layers or points make the tests false and the results empty or -1.
#include "model/uGeometry.h"
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <vector>

class TMapPoint;

// The name of the template layer with that number; empty when there is none.
std::string LayerNameByNo(const TMapDoc& doc, int32_t layerNo);
// The layer's "export" setting trimmed and lower-cased; empty for a missing layer. Empty and
// "none" mean not exported.
std::string LayerExportKey(const TMapDoc& doc, int32_t layerNo);
// A point used by an object on objectLayer is foreign when that layer's vertex layer is a point
// layer other than the point's layer and objectLayer, and the point's layer is not exported under
// the vertex layer's (non-empty, not "none") key. vertexLayer is -1 for a nil point, else the
// vertex layer whatever the result.
bool IsForeignVertexPoint(const TMapDoc& doc, const TMapPoint* point, int32_t objectLayer,
                          int32_t& vertexLayer);
// Appends the point ids of a line or polygon (every ring, repeated ids included) or of an arc or
// circle; other objects add nothing.
void CollectVertexIds(const TMapObject* obj, TIdArray& ids);
// The distinct foreign vertex points of the object; missing points are not foreign.
int32_t CountForeignVertexPoints(const TMapDoc& doc, const TMapObject* obj);
// The vertex layer of the first foreign vertex point of the objects in list and vertex order; -1.
int32_t ForeignVertexLayer(const TMapDoc& doc, const TMapObjArray& objects);
// The rank codes of the point-code groups that hold the layer's table, or its name, in template
// order, each code once (ASCII case ignored), with captions "code – name".
void ListLayerPointCodes(const TMapDoc& doc, int32_t layerNo, std::vector<std::string>& codes,
                         std::vector<std::string>& captions);
// The lines, polygons, arcs and circles using the point whose vertex layer is layerNo, in
// document order; the objects are the document's.
TMapObjArray KeepObjectsWithVertexLayer(const TMapDoc& doc, const TMapPoint* point, int32_t layerNo);
