// TMapDoc: auto-fill rules of the template tables: the field-template evaluator, the rule runs, the re-run of
// rules that depend on a changed field, the protection of a legal area set by hand, and the
// whole-document recomputation after every change.
#include "model/uAutoRules.h"

#include "model/uMapDoc.h"

#include "model/uClock.h"
#include "model/uParentIndex.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>
#include <unordered_set>

namespace {

const std::string GeobjIdField = "GEOBJ_ID";
const std::string LegalAreaField = "JOGI_TERULET";
// Attribute that holds the polygon's id and its area, joined by ";", as they were when the legal
// area was protected.
const std::string LegalAreaGuard = "JOGI_VEDETT";

// A pass over every object can feed later rules' values into earlier ones; this many passes settle
// any chain that settles at all, and a rule set that keeps changing itself stops here.
constexpr int32_t MaxRulePasses = 8;

// The parts of one placeholder: split at every ":", or, when it holds a double quote, as a
// delimited list whose quoted parts may hold ":" and lose their quotes.
std::vector<std::string> SplitPlaceholder(std::string_view text) {
    std::vector<std::string> parts;
    if (text.find('"') == std::string_view::npos) {
        size_t pos = 0;
        // n colons give n + 1 parts: "field:" yields "field" and an empty part, and an empty text
        // yields one empty part.
        while (true) {
            const size_t colon = text.find(':', pos);
            parts.emplace_back(text.substr(pos, colon == std::string_view::npos ? colon : colon - pos));
            if (colon == std::string_view::npos) break;
            pos = colon + 1;
        }
        return parts;
    }
    size_t i = 0;
    while (true) {
        std::string part;
        // Quoting starts only when the quote is the first character of a part; a quote further in
        // stays as text. Inside, "" stands for one quote, and a quote that is not closed takes the
        // rest of the text.
        if (i < text.size() && text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        part += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                part += text[i++];
            }
        }
        while (i < text.size() && text[i] != ':') part += text[i++];
        parts.push_back(std::move(part));
        if (i >= text.size()) break;
        // After a closing ":" the loop runs once more and adds an empty part, as the unquoted
        // branch does.
        ++i; // the ":"
    }
    return parts;
}

// A comma list whose items are also separated by blanks outside double quotes.
std::vector<std::string> SplitValueList(std::string_view text) {
    // The comma split comes first and ignores quotes, so quotes protect blanks but not commas. The
    // text 1 2,"a b" gives three items: 1, 2 and a b.
    std::vector<std::string> items;
    size_t pos = 0;
    while (true) {
        const size_t comma = text.find(',', pos);
        const std::string_view piece =
            text.substr(pos, comma == std::string_view::npos ? comma : comma - pos);
        std::vector<std::string> words;
        std::string word;
        // any records that a word has begun, even one without characters, so "" counts as an empty
        // item.
        bool quoted = false, any = false;
        for (const char c : piece) {
            if (c == '"') {
                quoted = !quoted;
                any = true;
            } else if (!quoted && static_cast<unsigned char>(c) <= ' ') {
                if (any) words.push_back(Trim(word));
                word.clear();
                any = false;
            } else {
                word += c;
                any = true;
            }
        }
        if (any) words.push_back(Trim(word));
        if (words.empty()) words.emplace_back(); // an empty item matches an empty value
        items.insert(items.end(), words.begin(), words.end());
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    return items;
}

// An item ending in "*" matches by prefix: AB* takes AB and ABC but not A, and a lone * takes
// every value, the empty one too. Other items must be equal, case included. An empty list matches
// only an empty value.
bool ValueListMatches(const std::string& value, std::string_view list) {
    for (const std::string& item : SplitValueList(list)) {
        if (!item.empty() && item.back() == '*') {
            if (value.compare(0, item.size() - 1, item, 0, item.size() - 1) == 0) return true;
        } else if (value == item) {
            return true;
        }
    }
    return false;
}

int64_t IntegerOr(const std::string& text, int64_t fallback) {
    int64_t v = 0;
    return TryStrToInt64(text, v) ? v : fallback;
}

// At the largest 64-bit value the result is empty instead of overflowing, and the evaluator then
// treats the placeholder as failed.
std::string NextSeqText(int64_t max) {
    return max == std::numeric_limits<int64_t>::max() ? std::string() : IntToStr(max + 1);
}

bool SameTable(const TTableDef* t, const std::string& id) {
    return t && SameTextAscii(t->id, id);
}

// " A " and "a" name the same field in the dependency test: blanks out, ASCII upper case.
std::string DependencyKey(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (const char c : text)
        if (c != ' ') s += c;
    return UpperAscii(s);
}

// The fields written in one chain of dependent rules, in upper case. A field is written at most once
// per chain, so rules that feed each other in a cycle stop after one round.
using TVisitedFields = std::unordered_set<std::string>;

// Runs the change and fill rules whose template mentions changedField, then follows each field it
// wrote in the same way. A rule that fails or gives the value already there is not followed
// further and is not marked as visited, so a later step of the chain may try it again.
void RunDependent(TMapDoc& doc, TMapObject* obj, const std::string& changedField, TVisitedFields& visited) {
    const TTableDef* t = doc.TableOf(obj);
    if (!t) return;
    const std::string key = UpperAscii(changedField);
    // The name must fill a whole part of the placeholder. For A, "{field:A}" holds ":A}" and
    // "{when:A:1:x}" holds ":A:", while "{field:AB}" holds neither.
    const std::string closeKey = ":" + key + "}", midKey = ":" + key + ":";
    for (const auto& rule : t->Autos) {
        if (rule->when != awChange && rule->when != awFill) continue;
        if (SameTextAscii(rule->field, changedField) || !t->FieldByName(rule->field)) continue;
        const std::string tmpl = DependencyKey(rule->value);
        if (tmpl.find(closeKey) == std::string::npos && tmpl.find(midKey) == std::string::npos) continue;
        if (visited.count(UpperAscii(rule->field))) continue;
        const std::string current = doc.GetFieldValue(obj, rule->field);
        // A fill rule leaves a field that already has a value alone, even when its source changed.
        if (rule->when == awFill && !current.empty()) continue;
        std::string value;
        bool ok = false;
        doc.EvalFieldTemplate(value, obj, rule->value, rule->field, ok);
        if (!ok || value == current) continue;
        doc.StoreFieldValue(obj, rule->field, value);
        // Marked before the recursion, so deeper calls can't write this field again. This also
        // bounds the depth by the number of fields in the table.
        visited.insert(UpperAscii(rule->field));
        RunDependent(doc, obj, rule->field, visited);
    }
}

// Whole passes of the refresh run until one changes nothing; true when any did.
bool SettleAutoRules(TMapDoc& doc) {
    bool changed = false;
    // The pass count is tested first, so no ninth pass starts. A set that settles at once still
    // takes two passes, as the second has to find nothing to change.
    for (int32_t pass = 0; pass < MaxRulePasses && doc.RunAutoRulesAll(); ++pass) changed = true;
    return changed;
}

// Keeps the parent index of several documents open for the life of the object, so every
// BeginParentIndex meets its EndParentIndex on any way out. Copying is deleted because a copy's
// destructor would end the indexes a second time.
struct TParentIndexes {
    explicit TParentIndexes(const std::vector<TMapDoc*>& docs) : Docs(docs) {
        for (TMapDoc* d : Docs) d->BeginParentIndex();
    }
    ~TParentIndexes() {
        for (TMapDoc* d : Docs) d->EndParentIndex();
    }
    TParentIndexes(const TParentIndexes&) = delete;
    TParentIndexes& operator=(const TParentIndexes&) = delete;
    std::vector<TMapDoc*> Docs;
};

} // namespace

bool TableHasPrevRule(const TTableDef* table, const std::string& field) {
    if (!table) return false;
    return std::any_of(table->Autos.begin(), table->Autos.end(), [&](const auto& r) {
        return SameTextAscii(r->field, field) && r->value.find("{prev:") != std::string::npos;
    });
}

// The other documents of the project whose template has the same profile name, ASCII case ignored.
// Without a project or a profile name there are none. The pointers stay owned by the project.
std::vector<TMapDoc*> TMapDoc::OtherOpenDocs() const {
    std::vector<TMapDoc*> docs;
    if (!Project || Template->profile.empty()) return docs;
    for (const auto& d : *Project)
        if (d && d.get() != this && SameTextAscii(d->Template->profile, Template->profile))
            docs.push_back(d.get());
    return docs;
}

// ---- the evaluator

void TMapDoc::EvalFieldTemplate(std::string& result, const TMapObject* obj, const std::string& tmpl,
                                const std::string& targetField, bool& ok) {
    // Literal text is copied and each placeholder is replaced by its value. One placeholder
    // without a value fails the whole template: "{layer.no}-{field:A}" gives "12-7" for layer 12
    // and A = 7, but an empty result and ok = false when A is empty. Callers leave the field alone
    // when ok is false.
    result.clear();
    ok = false;
    // Set when a code was found but its name is empty, so that an empty result can still count as
    // a success.
    bool emptyAllowed = false;
    size_t i = 0;
    while (i < tmpl.size()) {
        if (tmpl[i] != '{') {
            result += tmpl[i++];
            continue;
        }
        // The first "}" ends the placeholder, even inside quotes. If there is none, the rest of
        // the template belongs to it.
        const size_t close = tmpl.find('}', i + 1);
        const std::string_view inner = std::string_view(tmpl).substr(
            i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
        i = close == std::string::npos ? tmpl.size() : close + 1;

        const std::vector<std::string> parts = SplitPlaceholder(inner);
        // Parts that are not given read as empty, so short placeholders need no length checks.
        auto part = [&](size_t k) { return k < parts.size() ? parts[k] : std::string(); };
        const std::string k = LowerAscii(Trim(part(0)));
        // The third argument is output text, so its blanks are kept; the first two are names or
        // lists and are trimmed.
        const std::string a1 = Trim(part(1)), a2 = Trim(part(2)), a3 = part(3);

        if (k == "when" || k == "empty") {
            // A condition that doesn't match adds nothing and, unlike an empty value, doesn't fail
            // the template.
            if (!ValueListMatches(GetFieldValue(obj, a1), a2)) continue;
            if (k == "empty") {
                // Drops the text gathered so far and succeeds with an empty value, which lets a
                // rule clear its field.
                result.clear();
                ok = true;
                return;
            }
            result += a3;
            continue;
        }

        std::string v;
        if (k == "area") {
            // Whole units, halves rounded up: 12.5 gives 13 and 12.49 gives 12. Open lines and
            // arcs that are not circles get no value, so the template fails.
            if (auto* poly = dynamic_cast<const TPolyEnt*>(obj); poly && poly->IsPolygon())
                v = IntToStr(static_cast<int64_t>(std::floor(ObjectArea(poly) + 0.5)));
            else if (auto* arc = dynamic_cast<const TArcEnt*>(obj); arc && arc->IsCircle())
                v = IntToStr(
                    static_cast<int64_t>(std::floor(arc->Radius * arc->Radius * std::numbers::pi + 0.5)));
        } else if (k == "length") {
            // Only the first ring is measured; further rings of a polygon add nothing to the
            // length.
            if (auto* poly = dynamic_cast<const TPolyEnt*>(obj); poly && !poly->Rings.empty())
                v = FormatFloatInv(PolylineLength(RingCoords(poly, 0), poly->IsPolygon()), 2);
            else if (auto* arc = dynamic_cast<const TArcEnt*>(obj))
                v = FormatFloatInv(ArcLength(arc), 2);
        } else if (k == "layer.no" || k == "layer.name") {
            if (const TLayerDef* layer = LayerOf(obj))
                v = k == "layer.no" ? IntToStr(layer->no) : layer->name;
        } else if (k == "field") {
            GetFieldValue(v, obj, a1);
        } else if (k == "prev") {
            PrevFieldValue(v, obj, a1);
        } else if (k == "parent" || k == "adjacent") {
            const TMapObject* p = k == "parent" ? ParentPolygonOf(obj, a1) : AdjacentPolygonOf(obj, a1);
            GetFieldValue(v, p, a2);
        } else if (k == "seq" && a1 == "*") {
            // The next number is one above the highest in this table, here and in the other open
            // documents; gaps are not filled. With 3 and 7 here and 9 elsewhere the result is 10.
            // The object itself is left out, otherwise each run would raise its own number. Text
            // that is no integer counts as 0.
            if (const TTableDef* t = TableOf(obj)) {
                TMapObjArray objs;
                ObjectsOfTable(objs, t->id);
                int64_t max = 0;
                for (const TMapObject* o : objs)
                    if (o != obj) max = std::max(max, IntegerOr(GetFieldValue(o, targetField), 0));
                max = std::max(max, MaxSeqInOpenDocs(t->id, targetField));
                v = NextSeqText(max);
            }
        } else if (k == "seq") {
            // Numbers within one parent polygon. Without a parent there is no value. An object
            // without a table is numbered among the other objects that have none, because both
            // tables compare as null.
            if (const TMapObject* parent = ParentPolygonOf(obj, a1)) {
                const TTableDef* t = TableOf(obj);
                TMapObjArray objs;
                if (t)
                    ObjectsOfTable(objs, t->id);
                else
                    for (const auto& o : Objects) objs.push_back(o.get());
                int64_t max = 0;
                for (const TMapObject* o : objs) {
                    if (o == obj || TableOf(o) != t) continue;
                    int64_t n = 0;
                    // The number is read first, so the parent is looked up only for objects that
                    // have one.
                    if (!TryStrToInt64(GetFieldValue(o, targetField), n)) continue;
                    if (ParentPolygonOf(o, a1) == parent) max = std::max(max, n);
                }
                if (t) {
                    // A parent in another document can't be compared by pointer, so the field
                    // named by the second argument identifies it there. Without that argument the
                    // other documents are not counted.
                    if (!a2.empty())
                        max = std::max(max, MaxSeqInOpenDocsByParent(t->id, targetField, a1, a2,
                                                                     GetFieldValue(parent, a2)));
                    // Baseline children count too, so a number whose object was deleted since the
                    // baseline is not given out again.
                    max = std::max(max, MaxFieldInBaselineChildren(parent, t->id, targetField));
                }
                v = NextSeqText(max);
            }
        } else if (k == "roman") {
            const TMapObject* parent = ParentPolygonOf(obj, a1);
            const TTableDef* t = TableOf(obj);
            // The object's own table is searched together with the tables listed in the second
            // argument.
            if (parent && t)
                NextRomanAmong(v, parent, obj, targetField, a2.empty() ? t->id : t->id + "," + a2);
        } else if (k == "map") {
            if (const TCodeList* list = Template->CodeListByName(a1)) {
                // An unknown code leaves v empty and fails the template. A known code with an
                // empty name is skipped without failing, and the third argument is put only before
                // a name that has text.
                const int32_t at = list->IndexOfCode(GetFieldValue(obj, a2));
                if (at >= 0) {
                    const std::string& text = list->Items[static_cast<size_t>(at)].name;
                    if (text.empty()) {
                        emptyAllowed = true;
                        continue;
                    }
                    v = a3 + text;
                }
            }
        } else if (k == "pointcode") {
            if (const TTableDef* t = TableOf(obj)) {
                const std::string code = GetFieldValue(obj, a1);
                if (SameTextAscii(a2, "objfels"))
                    v = Template->PointCodeObjFels(
                        t->id, code, targetField.empty() ? std::string() : GetFieldValue(obj, targetField),
                        false);
                else if (SameTextAscii(a2, "symbol"))
                    v = Template->SymbolOfPointCode(t->id, code);
                else
                    v = Template->PointCodeText(t->id, code);
            }
        } else if (k == "mapdata") {
            v = Meta.Value(a1);
        } else if (k == "today") {
            v = FormatDateTime("yyyy-mm-dd", NowLocal());
        } else if (k == "eoiarea") {
            EoiAreaValue(v, obj, a1, a2, StrToIntDef(Trim(a3), -1), SameTextAscii(Trim(part(4)), "rounded"));
        }
        // An unknown keyword ends here too, since no branch gave v a value.
        if (v.empty()) {
            result.clear();
            ok = false;
            return;
        }
        result += v;
    }
    // A template whose conditions all failed to match yields no text and is not ok: "{when:A:1:x}"
    // with A = 2 leaves the target field as it was.
    ok = !result.empty() || emptyAllowed;
}

// Drops the ok flag, so the caller can't tell a failed template from one that succeeded with an
// empty value.
void TMapDoc::EvalFieldExpr(std::string& result, const TMapObject* obj, const std::string& tmpl,
                            const std::string& targetField) {
    bool ok = false;
    EvalFieldTemplate(result, obj, tmpl, targetField, ok);
}

// ---- values the evaluator reads

void TMapDoc::PrevFieldValue(std::string& value, const TMapObject* obj, const std::string& field) const {
    // Searches the object list from its end, within the object's layer, and takes the first value
    // that isn't empty. The object found may therefore stand after obj in the list.
    value.clear();
    if (!obj) return;
    for (size_t i = Objects.size(); i-- > 0;) {
        const TMapObject* o = Objects[i].get();
        if (o == obj || o->Layer != obj->Layer) continue;
        GetFieldValue(value, o, field);
        if (!value.empty()) return;
    }
}

// Each document resolves its objects through its own template, so tables are compared by id and
// not by pointer.
int64_t TMapDoc::MaxSeqInOpenDocs(const std::string& table, const std::string& field) const {
    int64_t max = 0;
    for (const TMapDoc* d : OtherOpenDocs())
        for (const auto& o : d->Objects)
            if (SameTable(d->TableOf(o.get()), table))
                max = std::max(max, IntegerOr(d->GetFieldValue(o.get(), field), 0));
    return max;
}

int64_t TMapDoc::MaxSeqInOpenDocsByParent(const std::string& table, const std::string& field,
                                          const std::string& parentTable, const std::string& parentField,
                                          const std::string& parentValue) const {
    int64_t max = 0;
    // An empty value identifies no parent; without this exit, all parents lacking the value would
    // count as the same one.
    if (parentValue.empty()) return max;
    for (TMapDoc* d : OtherOpenDocs())
        for (const auto& o : d->Objects) {
            if (!SameTable(d->TableOf(o.get()), table)) continue;
            int64_t n = 0;
            // Numbers that can't raise the maximum are dropped before the parent lookup.
            if (!TryStrToInt64(d->GetFieldValue(o.get(), field), n) || n <= max) continue;
            const TMapObject* p = d->ParentPolygonOf(o.get(), parentTable);
            if (p && d->GetFieldValue(p, parentField) == parentValue) max = n;
        }
    return max;
}

// Adds up child polygon areas over this and the other open documents. A unit polygon counts when
// its parent in obj's table carries the same link value as obj, so parts of one property drawn on
// several maps are summed together.
void TMapDoc::EoiAreaValue(std::string& value, const TMapObject* obj, const std::string& linkField,
                           const std::string& unitTable, int32_t layerNo, bool rounded) {
    value.clear();
    const TTableDef* t = TableOf(obj);
    if (!t || linkField.empty() || unitTable.empty()) return;
    const std::string link = GetFieldValue(obj, linkField);
    if (link.empty()) return;
    const std::string tableId = t->id;
    std::vector<TMapDoc*> docs{this};
    for (TMapDoc* d : OtherOpenDocs()) docs.push_back(d);
    double sum = 0;
    for (TMapDoc* d : docs) {
        TMapObjArray units;
        d->PolygonsOfTable(units, unitTable);
        for (const TMapObject* u : units) {
            const TMapObject* p = d->ParentPolygonOf(u, tableId);
            if (!p || d->GetFieldValue(p, linkField) != link) continue;
            bool hadChildren = false;
            double a = d->ChildPolygonsArea(u, layerNo, hadChildren);
            // Rounding each unit to two decimals can change the total: three units of 0.166 sum to
            // 0.498 and give 0, but rounded to 0.17 each they sum to 0.51 and give 1.
            if (rounded) a = std::floor(a * 100 + 0.5) / 100;
            sum += a;
        }
    }
    // When no unit matches, the value is "0" and not empty, so the template still succeeds.
    value = IntToStr(static_cast<int64_t>(std::floor(sum + 0.5)));
}

// ---- the runs

bool TMapDoc::RunAutoRules(TMapObject* obj, TAutoRunMode mode) {
    // Rules run in template order, and each one reads what the earlier ones have already written.
    // The result tells whether any field was written.
    const TTableDef* t = TableOf(obj);
    if (!t || t->Autos.empty()) return false;
    const TFieldDef* geobj = t->FieldByName(GeobjIdField);
    std::string geobjValue;
    if (geobj) FieldValueByDef(geobjValue, obj, geobj, GeobjIdField);
    // Taken once before the loop, so a rule that fills GEOBJ_ID in this run doesn't stop the later
    // awNew rules. A table without that field counts as having no id.
    const bool noGeobj = geobjValue.empty();
    const bool full = mode != arRefresh;
    bool changed = false;
    for (const auto& rule : t->Autos) {
        if (rule->when == awRef) continue;
        // A refresh runs only the awAlways rules, and the awNew rules while the object has no id.
        // The other modes run everything except awRef.
        if (!full && rule->when != awAlways && !(rule->when == awNew && noGeobj)) continue;
        if (SameTextAscii(rule->field, LegalAreaField) && IsLegalAreaProtected(obj)) continue;
        if (!t->FieldByName(rule->field)) continue;
        const std::string current = GetFieldValue(obj, rule->field);
        // In a full run awCreate and awFill only fill empty fields. The other rules may overwrite.
        if (full && (rule->when == awCreate || rule->when == awFill) && !current.empty()) continue;
        std::string value;
        bool ok = false;
        EvalFieldTemplate(value, obj, rule->value, rule->field, ok);
        // An equal value is not counted as a change; this is what lets the repeated passes come to
        // an end.
        if (!ok || value == current) continue;
        SetFieldValue(obj, rule->field, value);
        changed = true;
    }
    return changed;
}

bool TMapDoc::RunAutoRulesAll() {
    // Objects take their tables from the template: with no rule in it, no object has one to run.
    if (std::all_of(Template->Tables.begin(), Template->Tables.end(),
                    [](const auto& table) { return table->Autos.empty(); }))
        return false;
    bool changed = false;
    // The compound |= runs the rules for every object, even after an earlier one has changed.
    for (size_t i = 0; i < Objects.size(); ++i) changed |= RunAutoRules(Objects[i].get(), arRefresh);
    return changed;
}

void TMapDoc::RunDependentRules(TMapObject* obj, const std::string& fieldName) {
    if (!TableOf(obj)) return;
    TAutoFillOff off(*this);
    // The changed field starts out as visited, so no rule in the chain can overwrite the value
    // that set it off.
    TVisitedFields visited{UpperAscii(fieldName)};
    RunDependent(*this, obj, fieldName, visited);
}

// ---- legal area

void TMapDoc::ProtectLegalArea(TMapObject* obj) {
    auto* poly = dynamic_cast<TPolyEnt*>(obj);
    if (!poly) return;
    // The id ties the mark to this polygon and the area to its present shape. A copy with another
    // id, or a later change of area, ends the protection without the attribute being removed.
    poly->SetAttrValue(LegalAreaGuard, IntToStr(poly->Id) + ";" + FormatFloatInv(ObjectArea(poly), 4));
}

// Protection holds only while the stored id and area still fit the polygon. With 250.5 stored, an
// area of 250.5004 is still protected and 251 is not. A missing or unreadable mark means no
// protection.
bool TMapDoc::IsLegalAreaProtected(const TMapObject* obj) const {
    auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    if (!poly) return false;
    const std::string s = poly->GetAttrValue(LegalAreaGuard);
    const size_t p = s.find(';');
    if (p == std::string::npos || p == 0) return false;
    if (StrToIntDef(std::string_view(s).substr(0, p), -1) != poly->Id) return false;
    double a = 0;
    if (!TryStrToFloatInv(std::string_view(s).substr(p + 1), a)) return false;
    // The area went through text, so it is compared within a tolerance and not for equality.
    return std::fabs(ObjectArea(poly) - a) < 0.001;
}

// ---- derived data

bool TMapDoc::RecomputeDerived() {
    const std::vector<TMapDoc*> others = OtherOpenDocs();
    std::vector<TMapDoc*> docs{this};
    docs.insert(docs.end(), others.begin(), others.end());
    // Every pass below asks each object of the maps for its layer and table.
    std::deque<TTemplate::TLookupScope> lookups;
    // A deque builds each scope in place and doesn't move it when it grows. The scopes are
    // declared before the indexes and so outlive them.
    for (TMapDoc* d : docs) lookups.emplace_back(*d->Template);
    bool changed = RoundAllCoordinates();
    changed |= ReanchorTextLeaders();
    // The indexes begin after rounding and the leader step, so parent lookups by the rules work on
    // the final coordinates.
    TParentIndexes indexes(docs);
    changed |= SettleAutoRules(*this);
    changed |= RefreshSmartTexts();
    for (TMapDoc* d : others) {
        // This document has settled by now, so rules in the others that sum or number across open
        // maps read its new values. Each changed document is marked modified here, while the
        // result reports changes in this one only.
        if (!SettleAutoRules(*d)) continue;
        d->RefreshSmartTexts();
        d->SetModified(true);
    }
    return changed;
}
