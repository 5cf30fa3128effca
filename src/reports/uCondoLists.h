#pragma once
// The condominium lists over the level maps of one condominium: the room list, the EÖI summary,
// the address coordinates and the area statement. Each level is a map of the same template; the
// tables, fields and floor-area layer come from the template's {eoiarea:…} auto-fill rule.
#include "reports/uReportTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TMapDoc;
class TTemplate;

struct TCondoAreaRule {
    std::string Table;     // the EÖI table (whose rule holds the placeholder)
    std::string KeyField;  // identifies an EÖI
    std::string AreaField; // the field the rule fills
    std::string RoomTable;
    std::string MapDataKey = "FRSZ_HRSZ"; // parcel number of an address point outside every EÖI
    int32_t FloorLayer = -1;              // floor-area polygons; -1 when not an integer
    bool Rounded = false;
};

struct TCondoLevel {
    std::string Name;
    double FloorLevel = 0; // NaN when not given
    int32_t Order = 0;     // position in the level code list, else 1000 + position among the maps
    TMapDoc* Document = nullptr;
};

struct TCondoItem {
    std::string No;
    std::string Name;
    double Area = 0;
    int32_t Level = 0; // index into the sorted levels
};
using TCondoItemArray = std::vector<TCondoItem>;

class TCondoEoi {
public:
    std::string Key;
    std::string No;
    std::string Hrsz;
    std::string Name;
    TCondoItemArray Rooms;
    TCondoItemArray Accessories;
};

struct TCondoAddress {
    std::string PointNo;
    std::string Code;
    std::string Hrsz;
    double Y = 0, X = 0;
    double Step = 1;
};

class TCondoData {
public:
    // Gathers the levels of doc and everything on them; false (with its one message) when the
    // template has no area rule.
    bool Build(TMapDoc& doc);
    // The messages joined with CR LF.
    std::string MessageText() const;

    bool Rounded = false;
    TCondoAreaRule Rule;
    std::vector<TCondoLevel> Levels;
    std::vector<std::unique_ptr<TCondoEoi>> Eois;
    TCondoItemArray CommonRooms;
    std::vector<TCondoAddress> Addresses;
    std::vector<std::string> Messages;
};

bool FindEoiAreaRule(const TTemplate& tmpl, TCondoAreaRule& rule);

std::unique_ptr<TReportTable> CondoRoomListReport(const TCondoData& data);
std::unique_ptr<TReportTable> CondoSummaryReport(const TCondoData& data);
std::unique_ptr<TReportTable> CondoAddressReport(const TCondoData& data);
std::unique_ptr<TReportTable> CondoAreaStatementReport(const TCondoData& data);

// "földszinten", "1. emeleten".
std::string LevelLocative(std::string_view levelName);
// The items of one level (all when level is negative), each rounded to 2 decimals first when the
// data say so.
double CondoSumArea(const TCondoData& data, const TCondoItemArray& items, int32_t level);
// CondoSumArea rounded to whole square metres, halves up.
int64_t CondoRoundedSum(const TCondoData& data, const TCondoItemArray& items, int32_t level);
// Two decimals with a decimal comma.
std::string FormatCondoArea(double value);
// Rounded to the step (halves to even); whole numbers for a step of 1 or more, else 2 decimals;
// blank-grouped thousands and a decimal comma.
std::string FormatCondoCoord(double value, double step);
