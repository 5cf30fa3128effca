/*
 * Checks the map objects on layers exported as "eing" and turns what it finds into check issues.
 * RunEingDataRule calls ValidateEingObjects, which hands the accepted objects one by one to a
 * TEingValidator and then lets it compare the point numbers. That comparison has to come last,
 * because it works on the points gathered while the objects were checked. Findings go to a list of
 * their own first and become issues afterwards, where the rule's severity is applied. This path
 * only reads the document; FixRingOrientation is the function here that changes it.
 */
#include "checks/uEingValidate.h"

#include "checks/uCheckEngine.h"
#include "model/uChangeState.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t DetailPointLayer = 6;
// How far a coordinate may lie from the layer's step and still count as rounded to it.
constexpr double StepSlack = 1e-6;

// In these fields a value outside the code list is an error; in other fields the same mismatch is
// a warning.
bool IsCodeListErrorField(const std::string& name) {
    for (const char* f : {"OBJ_FELS", "FEKVES", "MUVEL_AG", "MIN_OSZT"})
        if (SameTextAscii(name, f)) return true;
    return false;
}

bool ReadInt64(const std::string& s, int64_t& v) {
    // Decimal integers only: a "$" hexadecimal form is no field value.
    return !s.empty() && s.find('$') == std::string::npos && TryStrToInt64(s, v);
}

bool ReadDecimal(const std::string& s) {
    // The comma is refused before conversion, so "12,5" is no decimal while "12.5" is. The finite
    // test below turns away an infinity or NaN that the conversion might accept.
    if (s.find(',') != std::string::npos) return false;
    double v = 0;
    return TryStrToFloatInv(s, v) && std::isfinite(v);
}

// The deviation is measured in steps, not in metres: with step 0.01 the coordinate 100.005 gives
// about 10000.5, half a step off. The tiny remainder of a binary division stays under the slack.
// The step must not be zero.
bool OffStep(double c, double step) {
    const double q = c / step;
    return std::fabs(q - std::round(q)) > StepSlack;
}

// Keeps references to the document and the findings, and raw pointers to the document's points, so
// an instance serves one run during which no object may be removed.
class TEingValidator {
public:
    TEingValidator(const TMapDoc& doc, TValidationIssueList& findings) : Doc(doc), Findings(findings) {}

    void Object(const TMapObject* obj) {
        const TLayerDef* layer = Doc.LayerOf(obj);
        if (!layer) {
            Add(obj, true, ": nem létező rétegen van");
            return;
        }
        // Objects of other layers end here, so their points do not enter the number comparison
        // either.
        if (layer->export_ != "eing") return;
        const TTableDef* table = Doc.TableOf(obj);
        if (!table) {
            Add(obj, false, ": a réteghez nincs adattábla rendelve");
            return;
        }
        for (const auto& f : table->Fields) Field(obj, *table, *f);
        if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj); poly && poly->IsPolygon()) Polygon(poly);
        if (const auto* p = dynamic_cast<const TMapPoint*>(obj)) Point(p, *layer);
    }

    void Uniqueness() {
        // Sorting puts equal numbers next to each other, so a look at both neighbours is enough:
        // in "12", "12", "15" the first two are repeated. Points that fail IsNewEingObject still
        // count as the other half of a pair but get no finding themselves.
        std::stable_sort(Numbered.begin(), Numbered.end(),
                         [](const TMapPoint* a, const TMapPoint* b) { return a->No < b->No; });
        for (size_t i = 0; i < Numbered.size(); ++i) {
            const TMapPoint* p = Numbered[i];
            const bool repeated = (i > 0 && Numbered[i - 1]->No == p->No) ||
                                  (i + 1 < Numbered.size() && Numbered[i + 1]->No == p->No);
            if (repeated && IsNewEingObject(Doc, p)) {
                auto f = std::make_unique<TValidationIssue>();
                f->ObjId = p->Id;
                f->Message = "Ismétlődő pontszám: " + p->No;
                Findings.push_back(std::move(f));
            }
        }
    }

private:
    const TMapDoc& Doc;
    TValidationIssueList& Findings;
    std::vector<const TMapPoint*> Numbered;

    void Add(const TMapObject* obj, bool warning, const std::string& text, bool canReverse = false) {
        auto f = std::make_unique<TValidationIssue>();
        f->ObjId = obj->Id;
        f->IsWarning = warning ? 1 : 0;
        f->CanReverse = canReverse ? 1 : 0;
        f->Message = DescribeEingObject(Doc, obj) + text;
        Findings.push_back(std::move(f));
    }

    void Field(const TMapObject* obj, const TTableDef& table, const TFieldDef& field) {
        if (SameTextAscii(field.name, "RETEG_ID") || SameTextAscii(field.name, "RETEG_NEV")) return;
        const std::string value = Doc.GetFieldValue(obj, field.name);
        // An empty value has no type, point code or list entry to check, so the missing-field
        // error is the most it can cause. System fields are exempt even when they are required.
        if (value.empty()) {
            if (field.required && !field.system) Add(obj, false, ": kötelező mező üres: " + field.name);
            return;
        }
        const std::string quoted = field.name + " = \"" + value + "\"";
        std::string error;
        // This check and the two after it are independent, so one value can collect several
        // findings.
        if (!ValidateFieldText(field, value, error)) Add(obj, false, ": " + quoted + " – " + error);
        if (SameTextAscii(field.editor, "pointcode") && Doc.Template->HasPointCodeGroup(table.id))
            PointCode(obj, table, quoted, value);
        const TCodeList* list =
            field.codeList.empty() ? nullptr : Doc.Template->CodeListByName(field.codeList);
        // A field without a list, or with a list that has no items, accepts any value here.
        if (list && !list->Items.empty() && list->IndexOfCode(value) < 0) {
            if (IsCodeListErrorField(field.name))
                Add(obj, false, ": " + quoted + " nem megengedett érték ezen a rétegen");
            else
                Add(obj, true, ": " + quoted + " nem szerepel a kódlistában");
        }
    }

    void PointCode(const TMapObject* obj, const TTableDef& table, const std::string& quoted,
                   const std::string& value) {
        TPointCodeInfo info;
        if (!Doc.Template->MatchPointCode(table.id, value, info) || !info.rank) {
            Add(obj, true, ": érvénytelen pontkód: " + quoted);
            return;
        }
        const std::string objFels = Doc.GetFieldValue(obj, "OBJ_FELS");
        const std::string& allowed = info.rank->objFels;
        // With OBJ_FELS unset or a rank that names no values there is nothing to compare.
        if (objFels.empty() || allowed.empty() || CommaListContains(objFels, allowed)) return;
        std::string shown = allowed;
        // Spreads the list for the message: "1,2" becomes "1 / 2". Moving on by 3 skips the text
        // just inserted.
        for (size_t at = 0; (at = shown.find(',', at)) != std::string::npos; at += 3)
            shown.replace(at, 1, " / ");
        Add(obj, true,
            ": a pontkód (" + value + ") " + info.rank->name + " pontot jelöl, ehhez az OBJ_FELS " + shown +
                " lehet, de " + objFels);
    }

    void Polygon(const TPolyEnt* poly) {
        if (!poly->Rings.empty()) {
            const TPtArray outer = Doc.RingCoords(poly, 0);
            // Fewer than three points have no direction. The finding is marked reversible, which
            // is the case FixRingOrientation repairs.
            if (outer.size() > 2 && !IsClockwise(outer))
                Add(poly, true, ": a körüljárás nem az óramutató járásával egyező", true);
        }
        // Holes are included, and a vertex gets a finding for each place it occurs. An id that
        // resolves to no point is passed over.
        for (const TIdArray& ring : poly->Rings)
            for (int32_t id : ring)
                if (const TMapPoint* p = Doc.FindPointById(id);
                    p && p->Layer == DetailPointLayer && p->No.empty())
                    Add(poly, false, ": a töréspont részletpontjának nincs pontszáma");
    }

    void Point(const TMapPoint* p, const TLayerDef& layer) {
        const double s = layer.coordStep;
        // A step of zero or less switches the check off, which also keeps OffStep from dividing by
        // zero.
        if (s > 0 && (OffStep(p->X, s) || OffStep(p->Y, s)))
            Add(p, true, ": a koordináta nem " + FormatFloatInv(s, 4) + " m-re kerek");
        if (p->Layer == DetailPointLayer && !p->No.empty()) Numbered.push_back(p);
    }
};

} // namespace

std::string DescribeEingObject(const TMapDoc& doc, const TMapObject* obj) {
    return DescribeObject(doc, obj, false);
}

bool ValidateFieldText(const TFieldDef& field, const std::string& value, std::string& error) {
    error.clear();
    if (value.empty()) return true;
    int64_t n = 0;
    // Types without a case of their own accept any text. The two bounded integer types differ at
    // zero: "0" passes as ftNonNegInt and fails as ftPosInt.
    switch (field.type) {
    case ftInteger:
        if (ReadInt64(value, n)) return true;
        error = "egész számnak kell lennie";
        return false;
    case ftDecimal:
    case ftDouble:
        if (ReadDecimal(value)) return true;
        error = "számnak kell lennie (tizedespont)";
        return false;
    case ftNonNegInt:
        if (ReadInt64(value, n) && n >= 0) return true;
        error = "nem negatív egész számnak kell lennie";
        return false;
    case ftPosInt:
        if (ReadInt64(value, n) && n >= 1) return true;
        error = "pozitív egész számnak kell lennie";
        return false;
    default:
        return true;
    }
}

void ValidateEingObjects(const TMapDoc& doc, TValidationIssueList& findings, const std::string& layers,
                         bool onlySelected) {
    TEingValidator v(doc, findings);
    for (const auto& o : doc.Objects)
        if ((!onlySelected || o->Selected) && LayerListMatches(o->Layer, layers)) v.Object(o.get());
    // The comparison covers the points collected by the loop above, so a selection or a layer list
    // narrows it too.
    v.Uniqueness();
}

void RunEingDataRule(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues, bool onlySelected) {
    TValidationIssueList findings;
    ValidateEingObjects(doc, findings, rule.layers, onlySelected);
    for (const auto& f : findings) {
        auto issue = std::make_unique<TCheckIssue>();
        issue->ObjId = f->ObjId;
        issue->Message = f->Message;
        issue->RuleName = rule.name;
        issue->IsError = rule.severity && f->IsWarning == 0;
        issue->CanReverse = f->CanReverse != 0;
        issues.push_back(std::move(issue));
    }
}

bool FixRingOrientation(TMapDoc& doc, TPolyEnt* polygon) {
    bool changed = false;
    for (size_t r = 0; r < polygon->Rings.size(); ++r) {
        const TPtArray ring = doc.RingCoords(polygon, int32_t(r));
        if (ring.size() <= 2) continue;
        // The outer ring should be clockwise and the holes should not, so a ring is turned when
        // the two sides differ: a clockwise hole gives true != false and is reversed, a clockwise
        // outer ring gives true != true and stays.
        if (IsClockwise(ring) != (r == 0)) {
            // Only the order of the vertex ids changes; the points they refer to keep their
            // coordinates.
            std::reverse(polygon->Rings[r].begin(), polygon->Rings[r].end());
            changed = true;
        }
    }
    if (changed) doc.SetModified(true);
    return changed;
}
