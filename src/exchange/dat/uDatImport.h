#pragma once
// A DAT cadastral file (or a neighbour-area delivery with its main file) as map objects: points,
// polylines, polygons with holes, texts and symbols on the template layers that name their
// tables, with the record's columns as field values. The template's attribute tables list their
// fields in DAT column order. No undo snapshot is pushed and no message shown: the caller does.
#include "exchange/dat/uDatFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TMapDoc;
class TMapObject;
class TMapPoint;
class TTemplate;
class TTableDef;

struct TDatImportResult {
    int32_t Points = 0;
    int32_t Lines = 0;
    int32_t Polygons = 0;
    int32_t Texts = 0;
    int32_t Symbols = 0;
    int32_t AuxVertices = 0;  // vertex points no point record supplied
    int32_t FrameRecords = 0; // "T_OBJ_ATTRHA" records that became objects
    int32_t Ceased = 0;
    int32_t Skipped = 0;
    int32_t MapScale = 0; // suggested scale denominator, 0 when none
    std::string Messages; // joined with CR LF
};

// Reads MainFile, NeighbourFile or both into doc (either name may be empty). Throws EDatError
// before any object is added; everything after that is reported in the result's messages.
void ImportDat(TDatImportResult& result, TMapDoc& doc, const std::string& mainFile,
               const std::string& neighbourFile);
// The partner of a DAT file: a neighbour-area file "szomszed_(…)_<main>" and its main file in the
// same folder, names matched without letter case, the first in sorted order. True when found.
bool FindDatNeighbourFile(const std::string& fileName, std::string& mainFile, std::string& neighbourFile);
bool IsNeighbourDatFile(const std::string& fileName);
// The scale the parcels' "FEKVES" votes for (1000, 2000, 4000), 0 when none; dat may be nullptr.
int32_t DatMapScale(const TTemplate* tmpl, const TDatFile* dat);

// One importer serves one ImportDat call; a neighbour pair shares the coordinate map.
class TDatImporter {
public:
    explicit TDatImporter(TMapDoc& doc);

    void Import(const TDatFile& dat);
    // Only the frame records ("T_OBJ_ATTRHA") of a main file whose neighbour file was imported.
    void ImportFrame(const TDatFile& dat);
    // The counters, and the messages with the overflow line.
    TDatImportResult Finish() const;

    void ImportObjTables(const TDatFile& dat, const TDatGeom& geom, bool pointPass,
                         const std::string& onlyTable);
    void ImportTexts(const TDatFile& dat, const TDatGeom& geom);
    void ImportSymbols(const TDatFile& dat, const TDatGeom& geom);
    void MakePointObject(const TDatGeom& geom, const TTableDef& table, const TDatRow& row, int64_t pointId);
    TMapPoint* PointFor(const TDatGeom& geom, int64_t pointId);
    std::unique_ptr<TMapObject> BuildLine(const TDatGeom& geom, int64_t lineId);
    bool BuildBorderRing(const TDatGeom& geom, int64_t borderId, std::vector<int32_t>& ring);
    std::vector<std::unique_ptr<TMapObject>> BuildSurface(const TDatGeom& geom, int64_t surfaceId);
    void SetRowFields(TMapObject* obj, const TTableDef& table, const TDatRow& row);
    bool IsCeased(const TTableDef& table, const TDatRow& row) const;
    void AddMessage(const std::string& text);

private:
    bool WalkSegs(const TDatGeom& geom, const TDatSegs& segs, bool backwards, std::vector<int32_t>& chain);
    void ImportPlaced(const TDatFile& dat, const TDatGeom& geom, bool symbols);

    TMapDoc& Doc;
    TDatImportResult Result;
    std::vector<std::string> MessageList;
    std::unordered_set<std::string> SeenMessages;
    int32_t Overflow = 0;
    int32_t VertexLayer = 0;
    std::unordered_map<int64_t, TMapPoint*> CoordMap;
    std::unordered_map<int64_t, TMapPoint*> IdMap;
};
