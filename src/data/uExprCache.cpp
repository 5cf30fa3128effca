// The per-run cache of the map-wide expression functions, and the entry points of the language
// (declared with the language's other entry points in uFieldExpr.h).
#include "data/uExprText.h"
#include "data/uFieldExpr.h"
#include "data/uFieldExprCode.h"
#include "model/uChangeState.h"
#include "model/uErrors.h"
#include "model/uMapDoc.h"
#include "model/uObjectFields.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <charconv>
#include <cmath>

namespace {

// Stands in a lookup index for a key that has led to different results; Lookup answers such a key
// with an empty text.
const std::string AmbiguousMark = "\x01";

// Drops the space character only; tabs and other blanks stay. CountSameValue uses it so that "A,
// B" and "A,B" share one cache entry.
std::string RemoveBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

} // namespace

// ---- cache ----

TExprCache::TExprCache(TMapDoc* doc) : Doc(doc) {
    // The parent index stays open as long as the cache lives. The counts and lookups are kept for
    // that time too and not refreshed, so an object changed meanwhile would still be answered from
    // the old state.
    if (Doc) Doc->BeginParentIndex();
}

TExprCache::~TExprCache() {
    // What was derived from the map is dropped first and the parent index is closed last, as the
    // counterpart of the constructor.
    States.reset();
    Lookups.clear();
    ChildrenCounts.clear();
    SameValueCounts.clear();
    if (Doc) Doc->EndParentIndex();
}

TChangeStates* TExprCache::ChangeStates() {
    // Built on the first question, so a run whose expressions do not ask for change states does
    // not pay for them.
    if (!States) States = std::make_unique<TChangeStates>(Doc);
    return States.get();
}

std::string TExprCache::TableNameOf(const TMapObject* obj) const {
    const TTableDef* t = obj && Doc ? Doc->TableOf(obj) : nullptr;
    // Upper case makes table names comparable byte for byte. Empty stands for no object, no map or
    // no table.
    return t ? UpperAscii(t->id) : std::string();
}

TMapObject* TExprCache::ParentOf(TMapObject* obj, const std::string& tableName) {
    if (!obj || !Doc) return nullptr;
    return Doc->ParentPolygonOf(obj, tableName);
}

int32_t TExprCache::CountChildren(TMapObject* obj, const std::string& tableName) {
    if (!obj || !Doc) return 0;
    std::string t = UpperAscii(tableName);
    std::string own = TableNameOf(obj);
    // The counts depend on the table counted and on the table of the asking object, so both form
    // the key; one pass over the map then serves every object of that table.
    std::string key = t + "|" + own;
    auto it = ChildrenCounts.find(key);
    if (it == ChildrenCounts.end()) {
        std::unordered_map<int32_t, int32_t> counts;
        for (const auto& o : Doc->Objects) {
            if (TableNameOf(o.get()) != t) continue;
            // Counts from the child's side: each object of the wanted table adds one to its parent
            // in the asker's table. Three buildings on parcel 7 leave counts[7] = 3, and a parent
            // without any has no entry.
            if (TMapObject* parent = ParentOf(o.get(), own)) ++counts[parent->Id];
        }
        it = ChildrenCounts.emplace(key, std::move(counts)).first;
    }
    auto c = it->second.find(obj->Id);
    return c == it->second.end() ? 0 : c->second;
}

int32_t TExprCache::CountSameValue(TMapObject* obj, const std::string& field, const std::string& parentTable,
                                   const std::string& tableList) {
    if (!obj || !Doc) return 1;
    std::string v = Doc->GetFieldValue(obj, field);
    // An empty value is not compared with others; 1 means that no other object shares the value.
    if (v.empty()) return 1;
    // The commas at both ends allow whole names to be searched: "ab, c" becomes ",AB,C,", where
    // ",AB," is found but ",A," is not.
    std::string listKey = "," + UpperAscii(RemoveBlanks(tableList)) + ",";
    std::string own = TableNameOf(obj);
    std::string key = own + "|" + UpperAscii(field) + "|" + UpperAscii(parentTable) + "|" + listKey;
    auto valueKey = [&](TMapObject* o, const std::string& w) {
        if (parentTable.empty()) return w;
        TMapObject* parent = ParentOf(o, parentTable);
        // Puts the parent's Id before the value, so equal values count together only under the
        // same parent: "5|12" and "6|12" are different keys. Objects without a parent share the Id
        // 0.
        return IntToStr(parent ? parent->Id : 0) + "|" + w;
    };
    auto it = SameValueCounts.find(key);
    if (it == SameValueCounts.end()) {
        std::unordered_map<std::string, int32_t> counts;
        for (const auto& o : Doc->Objects) {
            std::string t = TableNameOf(o.get());
            // Without a list only the asker's own table counts; with one, only the tables named in
            // it, even if the asker's is not among them.
            bool counts_ = tableList.empty()
                               ? t == own
                               : (!t.empty() && listKey.find("," + t + ",") != std::string::npos);
            if (!counts_) continue;
            std::string w = Doc->GetFieldValue(o.get(), field);
            if (!w.empty()) ++counts[valueKey(o.get(), w)];
        }
        it = SameValueCounts.emplace(key, std::move(counts)).first;
    }
    auto c = it->second.find(valueKey(obj, v));
    // The asker may be missing from the counts, for example when its table is not in the list; it
    // then stands as the only one.
    return c == it->second.end() ? 1 : c->second;
}

std::string TExprCache::Lookup(const std::string& table, const std::string& keyField,
                               const std::string& resultField, const std::string& key) {
    std::string outer = UpperAscii(table + "|" + keyField + "|" + resultField);
    auto it = Lookups.find(outer);
    if (it == Lookups.end()) {
        std::unordered_map<std::string, std::string> index;
        BuildLookupIndex(Doc, table, keyField, resultField, index);
        it = Lookups.emplace(outer, std::move(index)).first;
    }
    // The key is trimmed like the keys in the index, but its case matters. A missing key and an
    // ambiguous one both give an empty text.
    auto r = it->second.find(Trim(key));
    if (r == it->second.end() || r->second == AmbiguousMark) return {};
    return r->second;
}

TExprProgramPtr TExprCache::Compile(const std::string& text) {
    // A run asks for one text object after object: comparing it is cheaper than hashing it.
    if (LastProgram && text == LastText) return LastProgram;
    auto it = Programs.find(text);
    // A text that fails to compile throws before anything is stored, so the last text and program
    // still belong together.
    if (it == Programs.end()) it = Programs.emplace(text, CompileFieldExpr(text)).first;
    LastText = text;
    LastProgram = it->second;
    return it->second;
}

TExprCache::TFieldSlots* TExprCache::FieldSlots(const TExprProgram& program, const TTableDef* table) {
    // Only a program this cache holds: its address names no other program while the cache lives.
    if (LastProgram.get() != &program) return nullptr;
    if (LastSlotsFor != &program || LastSlotsTable != table) {
        // Objects of two tables often alternate: the slots before the last are kept too.
        std::swap(LastSlotsFor, PrevSlotsFor);
        std::swap(LastSlotsTable, PrevSlotsTable);
        std::swap(LastSlots, PrevSlots);
        // Still no match after the swap: the entry now in front is the older of the two and is
        // overwritten, while the one just used stays behind as the previous. With tables A, B, A,
        // B the search in Slots is needed only for the first A and B.
        if (LastSlotsFor != &program || LastSlotsTable != table) {
            LastSlots = &Slots[&program][table];
            LastSlotsFor = &program;
            LastSlotsTable = table;
        }
    }
    TFieldSlots& slots = *LastSlots;
    // A fresh entry, or one made for another table or code length, is filled anew. Clearing
    // HasLayout makes FieldLines drop line numbers that belonged to the former definitions.
    if (slots.Table != table || slots.Defs.size() != program.Code.size()) {
        slots.Table = table;
        slots.Defs.assign(program.Code.size(), nullptr);
        slots.Repeats.assign(program.Code.size(), 0);
        slots.HasLayout = false;
        slots.Direct = 0;
        slots.SkipTo.clear();
        for (size_t i = 0; i < program.Code.size(); ++i) {
            // A name that is a field where the table has it reads as that field there.
            const int32_t op = program.Code[i].Op;
            if ((op != eoField && op != eoAliasField) || !table) continue;
            // Defs and Repeats run parallel to the program's instructions. If the instructions
            // read the fields A, B, A, the third gets Repeats = 1, because an earlier one has the
            // same definition.
            slots.Defs[i] = table->FieldByName(program.Code[i].Name);
            for (size_t k = 0; k < i && slots.Defs[i]; ++k)
                if (slots.Defs[k] == slots.Defs[i]) slots.Repeats[i] = 1;
        }
    }
    return &slots;
}

const TExprProgram& TExprCache::CompiledProgram(const std::string& text) {
    if (!LastProgram || text != LastText) Compile(text);
    return *LastProgram;
}

const std::vector<int32_t>& TExprCache::FieldLines(TFieldSlots& slots, const TMapObject& obj) {
    // The search by name reads only the names before the first '=', so lines named byte for byte
    // as before give the same answers.
    const TAttrList& attrs = obj.Attrs;
    // The kept line numbers hold if this object has as many lines as the last one and each begins
    // with the same name. The stored names include the '=', so "AB=1" does not pass for "A=".
    bool same = slots.HasLayout && static_cast<size_t>(attrs.Count()) == slots.LineNames.size();
    for (int32_t i = 0; same && i < attrs.Count(); ++i) {
        const std::string_view line = attrs[i];
        const std::string& name = slots.LineNames[static_cast<size_t>(i)];
        same = line.size() >= name.size() && SameBytes(line.substr(0, name.size()), name);
    }
    if (same) return slots.Lines;
    slots.LineNames.resize(static_cast<size_t>(attrs.Count()));
    // A line without '=' has no name: such a list is searched by name every time.
    slots.HasLayout = true;
    for (int32_t i = 0; i < attrs.Count(); ++i) {
        const std::string& line = attrs[i];
        const size_t eq = line.find('=');
        if (eq == std::string::npos) slots.HasLayout = false;
        slots.LineNames[static_cast<size_t>(i)].assign(line, 0, eq == std::string::npos ? eq : eq + 1);
    }
    // One entry per instruction, not per field: the index of the line holding its field, or -1
    // where the instruction has no field definition.
    slots.Lines.assign(slots.Defs.size(), -1);
    for (size_t i = 0; i < slots.Defs.size(); ++i)
        if (slots.Defs[i]) slots.Lines[i] = attrs.IndexOfName(slots.Defs[i]->name);
    return slots.Lines;
}

const TTableDef* TExprCache::TableNamed(const TTemplate& t, const std::string& name) {
    // Remembers the last question only. The same template and the same spelling of the name give
    // the kept answer without a search.
    if (&t != NamedIn || !SameBytes(name, NamedName)) {
        NamedIn = &t;
        NamedName = name;
        Named = t.TableByName(name);
    }
    return Named;
}

TDirectStack* TExprCache::TakeDirectStack() {
    // One borrower at a time: a nested evaluation gets null and must use a stack of its own, or it
    // would overwrite the values of the outer one.
    if (DirectTaken) return nullptr;
    DirectTaken = true;
    if (!Direct) Direct = std::make_unique<TDirectStack>();
    return Direct.get();
}

TAttrList* TExprCache::TakeReadList() {
    // Null while the list is lent out; the borrower has to give it back with ReturnReadList, as
    // CheckCondition does.
    if (ReadTaken) return nullptr;
    ReadTaken = true;
    ReadList.Clear();
    return &ReadList;
}

std::vector<TExprValue>* TExprCache::TakeStack() {
    if (StackTaken) return nullptr;
    StackTaken = true;
    Stack.clear();
    return &Stack;
}

void BuildLookupIndex(TMapDoc* doc, const std::string& table, const std::string& keyField,
                      const std::string& resultField, std::unordered_map<std::string, std::string>& index) {
    if (!doc) return;
    std::vector<TMapDoc*> docs{doc};
    const std::string& profile = doc->Template->profile;
    // Maps of the same project take part if their template has the same profile, ignoring ASCII
    // case. An empty profile keeps the search within this map.
    if (doc->Project && !profile.empty()) {
        for (const auto& other : *doc->Project)
            if (other.get() != doc && SameTextAscii(other->Template->profile, profile))
                docs.push_back(other.get());
    }
    for (TMapDoc* d : docs) {
        for (const auto& o : d->Objects) {
            const TTableDef* t = d->TableOf(o.get());
            if (!t || !SameTextAscii(t->id, table)) continue;
            std::string k = Trim(d->GetFieldValue(o.get(), keyField));
            std::string r = d->GetFieldValue(o.get(), resultField);
            // Objects without a key or a result are passed over, so an empty result neither hides
            // a filled one nor makes the key ambiguous.
            if (k.empty() || r.empty()) continue;
            auto [it, added] = index.emplace(k, r);
            // Equal results may repeat: "A" and "A" keep "A", but a later "B" replaces it with the
            // mark. After that no ordinary result matches the mark, so the key stays ambiguous.
            if (!added && it->second != r) it->second = AmbiguousMark;
        }
    }
}

// Tells whether a new object carries a value that an object of the baseline already had under the
// same parent. Objects in any other state give false, as do an empty value and a missing parent.
bool BaseValueUsed(TMapDoc* doc, TExprCache* cache, const TTableDef* table, TMapObject* obj,
                   const std::string& field, const std::string& parentTable, const std::string& tableList) {
    if (!doc || !cache || !obj || cache->ChangeStates()->LookupState(obj) != osNew) return false;
    std::string v = Trim(doc->GetFieldValue(obj, field));
    TMapObject* parent = cache->ParentOf(obj, parentTable);
    if (v.empty() || !parent) return false;
    std::vector<std::string> tables;
    // The list takes precedence; without it the given table alone is searched, and with neither
    // the answer is false.
    if (!tableList.empty())
        tables = SplitDelimitedText(tableList, ',');
    else if (table)
        tables.push_back(table->id);
    for (const std::string& t : tables) {
        TMapObjArray children;
        doc->BaselineChildren(children, parent, Trim(t));
        for (const TMapObject* b : children)
            if (SameTextAscii(Trim(doc->GetFieldValue(b, field)), v)) return true;
    }
    return false;
}

// ---- entry points ----

namespace {

// The cache's program is held by the cache (no count taken per object); owned holds one made here.
const TExprProgram& ProgramFor(TExprCache* cache, const std::string& text, TExprProgramPtr& owned) {
    // With a cache, owned stays empty and the reference leads into the cache. Without one, owned
    // keeps the program alive, so the caller must hold it as long as it uses the reference.
    if (cache) return cache->CompiledProgram(text);
    owned = CompileFieldExpr(text);
    return *owned;
}

} // namespace

namespace {
// The condition as a compiled program, or as its text (compiled here or found in the cache).
struct TCondition {
    // Read only when Program is null, so a caller has to set one of the two.
    const std::string* Text = nullptr;
    const TExprProgram* Program = nullptr;
};

// Returns 0 when the condition is true, 1 when it is not, 2 when it names an unknown field and 3
// for any other expression error. With 2 and 3 error holds the message and valuesRead stays empty,
// as it is filled only after the run.
int32_t CheckCondition(TMapDoc* doc, const TTableDef* table, bool tableIsOwn, TMapObject* obj,
                       TCondition condition, TExprCache* cache, std::string& error, std::string* valuesRead) {
    error.clear();
    if (valuesRead) valuesRead->clear();
    // The cache's list keeps its room from object to object; a nested run makes its own.
    TAttrList own;
    TAttrList* shared = valuesRead && cache ? cache->TakeReadList() : nullptr;
    struct TGiveBack {
        TExprCache* Cache;
        ~TGiveBack() {
            // Runs on each way out, by return or by exception; without it the list would stay
            // taken, and later calls could no longer borrow it. Cache is null when this call did
            // not get the list, so a nested run does not release the outer one's.
            if (Cache) Cache->ReturnReadList();
        }
    } giveBack{shared ? cache : nullptr};
    TAttrList& read = shared ? *shared : own;
    TExprParser p;
    p.Doc = doc;
    p.Table = table;
    p.Obj = obj;
    p.Cache = cache;
    p.TableIsOwn = tableIsOwn;
    if (valuesRead) p.fieldsRead = &read;
    try {
        TExprValue v;
        TExprProgramPtr owned;
        const TExprProgram& program =
            condition.Program ? *condition.Program : ProgramFor(cache, *condition.Text, owned);
        // Objects of other tables are common in a whole-map filter: their answer comes unraised.
        if (ExprStopsAtUnknownField(p, program, error)) return 2;
        RunExprProgram(p, program, v);
        for (int32_t i = 0; valuesRead && i < read.Count(); ++i) {
            // Name and value straight from the line (a line without '=' has neither).
            const std::string& line = read[i];
            const size_t eq = line.find('=');
            if (i > 0) valuesRead->append(", ");
            // Builds the text from lines of the form NAME=value: "A=5" and "B=" become A='5',
            // B=''.
            if (eq != std::string::npos) valuesRead->append(line, 0, eq);
            valuesRead->append("='");
            if (eq != std::string::npos) valuesRead->append(line, eq + 1);
            valuesRead->push_back('\'');
        }
        return v.IsTrue() ? 0 : 1;
    } catch (const EUnknownField& e) {
        error = ExceptionText(e);
        // Kept apart from 3, so the caller can tell a field that the table lacks from a faulty
        // expression.
        return 2;
    } catch (const EFieldExpr& e) {
        error = ExceptionText(e);
        return 3;
    }
}
} // namespace

int32_t EvalCheckCondition(TMapDoc* doc, const TTableDef* table, TMapObject* obj, const std::string& text,
                           TExprCache* cache, std::string& error, std::string& valuesRead) {
    return CheckCondition(doc, table, false, obj, {&text, nullptr}, cache, error, &valuesRead);
}

int32_t EvalCheckCondition(TMapDoc* doc, const TTableDef* table, TMapObject* obj, const std::string& text,
                           TExprCache* cache, std::string& error) {
    return CheckCondition(doc, table, false, obj, {&text, nullptr}, cache, error, nullptr);
}

int32_t EvalOwnCheckCondition(TMapDoc* doc, const TTableDef* ownTable, TMapObject* obj,
                              const TExprProgram& program, TExprCache& cache, std::string& error) {
    // Takes a program compiled beforehand and marks the table as the object's own, which the two
    // forms above do not.
    return CheckCondition(doc, ownTable, true, obj, {nullptr, &program}, &cache, error, nullptr);
}

// True when the result can depend only on the object itself, so far as calls and fields go. One
// instruction that reaches further is enough for false.
bool ExprReadsOnlyItsObject(const TTemplate& t, const TExprProgram& program) {
    for (const TExprInstr& in : program.Code) {
        // The map-wide functions, and the code lists of the template's store.
        if (in.Op == eoCall && !(in.Arg >= efIf && in.Arg <= efSigned)) return false;
        if (in.Op != eoField && in.Op != eoAliasField) continue;
        // A bound field is read through the map.
        for (const auto& table : t.Tables)
            if (const TFieldDef* f = table->FieldByName(in.Name); f && !f->bind.empty()) return false;
    }
    return true;
}

// Asks the question without an object, from the table and the program alone; the expression is not
// run.
bool OwnCheckStopsAtUnknownField(TMapDoc* doc, const TTableDef* ownTable, const TExprProgram& program,
                                 TExprCache& cache, std::string& error) {
    error.clear();
    TExprParser p;
    p.Doc = doc;
    p.Table = ownTable;
    p.Cache = &cache;
    p.TableIsOwn = true;
    return ExprStopsAtUnknownField(p, program, error);
}

// False means that value is null and error tells why. An expression that runs and yields null
// still returns true, so the caller must look at the return value to tell the two apart.
bool EvalObjectExpr(TMapDoc* doc, const TTableDef* table, TMapObject* obj, const std::string& text,
                    TExprCache* cache, TExprValue& value, std::string& error) {
    value.SetNull();
    error.clear();
    TExprParser p;
    p.Doc = doc;
    p.Table = table;
    p.Obj = obj;
    p.Cache = cache;
    try {
        TExprProgramPtr owned;
        const TExprProgram& program = ProgramFor(cache, text, owned);
        if (ExprStopsAtUnknownField(p, program, error)) return false;
        RunExprProgram(p, program, value);
        return true;
    } catch (const EFieldExpr& e) {
        value.SetNull();
        error = ExceptionText(e);
        return false;
    }
}

bool EvalExprAtPoint(TMapDoc* doc, TMapObject* obj, TPt point, const TExprProgram& program, TExprValue& value,
                     std::string& error) {
    value.SetNull();
    error.clear();
    TExprParser p;
    p.Doc = doc;
    p.Obj = obj;
    p.Table = doc && obj ? doc->TableOf(obj) : nullptr;
    p.atPoint = true;
    // The axes change places here: a point with X = 10 and Y = 20 is passed on as RefY = 10 and
    // RefX = 20.
    p.RefY = point.X;
    p.RefX = point.Y;
    try {
        RunExprProgram(p, program, value);
        return true;
    } catch (const EFieldExpr& e) {
        value.SetNull();
        error = ExceptionText(e);
        return false;
    }
}

bool EvalExprAtPoint(TMapDoc* doc, TMapObject* obj, TPt point, const std::string& text, TExprValue& value,
                     std::string& error) {
    return EvalExprAtPoint(doc, obj, point, *CompileFieldExpr(text), value, error);
}

bool EvalInputExpr(TMapDoc* doc, const TTableDef* table, TMapObject* obj, const std::string& text,
                   TExprValue& value, std::string& error) {
    value.SetNull();
    error.clear();
    TExprParser p;
    p.Doc = doc;
    p.Table = table;
    p.Obj = obj;
    // The text goes straight to the parser and is not compiled or cached, unlike in
    // EvalObjectExpr.
    p.Source = text;
    try {
        ParseFieldExpr(p, value);
    } catch (const EFieldExpr& e) {
        value.SetNull();
        error = ExceptionText(e);
        return false;
    }
    // An input made of numbers alone is refused even though it parses, so that a typed 12/3 can
    // remain the text 12/3 and not turn into 4.
    if (!p.nonNumeric) {
        error = "csak számokból áll";
        return false;
    }
    return true;
}

bool EvalInputValue(TMapDoc* doc, const TTableDef* table, TMapObject* obj, const std::string& text,
                    TExprValue& value) {
    std::string error;
    if (EvalInputExpr(doc, table, obj, text, value, error)) return true;
    // Whatever does not count as an expression is taken literally, as the user typed it. The
    // return value tells which of the two value holds.
    value.SetText(text);
    return false;
}

bool CheckInputExpr(const TTableDef* table, const std::string& text, std::string& error) {
    TExprValue value;
    // Neither map nor object is given, so this checks the text against the table's definition
    // before there is anything to evaluate.
    return EvalInputExpr(nullptr, table, nullptr, text, value, error);
}

bool ValidateFieldExpr(const std::string& text, std::string& error) {
    error.clear();
    TExprParser p;
    p.Source = text;
    // The value is thrown away; only whether the parser accepts the text matters, and no table or
    // object is set.
    p.syntaxOnly = true;
    try {
        TExprValue v;
        ParseFieldExpr(p, v);
        return true;
    } catch (const EFieldExpr& e) {
        error = ExceptionText(e);
        return false;
    }
}

// Turns a value into the text to be stored for the field's type. False leaves normalized empty and
// puts the reason into error.
bool NormalizeFieldValue(const TFieldDef& field, const TExprValue& value, std::string& normalized,
                         std::string& error) {
    normalized.clear();
    error.clear();
    // Null is valid for every type and is stored as an empty text.
    if (value.IsNull()) return true;
    // A text value is what the user typed: "1 234" or "12,5" are the numbers they show.
    const std::string text = value.Kind == vkText ? TypedFieldValue(field, value.Text) : value.Text;
    const auto asNumber = [&](double& x) {
        return value.Kind == vkText ? TryStrToFloatInv(text, x) : value.AsNumber(x);
    };
    switch (field.type) {
    case ftInteger:
    case ftNonNegInt:
    case ftPosInt: {
        int64_t n = 0;
        bool whole = false;
        if (value.Kind == vkText) {
            std::string t = Trim(text);
            const char* first = t.data();
            const char* last = t.data() + t.size();
            // from_chars does not take a leading plus, so it is skipped. In "+-5" the range is
            // then emptied, so that the pair of signs does not pass as -5 here.
            if (first != last && *first == '+') {
                ++first;
                if (first != last && *first == '-') first = last;
            }
            auto res = std::from_chars(first, last, n);
            // The whole text must have been used up. Reading digits directly keeps large numbers
            // exact: 9007199254740993 would become 9007199254740992 on the way through a double.
            whole = first != last && res.ec == std::errc() && res.ptr == last;
        }
        if (!whole) {
            double x = 0;
            // Written as a negated comparison so that NaN is refused too. The limit lies below the
            // largest int64_t, about 9.22e18, which keeps the conversion below within range.
            if (!asNumber(x) || !(std::fabs(x) < 9e18)) {
                error = "„" + value.Text + "” nem egész szám";
                return false;
            }
            // Rounds halves upwards: 2.5 gives 3 and -2.5 gives -2.
            n = static_cast<int64_t>(std::floor(x + 0.5));
        }
        // The sign is tested after rounding, so -0.4 has become 0 and passes, and for a positive
        // field 0.5 has become 1.
        if (field.type == ftNonNegInt && n < 0) {
            error = IntToStr(n) + " negatív";
            return false;
        }
        if (field.type == ftPosInt && n < 1) {
            error = IntToStr(n) + " nem pozitív";
            return false;
        }
        normalized = IntToStr(n);
        return true;
    }
    case ftDecimal:
    case ftDouble: {
        double x = 0;
        if (!asNumber(x)) {
            error = "„" + value.Text + "” nem szám";
            return false;
        }
        if (value.Kind == vkNumber) {
            // The number's own text is used instead of printing x anew, which could change its
            // digits.
            normalized = value.Text;
        } else {
            normalized = Trim(text);
            // The stored form has a decimal point, whatever separator came in.
            for (char& c : normalized)
                if (c == ',') c = '.';
        }
        return true;
    }
    default:
        // Other types keep the text as it is, untrimmed.
        normalized = value.Text;
        return true;
    }
}

std::string FieldExprHelpText() {
    // Each entry is one line of the help. Neighbouring literals without a comma between them join
    // into one entry, so a comma lost here would merge two lines.
    static const char* const lines[] = {
        "Mező: NÉV vagy \"NÉV\" (üres = NULL); szöveg: '…'; NULL, TRUE, FALSE",
        "$area terület, $perimeter / $length kerület / hossz, $x $y (EOV) $z, $name pontszám, $code pontkód, "
        "$desc "
        "leírás, $layer réteg",
        "Műveletek: || + - * /   = <> < > <= >=   IS [NOT] NULL   [NOT] IN (a, b)   [NOT] LIKE 'A%_'   AND "
        "OR NOT",
        "if(f, a, b)  coalesce(a, b)  length(s)  upper(s)  lower(s)  trim(s)  left(s, n)  right(s, n)  "
        "substr(s, k, "
        "h)  replace(s, 'mit', 'mire')",
        "regexp_match(s, '^[0-9]+$')  abs(x)  round(x, t)  signed(x, t) = +3.20 / ±0.00  "
        "codelist('KÓDLISTA', érték)  "
        "map('MEZŐ') térképadat",
        "area_in(réteg): a réteg általa befoglalt poligonjainak összterülete (pl. a helyiség hasznos "
        "alapterülete)",
        "parent('TÁBLA', 'MEZŐ'): a befoglaló, adjacent('TÁBLA', 'MEZŐ'): a csatlakozó (pl. épület tartozék "
        "-> épület) "
        "objektum mezője   count('TÁBLA'): a befoglalt objektumok száma",
        "siblings('TÁBLA'): a tábla azonos TÁBLA-objektumba eső objektumainak száma (ezt is beleértve; pl. "
        "az "
        "alrészlet minőségi osztályai)",
        "unique('MEZŐ'[, 'TÁBLA'[, 'TÁBLÁK']]): az érték egyedi a táblában (a befoglaló TÁBLA-objektumon "
        "belül; "
        "TÁBLÁK: vesszővel felsorolt táblákban együtt)",
        "lookup('TÁBLA', 'MEZŐ', érték, 'EREDMÉNY'): a TÁBLA azon objektumainak EREDMÉNY mezője, amelyeknek "
        "a MEZŐ "
        "értéke az érték (a projekt többi szintjén is); NULL: nincs, vagy nem egyértelmű",
        "Változási állapot a kiinduló állapothoz képest: state() / state('TÁBLA') az objektumé / a "
        "befoglalóé (new, "
        "modified, unchanged), base('MEZŐ') a kiinduló érték,",
        "countstate('TÁBLA' vagy '*', 'new|modified|unchanged|deleted') darabszám, changetype() a térkép "
        "változástípusa,",
        "childstate('TÁBLA', 'állapot') a földrészleten lévő ilyen állapotú objektumok száma,",
        "distinctstate('TÁBLA', 'állapot', 'MEZŐ'[, 'elválasztó']) a mező különböző értékeinek száma "
        "(elválasztóval "
        "az előtte álló rész),",
        "baseused('MEZŐ', 'TÁBLA'[, 'TÁBLÁK']) az új objektum értéke szerepelt-e a kiinduló állapotban a "
        "befoglaló "
        "TÁBLA-objektumon",
    };
    std::string out;
    for (const char* l : lines) {
        // The break goes before every line but the first, so the text ends without one.
        if (!out.empty()) out += "\r\n";
        out += l;
    }
    return out;
}
