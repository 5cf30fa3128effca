#pragma once
// The kinds that evaluate the rule's condition expression instead of geometry: per object
// ("expr"), per object against the baseline ("changestate"), once for the map ("changecount"),
// and changes outside the change area ("changearea"); the detail lines behind a count, and the
// automatic fixes ("delete" or "FIELD := expression") the findings carry.
#include "checks/uCheckKinds.h"

#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;
class TMapObject;
class TChangeStates;

void RunExprRule(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues, bool onlySelected,
                 bool changeMode);
void RunChangeCountRule(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues);
// One detail line per object behind each countstate(...) call listed in fieldsRead, at most 20 a
// call, then "… és még %d %s objektum (%s)".
void ListCountStateDetails(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues,
                           const TChangeStates& states, const std::string& fieldsRead);
void RunChangeAreaRule(TMapDoc& doc, const TCheckRule& rule, double tol, TCheckIssueList& issues,
                       bool onlySelected);

// What differs from the baseline for a modified object; empty otherwise.
std::string ModificationText(const TMapDoc& doc, const TChangeStates& states, const TMapObject* obj);
// "törölt <kind> [layer name] "label" GEOBJ_ID=…" of a baseline object.
std::string DescribeDeletedObject(const TChangeStates& states, const TMapObject* baseObj);

// Empty, "delete" (any case) or "FIELD := valid expression".
bool ValidateFixText(const std::string& text, std::string& error);
// Applies the fixes of the findings; "delete" removes each object once. A failing fix leaves its
// object as it was and is counted in errors ("#id: text" of the first in firstError); the others
// are still applied. Returns the number of changes made. The caller pushes the undo step.
int32_t ApplyCheckFixes(TMapDoc& doc, const std::vector<const TCheckIssue*>& findings, int32_t& errors,
                        std::string& firstError);
