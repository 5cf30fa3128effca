#pragma once
// E-ING GML import: every feature of an E-ING GML file (or of a package's GML member) becomes one
// map object on the template layer of its feature type, its child elements field values (an
// element names the field whose gmlName it is, else the field of its own name), and line
// and polygon vertices are shared with existing points within a millimetre. Element names count
// by their local name only; coordinates are easting, northing in map units (metres).
// The caller pushes the undo snapshot; nothing is rolled back here.
#include "model/uErrors.h"
#include "model/uGeometry.h"
#include "model/uModel.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TMapDoc;
class TLayerDef;
class TGmlPackage;

class EGmlImport : public EVelmError {
public:
    using EVelmError::EVelmError;
};

struct TGmlImportResult {
    int32_t Features = 0; // features taken up in their pass
    int32_t Points = 0;
    int32_t Lines = 0;
    int32_t Polygons = 0;
    int32_t Texts = 0;
    int32_t Symbols = 0;
    int32_t AuxVertices = 0; // vertices that matched no existing point
    int32_t Skipped = 0;     // unknown feature type, unhandled geometry or unreadable coordinates
    int32_t Duplicates = 0;  // append mode: GEOBJ_ID already in the map
    std::string Messages;    // lines, each followed by CR LF
};

// Reads the GML of fileName (a plain file or a package) into doc. append false: a new document
// made from a template, metadata items overwrite; true: merged into an existing map, GEOBJ_ID
// duplicates left out. Throws EGmlPackage or EGmlImport (bad XML) before any object is added.
void ImportEingGml(TGmlImportResult& result, TMapDoc& doc, const std::string& fileName, bool append);
// The same from a package already open, which is read through without being opened again.
void ImportEingGml(TGmlImportResult& result, TMapDoc& doc, const TGmlPackage& package, bool append);
// The xsdVersion of a GML file or package from its first 64 KiB (UTF-8 or UTF-16, without parsing);
// empty when none is found or the file cannot be read.
std::string ReadGmlXsdVersion(const std::string& fileName);
std::string ReadGmlXsdVersion(const TGmlPackage& package);
// Whether the files can be merged into doc: every known version agrees with the map's (or with the
// first known one). report lists "térkép: v" and "name: v" (or "?") lines joined by CR LF.
bool CheckGmlXsdVersions(const TMapDoc& doc, const std::vector<std::string>& files, std::string& report);
// The same for packages already open.
bool CheckGmlXsdVersions(const TMapDoc& doc, const std::vector<std::unique_ptr<TGmlPackage>>& packages,
                         std::string& report);
// The map data "gmlSources" split at "|", trimmed, empty items dropped.
std::vector<std::string> MapGmlSources(const TMapDoc& doc);
// existing and added joined, split at ",", trimmed, empty pieces and repeats (ASCII case ignored)
// dropped, joined by "," in order of first appearance.
std::string MergeIdList(std::string_view existing, std::string_view added);

// One import into one document; the reading steps are its methods.
class TImporter {
public:
    TImporter(TMapDoc& doc, bool append);

    void AddToGrid(TMapPoint* point);
    TMapPoint* FindVertex(TPt p);
    // False when a coordinate number cannot be read.
    bool ReadRing(pugi::xml_node element, TIdArray& ids, bool& closed);
    TLayerDef* FindLayer(std::string_view featureType, int32_t layerNo) const;
    void ReadFeature(pugi::xml_node element, int32_t pass);

    TMapDoc& Doc;
    TGmlImportResult Result;
    std::unordered_map<int64_t, std::vector<TMapPoint*>> Grid;
    std::vector<std::string> MessageLines;
    bool Append;
    std::unordered_set<std::string> GeobjIdSet; // append mode: the GEOBJ_IDs taken, lower case
    int32_t VertexLayer = -1;
    std::vector<int32_t> PreferredVertexLayers;

private:
    void AddMessage(std::string line) { MessageLines.push_back(std::move(line)); }
    bool IsDuplicate(const std::string& geobjId);
    TMapObject* MakePointObject(const TLayerDef& layer, TPt p);
    std::vector<TPt> Coords; // scratch of ReadRing
};
