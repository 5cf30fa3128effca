#pragma once
// The map check engine: runs a template's rules over the whole map, the selected objects or the
// change area of an E-ING change, dispatches each rule to its kind, words the findings with one
// object description and renders findings as a table text and as the summary exported files
// carry. Nothing raises out of a run: rule problems become findings or notes.
#include "checks/uCheckKinds.h"
#include "model/uClock.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class TMapDoc;
class TMapObject;

// Scopes of a run.
enum TCheckScope : int32_t { csWholeMap = 0, csSelected = 1, csChangeArea = 2 };

// Kind name, " #", id, " [layer name]" when the layer exists, then the point number or the label
// in double quotes.
std::string DescribeCheckObject(const TMapDoc& doc, const TMapObject* obj);
// The same, the layer number left out when layerNo is false.
std::string DescribeObject(const TMapDoc& doc, const TMapObject* obj, bool layerNo);

// Every enabled rule of the template in order. Under csChangeArea the selection stands for the
// area during the run and is given back exactly afterwards.
void RunMapChecks(TMapDoc& doc, TCheckIssueList& issues, int32_t scope);
// One rule, which need not belong to the template; its number goes to every finding it adds.
void RunCheckRule(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues, bool onlySelected);
void RunMapChecksOnSelection(TMapDoc& doc, TCheckIssueList& issues, bool selectedOnly);
// csChangeArea when the map datum "gmlGeobjIds" is not blank, else csWholeMap.
int32_t DefaultCheckScope(const TMapDoc& doc);
// The run before GML export, DAT take-over and change distribution: the template's rules in the
// default scope, and the E-ING data validation once (a temporary rule when the template has no
// enabled "eingdata" rule).
void RunChecksWithEingData(TMapDoc& doc, TCheckIssueList& issues);

// "yyyy-mm-dd hh:nn:ss, eredmény: hibátlan" or "… %d hiba, %d figyelmeztetés" (details not
// counted), then CR LF and the CSV table when there are findings.
std::string CheckSummaryText(const TCheckIssueList& issues, const TDateTimeParts& time);
// The header "Súlyosság", "Sorszám", "Szabály", "Üzenet" and one row per finding; every row ends
// with CR LF. CSV: ";" and double-quoted cells; else tab-separated.
std::string IssueReportText(const TCheckIssueList& issues, bool csv);

// Finding builders of the kinds: severity and rule name from the rule, the object's description
// in front of the text when an object is given.
TCheckIssue& AddCheckIssue(TCheckIssueList& issues, const TMapDoc& doc, const TCheckRule& rule,
                           const TMapObject* obj, const std::string& text);
TCheckIssue& AddDetailIssue(TCheckIssueList& issues, const TMapDoc& doc, const TCheckRule& rule,
                            const TMapObject* obj, const std::string& text);
// A warning of the run itself, rule name "Ellenőrzés", number 0.
void AddRunNote(TCheckIssueList& issues, const std::string& text);
// Locates every finding from the index (negative: 0) to the end.
void SetIssueLocation(TCheckIssueList& issues, int32_t from, TPt point);

bool RuleAppliesToChangeType(const TMapDoc& doc, const TCheckRule& rule);
void DispatchCheckRule(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues, bool onlySelected);
// The rule's tolerance when positive, else the kind's default.
double EffectiveTolerance(const TCheckRule& rule, TCheckKind kind);

// The answers of one layer list, cached per layer number for a run.
class TLayerListFilter {
public:
    explicit TLayerListFilter(std::string list) : List(std::move(list)) {}
    bool Accepts(int32_t layer);

private:
    std::string List;
    std::unordered_map<int32_t, bool> Answers;
};
