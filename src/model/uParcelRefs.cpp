/*
 * Plans and carries out the field writes that keep linked parcel objects in step. Numbers and
 * letter codes are plain text work at the top; the document operations below read each table's
 * automatic rules to learn which fields refer to another object and which copy a value from it.
 * ApplyParentChanges finds the children of changed parents and turns the result into a list of
 * field changes, which ApplyFieldChanges writes, re-evaluating dependent fields and updating
 * copies one generation down. A field is followed only while it still holds the value the old
 * state would give it, so text typed by hand survives. An object or table that cannot be found is
 * passed over without an error.
 */
#include "model/uParcelRefs.h"

#include "model/uMapDoc.h"
#include "model/uParentIndex.h"
#include "model/uTemplate.h"
#include "model/uTemplateText.h"
#include "model/uText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {
// The position of a letter is its digit value in both conversions below, so reordering or
// extending this string changes the meaning of every code already stored. Q, W, X and Y are absent
// and make a code invalid.
constexpr std::string_view UpperLetters = "ABCDEFGHIJKLMNOPRSTUVZ";
constexpr int32_t LetterCount = int32_t(UpperLetters.size());

// A whole number with an optional sign and nothing else.
bool ParseInt64(std::string_view s, int64_t& v) {
    // std::from_chars accepts a minus sign but no plus, so one leading plus is taken off by hand.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return false;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // Both tests are needed: the error code catches overflow and text without digits, the end
    // pointer catches trailing characters such as the "a" of "4a".
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}
} // namespace

bool IntArrayContains(int32_t value, const std::vector<int32_t>& arr) {
    return std::find(arr.begin(), arr.end(), value) != arr.end();
}

bool StrArrayContains(std::string_view text, const std::vector<std::string>& arr) {
    return std::find(arr.begin(), arr.end(), text) != arr.end();
}

// Gives back the index of the new element, not the new length.
int32_t IntArrayAppend(std::vector<int32_t>& arr, int32_t value) {
    arr.push_back(value);
    return int32_t(arr.size()) - 1;
}

// Empty texts are dropped like duplicates, so a list filled only through here holds neither. The
// search is linear, which suits short lists.
void StrArrayAddUnique(std::vector<std::string>& arr, std::string_view text) {
    if (!text.empty() && !StrArrayContains(text, arr)) arr.emplace_back(text);
}

void AddFieldChange(TFieldChangeArray& changes, int32_t objectId, std::string_view field,
                    std::string_view value) {
    changes.push_back({objectId, std::string(field), std::string(value)});
}

void AddParentChange(TParentChangeArray& changes, int32_t objectId, std::string_view field,
                     std::string_view oldValue, std::string_view newValue) {
    if (oldValue != newValue)
        changes.push_back({objectId, std::string(field), std::string(oldValue), std::string(newValue)});
}

bool SplitHrsz(std::string_view text, std::string& base, int64_t& sub) {
    const std::string t = Trim(text);
    // Both results are reset before any test, so a failed split leaves an empty base and 0 rather
    // than values from an earlier call.
    base.clear();
    sub = 0;
    const size_t slash = t.find('/');
    if (slash == std::string::npos) {
        base = t;
        // Without a slash the whole trimmed text is the base, and it is not checked for digits;
        // only empty text fails.
        return !base.empty();
    }
    const std::string b = Trim(std::string_view(t).substr(0, slash));
    const std::string rest = Trim(std::string_view(t).substr(slash + 1));
    int64_t v = 0;
    // " 123 / 4 " passes because both halves are trimmed. "123/", "/4", "123/4/5" and "123/A" are
    // refused, the last because its second half is no number.
    if (b.empty() || rest.find('/') != std::string::npos || !ParseInt64(rest, v) || v < 0) return false;
    base = b;
    sub = v;
    return true;
}

std::string UpperSubLetter(int32_t index) {
    if (index < 0) return {};
    if (index < LetterCount) return std::string(1, UpperLetters[size_t(index)]);
    // The last letter is the remainder and the recursion writes what stands before it. For 44: (44
    // - 22) / 22 = 1 gives B and the remainder 0 gives A, so BA. Taking LetterCount off first is
    // what makes AA follow Z without a zero digit.
    return UpperSubLetter((index - LetterCount) / LetterCount) +
           UpperLetters[size_t((index - LetterCount) % LetterCount)];
}

int32_t UpperSubLetterIndex(std::string_view text) {
    if (text.empty()) return -1;
    int64_t r = -1;
    for (char c : text) {
        const size_t pos = UpperLetters.find(c);
        if (pos == std::string_view::npos) return -1;
        // Reverses UpperSubLetter: for BA, B is 1, then (1 + 1) * 22 + 0 = 44. The limit is tested
        // after each letter, so the 64-bit product cannot overflow however long the text is.
        r = r < 0 ? int64_t(pos) : (r + 1) * LetterCount + int64_t(pos);
        if (r > std::numeric_limits<int32_t>::max()) return -1;
    }
    return int32_t(r);
}

// ---- operations on the document

namespace {

// Null means the object has no table, which callers treat as having no rules.
const std::vector<std::unique_ptr<TAutoRule>>* RulesOf(const TMapDoc& doc, const TMapObject* obj) {
    const TTableDef* t = doc.TableOf(obj);
    return t ? &t->Autos : nullptr;
}

std::string GeobjIdOf(const TMapDoc& doc, const TMapObject* obj) {
    return Trim(doc.GetFieldValue(obj, "GEOBJ_ID"));
}

// A parent or adjacent placeholder whose field is not GEOBJ_ID: the field is copied from there.
bool IsCopyRule(const TAutoRule& rule, std::string& table, std::string& field) {
    return ParseRelationPlaceholder(rule.value, table, field) && !SameTextAscii(field, "GEOBJ_ID");
}

// Tells parent rules from adjacent ones, which decides the geometric search ApplyParentChanges
// uses when no reference field is filled.
bool IsParentRule(const TAutoRule& rule) {
    return StartsTextAscii("{parent:", Trim(rule.value));
}

// Objects counted once each.
class TWrittenSet {
public:
    void Note(int32_t id) { Ids.insert(id); }
    int32_t Count() const { return int32_t(Ids.size()); }
    bool Has(int32_t id) const { return Ids.count(id) > 0; }

private:
    std::unordered_set<int32_t> Ids;
};

} // namespace

bool ObjectTableHasField(const TMapDoc& doc, const TMapObject* obj, std::string_view fieldName) {
    const TTableDef* t = doc.TableOf(obj);
    return t && t->FieldByName(fieldName);
}

bool LetterSubNumberOf(const TMapDoc& doc, const TMapObject* obj, const std::string& baseHrsz,
                       std::string& letters) {
    letters.clear();
    if (baseHrsz.empty() || !ObjectTableHasField(doc, obj, "ALATORES")) return false;
    const std::string h = Trim(doc.GetFieldValue(obj, "HRSZ"));
    // The code may be stored in two ways: beside the bare number in ALATORES, or inside HRSZ after
    // the slash.
    if (h == baseHrsz) {
        letters = Trim(doc.GetFieldValue(obj, "ALATORES"));
    } else {
        // The slash belongs to the prefix, so that base 123 does not take 1234/A for its own.
        const std::string prefix = baseHrsz + "/";
        if (h.compare(0, prefix.size(), prefix) != 0) return false;
        letters = h.substr(prefix.size());
    }
    // Refuses an empty code and numeric sub-numbers: 123/4 is a parcel, not a lettered unit. The
    // output may still hold the refused text, so callers must go by the result.
    if (UpperSubLetterIndex(letters) < 0) return false;
    const TTableDef* own = doc.TableOf(obj);
    if (!own) return false;
    // Objects that others refer to as parents are parcels in their own right, not sub-units.
    for (const auto& t : doc.Template->Tables)
        for (const auto& rule : t->Autos)
            if (IsGeobjIdPlaceholderFor(rule->value, own->id)) return false;
    return true;
}

std::string SeqFieldOf(const TTableDef* table, std::string_view key) {
    if (!table || key.empty()) return {};
    const std::string wanted = "{seq:" + std::string(key) + "}";
    // The first matching rule wins, and its whole trimmed value must be the placeholder; a rule
    // with other text around it does not count.
    for (const auto& rule : table->Autos)
        if (SameTextAscii(Trim(rule->value), wanted)) return rule->field;
    return {};
}

namespace {

// The two overloads let one template serve both containers: a linear search for the vector, a hash
// look-up for the set.
bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    return StrArrayContains(id, ids);
}
bool Holds(const TStrSet& ids, const std::string& id) {
    return ids.count(id) != 0;
}

// Only fields whose rule contains a GEOBJ_ID placeholder are read, so an identifier that happens
// to stand in an ordinary field is not taken for a reference.
template <class TIds> bool RefersToAny(const TMapDoc& doc, const TMapObject* obj, const TIds& geobjIds) {
    const auto* rules = RulesOf(doc, obj);
    if (!rules || geobjIds.empty()) return false;
    for (const auto& rule : *rules) {
        if (!HasGeobjIdPlaceholder(rule->value)) continue;
        if (Holds(geobjIds, Trim(doc.GetFieldValue(obj, rule->field)))) return true;
    }
    return false;
}

template <class TIds>
void Repoint(TMapDoc& doc, TMapObject* obj, const TIds& oldGeobjIds, const std::string& tableName,
             const std::string& newGeobjId) {
    const auto* rules = RulesOf(doc, obj);
    if (!rules) return;
    for (const auto& rule : *rules) {
        if (!HasGeobjIdPlaceholder(rule->value)) continue;
        const std::string cur = Trim(doc.GetFieldValue(obj, rule->field));
        if (!tableName.empty() && IsGeobjIdPlaceholderFor(rule->value, tableName)) {
            // A reference to some other, still valid object is kept, as it is neither empty nor
            // among the old ones. With old {P1} and new P2, P1 and an empty field become P2 while
            // P7 stays.
            if ((cur.empty() || Holds(oldGeobjIds, cur)) && cur != newGeobjId)
                doc.SetFieldValue(obj, rule->field, newGeobjId);
        } else if (Holds(oldGeobjIds, cur)) {
            // Reached for references to other tables, and for all of them when no table name is
            // given. Empty text is then the only outcome, since newGeobjId belongs to tableName
            // alone.
            doc.SetFieldValue(obj, rule->field, "");
        }
    }
}

} // namespace

bool ObjectRefersToAny(const TMapDoc& doc, const TMapObject* obj, const std::vector<std::string>& geobjIds) {
    return RefersToAny(doc, obj, geobjIds);
}

bool ObjectRefersToAnyInSet(const TMapDoc& doc, const TMapObject* obj, const TStrSet& geobjIds) {
    return RefersToAny(doc, obj, geobjIds);
}

void RepointRefFields(TMapDoc& doc, TMapObject* obj, const std::vector<std::string>& oldGeobjIds,
                      const std::string& tableName, const std::string& newGeobjId) {
    Repoint(doc, obj, oldGeobjIds, tableName, newGeobjId);
}

void RepointRefFieldsInSet(TMapDoc& doc, TMapObject* obj, const TStrSet& oldGeobjIds,
                           const std::string& tableName, const std::string& newGeobjId) {
    Repoint(doc, obj, oldGeobjIds, tableName, newGeobjId);
}

int32_t ApplyFieldChanges(TMapDoc& doc, const TFieldChangeArray& changes) {
    std::vector<TDoneChange> log;
    TWrittenSet written;
    for (const TFieldChange& ch : changes) {
        TMapObject* obj = doc.FindById(ch.ObjectId);
        const TTableDef* table = obj ? doc.TableOf(obj) : nullptr;
        if (!table) continue;
        // Noted before the value is compared, so an object counts as written even if the new value
        // equals the old one.
        written.Note(obj->Id);
        // What each dependent rule gives now: a field that still holds it was not typed over.
        const std::string mark = "{field:" + ch.FieldName + "}";
        // Must be worked out before the write, because afterwards the rules can only give the new
        // result. An entry without a value marks a rule that does not mention the changed field.
        std::vector<std::optional<std::string>> before(table->Autos.size());
        for (size_t k = 0; k < table->Autos.size(); ++k) {
            const TAutoRule& rule = *table->Autos[k];
            if (rule.value.find(mark) == std::string::npos) continue;
            std::string v;
            doc.EvalFieldExpr(v, obj, rule.value, rule.field);
            before[k] = std::move(v);
        }
        const std::string old = doc.GetFieldValue(obj, ch.FieldName);
        doc.SetFieldValue(obj, ch.FieldName, ch.NewValue);
        if (old != ch.NewValue)
            log.push_back({table->id, GeobjIdOf(doc, obj), ch.FieldName, old, ch.NewValue});
        for (size_t k = 0; k < table->Autos.size(); ++k) {
            if (!before[k]) continue;
            const TAutoRule& rule = *table->Autos[k];
            const std::string cur = doc.GetFieldValue(obj, rule.field);
            // With the rule "X-{field:N}" and N going from 7 to 8, a field holding "X-7" becomes
            // "X-8", while one holding "Z" was typed over and stays.
            if (cur != *before[k]) continue;
            std::string now;
            doc.EvalFieldExpr(now, obj, rule.value, rule.field);
            if (now == cur) continue;
            doc.SetFieldValue(obj, rule.field, now);
            log.push_back({table->id, GeobjIdOf(doc, obj), rule.field, cur, now});
        }
    }
    // Taken before the children are visited: those found below are counted apart and added at the
    // end.
    int32_t count = written.Count();
    if (log.empty()) return count;

    // The changes of each parent, in order: a child looks at its parent's alone, not at them all.
    std::unordered_map<std::string, std::vector<const TDoneChange*>> byParent;
    // Table names match without regard to letter case, identifiers exactly. The zero character
    // keeps the two parts from running together, so "ab" with "c" differs from "a" with "bc".
    auto parentKey = [](std::string_view table, const std::string& geobjId) {
        return LowerAscii(table) + '\0' + geobjId;
    };
    // The map points into the log, which must not grow from here on, or the pointers would dangle.
    for (const TDoneChange& done : log) byParent[parentKey(done.TableName, done.GeobjId)].push_back(&done);
    TWrittenSet followed;
    for (const auto& o : doc.Objects) {
        const auto* rules = RulesOf(doc, o.get());
        if (!rules) continue;
        for (const auto& rule : *rules) {
            std::string table, field;
            if (!IsCopyRule(*rule, table, field)) continue;
            const TAutoRule* ref = nullptr;
            for (const auto& r : *rules)
                if (IsGeobjIdPlaceholderFor(r->value, table)) ref = r.get();
            // Without a reference field the parent cannot be named here; the geometric search is
            // left to ApplyParentChanges.
            if (!ref) continue;
            const std::string refId = Trim(doc.GetFieldValue(o.get(), ref->field));
            if (refId.empty()) continue;
            const auto parent = byParent.find(parentKey(table, refId));
            if (parent == byParent.end()) continue;
            const std::string cur = doc.GetFieldValue(o.get(), rule->field);
            for (const TDoneChange* change : parent->second) {
                const TDoneChange& done = *change;
                // The copy follows only if it still equals the parent's former value; anything
                // else is the child's own text.
                if (!SameTextAscii(done.FieldName, field) || done.OldValue != cur) continue;
                // This write is not logged, so copies held by the children of this object do not
                // follow in the same call.
                doc.SetFieldValue(o.get(), rule->field, done.NewValue);
                if (!written.Has(o->Id)) followed.Note(o->Id);
                break;
            }
        }
    }
    return count + followed.Count();
}

// Writes nothing to the parents themselves: the old and new values come from the caller, and only
// the children are searched and changed.
int32_t ApplyParentChanges(TMapDoc& doc, const TParentChangeArray& parentChanges, int32_t& lockedCount) {
    lockedCount = 0;
    if (parentChanges.empty()) return 0;

    struct TParent {
        const TParentChange* Change;
        const TMapObject* Obj;
        std::string Table;
        std::string GeobjId;
    };
    std::vector<TParent> parents;
    std::unordered_set<int32_t> changedIds;
    for (const TParentChange& ch : parentChanges) {
        const TMapObject* obj = doc.FindById(ch.ObjectId);
        const TTableDef* table = obj ? doc.TableOf(obj) : nullptr;
        if (!table) continue;
        parents.push_back({&ch, obj, table->id, GeobjIdOf(doc, obj)});
        changedIds.insert(obj->Id);
    }
    // A cheap filter that spares the reference and geometry look-ups for rules copying from a
    // table nobody changed.
    const auto isParentTable = [&](const std::string& t) {
        return std::any_of(parents.begin(), parents.end(),
                           [&](const TParent& p) { return SameTextAscii(p.Table, t); });
    };

    // Keeps one parent index alive for the whole walk, so the geometric questions below do not
    // each scan the document.
    TParentIndexScope scope(doc);
    // Writes are collected here and made after the walk, so each child is judged against the same
    // state of the document.
    TFieldChangeArray local;
    std::unordered_set<int32_t> locked;
    for (const auto& o : doc.Objects) {
        // An object that is itself in the change list keeps its values, even if it is also a child
        // of another changed one.
        if (changedIds.count(o->Id)) continue;
        const TTableDef* ownTable = doc.TableOf(o.get());
        if (!ownTable) continue;
        std::unordered_map<std::string, const TMapObject*> lookups; // "p:" or "a:" and the table
        const TLayerDef* layer = doc.LayerOf(o.get());
        const bool isLocked = layer && layer->locked;
        const auto belongsTo = [&](const TParent& p, bool parentRule) {
            for (const auto& r : ownTable->Autos) {
                if (!IsGeobjIdPlaceholderFor(r->value, p.Table)) continue;
                const std::string ref = Trim(doc.GetFieldValue(o.get(), r->field));
                if (ref.empty()) continue;
                // A filled reference settles the matter alone, even when the geometry says
                // otherwise. Only when the reference fields are empty or absent does the position
                // decide.
                return !p.GeobjId.empty() && ref == p.GeobjId;
            }
            // The enclosing and the adjacent polygon may differ, so each kind has its own key.
            // Answers are kept even when null, and several rules or parents of one table then cost
            // one search.
            const std::string key = (parentRule ? "p:" : "a:") + UpperAscii(p.Table);
            auto it = lookups.find(key);
            if (it == lookups.end()) {
                const TMapObject* found = parentRule ? doc.ParentPolygonOf(o.get(), p.Table)
                                                     : doc.AdjacentPolygonOf(o.get(), p.Table);
                it = lookups.emplace(key, found).first;
            }
            // A null answer cannot match, since the parents listed above all have an object.
            return it->second == p.Obj;
        };
        for (const auto& rule : ownTable->Autos) {
            std::string table, field;
            if (!IsCopyRule(*rule, table, field) || !isParentTable(table) ||
                !ownTable->FieldByName(rule->field))
                continue;
            // The first change in the caller's order that fits the rule is taken. Names are
            // compared before belongsTo because that may need a geometric search.
            const TParent* taken = nullptr;
            for (const TParent& p : parents)
                if (SameTextAscii(p.Table, table) && SameTextAscii(p.Change->FieldName, field) &&
                    belongsTo(p, IsParentRule(*rule))) {
                    taken = &p;
                    break;
                }
            if (!taken) continue;
            const std::string& oldV = taken->Change->OldValue;
            const std::string& newV = taken->Change->NewValue;
            const std::string cur = doc.GetFieldValue(o.get(), rule->field);
            std::string value = cur;
            // When the parent goes from 12 to 15, a copy that holds 12 or nothing becomes 15. A
            // copy of 12/4 or 99 matches neither branch and stays as it is.
            if (cur == oldV || cur.empty()) {
                value = newV;
            } else if (!oldV.empty() && ownTable->FieldByName("ALATORES") && cur.size() > oldV.size() + 1 &&
                       cur.compare(0, oldV.size() + 1, oldV + "/") == 0 &&
                       UpperSubLetterIndex(std::string_view(cur).substr(oldV.size() + 1)) >= 0) {
                // A lettered unit follows its parcel: 12/A becomes 15/A.
                value = newV + "/" + cur.substr(oldV.size() + 1);
            }
            // Tested before the lock, so a locked child counts only if it would really have
            // changed.
            if (value == cur) continue;
            if (isLocked)
                locked.insert(o->Id);
            else
                AddFieldChange(local, o->Id, rule->field, value);
        }
    }
    lockedCount = int32_t(locked.size());
    // Going through ApplyFieldChanges lets the children's dependent fields and the copies below
    // them follow, and the count includes those objects.
    return local.empty() ? 0 : ApplyFieldChanges(doc, local);
}

// For callers that do not need the count of locked children; these are still left alone.
int32_t ApplyParentChanges(TMapDoc& doc, const TParentChangeArray& parentChanges) {
    int32_t locked = 0;
    return ApplyParentChanges(doc, parentChanges, locked);
}
