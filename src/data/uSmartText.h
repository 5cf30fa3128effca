#pragma once
// Smart texts: templates with {expression} placeholders evaluated for the object found at a
// reference point, the refresh of smart labels, and the computed texts of symbols and layer labels.
#include "data/uFieldExpr.h"
#include "model/uTemplateText.h"

class TMapDoc;

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The same test as HasBracePlaceholder: a "{" with a "}" somewhere after it.
inline bool IsSmartText(std::string_view text) {
    return HasBracePlaceholder(text);
}

// Finds the object at a reference point: a point within 0.005, else with a source the smallest
// polygon containing it or the nearest line passing within 0.005. Lives for one pass over an
// unchanged map.
class TSmartLookup {
public:
    // Grid cells as a sorted array: the cells of one grid column lie side by side.
    struct TCellEntry {
        int64_t Key;
        int32_t Index;
        bool operator<(const TCellEntry& o) const { return Key < o.Key || (Key == o.Key && Index < o.Index); }
    };
    using TCellGrid = std::vector<TCellEntry>;
    struct TCand {
        TPolyEnt* Obj = nullptr;
        double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
        TPtArray Ring;
        double Area = -1; // a line: -1
    };
    struct TCandList {
        std::vector<TCand> Items;
        // A grid over the widened boxes, so that a search tests only the candidates near it;
        // candidates too large or too far out for the grid are tested always.
        double Cell = 0;
        TCellGrid Grid;
        std::vector<int32_t> Always;
    };

    explicit TSmartLookup(TMapDoc* doc) : Doc(doc) {}
    // layer -1 and an empty table: no source, points only.
    TMapObject* FindAt(TPt p, int32_t layer, const std::string& table);
    // Placeholder expressions repeat from label to label: each is compiled once per pass.
    TExprProgramPtr Compile(const std::string& expr);

    TMapDoc* Doc;

private:
    std::vector<TMapPoint*> Points; // by easting
    bool PointsBuilt = false;
    // Indexes into Points by 0.01 cells, searched in Points order; points off the grid are kept apart.
    TCellGrid PointGrid;
    std::vector<int32_t> OffGridPoints;
    void BuildPoints();
    void Consider(TMapPoint* pt, TPt p, int32_t layer, const std::string& table, TMapPoint*& best,
                  double& bestDist);
    std::unordered_map<std::string, std::unique_ptr<TCandList>> Candidates;
    std::unordered_map<std::string, TExprProgramPtr> Programs;
    TCandList& CandidatesOf(int32_t layer, const std::string& table);
};

TMapObject* FindSmartObject(TMapDoc* doc, TPt p, int32_t layer, const std::string& table);
// How many times the lookups of this process read a whole map for their points or for the lines
// and polygons of a source.
int64_t SmartLookupMapReads();

// The closing brace of the placeholder opened at line[open], skipping quoted text; npos when the
// line has none before a line feed, another "{" or its end.
size_t FindPlaceholderEnd(std::string_view line, size_t open);
void ParsePlaceholder(TMapDoc* doc, const std::string& body, int32_t& layer, std::string& table,
                      std::string& expr, int32_t& decimals);
bool ExpandPlaceholder(TMapDoc* doc, const std::string& body, TPt p, TSmartLookup* lookup, TMapObject* given,
                       std::string& text, std::string& error, bool& drop);
std::string ExpandSmartText(TMapDoc* doc, const std::string& tmpl, TPt p, TSmartLookup* lookup,
                            TMapObject* given, int32_t& failed, std::string& firstFailure);
std::string ExpandLabelSmartText(TMapDoc* doc, const TTextEnt* text);
bool RefreshSmartLabels(TMapDoc* doc);
std::string SmartTextHelpText();

// Symbol texts (RuleLabelTexts) and layer labels (LabelText) of every object but texts.
bool RefreshDerivedTexts(TMapDoc* doc);
std::vector<std::string> CollectSmartAttrNames(TMapDoc* doc, const TMapObject* obj);
bool SmartLabelUsesField(TMapDoc* doc, const TMapObject* obj, const std::string& name);
// The fields the smart labels of the object's layer refer to (those of CollectSmartAttrNames).
std::vector<std::string> SmartLabelFieldNames(TMapDoc* doc, const TMapObject* obj);
bool SameStringArrays(const std::vector<std::string>& a, const std::vector<std::string>& b);
