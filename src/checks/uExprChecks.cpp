/*
 * Evaluates rule expressions on objects or on the whole map, compares the map with its baseline,
 * and applies the fixes that findings carry. The rule runners add to the issue list, and an
 * expression that cannot be evaluated becomes a finding instead of passing unnoticed.
 * RunChangeCountRule passes the text of what the expression read to ListCountStateDetails, which
 * lists the objects behind each count. The fix text that RunExprRule copies into an issue is what
 * ApplyCheckFixes later parses, so both sides depend on the same "delete" or ":=" form.
 */
#include "checks/uExprChecks.h"
#include "model/uErrors.h"

#include "checks/uCheckEngine.h"
#include "checks/uGeomChecks.h"
#include "construct/uLegalArea.h"
#include "data/uFieldExpr.h"
#include "model/uChangeArea.h"
#include "model/uChangeState.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <algorithm>

namespace {

constexpr int32_t MaxDetailLines = 20;

// Here r is the result of EvalCheckCondition: 0 means the expression holds, and callers pass 1 for
// one that does not. Both can be findings, because a rule may be negated.
std::string ConditionText(int32_t r, const std::string& expr, const std::string& fieldsRead) {
    std::string text = (r == 0 ? "teljesül: " : "nem teljesül: ") + expr;
    if (!fieldsRead.empty()) text += " (" + fieldsRead + ")";
    return text;
}

bool HasGeobjId(const TMapDoc& doc, const TMapObject* obj) {
    return HasGeobjIdField(doc, obj) && !Trim(doc.GetFieldValue(obj, "GEOBJ_ID")).empty();
}

// The resolved table's name matches the countstate table ("*" every table).
bool TableMatches(const TMapDoc& doc, const TMapObject* obj, bool all, const std::string& table) {
    const TTableDef* t = doc.TableOf(obj);
    return t && (all || SameTextAscii(t->id, table));
}

// Returns false so that a caller can record the failure and leave in one statement. Later errors
// raise the count but do not replace the first text.
bool FixError(int32_t& errors, std::string& firstError, const TMapObject* obj, const std::string& text) {
    if (errors++ == 0) firstError = "#" + IntToStr(obj->Id) + ": " + text;
    return false;
}

// One assignment fix; false with the error counted when it cannot be applied.
bool ApplyAssignment(TMapDoc& doc, TMapObject* obj, const std::string& fix, TExprCache& cache,
                     int32_t& changed, int32_t& errors, std::string& firstError) {
    // The first ":=" separates the two sides: "A := B + 1" gives the field "A" and the expression
    // "B + 1" after trimming. An object without a table has no fields to assign, so it fails the
    // same way as a missing ":=".
    const size_t p = fix.find(":=");
    const TTableDef* table = doc.TableOf(obj);
    if (p == std::string::npos || !table) return FixError(errors, firstError, obj, "hibás javítás: " + fix);
    const std::string name = Trim(fix.substr(0, p));
    const std::string expr = Trim(fix.substr(p + 2));
    const TFieldDef* field = table->FieldByName(name);
    if (!field) return FixError(errors, firstError, obj, "ismeretlen mező: " + name);
    TExprValue value;
    std::string error;
    if (!EvalObjectExpr(&doc, table, obj, expr, &cache, value, error))
        return FixError(errors, firstError, obj, "hibás javító kifejezés (" + expr + "): " + error);
    // A null result is an error, so a fix cannot clear a field by accident of a missing input.
    if (value.IsNull()) return FixError(errors, firstError, obj, "a kifejezés értéke üres");
    std::string text;
    // Everything up to this point only computes. The object is written after the value has been
    // fitted to the field, so each error return above leaves it untouched.
    if (!NormalizeFieldValue(*field, value, text, error)) return FixError(errors, firstError, obj, error);
    // A value that is already in place counts as success but not as a change, which keeps the
    // returned total to real edits.
    if (text == doc.GetFieldValue(obj, field->name)) return true;
    int64_t area = 0;
    // A legal area that parses goes through SetLegalArea with the parsed number; text that does
    // not parse is stored like the value of any other field.
    if (SameTextAscii(field->name, "JOGI_TERULET") && ParseLegalAreaText(text, area))
        SetLegalArea(doc, obj, area);
    else
        doc.SetFieldValue(obj, field->name, text);
    ++changed;
    return true;
}

} // namespace

std::string ModificationText(const TMapDoc& doc, const TChangeStates& states, const TMapObject* obj) {
    if (states.LookupState(obj) != osModified || !states.Baseline) return {};
    // An object can lack a counterpart in the baseline, and the result is then empty.
    const TMapObject* base = states.BaselineOf(obj);
    return base ? DescribeObjectDifference(*states.Baseline, base, doc, obj) : std::string();
}

std::string DescribeDeletedObject(const TChangeStates& states, const TMapObject* baseObj) {
    std::string s = "törölt " + ObjKindName(baseObj->GetKind());
    const TMapDoc* base = states.Baseline.get();
    if (!base) return s;
    // The layer, the label and the fields are all read through the baseline document, because the
    // object belongs to it and not to the current map.
    if (const TLayerDef* layer = base->Template->LayerByNo(baseObj->Layer))
        s += " [" + IntToStr(layer->no) + " " + layer->name + "]";
    std::string label;
    base->LabelTextOf(label, baseObj);
    if (!label.empty()) s += " \"" + label + "\"";
    const std::string id = Trim(base->GetFieldValue(baseObj, "GEOBJ_ID"));
    if (!id.empty()) s += " GEOBJ_ID=" + id;
    return s;
}

void RunExprRule(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues, bool onlySelected,
                 bool changeMode) {
    const std::string expr = Trim(rule.expr);
    if (expr.empty()) {
        AddCheckIssue(issues, doc, rule, nullptr, "a szabálynak nincs kifejezése");
        return;
    }
    std::string error;
    // Checked once before the loop, so a malformed expression gives one finding about the rule
    // even when no object would be reached.
    if (!ValidateFieldExpr(expr, error)) {
        AddCheckIssue(issues, doc, rule, nullptr, "hibás kifejezés: " + error);
        return;
    }
    TExprCache cache(&doc);
    TLayerListFilter layers(rule.layers);
    const std::string fix = Trim(rule.fix);
    for (const auto& owned : doc.Objects) {
        TMapObject* obj = owned.get();
        if ((onlySelected && !obj->Selected) || !layers.Accepts(obj->Layer)) continue;
        const TTableDef* table = doc.TableOf(obj);
        if (!table) continue;
        std::string fieldsRead;
        const int32_t r = EvalCheckCondition(&doc, table, obj, expr, &cache, error, fieldsRead);
        // A failed evaluation ends the rule after one finding, so the same fault is not repeated
        // for each object. Findings already added stay in the list.
        if (r == 3) {
            AddCheckIssue(issues, doc, rule, obj, "a kifejezés nem értékelhető ki: " + error);
            return;
        }
        // Result 2 leaves the object out whatever the rule says. Otherwise the expression
        // describes the fault: without negate, r = 0 gives a finding and r = 1 does not; with
        // negate it is the other way round.
        if (r == 2 || (r == 0) == rule.negate) continue;
        std::string text = ConditionText(r, expr, fieldsRead);
        if (changeMode) {
            const std::string diff = ModificationText(doc, *cache.ChangeStates(), obj);
            if (!diff.empty()) text += "; eltérés: " + diff;
        }
        TCheckIssue& issue = AddCheckIssue(issues, doc, rule, obj, text);
        issue.Fix = fix;
        // Set only where GEOBJ_ID has a value, since the flag stands for a finding on an
        // identified object.
        if (changeMode && HasGeobjId(doc, obj)) issue.CanRenew = true;
    }
}

void RunChangeCountRule(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues) {
    const std::string expr = Trim(rule.expr);
    if (expr.empty()) {
        AddCheckIssue(issues, doc, rule, nullptr, "a szabálynak nincs kifejezése");
        return;
    }
    TExprCache cache(&doc);
    std::string error, fieldsRead;
    // Evaluated once without table or object, so the expression can rely only on values of the
    // whole map.
    const int32_t r = EvalCheckCondition(&doc, nullptr, nullptr, expr, &cache, error, fieldsRead);
    // There is no object to leave out here, so result 2 is a failure too, unlike in RunExprRule.
    if (r >= 2) {
        AddCheckIssue(issues, doc, rule, nullptr, "a kifejezés nem értékelhető ki: " + error);
        return;
    }
    if ((r == 0) == rule.negate) return;
    AddCheckIssue(issues, doc, rule, nullptr, ConditionText(r, expr, fieldsRead));
    ListCountStateDetails(doc, rule, issues, *cache.ChangeStates(), fieldsRead);
}

void ListCountStateDetails(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues,
                           const TChangeStates& states, const std::string& fieldsRead) {
    static const std::string Call = "countstate(";
    std::string text = fieldsRead;
    // The text is consumed from the front: "countstate(T,S)=25" first loses everything through the
    // opening bracket, then "T,S" is taken as the inner part, and the search goes on behind the
    // closing bracket. Each pass shortens the text, so the loop ends.
    for (size_t at; (at = text.find(Call)) != std::string::npos;) {
        text.erase(0, at + Call.size());
        const size_t close = text.find(')');
        if (close == std::string::npos) return;
        const std::string inner = text.substr(0, close);
        text.erase(0, close + 1);
        const size_t comma = inner.find(',');
        if (comma == std::string::npos) continue;
        const std::string table = Trim(inner.substr(0, comma));
        TObjState state;
        // An unknown state is skipped, and so is the unchanged one, whose objects are no change to
        // list.
        if (!TryParseObjState(inner.substr(comma + 1), state) || state == osUnchanged) continue;
        const bool all = table == "*";
        const std::string word = ObjStateWordHu(state);
        int32_t n = 0;
        if (state == osDeleted) {
            for (const TMapObject* obj : states.Deleted) {
                // Deleted objects exist only in the baseline, so their table is looked up there
                // and their detail line refers to no object of the map.
                if (!states.Baseline || !TableMatches(*states.Baseline, obj, all, table)) continue;
                if (++n <= MaxDetailLines)
                    AddDetailIssue(issues, doc, rule, nullptr, DescribeDeletedObject(states, obj));
            }
        } else {
            for (const auto& owned : doc.Objects) {
                const TMapObject* obj = owned.get();
                if (states.LookupState(obj) != state || !TableMatches(doc, obj, all, table)) continue;
                // Counting goes on past the limit because the closing line needs the total: with
                // 25 matches, 20 are listed and the last line says 5 more.
                if (++n > MaxDetailLines) continue;
                std::string line = word;
                if (state == osModified) line += ": " + ModificationText(doc, states, obj);
                AddDetailIssue(issues, doc, rule, obj, line);
            }
        }
        if (n > MaxDetailLines)
            AddDetailIssue(issues, doc, rule, nullptr,
                           "… és még " + IntToStr(n - MaxDetailLines) + " " + word + " objektum (" + table +
                               ")");
    }
}

void RunChangeAreaRule(TMapDoc& doc, const TCheckRule& rule, double tol, TCheckIssueList& issues,
                       bool onlySelected) {
    TChangeStates states(&doc);
    int32_t areaCount = 0;
    const TOutsideChangeArray entries =
        ChangesOutsideChangeArea(doc, &states, rule.layers, rule.layers2, tol, areaCount);
    // Without a change area nothing could lie outside it, so an empty result would look like a
    // pass. The rule reports that it could not be checked.
    if (areaCount == 0) {
        AddCheckIssue(issues, doc, rule, nullptr,
                      "nincs változási terület (a gmlGeobjIds üres, vagy a kiinduló állapotban nincs ilyen "
                      "GEOBJ_ID-jű poligon): nem ellenőrizhető");
        return;
    }
    for (const TOutsideChange& e : entries) {
        if (e.IsDeleted) {
            // A deleted object is not in the current map and cannot be selected there, so a run on
            // the selection leaves it out.
            if (onlySelected) continue;
            std::string text = "törölt " + ObjKindName(e.Obj->GetKind());
            if (const TLayerDef* layer = doc.Template->LayerByNo(e.Obj->Layer))
                text += " [" + IntToStr(layer->no) + " " + layer->name + "]";
            const std::string id =
                states.Baseline ? Trim(states.Baseline->GetFieldValue(e.Obj, "GEOBJ_ID")) : std::string();
            if (!id.empty()) text += " GEOBJ_ID=" + id;
            AddCheckIssue(issues, doc, rule, nullptr,
                          text + ": a változás a változási területen kívül (" + FormatYX(e.P) + ")");
        } else {
            if (onlySelected && !e.Obj->Selected) continue;
            AddCheckIssue(issues, doc, rule, e.Obj,
                          "a változás a változási területen kívül (" + ObjStateWordHu(states.StateOf(e.Obj)) +
                              ", " + FormatYX(e.P) + ")");
        }
        // Gives the location to the issue just added, the last in the list. Both branches add
        // exactly one issue or skip the entry, so this line must stay behind them.
        SetIssueLocation(issues, int32_t(issues.size()) - 1, e.P);
    }
}

bool ValidateFixText(const std::string& text, std::string& error) {
    error.clear();
    const std::string t = Trim(text);
    if (t.empty() || SameTextAscii(t, "delete")) return true;
    const size_t p = t.find(":=");
    // Only the form is checked: some name on the left and a valid expression on the right. Whether
    // the field exists depends on the object's table and is found out in ApplyAssignment.
    if (p != std::string::npos && !Trim(t.substr(0, p)).empty())
        return ValidateFieldExpr(Trim(t.substr(p + 2)), error);
    error = "a javítás „delete” vagy „MEZŐ := kifejezés” lehet";
    return false;
}

int32_t ApplyCheckFixes(TMapDoc& doc, const std::vector<const TCheckIssue*>& findings, int32_t& errors,
                        std::string& firstError) {
    errors = 0;
    firstError.clear();
    int32_t changed = 0;
    // Removal waits until all findings are processed, so the assignments still find their objects
    // and the loop holds no pointer to a removed one.
    TIdArray deletions;
    {
        // The cache lives in its own block and is gone before any object is removed. All
        // assignments of the call share it.
        TExprCache cache(&doc);
        for (const TCheckIssue* f : findings) {
            const std::string fix = f ? Trim(f->Fix) : std::string();
            if (fix.empty()) continue;
            TMapObject* obj = doc.FindById(f->ObjId);
            // Findings about no object, or about one that has disappeared since the check, are
            // passed over without counting as errors.
            if (!obj) continue;
            if (SameTextAscii(fix, "delete")) {
                // Several findings may ask to delete the same object; two on #7 must remove it
                // once and add 1 to the result.
                if (std::find(deletions.begin(), deletions.end(), obj->Id) == deletions.end())
                    deletions.push_back(obj->Id);
                continue;
            }
            // An exception is turned into a counted error for this object, so the remaining
            // findings are still worked through.
            try {
                ApplyAssignment(doc, obj, fix, cache, changed, errors, firstError);
            } catch (const std::exception& e) {
                FixError(errors, firstError, obj, ExceptionText(e));
            }
        }
    }
    if (!deletions.empty()) {
        doc.RemoveObjectsByIds(deletions);
        changed += int32_t(deletions.size());
    }
    return changed;
}
