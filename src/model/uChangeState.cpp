/*
 * Classifies a document's objects against its baseline, compares single objects by geometry and
 * field values, and reads and writes the change type held in the map data. The TChangeStates
 * constructor fetches the baseline and runs the matching once, filling States, Counterparts and
 * Deleted, which the lookup and counting methods then read. Objects with an empty table key stay
 * out of those three containers, so StateOf and DeletedPoints judge them on demand. Both routes
 * decide "modified" through ObjectsDiffer, which compares GeometrySignature texts first and field
 * values after that.
 */
#include "model/uChangeState.h"

#include "model/uTemplate.h"
#include "model/uText.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <typeinfo>
#include <unordered_set>

namespace {

constexpr const char* GeobjIdField = "GEOBJ_ID";

// The separator keeps the two parts apart: without it, table "AB" with id "1" and table "A" with
// id "B1" would share the key "AB1".
std::string MatchKey(const std::string& tableKey, const std::string& gid) {
    return tableKey + '\x01' + gid;
}

std::string GeobjIdOf(const TMapDoc& doc, const TMapObject* obj) {
    return Trim(doc.GetFieldValue(obj, GeobjIdField));
}

// Coordinates become whole millimetres, so (12.3456, 7) gives "12346,7000;" and noise that leaves
// the rounded value alone does not show. The comma and semicolon stop neighbouring numbers from
// running together.
void AppendPoint(std::string& s, TPt p) {
    s += IntToStr(RoundHalfEven(p.X * 1000));
    s += ',';
    s += IntToStr(RoundHalfEven(p.Y * 1000));
    s += ';';
}

void AppendPoints(std::string& s, const TPtArray& pts) {
    for (TPt p : pts) AppendPoint(s, p);
}

// Hundredths of a degree, taken after normalising: 45.25 gives "4525". No separator follows,
// because the angle is the last part of the signatures that have one.
void AppendAngle(std::string& s, double deg) {
    s += IntToStr(RoundHalfEven(NormalizeDeg360(deg) * 100));
}

// The length goes along explicitly, so the view needs no terminating zero. The result is a copy,
// since the buffer belongs to the local ICU string. ICU replaces invalid UTF-8 with U+FFFD instead
// of failing.
std::u16string Utf8ToUtf16(std::string_view text) {
    const icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(reinterpret_cast<const char16_t*>(u.getBuffer()), static_cast<size_t>(u.length()));
}

} // namespace

// The range test runs before the conversion to size_t, where a negative state would turn into a
// huge index.
std::string ObjStateWord(int32_t state) {
    if (state < 0 || state >= int32_t(ObjStateWords.size())) return {};
    return ObjStateWords[size_t(state)];
}

std::string ObjStateWordHu(int32_t state) {
    if (state < 0 || state >= int32_t(ObjStateWordsHu.size())) return {};
    return ObjStateWordsHu[size_t(state)];
}

// The position in the two word arrays is the enum value, so both must keep the order of TObjState.
// " Modified " is trimmed, matches at i = 1 and yields osModified.
bool TryParseObjState(std::string_view text, TObjState& state) {
    const std::string t = Trim(text);
    for (size_t i = 0; i < ObjStateWords.size(); ++i) {
        if (SameTextAscii(t, ObjStateWords[i]) || SameTextAscii(t, ObjStateWordsHu[i])) {
            state = static_cast<TObjState>(i);
            return true;
        }
    }
    state = osUnchanged;
    return false;
}

// The matching reads an empty key as "no table", so a table whose own id is empty is treated the
// same way.
std::string TableKeyOf(const TMapDoc& doc, const TMapObject* obj) {
    const TTableDef* t = doc.TableOf(obj);
    return t ? UpperAscii(t->id) : std::string();
}

bool HasGeobjIdField(const TMapDoc& doc, const TMapObject* obj) {
    const TTableDef* t = doc.TableOf(obj);
    return t && t->FieldByName(GeobjIdField);
}

// This rule looks at the object alone and not at the baseline. An object whose table lacks the
// field is new here, while TChangeStates may still match it by id and call it unchanged.
bool IsNewEingObject(const TMapDoc& doc, const TMapObject* obj) {
    return !HasGeobjIdField(doc, obj) || Trim(doc.GetFieldValue(obj, GeobjIdField)).empty();
}

// ---- the classification

TChangeStates::TChangeStates(TMapDoc* doc) : Doc(doc) {
    // The baseline has to be in place before the matching, which indexes its objects. With a null
    // Doc the containers stay empty and the queries answer with their defaults.
    if (Doc) Baseline = Doc->BaselineAsDocument();
    MatchChangeStates();
}

TChangeStates::~TChangeStates() = default;

// Three passes: index the baseline by table and GEOBJ_ID, classify the current objects, then
// collect the baseline objects that found no partner. Deleted is only appended to, so a second run
// on the same instance would list its entries twice.
void TChangeStates::MatchChangeStates() {
    if (!Doc) return;
    std::unordered_map<std::string, TMapObject*> baseIndex;
    if (Baseline) {
        for (const auto& o : Baseline->Objects) {
            const std::string key = TableKeyOf(*Baseline, o.get());
            if (key.empty()) continue;
            const std::string gid = GeobjIdOf(*Baseline, o.get());
            if (!gid.empty()) baseIndex[MatchKey(key, gid)] = o.get(); // the later object wins
        }
    }

    // Holds the key of every current object that has a GEOBJ_ID, whether or not the baseline knows
    // it. The last pass looks up baseline objects here.
    std::unordered_set<std::string> seen;
    for (const auto& o : Doc->Objects) {
        const std::string key = TableKeyOf(*Doc, o.get());
        if (key.empty()) continue;
        // This default stands for an unknown GEOBJ_ID. Without a baseline it stands for all
        // classified objects except those with an empty GEOBJ_ID.
        TObjState state = osUnchanged;
        TMapObject* counterpart = nullptr;
        if (HasGeobjIdField(*Doc, o.get())) {
            const std::string gid = GeobjIdOf(*Doc, o.get());
            if (gid.empty()) {
                state = osNew;
            } else {
                const std::string mk = MatchKey(key, gid);
                // Current objects that share a table and GEOBJ_ID also share one counterpart, and
                // each is compared with it separately.
                seen.insert(mk);
                if (auto it = baseIndex.find(mk); it != baseIndex.end()) counterpart = it->second;
            }
        } else if (Baseline) {
            counterpart = Baseline->FindById(o->Id);
            // The same id in another table is a different object. Dropping the counterpart makes
            // the current object new, and the last pass then lists the baseline one as deleted if
            // its table also matches by id.
            if (counterpart && TableKeyOf(*Baseline, counterpart) != key) counterpart = nullptr;
            state = counterpart ? osUnchanged : osNew;
        }
        // osNew is set only where no counterpart exists, so this line cannot overwrite it.
        if (counterpart && ObjectsDiffer(*Baseline, counterpart, *Doc, o.get())) state = osModified;
        States[o->Id] = state;
        if (counterpart) Counterparts[o->Id] = counterpart;
    }

    if (!Baseline) return;
    // Walking the baseline itself, not baseIndex, keeps baseline order and also lists objects
    // whose duplicate key was overwritten in the index. An object with an empty GEOBJ_ID has no
    // key to look for and is passed over.
    for (const auto& b : Baseline->Objects) {
        const std::string key = TableKeyOf(*Baseline, b.get());
        if (key.empty()) continue;
        if (HasGeobjIdField(*Baseline, b.get())) {
            const std::string gid = GeobjIdOf(*Baseline, b.get());
            if (!gid.empty() && !seen.count(MatchKey(key, gid))) Deleted.push_back(b.get());
        } else {
            const TMapObject* c = Doc->FindById(b->Id);
            if (!c || TableKeyOf(*Doc, c) != key) Deleted.push_back(b.get());
        }
    }
}

TObjState TChangeStates::LookupState(const TMapObject* obj) const {
    if (!obj) return osUnchanged;
    const auto it = States.find(obj->Id);
    return it == States.end() ? osUnchanged : it->second;
}

TMapObject* TChangeStates::BaselineOf(const TMapObject* obj) const {
    if (!obj) return nullptr;
    const auto it = Counterparts.find(obj->Id);
    return it == Counterparts.end() ? nullptr : it->second;
}

// Objects with a table get the stored state. For the others the comparison runs anew at each call,
// pairing by id with the baseline.
TObjState TChangeStates::StateOf(const TMapObject* obj) const {
    if (!obj || !Doc) return osUnchanged;
    if (!TableKeyOf(*Doc, obj).empty()) return LookupState(obj);
    if (!Baseline) return osUnchanged;
    const TMapObject* p = Baseline->FindById(obj->Id);
    // A baseline object of another class under the same id is another object. (The id alone would
    // call every unchanged table-less line new.)
    const bool isPoint = dynamic_cast<const TMapPoint*>(obj) != nullptr;
    // Point classes are interchangeable here, since a cast to TMapPoint is enough, while other
    // objects must have exactly the same dynamic type.
    if (!p || (isPoint ? !dynamic_cast<const TMapPoint*>(p) : typeid(*p) != typeid(*obj))) return osNew;
    // The baseline object had a table and this one has none, so they count as two objects in spite
    // of the shared id.
    if (!TableKeyOf(*Baseline, p).empty()) return osNew;
    if (ObjectsDiffer(*Baseline, p, *Doc, obj)) return osModified;
    if (isPoint) {
        // ObjectsDiffer compares attributes through the table's fields, and a bare point has no
        // table, so its number, code and description are compared here.
        const auto* a = static_cast<const TMapPoint*>(p);
        const auto* b = static_cast<const TMapPoint*>(obj);
        if (a->No != b->No || a->Code != b->Code || a->Desc != b->Desc) return osModified;
    }
    return osUnchanged;
}

// Deleted objects live in the baseline, so their table names are resolved there and the others' in
// Doc. Without a baseline the deleted count is 0.
int32_t TChangeStates::CountState(const std::string& tableName, TObjState state) const {
    const std::string name = Trim(tableName);
    const bool all = name == "*";
    int32_t n = 0;
    if (state == osDeleted) {
        if (!Baseline) return 0;
        for (const TMapObject* o : Deleted)
            if (all || SameTextAscii(TableKeyOf(*Baseline, o), name)) ++n;
        return n;
    }
    if (!Doc) return 0;
    for (const auto& o : Doc->Objects) {
        // The map is searched directly because LookupState answers osUnchanged for unclassified
        // objects, which would inflate that count.
        const auto it = States.find(o->Id);
        if (it == States.end() || it->second != state) continue;
        if (all || SameTextAscii(TableKeyOf(*Doc, o.get()), name)) ++n;
    }
    return n;
}

// The two sources cannot overlap: Deleted holds objects with a table key, and the second loop
// takes only points without one.
TMapPointArray TChangeStates::DeletedPoints() const {
    TMapPointArray res;
    if (!Baseline || !Doc) return res;
    for (TMapObject* o : Deleted)
        if (auto* p = dynamic_cast<TMapPoint*>(o)) res.push_back(p);
    for (const auto& o : Baseline->Objects) {
        auto* p = dynamic_cast<TMapPoint*>(o.get());
        if (!p || !TableKeyOf(*Baseline, p).empty()) continue;
        const TMapPoint* c = Doc->FindPointById(p->Id);
        // A current point with this id that now belongs to a table is another object, so the bare
        // baseline point still counts as deleted.
        if (!c || !TableKeyOf(*Doc, c).empty()) res.push_back(p);
    }
    return res;
}

// ---- comparing two objects

std::string GeometrySignature(const TMapDoc& doc, const TMapObject* obj) {
    // The kind comes first, then the coordinates in stored order, so a ring that starts at another
    // vertex or runs the other way gives a different text. A null object gives an empty text.
    std::string s;
    if (!obj) return s;
    s = IntToStr(obj->GetKind());
    s += '|';
    if (const auto* p = dynamic_cast<const TMapPoint*>(obj)) {
        AppendPoint(s, Pt(p->X, p->Y));
    } else if (const auto* t = dynamic_cast<const TTextEnt*>(obj)) {
        AppendPoint(s, Pt(t->X, t->Y));
        AppendAngle(s, t->Angle);
    } else if (const auto* y = dynamic_cast<const TSymbolEnt*>(obj)) {
        AppendPoint(s, Pt(y->X, y->Y));
        AppendAngle(s, y->Angle);
    } else if (const auto* r = dynamic_cast<const TRasterEnt*>(obj)) {
        for (int32_t corner : {0, 1, 3}) AppendPoint(s, r->CornerMapPoint(corner));
    } else if (const auto* a = dynamic_cast<const TArcEnt*>(obj)) {
        // Arcs are compared as point chains. Both sides of a comparison use the same tolerance of
        // 0.01, so equal arcs produce equal chains.
        AppendPoints(s, doc.ArcPoints(a, 0.01));
    } else if (const auto* tin = dynamic_cast<const TTinEnt*>(obj)) {
        AppendPoints(s, doc.TinPointCoords(tin));
    } else if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        for (size_t i = 0; i < poly->Rings.size(); ++i) {
            AppendPoints(s, doc.RingCoords(poly, int32_t(i)));
            // The mark after each ring makes the split into rings count: moving a vertex from the
            // end of one ring to the start of the next changes the text.
            s += '|';
        }
    }
    return s;
}

bool ObjectsDiffer(const TMapDoc& docA, const TMapObject* objA, const TMapDoc& docB, const TMapObject* objB) {
    // Two nulls are equal; a null against an object is a difference.
    if (!objA || !objB) return objA != objB;
    if (objA->GetKind() != objB->GetKind()) return true;
    if (GeometrySignature(docA, objA) != GeometrySignature(docB, objB)) return true;
    // The field list comes from side B, the current document. Values are trimmed, so "12 " equals
    // "12", and a change in system fields alone does not make an object modified.
    const TTableDef* table = docB.TableOf(objB);
    if (!table) return false;
    for (const auto& f : table->Fields) {
        if (f->system) continue;
        if (Trim(docB.GetFieldValue(objB, f->name)) != Trim(docA.GetFieldValue(objA, f->name))) return true;
    }
    return false;
}

std::string DescribeObjectDifference(const TMapDoc& docA, const TMapObject* objA, const TMapDoc& docB,
                                     const TMapObject* objB) {
    // The checks follow ObjectsDiffer but go on collecting instead of stopping at the first hit. A
    // kind difference is reported in place of a geometry difference, and the changed fields are
    // added to either.
    std::string res;
    if (!objA || !objB) return res;
    if (objA->GetKind() != objB->GetKind())
        res = "objektumfajta";
    else if (GeometrySignature(docA, objA) != GeometrySignature(docB, objB))
        res = "geometria";
    const TTableDef* table = docB.TableOf(objB);
    if (!table) return res;
    const auto shown = [](const std::string& v) { return v.empty() ? std::string("(üres)") : v; };
    for (const auto& f : table->Fields) {
        if (f->system) continue;
        const std::string a = Trim(docA.GetFieldValue(objA, f->name));
        const std::string b = Trim(docB.GetFieldValue(objB, f->name));
        if (a == b) continue;
        if (!res.empty()) res += "; ";
        res += f->name + ": " + shown(a) + " \xE2\x86\x92 " + shown(b);
    }
    return res;
}

TPtArray ObjectVertexCoords(const TMapDoc& doc, const TMapObject* obj) {
    // A null object fails every cast and gives an empty list. The rings of a polygon are joined
    // without a mark between them, so the result serves as a set of vertices and not as an
    // outline.
    TPtArray res;
    if (const auto* p = dynamic_cast<const TMapPoint*>(obj)) {
        res.push_back(Pt(p->X, p->Y));
    } else if (const auto* t = dynamic_cast<const TTextEnt*>(obj)) {
        res.push_back(Pt(t->X, t->Y));
    } else if (const auto* y = dynamic_cast<const TSymbolEnt*>(obj)) {
        res.push_back(Pt(y->X, y->Y));
    } else if (const auto* r = dynamic_cast<const TRasterEnt*>(obj)) {
        for (int32_t corner = 0; corner < 4; ++corner) res.push_back(r->CornerMapPoint(corner));
    } else if (const auto* a = dynamic_cast<const TArcEnt*>(obj)) {
        res = doc.ArcPoints(a, 0.01);
    } else if (const auto* tin = dynamic_cast<const TTinEnt*>(obj)) {
        res = doc.TinPointCoords(tin);
    } else if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        for (size_t i = 0; i < poly->Rings.size(); ++i) {
            const TPtArray ring = doc.RingCoords(poly, int32_t(i));
            res.insert(res.end(), ring.begin(), ring.end());
        }
    }
    return res;
}

// ---- the change type

std::string GetChangeType(const TMapDoc& doc) {
    return Trim(doc.Meta.Value("changeType"));
}

bool SetChangeType(TMapDoc& doc, const std::string& value) {
    const std::string v = Trim(value);
    if (v == GetChangeType(doc)) return false;
    // The undo step is pushed while the old value is still in the map data; after SetMapData it
    // would be too late.
    doc.PushUndo("Változástípus", false);
    doc.SetMapData("changeType", v);
    doc.SetModified(true);
    return true;
}

std::string ChangeTypeGroup(const TMapDoc& doc) {
    // Both a document without a template and a name the template does not know end in an empty
    // group.
    const TChangeTypeDef* ct = doc.Template ? doc.Template->ChangeTypeByName(GetChangeType(doc)) : nullptr;
    return ct ? ct->group : std::string();
}

std::string FoldHungarianAccents(std::string_view text) {
    // Each accented letter is two bytes in UTF-8: lead byte C3 or C5, then the letter's own byte.
    struct TFold {
        char Lead, Second, Plain;
    };
    static const TFold folds[] = {
        {'\xC3', '\xA1', 'a'}, {'\xC3', '\xA9', 'e'}, {'\xC3', '\xAD', 'i'}, {'\xC3', '\xB3', 'o'},
        {'\xC3', '\xB6', 'o'}, {'\xC5', '\x91', 'o'}, {'\xC3', '\xBA', 'u'}, {'\xC3', '\xBC', 'u'},
        {'\xC5', '\xB1', 'u'}, {'\xC3', '\x81', 'a'}, {'\xC3', '\x89', 'e'}, {'\xC3', '\x8D', 'i'},
        {'\xC3', '\x93', 'o'}, {'\xC3', '\x96', 'o'}, {'\xC5', '\x90', 'o'}, {'\xC3', '\x9A', 'u'},
        {'\xC3', '\x9C', 'u'}, {'\xC5', '\xB0', 'u'},
    };
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A lead byte at the very end of the text has no partner to read and is copied as it is.
        if ((c == '\xC3' || c == '\xC5') && i + 1 < text.size()) {
            const TFold* hit = nullptr;
            for (const TFold& f : folds)
                if (f.Lead == c && f.Second == text[i + 1]) hit = &f;
            if (hit) {
                s += hit->Plain;
                ++i;
                continue;
            }
        }
        // For an unlisted pair just the lead byte is copied here. Its second byte comes round as
        // an ordinary character and, lying outside A-Z, is kept too. "Árok" becomes "arok".
        s += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return s;
}

std::vector<int32_t> SortedChangeTypeIndexes(const TTemplate& templ) {
    struct TKey {
        int32_t Index;
        std::u16string Folded, Plain;
    };
    std::vector<TKey> keys;
    for (size_t i = 0; i < templ.ChangeTypes.size(); ++i) {
        const std::string& name = templ.ChangeTypes[i]->name;
        // Both keys are built once per name, so the comparisons during sorting do no conversion.
        keys.push_back({int32_t(i), Utf8ToUtf16(FoldHungarianAccents(name)), Utf8ToUtf16(name)});
    }
    // A strict order on exact code units, so a stable sort keeps the template order of equal names.
    std::stable_sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) {
        // Folded text decides first: "Ár" sorts before "az", although the code unit of Á is larger
        // than that of a. The plain text decides between names that fold alike, so "ar" comes
        // before "ár".
        if (a.Folded != b.Folded) return a.Folded < b.Folded;
        return a.Plain < b.Plain;
    });
    std::vector<int32_t> res;
    for (const TKey& k : keys) res.push_back(k.Index);
    return res;
}
