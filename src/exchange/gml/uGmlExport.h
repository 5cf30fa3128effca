#pragma once
// E-ING GML export: the objects of a map's "eing" layers as one gml:FeatureCollection with the
// E-ING metadata list, features grouped by attribute table (template order, then document order),
// one element per table field, named by the field's gmlName when it has one.
// Coordinates are written easting first with at most 3 decimals; the file is UTF-8 without a
// byte-order mark, CR LF line ends, and reads back through ImportEingGml into the same tables,
// layers, fields and geometry.
#include "model/uGeometry.h"

#include <cstdint>
#include <string>

class TMapDoc;
class TTextEnt;

// The E-ING namespace of the schema; the change-file schema declares the same one.
inline constexpr const char* EingNamespaceUri = "http://www.e-ing.hu/eing";
inline constexpr const char* EingSrsName = "urn:x-ogc:def:crs:EPSG:23700";

// Writes the file through the atomic writer (a failed export leaves the previous file in place;
// throws EVelmError) and returns the number of features written. passedOver, when given, gets the
// number of objects of exported layers that cannot be written (arcs, circles, rasters, TINs,
// contours, objects without a table or without extent). checkText: the map check's summary.
int32_t ExportEingGml(const TMapDoc& doc, const std::string& fileName, bool selectedOnly,
                      const std::string& checkText, int32_t* passedOver = nullptr);
// The lower-left insertion point of a text: where the import places a text with alignment 0/0.
TPt GmlTextAnchor(const TMapDoc& doc, const TTextEnt& text);
