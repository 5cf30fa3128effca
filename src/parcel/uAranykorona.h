#pragma once
// Gold crown (AK, "aranykorona"): the per-district value tables ("%.3d.akt"), the list that maps
// settlements to assessment districts ("telepules.csv"), their lookups and messages, the rounding
// of AK values, and the gold-crown value of a polygon from the quality-class polygons covering it.
// The data lie in data/Aranykorona beside the program (or in ../data/Aranykorona). Missing files
// or unreadable lines never throw: lookups then answer nothing and the messages name the folder.
// Tables are read once per district and run, the settlement list once per run.
#include "model/uChangeState.h"
#include "parcel/uAreaDivide.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;
class TMapObject;

// Gold crowns per hectare for quality classes 1 to 8 (element 0 is class 1).
using TAkRow = std::array<double, 8>;

class TAkTable {
public:
    int32_t District = 0;
    std::vector<std::string> Names; // land-use names, one per data line, in file order
    std::vector<TAkRow> Rows;       // parallel to Names

    // The row of the first entry whose name equals name exactly (case-sensitive).
    bool Find(const std::string& name, TAkRow& row) const;
};

struct TAkSettlement {
    std::string Name;
    std::string County; // "vármegye"
    int32_t District = 0;
};
using TAkSettlementArray = std::vector<TAkSettlement>;

// One quality-class polygon inside a polygon whose gold crown is computed.
struct TAkItem {
    TMapObject* Obj = nullptr; // not owned
    std::string LandUse;       // short name used for the lookup
    int32_t QualityClass = 0;  // 1..8, 0 when none was found
    double AkPerHa = 0;        // 0 for exempt land uses
    double Area = 0;           // geometric area in m²
    double Ak = 0;             // Area / 10000 × AkPerHa, not rounded
};
using TAkItemArray = std::vector<TAkItem>;

// The data folder, ending with "/".
std::string AkFolder();
// Reads one district's file; nullptr when it does not exist. The caller owns the result.
std::unique_ptr<TAkTable> LoadAkTable(int32_t district);
// The cached table; nullptr for a district below 1 (no file access) or a missing file (looked for
// again on the next request). The cache owns the table.
const TAkTable* GetAkTable(int32_t district);
bool AkTableExists(int32_t district);
// Drops the table cache and the settlement list, so the next lookup reads the files again. For
// tests: the program itself never reloads during a run.
void ResetAkCaches();

TAkSettlementArray AllSettlements();
// The records of a settlement name: known respellings first, then the name (ASCII case ignored),
// else the district records ("… kerület") of Budapest, Debrecen or Szeged for their names.
TAkSettlementArray FindSettlements(const std::string& name);
// The distinct districts of FindSettlements, ascending.
std::vector<int32_t> SettlementDistricts(const std::string& name);
// The district when the name has exactly one, else 0.
int32_t SingleDistrictOf(const std::string& name);
// 0 district found with its table; 1 no district (message asks to pick one); 2 several districts
// (district stays 0); 3 district found but its table is missing.
int32_t ResolveDistrict(const std::string& settlement, int32_t& district, std::string& message);
// The settlement name of an object's TELEPULES_ID through the field's code list; empty when the
// layer, table, field, value or code is missing.
std::string PolygonSettlementName(const TMapDoc& doc, const TMapObject* obj);
int32_t PolygonDistrict(const TMapDoc& doc, const TMapObject* obj);
// "Name (County) – N. becslőjárás", with " – nincs tábla" when the district's file is missing.
std::string AkSettlementCaption(const TAkSettlement& s);

// Halves away from zero; 1e-7 hundredths absorb representation errors (2.675 gives 2.68).
double RoundAk(double x);

// The layer exists and its table has both MUVEL_AG and MIN_OSZT.
bool IsQualityClassLayer(const TMapDoc& doc, int32_t layerNo);
// The first covering layer of the polygon that holds quality classes; -1 when none.
int32_t FindQualityClassLayer(const TMapDoc& doc, const TMapObject* poly);
// The gold crown of a polygon as one item per quality class inside it (unrounded values over
// geometric areas). False with error set when it cannot be computed; the warning tells of forest
// counted as 0 and of classes whose areas do not add up to the polygon's.
bool PolygonGoldCrown(const TMapDoc& doc, const TMapObject* poly, int32_t district, TAkItemArray& items,
                      std::string& error, std::string& warning);
// One weight per item: gold crowns per m².
TDivWeightArray AkItemsToWeights(const TAkItemArray& items);
