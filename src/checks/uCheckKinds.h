#pragma once
// The check kinds a template rule names by key, their fixed information table, the finding record
// of a check run, the default rule set and the late-bound runners of the two kinds whose units the
// engine cannot call directly (E-ING data and the schema check register themselves at start-up).
#include "model/uGeometry.h"
#include "model/uTemplate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TMapDoc;

enum TCheckKind : int32_t {
    ckMinVertices = 0,
    ckZeroSegment = 1,
    ckSelfIntersect = 2,
    ckZeroArea = 3,
    ckDuplicate = 4,
    ckSmartText = 5,
    ckVertexNoPoint = 6,
    ckOverlap = 7,
    ckGap = 8,
    ckMatches = 9,
    ckUncovered = 10,
    ckContainsPoint = 11,
    ckInPolygon = 12,
    ckIsVertex = 13,
    ckCrosses = 14,
    ckAttached = 15,
    ckNearPoint = 16,
    ckExpr = 17,
    ckChangeState = 18,
    ckChangeCount = 19,
    ckChangeArea = 20,
    ckEingData = 21,
    ckXsd = 22
};
inline constexpr int32_t CheckKindCount = 23;

struct TCheckKindInfo {
    const char* Key;
    const char* Title;
    const char* Description;
    const char* TolUnit;
    double DefaultTol;
    const char* Layers2Caption; // empty: the kind has no second layer list
    bool Negatable;
};

extern const std::array<TCheckKindInfo, CheckKindCount> CheckKindInfos;

// One finding of a check run. ObjId 0: about no object (rule problems, run notes, deleted
// baseline objects, detail summaries).
class TCheckIssue {
public:
    int32_t ObjId = 0;
    bool IsError = false;
    std::string RuleName;
    int32_t RuleNo = 0;
    std::string Message;
    bool CanReverse = false; // the ring orientation can be repaired
    bool CanRenew = false;   // a change-state finding on an object with a GEOBJ_ID
    bool CanAdopt = false;   // vertices without a point can be adopted as detail points
    std::string Fix;
    bool IsDetail = false; // details another finding; counted neither as error nor as warning
    bool HasLocation = false;
    TPt Location;
};
using TCheckIssueList = std::vector<std::unique_ptr<TCheckIssue>>;

// The key compared ASCII case-insensitively in table order; false with kind 0 when unknown.
bool CheckKindByKey(std::string_view key, TCheckKind& kind);
// "Részlet", "Hiba" or "Figyelmeztetés".
std::string IssueSeverityText(const TCheckIssue& issue);
// "r" + the first number from the list's count + 1 upwards that no rule of the list has as id.
std::string NewCheckRuleId(const TOwnedList<TCheckRule>& rules);
// One rule for each of the kinds 0 to 5, named by the kind's title, then numbered.
void AddDefaultCheckRules(TOwnedList<TCheckRule>& rules);

// A runner of a kind owned by a unit the engine does not include; an empty entry gives nothing.
using TCheckKindHandler = void (*)(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues,
                                   bool onlySelected);
extern std::array<TCheckKindHandler, CheckKindCount> CheckKindHandlers;
