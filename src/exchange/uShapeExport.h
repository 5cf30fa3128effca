#pragma once
// A map written as ESRI shapefiles or as one GeoPackage: one output (a shapefile set or a feature
// table) per layer and object kind, with the layer's table fields, the objects' own attributes and
// a few fixed columns; the RETEG_ID column brings the data back onto its layers on import.
#include "exchange/uShp.h"
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>

struct TShapeExportOptions {
    int32_t Format = 0; // 0 shapefiles, 1 GeoPackage
    int32_t Layer = -1; // a layer number, -1 for all layers
    bool SelectedOnly = false;
    bool DryRun = false; // compute everything, write nothing
};

struct TShapeExportResult {
    int32_t Outputs = 0;
    int32_t Points = 0;
    int32_t Polylines = 0;
    int32_t Polygons = 0;
    int32_t Texts = 0;
    int32_t Symbols = 0;
    int32_t TechnicalPoints = 0;
    int32_t Degenerate = 0;
    int32_t TruncatedValues = 0;
    std::string OutputList; // file paths or table names, each followed by CR LF
    std::string RenameList; // "layer: field -> output name" lines
};

enum TExpKind : int32_t { ekPoint = 0, ekText = 1, ekSymbol = 2, ekLine = 3, ekPolygon = 4, ekNone = -1 };

// One column of an output: the listed name and its table field definition, when it has one.
struct TExportField {
    std::string Name;
    const TFieldDef* Def = nullptr;
};

void InitShapeExportOptions(TShapeExportOptions& options);
// File and database errors propagate as EVelmError; shapefiles written before an error stay, a
// GeoPackage target is replaced only after a complete write.
void ExportShapefiles(TShapeExportResult& result, const TMapDoc& doc, const std::string& path,
                      const TShapeExportOptions& options);
void ExportShapefilesDefault(TShapeExportResult& result, const TMapDoc& doc, const std::string& path);

TExpKind ExportKindOf(const TMapObject* obj);
// The chosen path without extension, "_", the layer name made safe, "_" suffix when there is one, ".shp".
std::string ShapeFileNameFor(const std::string& path, const std::string& layerName,
                             const std::string& suffix);
std::string SanitizeFileNamePart(const std::string& text);
bool IsIntegerText(const std::string& text);
bool IsDecimalText(const std::string& text, int32_t& fractionDigits);
std::string ExportFieldValue(const TMapDoc& doc, const TMapObject* obj, const TLayerDef& layer,
                             const TExportField& field);
bool IsFieldBound(const std::vector<TExportField>& fields, const std::string& bind);
void AddExportField(std::vector<TExportField>& fields, const std::string& name, const TFieldDef* def);
