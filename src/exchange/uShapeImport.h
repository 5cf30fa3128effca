#pragma once
// ESRI shapefiles and GeoPackage feature tables as map objects: point records become points, texts
// or symbols, line records polylines, polygon records polygons with holes; every vertex is a shared
// TMapPoint, merged with points nearby. Pushes no undo snapshot and shows nothing: the caller does.
#include "exchange/uGpkg.h"
#include "exchange/uShp.h"
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct TShapeImportOptions {
    int32_t CodePage = 0;     // 0 or below: detected per source
    double Tolerance = 0.001; // metres
};

void InitShapeImportOptions(TShapeImportOptions& options);

// Import modes: a new map, new layers in the current map, or onto the layers named by RETEG_ID.
enum TShapeImportMode : int32_t { imNewMap = 0, imNewLayers = 1, imByRetegId = 2 };

struct TShapeImportResult {
    int32_t Sources = 0;
    int32_t Points = 0;
    int32_t Polylines = 0;
    int32_t Polygons = 0;
    int32_t Texts = 0;
    int32_t Symbols = 0;
    int32_t VertexPoints = 0;
    int32_t Layers = 0;
    int32_t ByRetegId = 0;
    int32_t Skipped = 0;
    std::string Messages; // one problem a line, each ended by CR LF
};

// Paths ending in ".gpkg" are GeoPackages, all others .shp files. Every source is read before the
// document is touched, so a reading error (thrown as EVelmError) leaves it as it was.
void ImportShapes(TShapeImportResult& result, TMapDoc& doc, const std::vector<std::string>& paths,
                  int32_t mode, const TShapeImportOptions& options);
// True as soon as a RETEG_ID value of a source names a layer of the document's template.
bool ShapesMatchMapLayers(const TMapDoc& doc, const std::vector<std::string>& paths);

// Ring a lies inside ring b: tested at a's first vertex off b's boundary, else at the middle of a's
// first side.
bool RingInsideRing(const TPtArray& a, const TPtArray& b);
bool LayerAcceptsShapeClass(const TLayerDef* layer, TShapeClass cls);

class TShapeImporter {
public:
    explicit TShapeImporter(TMapDoc& doc);
    ~TShapeImporter();
    TShapeImporter(const TShapeImporter&) = delete;
    TShapeImporter& operator=(const TShapeImporter&) = delete;

    void ImportSource(const TShpFile& source);
    void ImportRecord(int32_t record, TShapeClass cls);
    TLayerDef* LayerForRecord(int32_t record, TShapeClass cls);
    TLayerDef* CreateSourceLayer(TShapeClass cls);
    int32_t EnsureVertexLayer();
    std::string UniqueTableId(const std::string& name) const;
    int32_t NextLayerNo() const;
    int32_t FindOrCreatePoint(TPt p, bool hasZ, double z, int32_t layerNo);
    TIdArray BuildIdRing(const TPtArray& pts, const TDoubleArr& zs, int32_t layerNo, bool closed);
    void ApplyRecordAttributes(TMapObject* obj, int32_t record);
    void AddToGrid(TMapPoint* p);
    uint64_t GridKey(int64_t cellX, int64_t cellY) const;

    TMapDoc& Doc;
    TShapeImportOptions Options;
    bool NewMap = false;
    int32_t Mode = imNewMap;
    TShapeImportResult Result;
    std::vector<std::string> Messages;
    std::unordered_map<uint64_t, std::vector<TMapPoint*>> Grid;
    double CellSize = 0.001;
    const TShpFile* Source = nullptr;
    int32_t SourceCodePage = 65001;
    std::vector<std::string> SourceFieldNames; // decoded in the source's code page
    TLayerDef* SourceLayer = nullptr;
    const TTableDef* CachedTable = nullptr;
    std::vector<std::string> FieldMap;
    bool FieldMapValid = false;
    TShpShape Scratch; // the record being imported, when its source reads it from the file

private:
    int64_t CellOf(double v) const;
    void ImportPoints(const TShpShape& shape, int32_t record, TLayerDef* layer);
    bool ImportPolygon(const TShpShape& shape, int32_t record, TLayerDef* layer);
    void AddRecordObject(TMapObject* obj, int32_t record);
};
