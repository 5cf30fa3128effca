/*
 * Runs check rules over a map, collects the findings in one growing TCheckIssueList and renders
 * that list as text. RunMapChecks settles the scope and hands the rules that apply to
 * RunCheckRule, which catches exceptions from DispatchCheckRule and stamps the rule number on the
 * new entries. The scope reaches the kinds as a plain onlySelected flag, so a change area run
 * borrows the objects' selection flags. RunCheckRule and SetIssueLocation both work from an index
 * to the end of the list, so findings must be appended, not inserted or removed.
 */
#include "checks/uCheckEngine.h"
#include "model/uErrors.h"

#include "checks/uExprChecks.h"
#include "checks/uGeomChecks.h"
#include "checks/uTopologyCheck.h"
#include "model/uChangeArea.h"
#include "model/uChangeState.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <exception>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr const char* RunNoteName = "Ellenőrzés";

// Gives every object its selected flag and selection stamp back, however the run ends.
class TSelectionKeeper {
public:
    explicit TSelectionKeeper(TMapDoc& doc) : Doc(doc) {
        Kept.reserve(doc.Objects.size());
        for (const auto& o : doc.Objects) Kept.emplace_back(o->Selected, o->SelOrder);
    }
    ~TSelectionKeeper() {
        // The run adds and removes no object, so positions still match.
        const size_t n = std::min(Kept.size(), Doc.Objects.size());
        for (size_t i = 0; i < n; ++i) {
            // The fields are written directly, not through SetSelected, so the old stamp comes
            // back as it was.
            Doc.Objects[i]->Selected = Kept[i].first;
            Doc.Objects[i]->SelOrder = Kept[i].second;
        }
    }
    // A copy would restore the selection a second time, so copying is ruled out.
    TSelectionKeeper(const TSelectionKeeper&) = delete;
    TSelectionKeeper& operator=(const TSelectionKeeper&) = delete;

private:
    TMapDoc& Doc;
    std::vector<std::pair<bool, int32_t>> Kept;
};

// Keep this in step with the HasBaseline tests in DispatchCheckRule: that one skips the rule
// silently, this one makes RunMapChecks add the note that says so.
bool NeedsBaseline(TCheckKind kind) {
    return kind == ckChangeState || kind == ckChangeCount || kind == ckChangeArea;
}

// Cells of the report table: line breaks become one blank (CR LF first), tabs too in tab form.
std::string ReportCell(const std::string& text, bool csv) {
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // Steps over the LF of a CR LF pair, so "a\r\nb" gives "a b" with one blank, not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            s += ' ';
        } else if (c == '\n' || (!csv && c == '\t')) {
            s += ' ';
        } else if (csv && c == '"') {
            s += "\"\"";
        } else {
            s += c;
        }
    }
    // CSV quotes even an empty cell, and inner quotes are doubled already: 5" becomes "5""".
    return csv ? "\"" + s + "\"" : s;
}

void AppendReportRow(std::string& out, const std::string (&cells)[4], bool csv) {
    for (int i = 0; i < 4; ++i) {
        if (i > 0) out += csv ? ';' : '\t';
        out += ReportCell(cells[i], csv);
    }
    out += "\r\n";
}

} // namespace

// obj must not be null. Object 12 on layer 3 named Utak gives "#12 [3 Utak]" after the kind name,
// or "#12 [Utak]" without layerNo; a layer the template lacks drops the bracket.
std::string DescribeObject(const TMapDoc& doc, const TMapObject* obj, bool layerNo) {
    std::string s = ObjKindName(obj->GetKind()) + " #" + IntToStr(obj->Id);
    if (const TLayerDef* layer = doc.Template->LayerByNo(obj->Layer))
        s += " [" + (layerNo ? IntToStr(layer->no) + " " : std::string()) + layer->name + "]";
    if (const auto* p = dynamic_cast<const TMapPoint*>(obj)) {
        s += " " + p->No;
    } else {
        std::string label;
        doc.LabelTextOf(label, obj);
        if (!label.empty()) s += " \"" + label + "\"";
    }
    return s;
}

std::string DescribeCheckObject(const TMapDoc& doc, const TMapObject* obj) {
    return DescribeObject(doc, obj, true);
}

// Leaves RuleNo to RunCheckRule. The finding lives on the heap behind its own pointer, so the
// returned reference stays good while the list grows.
TCheckIssue& AddCheckIssue(TCheckIssueList& issues, const TMapDoc& doc, const TCheckRule& rule,
                           const TMapObject* obj, const std::string& text) {
    auto issue = std::make_unique<TCheckIssue>();
    issue->IsError = rule.severity;
    issue->RuleName = rule.name;
    if (obj) {
        issue->ObjId = obj->Id;
        issue->Message = DescribeCheckObject(doc, obj) + ": " + text;
    } else {
        issue->Message = text;
    }
    issues.push_back(std::move(issue));
    return *issues.back();
}

TCheckIssue& AddDetailIssue(TCheckIssueList& issues, const TMapDoc& doc, const TCheckRule& rule,
                            const TMapObject* obj, const std::string& text) {
    TCheckIssue& issue = AddCheckIssue(issues, doc, rule, obj, text);
    issue.IsDetail = true;
    return issue;
}

void AddRunNote(TCheckIssueList& issues, const std::string& text) {
    auto issue = std::make_unique<TCheckIssue>();
    issue->RuleName = RunNoteName;
    issue->Message = text;
    issues.push_back(std::move(issue));
}

// Pass the list size taken before the findings were added: with from 3 and five findings, entries
// 3 and 4 get the point. An index at or past the end changes nothing.
void SetIssueLocation(TCheckIssueList& issues, int32_t from, TPt point) {
    for (size_t i = size_t(std::max(from, 0)); i < issues.size(); ++i) {
        issues[i]->HasLocation = true;
        issues[i]->Location = point;
    }
}

bool RuleAppliesToChangeType(const TMapDoc& doc, const TCheckRule& rule) {
    return ChangeTypeListMatches(GetChangeType(doc), ChangeTypeGroup(doc), rule.changeTypes);
}

double EffectiveTolerance(const TCheckRule& rule, TCheckKind kind) {
    return rule.tolerance > 0 ? rule.tolerance : CheckKindInfos[size_t(kind)].DefaultTol;
}

void DispatchCheckRule(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues, bool onlySelected) {
    TCheckKind kind;
    // An unknown key ends the rule without a finding.
    if (!CheckKindByKey(rule.check, kind)) return;
    const double tol = EffectiveTolerance(rule, kind);
    switch (kind) {
    case ckExpr:
        RunExprRule(doc, rule, issues, onlySelected, false);
        return;
    case ckChangeState:
        // The last argument is what separates this kind from ckExpr; both share RunExprRule.
        if (doc.HasBaseline()) RunExprRule(doc, rule, issues, onlySelected, true);
        return;
    case ckChangeCount:
        // Takes no onlySelected, because the condition is evaluated once for the map and not per
        // object.
        if (doc.HasBaseline()) RunChangeCountRule(doc, rule, issues);
        return;
    case ckChangeArea:
        if (doc.HasBaseline()) RunChangeAreaRule(doc, rule, tol, issues, onlySelected);
        return;
    case ckEingData:
    case ckXsd:
        // These kinds go through the handler table; while a slot is empty, the rule adds nothing.
        if (CheckKindHandlers[size_t(kind)]) CheckKindHandlers[size_t(kind)](doc, rule, issues, onlySelected);
        return;
    default:
        // Relies on the enum order: a kind placed between these two goes to the topology check,
        // and one outside them without its own case goes to the geometry rules.
        if (kind >= ckVertexNoPoint && kind <= ckNearPoint)
            RunTopologyCheck(doc, rule, kind, tol, issues, onlySelected);
        else
            RunGeometryRule(doc, rule, kind, tol, issues, onlySelected);
        return;
    }
}

void RunCheckRule(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues, bool onlySelected) {
    // Marks where this rule's findings begin. With four entries present and two added, only
    // entries 4 and 5 get the number below.
    const size_t first = issues.size();
    try {
        DispatchCheckRule(doc, rule, issues, onlySelected);
    } catch (const std::exception& e) {
        // A failing kind ends its own rule only; the run goes on with the next one.
        AddCheckIssue(issues, doc, rule, nullptr,
                      std::string("a szabály futása megszakadt: ") + ExceptionText(e));
    }
    // Runs after the catch, so findings made before a failure, and the failure entry itself, carry
    // the number too.
    for (size_t i = first; i < issues.size(); ++i) issues[i]->RuleNo = rule.no;
}

void RunMapChecks(TMapDoc& doc, TCheckIssueList& issues, int32_t scope) {
    bool onlySelected = scope == csSelected;
    std::unique_ptr<TSelectionKeeper> keeper;
    if (scope == csChangeArea) {
        int32_t areaCount = 0;
        const TIndexArray ids =
            ObjectIdsInChangeArea(doc, CheckKindInfos[ckChangeArea].DefaultTol, areaCount);
        // The number of areas decides, not the number of ids: an area without objects still limits
        // the run, while no area at all widens it to the whole map.
        if (areaCount > 0) {
            // Must come before the loop below, which overwrites the selection that is to be kept.
            keeper = std::make_unique<TSelectionKeeper>(doc);
            const std::unordered_set<int32_t> inside(ids.begin(), ids.end());
            for (const auto& o : doc.Objects) o->SetSelected(inside.count(o->Id) > 0);
            onlySelected = true;
        } else {
            AddRunNote(issues, "a térképnek nincs változási területe: a teljes térkép ellenőrződött");
        }
    }
    bool missingChangeType = false;
    bool missingBaseline = false;
    const bool noChangeType = GetChangeType(doc).empty();
    for (const auto& rule : doc.Template->CheckRules) {
        if (!rule->enabled) continue;
        if (RuleAppliesToChangeType(doc, *rule)) {
            TCheckKind kind;
            // The fallback only keeps the two kind tests below from matching; RunCheckRule looks
            // the key up again itself.
            if (!CheckKindByKey(rule->check, kind)) kind = ckExpr;
            if (NeedsBaseline(kind) && !doc.HasBaseline()) missingBaseline = true;
            // The change area rule looks for changes outside the area. Limited to the objects
            // inside, it could not see them, so under csChangeArea it gets the whole map.
            RunCheckRule(doc, *rule, issues,
                         onlySelected && !(scope == csChangeArea && kind == ckChangeArea));
        } else if (!Trim(rule->changeTypes).empty() && noChangeType) {
            // Set only when the map has no change type; a rule meant for a different type is
            // skipped without a note.
            missingChangeType = true;
        }
    }
    // Gives the selection back here on the normal path; if something throws earlier, the pointer's
    // destructor does it.
    keeper.reset();
    // The flags gather over the loop, so each note appears once however many rules were skipped.
    if (missingChangeType)
        AddRunNote(issues,
                   "a térképnek nincs változástípusa: a változástípushoz kötött szabályok nem futottak");
    if (missingBaseline)
        AddRunNote(issues,
                   "a térképnek nincs kiinduló állapota: a változási állapot ellenőrzései nem futottak");
}

void RunMapChecksOnSelection(TMapDoc& doc, TCheckIssueList& issues, bool selectedOnly) {
    RunMapChecks(doc, issues, selectedOnly ? csSelected : csWholeMap);
}

int32_t DefaultCheckScope(const TMapDoc& doc) {
    return Trim(doc.Meta.Value("gmlGeobjIds")).empty() ? csWholeMap : csChangeArea;
}

void RunChecksWithEingData(TMapDoc& doc, TCheckIssueList& issues) {
    RunMapChecks(doc, issues, DefaultCheckScope(doc));
    const TCheckKindInfo& info = CheckKindInfos[ckEingData];
    for (const auto& rule : doc.Template->CheckRules)
        if (rule->enabled && rule->check == info.Key) return;
    // This rule exists for the one call only and, unlike the run above, covers the whole map.
    TCheckRule rule;
    rule.name = info.Title;
    rule.check = info.Key;
    RunCheckRule(doc, rule, issues, false);
}

std::string CheckSummaryText(const TCheckIssueList& issues, const TDateTimeParts& time) {
    int32_t errors = 0, warnings = 0;
    for (const auto& i : issues) {
        // Details belong to another finding and would inflate the totals.
        if (i->IsDetail) continue;
        ++(i->IsError ? errors : warnings);
    }
    std::string s = FormatDateTime("yyyy-mm-dd hh:nn:ss", time) + ", eredmény: ";
    if (errors == 0 && warnings == 0)
        s += "hibátlan";
    else
        s += IntToStr(errors) + " hiba, " + IntToStr(warnings) + " figyelmeztetés";
    // Tests the list and not the totals, so a list holding only details reads "hibátlan" and still
    // gets its table.
    if (!issues.empty()) s += "\r\n" + IssueReportText(issues, true);
    return s;
}

std::string IssueReportText(const TCheckIssueList& issues, bool csv) {
    std::string out;
    AppendReportRow(out, {"Súlyosság", "Sorszám", "Szabály", "Üzenet"}, csv);
    // A number below 1 leaves its cell blank, so rows without a numbered rule keep four columns.
    for (const auto& i : issues)
        AppendReportRow(out,
                        {IssueSeverityText(*i), i->RuleNo >= 1 ? IntToStr(i->RuleNo) : std::string(),
                         i->RuleName, i->Message},
                        csv);
    return out;
}

// The list is fixed at construction, so a stored answer cannot go stale. LayerListMatches runs
// once per layer number, however many objects share the layer.
bool TLayerListFilter::Accepts(int32_t layer) {
    auto it = Answers.find(layer);
    if (it == Answers.end()) it = Answers.emplace(layer, LayerListMatches(layer, List)).first;
    return it->second;
}
