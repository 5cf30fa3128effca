// Field references, $ variables and the functions of the expression language.
#include "data/uExprFunctions.h"

#include "data/uExprText.h"
#include "data/uFieldExpr.h"
#include "data/uFieldExprCode.h"
#include "model/uChangeState.h"
#include "model/uMapDoc.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

// ---- field references and variables ----

std::string UnknownFieldMessage(const std::string& name) {
    return "ismeretlen mező: " + name;
}

// A null definition is harmless when only the syntax is examined, because FieldRefByDef returns
// NULL before looking at it. Without a table it means an unknown field there, unless the object
// itself carries the attribute.
void TExprParser::FieldRef(const std::string& name, TExprValue& value) {
    FieldRefByDef(name, syntaxOnly || !Table ? nullptr : Table->FieldByName(name), value);
}

// The line argument is the index of the field's line in Obj->Attrs when the caller already knows
// it; LineUnknown makes the method search by name, and a negative index gives NULL. With listed
// set, the read is not added to fieldsRead.
void TExprParser::FieldRefByDef(const std::string& name, const TFieldDef* def, TExprValue& value,
                                int32_t line, bool listed) {
    value.SetNull();
    if (syntaxOnly) return;
    if (!def) {
        // At a point, an attribute the table does not define can still be read from the object by
        // name. This path returns early, so such a read is not noted in fieldsRead.
        if (atPoint && Obj && Obj->Attrs.IndexOfName(name) >= 0) {
            value.SetText(Obj->GetAttrValue(name));
            return;
        }
        throw EUnknownField(UnknownFieldMessage(name));
    }
    // This comes after the test of the definition, so a misspelled field raises an error even when
    // there is no object to read from.
    if (!Doc || !Obj) return;
    // The value is read through the object's own table (as GetFieldValue does), looked up once per
    // object; it is nearly always the table the text was given.
    if (OwnTableOf != Obj) {
        // An object naming its table (as TableOf reads it) asks the cache, which keeps the last name.
        OwnTable = TableIsOwn                     ? Table
                   : Cache && !Obj->Table.empty() ? Cache->TableNamed(*Doc->Template, Obj->Table)
                                                  : Doc->TableOf(Obj);
        // OwnTable and OwnTableOf must change together: the pointer comparison above is all that
        // decides whether the remembered table is reused for the next field.
        OwnTableOf = Obj;
    }
    // The definition passed in belongs to Table. If the object has another table, the field is
    // found again there by name, since its bind may differ.
    const TFieldDef* own = OwnTable == Table ? def : (OwnTable ? OwnTable->FieldByName(def->name) : nullptr);
    if (own && !own->bind.empty()) {
        std::string text;
        Doc->FieldValueByDef(text, Obj, own, def->name);
        value.SetText(std::move(text));
    } else if (const int32_t i = line == LineUnknown ? Obj->Attrs.IndexOfName(def->name) : line; i >= 0) {
        // Straight from the attribute line, as FieldValueByDef reads it, without a string between.
        const std::string& line = Obj->Attrs[i];
        // Attribute lines have the form NAME=value. For "KOD=12" eq stops at 3 and the text is
        // "12"; for "KOD=", or a line with no equals sign, eq + 1 is not inside the line and the
        // value stays NULL.
        size_t eq = 0;
        while (eq < line.size() && line[eq] != '=') ++eq;
        if (eq + 1 < line.size()) {
            value.Kind = vkText;
            value.Text.assign(line, eq + 1);
        }
    }
    // A field is noted once, under the spelling of its definition, however often the expression
    // refers to it.
    if (fieldsRead && !listed && fieldsRead->IndexOfName(def->name) < 0)
        fieldsRead->AddPair(def->name, value.Text);
}

// The name can mean either a field or a variable. The field wins if the table defines it;
// otherwise Name2 is evaluated as the variable.
void EvalAliasName(TExprParser& p, const TExprInstr& in, TExprValue& value) {
    if (!p.Table || !p.Table->FieldByName(in.Name))
        p.EvalVariable(in.Name2, value);
    else
        p.FieldRef(in.Name, value);
}

// Names are compared exactly, so they must arrive in upper case with the $ sign. A variable that
// does not suit the object raises an error when atPoint is set and otherwise gives NULL.
void TExprParser::EvalVariable(const std::string& name, TExprValue& value) {
    value.SetNull();
    auto misfit = [&](const char* reason) {
        if (atPoint) throw EFieldExpr(LowerAscii(name) + ": " + reason);
    };
    // A dynamic_cast of a null Obj gives null, so a missing object takes the same path as one of
    // the wrong kind.
    const auto* point = dynamic_cast<const TMapPoint*>(Obj);
    if (name == "$X" || name == "$Y") {
        if (point)
            value.SetNumber(name == "$X" ? point->Y : point->X);
        else if (atPoint)
            value.SetNumber(name == "$X" ? RefX : RefY);
    } else if (name == "$Z") {
        // Having no point and having no height are different cases: the first goes to misfit,
        // while a point without Z gives NULL even when atPoint is set.
        if (!point)
            misfit("nincs pont");
        else if (point->HasZ)
            value.SetNumber(point->Z);
    } else if (name == "$NAME" || name == "$CODE" || name == "$DESC") {
        if (!point)
            misfit("nincs pont");
        else
            value.SetText(name == "$NAME" ? point->No : (name == "$CODE" ? point->Code : point->Desc));
    } else if (name == "$AREA") {
        const auto* arc = dynamic_cast<const TArcEnt*>(Obj);
        const auto* poly = dynamic_cast<const TPolyEnt*>(Obj);
        // An arc counts as an area only when it is a full circle, which needs no document. A
        // polygon's area comes from the document, and without one the result is NULL with no
        // error.
        if (arc && arc->IsCircle())
            value.SetNumber(arc->Radius * arc->Radius * std::numbers::pi);
        else if (poly && poly->IsPolygon()) {
            if (Doc) value.SetNumber(Doc->ObjectArea(poly));
        } else
            misfit("nincs poligon");
        // Only the text noted in fieldsRead is formatted with 2 decimals; the value itself keeps
        // its full precision for the rest of the expression.
        if (value.Kind == vkNumber && fieldsRead && fieldsRead->IndexOfName("$area") < 0)
            fieldsRead->AddPair("$area", FormatFloatInv(value.Num, 2));
    } else if (name == "$PERIMETER" || name == "$LENGTH") {
        const auto* arc = dynamic_cast<const TArcEnt*>(Obj);
        const auto* poly = dynamic_cast<const TPolyEnt*>(Obj);
        if (arc) {
            if (Doc) value.SetNumber(Doc->ArcLength(arc));
        } else if (poly) {
            // Only ring 0 is measured, so further rings of a polygon add nothing to the length.
            if (Doc) value.SetNumber(PolylineLength(Doc->RingCoords(poly, 0), poly->IsPolygon()));
        } else
            misfit("nincs vonal / poligon");
    } else if (name == "$LAYER") {
        if (!Obj)
            misfit("nincs objektum");
        else if (Doc) {
            // The number is returned only if the template defines that layer; an object on an
            // undefined layer gives NULL.
            const TLayerDef* layer = Doc->Template->LayerByNo(Obj->Layer);
            if (layer) value.SetNumber(layer->no);
        }
    } else {
        // Unlike a misfit, an unknown name raises an error whether or not atPoint is set.
        throw EFieldExpr("ismeretlen változó: " + LowerAscii(name));
    }
}

// ---- function table ----

namespace {

struct TFuncInfo {
    const char* Name;
    int32_t Id;
    int32_t MinArgs; // group D only
    int32_t MaxArgs;
};

// The table maps names to ids and, for the general functions, sets the allowed argument counts.
// Rows with 0, 0 have their own parsing branch, so their counts are not consulted. Names must be
// lower case to be found.
constexpr TFuncInfo Functions[] = {
    {"map", efMap, 0, 0},
    {"lookup", efLookup, 0, 0},
    {"distinctstate", efDistinctState, 0, 0},
    {"changetype", efChangeType, 0, 0},
    {"state", efState, 0, 0},
    {"base", efBase, 0, 0},
    {"countstate", efCountState, 0, 0},
    {"childstate", efChildState, 0, 0},
    {"parent", efParent, 0, 0},
    {"adjacent", efAdjacent, 0, 0},
    {"count", efCount, 0, 0},
    {"siblings", efSiblings, 0, 0},
    {"unique", efUnique, 0, 0},
    {"baseused", efBaseUsed, 0, 0},
    {"codelist", efCodeList, 0, 0},
    {"area_in", efAreaIn, 1, 1},
    {"if", efIf, 2, 3},
    {"coalesce", efCoalesce, 1, 99},
    {"length", efLength, 1, 1},
    {"upper", efUpper, 1, 1},
    {"lower", efLower, 1, 1},
    {"trim", efTrim, 1, 1},
    {"replace", efReplace, 3, 3},
    {"left", efLeft, 2, 2},
    {"right", efRight, 2, 2},
    {"substr", efSubstr, 2, 3},
    {"regexp_match", efRegexpMatch, 2, 2},
    {"abs", efAbs, 1, 1},
    {"round", efRound, 1, 2},
    {"signed", efSigned, 1, 2},
};

// The result is null for an id that is not in the table, so a caller must rule out efUnknown
// before using it.
const TFuncInfo* FindFunction(int32_t id) {
    for (const TFuncInfo& f : Functions)
        if (f.Id == id) return &f;
    return nullptr;
}

// This and the next test rely on the order of the enumerators: a new function of either group must
// have its id inside the range to be parsed and run as part of it.
bool IsChangeStateFunc(int32_t id) {
    return id >= efChangeType && id <= efChildState;
}
bool IsContainmentFunc(int32_t id) {
    return id >= efParent && id <= efCodeList;
}

// The word is checked while compiling, so a bad one is reported without a map, and parsed again at
// run time because the instruction keeps only the text.
TObjState ParseStateWord(const std::string& word) {
    TObjState st = osUnchanged;
    if (!TryParseObjState(word, st))
        throw EFieldExpr("ismeretlen állapot: " + word + " (new, modified, unchanged, deleted)");
    return st;
}

// A whole number from a count, position, layer or decimals argument; def when it is not a number.
int64_t WholeArg(const TExprValue& v, int64_t def) {
    double x = 0;
    return v.AsNumber(x) ? RoundHalfEven(x) : def;
}

// This is 1,048,576 bytes, the limit on the result of replace unless the source text is already
// longer.
constexpr size_t MaxReplaceBytes = size_t(1) << 20;

// Clamping comes before the cast so that a huge number cannot wrap round to a valid small one:
// 4294967297 becomes 2147483647 and not 1.
int32_t ClampInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

// The comparison is exact, so the caller lowers the name first. An unknown name is not an error
// here; ParseExprFunction raises it later.
int32_t ExprFunctionId(const std::string& lowerName) {
    for (const TFuncInfo& f : Functions)
        if (lowerName == f.Name) return f.Id;
    return efUnknown;
}

// ---- compiling a call ----

namespace {

// The function name u serves only to begin the error message, here and in ExpectCloseParen.
void ExpectComma(TExprParser& p, const std::string& u) {
    if (!p.IsSymbol(",")) throw EFieldExpr(u + ": hiányzó vessző");
    p.NextToken();
}

void ExpectCloseParen(TExprParser& p, const std::string& u) {
    if (!p.IsSymbol(")")) throw EFieldExpr(u + ": hiányzó )");
    p.NextToken();
}

std::string Name(TExprParser& p) {
    std::string s;
    p.ExpectName(s);
    return s;
}

} // namespace

// Compiles one call. Arguments that are expressions go through ParseOr, which puts their code
// before the call, while table, field and state names are stored in the instruction. For
// lookup('T', 'K', x, 'R') the names are T, K, R and valueArgs is 1.
void TExprParser::ParseExprFunction(const std::string& u) {
    nonNumeric = true;
    std::string lower = LowerAscii(u);
    int32_t id = ExprFunctionId(lower);
    std::vector<std::string> names;
    int32_t valueArgs = 0;
    // The current token must be the opening parenthesis on entry.
    NextToken(); // past "("
    if (id == efMap) {
        names.push_back(Name(*this));
        ExpectCloseParen(*this, u);
    } else if (id == efLookup) {
        names.push_back(Name(*this));
        ExpectComma(*this, u);
        names.push_back(Name(*this));
        ExpectComma(*this, u);
        // The key is the third argument in the text but takes no place in names, so the result
        // field that follows is Names[2] at run time.
        ParseOr();
        valueArgs = 1;
        ExpectComma(*this, u);
        names.push_back(Name(*this));
        ExpectCloseParen(*this, u);
    } else if (id == efDistinctState) {
        names.push_back(Name(*this));
        ExpectComma(*this, u);
        names.push_back(Name(*this));
        ParseStateWord(names.back());
        ExpectComma(*this, u);
        names.push_back(Name(*this));
        if (IsSymbol(",")) {
            NextToken();
            // The optional fourth name is the separator at which EvalDistinctState cuts the
            // values.
            names.push_back(Name(*this));
        }
        ExpectCloseParen(*this, u);
    } else if (IsChangeStateFunc(id)) {
        // Up to two names are read for the whole group, then the checks below narrow the count for
        // each function. A third name fails at the closing parenthesis.
        if (!IsSymbol(")")) {
            names.push_back(Name(*this));
            if (IsSymbol(",")) {
                NextToken();
                names.push_back(Name(*this));
            }
        }
        ExpectCloseParen(*this, u);
        if (id == efChangeType && !names.empty()) throw EFieldExpr("changetype() kell");
        if (id == efState && names.size() > 1) throw EFieldExpr("state(['TÁBLA']) kell");
        if (id == efBase && names.size() != 1) throw EFieldExpr("base('MEZŐ') kell");
        if (id == efCountState) {
            if (names.size() < 2) throw EFieldExpr("countstate('TÁBLA', 'állapot') kell");
            ParseStateWord(names[1]);
        }
        if (id == efChildState) {
            if (names.size() < 2) throw EFieldExpr("childstate('TÁBLA', 'állapot') kell");
            // The children are counted among the objects of the current document, whereas deleted
            // ones are reached through the baseline, so this state could not be counted there.
            if (ParseStateWord(names[1]) == osDeleted)
                throw EFieldExpr(
                    "childstate: a 'deleted' állapot nem használható, a törölteket a countstate számolja");
        }
    } else if (IsContainmentFunc(id)) {
        names.push_back(Name(*this));
        if (id == efParent || id == efAdjacent) {
            if (!IsSymbol(",")) throw EFieldExpr(lower + "('TÁBLA', 'MEZŐ') kell");
            NextToken();
            names.push_back(Name(*this));
        } else if (id == efCount || id == efSiblings) {
            if (IsSymbol(",")) throw EFieldExpr(lower + "('TÁBLA') kell");
        } else if (id == efUnique || id == efBaseUsed) {
            // The table is required for baseused but optional for unique; both accept a further
            // name with a list of tables.
            if (id == efBaseUsed && !IsSymbol(","))
                throw EFieldExpr("baseused('MEZŐ', 'TÁBLA'[, 'TÁBLÁK']) kell");
            if (IsSymbol(",")) {
                NextToken();
                names.push_back(Name(*this));
                if (IsSymbol(",")) {
                    NextToken();
                    names.push_back(Name(*this));
                }
            }
        } else { // codelist
            if (!IsSymbol(",")) throw EFieldExpr("codelist('KÓDLISTA', érték) kell");
            NextToken();
            // The code to look up is an expression, so it is compiled as a value argument and
            // reaches the evaluator as args[0].
            ParseOr();
            valueArgs = 1;
        }
        ExpectCloseParen(*this, u);
    } else {
        // Empty parentheses give zero arguments; whether that is allowed is decided by the count
        // check below.
        if (!IsSymbol(")")) {
            for (;;) {
                ParseOr();
                ++valueArgs;
                if (!IsSymbol(",")) break;
                NextToken();
            }
        }
        ExpectCloseParen(*this, u);
        // This must come before FindFunction's result is used, which would be null for an unknown
        // id. As the arguments are parsed first, a syntax error inside them is reported before the
        // unknown name.
        if (id == efUnknown) throw EFieldExpr("ismeretlen függvény: " + u);
        const TFuncInfo* f = FindFunction(id);
        if (valueArgs < f->MinArgs || valueArgs > f->MaxArgs) throw EFieldExpr(u + ": hibás paraméterszám");
    }
    // The call is emitted after its arguments, and the reference is taken only after Emit has
    // added the instruction to the end of the code.
    Emit(eoCall, id);
    TExprInstr& call = Code->Code.back();
    call.Arg2 = valueArgs;
    call.Name = u;
    call.Names = std::move(names);
}

// ---- running a call ----

namespace {

// The document is used unchecked here: EvalExprFunction returns before any caller of this when
// there is none.
const TTableDef* RequireTable(TExprParser& p, const std::string& name) {
    const TTableDef* t = p.Doc->Template->TableByName(name);
    if (!t) throw EFieldExpr("ismeretlen tábla: " + name);
    return t;
}

void RequireField(const TTableDef* t, const std::string& table, const std::string& field) {
    if (!t->FieldByName(field)) throw EFieldExpr("ismeretlen mező: " + table + "." + field);
}

// Functions that need change states or counts from the cache raise an error without it, and do not
// quietly give NULL.
void RequireCache(TExprParser& p, const std::string& lower) {
    if (!p.Cache) throw EFieldExpr(lower + ": csak ellenőrzésben");
}

// An empty name or "*" names no single table, so it is not checked against the template.
bool IsTableArg(const std::string& s) {
    return !s.empty() && s != "*";
}

// TStringList.CommaText form: items with commas, quotes or blanks are double-quoted.
std::string CommaListText(const std::set<std::string>& values) {
    // The set gives the values in sorted order without duplicates, so the text does not depend on
    // the order of the objects. A value a b is written as "a b", and x"y, which has no blank, is
    // still quoted, with its inner quote doubled.
    std::string out;
    for (const std::string& v : values) {
        if (!out.empty()) out += ',';
        bool quote = v.find_first_of(",\" ") != std::string::npos;
        for (char c : v)
            if (static_cast<unsigned char>(c) <= 32) quote = true;
        if (!quote) {
            out += v;
            continue;
        }
        out += '"';
        for (char c : v) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

// This falls back to a search in the document, so parent works without a cache, unlike siblings
// and childstate.
TMapObject* ParentVia(TExprParser& p, TMapObject* obj, const std::string& table) {
    if (!obj) return nullptr;
    return p.Cache ? p.Cache->ParentOf(obj, table) : p.Doc->ParentPolygonOf(obj, table);
}

// Counts the different non-empty values of a field among the objects of a table in one state. With
// the separator "/", the values 12/1, 12/2 and 13 become 12, 12 and 13, so the result is 2.
void EvalDistinctState(TExprParser& p, const TExprInstr& call, TExprValue& value) {
    const std::string& tname = call.Names[0];
    const std::string& field = call.Names[2];
    std::string sep = call.Names.size() > 3 ? call.Names[3] : std::string();
    // The table and field are checked before the cache, so a wrong name is reported as such even
    // where the function cannot run.
    const TTableDef* t = RequireTable(p, tname);
    RequireField(t, tname, field);
    RequireCache(p, "distinctstate");
    TObjState st = ParseStateWord(call.Names[1]);
    TChangeStates* cs = p.Cache->ChangeStates();
    std::set<std::string> values;
    // The document is a parameter because a deleted object must be read from the baseline and the
    // others from the current map.
    auto take = [&](const TMapDoc* doc, const TMapObject* o) {
        std::string v = Trim(doc->GetFieldValue(o, field));
        // The value is trimmed again after the cut; if nothing remains, as with "/5", it is not
        // counted.
        if (!sep.empty()) {
            size_t k = v.find(sep);
            if (k != std::string::npos) v = Trim(v.substr(0, k));
        }
        if (!v.empty()) values.insert(v);
    };
    // Deleted objects are taken from the list in the change states. Their table belongs to the
    // baseline's own template, so it is matched by id and not by pointer. Without a baseline the
    // count is 0.
    if (st == osDeleted) {
        if (cs->Baseline) {
            for (const TMapObject* o : cs->Deleted) {
                const TTableDef* bt = cs->Baseline->TableOf(o);
                if (bt && bt->id == t->id) take(cs->Baseline.get(), o);
            }
        }
    } else {
        TMapObjArray objs;
        p.Doc->ObjectsOfTable(objs, t->id);
        for (const TMapObject* o : objs)
            if (cs->LookupState(o) == st) take(p.Doc, o);
    }
    int32_t n = static_cast<int32_t>(values.size());
    if (p.fieldsRead)
        p.fieldsRead->Add("distinctstate(" + tname + ", " + ObjStateWord(st) + ", " + field +
                          ")=" + IntToStr(n) + ": " + CommaListText(values));
    value.SetNumber(n);
}

void EvalChangeStateFunc(TExprParser& p, const TExprInstr& call, TExprValue& value) {
    int32_t id = call.Arg;
    std::string lower = LowerAscii(call.Name);
    std::string a1 = call.Names.empty() ? std::string() : call.Names[0];
    // The change type needs only the document, so it is answered before the cache is required.
    if (id == efChangeType) {
        value.SetText(GetChangeType(*p.Doc));
        return;
    }
    if (id == efBase) {
        // The current value is not used. Reading it raises an error for an unknown field and notes
        // the field in fieldsRead.
        TExprValue current;
        p.FieldRef(a1, current);
    } else if (IsTableArg(a1)) {
        RequireTable(p, a1);
    }
    RequireCache(p, lower);
    TChangeStates* cs = p.Cache->ChangeStates();
    if (id == efState) {
        // Without an argument the object's own state is meant, otherwise that of its parent in the
        // named table.
        TMapObject* target = a1.empty() ? p.Obj : p.Cache->ParentOf(p.Obj, a1);
        if (!p.Obj || !target) return;
        std::string word = ObjStateWord(cs->LookupState(target));
        // The key is "state()" for the object itself and, for example, "state(T)" for its parent,
        // so the two are noted separately and each once.
        std::string key = "state(" + a1 + ")";
        if (p.fieldsRead && p.fieldsRead->IndexOfName(key) < 0) p.fieldsRead->AddPair(key, word);
        value.SetText(word);
    } else if (id == efBase) {
        // An object with no counterpart in the baseline leaves the result NULL.
        TMapObject* counterpart = cs->BaselineOf(p.Obj);
        if (counterpart && cs->Baseline) value.SetText(cs->Baseline->GetFieldValue(counterpart, a1));
    } else {
        TObjState st = ParseStateWord(call.Names[1]);
        int32_t n = 0;
        if (id == efCountState) {
            n = cs->CountState(a1, st);
        } else {
            // The parent is sought in the table of the current object and must be that very
            // object. The state is tested first, so parents are looked up only for objects in the
            // wanted state. Without an object or its table the count is 0, not NULL.
            const TTableDef* own = p.Obj ? p.Doc->TableOf(p.Obj) : nullptr;
            if (own) {
                TMapObjArray objs;
                p.Doc->ObjectsOfTable(objs, a1);
                for (TMapObject* o : objs)
                    if (cs->LookupState(o) == st && p.Cache->ParentOf(o, own->id) == p.Obj) ++n;
            }
        }
        if (p.fieldsRead) p.fieldsRead->Add(lower + "(" + a1 + ", " + ObjStateWord(st) + ")=" + IntToStr(n));
        value.SetNumber(n);
    }
}

void EvalContainmentFunc(TExprParser& p, const TExprInstr& call, const TExprValue* args, TExprValue& value) {
    int32_t id = call.Arg;
    std::string lower = LowerAscii(call.Name);
    const std::vector<std::string>& n = call.Names;
    // A code list depends on neither the object nor the cache, so it is handled before both are
    // asked for.
    if (id == efCodeList) {
        const TCodeList* cl = p.Doc->Template->CodeListByName(n[0]);
        if (!cl) throw EFieldExpr("ismeretlen kódlista: " + n[0]);
        // The list name has been checked by now, so a wrong name is reported even when the value
        // is NULL.
        if (args[0].IsNull()) return;
        // The code must match exactly and the first match wins; a code not in the list gives NULL.
        for (const TCodeItem& item : cl->Items) {
            if (item.code == args[0].Text) {
                value.SetText(item.name);
                return;
            }
        }
        return;
    }
    // The table is the first name for these four functions and the second for unique and baseused,
    // whose first name is a field.
    if (id == efParent || id == efAdjacent || id == efCount || id == efSiblings)
        RequireTable(p, n[0]);
    else if (n.size() > 1)
        RequireTable(p, n[1]);
    // These two work without the cache, so they must return before RequireCache.
    if (id == efParent || id == efAdjacent) {
        if (!p.Obj) return;
        TMapObject* parent =
            id == efParent ? ParentVia(p, p.Obj, n[0]) : p.Doc->AdjacentPolygonOf(p.Obj, n[0]);
        if (parent) value.SetText(p.Doc->GetFieldValue(parent, n[1]));
        return;
    }
    RequireCache(p, lower);
    if (!p.Obj) return;
    if (id == efCount) {
        value.SetNumber(p.Cache->CountChildren(p.Obj, n[0]));
    } else if (id == efSiblings) {
        TMapObject* parent = p.Cache->ParentOf(p.Obj, n[0]);
        const TTableDef* own = p.Doc->TableOf(p.Obj);
        // The children of the parent are counted in the object's own table, not in the table named
        // in the call. Without a parent the result is NULL.
        if (parent && own) value.SetNumber(p.Cache->CountChildren(parent, own->id));
    } else {
        // As in base, the read serves to check the field name and note it in fieldsRead; the value
        // is dropped.
        TExprValue current;
        p.FieldRef(n[0], current);
        std::string parentTable = n.size() > 1 ? n[1] : std::string();
        std::string tableList = n.size() > 2 ? n[2] : std::string();
        if (id == efUnique)
            value.SetBool(p.Cache->CountSameValue(p.Obj, n[0], parentTable, tableList) <= 1);
        else
            value.SetBool(
                BaseValueUsed(p.Doc, p.Cache, p.Doc->TableOf(p.Obj), p.Obj, n[0], parentTable, tableList));
    }
}

// If the template names a table for the map data, the key must be one of its fields and takes the
// spelling of the definition. Without such a table the key is used as written, with no check.
void EvalMapData(TExprParser& p, const TExprInstr& call, TExprValue& value) {
    std::string key = call.Names[0];
    const TTemplate& tpl = *p.Doc->Template;
    const TTableDef* mt = tpl.mapTable.empty() ? nullptr : tpl.TableByName(tpl.mapTable);
    if (mt) {
        const TFieldDef* def = mt->FieldByName(key);
        if (!def) throw EFieldExpr("ismeretlen térképadat: " + key);
        key = def->name;
    }
    value.SetText(p.Doc->Meta.Value(key));
}

void EvalLookup(TExprParser& p, const TExprInstr& call, const TExprValue* args, TExprValue& value) {
    const std::string& tname = call.Names[0];
    const std::string& keyField = call.Names[1];
    const std::string& resultField = call.Names[2];
    const TTableDef* t = RequireTable(p, tname);
    RequireField(t, tname, keyField);
    RequireField(t, tname, resultField);
    std::string key = Trim(args[0].Text);
    // A blank key gives NULL, but only after the table and both fields have been checked.
    if (key.empty()) return;
    if (p.Cache) {
        value.SetText(p.Cache->Lookup(tname, keyField, resultField, key));
        return;
    }
    // Without a cache the whole index is built anew for each call, for a single key. An entry that
    // holds just the byte 1 counts as no result.
    std::unordered_map<std::string, std::string> index;
    BuildLookupIndex(p.Doc, tname, keyField, resultField, index);
    auto it = index.find(key);
    if (it != index.end() && it->second != "\x01") value.SetText(it->second);
}

} // namespace

double RoundTo(double x, int64_t t) {
    // Halves away from zero at t decimals; beyond the precision of a double the number is kept.
    if (t > 300) return x;
    if (t < -300) return 0;
    // The sign is removed first and put back at the end, so halves move away from zero on both
    // sides: -2.5 at 0 decimals becomes 2.5, then 3, then -3.
    double a = std::fabs(x);
    double r;
    if (t >= 0) {
        // Powers of ten up to 1e22 are exact doubles, as pow gives them.
        static constexpr double Exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double p = t <= 22 ? Exact[t] : std::pow(10.0, static_cast<double>(t));
        double y = a * p;
        // At this size a double has practically no room for the decimals to be rounded, so the
        // number is returned as it is. The limit also keeps y + 0.5 within the range of the
        // integer cast, and the finite test catches a product that overflowed.
        if (!std::isfinite(y) || y >= 4.5e15) return x;
        // The floor of a non-negative number below 2^53 is its whole part, exact as an integer.
        r = static_cast<double>(static_cast<int64_t>(y + 0.5)) / p;
    } else {
        // Negative t rounds to tens, hundreds and so on: for 1250 and t = -2, q is 100, 12.5 + 0.5
        // gives 13, and the result is 1300.
        double q = std::pow(10.0, static_cast<double>(-t));
        r = std::floor(a / q + 0.5) * q;
    }
    return x < 0 ? -r : r;
}

namespace {

// The value is already NULL on entry, so a case that returns without setting it gives NULL. The
// argument count was checked while compiling; n is needed only for optional arguments.
void EvalGeneral(TExprParser& p, const TExprInstr& call, const TExprValue* a, TExprValue& value) {
    int32_t n = call.Arg2;
    double x = 0;
    switch (call.Arg) {
    case efAreaIn: {
        if (!p.Doc) return;
        if (!a[0].AsNumber(x)) throw EFieldExpr("area_in(rétegszám) kell");
        int32_t layer = ClampInt32(RoundHalfEven(x));
        const auto* poly = dynamic_cast<const TPolyEnt*>(p.Obj);
        if (!poly || !poly->IsPolygon() || !p.Doc->TableOf(p.Obj)) return;
        // The flag tells an object with no matching child polygon, which gives NULL, from one
        // whose area is really 0.
        bool had = false;
        double area = p.Doc->ChildPolygonsArea(p.Obj, layer, had);
        if (had) value.SetNumber(area);
        return;
    }
    // Both branches arrive already evaluated and this only picks one. With two arguments, a
    // condition that is not true gives NULL.
    case efIf:
        if (a[0].IsTrue())
            value = a[1];
        else if (n > 2)
            value = a[2];
        return;
    case efCoalesce:
        for (int32_t i = 0; i < n; ++i) {
            if (!a[i].IsNull()) {
                value = a[i];
                return;
            }
        }
        return;
    case efLength:
        value.SetNumber(static_cast<double>(Utf8Length(a[0].Text)));
        return;
    case efUpper:
        value.SetText(Utf8ChangeCase(a[0].Text, true));
        return;
    case efLower:
        value.SetText(Utf8ChangeCase(a[0].Text, false));
        return;
    case efTrim:
        value.SetText(Trim(a[0].Text));
        return;
    case efReplace: {
        if (a[0].IsNull()) return;
        const std::string& from = a[1].Text;
        // An empty search text would match at every position without moving i forward, so the loop
        // below would not end.
        if (from.empty()) {
            value.SetText(a[0].Text);
            return;
        }
        std::string out;
        const std::string& s = a[0].Text;
        // Nested calls multiply the length: a short text could otherwise ask for gigabytes.
        const size_t limit = std::max(MaxReplaceBytes, s.size());
        // The size is checked before each append, so the text never grows past the limit.
        auto fits = [&](size_t more) {
            if (out.size() + more > limit)
                throw EFieldExpr("replace: túl hosszú eredmény (legfeljebb " +
                                 IntToStr(static_cast<int64_t>(limit)) + " bájt)");
        };
        size_t i = 0;
        // The search goes on after the matched part and does not look at the inserted text.
        // Replacing aa with b in aaa matches at 0, continues at 2 and gives ba.
        for (size_t k; (k = s.find(from, i)) != std::string::npos; i = k + from.size()) {
            fits(k - i + a[2].Text.size());
            out.append(s, i, k - i).append(a[2].Text);
        }
        fits(s.size() - i);
        out.append(s, i, std::string::npos);
        value.SetText(std::move(out));
        return;
    }
    case efLeft:
    case efRight: {
        int64_t cnt = WholeArg(a[1], 0);
        // A count that is zero, negative or not a number gives NULL, not an empty text.
        if (cnt <= 0) return;
        if (call.Arg == efLeft) {
            value.SetText(Utf8Copy(a[0].Text, 1, cnt));
        } else {
            int64_t len = static_cast<int64_t>(SplitUtf8Chars(a[0].Text).size());
            // Positions start at 1. For abcde and 2 the start is 5 - 2 + 1 = 4, giving de; a count
            // of 9 is cut to 5, so the start is 1 and the whole text is returned.
            value.SetText(Utf8Copy(a[0].Text, len - std::min(cnt, len) + 1, cnt));
        }
        return;
    }
    case efSubstr: {
        int64_t k = WholeArg(a[1], 1);
        // The default length is in bytes, which is never less than the number of characters, so it
        // reaches the end of the text.
        int64_t h = n > 2 ? WholeArg(a[2], static_cast<int64_t>(a[0].Text.size()))
                          : static_cast<int64_t>(a[0].Text.size());
        value.SetText(Utf8Copy(a[0].Text, k, h));
        return;
    }
    // A NULL text gives false and not NULL, so the result can be used directly as a condition.
    case efRegexpMatch:
        if (a[0].IsNull())
            value.SetBool(false);
        else
            value.SetBool(RegexpSearch(a[0].Text, a[1].Text));
        return;
    case efAbs:
        if (a[0].AsNumber(x)) value.SetNumber(std::fabs(x));
        return;
    case efRound:
        if (a[0].AsNumber(x)) value.SetNumber(RoundTo(x, n > 1 ? WholeArg(a[1], 0) : 0));
        return;
    case efSigned:
        // The result is text, unlike that of round, and the decimals default to 2 where round
        // takes 0.
        if (a[0].AsNumber(x)) value.SetText(FormatSignedInv(x, ClampInt32(n > 1 ? WholeArg(a[1], 2) : 2)));
        return;
    default:
        return;
    }
}

} // namespace

void EvalExprFunction(TExprParser& p, const TExprInstr& call, const TExprValue* args, TExprValue& value) {
    value.SetNull();
    int32_t id = call.Arg;
    // Ids from efAreaIn upwards are the general functions, so this too relies on the order of the
    // enumerators. They run before the document check because most of them work on their arguments
    // alone.
    if (id >= efAreaIn) {
        EvalGeneral(p, call, args, value);
        return;
    }
    // Functions that read the map give NULL without one: only the form of the text is examined.
    if (!p.Doc) return;
    // The first three are picked by id and the change state group by range; what remains is
    // treated as a containment function, so a new id below efAreaIn needs its own branch here
    // unless it belongs to that group.
    if (id == efMap)
        EvalMapData(p, call, value);
    else if (id == efLookup)
        EvalLookup(p, call, args, value);
    else if (id == efDistinctState)
        EvalDistinctState(p, call, value);
    else if (IsChangeStateFunc(id))
        EvalChangeStateFunc(p, call, value);
    else
        EvalContainmentFunc(p, call, args, value);
}
